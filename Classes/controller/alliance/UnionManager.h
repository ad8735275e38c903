#pragma once
// The alliance controller: which rank holds which right, the member limits of ranks 3 and 4, the refresh interval of
// alliance data, the read marks of alliance battle reports (a ring of 100 ids kept in the user defaults), help
// requests, move-city invitations, comment bans, the alliance event entries and the lists the alliance replies fill,
// and the alliance windows that open after a check.

#include "Ext/SafeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "model/PlayerDataInfo.h"
#include "model/UnionEventInfo.h"
#include "model/UnionInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DseAllianceOpt;

/// A right of an alliance rank: its position among the 24 values of a "union_rights" row.
enum UNION_RANK_TYPE : int32_t {
    UNION_RANK_CHANGE_RANKNAME = 0,
    UNION_RANK_FLAG,
    UNION_RANK_CHANGE_SHORTNAME,
    UNION_RANK_NAME,
    UNION_RANK_DISMISS_UNION,
    UNION_RANK_DEMISE,
    UNION_RANK_KICK_OFF,
    UNION_RANK_CHANGE_MOTTO,
    UNION_RANK_RECRUIT,
    UNION_RANK_INVITE,
    UNION_RANK_CHANGE_NOTICE,
    UNION_RANK_CHANGE_LANGUAGE,
    UNION_RANK_SHOP,
    UNION_RANK_SCIENCE,
    UNION_RANK_ACTIVITY,
    UNION_RANK_MESSAGE_BLOCK,
    UNION_RANK_DOWN_RANK,
    UNION_RANK_UP_RANK,
    UNION_RANK_QUIT,
    UNION_RANK_RANK_INFO,
    UNION_RANK_HELP,
    UNION_RANK_DEAL,
    UNION_RANK_MEMBERS,
    UNION_RANK_TOTAL_MAIL,
};

class UnionManager : public engine::Ref {
public:
    /// The highest rank; the leader's.
    static constexpr int kLeaderRank = 5;
    static constexpr int kRankCount = 5;
    /// The "union_rights" row of rank r has this id plus r.
    static constexpr int kRightsRowBase = 7100;
    static constexpr size_t kReadRingSize = 100;
    static constexpr int kMinRefreshGap = 60;
    static constexpr int kDefaultLimitForR4 = 4;
    static constexpr int kDefaultLimitForR3 = 30;
    /// The entry of `unionEvents` that stands for the alliance announcement.
    static constexpr const char* kNoticeKey = "union_notice_key";
    static constexpr const char* kReadRingSetting = "AllianceWarReadId";
    static constexpr int kMarketType = 402000;
    static constexpr int kRallyHallType = 407000;

    /// The singleton; made and initialised on first use.
    static UnionManager* getInstance();
    /// Destroys the controller with everything of the account that leaves; the next `getInstance` makes a fresh one,
    /// which reads the rights, the read marks stored last and the next login's limits again.
    static void purgeData();

    UnionManager(const UnionManager&) = delete;
    UnionManager& operator=(const UnionManager&) = delete;
    ~UnionManager() override;

    // --- limits and refresh ----------------------------------------------------------------------------------------
    virtual int32_t getLimitForR4() const { return LimitForR4; }
    virtual void setLimitForR4(int32_t limit) { LimitForR4 = limit; }
    virtual bool getIfR4wasOverLimit() const { return IfR4wasOverLimit; }
    virtual void setIfR4wasOverLimit(bool full) { IfR4wasOverLimit = full; }
    virtual int32_t getLimitForR3() const { return LimitForR3; }
    virtual void setLimitForR3(int32_t limit) { LimitForR3 = limit; }
    virtual bool getIfR3wasOverLimit() const { return IfR3wasOverLimit; }
    virtual void setIfR3wasOverLimit(bool full) { IfR3wasOverLimit = full; }
    /// Stores the interval, raised to 60 seconds when smaller.
    void setUnionRefresh(int32_t seconds);
    int32_t getUnionRefreshGap() const { return unionRefreshGap; }

    // --- rights and ranks ------------------------------------------------------------------------------------------
    /// True when the rank is 1 to 5 and its value of that right is 1.
    bool checkUnionRights(UNION_RANK_TYPE right, int32_t rank) const;
    /// Marks rank 3 or 4 full when the count reaches its limit; other ranks change nothing.
    void setUnionRankNum(int32_t rank, int32_t count);

    // --- applications ----------------------------------------------------------------------------------------------
    bool canUnionApplied(const std::string& allianceId) const;
    void eraseUnionApplyId(const std::string& allianceId);

