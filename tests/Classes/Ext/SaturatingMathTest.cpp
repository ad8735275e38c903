/*
 * Checks that sums, differences, products and casts stop at the limits of their type instead of
 * wrapping, and stay exact between them.
 */
#include "Ext/SaturatingMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturatingMath, HoldsAtTheLimitsAndIsExactBetweenThem)
{
    // Evaluated while compiling, so the function has to remain constexpr.
    static_assert(saturatingAdd(2, 3) == 5);
    EXPECT_EQ(saturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(saturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(saturatingAdd(kMax, kMin), -1);
    EXPECT_EQ(saturatingSub(kMin, 1), kMin);
    // The true result, 2147483648, is one above the largest int32_t.
    EXPECT_EQ(saturatingSub(0, kMin), kMax);
    EXPECT_EQ(saturatingSub(kMax, -1), kMax);
    EXPECT_EQ(saturatingSub(7, 9), -2);
    EXPECT_EQ(saturatingMul(kMax, 2), kMax);
    EXPECT_EQ(saturatingMul(kMin, 2), kMin);
    // Negating the smallest value overflows for the same reason.
    EXPECT_EQ(saturatingMul(kMin, -1), kMax);
    EXPECT_EQ(saturatingMul(-4, 5), -20);
    EXPECT_EQ(saturatingAdd(std::numeric_limits<int64_t>::max(), int64_t{1}), std::numeric_limits<int64_t>::max());
}

TEST(SaturatingMath, ARealBecomesTheNearestIntegerTowardZeroWithinTheType)
{
    EXPECT_EQ(saturatingCast<int32_t>(1e300), kMax);
    EXPECT_EQ(saturatingCast<int32_t>(-1e300), kMin);
    EXPECT_EQ(saturatingCast<int32_t>(-2.9), -2);
    // Not a number has no nearest integer and becomes 0.
    EXPECT_EQ(saturatingCast<int32_t>(std::nan("")), 0);
    // The largest int64_t is about 9.22e18, just below this.
    EXPECT_EQ(saturatingCast<int64_t>(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(saturatingCast<int64_t>(-std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::min());
}

} // namespace
