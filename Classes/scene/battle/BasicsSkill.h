// The projectiles of the staged battle and of the city's hunters: a sprite that flies in an arc from a start to a
// target in its parent's space and leaves on landing. They hit nothing; the battle's losses are scripted elsewhere.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Sprite;
}

class BasicsSkill : public engine::Creatable<BasicsSkill, engine::Node> {
public:
    using Callback = void (engine::Ref::*)();

    /// The call made when the projectile has gone; nothing sets one yet.
    void setCallback(engine::Ref* target, Callback method);
    void FightCallback();
    /// Leaves the parent (ending its actions and timers), then makes the call.
    virtual void remove();

private:
    engine::Ref* m_callbackTarget = nullptr;
    Callback m_callbackMethod = nullptr;
};

class bowArrow : public engine::Creatable<bowArrow, BasicsSkill> {
public:
    static constexpr float kSpeed = 400;
    static constexpr float kShortestFlight = 0.2F;
    static constexpr float kStartScale = 0.48F;
    static constexpr float kFlightScale = 0.6F;
    static constexpr float kLandingScaleY = 0.3F;
    static constexpr float kArcHeight = 25;

    /// Launches at once; the flight's last action holds the arrow until it lands.
    bool init(engine::Node* parent, const engine::Vec2& start, const engine::Vec2& target, int kind,
              const std::string& frameName);

    virtual engine::Node* getBatchNode() const { return batchNode; }
    virtual void setBatchNode(engine::Node* node) { batchNode = node; }
    virtual engine::Sprite* getJian() const { return jian; }
    virtual void setJian(engine::Sprite* sprite) { jian = sprite; }

    /// Ends the flight: the sprite goes, then the projectile.
    void removeArrow();

    /// The flight's length for that start and target: the larger axis distance at 400 points a second.
    static float flightTime(const engine::Vec2& start, const engine::Vec2& target);

private:
    void launch();

    int kind = 1;
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    std::string frameName;
    engine::Node* batchNode = nullptr;
    SafeObject<engine::Sprite> jian;
};
