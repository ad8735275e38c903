// The mailbox's operations on many mails at once.
#include "view/popup/mail/MailsPopUpWindow.h"

#include "Ext/GUI/RV_CheckBox.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The three delete confirmations below share this one text key, so a change here alters all of
// them.
constexpr const char* kConfirmDeleteKey = "160014";
constexpr const char* kNothingChosenKey = "160021";
constexpr const char* kSaveTipKey = "E100001";
constexpr const char* kUnclaimedKey = "160009";

void tip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, 7, 0, false, INT_MAX);
}

// Gives null both for a key with no entry and for an entry that holds no record, so callers test
// the result once.
MailDataInfo* recordOf(const std::string& key)
{
    auto& mails = WorldData::shared()->mails;
    const auto found = mails.find(key);
    return found == mails.end() ? nullptr : found->second.getObject();
}

bool isSystemType(int type)
{
    return type == mail_type::kAnnouncement || type == 21 || type == 23 || type == 24;
}

} // namespace

// Toggles between choosing every listed mail and choosing none. The choice lives in
// PostController's set of mails to operate on, separate from the records' selected flags that the
// check box drives. Only keys in m_keyList are added, and the reload makes the table ask for its
// rows again.
void MailsPopUpWindow::AllsSelected()
{
    PostController* posts = PostController::getInstance();
    if (m_allSelected) {
        m_allSelected = false;
        posts->clearOpPosts();
    } else {
        for (unsigned i = 0; i < m_keyList->count(); ++i) {
            if (const auto* key = dynamic_cast<engine::String*>(m_keyList->objectAtIndex(i))) {
                posts->addToOpPosts(key->getString(), 0);
            }
        }
        m_allSelected = true;
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void MailsPopUpWindow::oninspectBoxCallBack(engine::Ref* object)
{
    // Other check boxes can post the same notification, so the sender is compared with the
    // window's own box before anything changes.
    if (!m_checkBox || object != m_checkBox.getObject()) {
        return;
    }
    const bool selected = m_checkBox->isSelected();
    // The flag goes onto every loaded record, whatever its tab; OkDeletedMails later narrows the
    // choice to the listed keys. The records are written before the notification, so an observer
    // that reads them sees the new state.
    for (auto& [key, mail] : WorldData::shared()->mails) {
        if (mail) {
            mail->selected = selected;
        }
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("selectAll",
                                                                                         RVBoolean::create(selected));
}

void MailsPopUpWindow::resetMailsDeletedFlag()
{
    for (auto& [key, mail] : WorldData::shared()->mails) {
        if (mail) {
            mail->selected = false;
        }
    }
}

void MailsPopUpWindow::ReadAllCallBack()
{
    bool anyUnread = false;
    for (auto& [key, mail] : WorldData::shared()->mails) {
        if (mail && mail->status == 0) {
            mail->status = 1;
            mail->unread = 0;
            anyUnread = true;
        }
    }
    // With nothing unread there is no notice to PostController and no refresh.
    if (!anyUnread) {
        return;
    }
    PostController::getInstance()->notifyReadAllPostByType(m_tab);
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    switch (m_tab) {
    case 0:
        counts.unreadPersonalPage = 0;
        break;
    case 1:
        counts.unreadReportPage = 0;
        break;
    case 2:
        counts.unreadSystemPage = 0;
        break;
    default:
        break;
    }
    refreshWindow(nullptr);
}

void MailsPopUpWindow::DeletedAllCallBack()
{
    // The callback holds a reference to the window, so the window stays alive until the panel lets
    // the callback go; a bare this could dangle if the window closed first.
    const engine::RefPtr<MailsPopUpWindow> self(this);
    YesNoPanel::showPanel(langText(kConfirmDeleteKey), engine::CallFunc::create([self] { self->sureDeleteAllMails(); }),
                          0, false, nullptr, nullptr, "", "");
}

void MailsPopUpWindow::sureDeleteAllMails()
{
    WorldData* world = WorldData::shared();
    if (world->mails.empty()) {
        return;
    }
    PostController::getInstance()->deleteAllPostByType(m_tab);
    world->mails.clear();
    world->mailCounts.removeAll();
}

// Deletes what was gathered in PostController, not the records flagged as selected. The removal
// itself waits for the confirmation.
void MailsPopUpWindow::onDeleteds()
{
    PostController* posts = PostController::getInstance();
    if (posts->checkCanOp()) {
        const engine::RefPtr<MailsPopUpWindow> self(this);
        YesNoPanel::showPanel(langText(kConfirmDeleteKey),
                              engine::CallFunc::create([self] { self->OKDeletedAllMail(); }), 0, false, nullptr,
                              nullptr, "", "");
    } else {
        tip(langText(kNothingChosenKey));
    }
    // Reset without waiting for the player's answer, so the next AllsSelected adds the listed keys
    // instead of clearing the set.
    m_allSelected = false;
}

void MailsPopUpWindow::OKDeletedAllMail()
{
    PostController::getInstance()->removeAllOpPosts();
}

// Drops the whole choice held by PostController and redraws the rows; no mail is written or sent
// here.
void MailsPopUpWindow::WriteMailsBtnCallBack()
{
    PostController::getInstance()->clearOpPosts();
    m_allSelected = false;
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void MailsPopUpWindow::onplusSaveCallBack()
{
    tip(langText(kSaveTipKey));
}

void MailsPopUpWindow::DeletedCallBack()
{
    const engine::RefPtr<MailsPopUpWindow> self(this);
    YesNoPanel::showYesPanel(langText(kConfirmDeleteKey), false,
                             engine::CallFunc::create([self] { self->OkDeletedMails(); }), true);
}

// Builds two parallel comma lists, ids and types, from the listed mails flagged as selected. Keys
// "a7" and "b2" with types 3 and 21 give "a7,b2" and "3,21"; both strings must grow together so
// that positions match.
void MailsPopUpWindow::OkDeletedMails()
{
    std::string ids;
    std::string types;
    for (unsigned i = 0; i < m_keyList->count(); ++i) {
        const auto* key = dynamic_cast<engine::String*>(m_keyList->objectAtIndex(i));
        const MailDataInfo* mail = key ? recordOf(key->getString()) : nullptr;
        if (!mail || !mail->selected) {
            continue;
        }
        // One selected mail with an unclaimed reward stops the whole batch, and nothing has been
        // sent by then. This test precedes the one for saved mails, so a saved mail with such a
        // reward stops it too.
        if (!mail->rewardId.empty() && mail->rewardStatus == 0) {
            RVUsualMeths::flyTips(langText(kUnclaimedKey), {255, 0, 0}, 0.5F);
            return;
        }
        // A saved mail is left out quietly while the rest of the selection goes on.
        if (mail->save != 0) {
            continue;
        }
        ids += mailKeyOf(mail) + ",";
        types += std::string(RV_ITOA(mail->type)) + ",";
    }
    // Besides sparing an empty request, this guards the pop_back calls, which are undefined on an
    // empty string.
    if (ids.empty()) {
        return;
    }
    ids.pop_back();
    types.pop_back();
    PostController::getInstance()->removeMails(ids, types, -1);
    if (m_checkBox) {
        m_checkBox->setSelected(false);
    }
}

// Picks a tab by what the mails hold: unread ones decide first, and read ones count only when
// nothing is unread. Personal wins over reports, and reports over system. A read personal mail
// beside an unread report gives 1, since the second pass never runs.
int MailsPopUpWindow::getsShowType() const
{
    const auto& mails = WorldData::shared()->mails;
    bool personal = false;
    bool report = false;
    bool system = false;
    for (const auto& [key, mail] : mails) {
        if (!mail || mail->status != 0) {
            continue;
        }
        if (isSystemType(mail->type)) {
            // An unread record of listKind 0 counts as personal only if it has chats; without them
            // it falls to the report branch.
            system = true;
        } else if (mail->listKind == 0 && mail->chats && mail->chats->count() > 0) {
            personal = true;
        } else {
            report = true;
        }
    }
    if (!personal && !report && !system) {
        for (const auto& [key, mail] : mails) {
            if (!mail) {
                continue;
            }
            if (isSystemType(mail->type)) {
                system = true;
            } else if (mail->listKind == 0) {
                personal = true;
            } else {
                report = true;
            }
        }
    }
    if (personal) {
        return 0;
    }
    if (report) {
        return 1;
    }
    if (system) {
        return 2;
    }
    // Reached when the map is empty or holds only null records; the current tab then stays.
    return m_tab;
}

// Orders m_spareList oldest first by creation time. A key without a record counts as time 0, so
// times 30, missing and 10 come out as missing, 10, 30. Equal times keep their earlier order
// because the sort is stable.
void MailsPopUpWindow::sorted()
{
    // These references keep the entries alive while removeAllObjects releases the array's own,
    // before they are added back.
    std::vector<engine::RefPtr<engine::Ref>> keys;
    for (unsigned i = 0; i < m_spareList->count(); ++i) {
        keys.emplace_back(m_spareList->objectAtIndex(i));
    }
    auto timeOf = [](const engine::RefPtr<engine::Ref>& entry) {
        const auto* key = dynamic_cast<engine::String*>(entry.get());
        const MailDataInfo* mail = key ? recordOf(key->getString()) : nullptr;
        return mail ? mail->createTime : 0;
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) { return timeOf(a) < timeOf(b); });
    m_spareList->removeAllObjects();
    for (const auto& key : keys) {
        m_spareList->addObject(key.get());
    }
}

int MailsPopUpWindow::getsMaxMailNums() const
{
    // The range test must come before the cast: a negative tab would turn into a huge index and
    // at() would throw.
    if (m_tab < 0 || m_tab >= kTabCount) {
        return 0;
    }
    return WorldData::shared()->lordInfo.mailLimits.at(static_cast<size_t>(m_tab));
}
