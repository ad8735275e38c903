/*
 * Turns each question of the layout reader into one pass through the owner's bindLayout. A
 * short-lived LayoutBindings carries the question in and the answer out, so the owner's list of
 * names serves both members and handlers.
 */
#include "Ext/GUI/LayoutBindings.h"

#include "engine/base/Log.h"

#include <fmt/printf.h>

void LayoutBindings::reportWrongType(const std::source_location& where) const
{
    engine::logError("{}", fmt::sprintf("%s function:%s line:%d", where.file_name(), where.function_name(),
                                        static_cast<int>(where.line())));
}

// Casting first makes both sides binder pointers, since base pointers to one object can differ in
// address.
bool LayoutBinder::isSelf(engine::Ref* target) const
{
    return target != nullptr && dynamic_cast<const LayoutBinder*>(target) == this;
}

bool LayoutBinder::onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node)
{
    if (!isSelf(target)) {
        return false;
    }
    LayoutBindings bind(memberName, node);
    bindLayout(bind);
    // True means the name was listed, even if the node had the wrong type.
    return bind.matched();
}

engine::ControlHandler LayoutBinder::onResolveControlSelector(engine::Ref* target, std::string_view name)
{
    if (!isSelf(target)) {
        // An empty handler tells the reader that this owner offers none.
        return {};
    }
    LayoutBindings bind(name);
    bindLayout(bind);
    return bind.takeHandler();
}
