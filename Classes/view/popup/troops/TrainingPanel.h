// The steps that the soldier and trap training windows take alike: the count that the slider stands for, the check
// of the training queue and its busy panel, the costs that the stocks fall short of, the training request, the late
// reply panel, what the replies write back, and the count-down of a running queue with its gold finish.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class CutNode;
class DceBaseModify;
class SliderBar;
class WaitingPanel;
class troopsInfo;

namespace engine {
class EditBox;
class Node;
} // namespace engine

namespace training_panel {

/// The count a slider move stands for. A move the window makes keeps the whole number it meant, so that no float
/// rounding of the slider's value changes it; a move the player makes is the value's share of the largest count.
class SliderCount {
public:
    using Show = std::function<void(int32_t)>;

    /// Moves the slider to `count` of `most` (at least 1) and shows that count, whether or not the slider raised an
    /// event; `most` is above 0.
    void moveTo(SliderBar& slider, int32_t count, int32_t most, const Show& show);
    /// The slider's value-changed event: shows the count it stands for, at least 1.
    void onChanged(SliderBar* slider, int32_t most, const Show& show);
    /// Forgets a count that a move was to keep.
    void forget() { m_pendingCount = kNone; }

private:
    static constexpr int32_t kNone = -1;
    /// The count a move made by the window stands for; kNone for none.
    int32_t m_pendingCount = kNone;
    /// Swallows the event that setting the value from the handler raises again.
    bool m_ignoreSliderEvent = false;
};

/// Keeps only the whole number of what was typed into a number field, from its first so many digits, with
/// thousands commas; the slider does not move.
void keepWholeNumber(engine::EditBox* box, const std::string& text, size_t mostDigits);

/// The count after the add button: one more, at most `most`.
int32_t countAfterAdd(int32_t count, int32_t most);
/// The count after the reduce button: one less, at least 1.
int32_t countAfterReduce(int32_t count);

/// True when no queue of the type that trains at this building runs.
bool queueIsFree(int buildKey);
/// The panel that says the queue is busy, its yes titled "go to the queue"; yes runs `onYes`.
void showBusyQueue(const std::string& textKey, std::function<void()> onYes);
/// The panel that says a normal training has no reply yet; yes runs `onYes`.
void showLateReply(const std::string& textKey, std::function<void()> onYes);

/// For each resource the stocks fall short of, what is missing of the truncated cost of `count` units with every
/// cost times `costFactor`, and the gold that buys it.
struct Shortfall {
    int32_t wood = 0;
    int32_t silver = 0;
    int32_t iron = 0;
    int32_t food = 0;
    int32_t gold = 0;
};
Shortfall shortfallOf(const troopsInfo& kind, int32_t count, float costFactor);

/// The training request of `count` units of a kind at a building, without its type and gold.
DceBaseModify trainingRequest(int buildKey, int buildType, int pos, const std::string& kindId, int32_t count);
/// Sends a training request of the type with the gold it spends.
void sendTraining(DceBaseModify& request, int32_t type, int32_t gold);

/// Replaces the waiting panel by one over `node`.
void showWaiting(SafeObject<WaitingPanel>& panel, engine::Node* node);
void removeWaiting(SafeObject<WaitingPanel>& panel);

/// A reply to a training: the kind's training count is the count of the last request, and the building hears that
/// it trains ("msg_quick_troops", with 1 after a gold training, which also collects it).
void recordTraining(std::map<std::string, troopsInfo>& kinds, const std::string& kindId, int32_t count);
void tellBuilding(int buildKey, bool atOnce);

/// Puts a progress bar into a clipping node of `clip`'s size where it stood, so that the count-down can cut it.
CutNode* clipBar(engine::Node& bar, const engine::Size& clip);
/// One tick of a running queue's count-down.
struct Countdown {
    /// Seconds still to run.
    int left = 0;
    /// The share of the queue's time still to run, at most 1.
    float share = 0;
    /// What finishing it now costs.
    int32_t gold = 0;
};
/// None when the queue is not there any more.
std::optional<Countdown> tick(int queueId, int timeKind);
/// Cuts the progress bar in its clipping node to what has run of the queue.
void cutBar(CutNode* cut, engine::Node* bar, float share, float barWidth);
/// Finishes a running queue for gold, or shows the pay panel when the gold is not there.
void finishQueue(int queueId, int32_t gold);

} // namespace training_panel
