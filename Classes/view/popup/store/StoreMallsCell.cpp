/*
 * Shows one row of the store list, with goods on the left and perhaps on the right, and runs their
 * purchase. The row does its own touch handling: holding a picture starts a timer that brings up
 * the description, while a tap on a buy button opens the confirmation panel. The count chosen
 * there comes back through a call-back to buyConfirmed, which asks the tool manager to buy. A
 * pending flag spans that whole path and blocks a second purchase from the same row until one of
 * several endings clears it. Cells are reused, so setCellData must reset whatever an earlier row
 * left behind.
 */
#include "view/popup/store/StoreMallsCell.h"

#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "view/popup/store/StoreBuyCfirmPanel.h"
#include "view/popup/store/StoreMallsCellTips.h"
#include "view/popup/store/StoreRules.h"
#include "view/popup/store/StoreWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

// The description box is one node shared by both sides; setGoodsDescribe moves it to this x for
// the left goods and to the next one for the right.
constexpr float kDescriptionLeftX = 290;
constexpr float kDescriptionRightX = 172;
constexpr float kRightTipX = 100;
constexpr const char* kHotKey = "240008";
constexpr const char* kBuyConfirmed = "buy.confirm.ok";
constexpr engine::Color3B kPriceColour{255, 255, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

// Accepts null, so callers can pass layout parts without testing each one.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

StoreMallsCell::StoreMallsCell() = default;

// Repeats the removal made in onExit, for a cell that is destroyed without leaving the stage
// first.
StoreMallsCell::~StoreMallsCell()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       ToolNewManager::kToolChanged);
}

// In the numbered pairs 1 is the left side and 2 the right; setCellData and the touch code rely on
// that. The description parts have no number because both sides share them.
void StoreMallsCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel1", m_nameLabel1);
    bind.member("m_nameLabel2", m_nameLabel2);
    bind.member("m_priceLabel1", m_priceLabel1);
    bind.member("m_priceLabel2", m_priceLabel2);
    bind.member("m_desName", m_desName);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_hotdesText1", m_hotdesText1);
    bind.member("m_hotdesText2", m_hotdesText2);
    bind.member("m_hotNum1Text", m_hotNum1Text);
    bind.member("m_hotNum2Text", m_hotNum2Text);
    bind.member("m_hotpriceLabel1", m_hotpriceLabel1);
    bind.member("m_hotpriceLabel2", m_hotpriceLabel2);
    bind.member("m_picNode1", m_picNode1);
    bind.member("m_picNode2", m_picNode2);
    bind.member("m_itemNode1", m_itemNode1);
    bind.member("m_itemNode2", m_itemNode2);
    bind.member("m_desNode", m_desNode);
    bind.member("m_itemHotNode1", m_itemHotNode1);
    bind.member("m_itemHotNode2", m_itemHotNode2);
    bind.member("m_picBG1", m_picBG1);
    bind.member("m_picBG2", m_picBG2);
    bind.member("m_goldSpr1", m_goldSpr1);
    bind.member("m_goldSpr2", m_goldSpr2);
    bind.member("m_hotSpr1", m_hotSpr1);
    bind.member("m_hotSpr2", m_hotSpr2);
    bind.member("m_hotgraySpr1", m_hotgraySpr1);
    bind.member("m_hotgraySpr2", m_hotgraySpr2);
    bind.member("m_hotNumSpr1", m_hotNumSpr1);
    bind.member("m_hotNumSpr2", m_hotNumSpr2);
    bind.member("m_hotNumgraySpr1", m_hotNumgraySpr1);
    bind.member("m_hotNumgraySpr2", m_hotNumgraySpr2);
    bind.member("m_hotLineSpr1", m_hotLineSpr1);
    bind.member("m_hotLineSpr2", m_hotLineSpr2);
    bind.member("m_hotGoldSpr1", m_hotGoldSpr1);
    bind.member("m_hotGoldSpr2", m_hotGoldSpr2);
    bind.member("m_buyBtnSpr1", m_buyBtnSpr1);
    bind.member("m_buyBtnSpr2", m_buyBtnSpr2);
    bind.member("m_buyBtngraySpr1", m_buyBtngraySpr1);
    bind.member("m_buyBtngraySpr2", m_buyBtngraySpr2);
    bind.member("m_saleoutSpr1", m_saleoutSpr1);
    bind.member("m_saleoutSpr2", m_saleoutSpr2);
}

// The layout has to be loaded before setCellData, which writes into the labels and nodes it
// supplies. The list node is kept for onTouchBegan, which refuses touches outside it.
bool StoreMallsCell::init(int left, int right, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile("ShopMallItem", this, this);
    setContentSize(kSize);
    m_listNode = listNode;
    setCellData(left, right);
    return true;
}

