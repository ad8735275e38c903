// The troop levy window without a server: where the reels stop for a short or unknown reply, an error reply that
// unlocks the window at once, and the grouping of equal symbols in the normal result.
#include "../PopupFixture.h"

#include "view/popup/levy/Levy3CrownWindow.h"
#include "view/popup/levy/LevyNormalSoldierWindow.h"
#include "view/popup/levy/LevyRewardWindow.h"
#include "view/popup/levy/LevyWindow.h"

#include "controller/city/LevyControl.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <rapidxml/rapidxml.hpp>

#include <string>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

// Plays the levy window through its handlers, against a small symbol table and layouts written by
// the test itself. A draw goes through startDraw(), then the test fills the shared levyReply, and
// stopActByServer() reads it to decide where the reels stop; the reply must be filled before that
// call. The result window is given table rows directly, while the reward preview is opened from
// the levy window or from a row made by hand and read back through entries(). Table, reply and
// buildings are shared between tests, so SetUp fills them and TearDown empties them.
class LevyWindowTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The orders run against the ids, so that the sort shows.
        loadTable(R"(<Group name="slots">
  <r id="1" type="1" order="5" icon="a" color="1" rewardtype="1" reward="0" num="0" num_2="0" num_3="0"
     rewardShow="2;107000|1;200002|1;200001|9;5"/>
  <r id="2" type="1" order="4" icon="b" color="1" rewardtype="2" reward="107000" num="10" num_2="30" num_3="90"/>
  <r id="3" type="1" order="3" icon="c" color="1" rewardtype="2" reward="107100" num="5" num_2="15" num_3="45"/>
  <r id="4" type="1" order="2" icon="d" color="1" rewardtype="2" reward="107200" num="2" num_2="6" num_3="18"/>
  <r id="5" type="1" order="1" icon="e" color="1" rewardtype="2" reward="107300" num="1" num_2="3" num_3="9"/>
  <r id="11" type="2" order="1" icon="a" color="1" rewardtype="1" reward="0" num="0" num_2="0" num_3="0"
     rewardShow="1;200001"/>
</Group>)");
        // The layouts carry the names of the nodes that the tests later read or tap, and they are
        // written before a window is created.
        writeLayout("LevyWindow", R"(<layout><node name="m_mainNode" at="0 0" anchor="0 0" size="640 852">
  <node name="m_middleNode" size="640 852"><sprite name="m_shadow" at="320 0" anchor="0.5 0"/></node>
  <node name="m_posNodeTop" at="0 690" size="0 0"/>
  <node name="m_bottomNode" at="0 0" size="640 240"><node name="m_posNodeUnder" at="0 236" size="0 0"/>
    <button name="m_start" size="260 76" on="startAct"/><RVLabel name="m_costTxt"/><RVLabel name="m_haveNum"/></node>
  <button name="m_Tab1" size="250 70" on="onTab1Click"/><button name="m_Tab2" size="250 70" on="onTab2Click"/>
</node></layout>)");
        // The names in the layout count from 1, whereas getContainer() and getItemNum() count from
        // 0: container 2 in the tests is m_container3 here.
        writeLayout("LevyResult02", R"(<layout><node name="m_mainNode" at="50% 426" size="0 0">
  <node name="m_container1" size="0 0"><node name="iconNode01"/><RVLabel name="m_itemName01"/>
    <RVLabel name="m_itemNum01"/></node>
  <node name="m_container2" size="0 0"><node name="iconNode02"/><RVLabel name="m_itemName02"/>
    <RVLabel name="m_itemNum02"/></node>
  <node name="m_container3" size="0 0"><node name="iconNode03"/><RVLabel name="m_itemName03"/>
    <RVLabel name="m_itemNum03"/></node>
</node></layout>)");
        LevyControl* levy = LevyControl::getInstance();
        levy->firstLevyCost = 0;
        // Above the keep's level 5, so the window starts in the first mode. The preview test
        // lowers it to 1 to reach the second.
        levy->secondLevyLevel = 10;
        // The reply is a shared message, and add_getlist() appends to it. Symbols left from an
        // earlier draw would shift the ones a test adds.
        levy->levyReply.Clear();
        // A keep that leads more soldiers than the player has, below the second mode's level.
        BuildDataInfoFun keep;
        keep.type = 400000;
        keep.itemId = 400000000;
        keep.level = 5;
        keep.state = 0;
        keep.para2 = 1000;
        WorldData::shared()->buildings[keep.itemId] = keep;
    }

    // Empties what SetUp put into shared objects before the base class takes down its own part, so
    // that no keep, reply or table reaches the next test.
    void TearDown() override
    {
        WorldData::shared()->buildings.clear();
        LevyControl::getInstance()->levyReply.Clear();
        RVConfigAnalyzer::clean();
        PopupTest::TearDown();
    }

    // Reads a table from text as the game would from a file. Groups loaded earlier stay: the
    // preview test adds items and soldiers and still reads the slots from SetUp. A failed ASSERT
    // in here leaves this helper but not the test that called it.
    void loadTable(const std::string& xml)
    {
        // rapidxml parses in place: it writes into the text, needs a closing zero and keeps
        // pointers into it. Hence a copy that can be changed and that outlives the document.
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    /// The (type, id) of every row of a reward preview; each row shows no count.
    static std::vector<std::pair<int, int>> entries(LevyRewardWindow* preview)
    {
        std::vector<std::pair<int, int>> found;
        // A preview without a row array gives an empty list here, not a crash.
        for (size_t i = 0; preview->getRows() && i < preview->getRows()->count(); ++i) {
            auto* row = preview->getRows()->objectAt<engine::Dictionary>(i);
            const auto number = [row](const char* key) {
                // A key that is missing or holds something other than an Integer reads as 0, so
                // the pair then fails its comparison in the test.
                const auto* value = dynamic_cast<const engine::Integer*>(row->objectForKey(key));
                return value ? value->getValue() : 0;
            };
            found.emplace_back(number("type"), number("id"));
            // -1 is the mark for a row without a count, and the cell turns it into an empty number
            // label.
            EXPECT_EQ(number("cnt"), -1);
        }
        return found;
    }

    // The id of the symbol at a place on the reel. Reel indexes follow the order column, so index
    // and id must not be mixed up; the index has to lie within the slot array.
    static int idAt(LevyWindow* window, int index)
    {
        return window->getSlotArray()
            ->objectAt<engine::Dictionary>(static_cast<size_t>(index))
            ->valueForKey("id")
            .intValue();
    }

    /// Starts a draw and lets the reels turn past the shortest time.
    LevyWindow* startDraw()
    {
        LevyWindow* window = LevyWindow::create();
        EXPECT_NE(window, nullptr);
        // Calls the button's handler directly. It must set the window rolling, or the replies in
        // the tests would meet reels that stand still.
        window->startAct(nullptr, engine::ControlEvent::TouchUpInside);
        EXPECT_TRUE(window->isRolling());
        // Moves the server clock ten seconds on instead of waiting, so that a reply may stop the
        // reels right away.
        WorldData::shared()->syncServerTime += 10;
        return window;
    }
};

