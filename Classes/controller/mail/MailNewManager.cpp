/*
 * Holds a cache of mails by id, with unread counts per mail group and per briefing type. Requests
 * share one message and differ by operation code; replies enter through the saveServer methods,
 * which fill the cache and, for list pages, refresh counts and post a notice. The lookups read the
 * cache alone, so they know just what earlier replies brought. Briefing and group pages share that
 * cache, so loading one kind of list can drop the mails of the other.
 */
#include "controller/mail/MailNewManager.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/SaturatingMath.h"
#include "controller/mail/PostControllerParts.h"
#include "net/NetManager.h"

#include "DceMailOpt.pb.h"
#include "DseMailOpt.pb.h"
#include "DseMailPush.pb.h"
#include "MessageTable.h"

#include "engine/base/String.h"

#include <algorithm>

namespace {

/// A briefing page carries at least this many unread counts, a mail-group page at least this many.
constexpr int kBriefingCounts = 10;
constexpr int kGroupCounts = 3;
/// The gold amount of a reward's resource list.
constexpr int kGoldAmount = 5;
/// A defeat at the player's city with losses under a tenth of the defence is crushing.
constexpr int32_t kCityBattle = 2;
constexpr int32_t kCrushingShare = 10;

MailNewManager* g_instance = nullptr;

void send(const DceMailOpt& request)
{
    NetManager::getInstance()->SendMessage(kMessageId<DceMailOpt>, request, true);
}

} // namespace

MailNewManager* MailNewManager::getInstance()
{
    if (!g_instance) {
        g_instance = new MailNewManager();
    }
    return g_instance;
}

int MailNewManager::DestroyInstance()
{
    // Pointers obtained earlier from getInstance are dead after this; the next getInstance call
    // builds a new, empty manager. A second call in a row is harmless, as deleting null does
    // nothing.
    delete g_instance;
    g_instance = nullptr;
    return 0;
}

void MailNewManager::reset()
{
    // Counts go together with the mails, so unread queries give 0 until the next list reply. No
    // notice is posted here.
    m_mails.clear();
    m_unreadByGroup.clear();
    m_unreadByBriefing.clear();
}

void MailNewManager::clearData()
{
    reset();
}

void MailNewManager::requestMailList(int32_t mailGroup, int32_t page)
{
    DceMailOpt request;
    request.set_type(mail_op::kListPage);
    request.set_page(page);
    request.set_mailgroup(mailGroup);
    send(request);
}

// Returns how many ids were asked for, duplicates included, not how many mails exist. An empty
// list sends nothing and returns 0.
int MailNewManager::requestMailContent(const std::vector<int32_t>& ids)
{
    if (ids.empty()) {
        return 0;
    }
    DceMailOpt request;
    request.set_type(mail_op::kOpen);
    for (int32_t id : ids) {
        request.add_mailids(id);
    }
    send(request);
    return static_cast<int>(ids.size());
}

void MailNewManager::requestBriefingList(int32_t briefingType, int32_t page)
{
    DceMailOpt request;
    request.set_type(mail_op::kBriefingList);
    request.set_mailtype(briefingType);
    request.set_page(page);
    send(request);
}

int32_t MailNewManager::briefingTotal()
{
    // The server's counts are held at the limits rather than wrapped.
    int32_t total = 0;
    for (int32_t type : {kBattleBriefing, kScoutBriefing, kMonsterBriefing, kGatheringBriefing}) {
        // The index operator adds a missing type with count 0, so the total works before any reply
        // has come.
        total = saturatingAdd(total, m_unreadByBriefing[type]);
    }
    return total;
}

void MailNewManager::postBriefingTotal()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        notice_mail::kBriefingListBack, engine::String::create(std::to_string(briefingTotal())));
}

void MailNewManager::markBriefingRead(int32_t briefingType)
{
    DceMailOpt request;
    request.set_type(mail_op::kMarkBriefingRead);
    request.set_mailtype(briefingType);
    send(request);
    // Cleared at once, without waiting for an answer, so the total posted next already leaves this
    // type out. With 3 battle and 2 scout briefings unread, marking battle read posts 2.
    m_unreadByBriefing[briefingType] = 0;
    postBriefingTotal();
}

