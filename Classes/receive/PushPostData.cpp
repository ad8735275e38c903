/*
 * Sorts a pushed mail into the mailbox by its kind. A reward is handed over first, whatever the
 * kind; then conversations join the stored dialog with the same partner, gathering, resource help
 * and monster reports join the stored group of their type, and other mails are added singly. When
 * no stored mail fits, the push opens a new dialog or group. The choice rests on the mails held in
 * WorldData, while PostController makes the changes.
 */
#include "receive/PushPostData.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/GCMAwardController.h"
#include "controller/mail/PostController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <string>

namespace {

/// The reward kind of an item found while gathering.
constexpr int kItemDrop = 7;

bool isConversationKind(int kind)
{
    return kind == mail_type::kPersonal || kind == mail_type::kConversation ||
           kind == mail_type::kAllianceConversation || kind == mail_type::kAllianceInvite ||
           kind == mail_type::kGmConversation;
}

bool isSameKindMatch(int kind)
{
    // Splits the conversation kinds in two: personal and GM mails may share a dialog, and the
    // alliance and group kinds are matched apart from them.
    return kind == mail_type::kPersonal || kind == mail_type::kGmConversation;
}

/// The first stored mail, in key order, that the test accepts.
template <class Test>
const MailDataInfo* firstStored(Test accepts)
{
    for (const auto& [uid, record] : WorldData::shared()->mails) {
        // The table may hold empty entries, so the record is tested before the caller's test looks
        // into it.
        if (record && accepts(*record)) {
            return record.getObject();
        }
    }
    return nullptr;
}

const MailDataInfo* firstOfType(int type)
{
    return firstStored([type](const MailDataInfo& mail) { return mail.type == type; });
}

/// At most one item of each gathering entry: its first drop of the item kind.
void applyItemDrops(engine::Dictionary* mail)
{
    const auto* entries = mail->objectAs<engine::Array>("collect");
    if (!entries) {
        return;
    }
    for (engine::Ref* element : *entries) {
        engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(element);
        const auto* drops = entry->objectAs<engine::Array>("drop");
        if (!drops) {
            continue;
        }
        for (engine::Ref* dropElement : *drops) {
            engine::Dictionary* drop = RVUsualMeths::dynamciCaseDict(dropElement);
            if (dict_read::integer(drop, "type") != kItemDrop) {
                continue;
            }
            engine::Dictionary* item = RVUsualMeths::dynamciCaseDict(drop->objectForKey("value"));
            ToolNewManager::getInstance()->addItems(dict_read::integer(item, "itemId"),
                                                    dict_read::integer(item, "count"), dict_read::text(item, "uuid"));
            // Ends the search in this entry only: drops of the types 3, 7 and 7 give the first 7,
            // and the next gathering entry is searched afresh.
            break;
        }
    }
}

} // namespace

void PushPostData::handleResponse(engine::Dictionary* mail)
{
    if (!mail) {
        return;
    }
    if (auto* award = mail->objectAs<engine::Dictionary>("reward")) {
        GCMAwardController::getInstance()->retAwardRequest(award);
    }
    const int kind = dict_read::integer(mail, "type");
    const std::string partner = dict_read::text(mail, "fromUid");
    PostController* posts = PostController::getInstance();

    if (isConversationKind(kind)) {
        const MailDataInfo* match = firstStored([kind, &partner](const MailDataInfo& record) {
            // The partner must agree before the kinds are compared; a dialog with somebody else is
            // never joined.
            if (record.fromUid != partner) {
                return false;
            }
            const bool recordSameKind = isSameKindMatch(record.type);
            // A pushed personal mail accepts a stored personal or GM record. A pushed alliance
            // conversation accepts only a record that is neither of these and has list kind 0.
            return isSameKindMatch(kind) ? recordSameKind : record.listKind == 0 && !recordSameKind;
        });
        if (match) {
            posts->addOneDialogToPostEnd(mail, std::string(match->uid), 2);
        } else {
            posts->pushPostDialogFirst(mail);
        }
        // Conversations end here and do not reach the switch, where the default case would add
        // them a second time as single mails.
        return;
    }
    switch (kind) {
    case mail_type::kGatheringGroup:
        // The items are credited before the report is filed, and so regardless of whether a group
        // already exists.
        applyItemDrops(mail);
        if (const MailDataInfo* group = firstOfType(kind)) {
            posts->addOneResourceToPost(mail, std::string(group->uid));
        } else {
            posts->pushPostResFirst(mail);
        }
        break;
    case mail_type::kResourceHelpGroup:
        if (const MailDataInfo* group = firstOfType(kind)) {
            posts->addOneResourceHelpToPost(mail, std::string(group->uid));
        } else {
            posts->pushPostResHelpFirst(mail);
        }
        break;
    case mail_type::kMonsterGroup:
        // The mailbox keeps one group of each kind: a pushed report joins the first held, whatever its mail id.
        if (const MailDataInfo* group = firstOfType(kind)) {
            posts->addOneBossToPost(mail, std::string(group->uid));
        } else {
            posts->pushPostBossFirst(mail);
        }
        break;
    default:
        // Kinds without a dialog or group, unknown ones included, are stored as mails of their
        // own.
        posts->addPost(mail, false, true);
        break;
    }
}
