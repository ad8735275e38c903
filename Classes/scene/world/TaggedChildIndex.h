#pragma once
// The children of a few crowded layers by their tags, found without walking the layer: the world map looks up the
// sprite, button and marker of every march on every frame, and a search through all the marches for each of them
// made the frame's cost grow with the square of their number.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    /// Every layer's children of one tag together, in the order they were added, so that a march's sprite, button
    /// and marker take one look-up. A tag's first few stand in its slot itself, and a look-up then reads nothing
    /// but the slot and the child it finds: with a thousand marches on the map, every further read on the way is
    /// one more wait for memory per march and frame.
    struct alignas(64) Slot {
        static constexpr size_t kInPlace = 3;
        std::array<Entry, kInPlace> inPlace;
        /// All of the tag's children, once there are more than `kInPlace` of them; `inPlace` is empty then.
        std::unique_ptr<std::vector<Entry>> spilled;
        int tag = 0;
        uint16_t inPlaceCount = 0;
        bool used = false;

        size_t size() const { return spilled ? spilled->size() : inPlaceCount; }
        const Entry& at(size_t i) const { return spilled ? (*spilled)[i] : inPlace[i]; }
        void push(Entry entry);
        /// Takes out the entries that `drop` names, keeping the order of the others.
        template <typename Drop>
        void eraseIf(Drop drop);
    };

    /// The slot of this tag, or null.
    const Slot* findSlot(int tag) const;
    /// The slot of this tag, made if there is none.
    Slot& slotFor(int tag);
    /// Empties a slot, moving the slots after it back so that every tag stays reachable from its first slot.
    void eraseSlot(size_t at);
    size_t home(int tag) const;
    void rebuild(size_t slots);
    static void dropDeparted(Slot& slot);

    /// The tags in open addressing: a tag's slot is its first free one from its hashed place onwards. The
    /// children are held, so that a departed one is never a dangling pointer.
    std::vector<Slot> m_slots;
    size_t m_usedSlots = 0;
    int m_shift = 32;
    size_t m_held = 0;
    /// The held children that start a sweep: twice what the last one kept, so that sweeping costs a constant per add.
    size_t m_sweepAt = kFirstSweep;
    static constexpr size_t kFirstSweep = 64;
    static constexpr size_t kFirstSlots = 64;
};
