// The world rules on the wire: the seeded map and its area replies, a dispatch with its march push and watchtower
// report, the refusals, a recall, favourites and the troop resync; trades and reinforcements between allies and the
// small fortresses of the alliance points.
#include "SandboxClient.h"

#include "DceAllianceOpt.pb.h"
#include "DceSynUserData.pb.h"
#include "DceWorldOpt.pb.h"
#include "DceWorldPoint.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAuthState.pb.h"
#include "DseMailPush.pb.h"
#include "DseSynUserData.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPoint.pb.h"
#include "DseWorldPush.pb.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>

namespace sandbox::test {
namespace {

constexpr int64_t kStart = 1'700'000'000;
// Points are numbered row by row: a grid id is y * 1501 + x, so id 1502 is x 1, y 1. The tests
// take ids apart with % and /, and move by a row by adding kWidth.
constexpr int kWidth = 1501;

// Puts two veterans on one server, each with a connection of its own, so a test can see what the
// acting player gets and what the other one hears. Time moves only when a test changes now.
class WorldRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options o;
        o.credential = kCredential;
        o.contentDir = std::string(RV_TEST_BUILD_DIR) + "/content";
        o.start = Start::Veteran;
        o.clock = [this] { return now.load(); };
        o.log = [](std::string_view) {};
        // The flag is read here, so a derived fixture has to set it before SetUp, in its
        // constructor.
        o.neighbours = neighbours;
        server = std::make_unique<Server>(std::move(o));
        server->start();
        // The player joins before the rival, and the tests on the throne and the fortresses count
        // on the first city being the player's.
        player = join("Rolf", playerUid);
        rival = join("Gorm", rivalUid);
    }

    // Connects a further player and hands the uid back through the parameter. The checks are
    // EXPECT because the function returns a value.
    std::unique_ptr<WireClient> join(const std::string& name, std::string& uid)
    {
        auto client = std::make_unique<WireClient>(server->info().gamePort);
        uid = signInOverHttp(*server, name)["uid"].get<std::string>();
        client->auth(uid);
        EXPECT_TRUE(client->expect<DseAuthState>().pass());
        // Empties the connection until it is quiet for 200 ms; otherwise a later await could take
        // a push from the sign-in for the one it is after.
        while (client->next(std::chrono::milliseconds(200))) {
        }
        return client;
    }

    /// The next message of a kind, skipping what comes before it.
    template <class M>
    static M await(WireClient& client)
    {
        // Frames of other kinds are dropped for good, so awaits have to follow the order in which
        // messages arrive. When none comes, the failure is recorded and an empty message returned.
        while (auto frame = client.next()) {
            if (frame->id == kMessageId<M>) {
                M message;
                EXPECT_TRUE(message.ParseFromString(frame->body));
                return message;
            }
        }
        ADD_FAILURE() << "no message " << kMessageId<M>;
        return M{};
    }

    // A push that arrives ahead of the reply is lost to the caller, one that arrives after it can
    // still be awaited. Tests that expect a push from their request rely on the reply coming
    // first.
    DseWorldOpt ask(WireClient& client, DceWorldOpt request)
    {
        client.send(request);
        return await<DseWorldOpt>(client);
    }

    static DceWorldOpt op(int type, int grid = 0)
    {
        DceWorldOpt request;
        request.set_type(type);
        request.set_gridid(grid);
        return request;
    }

    // Reads the server's own state instead of asking over the wire, so it takes no message off a
    // connection. The uid must be that of a player who has signed in.
    int32_t cityOf(const std::string& uid)
    {
        int32_t grid = 0;
        server->withWorld([&](World& world) { grid = world.player(uid)->cityGrid; });
        return grid;
    }

    // Looks at the first troop entry, the same one firstSoldier names, so the two can be used
    // together. It throws if the player has no troops.
    int32_t freeSoldiers(const std::string& uid)
    {
        int32_t free = 0;
        server->withWorld([&](World& world) { free = world.player(uid)->troops.at(0).free; });
        return free;
    }

    int32_t firstSoldier(const std::string& uid)
    {
        int32_t id = 0;
        server->withWorld([&](World& world) { id = world.player(uid)->troops.at(0).id; });
        return id;
    }

    /// The first point of a kind that an area reply around the player's city lists.
    int32_t pointOfKind(int32_t kind)
    {
        // Looks from the player's city whoever the test is about. Grid 0 stands for not found, so
        // callers check for it before they use the result as a target.
        DceWorldOpt request = op(WorldOp::LoadArea, cityOf(playerUid));
        request.set_timestamp(77);
        const DseWorldOpt area = ask(*player, request);
        for (const ExWorldPoint& point : area.worldpt()) {
            if (point.pttype() == kind) {
                return point.gridid();
            }
        }
        return 0;
    }

    // Builds a march with a single kind of soldier and checks nothing, so that counts the server
    // must refuse can be sent as well.
    DceWorldOpt march(int type, int32_t target, int32_t soldier, int32_t count)
    {
        DceWorldOpt request = op(WorldOp::SendMarch, target);
        request.mutable_marchuse()->set_marchtype(type);
        ExMarchArmy* army = request.mutable_marchuse()->add_army();
        army->set_armyid(soldier);
        army->set_count(count);
        return request;
    }

    /// The next watchtower report that reaches the client.
    static DseWorldPush awaitReport(WireClient& client)
    {
        // Other world pushes on the way are dropped, so a test that needs one of them has to await
        // it before the report.
        for (;;) {
            const DseWorldPush push = await<DseWorldPush>(client);
            if (push.type() == 31) {
                return push;
            }
        }
    }

    // Off by default: a march the neighbours start would mix its pushes with those a test waits
    // for.
    bool neighbours = false;
    // Declared before the server because the server's clock reads it. Members are destroyed in
    // reverse order, so the connections close first, then the server, and the clock value goes
    // after both.
    std::atomic<int64_t> now{kStart};
    std::unique_ptr<Server> server;
    std::unique_ptr<WireClient> player;
    std::unique_ptr<WireClient> rival;
    std::string playerUid;
    std::string rivalUid;
};

