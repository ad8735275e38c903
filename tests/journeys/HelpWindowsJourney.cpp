// The help windows in the running game, through the real touch dispatcher: a tip closes on a tap outside its box and
// nothing behind it reacts, the help book turns its pages by its arrows, and opening and closing each window many
// times leaves no object behind.
#include "support/Journey.h"

#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SafeObject.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "view/guiExt/NpcTalkView.h"
#include "view/popup/ArcBaseWindow.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/guide/PopupGuideAllWindow.h"
#include "view/popup/guide/PopupGuideWindow.h"
#include "view/popup/tips/TipsWindows.h"
#include "view/popup/tips/TipsWithPicWindow.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ControlButton.h"

#include <functional>

namespace journey {
namespace {

// Each test opens windows over a scene that SetUp has prepared with one button in its corner, and
// behindTaps counts the taps that get through to that button. The first two tests act by node path
// and by screen point, then read the counter to tell whether a window held the touch back. The
// last one compares the number of live objects before and after many rounds of opening and
// closing. All of them need SetUp to have shown the root scene first, since the button is added to
// one of its layers.
class HelpWindowsJourney : public Journey {
protected:
    // The windows are played over the host's quiet sample, so that the signing-in game changes no live objects.
    HelpWindowsJourney() { options.sample = true; }

    void SetUp() override
    {
        Journey::SetUp();
        ASSERT_TRUE(host::showRootScene(player()));
        // The help book and the guide window are fed from these tables, so no window is made while
        // they are still loading.
        player().runUntil([] { return !RegionalController::shared()->DBXMLManager()->isLoading(); }, kTablesSeconds);
        auto* button = engine::ControlButton::create("behind", "Noto Sans", kButtonFontSize);
        button->setPreferredSize(engine::Size(kButtonSize, kButtonSize));
        button->setName("m_behind");
        button->setPosition(engine::Vec2(kCorner, kCorner));
        // The count rises only when a touch also ends on the button, so a touch that a window
        // takes for itself leaves it unchanged.
        button->addTargetWithActionForControlEvents(
            button, [this](engine::Ref*, engine::ControlEvent) { ++behindTaps; }, engine::ControlEvent::TouchUpInside);
        SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene)->addChild(button);
        player().frame();
    }

    PopupWindowManager& popups() { return *PopupWindowManager::getInstance(); }
    void show(BasePopWindow* window) { popups().addPopupView(window, false, true, nullptr); }

