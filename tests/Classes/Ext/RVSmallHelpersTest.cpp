// UTF-8 measures, the table-driven random numbers, the UDP log holder and the device bridge.
#include "Ext/RVDevice.h"
#include "Ext/RVMathMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "Ext/UDPLogger.h"

#include "ContentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace {

// The optional second argument is the weight of a character longer than one byte, and without it
// each character counts 1. With weight 2, "ab中" gives 1 + 1 + 2 = 4. Length in bytes decides, not
// width on screen: the Cyrillic and Arabic letters of the third case take two bytes each and weigh
// 2 as well.
TEST(RV_UTF8Utils, CountsCharactersAndWeighsWideOnes)
{
    const struct {
        const char* text;
        int characters;
        int weighted;
    } cases[] = {
        {"ab中", 3, 4}, {"", 0, 0}, {"\xD0\x96\xD8\xB9", 2, 4}, {"\xF0\x9F\x98\x81x", 2, 3}, {"abc", 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RV_UTF8Utils::getStrLen(c.text), c.characters) << c.text;
        EXPECT_EQ(RV_UTF8Utils::getStrLen(c.text, 2), c.weighted) << c.text;
    }
    // The cast picks the C string form, for which a null pointer measures 0.
    EXPECT_EQ(RV_UTF8Utils::getStrLen(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(RV_UTF8Utils::getUTF8StringLen("\xE4\xB8\xAD", 2), 2);
}

TEST(RV_UTF8Utils, CutsWholeCharactersAndStaysInsideTheText)
{
    // Start and count are in characters, not bytes. A start past the end gives empty text.
    EXPECT_EQ(RV_UTF8Utils::UTF8SubStr("abcde", 10, 3), "");
    EXPECT_EQ(RV_UTF8Utils::UTF8SubStr("a中b", 1, 1), "中");
    // A count that runs past the end is shortened to what is left.
    EXPECT_EQ(RV_UTF8Utils::UTF8SubStr("a中b", 1, 5), "中b");
    // A lead byte of four whose continuation bytes are cut off by the end.
    EXPECT_EQ(RV_UTF8Utils::UTF8SubStr("ab\xF0\x9F", 2, 1), "\xF0\x9F");
    // The broken sequence at the end still counts as one character, 1 + 1 + 1, so measuring and
    // cutting agree on where it starts.
    EXPECT_EQ(RV_UTF8Utils::getStrLen("ab\xF0\x9F"), 3);
    // A cut of 9000 bytes has to come back whole, which rules out a small fixed buffer for the
    // result.
    const std::string longText(20000, 'x');
    EXPECT_EQ(RV_UTF8Utils::UTF8SubStr(longText, 1, 9000).size(), 9000U);
    // Each byte becomes a blank and two upper-case digits, so the result starts with a blank. The
    // explicit length 2 sets how many bytes are taken.
    EXPECT_EQ(RV_UTF8Utils::bytesTranstoHexString(std::string("\x01\xAB", 2)), " 01 AB");
}

// The counter is shared by the whole process and moves on before the table is read, so a first
// draw reads table[1]. The expectations hold only if nothing has drawn earlier in the same run.
TEST(RVMathMeths, DrawsTheTableInOrderFromItsSecondValue)
{
    EXPECT_EQ(RVMathMeths::get_random_plus_or_minus(), 1) << "table[1] is 0.850785";
    EXPECT_EQ(RVMathMeths::getRandCounter(), 1);
    EXPECT_FLOAT_EQ(RVMathMeths::get_random(0, 1), 0.138896F);
    // 199 is the last index, so the next draw goes back to 0.
    RVMathMeths::setRandCounter(199);
    EXPECT_FLOAT_EQ(RVMathMeths::get_random(0, 1), 0.264345F) << "wraps to table[0]";
    // The key is reduced by the table length, 202 - 200 = 2, which is the value the second draw
    // above returned.
    EXPECT_FLOAT_EQ(RVMathMeths::get_random_with_key(0, 10, 202), 10 * 0.138896F);
    EXPECT_EQ(RVMathMeths::getRandCounter(), 0) << "a keyed draw does not move on";
    // Both extremes lie strictly between 0 and 1, so a scaled draw never reaches the bounds of its
    // range exactly.
    const auto [low, high] = std::minmax_element(RVMathMeths::kRandomTable.begin(), RVMathMeths::kRandomTable.end());
    EXPECT_FLOAT_EQ(*low, 0.001124F);
    EXPECT_FLOAT_EQ(*high, 0.998935F);
}

TEST(RVMathMeths, IntegerDrawsStayInTheirRange)
{
    // 400 draws pass through the 200 entries twice, so each entry is tried wherever the counter
    // stands at the start.
    for (int i = 0; i < 400; ++i) {
        const int value = RVMathMeths::get_random_int(1, 3);
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 3);
    }
    for (int key = 0; key < 200; ++key) {
        const int value = RVMathMeths::get_random_int_with_key(-2, 2, key);
        EXPECT_GE(value, -2);
        EXPECT_LE(value, 2);
    }
}

TEST(RVMathMeths, AnglesAndGrid)
{
    // Angles are in degrees from the positive x axis, with positive y at 90.
    EXPECT_FLOAT_EQ(RVMathMeths::get_angle({0, 0}, {0, 10}), 90);
    EXPECT_FLOAT_EQ(RVMathMeths::get_angle({0, 0}, {-10, 0}), 180);
    BattleGridCell cell{60, 70};
    // The cell is passed by reference and its x is written back limited, here from 60 to 45. The
    // point then uses the limited value: 640 + 12 x 45 = 1180.
    const engine::Vec2 point = RVMathMeths::get_pos_by_grid(cell);
    EXPECT_EQ(cell.x, 45);
    EXPECT_FLOAT_EQ(point.x, 640 + 12 * 45);
    EXPECT_FLOAT_EQ(point.y, (70 - 65) * 6 - 40);
    // Unlimited, row 1000 would give (1000 - 65) x 6 - 40 = 5570. The result stops 60 below half
    // the window height instead.
    BattleGridCell high{0, 1000};
    EXPECT_FLOAT_EQ(RVMathMeths::get_pos_by_grid(high).y, engine::Director::getInstance().getWinSize().height / 2 - 60);
}

TEST(UDPLogger, KeepsTheAddressAndSendsNothing)
{
    UDPLogger* logger = UDPLogger::shared();
    // The port is read from the leading digits, so the trailing letter is ignored. A text without
    // digits gives port 0, as the second call shows.
    logger->setUDPIPANDPORT("10.0.0.1", "5140x");
    EXPECT_EQ(logger->getHost(), "10.0.0.1");
    EXPECT_EQ(logger->getPort(), 5140);
    logger->setUDPIPANDPORT("h", "abc");
    EXPECT_EQ(logger->getPort(), 0);
}

class DeviceBridge : public testing_content::ContentTest {};

TEST_F(DeviceBridge, LocalNotificationsNeedATextAndADelay)
{
    // An empty text or a delay of 0 ends the call before it reaches Java.
    RVDevice::pushPrompt(99, 600, "", "1", "14");
    RVDevice::pushPrompt(99, 0, "text", "1", "14");
    EXPECT_TRUE(java->callsOf("notify").empty());
    RVDevice::pushPrompt(99, 600, "text", "1", "14");
    const auto calls = java->callsOf("notify");
    ASSERT_EQ(calls.size(), 1U);
    // Four arguments travel: the number, a text that is empty here, the message and the delay. The
    // last two parameters of pushPrompt are not among them.
    EXPECT_EQ(calls[0].classPath, "com/Brambleton/SDK/SDKManager");
    EXPECT_EQ(calls[0].signature, "(ILjava/lang/String;Ljava/lang/String;I)V");
    EXPECT_EQ(std::get<int>(calls[0].arguments[0]), 99);
    EXPECT_EQ(std::get<std::string>(calls[0].arguments[1]), "");
    EXPECT_EQ(std::get<std::string>(calls[0].arguments[2]), "text");
    // The delay is sent one greater than it was given, 600 + 1.
    EXPECT_EQ(std::get<int>(calls[0].arguments[3]), 601);
    // A delay at the end of the range is not carried past it.
    RVDevice::pushPrompt(99, std::numeric_limits<int>::max(), "text", "1", "14");
    ASSERT_EQ(java->callsOf("notify").size(), 2U);
    EXPECT_EQ(std::get<int>(java->callsOf("notify")[1].arguments[3]), std::numeric_limits<int>::max());
}

TEST_F(DeviceBridge, MissingMethodsAnswerTheirFailureValues)
{
    // No answers are registered here, so every value is a fallback. They differ by method: a word,
    // empty text or false.
    EXPECT_EQ(RVDevice::getDeviceModelStr(), "unknown");
    EXPECT_EQ(RVDevice::getOperatingSystemVersion(), "");
    EXPECT_EQ(RVDevice::getDeviceLanguage(), "");
    EXPECT_FALSE(RVDevice::hasEnoughSpace(1024));
    EXPECT_EQ(RVDevice::base64Encode(reinterpret_cast<const unsigned char*>("abc"), 3), "");
    EXPECT_EQ(RVDevice::getPublishChannelID(), "android");
}

TEST_F(DeviceBridge, AnswersOfTheJavaSide)
{
    // Answers are keyed by class path, a dot and the method name, and their type must match what
    // the caller expects.
    java->answers["org/ravenmoor/engine/EngineHelper.getOSVersion"] = std::string("8.1.0");
    java->answers["com/Brambleton/Ravenmoor/Device.getVersionName"] = std::string("1.0.5");
    java->answers["com/Brambleton/Ravenmoor/Device.hasEnoughSpace"] = true;
    EXPECT_EQ(RVDevice::getOperatingSystemVersion(), "Android8.1.0");
    EXPECT_EQ(RVDevice::getAppVersion(), "1.0.5");
    EXPECT_TRUE(RVDevice::hasEnoughSpace(1024));
    // The earlier "1.0.5" must not come back after the erase, so the version is asked for again on
    // each call.
    java->answers.erase("com/Brambleton/Ravenmoor/Device.getVersionName");
    EXPECT_EQ(RVDevice::getAppVersion(), "") << "a failed call answers empty text";
    RVDevice::showToast("hello", 2.0F);
    const auto toast = java->callsOf("showToast");
    ASSERT_EQ(toast.size(), 1U);
    EXPECT_EQ(toast[0].signature, "(Ljava/lang/String;F)V");
}

TEST(RVDevice, PlatformNames)
{
    const struct {
        int platform;
        const char* name;
    } cases[] = {{0, "windows"}, {1, "unknow"}, {2, "macos"},  {3, "android"},
                 {4, "iphone"},  {5, "ipad"},   {6, "unknow"}, {-1, "unknow"}};
    // Numbers with no name of their own, here 1, 6 and -1, share the literal text "unknow".
    for (const auto& c : cases) {
        EXPECT_EQ(RVDevice::getTargetPlatformName(c.platform), c.name);
    }
    EXPECT_EQ(RVDevice::getTargetPlatform(), "android");
}

} // namespace

