/*
 * Checks that a size is read only from two numbers in braces.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Geometry, SizeFromStringReadsTheSheetFormAndAnythingElseIsZero)
{
    struct Case {
        const char* text;
        Size expected;
    };
    // Spaces, fractions and signs are accepted; a wrong count of numbers, a missing brace or
    // trailing text gives zero, never a partly read size.
    const Case cases[] = {
        {"{64,32}", {64, 32}}, {" { 12.5 , -3 } ", {12.5f, -3}},
        {"{0,0}", {0, 0}},     {"", {0, 0}},
        {"64,32", {0, 0}},     {"{64}", {0, 0}},
        {"{64,32", {0, 0}},    {"{64,32,1}", {0, 0}},
        {"{64,32}x", {0, 0}},  {"{a,b}", {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeFromString(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
} // namespace engine
