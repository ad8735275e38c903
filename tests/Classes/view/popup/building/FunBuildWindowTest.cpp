// The building information window without a server: the count-down's bar at its ends, a cancel of a queue that has
// just ended, the height of the information area by building type, the idle display's destroy action, and the
// more-information window that its button opens.
#include "../PopupFixture.h"

#include "view/popup/building/ConstructionMoreInfoWindow.h"
#include "view/popup/building/FunBuildWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"

#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

namespace testing_popup {
namespace {

// Drives the building window by hand: each test puts a building, and where needed a queue, into
// the shared WorldData, creates the window from the building's key and reads its nodes. Time moves
// only by rewriting a queue's end, after which the test calls the frame or button handler itself.
// The records must be in place before the window is created, and since WorldData outlives a test,
// both maps are cleared before and after each one.
class FunBuildWindowTest : public PopupTest {
protected:
    static constexpr int kYard = 413000103;
    static constexpr int kQueue = 21000;

    void SetUp() override
    {
        PopupTest::SetUp();
        // The information list is 540 by 344 here. The scrolling and centring tests depend on
        // these sizes: content up to 344 high fits, and the middle lies at 270.
        writeLayout("ResBuildWindow", R"(<layout><node at="50% 50%" size="0 0">
  <layer name="m_sprBG" at="0 0" anchor="0.5" size="600 760"/>
  <RVLabel name="m_nameLabel" at="0 350"/><RVLabel name="m_lvLabel" at="0 350"/>
  <RVLabel name="m_nextMsgLabel" at="0 240"/>
  <node name="m_infoList" at="-270 -236" anchor="0 0" size="540 344"/>
  <node name="m_progessNode" size="0 0">
    <panel name="m_progress" at="0 0" size="287 20"/>
    <RVLabel name="m_progressTxt"/><RVLabel name="m_btnMsgLabel"/>
    <button name="m_msgBtn" size="150 56" on="oncancelClick"/>
  </node>
  <node name="m_destroyNode" size="0 0">
    <button name="m_destroyBtn" size="220 66" on="onDestroyClick"/><RVLabel name="m_destroyLabel"/>
  </node>
</node></layout>)");
        writeLayout("ResItemEx", R"(<layout size="540 46"><RVLabel name="m_nameLabel"/>
  <RVLabel name="m_valueLabel"/><RVLabel name="m_addLabel"/></layout>)");
        WorldData* world = WorldData::shared();
        world->buildings.clear();
        world->queues.clear();
        world->buildingMaxLevel = 25;
        add(kYard, 413000, 8);
    }

    void TearDown() override
    {
        WorldData::shared()->buildings.clear();
        WorldData::shared()->queues.clear();
        PopupTest::TearDown();
    }

    BuildDataInfoFun& add(int key, int type, int num)
    {
        // Builds a fresh record and overwrites whatever stood under the key, so a second call for
        // the same key also resets state, details and parameters. The reference returned is to the
        // record in the map, and a test may go on changing it until it creates the window.
        BuildDataInfoFun record;
        record.type = type;
        record.itemId = key;
        record.level = 3;
        record.state = 0;
        record.num = num;
        record.paras = {{1, "100"}, {2, "5000"}, {3, "10"}, {4, "20"}};
        return WorldData::shared()->buildings[key] = record;
    }

    // The queue is tied to its building by the key written as text. Both end times start equal;
    // the tests later move only updateTime to bring the end nearer.
    stackInfo& queueFor(int key, int32_t start, int32_t end)
    {
        stackInfo queue;
        queue.qid = kQueue;
        queue.type = 0;
        queue.key = std::to_string(key);
        queue.startTime = start;
        queue.updateTime = end;
        queue.endTime = end;
        return WorldData::shared()->queues[kQueue] = queue;
    }

