/*
 * Holds the item records and keeps their counts current. The constructor builds the records and
 * the id lists from the "items" table; initToolInfo then sets all counts from a full list, while
 * pushAddToolHandle and addItems change one record and post kToolChanged. Gift contents and the
 * merchant's state arrive through their own init methods. The records live in a map, so pointers
 * to them stay valid while other items are added.
 */
#include "controller/city/ToolNewManager.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include <algorithm>
#include <cstdlib>

namespace {

ToolNewManager* s_instance = nullptr;

/// The merchant state that the login reports open.
constexpr int kMerchantOpen = 2;
/// The text of goods that need a newer client.
constexpr const char* kNewerClientKey = "240029";

std::vector<std::string> versionParts(const std::string& version)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(version, ".", parts);
    return parts;
}

int toInt(const std::string& text)
{
    return engine::String(text).intValue();
}

} // namespace

ToolNewManager* ToolNewManager::getInstance()
{
    if (!s_instance) {
        s_instance = new ToolNewManager();
    }
    return s_instance;
}

void ToolNewManager::purgeToolData()
{
    // A call-back that still holds the manager keeps it alive until it lets go.
    if (ToolNewManager* old = std::exchange(s_instance, nullptr)) {
        old->release();
    }
}

ToolNewManager::ToolNewManager()
{
    engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
    if (!table) {
        return;
    }
    for (const auto& entry : *table) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (!row) {
            continue;
        }
        const int key = toInt(entry.key);
        // The record is stored before its id is ordered, because the search below reads the orders
        // from toolInfoMap. The reference stays good, as map nodes do not move.
        ToolDataInfo& record = toolInfoMap[key] = ToolDataInfo(row);
        allToolIds.push_back(record.id);
        std::vector<int>& ofType = typeToolList[record.type];
        // Stops at the first strictly higher order: with orders 10, 20, 20 present, a new 20 goes
        // last and a new 15 goes in at index 1.
        const auto later = std::find_if(ofType.begin(), ofType.end(), [&](int id) {
            const auto found = toolInfoMap.find(id);
            return found != toolInfoMap.end() && found->second.order > record.order;
        });
        ofType.insert(later, record.id);
    }
}

ToolNewManager::~ToolNewManager() = default;

// Ids -200001 and 200001 give the same record. Because the lookup can insert, code that only wants
// to know whether an item exists should use find on toolInfoMap.
ToolDataInfo* ToolNewManager::getToolInfoByIdHandle(int id)
{
    // A negative id names the time-limited units of the same item.
    return &toolInfoMap[std::abs(id)];
}

// The walk goes over the records, not the list, so that items the server leaves out are reset to
// none held. Null data or a missing list therefore empties the whole backpack, and list entries
// with unknown ids have no effect.
void ToolNewManager::initToolInfo(engine::Dictionary* data)
{
    const engine::Array* list = data ? data->objectAs<engine::Array>("items") : nullptr;
    for (auto& [key, record] : toolInfoMap) {
        const engine::Dictionary* match = nullptr;
        if (list) {
            for (const auto& object : *list) {
                const auto* item = dynamic_cast<const engine::Dictionary*>(object.get());
                // The first entry with the id wins; later duplicates are not read.
                if (item && dict_read::integer(item, "itemId") == key) {
                    match = item;
                    break;
                }
            }
        }
        if (match) {
            record.SetDataFromServer(match);
        } else {
            record.setItemCount(0);
            record.expiryStamps.clear();
        }
    }
    // The comparison goes through getInstance, so this method must not run inside the constructor,
    // where s_instance is not yet set.
    std::sort(makeTools.begin(), makeTools.end(), sortMakeTool);
}

void ToolNewManager::pushAddToolHandle(engine::Dictionary* item)
{
    const auto found = toolInfoMap.find(dict_read::integer(item, "itemId"));
    if (found == toolInfoMap.end()) {
        return;
    }
    found->second.SetDataFromServer(item);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kToolChanged);
}

