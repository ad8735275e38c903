// A short effect that removes itself: 28 pieces of one resource fall one after another into a pyramid of slots.
#pragma once

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include <string>
#include <vector>

namespace engine {
class Array;
}

class DropRdLayout : public RvAnimNode {
public:
    ~DropRdLayout() override = default;
    static constexpr std::string_view kLayout = "RdDroppingWindow";
    static constexpr std::string_view kSkeletonFolder = "Spine/World/";
    static constexpr std::string_view kSkeletonName = "rewardDrop.json";
    static constexpr std::string_view kAtlasFile = "Zpv_Imperial/Zpv_Imperial_30.atlas";
    static constexpr std::string_view kDropNodePrefix = "m_dropNode";
    static constexpr float kLifetime = 3.0F;
    static constexpr float kSoundDelay = 0.2F;

    /// Kinds 0 wood, 1 food, 2 iron, 3 stone, 5 activity coins; any other drops nameless pieces in silence.
    static DropRdLayout* create(int kind);
    bool initDropRdLayout(int kind);

    void onEnter() override;
    void onExit() override;
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;

    /// Drops the piece of that slot (an engine integer); another value does nothing.
    void dropOne(engine::Ref* slot);
    /// Fades the pieces out and removes the effect a second later; nothing starts it.
    void endDrop();

    const std::vector<engine::Vec2>& getSlots() const { return m_slots; }
    const std::string& getAnimationName() const { return m_animationName; }
    const std::string& getSoundName() const { return m_soundName; }
    engine::Array* getDropNodes() const { return m_dropNodes; }

private:
    void startDrop();
    void removeEffect();
    void playSound(float dt);

    SafeObject<engine::Array> m_dropNodes;
    SafeObject<engine::Array> m_fadeSprites;
    std::vector<engine::Vec2> m_slots;
    std::string m_soundName;
    std::string m_animationName;
};
