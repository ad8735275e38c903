/*
 * Shows how long the city's running effect of one kind still lasts, with a scrolled list of goods
 * that start or extend it. init fills the list from statusTypeCache. onEnter then starts a
 * one-second tick into updateTime, which reads the effect's record from stateToolStatus, switches
 * between the running and the idle look, and rebuilds the rows when the end time changes. The tick
 * stops itself when nothing runs, and a kStatusTimeChanged notification for the same kind restarts
 * it through renewTime. A row uses an owned item directly; otherwise it buys one and uses it from
 * the purchase's callback.
 */
#include "view/popup/items/UseItemStatusWindow.h"

#include "view/popup/items/ItemUseShared.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kShowType = 5;
constexpr float kIconSize = 116;
constexpr float kTickSeconds = 1.0F;
constexpr int kGoldType = 5;

// Goes through the value's text and a double, so a large time stamp keeps its whole seconds, which
// a float would round. A null record counts as 0.
double numberIn(const engine::Dictionary* record, const char* key)
{
    return record ? engine::String(record->valueForKey(key).getString()).doubleValue() : 0;
}

} // namespace

// --- the window ----------------------------------------------------------------------------------------------------

UseItemStatusWindow::UseItemStatusWindow() = default;
UseItemStatusWindow::~UseItemStatusWindow() = default;

void UseItemStatusWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_timeNode", m_timeNode);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_bar", m_bar);
    bind.member("m_descriptionText", m_descriptionText);
    bind.member("m_itemDesBg", m_itemDesBg);
}

// The order matters: the layout binds m_infoList, the list node then takes the window's extra
// height, and only after that is the scroll view created from its size.
bool UseItemStatusWindow::init(int kind, const std::string& title, const std::string& description)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_kind = kind;
    m_title = title;
    m_description = description;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(-390, -390), 640, 130);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setWindowTitleName(m_title, "");
    setShowUItype(kShowType);
    if (m_infoList) {
        // The extra height is cut to whole units, as are the node's own sizes, because updateTime
        // later compares the height as an int with m_listHeight.
        const int extra = static_cast<int>(getWindowExtHeight());
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(
            engine::Size(std::trunc(size.width), std::trunc(size.height) + static_cast<float>(extra)));
    }
    item_use::setText(m_descriptionText, m_description);
    if (m_infoList) {
        m_list = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        m_list->setDirection(engine::ScrollView::Direction::Vertical);
        m_infoList->addChild(m_list);
        // The height of the list while an effect runs. The idle height is derived from this value,
        // so it must be taken after the growth above.
        m_listHeight = static_cast<int>(m_infoList->getContentSize().height);
    }
    buildRows();
    // Hidden until updateTime finds a running effect. The first tick with one sees the hidden node
    // and takes that as the change from idle to running.
    if (m_timeNode) {
        m_timeNode->setVisible(false);
    }
    return true;
}

void UseItemStatusWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(m_title, "");
    // Scheduled before the direct call, because updateTime unschedules itself when nothing runs;
    // the other way round the tick would be left on for an idle window.
    schedule(&UseItemStatusWindow::updateTime, kTickSeconds);
    updateTime(0);
    observeUntilExit(ToolNewManager::kStatusTimeChanged, &UseItemStatusWindow::renewTime);
}

void UseItemStatusWindow::onExit()
{
    unschedule(&UseItemStatusWindow::updateTime);
    BasePopWindow::onExit();
}

// Drops the rows and builds them again from the caches. A row with an open confirmation leaves the
// list here but lives on through the reference its callback holds.
void UseItemStatusWindow::updateItemData()
{
    if (m_list) {
        m_list->getContainer()->removeAllChildren();
    }
    buildRows();
}

// Makes one row per goods of this kind and records the total height, from which getRowCount also
// derives the number of rows. An unknown kind gives an empty list with height 0.
void UseItemStatusWindow::buildRows()
{
    int rows = 0;
    auto& lists = ToolNewManager::getInstance()->statusTypeCache;
    const auto found = lists.find(m_kind);
    engine::Array* goods = found == lists.end() ? nullptr : found->second.getObject();
    ShopItemNewManager* shop = ShopItemNewManager::getInstance();
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (size_t i = 0; goods && m_list && i < goods->count(); ++i) {
        const auto* entry = goods->objectAt<engine::Dictionary>(i);
        const int goodsId = dict_read::integer(entry, "id");
        const ShopCellLiteData& record = shop->getShopGoodsLiteInfoById(goodsId);
        const ToolDataInfo* item = tools->getToolInfoByIdHandle(dict_read::integer(entry, "shopItemID"));
        // Goods that can neither be bought nor used from stock get no row. Since rows is not
        // advanced, they leave no gap either.
        if (record.price <= 0 && item->getCNT() <= 0) {
            continue;
        }
        if (UseItemStatuCells* row = UseItemStatuCells::create(goodsId, "", 0)) {
            row->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            // Rows stack upwards from the container's bottom: three rows stand at 0, 135 and 270,
            // so the first entry is the lowest.
            row->setPosition(0, static_cast<float>(kRowHeight * rows));
            m_list->getContainer()->addChild(row);
            ++rows;
        }
    }
    m_contentHeight = kRowHeight * rows;
    if (m_list && m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_list->setContentSize(engine::Size(size.width, static_cast<float>(m_contentHeight)));
        // Puts the top of the content at the top of the view. With 405 of content, a list 300 high
        // gets the offset -105 and one 500 high gets 95, which leaves the free space below the
        // rows.
        m_list->setContentOffset(engine::Vec2(0, size.height - static_cast<float>(m_contentHeight)), false);
    }
}

