// The backpack: records from the table, counts from the server, use, purchase and their replies.
#include "ItemFixture.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ItemSpeedUp.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "receive/BuyItemReceive.h"

#include "DceBuy.pb.h"
#include "DcePlayerModify.pb.h"
#include "DceUseItem.pb.h"
#include "DseBuy.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace {

using testing_items::ItemTest;

// Follows an item through the backpack: records come from the item table, counts come from server
// replies, and uses and purchases are checked locally before a request goes out. The helpers here
// build the dictionaries a server reply would hold, with numbers as text. As a rule a use or
// purchase request leaves the counts alone, and the matching reply handler sets the new total.
// Items that are taken out directly are the exception and change at once. Refusals show as a false
// result, at times with a hint or a panel, so the tests look at the queued messages, hints, popups
// and notices together. The shop's goods lists are checked last.
engine::Dictionary* entry(int id, int count, std::vector<int> stamps = {}, bool withStamps = true)
{
    auto* e = engine::Dictionary::create();
    e->setObject(engine::String::createWithFormat("%d", id), "itemId");
    e->setObject(engine::String::createWithFormat("%d", count), "count");
    // Leaving the key out is not the same as sending an empty list: without "timeList" a reload
    // keeps the stamps the record already has.
    if (withStamps) {
        auto* list = engine::Array::create();
        for (int stamp : stamps) {
            list->addObject(engine::Integer::create(stamp));
        }
        e->setObject(list, "timeList");
    }
    return e;
}

// Wraps the entries as a full list of the bag. A reload treats it as complete, so an item left out
// of it drops to a count of 0.
engine::Dictionary* bag(std::initializer_list<engine::Ref*> entries)
{
    auto* data = engine::Dictionary::create();
    data->setObject(engine::Array::create(entries), "items");
    return data;
}

TEST_F(ItemTest, RecordsComeFromTheTableAndUnknownIdsGetAnEmptyOne)
{
    // The addresses are compared, so both ids must reach one and the same record and not two equal
    // copies.
    EXPECT_EQ(&item(-200300), &item(200300)) << "a negative id names the same record";
    EXPECT_EQ(tools().typeToolList[3], (std::vector<int>{200310, 200320, 200300, 200350})) << "by order, then row";
    EXPECT_EQ(tools().allToolIds.size(), 13u);
    const ToolDataInfo& unknown = item(999999);
    EXPECT_EQ(unknown.id, 0);
    EXPECT_EQ(unknown.getCNT(), 0);
    // Three units of one item and one of another make two, because kinds are counted.
    tools().initToolInfo(bag({entry(200300, 3), entry(200310, 1)}));
    EXPECT_EQ(tools().getTotalCountInBagHandle(), 2) << "kinds, not units; the empty record never counts";
}

TEST_F(ItemTest, TheBagReloadSetsEveryCountAndKeepsStampsOnlyWhenNoneCame)
{
    tools().initToolInfo(bag({entry(200300, 4, {900, 800}), entry(200401, 2), entry(123, 7)}));
    EXPECT_EQ(item(200300).getCNT(), 4);
    EXPECT_EQ(item(200300).expiryStamps, (std::vector<int32_t>{900, 800}));
    EXPECT_FALSE(tools().toolInfoMap.contains(123)) << "an id the table lacks makes no record";
    // This second list names only 200300, so it shows two things at once: the stamps survive an
    // entry that has none, and 200401 falls to 0 because it is not listed.
    tools().initToolInfo(bag({entry(200300, 5, {}, false)}));
    EXPECT_EQ(item(200300).getCNT(), 5);
    EXPECT_EQ(item(200300).expiryStamps.size(), 2u) << "an entry without stamps keeps the old ones";
    EXPECT_EQ(item(200401).getCNT(), 0) << "an item missing from the list holds none";
    // A reply without "items" at all empties the bag, stamps included.
    tools().initToolInfo(engine::Dictionary::create());
    EXPECT_EQ(item(200300).getCNT(), 0);
    EXPECT_TRUE(item(200300).expiryStamps.empty());
    EXPECT_TRUE(tools().newGoodsList.empty()) << "a reload marks nothing new";
}

