#include "controller/world/MarchStore.h"

#include <functional>
#include <new>
#include <stdexcept>

namespace {

constexpr size_t kFewestSlots = 16;

/// The table's size for this many marches: a power of two at least twice their number.
size_t slotsFor(size_t marches)
{
    size_t slots = kFewestSlots;
    while (slots < marches * 2)
        slots *= 2;
    return slots;
}

} // namespace

MarchStore::MarchStore(const MarchStore& other) : m_marches(other.m_marches)
{
    rebuild(m_marches.size());
}

MarchStore& MarchStore::operator=(const MarchStore& other)
{
    // Made whole beside this store first, so that a copy that fails leaves this store as it was.
    if (this != &other)
        *this = MarchStore(other);
    return *this;
}

MarchStore::MarchStore(std::initializer_list<value_type> marches) : m_marches(marches)
{
    rebuild(m_marches.size());
}

MarchStore& MarchStore::operator=(std::initializer_list<value_type> marches)
{
    *this = MarchStore(marches);
    return *this;
}

uint64_t MarchStore::hashOf(std::string_view id)
{
    const uint64_t hash = std::hash<std::string_view>{}(id);
    return hash == 0 ? 1 : hash;
}

size_t MarchStore::slotOf(std::string_view id, uint64_t hash) const
{
    if (m_slots.empty())
        return 0;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.hash == 0)
            return m_slots.size();
        if (slot.hash == hash && slot.march->first == id)
            return at;
    }
}

MarchStore::iterator MarchStore::find(std::string_view id)
{
    const size_t at = slotOf(id, hashOf(id));
    return at < m_slots.size() ? m_slots[at].march : m_marches.end();
}

MarchStore::const_iterator MarchStore::find(std::string_view id) const
{
    const size_t at = slotOf(id, hashOf(id));
    return at < m_slots.size() ? const_iterator(m_slots[at].march) : m_marches.end();
}

MarchInfo& MarchStore::at(std::string_view id)
{
    const auto found = find(id);
    if (found == end())
        throw std::out_of_range("no march of this id");
    return found->second;
}

const MarchInfo& MarchStore::at(std::string_view id) const
{
    const auto found = find(id);
    if (found == end())
        throw std::out_of_range("no march of this id");
    return found->second;
}

MarchInfo& MarchStore::operator[](const std::string& id)
{
    return try_emplace(id).first->second;
}

void MarchStore::makeRoomFor(size_t marches)
{
    if (marches * 2 > m_slots.size())
        rebuild(marches);
}

void MarchStore::addToTable(iterator march)
{
    const uint64_t hash = hashOf(march->first);
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    while (m_slots[at].hash != 0)
        at = (at + 1) & mask;
    m_slots[at] = Slot{hash, march};
}

MarchStore::iterator MarchStore::erase(const_iterator at)
{
    if (at == m_marches.cend())
        return m_marches.end();
    const size_t slot = slotOf(at->first, hashOf(at->first));
    if (slot < m_slots.size())
        eraseSlot(slot);
    const auto next = m_marches.erase(at);
    // A table far larger than the marches need is made again at their size, so that it does not keep the most
    // that were ever in sight. Should that fail, the larger table stays, and it is still right.
    if (m_slots.size() > kFewestSlots && m_marches.size() * 8 < m_slots.size()) {
        try {
            rebuild(m_marches.size());
        } catch (const std::bad_alloc&) {
        }
    }
    return next;
}

MarchStore::size_type MarchStore::erase(std::string_view id)
{
    const auto found = find(id);
    if (found == end())
        return 0;
    erase(const_iterator(found));
    return 1;
}

void MarchStore::clear()
{
    m_marches.clear();
    std::vector<Slot>().swap(m_slots);
}

void MarchStore::eraseSlot(size_t at)
{
    const size_t mask = m_slots.size() - 1;
    m_slots[at] = Slot{};
    // Backward shift: a slot further on moves into the hole when its home does not lie strictly after the hole.
    for (size_t next = (at + 1) & mask; m_slots[next].hash != 0; next = (next + 1) & mask) {
        const size_t home = m_slots[next].hash & mask;
        const bool homeAfterHole = at <= next ? (home > at && home <= next) : (home > at || home <= next);
        if (homeAfterHole)
            continue;
        m_slots[at] = m_slots[next];
        m_slots[next] = Slot{};
        at = next;
    }
}

void MarchStore::rebuild(size_t marches)
{
    // A new vector, so that a smaller table gives back the memory of the larger one.
    std::vector<Slot> slots(marches == 0 ? 0 : slotsFor(marches));
    m_slots.swap(slots);
    for (auto march = m_marches.begin(); march != m_marches.end(); ++march)
        addToTable(march);
}
