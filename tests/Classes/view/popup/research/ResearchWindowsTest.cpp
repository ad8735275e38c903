// The academy's windows, the shrine's prayer, the land opening and the talent popup on the built layouts: the
// effect texts, the tree's cells and lit lines, what the research popup sends and when, the count-down's bar, a
// refused prayer that gives the cells back, the land's rows and gold, and the talent's states.
#include "../CityHud.h"
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SafeObject.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/city/TalentNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/ScienceCellInfo.h"
#include "model/SubjectInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/BaseModifyReceive.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/land/TileOpenWindow.h"
#include "view/popup/research/ScienceListWindow.h"
#include "view/popup/sacrifice/SacrificePopUpWindow.h"
#include "view/popup/talent/TalentUpdatePopUpWindow.h"

#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace testing_popup {
namespace {

// Every research owns the table ids from its key up to key + 2, one for each level, so these keys
// have to stay at least 3 apart. 750101, for instance, is level 1 of kSource.
constexpr int kAcademyKey = 403000002;
constexpr int kShrineKey = 428000001;
constexpr int kCategory = 229990;
constexpr int kSource = 750100;
constexpr int kLeft = 750200;
constexpr int kRight = 750700;
constexpr int kDeep = 750800;
// Serves both as the key in the world's queue map and as the qid stored in the entry, so the two
// agree.
constexpr int kResearchSlot = 30009;

/// The first node of that name below `root`, depth first.
engine::Node* named(engine::Node* root, const std::string& name)
{
    // A child is tested before its own subtree is searched, so with a repeated name the first
    // match in child order wins. `root` itself is not tested and must not be null.
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Gives each test a fresh research tree, an academy, an idle research queue and enough resources,
// so that a test only changes the one value it is about. The tests drive the real windows through
// the world state, then read the windows, the popup stack and the recorded requests.
class ResearchWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the tree is loaded before the test body runs, so a
        // test can change a research's line straight away.
        RequestTest::SetUp();
        loadTree(false);
        WorldData* world = WorldData::shared();
        BuildDataInfoFun& academy = world->buildings[kAcademyKey];
        academy.itemId = kAcademyKey;
        academy.type = ScienceListWindow::kAcademyType;
        academy.level = 5;
        academy.name = "403000";
        academy.state = 0;
        stackInfo& slot = world->queues[kResearchSlot];
        slot.qid = kResearchSlot;
        slot.type = 9;
        world->buildingMaxLevel = 25;
        // Well above what the tests charge: a research costs 1000 and 500, the land 20000 of each.
        // A test that needs something missing lowers one of the stocks itself.
        world->resources.wood = 100000;
        world->resources.food = 100000;
        world->playerInfo.gold = 1000;
    }

    void TearDown() override
    {
        // Taken down in the reverse order of use: the windows go while the manager and the tables
        // they were built from still exist, and the base fixture goes last.
        popups().removeAllPopupView();
        ScienceNewManager::purgeData();
        RVConfigAnalyzer::clean();
        RequestTest::TearDown();
    }

