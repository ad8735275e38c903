/*
 * Fills one troop kind's record from dictionaries and derives its names, pictures and descriptions
 * from its id. The constructor and setTroopsInfo walk one shared key list with different
 * callables: the first assigns each member, the second touches only those whose key is present.
 * Both then leave the training end to setsOverTime, while setEndTime changes the training state
 * without a dictionary. The text and picture getters store nothing; they start from getTrueItemId
 * and look the rest up on each call.
 */
#include "model/TroopsInfo.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"

#include <climits>
#include <string_view>

namespace {

// Keeps the last two decimal digits of an id: 107205 % 100 gives level 5.
constexpr int32_t kIdLevelModulus = 100;
// The floating hint of a finished training.
constexpr float kHintDuration = 7.0f;
constexpr float kHintOffset = 0.0f;
constexpr const char* kSoldierDoneTitle = "220242";
constexpr const char* kSoldierDoneText = "220243";
constexpr const char* kTrapDoneTitle = "220244";
constexpr const char* kTrapDoneText = "220245";

/// The members that a row and an update fill alike; the stone cost's key differs (see the callers).
template <class Apply>
void forEachCommonKey(troopsInfo& troop, Apply&& apply)
{
    // A key added here is read by both the constructor and updates. The callables take an int32_t
    // reference, so float and text members have to be handled separately by each caller. "defen"
    // and "defence" are two distinct keys with their own members.
    apply("range", troop.range);
    apply("heal_silver", troop.healSilver);
    apply("resources_ratio", troop.resourcesRatio);
    apply("time_ratio", troop.timeRatio);
    apply("time", troop.time);
    apply("defen", troop.defen);
    apply("move", troop.move);
    apply("attack", troop.attack);
    apply("defence", troop.defence);
    apply("pve", troop.pve);
    apply("wood", troop.woodCost);
    apply("food", troop.foodCost);
    apply("silver", troop.silverCost);
    apply("iron", troop.ironCost);
    apply("level", troop.level);
    apply("load", troop.load);
    apply("speed", troop.speed);
    apply("hp", troop.hp);
}

} // namespace

troopsInfo::troopsInfo(const engine::Dictionary* row)
{
    // Assigns without a presence check, so an absent key overwrites the member with whatever
    // dict_read::integer yields for it.
    forEachCommonKey(*this, [row](std::string_view key, int32_t& member) { member = dict_read::integer(row, key); });
    stoneCost = dict_read::integer(row, "copper");
    id = dict_read::text(row, "id");
    // The remainder is taken before narrowing, so an id too large for 32 bits still gives its last
    // two digits.
    idLevel = static_cast<int32_t>(engine::String::toLong(id) % kIdLevelModulus);
    freeCount = dict_read::integer(row, "free");
    consume = dict_read::single(row, "consume");
    // A row without "power" counts as 1, not as the reader's own result for an absent key.
    power = dict_read::has(row, "power") ? dict_read::single(row, "power") : 1.0f;
    if (dict_read::has(row, "train")) {
        trainCount = dict_read::integer(row, "train");
    }
    marchCount = dict_read::integer(row, "march");
    trainEndTime = 0;
    // Set whatever the row holds; code that builds a trap record must clear it afterwards, because
    // setEndTime picks its hint texts by this flag.
    isSoldier = true;
    // Has to come last: a non-empty "finish" replaces both the zero end time and the count set
    // above.
    setsOverTime(row);
}

void troopsInfo::setsOverTime(const engine::Dictionary* dict)
{
    const engine::String& finish = dict_read::value(dict, "finish");
    // An empty text changes nothing, so callers that want "no training" must zero trainEndTime
    // first, as both callers here do.
    if (finish.empty()) {
        return;
    }
    trainEndTime = dict_read::saturatingInt(finish.doubleValue());
    // Read without a presence check: a dictionary with "finish" also decides the count in
    // training.
    trainCount = dict_read::integer(dict, "train");
}

