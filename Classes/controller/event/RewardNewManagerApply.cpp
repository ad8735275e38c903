// Applying a granted reward list to the player's state, and the reward text.
#include "controller/event/RewardNewManager.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

namespace {

using namespace reward_type;

/// Experience first, power right behind it, the rest in their order.
std::vector<engine::Dictionary*> reordered(const engine::Array* rewards)
{
    std::vector<engine::Dictionary*> list;
    for (const auto& element : *rewards) {
        engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(element.get());
        const int type = dict_read::integer(entry, "type");
        // Experience moves to the very front, and power goes second only if experience already
        // leads. Goods, power, experience in that order builds up as [goods], [power, goods],
        // [experience, power, goods].
        if (type == kExp) {
            list.insert(list.begin(), entry);
        } else if (type == kPower) {
            const bool behindExp = !list.empty() && dict_read::integer(list.front(), "type") == kExp;
            list.insert(behindExp ? list.begin() + 1 : list.begin(), entry);
        } else {
            list.push_back(entry);
        }
    }
    return list;
}

/// The amount of the player's state that a reward type's total replaces; null for the others.
int32_t* resourceMember(int type)
{
    ShortageInfo& res = WorldData::shared()->resources;
    // Names of types and fields do not line up: kStone's total lands in silver and kSilver's in
    // steel. retRewardHandle() dereferences the result unchecked, so a type added to its shared
    // case group needs an entry here too.
    switch (type) {
    case kWood:
        return &res.wood;
    case kFood:
        return &res.food;
    case kIron:
        return &res.iron;
    case kStone:
        return &res.silver;
    case kSilver:
        return &res.steel;
    case kChip:
        return &res.chips;
    case kDiamond:
        return &res.diamonds;
    case kExp:
        return &WorldData::shared()->playerInfo.exp;
    default:
        return nullptr;
    }
}

void appendTriple(engine::Array* triples, int type, int second, int third)
{
    // The numbers go in flat, so triple n starts at index 3 * n; adding only part of a triple
    // would shift those after it.
    triples->addObject(engine::Integer::create(type));
    triples->addObject(engine::Integer::create(second));
    triples->addObject(engine::Integer::create(third));
}

int tripleAt(const engine::Array* triples, size_t index)
{
    const auto* value = triples->objectAt<engine::Integer>(index);
    // An element not found as an Integer reads as 0, which in the type slot means kWood.
    return value ? value->getValue() : 0;
}

} // namespace

std::string RewardNewManager::retRewardHandle(engine::Array* rewards, bool withText)
{
    if (rewards == nullptr || rewards->empty()) {
        return {};
    }
    engine::Array* triples = engine::Array::create();
    const std::vector<engine::Dictionary*> list = reordered(rewards);
    // The entries stay alive in the triples' source until the loop is done.
    engine::Array* keep = engine::Array::createWithArray(rewards);
    // The caller's array is emptied before anything is applied, so handing it in again returns at
    // the check above and cannot add its goods twice.
    rewards->removeAllObjects();
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    for (engine::Dictionary* entry : list) {
        const int type = dict_read::integer(entry, "type");
        const bool hasTotal = dict_read::has(entry, "total");
        switch (type) {
        case kWood:
        case kFood:
        case kIron:
        case kStone:
        case kSilver:
        case kChip:
        case kDiamond:
        case kExp:
            // The total overwrites the amount while "value" only feeds the text: total 5000 with
            // value 200 sets wood to 5000 and shows 200. Without a total the state stays as it is,
            // yet the triple is still added.
            if (hasTotal) {
                *resourceMember(type) = dict_read::saturatingInt(dict_read::number(entry, "total"));
            }
            appendTriple(triples, type, dict_read::integer(entry, "value"), 0);
            break;
        case kGold:
            if (hasTotal) {
                player.gold = dict_read::value(entry, "total").longValue();
            }
            appendTriple(triples, type, dict_read::integer(entry, "value"), 0);
            break;
        case kPower:
            if (hasTotal) {
                player.power = dict_read::number(entry, "total");
            }
            appendTriple(triples, type, dict_read::integer(entry, "value"), 0);
            break;
        case kGoods: {
            const engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(entry->objectForKey("value"));
            const int32_t itemId = dict_read::integer(value, "itemId");
            const int32_t count = dict_read::integer(value, "count");
            // No total is read for goods; the count goes to addItems() instead. An entry without
            // "itemId" skips that call but still leaves a triple.
            if (dict_read::has(value, "itemId")) {
                ToolNewManager::getInstance()->addItems(itemId, count, std::to_string(itemId));
            }
            appendTriple(triples, type, itemId, count);
            break;
        }
        case kEquip: {
            const engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(entry->objectForKey("value"));
            // The third slot is a fixed 1 because flyRewardHandle() shows that slot as the count
            // of equipment.
            appendTriple(triples, type, dict_read::integer(value, "itemId"), 1);
            break;
        }
        default:
            // kGeneral, kHonor and kAlliancePoint land here, so they change no state and do not
            // appear in the text.
            break;
        }
    }
    keep->removeAllObjects();
    // Posted after the loop so that observers find the new totals in place, once for each
    // non-empty list.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("city_resources_update");
    return withText ? flyRewardHandle(triples) : std::string();
}

