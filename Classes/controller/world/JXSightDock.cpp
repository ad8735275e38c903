/*
 * Moves and scales a target node from finger input: one finger drags it, two pinch it, and after
 * they lift a scheduled glide or spring-back brings it to rest. The touch handlers keep the
 * fingers that are down in fingerMoveMap, and the number of fingers together with touchType picks
 * the drag or the pinch path. Positions set on those paths go through boundingPos, which holds
 * them to the limits that worldBound gives. A new touch-down stops the glide and the spring-back
 * first. The touchDelegate, if there is one, is told of taps, drags and pinches.
 */
#include "controller/world/JXSightDock.h"
#include "controller/guide/InstructController.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kScrollDuration = 0.4F;
constexpr float kScrollEaseRate = 3.0F;

engine::Size windowSize()
{
    return engine::Director::getInstance().getWinSize();
}

/// Pixels per point of the window, for the velocity sample's inches.
float pixelsPerPoint()
{
    const engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    const engine::Size window = windowSize();
    if (!view || window.width <= 0 || window.height <= 0) {
        return 1.0F;
    }
    const engine::Size frame = view->getFrameSize();
    return (frame.width / window.width + frame.height / window.height) / 2;
}

/// The device's screen density in dots an inch; a platform that cannot tell (0) is taken at the common phone density,
/// so that a move is never divided by zero.
float deviceDpi()
{
    const engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    const float dpi = view ? view->getDPI() : 0.0F;
    return dpi > 0 ? dpi : JXSightDock::kFallbackDpi;
}

bool tracked(const std::map<int32_t, engine::Vec2>& fingers, const engine::Touch* touch)
{
    return fingers.contains(touch->getID());
}

} // namespace

JXSightDock::JXSightDock()
{
    teardown();
}

JXSightDock::~JXSightDock()
{
    fingerMoveMap.clear();
}

void JXSightDock::teardown()
{
    fingerMoveMap.clear();
    isProcessingScroll = false;
    isProcessingZoom = false;
}

bool JXSightDock::init()
{
    if (!Layer::init()) {
        return false;
    }
    touchSlot = 6.25F;
    curZoomScale = getResoledRate();
    forceStopScroll = false;
    movable = true;
    touchable = true;
    movesLocked = false;
    return true;
}

void JXSightDock::onEnter()
{
    Layer::onEnter();
    // All-at-once mode hands over the fingers of an event together. The pinch needs this, since
    // onTouchesMoved looks for two moved fingers in a single call.
    setTouchMode(TouchMode::AllAtOnce);
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
}

void JXSightDock::onExit()
{
    setTouchEnabled(false);
    Layer::onExit();
}

bool JXSightDock::hasTarget(const char* function, int line) const
{
    if (windowPortTarget) {
        return true;
    }
    engine::log("%s function:%s line:%d", __FILE__, function, line);
    return false;
}

engine::Vec2 JXSightDock::toTarget(const engine::Vec2& location) const
{
    return windowPortTarget ? windowPortTarget->convertToNodeSpace(location) : location;
}

engine::Vec2 JXSightDock::toWindow(const engine::Vec2& targetPoint) const
{
    return windowPortTarget ? windowPortTarget->convertToWorldSpace(targetPoint) : targetPoint;
}

int64_t JXSightDock::getNowLongTime()
{
    // Whole milliseconds of the wall clock: they outgrow 32 bits, where a difference across the wrap would overflow.
    return static_cast<int64_t>(engine::Clock::get().wallSeconds() * 1000.0);
}

// --- bounds and moves ------------------------------------------------------------------------------------------------

float JXSightDock::getMinZoomSize() const
{
    if (!hasTarget(__func__, __LINE__)) {
        return 1.0F;
    }
    const engine::Size window = windowSize();
    const engine::Size content = windowPortTarget->getContentSize();
    const float sx = content.width > 0 && worldBound.size.width > 0 ? window.width / worldBound.size.width : 1.0F;
    const float sy = content.height > 0 && worldBound.size.height > 0 ? window.height / worldBound.size.height : 1.0F;
    // The larger ratio makes the scaled bound cover the window both ways. A 1000 by 600 window and
    // a 4000 by 2000 bound give 0.25 and 0.3; at 0.3 the bound measures 1200 by 600.
    return std::max(sx, sy);
}

