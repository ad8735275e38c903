// Layers that keep touches from what lies beneath them, and the hit tests they share with the whole game.
#pragma once

#include "engine/scene/Layer.h"

#include <functional>

namespace engine {
class Touch;
}

/// Whether the node and all its ancestors are visible.
bool isNodeVisible(const engine::Node* node);
/// Whether the touch lies in the node's box, taken in its parent's space; false for a null node or one without a
/// parent.
bool isNodeContainTouch(const engine::Node* node, const engine::Touch* touch);

/// A plain layer that claims and swallows the touches that begin inside it while it is visible.
class RVModelLayer : public engine::Layer {
public:
    ~RVModelLayer() override = default;
    static constexpr int kDefaultTouchPriority = 1;

    static RVModelLayer* create();
    explicit RVModelLayer(bool restrainTouchInside);

    virtual bool init();
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;
    /// Moves a registered layer to its new place in the dispatch order at once; the same priority does nothing.
    void setTouchPriority(int priority) override;
    int getTouchPriority() const override { return m_touchPriority; }
    virtual bool getRestraintTouchInside() const { return m_restrainTouchInside; }
    virtual void setRestraintTouchInside(bool restrain) { m_restrainTouchInside = restrain; }

private:
    int m_touchPriority = kDefaultTouchPriority;
    bool m_restrainTouchInside = true;
};

/// A coloured layer that claims touches as `RVModelLayer` does and reports a tap on itself: a touch that ends
/// without having moved more than `kTapSlop` points from where it began.
class RVModelLayerColor : public engine::LayerColor {
public:
    using TouchFunction = std::function<void(engine::Touch*)>;
    static constexpr int kDefaultTouchPriority = 1;
    static constexpr float kTapSlop = 5;

    static RVModelLayerColor* create();
    explicit RVModelLayerColor(bool restrainTouchInside);
    ~RVModelLayerColor() override;

    virtual bool init();
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;
    void setTouchPriority(int priority) override;
    int getTouchPriority() const override { return m_touchPriority; }
    virtual bool getRestraintTouchInside() const { return m_restrainTouchInside; }
    virtual void setRestraintTouchInside(bool restrain) { m_restrainTouchInside = restrain; }
    /// Called with the touch of each tap; an empty function stops the reports.
    void setTouchFunction(TouchFunction function) { m_touchFunction = std::move(function); }

private:
    int m_touchPriority = kDefaultTouchPriority;
    bool m_restrainTouchInside = true;
    TouchFunction m_touchFunction;
    engine::Vec2 m_startPoint;
    bool m_moved = false;
};
