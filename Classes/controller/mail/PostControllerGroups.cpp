// The gathering, resource-help and monster reports, each kind shown as one mail holding its entries, newest first.
#include "controller/mail/PostController.h"

#include "controller/mail/PostControllerParts.h"
#include "model/DictRead.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"

#include "engine/base/Integer.h"

using namespace post_parts;

namespace {

/// The first dictionary of the entry list under the key; null when there is none.
engine::Dictionary* firstEntry(engine::Dictionary* mail, std::string_view key)
{
    const auto* list = mail ? mail->objectAs<engine::Array>(key) : nullptr;
    if (!list || list->empty()) {
        return nullptr;
    }
    // A list whose first element is not a dictionary yields an empty dictionary, so the caller
    // still makes an entry; null is kept for a missing or empty list.
    auto* entry = list->objectAt<engine::Dictionary>(0);
    return entry ? entry : engine::Dictionary::create();
}

// The record's class, not its type number, decides which list is returned. Null means either a
// record of another class or a group whose list has not been made yet, so callers must check.
engine::Array* entriesOf(MailDataInfo* group)
{
    if (auto* gathering = dynamic_cast<MailShortageCellInfo*>(group)) {
        return gathering->collectList.getObject();
    }
    if (auto* help = dynamic_cast<MailShortageHelpCellInfo*>(group)) {
        return help->collectList.getObject();
    }
    if (auto* monsters = dynamic_cast<MailFreakCellList*>(group)) {
        return monsters->monsterList.getObject();
    }
    return nullptr;
}

// Returns a pointer into the group, so that a caller can change the total in place. It is valid
// only as long as the group lives, and null for a record that is not one of the three classes.
int* entryTotalOf(MailDataInfo* group)
{
    if (auto* gathering = dynamic_cast<MailShortageCellInfo*>(group)) {
        return &gathering->totalCount;
    }
    if (auto* help = dynamic_cast<MailShortageHelpCellInfo*>(group)) {
        return &help->totalCount;
    }
    if (auto* monsters = dynamic_cast<MailFreakCellList*>(group)) {
        return &monsters->totalCount;
    }
    return nullptr;
}

/// The uid of an entry of any of the three kinds.
const std::string* uidOfEntry(engine::Ref* entry)
{
    // The pointer leads into the entry itself, so it has to be used before the entry is removed
    // from its list.
    if (const auto* gathering = dynamic_cast<MailShortageInfo*>(entry)) {
        return &gathering->uid;
    }
    if (const auto* help = dynamic_cast<MailShortageHelpInfo*>(entry)) {
        return &help->uid;
    }
    if (const auto* monster = dynamic_cast<MailFreakInfo*>(entry)) {
        return &monster->uid;
    }
    return nullptr;
}

// Works for any class with a static create() and an analysis() that takes a dictionary; the three
// entry classes share it.
template <class Entry>
Entry* makeEntry(engine::Dictionary* dict)
{
    auto* entry = Entry::create();
    entry->analysis(dict);
    return entry;
}

} // namespace

// Counts and announces a group just stored by one of the push methods. Each push of status 0 adds
// one unread, but the group joins the category's total only when it holds a single entry: a total
// of 1 raises both counters, a total of 4 only the unread one. Another status or type is neither
// counted nor announced.
void PostController::finishGroupPush(MailDataInfo* group, int expectedType, std::string_view listNotice)
{
    if (group->status != 0 || group->type != expectedType) {
        return;
    }
    MailsCountSub& c = counters();
    ++c.unreadCategory1;
    if (const int* total = entryTotalOf(group); total && *total == 1) {
        ++c.countCategory1;
    }
    post(listNotice);
    post(notice_mail::kListChange);
}

// Stores the pushed gathering group under its uid, replacing the one held there, and then has
// finishGroupPush count it.
void PostController::pushPostResFirst(engine::Dictionary* mail)
{
    auto* group = MailShortageCellInfo::create();
    group->analysis(mail);
    group->contentRead = true;
    // A group pushed without a total holds at least the report that caused the push. With 0 left
    // here, finishGroupPush would not count it as a new group.
    if (group->totalCount == 0) {
        group->totalCount = 1;
    }
    store(dict_read::text(mail, "uid"), group);
    finishGroupPush(group, mail_type::kGatheringGroup, notice_mail::kResourceListChange);
}

