/*
 * Turns a server queue dictionary into a queue record and derives the key under which the job is
 * listed. Building queues take their key from the building controller and also hand it the
 * building's position and type; other listed types compute theirs from item id and type. The
 * record also picks the clock its times are measured against.
 */
#include "model/StackInfo.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/world/WorldNewManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include <string>

namespace {

/// A list key is item id × 100 + type.
constexpr int32_t kListKeyFactor = 100;

bool hasListKey(int32_t type)
{
    return (type >= 1 && type <= 7) || type == 9 || type == 10;
}

} // namespace

stackInfo::stackInfo(const engine::Dictionary* queue)
{
    qid = dict_read::integer(queue, "qid");
    type = dict_read::integer(queue, "type");
    uuid = dict_read::text(queue, "uuid");
    endTime = dict_read::integer(queue, "endTime");
    updateTime = dict_read::integer(queue, "updateTime");
    startTime = dict_read::integer(queue, "startTime");
    // Without the key the default stays, so help cannot be asked for.
    if (dict_read::has(queue, "isHelped")) {
        canAskHelp = dict_read::integer(queue, "isHelped") == 0;
    }
    itemId = dict_read::integer(queue, "itemId");
    bldType = dict_read::integer(queue, "bldType");
    if (itemId == 0) {
        key.clear();
    } else if (type == queue_type::kBuilding) {
        const int32_t position = dict_read::integer(queue, "pos");
        // Must follow the zero test above, which looks at the item id the server sent.
        itemId = bldType;
        key = std::to_string(FunctionBuildingController::getBuildingKey(bldType, position));
        engine::RefPtr<engine::Dictionary> building(engine::Dictionary::create());
        building->setObject(engine::String::createWithFormat("%d", position), "pos");
        building->setObject(engine::String::createWithFormat("%d", bldType), "itemId");
        FunctionBuildingController::getInstance()->postBuildingQueue(building.get());
    } else if (hasListKey(type)) {
        // Item 2105 of type 6 gives "210506". The product is widened to 64 bits because ids above
        // about 21 million would overflow 32.
        key = std::to_string(int64_t{itemId} * kListKeyFactor + type);
    }
}

stackInfo::stackInfo(const stackInfo& other) : engine::Ref(other)
{
    *this = other;
    // A copied building queue takes its building type as item id, whatever the source held there.
    if (type == queue_type::kBuilding) {
        itemId = bldType;
    }
}

double stackInfo::getTime() const
{
    if (type == queue_type::kWorldClock) {
        return WorldNewManager::getTime();
    }
    return static_cast<double>(WorldData::shared()->getWorldTime());
}
