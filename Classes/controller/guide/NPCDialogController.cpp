/*
 * Keeps the latest NPC event list and the latest claim answer from the server apart by message
 * type, and sends a claim for one event by its id.
 */
#include "controller/guide/NPCDialogController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "net/NetManager.h"

#include "DceNpcOpt.pb.h"
#include "MessageTable.h"

namespace {
constexpr const char* kAnswered = "npcDialogReceiveEvent";
} // namespace

NPCDialogController* NPCDialogController::getInstance()
{
    static NPCDialogController* instance = new NPCDialogController();
    return instance;
}

void NPCDialogController::receiveMsg(const DseNpcOpt& message)
{
    if (message.type() == kListType) {
        npcEventList = message;
        return;
    }
    // Any type other than the list lands here; the answer is stored before observers are told, so
    // they can read it.
    npcEventResult = message;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kAnswered);
}

void NPCDialogController::receive(int eventId)
{
    DceNpcOpt request;
    request.set_type(kClaimType);
    request.set_npcevtid(eventId);
    NetManager::getInstance()->SendMessage(kMessageId<DceNpcOpt>, request, true);
}
