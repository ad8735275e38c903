/*
 * Gives popup windows their common behaviour: a shade behind the content, opening and closing
 * animations, touch claims, bus observers and held resource sheets. Initialisation resets the
 * state and adds the shade, entering the scene registers a claimed touch, and leaving it drops
 * touches and observers. Sheets stay held until cleanup or destruction. Animations run as action
 * sequences whose last callback updates the state or detaches the window, so an animated close is
 * still under way when the call returns.
 */
#include "view/popup/BasePopWindow.h"
#include "view/hud/UIMainScence.h"

#include "controller/scene/PopupWindowManager.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {

constexpr float kScaleInSeconds = 0.15F;
constexpr float kScaleEaseRate = 2;
constexpr float kScaledAway = 0.001F;
constexpr float kShrunkScale = 0.01F;
constexpr float kSlideInSeconds = 0.3F;
constexpr float kReShowSeconds = 0.2F;
constexpr float kReShowOffset = 100;
constexpr float kBackRemoveSeconds = 0.4F;
constexpr float kRemovingOffset = 30;
/// Anchors below this on x, and above its complement on y, count as the window's corner.
constexpr float kCornerAnchor = 0.1F;
constexpr int kByteMask = 0xFF;

constexpr std::string_view kSpinnerFrame = "loading.png";
constexpr float kSpinnerSeconds = 0.5F;
constexpr float kSpinnerDegrees = 720;
constexpr int kSpinnerZOrder = 1000000;

constexpr std::string_view kCloseEvent = "msg_popup_close_event";

engine::Size screenSize()
{
    return engine::Director::getInstance().getWinSize();
}

engine::Vec2 screenCentre()
{
    const engine::Size size = screenSize();
    // Whole coordinates: a width of 375 gives 187, not 187.5.
    return {std::trunc(size.width / 2), std::trunc(size.height / 2)};
}

} // namespace

BasePopWindow::BasePopWindow() = default;

BasePopWindow::~BasePopWindow()
{
    // Set before the post, so an observer that answers by asking this window to close itself is
    // turned away in dealRemoveSelf.
    m_isDestroying = true;
    // A plain value: the observers read it during the post, and nothing is left to drain after the window.
    engine::Integer viewId(m_viewID);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kCloseEvent, &viewId);
    releaseHeldSheets();
}

void BasePopWindow::cleanup()
{
    // Cleanup is the usual place to give the sheets back; the destructor does it again for a
    // window that was never cleaned up.
    releaseHeldSheets();
    RvAnimNode::cleanup();
}

void BasePopWindow::releaseHeldSheets()
{
    for (const HeldSheet& sheet : m_heldSheets) {
        RVReloadRes::do_release_resource(sheet.pattern, sheet.value);
    }
    // Emptying the list makes the second release, from the destructor, do nothing, so each hold is
    // given back once.
    m_heldSheets.clear();
}

bool BasePopWindow::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    m_showSelfAnimation = false;
    m_animEnded = true;
    m_showUItype = 0;
    m_colorShowLayerOpacity = kDefaultShadeOpacity;

    RVModelLayerColor* shade = RVModelLayerColor::create();
    if (!shade) {
        return false;
    }
    m_colorShowLayer = shade;
    shade->setOpacity(kDefaultShadeOpacity);
    shade->setColor(engine::Color3B(0, 0, 0));
    shade->setContentSize(screenSize());
    shade->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    // The negative order draws the shade beneath the window's other children, which default to 0.
    addChild(shade, -1);
    return true;
}

void BasePopWindow::onEnter()
{
    // The base onEnter also enters the children, so this choice decides whether the window
    // registers its touches ahead of those its children register on entering, or after them.
    const bool beforeChildren = m_touchClaim && m_touchClaim->order == TouchOrder::BeforeChildren;
    if (beforeChildren) {
        registerTouches();
    }
    RvAnimNode::onEnter();
    if (!beforeChildren) {
        registerTouches();
    }
}

void BasePopWindow::onExit()
{
    releaseUntilExit();
    RvAnimNode::onExit();
}

