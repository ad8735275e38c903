// The popup stack and the window base: view ids, dialogs and pages, going back, the queue, the notifications in
// their order, the animations' timing, and the two faults of closing everything.
#include "PopupFixture.h"

#include "Ext/RVReloadRes.h"

#include "engine/base/Integer.h"

#include <algorithm>
#include <utility>

namespace testing_popup {
namespace {

/// A window that holds one common sheet.
class SheetWindow : public engine::Creatable<SheetWindow, BasePopWindow> {
public:
    // The number goes into the sheet's file name, from which the test builds the key for reading
    // the load count.
    static constexpr int kSheet = 7;
    bool init()
    {
        if (!BasePopWindow::init()) {
            return false;
        }
        holdSheet(RVReloadRes::kCommonPattern.data(), kSheet);
        setContentSize(engine::Director::getInstance().getWinSize());
        return true;
    }
};

/// A window that finds itself done as it is made, or as it enters the screen.
class DoneWindow : public engine::Creatable<DoneWindow, BasePopWindow> {
public:
    // With onEntering false the window closes itself before any stack has seen it, yet init still
    // succeeds, so create hands out a finished window that must not be shown. With true the
    // closing waits for onEnter.
    bool init(bool onEntering)
    {
        if (!BasePopWindow::init()) {
            return false;
        }
        m_onEntering = onEntering;
        setContentSize(engine::Director::getInstance().getWinSize());
        if (!onEntering) {
            dealRemoveSelf();
        }
        return true;
    }
    void onEnter() override
    {
        // The base enters first, and then the window closes itself while the stack is still in the
        // middle of opening it.
        BasePopWindow::onEnter();
        if (m_onEntering) {
            dealRemoveSelf();
        }
    }

private:
    bool m_onEntering = false;
};

TEST_F(PopupTest, AWindowThatClosesItselfAsItIsMadeOrAsItEntersIsNeverLeftOnTheScreen)
{
    // The page below is the witness: a refused window must neither park it nor replace it as the
    // current view.
    auto* page = TestWindow::create();
    popups().addPopupInView(page, true);
    using Open = int (*)(PopupWindowManager&, BasePopWindow*);
    // The lambdas capture nothing, so they all convert to one function pointer type and the three
    // ways of opening can share a loop.
    const std::pair<const char*, Open> opens[] = {
        {"a dialog",
         [](PopupWindowManager& stack, BasePopWindow* w) { return stack.addPopupView(w, false, true, nullptr); }},
        {"a page", [](PopupWindowManager& stack, BasePopWindow* w) { return stack.addPopupInView(w, true); }},
        {"a sliding page",
         [](PopupWindowManager& stack, BasePopWindow* w) { return stack.addPopupInViewWithAnim(w, true); }},
    };
    for (const auto& [what, open] : opens) {
        // The reference held here keeps the refused window alive, so that its parent can still be
        // looked at afterwards.
        engine::RefPtr<DoneWindow> done(DoneWindow::create(false));
        posted.clear();
        EXPECT_EQ(open(popups(), done.get()), PopupWindowManager::kNoView) << what;
        EXPECT_FALSE(done->getParent()) << what;
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "popup_view_in"), 0) << what;
        EXPECT_EQ(popups().getCurrentPopupView(), page) << what << ": the page under it stays";
        EXPECT_TRUE(onLevel(page, scene_level::kPage)) << what;
    }
    engine::RefPtr<DoneWindow> queued(DoneWindow::create(false));
    // A queue would retain the window, so an unchanged count shows it was turned away. This holds
    // even though the second argument forces queueing.
    const uint32_t holders = queued->getReferenceCount();
    EXPECT_FALSE(popups().pushPop(queued.get(), true));
    EXPECT_EQ(queued->getReferenceCount(), holders) << "nor is it queued: the queue would hold it";
    // Closing the last window makes the stack show what is queued, which is a second proof that
    // the finished window is not waiting there.
    popups().removePopupView(page, true, true);
    EXPECT_FALSE(queued->getParent());