TEST_F(ItemTest, ANewTotalMarksTheItemNewAndAnnouncesIt)
{
    observe(ToolNewManager::kToolChanged);
    // The number passed is the new total and is not added to the old one: 3 and then 5 leave 5
    // units, not 8.
    tools().addItems(200300, 3, "");
    tools().addItems(200300, 5, "uuid-1");
    EXPECT_EQ(item(200300).getCNT(), 5);
    EXPECT_EQ(item(200300).idText, "uuid-1");
    EXPECT_EQ(tools().newGoodsList, (std::vector<int>{200300})) << "once";
    // A total below zero is held at 0, and an item with nothing left also leaves the list of new
    // goods.
    tools().addItems(200300, -2, "");
    EXPECT_EQ(item(200300).getCNT(), 0);
    EXPECT_TRUE(tools().newGoodsList.empty());
    // Each of the three calls announces its item, even when the item is already marked as new.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"msg.tool.change:200300", "msg.tool.change:200300", "msg.tool.change:200300"}));
    notices.clear();
    tools().pushAddToolHandle(entry(424242, 1));
    EXPECT_TRUE(notices.empty()) << "a pushed item the table lacks is dropped";
}

TEST_F(ItemTest, TheSpeedUpForAQueuePrefersTheLowestIdHeld)
{
    // -1 stands for no fitting speed-up held, so a caller has to check for it before using the
    // result as an id.
    EXPECT_EQ(tools().getSPDItemHandle(7), -1);
    item(200410).setItemCount(1);
    EXPECT_EQ(tools().getSPDItemHandle(7), 200410);
    // 200410 serves queue 7 but not queue 6, so holding it does not help here.
    EXPECT_EQ(tools().getSPDItemHandle(6), -1);
    item(200401).setItemCount(2);
    EXPECT_EQ(tools().getSPDItemHandle(7), 200401) << "an every-queue speed-up with a lower id wins";
}

TEST_F(ItemTest, AHeldSpeedUpForAJobGoneIsNoRefusalAndSpendsNothing)
{
    item(200401).setItemCount(2);
    const size_t before = sent().size();
    // The result tells whether the item is held, not whether it was spent. There is no such job,
    // so the call returns true while the count and the message queue stay as they were.
    EXPECT_TRUE(item_speed_up::speedUp(10700001, "200401", item_speed_up::kTroopJob));
    EXPECT_EQ(item(200401).getCNT(), 2);
    EXPECT_EQ(sent().size(), before);
    item(200401).setItemCount(0);
    EXPECT_FALSE(item_speed_up::speedUp(10700001, "200401", item_speed_up::kTroopJob)) << "not held";
}

TEST_F(ItemTest, GoodsOfANewerVersionAreRefused)
{
    WorldData::shared()->clientVersion = "1.2.9";
    struct Case {
        const char* goods;
        bool refused;
        bool panel;
    };
    // Each part is compared alone: a higher client part does not settle it, so 1.2.9 is refused 1.1.10.
    const Case cases[] = {{"", false, false},
                          {"1.2", true, false},
                          {"1.2.9", false, false},
                          {"1.1.10", true, true},
                          {"1.3.0", true, true}};
    // The cases that open a panel stand last, because no panel is closed between passes. Note 1.2,
    // which has fewer parts than the client's 1.2.9: it is refused but opens no panel.
    for (const Case& c : cases) {
        EXPECT_EQ(tools().isNewVersionGoodsHandle(c.goods), c.refused) << c.goods;
        // A panel does not show up within the call itself, so some time has to run before the
        // check.
        run(0.2F);
        EXPECT_EQ(popups().hasPopView(), c.panel) << c.goods;
    }

    // The row carries a version far above the client's, and the constructor has to leave it out of
    // the record.
    auto* row = engine::Dictionary::create();
    row->setObject(engine::String::create("200999"), "id");
    row->setObject(engine::String::create("9.9.9"), "version");
    EXPECT_EQ(ToolDataInfo(row).version, "") << "a record from the table never needs a newer client";
}

