/*
 * Keeps an open-addressed hash table from tag to the children added under it, so a look-up probes
 * a few slots instead of walking a layer. Adding puts the child in its layer first and then
 * records it; find checks the child's present parent and tag, so stale entries are skipped until
 * add, prune or sweep drops them. The held count must equal the sum of the slot sizes, because it
 * decides when add sweeps.
 */
#include "scene/world/TaggedChildIndex.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

namespace {

// The layer is compared by address and not read. The child can be read because its entry holds a
// reference.
bool stillThere(const engine::Node* child, const engine::Node* layer, int tag)
{
    return child->getParent() == layer && child->getTag() == tag;
}

} // namespace

// The fourth entry moves the first three into a vector, in order, and follows them. A spilled slot
// stays spilled even if it shrinks again, until it is reset.
void TaggedChildIndex::Slot::push(Entry entry)
{
    if (!spilled && inPlaceCount < kInPlace) {
        inPlace[inPlaceCount++] = std::move(entry);
        return;
    }
    if (!spilled) {
        spilled = std::make_unique<std::vector<Entry>>();
        spilled->reserve(kInPlace + 1);
        for (size_t i = 0; i < inPlaceCount; ++i)
            spilled->push_back(std::move(inPlace[i]));
        inPlaceCount = 0;
    }
    spilled->push_back(std::move(entry));
}

template <typename Drop>
void TaggedChildIndex::Slot::eraseIf(Drop drop)
{
    if (spilled) {
        std::erase_if(*spilled, drop);
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < inPlaceCount; ++i) {
        if (drop(inPlace[i]))
            continue;
        if (kept != i)
            inPlace[kept] = std::move(inPlace[i]);
        ++kept;
    }
    // Clearing the tail releases the children held there; lowering the count alone would keep them
    // alive. Dropping B from A, B, C moves C to place 1 and clears place 2.
    for (size_t i = kept; i < inPlaceCount; ++i)
        inPlace[i] = Entry{};
    inPlaceCount = static_cast<uint16_t>(kept);
}

size_t TaggedChildIndex::home(int tag) const
{
    // Fibonacci hashing: the tags of the marches count up, and the multiplication spreads them over the table.
    constexpr uint32_t kGolden = 0x9E3779B9U;
    // The top bits of the product pick the slot: with 64 slots the shift is 26, so tag 1 lands on
    // 39 and tag 2 on 15. Shifting a 32-bit value by 32 is undefined, hence the guard.
    return m_shift >= 32 ? 0 : static_cast<size_t>((static_cast<uint32_t>(tag) * kGolden) >> m_shift);
}

const TaggedChildIndex::Slot* TaggedChildIndex::findSlot(int tag) const
{
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = home(tag);; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        // The first free slot ends the search, so a removal must not leave a hole between a tag
        // and its home.
        if (!slot.used)
            return nullptr;
        if (slot.tag == tag)
            return &slot;
    }
}

// Growing replaces the table, so slot references and pointers from before this call become
// invalid. With 64 slots, 32 tags fit; the next call makes 128.
TaggedChildIndex::Slot& TaggedChildIndex::slotFor(int tag)
{
    // At most half the slots are taken, so that a look-up finds a free one after a few steps.
    if (2 * (m_usedSlots + 1) > m_slots.size())
        rebuild(std::max(kFirstSlots, 2 * m_slots.size()));
    const size_t mask = m_slots.size() - 1;
    for (size_t at = home(tag);; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.used && slot.tag == tag)
            return slot;
        if (!slot.used) {
            slot.used = true;
            slot.tag = tag;
            ++m_usedSlots;
            return slot;
        }
    }
}

