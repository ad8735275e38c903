#pragma once
// Watches the player's own outbound marches that are overdue on the client clock, and asks for the whole march list
// again once every one of them has been overdue for more than 5 seconds.

#include "engine/base/Ref.h"

#include <map>
#include <string>

namespace engine {
class Dictionary;
} // namespace engine

class MarchInfo;

class TimeUpMarchProcesser : public engine::Ref {
public:
    /// Seconds every overdue march must have waited before the list is asked for again.
    static constexpr double kPatience = 5;
    /// Requests sent at most until the next reset.
    static constexpr int kMaxRequests = 3;

    static TimeUpMarchProcesser* getInstance();

    /// Called by the store's tick for every march that has not arrived.
    void check(const MarchInfo& march);
    void addTimeUpParade(const std::string& marchId);
    void removeTimeUpParade(const std::string& marchId);
    /// Once per store tick, after every march was examined.
    void refresh();
    bool checkNeedSendReq() const;
    /// Stamps every entry and asks for the own march list.
    void sendParadeReq();
    /// The reply of the own march list: ends and rebuilds the own marches.
    void sendRequestDataBack(engine::Dictionary* reply);
    void resetReDoTimet() { reDoCount = 0; }
    void clear();

    /// March id → world time at which it was last stamped.
    std::map<std::string, double> timeUpParades;
    int32_t reDoCount = 0;

private:
    TimeUpMarchProcesser() = default;
};
