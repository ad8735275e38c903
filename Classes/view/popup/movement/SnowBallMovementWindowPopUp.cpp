/*
 * Runs the snowball stage as one node: it draws what the shared ChristmasMovementController holds,
 * counts down to the stage's end and animates throws. Drawing goes through
 * refreshMovementInterface, called from onEnter, from the kRefresh notification and at the end of
 * a throw or of an unanswered wait. A throw click sets throwBusy, covers the buttons and starts
 * the wait; callCmdBackSuccess then flies the balls one after another, and the last one shows the
 * multiplier and refreshes. While throwBusy is set, a notification redraws nothing, so it cannot
 * change shownLevel in the middle of a throw.
 */
#include "view/popup/movement/SnowBallMovementWindowPopUp.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/event/MovementController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr const char* kBall = "Christmas_event_snowball.png";
constexpr std::array<const char*, 3> kBallParticles{"SnowBall_1", "SnowBall_2", "SnowBall_3"};
constexpr int kExplosions = 7;
constexpr const char* kRewardFont = "Font/RV_PVE_Fnt.fnt";
constexpr const char* kMultiplierFont = "Font/RV_BOSS_Fnt.fnt";
constexpr int kPanelOpacity = 64;
constexpr float kTextHold = 1.8F;
// Common factor of the multiplier label's fades and scalings. Changing it stretches or shortens
// them together, but not the label's two fixed delays of 0.01 and 1.1 seconds.
constexpr float kMultiplierBase = 0.7F;
constexpr float kMultiplierScale = 15.0F;
constexpr float kBumpScale = 1.03F;
constexpr float kBumpSeconds = 0.1F;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// Resource types 0 to 3 have their stock checked before a throw; dealThrowBall lets other types
// through without that check.
constexpr int kResourceTypes = 4;

ChristmasMovementController* snow()
{
    return ChristmasMovementController::getInstance();
}

// A null label is passed over, so callers can hand in layout members without testing each one.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setEnabled(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setEnabled(enabled);
    }
}

// A particle that cannot be created is skipped, and the others are still added.
void addBallParticles(engine::Node* parent)
{
    for (const char* name : kBallParticles) {
        if (engine::Node* particle = ParticleManager::createParticle(name, engine::Vec2(0, 0), 0, nullptr)) {
            parent->addChild(particle, 0);
        }
    }
}

// Pads to two digits for the clock: 7 gives "07", 12 gives "12".
std::string twoDigits(int value)
{
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

SnowBallMovementWindowPopUp::SnowBallMovementWindowPopUp() = default;

// onExit removes the observer too; repeating it here keeps the notification manager from holding a
// destroyed window.
SnowBallMovementWindowPopUp::~SnowBallMovementWindowPopUp()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRefresh);
}

bool SnowBallMovementWindowPopUp::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    // The layout has to load first, because the lines below use the members it binds. A null root
    // does not fail init: only the content size is left unset, which is why the members are tested
    // for null before use.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this, false)) {
        setContentSize(root->getContentSize());
    }
    // The buy button stays off until the first refreshMovementInterface decides from the throws
    // and the stage.
    setEnabled(m_buyBtn, false);
    // Both poses are taken out of the layout and from then on reached only through their members;
    // showPose puts one at a time under m_snowManNode. They are made visible here because showPose
    // swaps parents and never touches visibility.
    for (engine::Node* pose : {m_daijiNode.getObject(), m_beijiNode.getObject()}) {
        if (pose) {
            pose->removeFromParentAndCleanup(false);
            pose->setVisible(true);
        }
    }
    showPose(m_daijiNode);
    if (m_throwBallNode) {
        m_throwBallNode->removeAllChildrenWithCleanup(true);
    }
    for (RVLabelBMFont* text : {m_rewardTxt1.getObject(), m_rewardTxt2.getObject(), m_rewardTxt3.getObject()}) {
        if (text) {
            text->setFntFile(kRewardFont);
        }
    }
    timerRunning = true;
    timerWanted = true;
    throwBusy = false;
    goldBallFlag = 0;
    // Milliseconds: the ball rests 1 second in its slot before it flies, and each flight takes 0.3
    // seconds.
    throwDelayMs = 1000.0;
    flightTimeMs = 300.0;
    shownLevel = snow()->snowStage;
    // Copies the balance into the event's data. The price checks in this window read WorldData
    // directly, not this copy.
    snow()->playerGold = WorldData::shared()->playerInfo.gold;
    return true;
}

