// The sample content as the game reads it: every table of the store is present, well-formed and keyed apart.
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"

#include "ContentFixture.h"

#include "engine/base/Dictionary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using testing_content::ContentTest;

std::filesystem::path sourceDir()
{
    const char* dir = std::getenv("RV_SOURCE_DIR");
    return dir ? dir : ".";
}

std::string readSource(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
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
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        writeTable(std::string(name), readSource(file));
    }
    RVConfigAnalyzer* store = RVConfigAnalyzer::getInstance();
    store->loadXMLWithPathPriority("xmlData/", "", true);
    for (size_t frame = 0; frame < RVConfigAnalyzer::kTableNames.size(); ++frame) {
        engine::Director::getInstance().getScheduler().update(1.0F / 60);
    }
    EXPECT_TRUE(java->callsOf("showToast").empty());
    std::map<std::string, std::string> owner;
    for (std::string_view name : RVConfigAnalyzer::kTableNames) {
        engine::Dictionary* table = store->getGroupDictByKey(name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_FALSE(table->empty()) << name;
        if (mayShareIds(name)) {
            continue;
        }
        for (const auto& entry : *table) {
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
        ++keys[line.substr(0, line.find('='))];
    }
    for (const auto& [key, count] : keys) {
        EXPECT_EQ(count, 1) << key;
    }
    writeFile("regional/language_en.ini", english);
    writeTable("union_language", readSource(sourceDir() / "content" / "tables" / "union_language.xml"));
    loadTables();
    for (const char* code : {"en", "fr", "zh_CN", "zh_TW", "ar", "vi"}) {
        EXPECT_NE(RVUsualMeths::getLanguageByCommunicate(code), RVUsualMeths::getLanguageByAllianceLanguage(code))
            << code << " has no display name";
    }
}

} // namespace
