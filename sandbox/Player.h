#pragma once
// A player as the sandbox keeps it: plain values, saved as JSON. Rules of later features keep their own state under
// a name of their own in `features`, so that adding one touches no shared struct.

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sandbox {

/// Positions of the resource list that travels in resource pushes and rewards.
enum class Resource : int { Wood = 0, Food = 1, Iron = 2, Silver = 3, Steel = 4, Gold = 5 };
inline constexpr int kResourceCount = 6;

struct Building {
    int32_t type = 0; // a multiple of 1000; 400000 is the main building
    int32_t level = 0;
    int32_t pos = 0;
    int32_t updateTime = 0;  // end of the running construction or upgrade; 0 when none
    int32_t produceTime = 0; // production counts from here
    int32_t store = 0;

    /// The building's id, which is also its key: type * 1000 + position.
    int32_t id() const { return type * 1000 + pos; }
};

struct Queue {
    int32_t id = 0;
    int32_t type = 0; // 0 building, 1-4 training, 5 traps, 6 healing, 9 research
    int32_t itemId = 0;
    int32_t bldType = 0;
    int32_t bldPos = 0;
    int32_t endTime = 0; // 0: the slot is open
    int32_t startTime = 0;
    int32_t updateTime = 0; // end of the running job; 0 when idle
    bool canHelp = false;
    bool hasHelp = false;
};

struct Troop {
    int32_t id = 0;
    int32_t level = 0;
    int32_t free = 0;
    int32_t march = 0;
    int32_t train = 0;
    int32_t hurt = 0;
    int32_t cure = 0;
    int32_t updateTime = 0;
};

struct BagItem {
    BagItem() = default;
    BagItem(int32_t itemId, int32_t units) : id(itemId), count(units) {}

    int32_t id = 0;
    int32_t count = 0;
    /// The expiry times (the sandbox's clock, seconds) of the units that have one, the latest first; the other units
    /// of the count last for ever.
    std::vector<int32_t> timeList;
};

struct Equipment {
    int32_t id = 0;
    int32_t type = 0;
    int32_t exp = 0;
    int32_t level = 1;
    bool worn = false;
};

struct Player {
    std::string uid;
    std::string openId;
    std::string name;
    int32_t pic = 0;
    int32_t level = 1;
    int32_t exp = 0;
    int64_t region = 0;
    int32_t registTime = 0;
    int32_t guideStep = 0;
    int32_t levelUp = 1;
    int32_t cityGrid = 0; // index of the city's tile on the world map
    int32_t stamina = 0;
    int32_t maxStamina = 0;
    int32_t lastStaminaTime = 0;
    int32_t vipScore = 0;
    std::array<int64_t, kResourceCount> resources{};
    std::vector<int32_t> openedPos;
    std::vector<Building> buildings;
    std::vector<Queue> queues;
    std::vector<Troop> troops;
    std::vector<BagItem> bag;
    std::vector<Equipment> equipment;
    std::map<std::string, nlohmann::json> features;

    int64_t& resource(Resource r) { return resources.at(static_cast<size_t>(r)); }
    int64_t resource(Resource r) const { return resources.at(static_cast<size_t>(r)); }
    Building* building(int32_t id);
    Queue* queue(int32_t id);
};

// Missing keys keep their defaults, so that a save written before a field existed still loads.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Building, type, level, pos, updateTime, produceTime, store)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Queue, id, type, itemId, bldType, bldPos, endTime, startTime,
                                                updateTime, canHelp, hasHelp)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Troop, id, level, free, march, train, hurt, cure, updateTime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BagItem, id, count, timeList)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Equipment, id, type, exp, level, worn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Player, uid, openId, name, pic, level, exp, region, registTime,
                                                guideStep, levelUp, cityGrid, stamina, maxStamina, lastStaminaTime,
                                                vipScore, resources, openedPos, buildings, queues, troops, bag,
                                                equipment, features)

} // namespace sandbox
