/*
 * Feeds the JSON, property list and Base64 readers with good, damaged and extreme input. Damaged
 * input yields an empty result, and the JSON and property list readers also write exactly one log
 * line naming the source, which LogCapture collects for the test to read. Good property lists and
 * Base64 bytes are also written out and read again to show that nothing changes on the way.
 */
#include "engine/base/Array.h"
#include "engine/base/Base64.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Json.h"
#include "engine/base/PropertyList.h"
#include "engine/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

using test::LogCapture;

TEST(Json, KeysMatchWithoutRegardToCaseAndAnExactMatchWins)
{
    // "Name" and "name" stand side by side so that an exact match can be told from one that
    // ignores case; "lifeCnt" has no such twin and is found under any spelling.
    const auto json = Json::parse(R"({"lifeCnt": 4, "Name": "Bo", "name": "Ada", "list": [1, "2", true]})");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->getInt("lifecnt"), 4);
    EXPECT_EQ(json->getInt("LIFECNT"), 4);
    EXPECT_EQ(json->getString("name"), "Ada");
    EXPECT_EQ(json->getString("Name"), "Bo");
    EXPECT_EQ(json->item("list").at(1).asInt(), 2) << "a numeric string reads as its number";
    EXPECT_EQ(json->item("list").at(0).asString(), "1");
    EXPECT_EQ(json->getInt("missing", -1), -1);
    EXPECT_TRUE(json->item("list").at(7).isNull());
}

TEST(Json, MalformedOrCutOffTextGivesNothingAndOneLogLine)
{
    // A number past a double's range is refused as malformed, not thrown at the caller.
    for (std::string_view text : {R"({"a": 1,)", "", R"({"a": [1, 2})", "nul", "[1e400]"}) {
        // A new capture for each text keeps the count of one line from including earlier failures.
        LogCapture log;
        EXPECT_FALSE(Json::parse(text, "reply.json")) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_NE(log.lines()[0].find("reply.json"), std::string::npos);
    }
}

TEST(Json, NumbersPastTheWholeRangeSaturate)
{
    // 1.5e308 still fits a double but no long long, so it stops at the limit instead of being
    // cast, which would be undefined. Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives
    // -2.
    const auto json = Json::parse(R"([1.5e308, -1e300, 2.9, -2.9])");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->at(0).asInt(), LLONG_MAX);
    EXPECT_EQ(json->at(1).asInt(), LLONG_MIN);
    EXPECT_EQ(json->at(2).asInt(), 2);
    EXPECT_EQ(json->at(3).asInt(), -2);
}

TEST(Json, ValuesOutliveTheParsedObject)
{
    // Declared outside the block, so the item must keep its data alive by itself once the parsed
    // object is gone.
    Json item;
    {
        const auto json = Json::parse(R"({"inner": {"x": "kept"}})");
        item = json->item("inner");
    }
    EXPECT_EQ(item.getString("x"), "kept");
}

constexpr std::string_view kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>name</key><string>fire &amp; smoke</string>
    <key>count</key><integer>12</integer>
    <key>rate</key><real>0.5</real>
    <key>on</key><true/>
    <key>list</key><array><string>a</string><dict><key>k</key><false/></dict></array>
</dict>
</plist>)";

TEST(PropertyList, ReadsDictionariesArraysAndScalarsAsText)
{
    AutoreleasePool pool;
    Dictionary* root = plist::parseDictionary(kPlist, "test.plist");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->valueForKey("name").getString(), "fire & smoke");
    EXPECT_EQ(root->valueForKey("count").intValue(), 12);
    EXPECT_FLOAT_EQ(root->valueForKey("rate").floatValue(), 0.5f);
    EXPECT_TRUE(root->valueForKey("on").boolValue());
    auto* list = root->objectAs<Array>("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_FALSE(list->objectAt<Dictionary>(1)->valueForKey("k").boolValue());
    std::vector<std::string> keys;
    for (const auto& entry : *root)
        keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "count", "rate", "on", "list"}));

    // Writing and reading again shows that the ampersand is escaped on the way out, as a bare one
    // would be malformed.
    Dictionary* again = plist::parseDictionary(plist::write(*root), "written.plist");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->valueForKey("name").getString(), "fire & smoke");
}

TEST(PropertyList, AZeroByteInATextIsWrittenSoThatItReadsBack)
{
    AutoreleasePool pool;
    Dictionary* root =
        plist::parseDictionary("<plist><dict><key>a&#0;b</key><string>x&#0;y</string></dict></plist>", "zero.plist");
    ASSERT_NE(root, nullptr);
    const std::string written = plist::write(*root);
    EXPECT_EQ(written.find('\0'), std::string::npos);
    Dictionary* again = plist::parseDictionary(written, "written.plist");
    ASSERT_NE(again, nullptr);
    // Comparing the two written forms also covers the key, which holds a zero byte as well.
    EXPECT_EQ(plist::write(*again), written);
}

TEST(PropertyList, MalformedOrCutOffListsGiveNullAndOneLineWithFileAndPlace)
{
    const std::string cut(kPlist.substr(0, kPlist.size() / 2));
    const std::string keyWithoutValue = "<plist><dict>\n<key>a</key>\n</dict></plist>";
    const std::string unknown = "<plist><dict>\n\n<key>a</key><thing/></dict></plist>";
    const std::string arrayRoot = "<plist><array/></plist>";
    for (const std::string& text : {cut, keyWithoutValue, unknown, arrayRoot}) {
        AutoreleasePool pool;
        LogCapture log;
        EXPECT_EQ(plist::parseDictionary(text, "sheet.plist"), nullptr) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        // With a start position of 0, rfind answers 0 only if the line begins with the file name.
        EXPECT_EQ(log.lines()[0].rfind("sheet.plist", 0), 0u) << log.lines()[0];
    }
    LogCapture log;
    plist::parseDictionary(unknown, "sheet.plist");
    EXPECT_NE(log.lines().at(0).find("sheet.plist:3:"), std::string::npos) << log.lines()[0];
}

TEST(Base64, RoundTripsAnyBytesAndRefusesForeignCharacters)
{
    // These lengths meet each padding case: "f" needs two signs, "fo" one and "foo" none. The last
    // view is given its length because it starts with a zero byte.
    for (std::string_view bytes : {std::string_view(""), std::string_view("f"), std::string_view("fo"),
                                   std::string_view("foo"), std::string_view("\0\xff\x10 x", 5)}) {
        const auto decoded = base64::decode(base64::encode(bytes));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytes);
    }
    EXPECT_EQ(base64::encode("foob"), "Zm9vYg==");
    EXPECT_EQ(base64::decode("Zm9v\nYg=="), "foob");
    EXPECT_FALSE(base64::decode("Zm9v!"));
    // Nothing may follow the padding, even if it is valid by itself.
    EXPECT_FALSE(base64::decode("Zg==Zg=="));
    // One character carries six bits, too few for a byte.
    EXPECT_FALSE(base64::decode("Z"));
}

} // namespace
} // namespace engine
