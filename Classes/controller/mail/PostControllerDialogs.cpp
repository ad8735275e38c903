// Conversations: one mail record per peer holding its lines; opening one on the server, pages of lines, lines sent
// or pushed, and removing lines and conversations.
#include "controller/mail/PostController.h"

#include "Ext/SaturatingMath.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ChatDataInfo.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/mail/MailDialogWindow.h"

#include "DceMailOpt.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <cmath>

using namespace post_parts;

namespace {

/// The kinds of conversation the opening request asks for.
constexpr int kKindAlliance = 1;
constexpr int kKindPlayer = 10;
/// The mail group of conversations.
constexpr int kDialogMailGroup = 2;
/// The chat channel of a conversation's display entries.
constexpr int kDialogChannel = 2;

// Treats two mail types as one family: getPostDialogDataBack accepts them whatever kind was asked
// for, and exitPostDialog takes their unread lines off category 5 instead of category 0.
bool isGmType(int type)
{
    return type == mail_type::kGmConversation || type == mail_type::kPersonal;
}

void setText(engine::Dictionary* dict, std::string_view key, const std::string& value)
{
    dict->setObject(engine::String::create(value), key);
}

// Makes the line array on first use and leaves it on the record, so callers can add, loop or count
// without a null check. The mail itself must not be null.
engine::Array* linesOf(MailDataInfo* mail)
{
    if (!mail->chats) {
        mail->chats = engine::Array::create();
    }
    return mail->chats.getObject();
}

} // namespace

// Keeps the peer's name, the target and the kind in members, because the callback is given no
// object and getPostDialogDataBack reads them from there. They have to be set before the request
// goes out.
void PostController::openPostDialogWindowFirst(const std::string& name, const std::string& targetId,
                                               const std::string& /*unused*/, int kind)
{
    m_dialogPeerName = name;
    m_dialogTargetId = targetId;
    m_dialogKind = kind;

    DceMailOpt request;
    // An alliance request carries no user id; every other kind, not just the player kind, names
    // the target user.
    if (kind == kKindAlliance) {
        request.set_type(mail_op::kOpenAlliance);
    } else {
        request.set_type(mail_op::kOpenDialog);
        request.set_taruserid(targetId);
    }
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &PostController::getPostDialogDataBack, nullptr));
    net->SendMessage(kMessageId<DceMailOpt>, request, true);
}

// Looks for a stored conversation with the remembered target and makes and stores an empty one
// when there is none, so the window gets a record in both cases. The first match in the map's
// order is taken.
void PostController::getPostDialogDataBack(engine::Ref* /*object*/)
{
    MailDataInfo* found = nullptr;
    for (const auto& [uid, record] : WorldData::shared()->mails) {
        if (!record || record->fromUid != m_dialogTargetId) {
            continue;
        }
        // An alliance conversation fits only when kind 1 or 10 was asked for; with another kind
        // only the types accepted by isGmType can match.
        const bool sameKind = record->type == mail_type::kAllianceConversation &&
                              (m_dialogKind == kKindPlayer || m_dialogKind == kKindAlliance);
        if (sameKind || isGmType(record->type)) {
            found = record.getObject();
            break;
        }
    }
    if (!found) {
        WorldData* world = WorldData::shared();
        auto* dict = engine::Dictionary::create();
        setText(dict, "type", std::to_string(m_dialogKind));
        setText(dict, "createTime", std::to_string(static_cast<long long>(world->resnewTime(world->getWorldTime()))));
        setText(dict, "rewardId", "");
        setText(dict, "fromName", m_dialogPeerName);
        setText(dict, "fromUid", m_dialogTargetId);
        setText(dict, "save", "0");
        setText(dict, "rewardStatus", "0");
        setText(dict, "contents", "");
        setText(dict, "itemIdFlag", "0");
        // The target's uid serves as sender, as the record's uid and as its store key, so a lookup
        // by peer and one by key both lead to this record.
        setText(dict, "uid", m_dialogTargetId);
        // Status 1 sets this record apart from a newly pushed one: pushPostDialogFirst counts and
        // announces only records with status 0.
        setText(dict, "status", "1");
        found = MailDataInfo::create();
        found->analysis(dict);
        store(m_dialogTargetId, found);
    }
    // The dialog window is created here and added as a page (fitted, without animation).
    PopupWindowManager::getInstance()->addPopupInView(MailDialogWindow::create(found), true, false, false);
}

