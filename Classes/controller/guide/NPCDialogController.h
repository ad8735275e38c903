#pragma once
// The city's NPC events: the open events as the server last listed them, the answer to the last claim, and the
// claim itself.

#include "DseNpcOpt.pb.h"

class NPCDialogController {
public:
    static constexpr int kListType = 1;
    static constexpr int kClaimType = 2;

    static NPCDialogController* getInstance();

    void receiveMsg(const DseNpcOpt& message);
    /// The dispatcher's entry for message 564.
    static void handleMessage(DseNpcOpt& message) { getInstance()->receiveMsg(message); }
    bool hasNpcEvent() const { return npcEventList.npcevents_size() > 0; }
    void receive(int eventId);
    void requestCheck() {}

    /// The last list of open events.
    DseNpcOpt npcEventList;
    /// The last answer to a claim.
    DseNpcOpt npcEventResult;

private:
    NPCDialogController() = default;
};
