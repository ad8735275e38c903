// The backpack on the wire: using items, buying goods, the troop levy, the VIP data and the lord's name, against
// small tables and a veteran's city.
#include "SandboxClient.h"

#include "DceBuy.pb.h"
#include "DceConscrip.pb.h"
#include "DceEffect.pb.h"
#include "DceInit.pb.h"
#include "DcePlayerModify.pb.h"
#include "DceUseItem.pb.h"
#include "DceVip.pb.h"
#include "DseArmyList.pb.h"
#include "DseAuthState.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBuy.pb.h"
#include "DseConscrip.pb.h"
#include "DseEffect.pb.h"
#include "DseInit.pb.h"
#include "DsePlayerModify.pb.h"
#include "DseUseItem.pb.h"
#include "DseUserData.pb.h"
#include "DseVip.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace sandbox::test {
namespace {

namespace fs = std::filesystem;

// Positions in the res list of the user data and of rewards.
constexpr int kGold = static_cast<int>(Resource::Gold);
constexpr int kFood = static_cast<int>(Resource::Food);

// Fixture with its own content directory, a veteran's city and one connected client. The snapshot
// and the amounts pushed at login are kept as the baseline that the tests add to or subtract from.
class ItemsOnTheWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // tables.
        content = fs::temp_directory_path() / fmt::format("rv-sandbox-items-{}", ::getpid());
        // The directories must exist first, since an output file stream does not create them.
        fs::create_directories(content / "xmlData");
        // The veteran holds ten of each of the first twelve rows.
        write("items", R"(<row id="200300" type="3" type2="1" para1="1000" price="5"/>
<row id="200350" type="3" type2="11" para1="100"/>
<row id="200381" type="1" para1="50"/>
<row id="200401" type="2" type2="1" para1="60" price="1"/>
<row id="200501" type="4" type2="1" para1="300101"/>
<row id="200511" type="4" type2="20" para1="300111" city_limit="99"/>
<row id="200601" type="5" gift="1;0;5000|7;200401;2"/>
<row id="200701" type="1"/>
<row id="200310" type="3" type2="0" para1="1000" price="5"/>
<row id="200382" type="3" type2="13" para1="50" price="100"/>)");
        // Boost items name a row here in para1: 200501 leads to 300101, which is effect 340 for
        // 28800 seconds.
        write("buff", R"(<row id="300101" buff="340;1" time="28800"/><row id="300111" buff="200;25" time="28800"/>)");
        // The goods cover a pack of five, a row taken off sale with isUse 0, and single items that
        // can be used at once.
        write("ShopItem", R"(<row id="800001" shopItemID="200401" number="5" price="4" isUse="1"/>
<row id="800002" shopItemID="200300" number="1" price="5" isUse="0"/>
<row id="800011" shopItemID="200300" number="1" price="5" isUse="1"/>
<row id="800013" shopItemID="200310" number="1" price="5" isUse="1"/>
<row id="800036" shopItemID="200382" number="1" price="100" isUse="1"/>)");
        // The veteran's 5000 points lie between the second threshold and the third, which gives
        // level 2; 1000 more reach level 3 exactly.
        write("vip", R"(<row id="7001" point="100"/><row id="7002" point="1000"/><row id="7003" point="6000"/>)");
        write("soldier", R"(<row id="1001001" type="1"/>)");
        write("slots", R"(<row id="1" type="1" order="1" rewardtype="1" rewardShow="1;200300|2;1001001"/>
<row id="2" type="1" order="2" rewardtype="2" reward="1001001" num="10" num_2="30" num_3="100"/>
<row id="11" type="2" order="1" rewardtype="1" rewardShow="1;200300"/>)");
        Options o;
        o.credential = kCredential;
        o.start = Start::Veteran;
        o.contentDir = content;
        o.log = [](std::string_view) {};
        server = std::make_unique<Server>(std::move(o));
        server->start();
        const std::string uid = signInOverHttp(*server, "Astrid")["uid"];
        client = std::make_unique<WireClient>(server->info().gamePort);
        snapshot = client->enter(uid);
        // The amounts follow the snapshot and have to be taken before drain() throws the remaining
        // messages away.
        resources = client->expect<DseUserData>();
        client->drain();
    }
    // The client goes before the server it is connected to, and the tables are removed once the
    // server is gone.
    void TearDown() override
    {
        client.reset();
        server.reset();
        fs::remove_all(content);
    }

    // Writes one table as a file named after it. The stream closes on return, so the rows are
    // complete on disk before the server is started.
    void write(const std::string& table, const std::string& rows)
    {
        std::ofstream out(content / "xmlData" / (table + ".xml"));
        out << "<Group name=\"" << table << "\">" << rows << "</Group>";
    }

    // Returns just the direct reply. Pushes that come after it stay on the connection for the test
    // to read.
    DseUseItem use(int32_t itemId, int32_t count)
    {
        DceUseItem request;
        request.set_type(1);
        request.set_itemid(itemId);
        request.set_itemcnt(count);
        client->send(request);
        return client->expect<DseUseItem>();
    }

    // Type 1 puts the goods into the bag and type 2 uses them at once. The count is in units of
    // the goods, not in single items.
    DseBuy buy(int type, int32_t goods, int32_t units)
    {
        DceBuy request;
        request.set_type(type);
        request.set_shopid(goods);
        request.set_shopcnt(units);
        client->send(request);
        return client->expect<DseBuy>();
    }

    fs::path content;
    std::unique_ptr<Server> server;
    std::unique_ptr<WireClient> client;
    DseInit snapshot;
    DseUserData resources;
};

