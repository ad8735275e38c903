/*
 * Lists the goods that refill one resource or the stamina, with a tab for each resource, and lets
 * a row use or buy its item. A tab click sets m_kind; updateData then restyles the tabs, buildList
 * filters the resource goods into m_shownGoods, and the table asks gridAtIndex for rows, reusing
 * old ones. Rows handle taps themselves, send purchases to the server and lay a waiting panel over
 * the list. Manager notifications take that panel down and make the window rebuild through
 * refreashInfo. On leaving, the window reopens the view it was called from.
 */
#include "view/popup/items/UseResToolWindow.h"
#include "view/popup/land/TileOpenWindow.h"
#include "view/popup/store/ToolNumSelectWindow.h"

#include "view/popup/items/ItemUseShared.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/BuildListWindow.h"

#include "DceBuy.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kShowType = 5;
constexpr int kTableTouchPriority = 2;
constexpr int kRowTouchPriority = 1;
constexpr float kIconSize = 88;
// A finger that ends this far or farther from where it began has scrolled the list and not tapped
// a button.
constexpr float kTapDistance = 50;
constexpr float kStaminaIconScale = 0.65F;
constexpr int kGoldType = 5;
// Both ends belong to the range. Purchases of these items are sent with a request type of their
// own.
constexpr int kFirstRangedItem = 200300;
constexpr int kLastRangedItem = 200339;
constexpr float kSelectedRise = 5;
const engine::Size kTabSize(151, 50);
const engine::Size kSelectedTabSize(151, 60);
const engine::Color3B kTabColour(93, 73, 54);
const engine::Color3B kSelectedTabColour(254, 220, 165);
// Kept as one constant because adding and removing the observer must use the same name.
const char* const kAddWaitInterface = "addWaitInterface";

// Tells the tutorial which step was reached; the step's name travels as the notification's object.
void postGuide(const std::string& step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

void hint(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), 7, 0, false, std::numeric_limits<int>::max());
}

// Compares with >= because the stamina may stand above its maximum, and that counts as full too.
bool staminaFull()
{
    const WorldNewManager* world = WorldNewManager::getInstance();
    return world->stamina >= world->getStamyMaxValue();
}

// Like hide and disable below, accepts null, since a node that the layout does not bind stays
// empty.
void setX(engine::Node* node, float x)
{
    if (node) {
        node->setPositionX(x);
    }
}

void hide(engine::Node* node)
{
    if (node) {
        node->setVisible(false);
    }
}

void disable(engine::ControlButton* button)
{
    if (button) {
        button->setEnabled(false);
    }
}

} // namespace

// --- the window ----------------------------------------------------------------------------------------------------

UseResToolWindow::UseResToolWindow() = default;
UseResToolWindow::~UseResToolWindow() = default;

void UseResToolWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_woodBtn", m_woodBtn);
    bind.member("m_stoneBtn", m_stoneBtn);
    bind.member("m_foodBtn", m_foodBtn);
    bind.member("m_ironBtn", m_ironBtn);
    bind.member("m_woodLabel", m_woodLabel);
    bind.member("m_stoneLabel", m_stoneLabel);
    bind.member("m_foodLabel", m_foodLabel);
    bind.member("m_ironLabel", m_ironLabel);
    bind.member("m_woodNode", m_woodNode);
    bind.member("m_foodNode", m_foodNode);
    bind.member("m_ironNode", m_ironNode);
    bind.member("m_stoneNode", m_stoneNode);
    bind.member("m_itemIcon", m_itemIcon);
    bind.member("m_woodInfoNode", m_woodInfoNode);
    bind.member("m_foodInfoNode", m_foodInfoNode);
    bind.member("m_ironInfoNode", m_ironInfoNode);
    bind.member("m_stoneInfoNode", m_stoneInfoNode);
    bind.handler("onClickWoodBtn", this, &UseResToolWindow::dealClickWood);
    bind.handler("onClickFoodBtn", this, &UseResToolWindow::dealClickFood);
    bind.handler("onClickIronBtn", this, &UseResToolWindow::dealClickIron);
    bind.handler("onClickStoneBtn", this, &UseResToolWindow::dealClickStone);
}

