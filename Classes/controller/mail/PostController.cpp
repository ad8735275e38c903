// The mail store of the world state: intake with its unread bookkeeping, tabs, the reading order, counts by category,
// the accounting of a mail that leaves, the full-mailbox warning and the list requests.
#include "controller/mail/PostController.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/NormalDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"

#include "DceMailOpt.pb.h"
#include "MessageTable.h"

#include "engine/base/String.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

/// The labels of the attribute numbers of a system text.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kAttributeLabels = {{
    {"1010", "110054"},
    {"1030", "110055"},
    {"8", "110056"},
    {"50", "110058"},
    {"38", "110063"},
    {"60", "110057"},
    {"64", "110062"},
    {"66", "110060"},
    {"68", "110059"},
    {"69", "110061"},
}};

} // namespace

namespace post_parts {

void post(std::string_view name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

// Hands out the shared counters by reference, so a change through raise() takes effect in the
// world state at once.
MailsCountSub& counters()
{
    return WorldData::shared()->mailCounts;
}

// The intake, the tabs, getCountByPostType() and countOut() all ask here, so adding a type moves
// it to group 2 in all of them at once, except where a mail's listKind is tested first.
bool isAnnouncementType(int type)
{
    return type == mail_type::kAnnouncement || type == kMailType23 || type == kMailType24;
}

int categoryOf(const MailDataInfo* mail)
{
    return mail->listKind;
}

// Chooses the record class by the mail's type, because the grouped reports need their own subclass
// and its analysis(). An unlisted type becomes a plain MailDataInfo. The record is neither stored
// nor counted here; addPostToList() does both.
MailDataInfo* makeRecord(engine::Dictionary* mail)
{
    const int type = dict_read::integer(mail, "type");
    MailDataInfo* record = nullptr;
    switch (type) {
    case mail_type::kGatheringGroup:
        record = MailShortageCellInfo::create();
        static_cast<MailShortageCellInfo*>(record)->analysis(mail);
        break;
    case mail_type::kResourceHelpGroup:
        record = MailShortageHelpCellInfo::create();
        static_cast<MailShortageHelpCellInfo*>(record)->analysis(mail);
        break;
    case mail_type::kMonsterGroup:
        record = MailFreakCellList::create();
        static_cast<MailFreakCellList*>(record)->analysis(mail);
        break;
    default:
        record = MailDataInfo::create();
        record->analysis(mail);
        break;
    }
    return record;
}

// Replaces whatever was stored under the uid and leaves the counters alone; counting is up to the
// caller.
void store(const std::string& uid, MailDataInfo* record)
{
    WorldData::shared()->mails[uid] = record;
}

void erase(const std::string& uid)
{
    WorldData::shared()->mails.erase(uid);
}

// Moves the counters of one category by a signed step: the flags choose whether the unread
// counter, the total or both change. For example raise(c, 4, -1, false, true) lowers
// countCategory4 and leaves unreadCategory4. A category outside 0 to 5 changes nothing.
void raise(MailsCountSub& c, int category, int by, bool unread, bool total)
{
    int* unreadCounter = nullptr;
    int* totalCounter = nullptr;
    switch (category) {
    case 0:
        unreadCounter = &c.unreadCategory0;
        totalCounter = &c.countCategory0;
        break;
    case 1:
        unreadCounter = &c.unreadCategory1;
        totalCounter = &c.countCategory1;
        break;
    case 2:
        unreadCounter = &c.unreadCategory2;
        totalCounter = &c.countCategory2;
        break;
    case 3:
        unreadCounter = &c.unreadCategory3;
        totalCounter = &c.countCategory3;
        break;
    case 4:
        unreadCounter = &c.unreadCategory4;
        totalCounter = &c.countCategory4;
        break;
    case 5:
        unreadCounter = &c.unreadCategory5;
        totalCounter = &c.countCategory5;
        break;
    default:
        return;
    }
    if (unread) {
        *unreadCounter += by;
    }
    if (total) {
        *totalCounter += by;
    }
}

} // namespace post_parts

using namespace post_parts;

PostController* PostController::getInstance()
{
    static PostController* instance = new PostController();
    return instance;
}

PostController::PostController()
{
    m_tempChatRoomMsgDic = engine::Dictionary::create();
    // This reference keeps the dictionary alive beyond its creation; the destructor gives it back,
    // and the same holds for the id array.
    m_tempChatRoomMsgDic->retain();
    m_chatRoomIdArray = engine::Array::create();
    m_chatRoomIdArray->retain();
}

PostController::~PostController()
{
    if (m_tempChatRoomMsgDic) {
        m_tempChatRoomMsgDic->release();
    }
    if (m_chatRoomIdArray) {
        m_chatRoomIdArray->release();
    }
}

// Looks up with find() because operator[] would insert an empty entry for an unknown uid. The
// pointer is borrowed: it must not be used after the mail is erased unless the caller holds its
// own reference.
MailDataInfo* PostController::storedMail(const std::string& uid)
{
    auto& mails = WorldData::shared()->mails;
    const auto found = mails.find(uid);
    return found == mails.end() ? nullptr : found->second.getObject();
}

void PostController::sendMailOpt(const DceMailOpt& request)
{
    NetManager::getInstance()->SendMessage(kMessageId<DceMailOpt>, request, true);
}

void PostController::addPost(engine::Dictionary* mail, bool withContent, bool notify)
{
    addPostToList(mail, withContent);
    if (!withContent && notify) {
        post(notice_mail::kListChange);
        post(notice_mail::kSaveListChange);
    }
}

// Each element must arrive with a reference besides the array's own, since one is released per
// element while the array still holds it. Elements that are not dictionaries are skipped by
// addPostToList() but released all the same. The notifications go out once after the whole batch,
// and also for a null array.
void PostController::addPosts(engine::Array* mails, bool withContent)
{
    if (mails) {
        for (engine::Ref* element : *mails) {
            addPostToList(dynamic_cast<engine::Dictionary*>(element), withContent);
            element->release();
        }
        mails->release();
    }
    post(notice_mail::kListChange);
    post(notice_mail::kSaveListChange);
    post(notice_mail::kPersonChatChange);
}

void PostController::addPostToList(engine::Dictionary* mail, bool withContent)
{
    if (!mail) {
        return;
    }
    MailDataInfo* record = makeRecord(mail);
    record->contentRead = withContent;
    const std::string uid = dict_read::text(mail, "uid");
    // Stored before the content is filled in, because the refresh methods are given only the uid
    // and not the record.
    store(uid, record);

    if (withContent) {
        auto* detail = mail->objectAs<engine::Dictionary>("detail");
        switch (record->type) {
        case mail_type::kBattle:
            // A mail without "detail" is passed an empty dictionary, so the refresh methods do not
            // receive null.
            refreshPostContent(uid, detail ? detail : engine::Dictionary::create());
            break;
        case mail_type::kCommanderTraining:
            refreshCommenderTrainConten(uid, detail ? detail : engine::Dictionary::create());
            break;
        case mail_type::kScout:
            refreshDetectPostContent(uid, detail ? detail : engine::Dictionary::create());
            break;
        case mail_type::kOccupation:
            refreshOcupyPostContnet(uid, detail ? detail : engine::Dictionary::create());
            break;
        case mail_type::kPalaceExploration:
            refreshDiGongPostContnet(uid, detail ? detail : engine::Dictionary::create());
            break;
        case mail_type::kExploration:
            refreshExplorePostContnet(uid, detail ? detail : engine::Dictionary::create());
            break;
        default:
            // Types without a report layout of their own carry one text under "contents"; without
            // "detail" that text is empty.
            refreshPostContent(uid, detail ? dict_read::text(detail, "contents") : std::string());
            break;
        }
    }

    // Only a mail that is unread and came without content goes on to be counted.
    if (record->status != 0 || withContent) {
        return;
    }
    MailsCountSub& c = counters();
    // The order of the tests below decides the counter: listKind 3 wins over the type, and the
    // type over the other kinds. A kMailType23 mail with listKind 3 counts under 3, with listKind
    // 1 under 2; an ordinary mail with listKind 9 falls through to 1.
    const int category = categoryOf(record);
    // Fault mended: an unread conversation (category 0) is counted in under category 0, the category its removal
    // counts it out of; the counters of categories 0 and 1 no longer drift.
    if (category == 3) {
        raise(c, 3, 1, true, true);
    } else if (isAnnouncementType(record->type)) {
        raise(c, 2, 1, true, true);
    } else if (category == 4 || category == 5 || category == 0) {
        raise(c, category, 1, true, true);
    } else {
        raise(c, 1, 1, true, true);
    }
    if (record->type == kMailType24) {
        ++c.countType24;
    }
}

// Only builds the record; putting it in the store and counting it is left to the caller.
MailDataInfo* PostController::createResourceCellInfo(engine::Dictionary* mail)
{
    auto* group = MailShortageCellInfo::create();
    group->analysis(mail);
    return group;
}

// Goes by the type alone, unlike getPostTabTypeByInfo(), which looks at listKind first. Any type
// not named here lands on page 1.
int PostController::getPageTypeByPostType(int type, int /*unused*/)
{
    switch (type) {
    case mail_type::kPersonal:
    case mail_type::kConversation:
    case mail_type::kAllianceConversation:
        return 0;
    case mail_type::kSystem:
    case mail_type::kSystemNote:
        return 2;
    default:
        return 1;
    }
}

// The first matching test wins: listKind 3 beats any type, and announcement types are taken out
// before the range test that would send low type numbers to tab 0. A null mail answers tab 1.
int PostController::getPostTabTypeByInfo(const MailDataInfo* mail)
{
    if (!mail) {
        return 1;
    }
    if (mail->listKind == 3) {
        return 3;
    }
    if (isAnnouncementType(mail->type)) {
        return 2;
    }
    if (mail->type <= kLastPersonalTabType) {
        return 0;
    }
    return mail->type == mail_type::kGmConversation ? 4 : 1;
}

// Serves pages 1 and 2 only; the conversations of page 0 give null. With unread mails of times 5
// and 9 and read ones of times 20 and 7, the order is 9, 5, 20, 7, because the two parts are
// sorted separately before they are joined.
engine::Array* PostController::getPostListByPageType(int pageType)
{
    if (pageType != 1 && pageType != 2) {
        return nullptr;
    }
    auto* unread = engine::Array::create();
    auto* read = engine::Array::create();
    for (const auto& [uid, record] : WorldData::shared()->mails) {
        if (!record || getPageTypeByPostType(record->type) != pageType) {
            continue;
        }
        (record->status == 1 ? read : unread)->addObject(engine::String::create(uid));
    }
    getSortPostByTime(unread);
    getSortPostByTime(read);
    unread->addObjectsFromArray(read);
    return unread->empty() ? nullptr : unread;
}

// Takes a mail type, not a page, and converts it first: kSystem fills the list from page 2. The
// list is a snapshot that ifHasOtherEmail() walks, so later mails are absent until the next copy.
// A conversation type leaves it empty.
void PostController::copyPostListByPageType(int type)
{
    if (!m_readingList) {
        m_readingList = engine::Array::create();
    } else {
        m_readingList->removeAllObjects();
    }
    if (engine::Array* list = getPostListByPageType(getPageTypeByPostType(type))) {
        m_readingList->addObjectsFromArray(list);
    }
}

// Sorts the given array in place and answers the same pointer, so callers may ignore the result.
engine::Array* PostController::getSortPostByTime(engine::Array* uids)
{
    if (!uids || uids->count() < 2) {
        return uids;
    }
    // Newest first; equal times keep their order. A uid that is not stored sorts as the oldest. Each time is looked
    // up once, so a long mailbox sorts in n log n.
    struct Keyed {
        int time = 0;
        // Holds a reference, because removeAllObjects() below drops the array's own and could
        // otherwise free the entries before they are added back.
        engine::RefPtr<engine::Ref> uid;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(uids->count());
    for (size_t i = 0; i < uids->count(); ++i) {
        engine::Ref* entry = uids->objectAtIndex(i);
        const auto* uid = dynamic_cast<engine::String*>(entry);
        const MailDataInfo* mail = uid ? storedMail(uid->getString()) : nullptr;
        keyed.push_back({mail ? mail->getCreateTime() : 0, entry});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.time > b.time; });
    uids->removeAllObjects();
    for (const Keyed& entry : keyed) {
        uids->addObject(entry.uid.get());
    }
    return uids;
}

// With the list A, B, C, asking for the one before B gives A, and the one after C gives null. The
// neighbour is looked up in the store, so it is also null when that mail was removed after the
// list was copied.
MailDataInfo* PostController::ifHasOtherEmail(const std::string& uid, bool previous)
{
    if (!m_readingList) {
        return nullptr;
    }
    const size_t count = m_readingList->count();
    for (size_t i = 0; i < count; ++i) {
        const auto* entry = m_readingList->objectAt<engine::String>(i);
        if (!entry || entry->getString() != uid) {
            continue;
        }
        if (previous) {
            return i == 0 ? nullptr : storedMail(m_readingList->objectAt<engine::String>(i - 1)->getString());
        }
        return i + 1 >= count ? nullptr : storedMail(m_readingList->objectAt<engine::String>(i + 1)->getString());
    }
    return nullptr;
}

// Counts from the store itself and not from the kept counters. A mail matches by its listKind or
// by its group, so one of listKind 4 with an ordinary type is counted for category 4 and also for
// 1; results for different categories therefore must not be added up.
int PostController::getCountByPostType(int category)
{
    int count = 0;
    for (const auto& [uid, record] : WorldData::shared()->mails) {
        if (!record) {
            continue;
        }
        const int own = categoryOf(record.getObject());
        const int group = isAnnouncementType(record->type) ? 2 : (own == 0 ? 0 : 1);
        if (own == category || group == category) {
            ++count;
        }
    }
    return count;
}

bool PostController::checkPostFull(int /*type*/)
{
    return false;
}

void PostController::countOut(const MailDataInfo* mail)
{
    MailsCountSub& c = counters();
    const bool unread = mail->status == 0;
    const int category = categoryOf(mail);
    if (category == 4 || category == 5 || category == 3) {
        raise(c, category, -1, unread, true);
    } else if (isAnnouncementType(mail->type)) {
        raise(c, 2, -1, unread, true);
    } else if (category != 0) {
        raise(c, 1, -1, unread, true);
    } else {
        raise(c, 0, -1, unread, true);
    }
    if (mail->type == kMailType24) {
        --c.countType24;
    }
}

// The saved mark is tested before the reward, so a saved mail with an unpaid reward answers 1. The
// answer 0 does not tell a removed mail from an unknown uid.
int PostController::updatePostCount(const std::string& uid)
{
    MailDataInfo* mail = storedMail(uid);
    if (!mail) {
        return 0;
    }
    if (mail->save == 1) {
        return 1;
    }
    if (!mail->rewardId.empty() && mail->rewardStatus != 1) {
        return 2;
    }
    // Must come before erase(), which can free the record that countOut() reads.
    countOut(mail);
    erase(uid);
    return 0;
}

// Categories 0 and 1 are left untouched. If one mail is saved, another has an unpaid reward and
// three have neither, the three are removed and the answer is 2, since a held-back reward outranks
// a saved mail here.
int PostController::updatePostCountByType(int category)
{
    if (category <= 1) {
        return 0;
    }
    bool saved = false;
    bool reward = false;
    // The uids are copied and erased after the loop, because erasing during the range loop would
    // invalidate its iterator and the key it refers to.
    std::vector<std::string> noted;
    for (const auto& [uid, record] : WorldData::shared()->mails) {
        if (!record || categoryOf(record.getObject()) != category) {
            continue;
        }
        if (record->save == 1) {
            saved = true;
        } else if (!record->rewardId.empty() && record->rewardStatus != 1) {
            reward = true;
        } else {
            noted.push_back(uid);
        }
    }
    for (const std::string& uid : noted) {
        erase(uid);
    }
    return reward ? 2 : saved ? 1 : 0;
}

// Reads totalMails, which raise() does not change. Totals from 300 to 499 show text "105724", and
// 500 or more show "105725". While the flag is set no further panel appears, so a warning at 300
// is not followed by one at 500; a call below 300 leaves the flag unset.
void PostController::showPostWarning()
{
    const int total = counters().totalMails;
    if (m_warningShown || total < kWarningTotal) {
        return;
    }
    const std::string text = RegionalController::shared()->getLangForKey(total >= kFullTotal ? "105725" : "105724");
    m_warningShown = true;
    YesNoPanel::showYesPanel(text, false, nullptr, false);
}

// Compares the uid inside each record rather than the map key, hence the walk through the whole
// store. It changes the local status only; notyfyReadPost() is what informs the server.
void PostController::setPostReadByUid(const std::string& uid)
{
    for (auto& [key, record] : WorldData::shared()->mails) {
        if (record && record->uid == uid) {
            record->status = 1;
        }
    }
}

void PostController::notyfyReadPost(const std::string& uid, int /*unused*/)
{
    DceMailOpt request;
    request.set_type(mail_op::kMarkRead);
    request.set_mailid(mailIdValue(uid));
    sendMailOpt(request);
}

// The meaning of the numbers depends on the kind. For List, a is the page and c the mail group,
// with b ignored; for Dialog, b is the mail id and a the page, with c ignored.
void PostController::reloadPostMore(ReloadMailType kind, int a, int b, int c)
{
    switch (kind) {
    case ReloadMailType::List: {
        DceMailOpt request;
        request.set_type(mail_op::kListPage);
        request.set_page(a);
        request.set_mailgroup(c);
        sendMailOpt(request);
        break;
    }
    case ReloadMailType::Dialog:
        reloadPostDialogMore(b, a);
        break;
    default:
        break;
    }
}

// Matches the exact text, so "8" gives "110056" while "08" gives an empty string, as does any
// number not in the table.
std::string PostController::getAddPostDlgByNum(const std::string& code)
{
    for (const auto& [number, key] : kAttributeLabels) {
        if (number == code) {
            return std::string(key);
        }
    }
    return {};
}

// A null input gives an empty list, not null, so the caller has an array to release in either
// case.
engine::Array* PostController::createGeneralList(const engine::Array* generals)
{
    auto* list = new engine::Array();
    if (generals) {
        for (engine::Ref* element : *generals) {
            auto* general = new NormalDataInfo(dynamic_cast<const engine::Dictionary*>(element));
            list->addObject(general);
            // Drops the reference from new; the list holds its own, so releasing the list later
            // frees the records too.
            general->release();
        }
    }
    return list;
}

// Text after the number is ignored and text without a number gives 0: "12.5abc" reads as 12.5. The
// decimal point follows the current C locale.
double PostController::readDecimal(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// Reads leading digits only, so "123abc" gives 123, and text that does not start with a number
// gives 0. A value beyond the range of int is undefined in the C library.
int PostController::mailIdValue(const std::string& text)
{
    return std::atoi(text.c_str());
}

// Empties both containers but keeps the objects, so pointers obtained from the getters remain
// usable. Neither member may be null here.
void PostController::clearMailDictionaries()
{
    m_tempChatRoomMsgDic->removeAllObjects();
    m_chatRoomIdArray->removeAllObjects();
}
