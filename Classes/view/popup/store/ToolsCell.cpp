/*
 * Shows one item as a table row and carries out using it, buying it, or buying one and using it
 * straight away. setToolCellData() fills the row for an item and mode; m_mode then decides which
 * buttons show and what a buy tap does. A tap passes through onTouchBegan, which records whether
 * it fell inside the list, and the click handlers act only if it did. Requests cover the pressed
 * button with a waiting panel, which the item-changed notice, the purchase call-back or a refusal
 * takes away. A smaller node type draws the gift lines of a chest.
 */
#include "view/popup/store/ToolsCell.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"
#include "view/popup/store/StoreBagWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <limits>

namespace {

constexpr int kWaitingOpacity = 64;
// Added to the current world time to give the building's new effectTime in dealPopupBuild.
constexpr int kSpeedUpHold = 86399;
constexpr float kRewardX = 10;
constexpr float kRewardY = 30;
// Both bases are added to the total height of the gift rows. Two gifts take 2 * 70 = 140, so the
// background becomes 340 high and the main node is lifted by 160.
constexpr float kChestBgBase = 200;
constexpr float kChestLiftBase = 20;

// Accepts null, so callers can switch buttons and nodes without checking that the layout supplied
// them.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

ToolsCell::ToolsCell() = default;

// onExit removes the same observer; doing it here too means no registration outlives the row if it
// is destroyed by another path.
ToolsCell::~ToolsCell()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       ToolNewManager::kToolChanged);
}

void ToolsCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_storeUseBtn", m_storeUseBtn);
    bind.member("m_unUseBtn", m_unUseBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_priceLabel", m_priceLabel);
    bind.member("m_inBtnLabel", m_inBtnLabel);
    bind.member("m_picNode", m_picNode);
    bind.member("m_priceNode", m_priceNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_itemBg", m_itemBg);
    bind.handler("onClickUseBtn", this, &ToolsCell::dealClickUseTool);
    bind.handler("onClickBuyBtn", this, &ToolsCell::dealClickBuy);
    bind.handler("onClickStoreUseBtn", this, &ToolsCell::dealClickStoreUse);
}

// The layout has to be loaded before setToolCellData(), which writes into the bound labels and
// nodes. listNode is kept as a plain pointer that the row does not own, so it must outlive the
// row's touch handling. With a null listNode no touch counts as inside and the buttons do nothing.
bool ToolsCell::init(int itemId, int mode, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile("ToolCell", this, this);
    m_waitingPanel = nullptr;
    m_listNode = listNode;
    setToolCellData(itemId, mode);
    return true;
}

void ToolsCell::onEnter()
{
    TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, 1, false);
        // Remembers that the registration really took place, so onExit removes the delegate only
        // if it was added.
        m_touchRegistered = true;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &ToolsCell::refreashCellData,
                                                                                    ToolNewManager::kToolChanged);
}

// Undoes onEnter: while off the scene, the row receives neither touches nor item changes. A later
// onEnter registers both again.
void ToolsCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this,
                                                                                       ToolNewManager::kToolChanged);
    TableViewCell::onExit();
}

// Clearing the pointer after the removal makes repeated calls harmless, which matters because
// several paths call this for the same request.
void ToolsCell::clearWaitingPanel()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

// Reads the held count afresh from the item controller, so it can be called after any change
// without passing the number in.
void ToolsCell::showCount()
{
    if (m_numLabel) {
        const int held = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId)->getCNT();
        m_numLabel->setString(RegionalController::shared()->getLangForKey1("104907", RV_CMD_ITOA(int64_t{held})));
    }
}