// Resizes the node and the scroll view together and scrolls back to the top, so callers should use
// it only when the height really changes.
void UseItemStatusWindow::sizeList(int height)
{
    if (!m_infoList) {
        return;
    }
    const engine::Size size(m_infoList->getContentSize().width, static_cast<float>(height));
    m_infoList->setContentSize(size);
    if (m_list) {
        m_list->setContentOffset(engine::Vec2(0, size.height - static_cast<float>(m_contentHeight)), false);
        m_list->setViewSize(size);
    }
}

// Recomputes everything from the record instead of counting down, so a late or skipped tick does
// no harm and it can be called at any time with 0.
void UseItemStatusWindow::updateTime(float /*dt*/)
{
    m_remaining = 0;
    const auto& states = ToolNewManager::getInstance()->stateToolStatus;
    const auto found = states.find(m_kind);
    const engine::Dictionary* record = found == states.end() ? nullptr : found->second.getObject();
    if (record) {
        m_remaining = static_cast<int>(std::trunc(numberIn(record, "endTime") - WorldNewManager::getTime()));
    }
    // Covers a missing record as well as an ended effect and one with less than a second left,
    // which the truncation turns into 0.
    if (m_remaining < 1) {
        item_use::setText(m_timeLabel, RegionalController::shared()->getLangForKey1("260002", RV_SECTOA(0)));
        unschedule(&UseItemStatusWindow::updateTime);
        // The list takes over the room of the hidden count-down. Growing from m_listHeight, not
        // from the current height, keeps repeated idle calls from adding up.
        sizeList(m_listHeight + kIdleGrowth);
        if (m_timeNode) {
            m_timeNode->setVisible(false);
        }
    } else {
        const int end = static_cast<int>(numberIn(record, "endTime"));
        // At least 1, so that equal or swapped times cannot lead to a division by zero or a
        // negative bar.
        const int total =
            std::max(static_cast<int>(std::trunc(numberIn(record, "endTime") - numberIn(record, "startTime"))), 1);
        // An effect from 1000 to 1600 seen at 1450 has 150 of 600 left, so the bar is scaled to
        // 0.25. The cap holds the bar at full length if the clock is still before the start.
        const float fraction = std::min(static_cast<float>(m_remaining) / static_cast<float>(total), 1.0F);
        if (m_bar) {
            m_bar->setScaleX(fraction);
        }
        item_use::setText(m_timeLabel, RegionalController::shared()->getLangForKey1("260002", RV_SECTOA(m_remaining)));
        if (m_timeLabel) {
            m_timeLabel->setVisible(true);
        }
        // Rebuilds the rows when the effect has just begun or was extended, not on each tick. The
        // visibility is tested before the node is shown below, otherwise the change from idle
        // would go unnoticed.
        if ((m_timeNode && !m_timeNode->isVisible()) || end != m_lastEndTime) {
            m_lastEndTime = end;
            updateItemData();
        }
        // Takes back the idle growth. The comparison matters because sizeList scrolls to the top,
        // which would otherwise happen every second.
        if (m_infoList && static_cast<int>(m_infoList->getContentSize().height) != m_listHeight) {
            sizeList(m_listHeight);
        }
        if (m_timeNode) {
            m_timeNode->setVisible(true);
        }
    }
    // Done last, since the description's height on the page follows the visibility that the
    // branches above have settled.
    if (m_descriptionText && m_timeNode) {
        m_descriptionText->setPositionY(m_timeNode->isVisible() ? kDescriptionYRunning : kDescriptionYIdle);
    }
}

// The notification carries the kind whose times changed; other kinds and objects that are not an
// Integer are ignored.
void UseItemStatusWindow::renewTime(engine::Ref* object)
{
    const auto* kind = dynamic_cast<engine::Integer*>(object);
    if (!kind || kind->getValue() != m_kind) {
        return;
    }
    updateTime(0);
    // The tick may have stopped itself while the page was idle, so it is started again here. If
    // there is still no effect, the next tick ends it.
    schedule(&UseItemStatusWindow::updateTime, kTickSeconds);
}

