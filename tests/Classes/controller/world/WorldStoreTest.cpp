// The world store: its clock, world activities, stamina, favourites, march slots and the march intake.
#include "WorldFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/CommanderControl.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/MessageThread.h"

#include "DceSynUserData.pb.h"
#include "DceWorldOpt.pb.h"

#include <thread>

namespace {

using world_testing::dict;
using world_testing::list;
using world_testing::with;
using world_testing::WorldTest;

constexpr double kNow = 1'700'000'000;

class WorldStore : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        setWorldTime(kNow);
    }

    /// Counts a notification while the test runs.
    int& count(const char* name)
    {
        // The counter's address is both the callback's target and the key under which the observer
        // is registered. A std::map keeps its elements in place while others are added, so the
        // reference holds for the whole test.
        int& counter = m_counts[name];
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            &counter, [&counter](engine::Ref*) { ++counter; }, name);
        return counter;
    }

    // The observers have to go before the map that holds their counters; a later notification
    // would otherwise write into freed memory.
    void TearDown() override
    {
        for (auto& [name, counter] : m_counts) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(&counter, name);
        }
        WorldTest::TearDown();
    }

    // Stores a march under its id, keeping key and uuid equal, and fills only owner, state and
    // end. The returned reference lets a test add the rest.
    MarchInfo& ownMarch(const std::string& id, int32_t state, int32_t endTime)
    {
        MarchInfo& march = store.marches[id];
        march.uuid = id;
        march.ownerType = MarchInfo::kOwnMarch;
        march.state = state;
        march.endTime = endTime;
        return march;
    }

private:
    std::map<std::string, int> m_counts;
};

TEST_F(WorldStore, TheWorldClockFollowsTheLastSync)
{
    EXPECT_EQ(WorldNewManager::getTime(), kNow);
    // 12.7 seconds count as 12, since the clock answers in whole seconds. The sync with 2e13 is
    // then read as milliseconds and gives 2e10 seconds, and the time passed before it no longer
    // counts.
    clock().advance(12.7);
    EXPECT_EQ(WorldNewManager::getTime(), kNow + 12);
    store.resetGlobalMarchTime(2e13);
    EXPECT_EQ(WorldNewManager::getTime(), std::trunc((2e13 + 0) / 1000)) << "milliseconds are taken as such";
}

TEST_F(WorldStore, NothingTicksBeforeTheFirstClockSync)
{
    WorldAllConfig& config = WorldData::shared()->worldConfig;
    config.staminaMax = 10;
    config.staminaInterval = 60;
    config.staminaPerInterval = 5;
    // SetUp has already set the clock, so the flag is taken back here. The march ended 100 seconds
    // ago and the stamina is overdue: a tick that ran would remove the one and raise the other
    // from 1 to 6.
    store.clockSet = false;
    ownMarch("7", march_state::kReturning, static_cast<int32_t>(kNow - 100));
    // An interval and more has passed: a tick that ran would add a step and restart the count.
    store.resetStaimeTag(1, kNow - 3600);
    store.update(0.1F);
    EXPECT_EQ(store.marches.count("7"), 1u);
    EXPECT_EQ(store.stamina, 1);
    EXPECT_EQ(store.staminaTime, static_cast<int32_t>(kNow - 3600));
}

TEST_F(WorldStore, TheTickRemovesEndedMarchesButNotARallyMembersOutboundMarch)
{
    int& removed = count("msg_queue_remove");
    ownMarch("7", march_state::kReturning, static_cast<int32_t>(kNow - 10));
    MarchInfo& member = ownMarch("8", march_state::kOutbound, static_cast<int32_t>(kNow - 10));
    member.marchType = MarchType::Rally;
    // A team other than the march's own id makes it a member and not the leader. It ended ten
    // seconds ago just like march 7, and its leader is not in the store.
    member.team = "9";
    store.update(0);
    EXPECT_EQ(store.marches.count("7"), 0u);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(store.marches.count("8"), 1u);
    EXPECT_EQ(TimeUpMarchProcesser::getInstance()->timeUpParades.count("8"), 0u) << "not examined at all";
}

