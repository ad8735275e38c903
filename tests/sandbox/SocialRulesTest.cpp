// The lord's level on the wire: experience raises the lord on the clock and the player push tells of it, and the
// rewards owed are collected one level at a time, each paying its row's items, with a refusal for a level not owed.
#include "SandboxRulesFixture.h"

#include "DcePlayerModify.pb.h"
#include "DseBagItemLst.pb.h"
#include "DsePlayerModify.pb.h"
#include "DsePlayerPush.pb.h"
#include "RequestOperations.h"

namespace sandbox::test {
namespace {

// The tests put a level, experience and owed rewards straight into the World, then let a tick or a
// collect request act on them. Results are read both from the frames on the player's link and from
// a copy of the player taken out of the World. The level tells where the lord stands, and levelUp
// the next level whose reward is owed.
constexpr int64_t kStart = 1'800'000'000;

class SocialRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        // The clock and the table are set before the server starts, as its options refer to both.
        now = kStart;
        makeContent("sandbox-social");
        // A row's exp is what it takes to leave that level. Items and numbers pair up by position:
        // level 9 pays 3 of 200401 and 2 of 200310.
        write("player_level", R"(<row id="100108" level="8" exp="6400"/>
            <row id="100109" level="9" exp="8100" item_show="200401|200310" number_show="3|2"/>
            <row id="100110" level="10" exp="10000" item_show="200401" number_show="1"/>
            <row id="100111" level="11" exp="12100"/>
            <row id="100112" level="12" exp="14400"/>)");
        startServer(Start::Veteran);
        uid = enterAs("Lorelei");
    }

    Player lord()
    {
        Player copy;
        server->withWorld([&](World& world) { copy = *world.player(uid); });
        return copy;
    }

    DsePlayerModify collect(int32_t level)
    {
        DcePlayerModify request;
        request.set_type(PlayerOp::CollectLevelUpReward);
        request.set_level(level);
        client->send(request);
        return client->expect<DsePlayerModify>();
    }

    // Zero when the bag lacks the item, so a count taken before a reward works as a baseline
    // either way.
    static int32_t held(const Player& player, int32_t id)
    {
        for (const BagItem& item : player.bag) {
            if (item.id == id) {
                return item.count;
            }
        }
        return 0;
    }

    std::string uid;
};

TEST_F(SocialRules, ExperienceRaisesTheLordAsFarAsItCoversAndThePushTellsTheClient)
{
    server->withWorld([&](World& world) {
        Player& p = *world.player(uid);
        p.level = 9;
        p.levelUp = 9;
        // 18105 in all: 8100 lifts the lord to level 10, leaving 10005, and 10000 to level 11,
        // leaving 5, short of the 12100 needed next.
        p.exp = 8100 + 10000 + 5;
    });
    server->tick();
    const auto push = client->expect<DsePlayerPush>();
    EXPECT_EQ(push.level(), 11) << "level 9 needs 8100 and level 10 needs 10000";
    EXPECT_EQ(push.exp(), 5);
    EXPECT_EQ(push.maxexp(), 12100);
    EXPECT_EQ(lord().level, 11);
    EXPECT_EQ(lord().levelUp, 9) << "the rewards stay owed until collected";
}

TEST_F(SocialRules, RewardsAreCollectedALevelAtATimeAndPayTheirRowsItems)
{
    server->withWorld([&](World& world) {
        Player& p = *world.player(uid);
        p.level = 11;
        // Levels from levelUp up to but not including level are owed, here 9 and 10.
        p.levelUp = 9;
        // With no experience a tick cannot raise the lord, so level 11 holds throughout.
        p.exp = 0;
    });
    const int32_t speedUps = held(lord(), 200401);
    const int32_t wood = held(lord(), 200310);

    EXPECT_EQ(collect(10).ret(), 4130) << "level 9 comes first";
    const auto first = collect(9);
    EXPECT_EQ(first.ret(), 0);
    EXPECT_EQ(first.type(), PlayerOp::CollectLevelUpReward);
    // The bag list follows a paid reward and must be taken off the link, or the next collect would
    // read it as its answer. A refusal is followed by no such read.
    client->expect<DseBagItemLst>();
    EXPECT_EQ(held(lord(), 200401), speedUps + 3);
    EXPECT_EQ(held(lord(), 200310), wood + 2);
    EXPECT_EQ(lord().levelUp, 10);

    EXPECT_EQ(collect(10).ret(), 0);
    client->expect<DseBagItemLst>();
    // Counted from the start: 3 from level 9 and 1 from level 10.
    EXPECT_EQ(held(lord(), 200401), speedUps + 4);
    EXPECT_EQ(lord().levelUp, 11);
    EXPECT_EQ(collect(11).ret(), 4130) << "nothing is owed for the level the lord is at";
    EXPECT_EQ(lord().levelUp, 11);
}

} // namespace
} // namespace sandbox::test
