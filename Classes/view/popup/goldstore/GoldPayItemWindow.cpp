/*
 * Fills one row of the gold list from a shared offer, and fills it again whenever the pay-return
 * notification arrives. Setup loads the layout, notes where the gold number sits, registers for
 * touches and for that notification, then runs updateData once. Since updateData runs many times
 * on the same nodes, it clears what an earlier run left and works out positions from fixed
 * reference points. Sale offers use the second set of nodes and other offers the first, while both
 * share the buy button, whose tap leads to goldstore::purchase.
 */
#include "view/popup/goldstore/GoldPayItemWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/main/PayNpUtils.h"
#include "model/GoldSwapItem.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cstdlib>
#include <fmt/format.h>

namespace {

// Values compared with the offer's limitType; a sale offer with neither value gets a third text.
constexpr int kLimitDaily = 1;
constexpr int kLimitWeekly = 2;
const engine::Color3B kLimitColour{239, 199, 93};

} // namespace

// Fails only on a null offer. A layout that does not load leaves the content size as it was, and
// init still succeeds.
bool GoldPayItemWindow::init(std::shared_ptr<GoldSwapItem> offer)
{
    // Every step reads the offer: without one there is no row to build, rather than one that reads nothing.
    if (!offer) {
        return false;
    }
    // The parameter is empty after this move, so later code reads the offer through the member.
    m_goldSwapItem = std::move(offer);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Has to come before the first updateData, which may already lower the label; read after that,
    // the lowered height would pass for the layout's own.
    if (m_goldNum1) {
        m_goldNum1LayoutY = m_goldNum1->getPositionY();
    }
    listenTouches(kTouchPriority, false);
    // The notification's object is handed on but not read: the row refills from the offer it
    // already holds.
    observeWhileShown(goldstore::kPayReturn, [this](engine::Ref* object) { updateData(object); });
    setClearsLeavingFlag(true);
    updateData();
    return true;
}

// init reads m_goldNum1 straight after loading the layout, so these bindings must be in place by
// then.
void GoldPayItemWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_dollerNum1", m_dollerNum1);
    bind.member("m_goldNum1", m_goldNum1);
    bind.member("m_cellNode1", m_cellNode1);
    bind.member("m_iconNode1", m_iconNode1);
    bind.member("m_goldNum2", m_goldNum2);
    bind.member("m_goldAddNum3", m_goldAddNum3);
    bind.member("m_dollerNum2", m_dollerNum2);
    bind.member("m_cellNode2", m_cellNode2);
    bind.member("m_iconNode2", m_iconNode2);
    bind.member("m_goldAddNum2", m_goldAddNum2);
    bind.member("m_desText2", m_desText2);
    bind.member("m_saleText2", m_saleText2);
    bind.member("m_goldIconSpr1", m_goldIconSpr1);
    bind.member("m_cellBg", m_cellBg);
    bind.member("m_buyButton", m_buyButton);
    bind.member("m_goldIconSpr2", m_goldIconSpr2);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onAllClick", this, &GoldPayItemWindow::onAllClick);
}

