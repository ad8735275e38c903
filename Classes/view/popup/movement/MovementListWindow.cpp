/*
 * Shows the event controller's events as a vertical table, with a sorted copy of them for the
 * table to read. `init` builds the table inside the layout's list area, sends the list request and
 * fills the rows at once; the refresh notification, observed from `onEnter` on, leads back into
 * `onRefreshData`. That method sorts, copies and reloads in this order, and the table's questions
 * about counts, sizes and cells are then answered from the copy. A cell that is used again gets a
 * newly built row.
 */
#include "view/popup/movement/MovementListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/MovementController.h"
#include "model/MovementEventObj.h"
#include "net/NetManager.h"
#include "view/popup/movement/MovementListCell.h"

#include "DceActivityRank.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kListRequest = 1;
constexpr const char* kTitleKey = "260102";
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;

} // namespace

bool MovementListNewCell::init(MovementEventObj* event, engine::Node* listArea)
{
    setData(event, listArea);
    return true;
}

void MovementListNewCell::setData(MovementEventObj* event, engine::Node* listArea)
{
    // A reused cell still carries the row of its former event, so that row goes first. If no new
    // row can be made, the cell stays empty.
    removeAllChildrenWithCleanup(true);
    if (MovementListCell* row = MovementListCell::create(event, listArea)) {
        addChild(row);
    }
}

MovementListWindow::MovementListWindow() = default;
MovementListWindow::~MovementListWindow() = default;

bool MovementListWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    holdSheet(kCommonSheet, kSheet);
    setShowUItype(kPageShowType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    m_windowList = engine::Array::create();
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height + extra});
        // The area grows by the extra height and moves down by as much, so an area placed by its
        // lower edge keeps its top: 800 high at 100 with 60 extra becomes 860 high at 40, and the
        // top stays at 900.
        m_infoList->setPositionY(m_infoList->getPositionY() - extra);
        // The table takes its size from the area, so it is made only after the area has grown.
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_tableView);
    }
    DceActivityRank request;
    request.set_type(kListRequest);
    NetManager::getInstance()->SendMessage(kMessageId<DceActivityRank>, request, true);
    onRefreshData();
    return true;
}

void MovementListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
}

void MovementListWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The title key this page was once given, "260001", is worded elsewhere as the count-down to an event's start,
    // with the time filled in, and a key has one text across the game. The page takes the title of the HUD's events
    // button instead, so that no count-down reads as a heading.
    setWindowTitleName(langText(kTitleKey), "");
    observeUntilExit(kListRefresh, &MovementListWindow::onRefreshData);
}

void MovementListWindow::onRefreshData(engine::Ref* /*object*/)
{
    MovementController* controller = MovementController::getInstance();
    controller->sortMovementArr();
    if (!m_windowList) {
        m_windowList = engine::Array::create();
    }
    // The table reads this copy and not the controller's array, so the row count and the events
    // stay in step until the next refresh, even if the controller changes its list in between.
    m_windowList->removeAllObjects();
    if (const engine::Array* events = controller->getMovementArray()) {
        for (engine::Ref* event : *events) {
            m_windowList->addObject(event);
        }
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void MovementListWindow::onGetDataFromServer(engine::Ref* object)
{
    const engine::Dictionary* dict = dynamic_cast<engine::Dictionary*>(object);
    std::string name;
    if (dict) {
        if (const auto* key = dict->objectAs<engine::String>("name")) {
            name = langText(key->getCString());
        }
    }
    // The name is stored before the notification goes out, so that a listener reads the new one.
    // An object that is no dictionary, or one without "name", stores an empty name and still
    // notifies.
    MovementController::getInstance()->getCurrentMovementEvent().showName = name;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("activity_cell_refresh");
}

unsigned MovementListWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_windowList ? static_cast<unsigned>(m_windowList->count()) : 0;
}

engine::Size MovementListWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

engine::Size MovementListWindow::tableCellSizeForIndex(engine::TableView* table, unsigned idx)
{
    return idx < numberOfCellsInTableView(table) ? engine::Size{kRowWidth, kRowHeight} : engine::Size{};
}

engine::TableViewCell* MovementListWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    const unsigned count = numberOfCellsInTableView(table);
    if (idx >= count) {
        return nullptr;
    }
    auto* event = m_windowList->objectAt<MovementEventObj>(idx);
    // The cast gives null when no cell waits for reuse and also when the waiting one has another
    // type; a new cell is made in both cases.
    auto* cell = dynamic_cast<MovementListNewCell*>(table->dequeueCell(""));
    if (cell) {
        cell->setData(event, m_infoList);
    } else {
        cell = MovementListNewCell::create(event, m_infoList);
    }
    if (cell) {
        // Earlier rows lie above later ones: of three rows the first gets 3, the second 2 and the
        // last 1. Reused cells need it too, since their index may have changed.
        cell->setZOrder(static_cast<int>(count - idx));
    }
    return cell;
}