// The strings are the names used in the layout, so a rename has to be made in both places.
void SnowBallMovementWindowPopUp::bindLayout(LayoutBindings& bind)
{
    bind.member("m_resThrowBtn", m_resThrowBtn);
    bind.member("m_throwBtnResNum", m_throwBtnResNum);
    bind.member("m_resThrowBtnName", m_resThrowBtnName);
    bind.member("m_goldThrowBtn", m_goldThrowBtn);
    bind.member("m_throwBtnGoldNum", m_throwBtnGoldNum);
    bind.member("m_goldThrowBtnName", m_goldThrowBtnName);
    bind.member("m_leftTimeTitleLabel", m_leftTimeTitleLabel);
    bind.member("m_leftTimeLabel", m_leftTimeLabel);
    bind.member("m_expTitleLabel", m_expTitleLabel);
    bind.member("m_expLabel", m_expLabel);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_buyBtnName", m_buyBtnName);
    bind.member("m_buyBtnGoldNum", m_buyBtnGoldNum);
    // The order sets the levels: index 0 is the slot of level 1, index 4 that of level 5.
    static constexpr std::array<const char*, kLastLevel> kSlots{"m_ballNode1", "m_ballNode2", "m_ballNode3",
                                                                "m_ballNode4", "m_ballNode5"};
    for (size_t i = 0; i < kSlots.size(); ++i) {
        bind.member(kSlots.at(i), m_ballNodes.at(i));
    }
    bind.member("m_throwBallNode", m_throwBallNode);
    bind.member("m_targetNode", m_targetNode);
    bind.member("m_snowManNode", m_snowManNode);
    bind.member("m_daijiNode", m_daijiNode);
    bind.member("m_beijiNode", m_beijiNode);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_rewardTxt1", m_rewardTxt1);
    bind.member("m_rewardTxt2", m_rewardTxt2);
    bind.member("m_rewardTxt3", m_rewardTxt3);
    bind.member("m_ExpSpr", m_ExpSpr);
    bind.member("m_leftThrowCountLabel", m_leftThrowCountLabel);
    bind.member("m_resourceSprite", m_resourceSprite);
    bind.member("m_buyNode", m_buyNode);
    bind.handler("onClickBuyBtn", this, &SnowBallMovementWindowPopUp::onBuySnowBall);
    bind.handler("onResThrowClick", this, &SnowBallMovementWindowPopUp::dealThrowBall);
    bind.handler("onGoldThrowClick", this, &SnowBallMovementWindowPopUp::onUseGoldBall);
    bind.handler("onHelpClick", this, &SnowBallMovementWindowPopUp::dealHelp);
}

void SnowBallMovementWindowPopUp::onEnter()
{
    RvAnimNode::onEnter();
    // Paired with the removal in onExit, so the window listens only while it is on stage.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &SnowBallMovementWindowPopUp::refreshMovementData, kRefresh);
    if (timerWanted) {
        if (timerRunning) {
            unschedule(&SnowBallMovementWindowPopUp::onStartTimer);
        }
        schedule(&SnowBallMovementWindowPopUp::onStartTimer, 1.0F);
    }
    refreshMovementInterface();
    showPose(m_daijiNode);
}

void SnowBallMovementWindowPopUp::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRefresh);
    // Detaches the pose without cleanup, since it will be used again; onEnter then starts with the
    // idle pose, even if the window left during a hit.
    if (m_snowManNode) {
        m_snowManNode->removeAllChildrenWithCleanup(false);
    }
    RvAnimNode::onExit();
}

// Swaps the snowman's picture. Children are removed without cleanup because both poses are reused,
// unlike the balls and particles, which are removed with it. A null pose leaves the snowman node
// empty.
void SnowBallMovementWindowPopUp::showPose(engine::Node* pose)
{
    if (!m_snowManNode) {
        return;
    }
    m_snowManNode->removeAllChildrenWithCleanup(false);
    if (pose) {
        // A node can have only one parent, so the pose is released from its old one before it is
        // added here.
        if (pose->getParent()) {
            pose->removeFromParentAndCleanup(false);
        }
        m_snowManNode->addChild(pose);
    }
}

// A notification that arrives during a throw is not drawn at once; the refresh after the last
// ball, or the one in throwWaitEnded, picks up the new data.
void SnowBallMovementWindowPopUp::refreshMovementData(engine::Ref* /*object*/)
{
    if (!throwBusy) {
        refreshMovementInterface();
    }
}