// A rally member on its way home waits while its leader is still away; once the leader is home, or gone, its ended
// march is examined and removed like any other.
TEST_F(WorldStore, AReturningRallyMemberWaitsForItsLeaderWhileTheLeaderIsAway)
{
    // A leaderState of -1 stands for a leader that is not in the store. memberInRally is off in
    // the last case alone, which shows that the waiting rule covers rally marches only.
    struct Case {
        const char* leader;
        int32_t leaderState;
        int32_t leaderArrival;
        bool memberKept;
        bool memberInRally = true;
    };
    const Case cases[] = {
        {"outbound", march_state::kOutbound, 2, true},
        {"at the target, arriving", march_state::kAtTarget, 0, true},
        {"at the target, arrived", march_state::kAtTarget, 1, true},
        {"at the target, done", march_state::kAtTarget, 2, false},
        {"returning, arrived", march_state::kReturning, 1, true},
        {"returning, done", march_state::kReturning, 2, false},
        {"in some other state", 3, 0, false},
        {"gone", -1, 0, false},
        {"outbound, of a member that is no rally march", march_state::kOutbound, 2, false, false},
    };
    for (const Case& c : cases) {
        store.marches.clear();
        // The member is overdue in every case, so nothing but the waiting rule can keep it. The
        // leader has 600 seconds left and must survive the tick whenever it exists.
        MarchInfo& member = ownMarch("41", march_state::kReturning, static_cast<int32_t>(kNow - 10));
        member.marchType = c.memberInRally ? MarchType::Rally : MarchType::Plain;
        member.team = "40";
        if (c.leaderState >= 0) {
            MarchInfo& leader = ownMarch("40", c.leaderState, static_cast<int32_t>(kNow + 600));
            leader.marchType = MarchType::Rally;
            leader.team = "40";
            leader.arrivalState = c.leaderArrival;
        }
        store.update(0);
        EXPECT_EQ(store.marches.count("41"), c.memberKept ? 1u : 0u) << "leader " << c.leader;
        EXPECT_EQ(store.marches.count("40"), c.leaderState >= 0 ? 1u : 0u) << "leader " << c.leader;
    }
}

TEST_F(WorldStore, KingWarStateAndItsAnnouncement)
{
    const auto now = static_cast<int32_t>(kNow);
    // An end of 0 means open-ended, and an opt of 0 keeps the war from running even inside its
    // time span. The unary plus turns the enumerators into plain integers for the comparison.
    EXPECT_EQ(WorldNewManager::getKingMovementState(1, now - 10, 0), +WORLD_ACT_STATE::kRunning);
    EXPECT_EQ(WorldNewManager::getKingMovementState(1, now + 10, 0), +WORLD_ACT_STATE::kNotRunning);
    EXPECT_EQ(WorldNewManager::getKingMovementState(0, now - 10, now + 10), +WORLD_ACT_STATE::kNotRunning);
    EXPECT_EQ(WorldNewManager::getKingMovementState(1, now - 10, now - 1), +WORLD_ACT_STATE::kNotRunning);
    EXPECT_EQ(store.getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR), +WORLD_ACT_STATE::kNew);

    // The update only records the values. The state stays kNew until the first tick judges it and
    // clears firstActivityCheck.
    store.updateGlobalMovementTime(WORLD_ACT_KING_WAR, 1, now - 10, 0);
    EXPECT_EQ(store.worldActivities.at(WORLD_ACT_KING_WAR).state, +WORLD_ACT_STATE::kNew);
    store.update(0);
    EXPECT_EQ(store.worldActivities.at(WORLD_ACT_KING_WAR).state, +WORLD_ACT_STATE::kRunning);
    EXPECT_FALSE(store.firstActivityCheck);

    auto* values = dict({{"opt", "0"}, {"st", "0"}, {"et", "0"}});
    // After that first check no tick is needed: the update itself settles the state, here to not
    // running because opt is 0.
    store.updateGlobalMovementTime(WORLD_ACT_KING_WAR, values);
    EXPECT_EQ(store.worldActivities.at(WORLD_ACT_KING_WAR).state, +WORLD_ACT_STATE::kNotRunning);
}

