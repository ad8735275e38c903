// The sandbox's building rules on the wire: costs and times from the building table, build slots, harvests, moves,
// removals, land and the building data, for a veteran city on a stepped clock.
#include "SandboxRulesFixture.h"

#include "sandbox/Starts.h"

#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseBaseModify.pb.h"
#include "DseBuilding.pb.h"
#include "RequestOperations.h"

namespace sandbox::test {
namespace {

// Plays a veteran city's building requests and checks the reply codes, amounts and timers on a
// clock that starts at kStart. SetUp writes the building and land tables that the expected numbers
// come from. Tests send requests through ask or send, step the clock with advance, and read the
// server's state back with buildings, because a job's reply already shows the level it aims at. A
// building's id is its type times 1000 plus its position, as in 413000103, so moving a building
// changes its id.
constexpr int64_t kStart = 1'700'000'000;
// These serve as places in a reply's res list, which is indexed by plain numbers.
constexpr int kWood = static_cast<int>(Resource::Wood);
constexpr int kFood = static_cast<int>(Resource::Food);
constexpr int kGold = static_cast<int>(Resource::Gold);
/// The veteran's lumber yards at 103 (level 12) and 104 (level 11), and a farm at 100 (level 12).
constexpr int32_t kYard = 413000103;
constexpr int32_t kSecondYard = 413000104;
constexpr int32_t kFarm = 415000100;

class BuildingRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        now = kStart;
        makeContent("building-rules");
        // A row's id is the type plus the level, and the row prices the step up from that level: a
        // yard at 12 pays row 413012 to reach 13. Row 413000 is therefore the cost of building a
        // new yard. A building_limit such as 400000;20 asks for a keep of level 20 before the step
        // is taken.
        write("city_house", R"(
<row id="400015" level="15" time="600" wood="100" food="0" num="1"/>
<row id="400016" level="16" time="0" num="1"/>
<row id="413000" level="0" time="30" wood="50" num="8" building_limit="400000;1"/>
<row id="413001" level="1" time="40" num="8"/>
<row id="413011" level="11" time="400" wood="1000" food="500" num="8"/>
<row id="413012" level="12" time="300" wood="2000" food="1000" stone="10" num="8" para3="40"/>
<row id="413013" level="13" time="400" wood="3000" num="8" building_limit="400000;20"/>
<row id="413014" level="14" time="0" num="8"/>
<row id="415012" level="12" time="300" num="8" para1="3600" para2="5000"/>
<row id="415013" level="13" time="0" num="8"/>
<row id="419012" level="12" time="300" num="1"/>)");
        // code lists the positions that the land opens, and level is the keep level it asks for.
        // The veteran's keep satisfies 10 but not 99, which gives the land test one row to open
        // and one to be refused.
        write("city_pos", R"(<row id="730009" code="17;18" level="10" wood="100" food="100" stone="0" iron="0"/>
<row id="730010" code="19" level="99" wood="1" food="1" stone="0" iron="0"/>)");
        startServer(Start::Veteran);
        enterAs("Oswin");
    }

    /// Sends a building request and answers its reply.
    DseBaseModify ask(int32_t type, int32_t bldId = 0, int32_t pos = 0, int32_t gold = 0, int32_t num = 0)
    {
        DceBaseModify request;
        request.set_type(type);
        request.set_bldid(bldId);
        request.set_pos(pos);
        request.set_gold(gold);
        // num goes only into requests that name a target level.
        if (num != 0) {
            request.set_num(num);
        }
        return send(request);
    }

    // Accepts only the reply that carries this request's sequence number, so pushes and answers to
    // other requests are skipped. The frames passed over are used up. Without a match the test is
    // marked failed but goes on with an empty reply.
    DseBaseModify send(const DceBaseModify& request)
    {
        const uint32_t sequence = client->send(request);
        while (auto frame = client->next()) {
            DseBaseModify reply;
            if (frame->id == kMessageId<DseBaseModify> && frame->index == sequence &&
                reply.ParseFromString(frame->body)) {
                return reply;
            }
        }
        ADD_FAILURE() << "no reply to type " << request.type();
        return {};
    }

