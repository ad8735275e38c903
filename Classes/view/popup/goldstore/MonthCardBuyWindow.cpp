/*
 * Runs the monthly card's cell from set-up to payment. init keeps the offer, loads the layout,
 * fills it from the world state's card of the same id, and records the touch and notice requests
 * that the base class activates on entry. A touch shrinks the cell when it begins, and where it
 * ends decides between the tip and the purchase. The payment notice later comes back through
 * buySuccessBack, which passes it on only for this offer. The other methods use the offer
 * unchecked, so init must have succeeded first.
 */
#include "view/popup/goldstore/MonthCardBuyWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/goldstore/GoldPayAdCell.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>

MonthCardBuyWindow::MonthCardBuyWindow() = default;
MonthCardBuyWindow::~MonthCardBuyWindow() = default;

bool MonthCardBuyWindow::init(std::shared_ptr<GoldSwapItem> offer, bool, engine::Node* clipNode)
{
    if (!offer) {
        return false;
    }
    m_goldSwapItem = std::move(offer);
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    // A plain pointer that keeps nothing alive: the clip node must outlast the cell's touch
    // handling.
    m_clipNode = clipNode;
    loadLayoutFile(kLayout, this, this);
    if (m_touchNode) {
        setContentSize(m_touchNode->getContentSize());
    }
    goldstore::setText(m_moreLabel, langText("101287"));
    goldstore::setText(m_desText1, langText("101281"));
    updateData();
    if (m_btnInfo) {
        m_btnInfo->setTouchPriority(kInfoPriority);
    }
    // Touches are not swallowed, so other delegates can still follow the same finger.
    listenTouches(kTouchPriority, false);
    observeWhileShown(goldstore::kPayReturn, [this](engine::Ref* object) { buySuccessBack(object); });
    setClearsLeavingFlag(true);
    return true;
}

// Binds members only, with no click handler for the info button; onTouchEnded opens the tip
// instead.
void MonthCardBuyWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_lblItem1", m_lblItem1);
    bind.member("m_lblItem2", m_lblItem2);
    bind.member("m_percentLabel", m_percentLabel);
    bind.member("m_desText1", m_desText1);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_moreLabel", m_moreLabel);
    bind.member("m_nodeItem1", m_nodeItem1);
    bind.member("m_nodeItem2", m_nodeItem2);
    bind.member("m_btnInfo", m_btnInfo);
}

void MonthCardBuyWindow::updateData(engine::Ref*)
{
    const auto& cards = WorldData::shared()->monthCards;
    const auto found = cards.find(m_goldSwapItem->id);
    // With no card under the offer's id, the count and rewards stay as the layout left them.
    if (found == cards.end() || !found->second) {
        return;
    }
    const moonCardData& card = *found->second;
    goldstore::setText(m_percentLabel, RV_ITOA(card.getTotalCount()));
    goldstore::setText(m_desLabel, "D");
    showMonthCardRewards(card, m_nodeItem1, m_lblItem1, m_nodeItem2, m_lblItem2, 0, kItemSide, kPictureSide);
}

void MonthCardBuyWindow::buySuccessBack(engine::Ref* object)
{
    // The cast also gives null for a null object, so a notice without an id is ignored like one
    // for another offer.
    const auto* bought = dynamic_cast<engine::String*>(object);
    if (!bought || bought->getString() != m_goldSwapItem->id) {
        return;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        goldstore::kShowCommand, engine::String::create(m_goldSwapItem->id));
}

void MonthCardBuyWindow::onClickTip()
{
    PopupWindowManager::getInstance()->addPopupView(
        TipsWindow::create(monthCardTipText(), engine::TextHAlignment::Center), false, true, nullptr);
}

bool MonthCardBuyWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // The cell's bounds can reach past the visible area, so a touch on a hidden part is turned
    // away first.
    if (!isNodeContainTouch(m_clipNode, touch)) {
        return false;
    }
    m_touchBeganPos = touch->getLocation();
    const bool onCell = isNodeContainTouch(m_touchNode, touch);
    const bool onInfo = isNodeContainTouch(m_btnInfo, touch);
    if (onCell && !onInfo) {
        setScale(kPressedScale);
        return true;
    }
    // A touch on the info button is claimed too, without the shrinking, because onTouchEnded has
    // to see it to open the tip.
    return onCell && onInfo;
}

void MonthCardBuyWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    // Comes before the early return, or a cell let go after a drag would stay shrunk.
    setScale(1.0F);
    // Only vertical travel counts: from y 300, ending at 350 still acts and 351 does not.
    if (std::abs(touch->getLocation().y - m_touchBeganPos.y) > kVerticalSlop) {
        return;
    }
    // The info button is tested first because a point on it can also lie in the touch node, which
    // would start a purchase.
    if (isNodeContainTouch(m_btnInfo, touch)) {
        onClickTip();
    } else if (isNodeContainTouch(m_touchNode, touch)) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        goldstore::purchase(*m_goldSwapItem);
    }
}
