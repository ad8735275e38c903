/*
 * Moves a strip of equally wide cards by dragging, by swiping to a neighbour and by stepping with
 * move_one_cell. A card at position p rests at offset -p times the card width, so the first rests
 * at 0 and later ones at negative offsets. Touch handling measures from the current index without
 * changing it, whereas stepping and snapping first read it anew from the card nearest the centre.
 * Both of these slide the container with an action and tell the delegate when it ends.
 */
#include "Ext/GUI/RVScrollTableViewZpv.h"

#include "Ext/GUI/RVModelLayer.h"
#include "view/guiExt/ArcScrollCellZpv.h"
#include "view/guiExt/ArcScrollViewZpv.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kSnapTime = 0.3F;
constexpr float kInertiaDecay = 0.8F;
constexpr float kInertiaStep = 0.5F;
constexpr float kInertiaStop = 0.00001F;
constexpr float kInertiaBound = 500;
constexpr float kSnapSlack = 30;
/// Larger than any distance between a card and the centre.
constexpr int kFarAway = 9999;

} // namespace

RVScrollTableViewZpv* RVScrollTableViewZpv::create(const engine::Size& viewSize, int cardWidth, int cardCount)
{
    auto* view = new RVScrollTableViewZpv();
    view->init(viewSize, nullptr);
    view->autorelease();
    // Width and count are still 0 while init runs, so an offset limit worked out during it comes
    // to 0.
    view->m_cardWidth = cardWidth;
    view->m_cardCount = cardCount;
    return view;
}

engine::Vec2 RVScrollTableViewZpv::minContainerOffset()
{
    // Five cards of 200 points give -800, the offset at which the fifth card rests.
    return {static_cast<float>((1 - m_cardCount) * m_cardWidth), 0};
}

engine::Vec2 RVScrollTableViewZpv::maxContainerOffset()
{
    return {static_cast<float>(m_cardWidth * m_cardCount), 0};
}

void RVScrollTableViewZpv::setContentOffset(engine::Vec2 offset, bool animated)
{
    engine::ScrollView::setContentOffset(offset, animated);
}

int RVScrollTableViewZpv::swipe(const engine::Touch* touch)
{
    return static_cast<int>(touch->getLocation().x - touch->getStartLocation().x);
}

int RVScrollTableViewZpv::clampTarget(int target)
{
    const auto last = static_cast<int>(minContainerOffset().x);
    // For five cards of 200 points, a target of 150 becomes 0 and one of -900 becomes -800.
    return std::max(std::min(target, 0), last);
}

bool RVScrollTableViewZpv::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_touchArea, touch)) {
        return false;
    }
    setTouchEnded(false);
    // Forgets the last drag's start, so that the first counted move of this touch takes the offset
    // afresh.
    m_dragStart = kNoDragStart;
    return true;
}

void RVScrollTableViewZpv::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_touchArea, touch)) {
        return;
    }
    const int dx = swipe(touch);
    if (std::abs(dx) <= kSwipeThreshold) {
        return;
    }
    // The offset is read once per drag. Each move changes it below, and dx is the whole swipe so
    // far, so adding dx to the changing offset would count the same distance repeatedly.
    if (m_dragStart == kNoDragStart) {
        m_dragStart = static_cast<int>(getContentOffset().x);
    }
    int target = m_dragStart + dx;
    // While the finger is down, the drag may reach the neighbouring card's resting offset but not
    // pass it. With cards of 200 points and current index 2, which rests at -400, it stops at -200
    // to the right and at -600 to the left.
    if (!isTouchEnded()) {
        if (dx > kSwipeThreshold) {
            target = std::min(target, (1 - m_currentIndex) * m_cardWidth);
        } else {
            target = std::max(target, -(m_currentIndex + 1) * m_cardWidth);
        }
    }
    setContentOffset({static_cast<float>(clampTarget(target)), 0}, false);
}

void RVScrollTableViewZpv::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isVisible()) {
        return;
    }
    setTouchEnded(true);
    const int dx = swipe(touch);
    if (std::abs(dx) <= kSwipeThreshold) {
        return;
    }
    // Measured from the current index and not from where the drag stopped, so a swipe of 11 points
    // and one of 300 both settle one card away. At either end the clamp brings the strip back to
    // the first or last card.
    const int target = dx > 0 ? (1 - m_currentIndex) * m_cardWidth : -(m_currentIndex + 1) * m_cardWidth;
    setContentOffset({static_cast<float>(clampTarget(target)), 0}, true);
}