// Takes each point of the reply apart into column and row and checks the parity of their sum: id
// 1501 is x 0, y 1, an odd sum and so a corner, while id 1502 is x 1, y 1, an even sum and so a
// tile.
TEST_F(WorldRules, AnAreaReplyEchoesItsStampAndKeepsTheParityOfThePlaces)
{
    DceWorldOpt request = op(WorldOp::LoadArea, cityOf(playerUid));
    request.set_timestamp(1234);
    const DseWorldOpt area = ask(*player, request);
    EXPECT_EQ(area.ret(), 0);
    EXPECT_EQ(area.timestamp(), 1234);
    bool sawCity = false;
    bool sawMine = false;
    for (const ExWorldPoint& point : area.worldpt()) {
        const int32_t x = point.gridid() % kWidth;
        const int32_t y = point.gridid() / kWidth;
        // Cities, the throne and the fortresses stand on the corners where tiles meet; the rest on tiles.
        const bool onCorner = point.pttype() == 1 || point.pttype() == 8 || point.pttype() == 11;
        EXPECT_EQ((x + y) % 2, onCorner ? 1 : 0) << "point " << point.gridid();
        // The last column, x 1500, holds no point.
        EXPECT_LT(x, kWidth - 1);
        sawCity = sawCity || point.gridid() == cityOf(playerUid);
        sawMine = sawMine || point.pttype() == 3;
    }
    EXPECT_TRUE(sawCity);
    EXPECT_TRUE(sawMine);
    EXPECT_TRUE(server->unknownRequests().empty());
}

TEST_F(WorldRules, TheThroneAndTheFortressesStandByTheFirstCityAndTakeUpTheirLand)
{
    const int32_t home = cityOf(playerUid);
    const int32_t throne = pointOfKind(8);
    const int32_t fortress = pointOfKind(11);
    ASSERT_NE(throne, 0);
    ASSERT_NE(fortress, 0);
    // Column and row are compared apart, as a plain difference of ids would mix the two: one row
    // is already 1501.
    for (const int32_t landmark : {throne, fortress}) {
        EXPECT_LE(std::abs(landmark % kWidth - home % kWidth), 3) << landmark;
        EXPECT_LE(std::abs(landmark / kWidth - home / kWidth), 9) << landmark;
    }
    // A city cannot move onto the throne's tiles nor the fortress's.
    EXPECT_EQ(ask(*player, op(WorldOp::RelocateWithItem, throne)).ret(), 1604);
    // Two rows down in the same column. The parity is that of the throne, so this is a corner,
    // where a city could otherwise stand; the refusal comes from the land the throne takes up.
    EXPECT_EQ(ask(*player, op(WorldOp::RelocateWithItem, throne + 2 * kWidth)).ret(), 1604);
    // One column to the right of the fortress, to show that its land is wider than its own point.
    EXPECT_EQ(ask(*player, op(WorldOp::RelocateWithItem, fortress + 1)).ret(), 1604);
    EXPECT_EQ(cityOf(playerUid), home);
}

TEST_F(WorldRules, AMovedCityIsAnnouncedToEveryone)
{
    const int32_t home = cityOf(playerUid);
    // Twenty columns left and forty rows up. The sum of the coordinates changes by 60, an even
    // number, so the target is a corner again. The city's column has to be at least 20, or the id
    // would fall into the row before.
    const int32_t to = home - 20 - 40 * kWidth;
    const DseWorldOpt moved = ask(*player, op(WorldOp::RelocateWithItem, to));
    ASSERT_EQ(moved.ret(), 0);
    EXPECT_EQ(cityOf(playerUid), to);
    // The one who moved gets the push too, after the reply, not just the onlooker.
    for (WireClient* client : {player.get(), rival.get()}) {
        const DseWorldPush push = await<DseWorldPush>(*client);
        EXPECT_EQ(push.type(), 41);
        EXPECT_EQ(push.oldcitypoint(), home);
        EXPECT_EQ(push.newcitypoint().gridid(), to);
        EXPECT_EQ(push.newcitypoint().pttype(), 1);
    }
}