// --- a row ---------------------------------------------------------------------------------------------------------

UseItemStatuCells::UseItemStatuCells() = default;
UseItemStatuCells::~UseItemStatuCells() = default;

void UseItemStatuCells::bindLayout(LayoutBindings& bind)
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
    bind.handler("onClickUseBtn", this, &UseItemStatuCells::dealClickUse);
    bind.handler("onClickBuyBtn", this, &UseItemStatuCells::dealClickBuy);
}

bool UseItemStatuCells::init(int goodsId, const std::string& unused, int unusedNumber)
{
    if (!TableViewCell::init()) {
        return false;
    }
    // The row keeps no size of its own: the list places it by its corner, whatever its anchor.
    if (!loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setCellData(goodsId, unused, unusedNumber);
    return true;
}

// The base class enters first and, in onExit, leaves last, so the schedule lies within the cell's
// own time on stage.
void UseItemStatuCells::onEnter()
{
    TableViewCell::onEnter();
    schedule(&UseItemStatuCells::onEnterFrame, kTickSeconds);
}

void UseItemStatuCells::onExit()
{
    unschedule(&UseItemStatuCells::onEnterFrame);
    TableViewCell::onExit();
}

// Fills the row from the goods and its item. An owned item shows the use button and its count;
// with none in stock the count is blank and the buy part with the price appears instead.
void UseItemStatuCells::setCellData(int goodsId, const std::string& /*unused*/, int /*unusedNumber*/)
{
    m_goodsId = goodsId;
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    m_itemId = goods.shopItemId;
    m_price = goods.price;
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    // Cleared first, because a second call would otherwise lay the new icon over the old one.
    if (m_picNode) {
        m_picNode->removeAllChildren();
    }
    item_use::setText(m_des2Label, "");
    item_use::setText(m_nameLabel, item->getName());
    item_use::setText(m_desLabel, langText(item->description));
    item_use::setText(m_numLabel, item->getCNT() < 1 ? "" : langText("220365") + RV_ITOA(item->getCNT()));
    if (m_picNode) {
        RVUsualMeths::addItemIconToNode(m_itemId, m_picNode, engine::Size(kIconSize, kIconSize), nullptr, nullptr,
                                        nullptr);
    }
    item_use::setText(m_inBtnGoldNum, RV_CMD_ITOA(m_price));
    if (m_useBtn) {
        RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220132"));
    }
    item_use::setText(m_btnMsgLabel, langText("240010"));
    const bool owned = item->getCNT() >= 1;
    item_use::showPart(m_buyNode, m_buyBtn, !owned);
    if (m_useBtn) {
        m_useBtn->setVisible(owned);
        m_useBtn->setEnabled(owned);
    }
}

void UseItemStatuCells::dealClickUse()
{
    m_confirmed = false;
    dealUseTools();
}

// Uses one unit. It is reached from the use button with m_confirmed false, and after a purchase
// with whatever dealClickBuy left there.
void UseItemStatuCells::dealUseTools()
{
    ToolNewManager::getInstance()->useToolHandle(m_itemId, 1, true, m_confirmed);
}

// Reads the price afresh, so the gold check and the dialog work with the current one and not with
// the one from when the row was filled.
void UseItemStatuCells::dealClickBuy()
{
    m_confirmed = false;
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    m_price = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(m_goodsId).price;
    if (!RVUsualMeths::getResIsEnoughByType(kGoldType, m_price)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    // The callback holds a reference to the row, as a rebuild of the list can remove it while the
    // dialog is still open.
    engine::RefPtr<UseItemStatuCells> self(this);
    auto* confirm = engine::CallFunc::create([self] { self->dealConfirm(); });
    // For a state item the check receives the same callback. When it returns true, no price dialog
    // is opened here, and m_confirmed tells useToolHandle later that the player has already been
    // asked.
    if (item->type == ToolNewManager::kStateType &&
        ToolNewManager::getInstance()->checkUseStateToolHandle(m_itemId, confirm)) {
        m_confirmed = true;
        return;
    }
    YesNoPanel::showButtonAndGold(langText("240023"), confirm, langText("240010"), m_price, "");
}

void UseItemStatuCells::dealConfirm()
{
    // The unit is bought to be used: a row that the page has laid out anew meanwhile still uses it.
    engine::RefPtr<UseItemStatuCells> self(this);
    ToolNewManager::getInstance()->buyItems(1, m_goodsId, 1, engine::CallFunc::create([self] { self->dealUseTools(); }),
                                            0, true, false, "UseItemStatusView");
}