    /// A source in column 3 leading to columns 1 and 5 of the row below; the right one asks the source's level 1.
    /// A deep tree adds a research far below them, so that the tree is taller than its list.
    static void loadTree(bool deep)
    {
        // Page 1 holds the tree most tests open. Page 2 holds only 750300, so a research running
        // there shows whether the window picks the page by the research under way.
        loadTable(std::string(R"(<Group name="research_type">
  <r id="229990" name="229990" page="1" research="750100;750200;750700)") +
                  (deep ? ";750800" : "") + R"("/>
  <r id="229991" name="229991" page="2" research="750300"/>
</Group>)");
        std::string research = R"(<Group name="research">)";
        // Each entry is the key, its "row;column" position, the keys its lines lead to, and the id
        // of the research level it asks for. The limit 750101 is kSource + 1, so kRight is locked
        // until kSource has reached level 1.
        std::vector<std::tuple<int, const char*, const char*, const char*>> entries = {
            {kSource, "0;3", "750200;750700", ""},
            {kLeft, "1;1", "", ""},
            {kRight, "1;5", "", "750101"},
            {750300, "0;3", "", ""}};
        if (deep) {
            // Row 12 against rows 0 and 1 of the others. No line leads here, so the lit line
            // counts of the small tree are not affected.
            entries.emplace_back(kDeep, "12;3", "", "");
        }
        for (const auto& [key, position, connect, limit] : entries) {
            // Levels 0, 1 and 2 each get a row, level 0 standing for a research not yet learned:
            // kLeft becomes 750200, 750201 and 750202. The maximum of 2 matches the last row.
            for (int level = 0; level <= 2; ++level) {
                // para2 grows with the level as 0, 250 and 500, and with num_type 1 the value 250
                // reads as 2.5%. The two costs are written as "type;amount" pairs.
                research += "<r id=\"" + std::to_string(key + level) + "\" type=\"" +
                            (key == 750300 ? "229991" : "229990") + "\" max_lv=\"2\" name=\"" + std::to_string(key) +
                            "\" icon=\"science_01\" position=\"" + position + "\" connect=\"" + connect +
                            "\" research_limit=\"" + limit + "\" building_limit=\"403002\" para2=\"" +
                            std::to_string(250 * level) + "\" num_type=\"1\" time=\"600\" consume=\"0;1000|1;500\"/>";
            }
        }
        loadTable(research + "</Group>");
        // The research manager and the world state read the tree once, from the tables of the test that made them.
        ScienceNewManager::purgeData();
        // The lines of the earlier tree are dropped before initedSelf fills the map from the new
        // tables. Levels and cool-downs set before this call are lost, so a test that loads
        // another tree does it before touching any line.
        WorldData::shared()->scienceInfo.built = false;
        WorldData::shared()->scienceInfo.lines.clear();
        WorldData::shared()->scienceInfo.initedSelf();
    }

    // Hands out the live entry, so a write through it changes the world state that the windows
    // read. A key outside the loaded tree throws, and a reference kept across loadTree dangles
    // because the map is cleared there.
    static ScienceCellInfo& line(int key) { return WorldData::shared()->scienceInfo.lines.at(key); }

    ScienceListWindow* openList()
    {
        ScienceListWindow* window = ScienceListWindow::create(kAcademyKey);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true);
        // The tree is not there right after create; the window needs to be in the view and get a
        // few frames before its cells can be looked up.
        run(0.1F);
        return window;
    }

    /// The sprites of the tree's content showing a frame, lit lines and joints alike.
    static int spritesShowing(engine::ScrollView* view, const std::string& frame)
    {
        // Sprites are compared by the frame they display, not by name or tag. Only direct children
        // of the container count, so pictures inside a cell do not add to the number.
        const engine::SpriteFrame* shown = RVReloadRes::load_resource(frame);
        int count = 0;
        for (engine::Node* child : view->getContainer()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->isFrameDisplayed(shown)) {
                ++count;
            }
        }
        return count;
    }
};

TEST(ScienceEffectText, ReadsTheFirstPartInHundredths)
{
    struct Case {
        const char* para2;
        int numType;
        const char* shown;
    };
    // "250|900" is cut at the bar and 250 / 100 gives 2.5%. Without the percent type the value is
    // rounded to a whole number, so 5060 is 50.6 and shows 51. A value of 4 is 0.04, which one
    // decimal shows as 0.0%. An empty text has no number, leaving the bare percent sign or
    // nothing.
    for (const Case& c :
         {Case{"250|900", 1, "2.5%"}, Case{"", 1, "%"}, Case{"5060", 0, "51"}, Case{"", 0, ""}, Case{"4", 1, "0.0%"}}) {
        EXPECT_EQ(scienceEffectText(c.para2, c.numType), c.shown) << c.para2 << " " << c.numType;
    }
}