// The touch claim itself is kept, so entering the scene again registers it anew. The observed
// names are forgotten, so observers have to be added again with observe.
void BasePopWindow::releaseUntilExit()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    for (const std::string& name : m_observed) {
        bus->removeObserver(this, name);
    }
    m_observed.clear();
    releaseTouches();
}

void BasePopWindow::releaseTouches()
{
    if (m_touchClaim) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
    }
}

// --- ceremony ------------------------------------------------------------------------------------------------------

void BasePopWindow::observe(std::string_view name, std::function<void(engine::Ref*)> handler)
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // A name already observed keeps its first handler; the new one is dropped and the name is not
    // listed twice.
    if (bus->observerIsExisted(this, name)) {
        return;
    }
    bus->addObserver(this, std::move(handler), name);
    m_observed.emplace_back(name);
}

void BasePopWindow::claimTouches(int priority, bool swallows, TouchOrder order)
{
    m_touchClaim = TouchClaim{priority, swallows, order};
    // A window not yet running only stores the claim, and onEnter registers it later.
    if (isRunning()) {
        registerTouches();
    }
}

void BasePopWindow::registerTouches()
{
    if (!m_touchClaim) {
        return;
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, m_touchClaim->priority, m_touchClaim->swallows);
    }
}

void BasePopWindow::holdSheet(const char* pattern, int value)
{
    if (!pattern) {
        return;
    }
    // Each call adds its own entry, so a sheet held twice is also released twice.
    RVReloadRes::do_load_resource(pattern, value);
    m_heldSheets.push_back({pattern, value});
}

// --- show and close ------------------------------------------------------------------------------------------------

void BasePopWindow::addSelfToParLayer(int x, int y)
{
    // The scaling entry takes precedence over the slide. With neither flag set the window stays
    // where it is and no action starts.
    if (m_usingSelfAnimation) {
        m_animEnded = false;
        engine::Vec2 origin(static_cast<float>(x), static_cast<float>(y));
        // The pair -1, -1 stands for the screen's centre. The chosen point is kept because the
        // closing animation shrinks back to it.
        if (x == -1 && y == -1) {
            origin = screenCentre();
        }
        m_showOrigin = origin;
        setScale(kScaledAway);
        setPosition(origin);

        const engine::Vec2 anchor = getAnchorPoint();
        engine::Vec2 target = screenCentre();
        // The window's position places its anchor, so the target follows the anchor: (0, 1) goes
        // to the screen's top left, (0, 0) to the bottom left, and (0.5, 0.5) to the centre.
        if (anchor.x < kCornerAnchor && anchor.y > 1 - kCornerAnchor) {
            target = engine::Vec2(0, screenSize().height);
        } else if (anchor.x < kCornerAnchor) {
            target = engine::Vec2(0, 0);
        } else if (m_colorShowLayer) {
            // A centred window grows over a clear screen; the shade darkens once it has arrived.
            m_colorShowLayer->setOpacity(0);
        }
        // Growing and moving run together for 0.15 seconds; only then does setAnimsTag restore the
        // shade and mark the animation as ended.
        auto* grow = engine::Spawn::create(engine::ScaleTo::create(kScaleInSeconds, 1.0F),
                                           engine::MoveTo::create(kScaleInSeconds, target));
        runAction(engine::Sequence::create(engine::EaseIn::create(grow, kScaleEaseRate),
                                           engine::CallFunc::create(this, &BasePopWindow::setAnimsTag)));
        return;
    }
    if (m_showSelfAnimation) {
        moveBackFromSide(getContentSize().width);
    }
}

// The present position is taken as the goal, so the window must be placed before this call. With x
// 0 and a distance of 640 it jumps to 640 and slides back to 0; a negative distance brings it in
// from the left.
void BasePopWindow::moveBackFromSide(float distance)
{
    const engine::Vec2 home = getPosition();
    setPosition(home + engine::Vec2(distance, 0));
    runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(kSlideInSeconds, home)),
                                       engine::CallFunc::create(this, &BasePopWindow::playShowSelfEnded)));
}