    // Closed by its own enter, a dialog is gone at once, and the opening reports no window and posts no opening.
    engine::RefPtr<DoneWindow> entering(DoneWindow::create(true));
    posted.clear();
    EXPECT_EQ(popups().addPopupView(entering.get(), false, true, nullptr), PopupWindowManager::kNoView);
    EXPECT_FALSE(entering->getParent());
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "popup_view_in"), 0);
}

TEST_F(PopupTest, AWindowGivesItsSheetsBackWhenItIsCleanedUpAndAParkedPageKeepsThem)
{
    const std::string sheet = "Zpv_Common/Zpv_Common_" + std::to_string(SheetWindow::kSheet) + ".plist";
    // Load counts belong to the whole process, so the test compares with the count it found and
    // not with zero.
    const int before = RVReloadRes::getLoadCount(sheet);
    // Holding the window separates clean-up from destruction: the count must drop at removal,
    // while this reference still keeps the window alive.
    engine::RefPtr<SheetWindow> dialog(SheetWindow::create());
    popups().addPopupView(dialog.get(), false, true, nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before + 1);
    popups().removePopupView(dialog.get(), true, true);
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before) << "at the clean-up, while the window still lives";
    // Now the window is destroyed. If the destructor gave the sheet back a second time, the count
    // would end at before - 1.
    dialog = nullptr;
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before) << "and once only";

    engine::RefPtr<SheetWindow> page(SheetWindow::create());
    popups().addPopupInView(page.get(), true);
    // The second page parks the first, which leaves the screen without being cleaned up and so
    // must keep its sheet for its return.
    popups().addPopupInView(TestWindow::create(), true);
    ASSERT_FALSE(page->getParent());
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before + 1) << "a parked page is not cleaned up";
    popups().removeAllPopupView();
}

TEST_F(PopupTest, ViewIdsStartAtOneAndAreNeverReused)
{
    auto* first = TestWindow::create();
    EXPECT_EQ(popups().addPopupView(first, false, true, nullptr), 1);
    EXPECT_TRUE(onLevel(first, scene_level::kDialog));
    popups().removePopupView(first, true, true);
    // Closing window 1 does not free its number, so the next window gets 2. A null window opens
    // nothing and gives kNoView.
    EXPECT_EQ(popups().addPopupView(TestWindow::create(), false, true, nullptr), 2);
    EXPECT_EQ(popups().addPopupView(nullptr, false, true, nullptr), PopupWindowManager::kNoView);
}

TEST_F(PopupTest, PageBOverPageAParksAAndGoingBackBringsItBackUnderANewId)
{
    // The 4 and 2 given here are HUD modes. The view ids come from the order of opening: page A
    // gets 1, the dialog 2 and page B 3.
    auto* pageA = TestWindow::create(4);
    auto* pageB = TestWindow::create(2);
    popups().addPopupInView(pageA, true);
    auto* dialog = TestWindow::create();
    popups().addPopupView(dialog, false, true, nullptr);
    popups().addPopupInView(pageB, true);

    EXPECT_FALSE(pageA->getParent());
    // Only page A is counted: opening a page parks the page before it, while the dialog stays on
    // its own level.
    EXPECT_EQ(popups().getGoBackViewCount(), 1);
    EXPECT_TRUE(onLevel(dialog, scene_level::kDialog)) << "a dialog stays open over a new page";
    EXPECT_TRUE(onLevel(pageB, scene_level::kPage));

    popups().removePopupView(dialog, true, true);
    const int back = popups().goBackPopupView();
    // The returning page takes the next free id, 4, and not its old 1, so an id remembered from
    // before the parking no longer finds it.
    EXPECT_EQ(back, 4);
    EXPECT_EQ(pageA->getViewID(), back);
    EXPECT_EQ(pageA->returned, 1);
    EXPECT_TRUE(onLevel(pageA, scene_level::kPage));
    EXPECT_FALSE(pageB->getParent());
    EXPECT_EQ(popups().getGoBackViewCount(), 0);
}

