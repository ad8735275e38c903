// The replies that reach the item controllers, fed through the dispatcher as the connection hands them over.
#include "ItemFixture.h"

#include "controller/city/LevyControl.h"
#include "event/DataManager.h"
#include "model/GoldSwapItem.h"

#include "DcePlayerModify.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBuy.pb.h"
#include "DseConscrip.pb.h"
#include "DsePayPush.pb.h"
#include "DsePlayerModify.pb.h"
#include "DseUseItem.pb.h"
#include "DseVip.pb.h"
#include "MessageTable.h"
#include "receive/UseItemReceive.h"
#include "receive/VipReceive.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

using testing_items::ItemTest;

// Serialises the message and hands it to the dispatcher under the id that belongs to its type. The
// index defaults to 0; a test that waits for an answer passes the sequence number of its request,
// so that the reply finds the callback. The size given is the body plus 6, because a message's
// length also counts header bytes.
template <class M>
void deliver(const M& message, int index = 0)
{
    // The partial form accepts a message whose required fields are unset, so a test fills in just
    // the fields it is about.
    std::string body = message.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<M>, index, static_cast<unsigned int>(body.size() + 6), body);
}

std::string text(const engine::Dictionary* dict, const char* key)
{
    return dict ? dict->valueForKey(key).getString() : "<none>";
}

// Gives null for a null list, an index past the end or an entry that is no dictionary. The result
// can go straight into text(), but a caller that dereferences it has to assert the list's count
// first.
const engine::Dictionary* at(const engine::Array* list, size_t index)
{
    return list && index < list->count() ? dynamic_cast<const engine::Dictionary*>(list->objectAtIndex(index))
                                         : nullptr;
}

// Calls makeUseDictionary directly, without the dispatcher, to check the dictionary's shape. The
// totals are what was held before plus what the reply grants, so the starting amounts set here
// matter: 100 food, 7 gold and 2 of item 200300.
TEST_F(ItemTest, TheUseReplyBecomesTheItemControllersDictionary)
{
    WorldData* world = WorldData::shared();
    world->resources.food = 100;
    world->playerInfo.gold = 7;
    item(200300).setItemCount(2);
    DseUseItem reply;
    reply.set_ret(0);
    reply.mutable_item()->set_id(200601);
    reply.mutable_item()->set_count(4);
    ExReward& reward = *reply.mutable_reward();
    ExBagItem& gained = *reward.add_item();
    gained.set_id(200300);
    gained.set_count(3);
    // The position in the list decides which resource an amount belongs to. Position 1 is food,
    // 100 + 500 = 600, and position 5 is gold, 7 + 20 = 27. The zeros and the -5 yield no entry,
    // while the 9 after the gold yields an empty one.
    for (int64_t amount : {0, 500, -5, 0, 0, 20, 9}) {
        reward.add_res(amount);
    }
    engine::RefPtr<engine::Dictionary> use = UseItemReceive::makeUseDictionary(reply);
    EXPECT_EQ(text(use.get(), "itemId"), "200601");
    EXPECT_EQ(text(use.get(), "count"), "4");
    const auto* effects = use->objectAs<engine::Dictionary>("itemEffectObj");
    ASSERT_NE(effects, nullptr);
    // The reply sets neither a status nor a stamina, and the keys are then absent, not present
    // with a zero.
    EXPECT_EQ(effects->objectForKey("status"), nullptr);
    EXPECT_EQ(effects->objectForKey("stamina"), nullptr);
    const auto* rewards = effects->objectAs<engine::Array>("reward");
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->count(), 4u) << "the item, food, gold and an empty entry past the gold";
    const auto* value = at(rewards, 0)->objectAs<engine::Dictionary>("value");
    EXPECT_EQ(text(value, "count"), "5") << "the count after the reward";
    EXPECT_EQ(text(value, "rewardNum"), "3");
    EXPECT_EQ(text(at(rewards, 1), "type"), "1");
    EXPECT_EQ(text(at(rewards, 1), "total"), "600");
    EXPECT_EQ(text(at(rewards, 2), "type"), "5");
    EXPECT_EQ(text(at(rewards, 2), "total"), "27");
    EXPECT_EQ(at(rewards, 3)->count(), 0u);

    // Codes from 1 to 9999 are errors. The dictionary then holds the code alone, even though the
    // reply still carries its item and reward.
    for (int ret : {1, 5, 9999}) {
        reply.set_ret(ret);
        engine::RefPtr<engine::Dictionary> failed = UseItemReceive::makeUseDictionary(reply);
        EXPECT_EQ(failed->count(), 1u) << ret;
        EXPECT_EQ(text(failed.get(), "errorCode"), std::to_string(ret));
    }
    // Both sides of the error range are tried: a negative code and the first codes from 10000 up
    // count as success and give the full dictionary.
    for (int ret : {-3, 10000, 10001}) {
        reply.set_ret(ret);
        engine::RefPtr<engine::Dictionary> done = UseItemReceive::makeUseDictionary(reply);
        EXPECT_EQ(done->objectForKey("errorCode"), nullptr) << ret << " lies outside the error range";
        EXPECT_EQ(text(done.get(), "itemId"), "200601") << ret;
    }
}

