// The login intake's readers: where each value of the login dictionary lands, and what an absent one does.
#include "../model/ModelFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/LevyControl.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/event/MovementController.h"
#include "controller/quest/MissionController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/social/SocialNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"

#include "engine/io/UserDefault.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using model_testing::dict;
using model_testing::list;
using model_testing::with;

/// A configuration group with the twelve keys of the snapshot, the given ones set.
engine::Dictionary* group(std::initializer_list<std::pair<const char*, std::string>> set)
{
    // Blank entries go in first, so a key the caller leaves out is present but empty, which some
    // readers treat differently from an absent one. Tests that need a key to be absent build their
    // dictionary by hand.
    engine::Dictionary* g = engine::Dictionary::create();
    for (int n = 1; n <= 12; ++n) {
        g->setObject(engine::String::create(""), "k" + std::to_string(n));
    }
    // Setting a key again replaces its blank entry.
    for (const auto& [key, value] : set) {
        g->setObject(engine::String::create(value), key);
    }
    return g;
}

// Wraps a configuration the way initConfigData looks for it, under "dataConfig" of the login
// dictionary.
engine::Dictionary* login(engine::Dictionary* config)
{
    return with(engine::Dictionary::create(), "dataConfig", config);
}

// The tests work on process-wide objects: they put telling values into WorldData or a controller,
// run one reader and look at what was overwritten or kept. What a test changes in a controller it
// has to put back itself.
class LoginIntake : public model_testing::ModelTest {
protected:
    WorldData& world() { return *WorldData::shared(); }

    /// Counts the posts of a notification name.
    int& count(const std::string& name)
    {
        // The counter's address serves as the observer's identity and is captured by the callback.
        // A std::map does not move its elements when others are added, so references handed out
        // earlier stay valid. Ask once per name, as a second call registers the same observer
        // again.
        int& n = m_counts[name];
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            &n, [&n](engine::Ref*) { ++n; }, name);
        return n;
    }

    void TearDown() override
    {
        // Observers must go before m_counts is destroyed, or a later post would write through a
        // dangling reference.
        for (auto& [name, n] : m_counts) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(&n, name);
        }
        // The intake's last step builds the HUD; it must not outlive the test.
        UIMainScence::purgeData();
        ModelTest::TearDown();
    }

private:
    // Holds the counters that the observers point into; a container that moves its elements, such
    // as a vector, would not do here.
    std::map<std::string, int> m_counts;
};

