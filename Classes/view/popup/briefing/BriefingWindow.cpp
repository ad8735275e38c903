/*
 * Shows the latest briefings of one kind in a table and marks that kind read when the player
 * leaves it. On creation it picks the kind from the unread counts, sets up the tabs, builds the
 * table and requests the list behind a waiting panel. The answer arrives as a notice that removes
 * the panel and reloads the table, whose callbacks read the reports from MailNewManager. The kind
 * in m_briefingType steers the row class, the row count and what is marked read, so a tab switch
 * changes it and requests again.
 */
#include "view/popup/briefing/BriefingWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/briefing/BriefingCell.h"

#include "engine/scene/Director.h"

namespace {

constexpr int kTouchPriority = 1;
// Default heights, used for the general cell size. The size of a single row is taken from the
// filled row itself.
constexpr float kBattleRowHeight = 130;
constexpr float kScoutRowHeight = 400;
constexpr float kMonsterRowHeight = 130;
constexpr float kGatheringRowHeight = 130;

const char* titleKeyOf(int32_t kind)
{
    switch (kind) {
    case MailNewManager::kBattleBriefing:
        return "161257";
    case MailNewManager::kScoutBriefing:
        return "161256";
    case MailNewManager::kMonsterBriefing:
        return "161258";
    default:
        return "160600";
    }
}

// A kind that is not in the map has no unread reports, so it counts as 0.
int32_t countOf(const std::map<int32_t, int32_t>& counts, int32_t kind)
{
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

// Takes layout members as they are; a null one is skipped.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setEnabled(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setEnabled(enabled);
    }
}

} // namespace

BriefingWindow::BriefingWindow() = default;
BriefingWindow::~BriefingWindow() = default;

bool BriefingWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Called before the layout is loaded. The cleanup function makes the matching call with false,
    // so the two have to stay paired on the same index.
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false); });
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());

    // The first kind with unread reports wins, in the order battle, scouting, monster. With 0
    // battles, 2 scoutings and 5 monster reports the window opens on scouting. Gathering is the
    // fallback, even when nothing is unread.
    const std::map<int32_t, int32_t> unread = MailNewManager::getInstance()->getUnreadBriefingCount();
    if (countOf(unread, MailNewManager::kBattleBriefing) >= 1) {
        m_briefingType = MailNewManager::kBattleBriefing;
    } else if (countOf(unread, MailNewManager::kScoutBriefing) >= 1) {
        m_briefingType = MailNewManager::kScoutBriefing;
    } else if (countOf(unread, MailNewManager::kMonsterBriefing) >= 1) {
        m_briefingType = MailNewManager::kMonsterBriefing;
    } else {
        m_briefingType = MailNewManager::kGatheringBriefing;
    }
    if (m_titleTxt) {
        m_titleTxt->setString(langText(titleKeyOf(m_briefingType)));
    }

    const bool battle = m_briefingType == MailNewManager::kBattleBriefing;
    // Monster and gathering reports have no tabs, so the strip is hidden and the list keeps its
    // whole area.
    if (!battle && m_briefingType != MailNewManager::kScoutBriefing) {
        setShown(m_tabRootNode, false);
    } else {
        RVUsualMeths::setButtonLabelStr(m_tabBattle, langText("161257"));
        RVUsualMeths::setButtonLabelStr(m_tabDetecting, langText("161256"));
        // The tab of the kind shown is disabled, so it cannot be clicked to switch to itself.
        setEnabled(m_tabBattle, !battle);
        setEnabled(m_tabDetecting, battle);
        setShown(m_numBattle, !battle);
        setShown(m_numDetecting, battle);
        if (m_scrollArea) {
            // Makes room for the tab strip: an area 700 high becomes 632 high and sits 68 lower.
            // This has to happen before the table is created, since the table takes its size from
            // the area.
            const engine::Size size = m_scrollArea->getContentSize();
            m_scrollArea->setContentSize(engine::Size(size.width, size.height - kTabStripHeight));
            m_scrollArea->setPositionY(m_scrollArea->getPositionY() - kTabStripHeight);
        }
        // The badge of the other tab shows that kind's unread count.
        const int32_t other =
            countOf(unread, battle ? MailNewManager::kScoutBriefing : MailNewManager::kBattleBriefing);
        RVLabel* label = battle ? m_numDetectingLabel : m_numBattleLabel;
        if (other != 0) {
            if (label) {
                label->setString(RV_ITOA(other));
            }
        } else {
            // Takes back the badge that was shown above, as there is nothing to count.
            setShown(battle ? m_numDetecting : m_numBattle, false);
        }
    }

    if (m_scrollArea) {
        m_tableView = engine::TableView::create(this, m_scrollArea->getContentSize());
        if (m_tableView) {
            m_tableView->setPosition(engine::Vec2(0, 0));
            m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
            m_tableView->setDelegate(this);
            m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_scrollArea->addChild(m_tableView);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_btnConfirm, langText("306066"));

    // The waiting panel goes up with the request, and onListBack takes it down again.
    MailNewManager::getInstance()->requestBriefingList(m_briefingType, 0);
    MainManagerController::getInstance()->showWaitingPanel();
    claimTouches(kTouchPriority);
    return true;
}

