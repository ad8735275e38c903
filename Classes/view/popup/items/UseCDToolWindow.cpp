/*
 * Runs a page that lists speed-up items and applies them to a march or a queue or, in item mode,
 * simply uses them. The window counts down each second, builds its entries from the time left and
 * rebuilds them on the refresh notification; its table turns entries into rows. A row uses an
 * owned unit, or buys one and uses it in the purchase callback. Row and window share a pending
 * goods mark that keeps a refilled row blocked while a purchase is out. The time left must be
 * known before the list is built.
 */
#include "view/popup/items/UseCDToolWindow.h"

#include "view/popup/items/ItemUseShared.h"
#include "view/popup/items/UseBackpackItemWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/quest/MattersController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kShowType = 5;
constexpr int kTableTouchPriority = 3;
constexpr int kButtonTouchPriority = 2;
constexpr float kTickSeconds = 1.0F;
constexpr float kIconSize = 88;
constexpr float kLockScale = 0.5F;
constexpr float kHintSeconds = 5;
/// The list gives up this much of the extra screen height; in the item mode, without the count-down, it is taller.
constexpr int kListTrim = 20;
constexpr int kItemModeGrowth = 50;
/// Effect 300: the construction speed bonus, in percent.
constexpr int kBuildSpeedEffect = 300;
// In this building state the length of the count-down is the building's removeTime instead of its
// build time.
constexpr int kRemovingState = 12;
constexpr int kBuildingQueue = 0;
// The two type2 values the lists filter by: march mode takes items with 2, queue mode items with
// 1.
constexpr int kMarchSpeedUps = 2;
constexpr int kGeneralSpeedUps = 1;
constexpr int kPlainToolType = 1;
/// March items that are paid for in gold in one request instead of being bought.
constexpr int kGoldSpeedUpA = 200220;
constexpr int kGoldSpeedUpB = 200221;
constexpr int kGoldRecall = 200004;
constexpr int kGoldType = 5;

const char* const kGuideKey = "guide_index_change";

// Keys travel as text in every mode; this turns one into the number the controllers and lookups
// take.
int numberOf(const std::string& text)
{
    return static_cast<int>(engine::String::toLong(text));
}

// The pointer leads into the manager's own map, so it is good for use at once and not for keeping.
// An id without a march gives null, which callers must check.
MarchInfo* marchOf(const std::string& id)
{
    auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(id);
    return found == marches.end() ? nullptr : &found->second;
}

const stackInfo* queueOf(int key)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(key);
    return found == queues.end() ? nullptr : &found->second;
}

double worldTime()
{
    return WorldData::shared()->getWorldTime();
}

void postGuide(const std::string& step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kGuideKey,
                                                                                         engine::String::create(step));
}

// An open window observes this notification from onEnter() to onExit() and answers it with
// updateCdTollData(), so posting it rebuilds the list and refills the rows.
void postRefresh()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        ToolNewManager::kToolDataRefresh);
}

/// The seconds an item saves: its third value.
int savedSeconds(const ToolDataInfo& item)
{
    return item.paraValues.size() > 2 ? item.paraValues[2] : 0;
}

/// "mType" 8 with a team text sends the team; the direct use of an owned item needs the march to be idle too.
engine::Dictionary* marchRequest(const std::string& marchId, int itemId, bool needsIdle)
{
    auto* request = engine::Dictionary::create();
    request->setObject(engine::String::create(marchIdToSend(marchId, needsIdle)), "marchId");
    request->setObject(engine::String::createWithFormat("%d", itemId), "itemId");
    return request;
}

void showUsedHint(int itemId, const std::string& title)
{
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
    RVUsualMeths::flyTipsDefault(RVUsualMeths::getIconPath(std::to_string(itemId)), title,
                                 RegionalController::shared()->getLangForKey1("240013", item->getName()), kHintSeconds,
                                 0);
}

/// The speed-up of a queue by its controller; false when refused (nothing was sent).
bool speedUpQueue(int kind, const std::string& key, int itemId)
{
    const stackInfo* queue = queueOf(kind);
    if (!queue) {
        return false;
    }
    const int id = numberOf(key);
    const std::string item = itemId == 0 ? std::string() : std::to_string(itemId);
    switch (queue->type) {
    case 0:
        return FunctionBuildingController::getInstance()->dealConsumCD(id, item, 0);
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return ForcesController::getInstance()->consumCD(id, item);
    case 7:
    case 10:
        return MattersController::getInstance()->useMattersCD(id, item);
    case 9:
        return ScienceNewManager::getInstance()->dealCDCost(id, item);
    default:
        return false;
    }
}

} // namespace

