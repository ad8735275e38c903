/*
 * Builds a frame animation from numbered pictures and plays it once per request. create stores the
 * settings and builds the animation and its end action at once, so changing a setting later does
 * not rebuild them. playAnimation chains the start delay, the animation and the end action; the
 * end action leads to onAnimationPlayFinish, which may take the sprite off its parent and then
 * calls back.
 */
#include "Ext/RVSprFrameAnim.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"

#include <fmt/printf.h>

namespace {
constexpr size_t kFrameNameLimit = 49;
constexpr float kUnitSeconds = 0.3F;
} // namespace

RVSprFrameAnim* RVSprFrameAnim::create(const std::string& animationName, int loop, bool endRemove, int type,
                                       float delayPerUnit, int totalFrame)
{
    auto* sprite = new RVSprFrameAnim();
    sprite->m_aniName = animationName;
    sprite->m_loop = loop;
    sprite->m_endRemove = endRemove;
    sprite->m_type = type;
    sprite->m_delayPerUnit = delayPerUnit;
    sprite->m_totalFrame = totalFrame;
    // Until autorelease the new sprite belongs to this function alone, so a failed init deletes it
    // directly.
    if (!sprite->engine::Sprite::init()) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->createAnimation();
    return sprite;
}

void RVSprFrameAnim::createAnimation()
{
    if (m_aniName.empty()) {
        return;
    }
    auto* animation = engine::Animation::create();
    // The total is the last number, not the count: 3 asks for frames 0 to 3. The first missing
    // frame ends the series early.
    for (int i = 0; i <= m_totalFrame; ++i) {
        std::string name = fmt::sprintf("%s%d.png", m_aniName, i);
        // The cut applies to the whole name: a base of 44 characters, one digit and ".png" just
        // fits the 49.
        name.resize(std::min(name.size(), kFrameNameLimit));
        engine::SpriteFrame* frame = RVReloadRes::get_sf(name);
        if (!frame) {
            break;
        }
        // With a delay per unit of 0.5 each frame lasts 0.3 * 0.5 = 0.15 seconds.
        animation->addFrame(engine::AnimationFrame::create(frame, kFrameDelayUnits));
    }
    animation->setDelayPerUnit(kUnitSeconds);
    animation->setLoops(1);
    // The sprite's own settings win; the last frame stays shown at the end.
    animation->setDelayPerUnit(m_delayPerUnit);
    // A negative loop count becomes 0 first; cast directly to unsigned it would turn into a huge
    // number.
    animation->setLoops(static_cast<unsigned>(std::max(m_loop, 0)));
    animation->setRestoreOriginalFrame(false);
    m_animation = animation;
    // The end action must not retain the sprite that holds it.
    m_animationEnd = engine::CallFuncN::create([this](engine::Node* node) { onAnimationPlayFinish(node); });
}

void RVSprFrameAnim::playAnimation(float startDelay)
{
    // An empty name leaves the animation null. Missing pictures do not: they give an animation
    // without frames, which passes this test.
    if (!m_animation) {
        engine::logLine(engine::LogLevel::Error,
                        fmt::sprintf("%s function:%s line:%d", "RVSprFrameAnim.cpp", "playAnimation", __LINE__));
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(startDelay), engine::Animate::create(m_animation),
                                       m_animationEnd.getObject()));
}

void RVSprFrameAnim::setCallbackFunc(engine::Ref* target, Callback selector)
{
    m_callbackTarget = target;
    m_callbackSelector = selector;
}

void RVSprFrameAnim::doCallbackFunc()
{
    // Passing null for either part detaches the callback.
    if (m_callbackTarget && m_callbackSelector) {
        (m_callbackTarget->*m_callbackSelector)();
    }
}

void RVSprFrameAnim::onAnimationPlayFinish(engine::Node* /*node*/)
{
    // The callback may end the sprite's parent; keep the sprite until it has run.
    engine::RefPtr<RVSprFrameAnim> keep(this);
    // The sprite leaves its parent before the callback runs, so the callback already finds it
    // detached.
    if (m_endRemove && getParent()) {
        getParent()->removeChild(this, true);
    }
    doCallbackFunc();
}

void RVSprFrameAnim::onExit()
{
    // Stopping the sequence also drops its end action: a sprite that leaves the scene in mid-play
    // does not call back.
    stopAllActions();
    engine::Sprite::onExit();
}
