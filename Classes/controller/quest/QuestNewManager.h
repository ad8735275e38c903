#pragma once
// The quest book: every "task" definition, the player's active quests as the server reports them, reward claims
// with their guard, the recommended quest, the HUD badge count, and the way to a quest's target.

#include "Ext/SafeObject.h"
#include "model/QuestionInfo.h"

#include "engine/scene/Node.h"

#include <map>
#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

class QuestNewManager : public engine::Creatable<QuestNewManager, engine::Node> {
public:
    static constexpr int kStateInProgress = 1;
    static constexpr int kStateComplete = 2;
    static constexpr int kStateCollected = 3;
    static constexpr int kTypeMainLine = 1;
    static constexpr int kTypeListed = 2;
    static constexpr int kBadgeLimit = 4;
    static constexpr float kClaimGuardSeconds = 5.0F;
    static constexpr float kLevelUpDelaySeconds = 1.5F;
    /// Going to a target.
    static constexpr int kGotoFreeSlot = 1;
    static constexpr int kGotoBuilding = 2;
    static constexpr int kGotoWorldPoint = 3;
    static constexpr int kNoKind = -1;
    static constexpr int kNoTile = -1;
    static constexpr float kSearchStepSeconds = 0.05F;
    static constexpr float kSearchGiveUpSeconds = 10.0F;
    static constexpr float kArrowDelaySeconds = 1.1F;
    /// The world map's batch item of the arrow over a found point.
    static constexpr int kArrowBatchTag = 47;

    using QuestMap = std::map<std::string, SafeObject<QuestionInfo>>;

    static QuestNewManager* getInstance();
    /// Forgets the manager at logout; the next `getInstance` starts empty.
    static void purgeMissionData();

    bool init();
    ~QuestNewManager() override;

    void initMission(const engine::Array* quests);
    void initAchMissionList();
    void refreshMissionTask(const engine::Array* quests);
    void refreshMissionTaskWithCheckLead(QuestionInfo* quest, engine::Dictionary* server);
    void getMissionReward(const std::string& id, bool unused);
    void resetGettingMissionRewardTag(float);
    void getMissionRewardSucceHandle(const std::string& id);
    void getMissionTaskAward(int id);
    QuestionInfo* getRecommendQuest(bool includeComplete) const;
    int getCompleteMissionCount() const;
    void postMissionStateChangeNotification();
    void postMissionNumChangeNotification();
    void delayPopUpuserRefresh(engine::Ref* object);
    void popUPUserRefreshWindow(float);

    // Going to a quest's target.
    bool goToMissionTarget(QuestionInfo* quest);
    bool goToMissionTargetWithParam(int gotoType, int gotoTarget, int flash);
    void getMissionPosNode(float);
    void cancelGetMissionPosNode(float);
    engine::Node* getMissionNode(const std::string& kindName, int& tileIndex);
    void movingMissionCallBack(float);
    void resetMissionTileIndex();
    /// The building name of a free-slot target: the middle of an icon "a_b_name.png".
    static std::string buildingNameOfIcon(const std::string& icon);

    bool isGettingMissionReward() const { return m_rewardPending; }
    const QuestMap& getActiveQuests() const { return m_active; }
    const QuestMap& getDefinitions() const { return m_definitions; }
    QuestionInfo* getQuest(const std::string& id) const;

    int getNearestFoodTile() const { return m_foodTile; }
    void setNearestFoodTile(int tile) { m_foodTile = tile; }
    int getNearestWoodTile() const { return m_woodTile; }
    void setNearestWoodTile(int tile) { m_woodTile = tile; }
    int getNearestPictureTile() const { return m_pictureTile; }
    void setNearestPictureTile(int tile) { m_pictureTile = tile; }
    bool isCityTargetPending() const { return m_cityTargetPending; }
    QuestionInfo* getPendingTargetQuest() const { return m_pendingTargetQuest; }
    int getTargetTileIndex() const { return m_targetTile; }
    int getWorldTargetKind() const { return m_worldTargetKind; }

private:
    void startTargetSearch();
    void takeServerEntry(QuestionInfo* quest, engine::Dictionary* server);

    QuestMap m_active;
    bool m_rewardPending = false;
    QuestMap m_definitions;
    int m_foodTile = kNoTile;
    int m_woodTile = kNoTile;
    bool m_cityTargetPending = false;
    /// Not owned: a definition, or the parameter quest while it waits for the city.
    QuestionInfo* m_pendingTargetQuest = nullptr;
    int m_targetTile = kNoTile;
    int m_pictureTile = kNoTile;
    int m_worldTargetKind = kNoKind;
    std::map<int, int> m_countByType;
    SafeObject<engine::Node> m_foundTarget;
    bool m_definitionsLoaded = false;
    SafeObject<QuestionInfo> m_paramQuest;
};
