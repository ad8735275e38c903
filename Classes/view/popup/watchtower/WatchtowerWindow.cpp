/*
 * Shows the incoming marches as a scrolling table and keeps it current. The window copies the
 * controllers' state into m_towerList as small index items, and the table pulls its rows from that
 * list through the data source methods. Notices received while the window is on stage go through
 * requestRebuild, which merges them into one updateData on a later frame. While the tutorial
 * simulates its red dot, the same methods serve a single guide row instead and the list is left
 * aside.
 */
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TroopRewardController.h"
#include "model/BuildDataInfoFun.h"
#include "view/popup/building/BuildWindowParts.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"

namespace {

/// The common sheets of the watchtower's pictures and frames.
constexpr int kSheets[] = {502, 503, 504, 505};
constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kTableTouchPriority = 3;
/// The page's HUD arrangement.
constexpr int kPageShowType = 5;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr const char* kRebuildKey = "watchtower_rebuild";
/// The world map's scene id.
constexpr int kWorldScene = 11;

bool simulatedRedDot()
{
    const InstructController* guide = InstructController::share();
    return guide && guide->getIsSimRed();
}

} // namespace

// Looks the march up in the controller on each call rather than storing it in the item, so the
// result can turn null between two calls. Callers test it each time and do not keep the pointer.
TroopRewardMarchInfo* WatchTowerData::troopReward() const
{
    return isTroopReward() ? TroopRewardController::getInstance()->rewardMarch.get() : nullptr;
}

// --- the tutorial's row ----------------------------------------------------------------------------------------------

GuideEnemyInfoCell::GuideEnemyInfoCell() = default;
GuideEnemyInfoCell::~GuideEnemyInfoCell() = default;

bool GuideEnemyInfoCell::init()
{
    loadLayoutFile(kLayout, this, this);
    setContentSize({WatchtowerWindow::kGridWidth, WatchtowerWindow::kGridHeight});
    if (m_nameLabel) {
        m_nameLabel->setString(langText("251018"));
    }
    if (m_timeLabel) {
        m_timeLabel->setString(langText("251017"));
    }
    RVUsualMeths::setButtonLabelStr(m_watchBtn, langText("150002"));
    return true;
}

void GuideEnemyInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_watchBtn", m_watchBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.handler("onClickWatchBtn", this, &GuideEnemyInfoCell::onClickWatchBtn);
}

// The windows go first, then the scene changes, and the tutorial is told last, so its next step
// starts with the world map already requested.
void GuideEnemyInfoCell::onClickWatchBtn()
{
    // Kept alive: closing every window takes the row away with its table.
    engine::RefPtr<GuideEnemyInfoCell> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    SceneNewManager::getInstance()->gotoSceneById(kWorldScene, false, true, -1);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create(kGuideKey));
}

// --- the window ------------------------------------------------------------------------------------------------------

WatchtowerWindow::WatchtowerWindow() = default;
WatchtowerWindow::~WatchtowerWindow() = default;

// The steps build on each other: the layout supplies m_infoList, the list node is stretched before
// the table copies its size, and the table exists before updateData reloads it.
bool WatchtowerWindow::init(int buildingKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        holdSheet(kCommonSheet, sheet);
    }
    setShowUItype(kPageShowType);
    m_buildingKey = buildingKey;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // Cut to a whole number, so 87.6 moves the nodes by 87.
    const auto extra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    if (m_bottomIgnorNode) {
        m_bottomIgnorNode->setPositionY(m_bottomIgnorNode->getPositionY() - extra);
    }
    RVUsualMeths::setButtonLabelStr(m_hushiAllBtn, langText("220416"));
    if (m_infoList) {
        // Lowered by the same amount as it grows, so y plus height is unchanged: with an extra of
        // 200, y 100 and height 500 become -100 and 700, and the sum stays 600.
        m_infoList->setPositionY(m_infoList->getPositionY() - extra);
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height + extra});
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_table);
    }
    if (m_msgLabel) {
        m_msgLabel->setString(langText("200111"));
    }
    setTitle();
    updateData();
    return true;
}

void WatchtowerWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_msgParNode", m_msgParNode);
    bind.member("m_bottomIgnorNode", m_bottomIgnorNode);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_hushiAllBtn", m_hushiAllBtn);
    bind.handler("onIgnoreAllBtnClick", this, &WatchtowerWindow::dealIgoreAll);
}

void WatchtowerWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(kRefreshNotice, &WatchtowerWindow::requestRebuild);
    observeUntilExit(EnemysDataController::kListChangedNotice, &WatchtowerWindow::requestRebuild);
    // The title is set again so that a window entered a second time shows the building's present
    // level. Key 0 stands for no building here.
    if (m_buildingKey != 0) {
        setTitle();
    }
}

void WatchtowerWindow::onExit()
{
    unschedule(kRebuildKey);
    // Must be cleared together with the cancelled callback. Left set, it would make requestRebuild
    // return early from then on, and the window would ignore notices after being entered again.
    m_rebuildPending = false;
    BasePopWindow::onExit();
}

void WatchtowerWindow::setTitle()
{
    // Every opener names an existing watchtower; a key the city lacks leaves the frame untitled.
    const BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingKey);
    if (!building) {
        return;
    }
    setWindowTitleName(langText(building->name) + " " + build_window::levelText(building->level), "");
}