// Can be called again to give the row another item or mode. Whatever an earlier item may have left
// behind is therefore reset before the new state is applied: waiting panel, icon, gift lines,
// background size, lift and button visibility.
void ToolsCell::setToolCellData(int itemId, int mode)
{
    clearWaitingPanel();
    m_itemId = itemId;
    m_mode = mode;
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
    if (m_nameLabel) {
        m_nameLabel->setString(item->getName());
    }
    if (m_desLabel) {
        m_desLabel->setString(langText(item->description));
    }
    if (m_priceLabel) {
        m_priceLabel->setString(RV_CMD_ITOA(static_cast<int64_t>(item->price)));
    }
    showCount();
    // The two store-page use buttons keep their layout's titles.
    RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220132"));
    if (m_inBtnLabel) {
        m_inBtnLabel->setString(langText("220138"));
    }
    if (m_picNode) {
        m_picNode->removeAllChildrenWithCleanup(true);
        RVUsualMeths::addItemIconToNode(itemId, m_picNode, engine::Size(kIconSize, kIconSize), nullptr, nullptr,
                                        nullptr);
    }
    // Starts from both visible, then takes away by mode. A store row keeps the price and loses the
    // use button; other modes lose the price, and also the use button when the item's use value is
    // 0.
    setShown(m_priceNode, true);
    setShown(m_useBtn, true);
    if (mode == kStoreMode) {
        setShown(m_useBtn, false);
    } else {
        setShown(m_priceNode, false);
        if (item->use == 0) {
            setShown(m_useBtn, false);
        }
    }
    setShown(m_storeUseBtn, false);
    setShown(m_unUseBtn, false);
    // Undoes the lift and the gift lines of a chest. Without this a row reused for a plain item
    // would keep the taller shape.
    if (m_mainNode) {
        m_mainNode->setPositionY(0);
    }
    if (m_rewardNode) {
        m_rewardNode->removeAllChildrenWithCleanup(true);
    }
    if (m_itemBg) {
        m_itemBg->setPreferredSize(kBgSize);
    }
    // In the store, an item whose use value is 1 gets its own pair of buttons, and its gifts are
    // listed if the controller knows any. With no gift list the lift stays 0 and the background
    // keeps its normal size.
    if (mode == kStoreMode && item->use == 1) {
        float lift = 0;
        if (const auto* gifts = ToolNewManager::getInstance()->findToolRewardsHandle(itemId)) {
            for (size_t k = 0; k < gifts->size(); ++k) {
                const ToolGiftInfo& gift = gifts->at(k);
                if (ToolsRedCell* row = ToolsRedCell::create(gift.type, gift.id, gift.num); row && m_rewardNode) {
                    // Rows are stacked by index: the first gift sits at y 30, the second at 100,
                    // the third at 170.
                    row->setPosition(kRewardX, kRewardY + kRewardRowHeight * static_cast<float>(k));
                    m_rewardNode->addChild(row);
                }
            }
            const float rows = kRewardRowHeight * static_cast<float>(gifts->size());
            if (m_itemBg) {
                m_itemBg->setPreferredSize(engine::Size(kBgSize.width, rows + kChestBgBase));
            }
            lift = rows + kChestLiftBase;
        }
        if (m_mainNode) {
            m_mainNode->setPositionY(lift);
        }
        // Exactly one of the two buttons is shown: the working one when at least one unit is held,
        // the other when there is none.
        const bool held = item->getCNT() >= 1;
        setShown(m_unUseBtn, !held);
        setShown(m_storeUseBtn, held);
    }
    // Comes last because it overrides the bag defaults set above: with nothing held, the price
    // returns and the use button goes.
    if (mode == kBagMode && item->getCNT() < 1) {
        setShown(m_priceNode, true);
        setShown(m_useBtn, false);
    }
}

// Called on the item-changed notice. The notice's object is ignored, so a change to any item
// refreshes the row, and the row looks up its own item. While a unit is still held only the count
// and the waiting panel change; the rest handles running out.
void ToolsCell::refreashCellData(engine::Ref* /*object*/)
{
    clearWaitingPanel();
    showCount();
    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
    if (item->getCNT() >= 1) {
        return;
    }
    setShown(m_priceNode, true);
    setShown(m_useBtn, false);
    // A bag row whose last unit is gone, and whose item has a price, turns into a buy-and-use row,
    // so the next buy tap goes to dealConfirm. An item priced 0 stays in bag mode.
    if (m_mode == kBagMode && item->price > 0) {
        m_mode = kBuyAndUseMode;
    } else if (m_mode == kStoreMode && item->use == 1) {
        setShown(m_unUseBtn, true);
        setShown(m_storeUseBtn, false);
    }
}

// Rows can reach beyond the visible list area. The touch is tested against the list node, not the
// row, and the buttons are disabled when it falls outside, so a button scrolled out of view cannot
// be pressed.
bool ToolsCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Reset first, so a touch outside the list cannot leave the answer of an earlier touch for the
    // click handlers.
    m_touchInside = false;
    const bool inside = m_listNode && isNodeContainTouch(m_listNode, touch);
    for (engine::ControlButton* button : {m_buyBtn.getObject(), m_storeUseBtn.getObject(), m_useBtn.getObject()}) {
        if (button) {
            button->setEnabled(inside);
        }
    }
    if (!inside) {
        return false;
    }
    m_touchInside = true;
    // Claims the touch only over one of the two use buttons. A touch on the buy button is not
    // claimed here, but m_touchInside is already true, so its click handler still acts.
    return (m_useBtn && isNodeContainTouch(m_useBtn, touch)) ||
           (m_storeUseBtn && isNodeContainTouch(m_storeUseBtn, touch));
}

void ToolsCell::dealClickUseTool(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_touchInside) {
        dealUseTool();
    }
}

