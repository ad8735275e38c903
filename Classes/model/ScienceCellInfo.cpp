/*
 * Builds the research lines from the configuration tables, moves them to the player's levels and
 * tells whether a research can start. initedSelf fills the map with one line per research, and
 * initedScienlistState then swaps each line to the row of the level the server reports. That order
 * matters, because types not yet in the map are skipped. The prerequisite checks read the levels
 * from the shared WorldData map, so their answers depend on both steps.
 */
#include "model/ScienceCellInfo.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A research id is its type plus a level below 100; a building prerequisite a type plus a level below 1000.
constexpr int64_t kResearchLevelModulus = 100;
constexpr int64_t kBuildingLevelModulus = 1000;

std::vector<std::string> splitAt(const std::string& text, const char* separators)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separators, parts);
    return parts;
}

int32_t toInt(const std::string& text)
{
    return static_cast<int32_t>(engine::String::toLong(text));
}

/// The research type of a row id: its level digits zeroed. Zeroing only the last digit would give a wrong type
/// from level 10 on, so both level digits go.
int32_t researchTypeOf(const std::string& idText)
{
    // For example 700112 less its remainder 12 gives type 700100.
    const int64_t id = engine::String::toLong(idText);
    return static_cast<int32_t>(id - id % kResearchLevelModulus);
}

} // namespace

// The level starts at 0 whatever the row says; only the server's data sets it.
ScienceCellInfo::ScienceCellInfo(const engine::Dictionary* row) : level(0)
{
    initXmlDataInfo(row);
}

void ScienceCellInfo::initXmlDataInfo(const engine::Dictionary* row)
{
    using dict_read::integer;
    using dict_read::text;
    researchType = researchTypeOf(text(row, "id"));
    id = integer(row, "id");
    type = integer(row, "type");
    numType = integer(row, "num_type");
    maxLevel = integer(row, "max_lv");
    // The row of the next level has the id that follows, so the ids of one research must be
    // consecutive. With a maximum of 5, a level 4 row reads time and cost from id + 1, while a
    // level 5 row gets kNoNextLevel and an empty cost.
    if (integer(row, "level") < maxLevel) {
        const engine::Dictionary* next = record_services::row(std::to_string(id + 1));
        nextDuration = integer(next, "time");
        nextCost = text(next, "consume");
    } else {
        nextDuration = kNoNextLevel;
        nextCost.clear();
    }
    buildingLimit = text(row, "building_limit");
    para1 = text(row, "para1");
    para2 = text(row, "para2");
    researchLimit = text(row, "research_limit");
    nextPara2 = RVUsualMeths::getPropValueByPropName(std::to_string(id + 1), "para2");
    // A "position" of fewer than two parts leaves the missing coordinate at 0.
    const std::vector<std::string> position = splitAt(text(row, "position"), ";");
    // The column comes second in the text: "3;7" gives gridX 7 and gridY 3, and a lone "3" gives
    // gridX 0 and gridY 3.
    gridX = position.size() > 1 ? toInt(position[1]) : 0;
    gridY = !position.empty() ? toInt(position[0]) : 0;
    connections = text(row, "connect");
    coolDown = 0;
    name = langText(text(row, "name"));
    icon = text(row, "icon") + ".png";
    // Without the key the image name stays as it was instead of becoming a bare ".png".
    if (dict_read::has(row, "connect")) {
        lineImage = text(row, "connect") + ".png";
    }
    description = langText(text(row, "lang_des"));
}

// Touches only the members whose keys are sent; a negative level is raised to 0.
void ScienceCellInfo::initedItemDataInfo(const engine::Dictionary* server)
{
    if (dict_read::has(server, "type")) {
        researchType = dict_read::integer(server, "type");
    }
    if (dict_read::has(server, "level")) {
        level = std::max(dict_read::integer(server, "level"), 0);
    }
    if (dict_read::has(server, "cd")) {
        coolDown = dict_read::integer(server, "cd");
    }
}