TEST_F(ItemTest, GiftContentsMerchantAndMakeOrder)
{
    auto* store = engine::Array::create();
    // A reward's value has two forms: a dictionary with "id" and "num" for an item, or plain text
    // for an amount.
    auto reward = [](int type, engine::Ref* value) {
        auto* r = engine::Dictionary::create();
        r->setObject(engine::String::createWithFormat("%d", type), "type");
        r->setObject(value, "value");
        return r;
    };
    auto* itemValue = engine::Dictionary::create();
    itemValue->setObject(engine::String::create("12"), "id");
    itemValue->setObject(engine::String::create("3"), "num");
    // A null id or null rewards leaves the key out altogether, which gives the incomplete elements
    // used below.
    auto element = [](const char* id, engine::Ref* rewards) {
        auto* e = engine::Dictionary::create();
        if (id) {
            e->setObject(engine::String::create(id), "id");
        }
        if (rewards) {
            e->setObject(rewards, "reward");
        }
        return e;
    };
    // Two elements share the id 200601. Their rewards are gathered under it in the order they
    // come, so the item comes first and the amount of 500 second.
    store->addObject(element("200601", engine::Array::create({reward(7, itemValue)})));
    store->addObject(element("200601", engine::Array::create({reward(2, engine::String::create("500"))})));
    store->addObject(element("200602", engine::String::create("none")));
    store->addObject(element(nullptr, engine::Array::create({reward(1, engine::String::create("5"))})));
    auto* login = engine::Dictionary::create();
    login->setObject(store, "store");
    tools().initToolAward(login);
    const auto* gifts = tools().findToolRewardsHandle(200601);
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(gifts->size(), 2u);
    EXPECT_EQ((*gifts)[0].type, 7);
    EXPECT_EQ((*gifts)[0].id, 12);
    EXPECT_EQ((*gifts)[0].num, 3);
    // A plain text value has no item id, so the id reads 0 and the text becomes the number.
    EXPECT_EQ((*gifts)[1].id, 0);
    EXPECT_EQ((*gifts)[1].num, 500);
    EXPECT_EQ(tools().findToolRewardsHandle(200602), nullptr) << "a reward that is no list files nothing";
    EXPECT_NE(tools().findToolRewardsHandle(0), nullptr) << "an element without an id files under 0";

    auto* closed = engine::Dictionary::create();
    closed->setObject(engine::String::create("0"), "isOpen");
    tools().initMerchanteInfoHandle(closed);
    EXPECT_EQ(tools().getMerchante_state(), 0);
    auto* open = engine::Dictionary::create();
    open->setObject(engine::String::create("1"), "isOpen");
    // An open merchant gives state 2, not 1, so the state is not simply a copy of "isOpen".
    tools().initMerchanteInfoHandle(open);
    EXPECT_EQ(tools().getMerchante_state(), 2);

    // initToolInfo also sorts makeTools, even when the bag it is given is empty.
    tools().makeTools = {200401, 200300, 200410};
    tools().initToolInfo(bag({}));
    EXPECT_EQ(tools().makeTools, (std::vector<int>{200410, 200401, 200300})) << "highest first make value first";
}

