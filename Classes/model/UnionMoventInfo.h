// The state of an alliance siege activity.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {
class Dictionary;
}

class unionMoventInfo : public engine::Ref {
public:
    /// A null dictionary changes nothing.
    void parse(const engine::Dictionary* activity);

    // Times in server seconds.
    double activityStartTime = 0;
    double activityEndTime = 0;
    double siegeStartTime = 0;
    double siegeEndTime = 0;
    int32_t round = 0;
    int32_t x = 0;
    int32_t y = 0;
    double nextRoundTime = 0;
    int32_t monsterId = 0;
    int32_t count = 0;
    int32_t userKill = 0;
    int32_t userRank = 0;
    int32_t allKill = 0;
    int32_t allRank = 0;
    int32_t state = 0;
    double rewardTime = 0;
    int32_t userState = 0;
    /// The attacking monsters, shared with the dictionary.
    SafeObject<engine::Array> monsterInfo;
};
