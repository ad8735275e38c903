// What five of the special objects add to their picture: the event hall's title and bubble, the port's count-down
// and reward button, the mine's lock or gold, the tavern's glow and bubble, and the merchant's glow and tip.
#include "scene/cropscene/MainCityOthBuild.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/MovementController.h"
#include "controller/regional/RegionalController.h"
#include "controller/social/SocialNewManager.h"
#include "model/WorldData.h"
#include "view/popup/alliance/UnionIntroTip.h"

#include "engine/actions/ActionInterval.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/UserDefault.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <limits>

namespace {

const engine::Color3B kGold{255, 198, 0};
const engine::Color3B kBrown{108, 58, 25};
constexpr const char* kLabelFont = "Font/RV_B_Border.fnt";
constexpr float kTitleFontSize = 20;
constexpr float kMineFontSize = 24;
// doLeftTimeCheck finds the count-down's frame again by this tag to fit it to the text.
constexpr int kPortFrameTag = 1;
constexpr int kPortLabelTag = 2;
constexpr int kMerchantTipTag = 20000;
/// The merchant's tip wraps at this width and stands this high above the merchant.
constexpr int kMerchantTipWidth = 300;
constexpr float kMerchantTipY = 50;
constexpr int kTipHiddenSeconds = 3;
constexpr int kTipShownSeconds = 5;
constexpr int kMerchantHidden = 2;
constexpr int kMerchantNew = 0;
constexpr int kMerchantShown = 1;
constexpr int kMerchantTipLevel = 5;
constexpr int kMineEdition = 1;
/// The event hall's bubble cycle starts past its end, so that its first tick starts a new one.
constexpr double kEventHallFirstCount = 121;
constexpr double kBubbleShownTicks = 5;
constexpr double kEventHallPauseTicks = 15;
constexpr double kTavernPauseTicks = 30;
constexpr float kTipSeconds = 7.0F;

/// The attention wiggle, then a rest.
engine::Action* wiggle(float restSeconds)
{
    // The five turns add up to zero (15 - 30 + 22 - 14 + 7), so the node ends each round at the
    // angle it began with and does not drift as the action repeats. The turns take 0.5 seconds
    // together; with a rest of 5 a round lasts 5.5 seconds.
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateBy::create(0.1F, 15), engine::RotateBy::create(0.1F, -30),
                                 engine::RotateBy::create(0.1F, 22), engine::RotateBy::create(0.1F, -14),
                                 engine::RotateBy::create(0.1F, 7), engine::DelayTime::create(restSeconds)));
}

void addGlow(engine::Node* parent, float x, float y)
{
    for (const char* name : {"BaoZangGlow_1", "BaoZangGlow_2"}) {
        // A particle that can't be created is skipped, so the object just shows less glow.
        if (engine::ParticleSystem* glow = ParticleManager::createParticle(name, {0, 0}, 0, nullptr)) {
            glow->setPosition(x, y);
            parent->addChild(glow);
        }
    }
}

engine::Scale9Sprite* frameOf(const char* name)
{
    engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite(name);
    // Falls back to an empty sprite when the picture can't be made, so callers can set insets and
    // size without a null check.
    return frame ? frame : engine::Scale9Sprite::create();
}

} // namespace

void MainCityOthBuild::addDecoration()
{
    // Ids without a case here, such as the flag or the land pieces, get no decoration.
    switch (m_buildId) {
    case special_build::kEventHall:
        decorateEventHall();
        break;
    case special_build::kPort:
        decoratePort();
        break;
    case special_build::kMine:
        decorateMine();
        break;
    case special_build::kTavern:
        decorateTavern();
        break;
    case special_build::kMerchant:
        decorateMerchant();
        break;
    default:
        break;
    }
}