// Stores a record made from the pushed line, replacing one held under the same uid. Only a record
// with status 0 goes further and gets its first line, its place in the counters and the notices.
void PostController::pushPostDialogFirst(engine::Dictionary* line)
{
    if (!line) {
        return;
    }
    MailDataInfo* record = makeRecord(line);
    record->contentRead = false;
    store(dict_read::text(line, "uid"), record);
    if (record->status != 0) {
        return;
    }
    const int category = categoryOf(record);
    // Conversations belong to category 0 or 5; a record of another category is stored and
    // announced but not counted here. The two flags raise the unread and the total counter
    // together.
    if (category == 0 || category == 5) {
        raise(counters(), category, 1, true, true);
    }
    auto* entry = MailsChatBoxInfo::create();
    entry->ananlysis(line);
    linesOf(record)->insertObject(entry, 0);
    post(notice_mail::kListChange);
    post(notice_mail::kPersonChatChange);
}

// Puts a page of lines into a stored conversation, either in place of the held lines or in front
// of them. An unknown uid changes nothing.
void PostController::refreshPostDialogContent(const std::string& uid, engine::Dictionary* dialog, bool replace,
                                              bool notify)
{
    MailDataInfo* record = storedMail(uid);
    if (!record) {
        return;
    }
    if (replace) {
        linesOf(record)->removeAllObjects();
    }
    if (const auto* lines = dialog ? dialog->objectAs<engine::Array>("chats") : nullptr) {
        int index = 0;
        for (engine::Ref* element : *lines) {
            if (auto* line = dynamic_cast<engine::Dictionary*>(element)) {
                // Index -1 appends, which keeps the page's order in the emptied list. Otherwise
                // the rising index puts the page before the held lines: with [c] held, a page of a
                // and b goes in at 0 and 1 and gives [a, b, c]. Elements that are not dictionaries
                // do not use up an index.
                addOneDialogToPost(record, line, notify, replace ? -1 : index);
                ++index;
            }
        }
    }
    // Both numbers are overwritten from the answer, even when it holds no lines. Adding the lines
    // above does not change them.
    record->totalNum = dict_read::integer(dialog, "totalNum");
    record->unread = dict_read::integer(dialog, "unread");
}

// Adds one line at the index; a negative index or one at or past the end appends. The record's
// totals, unread number and heading are left to the caller.
void PostController::addOneDialogToPost(MailDataInfo* mail, engine::Dictionary* line, bool notify, int index)
{
    if (!mail || !line) {
        return;
    }
    auto* entry = MailsChatBoxInfo::create();
    entry->ananlysis(line);
    engine::Array* lines = linesOf(mail);
    if (index < 0 || static_cast<size_t>(index) >= lines->count()) {
        lines->addObject(entry);
    } else {
        lines->insertObject(entry, static_cast<size_t>(index));
    }
    if (notify) {
        post(notice_mail::kPersonChatChange);
        post(notice_mail::kListChange);
    }
}

// Appends to the stored conversation and sends the notices; an unknown uid is ignored.
void PostController::addOneDialogToPost(engine::Dictionary* line, const std::string& uid)
{
    if (MailDataInfo* record = storedMail(uid)) {
        addOneDialogToPost(record, line, true, -1);
    }
}

