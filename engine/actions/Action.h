// The action base classes. Actions are open to subclassing: override startWithTarget, update, stop, clone and reverse.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override;

    /// A fresh copy that has not started.
    virtual Action* clone() const = 0;
    /// The action that undoes this one; null when there is none.
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    /// Called when the action starts on a node.
    virtual void startWithTarget(Node* target);
    /// Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    /// One frame of `dt` seconds.
    virtual void step(float dt) {}
    /// The progress, 0 to 1.
    virtual void update(float time) {}
    /// Asks for what the next step reads beyond the action itself; the manager calls it just before that step.
    virtual void prefetch() const {}

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    /// The node the action was started on (a target inside a sequence may differ).
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setOriginalTarget(Node* target) { m_originalTarget = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

/// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

private:
    float m_duration = 0;
};

class ActionInterval;

/// Runs an inner action at a changed speed.
class Speed : public Action, public Creatable<Speed> {
public:
    ~Speed() override;
    bool init(ActionInterval* action, float speed);
    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
    float m_speed = 1;
};

} // namespace engine