TEST_F(WorldRules, MinesAndMonstersOfAnAreaLastBeyondNow)
{
    // A client drops a mine or monster whose end time has passed: the seeded ones must end in the future.
    DceWorldOpt request = op(WorldOp::LoadArea, cityOf(playerUid));
    request.set_timestamp(5);
    const DseWorldOpt area = ask(*player, request);
    // Counts what was checked, so an area without mines and monsters fails instead of passing with
    // nothing looked at.
    int seen = 0;
    for (const ExWorldPoint& point : area.worldpt()) {
        // A mine keeps its end time in res and a monster in monster, so the kind decides which one
        // is read.
        if (point.pttype() == 3) {
            EXPECT_GT(point.res().finishtm(), kStart) << "mine " << point.gridid();
            ++seen;
        } else if (point.pttype() == 5) {
            EXPECT_GT(point.monster().finishtm(), kStart) << "monster " << point.gridid();
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

TEST_F(WorldRules, TheMemberPointsListTheAllianceCitiesOrNothing)
{
    DceWorldPoint request;
    request.set_type(1);
    player->send(request);
    const DseWorldPoint alone = await<DseWorldPoint>(*player);
    EXPECT_EQ(alone.type(), 1);
    EXPECT_EQ(alone.alngrids_size(), 0) << "a player without an alliance has no member points";
    EXPECT_TRUE(server->unknownRequests().empty());
}

// Sends four marches that must fail, 1601 for a target that cannot be gathered from and 1602 for a
// number of soldiers that cannot go.
TEST_F(WorldRules, ADispatchIsRefusedWithoutATargetOrTroops)
{
    const int32_t soldier = firstSoldier(playerUid);
    const int32_t free = freeSoldiers(playerUid);
    struct Case {
        int type;
        int32_t target;
        int32_t count;
        int32_t ret;
    };
    const int32_t mine = pointOfKind(3);
    ASSERT_NE(mine, 0);
    // The counts lie just outside what is allowed: one more than the free soldiers, and none. The
    // rival's city does exist, but it is no mine, so it gets the same answer as the bare point 5.
    for (const Case c : {Case{MarchType::Gather, 5, 10, 1601}, Case{MarchType::Gather, mine, free + 1, 1602},
                         Case{MarchType::Gather, mine, 0, 1602}, Case{MarchType::Gather, cityOf(rivalUid), 10, 1601}}) {
        EXPECT_EQ(ask(*player, march(c.type, c.target, soldier, c.count)).ret(), c.ret) << "target " << c.target;
    }
    EXPECT_EQ(freeSoldiers(playerUid), free) << "a refused march takes no soldiers";
}

// The rival marches at the player, so one dispatch can be followed on both connections: the march
// on the sender's, the watchtower report on the target's.
TEST_F(WorldRules, AnAttackIsPushedToItsSenderAndReportedToItsTarget)
{
    const int32_t soldier = firstSoldier(rivalUid);
    const int32_t free = freeSoldiers(rivalUid);
    const DseWorldOpt sent = ask(*rival, march(MarchType::Plain, cityOf(playerUid), soldier, 10));
    ASSERT_EQ(sent.ret(), 0);
    EXPECT_EQ(sent.march_size(), 0) << "the reply makes no march; the push does";
    const DseWorldPush added = await<DseWorldPush>(*rival);
    EXPECT_EQ(added.type(), 1);
    ASSERT_EQ(added.march_size(), 1);
    EXPECT_EQ(added.march(0).matchgroup(), 0);
    // The ten soldiers leave the free count at dispatch, not on arrival.
    EXPECT_EQ(freeSoldiers(rivalUid), free - 10);

    const DseWorldPush report = await<DseWorldPush>(*player);
    EXPECT_EQ(report.type(), 31);
    ASSERT_EQ(report.tower_size(), 1);
    // The target is told the same arrival second that the sender's march carries.
    EXPECT_EQ(report.tower(0).arrivaltime(), added.march(0).finishtm());
    EXPECT_EQ(report.tower(0).march().user().userid(), rivalUid);

    DceWorldOpt recall = op(WorldOp::Recall);
    recall.set_marchid(added.march(0).id());
    // The refused recall comes before the granted one, while the march is still out, so 1603 is
    // about who asks and not about a march that is gone.
    EXPECT_EQ(ask(*player, recall).ret(), 1603) << "only its owner recalls a march";
    EXPECT_EQ(ask(*rival, recall).ret(), 0);
    // One recall gives two pushes: type 3 to the sender, and to the target a report whose arrival
    // time of 0 takes the warning back.
    EXPECT_EQ(await<DseWorldPush>(*rival).type(), 3);
    EXPECT_EQ(await<DseWorldPush>(*player).tower(0).arrivaltime(), 0) << "the report ends";
}

// Lets an attack arrive and compares the two mails it leaves, one for each side and each written
// from that side's view.
TEST_F(WorldRules, AnAttackOnACityFilesABattleReportForBothSides)
{
    const int32_t soldier = firstSoldier(rivalUid);
    ASSERT_EQ(ask(*rival, march(MarchType::Plain, cityOf(playerUid), soldier, 10)).ret(), 0);
    // The march is copied out, as the push it belongs to is a temporary that ends with this line.
    const ExWorldMarch out = await<DseWorldPush>(*rival).march(0);
    // The clock is set to the arrival itself and no request follows, so the server has to settle
    // the battle by its own running.
    now = out.finishtm();

    const DseMailPush attacker = await<DseMailPush>(*rival);
    ASSERT_EQ(attacker.mail().type(), 6);
    const ExMail4Battle& seen = attacker.mail().battlemail();
    EXPECT_TRUE(seen.attackside());
    EXPECT_EQ(seen.fighttype(), 2) << "a battle at a player's city";
    EXPECT_EQ(seen.grid(), cityOf(playerUid));
    ASSERT_EQ(seen.atkplayer_size(), 1);
    EXPECT_EQ(seen.atkplayer(0).user().userid(), rivalUid);
    ASSERT_EQ(seen.atkplayer(0).army_size(), 1);
    // The ten soldiers sent are all still counted as left.
    EXPECT_EQ(seen.atkplayer(0).army(0).leftcnt(), 10);
    ASSERT_EQ(seen.defplayer_size(), 1);
    EXPECT_EQ(seen.defplayer(0).user().userid(), playerUid);
    EXPECT_TRUE(seen.defplayer(0).has_turret()) << "the city's turret fights";
    EXPECT_GT(seen.defmaxarmy(), 0);
    EXPECT_GT(attacker.unread(1), 0) << "a report counts in the reports' group";

    const DseMailPush defender = await<DseMailPush>(*player);
    ASSERT_EQ(defender.mail().type(), 6);
    EXPECT_FALSE(defender.mail().battlemail().attackside());
    // The win flag is relative to the reader, so the two mails must disagree on it.
    EXPECT_EQ(defender.mail().battlemail().win(), !seen.win()) << "one side wins";
    // Each side has a mail with its own id, not a shared one.
    EXPECT_NE(defender.mail().id(), attacker.mail().id());
}

// Walks a gathering march through its stages. Each push carries the end time of the next stage,
// and the test sets the clock to that time: arrival, then a full load, then home.
TEST_F(WorldRules, AGathererFillsItsLoadAndBringsItHome)
{
    const int32_t soldier = firstSoldier(playerUid);
    const int32_t free = freeSoldiers(playerUid);
    const int32_t mine = pointOfKind(3);
    ASSERT_EQ(ask(*player, march(MarchType::Gather, mine, soldier, 20)).ret(), 0);
    const ExWorldMarch out = await<DseWorldPush>(*player).march(0);

    now = out.finishtm();
    // Arrival is a push of type 5 whose march has state 1 and now ends when the load is full, not
    // when it is home.
    const DseWorldPush won = await<DseWorldPush>(*player);
    EXPECT_EQ(won.type(), 5);
    const ExWorldMarch gathering = won.march(0);
    EXPECT_EQ(gathering.marchstate(), 1);
    EXPECT_GT(gathering.tarpt().res().maxget(), 0);
    EXPECT_GT(gathering.tarpt().res().speed(), 0);

    now = gathering.finishtm();
    // The way home is a push of type 1 for the march with state 2 and the player's own city as its
    // target.
    const DseWorldPush full = await<DseWorldPush>(*player);
    EXPECT_EQ(full.type(), 1);
    EXPECT_EQ(full.march(0).marchstate(), 2);
    EXPECT_EQ(full.march(0).targridid(), cityOf(playerUid));

    now = full.march(0).finishtm();
    // The last step is not read from a world push: the client asks for its troops and finds the
    // soldiers free again.
    player->send(DceSynUserData{});
    const DseSynUserData back = await<DseSynUserData>(*player);
    EXPECT_EQ(back.type(), 1);
    ASSERT_GE(back.army_size(), 1);
    EXPECT_EQ(back.army(0).free(), free) << "the soldiers are home";
    EXPECT_EQ(freeSoldiers(playerUid), free);
}

// Tries a scouting with one silver too few and then with seven to spare, so both the refusal and
// the exact price show.
TEST_F(WorldRules, ScoutsCostTheSilverTheScoutAnswerNamedAndComeBackWithoutAFight)
{
    const int32_t target = cityOf(rivalUid);
    const DseWorldOpt need = ask(*player, op(WorldOp::ScoutInfo, target));
    ASSERT_EQ(need.ret(), 0);
    const int32_t cost = need.scoutneed().scoutcost();
    ASSERT_GT(cost, 0);
    // Reads the amount anew at each call, so the same lambda serves before and after a dispatch.
    auto silver = [&] {
        int64_t amount = 0;
        server->withWorld([&](World& world) { amount = world.player(playerUid)->resource(Resource::Silver); });
        return amount;
    };
    // The cost is the one the scout answer named; one silver less has to fail with 1607.
    server->withWorld([&](World& world) { world.player(playerUid)->resource(Resource::Silver) = cost - 1; });
    DceWorldOpt scouts = op(WorldOp::SendMarch, target);
    scouts.mutable_marchuse()->set_marchtype(MarchType::Scout);
    EXPECT_EQ(ask(*player, scouts).ret(), 1607);
    EXPECT_EQ(silver(), cost - 1) << "a refused scouting costs nothing";

    server->withWorld([&](World& world) { world.player(playerUid)->resource(Resource::Silver) = cost + 7; });
    ASSERT_EQ(ask(*player, scouts).ret(), 0) << "scouts need no soldiers";
    EXPECT_EQ(silver(), 7);
    const ExWorldMarch out = await<DseWorldPush>(*player).march(0);
    // The duration promised in the scout answer must be that of the march, not merely close to it.
    EXPECT_EQ(out.finishtm() - out.starttm(), need.scoutneed().scouttime());
    EXPECT_EQ(out.army_size(), 0);

    now = out.finishtm();
    const DseWorldPush back = await<DseWorldPush>(*player);
    // Type 5 also tells of an arrival without a fight, and the march in it is already on its way
    // back with state 2.
    EXPECT_EQ(back.type(), 5);
    EXPECT_FALSE(back.fightrst().hasbattle());
    EXPECT_EQ(back.march(0).marchstate(), 2);
}

// Puts one march through held items, bought items and recalls. The clock stands still and each
// refusal has to leave the march as it is, or the free recall at the end would find nothing to
// turn home.
TEST_F(WorldRules, MarchItemsArePaidForFromTheBagOrWithGold)
{
    const int32_t soldier = firstSoldier(playerUid);
    ASSERT_EQ(ask(*player, march(MarchType::Gather, pointOfKind(3), soldier, 10)).ret(), 0);
    const ExWorldMarch out = await<DseWorldPush>(*player).march(0);
    constexpr int32_t kSpeedItem = 200401;
    int64_t gold = 0;
    server->withWorld([&](World& world) {
        Player* p = world.player(playerUid);
        // Puts exactly one piece into the bag. The second use below is expected to fail, so the
        // veteran must not own this item already.
        p->bag.push_back({kSpeedItem, 1});
        gold = p->resource(Resource::Gold);
    });

    DceWorldOpt held = op(WorldOp::SpeedUpWithItem);
    held.set_marchid(out.id());
    held.set_itemid(kSpeedItem);
    ASSERT_EQ(ask(*player, held).ret(), 0);
    const DseWorldPush faster = await<DseWorldPush>(*player);
    EXPECT_EQ(faster.type(), 2);
    const int64_t left = out.finishtm() - now;
    // Half is rounded down before it is taken off: with 101 seconds left, 50 go and 51 remain, so
    // the odd second stays with the march.
    EXPECT_EQ(faster.march(0).finishtm(), now + (left - left / 2)) << "half the time left is taken off";
    EXPECT_EQ(ask(*player, held).ret(), 1608) << "the one held item is used up";

    DceWorldOpt bought = op(WorldOp::SpeedUpBuyingItem);
    bought.set_marchid(out.id());
    bought.set_itemid(kSpeedItem);
    ASSERT_EQ(ask(*player, bought).ret(), 0);
    int64_t after = 0;
    server->withWorld([&](World& world) { after = world.player(playerUid)->resource(Resource::Gold); });
    EXPECT_EQ(after, gold - 1) << "the item's price in gold";
    bought.set_itemid(999999);
    EXPECT_EQ(ask(*player, bought).ret(), 1608) << "an item that is not sold";
    // The request still names the item that is not sold, yet the answer is 1603 and not 1608: the
    // march is looked up before the item.
    bought.set_marchid(out.id() + 1000);
    EXPECT_EQ(ask(*player, bought).ret(), 1603);

    // With no gold at all even an item that costs 1 cannot be bought.
    server->withWorld([&](World& world) { world.player(playerUid)->resource(Resource::Gold) = 0; });
    DceWorldOpt recall = op(WorldOp::RecallBuyingItem);
    recall.set_marchid(out.id());
    recall.set_itemid(kSpeedItem);
    EXPECT_EQ(ask(*player, recall).ret(), 1609) << "a bought item costs gold";
    server->withWorld([&](World& world) {
        // Removes the recall item in case the veteran starts with it, so that the next recall has
        // none to use.
        std::erase_if(world.player(playerUid)->bag, [](const BagItem& b) { return b.id == 200004; });
    });
    // The same request goes on with another type and item; the march id set above stays.
    recall.set_type(WorldOp::RecallWithItem);
    recall.set_itemid(200004);
    EXPECT_EQ(ask(*player, recall).ret(), 1608) << "and the held one must be held";
    // The item id is still in the request, but the free recall does not ask for the item.
    recall.set_type(WorldOp::Recall);
    EXPECT_EQ(ask(*player, recall).ret(), 0) << "the free recall still turns it home";
}

// Adds, lists, deletes and lists again over the wire, so each step is judged by what the server
// kept.
TEST_F(WorldRules, FavouritesAreAddedListedAndDeleted)
{
    DceWorldOpt add = op(WorldOp::AddFavorite);
    add.mutable_fpoint()->set_gridid(4242);
    add.mutable_fpoint()->set_name("Ford");
    add.mutable_fpoint()->set_type(FavoriteType::Place);
    const DseWorldOpt added = ask(*player, add);
    ASSERT_EQ(added.fpoint_size(), 1);
    // The request carries no time; the server stamps the favourite with its own clock.
    EXPECT_EQ(added.fpoint(0).time(), kStart);

    const DseWorldOpt list = ask(*player, op(WorldOp::Favorites));
    ASSERT_EQ(list.fpoint_size(), 1);
    EXPECT_EQ(list.fpoint(0).name(), "Ford");

    DceWorldOpt remove = op(WorldOp::DeleteFavorite);
    // The grid id alone picks the favourite to delete, and the reply names the point that went.
    remove.mutable_fpoint()->set_gridid(4242);
    EXPECT_EQ(ask(*player, remove).fpoint(0).gridid(), 4242);
    EXPECT_EQ(ask(*player, op(WorldOp::Favorites)).fpoint_size(), 0);
}

} // namespace
} // namespace sandbox::test

namespace sandbox::test {
namespace {

/// The sandbox as the game's built-in one runs it: the neighbours' cities march at the players' cities.
class NeighbourRules : public WorldRules {
protected:
    // The constructor runs before SetUp, where the flag goes into the server's options.
    NeighbourRules() { neighbours = true; }
};

// Follows one neighbour's attack through three watchtower reports: its start, the same march
// marked as ignored, and its end.
TEST_F(NeighbourRules, ANeighbourAttacksAWatchfulCityAndAnIgnoredMarchIsReportedSo)
{
    ASSERT_NE(pointOfKind(1), 0) << "the world is seeded";
    // The area was asked for before the clock moves on; 121 seconds are enough for the neighbours'
    // first march to set out.
    now += 121;
    const DseWorldPush started = awaitReport(*player);
    ASSERT_EQ(started.type(), 31);
    ASSERT_EQ(started.tower_size(), 1);
    // Refers into started, which therefore has to live as long as the march id is needed further
    // down.
    const ExWatchtower& report = started.tower(0);
    EXPECT_EQ(report.march().marchtype(), MarchType::Plain) << "the neighbours open with an attack";
    EXPECT_EQ(report.march().targridid(), cityOf(playerUid));
    EXPECT_FALSE(report.march().user().nickname().empty());
    EXPECT_FALSE(report.march().aln().abbrname().empty());
    EXPECT_GT(report.arrivaltime(), now.load());
    EXPECT_FALSE(report.has_state());

    DceWorldOpt ignore = op(WorldOp::IgnoreMarch);
    ignore.set_marchid(report.marchid() + 1000);
    EXPECT_EQ(ask(*player, ignore).ret(), 1603) << "no such march comes at the city";
    ignore.set_marchid(report.marchid());
    // Both refusals are tried before the ignore that works, and neither may produce a report, as
    // the next one read must carry state 1.
    EXPECT_EQ(ask(*rival, ignore).ret(), 1603) << "only its target ignores a march";
    EXPECT_EQ(ask(*player, ignore).ret(), 0);
    const DseWorldPush ignored = awaitReport(*player);
    ASSERT_EQ(ignored.tower_size(), 1);
    EXPECT_EQ(ignored.tower(0).state(), 1);

    // 400 seconds take the clock past the arrival, and the report then comes once more with an
    // arrival time of 0.
    now += 400;
    const DseWorldPush ended = awaitReport(*player);
    ASSERT_EQ(ended.tower_size(), 1);
    EXPECT_EQ(ended.tower(0).marchid(), report.marchid());
    EXPECT_EQ(ended.tower(0).arrivaltime(), 0) << "the attack turns back at the walls";
}

// Collects the kind of each march in turn and compares the whole sequence at the end, so a wrong
// order shows as one list. The checks inside the loop depend on the kind, not on the turn.
TEST_F(NeighbourRules, TheNeighboursTakeTurnsWithScoutsATransportARallyAndAReinforcement)
{
    ASSERT_NE(pointOfKind(1), 0);
    now += 121;
    std::vector<int32_t> kinds;
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const DseWorldPush started = awaitReport(*player);
        ASSERT_EQ(started.tower_size(), 1);
        const ExWatchtower& report = started.tower(0);
        kinds.push_back(report.march().marchtype());
        if (report.march().marchtype() == MarchType::Trade) {
            ASSERT_GE(report.march().traderes().res_size(), 4);
            EXPECT_GT(report.march().traderes().res(0), 0);
        }
        if (report.march().marchtype() == MarchType::Rally) {
            EXPECT_EQ(report.fight().alnfighttype(), 1);
            // A rally shows three users but two marches, so the two lists cannot be walked by one
            // index.
            EXPECT_EQ(report.fight().atkuser_size(), 3) << "the leader and two members";
            EXPECT_EQ(report.fight().atkmarch_size(), 2);
            EXPECT_GT(report.march().starttm(), now.load()) << "a rally gathers before it marches";
        }
        if (report.march().marchtype() == MarchType::Reinforce) {
            // A reinforcement is ended by a request rather than by the clock: once the player
            // sends it home its report closes while the time stands still.
            DceAllianceOpt home;
            home.set_marchid(report.marchid());
            home.set_type(AllianceOp::SendReinforcementHome);
            player->send(home);
            EXPECT_EQ(await<DseAllianceOpt>(*player).ret(), 0);
            EXPECT_EQ(awaitReport(*player).tower(0).arrivaltime(), 0) << "sent home, it ends its report";
            break;
        }
        // 600 seconds outlast a march of each kind, the rally with its gathering included. The 181
        // after the closing report bring the next start, so a full turn takes 781 seconds.
        now += 600;
        EXPECT_EQ(awaitReport(*player).tower(0).arrivaltime(), 0);
        now += 181;
    }
    // Five values in the order of the turns: the attack, scouts, the transport, the rally and the
    // reinforcement.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 4, 8, 64}));
}

// The player is the defender here and gets a battle mail though no player attacked: the neighbour
// stands in the attacker's place with name, alliance and army.
TEST_F(NeighbourRules, AnAttackDrivenBackAtTheWallsIsReportedAsTheCitysDefence)
{
    ASSERT_NE(pointOfKind(1), 0);
    now += 121;
    const DseWorldPush started = awaitReport(*player);
    ASSERT_EQ(started.tower(0).march().marchtype(), MarchType::Plain);
    // Goes past the arrival; the mail is awaited directly, so the closing watchtower report may
    // come before it and is skipped.
    now += 400;
    const DseMailPush pushed = await<DseMailPush>(*player);
    ASSERT_EQ(pushed.mail().type(), 6);
    const ExMail4Battle& battle = pushed.mail().battlemail();
    EXPECT_FALSE(battle.attackside());
    EXPECT_TRUE(battle.win()) << "the attack turned back";
    EXPECT_EQ(battle.fighttype(), 2);
    ASSERT_EQ(battle.atkplayer_size(), 1);
    EXPECT_EQ(battle.atkplayer(0).user().nickname(), started.tower(0).march().user().nickname());
    EXPECT_FALSE(battle.atkaln().abbrname().empty());
    EXPECT_GT(battle.atkplayer(0).army_size(), 0);
    ASSERT_EQ(battle.defplayer_size(), 1);
    EXPECT_EQ(battle.defplayer(0).user().userid(), playerUid);
    EXPECT_GT(battle.defplayer(0).army_size(), 0) << "the city's free soldiers";
    EXPECT_TRUE(battle.defplayer(0).has_turret());
}

TEST_F(WorldRules, NoNeighbourMarchesUnlessTheSandboxLetsThem)
{
    ASSERT_NE(pointOfKind(1), 0);
    // An hour is far more than the 121 seconds after which neighbours march when they are let.
    now += 3600;
    // Reads until 600 ms pass in silence. Other messages, and world pushes of other types, are
    // allowed; only a watchtower report fails the test.
    while (auto frame = player->next(std::chrono::milliseconds(600))) {
        if (frame->id == kMessageId<DseWorldPush>) {
            DseWorldPush push;
            ASSERT_TRUE(push.ParseFromString(frame->body));
            EXPECT_NE(push.type(), 31) << "a watchtower report without a march at the city";
        }
    }
}

// Asks for the count before, during and after a stay, from the rival's side, as one who wants to
// send troops would.
TEST_F(WorldRules, TheReinforcementCountIsWhatStaysInTheCityAgainstItsConsulate)
{
    const DseWorldOpt empty = ask(*rival, op(WorldOp::ReinforcementCount, cityOf(playerUid)));
    EXPECT_EQ(empty.ret(), 0);
    EXPECT_EQ(empty.curreinforcearmycnt(), 0);
    EXPECT_EQ(empty.maxreinforcearmycnt(), 8000) << "the veteran's consulate at level 8";
    // Two columns on is a corner again but not a city, and both the count and the room depend on
    // there being one.
    EXPECT_EQ(ask(*rival, op(WorldOp::ReinforcementCount, cityOf(playerUid) + 2)).maxreinforcearmycnt(), 0)
        << "no city, no room";

    const DseWorldOpt sent = ask(*rival, march(MarchType::Reinforce, cityOf(playerUid), firstSoldier(rivalUid), 30));
    ASSERT_EQ(sent.ret(), 0);
    const DseWorldPush added = await<DseWorldPush>(*rival);
    ASSERT_EQ(added.march_size(), 1);
    // The report of the dispatch is already on its way when the clock moves, so the two reads that
    // follow get first the real arrival time and then the 0 that closes it.
    now += 3600;
    ASSERT_EQ(awaitReport(*player).tower(0).arrivaltime(), added.march(0).finishtm());
    EXPECT_EQ(awaitReport(*player).tower(0).arrivaltime(), 0) << "arrived, it stays and its report ends";
    EXPECT_EQ(ask(*rival, op(WorldOp::ReinforcementCount, cityOf(playerUid))).curreinforcearmycnt(), 30);

    DceAllianceOpt home;
    home.set_marchid(added.march(0).id());
    home.set_type(AllianceOp::SendReinforcementHome);
    rival->send(home);
    // The troops are the rival's own, and still the request is refused. It has to come before the
    // player's, which ends the stay.
    EXPECT_EQ(await<DseAllianceOpt>(*rival).ret(), 1415) << "only the city it stays in sends it home";
    player->send(home);
    EXPECT_EQ(await<DseAllianceOpt>(*player).ret(), 0);
    EXPECT_EQ(ask(*rival, op(WorldOp::ReinforcementCount, cityOf(playerUid))).curreinforcearmycnt(), 0);
}

} // namespace
} // namespace sandbox::test

