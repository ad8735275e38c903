#pragma once
// The item shop's goods: every "ShopItem" row, the goods on sale by goods type, and the five lists behind the item
// store's tabs, each in display order. Loaded once, on first use.

#include "model/ShopCellLiteData.h"

#include "engine/base/Ref.h"

#include <map>
#include <vector>

class ShopItemNewManager : public engine::Ref {
public:
    // Store groups ("group"); the hot list is group 5.
    static constexpr int kResourceGroup = 1;
    static constexpr int kWarGroup = 2;
    static constexpr int kBuffGroup = 3;
    static constexpr int kOtherGroup = 4;
    static constexpr int kHotGroup = 5;
    // Goods types that the item-use windows ask for.
    static constexpr int kSpeedUpGoods = 2;
    static constexpr int kResourceGoods = 3;

    static ShopItemNewManager* getInstance();
    /// Forgets the goods: the next `getInstance` reads the table again.
    static void purgeInstance();

    /// Files a goods id into one store list, behind the goods of lower or equal priority.
    void addToGoodsGroup(int group, const ShopCellLiteData& goods);
    /// The goods of an id; an id the table lacks gets a record made without a row (every number 0).
    ShopCellLiteData& getShopGoodsLiteInfoById(int goodsId);
    /// Appends id, number and price of every goods in use that delivers the item, by ascending goods id.
    void getShopGoodsListById(int itemId, std::vector<int>& ids, std::vector<int>& numbers,
                              std::vector<float>& prices) const;
    /// The goods that sell the item: the first that sells it one at a time, else the first; 0 when none does.
    int goodsSellingItem(int itemId) const;

    std::map<int, ShopCellLiteData> shopGoods;
    /// Goods ids on sale (isUse 1) by goods type, in table order.
    std::map<int, std::vector<int>> goodsByType;
    std::vector<int> warGoods;
    std::vector<int> hotGoods;
    std::vector<int> buffGoods;
    std::vector<int> resGoods;
    std::vector<int> othGoods;

private:
    ShopItemNewManager();
    std::vector<int>* listOfGroup(int group);
};
