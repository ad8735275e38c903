// The research tree of the shown category: a cell per research on a grid of columns and rows, and between each
// research and those it leads to a route of line sprites, lit once the way is open.
#include "view/popup/research/ScienceListWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/ScienceCellInfo.h"
#include "model/WorldData.h"
#include "view/popup/general/LinePathNode.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Cells sit at 4, above the lines at -1 and 0 and the lit lines at 1, and below the joints at 10.
constexpr int kCellZ = 4;
constexpr float kTreeWidth = 640;
/// The content is shifted so that the last row stays this far above the bottom when it is scrolled to.
constexpr int kBottomSpace = 70;
/// Route segments are unit steps of this many points.
constexpr int kStep = 80;
// Five points longer than kStep, so neighbouring horizontal segments overlap slightly instead of
// leaving a gap.
constexpr float kHorizontalLength = 85;
constexpr float kJointZ = 10;
constexpr float kLitZ = 1;
constexpr int kManyTargets = 3;

// The x is fixed within the tree whatever the source's column, while dropFromOrigin is subtracted
// from the source row's y, so a larger value places the joint lower.
struct JointPlace {
    float x;
    float dropFromOrigin;
};
constexpr JointPlace kLeftJoint{155, 82.5F};
constexpr JointPlace kMiddleJoint{292.5F, 62};
constexpr JointPlace kMiddleJointMany{292.5F, 71};
constexpr JointPlace kRightJoint{467.5F, 65};

// Gives nullptr for an unknown key. The pointer leads into the shared map itself, so it is good
// only as long as that entry stays there.
const ScienceCellInfo* findRecord(int key)
{
    const auto& lines = WorldData::shared()->scienceInfo.lines;
    const auto found = lines.find(key);
    return found == lines.end() ? nullptr : &found->second;
}

engine::Sprite* lineSprite(const char* frame)
{
    engine::Sprite* sprite = RVReloadRes::create_sprite(frame);
    sprite->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    return sprite;
}

void addJoint(engine::ScrollView* view, const char* frame, const JointPlace& place, float originY, float rotation)
{
    engine::Sprite* joint = RVReloadRes::create_sprite(frame);
    joint->setAnchorPoint(engine::Vec2(0, 0.5F));
    joint->setRotation(rotation);
    joint->setPosition(engine::Vec2(place.x, originY - place.dropFromOrigin));
    view->addChild(joint, static_cast<int>(kJointZ));
}

} // namespace

// Rebuilds the tree from scratch. Cells and lines are first laid out downwards from y 0 into
// negative values, then everything is lifted by the depth reached, and last the scroll view is
// sized and positioned.
void ScienceListWindow::updateNowScienceInfo(engine::Ref* /*object*/)
{
    engine::Node* content = m_scrollView ? m_scrollView->getContainer() : nullptr;
    if (!content) {
        return;
    }
    // Must be 0 before cells are added, because addScienceListCell only ever lowers it to the
    // smallest cell y.
    m_treeHeight = 0;
    content->stopAllActions();
    content->removeAllChildrenWithCleanup(true);

    const engine::Dictionary* row =
        RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA_S(m_currentCategory));
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(dict_read::text(row, "research"), ";", parts);
    std::vector<int> keys;
    for (const std::string& part : parts) {
        keys.push_back(engine::String(part).intValue());
    }
    for (const int key : keys) {
        // A key the tree does not hold has no cell; looking it up must not add an empty record.
        if (const ScienceCellInfo* record = findRecord(key)) {
            addScienceListCell(key, *record);
        }
    }
    // Lines are laid out in the same negative coordinates as the cells, so they have to be added
    // before the shift below to move along with them.
    newAddListLine(keys, 0);

    // Turns the lowest y into a positive height: a lowest cell at -1000 gives 1000, and after the
    // shift that cell stands at y 0.
    m_treeHeight = -m_treeHeight;
    for (engine::Node* child : content->getChildren()) {
        child->setPositionY(child->getPositionY() + static_cast<float>(m_treeHeight));
    }
    m_scrollView->setContentSize(engine::Size(kTreeWidth, static_cast<float>(m_treeHeight)));
    const float listHeight = m_infoList ? m_infoList->getContentSize().height : 0;
    // With a list height of 800 and a tree height of 1000 this gives -130.
    float offsetY = static_cast<float>(static_cast<int>(listHeight - static_cast<float>(m_treeHeight) + kBottomSpace));
    // A short tree would give a large positive offset, such as 570 for a height of 300 in a list
    // of 800, so the offset is capped at the view's maximum.
    offsetY = std::min(offsetY, m_scrollView->maxContainerOffset().y);
    m_scrollView->setContentOffset(engine::Vec2(0, offsetY), false);
    applyPendingAttention();
}

