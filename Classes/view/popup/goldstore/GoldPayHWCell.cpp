/*
 * Shows one recharge offer as a cell with its gold, price, purchase limit and time left, and
 * passes taps on to the shared goldstore functions. init picks the layout, sets up the
 * monthly-card look and starts a one-second tick; updateData then fills in the offer and draws the
 * time at once through onEnterFrame. The tick ends itself when the offer's time is up. Package
 * contents open from the detail button or from a tap on either of two areas.
 */
#include "view/popup/goldstore/GoldPayHWCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/main/PayNpUtils.h"
#include "model/GoldSwapItem.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cstdlib>
#include <fmt/format.h>

namespace {

constexpr std::string_view kLayout = "MoneyAdItem";
constexpr std::string_view kAlternateLayout = "MoneyAdItemAndroid";
constexpr int kLimitDaily = 1;
constexpr int kLimitWeekly = 2;

} // namespace

bool GoldPayHWCell::init(std::shared_ptr<GoldSwapItem> offer)
{
    // Refused before anything is loaded, because updateData, the tick and the click handlers use
    // m_goldSwapItem without a check.
    if (!offer) {
        return false;
    }
    m_goldSwapItem = std::move(offer);
    loadLayoutFile(goldstore::isAlternateEdition() ? kAlternateLayout : kLayout, this, this);
    // m_cellNode is bound while the layout loads, so the size can be taken only after that.
    if (m_cellNode) {
        setContentSize(m_cellNode->getContentSize());
    }
    if (m_goldSwapItem->type == goldstore::kMonthCard) {
        // The casts give the list's elements one common type, engine::Node*, which the braces need
        // for the loop to compile.
        for (engine::Node* node :
             {static_cast<engine::Node*>(m_countDownNode.getObject()), m_exchangeGoldBGNode.getObject(),
              m_leftTopNode.getObject(), static_cast<engine::Node*>(m_detailBg.getObject()),
              static_cast<engine::Node*>(m_moreLabel.getObject()), m_priceCutNode.getObject()}) {
            // updateData runs later and sets m_detailBg and m_moreLabel again from the offer's
            // limit type, so for those two it has the last word.
            goldstore::show(node, false);
        }
        for (engine::Node* node :
             {m_monthCardBgNode.getObject(), m_priceNode.getObject(), m_monthCardNode.getObject()}) {
            goldstore::show(node, true);
        }
        goldstore::setText(m_monthDayLabel, langText("103203"));
        goldstore::setText(m_monthCardGive, langText("103202"));
    }
    goldstore::setTitleForAll(m_detailBtn, langText("103002"));
    listenTouches(kTouchPriority, false);
    // Started before updateData, whose closing onEnterFrame call can then stop the tick straight
    // away for an offer that has already ended.
    tickEverySecond(&GoldPayHWCell::onEnterFrame);
    updateData();
    return true;
}

// One set of names serves both layouts. updateData tests the nodes it uses directly, such as
// m_itemPicNode and m_contentBg, before touching them, so a node added here needs the same test if
// a layout may lack it.
void GoldPayHWCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_getGoldNumText2", m_getGoldNumText2);
    bind.member("m_percentLabel", m_percentLabel);
    bind.member("m_getLabel", m_getLabel);
    bind.member("m_moreLabel", m_moreLabel);
    bind.member("m_saleText", m_saleText);
    bind.member("m_TitleLabel", m_TitleLabel);
    bind.member("m_newPriceLabel", m_newPriceLabel);
    bind.member("m_priceLabel", m_priceLabel);
    bind.member("m_monthDayLabel", m_monthDayLabel);
    bind.member("m_monthCardGive", m_monthCardGive);
    bind.member("m_monthItemNameLabel", m_monthItemNameLabel);
    bind.member("m_getGoldNumText", m_getGoldNumText);
    bind.member("m_contentBg", m_contentBg);
    bind.member("m_detailBg", m_detailBg);
    bind.member("m_iconDIscountSpr", m_iconDIscountSpr);
    bind.member("m_cellHongGang", m_cellHongGang);
    bind.member("m_touchMoreNode1", m_touchMoreNode1);
    bind.member("m_touchMoreNode2", m_touchMoreNode2);
    bind.member("m_cellNode", m_cellNode);
    bind.member("m_countDownNode", m_countDownNode);
    bind.member("m_monthCardBgNode", m_monthCardBgNode);
    bind.member("m_monthCardNode", m_monthCardNode);
    bind.member("m_priceNode", m_priceNode);
    bind.member("m_exchangeGoldBGNode", m_exchangeGoldBGNode);
    bind.member("m_leftTopNode", m_leftTopNode);
    bind.member("m_priceCutNode", m_priceCutNode);
    bind.member("m_itemPicNode", m_itemPicNode);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_btnGivePackage", m_btnGivePackage);
    bind.member("m_detailBtn", m_detailBtn);
    bind.handler("onClickCostBtn", this, &GoldPayHWCell::onClickCostHandle);
    bind.handler("onClickGivePackageBtn", this, &GoldPayHWCell::onClickGivePackageHandle);
    bind.handler("onClickDetailBtn", this, &GoldPayHWCell::onClickDetailBtn);
}

