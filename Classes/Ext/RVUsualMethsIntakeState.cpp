// The login intake of the world clock, research effects, effect states, translation switches, active effects, the
// city on the world map, prayer, lord values, push settings and the travelling merchant.
#include "Ext/RVUsualMeths.h"

#include "controller/city/ToolNewManager.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/ShortageInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <climits>
#include <thread>

namespace {

using dict_read::has;

/// The endless timer of type 0: the largest int less one.
constexpr int32_t kEndlessTimerEnd = INT_MAX - 1;
/// The status effect whose end is the player's protection.
constexpr int32_t kProtectionEffect = 340;
/// Effect states whose value is the end of the player's protection, later ones winning.
constexpr std::array<int32_t, 6> kProtectionStates = {500000, 500001, 500002, 500003, 500004, 500009};
// The value of this state is copied to its own player field, besides being kept with the other
// states.
constexpr int32_t kEffectState501051 = 501051;
/// The city's fire state outside the relic area (inside it is 0).
constexpr int32_t kCityFireStateNormal = 2;
/// The wall state of a city inside the relic area.
constexpr int32_t kCityFireStateRelic = 0;

// The single empty dictionary that dictOf and element return in place of null. It is const because
// every such caller shares it.
const engine::Dictionary& emptyDict()
{
    static const engine::Dictionary kEmpty;
    return kEmpty;
}

/// An entry read as a dictionary: empty when absent or of another kind.
const engine::Dictionary* dictOf(const engine::Dictionary* data, std::string_view key)
{
    const auto* found = data ? data->objectAs<engine::Dictionary>(key) : nullptr;
    return found ? found : &emptyDict();
}

// Gives null, not an empty array, when the entry is absent or of another kind, so callers check
// before they loop.
const engine::Array* arrayOf(const engine::Dictionary* data, std::string_view key)
{
    return data ? data->objectAs<engine::Array>(key) : nullptr;
}

/// An array element read as a dictionary: empty when it is another kind.
const engine::Dictionary* element(const engine::Array& list, size_t i)
{
    const auto* found = list.objectAt<engine::Dictionary>(i);
    return found ? found : &emptyDict();
}

} // namespace

void RVUsualMeths::initTimeData(engine::Dictionary* data)
{
    WorldData* world = WorldData::shared();
    world->setsWorldsTime(dict_read::integer(data, "db_timezone_offset"), dict_read::integer(data, "serverTimezone"));
    // Slot 0 is rewritten on each call with a start of 0 and an end of 2147483646.
    world->timerTags[0] = TimePostage{0, kEndlessTimerEnd};
}

// Takes in two independent parts, the effect values and the research states; each is left alone
// when its key is absent.
void RVUsualMeths::initEffectData(engine::Dictionary* data)
{
    WorldData* world = WorldData::shared();
    if (has(data, "effect")) {
        for (const engine::Dictionary::Entry& entry : *dictOf(data, "effect")) {
            const auto* value = dynamic_cast<const engine::String*>(entry.value.get());
            // The dictionary's keys are text, so "100" becomes the map key 100. An entry that is
            // not a string is stored as 0, and ids not sent keep their value.
            world->scienceEffects[engine::String(entry.key).intValue()] =
                static_cast<float>(value ? value->intValue() : 0);
        }
    }
    if (has(data, "scienceStatus")) {
        // Runs whenever the key is present, even with an empty list; the states themselves are
        // passed on only when there are some.
        world->scienceInfo.initedSelf();
        const engine::Array* list = arrayOf(data, "scienceStatus");
        if (list && !list->empty()) {
            world->scienceInfo.initedScienlistState(list);
        }
    }
}

// The two switches treat a missing key differently: chat translation keeps its present setting,
// while mail translation is turned off.
void RVUsualMeths::initTranslationData(engine::Dictionary* data)
{
    WorldData* world = WorldData::shared();
    if (has(data, "translation")) {
        world->isChatTranslateOn = dict_read::flag(data, "translation");
    }
    world->isMailTranslateOn = has(data, "mail_translation") && dict_read::flag(data, "mail_translation");
}