TEST_F(WorldStore, StaminaRegainsOneStepAtATimeUpToTheMaximum)
{
    WorldAllConfig& config = WorldData::shared()->worldConfig;
    config.staminaMax = 10;
    config.staminaInterval = 60;
    config.staminaPerInterval = 5;
    config.monsterStaminaCost = 4;
    int& posted = count("msg_currentStamine");

    // An hour holds 60 intervals of 60 seconds, but one call adds one step, 2 + 5 = 7, and
    // restarts the count at now. The missed intervals are not made up for.
    store.resetStaimeTag(2, kNow - 3600);
    posted = 0;
    store.autoAddStamineTag();
    EXPECT_EQ(store.stamina, 7) << "one step however long the pause";
    EXPECT_EQ(store.staminaTime, static_cast<int32_t>(kNow));
    store.autoAddStamineTag();
    EXPECT_EQ(store.stamina, 7) << "the next step waits a whole interval";
    EXPECT_TRUE(store.canAttackBossHandle());

    // 9 + 5 would be 14, so the maximum of 10 cuts the step short.
    store.resetStaimeTag(9, kNow - 60);
    store.autoAddStamineTag();
    EXPECT_EQ(store.stamina, 10);
    posted = 0;
    store.autoAddStamineTag();
    EXPECT_EQ(posted, 1) << "full stamina follows the clock";

    store.stamina = -1;
    posted = 0;
    store.autoAddStamineTag();
    EXPECT_EQ(posted, 0) << "not reported yet";

    // Without an interval there is nothing to wait for, so the answer is 0.
    config.staminaInterval = 0;
    store.resetStaimeTag(3, kNow);
    EXPECT_EQ(store.getStatmineIntervalTimeHandle(), 0);
}

TEST_F(WorldStore, FavouriteKeysHoldHighKingdomNumbers)
{
    // The key is index + kingdom * 1e7. The largest index, 4504501, stays below 1e7, so two
    // kingdoms cannot share a key; kingdom 900 gives 9004504501, more than 32 bits hold.
    EXPECT_EQ(WorldNewManager::getFavoriteKeyString(1502, 3), 1502 + 3 * 1e7);
    EXPECT_NE(WorldNewManager::getFavoriteKeyString(1502, 3), WorldNewManager::getFavoriteKeyString(1502, 4));
    EXPECT_EQ(WorldNewManager::getFavoriteKeyString(4504501, 900), 4504501 + 900 * 1e7) << "beyond 32 bits";

    // An entry that is no dictionary is skipped, and a reply that is no list changes nothing, so
    // one favourite results. Its position is worked out from the index: 5000 = 3 * 1501 + 497 is
    // (497, 3).
    store.dealFavoriteInfoCallback(list({dict({{"point", "5000"}, {"name", "Mine"}, {"type", "1"}, {"server", "3"}}),
                                         engine::String::create("not a favourite")}));
    store.dealFavoriteInfoCallback(dict({}));
    ASSERT_EQ(store.favourites.size(), 1u);
    const FavoriteInfo& kept = store.favourites.begin()->second;
    EXPECT_EQ(kept.name, "Mine");
    EXPECT_FALSE(kept.unseen);
    EXPECT_EQ(kept.position, WorldNewManager::getCityPosByCityIndex(5000));

    WorldCityInfo tile;
    tile.cityIndex = 5001;
    EXPECT_FALSE(store.checkInFavorite(tile, 3));
    tile.mainIndex = 5000;
    EXPECT_TRUE(store.checkInFavorite(tile, 3)) << "a tile of a big city counts by its anchor";
    EXPECT_FALSE(store.checkInFavorite(tile, 4));

    store.initGlobalFavoriteData();
    EXPECT_TRUE(sentOf<DceWorldOpt>().empty()) << "favourites are held";
    // The true flag is what empties the favourites here. Only with none held does
    // initGlobalFavoriteData ask the server again, so without this step the next account would
    // keep the old list.
    store.dealBackToGame(nullptr, true);
    EXPECT_TRUE(store.favourites.empty()) << "the next account starts without them";
    store.initGlobalFavoriteData();
    ASSERT_EQ(sentOf<DceWorldOpt>().size(), 1u);
    EXPECT_EQ(sentOf<DceWorldOpt>()[0].type(), WorldOp::Favorites);
}

TEST_F(WorldStore, ABackToTheGameAsksForTheWorldOnlyWhenTheWorldSceneStands)
{
    // The scene switcher names the world while no world scene exists (on its way in or out): nothing to reopen.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    // The case rests on the current id naming the world while no scene object exists, so that is
    // checked before anything else.
    ASSERT_EQ(GlobalPlatScene::instance(), nullptr);
    ownMarch("m1", march_state::kOutbound, static_cast<int32_t>(kNow + 60));
    store.dealBackToGame(nullptr, false);
    SceneNewManager::getInstance()->setCurrentSceneId(0);
    EXPECT_TRUE(store.marches.empty()) << "the marches are dropped all the same";
    EXPECT_TRUE(sentOf<DceWorldOpt>().empty());
}