// A rally march with a team goes by its team text, any other by its own id. With needsIdle, a
// rally in state 2 keeps its own id, while in state 0 it gives the team; without needsIdle both
// give the team. An unknown march gives back the id as it came.
std::string marchIdToSend(const std::string& marchId, bool needsIdle)
{
    const MarchInfo* march = marchOf(marchId);
    if (march && march->marchType == MarchType::Rally && !march->team.empty() && (!needsIdle || march->state == 0)) {
        return march->team;
    }
    return marchId;
}

// --- the window ----------------------------------------------------------------------------------------------------

UseCDToolWindow::UseCDToolWindow() = default;
UseCDToolWindow::~UseCDToolWindow() = default;

void UseCDToolWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_progressBarNode", m_progressBarNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_bar", m_bar);
    bind.member("m_itemDesBg", m_itemDesBg);
}

bool UseCDToolWindow::init(const std::string& key, int kind)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    // Kind and key must be stored before refreshCdInfo() below, since the total time, the
    // count-down and the list are all worked out from them.
    m_kind = kind;
    m_key = key;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(-390, -390), 640, 130);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setShowUItype(kShowType);
    if (m_infoList) {
        const int extra = static_cast<int>(getWindowExtHeight());
        const engine::Size size = m_infoList->getContentSize();
        // Fractions are cut from the layout's size before the extra height is added. A list 500.6
        // high with 100 extra becomes 500 + 80 = 580, and 630 in item mode, where the hidden
        // progress bar leaves room.
        float height = std::trunc(size.height) + static_cast<float>(extra - kListTrim);
        if (m_kind == cd_tool::kItemMode) {
            if (m_progressBarNode) {
                m_progressBarNode->setVisible(false);
            }
            height += kItemModeGrowth;
        }
        m_infoList->setContentSize(engine::Size(std::trunc(size.width), height));
    }
    setWindowTitleName(langText("220283"), "");
    if (m_infoList) {
        // The table takes its view size from the list node, so it is made only after that node has
        // its final height.
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_table);
    }
    refreshCdInfo();
    return true;
}

void UseCDToolWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(ToolNewManager::kToolDataRefresh, &UseCDToolWindow::updateCdTollData);
    schedule(&UseCDToolWindow::onEnterFrame, kTickSeconds);
}

void UseCDToolWindow::onExit()
{
    unschedule(&UseCDToolWindow::onEnterFrame);
    postGuide("SU_out");
    BasePopWindow::onExit();
}

// The order matters: drawCountdown() divides by the total time, and the list builders compare each
// item with the remaining time that onEnterFrame() works out. Swapped round, the first list would
// be built from a stale remaining time.
void UseCDToolWindow::refreshCdInfo()
{
    if (m_nameLabel) {
        m_nameLabel->setString(langText("220145"));
    }
    m_totalTime = getAllTime();
    onEnterFrame(0);
    updateCdTollData();
}

// Gives the full length of the count-down, the divisor for the bar. A missing march and item mode
// give 0, which drawCountdown() handles; in queue mode a result of 0, from a missing queue or
// building as well, is raised to 1.
int UseCDToolWindow::getAllTime() const
{
    if (m_kind == cd_tool::kMarchMode) {
        const MarchInfo* march = marchOf(m_key);
        return march ? march->endTime - march->startTime : 0;
    }
    if (m_kind == cd_tool::kItemMode) {
        return 0;
    }
    int total = 0;
    if (const stackInfo* queue = queueOf(m_kind)) {
        // Other queues carry their own start and end, but a building's length comes from its
        // record.
        if (queue->type != kBuildingQueue) {
            total = queue->updateTime - queue->startTime;
        } else if (const BuildDataInfoFun* building =
                       FunctionBuildingController::getInstance()->getFuncBuildingById(numberOf(m_key))) {
            if (building->state == kRemovingState) {
                total = building->removeTime;
            } else {
                // The bonus is a percentage that raises speed, so it divides the time: 600 seconds
                // at a bonus of 20 become 600 / 1.2 = 500.
                const double bonus = RVUsualMeths::getEffectValueById(kBuildSpeedEffect, true);
                total = static_cast<int>(building->time / (1 + bonus / 100));
            }
        }
    }
    return total == 0 ? 1 : total;
}

