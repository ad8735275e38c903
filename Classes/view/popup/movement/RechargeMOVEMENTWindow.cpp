/*
 * Shows store offers as full-width pages on one horizontal strip, turned by arrows or by dragging.
 * popupOffers picks and sorts the offers, and initRechargeACTVCell builds a page, a mark and the
 * arrows from that list. m_currentPage, counted from 1, is the shared state: pageX turns it into
 * the strip's position, moveParNodeToPos slides there, and refresh then updates arrows and marks.
 * Code that turns a page therefore changes m_currentPage first and starts the slide afterwards. A
 * tap beside the card, or the close notice, removes the window.
 */
#include "view/popup/movement/RechargeMOVEMENTWindow.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "controller/event/MovementController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/goldstore/GoldPaySaleView.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kArrow = "button_slide_01.png";
constexpr const char* kArrowDisabled = "button_slide_03.png";
constexpr const char* kMark = "durodedo_guanli_dian.png";
constexpr const char* kMarkFilled = "durodedo_guanli_dian1.png";
const engine::Size kArrowSize{39, 74};
constexpr float kArrowInset = 30;
// The strip lies above the arrows, so a page covers an arrow where the two overlap.
constexpr int kStripZ = 3;
constexpr int kArrowZ = 2;
const engine::Size kPageSize{640, 852};
/// The sheets of the page marks and of the arrows.
constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kSheets[] = {502, 517};

engine::ControlButton* makeArrow()
{
    auto* button = engine::ControlButton::create(RVReloadRes::create_scale_9sprite(kArrow));
    if (!button) {
        return nullptr;
    }
    button->setPreferredSize(kArrowSize);
    // Each state gets a sprite of its own, since a node can have only one parent. Only the
    // disabled state looks different.
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite(kArrow), engine::ControlState::Highlighted);
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite(kArrow), engine::ControlState::Selected);
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite(kArrowDisabled),
                                        engine::ControlState::Disabled);
    button->setPreferredSize(kArrowSize);
    return button;
}

} // namespace

RechargeMOVEMENTWindow::RechargeMOVEMENTWindow() = default;
RechargeMOVEMENTWindow::~RechargeMOVEMENTWindow() = default;

bool RechargeMOVEMENTWindow::init(int openingValue)
{
    m_openingValue = openingValue;
    return initRechargeACTVCell();
}

std::vector<engine::RefPtr<PopupData>> RechargeMOVEMENTWindow::popupOffers()
{
    std::vector<engine::RefPtr<PopupData>> list;
    const int32_t now = WorldData::shared()->getWorldTime();
    for (const auto& [id, offer] : WorldData::shared()->storeOffers) {
        if (!offer) {
            continue;
        }
        const bool card = offer->type == kMonthCardType && offer->popup > 0;
        // A sale must also be purchasable by its canBuyCode and not yet over; a month card is not
        // checked for either.
        const bool sale = offer->type == kOfferType && offer->popup > 0 && offer->canBuyCode == 0 && offer->end > now;
        if (card || sale) {
            list.emplace_back(PopupData::create(offer->popup, offer->id));
        }
    }
    // Neighbours swap only when the left one is strictly smaller: equal values keep the offers' id order.
    for (size_t pass = 0; pass + 1 < list.size(); ++pass) {
        for (size_t i = 0; i + 1 < list.size() - pass; ++i) {
            if (list[i]->sortValue < list[i + 1]->sortValue) {
                std::swap(list[i], list[i + 1]);
            }
        }
    }
    return list;
}