// Both sums would pass their type's limit: 2 + INT32_MAX for the item count and 200000 + INT64_MAX
// for the food. Each has to stop at the limit, since signed overflow is undefined and could show
// as a negative total.
TEST_F(ItemTest, AHugeRewardReadsAsTheLargestTotalAndNotAsAnOverflow)
{
    WorldData::shared()->resources.food = 200000;
    DseUseItem reply;
    reply.set_ret(0);
    item(200300).setItemCount(2);
    ExBagItem& gained = *reply.mutable_reward()->add_item();
    gained.set_id(200300);
    gained.set_count(INT32_MAX);
    // The zero fills position 0 so that the next amount lands on food. It produces no entry
    // itself, which leaves two: the item and the food.
    reply.mutable_reward()->add_res(0);
    reply.mutable_reward()->add_res(INT64_MAX);
    engine::RefPtr<engine::Dictionary> use = UseItemReceive::makeUseDictionary(reply);
    const auto* rewards = use->objectAs<engine::Dictionary>("itemEffectObj")->objectAs<engine::Array>("reward");
    ASSERT_EQ(rewards->count(), 2u);
    EXPECT_EQ(text(at(rewards, 0)->objectAs<engine::Dictionary>("value"), "count"), std::to_string(INT32_MAX));
    EXPECT_EQ(text(at(rewards, 1), "total"), std::to_string(INT64_MAX));
}

// The count in the reply is the new total, not a difference: 5 becomes 4, then 3. Two notices for
// three replies show that the refused one also announces nothing.
TEST_F(ItemTest, AUseReplyThroughTheDispatcherChangesTheCount)
{
    observe(ToolNewManager::kToolDataRefresh);
    item(200310).setItemCount(5);
    DseUseItem reply;
    reply.set_type(1);
    reply.set_ret(0);
    reply.mutable_item()->set_id(200310);
    reply.mutable_item()->set_count(4);
    deliver(reply);
    EXPECT_EQ(item(200310).getCNT(), 4);
    reply.set_ret(10000);
    reply.mutable_item()->set_count(3);
    deliver(reply);
    EXPECT_EQ(item(200310).getCNT(), 3) << "a code beyond the error range is a success";
    reply.set_ret(9999);
    reply.mutable_item()->set_count(0);
    deliver(reply);
    EXPECT_EQ(item(200310).getCNT(), 3) << "an error changes no count";
    EXPECT_EQ(notices, (std::vector<std::string>{"msg_refreash_tool_data:200310", "msg_refreash_tool_data:200310"}));
}

// The list's type selects the handling. Type 0 loads counts and expiry stamps, type 1 posts
// TIME_OUT_ITEMS when a stamp has passed, and type 2 posts no such notice even for the same
// expired stamp.
TEST_F(ItemTest, TheBagListReloadsOrReportsWhatRanOut)
{
    observe("TIME_OUT_ITEMS");
    DseBagItemLst list;
    list.set_type(0);
    ExBagItem& held = *list.add_bagitem();
    held.set_id(200300);
    held.set_count(3);
    held.add_timelist(5000);
    deliver(list);
    EXPECT_EQ(item(200300).getCNT(), 3);
    EXPECT_EQ(item(200300).expiryStamps, (std::vector<int32_t>{5000}));

    const int now = WorldData::shared()->getWorldTime();
    list.set_type(1);
    list.mutable_bagitem(0)->clear_timelist();
    list.mutable_bagitem(0)->add_timelist(now);
    deliver(list);
    EXPECT_TRUE(notices.empty()) << "a stamp equal to now has not run out";
    // The entry now holds two stamps, now and now - 1. The second lies in the past, so a single
    // notice follows.
    list.mutable_bagitem(0)->add_timelist(now - 1);
    deliver(list);
    EXPECT_EQ(notices.size(), 1u);
    list.set_type(2);
    deliver(list);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(item(200300).getCNT(), 3);
}