// For queue types 1 to 7 and 10 the last two digits of the key are dropped to get the id the name
// belongs to: "10203" gives 102. A building's key is used whole. A negative kind, a missing queue
// or another type gives an empty name.
std::string UseCDToolWindow::getTollNameStr() const
{
    if (m_kind < 0) {
        return {};
    }
    const stackInfo* queue = queueOf(m_kind);
    if (!queue) {
        return {};
    }
    if ((queue->type >= 1 && queue->type <= 7) || queue->type == 10) {
        return RVUsualMeths::getNameByPropId(std::to_string(numberOf(m_key) / 100));
    }
    if (queue->type == kBuildingQueue) {
        if (const BuildDataInfoFun* building =
                FunctionBuildingController::getInstance()->getFuncBuildingById(numberOf(m_key))) {
            return langText(building->name);
        }
    }
    return {};
}

void UseCDToolWindow::drawCountdown(int remaining)
{
    // A count-down without a positive length has nothing to divide by: the bar shows it done.
    const float done =
        m_totalTime > 0 ? 1.0F - std::min(static_cast<float>(remaining) / static_cast<float>(m_totalTime), 1.0F) : 1.0F;
    if (m_bar) {
        m_bar->setScaleX(done);
    }
    if (m_timeLabel) {
        m_timeLabel->setString(RV_SECTOA(remaining));
    }
}

// Called each second and once directly from refreshCdInfo(), so the count-down may prove finished
// while init() is still running. Item mode has no count-down and leaves at once.
void UseCDToolWindow::onEnterFrame(float /*dt*/)
{
    if (m_kind == cd_tool::kItemMode) {
        return;
    }
    if (m_kind == cd_tool::kMarchMode) {
        const MarchInfo* march = marchOf(m_key);
        const double end = march ? march->endTime : 0;
        m_remainingTime = static_cast<int>(end - WorldNewManager::getTime());
        // A march is over as soon as less than one whole second is left. The guide step names the
        // goods last handed out by getUiGuideNode().
        if (m_remainingTime < 1) {
            postGuide("SU_" + std::to_string(m_guideGoodsId));
            closeBeforeShown();
            PopupWindowManager::getInstance()->removeAllPopupView();
            return;
        }
        drawCountdown(m_remainingTime);
    } else {
        const stackInfo* queue = queueOf(m_kind);
        m_endTime = queue ? queue->updateTime : 0;
        const double now = worldTime();
        m_remainingTime = static_cast<int>(m_endTime - now);
        // A queue ends only once its end time is behind the world time, so at exact equality the
        // bar is still drawn, full and with 0 seconds.
        if (m_endTime < now) {
            closeBeforeShown();
            PopupWindowManager::getInstance()->removeAllPopupView();
            return;
        }
        drawCountdown(m_remainingTime);
    }
    // The list depends on which items save less than the time left. m_longestShortTime is the
    // largest saving noted as short when the list was built; once the count-down falls to it, that
    // item covers the rest and the choice has to be made again. With a value of 300, the refresh
    // comes at 300 seconds left.
    if (m_longestShortTime >= m_remainingTime) {
        postRefresh();
    }
}

// Owned march items are listed whatever they save. While time remains, priced items that are not
// owned are listed too, and their savings count towards m_longestShortTime even when they exceed
// the time left. So a 3600-second item with 600 seconds left makes onEnterFrame() ask for a
// refresh on each tick.
void UseCDToolWindow::buildMarchList(const std::vector<int>& goods)
{
    bool allowance = true;
    ShopItemNewManager* shop = ShopItemNewManager::getInstance();
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (int goodsId : goods) {
        const ShopCellLiteData& entry = shop->getShopGoodsLiteInfoById(goodsId);
        const ToolDataInfo* item = tools->getToolInfoByIdHandle(entry.shopItemId);
        if (item->type2 != kMarchSpeedUps) {
            continue;
        }
        const int saves = savedSeconds(*item);
        if (item->getCNT() > 0) {
            m_shownEntries.push_back(goodsId);
            if (saves >= m_remainingTime) {
                allowance = false;
            } else {
                m_longestShortTime = std::max(m_longestShortTime, saves);
            }
        } else if (entry.price > 0) {
            if (m_remainingTime > 0) {
                m_shownEntries.push_back(goodsId);
                m_longestShortTime = std::max(m_longestShortTime, saves);
            } else if (allowance) {
                m_shownEntries.push_back(goodsId);
                allowance = false;
            }
        }
    }
}

