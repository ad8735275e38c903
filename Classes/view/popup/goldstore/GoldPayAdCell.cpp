/*
 * Shows one store offer as an advertising page. The page picks a design from the offer's type and
 * theme, adds it as a child or lets a Lua package build it, and keeps the rectangle of the
 * design's buy button. The common design and the monthly card each hold the offer, refresh
 * themselves from it and pass purchases to the shared goldstore code. The monthly card also has a
 * popup form, and one flag set at init decides its layout, its handlers and how it treats touches.
 */
#include "view/popup/goldstore/GoldPayAdCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/main/PayNpUtils.h"
#include "controller/online/LuaManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/goldstore/GoldPayHWCell.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

/// The festival themes that show the offer as a gold card.
constexpr std::string_view kFestivals[] = {"thanksgiving", "winter", "christmas", "newyear", "silent",
                                           "throne",       "equip",  "lover",     "chunjie"};
// A reward of this type carries a nested dictionary with "id" and "num"; for the others "value" is
// itself the amount.
constexpr int kItemReward = 7;
// Matches the two holders and two labels that showMonthCardRewards takes; a larger value would
// index past its arrays.
constexpr std::size_t kRewardsShown = 2;
const engine::Size kComPage{540, 220};
const engine::Size kAdCardPage{540, 220};
const engine::Size kViewPage{540, 590};

bool isFestival(const std::string& theme)
{
    // The whole name has to match, case included: "winter" is a festival, "Winter" or "winter2" is
    // not.
    return std::ranges::find(kFestivals, theme) != std::end(kFestivals);
}

} // namespace

std::string monthCardTipText()
{
    std::string text = langText("101286");
    const std::string more = langText("101289");
    // The middle text is optional. Skipping it when empty gives two lines instead of three with a
    // blank one between them.
    if (!more.empty()) {
        text += "\n" + more;
    }
    return text + "\n" + langText("101288");
}

void showMonthCardRewards(const moonCardData& card, engine::Node* holder1, RVLabel* label1, engine::Node* holder2,
                          RVLabel* label2, float frameSide, float itemSide, float pictureSide)
{
    const engine::Array* rewards = card.rewardList;
    // A card without a reward list leaves the holders and labels as they were.
    if (!rewards) {
        return;
    }
    engine::Node* holders[] = {holder1, holder2};
    RVLabel* labels[] = {label1, label2};
    // With a single reward only the first holder and label are touched; the second pair keeps what
    // it had.
    const std::size_t shown = std::min(kRewardsShown, rewards->count());
    for (std::size_t i = 0; i < shown; ++i) {
        engine::Node* holder = holders[i];
        if (!holder) {
            continue;
        }
        // Emptied first, so that filling the same holder again replaces the old icon and does not
        // stack a new one on it.
        holder->removeAllChildren();
        // A side of 0 or less means no frame. The frame is added before the icon so that it lies
        // behind it.
        if (frameSide > 0) {
            engine::Sprite* frame = RVReloadRes::create_sprite("Items_icon_kuang.png");
            RVUsualMeths::setSpriteMaxSize(frame, static_cast<int>(frameSide), true);
            holder->addChild(frame);
        }
        const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(rewards->objectAtIndex(i));
        const int type = dict_read::integer(entry, "type");
        if (type == kItemReward) {
            const engine::Dictionary* value = RVUsualMeths::dynamciCaseDict(entry->objectForKey("value"));
            RVUsualMeths::addItemIconToNode(dict_read::integer(value, "id"), holder, engine::Size(itemSide, itemSide),
                                            nullptr, nullptr, nullptr);
            goldstore::setText(labels[i], "x " + dict_read::text(value, "num"));
        } else {
            engine::Sprite* picture =
                RVReloadRes::create_sprite(RewardNewManager::getInstance()->getPicByTypeHandle(type, 0));
            RVUsualMeths::setSpriteMaxSize(picture, static_cast<int>(pictureSide), true);
            holder->addChild(picture);
            goldstore::setText(labels[i], "x " + dict_read::text(entry, "value"));
        }
    }
}

// --- the page --------------------------------------------------------------------------------------------------------

bool GoldPayAdCell::init(std::shared_ptr<GoldSwapItem> offer)
{
    setContentSize(engine::Size(kPageWidth, kPageHeight));
    // A null offer is accepted here and gives an empty page; setData can fill the page later.
    setData(std::move(offer));
    return true;
}

