#include "controller/scene/PopupWindowManager.h"

#include "controller/scene/SceneNewManager.h"
#include "view/popup/ArcBaseWindow.h"
#include "view/popup/BasePopWindow.h"

#include "Ext/NotYetBuilt.h"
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
    notYetBuilt("UIMainScence::showPopupViewWithType", window->getShowUItype());
}

/// A dialog or page opened puts off the HUD's quest hint again, once the login data are in.
void resetHudTicks()
{
    notYetBuilt("UIMainScence::resetTickCount");
}

void updateWorldGui()
{
    if (SceneNewManager::getInstance()->getCurrentSceneId() == kWorldSceneId) {
        notYetBuilt("GlobalPlatScene::doGUIUpdate", true);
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
    g_instance->attachTouchRecorder();
    return g_instance;
}

void PopupWindowManager::purgeInstance()
{
    if (g_instance) {
        std::exchange(g_instance, nullptr)->release();
    }
}

PopupWindowManager::PopupWindowManager()
{
    m_touchRecorder = TouchSprite::create();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &PopupWindowManager::popupCloseEvent, kCloseEvent);
}

PopupWindowManager::~PopupWindowManager()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kCloseEvent);
    if (m_touchRecorder) {
        m_touchRecorder->removeFromParentAndCleanup(true);
    }
}

void PopupWindowManager::attachTouchRecorder()
{
    if (m_touchRecorder && !m_touchRecorder->getParent()) {
        if (engine::Layer* top = layerOf(scene_level::kTouchRecorder)) {
            top->addChild(m_touchRecorder);
        }
    }
}

int PopupWindowManager::goBackKey(int viewId)
{
    return INT_MAX - viewId;
}

int PopupWindowManager::registerView(BasePopWindow* window)
{
    const int viewId = ++m_viewCounter;
    m_openViews[viewId] = window;
    window->setViewID(viewId);
    m_lastViewId = viewId;
    return viewId;
}

int PopupWindowManager::highestOpenView() const
{
    return m_openViews.empty() ? kNoView : m_openViews.rbegin()->first;
}

BasePopWindow* PopupWindowManager::getPopupView(int viewId) const
{
    if (m_lastViewId == kNoView) {
        return nullptr;
    }
    const auto found = m_openViews.find(viewId);
    return found == m_openViews.end() ? nullptr : found->second.getObject();
}

int PopupWindowManager::addPopupView(BasePopWindow* window, bool useAnim, bool centre, engine::Vec2* point)
{
    if (!window) {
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
        if (point->x + window->getContent_Size().width > screen.width) {
            point->x = screen.width - window->getContent_Size().width;
        }
        window->setPosition(*point);
    }
    const int viewId = registerView(window);
    window->setInFlag(false);
    if (engine::Layer* dialogs = layerOf(scene_level::kDialog)) {
        dialogs->addChild(window);
    }
    if (useAnim) {
        const engine::Vec2 from = getTouchPoint();
        window->addSelfToParLayer(static_cast<int>(from.x), static_cast<int>(from.y));
    } else {
        window->addSelfToParLayer(-1, -1);
    }
    post(kViewIn);
    resetHudTicks();
    return viewId;
}

void PopupWindowManager::preparePage(BasePopWindow* window, bool fit)
{
    updateWorldGui();
    showHudMode(window);
    if (fit) {
        const engine::Size screen = screenSize();
        window->setAnchorPoint(engine::Vec2(0, 1));
        window->setPosition(engine::Vec2(0, screen.height));
        const bool atOrigin = window->getShadeAtOrigin() || dynamic_cast<ArcBaseWindow*>(window) != nullptr;
        window->setColorShowLayerPosition(atOrigin ? engine::Vec2(0, 0)
                                                   : engine::Vec2(0, BasePopWindow::kDesignHeight - screen.height));
    }
    window->setColorShowLayerTouchPriority(BasePopWindow::kPageShadeTouchPriority);
    window->setInFlag(true);
}

int PopupWindowManager::addPopupInView(BasePopWindow* window, bool fit, bool anim, bool keep)
{
    if (!window) {
        return kNoView;
    }
    stackCurrentPage();
    preparePage(window, fit);
    const int viewId = registerView(window);
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(window);
    }
    window->setUsingSelfAnimation(false);
    window->addSelfToParLayer(-1, -1);
    post(kViewIn);
    resetHudTicks();
    return viewId;
}

