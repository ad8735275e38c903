// The outcome of a lost stage: the same army summary as a victory, three ways to grow stronger (two of them lead to
// a city building), the battle report on demand and a retry of the stage.
#pragma once

#include "view/popup/challenge/ChallengeWinWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <functional>
#include <string>

/// The advice of the defeat window.
class ChallengeLoseHelp : public engine::Creatable<ChallengeLoseHelp, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ChallengeRewardI02PathV2";
    /// The equipment building and the troop-levy building.
    static constexpr int kForge = 429000;
    static constexpr int kLevyHall = 430000;

    bool init();
    void onGo01Click();
    void onGo02Click();

private:
    void bindLayout(LayoutBindings& bind) override;
    static void goToBuilding(int type);

    SafeObject<RVLabel> m_nameTxt01;
    SafeObject<RVLabel> m_desTxt01;
    SafeObject<engine::ControlButton> m_goto01;
    SafeObject<RVLabel> m_nameTxt02;
    SafeObject<RVLabel> m_desTxt02;
    SafeObject<engine::ControlButton> m_goto02;
    SafeObject<RVLabel> m_nameTxt03;
    SafeObject<RVLabel> m_desTxt03;
};

class ChallengeLoseWindow : public engine::Creatable<ChallengeLoseWindow, ChallengeOutcomeWindow> {
public:
    static constexpr std::string_view kLayout = "ChallengeReward02V2";

    bool init();
    void onClose();
    void onRetry();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::ControlButton> m_retryButton;
};

/// A won stage that finished its line: the line's name and medal, with four effects; a touch anywhere closes it.
class ChallengeStageCompleteWindow : public engine::Creatable<ChallengeStageCompleteWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ChallengeReward03V2";
    static constexpr int kTouchPriority = -1;

    ~ChallengeStageCompleteWindow() override;

    virtual bool init(const std::string& name, const std::string& medal);
    void onEnter() override;
    void onExit() override;
    void playParticle(engine::Ref* particle);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_titleTxt;
    SafeObject<RVLabel> m_extraTxt;
    SafeObject<RVLabel> m_desTxt;
    SafeObject<engine::Node> p_bgShineLight;
    SafeObject<engine::Node> p_bg;
    SafeObject<engine::Node> p_huangGuan;
    SafeObject<engine::Node> p_qiZi;
    SafeObject<engine::Sprite> m_rankIcon;
};

namespace challenge {
/// Stops, hides and attaches a particle of the name to the holder, and starts it on the owner's next action step.
/// Before the particle sheets load there is no particle, and nothing is attached.
void attachParticle(engine::Node* owner, engine::Node* holder, const std::string& name,
                    const std::function<void(engine::Ref*)>& play);
} // namespace challenge