// The names tie the layout's nodes and callbacks to this class, so they must match the layout. The
// callback name for closing differs from its method, onCloseClick.
void BriefingWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_btnConfirm", m_btnConfirm);
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_tabBattle", m_tabBattle);
    bind.member("m_tabDetecting", m_tabDetecting);
    bind.member("m_tabRootNode", m_tabRootNode);
    bind.member("m_numBattle", m_numBattle);
    bind.member("m_numBattleLabel", m_numBattleLabel);
    bind.member("m_numDetecting", m_numDetecting);
    bind.member("m_numDetectingLabel", m_numDetectingLabel);
    bind.handler("onClickCloseBtn", this, &BriefingWindow::onCloseClick);
    bind.handler("OnTabBattleClick", this, &BriefingWindow::OnTabBattleClick);
    bind.handler("OnTabDetectingClick", this, &BriefingWindow::OnTabDetectingClick);
}

void BriefingWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Subscribes again on every enter, because the subscription ends with the exit.
    observeUntilExit("BRIEFING_LIST_BACK", &BriefingWindow::onListBack);
}

// --- the list ------------------------------------------------------------------------------------------------------

BriefingCell* BriefingWindow::createBriefingCell() const
{
    switch (m_briefingType) {
    case MailNewManager::kBattleBriefing:
        return BriefingCellBattle::create();
    case MailNewManager::kScoutBriefing:
        return BriefingCellDetecting::create();
    case MailNewManager::kMonsterBriefing:
        return BriefingCellMonster::create();
    case MailNewManager::kGatheringBriefing:
        return BriefingCellFarming::create();
    default:
        return nullptr;
    }
}

float BriefingWindow::getCellHeight() const
{
    switch (m_briefingType) {
    case MailNewManager::kBattleBriefing:
        return kBattleRowHeight;
    case MailNewManager::kScoutBriefing:
        return kScoutRowHeight;
    case MailNewManager::kMonsterBriefing:
        return kMonsterRowHeight;
    case MailNewManager::kGatheringBriefing:
        return kGatheringRowHeight;
    default:
        return 0;
    }
}

std::vector<int32_t> BriefingWindow::shownIds() const
{
    // Asks the mail manager afresh on each call, so two table callbacks may see different lists if
    // mail arrives between them.
    return MailNewManager::getInstance()->getMailIdByMailType(m_briefingType, kShownReports);
}