void MailNewManager::saveServerMailsByMailType(const DseMailOpt& reply)
{
    // A reply with too few counts is dropped whole: counts and mails stay as they were and no
    // notice goes out.
    if (reply.unread_size() < kBriefingCounts) {
        return;
    }
    for (int32_t type : {kMonsterBriefing, kGatheringBriefing, kBattleBriefing, kScoutBriefing}) {
        // The briefing type is itself the position in the unread list, so a type added here must
        // be below kBriefingCounts to be covered by the length check.
        m_unreadByBriefing[type] = reply.unread(type);
    }
    // Every accepted briefing page replaces the whole cache, whatever its page number.
    m_mails.clear();
    for (const ExMail& mail : reply.mail()) {
        m_mails[mail.id()] = mail;
    }
    postBriefingTotal();
}

void MailNewManager::saveServerMailsByGroup(const DseMailOpt& reply)
{
    if (reply.unread_size() < kGroupCounts) {
        return;
    }
    for (int group = 0; group < kGroupCounts; ++group) {
        m_unreadByGroup[group] = reply.unread(group);
    }
    // Page 0 starts the list afresh and later pages add to it. If pages 0 and 1 bring 20 different
    // mails each, 40 are held; a repeated id overwrites its older copy.
    if (reply.page() == 0) {
        m_mails.clear();
    }
    for (const ExMail& mail : reply.mail()) {
        m_mails[mail.id()] = mail;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(notice_mail::kNewListBack);
}

void MailNewManager::saveServerMailData(const DseMailOpt& reply)
{
    // Merges by id and leaves the other mails and the unread counts alone.
    for (const ExMail& mail : reply.mail()) {
        m_mails[mail.id()] = mail;
    }
}

void MailNewManager::saveServerPushedMailData(const DseMailPush& /*push*/) {}

ExMail MailNewManager::getMailByID(int32_t id) const
{
    const auto found = m_mails.find(id);
    // An unknown id yields a default mail rather than an error. The result is a copy, so changing
    // it does not alter the cache.
    return found == m_mails.end() ? ExMail() : found->second;
}

std::vector<int32_t> MailNewManager::newestFirst(std::vector<int32_t> ids) const
{
    // Each id must be in the cache, because at throws for a missing one. Mails with equal times
    // come in no fixed order.
    std::ranges::sort(ids, [this](int32_t a, int32_t b) { return m_mails.at(a).time() > m_mails.at(b).time(); });
    return ids;
}

std::vector<int32_t> MailNewManager::getMailIdByMailType(int32_t type, int limit) const
{
    std::vector<int32_t> ids;
    for (const auto& [id, mail] : m_mails) {
        if (mail.type() == type) {
            ids.push_back(id);
        }
    }
    ids = newestFirst(std::move(ids));
    // A negative limit means no cut, and 0 gives an empty list. Sorting comes first, so a limit of
    // 2 over times 10, 30 and 20 keeps 30 and 20.
    if (limit >= 0 && static_cast<size_t>(limit) < ids.size()) {
        ids.resize(static_cast<size_t>(limit));
    }
    return ids;
}

std::vector<int32_t> MailNewManager::getIdVecForMailData() const
{
    std::vector<int32_t> ids;
    for (const auto& [id, mail] : m_mails) {
        ids.push_back(id);
    }
    return newestFirst(std::move(ids));
}

int32_t MailNewManager::getUnreadMailCount(int32_t mailGroup) const
{
    const auto found = m_unreadByGroup.find(mailGroup);
    return found == m_unreadByGroup.end() ? 0 : found->second;
}

bool MailNewManager::isBigLose(const ExMail& mail)
{
    if (mail.type() != kBattleBriefing) {
        return false;
    }
    const ExMail4Battle& battle = mail.battlemail();
    if (battle.fighttype() != kCityBattle || battle.win() || !battle.attackside()) {
        return false;
    }
    const ExFightResult4User& attacker = battle.atkrst();
    const int64_t lost = static_cast<int64_t>(attacker.deadcnt()) + attacker.leftcnt() + attacker.woundedcnt();
    // The comparison is strict: with a defmaxarmy of 1000, a sum of 99 passes and 100 does not.
    return lost < battle.defmaxarmy() / kCrushingShare;
}

int32_t MailNewManager::goldRewardInMail(const ExMail& mail)
{
    // Reading index 5 takes at least six entries, so a list of exactly five also returns 0.
    if (!mail.has_reward() || mail.reward().res_size() <= kGoldAmount) {
        return 0;
    }
    return static_cast<int32_t>(mail.reward().res(kGoldAmount));
}