void MainCityOthBuild::decorateEventHall()
{
    engine::Scale9Sprite* bubble = frameOf("return_title.png");
    bubble->setInsetLeft(5);
    bubble->setInsetTop(5);
    bubble->setInsetRight(10);
    bubble->setInsetBottom(10);
    bubble->setAnchorPoint({0.5F, 0.5F});
    bubble->setContentSize({210, 170});
    bubble->setPosition(43, 100);
    // The z-orders in the top node stack the bubble at 1, its tail at 2 and the text at 5, so the
    // text stays readable whatever the order of adding.
    m_topNode->addChild(bubble, 1);
    engine::Sprite* tail = RVReloadRes::create_sprite("return_title1.png");
    tail->setPosition(87, 7);
    m_topNode->addChild(tail, 2);
    engine::Sprite* plate = RVReloadRes::create_sprite("biaotikuangHD.png");
    plate->setPosition(-30, 65);
    m_titleNode->addChild(plate);
    m_titleLabel = RVLabelTTF::create(RegionalController::shared()->getLangForKey("260030"), kTitleFontSize);
    m_titleLabel->setColor(kGold);
    m_titleLabel->setAnchorPoint({0.5F, 0.5F});
    m_titleLabel->setPosition(-30, 67);
    m_titleNode->addChild(m_titleLabel);
    m_bubbleLabel = RVLabel::create("", kLabelFont);
    m_bubbleLabel->setDimensions({210, 180});
    m_bubbleLabel->setColor(kBrown);
    m_bubbleLabel->setAnchorPoint({0, 0.5F});
    // Arabic text sits 3 points further left and 20 lower than that of the other languages.
    const bool arabic = RegionalController::shared()->getLanguageFileName() == "ar";
    m_bubbleLabel->setPosition(arabic ? engine::Vec2(-62, 80) : engine::Vec2(-59, 100));
    m_topNode->addChild(m_bubbleLabel, 5);
    m_tickCount = 0;
    unschedule(&MainCityOthBuild::onShowTextAni);
    schedule(&MainCityOthBuild::onShowTextAni, 1.0F);
    m_topNode->setVisible(false);
    m_tickCount = kEventHallFirstCount;
    onShowTextAni(0);
}

void MainCityOthBuild::decoratePort()
{
    engine::Scale9Sprite* frame = frameOf("UI_biaotikuang.png");
    frame->setPreferredSize({100, 30});
    frame->setPositionY(-80);
    m_topNode->addChild(frame, 1, kPortFrameTag);
    m_titleLabel = RVLabelTTF::create("", kTitleFontSize);
    m_titleLabel->setColor(kGold);
    m_titleLabel->setAnchorPoint({0.5F, 0.5F});
    m_titleLabel->setPosition(0, -80);
    m_topNode->addChild(m_titleLabel, 1, kPortLabelTag);
    // Hidden until the check below has decided whether a count-down is due.
    m_topNode->setVisible(false);
    unschedule(&MainCityOthBuild::doLeftTimeCheck);
    // The first check runs at once, so the port has its right state without waiting a second for
    // the timer. It has to come after the frame and label are added, because it writes the text
    // and resizes the frame.
    doLeftTimeCheck(0);
    schedule(&MainCityOthBuild::doLeftTimeCheck, 1.0F);
}

void MainCityOthBuild::decorateMine()
{
    m_mineLabel = RVLabel::create(RegionalController::shared()->getLangForKey("107000"), kLabelFont, kMineFontSize);
    m_mineLabel->setColor(kGold);
    m_mineLabel->setAnchorPoint({0.5F, 0.5F});
    m_mineLabel->setPosition(-130, -100);
    m_topNode->addChild(m_mineLabel);
    // The lock and the gold node are created here but get no parent: doMineCheck puts them into
    // the state node and takes them out again. The members keep them alive in between.
    m_lockSprite = RVReloadRes::create_sprite("build_lock.png");
    m_lockSprite->setPosition(-130, -20);
    m_lockSprite->setScale(2);
    m_goldNode = engine::Node::create();
    m_goldNode->setPosition(-130, -80);
    m_goldNode->setContentSize({0, 0});
    engine::Sprite* bubble = RVReloadRes::create_sprite("res_btn.png");
    bubble->setPosition(0, 40);
    m_goldNode->addChild(bubble);
    engine::Sprite* gold = RVReloadRes::create_sprite("icon_gold.png");
    gold->setPosition(0, 47);
    gold->setScale(1);
    m_goldNode->addChild(gold);
    // With another edition neither the wiggle nor the periodic check is started here, so this
    // method leaves both lock and gold off the picture.
    if (WorldData::shared()->edition == kMineEdition) {
        m_goldNode->runAction(wiggle(5));
        unschedule(&MainCityOthBuild::doMineCheck);
        schedule(&MainCityOthBuild::doMineCheck, 1.0F);
    }
}

void MainCityOthBuild::decorateTavern()
{
    addGlow(m_stateNode, 40, 15);
    getDailyQuestBack();
    // Unscheduling first keeps the tick at one per second if the decoration is ever run again; a
    // doubled tick would halve the bubble's times.
    unschedule(&MainCityOthBuild::onShowTextAni2);
    schedule(&MainCityOthBuild::onShowTextAni2, 1.0F);
}

