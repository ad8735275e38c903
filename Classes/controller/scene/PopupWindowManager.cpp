/*
 * Keeps the game's popup windows in order: which are on screen, which pages wait to be returned
 * to, and which windows are queued until the screen is free. Opening a window registers it under a
 * rising view id in openViews; a full page first parks the page below it in goBackViews, from
 * which goBackPopupView brings it back under a new id. lastViewId follows the highest open id.
 * While a slide plays, playingInAnim refuses closes, returns and animated openings, and the
 * slide's closing callback or endSlide must clear it. When the last window closes, the next queued
 * one is shown.
 */
#include "controller/scene/PopupWindowManager.h"
#include "view/hud/UIMainScence.h"

#include "controller/scene/SceneNewManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/ArcBaseWindow.h"
#include "view/popup/BasePopWindow.h"

#include "Ext/RVNotificationObserverManager.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <climits>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kViewIn = "popup_view_in";
constexpr std::string_view kViewOut = "popup_view_out";
constexpr std::string_view kSceneChanged = "scene_changed";
constexpr std::string_view kGoBack = "msg_main_scence_goback";
constexpr std::string_view kRemoveTmpBuild = "msg_main_scence_remove_tmpbuild";
constexpr std::string_view kCloseEvent = "msg_popup_close_event";

constexpr int kWorldSceneId = 11;
constexpr float kSlideAwayDistance = 100;
constexpr float kSlideAwaySeconds = 0.3F;
constexpr float kReplaceSeconds = 0.4F;
constexpr float kGoBackSeconds = 0.2F;

PopupWindowManager* g_instance = nullptr;

void post(std::string_view name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

engine::Size screenSize()
{
    return engine::Director::getInstance().getWinSize();
}

engine::Layer* layerOf(int level)
{
    return SceneNewManager::getInstance()->getCurrentLayerByLevel(level);
}

void showHudMode(BasePopWindow* window)
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(window->getShowUItype());
    }
}

/// A dialog or page opened puts off the HUD's quest hint again, once the login data are in.
void resetHudTicks()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->resetTickCount();
    }
}

void updateWorldGui()
{
    if (SceneNewManager::getInstance()->getCurrentSceneId() == kWorldSceneId) {
        if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
            world->doGUIUpdate(true);
        }
    }
}

} // namespace

// --- TouchSprite -----------------------------------------------------------------------------------------------------

bool TouchSprite::init()
{
    if (!Node::init()) {
        return false;
    }
    setContentSize(screenSize());
    setAnchorPoint(engine::Vec2(0, 0));
    return true;
}

// The dispatcher entry lives exactly as long as the node is in a running scene; onExit takes it
// back before the base class leaves.
void TouchSprite::onEnter()
{
    Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
    }
}

void TouchSprite::onExit()
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    Node::onExit();
}

// This point is where addPopupView lets a window's own opening animation start.
void TouchSprite::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    m_lastTouch = touch->getLocation();
}

// --- the stack -------------------------------------------------------------------------------------------------------

PopupWindowManager* PopupWindowManager::getInstance()
{
    if (!g_instance) {
        g_instance = new PopupWindowManager();
    }
    // Done on each access because the recorder can lose its parent when the scene's layers are
    // replaced; if the layer is not there yet, a later call tries again.
    g_instance->attachTouchRecorder();
    return g_instance;
}

void PopupWindowManager::purgeInstance()
{
    if (g_instance) {
        // The global is emptied before the release, so code that runs during destruction cannot
        // obtain the dying instance.
        std::exchange(g_instance, nullptr)->release();
    }
}

PopupWindowManager::PopupWindowManager()
{
    touchRecorder = TouchSprite::create();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &PopupWindowManager::popupCloseEvent, kCloseEvent);
}

PopupWindowManager::~PopupWindowManager()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kCloseEvent);
    if (touchRecorder) {
        touchRecorder->removeFromParentAndCleanup(true);
    }
}

void PopupWindowManager::attachTouchRecorder()
{
    if (touchRecorder && !touchRecorder->getParent()) {
        if (engine::Layer* top = layerOf(scene_level::kTouchRecorder)) {
            top->addChild(touchRecorder);
        }
    }
}

