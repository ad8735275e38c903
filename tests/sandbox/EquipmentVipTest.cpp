// The equipment and VIP pack rules on the wire: the draw boxes with their free draws, prices and daily limit, the
// offered piece, levelling up with pieces and items, selling, wearing, and the pack of each VIP level reached.
#include "SandboxRulesFixture.h"

#include "sandbox/Starts.h"

#include "DceEquipGain.pb.h"
#include "DceEquipUp.pb.h"
#include "DceEquipWear.pb.h"
#include "DceInit.pb.h"
#include "DceVip.pb.h"
#include "DseAuthState.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"
#include "DseEquipUp.pb.h"
#include "DseEquipWear.pb.h"
#include "DseInit.pb.h"
#include "DseUserData.pb.h"
#include "DseVip.pb.h"
#include "RequestOperations.h"

#include <initializer_list>

namespace sandbox::test {
namespace {

// Checks equipment draws, the daily offer, levelling, selling, wearing and VIP packs, each through
// request and reply as well as in the server's own state. SetUp writes small tables and signs in a
// Veteran, whose four pieces, gold and VIP points are the base of the sums. Helpers send one
// request and return its reply, and the lists pushed after a success are then read in the order
// they come. player() copies the state for checking and edit() changes it directly, to reach a
// situation without playing up to it.
constexpr int64_t kStart = 1'800'000'000;
constexpr int64_t kDay = 86400;
constexpr int64_t kVeteransGold = 10'000;
// These are places in the resource list of DseUserData. The same numbers, 3 and 5, serve as
// costType in the draw table below.
constexpr size_t kSilver = 3;
constexpr size_t kGold = 5;
constexpr int32_t kExpItem = 201001;
// The veteran's pieces are the first rows of "equipment", ids 1 to 4, at level 1.
constexpr int32_t kHelm = 1;               // soldier 1, slot 1, quality 2
constexpr int32_t kShield = 2;             // soldier 1, slot 2, quality 3
constexpr int32_t kSaddle = 3;             // soldier 2, slot 1, quality 4
// A row of the table, not the id of a piece held. It shares soldier and slot with the helm, so one
// can replace the other.
constexpr int32_t kSecondHelmRow = 500009; // soldier 1, slot 1, quality 1

class EquipmentVip : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        now = kStart;
        makeContent("sandbox-equipment");
        write("equipment", R"(<row id="500001" soldier="1" type="1" quality="2"/>
            <row id="500002" soldier="1" type="2" quality="3"/>
            <row id="500003" soldier="2" type="1" quality="4"/>
            <row id="500004" soldier="2" type="2" quality="1"/>
            <row id="500009" soldier="1" type="1" quality="1"/>)");
        // Box 1 costs 20 silver, is free every 3600 seconds and allows 5 draws a day. Box 2 costs
        // 200 gold and gives its first free draw only after 600 seconds. Box 3 costs 450 gold and
        // holds quality 4 alone. A maxTime of 0 sets no limit, or ten draws from box 3 would be
        // refused.
        write("equipGain",
              R"(<row id="1" freeTime="3600" maxTime="5" firsttime="0" costType="3" costNum="20" quality="0;2"/>
            <row id="2" freeTime="86400" maxTime="0" firsttime="600" costType="5" costNum="200" quality="1;4"/>
            <row id="3" freeTime="259200" maxTime="0" firsttime="0" costType="5" costNum="450" quality="4;4"/>)");
        // Quality 2 needs 200 at level 1 and 400 at level 2; quality 3 gives 200 as a material at level 1.
        write("equipLevelup", R"(<row id="1" lvUpExp2="200" worthExp1="50" worthExp2="150" worthExp3="200"
                 worthExp4="250" worthSil2="300" worthSil3="400" worthSil4="500"/>
            <row id="2" lvUpExp2="400" worthSil2="600"/>
            <row id="3" lvUpExp2="900"/>)");
        // One unit of 201001 feeds 100 experience, its para3. The other item only fills the VIP
        // packs.
        write("items", R"(<row id="201001" type="1" para3="100"/><row id="200402" type="2" para1="300"/>)");
        // The veteran's 5,000 VIP points reach level 2; the pack of level 2 costs 200 gold.
        write("vip", R"(<row id="7001" point="100" price="100" VipItemId="200402" VipItemNumber="2"/>
            <row id="7002" point="300" price="200" VipItemId="200402;201001" VipItemNumber="4;3"/>
            <row id="7003" point="8000" price="300" VipItemId="200402" VipItemNumber="6"/>)");