TEST_F(ResearchWindowsTest, TheTreePlacesItsCellsAndLightsTheLinesOnceTheSourceIsLearned)
{
    ScienceListWindow* window = openList();
    ASSERT_NE(window->getScrollView(), nullptr);
    EXPECT_EQ(window->getCurrentCategory(), kCategory) << "page 1 opens without a research under way";
    EXPECT_EQ(window->getTreeHeight(), 280) << "two rows: the lower one at -280 before the shift";
    engine::Node* content = window->getScrollView()->getContainer();
    const engine::Node* source = content->getChildByTag(kSource);
    const engine::Node* left = content->getChildByTag(kLeft);
    const engine::Node* right = content->getChildByTag(kRight);
    ASSERT_TRUE(source && left && right);
    // Columns lie 80 apart, so columns 1, 3 and 5 stand at 78, 238 and 398. Rows lie 240 apart:
    // they start at -40 and -280, and the shift by the tree height of 280 brings them to 240 and
    // 0.
    EXPECT_EQ(source->getPosition(), engine::Vec2(238, 240));
    EXPECT_EQ(left->getPosition(), engine::Vec2(78, 0));
    EXPECT_EQ(right->getPosition(), engine::Vec2(398, 0));
    // In these frame names the ending _01 is the lit picture and _02 the unlit one.
    EXPECT_EQ(spritesShowing(window->getScrollView(), "technology_tiao04_01.png"), 0) << "nothing learned, nothing lit";
    EXPECT_GT(spritesShowing(window->getScrollView(), "technology_tiao04_02.png"), 0);
    EXPECT_EQ(spritesShowing(window->getScrollView(), "technology_tiao02_02.png"), 1) << "two lower targets";
    EXPECT_EQ(spritesShowing(window->getScrollView(), "technology_tiao01_01.png"), 0);

    // A target at its maximum lights its own route; a learned source lights all of them.
    line(kLeft).level = 2;
    // The level was written straight into the world state, which tells nobody, so the window is
    // asked to refresh itself before the sprites are counted again.
    window->updateNowScienceInfo(nullptr);
    EXPECT_EQ(spritesShowing(window->getScrollView(), "technology_tiao01_01.png"), 1) << "the left corner only";
    line(kSource).level = 1;
    window->updateNowScienceInfo(nullptr);
    // The unlit sprites stay in the content when lines are lit, so equal counts mean that each
    // unlit line has its lit counterpart.
    EXPECT_EQ(spritesShowing(window->getScrollView(), "technology_tiao04_01.png"),
              spritesShowing(window->getScrollView(), "technology_tiao04_02.png"));
    EXPECT_EQ(spritesShowing(window->getScrollView(), "technology_tiao02_01.png"), 1);
}

TEST_F(ResearchWindowsTest, ARunningResearchOpensItsPageAndShowsTheBarAndItsGold)
{
    // coolDown is the world time at which the research ends, not a duration. It is set before the
    // window opens because the opening page is chosen from it.
    line(750300).coolDown = WorldData::shared()->getWorldTime() + 300;
    ScienceListWindow* window = openList();
    EXPECT_EQ(window->getCurrentCategory(), 229991) << "the page of the research under way";
    EXPECT_TRUE(window->isBarShown());
    EXPECT_GT(window->getSpeedUpGold(), 0);
    // Zero means nothing is running. The window is not told about it; its own tick has to notice
    // within the next frames.
    line(750300).coolDown = 0;
    run(0.1F);
    EXPECT_FALSE(window->isBarShown()) << "the tick hides the bar once nothing runs";
}

TEST_F(ResearchWindowsTest, AttentionAskedBeforeTheTreeIsBuiltWaitsForIt)
{
    // Replaces the small tree of SetUp, which is too short for a jump to a cell to move the list.
    loadTree(true);
    // Where the tree lies with the attention asked once it is built.
    ScienceListWindow* built = openList();
    const float shownOffset = built->getScrollView()->getContentOffset().y;
    built->setAttentionToCell(kDeep);
    const float attentionOffset = built->getScrollView()->getContentOffset().y;
    // Were the two offsets equal, the comparison at the end would also pass for a window that had
    // forgotten the request.
    ASSERT_NE(attentionOffset, shownOffset) << "the cell lies outside the part of the tree first shown";
    popups().removeAllPopupView();

    ScienceListWindow* window = ScienceListWindow::create(kAcademyKey);
    ASSERT_NE(window, nullptr);
    // Asked between create and the adding to the view, when there is no cell to move to yet. The
    // window has to keep the key and apply it once its tree stands.
    window->setAttentionToCell(kDeep);
    popups().addPopupInView(window, true);
    run(0.1F);
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentOffset().y, attentionOffset);
    // The guide finds a cell by the research key written as text; a key that is not in the tree
    // yields no node.
    EXPECT_NE(window->getUiGuideNode("SC2", std::to_string(kDeep)), nullptr);
    EXPECT_EQ(window->getUiGuideNode("SC2", "1"), nullptr);
}

