#include "controller/world/WorldNewManager.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

WorldNewManager* WorldNewManager::getInstance()
{
    static WorldNewManager instance;
    return &instance;
}

engine::Vec2 WorldNewManager::getCityPosByCityIndex(uint32_t index)
{
    if (index == 0 || index >= kIndexLimit) {
        return {1, 1};
    }
    return {static_cast<float>(index % kMapWidth), static_cast<float>(index / kMapWidth)};
}

uint32_t WorldNewManager::getCityIndexByCityPos(const engine::Vec2& position)
{
    if (!(position.x > 0 && position.x <= kMapWidth && position.y > 0 && position.y <= kMapHeight)) {
        return 0;
    }
    return static_cast<uint32_t>(position.x) + static_cast<uint32_t>(position.y) * kMapWidth;
}

int32_t WorldNewManager::getSpecialCityTypeByCityIndex(int32_t index)
{
    constexpr int32_t kNone = -1;
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("special_city");
    if (!table) {
        return kNone;
    }
    for (const auto& entry : *table) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (!row) {
            continue;
        }
        const engine::Vec2 position(static_cast<float>(row->valueForKey("posx").intValue()),
                                    static_cast<float>(row->valueForKey("posy").intValue()));
        if (static_cast<int64_t>(getCityIndexByCityPos(position)) == index) {
            return row->valueForKey("type").intValue();
        }
    }
    return kNone;
}
