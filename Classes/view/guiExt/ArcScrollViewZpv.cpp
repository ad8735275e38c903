/*
 * Runs a horizontal strip of cards and reports which one is selected. Two numberings are in use:
 * `selectedIndex` counts in the caller's order, while `m_startIndex` is a position in the reversed
 * content. Setup reverses the records, and the first `onEnter` builds the cards, once the scroller
 * has a place in the scene. A selection then arrives either as a tap notice from a card or from
 * the scrolling after a released touch, when a card reaches the centre. Both paths store the index
 * first and then run `callback`.
 */
#include "view/guiExt/ArcScrollViewZpv.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/GUI/RVScrollTableViewZpv.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "view/guiExt/ArcScrollCellZpv.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

namespace {

constexpr engine::Size kScrollerSize{640, 852};
// With its anchor at the middle of its foot and its position at (0, 430), the strip covers x -320
// to 320 and y 430 to 720: x 0 is the scroller's centre line.
constexpr engine::Size kTouchStripSize{640, 290};
constexpr engine::Vec2 kTouchStripPosition{0, 430};
constexpr int kTouchStripZOrder = -1000;
constexpr engine::Size kPagingViewSize{640, 800};
/// The selected card is drawn over its neighbours.
constexpr int kStartCardZOrder = 100;

RVNotificationObserverManager& bus()
{
    return *RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

// `index` must be the record's place in the caller's order, since the scroller computes content
// positions from it. `rowId` is the key of the configuration row for conditions and costs.
ArcInfoZpv::ArcInfoZpv(int index, std::string name, std::string picture, bool locked, int pictureSize, int spareNumber,
                       std::string rowId, std::string spareText, bool spareFlag)
    : m_spareText(std::move(spareText)), m_spareFlag(spareFlag), m_index(index), m_name(std::move(name)),
      m_picture(std::move(picture)), m_locked(locked), m_pictureSize(pictureSize), m_spareNumber(spareNumber),
      m_rowId(std::move(rowId))
{
}

ArcScrollViewZpv::ArcScrollViewZpv(engine::Array* cards, int kind, int startIndex, int buildPosition)
    : m_kind(kind), m_startIndex(startIndex), m_buildPosition(buildPosition), m_cards(cards)
{
}

// `startIndex` is in the caller's order. The array is used directly, not copied: setup reverses it
// in place and the destructor empties it, so it can't be shared with another scroller.
ArcScrollViewZpv* ArcScrollViewZpv::create(engine::Array* cards, int kind, int startIndex, int buildPosition)
{
    auto* scroller = new ArcScrollViewZpv(cards, kind, startIndex, buildPosition);
    if (!scroller->initScroller()) {
        delete scroller;
        return nullptr;
    }
    scroller->autorelease();
    return scroller;
}

// The cells are let go before the records, because each card points to its record without owning
// it.
ArcScrollViewZpv::~ArcScrollViewZpv()
{
    if (m_cells) {
        m_cells->removeAllObjects();
    }
    if (m_cards) {
        m_cards->removeAllObjects();
    }
    if (m_tapArea) {
        m_tapArea->removeFromParentAndCleanup(true);
    }
}

bool ArcScrollViewZpv::initScroller()
{
    if (!init()) {
        return false;
    }
    if (!m_cards) {
        m_cards = engine::Array::create();
    }
    setContentSize(kScrollerSize);

    m_touchStrip = RVReloadRes::create_scale_9sprite(kTouchStripFrame);
    m_touchStrip->setAnchorPoint({0.5F, 0});
    m_touchStrip->setContentSize(kTouchStripSize);
    m_touchStrip->setPosition(kTouchStripPosition);
    // The strip is never seen; it only marks the area where a swipe may start.
    m_touchStrip->setOpacity(0);
    addChild(m_touchStrip, kTouchStripZOrder);

    // Has to be taken before `m_startIndex` is turned into a content position below.
    selectedIndex = m_startIndex;
    m_cardCount = static_cast<int>(m_cards->count());
    m_cardWidth = kCardWidth;

    m_pagingView = RVScrollTableViewZpv::create(kPagingViewSize, m_cardWidth, m_cardCount);
    m_pagingView->setDirection(engine::ScrollView::Direction::Horizontal);
    m_pagingView->setDelegate(this);
    m_pagingView->setTouchPriority(kTouchPriority);
    m_pagingView->setTouchArea(m_touchStrip);
    m_pagingView->setLimitEnabled(false);
    m_pagingView->setPosition(static_cast<float>(-m_cardWidth), 0);
    // Swiping makes no sense for the fixed kind or for fewer than two cards.
    m_pagingView->setTouchEnabled(m_kind != kFixedKind && m_cardCount > 1);
    addChild(m_pagingView);

    // The content holds the cards from the last data card to the first.
    m_cards->reverseObjects();
    m_startIndex = toPosition(m_startIndex);
    m_cells = engine::Array::create();
    m_touchEnded = false;
    return true;
}

// Among 5 cards, data index 1 is position 3. An index of 7 would give -3 and is held at 0. The
// inner maximum keeps the upper bound from falling below the lower one when there are no cards.
int ArcScrollViewZpv::toPosition(int dataIndex) const
{
    return std::clamp(m_cardCount - 1 - dataIndex, 0, std::max(m_cardCount - 1, 0));
}

void ArcScrollViewZpv::callback()
{
    if (m_target && m_member) {
        (m_target->*m_member)();
    }
}

void ArcScrollViewZpv::moveOneCell(bool towardStart)
{
    m_pagingView->move_one_cell(towardStart);
}

// Handles a card's tap notice, whose payload is a data index. It runs `callback` even if that card
// was already selected, and does not scroll to it. A payload of another type is ignored.
void ArcScrollViewZpv::getMsgFun(engine::Ref* index)
{
    if (const auto* value = dynamic_cast<engine::Integer*>(index)) {
        selectedIndex = value->getValue();
        callback();
    }
}

void ArcScrollViewZpv::touchViewFun(engine::Ref* flag)
{
    if (const auto* value = dynamic_cast<engine::Bool*>(flag)) {
        m_touchFlag = value->getValue();
    }
}

// Rebuilds every card. Timers and actions are stopped first, so that a scroll still running can't
// shift the new content.
void ArcScrollViewZpv::updateInfo()
{
    m_pagingView->unscheduleAllSelectors();
    engine::Node* container = m_pagingView->getContainer();
    container->stopAllActions();
    container->removeAllChildrenWithCleanup(true);
    m_cells->removeAllObjects();

    // Cards measure their distance from this world point, taken once here. If the scroller is
    // moved later, they need a new origin through `setData` or another rebuild.
    const engine::Vec2 origin = convertToWorldSpace({0, 0});
    for (int i = 0; i < m_cardCount; ++i) {
        auto* record = m_cards->objectAt<ArcInfoZpv>(static_cast<size_t>(i));
        ArcScrollCellZpv* card = ArcScrollCellZpv::create(record, m_tapArea, origin, m_kind, m_buildPosition);
        if (!card) {
            continue;
        }
        m_pagingView->addChild(card, i == m_startIndex ? kStartCardZOrder : 0);
        card->setAnchorPoint({0.5F, 0.5F});
        m_cells->addObject(card);
        // The view itself sits one card width left and the offset moves it by the start position,
        // so for width w and position 2 the card lands at -w + 3w - 2w = 0, the centre line. A
        // card that could not be made leaves its slot empty.
        card->setPosition(static_cast<float>(m_cardWidth + i * m_cardWidth), 0);
    }
    m_pagingView->setCurrentIndex(m_startIndex);
    m_pagingView->setContentOffset({static_cast<float>(-m_startIndex * m_cardWidth), 0}, false);
}

// Jumps without animation to a card given in the caller's order. It writes neither `selectedIndex`
// nor the paging view's current index itself.
void ArcScrollViewZpv::setShowPos(int dataIndex)
{
    m_startIndex = toPosition(dataIndex);
    m_pagingView->getContainer()->stopAllActions();
    m_pagingView->unscheduleAllSelectors();
    m_pagingView->setContentOffset({static_cast<float>(-m_startIndex * m_cardWidth), 0}, false);
}

// True means at rest, not moving; it is also true when there is no paging view.
bool ArcScrollViewZpv::getAniState() const
{
    return m_pagingView ? m_pagingView->isAnimationFinished() : true;
}

// Ignored until the finger has lifted, so cards passing under a drag are not selected. The first
// card within reach of the centre wins and ends the search.
void ArcScrollViewZpv::scrollViewDidScroll(engine::ScrollView* /*view*/)
{
    if (!m_touchEnded || !m_cells) {
        return;
    }
    for (size_t i = 0; i < m_cells->count(); ++i) {
        auto* card = m_cells->objectAt<ArcScrollCellZpv>(i);
        if (!card || !card->checkValide()) {
            continue;
        }
        const int previous = selectedIndex;
        selectedIndex = card->getRecord()->getIndex();
        // The inverse of the reversal: record 1 of 5 stands at position 3. All of the state is
        // updated before `callback`, so its target reads the new selection.
        m_startIndex = m_cardCount - selectedIndex - 1;
        m_pagingView->setCurrentIndex(m_startIndex);
        // Scrolling reports many times while one card is near the centre; only a change is passed
        // on.
        if (selectedIndex != previous) {
            callback();
        }
        return;
    }
}

// Takes touches outside the strip too, since `m_touchEnded` depends on seeing each touch finish.
// `m_touchFlag` records whether it began on the strip.
bool ArcScrollViewZpv::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchEnded = false;
    m_touchFlag = isNodeContainTouch(m_touchStrip, touch);
    return true;
}

void ArcScrollViewZpv::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    m_touchEnded = false;
}

// From here on, the scrolling that follows the release may select a card.
void ArcScrollViewZpv::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    m_touchEnded = true;
}

void ArcScrollViewZpv::onEnter()
{
    engine::Node::onEnter();
    // Coming back into the scene keeps the cards already built, along with the origin they were
    // given.
    if (m_cells && m_cells->count() == 0) {
        updateInfo();
    }
    m_touchFlag = false;
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    bus().addObserver(this, &ArcScrollViewZpv::getMsgFun, kCellClickNotice);
    bus().addObserver(this, &ArcScrollViewZpv::touchViewFun, kTouchViewNotice);
}

// Undoes each registration of `onEnter`, so neither touches nor card notices reach a scroller that
// has left the scene.
void ArcScrollViewZpv::onExit()
{
    m_touchFlag = false;
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    bus().removeObserver(this, kCellClickNotice);
    bus().removeObserver(this, kTouchViewNotice);
    engine::Node::onExit();
}
