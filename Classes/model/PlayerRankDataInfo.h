// Lines of the lists the server sends about other players and alliances: ranking entries, a donation ranking line and
// a player search result.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

/// One line of a player ranking.
class PlayerRankDataInfo : public engine::Creatable<PlayerRankDataInfo, engine::Node> {
public:
    ~PlayerRankDataInfo() override = default;
    using engine::Node::update;
    bool init() { return engine::Node::init(); }
    /// The time is not stored.
    void update(const engine::Dictionary* entry, double refreshTime);

    std::string allianceName;
    std::string abbr;
    std::string uid;
    std::string name;
    /// Portrait picture name.
    std::string pic;
    uint32_t power = 0;
    uint32_t armyKill = 0;
    int32_t level = 0;
    int32_t picVer = 0;
    int32_t bigStage = 0;
    int32_t maxSmallStage = 0;
};

/// One line of an alliance ranking.
class UnionRankDataInfo : public engine::Creatable<UnionRankDataInfo, engine::Node> {
public:
    ~UnionRankDataInfo() override = default;
    using engine::Node::update;
    bool init() { return engine::Node::init(); }
    void update(const engine::Dictionary* entry);

    std::string allianceName;
    std::string abbr;
    std::string uid;
    /// Flag picture name.
    std::string flag;
    uint32_t power = 0;
    std::string leader;
    int32_t members = 0;
    uint32_t armyKill = 0;
};

/// One member's line of the alliance donation ranking.
class unionDondateInfo : public engine::Creatable<unionDondateInfo, engine::Node> {
public:
    ~unionDondateInfo() override = default;
    using engine::Node::update;
    bool init() { return engine::Node::init(); }
    void update(const engine::Dictionary* entry, double time);

    std::string name;
    std::string uid;
    int32_t donation = 0;
    int32_t allianceHonor = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t rank = 0;
    /// As sent, not a picture name.
    std::string pic;
    int32_t picVer = 0;
    double refreshTime = 0;
};

/// One player found by the player search; keys that are absent keep the start values.
class PlayerSeekInfo : public engine::Ref {
public:
    PlayerSeekInfo() = default;
    explicit PlayerSeekInfo(const engine::Dictionary* result);
    PlayerSeekInfo(const PlayerSeekInfo&) = default;
    PlayerSeekInfo& operator=(const PlayerSeekInfo&) = default;
    ~PlayerSeekInfo() override = default;

    std::string language;
    std::string name;
    std::string pic;
    int32_t power = 0;
    std::string uid;
    std::string allianceName;
    int32_t level = 0;
    int32_t serverId = -1;
    std::string abbr;
};
