/*
 * Scrolls a container node inside a fixed view by changing the container's position. A drag moves
 * it directly and leaves its last step behind as the speed of a glide, which a scheduled method
 * shrinks frame by frame. When the glide ends, the container is checked against its limits and, if
 * it lies outside them, an action animates it back while a second scheduled method reports the
 * movement. The dragging, decelerating and animating flags tell these stages apart, and a new
 * touch stops whatever is still moving.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// A finger must travel this far (points) before a touch counts as a drag.
constexpr float kMoveThreshold = 7;
/// How far past its limits, as a part of the view, a bouncing container may be dragged.
constexpr float kBounceSlack = 0.2f;
/// The glide after a drag slows by this factor every frame and ends below a point per frame.
constexpr float kDecelerationRate = 0.95f;
constexpr float kDecelerationStop = 1;
// Lets a scroll animation be stopped by itself, leaving other actions on the container running.
constexpr int kAnimationTag = 0x5C011;

} // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init()
{
    return init(Size(200, 200), nullptr);
}

bool ScrollView::init(Size viewSize, Node* container)
{
    if (!Layer::init())
        return false;
    if (!container) {
        container = Layer::create();
        if (!container)
            return false;
        // With its anchor in the corner, the container's position is the place of its lower left
        // corner, which is what an offset means here.
        container->ignoreAnchorPointForPosition(false);
        container->setAnchorPoint({0, 0});
    }
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    m_container = container;
    m_container->setPosition(0, 0);
    Layer::addChild(m_container.get(), 0, Node::kInvalidTag);
    return true;
}

void ScrollView::setViewSize(Size size)
{
    m_viewSize = size;
    // The node's own size is the view's; the container's is what `getContentSize` answers.
    Layer::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size)
{
    if (!m_container) {
        Layer::setContentSize(size);
        return;
    }
    m_container->setContentSize(size);
    if (m_delegate)
        m_delegate->scrollViewDidChangeContentSize(this);
}

const Size& ScrollView::getContentSize() const
{
    return m_container ? m_container->getContentSize() : Layer::getContentSize();
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == m_container.get())
        return;
    if (m_container)
        Layer::removeChild(m_container.get(), true);
    m_container = container;
    // The position is left alone, so the offset becomes wherever the new container already stands.
    m_container->ignoreAnchorPointForPosition(false);
    m_container->setAnchorPoint({0, 0});
    Layer::addChild(m_container.get(), 0, Node::kInvalidTag);
    setViewSize(m_viewSize);
}

void ScrollView::addChild(Node* child, int zOrder, int tag)
{
    // Children go into the container, so that they scroll; the container itself is the view's own child.
    if (m_container && child != m_container.get())
        m_container->addChild(child, zOrder, tag);
    else
        Layer::addChild(child, zOrder, tag);
}

Vec2 ScrollView::getContentOffset() const
{
    return m_container ? m_container->getPosition() : Vec2();
}

Vec2 ScrollView::maxContainerOffset()
{
    return {0, 0};
}

Vec2 ScrollView::minContainerOffset()
{
    if (!m_container)
        return {};
    const Size content = m_container->getContentSize();
    return {m_viewSize.width - content.width * m_container->getScaleX(),
            m_viewSize.height - content.height * m_container->getScaleY()};
}

Vec2 ScrollView::clampOffset(Vec2 offset, float slack)
{
    const Vec2 minimum = minContainerOffset();
    const Vec2 maximum = maxContainerOffset();
    // For a view 200 wide and content 500 wide, the limits are -300 and 0, and a slack of 0.2
    // widens them to -340 and 40. Content 100 high in a view 200 high gives a low of 100 above a
    // high of 0; both become 100, which puts its top at the view's top. Without that step
    // std::clamp would get its bounds in the wrong order.
    const auto clampAxis = [slack](float value, float low, float high, float rest, float viewLength) {
        // A container smaller than the view rests where it shows its start.
        if (low > high)
            low = high = rest;
        return std::clamp(value, low - viewLength * slack, high + viewLength * slack);
    };
    // Its start is the left edge along x and the top edge along y.
    offset.x = clampAxis(offset.x, minimum.x, maximum.x, maximum.x, m_viewSize.width);
    offset.y = clampAxis(offset.y, minimum.y, maximum.y, minimum.y, m_viewSize.height);
    return offset;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (!m_container)
        return;
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollDuration);
        return;
    }
    // With bounce on, an offset past the limits is taken as given.
    if (m_limitEnabled && !m_bounceable)
        offset = clampOffset(offset, 0);
    m_container->setPosition(offset);
    didScroll();
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration)
{
    if (!m_container)
        return;
    // A new target replaces the running animation; two moves at once would both set the
    // container's position.
    m_container->stopActionByTag(kAnimationTag);
    auto* move = MoveTo::create(duration, offset);
    auto* done = CallFunc::create([this] { stoppedAnimatedScroll(); });
    auto* sequence = Sequence::create(move, done);
    sequence->setTag(kAnimationTag);
    m_container->runAction(sequence);
    m_animating = true;
    schedule(&ScrollView::performedAnimatedScroll);
}

void ScrollView::performedAnimatedScroll(float)
{
    // An animation started while a finger is down ends at the next frame, so that it does not pull
    // against the drag.
    if (m_dragging) {
        stoppedAnimatedScroll();
        return;
    }
    didScroll();
}

void ScrollView::stoppedAnimatedScroll()
{
    if (m_container)
        m_container->stopActionByTag(kAnimationTag);
    unschedule(&ScrollView::performedAnimatedScroll);
    // The flag makes the end notice go out once per animation.
    if (!m_animating)
        return;
    m_animating = false;
    didScroll();
    if (m_delegate)
        m_delegate->scrollViewDidEndScroll(this);
}

void ScrollView::stopScrolling()
{
    // Unlike an animation that runs out, stopping here sends the delegate no end notice.
    if (m_decelerating) {
        m_decelerating = false;
        unschedule(&ScrollView::deaccelerateScrolling);
    }
    if (m_animating) {
        m_animating = false;
        m_container->stopActionByTag(kAnimationTag);
        unschedule(&ScrollView::performedAnimatedScroll);
    }
}

void ScrollView::relocateContainer(bool animated)
{
    if (!m_limitEnabled || !m_container)
        return;
    const Vec2 old = getContentOffset();
    const Vec2 fixed = clampOffset(old, 0);
    // If the container has to move back, the animated path sends the end notice when it arrives;
    // if it already lies inside, the notice goes out at once.
    if (fixed != old)
        setContentOffset(fixed, animated);
    else if (m_delegate && !m_dragging)
        m_delegate->scrollViewDidEndScroll(this);
}

void ScrollView::didScroll()
{
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

bool ScrollView::isNodeVisible(Node* node)
{
    if (!node || !m_container)
        return false;
    const Vec2 offset = getContentOffset();
    const float scale = m_container->getScaleX();
    // Takes the view back into the container's space: at offset x -100 and scale 2, a view 200
    // wide covers x from 50 to 150.
    const Rect view(-offset.x / scale, -offset.y / scale, m_viewSize.width / scale, m_viewSize.height / scale);
    return view.intersectsRect(node->boundingBox());
}

Rect ScrollView::getViewRect() const
{
    return transformRect(Rect(0, 0, m_viewSize.width, m_viewSize.height), nodeToWorldTransform());
}

bool ScrollView::isTouchInViewArea(Touch* touch) const
{
    const Vec2 location = touch->getLocation();
    for (const Node* node = this; node; node = node->getEngineParent()) {
        if (!node->isVisible())
            return false;
        // A view inside another only sees what the outer one shows.
        if (const auto* view = dynamic_cast<const ScrollView*>(node)) {
            if (!view->getViewRect().containsPoint(location))
                return false;
        }
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch, TouchEvent*)
{
    if (m_touch || !isTouchInViewArea(touch))
        return false;
    // Putting a finger down catches a container that is still gliding.
    stopScrolling();
    m_touch = touch;
    m_touchPoint = convertToNodeSpace(touch->getLocation());
    m_touchMoved = false;
    m_dragging = true;
    m_touchEnded = false;
    m_scrollDistance = {};
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, TouchEvent*)
{
    if (touch != m_touch || !m_dragging || !m_container)
        return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 delta = point - m_touchPoint;
    if (!m_touchMoved) {
        // The start point is kept until the threshold is passed, so slow movement adds up. From x
        // 100, a move to 105 is ignored, 108 starts the drag without moving anything, and 112 then
        // moves the container by 4.
        if (delta.length() < kMoveThreshold)
            return;
        m_touchMoved = true;
        // The threshold is a tolerance for taps, not a distance to skip: the drag starts from here.
        delta = {};
        if (m_delegate)
            m_delegate->scrollViewWillBeginScroll(this);
    }
    m_touchPoint = point;
    switch (m_direction) {
    case Direction::Vertical:
        delta.x = 0;
        break;
    case Direction::Horizontal:
        delta.y = 0;
        break;
    case Direction::None:
        delta = {};
        break;
    case Direction::Both:
        break;
    }
    // Each move overwrites this, so at the lift it holds the last step, and the glide starts at
    // that speed.
    m_scrollDistance = delta;
    Vec2 offset = getContentOffset() + delta;
    if (m_limitEnabled)
        offset = clampOffset(offset, m_bounceable ? kBounceSlack : 0);
    m_container->setPosition(offset);
    didScroll();
}

void ScrollView::onTouchEnded(Touch* touch, TouchEvent*)
{
    if (touch != m_touch)
        return;
    m_touch = nullptr;
    m_dragging = false;
    m_touchEnded = true;
    // A tap does not glide. The moved flag stays set until the next touch begins, so it can still
    // be asked for after the lift.
    if (m_touchMoved) {
        m_decelerating = true;
        schedule(&ScrollView::deaccelerateScrolling);
    }
}

void ScrollView::onTouchCancelled(Touch* touch, TouchEvent* event)
{
    onTouchEnded(touch, event);
}

void ScrollView::deaccelerateScrolling(float)
{
    if (m_dragging || !m_container) {
        m_decelerating = false;
        unschedule(&ScrollView::deaccelerateScrolling);
        return;
    }
    const Vec2 wanted = getContentOffset() + m_scrollDistance;
    Vec2 offset = wanted;
    if (m_limitEnabled)
        offset = clampOffset(offset, m_bounceable ? kBounceSlack : 0);
    // The step is used first and shrunk after. A last step of 10 moves the container 10, then 9.5,
    // and falls below 1 after 45 frames, about 180 points in all if no limit is met.
    m_scrollDistance = m_scrollDistance * kDecelerationRate;
    m_container->setPosition(offset);
    didScroll();
    const bool slow =
        std::fabs(m_scrollDistance.x) <= kDecelerationStop && std::fabs(m_scrollDistance.y) <= kDecelerationStop;
    // A clamped offset means the glide has run into its limit, so it ends at once, whatever its
    // speed, and the container springs back.
    if (slow || offset != wanted) {
        m_decelerating = false;
        unschedule(&ScrollView::deaccelerateScrolling);
        relocateContainer(true);
    }
}

void ScrollView::onExit()
{
    stopScrolling();
    // A touch kept past the exit would make onTouchBegan refuse later ones.
    m_touch = nullptr;
    m_dragging = false;
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible())
        return;
    if (!m_clippingToBounds) {
        Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The scissor needs the view's rectangle under its full transform, while Layer::visit is still
    // handed the parent's. The push must be matched by the pop, or the clip would carry over to
    // nodes drawn later.
    const Mat4 transform = parentTransform * nodeToParentTransform();
    renderer.pushScissor(transformRect(Rect(0, 0, m_viewSize.width, m_viewSize.height), transform));
    Layer::visit(renderer, parentTransform, parentFlags);
    renderer.popScissor();
}

} // namespace engine
