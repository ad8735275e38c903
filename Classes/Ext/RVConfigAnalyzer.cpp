/*
 * Loads the XML tables step by step and answers lookups in them. The scheduler drives update,
 * which hands one file per call to initWithConfigFile; that unwraps and parses the text and passes
 * the root to startWithElement, which fills m_tables and m_rowsById. A non-null m_integrity marks
 * a running load, so lookups made before it ends may miss tables that are still to come. The
 * instance lives from the first getInstance until clean.
 */
#include "Ext/RVConfigAnalyzer.h"

#include "Ext/RVDevice.h"
#include "Ext/RVFileIntegrity.h"
#include "controller/main/MainManagerController.h"

#include "engine/base/ContentGaps.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <fmt/printf.h>

#include <algorithm>
#include <rapidxml/rapidxml.hpp>

namespace {

constexpr std::string_view kRootName = "Group";
constexpr std::string_view kIdAttribute = "id";
constexpr std::string_view kSpecialCityTable = "special_city";

RVConfigAnalyzer* g_instance = nullptr;

// Built from the stored length, so the view does not depend on a zero byte after the name.
std::string_view nameOf(const rapidxml::xml_base<char>* item)
{
    return {item->name(), item->name_size()};
}

std::string_view valueOf(const rapidxml::xml_base<char>* item)
{
    return {item->value(), item->value_size()};
}

} // namespace

RVConfigAnalyzer* RVConfigAnalyzer::getInstance()
{
    if (!g_instance) {
        g_instance = new RVConfigAnalyzer();
    }
    return g_instance;
}

void RVConfigAnalyzer::clean()
{
    if (g_instance) {
        // The global is cleared first, so the old store can no longer be handed out while it is
        // being ended. A load may still be running, so its scheduled update is cancelled before
        // the reference is given up.
        RVConfigAnalyzer* store = std::exchange(g_instance, nullptr);
        engine::Director::getInstance().getScheduler().unscheduleAllForTarget(store);
        store->release();
    }
}

RVConfigAnalyzer::~RVConfigAnalyzer() = default;

void RVConfigAnalyzer::loadXMLWithPathPriority(const std::string& firstFolder, const std::string& secondFolder,
                                               bool packagedFirst)
{
    m_integrity = RVFileIntegrity::create();
    m_nextTable = 0;
    m_firstFolder = firstFolder;
    m_secondFolder = secondFolder;
    m_packagedFirst = packagedFirst;
    // The counter and folders must be set before this call, which reads table 0 at once. The 46
    // others follow on scheduled updates, and one more update ends the load, so isLoading stays
    // true for a step after the last table. Tables of an earlier load are not cleared; they stay
    // until one of the same name replaces them.
    update(0);
    engine::Director::getInstance().getScheduler().scheduleUpdate(this, 0, false);
}

void RVConfigAnalyzer::update(float /*dt*/)
{
    if (m_integrity && m_nextTable < kTableNames.size()) {
        const std::string file = std::string(kTableNames[m_nextTable]) + ".xml";
        // The second folder is tried after any failure in the first: a missing or empty file, a
        // failed unwrapping, malformed XML or a wrong root. These are found before anything is
        // stored, so no half-read table is left behind. A table that fails in both folders is
        // skipped.
        if (!initWithConfigFile(m_firstFolder + file)) {
            initWithConfigFile(m_secondFolder + file);
        }
        ++m_nextTable;
        return;
    }
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    m_integrity.reset();
}

bool RVConfigAnalyzer::initWithConfigFile(const std::string& path)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) {
        return false;
    }
    const std::optional<std::string> bytes = files.readFile(path);
    if (!bytes || bytes->empty()) {
        return false;
    }
    RVFileIntegrity* integrity = m_integrity ? m_integrity.get() : RVFileIntegrity::create();
    std::string text = integrity->getDecData(bytes->data(), bytes->size());
    if (text.empty()) {
        RVDevice::showToast(std::string(kDecryptErrorToast), kDecryptErrorSeconds);
        return false;
    }
    // Parsed in place: the document points into the text's own buffer.
    rapidxml::xml_document<char> document;
    try {
        // Parsing writes into the buffer and needs its closing zero byte, which std::string
        // supplies. The text is declared before the document and so outlives it.
        document.parse<0>(text.data());
    } catch (const rapidxml::parse_error& error) {
        engine::logError("table {} is not well-formed XML: {}", path, error.what());
        return false;
    }
    rapidxml::xml_node<char>* root = document.first_node();
    if (!root || nameOf(root) != kRootName) {
        return false;
    }
    if (!startWithElement(root)) {
        engine::logError("table {} names no table in its first attribute", path);
        return false;
    }
    return true;
}

bool RVConfigAnalyzer::startWithElement(rapidxml::xml_node<char>* root)
{
    if (!root || nameOf(root) != kRootName || !root->first_attribute()) {
        return false;
    }
    auto* table = engine::Dictionary::create();
    // The table is filed under the value of the root's first attribute, whatever that attribute is
    // called, and not under the file name.
    m_lastTableName = std::string(valueOf(root->first_attribute()));
    m_tables->setObject(table, m_lastTableName);
    for (rapidxml::xml_node<char>* element = root->first_node(); element; element = element->next_sibling()) {
        if (element->type() != rapidxml::node_element) {
            continue;
        }
        auto* row = engine::Dictionary::create();
        for (rapidxml::xml_attribute<char>* attribute = element->first_attribute(); attribute;
             attribute = attribute->next_attribute()) {
            // The value is copied into a string of its own because the parsed buffer ends with
            // initWithConfigFile.
            row->setObject(engine::String::create(std::string(valueOf(attribute))), nameOf(attribute));
        }
        const engine::String* id = row->objectAs<engine::String>(kIdAttribute);
        if (!id) {
            continue; // a row without an id cannot be found; it is left out
        }
        m_rowsById->setObject(row, id->getString());
        // When an id occurs twice in a table, the later row takes the place of the earlier one.
        table->setObject(row, id->getString());
    }
    return true;
}

engine::Dictionary* RVConfigAnalyzer::getGroupDictByKey(std::string_view name) const
{
    auto* table = m_tables->objectAs<engine::Dictionary>(name);
    if (!table) {
        engine::logLine(engine::LogLevel::Error, fmt::sprintf("!!! Error: 找不到名称为%s的配表", std::string(name)));
        // Only the tables of the store are content; a reader of any other table copes with none.
        if (std::find(kTableNames.begin(), kTableNames.end(), name) != kTableNames.end() && !isLoading()) {
            engine::ContentGaps::record("table", name, "RVConfigAnalyzer");
        }
    }
    return table;
}

engine::Dictionary* RVConfigAnalyzer::getDictByKey(std::string_view id) const
{
    if (auto* row = m_rowsById->objectAs<engine::Dictionary>(id)) {
        return row;
    }
    return engine::Dictionary::create();
}

engine::Dictionary* RVConfigAnalyzer::getSpecialCityDict(std::string_view position) const
{
    engine::Dictionary* table = getGroupDictByKey(kSpecialCityTable);
    if (!table) {
        return nullptr;
    }
    for (const engine::Dictionary::Entry& entry : *table) {
        auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
        // The two texts are joined without a separator, posy first: posy "12" and posx "345" match
        // the key "12345". The table is scanned on every call and the first match is returned.
        if (row && row->valueForKey("posy").getString() + row->valueForKey("posx").getString() == position) {
            return row;
        }
    }
    return nullptr;
}

void RVConfigAnalyzer::errorAesContent(engine::Ref* /*sender*/)
{
    MainManagerController::getInstance()->quitGame(nullptr);
}
