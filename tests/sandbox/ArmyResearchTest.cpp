// Training, traps, healing and research on the wire: costs charged, queue slots taken and freed, instant jobs that
// end at once and pay out at the collect, and refusals with real codes.
#include "SandboxRulesFixture.h"

#include "sandbox/rules/CityReplies.h"

#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DceScienceLst.pb.h"
#include "DseAuthState.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "DseScienceLst.pb.h"
#include "RequestOperations.h"

namespace sandbox::test {
namespace {

namespace Refusal = city::Refusal;

// Runs training, traps, healing and research for one veteran city over the wire, and reads or sets
// the player's troops inside the world where requests do not reach. SetUp writes small tables, and
// the expected costs and times are worked out from their numbers. A timed job takes two requests:
// the first charges the cost and takes the queue slot, the second collects once now has reached
// the end. The collects of training, traps and research name the queue id from the first reply,
// while healing's names none.
constexpr int32_t kInfantry = 107000;
constexpr int32_t kTrap = 108000;
constexpr int32_t kResearch = 750100;
constexpr int32_t kCamp = 423000004;
constexpr int64_t kStart = 1'800'000'000;

class ArmyResearch : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        now = kStart;
        makeContent("army-content");
        // The costs and the time are for one soldier. The two ratios belong to healing: 50 is a
        // percentage of the cost, 500 is thousandths of the time.
        write("soldier", R"(
            <row id="107000" type="1" level="1" time="10" wood="5" food="8" iron="0" copper="0"
                 resources_ratio="50" time_ratio="500"/>
            <row id="108000" type="101" level="1" time="30" wood="20" food="0" iron="5" copper="0"/>
        )");
        // A row's id is the research id plus the level, and the row holds the price of reaching
        // that level. In consume, a resource's index stands before its amount, so level 1 takes
        // 1000 of resource 0 and 500 of resource 1.
        write("research", R"(
            <row id="750100" level="0" max_lv="2"/>
            <row id="750101" level="1" max_lv="2" time="600" consume="0;1000|1;500"/>
            <row id="750102" level="2" max_lv="2" time="1200" consume="0;2000"/>
        )");
        // The training test relies on this row matching the veteran's camp, since its para2 is
        // what shortens the training.
        write("city_house", R"(<row id="423010" para2="25"/>)");
        startServer(Start::Veteran);
        uid = enterAs("Hild");
    }

    DseBaseModify ask(DceBaseModify request)
    {
        client->send(request);
        return client->expect<DseBaseModify>();
    }

    // Leaves out building, queue and gold, which a test adds where the job needs them.
    static DceBaseModify op(int32_t type, int32_t armyType = 0, int32_t count = 0)
    {
        DceBaseModify r;
        r.set_type(type);
        r.set_armytype(armyType);
        r.set_count(count);
        return r;
    }

    // Reads the world rather than a reply, to show what the server really holds. The troop is
    // copied out because the player may be touched only inside the callback. An id that is not
    // found gives a default Troop.
    Troop troopNow(int32_t id)
    {
        Troop found;
        server->withWorld([&](World& w) {
            for (const Troop& t : w.player(uid)->troops) {
                if (t.id == id) {
                    found = t;
                }
            }
        });
        return found;
    }

    std::string uid;
};

TEST_F(ArmyResearch, TrainingChargesTakesTheSlotAndPaysOutAtTheCollect)
{
    // The veteran already owns soldiers, so the test compares against this count instead of a
    // fixed number.
    const int32_t before = troopNow(kInfantry).free;
    DceBaseModify train = op(BaseOp::TrainTroops, kInfantry, 100);
    train.set_bldid(kCamp);
    const DseBaseModify started = ask(train);
    ASSERT_EQ(started.ret(), 0);
    ASSERT_EQ(started.res_size(), 6);
    // 100 soldiers at 5 wood and 8 food each cost 500 and 800.
    EXPECT_EQ(started.res(0), 2'000'000 - 500);
    EXPECT_EQ(started.res(1), 2'000'000 - 800);
    // The camp's 25 raises the speed and does not cut a quarter off the time: 100 soldiers at 10 s
    // are 1000 s, and 1000 / 1.25 = 800, where a plain cut would give 750.
    EXPECT_EQ(started.queue().updatetm(), kStart + 800) << "1000 s less the camp's 25 %";
    EXPECT_EQ(started.queue().endtm(), 0) << "the slot itself never runs out";
    EXPECT_EQ(started.army().train(), 100);
    EXPECT_EQ(ask(train).ret(), Refusal::QueueBusy);

    DceBaseModify collect = op(BaseOp::CollectTroops, kInfantry);
    collect.set_queueid(started.queue().id());
    EXPECT_EQ(ask(collect).ret(), Refusal::JobNotDone);
    // Moving the clock is enough here: the collect itself compares the job's end with the time,
    // and the exact end second counts as done.
    now += 800;
    const DseBaseModify collected = ask(collect);
    ASSERT_EQ(collected.ret(), 0);
    EXPECT_EQ(collected.army().free(), before + 100);
    EXPECT_EQ(collected.army().train(), 0);
    EXPECT_EQ(ask(collect).ret(), Refusal::NothingToCollect);
    EXPECT_EQ(ask(train).ret(), 0) << "the slot is free again";
}

