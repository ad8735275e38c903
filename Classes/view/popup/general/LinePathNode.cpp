#include "view/popup/general/LinePathNode.h"

namespace {

PathLineNode* makeSegment(engine::Point from, engine::Point to, int endRow, bool lit)
{
    PathLineNode* segment = PathLineNode::create();
    segment->startPoint = from;
    segment->endPoint = to;
    segment->endRow = endRow;
    segment->lit = lit;
    return segment;
}

bool sameUnits(const PathLineNode& a, const PathLineNode& b)
{
    return static_cast<int>(a.startPoint.x) == static_cast<int>(b.startPoint.x) &&
           static_cast<int>(a.startPoint.y) == static_cast<int>(b.startPoint.y) &&
           static_cast<int>(a.endPoint.x) == static_cast<int>(b.endPoint.x) &&
           static_cast<int>(a.endPoint.y) == static_cast<int>(b.endPoint.y);
}

} // namespace

LinePathNode::~LinePathNode()
{
    clearMap();
}

void LinePathNode::clearMap()
{
    for (auto& [key, bucket] : m_pathMap) {
        bucket->removeAllObjects();
        bucket->release();
    }
    m_pathMap.clear();
    m_filedCount = 0;
}

int LinePathNode::keyOf(const engine::Point& point)
{
    return static_cast<int>(point.x) + (static_cast<int>(point.y) + 1) * 7;
}

bool LinePathNode::init(const std::vector<engine::Point>& starts, const std::vector<engine::Point>& ends,
                        const std::vector<bool>& lit)
{
    m_currentPathNodes = engine::Array::create();
    m_startNodes = engine::Array::create();
    clearMap();
    m_generation = 0;
    finished = false;
    generatePathNode(starts, ends, lit);
    return true;
}

void LinePathNode::generatePathNode(const std::vector<engine::Point>& starts, const std::vector<engine::Point>& ends,
                                    const std::vector<bool>& lit)
{
    // Only one-to-many and many-to-one links are drawn.
    if ((starts.size() >= 2 && ends.size() >= 2) || starts.empty() || ends.empty()) {
        finished = true;
        return;
    }
    for (const engine::Point& from : starts) {
        bool firstFiled = false;
        for (size_t e = 0; e < ends.size(); ++e) {
            const engine::Point& to = ends[e];
            const bool isLit = e < lit.size() && lit[e];
            const float rowDiff = to.y - from.y;
            const int endRow = static_cast<int>(to.y);

            // The drop from the source down to the row of the horizontal run.
            if (to.y == from.y) {
                firstFiled = false;
            } else {
                PathLineNode* drop = makeSegment({from.x, 0}, {from.x, rowDiff}, endRow, isLit);
                doAddLineToMap(drop);
                if (!firstFiled && rowDiff > 0) {
                    m_startNodes->addObject(drop);
                    firstFiled = true;
                }
            }

            // The horizontal run, one unit at a time towards the target's column.
            int x = static_cast<int>(from.x);
            const int goal = static_cast<int>(to.x);
            while (x != goal) {
                const engine::Point runFrom{static_cast<float>(x), rowDiff};
                x += x > goal ? -1 : 1;
                PathLineNode* run = makeSegment(runFrom, {static_cast<float>(x), rowDiff}, endRow, isLit);
                doAddLineToMap(run);
                if (!firstFiled) {
                    m_startNodes->addObject(run);
                    firstFiled = true;
                }
            }

            // The short drop into the target; its sub-rows are fixed.
            if (static_cast<int>(rowDiff) > 0) {
                doAddLineToMap(makeSegment({to.x, 1}, {to.x, 2}, endRow, isLit));
            }
            if (to.y == from.y) {
                firstFiled = false;
            }
        }
    }
    // Nothing leaves the source (a link to itself, say): there is no generation to hand out.
    if (m_startNodes->empty()) {
        finished = true;
    }
}

void LinePathNode::doAddLineToMap(PathLineNode* segment)
{
    const int key = keyOf(segment->startPoint);
    auto found = m_pathMap.find(key);
    if (found == m_pathMap.end()) {
        engine::Array* bucket = engine::Array::create({segment});
        bucket->retain();
        m_pathMap.emplace(key, bucket);
        ++m_filedCount;
        return;
    }
    for (const auto& held : *found->second) {
        auto* existing = static_cast<PathLineNode*>(held.get());
        if (sameUnits(*existing, *segment)) {
            if (!existing->lit) {
                existing->lit = segment->lit;
            }
            return;
        }
    }
    found->second->addObject(segment);
    ++m_filedCount;
}

void LinePathNode::next()
{
    if (m_currentPathNodes->empty()) {
        m_currentPathNodes->addObjectsFromArray(m_startNodes);
        return;
    }
    engine::Array* following = engine::Array::create();
    for (const auto& held : *m_currentPathNodes) {
        const auto* segment = static_cast<const PathLineNode*>(held.get());
        auto found = m_pathMap.find(keyOf(segment->endPoint));
        if (found != m_pathMap.end()) {
            following->addObjectsFromArray(found->second);
        }
    }
    m_currentPathNodes->removeAllObjects();
    // Keys are shared between points (x + 7 y + 7): a run of seven columns or more across a row can end on the key
    // of the point it left, and hand back to where it began. Such a walk would go round for ever; it ends here.
    if (++m_generation < m_filedCount) {
        m_currentPathNodes->addObjectsFromArray(following);
    }
    if (m_currentPathNodes->empty()) {
        finished = true;
    }
}
