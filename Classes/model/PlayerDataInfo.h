// One player: identity, level, gold, VIP, office, alliance, server, battle statistics, power values and generals.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "model/UnionInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Dictionary;
}

class PlayerDataInfo : public engine::Ref {
public:
    /// The portrait of a player without one.
    static constexpr const char* kDefaultPortrait = "portrait044";

    PlayerDataInfo() = default;
    PlayerDataInfo(const PlayerDataInfo&) = default;
    PlayerDataInfo& operator=(const PlayerDataInfo&) = default;
    ~PlayerDataInfo() override = default;

    /// Applies the keys of a player dictionary that are present.
    void updateDataInfo(const engine::Dictionary* player);
    /// Rebuilds the world state's VIP effects; with `reloadRows` also its rows of the "vip" table.
    void refreshVipEffect(bool reloadRows);
    /// Rebuilds the world state's office effects.
    void refreshOfficerEffect();

    double getAllPower() const { return totalPower; }
    bool isInUnion() const;
    bool isMySelfServer() const { return viewServerId == serverId; }
    /// A game master account.
    bool isMime() const;
    std::string getIcon() const;
    std::string getRoundIcon() const;
    std::string getBodyIcon() const;
    std::string getCustomsIconUrl() const;
    bool isUserCustomsIcon() const;
    /// A statistic by name; -1 for an unknown name.
    int32_t getPropertyByKey(std::string_view key) const;
    /// Replaces the generals; answers their count (0 and no change for a null or empty array).
    int32_t analyNormal(const engine::Array* generals);

    virtual std::string getAllianceId() const { return m_allianceId; }
    virtual void setAllianceId(std::string id) { m_allianceId = std::move(id); }
    virtual int32_t getAllianceRank() const { return m_allianceRank; }
    virtual void setAllianceRank(int32_t rank) { m_allianceRank = rank; }
    virtual engine::Array* getGenerals() const { return m_generals.getObject(); }
    virtual void setGenerals(engine::Array* generals) { m_generals = generals; }

    int32_t level = 0;
    std::string name;
    std::string nickName;
    std::string uid;
    /// Portrait picture name without extension.
    std::string pic;
    int32_t picType = 0;
    int32_t country = 0;
    std::string roomName;
    std::string origin;
    int32_t registTime = 0;
    int64_t gold = 0;
    int32_t payTotal = 0;
    int32_t exp = 0;
    int32_t maxExp = 0;
    std::string openedSystem;
    int32_t gmFlag = 0;
    int32_t chNameCount = 0;
    /// End of the protection shield.
    double protectEndTime = 0;
    /// The value of effect state 501051.
    double effect501051Value = 0;
    int32_t vipScore = 0;
    int32_t vipEndTime = 0;
    /// 0 until the player first joined an alliance.
    int32_t isFirstJoin = 0;
    double totalPower = 0;
    double sciencePower = 0;
    int32_t battleLose = 0;
    int32_t armyDead = 0;
    double armyPower = 0;
    double trapPower = 0;
    double equipPower = 0;
    int32_t armyCure = 0;
    double questPower = 0;
    double playerPower = 0;
    int32_t armyKill = 0;
    double buildingPower = 0;
    int32_t defenseWin = 0;
    double heroPower = 0;
    int32_t attackLose = 0;
    int32_t detectCnt = 0;
    int32_t cityDes = 0;
    int32_t attackWin = 0;
    int32_t battleWin = 0;
    /// The power shown in lists.
    double power = 0;
    bool isApplied = false;
    bool invited = false;
    bool bindFlag = false;
    UnionInfo alliance;
    /// Rank within the player's alliance, as the converters give it ("rank").
    int32_t rank = 0;
    /// World position index of the city.
    int32_t pointId = 0;
    int32_t mainCityLv = 0;
    /// Office id; "0" or empty for none.
    std::string officer;
    bool relinquishFlag = false;
    double relinquishEndTime = 0;
    /// The total power before the last update, for the HUD's power animation.
    double previousPower = 0;
    double powerBeforeHarvest = 0;
    bool allianceViewMark = false;
    int32_t serverId = -1;
    /// The server whose map the world scene shows.
    int32_t viewServerId = -1;
    int32_t crossFightSrcServerId = -1;
    std::string serverName;
    std::string regCountry;
    /// Sent as the grid of world requests while on another server.
    int32_t homeGridId = -1;
    std::string inviCode;
    int32_t picVer = 0;
    int32_t lastUpdateTime = 0;
    int32_t cannonType = 0;

private:
    std::string m_allianceId;
    int32_t m_allianceRank = 0;
    /// Of general records.
    SafeObject<engine::Array> m_generals;
};
