// The events list, the sign-in page and the recharge track without a server: the weight order of the platform's
// quicksort, the page dots and the swipe, the panels by event type, rows that outlive the list they were filled
// from, the sign-in's day start, marks and light, and the track's boxes and bar with short or extreme data.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "controller/event/ActivityController.h"
#include "controller/event/AwardForRechargeControl.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/activity/ActivityWindow.h"
#include "view/popup/activity/AwardForRechargeWindow.h"
#include "view/popup/activity/ext/SignInWindow.h"
#include "view/popup/goldstore/GoldPayWindow.h"

#include "DceCharge.pb.h"
#include "DceOperation.pb.h"
#include "DceWeekSign.pb.h"
#include "DseCharge.pb.h"
#include "MessageTable.h"

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <string>
#include <vector>

namespace {

// The tests count their times from this fixed server second, so countdowns and day boundaries come
// out the same whenever the tests are run.
constexpr int32_t kNow = 1'700'000'000;
constexpr int kDay = 86400;

// The fixture replaces what the windows would otherwise get from the game's data and the server.
// SetUp writes texts, tables and layouts, the setters put lists and times straight into the shared
// controllers and WorldData, and the open helpers then push a window and refresh it by hand.
// Because that state sits in singletons, a window sees whatever was set last, and a test can
// change a list under a window that is already open.
class ActivityWindowsTest : public testing_items::ItemTest {
protected:
    // The base fixture goes first, because the steps below use its clock, its files and its
    // loaders. A layout has to be written before the node that reads it is created; a test that
    // needs another one writes it again under the same name before calling create.
    void SetUp() override
    {
        ItemTest::SetUp();
        setWorldTime(kNow);
        // The base texts are repeated in front because this writes the whole language file, and
        // the new lines do not count until the reload below. The patterns with {0} are filled in
        // by the windows, so an hour left reads "Ends in 01:00:00".
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) +
                                                  "260005=Ends in {0}\n260138=Always open\n260133=Days: {0}\n"
                                                  "120=Already signed in\n260128={0} to go\n260137=All reached\n"
                                                  "260130=At {0}\n9001=Sign-in\n9002=Recharge\n");
        RegionalController::shared()->loadLanguageINI();
        // Items and counts are parallel lists, one entry a day: day 1 of loop 1 gives 200300 five
        // times, day 2 gives 200310 once. Loop 2 lists a single day on purpose, for the test of
        // short rows.
        loadTable(R"(<Group name="dailycheck">
  <r id="1" item="200300|200310|200320|200401|200410|200601|200021" num="5|1|1|2|1|1|1"/>
  <r id="2" item="200026" num="1"/>
</Group>)");
        // Three tiers stand against the five boxes of the track's layout, so the last two boxes
        // have no tier to show.
        loadTable(R"(<Group name="cumulative">
  <r id="1" point="100" reward="200300|200310" num="1|2"/>
  <r id="2" point="200" reward="200300" num="1"/>
  <r id="3" point="300" reward="200300" num="1"/>
</Group>)");
        // The strip's node covers x 0 to 640 and y 557 to 777. The touches below depend on it:
        // (400, 660) falls inside the strip and (150, 400) below it.
        writeLayout("ActivityWindow", R"(<layout size="640 852">
  <node name="m_top" at="0 0" anchor="0 0" size="0 0"><node name="m_turnNode" at="0 557" anchor="0 0" size="640 220"/>
  <node name="m_pageParNode" at="320 572" size="0 0"/></node>
  <node name="m_bottom" at="0 0" size="0 0"/><RVLabel name="m_activityTxt" at="0 0"/>
  <node name="m_listContainer" at="30 70" anchor="0 0" size="580 420"/>
</layout>)");
        writeLayout("ActivityTurnItem", R"(<layout size="640 220"><node name="m_tfs_container" at="0 0" size="0 0">
  <RVLabel name="m_nameTxt"/><RVLabel name="m_desTxt"/><RVLabel name="m_timeTxt"/></node></layout>)");
        writeLayout("ActivityListItem", R"(<layout size="580 205"><RVLabel name="m_titleTxt"/><RVLabel name="m_desTxt"/>
  <RVLabel name="m_timeTxt"/><node name="iconNode" size="0 0"/></layout>)");
        // Seven boxes of the same make stand 80 points apart, from x 80 for day 1 to x 560 for day
        // 7. The day is part of the node names, so the numbering has to start at 1.
        std::string boxes;
        for (int day = 1; day <= 7; ++day) {
            boxes += "<node name=\"m_box" + std::to_string(day) + "\" at=\"" + std::to_string(day * 80) +
                     " 100\" size=\"0 0\"><sprite/><RVLabel name=\"m_dayNumTxt" + std::to_string(day) +
                     "\"/><node name=\"m_iconLight" + std::to_string(day) + "\" size=\"0 0\"/><node name=\"m_iconNode" +
                     std::to_string(day) + "\" size=\"0 0\"/><RVLabel name=\"m_name" + std::to_string(day) +
                     "\"/></node>";
        }
        writeLayout("ActivityAttendItem",
                    "<layout size=\"640 400\"><node name=\"m_mainNode\" size=\"640 400\"/>" + boxes + "</layout>");
        // The claim button is centred on (320, 100), which is where the test of the disabled
        // button puts its finger.
        writeLayout("ActivityAttendWindow",
                    R"(<layout><RVLabel name="m_dayTxt"/><node name="m_listContainer" size="0 0"/>
  <button name="m_btnArrowL" at="320 100" anchor="0.5" size="200 60" on="onReceiveClick"/></layout>)");
        // The timeline names itself as its successor, so the ring goes on turning, one full circle
        // a second.
        writeLayout("EquipAct_JinseFllowline", R"(<layout size="0 0"><sprite name="ring"/>
  <timeline name="loop" next="loop" length="1"><track node="ring" property="rotation" keys="0:0 1:360"/></timeline>
</layout>)");
        // The parts of a box are told apart by tag instead of by name. The recharge test reaches
        // for tag 1, the glow, so the tags must stay as they are.
        std::string track;
        for (int i = 0; i < 5; ++i) {
            track += "<node name=\"m_box" + std::to_string(i) +
                     "\" size=\"0 0\"><sprite tag=\"1\"/><sprite tag=\"2\"/>"
                     "<sprite tag=\"3\"/><sprite tag=\"4\"/><RVLabel tag=\"5\"/><node tag=\"6\" size=\"0 0\"/>"
                     "<node tag=\"7\" size=\"0 0\"/></node>";
        }
        writeLayout("ActivitySumWindow", "<layout><node name=\"m_mainNode\" size=\"0 0\">" + track +
                                             "<panel name=\"m_progrossBar\" size=\"40 18\"/><RVLabel name=\"m_info\"/>"
                                             "<RVLabel name=\"m_HaveTxtNum\"/><RVLabel name=\"m_pointBegin\"/>"
                                             "<node name=\"m_turnNode\" size=\"0 0\"/></node>"
                                             "<node name=\"m_listContainer\" size=\"620 400\"/></layout>");
        writeLayout("ActivitySumItem", R"(<layout size="612 170"><RVLabel name="m_titleTxt"/>
  <node name="m_item0" size="0 0"><node tag="1" size="0 0"/><RVLabel tag="2"/></node>
  <node name="m_item1" size="0 0"><node tag="1" size="0 0"/><RVLabel tag="2"/></node>
  <node name="m_item2" size="0 0"><node tag="1" size="0 0"/><RVLabel tag="2"/></node>
  <node name="m_item3" size="0 0"><node tag="1" size="0 0"/><RVLabel tag="2"/></node></layout>)");
    }

    // The two lists and the recharge state outlive a test because they belong to singletons. They
    // are emptied before the base fixture goes down, or the next test would begin with this one's
    // events and sign-in.
    void TearDown() override
    {
        ActivityController::getInstance()->operations.Clear();
        ActivityController::getInstance()->weekSign.Clear();
        AwardForRechargeControl::destroyInstance();
        ItemTest::TearDown();
    }

    // The server time is stored together with the local clock reading at which it held. Setting
    // both makes the time start at `now`; with the first alone, local time that passed since an
    // earlier call would be counted in.
    void setWorldTime(int32_t now)
    {
        WorldData::shared()->syncServerTime = now;
        WorldData::shared()->syncLocalTime = static_cast<int32_t>(clock().wallSeconds());
    }

    // With `featured` at 1 an event gets a page in the strip as well as a row in the list; at 0 it
    // gets the row alone. `visual` picks the time text: 0 counts down in the row, 1 shows the
    // fixed text on the page, and 2 counts down on the page while the row keeps its dates.
    struct Event {
        int type;
        int weight;
        int featured = 1;
        int visual = 0;
    };
    // The controller's list is overwritten in place and no window is told. Before a window opens
    // this is plain setup; afterwards it leaves rows that still name positions of the old list,
    // which some tests want. The events began a day ago and end in an hour, so they are running
    // unless a test moves an end time or the clock.
    static void setEvents(const std::vector<Event>& events)
    {
        DseOperation& list = ActivityController::getInstance()->operations;
        list.Clear();
        for (const Event& e : events) {
            ExOperItem& item = *list.add_itemlist();
            item.set_type(e.type);
            item.set_weight(e.weight);
            item.set_alternate(e.featured);
            item.set_isvisual(e.visual);
            item.set_name(9001);
            item.set_sign("-1");
            item.set_starttime(kNow - kDay);
            item.set_endtime(kNow + 3600);
        }
    }

    // The events must be set before this call. The refresh that a list from the server would cause
    // is made by hand, so rows and pages are there when the window is returned.
    ActivityWindow* openEvents()
    {
        ActivityWindow* window = ActivityWindow::create();
        popups().addPopupInView(window, true, false, false);
        window->reflushlist();
        return window;
    }

    // Gives the places of the page dots from left to right. Nodes that share an x with the one
    // before count as a single dot, and since neighbours alone are compared, the nodes of one dot
    // have to follow each other among the children.
    static std::vector<float> dotXs(ActivityWindow* window)
    {
        std::vector<float> xs;
        engine::Node* dots = window->getPageDots();
        for (size_t i = 0; i < dots->getChildrenCount(); ++i) {
            engine::Node* dot = dots->getChildren()[i];
            if (xs.empty() || xs.back() != dot->getPositionX()) {
                xs.push_back(dot->getPositionX());
            }
        }
        return xs;
    }

    /// A finger that goes down in the strip and lifts `dx` points to the left of where it began.
    static void swipe(ActivityWindow* window, float dx)
    {
        // The start lies well inside the strip. A dx of 21 takes the finger from x 400 to x 379 at
        // the same height, so the swipe ends inside the strip too while dx stays at 400 or less.
        const engine::Vec2 start(400, 660);
        engine::Touch touch(0, start);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // a swipe still run.
        ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
        touch.moveTo(start - engine::Vec2(dx, 0));
        window->onTouchMoved(&touch, nullptr);
        window->onTouchEnded(&touch, nullptr);
    }

    // Returns null both when no window is open and when the top one is of another class, so the
    // tests use it to ask which panel has opened.
    template <class W>
    W* topWindow()
    {
        return dynamic_cast<W*>(popups().getCurrentPopupView());
    }

    // `days` is the number of days already claimed, `lastTime` the moment of the last claim and
    // `loop` the row of the dailycheck table. With the default next day an hour ahead, today began
    // at kNow - 82800: a claim at kNow - kDay was yesterday's and leaves the button enabled, one
    // at kNow - 60 is today's and disables it.
    SignInWindow* openSignIn(int days, int32_t lastTime, int loop = 1, int32_t nextDay = kNow + 3600)
    {
        WorldData::shared()->monthCardResetTime = nextDay;
        SignInWindow* window = SignInWindow::create();
        popups().addPopupInView(window, true, false, false);
        // The sign-in state is filled in after the window has opened, as a reply would do it, and
        // the refresh below makes the window read it.
        DseWeekSign& sign = ActivityController::getInstance()->weekSign;
        sign.set_type(0);
        sign.set_days(days);
        sign.set_lasttime(lastTime);
        sign.set_loopid(loop);
        window->reflushstatus();
        return window;
    }
};