// Owned items are listed whatever they save. Of those that would have to be bought, each one
// shorter than the remaining time is listed, but at most one that covers it. With 1000 seconds
// left and unowned goods saving 300, 900, 3600 and 28800 in that order, the first three are listed
// and m_longestShortTime becomes 900.
void UseCDToolWindow::buildQueueList(const std::vector<int>& goods)
{
    bool allowance = true;
    ShopItemNewManager* shop = ShopItemNewManager::getInstance();
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (int goodsId : goods) {
        const ShopCellLiteData& entry = shop->getShopGoodsLiteInfoById(goodsId);
        const ToolDataInfo* item = tools->getToolInfoByIdHandle(entry.shopItemId);
        if (item->type2 != kGeneralSpeedUps) {
            continue;
        }
        const int saves = savedSeconds(*item);
        if (item->getCNT() >= 1) {
            m_shownEntries.push_back(goodsId);
            if (saves >= m_remainingTime) {
                // An owned item that finishes the job makes a bought one needless, so it uses up
                // the allowance for the goods after it. Goods earlier in the list have already
                // been decided, which makes the store's order part of the result.
                allowance = false;
            } else {
                m_longestShortTime = std::max(m_longestShortTime, saves);
            }
        } else if (entry.price > 0) {
            if (saves < m_remainingTime) {
                m_shownEntries.push_back(goodsId);
                m_longestShortTime = std::max(m_longestShortTime, saves);
            } else if (allowance) {
                m_shownEntries.push_back(goodsId);
                allowance = false;
            }
        }
    }
}

// Rebuilds the entries from nothing, so counts and savings from the last pass leave no trace. An
// entry is an item id in item mode and a goods id otherwise; whoever reads m_shownEntries must
// know the mode to look it up in the right place.
void UseCDToolWindow::updateCdTollData()
{
    m_longestShortTime = 0;
    m_shownEntries.clear();
    ToolNewManager* tools = ToolNewManager::getInstance();
    if (m_kind == cd_tool::kItemMode) {
        // In item mode the key holds no march or building but the type2 value to list.
        const int subType = numberOf(m_key);
        const auto found = tools->typeToolList.find(kPlainToolType);
        if (found != tools->typeToolList.end()) {
            for (int itemId : found->second) {
                const ToolDataInfo* item = tools->getToolInfoByIdHandle(itemId);
                // An item with neither a price nor a unit in hand could be neither bought nor
                // used, so it gets no row.
                if (item->type2 == subType && (item->price > 0 || item->getCNT() >= 1)) {
                    m_shownEntries.push_back(itemId);
                }
            }
        }
    } else {
        // Copied: a row's purchase may rebuild the store's lists while this walks them.
        const auto& byType = ShopItemNewManager::getInstance()->goodsByType;
        const auto found = byType.find(ShopItemNewManager::kSpeedUpGoods);
        const std::vector<int> goods = found == byType.end() ? std::vector<int>() : found->second;
        if (m_kind == cd_tool::kMarchMode) {
            buildMarchList(goods);
        } else {
            // Entry 0 is no goods id but the free finish, offered for building queues only. It is
            // pushed before the goods so that it heads the list.
            if (const stackInfo* queue = queueOf(m_kind); queue && queue->type == kBuildingQueue) {
                m_shownEntries.push_back(0);
            }
            buildQueueList(goods);
        }
    }
    if (m_table) {
        m_table->reloadData();
    }
}

unsigned UseCDToolWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return static_cast<unsigned>(m_shownEntries.size());
}

// A recycled row is refilled in full through setCellData(), so whatever it showed before must be
// reset there. A new row is created only when the table has none to hand back.
engine::TableViewCell* UseCDToolWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= m_shownEntries.size()) {
        return nullptr;
    }
    const int entry = m_shownEntries[index];
    if (auto* row = table ? dynamic_cast<UseToolCells*>(table->dequeueGrid()) : nullptr) {
        row->setCellData(entry, m_key, m_kind);
        return row;
    }
    return UseToolCells::create(entry, m_key, m_kind, this);
}

