#pragma once
// The troop reward: reward troops march from special city 1 to the player's city, wait there and are collected.
// The controller asks the server for the reward's state and keeps one march record that the map, the city and the
// HUD read.

#include "model/MarchInfo.h"

#include "engine/base/Ref.h"

#include <memory>

class DseTroopsReward;

namespace engine {
class Action;
} // namespace engine

enum class TroopRewardState : int32_t {
    None = -1,
    Waiting = 0,
    Marching = 1,
    Arrived = 2,
};

class TroopRewardMarchInfo : public MarchInfo {
public:
    /// The march of the reward: from special city "1" to the player's city, on its way home.
    TroopRewardMarchInfo();
    ~TroopRewardMarchInfo() override;
    TroopRewardMarchInfo(const TroopRewardMarchInfo&) = delete;
    TroopRewardMarchInfo& operator=(const TroopRewardMarchInfo&) = delete;

    /// Copies a reply into the record and enters its state.
    void initWithDse(const DseTroopsReward& reply);
    /// Enters a state and schedules its next step.
    void setTroopRewardState(TroopRewardState state);
    virtual TroopRewardState getTroopRewardState() const { return troopRewardState; }
    /// Stops the delayed step, if one runs.
    void cancelPendingStep();

    /// The reward's row in "troopsReward".
    int32_t rewardIndex = 0;
    int32_t rewardStartTime = 0;
    TroopRewardState troopRewardState = TroopRewardState::None;
    /// The delayed step running on the root scene's content node.
    engine::RefPtr<engine::Action> pendingStep;
};

class TroopRewardController {
public:
    static TroopRewardController* getInstance();

    /// Sends request 1070 of the type: 0 asks for the state, 1 collects the arrived troops.
    void request(int32_t type);
    /// Every reply 569.
    void receive(const DseTroopsReward& reply);
    /// Forgets the reward of the account that leaves.
    void purgeData();

    std::unique_ptr<TroopRewardMarchInfo> rewardMarch;

private:
    TroopRewardController() = default;
};