TEST_F(ItemTest, AUseIsCheckedBeforeItIsSent)
{
    tools().initToolInfo(bag({entry(200300, 2), entry(200511, 1), entry(200320, 1)}));
    // With the third argument true a use is sent to the server; with false the item is taken out
    // locally, as a later test shows. The fourth says that the player has already been asked about
    // a running boost.
    EXPECT_FALSE(tools().useToolHandle(200300, 3, true, false)) << "more than held";
    EXPECT_TRUE(hints().empty()) << "the count refusal is silent";
    EXPECT_FALSE(tools().useToolHandle(200511, 1, true, false)) << "the keep is below the item's level";
    ASSERT_EQ(hints().size(), 1u);
    EXPECT_EQ(hints()[0], "Needs keep 6 for Harvest Boost.");
    EXPECT_TRUE(sent().empty());
    // Iron packs wait for the keep level that shows the iron bar.
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // With no keep built, the level counts as 1. That is below 4, so the pack is refused; lowering
    // the limit to 1 lets the same call through.
    buildings->extraResLevel1 = 4;
    EXPECT_FALSE(tools().useToolHandle(200320, 1, true, false));
    ASSERT_FALSE(hints().empty());
    EXPECT_EQ(hints().back(), "Needs keep 4 for Iron Pack.") << "the newest hint replaces the one before";
    buildings->extraResLevel1 = 1;
    EXPECT_TRUE(tools().useToolHandle(200320, 1, true, false)) << "a keep of level 1 when there is none";
    // Drops the changed level together with the controller, so that it does not affect later uses.
    FunctionBuildingController::purgeBuildingData();

    EXPECT_TRUE(tools().useToolHandle(200300, 2, true, false));
    const auto use = lastSent<DceUseItem>();
    EXPECT_EQ(sent().back().id, kMessageId<DceUseItem>);
    EXPECT_EQ(use.type(), 1);
    EXPECT_EQ(use.itemid(), 200300);
    EXPECT_EQ(use.itemcnt(), 2);
    EXPECT_EQ(use.itemtype(), 3);
    EXPECT_EQ(item(200300).getCNT(), 2) << "the count changes with the reply";
}

TEST_F(ItemTest, AMarchUnderWayOrFullStaminaRefusesTheItemsThatWaitForThem)
{
    tools().initToolInfo(bag({entry(200501, 2)}));
    WorldNewManager* store = WorldNewManager::getInstance();
    MarchInfo march;
    march.uuid = "m1";
    march.ownerType = MarchInfo::kOwnMarch;
    march.marchType = 1;
    march.targetType = 1;
    // An end 100 seconds ahead makes this the player's own march still under way, which is what
    // holds the shield back.
    march.endTime = static_cast<int32_t>(WorldNewManager::getTime()) + 100;
    store->marches[march.uuid] = march;
    EXPECT_FALSE(tools().useToolHandle(200501, 1, true, true)) << "a shield waits for the march";
    ASSERT_FALSE(hints().empty());
    EXPECT_EQ(hints().back(), "Not while a march is out.");
    EXPECT_TRUE(sent().empty());
    // The march stays in the store and only its end moves into the past. The check therefore goes
    // by the end time and not by whether a record exists.
    store->marches[march.uuid].endTime = static_cast<int32_t>(WorldNewManager::getTime()) - 1;
    EXPECT_TRUE(tools().useToolHandle(200501, 1, true, true)) << "a march that has arrived holds nothing back";
    EXPECT_EQ(lastSent<DceUseItem>().itemid(), 200501);

    // A stamina potion is refused while stamina stands at its ceiling.
    ToolDataInfo& potion = item(200381);
    // The record is filled in by hand. It needs at least one unit, since a count above the number
    // held would be refused before stamina is looked at.
    potion.id = 200381;
    potion.type = 3;
    potion.type2 = 13;
    potion.setItemCount(1);
    WorldData::shared()->worldConfig.staminaMax = 50;
    const size_t before = sent().size();
    // With a ceiling of 50, both 51 and 50 refuse the potion and 49 allows it. Exactly one message
    // is therefore expected from the three tries.
    for (const auto& [stamina, used] : {std::pair{51, false}, std::pair{50, false}, std::pair{49, true}}) {
        store->stamina = stamina;
        EXPECT_EQ(tools().useToolHandle(200381, 1, true, false), used) << stamina;
    }
    EXPECT_EQ(hints().back(), "Your stamina is full.");
    ASSERT_EQ(sent().size(), before + 1);
    EXPECT_EQ(lastSent<DceUseItem>().itemid(), 200381);
    // The store is a shared instance, so the march and the stamina are put back for the tests that
    // follow.
    store->marches.clear();
    store->stamina = -1;
}