engine::Vec2 JXSightDock::getCurrentCenterTilePoint() const
{
    const engine::Size window = windowSize();
    const engine::Vec2 position = windowPortTarget ? windowPortTarget->getPosition() : engine::Vec2();
    const float scale = curZoomScale != 0 ? curZoomScale : 1.0F;
    // Undoes the target's shift and scale for the middle of the window: with a window width of
    // 1000, a position of -300 and a scale of 2, x is (500 + 300) / 2 = 400.
    return {(window.width / 2 - position.x) / scale, (window.height / 2 - position.y) / scale};
}

// Clamps the position in place and also brings curZoomScale up to date. dx and dy are the shift
// that scaling about the anchor adds. With content and bound 2000 wide, a bound origin of 0, an
// anchor of 0.5, a scale of 0.5 and a window of 800, dx is 500 and x may run from -700 to -500.
bool JXSightDock::boundingPos(engine::Vec2& position)
{
    if (!windowPortTarget) {
        return true;
    }
    const float s = windowPortTarget->getScale();
    curZoomScale = s;
    const engine::Size window = windowSize();
    const engine::Size content = windowPortTarget->getContentSize();
    const engine::Vec2 anchor = windowPortTarget->getAnchorPoint();
    const float dx = content.width * anchor.x * (1 - s);
    const float dy = content.height * anchor.y * (1 - s);
    const float upperX = worldBound.origin.x * s - dx;
    const float upperY = worldBound.origin.y * s - dy;
    const float lowerX = window.width - worldBound.size.width * s - dx;
    const float lowerY = window.height - worldBound.size.height * s - dy + kTopMargin;
    const auto clamp = [](float value, float upper, float lower) {
        // The two limits form a range only while lower is not above upper, that is, while the
        // scaled bound fills the window.
        if (value > upper) {
            return upper;
        }
        return value < lower ? lower : value;
    };
    position.x = clamp(position.x, upperX, lowerX);
    position.y = clamp(position.y, upperY, lowerY);
    return true;
}

void JXSightDock::applyPos(const engine::Vec2& delta)
{
    if (!windowPortTarget) {
        return;
    }
    engine::Vec2 position = windowPortTarget->getPosition() + delta;
    boundingPos(position);
    windowPortTarget->setPosition(position);
    // The pinch centre moves along, and its point on the target is read again after the move.
    // Otherwise the next applyZoomMoving of a spring-back would pull the target back to the old
    // point.
    WSZoomCenter = WSZoomCenter + delta;
    NSZoomCenter = toTarget(WSZoomCenter);
}

void JXSightDock::scrollToPoint(engine::Vec2 point, engine::FiniteTimeAction* callback, bool animated)
{
    unscheduleAllMoves();
    if (!windowPortTarget) {
        return;
    }
    isProcessingScroll = true;
    touchType = TOUCH_AUTO_MOVE;
    const engine::Size window = windowSize();
    const engine::Vec2 current = windowPortTarget->getPosition();
    // The farthest left the target may go before its right edge would come inside the window: a
    // window of 1000 and a width of 3000 at scale 0.5 give -500.
    const float leftmost = window.width - static_cast<float>(windowsWidth) * windowPortTarget->getScaleX();
    const float lowest = window.height - static_cast<float>(windowsHeight) * windowPortTarget->getScaleY();
    // A positive coordinate is not clamped to 0 but keeps the current one, which then still has to
    // pass the lower limit.
    if (point.x > 0) {
        point.x = current.x;
    }
    if (point.x < leftmost) {
        point.x = leftmost;
    }
    if (point.y > 0) {
        point.y = current.y;
    }
    if (point.y < lowest) {
        point.y = lowest;
    }
    if (animated) {
        engine::FiniteTimeAction* move =
            engine::EaseOut::create(engine::MoveTo::create(kScrollDuration, point), kScrollEaseRate);
        engine::Action* action =
            callback ? static_cast<engine::Action*>(engine::Sequence::create(move, callback)) : move;
        // The tag goes on the outermost action, so unscheduleAllMoves can stop the move together
        // with its callback.
        action->setTag(kMoveActionTag);
        windowPortTarget->runAction(action);
    } else {
        windowPortTarget->setPosition(point);
    }
    isProcessingScroll = false;
}

