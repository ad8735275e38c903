/*
 * Runs the entry page of the stage challenges, with one shared window kept in s_instance. update
 * reads the controller's state, writes the stage line's texts and medal, and chooses between two
 * modes: idle with the start controls, or troops returning with the withdraw controls. In the
 * second mode a timer compares m_recoveryTime with the world time on each tick, and once that time
 * has passed it stops itself and asks for fresh state. onExit drops the timer, and onEnter brings
 * it back if time is still left.
 */
#include "view/popup/challenge/ChallengeWindow.h"

#include "view/popup/challenge/ChallengeAwardPreviewWindow.h"
#include "view/popup/challenge/ChallengeShared.h"
#include "view/popup/challenge/ChallengeWithdrawingWindow.h"

#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/PlayerRankListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

namespace {

constexpr const char* kSheet = "challengeV2";
constexpr int32_t kIdle = 0;
// All bits set, which is 4294967295 in 32 bits; onStart passes it where a march would name its
// target.
constexpr uint32_t kNoTarget = ~0U;

// A plain pointer that does not keep the window alive; the destructor clears it so that it cannot
// outlast the object.
ChallengeWindow* s_instance = nullptr;

} // namespace

ChallengeWindow::ChallengeWindow()
{
    // The sheet is requested before init loads the layout and creates the medal sprite. The
    // destructor's call with false is the counterpart, so the two must stay paired.
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, true);
}

ChallengeWindow::~ChallengeWindow()
{
    // This is tied to destruction, not to closing, so it is also posted for a window that was made
    // but never shown.
    challenge::postGuide("challenge_WAITING");
    RVReloadRes::do_resource_by_zpv_common_name(kSheet, false);
    // A window made directly through create() is not the shared one, and its end must leave the
    // shared pointer alone.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

ChallengeWindow* ChallengeWindow::getInstance()
{
    if (!s_instance) {
        // When create() fails the pointer stays null, so the caller gets null and the next call
        // tries again.
        s_instance = create();
    }
    return s_instance;
}

bool ChallengeWindow::isShowed()
{
    // Existing is not enough: getInstance makes a window that has no parent until it is added to a
    // view.
    return s_instance && s_instance->getParent();
}

ChallengeWindow* ChallengeWindow::existing()
{
    return s_instance;
}

void ChallengeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_currentName", m_currentName);
    bind.member("m_currentLittleName", m_currentLittleName);
    bind.member("m_highName", m_highName);
    bind.member("m_medalNode", m_medalNode);
    bind.member("m_tanhaoButton", m_tanhaoButton);
    bind.member("m_ruleNode", m_ruleNode);
    bind.member("m_describe", m_describe);
    bind.member("m_startNode", m_startNode);
    bind.member("m_hintTxt", m_hintTxt);
    bind.member("m_startButton", m_startButton);
    bind.member("m_rankNode", m_rankNode);
    bind.member("m_rankButton", m_rankButton);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_rewardButton", m_rewardButton);
    bind.member("m_withdrawNode", m_withdrawNode);
    bind.member("m_withdrawBtn", m_withdrawBtn);
    bind.member("m_leftPower", m_leftPower);
    bind.member("m_resTxt", m_resTxt);
    bind.handler("onStart", this, &ChallengeWindow::onStart);
    bind.handler("onCheckRank", this, &ChallengeWindow::onCheckRank);
    bind.handler("onCheckReward", this, &ChallengeWindow::onCheckReward);
    bind.handler("onWithdraw", this, &ChallengeWindow::onWithdraw);
}

bool ChallengeWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    loadLayoutFile(kLayout, this, this);
    setShowUItype(challenge::kShowType);
    setWindowTitleName(langText("220479"), "");

    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    // The page is spread by the extra window height. With ext at 60, a main node at y 500 moves to
    // 560, while start and withdraw nodes at y 100 move to 40.
    const float ext = getWindowExtHeight();
    if (m_mainNode) {
        m_mainNode->setContentSize(screen);
        m_mainNode->setPositionY(m_mainNode->getPositionY() + ext);
    }
    if (m_startNode) {
        m_startNode->setPositionY(m_startNode->getPositionY() - ext);
    }
    if (m_withdrawNode) {
        m_withdrawNode->setPositionY(m_withdrawNode->getPositionY() - ext);
    }
    if (m_ruleNode) {
        // This position is set outright instead of being shifted: a screen height of 1280 and an
        // ext of 60 give 640 - 60 = 580.
        m_ruleNode->setPositionY(screen.height / 2 - ext);
    }
    RVUsualMeths::setButtonLabelStr(m_rankButton, langText("110000"));
    RVUsualMeths::setButtonLabelStr(m_rewardButton, langText("300021"));
    // update writes to the bound nodes and may start the count-down, so it runs only after the
    // layout is loaded and placed.
    update();
    return true;
}