TEST_F(ItemsOnTheWire, AResourceItemFillsTheStoresAndEveryAmountIsPushed)
{
    const DseUseItem reply = use(200300, 3);
    EXPECT_EQ(reply.ret(), 0);
    EXPECT_EQ(reply.item().id(), 200300);
    // Ten were held and three are used; at 1000 food each that makes the 3000 below.
    EXPECT_EQ(reply.item().count(), 7);
    EXPECT_EQ(reply.reward().res(kFood), 3000);
    const auto after = client->expect<DseUserData>();
    ASSERT_EQ(after.res_size(), 6);
    EXPECT_EQ(after.res(kFood), resources.res(kFood) + 3000);
    EXPECT_EQ(after.res(kGold), resources.res(kGold));
}

TEST_F(ItemsOnTheWire, UsesThatCannotBeMadeAreRefusedWithTheirCodes)
{
    struct Case {
        int32_t item;
        int32_t count;
        int ret;
    };
    // Eleven is one more than the ten held. An item of a kind that is not used this way gets the
    // same code as an unknown id, 4103. The city limit of 99 is above the veteran's city, hence
    // 4105.
    for (const Case& c : {Case{200300, 11, 4101}, Case{200401, 1, 4103}, Case{200511, 1, 4105}, Case{200381, 1, 4104},
                          Case{999, 1, 4103}}) {
        EXPECT_EQ(use(c.item, c.count).ret(), c.ret) << c.item;
    }
    // Ten less this one is 9, so none of the refused uses above took an item.
    EXPECT_EQ(use(200300, 1).item().count(), 9) << "refusals took nothing";
}

