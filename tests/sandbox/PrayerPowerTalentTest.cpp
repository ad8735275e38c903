// The prayer, power and commander-skill rules on the wire: the day's prayer state, free and paid prayers, their
// limits; the power parts as the tables give them, and the one power of a lord wherever it is shown; skills raised a
// level at a time and reset.
#include "SandboxRulesFixture.h"

#include "sandbox/Starts.h"

#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DceGetUserInfo.pb.h"
#include "DceInit.pb.h"
#include "DcePlayerModify.pb.h"
#include "DcePower.pb.h"
#include "DceSimpleRank.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAuthState.pb.h"
#include "DseBaseModify.pb.h"
#include "DseGetUserInfo.pb.h"
#include "DseInit.pb.h"
#include "DsePlayerModify.pb.h"
#include "DsePower.pb.h"
#include "DseSimpleRank.pb.h"
#include "RequestOperations.h"

#include <functional>
#include <iterator>

namespace sandbox::test {
namespace {

constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kDay = 86400;
// This and the gold index are positions in the resource list of a reply; a prayer names its
// resource by the same number.
constexpr size_t kWood = 0;
constexpr size_t kGold = 5;
/// The veteran's main building is at level 15: a prayer yields 1,000 wood or food for each level.
constexpr int64_t kWoodPerPrayer = 15'000;

// Writes small tables of its own before the server starts, so the powers and prices expected below
// can be read off the rows in SetUp.
class PrayerPower : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        // Set before the server starts, so the first day of prayers begins at a known time.
        now = kStart;
        makeContent("sandbox-prayer");
        write("soldier", R"(<row id="107000" type="1" power="3"/><row id="108000" type="101" power="2.5"/>)");
        // The only building row, which makes the building power exactly 100.
        write("city_house", R"(<row id="400015" power="100"/>)");
        // Gives the lord's own part of the power, the 700 expected below.
        write("player_level", R"(<row id="100122" level="22" power="700"/>)");
        // Two levels at most, so the tests reach the limit with the third.
        write("talent", R"(<row id="790001" type="1" max_lv="2"/>)");
        // The item price of 900 differs from the store prices of 500 and 300 on purpose: an offer
        // of the store price passes only if the store's row is the one that counts.
        write("items", R"(<row id="200040" type="1" price="900"/><row id="200026" type="1" price="900"/>)");
        write("ShopItem", R"(<row id="800038" shopItemID="200040" number="1" price="500"/>
            <row id="800034" shopItemID="200026" number="1" price="300"/>)");

        startServer(Start::Veteran);
        uid = enterAs("Mirabel");
    }

    std::string uid;

    // The resource matters for a prayer only; the state request leaves it at 0.
    DseBaseModify ask(int type, int resource = 0)
    {
        DceBaseModify request;
        request.set_type(type);
        request.set_restype(resource);
        client->send(request);
        return client->expect<DseBaseModify>();
    }
};

