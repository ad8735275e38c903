// The world state: everything the client knows about the logged-in player's game, and the world clock.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "model/BuildDataInfoFun.h"
#include "model/ChatThereuponInfo.h"
#include "model/CureInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MakeHopeInfo.h"
#include "model/NormalDataInfo.h"
#include "model/PlayerDataInfo.h"
#include "model/ScienceCellInfo.h"
#include "model/ShortageInfo.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GoldSwapItem;
class MailDataInfo;
class PlayerRankDataInfo;
class UnionRankDataInfo;
class eventInfo;
class moonCardData;

/// A world-time timer by tag; one whose end time is 0 or less is dropped.
struct TimePostage {
    int32_t tag = 0;
    /// World time.
    int32_t endTime = 0;
};

/// An item state effect.
struct effectState {
    /// "effVal".
    int32_t value = 0;
    /// "effNum".
    int32_t effectId = 0;
    int32_t stateId = 0;
    int32_t startTime = 0;
    int32_t endTime = 0;
};

/// The login lottery: whether it may be drawn, the colour on which each of its four reels stops and the amount of
/// every kind and colour, -1 while unknown.
struct LoginTreasureList {
    static constexpr int kKinds = 4;
    static constexpr int kColours = 5;
    static constexpr int kNone = -1;

    LoginTreasureList() { reset(); }
    void reset()
    {
        canDraw = false;
        result.fill(kNone);
        for (auto& row : amount) {
            row.fill(kNone);
        }
    }

    bool canDraw = false;
    std::array<int, kKinds> result{};
    std::array<std::array<int, kColours>, kKinds> amount{};
};

/// The pending lord level-up reward and the mailbox's three limits.
struct godInfo {
    int32_t levelUpRewardLevel = 0;
    std::array<int32_t, 3> mailLimits{};
};

/// World and city-wall values.
struct WorldAllConfig {
    /// "world_march" "k1" … "k6".
    std::array<double, 6> marchValues{};
    /// "world_scout" "k1", "k2".
    std::array<double, 2> scoutValues{};
    /// "world_fire2" "k1" … "k3", then "world_fire1" "k1" … "k4".
    std::array<int32_t, 7> cityFireValues{};
    int32_t staminaMax = 0;
    /// Stamina a monster attack costs.
    int32_t monsterStaminaCost = 0;
    /// Seconds between two regains.
    int32_t staminaInterval = 0;
    int32_t staminaPerInterval = 0;
    std::string worldCityText;
    int32_t cityDefenceValue = 0;
    double fireEndTime = 0;
    /// The world map's time when the defence value was taken.
    double defenceValueTime = 0;
    double lastDefenceTime = 0;
    /// 0 inside a relic area, else 2.
    int32_t wallState = 0;
    /// A copy of the fifth city-fire value.
    int32_t defenceBase = 0;
    /// Stamina a boss attack costs.
    int32_t bossStaminaCost = 0;
    /// "worldmap_pve" "k1", "k2".
    std::array<int32_t, 2> pveValues{};
    /// "worldmap_pvenum": the number after the key's letter to its value.
    std::map<uint32_t, uint32_t> pveCountByLevel;
    /// "worldmap_time" and "worldmap_map" "k1" … "k4", appended at each login intake.
    std::vector<int32_t> worldmapTimes;
    std::vector<int32_t> worldmapMaps;
};

/// The main building level that opens the ranking entry of the settings list.
struct UserLevelInfo {
    int32_t rankingLevel = 0;
    /// "cd_cost" "k1" … "k4".
    std::array<float, 4> cdCostFactors{};
};

/// The last ranking lists and the player's own ranks.
struct RankDataList {
    int32_t selfRanking = 0;
    int32_t selfAllianceRanking = 0;
    std::vector<SafeObject<UnionRankDataInfo>> allianceEntries;
    std::vector<SafeObject<PlayerRankDataInfo>> playerEntries;
};

class WorldData : public engine::Ref {
public:
    /// The default of `cityStyle`.
    static constexpr int32_t kDefaultCityStyle = 2;
    static constexpr int32_t kDefaultAllianceFlagCount = 4;

