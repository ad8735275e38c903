// The alliance's war records and the rally start dialog without a server: the records request, the rows' sides,
// results and ages, the notice of an empty reply, the list's touches and its pull, and the choice of a gathering
// time.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/allianceWar/UnionMassTeamWindow.h"
#include "view/popup/allianceWar/UnionWarResultWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>
#include <vector>

namespace {

// Fixture for the war records window. It writes small layouts whose node names are the ones the
// tests look up, and it makes the player a member of the alliance tagged EC, so the tests can tell
// which side of a record is the player's own.
class WarResultTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The numbers matter to the touch tests: the list covers x from 13 to 627 and y from 20 to
        // 760. The notice node starts hidden, so a test that finds it visible knows that a reply
        // has shown it.
        writeLayout("UnionWarResultWindow", R"(<layout><node name="m_bgNode" size="640 777"/>
  <node name="m_infoList" at="13 20" anchor="0 0" size="614 740"/><node name="noResultNode" size="0 0" visible="false"/>
  <RVLabel name="m_tip"/></layout>)");
        writeLayout("UnionWarResultItem", R"(<layout size="614 114"><node name="m_iconNode" size="0 0"/>
  <RVLabel name="m_resultTxt1"/><RVLabel name="m_attTxt"/><RVLabel name="m_resultTxt2"/><RVLabel name="m_defTxt"/>
  <RVLabel name="m_timeTxt"/></layout>)");
        // The expected texts are put together from these entries, "1m ago" for instance from
        // 160017 and 160020. The file has to be written before the language is loaded below.
        writeFile("regional/language_en.ini", "160017=m\n160018=h\n160019=d\n160020=ago\n230551=None\n"
                                              "230564=Won\n230565=Lost\n");
        RegionalController::shared()->loadLanguageINI();
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        // The id is set as text, and the request is expected to carry it as the number 77. The tag
        // below is what the records are matched with.
        player.setAllianceId("77");
        player.alliance.abbr = "EC";
    }

    // Depth-first search by name: a child is compared before its own subtree is entered, so the
    // first match in that order wins. The owner itself is not compared, and the result is null
    // when nothing below it has the name. The owner must not be null.
    static engine::Node* find(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // A missing node, or one that is not an RVLabel, reads as "?", so a wrong layout fails the
    // comparison with a readable value instead of dereferencing null.
    static std::string label(engine::Node* row, const std::string& name)
    {
        auto* found = dynamic_cast<RVLabel*>(find(row, name));
        return found ? found->getString() : "?";
    }

    // Builds records that carry nothing but a distinct attacker name, which is enough where only
    // the number of rows matters.
    static engine::Array* records(int count)
    {
        engine::Array* list = engine::Array::create();
        for (int i = 0; i < count; ++i) {
            engine::Dictionary* dict = engine::Dictionary::create();
            dict->setObject(engine::String::create("lord" + std::to_string(i)), "attackUserName");
            list->addObject(dict);
        }
        return list;
    }
};

