#include "scene/battle/BasicsSkill.h"

#include "Ext/RVMathMeths.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kLevelAngle = 15;
constexpr float kSteepLow = 85;
constexpr float kSteepHigh = 105;
constexpr float kRotateShare = 0.8F;
constexpr float kFadeShare = 1.0F / 18;
constexpr float kStayShare = 16.0F / 18;
constexpr uint8_t kOpaque = 255;

} // namespace

void BasicsSkill::setCallback(engine::Ref* target, Callback method)
{
    m_callbackTarget = target;
    m_callbackMethod = method;
}

void BasicsSkill::FightCallback()
{
    if (m_callbackTarget && m_callbackMethod) {
        (m_callbackTarget->*m_callbackMethod)();
    }
}

void BasicsSkill::remove()
{
    removeFromParentAndCleanup(true);
    FightCallback();
}

bool bowArrow::init(engine::Node* parent, const engine::Vec2& start, const engine::Vec2& target, int kindValue,
                    const std::string& frame)
{
    if (!Node::init()) {
        return false;
    }
    batchNode = parent;
    startPos = start;
    endPos = target;
    kind = kindValue;
    frameName = frame;
    launch();
    return true;
}

float bowArrow::flightTime(const engine::Vec2& start, const engine::Vec2& target)
{
    const engine::Vec2 d = start - target;
    const int distance = std::max(std::abs(static_cast<int>(d.x)), std::abs(static_cast<int>(d.y)));
    return std::max(static_cast<float>(distance) / kSpeed, kShortestFlight);
}

void bowArrow::launch()
{
    engine::Sprite* sprite = RVReloadRes::create_sprite(frameName);
    if (!sprite) {
        return;
    }
    jian = sprite;
    sprite->setOpacity(0);
    if (batchNode) {
        batchNode->addChild(sprite);
    }
    sprite->setPosition(startPos);
    const engine::Vec2 d = startPos - endPos;
    const float t = flightTime(startPos, endPos);
    const float theta = RVMathMeths::get_angle(startPos, endPos);
    float rotation = 0;
    float first = 0.15F;
    float second = 0.85F;
    if (d.y < 0) {
        rotation = std::abs(theta) < kLevelAngle ? 0 : 90 - theta;
        first = 0.25F;
        second = 0.75F;
    } else if (std::abs(theta) > kSteepLow && std::abs(theta) < kSteepHigh) {
        sprite->setFlipY(true);
        rotation = -(90 + theta);
    } else if (d.x > 0 && d.y > 0) {
        sprite->setRotation(-150);
        rotation = -120;
    } else {
        sprite->setRotation(70);
        rotation = 160;
    }
    sprite->setScale(kStartScale);
    sprite->runAction(engine::Sequence::create({engine::ScaleTo::create(t * first, kFlightScale),
                                                engine::ScaleTo::create(t * second, kFlightScale, kLandingScaleY)}));
    sprite->runAction(engine::RotateTo::create(t * kRotateShare, rotation));
    sprite->runAction(engine::Sequence::create(
        {engine::JumpTo::create(t, endPos, kArcHeight, 1), engine::CallFunc::create(this, &bowArrow::removeArrow)}));
    sprite->runAction(engine::Sequence::create({engine::FadeTo::create(t * kFadeShare, kOpaque),
                                                engine::DelayTime::create(t * kStayShare),
                                                engine::FadeTo::create(t * kFadeShare, 0)}));
}

void bowArrow::removeArrow()
{
    // The landing call holds the arrow; stopping the sprite's actions lets go of it.
    engine::RefPtr<bowArrow> hold(this);
    if (jian) {
        jian->stopAllActions();
        jian->removeFromParentAndCleanup(true);
        jian = nullptr;
    }
    remove();
}