// Loads the sprite sheets before the layout that may draw from them, and fixes the list's size
// before the table is created from it. m_goodsSource must be set before updateData, which builds
// the first list from it.
bool UseResToolWindow::init(int kind, const std::string& argument, const std::string& viewName)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kShowType);
    m_kind = kind;
    m_argument = argument;
    m_viewName = viewName;
    for (int sheet : {501, 504}) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Gives back the same two sheets that were loaded above, so the two lists of numbers must stay
    // alike. The function captures nothing and therefore does not depend on the window still being
    // there.
    setCleanupFunction([] {
        RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods);
        for (int sheet : {501, 504}) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_buildBG) {
        // The growth is measured, not assumed: if the background goes from 600 to 750, the list
        // moves down by 150 and becomes 150 higher, filling the new room.
        const int before = static_cast<int>(m_buildBG->getContentSize().height);
        changeShowBgHeight(m_buildBG);
        const int grown = static_cast<int>(m_buildBG->getContentSize().height) - before;
        if (m_infoList) {
            const engine::Size size = m_infoList->getContentSize();
            m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(grown));
            m_infoList->setContentSize(engine::Size(size.width, size.height + static_cast<float>(grown)));
        }
    }
    if (m_infoList) {
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_table);
    }
    layoutTabs();
    updateResData();
    const auto& byType = ShopItemNewManager::getInstance()->goodsByType;
    if (const auto found = byType.find(ShopItemNewManager::kResourceGoods); found != byType.end()) {
        // Points into the manager's map without copying, so that entry must stay in place while
        // the window is open. Without resource goods the pointer stays null and the list is empty.
        m_goodsSource = &found->second;
    }
    updateData();
    return true;
}

// Arranges the tabs by what the main building's level has unlocked: iron from extraResLevel1,
// stone from extraResLevel2. The two levels are tested independently, so either may come first.
// Tabs not unlocked are hidden and the others spread over the free width.
void UseResToolWindow::layoutTabs()
{
    const FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const int level = buildings->getMainBuildingLv();
    const bool iron = level >= buildings->extraResLevel1;
    const bool stone = level >= buildings->extraResLevel2;
    // Stamina has no tab of its own: the wood tab is reused for it, with another icon and moved to
    // the middle.
    if (m_kind == res_tool::kStamina) {
        disable(m_ironBtn);
        disable(m_stoneBtn);
        hide(m_ironNode);
        hide(m_stoneNode);
        hide(m_foodNode);
        if (m_itemIcon) {
            if (engine::SpriteFrame* frame = RVReloadRes::load_resource("icon_tili.png")) {
                m_itemIcon->setSpriteFrame(frame);
            }
            m_itemIcon->setScale(kStaminaIconScale);
        }
        setX(m_woodNode, 0);
    } else if (iron && stone) {
        // The layout's places.
    } else if (!iron && !stone) {
        // Only wood and food remain and stand evenly on both sides of the middle, at -160 and 160.
        disable(m_ironBtn);
        disable(m_stoneBtn);
        hide(m_ironNode);
        hide(m_stoneNode);
        setX(m_woodNode, -160);
        setX(m_foodNode, 160);
    } else if (iron) {
        disable(m_stoneBtn);
        hide(m_stoneNode);
        setX(m_ironNode, 213);
        setX(m_woodNode, -151);
        setX(m_foodNode, 0);
    } else {
        disable(m_ironBtn);
        hide(m_ironNode);
        setX(m_stoneNode, 151);
        setX(m_woodNode, -151);
        setX(m_foodNode, 0);
    }
}

// Also runs on every city_resources_update while the window is entered. The stone tab shows the
// silver amount.
void UseResToolWindow::updateResData()
{
    const WorldData* world = WorldData::shared();
    item_use::setText(m_woodLabel, RV_ITOA_K(world->resources.wood));
    item_use::setText(m_stoneLabel, RV_ITOA_K(world->resources.silver));
    item_use::setText(m_foodLabel, RV_ITOA_K(world->resources.food));
    item_use::setText(m_ironLabel, RV_ITOA_K(world->resources.iron));
    // Must follow the general texts, because it overwrites the wood label that stamina borrows. A
    // negative stamina is shown as 0, so -3 of 100 reads 0/100.
    if (m_kind == res_tool::kStamina) {
        const WorldNewManager* stamina = WorldNewManager::getInstance();
        item_use::setText(m_woodLabel, std::string(RV_ITOA(std::max(stamina->stamina, 0))) + "/" +
                                           RV_ITOA(stamina->getStamyMaxValue()));
    }
}

