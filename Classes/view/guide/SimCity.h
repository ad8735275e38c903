// The scripted attack on the player's city at the start of the tutorial: fires, smoke and sparks over the city, a
// pan of the city's view, and the prompt with its one attack button.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"

#include <array>

namespace engine {
class ControlButton;
enum class ControlEvent : uint32_t;
} // namespace engine

class RVLabel;

/// The effect node over the city; the black story window puts it on the city's map layer.
class SimCity : public engine::Creatable<SimCity, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "OpenVideo";
    static constexpr float kAttackSeconds = 4.0F;
    static constexpr float kFireStagger = 0.2F;
    static constexpr float kMoveSeconds = 6.0F;
    static constexpr engine::Vec2 kAttackPan{80, -50};
    static constexpr engine::Vec2 kSecondPosition{-2300, -1100};

    ~SimCity() override = default;
    virtual bool init();
    /// Lets go of the timeline's completion call, which would otherwise keep the node alive.
    void cleanup() override;
    void playAttack();
    void move();
    void onAttackComplete() {}

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch*, engine::TouchEvent*) override {}
    void onTouchEnded(engine::Touch*, engine::TouchEvent*) override {}

    /// A touch is claimed only inside it; nothing sets it.
    engine::Node* hitNode = nullptr;

    // Read by tests.
    engine::Node* getFire(int index) const { return fires().at(static_cast<size_t>(index)); }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// The staggered fires, in the order they light.
    std::array<engine::Node*, 5> fires() const { return {m_fire1, m_fire2, m_fire3, m_fire4, m_fire5}; }

    SafeObject<engine::Node> m_fire1;
    SafeObject<engine::Node> m_fire2;
    SafeObject<engine::Node> m_fire3;
    SafeObject<engine::Node> m_fire4;
    SafeObject<engine::Node> m_fire5;
    SafeObject<engine::Node> m_smoke1;
    SafeObject<engine::Node> m_smoke2;
    SafeObject<engine::Node> m_smoke3;
    SafeObject<engine::Node> m_smoke4;
    SafeObject<engine::Node> m_smoke5;
    SafeObject<engine::Node> m_loopFire1;
    SafeObject<engine::Node> m_loopFire2;
    SafeObject<engine::Node> m_loopFire3;
    SafeObject<engine::Node> m_loopFire4;
    SafeObject<engine::Node> m_bigfire1;
    SafeObject<engine::Node> m_bigfire2;
    SafeObject<engine::Node> m_loopSmoke1;
    SafeObject<engine::Node> m_loopSmoke2;
};

/// The prompt between two opening steps; its button closes it and moves the tutorial on.
class SimCityAttack : public engine::Creatable<SimCityAttack, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "OpenVIdeoAttack";
    static constexpr float kShadeFadeSeconds = 0.3F;
    static constexpr int kShadeOpacity = 210;
    static constexpr float kPopSeconds = 0.2F;
    /// The common sheet with the prompt's picture.
    static constexpr int kSheet = 200;

    SimCityAttack();
    ~SimCityAttack() override;

    virtual bool init();
    void onAttackClick(engine::Ref* sender, engine::ControlEvent event);

    engine::ControlButton* getStartAttack() const { return m_startAttack; }
    RVLabel* getContentTxt() const { return m_contentTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_startAttack;
    SafeObject<RVLabel> m_contentTxt;
    SafeObject<engine::Node> m_mainNode;
};
