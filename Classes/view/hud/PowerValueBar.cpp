/*
 * Shows two short HUD animations: a number that rolls to a new power total, and an experience text
 * that fades in and out. updatePowerValue compares the player's total with the last shown one,
 * sets the target and the step, and starts the timer; rollStep then adds the step until the target
 * is reached and stops the timer. The experience bar has no timer and runs one action sequence,
 * restarted by a new gain of 1 or more.
 */
#include "view/hud/PowerValueBar.h"

#include "Ext/SaturatingMath.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "model/WorldData.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

PowerValueBar::PowerValueBar() = default;
PowerValueBar::~PowerValueBar() = default;

namespace {

constexpr const char* kLayout = "MainUIPower";
constexpr const char* kMiddleFont = "Font/zhandouli.fnt";
constexpr const char* kPowerCaptionKey = "120021";
constexpr const char* kBurstParticle = "challenge_EwaiLizi";
constexpr const char* kDefaultTimeline = "Default Timeline";
constexpr const char* kExpCaptionKey = "150007";
constexpr const char* kExpPicture = "main_jingyan.png";

/// Shown numbers are the integer part of the value, in plain decimal.
std::string wholeText(double value)
{
    return std::to_string(saturatingCast<int64_t>(value));
}

} // namespace

void cascadeOpacityThroughTree(engine::Node* node)
{
    if (!node) {
        return;
    }
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) {
        cascadeOpacityThroughTree(child);
    }
}

bool PowerValueBar::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (m_labelMiddle) {
        m_labelMiddle->setFntFile(kMiddleFont);
        m_labelMiddle->setPositionY(kMiddleY);
    }
    if (m_labelLeft) {
        m_labelLeft->setString(langText(kPowerCaptionKey));
    }
    setVisible(false);
    m_isRolling = false;
    m_rollValue = 0;
    m_rollTarget = 0;
    m_rollStep = 0;
    return true;
}

void PowerValueBar::bindLayout(LayoutBindings& bind)
{
    bind.member("m_labelLeft", m_labelLeft);
    bind.member("m_labelMiddle", m_labelMiddle);
    bind.member("m_labelRight", m_labelRight);
    bind.member("m_particleNode", m_particleNode);
}

void PowerValueBar::onEnter()
{
    RvAnimNode::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void PowerValueBar::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void PowerValueBar::updatePowerValue()
{
    WorldData* world = WorldData::shared();
    const double power = world->playerInfo.getAllPower();
    const double shown = world->lastShownPower;
    if (power == shown) {
        return;
    }
    setVisible(true);
    m_rollTarget = power;
    // A call during a running roll keeps the current number, the timer and the burst. Of the roll
    // it changes only the target and the step, so the number goes on from where it stands.
    if (!m_isRolling) {
        m_rollValue = shown;
        m_isRolling = true;
        schedule(&PowerValueBar::rollStep, kStepSeconds);
        engine::ParticleSystem* burst = ParticleManager::createParticle(kBurstParticle, {0, 0}, 0, nullptr);
        if (burst && m_particleNode) {
            burst->stopSystem();
            burst->setVisible(false);
            burst->setAutoRemoveOnFinish(true);
            m_particleNode->addChild(burst);
            // The extra reference keeps the particle system alive until the delayed call, even if
            // it has left m_particleNode by then.
            engine::RefPtr<engine::ParticleSystem> held(burst);
            runAction(
                engine::Sequence::create(engine::DelayTime::create(kBurstDelay),
                                         engine::CallFunc::create([this, held] { displayParticles(held.get()); })));
        }
    }
    if (engine::AnimationManager* manager = getAnimManager();
        manager && manager->getSequenceId(kDefaultTimeline) >= 0) {
        manager->runAnimationsForSequenceNamed(kDefaultTimeline);
    }
    // The step follows from the distance still to go: from 1000 to 1500 it is 10, so the roll
    // takes 50 steps or about a second. If the target becomes 2100 when the number stands at 1200,
    // the step becomes 18.
    m_rollStep = (m_rollTarget - m_rollValue) / kRollSteps;
    showRollValue();

    // Counted from the last shown power, not from the rolling number, and cut to an integer: a
    // rise of 0.6 gives 0 and is drawn like a loss, without a plus.
    const auto change = saturatingCast<int64_t>(power - shown);
    if (m_labelRight) {
        m_labelRight->setString(change <= 0 ? fmt::format("{}", change) : fmt::format("+{}", change));
        m_labelRight->setColor(change <= 0 ? kLossColour : kGainColour);
    }
    // The width is that of the text just set by showRollValue. With the middle at 0 and 100 wide,
    // the left label goes to -60 and the right one to 60.
    if (m_labelMiddle) {
        const float width = m_labelMiddle->getContentSize().width;
        const float x = m_labelMiddle->getPositionX();
        if (m_labelLeft) {
            m_labelLeft->setPositionX(x - width / 2 - kLabelGap);
        }
        if (m_labelRight) {
            m_labelRight->setPositionX(x + width / 2 + kLabelGap);
        }
    }
}

void PowerValueBar::rollStep(float)
{
    m_rollValue += m_rollStep;
    // True while the number is still short of the target in the direction of the step. A step that
    // passes the target through rounding, or a step of 0, ends the roll, and the number is set to
    // the exact target.
    const bool before =
        (m_rollValue < m_rollTarget && m_rollStep > 0) || (m_rollValue > m_rollTarget && m_rollStep < 0);
    if (!before) {
        m_rollValue = m_rollTarget;
        unschedule(&PowerValueBar::rollStep);
        m_isRolling = false;
    }
    showRollValue();
}

void PowerValueBar::showRollValue()
{
    if (m_labelMiddle) {
        m_labelMiddle->setString(wholeText(m_rollValue));
    }
}

void PowerValueBar::displayParticles(engine::Ref* particle)
{
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(particle)) {
        system->resetSystem();
        system->setVisible(true);
    }
}

bool GeneralExpBar::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    engine::Sprite* picture = RVReloadRes::create_sprite(kExpPicture);
    addChild(picture, -1);
    m_expLabel = RVLabel::create(langText(kExpCaptionKey) + " +0", kFontSize);
    if (m_expLabel) {
        addChild(m_expLabel);
        m_expLabel->setPosition(0, kLabelY);
        m_expLabel->setColor(kTextColour);
        m_expLabel->setOpacity(0);
    }
    picture->setOpacity(0);
    return true;
}

void GeneralExpBar::addGeneralExp(int gain)
{
    if (gain < 1) {
        return;
    }
    // A gain during a running flash cuts it off, so the new text starts its own full fade.
    stopAllActions();
    if (m_expLabel) {
        m_expLabel->setString(langText(kExpCaptionKey) + " +" + std::to_string(gain));
    }
    // The pieces start transparent; the bar's own opacity now carries them through the fades.
    setOpacity(0);
    for (engine::Node* child : getChildren()) {
        child->setOpacity(255);
    }
    cascadeOpacityThroughTree(this);
    // 0.33 s in, 1.5 s held and 0.17 s out make 2 s. The bar ends at opacity 0 and stays in place
    // for the next gain.
    runAction(engine::Sequence::create(engine::FadeIn::create(kFadeInSeconds), engine::DelayTime::create(kHoldSeconds),
                                       engine::FadeOut::create(kFadeOutSeconds)));
}