// Has to follow setText, because it measures the text just set. A width of 900 at an origin scale
// of 0.5 draws 450 wide, over the limit of 400, so the label gets the fixed box; 700 at 0.5 draws
// 350 and is left alone.
void SnowBallMovementWindowPopUp::fitCaption(RVLabel* label)
{
    if (!label) {
        return;
    }
    const float drawn = std::trunc(label->getContentSize().width) * label->getOriginScaleX();
    if (drawn > kCaptionWidth) {
        label->setContentSize(engine::Size(kCaptionWidth, kCaptionHeight));
        label->setDimensions(engine::Size(kCaptionWidth, kCaptionHeight));
    }
}

void SnowBallMovementWindowPopUp::refreshMovementInterface()
{
    ChristmasMovementController* data = snow();
    RegionalController* lang = RegionalController::shared();
    // From here on the throw animation uses this level, so whatever needs the old level must run
    // before a refresh.
    shownLevel = data->snowStage;
    setText(m_leftThrowCountLabel, langText("101301") + " " + RV_ITOA(data->totalThrows - data->usedThrows) + "/" +
                                       RV_ITOA(data->totalThrows));
    setText(m_leftTimeTitleLabel, langText("101302"));
    fitCaption(m_leftTimeTitleLabel);
    setText(m_expTitleLabel, langText("101303"));
    fitCaption(m_expTitleLabel);
    setText(m_throwBtnResNum, RV_ITOA(data->throwResCost));
    setText(m_throwBtnGoldNum, RV_ITOA(data->goldThrowPrice));
    setText(m_buyBtnName, langText("101304"));
    setText(m_buyBtnGoldNum, RV_ITOA(data->buyBallPrice));
    setText(m_resThrowBtnName, lang->getLangForKey1("101329", "1"));
    // The icon of the throw's resource takes the place of the layout's.
    if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(data->priceType))) {
        // The new icon takes over place, anchor, scale and depth while the old one still has its
        // parent; only then is the old one removed. The member then points to the new icon, so the
        // next refresh replaces that one in turn. If no icon can be created, the present one
        // stays.
        if (engine::Sprite* old = m_resourceSprite.getObject(); old && old->getParent()) {
            icon->setPosition(old->getPosition());
            icon->setAnchorPoint(old->getAnchorPoint());
            icon->setScale(old->getScaleX());
            old->getParent()->addChild(icon, old->getZOrder());
            old->removeFromParentAndCleanup(true);
        }
        m_resourceSprite = icon;
    }
    setText(m_goldThrowBtnName, lang->getLangForKey1("101329", RV_ITOA(data->goldThrowBallCount)));
    setText(m_expLabel, lang->getLangForKey1("107054", RV_CMD_ITOA(data->hitExp)));
    if (m_ExpSpr) {
        m_ExpSpr->setVisible(false);
    }
    // Restarts the count-down without leaving two schedules, and also revives it after
    // onStartTimer has stopped it at the end of a stage.
    if (timerRunning) {
        unschedule(&SnowBallMovementWindowPopUp::onStartTimer);
    }
    schedule(&SnowBallMovementWindowPopUp::onStartTimer, 1.0F);
    timerRunning = true;
    refreshMovementShow();
    timerWanted = true;
    removeWaitingPanels();
    // The last level has nothing more to buy. Below it the button is turned on only while throws
    // remain; the case of none left is handled by the next block.
    if (data->snowStage == kLastLevel) {
        setEnabled(m_buyBtn, false);
    } else if (data->usedThrows != data->totalThrows) {
        setEnabled(m_buyBtn, true);
    }
    // With all throws used, for instance 10 of 10, all three buttons go off. On the last level
    // with throws left, the two throw buttons stay on and only buying is off.
    if (data->usedThrows == data->totalThrows) {
        setEnabled(m_buyBtn, false);
        setEnabled(m_resThrowBtn, false);
        setEnabled(m_goldThrowBtn, false);
    } else {
        setEnabled(m_resThrowBtn, true);
        setEnabled(m_goldThrowBtn, true);
    }
    if (data->freeBuyFlag == 1) {
        RVUsualMeths::setButtonLabelStr(m_buyBtn, langText("101304"));
        if (m_buyNode) {
            m_buyNode->setVisible(false);
        }
    } else {
        if (m_buyNode) {
            m_buyNode->setVisible(true);
        }
        RVUsualMeths::setButtonLabelStr(m_buyBtn, "");
    }
    // Takes down the general panel that requestMovementData puts up; the panels over the single
    // buttons went with removeWaitingPanels.
    MainManagerController::getInstance()->removeWaitingPanel();
}

