// An invisible node that turns a rectangle centred on its position into a touch target with handlers.
#pragma once

#include "Ext/RVUsualMeths.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <functional>

class RVUsualMeths::RVButtonNode : public engine::Creatable<RVUsualMeths::RVButtonNode, engine::Node>,
                                   public engine::TouchDelegate {
public:
    /// Decides whether the node claims a touch; when set, nothing else runs at the start of a touch.
    using RawBegan = std::function<bool(RVButtonNode*, engine::Touch*, engine::TouchEvent*)>;
    using RawPhase = std::function<void(RVButtonNode*, engine::Touch*, engine::TouchEvent*)>;
    /// Told whether the touch is inside the rectangle.
    using InsideHandler = std::function<void(bool inside)>;

    static constexpr int kDefaultPriority = 1;

    ~RVButtonNode() override;
    bool init(const engine::Size& touchSize);

    const engine::Size& getTouchSize() const { return m_touchSize; }
    void setTouchSize(const engine::Size& size) { m_touchSize = size; }
    bool getSwallow() const { return m_swallow; }
    void setSwallow(bool swallow);
    int getPriority() const { return m_priority; }
    void setPriority(int priority);

    RawBegan getTouchBegan() const { return m_touchBegan; }
    void setTouchBegan(RawBegan handler) { m_touchBegan = std::move(handler); }
    RawPhase getTouchMoved() const { return m_touchMoved; }
    void setTouchMoved(RawPhase handler) { m_touchMoved = std::move(handler); }
    RawPhase getTouchEnded() const { return m_touchEnded; }
    void setTouchEnded(RawPhase handler) { m_touchEnded = std::move(handler); }
    RawPhase getTouchCancelled() const { return m_touchCancelled; }
    void setTouchCancelled(RawPhase handler) { m_touchCancelled = std::move(handler); }
    InsideHandler getTouchDoBegin() const { return m_doBegin; }
    void setTouchDoBegin(InsideHandler handler) { m_doBegin = std::move(handler); }
    InsideHandler getTouchDoMove() const { return m_doMove; }
    void setTouchDoMove(InsideHandler handler) { m_doMove = std::move(handler); }
    InsideHandler getTouchDoEnd() const { return m_doEnd; }
    void setTouchDoEnd(InsideHandler handler) { m_doEnd = std::move(handler); }
    InsideHandler getTouchDoCancel() const { return m_doCancel; }
    void setTouchDoCancel(InsideHandler handler) { m_doCancel = std::move(handler); }

    /// Strictly inside the rectangle of the touch size centred on the position, in the parent's space.
    bool isTouchInNode(engine::Touch* touch) const;
    /// Registers again with the current priority and swallow flag.
    void resetTouch();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void registerTouch();
    void unregisterTouch();

    engine::Size m_touchSize;
    bool m_swallow = false;
    int m_priority = kDefaultPriority;
    RawBegan m_touchBegan;
    RawPhase m_touchMoved;
    RawPhase m_touchEnded;
    RawPhase m_touchCancelled;
    InsideHandler m_doBegin;
    InsideHandler m_doMove;
    InsideHandler m_doEnd;
    InsideHandler m_doCancel;
    bool m_registered = false;
};