    /// The server's buildings, through the building-data request.
    std::map<int32_t, ExBuilding> buildings()
    {
        // Keyed by id, so that a test can look a building up with at, which throws and so fails
        // the test when the building is gone.
        std::map<int32_t, ExBuilding> byId;
        const DseBaseModify data = ask(BaseOp::RefreshBuildings);
        for (const ExBuilding& b : data.bldlist()) {
            byId[b.id()] = b;
        }
        return byId;
    }

    // The clock must move before the tick, since the tick settles the jobs that have ended by the
    // new time.
    void advance(int64_t seconds)
    {
        now += seconds;
        server->tick();
    }
};

TEST_F(BuildingRules, AnUpgradeChargesItsCostRunsItsTimerAndRaisesTheLevel)
{
    // The yard stands at level 12, so row 413012 applies: 2000 wood, 1000 food and 300 s.
    const DseBaseModify first = ask(BaseOp::Upgrade, kYard, 103);
    ASSERT_EQ(first.ret(), 0);
    ASSERT_EQ(first.res_size(), 6) << "all six amounts";
    EXPECT_EQ(first.res(kWood), 2'000'000 - 2000);
    EXPECT_EQ(first.res(kFood), 2'000'000 - 1000);
    EXPECT_EQ(first.building().level(), 13) << "the level the job reaches";
    EXPECT_EQ(first.building().updatetime(), kStart + 300);
    EXPECT_EQ(first.queue().id(), 20000);
    EXPECT_EQ(first.queue().updatetm(), kStart + 300);
    EXPECT_EQ(first.queue().endtm(), 0) << "the slot stays open";
    EXPECT_EQ(first.queue().itemid(), 413000);
    EXPECT_EQ(first.queue().bldpos(), 103);

    EXPECT_EQ(ask(BaseOp::Upgrade, kYard, 103).ret(), 2109) << "a building with a running job";
    // The second yard takes the other slot. It leaves level 11, so it pays the 500 food of row
    // 413011 and runs for 400 s.
    EXPECT_EQ(ask(BaseOp::Upgrade, kSecondYard, 104).queue().id(), 21000);
    const DseBaseModify third = ask(BaseOp::Upgrade, kFarm, 100);
    EXPECT_EQ(third.ret(), 2102) << "every build slot is busy";
    EXPECT_EQ(third.res_size(), 6);
    EXPECT_EQ(third.res(kFood), first.res(kFood) - 500) << "a refusal takes nothing";

    // One second before the end neither the level nor the slot has changed; the next second
    // settles both.
    advance(299);
    EXPECT_EQ(buildings().at(kYard).level(), 12) << "the level rises when the job ends";
    EXPECT_EQ(ask(BaseOp::Upgrade, kFarm, 100).ret(), 2102);
    advance(1);
    EXPECT_EQ(buildings().at(kYard).level(), 13);
    EXPECT_EQ(buildings().at(kYard).updatetime(), 0);
    // At 300 s only the first yard's job has ended. The second yard's runs until 400 s, so the
    // free slot is 20000 again.
    EXPECT_EQ(ask(BaseOp::Upgrade, kFarm, 100).queue().id(), 20000) << "the ended job freed its slot";
    // The farm and the second yard now hold both slots, yet the answer is the keep's code and not
    // 2102, so the requirement is checked before the slots.
    EXPECT_EQ(ask(BaseOp::Upgrade, kYard, 103).ret(), 2105) << "level 13 needs a keep of level 20";
}