// The sort works on positions and looks up their weights in the controller's list, so the events
// must be set first. Lighter events come first: weights 3, 1, 2 turn positions 0, 1, 2 into 1, 2,
// 0. Equal weights follow no simple rule, since {1, 1} swaps its two while {2, 1, 2, 1} keeps both
// pairs in order. A stable sort would fail the first case.
TEST_F(ActivityWindowsTest, EqualWeightsEndInTheQuicksortsOrderNotTheServers)
{
    struct Case {
        std::vector<int> weights;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{1, 1}, {1, 0}},
        {{3, 1, 2}, {1, 2, 0}},
        {{2, 1, 2, 1}, {1, 3, 0, 2}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Event> events;
        std::vector<int> list;
        for (size_t i = 0; i < c.weights.size(); ++i) {
            events.push_back({1, c.weights[i]});
            list.push_back(static_cast<int>(i));
        }
        setEvents(events);
        ActivityWindow::sortByWeight(list);
        EXPECT_EQ(list, c.order);
    }
}

TEST_F(ActivityWindowsTest, PageDotsSitAroundTheMiddleAndOnePageDrawsNone)
{
    const std::vector<std::vector<float>> expected = {{}, {-28, 27}, {-55, 0, 55}, {-83, -28, 27, 82}};
    for (size_t pages = 1; pages <= 4; ++pages) {
        std::vector<Event> events(pages, Event{3, 1});
        setEvents(events);
        ActivityWindow* window = openEvents();
        EXPECT_EQ(dotXs(window), expected[pages - 1]) << pages << " pages";
        // A single page leaves the current page at -1, not 0, so code that uses it as an index has
        // to allow for that.
        EXPECT_EQ(window->getCurrentPage(), pages > 1 ? 0 : -1);
        popups().removeAllPopupView();
    }
}

