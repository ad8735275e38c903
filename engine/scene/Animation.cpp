/*
 * Builds timed frame lists for playback: the list-based init overloads and clone pass their
 * entries through addFrame, the one place here that stores a frame and adds its delay to the total
 * behind getDuration.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Dictionary.h"

namespace engine {

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits, Dictionary* userInfo)
{
    if (!frame)
        return false;
    m_frame = frame;
    m_delayUnits = delayUnits;
    m_userInfo = userInfo;
    return true;
}

AnimationFrame* AnimationFrame::clone() const
{
    return create(m_frame.get(), m_delayUnits, getUserInfo());
}

Dictionary* AnimationFrame::getUserInfo() const
{
    return dynamic_cast<Dictionary*>(m_userInfo.get());
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    for (SpriteFrame* frame : frames)
        addSpriteFrame(frame);
    return true;
}

bool Animation::init(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops)
{
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    for (AnimationFrame* frame : frames)
        addFrame(frame);
    return true;
}

// The copy shares the sprite frames and user info, but each AnimationFrame is new, so changing a
// delay there leaves the source alone.
Animation* Animation::clone() const
{
    Animation* copy = create();
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    for (const auto& frame : m_frames)
        copy->addFrame(frame->clone());
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    addFrame(AnimationFrame::create(frame, 1.0f));
}

void Animation::addFrame(AnimationFrame* frame)
{
    if (!frame)
        return;
    m_frames.emplace_back(frame);
    // With units 1, 2 and 1 at 0.5 seconds per unit, the total of 4 gives a duration of 2 seconds.
    m_totalDelayUnits += frame->getDelayUnits();
}

} // namespace engine
