/*
 * Fills missions, medals and affairs from configuration rows and server dictionaries. A mission
 * takes its fixed data from its row first; the server's progress, state and rewards are laid over
 * it, and its visibility follows from the main building's level. The overloads that take an id
 * look the row up and pass it to the row overloads. A later progress message relies on the visible
 * flag as the last update left it.
 */
#include "model/MissionInfo.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

namespace {

constexpr const char* kVisibleChangeNotice = "achievementVisibleChange";
constexpr double kMillisecondsPerSecond = 1000.0;

engine::Dictionary* rowById(const std::string& id)
{
    return RegionalController::shared()->DBXMLManager()->getDictByKey(id);
}

} // namespace

void MissionInfo::initedData(const engine::Dictionary* row)
{
    setedXmlsData(row);
}

void MissionInfo::initedData(const std::string& missionId)
{
    initedData(rowById(missionId));
}

// Replaces the configuration fields but leaves progress, state and visibility as they were. The id
// must be read first, because the type and dialog texts are looked up by it.
void MissionInfo::setedXmlsData(const engine::Dictionary* row)
{
    using namespace dict_read;
    RegionalController* texts = RegionalController::shared();

    id = text(row, "id");
    series = text(row, "series");
    target = integer(row, "para1");
    showLevel = integer(row, "show");
    level = integer(row, "level");
    seriesNumber = integer(row, "series");
    medal = text(row, "medal");
    mainIcon = text(row, "icon_main") + ".png";
    subIcon = text(row, "icon_sub") + ".png";
    typeText = texts->getLangForKey(RVUsualMeths::getPropValueByPropName(id, "type"));
    dialogText = texts->getLangForKey1(RVUsualMeths::getPropValueByPropName(id, "dialog"),
                                       RV_ITOA_K(static_cast<int64_t>(target)));
    // A new array rather than a cleared one, so a copy of the mission that shares the old array
    // keeps its rewards.
    rewards = engine::Array::create();
}

void MissionInfo::setedXmlsData(const std::string& missionId)
{
    setedXmlsData(rowById(missionId));
}

void MissionInfo::refreshDataInfo(const engine::Dictionary* dict)
{
    using namespace dict_read;

    setedXmlsData(rowById(text(dict, "id")));
    // Without "num" the earlier progress stays and still counts in the comparison below.
    if (has(dict, "num")) {
        progress = integer(dict, "num");
    }
    state = integer(dict, "state");
    // A mission sent as under way with progress 10 of 10 becomes reached here; a different state
    // from the server is kept.
    if (progress >= target && state == kStateUnderWay) {
        state = kStateReached;
    }
    rewards->removeAllObjects();
    if (const auto* list = dict ? dict->objectAs<engine::Array>("reward") : nullptr) {
        for (engine::Ref* element : *list) {
            if (auto* rewardDict = dynamic_cast<engine::Dictionary*>(element)) {
                rewards->addObject(rewardDict);
            }
        }
    }
    // Needs the show level that the row has just set.
    updateVisibledFlag();
}

bool MissionInfo::updateVisibledFlag()
{
    // Equality is enough: with a show level of 5 the mission appears at main building level 5.
    const bool nowVisible = FunctionBuildingController::getInstance()->getMainBuildingLv() >= showLevel;
    if (nowVisible == visible) {
        return false;
    }
    visible = nowVisible;
    return true;
}

void MissionInfo::refreshNumberData(const engine::Dictionary* dict)
{
    if (!dict_read::has(dict, "num")) {
        return;
    }
    progress = dict_read::integer(dict, "num");
    if (visible && state != kStateReached) {
        state = kStateReached;
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kVisibleChangeNotice);
    }
}

void AwardInfo::initedData(const engine::Dictionary* row)
{
    setXMLDataInfo(row);
}

void AwardInfo::initedData(const std::string& medalId)
{
    initedData(rowById(medalId));
}

// The level and the lit flag don't come from the row, so reading it again keeps them.
void AwardInfo::setXMLDataInfo(const engine::Dictionary* row)
{
    using namespace dict_read;

    id = integer(row, "id");
    name = RegionalController::shared()->getLangForKey(text(row, "name"));
    mainIcon = text(row, "icon_main") + ".png";
    baseIcon = text(row, "icon_base") + ".png";
    achievement = text(row, "achievement");
    subIconNumber = integer(row, "icon_sub");
}

void AwardInfo::setXMLDataInfo(const std::string& medalId)
{
    setXMLDataInfo(rowById(medalId));
}

// Every field is assigned without a check for its key, so a second call doesn't keep earlier
// values.
void eventInfo::resolve(const engine::Dictionary* dict)
{
    using namespace dict_read;

    id = text(dict, "id");
    type = integer(dict, "type");
    // Kept in world time, not moved to the client's zone as the record's own rule has it: the affair list and the
    // affair window compare it with the world time, and the affairs made on the client write world times into it, so
    // the zone shift would make every affair due hours early or late outside zone 0.
    rewardTime = saturatingInt(number(dict, "rewardTime") / kMillisecondsPerSecond);
    uid = text(dict, "uid");
    reward = text(dict, "reward");
    cost = integer(dict, "cost");
    color = integer(dict, "color");
    option = integer(dict, "option");
}