TEST_F(WarResultTest, TheAgeOfABattle)
{
    // The age is given in its largest whole unit, rounded down, and never below one minute: 3599
    // seconds are 59 full minutes, and 200000 seconds are 2 full days with the rest dropped. A
    // battle time 30 seconds ahead of the clock gives a negative age and also reads as one minute.
    const std::pair<int64_t, std::string> cases[] = {{59, "1m ago"},    {60, "1m ago"},    {3599, "59m ago"},
                                                     {3600, "1h ago"},  {86400, "1d ago"}, {-30, "1m ago"},
                                                     {200000, "2d ago"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(UnionWarResultCell::ageText(seconds), text) << seconds;
    }
}

TEST_F(WarResultTest, ALongSideIsCutAndAnUntaggedOneHasNoParentheses)
{
    EXPECT_EQ(UnionWarResultCell::sideText("", "Aldric"), "Aldric");
    EXPECT_EQ(UnionWarResultCell::sideText("EC", "Wendeline"), "(EC)Wendeline");
    EXPECT_EQ(UnionWarResultCell::sideText("EC", "Osric the Lon"), "(EC)Osric the Lon") << "17 bytes stay whole";
    // The tag and its parentheses count towards the length. "(EC)" takes 4 bytes and the name 14,
    // which makes 18, one more than the longest text left whole. The cut keeps the first 16
    // letters and adds three dots.
    EXPECT_EQ(UnionWarResultCell::sideText("EC", "Osric the Long"), "(EC)Osric the Lo...");
    // Eighteen bytes in nine two-byte letters: all of them stay, and the cut still shows.
    EXPECT_EQ(UnionWarResultCell::sideText("", "ééééééééé"), "ééééééééé...");
}

TEST_F(WarResultTest, RowsPutTheAllianceFirstAndAnEmptyReplySaysSo)
{
    UnionWarResultWindow* window = UnionWarResultWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    // No explicit call asks for the records: creating the window and putting it on the screen must
    // be enough to have sent the request.
    const auto request = lastSent<DceAllianceOpt>();
    EXPECT_EQ(request.type(), AllianceOp::WarRecords);
    EXPECT_EQ(request.allianceid(), 77);

    // The user names stay "att" and "def" whatever the tags are, so a label shows which side of
    // the record it was filled from. All values are strings, the time and the result included.
    auto record = [](const std::string& attackerTag, const std::string& defenderTag, bool won) {
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create("att"), "attackUserName");
        dict->setObject(engine::String::create(attackerTag), "attackAlliance");
        dict->setObject(engine::String::create("def"), "defenceUserName");
        dict->setObject(engine::String::create(defenderTag), "defenceAlliance");
        dict->setObject(engine::String::create(std::to_string(WorldData::shared()->getWorldTime())), "time");
        dict->setObject(engine::String::create(won ? "1" : "0"), "result");
        return dict;
    };
    engine::Array* records = engine::Array::create();
    records->addObject(record("EC", "IRN", true));
    records->addObject(record("WLF", "EC", false));
    // An entry that is not a dictionary must be skipped without losing its neighbours: three
    // entries go in and two records are counted below.
    records->addObject(engine::String::create("not a record"));
    // An empty reply before shows the notice; the records take it away.
    window->getServerDataBack(engine::Array::create());
    ASSERT_TRUE(find(window, "noResultNode")->isVisible());
    window->getServerDataBack(records);
    ASSERT_EQ(window->getRecordCount(), 2U);
    ASSERT_NE(find(window, "noResultNode"), nullptr);
    EXPECT_FALSE(find(window, "noResultNode")->isVisible()) << "records to show: no notice";
    // The rows keep the order of the reply, so index 0 is the battle EC attacked in and index 1
    // the one it defended.
    engine::TableViewCell* won = window->getTable()->cellAtIndex(0);
    engine::TableViewCell* lost = window->getTable()->cellAtIndex(1);
    // The label helper walks the children of the row it is given, so a null cell has to stop the
    // test here.
    ASSERT_TRUE(won && lost);
    EXPECT_EQ(label(won, "m_resultTxt1"), "Won");
    EXPECT_EQ(label(won, "m_attTxt"), "(EC)att");
    EXPECT_EQ(label(lost, "m_resultTxt1"), "Lost");
    EXPECT_EQ(label(lost, "m_attTxt"), "(EC)def") << "the alliance's side stands first when it defended";
    EXPECT_EQ(label(lost, "m_defTxt"), "(WLF)att");

    // A second window that is never put on the screen, to check the notice on a window with no
    // earlier reply. Its hidden state is asserted first, so the visible one afterwards can only
    // come from the empty reply.
    UnionWarResultWindow* empty = UnionWarResultWindow::create();
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(find(empty, "noResultNode"), nullptr);
    ASSERT_FALSE(find(empty, "noResultNode")->isVisible()) << "hidden as laid out";
    empty->getServerDataBack(engine::Array::create());
    EXPECT_EQ(label(empty, "m_tip"), "None");
    ASSERT_NE(find(empty, "noResultNode"), nullptr);
    EXPECT_TRUE(find(empty, "noResultNode")->isVisible());
}