// Turns the order round so that the newest page comes first in the map: view 5 gets 2147483642 and
// view 7 gets 2147483640, which makes begin() view 7.
int PopupWindowManager::goBackKey(int viewId)
{
    return INT_MAX - viewId;
}

// The window gets a fresh id each time, also when it returns from the go-back stack. Its old
// go-back key is computed from the old id, so that entry has to be erased before this call.
int PopupWindowManager::registerView(BasePopWindow* window)
{
    const int viewId = ++m_viewCounter;
    openViews[viewId] = window;
    window->setViewID(viewId);
    lastViewId = viewId;
    return viewId;
}

int PopupWindowManager::highestOpenView() const
{
    return openViews.empty() ? kNoView : openViews.rbegin()->first;
}

BasePopWindow* PopupWindowManager::getPopupView(int viewId) const
{
    if (lastViewId == kNoView) {
        return nullptr;
    }
    const auto found = openViews.find(viewId);
    return found == openViews.end() ? nullptr : found->second.getObject();
}

// Opens a dialog on top of whatever is open, without parking the page below. Returns the view id,
// or kNoView if the window was closed before or during its opening.
int PopupWindowManager::addPopupView(BasePopWindow* window, bool useAnim, bool centre, engine::Vec2* point)
{
    if (!window || window->isClosedBeforeShown()) {
        return kNoView;
    }
    const engine::Size screen = screenSize();
    if (centre) {
        window->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        window->setPosition(engine::Vec2(screen.width / 2, screen.height / 2));
    }
    window->setUsingSelfAnimation(useAnim);
    if (!useAnim && point) {
        window->setAnchorPoint(engine::Vec2(0, 0));
        // Keeps the window inside the right edge: on a screen 640 wide, a window 200 wide at x 500
        // would reach 700 and moves to 440. The caller's point is changed too.
        if (point->x + window->getContent_Size().width > screen.width) {
            point->x = screen.width - window->getContent_Size().width;
        }
        window->setPosition(*point);
    }
    // Registered before it is added to the layer, because entering the scene may make the window
    // close itself, and removePopupView finds it only through openViews.
    const int viewId = registerView(window);
    // The flag tells pages from dialogs: stackCurrentPage and the slides act only on windows that
    // have it set.
    window->setInFlag(false);
    if (engine::Layer* dialogs = layerOf(scene_level::kDialog)) {
        dialogs->addChild(window);
    }
    if (!isOpenView(window)) {
        // Its own enter closed it: the rest of the opening would put a window that is gone back up.
        return kNoView;
    }
    if (useAnim) {
        const engine::Vec2 from = getTouchPoint();
        window->addSelfToParLayer(static_cast<int>(from.x), static_cast<int>(from.y));
    } else {
        // The pair -1, -1 stands for no starting point.
        window->addSelfToParLayer(-1, -1);
    }
    post(kViewIn);
    resetHudTicks();
    return viewId;
}

// Common setup of the three ways to open a page. It has to run before the page is added to its
// layer, so that position, shade and touch priority are in place when it enters.
void PopupWindowManager::preparePage(BasePopWindow* window, bool fit)
{
    updateWorldGui();
    showHudMode(window);
    if (fit) {
        const engine::Size screen = screenSize();
        window->setAnchorPoint(engine::Vec2(0, 1));
        window->setPosition(engine::Vec2(0, screen.height));
        const bool atOrigin = window->getShadeAtOrigin() || dynamic_cast<ArcBaseWindow*>(window) != nullptr;
        // The shade is moved by the difference between design and screen height: on a screen 100
        // taller than the design, y is -100.
        window->setColorShowLayerPosition(atOrigin ? engine::Vec2(0, 0)
                                                   : engine::Vec2(0, BasePopWindow::kDesignHeight - screen.height));
    }
    window->setColorShowLayerTouchPriority(BasePopWindow::kPageShadeTouchPriority);
    window->setInFlag(true);
}

int PopupWindowManager::addPopupInView(BasePopWindow* window, bool fit, bool anim, bool keep)
{
    if (!window || window->isClosedBeforeShown()) {
        return kNoView;
    }
    // Has to come before preparePage and registerView; afterwards the new window would itself be
    // the newest page and be the one parked.
    stackCurrentPage();
    preparePage(window, fit);
    const int viewId = registerView(window);
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(window);
    }
    if (!isOpenView(window)) {
        // Its own enter closed it: the rest of the opening would put a window that is gone back up.
        return kNoView;
    }
    window->setUsingSelfAnimation(false);
    window->addSelfToParLayer(-1, -1);
    post(kViewIn);
    resetHudTicks();
    return viewId;
}

