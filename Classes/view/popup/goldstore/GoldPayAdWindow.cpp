/*
 * Fills a horizontal table with one page per recharge offer and moves it both from a timer and
 * from the window's own touches. refreshWindow rebuilds the id list, reloads the table and redraws
 * the dots; setButtonStatus then picks the current offer, sets its title and price and plans the
 * jump off a copied end page. Position is kept as the table's content offset: row i starts at x =
 * -540 * i. The button light is taken away before the strip moves and put back afterwards, because
 * it does not scroll with the pages.
 */
#include "view/popup/goldstore/GoldPayAdWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/main/PayNpUtils.h"
#include "controller/regional/RegionalController.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/ButtonLightEffect.h"
#include "view/popup/goldstore/GoldPayAdCell.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

constexpr float kTurnScrollSeconds = 0.5F;
constexpr float kSwipeLightDelay = 0.15F;
constexpr float kJumpDelayAfterSwipe = 0.2F;
// Longer than the 0.5 s scroll of an automatic turn, so the jump off a copied page comes after
// that scroll has ended.
constexpr float kJumpDelay = 0.6F;
constexpr float kErrorDelay = 0.3F;
constexpr float kLightDrop = -10;
constexpr float kLightPause = 2.0F;
constexpr const char* kCloseImage = "close";

} // namespace

// The layout is loaded first because it binds m_scrollContainer, whose size the table takes. The
// table and m_lightNode must both exist before refreshWindow, which uses them. Turning is not
// started here but in onEnter.
bool GoldPayAdWindow::init()
{
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const engine::Size viewSize = m_scrollContainer ? m_scrollContainer->getContentSize() : engine::Size();
    m_tableView = engine::TableView::create(this, viewSize);
    m_tableView->setDirection(engine::ScrollView::Direction::Horizontal);
    m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_tableView->setTouchMode(engine::Layer::TouchMode::OneByOne);
    m_tableView->setTouchPriority(kTablePriority);
    m_tableView->setDelegate(this);
    // The strip follows the window's own drags.
    m_tableView->setTouchEnabled(false);
    m_tableView->setSwallowsTouches(false);
    goldstore::setText(m_getLabel, RegionalController::shared()->getLangForKey1("230508", ""));
    if (m_scrollContainer) {
        m_scrollContainer->addChild(m_tableView);
    }
    // The light is a sibling of the scroll container, not a child of the table, so it has to be
    // placed in the coordinates of the container's parent.
    m_lightNode = engine::Node::create();
    if (m_scrollContainer && m_scrollContainer->getParent()) {
        m_scrollContainer->getParent()->addChild(m_lightNode);
    }
    m_lightNode->setVisible(false);

    listenTouches(kTouchPriority, false);
    observeWhileShown(goldstore::kPayReturn, [this](engine::Ref* object) { refreshWindow(object); });
    observeWhileShown(goldstore::kResumeScroll, [this](engine::Ref* object) { recoverScrollHandle(object); });
    observeWhileShown(goldstore::kStopScroll, [this](engine::Ref* object) { stopScrollHandle(object); });
    refreshWindow();
    return true;
}

// The strings have to match the names in the layout; the handler's name there is onClickCostBtn,
// although the method is onClickCostHandle.
void GoldPayAdWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_getLabel", m_getLabel);
    bind.member("m_newPriceLabel", m_newPriceLabel);
    bind.member("m_costBtn", m_costBtn);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_scrollContainer", m_scrollContainer);
    bind.member("m_bgNode", m_bgNode);
    bind.member("m_pageNode", m_pageNode);
    bind.handler("onClickCostBtn", this, &GoldPayAdWindow::onClickCostHandle);
}

void GoldPayAdWindow::onEnter()
{
    GoldStoreNode::onEnter();
    // Started whatever the number of pages; with fewer than two, the first tick stops the timer
    // again through setButtonStatus.
    startTurning();
}

void GoldPayAdWindow::onExit()
{
    stopTurning();
    GoldStoreNode::onExit();
}