void GoldPayHWCell::updateData()
{
    const GoldSwapItem& offer = *m_goldSwapItem;
    if (goldstore::isAlternateEdition()) {
        // Without a bonus the label is not written, so it keeps the text it had.
        if (offer.bonusGold > 0) {
            goldstore::setText(m_getGoldNumText2, fmt::format("+{}", RV_CMD_ITOA(offer.bonusGold)));
        }
        // This edition shows base gold and bonus apart, while the other one shows the single
        // ready-made goldDoller text.
        goldstore::setText(m_getGoldNumText, RV_CMD_ITOA(offer.baseGold));
    } else {
        goldstore::setText(m_getGoldNumText, offer.goldDoller);
    }
    goldstore::setText(m_percentLabel, offer.percent + "%");

    if (!offer.item.empty() && offer.type == goldstore::kMonthCard && m_itemPicNode) {
        std::vector<std::string> pieces;
        RVUsualMeths::splitStrByTag(offer.item, "|", pieces);
        if (!pieces.empty()) {
            // Only the first piece counts: "200|5" gives item 200. atoi returns 0 for text that
            // does not begin with a number.
            const int itemId = std::atoi(pieces.front().c_str());
            ToolDataInfo* record = ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId);
            engine::Sprite* icon =
                RVReloadRes::create_sprite(RVUsualMeths::getIconPath(RV_ITOA(itemId)), true, kLoadSpriteGoods);
            RVUsualMeths::setSpriteMaxSize(icon, kItemIconSide, true);
            icon->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            // Emptied first: a refill for another offer would otherwise draw its icon over the earlier one.
            m_itemPicNode->removeAllChildren();
            m_itemPicNode->addChild(icon);
            // An item without a record still gets its icon, with an empty name.
            goldstore::setText(m_monthItemNameLabel, record ? record->getName() : std::string());
        }
    }

    const std::string price = PayNpUtils::getDollarTextMulti(offer, false);
    goldstore::setText(m_getLabel, PayNpUtils::getDollarTextMulti(offer, true));
    goldstore::setText(m_newPriceLabel, price);
    goldstore::setText(m_priceLabel, price);

    // Limit types other than 1 and 2 hide both the label and its background. The text choice below
    // relies on this, as it treats whatever is not daily as weekly.
    const bool limited = offer.limitType == kLimitDaily || offer.limitType == kLimitWeekly;
    goldstore::show(m_detailBg, limited);
    goldstore::show(m_moreLabel, limited);
    if (limited) {
        goldstore::setText(m_moreLabel, langText(offer.limitType == kLimitDaily ? "103003" : "103004"));
    }
    goldstore::setText(m_TitleLabel, offer.name);
    // The strip takes the width of the m_getLabel text and keeps its own height, so this has to
    // come after that label has been given its price.
    if (m_cellHongGang && m_getLabel) {
        m_cellHongGang->setContentSize(
            engine::Size(m_getLabel->getContentSize().width, m_cellHongGang->getContentSize().height));
    }
    if (m_btnGivePackage) {
        m_btnGivePackage->setVisible(offer.canGive);
    }
    if (m_contentBg) {
        // The picture is the offer's image name plus a suffix: a name of "pack" loads
        // "pack_01.png".
        m_contentBg->setSpriteFrame(RVReloadRes::load_resource(goldstore::imageNameOf(offer) + "_01.png"));
    }
    // Draws the time now instead of leaving the label stale until the next tick.
    onEnterFrame(0);
}

void GoldPayHWCell::onEnterFrame(float)
{
    // The remaining time is worked out afresh from the world clock on each call, so a late or
    // skipped tick adds no error: end 1000 at time 940 gives 60.
    const int left = m_goldSwapItem->end - WorldData::shared()->getWorldTime();
    goldstore::setText(m_timeLabel, RV_SECTOA(left));
    // At exactly 0 the offer counts as over. The node stays hidden and the tick stopped, since
    // updateData neither shows the one nor restarts the other.
    if (left <= 0) {
        goldstore::show(m_countDownNode, false);
        stopTick();
    }
}

engine::Rect GoldPayHWCell::getCostBtnRect() const
{
    return goldstore::rectInNode(m_costBtn, this);
}

void GoldPayHWCell::onClickCostHandle()
{
    // buyLocked holds back only offers of type kGoldPack; for other types the purchase goes ahead
    // whatever the flag says.
    if (m_goldSwapItem->type == goldstore::kGoldPack && m_goldSwapItem->buyLocked) {
        return;
    }
    goldstore::purchase(*m_goldSwapItem);
}

void GoldPayHWCell::onClickGivePackageHandle()
{
    goldstore::giftOffer(*m_goldSwapItem);
}

void GoldPayHWCell::onClickDetailBtn()
{
    // Opens the contents without the type and item checks that onTouchEnded makes.
    goldstore::openPackageContents(*m_goldSwapItem, true);
}

bool GoldPayHWCell::insideTapAreas(engine::Touch* touch) const
{
    return isNodeContainTouch(m_touchMoreNode1, touch) || isNodeContainTouch(m_touchMoreNode2, touch);
}

bool GoldPayHWCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Stored before the area test, because onTouchEnded compares it with the point of release to
    // tell a tap from a drag.
    m_touchBeganPos = touch->getLocation();
    return insideTapAreas(touch);
}

void GoldPayHWCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    const GoldSwapItem& offer = *m_goldSwapItem;
    // The release must lie in a tap area as well, though not necessarily the one where the touch
    // began. Monthly cards and offers with no item text open nothing.
    if (!goldstore::isTap(m_touchBeganPos, touch->getLocation()) || offer.type == goldstore::kMonthCard ||
        !insideTapAreas(touch) || offer.item.empty()) {
        return;
    }
    goldstore::openPackageContents(offer, true);
}

GoldPayHWCell::~GoldPayHWCell() = default;

GoldPayHWCell::GoldPayHWCell() = default;
