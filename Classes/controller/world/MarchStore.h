#pragma once
// The marches in sight by their ids. They are kept in the ids' order, which the frame tick walks, and a table of the
// ids' hashes stands beside them: every soldier that waits out of sight finds its march by id on every frame, and a
// search down the tree of a thousand ids was a string compare and a wait for memory at each of its ten levels.

#include "model/MarchInfo.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MarchStore {
public:
    using Map = std::map<std::string, MarchInfo>;
    using key_type = Map::key_type;
    using mapped_type = Map::mapped_type;
    using value_type = Map::value_type;
    using size_type = Map::size_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    MarchStore() = default;
    MarchStore(const MarchStore& other);
    MarchStore& operator=(const MarchStore& other);
    // A moved tree keeps its elements where they are, and the table that points at them stays right.
    MarchStore(MarchStore&& other) noexcept = default;
    MarchStore& operator=(MarchStore&& other) noexcept = default;
    MarchStore(std::initializer_list<value_type> marches);
    MarchStore& operator=(std::initializer_list<value_type> marches);

    iterator begin() { return m_marches.begin(); }
    iterator end() { return m_marches.end(); }
    const_iterator begin() const { return m_marches.begin(); }
    const_iterator end() const { return m_marches.end(); }
    bool empty() const { return m_marches.empty(); }
    size_type size() const { return m_marches.size(); }
    /// The slots of the table of hashes: zero or a power of two, at least twice the marches.
    size_type bucket_count() const { return m_slots.size(); }

    iterator find(std::string_view id);
    const_iterator find(std::string_view id) const;
    size_type count(std::string_view id) const { return find(id) == end() ? 0 : 1; }
    bool contains(std::string_view id) const { return find(id) != end(); }
    /// The march of this id; throws `std::out_of_range` when there is none, as the tree does.
    MarchInfo& at(std::string_view id);
    const MarchInfo& at(std::string_view id) const;
    /// The march of this id, made empty when there is none.
    MarchInfo& operator[](const std::string& id);
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const std::string& id, Args&&... args)
    {
        // A march already in sight is left as it is, and its table too.
        if (const auto found = find(id); found != end())
            return {found, false};
        // The table is made large enough first: should that fail, neither the tree nor the table has changed.
        makeRoomFor(m_marches.size() + 1);
        const auto placed = m_marches.try_emplace(id, std::forward<Args>(args)...);
        addToTable(placed.first);
        return placed;
    }

    iterator erase(const_iterator at);
    iterator erase(iterator at) { return erase(const_iterator(at)); }
    size_type erase(std::string_view id);
    void clear();

private:
    struct Slot {
        /// The id's hash; 0 marks a free slot (a hash of 0 is kept as 1).
        uint64_t hash = 0;
        iterator march{};
    };

    static uint64_t hashOf(std::string_view id);
    /// The slot that holds this id, or the table's size when none does.
    size_t slotOf(std::string_view id, uint64_t hash) const;
    /// Makes the table again, larger, when it would be more than half full with this many marches.
    void makeRoomFor(size_t marches);
    /// Puts a march in the table, which has room for it.
    void addToTable(iterator march);
    /// Empties a slot, moving the slots after it back so that every id stays reachable from its first slot.
    void eraseSlot(size_t at);
    /// Makes the table again at the size that this many marches need, and puts the marches of the tree in it.
    void rebuild(size_t marches);

    Map m_marches;
    /// Open addressing with linear probing, kept at most half full; its size is zero or a power of two.
    std::vector<Slot> m_slots;
};