// The weights put the sign-in event, type 1, on the third page. The fourth event is not featured,
// which is why there are four rows but three pages.
TEST_F(ActivityWindowsTest, SwipesTurnPastTwentyPointsAndATapOpensThePagesPanel)
{
    setEvents({{3, 1}, {3, 2}, {1, 3}, {0, 4, 0}});
    ActivityWindow* window = openEvents();
    ASSERT_EQ(window->getPageList()->size(), 3U);
    EXPECT_EQ(window->getRowList().size(), 4U);
    // Twenty points are not yet enough to turn the page and twenty-one are, so these two swipes
    // pin the limit from both sides.
    swipe(window, 20);
    EXPECT_EQ(window->getCurrentPage(), 0);
    swipe(window, 21);
    EXPECT_EQ(window->getCurrentPage(), 1);
    window->gotoPage(0);
    // A page is 640 points wide, so 700 points go one page and 60 points more. Those 60 are past
    // the limit as well, and the strip lands on the third page, not the second.
    swipe(window, 700);
    EXPECT_EQ(window->getCurrentPage(), 2);
    swipe(window, 700);
    EXPECT_EQ(window->getCurrentPage(), 2) << "never beyond the last page";
    EXPECT_EQ(topWindow<ActivityWindow>(), window) << "a swipe opens nothing";
    // Three points are too few for a swipe and count as a tap on the page that is showing.
    swipe(window, 3);
    EXPECT_NE(topWindow<SignInWindow>(), nullptr) << "the third page is the sign-in event";
}