TEST_F(LevyWindowTest, TheFirstModeShowsItsSymbolsByOrderStandingOnTheFourth)
{
    LevyWindow* window = LevyWindow::create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTabIndex(), 1) << "the keep is below the second mode's level";
    EXPECT_FALSE(window->getTab2()->isEnabled());
    // Five of the six rows: row 11 is of type 2 and belongs to the other mode.
    ASSERT_EQ(window->getSlotArray()->count(), 5U);
    // Id 5 has order 1 and comes first, while id 1 has order 5 and comes last; sorted by id, it
    // would be the other way round.
    EXPECT_EQ(idAt(window, 0), 5);
    EXPECT_EQ(idAt(window, 4), 1);
    for (int reel = 0; reel < LevyWindow::kReels; ++reel) {
        EXPECT_FLOAT_EQ(window->getRollNode(reel)->getPositionY(), -390) << reel;
    }
}

TEST_F(LevyWindowTest, AShortOrUnknownReplyStopsItsReelsOnTheFirstSymbol)
{
    LevyWindow* window = startDraw();
    DseConscrip& reply = LevyControl::getInstance()->levyReply;
    reply.set_ret(0);
    // Two symbols for three reels. Id 3 exists, 99 does not, and the third reel gets no entry at
    // all.
    reply.add_getlist(3);
    reply.add_getlist(99);
    window->stopActByServer(nullptr);
    // The reels hold the ids 5, 4, 3, 2, 1, so id 3 is found at index 2. This is why the check
    // goes through idAt() and does not compare the index with 3.
    EXPECT_EQ(idAt(window, window->getResultIndex(0)), 3);
    EXPECT_EQ(window->getResultIndex(1), 0) << "an id that no symbol has";
    EXPECT_EQ(window->getResultIndex(2), 0) << "a reel the reply does not name";
    EXPECT_EQ(window->getStopIndex(0), window->getResultIndex(0)) << "the first reel stops at once";
    // -1 means that the reel has no place to stop yet. Its result is already known, as the lines
    // above show, but it turns on for a while.
    EXPECT_EQ(window->getStopIndex(1), -1) << "the others later";
}

