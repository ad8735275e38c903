// Actions that take time: moves, scales, rotations, fades, tints, jumps, curves, blinks, animations, and the
// sequences, spawns and repeats that combine them.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

// Turns the time a node has been animated into changes of its position, scale, angle, colour,
// visibility or frame. ActionManager calls startWithTarget when an action is added, step on each
// update that reaches it, and stop when isDone answers true or the action is taken off. A step
// becomes a progress for update, which the concrete classes override. Combining actions hold
// others by reference and stand in for the manager towards them. The state of a run lives in the
// action itself, so one object serves one run at a time and clone gives a separate one.
class Animation;
class SpriteFrame;

/// An action over a duration; `update` receives the progress from 0 to 1. A zero duration completes on the first
/// frame after it starts.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    // Narrowed so that cloning through this type needs no cast. The compiler demands an override
    // only from direct subclasses: ScaleBy, built on the concrete ScaleTo, needs its own too, or
    // its clone would be a plain ScaleTo.
    ActionInterval* clone() const override = 0;
    // Null means the action cannot be reversed, so check the result before using it: passed on to
    // Sequence::create, a null ends the list early. Classes built on a reversible one, such as
    // MoveTo on MoveBy, must restate the null.
    ActionInterval* reverse() const override { return nullptr; }
    // ActionManager asks after each step; on true it calls stop and lets go of the action.
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }

private:
    float m_elapsed = 0;
    bool m_firstTick = true;
};

/// Runs its actions one after the other.
class Sequence : public ActionInterval, public Creatable<Sequence> {
public:
    ~Sequence() override;
    /// Null entries end the list early (as a trailing null would); an empty list gives none.
    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool init(FiniteTimeAction* first, FiniteTimeAction* second);
    // Every argument must be a typed pointer, since nothing can be deduced for More* from a bare
    // nullptr.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more)
    {
        return Creatable<Sequence>::create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions)
    {
        // The qualifier matters: a plain create(actions) would pick this same function and recurse
        // without end.
        return Creatable<Sequence>::create(actions);
    }
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    // The inner actions are not in the manager's list, so when a sequence is removed halfway they
    // can hear of it only through this override.
    void stop() override;
    void update(float time) override;

private:
    // There is room for two only, so a longer list has to be nested, with a combined action in one
    // of the places.
    RefPtr<FiniteTimeAction> m_actions[2];
    // The progress at which the second action takes over: durations of 1 and 3 put it at 0.25.
    float m_split = 0;
    // Index into m_actions; -1 matches neither, for a run that has not reached any action yet.
    int m_last = -1;
};

/// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval, public Creatable<Spawn> {
public:
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    bool init(FiniteTimeAction* first, FiniteTimeAction* second);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more)
    {
        return Creatable<Spawn>::create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return Creatable<Spawn>::create(actions); }
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

private:
    // With durations 1 and 3 the spawn lasts 3, so the shorter action must be complete at a third
    // of the progress and hold its end from there.
    RefPtr<FiniteTimeAction> m_one;
    RefPtr<FiniteTimeAction> m_two;
};

/// Runs an action a number of times.
class Repeat : public ActionInterval, public Creatable<Repeat> {
public:
    ~Repeat() override;
    // An action of 0.5 seconds run 4 times lasts 2 seconds, so each pass takes up 0.25 of the
    // progress. A long frame can cross the end of more than one pass.
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    // The pointer is borrowed: it is good only while this action keeps its reference.
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_total = 0;
    float m_nextDt = 0;
    bool m_actionInstant = false;
};

/// Runs an action again and again; never done.
class RepeatForever : public ActionInterval, public Creatable<RepeatForever> {
public:
    ~RepeatForever() override;
    // Takes an ActionInterval, not any FiniteTimeAction, because it is driven by time steps and an
    // inner action without a duration would give it nothing to wait for.
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    // As the manager retires only actions that are done, this one goes on until a removal call
    // ends it.
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    // Endless running has no progress from 0 to 1, so the work hangs on step rather than update. A
    // container that drives its actions through update alone does not reach it.
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

/// Waits.
class DelayTime : public ActionInterval, public Creatable<DelayTime> {
public:
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    // The waiting is done by the base class counting time; the target is left as it is.
    void update(float) override {}
};

/// Runs an action backwards in time.
class ReverseTime : public ActionInterval, public Creatable<ReverseTime> {
public:
    ~ReverseTime() override;
    bool init(FiniteTimeAction* action);
    ReverseTime* clone() const override;
    ReverseTime* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Gives the inner action the mirrored progress, 0.75 at 0.25, and so needs no reverse() from
    // it.
    void update(float time) override;

private:
    RefPtr<FiniteTimeAction> m_other;
};

/// Where a relative move puts its target. Moves made by others meanwhile are kept: actions on one node add up.
struct RelativePlace {
    Vec2 start;
    // Where the last place left the target; any difference found at the next one is someone else's
    // move. If this is x = 10 and the target is now at 13, the start shifts by 3, and an offset of
    // 20 from a start of 0 ends at 23.
    Vec2 previous;

