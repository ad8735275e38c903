// The march, point, officer and watchtower pushes, fed through the world push (560) as the server sends them.
#include "WorldReplyFixture.h"

#include "controller/scene/PopupWindowManager.h"
#include "host/gallery/BareWorldScene.h"
#include "model/BuildDataInfoFun.h"
#include "receive/PushWorldPoint.h"
#include "scene/world/GlobalPlatScene.h"

#include "DcePower.pb.h"
#include "DseWorldPush.pb.h"
#include "RequestOperations.h"

#include <cmath>

namespace world_testing {
namespace {

// These two values serve both as the pushed matchgroup and as a stored record's ownerType, so one
// constant can seed a record and push the matching march.
constexpr int kOwn = 0;
constexpr int kOther = 1;

// The type alone selects how the push is handled. The tests below use 1 for an added march, 2 for
// a sped-up one, 3 for a recall, 5 and 6 for a won and a lost arrival, 31 for the watchtower, 41
// for a moved city, 42 for a changed point and 55 for gathering speed.
DseWorldPush push(int type)
{
    DseWorldPush m;
    m.set_type(type);
    return m;
}

// Fills in a march from 100 to 200 that runs from 1000 to 1060, and leaves marchneedtm unset. The
// returned pointer belongs to the message, so callers may override single fields through it only
// while that message lives.
ExWorldMarch* addMarch(DseWorldPush& m, int id, int marchType, int targetType, int state, int owner = kOwn)
{
    ExWorldMarch* march = m.add_march();
    march->set_id(id);
    march->set_marchtype(marchType);
    march->set_tartype(targetType);
    march->set_marchstate(state);
    march->set_matchgroup(owner);
    march->set_fromgridid(100);
    march->set_targridid(200);
    march->set_starttm(1000);
    march->set_finishtm(1060);
    // The nickname follows the owner because handlers also tell players apart by name. "Me" has to
    // match the player name given in SetUp.
    march->mutable_user()->set_nickname(owner == kOwn ? "Me" : "Rival");
    return march;
}

class WorldPushes : public WorldReplyTest {
protected:
    // The clock starts at 1000, the same as the default start of a pushed march, so a delivery
    // does not shift the world time unless a test changes the start.
    void SetUp() override
    {
        WorldReplyTest::SetUp();
        WorldData::shared()->playerInfo.name = "Me";
        setWorldTime(1000);
    }
};

TEST_F(WorldPushes, AnAddedMarchIsRecordedAndKeepsItsTagWhenPushedAgain)
{
    DseWorldPush m = push(1);
    addMarch(m, 9, MarchType::Gather, WORLD_CITY_RESOURCE, march_state::kOutbound, kOther)->set_marchneedtm(0);
    // Clearing the field makes the first push carry no duration at all, which differs from the 45
    // sent with the second push.
    m.mutable_march(0)->clear_marchneedtm();
    deliver(m);
    // The push carries the id as a number while the store is keyed by its text, so id 9 is looked
    // up as "9".
    ASSERT_EQ(store.marches.count("9"), 1u);
    MarchInfo& march = store.marches["9"];
    EXPECT_EQ(march.targetIndex, 200);
    EXPECT_EQ(march.ownerName, "Rival");
    EXPECT_TRUE(march.needsRedraw);
    // The tag is copied by value because the second delivery updates the same record, and a
    // reference would compare the tag with itself.
    const int32_t tag = march.paradeTag;
    EXPECT_NE(tag, 0);

    m.mutable_march(0)->set_finishtm(1090);
    // The stamps now differ by 1090 - 1000 = 90, so a result of 45 can only come from this field.
    m.mutable_march(0)->set_marchneedtm(45);
    deliver(m);
    EXPECT_EQ(store.marches["9"].endTime, 1090);
    EXPECT_DOUBLE_EQ(store.marches["9"].marchTime, 45) << "the pushed duration, not the stamps' difference";
    EXPECT_EQ(store.marches["9"].paradeTag, tag);
}

TEST_F(WorldPushes, AnAttackOrScoutEndsItsSendersProtection)
{
    WorldData* world = WorldData::shared();
    world->playerInfo.protectEndTime = 5000;
    DseWorldPush foreign = push(1);
    addMarch(foreign, 1, MarchType::Scout, WORLD_CITY_BIG, march_state::kOutbound, kOther);
    // The trade march gets a name of its own. Under "Rival" the entry made by the scout would hide
    // whether the trade march had made one too.
    addMarch(foreign, 2, MarchType::Trade, WORLD_CITY_BIG, march_state::kOutbound, kOther)
        ->mutable_user()
        ->set_nickname("Trader");
    deliver(foreign);
    // The foreign push has to leave the player's own end time alone, although it does touch the
    // sender's city entry.
    EXPECT_DOUBLE_EQ(world->playerInfo.protectEndTime, 5000);
    EXPECT_EQ(store.ownerCityInfos["Rival"].protectTime, 2);
    EXPECT_EQ(store.ownerCityInfos.count("Trader"), 0u) << "a trade march breaks no protection";

    DseWorldPush own = push(1);
    addMarch(own, 3, MarchType::Plain, WORLD_CITY_BIG, march_state::kOutbound);
    deliver(own);
    EXPECT_DOUBLE_EQ(world->playerInfo.protectEndTime, 0);
    for (int state = 500000; state <= 500004; ++state) {
        // The presence check comes first because indexing a missing state would insert a zero and
        // let the next expectation pass on its own.
        ASSERT_EQ(world->effectStateTimes.count(state), 1u);
        EXPECT_DOUBLE_EQ(world->effectStateTimes[state], 0);
    }
    EXPECT_EQ(store.ownerCityInfos["Me"].protectTime, 2);
}

TEST_F(WorldPushes, AReturningRallyFromAnotherAllianceIsTwoSecondsLate)
{
    WorldData::shared()->playerInfo.setAllianceId("31");
    // The player is in alliance 31. A target of alliance 32 moves both stamps by two seconds, to
    // 1002 and 1062, while a target of alliance 31 leaves them at 1000 and 1060. The ids 72 and 71
    // keep the two cases in separate records.
    for (const auto& [alliance, delay] : {std::pair{32, 2}, {31, 0}}) {
        DseWorldPush m = push(1);
        ExWorldMarch* march = addMarch(m, 40 + alliance, MarchType::JoinRally, WORLD_CITY_BIG, march_state::kReturning);
        march->mutable_tarpt()->mutable_aln()->set_id(alliance);
        deliver(m);
        const MarchInfo& record = store.marches[std::to_string(40 + alliance)];
        EXPECT_EQ(record.startTime, 1000 + delay) << "alliance " << alliance;
        EXPECT_EQ(record.endTime, 1060 + delay);
    }
}

TEST_F(WorldPushes, TheWorldClockFollowsAMarchStartThatIsSlightlyOff)
{
    struct Case {
        int32_t start;
        bool follows;
    };
    // Against a clock of 1000, starts 30 seconds ahead or behind are adopted, while differences of
    // 1 and of 50 are ignored. The cases show that both a lower and an upper limit exist, but not
    // the exact values.
    for (const Case c : {Case{1030, true}, Case{1001, false}, Case{1050, false}, Case{970, true}}) {
        // The clock is put back for each case, since a case that follows has moved it.
        setWorldTime(1000);
        DseWorldPush m = push(1);
        addMarch(m, 5, MarchType::Plain, WORLD_CITY_BIG, march_state::kOutbound, kOther)->set_starttm(c.start);
        deliver(m);
        EXPECT_DOUBLE_EQ(WorldNewManager::getTime(), c.follows ? c.start : 1000) << "start " << c.start;
    }
}

TEST_F(WorldPushes, AWonCityAttackTurnsBackAndSetsTheCityOnFire)
{
    // The city record lies one map row of 1501 tiles past the march's target, at 200 + 1501 =
    // 1701. Its owner name is what leads from the pushed target to the "Rival" city entry.
    WorldCityInfo& city = store.tileAt(200 + 1501);
    city.ownerName = "Rival";
    MarchInfo& march = store.marches["7"];
    march.uuid = "7";
    march.ownerType = kOwn;
    march.targetType = WORLD_CITY_BIG;
    march.marchType = MarchType::Plain;
    march.startIndex = 100;
    march.targetIndex = 200;

    DseWorldPush m = push(5);
    ExWorldMarch* pushed = addMarch(m, 7, MarchType::Plain, WORLD_CITY_BIG, march_state::kReturning);
    // The pushed march is already the way home, so start and target are the reverse of the stored
    // record. The fire still has to reach the city at the old target 200.
    pushed->set_fromgridid(200);
    pushed->set_targridid(100);
    pushed->set_starttm(1100);
    pushed->set_finishtm(1160);
    pushed->mutable_tarpt()->mutable_city()->set_firetime(1500);
    m.mutable_fightrst()->set_hasbattle(true);
    deliver(m);
    const MarchInfo& after = store.marches["7"];
    EXPECT_EQ(after.state, march_state::kReturning);
    // After a battle both stamps are moved by two seconds: 1100 becomes 1102 and 1160 becomes
    // 1162.
    EXPECT_EQ(after.startTime, 1102);
    EXPECT_EQ(after.endTime, 1162);
    EXPECT_EQ(after.startIndex, 200);
    EXPECT_EQ(after.arrivalState, 0);
    EXPECT_EQ(store.ownerCityInfos["Rival"].ft, 1500);
    EXPECT_EQ(sentOf<DcePower>().size(), 1u) << "the power is asked for once after the push";
}

TEST_F(WorldPushes, AWonMineBelongsToTheWinnerButOnlyTheOwnMarchHoldsIt)
{
    // The foreign march has to come first. Both rounds reuse record "8", and the own round leaves
    // an amount of 4000 where the foreign round expects 0.
    for (const int owner : {kOther, kOwn}) {
        // Without this, an occupant from an earlier round could be mistaken for one set by the
        // current push.
        store.tileOccupants.clear();
        MarchInfo& march = store.marches["8"];
        march.uuid = "8";
        march.ownerType = owner;
        march.targetType = WORLD_CITY_RESOURCE;
        march.targetIndex = 300;
        march.state = march_state::kOutbound;
        DseWorldPush m = push(5);
        ExWorldMarch* pushed = addMarch(m, 8, MarchType::Gather, WORLD_CITY_RESOURCE, march_state::kAtTarget, owner);
        pushed->mutable_tarpt()->mutable_res()->set_maxget(4000);
        pushed->mutable_tarpt()->mutable_res()->set_speed(250000);
        deliver(m);
        EXPECT_EQ(store.tileAt(300).ownerName, owner == kOwn ? "Me" : "Rival");
        EXPECT_EQ(store.marches["8"].state, march_state::kAtTarget);
        EXPECT_EQ(store.marches["8"].arrivalState, 2) << "no fight: the mine is simply taken";
        EXPECT_EQ(store.tileOccupants.count(300), owner == kOwn ? 1u : 0u);
        EXPECT_EQ(store.marches["8"].gatherAmount, owner == kOwn ? 4000 : 0);
    }
    // The record now holds the own march from the last round. The pushed speed is scaled down by
    // 100000, so 250000 reads as 2.5.
    EXPECT_FLOAT_EQ(store.marches["8"].gatherSpeed, 2.5F);
}

TEST_F(WorldPushes, AWonMonsterFightRaisesTheHighestLevelButNeverLowersIt)
{
    // The push names only the monster's id, so its level 12 has to come from this table, which
    // must be loaded before the delivery.
    loadTable(R"(<Group name="monster"><r id="700012" level="12"/></Group>)");
    store.tileAt(300).monster.lifeCount = 5;
    // Level 12 lifts a stored 10 to 12 but leaves a stored 15 as it is.
    for (const auto& [before, after] : {std::pair{10, 12}, {15, 15}}) {
        store.pveLevel = before;
        MarchInfo& march = store.marches["6"];
        march.uuid = "6";
        march.ownerType = kOwn;
        march.targetType = WORLD_CITY_MONSTER;
        march.targetIndex = 300;
        march.state = march_state::kOutbound;
        DseWorldPush m = push(5);
        addMarch(m, 6, MarchType::Monster, WORLD_CITY_MONSTER, march_state::kReturning);
        m.mutable_fightrst()->mutable_monrst()->set_monsterid(700012);
        m.mutable_fightrst()->mutable_monrst()->set_lifecnt(3);
        deliver(m);
        EXPECT_EQ(store.pveLevel, after);
        EXPECT_EQ(store.marches["6"].state, march_state::kReturning);
    }
    EXPECT_EQ(store.tileAt(300).monster.lifeCount, 3);
    EXPECT_TRUE(store.tileAt(300).monster.removed);
}

TEST_F(WorldPushes, ALostFightWithoutAnEndReturnsSoonAndUnannounced)
{
    struct Case {
        int32_t end;
        int32_t expectedEnd;
        bool silent;
    };
    // An end of 0 is replaced by one ten seconds after the moved start, 1002 + 10 = 1012, and the
    // record is marked through lostBattle. A given end of 2000 is only moved by two seconds and
    // leaves the mark unset.
    for (const Case c : {Case{0, 1012, true}, Case{2000, 2002, false}}) {
        MarchInfo& march = store.marches["4"];
        // The record is emptied for each case so that the lostBattle mark of the first cannot
        // carry over into the second.
        march = MarchInfo();
        march.uuid = "4";
        march.ownerType = kOther;
        DseWorldPush m = push(6);
        addMarch(m, 4, MarchType::Plain, WORLD_CITY_BIG, march_state::kReturning, kOther)->set_finishtm(c.end);
        m.mutable_fightrst()->set_hasbattle(true);
        deliver(m);
        EXPECT_EQ(store.marches["4"].endTime, c.expectedEnd);
        EXPECT_EQ(store.marches["4"].startTime, 1002);
        EXPECT_EQ(store.marches["4"].lostBattle, c.silent);
        EXPECT_EQ(store.marches["4"].state, march_state::kReturning);
    }

    DseWorldPush noFight = push(6);
    addMarch(noFight, 4, MarchType::Plain, WORLD_CITY_BIG, march_state::kReturning, kOther);
    // The redraw flag is lowered first, so that only this push can have raised it. The record also
    // still holds the start 1002 from the loop, which makes the expected 1000 proof that the stamp
    // was written again.
    store.marches["4"].needsRedraw = false;
    deliver(noFight);
    EXPECT_EQ(store.marches["4"].startTime, 1000) << "without a fight the stamps stay as pushed";
    EXPECT_TRUE(store.marches["4"].needsRedraw);
}

TEST_F(WorldPushes, ARecalledGathererLeavesItsMine)
{
    for (const int state : {march_state::kAtTarget, march_state::kOutbound}) {
        // The test gives tile 300 to neither the record nor the push, so the mine has to be found
        // through the march id stored as its occupant. The entry of "other" shows that the
        // remaining occupants are kept.
        store.tileOccupants = {{300, "3"}, {301, "other"}};
        MarchInfo& march = store.marches["3"];
        march = MarchInfo();
        march.uuid = "3";
        march.ownerType = kOwn;
        march.targetType = WORLD_CITY_RESOURCE;
        march.state = state;
        DseWorldPush m = push(3);
        addMarch(m, 3, MarchType::Gather, WORLD_CITY_RESOURCE, march_state::kReturning);
        deliver(m);
        EXPECT_EQ(store.marches["3"].state, march_state::kReturning);
        // Only a march that was already at its target gives up the mine. One recalled while still
        // outbound leaves the occupants untouched, and its arrivalState stays at -1 instead of
        // becoming 3.
        EXPECT_EQ(store.tileOccupants.count(300), state == march_state::kAtTarget ? 0u : 1u);
        EXPECT_EQ(store.tileOccupants.count(301), 1u);
        EXPECT_EQ(store.marches["3"].arrivalState, state == march_state::kAtTarget ? 3 : -1);
    }
}

TEST_F(WorldPushes, ASpedUpRallyHandsTheOwnMemberTheLead)
{
    MarchInfo& member = store.marches["51"];
    member.uuid = "51";
    member.ownerType = kOwn;
    // The member is tied to the pushed march 50 by its team, and it changes from a waiting
    // JoinRally to an outbound Rally.
    member.team = "50";
    member.marchType = MarchType::JoinRally;
    member.state = march_state::kAtTarget;
    MarchInfo& rally = store.marches["60"];
    rally.uuid = "60";
    // This equals the default target in addMarch. The shared target is what lets the new end time
    // reach record 60.
    rally.targetIndex = 200;
    store.marches["50"].uuid = "50";

    DseWorldPush m = push(2);
    ExWorldMarch* pushed = addMarch(m, 50, MarchType::Rally, WORLD_CITY_BIG, march_state::kOutbound);
    pushed->set_teamid(60);
    pushed->set_finishtm(1030);
    deliver(m);
    EXPECT_EQ(store.marches["51"].marchType, MarchType::Rally);
    EXPECT_EQ(store.marches["51"].state, march_state::kOutbound);
    EXPECT_EQ(store.marches["60"].endTime, 1030) << "the rally at the same target ends sooner";
    EXPECT_EQ(store.marches["50"].endTime, 0) << "the pushed march itself is left";
}

TEST_F(WorldPushes, TheOwnCityMovedStartsWholeAndOthersKeepTheirRelation)
{
    WorldData* world = WorldData::shared();
    world->playerInfo.setAllianceId("31");
    BuildDataInfoFun wall;
    wall.para2 = 1000;
    // The wall's para2 is the source of the defence value expected after the move, so the building
    // has to be in place before the push.
    world->buildings[419000001] = wall;
    world->worldConfig.fireEndTime = 5000;
    Seen& fire = watch("msg_show_city_fire");

    DseWorldPush own = push(41);
    own.set_oldcitypoint(10);
    // This is column 500 of row 1000, index 1501500. The position matters beyond the stored index,
    // because wallState depends on the area the city lands in.
    own.mutable_newcitypoint()->set_gridid(500 + 1000 * 1501);
    own.mutable_newcitypoint()->mutable_user()->set_nickname("Me");
    deliver(own);
    EXPECT_EQ(store.ownerCityInfos["Me"].relation, 0);
    EXPECT_EQ(store.ownerCityInfos["Me"].cityIndex, 500 + 1000 * 1501);
    EXPECT_EQ(world->worldConfig.cityDefenceValue, 1000);
    EXPECT_DOUBLE_EQ(world->worldConfig.fireEndTime, 0);
    EXPECT_EQ(world->worldConfig.wallState, 0) << "the relic area";
    EXPECT_EQ(fire.count, 1);

    // The player's alliance is 31, so the same alliance gives relation 1, while no alliance and a
    // foreign one both give 2. All cases reuse the "Rival" entry, so the step from 1 to 2 shows
    // that the relation is worked out again on each push.
    for (const auto& [alliance, relation] : {std::pair{31, 1}, {0, 2}, {32, 2}}) {
        DseWorldPush other = push(41);
        other.mutable_newcitypoint()->set_gridid(20);
        other.mutable_newcitypoint()->mutable_user()->set_nickname("Rival");
        other.mutable_newcitypoint()->mutable_user()->set_allianceid(alliance);
        other.mutable_newcitypoint()->mutable_city()->set_citylv(14);
        deliver(other);
        EXPECT_EQ(store.ownerCityInfos["Rival"].relation, relation) << "alliance " << alliance;
        EXPECT_EQ(store.ownerCityInfos["Rival"].level, 14);
    }
    // The count is still 1 from the own move, so moving other cities does not announce a city
    // fire.
    EXPECT_EQ(fire.count, 1);
}

TEST_F(WorldPushes, APointChangeFindsACityOneRowDownAndNeedsItsOwner)
{
    // A tile takes its place on the map only while a world scene exists.
    engine::RefPtr<GlobalPlatScene> scene = host::bareScene();
    GlobalPlatScene::setInstance(scene.get());
    // The push below names tile 1000, but the owner's record sits one row further on, at 1000 +
    // 1501 = 2501. It starts blank with subType -1 so that a change can be seen.
    store.tileAt(1000 + 1501).ownerName = "Rival";
    store.tileAt(1000 + 1501).cityIndex = 1000 + 1501;
    store.tileAt(1000 + 1501).type = WORLD_CITY_BLANK;
    store.tileAt(1000 + 1501).subType = -1;

    DseWorldPush m = push(42);
    m.mutable_worldpoint()->set_gridid(1000);
    m.mutable_worldpoint()->set_pttype(1);
    m.mutable_worldpoint()->mutable_user()->set_nickname("Rival");
    m.mutable_worldpoint()->mutable_city()->set_citylv(9);
    deliver(m);
    EXPECT_EQ(store.tileAt(1000 + 1501).type, WORLD_CITY_BLANK) << "an owner without a city entry changes nothing";
    EXPECT_EQ(store.tileAt(1000 + 1501).subType, -1);

    // This creates the missing city entry. The same message is then delivered again, so the entry
    // is the only difference between the two results.
    store.ownerCityInfos["Rival"].relation = 2;
    deliver(m);
    EXPECT_EQ(store.tileAt(1000 + 1501).type, WORLD_CITY_BIG);
    EXPECT_EQ(store.tileAt(1000 + 1501).subType, 6);

    store.tileAt(1000).type = WORLD_CITY_RESOURCE;
    DseWorldPush cleared = push(42);
    cleared.mutable_worldpoint()->set_gridid(1000);
    // Point type 0 empties the tile. Here the record at the pushed index itself is changed, not
    // one a row further on.
    cleared.mutable_worldpoint()->set_pttype(0);
    deliver(cleared);
    EXPECT_EQ(store.tileAt(1000).type, WORLD_CITY_BLANK);
    EXPECT_EQ(store.tileAt(1000).subType, -1);
    // The instance is unset while the local reference still holds the scene, so the next test does
    // not start with this one.
    GlobalPlatScene::setInstance(nullptr);
}

TEST_F(WorldPushes, AWonThroneHoldsTheMarchAndReloadsOnlyAMapThatIsThere)
{
    // The world scene on screen before its tile map is made.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    store.sceneReady = true;
    engine::RefPtr<GlobalPlatScene> scene = host::bareScene();
    GlobalPlatScene::setInstance(scene.get());
    // A throne taken without a fight gives arrivalState 2, and one taken after a battle gives 0.
    // In both cases the march stays at the target.
    for (const auto& [fought, arrival] : {std::pair{false, 2}, {true, 0}}) {
        MarchInfo& march = store.marches["9"];
        march.uuid = "9";
        march.ownerType = kOther;
        march.targetType = WORLD_CITY_THRONE;
        march.state = march_state::kOutbound;
        DseWorldPush m = push(5);
        addMarch(m, 9, MarchType::Plain, WORLD_CITY_THRONE, march_state::kAtTarget, kOther);
        m.mutable_fightrst()->set_hasbattle(fought);
        deliver(m);
        EXPECT_EQ(store.marches["9"].state, march_state::kAtTarget);
        EXPECT_EQ(store.marches["9"].arrivalState, arrival) << "fought: " << fought;
    }
    // A refresh with no map yet asks for no area.
    const auto areaRequests = [] {
        size_t n = 0;
        for (const DceWorldOpt& request : sentOf<DceWorldOpt>()) {
            n += request.type() == WorldOp::LoadArea ? 1 : 0;
        }
        return n;
    };
    // The refresh check means something only while the scene has no tile map, so the test stops
    // here if one exists.
    ASSERT_EQ(scene->getTileMap(), nullptr);
    // The count is compared with an earlier one because the pushes above may already have sent
    // requests of their own.
    const size_t before = areaRequests();
    PushGlobalRefresh::handleResponse(engine::Dictionary::create());
    EXPECT_EQ(areaRequests(), before);
    GlobalPlatScene::setInstance(nullptr);
}

TEST_F(WorldPushes, AnEmptiedPointIsRedrawnAsTheRecordItIs)
{
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    engine::RefPtr<GlobalPlatScene> scene = host::bareScene();
    GlobalPlatScene::setInstance(scene.get());
    // A record the map loader has not placed yet: it knows no index of its own.
    store.tileAt(1000).type = WORLD_CITY_RESOURCE;
    DseWorldPush cleared = push(42);
    cleared.mutable_worldpoint()->set_gridid(1000);
    cleared.mutable_worldpoint()->set_pttype(0);
    deliver(cleared);
    EXPECT_EQ(store.tileAt(1000).type, WORLD_CITY_BLANK);
    EXPECT_EQ(store.tileRecords.count(0), 0u) << "no record is made at index 0 to be drawn in its place";
    GlobalPlatScene::setInstance(nullptr);
}

TEST_F(WorldPushes, GatheringSpeedReachesOnlyAKnownMarch)
{
    store.marches["12"].uuid = "12";
    DseWorldPush m = push(55);
    addMarch(m, 12, MarchType::Gather, WORLD_CITY_RESOURCE, march_state::kAtTarget);
    // For this push the speed and amount are read from the message's world point, not from the
    // march's target point as with a won mine.
    m.mutable_worldpoint()->mutable_res()->set_speed(250000);
    m.mutable_worldpoint()->mutable_res()->set_maxget(900);
    deliver(m);
    EXPECT_FLOAT_EQ(store.marches["12"].gatherSpeed, 2.5F);
    EXPECT_EQ(store.marches["12"].gatherAmount, 900);

    // Only the id changes, to one the store does not know. The count shows that the push is
    // dropped without making a record.
    m.mutable_march(0)->set_id(13);
    deliver(m);
    EXPECT_EQ(store.marches.count("13"), 0u);
}

TEST_F(WorldPushes, AnIncomingAttackRaisesTheAlarm)
{
    EnemysDataController* enemies = EnemysDataController::getInstance();
    DseWorldPush m = push(31);
    ExWatchtower* throne = m.add_tower();
    throne->set_marchid(1);
    throne->mutable_march()->set_tartype(8);
    throne->mutable_march()->set_matchgroup(1);
    throne->mutable_march()->set_marchtype(MarchType::Plain);
    deliver(m);
    EXPECT_TRUE(enemies->enemies.empty()) << "a march on the throne counts only for its own group";
    EXPECT_FALSE(enemies->needAlerm());

    // The tower is added to the same message, so the throne march is delivered again. A single
    // enemy afterwards shows that it is still left out.
    ExWatchtower* attack = m.add_tower();
    attack->set_marchid(2);
    attack->set_arrivaltime(1200);
    attack->mutable_march()->set_marchtype(MarchType::Plain);
    attack->mutable_march()->set_tartype(WORLD_CITY_BIG);
    attack->mutable_march()->set_finishtm(1200);
    // No alliance is set on either side. Comparing the two empty values as equal would make the
    // attacker an ally and keep the alarm silent.
    attack->mutable_march()->mutable_user()->set_userid("u-rival");
    deliver(m);
    ASSERT_EQ(enemies->enemies.size(), 1u);
    EXPECT_TRUE(enemies->isAttacked());
    EXPECT_TRUE(enemies->needAlerm()) << "two players without an alliance are no allies";
}

TEST_F(WorldPushes, OfficesMarkTheirHoldersMarchesAndTheOwnRecord)
{
    WorldData* world = WorldData::shared();
    world->playerInfo.uid = "u-me";
    world->playerInfo.relinquishEndTime = 77;
    store.marches["1"].ownerName = "Me";
    store.marches["2"].ownerName = "Rival";
    // The dictionary carries only the office and the holder's name. It has no end time, which is
    // why the stored 77 must survive the appointment.
    auto appoint = [](const std::string& owner, const std::string& office) {
        PushAddOfficer::handleResponse(
            with(engine::Dictionary::create(), "params", dict({{"officer", office}, {"o", owner}})));
    };
    appoint("Me", "216005");
    EXPECT_EQ(store.marches["1"].officer, "216005");
    EXPECT_TRUE(store.marches["1"].needsRedraw);
    EXPECT_EQ(store.marches["2"].officer, "");
    EXPECT_EQ(world->playerInfo.officer, "216005");
    EXPECT_DOUBLE_EQ(world->playerInfo.relinquishEndTime, 77) << "kept without a new end time";

    // The name and the user id do separate work: "Me" clears the office on the marches, while the
    // foreign id leaves the player's own record alone.
    PushClearOfficer::handleResponse(
        with(engine::Dictionary::create(), "params", dict({{"o", "Me"}, {"uid", "u-other"}})));
    EXPECT_EQ(store.marches["1"].officer, "");
    EXPECT_EQ(world->playerInfo.officer, "216005") << "the user id decides whose office goes";
    PushClearOfficer::handleResponse(with(engine::Dictionary::create(), "params", dict({{"uid", "u-me"}})));
    EXPECT_EQ(world->playerInfo.officer, "");

    // The office is given again so that the push without a dictionary has something it could
    // wrongly clear.
    appoint("Me", "216007");
    store.marches["1"].needsRedraw = false;
    PushAddOfficer::handleResponse(nullptr);
    EXPECT_EQ(store.marches["1"].officer, "216007") << "a push without its dictionary changes nothing";
    EXPECT_FALSE(store.marches["1"].needsRedraw);
    EXPECT_EQ(world->playerInfo.officer, "216007");
}

TEST_F(WorldPushes, OnlyAServerStopOfItsOwnKindAsksToQuit)
{
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // The popup manager is shared, so the views are counted relative to what is already open.
    const int before = popups->getCurrViewCount();
    PushServerStop::handleResponse(with(engine::Dictionary::create(), "params", dict({{"t", "2"}})));
    PushServerStop::handleResponse(nullptr);
    EXPECT_EQ(popups->getCurrViewCount(), before);
    PushServerStop::handleResponse(with(engine::Dictionary::create(), "params", dict({{"t", "1"}})));
    EXPECT_EQ(popups->getCurrViewCount(), before + 1) << "the server stops: the player is asked to quit";
    // The quit question is closed again so that it does not stay open in the shared manager for
    // later tests.
    popups->removeAllPopupView();
}

} // namespace
} // namespace world_testing
