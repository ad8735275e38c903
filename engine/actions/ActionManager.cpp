#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Prefetch.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
/// What a step reads of an action and of its target.
constexpr int kActionLines = 2;
constexpr int kTargetLines = 5;
} // namespace

struct ActionManager::Element {
    Node* target = nullptr;
    /// The manager's reference, held while the target has actions.
    RefPtr<Node> hold;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
    /// Set when the element must go once the current step is over.
    bool removed = false;
    /// Set while the element is listed for the next clean-up: its list has a hole.
    bool holed = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const
{
    const auto found = m_index.find(target);
    return found != m_index.end() && !found->second->removed ? found->second : nullptr;
}

void ActionManager::purgeRemoved()
{
    std::vector<std::unique_ptr<Element>> finished;
    for (auto& element : m_elements) {
        if (!element->removed)
            continue;
        const auto found = m_index.find(element->target);
        if (found != m_index.end() && found->second == element.get())
            m_index.erase(found);
        finished.push_back(std::move(element));
    }
    std::erase_if(m_elements, [](const auto& e) { return e == nullptr; });
    // Releasing a target may destroy it, and its destruction may come back here: the list is whole by now.
    finished.clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    Element* element = find(target);
    if (!element) {
        auto fresh = std::make_unique<Element>();
        fresh->target = target;
        fresh->hold = target;
        fresh->paused = paused;
        m_elements.push_back(std::move(fresh));
        element = m_elements.back().get();
        m_index[target] = element;
    }
    if (std::any_of(element->actions.begin(), element->actions.end(),
                    [action](const auto& a) { return a.get() == action; }))
        return;
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::dropIfEmpty(Element& element)
{
    const bool empty =
        std::none_of(element.actions.begin(), element.actions.end(), [](const auto& a) { return a != nullptr; });
    if (!empty)
        return;
    element.removed = true;
    m_purge = true;
    if (m_updating)
        return;
    // The element leaves the list with the next step's clean-up; the target's reference goes at once.
    RefPtr<Node> keep = std::move(element.hold);
}

void ActionManager::markHoled(Element& element)
{
    if (element.holed)
        return;
    element.holed = true;
    m_holed.push_back(&element);
}

void ActionManager::removeAt(Element& element, size_t index)
{
    // Stopped actions leave a hole while the manager is stepping, so that indices stay valid.
    RefPtr<Action> action = std::move(element.actions[index]);
    if (m_updating) {
        element.actions[index] = nullptr;
        markHoled(element);
    } else
        element.actions.erase(element.actions.begin() + static_cast<long>(index));
    // A removed action is told so: what it would still do in the current step is not done.
    if (action && action->getTarget())
        action->stop();
}

void ActionManager::removeAllActions()
{
    std::vector<Node*> targets;
    for (const auto& element : m_elements)
        if (!element->removed)
            targets.push_back(element->target);
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element)
        return;
    RefPtr<Node> keep(target);
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (!element->actions[i])
            continue;
        RefPtr<Action> action = element->actions[i];
        removeAt(*element, i);
        if (!m_updating)
            --i;
        (void)action;
    }
    dropIfEmpty(*element);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    for (auto& element : m_elements) {
        if (element->removed)
            continue;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].get() == action) {
                RefPtr<Node> keep(element->target);
                removeAt(*element, i);
                dropIfEmpty(*element);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element)
        return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            RefPtr<Node> keep(target);
            removeAt(*element, i);
            dropIfEmpty(*element);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Element* element = find(target);
    if (!element)
        return nullptr;
    for (const auto& action : element->actions)
        if (action && action->getTag() == tag)
            return action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = find(target);
    if (!element)
        return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const auto& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::prefetchAhead(size_t at) const
{
    // Each step reads an element, its list, its first action, what that action points to and its target, one
    // after the other: the next elements' are asked for in stages, each once what points to it has come.
    const size_t size = m_elements.size();
    if (at + 6 < size)
        prefetchLines(m_elements[at + 6].get(), 1);
    if (at + 4 < size) {
        const Element* element = m_elements[at + 4].get();
        prefetchLines(element->actions.data(), 1);
        prefetchLines(element->target, kTargetLines);
    }
    if (at + 2 < size) {
        const Element* element = m_elements[at + 2].get();
        if (!element->actions.empty())
            prefetchLines(element->actions.front().get(), kActionLines);
    }
    if (at + 1 < size) {
        const Element* element = m_elements[at + 1].get();
        if (!element->actions.empty() && element->actions.front())
            element->actions.front()->prefetch();
    }
}

void ActionManager::update(float dt)
{
    const bool outer = !m_updating;
    m_updating = true;
    const size_t count = m_elements.size();
    for (size_t e = 0; e < count && e < m_elements.size(); ++e) {
        prefetchAhead(e);
        Element* element = m_elements[e].get();
        if (element->removed || element->paused)
            continue;
        // The target may lose its last other owner inside one of its actions.
        RefPtr<Node> keepTarget(element->target);
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->removed || element->paused)
                break;
            RefPtr<Action> action = element->actions[i];
            if (!action)
                continue;
            action->step(dt);
            // The step may have stopped the action, or all actions of the target.
            if (i < element->actions.size() && element->actions[i] == action && action->isDone()) {
                action->stop();
                if (i < element->actions.size() && element->actions[i] == action) {
                    element->actions[i] = nullptr;
                    markHoled(*element);
                }
            }
        }
        if (std::none_of(element->actions.begin(), element->actions.end(),
                         [](const auto& a) { return a != nullptr; })) {
            element->removed = true;
            m_purge = true;
        }
    }
    // Only the lists that a step left a hole in are walked again, and the elements only when a target finished.
    if (outer) {
        m_updating = false;
        // Taking out holes releases nothing, so the list does not change under the walk.
        for (Element* element : m_holed) {
            element->holed = false;
            std::erase_if(element->actions, [](const auto& a) { return a == nullptr; });
            if (element->actions.empty() && !element->removed) {
                element->removed = true;
                m_purge = true;
            }
        }
        m_holed.clear();
        // Releasing a finished target may destroy it, so they are taken out of the list first.
        if (std::exchange(m_purge, false))
            purgeRemoved();
    }
}

} // namespace engine
