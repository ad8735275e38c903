// Reply callbacks, filed by sequence number.
#include "net/NetManager.h"

#include "engine/actions/ActionInstant.h"

void NetManager::setCallbackFunc(engine::CallFuncO* callback)
{
    m_callbacks.push_back({m_nextSequence, callback});
}

void NetManager::executeCallbackFunc(int index, engine::Ref* object)
{
    for (auto entry = m_callbacks.begin(); entry != m_callbacks.end(); ++entry) {
        if (entry->sequence != index) {
            continue;
        }
        // Taken off the list first, so that a callback that files or runs others leaves the list whole.
        engine::RefPtr<engine::CallFuncO> callback = std::move(entry->callback);
        m_callbacks.erase(entry);
        if (callback) {
            callback->setObject(object);
            callback->execute();
        }
        return;
    }
}
