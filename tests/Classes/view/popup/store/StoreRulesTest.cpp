// The shop's rules: the count a slider position or a typed text stands for, the largest count of one purchase, and
// the row texts of the store and the backpack.
#include "view/popup/store/StoreRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace store_rules;

TEST(StoreRules, SliderValuesRoundHalvesUpWithinOneAndTheMaximum)
{
    const struct {
        float value;
        int maximum;
        int count;
    } cases[] = {
        {1.0F / 3, 3, 1}, {0.49F, 3, 1}, {0.5F, 3, 2},  {0.8F, 3, 2},   {0.84F, 3, 3},
        {1.0F, 3, 3},     {1.0F, 1, 1},  {0.0F, 10, 1}, {2.0F, 10, 10}, {0.25F, 12, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countFromSlider(c.value, c.maximum), c.count) << c.value << " of " << c.maximum;
    }
    EXPECT_FLOAT_EQ(sliderFromCount(3, 12), 0.25F);
    EXPECT_FLOAT_EQ(sliderFromCount(1, 1), 1.0F);
}

TEST(StoreRules, SteppedAndTypedCountsStayWithinOneAndTheMaximum)
{
    EXPECT_EQ(clampCount(11, 10), 10);
    EXPECT_EQ(clampCount(0, 10), 1);
    EXPECT_EQ(clampCount(-5, 10), 1);
    EXPECT_EQ(clampCount(7, 10), 7);
    // Twelve typed digits, and far more, read without overflowing before the clamp.
    EXPECT_EQ(clampCount(digitsValue("999999999999", true), 10), 10);
    EXPECT_EQ(digitsValue("99999999999999999999999999", false), std::numeric_limits<int64_t>::max() / 10 - 9);
    EXPECT_EQ(digitsValue("1,234", false), 1234);
    EXPECT_EQ(digitsValue("25", true), 25);
    EXPECT_EQ(digitsValue("12a34", true), 12);
    EXPECT_EQ(digitsValue("", true), 0);
    EXPECT_EQ(digitsValue("abc", false), 0);
}

TEST(StoreRules, APurchaseTakesWhatTheGoldBuysWithinTheCap)
{
    EXPECT_EQ(mallMaxCount(480, 40, 0), 12);
    EXPECT_EQ(mallMaxCount(30, 40, 0), 1) << "less than one unit still offers one";
    EXPECT_EQ(mallMaxCount(80, 40, 0), 2);
    EXPECT_EQ(mallMaxCount(480, 40, 5), 5);
    EXPECT_EQ(mallMaxCount(100, 0, 0), 1) << "goods without a price";
    // Gold beyond an int divided by a small price still gives an int.
    EXPECT_EQ(mallMaxCount(int64_t{1} << 40, 1, 0), std::numeric_limits<int>::max());
}

TEST(StoreRules, RowTexts)
{
    EXPECT_EQ(mallRows({1, 2, 3}), (std::vector<std::string>{"1:2", "3:-1"}));
    EXPECT_EQ(mallRows({1, 2}), (std::vector<std::string>{"1:2"}));
    EXPECT_TRUE(mallRows({}).empty());

    const std::vector<std::string> seven = bagRows({-5, 1, 2, 3, 4, 6, 7});
    ASSERT_EQ(seven.size(), 10U);
    EXPECT_EQ(seven[0], "-5:1:2:3");
    EXPECT_EQ(seven[1], "4:6:7:");
    EXPECT_EQ(seven[2], "-1:-1:-1:-1");
    EXPECT_EQ(bagRows({1, 2, 3, 4})[1], "-1:-1:-1:-1");
    EXPECT_EQ(bagRows({}).size(), 10U);

    EXPECT_EQ(rowIds("4:6:7:", 4), (std::vector<int>{4, 6, 7, -1}));
    EXPECT_EQ(rowIds("-1:-1:-1:-1", 4), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(rowIds("-200511:3", 4), (std::vector<int>{-200511, 3, -1, -1}));
}

} // namespace
