// One alliance member as the member lists show it: rank, identity, portrait, standing and the list's own marks.
#pragma once

#include "engine/base/Ref.h"
#include "model/RecordProperty.h"

#include <cstdint>
#include <string>

class UnionInfoMember : public engine::Ref {
public:
    UnionInfoMember() = default;
    UnionInfoMember(const UnionInfoMember&) = default;
    UnionInfoMember& operator=(const UnionInfoMember&) = default;
    ~UnionInfoMember() override = default;

    /// Makes the record one of no rank: rank -1, the identity and the counts cleared, the flags down. The portrait
    /// version, offline time, power, entry count, tag, portrait index and the title fields stay as they were.
    void reset()
    {
        m_rank = -1;
        m_lang.clear();
        m_name.clear();
        m_uid.clear();
        m_pic.clear();
        m_head.clear();
        m_allianceId.clear();
        m_kills = 0;
        m_pointId = 0;
        m_points = 0;
        m_mainCityLv = 0;
        m_open = false;
        m_online = false;
        m_isManager = false;
    }

    /// Alliance rank: 5 the leader, 4 to 1 the member ranks, 0 an applicant, -1 none.
    RV_RECORD_PROPERTY(int32_t, m_rank, getRank, setRank)
    RV_RECORD_PROPERTY(std::string, m_name, getName, setName)
    /// The member's user id.
    RV_RECORD_PROPERTY(std::string, m_uid, getUid, setUid)
    RV_RECORD_PROPERTY(std::string, m_pic, getPic, setPic)
    RV_RECORD_PROPERTY(int32_t, m_picVer, getPicVer, setPicVer)
    RV_RECORD_PROPERTY(int32_t, m_kills, getKills, setKills)
    RV_RECORD_PROPERTY(int32_t, m_offLineTime, getOffLineTime, setOffLineTime)
    /// World position index of the member's city.
    RV_RECORD_PROPERTY(int32_t, m_pointId, getPointId, setPointId)
    RV_RECORD_PROPERTY(std::string, m_head, getHead, setHead)
    RV_RECORD_PROPERTY(std::string, m_allianceId, getAllianceId, setAllianceId)
    RV_RECORD_PROPERTY(int32_t, m_points, getPoints, setPoints)
    RV_RECORD_PROPERTY(int32_t, m_power, getPower, setPower)
    /// The member's rank group is opened out in the list.
    RV_RECORD_PROPERTY(bool, m_open, getOpen, setOpen)
    RV_RECORD_PROPERTY(bool, m_online, getOnline, setOnline)
    RV_RECORD_PROPERTY(int32_t, m_mainCityLv, getMainCityLv, setMainCityLv)
    RV_RECORD_PROPERTY(bool, m_isManager, getIsManager, setIsManager)
    /// A count the list views keep.
    RV_RECORD_PROPERTY(int32_t, m_appNum, getAppNum, setAppNum)
    RV_RECORD_PROPERTY(std::string, m_lang, getLang, setLang)
    RV_RECORD_PROPERTY(std::string, m_abbr, getAbbr, setAbbr)
    RV_RECORD_PROPERTY(int32_t, m_picIndex, getPicIndex, setPicIndex)
    /// The title of the member's rank within the alliance.
    RV_RECORD_PROPERTY(std::string, m_allianceTitle, getAllianceTitle, setAllianceTitle)
    /// The record is a rank's title row of the list, not a member.
    RV_RECORD_PROPERTY(bool, m_isTitle, getIsTitle, setIsTitle)
};
