// Frame animations: frames with their delays, played by the Animate action.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

#include <vector>

namespace engine {

class Dictionary;

class AnimationFrame : public Ref, public Creatable<AnimationFrame> {
public:
    bool init(SpriteFrame* frame, float delayUnits, Dictionary* userInfo = nullptr);
    AnimationFrame* clone() const;
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    void setSpriteFrame(SpriteFrame* frame) { m_frame = frame; }
    float getDelayUnits() const { return m_delayUnits; }
    void setDelayUnits(float units) { m_delayUnits = units; }
    Dictionary* getUserInfo() const;

private:
    RefPtr<SpriteFrame> m_frame;
    float m_delayUnits = 1;
    RefPtr<Ref> m_userInfo;
};

class Animation : public Ref, public Creatable<Animation> {
public:
    bool init() { return true; }
    /// Each frame lasts one unit of `delayPerUnit` seconds.
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops);
    Animation* clone() const;

    void addSpriteFrame(SpriteFrame* frame);
    void addFrame(AnimationFrame* frame);
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getTotalDelayUnits() const { return m_totalDelayUnits; }
    /// One loop's duration; the Animate action lasts this times the loops.
    float getDuration() const { return m_totalDelayUnits * m_delayPerUnit; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    /// Whether the sprite shows its former frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }

private:
    std::vector<RefPtr<AnimationFrame>> m_frames;
    float m_delayPerUnit = 0;
    float m_totalDelayUnits = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
