// The HUD's power number with its count-up and flare, the power-change and experience bars, and the particles that
// fly into the power and experience labels.
#include "view/hud/UIMainScence.h"

#include "Ext/SaturatingMath.h"
#include "view/hud/UIMainScenceExtrasParts.h"
#include "view/hud/UIMainScenceHelpers.h"

#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/effects/ParticleManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/hud/PowerValueBar.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/effects/ParticleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The init methods add the bars under these tags, and startAddPowerAnimation and addGeneralExp
// find them again by tag, so both sides must use the same value.
constexpr int kPowerBarTag = 999;
constexpr int kExpBarTag = 998;
constexpr float kAnimatingFontSize = 30;
constexpr float kRestingFontSize = 22;
// With nine pulses the timeline runs 0.3 + 9 * 0.16 = 1.74 seconds to startPowerAnimationEnd and
// another 0.2 to startPowerAnimationEnd2.
constexpr float kPulseDelay = 0.3F;
constexpr float kPulseStep = 0.08F;
constexpr float kEndDelay = 0.2F;
constexpr float kCountUpSeconds = 0.03F;
constexpr int kMaxPulses = 9;
// At 18 the formula ceil(change / 2) reaches 9 by itself, so the two branches of the pulse count
// meet without a jump.
constexpr double kManyPulsesFrom = 18;
constexpr int kCollectParticles = 5;
constexpr float kCollectSeconds = 0.5F;

/// The six flares of the power number and where they sit.
struct PowerFlare {
    const char* name;
    engine::Vec2 point;
};
const std::array<PowerFlare, 6> kPowerFlares{{
    {"ZFC1", {5, -15}},
    {"ZFC2", {-102, -14}},
    {"ZFC3", {116, -15}},
    {"ZFC4", {-109, -14}},
    {"ZFC5", {5, -13}},
    {"ZFC6", {107, -14}},
}};

double currentPower()
{
    return WorldData::shared()->playerInfo.getAllPower();
}

/// The number the HUD shows while and after it counts: the integer part in plain decimal (at rest the label groups it).
std::string powerText(double value)
{
    return std::to_string(saturatingCast<int64_t>(value));
}

} // namespace

namespace hud {

engine::ParticleBatchNode* newParticleBatch()
{
    return ParticleManager::createParticleBatch(nullptr);
}

bool addToBatchOfBlend(std::vector<SafeObject<engine::ParticleBatchNode>>& batches, engine::Node* holder,
                       engine::ParticleSystem* particle)
{
    if (!particle) {
        return false;
    }
    // The search runs from the newest batch backwards and skips empty entries.
    for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
        if (*it && (*it)->getBlendFunc() == particle->getBlendFunc()) {
            (*it)->addChild(particle);
            return true;
        }
    }
    engine::ParticleBatchNode* batch = newParticleBatch();
    if (!batch || !holder) {
        return false;
    }
    holder->addChild(batch);
    batch->addChild(particle);
    batches.emplace_back(batch);
    return true;
}

} // namespace hud

void UIMainScence::initPowerValueBar()
{
    if (!m_newPowerValueBarNode) {
        return;
    }
    if (PowerValueBar* bar = PowerValueBar::create()) {
        m_newPowerValueBarNode->addChild(bar, 0, kPowerBarTag);
    }
}

void UIMainScence::initGeneralExpBar()
{
    if (!m_newGeneralExpBarNode) {
        return;
    }
    if (GeneralExpBar* bar = GeneralExpBar::create()) {
        m_newGeneralExpBarNode->addChild(bar, 0, kExpBarTag);
    }
}

void UIMainScence::addGeneralExp(int gain)
{
    if (!m_newGeneralExpBarNode) {
        return;
    }
    // Does nothing when the bar has not been added yet or the tagged child is of another type.
    if (auto* bar = dynamic_cast<GeneralExpBar*>(m_newGeneralExpBarNode->getChildByTag(kExpBarTag))) {
        bar->addGeneralExp(gain);
    }
}