// For type 2 the refresh is posted even with result 5, while the tip waits for result 0. The type
// 1 reply at the end carries a count of 9, which must not reach the item when refused.
TEST_F(ItemTest, ARefusedResourcePurchaseShowsNoPurchaseTipButRefreshes)
{
    observe(ToolNewManager::kToolChanged);
    DseBuy reply;
    reply.set_type(2);
    reply.set_ret(5);
    reply.set_itemid(200310);
    deliver(reply);
    EXPECT_TRUE(hints().empty());
    EXPECT_EQ(notices.size(), 1u);
    reply.set_ret(0);
    deliver(reply);
    EXPECT_EQ(hints(), (std::vector<std::string>{"Stored Wood Pack."}));
    reply.set_type(1);
    reply.set_ret(5);
    reply.set_shopid(800001);
    reply.set_itemcnt(9);
    deliver(reply);
    EXPECT_EQ(item(200310).getCNT(), 0) << "a refused purchase leaves the counts";
}

TEST_F(ItemTest, AVipOutcomeIsTheHintsContentUnderNoTitle)
{
    DseVip reply;
    reply.set_type(VipReceive::kClaim);
    reply.set_ret(0);
    deliver(reply);
    EXPECT_EQ(hints(), (std::vector<std::string>{"160025"})) << "the key stands for its text in this table";
    // The hint level may hold other nodes, so just the flying hints among the children are checked
    // for an empty title.
    for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
        if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
            EXPECT_EQ(hint->getTitleText()->getString(), "");
        }
    }
}

// Two things must hold for any result code: the old states go, and the callback of the waiting
// request runs. The map is seeded with kind 9 so that its removal can be seen.
TEST_F(ItemTest, TheStatusListIsRebuiltAndAnsweredWhateverTheResult)
{
    NetManager* net = NetManager::getInstance();
    int answers = 0;
    auto answered = [&answers](engine::Ref*) { ++answers; };
    auto* times = engine::Dictionary::create();
    times->setObject(engine::String::create("99"), "endTime");
    tools().stateToolStatus[9] = times;
    DsePlayerModify reply;
    reply.set_type(41);
    reply.set_ret(5);
    reply.add_state()->set_id(340);
    reply.mutable_state(0)->set_endtime(700);
    // The sequence number is read and the callback set before the send, so that both belong to
    // this request. Delivering the reply under the same index is what lets the callback run.
    int index = net->getNextSequence();
    net->setCallbackFunc(engine::CallFuncO::create(nullptr, answered, nullptr));
    net->SendMessage(kMessageId<DcePlayerModify>, DcePlayerModify(), true);
    deliver(reply, index);
    ASSERT_EQ(tools().stateToolStatus.size(), 1u) << "a refused list still empties the map";
    ASSERT_EQ(tools().stateToolStatus.count(1), 1u) << "effect 340 belongs to the shield's kind";
    EXPECT_EQ(text(tools().stateToolStatus[1].getObject(), "endTime"), "700");
    EXPECT_EQ(answers, 1);

    // This round needs its own index and callback, as it is a new request. The map still holds
    // kind 1 from the first reply, so an empty map afterwards proves that a successful empty list
    // clears it.
    reply.set_ret(0);
    reply.clear_state();
    index = net->getNextSequence();
    net->setCallbackFunc(engine::CallFuncO::create(nullptr, answered, nullptr));
    net->SendMessage(kMessageId<DcePlayerModify>, DcePlayerModify(), true);
    deliver(reply, index);
    EXPECT_TRUE(tools().stateToolStatus.empty()) << "an empty list leaves no state";
    EXPECT_EQ(answers, 2);
}

