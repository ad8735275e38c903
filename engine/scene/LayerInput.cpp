// The layer's registration with the input dispatchers.
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher();
    if (!dispatcher)
        return;
    if (m_touchMode == TouchMode::OneByOne)
        dispatcher->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
    else
        dispatcher->addStandardDelegate(this, m_touchPriority);
}

void Layer::unregisterWithTouchDispatcher()
{
    if (TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher())
        dispatcher->removeDelegate(this);
}

void Layer::registerKeypad()
{
    if (KeypadDispatcher* dispatcher = Director::getInstance().getKeypadDispatcher())
        dispatcher->addDelegate(this);
}

void Layer::unregisterKeypad()
{
    if (KeypadDispatcher* dispatcher = Director::getInstance().getKeypadDispatcher())
        dispatcher->removeDelegate(this);
}

} // namespace engine
