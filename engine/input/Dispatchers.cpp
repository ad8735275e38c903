// The director's input dispatchers, made here so that the scene code needs only their declarations.
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextInputDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace engine {

TouchDispatcher* createTouchDispatcher()
{
    return new TouchDispatcher();
}
void destroyTouchDispatcher(TouchDispatcher* dispatcher)
{
    delete dispatcher;
}

KeypadDispatcher* createKeypadDispatcher()
{
    return new KeypadDispatcher();
}
void destroyKeypadDispatcher(KeypadDispatcher* dispatcher)
{
    delete dispatcher;
}

TextInputDispatcher* createTextInputDispatcher()
{
    auto* dispatcher = new TextInputDispatcher();
    // The keyboard belongs to the host's window; asked for when it is needed, since the view comes later.
    dispatcher->setKeyboardHandler([](bool open) {
        if (GLView* view = Director::getInstance().getOpenGLView())
            view->setIMEKeyboardState(open);
    });
    return dispatcher;
}
void destroyTextInputDispatcher(TextInputDispatcher* dispatcher)
{
    delete dispatcher;
}

} // namespace engine
