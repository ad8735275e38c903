/*
 * Pins the text helpers: name checks, conversions, splitting, number and time texts, segment
 * crossings and language codes. Most tests are plain tables of input and expected result, and many
 * print the input when a case fails. Helpers that depend on localized texts, word lists or tables
 * run under fixtures that write small content files in SetUp, before the helper under test reads
 * them. The language tests go one step further: loadTables must follow the writes before a helper
 * can look up rows.
 */
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"

#include "ContentFixture.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

namespace {

using testing_content::ContentTest;

// Copies the pieces into plain strings so that they can be compared with a vector. The array must
// hold only engine::String objects, because the result of the cast is used without a check.
std::vector<std::string> texts(engine::Array* array)
{
    std::vector<std::string> found;
    for (const auto& object : *array) {
        found.push_back(dynamic_cast<engine::String*>(object.get())->getString());
    }
    return found;
}

class NameChecks : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        writeFile("regional/language_en.ini", "k=v\n");
        // One forbidden word per line. The upper-case entry lets the abbreviation test show that
        // case is ignored.
        writeFile("regional/bad_word_nickname/name0.ini", "evil\nABC\n");
        // 128513 is the decimal form of U+1F601, the character whose four bytes follow "grin" in
        // the name test.
        writeFile("regional/emoji.ini", "grin=128513\n");
    }
};

TEST_F(NameChecks, AllianceNames)
{
    // 0 accepts the name, 1 is a wrong length, 2 a blank at either end, 3 a forbidden character, 5
    // a listed word and 6 an emoji. Length is weighed rather than counted: "four" is too short,
    // yet the three characters of "中文字" pass. Twelve plain characters are still accepted and
    // thirteen are not.
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {" sixth", 2}, {"four", 1},         {"thirteenchars", 1}, {"", 1},
        {"中文字", 0}, {"ab cd", 0},        {"evil one", 5},      {"grin\xF0\x9F\x98\x81", 6},
        {"name_x", 3}, {"twelve chars", 0}, {"tail ", 2},         {"Évian", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RVUsualMeths::checkAllianceNameWrongType(c.name), c.code) << c.name;
    }
}

TEST_F(NameChecks, AllianceAbbreviations)
{
    // The codes mean the same as for names, but blanks are forbidden anywhere and length is not
    // judged, so an empty abbreviation passes. Listed words match inside a longer text and in
    // either case: "xAbCy" contains "ABC".
    const struct {
        const char* abbreviation;
        int code;
    } cases[] = {
        {"a bc", 3}, {"a-b", 3}, {"xyz", 0}, {"abc", 5}, {"xAbCy", 5}, {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RVUsualMeths::checkAllianceAbbrWrongType(c.abbreviation), c.code) << c.abbreviation;
    }
}

TEST(RVUsualMeths, CharacterTests)
{
    // True means that no forbidden character was found, so empty text answers true as well. Read
    // the result this way round, whatever the name suggests.
    EXPECT_TRUE(RVUsualMeths::isAllianceNameHasWrongCharacter(""));
    EXPECT_TRUE(RVUsualMeths::isAllianceNameHasWrongCharacter("Ab 9"));
    EXPECT_FALSE(RVUsualMeths::isAllianceNameHasWrongCharacter("a_b"));
    // Only a, b and 9 count. The blank, the underscore and the accented letter do not.
    EXPECT_EQ(RVUsualMeths::getEffectiveCharCount("a b_9é"), 3);
    EXPECT_EQ(RVUsualMeths::dealGMMailMsgChangeLine("a##b"), "a\n\nb");
}

TEST(RVUsualMeths, ReplaceStringInPlace)
{
    std::string text = "aaa";
    // The search goes on behind each inserted text. Searching the insertion again would find new
    // matches without end.
    EXPECT_EQ(RVUsualMeths::ReplaceString(text, "a", "aa"), "aaaaaa");
    std::string same = "abc";
    // An empty search text would match everywhere, so it leaves the text alone.
    EXPECT_EQ(RVUsualMeths::ReplaceString(same, "", "x"), "abc");
}