TEST_F(PopupTest, ClosingTheLastWindowGoesHomeAndShowsTheQueueLevelUpFirst)
{
    auto* open = TestWindow::create();
    popups().addPopupView(open, false, true, nullptr);
    auto* plain = TestWindow::create();
    auto* levelUp = TestWindow::create(0, true);
    // pushPop answers whether the window was shown at once. With a window open both go into the
    // queue, the plain one first, so that order alone would show it first.
    EXPECT_FALSE(popups().pushPop(plain, false));
    EXPECT_FALSE(popups().pushPop(levelUp, false));

    posted.clear();
    popups().removePopupView(open, true, true);
    // The exact order matters: the closing is announced before the return home, and the queued
    // window opens only after both. The last entry belongs to levelUp, not to the window that
    // closed.
    EXPECT_EQ(posted, (std::vector<std::string>{"scene_changed", "popup_view_out", "msg_main_scence_goback",
                                                "msg_main_scence_remove_tmpbuild", "popup_view_in"}));
    EXPECT_TRUE(onLevel(levelUp, scene_level::kDialog));
    EXPECT_FALSE(plain->getParent()) << "one queued window at a time";

    // Each closing that leaves nothing open shows one more queued window, so the plain one gets
    // its turn now.
    popups().removePopupView(levelUp, true, true);
    EXPECT_TRUE(onLevel(plain, scene_level::kDialog));
    popups().removePopupView(plain, true, true);
    EXPECT_TRUE(popups().pushPop(TestWindow::create(), false)) << "nothing open: show it now";
    EXPECT_FALSE(popups().pushPop(TestWindow::create(), true)) << "forced: always queued";
}

TEST_F(PopupTest, GoingBackWithNothingParkedClosesTheLastWindow)
{
    auto* only = TestWindow::create();
    popups().addPopupView(only, false, true, nullptr);
    posted.clear();
    // With no parked page there is no view to return to, so going back closes the open window and
    // goes home as an ordinary closing does.
    EXPECT_EQ(popups().goBackPopupView(), PopupWindowManager::kNoView);
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_NE(std::find(posted.begin(), posted.end(), "msg_main_scence_goback"), posted.end());
}

TEST_F(PopupTest, ADialogAtAPointNearTheRightEdgeIsPushedBackOnTheScreen)
{
    auto* window = TestWindow::create();
    window->setContent_Size(engine::Size(200, 100));
    // The point is also an output: the stack writes the corrected place into it. The window is 200
    // wide, so on a screen 640 wide an x of 600 would become 440.
    engine::Vec2 point(600, 300);
    popups().addPopupView(window, false, false, &point);
    EXPECT_FLOAT_EQ(point.x, engine::Director::getInstance().getWinSize().width - 200);
    EXPECT_EQ(window->getPosition(), point);
    EXPECT_EQ(window->getAnchorPoint(), engine::Vec2(0, 0));
}

TEST_F(PopupTest, AnAnimatedDialogGrowsFromTheCentreOverAClearShadeAndShrinksBack)
{
    auto* window = TestWindow::create();
    // Puts the last touch off the screen, so that the dialog grows from the centre and not from
    // where an earlier tap landed.
    popups().setTouchPos(engine::Vec2(-1, -1));
    popups().addPopupView(window, true, true, nullptr);
    EXPECT_FALSE(window->isAnimEnded());
    EXPECT_EQ(window->getColorShowLayer()->getOpacity(), 0);
    // The start point is cut to whole units, so half a unit in the centre would make a plain
    // comparison fail.
    EXPECT_EQ(window->getPosition(), engine::Vec2(std::trunc(centre().x), std::trunc(centre().y)));
    run(0.2F);
    EXPECT_TRUE(window->isAnimEnded());
    EXPECT_EQ(window->getColorShowLayer()->getOpacity(), BasePopWindow::kDefaultShadeOpacity);
    EXPECT_FLOAT_EQ(window->getScale(), 1);

    popups().removePopupView(window, true, true);
    // Removal only starts the shrinking. The window keeps its parent until that has run, so code
    // that closes an animated window cannot expect it to be gone on return.
    EXPECT_TRUE(window->getParent()) << "it shrinks on the screen first";
    run(0.2F);
    EXPECT_FALSE(window->getParent());
}