TEST_F(PrayerPower, TheStateTellsTheFreePrayersThePricesAndTheYields)
{
    const auto state = ask(BaseOp::PrayerState);
    ASSERT_EQ(state.ret(), 0);
    EXPECT_EQ(state.pray().praycountfree(), 3);
    EXPECT_EQ(state.pray().praycountmax(), 20);
    EXPECT_EQ(state.pray().praycount(), 0);
    EXPECT_EQ(state.pray().issteelopen(), 0) << "the main building is below level 20";
    // Prices and yields are lists with one entry for each of five resources. Both sizes are
    // asserted before an entry is read.
    ASSERT_EQ(state.pray().goldres_size(), 5);
    ASSERT_EQ(state.pray().res_size(), 5);
    EXPECT_EQ(state.pray().goldres(0), 0) << "the first prayer is free";
    EXPECT_EQ(state.pray().res(0), kWoodPerPrayer);
    // Half the yield of wood: 500 for each of the 15 levels.
    EXPECT_EQ(state.pray().res(2), 7'500);
}

TEST_F(PrayerPower, FreePrayersComeFirstThenEachCostsMoreUntilTheDaysLimit)
{
    const auto before = ask(BaseOp::PrayerState);
    // Running totals that the loop carries along, so a wrong yield or price in one prayer shows at
    // once.
    int64_t wood = before.res(kWood);
    int64_t gold = before.res(kGold);
    // Three free prayers, then 10, 20, 30 ... gold; the multipliers follow their round.
    constexpr int kMultipliers[] = {1, 2, 1, 1, 5, 1, 2, 10};
    // The limit of 20 includes the three free prayers. Over the day the 17 paid ones cost 10 + 20
    // + ... + 170 = 1,530 gold, and the multipliers add up to 51, which makes 765,000 wood.
    for (int prayer = 1; prayer <= 20; ++prayer) {
        const auto reply = ask(BaseOp::Pray, static_cast<int>(kWood));
        ASSERT_EQ(reply.ret(), 0) << "prayer " << prayer;
        // Prayer 3 is still free, prayer 4 costs 10 and prayer 20 costs 170.
        const int64_t price = prayer <= 3 ? 0 : 10 * (prayer - 3);
        // The list repeats after eight prayers: prayer 5 takes index 4 and yields five times
        // 15,000, prayer 9 is back at index 0 with a single yield.
        const int multiplier = kMultipliers[(prayer - 1) % std::size(kMultipliers)];
        wood += kWoodPerPrayer * multiplier;
        gold -= price;
        EXPECT_EQ(reply.res(kWood), wood);
        EXPECT_EQ(reply.res(kGold), gold) << "prayer " << prayer;
        EXPECT_EQ(reply.pray().num(), kWoodPerPrayer * multiplier);
        EXPECT_EQ(reply.pray().hit(), multiplier);
        EXPECT_EQ(reply.pray().restype(), 0);
        EXPECT_EQ(reply.pray().praycount(), prayer);
    }
    EXPECT_EQ(ask(BaseOp::Pray, static_cast<int>(kWood)).ret(), 1310) << "the day's prayers are spent";
    // The day's prayers are spent here as well, yet the answer is 1311: a closed resource is
    // refused before the limit is looked at.
    EXPECT_EQ(ask(BaseOp::Pray, 4).ret(), 1311) << "steel is closed";

    // The server keeps running; moving its clock by a day is enough to start the count again.
    now += kDay;
    const auto nextDay = ask(BaseOp::Pray, 1);
    ASSERT_EQ(nextDay.ret(), 0);
    EXPECT_EQ(nextDay.pray().praycount(), 1);
    // The gold is still what prayer 20 left, so the first prayer of the new day took nothing.
    EXPECT_EQ(nextDay.res(kGold), gold) << "free again";
}

TEST_F(PrayerPower, ThePowerAddsUpTheLordTheTroopsTheTrapsAndTheBuildings)
{
    client->send(DcePower{});
    const auto power = client->expect<DsePower>();
    EXPECT_EQ(power.playerpower(), 700);
    EXPECT_EQ(power.buildingpower(), 100) << "only the main building has a row here";
    EXPECT_EQ(power.sciencepower(), 0);
    EXPECT_EQ(power.equippower(), 0);
    EXPECT_GT(power.armypower(), 0);
    // The number of soldiers is left open; at 3 power each, the sum only has to be a multiple of
    // 3.
    EXPECT_EQ(power.armypower() % 3, 0) << "3 for each soldier held";
    // Equipment is missing from this sum because it was checked to be 0 above.
    EXPECT_EQ(power.power(), power.playerpower() + power.armypower() + power.trappower() + power.buildingpower() +
                                 power.sciencepower());
}

TEST_F(PrayerPower, ALordHasTheCitysPowerInTheAllianceListsTheBoardsAndTheProfile)
{
    client->send(DcePower{});
    // The reference for the checks below. It is asserted to be above 0, so that fields left at
    // their default cannot match it.
    const int64_t power = client->expect<DsePower>().power();
    ASSERT_GT(power, 0);
    // The reply to a request may come after the pushes its change caused.
    const auto reply = [&]<class M>(const auto& request, M /*kind*/) {
        // The second argument serves only to deduce M, which is why callers pass an empty message.
        client->send(request);
        // Frames of other types are dropped. When no more come, a failure is recorded and an empty
        // message returned.
        while (auto frame = client->next()) {
            M message;
            if (frame->id == kMessageId<M> && message.ParseFromString(frame->body)) {
                return message;
            }
        }
        ADD_FAILURE() << "no " << kMessageId<M> << " came";
        return M{};
    };

    DceAllianceOpt create;
    create.set_type(AllianceOp::Create);
    create.mutable_base()->set_name("Ravens");
    create.mutable_base()->set_abbrname("RVN");
    const DseAllianceOpt created = reply(create, DseAllianceOpt{});
    ASSERT_EQ(created.ret(), 0);
    // The server chooses the id; the later requests and searches use it to find this alliance
    // among others.
    const int32_t id = created.selfaln().aln().id();

    DceAllianceOpt members;
    members.set_type(AllianceOp::Members);
    members.set_allianceid(id);
    const DseAllianceOpt memberList = reply(members, DseAllianceOpt{});
    // The founder is the only member, so the alliance's power must equal his own.
    ASSERT_EQ(memberList.liteuser_size(), 1);
    EXPECT_EQ(memberList.liteuser(0).power(), power) << "the member list";

    DceAllianceOpt page;
    page.set_type(AllianceOp::ListPage);
    // Without this flag a list that lacks the alliance would pass, since the check in the loop
    // would not run.
    bool listed = false;
    const DseAllianceOpt list = reply(page, DseAllianceOpt{});
    for (const ExAlliance& alliance : list.alnlst()) {
        if (alliance.id() == id) {
            listed = true;
            EXPECT_EQ(alliance.power(), power) << "the alliance list: its only member's power";
        }
    }
    EXPECT_TRUE(listed);

    // Asks for one board and returns the score of the row that `own` picks. A missing row gives
    // -1, which cannot equal a power above 0, and the braces give both returns the same type.
    const auto boardRow = [&](int type, const std::function<bool(const ExRankData&)>& own) {
        DceSimpleRank board;
        board.set_type(type);
        const DseSimpleRank ranks = reply(board, DseSimpleRank{});
        for (const ExRankData& row : ranks.rank()) {
            if (own(row)) {
                return int64_t{row.score()};
            }
        }
        ADD_FAILURE() << "not on board " << type;
        return int64_t{-1};
    };
    // Board 0 is searched by alliance id and board 2 by user id, as their rows describe different
    // things.
    EXPECT_EQ(boardRow(0, [&](const ExRankData& row) { return row.aln().id() == id; }), power)
        << "the alliance power board";
    EXPECT_EQ(boardRow(2, [&](const ExRankData& row) { return row.user().userid() == uid; }), power)
        << "the lords' power board";

    DceGetUserInfo profile;
    profile.set_userid(uid);
    EXPECT_EQ(reply(profile, DseGetUserInfo{}).lord().totalpower(), power) << "the profile";
}

TEST_F(PrayerPower, SkillsRiseALevelAtATimeAndAResetClearsThemForItsPrice)
{
    // Sends one talent request. Commander "100" is the player's own and the default; "c1" stands
    // for one that belongs to someone else.
    const auto talent = [&](int type, int id, int level, int gold = 0, const char* commander = "100") {
        DcePlayerModify request;
        request.set_type(type);
        request.set_taruid(commander);
        request.set_talentid(id);
        request.set_talentlv(level);
        request.set_gold(gold);
        client->send(request);
        return client->expect<DsePlayerModify>();
    };
    EXPECT_EQ(talent(PlayerOp::SaveTalentLevel, 790099, 1).ret(), 1312) << "no such skill";
    // The skill is at level 0, so level 2 would skip one. The same code answers level 3 below,
    // which goes past the table's max_lv of 2.
    EXPECT_EQ(talent(PlayerOp::SaveTalentLevel, 790001, 2).ret(), 1313) << "level 1 comes first";
    EXPECT_EQ(talent(PlayerOp::SaveTalentLevel, 790001, 1).ret(), 0);
    EXPECT_EQ(talent(PlayerOp::SaveTalentLevel, 790001, 2).ret(), 0);
    EXPECT_EQ(talent(PlayerOp::SaveTalentLevel, 790001, 3).ret(), 1313) << "beyond the highest level";
    EXPECT_EQ(talent(PlayerOp::SaveTalentLevel, 790001, 1, 0, "c1").ret(), 1315) << "another's commander";
    // Offers the full 500, so the refusal can only be about the commander and not about the price.
    EXPECT_EQ(talent(PlayerOp::ResetTalentTree, 0, 0, 500, "c1").ret(), 1315) << "nobody pays for another's tree";

    // The gold field is what the client offers; 100 is below the store row's 500, and the reset is
    // refused.
    EXPECT_EQ(talent(PlayerOp::ResetTalentTree, 0, 0, 100).ret(), 1305) << "less than the store's price";
    const auto reset = talent(PlayerOp::ResetTalentTree, 0, 0, 500);
    ASSERT_EQ(reset.ret(), 0);
    EXPECT_FALSE(reset.has_item()) << "paid with gold";
    // The skill stood at level 2 before, so accepting level 1 shows that the reset took it back to
    // 0.
    EXPECT_EQ(talent(PlayerOp::SaveTalentLevel, 790001, 1).ret(), 0) << "the skill starts again";

    // A second link for the same player, because the snapshot belongs to a login. The fixture's
    // own client is not used after this.
    WireClient again(server->info().gamePort);
    again.auth(uid);
    ASSERT_TRUE(again.expect<DseAuthState>().pass());
    again.send(DceInit{});
    const auto snapshot = again.expect<DseInit>();
    // One entry at level 1: the snapshot shows what was learned after the reset and nothing from
    // before it.
    ASSERT_EQ(snapshot.talent_size(), 1) << "the next login shows the levels learned";
    EXPECT_EQ(snapshot.talent(0).id(), 790001);
    EXPECT_EQ(snapshot.talent(0).level(), 1);
}

TEST_F(PrayerPower, APortraitIsFreeWhenOwnedElsePaidWithTheItemOrItsStorePrice)
{
    // Offers an item, gold or, with both at 0, nothing for the portrait.
    const auto change = [&](int pic, int item, int gold) {
        DcePlayerModify request;
        request.set_type(PlayerOp::ChangePortrait);
        request.set_pic(pic);
        request.set_itemid(item);
        request.set_gold(gold);
        client->send(request);
        return client->expect<DsePlayerModify>();
    };
    // Portrait 2 is owned and changes without payment; portrait 11 is not, so it serves for the
    // paid cases.
    const auto owned = change(2, 0, 0);
    ASSERT_EQ(owned.ret(), 0);
    EXPECT_EQ(owned.pic(), 2);
    EXPECT_EQ(change(11, 0, 0).ret(), 4108) << "a portrait not owned costs something";
    // The store row asks 300, so 100 falls short. Its code differs from the one for offering
    // nothing at all.
    EXPECT_EQ(change(11, 0, 100).ret(), 4102) << "less than the store's price";
    const auto paid = change(11, 0, 300);
    ASSERT_EQ(paid.ret(), 0);
    EXPECT_EQ(paid.pic(), 11);
}

TEST_F(PrayerPower, AProfileIsAnsweredForAKnownPlayerAndEmptyForAnUnknownOne)
{
    DceGetUserInfo ask;
    ask.set_userid(uid);
    client->send(ask);
    const auto own = client->expect<DseGetUserInfo>();
    EXPECT_EQ(own.userid(), uid);
    EXPECT_FALSE(own.name().empty());
    // The profile's power is the city's own, part by part, as the HUD shows it.
    client->send(DcePower{});
    const auto power = client->expect<DsePower>();
    // Nothing happens between the two requests that would change the power, so the totals can be
    // compared exactly.
    EXPECT_EQ(own.lord().totalpower(), power.power());
    EXPECT_EQ(own.lord().playerpower(), power.playerpower());
    EXPECT_EQ(own.lord().armypower(), power.armypower());
    EXPECT_EQ(own.lord().buildingpower(), power.buildingpower());

    // The same request with another id. An unknown player still gets a reply, one with an empty
    // user id, so the client is not left waiting.
    ask.set_userid("nobody");
    client->send(ask);
    EXPECT_TRUE(client->expect<DseGetUserInfo>().userid().empty()) << "the client reads it as an unknown player";
}

} // namespace
} // namespace sandbox::test
