/*
 * Checks shop offers and monthly cards built from text dictionaries, then two helpers: grouped
 * number text and the reference-holding member SafeObject. Offers are read once in the
 * constructor, and the tests look at the derived fields and the joined description. The card test
 * walks one card through its cycle, so its steps must stay in order. The last two tests need no
 * world state and use no fixture.
 */
#include "ModelFixture.h"

#include "model/GoldSwapItem.h"
#include "receive/RVNumberFormat.h"

#include "Ext/SafeObject.h"

namespace {

using model_testing::dict;
using model_testing::list;
using model_testing::ModelTest;
using model_testing::with;

using StoreRecord = ModelTest;

TEST_F(StoreRecord, OfferFields)
{
    // The time is taken for type 1 but left at 0 for type 3.
    EXPECT_EQ(GoldSwapItem(dict({{"type", "3"}, {"time", "600"}})).time, 0);
    EXPECT_EQ(GoldSwapItem(dict({{"type", "1"}, {"time", "600"}})).time, 600);

    // The base is a tenth of the price, cut to a whole number, and the bonus is the rest: 499
    // gives 49, and 500 - 49 = 451. For 9999 the base 999 exceeds 500, so the bonus stops at 0. In
    // the last row a 32-bit subtraction would overflow, and the bonus must still be 0.
    const struct {
        const char* pay;
        const char* gold;
        int base;
        int bonus;
    } golds[] = {{"499", "500", 49, 451}, {"9999", "500", 999, 0}, {"380", "-2147483648", 38, 0}};
    for (const auto& c : golds) {
        const GoldSwapItem offer(dict({{"pay_dollar", c.pay}, {"gold_doller_num", c.gold}}));
        EXPECT_EQ(offer.baseGold, c.base);
        EXPECT_EQ(offer.bonusGold, c.bonus);
    }

    const GoldSwapItem shown(dict({{"showCondition", "1|5|10"}}));
    EXPECT_TRUE(shown.showFlag);
    EXPECT_EQ(shown.showFrom, 5);
    EXPECT_EQ(shown.showTo, 10);
    EXPECT_FALSE(GoldSwapItem(dict({{"showCondition", "0|5|10"}})).showFlag);
    // Missing parts of the condition read as 0.
    EXPECT_EQ(GoldSwapItem(dict({{"showCondition", "1"}})).showTo, 0);

    for (const auto& [bought, expected] :
         std::initializer_list<std::pair<const char*, bool>>{{"false", false}, {"0", false}, {"yes", true}}) {
        EXPECT_EQ(GoldSwapItem(dict({{"bought", bought}})).bought, expected) << bought;
    }
}

TEST_F(StoreRecord, OfferDescription)
{
    const GoldSwapItem empty(dict({}));
    WorldData::shared()->channelId = "9";
    // Eleven empty text fields come before the seven numbers, and two empty ones follow. Channel
    // 1043 adds one more field at the end.
    EXPECT_EQ(empty.despriction(), std::string(11, ',') + "0,0,0,0,0,0,0,,");
    WorldData::shared()->channelId = "1043";
    EXPECT_EQ(empty.despriction(), std::string(11, ',') + "0,0,0,0,0,0,0,,,0");

    const GoldSwapItem offer(dict({{"id", "7"}, {"type", "2"}, {"start", "5"}, {"bought", "1"}, {"equipment", "e"}}));
    WorldData::shared()->channelId = "9";
    EXPECT_EQ(offer.despriction(), "7,2,,,,,,,,,,5,0,0,1,0,0,0,,e");
}

TEST_F(StoreRecord, MonthlyCardCycle)
{
    moonCardData card(with(dict({{"itemId", "c5"}, {"times", "29"}, {"count", "30"}, {"available", "1"}}), "reward",
                           list({dict({{"type", "1"}})})));
    EXPECT_EQ(card.getCardId(), "c5");
    ASSERT_TRUE(card.rewardList);
    EXPECT_TRUE(card.isOkReward());
    card.buyMoonCard();
    EXPECT_EQ(card.getGetTimes(), 29) << "buying an available card changes nothing";
    // The 30th time reaches the count of 30, so the card ends and its counter returns to 0.
    card.plusTime();
    EXPECT_FALSE(card.getAvailable());
    EXPECT_EQ(card.getGetTimes(), 0);
    EXPECT_FALSE(card.getsReward());

    card.buyMoonCard();
    EXPECT_TRUE(card.getAvailable());
    // One reward per reset: after plusTime the card counts as accepted, and isOkReward stays false
    // until resetMoonCard.
    card.plusTime();
    EXPECT_TRUE(card.getAccepted());
    EXPECT_FALSE(card.isOkReward());
    card.resetMoonCard();
    EXPECT_FALSE(card.getAccepted());

    const moonCardData none(nullptr);
    EXPECT_EQ(none.getCardId(), "");
    EXPECT_FALSE(none.getAvailable());
    EXPECT_FALSE(none.rewardList);
}

TEST(NumberFormat, GroupedDecimalText)
{
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1500, "1,500"},
                 {-1234567, "-1,234,567"},
                 {-999, "-999"},
                 {INT32_MIN, "-2,147,483,648"},
                 {100000, "100,000"}};
    // INT32_MIN has no positive counterpart in 32 bits, so negating it before grouping would
    // overflow. For -999 no comma may follow the sign.
    for (const auto& c : cases) {
        EXPECT_EQ(RV_CMD_ITOA(c.value), c.text);
    }
}

TEST(MemberHolder, KeepsExactlyOneReference)
{
    auto* object = new engine::Ref();
    {
        SafeObject<engine::Ref> holder(object);
        // The test gives up its own reference, which leaves the holder's as the only one.
        object->release();
        EXPECT_EQ(object->getReferenceCount(), 1U);
        // Releasing the old object before retaining the new one would destroy it here, since both
        // are the same.
        holder = object;
        EXPECT_EQ(object->getReferenceCount(), 1U) << "assigning the held object keeps it alive";
        std::vector<SafeObject<engine::Ref>> copies(1, holder);
        EXPECT_EQ(object->getReferenceCount(), 2U);
        // A move hands the reference over: the source becomes empty and the count stays at 2.
        SafeObject<engine::Ref> moved(std::move(copies[0]));
        EXPECT_FALSE(copies[0]);
        EXPECT_EQ(object->getReferenceCount(), 2U);
        // This extra reference keeps the object alive so that its count can be read after both
        // holders let go: 3 - 2 = 1. The release at the end gives it back.
        object->retain();
        moved = nullptr;
        holder = nullptr;
        EXPECT_FALSE(holder);
        EXPECT_EQ(object->getReferenceCount(), 1U);
    }
    object->release();
}

} // namespace
