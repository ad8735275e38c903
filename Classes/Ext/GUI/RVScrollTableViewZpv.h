// A horizontal scroll view that moves its content one fixed-width card at a time.
#pragma once

#include "engine/widgets/ScrollView.h"

namespace engine {
class ActionInterval;
}

/// A drag follows the finger but never runs more than one card past the current one; a swipe of more than 10 points
/// settles on the neighbouring card. The owner sets the touch area, the current card and the delegate.
class RVScrollTableViewZpv : public engine::ScrollView {
public:
    /// Moves shorter than this (in whole points, either way) do not count.
    static constexpr int kSwipeThreshold = 10;
    /// The drag start while none has been taken.
    static constexpr int kNoDragStart = 1000;
    static constexpr float kCardMoveTime = 0.5F;
    static constexpr float kCardMoveEaseRate = 0.5F;

    /// Always answers the view.
    static RVScrollTableViewZpv* create(const engine::Size& viewSize, int cardWidth, int cardCount);

    /// The offset of the last card.
    engine::Vec2 minContainerOffset() override;
    engine::Vec2 maxContainerOffset() override;
    void setContentOffset(engine::Vec2 offset, bool animated = false) override;

    /// Settles on the previous card (true) or the next one (false) with an eased slide.
    void move_one_cell(bool towardStart);
    /// Lets the delegate re-evaluate the cards: an action moving the container tells it nothing.
    void scroll_finish(engine::Node* node = nullptr);
    void scroll_ani_end(engine::Node* node = nullptr);
    /// An inertia step and snap that nothing starts.
    void scrolling_pos(float dt);
    void set_scroll_postion();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// Not retained; a touch must begin inside it.
    void setTouchArea(engine::Node* area) { m_touchArea = area; }
    engine::Node* getTouchArea() const { return m_touchArea; }
    int getCurrentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    bool isAnimationFinished() const { return m_animationFinished; }
    int getCardWidth() const { return m_cardWidth; }
    int getCardCount() const { return m_cardCount; }

private:
    /// The horizontal swipe so far, truncated to whole points.
    static int swipe(const engine::Touch* touch);
    /// Keeps an offset between the last card and the first.
    int clampTarget(int target);
    /// The content position of the card nearest the centre.
    int nearestPosition();
    void slideTo(engine::ActionInterval* move);

    engine::Node* m_touchArea = nullptr;
    int m_inertiaSpeed = 0;
    engine::Vec2 m_snapFrom;
    engine::Vec2 m_snapTo;
    int m_currentIndex = 0;
    bool m_animationFinished = true;
    int m_cardWidth = 0;
    int m_cardCount = 0;
    int m_dragStart = kNoDragStart;
};
