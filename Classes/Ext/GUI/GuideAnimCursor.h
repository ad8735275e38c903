// The bobbing arrow that points the player at the control a tutorial step wants tapped.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

/// The arrow picture points up; each direction turns it towards the target and swings it 50 points and back once a
/// second until stopped.
class GuideAnimCursor : public engine::Node {
public:
    ~GuideAnimCursor() override = default;
    static constexpr std::string_view kArrowFrame = "xinshou_arrow_01.png";
    static constexpr float kSwing = 50;
    static constexpr float kHalfSwingTime = 0.5F;
    /// A target of no width or height counts as this size.
    static constexpr int kDefaultTargetSize = 100;

    /// Directions: 1 below the target pointing up, 2 above it pointing down, 3 to its right pointing left, 4 to
    /// its left pointing right; above 4 the arrow hides.
    static GuideAnimCursor* create(float spare);

    void playAnimation(const engine::Vec2& target, int width, int height, int direction);
    /// Freezes the arrow where it is.
    void stopAnimation();

    virtual bool touchSwallowed() { return true; }
    virtual int getPriority() { return 0; }
    virtual void returnKeyClickHandler() {}

    engine::Sprite* getArrow() const { return m_arrow; }
    int getDirection() const { return m_direction; }

private:
    bool initCursor(float spare);

    engine::Vec2 m_target;
    int m_direction = 1;
    /// Kept with the cursor; none of its operations read it.
    float m_spare = 0;
    SafeObject<engine::Sprite> m_arrow;
};
