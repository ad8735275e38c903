#pragma once
// The children of a few crowded layers by their tags, found without walking the layer: the world map looks up the
// sprite, button and marker of every march on every frame, and a search through all the marches for each of them
// made the frame's cost grow with the square of their number.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class TaggedChildIndex {
public:
    /// Gives `child` the tag and adds it to `layer`, after the layer's other children.
    void add(engine::Node* layer, engine::Node* child, int tag);
    /// The layer's first child of this tag, as the layer's own search by tag finds it, provided that every child of
    /// that tag came in through `add`. A child that has left the layer since, or changed its tag, is not found.
    engine::Node* find(const engine::Node* layer, int tag) const;
    /// Lets go of the children of this tag that have left their layers.
    void prune(int tag);
    /// Lets go of every child that has left its layer.
    void sweep();

private:
    struct Entry {
        const engine::Node* layer = nullptr;
        engine::RefPtr<engine::Node> child;
    };
    /// Every layer's children of one tag together, so that a march's sprite, button and marker take one look-up.
    using Entries = std::vector<Entry>;
    static void dropDeparted(int tag, Entries& entries);

    /// The children in the order they were added; held, so that a departed one is never a dangling pointer.
    std::unordered_map<int, Entries> m_entries;
    size_t m_held = 0;
    /// The held children that start a sweep: twice what the last one kept, so that sweeping costs a constant per add.
    size_t m_sweepAt = kFirstSweep;
    static constexpr size_t kFirstSweep = 64;
};
