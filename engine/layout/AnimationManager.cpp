/*
 * Plays key-frame sequences on a tree of nodes, with an action on the root node as the clock.
 * Starting a sequence stops the current one, puts values it does not animate back to their
 * captured state and hands a TimelineAction to the root. Each update of that action passes the
 * elapsed time to advance, which sets the node values and fires due call keys; the last update
 * leads to sequenceCompleted, which starts the chained sequence and then calls the callback.
 * Position keys are offsets, so captureBaseValues has to run after the sequences are added and
 * before one is played.
 */
#include "engine/layout/AnimationManager.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kByteMax = 255;

// Rounds, then clamps before narrowing, because a value outside 0 to 255 would wrap: 254.6 gives
// 255, 300 gives 255 and -3 gives 0.
uint8_t toByte(float value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, static_cast<long>(kByteMax)));
}

// These values have no state between two keys, so they step from key to key and are not blended in
// a tween either.
bool isDiscrete(TimelineProperty property)
{
    return property == TimelineProperty::Visible || property == TimelineProperty::Frame;
}

bool isPosition(TimelineProperty property)
{
    return property == TimelineProperty::Position || property == TimelineProperty::X || property == TimelineProperty::Y;
}

TimelineKey interpolate(const TimelineKey& from, const TimelineKey& to, float progress)
{
    // Starting from a copy keeps the time and text of `from`; only the three numbers blend.
    // Progress is not clamped here, so an easing that leaves 0 to 1 overshoots the keys. From 10
    // to 30 at 0.25 gives 15.
    TimelineKey result = from;
    for (size_t i = 0; i < result.values.size(); ++i)
        result.values[i] = from.values[i] + (to.values[i] - from.values[i]) * progress;
    return result;
}

} // namespace

/// Drives one run of a sequence on the root node.
class TimelineAction : public ActionInterval {
public:
    // The id must belong to a known sequence, as its duration is read without a check;
    // runAnimationsForSequenceIdTweenDuration looks it up first. A tween of 0.5 before a sequence
    // of 2 seconds makes an action of 2.5 seconds.
    static TimelineAction* create(AnimationManager* manager, int sequenceId, float tween,
                                  std::vector<TimelineKey> tweenStart)
    {
        const TimelineSequence* sequence = manager->sequenceById(sequenceId);
        auto* action = new TimelineAction();
        action->initWithDuration(tween + sequence->duration);
        action->m_manager = manager;
        action->m_sequenceId = sequenceId;
        action->m_tween = tween;
        action->m_tweenStart = std::move(tweenStart);
        action->autorelease();
        return action;
    }

    // The copy keeps the tween values recorded for the original run, but its lastElapsed and
    // m_finished start afresh.
    TimelineAction* clone() const override { return create(m_manager, m_sequenceId, m_tween, m_tweenStart); }

    void update(float progress) override
    {
        // Holds the manager through a completion callback that may drop the last other reference to it.
        RefPtr<AnimationManager> manager(m_manager);
        if (m_finished)
            return;
        manager->advance(*this, progress * getDuration());
        if (progress >= 1) {
            // Set before the completion work, which runs outside code, so that a further update
            // cannot complete the same run twice.
            m_finished = true;
            manager->sequenceCompleted(*this);
        }
    }

    void stop() override
    {
        // Released last: the manager's reference may be the only one left.
        RefPtr<TimelineAction> self;
        // After a normal completion a chained sequence may already be the running one. The
        // comparison stops an old action from clearing the state of its successor.
        if (m_manager && m_manager->m_runningAction.get() == this) {
            self = std::move(m_manager->m_runningAction);
            m_manager->m_runningName.clear();
        }
        ActionInterval::stop();
    }

