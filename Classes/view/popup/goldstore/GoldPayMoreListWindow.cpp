/*
 * Lists what one offer contains, in a popup that also shows its gold, prices and time left. The
 * window looks the offer up by id, fills the labels, then stacks one row cell for each parsed
 * entry in a scroll view, passing a running height from the items on to the equipment; the total
 * sizes and positions the list. While the window is shown, a tick each second updates the
 * countdown and moves a lapsed end forward by a day in the shared offer object. Buying looks the
 * offer up again by id instead of using the one held for display.
 */
#include "view/popup/goldstore/GoldPayMoreListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "controller/main/PayNpUtils.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace {

constexpr std::string_view kWindowLayout = "MoneyInfoListWindow";
constexpr std::string_view kAlternateLayout = "MoneyInfoListWindowAndroid";
constexpr const char* kTitleKey = "103002";

// Tells the row which of the offer's two contents strings its entry came from.
enum ContentsKind { kItemEntries = 0, kEquipmentEntries = 1 };

} // namespace

// --- one row ---------------------------------------------------------------------------------------------------------

bool GoldPayMoreListCell::init(int id, int count, int kind)
{
    // The row takes its size from m_mainNode because addRows stacks by content height; with no
    // height, rows would land on top of each other.
    loadLayoutFile(kLayout, this, this);
    if (m_mainNode) {
        setContentSize(m_mainNode->getContentSize());
    }
    if (kind == kItemEntries) {
        goldstore::drawContents({id, count}, m_iconNode, m_nameLabel, m_numLabel, kIconSide, kIconSide);
    }
    return true;
}

void GoldPayMoreListCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_mainNode", m_mainNode);
}

// --- the window ------------------------------------------------------------------------------------------------------

bool GoldPayMoreListWindow::init(int offerId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Captures nothing, so it does not depend on the window still existing when it runs.
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    m_offerId = offerId;
    const bool alternate = goldstore::isAlternateEdition();
    if (engine::Node* root = loadLayoutFile(alternate ? kAlternateLayout : kWindowLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    goldstore::setText(m_nameLabel, langText(kTitleKey));

    // The scroll view is made even when m_infoList is missing, because addRows and the sizing
    // further down use m_listView without a test.
    const engine::Size listSize = m_infoList ? m_infoList->getContentSize() : engine::Size();
    m_listView = engine::ScrollView::create(listSize);
    m_listView->setDirection(engine::ScrollView::Direction::Vertical);
    m_listView->setSwallowsTouches(false);
    if (m_infoList) {
        m_infoList->addChild(m_listView);
    }

    // A lookup miss leaves an empty window: the openers name offers that exist, and nothing is added to the map.
    m_offer = goldstore::offerById(std::to_string(offerId));
    // A blank offer takes the place of a missing one, so m_offer is never null for the rest of
    // init or for the tick, which dereferences it every second.
    if (!m_offer) {
        m_offer = std::make_shared<GoldSwapItem>();
    }
    const GoldSwapItem& offer = *m_offer;
    goldstore::setText(m_oldPriceLabel, PayNpUtils::getDollarTextMulti(offer, true));
    goldstore::setText(m_newPriceLabel, PayNpUtils::getDollarTextMulti(offer, false));
    // Hides only the display; the tick keeps running for a monthly card too.
    if (offer.type == goldstore::kMonthCard) {
        goldstore::show(m_countDownNode, false);
    }
    if (alternate) {
        if (offer.bonusGold > 0) {
            goldstore::setText(m_goldNumText2, fmt::format("+{}", RV_CMD_ITOA(offer.bonusGold)));
        }
        goldstore::setText(m_goldNumText, RV_CMD_ITOA(offer.baseGold));
    } else {
        goldstore::setText(m_goldNumText, offer.goldDoller);
    }

    // Running height of the list: both calls add to it, so the equipment starts where the items
    // stop, and the final value is the height of the whole content.
    int y = 0;
    addRows(offer.item, kItemEntries, y);
    addRows(offer.equipment, kEquipmentEntries, y);
    m_listView->setContentSize(engine::Size(listSize.width, static_cast<float>(y)));
    // Lines up the far end of the content with the view's height. A view 400 high with 1000 of
    // rows gets -600, as 1000 - 600 = 400; with only 100 of rows it gets 300, which again puts the
    // end at 400.
    m_listView->setContentOffset(engine::Vec2(0, listSize.height - static_cast<float>(y)), false);
    m_listView->setTouchEnabled(true);

    // The list and both buttons share one priority, while the window claims its own touches with
    // kTouchPriority.
    m_listView->setTouchPriority(kControlPriority);
    for (engine::ControlButton* button : {m_closeBtn.getObject(), m_costBtn.getObject()}) {
        if (button) {
            button->setTouchPriority(kControlPriority);
        }
    }
    // Stretches the line to the width of the old price, so it has to follow the setting of that
    // text: a sprite 50 wide and a label 120 wide give a scale of 2.4. The width test keeps the
    // division from dividing by zero.
    if (m_cellHongGang && m_oldPriceLabel && m_cellHongGang->getContentSize().width > 0) {
        m_cellHongGang->setScaleX(m_oldPriceLabel->getContentSize().width / m_cellHongGang->getContentSize().width);
    }
    claimTouches(kTouchPriority, true);
    // Runs one tick by hand so the time is filled before the first scheduled one, a second after
    // the window enters.
    onEnterFrame(0);
    return true;
}

// Adds a row for each entry and moves y past it. Three rows 80 high starting from 0 leave y at
// 240, where the next call goes on; empty contents leave y unchanged.
void GoldPayMoreListWindow::addRows(const std::string& contents, int kind, int& y)
{
    if (contents.empty()) {
        return;
    }
    for (const goldstore::ContentsEntry& entry : goldstore::parseContents(contents)) {
        auto* row = GoldPayMoreListCell::create(entry.id, entry.count, kind);
        row->setPosition(0, static_cast<float>(y));
        m_listView->addChild(row);
        // The sum is cut to a whole number after each row, so fractions do not build up: two rows
        // of 80.5 end at 160, not 161.
        y = static_cast<int>(static_cast<float>(y) + row->getContentSize().height);
    }
}

void GoldPayMoreListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_goldNumText", m_goldNumText);
    bind.member("m_goldNumText2", m_goldNumText2);
    bind.member("m_oldPriceLabel", m_oldPriceLabel);
    bind.member("m_newPriceLabel", m_newPriceLabel);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_cellHongGang", m_cellHongGang);
    bind.member("m_arrowSpr", m_arrowSpr);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_countDownNode", m_countDownNode);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_closeBtn", m_closeBtn);
    bind.handler("onClickCostBtn", this, &GoldPayMoreListWindow::onClickCostHandle);
    bind.handler("onClickCloseBtn", this, &GoldPayMoreListWindow::onClickCloseHandle);
}

