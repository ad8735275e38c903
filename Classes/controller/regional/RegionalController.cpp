/*
 * Settles which language the game runs in, loads the text and word tables for it, and answers text
 * lookups and name or chat checks from them. The first call of shared sets the data folder and
 * runs init, which starts the configuration tables, then reads the language table, the two
 * blocked-word lists and the emoji list. The language code is worked out once, cached and written
 * to the user settings. Lookups try the table of the current language first and fall back to the
 * English one, which is read once and kept across reloads.
 */
#include "controller/regional/RegionalController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVIORIReader.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/ContentGaps.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

#include <algorithm>
#include <array>

namespace {
// The packaged folders of the tables and text tables; each ends with "/" so that a file name follows directly.
constexpr std::string_view XML_DATA_FOLDER = "xmlData/";
constexpr std::string_view REGIONAL_FOLDER = "regional/";
constexpr std::string_view BAD_WORD_NICKNAME_FOLDER = "bad_word_nickname/";
} // namespace

namespace {

constexpr std::string_view kLanguagePrefix = "language_";
constexpr std::string_view kTableExtension = ".ini";
constexpr std::string_view kSimplifiedMark = "zh-Hans";
constexpr std::string_view kTraditionalMark = "zh-Hant";

/// The characters that names may not hold.
constexpr std::array<wchar_t, 50> kSpecialCharacters = {
    0x002D, 0x002F, 0x003A, 0x003B, 0x0028, 0x0029, 0x0024, 0x0026, 0x0040, 0x0022, 0x002E, 0x002C, 0x003F,
    0x0021, 0x0027, 0x005B, 0x005D, 0x007B, 0x007D, 0x0023, 0x0025, 0x005E, 0x002A, 0x002B, 0x003D, 0x2022,
    0x00A5, 0x00A3, 0x20AC, 0x003E, 0x003C, 0x007E, 0x007C, 0x005F, 0x00BF, 0x00A7, 0x201E, 0x00BB, 0x00AB,
    0x2013, 0x2014, 0x005C, 0x2026, 0x00A1, 0x2019, 0x2018, 0x0060, 0xFF08, 0xFF09, 0x20A9};

RegionalController* g_instance = nullptr;

// Code "en" gives "language_en.ini".
std::string languageFile(std::string_view code)
{
    return std::string(kLanguagePrefix) + std::string(code) + std::string(kTableExtension);
}

/// Stores the code as the preferred language when it differs from what is stored.
void storePreferredLanguage(const std::string& code)
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    if (settings.getStringForKey(RegionalController::kPreferredLanguageKey) == code) {
        return;
    }
    settings.setStringForKey(RegionalController::kPreferredLanguageKey, code);
    settings.setStringForKey(RegionalController::kVersionCodeKey, "");
    settings.flush();
}

} // namespace

// The instance is published before init runs, so a call to shared from within the loading gets
// this object instead of building a second one. The data folder has to be set first, because init
// passes it on as one of the two table folders.
RegionalController* RegionalController::shared()
{
    if (!g_instance) {
        g_instance = new RegionalController();
        g_instance->m_dataFolder = engine::FileUtils::getInstance().getWritablePath() + "data/";
        g_instance->init();
    }
    return g_instance;
}

RegionalController::RegionalController() = default;

RegionalController::~RegionalController()
{
    purgeData();
}

RVConfigAnalyzer* RegionalController::DBXMLManager() const
{
    return RVConfigAnalyzer::getInstance();
}

// The first path is the one to try and the second its fallback. With the packaged-first flag set,
// "emoji.ini" gives "regional/emoji.ini" twice; without it, an existing file in the data folder
// takes the first place.
std::pair<std::string, std::string> RegionalController::textTablePaths(const std::string& file) const
{
    const std::string packaged = std::string(REGIONAL_FOLDER) + file;
    if (m_packageFirst) {
        return {packaged, packaged};
    }
    const std::string downloaded = m_dataFolder + file;
    if (engine::FileUtils::getInstance().isFileExist(downloaded)) {
        return {downloaded, packaged};
    }
    return {packaged, packaged};
}