TEST_F(ResearchWindowsTest, ResearchWithNothingMissingSendsAtOnceAndClosesFirst)
{
    SciencePopupNewWindow* popup = SciencePopupNewWindow::create(kSource, kCategory);
    ASSERT_NE(popup, nullptr);
    popups().addPopupView(popup, false, true, nullptr);
    run(0.1F);
    EXPECT_EQ(popup->getMissingGold(), 0);
    ASSERT_TRUE(popup->getUpButton()->isEnabled());
    // Two resources and the academy, 46 apart from 25 up; the content ends 80 below the next row's place and shows
    // from its top. Each row's ground stands wholly inside the requirement area, the highest one too.
    engine::ScrollView* rows = popup->getScrollView();
    const auto& placed = rows->getContainer()->getChildren();
    ASSERT_EQ(placed.size(), 3U);
    // Three rows end at 25 + 3 * 46 = 163, the place of a fourth row, and 80 less leaves a content
    // height of 83.
    constexpr float kContent = 25 + 3 * 46 - 80;
    const float area = rows->getViewSize().height;
    EXPECT_FLOAT_EQ(rows->getContentSize().height, kContent);
    // The scroll view measures from its bottom, so content shorter than the area needs a positive
    // offset of the difference to touch the top.
    EXPECT_FLOAT_EQ(rows->getContentOffset().y, area - kContent);
    EXPECT_FALSE(rows->isTouchEnabled()) << "the rows fit, nothing scrolls";
    for (engine::Node* row : placed) {
        engine::Node* ground = named(row, "m_greyBG9Spr");
        ASSERT_NE(ground, nullptr);
        const engine::Size size = ground->getContentSize();
        // Both corners go through world space and back into the scroll view's own space, so the
        // row's position, the content offset and any scaling in between are counted. There the
        // visible area runs from 0 to `area`.
        const float low = rows->convertToNodeSpace(ground->convertToWorldSpace({0, 0})).y;
        const float high = rows->convertToNodeSpace(ground->convertToWorldSpace({size.width, size.height})).y;
        EXPECT_GE(low, 0.0F) << row->getPositionY();
        EXPECT_LE(high, area) << row->getPositionY();
    }
    // No frame runs between the click and the checks, so the request and the closing both have to
    // happen within this call.
    popup->onResearchClick();
    const auto requests = sent<DceBaseModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), BaseOp::Research);
    EXPECT_EQ(requests[0].scienceid(), kSource);
    EXPECT_EQ(requests[0].gold(), 0);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "the popup closed before the request";
}

TEST_F(ResearchWindowsTest, MissingResourcesAskForTheirGoldAndUnmetResearchDisablesTheButtons)
{
    // Less than either cost of the research, so wood falls short whichever of the two it pays for,
    // while food still covers its own.
    WorldData::shared()->resources.wood = 100;
    SciencePopupNewWindow* popup = SciencePopupNewWindow::create(kSource, kCategory);
    popups().addPopupView(popup, false, true, nullptr);
    run(0.1F);
    ASSERT_GT(popup->getMissingGold(), 0);
    EXPECT_GT(popup->getInstantGold(), popup->getMissingGold()) << "the time's gold and the resources' gold";
    popup->onResearchClick();
    // The confirmation now lies on top of the research popup, which is why the whole stack is
    // cleared before the second half.
    EXPECT_NE(dynamic_cast<DialogComfirmWindow*>(popups().getCurrentPopupView()), nullptr);
    EXPECT_TRUE(sent<DceBaseModify>().empty()) << "nothing goes before the player agrees";
    popups().removeAllPopupView();

    SciencePopupNewWindow* locked = SciencePopupNewWindow::create(kRight, kCategory);
    popups().addPopupView(locked, false, true, nullptr);
    run(0.1F);
    // kRight asks for 750101 and kSource is untouched, so resources play no part in this refusal.
    // A locked research also offers the guide no node to point at.
    EXPECT_FALSE(locked->getUpButton()->isEnabled()) << "750100 is still at level 0";
    EXPECT_EQ(locked->getUiGuideNode(kRight), nullptr);
}

