// A sprite that plays a numbered series of frames ("name0.png", "name1.png", ...) after a delay, may leave its parent
// at the end, and calls back.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

#include <string>

// Give all settings to create. The plain setters only change the stored value, while the finished
// animation keeps what it was built with.
class RVSprFrameAnim : public engine::Creatable<RVSprFrameAnim, engine::Sprite> {
public:
    using Callback = void (engine::Ref::*)();
    /// Each frame lasts this many delay units.
    static constexpr float kFrameDelayUnits = 0.3F;

    // Returns an autoreleased sprite, so add it to a parent or retain it; null when the base
    // sprite fails to initialise. totalFrame is the highest frame number, so 0 still asks for one
    // frame.
    static RVSprFrameAnim* create(const std::string& animationName, int loop, bool endRemove, int type,
                                  float delayPerUnit, int totalFrame);

    /// Waits the delay, plays the series and then ends it; without a series it logs and plays nothing.
    void playAnimation(float startDelay);
    /// Neither is retained.
    void setCallbackFunc(engine::Ref* target, Callback selector);
    // Lets a caller pass a method of its own class. T must derive from engine::Ref, and the casts
    // keep object and method matched, since the method is later called on that same object.
    template <class T>
    void setCallbackFunc(T* target, void (T::*selector)())
    {
        setCallbackFunc(static_cast<engine::Ref*>(target), static_cast<Callback>(selector));
    }
    void doCallbackFunc();
    void onAnimationPlayFinish(engine::Node* node);
    void onExit() override;

    virtual bool getEndRemove() const { return m_endRemove; }
    virtual void setEndRemove(bool endRemove) { m_endRemove = endRemove; }
    virtual int getLoop() const { return m_loop; }
    virtual void setLoop(int loop) { m_loop = loop; }
    virtual const std::string& getAniName() const { return m_aniName; }
    virtual void setAniName(const std::string& name) { m_aniName = name; }
    virtual int getType() const { return m_type; }
    virtual void setType(int type) { m_type = type; }
    virtual float getDelayPerUnit() const { return m_delayPerUnit; }
    virtual void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    virtual int getTotalFrame() const { return m_totalFrame; }
    virtual void setTotalFrame(int total) { m_totalFrame = total; }
    virtual engine::FiniteTimeAction* getAnimationEnd() const { return m_animationEnd; }
    // Replaces the step that runs after the frames. Removal from the parent and the callback both
    // hang on the action built by create, so a replacement must see to them itself.
    virtual void setAnimationEnd(engine::FiniteTimeAction* action) { m_animationEnd = action; }
    virtual engine::Animation* getAnimation() const { return m_animation; }
    // Used from the next playAnimation on; null makes that call log and return.
    virtual void setAnimation(engine::Animation* animation) { m_animation = animation; }
    virtual engine::Array* getArrayAF() const { return m_arrayAF; }
    virtual void setArrayAF(engine::Array* frames) { m_arrayAF = frames; }

private:
    // Runs once, from create, after the fields it reads have been filled.
    void createAnimation();

    bool m_endRemove = false;
    int m_loop = 1;
    std::string m_aniName;
    int m_type = 0;
    float m_delayPerUnit = 0;
    int m_totalFrame = 0;
    SafeObject<engine::FiniteTimeAction> m_animationEnd;
    SafeObject<engine::Animation> m_animation;
    SafeObject<engine::Array> m_arrayAF;
    // A plain pointer that does not keep the target alive: a target that may go first has to be
    // detached with null before it is destroyed.
    engine::Ref* m_callbackTarget = nullptr;
    Callback m_callbackSelector = nullptr;
};
