/*
 * Sends the city's research requests and turns their replies into changes of the shared world
 * state, while the alliance research records and their bonuses live in the singleton itself. A
 * reply to a started research sets the cool-down on the research record and hands the queue on. A
 * completed level, instant or finished, goes through one shared path that moves the record to its
 * new table row and then adds the difference to power and effect values. That path depends on
 * reading the old level and value before overwriting them. Notices are posted after the state they
 * announce has changed.
 */
#include "controller/city/ScienceNewManager.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/city/ItemSpeedUp.h"
#include "controller/city/QueueNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Sole owner of the manager. Callers get a raw pointer from it, so one kept across `purgeData`
// dangles; fetch it again through `getInstance`.
std::unique_ptr<ScienceNewManager> g_instance;

/// The wall's building key, whose "para2" is its base defence.
constexpr int32_t kWallKey = 419000001;
constexpr float kPercent = 100.0F;
/// Research lines that change troop or trap values and no effect.
constexpr const char* kTrapLine = "trap";
constexpr const char* kArmyLine = "army";

// The completion hint.
constexpr const char* kHintIcon = "button_research.png";
constexpr const char* kHintTitle = "170193";
constexpr const char* kHintText = "170202";
constexpr float kHintSeconds = 3.0F;

std::vector<std::string> split(const std::string& text, const char* separators)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separators, parts);
    return parts;
}

// Reads only the part before the first "|": "5|7" gives 5. A text that yields no parts gives 0.
float firstNumber(const std::string& values)
{
    const std::vector<std::string> parts = split(values, "|");
    return parts.empty() ? 0.0F : static_cast<float>(engine::String::toDouble(parts.front()));
}

int powerOfRow(int64_t rowId)
{
    return dict_read::integer(record_services::row(std::to_string(rowId)), "power");
}

// The three research requests share one message type and differ in `type`, gold and queue id. The
// fields that do not concern research are sent as 0.
void sendResearch(int type, int scienceId, int gold, int queueId)
{
    DceBaseModify request;
    request.set_type(type);
    request.set_bldid(0);
    request.set_bldtype(0);
    request.set_armytype(0);
    request.set_count(0);
    request.set_pos(0);
    request.set_gold(gold);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(scienceId);
    request.set_queueid(queueId);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
}

/// The wall's maximum defence with the research values as they stand.
uint32_t maximumDefence()
{
    // Flat values are added to the base before the percentage applies: base 1000, flat 200 and 25
    // percent give 1200 * 1.25 = 1500. Without a wall building the base is 0.
    WorldData* world = WorldData::shared();
    const auto wall = world->buildings.find(kWallKey);
    const float base = wall == world->buildings.end() ? 0.0F : static_cast<float>(wall->second.para2);
    const float flat = world->scienceEffects[ScienceNewManager::kWallDefenceFlat];
    const float percent = RVUsualMeths::getEffectValueById(ScienceNewManager::kWallDefencePercent, true);
    return dict_read::saturatingCount((base + flat) * (1.0F + percent / kPercent));
}

} // namespace

ScienceNewManager::ScienceNewManager()
{
    if (const engine::Dictionary* types = record_services::table("research_type")) {
        for (const auto& entry : *types) {
            researchTypeIds.push_back(engine::String(entry.key).intValue());
        }
    }
    // The dictionary's order is not relied on; the sort is what makes the ids ascending, as the
    // header promises.
    std::sort(researchTypeIds.begin(), researchTypeIds.end());
    // The records are kept by id only: the manager's own description names no grouping by floor, which the record's
    // description speaks of, and nothing reads one.
    if (const engine::Dictionary* research = record_services::table("alliancescience")) {
        for (const auto& entry : *research) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            // Hidden rows get no record, so `initUnionScienceData` later passes over server
            // entries for them.
            if (row && dict_read::integer(row, "hide") == 0) {
                UnionScienceInfo info(row);
                allianceScienceMap.insert_or_assign(info.id, info);
            }
        }
    }
}

ScienceNewManager* ScienceNewManager::getInstance()
{
    if (!g_instance) {
        g_instance.reset(new ScienceNewManager());
    }
    return g_instance.get();
}

void ScienceNewManager::purgeData()
{
    g_instance.reset();
}

bool ScienceNewManager::dealResearchScience(int scienceId, int gold)
{
    // Returns true once the request is handed over, which says nothing about the server's answer.
    // The research record stays untouched until `dealRetResearchScience` runs.
    sendResearch(BaseOp::Research, scienceId, gold, 0);
    EffectStatusControl::getInstance()->request();
    return true;
}