void GoldPayAdWindow::startTurning()
{
    // Removing the timer first makes the interval count anew, so a touch puts the next turn off by
    // a full 10 s.
    unschedule(&GoldPayAdWindow::onPlayEnterFrame);
    schedule(&GoldPayAdWindow::onPlayEnterFrame, kTurnSeconds);
}

void GoldPayAdWindow::stopTurning()
{
    unschedule(&GoldPayAdWindow::onPlayEnterFrame);
}

// --- the table -------------------------------------------------------------------------------------------------------

engine::Size GoldPayAdWindow::tableCellSizeForIndex(engine::TableView*, unsigned idx)
{
    return idx < m_offerIds.size() ? engine::Size(kPageWidth, kRowHeight) : engine::Size();
}

engine::Size GoldPayAdWindow::cellSizeForTable(engine::TableView*)
{
    return {kPageWidth, kRowHeight};
}

// Called by doAddButtonLight as well as by the table. A reused row still carries the design of an
// earlier offer, so setData has to rebuild it before it is returned.
engine::TableViewCell* GoldPayAdWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_offerIds.size()) {
        return nullptr;
    }
    std::shared_ptr<GoldSwapItem> offer = goldstore::offerById(m_offerIds[idx]);
    if (auto* reused = dynamic_cast<GoldPayAdCell*>(table->dequeueCell())) {
        reused->setData(std::move(offer));
        return reused;
    }
    return GoldPayAdCell::create(std::move(offer));
}

unsigned GoldPayAdWindow::numberOfCellsInTableView(engine::TableView*)
{
    // Copied end pages count as rows: three offers give five.
    return static_cast<unsigned>(m_offerIds.size());
}

// --- the pages -------------------------------------------------------------------------------------------------------

void GoldPayAdWindow::generateDataHandle()
{
    m_offerIds.clear();
    WorldData* world = WorldData::shared();
    const int now = world->getWorldTime();
    // Keyed by id, so the monthly cards come out sorted by id.
    std::map<std::string, bool> cards;
    std::vector<std::shared_ptr<GoldSwapItem>> offers;
    for (const auto& [key, offer] : world->storeOffers) {
        if (!offer) {
            continue;
        }
        if (offer->type == goldstore::kAdMonthCard) {
            const auto card = world->monthCards.find(offer->id);
            // A monthly card gets a page when the player has no record for it, or when its
            // record's getsReward() is false.
            if (card == world->monthCards.end() || !card->second || !card->second->getsReward()) {
                cards[offer->id] = true;
            }
        } else if (!offer->bought && offer->end >= now && offer->type == goldstore::kGoldPack &&
                   offer->popupImage != kCloseImage) {
            // An offer whose end equals the current time still gets a page; one whose popup image
            // is "close" gets none, whatever its end.
            offers.push_back(offer);
        }
    }
    // Highest display priority first; equal ones keep their order.
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // An insertion by swaps: value stays the priority of the offer being placed, while
        // offers[i] carries the one pushed out. With 5, 3, 1 in place and 4 coming, 4 takes the
        // place of 3, 3 that of 1, and 1 ends in slot i. Reading the priority from offers[i]
        // inside the loop would break this.
        const int value = offers[i]->popup;
        for (std::size_t j = 0; j < i; ++j) {
            if (offers[j]->popup < value) {
                std::swap(offers[i], offers[j]);
            }
        }
    }
    for (const auto& offer : offers) {
        m_offerIds.push_back(offer->id);
    }
    // Each card is put at the very front, so the cards end up in reverse id order: a, b gives b,
    // a.
    for (const auto& [id, unused] : cards) {
        m_offerIds.insert(m_offerIds.begin(), id);
    }
    // A, B, C becomes C, A, B, C, A, so real pages start at row 1. Both ids are copied out
    // beforehand because growing the vector can invalidate references into it. A single page gets
    // no copies.
    if (m_offerIds.size() > 1) {
        const std::string first = m_offerIds.front();
        const std::string last = m_offerIds.back();
        m_offerIds.push_back(first);
        m_offerIds.insert(m_offerIds.begin(), last);
    }
}

