/*
 * Takes in a page of history on two paths: the chat controller gets the messages one by one from
 * last to first, the talking controller gets one dictionary with the lines in page order under
 * "msg". A failed or empty page returns before either is called.
 */
#include "receive/ChatRecordReceive.h"

#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include "DseChatReord.pb.h"

void ChatRecordReceive::handleResponse(DseChatRecord& message, int /*index*/)
{
    if (message.ret() != 0 || message.infos_size() == 0) {
        return;
    }
    const ChatThereuponInfo& blocked = WorldData::shared()->chatBlockList;
    engine::RefPtr<engine::Dictionary> history(engine::Dictionary::create());
    auto* lines = engine::Array::create();
    history->setObject(lines, "msg");
    for (const ExChatInfo& line : message.infos()) {
        if (blocked.isThereupon(line.user().userid())) {
            continue;
        }
        auto* dict = engine::Dictionary::create();
        ReceiveUtil::parseChatInfo(line, dict);
        lines->addObject(dict);
    }
    // Newest first, so that each line lands before the older ones; the controller drops blocked senders itself.
    for (int i = message.infos_size(); i-- > 0;) {
        ChatController::getInstance()->receiveChat(message.infos(i));
    }
    // Runs even when the senders on the page are all blocked; the "msg" array is then empty.
    TalkingController::getInstance()->retRequestTalking(history.get());
}