// Only a card that was found is converted from its data index to a container position: the current index is already
// such a position, and converting it again when no card is found would mirror it onto the wrong card. A card
// without a record has no index to read and is passed over.
int RVScrollTableViewZpv::nearestPosition()
{
    int nearest = kFarAway;
    int index = m_currentIndex;
    for (engine::Node* child : getContainer()->getChildren()) {
        auto* card = dynamic_cast<ArcScrollCellZpv*>(child);
        if (!card || !card->getRecord()) {
            continue;
        }
        const int gap = card->getWorldGapX();
        // Only a smaller gap replaces the choice, so of two equally near cards the earlier child
        // wins. With 5 cards, data index 1 yields position 3.
        if (gap < nearest) {
            nearest = gap;
            index = card->getRecord()->getIndex();
            // Cards sit in reverse data order.
            index = m_cardCount - index - 1;
        }
    }
    return index;
}

void RVScrollTableViewZpv::slideTo(engine::ActionInterval* move)
{
    // The closing call comes after the move in the sequence, so a slide that is stopped early
    // never reaches scroll_ani_end.
    getContainer()->runAction(engine::Sequence::create(move, engine::CallFunc::create([this] { scroll_ani_end(); })));
}

void RVScrollTableViewZpv::move_one_cell(bool towardStart)
{
    // Read anew because a drag shifts the content without updating the index. From position 2 the
    // step then leads to 1 or 3, and at the ends it stays within 0 and the last card.
    m_currentIndex = nearestPosition();
    m_currentIndex = towardStart ? std::max(m_currentIndex - 1, 0) : std::min(m_currentIndex + 1, m_cardCount - 1);
    const engine::Vec2 target(static_cast<float>(-m_currentIndex * m_cardWidth), 0);
    // Tells the delegate before the slide sets off; scroll_ani_end tells it again once the cards
    // have come to rest.
    scroll_finish();
    slideTo(engine::EaseOut::create(engine::MoveTo::create(kCardMoveTime, target), kCardMoveEaseRate));
}

void RVScrollTableViewZpv::scroll_finish(engine::Node* /*node*/)
{
    if (engine::ScrollViewDelegate* delegate = getDelegate()) {
        delegate->scrollViewDidScroll(this);
    }
}

void RVScrollTableViewZpv::scroll_ani_end(engine::Node* node)
{
    scroll_finish(node);
    m_animationFinished = true;
}

void RVScrollTableViewZpv::scrolling_pos(float /*dt*/)
{
    // Truncating to a whole number brings the speed down to exactly 0: from 10 it runs 8, 6, 4, 3,
    // 2, 1, 0.
    m_inertiaSpeed = static_cast<int>(static_cast<float>(m_inertiaSpeed) * kInertiaDecay);
    engine::Node* container = getContainer();
    container->setPositionX(container->getPositionX() + static_cast<float>(m_inertiaSpeed) * kInertiaStep);
    scroll_finish();
    const float x = container->getPositionX();
    if (std::abs(static_cast<float>(m_inertiaSpeed)) <= kInertiaStop || x < -kInertiaBound || x > kInertiaBound) {
        // Stopped before the snap, so that no further step shifts the container while the action
        // is moving it.
        unschedule(&RVScrollTableViewZpv::scrolling_pos);
        set_scroll_postion();
    }
}

void RVScrollTableViewZpv::set_scroll_postion()
{
    const int remembered = m_currentIndex;
    m_currentIndex = nearestPosition();
    if (m_currentIndex == remembered && std::abs(m_snapFrom.x - m_snapTo.x) > kSnapSlack) {
        m_currentIndex += m_snapFrom.x > m_snapTo.x ? -1 : 1;
        m_currentIndex = std::clamp(m_currentIndex, 0, std::max(m_cardCount - 1, 0));
    }
    const engine::Vec2 target(static_cast<float>(-m_currentIndex * m_cardWidth), 0);
    slideTo(engine::EaseBackOut::create(engine::MoveTo::create(kSnapTime, target)));
}