void GoldPayAdCell::setData(std::shared_ptr<GoldSwapItem> offer)
{
    // The page can be given another offer at any time, so the old design and its button rectangle
    // are dropped before the null check. An empty page therefore keeps no buy area from the offer
    // before it.
    removeAllChildren();
    m_goldSwapItem = std::move(offer);
    m_costBtnRect = engine::Rect();
    if (!m_goldSwapItem) {
        return;
    }
    const GoldSwapItem& shown = *m_goldSwapItem;
    // The order of the cases matters. A monthly card wins over any theme, and a festival theme
    // wins over a Lua package: an offer with the theme "winter" gets the festival card even if a
    // valid package has that name.
    if (shown.type == goldstore::kAdMonthCard) {
        auto* design = MonthCardAdCell::create(m_goldSwapItem, true);
        addChild(design);
        design->setPositionY(kDesignY);
        m_costBtnRect = design->getCostBtnRect();
        return;
    }
    if (isFestival(shown.popupImage)) {
        auto* design = GoldPayHWCell::create(m_goldSwapItem);
        addChild(design);
        design->setPositionY(kDesignY);
        m_costBtnRect = design->getCostBtnRect();
        return;
    }
    LuaManager* packages = LuaManager::getInstance();
    // The package has to pass the check against the offer's md5. It then receives this page to
    // build on and reports the button rectangle itself, so no design cell is created here.
    if (packages->checkLuaValid(shown.popupImage, shown.md5)) {
        m_costBtnRect = packages->createExchangeAdvCell(this, shown.despriction());
        return;
    }
    auto* design = GoldPayAdComCell::create(m_goldSwapItem);
    addChild(design);
    design->setPositionY(kDesignY);
    m_costBtnRect = design->getCostBtnRect();
}

// --- the common design
// -------------------------------------------------------------------------------------------------

bool GoldPayAdComCell::init(std::shared_ptr<GoldSwapItem> offer)
{
    // The update, tick and click methods use the offer without a null check, so a cell must never
    // exist without one.
    if (!offer) {
        return false;
    }
    m_goldSwapItem = std::move(offer);
    loadLayoutFile(kLayout, this, this);
    setContentSize(kComPage);
    goldstore::show(m_getLabel, false);
    if (m_newPriceLabel && m_costBtn) {
        m_newPriceLabel->setPositionX(m_costBtn->getPositionX());
    }
    listenTouches(kTouchPriority, false);
    // Has to come before updateData, which calls onEnterFrame at once. For an offer that has
    // already ended that call stops the tick; started afterwards, the tick would keep running.
    tickEverySecond(&GoldPayAdComCell::onEnterFrame);
    updateData();
    return true;
}

void GoldPayAdComCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_getGoldNumText", m_getGoldNumText);
    bind.member("m_percentLabel", m_percentLabel);
    bind.member("m_moreLabel", m_moreLabel);
    bind.member("m_touchMoreNode1", m_touchMoreNode1);
    bind.member("m_getLabel", m_getLabel);
    bind.member("m_newPriceLabel", m_newPriceLabel);
    bind.member("m_touchMoreNode2", m_touchMoreNode2);
    bind.member("m_showMoreNode", m_showMoreNode);
    bind.member("m_showMoneyNode", m_showMoneyNode);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_btnGivePackage", m_btnGivePackage);
    bind.handler("onClickCostBtn", this, &GoldPayAdComCell::onClickCostHandle);
    bind.handler("onClickGivePackageBtn", this, &GoldPayAdComCell::onClickGivePackageHandle);
}

void GoldPayAdComCell::updateData()
{
    const GoldSwapItem& offer = *m_goldSwapItem;
    // The figure arrives as text and is converted so that it can be formatted as a number; text
    // that does not start with a number shows as 0.
    goldstore::setText(m_getGoldNumText, RV_CMD_ITOA(std::atoi(offer.goldDoller.c_str())));
    goldstore::setText(m_percentLabel, offer.percent + "%");
    // An offer without item text has nothing to list, so the caption is cleared, its node hidden
    // and the money node moved to kNoContentsY. onTouchEnded applies the same condition before it
    // opens the contents.
    const bool lists = !offer.item.empty();
    goldstore::setText(m_moreLabel, lists ? langText("220148") : std::string());
    goldstore::show(m_showMoreNode, lists);
    if (m_showMoneyNode) {
        m_showMoneyNode->setPositionY(lists ? 0 : kNoContentsY);
    }
    goldstore::setText(m_newPriceLabel, PayNpUtils::getDollarText(offer.dollar));
    if (m_btnGivePackage) {
        m_btnGivePackage->setVisible(offer.canGive);
    }
    // Fills in the countdown right away; otherwise the label would wait for the first tick.
    onEnterFrame(0);
}