bool ScienceNewManager::dealDirResearchScience(int scienceId, int gold)
{
    sendResearch(BaseOp::ResearchAtOnce, scienceId, gold, 0);
    EffectStatusControl::getInstance()->request();
    return true;
}

bool ScienceNewManager::dealFinishScience(int scienceId, const std::string& queueUuid)
{
    // The queue id arrives as text but travels as a number in the request.
    sendResearch(BaseOp::FinishResearch, scienceId, 0, engine::String(queueUuid).intValue());
    return true;
}

bool ScienceNewManager::dealCDCost(int queueListKey, const std::string& itemId)
{
    return item_speed_up::speedUp(queueListKey, itemId, item_speed_up::kResearchJob);
}

void ScienceNewManager::dealRetResearchScience(const engine::Dictionary* reply)
{
    engine::Dictionary* queue = RVUsualMeths::dynamciCaseDict(reply ? reply->objectForKey("queue") : nullptr);
    const engine::Dictionary* item = RVUsualMeths::dynamciCaseDict(queue->objectForKey("itemObj"));
    if (dict_read::has(item, "itemId")) {
        ScienceCellInfo& record = WorldData::shared()->scienceInfo.lines[dict_read::integer(item, "itemId")];
        record.coolDown = dict_read::integer(item, "updateTime");
        // A missing or zero duration must not wipe out the one already known, so only a positive
        // value is taken.
        if (dict_read::integer(item, "timesNeed") > 0) {
            record.nextDuration = dict_read::integer(item, "timesNeed");
        }
    }
    QueueNewManager::getInstance()->addQueListInfo(queue, 0);
    WorldData::shared()->resources.setShortageData(
        RVUsualMeths::dynamciCaseDict(reply ? reply->objectForKey("resource") : nullptr));
    record_services::post("msg_science_cell_state");
    record_services::post("REFRESH_QUEUE_DATA");
}

void ScienceNewManager::dealRetDirResearchScience(const engine::Dictionary* reply)
{
    // The result is dropped and the two refresh notices of `dealRetFinishScience` are not posted
    // here; the instant research relies on the notices of the shared path.
    applyCompletedLevel(reply);
}

void ScienceNewManager::dealRetFinishScience(const engine::Dictionary* reply)
{
    if (applyCompletedLevel(reply)) {
        record_services::post("msg_science_cell_state");
        record_services::post("REFRESH_QUEUE_DATA");
    }
}

// Returns false and changes nothing when the reply names no research. A reply without a level
// gains no power and reloads the row of the present level.
bool ScienceNewManager::applyCompletedLevel(const engine::Dictionary* reply)
{
    if (!dict_read::has(reply, "itemId")) {
        return false;
    }
    const int scienceId = dict_read::integer(reply, "itemId");
    ScienceCellInfo& record = WorldData::shared()->scienceInfo.lines[scienceId];
    // Must be read before `initXmlDataInfo` replaces `para2`, since `updateResearchEffects` adds
    // only the difference between the old and new values.
    const float previousValue = firstNumber(record.para2);
    int gain = 0;
    if (dict_read::has(reply, "level")) {
        const int level = dict_read::integer(reply, "level");
        // Has to come before the level is stored: the gain is measured from `record.level`, and
        // afterwards both rows would be the same and the gain 0.
        gain = calcSciencePowerHandle(scienceId, level);
        record.level = level;
    }
    // A row id is the research id plus the level, so research 7000 at level 3 uses row 7003. The
    // sum is made in 64 bits so that it cannot overflow an int. If the row is missing or empty,
    // the old values stay and the effect difference is 0.
    const engine::Dictionary* row = record_services::row(std::to_string(int64_t{scienceId} + record.level));
    if (row && !row->empty()) {
        record.initXmlDataInfo(row);
    }
    record.coolDown = 0;
    refreshSciencePowerHandle(gain);
    updateResearchEffects(record, previousValue);
    record_services::post("_science_research_finish", engine::Integer::create(scienceId));
    RVUsualMeths::flyTip(
        kHintIcon, langText(kHintTitle),
        RegionalController::shared()->getLangForKey2(
            kHintText, RVUsualMeths::getNameByPropId(std::to_string(record.id)), std::to_string(record.level)),
        kHintSeconds, 0.0F, true, INT_MAX);
    return true;
}

