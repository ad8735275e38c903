// Layers: window-sized nodes that take touches and keys, and the coloured layer.
#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Touch;
class TouchEvent;

class Layer : public Creatable<Layer, Node>, public TouchDelegate, public KeypadDelegate {
public:
    /// All fingers of an event at once (standard), or each finger on its own (targeted).
    enum class TouchMode { AllAtOnce, OneByOne };
    static constexpr int kDefaultTouchPriority = 0;

    Layer();
    ~Layer() override;
    bool init();
    void onEnter() override;
    void onExit() override;

    /// Registered with the touch dispatcher while the layer is running.
    virtual void setTouchEnabled(bool enabled);
    virtual bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    /// Takes effect at once on a registered layer.
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_touchPriority; }
    /// Targeted only: a claimed touch reaches no later handler.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    /// Called when the layer must register; by default as a targeted or standard delegate by its mode.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    // Targeted handlers; the default does not claim.
    bool onTouchBegan(Touch* touch, TouchEvent* event) override;
    void onTouchMoved(Touch* touch, TouchEvent* event) override;
    void onTouchEnded(Touch* touch, TouchEvent* event) override;
    void onTouchCancelled(Touch* touch, TouchEvent* event) override;
    // Standard handlers.
    void onTouchesBegan(const std::vector<Touch*>& touches, TouchEvent* event) override;
    void onTouchesMoved(const std::vector<Touch*>& touches, TouchEvent* event) override;
    void onTouchesEnded(const std::vector<Touch*>& touches, TouchEvent* event) override;
    void onTouchesCancelled(const std::vector<Touch*>& touches, TouchEvent* event) override;

    /// Registered with the key pad dispatcher while running.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

private:
    void registerInput();
    void unregisterInput();
    void reRegisterTouch();
    void registerKeypad();
    void unregisterKeypad();
    bool m_touchEnabled = false;
    bool m_touchRegistered = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = kDefaultTouchPriority;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
    bool m_keypadRegistered = false;
};

/// A layer filled with one colour; by default black, fully transparent and the size of the window.
class LayerColor : public Creatable<LayerColor, Layer> {
public:
    LayerColor();
    ~LayerColor() override;
    bool init();
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    std::optional<Rect> getDrawBounds() const override;

private:
    BlendFunc m_blendFunc = kBlendAlphaNonPremultiplied;
};

} // namespace engine