void GoldPayAdWindow::refreshWindow(engine::Ref*)
{
    doAddButtonLight(false);
    // Has to be read before generateDataHandle refills the list. It is also true when the previous
    // fill found no offers.
    const bool firstFill = m_offerIds.empty();
    generateDataHandle();
    // Taken before the reload so that a refresh, for instance after a payment, leaves the player
    // on the page in view.
    const float remembered = m_tableView->getContentOffset().x;
    m_tableView->reloadData();
    const int n = m_offerIds.empty() ? 1 : static_cast<int>(m_offerIds.size());
    if (firstFill) {
        if (n > 1) {
            // Row 0 is the copy of the last page, so the first fill starts at row 1.
            m_tableView->setContentOffset(engine::Vec2(-kPageWidth, 0), false);
        }
    } else {
        // The list may have become shorter, which would put the remembered offset beyond its new
        // end.
        const float x =
            std::clamp(remembered, m_tableView->minContainerOffset().x, m_tableView->maxContainerOffset().x);
        m_tableView->setContentOffset(engine::Vec2(x, 0), false);
    }

    if (m_pageNode) {
        m_pageNode->removeAllChildren();
        const int count = n > 1 ? n - 2 : n;
        // Centres the dots on 0, leaving out the two copies. Three dots start at -30 (-30, 0, 30);
        // four start at -60 + 15 = -45 (-45, -15, 15, 45).
        m_firstDotX = -(count / 2) * static_cast<int>(kDotStep) + (count % 2 == 0 ? static_cast<int>(kDotStep) / 2 : 0);
        for (int k = 0; k < count; ++k) {
            engine::Sprite* dot = RVReloadRes::create_sprite("Recharge_fanye.png");
            dot->setPosition(static_cast<float>(m_firstDotX) + kDotStep * static_cast<float>(k), 0);
            m_pageNode->addChild(dot);
        }
        // removeAllChildren has taken the old mark off the node too, so a new one is made, and it
        // is added last to lie over the dots.
        m_pageMark = RVReloadRes::create_sprite("Recharge_fanye2.png");
        m_pageMark->setPosition(0, 0);
        m_pageNode->addChild(m_pageMark);
    }
    setButtonStatus(static_cast<int>(m_tableView->getContentOffset().x), false);
    doAddButtonLight(true);
}

// The offset passed in is where the strip is going, which may differ from where it is now: a turn
// or a swipe calls this while the scroll is still starting.
void GoldPayAdWindow::setButtonStatus(int offset, bool afterSwipe)
{
    const std::size_t count = m_offerIds.size();
    if (count < 2) {
        stopTurning();
    }
    if (count >= 1) {
        goldstore::show(m_bgNode, false);
    } else {
        goldstore::setText(m_titleLabel, langText("101242"));
        goldstore::show(m_bgNode, true);
    }
    // The sign is dropped and the division cuts off the rest, so -1080 gives row 2 and -700 gives
    // row 1.
    const std::size_t index = static_cast<std::size_t>(std::abs(offset) / static_cast<int>(kPageWidth));
    // Cleared first, so that the buy button does nothing when the row or its offer cannot be
    // found.
    m_goldSwapItem = nullptr;
    if (index >= count) {
        return;
    }
    if (std::shared_ptr<GoldSwapItem> offer = goldstore::offerById(m_offerIds[index])) {
        m_goldSwapItem = offer;
        if (m_titleNode) {
            m_titleNode->removeAllChildren();
        }
        goldstore::setText(m_titleLabel,
                           offer->type == goldstore::kAdMonthCard ? langText("101281") : langText(offer->name));
        goldstore::setText(m_newPriceLabel, PayNpUtils::getDollarText(offer->dollar));
    }
    if (count <= 1 || !m_pageMark) {
        return;
    }
    const float delay = afterSwipe ? kJumpDelayAfterSwipe : kJumpDelay;
    // With five rows for three offers, row 4 copies the first page and marks dot 0, row 0 copies
    // the last and marks dot 5 - 3 = 2, and rows 1 to 3 mark dots 0 to 2. The mark moves at once;
    // the strip itself jumps after the delay.
    if (index == count - 1) {
        m_pageMark->setPositionX(static_cast<float>(m_firstDotX));
        scheduleOnce(&GoldPayAdWindow::againGeneralData, delay);
    } else if (index == 0) {
        m_pageMark->setPositionX(static_cast<float>(m_firstDotX) + kDotStep * static_cast<float>(count - 3));
        scheduleOnce(&GoldPayAdWindow::generalFinishDataAgain, delay);
    } else {
        m_pageMark->setPositionX(static_cast<float>(m_firstDotX) + kDotStep * static_cast<float>(index - 1));
    }
}