bool RechargeMOVEMENTWindow::initRechargeACTVCell()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(kShadeOpacity);
    for (const int sheet : kSheets) {
        holdSheet(kCommonSheet, sheet);
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    const float w = screen.width;
    const float h = screen.height;
    setContentSize(screen);
    MovementController::getInstance()->showMovementMonthCard();
    m_dragState = kUndecided;
    m_pageCount = 0;
    m_currentPage = 0;

    engine::Node* content = engine::Node::create();
    content->setPosition({0, kContentRise});
    addChild(content);
    m_strip = engine::Node::create();
    m_strip->setPosition({0, 0});
    content->addChild(m_strip, kStripZ);

    const std::vector<engine::RefPtr<PopupData>> pages = popupOffers();
    m_pageCount = static_cast<int>(pages.size());
    // Stays 1 even without offers, which keeps pageX at 0 and both arrow conditions in refresh
    // false.
    m_currentPage = 1;
    const auto& offers = WorldData::shared()->storeOffers;
    for (size_t k = 0; k < pages.size(); ++k) {
        const std::string& id = pages[k]->offerId;
        const auto offer = offers.find(id);
        if (id.empty() || offer == offers.end()) {
            continue;
        }
        GoldPaySaleView* view = GoldPaySaleView::create(offer->second, 1);
        if (!view) {
            continue;
        }
        // Page centres lie one screen width apart: 320, 960 and 1600 on a screen 640 wide. Moving
        // the strip by -640 brings the second to the centre.
        const float x = w / 2 + w * static_cast<float>(k);
        // Taller screens set the page lower. The anchor of 0.6 drops it by a tenth of its height,
        // 85.2 for a page of 852, and the last case takes off 60 more.
        if (h < 900) {
            view->setAnchorPoint({0.5f, 0.5f});
            view->setPosition({x, h / 2});
        } else if (h > 900 && h < 961) {
            view->setAnchorPoint({0.5f, 0.6f});
            view->setPosition({x, h / 2});
        } else {
            view->setAnchorPoint({0.5f, 0.6f});
            view->setPosition({x, h / 2 - 60});
        }
        view->setContentSize(kPageSize);
        m_strip->addChild(view);
        // The first page's card stands for all pages. Its area hangs on the content node rather
        // than the strip, so it stays put while pages slide. It is measured while the strip is
        // still at 0, before the opening page is applied.
        if (k == 0) {
            if (engine::Node* card = view->getTouchNode()) {
                m_cardArea = engine::Node::create();
                m_cardArea->setContentSize(card->getContentSize());
                m_cardArea->setAnchorPoint({0.5f, 0.5f});
                m_cardArea->setPosition(card->getParent()->convertToWorldSpace(card->getPosition()));
                content->addChild(m_cardArea);
            }
        }
        // Opens on the offer the world data asks for; a match at k = 2 gives page 3.
        if (id == WorldData::shared()->payPopupId) {
            m_currentPage = static_cast<int>(k) + 1;
        }
    }
    m_strip->setPositionX(pageX());

    // With fewer than two pages the arrows stay null, which is why later code tests them before
    // use.
    if (m_pageCount >= 2) {
        m_leftArrow = makeArrow();
        m_rightArrow = makeArrow();
        if (m_leftArrow && m_rightArrow) {
            m_leftArrow->setPosition({kArrowInset, h / 2});
            m_leftArrow->addTargetWithActionForControlEvents(this, &RechargeMOVEMENTWindow::onMoveLeftClick,
                                                             engine::ControlEvent::TouchUpInside);
            content->addChild(m_leftArrow, kArrowZ);
            m_rightArrow->setPosition({w - kArrowInset, h / 2});
            // Both arrows share one picture, so the right one is turned round.
            m_rightArrow->setRotation(180);
            m_rightArrow->addTargetWithActionForControlEvents(this, &RechargeMOVEMENTWindow::onMoveRightClick,
                                                              engine::ControlEvent::TouchUpInside);
            content->addChild(m_rightArrow, kArrowZ);
        }
    }

    // n marks span n - 1 gaps, centred on the screen: three marks sit one spacing left of the
    // middle, on it, and one spacing right.
    const float span = kMarkSpacing * static_cast<float>(m_pageCount) - kMarkSpacing;
    const float firstX = w / 2 - span / 2;
    const float cardHeight = m_cardArea ? m_cardArea->getContentSize().height : 0.0f;
    // Uses the same anchor fractions as the pages to put the marks at the card's lower edge. With
    // a height of 852 and a card of 700, y is 426 - 350 = 76.
    const float y = h / 2 - (h < 900 ? 0.5f : 0.6f) * cardHeight;
    for (int l = 0; l < m_pageCount; ++l) {
        engine::Sprite* mark = RVReloadRes::create_sprite(kMark);
        mark->setPosition({firstX + kMarkSpacing * static_cast<float>(l), y});
        mark->setAnchorPoint({0.5f, 0.5f});
        content->addChild(mark);
        // Kept in page order, because refresh matches index l with page l + 1.
        m_pageMarks.emplace_back(mark);
    }
    refresh();
    return true;
}

void RechargeMOVEMENTWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    observeUntilExit(kCloseNotice, &RechargeMOVEMENTWindow::closeViewHandler);
}

// Strip position that centres the current page: on a screen 640 wide, page 3 gives -1280.
float RechargeMOVEMENTWindow::pageX() const
{
    return -engine::Director::getInstance().getWinSize().width * static_cast<float>(m_currentPage - 1);
}

// Brings arrows and marks in line with m_currentPage. It also switches back on the arrows that
// onTouchBegan disabled, so a touch that leaves the window open has to end in a call to it.
void RechargeMOVEMENTWindow::refresh()
{
    if (m_leftArrow) {
        m_leftArrow->setEnabled(m_currentPage > 1);
    }
    if (m_rightArrow) {
        m_rightArrow->setEnabled(m_currentPage < m_pageCount);
    }
    for (size_t l = 0; l < m_pageMarks.size(); ++l) {
        engine::Sprite* mark = m_pageMarks[l].get();
        // Clears the old fill first; otherwise a page left behind would keep its filled mark, and
        // repeated calls would stack new ones.
        mark->removeAllChildrenWithCleanup(true);
        if (static_cast<int>(l) + 1 == m_currentPage) {
            engine::Sprite* filled = RVReloadRes::create_sprite(kMarkFilled);
            filled->setAnchorPoint({0.5f, 0.5f});
            const engine::Size size = mark->getContentSize();
            filled->setPosition({size.width / 2, size.height / 2});
            mark->addChild(filled);
        }
    }
}

