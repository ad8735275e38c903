/*
 * Checks how ReceiveUtil turns reward, resource, chat and store messages into engine arrays and
 * dictionaries, and how numbers are grouped for display. The converter tests fill a protobuf
 * message, convert it and read the values back as text. Key and entry order is compared too, so
 * moving a write inside a converter can break a test even when the values stay right. Reward
 * totals also draw on what WorldData holds, which the tests set before converting. Several cases
 * use amounts beyond 32 bits or at the int32 limits, to fix where values are narrowed, kept whole
 * or held at the limit.
 */
#include "ConverterFixture.h"

#include "model/WorldData.h"
#include "receive/RVNumberFormat.h"

#include "engine/base/Integer.h"

#include "DsePushChat.pb.h"
#include "ExBaseData.pb.h"

#include <limits>

namespace {

using converter_testing::arrayOf;
using converter_testing::ConverterTest;
using converter_testing::dictOf;
using converter_testing::entryOf;
using converter_testing::has;
using converter_testing::keysOf;
using converter_testing::textOf;
using Keys = std::vector<std::string>;

// The entry types follow from the cases below: 0 to 4 are the first five amounts by position, 5 is
// the sixth amount, the gold, 6 is experience and 7 is an item.
class RewardChatOfferTest : public ConverterTest {
protected:
    /// The "type" of each entry, in order.
    static Keys kinds(const engine::Array* list)
    {
        Keys found;
        for (size_t i = 0; i < list->count(); ++i) {
            found.push_back(textOf(entryOf(list, i), "type"));
        }
        return found;
    }
};

// The comma appears from four digits on, and the minus sign does not count as a digit: 999 stays
// as it is, while -1000 becomes "-1,000". The lowest int32 has no positive counterpart in 32 bits,
// so grouping cannot rest on negating the value in that type.
TEST(GroupedNumberText, Cases)
{
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "0"},
        {5, "5"},
        {999, "999"},
        {1000, "1,000"},
        {4321, "4,321"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-5, "-5"},
        {-1000, "-1,000"},
        {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(RV_CMD_ITOA(value), text);
    }
}

// Both converters put items first and resources last. They differ in the middle: the plain one
// writes gold before experience, the extended one experience before gold. Amounts of zero get no
// entry, so six amounts give only types 5 and 0 here.
TEST_F(RewardChatOfferTest, RewardOrderOfTheTwoConverters)
{
    ExReward reward;
    for (const int64_t amount : {100, 0, 0, 0, 0, 50}) {
        reward.add_res(amount);
    }
    reward.set_exp(20);
    reward.add_item()->set_id(200001);

    auto* plain = engine::Array::create();
    ReceiveUtil::parseRewardInfo(reward, plain);
    EXPECT_EQ(kinds(plain), (Keys{"7", "5", "6", "0"}));
    auto* extended = engine::Array::create();
    ReceiveUtil::parseRewardInfoEx(reward, extended);
    EXPECT_EQ(kinds(extended), (Keys{"7", "6", "5", "0"}));
    EXPECT_EQ(textOf(entryOf(plain, 1), "value"), "50");
    EXPECT_EQ(textOf(entryOf(plain, 2), "value"), "20");
    EXPECT_EQ(textOf(entryOf(plain, 3), "value"), "100");

    // With five amounts there is no sixth to read as gold, so no entry of type 5 appears and the
    // five resources follow in their own order.
    ExReward five;
    for (const int64_t amount : {1, 2, 3, 4, 5}) {
        five.add_res(amount);
    }
    auto* noGold = engine::Array::create();
    ReceiveUtil::parseRewardInfo(five, noGold);
    EXPECT_EQ(kinds(noGold), (Keys{"0", "1", "2", "3", "4"}));

    // Zero is what leaves an entry out, not being below one: an experience of -4 still gets its
    // entry.
    ExReward negativeExperience;
    negativeExperience.set_exp(-4);
    auto* negative = engine::Array::create();
    ReceiveUtil::parseRewardInfo(negativeExperience, negative);
    EXPECT_EQ(kinds(negative), (Keys{"6"}));

    // The converter appends to the array it is given: one earlier object plus the four reward
    // entries makes five, and the earlier one stays in front.
    auto* kept = engine::Array::create();
    kept->addObject(engine::String::create("earlier"));
    ReceiveUtil::parseRewardInfoEx(reward, kept);
    EXPECT_EQ(kept->count(), 5u);
    EXPECT_NE(kept->objectAt<engine::String>(0), nullptr);
}