// Works like the gathering push, but uses the total as analysis left it, so the group joins the
// category's total only when that is 1.
void PostController::pushPostResHelpFirst(engine::Dictionary* mail)
{
    auto* group = MailShortageHelpCellInfo::create();
    group->analysis(mail);
    group->contentRead = true;
    store(dict_read::text(mail, "uid"), group);
    finishGroupPush(group, mail_type::kResourceHelpGroup, notice_mail::kResourceListChange);
}

void PostController::pushPostBossFirst(engine::Dictionary* mail)
{
    auto* group = MailFreakCellList::create();
    group->analysis(mail);
    group->contentRead = true;
    // As with gathering, a total of 0 becomes 1 so that a first report is counted as a new group.
    if (group->totalCount == 0) {
        group->totalCount = 1;
    }
    store(dict_read::text(mail, "uid"), group);
    finishGroupPush(group, mail_type::kMonsterGroup, notice_mail::kMonsterListChange);
}

// Adds one gathering report to a stored group: older ones at the end, a new one at the front,
// where it also renews the group's heading. The group's total and the mailbox counters are not
// changed here.
void PostController::addOneResourceToPost(engine::Dictionary* mail, const std::string& groupUid, bool older)
{
    auto* group = dynamic_cast<MailShortageCellInfo*>(storedMail(groupUid));
    if (!group) {
        return;
    }
    engine::Dictionary* dict = nullptr;
    // A mail without the key still gives an entry, made from an empty dictionary, while a key with
    // an empty list adds nothing.
    if (!dict_read::has(mail, "collect")) {
        dict = engine::Dictionary::create();
    } else {
        dict = firstEntry(mail, "collect");
    }
    if (!dict) {
        return;
    }
    auto* entry = makeEntry<MailShortageInfo>(dict);
    if (!group->collectList) {
        group->collectList = engine::Array::create();
    }
    if (older) {
        group->collectList->addObject(entry);
        post(notice_mail::kListChange);
        post(notice_mail::kResourceListChange);
        return;
    }
    group->collectList->insertObject(entry, 0);
    // The heading follows the entry now in front. Its first reward is shown on the group; an entry
    // without rewards leaves the former reward there.
    group->createTime = entry->createTime;
    if (entry->reward && !entry->reward->empty()) {
        if (const auto* item = entry->reward->objectAt<engine::Dictionary>(0)) {
            group->firstRewardType = dict_read::integer(item, "t");
            group->firstRewardValue = dict_read::integer(item, "v");
        }
    }
    post(notice_mail::kListChange);
    post(notice_mail::kResourceListChange);
}

// Adds one help report in the same order as the gathering reports, but a mail without the
// "collect" key adds nothing.
void PostController::addOneResourceHelpToPost(engine::Dictionary* mail, const std::string& groupUid, bool older)
{
    auto* group = dynamic_cast<MailShortageHelpCellInfo*>(storedMail(groupUid));
    // The dictionary is looked up only for a group of the right class, so the one null check below
    // covers both a wrong group and a missing entry, and the group can be used after it.
    engine::Dictionary* dict = group ? firstEntry(mail, "collect") : nullptr;
    if (!dict) {
        return;
    }
    auto* entry = makeEntry<MailShortageHelpInfo>(dict);
    if (!group->collectList) {
        group->collectList = engine::Array::create();
    }
    if (older) {
        group->collectList->addObject(entry);
    } else {
        group->collectList->insertObject(entry, 0);
        group->createTime = entry->createTime;
    }
    post(notice_mail::kListChange);
    post(notice_mail::kResourceListChange);
}

