// The timeline player of a loaded layout: named sequences of key frames on the layout's nodes.
#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutOwner.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class TimelineAction;

/// What a track animates. Positions are offsets from the place the layout gave the node; the rest are plain values.
enum class TimelineProperty {
    Position,
    X,
    Y,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    SkewX,
    SkewY,
    Opacity,
    Color,
    Visible,
    Frame
};

struct TimelineKey {
    float time = 0;
    /// x and y; the scale pair; r, g and b; or one number (a bool is 0 or 1).
    std::array<float, 3> values{};
    /// The sprite frame of a frame key.
    std::string text;
};

struct TimelineTrack {
    Node* node = nullptr;
    TimelineProperty property = TimelineProperty::Position;
    /// In time order.
    std::vector<TimelineKey> keys;
    EaseType ease = EaseType::Linear;
    float easeParameter = 0;
};

struct TimelineCall {
    float time = 0;
    TimelineCallHandler handler;
};

struct TimelineSequence {
    std::string name;
    int id = 0;
    float duration = 0;
    /// The sequence that starts when this one completes, or -1.
    int chainedId = -1;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineCall> calls;
};

/// Plays one sequence at a time on the layout's nodes; starting another stops the running one without completing it.
/// It runs as an action of the root node, so it waits while the root is off stage and stops when the root is cleaned
/// up. Nodes taken out of the layout (into a batch, for instance) go on being animated.
class AnimationManager : public Ref {
public:
    static AnimationManager* create(Node* rootNode);
    ~AnimationManager() override;

    /// Adds a sequence (the reader does this); its nodes are kept alive by the manager.
    void addSequence(TimelineSequence sequence);
    /// Remembers each animated value as the node has it now: the reset for sequences that do not animate it, and the
    /// base of position offsets.
    void captureBaseValues();
    void setAutoPlaySequenceId(int id) { m_autoPlaySequenceId = id; }
    int getAutoPlaySequenceId() const { return m_autoPlaySequenceId; }

    /// The id of a sequence, or -1 for an unknown name.
    int getSequenceId(std::string_view name) const;
    /// The length in seconds, or -1 for an unknown name.
    float getSequenceDuration(std::string_view name) const;
    std::vector<std::string> getSequenceNames() const;

    /// Starts a sequence; an unknown name or id logs one line and changes nothing. With a tween time, the nodes first
    /// move from where they are to the sequence's first values.
    void runAnimationsForSequenceNamed(std::string_view name, float tweenDuration = 0);
    void runAnimationsForSequenceNamedTweenDuration(std::string_view name, float tweenDuration)
    {
        runAnimationsForSequenceNamed(name, tweenDuration);
    }
    void runAnimationsForSequenceIdTweenDuration(int id, float tweenDuration);
    /// Stops the running sequence where it is, without completing it.
    void stopAnimations();

    /// Empty while none runs.
    const std::string& getRunningSequenceName() const { return m_runningName; }
    const std::string& getLastCompletedSequenceName() const { return m_lastCompletedName; }

    /// Called after each sequence completes (after a chained sequence has started, so that the callback may start
    /// another). The target is kept alive through the call, not otherwise. The callback may replace itself.
    void setAnimationCompletedCallback(Ref* target, std::function<void()> callback);
    template <class T>
    void setAnimationCompletedCallback(T* target, void (T::*method)())
    {
        setAnimationCompletedCallback(static_cast<Ref*>(target), [target, method] { (target->*method)(); });
    }
    void clearAnimationCompletedCallback() { setAnimationCompletedCallback(nullptr, {}); }

    Node* getRootNode() const { return m_rootNode; }

private:
    friend class TimelineAction;
    struct BaseValue {
        Node* node = nullptr;
        TimelineProperty property = TimelineProperty::Position;
        TimelineKey value;
    };

    bool init(Node* rootNode);
    const TimelineSequence* sequenceById(int id) const;
    const BaseValue* baseFor(const Node* node, TimelineProperty property) const;
    /// Sets the track's value at a time of the sequence.
    void applyTrack(const TimelineTrack& track, float time) const;
    void applyValue(Node* node, TimelineProperty property, const TimelineKey& key) const;
    TimelineKey readValue(const Node* node, TimelineProperty property) const;
    void resetUnanimated(const TimelineSequence& sequence) const;
    /// Called by the action: `elapsed` seconds after the start, tween included.
    void advance(TimelineAction& action, float elapsed);
    void sequenceCompleted(const TimelineAction& action);
    /// The target is the root or one of its ancestors.
    bool isOwnedBy(const Ref* target) const;

    Node* m_rootNode = nullptr;
    std::vector<TimelineSequence> m_sequences;
    /// Retains every animated node but the root, which owns the manager.
    std::vector<RefPtr<Node>> m_heldNodes;
    std::vector<BaseValue> m_baseValues;
    int m_autoPlaySequenceId = -1;
    RefPtr<TimelineAction> m_runningAction;
    std::string m_runningName;
    std::string m_lastCompletedName;
    /// The callback's target: held, unless it owns this manager (the root or a node above it), then not.
    RefPtr<Ref> m_callbackTarget;
    Ref* m_callbackOwner = nullptr;
    std::function<void()> m_callback;
};

} // namespace engine