void UIMainScence::startAddPowerAnimation(engine::Ref*)
{
    if (m_newPowerValueBarNode) {
        if (auto* bar = dynamic_cast<PowerValueBar*>(m_newPowerValueBarNode->getChildByTag(kPowerBarTag))) {
            bar->updatePowerValue();
        }
    }
    // A count already under way is not restarted. Power that grows meanwhile is picked up by
    // startPowerAnimation at its target and by the two end callbacks, which read the current total
    // again.
    if (!m_powerAnimating) {
        controllerPowerAnimation();
    }
}

// Starts two things that run side by side: a timeline on m_LvBG, which ends in the two end
// callbacks, and a repeating tick of startPowerAnimation, which moves the number. The count goes
// from the last shown power, kept in WorldData, to the current one.
void UIMainScence::controllerPowerAnimation()
{
    const double power = currentPower();
    const double shown = WorldData::shared()->lastShownPower;
    // With nothing to count the method leaves before the animating flag is set, so the next change
    // can start a run.
    if (power == shown) {
        return;
    }
    m_powerAnimating = true;
    if (m_power) {
        m_power->setFontSize(kAnimatingFontSize);
    }
    m_powerTarget = power;
    m_powerShown = shown;
    // When no power has been shown yet, the count covers just the gain noted by playFlyCBView
    // instead of climbing from zero. With power 1800 and gain 300 it starts at 1500; a gain above
    // the whole power starts it at 1.
    if (shown < 1 && m_powerGain > 0) {
        m_powerShown = std::max(1.0, power - m_powerGain);
    }

    const double change = power - shown;
    // One pulse per two points, from 1 to 9: a change of 5 gives 3 pulses, 40 gives 9, and a fall
    // gives 1 through the lower clamp.
    const int pulses = change >= kManyPulsesFrom
                           ? kMaxPulses
                           : static_cast<int>(std::clamp(std::ceil(change / 2), 1.0, double(kMaxPulses)));
    if (m_LvBG) {
        std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(kPulseDelay)};
        for (int i = 0; i < pulses; ++i) {
            // A round takes 0.16 seconds, so the number of rounds decides how long the counter has
            // before the end callbacks settle the label.
            steps.push_back(engine::ScaleTo::create(kPulseStep, 1.0F));
            steps.push_back(engine::ScaleTo::create(kPulseStep, 1.0F));
        }
        steps.push_back(engine::CallFunc::create([this] { startPowerAnimationEnd(nullptr); }));
        steps.push_back(engine::DelayTime::create(kEndDelay));
        steps.push_back(engine::CallFunc::create([this] { startPowerAnimationEnd2(nullptr); }));
        m_LvBG->runAction(engine::Sequence::create(steps));
    }
    // A total from the server may lie far beyond the counter's range: the step saturates.
    m_powerStep = std::max(1, dict_read::saturatingInt(std::trunc(change) / (2 * pulses)));
    // Dropping a tick left from an earlier run keeps a single counter going.
    unschedule(&UIMainScence::startPowerAnimation);
    schedule(&UIMainScence::startPowerAnimation, kCountUpSeconds);
    addPowerEff();
}

// One tick of the counter. The last step may pass the target; the tick after it then sets the
// label to the exact value and stops the schedule. A fall in power meets the first condition at
// once, so 500 going to 450 jumps there on the first tick.
void UIMainScence::startPowerAnimation(float)
{
    if (m_powerShown >= m_powerTarget) {
        // Power that rose during the count is taken in here without another climb. If it dropped
        // instead, the old target stays until startPowerAnimationEnd shows the current total.
        m_powerShown = std::max(m_powerTarget, currentPower());
        m_powerTarget = m_powerShown;
        hud::setLabel(m_power, powerText(m_powerShown));
        unschedule(&UIMainScence::startPowerAnimation);
        m_powerGain = 0;
        return;
    }
    m_powerShown += m_powerStep;
    hud::setLabel(m_power, powerText(m_powerShown));
}