TEST_F(WarResultTest, TheRowColoursItsTextsAndIconByTheOutcomeAndTheSide)
{
    // The two icons as frames of different sizes, so that the row's one tells which it shows.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The RefPtr took a reference of its own, so the one from new is given back here. The RefPtr
    // then decides how long the test holds the texture.
    texture->release();
    // Four bytes for each of the 20 by 20 pixels, all 255, make an opaque white image of 1600
    // bytes.
    texture->initWithImage(engine::Image(20, 20, std::vector<uint8_t>(20 * 20 * 4, 255)));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 20, 20)),
                          "durodedo_zhan_gongji.png");
    frames.addSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 10, 10)),
                          "durodedo_zhan_fangyu.png");
    const engine::Color3B blue{0, 171, 220};
    const engine::Color3B slate{101, 153, 178};
    const engine::Color3B ash{148, 148, 148};
    // One row to build and what it must show: the side EC fought on, the raw result, then the
    // expected wording, colours, unscaled icon width and whether the icon is grey.
    struct Case {
        bool attacked;
        const char* result;
        const char* first;
        engine::Color3B resultColour;
        engine::Color3B textColour;
        float iconWidth;
        bool grey;
    };
    // The result is told from the player's alliance, not from the attacker: "1" reads as won for a
    // defender too. Both "0" and "2" read as lost. A loss turns all texts to one colour, while a
    // win sets the result apart from the names and the time. The icon's width depends on the side
    // alone, 20 for an attack and 10 for a defence.
    const Case cases[] = {{true, "1", "Won", blue, slate, 20, false},
                          {true, "0", "Lost", ash, ash, 20, true},
                          {false, "1", "Won", blue, slate, 10, false},
                          {false, "2", "Lost", ash, ash, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.attacked ? "attacker" : "defender") << ", result " << c.result);
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(c.attacked ? "EC" : "WLF"), "attackAlliance");
        dict->setObject(engine::String::create(c.attacked ? "WLF" : "EC"), "defenceAlliance");
        dict->setObject(engine::String::create(c.result), "result");
        engine::RefPtr<UnionFightDataInfo> record(UnionFightDataInfo::create());
        record->analysisInfo(dict);
        // The row has no parent here, so the RefPtr is what keeps it alive through the checks.
        engine::RefPtr<UnionWarResultCell> row(UnionWarResultCell::create(record.get(), 0));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(label(row.get(), "m_resultTxt1"), c.first);
        auto colour = [&row](const std::string& name) {
            auto* found = dynamic_cast<RVLabel*>(find(row.get(), name));
            // A colour that no case expects, so a missing label fails the comparison instead of
            // passing by chance.
            return found ? found->getColor() : engine::Color3B(1, 2, 3);
        };
        EXPECT_EQ(colour("m_resultTxt1"), c.resultColour);
        EXPECT_EQ(colour("m_resultTxt2"), c.resultColour);
        for (const char* text : {"m_attTxt", "m_defTxt", "m_timeTxt"}) {
            EXPECT_EQ(colour(text), c.textColour) << text;
        }
        engine::Node* icons = find(row.get(), "m_iconNode");
        ASSERT_NE(icons, nullptr);
        ASSERT_EQ(icons->getChildrenCount(), 1U);
        auto* icon = dynamic_cast<engine::Sprite*>(icons->getChildren()[0]);
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->getContentSize().width, c.iconWidth);
        // The product is the drawn width: the 20 point frame needs a scale of 3.7 and the 10 point
        // frame one of 7.4, so both are enlarged.
        EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScale(), 74) << "fitted to 74, also when smaller";
        EXPECT_EQ(!icon->getCustomUniform().empty(), c.grey) << "the grey colour matrix";
        // Filled again, the row keeps a single icon.
        row->setData(record.get(), 0);
        EXPECT_EQ(icons->getChildrenCount(), 1U);
    }
    // The frame cache is shared by the whole process, so the two test frames are taken out again
    // to keep them from later tests.
    frames.removeSpriteFrameByName("durodedo_zhan_gongji.png");
    frames.removeSpriteFrameByName("durodedo_zhan_fangyu.png");
}