    int sequenceId() const { return m_sequenceId; }
    float tween() const { return m_tween; }
    const std::vector<TimelineKey>& tweenStart() const { return m_tweenStart; }
    // The sequence time, tween excluded, up to which call keys have fired. It starts below zero so
    // that a call at time 0 counts as newly passed.
    float lastElapsed = -1;

private:
    /// Not retained: the manager holds the running action, and the root node holds the manager.
    AnimationManager* m_manager = nullptr;
    int m_sequenceId = -1;
    float m_tween = 0;
    /// The value of each track when the run began, for the tween.
    std::vector<TimelineKey> m_tweenStart;
    bool m_finished = false;
};

// Returns null for a null root. The result is autoreleased, so a caller that keeps it must retain
// it.
AnimationManager* AnimationManager::create(Node* rootNode)
{
    auto* manager = new AnimationManager();
    if (!manager->init(rootNode)) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

// Defined here because the header only forward declares TimelineAction, while releasing
// m_runningAction needs the complete type.
AnimationManager::~AnimationManager() = default;

bool AnimationManager::init(Node* rootNode)
{
    m_rootNode = rootNode;
    return rootNode != nullptr;
}

void AnimationManager::addSequence(TimelineSequence sequence)
{
    for (const TimelineTrack& track : sequence.tracks) {
        const bool held = std::any_of(m_heldNodes.begin(), m_heldNodes.end(),
                                      [&](const RefPtr<Node>& node) { return node.get() == track.node; });
        // Each node is held once, however many tracks use it. The root is left out because it
        // holds the manager, and a reference back would keep both alive for good.
        if (track.node != m_rootNode && !held)
            m_heldNodes.emplace_back(track.node);
    }
    // Growing the vector can move the sequences, so a pointer from sequenceById must not be kept
    // across this call.
    m_sequences.push_back(std::move(sequence));
}

void AnimationManager::captureBaseValues()
{
    // Cleared first because readValue gives an absolute position only while the node has no base;
    // with an old base it would give an offset. Tracks for X and Y on one node then share a single
    // entry that holds both coordinates.
    m_baseValues.clear();
    for (const TimelineSequence& sequence : m_sequences)
        for (const TimelineTrack& track : sequence.tracks)
            if (!baseFor(track.node, track.property))
                m_baseValues.push_back({track.node, track.property, readValue(track.node, track.property)});
}

const AnimationManager::BaseValue* AnimationManager::baseFor(const Node* node, TimelineProperty property) const
{
    // Offsets along x, y or both share one base: the node's position.
    for (const BaseValue& base : m_baseValues)
        if (base.node == node && (base.property == property || (isPosition(base.property) && isPosition(property))))
            return &base;
    return nullptr;
}

// When names repeat, the first sequence added wins.
int AnimationManager::getSequenceId(std::string_view name) const
{
    for (const TimelineSequence& sequence : m_sequences)
        if (sequence.name == name)
            return sequence.id;
    return -1;
}

float AnimationManager::getSequenceDuration(std::string_view name) const
{
    const int id = getSequenceId(name);
    // The id was just taken from the same list, so the lookup cannot return null.
    return id < 0 ? -1 : sequenceById(id)->duration;
}

std::vector<std::string> AnimationManager::getSequenceNames() const
{
    std::vector<std::string> names;
    for (const TimelineSequence& sequence : m_sequences)
        names.push_back(sequence.name);
    return names;
}

const TimelineSequence* AnimationManager::sequenceById(int id) const
{
    for (const TimelineSequence& sequence : m_sequences)
        if (sequence.id == id)
            return &sequence;
    return nullptr;
}

void AnimationManager::runAnimationsForSequenceNamed(std::string_view name, float tweenDuration)
{
    const int id = getSequenceId(name);
    if (id < 0) {
        logWarning("layout timeline \"{}\" does not exist", name);
        return;
    }
    runAnimationsForSequenceIdTweenDuration(id, tweenDuration);
}

void AnimationManager::runAnimationsForSequenceIdTweenDuration(int id, float tweenDuration)
{
    const TimelineSequence* sequence = sequenceById(id);
    if (!sequence) {
        logWarning("layout timeline {} does not exist", id);
        return;
    }
    stopAnimations();
    // Runs before the tween values are read, since a reset can alter what a track reads: putting
    // Scale back also changes the value of a ScaleX track.
    resetUnanimated(*sequence);
    const float tween = std::max(0.0f, tweenDuration);
    std::vector<TimelineKey> tweenStart;
    // One entry per track in track order, empty tracks included, because advance pairs the two
    // lists by index.
    if (tween > 0)
        for (const TimelineTrack& track : sequence->tracks)
            tweenStart.push_back(readValue(track.node, track.property));

    TimelineAction* action = TimelineAction::create(this, id, tween, std::move(tweenStart));
    // Action and name are set before the first advance, as a call key at time 0 can fire inside
    // it.
    m_runningAction = action;
    m_runningName = sequence->name;
    // The first frame shows the start at once, not one frame late.
    advance(*action, 0);
    m_rootNode->runAction(action);
}

void AnimationManager::stopAnimations()
{
    if (!m_runningAction)
        return;
    // Taking the reference out first means TimelineAction::stop no longer finds itself as the
    // running action, and the local one keeps the action alive until stopAction returns.
    RefPtr<TimelineAction> action = std::move(m_runningAction);
    m_runningName.clear();
    m_rootNode->stopAction(action.get());
}

void AnimationManager::setAnimationCompletedCallback(Ref* target, std::function<void()> callback)
{
    // The root, or a node above it (the window that loaded the layout), owns this manager: were it held here as
    // well, one that goes before its sequence completes (a window closed while it opens) would keep itself alive.
    // An owner is held through the call instead.
    m_callbackOwner = target != nullptr && isOwnedBy(target) ? target : nullptr;
    // At most one of the two fields is set. Ownership is judged now, so a target that becomes a
    // parent of the root later stays retained.
    m_callbackTarget = m_callbackOwner ? nullptr : target;
    m_callback = std::move(callback);
}

// Walks up from the root and compares addresses only. The target is not dereferenced, which
// matters in sequenceCompleted, where the stored owner may already be gone.
bool AnimationManager::isOwnedBy(const Ref* target) const
{
    for (const Node* node = m_rootNode; node; node = node->getParent())
        if (static_cast<const Ref*>(node) == target)
            return true;
    return false;
}

void AnimationManager::resetUnanimated(const TimelineSequence& sequence) const
{
    for (const BaseValue& base : m_baseValues) {
        const bool animated = std::any_of(sequence.tracks.begin(), sequence.tracks.end(), [&](const TimelineTrack& t) {
            return t.node == base.node &&
                   (t.property == base.property || (isPosition(t.property) && isPosition(base.property)));
        });
        if (animated)
            continue;
        // The stored position is absolute, so it is set directly. applyValue would add the base to
        // itself and turn (100, 50) into (200, 100).
        if (isPosition(base.property))
            base.node->setPosition(Vec2(base.value.values[0], base.value.values[1]));
        else
            applyValue(base.node, base.property, base.value);
    }
}

// Reads a value in the same terms as the keys, so it can be blended with a key and given to
// applyValue. With a base of (100, 50) and the node at (130, 60), Position reads (30, 10), X reads
// 30 and Y reads 10.
TimelineKey AnimationManager::readValue(const Node* node, TimelineProperty property) const
{
    TimelineKey key;
    const BaseValue* base = baseFor(node, property);
    // Only meaningful for the position cases; for other properties the base holds something else,
    // such as a scale or a colour.
    const Vec2 basePosition = base ? Vec2(base->value.values[0], base->value.values[1]) : node->getPosition();
    switch (property) {
    case TimelineProperty::Position:
    case TimelineProperty::X:
    case TimelineProperty::Y:
        // The base holds the absolute position; keys hold offsets from it.
        if (!base)
            key.values = {node->getPosition().x, node->getPosition().y, 0};
        else
            key.values = {node->getPosition().x - basePosition.x, node->getPosition().y - basePosition.y, 0};
        // A single-number track uses the first slot. Without a base the pair stays whole, because
        // captureBaseValues stores it for both axes.
        if (base && property == TimelineProperty::Y)
            key.values[0] = key.values[1];
        break;
    case TimelineProperty::Scale:
        key.values = {node->getScaleX(), node->getScaleY(), 0};
        break;
    case TimelineProperty::ScaleX:
        key.values[0] = node->getScaleX();
        break;
    case TimelineProperty::ScaleY:
        key.values[0] = node->getScaleY();
        break;
    case TimelineProperty::Rotation:
        key.values[0] = node->getRotation();
        break;
    case TimelineProperty::SkewX:
        key.values[0] = node->getSkewX();
        break;
    case TimelineProperty::SkewY:
        key.values[0] = node->getSkewY();
        break;
    case TimelineProperty::Opacity:
        key.values[0] = node->getOpacity();
        break;
    case TimelineProperty::Color:
        key.values = {static_cast<float>(node->getColor().r), static_cast<float>(node->getColor().g),
                      static_cast<float>(node->getColor().b)};
        break;
    case TimelineProperty::Visible:
        key.values[0] = node->isVisible() ? 1 : 0;
        break;
    case TimelineProperty::Frame:
        // A shown frame has no name to read back, so frame tracks are neither tweened from nor reset.
        break;
    }
    return key;
}

void AnimationManager::applyValue(Node* node, TimelineProperty property, const TimelineKey& key) const
{
    const auto& v = key.values;
    const BaseValue* base = baseFor(node, property);
    // Without a base the origin is (0, 0), so position keys then act as absolute places.
    const Vec2 origin = base ? Vec2(base->value.values[0], base->value.values[1]) : Vec2();
    switch (property) {
    case TimelineProperty::Position:
        node->setPosition(Vec2(origin.x + v[0], origin.y + v[1]));
        break;
    case TimelineProperty::X:
        // Keeps the current y, so separate X and Y tracks on one node combine instead of
        // overwriting each other.
        node->setPosition(Vec2(origin.x + v[0], node->getPosition().y));
        break;
    case TimelineProperty::Y:
        node->setPosition(Vec2(node->getPosition().x, origin.y + v[0]));
        break;
    case TimelineProperty::Scale:
        // Through the virtual setters, in the terms the base was read in (a sized label keeps its factor).
        node->setScaleX(v[0]);
        node->setScaleY(v[1]);
        break;
    case TimelineProperty::ScaleX:
        node->setScaleX(v[0]);
        break;
    case TimelineProperty::ScaleY:
        node->setScaleY(v[0]);
        break;
    case TimelineProperty::Rotation:
        node->setRotation(v[0]);
        break;
    case TimelineProperty::SkewX:
        node->setSkewX(v[0]);
        break;
    case TimelineProperty::SkewY:
        node->setSkewY(v[0]);
        break;
    case TimelineProperty::Opacity:
        node->setOpacity(toByte(v[0]));
        break;
    case TimelineProperty::Color:
        node->setColor(Color3B{toByte(v[0]), toByte(v[1]), toByte(v[2])});
        break;
    case TimelineProperty::Visible:
        node->setVisible(v[0] != 0);
        break;
    case TimelineProperty::Frame:
        // An empty name, a node that is not a Sprite or a name not found in the cache leaves the
        // shown frame as it is.
        if (key.text.empty())
            break;
        if (auto* sprite = dynamic_cast<Sprite*>(node))
            if (SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(key.text))
                sprite->setDisplayFrame(frame);
        break;
    }
}

void AnimationManager::applyTrack(const TimelineTrack& track, float time) const
{
    const std::vector<TimelineKey>& keys = track.keys;
    if (keys.empty())
        return;
    if (isDiscrete(track.property) || keys.size() == 1 || time <= keys.front().time) {
        // Picks the last key at or before the time, or the first key when none has been reached.
        // With discrete keys at 0, 1 and 2, time 1.5 shows the key at 1; of two keys at the same
        // time the later in the list wins.
        const TimelineKey* shown = &keys.front();
        for (const TimelineKey& key : keys)
            if (key.time <= time)
                shown = &key;
        applyValue(track.node, track.property, *shown);
        return;
    }
    // Holds the last value to the end of the sequence, and keeps the search below from running
    // past the last key.
    if (time >= keys.back().time) {
        applyValue(track.node, track.property, keys.back());
        return;
    }
    // Finds the first key later than the time. The returns above leave only times after the first
    // key and before the last, so both this key and the one before it exist.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TimelineKey& key) { return t < key.time; });
    const TimelineKey& from = *(next - 1);
    const TimelineKey& to = *next;
    const float span = to.time - from.time;
    // With keys at 1 and 3, time 1.5 gives 0.25. The track's easing then applies to each span on
    // its own, not to the track as a whole.
    const float progress = span > 0 ? (time - from.time) / span : 1;
    applyValue(track.node, track.property,
               interpolate(from, to, easing::apply(track.ease, progress, track.easeParameter)));
}

void AnimationManager::advance(TimelineAction& action, float elapsed)
{
    const TimelineSequence* sequence = sequenceById(action.sequenceId());
    if (!sequence)
        return;
    const float tween = action.tween();
    // The tween phase blends linearly from the recorded values to the first keys and fires no
    // calls. The division is sound because an elapsed time of zero or more is below the tween only
    // when the tween is positive. At 0.2 of a 0.5 second tween, progress is 0.4.
    if (elapsed < tween) {
        const float progress = elapsed / tween;
        for (size_t i = 0; i < sequence->tracks.size(); ++i) {
            const TimelineTrack& track = sequence->tracks[i];
            if (track.keys.empty())
                continue;
            if (isDiscrete(track.property))
                applyValue(track.node, track.property, track.keys.front());
            else
                applyValue(track.node, track.property,
                           interpolate(action.tweenStart()[i], track.keys.front(), progress));
        }
        return;
    }
    const float time = elapsed - tween;
    for (const TimelineTrack& track : sequence->tracks)
        applyTrack(track, time);

    // Call keys fire once each as the time passes them; the handler may start another sequence.
    const float previous = action.lastElapsed;
    // Stored before the handlers run, so the next step at the same time does not fire these calls
    // again.
    action.lastElapsed = time;
    // Handlers are copied out first, because one that adds a sequence could move the list being
    // read. A long step fires every call it passed, in list order.
    std::vector<TimelineCallHandler> due;
    for (const TimelineCall& call : sequence->calls)
        if (call.handler && call.time > previous && call.time <= time)
            due.push_back(call.handler);
    for (const TimelineCallHandler& handler : due)
        handler(m_rootNode);
}

void AnimationManager::sequenceCompleted(const TimelineAction& action)
{
    RefPtr<AnimationManager> self(this);
    const TimelineSequence* sequence = sequenceById(action.sequenceId());
    // A call handler in the last step may have started another sequence, whose state must stay.
    if (m_runningAction.get() == &action) {
        m_runningAction = nullptr;
        m_runningName.clear();
    }
    m_lastCompletedName = sequence ? sequence->name : std::string();
    // A sequence chained to its own id loops, and the callback still runs after each pass.
    if (sequence && sequence->chainedId >= 0)
        runAnimationsForSequenceIdTweenDuration(sequence->chainedId, 0);
    // A local reference, so the target lives through the call even if the callback replaces or
    // clears itself.
    RefPtr<Ref> target = m_callbackTarget;
    if (m_callbackOwner) {
        // An owner that has let go of the root since is not called: nothing keeps it alive any more.
        if (!isOwnedBy(m_callbackOwner))
            return;
        target = m_callbackOwner;
    }
    // Called through a copy, since replacing m_callback from inside would destroy the function
    // while it runs.
    std::function<void()> callback = m_callback;
    if (callback)
        callback();
}

} // namespace engine