TEST_F(LevyWindowTest, AnErrorReplyUnlocksTheWindowAtOnce)
{
    LevyWindow* window = startDraw();
    // A ret other than 0 is an error, and no symbols are added to it. The window must not wait for
    // reels that have no result.
    LevyControl::getInstance()->levyReply.set_ret(4101);
    window->stopActByServer(nullptr);
    EXPECT_FALSE(window->isRolling());
    EXPECT_FALSE(window->isCloseLocked());
    for (int reel = 0; reel < LevyWindow::kReels; ++reel) {
        // All reels get index 0 in the same call, unlike a good reply, where the second one is
        // still at -1 at this point.
        EXPECT_EQ(window->getStopIndex(reel), 0) << reel;
    }
}

TEST_F(LevyWindowTest, TheNormalResultGroupsEqualSymbolsAndLeavesTheTableRowsAlone)
{
    // The rows come straight from the shared table, not as copies, so anything the window wrote
    // into them would stay for later readers.
    const engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("slots");
    auto* a = dynamic_cast<engine::Dictionary*>(table->objectForKey("2"));
    auto* crown = dynamic_cast<engine::Dictionary*>(table->objectForKey("1"));
    auto* b = dynamic_cast<engine::Dictionary*>(table->objectForKey("4"));
    LevyNormalSoldierWindow* twice = LevyNormalSoldierWindow::create(a, b, a);
    ASSERT_NE(twice, nullptr);
    // The symbol of row 2 comes up twice, so its count is taken from num_2, which is 30. Row 4
    // comes up once and gives its num, 2. Two groups leave the third container hidden.
    EXPECT_EQ(twice->getItemNum(0)->getString(), "30") << "two reels show the first symbol";
    EXPECT_EQ(twice->getItemNum(1)->getString(), "2");
    EXPECT_FALSE(twice->getContainer(2)->isVisible());
    EXPECT_EQ(a->objectForKey("cnt"), nullptr) << "the table row gets no count";

    // The crown in the middle is passed over, so row 4 moves up into the second slot. Both symbols
    // come up once and give 10 and 2.
    LevyNormalSoldierWindow* withCrown = LevyNormalSoldierWindow::create(a, crown, b);
    EXPECT_EQ(withCrown->getItemNum(0)->getString(), "10");
    EXPECT_EQ(withCrown->getItemNum(1)->getString(), "2") << "the crown takes no slot";
    EXPECT_FALSE(withCrown->getContainer(2)->isVisible());
}