// Acts on the merchant state held by ToolNewManager. Hidden removes the tip and hides the whole
// object; new plays the entrance, adds glow and tip and moves the state on to shown; any other
// state changes nothing.
void MainCityOthBuild::decorateMerchant()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    const int state = tools->getMerchante_state();
    engine::Node* tip = m_topNode->getChildByTag(kMerchantTipTag);
    if (state == kMerchantHidden) {
        if (tip) {
            tip->removeFromParent();
        }
        if (isVisible()) {
            setVisible(false);
        }
        return;
    }
    if (state != kMerchantNew) {
        return;
    }
    // Moving the state on here makes a second call return early, so glow and entrance are not
    // added twice.
    tools->setMerchante_state(kMerchantShown);
    // The layout may lack a timeline named "1"; a negative sequence id means there is nothing to
    // play.
    if (engine::AnimationManager* manager = getAnimManager(); manager && manager->getSequenceId("1") >= 0) {
        manager->runAnimationsForSequenceNamed("1");
    }
    addGlow(m_stateNode, 0, 10);
    // The tip needs main building level 5 or more, and the tag lookup above prevents a second one:
    // at level 4 the merchant gets its glow but no tip.
    if (FunctionBuildingController::getInstance()->getMainBuildingLv() >= kMerchantTipLevel && !tip) {
        if (UnionIntroTip* bubble = UnionIntroTip::createAutoAdjust(UnionIntroTip_Above, "", kMerchantTipWidth, 0)) {
            bubble->setTag(kMerchantTipTag);
            bubble->setTextStr(RegionalController::shared()->getLangForKey("104935"));
            m_topNode->addChild(bubble);
            bubble->updateAnimationAndPlay(kTipHiddenSeconds, kTipShownSeconds);
            bubble->setPositionY(kMerchantTipY);
        }
    }
}

// Builds the port's reward button in the state node, if the controller says the award can be
// taken. It clears the node first, so calling it again replaces the button instead of stacking
// another.
void MainCityOthBuild::addOthBuildState()
{
    if (m_buildId != special_build::kPort) {
        return;
    }
    PortMovementController* port = PortMovementController::getInstance();
    port->addPostMess();
    if (!port->canGetAwd()) {
        return;
    }
    // The wiggle repeats forever, so the old one has to be stopped or two would turn the node at
    // the same time.
    m_stateNode->stopAllActions();
    m_stateNode->removeAllChildrenWithCleanup(true);
    auto* button = engine::ControlButton::create(frameOf("but_03.png"));
    button->setPreferredSize({128, 133});
    // Anchored at its bottom centre on the node's origin, the button swings about its foot when
    // the node wiggles. The icon at height 65 sits near the middle of the 133 high button.
    button->setAnchorPoint({0.5F, 0});
    button->setPosition(0, 0);
    button->setTouchPriority(4);
    button->addTargetWithActionForControlEvents(this, &MainCityOthBuild::onClickRecBtnHandle,
                                                engine::ControlEvent::TouchUpInside);
    m_stateNode->addChild(button);
    engine::Sprite* icon = RVReloadRes::create_sprite("icon_cargoOk.png");
    icon->setAnchorPoint({0.5F, 0.5F});
    icon->setPosition(0, 65);
    m_stateNode->addChild(icon);
    // Centre of the object, 10 points up. The halves are integer divisions: with m_posX 300,
    // m_width 201, m_posY 100 and m_height 120 the node lands at (400, 170).
    m_stateNode->setPosition(static_cast<float>(m_posX + m_width / 2), static_cast<float>(m_posY + m_height / 2 + 10));
    m_stateNode->setScale(1);
    m_stateNode->runAction(wiggle(2));
    m_stateNode->setVisible(true);
}

// Empties and hides the state node. Being hidden also matters to doLeftTimeCheck, which takes an
// invisible state node as the sign that the button still has to be built.
void MainCityOthBuild::removeOthBuildState(engine::Ref* /*object*/)
{
    if (!m_stateNode) {
        return;
    }
    m_stateNode->stopAllActions();
    m_stateNode->removeAllChildrenWithCleanup(true);
    m_stateNode->setVisible(false);
}