void PopupWindowManager::stackCurrentPage()
{
    if (m_lastViewId == kNoView) {
        return;
    }
    BasePopWindow* page = nullptr;
    for (auto it = m_openViews.rbegin(); it != m_openViews.rend(); ++it) {
        if (it->second->getInFlag()) {
            page = it->second;
            break;
        }
    }
    if (page) {
        stackPage(page);
    }
}

void PopupWindowManager::stackPage(BasePopWindow* page)
{
    const SafeObject<BasePopWindow> held(page);
    page->setUsingSelfAnimation(false);
    // Without clean-up: the page keeps its state and actions while it waits.
    page->removeFromParentAndCleanup(false);
    m_openViews.erase(page->getViewID());
    m_lastViewId = highestOpenView();
    m_goBackViews[goBackKey(page->getViewID())] = page;
}

void PopupWindowManager::removePopupView(BasePopWindow* window, bool notifyScene, bool goHome)
{
    if (!window || m_playingInAnim) {
        return;
    }
    const SafeObject<BasePopWindow> held(window);
    const auto open = m_openViews.find(window->getViewID());
    if (open != m_openViews.end() && open->second == window) {
        m_openViews.erase(open);
        window->removeSelfFromParLayer(false);
        m_lastViewId = highestOpenView();
        if (m_lastViewId == kNoView && notifyScene) {
            post(kSceneChanged);
        }
    }
    const auto parked = m_goBackViews.find(goBackKey(window->getViewID()));
    if (parked != m_goBackViews.end() && parked->second == window) {
        m_goBackViews.erase(parked);
    }
    post(kViewOut);
    if (m_openViews.empty() && m_goBackViews.empty() && goHome) {
        post(kGoBack);
        post(kRemoveTmpBuild);
        showPushPop();
    }
}

void PopupWindowManager::removeLastPopupView()
{
    if (m_lastViewId != kNoView) {
        removePopupView(getPopupView(m_lastViewId), true, true);
    }
}

void PopupWindowManager::endSlide()
{
    // A slide cut short must not finish later on a page that is gone, nor leave every close refused.
    if (m_animatingPage) {
        m_animatingPage->stopAllActions();
        m_animatingPage = nullptr;
    }
    m_playingInAnim = false;
}

void PopupWindowManager::removeAllPopupView()
{
    const bool anyOpen = m_lastViewId != kNoView;
    if (!anyOpen && m_goBackViews.empty() && !m_playingInAnim) {
        return;
    }
    endSlide();
    m_lastViewId = kNoView;
    auto open = std::move(m_openViews);
    m_openViews.clear();
    for (auto& [viewId, window] : open) {
        window->stopAllActions();
        window->removeSelfFromParLayer(false);
    }
    auto parked = std::move(m_goBackViews);
    m_goBackViews.clear();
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

int PopupWindowManager::goBackPopupView(BasePopWindow* window)
{
    if (m_playingInAnim) {
        return kNoView;
    }
    if (m_goBackViews.empty()) {
        removeLastPopupView();
        return kNoView;
    }
    const SafeObject<BasePopWindow> previous = m_goBackViews.begin()->second;
    if (m_lastViewId != kNoView) {
        BasePopWindow* current = getPopupView(m_lastViewId);
        if (current && current->getShowSelfAnimation()) {
            animatedGoBack(current, previous);
            return kNoView;
        }
        if (current == previous) {
            return kNoView;
        }
        removePopupView(current, true, true);
    }
    m_goBackViews.erase(m_goBackViews.begin());
    showHudMode(previous);
    const int viewId = registerView(previous);
    previous->updateWhenReturning();
    previous->setUsingSelfAnimation(false);
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(previous);
    }
    return viewId;
}

void PopupWindowManager::animatedGoBack(BasePopWindow* current, BasePopWindow* previous)
{
    m_playingInAnim = true;
    showHudMode(previous);
    previous->setUsingSelfAnimation(false);
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(previous);
    }
    previous->setReShowPlayAnim();

    m_animatingPage = current;
    current->setZOrder(1);
    const engine::Vec2 to(current->getPositionX() + current->getContentSize().width, current->getPositionY());
    const SafeObject<BasePopWindow> leaving(current);
    const SafeObject<BasePopWindow> returning(previous);
    auto finish = [this, leaving, returning] {
        m_openViews.erase(leaving->getViewID());
        leaving->removeSelfFromParLayer(false);
        m_lastViewId = highestOpenView();
        m_goBackViews.erase(goBackKey(returning->getViewID()));
        registerView(returning);
        m_animatingPage = nullptr;
        m_playingInAnim = false;
    };
    current->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(kGoBackSeconds, to)),
                                                engine::CallFunc::create(std::move(finish))));
}