// Fills the slots up to the current level: at level 3, slots 1 to 3 get a ball and slot 3 also
// gets the particles.
void SnowBallMovementWindowPopUp::refreshMovementShow()
{
    std::vector<engine::Sprite*> balls;
    for (int i = 0; i < kLastLevel; ++i) {
        balls.push_back(RVReloadRes::create_sprite(kBall));
    }
    // Cleared before the level is checked, so a level outside 1 to 5 leaves five empty slots
    // rather than the balls of an earlier level.
    for (auto& slot : m_ballNodes) {
        if (slot) {
            slot->removeAllChildrenWithCleanup(true);
        }
    }
    const int level = snow()->snowStage;
    if (level < 1 || level > kLastLevel) {
        return;
    }
    if (engine::Node* top = m_ballNodes.at(static_cast<size_t>(level - 1))) {
        addBallParticles(top);
    }
    for (int k = 1; k <= level; ++k) {
        engine::Node* slot = m_ballNodes.at(static_cast<size_t>(k - 1));
        if (slot && balls.at(static_cast<size_t>(k - 1))) {
            slot->addChild(balls.at(static_cast<size_t>(k - 1)));
        }
    }
}

void SnowBallMovementWindowPopUp::onStartTimer(float /*elapsed*/)
{
    ChristmasMovementController* data = snow();
    // The last level has no count-down: it shows zero and sends no request.
    if (data->snowStage == kLastLevel) {
        setText(m_leftTimeLabel, getTimeInfoStr(0));
        return;
    }
    // The stage's end is kept in milliseconds; the world clock counts seconds.
    const double left = (data->snowStageEnd - WorldNewManager::getTime() * 1000.0) / 1000.0;
    // An end at 5,000,000 ms with the clock at 4,990 s leaves 10 seconds. The cap at INT32_MAX
    // keeps the conversion to int in range for a very distant end.
    if (left >= 0) {
        setText(m_leftTimeLabel, getTimeInfoStr(static_cast<int>(std::min<double>(left, INT32_MAX))));
        return;
    }
    // Stopped before the request, so that the data is asked for once and not again each second.
    // The refresh that follows new data starts the timer again.
    if (timerRunning) {
        unschedule(&SnowBallMovementWindowPopUp::onStartTimer);
        timerRunning = false;
    }
    if (data->snowStage < kLastLevel) {
        data->startGetSnowMovementData(0);
    }
}

// 93784 seconds are 1 day and a rest of 7384, which gives "02:03:04" after the day part. Below one
// day the day part is left out. Expects a value of zero or more, as onStartTimer passes.
std::string SnowBallMovementWindowPopUp::getTimeInfoStr(int seconds)
{
    const int days = seconds / kSecondsPerDay;
    const int rest = seconds % kSecondsPerDay;
    const int hours = rest / kSecondsPerHour;
    const int minutes = (rest % kSecondsPerHour) / kSecondsPerMinute;
    const int secs = rest % kSecondsPerMinute;
    std::string text;
    if (days > 0) {
        text = std::to_string(days) + langText("103005") + " ";
    }
    return text + twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

// --- buying and throwing ------------------------------------------------------------------------------------------

void SnowBallMovementWindowPopUp::onBuySnowBall(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (throwBusy) {
        return;
    }
    // Any flag but 0 skips the question, yet only the value 1 also waives the gold check in
    // confirmBallFun.
    if (snow()->freeBuyFlag != 0) {
        confirmBallFun();
        return;
    }
    YesNoPanel::showPanel(langText("101340"),
                          engine::CallFunc::create(this, &SnowBallMovementWindowPopUp::confirmBallFun), 0, false,
                          nullptr, nullptr, "", "");
}

void SnowBallMovementWindowPopUp::confirmBallFun()
{
    ChristmasMovementController* data = snow();
    // The gold is compared here, after the question, because the balance may have changed while
    // the panel was open.
    if (WorldData::shared()->playerInfo.gold >= data->buyBallPrice || data->freeBuyFlag == 1) {
        if (m_buyBtn && !buyWaitingPanel) {
            buyWaitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_buyBtn, kPanelOpacity);
        }
        // The stage has no buy request on the wire: the panel goes at the next refresh, or when none comes.
        awaitAnswer();
        return;
    }
    YesNoPanel::gotoPanelPayTips();
}

