// The batch selection of the mailbox, its deletion and the removal of mails and chat-room conversations.
#include "controller/mail/PostController.h"

#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"

#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <algorithm>
#include <climits>
#include <vector>

using namespace post_parts;

namespace {

/// Only whole categories from this one up can be selected.
constexpr int kFirstSelectableCategory = 2;
constexpr float kTipSeconds = 7.0f;
constexpr int kTipNumber = INT_MAX;
/// The list count that a reload after a batch asks for.
constexpr int kReloadCount = 20;

template <class T>
void addOnce(std::vector<T>& list, const T& value)
{
    // Keeps the order of selection and ignores a repeat, so a mail selected twice goes into the
    // batch request once.
    if (std::ranges::find(list, value) == list.end()) {
        list.push_back(value);
    }
}

template <class T>
void removeValue(std::vector<T>& list, const T& value)
{
    std::erase(list, value);
}

/// The mail group that lists a category.
int mailGroupOfCategory(int category)
{
    // Categories and groups are numbered differently: category 4 belongs to group 6 and category 5
    // to group 10, while 2 and 3 keep their number. Any other category gives group 0.
    switch (category) {
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 6;
    case 5:
        return 10;
    default:
        return 0;
    }
}

} // namespace

void PostController::addToOpPosts(const std::string& mailId, int category)
{
    // A mail id takes precedence, and the category counts only when the id is empty. Categories 0
    // and 1 are ignored.
    if (!mailId.empty()) {
        addOnce(m_selectedMailIds, mailId);
    } else if (category >= kFirstSelectableCategory) {
        addOnce(m_selectedCategories, category);
    }
}

void PostController::removeFromOpPosts(const std::string& mailId, int category)
{
    if (!mailId.empty()) {
        removeValue(m_selectedMailIds, mailId);
    } else if (category >= kFirstSelectableCategory) {
        removeValue(m_selectedCategories, category);
    }
}

bool PostController::isInOpPosts(const std::string& mailId, int category) const
{
    // A mail counts as selected when its whole category is, even if its own id is not in the list.
    if (category >= kFirstSelectableCategory &&
        std::ranges::find(m_selectedCategories, category) != m_selectedCategories.end()) {
        return true;
    }
    return std::ranges::find(m_selectedMailIds, mailId) != m_selectedMailIds.end();
}

void PostController::addFromUidsToOpPosts(const std::string& senderId)
{
    if (!senderId.empty()) {
        addOnce(m_selectedSenders, senderId);
    }
}

void PostController::removeFromUidFromOpPosts(const std::string& senderId)
{
    if (!senderId.empty()) {
        removeValue(m_selectedSenders, senderId);
    }
}

bool PostController::checkCanOp() const
{
    // Selected senders alone do not allow an operation; a mail or a category is needed.
    return !m_selectedMailIds.empty() || !m_selectedCategories.empty();
}

void PostController::clearOpPosts()
{
    m_selectedMailIds.clear();
    m_selectedCategories.clear();
    m_selectedSenders.clear();
}

void PostController::removeAllOpPosts()
{
    // The loop runs over the selection itself, so the call must not change m_selectedMailIds.
    for (const std::string& id : m_selectedMailIds) {
        deleteTalkingRoomById(id);
    }
    if (checkCanOp()) {
        // The selection is not cleared here, because endRemoveAllOpPosts needs it to settle the
        // counts and reload the lists.
        removeListingPostFromServer();
    }
}

void PostController::endRemoveAllOpPosts(const engine::Dictionary* counts)
{
    // The awaited reply is settled, so no sequence number is kept.
    m_batchDeleteSequence = -1;
    int outcome = 0;
    for (const std::string& id : m_selectedMailIds) {
        // The highest result of all the mails is kept; a 2 brings up the tip further down.
        outcome = std::max(outcome, updatePostCount(id));
    }
    if (counts) {
        MailsCountSub& c = counters();
        for (const auto& entry : *counts) {
            const std::string& key = entry.key;
            if (key.empty()) {
                continue;
            }
            // The length of the key tells the counter and its last digit the category, less one.
            // The key "1" sets unreadCategory2, and a two-character key ending in 3 sets
            // countCategory4.
            const bool unread = key.size() == 1;
            const int category = (key.back() - '0') + 1;
            updatePostCountByType(category);
            const auto* value = dynamic_cast<const engine::String*>(entry.value.get());
            // A value that is not a text object counts as 0, and that 0 is still written to the
            // counter.
            const int amount = value ? value->intValue() : 0;
            if (amount > 0) {
                outcome = 2;
            }
            // Other categories have no counter here, though updatePostCountByType has already run
            // for them. The amount replaces the counter and is not added to it.
            if (category >= 2 && category <= 5) {
                int* counter = nullptr;
                switch (category) {
                case 2:
                    counter = unread ? &c.unreadCategory2 : &c.countCategory2;
                    break;
                case 3:
                    counter = unread ? &c.unreadCategory3 : &c.countCategory3;
                    break;
                case 4:
                    counter = unread ? &c.unreadCategory4 : &c.countCategory4;
                    break;
                default:
                    counter = unread ? &c.unreadCategory5 : &c.countCategory5;
                    break;
                }
                *counter = amount;
            }
        }
    }
    if (outcome == 2) {
        RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey("105507"), kTipSeconds, 0.0f, false,
                             kTipNumber);
    }
    for (int category : m_selectedCategories) {
        // Runs after the counts above are updated and before the selection is cleared, as it
        // depends on both. Only categories left with a count of 0 are loaded again.
        if (getCountByPostType(category) == 0) {
            reloadPostMore(ReloadMailType::List, 0, kReloadCount, mailGroupOfCategory(category));
        }
    }
    // Cleared before the notices go out, so that whatever reacts to them finds no selection left.
    clearOpPosts();
    post(notice_mail::kListChange);
    post(notice_mail::kSaveListChange);
}

