// The VIP state, the effect status list and the troop levy's cost item.
#include "ItemFixture.h"

#include "controller/city/LevyControl.h"

#include "DceEffect.pb.h"
#include "DcePlayerModify.pb.h"
#include "DceVip.pb.h"
#include "DseEffect.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"

namespace {

using testing_items::ItemTest;

// Tests the VIP level rules, the effect list with its request throttling, and the check that the
// levy's cost item is held. The VIP cases write a level, a timed level and an end time straight
// into the controller's vipData and then read what its getters derive from them. The effect and
// levy cases need no VIP set-up, so they run on ItemTest itself and feed their controllers through
// a reply or a plain field. The controllers are reached through getInstance, so a value set in one
// step is what the next step reads.
class VipTest : public ItemTest {
protected:
    VipControl& vip() { return *VipControl::getInstance(); }
    // The end is given relative to the world time: 100 is still running, -10 is over. Zero is
    // stored as a plain 0, meaning no end was set, and not as "ends now".
    void set(int level, int timeLevel, int endsIn)
    {
        vip().vipData.set_level(level);
        vip().vipData.set_timelevel(timeLevel);
        vip().vipData.set_timeend(endsIn == 0 ? 0 : WorldData::shared()->getWorldTime() + endsIn);
    }
};

TEST_F(VipTest, ATimedLevelCountsWhileItLasts)
{
    struct Case {
        int level, timeLevel, endsIn;
        int rest, effective;
    };
    // A timed level counts only while it runs and is above the lasting level. With 3 and 5 and 100
    // seconds left, the rest is 100 and level 5 applies. With 5 and 3 there is nothing to gain, so
    // the rest is -1 although the end lies ahead. A past end gives a negative rest, here -10, and
    // level 3 applies.
    const Case cases[] = {
        {3, 5, 100, 100, 5},
        {3, 5, 0, -1, 3},
        {5, 3, 100, -1, 5},
        {3, 5, -10, -10, 3},
    };
    for (const Case& c : cases) {
        set(c.level, c.timeLevel, c.endsIn);
        EXPECT_EQ(vip().vipRestTime(), c.rest) << c.level << "/" << c.timeLevel << "/" << c.endsIn;
        EXPECT_EQ(vip().getVipLevel(), c.effective) << c.level << "/" << c.timeLevel << "/" << c.endsIn;
        EXPECT_EQ(vip().getRealVipLevel(), c.level);
    }
    set(3, 5, 100);
    // Taking a positive world time from this end would leave the int32 range, so the rest is
    // expected to stop at the lowest value and not wrap round to a long running time.
    vip().vipData.set_timeend(INT32_MIN); // an end as a peer may send it
    EXPECT_EQ(vip().vipRestTime(), INT32_MIN);
    EXPECT_EQ(vip().getVipLevel(), 3);
}

TEST_F(VipTest, TheLevelsRowOpensTheQueueAndGivesFreeTime)
{
    struct Case {
        int level;
        bool queue;
        int freeSeconds;
    };
    // Level 4 expects neither benefit although level 2 gives both, so a benefit is not carried up
    // from lower levels.
    for (const Case& c : {Case{0, false, 0}, Case{1, false, 300}, Case{2, true, 480}, Case{4, false, 0}}) {
        set(c.level, 0, 0);
        EXPECT_EQ(vip().isVipBuildQueueOpen(), c.queue) << c.level;
        EXPECT_EQ(vip().getVIPBuildFreeTime(), c.freeSeconds) << c.level;
        EXPECT_EQ(WorldData::shared()->getFreeSpeedTime() > 0, c.freeSeconds > 0) << c.level;
    }
}

TEST_F(VipTest, PortraitsUnlockAtTheFirstPaintingRowUntilInitAsksAgain)
{
    EXPECT_EQ(vip().getMinimumLevelPaintShow(), 4) << "the fourth row in table order";
    // No table lookup gave 9 above, so reading 9 back shows that a filled cache is used without
    // another search.
    vip().paintingLevelCache = 9;
    EXPECT_EQ(vip().getMinimumLevelPaintShow(), 9) << "kept";
    // init empties the cache, with 0 as the mark for "not looked up", and asks the server for the
    // VIP data.
    vip().init();
    EXPECT_EQ(vip().paintingLevelCache, 0);
    EXPECT_EQ(sent().back().id, kMessageId<DceVip>);
    // Each choice starts from the other one, so that the stored value is the one just chosen.
    for (const bool show : {true, false}) {
        vip().vipData.set_vipshow(show ? 0 : 1);
        vip().setVipViewEnabled(show);
        EXPECT_EQ(vip().isVipViewEnabled(), show);
        EXPECT_EQ(vip().vipData.vipshow(), show ? 1 : 0);
        const auto request = lastSent<DcePlayerModify>();
        EXPECT_EQ(request.type(), 5);
        EXPECT_EQ(request.data(), show ? 1 : 0);
        // For a hidden VIP the data is 0, which an unset field would also read as; has_data shows
        // that the 0 was really written.
        EXPECT_TRUE(request.has_data());
    }
}

TEST_F(VipTest, LogoutForgetsTheVipAndTheEffects)
{
    set(3, 0, 0);
    DseEffect reply;
    reply.add_effect()->set_type(12);
    EffectStatusControl::receiveMsg(reply);
    // Both purges may replace the instances. The checks below fetch them again, vip() doing so on
    // each call, so no reference from before the purge is read.
    VipControl::getInstance()->purgeData();
    EffectStatusControl::getInstance()->purgeData();
    EXPECT_EQ(vip().getVipLevel(), 0);
    EXPECT_EQ(EffectStatusControl::getInstance()->getTotalEffectValue(12), -1);
}

TEST_F(ItemTest, EffectRequestsAreThrottledAndTheFirstListedValueWins)
{
    EffectStatusControl& effects = *EffectStatusControl::getInstance();
    EXPECT_EQ(effects.getTotalEffectValue(7), -1) << "before any reply";
    auto count = [this] {
        int n = 0;
        for (const auto& request : sent()) {
            n += request.id == kMessageId<DceEffect> ? 1 : 0;
        }
        return n;
    };
    // Two requests at the same moment send one message. One second later the next is still held
    // back, and at two seconds it goes out.
    effects.request();
    effects.request();
    EXPECT_EQ(count(), 1);
    clock().advance(1);
    effects.request();
    EXPECT_EQ(count(), 1);
    clock().advance(1);
    effects.request();
    EXPECT_EQ(count(), 2);

    observe("msgEffectData");
    DseEffect reply;
    // Type 7 is listed twice to show that the first value, 10, wins. Type 12 has the value 0,
    // which must stay distinct from the -1 given for a type that is not listed.
    for (auto [type, value] : {std::pair{7, 10}, {7, 20}, {12, 0}}) {
        ExState& state = *reply.add_effect();
        state.set_type(type);
        state.set_val(value);
    }
    EffectStatusControl::receiveMsg(reply);
    EXPECT_EQ(effects.getTotalEffectValue(7), 10);
    EXPECT_EQ(effects.getTotalEffectValue(12), 0);
    EXPECT_EQ(effects.getTotalEffectValue(13), -1);
    EXPECT_EQ(notices.size(), 1u);
    DseEffect empty;
    EffectStatusControl::receiveMsg(empty);
    EXPECT_EQ(effects.getTotalEffectValue(7), -1) << "each reply replaces the whole list";
}

TEST_F(ItemTest, TheLevyCostItemMustBeHeld)
{
    LevyControl& levy = *LevyControl::getInstance();
    // An id of 0 means that no cost item is set, which counts as not held. A real id needs a count
    // of at least one as well.
    levy.levyCostItemId = 0;
    EXPECT_FALSE(levy.haveCostItem());
    levy.levyCostItemId = 200701;
    EXPECT_FALSE(levy.haveCostItem());
    item(200701).setItemCount(1);
    EXPECT_TRUE(levy.haveCostItem());
    EXPECT_EQ(levy.levyGoodsId, 1113);
}

} // namespace
