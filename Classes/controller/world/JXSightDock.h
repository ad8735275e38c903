#pragma once
// The pan-and-zoom camera of every scrollable map: an invisible layer that takes the fingers and moves and scales one
// other node, keeping it inside its world bound, and reports each gesture to its owner.

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <map>

namespace engine {
class FiniteTimeAction;
class Touch;
} // namespace engine

enum RV_TOUCH_TYPE : int32_t {
    TOUCH_NONE = 0,
    TOUCH_SCROLL = 1,
    TOUCH_AUTO_MOVE = 3,
    TOUCH_ZOOM = 4,
    TOUCH_AUTO_ZOOM = 5,
};

/// What the camera tells its owner. Points are in the target's space unless said otherwise.
class ITouchDelegate {
public:
    virtual bool onBeginScroll(const engine::Vec2& point) { return true; }
    virtual void onEndScroll(const engine::Vec2& point) {}
    /// `delta`: the finger's way since the drag started, divided by the scale.
    virtual void onStepScroll(const engine::Vec2& point, const engine::Vec2& delta) {}
    virtual void onSingleTouchBegin(const engine::Vec2& point) {}
    virtual void onSingleTouchEnd(const engine::Vec2& point) {}
    /// The two fingers in window points.
    virtual void onBeginZoom(const engine::Vec2& first, const engine::Vec2& second) {}
    virtual void onStepZoom(const engine::Vec2& first, const engine::Vec2& second) {}
    virtual void autoMoveEnd() {}
    /// The scale the camera settles on.
    virtual void onEndZoom(float scale) {}
    virtual void onSingleTouchBegin(engine::Touch* touch) {}
    virtual void onSingleTouchEnd(engine::Touch* touch) {}

protected:
    ~ITouchDelegate() = default;
};

class JXSightDock : public engine::Creatable<JXSightDock, engine::Layer> {
public:
    /// The tag of the move action of `scrollToPoint`.
    static constexpr int kMoveActionTag = 10000;
    /// A drag starts once the finger has moved this far along one axis.
    static constexpr float kDragSlop = 15.0F;
    /// The map may not be dragged down past its top edge: this much of it stays above the window.
    static constexpr float kTopMargin = 40.0F;
    static constexpr float kGlideDecay = 0.96F;
    static constexpr float kGlideStop = 0.5F;
    /// A finger resting this long before it lifts leaves no glide.
    static constexpr int kRestMilliseconds = 80;
    /// The spring-back settles between these shares of the zoom limits.
    static constexpr float kOverZoomShare = 0.8F;
    static constexpr float kUnderZoomShare = 1.2F;
    /// The first spring-back step is this share of the way; each next one 0.95 of the last.
    static constexpr float kSpringSteps = 18.999996376037597F;
    static constexpr float kSpringDecay = 0.95F;
    /// Finger moves below this many inches take no velocity sample.
    static constexpr float kMinSampleInches = 0.0033333334F;
    /// A finger's move turns into inches by the device's own density; a platform that reports none is taken at this.
    static constexpr float kFallbackDpi = 160.0F;
    static constexpr size_t kMaxFingers = 3;

    JXSightDock();
    ~JXSightDock() override;
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override;

    // --- owners' settings ------------------------------------------------------------------------------------------
    void setWindowPortTarget(engine::Node* target) { windowPortTarget = target; }
    engine::Node* getWindowPortTarget() const { return windowPortTarget; }
    void setTouchDelegate(ITouchDelegate* delegate) { touchDelegate = delegate; }
    virtual ITouchDelegate* getTouchDelegate() const { return touchDelegate; }
    void setWindowsSize(int32_t width, int32_t height)
    {
        windowsWidth = width;
        windowsHeight = height;
    }