TEST(RVUsualMeths, WideTextDropsInvalidSequences)
{
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the \xFF escape. The lone 0xFF is dropped and decoding goes on with the next byte.
    EXPECT_EQ(RVUsualMeths::S2WS("a\xFF"
                                 "b\xC3\xA9"),
              L"ab\u00E9");
    EXPECT_EQ(RVUsualMeths::WS2S(L"\u00E9\u4E2D"), "\xC3\xA9\xE4\xB8\xAD");
}

TEST(RVUsualMeths, PlayerIdsShowTheirLowWordInHexadecimal)
{
    EXPECT_EQ(RVUsualMeths::UID4CltShow("255"), "FF");
    EXPECT_EQ(RVUsualMeths::UID4CltShow("4294967296"), "0");
    // 4294967551 is 2^32 + 255, and the upper part is cut off, so it shows the same as 255. The
    // digits are not padded with zeros.
    EXPECT_EQ(RVUsualMeths::UID4CltShow("4294967551"), "FF");
    EXPECT_EQ(RVUsualMeths::UID4CltShow("-1"), "FFFFFFFF");
}

TEST(RVUsualMeths, CheckVersionStopsAtTheFirstDifferingPiece)
{
    // The result is the position, counted from 1, of the first differing piece if the first
    // version is greater there. It is 0 if the versions are equal or the first is smaller at that
    // piece, and -1 if the numbers of pieces differ. "1.2.3" against "1.1.9" differs at piece 2
    // and gives 2.
    const struct {
        const char* first;
        const char* second;
        int result;
    } cases[] = {
        {"1.2.3", "1.2.3", 0}, {"1.2.3", "1.1.9", 2}, {"1.2.3", "2.0.0", 0}, {"1.0.5", "1.1.0", 0},
        {"2.0.0", "1.9.9", 1}, {"1.2.3", "1.2.2", 3}, {"1.2", "1.2.3", -1},  {"1.2.3", "1.2.3.4", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RVUsualMeths::checkVersion(c.first, c.second), c.result) << c.first << " " << c.second;
    }
}

TEST(RVUsualMeths, FlagBits)
{
    int32_t word = 5;
    EXPECT_TRUE(RVUsualMeths::getFlagAtInt32(word, 2));
    EXPECT_FALSE(RVUsualMeths::getFlagAtInt32(word, 1));
    // The bit number is narrowed to one byte: 258 - 256 = 2, which is set in 5. Numbers from 32 to
    // 255 are not folded again, so 34 answers false.
    EXPECT_TRUE(RVUsualMeths::getFlagAtInt32(word, 258));
    EXPECT_FALSE(RVUsualMeths::getFlagAtInt32(word, 34));
    RVUsualMeths::setFlagAtInt32(word, 31, true);
    EXPECT_EQ(static_cast<uint32_t>(word), 0x80000005U);
    // Bit 40 lies outside the word and changes nothing. Folded to 40 - 32 = 8 it would show up as
    // 0x100 in the final value.
    RVUsualMeths::setFlagAtInt32(word, 40, true);
    RVUsualMeths::setFlagAtInt32(word, 0, false);
    EXPECT_EQ(static_cast<uint32_t>(word), 0x80000004U);
}