void ChallengeWindow::update()
{
    const DseExperiment data = challenge::state();
    // Without its row the line shows empty texts and no medal; the controls still work.
    const engine::Dictionary* line = ChallengeControl::getStagelineDict(data.bigstage());
    // Kept in a member because onCheckReward needs it later, when the stage line's row is no
    // longer at hand.
    m_rewardText = line ? dict_read::text(line, "show_reward") : std::string();
    if (m_currentName) {
        m_currentName->setString(challenge::keyText(line, "name"));
    }
    if (m_currentLittleName) {
        m_currentLittleName->setString(challenge::keyText(line, "subname"));
    }
    if (m_highName) {
        // The two values are the best small stage and the line's number of stages, so a best of 7
        // on a line of 20 passes "7" and "20".
        m_highName->setString(RegionalController::shared()->getLangForKey2("300022", RV_ITOA_S(data.maxsmallstage()),
                                                                           RV_ITOA_S(challenge::stageCount(line))));
    }
    if (m_medalNode) {
        // update runs repeatedly, so the old medal is removed first; a line without a medal then
        // correctly shows none.
        m_medalNode->removeAllChildren();
        const std::string medal = line ? dict_read::text(line, "medal") : std::string();
        if (!medal.empty()) {
            engine::Sprite* sprite = RVReloadRes::create_sprite(medal);
            // The sprite is lowered by half its height: one 80 high sits at y -40, so that with a
            // centred anchor its top edge meets the node's origin.
            sprite->setPositionY(-sprite->getContentSize().height / 2);
            m_medalNode->addChild(sprite);
        }
    }

    if (data.state() == kIdle) {
        if (m_startNode) {
            m_startNode->setVisible(true);
        }
        if (m_withdrawNode) {
            m_withdrawNode->setVisible(false);
        }
        // The count-down writes to m_describe as well, so it has to stop before the line's
        // description goes in, or the next tick would overwrite it.
        unschedule(&ChallengeWindow::onTimer);
        if (m_describe) {
            m_describe->setString(challenge::keyText(line, "backDesc"));
        }
        if (m_ruleNode) {
            m_ruleNode->setVisible(true);
        }
        if (m_hintTxt) {
            m_hintTxt->setString(langText("300047"));
        }
        RVUsualMeths::setButtonLabelStr(m_startButton, langText("300025"));
        return;
    }
    // Every state other than kIdle is treated as troops on their way back.
    if (m_startNode) {
        m_startNode->setVisible(false);
    }
    if (m_withdrawNode) {
        m_withdrawNode->setVisible(true);
    }
    m_recoveryTime = data.recoverytime();
    // While time is left, the rule node carries the count-down; once the time is reached there is
    // nothing to count, and the node is hidden.
    if (WorldData::shared()->getWorldTime() < m_recoveryTime) {
        restartTimer();
    } else if (m_ruleNode) {
        m_ruleNode->setVisible(false);
    }
    if (m_leftPower) {
        m_leftPower->setString(langText("300056"));
    }
    if (m_resTxt) {
        m_resTxt->setString("x1");
    }
    RVUsualMeths::setButtonLabelStr(m_withdrawBtn, langText("300027"));
}

void ChallengeWindow::restartTimer()
{
    if (m_ruleNode) {
        m_ruleNode->setVisible(true);
    }
    // Both update and onEnter can lead here, so a timer already running is dropped first and only
    // one is left ticking.
    unschedule(&ChallengeWindow::onTimer);
    schedule(&ChallengeWindow::onTimer, challenge::kTickSeconds);
    // The first scheduled tick comes only after an interval; this direct call puts the remaining
    // time on screen at once.
    onTimer(0);
}

void ChallengeWindow::onEnter()
{
    BasePopWindow::onEnter();
    // init runs update before the window enters the scene, and onExit stops the timer on each
    // leave, so the count-down is resumed here if it has not run out.
    if (WorldData::shared()->getWorldTime() < m_recoveryTime) {
        restartTimer();
    }
}

void ChallengeWindow::onExit()
{
    unschedule(&ChallengeWindow::onTimer);
    BasePopWindow::onExit();
}

void ChallengeWindow::onTimer(float /*elapsed*/)
{
    // The operand is widened first, so the subtraction is done in 64 bits.
    const int64_t left = static_cast<int64_t>(m_recoveryTime) - WorldData::shared()->getWorldTime();
    // Zero still counts as running: with a recovery time of 1000, the text shows 0 at world time
    // 1000 and the request goes out from 1001 on.
    if (left < 0) {
        // Stopping before the request keeps it to one per count-down; a timer left running would
        // send it again on each tick.
        unschedule(&ChallengeWindow::onTimer);
        ChallengeControl::getInstance()->sendMsgForInit();
        return;
    }
    if (m_describe) {
        m_describe->setString(
            RegionalController::shared()->getLangForKey1("300051", RV_SECTOA(static_cast<int>(left))));
    }
}

engine::Node* ChallengeWindow::getGuideNode(const std::string& name)
{
    if (name == "start") {
        return m_startButton;
    }
    if (name == "back") {
        UIMainScence* hud = UIMainScence::getInstance();
        // The back button belongs to the main HUD and not to this window, so the result is null
        // while there is no HUD.
        return hud ? hud->m_popupReturnBtn.getObject() : nullptr;
    }
    return nullptr;
}

void ChallengeWindow::onStart()
{
    // The start node is visible only in the idle mode, so a press while troops are returning opens
    // no march. The guide event below is posted in both cases.
    if (m_startNode && m_startNode->isVisible()) {
        WorldNewManager::getInstance()->openParadeDeploy(kNoTarget, 0, 0, kDeployMarch, -1, "", -1);
    }
    challenge::postGuide("challenge_start");
}

void ChallengeWindow::onCheckRank()
{
    PopupWindowManager::getInstance()->addPopupInView(PlayerRankListWindow::create(kRankKind), true, false, false);
}

void ChallengeWindow::onCheckReward()
{
    PopupWindowManager::getInstance()->addPopupView(ChallengeAwardPreviewWindow::create(m_rewardText), false, true,
                                                    nullptr);
}

void ChallengeWindow::onWithdraw()
{
    // The same visibility test as in onStart, for the other mode: with the troops at home, no
    // speed-up request is sent.
    if (m_withdrawNode && m_withdrawNode->isVisible()) {
        ChallengeControl::getInstance()->sendMsgForWithdrawSpeedUp();
    }
}

void ChallengeWindow::onShowWithdrawArmy()
{
    PopupWindowManager::getInstance()->addPopupView(ChallengeWithdrawingWindow::create(), false, true, nullptr);
}
