// The busy indicator laid over a node while an answer is awaited: a turning spinner and, optionally, a dark shade
// that stops the touches falling on it.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}
class RVModelLayerColor;

class WaitingPanel : public engine::Layer {
public:
    /// The opacity and delay every caller uses.
    static constexpr int kDefaultOpacity = 64;
    static constexpr float kDefaultDelay = 0;
    /// The shade's place in the touch order: before windows, after the controls that must stay live.
    static constexpr int kShadeTouchPriority = 0;

    /// Lays a panel into `parent`: the spinner at `position` and, for an opacity of 0 or more, a shade of `size`
    /// centred there; both appear after `delay` seconds. Null, and nothing shown, without a parent.
    static WaitingPanel* show(engine::Node* parent, const engine::Vec2& position, const engine::Size& size, int opacity,
                              float delay);

    WaitingPanel(const engine::Vec2& position, const engine::Size& size, int opacity);
    ~WaitingPanel() override;

    /// Takes the panel off its parent; a pending appearance never happens.
    void remove();

    /// The steps of `show`; each replaces what an earlier call made.
    void createTouchNode(int opacity);
    void delayAnimation(float delay);
    void dealShowAnimation(float elapsed);
    void createLoadingAnimation();

    RVModelLayerColor* getShade() const { return m_shade; }
    engine::Sprite* getSpinner() const { return m_spinner; }

private:
    SafeObject<RVModelLayerColor> m_shade;
    SafeObject<engine::Sprite> m_spinner;
    int m_opacity = kDefaultOpacity;
    engine::Size m_size;
    engine::Vec2 m_position;
};
