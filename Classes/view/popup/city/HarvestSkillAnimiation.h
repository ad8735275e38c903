// The short animation over a resource building whose harvest is collected: the kind's own timeline, ten particle
// bursts and a repeated sound; the node removes itself when the timeline ends.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include <string>

namespace engine {
class Array;
} // namespace engine

class HarvestSkillAnimiation : public engine::Creatable<HarvestSkillAnimiation, RvAnimNode> {
public:
    static constexpr std::string_view kTimeline = "Harvest";
    static constexpr int kParticles = 10;
    static constexpr float kSoundInterval = 0.2F;
    /// The sound plays once and repeats eight times.
    static constexpr unsigned kSoundRepeats = 8;

    HarvestSkillAnimiation();
    ~HarvestSkillAnimiation() override;

    bool init(int kind) { return initHarvestSkillAnimation(kind); }
    bool initHarvestSkillAnimation(int kind);
    void playAnimEnd(float elapsed);
    void playHarvestSound(float elapsed);
    void deleteHarvestAnim();

    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;

    const std::string& getSoundName() const { return m_soundName; }
    engine::Array* getDropNodes() const { return m_dropNodes; }

private:
    SafeObject<engine::Array> m_dropNodes;
    std::string m_soundName;
    SafeObject<engine::Array> m_secondList;
};
