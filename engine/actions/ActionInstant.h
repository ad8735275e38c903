// Actions that happen at once: visibility, placement, removal, flips and calls.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace engine {

/// Completes in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override { return true; }
    void step(float dt) override { update(1); }
};

class Show : public ActionInstant, public Creatable<Show> {
public:
    bool init() { return true; }
    void update(float time) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant, public Creatable<Hide> {
public:
    bool init() { return true; }
    void update(float time) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant, public Creatable<ToggleVisibility> {
public:
    bool init() { return true; }
    void update(float time) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

/// Removes the target from its parent.
class RemoveSelf : public ActionInstant, public Creatable<RemoveSelf> {
public:
    bool init(bool cleanup = true)
    {
        m_cleanup = cleanup;
        return true;
    }
    void update(float time) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    bool m_cleanup = true;
};

class Place : public ActionInstant, public Creatable<Place> {
public:
    static Place* create(const Vec2& position) { return Creatable::create(position); }
    bool init(const Vec2& position)
    {
        m_position = position;
        return true;
    }
    void update(float time) override;
    Place* clone() const override;

private:
    Vec2 m_position;
};

/// Flips a sprite; other targets are left alone.
class FlipX : public ActionInstant, public Creatable<FlipX> {
public:
    bool init(bool flipped)
    {
        m_flipped = flipped;
        return true;
    }
    void update(float time) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool m_flipped = false;
};

class FlipY : public ActionInstant, public Creatable<FlipY> {
public:
    bool init(bool flipped)
    {
        m_flipped = flipped;
        return true;
    }
    void update(float time) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool m_flipped = false;
};

/// Calls a function. Made from a target and a member function, it retains the target until the action is destroyed.
class CallFunc : public ActionInstant, public Creatable<CallFunc> {
public:
    ~CallFunc() override;
    bool init(std::function<void()> function);
    template <class T>
    bool init(T* target, void (T::*selector)())
    {
        m_target = target;
        return init([target, selector] { (target->*selector)(); });
    }
    void update(float time) override;
    /// Runs the call now, outside any action manager.
    virtual void execute();
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    Ref* getTargetObject() const { return m_target.get(); }

protected:
    RefPtr<Ref> m_target;

private:
    std::function<void()> m_function;
};

/// Calls a function with the node it runs on.
class CallFuncN : public ActionInstant, public Creatable<CallFuncN> {
public:
    ~CallFuncN() override;
    bool init(std::function<void(Node*)> function);
    template <class T>
    bool init(T* target, void (T::*selector)(Node*))
    {
        m_target = target;
        return init([target, selector](Node* node) { (target->*selector)(node); });
    }
    void update(float time) override;
    /// Runs the call now with the given node.
    void execute(Node* node);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    Ref* getTargetObject() const { return m_target.get(); }

private:
    RefPtr<Ref> m_target;
    std::function<void(Node*)> m_function;
};

/// Calls a member function of a retained target with a retained object. The object can be replaced and the call run
/// by hand, which is how stored callbacks are given their reply.
class CallFuncO : public ActionInstant, public Creatable<CallFuncO> {
public:
    ~CallFuncO() override;
    bool init(Ref* target, std::function<void(Ref*)> function, Ref* object);
    template <class T>
    bool init(T* target, void (T::*selector)(Ref*), Ref* object)
    {
        return init(
            static_cast<Ref*>(target), [target, selector](Ref* o) { (target->*selector)(o); }, object);
    }
    void update(float time) override;
    void execute();
    CallFuncO* clone() const override;
    CallFuncO* reverse() const override;
    Ref* getObject() const { return m_object.get(); }
    void setObject(Ref* object) { m_object = object; }
    Ref* getTargetObject() const { return m_target.get(); }

private:
    RefPtr<Ref> m_target;
    RefPtr<Ref> m_object;
    std::function<void(Ref*)> m_function;
};

} // namespace engine