TEST_F(ResearchWindowsTest, TheCountDownFillsItsBarAndClosesAtTheEnd)
{
    constexpr int kSeconds = 30;
    // Only the end time is set here. The level's full duration comes from the table and is much
    // longer than 30 seconds, so the bar starts nearly full.
    line(kLeft).coolDown = WorldData::shared()->getWorldTime() + kSeconds;
    SciencePopupTimeNewWindow* popup = SciencePopupTimeNewWindow::create(kLeft, kCategory);
    ASSERT_NE(popup, nullptr);
    popups().addPopupView(popup, false, true, nullptr);
    EXPECT_TRUE(popup->isRunning());
    EXPECT_GT(popup->getRemaining(), 0);
    // Nothing has called run yet: entering the view already does one tick, so 29 of the 30 seconds
    // are left.
    EXPECT_LT(popup->getRemaining(), kSeconds) << "the first tick counted down";
    EXPECT_GT(popup->getFinishGold(), 0);
    // The bar is the share of the level's research time that has passed.
    const auto* bar = dynamic_cast<engine::Scale9Sprite*>(named(popup, "m_timeBar"));
    ASSERT_NE(bar, nullptr);
    const int total = line(kLeft).nextDuration;
    ASSERT_GT(total, kSeconds);
    // With a total of 600 seconds and 29 left this is 1 - 29 / 600, about 0.952. It reads the
    // remaining time at each call, so the same lambda serves before and after the ticks.
    const auto filled = [&] { return 1 - static_cast<float>(popup->getRemaining()) / static_cast<float>(total); };
    EXPECT_FLOAT_EQ(bar->getScaleX(), filled());
    EXPECT_NEAR(bar->getScaleX(), 1 - (kSeconds - 1.0F) / static_cast<float>(total), 1e-5F);
    const int before = popup->getRemaining();
    run(10);
    // Ten seconds may hold only nine whole ticks, depending on where in its interval the timer
    // stood, hence 9 and not 10.
    EXPECT_GE(before - popup->getRemaining(), 9) << "a tick a second";
    EXPECT_FLOAT_EQ(bar->getScaleX(), filled()) << "each tick fills the bar on";
    run(kSeconds + 2);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "the popup closes once the time is out";
}

TEST_F(ResearchWindowsTest, TheLastTickPricesTheSecondPastTheEndAndALevelWithoutTimeShowsAFullBar)
{
    // One second left and a level configured without time: the bar cannot divide by it and shows full.
    line(kLeft).coolDown = WorldData::shared()->getWorldTime() + 1;
    line(kLeft).nextDuration = 0;
    SciencePopupTimeNewWindow* popup = SciencePopupTimeNewWindow::create(kLeft, kCategory);
    ASSERT_NE(popup, nullptr);
    // The popup closes itself during the run below and its labels are still read afterwards, so
    // this reference keeps it and its children alive.
    SafeObject<SciencePopupTimeNewWindow> kept(popup);
    popups().addPopupView(popup, false, true, nullptr);
    auto* bar = dynamic_cast<engine::Scale9Sprite*>(named(popup, "m_timeBar"));
    auto* gold = dynamic_cast<RVLabel*>(named(popup, "m_inBtnGoldNum"));
    auto* time = dynamic_cast<RVLabel*>(named(popup, "m_timeLabel"));
    ASSERT_TRUE(bar && gold && time);
    // The tick on entering has already used up the one second, yet the popup stays open at 0; it
    // takes a further tick to close it.
    EXPECT_EQ(popup->getRemaining(), 0);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0F);

    // The last tick shows no time left, prices the remaining -1 as it stands and closes the popup.
    run(1.5F);
    EXPECT_EQ(popup->getRemaining(), -1);
    // The label is held at zero although the counter has gone below it, while the price is taken
    // from the counter itself.
    EXPECT_EQ(time->getString(), RV_SECTOA(0));
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0F);
    const int lastGold = RVUsualMeths::getEnoughGoldCntByTime(-1, 3);
    // If -1 and 0 cost the same, the two checks below could not show which of them was priced.
    ASSERT_NE(lastGold, RVUsualMeths::getEnoughGoldCntByTime(0, 3)) << "the fixture tells the two apart";
    EXPECT_EQ(popup->getFinishGold(), lastGold);
    EXPECT_EQ(gold->getString(), RV_ITOA(lastGold));
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
}