// Expects `record` to hold the new row already. Each effect listed in `para1` receives the same
// difference: a first value going from 5 to 8 adds 3 to every one of them, because the earlier 5
// is already in the totals.
void ScienceNewManager::updateResearchEffects(const ScienceCellInfo& record, float previousValue)
{
    if (record.para1 == kTrapLine || record.para1 == kArmyLine) {
        return;
    }
    WorldData* world = WorldData::shared();
    const float value = firstNumber(record.para2);
    for (const std::string& part : split(record.para1, "|")) {
        const int effectId = engine::String(part).intValue();
        if (effectId <= 0) {
            continue;
        }
        const bool wallDefence = effectId == kWallDefenceFlat || effectId == kWallDefencePercent;
        // Taken before the effect value changes, as the raise below is the distance between the
        // two maximums.
        const uint32_t before = wallDefence ? maximumDefence() : 0;
        world->scienceEffects[effectId] += value - previousValue;
        if (wallDefence) {
            // The defence grows with its maximum and never exceeds it.
            const uint32_t after = maximumDefence();
            auto& defence = world->worldConfig.cityDefenceValue;
            // With a defence of 900 and a maximum going from 1000 to 1200, this gives 1100, so the
            // damage of 100 remains. A full wall stays full.
            const uint32_t raised = static_cast<uint32_t>(defence) + after - before;
            defence = static_cast<int32_t>(std::min(raised, after));
        }
        // Runs after the effect value is stored, so the HUD builds the second queue with the
        // effect in place. Without a HUD there is nothing to update.
        if (effectId == kSecondBuildQueue) {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->creatBuildQueue2();
            }
        }
    }
}

// Compares the table power of two rows: 1200 at the new level against 900 at the present one gives
// 300, while a lower level gives 0. Call it before the record's level changes. Unlike
// `getScienceLevelHandle`, the lookup adds a record for an unknown id.
int ScienceNewManager::calcSciencePowerHandle(int scienceId, int level)
{
    const ScienceCellInfo& record = WorldData::shared()->scienceInfo.lines[scienceId];
    return std::max(
        saturatingSub(powerOfRow(int64_t{scienceId} + level), powerOfRow(int64_t{scienceId} + record.level)), 0);
}

void ScienceNewManager::refreshSciencePowerHandle(int gain)
{
    // A gain of 0 also skips the notices, so listeners hear of real increases only.
    if (gain <= 0) {
        return;
    }
    WorldData::shared()->playerInfo.sciencePower += gain;
    record_services::post("msg_collect_soldier_add_power");
    record_services::post("msg_science_power_add");
}

int ScienceNewManager::getScienceLevelHandle(int scienceId) const
{
    const auto& lines = WorldData::shared()->scienceInfo.lines;
    const auto found = lines.find(scienceId);
    return found == lines.end() ? 0 : found->second.level;
}

// A null list leaves records and bonuses as they were, whereas an empty list still rebuilds the
// bonuses. Records that the list does not mention keep their values and still count in the
// rebuild.
void ScienceNewManager::initUnionScienceData(const engine::Array* list)
{
    if (!list) {
        return;
    }
    for (engine::Ref* element : *list) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(element);
        if (!entry) {
            continue;
        }
        const auto found = allianceScienceMap.find(dict_read::integer(entry, "scienceId"));
        if (found != allianceScienceMap.end()) {
            found->second.SetDataFromServer(entry, false);
        }
    }
    // The bonuses follow the research records as they now stand, so a list received again replaces its values.
    allianceEffectMap.clear();
    for (const auto& [id, research] : allianceScienceMap) {
        const auto bonus = static_cast<float>(engine::String::toDouble(research.para2));
        // Effect ids are separated by ";" here, not by "|" as in the city research. Each listed
        // effect gets the full bonus, and researches sharing an effect add up: 5 and 3 give 8.
        for (const std::string& effectId : split(research.para1, ";")) {
            allianceEffectMap[engine::String(effectId).intValue()] += bonus;
        }
    }
}

// Resets the records in place instead of erasing them. `initUnionScienceData` fills only records
// that already exist, so an emptied map would ignore the list of the next alliance.
void ScienceNewManager::onQuitUnionHandle()
{
    allianceEffectMap.clear();
    constexpr int32_t kNoResource = -1;
    for (auto& [id, research] : allianceScienceMap) {
        research.highRes = kNoResource;
        research.midRes = kNoResource;
        research.lowRes = kNoResource;
        for (int32_t* value :
             {&research.highNum, &research.highContribute, &research.highProgress, &research.midNum,
              &research.midContribute, &research.midProgress, &research.lowNum, &research.lowContribute,
              &research.lowProgress, &research.level, &research.currentProgress, &research.neededProgress,
              &research.star, &research.startTime, &research.finishTime}) {
            *value = 0;
        }
        research.para1.clear();
        research.para2.clear();
        research.nextPara2.clear();
    }
}