    // --- read marks of alliance battle reports ---------------------------------------------------------------------
    /// Loads the ring from the user defaults; the next mark goes to slot 0.
    void initUnionBattleReadVec();
    void refreshUnionBattleReadVec(int32_t id);
    bool hasReadByBattleReader(int32_t id) const;
    /// Stores the ring in the user defaults and writes them.
    void restoreUnionBattleReadVec();

    // --- help ------------------------------------------------------------------------------------------------------
    /// Asks the alliance for help on one of the player's queues; nothing for a queue the player does not have.
    void callForHelp(int32_t queueId);
    /// Helps every open request of the alliance.
    void sendHelpALL();
    /// The reward of a help-all: the resources fly out of the market when the city is shown.
    void onHelpBack(engine::Ref* reward);

    // --- move-city invitations -------------------------------------------------------------------------------------
    /// Invites a member to move beside a position; -1 for beside the player's own city.
    void startInviteMoveCity(const std::string& userId, const std::string& allianceId, int32_t position);
    void endInviteMoveCity();
    /// Marks the move-city invitation mail as dealt with.
    void endMoveCity(const std::string& mailId);

    // --- comment bans ----------------------------------------------------------------------------------------------
    void getAllianBanData(const std::string& allianceId);
    /// 0 not banned, 1 the user is banned, 2 the player's whole alliance is banned.
    int32_t isInAllianBan(const std::string& allianceId, const std::string& userId) const;
    /// Stores a copy of a ban reply under the alliance id, replacing the one there.
    void storeBanList(const std::string& allianceId, const DseAllianceOpt& reply);
    /// Shared, so that a page showing a reply keeps it while a newer one replaces it here.
    std::shared_ptr<const DseAllianceOpt> banListOf(const std::string& allianceId) const;

    // --- events ----------------------------------------------------------------------------------------------------
    /// Creates or refreshes the announcement entry from the player's alliance record.
    void addUnionAnounEvent();
    void clearUnionEvents();
    void parseUnionEvents(const engine::Dictionary*) {}

    // --- windows ---------------------------------------------------------------------------------------------------
    void openMarketWindow();
    void openUnionTradeWindow(const std::string& userId, int32_t number, int32_t position, const std::string& name);
    void openUnionMassWindow(int32_t value);
    /// 0 when the march limit is reached; the target when it is below 1; otherwise the window's view id.
    int32_t openYuanYunWindow(int32_t target);
    void dealAttackWindow(uint32_t first, int32_t second);

    /// Alliances of the last search or list, by alliance id.
    std::map<std::string, SafeObject<UnionInfo>> searchedAlliances;
    /// Ids of the alliances the player has an open application to.
    std::set<std::string> appliedAlliances;
    /// Players who applied to the player's alliance, by user id.
    std::map<std::string, SafeObject<PlayerDataInfo>> applicants;
    /// Players shown in the reinforcement window, by user id.
    std::map<std::string, SafeObject<PlayerDataInfo>> reinforcers;
    /// The move-city invitation mail being answered.
    std::string moveInviteMailId;
    /// Kept for the resource trade window.
    std::array<int32_t, 3> tradeValues{};
    /// The open trade's totals, which its window sets up and its rows read: the load of every row, the load of the
    /// rows other than the one changed last, the tax as a fraction and what one trade march carries.
    int32_t tradeLoad = 0;
    int32_t tradeOtherLoad = 0;
    float tradeTaxRate = 0;
    int32_t tradeCapacity = 0;
    std::map<std::string, SafeObject<UnionEventInfo>> unionEvents;
    /// Kept for the join window.
    bool joinFlag = false;
    int32_t joinValue = 0;
    /// The alliance's rallies and wars (`UnionTeamDataInfo`), in the order of the last summary reply.
    SafeObject<engine::Array> unionBattles;
    /// Kept for the world panels that place or invite a city.
    std::array<int32_t, 2> moveCityValues{};

private:
    UnionManager() = default;
    void init();
    void loadRankRights();
    bool hasBuilding(int type) const;

    /// The last comment-ban reply of each alliance, by alliance id.
    std::map<std::string, std::shared_ptr<const DseAllianceOpt>> banLists;
    std::vector<std::string> readRingParts;
    size_t readRingNext = 0;
    std::array<int32_t, kReadRingSize> readRing{};
    /// The right values of ranks 1 to 5, by rank − 1.
    std::array<std::vector<int32_t>, kRankCount> rankRights;
    int32_t LimitForR4 = kDefaultLimitForR4;
    bool IfR4wasOverLimit = false;
    int32_t LimitForR3 = kDefaultLimitForR3;
    bool IfR3wasOverLimit = false;
    int32_t unionRefreshGap = kMinRefreshGap;
};