TEST(RVUsualMeths, SplitsAndReplaces)
{
    // split takes the separator as one whole text and keeps empty pieces. Empty text therefore
    // gives one empty piece, not none.
    EXPECT_EQ(texts(RVUsualMeths::split("a;b;", ";")), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(texts(RVUsualMeths::split("", ";")), (std::vector<std::string>{""}));
    EXPECT_EQ(texts(RVUsualMeths::split("a;;b", ";;")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(texts(RVUsualMeths::split("a;b", "")), (std::vector<std::string>{"a;b"}));
    EXPECT_EQ(RVUsualMeths::replaceString("a b c", " ", ""), "abc");
    EXPECT_EQ(RVUsualMeths::replaceString("x--y", "--", "+"), "x+y");
    EXPECT_EQ(RVUsualMeths::replaceString("xy", "", "+"), "xy");

    // splitStrByTag works differently from split: each character of the second argument separates
    // by itself, and empty pieces are dropped.
    const struct {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    } cases[] = {
        {";a;;b;", ";", {"a", "b"}},
        {"a|b;c", "|;", {"a", "b", "c"}},
        {"||", "||", {}},
        {"1000|10000|100000", "|", {"1000", "10000", "100000"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        // The entry already in the list shows that pieces are appended and the caller's list is
        // not cleared.
        std::vector<std::string> list = {"kept"};
        RVUsualMeths::splitStrByTag(c.text, c.separators, list);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(list, expected) << c.text;
    }
}

TEST(RVUsualMeths, CutsByCharacters)
{
    EXPECT_EQ(RVUsualMeths::subStrByUTF8("ab中文", 1, 2), "b中");
    // Four characters are in the text, so a start of 4 is just past the end.
    EXPECT_EQ(RVUsualMeths::subStrByUTF8("ab中文", 4, 1), "");
    EXPECT_EQ(RVUsualMeths::subStrByUTF8("ab中文", 2, 10), "中文");
}

TEST(RVUsualMeths, DictionaryCasts)
{
    // This cast answers null with an empty dictionary, so callers can read it directly. The
    // variant below answers null for an object of another type.
    EXPECT_EQ(RVUsualMeths::dynamciCaseDict(nullptr)->count(), 0U);
    engine::String* text = engine::String::create("t");
    EXPECT_EQ(RVUsualMeths::dynamciCaseDictNull(text), nullptr);
    engine::Dictionary* dictionary = engine::Dictionary::create();
    EXPECT_EQ(RVUsualMeths::dynamciCaseDict(dictionary), dictionary);
    EXPECT_EQ(RVUsualMeths::dynamciCaseStr(text, "d"), text);
    // An object that is not a string is replaced by a string holding the default.
    EXPECT_EQ(RVUsualMeths::dynamciCaseStr(dictionary, "d")->getString(), "d");
    EXPECT_EQ(RVUsualMeths::getMoreLanguageType("tr"), "1");
    EXPECT_EQ(RVUsualMeths::getMoreLanguageType("ko"), "");
}

TEST(RVUsualMeths, NumberTexts)
{
    // The unit is chosen before rounding, so 999999 stays in thousands and 999.999 is shown as
    // 1000.0K. Negative numbers are written in full.
    const struct {
        int64_t number;
        const char* shortText;
    } cases[] = {
        {999, "999"},        {1000, "1.0K"}, {1500, "1.5K"},         {2000000, "2.0M"},
        {999999, "1000.0K"}, {-5, "-5"},     {3000000000LL, "3.0G"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RV_ITOA_K(c.number), c.shortText) << c.number;
    }
    // Negative amounts of resources show as 0.
    EXPECT_EQ(RVUsualMeths::getResString(-7), "0");
    EXPECT_EQ(RVUsualMeths::getResString(100000), "100,000");
    EXPECT_EQ(RVUsualMeths::getResString(1234567), "1,234,567");
    EXPECT_EQ(RVUsualMeths::getResString(999), "999");
    EXPECT_STREQ(RV_ITOA(-5), "-5");
    EXPECT_EQ(RV_ITOA_S(2147483647), RV_ITOA(2147483647));
}

TEST(RVUsualMeths, CountDownsAndUtcStamps)
{
    // 3725 s is 1 x 3600 + 2 x 60 + 5. Hours are not folded into days, so 360000 s shows 100
    // hours, and negative time stops at zero.
    EXPECT_EQ(RVUsualMeths::timeLeftToCountDown(3725, ":"), "01:02:05");
    EXPECT_EQ(RVUsualMeths::timeLeftToCountDown(-5, ":"), "00:00:00");
    EXPECT_EQ(RVUsualMeths::timeLeftToCountDown(360000, ":"), "100:00:00");
    const int64_t epoch = 0;
    EXPECT_EQ(RVUsualMeths::timeStampToUTCDate(epoch), "1970-01-01  00:00:00");
    const int64_t july = 1467331200; // 2016-07-01 00:00 UTC
    EXPECT_EQ(RVUsualMeths::timeStampToWorldYMD(july), "2016-07-01");
    EXPECT_EQ(RVUsualMeths::timeStampToUTCHSM(july + 3725), "01:02:05");
}

TEST(RVUsualMeths, LocalStampsRoundTrip)
{
    // Parsing and printing must use the same time zone for this to hold. The test therefore
    // compares the texts and expects no fixed stamp.
    const int64_t stamp = RVUsualMeths::UTCDataToTimeStamp("2016-07-01-12-30-05");
    EXPECT_EQ(RVUsualMeths::timeStampToDate(stamp), "2016-07-01  12:30:05");
    EXPECT_EQ(RVUsualMeths::timeStampToDHM(stamp), "2016-07-01  12:30");
    EXPECT_EQ(RVUsualMeths::timeStampToMD(stamp), "07-01");
    EXPECT_EQ(RVUsualMeths::timeStampToHour(stamp), "12:30");
    EXPECT_EQ(RVUsualMeths::timeStampToHMS(stamp), "12:30:05");
    EXPECT_EQ(RVUsualMeths::timeStampToYMD(stamp), "2016-07-01");
}

TEST(RVUsualMeths, SegmentCrossings)
{
    // Points are taken two by two as segments, here at y = 0 and y = 5, and the odd fifth point is
    // ignored. The first probe ends at y = 2 and so crosses only the lower segment.
    const std::vector<engine::Vec2> pairs = {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {99, 99}};
    const auto crossings = RVUsualMeths::getCrossPointList(pairs, {5, -5}, {5, 2});
    ASSERT_EQ(crossings.size(), 1U);
    EXPECT_FLOAT_EQ(crossings[0].x, 5);
    EXPECT_FLOAT_EQ(crossings[0].y, 0);
    EXPECT_TRUE(RVUsualMeths::getCrossPointList(pairs, {0, 0}, {0, -3}).empty()) << "touching an end point";
    const engine::Vec2 none = RVUsualMeths::getCrossPoint({}, {0, 0}, {1, 1});
    // (-1, -1) is the answer for no crossing.
    EXPECT_EQ(none.x, -1);
    EXPECT_EQ(none.y, -1);
    // This probe crosses both segments and gets the crossing of the one listed first.
    const engine::Vec2 first = RVUsualMeths::getCrossPoint(pairs, {5, -5}, {5, 9});
    EXPECT_FLOAT_EQ(first.y, 0);
}

class DurationTexts : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        writeFile("regional/language_en.ini", "160019=d\n160018=h\n160017=m\n230114=min\n");
    }
};

TEST_F(DurationTexts, DaysHoursAndMinutes)
{
    // Once there is a whole day, hours and minutes are left out: 90061 s gives only "1d". Anything
    // below a minute, zero included, shows as one minute.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {86400 + 3600 + 61, "1d"}, {3600, "1h"}, {3660, "1h:1m"}, {59, "1m"}, {0, "1m"}, {7320, "2h:2m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RVUsualMeths::changeTimeToDate(c.seconds), c.text) << c.seconds;
    }
    // The argument is in minutes: 125 = 2 x 60 + 5. A part that is zero is left out.
    EXPECT_EQ(RVUsualMeths::getTimeDescByTimeNumber(125), "2h5min");
    EXPECT_EQ(RVUsualMeths::getTimeDescByTimeNumber(120), "2h");
    EXPECT_EQ(RVUsualMeths::getTimeDescByTimeNumber(45), "45min");
}

class LanguageNumbers : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        writeFile("regional/language_en.ini", "110805=Unknown\n120001=English\n120012=Chinese\n");
        // The middle row has an empty show value, so that a test can tell hidden languages from
        // listed ones.
        writeTable("union_language", R"(<Group name="union_language">
            <r id="9500" show="1" code="en" icon="flag_en" lang_name="120001"/>
            <r id="9501" show="" code="fr" icon="flag_fr" lang_name="120002"/>
            <r id="9502" show="1" code="zh" icon="flag_zh" lang_name="120012"/>
        </Group>)");
    }
};

