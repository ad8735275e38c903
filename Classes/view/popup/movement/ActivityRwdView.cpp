/*
 * Hosts views built by an event's package inside popup windows. Both init methods follow the same
 * path: base init, a validity check of the package, the window's size, then adopt, whose result
 * decides whether init succeeds. They differ in the view they request and in size, one taking the
 * whole screen and the other a fixed design size.
 */
#include "view/popup/movement/ActivityRwdView.h"

#include "controller/event/MovementController.h"
#include "controller/online/LuaManager.h"
#include "model/MovementEventObj.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"

namespace {

/// The package's view, when it has content to show.
bool adopt(BasePopWindow* window, engine::Node* view)
{
    // A view without children counts as no view, so init fails instead of giving an empty window.
    if (!view || view->getChildren().empty()) {
        return false;
    }
    window->addChild(view);
    return true;
}

} // namespace

ActivityRwdView* ActivityRwdView::createByActId(const std::string& id)
{
    const engine::Array* events = MovementController::getInstance()->getMovementArray();
    if (!events || events->count() == 0) {
        return nullptr;
    }
    // The first event with a matching id wins, and null entries are skipped.
    for (size_t i = 0; i < events->count(); ++i) {
        auto* event = events->objectAt<MovementEventObj>(i);
        if (event && event->id == id) {
            return create(event);
        }
    }
    return nullptr;
}

bool ActivityRwdView::init(MovementEventObj* event)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_event = event;
    LuaManager* packages = LuaManager::getInstance();
    // The package is checked before it is asked for a view; a null event stops before either call.
    if (!event || !packages->checkActLuaValid(event)) {
        return false;
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    return adopt(this, packages->createActivityRwdView(event));
}

bool MovementDetailWindow::init(MovementEventObj* event)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_event = event;
    LuaManager* packages = LuaManager::getInstance();
    if (!event || !packages->checkActLuaValid(event)) {
        return false;
    }
    setContentSize({kDesignWidth, kDesignHeight});
    return adopt(this, packages->createActivityView(event));
}
