// The right-angled lines that join a grid node to the nodes it leads to, as unit segments handed out generation by
// generation from the source outwards.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <map>
#include <vector>

/// One unit segment of a path, in grid units (x a column, y a sub-row below the source).
class PathLineNode : public engine::Ref, public engine::Creatable<PathLineNode> {
public:
    ~PathLineNode() override = default;
    virtual bool init() { return true; }

    engine::Point startPoint;
    engine::Point endPoint;
    /// The target's row; the research tree reads it to pick its sprite.
    int endRow = 0;
    /// Part of a link that is shown as active.
    bool lit = false;
};

/// Turns one-to-many or many-to-one links into merged unit segments. Walk it with `next` and
/// `getCurrentPathLineNode` until `finished`; the first `next` yields the segments that leave the source.
class LinePathNode : public engine::Ref, public engine::Creatable<LinePathNode> {
public:
    ~LinePathNode() override;

    virtual bool init(const std::vector<engine::Point>& starts, const std::vector<engine::Point>& ends,
                      const std::vector<bool>& lit);

    void generatePathNode(const std::vector<engine::Point>& starts, const std::vector<engine::Point>& ends,
                          const std::vector<bool>& lit);
    void doAddLineToMap(PathLineNode* segment);
    void next();
    engine::Array* getCurrentPathLineNode() const { return m_currentPathNodes; }

    /// No further generation exists.
    bool finished = false;

    /// The bucket key of a grid point: x + 7 (y + 1), both truncated. Distinct points may share a key.
    static int keyOf(const engine::Point& point);

private:
    void clearMap();

    SafeObject<engine::Array> m_currentPathNodes;
    std::map<int, engine::Array*> m_pathMap;
    SafeObject<engine::Array> m_startNodes;
    /// The segments held in the map. A walk that ends hands out no more generations than this: each generation's
    /// segments follow on from the last's, so a longer one has come round to where it was.
    size_t m_filedCount = 0;
    /// Generations handed out since the first.
    size_t m_generation = 0;
};
