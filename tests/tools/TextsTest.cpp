// The texts: one file per feature and language, merged into the game's language tables.
#include "ContentFixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

using content_test::ContentTest;

class Texts : public ContentTest {};

TEST_F(Texts, MergesFeaturesIntoOneTablePerLanguage)
{
    write("text/common/en.ini", "# Shared words\nE100015=OK\r\n110805=Unknown language\n  \n");
    write("text/common/fr.ini", "E100015=Valider\n");
    write("text/mail/en.ini", "180001=Mail\n180002=You have {0} new letters.\\nRead them now?");
    build();
    ASSERT_TRUE(problems.empty()) << problemText();
    // Every line ends with a line end: the game's reader drops a last line without one.
    EXPECT_EQ(built("regional/language_en.ini"),
              "E100015=OK\n110805=Unknown language\n180001=Mail\n180002=You have {0} new letters.\\nRead them now?\n");
    EXPECT_EQ(built("regional/language_fr.ini"), "E100015=Valider\n");

    std::filesystem::remove(source() / "text/common/fr.ini");
    build();
    EXPECT_FALSE(exists("regional/language_fr.ini"));
}

TEST_F(Texts, RefusesWithFileAndLine)
{
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string expected;
    } cases[] = {
        {"a key in two features",
         {{"text/common/en.ini", "a=1\nb=2\n"}, {"text/mail/en.ini", "c=3\n\nb=4\n"}},
         "mail/en.ini:3: the key b is already given at"},
        {"a key twice in one file", {{"text/common/en.ini", "a=1\na=2\n"}}, "common/en.ini:2: the key a is already"},
        {"a line without =", {{"text/common/en.ini", "a=1\nhello\n"}}, "common/en.ini:2: not a key=value line"},
        {"an empty key", {{"text/common/en.ini", "=1\n"}}, "common/en.ini:1: the key is empty"},
        {"an unknown language",
         {{"text/common/en.ini", "a=1\n"}, {"text/common/xx.ini", "a=1\n"}},
         "xx.ini: \"xx\" is not a language code"},
        {"a translation without English",
         {{"text/common/en.ini", "a=1\n"}, {"text/common/de.ini", "a=1\nz=2\n"}},
         "de.ini:2: the key z has no English text"},
        {"no English at all", {{"text/common/fr.ini", "a=1\n"}}, "no English texts"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(source() / "text");
        std::filesystem::remove_all(out());
        for (const auto& [path, text] : c.files) {
            write(path, text);
        }
        build();
        EXPECT_TRUE(problems.mentions(c.expected)) << c.what << "\n" << problemText();
        EXPECT_FALSE(exists("regional/language_en.ini")) << c.what << ": nothing is written";
    }
}

TEST_F(Texts, CopiesWordListsAsTheyStand)
{
    write("text/common/en.ini", "a=1\n");
    write("regional/bad_word_nickname/name0.ini", "dolt\nfool");
    write("regional/emoji.ini", "1=128512\n");
    build();
    ASSERT_TRUE(problems.empty()) << problemText();
    EXPECT_EQ(built("regional/bad_word_nickname/name0.ini"), "dolt\nfool");
    EXPECT_EQ(built("regional/emoji.ini"), "1=128512\n");
}

// The sample content: every language key of a building row has an English text, the build list card's detail
// ("lang_des1") among them, so that no tap shows a bare key or an empty tip.
/// The keys of the sample content's English texts, over every feature.
std::set<std::string> englishKeys()
{
    namespace fs = std::filesystem;
    std::set<std::string> keys;
    for (const fs::directory_entry& feature :
         fs::directory_iterator(fs::path(RV_TEST_SOURCE_DIR) / "content" / "text")) {
        std::ifstream in(feature.path() / "en.ini");
        for (std::string line; std::getline(in, line);)
            if (const size_t equals = line.find('='); equals != std::string::npos)
                keys.insert(line.substr(0, equals));
    }
    return keys;
}