TEST_F(ActivityWindowsTest, ADragThatLeavesTheStripStillTurnsItToAPage)
{
    // The strip follows a drag from where it began: ignoring the part outside would leave it between two pages.
    setEvents({{3, 1}, {3, 2}, {1, 3}});
    ActivityWindow* window = openEvents();
    ASSERT_EQ(window->getPageList()->size(), 3U);
    const engine::Vec2 start(400, 660);
    engine::Touch touch(0, start);
    ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
    touch.moveTo({200, 660});
    window->onTouchMoved(&touch, nullptr);
    // This point is below the strip, whose lower edge is at y 557. The offset still follows: from
    // x 400 to x 150 makes -250.
    touch.moveTo({150, 400});
    window->onTouchMoved(&touch, nullptr);
    EXPECT_FLOAT_EQ(window->getPageStrip()->getContentOffset().x, -250) << "the strip follows the finger out";
    window->onTouchEnded(&touch, nullptr);
    // The strip glides to its page after the finger lifts, so the offset is read once a second has
    // passed.
    run(1.0F);
    EXPECT_EQ(window->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(window->getPageStrip()->getContentOffset().x, -640) << "snapped to the next page";

    // A finger that goes down on a page and slides off the strip downwards settles the strip but opens no panel.
    window->gotoPage(2);
    run(1.0F);
    engine::Touch down(1, start);
    ASSERT_TRUE(window->onTouchBegan(&down, nullptr));
    // Sideways the finger moves just 2 points, which inside the strip would be a tap. The third
    // page is the sign-in event, so a tap read wrongly here would show as an opened panel.
    down.moveTo({398, 400});
    window->onTouchMoved(&down, nullptr);
    window->onTouchEnded(&down, nullptr);
    run(1.0F);
    EXPECT_EQ(topWindow<ActivityWindow>(), window) << "an end outside the strip opens nothing";
    EXPECT_EQ(window->getCurrentPage(), 2);
    EXPECT_FLOAT_EQ(window->getPageStrip()->getContentOffset().x, -1280);
}

// Going back to the list refreshes it when a new list came in the meantime and leaves it alone
// otherwise. The passing of time by itself is no reason to rebuild, even when an event has ended.
TEST_F(ActivityWindowsTest, BackFromAnotherPageTheListIsRebuiltOnlyWhenANewOneCameMeanwhile)
{
    setEvents({{3, 1}, {3, 2}});
    // This event ends ten seconds from now, so it is over when the clock is later moved to kNow +
    // 20, while the second one still runs.
    ActivityController::getInstance()->operations.mutable_itemlist(0)->set_endtime(kNow + 10);
    ActivityWindow* window = openEvents();
    ASSERT_EQ(window->getRowList().size(), 2U);

    // The first event stops while the sign-in page covers the list: the rows stay until a new list arrives.
    openSignIn(3, kNow - kDay);
    setWorldTime(kNow + 20);
    popups().goBackPopupView();
    ASSERT_EQ(topWindow<ActivityWindow>(), window);
    EXPECT_EQ(window->getRowList().size(), 2U) << "no new list, no rebuild";

    // A list that arrives while the page is covered is taken up on the way back.
    openSignIn(3, kNow - kDay);
    setEvents({{3, 1}, {3, 2}, {3, 3}});
    popups().goBackPopupView();
    ASSERT_EQ(topWindow<ActivityWindow>(), window);
    EXPECT_EQ(window->getRowList().size(), 3U);
    EXPECT_EQ(window->getPageList()->size(), 3U);
}

TEST_F(ActivityWindowsTest, EventTypesOpenTheirPanels)
{
    // Types 1 and 500 to 10000 belong to the sign-in and type 2 to the recharge track. The values
    // 499 and 10001 lie just outside the range and, like 0 and 3, must open neither.
    for (const int type : {1, 500, 10000, 2, 0, 3, 499, 10001}) {
        // The panel of the round before has to go first; otherwise a type that opens nothing would
        // still find it on top.
        popups().removeAllPopupView();
        ActivityWindow::openActPanelByActID(type);
        const bool signIn = type == 1 || (type >= 500 && type <= 10000);
        EXPECT_EQ(topWindow<SignInWindow>() != nullptr, signIn) << type;
        EXPECT_EQ(topWindow<AwardForRechargeWindow>() != nullptr, type == 2) << type;
    }
}

TEST_F(ActivityWindowsTest, FixedTextEventsNeverCountDownAndRowsSurviveAShorterList)
{
    setEvents({{1, 1, 1, 1}, {2, 2, 1, 2}});
    ActivityWindow* window = openEvents();
    // The time texts are brought up to date by this tick, so it must run before they are read.
    window->onEnterFrame(1);
    std::vector<std::string> pageTimes;
    for (engine::Node* child : window->getPageStrip()->getContainer()->getChildren()) {
        // The cast picks out the pages, so other children of the container do no harm. The two
        // texts come in page order, which is the order of the weights.
        if (auto* page = dynamic_cast<ActivityTurnItem*>(child)) {
            pageTimes.push_back(page->getTimeText()->getString());
        }
    }
    ASSERT_EQ(pageTimes.size(), 2U);
    EXPECT_EQ(pageTimes[0], "Always open");
    EXPECT_EQ(pageTimes[1], "Ends in 01:00:00") << "isvisual 2 counts down on its page";
    auto* second = dynamic_cast<ActivityTurnCell*>(window->getTable()->cellAtIndex(1));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getTimeText()->getString().find(" - "), std::string::npos) << "the row keeps its dates";

    // The list is replaced by a shorter one while the rows still name the old positions.
    const size_t before = sent().size();
    // There is no refresh after this, so the window keeps two rows while the list has one event.
    // The second row now names a position past the end, and the next tick must check the position
    // before reading the list.
    setEvents({{1, 1, 1, 0}});
    // The end is five seconds gone. The countdown stops at 00:00:00 instead of going negative, and
    // the tick also sends a request for a new list.
    ActivityController::getInstance()->operations.mutable_itemlist(0)->set_endtime(kNow - 5);
    window->onEnterFrame(1);
    EXPECT_EQ(second->getTimeText()->getString().find("Ends in"), std::string::npos) << "a stale row shows nothing new";
    auto* first = dynamic_cast<ActivityTurnCell*>(window->getTable()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTimeText()->getString(), "Ends in 00:00:00");
    // Without a new message the check below could pass on an older one.
    ASSERT_GT(sent().size(), before);
    EXPECT_EQ(sent().back().id, kMessageId<DceOperation>) << "an ended event asks for the list again";
}

