#pragma once
// The timed events of the client: the event list, the current score event, typed activities with their expiry, the
// event popup's offer and the store-offer rules, the month-card rule and the last-wishes (three-day goals) state.
// The same header holds the Christmas, port cargo and repay event controllers.

#include "Ext/SafeObject.h"
#include "model/MovementInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MovementEventObj;
class ThreeDaysRewardInfo;

namespace engine {
class Node;
class Layer;
} // namespace engine

class MovementController : public engine::Ref {
public:
    /// The user-defaults keys of the month-card rule.
    static constexpr const char* kMarkKey = "recharge.actv.tomorrow.time.mark";
    static constexpr const char* kLoadCountKey = "day_load_count";
    /// The number of last-wishes tasks; the event closes when all are taken.
    static constexpr int kLastWishesTasks = 7;

    static MovementController* getInstance();
    /// Forgets the singleton (tests; the process keeps it otherwise).
    static void destroyInstance();
    ~MovementController() override;

    // The event list.
    void paraseMovementEventObj(engine::Array* list);
    void addMovementEventObjToArray(engine::Array* list);
    MovementEventObj* getMovementEventObjFromArray(const std::string& id) const;
    void sortMovementArr();
    engine::Array* getMovementArray() const { return m_eventList; }

    // Typed activities.
    void addMovement(engine::Array* list);
    void addMovement(engine::Dictionary* dict);
    void removeMovement(MovementInfo* info);
    bool isMovementTimeOver(const MovementInfo* info) const;
    void doWhenMovementTimeOver(float delta);
    const std::map<int32_t, MovementInfo*>& getMovements() const { return m_movements; }

    void updateCurrentMovementEvent(const engine::Dictionary* dict);
    movementEventInfo& getCurrentMovementEvent() { return *m_currentEvent; }

    void openMovementView();
    bool movementIsOpen() const { return true; }
    void movementRecord(int) {}
    void fbMovementPostMethod(const std::string&, engine::Array*) {}
    void loginMovementEventData();
    void movementRewardRecordHandle();
    void setShowPopWindowData(bool pending) { m_popupPending = pending; }
    bool ifShowPopWindowData() const { return m_popupPending; }
    std::string getPayIdToPopWindow() const;
    bool canExchangeMoney(const std::string& offerId) const;

    void setWorldBossCondition(int32_t k1, int32_t k2, int32_t k3);
    const std::array<int32_t, 3>& getWorldBossCondition() const { return m_worldBossCondition; }

    // The month card.
    std::string getMovementMonthCardId() const;
    bool showMovementMonthCard();

    // Last wishes.
    void refreshLastWillsData(engine::Dictionary* dict);
    void InitLastWillsArray(engine::Array* tasks);
    void refreshLastWills(engine::Array* tasks);
    void setLastWishesOpen(bool open) { m_lastWishesOpen = open; }
    bool isLastWishesOpen() const { return m_lastWishesOpen; }
    void setLastWishesEndTime(int32_t seconds) { m_lastWishesEndTime = seconds; }
    int32_t getLastWishesEndTime() const { return m_lastWishesEndTime; }
    void setLastWishesReward(engine::Dictionary* reward) { m_lastWishesReward = reward; }
    engine::Dictionary* getLastWishesReward() const { return m_lastWishesReward; }
    int32_t getClaimableLastWishes() const { return m_claimableLastWishes; }
    const std::map<std::string, ThreeDaysRewardInfo*>& getLastWishesTasks() const { return m_lastWishesTasks; }

private:
    MovementController();
    void clearLastWishesTasks();

    SafeObject<movementEventInfo> m_currentEvent;
    SafeObject<engine::Array> m_eventList;
    SafeObject<engine::Dictionary> m_lastWishesReward;
    std::map<std::string, ThreeDaysRewardInfo*> m_lastWishesTasks;
    std::array<int32_t, 3> m_worldBossCondition{};
    int32_t m_claimableLastWishes = 0;
    bool m_lastWishesOpen = false;
    int32_t m_lastWishesEndTime = 0;
    bool m_popupPending = true;
    std::map<int32_t, MovementInfo*> m_movements;
    bool m_monthCardShown = false;
};

/// One reward tier of the sock exchange.
class SocksExData : public engine::Ref {
public:
    SocksExData() = default;
    explicit SocksExData(const engine::Dictionary* dict);
    SocksExData(const SocksExData& other) { *this = other; }
    SocksExData& operator=(const SocksExData& other);
    ~SocksExData() override = default;

    int32_t needNum = 0;
    int32_t level = 0;
    SafeObject<engine::Array> reward;
    std::string rewardId;
};

/// A copy of a list with a value.
class TimeExData : public engine::Ref {
public:
    TimeExData() = default;
    TimeExData(const engine::Array* list, int32_t value);
    TimeExData(const TimeExData& other) : engine::Ref(), list(other.list), value(other.value) {}
    TimeExData& operator=(const TimeExData& other);
    ~TimeExData() override = default;

    SafeObject<engine::Array> list;
    int32_t value = 0;
};

/// One day of a daily reward.
class DailyRwdData : public engine::Ref {
public:
    DailyRwdData();
    explicit DailyRwdData(const engine::Dictionary* dict);
    DailyRwdData(const DailyRwdData& other);
    DailyRwdData& operator=(const DailyRwdData& other);
    ~DailyRwdData() override = default;

