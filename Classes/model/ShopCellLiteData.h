// One goods entry of the item shop, from a "ShopItem" row.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

// Members are initialised in the order declared here, and the row constructor's initialiser list
// follows the same order. A new field needs a place in both, because one left out of that list
// silently keeps its default from here.
class ShopCellLiteData : public engine::Ref {
public:
    ShopCellLiteData() = default;
    explicit ShopCellLiteData(const engine::Dictionary* row);
    ShopCellLiteData(const ShopCellLiteData&) = default;
    ShopCellLiteData& operator=(const ShopCellLiteData&) = default;
    ~ShopCellLiteData() override = default;

    int32_t id = 0;
    std::string icon;
    std::string notes;
    int32_t type = 0;
    int32_t type2 = 0;
    int32_t isUse = 0;
    int32_t shopItemId = 0;
    int32_t number = 0;
    int32_t isHot = 0;
    int32_t hotPriority = 0;
    int32_t group = 0;
    std::string groupName;
    int32_t showPriority = 0;
    int32_t buyLevel = 0;
    int32_t price = 0;
};
