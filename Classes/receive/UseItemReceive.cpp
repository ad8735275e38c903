/*
 * Turns an item use reply into nested dictionaries of mostly decimal strings and hands them to the
 * item manager. The handler first shows the error text of a failed reply, then builds the
 * dictionary and passes it on whether or not the use succeeded. A successful reply gets the used
 * item plus an effects dictionary, whose reward array is filled by one helper and whose other keys
 * appear only when the reply carries that part. Reward totals are sums of the granted amount and
 * what the player data holds at the moment of building.
 */
#include "receive/UseItemReceive.h"

#include "Ext/SaturatingMath.h"
#include "controller/city/ToolNewManager.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"

#include "DseUseItem.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kLastErrorCode = 9999;
/// Reward entry types.
constexpr const char* kItemReward = "7";
constexpr const char* kTroopReward = "15";
// Resource entries use their list position, 0 to 5, as type, so experience takes the next number
// and a seventh resource position would collide with it.
constexpr const char* kExperienceReward = "6";
/// Resource positions of the reward's list that are named: wood, food, iron, silver, steel, gold.
constexpr int kNamedResources = 6;
// Index of the last named resource, so it has to stay one below kNamedResources and in step with
// the order of the list in heldResource.
constexpr int kGoldPosition = 5;

bool isErrorCode(int32_t ret)
{
    return ret > 0 && ret <= kLastErrorCode;
}

engine::String* number(int32_t value)
{
    return engine::String::createWithFormat("%d", value);
}

// The cast matches the argument to %lld, because int64_t is plain long on some platforms.
engine::String* number64(int64_t value)
{
    return engine::String::createWithFormat("%lld", static_cast<long long>(value));
}

/// The player's amount of a resource position.
int64_t heldResource(int position)
{
    const WorldData* world = WorldData::shared();
    const std::array<int64_t, kNamedResources> held = {world->resources.wood,  world->resources.food,
                                                       world->resources.iron,  world->resources.silver,
                                                       world->resources.steel, world->playerInfo.gold};
    // at() throws for a position outside 0 to 5, so callers check the position first.
    return held.at(static_cast<size_t>(position));
}

// Appends in a fixed order: items, troops, resources, experience. Empty lists and zero amounts add
// nothing.
void appendRewards(const ExReward& reward, engine::Array* list)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (const ExBagItem& item : reward.item()) {
        auto* value = engine::Dictionary::create();
        value->setObject(number(item.id()), "itemId");
        // "count" is the new total and "rewardNum" the gain: 3 granted on top of 10 held gives
        // "13" and "3". The sum saturates instead of overflowing.
        value->setObject(number(saturatingAdd(item.count(), tools->getToolInfoByIdHandle(item.id())->getCNT())),
                         "count");
        value->setObject(number(item.count()), "rewardNum");
        value->setObject(engine::String::create("1"), "rewardAdd");
        auto* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(kItemReward), "type");
        entry->setObject(value, "value");
        list->addObject(entry);
    }
    for (const ExOptArmy& troop : reward.army()) {
        auto* value = engine::Dictionary::create();
        value->setObject(number(troop.id()), "itemId");
        value->setObject(number(troop.count()), "rewardNum");
        auto* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(kTroopReward), "type");
        entry->setObject(value, "value");
        list->addObject(entry);
    }
    for (int position = 0; position < reward.res_size(); ++position) {
        const int64_t amount = reward.res(position);
        // Skipping an entry does not shift the later ones, since the type comes from the position.
        // A list of 0, 500 with 2000 food held yields one entry: type "1", value "500", total
        // "2500".
        if (amount <= 0) {
            continue;
        }
        auto* entry = engine::Dictionary::create();
        // A position beyond the gold names no resource: its entry stays empty.
        if (position <= kGoldPosition) {
            entry->setObject(number(position), "type");
            entry->setObject(number64(amount), "value");
            entry->setObject(number64(saturatingAdd(amount, heldResource(position))), "total");
        }
        list->addObject(entry);
    }
    if (reward.exp() > 0) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(kExperienceReward), "type");
        entry->setObject(number(reward.exp()), "value");
        // Both operands are widened to 64 bits before the addition, so the total is not bound by
        // the 32-bit range.
        entry->setObject(number64(saturatingAdd(static_cast<int64_t>(reward.exp()),
                                                static_cast<int64_t>(WorldData::shared()->playerInfo.exp))),
                         "total");
        list->addObject(entry);
    }
}

} // namespace

engine::Dictionary* UseItemReceive::makeUseDictionary(const DseUseItem& message)
{
    auto* use = engine::Dictionary::create();
    // Only 1 to 9999 are failures; 0, negative codes and codes from 10000 up are successes.
    if (isErrorCode(message.ret())) {
        use->setObject(number(message.ret()), "errorCode");
        return use;
    }
    use->setObject(number(message.item().id()), "itemId");
    use->setObject(number(message.item().count()), "count");
    auto* effects = engine::Dictionary::create();
    auto* rewards = engine::Array::create();
    // The containers are attached before they are filled, so everything below has to write to
    // these same objects. "reward" is therefore present on every success, even as an empty array.
    effects->setObject(rewards, "reward");
    use->setObject(effects, "itemEffectObj");
    appendRewards(message.reward(), rewards);
    // "status" is left out altogether when the reply has no states, unlike "reward".
    if (message.state_size() > 0) {
        auto* states = engine::Array::create();
        for (const ExState& state : message.state()) {
            auto* entry = engine::Dictionary::create();
            entry->setObject(number(state.id()), "effNum");
            entry->setObject(number(state.val()), "effVal");
            entry->setObject(number(state.type()), "stateId");
            entry->setObject(number(state.starttime()), "startTime");
            entry->setObject(number(state.endtime()), "endTime");
            states->addObject(entry);
        }
        effects->setObject(states, "status");
    }
    if (message.has_vip()) {
        auto* vip = engine::Dictionary::create();
        vip->setObject(number(message.vip().score()), "score");
        vip->setObject(number(message.vip().vipendtime()), "vipEndTime");
        effects->setObject(vip, "vip");
    }
    if (message.has_queue()) {
        // The queue's keys go straight into the effects dictionary, beside "reward", not into one
        // of their own.
        ReceiveUtil::parseQueue(message.queue(), effects);
    }
    if (message.has_energy()) {
        const ExEnergy& energy = message.energy();
        effects->setObject(number(energy.energy()), "stamina");
        effects->setObject(number(energy.speed()), "staminaSpeed");
        effects->setObject(number(energy.lastenergytime()), "lastStaminaTime");
        effects->setObject(number(energy.maxenergy()), "maxStamina");
    }
    return use;
}

void UseItemReceive::handleResponse(DseUseItem& message, int)
{
    // No early return here: the controller also receives the failure, as a dictionary holding only
    // "errorCode".
    if (isErrorCode(message.ret())) {
        ReceiveUtil::showErrorMsg("UseItemReceive", message.type(), message.ret());
    }
    ToolNewManager::getInstance()->retUseToolHandle(makeUseDictionary(message));
}