// Does nothing unless "effectState" is a dictionary. The protection end goes to the player, and
// every state, protection included, also goes to effectStateTimes.
void RVUsualMeths::initEffectStateData(engine::Dictionary* data)
{
    const auto* states = data ? data->objectAs<engine::Dictionary>("effectState") : nullptr;
    if (!states) {
        return;
    }
    WorldData* world = WorldData::shared();
    // The order of the table decides the result. If 500000 and 500009 are both sent, the loop
    // assigns both and the end time of 500009 remains.
    for (int32_t id : kProtectionStates) {
        if (has(states, std::to_string(id))) {
            world->playerInfo.protectEndTime = dict_read::number(states, std::to_string(id));
        }
    }
    // Read without a has() check, so the field is assigned on every login that brings effect
    // states.
    world->playerInfo.effect501051Value = dict_read::number(states, std::to_string(kEffectState501051));
    for (const engine::Dictionary::Entry& entry : *states) {
        const auto* value = dynamic_cast<const engine::String*>(entry.value.get());
        world->effectStateTimes[engine::String(entry.key).intValue()] = value ? value->intValue() : 0;
    }
}

// Replaces the active effects as a whole. A login without "status" changes nothing, while one with
// the key empties the map first, even if no list follows.
void RVUsualMeths::initStatusData(engine::Dictionary* data)
{
    if (!has(data, "status")) {
        return;
    }
    WorldData* world = WorldData::shared();
    world->statusEffects.clear();
    const engine::Array* list = arrayOf(data, "status");
    if (!list) {
        return;
    }
    for (size_t i = 0; i < list->count(); ++i) {
        const engine::Dictionary* entry = element(*list, i);
        const int32_t effectId = dict_read::integer(entry, "effNum");
        if (effectId == kProtectionEffect) {
            // Writes the same field as initEffectStateData, so when both carry a protection end,
            // the method called later decides it.
            world->playerInfo.protectEndTime = dict_read::integer(entry, "endTime");
        }
        effectState state;
        state.value = dict_read::integer(entry, "effVal");
        state.effectId = effectId;
        state.stateId = dict_read::integer(entry, "stateId");
        state.startTime = dict_read::integer(entry, "startTime");
        state.endTime = dict_read::integer(entry, "endTime");
        // The map holds one state per effect id; when an id is repeated in the list, the last
        // entry wins.
        world->statusEffects[effectId] = state;
        const int itemType = getItemType2ByEffectId(effectId);
        // -1 means that no item type belongs to the effect, so there is nothing to record for the
        // tools.
        if (itemType != -1) {
            auto* times = engine::Dictionary::create();
            // The times are stored as decimal text, under the same key names as in the login
            // entry. A later effect of the same item type replaces the pair.
            times->setObject(engine::String::createWithFormat("%d", state.startTime), "startTime");
            times->setObject(engine::String::createWithFormat("%d", state.endTime), "endTime");
            ToolNewManager::getInstance()->stateToolStatus[itemType] = times;
        }
    }
}

