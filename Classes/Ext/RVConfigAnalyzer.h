// The store of the XML configuration tables: rows as dictionaries of texts, by table name and by id.
#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

#include <array>
#include <string>
#include <string_view>

namespace rapidxml {
template <class Ch>
class xml_node;
}

class RVFileIntegrity;

/// Reads its tables one per frame from two folders, checks each file's wrapper and keeps every row. A row is a
/// dictionary from attribute name to text; rows are shared by their table and the index of all rows by id.
class RVConfigAnalyzer : public engine::Ref {
public:
    /// The tables in load order; a file is the name followed by ".xml". No other table is read.
    static constexpr std::array<std::string_view, 47> kTableNames = {
        "equipLevelup", "equipment",      "equipGain",    "slots",         "special_city",   "operation",
        "cumulative",   "dailycheck",     "guildPic",     "npcEvent",      "troopsReward",   "war_point",
        "soldier",      "city_house",     "translation",  "items",         "step",           "union_language",
        "loading",      "player_info",    "rebel",        "talk",          "city_pos",       "player_level",
        "research",     "research_type",  "ShopItem",     "buff",          "task",           "vip",
        "city_show",    "talent",         "union_rights", "threedays",     "appoint",        "stage",
        "stageline",    "king_gift",      "onlinereward", "advise",        "position",       "talkTips",
        "affair",       "strategy_point", "howtoPlay",    "upgradeNotice", "alliancescience"};
    static constexpr std::string_view kDecryptErrorToast = "Error: decrypt xml error";
    static constexpr float kDecryptErrorSeconds = 2.0F;

    /// The store, made on first use.
    static RVConfigAnalyzer* getInstance();
    /// Ends the store; the next `getInstance` makes a new, empty one.
    static void clean();

    ~RVConfigAnalyzer() override;

    /// Starts a load of every table: the first is read within the call, the rest one per frame. A load already
    /// running starts over.
    void loadXMLWithPathPriority(const std::string& firstFolder, const std::string& secondFolder, bool packagedFirst);
    /// The per-frame step of a load: one table, or the end of the load after the last.
    virtual void update(float dt);
    /// True when the file was read, unwrapped, parsed and taken in.
    bool initWithConfigFile(const std::string& path);
    /// Takes in one parsed table; false for a root that names no table.
    virtual bool startWithElement(rapidxml::xml_node<char>* root);

    /// The table of that name, or null (with a log line).
    engine::Dictionary* getGroupDictByKey(std::string_view name) const;
    /// The row of that id from any table (the one read last wins), or a new empty dictionary; never null.
    engine::Dictionary* getDictByKey(std::string_view id) const;
    /// The "special_city" row whose "posy" followed by "posx" equals the key, or null.
    engine::Dictionary* getSpecialCityDict(std::string_view position) const;
    /// Asks the main controller to quit; nothing calls it.
    void errorAesContent(engine::Ref* sender);

    bool isLoading() const { return m_integrity != nullptr; }
    const std::string& getLastTableName() const { return m_lastTableName; }
    bool isPackagedFirst() const { return m_packagedFirst; }

private:
    RVConfigAnalyzer() = default;

    engine::RefPtr<RVFileIntegrity> m_integrity;
    size_t m_nextTable = 0;
    std::string m_firstFolder;
    std::string m_secondFolder;
    bool m_packagedFirst = false;
    engine::RefPtr<engine::Dictionary> m_rowsById{engine::Dictionary::create()};
    engine::RefPtr<engine::Dictionary> m_tables{engine::Dictionary::create()};
    std::string m_lastTableName;
};