TEST_F(ItemTest, ARunningExcludedBoostAsksFirstAndYesSendsOneUnit)
{
    tools().initToolInfo(bag({entry(200501, 3)}));
    WorldData* world = WorldData::shared();
    // Puts effect 340 into the running states with 100 seconds left. The item used below may not
    // simply run beside it.
    world->statusEffects[340] = {1, 340, 1, 0, world->getWorldTime() + 100};
    // The call returns false because nothing has been sent yet: it only opens the question, and
    // the answer goes through onOkUseHandle.
    EXPECT_FALSE(tools().useToolHandle(200501, 2, true, false));
    run(0.2F);
    EXPECT_TRUE(popups().hasPopView());
    EXPECT_TRUE(sent().empty());
    tools().onOkUseHandle();
    // Two units were asked for, but the confirmed use sends one.
    EXPECT_EQ(lastSent<DceUseItem>().itemcnt(), 1);
    EXPECT_TRUE(tools().useToolHandle(200501, 2, true, true)) << "the status cells have asked already";
    EXPECT_EQ(lastSent<DceUseItem>().itemcnt(), 2);
    // An end equal to the world time already counts as ended; the boost has to lie strictly ahead
    // to raise the question.
    world->statusEffects[340].endTime = world->getWorldTime();
    const size_t before = sent().size();
    EXPECT_TRUE(tools().useToolHandle(200501, 1, true, false)) << "an ended boost asks nothing";
    EXPECT_EQ(sent().size(), before + 1);
}

TEST_F(ItemTest, ATakeOutChangesTheCountAtOnce)
{
    observe(ToolNewManager::kToolChanged);
    observe(ToolNewManager::kToolDataRefresh);
    tools().initToolInfo(bag({entry(200020, 2), entry(200021, 1)}));
    // The third argument is false, so the unit is removed here and now, and no request is sent and
    // no reply awaited.
    EXPECT_TRUE(tools().useToolHandle(200020, 1, false, false));
    EXPECT_EQ(item(200020).getCNT(), 1);
    EXPECT_TRUE(hints().empty()) << "this item is taken out without a hint";
    // The change notice reads -1 here, where addItems passes the item id; the id comes with the
    // refresh notice.
    EXPECT_EQ(notices, (std::vector<std::string>{"msg.tool.change:-1", "msg_refreash_tool_data:200020"}));
    EXPECT_TRUE(sent().empty());

    // Renaming does both at once: it sends the request with the scroll's id and takes the scroll
    // out without waiting for the reply.
    EXPECT_TRUE(tools().useItemChnageNameHandle(200021, "Aldric", 0));
    const auto rename = lastSent<DcePlayerModify>();
    EXPECT_EQ(rename.type(), 1);
    EXPECT_EQ(rename.nickname(), "Aldric");
    EXPECT_EQ(rename.itemid(), 200021);
    EXPECT_EQ(item(200021).getCNT(), 0) << "the held scroll is taken out";
    EXPECT_EQ(hints(), (std::vector<std::string>{"You used Rename Scroll."}));

    const size_t noticesBefore = notices.size();
    // No item id is passed, yet the request names 200026, so the call fills in the item itself.
    // None is held, and the request is sent all the same.
    EXPECT_TRUE(tools().useItemChangePicHandle(0, "portrait003"));
    const auto portrait = lastSent<DcePlayerModify>();
    EXPECT_EQ(portrait.type(), 2);
    EXPECT_EQ(portrait.itemid(), 200026);
    EXPECT_EQ(hints().size(), 1u) << "none held, none taken: no tip";
    EXPECT_EQ(notices.size(), noticesBefore) << "none held, none taken: no change announced";
}

// The count in a reply is the number left after the use, not the number used.
engine::Dictionary* useReply(int id, int count)
{
    auto* reply = engine::Dictionary::create();
    reply->setObject(engine::String::createWithFormat("%d", id), "itemId");
    reply->setObject(engine::String::createWithFormat("%d", count), "count");
    return reply;
}

