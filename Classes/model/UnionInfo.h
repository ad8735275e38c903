// One alliance: identity, leader, members, power, texts, counters and territory names.
#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace engine {
class Dictionary;
}

class UnionInfo : public engine::Ref {
public:
    /// The flag picture of an alliance without a flag.
    static constexpr const char* kDefaultFlagPicture = "Allance_flay.png";

    UnionInfo() = default;
    UnionInfo(const UnionInfo&) = default;
    UnionInfo& operator=(const UnionInfo&) = default;
    ~UnionInfo() override = default;

    /// Applies the keys present; a null dictionary changes nothing.
    void updateUnionInfo(const engine::Dictionary* alliance);
    /// Clears the player's own alliance after leaving it, and tells the research, HUD and chat services.
    void reset();
    /// The flag picture's file name.
    std::string getUnionIcon() const;
    /// The member limit, with the player's bonus when this is the player's alliance.
    int32_t getSelfUnionNum() const;
    /// This record's id equals the id of the player's own alliance.
    bool isPlayersAlliance() const;

    std::string name;
    /// Short name.
    std::string abbr;
    int32_t curMember = 0;
    /// Without bonuses.
    int32_t maxMember = 0;
    /// Language code.
    std::string language;
    /// The power the windows show.
    uint32_t power = 0;
    /// A pending application of the player.
    bool applied = false;
    int32_t signedPower = 0;
    std::array<int32_t, 6> giftExp{};
    /// Decimal id ("uid").
    std::string allianceId;
    /// Flag picture name without extension.
    std::string icon;
    std::string country;
    /// 1: players may join at once; otherwise they apply.
    int32_t recruit = 0;
    std::string leaderUid;
    std::string leaderName;
    int32_t rank = 0;
    int32_t giftLevel = 0;
    int32_t giftLevelCopy = 0;
    int32_t reicon = 0;
    int32_t currentLevel = 0;
    int32_t helpCount = 0;
    int32_t nextLevel = 1000;
    std::string intro;
    std::string announce;
    /// Titles of ranks 1 to 5.
    std::array<std::string, 5> rankTitles;
    /// Territory number → (id, name).
    std::map<int32_t, std::pair<std::string, std::string>> territories;
    int32_t militaryNum = 0;
    /// -1 when none was given.
    int32_t serverId = -1;
    int32_t point = 0;
    int32_t accPoint = 0;
    int32_t donateAvailable = 1;
    int32_t donateCDTime = 0;
    int32_t joinTime = 0;
    int32_t alliancePoint = 0;
    int32_t abbrRename = 0;
    /// Server time of the first update.
    int32_t firstUpdateTime = 0;
};