bool PostController::canGetOpAward()
{
    // More than a query: mails without a reward, and those whose rewardStatus is already 1, are
    // dropped from the selection for good. An id the store does not hold stays in, and selected
    // categories are not checked.
    std::erase_if(m_selectedMailIds, [](const std::string& id) {
        const MailDataInfo* mail = storedMail(id);
        return mail && (mail->rewardId.empty() || mail->rewardStatus == 1);
    });
    return checkCanOp();
}

void PostController::rewardAllOpPosts()
{
    canGetOpAward();
}

void PostController::endRewardAllOpPosts()
{
    for (const std::string& id : m_selectedMailIds) {
        if (MailDataInfo* mail = storedMail(id)) {
            // Status 1 is what canGetOpAward tests, so these mails drop out of a later reward
            // selection.
            mail->rewardStatus = 1;
        }
    }
    for (int category : m_selectedCategories) {
        for (auto& [uid, record] : WorldData::shared()->mails) {
            // A whole category is found by going through all stored mails, skipping empty entries
            // and mails without a reward.
            if (record && categoryOf(record.getObject()) == category && !record->rewardId.empty()) {
                record->rewardStatus = 1;
            }
        }
    }
    clearOpPosts();
    post(notice_mail::kListChange);
    post(notice_mail::kSaveListChange);
}

void PostController::removeMails(const std::string& ids, const std::string& /*unusedTypes*/, int tabIndex)
{
    if (ids.empty()) {
        return;
    }
    std::vector<std::string> pieces;
    RVUsualMeths::splitStrByTag(ids, ",", pieces);
    // Fault mended: an id the store does not hold is skipped; the rest are still removed and the request still goes.
    for (const std::string& id : pieces) {
        MailDataInfo* mail = storedMail(id);
        if (!mail) {
            continue;
        }
        // The mail is counted out while its record still exists; after erase the pointer must not
        // be used.
        countOut(mail);
        erase(id);
    }
    // The store is changed before the request goes out, without waiting for a reply. The list is
    // sent as it came, unknown ids included.
    removePostFromServer(ids, 0);
    post(notice_mail::kListDelete, engine::Integer::create(tabIndex));
}

void PostController::removeMails(const std::string& ids)
{
    std::vector<std::string> pieces;
    RVUsualMeths::splitStrByTag(ids, ",", pieces);
    for (const std::string& id : pieces) {
        MailDataInfo* mail = storedMail(id);
        if (!mail) {
            continue;
        }
        // A saved mail loses its mark and stays in the store; a mail without the mark is erased.
        // Unlike the overload with a tab index, this one sends no request and does not call
        // countOut.
        if (mail->save != 0) {
            mail->save = 0;
        } else {
            erase(id);
        }
    }
    post(notice_mail::kListChange);
    post(notice_mail::kSaveListChange);
}

void PostController::removeTalkingRoomDialog(const std::string& roomKey, int tabIndex)
{
    MailDataInfo* mail = storedMail(roomKey);
    if (!mail) {
        return;
    }
    MailsCountSub& c = counters();
    --c.countCategory0;
    // The room's unread lines leave the counter with it: with 5 unread in all and 2 in this room,
    // 3 remain. This must come before erase, as it reads the record.
    c.unreadCategory0 -= mail->unread;
    erase(roomKey);
    post(notice_mail::kListDelete, engine::Integer::create(tabIndex));
}

void PostController::removeSlectTalkingRoom(const std::string& roomKey)
{
    MailDataInfo* mail = storedMail(roomKey);
    if (!mail) {
        return;
    }
    MailsCountSub& c = counters();
    --c.countCategory0;
    c.unreadCategory0 -= mail->unread;
    erase(roomKey);
    // Counts as removeTalkingRoomDialog does, but announces a general list change instead of a
    // deletion in a given tab.
    post(notice_mail::kListChange);
}

// removeAllOpPosts calls this for every selected id, ordinary mails included, so a body placed
// here has to cope with ids that are not room keys.
void PostController::deleteTalkingRoomById(const std::string& /*roomKey*/) {}
