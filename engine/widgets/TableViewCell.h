// One row of a table view.
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

/// A row; the table reuses rows that scrolled out of sight. Its index is the row it shows.
class TableViewCell : public Creatable<TableViewCell, Node> {
public:
    static constexpr unsigned kInvalidIndex = ~0u;

    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }
    unsigned getObjectID() const { return m_objectID; }
    void setObjectID(unsigned id) { m_objectID = id; }
    /// Rows are reused only for a request under the same identifier.
    const std::string& getReuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(std::string identifier) { m_reuseIdentifier = std::move(identifier); }
    /// Forgets the row it showed.
    virtual void reset() { m_idx = kInvalidIndex; }

private:
    unsigned m_idx = kInvalidIndex;
    unsigned m_objectID = kInvalidIndex;
    std::string m_reuseIdentifier;
};

} // namespace engine