// Columns and rows count from 0. Rows grow downwards, so y is -40 for the first row and drops by
// kRowStep for each further one.
engine::Vec2 ScienceListWindow::getCellpByIndex(int column, int row)
{
    return {static_cast<float>(kColumnStep * column + kColumnStep - 82), static_cast<float>(-40 - kRowStep * row)};
}

// Adds one cell and records how deep the tree reaches. The research key serves as tag and is also
// part of the name, so a cell can be found again by either.
void ScienceListWindow::addScienceListCell(int researchKey, const ScienceCellInfo& record)
{
    if (!m_scrollView) {
        return;
    }
    const engine::Vec2 place = getCellpByIndex(record.gridX, record.gridY);
    ScienceNewCells* cell =
        ScienceNewCells::create(researchKey, static_cast<int>(place.x), static_cast<int>(place.y), m_currentCategory);
    if (!cell) {
        return;
    }
    cell->setPosition(place);
    cell->setTag(researchKey);
    cell->setName(fmt::format("ScienceNewCells_{}", researchKey));
    cell->setCellTouchNode(m_infoList);
    m_scrollView->addChild(cell, kCellZ, researchKey);
    if (cell->getPositionY() < static_cast<float>(m_treeHeight)) {
        m_treeHeight = static_cast<int>(cell->getPositionY());
    }
}

// Builds one route per source research. Keys without a record are skipped, both as sources and as
// targets.
void ScienceListWindow::newAddListLine(const std::vector<int>& keys, int /*unused*/)
{
    for (const int key : keys) {
        const ScienceCellInfo* source = findRecord(key);
        if (!source) {
            continue;
        }
        const bool opened = source->level > 0;
        const engine::Point from(static_cast<float>(source->gridX), static_cast<float>(source->gridY));
        std::vector<engine::Point> targets;
        std::vector<bool> done;
        // Counts only targets in a row below the source; those in the same row or higher still get
        // a route but do not affect the choice of the middle joint.
        int lowerTargets = 0;
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(source->connections, ";", parts);
        for (const std::string& part : parts) {
            const ScienceCellInfo* target = findRecord(engine::String(part).intValue());
            if (!target) {
                continue;
            }
            targets.emplace_back(static_cast<float>(target->gridX), static_cast<float>(target->gridY));
            if (target->gridY > source->gridY) {
                ++lowerTargets;
            }
            // Pushed only after the record check, so that done and targets keep matching indexes.
            // A source at level 0 still marks a target as done if that target is at its maxLevel.
            done.push_back(opened || target->level == target->maxLevel);
        }
        LinePathNode* route = LinePathNode::create(std::vector<engine::Point>{from}, targets, done);
        drawListLinePath(from, route, m_scrollView, lowerTargets);
    }
}

