/*
 * Sells one item in packs to a player whose building lacks it, then leads back to that building's
 * window. The shop manager fills three parallel lists of goods ids, pack sizes and prices, and the
 * table turns each index into a row. A row's buy button hands the purchase to the tool manager,
 * whose change notice refreshes the line of owned against needed. The layout has to be loaded
 * before the list is stretched, the table takes the stretched size, and the lists are filled last.
 */
#include "view/popup/items/BatchPayItemWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ShopCellLiteData.h"
#include "model/ToolDataInfo.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/BuildListWindow.h"
#include "view/popup/troops/TrainingPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kShowType = 5;
constexpr int kTableTouchPriority = 3;
constexpr const char* kTile = "tongyong_di01.png";
constexpr int kTileColumns = 5;
// The first tiles hang from 500 below the origin, so the tiling also covers the area under y = 0.
constexpr float kTileStartY = -500;
constexpr float kListShiftDivisor = 32;
constexpr int kBuyKind = 1;
constexpr int kBuyPacks = 1;

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

BatchItemCell::BatchItemCell() = default;
BatchItemCell::~BatchItemCell() = default;
BatchPayItemWindow::~BatchPayItemWindow() = default;

// --- a row -----------------------------------------------------------------------------------------------------------

bool BatchItemCell::init(int shopId, int packSize, float price)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The row layout also carries a use button and a count, which have no part in a purchase.
    // setData never shows them again, so hiding them once is enough for reused rows.
    if (m_useBtn) {
        m_useBtn->setEnabled(false);
        m_useBtn->setVisible(false);
    }
    if (m_numLabel) {
        m_numLabel->setVisible(false);
    }
    // The shared row layout names no handler: the buy button is wired here.
    if (m_buyBtn) {
        m_buyBtn->addTargetWithActionForControlEvents(
            this, [this](engine::Ref*, engine::ControlEvent) { onClickBuyBtn(); }, engine::ControlEvent::TouchUpInside);
    }
    setData(shopId, packSize, price);
    return true;
}

void BatchItemCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_picNode", m_picNode);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_buyNode", m_buyNode);
    bind.handler("onClickBuyBtn", this, &BatchItemCell::onClickBuyBtn);
}

// Runs for a new row and again for a row taken back from the table, so it must overwrite
// everything that depends on the goods. The shop id is first turned into the item id, which then
// gives the name, description and icon.
void BatchItemCell::setData(int shopId, int packSize, float price)
{
    m_shopId = shopId;
    m_packSize = packSize;
    m_price = price;
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(shopId);
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(goods.shopItemId);
    std::string name = item->getName();
    // A single item keeps its plain name; a pack of 10 becomes the name followed by " *10".
    if (packSize > 1) {
        name += " *" + RV_CMD_ITOA(static_cast<int64_t>(packSize));
    }
    setText(m_nameLabel, name);
    setText(m_desLabel, langText(item->description));
    if (m_picNode) {
        // Without this a reused row would stack the new icon on the old one.
        m_picNode->removeAllChildren();
        const std::string icon = RVUsualMeths::getIconPath(std::to_string(goods.shopItemId));
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon, true, kLoadSpriteGoods)) {
            RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, false);
            m_picNode->addChild(sprite);
        }
    }
    // The cast drops a fraction, so 4.5 shows as 4, while m_price keeps the full value for the
    // purchase.
    setText(m_inBtnGoldNum, RV_CMD_ITOA(static_cast<int64_t>(price)));
    setText(m_btnMsgLabel, langText("220138"));
    if (m_buyNode) {
        m_buyNode->setVisible(true);
    }
}

void BatchItemCell::onClickBuyBtn()
{
    // The callback holds a reference to the row, so a purchase that ends after the window has
    // closed still finds the row alive.
    engine::CallFunc* done =
        engine::CallFunc::create([self = engine::RefPtr<BatchItemCell>(this)] { self->onRetBuyTool(); });
    ToolNewManager::getInstance()->buyItems(kBuyKind, m_shopId, kBuyPacks, done, m_price, true, false, "");
}

void BatchItemCell::onRetBuyTool()
{
    training_panel::removeWaiting(m_waitingPanel);
}

// --- the window ------------------------------------------------------------------------------------------------------

BatchPayItemWindow::BatchPayItemWindow(std::string returnKey, std::string returnView)
    : m_returnKey(std::move(returnKey)), m_returnView(std::move(returnView))
{
}