void StoreMallsCell::onEnter()
{
    TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, 1, false);
        // Lets onExit remove the delegate only if it was really added here.
        m_touchRegistered = true;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &StoreMallsCell::onToolChanged, ToolNewManager::kToolChanged);
}

void StoreMallsCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       ToolNewManager::kToolChanged);
    // Stops a hold still being timed, so that no description opens for a row that has left the
    // stage.
    unschedule(&StoreMallsCell::setLeftReduce);
    unschedule(&StoreMallsCell::setRightAdd);
    TableViewCell::onExit();
}

// Fills one side from two records: the goods entry gives the price and the item id, and the item
// behind that id gives the icon and the hot price. The name label goes to the icon helper, so
// without a picture node it is not touched.
void StoreMallsCell::fillSide(int goodsId, engine::Node* picNode, RVLabel* nameLabel, RVLabel* priceLabel,
                              RVLabel* hotPriceLabel)
{
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(goods.shopItemId);
    if (priceLabel) {
        priceLabel->setString(RV_CMD_ITOA(static_cast<int64_t>(goods.price)));
    }
    if (picNode) {
        // A reused cell still holds the icon of its earlier goods; without this the new icon would
        // be added on top of it.
        picNode->removeAllChildrenWithCleanup(true);
        RVUsualMeths::addItemIconToNode(goods.shopItemId, picNode, engine::Size(kIconSize, kIconSize), nullptr,
                                        nameLabel, nullptr);
    }
    if (hotPriceLabel) {
        hotPriceLabel->setString(RV_CMD_ITOA(static_cast<int64_t>(item->hotPrice)));
    }
}

// Runs for a new cell and again each time the table reuses one, so colours, grey buttons, the
// description box and the right side's visibility are set on each call and not assumed.
void StoreMallsCell::setCellData(int left, int right)
{
    m_leftGoods = left;
    m_rightGoods = right;
    setShown(m_desNode, false);
    for (RVLabel* price : {m_priceLabel1.getObject(), m_priceLabel2.getObject()}) {
        if (price) {
            price->setColor(kPriceColour);
        }
    }
    for (engine::Sprite* gold : {m_goldSpr1.getObject(), m_goldSpr2.getObject()}) {
        if (gold) {
            gold->setColor(kWhite);
        }
    }
    setShown(m_buyBtngraySpr1, false);
    setShown(m_buyBtngraySpr2, false);

    ToolNewManager* tools = ToolNewManager::getInstance();
    ShopItemNewManager* shop = ShopItemNewManager::getInstance();
    fillSide(left, m_picNode1, m_nameLabel1, m_priceLabel1, m_hotpriceLabel1);
    setLeftHotGoods(false, tools->getToolInfoByIdHandle(shop->getShopGoodsLiteInfoById(left).shopItemId)->hotCount);
    // A last row with a single item ends here. The right side keeps its old contents and is only
    // hidden, which is why the touch code looks at m_rightGoods before it acts on that side.
    if (right == store_rules::kNoGoods) {
        setShown(m_itemNode2, false);
        return;
    }
    // Needed because the cell may have served a single-item row before, which hid this node.
    setShown(m_itemNode2, true);
    fillSide(right, m_picNode2, m_nameLabel2, m_priceLabel2, m_hotpriceLabel2);
    setRightHotGoods(false, tools->getToolInfoByIdHandle(shop->getShopGoodsLiteInfoById(right).shopItemId)->hotCount);
}

// Puts one side into its plain state whatever the count is: the hot parts are hidden and the price
// label goes to y 0. The count and caption are still written to their labels.
void StoreMallsCell::layoutHot(engine::Node* hotNode, RVLabel* hotPrice, RVLabel* hotNum, RVLabel* hotDes,
                               engine::Sprite* line, engine::Sprite* gold, RVLabel* price, int count)
{
    setShown(hotNode, false);
    setShown(hotPrice, false);
    if (hotNum) {
        hotNum->setString(RV_CMD_ITOA(static_cast<int64_t>(count)));
    }
    if (hotDes) {
        hotDes->setString(langText(kHotKey));
    }
    setShown(line, false);
    setShown(gold, false);
    if (price) {
        price->setPositionY(0);
    }
}

void StoreMallsCell::setLeftHotGoods(bool /*shown*/, int count)
{
    layoutHot(m_itemHotNode1, m_hotpriceLabel1, m_hotNum1Text, m_hotdesText1, m_hotLineSpr1, m_hotGoldSpr1,
              m_priceLabel1, count);
}

