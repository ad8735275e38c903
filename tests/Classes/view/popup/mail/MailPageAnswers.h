// How the server may answer a mail page request, for the tests of the lists that load more on a pull.
#pragma once

#include "DseMailOpt.pb.h"
#include "net/NetManager.h"
#include "receive/MailOptReceive.h"

namespace mailtest {

enum class PageAnswer { Refused, Empty, OtherRequest, LinkLost };

struct PageAnswerCase {
    const char* what;
    PageAnswer answer;
    bool asksAgain;
};

/// Answers the request sent as `sequence` with `reply` as the case says: refused, empty, as the answer to another
/// request (refused, so that it adds nothing), or not at all, the link being lost.
inline void answerPage(PageAnswer answer, DseMailOpt reply, int sequence)
{
    switch (answer) {
    case PageAnswer::Refused:
        reply.set_ret(17);
        MailOptReceive::handleResponse(reply, sequence);
        break;
    case PageAnswer::Empty:
        MailOptReceive::handleResponse(reply, sequence);
        break;
    case PageAnswer::OtherRequest:
        reply.set_ret(17);
        MailOptReceive::handleResponse(reply, sequence + 1);
        break;
    case PageAnswer::LinkLost:
        NetManager::getInstance()->ReConnect();
        break;
    }
}

} // namespace mailtest