    int32_t showDay = 0;
    int32_t day = 0;
    int32_t multiple = 0;
    int32_t vipMultiple = 0;
    SafeObject<engine::Array> vipReward;
    SafeObject<engine::Array> reward;
};

/// The Christmas event: its stage times and phase, the sock exchange and the snowball window's values.
class ChristmasMovementController : public engine::Ref {
public:
    /// The stage names in the order that the phase rule tests them.
    static constexpr std::array<const char*, 6> kStageNames = {"entireStartPreviewTime",   "checkInStartTime",
                                                               "snowBallStartPreviewTime", "snowBallStartTime",
                                                               "entireEndPreviewTime",     "checkInEndTime"};

    static ChristmasMovementController* getInstance();
    static void purgeChristMovementData();
    ~ChristmasMovementController() override = default;

    /// The phase 1 (before the event) to 7 (over).
    int checkMovementState() const;
    void endGetMovementExcData(engine::Dictionary* dict, int flag);
    void startGetSnowMovementData(int32_t value) { snowRequestValue = value; }
    void startGetMovementTime() {}

    // Read and written by the snowball window.
    /// The end of the current stage, in milliseconds of world time.
    double snowStageEnd = 0;
    /// The snowball's level, 1 to 5; 5 is the last (no count-down, no buying).
    int32_t snowStage = 0;
    int32_t usedThrows = 0;
    int32_t totalThrows = 0;
    /// Gold price of a gold throw, and the balls it throws.
    int32_t goldThrowPrice = 0;
    int32_t goldThrowBallCount = 0;
    /// Gold price of buying a snowball.
    int32_t buyBallPrice = 0;
    /// The buy's terms: 0 asks first and costs gold; 1 is free, without a question; any other value asks nothing but
    /// still costs gold.
    int32_t freeBuyFlag = 0;
    /// The resource type of a resource throw and what it costs.
    int32_t priceType = 0;
    int32_t throwResCost = 0;
    /// The experience each hit gives.
    int32_t hitExp = 0;
    /// The player's gold as the snowball window found it.
    int64_t playerGold = 0;

    std::map<std::string, int32_t> stageTimes;
    std::map<int32_t, SocksExData> sockRewards;
    int32_t sockRefreshTime = 0;
    int32_t snowRequestValue = 0;
    std::map<int32_t, SafeObject<engine::Array>> dailyRewards;
    int32_t sockLevel = 0;
    std::string exchangeHistory;

private:
    ChristmasMovementController() = default;
};

/// The port building's cargo award and its local notice.
class PortMovementController : public engine::Ref {
public:
    static constexpr int kNoticeId = 89757;
    static constexpr int kNoticeKind = 9;
    static constexpr int kMaxOnlineTimes = 99;

    static PortMovementController* getInstance();
    static void purgeMovementData();
    ~PortMovementController() override = default;

    void parseTimeData(const engine::Dictionary* dict);
    bool canGetAwd() const;
    void addPostMess() const;
    void playToolAward(engine::Array* list, bool flag);
    void aniFinish(engine::Node* node);
    void decolorLayer(engine::Node* layer);
    /// The login's data reset.
    void clearDailyRewards();

    std::map<int32_t, DailyRwdData> dailyRewards;
    std::map<int32_t, TimeExData> timeRecords;
    std::string awardInfo;
    int32_t awardTime = 0;
    int32_t signIn = 0;
    std::vector<int32_t> onlineTimes;
    /// The award's switch: "function_on" "k4" of the login.
    bool functionOnK4 = false;

private:
    PortMovementController() = default;
};

/// One reward of a repay level.
struct RepayRewardStruct1 {
    int32_t type = 0;
    std::string id;
    int32_t amount = 0;
    int32_t kind = 0;
};

/// One repay level: the pay points that reach it and its rewards.
struct RepayRewardStruct {
    int32_t payPoint = 0;
    std::vector<RepayRewardStruct1> rewards;
};

/// The repay event: reward levels by pay points.
class ReBuyController : public engine::Ref {
public:
    static ReBuyController* getInstance();
    /// Forgets the singleton (tests; the process keeps it otherwise).
    static void destroyInstance();

    void initRebuyData(const engine::Dictionary* dict);
    bool checkStart() const;
    void addBuyPoint(int32_t points);
    int getlvIndxByPot(int32_t points) const;
    void resetTradeLv();
    static bool sortReBuyGoods(const RepayRewardStruct& a, const RepayRewardStruct& b);

    virtual int32_t getOldPayPoint() const { return m_oldPayPoint; }
    virtual int32_t getNewPayPoint() const { return m_newPayPoint; }
    virtual double getStartTime() const { return m_startTime; }
    virtual double getEndTime() const { return m_endTime; }
    virtual bool getChangeLV() const { return m_levelChanged; }
    const std::vector<RepayRewardStruct>& getLevels() const { return m_levels; }

private:
    ReBuyController() = default;

    std::vector<RepayRewardStruct> m_levels;
    int32_t m_oldPayPoint = 0;
    int32_t m_newPayPoint = 0;
    double m_startTime = 0;
    double m_endTime = 0;
    bool m_levelChanged = false;
};
