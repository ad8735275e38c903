/*
 * Shows one piece of equipment in a popup that either manages a worn piece or sells an offered
 * one, and passes the player on to the next step. Creation runs in a fixed order: the layout is
 * loaded and its nodes bound, the buttons are chosen for the show type, and only then is the piece
 * written into the bound labels. The piece is kept for the change and level-up buttons, which
 * close this popup and open another for it. Buying works from the equipment controller's current
 * offer instead of the kept piece. A touch released outside the touch area also closes the popup.
 */
#include "view/popup/equip/EquipDescWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/EquipController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/equip/EquipLevelUpWindow.h"
#include "view/popup/equip/EquipSelectLite.h"
#include "view/popup/equip/EquipShow.h"

#include "DceEquipGain.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {

constexpr int kTouchPriority = 1;
constexpr float kFrameScale = 0.82F;
constexpr float kMainNodeDrop = 130;
constexpr float kScaleInSeconds = 0.12F;
constexpr int kGold = 5;
constexpr float kTipSeconds = 7.0F;
constexpr int kTipForever = 2147483647;

void showTip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kTipSeconds, 0.0F, false, kTipForever);
}

} // namespace

EquipDescWindow::EquipDescWindow() = default;
EquipDescWindow::~EquipDescWindow() = default;

// Returns an autoreleased window, so a caller that wants to keep it must retain it or hand it to
// something that does. A failed init gives nullptr. The piece is set after init because the labels
// it fills are bound there.
EquipDescWindow* EquipDescWindow::create(EquipStructure* piece, EQUIPDESC_SHOWTYPE showType)
{
    auto* window = new EquipDescWindow();
    if (!window->init(showType)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    window->setData(piece);
    return window;
}

bool EquipDescWindow::init(EQUIPDESC_SHOWTYPE showType)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setCleanupFunction([] {});
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_unWearButton, langText("220440"));
    RVUsualMeths::setButtonLabelStr(m_levelUpButton, langText("220441"));
    RVUsualMeths::setButtonLabelStr(m_buyBtn, "");
    if (m_wearedTxt) {
        m_wearedTxt->setString(langText("220442"));
    }
    // Buying shows the buy node and hides the change and level-up buttons; the worn type does the
    // reverse. A show type other than these two leaves visibility as the layout has it.
    const bool buying = showType == EQUIPDESC_SHOWTYPE_BUY;
    if (showType == EQUIPDESC_SHOWTYPE_WORN || buying) {
        for (engine::Node* button : {static_cast<engine::Node*>(m_levelUpButton.getObject()),
                                     static_cast<engine::Node*>(m_unWearButton.getObject())}) {
            if (button) {
                button->setVisible(!buying);
            }
        }
        if (m_buyEquipNode) {
            m_buyEquipNode->setVisible(buying);
        }
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        // On a screen 1280 high the node's y is 1280 * 0.5 - 130 = 510. It starts at scale 0 and
        // grows to full size in 0.12 seconds.
        m_mainNode->setPosition(engine::Vec2(screen.width * 0.5F, screen.height * 0.5F - kMainNodeDrop));
        m_mainNode->setScale(0);
        m_mainNode->runAction(engine::ScaleTo::create(kScaleInSeconds, 1.0F));
    }
    claimTouches(kTouchPriority, true);
    return true;
}

// The strings are the names used in the layout and must match it exactly, including those that
// carry the m_ prefix. A handler's name may differ from its method, as onBuyClick does from
// buyClick.
void EquipDescWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_specialNode", m_specialNode);
    bind.member("touchArea", m_touchArea);
    bind.member("mainNode", m_mainNode);
    bind.member("iconNode", m_iconNode);
    bind.member("isWeared", m_isWeared);
    bind.member("titleTxt", m_titleTxt);
    bind.member("wearedTxt", m_wearedTxt);
    bind.member("equipName", m_equipName);
    bind.member("attrName_1", m_attrName1);
    bind.member("attrNum_1", m_attrNum1);
    bind.member("attrName_2", m_attrName2);
    bind.member("attrNum_2", m_attrNum2);
    bind.member("levelUpButton", m_levelUpButton);
    bind.member("unWearButton", m_unWearButton);
    bind.member("closeBtn", m_closeBtn);
    bind.member("m_buyBtn", m_buyBtn);
    bind.member("m_buyEquipNode", m_buyEquipNode);
    bind.handler("unWearClick", this, &EquipDescWindow::unWearClick);
    bind.handler("levelUpClick", this, &EquipDescWindow::levelUpClick);
    bind.handler("onCloseClick", this, &EquipDescWindow::onCloseClick);
    bind.handler("onMoreClick", this, &EquipDescWindow::onMoreClick);
    bind.handler("onBuyClick", this, &EquipDescWindow::buyClick);
}