    WorldData();
    ~WorldData() override;
    WorldData(const WorldData&) = delete;
    WorldData& operator=(const WorldData&) = delete;

    /// The singleton; created on first use.
    static WorldData* shared();
    /// Destroys the singleton; the next `shared` creates a new one. Answers 0.
    static int clearData();

    /// The VIP's free speed-up time when it is above 0, else the configured one.
    int32_t getFreeSpeedTime() const;
    void setFreeSpeedTime(int32_t seconds) { freeSpeedTime = seconds; }
    /// The first offer, in key order, of that product id.
    GoldSwapItem* getGoldSwapItem(const std::string& productId) const;
    /// The first offer, in key order, of that offer id.
    GoldSwapItem* getGoldSwapItemById(const std::string& offerId) const;
    /// The offer stored under that id, or null; never adds an entry.
    std::shared_ptr<GoldSwapItem> findStoreOffer(const std::string& offerId) const;

    // The world clock: the server's time as the client estimates it, in whole seconds.
    void setsWorldsTime(int64_t serverTime, int32_t serverZone);
    int32_t getWorldTime() const;
    int32_t getsTimeStamp() const { return getWorldTime(); }
    int32_t getLocalTime() const;
    /// A server time in the device's zone; 0 for times of 0 or less.
    int32_t changeTime(int64_t time) const;
    /// The inverse of `changeTime` for displayed times.
    double resnewTime(double time) const;
    int32_t getTimeZoneServer() const { return serverTimeZone; }
    int32_t getTimeZoneClient() const { return clientTimeZone; }
    /// Seeds the random numbers from the device clock.
    void initRand();
    /// A value in [a, b); a when the range is empty.
    int32_t getsRandList(int32_t a, int32_t b);

    // Start-up and login flags.
    bool isMainUiCreated = false;
    bool isInitFinished = false;
    bool isMainUiReady = false;
    /// Set while the player is away on an outside page on the game's behalf (help, an account, a share): coming back
    /// to the foreground then asks for no fresh sign-in.
    bool isLeavingApp = false;
    bool isUpdateStarted = false;
    bool isChatTranslateOn = false;
    bool isMailTranslateOn = false;
    bool isRoleInfoUploaded = false;
    bool isLoginResetting = false;
    bool isCrossServer = false;
    bool isForumOn = false;
    bool isForumOn2 = false;
    bool isFlagChoiceOn = false;
    bool isScoreOn = false;
    /// Set while the player is handed over to an outside page; windows clear it when they leave the screen.
    bool isOutsidePage = false;
    /// Allows the city's idle clips of walking townspeople; nothing sets it.
    bool isCityClipsOn = false;

    // Version, device and channel strings.
    std::string appDownloadUrl;
    std::string resourceZipUrl;
    int32_t updateType = 0;
    std::string clientVersion;
    std::string xmlVersionCode;
    std::string sdkUserId;
    std::string platformName;
    std::string serverVersion;
    std::string deviceLanguage;
    std::string channelId;
    /// A channel that the loading bar waits for; empty unless set.
    std::string pendingChannel;
    std::string fromCountry;
    std::string gameUid;
    std::string payPopupId;
    std::string harvestAnimText;
    std::string fortSkillText;

    // Clock and timers.
    int32_t syncServerTime = 0;
    int32_t syncLocalTime = 0;
    int32_t serverTimeZone = 0;
    int32_t clientTimeZone = 0;
    int32_t freeSpeedTime = 0;
    int32_t backgroundWorldTime = 0;
    std::map<int32_t, TimePostage> timerTags;
    double monthCardResetTime = 0;

