/*
 * Settles at opening whether a building move is paid by item or by gold, and passes the result to
 * the building controller on OK. init leaves it in m_goldPrice, where 0 means that no gold is due,
 * and onOKClickHandler both checks and hands on that number. A touch that ends outside m_touchNode
 * takes the same path as the cancel button. A started move and a cancel both tell the controller
 * first and then remove the window.
 */
#include "view/popup/building/MoveBuildWindow.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

constexpr int kTouchPriority = 1;
constexpr float kIconScale = 0.7F;
constexpr engine::Color3B kShortOfGold{255, 0, 0};

int playerGold()
{
    return WorldData::shared()->playerInfo.gold;
}

} // namespace

MoveBuildWindow::MoveBuildWindow() = default;
MoveBuildWindow::~MoveBuildWindow() = default;

void MoveBuildWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoLabel", m_infoLabel);
    bind.member("m_okBtn", m_okBtn);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_goldNode", m_goldNode);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_toolNode", m_toolNode);
    bind.member("m_toolMsgLabel", m_toolMsgLabel);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_toolCntLabel", m_toolCntLabel);
    bind.handler("onOKClick", this, &MoveBuildWindow::onOKClickHandler);
    bind.handler("keyPressedBtnCancel", this, &MoveBuildWindow::keyPressedBtnCancel);
}

bool MoveBuildWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The item's icon comes from the goods pack, which goes back with the window.
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());

    ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(kMoveItem);
    // Without an item record the price and the held count are both 0, which leads to the gold
    // branch below.
    const int price = item ? static_cast<int>(item->price) : 0;
    const int held = item ? item->getCNT() : 0;

    setLabelString(m_btnMsgLabel, langText("E100015"));
    setLabelString(m_toolMsgLabel, langText("E100015"));
    engine::Sprite* icon =
        RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(kMoveItem)), true, kLoadSpriteGoods);
    if (icon && m_iconNode) {
        icon->setScale(kIconScale);
        m_iconNode->addChild(icon);
    }
    setLabelString(m_toolCntLabel, "X 1");
    setLabelString(m_inBtnGoldNum, RV_ITOA(price));

    // One held item is enough: 3 held at a price of 500 sets m_goldPrice to 0 and shows the item
    // side, while none held sets it to 500 and shows the gold side.
    if (held >= 1) {
        m_goldPrice = 0;
        setVisibleIf(m_goldNode, false);
        setVisibleIf(m_toolNode, true);
    } else {
        m_goldPrice = price;
        setVisibleIf(m_goldNode, true);
        setVisibleIf(m_toolNode, false);
        // Red marks a price above the player's gold at opening; a price equal to it keeps its
        // colour.
        if (m_goldPrice > playerGold() && m_inBtnGoldNum) {
            m_inBtnGoldNum->setColor(kShortOfGold);
        }
    }
    setLabelString(m_infoLabel, langText("220226"));
    return true;
}

void MoveBuildWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
}

// A price of 500 passes with 500 gold and stops with 499. In that case the pay tips open, the HUD
// is told to cancel the change of place, and the move is not started.
void MoveBuildWindow::onOKClickHandler()
{
    // The gold is the player's at the tap, not at opening.
    if (m_goldPrice > 0 && m_goldPrice > playerGold()) {
        YesNoPanel::gotoPanelPayTips();
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->cancelChangeBuildPos();
        }
        return;
    }
    FunctionBuildingController::getInstance()->startMoveBuilding(kMoveItem, m_goldPrice);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void MoveBuildWindow::keyPressedBtnCancel()
{
    FunctionBuildingController::getInstance()->cancelLastSetingPos();
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Every touch is claimed, on the panel or not, because onTouchEnded has to receive it to notice a
// tap outside.
bool MoveBuildWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void MoveBuildWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // What counts is where the touch ends, so a drag from outside onto the panel keeps the window
    // open. With no m_touchNode bound, any finished touch cancels.
    if (m_touchNode && isNodeContainTouch(m_touchNode, touch)) {
        return;
    }
    keyPressedBtnCancel();
}
