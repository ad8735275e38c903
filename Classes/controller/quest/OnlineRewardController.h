#pragma once
// The online reward chain: which reward is current and when it can be collected, from the server's messages.

#include <cstdint>

namespace engine {
class Dictionary;
}

class OnlineRewardController {
public:
    static OnlineRewardController* getInstance();
    static void DestroyInstance();
    void reset();

    int getCurrentIndex() const { return m_currentIndex; }
    int32_t getTimeForCurrentReward() const { return m_timeForCurrentReward; }
    void updateReward(int index, int32_t restTime);
    /// The "onlinereward" row of the current reward; null without one.
    engine::Dictionary* getCurrentRewardInfo() const;
    /// Set when the reward window sends a claim, so that its answer shows the outcome to the player.
    void setClaimPending(bool pending) { m_claimPending = pending; }
    bool isClaimPending() const { return m_claimPending; }

private:
    OnlineRewardController() = default;

    int m_currentIndex = 0;
    int32_t m_timeForCurrentReward = 0;
    bool m_claimPending = false;
};