// Finds the node a guide step should point at. The key "out" means the HUD's return button; any
// other key is read as a number and matched against the entries. Rows the table has no cell for
// are passed over, so an entry that is not laid out gives null.
engine::Node* UseCDToolWindow::getUiGuideNode(const std::string& key)
{
    if (key == "out") {
        UIMainScence* hud = UIMainScence::getInstance();
        return hud ? hud->m_popupReturnBtn.getObject() : nullptr;
    }
    if (!m_table) {
        return nullptr;
    }
    const int wanted = numberOf(key);
    for (unsigned i = 0; i < m_shownEntries.size(); ++i) {
        engine::TableViewCell* row = m_table->cellAtIndex(i);
        if (!row) {
            continue;
        }
        for (engine::Node* child : row->getChildren()) {
            auto* cell = dynamic_cast<UseToolCells*>(child);
            if (cell && wanted == m_shownEntries[i]) {
                // Remembered for the end of a march count-down: after goods 12 were handed out
                // here, onEnterFrame() posts "SU_12".
                m_guideGoodsId = wanted;
                return cell->getUiGuideNode();
            }
        }
    }
    return nullptr;
}

// --- a row ---------------------------------------------------------------------------------------------------------

UseToolCells::UseToolCells() = default;

// The waiting panel is removed with the row, so that it does not outlast the button it was put
// over.
UseToolCells::~UseToolCells()
{
    removeWaiting();
}

void UseToolCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_des2Label", m_des2Label);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_picNode", m_picNode);
    bind.member("m_lockNode", m_lockNode);
    bind.member("m_buyNode", m_buyNode);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.handler("onClickUseBtn", this, &UseToolCells::dealClickUse);
    bind.handler("onClickBuyBtn", this, &UseToolCells::dealClickBuy);
}

bool UseToolCells::init(int goodsId, const std::string& key, int kind, UseCDToolWindow* window)
{
    if (!TableViewCell::init()) {
        return false;
    }
    // The window must be set before setCellData(), which asks it for the pending goods.
    m_window = window;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());
    item_use::raiseButtons(root, kButtonTouchPriority);
    setCellData(goodsId, key, kind);
    return true;
}

void UseToolCells::onEnter()
{
    TableViewCell::onEnter();
    schedule(&UseToolCells::onEnterFrame, kTickSeconds);
    // Every purchase answer, a refusal included, changes or confirms the counts: the row's wait ends with it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &UseToolCells::purchaseAnswered, ToolNewManager::kToolChanged);
}

void UseToolCells::onExit()
{
    unschedule(&UseToolCells::onEnterFrame);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       ToolNewManager::kToolChanged);
    TableViewCell::onExit();
}

// The mark on the window goes as well as the panel. If it stayed, the next refill of a row with
// those goods would put the panel back with no answer left to take it away.
void UseToolCells::purchaseAnswered(engine::Ref* /*object*/)
{
    if (m_window) {
        m_window->setPendingGoods(0);
    }
    removeWaiting();
}

// The panel is also the row's busy flag: both click handlers return while it exists. Any earlier
// one is removed first, so a row holds one at most. It needs the use button to stand on; without
// that button no panel is made and the flag stays unset.
void UseToolCells::showWaiting()
{
    removeWaiting();
    if (m_useBtn) {
        m_waitingPanel =
            MainManagerController::getInstance()->showWaitingPanel(m_useBtn, WaitingPanel::kDefaultOpacity);
    }
}

void UseToolCells::removeWaiting()
{
    item_use::removeWaiting(m_waitingPanel);
}

