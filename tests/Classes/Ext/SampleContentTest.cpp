// The sample content as the game reads it: every table of the store is present, well-formed and keyed apart.
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "controller/quest/QuestNewManager.h"

#include "ContentFixture.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using testing_content::ContentTest;

// The root of the source tree comes from RV_SOURCE_DIR. Without it the tests have to run from that
// root, because the current folder is used.
std::filesystem::path sourceDir()
{
    const char* dir = std::getenv("RV_SOURCE_DIR");
    return dir ? dir : ".";
}

// Binary mode keeps the bytes as they are, line ends included. A file that can't be opened gives
// an empty text and no error, so a caller that needs the file has to check for it first.
std::string readSource(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Every picture name that the sheets of the art sources declare.
std::set<std::string> declaredPictures()
{
    std::set<std::string> names;
    // The name has to be the first attribute, one space after the tag's name, or the picture is
    // not found.
    const std::regex picture(R"re(<picture name="([^"]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir() / "content" / "art")) {
        if (entry.path().filename() != "art.xml") {
            continue;
        }
        // The text needs a variable of its own, because the regex iterators point into it during
        // the whole loop.
        const std::string text = readSource(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), picture); it != std::sregex_iterator(); ++it) {
            names.insert((*it)[1].str());
        }
    }
    return names;
}

/// Tables read by their name whose small ids may repeat those of other tables.
bool mayShareIds(std::string_view table)
{
    for (std::string_view exempt :
         {"equipLevelup", "equipGain", "slots", "stageline", "equipment", "onlinereward", "advise", "threedays"}) {
        if (exempt == table) {
            return true;
        }
    }
    return false;
}

class SampleContent : public ContentTest {};

TEST_F(SampleContent, EveryTableLoadsAndNoIdIsUsedTwice)
{
    const std::filesystem::path tables = sourceDir() / "content" / "tables";
    for (std::string_view name : RVConfigAnalyzer::kTableNames) {
        const std::filesystem::path file = tables / (std::string(name) + ".xml");
        // The check comes before the read, since a missing file would otherwise turn into an empty
        // table.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        writeTable(std::string(name), readSource(file));
    }
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    store->loadXMLWithPathPriority("xmlData/", "", true);
    // The load is spread over frames and advances with the scheduler, so the loop gives it one
    // step for each table before the tables are asked for.
    for (size_t frame = 0; frame < RVConfigAnalyzer::kTableNames.size(); ++frame) {
        engine::Director::getInstance().getScheduler().update(1.0F / 60);
    }
    // The load must not have made the game show the player a message.
    EXPECT_TRUE(java->callsOf("showToast").empty());
    std::map<std::string, std::string> owner;
    for (std::string_view name : RVConfigAnalyzer::kTableNames) {
        engine::Dictionary* table = store->getGroupDictByKey(name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_FALSE(table->empty()) << name;
        if (mayShareIds(name)) {
            // A table that may share ids is skipped before its ids are noted, so it can't clash
            // with a later table either.
            continue;
        }
        for (const auto& entry : *table) {
            // An id that is already there is not overwritten, so at->second still names the table
            // that had it first. If two tables both hold 7, the second insert fails and the
            // message names both.
            const auto [at, added] = owner.emplace(entry.key, std::string(name));
            EXPECT_TRUE(added) << "id " << entry.key << " in " << name << " and " << at->second;
        }
    }
    RVConfigAnalyzer::clean();
}

TEST_F(SampleContent, EveryLanguageRowNamesATextAndTheEnglishTextsHaveNoDuplicateKeys)
{
    const std::string english = readSource(sourceDir() / "content" / "text" / "common" / "en.ini");
    std::map<std::string, int> keys;
    std::istringstream lines(english);
    for (std::string line; std::getline(lines, line);) {
        // The key is what stands before the first equals sign. A line without one counts as a key
        // as a whole, so two empty lines would be reported as a duplicate.
        ++keys[line.substr(0, line.find('='))];
    }
    for (const auto& [key, count] : keys) {
        EXPECT_EQ(count, 1) << key;
    }
    writeFile("regional/language_en.ini", english);
    // The display names need both the language rows and the English texts, so both are in place
    // before the tables load.
    writeTable("union_language", readSource(sourceDir() / "content" / "tables" / "union_language.xml"));
    loadTables();
    for (const char* code : {"en", "fr", "zh_CN", "zh_TW", "ar", "vi"}) {
        // The same answer from both lookups is taken as a sign that the code has no display name.
        EXPECT_NE(RVUsualMeths::getLanguageByCommunicate(code), RVUsualMeths::getLanguageByAllianceLanguage(code))
            << code << " has no display name";
    }
}

TEST_F(SampleContent, QuestsAndWishesShowTheirPicturesAndLeadToTargetsTheGameFinds)
{
    for (const char* name : {"task", "threedays"}) {
        writeTable(name, readSource(sourceDir() / "content" / "tables" / (std::string(name) + ".xml")));
    }
    loadTables();
    // Collected once for both tables, as it walks the whole art folder.
    const std::set<std::string> pictures = declaredPictures();
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    for (const char* name : {"task", "threedays"}) {
        engine::Dictionary* table = store->getGroupDictByKey(name);
        ASSERT_NE(table, nullptr) << name;
        for (const auto& entry : *table) {
            // A value that is not a dictionary gives null here, and the check below stops the test
            // before the row is used.
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            ASSERT_NE(row, nullptr);
            const std::string where = std::string(name) + " " + entry.key;
            const std::string icon = row->valueForKey("icon").getCString();
            // A row may do without an icon. The sheets declare names with their ending and the
            // tables leave it out, so it is added before the search.
            EXPECT_TRUE(icon.empty() || pictures.contains(icon + ".png")) << where << ": no picture " << icon;
            const int kind = row->valueForKey("goto_type").intValue();
            const int target = row->valueForKey("goto_target").intValue();
            // Just for this kind does the icon's name have to lead to the building type in para1,
            // so a renamed icon can break a quest even when its picture exists.
            if (kind == QuestNewManager::kGotoFreeSlot) {
                // The build list of the free slot picks the quest's building type out of the icon's name.
                EXPECT_EQ(QuestNewManager::buildingNameOfIcon(icon + ".png"), row->valueForKey("para1").getCString())
                    << where;
            }
            // The target is held to 1, 2 or 3 for this kind alone; other kinds are not checked for
            // a range.
            if (kind == QuestNewManager::kGotoWorldPoint) {
                EXPECT_TRUE(target >= 1 && target <= 3) << where << ": the map knows no point kind " << target;
            }
        }
    }
}

} // namespace