    // The player and the city.
    PlayerDataInfo playerInfo;
    /// The total power the HUD showed last; its power animations run from here to the current total.
    double lastShownPower = 0;
    ShortageInfo resources;
    /// By building key.
    std::map<int32_t, BuildDataInfoFun> buildings;
    /// Each building's next level, by building key.
    std::map<int32_t, BuildDataInfoFun> nextLevelBuildings;
    /// By queue id.
    std::map<int32_t, stackInfo> queues;
    std::map<std::string, troopsInfo> soldierKinds;
    std::map<std::string, troopsInfo> trapKinds;
    /// By soldier id.
    std::map<std::string, cureInfo> woundedSoldiers;
    /// By general uid.
    std::map<std::string, NormalDataInfo> generals;
    /// General kind ids the player owns, value 1.
    std::map<std::string, int32_t> ownedGeneralIds;
    SciencetificDataInfo scienceInfo;
    /// In hundredths of the unit of the VIP and office effects.
    std::map<int32_t, float> scienceEffects;
    makeHopeInfo prayInfo;
    /// Production bonuses in percent ("200", "201"); nothing fills it.
    std::map<std::string, int32_t> hourlyOutputTable;
    int32_t cityStyle = kDefaultCityStyle;
    /// Selects edition-specific behaviour; the city's mine checks its miners only in edition 1.
    int32_t edition = 0;
    WorldAllConfig worldConfig;

    // Effects.
    std::map<int32_t, int32_t> vipEffects;
    /// Rows of the "vip" table by VIP level.
    std::map<int32_t, SafeObject<engine::Dictionary>> vipRows;
    std::map<int32_t, int32_t> officerEffects;
    std::map<int32_t, effectState> statusEffects;
    /// End times by effect-state id.
    std::map<int32_t, double> effectStateTimes;
    std::map<int32_t, int32_t> serverEffects;

    // Social, mail, ranking, store and settings.
    ChatThereuponInfo chatBlockList;
    std::map<std::string, SafeObject<MailDataInfo>> mails;
    MailsCountSub mailCounts;
    RankDataList rankLists;
    /// By offer id. Shared, so that a window showing an offer keeps its record through a payment push's rebuild.
    std::map<std::string, std::shared_ptr<GoldSwapItem>> storeOffers;
    /// World time when the login built the offers.
    int32_t storeOffersTime = 0;
    /// By card id.
    std::map<std::string, std::unique_ptr<moonCardData>> monthCards;
    /// In login order.
    std::vector<SafeObject<PushSetDataInfo>> pushSettings;
    std::map<int32_t, ServerDataInfo> serverList;
    /// Affairs of type 1 or 2.
    std::map<std::string, SafeObject<eventInfo>> panelOneAffairs;
    /// Affairs of any other type.
    std::map<std::string, SafeObject<eventInfo>> panelTwoAffairs;
    LoginTreasureList loginTreasure;
    godInfo lordInfo;
    std::map<std::string, SafeObject<engine::Dictionary>> shareRows;
    std::map<std::string, int32_t> testSwitches;

    // Configuration values of the login.
    int32_t playerMaxLevel = 0;
    /// No cap until the configuration sets one.
    int32_t buildingMaxLevel = 99999;
    int32_t allianceFlagCount = kDefaultAllianceFlagCount;
    int32_t generalMaxLevel = 0;
    int32_t shieldBaseLevel = 0;
    /// Rename, change tag, change flag, join value, creation cost, creation second value, member management value.
    std::array<int32_t, 7> allianceCosts{};
    /// By resource kind.
    std::array<int32_t, 7> resourceWeights{};
    /// "world_rally" k1 … k4 (the four rally durations), k5 (the city tile panel's value), k6 (the rally size).
    std::array<int32_t, 6> rallyConfig{};
    /// "language" "k1" cut at ";": 0 offers that language and any other value hides it; 1 where the text has no
    /// piece.
    std::array<int32_t, 13> languageSwitches{};
    /// The game constant "k4": the gold that the first alliance joined brings.
    int32_t constantK4 = 0;
    int32_t inviteCost = 0;
    /// "vip" k1 and k2, kept as the server sends them.
    std::array<int32_t, 2> vipConfig{};
    int32_t kingWarTime = 0;
    int32_t worldBossFire = 0;
    int32_t funcSwitch = 0;
    std::map<std::string, float> goldPerTimeTable;
    std::map<std::string, float> goldPerResourceTable;
    std::array<std::vector<std::string>, 2> resourceGoldGaps;
    std::array<std::vector<std::string>, 2> hornGoldGaps;
    UserLevelInfo levelConfig;

private:
    /// The state of the 48-bit linear congruential generator of the random numbers.
    uint64_t m_randState = 0;
};
