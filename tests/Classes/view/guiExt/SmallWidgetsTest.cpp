// The tutorial pointer, the count badge, the web view's bridge calls, and the slider, tabs and stars.
#include "Ext/GUI/GuideAnimCursor.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RV_CheckBox.h"
#include "Ext/GUI/WapView.h"
#include "Ext/RVNotificationObserverManager.h"
#include "view/guiExt/SliderBar.h"
#include "view/guiExt/UnreadBubble.h"

#include "../../Ext/GUI/WidgetFixture.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Checks small widgets by driving them with simulated frames and taps and then reading their
// positions, scales, button states and reports. The fixtures derived from this one add what a
// group of widgets needs: a recording Java bridge for the web view, a slider of known size, or a
// row of three tagged buttons under a tab strip. Expected numbers follow from sizes set by hand,
// so a change to a texture size or a position in a fixture moves the expectations with it. Widgets
// must be in the scene before time or taps can reach them.
class SmallWidgetsTest : public testing_widgets::WidgetTest {};

TEST_F(SmallWidgetsTest, ThePointerSwingsFiftyPointsTowardsItsTargetAndBack)
{
    GuideAnimCursor* cursor = GuideAnimCursor::create(0.1F);
    scene->addChild(cursor);
    engine::Sprite* arrow = cursor->getArrow();
    // The arrow gets a fixed size of 40 by 60 because the expected places depend on it.
    arrow->setTextureRect(engine::Rect(0, 0, 40, 60));

    struct Case {
        int direction;
        int width;
        float rotation;
        engine::Vec2 start;
        engine::Vec2 first;
    };
    // Directions 0 and -4 expect the same as 1, so values below 1 fall back to it. For direction 1
    // the middle of a target at x 200 with width 100 is 250, and the arrow swings between y 220
    // and 270, below the target's edge at 300. The odd width of 101 gives the same x of 290 as a
    // width of 100 does further down, so the odd point adds nothing.
    const std::vector<Case> cases{
        {1, 100, 0, {250, 220}, {250, 270}},   {0, 100, 0, {250, 220}, {250, 270}},
        {-4, 100, 0, {250, 220}, {250, 270}},  {2, 100, 180, {250, 440}, {250, 390}},
        {3, 101, -90, {290, 330}, {340, 330}}, {4, 100, 90, {180, 330}, {130, 330}},
    };
    for (const Case& c : cases) {
        // The same cursor plays all cases in turn, so each call must also replace the swing still
        // running from the case before.
        cursor->playAnimation({200, 300}, c.width, 60, c.direction);
        EXPECT_TRUE(arrow->isVisible());
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation) << "direction " << c.direction;
        EXPECT_EQ(arrow->getPosition(), c.start) << "direction " << c.direction;
        // Over one second the arrow comes within a frame's travel of both ends of its swing, and never beyond.
        engine::Vec2 low = arrow->getPosition();
        engine::Vec2 high = low;
        for (int frame = 0; frame < 24; ++frame) {
            run(0.05F);
            const engine::Vec2 at = arrow->getPosition();
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        const engine::Vec2 lowest(std::min(c.start.x, c.first.x), std::min(c.start.y, c.first.y));
        const engine::Vec2 highest(std::max(c.start.x, c.first.x), std::max(c.start.y, c.first.y));
        constexpr float kFrameTravel = 5;
        // The small margin of 0.001 allows for float rounding only; going past an end by more
        // fails.
        EXPECT_TRUE(low.x >= lowest.x - 1e-3F && low.y >= lowest.y - 1e-3F) << c.direction;
        EXPECT_TRUE(high.x <= highest.x + 1e-3F && high.y <= highest.y + 1e-3F) << c.direction;
        // The two misses, at the low end and at the high end, are added up, hence twice the travel
        // of one frame.
        EXPECT_LE((low - lowest).length() + (highest - high).length(), 2 * kFrameTravel) << c.direction;
    }

    // A width or height of 0 counts as 100: above the target the arrow stands over its full height, on its right
    // at half of it.
    cursor->playAnimation({200, 300}, 0, 0, 3);
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(290, 350));
    cursor->playAnimation({200, 300}, 0, 0, 2);
    // With a height of 60 the arrow stood at y 440, which is 80 above the target's top at 360. A
    // height of 100 puts the top at 400 and the arrow at 480.
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(250, 480));
    run(0.2F);
    const engine::Vec2 frozen = arrow->getPosition();
    // Stopping leaves the arrow where the swing had brought it; it does not go back to the start.
    cursor->stopAnimation();
    run(0.3F);
    EXPECT_EQ(arrow->getPosition(), frozen);

    // Direction 5 is past the last known one: the arrow is hidden and the earlier swing must not
    // go on unseen.
    cursor->playAnimation({200, 300}, 100, 60, 5);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->numberOfRunningActions(), 0U);
}