// The day start is the latest boundary that is not after now, found by moving the given next-day
// time in whole days either way. A time 2 days and 60 seconds behind moves forward twice and gives
// kNow - 60; one 5 days ahead moves back to kNow exactly. A boundary that falls on now already
// begins the new day.
TEST_F(ActivityWindowsTest, TheSignInDayStartFollowsAnyNumberOfDayBoundaries)
{
    struct Case {
        int64_t now;
        int64_t nextDay;
        int64_t start;
    };
    const Case cases[] = {
        {kNow, kNow + 3600, kNow + 3600 - kDay},
        {kNow, kNow - 2 * kDay - 60, kNow - 60},
        {kNow, kNow, kNow},
        {kNow, kNow + 5 * kDay, kNow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SignInWindow::currentDayStart(c.now, c.nextDay), c.start) << c.nextDay - c.now;
    }
    // A next-day time two boundaries behind still lets yesterday's sign-in be followed by today's.
    SignInWindow* window = openSignIn(2, kNow - kDay, 1, kNow - 2 * kDay - 60);
    EXPECT_TRUE(window->getClaimButton()->isEnabled());
}

// Three claimed days and a last claim from yesterday mark boxes 1 to 3 and light box 4, the one
// that can be claimed now.
TEST_F(ActivityWindowsTest, SignInMarksClaimedDaysAndLightsToday)
{
    SignInWindow* window = openSignIn(3, kNow - kDay);
    SignCell* cell = window->getCell();
    EXPECT_EQ(cell->markedDays(), 3);
    EXPECT_EQ(cell->litDays(), std::vector<int>{4});
    EXPECT_TRUE(window->getClaimButton()->isEnabled());
    EXPECT_EQ(window->getDayText()->getString(), "Days: 3");
    EXPECT_EQ(cell->getName(1)->getString(), "{0} Food*5") << "the name key's text as it stands, no amount filled in";
    EXPECT_EQ(cell->getName(2)->getString(), "Wood Pack") << "a count of one shows the name alone";

    window->onReceiveClick();
    const auto claim = lastSent<DceWeekSign>();
    // The id is compared as well as the body, because a protobuf body does not say which message
    // it holds.
    EXPECT_EQ(sent().back().id, kMessageId<DceWeekSign>);
    EXPECT_EQ(claim.type(), SignInWindow::kClaim);
}

