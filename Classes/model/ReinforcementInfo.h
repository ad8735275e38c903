// One march in an alliance battle: a rally leader's or member's march, or a reinforcement.
#pragma once

#include "engine/base/Ref.h"
#include "model/RecordProperty.h"

#include <cstdint>
#include <string>

namespace engine {
// Holds one march of an alliance battle as a set of virtual properties, together with the codes of
// the world pushes that can be noted on it. A record starts with zero, false or empty values,
// analysisInfo fills what the march dictionary knows, and the setters supply the rest.
class Dictionary;
}

/// The kinds of the server's world pushes, by their type codes.
enum class WorldPushType : int32_t {
    // Has the value 0, so a record whose push type was never set reads as None.
    None = 0,
    // The numbers are the server's codes and have gaps, so a new kind needs its explicit code and
    // the existing ones must not be renumbered. A code converted from an integer may match no name
    // here, so a switch over it needs a default.
    MarchChanged = 1,
    MarchSpedUp = 2,
    MarchRecalled = 3,
    MarchWon = 5,
    MarchLost = 6,
    RallySpedUp = 22,
    AllianceWarCount = 23,
    EnemyReport = 31,
    CityMoved = 41,
    WorldGet = 42,
    CityCrashed = 43,
    GatheringSpedUp = 55,
    Stamina = 61,
};

class reinforcementInfo : public engine::Ref, public engine::Creatable<reinforcementInfo> {
public:
    ~reinforcementInfo() override = default;
    // Has nothing to prepare, since the property macros give the value members their start values.
    bool init() { return true; }
    /// Fills the entry from a march dictionary.
    void analysisInfo(const engine::Dictionary* march);
    /// The portrait file name used for rally teams.
    std::string getTeamIcon() const;

    // The march dictionary does not fill rank, kills, points, team id, team soldiers, deadline or
    // last push type; these change only through their setters. The lines take no semicolon, as
    // each macro ends with a complete member declaration.
    RV_RECORD_PROPERTY(int32_t, m_rank, getRank, setRank)
    RV_RECORD_PROPERTY(std::string, m_name, getName, setName)
    RV_RECORD_PROPERTY(std::string, m_uid, getUid, setUid)
    RV_RECORD_PROPERTY(std::string, m_uuid, getUuid, setUuid)
    RV_RECORD_PROPERTY(std::string, m_pic, getPic, setPic)
    RV_RECORD_PROPERTY(int32_t, m_picVer, getpicVer, setpicVer)
    RV_RECORD_PROPERTY(int32_t, m_kills, getKills, setKills)
    RV_RECORD_PROPERTY(int32_t, m_points, getPoints, setPoints)
    RV_RECORD_PROPERTY(int32_t, m_power, getPower, setPower)
    RV_RECORD_PROPERTY(int32_t, m_num, getNum, setNum)
    RV_RECORD_PROPERTY(bool, m_open, getOpen, setOpen)
    RV_RECORD_PROPERTY(int32_t, m_index, getIndex, setIndex)
    RV_RECORD_PROPERTY(std::string, m_teamId, getTeamId, setTeamId)
    RV_RECORD_PROPERTY(int32_t, m_arrivalTime, getArrivalTime, setArrivalTime)
    RV_RECORD_PROPERTY(int32_t, m_marchState, getMarchState, setMarchState)
    RV_RECORD_PROPERTY(int32_t, m_startTime, getStartTime, setStartTime)
    RV_RECORD_PROPERTY(int32_t, m_state, getState, setState)
    RV_RECORD_PROPERTY(int32_t, m_teamSoldier, getTeamSoldier, setTeamSoldier)
    RV_RECORD_PROPERTY(bool, m_isLeader, getIsLeader, setIsLeader)
    RV_RECORD_PROPERTY(bool, m_canUse, getCanUse, setCanUse)
    RV_RECORD_PROPERTY(int32_t, m_gridId, getGridId, setGridId)
    RV_RECORD_PROPERTY(int32_t, m_deadLine, getDeadLine, setDeadLine)
    RV_RECORD_PROPERTY(WorldPushType, m_lastMsgType, getLastMsgType, setLastMsgType)
    /// Dictionaries with "armyId" and "count".
    RV_RECORD_LIST_PROPERTY(m_soldiers, getSoldiers, setSoldiers)
    RV_RECORD_LIST_PROPERTY(m_generals, getGenerals, setGenerals)
};
