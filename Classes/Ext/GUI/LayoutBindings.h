// How an owner binds the named nodes and handlers of a layout it loads: one line per member and per handler, in
// the owner's `bindLayout`.
//
//     void RentQueueWindow::bindLayout(LayoutBindings& bind)
//     {
//         bind.member("m_titleLabel", m_titleLabel);
//         bind.handler("onOkClick", this, &RentQueueWindow::onOkClick);
//     }
#pragma once

#include "Ext/SafeObject.h"

#include "engine/layout/LayoutOwner.h"
#include "engine/scene/Node.h"

#include <concepts>
#include <functional>
#include <source_location>
#include <string_view>
#include <type_traits>

namespace engine {
class Ref;
enum class ControlEvent : uint32_t;
} // namespace engine

/// One question of the layout reader to an owner: "take this node under this name" or "give the handler of this
/// name". The owner's `bindLayout` answers both by naming every member and handler; the lines that do not match the
/// question do nothing.
class LayoutBindings {
public:
    /// Asks for the member of that name.
    LayoutBindings(std::string_view memberName, engine::Node* node) : m_name(memberName), m_node(node) {}
    /// Asks for the control handler of that name.
    explicit LayoutBindings(std::string_view handlerName) : m_name(handlerName), m_asksHandler(true) {}

    /// Stores the node of that name in the holder, converted to the holder's type. A node of another type leaves the
    /// holder empty, logs "file function:f line:n" of this line and records a content gap; loading goes on.
    template <class T>
    void member(std::string_view name, SafeObject<T>& holder,
                const std::source_location where = std::source_location::current())
    {
        if (m_asksHandler || m_matched || name != m_name) {
            return;
        }
        m_matched = true;
        if constexpr (std::is_same_v<T, engine::Node>) {
            holder = m_node;
        } else {
            holder = dynamic_cast<T*>(m_node);
        }
        if (!holder) {
            reportWrongType(name, where);
        }
    }

    /// As above, into a plain pointer that does not retain the node (the layout's tree owns it).
    template <class T>
    void member(std::string_view name, T*& holder, const std::source_location where = std::source_location::current())
    {
        if (m_asksHandler || m_matched || name != m_name) {
            return;
        }
        m_matched = true;
        if constexpr (std::is_same_v<T, engine::Node>) {
            holder = m_node;
        } else {
            holder = dynamic_cast<T*>(m_node);
        }
        if (!holder) {
            reportWrongType(name, where);
        }
    }

    /// A handler that takes nothing: `bind.handler("onOkClick", this, &Window::onOkClick)`.
    template <class Owner, class Method>
        requires std::invocable<Method, Owner*>
    void handler(std::string_view name, Owner* owner, Method method)
    {
        if (offers(name)) {
            m_handler = [owner, method](engine::Ref*, engine::ControlEvent) { std::invoke(method, owner); };
        }
    }
    /// A handler that takes the sending control and the event.
    template <class Owner, class Method>
        requires std::invocable<Method, Owner*, engine::Ref*, engine::ControlEvent>
    void handler(std::string_view name, Owner* owner, Method method)
    {
        if (offers(name)) {
            m_handler = [owner, method](engine::Ref* sender, engine::ControlEvent event) {
                std::invoke(method, owner, sender, event);
            };
        }
    }
    /// Any callable of the control handler's form.
    void handler(std::string_view name, engine::ControlHandler callable)
    {
        if (offers(name)) {
            m_handler = std::move(callable);
        }
    }

    /// Whether a line named what was asked.
    bool matched() const { return m_matched; }
    /// The handler found, or an empty one.
    engine::ControlHandler takeHandler() { return std::move(m_handler); }

private:
    bool offers(std::string_view name)
    {
        if (!m_asksHandler || m_matched || name != m_name) {
            return false;
        }
        m_matched = true;
        return true;
    }
    void reportWrongType(std::string_view name, const std::source_location& where) const;

    std::string_view m_name;
    engine::Node* m_node = nullptr;
    bool m_asksHandler = false;
    bool m_matched = false;
    engine::ControlHandler m_handler;
};

/// The owner side of a layout: what the reader calls for each named node and each handler name. A class that loads
/// a layout with itself as owner derives from this (popup windows, cells and animated nodes do, through their
/// bases) and names its members and handlers in `bindLayout`.
class LayoutBinder : public engine::MemberVariableAssigner, public engine::SelectorResolver {
public:
    bool onAssignMember(engine::Ref* target, std::string_view memberName, engine::Node* node) override;
    engine::ControlHandler onResolveControlSelector(engine::Ref* target, std::string_view name) override;

protected:
    /// Names every bound member and handler; nothing by default.
    virtual void bindLayout(LayoutBindings& bind) {}

private:
    /// Whether the reader's target is this owner.
    bool isSelf(engine::Ref* target) const;
};