// A buy does not set throwBusy, so its panel may still be up when a throw starts. Each test keeps
// the existing panel instead of adding a second one that nothing would remove.
void SnowBallMovementWindowPopUp::showThrowPanels()
{
    MainManagerController* main = MainManagerController::getInstance();
    if (m_resThrowBtn && !resThrowWaitingPanel) {
        resThrowWaitingPanel = main->showWaitingPanel(m_resThrowBtn, kPanelOpacity);
    }
    if (m_goldThrowBtn && !goldThrowWaitingPanel) {
        goldThrowWaitingPanel = main->showWaitingPanel(m_goldThrowBtn, kPanelOpacity);
    }
    if (m_buyBtn && !buyWaitingPanel) {
        buyWaitingPanel = main->showWaitingPanel(m_buyBtn, kPanelOpacity);
    }
}

// The members are reset after the removal, because a panel still stored would stop the next one
// from being shown.
void SnowBallMovementWindowPopUp::removeWaitingPanels()
{
    for (SafeObject<WaitingPanel>* panel : {&buyWaitingPanel, &goldThrowWaitingPanel, &resThrowWaitingPanel}) {
        if (*panel) {
            (*panel)->remove();
            *panel = nullptr;
        }
    }
}

bool SnowBallMovementWindowPopUp::hasWaitingPanels() const
{
    return buyWaitingPanel || goldThrowWaitingPanel || resThrowWaitingPanel;
}

void SnowBallMovementWindowPopUp::dealThrowBall(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (throwBusy) {
        return;
    }
    ChristmasMovementController* data = snow();
    const int type = data->priceType;
    // An amount equal to the cost is enough: with a cost of 500, 499 is refused and 500 goes
    // through.
    if (type >= 0 && type < kResourceTypes && RVUsualMeths::getCurResCntByType(type) < data->throwResCost) {
        RVUsualMeths::flyTip("", "", langText("220172"), 7, 0, false, std::numeric_limits<int>::max());
        return;
    }
    // Set before the wait begins, so a second click is ignored and notified refreshes are held
    // back until the throw ends or the wait runs out.
    throwBusy = true;
    goldBallFlag = 0;
    showThrowPanels();
    sendThrowBallCmd(0);
}

void SnowBallMovementWindowPopUp::onUseGoldBall(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (throwBusy) {
        return;
    }
    if (WorldData::shared()->playerInfo.gold < snow()->goldThrowPrice) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    throwBusy = true;
    goldBallFlag = 1;
    showThrowPanels();
    sendThrowBallCmd(1);
}

// The kind is not read here; goldBallFlag already holds it for the animation.
void SnowBallMovementWindowPopUp::sendThrowBallCmd(int /*kind*/)
{
    awaitAnswer();
}

void SnowBallMovementWindowPopUp::awaitAnswer()
{
    // Each request waits its own full time: a second schedule would keep the first one's delay.
    unschedule(&SnowBallMovementWindowPopUp::throwWaitEnded);
    scheduleOnce(&SnowBallMovementWindowPopUp::throwWaitEnded, kThrowWaitSeconds);
}

void SnowBallMovementWindowPopUp::throwWaitEnded(float /*elapsed*/)
{
    // No answer came: the buttons are free again, with what the window knows.
    throwBusy = false;
    goldBallFlag = 0;
    refreshMovementInterface();
}

// The panel put up here covers no particular button and stays until refreshMovementInterface
// removes it.
void SnowBallMovementWindowPopUp::requestMovementData()
{
    MainManagerController::getInstance()->showWaitingPanel();
    snow()->startGetSnowMovementData(0);
}