namespace sandbox::test {
namespace {

/// The player and the rival in one alliance, as founding and joining would leave them.
void allied(Server& server, const std::string& leader, const std::string& member)
{
    // Writes straight into the world's stored features, so no founding or joining message reaches
    // the clients. Key, id and lastId are all 1 and have to agree.
    server.withWorld([&](World& world) {
        nlohmann::json alliance;
        alliance["id"] = 1;
        alliance["name"] = "Ravens";
        alliance["abbr"] = "RVN";
        alliance["leader"] = leader;
        // The JSON library turns a list of pairs that start with a string into an object, so this
        // is a map from uid to a number, 5 for the leader and 1 for the member.
        alliance["members"] = {{leader, 5}, {member, 1}};
        world.features["alliance"]["alliances"]["1"] = alliance;
        world.features["alliance"]["lastId"] = 1;
    });
}

// Sends the same trade before and after the alliance exists, with two spoilt copies in between,
// then follows the wood from one stock to the other.
TEST_F(WorldRules, ATradeGoesOnlyToAnAllyWithinTheLoadAndArrivesTaxed)
{
    DceWorldOpt trade = op(WorldOp::SendMarch, cityOf(rivalUid));
    trade.mutable_marchuse()->set_marchtype(MarchType::Trade);
    // Amounts go by position and the first one is wood: 100 wood and nothing of the next two.
    for (const int64_t amount : {100, 0, 0}) {
        trade.mutable_marchuse()->add_res(amount);
    }
    EXPECT_EQ(ask(*player, trade).ret(), 1611) << "not an ally yet";
    allied(*server, playerUid, rivalUid);

    int64_t wood = 0;
    int64_t rivalWood = 0;
    server->withWorld([&](World& world) {
        wood = world.player(playerUid)->resource(Resource::Wood);
        rivalWood = world.player(rivalUid)->resource(Resource::Wood);
    });
    DceWorldOpt heavy = trade;
    heavy.mutable_marchuse()->set_res(0, 1'000'000);
    // Which refusal comes depends on the veteran's stock: with a million wood or more the load is
    // too heavy, 1613; with less the stock falls short, 1614. So the stock is looked at before the
    // load.
    EXPECT_EQ(ask(*player, heavy).ret(), wood >= 1'000'000 ? 1613 : 1614);
    DceWorldOpt empty = trade;
    empty.mutable_marchuse()->set_res(0, 0);
    EXPECT_EQ(ask(*player, empty).ret(), 1613) << "a trade carries something";

    ASSERT_EQ(ask(*player, trade).ret(), 0);
    const DseWorldPush added = await<DseWorldPush>(*player);
    ASSERT_EQ(added.march_size(), 1);
    EXPECT_EQ(added.march(0).marchtype(), MarchType::Trade);
    // The whole 100 leaves the sender at dispatch; the tax shows only at the other end.
    server->withWorld([&](World& world) { EXPECT_EQ(world.player(playerUid)->resource(Resource::Wood), wood - 100); });
    // Moves the clock by the length of the march and one second more, so the arrival is past
    // whatever the route takes.
    now += added.march(0).finishtm() - added.march(0).starttm() + 1;
    // Settles what is due at once, so the rival's stock can be read without waiting for a push.
    server->tick();
    // Of the 100 sent 78 arrive, so 22 are kept as tax.
    server->withWorld(
        [&](World& world) { EXPECT_EQ(world.player(rivalUid)->resource(Resource::Wood), rivalWood + 78); });
}

// Asks twice, before and after one fortress gets a holder, so the difference between the replies
// is the holder alone.
TEST_F(WorldRules, TheMemberPointsListTheSmallFortressesAndTheHoldersOwn)
{
    allied(*server, playerUid, rivalUid);
    DceWorldPoint request;
    request.set_type(1);
    player->send(request);
    const DseWorldPoint unheld = await<DseWorldPoint>(*player);
    ASSERT_EQ(unheld.smallgrids_size(), 2) << "the two small fortresses by the first city";
    EXPECT_EQ(unheld.smallaln(0), 0);
    EXPECT_EQ(unheld.point_size(), 0);

    // The second fortress is taken so that the first still answers 0: grids and holders are two
    // lists matched by position, and a mix-up would show.
    const int32_t fortress = unheld.smallgrids(1);
    // The holders are kept under the grid id as text, since JSON keys are strings; the value 1 is
    // the id of the alliance made above.
    server->withWorld([&](World& world) { world.features["fortressHolders"][std::to_string(fortress)] = 1; });
    player->send(request);
    const DseWorldPoint reply = await<DseWorldPoint>(*player);
    ASSERT_EQ(reply.smallaln_size(), 2);
    EXPECT_EQ(reply.smallgrids(1), fortress);
    EXPECT_EQ(reply.smallaln(0), 0);
    EXPECT_EQ(reply.smallaln(1), 1);
    // Both fortresses are listed, but only the held one comes with its details.
    ASSERT_EQ(reply.point_size(), 1);
    EXPECT_EQ(reply.point(0).npcsmall().alnid(), 1);
    EXPECT_GT(reply.point(0).npcsmall().npctime(), now.load());
    EXPECT_GT(reply.point(0).npcsmall().army_size(), 0);
}

TEST_F(WorldRules, StationedReinforcementsAreListedAndSentHome)
{
    allied(*server, playerUid, rivalUid);
    const int32_t soldier = firstSoldier(rivalUid);
    const DseWorldOpt sent = ask(*rival, march(MarchType::Reinforce, cityOf(playerUid), soldier, 25));
    ASSERT_EQ(sent.ret(), 0);
    const DseWorldPush added = await<DseWorldPush>(*rival);
    ASSERT_EQ(added.march_size(), 1);
    // One second past the arrival, and the tick then puts the troops into the city before the list
    // is asked for.
    now += added.march(0).finishtm() - added.march(0).starttm() + 1;
    server->tick();

    DceAllianceOpt list;
    list.set_type(AllianceOp::Reinforcements);
    player->send(list);
    const DseAllianceOpt listed = await<DseAllianceOpt>(*player);
    // The march keeps the id it had on the way, and that id is what sends it home below.
    ASSERT_EQ(listed.reinforceinfo_size(), 1);
    EXPECT_EQ(listed.reinforceinfo(0).march().id(), added.march(0).id());
    EXPECT_EQ(listed.reinforceinfo(0).user().userid(), rivalUid);
    ASSERT_EQ(listed.reinforceinfo(0).march().army_size(), 1);
    EXPECT_EQ(listed.reinforceinfo(0).march().army(0).count(), 25);

    DceAllianceOpt home;
    home.set_type(AllianceOp::SendReinforcementHome);
    home.set_marchid(added.march(0).id());
    player->send(home);
    EXPECT_EQ(await<DseAllianceOpt>(*player).ret(), 0);
    // The same request again: a march sent home must leave the list at once, without the clock
    // moving.
    player->send(list);
    EXPECT_EQ(await<DseAllianceOpt>(*player).reinforceinfo_size(), 0);
}

} // namespace
} // namespace sandbox::test