    // Needed at each start: with an old previous, the first place would count all movement since
    // the last run as made by others.
    void begin(const Vec2& position) { previous = start = position; }
    /// Puts the target at the start plus the offset, the start first following what others moved since.
    void place(Node& target, const Vec2& offset);
};

class MoveBy : public ActionInterval, public Creatable<MoveBy> {
public:
    static MoveBy* create(float duration, const Vec2& delta) { return Creatable::create(duration, delta); }
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    Vec2 m_delta;
    RelativePlace m_place;
};

// Inherits update from MoveBy, which knows only m_delta, so startWithTarget has to turn the end
// point into a delta: from (10, 0) to (50, 0) it is (40, 0). The delta therefore depends on where
// the target is at the start, not at creation.
class MoveTo : public Creatable<MoveTo, MoveBy> {
public:
    // Creatable means the direct base here, Creatable<MoveTo, MoveBy>, which hides the one
    // inherited through MoveBy.
    static MoveTo* create(float duration, const Vec2& position) { return Creatable::create(duration, position); }
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

class JumpBy : public ActionInterval, public Creatable<JumpBy> {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps)
    {
        return Creatable::create(duration, delta, height, jumps);
    }
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    Vec2 m_delta;
    float m_height = 0;
    // With 2 jumps each takes half of the progress: the top is reached at 0.25 and 0.75, the
    // ground line at 0.5 and 1.
    int m_jumps = 0;
    RelativePlace m_place;
};

class JumpTo : public Creatable<JumpTo, JumpBy> {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps)
    {
        return Creatable::create(duration, position, height, jumps);
    }
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

/// A cubic curve: from the start through two control points to the end point.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

class BezierBy : public ActionInterval, public Creatable<BezierBy> {
public:
    static BezierBy* create(float duration, const BezierConfig& config) { return Creatable::create(duration, config); }
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    // The same curve walked back has the control points swapped and measured from the old end: end
    // (100, 0) with controls (20, 50) and (80, 50) becomes end (-100, 0) with (-20, 50) and (-80,
    // 50).
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    // Offsets from the start, as RelativePlace::place expects, not positions.
    BezierConfig m_config;
    RelativePlace m_place;
};

class BezierTo : public Creatable<BezierTo, BezierBy> {
public:
    static BezierTo* create(float duration, const BezierConfig& config) { return Creatable::create(duration, config); }
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    // The points as positions, kept apart from the inherited m_config that BezierBy's update
    // reads, so that each start can work out fresh offsets from them.
    BezierConfig m_toConfig;
};

class ScaleTo : public ActionInterval, public Creatable<ScaleTo> {
public:
    bool init(float duration, float scale) { return init(duration, scale, scale); }
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    float m_startX = 1;
    float m_startY = 1;
    float m_endX = 1;
    float m_endY = 1;
    float m_deltaX = 0;
    float m_deltaY = 0;
};

class ScaleBy : public Creatable<ScaleBy, ScaleTo> {
public:
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    // The inherited init stores the factors and the inherited update knows only start and delta,
    // so the conversion belongs here: scale 2 by factor 3 ends at 6, a delta of 4.
    void startWithTarget(Node* target) override;
};

/// Turns to an angle. The start is taken modulo 360 and the turn is folded by one full turn at most, so a repeated
/// turn to 720 keeps spinning (a full turn each time).
class RotateTo : public ActionInterval, public Creatable<RotateTo> {
public:
    bool init(float duration, float degrees) { return init(duration, degrees, degrees); }
    bool init(float duration, float degreesX, float degreesY);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_endX = 0;
    float m_endY = 0;
    float m_startX = 0;
    float m_startY = 0;
    // The folded turn: from 350 to 10 the plain difference of -340 becomes 20, and from 0 to 720
    // it becomes 360.
    float m_diffX = 0;
    float m_diffY = 0;
};

class RotateBy : public ActionInterval, public Creatable<RotateBy> {
public:
    bool init(float duration, float degrees) { return init(duration, degrees, degrees); }
    bool init(float duration, float degreesX, float degreesY);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    float m_deltaX = 0;
    float m_deltaY = 0;
    // There is no counterpart to RelativePlace::previous, so two rotations running on one node
    // overwrite each other instead of adding up.
    float m_startX = 0;
    float m_startY = 0;
};

class SkewTo : public ActionInterval, public Creatable<SkewTo> {
public:
    bool init(float duration, float skewX, float skewY);
    SkewTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    float m_endX = 0;
    float m_endY = 0;
    float m_startX = 0;
    float m_startY = 0;
    float m_deltaX = 0;
    float m_deltaY = 0;
};

class SkewBy : public Creatable<SkewBy, SkewTo> {
public:
    bool init(float duration, float deltaX, float deltaY);
    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    // The change asked for, held apart from the inherited fields so that a start can fill those
    // without losing it.
    float m_byX = 0;
    float m_byY = 0;
};

class FadeTo : public ActionInterval, public Creatable<FadeTo> {
public:
    // The parameter is a byte, so a larger number wraps on the way in: 256 arrives as 0.
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

/// Fades from fully transparent to opaque.
class FadeIn : public Creatable<FadeIn, FadeTo> {
public:
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    // A fade the other way is not a FadeIn, so the return type is the base both fades share.
    FadeTo* reverse() const override;
    // Overridden because FadeTo would begin at the opacity it finds, while this fade begins at 0
    // whatever the target shows.
    void startWithTarget(Node* target) override;
};

/// Fades from opaque to fully transparent.
class FadeOut : public Creatable<FadeOut, FadeTo> {
public:
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
};

class TintTo : public ActionInterval, public Creatable<TintTo> {
public:
    bool init(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, const Color3B& color) { return init(duration, color.r, color.g, color.b); }
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    Color3B m_to;
    Color3B m_from;
};

class TintBy : public ActionInterval, public Creatable<TintBy> {
public:
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

private:
    // Signed and wider than a byte, because a change may be negative and a sum may leave the byte
    // range: 200 plus 100 is 300 here but would wrap to 44 in a uint8_t.
    int16_t m_deltaR = 0;
    int16_t m_deltaG = 0;
    int16_t m_deltaB = 0;
    int16_t m_fromR = 0;
    int16_t m_fromG = 0;
    int16_t m_fromB = 0;
};

/// Switches visibility `times` times over the duration, then restores the visibility it found.
class Blink : public ActionInterval, public Creatable<Blink> {
public:
    bool init(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    // The manager calls this both at the end and on removal, so a blink cut short in a hidden
    // phase does not leave its target invisible.
    void stop() override;
    void update(float time) override;

private:
    int m_times = 0;
    bool m_originalVisible = true;
};

/// Plays an animation's frames on a sprite.
class Animate : public ActionInterval, public Creatable<Animate> {
public:
    // Defined out of line because Animation and SpriteFrame are only declared in this header, and
    // releasing them needs the full types.
    ~Animate() override;
    bool init(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    // Called by the manager for the first action of the next element, even a paused or removed
    // one, so it must change nothing and not count on a step to follow.
    void prefetch() const override;
    Animation* getAnimation() const { return m_animation.get(); }

private:
    RefPtr<Animation> m_animation;
    std::vector<float> m_splitTimes;
    int m_nextFrame = 0;
    // The reference keeps the frame found at the start alive while the sprite shows others.
    RefPtr<SpriteFrame> m_originalFrame;
    unsigned m_executedLoops = 0;
};

/// Runs an action on another node than the one it is started on.
class TargetedAction : public ActionInterval, public Creatable<TargetedAction> {
public:
    ~TargetedAction() override;
    bool init(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    // The manager files the action under the node passed here, so pausing or clearing that node
    // affects it, while doing so to the forced target does not.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

private:
    // A reference of its own, because the manager holds only the node the action was started on.
    RefPtr<Node> m_forcedTarget;
    RefPtr<FiniteTimeAction> m_action;
};

} // namespace engine
