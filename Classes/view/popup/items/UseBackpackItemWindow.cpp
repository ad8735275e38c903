/*
 * Fills a small panel for one item and carries out its two actions: spending an owned unit, or
 * buying one and spending it at once. init() reads the item's record and picks the button to show
 * by the count held. Both buttons end in dealUseTools(), directly or, for a purchase, through
 * dealBuyToolReslult() when the buy callback runs. dealUseTools() branches on the item id and
 * finishes by closing the panel. The id kept by init() is what the later steps look the item up
 * by.
 */
#include "view/popup/items/UseBackpackItemWindow.h"

#include "view/popup/items/ItemUseShared.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/PictureChangeWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"

#include <fmt/printf.h>

namespace {

constexpr float kIconSize = 92;
constexpr int kTouchPriority = 0;

} // namespace

UseBackpackItemWindow::UseBackpackItemWindow() = default;
UseBackpackItemWindow::~UseBackpackItemWindow() = default;

void UseBackpackItemWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_desc", m_desc);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_useBtn", m_useBtn);
    bind.member("m_useAnBuyBtn", m_useAnBuyBtn);
    bind.member("m_goldNode", m_goldNode);
    bind.member("m_itemNode", m_itemNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_bg", m_bg);
    bind.handler("onUseClick", this, &UseBackpackItemWindow::dealUseClick);
    bind.handler("onUseAndBuyClick", this, &UseBackpackItemWindow::dealUsewithBuyClick);
}

bool UseBackpackItemWindow::init(int itemId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    m_itemId = itemId;
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
    item_use::setText(m_titleText, item->getName());
    item_use::setText(m_desc, langText(item->description));
    item_use::setText(m_btnMsgLabel, langText("240010"));
    item_use::setText(m_numTxt, RV_ITOA(item->getCNT()));
    // The format keeps no decimals, so a price of 250 reads "250" and not "250.000000".
    item_use::setText(m_inBtnGoldNum, fmt::sprintf("%.f", static_cast<double>(item->price)));
    // Visibility and enabling answer different questions: the count decides whether the button is
    // there, the item's use field whether it can be pressed. With 3 units and use 0 the button
    // shows but stays disabled; with 0 units it is hidden and the gold node below takes its place.
    if (m_useBtn) {
        RVUsualMeths::setButtonLabelStr(m_useBtn, langText("220132"));
        m_useBtn->setEnabled(item->use != 0);
        m_useBtn->setVisible(item->getCNT() >= 1);
    }
    if (m_goldNode) {
        m_goldNode->setVisible(item->getCNT() < 1);
    }
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
        RVUsualMeths::addItemIconToNode(itemId, m_iconNode, engine::Size(kIconSize, kIconSize), nullptr, nullptr,
                                        nullptr);
    }
    return true;
}

void UseBackpackItemWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The panel closes on a tap outside its background, so it has to receive touches itself;
    // onTouchEnded() makes that decision.
    claimTouches(kTouchPriority, false);
}

int UseBackpackItemWindow::goodsOfItem(int itemId)
{
    return ShopItemNewManager::getInstance()->goodsSellingItem(itemId);
}

void UseBackpackItemWindow::dealUseClick()
{
    dealUseTools();
}

void UseBackpackItemWindow::dealUsewithBuyClick()
{
    // The purchase names the goods that sell the item, not the item itself.
    const int goods = goodsOfItem(m_itemId);
    if (goods == 0) {
        return;
    }
    // The reply may come after the panel has closed: the unit paid for is still used, and the held window keeps
    // its labels alive until then.
    engine::RefPtr<UseBackpackItemWindow> self(this);
    ToolNewManager::getInstance()->buyItems(1, goods, 1,
                                            engine::CallFunc::create([self] { self->dealBuyToolReslult(); }), 0, false,
                                            false, "UseBackpackItemView");
}

// Runs as the purchase callback. The item is looked up again for the new count, and the label is
// written before the use, which may lower the count once more.
void UseBackpackItemWindow::dealBuyToolReslult()
{
    item_use::setText(m_numTxt, RV_ITOA(ToolNewManager::getInstance()->getToolInfoByIdHandle(m_itemId)->getCNT()));
    dealUseTools();
}

// Each branch ends in close(), even a rename with no unit left, where no further window is opened.
// The portrait branch leaves the count unchecked here and just opens its window.
void UseBackpackItemWindow::dealUseTools()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    const ToolDataInfo* item = tools->getToolInfoByIdHandle(m_itemId);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // Closing takes the window off the popup manager, which may drop the last reference; this one
    // keeps the object valid to the end of the method.
    const engine::RefPtr<UseBackpackItemWindow> hold(this);
    if (m_itemId == ToolNewManager::kRenameItem) {
        if (item->getCNT() >= 1) {
            PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create(std::to_string(m_itemId)), false,
                                                            true, nullptr);
        }
    } else if (m_itemId == ToolNewManager::kRelocateItem) {
        if (item->getCNT() >= 1) {
            auto* request = engine::Dictionary::create();
            request->setObject(engine::Integer::create(0), "point");
            request->setObject(engine::String::create(std::to_string(m_itemId)), "goodsId");
            GlobalPlatScene::doAfterCityMove(request);
            // If this takes the panel off its parent too, the close() at the end finds no parent
            // and does nothing.
            popups->removeAllPopupView();
        }
    } else if (m_itemId == ToolNewManager::kPortraitItem) {
        PopupWindowManager::getInstance()->addPopupView(PictureChangeWindow::create(), false, true, nullptr);
    } else if (tools->useToolHandle(m_itemId, 1, true, false)) {
        item_use::setText(m_numTxt, RV_ITOA(item->getCNT()));
    }
    close();
}

// The parent check makes a repeated call harmless, such as one from a purchase callback that
// arrives after the panel was closed by a tap.
void UseBackpackItemWindow::close()
{
    if (getParent()) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

void UseBackpackItemWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only a touch that ends outside the background closes the panel. When the layout supplies no
    // background there is no outside to test, and touches leave the panel open.
    if (m_bg && !isNodeContainTouch(m_bg, touch)) {
        const engine::RefPtr<UseBackpackItemWindow> hold(this);
        close();
    }
}