TEST_F(RewardChatOfferTest, TotalsAddWhatThePlayerHolds)
{
    WorldData* world = WorldData::shared();
    world->resources.wood = 1000;
    world->resources.steel = 3;
    world->playerInfo.gold = 10;
    world->playerInfo.exp = 1000;

    ExReward reward;
    // 2^32 + 7 shows where narrowing happens. As wood it keeps its full value, 4294967303, in
    // "value", but only the low 32 bits count towards the total: 1000 + 7 = 1007. As gold it is
    // narrowed in "value" as well, giving 7 and a total of 10 + 7 = 17.
    reward.add_res((int64_t{1} << 32) + 7);
    for (const int64_t amount : {0, 0, 0, 2}) {
        reward.add_res(amount);
    }
    reward.add_res((int64_t{1} << 32) + 7);
    reward.set_exp(30);
    auto* list = engine::Array::create();
    ReceiveUtil::parseRewardInfo(reward, list);
    ASSERT_EQ(kinds(list), (Keys{"5", "6", "0", "4"}));
    EXPECT_EQ(textOf(entryOf(list, 0), "value"), "7");
    EXPECT_EQ(textOf(entryOf(list, 0), "total"), "17");
    EXPECT_EQ(textOf(entryOf(list, 1), "total"), "1030");
    EXPECT_EQ(textOf(entryOf(list, 2), "value"), "4294967303");
    EXPECT_EQ(textOf(entryOf(list, 2), "total"), "1007");
    EXPECT_EQ(textOf(entryOf(list, 3), "total"), "5");

    // A total sent by the server takes the place of the sum: 5000, not 1000 + 30 = 1030.
    reward.set_exptotal(5000);
    list = engine::Array::create();
    ReceiveUtil::parseRewardInfo(reward, list);
    EXPECT_EQ(textOf(entryOf(list, 1), "total"), "5000");
}

// Totals stop at the int32 limits instead of wrapping round. Food at the maximum less 5 gains 100
// and stays at the maximum; gold at the minimum plus 1 loses 100 and stays at the minimum.
TEST_F(RewardChatOfferTest, TotalsNearTheLimitSaturate)
{
    WorldData* world = WorldData::shared();
    world->resources.food = std::numeric_limits<int32_t>::max() - 5;
    world->playerInfo.exp = std::numeric_limits<int32_t>::max();
    world->playerInfo.gold = std::numeric_limits<int32_t>::min() + 1;
    ExReward reward;
    for (const int64_t amount : {0, 100, 0, 0, 0, -100}) {
        reward.add_res(amount);
    }
    reward.set_exp(1);
    auto* list = engine::Array::create();
    ReceiveUtil::parseRewardInfo(reward, list);
    ASSERT_EQ(kinds(list), (Keys{"5", "6", "1"}));
    EXPECT_EQ(textOf(entryOf(list, 0), "total"), "-2147483648");
    EXPECT_EQ(textOf(entryOf(list, 1), "total"), "2147483647");
    EXPECT_EQ(textOf(entryOf(list, 2), "total"), "2147483647");
}