TEST_F(LevyWindowTest, TheRewardPreviewListsItsModesEntriesInTextOrderAndItsButtonClosesIt)
{
    writeFile("regional/language_en.ini",
              "291006=What the levy brings\n291007=Three crowns pay one of these.\nname_s=Swordsmen\n"
              "name_a=Bread\nname_b=Timber\n");
    // Loaded again after the file is written, so that the names below can be found.
    RegionalController::shared()->loadLanguageINI();
    loadTable(R"(<Group name="items"><r id="200001" icon="item_a" name="name_a"/>
  <r id="200002" icon="item_b" name="name_b"/></Group>)");
    loadTable(R"(<Group name="soldier"><r id="107000" name="name_s"/></Group>)");
    // The scroll area is 160 high and a row 75, so the four entries, 300 in total, do not fit and
    // the list has to reuse cells when it scrolls.
    writeLayout("LevyReward", R"(<layout><node name="m_mainNode" at="50% 0" size="0 0">
  <button name="m_closeButton" at="200 130" anchor="0.5" size="60 60" on="onCloseClick"/>
  <RVLabel name="m_titleTxt" at="0 130"/><RVLabel name="m_tipsTxt" at="0 -130"/>
  <node name="m_scrollArea" at="-200 -80" anchor="0 0" size="400 160"/>
</node></layout>)");
    writeLayout("LevyResultItem", R"(<layout size="400 75"><node name="iconNode01" at="40 37" size="0 0"/>
  <RVLabel name="m_itemName01" at="90 37"/><RVLabel name="m_itemNum01" at="380 37"/></layout>)");
    const auto open = [this](int mode) {
        // The keep is at level 5. A limit of 10 leaves the window in mode 1, a limit of 1 opens it
        // in mode 2.
        LevyControl::getInstance()->secondLevyLevel = mode == 1 ? 10 : 1;
        LevyWindow* levy = LevyWindow::create();
        EXPECT_EQ(levy->getTabIndex(), mode);
        levy->showRewardReview(nullptr, engine::ControlEvent::TouchUpInside);
        // Gives the popup half a second of frames before it is looked up on the stack.
        run(0.5F);
        return dynamic_cast<LevyRewardWindow*>(popups().getCurrentPopupView());
    };

    LevyRewardWindow* first = open(1);
    ASSERT_NE(first, nullptr);
    // The pairs stand as in row 1's rewardShow, so 200002 comes before 200001. The entry of kind 9
    // is listed too, although no table describes it.
    EXPECT_EQ(entries(first), (std::vector<std::pair<int, int>>{{2, 107000}, {1, 200002}, {1, 200001}, {9, 5}}));
    EXPECT_EQ(dynamic_cast<RVLabel*>(layoutNode(first, "m_titleTxt"))->getString(), "What the levy brings");
    engine::TableView* list = first->getTableView();
    ASSERT_NE(list, nullptr);
    // Just the first two rows, which are in view before scrolling: kind 2 takes its name from the
    // soldier group, kind 1 from the items.
    const std::vector<std::string> names = {"Swordsmen", "Timber"};
    for (unsigned i = 0; i < names.size(); ++i) {
        auto* row = dynamic_cast<Levy3CrownCell*>(list->cellAtIndex(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->getItemName()->getString(), names[i]);
        EXPECT_EQ(row->getIconNode()->getChildrenCount(), 1U) << i;
        EXPECT_EQ(row->getItemNum()->getString(), "") << "a preview shows no count";
    }
    // Scrolled to the end, the rows taken again show only their own icon; the unknown kind shows none.
    list->setContentOffset(list->maxContainerOffset());
    auto* last = dynamic_cast<Levy3CrownCell*>(list->cellAtIndex(3));
    ASSERT_NE(last, nullptr);
    // The cell may have shown another entry before. Its old icon must be gone, as kind 9 puts none
    // in its place.
    EXPECT_EQ(last->getIconNode()->getChildrenCount(), 0U);
    auto* third = dynamic_cast<Levy3CrownCell*>(list->cellAtIndex(2));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getItemName()->getString(), "Bread");
    EXPECT_EQ(third->getIconNode()->getChildrenCount(), 1U);

    engine::Node* close = layoutNode(first, "m_closeButton");
    ASSERT_NE(close, nullptr);
    const engine::Size size = close->getContentSize();
    // A real tap on the middle of the button, so that the handler named in the layout is tested
    // along with the closing itself.
    tap(close->convertToWorldSpace({size.width / 2, size.height / 2}));
    run(0.5F);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "the close button closes the preview";

    LevyRewardWindow* second = open(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(entries(second), (std::vector<std::pair<int, int>>{{1, 200001}})) << "every other mode reads row 11";
}

TEST_F(LevyWindowTest, EmptyPiecesOfTheRewardPreviewKeepTheirPlaces)
{
    writeLayout("LevyReward", R"(<layout><node name="m_mainNode" size="0 0">
  <node name="m_scrollArea" anchor="0 0" size="400 160"/></node></layout>)");
    struct Case {
        const char* shown;
        std::vector<std::pair<int, int>> rows;
    };
    // In the second text, ";5" gives (0, 5), "1;;200002" gives (1, 0) with the third piece
    // ignored, and "2;" gives (2, 0). In the third, the empty entries and "7" have fewer than two
    // pieces and drop out, which leaves one row.
    const Case cases[] = {
        {"1;200001|2;107000", {{1, 200001}, {2, 107000}}},
        // An empty type or id reads 0 and keeps the other piece in its place.
        {";5|1;;200002|2;", {{0, 5}, {1, 0}, {2, 0}}},
        // Entries of fewer than two pieces, the empty text among them, are left out.
        {"1;200001||7|", {{1, 200001}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // A row with nothing but rewardShow is enough for the preview, so the cases need no table.
        engine::Dictionary* row = engine::Dictionary::create();
        row->setObject(engine::String::create(c.shown), "rewardShow");
        LevyRewardWindow* preview = LevyRewardWindow::create(row);
        ASSERT_NE(preview, nullptr) << c.shown;
        EXPECT_EQ(entries(preview), c.rows) << c.shown;
        // The list must offer as many cells as there are rows, down to 0 for the empty text, where
        // the window is still created.
        EXPECT_EQ(preview->numberOfCellsInTableView(preview->getTableView()), c.rows.size()) << c.shown;
    }
}

} // namespace
} // namespace testing_popup