void ToolNewManager::addItems(int id, int count, const std::string& textId)
{
    ToolDataInfo* record = getToolInfoByIdHandle(id);
    record->setCNT(count);
    if (!textId.empty()) {
        record->idText = textId;
    }
    // The record is already updated when listeners run. They receive the id as passed in, with its
    // sign.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kToolChanged,
                                                                                         engine::Integer::create(id));
}

int ToolNewManager::getTotalCountInBagHandle() const
{
    // Counts kinds, not units: 50 of one item and 2 of another give 2.
    return static_cast<int>(std::count_if(allToolIds.begin(), allToolIds.end(), [this](int id) {
        const auto found = toolInfoMap.find(id);
        return found != toolInfoMap.end() && found->second.getCNT() > 0;
    }));
}

int ToolNewManager::getSPDItemHandle(int queueType) const
{
    // Map order decides, so the matching item with the lowest key is chosen even when a later one
    // fits the queue type more exactly.
    for (const auto& [key, record] : toolInfoMap) {
        if (record.type == kSpeedUpType && (record.type2 == queueType || record.type2 == kEveryQueue) &&
            record.getCNT() > 0) {
            return record.id;
        }
    }
    return -1;
}

const std::vector<ToolGiftInfo>* ToolNewManager::findToolRewardsHandle(int id) const
{
    // An unknown id gives null without leaving an empty entry behind, which operator[] would do.
    const auto found = toolGifts.find(id);
    return found == toolGifts.end() ? nullptr : &found->second;
}

void ToolNewManager::addToNewGoodsListHandle(int id)
{
    // The check keeps ids unique, which lets removeFromNewGoodsListHandle stop after one erase.
    if (std::find(newGoodsList.begin(), newGoodsList.end(), id) == newGoodsList.end()) {
        newGoodsList.push_back(id);
    }
}

void ToolNewManager::removeFromNewGoodsListHandle(int id)
{
    if (const auto found = std::find(newGoodsList.begin(), newGoodsList.end(), id); found != newGoodsList.end()) {
        newGoodsList.erase(found);
    }
}

bool ToolNewManager::isNewVersionGoodsHandle(const std::string& version) const
{
    if (version.empty()) {
        return false;
    }
    const std::vector<std::string> goods = versionParts(version);
    const std::vector<std::string> client = versionParts(WorldData::shared()->clientVersion);
    // A different number of parts counts as needing a newer client, without opening the panel:
    // "1.2" against "1.2.0" returns true here.
    if (goods.size() != client.size()) {
        return true;
    }
    // Each part is compared on its own: a higher client part does not settle the comparison.
    for (size_t i = 0; i < goods.size(); ++i) {
        // Parts are compared as numbers, so client part 10 ranks above goods part 9, which a text
        // comparison would reverse.
        if (toInt(client[i]) < toInt(goods[i])) {
            YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey(kNewerClientKey));
            return true;
        }
    }
    return false;
}

void ToolNewManager::initToolAward(engine::Dictionary* login)
{
    const engine::Array* store = login ? login->objectAs<engine::Array>("store") : nullptr;
    if (!store) {
        return;
    }
    for (const auto& object : *store) {
        const engine::Dictionary* element = RVUsualMeths::dynamciCaseDict(object.get());
        const int itemId = dict_read::integer(element, "id");
        const auto* rewards = element->objectAs<engine::Array>("reward");
        if (!rewards) {
            continue;
        }
        for (const auto& reward : *rewards) {
            // Entries are added to what the item already has; nothing is cleared first.
            toolGifts[itemId].emplace_back(RVUsualMeths::dynamciCaseDict(reward.get()));
        }
    }
}

void ToolNewManager::initMerchanteInfoHandle(engine::Dictionary* section)
{
    // Other values leave merchante_state as it was, so a closed merchant is not recorded here.
    if (dict_read::has(section, "isOpen") && dict_read::integer(section, "isOpen") == 1) {
        merchante_state = kMerchantOpen;
    }
}

bool sortMakeTool(int itemA, int itemB)
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    // The strict comparison gives false for equal values, as std::sort requires; items with equal
    // make1 have no fixed order among themselves.
    return tools->getToolInfoByIdHandle(itemA)->make1 > tools->getToolInfoByIdHandle(itemB)->make1;
}