void RechargeMOVEMENTWindow::moveParNodeToPos(float duration)
{
    if (!m_strip) {
        return;
    }
    // Drops a slide still under way together with its pending refresh. The new sequence aims at
    // the latest m_currentPage and brings its own refresh.
    m_strip->stopAllActions();
    m_strip->runAction(engine::Sequence::create(
        {engine::MoveTo::create(duration, {pageX(), 0}), engine::CallFunc::create([this] { refresh(); })}));
}

void RechargeMOVEMENTWindow::onMoveLeftClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_currentPage <= 1) {
        return;
    }
    --m_currentPage;
    // pageX already reads the new page here. Time is distance over speed, so a strip that is
    // already part of the way there needs less time.
    moveParNodeToPos(std::abs((pageX() - m_strip->getPositionX()) / kSlideSpeed));
}

void RechargeMOVEMENTWindow::onMoveRightClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_currentPage >= m_pageCount) {
        return;
    }
    ++m_currentPage;
    moveParNodeToPos(std::abs((pageX() - m_strip->getPositionX()) / kSlideSpeed));
}

void RechargeMOVEMENTWindow::closeViewHandler(engine::Ref* /*object*/)
{
    dealRemoveSelf();
}

// Goes by position alone and does not ask whether the arrow is enabled; a missing arrow counts as
// not touched.
bool RechargeMOVEMENTWindow::onArrow(engine::Touch* touch) const
{
    return (m_leftArrow && isNodeContainTouch(m_leftArrow, touch)) ||
           (m_rightArrow && isNodeContainTouch(m_rightArrow, touch));
}

void RechargeMOVEMENTWindow::swallow(bool swallows)
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->setSwallowsTouches(this, swallows);
    }
}

bool RechargeMOVEMENTWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    m_dragState = kUndecided;
    // A touch on an arrow leaves both enabled so that the button can handle it. Elsewhere they are
    // disabled, which keeps them from being used during a drag.
    if (onArrow(touch)) {
        return true;
    }
    if (m_rightArrow) {
        m_rightArrow->setEnabled(false);
    }
    if (m_leftArrow) {
        m_leftArrow->setEnabled(false);
    }
    return true;
}

void RechargeMOVEMENTWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const float dx = touch->getLocation().x - m_touchStart.x;
    const float dy = touch->getLocation().y - m_touchStart.y;
    // The direction is settled once per touch, by the first movement beyond the slop, and holds
    // even if the finger turns back. A vertical drag leaves the strip still until the touch ends.
    if (m_dragState == kUndecided) {
        if (std::abs(dx) > kTapSlop) {
            // From here on the drag belongs to this window, so other touch targets do not react to
            // it as well; onTouchEnded undoes this.
            swallow(true);
            m_dragState = touch->getLocation().x > m_touchStart.x ? kTowardsRight : kTowardsLeft;
        } else if (std::abs(dy) > kTapSlop) {
            m_dragState = kVertical;
        }
    }
    if (m_dragState == kTowardsLeft && m_currentPage < m_pageCount) {
        // Adding the slop back makes the strip start from rest instead of jumping. If kTapSlop
        // were 10, a dx of -25 would move the strip by -15.
        m_strip->setPositionX(pageX() + dx + kTapSlop);
    } else if (m_dragState == kTowardsRight && m_currentPage > 1) {
        m_strip->setPositionX(pageX() + dx - kTapSlop);
    }
}

void RechargeMOVEMENTWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const float dx = touch->getLocation().x - m_touchStart.x;
    const float dy = touch->getLocation().y - m_touchStart.y;
    // A tap has to stay under the slop on both axes. One on the card or an arrow does not close
    // the window but runs on with offset 0, so the page stays the same.
    if (std::abs(dx) < kTapSlop && std::abs(dy) < kTapSlop && !(m_cardArea && isNodeContainTouch(m_cardArea, touch)) &&
        !onArrow(touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
        return;
    }
    float offset = 0;
    if (m_dragState == kTowardsLeft) {
        offset = dx + kTapSlop;
    } else if (m_dragState == kTowardsRight) {
        offset = dx - kTapSlop;
    }
    // A positive offset means the strip was pulled right, which uncovers the previous page. The
    // limits keep m_currentPage from passing either end.
    if (offset > kPageTurn && m_currentPage > 1) {
        --m_currentPage;
    } else if (offset < -kPageTurn && m_currentPage < m_pageCount) {
        ++m_currentPage;
    }
    // Runs even when the page did not change: it slides a short drag back into place, and its
    // refresh enables the arrows again after a tap on the card.
    moveParNodeToPos(std::abs((pageX() - m_strip->getPositionX()) / kSlideSpeed));
    m_dragState = kUndecided;
    swallow(false);
}
