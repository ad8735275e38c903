/*
 * Checks how the language is chosen, stored and used for texts, word filters and the table load.
 * The fixture writes small language files and word lists, and each test sets the device's answer
 * or the stored settings before it first asks for the shared controller, which reads them then. A
 * change of language clears the stored version code, so the tests put a value there first to see
 * whether it goes. A text missing from the chosen language comes from the English table, and one
 * missing there too comes back as its key.
 */
#include "controller/regional/RegionalController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"

#include "ContentFixture.h"

#include "engine/base/ContentGaps.h"
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>

namespace {

using testing_content::ContentTest;

/// Each test runs in a process of its own, so the controller starts afresh in each.
class RegionalControllerTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // The doubled backslash puts a backslash and an n into the file, not a line break, so the
        // controller has to turn the pair into one.
        writeFile("regional/language_en.ini",
                  "hello=Hello\ngreet=Hi {0}, meet {1}\nblank=Nothing yet\nlines=one\\ntwo\n");
        // The French file has no greet, a blank made of four spaces and one key that English
        // lacks, which covers the ways a lookup can go.
        writeFile("regional/language_fr.ini", "hello=Bonjour\nblank=    \nfr_only=Seulement\n");
        writeFile("regional/language_pt.ini", "hello=Olá\n");
        writeFile("regional/language_zh_TW.ini", "hello=你好\n");
        writeFile("regional/new_bad_word_chat.ini", "1=chatword\n");
        // The nickname lists are split by language: name0 holds the English words and name1 the
        // French.
        writeFile("regional/bad_word_nickname/name0.ini", "badname\n");
        writeFile("regional/bad_word_nickname/name1.ini", "mauvais\n");
        writeFile("regional/emoji.ini", "grin=128513\n");
    }

    // Sets what the Java side will answer. It counts from the next time the controller asks.
    void deviceLanguage(const std::string& language)
    {
        java->answers["com/Brambleton/Ravenmoor/Device.getLanguage"] = language;
    }

    std::string stored(std::string_view key) { return engine::UserDefault::getInstance().getStringForKey(key); }
};

TEST_F(RegionalControllerTest, TheFirstLaunchTakesTheDeviceLanguageAndStoresIt)
{
    deviceLanguage("pt-BR");
    engine::UserDefault::getInstance().setStringForKey("current-version-code", "12");
    RegionalController* regional = RegionalController::shared();
    EXPECT_EQ(regional->getLanguageFileName(), "pt");
    EXPECT_EQ(stored("preferred-language"), "pt");
    EXPECT_EQ(stored("current-version-code"), "");
    EXPECT_EQ(regional->getLangForKey("hello"), "Olá");
    // The Portuguese file has only hello.
    EXPECT_EQ(regional->getLangForKey("greet"), "Hi {0}, meet {1}") << "from the English table";
}

TEST_F(RegionalControllerTest, DeviceLanguagesMapToCodes)
{
    const struct {
        const char* device;
        const char* code;
    } cases[] = {
        {"zh-Hant-TW", "zh_TW"}, {"zh-Hans-CN", "zh_CN"}, {"xx-YY", "en"}, {"fr_FR", "fr"}, {"", "en"},
    };
    for (const auto& c : cases) {
        // The device is asked again on each call, so one controller can go through all the cases.
        deviceLanguage(c.device);
        EXPECT_EQ(RegionalController::shared()->getLanguageFileNameBasedOnUserSystem(), c.code) << c.device;
    }
}

TEST_F(RegionalControllerTest, AStoredLanguageWithoutItsFileFallsBackToEnglish)
{
    // No language_ko.ini is written, so English is used and also stored in place of the old code.
    engine::UserDefault::getInstance().setStringForKey("preferred-language", "ko");
    engine::UserDefault::getInstance().setStringForKey("current-version-code", "12");
    EXPECT_EQ(RegionalController::shared()->getLanguageFileName(), "en");
    EXPECT_EQ(stored("preferred-language"), "en");
    EXPECT_EQ(stored("current-version-code"), "");
}

TEST_F(RegionalControllerTest, SetLangWithTheStoredCodeWritesNothing)
{
    engine::UserDefault::getInstance().setStringForKey("preferred-language", "fr");
    engine::UserDefault::getInstance().setStringForKey("current-version-code", "12");
    RegionalController* regional = RegionalController::shared();
    regional->setLang("fr");
    // The code is unchanged, so the version code has to survive. The switch to English below
    // clears it.
    EXPECT_EQ(stored("current-version-code"), "12");
    regional->setLang("en");
    EXPECT_EQ(stored("preferred-language"), "en");
    EXPECT_EQ(stored("current-version-code"), "");
}

