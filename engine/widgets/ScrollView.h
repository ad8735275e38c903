// A clipped view onto a larger container that the finger drags, with deceleration and bounce.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

/// Told whenever the view moves its container. The further notices default to nothing.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
    /// A drag began to move the container.
    virtual void scrollViewWillBeginScroll(ScrollView* view) { (void)view; }
    /// The container came to rest after a drag, its glide or an animated offset.
    virtual void scrollViewDidEndScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidChangeContentSize(ScrollView* view) { (void)view; }
};

/// The content offset is the container's position: (0, 0) shows the container's lower left corner at the view's.
/// Offsets run from `minContainerOffset` (the far end) to `maxContainerOffset`. With bounce the finger may drag past
/// them and the container springs back; with the limits off nothing is held inside them. Drawing is clipped to the
/// view, inside any clipping view around it, and a touch counts only where the view and every scroll view around it
/// are visible.
class ScrollView : public Creatable<ScrollView, Layer> {
public:
    enum class Direction { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };
    static constexpr float kAnimatedScrollDuration = 0.15f;

    ScrollView();
    ~ScrollView() override;
    bool init();
    /// A null container gets an empty one of the view's own.
    bool init(Size viewSize, Node* container = nullptr);

    virtual void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    /// Moves the container there in the given time, telling the delegate at every frame.
    void setContentOffsetInDuration(Vec2 offset, float duration);
    virtual Vec2 minContainerOffset();
    virtual Vec2 maxContainerOffset();
    /// Whether a rectangle of the container (in its space) lies in the view.
    bool isNodeVisible(Node* node);

    void setViewSize(Size size);
    Size getViewSize() const { return m_viewSize; }
    /// The size of the container.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    Node* getContainer() const { return m_container.get(); }
    /// Replaces the container; the old one leaves the view.
    void setContainer(Node* container);

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isBounceable() const { return m_bounceable; }
    /// When off, offsets are taken as given and the container is never moved back inside its limits.
    void setLimitEnabled(bool enabled) { m_limitEnabled = enabled; }
    bool isLimitEnabled() const { return m_limitEnabled; }
    void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
    bool isClippingToBounds() const { return m_clippingToBounds; }
    virtual void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    virtual ScrollViewDelegate* getDelegate() const { return m_delegate; }

    /// A finger is down on the view.
    bool isDragging() const { return m_dragging; }
    /// The finger moved far enough to count as a drag, not a tap.
    bool isTouchMoved() const { return m_touchMoved; }
    /// The finger lifted since the last touch began.
    bool isTouchEnded() const { return m_touchEnded; }
    void setTouchEnded(bool ended) { m_touchEnded = ended; }
    /// The view's rectangle in world space.
    Rect getViewRect() const;
    /// Stops a glide or an animated offset where it is.
    void stopScrolling();
    /// Moves the container back inside its limits.
    void relocateContainer(bool animated);

    bool onTouchBegan(Touch* touch, TouchEvent* event) override;
    void onTouchMoved(Touch* touch, TouchEvent* event) override;
    void onTouchEnded(Touch* touch, TouchEvent* event) override;
    void onTouchCancelled(Touch* touch, TouchEvent* event) override;

    /// Children go into the container, so that they scroll.
    /// A child keeps the tag and z-order it was given before it was added.
    void addChild(Node* child) override
    {
        addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : Node::kInvalidTag);
    }
    void addChild(Node* child, int zOrder) override
    {
        addChild(child, zOrder, child ? child->getTag() : Node::kInvalidTag);
    }
    void addChild(Node* child, int zOrder, int tag) override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onExit() override;

protected:
    /// Told the delegate; the table view reloads its rows here.
    virtual void didScroll();
    bool isTouchInViewArea(Touch* touch) const;

private:
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();
    Vec2 clampOffset(Vec2 offset, float slack);

    RefPtr<Node> m_container;
    ScrollViewDelegate* m_delegate = nullptr;
    Size m_viewSize;
    Direction m_direction = Direction::Both;
    bool m_bounceable = true;
    bool m_limitEnabled = true;
    bool m_clippingToBounds = true;
    bool m_dragging = false;
    bool m_touchMoved = false;
    bool m_touchEnded = true;
    bool m_animating = false;
    bool m_decelerating = false;
    Touch* m_touch = nullptr;
    Vec2 m_touchPoint;
    Vec2 m_scrollDistance;
};

} // namespace engine
