/*
 * Shows a fixed table of mail rows and opens the matching window when a row is tapped. The
 * window's init loads the picture sheets, builds the table and asks MailNewManager for the list
 * behind a waiting panel. The table gets its cells from tableCellAtIndex, which hands each one its
 * row index; icon, caption, count and tap target all follow from that index through kRowsOf. When
 * kNewListBack is posted, the window drops the panel and the cells on stage refresh their counts,
 * each through its own observer.
 */
#include "view/popup/mail/MailNewOverviewWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/mail/MailNewManager.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/mail/MailNewContentWindow.h"
#include "view/popup/mail/MailNewPopupWindow.h"
#include "view/popup/mail/MailTapToTile.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMailSheet = 503;
// The kind for which createMailContentWindow makes a MailContentWindowMonster.
constexpr int kMonsterKind = 3;

struct Row {
    const char* icon;
    /// The caption, shown as it stands: no language key.
    const char* caption;
    /// The mail group it counts and opens; -1 for the monster reports.
    int group;
};

// The position in this array is the table row, so its order has to agree with isGroupRow,
// isReportRow and kSeparatorRow. The empty entry 3 holds the separator's place, which keeps the
// later rows at 4 to 6.
constexpr std::array<Row, MailNewOverviewWindow::kRows> kRowsOf = {{
    {"mail_icon4_1", "多语言 战斗邮件", 1},
    {"mail_icon7", "多语言 消息", 0},
    {"mail_icon2", "多语言 公告", 2},
    {"", "", -1},
    {"mail_icon18", "多语言 打怪报告", -1},
    {"mail_shoucang_01", "多语言 收藏", 0},
    {"mail_fenxiang", "多语言 分享", 0},
}};

// These rows show m_bg1 and have a count that comes from the manager.
bool isGroupRow(int index)
{
    return index >= 0 && index <= 2;
}

// These rows show m_bg2. Index 3 passes neither test, so the separator's entry is not read through
// them.
bool isReportRow(int index)
{
    return index >= 4 && index <= 6;
}

// Loading and releasing share this one list, so a sheet added here is covered in both directions.
void loadSheets(bool load)
{
    RVReloadRes::do_resource_by_zpv_common_index(kMailSheet, load);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", load);
    RVReloadRes::do_resource_by_zpv_common_name("Monster", load);
}

} // namespace

// --- MailNewOverviewCell -----------------------------------------------------------------------------------------

MailNewOverviewCell::MailNewOverviewCell() = default;
MailNewOverviewCell::~MailNewOverviewCell() = default;

bool MailNewOverviewCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // A missing layout does not fail init; the bound nodes then stay null, which is why the
    // methods below test them before use.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    m_index = 0;
    return true;
}

void MailNewOverviewCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg1", m_bg1);
    bind.member("m_bg2", m_bg2);
    bind.member("m_countText", m_countText);
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameText", m_nameText);
    bind.member("m_touchNode", m_touchNode);
}

void MailNewOverviewCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // The flag keeps the cell from being added to the dispatcher twice, and lets onExit remove it
    // only if it was added.
    if (!m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        m_touchRegistered = true;
    }
    // The callback captures the bare cell pointer, so the observer must be gone before the cell
    // is; onExit removes it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, [this](engine::Ref*) { updateUnreadCount(); }, notice_mail::kNewListBack);
}

