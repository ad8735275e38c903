// One running queue: a building, training, research, healing or other timed job.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

/// Queue types the record treats apart.
namespace queue_type {
inline constexpr int32_t kBuilding = 0;
/// Counts with the world map's clock.
inline constexpr int32_t kWorldClock = 8;
inline constexpr int32_t kDefault = 20;
} // namespace queue_type

class stackInfo : public engine::Ref {
public:
    stackInfo() = default;
    /// From a queue dictionary; a building queue refreshes its building's next-level record.
    explicit stackInfo(const engine::Dictionary* queue);
    stackInfo(const stackInfo& other);
    stackInfo& operator=(const stackInfo&) = default;
    ~stackInfo() override = default;

    /// Now, on the clock this queue counts against.
    double getTime() const;

    int32_t qid = 0;
    int32_t type = queue_type::kDefault;
    /// For a building queue the building type.
    int32_t itemId = 0;
    int32_t bldType = 0;
    bool canAskHelp = false;
    int32_t endTime = 0;
    int32_t updateTime = 0;
    int32_t startTime = 0;
    /// The building key for a building queue, item id × 100 + type for types 1 to 7, 9 and 10, else empty.
    std::string key;
    std::string uuid;
};