void SnowBallMovementWindowPopUp::dealHelp(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const std::string text = langText("101337") + langText("101338") + langText("101339");
    if (TipsWindow* window = TipsWindow::create(text, engine::TextHAlignment::Left)) {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

// --- the throw ------------------------------------------------------------------------------------------------------

void SnowBallMovementWindowPopUp::callCmdBackSuccess(engine::Ref* /*object*/)
{
    // Without this the wait could end in mid-flight, and throwWaitEnded would free the buttons,
    // clear goldBallFlag and redraw the slots under the moving ball.
    unschedule(&SnowBallMovementWindowPopUp::throwWaitEnded);
    playSnowEffect(goldBallFlag);
}

// Level and factor are equal only at 2 and 3; level 4 gives 5 and level 5 gives 10. For other
// levels the empty text tells showRewardAnimition to show no label.
std::string SnowBallMovementWindowPopUp::multiplierText(int level)
{
    switch (level) {
    case 2:
    case 3:
        return "X" + std::to_string(level);
    case 4:
        return "X5";
    case kLastLevel:
        return "X10";
    default:
        return {};
    }
}

// Levels count from 1 and the array from 0. Anything outside 1 to 5 gives null, so callers have to
// test the result.
engine::Node* SnowBallMovementWindowPopUp::getBallNode(int level) const
{
    if (level < 1 || level > kLastLevel) {
        return nullptr;
    }
    return m_ballNodes.at(static_cast<size_t>(level - 1));
}

RVLabelBMFont* SnowBallMovementWindowPopUp::getRewardText(int index) const
{
    switch (index) {
    case 1:
        return m_rewardTxt1;
    case 2:
        return m_rewardTxt2;
    case 3:
        return m_rewardTxt3;
    default:
        return nullptr;
    }
}

void SnowBallMovementWindowPopUp::playSnowEffect(int gold)
{
    int balls = 1;
    if (gold != 0) {
        throwMode = kGoldThrowMode;
        // Every gold throw flies at least one ball, so that it always comes to its end.
        balls = std::max(1, snow()->goldThrowBallCount);
    } else {
        throwMode = kResourceThrowMode;
    }
    // Puts the ball in its slot for the delay that follows; dealMoveBall resets it again before
    // each flight.
    resetBallPosition();
    // Moving to its own position serves only as a delay of throwDelayMs, here 1 second, before the
    // first ball.
    runAction(engine::Sequence::create(
        engine::MoveTo::create(static_cast<float>(throwDelayMs / 1000.0), getPosition()),
        engine::CallFunc::create([this, balls] { dealMoveBall(engine::Integer::create(balls)); })));
}

// Needed before each ball, since the last flight left the node at the target and playBallExplode
// emptied it. The slot is emptied so that its ball seems to leave; refreshMovementShow fills it
// again after the throw. Positions are copied without conversion, so slot, ball node and target
// have to share one coordinate space.
void SnowBallMovementWindowPopUp::resetBallPosition()
{
    // A level outside 1 to 5 has no slot of its own: the ball leaves from the nearest one.
    engine::Node* slot = getBallNode(std::clamp(shownLevel, 1, kLastLevel));
    if (!slot || !m_throwBallNode) {
        return;
    }
    slot->removeAllChildrenWithCleanup(true);
    m_throwBallNode->removeAllChildrenWithCleanup(true);
    m_throwBallNode->setPosition(slot->getPosition());
    m_throwBallNode->setScale(slot->getScaleX());
    addBallParticles(m_throwBallNode);
    if (engine::Sprite* ball = RVReloadRes::create_sprite(kBall)) {
        m_throwBallNode->addChild(ball);
    }
}

std::array<engine::Vec2, SnowBallMovementWindowPopUp::kFlightSteps>
SnowBallMovementWindowPopUp::flightPoints(float sx, float sy, float tx, float ty)
{
    std::array<engine::Vec2, kFlightSteps> points{};
    const float q = 4 * sx - kTurningLine4;
    const float step = (ty - sy) / static_cast<float>(kFlightSteps);
    const double Sx = sx;
    const double Tx = tx;
    const double Ty = ty;
    const double Q = q;
    const double denominator = 4 * Sx * Sx - kTurningLine4;
    // A zero denominator gives -1, which counts as no real root and leads to the straight flight.
    const double D = denominator != 0 ? Ty * Ty - 4 * Ty * Ty * (Sx - Tx) / denominator : -1;
    // Ty and Q are divisors below, so a zero in either one also means flying straight. Q is zero
    // for a slot at x = 250, on the turning line itself.
    bool curved = D >= 0 && ty != 0 && q != 0;
    double a = 0;
    double b = 0;
    if (curved) {
        const double b1 = (-Ty + std::sqrt(D)) / (2 * Ty * Ty / Q);
        const double b2 = (-Ty - std::sqrt(D)) / (2 * Ty * Ty / Q);
        // With a = b²/Q the curve turns at x = Sx - b²/(4a) = Sx - Q/4, which is 250: for Sx =
        // 300, Q is 200 and 300 - 50 = 250.
        const double a1 = b1 * b1 / Q;
        const double a2 = b2 * b2 / Q;
        a = a1;
        b = b1;
        if (a2 != 0) {
            const double yTurn = -b2 / (2 * a2);
            const double xTurn = (4 * a2 * Sx - b2 * b2) / (4 * a2);
            // The second root wins only if its turn lies between y = 0 and the target's height;
            // otherwise the first one stays. With Q = 200 and b2 = -1, a2 is 0.005 and the turn is
            // at y = 100, so a target at y = 300 takes it.
            if (xTurn > 245 && xTurn < 255 && yTurn > 0 && yTurn < Ty) {
                a = a2;
                b = b2;
            }
        }
        curved = std::isfinite(a) && std::isfinite(b);
    }
    for (int i = 1; i < kFlightSteps; ++i) {
        const double y = static_cast<double>(sy) + i * static_cast<double>(step);
        double x = a * y * y + b * y + Sx;
        if (!curved || !std::isfinite(x)) {
            // No real curve: straight to the target.
            x = Sx + (Tx - Sx) * i / kFlightSteps;
        }
        points.at(static_cast<size_t>(i - 1)) = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    }
    // Set exactly, so rounding along the curve cannot make the ball miss the target.
    points.back() = engine::Vec2(tx, ty);
    return points;
}

// Stops the label's earlier actions first, as a fade-out still running from a previous throw would
// hide the new text. The text starts invisible and waits one flight step before it fades in.
void SnowBallMovementWindowPopUp::setRewardText(RVLabelBMFont* text, const std::string& value, float fadeIn, float hold,
                                                float fadeOut)
{
    if (!text) {
        return;
    }
    const auto dt = static_cast<float>(flightTimeMs / (kFlightSteps * 1000.0));
    text->stopAllActions();
    text->setString(value);
    text->setOpacity(0);
    text->runAction(engine::Sequence::create(engine::DelayTime::create(dt), engine::FadeIn::create(fadeIn),
                                             engine::DelayTime::create(hold), engine::FadeOut::create(fadeOut)));
}

// Flies one ball and calls itself from the end of that flight with one ball fewer, so balls never
// overlap. A null or foreign object counts as 0 and starts nothing.
void SnowBallMovementWindowPopUp::dealMoveBall(engine::Ref* object)
{
    auto* boxed = dynamic_cast<engine::Integer*>(object);
    const int count = boxed ? boxed->getValue() : 0;
    if (count == 0 || !m_throwBallNode || !m_targetNode) {
        return;
    }
    const int remaining = count - 1;
    resetBallPosition();
    const engine::Vec2 start = m_throwBallNode->getPosition();
    const engine::Vec2 target = m_targetNode->getPosition();
    const std::array<engine::Vec2, kFlightSteps> points = flightPoints(start.x, start.y, target.x, target.y);
    // 300 ms over 20 steps is 0.015 seconds a step.
    const auto dt = static_cast<float>(flightTimeMs / (kFlightSteps * 1000.0));

    const std::string exp = "EXP:" + RV_CMD_ITOA(snow()->hitExp);
    // In a gold throw of three balls, remaining runs 2, 1, 0 and fills texts 1, 2 and 3, the
    // earlier ones holding longer. With more balls, those before the last three also write to text
    // 3.
    if (throwMode == kGoldThrowMode) {
        if (remaining == 2) {
            showPose(m_beijiNode);
            setRewardText(m_rewardTxt1, exp, 0.1F, kTextHold + 4 * dt + 0.7F, 0.6F);
        } else if (remaining == 1) {
            setRewardText(m_rewardTxt2, exp, 0.1F, kTextHold + 3 * dt + 0.6F, 0.6F);
        } else {
            setRewardText(m_rewardTxt3, exp, 0.1F, kTextHold + 0.55F, 0.6F);
        }
    } else {
        showPose(m_beijiNode);
        // A resource throw uses the middle text alone, so leftovers of a gold throw are emptied
        // from the other two.
        for (RVLabelBMFont* text : {m_rewardTxt1.getObject(), m_rewardTxt3.getObject()}) {
            if (text) {
                text->setString("");
            }
        }
        setRewardText(m_rewardTxt2, exp, 0.2F, kTextHold, 0.5F);
    }
    // One bump for a throw: a gold throw passes remaining == 2 at most once, and a resource throw
    // has a single ball.
    if ((throwMode == kGoldThrowMode && remaining == 2) || throwMode != kGoldThrowMode) {
        playBallEnd();
    }

    std::vector<engine::FiniteTimeAction*> flight;
    for (const engine::Vec2& point : points) {
        flight.push_back(engine::MoveTo::create(dt, point));
    }
    flight.push_back(engine::CallFunc::create(this, &SnowBallMovementWindowPopUp::playBallExplode));
    if (remaining >= 1) {
        flight.push_back(
            engine::CallFunc::create([this, remaining] { dealMoveBall(engine::Integer::create(remaining)); }));
    } else {
        // The order matters: the multiplier is read from shownLevel, which the refresh then
        // overwrites with the stage's present level.
        flight.push_back(engine::CallFunc::create([this] {
            showRewardAnimition();
            refreshMovementInterface();
        }));
    }
    m_throwBallNode->runAction(engine::Sequence::create(flight));
}

void SnowBallMovementWindowPopUp::playBallExplode()
{
    if (m_throwBallNode) {
        m_throwBallNode->removeAllChildrenWithCleanup(true);
    }
    if (!m_targetNode) {
        return;
    }
    // Clears the bursts of the ball before, so they do not pile up over a throw of several balls.
    m_targetNode->removeAllChildrenWithCleanup(true);
    for (int i = 1; i <= kExplosions; ++i) {
        if (engine::Node* burst =
                ParticleManager::createParticle(fmt::format("SnowExplosion_{}", i), engine::Vec2(0, 0), 0, nullptr)) {
            m_targetNode->addChild(burst, 0);
        }
    }
}

// Swells the whole window to 1.03 and back within 0.2 seconds. It ends at scale 1 whatever the
// scale was before, and level 1 gets no bump.
void SnowBallMovementWindowPopUp::playBallEnd()
{
    if (shownLevel < 2) {
        return;
    }
    runAction(engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(kBumpSeconds, kBumpScale)),
                                       engine::EaseSineIn::create(engine::ScaleTo::create(kBumpSeconds, 1.0F))));
}