    static constexpr double kTablesSeconds = 10;
    static constexpr float kButtonSize = 80;
    static constexpr float kButtonFontSize = 20;
    /// The corner button sits outside every window's box.
    static constexpr float kCorner = 60;
    // Starts from zero in each test, because the test framework builds a new fixture object for
    // each one.
    int behindTaps = 0;
};

TEST_F(HelpWindowsJourney, ATipClosesOnATapOutsideItsBoxAndNothingBehindReacts)
{
    show(TipsWindow::create("Food grows on the farmlands.", engine::TextHAlignment::Center));
    ASSERT_TRUE(player().waitFor("TipsWindow/m_msgLabel"));
    // A tap on the window's own box comes first and must leave it open; otherwise the later
    // closing could not be put down to where the tap landed.
    ASSERT_TRUE(player().tap("TipsWindow/m_buildBG"));
    EXPECT_TRUE(player().find("TipsWindow"));
    player().tapAt(engine::Vec2(kCorner, kCorner));
    player().frame();
    EXPECT_FALSE(player().find("TipsWindow"));
    EXPECT_EQ(behindTaps, 0);
    // The same point is tapped again with the window gone. The count of 1 shows that the button
    // was live and within reach, so the zero before it was the window's doing.
    player().tapAt(engine::Vec2(kCorner, kCorner));
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(HelpWindowsJourney, TheHelpBookTurnsItsPagesByItsArrows)
{
    show(PopupGuideAllWindow::create());
    ASSERT_TRUE(player().waitFor("PopupGuideAllWindow/m_tab1"));
    player().wait(2);
    ASSERT_TRUE(player().tap("PopupGuideAllWindow/m_rightArrow"));
    player().frame();
    auto* book = dynamic_cast<PopupGuideAllWindow*>(player().find("PopupGuideAllWindow"));
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->getCurrentGuide(), nullptr);
    EXPECT_EQ(book->getCurrentGuide()->getCurrentPage(), 2);
    ASSERT_TRUE(player().tap("PopupGuideAllWindow/m_tab2"));
    player().frame();
    // The guide is asked for again after the tab's tap instead of being kept from before, as
    // another tab may bring another guide. Page 1 shows that the 2 reached under the first tab is
    // not carried over.
    EXPECT_EQ(book->getCurrentGuide()->getCurrentPage(), 1);
    // Half of kCorner is the point (30, 30), nearer to the screen's corner. The tap closes the
    // book, so the book pointer is not used from here on.
    player().tapAt(engine::Vec2(kCorner / 2, kCorner / 2));
    player().frame();
    EXPECT_FALSE(player().find("PopupGuideAllWindow"));
    EXPECT_EQ(behindTaps, 0);
}

TEST_F(HelpWindowsJourney, OpeningAndClosingEachWindowLeavesNoObjectBehind)
{
    // These are makers and not windows, because every round needs a fresh one. The order matters
    // for reading a failure, whose trace gives the index in this list.
    const std::function<BasePopWindow*()> windows[] = {
        [] { return TipsWindow::create("Tip", engine::TextHAlignment::Center); },
        [] { return TipsNewWindow::create("Title", "Text", engine::TextHAlignment::Center, 0, 0); },
        [] { return TipsVipWindow::create("Title", "Text"); },
        [] { return TipsGuideWindow::create("Text", 0, engine::TextHAlignment::Center); },
        [] { return TipsWithPicWindow::create("Gold"); },
        [] { return DialogComfirmWindow::create<engine::Ref>(10, 20, 30, 40, 50, 60, 70, nullptr, nullptr, "", ""); },
        [] { return PopupGuideAllWindow::create(); },
        [] {
            constexpr const char* kBattleGuide = "3";
            // Looked up anew on each call. Without the table the window is made with a null
            // record.
            engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("guildPic");
            return PopupGuideWindow::create(
                table ? RVUsualMeths::dynamciCaseDictNull(table->objectForKey(kBattleGuide)) : nullptr, true);
        },
        [] { return NpcTalkView::create("Text"); },
        [] {
            constexpr int kSoldierSpotlight = 5;
            return ArcBaseWindow::create(kSoldierSpotlight);
        },
    };
    // One full round. The holder keeps the window at hand between adding and removing it, and goes
    // out of scope when the round ends, before any count is read. A failed ASSERT here leaves only
    // this lambda, so the calling loops go on.
    const auto openAndClose = [this](const std::function<BasePopWindow*()>& make) {
        const SafeObject<BasePopWindow> window(make());
        ASSERT_GE(popups().addPopupView(window, false, true, nullptr), 0);
        player().frame();
        popups().removePopupView(window, true, true);
        player().frame();
    };
    // The first rounds fill the caches of pictures, texts and tables that all of them share.
    constexpr int kWarmUp = 40;
    for (int i = 0; i < kWarmUp; ++i) {
        for (const auto& make : windows) {
            openAndClose(make);
        }
    }
    for (const auto& make : windows) {
        // The loop variable refers into the array, so the pointer difference is the window's
        // index: 0 for TipsWindow, 7 for PopupGuideWindow.
        SCOPED_TRACE(&make - windows);
        // The window's own rounds settle what the others left in the caches.
        for (int i = 0; i < kWarmUp; ++i) {
            openAndClose(make);
        }
        // The same wait stands before both counts, so that work put off to later frames has the
        // same time to finish each time.
        player().wait(1);
        const size_t before = engine::Ref::getLiveCount();
        constexpr int kTimes = 200;
        for (int i = 0; i < kTimes; ++i) {
            openAndClose(make);
        }
        player().wait(1);
        // The count covers all live objects, so one object left in each round would show as 200
        // too many. Equality also fails if something alive at the first count has gone by the
        // second.
        EXPECT_EQ(engine::Ref::getLiveCount(), before);
    }
}

} // namespace
} // namespace journey