// Fills a new row and refills a recycled one alike. The old panel, icon and lock are cleared first
// because they belong to the entry shown before.
void UseToolCells::setCellData(int goodsId, const std::string& key, int kind)
{
    removeWaiting();
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    // In item mode the entry is already the item id; otherwise the goods record leads to it. Entry
    // 0 gives item 0 in either case, and the rest of the class knows the free row by that.
    m_itemId = kind == cd_tool::kItemMode ? goodsId : goods.shopItemId;
    if (goodsId == 0) {
        m_itemId = 0;
    }
    m_goodsId = goodsId;
    m_key = key;
    m_kind = kind;
    if (m_picNode) {
        m_picNode->removeAllChildren();
    }
    if (m_lockNode) {
        m_lockNode->removeAllChildren();
    }
    item_use::setText(m_des2Label, "");
    if (m_itemId == 0) {
        item_use::setText(m_numLabel, "");
        item_use::setText(m_nameLabel, langText("103669"));
        item_use::setText(m_des2Label, langText("103671"));
        item_use::showPart(m_buyNode, m_buyBtn, false);
        if (m_useBtn) {
            RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220231"));
            RVUsualMeths::setButtonSprite(m_useBtn, "btn_green4.png");
            m_useBtn->setVisible(true);
        }
        const stackInfo* queue = queueOf(kind);
        // A missing queue counts as ended at 0, which makes the remaining time negative and the
        // free row usable.
        const int remaining = static_cast<int>((queue ? queue->updateTime : 0) - worldTime());
        const int free = WorldData::shared()->getFreeSpeedTime();
        // The free finish opens when the time left drops below the free allowance. With 420
        // seconds left and 300 free, the row shows the lock, disables the button and says it opens
        // in 120 seconds.
        if (remaining < free) {
            if (m_useBtn) {
                m_useBtn->setEnabled(true);
            }
            item_use::setText(m_desLabel, "");
        } else {
            if (m_lockNode) {
                engine::Sprite* lock = RVReloadRes::create_sprite("iron_lock.png");
                lock->setScale(kLockScale);
                m_lockNode->addChild(lock);
            }
            if (m_useBtn) {
                m_useBtn->setEnabled(false);
            }
            item_use::setText(m_desLabel,
                              RegionalController::shared()->getLangForKey1("103670", RV_SECTOA(remaining - free)));
        }
        if (m_picNode) {
            m_picNode->addChild(RVReloadRes::create_sprite("free_icon.png"));
        }
        return;
    }
    // An item-mode row shows the item itself: there are no goods behind its entry.
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    item_use::setText(m_nameLabel, item->getName());
    item_use::setText(m_desLabel, langText(item->description));
    item_use::setText(m_numLabel, item->getCNT() >= 1 ? langText("220365") + RV_ITOA(item->getCNT()) : "");
    // The price comes from where the row's entry does: the item itself in item mode, the goods
    // otherwise. The click handlers pass the same value to their confirmation panels.
    m_price = kind == cd_tool::kItemMode ? static_cast<int>(item->price) : goods.price;
    if (m_picNode) {
        RVUsualMeths::addItemIconToNode(m_itemId, m_picNode, engine::Size(kIconSize, kIconSize), nullptr, nullptr,
                                        nullptr);
    }
    item_use::setText(m_inBtnGoldNum, RV_CMD_ITOA(m_price));
    if (m_useBtn) {
        RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220132"));
    }
    item_use::setText(m_btnMsgLabel, langText("240010"));
    // Use and buy exclude each other: a row with a unit in hand offers only the use, one without
    // only the purchase.
    const bool owned = item->getCNT() >= 1;
    item_use::showPart(m_buyNode, m_buyBtn, !owned);
    if (m_useBtn) {
        m_useBtn->setVisible(owned);
        m_useBtn->setEnabled(owned);
    }
    // A refilled row whose goods are being bought stays blocked until the purchase is answered. Were the panel let go
    // at the refill, the row would look free while the first purchase is still out (in march mode the list refills
    // every second), and a second tap would buy the same goods again.
    if (m_window && m_window->getPendingGoods() == m_goodsId && m_goodsId != 0) {
        showWaiting();
    }
}

// Only the free row changes with time, so rows of real items leave at once. Each second it renews
// the wait text, and when the allowance is reached it removes the lock and enables the button
// without waiting for the list to be rebuilt.
void UseToolCells::onEnterFrame(float /*dt*/)
{
    if (m_itemId != 0) {
        return;
    }
    const stackInfo* queue = queueOf(m_kind);
    const int remaining = static_cast<int>((queue ? queue->updateTime : 0) - worldTime());
    const int free = WorldData::shared()->getFreeSpeedTime();
    if (remaining <= free) {
        item_use::setText(m_desLabel, "");
        if (m_lockNode) {
            m_lockNode->removeAllChildren();
        }
        if (m_useBtn) {
            m_useBtn->setEnabled(true);
        }
    } else {
        item_use::setText(m_desLabel,
                          RegionalController::shared()->getLangForKey1("103670", RV_SECTOA(remaining - free)));
    }
}