TEST_F(PopupTest, DestroyingAWindowPostsItsViewIdOnce)
{
    int closed = 0;
    int viewId = 0;
    // The address of a local serves as the observer's key, so it has to be removed before the test
    // returns; the lambda also writes to locals.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        &closed,
        [&](engine::Ref* object) {
            ++closed;
            viewId = dynamic_cast<engine::Integer*>(object)->getValue();
        },
        "msg_popup_close_event");
    {
        // A pool of its own drops the creating reference at the end of the block, so the window is
        // destroyed inside the test, where the observer can count it.
        engine::AutoreleasePool pool;
        auto* window = TestWindow::create();
        popups().addPopupView(window, false, true, nullptr);
        popups().removePopupView(window, true, true);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(&closed,
                                                                                       "msg_popup_close_event");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(viewId, 1);
}

TEST_F(PopupTest, TheStackKeepsWhatItListsAliveAndLetsGoWhenItLeaves)
{
    // Collects the view ids of windows in the order of their destruction, which shows when the
    // stack lets go of each one.
    std::vector<int> destroyed;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        &destroyed,
        [&destroyed](engine::Ref* object) { destroyed.push_back(dynamic_cast<engine::Integer*>(object)->getValue()); },
        "msg_popup_close_event");
    // A plain pointer that holds nothing: it may be used only as long as the stack keeps the page
    // alive, and not after the page is closed below.
    BasePopWindow* pageA = nullptr;
    {
        engine::AutoreleasePool pool;
        pageA = TestWindow::create();
        popups().addPopupInView(pageA, true);
        // The pages get ids 1 and 2. The queued window has none until it is shown, so its number
        // depends on what opens before it.
        popups().addPopupInView(TestWindow::create(), true);
        popups().pushPop(TestWindow::create(), true);
    }
    // Only the stack holds them now: the parked page, the open one and the queued one.
    EXPECT_TRUE(destroyed.empty());
    ASSERT_EQ(popups().getGoBackViewCount(), 1);

    popups().goBackPopupView();
    // Going back destroys page 2, and page A returns as 3.
    EXPECT_EQ(destroyed, (std::vector<int>{2})) << "the page closed by going back goes";
    EXPECT_TRUE(onLevel(pageA, scene_level::kPage)) << "the parked page outlived its time off the screen";

    popups().removePopupView(pageA, true, true);
    // Page A is destroyed under its new id 3, and closing it lets the queued window open as 4, the
    // last id in the list below.
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3})) << "the page came back under a new id";
    ASSERT_TRUE(popups().hasPopView()) << "the queued window shows once nothing is open";
    popups().removeAllPopupView();
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3, 4}));
    bus->removeObserver(&destroyed, "msg_popup_close_event");
}

