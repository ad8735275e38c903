// Nodes that place their children by the order they were added: a column, and a grid of blocks.
#pragma once

#include "engine/scene/Node.h"

#include <cstdint>

/// Each child is placed, when added, where the box's rule puts its index, with its index as z-order; removing a
/// child moves the ones behind it up one place. Set the dimension before adding children.
class BoxBase : public engine::Node {
public:
    ~BoxBase() override = default;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    /// The z-order given is ignored: the child's z-order is its index.
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;

    /// The size of one child slot.
    virtual void setDimension(int width, int height);
    /// Where the child of that index goes.
    virtual engine::Vec2 getChildPositionAt(int index);

    int getSpacing() const { return m_spacing; }
    const engine::Size& getDimension() const { return m_dimension; }

protected:
    /// Points between neighbouring children.
    int m_spacing = 0;
    engine::Size m_dimension;
};

/// A single column running downwards.
class VBox : public BoxBase {
public:
    static VBox* create(int spacing);

    /// The first child lies one step above the origin, the second at it.
    engine::Vec2 getChildPositionAt(int index) override;
};

/// The four orders in which a `BlockBox` fills its blocks.
enum BlockNodeType : int32_t {
    /// Along rows; blocks side by side to the right.
    kBlockRowsSideBySide = 0,
    /// Along columns; blocks stacked downwards.
    kBlockColumnsStacked = 1,
    /// Along columns; blocks side by side to the right.
    kBlockColumnsSideBySide = 2,
    /// Along rows; blocks stacked downwards.
    kBlockRowsStacked = 3,
};

/// A grid of blocks of `columns` × `rows` slots each.
class BlockBox : public BoxBase {
public:
    static BlockBox* create(int columns, int rows, int spacing, int blockGap, BlockNodeType kind);

    void setDimension(int width, int height) override;
    engine::Vec2 getChildPositionAt(int index) override;

private:
    int m_columns = 0;
    int m_rows = 0;
    int m_blockGap = 0;
    int m_cellsPerBlock = 0;
    int m_blockWidth = 0;
    int m_blockHeight = 0;
    int m_stepX = 0;
    int m_stepY = 0;
    BlockNodeType m_kind = kBlockRowsSideBySide;
};