        startServer(Start::Veteran);
        uid = enterAs("Orla");
    }

    // Returns a copy taken inside withWorld, so a test can read it freely afterwards. It doesn't
    // follow later changes and must be fetched again after each request.
    Player player()
    {
        Player copy;
        server->withWorld([&](World& world) { copy = *world.player(uid); });
        return copy;
    }

    // Changes the player inside the server without sending the client anything, so no extra list
    // turns up between the replies.
    void edit(const std::function<void(Player&)>& fn)
    {
        server->withWorld([&](World& world) { fn(*world.player(uid)); });
    }

    // The piece is copied into `held`, so the pointer stays good after `p` is gone, even when `p`
    // was a temporary. The next successful call overwrites it, so only one result can be used at a
    // time. Null means the player doesn't hold the piece.
    const Equipment* pieceOf(const Player& p, int32_t id)
    {
        for (const Equipment& e : p.equipment) {
            if (e.id == id) {
                held = e;
                return &held;
            }
        }
        return nullptr;
    }

    DseEquipGain gain(int type, int index = 0, int count = 0)
    {
        DceEquipGain request;
        request.set_type(type);
        // Box and count belong to a draw alone; the other operations leave them unset.
        if (type == EquipGainOp::Draw) {
            request.set_index(index);
            request.set_count(count);
        }
        client->send(request);
        return client->expect<DseEquipGain>();
    }

    // The first argument is normally the piece to level up. A sale uses the same message with
    // EquipUpOp::Sell in that place, and `pieces` are then the ones to sell.
    DseEquipUp up(int32_t target, std::initializer_list<int32_t> pieces, std::initializer_list<int32_t> items = {})
    {
        DceEquipUp request;
        request.set_equipid(target);
        for (int32_t id : pieces) {
            request.add_equiplist(id);
        }
        for (int32_t id : items) {
            request.add_itemlist(id);
        }
        client->send(request);
        return client->expect<DseEquipUp>();
    }

    // The message needs six entries, where the position is the slot and the value the piece. A 0
    // leaves that slot as it is.
    DseEquipWear wear(int soldier, std::initializer_list<int32_t> slots)
    {
        DceEquipWear request;
        request.set_type(EquipWearOp::Wear);
        request.set_soldier(soldier);
        for (int32_t id : slots) {
            request.add_equipid(id);
        }
        client->send(request);
        return client->expect<DseEquipWear>();
    }

    DseVip pack(int level)
    {
        DceVip request;
        request.set_type(VipOp::BuyPack);
        request.set_index(level);
        client->send(request);
        return client->expect<DseVip>();
    }

    std::string uid;
    Equipment held;
};

TEST_F(EquipmentVip, TheDrawStateListsThreeBoxesTheOfferAndTheGold)
{
    const auto state = gain(EquipGainOp::State);
    EXPECT_EQ(state.type(), EquipGainOp::State);
    ASSERT_EQ(state.freetime_size(), 3);
    ASSERT_EQ(state.todaycnt_size(), 3);
    EXPECT_EQ(state.gold(), kVeteransGold);
    EXPECT_NE(state.itemid(), 0) << "a piece is offered";
    EXPECT_EQ(state.isbuy(), 0);
    // Time is the start of the offer and refreshtime its length, so their sum is the moment of
    // renewal.
    EXPECT_GT(state.time() + state.refreshtime(), kStart) << "the offer is renewed ahead";
}