void JXSightDock::updatePosition(engine::Vec2 point, bool animated, float duration, bool clamp)
{
    if (!windowPortTarget) {
        return;
    }
    if (clamp) {
        boundingPos(point);
    }
    if (animated && duration != 0) {
        windowPortTarget->runAction(engine::MoveTo::create(duration, point));
    } else {
        windowPortTarget->setPosition(point);
    }
}

// Ends the tagged scroll, the glide and the spring-back together, so that none of them goes on
// moving the target against a finger or a new scroll.
void JXSightDock::unscheduleAllMoves()
{
    if (windowPortTarget && windowPortTarget->getActionByTag(kMoveActionTag)) {
        windowPortTarget->stopActionByTag(kMoveActionTag);
    }
    unschedule(&JXSightDock::autoDoMove);
    unschedule(&JXSightDock::autoDoZoom);
    touchType = TOUCH_NONE;
}

// --- pinch -----------------------------------------------------------------------------------------------------------

void JXSightDock::applyZoomMoving(float scale)
{
    if (!zoomEnabled || !windowPortTarget) {
        return;
    }
    // The scale is set first, then the target is shifted so that the point held in NSZoomCenter
    // lies under WSZoomCenter again. If that point belongs at x 400 and scaling puts it at 460,
    // the position moves by -60. The bounds come last and may override this.
    windowPortTarget->setScale(scale);
    const engine::Vec2 underCentre = toWindow(NSZoomCenter);
    engine::Vec2 position = windowPortTarget->getPosition() + (WSZoomCenter - underCentre);
    boundingPos(position);
    windowPortTarget->setPosition(position);
    curZoomScale = scale;
}

void JXSightDock::beginZoomMove(const engine::Vec2& first, const engine::Vec2& second)
{
    if (!hasTarget(__func__, __LINE__)) {
        return;
    }
    // The pinch is measured against this distance and the scale stored below, not from step to
    // step: fingers 100 apart at scale 0.8 that spread to 150 give 1.2.
    zoomFingersDistance = first.distance(second);
    const engine::Size window = windowSize();
    // While the target may not be dragged, the zoom is centred on the window, so that moving the
    // fingers' midpoint has no effect on it.
    WSZoomCenter =
        forceStopScroll || !movable ? engine::Vec2(window.width / 2, window.height / 2) : (first + second) * 0.5F;
    NSZoomCenter = toTarget(WSZoomCenter);
    zoomOldScale = windowPortTarget->getScale();
    operationStartPostition = windowPortTarget->getPosition();
    if (touchDelegate) {
        touchDelegate->onBeginZoom(first, second);
    }
}

void JXSightDock::stepZoomMove(const engine::Vec2& first, const engine::Vec2& second, float forcedScale)
{
    if (!zoomEnabled) {
        return;
    }
    isProcessingZoom = true;
    // Two fingers that came down on one point give no ratio: the scale stays.
    float scale = zoomFingersDistance > 0 ? first.distance(second) / zoomFingersDistance * zoomOldScale : zoomOldScale;
    // 0 means that no scale is forced. A forced scale is taken as it is, without the limits.
    if (forcedScale == 0) {
        if (scale > zoomLimitationMax) {
            scale = zoomLimitationMax;
        } else if (scale < zoomLimitationMin) {
            scale = zoomLimitationMin;
        }
    } else {
        scale = forcedScale;
    }
    applyZoomMoving(scale);
    if (touchDelegate) {
        touchDelegate->onStepZoom(first, second);
    }
}