void ToolsCell::dealClickStoreUse(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_touchInside) {
        dealUseTool();
    }
}

// Picks the way to use one unit. Three item ids have flows of their own, items tied to a
// production building ask for confirmation first, and the remaining ones go straight to the item
// controller. It is reached from both use buttons and, after a purchase, from dealBoughtToUse.
void ToolsCell::dealUseTool()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    ToolDataInfo* item = tools->getToolInfoByIdHandle(m_itemId);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    switch (m_itemId) {
    case ToolNewManager::kRenameItem:
        if (item->getCNT() > 0) {
            PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create(std::to_string(m_itemId)), false,
                                                            true, nullptr);
        }
        return;
    // Nothing happens without a unit in hand. The request goes to the world scene code first, and
    // then all popups are removed, including the one this row is shown in.
    case ToolNewManager::kRelocateItem:
        if (item->getCNT() > 0) {
            auto* request = engine::Dictionary::create();
            request->setObject(engine::Integer::create(0), "point");
            request->setObject(engine::String::create(std::to_string(m_itemId)), "goodsId");
            GlobalPlatScene::doAfterCityMove(request);
            popups->removeAllPopupView();
        }
        return;
    // Unlike the two cases above, this one opens its window whatever the held count.
    case ToolNewManager::kPortraitItem:
        PopupWindowManager::getInstance()->addPopupView(PictureChangeWindow::create(), false, true, nullptr);
        return;
    default:
        break;
    }
    // A type of 0 means the item belongs to no production building and falls through to the
    // general use below.
    if (const int type = StoreBagWindow::productionBuildingType(m_itemId); type != 0) {
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        const int key = buildings->canPopBuilding(type);
        // A key below 1 means no building can take the boost: a tip naming the building type is
        // shown and nothing is used.
        if (key < 1) {
            RVUsualMeths::flyTip("", "",
                                 RegionalController::shared()->getLangForKey1(
                                     "240026", RVUsualMeths::getNameByPropId(std::to_string(type))),
                                 7.0F, 0.0F, false, std::numeric_limits<int>::max());
            return;
        }
        // The confirmation call-back takes no argument, so the chosen building is kept in the
        // field until dealPopupBuild reads it.
        m_buildingId = key;
        // The question names the building's level and name: without a record there is nothing to ask about.
        if (const BuildDataInfoFun* building = buildings->getFuncBuildingById(key)) {
            YesNoPanel::showPanel(RegionalController::shared()->getLangForKey2(
                                      "240024", std::to_string(building->level), langText(building->name)),
                                  engine::CallFunc::create(this, &ToolsCell::dealPopupBuild), 0);
        }
        return;
    }
    // The panel goes up only if the controller accepted the use, because a refused one would leave
    // the button covered. refreashCellData takes it away when the item change is announced.
    if (tools->useToolHandle(m_itemId, 1, true, false)) {
        if (m_useBtn) {
            m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_useBtn, kWaitingOpacity);
        }
        showCount();
    }
}

// Runs when the player confirms the boost. The building is looked up again by key, not kept as a
// pointer while the question is open.
void ToolsCell::dealPopupBuild()
{
    if (m_buildingId < 1) {
        return;
    }
    // The building may have gone while the question was open: its timer cannot be set, and no request is sent.
    BuildDataInfoFun* building = FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingId);
    if (!building) {
        return;
    }
    // The local record is updated ahead of any server answer, and before the notification below,
    // so its observers already read the new time.
    building->effectTime = WorldData::shared()->getWorldTime() + kSpeedUpHold;
    DceBaseModify request;
    request.set_type(BaseOp::BoostProduction);
    // The server gets the building's uuid converted to a number, whereas the local notification
    // carries m_buildingId, the key used for lookups in the building controller. The two are not
    // interchangeable.
    request.set_bldid(std::atoi(building->uuid.c_str()));
    request.set_itemid(m_itemId);
    request.set_itemcount(1);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_build_function_effect", engine::Integer::create(m_buildingId));
    if (m_useBtn) {
        m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_useBtn, kWaitingOpacity);
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    // The request sent above already names the item and a count of 1. This call passes false as
    // its third argument, where dealUseTool passes true.
    tools->useToolHandle(m_itemId, 1, false, false);
    RVUsualMeths::flyTipsDefault(
        RVUsualMeths::getIconPath(std::to_string(m_itemId)), "",
        RegionalController::shared()->getLangForKey1("240013", tools->getToolInfoByIdHandle(m_itemId)->getName()), 5.0F,
        0.0F);
}

