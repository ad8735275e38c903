/*
 * Ties a wait to the sequence number and reconnect count read just before sending, so a reconnect
 * makes isOut false without a call to clear.
 */
#include "net/AwaitedRequest.h"

#include "net/NetManager.h"

void AwaitedRequest::markNext()
{
    const NetManager* net = NetManager::getInstance();
    m_sequence = net->getNextSequence();
    m_link = net->getReconnectCount();
    m_out = true;
}

bool AwaitedRequest::isOut() const
{
    return m_out && m_link == NetManager::getInstance()->getReconnectCount();
}

bool AwaitedRequest::answered(int index)
{
    if (!m_out || static_cast<int32_t>(index) != m_sequence) {
        return false;
    }
    m_out = false;
    return true;
}