void GoldPayAdWindow::againGeneralData(float)
{
    // The list may have been refilled since the jump was scheduled, and with fewer than two rows
    // there is no row 1 to go to.
    if (m_offerIds.size() < 2) {
        return;
    }
    doAddButtonLight(false);
    m_tableView->setContentOffset(engine::Vec2(-kPageWidth, 0), false);
    doAddButtonLight(true);
}

void GoldPayAdWindow::generalFinishDataAgain(float)
{
    doAddButtonLight(false);
    // The last real page is the last row but one: five rows give 1080 - 2700 = -1620, which is row
    // 3. The jump is not animated, since both rows show the same offer.
    m_tableView->setContentOffset(engine::Vec2(2 * kPageWidth - kPageWidth * static_cast<float>(m_offerIds.size()), 0),
                                  false);
    doAddButtonLight(true);
}

int GoldPayAdWindow::clampedTarget(float shift) const
{
    const float x = m_tableView->getContentOffset().x;
    // Truncation goes towards zero, so a negative quotient loses its fraction towards the earlier
    // page: -1140 / 540 = -2.11 gives -2 and a target of -1080. The limits below come after this
    // step, so the lower one can give a target that is not a multiple of 540.
    int target = static_cast<int>(std::trunc((x + shift) / kPageWidth)) * static_cast<int>(kPageWidth);
    const int lowest = static_cast<int>(m_tableView->minContainerOffset().x + kSwipe);
    if (target > 0) {
        target = 0;
    }
    if (target < lowest) {
        target = lowest;
    }
    return target;
}

void GoldPayAdWindow::onPlayEnterFrame(float)
{
    doAddButtonLight(false);
    // One page further: from -540 the sum is -1080, which gives row 2.
    const int target = clampedTarget(-kPageWidth);
    m_tableView->setContentOffsetInDuration(engine::Vec2(static_cast<float>(target), 0), kTurnScrollSeconds);
    // The light returns when the scroll is over, because doAddButtonLight works from the offset at
    // the time it runs.
    scheduleOnce(&GoldPayAdWindow::doShowButtonLight, kTurnScrollSeconds);
    setButtonStatus(target, false);
}

void GoldPayAdWindow::recoverScrollHandle(engine::Ref*)
{
    startTurning();
}

void GoldPayAdWindow::stopScrollHandle(engine::Ref*)
{
    // Stops only the timer. Drags still work, and the next touch on the strip starts the timer
    // again.
    stopTurning();
}

// --- the button light
// --------------------------------------------------------------------------------------------------

void GoldPayAdWindow::doAddButtonLight(bool show)
{
    if (!m_lightNode) {
        return;
    }
    m_lightNode->removeAllChildren();
    if (!show) {
        return;
    }
    // Rounds up, so between two rows the later one is taken: -700 gives row 2, where
    // setButtonStatus would give row 1.
    const double page = std::ceil(-m_tableView->getContentOffset().x / kPageWidth);
    if (page < 0 || static_cast<std::size_t>(page) >= m_offerIds.size()) {
        return;
    }
    // The page's row, from the window's own row factory, tells where its buy button stands.
    auto* row = dynamic_cast<GoldPayAdCell*>(tableCellAtIndex(m_tableView, static_cast<unsigned>(page)));
    const engine::Rect rect = row ? row->getCostBtnRect() : engine::Rect();
    if (rect.size.width <= 0 || rect.size.height <= 0) {
        return;
    }
    const engine::Vec2 base = m_scrollContainer ? m_scrollContainer->getPosition() : engine::Vec2();
    // The button's rectangle is relative to its page, and a page at rest begins at the container's
    // origin, so adding the container's position gives the place in the parent.
    m_lightNode->setPosition(base.x + rect.origin.x, base.y + rect.origin.y);
    m_lightNode->setContentSize(rect.size);
    auto* light = ButtonLightEffect::create(rect.size, engine::Color3B{255, 255, 255}, true, kLightPause, 0);
    light->setPosition(0, kLightDrop);
    m_lightNode->addChild(light);
    m_lightNode->setVisible(true);
}

