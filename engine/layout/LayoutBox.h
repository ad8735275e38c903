// The box model of layouts: rows, columns and free placement, resolved into plain frames once, at load.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/layout/LayoutValues.h"

#include <optional>
#include <vector>

namespace engine::layout {

enum class Flow { Free, Row, Column };
enum class Align { Start, Center, End };
enum class Justify { Start, Center, End, Between };

/// What a layout element says about its place, and, after `solve`, where it ended up. Coordinates are those of the
/// parent node: origin at its bottom-left corner, y up. Rows run left to right, columns top to bottom.
struct Box {
    Length width;
    Length height;
    /// Where the anchor point goes, inside the parent's padding; nothing centres the box on that axis.
    std::optional<Coordinate> atX;
    std::optional<Coordinate> atY;
    Vec2 anchor;
    /// The node's own size, before its children are counted (a sprite's picture, a button's preferred size).
    Size contentSize;
    Flow flow = Flow::Free;
    Padding pad;
    float gap = 0;
    Align align = Align::Center;
    /// Overrides the parent's `align` for this box in a row or column.
    std::optional<Align> selfAlign;
    Justify justify = Justify::Start;
    std::vector<Box> children;

    /// Results.
    Size natural;
    Rect frame;
    /// The node position that puts the anchor point where the frame wants it.
    Vec2 position() const
    {
        return {frame.origin.x + anchor.x * frame.size.width, frame.origin.y + anchor.y * frame.size.height};
    }
};

/// Measures the tree bottom-up, then places it top-down. The root's frame is its own size at the origin unless it
/// names a place; `parentSize` gives percentages and the place their meaning.
void solve(Box& root, Size parentSize);

} // namespace engine::layout