TEST_F(SmallWidgetsTest, TheBadgePopsInShrinksAwayAndStaysOneAHost)
{
    auto* host = engine::Node::create();
    host->setContentSize({80, 40});
    scene->addChild(host);
    auto* impostor = engine::Node::create();
    // A plain node carries the badge's tag, so a lookup that trusts the tag alone would take it
    // for a badge. The call must make a real one beside it.
    host->addChild(impostor, 0, UnreadBubble::kBubbleTag);

    UnreadBubble* bubble = UnreadBubble::setUnreadCount(host, 3);
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(static_cast<engine::Node*>(bubble), impostor);
    // The badge sits on the host's top right corner, here its full size of 80 by 40.
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(80, 40));
    EXPECT_EQ(bubble->getScale(), 0);
    // The scale starts in the frame after the one that runs the action, a game frame of 1/48 s.
    constexpr float kFrame = 1.0F / 48;
    run(0.1F);
    // One frame of about 0.021 s is lost before the scale moves, so after 0.1 s the expected scale
    // is 0.079 / 0.2, about 0.4 and not 0.5.
    EXPECT_NEAR(bubble->getScale(), (0.1F - kFrame) / 0.2F, 0.02F) << "half way through the 0.2 s pop-in";
    // Two more frames make up for the late start, so the pop-in has surely ended.
    run(0.1F + 2 * kFrame);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1) << "in full at 0.2 s";
    EXPECT_EQ(bubble->getNumberLabel()->getString(), "3");

    // A host that already shows a badge gets the same one back with a new number, and no second
    // pop-in starts.
    EXPECT_EQ(UnreadBubble::setUnreadCount(host, 5), bubble);
    EXPECT_EQ(bubble->numberOfRunningActions(), 0U);
    EXPECT_EQ(bubble->getNumberLabel()->getString(), "5");

    // A count of 0 hides the number at once, while the badge itself takes time to shrink.
    UnreadBubble::setUnreadCount(host, 0);
    EXPECT_FALSE(bubble->getNumberLabel()->isVisible());
    run(0.05F);
    // Again one frame is lost: 1 - 0.029 / 0.1 gives about 0.71.
    EXPECT_NEAR(bubble->getScale(), 1 - (0.05F - kFrame) / 0.1F, 0.02F) << "half way through the 0.1 s shrink";
    run(0.05F + 2 * kFrame);
    EXPECT_NEAR(bubble->getScale(), 0, 1e-4F) << "gone at 0.1 s";

    // A negative count is written out as it is and starts no action on the badge that the 0 has
    // shrunk.
    UnreadBubble::setUnreadCount(host, -2);
    EXPECT_EQ(bubble->numberOfRunningActions(), 0U);
    EXPECT_EQ(bubble->getNumberLabel()->getString(), "-2");
    // The offset is added to the corner: 80 + 5 and 40 - 5.
    bubble->offset({5, -5});
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(85, 35));
}

/// Records the calls on singletons as well, answering each.
class SingletonBridge : public testing_content::RecordingJavaBridge {
public:
    // Class path and accessor are joined by a dot into one recorded field, so a test can tell
    // which singleton was asked and how it was reached. The answer is an empty value, whatever the
    // method.
    std::optional<Value> callOnSingleton(const std::string& classPath, const std::string& accessor,
                                         const std::string& method, const std::string& signature,
                                         const std::vector<Value>& arguments) override
    {
        calls.push_back({classPath + "." + accessor, method, signature, arguments});
        return Value{};
    }
};

class WapViewTest : public SmallWidgetsTest {
protected:
    void SetUp() override
    {
        SmallWidgetsTest::SetUp();
        auto bridge = std::make_unique<SingletonBridge>();
        // The raw pointer is taken before the bridge is moved away. From then on the bridge
        // belongs to JavaBridge, and the pointer is good only until TearDown replaces it.
        java = bridge.get();
        engine::JavaBridge::set(std::move(bridge));
    }
    void TearDown() override
    {
        // The bridge is global, so it is taken out here; otherwise the next test would go on
        // calling this one's recorder.
        engine::JavaBridge::set(nullptr);
        SmallWidgetsTest::TearDown();
    }
    testing_content::RecordingJavaBridge* java = nullptr;
};

