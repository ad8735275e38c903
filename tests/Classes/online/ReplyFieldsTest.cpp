/*
 * Checks how JSON replies are read into optional numbers and texts, and how BindReply builds its
 * code and content on such replies. A field of the wrong type counts as missing, while a whole
 * number too large for an int is clamped to its limits.
 */
#include "controller/online/ReplyFields.h"
#include "controller/online/BindReply.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

TEST(ReplyFields, WholeNumbersSaturateAndOtherTypesAreNoNumber)
{
    struct Case {
        const char* body;
        std::optional<int> expected;
    };
    // Clamping matters for 4294967296, which is 2^32: cut to 32 bits it would become 0.
    const std::vector<Case> cases = {
        {R"({"n":7})", 7},
        {R"({"n":-7})", -7},
        {R"({"n":2147483647})", INT_MAX},
        {R"({"n":4294967296})", INT_MAX},
        {R"({"n":18446744073709551615})", INT_MAX},
        {R"({"n":-4294967296})", INT_MIN},
        {R"({"n":-9223372036854775808})", INT_MIN},
        {R"({"n":1.5})", std::nullopt},
        {R"({"n":"7"})", std::nullopt},
        {R"({"n":true})", std::nullopt},
        {R"({"n":null})", std::nullopt},
        {R"({"m":7})", std::nullopt},
        {R"([7])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(online::intField(online::parseReply(c.body), "n"), c.expected) << c.body;
    }
    // The third argument replaces a field that is missing or no number.
    EXPECT_EQ(online::intField(online::parseReply(R"({"n":"x"})"), "n", 400), 400);
}

TEST(ReplyFields, TextsAreOnlyTexts)
{
    EXPECT_EQ(online::textField(online::parseReply(R"({"t":"ok"})"), "t"), "ok");
    EXPECT_EQ(online::textField(online::parseReply(R"({"t":1})"), "t"), std::nullopt);
    EXPECT_EQ(online::textField(online::parseReply(R"("t")"), "t"), std::nullopt);
    // The byte 0xFF never occurs in UTF-8, so the parser discards the whole reply.
    EXPECT_TRUE(online::parseReply("{\"t\":\"\xFF\"}").is_discarded());
}

TEST(BindReply, ARefusalCodeBeyondAnIntIsStillARefusal)
{
    // A code of 0 means accepted, so 2^32 must not wrap to it.
    EXPECT_NE(BindReply::read(R"({"coding":4294967296,"content":{"openid":"o"}})", 1).code, 0);
    // A code sent as text is no number, so the fallback 444 stands.
    EXPECT_EQ(BindReply::read(R"({"coding":"0"})", 444).code, 444);
    const BindReply accepted = BindReply::read(R"({"coding":0,"content":{"openid":"o","port":9000}})", 1);
    EXPECT_EQ(accepted.code, 0);
    EXPECT_EQ(accepted.text("openid"), "o");
    EXPECT_EQ(accepted.text("uid"), BindReply::kMissingText);
    EXPECT_EQ(accepted.integer("port"), 9000);
}

TEST(BindReply, DeeplyNestedContentIsKeptWithoutRecursion)
{
    // Deep enough to overflow the stack if each level took a nested call.
    constexpr size_t kLevels = 200'000;
    const std::string body =
        R"({"coding":0,"content":{"openid":"o","x":)" + std::string(kLevels, '[') + std::string(kLevels, ']') + "}}";
    const BindReply reply = BindReply::read(body, 1);
    EXPECT_EQ(reply.code, 0);
    EXPECT_EQ(reply.text("openid"), "o");
}