// Brings the tabs and the list in line with m_kind. The table is reloaded without keeping the
// scroll position, unlike in refreashInfo, since another kind brings other rows.
void UseResToolWindow::updateData()
{
    struct Tab {
        engine::ControlButton* button;
        engine::Node* info;
        RVLabel* label;
    };
    // The order is significant: m_kind is used as the index into this table.
    const Tab tabs[] = {{m_woodBtn, m_woodInfoNode, m_woodLabel},
                        {m_foodBtn, m_foodInfoNode, m_foodLabel},
                        {m_ironBtn, m_ironInfoNode, m_ironLabel},
                        {m_stoneBtn, m_stoneInfoNode, m_stoneLabel}};
    // All tabs first return to the plain look, so the previously selected one needs no separate
    // handling.
    for (const Tab& tab : tabs) {
        if (tab.button) {
            tab.button->setEnabled(true);
            tab.button->setPreferredSize(kTabSize);
        }
        if (tab.info) {
            tab.info->setPositionY(0);
        }
        if (tab.label) {
            tab.label->setColor(kTabColour);
        }
    }
    // Stamina selects the first tab, the one it borrows. Any other kind is held within 0 to 3, so
    // a kind of 7 would mark the last tab and not read past the table.
    const int selected = m_kind == res_tool::kStamina ? 0 : std::clamp(m_kind, 0, 3);
    const Tab& tab = tabs[selected];
    if (tab.button) {
        // Disabled is the selected look: tapping it does nothing.
        tab.button->setEnabled(false);
        tab.button->setPreferredSize(kSelectedTabSize);
    }
    if (tab.info) {
        tab.info->setPositionY(kSelectedRise);
    }
    if (tab.label) {
        tab.label->setColor(kSelectedTabColour);
    }
    buildList();
    if (m_table) {
        m_table->reloadData();
    }
}

// Filters the resource goods by the current kind and keeps their order. It changes only
// m_shownGoods; the caller has to reload the table afterwards, or its rows and the indices no
// longer agree.
void UseResToolWindow::buildList()
{
    m_shownGoods.clear();
    if (!m_goodsSource) {
        return;
    }
    const int level = FunctionBuildingController::getInstance()->getMainBuildingLv();
    ShopItemNewManager* shop = ShopItemNewManager::getInstance();
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (int goodsId : *m_goodsSource) {
        const ShopCellLiteData& goods = shop->getShopGoodsLiteInfoById(goodsId);
        // Goods whose item the table lacks are not listed.
        if (goods.type2 != m_kind || tools->toolInfoMap.find(goods.shopItemId) == tools->toolInfoMap.end()) {
            continue;
        }
        const ToolDataInfo* item = tools->getToolInfoByIdHandle(goods.shopItemId);
        // Owned items are listed whatever the level; the others need a price and a sufficient main
        // building. With none owned, a price of 50 and a buyLevel of 10, the goods is missing at
        // level 9 and appears at level 10.
        if (item->getCNT() >= 1 || (goods.price > 0 && level >= goods.buyLevel)) {
            m_shownGoods.push_back(goodsId);
        }
    }
}

// A repeated choice of the same kind is ignored, which spares a reload and the loss of the scroll
// position.
void UseResToolWindow::selectKind(int kind)
{
    if (kind == m_kind) {
        return;
    }
    m_kind = kind;
    updateData();
}

void UseResToolWindow::dealClickWood()
{
    selectKind(res_tool::kWood);
}

void UseResToolWindow::dealClickFood()
{
    selectKind(res_tool::kFood);
}

void UseResToolWindow::dealClickIron()
{
    selectKind(res_tool::kIron);
}

void UseResToolWindow::dealClickStone()
{
    selectKind(res_tool::kStone);
}