void BasePopWindow::moveIntoParWindow(bool fromRight)
{
    const float width = getContentSize().width;
    moveBackFromSide(fromRight ? width : -width);
}

void BasePopWindow::setAnimsTag()
{
    if (m_colorShowLayer) {
        // The entry cleared the shade without touching the remembered opacity, so that value can
        // be put back here.
        m_colorShowLayer->setOpacity(static_cast<uint8_t>(m_colorShowLayerOpacity & kByteMask));
    }
    m_animEnded = true;
}

// With the scaling animation the shade clears at once, but the window stays attached until the
// shrink ends and its callback detaches it. Without it the window is detached before this returns.
void BasePopWindow::removeSelfFromParLayer(bool flag)
{
    if (m_usingSelfAnimation) {
        if (m_colorShowLayer) {
            m_colorShowLayer->setOpacity(0);
        }
        auto* shrink = engine::Spawn::create(engine::ScaleTo::create(kScaleInSeconds, kShrunkScale),
                                             engine::MoveTo::create(kScaleInSeconds, m_showOrigin));
        runAction(engine::Sequence::create(engine::EaseOut::create(shrink, kScaleEaseRate),
                                           engine::CallFunc::create(this, &BasePopWindow::dealRemovedAnimCallBack)));
        return;
    }
    dealRemoveAnimShowBack(flag);
}

void BasePopWindow::dealRemovedAnimCallBack()
{
    dealRemoveAnimShowBack(true);
}

void BasePopWindow::dealRemoveAnimShowBack(bool flag)
{
    // Held across the detach: the parent may hold the last reference.
    engine::RefPtr<BasePopWindow> self(this);
    if (getParent()) {
        removeFromParentAndCleanup(true);
        if (m_colorShowLayer) {
            m_colorShowLayer->removeFromParentAndCleanup(true);
        }
    } else {
        // A window without a parent cannot be detached, so only its children go, the shade among
        // them.
        removeAllChildrenWithCleanup(true);
    }
    // From here on the shade's setters find null and do nothing.
    m_colorShowLayer = nullptr;
}

void BasePopWindow::setReShowPlayAnim()
{
    const engine::Vec2 position = getPosition();
    const engine::Vec2 target(position.x + kReShowOffset, position.y);
    setPositionX(position.x - kReShowOffset);
    runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(kReShowSeconds, target)),
                                       engine::CallFunc::create(this, &BasePopWindow::playBackEnded)));
}

void BasePopWindow::playBackEnded()
{
    setPositionX(0);
}

// Slides the window out to the right by its own width but leaves it attached; the callback only
// restores the shade's opacity and the ended flag. The slide-in flag is cleared at once, without
// waiting for the move.
void BasePopWindow::setBackRemoveAnim()
{
    const engine::Vec2 position = getPosition();
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kBackRemoveSeconds, engine::Vec2(position.x + getContentSize().width, position.y)),
        engine::CallFunc::create(this, &BasePopWindow::setAnimsTag)));
    m_showSelfAnimation = false;
}

void BasePopWindow::dealPlayRemovingAnim()
{
    const engine::Vec2 position = getPosition();
    runAction(engine::Sequence::create(
        engine::MoveTo::create(kBackRemoveSeconds, engine::Vec2(position.x - kRemovingOffset, position.y)),
        engine::CallFunc::create(this, &BasePopWindow::whenPlayingEndedAnim)));
}

void BasePopWindow::whenPlayingEndedAnim()
{
    // Undoes the 30 units of the slide, so the window has its old position when it is added again.
    setPositionX(getPositionX() + kRemovingOffset);
    // Detaching without cleanup keeps the held sheets, which cleanup would release. Touches and
    // observers still go, through onExit.
    removeFromParentAndCleanup(false);
}

