/*
 * Parses two kinds of event data: an entry of the timed event list and the state of a running
 * score event. The list entry is updated key by key and can be reset for reuse. The score event is
 * worked out in a chain: the level picks a band among the level limits, the band picks the stage
 * scores and the prize list, and every prize is stored with the score its stage needs. That order
 * matters, as each step reads the result of the one before.
 */
#include "model/MovementInfo.h"

#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Integer.h"

#include <vector>

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;
/// An entry of this type without a level takes the main building's level.
constexpr int32_t kTypeMainBuildingLevel = 1;

std::vector<std::string> split(const std::string& text, const char* separator)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separator, parts);
    return parts;
}

int32_t leadingInt(const std::string& text)
{
    return engine::String(text).intValue();
}

int32_t timeOf(const engine::Dictionary* dict, std::string_view key)
{
    return eventTimeFromMilliseconds(dict_read::value(dict, key));
}

} // namespace

int32_t eventTimeFromMilliseconds(const engine::String& value)
{
    // The division comes before the narrowing because a present-day time in milliseconds doesn't
    // fit 32 bits, while its seconds do.
    const int32_t seconds = dict_read::saturatingInt(value.doubleValue() / kMillisecondsPerSecond);
    return WorldData::shared()->changeTime(seconds);
}

void movementEventInfo::parse(const engine::Dictionary* dict)
{
    using namespace dict_read;
    if (!dict) {
        return;
    }
    // An absent key keeps the value of the previous parse.
    if (has(dict, "readyTime")) {
        readyTime = timeOf(dict, "readyTime");
    }
    if (has(dict, "beginTime")) {
        beginTime = timeOf(dict, "beginTime");
    }
    if (has(dict, "endTime")) {
        endTime = timeOf(dict, "endTime");
    }
    if (has(dict, "id")) {
        id = text(dict, "id");
    }
    if (has(dict, "events")) {
        events = text(dict, "events");
    }
    if (has(dict, "target")) {
        target = text(dict, "target");
    }
    if (has(dict, "reward")) {
        reward = text(dict, "reward");
    }
    if (has(dict, "curPhase")) {
        // Phases are sent counting from 0 and stored counting from 1, so a sent 0 becomes 1 and a
        // stored 0 means that no phase has been received since the last reset.
        curPhase = integer(dict, "curPhase") + 1;
    }
    if (has(dict, "maxPhase")) {
        maxPhase = integer(dict, "maxPhase") + 1;
    }
    if (has(dict, "rankReward")) {
        setRankReward(dict->objectAs<engine::Array>("rankReward"));
    }
    if (has(dict, "totalRankReward")) {
        setTotalRankReward(dict->objectAs<engine::Array>("totalRankReward"));
    }
    // Replaces a list that was never sent, or was not an array, so both lists exist after a parse.
    if (!getRankReward()) {
        setRankReward(engine::Array::create());
    }
    if (!getTotalRankReward()) {
        setTotalRankReward(engine::Array::create());
    }
}

void movementEventInfo::reset()
{
    readyTime = 0;
    beginTime = 0;
    endTime = 0;
    curPhase = 0;
    maxPhase = 0;
    id.clear();
    events.clear();
    target.clear();
    reward.clear();
    for (engine::Array* list : {getRankReward(), getTotalRankReward()}) {
        // The lists are null until the first parse with a dictionary, so a reset before that must
        // skip them.
        if (list) {
            list->removeAllObjects();
        }
    }
}

void MovementInfo::parse(const engine::Dictionary* dict)
{
    using namespace dict_read;

    startTime = timeOf(dict, "st");
    endTime = timeOf(dict, "et");
    id = text(dict, "id");
    type = integer(dict, "t");
    rewardFlag = text(dict, "rewardFlag");

    for (const std::string& item : split(text(dict, "action"), "|")) {
        const std::vector<std::string> pair = split(item, ";");
        if (pair.empty()) {
            continue;
        }
        // The text "3;5|4" gives action 3 the value 5 and action 4 the value 0; a repeated action
        // takes its last value.
        actions[leadingInt(pair[0])] = pair.size() > 1 ? leadingInt(pair[1]) : 0;
    }

    // A level that is sent wins over the main building's, which is used for one type alone;
    // without either the level is 0.
    if (has(dict, "level")) {
        level = integer(dict, "level");
    } else if (type == kTypeMainBuildingLevel) {
        const int key = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(building_type::kMain);
        const auto& buildings = WorldData::shared()->buildings;
        const auto found = buildings.find(key);
        level = found == buildings.end() ? 0 : found->second.level;
    } else {
        level = 0;
    }

    lv = text(dict, "lv");
    const std::vector<std::string> limits = split(lv, ";");
    size_t band = 0;
    // Counts the limits that the level has reached, so they must ascend. With "5;10;15", level 3
    // gives band 0, level 5 or 7 gives band 1 and level 12 gives band 2.
    while (band < limits.size() && leadingInt(limits[band]) <= level) {
        ++band;
    }
    // Past the last limit the last band applies: level 20 in "5;10;15" counts 3 and is set back to
    // 2. The test for a band above 0 keeps an empty list from wrapping the unsigned size.
    if (band == limits.size() && band > 0) {
        band = limits.size() - 1;
    }

    scoreRange = engine::Array::create();
    const std::vector<std::string> ranges = split(text(dict, "scoreRange"), "|");
    // Bands are separated by "|" and stages by ";": in "10;20|30;40" band 1 gives the scores 30
    // and 40. A band without an entry leaves the array empty.
    if (band < ranges.size()) {
        for (const std::string& stageScore : split(ranges[band], ";")) {
            scoreRange->addObject(engine::Integer::create(leadingInt(stageScore)));
        }
    }

    prize = engine::Array::create();
    const auto* prizes = dict ? dict->objectAs<engine::Dictionary>("prize") : nullptr;
    const auto* stages = prizes ? prizes->objectAs<engine::Array>("lv" + std::to_string(band)) : nullptr;
    if (stages) {
        for (size_t stageIndex = 0; stageIndex < stages->count(); ++stageIndex) {
            // Prize stages and scores are matched by position, so the scores must be filled first;
            // a stage without a score gets a need of "0".
            const auto* stageScore = scoreRange->objectAt<engine::Integer>(stageIndex);
            const std::string need = RV_ITOA(stageScore ? stageScore->getValue() : 0);
            const auto* stage = stages->objectAt<engine::Array>(stageIndex);
            if (!stage) {
                continue;
            }
            // The stages are flattened into one list: two prizes in a stage that needs 30 become
            // two entries, both with need "30". The three values are stored as texts.
            for (engine::Ref* element : *stage) {
                const auto* given = dynamic_cast<const engine::Dictionary*>(element);
                engine::Dictionary* entry = engine::Dictionary::create();
                entry->setObject(engine::String::create(RV_ITOA(integer(given, "type"))), "type");
                entry->setObject(engine::String::create(RV_ITOA(integer(given, "value"))), "value");
                entry->setObject(engine::String::create(need), "need");
                prize->addObject(entry);
            }
        }
    }

    const auto* boards = dict ? dict->objectAs<engine::Dictionary>("board") : nullptr;
    // Unlike the score and prize lists, the board may be null after a parse, so its readers have
    // to check.
    board = boards ? boards->objectAs<engine::Array>("1") : nullptr;
    score = has(dict, "score") ? integer(dict, "score") : 0;
}
