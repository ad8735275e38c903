/*
 * Turns elapsed time into progress and progress into changes on a node. ActionInterval::step keeps
 * the clock and passes a value from 0 to 1 to update, where each action computes its state from
 * values captured in startWithTarget, so the start must come before any update. Sequence, Spawn,
 * Repeat, ReverseTime and TargetedAction pass rescaled progress to the update of their inner
 * actions, whose own clocks then stand still; RepeatForever calls the inner step instead. Wrappers
 * that override stop do so for the inner action first, since the base stop forgets the target.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Prefetch.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Does nothing; fills the second place of a sequence of one.
class EmptyAction : public ActionInstant, public Creatable<EmptyAction> {
public:
    // It adds no update, so the empty one of Action applies, and its duration of 0 leaves the
    // length of the pair unchanged.
    bool init() { return true; }
    EmptyAction* clone() const override { return create(); }
    EmptyAction* reverse() const override { return create(); }
};

float bezierAt(float a, float b, float c, float d, float t)
{
    // Cubic Bezier in one coordinate: a and d are the ends, b and c the control values. The
    // weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

/// The start angle modulo a turn, keeping its sign.
float normaliseStart(float degrees)
{
    // fmod keeps the sign of its first argument, so 450 becomes 90 and -450 becomes -90.
    return degrees > 0 ? std::fmod(degrees, 360.0f) : std::fmod(degrees, -360.0f);
}

/// Folds a difference by one turn at most, as the rotation has always done.
float foldOnce(float diff)
{
    // At most one branch takes effect, since a value above 180 stays above -180 after the
    // subtraction. 270 becomes -90, the shorter way round, but 720 becomes 360 and still makes a
    // full turn.
    if (diff > 180)
        diff -= 360;
    if (diff < -180)
        diff += 360;
    return diff;
}

/// Gives a two-action `Pair` (a sequence or a spawn) the actions of a list up to its first null, paired from the
/// left: ((a, b), c), ...; the last pair is `self`, and a single action pairs with an empty one. False when the list
/// is empty.
template <class Pair>
bool initInPairs(Pair& self, const std::vector<FiniteTimeAction*>& actions)
{
    // The list ends at the first null, so {a, null, c} is treated as {a}.
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            break;
        list.push_back(action);
    }
    if (list.empty())
        return false;
    if (list.size() == 1)
        return self.init(list[0], EmptyAction::create());
    FiniteTimeAction* head = list[0];
    // Pairs everything except the last action. For {a, b, c, d} the head becomes (a, b), then ((a,
    // b), c), and self takes d; for two actions the loop does not run.
    for (size_t i = 1; i + 1 < list.size(); ++i)
        head = Creatable<Pair>::create(head, list[i]);
    return self.init(head, list.back());
}

} // namespace

// --- ActionInterval
// ---------------------------------------------------------------------------------------------------

bool ActionInterval::initWithDuration(float duration)
{
    // Negative durations count as 0, so the sums and ratios built on durations elsewhere do not go
    // below zero.
    setDuration(std::max(duration, 0.0f));
    m_elapsed = 0;
    m_firstTick = true;
    return true;
}

bool ActionInterval::isDone() const
{
    // The first-tick flag makes an action of no duration wait for one step, so its update(1) runs
    // before it counts as done. An action driven only through update keeps the flag set and does
    // not report done here.
    return !m_firstTick && m_elapsed >= getDuration();
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // The clock is reset on each start, which lets the same action run again, as Repeat and
    // RepeatForever need.
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt)
{
    // The first step ignores dt and shows progress 0, so a long frame before the start does not
    // swallow the beginning. With a duration of 2 and steps of 0.5, update gets 0, 0.25, 0.5 and
    // so on.
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    const float duration = getDuration();
    // Without a duration there is nothing to divide by, so the action goes straight to its end.
    update(duration > 0 ? std::clamp(m_elapsed / duration, 0.0f, 1.0f) : 1.0f);
}

// --- Sequence
// ---------------------------------------------------------------------------------------------------------

Sequence::~Sequence() = default;

bool Sequence::init(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!first || !second)
        return false;
    // The length is fixed here from both parts; their durations must not change afterwards, or the
    // split worked out at the start no longer fits.
    initWithDuration(first->getDuration() + second->getDuration());
    m_actions[0] = first;
    m_actions[1] = second;
    return true;
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    return initInPairs(*this, actions);
}

Sequence* Sequence::clone() const
{
    return Creatable<Sequence>::create(m_actions[0]->clone(), m_actions[1]->clone());
}

Sequence* Sequence::reverse() const
{
    FiniteTimeAction* second = m_actions[1]->reverse();
    FiniteTimeAction* first = m_actions[0]->reverse();
    // A sequence can be undone only if both parts can. One Place inside, which has no reverse,
    // makes the whole result null.
    if (!first || !second)
        return nullptr;
    // The order is swapped as well: A then B becomes the reverse of B, then the reverse of A.
    return Creatable<Sequence>::create(second, first);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const float duration = getDuration();
    // The share of the total time that belongs to the first part: 1 second followed by 3 gives
    // 0.25. When neither part has a duration it is 0, so the first update goes directly to the
    // second part.
    m_split = duration > 0 ? m_actions[0]->getDuration() / duration : 0;
    // -1 means that no part has been started yet; afterwards it is the index of the running part.
    m_last = -1;
}

void Sequence::stop()
{
    // Only the part that is running has been started and not yet stopped, so only that one is told
    // to stop.
    if (m_last != -1)
        m_actions[m_last]->stop();
    ActionInterval::stop();
}

void Sequence::update(float time)
{
    Node* target = getTarget();
    int found = 0;
    float newTime = 0;
    // Picks the part and rescales the time to its own 0 to 1. With a split of 0.25, time 0.125
    // gives the first part 0.5, and time 0.5 gives the second (0.5 - 0.25) / 0.75, about 0.33.
    if (time < m_split) {
        found = 0;
        newTime = m_split != 0 ? time / m_split : 1;
    } else {
        found = 1;
        // A split of 1 means the second part has no duration, so it is run at its end and the
        // division by zero is avoided.
        newTime = m_split == 1 ? 1 : (time - m_split) / (1 - m_split);
    }
    // Keep both parts alive: a call inside may stop this sequence.
    RefPtr<FiniteTimeAction> first = m_actions[0];
    RefPtr<FiniteTimeAction> second = m_actions[1];
    if (found == 1) {
        if (m_last == -1) {
            // The first part was skipped over in one frame: run it whole.
            first->startWithTarget(target);
            first->update(1);
            first->stop();
        } else if (m_last == 0) {
            // The last frame rarely falls exactly on the split, so the first part is brought to
            // its end before the second one reads its start values from the node.
            first->update(1);
            first->stop();
        }
        // The first part may have stopped this sequence (a call that stops its node's actions).
        if (!getTarget())
            return;
    } else if (m_last == 1) {
        // Going backwards (a reversed time).
        second->update(0);
        // The first part is started again further down, because m_last still names the second.
        second->stop();
    }
    // An instant always reports done, so this keeps it from running again on each later frame. A
    // finished Repeat is skipped too. A plain interval is driven by update alone, does not report
    // done and carries on.
    if (found == m_last && m_actions[found]->isDone())
        return;
    if (found != m_last)
        m_actions[found]->startWithTarget(target);
    // Set before the update, so that if the part stops this sequence from within, stop finds the
    // right part to end.
    m_last = found;
    m_actions[found]->update(newTime);
}

// --- Spawn
// ------------------------------------------------------------------------------------------------------------

Spawn::~Spawn() = default;

bool Spawn::init(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!first || !second)
        return false;
    const float d1 = first->getDuration();
    const float d2 = second->getDuration();
    // Both parts receive the same progress, so both have to be as long as the spawn. With 3 and 1
    // seconds, the second part is wrapped in a sequence with a delay of 2.
    initWithDuration(std::max(d1, d2));
    m_one = first;
    m_two = second;
    // The shorter one waits at its end.
    if (d1 > d2)
        m_two = Sequence::create(second, DelayTime::create(d1 - d2));
    else if (d2 > d1)
        m_one = Sequence::create(first, DelayTime::create(d2 - d1));
    return true;
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    return initInPairs(*this, actions);
}

Spawn* Spawn::clone() const
{
    return Creatable<Spawn>::create(m_one->clone(), m_two->clone());
}

Spawn* Spawn::reverse() const
{
    // The stored parts include any delay, and a reversed sequence puts that delay first. A part
    // that ran for 1 second and then waited 2 now waits 2 seconds and then runs, so both parts
    // still mirror the original timing.
    FiniteTimeAction* one = m_one->reverse();
    FiniteTimeAction* two = m_two->reverse();
    return one && two ? Creatable<Spawn>::create(one, two) : nullptr;
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_one->startWithTarget(target);
    m_two->startWithTarget(target);
}

void Spawn::stop()
{
    m_one->stop();
    m_two->stop();
    ActionInterval::stop();
}

void Spawn::update(float time)
{
    // The first part may run a call that releases this spawn. The second update uses only these
    // local references and not the members.
    RefPtr<FiniteTimeAction> one = m_one;
    RefPtr<FiniteTimeAction> two = m_two;
    one->update(time);
    two->update(time);
}

// --- Repeat
// -----------------------------------------------------------------------------------------------------------

Repeat::~Repeat() = default;

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action)
        return false;
    // Zero turns give a duration of 0, and isDone is then true straight after the start.
    initWithDuration(action->getDuration() * static_cast<float>(times));
    m_inner = action;
    m_times = times;
    // An inner action of no time runs all its turns at once.
    m_actionInstant = action->getDuration() <= 0;
    m_total = 0;
    return true;
}

Repeat* Repeat::clone() const
{
    // The turns already completed are not carried over: init resets the count.
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* reversed = m_inner->reverse();
    return reversed ? create(reversed, m_times) : nullptr;
}

bool Repeat::isDone() const
{
    // Counts turns instead of reading the clock, so it also works when a sequence or an ease
    // drives this action through update and its own clock stands still.
    return m_total == m_times;
}

void Repeat::startWithTarget(Node* target)
{
    m_total = 0;
    const float duration = getDuration();
    // The progress at which the current turn ends. For 4 turns it starts at 0.25 and moves on by
    // 0.25 with each completed turn.
    m_nextDt = duration > 0 ? m_inner->getDuration() / duration : 1;
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float time)
{
    RefPtr<FiniteTimeAction> inner = m_inner;
    Node* target = getTarget();
    const float duration = getDuration();
    // The total duration is 0 here as well, so the first step arrives with progress 1 and all
    // turns run within that one update. Later updates find the count full and do nothing.
    if (m_actionInstant) {
        while (m_total < m_times) {
            ++m_total;
            inner->startWithTarget(target);
            inner->update(1);
            inner->stop();
        }
        return;
    }
    const float slice = duration > 0 ? inner->getDuration() / duration : 1;
    if (time >= m_nextDt) {
        // Completes every turn that the frame has passed, so a long frame loses none. For 3 turns
        // and time 0.5, the first turn is finished and the next boundary moves to about 0.67. A
        // time exactly on the boundary does not enter the loop; the turn is then shown at its end.
        while (time > m_nextDt && m_total < m_times) {
            inner->update(1);
            ++m_total;
            inner->stop();
            // Starting afresh makes relative actions such as MoveBy continue from where the last
            // turn left the node.
            inner->startWithTarget(target);
            m_nextDt += slice;
        }
        // The last turn ends exactly at 1.
        if (time >= 1 && m_total < m_times)
            ++m_total;
        if (m_total == m_times) {
            inner->update(1);
            inner->stop();
        } else {
            // Progress within the current turn. With a slice of 1/3, a boundary of 2/3 and time
            // 0.5, this is (0.5 - 1/3) / (1/3) = 0.5.
            inner->update(std::clamp((time - (m_nextDt - slice)) / slice, 0.0f, 1.0f));
        }
    } else {
        // No boundary was passed, so the fractional part is the progress of the turn: 3 turns at
        // time 0.6 give 1.8, which is 0.8 of the second turn.
        inner->update(std::fmod(time * static_cast<float>(m_times), 1.0f));
    }
}

// --- RepeatForever
// ----------------------------------------------------------------------------------------------------

RepeatForever::~RepeatForever() = default;

bool RepeatForever::init(ActionInterval* action)
{
    if (!action)
        return false;
    // No duration is set, so this action has no length of its own to offer to a sequence or an
    // ease.
    m_inner = action;
    return true;
}

RepeatForever* RepeatForever::clone() const
{
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* reversed = m_inner->reverse();
    return reversed ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    RefPtr<ActionInterval> inner = m_inner;
    // The base step is not called, so the first-tick flag stays set and the inherited isDone stays
    // false. That is what keeps the action running until it is stopped.
    inner->step(dt);
    // The target is null when the inner step made a call that stopped this action; no new turn may
    // begin then.
    if (inner->isDone() && getTarget()) {
        const float overshoot = inner->getElapsed() - inner->getDuration();
        inner->startWithTarget(getTarget());
        // Carry the time past the end into the next turn, so that it does not jerk. A turn of no time waits for
        // the next frame instead of running twice in this one.
        if (inner->getDuration() > 0) {
            // The first step after a start ignores its dt, so this empty step uses it up. A turn
            // of 1 second that ended at 1.03 then begins the next at 0.03 instead of 0.
            inner->step(0);
            inner->step(overshoot);
        }
    }
}

// --- DelayTime, ReverseTime
// -------------------------------------------------------------------------------------------

DelayTime* DelayTime::clone() const
{
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const
{
    // Waiting is the same in both directions. Returning a delay rather than null keeps sequences
    // that contain one reversible.
    return create(getDuration());
}

ReverseTime::~ReverseTime() = default;

bool ReverseTime::init(FiniteTimeAction* action)
{
    if (!action)
        return false;
    initWithDuration(action->getDuration());
    m_other = action;
    return true;
}

ReverseTime* ReverseTime::clone() const
{
    // The inner action is cloned because it keeps its own start values and target.
    return create(m_other->clone());
}

ReverseTime* ReverseTime::reverse() const
{
    return create(m_other->clone());
}

void ReverseTime::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action starts in the normal way and reads its start values from the node as it is
    // now, although its end state is the first one shown.
    m_other->startWithTarget(target);
}

void ReverseTime::stop()
{
    m_other->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float time)
{
    RefPtr<FiniteTimeAction> other = m_other;
    // At time 0 the inner action is shown at its end and at time 1 at its beginning. This makes
    // time run backwards inside a sequence, which has a branch for going back to its first part.
    other->update(1 - time);
}

// --- moves
// ------------------------------------------------------------------------------------------------------------

void RelativePlace::place(Node& target, const Vec2& offset)
{
    // Any movement since the last call that did not come from here is added to the start, so
    // several moves on one node add up. If this action left the node at x = 10 and another pushed
    // it to 15, start grows by 5 and the next position includes that push.
    start += target.getPosition() - previous;
    const Vec2 position = start + offset;
    target.setPosition(position);
    // Has to be the position just set; otherwise the next call would take this action's own
    // movement for an outside one.
    previous = position;
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    initWithDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const
{
    return Creatable<MoveBy>::create(getDuration(), m_delta);
}

MoveBy* MoveBy::reverse() const
{
    return Creatable<MoveBy>::create(getDuration(), -m_delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Must come before the first update, because place compares the node's position with the last
    // one recorded.
    m_place.begin(target->getPosition());
}

void MoveBy::update(float time)
{
    Node* target = getTarget();
    if (!target)
        return;
    // The offset is taken from the whole delta each time, not added per frame, so rounding in the
    // progress does not build up.
    m_place.place(*target, m_delta * time);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    initWithDuration(duration);
    m_end = position;
    return true;
}

MoveTo* MoveTo::clone() const
{
    return create(getDuration(), m_end);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The distance is worked out at the start and not in init, since the node may have moved in
    // between. From there the inherited update treats it as a relative move.
    m_delta = m_end - target->getPosition();
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const
{
    return Creatable<JumpBy>::create(getDuration(), m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const
{
    // Only the delta is negated. Each arc is symmetric in time, so the height and the number of
    // jumps serve both directions.
    return Creatable<JumpBy>::create(getDuration(), -m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_place.begin(target->getPosition());
}

void JumpBy::update(float time)
{
    Node* target = getTarget();
    if (!target)
        return;
    // The progress within the current jump. With 2 jumps and time 0.25 it is 0.5, the top of the
    // first arc.
    const float fraction = std::fmod(time * static_cast<float>(m_jumps), 1.0f);
    // 4 * f * (1 - f) is 0 at both ends of a jump and 1 in the middle, so the arc peaks at
    // m_height. At time 1 the fraction is 0 and the node lands exactly on the delta.
    const float y = m_height * 4 * fraction * (1 - fraction) + m_delta.y * time;
    const float x = m_delta.x * time;
    m_place.place(*target, Vec2(x, y));
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps)
{
    // The delta is left at zero because it depends on where the node is; startWithTarget fills it
    // in.
    JumpBy::init(duration, {}, height, jumps);
    m_end = position;
    return true;
}

JumpTo* JumpTo::clone() const
{
    return create(getDuration(), m_end, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    m_delta = m_end - target->getPosition();
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    initWithDuration(duration);
    m_config = config;
    return true;
}

BezierBy* BezierBy::clone() const
{
    return Creatable<BezierBy>::create(getDuration(), m_config);
}

BezierBy* BezierBy::reverse() const
{
    BezierConfig reversed;
    reversed.endPosition = -m_config.endPosition;
    // The path is walked from its other end, so the control points swap and are measured from the
    // old end. With x values 10, 30 and an end of 40, the reversed ones are -10, -30 and -40.
    reversed.controlPoint1 = m_config.controlPoint2 - m_config.endPosition;
    reversed.controlPoint2 = m_config.controlPoint1 - m_config.endPosition;
    return Creatable<BezierBy>::create(getDuration(), reversed);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_place.begin(target->getPosition());
}

void BezierBy::update(float time)
{
    Node* target = getTarget();
    if (!target)
        return;
    const BezierConfig& c = m_config;
    // The curve begins at 0 because the points are offsets from the start; place adds the start
    // position.
    const float x = bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, time);
    const float y = bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, time);
    m_place.place(*target, Vec2(x, y));
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    BezierBy::init(duration, config);
    m_toConfig = config;
    return true;
}

BezierTo* BezierTo::clone() const
{
    // Copies the absolute points. m_config cannot be used here, since each start overwrites it
    // with relative ones.
    return create(getDuration(), m_toConfig);
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    // Always derived from the untouched absolute points, so starting again from another position
    // still leads to the same end.
    m_config.controlPoint1 = m_toConfig.controlPoint1 - start;
    m_config.controlPoint2 = m_toConfig.controlPoint2 - start;
    m_config.endPosition = m_toConfig.endPosition - start;
}

// --- scale, rotate, skew
// ----------------------------------------------------------------------------------------------

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    initWithDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const
{
    return Creatable<ScaleTo>::create(getDuration(), m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // Kept as a difference, so that ScaleBy can reuse update by replacing only the deltas.
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float time)
{
    // Through the virtual setters, so that a node whose scale holds a factor of its own (a sized label) keeps it.
    if (Node* target = getTarget()) {
        target->setScaleX(m_startX + m_deltaX * time);
        target->setScaleY(m_startY + m_deltaY * time);
    }
}

ScaleBy* ScaleBy::clone() const
{
    return create(getDuration(), m_endX, m_endY);
}

ScaleBy* ScaleBy::reverse() const
{
    // The reverse divides by the factor: 2 becomes 0.5. A factor of 0 has no inverse and stays 0
    // rather than dividing by zero.
    return create(getDuration(), m_endX != 0 ? 1 / m_endX : 0, m_endY != 0 ? 1 / m_endY : 0);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The stored end is a factor here, not a final scale. From a scale of 2 with factor 1.5 the
    // delta is 3 - 2 = 1. It has to follow the base call, which reads the start scale and sets
    // deltas meant for ScaleTo.
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

bool RotateTo::init(float duration, float degreesX, float degreesY)
{
    initWithDuration(duration);
    m_endX = degreesX;
    m_endY = degreesY;
    return true;
}

RotateTo* RotateTo::clone() const
{
    return create(getDuration(), m_endX, m_endY);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The start is reduced to less than one turn before the difference is folded. From 350 to 10
    // the difference is -340, which folds to 20, so the node turns forwards through 360 and ends
    // at 370.
    m_startX = normaliseStart(target->getRotationX());
    m_diffX = foldOnce(m_endX - m_startX);
    m_startY = normaliseStart(target->getRotationY());
    m_diffY = foldOnce(m_endY - m_startY);
}

void RotateTo::update(float time)
{
    if (Node* target = getTarget()) {
        target->setRotationX(m_startX + m_diffX * time);
        target->setRotationY(m_startY + m_diffY * time);
    }
}

bool RotateBy::init(float duration, float degreesX, float degreesY)
{
    initWithDuration(duration);
    m_deltaX = degreesX;
    m_deltaY = degreesY;
    return true;
}

RotateBy* RotateBy::clone() const
{
    return create(getDuration(), m_deltaX, m_deltaY);
}

RotateBy* RotateBy::reverse() const
{
    return create(getDuration(), -m_deltaX, -m_deltaY);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Neither reduced nor folded, unlike RotateTo: a delta of 720 really makes two turns.
    m_startX = target->getRotationX();
    m_startY = target->getRotationY();
}

void RotateBy::update(float time)
{
    if (Node* target = getTarget()) {
        target->setRotationX(m_startX + m_deltaX * time);
        target->setRotationY(m_startY + m_deltaY * time);
    }
}

bool SkewTo::init(float duration, float skewX, float skewY)
{
    initWithDuration(duration);
    m_endX = skewX;
    m_endY = skewY;
    return true;
}

SkewTo* SkewTo::clone() const
{
    return Creatable<SkewTo>::create(getDuration(), m_endX, m_endY);
}

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = normaliseStart(target->getSkewX());
    // The same shortest-way handling as in RotateTo, with the difference folded by at most one
    // turn.
    m_deltaX = foldOnce(m_endX - m_startX);
    m_startY = normaliseStart(target->getSkewY());
    m_deltaY = foldOnce(m_endY - m_startY);
}

void SkewTo::update(float time)
{
    if (Node* target = getTarget()) {
        target->setSkewX(m_startX + m_deltaX * time);
        target->setSkewY(m_startY + m_deltaY * time);
    }
}

bool SkewBy::init(float duration, float deltaX, float deltaY)
{
    SkewTo::init(duration, deltaX, deltaY);
    // Kept apart from the end values and deltas of the base class, so that clone and reverse have
    // the amounts as they were given.
    m_byX = deltaX;
    m_byY = deltaY;
    return true;
}

SkewBy* SkewBy::clone() const
{
    return create(getDuration(), m_byX, m_byY);
}

SkewBy* SkewBy::reverse() const
{
    return create(getDuration(), -m_byX, -m_byY);
}

void SkewBy::startWithTarget(Node* target)
{
    // Bypasses SkewTo::startWithTarget, which would reduce the start and fold the difference. The
    // inherited update then works with the plain start and delta.
    ActionInterval::startWithTarget(target);
    m_startX = target->getSkewX();
    m_startY = target->getSkewY();
    m_deltaX = m_byX;
    m_deltaY = m_byY;
}

// --- fades and tints
// --------------------------------------------------------------------------------------------------

bool FadeTo::init(float duration, uint8_t opacity)
{
    initWithDuration(duration);
    m_to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const
{
    return Creatable<FadeTo>::create(getDuration(), m_to);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float time)
{
    if (Node* target = getTarget()) {
        // Computed in float so that fading down gives a negative difference instead of wrapping
        // around in 8 bits.
        const float value = float(m_from) + (float(m_to) - float(m_from)) * time;
        // Easing can push time past 1: from 0 to 255 at time 1.1 gives 280.5, which does not fit
        // in 8 bits. The clamp must therefore come before the cast.
        target->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
    }
}

FadeIn* FadeIn::clone() const
{
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(getDuration());
}

void FadeIn::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    // Replaces the opacity just read by the base class, so the fade begins fully transparent
    // whatever the node showed before.
    m_from = 0;
}

FadeOut* FadeOut::clone() const
{
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(getDuration());
}

void FadeOut::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    // Begins fully opaque in the same way; a node at half opacity jumps to 255 on the first
    // update.
    m_from = 255;
}

bool TintTo::init(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    initWithDuration(duration);
    m_to = {red, green, blue};
    return true;
}

TintTo* TintTo::clone() const
{
    return create(getDuration(), m_to);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float time)
{
    Node* target = getTarget();
    if (!target)
        return;
    // Each channel is mixed on its own and clamped before the cast, because eased progress can
    // leave the range 0 to 1.
    const auto mix = [time](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(std::clamp(float(from) + (float(to) - float(from)) * time, 0.0f, 255.0f));
    };
    target->setColor({mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)});
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    initWithDuration(duration);
    // Signed and wider than a channel, so a tint can darken as well as brighten.
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

TintBy* TintBy::clone() const
{
    return create(getDuration(), m_deltaR, m_deltaG, m_deltaB);
}

TintBy* TintBy::reverse() const
{
    // Negating an int16_t yields an int, so the casts are needed to get back to the parameter
    // type.
    return create(getDuration(), static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                  static_cast<int16_t>(-m_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Color3B& c = target->getColor();
    m_fromR = c.r;
    m_fromG = c.g;
    m_fromB = c.b;
}

void TintBy::update(float time)
{
    Node* target = getTarget();
    if (!target)
        return;
    const auto at = [time](int16_t from, int16_t delta) {
        // A channel stops at its limit instead of wrapping: 200 with a delta of 100 reaches 250 at
        // time 0.5 and stays at 255 from time 0.55.
        return static_cast<uint8_t>(std::clamp(float(from) + float(delta) * time, 0.0f, 255.0f));
    };
    target->setColor({at(m_fromR, m_deltaR), at(m_fromG, m_deltaG), at(m_fromB, m_deltaB)});
}

// --- Blink
// ------------------------------------------------------------------------------------------------------------

bool Blink::init(float duration, int times)
{
    initWithDuration(duration);
    m_times = times;
    return true;
}

Blink* Blink::clone() const
{
    return create(getDuration(), m_times);
}

Blink* Blink::reverse() const
{
    return create(getDuration(), m_times);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop()
{
    // The visibility goes back to what it was at the start, whichever half of a blink was showing.
    // It must come before the base stop, which clears the target.
    if (Node* target = getTarget())
        target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float time)
{
    Node* target = getTarget();
    // Once the clock has run out the node is left for stop to restore. A count of 0 or less leaves
    // the node alone and protects the division below.
    if (!target || isDone() || m_times <= 0)
        return;
    const float slice = 1.0f / static_cast<float>(m_times);
    const float m = std::fmod(time, slice);
    // Hidden in the first half of each slice and visible in the second. With 2 blinks a slice is
    // 0.5, so time 0.1 hides the node and time 0.3 shows it.
    target->setVisible(m > slice / 2);
}

// --- Animate
// ----------------------------------------------------------------------------------------------------------

Animate::~Animate() = default;

bool Animate::init(Animation* animation)
{
    if (!animation)
        return false;
    const float single = animation->getDuration();
    initWithDuration(single * static_cast<float>(animation->getLoops()));
    m_animation = animation;
    m_splitTimes.clear();
    const float units = animation->getTotalDelayUnits();
    float accumulated = 0;
    for (const auto& frame : animation->getFrames()) {
        // The moment each frame begins, as a fraction of one loop. Delay units of 1, 2 and 1 give
        // 0, 0.25 and 0.75. update uses the same index for this list and the animation's frames,
        // so the frames must not grow after init.
        m_splitTimes.push_back(units > 0 ? accumulated / units : 0);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

Animate* Animate::clone() const
{
    return create(m_animation->clone());
}

Animate* Animate::reverse() const
{
    std::vector<AnimationFrame*> frames;
    const auto& own = m_animation->getFrames();
    // Each frame is cloned with its own delay, so the reversed animation shares no frame objects
    // with this one.
    for (auto it = own.rbegin(); it != own.rend(); ++it)
        frames.push_back((*it)->clone());
    Animation* reversed = Animation::create(frames, m_animation->getDelayPerUnit(), m_animation->getLoops());
    if (!reversed)
        return nullptr;
    // create does not take this setting, so it has to be copied separately.
    reversed->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // Remembered only if the animation asks for it and the target is a sprite; null tells stop to
    // leave the displayed frame as it is.
    m_originalFrame = m_animation->getRestoreOriginalFrame() && sprite ? sprite->displayFrame() : nullptr;
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void Animate::stop()
{
    // The cast needs the target, so this runs before the base stop forgets it.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && m_originalFrame)
        sprite->setDisplayFrame(m_originalFrame.get());
    ActionInterval::stop();
}

void Animate::prefetch() const
{
    // A step reads the animation's loops and frames and the action's own split times.
    prefetchLines(m_animation.get(), 1);
    prefetchLines(m_splitTimes.data(), 1);
}

void Animate::update(float time)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite)
        return;
    // Time 1 is not folded, because fmod would turn it into 0 and show the first frame again. Left
    // at 1, it passes all split times and the animation ends on its last frame.
    if (time < 1) {
        // With 2 loops, time 0.6 becomes 1.2: loop 1 at progress 0.2. Entering a new loop sends
        // the frame index back to 0.
        time *= static_cast<float>(m_animation->getLoops());
        const auto loop = static_cast<unsigned>(time);
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            ++m_executedLoops;
        }
        time = std::fmod(time, 1.0f);
    }
    const auto& frames = m_animation->getFrames();
    // Continues from the first frame not shown yet. When a long step passes several, each is set
    // in turn and the latest one remains; a step within the same frame sets nothing.
    for (size_t i = static_cast<size_t>(m_nextFrame); i < frames.size(); ++i) {
        if (m_splitTimes[i] > time)
            break;
        sprite->setDisplayFrame(frames[i]->getSpriteFrame());
        m_nextFrame = static_cast<int>(i) + 1;
    }
}

// --- TargetedAction
// ---------------------------------------------------------------------------------------------------

TargetedAction::~TargetedAction() = default;

bool TargetedAction::init(Node* target, FiniteTimeAction* action)
{
    if (!target || !action)
        return false;
    initWithDuration(action->getDuration());
    m_forcedTarget = target;
    m_action = action;
    return true;
}

TargetedAction* TargetedAction::clone() const
{
    // The inner action is cloned, but the copy acts on the same node.
    return create(m_forcedTarget.get(), m_action->clone());
}

void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The base class records the node this action was started on, while the inner action works on
    // the fixed one. This lets one sequence animate several nodes.
    m_action->startWithTarget(m_forcedTarget.get());
}

void TargetedAction::stop()
{
    m_action->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float time)
{
    // Keeps the inner action alive if its update runs a call that releases this one.
    RefPtr<FiniteTimeAction> action = m_action;
    action->update(time);
}

} // namespace engine