// The plain converter writes the item count under both "count" and "num", the extended one under
// "count" only. "timeList" is there even without times, as an empty array, so a reader need not
// check for the key.
TEST_F(RewardChatOfferTest, ItemEntriesOfTheTwoConverters)
{
    ExReward reward;
    ExBagItem* item = reward.add_item();
    item->set_id(200001);
    item->set_count(3);
    ExBagItem* timed = reward.add_item();
    timed->set_id(200002);
    timed->add_timelist(1700000000);
    timed->add_timelist(1700003600);

    auto* plain = engine::Array::create();
    ReceiveUtil::parseRewardInfo(reward, plain);
    engine::Dictionary* first = dictOf(entryOf(plain, 0), "value");
    EXPECT_EQ(keysOf(first), (Keys{"count", "num", "itemId", "timeList"}));
    EXPECT_EQ(textOf(first, "num"), "3");
    EXPECT_EQ(textOf(first, "itemId"), "200001");
    EXPECT_EQ(arrayOf(first, "timeList")->count(), 0u);
    engine::Dictionary* second = dictOf(entryOf(plain, 1), "value");
    ASSERT_EQ(arrayOf(second, "timeList")->count(), 2u);
    // The times are stored as Integer objects, unlike the other fields, which are read back as
    // text.
    EXPECT_EQ(arrayOf(second, "timeList")->objectAt<engine::Integer>(1)->getValue(), 1700003600);
    // Two times do not make a count of two: the count is the message's own field, which was not
    // set.
    EXPECT_EQ(textOf(second, "count"), "0");

    auto* extended = engine::Array::create();
    ReceiveUtil::parseRewardInfoEx(reward, extended);
    engine::Dictionary* bare = dictOf(entryOf(extended, 0), "value");
    EXPECT_EQ(keysOf(bare), (Keys{"count", "itemId", "timeList"}));
    EXPECT_EQ(textOf(bare, "count"), "3");
}

TEST_F(RewardChatOfferTest, ResourceListsOfSixOrMore)
{
    google::protobuf::RepeatedField<int64_t> amounts;
    // The element type is spelled out because a braced list that mixes int64_t and int has no type
    // the loop could deduce.
    for (const int64_t amount : std::initializer_list<int64_t>{(int64_t{1} << 31) + 9, 2, 3, 4, 5}) {
        amounts.Add(amount);
    }
    auto* dict = fresh();
    dict->setObject(engine::String::create("kept"), "wood");
    // Five amounts are too few: the converter returns without touching the dictionary, so the
    // value placed under "wood" survives.
    ReceiveUtil::parseResourceInfo(amounts, dict);
    EXPECT_EQ(textOf(dict, "wood"), "kept");

    amounts.Add(99);
    amounts.Add(1234);
    // With this flag set the gold amount is meant for the HUD. The test has no HUD, so the call
    // also has to get by without one.
    WorldData::shared()->isMainUiCreated = true;
    ReceiveUtil::parseResourceInfo(amounts, dict);
    // Seven amounts still give five keys. The sixth, 99, is the gold, and the seventh, 1234, gets
    // no key. Wood is written whole: 2^31 + 9 = 2147483657.
    EXPECT_EQ(keysOf(dict), (Keys{"wood", "food", "iron", "silver", "steel"}));
    EXPECT_EQ(textOf(dict, "wood"), "2147483657");
    EXPECT_EQ(textOf(dict, "steel"), "5");
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, 0) << "the gold goes to the HUD only, and there is none";
}

