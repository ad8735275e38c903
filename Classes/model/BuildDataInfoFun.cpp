#include "model/BuildDataInfoFun.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "receive/RVNumberFormat.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

/// The levels of a row id are its last two digits.
constexpr size_t kLevelDigits = 2;
/// The next-level parameters gather "para1" to "para4".
constexpr int kNextLevelParaCount = 4;

std::string paraKey(int number)
{
    return fmt::format("para{}", number);
}

/// The row of the level above: the store answers an empty dictionary at the last level.
engine::Dictionary* nextLevelRow(int type, int level)
{
    return RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(int64_t{type} + level + 1));
}

void storeMainBuildingLevel(int level)
{
    auto& defaults = engine::UserDefault::getInstance();
    defaults.setIntegerForKey(kMainBuildingLevelKey, level);
    defaults.flush();
}

} // namespace

BuildDataInfoFun::BuildDataInfoFun(const engine::Dictionary* row)
{
    SetDataFromXml(row);
}

BuildDataInfoFun::BuildDataInfoFun(const BuildDataInfoFun* other) : BuildDataInfoFun(*other)
{
    paras.clear();
    for (int number = 1; other->paras.contains(number); ++number) {
        paras[number] = other->paras.at(number);
    }
    if (type == building_type::kMain) {
        storeMainBuildingLevel(level);
    }
}

void BuildDataInfoFun::SetDataFromXml(const engine::Dictionary* row)
{
    using namespace dict_read;

    std::string rowId = text(row, "id");
    int buildingType = 0;
    if (rowId.size() > kLevelDigits) {
        std::fill(rowId.end() - kLevelDigits, rowId.end(), '0');
        buildingType = engine::String(rowId).intValue();
    }
    itemId = buildingType;
    type = buildingType;

    name = text(row, "name");
    exp = integer(row, "exp");
    power = integer(row, "power");
    silver = integer(row, "silver");
    wood = integer(row, "wood");
    time = integer(row, "time");
    stone = integer(row, "stone");
    num = integer(row, "num");
    food = integer(row, "food");
    iron = integer(row, "iron");
    buildingLimit = text(row, "building_limit");
    item = text(row, "item");
    langDes = text(row, "lang_des");
    langDes1 = text(row, "lang_des1");
    langUpgrade = text(row, "lang_upgrade");
    details = text(row, "details");
    picture = text(row, "picture");
    open = integer(row, "open");
    unlock = text(row, "unlock");

    appearance.clear();
    RVUsualMeths::splitStrByTag(text(row, "appearance"), ";", appearance);

    level = integer(row, "level");
    needSync = 0;
    updateTime = 0;

    para1 = integer(row, "para1");
    para2 = integer(row, "para2");
    para3 = integer(row, "para3");
    para4 = static_cast<float>(integer(row, "para4"));
    para5 = static_cast<float>(integer(row, "para5"));
    if (type == building_type::kFixedPara2) {
        para2 = building_type::kFixedPara2Value;
    }

    // Numbers the row lacks keep their earlier text: the map is not cleared.
    for (int number = 1; has(row, paraKey(number)); ++number) {
        paras[number] = text(row, paraKey(number));
    }

    item = text(row, "item");
    store = 0;

    const bool stamped =
        std::ranges::find(building_type::kRefreshStamped, type) != std::end(building_type::kRefreshStamped);
    refreshTime = stamped ? WorldData::shared()->getWorldTime() : 0;

    removeTime = 0;
    effectTime = 0;
    previousExp = 0;
    nextLevelParas.clear();

    const engine::Dictionary* next = nextLevelRow(type, level);
    for (int number = 1; number <= kNextLevelParaCount; ++number) {
        const std::string key = paraKey(number);
        if (!has(row, key) || text(row, key).empty()) {
            continue;
        }
        if (number != 1) {
            nextLevelParas += ",";
        }
        nextLevelParas += text(next, key);
    }

    effectFlag = false;
}

void BuildDataInfoFun::SetDataToServer(const engine::Dictionary* server)
{
    using namespace dict_read;

    level = integer(server, "level");
    exp = integer(server, "exp");
    uuid = text(server, "uuid");
    pos = integer(server, "pos");
    removeTime = integer(server, "remove_time");
    opType = integer(server, "opType");
    updateTime = integer(server, "updateTime");
    effectTime = integer(server, "effectTime");
    if (has(server, "nextLevelParas")) {
        nextLevelParas = text(server, "nextLevelParas");
    }
    store = integer(server, "store");
    refreshTime = integer(server, "refreshTime");
    effectTime = integer(server, "effectTime");

    // The next-level record is keyed by type and position: "itemId" is the type, never the building key.
    engine::Dictionary* next = engine::Dictionary::createWithDictionary(nextLevelRow(type, level));
    next->setObject(engine::String::createWithFormat("%d", type), "itemId");
    next->setObject(engine::String::createWithFormat("%d", pos), "pos");
    FunctionBuildingController::getInstance()->setUpBuildingData(next);

    if (type == building_type::kMain) {
        storeMainBuildingLevel(level);
    }
}

bool BuildDataInfoFun::isboolLock() const
{
    if (buildingLimit.empty()) {
        return true;
    }
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(buildingLimit, "|", entries);
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(entry, ";", parts);
        // An entry without its level names no prerequisite that could be checked.
        if (parts.size() < 2) {
            continue;
        }
        const int requiredType = engine::String(parts[0]).intValue();
        const int requiredLevel = engine::String(parts[1]).intValue();
        if (!FunctionBuildingController::getInstance()->checkExistBuildByTypeLv(requiredType, requiredLevel)) {
            return false;
        }
    }
    return true;
}

std::string BuildDataInfoFun::getDatamessageByLv(int wantedLevel) const
{
    RegionalController* texts = RegionalController::shared();
    std::string result;
    bool found = false;
    std::vector<std::string> groups;
    RVUsualMeths::splitStrByTag(details, "|", groups);
    for (const std::string& group : groups) {
        std::vector<std::string> entries;
        RVUsualMeths::splitStrByTag(group, ";", entries);
        for (size_t index = 0; index < entries.size(); ++index) {
            std::vector<std::string> parts;
            RVUsualMeths::splitStrByTag(entries[index], ",", parts);
            if (index == 0 && parts.size() == 2) {
                if (engine::String(parts[1]).intValue() != wantedLevel) {
                    break;
                }
                found = true;
                continue;
            }
            if (!found) {
                break;
            }
            switch (parts.size()) {
            case 1:
                result = texts->getLangForKey(parts[0]);
                break;
            case 2:
                result = texts->getLangForKey1(parts[0], RV_CMD_ITOA(engine::String(parts[1]).intValue()));
                break;
            case 3:
                result = texts->getLangForKey2(parts[0], RV_CMD_ITOA(engine::String(parts[1]).intValue()),
                                               RV_CMD_ITOA(engine::String(parts[2]).intValue()));
                break;
            default:
                result.clear();
                break;
            }
        }
    }
    return result;
}