// The page holds its three sheets, the light's glow among them, for as long as it lives, and only those: the
// equipment draw's own sheet stays as it was.
TEST_F(ActivityWindowsTest, TheSignInPageHoldsItsThreeSheetsWhileItLives)
{
    // The load counts are compared with those from before the page, not with fixed numbers, since
    // the sheets may already be held elsewhere.
    const std::vector<std::string> own = {"activityPic", "activity", "equipEffect"};
    const auto path = [](const std::string& name) { return "Zpv_Common/Zpv_Common_" + name + ".plist"; };
    std::vector<int> before;
    for (const std::string& name : own) {
        before.push_back(RVReloadRes::getLoadCount(path(name)));
    }
    const int draw = RVReloadRes::getLoadCount(path("equipActive"));
    {
        // The pool ends with this block and lets go of the page that create returned. Without it
        // the page would live on and the counts after the block would still be one too high.
        engine::AutoreleasePool pool;
        ASSERT_NE(SignInWindow::create(), nullptr);
        for (size_t i = 0; i < own.size(); ++i) {
            EXPECT_EQ(RVReloadRes::getLoadCount(path(own[i])), before[i] + 1) << own[i];
        }
        EXPECT_EQ(RVReloadRes::getLoadCount(path("equipActive")), draw) << "no sheet of the draw";
    }
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(RVReloadRes::getLoadCount(path(own[i])), before[i]) << own[i] << " released";
    }
}