// Searches from the newest view down and skips dialogs. With page 3 and dialog 4 open, page 3 is
// parked and dialog 4 stays open.
void PopupWindowManager::stackCurrentPage()
{
    if (lastViewId == kNoView) {
        return;
    }
    BasePopWindow* page = nullptr;
    for (auto it = openViews.rbegin(); it != openViews.rend(); ++it) {
        if (it->second->getInFlag()) {
            page = it->second;
            break;
        }
    }
    if (page) {
        stackPage(page);
    }
}

// The pointer is compared as well as the id, so a window whose id now belongs to another one, or
// to none, does not count as open.
bool PopupWindowManager::isOpenView(const BasePopWindow* window) const
{
    const auto found = window ? openViews.find(window->getViewID()) : openViews.end();
    return found != openViews.end() && found->second.getObject() == window;
}

void PopupWindowManager::stackPage(BasePopWindow* page)
{
    // Holds the page while it has left its parent and openViews but is not yet in goBackViews.
    const SafeObject<BasePopWindow> held(page);
    page->setUsingSelfAnimation(false);
    // Without clean-up: the page keeps its state and actions while it waits.
    page->removeFromParentAndCleanup(false);
    openViews.erase(page->getViewID());
    lastViewId = highestOpenView();
    goBackViews[goBackKey(page->getViewID())] = page;
}

// Closes a window wherever it is, on screen or parked. notifyScene announces that nothing is open
// any more; goHome also returns to the main scene and shows the next queued window, but only when
// no parked page is left.
void PopupWindowManager::removePopupView(BasePopWindow* window, bool notifyScene, bool goHome)
{
    if (!window) {
        return;
    }
    // A window that closes before it has been shown is never shown, whatever the stack is doing.
    window->closeBeforeShown();
    // During a slide the stack is left alone, as the slide's closing callback still works on it.
    if (playingInAnim) {
        return;
    }
    const SafeObject<BasePopWindow> held(window);
    const auto open = openViews.find(window->getViewID());
    if (open != openViews.end() && open->second == window) {
        // Taken out of the map before it leaves its layer, so a second close triggered by the
        // removal no longer finds it open.
        openViews.erase(open);
        window->removeSelfFromParLayer(false);
        lastViewId = highestOpenView();
        if (lastViewId == kNoView && notifyScene) {
            post(kSceneChanged);
        }
    }
    const auto parked = goBackViews.find(goBackKey(window->getViewID()));
    if (parked != goBackViews.end() && parked->second == window) {
        goBackViews.erase(parked);
    }
    post(kViewOut);
    if (openViews.empty() && goBackViews.empty() && goHome) {
        post(kGoBack);
        post(kRemoveTmpBuild);
        showPushPop();
    }
}

void PopupWindowManager::removeLastPopupView()
{
    if (lastViewId != kNoView) {
        removePopupView(getPopupView(lastViewId), true, true);
    }
}

// Runs at the end of a slide: the page that moved aside joins the go-back stack, and closing
// windows is possible again.
void PopupWindowManager::parkSlidPage(BasePopWindow* page)
{
    stackPage(page);
    lastViewId = highestOpenView();
    animatingPage = nullptr;
    playingInAnim = false;
}

void PopupWindowManager::showSlidingIn(BasePopWindow* window, int viewId)
{
    lastViewId = viewId;
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(window);
    }
    window->setUsingSelfAnimation(false);
    // goBackPopupView reads this setting later: a page that slid in also slides out.
    window->setShowSelfAnimation(true);
}

void PopupWindowManager::endSlide()
{
    // A slide cut short must not finish later on a page that is gone, nor leave every close refused.
    if (animatingPage) {
        // Stopping the actions also drops the callback at their end, which would have cleared the
        // flag, so both fields are reset here.
        animatingPage->stopAllActions();
        animatingPage = nullptr;
    }
    playingInAnim = false;
}

