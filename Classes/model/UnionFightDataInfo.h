// One line of the alliance's war records: a past battle between two sides.
#pragma once

#include "engine/base/Ref.h"
#include "model/RecordProperty.h"

#include <cstdint>
#include <string>

namespace engine {
// A forward declaration is enough, as the class only takes a pointer to it.
class Dictionary;
}

// A plain record that analysisInfo fills from one dictionary: type, time, result, user names,
// alliances and the attacker flag. The role, alliance ids, kills, reward and monster id are not
// read there, so they need their setters.
class UnionFightDataInfo : public engine::Ref, public engine::Creatable<UnionFightDataInfo> {
public:
    ~UnionFightDataInfo() override = default;
    // Nothing needs setting up here, so it just reports success; the data comes from analysisInfo.
    bool init() { return true; }
    // Stores each side's alliance text twice, in the alliance field and in its "Asn" field, which
    // can then be changed separately.
    void analysisInfo(const engine::Dictionary* record);

    /// Server seconds.
    RV_RECORD_PROPERTY(double, m_time, getTime, setTime)
    RV_RECORD_PROPERTY(int32_t, m_win, getWin, setWin)
    RV_RECORD_PROPERTY(int32_t, m_type, getType, setType)
    RV_RECORD_PROPERTY(int32_t, m_role, getRole, setRole)
    RV_RECORD_PROPERTY(std::string, m_attackName, getAttackName, setAttackName)
    RV_RECORD_PROPERTY(std::string, m_attackAID, getAttackAID, setAttackAID)
    RV_RECORD_PROPERTY(std::string, m_attackAlliance, getAttackAlliance, setAttackAlliance)
    RV_RECORD_PROPERTY(int32_t, m_attackKill, getAttackKill, setAttackKill)
    RV_RECORD_PROPERTY(std::string, m_defName, getDefName, setDefName)
    RV_RECORD_PROPERTY(std::string, m_defAlliance, getdefAlliance, setdefAlliance)
    RV_RECORD_PROPERTY(std::string, m_defAID, getDefAID, setDefAID)
    RV_RECORD_PROPERTY(std::string, m_reward, getReward, setReward)
    RV_RECORD_PROPERTY(std::string, m_attAsn, getAttAsn, setAttAsn)
    RV_RECORD_PROPERTY(std::string, m_defAsn, getDefAsn, setDefAsn)
    RV_RECORD_PROPERTY(int32_t, m_defKill, getDefKill, setDefKill)
    /// The player's own alliance attacked.
    RV_RECORD_PROPERTY(bool, m_selfIsAtt, getSelfIsAtt, setSelfIsAtt)
    RV_RECORD_PROPERTY(std::string, m_monsterId, getMonsterId, setMonsterId)
};