TEST_F(ResearchWindowsTest, AResearchThatReachesItsMaximumHandsOverToTheMaximumPopup)
{
    // With 100 seconds left the popup cannot close through its own count-down, so the change seen
    // below comes from the notification.
    line(kLeft).coolDown = WorldData::shared()->getWorldTime() + 100;
    SciencePopupTimeNewWindow* popup = SciencePopupTimeNewWindow::create(kLeft, kCategory);
    popups().addPopupView(popup, false, true, nullptr);
    run(0.1F);
    // The level has to be raised before the notification goes out, since the popup looks at it
    // then to decide whether the maximum is reached.
    line(kLeft).level = 2;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("_science_research_finish");
    run(0.1F);
    auto* maximum = dynamic_cast<SciencePopupMaxNewWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(maximum, nullptr);
    EXPECT_EQ(maximum->getResearchKey(), kLeft);
    EXPECT_EQ(popups().getCurrViewCount(), 1) << "exactly one popup stays";
}

TEST_F(ResearchWindowsTest, APopupClosesOnATouchEndingOutsideItsFrameWhereverItBeganAndItsButtonsStillAnswer)
{
    // Gives the count-down case a running research, since that popup is built around its remaining
    // time.
    line(kLeft).coolDown = WorldData::shared()->getWorldTime() + 100;
    const auto centreOf = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    // The popup is opened twice in each round, because the first one is gone after the outside
    // touch. The case therefore holds a function that makes it and not the popup itself. Its frame
    // is the layout node inside which a touch leaves it open.
    struct Case {
        const char* name;
        std::function<SciencePopupBase*()> open;
        const char* frame;
    };
    const Case cases[] = {
        {"research", [] { return SciencePopupNewWindow::create(kSource, kCategory); }, "m_bigNode"},
        {"count-down", [] { return SciencePopupTimeNewWindow::create(kLeft, kCategory); }, "m_smallNode"},
        {"maximum", [] { return SciencePopupMaxNewWindow::create(kRight, kCategory); }, "m_smallNode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SciencePopupBase* popup = c.open();
        ASSERT_NE(popup, nullptr);
        popups().addPopupView(popup, false, true, nullptr);
        run(0.1F);
        engine::Node* frame = layoutNode(popup, c.frame);
        engine::Node* close = layoutNode(popup, "m_closeBtn");
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(close, nullptr);
        // Just inside the frame's top left corner, clear of its buttons.
        const engine::Vec2 inside = frame->convertToWorldSpace({8, frame->getContentSize().height - 8});
        const engine::Vec2 outside(2, 2);
        // Makes sure the point near the screen's corner really lies outside this popup's frame.
        // The bounding box is in the parent's space, so the point is converted there first.
        ASSERT_FALSE(frame->boundingBox().containsPoint(frame->getParent()->convertToNodeSpace(outside)));

        tap(inside);
        EXPECT_EQ(popups().getCurrentPopupView(), popup) << "a tap on the frame leaves the popup open";
        // The press begins where the tap before it left the popup open and differs only in where
        // it ends, so it is the end point that decides.
        down(inside);
        up(outside);
        EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "a press on the frame let go outside it closes it";

        // A new popup is needed, as the one before has closed and its pointer must no longer be
        // used.
        popup = c.open();
        popups().addPopupView(popup, false, true, nullptr);
        run(0.1F);
        tap(centreOf(layoutNode(popup, "m_closeBtn")));
        EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "the close button takes its own tap";
    }

    SciencePopupNewWindow* popup = SciencePopupNewWindow::create(kSource, kCategory);
    popups().addPopupView(popup, false, true, nullptr);
    run(0.1F);
    // Empties the record so that the single request counted below can only come from this tap.
    clearSent();
    tap(centreOf(popup->getUpButton()));
    EXPECT_EQ(sent<DceBaseModify>().size(), 1U) << "the research button takes its own tap";
}

TEST_F(ResearchWindowsTest, ARefusedPrayerGivesTheCellsTheirTouchesBack)
{
    // The state while a prayer is waiting for its answer, in which the cells take no touches.
    WorldData::shared()->prayInfo.ready = false;
    int lists = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The lambda holds a reference to the local counter, so the observer is removed again before
    // the test ends. `this` is only the handle by which it is found for that removal.
    bus->addObserver(
        this, [&lists](engine::Ref*) { ++lists; }, "get_Pray_List");
    DseBaseModify reply;
    reply.set_type(BaseOp::Pray);
    reply.set_ret(1310);
    // The reply is handed straight to its receiver, with no request or connection behind it, and
    // takes effect before the call returns. A refusal has to set the ready flag again and ask for
    // the list exactly once.
    BaseModifyReceive::buildingDoPray(reply, 0);
    bus->removeObserver(this, "get_Pray_List");
    EXPECT_TRUE(WorldData::shared()->prayInfo.ready);
    EXPECT_EQ(lists, 1);
}

TEST_F(ResearchWindowsTest, TheShrinePageStandsInTheTitledFrameWithItsReturnButton)
{
    // The HUD must stand before the page is added, because it is the page's entering that switches
    // the HUD's parts on and off.
    testing_popup::CityHud hud(*scene);
    ASSERT_NE(hud.get(), nullptr);
    popups().addPopupInView(SacrificePopUpWindow::create(kShrineKey), true, false, false);
    run(0.1F);
    EXPECT_TRUE(hud->m_popupReturnBtn->isVisible()) << "the player can go back";
    EXPECT_TRUE(hud->m_uiTitle->isVisible());
    EXPECT_FALSE(hud->m_mainControlNode->isVisible()) << "the city's controls stay off the page";
    EXPECT_FALSE(hud->m_sideFloatIcons->isVisible());
    EXPECT_TRUE(hud->m_bottomNode->isVisible()) << "the frame the page asks for on entering";
    // The page is removed while the HUD still exists. The HUD is local to this test and gone
    // before TearDown would clear the popups.
    popups().removeAllPopupView();
}

TEST_F(ResearchWindowsTest, LandListsWhatItNeedsAndOpensForNoGoldWhenNothingIsMissing)
{
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // The tile is put straight into the controller's map, and the window finds it there by its id.
    BigSubjectInfo& tile = buildings->bigTileMap[730003];
    tile.id = 730003;
    tile.woodCost = 20000;
    tile.foodCost = 20000;
    tile.silverCost = 500;
    // Silver is the only shortage, since 100000 wood and food cover 20000 each. All three costs
    // are listed whether they are met or not: 3 rows of 50 make the height of 150.
    WorldData::shared()->resources.silver = 0;
    TileOpenWindow* window = TileOpenWindow::create(730003);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    run(0.1F);
    EXPECT_EQ(window->getScrollView()->getContainer()->getChildrenCount(), 3U);
    EXPECT_EQ(window->getScrollView()->getContentSize().height, 150);
    EXPECT_GT(window->getMissingGold(), 0) << "the silver's gold counts without a listed amount";

    WorldData::shared()->resources.silver = 500;
    // The window keeps the gold it worked out earlier, so the new stock of exactly 500 counts only
    // after this refresh. A stock equal to the cost is enough.
    window->updateTileOpenInfo(nullptr);
    ASSERT_EQ(window->getMissingGold(), 0);
    window->dealClickCreateOrUpGrade();
    std::vector<DceBaseModify> opens = sent<DceBaseModify>();
    // Other requests may have been recorded along the way; only those that open land are counted.
    std::erase_if(opens, [](const DceBaseModify& r) { return r.type() != BaseOp::OpenLand; });
    ASSERT_EQ(opens.size(), 1U);
    EXPECT_EQ(opens[0].posid(), 730003);
    EXPECT_EQ(opens[0].gold(), 0);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);
    // The controller is a shared instance and TearDown does not touch this map, so the tile is
    // taken out here to keep it from later tests.
    buildings->bigTileMap.erase(730003);
}

