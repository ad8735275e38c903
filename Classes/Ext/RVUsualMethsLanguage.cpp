// Language numbers, default fonts, and flags and names from the table "union_language".
#include "Ext/RVUsualMeths.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/Dictionary.h"
#include "engine/io/UserDefault.h"

#include <array>

namespace {

struct LanguageNumber {
    std::string_view code;
    int number;
};

/// The numbers by which server messages and the name word lists give a language. The chat converters read the same
/// table, so chat language 17 is "vi" as everywhere else: the table's own description holds over the chat
/// converter's, which gives 17 as "en".
constexpr std::array<LanguageNumber, 20> kLanguageNumbers = {{
    {"en", 0},  {"fr", 1},  {"de", 2},  {"ru", 3},  {"ko", 4},     {"th", 5},     {"ja", 6},
    {"pt", 7},  {"es", 8},  {"tr", 9},  {"id", 10}, {"zh_TW", 11}, {"zh_CN", 12}, {"zh", 12},
    {"it", 13}, {"pl", 14}, {"nl", 15}, {"ar", 16}, {"vi", 17},    {"all", 18},
}};

constexpr std::string_view kLanguageTable = "union_language";
constexpr int kFirstLanguageRow = 9500;
constexpr std::string_view kNoLanguageNameKey = "110805";

/// The first taking-part row of "union_language" whose code occurs in the code looked up.
engine::Dictionary* findLanguageRow(std::string code)
{
    for (std::string_view chinese : {"zh_CN", "zh-Hans", "zh_TW", "zh-Hant"}) {
        if (code.find(chinese) != std::string::npos) {
            code = "zh";
            break;
        }
    }
    RVConfigAnalyzer* store = RegionalController::shared()->DBXMLManager();
    engine::Dictionary* table = store->getGroupDictByKey(kLanguageTable);
    if (!table) {
        return nullptr;
    }
    const int rows = static_cast<int>(table->count());
    for (int i = 0; i < rows; ++i) {
        auto* row = table->objectAs<engine::Dictionary>(std::to_string(kFirstLanguageRow + i));
        if (!row) {
            continue;
        }
        const std::string& rowCode = row->valueForKey("code").getString();
        if (!row->valueForKey("show").empty() && !rowCode.empty() && code.find(rowCode) != std::string::npos) {
            return row;
        }
    }
    return nullptr;
}

} // namespace

std::string RVUsualMeths::getLanguageStr()
{
    const std::string stored =
        engine::UserDefault::getInstance().getStringForKey(RegionalController::kPreferredLanguageKey);
    return stored.empty() ? RegionalController::shared()->getLanguageFileNameBasedOnUserSystem() : stored;
}

int RVUsualMeths::getLanguageFlag(std::string code)
{
    if (code.empty()) {
        code = getLanguageStr();
    }
    for (const LanguageNumber& language : kLanguageNumbers) {
        if (language.code == code) {
            return language.number;
        }
    }
    return 0;
}

std::string RVUsualMeths::getLangeuageByFlag(int number)
{
    for (const LanguageNumber& language : kLanguageNumbers) {
        if (language.number == number && number != 0) {
            return std::string(language.code);
        }
    }
    return "en";
}

std::string RVUsualMeths::getDefFontNameByLanguage(const std::string& code)
{
    const int number = getLanguageFlag(code);
    return number == 0 || number == 4 ? "NanumGothic" : "Helvetica";
}

std::string RVUsualMeths::getLanguageIconByLocalSN(const std::string& code)
{
    const engine::Dictionary* row = findLanguageRow(code);
    return (row ? row->valueForKey("icon").getString() : std::string()) + ".png";
}

std::string RVUsualMeths::getLanguageByAllianceLanguage(const std::string& code)
{
    const engine::Dictionary* row = findLanguageRow(code);
    return row ? row->valueForKey("lang_name").getString() : std::string(kNoLanguageNameKey);
}

std::string RVUsualMeths::getLanguageByCommunicate(const std::string& code)
{
    return RegionalController::shared()->getLangForKey(getLanguageByAllianceLanguage(code));
}
