// What a mail row does when touched: a tap opens the mail in the window of its kind, a leftward drag uncovers the
// delete button, and a tap on that button deletes the mail unless it is kept or holds an unclaimed reward.
#include "view/popup/mail/MailsCell.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/mail/PostController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "view/popup/mail/MailAnnounceWindow.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailDetectWindow.h"
#include "view/popup/mail/MailDialogWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/mail/MonsterAttackPopUpWindow.h"
#include "view/popup/mail/WorldBossMailWindow.h"
#include "view/popup/mail/WorldBossRewardMailWindow.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <climits>
#include <cmath>

namespace {

// One flag shared by the rows of the list, set in slide and cleared in setDeleteStatusFlag and
// resetAnyRowOpen. Read next to m_isDeleteOpen, it tells the two open cases apart: both true means
// this row is open, the shared flag alone means another one is.
bool s_isAnyRowOpen = false;

constexpr float kSlideSeconds = 0.4F;
// Checked per axis, so a release 30 right and 30 up of the start still counts as a tap.
constexpr float kTapReach = 30;
constexpr float kVerticalStop = 20;
// Limits for the snap on release, in the same coordinates as kClosedX and kOpenX. There are two so
// that the direction of the drag matters: content let go at -100 opens after a leftward drag but
// closes after a rightward one.
constexpr int kOpenFromRight = -115;
constexpr int kOpenFromLeft = -80;
constexpr int kScoutedPointIgnored = 10000;

// The bounding box is expressed in the parent's space, so the world point is converted through the
// parent and not through the node itself. A null or detached node holds no point.
bool holds(const engine::Node* node, const engine::Vec2& world)
{
    return node && node->getParent() && node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

void recover()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(LayerTouchBg::kRecoverNotice,
                                                                                         nullptr);
}

void tip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, 7, 0, false, INT_MAX);
}

// Stops what the node is running first, since two moves at once would both write its position. The
// height is taken when the call is made, and EaseBackOut carries the node slightly past x before
// it settles there.
void moveTo(engine::Node* node, float x)
{
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, {x, node->getPositionY()})));
}

} // namespace

bool MailsCell::isAnyRowOpen()
{
    return s_isAnyRowOpen;
}

// Clears the shared flag alone: no row moves, and a row's own m_isDeleteOpen keeps its value.
void MailsCell::resetAnyRowOpen()
{
    s_isAnyRowOpen = false;
}

// --- reading -----------------------------------------------------------------------------------------------------