// Adds one monster report, read from the "monster" list instead of "collect". The total and the
// counters stay as they are.
void PostController::addOneBossToPost(engine::Dictionary* mail, const std::string& groupUid, bool older)
{
    auto* group = dynamic_cast<MailFreakCellList*>(storedMail(groupUid));
    engine::Dictionary* dict = group ? firstEntry(mail, "monster") : nullptr;
    if (!dict) {
        return;
    }
    auto* entry = makeEntry<MailFreakInfo>(dict);
    if (!group->monsterList) {
        group->monsterList = engine::Array::create();
    }
    if (older) {
        // A page of older reports goes after those held: the group stays newest first.
        group->monsterList->addObject(entry);
    } else {
        // Only a new front entry changes the group's time and the experience shown for it; an
        // older page must not set them back.
        group->monsterList->insertObject(entry, 0);
        group->createTime = entry->createTime;
        group->firstEntryExp = entry->exp;
    }
    post(notice_mail::kListChange);
    post(notice_mail::kMonsterListChange);
}

// Appends an entry to a group the caller already has, without notices or a change to its heading.
// Nothing is added when the group is of another class or its list has not been made; the two
// methods below keep the same rule.
void PostController::addOneResourceToPost(engine::Dictionary* entry, MailDataInfo* group)
{
    auto* gathering = dynamic_cast<MailShortageCellInfo*>(group);
    if (gathering && gathering->collectList) {
        gathering->collectList->addObject(makeEntry<MailShortageInfo>(entry));
    }
}

void PostController::addOneResourceHelpToPost(engine::Dictionary* entry, MailDataInfo* group)
{
    auto* help = dynamic_cast<MailShortageHelpCellInfo*>(group);
    if (help && help->collectList) {
        help->collectList->addObject(makeEntry<MailShortageHelpInfo>(entry));
    }
}

void PostController::addOneBossToPost(engine::Dictionary* entry, MailDataInfo* group)
{
    auto* monsters = dynamic_cast<MailFreakCellList*>(group);
    if (monsters && monsters->monsterList) {
        monsters->monsterList->addObject(makeEntry<MailFreakInfo>(entry));
    }
}

// Removes one entry from a group of any of the three kinds and lowers the group's own total with
// it. The group's record stays stored, even when its last entry goes.
void PostController::removeOnePostRes(const std::string& groupUid, const std::string& entryUid,
                                      const std::string& /*unused*/)
{
    MailDataInfo* group = storedMail(groupUid);
    if (!group) {
        return;
    }
    // Entries of all three kinds are removed alike, by their uid.
    engine::Array* entries = entriesOf(group);
    if (entries && !entries->empty()) {
        for (size_t i = 0; i < entries->count(); ++i) {
            const std::string* uid = uidOfEntry(entries->objectAtIndex(i));
            if (uid && *uid == entryUid) {
                entries->removeObjectAtIndex(i);
                if (int* total = entryTotalOf(group)) {
                    --*total;
                }
                break;
            }
        }
    }
    // A group whose list was never made counts as empty too.
    if (!entries || entries->empty()) {
        --counters().countCategory1;
    }
    // The server is asked even when the entry was not among those held, as the list may hold only
    // some pages of the group.
    removePostFromServer(entryUid, 1);
    post(notice_mail::kListDelete);
}

// Removes a whole group. The passed number goes out with the delete notice as an engine integer.
void PostController::removeResourcePost(const std::string& groupUid, int n)
{
    MailDataInfo* group = storedMail(groupUid);
    if (!group) {
        return;
    }
    // Only the three group types are deleted on the server and taken out of category 1; a record
    // of another type is just erased here.
    if (group->type == mail_type::kResourceHelpGroup || group->type == mail_type::kGatheringGroup ||
        group->type == mail_type::kMonsterGroup) {
        removePostFromServer(group->uid, 0);
        MailsCountSub& c = counters();
        --c.countCategory1;
        // All the group's unread entries leave the counter at once, while the total falls by one,
        // since a group counts as one mail. The group is read before the erase below releases it.
        c.unreadCategory1 -= group->groupUnread;
    }
    erase(groupUid);
    post(notice_mail::kListDelete, engine::Integer::create(n));
}