    virtual float getCurZoomScale() const { return curZoomScale; }
    virtual void setCurZoomScale(float scale) { curZoomScale = scale; }
    virtual float getTouchSlot() const { return touchSlot; }
    virtual void setTouchSlot(float slot) { touchSlot = slot; }
    virtual bool getForceStopScroll() const { return forceStopScroll; }
    virtual void setForceStopScroll(bool stop) { forceStopScroll = stop; }
    virtual bool getMovable() const { return movable; }
    virtual void setMovable(bool on) { movable = on; }
    virtual bool getTouchable() const { return touchable; }
    virtual void setTouchable(bool on) { touchable = on; }
    virtual float getZoomLimitationMin() const { return zoomLimitationMin; }
    virtual void setZoomLimitationMin(float scale) { zoomLimitationMin = scale; }
    virtual float getZoomLimitationMax() const { return zoomLimitationMax; }
    virtual void setZoomLimitationMax(float scale) { zoomLimitationMax = scale; }
    virtual RV_TOUCH_TYPE getRV_TOUCH_TYPE() const { return touchType; }
    virtual void setRV_TOUCH_TYPE(RV_TOUCH_TYPE type) { touchType = type; }
    virtual std::map<int32_t, engine::Vec2> getFingerMoveMap() const { return fingerMoveMap; }
    virtual void setFingerMoveMap(std::map<int32_t, engine::Vec2> fingers) { fingerMoveMap = std::move(fingers); }
    virtual engine::Vec2 getScrollStartPoint() const { return scrollStartPoint; }
    virtual void setScrollStartPoint(engine::Vec2 point) { scrollStartPoint = point; }
    virtual engine::Vec2 getOperationStartPostition() const { return operationStartPostition; }
    virtual void setOperationStartPostition(engine::Vec2 point) { operationStartPostition = point; }
    virtual float getZoomFingersDistance() const { return zoomFingersDistance; }
    virtual void setZoomFingersDistance(float distance) { zoomFingersDistance = distance; }
    virtual engine::Vec2 getNSZoomCenter() const { return NSZoomCenter; }
    virtual void setNSZoomCenter(engine::Vec2 point) { NSZoomCenter = point; }
    virtual engine::Vec2 getWSZoomCenter() const { return WSZoomCenter; }
    virtual void setWSZoomCenter(engine::Vec2 point) { WSZoomCenter = point; }
    virtual float getZoomOldScale() const { return zoomOldScale; }
    virtual void setZoomOldScale(float scale) { zoomOldScale = scale; }
    virtual engine::Rect getWorldBound() const { return worldBound; }
    virtual void setWorldBound(engine::Rect bound) { worldBound = bound; }
    virtual bool getIsProcessingScroll() const { return isProcessingScroll; }
    virtual bool getIsProcessingZoom() const { return isProcessingZoom; }
    virtual bool getIsLongClickCheckingScheduled() const { return isLongClickCheckingScheduled; }
    virtual bool getIsScrollBegan() const { return isScrollBegan; }
    virtual void setIsScrollBegan(bool began) { isScrollBegan = began; }
    virtual bool getIsAutoZoom() const { return isAutoZoom; }
    virtual void setIsAutoZoom(bool on) { isAutoZoom = on; }

    // --- moves ---------------------------------------------------------------------------------------------------
    static float getResoledRate() { return 1.0F; }
    /// The smallest scale at which the world bound still covers the window.
    float getMinZoomSize() const;
    /// The target-space point under the window's centre.
    engine::Vec2 getCurrentCenterTilePoint() const;
    /// Clamps a proposed target position to the world bound.
    bool boundingPos(engine::Vec2& position);
    void applyPos(const engine::Vec2& delta);
    void scrollToPoint(engine::Vec2 point, engine::FiniteTimeAction* callback, bool animated);
    void updatePosition(engine::Vec2 point, bool animated, float duration, bool clamp);
    void unscheduleAllMoves();
    void applyZoomMoving(float scale);
    void beginZoomMove(const engine::Vec2& first, const engine::Vec2& second);
    void stepZoomMove(const engine::Vec2& first, const engine::Vec2& second, float forcedScale);
    void endZoomMove();
    void startScroll(engine::Touch* touch);
    void stepbyScrolling(engine::Touch* touch);
    void endScrolling(engine::Touch* touch);
    void autoDoMove(float dt);
    void autoDoZoom(float dt);
    bool checkCanMove(engine::Touch* touch) const;
    static int64_t getNowLongTime();

    bool zoomEnabled = true;
    bool inertiaEnabled = true;
    bool springBackEnabled = true;
    bool movesLocked = false;
    int32_t maxGlideSpeedX = 0;
    int32_t maxGlideSpeedY = 0;

private:
    void teardown();
    engine::Vec2 toTarget(const engine::Vec2& location) const;
    engine::Vec2 toWindow(const engine::Vec2& targetPoint) const;
    void dragStep(engine::Touch* touch);
    void sampleVelocity(engine::Touch* touch);
    void liftAfterDrag(engine::Touch* touch);
    /// Logs and answers false when the owner set no target.
    bool hasTarget(const char* function, int line) const;
    float springTarget(float scale) const;

    float curZoomScale = 1.0F;
    float touchSlot = 6.25F;
    bool forceStopScroll = false;
    bool movable = true;
    bool touchable = true;
    float zoomLimitationMin = 0;
    float zoomLimitationMax = 0;
    RV_TOUCH_TYPE touchType = TOUCH_NONE;
    std::map<int32_t, engine::Vec2> fingerMoveMap;
    engine::Vec2 scrollStartPoint{};
    engine::Vec2 operationStartPostition{};
    float zoomFingersDistance = 0;
    engine::Vec2 NSZoomCenter{};
    engine::Vec2 WSZoomCenter{};
    float zoomOldScale = 0;
    engine::Rect worldBound{};
    bool isProcessingScroll = false;
    bool isProcessingZoom = false;
    bool isLongClickCheckingScheduled = false;
    bool isScrollBegan = false;
    ITouchDelegate* touchDelegate = nullptr;
    engine::Node* windowPortTarget = nullptr;
    bool isAutoZoom = true;
    int32_t windowsHeight = 0;
    engine::Vec2 touchBeginPoint{};
    int64_t lastMoveTime = 0;
    engine::Vec2 lastTouchPoint{};
    engine::Vec2 glideVelocity{};
    bool velocitySampled = false;
    float springStep = 0;
    bool pinchRemainder = false;
    int32_t windowsWidth = 0;
};