void MailsCell::openReadPopUp()
{
    // The window opened below may rebuild the list, and this row with it.
    const engine::RefPtr<MailsCell> keep(this);
    // Held for the whole call, so the steps after the list notices still work on the mail that was
    // tapped, even if the row has been given another one by then.
    const engine::RefPtr<MailDataInfo> mail(m_mail.getObject());
    if (!mail) {
        return;
    }
    PostController* posts = PostController::getInstance();
    const int page = PostController::getPageTypeByPostType(mail->type, 0);
    if (page == 1 || page == 2) {
        posts->copyPostListByPageType(mail->type);
    }
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    // Taken before the status is overwritten below, because the notice at the end still needs to
    // know whether this opening changed anything.
    const bool wasUnread = mail->status == 0;
    if (wasUnread) {
        const int category = mail->listKind;
        if (category >= 2 && category <= 5) {
            posts->notyfyReadPost(mail->uid, mail->type);
        } else if (mail->type != mail_type::kAnnouncement && mail->type != 23 && mail->type != 24) {
            const int type = mail->type;
            // Of the mails outside categories 2 to 5, just some are counted here: category 1 with
            // type 7 lowers the counter by one, while category 1 with type 5 leaves it alone. Both
            // are still reported as read on the next step.
            if (category != 0 && type != 5 && type != 3 && type != 9 && type != 0 && type != 26) {
                counts.unreadCategory1 -= 1;
            }
            posts->notyfyReadPost(mail->uid, mail->type);
        }
        // Stands apart from the branches above, so a type 24 mail lowers its own counter whatever
        // its category, even where the branch above skips the read report.
        if (mail->type == 24) {
            counts.countType24 -= 1;
        }
    }
    refreshWindow();

    const int category = mail->listKind;
    const int type = mail->type;
    if (category == 1) {
        mail->status = 1;
        // The status is already 1 here, so a type without a case, or one whose extra condition
        // fails, counts as read although no window opens.
        switch (type) {
        case 6:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
            PopupGuideControl::getInstance()->check(6, nullptr);
            break;
        case 5:
        case 9:
        case 4:
        case 2:
        case 1000:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
            break;
        case 3:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
            break;
        case 7:
            if (mail->pointType != kScoutedPointIgnored) {
                PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailDetectWindow::create(mail.get()), true);
            }
            break;
        case 8:
            if (mail->itemIdFlag != 1) {
                PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailDetectWindow::create(mail.get()), true);
            }
            break;
        case 24:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailAnnounceWindow::create(mail.get()), true);
            break;
        case 29:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(WorldBossRewardMailWindow::create(mail.get()),
                                                                      true);
            break;
        default:
            break;
        }
    } else if (category >= 2 && category <= 5) {
        mail->status = 1;
        // Categories 2 to 5 repeat many types of category 1 but may send them elsewhere: type 3
        // goes to MonsterAttackPopUpWindow instead of MailContentWindow, and type 29 to
        // WorldBossMailWindow instead of WorldBossRewardMailWindow. A change to one switch does
        // not carry over to the other.
        switch (type) {
        case 6:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
            PopupGuideControl::getInstance()->check(6, nullptr);
            break;
        case 29:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(WorldBossMailWindow::create(mail.get()), true);
            break;
        case 5:
        case 4:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
            break;
        case 7:
            if (mail->pointType != kScoutedPointIgnored) {
                PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
            }
            break;
        case 8:
            if (mail->itemIdFlag != 1) {
                PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailContentWindow::create(mail.get()), true);
            }
            break;
        case 24:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailAnnounceWindow::create(mail.get()), true);
            break;
        case 3:
            PopupWindowManager::getInstance()->addPopupInViewWithAnim(MonsterAttackPopUpWindow::create(mail.get()),
                                                                      true);
            break;
        case 26:
        case 0: {
            const int gm = WorldData::shared()->playerInfo.gmFlag;
            // The type passed on follows the player's gmFlag, not the mail: 2 or 5 gives 26, other
            // values give 0, whichever of the two types the mail itself has.
            posts->openPostDialogWindowFirst(mail->showName, mail->fromUid, "", gm == 2 || gm == 5 ? 26 : 0);
            break;
        }
        default:
            break;
        }
    } else {
        // Reached by category 0 and by values above 5 or below 0. A chat room asks for its message
        // record before its dialog is created; other types go straight to the dialog.
        if (type == mail_type::kChatRoom) {
            posts->getTalkingRoomMsgRecord(false, mail->uid);
        }
        PopupWindowManager::getInstance()->addPopupInView(MailDialogWindow::create(mail.get()), true, false, false);
    }
    // Posted last, once the window is up, and skipped for a mail that was already read, so
    // reopening one does not announce a list change.
    if (wasUnread) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailListChange", nullptr);
    }
}

// --- swipe and delete --------------------------------------------------------------------------------------------

void MailsCell::setTableTouch(bool enabled)
{
    if (m_table) {
        m_table->setTouchEnabled(enabled);
    }
}

bool MailsCell::isTableScrolling() const
{
    // The table marks any move past its threshold; it scrolls only when its content has moved as well.
    return m_table && m_table->isTouchMoved() && m_table->getContentOffset() != m_tableOffsetAtTouch;
}

int MailsCell::indexInTable() const
{
    return static_cast<int>(getIdx());
}

bool MailsCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The row takes a touch only while the mail window is the current popup, it has a mail, and
    // the table has not already moved under the finger.
    if (!dynamic_cast<MailsPopUpWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView()) || !m_mail ||
        (m_table && m_table->isTouchMoved())) {
        return false;
    }
    m_touchBeganPoint = touch->getLocation();
    // The reference for isTableScrolling, which compares the table's later offset with this one.
    // It has to be renewed at the start of a touch, or an earlier scroll would look like a current
    // one.
    m_tableOffsetAtTouch = m_table ? m_table->getContentOffset() : engine::Vec2();
    if (!holds(this, m_touchBeganPoint)) {
        return false;
    }
    if (m_touchShade) {
        m_touchShade->setVisible(true);
    }
    return true;
}