// The tick is scheduled here and removed in onExit, so it runs only while the window is on stage.
void GoldPayMoreListWindow::onEnter()
{
    BasePopWindow::onEnter();
    schedule(&GoldPayMoreListWindow::onEnterFrame, 1.0F);
}

// Also clears the shared isLeavingApp flag, so the flag does not outlast the window.
void GoldPayMoreListWindow::onExit()
{
    WorldData::shared()->isLeavingApp = false;
    unschedule(&GoldPayMoreListWindow::onEnterFrame);
    BasePopWindow::onExit();
}

// Shows the time left, never below zero, and gives a lapsed offer another day. Each tick adds one
// day at most: an end two and a half days in the past takes three ticks to lie ahead again, and
// the label shows zero during those. The change is made in the object m_offer shares, so its other
// holders see the new end.
void GoldPayMoreListWindow::onEnterFrame(float)
{
    GoldSwapItem& offer = *m_offer;
    const int left = std::max(offer.end - WorldData::shared()->getWorldTime(), 0);
    goldstore::setText(m_timeLabel, RV_SECTOA(left));
    if (left <= 0) {
        // A day added to an end already near the last second an int holds would wrap it into the past.
        offer.end =
            offer.end > INT32_MAX - goldstore::kSecondsPerDay ? INT32_MAX : offer.end + goldstore::kSecondsPerDay;
        // The new day makes the offer open to buying again, so the mark is cleared and the button
        // enabled along with the new end.
        offer.bought = false;
        if (m_costBtn) {
            m_costBtn->setEnabled(true);
        }
    }
}

void GoldPayMoreListWindow::onClickCostHandle()
{
    // Bought as the map holds it now; an offer gone from the map buys nothing.
    if (const std::shared_ptr<GoldSwapItem> offer = goldstore::offerById(std::to_string(m_offerId))) {
        goldstore::purchase(*offer);
    }
}

void GoldPayMoreListWindow::onClickCloseHandle()
{
    // The window may be gone after its removal, so the notification that follows uses no member.
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(goldstore::kResumeScroll);
}

// Only the place where the finger lifts counts: a touch released outside m_touchNode closes the
// window, and where it began is not looked at.
void GoldPayMoreListWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (!isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

GoldPayMoreListCell::~GoldPayMoreListCell() = default;

GoldPayMoreListCell::GoldPayMoreListCell() = default;

GoldPayMoreListWindow::~GoldPayMoreListWindow() = default;

GoldPayMoreListWindow::GoldPayMoreListWindow() = default;