    static int32_t now() { return WorldData::shared()->getWorldTime(); }
};

TEST_F(FunBuildWindowTest, TheBarNeverNarrowsBelowItsEndAndAFinishedQueueShowsItFull)
{
    // State 4 together with a queue under this key makes the window open on its count-down instead
    // of the idle display.
    WorldData::shared()->buildings[kYard].state = 4;
    // With one second in all and one second left, nothing has elapsed. The bar's plain share would
    // be zero, so its width must come from the lower limit.
    queueFor(kYard, now(), now() + 1);
    FunBuildWindow* window = FunBuildWindow::create(kYard);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getQueueId(), kQueue);
    EXPECT_EQ(window->getTotalTime(), 1) << "a queue of a second or less counts against one second";
    EXPECT_TRUE(window->getProgressNode()->isVisible());
    EXPECT_FLOAT_EQ(window->getProgress()->getPreferredSize().width, FunBuildWindow::kBarMinWidth);

    // The end now lies five seconds in the past. The time left must stop at 0 instead of going to
    // -5, and the bar must stop at its full width.
    WorldData::shared()->queues[kQueue].updateTime = now() - 5;
    window->onEnterFrame(1);
    EXPECT_EQ(window->getLeftTime(), 0);
    EXPECT_FLOAT_EQ(window->getProgress()->getPreferredSize().width, FunBuildWindow::kBarWidth);
    EXPECT_FALSE(window->getProgressNode()->isVisible()) << "the idle display follows the end";
    EXPECT_EQ(window->getQueueId(), kQueue) << "the queue stays named until the window closes";
}

TEST_F(FunBuildWindowTest, CancellingAQueueThatHasJustEndedAsksNothing)
{
    WorldData::shared()->buildings[kYard].state = 4;
    // 150 seconds in all with 50 still to go, so the window opens on a queue that is really
    // running.
    queueFor(kYard, now() - 100, now() + 50);
    FunBuildWindow* window = FunBuildWindow::create(kYard);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    // Taken after the window itself was added, so any further popup would raise the count.
    const int open = popups().getCurrViewCount();
    // The queue ends without a frame in between, so the window has not yet noticed. The cancel
    // handler has to look at the time again by itself, and it drops the queue's id, unlike the end
    // found by a frame in the test above, which keeps it.
    WorldData::shared()->queues[kQueue].updateTime = now();
    window->onCancelBtnClick();
    EXPECT_EQ(popups().getCurrViewCount(), open) << "no confirmation";
    EXPECT_EQ(window->getQueueId(), FunBuildWindow::kNoQueue);
    EXPECT_FALSE(window->getProgressNode()->isVisible());
}

TEST_F(FunBuildWindowTest, TheInformationAreaGrowsByRowsAndSwitchesScrollingOffWhenItFits)
{
    struct Case {
        int type;
        const char* para4;
        const char* details;
        int height;
    };
    // The heights fit 50 points a row less a trim of 13: two rows give 100 - 13 = 87, three give
    // 137, five give 237, and no row leaves -13.
    const Case cases[] = {
        {413000, "20", "", 87},       // storage and production
        {412000, "20", "", 37},       // production only
        {402000, "5", "", 137},       // a rally text of one part: three rows
        {402000, "5;8", "", 237},     // and of two: five rows
        {428000, "", "a;b|1;2", -13}, // details too short: no row, the trim still applies
    };
    for (const Case& c : cases) {
        // Each case replaces the same building, so nothing carries over from the case before. The
        // window is created only after the parameter and details are set.
        BuildDataInfoFun& record = add(kYard, c.type, 8);
        record.paras[4] = c.para4;
        record.details = c.details;
        FunBuildWindow* window = FunBuildWindow::create(kYard);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getContentHeight(), c.height) << c.type << " " << c.para4;
        // Even the tallest case, 237, is lower than the 344 of the list, so scrolling must be off
        // in all of them.
        EXPECT_FALSE(window->getScrollView()->isTouchEnabled()) << c.type;
    }
}