// Reads the position from the table again through the id and returns two numbers, gridX before
// gridY.
std::vector<int32_t> ScienceCellInfo::getPositionIndex() const
{
    const std::vector<std::string> parts =
        splitAt(RVUsualMeths::getPropValueByPropName(std::to_string(id), "position"), ";");
    return {parts.size() > 1 ? toInt(parts[1]) : 0, !parts.empty() ? toInt(parts[0]) : 0};
}

// Counts the prerequisites that are not met, so 0 means none stands in the way. The entry 700105
// asks for level 5 of type 700100: a line at level 4 counts as unmet, and so does a type with no
// line.
int32_t ScienceCellInfo::getonCondition() const
{
    if (researchLimit.empty()) {
        return 0;
    }
    const auto& lines = WorldData::shared()->scienceInfo.lines;
    int32_t unmet = 0;
    for (const std::string& part : splitAt(researchLimit, ";")) {
        const int64_t number = engine::String::toLong(part);
        const auto requiredLevel = static_cast<int32_t>(number % kResearchLevelModulus);
        const auto line = lines.find(static_cast<int32_t>(number - requiredLevel));
        if (line == lines.end() || line->second.level < requiredLevel) {
            ++unmet;
        }
    }
    return unmet;
}

// Research prerequisites come first, then the buildings, which use "|" as separator and three
// level digits. The entry 401012 asks for type 401000 at level 12, and the first one that fails
// ends the check.
bool ScienceCellInfo::CanSeek() const
{
    if (getonCondition() > 0) {
        return false;
    }
    for (const std::string& part : splitAt(buildingLimit, "|")) {
        const int64_t number = engine::String::toLong(part);
        const auto level = static_cast<int32_t>(number % kBuildingLevelModulus);
        if (!FunctionBuildingController::getInstance()->checkExistBuildByTypeLv(static_cast<int32_t>(number - level),
                                                                                level)) {
            return false;
        }
    }
    return true;
}

void SciencetificDataInfo::initedSelf()
{
    if (built) {
        return;
    }
    std::string research;
    if (const engine::Dictionary* types = record_services::table("research_type")) {
        for (const auto& entry : *types) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (!row || row->empty()) {
                // Leaves before any line is made and with built still false, so the next call
                // tries again.
                return;
            }
            // The added separator keeps the last id of one row apart from the first id of the
            // next.
            research += dict_read::text(row, "research") + ";";
        }
    }
    for (const std::string& part : splitAt(research, ";")) {
        const engine::Dictionary* row = record_services::row(part);
        if (row && !row->empty()) {
            // Later lookups use the type with zero level digits as key, so the listed ids have to
            // be in that form. An id listed twice replaces its earlier line.
            lines.insert_or_assign(toInt(part), ScienceCellInfo(row));
        }
    }
    built = true;
}

void SciencetificDataInfo::initedScienlistState(const engine::Array* levels)
{
    if (!levels || levels->empty()) {
        return;
    }
    for (const auto& element : *levels) {
        const auto* server = dynamic_cast<const engine::Dictionary*>(element.get());
        // Ends the whole pass but keeps the lines already updated, whereas an unknown type below
        // skips only its own element.
        if (!server || server->empty()) {
            return;
        }
        const int32_t level = dict_read::integer(server, "level");
        const int32_t lineType = dict_read::integer(server, "type");
        const auto line = lines.find(lineType);
        if (line == lines.end()) {
            continue;
        }
        // Type 700100 at level 7 gives row 700107. The sum is made in 64 bits so that it cannot
        // overflow.
        const engine::Dictionary* row = record_services::row(std::to_string(int64_t{lineType} + level));
        if (row && !row->empty()) {
            // The row has to come first: it resets the cooldown and the research type, and the
            // server's values are then laid over them. Without a row for the level, the line keeps
            // its earlier state.
            line->second.initXmlDataInfo(row);
            line->second.initedItemDataInfo(server);
            // Set only when a line was really updated, and not cleared here.
            changed = true;
        }
    }
}