void MailsCell::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // While another row is open this drag moves nothing; the release then asks for the open row to
    // be closed.
    if (!m_isDeleteOpen && s_isAnyRowOpen) {
        return;
    }
    auto hideShade = [this] {
        if (m_touchShade) {
            m_touchShade->setVisible(false);
        }
    };
    if (isTableScrolling()) {
        hideShade();
        return;
    }
    const engine::Vec2 at = touch->getLocation();
    const float dx = at.x - m_touchBeganPoint.x;
    const float dy = at.y - m_touchBeganPoint.y;
    // Measured from the start of the touch, not from the last step. A tie counts as vertical: 10
    // across and 10 down leaves the gesture to the table.
    if (std::fabs(dy) >= std::fabs(dx)) {
        hideShade();
        return;
    }
    // The table lets go of the finger it follows: with its touch handling off it would never see it lift.
    if (m_table && m_table->isDragging()) {
        m_table->onTouchCancelled(touch, nullptr);
    }
    // Stays off for the rest of the gesture, so a swipe that bends downwards later does not start
    // scrolling the list. onTouchEnded turns it on again.
    setTableTouch(false);
    // Catches slanted swipes that passed the test above: 50 across and 25 down leaves the content
    // where it stands.
    if (std::fabs(dy) > kVerticalStop) {
        hideShade();
        return;
    }
    if (!m_moveNode) {
        return;
    }
    // Adds the last step of the finger to the present position, so the same code drags from the
    // closed and from the open place. The result is kept between kOpenX and kClosedX: at -190, a
    // step of -20 gives -210 and is held at -200.
    float x = m_moveNode->getPositionX() + (at.x - touch->getPreviousLocation().x);
    x = std::min(kClosedX, std::max(kOpenX, x));
    m_moveNode->setPositionX(x);
    if (m_moveBGNode) {
        // The background trails the content by a fixed offset, reaching 0 when closed and -187.5
        // when open. slide and setDeleteStatusFlag use the same resting places.
        m_moveBGNode->setPositionX(x + kBgOffset);
    }
}

void MailsCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A tap may open a window that rebuilds the list.
    const engine::RefPtr<MailsCell> keep(this);
    if (m_touchShade) {
        m_touchShade->setVisible(false);
    }
    // Done before the early returns below, since each of them would otherwise leave the table deaf
    // to touches after a swipe.
    setTableTouch(true);
    if (!m_isDeleteOpen && s_isAnyRowOpen) {
        recover();
        return;
    }
    const engine::Vec2 end = touch->getLocation();
    const bool tap =
        std::fabs(m_touchBeganPoint.y - end.y) <= kTapReach && std::fabs(m_touchBeganPoint.x - end.x) <= kTapReach;
    if (tap) {
        // The content is tested before the delete button, so a point that lies in both counts as a
        // tap on the content.
        if (holds(m_moveNode, end)) {
            SoundNewManager::sharedSound()->playEffects("ui_button02");
            if (!s_isAnyRowOpen) {
                openReadPopUp();
            } else if (m_isDeleteOpen) {
                // The row is closing: its content still stands in the open place, where a snap would open it again.
                recover();
                return;
            }
        } else if (holds(m_deleteClick, end)) {
            SoundNewManager::sharedSound()->playEffects("ui_button02");
            // Control goes on to the snap below. If the deletion is refused, the content still
            // stands at -200 and the row stays open; if it goes ahead, the row has been put back
            // at -12.5 first and is kept closed.
            DeletedMails();
        }
    }
    if (!m_moveNode || !m_mail) {
        return;
    }
    const int x = static_cast<int>(m_moveNode->getPositionX());
    const int d = static_cast<int>(end.x - m_touchBeganPoint.x);
    // From the closed place a leftward drag must cover about 67.5 to open the row, and from the
    // open place a rightward one about 85 to close it. The cast drops the fraction towards zero,
    // so -80.5 becomes -80 and does not open.
    const bool open = d > 0 ? x <= kOpenFromRight : x < kOpenFromLeft;
    slide(open);
}

void MailsCell::slide(bool open)
{
    moveTo(m_moveNode, open ? kOpenX : kClosedX);
    moveTo(m_moveBGNode, open ? kOpenX + kBgOffset : 0);
    if (open) {
        // Both flags are set as soon as the opening starts, not when the slide ends, so a touch on
        // another row during the animation already finds this one open.
        s_isAnyRowOpen = true;
        m_isDeleteOpen = true;
    }
}