// After a seventh claim the state already names the next loop with no days claimed. The last
// claim, a minute ago, is what tells the window to go back to loop 1 and show it as complete. Loop
// 2 has no seventh day, so the name in box 7 proves which row was used.
TEST_F(ActivityWindowsTest, ALoopFinishedTodayShowsSevenClaimedDaysOfTheFinishedLoop)
{
    SignInWindow* window = openSignIn(0, kNow - 60, 2);
    EXPECT_FALSE(window->getClaimButton()->isEnabled());
    EXPECT_EQ(window->getDayText()->getString(), "Days: 7");
    EXPECT_EQ(window->getCell()->markedDays(), 7);
    EXPECT_TRUE(window->getCell()->litDays().empty());
    EXPECT_EQ(window->getCell()->getName(7)->getString(), "Rename Scroll") << "the rewards of the finished loop";

    // A tap on the disabled button says why and sends nothing.
    const size_t before = sent().size();
    // The finger lands on the middle of the claim button. The press is not claimed by the window,
    // which shows the hint in its place.
    engine::Touch touch(0, engine::Vec2(320, 100));
    EXPECT_FALSE(window->onTouchBegan(&touch, nullptr));
    EXPECT_EQ(sent().size(), before);
    EXPECT_EQ(hints(), std::vector<std::string>{"Already signed in"});
}

TEST_F(ActivityWindowsTest, AMissingOrShortLoopRowLeavesTheMissingDaysEmpty)
{
    SignInWindow* window = openSignIn(3, kNow - kDay, 2);
    EXPECT_EQ(window->getCell()->getName(1)->getString(), "Portrait Frame");
    EXPECT_EQ(window->getCell()->getName(2)->getString(), "") << "the row lists one day only";
    // The table has no row 77, so the boxes have no rewards to name, and nine claimed days are
    // held to the seven boxes there are.
    window = openSignIn(9, kNow - kDay, 77);
    EXPECT_EQ(window->getCell()->markedDays(), 7) << "no more than seven boxes";
    EXPECT_EQ(window->getCell()->getName(1)->getString(), "");
}