TEST_F(RegionalControllerTest, TextsByKeyFallBackAndFillValues)
{
    engine::UserDefault::getInstance().setStringForKey("preferred-language", "fr");
    RegionalController* regional = RegionalController::shared();
    EXPECT_EQ(regional->getLangForKey("hello"), "Bonjour");
    EXPECT_EQ(regional->getLangForKey("fr_only"), "Seulement");
    EXPECT_EQ(regional->getLangForKey("blank"), "Nothing yet") << "four spaces: the English table answers";
    // Earlier gaps are dropped so that the list below holds just the one from this lookup.
    engine::ContentGaps::clear();
    EXPECT_EQ(regional->getLangForKey("114141"), "114141");
    EXPECT_EQ(engine::ContentGaps::all(), (std::vector<engine::ContentGap>{{"text", "114141", "RegionalController"}}))
        << "a text that no table holds is a gap of the content";
    EXPECT_EQ(regional->getLangForKey("lines"), "one\ntwo");
    // The values go in one after the other. The first turns the text into "Hi {1}, meet {1}", and
    // the second then replaces both places, so a value that looks like a placeholder is filled as
    // well.
    EXPECT_EQ(regional->getLangForKey2("greet", "{1}", "Ann"), "Hi Ann, meet Ann");
    EXPECT_EQ(regional->getLangForKey1("greet", "Bo"), "Hi Bo, meet {1}");
}

TEST_F(RegionalControllerTest, ChangingTheLanguageAndReadingAgain)
{
    RegionalController* regional = RegionalController::shared();
    EXPECT_EQ(regional->getLangForKey("hello"), "Hello");
    regional->setLang("zh_TW");
    // The texts are read anew for the code that setLang has just stored.
    regional->init();
    EXPECT_EQ(regional->getLangForKey("hello"), "你好");
    EXPECT_EQ(regional->getLanguageIndexInArr("zh_TW"), 8);
    EXPECT_EQ(regional->getLanguageIndexInArr("xx"), -1);
}

TEST_F(RegionalControllerTest, FiltersUseTheListsOfTheLanguage)
{
    engine::UserDefault::getInstance().setStringForKey("preferred-language", "fr");
    RegionalController* regional = RegionalController::shared();
    // A found word becomes two asterisks whatever its length: the seven letters of mauvais give
    // **.
    EXPECT_EQ(regional->getStringWithoutBlock("un mauvais nom", kBadWordName), "un ** nom");
    EXPECT_EQ(regional->getStringWithoutBlock("badname", kBadWordName), "badname") << "English list not read";
    EXPECT_EQ(regional->getStringWithoutBlock("a chatword", kBadWordChat), "a **");
    // 7 is neither of the two list kinds, so the text comes back unchanged.
    EXPECT_EQ(regional->getStringWithoutBlock("a chatword", 7), "a chatword");
    // These four bytes are the UTF-8 form of 128513, the number that emoji.ini lists.
    EXPECT_EQ(regional->getStringWithoutEmoji("ok\xF0\x9F\x98\x81"), "ok");
}

TEST_F(RegionalControllerTest, SpecialCharacters)
{
    RegionalController* regional = RegionalController::shared();
    // A space and a letter such as Ø are allowed, while the underscore, the full-width bracket
    // (the three escaped bytes) and the euro sign are special.
    const struct {
        const char* text;
        bool special;
    } cases[] = {
        {"", false}, {"a b", false}, {"a_b", true}, {"name\xEF\xBC\x88x", true}, {"€", true}, {"Øre", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(regional->checkSpecialCharacter(c.text), c.special) << c.text;
    }
}

TEST_F(RegionalControllerTest, StartsTheTableLoadFromThePackagedFolderFirst)
{
    // The table has to be there before the first call of shared, which starts the load.
    writeTable("equipLevelup", R"(<Group name="equipLevelup"><r id="1"/></Group>)");
    RegionalController* regional = RegionalController::shared();
    EXPECT_NE(regional->DBXMLManager()->getGroupDictByKey("equipLevelup"), nullptr);
    EXPECT_TRUE(regional->DBXMLManager()->isPackagedFirst());
    RVConfigAnalyzer::clean();
}

} // namespace
