#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Prefetch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

/// What a visit reads of a node, and how far ahead among its siblings it is asked for.
constexpr int kVisitLines = 10;
constexpr size_t kVisitAhead = 4;

uint64_t nextOrderOfArrival()
{
    static uint64_t order = 0;
    return ++order;
}

constexpr float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

uint8_t multiplyOpacity(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(unsigned(a) * unsigned(b) / 255u);
}

} // namespace

Node::Node()
    : m_actionManager(&Director::getInstance().getActionManager()), m_scheduler(&Director::getInstance().getScheduler())
{
}

Node::~Node()
{
    runCleanupFunctionOnce();
    if (m_actionManager)
        m_actionManager->removeAllActionsFromTarget(this);
    if (m_scheduler)
        m_scheduler->unscheduleAllForTarget(this);
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        child->m_parent = nullptr;
        child->release();
    }
}

bool Node::init()
{
    return true;
}

// --- the tree
// ---------------------------------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        logError("Node::addChild: no child given");
        return;
    }
    if (child->m_parent) {
        logError("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this || child->isAncestorOf(this)) {
        logError("Node::addChild: a node cannot be its own descendant");
        return;
    }
    insertChild(child, zOrder, tag);
}

void Node::insertChild(Node* child, int zOrder, int tag)
{
    child->retain();
    m_children.push_back(child);
    m_childrenSorted = false;
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->markTransformDirty();
    if (m_cascadeOpacity)
        child->updateDisplayedOpacity(m_displayedOpacity);
    if (m_cascadeColor)
        child->updateDisplayedColor(m_displayedColor);
    if (m_running) {
        child->onEnter();
        // The child may have left again inside its own enter.
        if (child->m_parent == this && m_running)
            child->onEnterTransitionDidFinish();
    }
}

bool Node::isAncestorOf(const Node* node) const
{
    for (const Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent)
        if (p == this)
            return true;
    return false;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Kept alive through its own exit and clean-up, which may release it.
    RefPtr<Node> keep(child);
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return; // its exit already took it away
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        logWarning("Node::removeChildByTag: no child with tag {}", tag);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup)
            child->cleanup();
        child->m_parent = nullptr;
    }
    for (Node* child : children)
        child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const
{
    for (Node* child : m_children)
        if (child->m_name == name)
            return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this)
        return;
    m_childrenSorted = false;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->m_zOrder = zOrder;
}

void Node::sortAllChildren()
{
    if (m_childrenSorted)
        return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenSorted = true;
}