// Takes an arriving line. A stored conversation gets it at the end, and its heading and counters
// follow; otherwise a new record is made around the line.
void PostController::addOneDialogToPostEnd(engine::Dictionary* line, const std::string& key, int /*unused*/)
{
    if (!line) {
        return;
    }
    if (MailDataInfo* record = storedMail(key)) {
        auto* entry = MailsChatBoxInfo::create();
        entry->ananlysis(line);
        linesOf(record)->addObject(entry);
        // The record's heading shows its latest line: the time, the type and the text, which is
        // used both as title and as detail. An empty picture or a picture version of 0 leaves the
        // former one in place.
        record->createTime = entry->createTime;
        record->detailText = entry->contents;
        record->title = entry->contents;
        record->type = entry->type;
        if (!entry->pic.empty()) {
            record->pic = entry->pic;
        }
        if (entry->picVer != 0) {
            record->picVer = entry->picVer;
        }
        // One more line is counted first; in the default case below, a total sent with the line
        // then overrides this sum.
        record->totalNum = saturatingAdd(record->totalNum, 1);
        MailsCountSub& c = counters();
        switch (entry->type) {
        case mail_type::kGmConversation:
        case mail_type::kPersonal:
            record->unread = saturatingAdd(record->unread, 1);
            c.unreadCategory5 = saturatingAdd(c.unreadCategory5, 1);
            break;
        case mail_type::kAllianceInvite:
        case mail_type::kConversation:
        case mail_type::kChatRoom:
            record->unread = saturatingAdd(record->unread, 1);
            c.unreadCategory0 = saturatingAdd(c.unreadCategory0, 1);
            break;
        // Other types leave the mailbox counters alone and take the unread and total numbers from
        // the line, each only when it is present.
        default:
            if (dict_read::has(line, "unread")) {
                record->unread = dict_read::integer(line, "unread");
            }
            if (dict_read::has(line, "totalNum")) {
                record->totalNum = dict_read::integer(line, "totalNum");
            }
            break;
        }
        post(notice_mail::kListChange);
        post(notice_mail::kPersonChatChange);
        return;
    }

    // A first line: the conversation's peer is the other party as this player sees it.
    engine::RefPtr<engine::Ref> ownSender = line->objectForKey("fromUid");
    // makeRecord must see the peer under fromUid, so mailFromUid is put there for that one call.
    // The reference taken above keeps the original value alive while it is out of the dictionary.
    line->setObject(line->objectForKey("mailFromUid") ? line->objectForKey("mailFromUid") : engine::String::create(""),
                    "fromUid");
    MailDataInfo* record = makeRecord(line);
    // The original sender goes back before the entry is read, so the line itself keeps its real
    // sender. A sender that was missing becomes an empty string.
    line->setObject(ownSender ? ownSender.get() : engine::String::create(""), "fromUid");
    auto* entry = MailsChatBoxInfo::create();
    entry->ananlysis(line);
    if (entry->type == mail_type::kChatRoom) {
        // A room's conversation is known by its room key, as the room converter keys it.
        record->uid = key;
        store(key, record);
    } else {
        store(dict_read::text(line, "uid"), record);
    }
    linesOf(record)->addObject(entry);
    post(notice_mail::kPersonRefresh, record);
    post(notice_mail::kListChange);
    post(notice_mail::kPersonChatChange);
}

// Asks for a page with the same operation code as opening a conversation, but names it by mail id,
// page and mail group instead of by user.
void PostController::reloadPostDialogMore(int mailId, int page)
{
    DceMailOpt request;
    request.set_type(mail_op::kOpenDialog);
    request.set_mailid(mailId);
    request.set_page(page);
    request.set_mailgroup(kDialogMailGroup);
    sendMailOpt(request);
}