// Called when the item data changes. It keeps the player's place in the list, which may have
// become shorter or longer in the meantime.
void UseResToolWindow::refreashInfo()
{
    buildList();
    if (m_table) {
        const engine::Vec2 offset = m_table->getContentOffset();
        m_table->reloadData();
        const float low = m_table->minContainerOffset().y;
        const float high = m_table->maxContainerOffset().y;
        // With an offset of -400 and a new range of -300 to 0, the list ends at -300. When the
        // rows do not fill the view, the lower bound can lie above the upper one; std::min
        // prevents that, as std::clamp needs ordered bounds.
        m_table->setContentOffset(engine::Vec2(offset.x, std::clamp(offset.y, std::min(low, high), high)), false);
    }
    updateResData();
}

void UseResToolWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("city_resources_update", &UseResToolWindow::updateResData);
    observeUntilExit(ToolNewManager::kToolDataRefresh, &UseResToolWindow::refreashInfo);
    setWindowTitleName(langText("240004"), "");
}

// Leads back to where the player came from: m_viewName chooses the window and m_argument, read as
// a number, is passed to it. With any other name nothing is reopened. The tutorial hears of the
// exit in every case.
void UseResToolWindow::onExit()
{
    BasePopWindow::onExit();
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    const int argument = static_cast<int>(engine::String::toLong(m_argument));
    if (m_viewName == "ResBuildUpgradeView") {
        popups->addPopupView(BuildLevelUpWindow::create(argument, 0), false, true, nullptr);
    } else if (m_viewName == "ResBuildCreateView") {
        popups->addPopupView(
            BuildListWindow::create(argument, FunctionBuildingController::getInstance()->lastBuildListIndex), false,
            true, nullptr);
    } else if (m_viewName == "ResTileOpenView") {
        popups->addPopupView(TileOpenWindow::create(argument), false, true, nullptr);
    }
    postGuide("RL_out");
}

unsigned UseResToolWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return static_cast<unsigned>(m_shownGoods.size());
}

// A reused row gets its goods through setCellData, which must therefore reset all that the
// previous goods left behind. An index beyond the list gives null.
engine::TableViewCell* UseResToolWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    if (index >= m_shownGoods.size()) {
        return nullptr;
    }
    if (auto* row = table ? dynamic_cast<UseResourceToolCells*>(table->dequeueGrid()) : nullptr) {
        row->setCellData(m_kind, m_shownGoods[index]);
        return row;
    }
    return UseResourceToolCells::create(m_kind, m_shownGoods[index], m_infoList);
}

// The tutorial's target, offered for food only: key is a goods id as text. The row found by the
// table is a wrapper, so the real cell is searched among its children. Null if the goods is not
// listed or its row does not exist at the moment.
engine::Node* UseResToolWindow::getUiGuideNode(const std::string& key)
{
    if (m_kind != res_tool::kFood || !m_table) {
        return nullptr;
    }
    const auto wanted = static_cast<int>(engine::String::toLong(key));
    for (unsigned i = 0; i < m_shownGoods.size(); ++i) {
        engine::TableViewCell* row = m_table->cellAtIndex(i);
        if (!row || m_shownGoods[i] != wanted) {
            continue;
        }
        for (engine::Node* child : row->getChildren()) {
            if (auto* cell = dynamic_cast<UseResourceToolCells*>(child)) {
                return cell->getUiGuideNode(key);
            }
        }
    }
    return nullptr;
}

// --- a row ---------------------------------------------------------------------------------------------------------

UseResourceToolCells::UseResourceToolCells() = default;

// The waiting panel lies over the list and not inside the row, so it has to be taken down when the
// row goes.
UseResourceToolCells::~UseResourceToolCells()
{
    removeWaiting();
}

void UseResourceToolCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_des2Label", m_des2Label);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_picNode", m_picNode);
    bind.member("m_useNode", m_useNode);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_buyNode", m_buyNode);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
}

bool UseResourceToolCells::init(int kind, int goodsId, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    // The list's node serves twice: it limits where touches are accepted, and the waiting panel is
    // laid over it.
    m_listNode = listNode;
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());
    // The row takes the taps itself; its buttons only show where.
    for (engine::ControlButton* button : {m_useBtn.getObject(), m_buyBtn.getObject()}) {
        if (button) {
            button->setTouchEnabled(false);
        }
    }
    setCellData(kind, goodsId);
    return true;
}