// Can run again, for instance after a language change: the tables are replaced, while the English
// fallback and the cached language code are kept.
void RegionalController::init()
{
    // Filled once only, so a second init does not append the same codes again and shift nothing in
    // getLanguageIndexInArr.
    if (m_languageCodes.empty()) {
        for (const LanguageEntry& language : kLanguages) {
            m_languageCodes.emplace_back(language.entry);
        }
    }
    purgeData();
    // The packaged copies come first; downloads never replace them (no rule clears the flag).
    m_packageFirst = true;
    if (m_packageFirst) {
        // The folder that should win goes first, so the two calls differ in the order of their
        // paths as well as in the flag.
        DBXMLManager()->loadXMLWithPathPriority(std::string(XML_DATA_FOLDER), m_dataFolder, m_packageFirst);
    } else {
        DBXMLManager()->loadXMLWithPathPriority(m_dataFolder, std::string(XML_DATA_FOLDER), m_packageFirst);
    }
    loadLanguageINI();

    auto [chatFirst, chatSecond] = textTablePaths(std::string(kChatWordFile));
    m_chatWordTable = RVIORIReader::parse_with_file(chatFirst, chatSecond);

    // The nickname list is chosen by a number for the language: flag 3 would give
    // "bad_word_nickname/name3.ini", looked up below "regional/".
    const std::string nameFile = std::string(BAD_WORD_NICKNAME_FOLDER) + "name" +
                                 std::to_string(RVUsualMeths::getLanguageFlag(getLanguageFileName())) +
                                 std::string(kTableExtension);
    auto [nameFirst, nameSecond] = textTablePaths(nameFile);
    m_nameWordTable = RVIORIReader::parse_with_badword_file(nameFirst, nameSecond);

    auto [emojiFirst, emojiSecond] = textTablePaths(std::string(kEmojiFile));
    m_emojiTable = RVIORIReader::parse_with_file(emojiFirst, emojiSecond);
}

// Drops only the table of the current language. The fallback table stays, so lookups made before
// the next load still find English texts.
void RegionalController::purgeData()
{
    m_currentTable.reset();
}

void RegionalController::loadLanguageINI()
{
    const std::string code = getLanguageFileName();
    m_currentTable.reset();
    auto [first, second] = textTablePaths(languageFile(code));
    m_currentTable = RVIORIReader::parse_with_file(first, second);
    // The fallback does not depend on the chosen language, so one read is enough. When the current
    // code is "en", both tables come from the same file.
    if (!m_defaultTable) {
        auto [defaultFirst, defaultSecond] = textTablePaths(languageFile(kDefaultCode));
        m_defaultTable = RVIORIReader::parse_with_file(defaultFirst, defaultSecond);
    }
}

std::string RegionalController::getLanguageFileName()
{
    if (!m_currentCode.empty()) {
        return m_currentCode;
    }
    const std::string stored = engine::UserDefault::getInstance().getStringForKey(kPreferredLanguageKey);
    std::string code = stored.empty() ? getLanguageFileNameBasedOnUserSystem() : stored;
    // The test looks at the packaged tables only. A stored or detected code without a packaged
    // table becomes "en", and that replaces the stored choice below.
    if (!engine::FileUtils::getInstance().isFileExist(std::string(REGIONAL_FOLDER) + languageFile(code))) {
        code = std::string(kDefaultCode);
    }
    // Later calls return this value without touching the settings or the file system, until
    // setLang replaces it.
    m_currentCode = code;
    if (code != stored) {
        storePreferredLanguage(code);
    }
    return code;
}

