#pragma once
// Achievement missions, medals and affairs, and the short number format that mission texts use.

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <cstdint>
#include <string>

/// One achievement mission: its configuration row joined with the player's progress.
class MissionInfo {
public:
    static constexpr int32_t kStateUnderWay = 0;
    static constexpr int32_t kStateReached = 1;

    MissionInfo() = default;

    void initedData(const engine::Dictionary* row);
    void initedData(const std::string& missionId);
    void setedXmlsData(const engine::Dictionary* row);
    void setedXmlsData(const std::string& missionId);
    /// Applies the server's state, progress and rewards.
    void refreshDataInfo(const engine::Dictionary* dict);
    /// Recomputes the visible flag; true when it changed.
    bool updateVisibledFlag();
    /// Applies a new progress; may post "achievementVisibleChange".
    void refreshNumberData(const engine::Dictionary* dict);

    std::string series;
    std::string id;
    int32_t state = kStateUnderWay;
    double target = 1.0;
    double progress = 0.0;
    int32_t showLevel = 0;
    int32_t level = 0;
    int32_t seriesNumber = 0;
    /// The id of a "medal" row.
    std::string medal;
    std::string typeText;
    std::string dialogText;
    std::string mainIcon;
    std::string subIcon;
    /// Reward dictionaries; shared, not copied, with a copy of the mission.
    SafeObject<engine::Array> rewards;
    bool visible = false;
};

/// One medal: its "medal" row and the level reached in it.
class AwardInfo {
public:
    AwardInfo() = default;

    void initedData(const engine::Dictionary* row);
    void initedData(const std::string& medalId);
    void setXMLDataInfo(const engine::Dictionary* row);
    void setXMLDataInfo(const std::string& medalId);

    int32_t id = 0;
    /// Set by the mission controller.
    int32_t level = 0;
    int32_t subIconNumber = 0;
    /// Set by the mission controller.
    bool lit = false;
    std::string name;
    std::string mainIcon;
    std::string baseIcon;
    std::string achievement;
    /// A spare text of the record; it stays empty.
    std::string spareText;
};

/// One affair: a timed task with its reward, cost and colour.
class eventInfo : public engine::Ref, public engine::Creatable<eventInfo> {
public:
    eventInfo() = default;
    ~eventInfo() override = default;

    virtual bool init() { return true; }
    void resolve(const engine::Dictionary* dict);

    std::string id;
    int32_t type = 0;
    std::string reward;
    /// The affair's key in the world state's affair maps.
    std::string uid;
    /// Seconds on the client's clock.
    int32_t rewardTime = 0;
    int32_t cost = 0;
    int32_t color = 0;
    int32_t option = 0;
};