TEST_F(WapViewTest, TheNativeViewIsPlacedOnceLoadedByNameAndRemovedWithTheNode)
{
    auto* parent = engine::Node::create();
    scene->addChild(parent);
    const float height = engine::Director::getInstance().getWinSize().height;
    WapView* view = WapView::create({0, height / 2 - 100}, {320, 100}, parent);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getEngineParent(), parent);
    const auto shown = java->callsOf("displayWebView");
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].signature, "(IIII)V");
    const engine::Size pixels = engine::Director::getInstance().getWinSizeInPixels();
    // The native call counts y from the top of the screen. The view starts at half the height less
    // 100 and is 100 high, so its upper edge lies at half the height, seen from either end.
    EXPECT_EQ(shown[0].arguments,
              (std::vector<engine::JavaBridge::Value>{0, static_cast<int>(pixels.height / 2), 320, 100}));

    view->load_file("/help.html");
    view->load_url("https://example.org/");
    const auto loads = java->callsOf("updateURL");
    ASSERT_EQ(loads.size(), 2U);
    // The file name is put behind the asset folder unchanged, so its own leading slash gives the
    // double slash.
    EXPECT_EQ(loads[0].arguments[0], engine::JavaBridge::Value(std::string("file:///android_asset//help.html")));
    EXPECT_EQ(loads[1].arguments[0], engine::JavaBridge::Value(std::string("https://example.org/")));

    // Hiding the node does not remove the native view; only the end of the node does, and then
    // exactly once.
    view->setVisible(false);
    EXPECT_TRUE(java->callsOf("removeWebView").empty());
    parent->removeChild(view);
    // The last reference goes at the end of the frame.
    engine::AutoreleasePool::current().clear();
    EXPECT_EQ(java->callsOf("removeWebView").size(), 1U);
    EXPECT_EQ(java->calls.front().classPath, "org/qmw/ZPV/IF.getInstance");
}

class SliderBarTest : public SmallWidgetsTest {
protected:
    // Builds a slider with round numbers: a track 300 wide, a limit of 20 at its ends and a bar of
    // 150 that needs a scale of 2 to fill the track. The range is set before the value, so the
    // value is placed against its final limits.
    SliderBar* makeSlider(float minimum, float maximum, float value)
    {
        auto* track = engine::Scale9Sprite::create();
        track->setContentSize({300, 20});
        auto* progress = engine::Sprite::create();
        progress->setTextureRect(engine::Rect(0, 0, 150, 10));
        auto* thumb = engine::Sprite::create();
        thumb->setTextureRect(engine::Rect(0, 0, 20, 20));
        SliderBar* slider = SliderBar::createSlider(track, progress, thumb);
        slider->setMinimumValue(minimum);
        slider->setMaximumValue(maximum);
        slider->setMaximumAllowedValue(maximum);
        slider->setLimitMoveValue(20);
        slider->setProgressScaleX(300.0F / 150.0F);
        slider->setValue(value);
        // Later taps are aimed from this place: x 400 is 80 to the right of it and on the track,
        // while 100, 100 is well away.
        slider->setPosition(320, 400);
        slider->setTouchPriority(1);
        scene->addChild(slider);
        return slider;
    }
};

TEST_F(SliderBarTest, TheThumbAndBarFollowTheValueAcrossTheTrackInsideItsInset)
{
    struct Case {
        float minimum;
        float maximum;
        float value;
        float thumbX;
        float progressScale;
    };
    // The value 5 is half of 0 to 10, so the thumb stands at 150 and the bar has half its full
    // scale, 1. At the ends the thumb stops at 20 and 280, the limit of 20 inside the track, while
    // the bar still runs from 0 to 2.
    for (const Case& c : {Case{0, 10, 5, 150, 1}, Case{0, 10, 0, 20, 0}, Case{0, 10, 10, 280, 2}}) {
        SliderBar* slider = makeSlider(c.minimum, c.maximum, c.value);
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), c.thumbX) << c.value;
        EXPECT_FLOAT_EQ(slider->getProgressSprite()->getScaleX(), c.progressScale) << c.value;
        EXPECT_FLOAT_EQ(slider->getTrackWidth(), 300);
    }
}

