#pragma once
// The three-day goals (513): the goals' state for the event controller and, for a granted claim, its reward.

class DseActivityThreeDays;

namespace engine {
class Dictionary;
}

class ActivityThreeDaysReceive {
public:
    /// A claim is granted when `ret` is this, not 0.
    static constexpr int kClaimGranted = 1;

    static void handleResponse(DseActivityThreeDays& message, int);
    /// The state dictionary: "open", and while open "endtime", "quest" and "reward".
    static engine::Dictionary* makeStateDictionary(const DseActivityThreeDays& message);
};