TEST_F(ResearchWindowsTest, ATalentShowsWhyItCannotRise)
{
    // Builds the expected line for one prerequisite through the game's own text lookup, so the
    // test holds for whatever wording is loaded.
    const auto needs = [](const std::string& level, const std::string& talent) {
        return RegionalController::shared()->getLangForKey2("103459", level, RVUsualMeths::getNameByPropId(talent));
    };
    // `open` lists "talent;level" pairs parted by bars: 781002 needs 781001 at level 2 and 781009
    // at level 1. 781009 has no row here, so that prerequisite stays unmet throughout.
    loadTable(R"(<Group name="strategy_point">
  <r id="781001" name="781001" levelmax="2" value="2;4"/>
  <r id="781002" name="781002" levelmax="3" open="781001;2|781009;1" value="3;6"/>
</Group>)");
    TalentNewManager* talents = TalentNewManager::getInstance();
    talents->loadTalentTable();
    talents->freePoints = 1;
    struct Case {
        int id;
        int level;
        int points;
        int state;
    };
    // Each case leaves one reason to refuse: level 2 of 2 is the maximum even with a point free,
    // level 1 without points lacks points, and 781002 has a point but unmet prerequisites.
    for (const Case& c : {Case{781001, 0, 1, TalentUpdatePopUpWindow::kCanUpdate},
                          Case{781001, 2, 1, TalentUpdatePopUpWindow::kAtMaximum},
                          Case{781001, 1, 0, TalentUpdatePopUpWindow::kNoPoints},
                          Case{781002, 0, 1, TalentUpdatePopUpWindow::kLocked}}) {
        // For 781002 the other talent is put at level 1, one short of the 2 it asks for, so that
        // both prerequisites appear in the hint.
        talents->talentMap[781001].level = c.id == 781001 ? c.level : 1;
        talents->freePoints = c.points;
        // The window is not added to the popups: its state, button and hint are already filled in
        // by create, from the levels and points set just above.
        TalentUpdatePopUpWindow* window = TalentUpdatePopUpWindow::create(c.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->checkCanUpdate(), c.state) << c.id << " at " << c.level;
        EXPECT_EQ(window->getUpdateButton()->isEnabled(), c.state == TalentUpdatePopUpWindow::kCanUpdate);
        EXPECT_EQ(window->getPictureNode()->getChildrenCount(), 1U);
        if (c.state == TalentUpdatePopUpWindow::kLocked) {
            // Both prerequisites are unmet, joined by the "and" text.
            EXPECT_EQ(window->getHintLabel()->getString(), langText("103458") + " " + needs("2", "781001") + " " +
                                                               langText("103460") + " " + needs("1", "781009"));
        }
        if (c.state == TalentUpdatePopUpWindow::kNoPoints) {
            EXPECT_EQ(window->getHintLabel()->getString(), langText("103456"));
        }
    }
    // A met prerequisite is left out of the hint, and so is its joiner.
    talents->talentMap[781001].level = 2;
    TalentUpdatePopUpWindow* window = TalentUpdatePopUpWindow::create(781002);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->checkCanUpdate(), TalentUpdatePopUpWindow::kLocked);
    EXPECT_EQ(window->getHintLabel()->getString(), langText("103458") + " " + needs("1", "781009"));
    // The talent manager is shared as well and TearDown does not reset it, so the levels set here
    // are dropped.
    talents->talentMap.clear();
}

} // namespace
} // namespace testing_popup