TEST_F(ItemsOnTheWire, ABoostRunsAndIsListedAChestGivesItsContents)
{
    const DseUseItem boost = use(200501, 1);
    ASSERT_EQ(boost.state_size(), 1);
    EXPECT_EQ(boost.state(0).id(), 340);
    EXPECT_EQ(boost.state(0).endtime() - boost.state(0).starttime(), 28800);
    client->send(DceEffect{});
    const auto effects = client->expect<DseEffect>();
    ASSERT_EQ(effects.effect_size(), 1);
    EXPECT_EQ(effects.effect(0).type(), 340);
    // The timed states asked for after a login list it too.
    DcePlayerModify active;
    active.set_type(PlayerOp::ActiveEffects);
    client->send(active);
    const auto states = client->expect<DsePlayerModify>();
    // The list may hold other states as well, so the boost is looked up by its id, type and end
    // time together.
    EXPECT_TRUE(std::any_of(states.state().begin(), states.state().end(), [&](const ExState& s) {
        return s.id() == 340 && s.type() == boost.state(0).type() && s.endtime() == boost.state(0).endtime();
    })) << states.DebugString();

    // The chest's gift has two entries: one arrives as 5000 food in the stores, the other as two
    // of item 200401 in the bag.
    const DseUseItem chest = use(200601, 1);
    ASSERT_EQ(chest.reward().item_size(), 1);
    EXPECT_EQ(chest.reward().item(0).count(), 2) << "the number received";
    EXPECT_EQ(client->expect<DseUserData>().res(kFood), resources.res(kFood) + 5000);
    const auto bag = client->expect<DseBagItemLst>();
    for (const ExBagItem& item : bag.bagitem()) {
        if (item.id() == 200401) {
            // Ten held and two from the chest. The bag shows totals, while the reward above shows
            // what was received.
            EXPECT_EQ(item.count(), 12);
        }
    }
}

TEST_F(ItemsOnTheWire, GoodsCostTheirPriceAndAddTheirItems)
{
    // The price is per unit, not per item: two units cost 2 x 4 = 8 gold and bring 2 x 5 = 10
    // items.
    const DseBuy bought = buy(1, 800001, 2);
    EXPECT_EQ(bought.ret(), 0);
    EXPECT_EQ(bought.itemid(), 200401);
    EXPECT_EQ(bought.itemcnt(), 20) << "ten held and two units of five";
    EXPECT_EQ(client->expect<DseUserData>().res(kGold), resources.res(kGold) - 8);
    EXPECT_EQ(buy(1, 800002, 1).ret(), 4107) << "off sale";
    // A million units would cost 4,000,000 gold.
    EXPECT_EQ(buy(1, 800001, 1000000).ret(), 4102);

    const DseBuy used = buy(2, 800011, 1);
    EXPECT_EQ(used.ret(), 0);
    const auto after = client->expect<DseUserData>();
    EXPECT_EQ(after.res(kFood), resources.res(kFood) + 1000) << "used at once";
    // The 8 gold from before and 5 for this one; the two refused purchases cost nothing.
    EXPECT_EQ(after.res(kGold), resources.res(kGold) - 13);
}

TEST_F(ItemsOnTheWire, ResourceGoodsUsedAtOnceServeTheirKindAndStaminaStopsWhenFull)
{
    // Sub-type 0 is wood, 1 food, as the resource positions are.
    ASSERT_EQ(buy(2, 800013, 1).ret(), 0);
    const auto after = client->expect<DseUserData>();
    EXPECT_EQ(after.res(static_cast<int>(Resource::Wood)), resources.res(static_cast<int>(Resource::Wood)) + 1000);
    // Unchanged food shows that sub-type 0 was not taken for the neighbouring position.
    EXPECT_EQ(after.res(kFood), resources.res(kFood));
    client->drain();

    EXPECT_EQ(buy(2, 800036, 1).ret(), 4104) << "the veteran's stamina is full";
}