// The text goes unchanged into three keys, comma and multi-byte character included. A line without
// an alliance or a picture still gets the full set of keys, with "0", an empty text or the default
// portrait as the value.
TEST_F(RewardChatOfferTest, ChatLineCarriesThirtyKeys)
{
    ExChatInfo line;
    line.set_type(2);
    line.set_subtype(5);
    line.set_mailid(1234);
    line.set_content("meet at 12,34 🏰");
    line.set_time((int64_t{1} << 31) + 1);
    line.set_sendtime(77);
    line.set_language(12);
    line.mutable_user()->set_nickname("Bob");
    auto* dict = fresh();
    ReceiveUtil::parseChatInfo(line, dict);
    EXPECT_EQ(keysOf(dict).size(), 30u);
    EXPECT_EQ(textOf(dict, "type"), "2");
    EXPECT_EQ(textOf(dict, "post"), "5");
    EXPECT_EQ(textOf(dict, "reportUid"), "1234");
    EXPECT_EQ(textOf(dict, "msg"), line.content());
    EXPECT_EQ(textOf(dict, "translationMsg"), line.content());
    EXPECT_EQ(textOf(dict, "originalLang"), line.content());
    EXPECT_EQ(textOf(dict, "time"), "2147483649");
    EXPECT_EQ(textOf(dict, "sendLocalTime"), "77");
    EXPECT_EQ(textOf(dict, "lang"), "zh_CN");
    EXPECT_EQ(textOf(dict, "senderPic"), "portrait044");
    EXPECT_EQ(textOf(dict, "allianceId"), "0");
    EXPECT_EQ(textOf(dict, "icon"), "");
    EXPECT_EQ(textOf(dict, "gmFlag"), "");

    // 17 is Vietnamese in the game's one table of language numbers, so a chat line of language 17 reads "vi", not
    // the English that an unknown number falls back to.
    const std::vector<std::pair<int32_t, std::string>> languages = {{17, "vi"}, {0, "en"}, {18, "all"}, {40, "en"}};
    // The same dictionary is used again, so each conversion has to overwrite the earlier "lang".
    for (const auto& [number, code] : languages) {
        line.set_language(number);
        ReceiveUtil::parseChatInfo(line, dict);
        EXPECT_EQ(textOf(dict, "lang"), code) << number;
    }
    line.clear_mailid();
    ReceiveUtil::parseChatInfo(line, dict);
    EXPECT_EQ(textOf(dict, "reportUid"), "0");
}

// The end is computed as start + duration, 1000 + 3600 = 4600, and the message's own end of 99 is
// ignored. Gold appears twice: grouped for display and plain under "gold_doller_num". The name
// number is looked up as text, while "nameId" keeps the number.
TEST_F(RewardChatOfferTest, StoreOfferKeys)
{
    ExPay offer;
    offer.set_id(31);
    offer.set_gold(12500);
    offer.set_gold_ext(1250);
    offer.set_start(1000);
    offer.set_duration(3600);
    offer.set_end(99);
    offer.set_item("200001;3|200002;1");
    offer.set_name(520);
    auto* dict = fresh();
    ReceiveUtil::parsePayData(offer, dict);
    EXPECT_EQ(keysOf(dict).size(), 29u);
    EXPECT_EQ(textOf(dict, "gold_doller"), "12,500");
    EXPECT_EQ(textOf(dict, "name_doller"), "1,250");
    EXPECT_EQ(textOf(dict, "gold_doller_num"), "12500");
    EXPECT_EQ(textOf(dict, "end"), "4600");
    EXPECT_EQ(textOf(dict, "time"), "3600");
    EXPECT_EQ(textOf(dict, "gift"), offer.item());
    EXPECT_EQ(textOf(dict, "item"), offer.item());
    EXPECT_EQ(textOf(dict, "name"), "Treasure chest");
    EXPECT_EQ(textOf(dict, "nameId"), "520");
    EXPECT_EQ(textOf(dict, "pay_rmb"), "0");
    EXPECT_FALSE(has(dict, "bought"));

    // Converts into the dictionary of the first offer. The 29 keys already there keep their
    // places, so the new "bought" comes last; it is written only now that cnttotal is set. Start +
    // duration would pass the int32 maximum, so the end stays at that maximum.
    offer.set_gold(-1500);
    offer.set_cnttotal(1);
    offer.set_start(std::numeric_limits<int32_t>::max() - 10);
    ReceiveUtil::parsePayData(offer, dict);
    EXPECT_EQ(textOf(dict, "gold_doller"), "-1,500");
    EXPECT_EQ(textOf(dict, "bought"), "bought");
    EXPECT_EQ(keysOf(dict).back(), "bought");
    EXPECT_EQ(textOf(dict, "end"), "2147483647");
}

} // namespace