void MailsCell::setDeleteStatusFlag(bool atOnce)
{
    // The immediate form must stop a running slide before it places the nodes, or the action would
    // overwrite the position on its next step. The animated form leaves that to moveTo.
    if (atOnce) {
        if (m_moveNode) {
            m_moveNode->stopAllActions();
            m_moveNode->setPositionX(kClosedX);
        }
        if (m_moveBGNode) {
            m_moveBGNode->stopAllActions();
            m_moveBGNode->setPositionX(0);
        }
    } else {
        moveTo(m_moveNode, kClosedX);
        moveTo(m_moveBGNode, 0);
    }
    s_isAnyRowOpen = false;
    m_isDeleteOpen = false;
}

void MailsCell::onDeleteStatusFlag()
{
    setDeleteStatusFlag(false);
}

void MailsCell::DeletedMails()
{
    if (!m_mail) {
        return;
    }
    // The reward is looked at first, so a kept mail with an unclaimed reward shows the reward
    // message. A rewardStatus of 0 with an empty rewardId does not block deletion.
    if (m_mail->rewardStatus == 0 && !m_mail->rewardId.empty()) {
        tip(langText("160009"));
    } else if (m_mail->save != 0) {
        tip(langText("160015"));
    } else {
        DeletedMailsCommand();
    }
}

// Deletes without the reward and keep checks, which are made in DeletedMails; PlayMinus arrives
// here directly, so its callers do not get them.
void MailsCell::DeletedMailsCommand()
{
    const engine::RefPtr<MailDataInfo> mail(m_mail.getObject());
    if (!mail) {
        return;
    }
    // Closing comes before the removal: a row that left the list while open would leave the shared
    // flag set, and the other rows would then refuse to swipe or open. It is done at once because
    // a slide could outlast the row.
    setDeleteStatusFlag(true);
    const int index = indexInTable();
    PostController* posts = PostController::getInstance();
    const int type = mail->type;
    if (mail->listKind != 0) {
        // Types 3, 5 and 9 have their own removal, but outside category 0 only. In category 0 the
        // same types go through removeMails.
        if (type == 9 || type == 5 || type == 3) {
            posts->removeResourcePost(mail->uid, index);
        } else {
            posts->removeMails(mail->uid, RV_ITOA(type), index);
        }
    } else if (type == mail_type::kChatRoom) {
        posts->removeTalkingRoomDialog(mail->uid, index);
    } else {
        posts->removeMails(mail->uid, RV_ITOA(type), index);
    }
}

void MailsCell::PlayMinus()
{
    // The callback holds this reference, so the row survives until the shrinking has finished and
    // the deletion has run, even if the table drops it meanwhile.
    const engine::RefPtr<MailsCell> self(this);
    runAction(engine::Sequence::create(engine::EaseElasticIn::create(engine::ScaleTo::create(0.3F, 0)),
                                       engine::CallFunc::create([self] { self->DeletedMailsCommand(); })));
}

void MailsCell::deletedMailsBy()
{
    if (!m_mail || !m_sprSel) {
        return;
    }
    PostController* posts = PostController::getInstance();
    const bool grouped = m_mail->type == 3 || m_mail->type == 5 || m_mail->type == 9;
    // Types 3, 5 and 9 are selected as a group under their type number, so a type 5 mail gives the
    // key "5"; other mails use their own uid. Adding and removing must build the same key, or a
    // selection could not be undone.
    const std::string key = grouped ? std::string(RV_ITOA(m_mail->type)) : m_mail->uid;
    // The visible tick is itself the record of whether the row is selected, so it has to change
    // together with the controller's lists. Category 0 mails also enter or leave the list of
    // senders.
    if (m_sprSel->isVisible()) {
        posts->removeFromOpPosts(key, m_mail->listKind);
        if (m_mail->listKind == 0) {
            posts->removeFromUidFromOpPosts(m_mail->fromUid);
        }
        m_sprSel->setVisible(false);
    } else {
        posts->addToOpPosts(key, m_mail->listKind);
        if (m_mail->listKind == 0) {
            posts->addFromUidsToOpPosts(m_mail->fromUid);
        }
        m_sprSel->setVisible(true);
    }
}
