/*
 * Turns the queue message into an array of queue records under "queue" and hands it to
 * RVUsualMeths::initQueueData in one call.
 */
#include "receive/QueueReceive.h"

#include "Ext/RVUsualMeths.h"
#include "receive/ReceiveUtil.h"

#include "DseQueue.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

void QueueReceive::handleResponse(DseQueue& message)
{
    auto* queues = engine::Array::create();
    for (const ExQueue& queue : message.queue()) {
        auto* entry = engine::Dictionary::create();
        ReceiveUtil::parseQueue(queue, entry);
        // The item id goes as text into a dictionary of its own, nested in the record that
        // parseQueue has filled.
        auto* item = engine::Dictionary::create();
        item->setObject(engine::String::createWithFormat("%d", queue.itemid()), "itemId");
        entry->setObject(item, "itemObj");
        queues->addObject(entry);
        RVUsualMeths::printRecieveMsgData(entry, "");
    }
    auto* data = engine::Dictionary::create();
    data->setObject(queues, "queue");
    RVUsualMeths::initQueueData(data);
}