// Parked pages and a running slide are cleared even when no view is open, but the notifications
// and the queued window follow only if one was.
void PopupWindowManager::removeAllPopupView()
{
    const bool anyOpen = lastViewId != kNoView;
    if (!anyOpen && goBackViews.empty() && !playingInAnim) {
        return;
    }
    endSlide();
    lastViewId = kNoView;
    // The map is moved to a local one first: a window that calls back into the manager while it is
    // removed then finds an empty stack and cannot disturb the loop.
    auto open = std::move(openViews);
    openViews.clear();
    for (auto& [viewId, window] : open) {
        window->stopAllActions();
        window->removeSelfFromParLayer(false);
    }
    auto parked = std::move(goBackViews);
    goBackViews.clear();
    for (auto& [key, page] : parked) {
        page->stopAllActions();
        page->removeSelfFromParLayer(false);
    }
    if (!anyOpen) {
        return;
    }
    post(kViewOut);
    post(kSceneChanged);
    post(kRemoveTmpBuild);
    post(kGoBack);
    showPushPop();
}

// Returns the new id of the page brought back. It returns kNoView when nothing was parked, when
// the page closed itself on entering, and for an animated return, where the id is assigned only
// after the slide.
int PopupWindowManager::goBackPopupView(BasePopWindow* window)
{
    if (playingInAnim) {
        return kNoView;
    }
    if (goBackViews.empty()) {
        removeLastPopupView();
        return kNoView;
    }
    // The newest parked page. The copy keeps it alive once its map entry is erased.
    const SafeObject<BasePopWindow> previous = goBackViews.begin()->second;
    if (lastViewId != kNoView) {
        BasePopWindow* current = getPopupView(lastViewId);
        if (current && current->getShowSelfAnimation()) {
            animatedGoBack(current, previous);
            return kNoView;
        }
        if (current == previous) {
            return kNoView;
        }
        // The previous page is still in goBackViews at this moment, which keeps this close from
        // posting the go-back messages and showing a queued window.
        removePopupView(current, true, true);
    }
    goBackViews.erase(goBackViews.begin());
    showHudMode(previous);
    const int viewId = registerView(previous);
    previous->updateWhenReturning();
    previous->setUsingSelfAnimation(false);
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(previous);
    }
    if (!isOpenView(previous)) {
        return kNoView;
    }
    return viewId;
}

// Puts the previous page on the layer at once and slides the current one off over it. Until the
// slide ends, the previous page is visible but still listed as parked.
void PopupWindowManager::animatedGoBack(BasePopWindow* current, BasePopWindow* previous)
{
    playingInAnim = true;
    showHudMode(previous);
    previous->setUsingSelfAnimation(false);
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(previous);
    }
    previous->setReShowPlayAnim();

    animatingPage = current;
    // Raises the leaving page above the one just added, which would otherwise cover it.
    current->setZOrder(1);
    // One full width to the right: a page 640 wide at x 0 ends at x 640.
    const engine::Vec2 to(current->getPositionX() + current->getContentSize().width, current->getPositionY());
    const SafeObject<BasePopWindow> leaving(current);
    const SafeObject<BasePopWindow> returning(previous);
    // The callback holds both windows, so neither can be freed during the slide. The go-back entry
    // is erased under the old id before registerView assigns the new one.
    auto finish = [this, leaving, returning] {
        openViews.erase(leaving->getViewID());
        leaving->removeSelfFromParLayer(false);
        lastViewId = highestOpenView();
        goBackViews.erase(goBackKey(returning->getViewID()));
        registerView(returning);
        animatingPage = nullptr;
        playingInAnim = false;
    };
    current->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(kGoBackSeconds, to)),
                                                engine::CallFunc::create(std::move(finish))));
}

int PopupWindowManager::addPopupInViewWithAnim(BasePopWindow* window, bool fit)
{
    if (!window || window->isClosedBeforeShown() || playingInAnim) {
        return kNoView;
    }
    playingInAnim = true;
    // Read before registerView, which makes the new window the last view.
    BasePopWindow* below = getPopupView(lastViewId);
    preparePage(window, fit);
    const int viewId = registerView(window);
    // Only a page slides away. Over a dialog, or with nothing open, no callback will come, so the
    // flag is cleared at once in the other branch.
    if (below && below->getInFlag()) {
        animatingPage = below;
        const SafeObject<BasePopWindow> sliding(below);
        auto park = [this, sliding] { parkSlidPage(sliding); };
        below->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveBy::create(
                                                      kSlideAwaySeconds, engine::Vec2(-kSlideAwayDistance, 0))),
                                                  engine::CallFunc::create(std::move(park))));
    } else {
        playingInAnim = false;
    }
    showSlidingIn(window, viewId);
    window->addSelfToParLayer(-1, -1);
    return viewId;
}