void StoreMallsCell::setRightHotGoods(bool /*shown*/, int count)
{
    layoutHot(m_itemHotNode2, m_hotpriceLabel2, m_hotNum2Text, m_hotdesText2, m_hotLineSpr2, m_hotGoldSpr2,
              m_priceLabel2, count);
}

// Decides what a press may become. A press on a picture starts the hold timer, one on a buy button
// shrinks the button, and one elsewhere on the row is claimed with no action yet. Returning false
// means the row takes no part in the rest of the touch.
bool StoreMallsCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_tapValid = false;
    // The list shows only part of its rows, so a row can reach beyond the list's edge; a press
    // there must not count.
    if (!m_listNode || !isNodeContainTouch(m_listNode, touch)) {
        return false;
    }
    // Set for a press anywhere in the list, even on another row; startPurchase refuses while it is
    // false.
    m_tapValid = true;
    if (!isNodeContainTouch(this, touch)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    const bool hasRight = m_rightGoods != store_rules::kNoGoods;
    if (m_picBG1 && isNodeContainTouch(m_picBG1, touch)) {
        scheduleOnce(&StoreMallsCell::setLeftReduce, kHoldSeconds);
        return true;
    }
    if (m_picBG2 && isNodeContainTouch(m_picBG2, touch)) {
        // With no goods on the right, a press on that picture is not claimed and starts no timer.
        if (!hasRight) {
            return false;
        }
        scheduleOnce(&StoreMallsCell::setRightAdd, kHoldSeconds);
        return true;
    }
    if (m_buyBtnSpr1 && isNodeContainTouch(m_buyBtnSpr1, touch)) {
        m_buyBtnSpr1->setScale(kPressedScale);
        return true;
    }
    if (m_buyBtnSpr2 && isNodeContainTouch(m_buyBtnSpr2, touch)) {
        if (!hasRight) {
            return false;
        }
        m_buyBtnSpr2->setScale(kPressedScale);
        return true;
    }
    return true;
}

// Restores the button size, hides the description and stops both timers before the distance test,
// so a drag cleans up as well as a tap does. A release before the hold time is up therefore never
// opens a description.
void StoreMallsCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    for (engine::Scale9Sprite* button : {m_buyBtnSpr1.getObject(), m_buyBtnSpr2.getObject()}) {
        if (button) {
            button->setScale(1.0F);
        }
    }
    setShown(m_desNode, false);
    unschedule(&StoreMallsCell::setLeftReduce);
    unschedule(&StoreMallsCell::setRightAdd);
    const engine::Vec2 end = touch->getLocation();
    // Either axis alone can turn the touch into a drag. A move of exactly kTapSlop still counts as
    // a tap, and anything above it buys nothing.
    if (std::abs(end.x - m_touchStart.x) > kTapSlop || std::abs(end.y - m_touchStart.y) > kTapSlop) {
        return;
    }
    if (m_buyBtnSpr1 && isNodeContainTouch(m_buyBtnSpr1, touch)) {
        // The buy buttons are plain sprites that send no control events, so the click handler is
        // called by hand, with no sender.
        dealClickBuyGoods1(nullptr, engine::ControlEvent::TouchUpInside);
    } else if (m_buyBtnSpr2 && isNodeContainTouch(m_buyBtnSpr2, touch)) {
        dealClickBuyGoods2(nullptr, engine::ControlEvent::TouchUpInside);
    }
    // Takes down the chest tip that a hold may have put on this layer, along with anything else
    // there.
    if (engine::Layer* tips = SceneNewManager::getInstance()->getCurrentLayerByLevel(kTipLevel)) {
        tips->removeAllChildrenWithCleanup(true);
    }
}

// Fires when a press on the left picture has lasted kHoldSeconds, and shows the left goods as side
// 0; setRightAdd does the same for the right as side 1.
void StoreMallsCell::setLeftReduce(float /*dt*/)
{
    unschedule(&StoreMallsCell::setLeftReduce);
    setGoodsDescribe(m_leftGoods, 0);
}

void StoreMallsCell::setRightAdd(float /*dt*/)
{
    unschedule(&StoreMallsCell::setRightAdd);
    setGoodsDescribe(m_rightGoods, 1);
}