// Removes one line by its uid, here and on the server. The server is asked even when the line is
// not among those held, and the conversation's record stays stored even without lines.
void PostController::removePostDialog(const std::string& uid, const std::string& lineId, const std::string& /*unused*/)
{
    MailDataInfo* record = storedMail(uid);
    if (!record) {
        return;
    }
    engine::Array* lines = linesOf(record);
    if (!lines->empty()) {
        for (size_t i = 0; i < lines->count(); ++i) {
            const auto* line = lines->objectAt<MailsChatBoxInfo>(i);
            if (line && line->uid == lineId) {
                lines->removeObjectAtIndex(i);
                --record->totalNum;
                break;
            }
        }
    }
    if (lines->empty()) {
        --counters().countCategory0;
    }
    removePostFromServer(lineId, 1);
    post(notice_mail::kListDelete);
}

void PostController::removePostDialog(const std::string& uid, MailsChatBoxInfo* line)
{
    MailDataInfo* record = storedMail(uid);
    if (!record || !line) {
        return;
    }
    // Removing the line from the array may drop its last reference, yet its uid is still read
    // below.
    const engine::RefPtr<MailsChatBoxInfo> held(line);
    engine::Array* lines = linesOf(record);
    for (size_t i = 0; i < lines->count(); ++i) {
        if (lines->objectAt<MailsChatBoxInfo>(i) == line) {
            lines->removeObjectAtIndex(i);
            --record->totalNum;
            break;
        }
    }
    if (lines->empty()) {
        --counters().countCategory0;
    }
    // A line without a uid cannot be named to the server, and one that carries the conversation's
    // own uid is not sent as a single line.
    if (!held->uid.empty() && held->uid != uid) {
        removePostFromServer(held->uid, 1);
    }
    post(notice_mail::kListDelete);
}

// Removes a whole conversation. The uid, category and unread number are read before the erase,
// which releases the stored record.
void PostController::removeDialogPost(const std::string& /*unused*/, const std::string& uid, int n)
{
    MailDataInfo* record = storedMail(uid);
    if (!record) {
        return;
    }
    removePostFromServer(record->uid, 0);
    const int category = categoryOf(record) == 5 ? 5 : 0;
    // The total falls by one conversation and the unread counter by all its unread lines: with 3
    // unread, the calls add -1 and -3. Categories other than 5 are counted as 0.
    raise(counters(), category, -1, false, true);
    raise(counters(), category, -record->unread, true, false);
    erase(uid);
    post(notice_mail::kListDelete, engine::Integer::create(n));
}

void PostController::exitPostDialog(MailDataInfo* mail)
{
    if (!mail || mail->unread < 1) {
        return;
    }
    // Keeps the record alive to the end of the method, whatever the read notice does to the store.
    engine::RefPtr<MailDataInfo> held = mail;
    notyfyReadPost(mail->uid);
    MailsCountSub& c = counters();
    if (!isGmType(mail->type)) {
        c.unreadCategory0 -= mail->unread;
    } else {
        c.unreadCategory5 -= mail->unread;
        if (c.unreadCategory5 < 0) {
            c.unreadCategory5 = 0;
        }
    }
    const std::string sender = mail->fromUid;
    for (auto& [uid, record] : WorldData::shared()->mails) {
        if (record && record->fromUid == sender) {
            record->unread -= mail->unread;
        }
    }
    post(notice_mail::kListChange);
}

// Closes the conversation last remembered by handlePostMessageForOpen. exitPostDialog posts
// nothing when no line is unread, so the list notice is posted here in any case.
void PostController::updatePostList()
{
    if (m_oldOpenMailInfo) {
        exitPostDialog(m_oldOpenMailInfo);
    }
    post(notice_mail::kListChange);
    post(notice_mail::kPersonChatChange);
}

void PostController::handlePostMessageForOpen(MailDataInfo* mail)
{
    if (!mail) {
        return;
    }
    // The entries are made as the window would show them; nothing keeps them.
    for (engine::Ref* element : *linesOf(mail)) {
        ChatMailInfo::create(mail, dynamic_cast<MailsChatBoxInfo*>(element), true, kDialogChannel);
    }
    // updatePostList later uses this to mark the conversation read.
    m_oldOpenMailInfo = mail;
}