// Brings the buttons in line once the count has reached 0; with units left it changes nothing. An
// item with a price turns into a purchase row in place, while one without asks for the list to be
// rebuilt from the present counts. The use button is switched off either way.
void UseToolCells::afterLastUnit(int itemId)
{
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
    if (item->getCNT() >= 1) {
        return;
    }
    if (item->price > 0) {
        item_use::showPart(m_buyNode, m_buyBtn, true);
    } else {
        postRefresh();
    }
    if (m_useBtn) {
        m_useBtn->setVisible(false);
        m_useBtn->setEnabled(false);
    }
}

void UseToolCells::dealClickUse()
{
    // While the row waits for a purchase its buttons do nothing: a second tap must not start a second purchase.
    if (m_waitingPanel) {
        return;
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    ToolDataInfo* item = tools->getToolInfoByIdHandle(m_itemId);
    const int itemId = m_itemId;
    if (m_kind == cd_tool::kMarchMode) {
        if (item->getCNT() > 0) {
            // The count is lowered here and not by useToolHandle(), because in march mode the unit
            // is spent through the march request below. The label is written from the new count,
            // and afterLastUnit() at the end of the branch relies on it.
            item->setCNT(item->getCNT() - 1);
            item_use::setText(m_numLabel, item->getCNT() > 0 ? langText("220365") + RV_ITOA(item->getCNT()) : "");
            GlobalPlatScene::doAfterMarchSpeedUp(marchRequest(m_key, itemId, true));
            showUsedHint(itemId, langText("240012"));
        } else {
            engine::RefPtr<UseToolCells> self(this);
            // The choice is copied at the tap. The list may be refilled while the question is
            // open, and reading the row's fields on confirmation could then buy other goods.
            const Purchase tapped = shown();
            YesNoPanel::showPanel(langText("101320"),
                                  engine::CallFunc::create([self, tapped] { self->dealConfirm(tapped); }), m_price,
                                  false, nullptr, nullptr, "", "");
        }
        afterLastUnit(itemId);
        return;
    }
    if (m_kind == cd_tool::kItemMode) {
        tools->useToolHandle(itemId, 1, true, false);
        // Going back ends the page and this row with it.
        PopupWindowManager::getInstance()->goBackPopupView(nullptr);
        return;
    }
    // Going back may release the row while this method is still running, so a reference is held
    // until it returns.
    engine::RefPtr<UseToolCells> hold(this);
    if (speedUpQueue(m_kind, m_key, itemId)) {
        PopupWindowManager::getInstance()->goBackPopupView(nullptr);
        return;
    }
    // A refused free finish has item 0 and nothing to buy, so the tap ends without effect.
    if (itemId != 0) {
        // Refused for want of the item: buy one and use it.
        dealConfirm(shown());
        // If the purchase step took the row out of the list, its buttons no longer need adjusting.
        if (getParent()) {
            afterLastUnit(itemId);
        }
    }
}

// Outside march mode the tap buys without asking. In march mode an item that is not owned is
// confirmed first with its price, and when the gold does not cover that price the pay hint appears
// instead of the question.
void UseToolCells::dealClickBuy()
{
    if (m_waitingPanel) {
        return;
    }
    if (m_kind != cd_tool::kMarchMode) {
        dealConfirm(shown());
        return;
    }
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    if (item->getCNT() >= 1) {
        dealConfirm(shown());
    } else if (RVUsualMeths::getResIsEnoughByType(kGoldType, m_price)) {
        engine::RefPtr<UseToolCells> self(this);
        const Purchase tapped = shown();
        YesNoPanel::showButtonAndGold(langText("240023"),
                                      engine::CallFunc::create([self, tapped] { self->dealConfirm(tapped); }),
                                      langText("240010"), m_price, "");
    } else {
        YesNoPanel::gotoPanelPayTips();
    }
}

UseToolCells::Purchase UseToolCells::shown() const
{
    return Purchase{m_goodsId, m_itemId, m_key, m_kind};
}

void UseToolCells::dealConfirm(const Purchase& purchase)
{
    // The row may have been refilled with other goods, or taken out of the list, under the confirmation: what the
    // player confirmed is bought all the same, and only a row still on the page that still shows those goods waits.
    const bool inList = getParent() != nullptr;
    // Two separate questions: onPage asks whether there is a window to carry the pending mark,
    // showsGoods whether this row may show the wait. A row refilled with other goods is still on
    // the page but must not be blocked for them.
    const bool onPage = inList && m_window;
    const bool showsGoods = inList && m_goodsId == purchase.goodsId;
    if (showsGoods && m_waitingPanel) {
        return;
    }
    const int itemId = purchase.itemId;
    if (itemId == kGoldSpeedUpA || itemId == kGoldSpeedUpB || itemId == kGoldRecall) {
        engine::Dictionary* request = marchRequest(purchase.key, itemId, false);
        // These items are paid for within the march request, with type 24 for the recall and 31
        // for the two speed-ups. The branch returns before any pending mark or panel is set, since
        // no purchase callback would follow to clear them.
        request->setObject(engine::String::createWithFormat("%d", itemId == kGoldRecall ? 24 : 31), "type");
        GlobalPlatScene::useMarchToolWithGold(request);
        return;
    }
    // An item-mode row stands for an item, not for goods: what is bought is the store's goods of that item.
    const int goodsToBuy =
        purchase.kind == cd_tool::kItemMode ? UseBackpackItemWindow::goodsOfItem(itemId) : purchase.goodsId;
    // Checked before the wait is shown: the free row and an item no goods sell would otherwise
    // leave the row blocked with no purchase under way.
    if (purchase.goodsId == 0 || goodsToBuy == 0) {
        return;
    }
    if (showsGoods) {
        showWaiting();
    }
    engine::RefPtr<UseToolCells> self(this);
    auto* callback = engine::CallFunc::create([self, purchase] { self->dealUseTools(purchase); });
    // The mark is set before the purchase is started, so a refill that happens during the call
    // already finds it and keeps the row blocked.
    if (onPage) {
        m_window->setPendingGoods(purchase.goodsId);
    }
    // When the purchase does not start, the mark and the panel are taken back here, under the same
    // conditions that set them.
    if (!ToolNewManager::getInstance()->buyItems(1, goodsToBuy, 1, callback, 0, true, false, "UseCDToolView")) {
        if (onPage) {
            m_window->setPendingGoods(0);
        }
        if (showsGoods) {
            removeWaiting();
        }
    }
}

// Runs as the purchase callback and works from the copied purchase, not from the row's present
// fields, so a refill in between cannot redirect the unit to another march, queue or item.
void UseToolCells::dealUseTools(const Purchase& purchase)
{
    // The unit bought is used for what the purchase was started for even when the page closed while the purchase
    // was under way; only the steps of the row and of the page need them. The row may also have been refilled with
    // other goods by then.
    const bool onPage = getParent() && m_window;
    if (onPage) {
        m_window->setPendingGoods(0);
    }
    if (m_goodsId == purchase.goodsId) {
        removeWaiting();
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    const engine::RefPtr<UseToolCells> hold(this);
    bool pageEnded = false;
    if (purchase.kind == cd_tool::kMarchMode) {
        tools->useToolHandle(purchase.itemId, 1, false, false);
        // needsIdle is false here, unlike the direct use of an owned unit: a rally with a team is
        // sent by its team text whatever its state.
        GlobalPlatScene::doAfterMarchSpeedUp(marchRequest(purchase.key, purchase.itemId, false));
    } else if (purchase.kind == cd_tool::kItemMode) {
        tools->useToolHandle(purchase.itemId, 1, true, false);
        // Going back from a page that has already gone would close whatever is shown in its place.
        if (onPage) {
            PopupWindowManager::getInstance()->goBackPopupView(nullptr);
            pageEnded = true;
        }
    } else {
        speedUpQueue(purchase.kind, purchase.key, purchase.itemId);
    }
    // The parent and the goods are tested again because the use above may have taken the row off
    // the page or refilled it. Without that, the buttons of a different entry would be switched by
    // this item's count.
    if (onPage && !pageEnded && getParent() && m_goodsId == purchase.goodsId) {
        afterLastUnit(purchase.itemId);
    }
    // The guide step is posted on every path through here, even when the page has closed in the
    // meantime. It carries the goods id of the purchase, so goods 12 give "SU_12".
    postGuide("SU_" + std::to_string(purchase.goodsId));
}