TEST_F(ArmyResearch, InstantJobsHaveEndedAndCountOnlyAtTheCollect)
{
    const int32_t before = troopNow(kInfantry).free;
    DceBaseModify train = op(BaseOp::TrainTroopsAtOnce, kInfantry, 10);
    train.set_gold(40);
    const DseBaseModify started = ask(train);
    ASSERT_EQ(started.ret(), 0);
    EXPECT_EQ(started.res(5), 10'000 - 40);
    // The end equals the current time, so the job is over at once, yet the soldiers stay out of
    // the free count until they are collected.
    EXPECT_EQ(started.queue().updatetm(), kStart);
    EXPECT_EQ(troopNow(kInfantry).free, before);
    DceBaseModify collect = op(BaseOp::CollectTroops, kInfantry);
    collect.set_queueid(started.queue().id());
    EXPECT_EQ(ask(collect).army().free(), before + 10);

    const int32_t trapsBefore = troopNow(kTrap).free;
    DceBaseModify traps = op(BaseOp::BuildTrapsAtOnce, kTrap, 4);
    traps.set_gold(10);
    const DseBaseModify built = ask(traps);
    ASSERT_EQ(built.ret(), 0);
    DceBaseModify collectTraps = op(BaseOp::CollectTraps, kTrap);
    collectTraps.set_queueid(built.queue().id());
    const DseBaseModify walled = ask(collectTraps);
    EXPECT_EQ(walled.wall().count(), trapsBefore + 4);

    // The traps were collected above, so the slot is free and the refusal comes from the gold
    // alone.
    traps.set_gold(1'000'000);
    EXPECT_EQ(ask(traps).ret(), Refusal::NotEnoughGold);
    EXPECT_EQ(ask(op(BaseOp::TrainTroops, kTrap, 1)).ret(), Refusal::NoSuchKind) << "a trap is no soldier";
    EXPECT_EQ(ask(op(BaseOp::TrainTroops, kInfantry, 0)).ret(), Refusal::BadCount);
    // A million soldiers would need 5,000,000 wood, and the city began with 2,000,000.
    EXPECT_EQ(ask(op(BaseOp::TrainTroops, kInfantry, 1'000'000)).ret(), Refusal::NotEnoughResources);
}

TEST_F(ArmyResearch, HealingTakesTheWoundedThroughTheHospitalQueue)
{
    // The wounded are set directly in the world, so the test needs no battle.
    server->withWorld([&](World& w) {
        for (Troop& t : w.player(uid)->troops) {
            if (t.id == kInfantry) {
                t.hurt = 40;
            }
        }
    });
    const int32_t before = troopNow(kInfantry).free;
    DceBaseModify heal = op(BaseOp::Heal);
    ExOptArmy& line = *heal.add_optarmy();
    line.set_id(kInfantry);
    line.set_count(30);
    const DseBaseModify started = ask(heal);
    ASSERT_EQ(started.ret(), 0);
    // 30 soldiers at 5 wood make 150, and 50 % of that is 75. Their 300 s of training at 500
    // thousandths give the 150 s checked next.
    EXPECT_EQ(started.res(0), 2'000'000 - 75) << "half the training cost";
    EXPECT_EQ(started.queue().updatetm(), kStart + 150);
    ASSERT_EQ(started.curearmy_size(), 1);
    // Of the 40 wounded, 30 move from hurt to cure, and they become free only when the healing is
    // finished.
    EXPECT_EQ(started.curearmy(0).hurt(), 10);
    EXPECT_EQ(started.curearmy(0).cure(), 30);
    EXPECT_EQ(ask(heal).ret(), Refusal::BadCount) << "only 10 wounded are left";

    EXPECT_EQ(ask(op(BaseOp::FinishHealing)).ret(), Refusal::JobNotDone);
    now += 150;
    const DseBaseModify healed = ask(op(BaseOp::FinishHealing));
    ASSERT_EQ(healed.ret(), 0);
    EXPECT_EQ(healed.curearmy(0).free(), before + 30);
    EXPECT_EQ(troopNow(kInfantry).cure, 0);
}

TEST_F(ArmyResearch, AHealThatNamesGoldBuysWhatTheCityLacks)
{
    server->withWorld([&](World& w) {
        Player& p = *w.player(uid);
        // Healing 40 soldiers needs 40 × 5 × 50 % = 100 wood, so an empty store makes the first
        // request fail.
        p.resources.at(0) = 0;
        for (Troop& t : p.troops) {
            if (t.id == kInfantry) {
                t.hurt = 40;
            }
        }
    });
    DceBaseModify heal = op(BaseOp::Heal);
    ExOptArmy& line = *heal.add_optarmy();
    line.set_id(kInfantry);
    line.set_count(40);
    EXPECT_EQ(ask(heal).ret(), Refusal::NotEnoughResources) << "no wood and no gold named";
    // The same request goes out again with gold added. It can succeed only because the refusal
    // left all 40 wounded where they were.
    heal.set_gold(7);
    const DseBaseModify started = ask(heal);
    ASSERT_EQ(started.ret(), 0);
    EXPECT_EQ(started.res(0), 0);
    EXPECT_EQ(started.res(5), 10'000 - 7) << "the gold named is taken";
    EXPECT_EQ(started.curearmy(0).cure(), 40);
}

TEST_F(ArmyResearch, ResearchRunsToItsEndAndStopsAtItsHighestLevel)
{
    // The veteran knows the table's first lines; this one starts from nothing.
    server->withWorld([&](World& w) { w.player(uid)->features["research"]["levels"] = nlohmann::json::object(); });
    DceBaseModify research = op(BaseOp::Research);
    research.set_scienceid(kResearch);
    const DseBaseModify started = ask(research);
    ASSERT_EQ(started.ret(), 0);
    EXPECT_EQ(started.res(0), 2'000'000 - 1000);
    EXPECT_EQ(started.science().updatetime(), kStart + 600);
    EXPECT_EQ(started.science().needtime(), 600);
    EXPECT_EQ(ask(research).ret(), Refusal::QueueBusy);

    DceBaseModify finish = op(BaseOp::FinishResearch);
    finish.set_scienceid(kResearch);
    finish.set_queueid(started.queue().id());
    EXPECT_EQ(ask(finish).ret(), Refusal::JobNotDone);
    now += 600;
    const DseBaseModify done = ask(finish);
    ASSERT_EQ(done.ret(), 0);
    EXPECT_EQ(done.science().level(), 1);

    // Research paid with gold reaches level 2 in this one reply, without the collect that instant
    // training needs. With max_lv at 2, the next request is refused.
    DceBaseModify atOnce = op(BaseOp::ResearchAtOnce);
    atOnce.set_scienceid(kResearch);
    atOnce.set_gold(100);
    const DseBaseModify instant = ask(atOnce);
    ASSERT_EQ(instant.ret(), 0);
    EXPECT_EQ(instant.science().level(), 2);
    EXPECT_EQ(instant.res(5), 10'000 - 100);
    EXPECT_EQ(ask(atOnce).ret(), Refusal::MaxLevel);

    client->send(DceScienceLst{});
    const auto list = client->expect<DseScienceLst>();
    ASSERT_EQ(list.science_size(), 1);
    EXPECT_EQ(list.science(0).id(), kResearch);
    EXPECT_EQ(list.science(0).level(), 2);

    // A second connection signs in as the same player, so the level must come from what the server
    // keeps and not from the first connection.
    WireClient again(server->info().gamePort);
    again.auth(uid);
    ASSERT_TRUE(again.expect<DseAuthState>().pass());
    again.send(DceInit{});
    const auto snapshot = again.expect<DseInit>();
    ASSERT_EQ(snapshot.science_size(), 1) << "the next login shows the level reached";
    EXPECT_EQ(snapshot.science(0).level(), 2);
}

} // namespace
} // namespace sandbox::test