std::string RewardNewManager::flyRewardHandle(const engine::Array* triples) const
{
    std::string text;
    if (triples == nullptr) {
        return text;
    }
    constexpr size_t kTriple = 3;
    // Leftover numbers at the end are ignored: with 7 elements the loop reads at 0 and 3 and stops
    // at 6, as 6 + 3 exceeds 7.
    for (size_t i = 0; i + kTriple <= triples->count(); i += kTriple) {
        const int type = tripleAt(triples, i);
        const int second = tripleAt(triples, i + 1);
        const int third = tripleAt(triples, i + 2);
        std::string piece = getNameByTypeHandle(type, second);
        if (type != kGeneral) {
            // Items and equipment carry their id second and their count third.
            piece += " + " + RV_CMD_ITOA(type == kGoods || type == kEquip ? third : second);
        }
        text += piece + "  ";
    }
    return text;
}

engine::Array* RewardNewManager::retRewardArrHandle(const engine::Array* rewards) const
{
    if (rewards == nullptr || rewards->empty()) {
        return nullptr;
    }
    engine::Array* triples = engine::Array::create();
    for (engine::Dictionary* entry : reordered(rewards)) {
        const int type = dict_read::integer(entry, "type");
        if (type == kGeneral) {
            continue;
        }
        if (type == kGoods) {
            const engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(entry->objectForKey("value"));
            const int32_t itemId = dict_read::integer(value, "itemId");
            const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
            // The third slot is the entry's count less what getCNT() reports at this moment: 8
            // with 5 held gives 3, and the full 8 if the item is not found. It can turn negative.
            appendTriple(triples, type, itemId, dict_read::integer(value, "count") - (item ? item->getCNT() : 0));
            continue;
        }
        appendTriple(triples, type, dict_read::integer(entry, "value"), 0);
    }
    return triples;
}

int RewardNewManager::getRewardCountInArrayByIndexHandle(const engine::Array* rewards, int n) const
{
    const engine::Array* triples = retRewardArrHandle(rewards);
    constexpr int kTriple = 3;
    // Here n counts the reordered triples without generals, not the caller's entries. Triple 1
    // covers indexes 3 to 5, so 1 * 3 + 2 = 5 must be below the count. A negative n is refused
    // before the cast could make it huge.
    if (triples == nullptr || n < 0 || static_cast<size_t>(n * kTriple + 2) >= triples->count()) {
        return 0;
    }
    const auto at = static_cast<size_t>(n * kTriple);
    return tripleAt(triples, at) == kGoods ? tripleAt(triples, at + 2) : tripleAt(triples, at + 1);
}

std::string RewardNewManager::getRewardNameInArrayByIndexHandle(const engine::Array* rewards, int n) const
{
    // Built from the same triples as the count, so the same n names the reward whose count the
    // method above returns.
    const engine::Array* triples = retRewardArrHandle(rewards);
    constexpr int kTriple = 3;
    if (triples == nullptr || n < 0 || static_cast<size_t>(n * kTriple + 2) >= triples->count()) {
        return {};
    }
    const auto at = static_cast<size_t>(n * kTriple);
    return getNameByTypeHandle(tripleAt(triples, at), tripleAt(triples, at + 1));
}