TEST_F(SliderBarTest, ASliderWhoseEndsMeetKeepsItsThumbOnTheTrack)
{
    // With minimum and maximum both 4 the range is 0, and dividing by it would give no usable
    // position. The thumb must still get a finite x within 20 to 280.
    SliderBar* slider = makeSlider(4, 4, 4);
    const float x = slider->getThumbSprite()->getPositionX();
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_GE(x, 20);
    EXPECT_LE(x, 280);
}

TEST_F(SliderBarTest, OnlyATouchOnAnEnabledVisibleSliderIsTaken)
{
    SliderBar* slider = makeSlider(0, 10, 5);
    int changes = 0;
    // The listener is added after the starting value is set, so the counter holds only what the
    // taps cause.
    slider->addTargetWithActionForControlEvents(
        nullptr, [&changes](engine::Ref*, engine::ControlEvent) { ++changes; }, engine::ControlEvent::ValueChanged);
    tap({100, 100});
    EXPECT_EQ(changes, 0);
    slider->setEnabled(false);
    tap({400, 400});
    EXPECT_EQ(changes, 0);
    slider->setEnabled(true);
    slider->setVisible(false);
    tap({400, 400});
    EXPECT_EQ(changes, 0);
    slider->setVisible(true);
    // The same point did nothing while the slider was disabled or hidden, so this tap also proves
    // that the earlier ones were aimed at the track.
    tap({400, 400});
    EXPECT_GT(changes, 0);
    EXPECT_GT(slider->getValue(), 5);
}

// Lays three buttons in a row and puts a tab strip over them. The buttons carry the tags 10 to 12,
// by which the tab entries refer to them, and the strip's reports are collected in order.
class TabStripTest : public SmallWidgetsTest {
protected:
    void SetUp() override
    {
        SmallWidgetsTest::SetUp();
        parent = engine::Node::create();
        scene->addChild(parent);
        for (int i = 0; i < 3; ++i) {
            auto* button = engine::ControlButton::create();
            button->setPreferredSize({100, 50});
            // The strip takes the touches in the buttons' place.
            button->setTouchEnabled(false);
            // With the anchor in the corner, button i covers x from 100 * i to 100 * i + 100, so a
            // tap at 150 hits the second one.
            button->setAnchorPoint({0, 0});
            button->setPosition(static_cast<float>(100 * i), 0);
            parent->addChild(button, 0, 10 + i);
        }
    }
    void TearDown() override
    {
        // The strip was given a pointer to the list of tabs, so it must go before the tabs are
        // deleted. The test owns the entries and deletes each itself.
        strip.reset();
        for (TabStripItemInfo* tab : tabs) {
            delete tab;
        }
        SmallWidgetsTest::TearDown();
    }
    void makeStrip(int signType, int stripType)
    {
        for (int i = 0; i < 3; ++i) {
            tabs.push_back(TabStrip::createTagInfo(10 + i, "tab", signType));
        }
        // The list must be filled before the strip is made from it. The strip takes touches only
        // after addTuch, the last step.
        strip.reset(TabStrip::createTag(
            parent, &tabs, [this](const std::vector<int>& chosen) { reports.push_back(chosen); }, stripType));
        strip->addTuch();
    }

    engine::Node* parent = nullptr;
    std::vector<TabStripItemInfo*> tabs;
    std::unique_ptr<TabStrip> strip;
    std::vector<std::vector<int>> reports;
};

TEST_F(TabStripTest, AnExclusiveStripChoosesOnlyTheTouchedTab)
{
    makeStrip(TabStripItemInfo::kSignHighlight, TabStrip::kTabExclusive);
    tap({50, 25});
    ASSERT_TRUE(tabs[0]->getButton()->isHighlighted());
    tap({150, 25});
    EXPECT_FALSE(tabs[0]->getButton()->isHighlighted()) << "the tab chosen before lets go";
    EXPECT_TRUE(tabs[1]->getButton()->isHighlighted());
    EXPECT_FALSE(tabs[2]->getButton()->isHighlighted());
    ASSERT_EQ(reports.size(), 2U);
    // Reports hold places in the list, counted from 0, not button tags: the second tab is 1, not
    // 11.
    EXPECT_EQ(reports[1], std::vector<int>{1});
    // The last button ends at 300, so a tap at 350 hits no tab and must not cause a report.
    tap({350, 25});
    EXPECT_EQ(reports.size(), 2U);
}