TEST_F(EquipmentVip, TheFirstDrawOfABoxIsFreeThenItCostsUntilTheDaysLimit)
{
    const auto free = gain(EquipGainOp::Draw, 1, 1);
    ASSERT_EQ(free.ret(), 0);
    EXPECT_EQ(free.gold(), kVeteransGold);
    // Boxes are numbered from 1 but the reply's lists from 0, so box 1 is entry 0. The entry holds
    // the time of the last free draw.
    EXPECT_EQ(free.freetime(0), kStart);
    EXPECT_EQ(free.todaycnt(0), 1);
    ASSERT_EQ(free.rewardlist_size(), 1);
    const int32_t drawn = free.rewardlist(0).item(0).id();
    // Box 1 covers qualities 0 to 2. That leaves rows 500001, 500004 and 500009 and rules out
    // 500002 and 500003, of quality 3 and 4.
    EXPECT_TRUE(drawn == 500001 || drawn == 500004 || drawn == kSecondHelmRow) << drawn << " is of box 1's qualities";
    const auto list = client->expect<DseEquip>();
    EXPECT_EQ(list.equiplist_size(), 5) << "the drawn piece joins the four";
    EXPECT_EQ(list.equiplist(4).type(), drawn);

    // Box 1 costs silver: the gold stays, and the silver spent follows the reply.
    const int64_t gold = kVeteransGold;
    int64_t silver = player().resource(Resource::Silver);
    // The free draw counts towards the five, so four paid ones remain. They cost 4 × 20 = 80
    // silver and bring the pieces from 5 to 9.
    for (int paid = 2; paid <= 5; ++paid) {
        const auto reply = gain(EquipGainOp::Draw, 1, 1);
        ASSERT_EQ(reply.ret(), 0) << "draw " << paid;
        silver -= 20;
        EXPECT_EQ(reply.gold(), gold);
        EXPECT_EQ(player().resource(Resource::Silver), silver) << "the free draw waits an hour";
        // A paid draw is followed by the equipment list and then the resources; the free draw
        // above was read for its list only.
        client->expect<DseEquip>();
        EXPECT_EQ(client->expect<DseUserData>().res(static_cast<int>(Resource::Silver)), silver);
    }
    const auto sixth = gain(EquipGainOp::Draw, 1, 1);
    EXPECT_EQ(sixth.ret(), -4) << "five draws a day";
    EXPECT_EQ(sixth.gold(), gold);
    EXPECT_EQ(player().resource(Resource::Silver), silver);
    EXPECT_EQ(player().equipment.size(), 9u);

    // One day does two things: it starts a new daily count and outlasts the hour between free
    // draws.
    now += kDay;
    const auto nextDay = gain(EquipGainOp::Draw, 1, 1);
    ASSERT_EQ(nextDay.ret(), 0);
    EXPECT_EQ(nextDay.gold(), gold) << "free again after the hour, on a new day";
    EXPECT_EQ(nextDay.todaycnt(0), 1);
}

TEST_F(EquipmentVip, TenDrawsCostTheTenPriceAndRefusalsChargeNothing)
{
    const auto ten = gain(EquipGainOp::Draw, 3, 10);
    ASSERT_EQ(ten.ret(), 0);
    // Ten draws cost 10 × 450 = 4500. The free draw isn't set against the price, although none has
    // been taken from this box.
    EXPECT_EQ(ten.gold(), kVeteransGold - 4500);
    ASSERT_EQ(ten.rewardlist_size(), 10);
    for (const ExReward& r : ten.rewardlist()) {
        EXPECT_EQ(r.item(0).id(), 500003) << "box 3 gives quality 4 only";
    }
    client->expect<DseEquip>();

    EXPECT_EQ(gain(EquipGainOp::Draw, 4, 1).ret(), -2) << "no such box";
    EXPECT_EQ(gain(EquipGainOp::Draw, 2, 3).ret(), -2) << "one or ten";
    // 100 gold is too little for ten draws of box 3 and for a single one of box 2, so both checks
    // below fail on the price.
    edit([](Player& p) { p.resource(Resource::Gold) = 100; });
    const auto poor = gain(EquipGainOp::Draw, 3, 10);
    EXPECT_EQ(poor.ret(), -1);
    EXPECT_EQ(poor.gold(), 100);
    // The four first pieces and the ten drawn: none of the refusals added one.
    EXPECT_EQ(player().equipment.size(), 14u);

    // Box 2's first free draw waits "firsttime" after registration.
    const auto early = gain(EquipGainOp::Draw, 2, 1);
    EXPECT_EQ(early.ret(), -1) << "not free yet, and 200 gold is more than there is";
    // Box 2 opens its free draw 600 seconds after registration. The player still has only 100
    // gold, so a success proves that nothing was charged.
    now += 600;
    EXPECT_EQ(gain(EquipGainOp::Draw, 2, 1).ret(), 0);
}

TEST_F(EquipmentVip, TheOfferedPieceIsBoughtOnceADay)
{
    // The offer is read before buying, so that the piece received can be compared with the piece
    // shown.
    const int32_t offered = gain(EquipGainOp::State).itemid();
    const auto bought = gain(EquipGainOp::Buy);
    ASSERT_EQ(bought.ret(), 0);
    EXPECT_EQ(bought.isbuy(), 1);
    EXPECT_EQ(bought.gold(), kVeteransGold - 300);
    // A new piece goes to the end of the list, so entry 4 is the fifth piece.
    EXPECT_EQ(client->expect<DseEquip>().equiplist(4).type(), offered);
    EXPECT_EQ(gain(EquipGainOp::Buy).ret(), -3) << "bought already";

    now += kDay;
    const auto renewed = gain(EquipGainOp::State);
    EXPECT_EQ(renewed.isbuy(), 0);
    EXPECT_GT(renewed.time(), bought.time());
}

