/*
 * Plays one harvest effect chosen from a small table of layouts and sounds. Setup creates the
 * arrays, loads the layout, whose named nodes come back through the member callback, and schedules
 * the start. The start runs the timeline, the repeating sound and the bursts; the end of the
 * timeline then empties the arrays and takes the node out of its parent.
 */
#include "view/popup/city/HarvestSkillAnimiation.h"

#include "controller/main/SoundNewManager.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/base/Array.h"
#include "engine/layout/AnimationManager.h"

#include <array>
#include <fmt/format.h>

namespace {

constexpr std::string_view kDropNodePrefix = "m_dropNode";

struct HarvestKind {
    const char* layout;
    const char* sound;
};
/// By kind: wood, food, iron, silver. Silver has no harvest sound of its own and plays the button's.
constexpr std::array<HarvestKind, 4> kKinds = {{
    {"HarvestWood", "h_wood"},
    {"HarvestFood", "h_farm"},
    {"HarvestIron", "h_iron"},
    {"HarvestStone", "ui_button02"},
}};

} // namespace

HarvestSkillAnimiation::HarvestSkillAnimiation() = default;
HarvestSkillAnimiation::~HarvestSkillAnimiation() = default;

bool HarvestSkillAnimiation::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    // Only the prefix has to match, so m_dropNode1 and m_dropNode2 are both taken, and the array
    // gathers them in the order in which they are reported.
    if (target != this || !memberName.starts_with(kDropNodePrefix) || !node) {
        return false;
    }
    node->removeAllChildren();
    if (m_dropNodes) {
        m_dropNodes->addObject(node);
    }
    return true;
}

bool HarvestSkillAnimiation::initHarvestSkillAnimation(int kind)
{
    // Must exist before the layout is loaded: loading reports the drop nodes, and with a null
    // array they would be emptied but not collected.
    m_dropNodes = engine::Array::create();
    m_secondList = engine::Array::create();
    // Other kinds name nothing and leave the node idle.
    if (kind < 0 || kind >= static_cast<int>(kKinds.size())) {
        return true;
    }
    const HarvestKind& chosen = kKinds.at(static_cast<size_t>(kind));
    m_soundName = chosen.sound;
    loadLayoutFile(chosen.layout, this, this);
    // The buildings of one harvest start apart: at once or a second later.
    scheduleOnce(&HarvestSkillAnimiation::playAnimEnd, static_cast<float>(WorldData::shared()->getsRandList(0, 2)));
    return true;
}

void HarvestSkillAnimiation::playAnimEnd(float /*elapsed*/)
{
    if (engine::AnimationManager* animations = getAnimManager()) {
        // Set before the run, so that even a very short timeline finds its end handler in place.
        animations->setAnimationCompletedCallback(this, &HarvestSkillAnimiation::deleteHarvestAnim);
        animations->runAnimationsForSequenceNamed(kTimeline);
    }
    schedule(&HarvestSkillAnimiation::playHarvestSound, kSoundInterval, kSoundRepeats, 0);
    for (int i = 1; i <= kParticles; ++i) {
        if (SelfParticle* burst =
                ParticleManager::createParticle(fmt::format("Harvest_{}", i), engine::Vec2(0, 0), 0, nullptr)) {
            addChild(burst, 0);
        }
    }
}

void HarvestSkillAnimiation::playHarvestSound(float /*elapsed*/)
{
    if (!m_soundName.empty()) {
        SoundNewManager::sharedSound()->playEffects(m_soundName);
    }
}

void HarvestSkillAnimiation::deleteHarvestAnim()
{
    if (m_dropNodes) {
        m_dropNodes->removeAllObjects();
    }
    if (m_secondList) {
        m_secondList->removeAllObjects();
    }
    // Comes last, because leaving the parent may release the final reference to this node.
    removeSelf();
}
