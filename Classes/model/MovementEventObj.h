#pragma once
// One timed event of the event list with its stages, rewards and rankings.

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <cstdint>
#include <string>

class MovementEventObj : public engine::Ref, public engine::Creatable<MovementEventObj> {
public:
    static constexpr const char* kDefaultIcon = "huodong_icon_jianzao";
    static constexpr const char* kDefaultPicture = "huodong_bg_01.png";

    MovementEventObj() = default;
    ~MovementEventObj() override = default;

    /// Rewards by rank band.
    virtual engine::Array* getReward() const { return m_reward; }
    virtual void setReward(engine::Array* list) { m_reward = list; }
    /// Rewards by score stage.
    virtual engine::Array* getRewardOne() const { return m_rewardOne; }
    virtual void setRewardOne(engine::Array* list) { m_rewardOne = list; }
    /// The stages, records of this class.
    virtual engine::Array* getChildEventList() const { return m_childEventList; }
    virtual void setChildEventList(engine::Array* list) { m_childEventList = list; }
    /// The current ranking.
    virtual engine::Array* getRankLst() const { return m_rankLst; }
    virtual void setRankLst(engine::Array* list) { m_rankLst = list; }
    /// The rankings of past rounds.
    virtual engine::Array* getRankLstData() const { return m_rankLstData; }
    virtual void setRankLstData(engine::Array* list) { m_rankLstData = list; }
    virtual bool init() { return true; }

    /// Fills the record; may run again with a later dictionary. A null dictionary changes nothing.
    void parse(const engine::Dictionary* dict);
    /// The 1-based number of the stage that runs now, or 0.
    int32_t getCurrentLevelMovement() const;
    /// The ids of the scoring rules of the current stage in display order, each followed by "|".
    std::string getEventIdString() const;
    /// True when the "order" of rule a is below that of rule b.
    static bool sortEventId(const std::string& a, const std::string& b);
    /// The scalar fields as texts.
    engine::Dictionary* toDic() const;

    int32_t startTime = 0;
    int32_t endTime = 0;
    std::string id;
    std::string name;
    std::string desc;
    std::string descKey;
    std::string descInfo;
    std::string activityId;
    std::string advertisePic;
    std::string exchange;
    std::string story;
    std::string num;
    std::string events;
    std::string edge;
    std::string stage;
    std::string rewardText;
    std::string rankText;
    std::string rankRewardText;
    int32_t typePanel = 0;
    int32_t rank = 0;
    int32_t score = 0;
    int32_t nameKey = 0;
    int32_t typeScore = 0;
    /// The rank bands' limits, each followed by "|".
    std::string rewardRank;
    int32_t loopNum = 0;
    std::string actIcon;
    std::string actPopImage;
    std::string actBgPic;
    int32_t sort = 0;

private:
    SafeObject<engine::Array> m_reward;
    SafeObject<engine::Array> m_rewardOne;
    SafeObject<engine::Array> m_childEventList;
    SafeObject<engine::Array> m_rankLst;
    SafeObject<engine::Array> m_rankLstData;
};