// Registers for touches and for the notifications about the waiting panel. onExit undoes each
// registration, so a new observer added here needs its counterpart there.
void UseResourceToolCells::onEnter()
{
    TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kRowTouchPriority, false);
    }
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(this, &UseResourceToolCells::updateData, ToolNewManager::kToolChanged);
    bus->addObserver(this, &UseResourceToolCells::updateData, ToolNewManager::kRemoveWaitingPanel);
    bus->addObserver(this, &UseResourceToolCells::addWaitingInterface, kAddWaitInterface);
}

void UseResourceToolCells::onExit()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, ToolNewManager::kToolChanged);
    bus->removeObserver(this, ToolNewManager::kRemoveWaitingPanel);
    bus->removeObserver(this, kAddWaitInterface);
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    TableViewCell::onExit();
}

void UseResourceToolCells::showWaiting()
{
    item_use::showWaitingOverList(m_waitingPanel, m_listNode);
}

void UseResourceToolCells::removeWaiting()
{
    item_use::removeWaiting(m_waitingPanel);
}

// Answers both kToolChanged and kRemoveWaitingPanel, and merely ends the waiting. New counts reach
// the row through the window's refreashInfo.
void UseResourceToolCells::updateData(engine::Ref* /*object*/)
{
    removeWaiting();
}

void UseResourceToolCells::addWaitingInterface(engine::Ref* /*object*/)
{
    showWaiting();
}

// Serves new and reused rows alike, so it starts by removing the old waiting panel and the old
// icon. dealUseTools and getUiGuideNode rely on the use and buy parts set at its end.
void UseResourceToolCells::setCellData(int kind, int goodsId)
{
    removeWaiting();
    if (m_picNode) {
        m_picNode->removeAllChildren();
    }
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    m_itemId = goods.shopItemId;
    m_goodsId = goodsId;
    m_kind = kind;
    m_price = goods.price;
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    item_use::setText(m_des2Label, "");
    item_use::setText(m_nameLabel, item->getName());
    item_use::setText(m_desLabel, langText(item->description));
    item_use::setText(m_numLabel, langText("160930") + RV_ITOA(item->getCNT()));
    if (m_picNode) {
        RVUsualMeths::addItemIconToNode(m_itemId, m_picNode, engine::Size(kIconSize, kIconSize), nullptr, nullptr,
                                        nullptr);
    }
    item_use::setText(m_inBtnGoldNum, RV_CMD_ITOA(m_price));
    if (m_useBtn) {
        RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220132"));
    }
    item_use::setText(m_btnMsgLabel, langText("240010"));
    // The use button needs at least goods.number units: with a number of 5, owning 3 still shows
    // the buy part and owning 5 shows the use part. The test against 0 keeps an unowned item from
    // being usable when the number is 0.
    const bool useMode = item->getCNT() > 0 && item->getCNT() >= goods.number;
    item_use::showPart(m_buyNode, m_buyBtn, !useMode);
    item_use::showPart(m_useNode, m_useBtn, useMode);
}

// Gives the use button only while it can be seen; a row in buy mode has nothing to point at and
// returns null.
engine::Node* UseResourceToolCells::getUiGuideNode(const std::string& /*key*/) const
{
    return m_useBtn && m_useBtn->isVisible() && (!m_useNode || m_useNode->isVisible()) ? m_useBtn.getObject() : nullptr;
}

bool UseResourceToolCells::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Every row takes every touch in the list and none swallows it; the end of the tap decides which row acts, as
    // only the buttons under it count.
    if (!m_listNode || !isNodeContainTouch(m_listNode, touch)) {
        return false;
    }
    // Kept for onTouchEnded, which measures the distance from here to tell a tap from a scroll.
    m_touchStart = touch->getLocation();
    return true;
}

// Does the work of the buttons, whose own touch handling init has switched off. A part counts only
// if it is shown and its button enabled, so of the two actions the one that setCellData chose is
// taken.
void UseResourceToolCells::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (touch->getLocation().distance(m_touchStart) >= kTapDistance) {
        return;
    }
    const auto shownAndEnabled = [](engine::Node* part, engine::ControlButton* button) {
        return button && button->isEnabled() && (!part || part->isVisible());
    };
    if (shownAndEnabled(m_buyNode, m_buyBtn) && isNodeContainTouch(m_buyBtn, touch)) {
        dealClickBuy();
    } else if (shownAndEnabled(m_useNode, m_useBtn) && isNodeContainTouch(m_useBtn, touch)) {
        dealClickUse();
    }
}