// The store opens a moment after the press, and by then the row may be gone. The delayed step must
// therefore not depend on the row that started it.
TEST_F(ActivityWindowsTest, AStorePressJustBeforeTheRowLeavesStillOpensTheStoreOnce)
{
    // The main scene and the store need the built game content, which the small layouts of this
    // fixture do not cover.
    engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
    RVReloadRes::load_common_resource();
    UIMainScence::creatInstance();
    ASSERT_NE(UIMainScence::getInstance(), nullptr);
    // The row gets a store button in place of its item slots. This has to be written before the
    // row is created below.
    writeLayout("ActivitySumItem", R"(<layout size="612 170"><RVLabel name="m_titleTxt"/>
  <button name="m_btn" size="120 50" at="500 80"/></layout>)");
    // The pointer keeps a reference of its own, so the row survives being taken from the scene and
    // goes when the pointer is cleared.
    engine::RefPtr<AwardCell> row(AwardCell::create());
    ASSERT_NE(row.get(), nullptr);
    scene->addChild(row.get());
    // The row moves its layout 8 points to the right.
    engine::Touch press(0, row->convertToWorldSpace({508, 80}));
    ASSERT_TRUE(row->onTouchBegan(&press, nullptr));
    EXPECT_TRUE(row->onTouchBegan(&press, nullptr)) << "a second press is claimed and ignored";
    // A charge reply reloads the table: the row leaves and is let go before the store opens.
    row->removeFromParent();
    row = nullptr;
    // The wait lets the delayed opening happen. One window in the count below shows that the
    // second press did not start another.
    run(0.2F);
    EXPECT_NE(dynamic_cast<GoldPayWindow*>(popups().getCurrentPopupView()), nullptr) << "the store opened";
    EXPECT_EQ(popups().getCurrViewCount(), 1);
    popups().removeAllPopupView();
    // The main scene is a singleton and would otherwise stay for the tests that follow.
    UIMainScence::purgeData();
}

// Three states for five boxes and points far beyond the last tier of 300 test both ends: boxes
// without a tier are hidden, and the bar stops at its full width.
TEST_F(ActivityWindowsTest, TheRechargeTrackDrawsOnlyTheTiersThereAreAndKeepsTheBarOnIt)
{
    setEvents({{1, 1}});
    DseCharge charge;
    charge.set_type(0);
    // This is close to the largest 32-bit value, 2147483647, so multiplying it by a bar width in
    // 32 bits would overflow.
    charge.set_point(2'000'000'000);
    // The first tier is reached and the second is not, which makes box 1, counted from 0, the next
    // target.
    for (const int reached : {1, 0, 0}) {
        charge.add_statelist(reached);
    }
    AwardForRechargeControl::getInstance()->update(charge);
    AwardForRechargeWindow::createAndShow();
    auto* window = topWindow<AwardForRechargeWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getBanner(), nullptr) << "no recharge event, no banner";
    // The requests are filtered by id because opening the window may send others too. Each match
    // is decoded so that its type can be checked.
    std::vector<DceCharge> asked;
    for (const testing_items::Queued& request : sent()) {
        if (request.id == kMessageId<DceCharge>) {
            asked.emplace_back().ParseFromString(request.body);
        }
    }
    ASSERT_EQ(asked.size(), 1U) << "the window asks for the recharge state once";
    // A type of 0 is also the default, so its presence is checked apart from its value.
    EXPECT_TRUE(asked[0].has_type());
    EXPECT_EQ(asked[0].type(), 0);
    // The glow starts dark, as a refresh that found another target left it.
    window->getBox(1)->getChildByTag(1)->setVisible(false);
    window->frushView();
    for (int i = 0; i < AwardForRechargeWindow::kBoxes; ++i) {
        EXPECT_EQ(window->getBox(i)->isVisible(), i < 3) << i;
    }
    EXPECT_EQ(window->getBox(1)->getChildByTag(1)->isVisible(), true) << "the next target glows";
    EXPECT_EQ(window->getBar()->getContentSize().width, AwardForRechargeWindow::kFullBarWidth);
    EXPECT_EQ(window->getPoints()->getString(), "2000000000");
    EXPECT_EQ(window->getTable()->cellAtIndex(0) != nullptr, true);
}

} // namespace