int PopupWindowManager::addPopupInViewWithAnim(BasePopWindow* window, bool fit)
{
    if (!window || m_playingInAnim) {
        return kNoView;
    }
    m_playingInAnim = true;
    BasePopWindow* below = getPopupView(m_lastViewId);
    preparePage(window, fit);
    const int viewId = registerView(window);
    if (below && below->getInFlag()) {
        m_animatingPage = below;
        const SafeObject<BasePopWindow> sliding(below);
        auto park = [this, sliding] {
            stackPage(sliding);
            m_lastViewId = highestOpenView();
            m_animatingPage = nullptr;
            m_playingInAnim = false;
        };
        below->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveBy::create(
                                                      kSlideAwaySeconds, engine::Vec2(-kSlideAwayDistance, 0))),
                                                  engine::CallFunc::create(std::move(park))));
    } else {
        m_playingInAnim = false;
    }
    m_lastViewId = viewId;
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(window);
    }
    window->setUsingSelfAnimation(false);
    window->setShowSelfAnimation(true);
    window->addSelfToParLayer(-1, -1);
    return viewId;
}

int PopupWindowManager::addPopupInViewWithDirection(BasePopWindow* window, bool fromRight)
{
    if (!window || m_playingInAnim || m_lastViewId == kNoView) {
        return kNoView;
    }
    m_playingInAnim = true;
    BasePopWindow* below = getPopupView(m_lastViewId);
    preparePage(window, true);
    const int viewId = registerView(window);
    if (below && below->getInFlag()) {
        m_animatingPage = below;
        const SafeObject<BasePopWindow> sliding(below);
        auto replace = [this, sliding] {
            stackPage(sliding);
            m_lastViewId = highestOpenView();
            m_animatingPage = nullptr;
            m_playingInAnim = false;
            // Replaced for good: it leaves the go-back stack and the screen.
            m_goBackViews.erase(goBackKey(sliding->getViewID()));
            sliding->dealRemoveAnimShowBack(false);
        };
        const float offset = fromRight ? -kSlideAwayDistance : kSlideAwayDistance;
        const engine::Vec2 to(below->getPositionX() + offset, below->getPositionY());
        below->runAction(
            engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(kReplaceSeconds, to)),
                                     engine::CallFunc::create(std::move(replace))));
    } else {
        m_playingInAnim = false;
    }
    m_lastViewId = viewId;
    if (engine::Layer* pages = layerOf(scene_level::kPage)) {
        pages->addChild(window);
    }
    window->setUsingSelfAnimation(false);
    window->setShowSelfAnimation(true);
    window->moveIntoParWindow(fromRight);
    return viewId;
}

bool PopupWindowManager::pushPop(BasePopWindow* window, bool force)
{
    if (!window) {
        return false;
    }
    if (m_lastViewId == kNoView && m_pushPopEnabled && !force) {
        return true;
    }
    m_pushPopQueue.emplace_back(window);
    return false;
}

void PopupWindowManager::showPushPop()
{
    if (!m_pushPopEnabled || m_pushPopQueue.empty()) {
        return;
    }
    auto next = m_pushPopQueue.begin();
    for (auto it = m_pushPopQueue.begin(); it != m_pushPopQueue.end(); ++it) {
        if ((*it)->isPushPopPreferred()) {
            next = it;
            break;
        }
    }
    const SafeObject<BasePopWindow> window = *next;
    m_pushPopQueue.erase(next);
    addPopupView(window, false, true, nullptr);
}

void PopupWindowManager::setTouchPos(const engine::Vec2& point)
{
    if (m_touchRecorder) {
        m_touchRecorder->setLastTouch(point);
    }
}

engine::Vec2 PopupWindowManager::getTouchPoint() const
{
    return m_touchRecorder ? m_touchRecorder->getLastTouch() : engine::Vec2();
}

void PopupWindowManager::popupCloseEvent(engine::Ref* object)
{
    if (auto* viewId = dynamic_cast<engine::Integer*>(object)) {
        m_goBackViews.erase(goBackKey(viewId->getValue()));
    }
}
