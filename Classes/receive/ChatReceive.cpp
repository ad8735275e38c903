/*
 * Hands each pushed chat line to two controllers in two forms, the message itself and a dictionary
 * built from it. For a line that the player sent, it shows a tip when the result is one of two
 * refusal codes, and passes over other results silently.
 */
#include "receive/ChatReceive.h"

#include "Ext/RVUsualMeths.h"
#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "controller/regional/RegionalController.h"
#include "receive/ReceiveUtil.h"

#include "engine/base/Dictionary.h"

#include "DseChat.pb.h"
#include "DsePushChat.pb.h"

#include <climits>

namespace {

constexpr float kHintTime = 7.0F;
constexpr float kHintDelay = 0.0F;
constexpr int kHintType = INT_MAX;

} // namespace

void ChatReceive::handleResponse(DsePushChat& message, int /*index*/)
{
    for (const ExChatInfo& line : message.infos()) {
        // A new dictionary for each line, held here until both controllers have been called.
        engine::RefPtr<engine::Dictionary> dict(engine::Dictionary::create());
        ReceiveUtil::parseChatInfo(line, dict.get());
        ChatController::getInstance()->receiveChat(line);
        TalkingController::getInstance()->receiveTalking(dict.get());
    }
}

void ChatReceive::handleResponse(DseChat& message)
{
    if (message.ret() == kRefusedText || message.ret() == kRefusedPace) {
        RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey("118"), kHintTime, kHintDelay, false,
                             kHintType);
    }
}
