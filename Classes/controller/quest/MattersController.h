#pragma once
// The affairs: small city tasks in two panels of the world state, the cooling times of their two queues, the
// speed-up of those queues with an item, and the people affair that a full city gets.

#include "Ext/SafeObject.h"

#include "engine/base/Ref.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

class eventInfo;

class MattersController : public engine::Ref {
public:
    static constexpr int kPanelOne = 1;
    static constexpr int kPanelTwo = 2;
    /// The cooling queues of panel 1 and panel 2.
    static constexpr int kPanelOneQueue = 7;
    static constexpr int kPanelTwoQueue = 10;
    static constexpr int kPeopleCapacity = 100;
    static constexpr const char* kPeopleAffairUid = "0";
    static constexpr const char* kPeopleAffairId = "8300";

    static MattersController* getInstance();

    void addMatters(engine::Dictionary* affair);
    void addMatters(const engine::Array* affairs);
    static int getPanelByMattersType(int type);
    std::map<std::string, SafeObject<eventInfo>>& getAffairListByType(int panel);
    void removeAfMatters(const std::string& uid);
    void removeUnDoMatters(int panel);
    void changeMattersCD(int32_t time, int panel);
    bool unDealMatters(int panel) const;
    void setMattersRefreshTime(int32_t time, int panel);
    void refreshMattersTimeOver(float) {}
    void refreshMattersLgTimeOver(float) {}
    bool useMattersCD(int queueType, const std::string& itemId);
    void setMattersPerson(int32_t people);
    /// The reward of the people affair, from the login data.
    void setAffairReward(const std::string& reward) { m_peopleReward = reward; }

    const std::string& getAffairReward() const { return m_peopleReward; }
    int32_t getPanelOneRefreshTime() const { return m_panelOneRefresh; }
    int32_t getPanelTwoRefreshTime() const { return m_panelTwoRefresh; }
    int32_t getPeople() const { return m_people; }
    int32_t getPeopleCapacity() const { return m_peopleCapacity; }

private:
    MattersController() = default;

    std::string m_peopleReward;
    int32_t m_panelTwoRefresh = 0;
    int32_t m_panelOneRefresh = 0;
    int32_t m_people = 0;
    int32_t m_peopleCapacity = 0;
};
