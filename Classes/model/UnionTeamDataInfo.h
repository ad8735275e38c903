// One entry of the alliance's battle list: an attack by one player or by a rally, from either side.
#pragma once

#include "engine/base/Ref.h"
#include "model/RecordProperty.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

/// How an entry stands to the player's alliance.
namespace battle_type {
inline constexpr int32_t kOwnSingle = 0;
inline constexpr int32_t kSingleAgainst = 1;
inline constexpr int32_t kOwnRally = 2;
inline constexpr int32_t kRallyAgainst = 3;
} // namespace battle_type

class UnionTeamDataInfo : public engine::Ref, public engine::Creatable<UnionTeamDataInfo> {
public:
    ~UnionTeamDataInfo() override = default;
    bool init() { return true; }
    /// Fills the entry from a battle dictionary; the member and reinforcement lists are rebuilt.
    void analysisInfo(const engine::Dictionary* battle);
    void analysisOneManInfo(const engine::Dictionary*) {}
    std::string getAttUnionIcon() const;
    std::string getTargetUnionIcon() const;

    RV_RECORD_PROPERTY(std::string, m_attackUid, getAttackUid, setAttackUid)
    RV_RECORD_PROPERTY(std::string, m_attackName, getAttackName, setAttackName)
    RV_RECORD_PROPERTY(std::string, m_attackAName, getAttackAName, setAttackAName)
    RV_RECORD_PROPERTY(std::string, m_attackAAbb, getAttackAAbb, setAttackAAbb)
    RV_RECORD_PROPERTY(std::string, m_targetPic, getTargetPic, setTargetPic)
    RV_RECORD_PROPERTY(int32_t, m_attackPicVer, getAttackPicVer, setAttackPicVer)
    RV_RECORD_PROPERTY(std::string, m_targetAIcon, getTargetAIcon, setTargetAIcon)
    /// When the rally's gathering ends (server seconds).
    RV_RECORD_PROPERTY(int32_t, m_waitTime, getWaitTime, setWaitTime)
    RV_RECORD_PROPERTY(int32_t, m_createTime, getCreateTime, setCreateTime)
    RV_RECORD_PROPERTY(int32_t, m_currSoldiers, getCurrSoldiers, setCurrSoldiers)
    RV_RECORD_PROPERTY(int32_t, m_maxSoldiers, getMaxSoldiers, setMaxSoldiers)
    RV_RECORD_PROPERTY(std::string, m_targetUid, getTargetUid, setTargetUid)
    RV_RECORD_PROPERTY(int32_t, m_targetPicVer, getTargetPicVer, setTargetPicVer)
    /// World position index of the target.
    RV_RECORD_PROPERTY(int32_t, m_targetId, getTargetId, setTargetId)
    RV_RECORD_PROPERTY(int32_t, m_targetType, getTargetType, setTargetType)
    /// World position index the attack starts from.
    RV_RECORD_PROPERTY(int32_t, m_attackId, getAttackId, setAttackId)
    RV_RECORD_PROPERTY(std::string, m_targetName, getTargetName, setTargetName)
    RV_RECORD_PROPERTY(std::string, m_targetAName, getTargetAName, setTargetAName)
    RV_RECORD_PROPERTY(int32_t, m_targetCityLevel, getTargetCityLevel, setTargetCityLevel)
    RV_RECORD_PROPERTY(std::string, m_targetAAbbr, getTargetAAbbr, setTargetAAbbr)
    RV_RECORD_PROPERTY(int32_t, m_type, getType, setType)
    /// Empty for an attack by one player alone.
    RV_RECORD_PROPERTY(std::string, m_teamId, getTeamId, setTeamId)
    RV_RECORD_PROPERTY(std::string, m_attackAIcon, getAttackAIcon, setAttackAIcon)
    /// 1 when the player's alliance attacks, 0 when it is attacked.
    RV_RECORD_PROPERTY(int32_t, m_mySide, getMySide, setMySide)
    RV_RECORD_PROPERTY(int32_t, m_reinfoceCount, getReinfoceCount, setReinfoceCount)
    RV_RECORD_PROPERTY(int32_t, m_reinforceMax, getreinforceMax, setreinforceMax)
    RV_RECORD_PROPERTY(std::string, m_attackPic, getAttackPic, setAttackPic)
    /// When the attack's march arrives (server seconds).
    RV_RECORD_PROPERTY(int32_t, m_marchTime, getMarchTime, setMarchTime)
    /// One of `battle_type`.
    RV_RECORD_PROPERTY(int32_t, m_battleType, getBattleType, setBattleType)
    RV_RECORD_PROPERTY(bool, m_teamBattle, getTeamBattle, setTeamBattle)
    RV_RECORD_PROPERTY(int32_t, m_monsterCount, getMonsterCount, setMonsterCount)
    RV_RECORD_PROPERTY(std::string, m_marchId, getmarchId, setmarchId)
    RV_RECORD_PROPERTY(int32_t, m_marchType, getmarchType, setmarchType)
    /// `reinforcementInfo`: the leader's march first, then each member's.
    RV_RECORD_LIST_PROPERTY(m_member, getMember, setMember)
    /// `reinforcementInfo` at the target.
    RV_RECORD_LIST_PROPERTY(m_reinforce, getReinforce, setReinforce)
    /// "true" for a fight over alliance territory.
    RV_RECORD_PROPERTY(std::string, m_territoryFlag, getTerritoryFlag, setTerritoryFlag)
    RV_RECORD_PROPERTY(std::string, m_territoryName, getTerritoryName, setTerritoryName)
    RV_RECORD_PROPERTY(std::string, m_territoryPic, getTerritoryPic, setTerritoryPic)
    RV_RECORD_PROPERTY(int32_t, m_territoryStat, getTerritoryStat, setTerritoryStat)
    RV_RECORD_PROPERTY(std::string, m_territoryAlAbbr, getTerritoryAlAbbr, setTerritoryAlAbbr)
    RV_RECORD_PROPERTY(int32_t, m_territoryCrashTime, getTerritoryCrashTime, setTerritoryCrashTime)
    RV_RECORD_PROPERTY(int32_t, m_territoryLevel, getTerritoryLevel, setTerritoryLevel)
};