TEST_F(ItemTest, TheUseReplySetsTheCountStatesAndVip)
{
    observe(ToolNewManager::kStatusTimeChanged);
    observe("vipDataUpdate");
    tools().initToolInfo(bag({entry(200300, 10), entry(200501, 2)}));
    tools().retUseToolHandle(useReply(200300, 7));
    EXPECT_EQ(item(200300).getCNT(), 7);
    // The hint's number is worked out from the counts: 10 held before and 7 left means 3 were
    // used.
    EXPECT_EQ(hints(), (std::vector<std::string>{"Stored 1,000 Food * 3."}));

    auto* reply = useReply(200501, 1);
    auto* effects = engine::Dictionary::create();
    auto* state = engine::Dictionary::create();
    // The state's fields come as text and are turned into numbers when they are stored.
    for (auto [key, value] : {std::pair{"effNum", "340"},
                              {"effVal", "1"},
                              {"stateId", "300101"},
                              {"startTime", "1000"},
                              {"endTime", "29800"}}) {
        state->setObject(engine::String::create(value), key);
    }
    effects->setObject(engine::Array::create({state}), "status");
    auto* vip = engine::Dictionary::create();
    vip->setObject(engine::String::create("750"), "score");
    vip->setObject(engine::String::create("0"), "vipEndTime");
    effects->setObject(vip, "vip");
    reply->setObject(effects, "itemEffectObj");
    tools().retUseToolHandle(reply);
    WorldData* world = WorldData::shared();
    // One reply fills three places with the same end time: the player's protection end, the
    // running effect 340, and the state entry kept for display, which still holds it as text.
    EXPECT_EQ(world->playerInfo.protectEndTime, 29800);
    EXPECT_EQ(world->statusEffects[340].endTime, 29800);
    EXPECT_EQ(world->statusEffects[340].stateId, 300101);
    ASSERT_TRUE(tools().stateToolStatus[1]);
    EXPECT_EQ(tools().stateToolStatus[1]->valueForKey("endTime").getString(), "29800");
    EXPECT_EQ(world->playerInfo.vipScore, 750);
    // The state is announced before the VIP data, and its notice carries 1, the same number as the
    // index into stateToolStatus.
    EXPECT_EQ(notices, (std::vector<std::string>{"msg.item.status.time.change:1", "vipDataUpdate:-1"}));
}

TEST_F(ItemTest, AFailedUseChangesNothing)
{
    observe(ToolNewManager::kRemoveWaitingPanel);
    tools().initToolInfo(bag({entry(200300, 10)}));
    auto* failed = engine::Dictionary::create();
    failed->setObject(engine::String::create("5"), "errorCode");
    tools().retUseToolHandle(failed);
    // Gives a panel time to open, so that finding none really means that this code shows none.
    run(0.2F);
    EXPECT_EQ(item(200300).getCNT(), 10);
    EXPECT_FALSE(popups().hasPopView());
    failed->setObject(engine::String::create("240021"), "errorCode");
    tools().retUseToolHandle(failed);
    run(0.2F);
    EXPECT_TRUE(popups().hasPopView()) << "this code is shown once more in a panel";
    // Both failed replies still post the notice that removes the waiting panel; without it the
    // player would stay behind that panel.
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(ItemTest, APurchaseIsCheckedAgainstTheGold)
{
    WorldData::shared()->playerInfo.gold = 10;
    int ran = 0;
    auto* callback = engine::CallFunc::create([&ran] { ++ran; });
    // Goods 800001 sell item 200401, whose price is 1 gold.
    EXPECT_TRUE(tools().buyItems(1, 800001, 10, callback, 0, false, false, "")) << "a cost equal to the gold";
    const auto request = lastSent<DceBuy>();
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.shopid(), 800001);
    EXPECT_EQ(request.shopcnt(), 10);
    const size_t before = sent().size();
    // Eleven units at 1 gold cost 11, one more than the 10 held, so the purchase is refused and
    // the pay prompt opens.
    EXPECT_FALSE(tools().buyItems(1, 800001, 11, nullptr, 0, false, false, ""));
    run(0.2F);
    EXPECT_TRUE(popups().hasPopView()) << "the pay prompt";
    // A price other than 0 replaces the unit price times the count. One unit would cost 1 gold,
    // but the given 11 is above the 10 held.
    EXPECT_FALSE(tools().buyItems(1, 800001, 1, nullptr, 11, false, false, "")) << "the price stands for the whole";
    EXPECT_EQ(sent().size(), before);
    EXPECT_EQ(tools().buyCallback.getObject(), callback) << "a refused check keeps the call-back";

    // The arguments are the result code, the goods, the item, the units bought, the new total held
    // and whether to stay quiet. A code other than 0 changes neither the count nor the call-back.
    tools().retBuyItems(5, 800003, 200401, 2, 10, false);
    EXPECT_EQ(ran, 0) << "a refused reply runs nothing";
    EXPECT_EQ(item(200401).getCNT(), 0);
    tools().retBuyItems(0, 800003, 200401, 2, 10, false);
    // The total in the reply is taken over as it is. The 10 in the hint below is worked out
    // separately, as 2 units of goods that hold 5 items each.
    EXPECT_EQ(item(200401).getCNT(), 10);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(hints(), (std::vector<std::string>{"Bought Speed-up x 10."})) << "2 units of 5";
    tools().retBuyItems(0, 800001, 200401, 1, 11, true);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(hints().size(), 1u) << "quiet";
    // Five items for each of INT32_MAX units would overflow, so the shown number stops at
    // 2147483647.
    tools().retBuyItems(0, 800003, 200401, INT32_MAX, 12, false);
    EXPECT_EQ(hints().back(), "Bought Speed-up x 2147483647.") << "a peer's count of units is held at the limit";
}