// A store row asks for confirmation with the price and buys only if the player agrees. A
// buy-and-use row buys at once, without a question.
void ToolsCell::dealClickBuy(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (!m_touchInside) {
        return;
    }
    if (m_mode == kStoreMode) {
        const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId);
        YesNoPanel::showButtonAndGold(langText("240023"), engine::CallFunc::create(this, &ToolsCell::dealBuyTools),
                                      langText("220138"), static_cast<int>(item->price), "");
    } else if (m_mode == kBuyAndUseMode) {
        dealConfirm();
    }
}

void ToolsCell::dealBuyTools()
{
    // The purchase names the goods that sell the item one at a time, not the item itself.
    const int goods = ShopItemNewManager::getInstance()->goodsSellingItem(m_itemId);
    // A result of 0 means no goods sell this item. Leaving here, before the panel is shown, keeps
    // the buy button from being covered with nothing to uncover it.
    if (goods == 0) {
        return;
    }
    // Shown before buyItems, so that both the refusal branch below and dealBuyToolResult find a
    // panel to clear.
    if (m_buyBtn) {
        m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_buyBtn, kWaitingOpacity);
    }
    const bool sent = ToolNewManager::getInstance()->buyItems(
        1, goods, 1, engine::CallFunc::create(this, &ToolsCell::dealBuyToolResult), 0.0F, false, false, "StoreView");
    // A purchase refused for gold brings no reply that would take the waiting panel away.
    if (!sent) {
        clearWaitingPanel();
    }
}

// The same purchase of one unit as in dealBuyTools, but with dealBoughtToUse as the call-back, so
// the bought unit is used as soon as the purchase is answered. No waiting panel is put up here;
// the use that follows may show its own.
void ToolsCell::dealConfirm()
{
    const int goods = ShopItemNewManager::getInstance()->goodsSellingItem(m_itemId);
    if (goods == 0) {
        return;
    }
    ToolNewManager::getInstance()->buyItems(1, goods, 1, engine::CallFunc::create(this, &ToolsCell::dealBoughtToUse),
                                            0.0F, false, false, "StoreView");
}

void ToolsCell::dealBoughtToUse()
{
    // The item controller keeps the call-back beyond the list's life: a row taken off the list uses nothing.
    if (getParent()) {
        dealUseTool();
    }
}

void ToolsCell::dealBuyToolResult()
{
    // As with the buy-then-use call-back: the item controller may answer after the row left the list.
    if (!getParent()) {
        return;
    }
    clearWaitingPanel();
    showCount();
    // Swaps the store buttons the opposite way from refreashCellData, which returns early when a
    // unit is held and so never brings the use button back itself.
    if (m_mode == kStoreMode && ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId)->use == 1) {
        setShown(m_unUseBtn, false);
        setShown(m_storeUseBtn, true);
    }
}

ToolsRedCell::ToolsRedCell() = default;
ToolsRedCell::~ToolsRedCell() = default;

void ToolsRedCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_picNode", m_picNode);
}

// Picks icon and name by gift type, then fills the layout. Only the item type reads id; the other
// types are described by the type number alone. A type not listed keeps colour at -1 and still
// shows its count.
bool ToolsRedCell::init(int type, int id, int count)
{
    if (!Node::init()) {
        return false;
    }
    loadLayoutFile("ToolRewardItem", this, this);
    m_type = type;
    m_id = id;
    m_count = count;
    std::string icon;
    std::string name;
    // -1 means no coloured backing. Only the item case replaces it, so the other gifts show a bare
    // icon.
    int colour = -1;
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        icon = RVUsualMeths::getResIconByType(type);
        name = RVUsualMeths::getResourceNameByType(type);
        break;
    case 5:
        icon = "icon_gold.png";
        name = "Glod";
        break;
    case 6:
        icon = "expIcon.png";
        name = "Exp";
        break;
    case ToolGiftInfo::kItemType: {
        ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(id);
        icon = item->icon + ".png";
        name = item->getName();
        colour = item->color;
        break;
    }
    case 9:
        icon = "icon_combat.png";
        name = "Power";
        break;
    default:
        break;
    }
    if (m_picNode) {
        m_picNode->removeAllChildrenWithCleanup(true);
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(icon)) {
            if (colour >= 0) {
                // The backing is added before the icon, so it is drawn underneath. If its image
                // cannot be loaded, the icon is still shown alone.
                if (engine::Sprite* back = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(colour))) {
                    RVUsualMeths::setSpriteMaxSize(back, static_cast<int>(kIconSize), false);
                    m_picNode->addChild(back);
                }
            }
            RVUsualMeths::setSpriteMaxSize(sprite, static_cast<int>(kIconSize), true);
            m_picNode->addChild(sprite);
        }
    }
    if (m_nameLabel) {
        m_nameLabel->setString(name);
    }
    if (m_numLabel) {
        m_numLabel->setString(RV_CMD_ITOA(static_cast<int64_t>(count)));
    }
    return true;
}
