// The HUD's power-change bar, which rolls the shown power to the new total, and the commander experience flash.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/base/Color.h"
#include "engine/input/TouchDelegate.h"

class RVLabel;
class RVLabelBMFont;

/// Rolls its middle number from the last shown power to the player's total in about fifty steps, with the change
/// beside it and a particle burst. Hidden until the first change, visible after it.
class PowerValueBar : public engine::Creatable<PowerValueBar, RvAnimNode>, public engine::TouchDelegate {
public:
    PowerValueBar();
    ~PowerValueBar() override;
    static constexpr float kStepSeconds = 0.02F;
    static constexpr double kRollSteps = 50;
    static constexpr float kBurstDelay = 11.0F / 60.0F;
    static constexpr float kLabelGap = 10;
    static constexpr float kMiddleY = -4;
    static constexpr int kTouchPriority = 3;
    static inline const engine::Color3B kLossColour{220, 42, 42};
    static inline const engine::Color3B kGainColour{96, 216, 223};

    virtual bool init();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    /// Starts a roll to the player's total power, or moves the target of the running one.
    void updatePowerValue();
    /// Restarts the burst and shows it.
    void displayParticles(engine::Ref* particle);

    bool isRolling() const { return m_isRolling; }
    double getRollValue() const { return m_rollValue; }
    double getRollTarget() const { return m_rollTarget; }
    RVLabelBMFont* getMiddleLabel() const { return m_labelMiddle; }
    RVLabel* getRightLabel() const { return m_labelRight; }

private:
    void bindLayout(LayoutBindings& bind) override;
    virtual void rollStep(float elapsed);
    void showRollValue();

    SafeObject<RVLabel> m_labelLeft;
    SafeObject<RVLabelBMFont> m_labelMiddle;
    SafeObject<RVLabel> m_labelRight;
    SafeObject<engine::Node> m_particleNode;
    bool m_isRolling = false;
    double m_rollValue = 0;
    double m_rollTarget = 0;
    double m_rollStep = 0;
};

/// Flashes "Experience +n" for a moment when a finished upgrade pays out commander experience.
class GeneralExpBar : public engine::Creatable<GeneralExpBar, engine::Node> {
public:
    ~GeneralExpBar() override = default;
    static constexpr float kFontSize = 24;
    static constexpr float kLabelY = -12;
    static constexpr float kFadeInSeconds = 0.33F;
    static constexpr float kHoldSeconds = 1.5F;
    static constexpr float kFadeOutSeconds = 0.17F;
    static inline const engine::Color3B kTextColour{254, 221, 0};

    virtual bool init();
    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override { engine::Node::onExit(); }
    /// Shows the gain; nothing for a gain below 1.
    void addGeneralExp(int gain);

    RVLabel* getLabel() const { return m_expLabel; }

private:
    RVLabel* m_expLabel = nullptr;
};

/// Makes the node and everything below it follow its opacity, so that one fade reaches them all.
void cascadeOpacityThroughTree(engine::Node* node);