void TaggedChildIndex::eraseSlot(size_t at)
{
    const size_t mask = m_slots.size() - 1;
    for (size_t next = (at + 1) & mask; m_slots[next].used; next = (next + 1) & mask) {
        // A slot stays where it is if its home lies after the hole, up to the slot itself.
        const size_t want = home(m_slots[next].tag);
        // The second form covers a probe that wrapped past the end. With the hole at 62 and next
        // at 1, a home of 63 stays, while a home of 61 moves back into 62.
        const bool stays = at <= next ? (at < want && want <= next) : (at < want || want <= next);
        if (stays)
            continue;
        m_slots[at] = std::move(m_slots[next]);
        at = next;
    }
    m_slots[at] = Slot{};
    --m_usedSlots;
}

// The slot count must be a power of two, for the mask and the shift, and must exceed the number of
// tags kept, or the probe finds no free place. Slots without entries are left behind.
void TaggedChildIndex::rebuild(size_t slots)
{
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
    m_shift = 32 - std::countr_zero(slots);
    m_usedSlots = 0;
    for (Slot& slot : old) {
        if (!slot.used || slot.size() == 0)
            continue;
        const size_t mask = m_slots.size() - 1;
        size_t at = home(slot.tag);
        while (m_slots[at].used)
            at = (at + 1) & mask;
        m_slots[at] = std::move(slot);
        ++m_usedSlots;
    }
}

void TaggedChildIndex::add(engine::Node* layer, engine::Node* child, int tag)
{
    if (!layer || !child) {
        return;
    }
    child->setTag(tag);
    layer->addChild(child);
    if (child->getParent() != layer) {
        return; // refused: it has a parent already
    }
    // Sweeping comes before slotFor because it rebuilds the table and would invalidate the slot
    // reference.
    if (m_held >= m_sweepAt) {
        sweep();
    }
    Slot& slot = slotFor(tag);
    m_held -= slot.size();
    dropDeparted(slot);
    // A child that came back to the layer after leaving it stands last among its children now.
    slot.eraseIf([child](const Entry& entry) { return entry.child.get() == child; });
    slot.push({layer, engine::RefPtr<engine::Node>(child)});
    m_held += slot.size();
}

engine::Node* TaggedChildIndex::find(const engine::Node* layer, int tag) const
{
    const Slot* slot = findSlot(tag);
    if (!slot) {
        return nullptr;
    }
    const size_t count = slot->size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = slot->at(i);
        if (entry.layer == layer && stillThere(entry.child.get(), layer, tag)) {
            return entry.child.get();
        }
    }
    return nullptr;
}

void TaggedChildIndex::prune(int tag)
{
    const Slot* found = findSlot(tag);
    if (!found) {
        return;
    }
    // The position is needed by eraseSlot and also gives write access to the slot that findSlot
    // returned as const. The held count is settled first, since erasing may move another tag into
    // this slot.
    const auto at = static_cast<size_t>(found - m_slots.data());
    Slot& slot = m_slots[at];
    m_held -= slot.size();
    dropDeparted(slot);
    m_held += slot.size();
    if (slot.size() == 0) {
        eraseSlot(at);
    }
}

void TaggedChildIndex::sweep()
{
    m_held = 0;
    size_t kept = 0;
    for (Slot& slot : m_slots) {
        if (!slot.used) {
            continue;
        }
        dropDeparted(slot);
        m_held += slot.size();
        kept += slot.size() > 0 ? 1 : 0;
    }
    // The table is made again at the size the kept tags need, leaving out the emptied ones.
    size_t slots = kFirstSlots;
    // The extra one leaves room for the tag that add may insert next without growing again: 31
    // kept tags give 64 slots, 32 give 128.
    while (slots < 2 * (kept + 1))
        slots *= 2;
    rebuild(slots);
    m_sweepAt = std::max(kFirstSweep, 2 * m_held);
}

// Callers correct m_held themselves, since this changes the slot's size without touching the
// count.
void TaggedChildIndex::dropDeparted(Slot& slot)
{
    const int tag = slot.tag;
    slot.eraseIf([tag](const Entry& entry) { return !stillThere(entry.child.get(), entry.layer, tag); });
}