TEST_F(TabStripTest, AToggleStripFlipsOnlyTheTouchedTab)
{
    makeStrip(TabStripItemInfo::kSignDisable, TabStrip::kTabToggle);
    tap({50, 25});
    // With this sign type a chosen tab is shown by its button being disabled, so "not enabled"
    // means chosen here.
    ASSERT_FALSE(tabs[0]->getButton()->isEnabled());
    tap({250, 25});
    EXPECT_FALSE(tabs[2]->getButton()->isEnabled());
    EXPECT_FALSE(tabs[0]->getButton()->isEnabled()) << "the tab chosen before keeps its state";
    EXPECT_TRUE(tabs[1]->getButton()->isEnabled());
    // Setting all tabs at once makes a single report listing all three. With the two taps before
    // it that is the third, and the tap after delTuch adds none.
    strip->setAllSelect(false, true);
    EXPECT_EQ(reports.back(), (std::vector<int>{0, 1, 2}));
    strip->delTuch();
    tap({50, 25});
    EXPECT_EQ(reports.size(), 3U);
}

TEST_F(SmallWidgetsTest, StarsLightUpToTheCountAndBlinkTheLastOne)
{
    StarBar* bar = StarBar::createStarBar(5);
    scene->addChild(bar);
    // With 0 as the second number no star is lit, although the first number is 1.
    bar->setProgress(1, 0, false);
    EXPECT_EQ(bar->getLitCount(), 0);

    bar->setProgress(3, 40, false);
    EXPECT_EQ(bar->getLitCount(), 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->isHolderShown(i), i < 3) << i;
    }
    // Each star's holder follows its dark star among the bar's children; the lit star is the holder's first child.
    const auto litStar = [bar](int star) { return bar->getChildren().at(2 * star + 1)->getChildren().front(); };
    run(0.5F);
    // Stars are counted from 0, so star 2 is the last of the three lit ones.
    EXPECT_LT(litStar(2)->getOpacity(), 255) << "the last lit star blinks";
    EXPECT_EQ(litStar(1)->getOpacity(), 255) << "the others stay lit";
    run(0.5F);
    bar->setProgress(4, 60, false);
    EXPECT_EQ(bar->getLitCount(), 4);
    run(0.6F);
    EXPECT_TRUE(bar->isHolderShown(3));
    EXPECT_FALSE(bar->isHolderShown(4));

    // Nine is more than the bar's five stars, so the count stops at 5.
    bar->setProgress(9, 60, true);
    EXPECT_EQ(bar->getLitCount(), 5);
    run(0.6F);
    EXPECT_TRUE(bar->isHolderShown(4));
}

TEST_F(SmallWidgetsTest, TheCheckBoxTogglesByTouchAndAnnouncesEveryChange)
{
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    std::vector<std::pair<std::string, engine::Ref*>> notices;
    int key = 0;
    for (const std::string_view name : {RV_CheckBox::kSelectNotice, RV_CheckBox::kUnselectNotice}) {
        // The address of a local variable serves as the observer's identity; the same address must
        // be used to remove it at the end.
        bus->addObserver(
            &key, [&notices, name](engine::Ref* box) { notices.emplace_back(name, box); }, name);
    }
    RV_CheckBox* box = RV_CheckBox::create(true, "Check box_01.png");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getTick()->isVisible());
    // Creating the box in the selected state is no change, so nothing is announced.
    EXPECT_TRUE(notices.empty());
    box->getButton()->setPreferredSize({40, 40});
    box->setPosition(100, 100);
    box->setBoxButtonTouchPriority(-1);
    scene->addChild(box);

    // The ban applies to selecting only: the first tap may still clear a selected box, and the
    // second cannot select it again and stays silent.
    box->setCanBeSelected(false);
    tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getTick()->isVisible());
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0], std::make_pair(std::string(RV_CheckBox::kUnselectNotice), static_cast<engine::Ref*>(box)));
    tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(notices.size(), 1U);

    box->setCanBeSelected(true);
    tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    // Selecting a box that is already selected is announced again, so the tap and this call bring
    // the count from 1 to 3.
    box->setSelected(true);
    EXPECT_EQ(notices.size(), 3U);
    EXPECT_EQ(notices.back().first, RV_CheckBox::kSelectNotice);
    for (const std::string_view name : {RV_CheckBox::kSelectNotice, RV_CheckBox::kUnselectNotice}) {
        // The callbacks refer to local variables, and the bus is shared; left there, they would be
        // called after this test's variables are gone.
        bus->removeObserver(&key, name);
    }
}

} // namespace