void MailNewOverviewCell::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, notice_mail::kNewListBack);
    if (m_touchRegistered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

void MailNewOverviewCell::setData(int index)
{
    // Stored first because updateUnreadCount and openMailWindowForGroup later work from this index
    // alone.
    m_index = index;
    std::string icon;
    std::string caption;
    if (isGroupRow(index) || isReportRow(index)) {
        if (m_bg1) {
            m_bg1->setVisible(isGroupRow(index));
        }
        if (m_bg2) {
            m_bg2->setVisible(isReportRow(index));
        }
        icon = kRowsOf[static_cast<size_t>(index)].icon;
        caption = kRowsOf[static_cast<size_t>(index)].caption;
    }
    if (m_picNode) {
        // Clears the earlier icon, so a second setData replaces the picture and does not stack
        // another on top.
        m_picNode->removeAllChildren();
        engine::Sprite* picture = RVReloadRes::create_sprite(icon + ".png");
        const float width = picture->getContentSize().width;
        // Shrinks wide icons and never enlarges small ones: a width of 188 gives 0.5, a width of
        // 47 stays at 1. The zero test avoids a division by zero.
        picture->setScale(width > 0 ? std::min(1.0F, kIconWidth / width) : 1.0F);
        m_picNode->addChild(picture);
    }
    if (m_nameText) {
        m_nameText->setString(caption);
    }
}

// Rows 0, 1 and 2 ask the manager for groups 1, 0 and 2. Rows 5 and 6 return the constant, and any
// other index, row 4 included, gives 0.
int MailNewOverviewCell::unreadCountOf(int index)
{
    if (isGroupRow(index)) {
        return MailNewManager::getInstance()->getUnreadMailCount(kRowsOf[static_cast<size_t>(index)].group);
    }
    return index == 5 || index == 6 ? kFixedCount : 0;
}

void MailNewOverviewCell::updateUnreadCount()
{
    if (m_countText) {
        m_countText->setString(RV_ITOA(unreadCountOf(m_index)));
    }
}

void MailNewOverviewCell::openMailWindowForGroup()
{
    BasePopWindow* window = nullptr;
    // Tested before the general branch because row 4 is also a report row, and its group of -1
    // must not reach MailNewPopupWindow. It opens the content page directly, with mail id 0.
    if (m_index == 4) {
        window = MailContentWindowCreator::createMailContentWindow(kMonsterKind, 0);
    } else if (isGroupRow(m_index) || isReportRow(m_index)) {
        window = MailNewPopupWindow::create(kRowsOf[static_cast<size_t>(m_index)].group);
    }
    // Stays null for an index that is no group or report row, and then the tap does nothing.
    if (window) {
        PopupWindowManager::getInstance()->addPopupInViewWithAnim(window, true);
    }
}

bool MailNewOverviewCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch that begins outside m_touchNode, or on a cell without that node, is declined.
    return m_touchNode && mail_tap::isTouchOnShownNode(m_touchNode, touch);
}

void MailNewOverviewCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Tells a tap from a drag of the list: a move of (3, 4) gives 25 and opens the row, while (4,
    // 4) gives 32 and does not.
    if (moved.x * moved.x + moved.y * moved.y < kTapDistanceSquared) {
        openMailWindowForGroup();
    }
}

// --- MailNewOverviewWindow ---------------------------------------------------------------------------------------

MailNewOverviewWindow::MailNewOverviewWindow() = default;
MailNewOverviewWindow::~MailNewOverviewWindow() = default;

bool MailNewOverviewWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadSheets(true);
    // Set right beside the load, so the release stays paired with it.
    setCleanupFunction([] { loadSheets(false); });
    setShowUItype(kShowType);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setWindowTitleName(langText("160010"), "");
    if (m_listContainer) {
        const engine::Size size = m_listContainer->getContentSize();
        // The extra height is cut to whole units, so 120.7 adds 120. The container has to grow
        // before the table is created, since the table copies its size from it.
        m_listContainer->setContentSize(
            {size.width, size.height + static_cast<float>(static_cast<int>(getWindowExtHeight()))});
        m_tableView = engine::TableView::create(this, m_listContainer->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(1);
        m_tableView->setPositionX(0);
        m_listContainer->addChild(m_tableView);
    }
    if (m_darkFrameMask) {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        m_darkFrameMask->setContentSize(screen);
        // Half the screen height, so a screen 1000 high puts the mask at 500.
        m_darkFrameMask->setPositionY(screen.height / 2);
    }
    MailNewManager::getInstance()->requestMailList(0, 0);
    // Stays up until onListBack takes it down, which needs the observer that onEnter sets.
    MainManagerController::getInstance()->showWaitingPanel();
    return true;
}

void MailNewOverviewWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_darkFrameMask", m_darkFrameMask);
}

void MailNewOverviewWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(notice_mail::kNewListBack, &MailNewOverviewWindow::onListBack);
}

void MailNewOverviewWindow::onListBack()
{
    MainManagerController::getInstance()->removeWaitingPanel();
}

engine::TableViewCell* MailNewOverviewWindow::tableCellAtIndex(engine::TableView* /*table*/, unsigned idx)
{
    // Keeps a row past the end away from kRowsOf, which has exactly kRows entries.
    if (idx >= kRows) {
        return nullptr;
    }
    // A plain cell with two line pictures at the same position. It has no touch handling, so the
    // separator cannot be tapped.
    if (idx == kSeparatorRow) {
        auto* separator = engine::TableViewCell::create();
        for (const char* picture : {"mail_xian1.png", "mail_xian2.png"}) {
            engine::Sprite* line = RVReloadRes::create_sprite(picture);
            line->setPosition({315, 10});
            separator->addChild(line);
        }
        return separator;
    }
    // Each request makes a new cell and none is taken back from the table for reuse.
    MailNewOverviewCell* cell = MailNewOverviewCell::create();
    if (cell) {
        cell->setData(static_cast<int>(idx));
    }
    return cell;
}
