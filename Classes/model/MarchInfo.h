// One march over the world map.
#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

/// One soldier kind of a march, keyed by soldier kind + 1.
struct MarchArmyInfo {
    /// The soldier's configuration id; stays 0 in a leader's army.
    int32_t itemId = 0;
    /// Soldier kind + 1, equal to the key.
    int32_t armId = 0;
    int32_t total = 0;
    int32_t dead = 0;
};

/// The duration in seconds of one line of a march path.
struct MarchTimeInfo {
    int32_t duration = 0;
};

/// March states ("sType").
namespace march_state {
inline constexpr int32_t kOutbound = 0;
inline constexpr int32_t kAtTarget = 1;
inline constexpr int32_t kReturning = 2;
} // namespace march_state

class MarchInfo {
public:
    /// "oType" of the player's own march.
    static constexpr int32_t kOwnMarch = 0;
    /// "spd" is sent in units of 1/100000 per second.
    static constexpr double kGatherSpeedScale = 100000.0;

    MarchInfo() = default;
    MarchInfo(const MarchInfo&) = default;
    MarchInfo& operator=(const MarchInfo&) = default;
    ~MarchInfo() = default;

    /// Rebuilds `lineTimes` from "mt2".
    void parseParadeTime(const engine::Array* lines);
    /// Rebuilds `army` and `leaderArmy` from "army" and "leaderArmy".
    void updateParadeSoldiers(const engine::Dictionary* march);
    /// World time at which gathering ends.
    double getDigEndTime() const;
    virtual void emptyfunc() {}

    // Where the march is on its path (map pixel points of the world scene; world-map time).
    /// The line the march is on; 0 once the leg has ended.
    int getCurrentParadeLineIndex() const;
    double getCurrentParadeLineTimeLeft() const;
    double getCurrentParadeLineTotalTime() const;
    /// The two ends of the current line.
    void getParadeCurrentLine(const engine::Vec2& start, const engine::Vec2& end, engine::Vec2& lineStart,
                              engine::Vec2& lineEnd) const;
    engine::Vec2 getCurrentParadePosition(const engine::Vec2& start, const engine::Vec2& end) const;
    /// From the current point to the end of the current line.
    engine::Vec2 getCurrentParadeLineLeft(const engine::Vec2& start, const engine::Vec2& end,
                                          const engine::Vec2& current) const;

    std::string uuid;
    std::string ownerUid;
    int32_t monsterLevel = 0;
    int32_t monsterCount = 0;
    /// World index of the tile the current leg starts from.
    int32_t startIndex = 0;
    /// World index of the tile the current leg goes to.
    int32_t targetIndex = 0;
    /// 0 marks the player's own march.
    int32_t ownerType = 2;
    /// `WORLD_CITY_TYPE` of the target tile.
    int32_t targetType = 0;
    /// One of the bit values 1 to 256.
    int32_t marchType = 0;
    /// One of `march_state`.
    int32_t state = 0;
    /// The world push kind that last changed the march.
    int32_t lastMsgType = 0;
    int32_t color = 0;
    std::string ownerName;
    /// World time at which the current leg started.
    int32_t startTime = 0;
    /// World time at which the current leg ends.
    int32_t endTime = 0;
    std::string actionEffect;
    int32_t teamCreateTime = 0;
    /// Rally id.
    std::string team;
    /// Map pixels per second along the current line.
    double velocityX = 0;
    double velocityY = 0;
    /// Heading in degrees.
    float direction = 0;
    bool needsRedraw = false;
    bool returnFromTarget = false;
    /// Arrival presentation state 0 to 4.
    int32_t arrivalState = -1;
    /// Node tag of the march sprite.
    int32_t paradeTag = 0;
    std::string targetAlliance;
    std::string allianceShortName;
    std::string targetUserId;
    std::string targetAllianceId;
    /// Amount the gathering march is to collect.
    int32_t gatherAmount = 0;
    /// Amount gathered per second.
    float gatherSpeed = 0;
    int32_t digStartTime = 0;
    /// Amount collected up to `speedChangeTime`.
    int32_t collected = 0;
    /// World time the gathering speed last changed, 0 if never.
    int32_t speedChangeTime = 0;
    int32_t territoryState = 0;
    double territoryStartTime = 0;
    double territoryUpdateTime = 0;
    double exploreStartTime = 0;
    double exploreEndTime = 0;
    double marchTime = 0;
    /// Suppresses the arrival tip of a return after a lost battle.
    bool lostBattle = false;
    std::string officer;
    /// "es": key → (start, end).
    std::map<std::string, std::pair<double, double>> segmentTimes;
    std::map<int32_t, MarchArmyInfo> army;
    std::map<int32_t, MarchArmyInfo> leaderArmy;
    /// Durations of the lines of the path, in order.
    std::vector<MarchTimeInfo> lineTimes;
};
