// The mail operation replies that send and open: lines confirmed into their conversations, and opened mails routed
// to the content builder of their type.
#include "receive/MailOptReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseMailOpt.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <string>

using record_forms::Writer;

namespace {

/// The client's types of a confirmed line: one to a player, one to every member, one of a conversation.
constexpr int kLineToOne = 0;
constexpr int kLineToAll = 1;
constexpr int kLineOfConversation = 10;

/// The open operation a reply answers.
enum class Open { Mail, Dialog, Alliance };

void post(std::string_view name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

/// The dictionary of one confirmed line of a sent mail.
engine::Dictionary* sentLine(const DseMailOpt& reply, const ExMail& mail, const ExMail4ChatData& line, int32_t now)
{
    // Needed for the sender's name: a line whose userid is the player's own takes the name held
    // here, and any other line takes the sender name of the mail.
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Only a new mail looks at the sendtoall flag: set gives 1, unset gives 0. A line sent as a
    // reply keeps 10 whatever the flag says.
    int lineType = kLineOfConversation;
    if (reply.type() == mail_op::kSendNew) {
        lineType = line.chat().sendtoall() ? kLineToAll : kLineToOne;
    }
    const ExAlliance& alliance = line.aln();
    // The same keys are written for each kind of line. A protobuf getter on an unset part returns
    // default values, so a plain chat line gets 0 for "power" and "pos" and needs no checks here.
    Writer writer(engine::Dictionary::create());
    writer.decimal("type", lineType)
        .decimal("deal", line.hasdone())
        .decimal("subType", line.mail4chattype())
        .decimal("power", line.apply().power())
        .decimal("pos", line.mv().pos())
        .decimal("curMember", alliance.uesrcnt())
        .decimal("maxMember", alliance.maxusercnt())
        .decimal("fightpower", alliance.power())
        .text("learderName", alliance.leadername())
        .text("alliancename", alliance.base().name())
        .decimal("allianceId", alliance.id())
        .text("allianceLang", RVUsualMeths::getLangeuageByFlag(alliance.base().language()))
        .decimal("createTime", now)
        .text("rewardId", "")
        .text("contents", line.chat().content())
        .text("title", record_forms::mailKeyText(mail.titleid()))
        .text("message", record_forms::mailKeyText(mail.messageid()))
        .text("save", "0")
        .text("rewardStatus", "0")
        .text("itemIdFlag", "0")
        .text("status", "1")
        .text("fromName", line.userid() == player.uid ? player.name : mail.sendername())
        .text("fromUid", line.userid())
        .text("mailFromUid", mail.chatmail().frdid())
        .decimal("uid", mail.id());
    return writer.dict();
}

/// The conversation a sent line joins: its uid, or the new mail's id, which starts one.
std::string conversationOf(const ExMail& mail)
{
    // The first record that passes either test below decides the result, and the search ends
    // there. If none does, the mail's own id is returned.
    const std::string id = std::to_string(mail.id());
    for (auto& [uid, record] : WorldData::shared()->mails) {
        if (!record) {
            continue;
        }
        // Direct match: the sent mail carries the id of a conversation already held. A mail with
        // id 7001 joins the personal or alliance conversation stored with uid "7001".
        if ((record->type == mail_type::kPersonal || record->type == mail_type::kAllianceConversation) &&
            record->uid == id) {
            return record->uid;
        }
        // Match by the other party, for a mail with a new id. Personal and GM conversations are
        // left out, so a line cannot join one of those merely because the same user id stands in
        // fromUid.
        if (record->listKind == 0 && record->fromUid == mail.chatmail().frdid() &&
            record->type != mail_type::kPersonal && record->type != mail_type::kGmConversation) {
            if (record->type == mail_type::kConversation) {
                // This search also changes the store: the matched record keeps its new type after
                // the call. The change has to come before the comparison below, which uses the new
                // type.
                record->type = mail_type::kAllianceConversation;
            }
            // Say mail 8002 is an alliance conversation with user 55, and record "7001" is a plain
            // conversation from 55. The record becomes an alliance conversation, the types agree,
            // and the line joins "7001". If they still differed, "8002" would be returned.
            return record->type == mail.type() ? record->uid : id;
        }
    }
    return id;
}

bool storeHoldsType(int type)
{
    // Walks the whole store when no record matches, and passes over entries without a record.
    for (const auto& [uid, record] : WorldData::shared()->mails) {
        if (record && record->type == type) {
            return true;
        }
    }
    return false;
}

/// Routes a found mail to the builder of its type, for the operation that opened it.
void route(Open open, const std::string& key, engine::Dictionary* dict, int type, int replyCount)
{
    PostController* posts = PostController::getInstance();
    // Read once for the branches that refresh a mail from its text alone; the others take the
    // whole dictionary.
    const std::string contents = dict_read::text(dict, "contents");
    const bool dialog = open == Open::Dialog;
    // An alliance open refreshes the three chat types and ignores the rest. It passes the same two
    // flags as a dialog open does below, and its notice carries the number of mails in the whole
    // reply.
    if (open == Open::Alliance) {
        if (type == mail_type::kPersonal || type == mail_type::kConversation ||
            type == mail_type::kAllianceConversation) {
            posts->refreshPostDialogContent(key, dict, true, true);
            post(notice_mail::kListAdd, engine::Integer::create(replyCount));
        }
        return;
    }
    switch (type) {
    case 15:
        posts->refreshUnionInvitePostContnet(key, dict);
        break;
    case mail_type::kPersonal:
    case mail_type::kConversation:
    case mail_type::kAllianceConversation:
        posts->refreshPostDialogContent(key, dict, true, dialog);
        // A plain open refreshes the conversation without this notice; openMailBack posts its own
        // notices once all mails are taken.
        if (dialog) {
            post(notice_mail::kListAdd, engine::Integer::create(replyCount));
        }
        break;
    case 14:
        posts->refreshUnionKickOutPostContent(key, dict);
        break;
    case 13:
        posts->refreshInviteMoveCityPostContent(key, dict);
        break;
    case 12:
        posts->refreshUnionApplyPostContnet(key, dict);
        break;
    // A conversation reply brings a group's older reports, a page at a time, for the group windows: put in front as
    // new reports are, they would stand above the newer ones and give the group the date of its oldest. They go
    // after those held instead.
    case mail_type::kMonsterGroup:
        // Appending needs a monster report already in the store. Without one, a dialog reply takes
        // the same path as a plain open.
        if (dialog && storeHoldsType(mail_type::kMonsterGroup)) {
            posts->addOneBossToPost(dict, key, true);
        } else {
            posts->pushPostBossFirst(dict);
        }
        break;
    case mail_type::kBattle:
        posts->refreshPostContent(key, dict);
        break;
    case mail_type::kOccupation:
        posts->refreshOcupyPostContnet(key, dict);
        break;
    case mail_type::kGatheringGroup:
        // Differs from the monster group: a dialog report is added only if a gathering report is
        // already held, and otherwise nothing is done with it. Resource help below follows the
        // same rule.
        if (!dialog) {
            posts->pushPostResFirst(dict);
        } else if (storeHoldsType(mail_type::kGatheringGroup)) {
            posts->addOneResourceToPost(dict, key, true);
        }
        break;
    case mail_type::kResourceHelpGroup:
        if (!dialog) {
            posts->pushPostResHelpFirst(dict);
        } else if (storeHoldsType(mail_type::kResourceHelpGroup)) {
            posts->addOneResourceHelpToPost(dict, key, true);
        }
        break;
    case mail_type::kScout:
        posts->refreshDetectPostContent(key, dict);
        break;
    case mail_type::kScouted:
        // For scouted and system mails a dialog reply refreshes the text alone, while a plain open
        // hands the builder the whole dictionary.
        if (dialog) {
            posts->refreshPostContent(key, contents);
        } else {
            posts->refreshDetectedPostContent(key, dict);
        }
        break;
    case mail_type::kSystem:
    case mail_type::kSystemNote:
        if (dialog) {
            posts->refreshPostContent(key, contents);
        } else {
            posts->refreshSysNotePostContent(key, dict);
        }
        break;
    default:
        posts->refreshPostContent(key, contents);
        break;
    }
}

/// The common steps of the open replies, for each mail in order.
void takeOpened(DseMailOpt& reply, Open open)
{
    auto& mails = WorldData::shared()->mails;
    for (const ExMail& mail : reply.mail()) {
        const std::string key = std::to_string(mail.id());
        auto* dict = engine::Dictionary::create();
        const auto found = mails.find(key);
        // An entry without a record counts as not held and goes on to the adding step. Nothing
        // reads the iterator after route, so the builders may change the store without harm to
        // this loop.
        if (found != mails.end() && found->second) {
            found->second->contentRead = true;
            ReceiveUtil::parseMailInfo(mail, dict, true);
            route(open, key, dict, mail.type(), reply.mail_size());
            continue;
        }
        const bool chat = mail.type() == mail_type::kPersonal || mail.type() == mail_type::kConversation ||
                          mail.type() == mail_type::kAllianceConversation;
        // Decides which mails that are not held get added. An alliance open adds any type, a
        // dialog open only the three chat types, and a plain open none. A battle report not yet
        // held is thus added by the first and passed over by the other two.
        if (open == Open::Alliance || (open == Open::Dialog && chat)) {
            ReceiveUtil::parseMailInfo(mail, dict, true);
            PostController::getInstance()->addPost(dict, true, false);
        }
    }
}

} // namespace

void MailOptReceive::playerOrAllianceMailBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    PostController* posts = PostController::getInstance();
    for (const ExMail& mail : reply.mail()) {
        // Read once per mail, so all lines of one mail carry the same createTime.
        const int32_t now = WorldData::shared()->getWorldTime();
        for (const ExMail4ChatData& line : mail.chatmail().content()) {
            engine::Dictionary* dict = sentLine(reply, mail, line, now);
            // The conversation is looked up anew for each line, so a later line sees a record type
            // that an earlier lookup changed.
            posts->addOneDialogToPostEnd(dict, conversationOf(mail), 2);
        }
    }
    // Posted once, after all lines are in place, and also when the reply holds no lines.
    post(notice_mail::kSendSuccess);
}

void MailOptReceive::openMailBack(DseMailOpt& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    // The store is updated before the two list notices, so their observers find the opened mails
    // marked as read. The whole reply is then handed to the mail manager, and kNewDataBack comes
    // last, after that call.
    takeOpened(reply, Open::Mail);
    post(notice_mail::kSaveListChange);
    post(notice_mail::kListChange);
    MailNewManager::getInstance()->saveServerMailData(reply);
    post(notice_mail::kNewDataBack);
}

void MailOptReceive::OpenAllianceMailBack(DseMailOpt& reply, int index)
{
    if (reply.ret() == 0) {
        takeOpened(reply, Open::Alliance);
    }
    // Runs on a refusal too, and with null in both cases, so the callback cannot tell from its
    // argument whether the open succeeded.
    NetManager::getInstance()->executeCallbackFunc(index, nullptr);
}

void MailOptReceive::openDialogMailBack(DseMailOpt& reply, int index)
{
    // A refusal ends here without running the callback. The window still hears of it through
    // kPageAnswered, which handleResponse posts for this type whatever the result.
    if (reply.ret() != 0) {
        return;
    }
    takeOpened(reply, Open::Dialog);
    NetManager::getInstance()->executeCallbackFunc(index, nullptr);
}