// The scale at which the target comes to rest. With a maximum of 2 and an over-zoom share of 0.9,
// a scale of 1.9 would settle at 1.8; a scale between the two edges is its own target, and so is
// any scale while springing is off.
float JXSightDock::springTarget(float scale) const
{
    if (!springBackEnabled) {
        return scale;
    }
    if (scale >= kOverZoomShare * zoomLimitationMax) {
        return kOverZoomShare * zoomLimitationMax;
    }
    if (scale < kUnderZoomShare * zoomLimitationMin) {
        return kUnderZoomShare * zoomLimitationMin;
    }
    return scale;
}

void JXSightDock::endZoomMove()
{
    const float scale = windowPortTarget ? windowPortTarget->getScale() : curZoomScale;
    const float target = springTarget(scale);
    if (target != scale) {
        // The first step is a fixed part of the way back; autoDoZoom makes the later ones smaller.
        springStep = std::abs(scale - target) / kSpringSteps;
        touchType = TOUCH_AUTO_ZOOM;
        schedule(&JXSightDock::autoDoZoom);
    }
    isProcessingZoom = false;
    if (touchDelegate) {
        touchDelegate->onEndZoom(target);
    }
}

// Each tick first glides, then takes one step towards the spring target. It ends when the glide
// has died down on both axes and the scale equals its target.
void JXSightDock::autoDoZoom(float /*dt*/)
{
    if (!zoomEnabled || !windowPortTarget) {
        return;
    }
    applyPos(glideVelocity);
    glideVelocity = glideVelocity * kGlideDecay;
    const float scale = windowPortTarget->getScale();
    const float target = springTarget(scale);
    if (scale == target && std::abs(glideVelocity.x) <= kGlideStop && std::abs(glideVelocity.y) <= kGlideStop) {
        unschedule(&JXSightDock::autoDoZoom);
        touchType = TOUCH_NONE;
        return;
    }
    float next = scale;
    if (scale > kOverZoomShare * zoomLimitationMax) {
        // Limiting the step to the target prevents an overshoot and lets the exact comparison
        // above come true.
        next = std::max(scale - springStep, target);
    } else if (scale <= kUnderZoomShare * zoomLimitationMin) {
        next = std::min(scale + springStep, target);
    }
    if (next != scale) {
        applyZoomMoving(next);
        springStep *= kSpringDecay;
    }
}

// --- drag ------------------------------------------------------------------------------------------------------------

bool JXSightDock::checkCanMove(engine::Touch* touch) const
{
    // Until the guide's forced steps are finished no touch counts as a drag, so a lifted finger is
    // then handled as a tap.
    const bool forcedStepDone = InstructController::share()->isFinishForce();
    if (!forcedStepDone) {
        return false;
    }
    const engine::Vec2 location = touch->getLocation();
    // Each axis is tested by itself: with a slop of 10, a move of (7, 7) is not yet a drag, but
    // (10, 0) is.
    return std::abs(location.x - touchBeginPoint.x) >= kDragSlop ||
           std::abs(location.y - touchBeginPoint.y) >= kDragSlop;
}

void JXSightDock::startScroll(engine::Touch* touch)
{
    scrollStartPoint = touch->getLocation();
    operationStartPostition = windowPortTarget ? windowPortTarget->getPosition() : engine::Vec2();
    if (touchDelegate) {
        touchDelegate->onBeginScroll(toTarget(touch->getLocation()));
    }
}

void JXSightDock::stepbyScrolling(engine::Touch* touch)
{
    if (!windowPortTarget) {
        return;
    }
    if (!isScrollBegan) {
        isScrollBegan = true;
        startScroll(touch);
    }
    isProcessingScroll = true;
    // Measured from the start of the drag, not from the last move, so clamped moves do not add up:
    // a finger that went from 100 to 140 puts a target that began at -300 at -260, whatever lay
    // between.
    const engine::Vec2 delta = touch->getLocation() - scrollStartPoint;
    if (touchDelegate) {
        const float scale = windowPortTarget->getScale() != 0 ? windowPortTarget->getScale() : 1.0F;
        touchDelegate->onStepScroll(toTarget(touch->getLocation()), delta * (1 / scale));
    }
    engine::Vec2 position = operationStartPostition + delta;
    boundingPos(position);
    windowPortTarget->setPosition(position);
}