void UseResourceToolCells::dealClickBuy()
{
    // While a reply is awaited, further taps on buy are dropped, so one purchase is not followed
    // by another by accident.
    if (m_waitingPanel) {
        return;
    }
    if (!RVUsualMeths::getResIsEnoughByType(kGoldType, m_price)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    // The ids are copied and the row is held, because the table may give the row to other goods
    // while the dialog is open. The purchase then still concerns the goods the player saw.
    engine::RefPtr<UseResourceToolCells> self(this);
    const int itemId = m_itemId;
    const int goodsId = m_goodsId;
    YesNoPanel::showButtonAndGold(
        langText("220256"), engine::CallFunc::create([self, itemId, goodsId] { self->dealConfirm(itemId, goodsId); }),
        m_btnMsgLabel ? m_btnMsgLabel->getString() : langText("240010"), m_price, "");
}

// Works with the ids it is given and not with the members, which may describe other goods by now.
void UseResourceToolCells::dealConfirm(int itemId, int goodsId)
{
    // Checked at the moment of confirming, since the stamina can have filled up while the dialog
    // was open. Nothing is sent in that case.
    if (itemId == ToolNewManager::kStaminaItem && staminaFull()) {
        hint("240033");
        return;
    }
    // A confirmed purchase goes out even when the list was laid out anew under the confirmation; the waiting panel
    // needs the list that still holds the row.
    if (getParent()) {
        showWaiting();
    }
    DceBuy request;
    // Item 200305 goes out as ResourceItemRanged, item 200340 as ResourceItem. In both cases the
    // request names the goods, not the item, and asks for one unit.
    const bool ranged = itemId >= kFirstRangedItem && itemId <= kLastRangedItem;
    request.set_type(ranged ? BuyOp::ResourceItemRanged : BuyOp::ResourceItem);
    request.set_shopid(goodsId);
    request.set_shopcnt(1);
    NetManager::getInstance()->SendMessage(kMessageId<DceBuy>, request, true);
}

// The step's name carries the goods id, so that the tutorial can tell which row was used.
void UseResourceToolCells::dealClickUse()
{
    postGuide("RL_use_" + std::to_string(m_goodsId));
    dealUseTools();
}

// Uses a single unit at once and otherwise opens the window for choosing the number. A row that is
// no longer in the list does nothing, as there is no list to cover with the waiting panel.
void UseResourceToolCells::dealUseTools()
{
    if (!getParent()) {
        return;
    }
    removeWaiting();
    ToolNewManager* tools = ToolNewManager::getInstance();
    const ToolDataInfo* item = tools->getToolInfoByIdHandle(m_itemId);
    if (m_itemId == ToolNewManager::kStaminaItem && staminaFull()) {
        hint("240033");
        return;
    }
    // Keeps the row alive to the end of the method, since using an item can cause a refresh that
    // removes it from the table.
    const engine::RefPtr<UseResourceToolCells> hold(this);
    if (item->getCNT() == 1) {
        showWaiting();
        // If the use is turned down, the panel is taken away immediately, so the list does not
        // stay covered.
        if (!tools->useToolHandle(m_itemId, 1, true, false)) {
            removeWaiting();
        }
    } else {
        PopupWindowManager::getInstance()->addPopupView(ToolNumSelectWindow::create(m_itemId, 0, false), false, true,
                                                        nullptr);
    }
    // Looks at the count again after the use. With none left, a goods that has a price switches to
    // its buy part; one without a price has no further purpose in the list, and the notification
    // makes the window rebuild, where buildList leaves it out.
    if (item->getCNT() <= 0) {
        item_use::showPart(m_useNode, m_useBtn, false);
        if (m_price > 0) {
            item_use::showPart(m_buyNode, m_buyBtn, true);
        } else {
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                ToolNewManager::kToolDataRefresh);
        }
    }
}