TEST_F(ItemTest, AHotPurchaseChecksTheGoldAndSendsNothing)
{
    WorldData::shared()->playerInfo.gold = 10;
    // At 3 gold a unit, three units cost 9 and fit into the 10 held, while four cost 12 and do
    // not.
    item(200401).hotPrice = 3;
    auto* first = engine::CallFunc::create([] {});
    auto* second = engine::CallFunc::create([] {});
    EXPECT_TRUE(tools().buyHotItems(200401, 3, first, 0, ""));
    EXPECT_EQ(tools().buyCallback.getObject(), first);
    EXPECT_FALSE(tools().buyHotItems(200401, 4, second, 0, "")) << "12 gold";
    EXPECT_EQ(tools().buyCallback.getObject(), first) << "a refused check keeps the call-back";
    run(0.2F);
    EXPECT_TRUE(popups().hasPopView()) << "the pay prompt";
    // Closes the prompt left by the refused check before the next checks run.
    popups().removeAllPopupView();
    // The same four units now pass, because the given price of 10 replaces the 12 worked out from
    // the unit price.
    EXPECT_TRUE(tools().buyHotItems(200401, 4, second, 10, "")) << "the price stands for the whole, equal to the gold";
    EXPECT_EQ(tools().buyCallback.getObject(), second);
    EXPECT_FALSE(tools().buyHotItems(200401, 1, first, 11, ""));
    // Zero units cost 0 and are accepted. As an accepted check it also replaces the stored
    // call-back, here with none.
    EXPECT_TRUE(tools().buyHotItems(200401, 0, nullptr, 0, "")) << "nothing costs nothing";
    EXPECT_EQ(tools().buyCallback.getObject(), nullptr) << "an empty call-back empties it";
    // This call only checks the gold and stores the call-back, so even the accepted ones leave the
    // queue empty.
    EXPECT_TRUE(sent().empty());
}

TEST_F(ItemTest, AReplyRunsTheCallBackOfTheLatestAcceptedCheck)
{
    WorldData::shared()->playerInfo.gold = 100;
    std::vector<std::string> ran;
    auto* first = engine::CallFunc::create([&ran] { ran.emplace_back("first"); });
    auto* second = engine::CallFunc::create([&ran] { ran.emplace_back("second"); });
    // There is one place for a call-back, so the next accepted check takes over from this one even
    // though no reply has come yet. "first" is therefore never run.
    ASSERT_TRUE(tools().buyItems(1, 800001, 1, first, 0, false, false, ""));
    ASSERT_TRUE(tools().buyItems(1, 800001, 2, second, 0, false, false, ""));
    EXPECT_EQ(sent().size(), 2u);
    tools().retBuyItems(0, 800001, 200401, 1, 1, true);
    // Replies are not matched to their requests: this one runs the same stored call-back as the
    // reply before it.
    tools().retBuyItems(0, 800001, 200401, 2, 3, true);
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"})) << "the call-back stays after it runs";

    // An accepted check with no call-back: the replies that follow run nothing.
    ASSERT_TRUE(tools().buyItems(1, 800001, 1, nullptr, 0, false, false, ""));
    tools().retBuyItems(0, 800001, 200401, 1, 4, true);
    EXPECT_EQ(ran.size(), 2u);
    // Each reply carries the total held, so after totals of 1, 3 and 4 the count is 4 and not
    // their sum.
    EXPECT_EQ(item(200401).getCNT(), 4);
}