void GoldPayAdWindow::doShowButtonLight(float)
{
    doAddButtonLight(true);
}

void GoldPayAdWindow::onClickCostHandle()
{
    // The offer is the one setButtonStatus chose last, so during a turn it is already the page
    // being scrolled to.
    if (m_goldSwapItem) {
        goldstore::purchase(*m_goldSwapItem);
    }
}

void GoldPayAdWindow::paymentError(engine::Ref*)
{
    scheduleOnce(&GoldPayAdWindow::doShowError, kErrorDelay);
}

void GoldPayAdWindow::doShowError(float)
{
    unschedule(&GoldPayAdWindow::doShowError);
}

float GoldPayAdWindow::markX() const
{
    return m_pageMark ? m_pageMark->getPositionX() : 0;
}

// --- drags -----------------------------------------------------------------------------------------------------------

bool GoldPayAdWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    if (!isNodeContainTouch(m_scrollContainer, touch)) {
        return false;
    }
    // A light still due from an earlier move would otherwise appear in the middle of this drag.
    unschedule(&GoldPayAdWindow::doShowButtonLight);
    startTurning();
    m_dragStartX = kNoDrag;
    return true;
}

void GoldPayAdWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent*)
{
    if (!isNodeContainTouch(m_scrollContainer, touch)) {
        return;
    }
    const int dx = static_cast<int>(touch->getLocation().x - touch->getStartLocation().x);
    if (std::abs(dx) <= static_cast<int>(kDragSlop)) {
        return;
    }
    doAddButtonLight(false);
    // The strip's offset is stored once, when the drag first passes the slop, since dx counts from
    // the start of the touch. kNoDrag (1000) cannot be mistaken for a stored offset that a drag
    // produced, as those end at 200.
    if (m_dragStartX == kNoDrag) {
        m_dragStartX = static_cast<int>(m_tableView->getContentOffset().x);
    }
    const int lowest = static_cast<int>(m_tableView->minContainerOffset().x);
    // A drag of -60 from -540 puts the strip at -600. It can be pulled up to 200 points past the
    // first row, but not below the table's minimum.
    const int x = std::max(std::min(m_dragStartX + dx, static_cast<int>(kMaxDragOffset)), lowest);
    m_tableView->setContentOffset(engine::Vec2(static_cast<float>(x), 0), false);
}

void GoldPayAdWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    const int d = static_cast<int>(touch->getStartLocation().x - touch->getLocation().x);
    // Released at -600 after a drag to the left, -1140 / 540 cuts to row 2, the next page.
    // Released at -480 after one to the right, -480 / 540 cuts to row 0, the previous page. A move
    // of at most 20 points adds half a page: -545 - 270 = -815 cuts to row 1, so the strip settles
    // back.
    const float shift = d > static_cast<int>(kSwipe)    ? -kPageWidth
                        : d < -static_cast<int>(kSwipe) ? 0
                                                        : -kPageWidth / 2;
    const int target = clampedTarget(shift);
    m_tableView->setContentOffset(engine::Vec2(static_cast<float>(target), 0), true);
    setButtonStatus(target, true);
    scheduleOnce(&GoldPayAdWindow::doShowButtonLight, kSwipeLightDelay);
}

GoldPayAdWindow::~GoldPayAdWindow() = default;

GoldPayAdWindow::GoldPayAdWindow() = default;