void SnowBallMovementWindowPopUp::showRewardAnimition()
{
    showRewardAnimition(0.0F);
}

void SnowBallMovementWindowPopUp::showRewardAnimition(float /*unused*/)
{
    throwBusy = false;
    const std::string text = multiplierText(shownLevel);
    if (shownLevel != 1 && m_rewardNode && !text.empty()) {
        // An earlier label has only faded out and is still a child, so it is removed before the
        // new one is added.
        m_rewardNode->removeAllChildrenWithCleanup(true);
        if (RVLabelBMFont* label = RVLabelBMFont::create(text, kMultiplierFont)) {
            // Starts 15 times too large and invisible; it fades in while the separate scale
            // sequence shrinks it to size.
            label->setScale(kMultiplierScale);
            label->setOpacity(0);
            m_rewardNode->addChild(label);
            constexpr float d = kMultiplierBase;
            label->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.01F), engine::FadeIn::create(0.2F * d)));
            auto* idle = engine::CallFunc::create(this, &SnowBallMovementWindowPopUp::showEndBallAni);
            std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(0.01F),
                                                         engine::ScaleTo::create(0.6F * d, 1.0F, 1.4F)};
            // Decides when the snowman returns to the idle pose: after about 0.43 seconds in a
            // resource throw, once the label has shrunk, and after about 0.63 seconds in a gold
            // throw, three bounces later.
            const bool gold = goldBallFlag == 1;
            if (!gold) {
                steps.push_back(idle);
            }
            steps.push_back(engine::ScaleTo::create(0.07F * d, 1.0F, 0.8F));
            steps.push_back(engine::ScaleTo::create(0.06F * d, 1.0F, 1.3F));
            steps.push_back(engine::ScaleTo::create(0.15F * d, 1.0F, 0.7F));
            if (gold) {
                steps.push_back(idle);
            }
            steps.push_back(engine::ScaleTo::create(0.2F * d, 1.0F, 1.0F));
            steps.push_back(engine::DelayTime::create(1.1F));
            steps.push_back(engine::FadeOut::create(0.6F * d));
            label->runAction(engine::Sequence::create(steps));
        }
    }
    if (m_throwBallNode) {
        m_throwBallNode->removeAllChildrenWithCleanup(true);
    }
    throwBusy = false;
    // Cleared last, because the choice of the idle step above still reads it.
    goldBallFlag = 0;
}

void SnowBallMovementWindowPopUp::showEndBallAni()
{
    showPose(m_daijiNode);
}