TEST_F(FunBuildWindowTest, ASingleTextIsCentredInTheInformationArea)
{
    // Puts a building of another type under the yard's key; its information is a single label and
    // no rows.
    add(kYard, 400000, 1);
    FunBuildWindow* window = FunBuildWindow::create(kYard);
    ASSERT_NE(window, nullptr);
    engine::Node* container = window->getScrollView()->getContainer();
    ASSERT_EQ(container->getChildrenCount(), 1u);
    auto* text = dynamic_cast<RVLabel*>(container->getChildren().at(0));
    ASSERT_NE(text, nullptr);
    // The drawn width is the label's width at its base scale.
    const float width = text->getContentSize().width * text->getOriginScaleX();
    ASSERT_GT(width, 0.f);
    // The anchor's share of the drawn width lies left of the position, so this gives the label's
    // left edge for any anchor. Half the width further on is its middle, which must be 270, half
    // of the 540 wide list.
    const float left = text->getPositionX() - text->getAnchorPoint().x * width;
    EXPECT_NEAR(left + width / 2, 270.f, 1.f);
}

TEST_F(FunBuildWindowTest, TheDestroyActionFollowsTheBuildingsCountAndState)
{
    // The fixture's yard has a count of 8 and state 0: the action is both shown and enabled.
    FunBuildWindow* idle = FunBuildWindow::create(kYard);
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->getDestroyNode()->isVisible());
    EXPECT_TRUE(idle->getDestroyBtn()->isEnabled());

    // Only the state changes and the count stays 8, so the button is disabled while its node
    // remains. A new window is created to read the new state.
    WorldData::shared()->buildings[kYard].state = 12;
    FunBuildWindow* busy = FunBuildWindow::create(kYard);
    EXPECT_TRUE(busy->getDestroyNode()->isVisible()) << "disabled but shown";
    EXPECT_FALSE(busy->getDestroyBtn()->isEnabled());

    constexpr int kForge = 429000010;
    // State 0 as for the idle yard, but a count of 1: here the whole node is hidden and the button
    // disabled too.
    add(kForge, 429000, 1);
    FunBuildWindow* unique = FunBuildWindow::create(kForge);
    EXPECT_FALSE(unique->getDestroyNode()->isVisible()) << "a unique building is never destroyed";
    EXPECT_FALSE(unique->getDestroyBtn()->isEnabled());
}

TEST_F(FunBuildWindowTest, TheMoreButtonOpensTheLevelInformationOfThisBuilding)
{
    writeLayout("StructureMoreInfoWindow", R"(<layout><node name="m_mainNode" at="50% 50%" size="0 0">
  <panel name="m_touchNode" at="0 0" anchor="0.5" size="600 820"/>
  <RVLabel name="m_titleText"/><RVLabel name="m_titleLvText"/>
  <panel name="m_infoListBg" at="0 -20" anchor="0.5" size="552 720"/>
  <node name="m_infoList" at="-270 -374" anchor="0" size="540 708"/>
</node></layout>)");
    FunBuildWindow* window = FunBuildWindow::create(kYard);
    ASSERT_NE(window, nullptr);
    // The building window goes up first, so the cast below succeeds only if the button has put the
    // other window on top of it.
    popups().addPopupInView(window, true);
    window->onMoreBtnClick();
    auto* info = dynamic_cast<ConstructionMoreInfoWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(info, nullptr) << "the information window is the top dialog";

    // The section bar's caption is a 500-wide box: taken as a margin, half the free width would put its middle 20
    // points from the list's left edge. It stands in the bar's middle instead, the whole box on the list.
    ASSERT_NE(info->getScrollView(), nullptr);
    // Only the ending of the caption is matched, a space and this language text, so the search
    // does not depend on the words before it.
    const std::string tail = " " + langText("220168");
    RVLabel* caption = nullptr;
    for (engine::Node* child : info->getScrollView()->getContainer()->getChildren()) {
        auto* label = dynamic_cast<RVLabel*>(child);
        if (label && label->getString().ends_with(tail)) {
            caption = label;
        }
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_FLOAT_EQ(caption->getPositionX(), info->getScrollView()->getViewSize().width / 2);
}

} // namespace
} // namespace testing_popup