TEST_F(EquipmentVip, ALevelUpFeedsPiecesAndItemsAndARefusalSpendsNothing)
{
    edit([](Player& p) { p.bag = {{kExpItem, 2}}; });
    // Refusals leave every piece and item in place.
    EXPECT_EQ(up(kHelm, {}).ret(), 1804) << "no material";
    EXPECT_EQ(up(99, {kShield}).ret(), 1801) << "no such piece";
    EXPECT_EQ(up(kHelm, {kHelm}).ret(), 1801) << "not itself";
    EXPECT_EQ(up(kHelm, {kShield}, {kExpItem, kExpItem, kExpItem}).ret(), 1803) << "two items held";
    // Entry 1 of the list is the shield, since ids start at 1 and places at 0.
    edit([](Player& p) { p.equipment.at(1).worn = true; });
    // The item alone would have been accepted, but one bad material refuses the whole request and
    // nothing is fed.
    EXPECT_EQ(up(kHelm, {kShield}, {kExpItem}).ret(), 1802) << "the shield is worn";
    Player p = player();
    ASSERT_EQ(p.equipment.size(), 4u);
    ASSERT_NE(pieceOf(p, kShield), nullptr);
    // The shield comes off again because the level-up below has to consume it.
    edit([](Player& q) { q.equipment.at(1).worn = false; });

    // 200 for the shield and 2 × 100 for the items: level 2 at 200, then 200 of 400.
    const auto reply = up(kHelm, {kShield}, {kExpItem, kExpItem});
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(reply.equipid(), kHelm);
    const auto list = client->expect<DseEquip>();
    // The four pieces less the shield, which was used up.
    ASSERT_EQ(list.equiplist_size(), 3);
    EXPECT_EQ(list.equiplist(0).level(), 2);
    EXPECT_EQ(list.equiplist(0).exp(), 200);
    const auto bag = client->expect<DseBagItemLst>();
    // A unit fed is gone from the bag, and with both used the item isn't listed at all, not even
    // with a count of 0.
    for (const ExBagItem& item : bag.bagitem()) {
        EXPECT_NE(item.id(), kExpItem) << "both units were fed";
    }
    p = player();
    EXPECT_EQ(pieceOf(p, kShield), nullptr);
}

TEST_F(EquipmentVip, ASaleTakesOnlyLoosePiecesAndPaysTheirSilver)
{
    const int64_t silver = player().resource(Resource::Silver);
    edit([](Player& p) { p.equipment.at(2).worn = true; });
    // The helm could be sold, but a sale goes through as a whole or not at all, so the worn saddle
    // keeps it back.
    EXPECT_EQ(up(EquipUpOp::Sell, {kHelm, kSaddle}).ret(), 1802) << "the saddle is worn";
    EXPECT_EQ(player().equipment.size(), 4u) << "nothing sold";
    // Refused before any payment, so a piece named twice can't be paid for twice.
    EXPECT_EQ(up(EquipUpOp::Sell, {kHelm, kHelm}).ret(), 1801) << "named twice";

    const auto sold = up(EquipUpOp::Sell, {kHelm, kShield});
    ASSERT_EQ(sold.ret(), 0);
    ASSERT_EQ(sold.equiplist_size(), 2);
    const auto resources = client->expect<DseUserData>();
    // At level 1 the helm, of quality 2, pays worthSil2 = 300 and the shield, of quality 3, pays
    // worthSil3 = 400.
    EXPECT_EQ(resources.res(kSilver), silver + 300 + 400);
    EXPECT_EQ(player().equipment.size(), 2u);
    EXPECT_EQ(player().resource(Resource::Silver), silver + 700);
}