// Shows the name and the translated description in the row's own box, or, for a chest with a
// non-empty parameter, a separate tip on the scene's tip layer.
void StoreMallsCell::setGoodsDescribe(int goodsId, int side)
{
    if (m_desNode) {
        m_desNode->setVisible(true);
        m_desNode->setPositionX(side == 0 ? kDescriptionLeftX : kDescriptionRightX);
    }
    const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(goods.shopItemId);
    // The box was made visible above, so the chest case has to hide it again before it shows its
    // tip.
    if (item->type == ToolNewManager::kChestType && !item->getPara().empty()) {
        setShown(m_desNode, false);
        engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kTipLevel);
        // Allows one tip at a time: if the layer already has a child, no other is added.
        if (!layer || layer->getChildrenCount() > 0) {
            return;
        }
        if (StoreMallsCellTips* tip = StoreMallsCellTips::create(item->getPara(), item->getName(), 0, 1)) {
            layer->addChild(tip);
            // A left tip opens at the press point. A right tip keeps only the height of the press
            // and starts at x 100, so a press at (400, 300) puts it at (100, 300).
            tip->setPosition(side == 0 ? m_touchStart : engine::Vec2(kRightTipX, m_touchStart.y));
        }
        return;
    }
    if (m_desName) {
        m_desName->setString(item->getName());
    }
    if (m_desLabel) {
        m_desLabel->setString(langText(item->description));
    }
}

// Opens the confirmation for one side. The call-back brings only a count, so each side passes its
// own confirm method to tell buyConfirmed which goods are meant.
void StoreMallsCell::startPurchase(int goodsId, void (StoreMallsCell::*confirm)(engine::Ref*))
{
    if (!m_tapValid || m_buyPending) {
        return;
    }
    // Set before the panel exists, so further taps on either button of this row are ignored from
    // here on.
    m_buyPending = true;
    // Read before the panel is created, so this is the popup that was on top at the time of the
    // tap.
    BasePopWindow* current = PopupWindowManager::getInstance()->getCurrentPopupView();
    StoreBuyCfirmPanel* panel = StoreBuyCfirmPanel::create(goodsId, engine::CallFuncO::create(this, confirm, nullptr));
    if (dynamic_cast<StoreWindow*>(current) && panel) {
        const ShopCellLiteData& goods = ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goodsId);
        // The upper end of the count slider, worked out from the player's gold, the unit price and
        // the manager's own limit.
        const int most = store_rules::mallMaxCount(WorldData::shared()->playerInfo.gold, goods.price,
                                                   ToolNewManager::getInstance()->maxBuyCount);
        panel->showStoreConfirmSliderBar(most);
        panel->setCloseCallback(engine::CallFunc::create(this, &StoreMallsCell::dealCloseReconfirm));
    } else {
        // Without the store window on top, or without a panel, no close call-back is set, so the
        // flag is released at once.
        m_buyPending = false;
    }
}

void StoreMallsCell::dealClickBuyGoods1(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    startPurchase(m_leftGoods, &StoreMallsCell::dealGetTools1);
}

void StoreMallsCell::dealClickBuyGoods2(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The right side may be empty, and there is then no goods id to buy.
    if (m_rightGoods == store_rules::kNoGoods) {
        return;
    }
    startPurchase(m_rightGoods, &StoreMallsCell::dealGetGoods2);
}

// Sends the purchase with the count chosen in the panel. An engine integer of 5 buys 5 units; null
// or an object of another type fails the cast and buys 1.
void StoreMallsCell::buyConfirmed(int goodsId, engine::Ref* object)
{
    const auto* chosen = dynamic_cast<const engine::Integer*>(object);
    const int count = chosen ? chosen->getValue() : 1;
    const bool sent = ToolNewManager::getInstance()->buyItems(
        1, goodsId, count, engine::CallFunc::create(this, &StoreMallsCell::dealBuyGoodsResult), 0, false, false,
        "StoreMallView");
    // A request that was not sent will bring no result, so the flag has to be cleared here.
    if (!sent) {
        m_buyPending = false;
    }
}

void StoreMallsCell::dealGetTools1(engine::Ref* object)
{
    buyConfirmed(m_leftGoods, object);
}

void StoreMallsCell::dealGetGoods2(engine::Ref* object)
{
    buyConfirmed(m_rightGoods, object);
}

// Passed to buyItems as its call-back; it tells the listeners of kBuyConfirmed and lets the row
// buy again.
void StoreMallsCell::dealBuyGoodsResult()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kBuyConfirmed);
    m_buyPending = false;
}

// Given to the panel as its close call-back, so that leaving the confirmation frees both buttons.
void StoreMallsCell::dealCloseReconfirm()
{
    m_buyPending = false;
}

// Any answer to a purchase changes the items, a refusal from the server included. Only clearing the pending flag on
// the confirmation's close, a confirmed purchase or a local refusal would leave a row whose purchase the server
// refused waiting for ever, with both its buy buttons dead.
void StoreMallsCell::onToolChanged(engine::Ref* /*object*/)
{
    // The message's object is not examined, so a change to any item clears the flag, not only one
    // caused by this row.
    m_buyPending = false;
}
