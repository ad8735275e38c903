// A collected reward's icon: it pops out where it was shown, pulses, waits its turn and flies into the store icon
// of the head-up layer over a dark veil.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

class AwardFlyPic : public engine::Node {
public:
    /// The veil that all icons in flight share, on the head-up layer.
    static constexpr int kVeilTag = 90001;
    static constexpr int kVeilZOrder = 10001;
    static constexpr int kIconZOrder = 10002;
    static constexpr uint8_t kVeilOpacity = 200;
    static constexpr float kPulseStep = 0.125F;
    static constexpr float kJump = 100;
    static constexpr float kFlightSeconds = 0.5F;
    static constexpr float kLandedScale = 0.1F;

    /// Adds the veil unless it is there, then the icon; `start` is in world space.
    static void addFlyAwardAnimation(const std::string& kind, const engine::Vec2& start, const std::string& picture,
                                     float delay);
    static AwardFlyPic* create(const std::string& kind, const engine::Vec2& start, const std::string& picture,
                               float delay);

    AwardFlyPic(std::string kind, const engine::Vec2& start, std::string picture, float delay);
    ~AwardFlyPic() override;
    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override { engine::Node::onExit(); }
    bool init();

    void playScaleAnim();
    void playFlyAnim();
    void onAwardFlyDelete();

    engine::Sprite* getIcon() const { return m_icon; }
    const engine::Vec2& getTarget() const { return m_target; }

private:
    engine::Vec2 m_target;
    SafeObject<engine::Sprite> m_icon;
    std::string m_kind;
    std::string m_picture;
    engine::Vec2 m_start;
    float m_delay = 0;
};