TEST_F(WarResultTest, TheWindowTakesTheTouchesThatStartOnItsList)
{
    UnionWarResultWindow* window = UnionWarResultWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
    ASSERT_NE(touches, nullptr);
    // Registration is checked on both sides of the window's life: present once the popup is added,
    // gone once it is removed.
    EXPECT_TRUE(touches->isRegistered(window)) << "while on the screen";

    // The list lies at (13, 20) and is 614 points wide.
    engine::Touch onList(1, window->convertToWorldSpace({300, 100}));
    // Touches carry world positions, so the points are given in the window's own space and
    // converted. Here x is 5, left of the list's edge at 13, while the height is the same as for
    // the touch on the list.
    engine::Touch beside(2, window->convertToWorldSpace({5, 100}));
    EXPECT_TRUE(window->onTouchBegan(&onList, nullptr));
    EXPECT_FALSE(window->onTouchBegan(&beside, nullptr));

    popups().removePopupView(window, false, true);
    EXPECT_FALSE(touches->isRegistered(window)) << "gone with the window";
}

// Goes through a whole pull by hand. The spinner depends on the number of records and on how far
// the list is pulled when the finger lifts, and no case may send a request.
TEST_F(WarResultTest, APullPastTheEndOfElevenTo499RecordsShowsTheSpinnerAndAsksForNothing)
{
    struct Case {
        int records;
        float offset;
        bool spinner;
    };
    // The cases stand on both sides of each limit: 10 and 500 records are just outside the range
    // that shows the spinner, 11 and 499 just inside. With 11 records an offset of 30 is too short
    // a pull and 40 is enough.
    const Case cases[] = {{10, 40, false}, {11, 40, true}, {11, 30, false}, {499, 40, true}, {500, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, pulled to " << c.offset);
        UnionWarResultWindow* window = UnionWarResultWindow::create();
        ASSERT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        window->getServerDataBack(records(c.records));
        // Counted after the window is open and filled, so the request sent on opening is not
        // mistaken for one caused by the pull.
        const size_t requests = sent().size();
        engine::Touch touch(1, window->convertToWorldSpace({300, 100}));
        ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
        touch.moveTo(touch.getLocation() + engine::Vec2(0, 80));
        window->onTouchMoved(&touch, nullptr);
        // Set after the move and before the lift, so the end of the touch sees exactly the offset
        // of the case, whatever the move did to the list.
        window->getTable()->setContentOffset({0, c.offset});
        window->onTouchEnded(&touch, nullptr);
        EXPECT_EQ(window->isLoading(), c.spinner);
        EXPECT_EQ(sent().size(), requests) << "the pull asks for nothing";
        // Clears the screen so that the next case starts with its own window alone.
        popups().removeAllPopupView();
    }
}

} // namespace