// For most kinds a row is a mail. For gathering a row is an entry of the newest mail: three such
// mails, the newest with 7 entries, give 7 rows.
unsigned BriefingWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    MailNewManager* mails = MailNewManager::getInstance();
    const std::vector<int32_t> ids = shownIds();
    if (m_briefingType != MailNewManager::kGatheringBriefing) {
        return static_cast<unsigned>(ids.size());
    }
    if (ids.empty()) {
        return 0;
    }
    return static_cast<unsigned>(mails->getMailByID(ids.front()).resourcemail().content_size());
}

BriefingCell* BriefingWindow::buildRow(unsigned idx) const
{
    if (m_briefingType == MailNewManager::kGatheringBriefing) {
        // The index goes in unchanged, as the gathering row finds the mail and the entry itself.
        // The other kinds are given a mail id.
        BriefingCell* row = createBriefingCell();
        if (row) {
            row->setData(static_cast<int>(idx));
        }
        return row;
    }
    // The cache may have changed since the table counted its rows: an index past the list has no row.
    const std::vector<int32_t> ids = shownIds();
    if (idx >= ids.size()) {
        return nullptr;
    }
    BriefingCell* row = createBriefingCell();
    if (row) {
        row->setData(ids[idx]);
    }
    return row;
}

engine::TableViewCell* BriefingWindow::tableCellAtIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (BriefingCell* row = buildRow(idx)) {
        return row;
    }
    // An empty cell stands in for a row that has vanished, so the table still gets a cell for an
    // index it has counted.
    return engine::TableViewCell::create();
}

engine::Size BriefingWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // Builds and fills a whole row just to measure it, because the height of battle and scouting
    // rows depends on their lines. Filling a row should therefore stay cheap and free of lasting
    // effects: it runs for measuring as well as for showing.
    if (const BriefingCell* row = buildRow(idx)) {
        return {1, row->getCellHeight()};
    }
    return {0, 0};
}

engine::Size BriefingWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {m_scrollArea ? m_scrollArea->getContentSize().width : 0, getCellHeight()};
}

void BriefingWindow::onListBack(engine::Ref* /*object*/)
{
    // The notice is not tied to this window's own request, since the HUD icon listens to the same
    // one. Reloading is harmless then, as the rows are read from the manager and not from the
    // notice.
    MainManagerController::getInstance()->removeWaitingPanel();
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

// --- tabs and closing ----------------------------------------------------------------------------------------------

void BriefingWindow::switchTo(int32_t briefingType)
{
    MailNewManager* mails = MailNewManager::getInstance();
    // Has to come before m_briefingType changes, because it is the kind being left that is marked
    // read: going from battles to scouting marks the battles. The table is reloaded later, when
    // the answer arrives.
    mails->markBriefingRead(m_briefingType);
    m_briefingType = briefingType;
    mails->requestBriefingList(m_briefingType, 0);
    MainManagerController::getInstance()->showWaitingPanel();
}

void BriefingWindow::OnTabBattleClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    setEnabled(m_tabBattle, false);
    setEnabled(m_tabDetecting, true);
    // The other tab's badge needs no change: it was already hidden while that tab was the one
    // shown.
    setShown(m_numBattle, false);
    switchTo(MailNewManager::kBattleBriefing);
}

void BriefingWindow::OnTabDetectingClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    setEnabled(m_tabBattle, true);
    setEnabled(m_tabDetecting, false);
    setShown(m_numDetecting, false);
    switchTo(MailNewManager::kScoutBriefing);
}

void BriefingWindow::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Done while the window is still held, as removing the popup can release it and m_briefingType
    // with it.
    MailNewManager::getInstance()->markBriefingRead(m_briefingType);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool BriefingWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A touch inside the click area is left unclaimed and the window stays open. A touch anywhere
    // else closes the window and is claimed.
    if (isNodeContainTouch(m_clickArea, touch)) {
        return false;
    }
    // Closing releases the window that the dispatcher is still calling.
    const engine::RefPtr<BriefingWindow> keep(this);
    // The handler ignores both arguments, so a null sender will do.
    onCloseClick(nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}