// Accepts null: the level then counts as 1, both rows are null and the worn sign is hidden.
void EquipDescWindow::setData(EquipStructure* piece)
{
    m_piece = piece;
    const engine::Dictionary* equipRow = piece ? piece->equipRow.getObject() : nullptr;
    const engine::Dictionary* itemRow = piece ? piece->itemRow.getObject() : nullptr;
    const int level = piece ? piece->equip.level() : 1;
    if (m_titleTxt) {
        m_titleTxt->setString(fmt::format("{} lv. {}", langText(dict_read::text(itemRow, "name")), level));
    }
    equip_show::putIcon(m_iconNode, piece, kFrameScale);
    // The marker from an earlier call is taken out first, so that setting another piece doesn't
    // leave the old one on show.
    if (m_specialMarker) {
        m_specialMarker->removeFromParent();
        m_specialMarker = nullptr;
    }
    m_specialMarker = equip_show::showBonuses(
        {m_attrName1, m_attrNum1, m_attrName2, m_attrNum2}, equipRow, level,
        {.valuesFollowNames = true, .markerParent = m_specialNode, .markerOnlyWithPicture = true});
    if (m_isWeared) {
        m_isWeared->setVisible(piece && piece->equip.iswear() != 0);
    }
}

// The button stays blank from init until this is called. The number is display only, since
// buyClick reads the price afresh from the controller.
void EquipDescWindow::setBuyData(int price)
{
    RVUsualMeths::setButtonLabelStr(m_buyBtn, RV_ITOA(price));
}

// Takes nothing off by itself: it opens the selection popup for the soldier and slot type given by
// the piece's row.
void EquipDescWindow::unWearClick()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // The piece is read before the dialog goes, since closing releases the dialog and what it holds.
    const engine::RefPtr<EquipStructure> piece(m_piece.getObject());
    dealRemoveSelf();
    const engine::Dictionary* row = piece ? piece->equipRow.getObject() : nullptr;
    PopupWindowManager::getInstance()->addPopupView(
        EquipSelectLite::create(dict_read::integer(row, "soldier"), dict_read::integer(row, "type")), false, true,
        nullptr);
}

void EquipDescWindow::levelUpClick()
{
    const engine::RefPtr<EquipStructure> piece(m_piece.getObject());
    // The piece must be strictly below the player's level. With the player at 10, a piece at 9
    // opens the level-up window, while one at 10 gets the tip and this dialog stays open. A null
    // piece also ends at the tip.
    if (piece && piece->equip.level() < WorldData::shared()->playerInfo.level) {
        dealRemoveSelf();
        PopupWindowManager::getInstance()->addPopupInView(EquipLevelUpWindow::create(piece.get()), true, false, false);
        return;
    }
    showTip(langText("220515"));
}

void EquipDescWindow::onCloseClick()
{
    dealRemoveSelf();
}

// The request carries only the buy operation, with no piece or price. Too little gold leads to the
// payment prompt instead, and the dialog closes in both cases without waiting for a reply.
void EquipDescWindow::buyClick()
{
    const int price = EquipController::getInstance()->gainInfo.price();
    if (RVUsualMeths::getResIsEnoughByType(kGold, price)) {
        DceEquipGain request;
        request.set_type(EquipGainOp::Buy);
        NetManager::getInstance()->SendMessage(kMessageId<DceEquipGain>, request, true);
    } else {
        YesNoPanel::gotoPanelPayTips();
    }
    dealRemoveSelf();
}

bool EquipDescWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The buttons' areas are left to the buttons, shown or not.
    for (engine::Node* button :
         {static_cast<engine::Node*>(m_closeBtn.getObject()), static_cast<engine::Node*>(m_unWearButton.getObject()),
          static_cast<engine::Node*>(m_levelUpButton.getObject()), static_cast<engine::Node*>(m_buyBtn.getObject())}) {
        if (isNodeContainTouch(button, touch)) {
            return false;
        }
    }
    return true;
}

// Only the release point counts: a press inside the area dragged out closes the dialog, and one
// begun outside but released inside keeps it open.
void EquipDescWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_touchArea, touch)) {
        dealRemoveSelf();
    }
}