// Chooses once a second between three pictures of the port: nothing without an award time, the
// count-down while time is left, and the reward button once it has run out. The count-down lives
// in the top node and the button in the state node, so showing one means hiding the other.
void MainCityOthBuild::doLeftTimeCheck(float /*elapsed*/)
{
    if (m_buildId != special_build::kPort) {
        return;
    }
    const int award = PortMovementController::getInstance()->awardTime;
    // With an award time of 1000 and a clock of 940, 60 seconds are left and the count-down shows;
    // at 1000 the result is 0, and at 1001 it is -1.
    const int left = award - WorldData::shared()->getsTimeStamp();
    if (award <= 0) {
        m_topNode->setVisible(false);
        removeOthBuildState();
        return;
    }
    if (left > 0) {
        m_topNode->setVisible(true);
        m_stateNode->setVisible(false);
        if (m_titleLabel) {
            m_titleLabel->setString(RV_SECTOA(left));
        }
    } else {
        m_topNode->setVisible(false);
        // At exactly 0 the button is built in any case. Below 0 it is tried again on each tick
        // while the state node is hidden, which covers a tick that skipped 0 or an award the
        // controller did not grant yet; a visible button is left alone.
        if (left == 0 || !m_stateNode->isVisible()) {
            addOthBuildState();
        }
    }
    auto* frame = dynamic_cast<engine::Scale9Sprite*>(m_topNode->getChildByTag(kPortFrameTag));
    if (frame && m_titleLabel) {
        const engine::Size text = m_titleLabel->getContentSize();
        // Leaves a margin around the scaled text, 25 points at either side and 5 above and below:
        // a text of 60 by 24 gives a frame of 110 by 34.
        frame->setPreferredSize(
            {text.width * m_titleLabel->getScaleX() + 50, text.height * m_titleLabel->getScaleY() + 10});
    }
}

void MainCityOthBuild::onClickRecBtnHandle(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Reads the award time afresh, since it may have changed after the button was built; without
    // one the button is taken away, as in doLeftTimeCheck.
    const int award = PortMovementController::getInstance()->awardTime;
    if (award < 1) {
        m_topNode->setVisible(false);
        removeOthBuildState();
        return;
    }
    // The award time still lies ahead, so the tap gets a message.
    if (WorldData::shared()->getsTimeStamp() < award) {
        RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey("111094"), kTipSeconds, 0.0F, false,
                             std::numeric_limits<int>::max());
    }
}

// Brings lock and gold in line with the current account and mine data. Every add or remove is
// guarded by a parent check, so the method can run each second, or out of turn, without adding a
// node twice.
void MainCityOthBuild::doMineCheck(float /*elapsed*/)
{
    const std::string account = engine::UserDefault::getInstance().getStringForKey("facebookUserID", "");
    // Without a stored account id the lock is shown and the gold taken out, whatever the miners
    // are doing.
    if (account.empty()) {
        if (m_goldNode && m_goldNode->getParent()) {
            m_goldNode->removeFromParent();
        }
        if (m_lockSprite && !m_lockSprite->getParent()) {
            m_stateNode->addChild(m_lockSprite);
        }
        return;
    }
    const SocialNewManager* mine = SocialNewManager::getInstance();
    // Gold is due when the miner count equals the configured one and the mine time has passed.
    // With a mine time of 500, world time 520 gives -20 and is due, while 480 gives 20 and is not.
    const bool due = mine->miners == mine->configuredMiners &&
                     (mine->mineTime - WorldData::shared()->getWorldTime() <= 0 || mine->mineTime == 0);
    if (m_goldNode) {
        if (due && !m_goldNode->getParent()) {
            m_stateNode->addChild(m_goldNode);
        } else if (!due && m_goldNode->getParent()) {
            m_goldNode->removeFromParent();
        }
    }
    if (m_lockSprite && m_lockSprite->getParent()) {
        m_lockSprite->removeFromParent();
    }
}

void MainCityOthBuild::digMineSuccess(engine::Ref* /*object*/)
{
    // Runs the check right away, so the gold bubble need not wait for the next tick.
    doMineCheck(0);
}

void MainCityOthBuild::onShowTextAni(float /*elapsed*/)
{
    if (!m_topNode) {
        return;
    }
    if (m_tickCount == kBubbleShownTicks && m_topNode->isVisible()) {
        m_tickCount = 0;
        m_topNode->setVisible(false);
    }
    if (!m_topNode->isVisible() && m_tickCount > kEventHallPauseTicks) {
        m_tickCount = 0;
    }
    m_tickCount += 1;
}

// Switches the tavern's top node on and off by counting one-second ticks. The increment follows
// the reset, so the count stands at 1 after each switch: the node is shown for 5 ticks, until the
// count is 5, then hidden for 31, until it first exceeds 30.
void MainCityOthBuild::onShowTextAni2(float /*elapsed*/)
{
    if (!m_topNode) {
        return;
    }
    // The exact comparison works on a double because the count moves in whole steps from 0.
    if (m_tickCount == kBubbleShownTicks && m_topNode->isVisible()) {
        m_tickCount = 0;
        m_topNode->setVisible(false);
    }
    if (!m_topNode->isVisible() && m_tickCount > kTavernPauseTicks) {
        m_topNode->setVisible(true);
        m_tickCount = 0;
    }
    m_tickCount += 1;
}

void MainCityOthBuild::getDailyQuestBack(engine::Ref* /*object*/)
{
    // The tavern's bubble has no picture of its own yet: nothing is drawn.
}