void troopsInfo::setTroopsInfo(const engine::Dictionary* update)
{
    forEachCommonKey(*this, [update](std::string_view key, int32_t& member) {
        if (dict_read::has(update, key)) {
            member = dict_read::integer(update, key);
        }
    });
    auto integerWhenPresent = [update](std::string_view key, int32_t& member) {
        if (dict_read::has(update, key)) {
            member = dict_read::integer(update, key);
        }
    };
    integerWhenPresent("stone", stoneCost);
    integerWhenPresent("free", freeCount);
    integerWhenPresent("train", trainCount);
    integerWhenPresent("march", marchCount);
    // The name and picture getters follow a new id at once, since they derive everything from it.
    if (dict_read::has(update, "id")) {
        id = dict_read::text(update, "id");
    }
    if (dict_read::has(update, "consume")) {
        consume = dict_read::single(update, "consume");
    }
    if (dict_read::has(update, "power")) {
        power = dict_read::single(update, "power");
    }
    // Zeroing first lets an empty "finish" clear the end time; the training count then stays as
    // the "train" step above left it.
    if (dict_read::has(update, "finish")) {
        trainEndTime = 0;
        setsOverTime(update);
    }
}

// The one caller is the queue manager's speed-up, which passes the new, non-zero end time: a training queue that runs
// out waits there for the player to collect it, and a cancel clears the end time directly. So the end branch and its
// "trained" hint are not reached by the game's own flow; they stay for a caller that ends a training outright.
void troopsInfo::setEndTime(double endTime, bool quiet)
{
    // Drops every scheduled callback that targets this record, even when the call only moves the
    // end time.
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (endTime == 0) {
        if (!quiet) {
            // Must run before trainCount is cleared below: 200 idle and 50 in training become 250
            // idle. A quiet end skips this and leaves 200.
            freeCount += trainCount;
            const bool soldier = isSoldier;
            RVUsualMeths::flyTip(getsBodyIcon(), langText(soldier ? kSoldierDoneTitle : kTrapDoneTitle),
                                 langText(soldier ? kSoldierDoneText : kTrapDoneText, getsName()), kHintDuration,
                                 kHintOffset, false, INT_MAX);
        }
        trainCount = 0;
    }
    trainEndTime = dict_read::saturatingInt(endTime);
}

std::string troopsInfo::getTrueItemId() const
{
    return std::to_string(engine::String::toLong(id));
}

std::string troopsInfo::getsName() const
{
    return RVUsualMeths::getNameByPropId(getTrueItemId());
}

std::string troopsInfo::getsIcon() const
{
    // An empty "icon" property is not caught here and gives just ".png".
    return RVUsualMeths::getPropValueByPropName(getTrueItemId(), "icon") + ".png";
}

std::string troopsInfo::getsBodyIcon() const
{
    // Built from the id alone, without a property lookup: id 107 gives "arm107.png".
    return "arm" + getTrueItemId() + ".png";
}

std::string troopsInfo::getsHeadIcon() const
{
    return "arm" + getTrueItemId() + "_small.png";
}

std::string troopsInfo::getsNameCharacter() const
{
    const std::string key = RVUsualMeths::getPropValueByPropName(getTrueItemId(), "lang_character");
    // A kind without this property gets an empty text, and no language lookup is made for an empty
    // key.
    return key.empty() ? std::string() : langText(key);
}

std::string troopsInfo::getsDesc() const
{
    const std::string key = RVUsualMeths::getPropValueByPropName(getTrueItemId(), "lang_des");
    return key.empty() ? std::string() : langText(key);
}

std::string troopsInfo::getsAttrIcon(int index) const
{
    std::vector<std::string> icons;
    RVUsualMeths::splitStrByTag(RVUsualMeths::getPropValueByPropName(getTrueItemId(), "featureicon"), ";", icons);
    // For "a;b", index 1 gives "b", while 2 and -1 give the empty text.
    if (index < 0 || static_cast<size_t>(index) >= icons.size()) {
        return {};
    }
    return icons[static_cast<size_t>(index)];
}

void troopsInfo::getsAttrDesc(int index, std::vector<std::string>& out) const
{
    constexpr size_t kPartsPerGroup = 2;
    std::vector<std::string> groups;
    RVUsualMeths::splitStrByTag(RVUsualMeths::getPropValueByPropName(getTrueItemId(), "featuredescription"), "|",
                                groups);
    std::vector<std::string> parts;
    // An index out of range leaves the parts empty, so the padding below still supplies two texts.
    if (index >= 0 && static_cast<size_t>(index) < groups.size()) {
        RVUsualMeths::splitStrByTag(groups[static_cast<size_t>(index)], ";", parts);
    }
    // A group with fewer than two parts is padded with empty texts.
    parts.resize(kPartsPerGroup);
    // Exactly two texts are added per call, and a third part is cut off by the resize. Starting
    // with an empty vector and calling for indexes 0, 1, 2 puts group 1 at positions 2 and 3.
    out.insert(out.end(), parts.begin(), parts.end());
}
