// The mail operation replies: dispatch, list pages, shared reports, briefings, reads, rewards and deletes.
#include "receive/MailOptReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/ReceiveUtil.h"

#include "DseMailOpt.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <array>
#include <climits>
#include <string>

namespace {

// Results from 1 to 9999 bring up an error message. Others, such as -1 or 10000, show none, yet
// the sub-handlers that check the result still take any value but 0 as a refusal.
constexpr int kFirstErrorCode = 1;
constexpr int kLastErrorCode = 9999;
constexpr float kTipSeconds = 7.0f;
constexpr int kTipNumber = INT_MAX;
constexpr const char* kRewardSound = "ui_reward02";

using Handler = void (*)(DseMailOpt&, int);

struct Route {
    int type;
    Handler handler;
};

// The search runs from the top and stops at the first match, so a second row for the same type
// would have no effect. A type without a row runs no handler. Both send types share one handler,
// which reads the type again to tell a new mail from a reply.
constexpr std::array kRoutes = {
    Route{mail_op::kSendNew, &MailOptReceive::playerOrAllianceMailBack},
    Route{mail_op::kSendReply, &MailOptReceive::playerOrAllianceMailBack},
    Route{mail_op::kListPage, &MailOptReceive::getMailListBack},
    Route{mail_op::kOpen, &MailOptReceive::openMailBack},
    Route{mail_op::kOpenAlliance, &MailOptReceive::OpenAllianceMailBack},
    Route{mail_op::kOpenDialog, &MailOptReceive::openDialogMailBack},
    Route{mail_op::kSharedReport, &MailOptReceive::getReportBack},
    Route{mail_op::kBriefingList, &MailOptReceive::getMailListByTypeBack},
    Route{mail_op::kMarkRead, &MailOptReceive::markReadBack},
    Route{mail_op::kMarkGroupRead, &MailOptReceive::markReadAllBack},
    Route{mail_op::kReward, &MailOptReceive::getMailRewardBack},
    Route{mail_op::kMarkBriefingRead, &MailOptReceive::markBriefingReadBack},
    Route{mail_op::kDelete, &MailOptReceive::deleteMailBack},
    Route{mail_op::kDeleteGroup, &MailOptReceive::deleteAllBack},
};

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

} // namespace

void MailOptReceive::handleResponse(DseMailOpt& reply, int index)
{
    // Showing the error does not end the dispatch. The sub-handler still runs and checks the
    // result itself, since a refusal can leave work to do: OpenAllianceMailBack runs its callback
    // either way.
    if (reply.ret() >= kFirstErrorCode && reply.ret() <= kLastErrorCode) {
        ReceiveUtil::showErrorMsg("MailOptReceive", reply.type(), reply.ret());
    }
    for (const Route& route : kRoutes) {
        if (route.type == reply.type()) {
            route.handler(reply, index);
            break;
        }
    }
    // A refused or empty page posts nothing else: the window that asked for it learns here that it may ask again.
    if (reply.type() == mail_op::kListPage || reply.type() == mail_op::kOpenDialog) {
        post(notice_mail::kPageAnswered, engine::Integer::create(index));
    }
}

void MailOptReceive::getMailListBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    WorldData* world = WorldData::shared();
    const int count = reply.mail_size();
    // Page 0 replaces the held mails, later pages join them. With 40 mails held, a page 0 of 20
    // clears the store first, a page 1 of 20 leaves the 40 in place, and so does an empty page 0.
    if (count > 0 && !world->mails.empty() && reply.page() == 0) {
        world->mails.clear();
    }
    PostController* posts = PostController::getInstance();
    for (const ExMail& mail : reply.mail()) {
        auto* dict = engine::Dictionary::create();
        ReceiveUtil::parseMailInfo(mail, dict, false);
        posts->addPost(dict, false, false);
    }
    ReceiveUtil::parseMailUnReadCount(reply.unread(), false);
    world->mailCounts.totalMails = reply.total();
    auto* page = engine::Dictionary::create();
    page->setObject(engine::String::create(std::to_string(reply.mailgroup())), "group");
    // "add" is present for later pages only, so its absence marks a first page. Page 2 with 15
    // mails gives "add" the text "15"; a later page without mails gives "0".
    if (reply.page() > 0) {
        page->setObject(engine::String::create(std::to_string(count)), "add");
    }
    post(notice_mail::kListChange, page);
}

void MailOptReceive::getReportBack(DseMailOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    // Stays null when a successful reply holds no mail. The callback still runs then, so it has to
    // accept null. Only the first mail of the reply is read.
    engine::Dictionary* dict = nullptr;
    if (reply.mail_size() > 0) {
        dict = engine::Dictionary::create();
        ReceiveUtil::parseMailInfo(reply.mail(0), dict, true);
    }
    NetManager::getInstance()->executeCallbackFunc(index, dict);
}

void MailOptReceive::getMailListByTypeBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() == 0) {
        MailNewManager::getInstance()->saveServerMailsByMailType(reply);
    }
}

void MailOptReceive::markReadBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() == 0) {
        ReceiveUtil::parseMailUnReadCount(reply.unread(), true);
    }
}

void MailOptReceive::markReadAllBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() == 0) {
        ReceiveUtil::parseMailUnReadCount(reply.unread(), true);
    }
}

void MailOptReceive::getMailRewardBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey("160025"), kTipSeconds, 0.0f, false,
                         kTipNumber);
    // A reply without its mail still gives the hint and the sound; there is no mail to mark or name.
    if (reply.mail_size() > 0) {
        const std::string uid = std::to_string(reply.mail(0).id());
        auto& mails = WorldData::shared()->mails;
        // Looked up with find, because indexing could add an empty record for a mail that is not
        // held. The mark is set before the notices go out, so observers that read the record see
        // it; the notices are posted even when no record was found.
        if (const auto found = mails.find(uid); found != mails.end() && found->second) {
            found->second->rewardStatus = 1;
        }
        post(notice_mail::kGetRewardRefresh, engine::String::create(uid));
        post(notice_mail::kReloadMore);
    }
    SoundNewManager::sharedSound()->playEffects(kRewardSound);
}

// Nothing in this reply changes client state. The row in the table still leads here, and an error
// code in the message range has already been shown by handleResponse.
void MailOptReceive::markBriefingReadBack(DseMailOpt& /*reply*/, int /*index*/) {}

void MailOptReceive::deleteMailBack(DseMailOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    ReceiveUtil::parseMailUnReadCount(reply.unread(), false);
    // Fault mended: only the reply to the batch request finishes the selection; the reply to a single delete
    // leaves the ticked mails, which the server still holds, where they are.
    PostController* posts = PostController::getInstance();
    if (posts->isBatchDeleteReply(index)) {
        posts->endRemoveAllOpPosts(nullptr);
    }
    // Asked for after a single delete and a batch delete alike, once the unread counts and any
    // finished selection have been dealt with.
    MailNewManager::getInstance()->requestBriefingList(MailNewManager::kBattleBriefing, 0);
}

void MailOptReceive::deleteAllBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    // The reload notice goes out before the new briefing request, so its observers run before that
    // request is made.
    post(notice_mail::kReloadMore);
    MailNewManager::getInstance()->requestBriefingList(MailNewManager::kBattleBriefing, 0);
}
