// Checked reads of lists that a peer filled, and partial encoding of requests.

#include "WireAccess.h"
#include "ExAllianceData.pb.h"
#include "ExBaseData.pb.h"
#include "WireBytes.h"
#include "WireText.h"

#include <google/protobuf/descriptor.pb.h>

#include <gtest/gtest.h>

namespace {

TEST(WireAccess, ReadsInsideAListAndNothingOutside)
{
    ExReward reward;
    reward.add_item()->set_id(7);
    reward.add_res(100);
    reward.add_res(0);

    ASSERT_NE(rvAt(reward.item(), 0), nullptr);
    EXPECT_EQ(rvAt(reward.item(), 0)->id(), 7);
    EXPECT_EQ(rvAt(reward.army(), 0), nullptr);

    EXPECT_EQ(rvAt(reward.res(), 1), std::optional<int64_t>(0));
    EXPECT_EQ(rvAt(reward.res(), 5).value_or(-1), -1);

    ExAllianceBase base;
    base.add_rankname("Knight");
    ASSERT_NE(rvAt(base.rankname(), 0), nullptr);
    EXPECT_EQ(*rvAt(base.rankname(), 0), "Knight");

    for (int index : {-1, 2, 1 << 30}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(rvAt(reward.item(), index), nullptr);
        EXPECT_EQ(rvAt(base.rankname(), index), nullptr);
        EXPECT_EQ(rvAt(reward.res(), index), std::nullopt);
    }
}

TEST(WireText, EncodesAMessageThatLacksARequiredField)
{
    // The runtime's own option record declares two required fields; only the first is set here.
    google::protobuf::UninterpretedOption_NamePart part;
    part.set_name_part("a");
    ASSERT_FALSE(part.IsInitialized());
    EXPECT_EQ(wiretest::toHex(rvEncode(part)), "0A 01 61");
}

} // namespace
