// Everything that depends on the player's language: the language code, texts by key, the word and emoji filters,
// and the start of the configuration-table load.
#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class RVConfigAnalyzer;
class RVIORIReader;

/// Which word list `getStringWithoutBlock` uses.
enum BadWordType { kBadWordChat = 0, kBadWordName = 1 };

class RegionalController : public engine::Ref {
public:
    /// Packaged folders, resolved inside the app's resources.
    static constexpr std::string_view kDefaultCode = "en";
    static constexpr std::string_view kChatWordFile = "new_bad_word_chat.ini";
    static constexpr std::string_view kEmojiFile = "emoji.ini";
    static constexpr std::string_view kPreferredLanguageKey = "preferred-language";
    static constexpr std::string_view kVersionCodeKey = "current-version-code";

    /// A language entry and the code that a match yields, in the order in which they are matched.
    struct LanguageEntry {
        std::string_view entry;
        std::string_view code;
    };
    static constexpr std::array<LanguageEntry, 17> kLanguages = {{
        {"en", "en"},
        {"zh_CN", "zh_CN"},
        {"ko", "ko"},
        {"ru", "ru"},
        {"fr", "fr"},
        {"de", "de"},
        {"es", "es"},
        {"pt", "pt"},
        {"zh_TW", "zh_TW"},
        {"ja", "ja"},
        {"th", "th"},
        {"it", "it"},
        {"id", "id"},
        {"zh-Hans-CN", "zh_CN"},
        {"zh-Hant-CN", "zh_TW"},
        {"zh-Hans", "zh_CN"},
        {"zh-Hant", "zh_TW"},
    }};

    /// The single instance; the first call reads the language tables and starts the table load.
    static RegionalController* shared();
    ~RegionalController() override;

    /// Reads everything that depends on the language and starts a configuration-table load.
    void init();
    void purgeData();
    void loadLanguageINI();

    /// The current language code: the stored choice, else the device's, else "en"; stored when it changed.
    std::string getLanguageFileName();
    std::string getLanguageFileNameBasedOnUserSystem() const;
    int getLanguageIndexInArr(std::string_view code) const;
    void setLang(const std::string& code);

    std::string getLangForKey(const std::string& key) const;
    std::string getLangForKey1(const std::string& key, const std::string& v0) const;
    std::string getLangForKey2(const std::string& key, const std::string& v0, const std::string& v1) const;
    std::string getLangForKey3(const std::string& key, const std::string& v0, const std::string& v1,
                               const std::string& v2) const;
    std::string getLangForKey4(const std::string& key, const std::string& v0, const std::string& v1,
                               const std::string& v2, const std::string& v3) const;

    std::string getStringWithoutBlock(const std::string& text, int type) const;
    std::string getStringWithoutEmoji(const std::string& text) const;
    bool checkSpecialCharacter(const std::string& text) const;

    RVIORIReader* TextINIManager() const { return m_currentTable.get(); }
    RVIORIReader* defaultTextINIManager() const { return m_defaultTable.get(); }
    RVConfigAnalyzer* DBXMLManager() const;

    const std::string& getDataFolder() const { return m_dataFolder; }

private:
    RegionalController();

    std::string textWithValues(const std::string& key, const std::vector<std::string>& values) const;
    /// The two paths of a text table, in the order of the packaged-first flag.
    std::pair<std::string, std::string> textTablePaths(const std::string& file) const;

    std::vector<std::string> m_languageCodes;
    engine::RefPtr<RVIORIReader> m_currentTable;
    engine::RefPtr<RVIORIReader> m_defaultTable;
    std::string m_dataFolder;
    std::string m_currentCode;
    engine::RefPtr<RVIORIReader> m_chatWordTable;
    engine::RefPtr<RVIORIReader> m_nameWordTable;
    engine::RefPtr<RVIORIReader> m_emojiTable;
    bool m_packageFirst = true;
};
