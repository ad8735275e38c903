#include "controller/world/WorldNewManager.h"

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
