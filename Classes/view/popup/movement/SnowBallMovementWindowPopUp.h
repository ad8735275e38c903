// The snowball stage of the Christmas event: a snowman to hit, five slots that show the snowball's level, the stage's
// count-down, the throws left, the experience of a hit, buying a snowball, a throw paid with a resource and one of
// several balls paid with gold, and the help. A plain node: whoever creates it adds it to a parent.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

#include <array>
#include <string>
#include <string_view>

class RVLabel;
class RVLabelBMFont;
class WaitingPanel;

namespace engine {
class Sprite;
}

class SnowBallMovementWindowPopUp : public engine::Creatable<SnowBallMovementWindowPopUp, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "SnowBallMovementView";
    static constexpr const char* kRefresh = "christmas.snow.end";
    static constexpr int kLastLevel = 5;
    /// A throw of the gold kind and of the resource kind.
    static constexpr int kGoldThrowMode = 3;
    static constexpr int kResourceThrowMode = 1;
    /// A throw that the server never answers frees the buttons after this long.
    static constexpr float kThrowWaitSeconds = 15;
    static constexpr int kFlightSteps = 20;
    /// The flight's curve turns on the line x = 250; 1000 is four times that.
    static constexpr float kTurningLine4 = 1000;
    static constexpr float kCaptionWidth = 400;
    static constexpr float kCaptionHeight = 60;

    SnowBallMovementWindowPopUp();
    ~SnowBallMovementWindowPopUp() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void refreshMovementInterface();
    void refreshMovementShow();
    void refreshMovementData(engine::Ref* object);
    void onStartTimer(float elapsed);
    static std::string getTimeInfoStr(int seconds);

    void onBuySnowBall(engine::Ref* sender, engine::ControlEvent event);
    void dealThrowBall(engine::Ref* sender, engine::ControlEvent event);
    void onUseGoldBall(engine::Ref* sender, engine::ControlEvent event);
    void dealHelp(engine::Ref* sender, engine::ControlEvent event);
    void confirmBallFun();
    /// The throw's request: the snowball stage has none on the wire, so nothing goes out; the wait for an answer
    /// ends after `kThrowWaitSeconds`.
    void sendThrowBallCmd(int kind);
    void requestMovementData();
    /// The throw's success: plays the throw.
    void callCmdBackSuccess(engine::Ref* object);

    // The throw animation.
    void playSnowEffect(int gold);
    void resetBallPosition();
    void dealMoveBall(engine::Ref* object);
    void playBallExplode();
    void playBallEnd();
    void showRewardAnimition();
    void showRewardAnimition(float unused);
    void showEndBallAni();

    /// The flight's points from the slot (sx, sy) to the target (tx, ty): 19 on the curve, then the target itself.
    /// Where the curve has no real solution the ball flies straight.
    static std::array<engine::Vec2, kFlightSteps> flightPoints(float sx, float sy, float tx, float ty);
    /// The multiplier text of a level: "X2", "X3", "X5", "X10"; empty at level 1.
    static std::string multiplierText(int level);

    bool isThrowBusy() const { return throwBusy; }
    bool isTimerRunning() const { return timerRunning; }
    int getGoldBallFlag() const { return goldBallFlag; }
    int getThrowMode() const { return throwMode; }
    int getShownLevel() const { return shownLevel; }
    bool hasWaitingPanels() const;
    engine::ControlButton* getBuyButton() const { return m_buyBtn; }
    engine::ControlButton* getResThrowButton() const { return m_resThrowBtn; }
    engine::ControlButton* getGoldThrowButton() const { return m_goldThrowBtn; }
    RVLabel* getLeftTimeLabel() const { return m_leftTimeLabel; }
    RVLabel* getLeftThrowCountLabel() const { return m_leftThrowCountLabel; }
    RVLabel* getExpLabel() const { return m_expLabel; }
    RVLabel* getLeftTimeTitleLabel() const { return m_leftTimeTitleLabel; }
    RVLabelBMFont* getRewardText(int index) const;
    engine::Node* getBallNode(int level) const;
    engine::Node* getThrowBallNode() const { return m_throwBallNode; }
    engine::Node* getTargetNode() const { return m_targetNode; }
    engine::Node* getSnowManNode() const { return m_snowManNode; }
    engine::Node* getIdlePose() const { return m_daijiNode; }
    engine::Node* getHitPose() const { return m_beijiNode; }
    engine::Node* getRewardNode() const { return m_rewardNode; }
    engine::Node* getBuyNode() const { return m_buyNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void fitCaption(RVLabel* label);
    void showThrowPanels();
    void removeWaitingPanels();
    /// Frees the buttons `kThrowWaitSeconds` after the latest buy or throw, unless its answer comes first.
    void awaitAnswer();
    void throwWaitEnded(float elapsed);
    void showPose(engine::Node* pose);
    void setRewardText(RVLabelBMFont* text, const std::string& value, float fadeIn, float hold, float fadeOut);

    bool timerRunning = false;
    bool timerWanted = false;
    bool throwBusy = false;
    SafeObject<WaitingPanel> buyWaitingPanel;
    SafeObject<WaitingPanel> goldThrowWaitingPanel;
    SafeObject<WaitingPanel> resThrowWaitingPanel;
    int goldBallFlag = 0;
    int throwMode = 0;
    double throwDelayMs = 0;
    double flightTimeMs = 0;
    int shownLevel = 0;

    SafeObject<engine::ControlButton> m_resThrowBtn;
    SafeObject<RVLabel> m_throwBtnResNum;
    SafeObject<RVLabel> m_resThrowBtnName;
    SafeObject<engine::ControlButton> m_goldThrowBtn;
    SafeObject<RVLabel> m_throwBtnGoldNum;
    SafeObject<RVLabel> m_goldThrowBtnName;
    SafeObject<RVLabel> m_leftTimeTitleLabel;
    SafeObject<RVLabel> m_leftTimeLabel;
    SafeObject<RVLabel> m_expTitleLabel;
    SafeObject<RVLabel> m_expLabel;
    SafeObject<engine::ControlButton> m_buyBtn;
    SafeObject<RVLabel> m_buyBtnName;
    SafeObject<RVLabel> m_buyBtnGoldNum;
    std::array<SafeObject<engine::Node>, kLastLevel> m_ballNodes;
    SafeObject<engine::Node> m_throwBallNode;
    SafeObject<engine::Node> m_targetNode;
    SafeObject<engine::Node> m_snowManNode;
    SafeObject<engine::Node> m_daijiNode;
    SafeObject<engine::Node> m_beijiNode;
    SafeObject<engine::Node> m_rewardNode;
    SafeObject<RVLabelBMFont> m_rewardTxt1;
    SafeObject<RVLabelBMFont> m_rewardTxt2;
    SafeObject<RVLabelBMFont> m_rewardTxt3;
    SafeObject<engine::Sprite> m_ExpSpr;
    SafeObject<RVLabel> m_leftThrowCountLabel;
    SafeObject<engine::Sprite> m_resourceSprite;
    SafeObject<engine::Node> m_buyNode;
};