void BasePopWindow::dealRemoveSelf()
{
    // Refuses while the window is being destroyed, when it must not be handed to the manager any
    // more, and while closing is locked.
    if (m_isDestroying || m_closeLocked) {
        return;
    }
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool BasePopWindow::closeBeforeShown()
{
    // View ids start at 1: a window that never had one has never been on the stack.
    if (m_viewID != 0) {
        // Here the flag stays as it was, and false tells the caller that the window has already
        // had a view id.
        return false;
    }
    m_closedBeforeShown = true;
    return true;
}

// --- the shade -----------------------------------------------------------------------------------------------------

void BasePopWindow::setColorShowLayerOpacity(int opacity)
{
    // Remembered even without a shade and during the entry animation, whose end applies the latest
    // value.
    m_colorShowLayerOpacity = opacity;
    if (m_colorShowLayer) {
        // The mask keeps the low byte and does not clamp: 255 stays 255, but 256 becomes 0 and 300
        // becomes 44.
        m_colorShowLayer->setOpacity(static_cast<uint8_t>(opacity & kByteMask));
    }
}

void BasePopWindow::setColorShowLayerTouchPriority(int priority)
{
    if (m_colorShowLayer) {
        m_colorShowLayer->setTouchPriority(priority);
    }
}

void BasePopWindow::setColorShowLayerDisplay(bool display)
{
    if (m_colorShowLayer) {
        m_colorShowLayer->setVisible(display);
    }
}

void BasePopWindow::setColorShowLayerRGB(const engine::Color3B& color)
{
    if (m_colorShowLayer) {
        m_colorShowLayer->setColor(color);
    }
}

void BasePopWindow::setColorShowLayerPosition(const engine::Vec2& position)
{
    if (m_colorShowLayer) {
        m_colorShowLayer->setPosition(position);
    }
}

void BasePopWindow::setColorShowLayerContentSize(const engine::Size& size)
{
    if (m_colorShowLayer) {
        m_colorShowLayer->setContentSize(size);
    }
}

void BasePopWindow::setColorShowLayerTouchCallback(RVModelLayerColor::TouchFunction callback)
{
    if (m_colorShowLayer) {
        m_colorShowLayer->setTouchFunction(std::move(callback));
    }
}

void BasePopWindow::removeColorShowLayer()
{
    if (m_colorShowLayer) {
        m_colorShowLayer->removeFromParentAndCleanup(true);
    }
    // The window goes on working without a shade, since each use of it checks for null first.
    m_colorShowLayer = nullptr;
}

// --- helpers -------------------------------------------------------------------------------------------------------

void BasePopWindow::setWindowTitleName(const std::string& title, const std::string& subtitle)
{
    // Without a head-up layer the titles are dropped, not kept for later.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setPopupViewTitle(title, subtitle);
    }
}

float BasePopWindow::getWindowBgH()
{
    return screenSize().height - kPageFrameHeight;
}

float BasePopWindow::getWindowExtHeight()
{
    // Negative on a screen lower than the design height, so callers must be ready to shrink as
    // well as stretch.
    return screenSize().height - kDesignHeight;
}

void BasePopWindow::changeShowBgHeight(engine::Node* node)
{
    if (node) {
        // Only the height follows the screen; the node keeps its width.
        node->setContentSize(engine::Size(node->getContentSize().width, getWindowBgH()));
    }
}

void BasePopWindow::changeShowBgMaxH(engine::Node* node)
{
    if (node) {
        node->setContentSize(engine::Size(node->getContentSize().width, screenSize().height));
    }
}

void BasePopWindow::addLoadAni()
{
    if (!m_loadAniSprite) {
        engine::Sprite* spinner = RVReloadRes::create_sprite(kSpinnerFrame);
        spinner->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        spinner->setPosition(screenCentre());
        m_loadAniSprite = spinner;
    }
    m_loadAniSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(kSpinnerSeconds, kSpinnerDegrees))));
    // A spinner already on the window is not added a second time, and its high order draws it over
    // ordinary content.
    if (!m_loadAniSprite->getParent()) {
        addChild(m_loadAniSprite, kSpinnerZOrder);
    }
}

void BasePopWindow::removeLoadAni()
{
    if (m_loadAniSprite) {
        m_loadAniSprite->removeFromParentAndCleanup(true);
        // Clearing the pointer makes a second removal do nothing and lets the next addLoadAni
        // build a fresh spinner.
        m_loadAniSprite = nullptr;
    }
}