// Fields are seeded with values an empty configuration would not produce. Those that end at 0 or
// false are written even without their group, while those that still hold 7 or 4 are written under
// a check that the group exists.
TEST_F(LoginIntake, AnEmptyConfigurationWritesTheAlwaysGroupsAndLeavesTheGuardedOnes)
{
    world().allianceCosts.fill(7);
    world().inviteCost = 9;
    world().lordInfo.mailLimits = {1, 2, 3};
    world().rallyConfig.fill(4);
    world().funcSwitch = 3;
    world().isFlagChoiceOn = true;
    RVUsualMeths::initConfigData(login(engine::Dictionary::create()));
    EXPECT_EQ(world().funcSwitch, 0);
    EXPECT_EQ(world().inviteCost, 0);
    EXPECT_EQ(world().lordInfo.mailLimits, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(world().allianceCosts, (std::array<int32_t, 7>{7, 7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(world().rallyConfig, (std::array<int32_t, 6>{4, 4, 4, 4, 4, 4}));
    // Without a player_max group the three level limits get a very high number and not 0, which
    // would cap everything at once.
    EXPECT_EQ(world().playerMaxLevel, 99999);
    EXPECT_EQ(world().buildingMaxLevel, 99999);
    EXPECT_EQ(world().generalMaxLevel, 99999);
    EXPECT_EQ(world().allianceFlagCount, 4) << "no player_max group keeps the default";
    EXPECT_FALSE(world().isFlagChoiceOn);
}

// The same idea for values kept in controllers: each is seeded with something other than its
// expected result, so a reader that skipped the write would fail.
TEST_F(LoginIntake, AnEmptyConfigurationResetsTheControllersThatItAlwaysWrites)
{
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    TroopsNewManager::getInstance()->heroLimit = 5;
    WorldNewManager::getInstance()->allianceTerritoryValue = 8;
    // Nine different non-zero values, so that the loop below notices a single field left alone.
    buildings->setBuildingBase({1, 2, 3, 4, 5, 6, 7, 8, 9});
    buildings->freeSpeedTime = 7;
    TalkingController::getInstance()->setChatInterval(6);
    ChatController::getInstance()->setChatInterval(6);

    RVUsualMeths::initConfigData(login(engine::Dictionary::create()));
    EXPECT_EQ(TroopsNewManager::getInstance()->heroLimit, 1) << "no march group allows one kind";
    EXPECT_EQ(WorldNewManager::getInstance()->allianceTerritoryValue, 0);
    for (int value : {buildings->harvestShowPercent, buildings->buildingBaseK2, buildings->extraResLevel1,
                      buildings->extraResLevel2, buildings->marchBaseTroops, buildings->buildingBaseK6,
                      buildings->boostPercent, buildings->rentTimeUnit, buildings->rentUnitPrice}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(buildings->freeSpeedTime, 0) << "the free speed-up time follows the missing k2";
    EXPECT_EQ(TalkingController::getInstance()->chatInterval, 0) << "no serverConfig: no interval";
    EXPECT_EQ(ChatController::getInstance()->chatInterval, 0);
    // A login dictionary without "dataConfig" reads it as empty.
    TroopsNewManager::getInstance()->heroLimit = 5;
    // The limit was put back to 5 just before, so the 1 can come only from this second call.
    RVUsualMeths::initConfigData(engine::Dictionary::create());
    EXPECT_EQ(TroopsNewManager::getInstance()->heroLimit, 1);
}

// Runs the reader with filled groups, then with a broken "function_on", and finally restores the
// controllers by hand.
TEST_F(LoginIntake, ControllerValuesAndFeatureSwitchesComeFromTheirKeys)
{
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    PortMovementController* port = PortMovementController::getInstance();
    // Taken before any reader runs, because its starting value is put back at the end.
    const bool portSwitch = port->functionOnK4;
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(group({{"k1", "3"}}), "march");
    config->setObject(group({{"k3", "9"}}), "alliance_territory");
    // Nine distinct values in the order k1 to k9; two readers with swapped keys would show in the
    // array comparison below.
    config->setObject(group({{"k1", "70"},
                             {"k2", "300"},
                             {"k3", "5"},
                             {"k4", "10"},
                             {"k5", "2"},
                             {"k6", "86400"},
                             {"k7", "25"},
                             {"k8", "600"},
                             {"k9", "4"}}),
                      "building_base");
    auto* serverConfig = engine::Dictionary::create();
    serverConfig->setObject(engine::String::create("5"), "chat_interval");
    config->setObject(serverConfig, "serverConfig");
    // The snapshot's twelve keys, but "function_on" as the server might send it without k11.
    auto* functionOn = engine::Dictionary::create();
    // Filled by hand because group() would add an empty k11, and the point here is a k11 that does
    // not exist at all.
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"k4", "1"}, {"k5", "1"}, {"k9", "2"}}) {
        functionOn->setObject(engine::String::create(value), key);
    }
    config->setObject(functionOn, "function_on");

    RVUsualMeths::initConfigData(login(config));
    EXPECT_EQ(TroopsNewManager::getInstance()->heroLimit, 3);
    EXPECT_EQ(WorldNewManager::getInstance()->allianceTerritoryValue, 9);
    EXPECT_EQ((std::array<int, 9>{buildings->harvestShowPercent, buildings->buildingBaseK2, buildings->extraResLevel1,
                                  buildings->extraResLevel2, buildings->marchBaseTroops, buildings->buildingBaseK6,
                                  buildings->boostPercent, buildings->rentTimeUnit, buildings->rentUnitPrice}),
              (std::array<int, 9>{70, 300, 5, 10, 2, 86400, 25, 600, 4}));
    EXPECT_EQ(buildings->freeSpeedTime, 300) << "k2 is also the free speed-up time";
    EXPECT_EQ(TalkingController::getInstance()->chatInterval, 5);
    EXPECT_EQ(ChatController::getInstance()->chatInterval, 5);
    EXPECT_TRUE(port->functionOnK4);
    EXPECT_TRUE(world().isForumOn);
    EXPECT_FALSE(world().isForumOn2) << "a group without k11 turns the second switch off";
    // The tag is the number in k9 of "function_on", so 2 here and 0 once that group is unreadable.
    EXPECT_EQ(MissionController::getInstance()->getShowTag(), 2);

    // A "function_on" that is not a group reads as an empty one: every switch off.
    world().isForumOn2 = true;
    // Replaces the group under the same key. The second forum switch was already off after the
    // first call, so it was raised beforehand to make this reader's write visible.
    config->setObject(engine::String::create("1"), "function_on");
    RVUsualMeths::initConfigData(login(config));
    EXPECT_FALSE(port->functionOnK4);
    EXPECT_FALSE(world().isForumOn);
    EXPECT_FALSE(world().isForumOn2);
    EXPECT_EQ(MissionController::getInstance()->getShowTag(), 0);

    // These controllers live for the whole process: give the next tests what a fresh start holds.
    port->functionOnK4 = portSwitch;
    // The checks above are EXPECTs, which record a failure and go on, so this clean-up is still
    // reached when one fails. A new controller value set in this test needs its line here too.
    TroopsNewManager::getInstance()->heroLimit = 1;
    WorldNewManager::getInstance()->allianceTerritoryValue = 0;
    buildings->setBuildingBase({});
    buildings->freeSpeedTime = 0;
    MissionController::getInstance()->setShowTag(1);
    // The two chat controllers start from different intervals, 1 here and 0 for the other, so the
    // lines are not interchangeable.
    TalkingController::getInstance()->setChatInterval(1);
    ChatController::getInstance()->setChatInterval(0);
}

// One configuration with many groups at once, each with values that can be recognised where they
// land; the odd inputs among them pin down how texts are split and which source wins.
TEST_F(LoginIntake, ConfigurationGroupsLandWhereTheirReadersLook)
{
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(group({{"k1", "1"}, {"k2", "2"}, {"k3", "3"}, {"k4", "4"}, {"k5", "5"}, {"k6", "6"}}),
                      "world_rally");
    // Empty pieces are skipped and do not count as a position: "1;0;;0" yields 1, 0, 0 for the
    // first three switches, and the ten without a piece are 1.
    config->setObject(group({{"k1", "1;0;;0"}}), "language");
    config->setObject(group({{"k1", "12"}, {"k2", "34"}}), "vip");
    // The leading number is taken and the tail ignored, giving 1.25. It lands at index 2, as k3 is
    // the third value.
    config->setObject(group({{"k3", "1.25abc"}}), "world_march");
    config->setObject(group({{"k3", "60"}, {"k4", "7"}}), "monster");
    // A rival for k4 of the "monster" group: the cost must come out as the group's 7 and not this
    // 3.
    config->setObject(engine::String::create("3"), "monster_decr");
    // The 5 must not become the stamina interval; that is 60, from k3 of the "monster" group.
    config->setObject(engine::String::create("1;5"), "monster_interval");
    // Only two keys, built without group(), so the resulting map has exactly two entries. The
    // number after the "k" becomes the map's key: k2 gives 2 to 10, k7 gives 7 to 3.
    auto* pve = engine::Dictionary::create();
    pve->setObject(engine::String::create("10"), "k2");
    pve->setObject(engine::String::create("3"), "k7");
    config->setObject(pve, "worldmap_pvenum");
    // k1 is a price per thousand, so 250 becomes 0.25. The lists are split at "|" without empty
    // pieces: "10|20|30" gives three texts, "|4|" just "4".
    config->setObject(group({{"k1", "250"}, {"k5", "10|20|30"}, {"k8", "|4|"}}), "resource_cost");
    // k3 is left out on purpose. Reading goes k1, k2 and stops at the gap, so the 9 under k4 is
    // not taken and the table holds two prices. group() would have filled the gap with an empty
    // entry.
    auto* cdGold = engine::Dictionary::create();
    cdGold->setObject(engine::String::create("0.5"), "k1");
    cdGold->setObject(engine::String::create("2"), "k2");
    cdGold->setObject(engine::String::create("9"), "k4");
    config->setObject(cdGold, "cd_gold");
    // group() leaves k3 present but empty here, so the flag count becomes 0, whereas an absent
    // group keeps the default of 4.
    config->setObject(group({{"k1", "80"}, {"k2", "30"}}), "player_max");
    config->setObject(group({{"k1", "1"}, {"k2", "2"}}), "world_fire1");
    // The same k2 that the building controller takes also sets the free speed-up time in
    // WorldData.
    config->setObject(group({{"k2", "300"}}), "building_base");
    config->setObject(group({{"k4", "1"}}), "function_on3");
    config->setObject(group({{"k1", "2"}, {"k2", "5"}}), "worldmap_time");
    // An entry of the configuration itself, not of a group, in spite of its name.
    config->setObject(engine::String::create("250"), "k4");

    RVUsualMeths::initConfigData(login(config));
    // A reference, so the last check sees what the second call did to the same object.
    const WorldAllConfig& wc = world().worldConfig;
    EXPECT_EQ(world().rallyConfig, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(world().vipConfig, (std::array<int32_t, 2>{12, 34}));
    EXPECT_EQ(world().languageSwitches, (std::array<int32_t, 13>{1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(wc.marchValues.at(2), 1.25);
    EXPECT_EQ(wc.monsterStaminaCost, 7) << "the group's k4 wins over the plain entry";
    EXPECT_EQ(wc.staminaInterval, 60);
    EXPECT_EQ(wc.staminaPerInterval, 1);
    EXPECT_EQ(wc.pveCountByLevel, (std::map<uint32_t, uint32_t>{{2, 10}, {7, 3}}));
    EXPECT_FLOAT_EQ(world().goldPerResourceTable.at("k1"), 0.25F);
    EXPECT_EQ(world().resourceGoldGaps.at(0), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(world().hornGoldGaps.at(1), (std::vector<std::string>{"4"}));
    EXPECT_EQ(world().goldPerTimeTable.size(), 2u) << "the first missing key ends cd_gold";
    EXPECT_FLOAT_EQ(world().goldPerTimeTable.at("k1"), 0.5F);
    EXPECT_EQ(world().playerMaxLevel, 80);
    EXPECT_EQ(world().buildingMaxLevel, 30);
    EXPECT_EQ(world().allianceFlagCount, 0) << "an empty k3 of a present group reads as 0";
    EXPECT_EQ(wc.cityFireValues.at(3), 1);
    EXPECT_EQ(wc.defenceBase, 2);
    EXPECT_EQ(world().freeSpeedTime, 300);
    EXPECT_TRUE(world().isFlagChoiceOn);
    EXPECT_EQ(world().constantK4, 250) << "the plain entry k4 is the join-alliance prompt's gold";

    // Each call adds four numbers, 2, 5 and two zeros for the empty k3 and k4, without clearing
    // the list, so two logins in one process leave eight.
    RVUsualMeths::initConfigData(login(config));
    EXPECT_EQ(wc.worldmapTimes, (std::vector<int32_t>{2, 5, 0, 0, 2, 5, 0, 0})) << "a second call appends";
}

// The first call gives k1 one piece, the second gives it two; together they show that a cost
// without a piece keeps its old value and is not set to 0.
TEST_F(LoginIntake, TheLevyCostsTakeOnlyThePiecesThatArePresent)
{
    LevyControl* levy = LevyControl::getInstance();
    // A copy of the whole controller, assigned back at the end, so the test need not know which of
    // its fields the reader touches.
    const LevyControl kept = *levy;
    levy->firstLevyCost = 7;
    levy->secondLevyCost = 8;
    engine::Dictionary* config = engine::Dictionary::create();
    config->setObject(group({{"k1", "2"}, {"k3", "5"}}), "forming");
    RVUsualMeths::initConfigData(login(config));
    EXPECT_EQ(levy->firstLevyCost, 2);
    EXPECT_EQ(levy->secondLevyCost, 8) << "no second piece keeps the second cost";
    EXPECT_EQ(levy->levyCostItemId, 5);

    config->setObject(group({{"k1", "3;4"}}), "forming");
    RVUsualMeths::initConfigData(login(config));
    EXPECT_EQ(levy->firstLevyCost, 3);
    EXPECT_EQ(levy->secondLevyCost, 4);
    *levy = kept;
}

// Feeds one login dictionary to steps 2 to 6 in turn. Order matters because two of the steps write
// the protection's end time.
TEST_F(LoginIntake, TimeEffectsAndStatesFollowTheirRules)
{
    engine::Dictionary* data = dict({{"db_timezone_offset", "1700000000"}, {"serverTimezone", "8"}});
    with(data, "effect", dict({{"1001", "25"}, {"1002", "7.5"}}));
    // Both 500002 and 500009 set the protection's end, and the latter is read last, so 200 stands
    // until the status list is read.
    with(data, "effectState", dict({{"500002", "100"}, {"500009", "200"}, {"501051", "3"}}));
    // Two records share number 340: the later one replaces the earlier, so three records give two
    // effects and the end time is 2000. The record for 12 carries a value and no end time.
    with(data, "status",
         list({dict({{"effNum", "340"}, {"endTime", "1000"}}), dict({{"effNum", "340"}, {"endTime", "2000"}}),
               dict({{"effNum", "12"}, {"effVal", "5"}})}));
    with(data, "mail_translation", engine::String::create("1"));
    // Raised because the dictionary has "mail_translation" but no "translation"; a reader that
    // took the absent key for "off" would clear it.
    world().isChatTranslateOn = true;

    // Steps 2 to 6 in the login's own order: the effect states come before the status list.
    for (int step = 2; step <= 5; ++step) {
        RVUsualMeths::initOperationData(step, data);
    }
    // Checked between steps 5 and 6, as step 6 overwrites this value with the 2000 of status 340.
    EXPECT_DOUBLE_EQ(world().playerInfo.protectEndTime, 200.0) << "500009, read after 500002, wins";
    RVUsualMeths::initOperationData(6, data);

    EXPECT_EQ(world().syncServerTime, 1700000000);
    EXPECT_EQ(world().getTimeZoneServer(), 8);
    // One less than the largest signed 32-bit number, so this timer practically does not run out.
    EXPECT_EQ(world().timerTags.at(0).endTime, 2147483646);
    EXPECT_FLOAT_EQ(world().scienceEffects.at(1001), 25.0F);
    EXPECT_FLOAT_EQ(world().scienceEffects.at(1002), 7.0F) << "the fraction is dropped";
    EXPECT_TRUE(world().isChatTranslateOn) << "an absent translation key keeps the switch";
    EXPECT_TRUE(world().isMailTranslateOn);
    EXPECT_EQ(world().statusEffects.size(), 2u);
    EXPECT_EQ(world().statusEffects.at(340).endTime, 2000);
    EXPECT_EQ(world().statusEffects.at(12).value, 5);
    EXPECT_DOUBLE_EQ(world().playerInfo.protectEndTime, 2000.0) << "the status list, read after 500009, wins";
    EXPECT_DOUBLE_EQ(world().playerInfo.effect501051Value, 3.0);
    EXPECT_DOUBLE_EQ(world().effectStateTimes.at(500002), 100.0);

    // Neither key is present now. The chat switch keeps its value in that case, as seen above, but
    // the mail switch falls back to off.
    RVUsualMeths::initTranslationData(engine::Dictionary::create());
    EXPECT_FALSE(world().isMailTranslateOn) << "an absent mail translation key turns it off";
}

// Leaves traces of an earlier login in texts, alliance, chat history flags and stored settings,
// then expects one reset to remove them all.
TEST_F(LoginIntake, TheResetBeforeAnIntakeClearsThePendingStateOfTheLastLogin)
{
    world().harvestAnimText = "harvest";
    world().fortSkillText = "skill";
    world().playerInfo.setAllianceId("42");
    TalkingController* talking = TalkingController::getInstance();
    talking->kingdomHasMore = false;
    talking->allianceHasMore = false;
    talking->kingdomHistoryFirst = false;
    engine::UserDefault::getInstance().setStringForKey("alliance_member_btn_status", "1;0;1");

    RVUsualMeths::resetData(nullptr);
    // Raised by the reset and lowered again by step 41, the end of the intake.
    EXPECT_TRUE(world().isLoginResetting);
    EXPECT_TRUE(world().harvestAnimText.empty());
    EXPECT_TRUE(world().fortSkillText.empty());
    EXPECT_FALSE(world().playerInfo.isInUnion());
    EXPECT_TRUE(talking->kingdomHasMore);
    EXPECT_TRUE(talking->allianceHasMore);
    EXPECT_TRUE(talking->kingdomHistoryFirst);
    // The fallback "unset" tells the two cases apart: the empty result means the key is stored
    // with an empty text, not that it was removed.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("alliance_member_btn_status", "unset"), "");
}

// Reads the same user twice with a changed server, and compares how stored account values react to
// keys the user lacks.
TEST_F(LoginIntake, ThePlayerRecordTakesTheUserAndTheAccountValuesAreKeptWhenTheyChange)
{
    // The user below has neither of these two ids. The device id is nevertheless overwritten with
    // an empty text, while the account id stays.
    engine::UserDefault::getInstance().setStringForKey("device_uid", "old-device");
    engine::UserDefault::getInstance().setStringForKey("account_uuid", "kept");
    // A source server of 0 counts as a real one and marks the player as being on a cross-server
    // fight; -1, used further down, stands for none.
    engine::Dictionary* user = dict({{"serverId", "7"},
                                     {"level", "22"},
                                     {"name", "Ada"},
                                     {"uid", "100200"},
                                     {"crossFightSrcServerId", "0"},
                                     {"from", "web"},
                                     {"isfirstJoin", "1"}});
    engine::Dictionary* data = with(engine::Dictionary::create(), "user", user);
    with(data, "vip", dict({{"score", "5000"}, {"vipEndTime", "0"}}));
    // Left over from an earlier login; the reader must empty it although the user does not mention
    // a room.
    world().playerInfo.roomName = "old room";
    // Derived from the default so that it surely differs from it, whatever the default is.
    world().cityStyle = WorldData::kDefaultCityStyle + 3;

    RVUsualMeths::initPlayerInfoData(data);
    // A reference, so the checks after the second reading look at the updated record.
    const PlayerDataInfo& player = world().playerInfo;
    EXPECT_EQ(player.serverId, 7);
    EXPECT_EQ(player.viewServerId, 7);
    EXPECT_EQ(player.level, 22);
    EXPECT_EQ(player.name, "Ada");
    EXPECT_EQ(player.origin, "web");
    EXPECT_EQ(player.isFirstJoin, 1);
    EXPECT_TRUE(world().isCrossServer);
    EXPECT_EQ(player.vipScore, 5000);
    EXPECT_TRUE(player.roomName.empty());
    EXPECT_EQ(world().cityStyle, 2) << "the login puts the city's look back to its default";
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("device_uid"), "") << "an absent id clears it";
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("account_uuid"), "kept");
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("game_uid"), "100200");

    // A later server id leaves the shown one: the player is then away from home.
    with(user, "serverId", engine::String::create("9"));
    // Changes the user already held by data, so the same login dictionary can be read again. The
    // server is now 9 while the viewed one stays 7, and the two no longer match.
    with(user, "crossFightSrcServerId", engine::String::create("-1"));
    RVUsualMeths::initPlayerInfoData(data);
    EXPECT_EQ(player.viewServerId, 7);
    EXPECT_FALSE(player.isMySelfServer());
    EXPECT_FALSE(world().isCrossServer);
}

// Follows the troop records through the army, fort and hospital readers, which differ in what they
// drop: the army reader rebuilds table kinds, the hospital reader adds to what is there.
TEST_F(LoginIntake, TroopKindsAreRebuiltFromTheTableThenTheServersRecords)
{
    // Types 1 and 2 count as soldiers and 101 as a trap, so the army reader takes two of the three
    // rows and 2001 waits for the fort reader.
    loadTable(R"(<Group name="soldier">
                   <r id="1001" type="1" name="Pikes" attack="5"/>
                   <r id="1002" type="2" name="Riders" attack="7"/>
                   <r id="2001" type="101" name="Spikes" attack="3"/>
                 </Group>)");
    // A stale count for a kind that the army list will not name; rebuilding it from the table must
    // bring it back to 0.
    world().soldierKinds["1002"].freeCount = 77;
    // 1001 has a table row and 9001 has none, which covers both ways a record can meet the kinds:
    // filling a rebuilt one or adding its own.
    engine::Dictionary* data =
        with(engine::Dictionary::create(), "army",
             list({dict({{"id", "1001"}, {"free", "300"}}), dict({{"id", "9001"}, {"free", "2"}})}));

    RVUsualMeths::initArmyData(data);
    auto& kinds = world().soldierKinds;
    EXPECT_EQ(kinds.size(), 3u) << "the two table kinds and the one the list adds";
    EXPECT_EQ(kinds.at("1001").freeCount, 300);
    EXPECT_EQ(kinds.at("1002").freeCount, 0) << "a kind the list does not name is back at its table values";
    EXPECT_EQ(kinds.at("9001").unlockLevel, 0);
    EXPECT_TRUE(world().trapKinds.empty());

    // A kind that no row rebuilds keeps the troop controller's value across the next list.
    kinds.at("9001").unlockLevel = 5;
    // The list still says nothing of an unlock level, so the 5 set by hand survives, while the
    // free count is read again from the record.
    RVUsualMeths::initArmyData(data);
    EXPECT_EQ(kinds.at("9001").unlockLevel, 5);
    EXPECT_EQ(kinds.at("9001").freeCount, 2);

    RVUsualMeths::initFortData(
        with(engine::Dictionary::create(), "fort", list({dict({{"id", "2001"}, {"free", "40"}})})));
    ASSERT_EQ(world().trapKinds.size(), 1u);
    EXPECT_FALSE(world().trapKinds.at("2001").isSoldier);
    EXPECT_EQ(world().trapKinds.at("2001").freeCount, 40);

    // Put there directly to stand for an earlier login. The hospital list names only 1001, and the
    // two entries at the end show that it does not clear the map first.
    world().woundedSoldiers["1002"] = cureInfo(dict({{"dead", "9"}}));
    RVUsualMeths::initTreatData(
        with(engine::Dictionary::create(), "hospital", list({dict({{"id", "1001"}, {"dead", "12"}})})));
    EXPECT_EQ(world().woundedSoldiers.size(), 2u) << "kinds the list does not name stay";
}

// The cases form one sequence on the same controller: each expects what the previous ones left
// behind plus its own change, so they cannot be reordered or run alone.
TEST_F(LoginIntake, TheWallTakesItsSettingAndDefendersOnlyFromTheKeysItHolds)
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    // The login goes in at step 19; the other three members are the controller's state expected
    // after it, and the text names the case in a failure.
    struct Case {
        const char* what;
        engine::Dictionary* login;
        int32_t autoType;
        std::map<std::string, int32_t> defenders;
        std::map<std::string, int32_t> autoDefenders;
    };
    const auto wall = [](engine::Dictionary* value) { return with(engine::Dictionary::create(), "wall", value); };
    engine::Dictionary* notADictionary = wall(with(dict({{"autoType", "0"}}), "defense", engine::String::create("c1")));
    // With setting 1 the automatic defenders get each name with the value 1, not its count, so c1
    // of 3 and c2 of 0 both become 1. With setting 0 they are empty, and a later setting of 1
    // without a "defense" entry does not fill them.
    const Case cases[] = {
        {"the setting first, then its defenders",
         wall(with(dict({{"autoType", "1"}}), "defense", dict({{"c1", "3"}, {"c2", "0"}}))),
         1,
         {{"c1", 3}, {"c2", 0}},
         {{"c1", 1}, {"c2", 1}}},
        {"no wall at all: nothing changes",
         engine::Dictionary::create(),
         1,
         {{"c1", 3}, {"c2", 0}},
         {{"c1", 1}, {"c2", 1}}},
        {"a wall without its keys: nothing changes",
         wall(engine::Dictionary::create()),
         1,
         {{"c1", 3}, {"c2", 0}},
         {{"c1", 1}, {"c2", 1}}},
        {"defenders by hand under setting 0",
         wall(with(dict({{"autoType", "0"}}), "defense", dict({{"c3", "2"}}))),
         0,
         {{"c3", 2}},
         {}},
        {"a setting alone keeps the defenders", wall(dict({{"autoType", "1"}})), 1, {{"c3", 2}}, {}},
        {"defenders that are no list: none", notADictionary, 0, {}, {}},
    };
    // No reset between the rounds; the two cases where nothing changes rely on that, as they would
    // prove nothing on an empty controller.
    for (const Case& c : cases) {
        RVUsualMeths::initOperationData(19, c.login);
        EXPECT_EQ(troops->autoDefenceType, c.autoType) << c.what;
        EXPECT_EQ(troops->defenceCommanders, c.defenders) << c.what;
        EXPECT_EQ(troops->autoDefenceCommanders, c.autoDefenders) << c.what;
    }
    // The controller outlives this test, so the setting and its defenders are put back whatever
    // the last case left.
    troops->autoDefenceType = 0;
    troops->initDefenceTroopsDataHandle(nullptr);
}

// Two logins in a row, the second without a "mine" entry: its values must go back to 0 and not
// linger from the first.
TEST_F(LoginIntake, ALoginWithoutTheMineStartsItsValuesAgain)
{
    SocialNewManager* mine = SocialNewManager::getInstance();
    RVUsualMeths::initActivityData(
        with(engine::Dictionary::create(), "mine", dict({{"miner", "3"}, {"mineTime", "1700000100"}, {"level", "2"}})));
    // Without this the zeros below would also pass if the first login had not been read at all.
    ASSERT_EQ(mine->miners, 3);
    RVUsualMeths::initActivityData(engine::Dictionary::create());
    EXPECT_EQ(mine->miners, 0) << "the miners of the last login are gone";
    EXPECT_EQ(mine->mineTime, 0);
    EXPECT_EQ(mine->level, 0);
}

// One dictionary is read, altered and read again, to separate what follows each login from what is
// built once.
TEST_F(LoginIntake, EventsOffersSwitchesAndTheStopAnnouncement)
{
    engine::Dictionary* data = dict({{"tomorrow", "86400"}});
    // A switch is on for a "stat" of 1; gamma with 2 is off, and so is a name such as delta that
    // the list lacks.
    with(data, "switches", list({dict({{"name", "beta"}, {"stat", "1"}}), dict({{"name", "gamma"}, {"stat", "2"}})}));
    with(data, "popupinfo", dict({{"id", "77"}}));
    with(data, "exchange", list({dict({{"id", "5"}, {"productId", "gold_small"}})}));
    // Two rows with the same id give a single share row.
    with(data, "fbShare", list({dict({{"id", "s1"}}), dict({{"id", "s1"}, {"text", "again"}})}));
    // On beforehand, so that the login without "mixedInfo" has something to turn off.
    world().isScoreOn = true;

    RVUsualMeths::initMonthLyCardsData(data);
    RVUsualMeths::initTestSwitchesData(data);
    RVUsualMeths::initExchangeData(data);
    RVUsualMeths::initMixInfoData(data);
    RVUsualMeths::initFBShareData(data);
    EXPECT_DOUBLE_EQ(world().monthCardResetTime, 86400.0);
    EXPECT_TRUE(RVUsualMeths::isTestVersion("beta"));
    EXPECT_FALSE(RVUsualMeths::isTestVersion("gamma"));
    EXPECT_FALSE(RVUsualMeths::isTestVersion("delta"));
    ASSERT_EQ(world().storeOffers.size(), 1u);
    EXPECT_EQ(world().payPopupId, "77");
    EXPECT_FALSE(world().isScoreOn) << "no mixedInfo turns the rating prompt off";
    EXPECT_EQ(world().shareRows.size(), 1u);
    const std::pair<const char*, bool> switches[] = {{"1", true}, {"true", true}, {"0", false}, {"false", false}};
    for (const auto& [value, on] : switches) {
        with(data, "mixedInfo", dict({{"scoreSwitch", value}}));
        // Starts from the opposite of the expected result, so a reader that ignores the value
        // fails in each round.
        world().isScoreOn = !on;
        RVUsualMeths::initMixInfoData(data);
        EXPECT_EQ(world().isScoreOn, on) << "scoreSwitch " << value;
    }
    with(data, "mixedInfo", engine::String::create("1"));
    world().isScoreOn = true;
    RVUsualMeths::initMixInfoData(data);
    EXPECT_FALSE(world().isScoreOn) << "a mixedInfo that is no dictionary";

    // Offers are built once; the pop-up offer follows every login.
    with(data, "popupinfo", dict({{"id", "78"}}));
    // Two offers this time, yet the count stays 1: a rebuilt list would have 2 and an extended one
    // 3.
    with(data, "exchange", list({dict({{"id", "6"}}), dict({{"id", "7"}})}));
    RVUsualMeths::initExchangeData(data);
    EXPECT_EQ(world().storeOffers.size(), 1u);
    EXPECT_EQ(world().payPopupId, "78");

    // An empty list is still a list, and reading it drops beta, so the switches are replaced and
    // not merged.
    with(data, "switches", list({}));
    RVUsualMeths::initTestSwitchesData(data);
    EXPECT_FALSE(RVUsualMeths::isTestVersion("beta"));
}

// Step 41 ends the intake and picks its notification by the current scene. The second half checks
// the table of steps: which numbers do nothing, and which reader each of the first ones runs.
TEST_F(LoginIntake, CompletionTellsTheLoadingSceneOrTheRunningCity)
{
    // References to the live counters, so each check below sees the posts made so far.
    int& initFinish = count("InitFinish");
    int& resources = count("city_resources_update");
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kLoading);
    world().isLoginResetting = true;
    // The final step gets no login data; it posts and sets flags from the state already in place.
    RVUsualMeths::initOperationData(41, nullptr);
    EXPECT_EQ(initFinish, 1);
    EXPECT_EQ(resources, 0);
    EXPECT_TRUE(world().isInitFinished);
    EXPECT_TRUE(world().isMainUiReady);
    EXPECT_FALSE(world().isLoginResetting);

    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kCity);
    // The first counter stays at 1 here, which shows that the running city is told instead of the
    // loading scene and not in addition to it.
    RVUsualMeths::initOperationData(41, nullptr);
    EXPECT_EQ(initFinish, 1);
    EXPECT_EQ(resources, 1);
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kLoading);

    // Steps without a reader, steps outside the table and the readers of other entries (1, 14) leave these alone.
    engine::Dictionary* data = dict({{"db_timezone_offset", "1700000000"}, {"serverTimezone", "8"}});
    // With the clock and time zone above, this holds something for each of steps 2 to 6, so a step
    // wrongly tied to one of those readers would leave a trace.
    with(data, "effect", dict({{"1001", "25"}}));
    with(data, "effectState", dict({{"500009", "200"}}));
    with(data, "status", list({dict({{"effNum", "12"}, {"effVal", "5"}})}));
    with(data, "translation", engine::String::create("1"));
    world().isChatTranslateOn = false;
    // Remembered instead of assumed, since the clock may already hold a value from before this
    // test.
    const int32_t clockBefore = world().syncServerTime;
    for (int step : {-1, 0, 1, 14, 15, 23, 24, 27, 30, 46, 47, 100}) {
        RVUsualMeths::initOperationData(step, data);
    }
    // The two posts are those of the two step 41 calls above; none of the steps in the loop may
    // add a third.
    EXPECT_EQ(initFinish + resources, 2);
    EXPECT_EQ(world().syncServerTime, clockBefore);
    EXPECT_EQ(world().scienceEffects.count(1001), 0U);
    EXPECT_EQ(world().effectStateTimes.count(500009), 0U);
    EXPECT_EQ(world().statusEffects.count(12), 0U);
    EXPECT_FALSE(world().isChatTranslateOn);

    // Each of the first readers answers to its own step and to no other.
    struct Case {
        // The number handed to initOperationData, with a test of the one trace that its reader
        // leaves.
        int step;
        std::function<bool()> done;
    };
    // Runs the steps in rising order on data that holds all five values. The check before each
    // step also covers the ones before it: if step 2 had read the effects too, the case for step 3
    // would fail before it ran.
    for (const Case& c : {Case{2, [this] { return world().syncServerTime == 1700000000; }},
                          Case{3, [this] { return world().scienceEffects.count(1001) == 1; }},
                          Case{4, [this] { return world().isChatTranslateOn; }},
                          Case{5, [this] { return world().effectStateTimes.count(500009) == 1; }},
                          Case{6, [this] { return world().statusEffects.count(12) == 1; }}}) {
        EXPECT_FALSE(c.done()) << "before step " << c.step;
        RVUsualMeths::initOperationData(c.step, data);
        EXPECT_TRUE(c.done()) << "step " << c.step;
    }
}

} // namespace