void JXSightDock::sampleVelocity(engine::Touch* touch)
{
    // Noted even for moves too small to sample, so that liftAfterDrag can tell a resting finger
    // from a slow one.
    lastMoveTime = getNowLongTime();
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    engine::Vec2 delta = point - lastTouchPoint;
    // Points times pixels per point over dots per inch: 20 points at 2 pixels each on a 320 dpi
    // screen are 0.125 inch. After a shorter move lastTouchPoint stays, so slow moves add up until
    // they count.
    const float inches = delta.length() * pixelsPerPoint() / deviceDpi();
    if (inches < kMinSampleInches) {
        return;
    }
    // The first sample of a gesture has only a point from an earlier one to compare with, so it
    // records the place and no speed.
    if (!velocitySampled) {
        delta = engine::Vec2();
    }
    lastTouchPoint = point;
    velocitySampled = true;
    glideVelocity = delta;
}

void JXSightDock::dragStep(engine::Touch* touch)
{
    // Once a sample was taken the drag goes on, even if the finger comes back to within the slop
    // of its starting point.
    if (!checkCanMove(touch) && !velocitySampled) {
        return;
    }
    if (touchType == TOUCH_SCROLL && !forceStopScroll && movable) {
        stepbyScrolling(touch);
    }
    sampleVelocity(touch);
}

void JXSightDock::endScrolling(engine::Touch* touch)
{
    if (inertiaEnabled) {
        schedule(&JXSightDock::autoDoMove);
        touchType = TOUCH_AUTO_MOVE;
    }
    isProcessingScroll = false;
    if (touchDelegate) {
        touchDelegate->onEndScroll(toTarget(touch->getLocation()));
    }
}

void JXSightDock::liftAfterDrag(engine::Touch* touch)
{
    if (!forceStopScroll) {
        endScrolling(touch);
    }
    isScrollBegan = false;
    // endScrolling may have scheduled the glide already. A finger that rested before lifting
    // clears the speed, so that glide ends on its first tick without moving the target.
    if (getNowLongTime() - lastMoveTime >= kRestMilliseconds) {
        glideVelocity = engine::Vec2();
    }
}

void JXSightDock::autoDoMove(float /*dt*/)
{
    // A limit of 0 or less means no limit. The sign is kept: a speed of -50 with a limit of 30
    // becomes -30.
    if (maxGlideSpeedX > 0 && std::abs(glideVelocity.x) > static_cast<float>(maxGlideSpeedX)) {
        glideVelocity.x = std::copysign(static_cast<float>(maxGlideSpeedX), glideVelocity.x);
    }
    if (maxGlideSpeedY > 0 && std::abs(glideVelocity.y) > static_cast<float>(maxGlideSpeedY)) {
        glideVelocity.y = std::copysign(static_cast<float>(maxGlideSpeedY), glideVelocity.y);
    }
    applyPos(glideVelocity);
    glideVelocity = glideVelocity * kGlideDecay;
    if (std::abs(glideVelocity.x) <= kGlideStop && std::abs(glideVelocity.y) <= kGlideStop) {
        unschedule(&JXSightDock::autoDoMove);
        touchType = TOUCH_NONE;
        if (touchDelegate) {
            touchDelegate->autoMoveEnd();
        }
    }
}

// --- touches ---------------------------------------------------------------------------------------------------------

