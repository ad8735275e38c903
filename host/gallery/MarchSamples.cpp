/*
 * Writes each sample march straight into two places, the world data's queues and the world
 * manager's marches, with no parser between.
 */
#include "host/gallery/MarchSamples.h"

#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"

namespace host::march_samples {

void putUnderWay(std::initializer_list<MarchRow> rows)
{
    WorldData* world = WorldData::shared();
    const int now = world->getWorldTime();
    auto& marches = WorldNewManager::getInstance()->marches;
    for (const MarchRow& row : rows) {
        stackInfo& queue = world->queues[row.qid];
        queue.qid = row.qid;
        queue.type = row.type;
        // The queue's uuid equals the key of the march record below, which ties the two together;
        // rows sharing an id would overwrite one march.
        queue.uuid = row.id;
        queue.key = row.name;
        queue.startTime = now - 40;
        queue.updateTime = now + 80;
        MarchInfo& march = marches[row.id];
        march.uuid = row.id;
        march.marchType = row.marchType;
        march.state = row.state;
        march.digStartTime = now - 40;
    }
}

} // namespace host::march_samples