TEST(SampleTexts, EveryBuildingRowsDescriptionsHaveEnglishTexts)
{
    namespace fs = std::filesystem;
    const fs::path content = fs::path(RV_TEST_SOURCE_DIR) / "content";
    const std::set<std::string> keys = englishKeys();
    std::ifstream table(content / "tables" / "city_house.xml");
    std::stringstream text;
    text << table.rdbuf();
    const std::string rows = text.str();
    const std::regex row(R"re(<row id="(\d+)"[^>]*>)re");
    int checked = 0;
    for (std::sregex_iterator it(rows.begin(), rows.end(), row), end; it != end; ++it, ++checked) {
        const std::string tag = it->str();
        for (const char* field : {"name", "lang_des", "lang_des1"}) {
            std::smatch value;
            ASSERT_TRUE(std::regex_search(tag, value, std::regex(std::string(" ") + field + R"re(="(\d+)")re")))
                << "row " << (*it)[1] << " has no " << field;
            EXPECT_TRUE(keys.contains(value[1].str())) << "row " << (*it)[1] << ": " << field << " " << value[1];
        }
    }
    EXPECT_GT(checked, 0);
}

// The hint that a shared widget shows by itself, wherever it stands: the edit box's "text too long", met when a
// long text is typed into the chat line.
TEST(SampleTexts, TheSharedWidgetsHintsHaveEnglishTexts)
{
    const std::set<std::string> keys = englishKeys();
    for (const char* key : {"100124"})
        EXPECT_TRUE(keys.contains(key)) << key;
}

// The errors that a quest's reward reply shows by their code, as the server answers a claim of a quest that is not
// open to the player or not complete.
TEST(SampleTexts, TheQuestRewardsErrorsHaveEnglishTexts)
{
    const std::set<std::string> keys = englishKeys();
    for (const char* key : {"5301", "5302"})
        EXPECT_TRUE(keys.contains(key)) << key;
}

/// The text of a source file.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every language key that the game's code looks up by name, written in the call or in a named constant of its own
// ("137490", kNoStaminaText), has an English text: a missing one shows the player the bare key.
TEST(SampleTexts, EveryKeyTheCodeLooksUpHasAnEnglishText)
{
    namespace fs = std::filesystem;
    const std::set<std::string> keys = englishKeys();
    // The argument of a look-up: a quoted key, or the name of a constant, perhaps made a string first.
    const std::regex argument(R"re(\(\s*(?:std::string(?:_view)?\(\s*)?(?:"(E?\d+)"|(k[A-Z]\w*)\b))re");
    // A constant given a quoted key, as its own line declares it.
    const std::regex constant(R"re(\b(k[A-Z]\w*)\s*=\s*"(E?\d+)"\s*;)re");
    struct Source {
        std::string path;
        std::string text;
        std::map<std::string, std::string> constants;
    };
    std::vector<Source> sources;
    std::map<std::string, std::string> headerConstants;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(fs::path(RV_TEST_SOURCE_DIR) / "Classes")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        Source source{fs::relative(entry.path(), RV_TEST_SOURCE_DIR).string(), fileText(entry.path()), {}};
        std::istringstream lines(source.text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch found;
            if (line.find("= \"") != std::string::npos && std::regex_search(line, found, constant)) {
                source.constants[found[1]] = found[2];
                if (extension == ".h")
                    headerConstants[found[1]] = found[2];
            }
        }
        sources.push_back(std::move(source));
    }
    int checked = 0;
    for (const Source& source : sources) {
        for (const char* call : {"langText(", "langTextOrEmpty(", "getLangForKey(", "getLangForKey1(",
                                 "getLangForKey2(", "getLangForKey3(", "getLangForKey4("}) {
            const std::string name(call, std::strlen(call) - 1);
            for (size_t at = source.text.find(call); at != std::string::npos; at = source.text.find(call, at + 1)) {
                // A name that merely ends in the look-up's (getLangText, say) is another function.
                if (at > 0 &&
                    (std::isalnum(static_cast<unsigned char>(source.text[at - 1])) != 0 || source.text[at - 1] == '_'))
                    continue;
                const std::string rest = source.text.substr(at + name.size(), 120);
                std::smatch found;
                if (!std::regex_search(rest, found, argument, std::regex_constants::match_continuous))
                    continue;
                std::string key = found[1];
                if (key.empty()) {
                    const auto own = source.constants.find(found[2]);
                    const auto shared = headerConstants.find(found[2]);
                    key = own != source.constants.end()     ? own->second
                          : shared != headerConstants.end() ? shared->second
                                                            : std::string();
                }
                if (key.empty())
                    continue;
                ++checked;
                const size_t line = 1 + std::count(source.text.begin(), source.text.begin() + at, '\n');
                EXPECT_TRUE(keys.contains(key)) << source.path << ":" << line << ": " << key << " has no English text";
            }
        }
    }
    EXPECT_GT(checked, 1000) << "the look-ups were not found";
}

} // namespace