namespace {

// Fixture for the rally dialog, with a layout whose positions the taps rely on and an observer for
// the notice sent on closing.
class RallyStartTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The four boxes do not overlap: with a width of 220 around -120 and 120, they span -230
        // to -10 and 10 to 230 from the root. The panel is 560 wide and centred on the root at
        // 320, so its left edge is at 40.
        writeLayout("UnionMassTeamWindow", R"(<layout><node name="m_root" at="320 0" size="0 0">
  <panel name="m_viewBg" at="0 0" anchor="0.5" size="560 520"/><RVLabel name="m_infoTxt"/>
  <panel name="m_box1" at="-120 120" anchor="0.5" size="220 84"/><panel name="m_box2" at="120 120" anchor="0.5" size="220 84"/>
  <panel name="m_box3" at="-120 24" anchor="0.5" size="220 84"/><panel name="m_box4" at="120 24" anchor="0.5" size="220 84"/>
  <node name="m_selectSpr" size="0 0"/><RVLabel name="m_txt1"/><RVLabel name="m_txt2"/><RVLabel name="m_txt3"/>
  <RVLabel name="m_txt4"/><RVLabel name="m_descTxt"/><button name="m_btnCancel" size="100 40" on="onClickCancel"/>
  <button name="m_btnConfirm" size="100 40" on="onClickConfirm"/><RVLabel name="m_btnCancelTitle"/>
  <RVLabel name="m_btnConfirmTitle"/></node></layout>)");
        // The first four values are the gathering times in seconds, one for each box.
        WorldData::shared()->rallyConfig = {300, 900, 1800, 3600, 0, 4};
        // From here on the closing notice is recorded in the list of notices that the first test
        // compares.
        observe(UnionMassTeamWindow::kClosedNotice);
    }

    static engine::Node* find(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    /// A finger lifted over the middle of a node of the window.
    static void tapAt(UnionMassTeamWindow* window, engine::Node* node)
    {
        // A node's position is given in its parent's space, so the parent converts it. It is the
        // middle of a box because the boxes are anchored at 0.5. Without a node the tap goes to
        // (2, 2), left of the panel's edge at 40 and so outside it.
        const engine::Vec2 centre =
            node ? node->getParent()->convertToWorldSpace(node->getPosition()) : engine::Vec2(2, 2);
        engine::Touch touch(1, centre);
        // Only the end of the touch is delivered, since that is where the window picks a box or
        // closes.
        window->onTouchEnded(&touch, nullptr);
    }
};

TEST_F(RallyStartTest, TheChosenBoxIsTheGatheringTimeAndOutsideCloses)
{
    UnionMassTeamWindow* window = UnionMassTeamWindow::create(4321);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    // Box indices start at 0, and the first box is chosen before any tap.
    EXPECT_EQ(window->getSelectIndex(), 0);
    tapAt(window, window->getBox(2));
    EXPECT_EQ(window->getSelectIndex(), 2);
    tapAt(window, window->getBox(3));
    EXPECT_EQ(window->getSelectIndex(), 3);
    // Choosing a box must leave the dialog open; the tap outside is what closes it.
    EXPECT_EQ(popups().getCurrViewCount(), 1);
    tapAt(window, nullptr);
    EXPECT_EQ(popups().getCurrViewCount(), 0);
    // The whole list is compared, so a second closing notice would fail as well as a missing one.
    EXPECT_EQ(notices, (std::vector<std::string>{"msg_alert_alliance_view_close:-1"}));
}

// The four gathering times are seconds; they are worded as minutes, and hours with minutes, not as if they were
// minutes themselves (300 seconds read as five hours).
TEST_F(RallyStartTest, TheGatheringTimesReadInMinutesAndHours)
{
    // Replaces the language file and loads it again before the window is created, because the
    // labels are read straight after creation.
    writeFile("regional/language_en.ini", "160018=h\n230114=min\n");
    RegionalController::shared()->loadLanguageINI();
    WorldData::shared()->rallyConfig = {300, 90, 3600, 5400, 0, 4};
    UnionMassTeamWindow* window = UnionMassTeamWindow::create(4321);
    ASSERT_NE(window, nullptr);
    // Leftover seconds are dropped, so 90 seconds read as 1min. A part that is zero is left out:
    // 3600 gives "1h" without minutes, while 5400 is one hour and 1800 seconds, "1h30min".
    const std::vector<std::string> expected = {"5min", "1min", "1h", "1h30min"};
    for (size_t i = 0; i < expected.size(); ++i) {
        // The labels are numbered from 1 and the times from 0, hence the added one.
        auto* label = dynamic_cast<RVLabel*>(find(window, "m_txt" + std::to_string(i + 1)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), expected[i]) << "time " << i + 1;
    }
}

} // namespace
