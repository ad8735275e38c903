// The queue rules on the wire: the list, rents, speed-ups, help and cancels of a running job, in stepped time.
#include "SandboxRulesFixture.h"

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/Buildings.h"

#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DceQueue.pb.h"
#include "DseAuthState.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "DseQueue.pb.h"
#include "RequestOperations.h"

namespace sandbox::test {
namespace {

// Runs one building job of 3600 s and checks what speed-ups, a cancel, a rent and a call for help
// do to its slot. The tests start the job through a request type that the fixture adds to the
// server's rules, then send the real queue operations and compare the reply's end time, resources
// and building. Time moves when a test adds to the clock, so end times can be compared exactly. An
// operation on an idle slot answers 1201, which the tests also use to see that a job is gone.
constexpr int64_t kStart = 1'800'000'000;
/// A request type of this test alone: it starts an upgrade of the main building to level 16 in slot 20000.
constexpr int kStartJob = 99;
constexpr int kJobSeconds = 3600;
constexpr int32_t kSpeedUpItem = 200010;
constexpr int kItemSeconds = 600;
constexpr int kGoldEntry = static_cast<int>(Resource::Gold);

class QueueRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        now = kStart;
        makeContent("sandbox-queues");
        // The first item takes 600 s off a job through its para3. The second has another type, so
        // it must be refused although its para1 also says 600.
        write("items",
              fmt::format("<row id=\"{}\" type=\"2\" para3=\"{}\"/><row id=\"200020\" type=\"1\" para1=\"600\"/>",
                          kSpeedUpItem, kItemSeconds));
        // The upgrade to level 16 is priced by this row, and a cancel gives half of it back.
        write("city_house", "<row id=\"400015\" wood=\"1000\" food=\"800\" iron=\"200\" stone=\"100\"/>");

        startServer(Start::Veteran, [](Options& o) {
            o.moreRules = [](Rules& rules) {
                // The rule never looks at the request's fields. It needs the main building and the
                // base build slot to exist, which holds for a veteran's city.
                rules.on<DceBaseModify>(kStartJob, [](Context& ctx, const DceBaseModify&) {
                    Player& p = ctx.player();
                    buildings::startUpgrade(p, *p.building(BuildingType::Main * 1000), *p.queue(QueueId::BaseBuild),
                                            ctx.now(), kJobSeconds);
                    // Two of the item, one for each of the two item speed-ups in a single test.
                    p.bag.push_back({kSpeedUpItem, 2});
                    ctx.reply(DseBaseModify{});
                });
            };
        });
        enterAs("Ottilie");
    }

    // Sends one queue operation and waits for its reply. An item id of 0 stands for no item.
    DseBaseModify ask(int type, int32_t queueId, int32_t itemId = 0)
    {
        DceBaseModify request;
        request.set_type(type);
        request.set_queueid(queueId);
        request.set_itemid(itemId);
        client->send(request);
        return client->expect<DseBaseModify>();
    }

    // Waits for the reply, so the job is running when this returns. The slot passed is not used.
    void startJob() { ask(kStartJob, 0); }
};

TEST_F(QueueRules, TheQueueListAnswersWithEverySlot)
{
    client->send(DceQueue{});
    const auto list = client->expect<DseQueue>();
    ASSERT_GT(list.queue_size(), 2);
    EXPECT_EQ(list.queue(0).id(), QueueId::BaseBuild);
    EXPECT_EQ(list.queue(0).endtm(), 0) << "an open slot";
}

