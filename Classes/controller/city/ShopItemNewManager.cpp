/*
 * Turns the "ShopItem" table into lookups: goods by id, ids on sale by goods type, and five
 * ordered store lists. The constructor does the loading, so the first getInstance call pays for
 * it. Each row enters shopGoods before it is filed, because addToGoodsGroup looks priorities up
 * there. The searches by item scan the same map.
 */
#include "controller/city/ShopItemNewManager.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/Dictionary.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int kOnSale = 1;
constexpr int kHot = 1;
} // namespace

namespace {
/// Lives for the whole run unless purged.
ShopItemNewManager* g_instance = nullptr;
} // namespace

ShopItemNewManager* ShopItemNewManager::getInstance()
{
    if (!g_instance) {
        g_instance = new ShopItemNewManager();
    }
    return g_instance;
}

void ShopItemNewManager::purgeInstance()
{
    if (g_instance) {
        // The pointer is cleared before the release, so a getInstance call made during destruction
        // cannot hand out the dying object.
        std::exchange(g_instance, nullptr)->release();
    }
}

ShopItemNewManager::ShopItemNewManager()
{
    engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("ShopItem");
    if (!table) {
        return;
    }
    for (const auto& entry : *table) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (!row) {
            continue;
        }
        const ShopCellLiteData goods(row);
        shopGoods[goods.id] = goods;
        if (goods.isUse == kOnSale) {
            goodsByType[goods.type].push_back(goods.id);
        }
        if (goods.isHot == kHot) {
            addToGoodsGroup(kHotGroup, goods);
        }
        // A hot goods of the hot group is filed into the hot list twice: once as hot, once by its group.
        addToGoodsGroup(goods.group, goods);
    }
}

std::vector<int>* ShopItemNewManager::listOfGroup(int group)
{
    switch (group) {
    case kResourceGroup:
        return &resGoods;
    case kWarGroup:
        return &warGoods;
    case kBuffGroup:
        return &buffGoods;
    case kOtherGroup:
        return &othGoods;
    case kHotGroup:
        return &hotGoods;
    default:
        return nullptr;
    }
}

void ShopItemNewManager::addToGoodsGroup(int group, const ShopCellLiteData& goods)
{
    // The goods' own group decides also for the hot list: hot goods without a group are filed nowhere.
    if (goods.isUse == 0 || goods.group == 0) {
        return;
    }
    std::vector<int>* list = listOfGroup(group);
    if (!list) {
        return;
    }
    // Finds the first goods with a strictly higher showPriority, so equal priorities keep their
    // filing order. With priorities 1, 3, 3 in the list, a new 2 goes in at index 1 and a new 3 at
    // the end.
    const auto later = std::find_if(list->begin(), list->end(), [&](int id) {
        const auto found = shopGoods.find(id);
        return found != shopGoods.end() && found->second.showPriority > goods.showPriority;
    });
    list->insert(later, goods.id);
}

ShopCellLiteData& ShopItemNewManager::getShopGoodsLiteInfoById(int goodsId)
{
    // An existing record is left alone; a new one gets the id that matches its key. Map nodes do
    // not move, so the reference stays valid when other goods are added.
    const auto [found, added] = shopGoods.try_emplace(goodsId);
    if (added) {
        found->second.id = goodsId;
    }
    return found->second;
}

void ShopItemNewManager::getShopGoodsListById(int itemId, std::vector<int>& ids, std::vector<int>& numbers,
                                              std::vector<float>& prices) const
{
    for (const auto& [id, goods] : shopGoods) {
        if (goods.shopItemId == itemId && goods.isUse == kOnSale) {
            ids.push_back(id);
            numbers.push_back(goods.number);
            prices.push_back(static_cast<float>(goods.price));
        }
    }
}

int ShopItemNewManager::goodsSellingItem(int itemId) const
{
    std::vector<int> ids;
    std::vector<int> numbers;
    std::vector<float> prices;
    getShopGoodsListById(itemId, ids, numbers, prices);
    // With goods 5 selling ten units and goods 8 selling one, the answer is 8; with goods 5 alone
    // it is 5.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i < numbers.size() && numbers[i] == 1) {
            return ids[i];
        }
    }
    return ids.empty() ? 0 : ids.front();
}
