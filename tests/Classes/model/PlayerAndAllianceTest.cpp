/*
 * Checks the records for players, alliances, alliance battles, marches and war reports against
 * small text dictionaries. Most tests apply an update, read the fields, then apply a second one to
 * the same object to tell three kinds of key apart: those that keep their value when absent, those
 * that return to a default, and those that are ignored. Effects and membership go through the
 * shared WorldData, which the fixture clears after each test. Tests that need table rows load them
 * before asking for the effect.
 */
#include "Ext/RVLangText.h"
#include "RecordFixture.h"
#include "controller/regional/RegionalController.h"
#include "model/PlayerDataInfo.h"
#include "model/ReinforcementInfo.h"
#include "model/UnionFightDataInfo.h"
#include "model/UnionInfo.h"
#include "model/UnionTeamDataInfo.h"

namespace {

using record_testing::dict;
using record_testing::list;
using record_testing::RecordTest;

class PlayerAndAllianceTest : public RecordTest {};

TEST_F(PlayerAndAllianceTest, AnEmptyUpdateOnlyGivesTheDefaultPortrait)
{
    PlayerDataInfo player;
    player.totalPower = 77;
    // The power held before the update moves to previousPower even when the dictionary brings no
    // new power. A missing "pic" and the text "0" both select the default portrait.
    player.updateDataInfo(dict({}));
    EXPECT_DOUBLE_EQ(player.previousPower, 77);
    EXPECT_EQ(player.pic, PlayerDataInfo::kDefaultPortrait);
    EXPECT_EQ(player.getIcon(), "portrait044.png");
    EXPECT_EQ(player.serverId, -1);
    player.updateDataInfo(dict({{"pic", "0"}}));
    EXPECT_EQ(player.pic, "portrait044");
    // The icon getters have their own fallback for an empty pic, apart from the one in
    // updateDataInfo. The body picture then uses the short name g044, while a chosen portrait
    // keeps its full name.
    player.pic.clear();
    EXPECT_EQ(player.getRoundIcon(), "portrait044Round.png");
    EXPECT_EQ(player.getBodyIcon(), "g044_middle.png");
    player.pic = "portrait007";
    EXPECT_EQ(player.getBodyIcon(), "portrait007_middle.png");
}

TEST_F(PlayerAndAllianceTest, UpdatesReadPowerNamesAndFlags)
{
    PlayerDataInfo player;
    player.updateDataInfo(
        dict({{"totalPower", "1500.5"}, {"power", "900"}, {"playerName", "Ada"}, {"isApplied", "2"}, {"level", "9"}}));
    EXPECT_DOUBLE_EQ(player.totalPower, 1500.5);
    EXPECT_DOUBLE_EQ(player.power, 900);
    EXPECT_EQ(player.name, "Ada");
    EXPECT_TRUE(player.isApplied);
    EXPECT_EQ(player.level, 9);
    // Without a "power" key the value is not kept at 900 but taken from totalPower, cut to a whole
    // number: 1500.5 gives 1500.
    player.updateDataInfo(dict({{"totalPower", "1500.5"}}));
    EXPECT_DOUBLE_EQ(player.power, 1500);
}

TEST_F(PlayerAndAllianceTest, StatisticsByName)
{
    PlayerDataInfo player;
    // With no battles there is nothing to divide by, and the rate is given as 100.
    EXPECT_EQ(player.getPropertyByKey("win_rate"), 100);
    player.battleWin = 2;
    player.battleLose = 1;
    player.armyPower = 123.9;
    // 2 wins out of 3 battles are 66.67 percent, cut to 66 and not rounded. The troop power 123.9
    // is cut to 123 in the same way.
    EXPECT_EQ(player.getPropertyByKey("win_rate"), 66);
    EXPECT_EQ(player.getPropertyByKey("war_win"), 2);
    EXPECT_EQ(player.getPropertyByKey("power_troops"), 123);
    // An unknown name answers -1, which a caller can tell from a real zero.
    EXPECT_EQ(player.getPropertyByKey("unknown"), -1);
}

TEST_F(PlayerAndAllianceTest, AllianceMembershipAndGameMasters)
{
    PlayerDataInfo player;
    // Both the empty text and "0" mean that the player has no alliance.
    for (const auto& [id, member] : {std::pair{"", false}, {"0", false}, {"123", true}}) {
        player.setAllianceId(id);
        EXPECT_EQ(player.isInUnion(), member) << id;
    }
    // The flag is matched by value and not by a threshold: 2 and 5 count, while 3 between them
    // does not.
    for (const auto& [flag, master] : {std::pair{0, false}, {2, true}, {3, false}, {5, true}}) {
        player.gmFlag = flag;
        EXPECT_EQ(player.isMime(), master) << flag;
    }
}

TEST_F(PlayerAndAllianceTest, VipBuffsSkipPartsWithoutAValue)
{
    // Parts are split at "|" and each part into id and value at ";". The last part, 103, has no
    // value and adds no entry, not even a zero.
    loadTable(R"(<Group name="vip"><row id="7000" buff="101;5|102;7|103"/></Group>)");
    WorldData::shared()->playerInfo.refreshVipEffect(true);
    EXPECT_EQ(WorldData::shared()->vipEffects, (std::map<int32_t, int32_t>{{101, 5}, {102, 7}}));
    EXPECT_EQ(WorldData::shared()->vipRows.count(7000), 1u);
}

TEST_F(PlayerAndAllianceTest, OfficeEffectsKeepTheFirstValueOfAnId)
{
    // Number 60 appears twice in row 1801 and keeps 5, not 9. Number 61 has no welfare_num3 and is
    // stored as 0, unlike a VIP part without a value. Row 1802 is there to show that only the
    // player's own office counts.
    loadTable(R"(<Group name="appoint">
        <row id="1801" welfare_id1="60" welfare_num1="5" welfare_id2="60" welfare_num2="9" welfare_id3="61"/>
        <row id="1802" welfare_id1="70" welfare_num1="1"/></Group>)");
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.officer = "1801";
    player.refreshOfficerEffect();
    EXPECT_EQ(WorldData::shared()->officerEffects, (std::map<int32_t, int32_t>{{60, 5}, {61, 0}}));
}

TEST_F(PlayerAndAllianceTest, AllianceUpdatesApplyThePresentKeys)
{
    clock().setWallStart(4000);
    UnionInfo alliance;
    // A null update returns before the time is stamped, so the first real update, even an empty
    // one, sets firstUpdateTime.
    alliance.updateUnionInfo(nullptr);
    EXPECT_EQ(alliance.firstUpdateTime, 0);
    alliance.updateUnionInfo(dict({}));
    EXPECT_EQ(alliance.firstUpdateTime, 4000);
    EXPECT_EQ(alliance.nextLevel, 1000);
    EXPECT_EQ(alliance.serverId, -1);
    // The wall time is now 4010, yet firstUpdateTime must stay at 4000: it is stamped once only.
    clock().advance(10);
    // A positive value is set first so that the change to 0 is visible. The negative "-5" is
    // clamped, not stored.
    alliance.donateCDTime = 30;
    alliance.updateUnionInfo(dict(
        {{"fightpower", "1234.9"}, {"donateCDTime", "-5"}, {"uid", "42"}, {"giftlevel", "3"}, {"rankfive", "Scouts"}}));
    EXPECT_EQ(alliance.firstUpdateTime, 4000);
    EXPECT_EQ(alliance.power, 1234u);
    // Both power fields come from the one key "fightpower", with 1234.9 cut to 1234.
    EXPECT_EQ(alliance.signedPower, 1234);
    EXPECT_EQ(alliance.donateCDTime, 0);
    EXPECT_EQ(alliance.allianceId, "42");
    EXPECT_EQ(alliance.giftLevelCopy, 3);
    // Titles are stored from index 0, so rank five is at index 4.
    EXPECT_EQ(alliance.rankTitles[4], "Scouts");
}

TEST_F(PlayerAndAllianceTest, TerritoriesAreNamedAndReplacedByNumber)
{
    UnionInfo alliance;
    auto* update = dict({});
    // The map key is "count", not "uid". An element without a "uid" is skipped, as is one that is
    // no dictionary, so only number 3 remains. Having no name, it gets the text 115312 filled with
    // its number.
    update->setObject(list({dict({{"uid", "7"}, {"count", "3"}}), dict({{"name", "No id"}, {"count", "4"}}),
                            engine::String::create("not a dictionary")}),
                      "territory");
    alliance.updateUnionInfo(update);
    ASSERT_EQ(alliance.territories.size(), 1u);
    EXPECT_EQ(alliance.territories[3], (std::pair<std::string, std::string>{"7", langText("115312", "3")}));
    auto* again = dict({});
    // The same number 3 with another uid overwrites the earlier entry, and a given name is used as
    // it stands.
    again->setObject(list({dict({{"uid", "8"}, {"count", "3"}, {"name", "Keep"}})}), "territory");
    alliance.updateUnionInfo(again);
    EXPECT_EQ(alliance.territories[3], (std::pair<std::string, std::string>{"8", "Keep"}));
}

TEST_F(PlayerAndAllianceTest, LeavingClearsTheAllianceButKeepsItsTitles)
{
    // The alliance is taken from the shared player because reset also changes that player's
    // isFirstJoin.
    UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
    // serverId and recruit are given values other than their defaults, so that their return to -1
    // and 1 can be seen.
    alliance.updateUnionInfo(
        dict({{"uid", "42"}, {"alliancename", "Wolves"}, {"rankone", "Pups"}, {"serverId", "3"}, {"recruit", "0"}}));
    alliance.territories[1] = {"a", "b"};
    alliance.reset();
    EXPECT_TRUE(alliance.allianceId.empty());
    EXPECT_TRUE(alliance.name.empty());
    EXPECT_EQ(alliance.serverId, -1);
    EXPECT_TRUE(alliance.applied);
    EXPECT_EQ(alliance.recruit, 1);
    EXPECT_TRUE(alliance.territories.empty());
    // Rank titles are the exception: reset leaves them in place.
    EXPECT_EQ(alliance.rankTitles[0], "Pups");
    EXPECT_EQ(WorldData::shared()->playerInfo.isFirstJoin, 1);
}

TEST_F(PlayerAndAllianceTest, FlagPicturesAndMemberLimits)
{
    UnionInfo alliance;
    EXPECT_EQ(alliance.getUnionIcon(), "Allance_flay.png");
    alliance.icon = "AllianceFlag_Wolf";
    EXPECT_EQ(alliance.getUnionIcon(), "AllianceFlag_Wolf.png");
    alliance.allianceId = "99";
    alliance.maxMember = 30;
    WorldData::shared()->playerInfo.setAllianceId("42");
    WorldData::shared()->playerInfo.alliance.allianceId = "42";
    // Research of the member-limit effect, 5 more members: only the player's own alliance takes them.
    WorldData::shared()->scienceEffects[500] = 500;
    EXPECT_EQ(alliance.getSelfUnionNum(), 30) << "another alliance";
    // Only the id changes, and the same record now answers 35. The stored effect of 500 adds 5, so
    // it is counted in hundredths.
    alliance.allianceId = "42";
    EXPECT_EQ(alliance.getSelfUnionNum(), 35) << "the player's own";
}

TEST_F(PlayerAndAllianceTest, BattleEntriesDeriveTheirKind)
{
    struct Case {
        const char* teamId;
        const char* mySide;
        const char* monsterCount; // nullptr: absent
        int32_t battleType;
        bool team;
    };
    // Without a monster count, teamId chooses between single and rally, and mySide between own and
    // against. A monster count overrides both: 2 gives a rally against and 1 a single against,
    // even with mySide "1". The team flag depends on teamId alone, so the last row is a team
    // battle of a single kind.
    for (const Case& c : {Case{nullptr, "1", nullptr, battle_type::kOwnSingle, false},
                          Case{nullptr, "0", nullptr, battle_type::kSingleAgainst, false},
                          Case{"t1", "1", nullptr, battle_type::kOwnRally, true},
                          Case{"t1", "0", nullptr, battle_type::kRallyAgainst, true},
                          Case{nullptr, "1", "2", battle_type::kRallyAgainst, false},
                          Case{"t1", "1", "1", battle_type::kSingleAgainst, true}}) {
        auto* battle = dict({{"mySide", c.mySide}});
        // The key must be missing and not empty, and a std::string cannot be built from a null
        // pointer, so optional values are added here and not in the braces above.
        if (c.teamId) {
            battle->setObject(engine::String::create(c.teamId), "teamId");
        }
        if (c.monsterCount) {
            battle->setObject(engine::String::create(c.monsterCount), "monsterCount");
        }
        UnionTeamDataInfo* entry = UnionTeamDataInfo::create();
        entry->analysisInfo(battle);
        EXPECT_EQ(entry->getBattleType(), c.battleType) << (c.teamId ? c.teamId : "-") << c.mySide;
        EXPECT_EQ(entry->getTeamBattle(), c.team);
    }
}

TEST_F(PlayerAndAllianceTest, RallyMembersKnowTheirLeaderAndTheFreePlaces)
{
    auto* battle = dict({{"attackUid", "u1"},
                         {"maxSoldiers", "1000"},
                         {"currSoldiers", "400"},
                         {"reinfoceCount", "3"},
                         {"targetCityLevel", "5"}});
    // The element that is no dictionary is skipped without leaving a gap, so u2 is at index 1. The
    // leader is the member whose uid equals attackUid.
    battle->setObject(list({dict({{"uid", "u1"}}), engine::String::create("skip"), dict({{"uid", "u2"}})}), "member");
    // A dictionary stands where a list belongs. The result is an empty list and not null, so
    // callers can count it.
    battle->setObject(dict({}), "reinforce");
    UnionTeamDataInfo* entry = UnionTeamDataInfo::create();
    entry->analysisInfo(battle);
    ASSERT_EQ(entry->getMember()->count(), 2u);
    auto* leader = entry->getMember()->objectAt<reinforcementInfo>(0);
    auto* member = entry->getMember()->objectAt<reinforcementInfo>(1);
    EXPECT_TRUE(leader->getIsLeader());
    EXPECT_FALSE(member->getIsLeader());
    // The free places are maxSoldiers less currSoldiers: 1000 - 400 = 600.
    EXPECT_EQ(member->getTeamSoldier(), 600);
    ASSERT_NE(entry->getReinforce(), nullptr);
    EXPECT_EQ(entry->getReinforce()->count(), 0u);
    ASSERT_EQ(entry->getReinfoceCount(), 3);
    ASSERT_EQ(entry->getTargetCityLevel(), 5);

    // Keys read always become 0 when absent; the others keep their values.
    entry->analysisInfo(dict({}));
    EXPECT_EQ(entry->getReinfoceCount(), 0);
    EXPECT_EQ(entry->getMaxSoldiers(), 1000);
    // A missing city level falls back to 1, not to 0, and does not keep the earlier 5.
    EXPECT_EQ(entry->getTargetCityLevel(), 1);
    EXPECT_EQ(entry->getMember()->count(), 0u);
}

TEST_F(PlayerAndAllianceTest, TerritoryFightsReadTheirTerritory)
{
    // With the flag present, the territory's name is made from its number, and missing state and
    // level become -1 and 1.
    auto* battle = dict({{"territoryFight", "true"}});
    battle->setObject(dict({{"count", "4"}}), "territory");
    UnionTeamDataInfo* entry = UnionTeamDataInfo::create();
    entry->analysisInfo(battle);
    EXPECT_EQ(entry->getTerritoryFlag(), "true");
    EXPECT_EQ(entry->getTerritoryName(), langText("115312", "4"));
    EXPECT_EQ(entry->getTerritoryStat(), -1);
    EXPECT_EQ(entry->getTerritoryLevel(), 1);

    // Without the flag the territory dictionary is not read at all. "Ford" and 6 are ignored, and
    // the name left by the first call is cleared.
    auto* plain = dict({});
    plain->setObject(dict({{"name", "Ford"}, {"stat", "6"}}), "territory");
    entry->analysisInfo(plain);
    EXPECT_EQ(entry->getTerritoryFlag(), "");
    EXPECT_EQ(entry->getTerritoryName(), "");
    EXPECT_EQ(entry->getTerritoryStat(), -1);
    EXPECT_EQ(entry->getAttUnionIcon(), "Allance_flay.png");
}

TEST_F(PlayerAndAllianceTest, MarchEntriesFallBackAndKeepTheirLists)
{
    reinforcementInfo* march = reinforcementInfo::create();
    // These values differ from their defaults on purpose: analysisInfo must reset them, so a
    // reused entry carries no screen state over.
    march->setIsLeader(true);
    march->setOpen(true);
    march->setIndex(4);
    auto* first = dict({{"pic", "0"}});
    first->setObject(list({dict({{"armyId", "1"}, {"count", "5"}})}), "soldiers");
    march->analysisInfo(first);
    EXPECT_EQ(march->getPic(), "portrait044");
    EXPECT_EQ(march->getTeamIcon(), "g044_team.png");
    EXPECT_EQ(march->getMarchState(), -1);
    EXPECT_EQ(march->getArrivalTime(), 0);
    EXPECT_FALSE(march->getIsLeader());
    EXPECT_TRUE(march->getCanUse());
    EXPECT_FALSE(march->getOpen());
    EXPECT_EQ(march->getIndex(), 0);
    ASSERT_NE(march->getGenerals(), nullptr);
    // The address is remembered so that the next check proves the very same array was kept when
    // "soldiers" is absent, and not an equal new one.
    engine::Array* soldiers = march->getSoldiers();
    march->analysisInfo(dict({{"pic", "hero3"}}));
    EXPECT_EQ(march->getSoldiers(), soldiers);
    EXPECT_EQ(march->getTeamIcon(), "hero3_team.png");
    auto* notAList = dict({});
    // A value of the wrong kind is treated differently from an absent key: it empties the list.
    notAList->setObject(dict({}), "soldiers");
    march->analysisInfo(notAList);
    EXPECT_EQ(march->getSoldiers()->count(), 0u);
}

TEST_F(PlayerAndAllianceTest, WarRecordsKnowTheOwnSideByExactTag)
{
    // The own side is found by comparing this tag with the attacker's, so it has to be set before
    // analysisInfo runs.
    WorldData::shared()->playerInfo.alliance.abbr = "WLF";
    UnionFightDataInfo* record = UnionFightDataInfo::create();
    record->analysisInfo(
        dict({{"attackAlliance", "WLF"}, {"defenceAlliance", "BEA"}, {"time", "100"}, {"result", "0"}}));
    EXPECT_TRUE(record->getSelfIsAtt());
    EXPECT_EQ(record->getAttAsn(), "WLF");
    EXPECT_EQ(record->getDefAsn(), "BEA");
    EXPECT_DOUBLE_EQ(record->getTime(), 100.0);
    EXPECT_EQ(record->getWin(), 0);
    EXPECT_EQ(record->getAttackAID(), "");
    // The comparison respects case, and the result is worked out anew on each call: "wlf" turns
    // the earlier true into false.
    record->analysisInfo(dict({{"attackAlliance", "wlf"}}));
    EXPECT_FALSE(record->getSelfIsAtt());
}

} // namespace