TEST_F(LanguageNumbers, CodesAndNumbers)
{
    // Codes are compared with their case, so "EN" counts as unknown and gets 0, the same number as
    // English.
    const struct {
        const char* code;
        int number;
    } cases[] = {{"en", 0}, {"zh", 12}, {"zh_CN", 12}, {"zh_TW", 11}, {"vi", 17}, {"all", 18}, {"xx", 0}, {"EN", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RVUsualMeths::getLanguageFlag(c.code), c.number) << c.code;
    }
    EXPECT_EQ(RVUsualMeths::getLangeuageByFlag(12), "zh_CN");
    EXPECT_EQ(RVUsualMeths::getLangeuageByFlag(17), "vi");
    EXPECT_EQ(RVUsualMeths::getLangeuageByFlag(18), "all");
    for (int number : {0, 19, -1}) {
        EXPECT_EQ(RVUsualMeths::getLangeuageByFlag(number), "en") << number;
    }
    // Each number from 1 to 18 must lead to a code that leads back to it. A code that shares a
    // number does not come back: "zh" gives 12, and 12 gives "zh_CN".
    for (int number = 1; number <= 18; ++number) {
        EXPECT_EQ(RVUsualMeths::getLanguageFlag(RVUsualMeths::getLangeuageByFlag(number)), number);
    }
    EXPECT_EQ(RVUsualMeths::getDefFontNameByLanguage("xx"), "NanumGothic");
    EXPECT_EQ(RVUsualMeths::getDefFontNameByLanguage("ko"), "NanumGothic");
    EXPECT_EQ(RVUsualMeths::getDefFontNameByLanguage("fr"), "Helvetica");
}

