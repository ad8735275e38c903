/*
 * Clips a tinted band to the button's area and moves it across from left to right with chained
 * actions. A sweep ends in a pause and a call to `restart`, which puts the band back at the left
 * and starts the next sweep, so the loop feeds itself until `stopEffect` drops the queued actions.
 */
#include "view/popup/ButtonLightEffect.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr std::string_view kWideFrame = "ButtonLight_6.png";
constexpr std::string_view kNarrowFrame = "ButtonLight_7.png";
constexpr uint8_t kSweepOpacity = 200;

} // namespace

ButtonLightEffect::~ButtonLightEffect() = default;

bool ButtonLightEffect::init(const engine::Size& size, const engine::Color3B& color, bool startAtOnce, float pause,
                             int style)
{
    if (!Node::init()) {
        return false;
    }
    m_pause = pause;
    m_bound = engine::Size(size.width - kBoundInset, size.height);

    engine::Sprite* sprite = RVReloadRes::create_sprite(style == kNarrowStyle ? kNarrowFrame : kWideFrame);
    m_sprite = sprite;
    sprite->setAnchorPoint(engine::Vec2(0, 0.5F));
    const float spriteHeight = sprite->getContentSize().height;
    // Scales the band evenly to the bound's height: a sprite 40 high on a bound 80 high gets scale
    // 2. The height check avoids dividing by zero.
    if (style != kNarrowStyle && spriteHeight > 0) {
        sprite->setScale(m_bound.height / spriteHeight);
    }
    sprite->setOpacity(kSweepOpacity);
    // Needs `m_sprite` set already, or the colour would be stored without tinting the band.
    setEffColor(color);

    CutNode* clip = CutNode::create(static_cast<int>(m_bound.width), static_cast<int>(m_bound.height));
    m_clip = clip;
    clip->setAnchorPoint(engine::Vec2(0, 0));
    clip->addChild(sprite);
    sprite->setPosition(startPoint());
    // Centres the clip on this node's origin, so the effect belongs at the button's centre.
    clip->setPosition(engine::Vec2(-m_bound.width * 0.5F, -m_bound.height * 0.5F));
    addChild(clip);

    // A button 220 wide has a bound of 200, so the band goes from x -200 to 200 in 0.5 seconds.
    // The time is worked out just here: a later `setEffBound` changes the distance, not the
    // duration.
    m_sweepSeconds = m_bound.width / kSweepPointsPerSecond;
    if (startAtOnce) {
        playEffect();
    } else if (m_pause > 0) {
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(m_pause),
                                                   engine::CallFunc::create(this, &ButtonLightEffect::restart)));
    }
    return true;
}

engine::Vec2 ButtonLightEffect::startPoint() const
{
    return {-m_bound.width, m_bound.height * 0.5F};
}

void ButtonLightEffect::playEffect()
{
    if (!m_sprite) {
        return;
    }
    m_sprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(m_sweepSeconds, engine::Vec2(m_bound.width, m_bound.height * 0.5F)),
        engine::DelayTime::create(m_pause), engine::CallFunc::create(this, &ButtonLightEffect::restart)));
}

void ButtonLightEffect::restart()
{
    if (!m_sprite) {
        return;
    }
    // Clears a sweep still under way, so that two never move the band at once.
    m_sprite->stopAllActions();
    m_sprite->setPosition(startPoint());
    playEffect();
}

void ButtonLightEffect::stopEffect()
{
    if (m_sprite) {
        m_sprite->stopAllActions();
    }
}

void ButtonLightEffect::setBlendFunc(const engine::BlendFunc& blend)
{
    if (m_sprite) {
        m_sprite->setBlendFunc(blend);
    }
}

void ButtonLightEffect::setEffColor(const engine::Color3B& color)
{
    m_color = color;
    if (m_sprite) {
        m_sprite->setColor(color);
    }
}
