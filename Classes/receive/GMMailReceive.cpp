/*
 * Turns replies to support requests into notices, picked by the operation echoed in the reply. The
 * list notice carries an array of dialog dictionaries, the read notice a dictionary with the
 * dialog's id, and the send notice nothing. A reply whose result is not 1 posts no notice.
 */
#include "receive/GMMailReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "receive/RecordForms.h"

#include "DseGMMail.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

using record_forms::Writer;

namespace {

/// Success is 1 for these replies.
constexpr int32_t kSuccess = 1;
/// The echoed operations.
constexpr int32_t kList = 1;
constexpr int32_t kSend = 2;
constexpr int32_t kRead = 3;
/// A dialog answered and not yet seen.
constexpr int32_t kUnseenAnswer = 1;
/// Who wrote a line.
constexpr int32_t kFromPlayer = 1;
constexpr int32_t kFromSupport = 2;

// Flattens a dialog into one dictionary. Lines from the same side share their keys, and the time
// is taken from the player's lines alone. A dialog without a support line gets no "answer" key.
engine::Dictionary* dialogDict(const GMMailDialog& dialog)
{
    Writer writer(engine::Dictionary::create());
    writer.decimal("id", dialog.id())
        .text("new", dialog.state() == kUnseenAnswer ? "1" : "0")
        .decimal("state", dialog.state())
        .text("title", dialog.title());
    for (const GMMailOne& line : dialog.chat()) {
        if (line.from() == kFromPlayer) {
            writer.text("question", line.content()).decimal("time", line.time());
        } else if (line.from() == kFromSupport) {
            writer.text("answer", line.content());
        }
    }
    return writer.dict();
}

} // namespace

void GMMailReceive::handleGMMailResponse(DseGMMail& reply, int /*unused*/)
{
    if (reply.ret() != kSuccess) {
        return;
    }
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    switch (reply.back().type()) {
    case kList: {
        auto* dialogs = engine::Array::create();
        for (const GMMailDialog& dialog : reply.list()) {
            dialogs->addObject(dialogDict(dialog));
        }
        bus->postNotification("msg_get_gm_maillist_back", dialogs);
        break;
    }
    case kSend:
        bus->postNotification("msg_get_gm_mailsend_back");
        break;
    case kRead: {
        Writer writer(engine::Dictionary::create());
        writer.decimal("id", reply.back().id());
        bus->postNotification("msg_get_gm_mailread_back", writer.dict());
        break;
    }
    default:
        break;
    }
}