TEST_F(PopupTest, ClosingEverythingEndsASlideCutShortSoThatWindowsCloseAgain)
{
    auto* mailA = TestWindow::create();
    popups().addPopupInView(mailA, true);
    // The scene is not run after this, so the slide is still under way when everything is closed.
    popups().addPopupInViewWithAnim(TestWindow::create(), true);
    ASSERT_TRUE(popups().getPlayingInAnim());

    popups().removeAllPopupView();
    // The flag has to be cleared here, because the slide that would have cleared it at its end is
    // cut off.
    EXPECT_FALSE(popups().getPlayingInAnim());
    EXPECT_EQ(popups().getGoBackViewCount(), 0);
    // Long enough for any step left over from the slide to fire; it would park the old page and
    // raise the count to 1.
    run(0.5F);
    EXPECT_EQ(popups().getGoBackViewCount(), 0) << "the cut slide parks nothing later";

    auto* next = TestWindow::create();
    popups().addPopupView(next, false, true, nullptr);
    popups().removePopupView(next, true, true);
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(PopupTest, ClosingEverythingForgetsParkedPagesEvenWithNoWindowOpen)
{
    auto* pageA = TestWindow::create();
    auto* pageB = TestWindow::create();
    popups().addPopupInView(pageA, true);
    popups().addPopupInView(pageB, true);
    // A page closed without going home leaves its parked page behind, with no window open.
    popups().removePopupView(pageB, true, false);
    ASSERT_FALSE(popups().hasPopView());
    ASSERT_EQ(popups().getGoBackViewCount(), 1);

    posted.clear();
    // The list of parked pages must be emptied even when no window is open, or a later step back
    // would bring up a page from before the closing.
    popups().removeAllPopupView();
    EXPECT_EQ(popups().getGoBackViewCount(), 0);
    EXPECT_TRUE(posted.empty()) << "nothing was open, so nothing is announced";
}

TEST_F(PopupTest, ShadeHelpersDoNothingOnceTheShadeIsGone)
{
    auto* window = TestWindow::create();
    window->setColorShowLayerOpacity(0);
    EXPECT_EQ(window->getColorShowLayer()->getOpacity(), 0);
    // 320 is 256 + 64, and the shade's opacity is a single byte, so 64 remains.
    window->setColorShowLayerOpacity(320);
    EXPECT_EQ(window->getColorShowLayer()->getOpacity(), 64) << "the low 8 bits";
    // From here on the window has no shade. The calls that follow must leave it so, although the
    // window still remembers the opacity it was given: the last check reads 20.
    window->removeColorShowLayer();
    window->setColorShowLayerOpacity(20);
    window->setColorShowLayerTouchPriority(2);
    window->setColorShowLayerPosition(engine::Vec2(1, 1));
    EXPECT_EQ(window->getColorShowLayer(), nullptr);
    EXPECT_EQ(window->getColorShowLayerOpacity(), 20);
}

TEST_F(PopupTest, TheSpinnerIsOneSprite)
{
    auto* window = TestWindow::create();
    // Counted against what the window already has, so the test does not depend on the children its
    // base adds.
    const size_t without = window->getChildrenCount();
    window->addLoadAni();
    ASSERT_EQ(window->getChildrenCount(), without + 1);
    window->addLoadAni();
    EXPECT_EQ(window->getChildrenCount(), without + 1) << "a second call spins the same sprite";
    window->removeLoadAni();
    EXPECT_EQ(window->getChildrenCount(), without) << "one removal takes the spinner away";
    window->removeLoadAni();
    EXPECT_EQ(window->getChildrenCount(), without);
}

TEST_F(PopupTest, HeightsFollowTheScreen)
{
    // On a screen 1136 high the two heights would be 1061 and 284. The second turns negative on a
    // screen lower than 852.
    const float height = engine::Director::getInstance().getWinSize().height;
    EXPECT_FLOAT_EQ(BasePopWindow::getWindowBgH(), height - 75);
    EXPECT_FLOAT_EQ(BasePopWindow::getWindowExtHeight(), height - 852);
}

TEST_F(PopupTest, EmptyLevelsGetALayerThatStays)
{
    // The first request makes the level's layer and the second must find that same one, which is
    // why the level's node ends with one child. kCount is no level itself and gives null.
    engine::Node* first = level(scene_level::kHint);
    ASSERT_TRUE(first);
    EXPECT_EQ(level(scene_level::kHint), first);
    EXPECT_EQ(SceneNewManager::getInstance()->getNodeByLevel(scene_level::kHint)->getChildrenCount(), 1U);
    EXPECT_EQ(level(scene_level::kCount), nullptr);
}

} // namespace
} // namespace testing_popup