void RVUsualMeths::initWorldData(engine::Dictionary* data)
{
    // Stands before the check on purpose of order: the marches are dropped on every call, even
    // when no "world" entry follows.
    TimeUpMarchProcesser::getInstance()->clear();
    if (!has(data, "world")) {
        return;
    }
    const engine::Dictionary* world = dictOf(data, "world");
    WorldData* state = WorldData::shared();
    WorldAllConfig& wc = state->worldConfig;

    const int32_t point = dict_read::integer(world, "point");
    // Point 0 means that the player has no place on the map. It becomes (-1, -1) instead of being
    // converted into a tile.
    const engine::Vec2 position =
        point == 0 ? engine::Vec2(-1, -1) : WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(point));
    WorldNewManager* store = WorldNewManager::getInstance();
    store->selfPoint = position;
    store->resetGlobalMarchTime(static_cast<double>(dict_read::integer(data, "db_timezone_offset")));
    wc.cityDefenceValue = dict_read::integer(world, "cityDefValue");
    wc.fireEndTime = dict_read::number(world, "ft");
    // Notes the time at which the defence value above was taken in, beside the server's own time
    // of the last change.
    wc.defenceValueTime = WorldNewManager::getTime();
    wc.lastDefenceTime = dict_read::number(world, "lastCityDefTime");
    // Depends on the position worked out above: a city within the relic rectangle gets state 0,
    // any other gets 2.
    wc.wallState = WorldNewManager::checkInRelicHandleRect(position) ? kCityFireStateRelic : kCityFireStateNormal;
    // Records the calling thread as the main one, so this method has to be called on the main
    // thread.
    store->mainThread = std::this_thread::get_id();
    // The march list may be absent or of another kind; null is passed on in that case.
    store->initParadeInfo(world ? world->objectAs<engine::Array>("m") : nullptr);
    // Each of the three stamina values is optional, and one that is not sent keeps what was there
    // before.
    if (has(world, "stamina")) {
        store->stamina = dict_read::integer(world, "stamina");
    }
    if (has(world, "maxStamina")) {
        wc.staminaMax = dict_read::integer(world, "maxStamina");
    }
    if (has(world, "lastStaminaTime")) {
        // Read with number() and then narrowed through saturatingInt, unlike the two stamina
        // values above, which are read as integers directly.
        store->staminaTime = dict_read::saturatingInt(dict_read::number(world, "lastStaminaTime"));
    }
}

// An absent key leaves the prayer state alone; a "pray" entry of another kind is analysed as an
// empty dictionary.
void RVUsualMeths::initPrayData(engine::Dictionary* data)
{
    if (has(data, "pray")) {
        WorldData::shared()->prayInfo.analysis(dictOf(data, "pray"));
    }
}

// The pveLevel and the login award are assigned on every call, even without a "lord" entry. The
// other values change only when their key is sent.
void RVUsualMeths::initLordData(engine::Dictionary* data)
{
    const engine::Dictionary* lord = dictOf(data, "lord");
    WorldData* world = WorldData::shared();
    WorldNewManager::getInstance()->pveLevel = dict_read::integer(lord, "pveLevel");
    // Zero or a negative time is ignored, so the next-day time already known is not overwritten by
    // an unset one.
    if (has(lord, "nextDay") && dict_read::integer(lord, "nextDay") > 0) {
        ToolNewManager::getInstance()->nextDayTime = dict_read::integer(lord, "nextDay");
    }
    if (has(lord, "exchange")) {
        ToolNewManager::getInstance()->exchangeOpen = dict_read::flag(lord, "exchange") ? 1 : 0;
    }
    if (has(lord, "levelUp")) {
        world->lordInfo.levelUpRewardLevel = dict_read::integer(lord, "levelUp");
    }
    world->loginTreasure.canDraw = dict_read::flag(lord, "loginAward");
}

// Appends one setting per list element to those already held, in the order of the server's list.
void RVUsualMeths::initPushSettingData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "pushSetting");
    if (!list || list->empty()) {
        return;
    }
    WorldData* world = WorldData::shared();
    for (size_t i = 0; i < list->count(); ++i) {
        engine::Ref* entry = list->objectAtIndex(i);
        if (!entry) {
            break;
        }
        PushSetDataInfo* setting = PushSetDataInfo::create();
        if (!setting) {
            continue;
        }
        // An element of another kind still yields a setting, which then keeps the values it was
        // created with.
        if (const auto* dict = dynamic_cast<const engine::Dictionary*>(entry)) {
            setting->analysis(dict);
        }
        world->pushSettings.emplace_back(setting);
    }
}

// Passes the entry on only if it really is a dictionary; no empty one takes its place, so the
// merchant's state stays untouched otherwise.
void RVUsualMeths::initBusinessManData(engine::Dictionary* data)
{
    if (auto* merchant = data ? data->objectAs<engine::Dictionary>("businessMan") : nullptr) {
        ToolNewManager::getInstance()->initMerchanteInfoHandle(merchant);
    }
}