void JXSightDock::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::TouchEvent* /*event*/)
{
    unscheduleAllMoves();
    if (fingerMoveMap.size() >= 2) {
        return;
    }
    touchType = TOUCH_NONE;
    for (engine::Touch* touch : touches) {
        if (fingerMoveMap.size() < kMaxFingers) {
            fingerMoveMap.emplace(touch->getID(), touch->getLocation());
        }
    }
    if (!hasTarget(__func__, __LINE__)) {
        return;
    }
    if (fingerMoveMap.size() == 1) {
        // A new gesture has to pass the drag slop again and must not take over the last one's
        // speed.
        velocitySampled = false;
        touchType = TOUCH_SCROLL;
        engine::Touch* touch = touches.front();
        if (!forceStopScroll && movable && touchDelegate) {
            touchDelegate->onSingleTouchBegin(toTarget(touch->getLocation()));
            touchDelegate->onSingleTouchBegin(touch);
        }
        touchBeginPoint = touch->getLocation();
    } else if (fingerMoveMap.size() == 2) {
        touchType = TOUCH_ZOOM;
        if (zoomEnabled) {
            beginZoomMove(fingerMoveMap.begin()->second, std::next(fingerMoveMap.begin())->second);
        }
    }
}

void JXSightDock::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::TouchEvent* /*event*/)
{
    if (movesLocked || !hasTarget(__func__, __LINE__)) {
        return;
    }
    std::vector<engine::Touch*> moved;
    for (engine::Touch* touch : touches) {
        if (tracked(fingerMoveMap, touch)) {
            moved.push_back(touch);
        }
    }
    if (moved.size() == 1) {
        // Also reached when one finger of a pinch moves alone. touchType is then TOUCH_ZOOM, so
        // dragStep does not scroll.
        dragStep(moved.front());
    } else if (moved.size() == 2) {
        if (touchType == TOUCH_ZOOM) {
            stepZoomMove(moved[0]->getLocation(), moved[1]->getLocation(), 0);
        }
    } else {
        // With no tracked finger, or more than two, the gesture is given up: the map is emptied,
        // and further moves are ignored until a new touch-down.
        fingerMoveMap.clear();
    }
}

void JXSightDock::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::TouchEvent* /*event*/)
{
    if (touches.empty()) {
        return;
    }
    // Logged only: the lifted fingers still leave the map.
    hasTarget(__func__, __LINE__);
    const size_t fingers = fingerMoveMap.size();
    if (fingers == 1) {
        // The last finger of a pinch is lifting, and the zoom that was left open ends now.
        // touchType is set back after endZoomMove, which may have changed it, so that the lift
        // below can still end as a drag.
        if (pinchRemainder) {
            endZoomMove();
            pinchRemainder = false;
            touchType = TOUCH_SCROLL;
        }
        engine::Touch* touch = touches.front();
        if (!checkCanMove(touch)) {
            if (touchDelegate) {
                touchDelegate->onSingleTouchEnd(toTarget(touch->getLocation()));
                touchDelegate->onSingleTouchEnd(touch);
            }
        } else if (touchType == TOUCH_SCROLL) {
            liftAfterDrag(touch);
        }
        fingerMoveMap.clear();
    } else if (fingers == 2) {
        for (engine::Touch* touch : touches) {
            fingerMoveMap.erase(touch->getID());
        }
        if (fingerMoveMap.empty()) {
            endZoomMove();
        } else {
            // One finger of the pinch is still down, so the end of the zoom waits until it lifts.
            // Keeping TOUCH_ZOOM stops that finger from scrolling meanwhile.
            pinchRemainder = true;
            touchType = TOUCH_ZOOM;
            isScrollBegan = false;
        }
    } else {
        // Lifted fingers leave the map. Kept there, three fingers that went down together would still fill it after
        // they lifted: the next touch-down would be ignored and its first move would only clear the map, so that
        // whole next gesture, tap or drag, would be lost.
        for (engine::Touch* touch : touches) {
            fingerMoveMap.erase(touch->getID());
        }
        // onTouchesMoved may have emptied the map during an open pinch; the zoom is then ended
        // here.
        if (pinchRemainder) {
            endZoomMove();
            pinchRemainder = false;
        }
        isScrollBegan = false;
    }
}

void JXSightDock::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event)
{
    // A cancelled touch is handled like a lifted one, so that its finger leaves the map and an
    // open pinch or drag comes to its end.
    onTouchesEnded(touches, event);
}