TEST_F(QueueRules, AGoldSpeedUpChargesTheTimeLeftAndEndsTheJobAtOnce)
{
    startJob();
    // Half the job is done, so 1800 s are left to pay for.
    now += kJobSeconds / 2;
    const auto reply = ask(BaseOp::SpeedUpWithGold, QueueId::BaseBuild);
    ASSERT_EQ(reply.ret(), 0);
    ASSERT_EQ(reply.res_size(), kResourceCount) << "all six amounts";
    // 1800 s left: 1800 / (60 × 0.5^0.2) = 34.46..., as the client prices it.
    EXPECT_EQ(reply.res(kGoldEntry), 10'000 - 34);
    // An ended job carries the present moment as its end time, here 1800 s after the start.
    EXPECT_EQ(reply.queue().updatetm(), kStart + kJobSeconds / 2);
    EXPECT_EQ(reply.building().level(), 16) << "the level the job reaches";
    EXPECT_EQ(reply.building().updatetime(), kStart + kJobSeconds / 2);

    EXPECT_EQ(ask(BaseOp::SpeedUpWithGold, QueueId::BaseBuild).ret(), 1201) << "nothing runs any more";
}

TEST_F(QueueRules, FreeAndItemSpeedUpsFollowTheirRules)
{
    startJob();
    EXPECT_EQ(ask(BaseOp::SpeedUpFree, QueueId::BaseBuild).ret(), 1202) << "an hour left is not free";
    EXPECT_EQ(ask(BaseOp::SpeedUpWithItem, QueueId::BaseBuild, 200020).ret(), 1203) << "not a speed-up item";
    EXPECT_EQ(ask(BaseOp::SpeedUpWithItem, QueueId::BaseBuild, 200099).ret(), 1203) << "not in the bag";

    const auto item = ask(BaseOp::SpeedUpWithItem, QueueId::BaseBuild, kSpeedUpItem);
    ASSERT_EQ(item.ret(), 0);
    // The end moves from 3600 s to 3000 s after the start.
    EXPECT_EQ(item.queue().updatetm(), kStart + kJobSeconds - kItemSeconds);
    EXPECT_EQ(item.res(kGoldEntry), 10'000) << "an item costs no gold";
    // The client sends an item that finishes the job as the free speed-up with the item: it is spent, not refused.
    const auto finishing = ask(BaseOp::SpeedUpFree, QueueId::BaseBuild, kSpeedUpItem);
    ASSERT_EQ(finishing.ret(), 0);
    EXPECT_EQ(finishing.queue().updatetm(), kStart + kJobSeconds - 2 * kItemSeconds);

    now += kJobSeconds - 2 * kItemSeconds - 200; // 200 s left, within the free time
    const auto free = ask(BaseOp::SpeedUpFree, QueueId::BaseBuild);
    ASSERT_EQ(free.ret(), 0);
    // The last 200 s are dropped, so the job ends now.
    EXPECT_EQ(free.queue().updatetm(), now.load());
}

TEST_F(QueueRules, ACancelGivesHalfTheCostsBackAndUndoesTheLevel)
{
    EXPECT_EQ(ask(BaseOp::CancelQueue, QueueId::BaseBuild).ret(), 1201) << "an idle slot";
    startJob();
    const auto reply = ask(BaseOp::CancelQueue, QueueId::BaseBuild);
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(reply.queue().id(), QueueId::BaseBuild);
    // Half of the row's 1000 wood is 500. The start took nothing from the player, so the refund
    // comes on top of the full 2,000,000.
    EXPECT_EQ(reply.res(static_cast<int>(Resource::Wood)), 2'000'000 + 500);
    EXPECT_EQ(reply.res(static_cast<int>(Resource::Food)), 2'000'000 + 400);
    // The 50 silver is half of the 100 in the row's stone column.
    EXPECT_EQ(reply.res(static_cast<int>(Resource::Silver)), 200'000 + 50);

    client->send(DceQueue{});
    const auto list = client->expect<DseQueue>();
    EXPECT_EQ(list.queue(0).updatetm(), 0) << "the slot is free again";
    EXPECT_EQ(ask(BaseOp::CancelQueue, QueueId::BaseBuild).ret(), 1201);
}

TEST_F(QueueRules, ARentOpensABuildSlotForGold)
{
    // Slot 30009 is refused with a code of its own, before any gold is spent.
    EXPECT_EQ(ask(BaseOp::RentQueue, 30009).ret(), 1204) << "only build slots are rented";
    const auto reply = ask(BaseOp::RentQueue, QueueId::SecondExtraBuild);
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(reply.queue().id(), QueueId::SecondExtraBuild);
    EXPECT_EQ(reply.queue().type(), QueueType::Building);
    EXPECT_EQ(reply.queue().endtm(), 0);
    EXPECT_EQ(reply.res(kGoldEntry), 10'000 - 1) << "one rent unit at the configured price";
}

TEST_F(QueueRules, NobodyCanBeAskedForHelp)
{
    // An idle slot is refused first. Once a job runs, the answer changes to 1205, as there is
    // nobody to ask.
    EXPECT_EQ(ask(BaseOp::AskHelp, QueueId::BaseBuild).ret(), 1201);
    startJob();
    EXPECT_EQ(ask(BaseOp::AskHelp, QueueId::BaseBuild).ret(), 1205);
}

} // namespace
} // namespace sandbox::test
