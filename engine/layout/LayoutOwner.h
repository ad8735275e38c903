// What an object that loads a layout as its owner implements to receive the file's named nodes and handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class Node;
class Ref;
enum class ControlEvent : uint32_t;

/// What a control calls: the sending control and the event.
using ControlHandler = std::function<void(Ref* sender, ControlEvent event)>;
/// What a menu item calls: the item.
using MenuItemHandler = std::function<void(Ref* sender)>;
/// What a timeline's call key runs: the layout's root node.
using TimelineCallHandler = std::function<void(Node* node)>;

/// Receives each named node of the layout once its subtree is loaded and placed. `target` is the owner handed to the
/// reader. The answer tells whether the name was taken; the reader goes on either way.
class MemberVariableAssigner {
public:
    virtual ~MemberVariableAssigner() = default;
    virtual bool onAssignMember(Ref* target, std::string_view memberName, Node* node) = 0;
};

/// Turns handler names of the layout into callables. An empty answer leaves the control or key without an action.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    virtual ControlHandler onResolveControlSelector(Ref* target, std::string_view name) = 0;
    virtual MenuItemHandler onResolveMenuItemSelector(Ref* target, std::string_view name) { return {}; }
    virtual TimelineCallHandler onResolveTimelineCallSelector(Ref* target, std::string_view name) { return {}; }
};

} // namespace engine