#include "Ext/RVTranslateUtil.h"

#include <BuildSettings.h>

namespace {

TEST(RVTranslateUtil, EncodesOnlyHighBytesAndSpaces)
{
    EXPECT_EQ(RVTranslateUtil::UrlEncode("a & b"), "a%20&%20b");
    // Reserved characters, the percent sign included, pass through unchanged.
    EXPECT_EQ(RVTranslateUtil::UrlEncode("\xC3\xA1=?#%+/"), "%C3%A1=?#%+/");
}

TEST(RVTranslateUtil, DecodesEscapesOfOtherCharacters)
{
    // An escape that stands for a letter or a slash stays as written, and so does one cut short by
    // the end. A plus sign becomes a blank.
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"%41", "%41"}, {"a%20b", "a b"},       {"%4", "%4"},   {"a+b", "a b"},
        {"%", "%"},     {"%C3%A1", "\xC3\xA1"}, {"%2F", "%2F"}, {"%0A", "\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RVTranslateUtil::UrlDecode(c.text), c.decoded) << c.text;
    }
}

TEST(RVTranslateUtil, AddressesTheEndpointAndIgnoresFailedReplies)
{
    RVTranslateUtil* util = RVTranslateUtil::getInstance();
    // The text goes into the address as given, so the caller encodes it first.
    EXPECT_EQ(util->requestUrl("fr", "a%20b"),
              "https://" + std::string(build_settings::kTranslationHost) + "/#auto/fr/a%20b");
    engine::RefPtr<TranslateItem> item = new TranslateItem();
    // The RefPtr keeps its own reference, so this gives up the one from new and leaves the pointer
    // as sole owner.
    item->release();
    item->onGetTransResult(nullptr, nullptr);
    EXPECT_EQ(item->getCut(), "");
}

TEST(RVTranslateUtil, TheCutRunsFromTheFirstResultBoxToTheSpanThatEndsIt)
{
    // The cut starts at the mark itself, so the rest of its tag stays in, and it stops before the
    // first closing span. Without a closing span it runs to the end of the body. Only a missing
    // mark gives no value at all.
    const struct {
        const char* body;
        std::optional<std::string> cut;
    } cases[] = {
        {R"(<div><span id="result_box" lang="fr"><span>bonjour</span></span></div>)",
         std::string(R"(result_box" lang="fr"><span>bonjour)")},
        {"a result_box b result_box c</span>", std::string("result_box b result_box c")},
        {"x result_box without an end", std::string("result_box without an end")},
        {"<span>no mark</span>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslateItem::cutOf(c.body), c.cut) << c.body;
    }
}

} // namespace