TEST_F(LanguageNumbers, AnEmptyCodeFollowsTheStoredLanguage)
{
    engine::UserDefault::getInstance().setStringForKey("preferred-language", "ru");
    EXPECT_EQ(RVUsualMeths::getLanguageStr(), "ru");
    EXPECT_EQ(RVUsualMeths::getLanguageFlag(""), 3);
}

TEST_F(LanguageNumbers, FlagsAndNamesFromTheLanguageTable)
{
    loadTables();
    // Variants of a code fall back to the "zh" row.
    EXPECT_EQ(RVUsualMeths::getLanguageIconByLocalSN("zh_TW"), "flag_zh.png");
    EXPECT_EQ(RVUsualMeths::getLanguageIconByLocalSN("zh-Hans-CN"), "flag_zh.png");
    EXPECT_EQ(RVUsualMeths::getLanguageIconByLocalSN("en"), "flag_en.png");
    // The extension is added even when no icon is found, so the failure answer is ".png" and not
    // empty text.
    EXPECT_EQ(RVUsualMeths::getLanguageIconByLocalSN("fr"), ".png") << "a row that does not show";
    // This helper returns the number of the text, while getLanguageByCommunicate below returns the
    // text itself.
    EXPECT_EQ(RVUsualMeths::getLanguageByAllianceLanguage("de"), "110805");
    EXPECT_EQ(RVUsualMeths::getLanguageByCommunicate("zh_CN"), "Chinese");
    EXPECT_EQ(RVUsualMeths::getLanguageByCommunicate("de"), "Unknown");
}

} // namespace
