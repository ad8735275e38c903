/*
 * Places children by the order in which they are added. The `addChild` overloads end in the
 * three-argument one, which takes the current child count as the index, asks the virtual
 * `getChildPositionAt` for the place and stores the index as z-order. `removeChild` relies on that
 * z-order to find the children that have to close up. Places are worked out only at those moments,
 * so a dimension set later does not move children already there.
 */
#include "view/guiExt/BoxBase.h"

void BoxBase::addChild(engine::Node* child)
{
    addChild(child, 0, child ? child->getTag() : kInvalidTag);
}

void BoxBase::addChild(engine::Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->getTag() : kInvalidTag);
}

void BoxBase::addChild(engine::Node* child, int /*zOrder*/, int tag)
{
    if (!child) {
        engine::Node::addChild(child, 0, tag);
        return;
    }
    const int index = static_cast<int>(getChildrenCount());
    child->setPosition(getChildPositionAt(index));
    engine::Node::addChild(child, index, tag);
}

void BoxBase::removeChild(engine::Node* child, bool cleanup)
{
    if (!child || child->getEngineParent() != this) {
        engine::Node::removeChild(child, cleanup);
        return;
    }
    // Sorting first makes a child's place in the list equal its z-order, which the loop below uses
    // as an index.
    sortAllChildren();
    // Copied: reordering re-sorts the list.
    const std::vector<engine::Node*> children = getChildren();
    // The loop starts at the leaving child itself, which is shifted too and then removed. Taking
    // out index 1 of four moves 2 to 1 and 3 to 2, so the next child added gets index 3.
    for (int i = child->getZOrder(); i >= 0 && i < static_cast<int>(children.size()); ++i) {
        engine::Node* moving = children[static_cast<size_t>(i)];
        reorderChild(moving, i - 1);
        moving->setPosition(getChildPositionAt(i - 1));
    }
    engine::Node::removeChild(child, cleanup);
}

void BoxBase::setDimension(int width, int height)
{
    m_dimension = engine::Size(static_cast<float>(width), static_cast<float>(height));
}

engine::Vec2 BoxBase::getChildPositionAt(int /*index*/)
{
    return {};
}

VBox* VBox::create(int spacing)
{
    auto* box = new VBox();
    box->autorelease();
    box->m_spacing = spacing;
    return box;
}

engine::Vec2 VBox::getChildPositionAt(int index)
{
    // With height 50 and spacing 10, the indexes 0, 1 and 2 land at y 60, 0 and -60.
    return {0, -(m_dimension.height + static_cast<float>(m_spacing)) * static_cast<float>(index - 1)};
}

BlockBox* BlockBox::create(int columns, int rows, int spacing, int blockGap, BlockNodeType kind)
{
    auto* box = new BlockBox();
    box->autorelease();
    box->m_spacing = spacing;
    box->m_columns = columns;
    box->m_rows = rows;
    box->m_blockGap = blockGap;
    box->m_kind = kind;
    box->m_cellsPerBlock = columns * rows;
    return box;
}

// Block and step sizes are 0 until this runs; a child added before then lands at the origin.
void BlockBox::setDimension(int width, int height)
{
    m_blockWidth = m_blockGap + width * m_columns;
    m_blockHeight = m_blockGap + height * m_rows;
    m_stepX = width + m_spacing;
    m_stepY = height + m_spacing;
    BoxBase::setDimension(width, height);
}

engine::Vec2 BlockBox::getChildPositionAt(int index)
{
    // A box without slots has nowhere to put a child.
    if (m_columns <= 0 || m_rows <= 0) {
        return {};
    }
    // With 2 columns, 3 rows, slots of 100 × 50, no spacing and a block gap of 20, index 7 falls
    // in block 1. Rows side by side give x 100 + 220 = 320 and y 0; columns stacked give x 0 and y
    // -(50 + 170) = -220.
    const int block = index / m_cellsPerBlock;
    const double blockX = static_cast<double>(block) * m_blockWidth;
    const double blockY = static_cast<double>(block) * m_blockHeight;
    double x = 0;
    double y = 0;
    switch (m_kind) {
    case kBlockRowsSideBySide:
        x = (index % m_columns) * m_stepX + blockX;
        y = ((index / m_columns) % m_rows) * m_stepY;
        break;
    case kBlockColumnsStacked:
        x = ((index / m_rows) % m_columns) * m_stepX;
        y = (index % m_rows) * m_stepY + blockY;
        break;
    case kBlockColumnsSideBySide:
        x = ((index / m_rows) % m_columns) * m_stepX + blockX;
        y = (index % m_rows) * m_stepY;
        break;
    case kBlockRowsStacked:
        x = (index % m_columns) * m_stepX;
        y = ((index / m_columns) % m_rows) * m_stepY + blockY;
        break;
    default:
        return {};
    }
    return {static_cast<float>(x), static_cast<float>(-y)};
}