void GoldPayAdComCell::onEnterFrame(float)
{
    const GoldSwapItem& offer = *m_goldSwapItem;
    const int now = WorldData::shared()->getWorldTime();
    const int toEnd = offer.end - now;
    int left = toEnd;
    // An offer with a period of at least one hour counts down to the end of the current period,
    // not to its final end. With 24 hours and 200000 seconds to go, the period is 86400, two whole
    // periods are taken off, and 27200 seconds are shown.
    if (offer.time >= 1) {
        // The division tests for overflow before multiplying. A period too long for an int is
        // capped at INT32_MAX, which in practice leaves the full time to the end on display.
        const int period =
            offer.time > INT32_MAX / goldstore::kSecondsPerHour ? INT32_MAX : offer.time * goldstore::kSecondsPerHour;
        left = offer.end - period * (toEnd / period) - now;
    }
    goldstore::setText(m_timeLabel, RV_SECTOA(left));
    // Tests the final end and not the displayed time, which also reaches 0 at the boundary between
    // two periods.
    if (toEnd <= 0 && !m_closedOnEnd) {
        // Once: closing every window again each second would close what the player opens next.
        m_closedOnEnd = true;
        stopTick();
        PopupWindowManager::getInstance()->removeAllPopupView();
    }
}

engine::Rect GoldPayAdComCell::getCostBtnRect() const
{
    return goldstore::rectInNode(m_costBtn, this);
}

void GoldPayAdComCell::onClickCostHandle()
{
    // The lock applies to gold packs alone; an offer of another type goes on to the purchase even
    // with buyLocked set.
    if (m_goldSwapItem->type == goldstore::kGoldPack && m_goldSwapItem->buyLocked) {
        return;
    }
    goldstore::purchase(*m_goldSwapItem);
}

void GoldPayAdComCell::onClickGivePackageHandle()
{
    goldstore::giftOffer(*m_goldSwapItem);
}

bool GoldPayAdComCell::insideTapAreas(engine::Touch* touch) const
{
    return isNodeContainTouch(m_touchMoreNode1, touch) || isNodeContainTouch(m_touchMoreNode2, touch);
}

bool GoldPayAdComCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Refusing the touch here means that no end event follows for it, so onTouchEnded can rely on
    // m_touchBeganPos being set.
    if (!insideTapAreas(touch)) {
        return false;
    }
    m_touchBeganPos = touch->getLocation();
    return true;
}

void GoldPayAdComCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    // Three things must hold: the finger stayed close enough to its start to count as a tap, it
    // was lifted inside one of the two areas, and the offer has contents to show.
    if (goldstore::isTap(m_touchBeganPos, touch->getLocation()) && insideTapAreas(touch) &&
        !m_goldSwapItem->item.empty()) {
        goldstore::openPackageContents(*m_goldSwapItem, true);
    }
}

// --- the monthly card
// --------------------------------------------------------------------------------------------------

bool MonthCardAdCell::init(std::shared_ptr<GoldSwapItem> offer, bool adLayout)
{
    // Refused for the same reason as in the common design: the later methods use the offer
    // unchecked.
    if (!offer) {
        return false;
    }
    m_goldSwapItem = std::move(offer);
    // Must be set before the layout is loaded, because bindLayout reads it to decide which
    // handlers to register.
    m_adLayout = adLayout;
    loadLayoutFile(adLayout ? kAdLayout : kViewLayout, this, this);
    setContentSize(adLayout ? kAdCardPage : kViewPage);
    if (!adLayout) {
        goldstore::setText(m_lblTitle, langText("101281"));
    }
    goldstore::setText(m_moreLabel, langText("101287"));
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    listenTouches(kTouchPriority, false);
    tickEverySecond(&MonthCardAdCell::onEnterFrame);
    updateData();
    return true;
}

void MonthCardAdCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_percentLabel", m_percentLabel);
    bind.member("m_nodeItem1", m_nodeItem1);
    bind.member("m_nodeItem2", m_nodeItem2);
    bind.member("m_lblItem1", m_lblItem1);
    bind.member("m_lblItem2", m_lblItem2);
    bind.member("m_moreLabel", m_moreLabel);
    bind.member("m_btnTip", m_btnTip);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_touchSprite", m_touchSprite);
    bind.member("m_lblTitle", m_lblTitle);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onClickCostBtn", this, &MonthCardAdCell::onClickCostHandle);
    // Only the popup form binds close and tip handlers. On the advertising page the tip is reached
    // through onTouchEnded, which tests m_btnTip itself.
    if (!m_adLayout) {
        bind.handler("onCloseBtnClick", this, &MonthCardAdCell::onClickCloseHandle);
        bind.handler("onTipClick", this, &MonthCardAdCell::onClickTip);
    }
}

void MonthCardAdCell::updateData()
{
    const GoldSwapItem& offer = *m_goldSwapItem;
    // Done before the card lookup, so the button shows its price even when no card is found for
    // the offer.
    if (m_costBtn) {
        setButtonTitle(m_costBtn,
                       RegionalController::shared()->getLangForKey1("101245", PayNpUtils::getDollarText(offer.dollar)),
                       goldstore::kTitleFit, goldstore::kTitleMinScale, false);
    }
    const auto& cards = WorldData::shared()->monthCards;
    const auto found = cards.find(offer.id);
    // Cards are keyed by the offer's id. With no entry, or a null one, the total and the rewards
    // are left unset.
    if (found == cards.end() || !found->second) {
        return;
    }
    const moonCardData& card = *found->second;
    goldstore::setText(m_percentLabel, RV_ITOA(card.getTotalCount()));
    const float side = m_adLayout ? kAdIconSide : kViewIconSide;
    // Item icons and other pictures are both smaller than the frame by kIconInset, so its border
    // stays visible around them.
    showMonthCardRewards(card, m_nodeItem1, m_lblItem1, m_nodeItem2, m_lblItem2, side, side - kIconInset,
                         side - kIconInset);
}

engine::Rect MonthCardAdCell::getCostBtnRect() const
{
    return goldstore::rectInNode(m_costBtn, this);
}

void MonthCardAdCell::onClickCostHandle()
{
    goldstore::purchase(*m_goldSwapItem);
    // The popup form closes once the purchase has been handed over; the advertising page stays
    // where it is.
    if (!m_adLayout) {
        PopupWindowManager::getInstance()->removeLastPopupView();
    }
}

void MonthCardAdCell::onClickCloseHandle()
{
    PopupWindowManager::getInstance()->removeLastPopupView();
}

void MonthCardAdCell::onClickTip()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(monthCardTipText(), engine::TextHAlignment::Center), false, true, nullptr);
}

bool MonthCardAdCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // The popup form claims every touch, since it has to notice one that ends outside its panel.
    // The advertising page takes only those that start on m_touchSprite.
    if (!m_adLayout) {
        return true;
    }
    if (!isNodeContainTouch(m_touchSprite, touch)) {
        return false;
    }
    m_touchBeganPos = touch->getLocation();
    return true;
}

void MonthCardAdCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (!m_adLayout) {
        // The popup closes on any touch lifted outside m_touchNode. Where the touch began and how
        // far it moved do not count, which is why onTouchBegan stores no position for this form.
        if (!isNodeContainTouch(m_touchNode, touch)) {
            PopupWindowManager::getInstance()->removeLastPopupView();
        }
        return;
    }
    // Both tests are needed: the touch may have begun anywhere on m_touchSprite, and a drag that
    // happens to end on the tip button must not open the tip.
    if (goldstore::isTap(m_touchBeganPos, touch->getLocation()) && isNodeContainTouch(m_btnTip, touch)) {
        onClickTip();
    }
}

GoldPayAdComCell::~GoldPayAdComCell() = default;

GoldPayAdComCell::GoldPayAdComCell() = default;

MonthCardAdCell::~MonthCardAdCell() = default;

MonthCardAdCell::MonthCardAdCell() = default;

GoldPayAdCell::~GoldPayAdCell() = default;

GoldPayAdCell::GoldPayAdCell() = default;
