/*
 * Lists one group's monster battle reports in a table, with a keep toggle, deletion and a pull
 * past the end that loads the next page. The group is the source of the data: setWindowData copies
 * its reports into m_entries, adding a blank last entry while the server has more, and the table
 * callbacks read only that copy. Releasing a long enough pull schedules a request, and
 * m_pageRequest blocks another until a notice ends the wait. The offsets recorded during the touch
 * are used again when the new page is placed, so the list continues from where the reader was.
 */
#include "view/popup/mail/MailMonsterListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/mail/MonsterMailCells.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr float kLoadingFont = 22;
const engine::Color3B kLoadingColour{117, 62, 15};
const engine::Vec2 kLoadingPos{290, 20};
// Finger travel is divided by this, so dragging 100 points moves the pulled list by 20.
constexpr float kPullResistance = 5;
constexpr float kHintReach = -30;
constexpr float kSettleSeconds = 0.7F;
constexpr float kSettleReach = 200;
// Reports per page; the next page number is worked out from it, so it has to match the size of the
// pages the server sends.
constexpr int kPageSize = 10;
constexpr int kKeepSheet = 520;
constexpr const char* kKeptIcon = "quest_icon_1.png";

void tip(const std::string& icon, const std::string& key)
{
    RVUsualMeths::flyTip(icon, "", langText(key), 7, 0, false, INT_MAX);
}

void post(std::string_view name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

} // namespace

// --- MonsterMailCell ---------------------------------------------------------------------------------------------

MonsterMailCell::MonsterMailCell() = default;
MonsterMailCell::~MonsterMailCell() = default;

// Builds the parts that last as long as the cell, an empty holder and the loading label, then lets
// setData fill them. setData needs both to exist, so it comes last.
bool MonsterMailCell::init(MailFreakInfo* entry, MailFreakCellList* group, int index, bool loadMore)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_holder = engine::Node::create();
    addChild(m_holder);
    m_loadingLabel = RVLabel::create(langText("230003"), kLoadingFont);
    m_loadingLabel->setVerticalAlignment(engine::TextVAlignment::Top);
    m_loadingLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_loadingLabel->setColor(kLoadingColour);
    // The label sits beside the holder, not in it, so clearing the holder leaves it alone. The tag
    // is how the window's onTouchMoved finds it.
    addChild(m_loadingLabel, kLoadingLabelTag, kLoadingLabelTag);
    m_loadingLabel->setPosition(kLoadingPos);
    m_loadingLabel->setVisible(false);
    setData(entry, group, index, loadMore);
    return true;
}

// Runs for new and for reused cells, so it first removes whatever the previous row drew. A
// load-more row then shows only the label; other rows get a fresh view chosen by the report's
// result.
void MonsterMailCell::setData(MailFreakInfo* entry, MailFreakCellList* group, int index, bool loadMore)
{
    m_entry = entry;
    m_group = group;
    m_index = index;
    m_holder->removeAllChildren();
    m_loadingLabel->setVisible(false);
    if (loadMore) {
        // The text stays as the last pull left it.
        m_loadingLabel->setVisible(true);
        return;
    }
    engine::Node* view = nullptr;
    // Results 2 and 4 share one view and differ in its last argument; a null entry or any other
    // result gets the victory view. rowHeightOf branches on the same values, so a new result needs
    // a case in both places.
    switch (entry ? entry->result : 0) {
    case 1:
        view = MonsterFirstKillMailCell::create(entry, group, index);
        break;
    case 2:
        view = MonsterFailMailCell::create(entry, group, index, false);
        break;
    case 4:
        view = MonsterFailMailCell::create(entry, group, index, true);
        break;
    default:
        view = MonsterVictoryMailCell::create(entry, group, index);
        break;
    }
    if (view) {
        m_holder->addChild(view);
    }
}

// --- MailMonsterListWindow ---------------------------------------------------------------------------------------

MailMonsterListWindow::MailMonsterListWindow() = default;
MailMonsterListWindow::~MailMonsterListWindow() = default;

bool MailMonsterListWindow::init(MailFreakCellList* group)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // May be null: the methods that use the group check it first, and the window then shows an
    // empty list.
    m_group = group;
    // The keep toggle's pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setWindowTitleName(langText("160010"), "");
    if (m_titleText) {
        m_titleText->setString(langText("210010"));
    }
    RVUsualMeths::setButtonLabelStr(m_deleteBtn, langText("200009"));
    if (m_buildBG) {
        // The background is resized first and its change passed on to the parts around it. If it
        // grows from 700 to 800, the list area and m_bg gain 100 in height and m_downNode moves
        // down by 100.
        const int before = static_cast<int>(m_buildBG->getContentSize().height);
        changeShowBgHeight(m_buildBG);
        const int delta = static_cast<int>(m_buildBG->getContentSize().height) - before;
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setContentSize({size.width, size.height + static_cast<float>(delta)});
        }
        if (m_bg) {
            const engine::Size size = m_bg->getContentSize();
            m_bg->setPreferredSize({size.width, size.height + static_cast<float>(delta)});
        }
        if (m_downNode) {
            m_downNode->setPositionY(m_downNode->getPositionY() - static_cast<float>(delta));
        }
    }
    if (m_battlePicNode) {
        m_battlePicNode->addChild(RVReloadRes::create_sprite("Mail_monster.png"));
    }
    m_entries = engine::Array::create();
    if (m_infoList) {
        // The table takes its size from m_infoList once, so it has to be created after the height
        // correction above.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
    }
    refreshWindow();
    return true;
}

void MailMonsterListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_infoList", m_infoList);
    bind.member("m_downNode", m_downNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_bg", m_bg);
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.handler("onAddSaveClick", this, &MailMonsterListWindow::onAddSaveClickHandler);
    bind.handler("onDeleteClick", this, &MailMonsterListWindow::onDeleteClickHandler);
}

void MailMonsterListWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("160010"), "");
    observeUntilExit(notice_mail::kMonsterListChange, &MailMonsterListWindow::refreshWindow);
    observeUntilExit(notice_mail::kListDelete, &MailMonsterListWindow::refreshWindow);
    observeUntilExit(notice_mail::kListAdd, &MailMonsterListWindow::refreshAddMailList);
    observeUntilExit(notice_mail::kPageAnswered, &MailMonsterListWindow::pageAnswered);
    claimTouches(kWindowTouchPriority, false);
}

void MailMonsterListWindow::onExit()
{
    // Leaving the window is what marks the group as read, not opening it.
    BasePopWindow::onExit();
    readDialogContent();
}

void MailMonsterListWindow::applySaveButtons()
{
    // Any non-zero save counts as kept. m_addSaveBtn is the button visible on a kept group and
    // m_unSaveBtn the one on a group not kept, the reverse of what the names suggest.
    const bool saved = m_group && m_group->save != 0;
    if (m_addSaveBtn) {
        m_addSaveBtn->setVisible(saved);
    }
    if (m_unSaveBtn) {
        m_unSaveBtn->setVisible(!saved);
    }
}

unsigned MailMonsterListWindow::shownReports() const
{
    // Counts the group's own reports, not m_entries, so the load-more entry never enters the total
    // or the page number.
    return m_group && m_group->monsterList ? m_group->monsterList->count() : 0;
}

void MailMonsterListWindow::setWindowData()
{
    m_entries->removeAllObjects();
    const unsigned held = shownReports();
    // A total below the reports held (a negative one included) means there is nothing more to load.
    m_hasMoreEntries = m_group && m_group->totalCount > 0 && held < static_cast<unsigned>(m_group->totalCount);
    if (held > 0) {
        for (engine::Ref* entry : *m_group->monsterList) {
            m_entries->addObject(entry);
        }
    }
    if (m_hasMoreEntries) {
        // A blank record stands in for the load-more row. With 20 reports held out of 45,
        // m_entries has 21 items and index 20 is that row.
        m_entries->addObject(MailFreakInfo::create());
    }
}

// Rebuilds the rows from the group while keeping the scroll position. It serves both the first
// fill from init and later change notices.
void MailMonsterListWindow::refreshWindow()
{
    applySaveButtons();
    setWindowData();
    // A page of reports arrives as changes of the group: the load is over.
    m_pageRequest.clear();
    removeLoadingAnimation();
    if (!m_tableView) {
        return;
    }
    engine::Node* container = m_tableView->getContainer();
    // A table without cells has no position worth keeping, so the first fill leaves the offset
    // that reloadData sets.
    const bool first = !container || container->getChildrenCount() == 0;
    engine::Vec2 offset = first ? engine::Vec2(0, 0) : m_tableView->getContentOffset();
    m_tableView->reloadData();
    // The list may have become shorter, so the old offset is brought back into range: -900 becomes
    // -600 when the new minimum is -600. The upper bound is at least the minimum because
    // std::clamp needs ordered bounds, and a list shorter than its view can have a minimum above
    // its maximum.
    offset.y = std::clamp(offset.y, m_tableView->minContainerOffset().y,
                          std::max(m_tableView->minContainerOffset().y, m_tableView->maxContainerOffset().y));
    if (!first) {
        m_tableView->setContentOffset(offset, false);
    }
}