// The constructor takes arguments, so this stands in for the create of Creatable. The new window
// is deleted by hand if init fails; otherwise it is handed to the autorelease pool.
BatchPayItemWindow* BatchPayItemWindow::create(int itemId, int needed, const std::string& returnKey,
                                               const std::string& returnView)
{
    auto* window = new BatchPayItemWindow(returnKey, returnView);
    if (!window->init(itemId, needed)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool BatchPayItemWindow::init(int itemId, int needed)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShowUItype(kShowType);
    m_itemId = itemId;
    m_needed = needed;
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The growth is measured in whole points: a background that goes from 700 to 850 gives 150,
    // and a list 500 high becomes 650. Without a background the growth stays 0.
    int grown = 0;
    if (m_buildBG) {
        const int before = static_cast<int>(m_buildBG->getContentSize().height);
        changeShowBgHeight(m_buildBG);
        const int after = static_cast<int>(m_buildBG->getContentSize().height);
        grown = after - before;
        tileBackground(static_cast<float>(after));
    }
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({std::trunc(size.width), std::trunc(size.height) + static_cast<float>(grown)});
    }
    setWindowTitleName(langText("240015"), "");
    if (m_infoList) {
        // The table is given the list's size at this moment, so it has to be made after the list
        // has grown.
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setMultiColTableViewDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_infoList->addChild(m_table);
        m_infoList->setPositionX(m_infoList->getPositionX() +
                                 engine::Director::getInstance().getWinSize().width / kListShiftDivisor);
    }
    updateInfo();
    return true;
}

// Lays five columns of the tile under one batch node. With a tile 100 high and a height of 300,
// the rows hang from -500, -400 and so on to 200, eight in each column. The caller has checked
// m_buildBG, which is used here without a test.
void BatchPayItemWindow::tileBackground(float height)
{
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kTile);
    if (!frame || !frame->getTexture()) {
        return;
    }
    auto* batch = engine::SpriteBatchNode::create(frame->getTexture());
    const auto width = static_cast<float>(static_cast<int>(frame->getOriginalSize().width));
    const auto step = static_cast<float>(static_cast<int>(frame->getOriginalSize().height));
    // A step of zero would never move y, and the loop below would not end.
    if (step <= 0) {
        return;
    }
    for (int column = 0; column < kTileColumns; ++column) {
        for (float y = kTileStartY; y < std::trunc(height); y += step) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
            tile->setAnchorPoint({0, 1});
            tile->setPosition(static_cast<float>(column) * width, y);
            batch->addChild(tile);
        }
    }
    m_buildBG->addChild(batch);
}

void BatchPayItemWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_infoList", m_infoList);
}

void BatchPayItemWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit(ToolNewManager::kToolChanged, &BatchPayItemWindow::refreashData);
}

void BatchPayItemWindow::onExit()
{
    BasePopWindow::onExit();
    // A page that only waits under the next one (the gold store) comes back later: the building window opens
    // once this one is really closed.
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    if (popups->isOpenView(this)) {
        return;
    }
    // The key is kept as text and read as a number only here. A return view that matches neither
    // name opens nothing.
    const int key = static_cast<int>(engine::String::toLong(m_returnKey));
    if (m_returnView == kUpgradeView) {
        popups->addPopupView(BuildLevelUpWindow::create(key, 0), false, true, nullptr);
    } else if (m_returnView == kCreateView) {
        popups->addPopupView(
            BuildListWindow::create(key, FunctionBuildingController::getInstance()->lastBuildListIndex), false, true,
            nullptr);
    }
}

// The three lists are cleared together and filled by one call, so the same index in each describes
// the same pack. The table reloads last, because it takes the number of rows and their content
// from these lists.
void BatchPayItemWindow::updateInfo()
{
    m_shopIds.clear();
    m_packSizes.clear();
    m_prices.clear();
    refreashData();
    ShopItemNewManager::getInstance()->getShopGoodsListById(m_itemId, m_shopIds, m_packSizes, m_prices);
    if (m_table) {
        m_table->reloadData();
    }
}

void BatchPayItemWindow::refreashData(engine::Ref* /*object*/)
{
    if (!m_nameLabel) {
        return;
    }
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    m_nameLabel->setString(RegionalController::shared()->getLangForKey3(
        "240020", item->getName(), RV_CMD_ITOA(static_cast<int64_t>(item->getCNT())),
        RV_CMD_ITOA(static_cast<int64_t>(m_needed))));
    if (m_itemId == kNoLineItem) {
        m_nameLabel->setVisible(false);
    }
    // Replaces the line set above, so the needed count does not appear for this item.
    if (m_itemId == kShellItem) {
        m_nameLabel->setString(langText("220369") + ":" + RV_ITOA(item->getCNT()));
    }
}

engine::Size BatchPayItemWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

unsigned BatchPayItemWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    return static_cast<unsigned>(m_shopIds.size());
}

engine::TableViewCell* BatchPayItemWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The row count comes from the ids alone, so each list is checked before it is read.
    if (index >= m_shopIds.size() || index >= m_packSizes.size() || index >= m_prices.size()) {
        return nullptr;
    }
    // A row that the table hands back is filled anew; when there is none, the cast gives null and
    // a new row is made.
    if (auto* row = dynamic_cast<BatchItemCell*>(table->dequeueGrid())) {
        row->setData(m_shopIds[index], m_packSizes[index], m_prices[index]);
        return row;
    }
    return BatchItemCell::create(m_shopIds[index], m_packSizes[index], m_prices[index]);
}