TEST_F(BuildingRules, InstantJobsAndSeveralLevelsAtOnceTakeTheGold)
{
    EXPECT_EQ(ask(BaseOp::UpgradeAtOnce, kYard, 103, 0).ret(), 2104) << "an instant job without gold";
    const DseBaseModify instant = ask(BaseOp::UpgradeAtOnce, kYard, 103, 40);
    ASSERT_EQ(instant.ret(), 0);
    EXPECT_EQ(instant.building().level(), 13);
    EXPECT_EQ(instant.building().updatetime(), 0);
    EXPECT_EQ(instant.queue().id(), 0) << "no queue";
    EXPECT_EQ(instant.res(kGold), 10'000 - 40);
    EXPECT_EQ(ask(BaseOp::UpgradeAtOnce, kFarm, 100, 1'000'000).ret(), 2104) << "more gold than the player has";

    // Two steps are paid in one request: 1000 wood from level 11 and 2000 from level 12. The 25
    // gold is named once for both.
    const DseBaseModify levels = ask(BaseOp::UpgradeToLevel, kSecondYard, 104, 25, 13);
    ASSERT_EQ(levels.ret(), 0);
    EXPECT_EQ(levels.level(), 13);
    EXPECT_EQ(levels.res(kWood), instant.res(kWood) - 1000 - 2000);
    EXPECT_EQ(buildings().at(kSecondYard).level(), 13);
    // The yard is now at 13. Level 14 has a row but leaving 13 needs the higher keep, while level
    // 15 has no row, which is answered with a code of its own.
    EXPECT_EQ(ask(BaseOp::UpgradeToLevel, kSecondYard, 104, 25, 14).ret(), 2105);
    EXPECT_EQ(ask(BaseOp::UpgradeToLevel, kSecondYard, 104, 25, 15).ret(), 2106) << "past the last row";
}

TEST_F(BuildingRules, AHarvestAfterAnHourCreditsTheStoreUpToItsCapacity)
{
    // The farm's row at level 12 gives 3600 food an hour in para1 and room for 5000 in para2, so
    // one hour yields 3600, still below the limit.
    advance(3600);
    const DseBaseModify harvest = ask(BaseOp::CollectProduction, kFarm);
    ASSERT_EQ(harvest.ret(), 0);
    EXPECT_EQ(harvest.res(kFood), 2'000'000 + 3600);
    EXPECT_EQ(harvest.building().store(), 0);
    EXPECT_EQ(harvest.building().producerestime(), kStart + 3600);
    // Production counts anew from the last harvest. Ten hours would give 36,000 food, but the
    // store stops at 5000.
    advance(10 * 3600);
    EXPECT_EQ(ask(BaseOp::CollectProduction, kFarm).res(kFood), 2'000'000 + 3600 + 5000) << "the store is full";
    EXPECT_EQ(ask(BaseOp::CollectProduction, 400000000).ret(), 2101) << "the keep produces nothing";
}

TEST_F(BuildingRules, AProductionBoostCostsItsGoldOnceADayAndTheBuildingDataKeepsIt)
{
    const DseBaseModify boost = ask(BaseOp::BoostProduction, kYard, 0, 40);
    ASSERT_EQ(boost.ret(), 0);
    // 86399 is one second less than the 86,400 of a full day.
    EXPECT_EQ(boost.building().effecttime(), kStart + 86399);
    // Kept across the refused second boost, so that the later check also shows that the refusal
    // took no gold.
    const int64_t goldLeft = boost.res(kGold);
    EXPECT_EQ(ask(BaseOp::BoostProduction, kYard, 0, 40).ret(), 1320) << "a boost still runs";
    EXPECT_EQ(buildings().at(kYard).effecttime(), kStart + 86399);
    // The clock lands exactly on effecttime, and at that second the boost has already ended.
    advance(86399);
    const DseBaseModify again = ask(BaseOp::BoostProduction, kYard, 0, 40);
    ASSERT_EQ(again.ret(), 0);
    EXPECT_EQ(again.res(kGold), goldLeft - 40);
    EXPECT_EQ(ask(BaseOp::BoostProduction, 400000000, 0, 40).ret(), 2101) << "the keep makes nothing to boost";

    // Filled in by hand because ask has no parameter for an item.
    DceBaseModify withItem;
    withItem.set_type(BaseOp::BoostProduction);
    withItem.set_bldid(kFarm);
    withItem.set_itemid(200028);
    withItem.set_itemcount(1);
    EXPECT_EQ(send(withItem).ret(), 1307) << "no such item in the bag";
}

TEST_F(BuildingRules, BuildingsAreBuiltRemovedAndMovedOnOpenPositions)
{
    // ask sets bldid but never bldtype, so this request does not say what to build.
    EXPECT_EQ(ask(BaseOp::Build, 0, 5).ret(), 2101) << "no type";
    DceBaseModify build;
    build.set_type(BaseOp::Build);
    build.set_bldtype(413000);
    build.set_pos(5);
    EXPECT_EQ(send(build).ret(), 2107) << "a taken position";
    build.set_pos(14);
    EXPECT_EQ(send(build).ret(), 2107) << "a lumber yard belongs to the outer ring";
    // Position 108 is open and in the outer ring, where a yard may stand. The new id is 413000 ×
    // 1000 + 108, and the 30 s come from row 413000.
    build.set_pos(108);
    const DseBaseModify built = send(build);
    ASSERT_EQ(built.ret(), 0);
    EXPECT_EQ(built.building().id(), 413000108);
    EXPECT_EQ(built.building().level(), 1);
    EXPECT_EQ(built.queue().updatetm(), kStart + 30);
    advance(30);
    EXPECT_EQ(buildings().at(413000108).level(), 1);

    const DseBaseModify removal = ask(BaseOp::Remove, kSecondYard);
    ASSERT_EQ(removal.ret(), 0);
    EXPECT_EQ(removal.building().optype(), 2);
    EXPECT_EQ(ask(BaseOp::Remove, 419000001).ret(), 2108) << "the one wall";
    // The removal is a timed job too: the building stays, marked with optype 2, until its time is
    // over, and 60 s are enough for that.
    advance(60);
    EXPECT_FALSE(buildings().contains(kSecondYard));

    EXPECT_EQ(ask(BaseOp::Move, kYard, 109).ret(), 2104) << "no move item and no gold";
    // The level stays at 12 but the id takes the new position, so later requests must name
    // 413000109 and no longer kYard.
    const DseBaseModify moved = ask(BaseOp::Move, kYard, 109, 10);
    ASSERT_EQ(moved.ret(), 0);
    EXPECT_EQ(moved.building().id(), 413000109);
    EXPECT_EQ(moved.res(kGold), 10'000 - 10);
    const auto after = buildings();
    EXPECT_FALSE(after.contains(kYard));
    EXPECT_EQ(after.at(413000109).level(), 12);
    // The farm holds position 100, so the two change places: the farm goes to 109 and its id
    // becomes 415000109.
    ASSERT_EQ(ask(BaseOp::Move, 413000109, 100, 10).ret(), 0) << "a swap with the farm";
    EXPECT_EQ(buildings().at(415000109).level(), 12);
}

TEST_F(BuildingRules, LandOpensOnceForItsCostAndTheKeepsLevel)
{
    DceBaseModify open;
    open.set_type(BaseOp::OpenLand);
    // The land that asks for level 99 is tried first, and its refusal has no effect on the land
    // opened next.
    open.set_posid(730010);
    EXPECT_EQ(send(open).ret(), 2111);
    open.set_posid(730009);
    const DseBaseModify opened = send(open);
    ASSERT_EQ(opened.ret(), 0);
    EXPECT_EQ(opened.res(kWood), 2'000'000 - 100);
    EXPECT_EQ(send(open).ret(), 2110) << "already open";
    DceBaseModify build;
    build.set_type(BaseOp::BuildAtOnce);
    build.set_bldtype(413000);
    // Position 17 is one of the two in the opened row's code. The refusal is the same 2107 that a
    // taken position gets.
    build.set_pos(17);
    build.set_gold(5);
    EXPECT_EQ(send(build).ret(), 2107) << "open now, but the inner city takes no lumber yard";
}

TEST_F(BuildingRules, ALoginDuringARemovalMarksTheBuildingAsBeingRemoved)
{
    ASSERT_EQ(ask(BaseOp::Remove, kSecondYard).ret(), 0);
    // The next sign-in's building push tells the client that the removal runs.
    client = std::make_unique<WireClient>(server->info().gamePort);
    // Signing in under the name SetUp used leads back to the same city, where the removal is still
    // running.
    client->auth(signInOverHttp(*server, "Oswin")["uid"]);
    ASSERT_TRUE(client->expect<DseAuthState>().pass());
    client->send(DceInit{});
    std::optional<DseBuilding> pushed;
    // Reads until no frame comes for 300 ms and keeps the last building list, since the push
    // arrives among the other frames of a login.
    while (auto frame = client->next(std::chrono::milliseconds(300))) {
        DseBuilding list;
        if (frame->id == kMessageId<DseBuilding> && list.ParseFromString(frame->body)) {
            pushed = list;
        }
    }
    ASSERT_TRUE(pushed);
    std::map<int32_t, int32_t> opTypes;
    for (const ExBuilding& b : pushed->building()) {
        opTypes[b.id()] = b.optype();
    }
    EXPECT_EQ(opTypes.at(kSecondYard), 2);
    // The untouched yard is the counterpart: the mark belongs to the building being removed and
    // not to the whole list.
    EXPECT_EQ(opTypes.at(kYard), 0);
}

} // namespace
} // namespace sandbox::test