TEST_F(ItemsOnTheWire, VipPointsRaiseTheLevelAndTheLevySpendsItsItem)
{
    client->send(DceVip{});
    const auto before = client->expect<DseVip>();
    EXPECT_EQ(before.score(), snapshot.vip().score());
    // The levels expected below depend on this number, so the test stops here if the veteran's
    // points change.
    ASSERT_EQ(before.score(), 5000) << "the veteran's points";
    EXPECT_EQ(before.level(), 2);
    // Ten items of 100 points give 1000 and bring the score to 6000. Reaching a threshold exactly
    // is enough for its level.
    use(200350, 10);
    client->send(DceVip{});
    const auto after = client->expect<DseVip>();
    EXPECT_EQ(after.score(), before.score() + 1000);
    EXPECT_EQ(after.level(), 3);

    DceConscrip levy;
    levy.set_index(1);
    client->send(levy);
    // The bag and the army come first, so that the reply finds the new counts.
    const auto bag = client->expect<DseBagItemLst>();
    const auto troops = client->expect<DseArmyList>();
    const auto result = client->expect<DseConscrip>();
    EXPECT_EQ(result.ret(), 0);
    ASSERT_EQ(result.getlist_size(), 3);
    for (int32_t symbol : result.getlist()) {
        // The slots rows of type 1 are numbered 1 and 2; row 11 belongs to the other type and must
        // not turn up.
        EXPECT_TRUE(symbol == 1 || symbol == 2) << "a first-mode symbol: " << symbol;
    }
    ASSERT_GE(result.exreward().army_size(), 1) << "every draw enlists soldiers";
    // Stays -1 if the bag does not list the item, so a missing entry fails instead of passing for
    // a count.
    int32_t banners = -1;
    for (const ExBagItem& item : bag.bagitem()) {
        banners = item.id() == 200701 ? item.count() : banners;
    }
    EXPECT_EQ(banners, 9);
    // Each enlisted kind must already be in the army list. Its free count may be higher than the
    // number enlisted, because soldiers from before the levy count too.
    for (const ExOptArmy& enlisted : result.exreward().army()) {
        const auto kind = std::find_if(troops.army().begin(), troops.army().end(),
                                       [&](const ExArmy& a) { return a.id() == enlisted.id(); });
        ASSERT_NE(kind, troops.army().end());
        EXPECT_GE(kind->free(), enlisted.count());
    }
    // Nine are left, so asking for ten gets the code for more than is held.
    EXPECT_EQ(use(200701, 10).ret(), 4101) << "one banner was spent";
}

TEST_F(ItemsOnTheWire, TheLordIsRenamedWithTheScrollOrItsGold)
{
    DcePlayerModify check;
    // Type 4 only asks whether a name could be used, and type 1 below carries the rename out.
    check.set_type(4);
    check.set_nickname("ab");
    client->send(check);
    EXPECT_FALSE(client->expect<DsePlayerModify>().namecanuse());
    DcePlayerModify rename;
    rename.set_type(1);
    rename.set_nickname("Ragnhild");
    client->send(rename);
    const auto renamed = client->expect<DsePlayerModify>();
    EXPECT_EQ(renamed.ret(), 0);
    EXPECT_EQ(renamed.nickname(), "Ragnhild");
}

TEST_F(ItemsOnTheWire, ANameIsMeasuredInTheUnitsTheClientCounts)
{
    // One-byte characters count 1, longer ones 2; 4 to 16 units pass.
    const struct {
        const char* name;
        bool usable;
    } cases[] = {
        {"Abc", false},
        {"Abcd", true},
        {"Zo\xC3\xAB", true},
        {"\xE4\xB8\xAD\xE6\x96\x87", true},
        {"\xE4\xB8\xAD", false},
        {"Abcdefghijklmnop", true},
        {"Abcdefghijklmnopq", false},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD", true},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87"
         "A",
         false},
    };
    // "Zo" and one two-byte letter make 1 + 1 + 2 = 4 and pass. Seven three-byte characters make
    // 14 and pass, though they take 21 bytes. Eight of them and an "A" make 17 and fail. That "A"
    // is a literal of its own because it would otherwise be read as a further digit of the hex
    // escape before it.
    for (const auto& c : cases) {
        DcePlayerModify check;
        check.set_type(4);
        check.set_nickname(c.name);
        client->send(check);
        EXPECT_EQ(client->expect<DsePlayerModify>().namecanuse(), c.usable) << c.name;
    }
}

} // namespace
} // namespace sandbox::test
