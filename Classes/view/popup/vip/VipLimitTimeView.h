// The tutorial's gift of a timed VIP: a text and a claim button over a shining background. The claim sends two
// sparkles to the HUD's VIP badge and its build strip, slides the strip in, fades the view out and closes it.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

class RVLabel;

namespace engine {
class ParticleSystem;
}

class VipLimitTimeView : public engine::Creatable<VipLimitTimeView, BasePopWindow> {
public:
    static constexpr float kFadeSeconds = 0.6F;
    static constexpr float kHoldSeconds = 1.0F;
    static constexpr float kSparkleDelay = 0.2F;
    static constexpr float kSparkleFlight = 0.5F;
    static constexpr float kSlideDelay = 0.4F;
    static constexpr float kSlideSeconds = 0.2F;
    static constexpr float kSlideFrom = -50;

    VipLimitTimeView();
    ~VipLimitTimeView() override;

    bool init();
    void onEnter() override;
    void onExit() override;

    void onClaimClick(engine::Ref* sender, engine::ControlEvent event);
    void onClose();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    bool isClaimed() const { return m_claimed; }

private:
    void bindLayout(LayoutBindings& bind) override;
    /// Sends a sparkle from its holder to a HUD node's place, shifted by the offset.
    void sendSparkle(engine::Node* holder, engine::Node* target, engine::Vec2 offset);

    SafeObject<RVLabel> m_text;
    SafeObject<engine::ControlButton> m_claimBtn;
    SafeObject<engine::Node> m_particleNode1;
    SafeObject<engine::Node> m_particleNode2;
    SafeObject<engine::Node> m_root;
    SafeObject<engine::Node> p_bgShineLight;
    SafeObject<engine::Node> m_particle2;
    bool m_claimed = false;
    bool m_closed = false;
};