TEST_F(WorldStore, MarchSlotsCountOwnMarchesWithARealId)
{
    ownMarch("11", march_state::kOutbound, 0);
    ownMarch("12", march_state::kAtTarget, 0);
    // Id 0 is no real march and march 13 has no owner type set, so neither counts and two of the
    // four remain.
    ownMarch("0", march_state::kOutbound, 0);
    store.marches["13"].uuid = "13";
    EXPECT_EQ(store.getCurrentParadeCount(), 2u);
    EXPECT_EQ(store.getMaxParadeCount(), 1u);
}

TEST_F(WorldStore, TheMarchSlotsGrowWithTheirEffectAndNeverGoBelowNone)
{
    for (const char* id : {"21", "22", "23"}) {
        ownMarch(id, march_state::kOutbound, static_cast<int32_t>(kNow + 60));
    }
    ownMarch("0", march_state::kOutbound, static_cast<int32_t>(kNow + 60));
    // An effect of 100 is worth one slot on top of the base of 1. So 200 gives 3, and -500 would
    // give -4, which has to stop at 0 because the count is unsigned.
    WorldData::shared()->scienceEffects[WorldNewManager::kMarchSlotEffect] = 200;
    EXPECT_EQ(store.getCurrentParadeCount(), 3u);
    EXPECT_EQ(store.getMaxParadeCount(), 3u);
    WorldData::shared()->scienceEffects[WorldNewManager::kMarchSlotEffect] = -500;
    EXPECT_EQ(store.getMaxParadeCount(), 0u) << "a sum below zero is no slot, not a wrapped count";
}

TEST_F(WorldStore, TheIntakeFillsMarchesWithTheirDefaults)
{
    // "mt" is left out, so the march time becomes 160 - 100 = 60. The speed arrives multiplied by
    // 100000, which makes 250000 into 2.5, and the fraction of 120.9 is cut off.
    auto* first = dict({{"uuid", "21"},
                        {"sp", "1502"},
                        {"dp", "9000"},
                        {"st", "100"},
                        {"et", "160"},
                        {"oType", "0"},
                        {"sType", "1"},
                        {"tType", "3"},
                        {"q", "500"},
                        {"spd", "250000"},
                        {"sdt", "120.9"},
                        {"exploreSt", "50"}});
    with(first, "mt2", list({dict({{"mt", "20"}}), engine::String::create("x"), dict({{"mt", "40"}})}));
    // Here "mt" is given as 0 and kept, although et - st would be 80: the difference stands in
    // only for a missing value. Without "dp" the march occupies no tile.
    auto* foreign = dict({{"uuid", "22"}, {"mt", "0"}, {"st", "10"}, {"et", "90"}});
    store.initParadeInfo(list({first, engine::String::create("skipped"), foreign}));

    const MarchInfo& own = store.marches.at("21");
    EXPECT_EQ(own.marchTime, 60) << "et - st without \"mt\"";
    EXPECT_EQ(own.marchType, 1);
    EXPECT_EQ(own.teamCreateTime, -1);
    EXPECT_FLOAT_EQ(own.gatherSpeed, 2.5F);
    EXPECT_EQ(own.digStartTime, 120);
    EXPECT_EQ(own.exploreEndTime, 0);
    ASSERT_EQ(own.lineTimes.size(), 2u);
    EXPECT_EQ(own.lineTimes[1].duration, 40);
    EXPECT_EQ(store.tileOccupants.at(9000), "21");

    const MarchInfo& other = store.marches.at("22");
    EXPECT_EQ(other.marchTime, 0);
    EXPECT_EQ(other.ownerType, -1);
    EXPECT_EQ(store.tileOccupants.size(), 1u);

    const int32_t tag = own.paradeTag;
    EXPECT_NE(tag, 0);
    // A second report on the same uuid changes the fields it lists and nothing else. The tag must
    // survive it, or whatever knows the march by that tag would lose it.
    store.initParadeInfo(list({dict({{"uuid", "21"}, {"et", "999"}, {"oType", "3"}})}));
    EXPECT_EQ(store.marches.at("21").paradeTag, tag) << "updated in place";
    EXPECT_EQ(store.marches.at("21").endTime, 999);
    EXPECT_EQ(store.marches.at("21").digStartTime, 120) << "fields not listed keep their values";
}