// Unlike addPopupInViewWithAnim, this replaces the page below instead of keeping it for a return,
// and it needs a view to be open already.
int PopupWindowManager::addPopupInViewWithDirection(BasePopWindow* window, bool fromRight)
{
    if (!window || window->isClosedBeforeShown() || playingInAnim || lastViewId == kNoView) {
        return kNoView;
    }
    playingInAnim = true;
    BasePopWindow* below = getPopupView(lastViewId);
    preparePage(window, true);
    // A page that slides in beside the mail it replaces keeps its shade below the design height, whatever kind of
    // window it is.
    window->setColorShowLayerPosition(engine::Vec2(0, BasePopWindow::kDesignHeight - screenSize().height));
    const int viewId = registerView(window);
    if (below && below->getInFlag()) {
        animatingPage = below;
        const SafeObject<BasePopWindow> sliding(below);
        auto replace = [this, sliding] {
            parkSlidPage(sliding);
            // Replaced for good: it leaves the go-back stack and the screen.
            goBackViews.erase(goBackKey(sliding->getViewID()));
            sliding->dealRemoveAnimShowBack(false);
        };
        // The old page makes way in the direction of travel: with the new one coming from the
        // right, it goes from x 0 to x -100, otherwise to x 100.
        const float offset = fromRight ? -kSlideAwayDistance : kSlideAwayDistance;
        const engine::Vec2 to(below->getPositionX() + offset, below->getPositionY());
        below->runAction(
            engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(kReplaceSeconds, to)),
                                     engine::CallFunc::create(std::move(replace))));
    } else {
        playingInAnim = false;
    }
    showSlidingIn(window, viewId);
    window->moveIntoParWindow(fromRight);
    return viewId;
}

// True tells the caller that the screen is free and it may show the window itself. Otherwise the
// window is queued, which force demands even on a free screen; a null or already closed window is
// dropped.
bool PopupWindowManager::pushPop(BasePopWindow* window, bool force)
{
    if (!window || window->isClosedBeforeShown()) {
        return false;
    }
    if (lastViewId == kNoView && pushPopEnabled && !force) {
        return true;
    }
    pushPopQueue.emplace_back(window);
    return false;
}

// Shows one window per call. The first preferred one goes ahead of the rest: from A, B and C with
// B and C preferred, B is shown. The others wait until the stack is empty again.
void PopupWindowManager::showPushPop()
{
    // A queued window that closed while it waited has nothing left to show.
    std::erase_if(pushPopQueue, [](const SafeObject<BasePopWindow>& queued) { return queued->isClosedBeforeShown(); });
    if (!pushPopEnabled || pushPopQueue.empty()) {
        return;
    }
    auto next = pushPopQueue.begin();
    for (auto it = pushPopQueue.begin(); it != pushPopQueue.end(); ++it) {
        if ((*it)->isPushPopPreferred()) {
            next = it;
            break;
        }
    }
    // Copied out of the queue, so the window survives the erase that follows.
    const SafeObject<BasePopWindow> window = *next;
    pushPopQueue.erase(next);
    addPopupView(window, false, true, nullptr);
}

void PopupWindowManager::setTouchPos(const engine::Vec2& point)
{
    if (touchRecorder) {
        touchRecorder->setLastTouch(point);
    }
}

engine::Vec2 PopupWindowManager::getTouchPoint() const
{
    return touchRecorder ? touchRecorder->getLastTouch() : engine::Vec2();
}

// The message carries the view id of a page to forget. Only a parked page is dropped; an open
// window with that id stays, and other kinds of object are ignored.
void PopupWindowManager::popupCloseEvent(engine::Ref* object)
{
    if (auto* viewId = dynamic_cast<engine::Integer*>(object)) {
        goBackViews.erase(goBackKey(viewId->getValue()));
    }
}