// Walks the route step by step, draws a sprite per segment and remembers which sides were lit,
// since the joints drawn at the end depend on that.
void ScienceListWindow::drawListLinePath(engine::Vec2 source, LinePathNode* route, engine::ScrollView* view,
                                         int lowerTargets)
{
    if (!route || !view) {
        return;
    }
    const auto column = static_cast<int>(source.x);
    const auto row = static_cast<int>(source.y);
    const engine::Vec2 origin(static_cast<float>(kStep * column), static_cast<float>(-kRowStep * row));
    bool anyHorizontal = false;
    bool litLeft = false;
    bool litRight = false;
    bool anyLit = false;
    while (!route->finished) {
        // The route has to advance before its segments are read; a null segment list ends the walk
        // early.
        route->next();
        engine::Array* segments = route->getCurrentPathLineNode();
        if (!segments) {
            break;
        }
        for (engine::Ref* element : *segments) {
            auto* segment = dynamic_cast<PathLineNode*>(element);
            if (!segment) {
                continue;
            }
            const float x1 = segment->startPoint.x;
            const float y1 = segment->startPoint.y;
            const float x2 = segment->endPoint.x;
            const float y2 = segment->endPoint.y;
            // The column cancels out, leaving 80 * (x1 + 1): column 1 and x1 2 give 80 + 160 =
            // 240. By contrast y1 counts from the source's row, which origin.y already includes.
            auto a = static_cast<float>(static_cast<int>(origin.x + (x1 - static_cast<float>(column) + 1) * kStep));
            auto b = static_cast<float>(static_cast<int>(origin.y - kStep * y1 + 40));
            engine::Sprite* line = lineSprite("technology_tiao04_02.png");
            // The height is a divisor for the scale below, so it is kept at 1 or more.
            const float lineHeight = std::max(line->getContentSize().height, 1.0F);
            float rotation = 0;
            float scaleY = 1;
            int z = 0;
            if (y1 == y2) {
                rotation = 90;
                anyHorizontal = true;
                // Sprites are anchored at their centre, so half a step moves the line to the
                // middle of its segment: from x1 1 to x2 2 it is centred at 160 + 40 = 200.
                a += x2 < static_cast<float>(column) ? -40 : 40;
                b += y1 != 0 ? -30 : 20;
                scaleY = kHorizontalLength / lineHeight;
                z = 0;
            } else {
                b -= 50;
                int over = 0;
                if (segment->endRow > row) {
                    // Rows that the segment must span beyond its own step. With endRow two below
                    // the source, y1 0 and y2 1, over is 1: the centre drops by 120 and the length
                    // becomes 80 * 3.5 + 20 = 300 instead of 100.
                    over = static_cast<int>(static_cast<float>(segment->endRow - row) - y2 + y1);
                    b = static_cast<float>(static_cast<int>(b - 1.5F * kStep * static_cast<float>(over)));
                }
                if (x1 != static_cast<float>(column)) {
                    b -= 40;
                }
                scaleY = (kStep * (1 + 2.5F * static_cast<float>(over)) + 20) / lineHeight;
                z = -1;
            }
            line->setRotation(rotation);
            line->setScaleY(scaleY);
            line->setPosition(engine::Vec2(a, b));
            view->addChild(line, z);
            // The lit sprite is laid over the plain one with the same place, rotation and scale,
            // and its higher z hides the line beneath. A lit segment ending in the source's own
            // column sets anyLit but neither side.
            if (segment->lit) {
                engine::Sprite* lit = lineSprite("technology_tiao04_01.png");
                lit->setRotation(rotation);
                lit->setScaleY(scaleY);
                lit->setPosition(engine::Vec2(a, b));
                view->addChild(lit, static_cast<int>(kLitZ));
                anyLit = true;
                litLeft = litLeft || x2 < static_cast<float>(column);
                litRight = litRight || x2 > static_cast<float>(column);
            }
        }
    }
    // Joints connect horizontal pieces, so a route running straight down gets none.
    if (!anyHorizontal) {
        return;
    }
    addJoint(view, litLeft ? "technology_tiao01_01.png" : "technology_tiao01_02.png", kLeftJoint, origin.y, 0);
    if (lowerTargets < kManyTargets) {
        addJoint(view, anyLit ? "technology_tiao02_01.png" : "technology_tiao02_02.png", kMiddleJoint, origin.y, 0);
    } else {
        addJoint(view, anyLit ? "technology_tiao03_01.png" : "technology_tiao03_02.png", kMiddleJointMany, origin.y, 0);
    }
    // The right joint reuses the left one's frames, turned by 90 degrees.
    addJoint(view, litRight ? "technology_tiao01_01.png" : "technology_tiao01_02.png", kRightJoint, origin.y, 90);
}
