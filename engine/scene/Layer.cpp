#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() = default;

Layer::~Layer()
{
    unregisterInput();
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::onEnter()
{
    // Registered before the children, so that a layer goes before what it holds at equal priority.
    registerInput();
    Node::onEnter();
}

void Layer::onExit()
{
    unregisterInput();
    Node::onExit();
}

void Layer::registerInput()
{
    // Called from onEnter (before the node counts as running) and from the switches while running.
    if (m_touchEnabled && !m_touchRegistered && Director::getInstance().getTouchDispatcher()) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    }
    if (m_keypadEnabled && !m_keypadRegistered && Director::getInstance().getKeypadDispatcher()) {
        registerKeypad();
        m_keypadRegistered = true;
    }
}

void Layer::unregisterInput()
{
    if (m_touchRegistered) {
        m_touchRegistered = false;
        unregisterWithTouchDispatcher();
    }
    if (m_keypadRegistered) {
        m_keypadRegistered = false;
        unregisterKeypad();
    }
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerInput();
    } else if (m_touchRegistered) {
        m_touchRegistered = false;
        unregisterWithTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode)
{
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    reRegisterTouch();
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    reRegisterTouch();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (m_swallowsTouches == swallows)
        return;
    m_swallowsTouches = swallows;
    reRegisterTouch();
}

void Layer::reRegisterTouch()
{
    if (!m_touchEnabled || !isRunning())
        return;
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerInput();
    } else if (m_keypadRegistered) {
        m_keypadRegistered = false;
        unregisterKeypad();
    }
}

bool Layer::onTouchBegan(Touch*, TouchEvent*)
{
    return false;
}
void Layer::onTouchMoved(Touch*, TouchEvent*) {}
void Layer::onTouchEnded(Touch*, TouchEvent*) {}
void Layer::onTouchCancelled(Touch*, TouchEvent*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, TouchEvent*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, TouchEvent*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, TouchEvent*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, TouchEvent*) {}

} // namespace engine