void Node::setZOrder(int zOrder)
{
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

void Node::setUserObject(Ref* object)
{
    m_userObject = object;
}

// --- geometry
// ---------------------------------------------------------------------------------------------------------

void Node::markTransformDirty()
{
    m_transformDirty = true;
    transformChanged();
}

void Node::setPosition(const Vec2& position)
{
    m_position = position;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == m_anchorPoint)
        return;
    m_anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    const Size& size = getContentSize();
    return {m_anchorPoint.x * size.width, m_anchorPoint.y * size.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    m_scaleX = m_scaleY = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scale)
{
    m_scaleX = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale)
{
    m_scaleY = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    m_rotationX = m_rotationY = degrees;
    markTransformDirty();
}

void Node::setRotationX(float degrees)
{
    m_rotationX = degrees;
    markTransformDirty();
}

void Node::setRotationY(float degrees)
{
    m_rotationY = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    m_skewY = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible)
{
    m_visible = visible;
}

void Node::setAdditionalTransform(const Mat4* transform)
{
    m_hasAdditionalTransform = transform != nullptr;
    m_additionalTransform = transform ? *transform : Mat4(1.0f);
    markTransformDirty();
}

Mat4 Node::nodeToParentTransform() const
{
    if (!m_transformDirty)
        return m_transform;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = getPosition();
    if (m_ignoreAnchorPointForPosition)
        position += anchor;

    // Clockwise degrees, as the scene graph counts them.
    const float rx = -radians(m_rotationX);
    const float ry = -radians(m_rotationY);
    const float cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    Mat4 m(1.0f);
    m[0][0] = cy * m_scaleX;
    m[0][1] = sy * m_scaleX;
    m[1][0] = -sx * m_scaleY;
    m[1][1] = cx * m_scaleY;
    m[3][0] = position.x;
    m[3][1] = position.y;
    if (m_skewX != 0 || m_skewY != 0) {
        Mat4 skew(1.0f);
        skew[0][1] = std::tan(radians(m_skewY));
        skew[1][0] = std::tan(radians(m_skewX));
        m = m * skew;
    }
    if (anchor != Vec2{}) {
        Mat4 toAnchor(1.0f);
        toAnchor[3][0] = -anchor.x;
        toAnchor[3][1] = -anchor.y;
        m = m * toAnchor;
    }
    if (m_hasAdditionalTransform)
        m = m_additionalTransform * m;
    m_transform = m;
    m_transformDirty = false;
    return m_transform;
}

Rect Node::boundingBox() const
{
    const Size& size = getContentSize();
    return transformRect(Rect(0, 0, size.width, size.height), nodeToParentTransform());
}

Mat4 Node::nodeToWorldTransform() const
{
    Mat4 m = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        m = p->nodeToParentTransform() * m;
    return m;
}

Mat4 Node::worldToNodeTransform() const
{
    return glm::inverse(nodeToWorldTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return transformPoint(worldPoint, worldToNodeTransform());
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return transformPoint(nodePoint, nodeToWorldTransform());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- colour
// -----------------------------------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    const uint8_t parentOpacity = m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    m_displayedOpacity = multiplyOpacity(m_opacity, parentOpacity);
    if (m_cascadeOpacity)
        for (Node* child : m_children)
            child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setColor(const Color3B& color)
{
    m_color = color;
    const Color3B parentColor = m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : colors::kWhite;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    m_displayedColor = {multiplyOpacity(m_color.r, parentColor.r), multiplyOpacity(m_color.g, parentColor.g),
                        multiplyOpacity(m_color.b, parentColor.b)};
    if (m_cascadeColor)
        for (Node* child : m_children)
            child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (m_cascadeOpacity == enabled)
        return;
    m_cascadeOpacity = enabled;
    const uint8_t passed = enabled ? m_displayedOpacity : 255;
    for (Node* child : m_children)
        child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (m_cascadeColor == enabled)
        return;
    m_cascadeColor = enabled;
    const Color3B passed = enabled ? m_displayedColor : colors::kWhite;
    for (Node* child : m_children)
        child->updateDisplayedColor(passed);
}

// --- life
// -------------------------------------------------------------------------------------------------------------

void Node::onEnter()
{
    m_running = true;
    resumeSchedulerAndActions();
    // By index: a child may remove itself or others while entering.
    for (size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child(m_children[i]);
        if (!child->m_running)
            child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish()
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child(m_children[i]);
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child(m_children[i]);
        child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    m_running = false;
    childrenOnExit();
}

void Node::childrenOnExit()
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child(m_children[i]);
        if (child->m_running)
            child->onExit();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    runCleanupFunctionOnce();
    for (size_t i = 0; i < m_children.size(); ++i) {
        RefPtr<Node> child(m_children[i]);
        child->cleanup();
    }
}

void Node::runCleanupFunctionOnce()
{
    if (m_cleanupDone)
        return;
    m_cleanupDone = true;
    if (auto function = std::move(m_cleanupFunction))
        function();
}

// --- actions
// ----------------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action || !m_actionManager)
        return action;
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    if (m_actionManager)
        m_actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (m_actionManager)
        m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (m_actionManager)
        m_actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return m_actionManager ? m_actionManager->getActionByTag(tag, this) : nullptr;
}

size_t Node::numberOfRunningActions() const
{
    return m_actionManager ? m_actionManager->numberOfRunningActionsInTarget(this) : 0;
}

void Node::setActionManager(ActionManager* manager)
{
    if (manager == m_actionManager)
        return;
    stopAllActions();
    m_actionManager = manager;
}

// --- schedules
// --------------------------------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    if (m_scheduler)
        m_scheduler->scheduleUpdate(
            this, [this](float dt) { update(dt); }, priority, !m_running);
}

void Node::unscheduleUpdate()
{
    if (m_scheduler)
        m_scheduler->unscheduleUpdate(this);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay)
{
    if (m_scheduler)
        m_scheduler->schedule(this, selector, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    schedule(selector, 0, 0, delay);
}

void Node::schedule(std::function<void(float)> callback, std::string_view key, float interval, unsigned repeat,
                    float delay)
{
    if (m_scheduler)
        m_scheduler->schedule(std::move(callback), this, key, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(std::function<void(float)> callback, std::string_view key, float delay)
{
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    if (m_scheduler)
        m_scheduler->unschedule(this, selector);
}

void Node::unschedule(std::string_view key)
{
    if (m_scheduler)
        m_scheduler->unschedule(this, key);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const
{
    return m_scheduler && m_scheduler->isScheduled(this, selector);
}

bool Node::isScheduled(std::string_view key) const
{
    return m_scheduler && m_scheduler->isScheduled(this, key);
}

void Node::unscheduleAllSelectors()
{
    if (m_scheduler)
        m_scheduler->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    if (m_scheduler)
        m_scheduler->pauseTarget(this);
    if (m_actionManager)
        m_actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    if (m_scheduler)
        m_scheduler->resumeTarget(this);
    if (m_actionManager)
        m_actionManager->resumeTarget(this);
}

void Node::setScheduler(Scheduler* scheduler)
{
    if (scheduler == m_scheduler)
        return;
    unscheduleAllSelectors();
    m_scheduler = scheduler;
}

// --- drawing
// ----------------------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!m_visible)
        return;
    const uint32_t flags = parentFlags | (m_transformDirty ? visit_flags::kTransformDirty : 0u);
    m_worldTransform = parentTransform * nodeToParentTransform();

    sortAllChildren();
    size_t i = 0;
    // The children a frame visits next are asked for ahead: a layer of marches or tiles holds thousands of them.
    const auto ahead = [this](size_t at) {
        if (at < m_children.size())
            prefetchLines(m_children[at], kVisitLines);
    };
    for (size_t k = 0; k < kVisitAhead; ++k)
        ahead(k);
    // By index: a node may change the tree while it draws.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        ahead(i + kVisitAhead);
        m_children[i]->visit(renderer, m_worldTransform, flags);
    }

    const std::optional<Rect> bounds = getDrawBounds();
    if (bounds && !renderer.isVisibleInWorld(transformRect(*bounds, m_worldTransform)))
        renderer.countCulled();
    else
        draw(renderer, m_worldTransform, flags);

    for (; i < m_children.size(); ++i) {
        ahead(i + kVisitAhead);
        m_children[i]->visit(renderer, m_worldTransform, flags);
    }
}

void Node::visit()
{
    if (Renderer* renderer = Director::getInstance().getRenderer())
        visit(*renderer, Mat4(1.0f), visit_flags::kTransformDirty);
}

} // namespace engine
