#pragma once
// Awards handed over outside the reply flow: the pending activity awards of the login, claimed one at a time in the
// pushed-award window, and a pushed mail's reward dictionary applied to the player's state, with two fly-outs.

#include "model/RewardInfo.h"

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Array;
class Dictionary;
class Node;
} // namespace engine

class GCMAwardController : public engine::Ref {
public:
    static GCMAwardController* getInstance();
    ~GCMAwardController() override = default;

    /// Takes the login data's "pushActivity" awards in place of the pending ones.
    void initGCMAwardData(engine::Dictionary* data);
    /// Claims the award of that id (the first one when no award has it); answers true.
    bool sendAwarRequest(const std::string& actId);
    /// Applies a pushed reward dictionary; answers the (name, change) pairs.
    engine::Array* retAwardRequest(engine::Dictionary* reward);
    /// Applies reward entries by type; answers the pairs and plays the fly-outs when asked.
    engine::Array* retAwardRequest2(engine::Array* rewards, bool fly);
    void playFlyToolAward(engine::Array* items);
    void palyFlyAward(engine::Array* pairs);
    std::string getAwardPicByTypes(const std::string& key, int value) const;
    void animationFinish(engine::Node* node);

    /// In arrival order.
    std::vector<RewardDataInfo> pendingAwards;

private:
    GCMAwardController() = default;
};