void MailMonsterListWindow::refreshAddMailList(engine::Ref* object)
{
    const auto* count = dynamic_cast<engine::Integer*>(object);
    // Only zero or not zero matters here; an object that is not an Integer counts as zero.
    const int n = count ? count->getValue() : 0;
    m_pageRequest.clear();
    setWindowData();
    removeLoadingAnimation();
    if (!m_tableView) {
        return;
    }
    m_tableView->reloadData();
    if (n == 0) {
        m_tableView->setContentOffset({0, 0}, false);
        return;
    }
    m_loadedMinOffsetY = m_tableView->minContainerOffset().y;
    if (m_loadedMinOffsetY < 0) {
        // The difference of the two minimums is the height added, negated, which puts the old end
        // of the list back at the foot of the view. With -1000 before and -2500 now, y is -1500,
        // and the list then glides to -1300 to reveal 200 points of new rows. The glide stops at
        // 0, the end of the list.
        const float y = m_loadedMinOffsetY - m_lastMinOffsetY;
        m_tableView->setContentOffset({0, y}, false);
        m_tableView->setContentOffsetInDuration({0, std::min(y + kSettleReach, 0.0F)}, kSettleSeconds);
    }
}

bool MailMonsterListWindow::isPlaceholder(unsigned idx) const
{
    // Adding to idx instead of subtracting from the count avoids unsigned wrap-around when the
    // list is empty.
    return m_hasMoreEntries && idx + 1 == m_entries->count();
}

float MailMonsterListWindow::rowHeightOf(const MailFreakInfo* entry)
{
    // The base heights already include one reward row, so only further rows add to them: three
    // rows add two steps. rewardRows is called before the null check below, so it has to accept a
    // null entry.
    const float extra = MonsterMailView::kRowStep * static_cast<float>(MonsterMailView::rewardRows(entry) - 1);
    switch (entry ? entry->result : 0) {
    case 1:
        return 540 + extra + 30;
    case 2:
    case 4:
        return 385;
    default:
        return 450 + extra + 30;
    }
}

engine::Size MailMonsterListWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (isPlaceholder(idx)) {
        return {kRowWidth, kLoadMoreHeight};
    }
    // An index past the end gives a null entry and so the default height, instead of reading
    // outside the array.
    const auto* entry =
        idx < m_entries->count() ? dynamic_cast<MailFreakInfo*>(m_entries->objectAtIndex(idx)) : nullptr;
    return {kRowWidth, rowHeightOf(entry)};
}

unsigned MailMonsterListWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_entries->count();
}

engine::TableViewCell* MailMonsterListWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_entries->count()) {
        return nullptr;
    }
    auto* entry = dynamic_cast<MailFreakInfo*>(m_entries->objectAtIndex(idx));
    const bool loadMore = isPlaceholder(idx);
    // A recycled cell may have shown another kind of row, which is fine because setData rebuilds
    // its content completely.
    if (auto* reused = dynamic_cast<MonsterMailCell*>(table->dequeueCell())) {
        reused->setData(entry, m_group, static_cast<int>(idx), loadMore);
        return reused;
    }
    return MonsterMailCell::create(entry, m_group, static_cast<int>(idx), loadMore);
}

// --- pulling for the next page -----------------------------------------------------------------------------------

bool MailMonsterListWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // onTouchEnded turns bouncing off when it starts a load; the next touch turns it on again.
    if (m_tableView) {
        m_tableView->setBounceable(true);
    }
    m_touchStart = touch->getLocation();
    // The touch is taken only when there is another page to pull for and it starts inside the
    // list.
    return m_hasMoreEntries && m_infoList && isNodeContainTouch(m_infoList, touch);
}

void MailMonsterListWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_hasMoreEntries || !m_tableView) {
        return;
    }
    m_lastMinOffsetY = m_tableView->minContainerOffset().y;
    const float off = m_tableView->getContentOffset().y;
    // A positive offset above the minimum means the list is pulled past its end. From here the
    // window sets the offset itself, from the finger's distance to its starting point.
    if (off > 0 && off > m_lastMinOffsetY) {
        float d = (touch->getLocation().y - m_touchStart.y) / kPullResistance;
        // This matters for a list shorter than its view, whose minimum is positive: with a minimum
        // of 200 and a drag of 150 points, d is 30 and becomes 230, measured from the resting
        // place.
        if (d < m_lastMinOffsetY) {
            d += m_lastMinOffsetY;
        }
        m_tableView->setContentOffset({0, d}, false);
    }
    if (off <= kHintReach || m_entries->count() == 0) {
        return;
    }
    // With more entries to come, the last row is the load-more row. It may have no cell at the
    // moment, in which case there is no hint to update.
    auto* row = dynamic_cast<MonsterMailCell*>(m_tableView->cellAtIndex(m_entries->count() - 1));
    if (!row) {
        return;
    }
    if (auto* hint = dynamic_cast<RVLabel*>(row->getChildByTag(MonsterMailCell::kLoadingLabelTag))) {
        hint->setVisible(true);
        hint->setString(langText(off > kPullDistance && off > m_lastMinOffsetY ? "100112" : "230003"));
    }
}

void MailMonsterListWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_hasMoreEntries || !m_tableView) {
        return;
    }
    // Kept from before the load: refreshAddMailList compares it with the new minimum to find how
    // much height the page added.
    m_lastMinOffsetY = m_tableView->minContainerOffset().y;
    m_releaseOffsetY = m_tableView->getContentOffset().y;
    // One page at a time: a second request for the same page would bring its reports twice.
    if (m_pageRequest.isOut()) {
        return;
    }
    // The pull has to pass 30 points and also 30 points beyond the minimum. A long list with
    // minimum -1000 loads at 31, while a short one with minimum 100 has to go beyond 130.
    if (m_releaseOffsetY > kPullDistance &&
        m_releaseOffsetY > static_cast<float>(static_cast<int>(m_lastMinOffsetY + kPullDistance))) {
        addLoadingAnimation();
        m_tableView->setBounceable(false);
        scheduleOnce(&MailMonsterListWindow::sendReloadMoreMailReq, 0);
    }
}

void MailMonsterListWindow::sendReloadMoreMailReq(float /*dt*/)
{
    // Checked again because the request is marked only here, a moment after the release that
    // scheduled it; another release in between would still have found none out.
    if (!m_group || m_pageRequest.isOut()) {
        return;
    }
    addLoadingAnimation();
    // Pages count from 1: with 20 reports held, 20 / 10 + 1 asks for page 3.
    const int page = static_cast<int>(shownReports() / kPageSize + 1);
    m_pageRequest.markNext();
    PostController::getInstance()->reloadPostMore(ReloadMailType::Dialog, page, std::atoi(m_group->uid.c_str()), 0);
}

void MailMonsterListWindow::pageAnswered(engine::Ref* object)
{
    // A refused or empty page changes no report, so the answer itself is what ends the wait.
    if (const auto* index = dynamic_cast<engine::Integer*>(object)) {
        m_pageRequest.answered(index->getValue());
    }
}

void MailMonsterListWindow::addLoadingAnimation()
{
    // Removing the old spinner first keeps at most one on the list, since a single pull calls this
    // both on release and on sending.
    removeLoadingAnimation();
    if (!m_infoList) {
        return;
    }
    m_spinner = addListSpinner(m_infoList);
}

void MailMonsterListWindow::removeLoadingAnimation()
{
    if (m_spinner) {
        m_spinner->removeFromParentAndCleanup(true);
        m_spinner = nullptr;
    }
}

// --- the group's actions -----------------------------------------------------------------------------------------

void MailMonsterListWindow::readDialogContent()
{
    // Does nothing once groupUnread is 0, so the shared unread count is reduced only once for the
    // same reports.
    if (!m_group || m_group->groupUnread <= 0) {
        return;
    }
    PostController::getInstance()->notyfyReadPost(m_group->uid, 0);
    // Has to come before the reset below: with 3 unread in the group, a count of 12 drops to 9.
    WorldData::shared()->mailCounts.unreadReportPage -= m_group->groupUnread;
    m_group->groupUnread = 0;
    post(notice_mail::kListChange);
}

void MailMonsterListWindow::onAddSaveClickHandler()
{
    if (!m_group || shownReports() == 0) {
        return;
    }
    PostController* posts = PostController::getInstance();
    // The local flag and the buttons change as soon as the request is sent, without waiting for an
    // answer.
    if (m_group->save == 1) {
        posts->sendSavePostRequest(false, m_group->uid);
        m_group->save = 0;
        tip(kKeptIcon, "160016");
    } else {
        posts->sendSavePostRequest(true, m_group->uid);
        m_group->save = 1;
        tip(kKeptIcon, "160015");
    }
    applySaveButtons();
}

void MailMonsterListWindow::onDeleteClickHandler()
{
    if (!m_group) {
        return;
    }
    // A kept group is not deleted; the player gets a tip and has to turn keeping off first.
    if (m_group->save == 1) {
        tip(kKeptIcon, "160015");
        return;
    }
    WorldData* world = WorldData::shared();
    // If the mailbox no longer has the group, nothing is sent, no count changes and the window
    // stays open.
    const auto found = world->mails.find(m_group->uid);
    if (found == world->mails.end()) {
        return;
    }
    PostController::getInstance()->removePostFromServer(m_group->uid, 0);
    // Stops any further pull from asking for pages of a group that is being deleted.
    m_hasMoreEntries = false;
    world->mailCounts.countCategory1 -= 1;
    world->mailCounts.unreadReportPage -= m_group->groupUnread;
    // The window holds the group: erasing the mailbox's entry leaves the record alive until the window goes.
    world->mails.erase(found);
    // Cleared after the unread count was reduced and before the window closes; otherwise
    // readDialogContent, called on exit, would subtract the same reports again and send a read
    // notice for the deleted group.
    m_group->groupUnread = 0;
    post(notice_mail::kListChange);
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}