void UIMainScence::startPowerAnimationEnd(engine::Ref*)
{
    // The label settles on the total as it is now, wherever the counter stands, and a negative
    // total shows as 0.
    const double power = std::max(0.0, currentPower());
    hud::setLabel(m_power, powerText(power));
    if (m_power) {
        m_power->setFontSize(kRestingFontSize);
    }
    // The pulses may run out before the counter gets to its target; left scheduled, it would
    // overwrite the settled label.
    unschedule(&UIMainScence::startPowerAnimation);
    m_powerGain = 0;
    m_powerAnimating = false;
}

void UIMainScence::startPowerAnimationEnd2(engine::Ref*)
{
    const double power = std::max(0.0, currentPower());
    hud::setLabel(m_power, powerText(power));
    if (m_power) {
        m_power->setFontSize(kRestingFontSize);
    }
    m_powerAnimating = false;
    // This value is the start of the next count and what controllerPowerAnimation compares
    // against, so it is stored at the end of the timeline, with the same figure the label shows.
    WorldData::shared()->lastShownPower = power;
}

void UIMainScence::playFlyCBView(int, int gain)
{
    // Has to be set before the count starts, since controllerPowerAnimation reads it there; the
    // counter clears it once done.
    m_powerGain = gain;
}

void UIMainScence::addPowerEff()
{
    // Old flares go first, so repeated runs do not pile up on each other.
    removePowerEff();
    for (const PowerFlare& flare : kPowerFlares) {
        addPowerParToBatchNode(ParticleManager::createParticle(flare.name, {0, 0}, 0, nullptr), flare.point);
    }
}

void UIMainScence::removePowerEff()
{
    // The list and the node's children must be emptied together. A batch kept in the list after
    // leaving the node would still match in addToBatchOfBlend, and new flares would join something
    // that is not drawn.
    m_powerParticleBatches.clear();
    if (m_powerEffNode) {
        m_powerEffNode->removeAllChildren();
    }
}

void UIMainScence::addPowerParToBatchNode(engine::ParticleSystem* particle, const engine::Vec2& point)
{
    // A true result also means the particle is not null, so the position is set only on one that
    // exists.
    if (hud::addToBatchOfBlend(m_powerParticleBatches, m_powerEffNode, particle)) {
        particle->setPosition(point);
    }
}

void UIMainScence::addParToBatchNode(engine::ParticleSystem* particle)
{
    // The quest frame keeps its own batch list, apart from the power flares, so hideQuestRect can
    // drop it without touching them.
    hud::addToBatchOfBlend(m_particleBatches, m_questRecNode, particle);
}

namespace {

/// Five particles of the prefix in a container under the holder, gone half a second later.
void flyCollectParticles(UIMainScence* hud, engine::Node* holder, const char* prefix)
{
    if (!holder) {
        return;
    }
    engine::Node* container = engine::Node::create();
    holder->addChild(container);
    for (int i = 1; i <= kCollectParticles; ++i) {
        // The number is appended to the prefix, giving names such as Collection_fig_1 to
        // Collection_fig_5. A particle that cannot be made is left out and the others still fly.
        engine::ParticleSystem* particle =
            ParticleManager::createParticle(fmt::format("{}{}", prefix, i), {0, 0}, 0, nullptr);
        if (particle) {
            particle->setPositionType(engine::ParticleSystem::PositionType::Relative);
            container->addChild(particle);
        }
    }
    // The callback holds a reference because addParticleEnd stops the container's actions and
    // detaches it while that very action is running; the node must outlive the call.
    engine::RefPtr<engine::Node> held(container);
    container->runAction(
        engine::Sequence::create(engine::DelayTime::create(kCollectSeconds),
                                 engine::CallFunc::create([hud, held] { hud->addParticleEnd(held.get()); })));
}

} // namespace

void UIMainScence::addPowerParticle(engine::Ref*)
{
    flyCollectParticles(this, m_powerParticleNode, "Collection_fig_");
}

void UIMainScence::addExpParticle(engine::Ref*)
{
    flyCollectParticles(this, m_expParticleNode, "Collection_exp_");
}

void UIMainScence::addParticleEnd(engine::Ref* object)
{
    // Null or an object that is not a node is ignored. Removing the container takes its particles
    // along.
    if (auto* node = dynamic_cast<engine::Node*>(object)) {
        node->stopAllActions();
        node->removeFromParent();
    }
}