// One reply object is reused throughout, so fields such as the result code carry over from step to
// step until they are set again. The item step below relies on the result still being 0.
TEST_F(ItemTest, PlayerChangesTakeEffectOnlyOnSuccess)
{
    observe("changeNameBack");
    observe("msg_change_player_NAME");
    WorldData* world = WorldData::shared();
    world->playerInfo.name = "Old";
    DsePlayerModify reply;
    reply.set_type(1);
    reply.set_ret(7);
    reply.set_nickname("New");
    deliver(reply);
    EXPECT_EQ(world->playerInfo.name, "Old");
    reply.set_ret(0);
    deliver(reply);
    EXPECT_EQ(world->playerInfo.name, "New");
    EXPECT_EQ(world->playerInfo.nickName, "New");
    // The refusal posts changeNameBack alone; the success posts it again and then
    // msg_change_player_NAME. A listener to the first therefore learns that an answer came, not
    // that the name changed.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"changeNameBack:-1", "changeNameBack:-1", "msg_change_player_NAME:-1"}));

    item(200040).setItemCount(2);
    reply.set_type(32);
    reply.mutable_item()->set_id(200040);
    deliver(reply);
    EXPECT_EQ(item(200040).getCNT(), 1) << "one spent";
    // The same successful reply arrives with nothing left to spend, and the count has to stop at 0
    // instead of going to -1.
    item(200040).setItemCount(0);
    deliver(reply);
    EXPECT_EQ(item(200040).getCNT(), 0) << "never below 0";
    // A refused turret change keeps the model; it is told, since the turret page waits for an answer behind a
    // full-screen panel that nothing else takes down.
    notices.clear();
    observe("msg_change_player_cannotype");
    observe("msg_change_player_cannotype_refused");
    world->playerInfo.cannonType = 1;
    reply.set_type(63);
    reply.set_cannontype(2);
    reply.set_ret(5301);
    deliver(reply);
    EXPECT_EQ(world->playerInfo.cannonType, 1);
    EXPECT_EQ(notices, (std::vector<std::string>{"msg_change_player_cannotype_refused:\"5301\""}));
    reply.set_ret(0);
    deliver(reply);
    EXPECT_EQ(world->playerInfo.cannonType, 2);
}

// The first push carries no offers and must stay silent. The second brings offers and a buy id,
// which refreshes the exchange view and then posts the id for the mail.
TEST_F(ItemTest, ThePaymentPushReplacesTheOffersAndTheLevyReplyIsKept)
{
    observe("GoldExchangeView_refresh");
    observe("recharge_open_mail");
    WorldData* world = WorldData::shared();
    // Set to an id that none of the pushed offers has, to show that the push leaves the chosen
    // popup alone.
    world->payPopupId = "4";
    DsePayPush push;
    push.set_type(2);
    deliver(push);
    EXPECT_TRUE(notices.empty()) << "a push without offers changes nothing";
    // Three offers under two ids: 1 with 100, then 2 with 200 and 2 with 300. The map is keyed by
    // the id as text, so it ends with two entries and "2" holds 300.
    for (const auto& [id, gold] : {std::pair{1, 100}, std::pair{2, 200}, std::pair{2, 300}}) {
        ExPay& offer = *push.add_pay();
        offer.set_id(id);
        offer.set_gold(gold);
    }
    push.set_buyid(17);
    deliver(push);
    ASSERT_EQ(world->storeOffers.size(), 2u);
    EXPECT_EQ(world->storeOffers.at("2")->goldDollerNum, "300") << "a later offer of the same id replaces the first";
    EXPECT_EQ(world->payPopupId, "4");
    EXPECT_EQ(world->storeOffersTime, world->getWorldTime());
    EXPECT_EQ(notices, (std::vector<std::string>{"GoldExchangeView_refresh:-1", "recharge_open_mail:\"17\""}));

    // The levy reply posts nothing that is checked here; it is read back from the controller's
    // stored copy, whose list has the one entry added.
    DseConscrip levy;
    levy.set_ret(0);
    levy.add_getlist(3);
    deliver(levy);
    EXPECT_EQ(LevyControl::getInstance()->levyReply.getlist_size(), 1);
}

} // namespace