void WatchtowerWindow::requestRebuild()
{
    if (m_rebuildPending) {
        return;
    }
    m_rebuildPending = true;
    scheduleOnce(
        [this](float) {
            // Cleared before the rebuild, so that a notice arriving during updateData can book
            // another run instead of being lost.
            m_rebuildPending = false;
            updateData();
        },
        kRebuildKey, 0);
}

void WatchtowerWindow::updateData(engine::Ref* /*object*/)
{
    // A row filled during the rebuild must not start another one under it.
    if (m_rebuilding) {
        return;
    }
    m_rebuilding = true;
    // Rows hold these items by plain pointer, so nothing may use a row between this clear and the
    // reloadData below, which fills the rows anew.
    m_towerList.clear();
    m_endsWithTroopReward = false;
    EnemysDataController* enemies = EnemysDataController::getInstance();
    // Runs before the list is counted, so the indices stored below fit the list as the check
    // leaves it.
    enemies->checkEnemyInfo();
    m_towerList.reserve(enemies->enemies.size() + 1);
    for (size_t i = 0; i < enemies->enemies.size(); ++i) {
        m_towerList.emplace_back(WatchTowerData::create(static_cast<int>(i)));
    }
    // The reward item is added last and only while its march is under way or has arrived. Three
    // marches and such a reward give four items with marchIndex 0, 1, 2 and -1.
    if (const TroopRewardMarchInfo* reward = TroopRewardController::getInstance()->rewardMarch.get()) {
        const TroopRewardState state = reward->getTroopRewardState();
        if (state == TroopRewardState::Marching || state == TroopRewardState::Arrived) {
            m_towerList.emplace_back(WatchTowerData::create());
            m_endsWithTroopReward = true;
        }
    }
    if (m_table) {
        m_table->reloadData();
    }

    const auto show = [](engine::Node* node, bool on) {
        if (node) {
            node->setVisible(on);
        }
    };
    // Back to the normal state first, because an earlier rebuild may have hidden the bottom node
    // and disabled the button.
    show(m_msgParNode, false);
    show(m_bottomIgnorNode, true);
    if (m_hushiAllBtn) {
        m_hushiAllBtn->setEnabled(true);
    }
    // A lone reward march leaves nothing to ignore, so the button goes as it does for an empty
    // list, but the message stays hidden because there is still a row to see.
    const bool onlyTroopReward = m_towerList.size() == 1 && m_endsWithTroopReward;
    if (m_towerList.empty() || onlyTroopReward) {
        show(m_msgParNode, m_towerList.empty());
        show(m_bottomIgnorNode, false);
        if (m_hushiAllBtn) {
            m_hushiAllBtn->setEnabled(false);
        }
    }
    // The guide row fills the table even when the list is empty, so the empty message would
    // contradict it.
    if (simulatedRedDot()) {
        show(m_msgParNode, false);
    }
    m_rebuilding = false;
}

// Read afresh on each call and not stored by updateData. The row count and the kind of row both
// depend on it, so a change shows only once the table is reloaded.
bool WatchtowerWindow::showsGuideRow() const
{
    return simulatedRedDot();
}

engine::Size WatchtowerWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kGridWidth, kGridHeight};
}

unsigned WatchtowerWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return showsGuideRow() ? 1U : static_cast<unsigned>(m_towerList.size());
}

engine::TableViewCell* WatchtowerWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (showsGuideRow()) {
        return GuideEnemyInfoCell::create();
    }
    if (index >= m_towerList.size()) {
        return nullptr;
    }
    // A recycled grid may be a guide row left from the tutorial; the cast then gives null and a
    // proper march row is created.
    auto* row = table ? dynamic_cast<EnemyInfoCells*>(table->dequeueGrid()) : nullptr;
    if (!row) {
        row = EnemyInfoCells::create();
    }
    if (row) {
        row->setCellData(m_buildingKey, m_towerList[index].get());
    }
    return row;
}

// Taps on the guide row fall through here, as it is not an EnemyInfoCells; only its own button
// acts.
void WatchtowerWindow::gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid)
{
    if (auto* row = dynamic_cast<EnemyInfoCells*>(grid)) {
        row->dealCellTouchEnded(table ? table->getLastTouch() : nullptr);
    }
}

// Leaves m_towerList alone; the rows change when updateData next runs.
void WatchtowerWindow::dealIgoreAll()
{
    EnemysDataController::getInstance()->ignoreAllMachs();
}

// The table wraps each grid in a cell of its own, so the button is reached through the first child
// of cell 0. The result is null for another key, an absent first cell or an empty one.
engine::ControlButton* WatchtowerWindow::getGuideNode(const std::string& key) const
{
    if (key != GuideEnemyInfoCell::kGuideKey || !m_table) {
        return nullptr;
    }
    const engine::TableViewCell* row = m_table->cellAtIndex(0);
    if (!row || row->getChildrenCount() == 0) {
        return nullptr;
    }
    engine::Node* grid = row->getChildren().front();
    if (auto* guide = dynamic_cast<GuideEnemyInfoCell*>(grid)) {
        return guide->getWatchButton();
    }
    if (auto* march = dynamic_cast<EnemyInfoCells*>(grid)) {
        return march->getWatchButton();
    }
    return nullptr;
}