TEST_F(ItemTest, ARefusedResourcePurchaseShowsItsErrorAndNoPurchaseTip)
{
    observe(ToolNewManager::kToolChanged);
    tools().initToolInfo(bag({entry(200300, 2)}));
    for (const int type : {2, 3}) {
        DseBuy refused;
        refused.set_ret(5);
        refused.set_type(type);
        refused.set_itemid(200300);
        // A count other than the 2 held, so that a refused reply which wrongly set the count would
        // be noticed.
        refused.set_itemcnt(7);
        BuyItemReceive::handleResponse(refused, 0);
        run(0.2F);
        EXPECT_TRUE(popups().hasPopView()) << type << ": the error's panel";
        // Closes the panel so that the second pass checks its own and not the one left open by the
        // first.
        popups().removeAllPopupView();
    }
    EXPECT_TRUE(hints().empty()) << "nothing was bought";
    EXPECT_EQ(item(200300).getCNT(), 2);
    EXPECT_EQ(notices.size(), 2u) << "the windows refresh their counts";

    DseBuy bought;
    // The result code is left unset, which counts as success here.
    bought.set_type(3);
    bought.set_itemid(200300);
    BuyItemReceive::handleResponse(bought, 0);
    EXPECT_EQ(hints(), std::vector<std::string>{"Stored 1,000 Food."});
    EXPECT_EQ(item(200300).getCNT(), 2) << "the item was used as it was bought";
    // The two refused replies and this one each announced a change, although none of them altered
    // the count.
    EXPECT_EQ(notices.size(), 3u);
}

TEST_F(ItemTest, ShopGoodsAreFiledByGroupAndPriority)
{
    ShopItemNewManager& shop = *ShopItemNewManager::getInstance();
    // 800003 stands before 800002 here, so the order is not simply that of the ids; goodsByType
    // below holds the same three goods in another order.
    EXPECT_EQ(shop.othGoods, (std::vector<int>{800001, 800003, 800002})) << "by priority, then filing order";
    EXPECT_EQ(shop.resGoods, (std::vector<int>{800011}));
    EXPECT_EQ(shop.hotGoods, (std::vector<int>{800011, 800015, 800015, 800003, 800017, 800014}))
        << "no group: never hot; group 5 and hot: twice, as hot and by its group; group 5 files a goods that is not "
           "hot too";
    EXPECT_EQ(shop.warGoods, (std::vector<int>{800016})) << "the lists refuse only isUse 0";
    // Unlike the group lists, this one is not sorted by priority, so 800003 comes first although
    // othGoods puts it second.
    EXPECT_EQ(shop.goodsByType[2], (std::vector<int>{800003, 800001, 800002})) << "in table order";
    std::vector<int> ids;
    std::vector<int> numbers;
    std::vector<float> prices;
    // The three lists are filled in step, so one index describes one offer: 800001 is 1 item for 1
    // gold, and 800003 is 5 items for 4.
    shop.getShopGoodsListById(200401, ids, numbers, prices);
    EXPECT_EQ(ids, (std::vector<int>{800001, 800003}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 5}));
    EXPECT_EQ(prices, (std::vector<float>{1, 4}));
    EXPECT_EQ(shop.getShopGoodsLiteInfoById(4242).price, 0);
    // Asking for unknown goods returns an empty record and also files it in the map. An id being
    // present in shopGoods is therefore no proof that the table has it.
    EXPECT_EQ(shop.shopGoods.count(4242), 1u);
}

} // namespace
