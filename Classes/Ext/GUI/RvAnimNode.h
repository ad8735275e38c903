// A plain node that keeps the timelines of the layout loaded into it, and can leave its parent when one completes.
#pragma once

#include "Ext/GUI/LayoutBindings.h"

#include "engine/scene/Node.h"

namespace engine {
class AnimationManager;
}

/// The base of popup windows and animated nodes. Load a layout into it with itself as owner (`loadLayoutFile` hands
/// it the layout's animation manager), play a timeline through `getAnimManager`, and, for a one-off effect, let
/// `autoDeleteAfterComplete` take it out of the scene when the timeline ends.
class RvAnimNode : public engine::Creatable<RvAnimNode, engine::Node>, public LayoutBinder {
public:
    /// Null until a layout was loaded into the node. The manager lives with the layout's nodes.
    engine::AnimationManager* getAnimManager() const { return m_animManager; }
    void setAnimManager(engine::AnimationManager* manager) { m_animManager = manager; }

    /// Removes the node from its parent when the running timeline completes; needs a loaded layout. Off the stage the
    /// request is parked, so that the manager's hold on the node does not keep it alive after its parent is gone.
    void autoDeleteAfterComplete();
    /// Clears the completion callback, then leaves the parent (stopping the node's actions and schedules).
    void removeSelf();

    void onEnter() override;
    void onExit() override;

private:
    void armAutoDelete();

    engine::AnimationManager* m_animManager = nullptr;
    bool m_autoDelete = false;
};
