// Runs every action of every node once per frame. Targets are retained while they have actions, and an action may
// stop itself, others or its target's actions from inside its own step.
#pragma once

#include "engine/base/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts the action on the target at once; a paused target's actions wait.
    void addAction(Action* action, Node* target, bool paused);
    /// Removed actions are stopped (`Action::stop`), also from inside their own step.
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /// One frame; scheduled by the director at the system priority.
    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void removeAt(Element& element, size_t index);
    void dropIfEmpty(Element& element);
    /// Lists the element for the clean-up after the current step: one of its actions left a hole.
    void markHoled(Element& element);
    /// Takes the removed elements out of the list and the index.
    void purgeRemoved();
    /// Asks for what the steps of the elements after `at` will read.
    void prefetchAhead(size_t at) const;

    std::vector<std::unique_ptr<Element>> m_elements;
    /// Each target's newest element, so that looking one up does not walk every target (a removed element stays
    /// here until it leaves the list; `find` passes over it).
    std::unordered_map<const Node*, Element*> m_index;
    bool m_updating = false;
    /// The elements whose lists have holes since the last clean-up.
    std::vector<Element*> m_holed;
    /// Set when an element was marked removed since the last clean-up.
    bool m_purge = false;
};

} // namespace engine