// The first entry of kLanguages that occurs anywhere in the device string wins, and case matters.
// "pt-BR" yields "pt". "zh-Hant-TW" passes over "zh-Hant-CN" and "zh-Hans", matches "zh-Hant" and
// yields "zh_TW". The longer Chinese entries are mapped to the short codes because those are the
// ones used in table file names.
std::string RegionalController::getLanguageFileNameBasedOnUserSystem() const
{
    const std::string device = RVDevice::getDeviceLanguage();
    for (const LanguageEntry& language : kLanguages) {
        if (device.find(language.entry) == std::string::npos) {
            continue;
        }
        if (language.entry.find(kSimplifiedMark) != std::string_view::npos) {
            return "zh_CN";
        }
        if (language.entry.find(kTraditionalMark) != std::string_view::npos) {
            return "zh_TW";
        }
        return std::string(language.entry);
    }
    return std::string(kDefaultCode);
}

// The position follows the order of kLanguages, so "en" is 0 and "zh_TW" is 8. An unknown code, or
// a call before init has filled the list, gives -1.
int RegionalController::getLanguageIndexInArr(std::string_view code) const
{
    const auto found = std::find(m_languageCodes.begin(), m_languageCodes.end(), code);
    return found == m_languageCodes.end() ? -1 : static_cast<int>(found - m_languageCodes.begin());
}

// Changes the code in memory and in the settings but loads nothing. Texts stay in the previous
// language until loadLanguageINI or init runs, and the nickname list changes with init only.
void RegionalController::setLang(const std::string& code)
{
    m_currentCode = code;
    storePreferredLanguage(code);
}

// Shared by the getLangForKey family. The choice of table is made per key, so a translation that
// lacks a key shows the English text for that key alone.
std::string RegionalController::textWithValues(const std::string& key, const std::vector<std::string>& values) const
{
    const RVIORIReader* table =
        m_currentTable && m_currentTable->isKeyValid(key) ? m_currentTable.get() : m_defaultTable.get();
    if (!table || !table->entries().contains(key)) {
        // The key itself shows in place of its text.
        engine::ContentGaps::record("text", key, "RegionalController");
    }
    if (!table) {
        return key;
    }
    // The number of values goes along as text, so two values pass "2".
    return table->get_object_by_key(key, std::to_string(values.size()), values);
}

std::string RegionalController::getLangForKey(const std::string& key) const
{
    return textWithValues(key, {});
}

std::string RegionalController::getLangForKey1(const std::string& key, const std::string& v0) const
{
    return textWithValues(key, {v0});
}

std::string RegionalController::getLangForKey2(const std::string& key, const std::string& v0,
                                               const std::string& v1) const
{
    return textWithValues(key, {v0, v1});
}

std::string RegionalController::getLangForKey3(const std::string& key, const std::string& v0, const std::string& v1,
                                               const std::string& v2) const
{
    return textWithValues(key, {v0, v1, v2});
}

std::string RegionalController::getLangForKey4(const std::string& key, const std::string& v0, const std::string& v1,
                                               const std::string& v2, const std::string& v3) const
{
    return textWithValues(key, {v0, v1, v2, v3});
}

// An unknown type, or a list that is not loaded, returns the text unchanged.
std::string RegionalController::getStringWithoutBlock(const std::string& text, int type) const
{
    const RVIORIReader* table = nullptr;
    if (type == kBadWordName) {
        table = m_nameWordTable.get();
    } else if (type == kBadWordChat) {
        table = m_chatWordTable.get();
    }
    return table ? table->replace_blocked_text(text) : text;
}

std::string RegionalController::getStringWithoutEmoji(const std::string& text) const
{
    return m_emojiTable ? m_emojiTable->removeEmoji(text) : text;
}

// True when at least one listed character occurs, so "a-b" is refused and "ab" passes; a plain
// space is not on the list. The text is widened first because signs such as 0x20AC take several
// bytes in UTF-8 and could not be matched byte by byte.
bool RegionalController::checkSpecialCharacter(const std::string& text) const
{
    if (text.empty()) {
        return false;
    }
    const std::wstring wide = RVUsualMeths::S2WS(text);
    return std::any_of(wide.begin(), wide.end(), [](wchar_t c) {
        return std::find(kSpecialCharacters.begin(), kSpecialCharacters.end(), c) != kSpecialCharacters.end();
    });
}
