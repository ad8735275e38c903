#pragma once
// The running score event's state, and one entry of the timed event list.

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <cstdint>
#include <map>
#include <string>

/// A time key of milliseconds of server time as whole seconds on the client's clock; 0 stays 0.
int32_t eventTimeFromMilliseconds(const engine::String& value);

class movementEventInfo : public engine::Ref, public engine::Creatable<movementEventInfo> {
public:
    movementEventInfo() = default;
    ~movementEventInfo() override = default;

    virtual engine::Array* getRankReward() const { return m_rankReward; }
    virtual void setRankReward(engine::Array* list) { m_rankReward = list; }
    virtual engine::Array* getTotalRankReward() const { return m_totalRankReward; }
    virtual void setTotalRankReward(engine::Array* list) { m_totalRankReward = list; }
    virtual bool init() { return true; }

    /// Applies the keys present; a null dictionary changes nothing.
    void parse(const engine::Dictionary* dict);
    /// Clears everything but the shown name; empties and keeps both arrays.
    void reset();

    int32_t readyTime = 0;
    int32_t beginTime = 0;
    int32_t endTime = 0;
    std::string id;
    std::string events;
    std::string target;
    std::string reward;
    /// Set by the event list cell.
    std::string showName;
    /// Counted from 1.
    int32_t curPhase = 0;
    int32_t maxPhase = 0;

private:
    SafeObject<engine::Array> m_rankReward;
    SafeObject<engine::Array> m_totalRankReward;
};

class MovementInfo : public engine::Ref, public engine::Creatable<MovementInfo> {
public:
    MovementInfo() = default;
    ~MovementInfo() override = default;

    virtual bool init() { return true; }
    void parse(const engine::Dictionary* dict);

    int32_t level = 0;
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::string id;
    /// The controller's map key.
    int32_t type = 0;
    /// Level limits separated by ";".
    std::string lv;
    std::string rewardFlag;
    std::map<int32_t, int32_t> actions;
    /// Integer objects: the scores of the stages of the player's level band.
    SafeObject<engine::Array> scoreRange;
    /// Dictionaries of "type", "value" and "need".
    SafeObject<engine::Array> prize;
    SafeObject<engine::Array> board;
    int32_t score = 0;
};