namespace sandbox::test {
namespace {

// Brings a rally on the player's city about with an ally's troops already inside, then reads the
// battle from the ally's side and sends those troops home.
TEST_F(NeighbourRules, ANeighboursRallyOnAMembersCityIsTheAlliancesDefenceAndItsReinforcementGoesHome)
{
    ASSERT_NE(pointOfKind(1), 0);
    allied(*server, playerUid, rivalUid);
    // The rival's troops stand in the player's city.
    server->withWorld([&](World& world) {
        world.features["world"]["marches"].push_back(
            {{"id", 9001},
             {"uid", rivalUid},
             {"from", world.player(rivalUid)->cityGrid},
             {"to", world.player(playerUid)->cityGrid},
             {"type", MarchType::Reinforce},
             {"targetType", 1},
             {"state", 1},
             {"start", kStart},
             {"end", kStart + 7200},
             {"army", nlohmann::json::array({{{"id", 107000}, {"count", 300}}})},
             {"targetUid", playerUid}});
    });
    // The neighbours open with an attack, scouts and a transport; the rally comes fourth.
    now += 121;
    // Each turn reads the start of a march, steps past its end, reads the closing report and steps
    // on to the next start. Three turns and the 121 seconds before make 2464, well within the 7200
    // of the stationed march.
    for (int turn = 0; turn < 3; ++turn) {
        awaitReport(*player);
        now += 600;
        awaitReport(*player);
        now += 181;
    }
    const DseWorldPush started = awaitReport(*player);
    ASSERT_EQ(started.tower(0).march().marchtype(), MarchType::Rally);
    // The rival gets reports of marches on its own city as well, so other pushes are passed over
    // until the battle count, type 23, comes.
    for (;;) {
        const DseWorldPush push = await<DseWorldPush>(*rival);
        if (push.type() == 23) {
            // Both members keep a watchtower, and a neighbour rallies on each of them.
            EXPECT_EQ(push.curalnfightcnt(), 2) << "the ally hears of the battles";
            break;
        }
    }

    DceAllianceOpt wars;
    wars.set_type(AllianceOp::Wars);
    rival->send(wars);
    const DseAllianceOpt listed = await<DseAllianceOpt>(*rival);
    ASSERT_EQ(listed.fightinfo_size(), 2);
    // Finds the battle by its first defender, since two are listed and their order is not relied
    // on. It returns a copy, so the result outlives a reply passed in as a temporary.
    const auto onPlayer = [&](const DseAllianceOpt& reply) {
        for (const ExAlnFightInfo& fight : reply.fightinfo()) {
            if (fight.defuser_size() > 0 && fight.defuser(0).userid() == playerUid) {
                return fight;
            }
        }
        ADD_FAILURE() << "no rally on the player's city";
        return ExAlnFightInfo{};
    };
    const ExAlnFightInfo defence = onPlayer(listed);
    EXPECT_FALSE(defence.isatkside()) << "the alliance defends";
    EXPECT_EQ(defence.alnfighttype(), 1);
    EXPECT_EQ(defence.atkuser_size(), 3) << "the neighbour and two members";
    // At least two defenders are needed before the second one is read below.
    ASSERT_GE(defence.defuser_size(), 2);
    EXPECT_EQ(defence.defuser(0).userid(), playerUid);
    ASSERT_EQ(defence.defmarch_size(), 1) << "the ally's troops in the city";
    EXPECT_EQ(defence.defmarch(0).id(), 9001);
    EXPECT_EQ(defence.defuser(1).userid(), rivalUid);
    EXPECT_GT(defence.teaminfo().waittime(), now.load()) << "it still gathers";
    // The room for reinforcements is more than the one march already there.
    EXPECT_GT(defence.teaminfo().reinforcemax(), defence.defmarch_size());

    // The city's lord sends the ally's troops home from the defence's detail.
    DceAllianceOpt home;
    home.set_type(AllianceOp::RecallFromWar);
    home.set_marchid(9001);
    // The troops are the rival's, yet the right to send them home lies with the lord of the city.
    // The refusal is tried while they are still there.
    rival->send(home);
    EXPECT_EQ(await<DseAllianceOpt>(*rival).ret(), 1415) << "not the rival's city";
    player->send(home);
    const DseAllianceOpt sent = await<DseAllianceOpt>(*player);
    ASSERT_EQ(sent.ret(), 0);
    // The reply itself names the march that was sent off, so the client can drop it from the list.
    ASSERT_EQ(sent.reinforceinfo_size(), 1);
    EXPECT_EQ(sent.reinforceinfo(0).march().id(), 9001);
    rival->send(wars);
    // The battle is still listed after the recall; what has gone from it is the ally's march.
    EXPECT_EQ(onPlayer(await<DseAllianceOpt>(*rival)).defmarch_size(), 0);
}

} // namespace
} // namespace sandbox::test
