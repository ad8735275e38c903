#include "scene/world/TaggedChildIndex.h"

#include <algorithm>
#include <iterator>

namespace {

bool stillThere(const engine::Node* child, const engine::Node* layer, int tag)
{
    return child->getParent() == layer && child->getTag() == tag;
}

} // namespace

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
    if (m_held >= m_sweepAt) {
        sweep();
    }
    Entries& entries = m_entries[tag];
    m_held -= entries.size();
    dropDeparted(tag, entries);
    // A child that came back to the layer after leaving it stands last among its children now.
    std::erase_if(entries, [child](const Entry& entry) { return entry.child.get() == child; });
    entries.push_back({layer, engine::RefPtr<engine::Node>(child)});
    m_held += entries.size();
}

engine::Node* TaggedChildIndex::find(const engine::Node* layer, int tag) const
{
    const auto found = m_entries.find(tag);
    if (found == m_entries.end()) {
        return nullptr;
    }
    for (const Entry& entry : found->second) {
        if (entry.layer == layer && stillThere(entry.child.get(), layer, tag)) {
            return entry.child.get();
        }
    }
    return nullptr;
}

void TaggedChildIndex::prune(int tag)
{
    const auto found = m_entries.find(tag);
    if (found == m_entries.end()) {
        return;
    }
    m_held -= found->second.size();
    dropDeparted(tag, found->second);
    m_held += found->second.size();
    if (found->second.empty()) {
        m_entries.erase(found);
    }
}

void TaggedChildIndex::sweep()
{
    m_held = 0;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        dropDeparted(entry->first, entry->second);
        m_held += entry->second.size();
        entry = entry->second.empty() ? m_entries.erase(entry) : std::next(entry);
    }
    m_sweepAt = std::max(kFirstSweep, 2 * m_held);
}

void TaggedChildIndex::dropDeparted(int tag, Entries& entries)
{
    std::erase_if(entries, [tag](const Entry& entry) { return !stillThere(entry.child.get(), entry.layer, tag); });
}