TEST_F(WorldStore, AJoinedRallyTakesOverItsLeadersLeg)
{
    // The leader has to be in the store before the member's report arrives, since its leg is taken
    // from there. The report gives no end time of its own, so 777 can only come from the leader.
    MarchInfo& leader = store.marches["30"];
    leader.uuid = "30";
    leader.endTime = 777;
    leader.state = march_state::kReturning;
    leader.marchType = MarchType::Rally;
    store.initParadeInfo(
        list({dict({{"uuid", "31"}, {"oType", "0"}, {"mType", "16"}, {"sType", "1"}, {"team", "30"}, {"st", "5"}})}));
    const MarchInfo& member = store.marches.at("31");
    EXPECT_EQ(member.endTime, 777);
    EXPECT_EQ(member.state, march_state::kReturning);
    EXPECT_EQ(member.marchType, MarchType::Rally);
}

TEST_F(WorldStore, AWorkersMarchesAndActivitiesJoinOnTheMainThread)
{
    // The test thread is declared the main one, so the worker's calls count as foreign and are
    // queued. After the join nothing runs beside the checks: the march and the activity are absent
    // because they wait for drain, which applies them on this thread.
    engine::setMainThread();
    std::thread worker([this] {
        store.initParadeInfo(list({dict({{"uuid", "41"}})}));
        store.updateGlobalMovementTime(WORLD_ACT_KING_WAR, 1, static_cast<int32_t>(kNow) - 10, 0);
    });
    worker.join();
    EXPECT_EQ(store.marches.count("41"), 0u) << "not while the frame may walk the marches";
    EXPECT_FALSE(store.worldActivities.contains(WORLD_ACT_KING_WAR)) << "nor the activities";
    engine::mainThreadQueue().drain();
    EXPECT_EQ(store.marches.count("41"), 1u);
    EXPECT_EQ(store.worldActivities.at(WORLD_ACT_KING_WAR).opt, 1);
}

TEST_F(WorldStore, AnArmyHomeAsksForItsTroopsAndTheReplyRestoresGold)
{
    MarchInfo& march = ownMarch("51", march_state::kReturning, static_cast<int32_t>(kNow - 5));
    march.army[1] = MarchArmyInfo{.itemId = 107000, .armId = 1, .total = 20, .dead = 0};
    march.targetType = WORLD_CITY_RESOURCE;
    // Two marches end in the same tick but one request goes out. March 51 causes it, while march 1
    // is removed without asking.
    ownMarch("1", march_state::kReturning, static_cast<int32_t>(kNow - 5)).army[1].total = 5;
    store.update(0);
    EXPECT_TRUE(store.marches.empty());
    EXPECT_EQ(sentOf<DceSynUserData>().size(), 1u) << "march \"1\" comes back silently";

    int& back = count("msg_troops_back");
    // The values arrive as text, and the gold is stored as the number 321. A reply that is no
    // dictionary is ignored and leaves that gold alone.
    store.dealGlobalTroopsBack(with(dict({{"gold", "321"}}), "soldiers", list({dict({{"id", "107000"}})})));
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, 321);
    EXPECT_EQ(back, 1);
    store.dealGlobalTroopsBack(engine::String::create("not a reply"));
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, 321);
}

TEST_F(WorldStore, ReturningGeneralsTakeTheFreeSlotsInTheirOrder)
{
    // A general's power is 0 whatever its level and strength, so returning generals keep the order of the list.
    auto& generals = WorldData::shared()->generals;
    for (const auto& [id, level] : {std::pair{"g1", 30}, std::pair{"g2", 20}, std::pair{"g3", 10}}) {
        generals[id].status = 1;
        generals[id].level = level;
        generals[id].att = level * 10;
        generals[id].hp = level * 100;
    }
    auto& slots = CommanderControl::getInstance()->commanderSlots;
    // Slots 1 and 3 are free and slot 2 is taken. The unknown and the empty id use up no slot, so
    // g1 gets 1 and g2 gets 3. Nothing is left for g3, yet its status returns to 0 like the
    // others.
    slots = {{1, ""}, {2, "held"}, {3, ""}};
    const auto id = [](const char* text) { return engine::String::create(text); };

    store.dealGlobalTroopsBack(
        with(dict({}), "generals", list({id("g1"), id("stranger"), id(""), id("g2"), id("g3")})));

    EXPECT_EQ(slots, (std::map<int, std::string>{{1, "g1"}, {2, "held"}, {3, "g2"}})) << "equal power keeps list order";
    for (const char* back : {"g1", "g2", "g3"}) {
        EXPECT_EQ(generals.at(back).status, 0) << back;
    }
    EXPECT_FALSE(generals.contains("stranger")) << "no blank record for a general the client does not hold";
    // Generals and slots live in shared objects that resetStore does not touch, so the test clears
    // them itself.
    generals.clear();
    slots.clear();
}

} // namespace
