/*
 * Tests whether touches belong to a layer and gives two layer classes, one plain and one coloured,
 * the same way of claiming them. Each class turns touch on in init, registers at the priority it
 * holds, and answers the start of a touch through the shared claims test, which rests on the two
 * free hit tests. The coloured layer also carries a start point and a moved flag from the
 * beginning of a touch to its end, where they decide whether its touch function runs.
 */
#include "Ext/GUI/RVModelLayer.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace {

/// Both layers claim alike: while visible, and inside themselves unless told otherwise.
bool claims(const engine::Node* layer, bool restrainTouchInside, const engine::Touch* touch)
{
    // With the restraint off the box is not looked at, so a visible layer claims a touch anywhere
    // on the screen.
    return isNodeVisible(layer) && (!restrainTouchInside || isNodeContainTouch(layer, touch));
}

void registerTargeted(engine::TouchDelegate* layer, int priority)
{
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(layer, priority, true);
    }
}

} // namespace

// Climbs from the node to the root and stops at the first hidden one, because a node's own flag
// says nothing of a hidden ancestor. A null node counts as visible, as the loop never runs.
bool isNodeVisible(const engine::Node* node)
{
    // The engine's own parent link: a label facade answers itself as its parent.
    for (; node != nullptr; node = node->getEngineParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool isNodeContainTouch(const engine::Node* node, const engine::Touch* touch)
{
    if (node == nullptr || touch == nullptr) {
        return false;
    }
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) {
        return false;
    }
    // The box is given in the parent's coordinates, so the parent has to convert the touch, not
    // the node itself. With no scaling, a box from x 100 to 140 under a parent at world x 200 is
    // hit from 300 to 340.
    return node->boundingBox().containsPoint(parent->convertTouchToNodeSpace(touch->getLocation()));
}

// --- RVModelLayer -----------------------------------------------------------------------------------------------

RVModelLayer* RVModelLayer::create()
{
    auto* layer = new RVModelLayer(true);
    if (!layer->init()) {
        // A direct delete is right only here, before autorelease; afterwards the pool would
        // release a dead object.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RVModelLayer::RVModelLayer(bool restrainTouchInside) : m_restrainTouchInside(restrainTouchInside) {}

bool RVModelLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

bool RVModelLayer::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    return claims(this, m_restrainTouchInside, touch);
}

void RVModelLayer::registerWithTouchDispatcher()
{
    registerTargeted(this, m_touchPriority);
}

void RVModelLayer::setTouchPriority(int priority)
{
    if (priority == m_touchPriority) {
        return;
    }
    m_touchPriority = priority;
    // Registration reads the stored priority, so the new value must be in place before touch is
    // switched off and on. A layer with touch off merely keeps the number for its next
    // registration.
    if (isTouchEnabled()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

// --- RVModelLayerColor ------------------------------------------------------------------------------------------

RVModelLayerColor* RVModelLayerColor::create()
{
    auto* layer = new RVModelLayerColor(true);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RVModelLayerColor::RVModelLayerColor(bool restrainTouchInside) : m_restrainTouchInside(restrainTouchInside) {}

RVModelLayerColor::~RVModelLayerColor() = default;

bool RVModelLayerColor::init()
{
    if (!LayerColor::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

bool RVModelLayerColor::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    // Both values are reset for each new touch, so movement from an earlier one cannot spoil the
    // next tap.
    m_startPoint = touch->getLocation();
    m_moved = false;
    return claims(this, m_restrainTouchInside, touch);
}

void RVModelLayerColor::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event)
{
    // The flag stays set until the next touch begins: a finger that strays 6 points and comes back
    // makes no tap, while one that strays exactly 5 still does.
    if (touch->getLocation().distance(m_startPoint) > kTapSlop) {
        m_moved = true;
    }
}

void RVModelLayerColor::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    if (!m_moved && m_touchFunction) {
        // A copy: the function may replace itself or remove the layer.
        const TouchFunction function = m_touchFunction;
        function(touch);
    }
}

void RVModelLayerColor::registerWithTouchDispatcher()
{
    registerTargeted(this, m_touchPriority);
}

void RVModelLayerColor::setTouchPriority(int priority)
{
    if (priority == m_touchPriority) {
        return;
    }
    m_touchPriority = priority;
    if (isTouchEnabled()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}
