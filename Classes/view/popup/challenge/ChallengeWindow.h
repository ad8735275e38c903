// The entry page of the stage challenges: the current stage line with its medal and best result, and either the
// start (troops at home) or the count-down of the troops coming back with its speed-up.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

#include <cstdint>
#include <string>

class ChallengeWindow : public engine::Creatable<ChallengeWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "ChallengeWindowV2";
    /// The ranking kind of challenge progress.
    static constexpr int kRankKind = 5;
    /// The march kind of committing troops to a stage line.
    static constexpr int kDeployMarch = 1000;

    ChallengeWindow();
    ~ChallengeWindow() override;

    /// The one window; made on first use, null when it cannot be made.
    static ChallengeWindow* getInstance();
    /// Whether the one window exists and stands on the popup stack; never makes one.
    static bool isShowed();
    /// The one window when it exists; never makes one.
    static ChallengeWindow* existing();

    bool init();
    void onEnter() override;
    void onExit() override;

    using BasePopWindow::update;
    void update();
    void onTimer(float elapsed);
    engine::Node* getGuideNode(const std::string& name);

    void onStart();
    void onCheckRank();
    void onCheckReward();
    void onWithdraw();
    /// The list of returning troops; no button leads here.
    void onShowWithdrawArmy();

    int32_t getRecoveryTime() const { return m_recoveryTime; }
    const std::string& getRewardText() const { return m_rewardText; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void restartTimer();

    int32_t m_recoveryTime = 0;
    std::string m_rewardText;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<RVLabel> m_currentName;
    SafeObject<RVLabel> m_currentLittleName;
    SafeObject<RVLabel> m_highName;
    SafeObject<engine::Node> m_medalNode;
    SafeObject<engine::ControlButton> m_tanhaoButton;
    SafeObject<engine::Node> m_ruleNode;
    SafeObject<RVLabel> m_describe;
    SafeObject<engine::Node> m_startNode;
    SafeObject<RVLabel> m_hintTxt;
    SafeObject<engine::ControlButton> m_startButton;
    SafeObject<engine::Node> m_rankNode;
    SafeObject<engine::ControlButton> m_rankButton;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<engine::ControlButton> m_rewardButton;
    SafeObject<engine::Node> m_withdrawNode;
    SafeObject<engine::ControlButton> m_withdrawBtn;
    SafeObject<RVLabel> m_leftPower;
    SafeObject<RVLabel> m_resTxt;
};