// Hides both designs and empties both icon holders first, then shows one design. Without the
// emptying, each refill would stack another icon on the last.
void GoldPayItemWindow::updateData(engine::Ref*)
{
    const GoldSwapItem& offer = *m_goldSwapItem;
    goldstore::show(m_cellNode1, false);
    goldstore::show(m_cellNode2, false);
    for (engine::Node* holder : {m_iconNode1.getObject(), m_iconNode2.getObject()}) {
        if (holder) {
            holder->removeAllChildren();
        }
    }
    // The picture prefix is a pack number, read as an integer ("3.png" is pack 3); the name only feeds the number
    // below, so it needs no check of its own.
    const int pack = std::atoi(offer.popupImage.c_str());
    // The file number is one below the pack number: "3.png" gives pack 3 and so
    // chargeGoldIco_40028999.png.
    engine::Sprite* icon = RVReloadRes::create_sprite(fmt::format("chargeGoldIco_400{}8999.png", pack - 1));
    const bool alternate = goldstore::isAlternateEdition();
    const std::string price = PayNpUtils::getDollarTextMulti(offer, false);

    if (offer.type == goldstore::kSaleOffer) {
        goldstore::show(m_cellNode2, true);
        goldstore::setTitleForAll(m_buyButton, price);
        if (alternate) {
            if (offer.bonusGold > 0) {
                goldstore::setText(m_goldAddNum2, fmt::format("+{}", RV_CMD_ITOA(offer.bonusGold)));
            }
            goldstore::setText(m_goldNum2, RV_CMD_ITOA(offer.baseGold));
        } else {
            goldstore::setText(m_goldNum2, offer.goldDoller);
            goldstore::setText(m_goldAddNum2, "+" + offer.nameDoller);
        }
        goldstore::setText(m_saleText2, langText("240008"));
        if (m_iconNode2) {
            m_iconNode2->addChild(icon);
        }
        if (m_cellBg) {
            m_cellBg->setSpriteFrame(RVReloadRes::load_resource("kuang_zi.png"));
        }
        if (m_desText2) {
            // A limitType of 1 picks 103003, 2 picks 103004, and any other value, 0 included,
            // picks 103112.
            const char* key = offer.limitType == kLimitDaily    ? "103003"
                              : offer.limitType == kLimitWeekly ? "103004"
                                                                : "103112";
            m_desText2->setString(langText(key));
            m_desText2->setColor(kLimitColour);
        }
        // Falling through would show the first design as well and add the same icon to a second
        // holder.
        return;
    }

    goldstore::show(m_cellNode1, true);
    goldstore::setTitleForAll(m_buyButton, price);
    // The extra is text, so its leading number decides: "500" shows "+500", while "0" hides the
    // label and lowers the gold.
    if (std::atoi(offer.nameDoller.c_str()) > 0) {
        goldstore::show(m_goldAddNum3, true);
        goldstore::setText(m_goldAddNum3, "+" + offer.nameDoller);
        if (m_goldNum1) {
            m_goldNum1->setPositionY(m_goldNum1LayoutY);
        }
    } else {
        goldstore::show(m_goldAddNum3, false);
        // Measured from the second icon, which this method does not move, so repeated refills give
        // the same height.
        if (m_goldIconSpr1 && m_goldIconSpr2) {
            m_goldIconSpr1->setPositionY(m_goldIconSpr2->getPositionY() - kNoExtraDrop);
        }
        if (m_goldNum1) {
            m_goldNum1->setPositionY(m_goldNum1LayoutY - kNoExtraDrop);
        }
    }
    if (alternate) {
        // Comes after the nameDoller branch so that a positive bonus wins: it shows the label
        // again if that branch hid it, and replaces its text.
        if (offer.bonusGold > 0) {
            goldstore::show(m_goldAddNum3, true);
            goldstore::setText(m_goldAddNum3, fmt::format("+{}", RV_CMD_ITOA(offer.bonusGold)));
        }
        goldstore::setText(m_goldNum1, RV_CMD_ITOA(offer.baseGold));
    } else {
        goldstore::setText(m_goldNum1, offer.goldDoller);
    }
    if (m_iconNode1) {
        m_iconNode1->addChild(icon);
    }
}

// The offer needs no null test here, since init refuses to build a row without one.
void GoldPayItemWindow::onAllClick()
{
    goldstore::purchase(*m_goldSwapItem);
}

// The position is stored even for a touch outside m_touchNode, which is then refused.
bool GoldPayItemWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    m_touchBeganPos = touch->getLocation();
    return isNodeContainTouch(m_touchNode, touch);
}

// Only restores full scale; buying goes through onAllClick, not through the end of a touch.
void GoldPayItemWindow::onTouchEnded(engine::Touch*, engine::TouchEvent*)
{
    setScale(1.0F);
}

GoldPayItemWindow::~GoldPayItemWindow() = default;

GoldPayItemWindow::GoldPayItemWindow() = default;