TEST_F(EquipmentVip, AWornPieceTakesItsSlotAndTheOldOneComesOff)
{
    EXPECT_EQ(wear(1, {kSaddle, 0, 0, 0, 0, 0}).ret(), 1806) << "the saddle is a cavalry piece";
    EXPECT_EQ(wear(1, {0, kHelm, 0, 0, 0, 0}).ret(), 1806) << "the helm goes in slot 1";
    // An unknown soldier and a list of the wrong length share the code 1807, while a piece in the
    // wrong place gives 1806.
    EXPECT_EQ(wear(5, {0, 0, 0, 0, 0, 0}).ret(), 1807);
    EXPECT_EQ(wear(1, {kHelm, 0}).ret(), 1807) << "six entries";

    const auto worn = wear(1, {kHelm, kShield, 0, 0, 0, 0});
    ASSERT_EQ(worn.ret(), 0);
    ASSERT_EQ(worn.equiptype_size(), 6);
    // The reply answers by slot, so the first two entries are filled and the third stays 0.
    EXPECT_GT(worn.equiptype(0), 0);
    EXPECT_GT(worn.equiptype(1), 0);
    EXPECT_EQ(worn.equiptype(2), 0);
    auto list = client->expect<DseEquip>();
    EXPECT_EQ(list.equiplist(0).iswear(), 1);
    EXPECT_EQ(list.equiplist(1).iswear(), 1);
    EXPECT_EQ(list.equiplist(2).iswear(), 0);

    // Adds a loose piece with id 5 for the helm's own slot, which makes the next request a
    // replacement.
    edit([](Player& p) { p.equipment.push_back({5, kSecondHelmRow, 0, 1, false}); });
    // Only slot 1 is named. The zeros must not undress the other slots, which the shield shows
    // below.
    ASSERT_EQ(wear(1, {5, 0, 0, 0, 0, 0}).ret(), 0);
    list = client->expect<DseEquip>();
    EXPECT_EQ(list.equiplist(0).iswear(), 0) << "the first helm came off";
    EXPECT_EQ(list.equiplist(1).iswear(), 1) << "the shield stays";
    EXPECT_EQ(list.equiplist(4).iswear(), 1);
}

TEST_F(EquipmentVip, EachReachedVipLevelsPackIsBoughtOnce)
{
    // Starts from an empty bag, so the 3 units found later can only have come from the pack.
    edit([](Player& p) { p.bag.clear(); });
    // 5000 points are past the 300 of level 2 but short of the 8000 of level 3.
    const auto notReached = pack(3);
    EXPECT_EQ(notReached.ret(), 1811);
    EXPECT_EQ(notReached.level(), 2);
    EXPECT_EQ(pack(0).ret(), 1811);

    const auto bought = pack(2);
    ASSERT_EQ(bought.ret(), 0);
    EXPECT_EQ(bought.type(), VipOp::BuyPack);
    ASSERT_EQ(bought.statelist_size(), 3);
    // Entry 0 stands for level 1, whose pack is still unbought, and entry 1 for level 2. Buying
    // one pack doesn't mark the lower ones.
    EXPECT_EQ(bought.statelist(0), 0);
    EXPECT_NE(bought.statelist(1), 0);
    // The two lists of row 7002 are read in pairs: 4 units of 200402 and 3 of 201001.
    ASSERT_EQ(bought.reward().item_size(), 2);
    EXPECT_EQ(bought.reward().item(1).id(), kExpItem);
    EXPECT_EQ(bought.reward().item(1).count(), 3);
    // The resources come before the bag, so they are read in that order.
    EXPECT_EQ(client->expect<DseUserData>().res(kGold), kVeteransGold - 200);
    bool found = false;
    const auto bag = client->expect<DseBagItemLst>();
    for (const ExBagItem& item : bag.bagitem()) {
        // Item and count must match in the same entry; either one alone isn't enough.
        found = found || (item.id() == kExpItem && item.count() == 3);
    }
    EXPECT_TRUE(found);

    EXPECT_EQ(pack(2).ret(), 1812) << "bought already";
    edit([](Player& p) { p.resource(Resource::Gold) = 50; });
    // Level 1 is reached and its pack unbought, so the only obstacle is the price of 100 against
    // 50 gold.
    EXPECT_EQ(pack(1).ret(), 1813);
    EXPECT_EQ(player().resource(Resource::Gold), 50);

    // pack() can only buy, so this request is built by hand. It shows that the purchase is kept by
    // the server and wasn't just part of the buying reply.
    DceVip ask;
    ask.set_type(VipOp::Data);
    client->send(ask);
    const auto state = client->expect<DseVip>();
    EXPECT_NE(state.statelist(1), 0) << "the state remembers the pack";
}

} // namespace
} // namespace sandbox::test
