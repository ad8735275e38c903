// One cell of the up-sampled territory grid: which of its four corners lie inside a territory.
#pragma once

#include "engine/scene/Node.h"

class flatForthCell : public engine::Creatable<flatForthCell, engine::Node> {
public:
    /// The weight each corner adds to the cell's mask when set.
    static constexpr int kTopRight = 1;
    static constexpr int kTopLeft = 2;
    static constexpr int kBottomRight = 4;
    static constexpr int kBottomLeft = 8;

    bool init();

    int getTopLeft() const { return topLeft; }
    void setTopLeft(int value) { topLeft = value; }
    int getBottomLeft() const { return bottomLeft; }
    void setBottomLeft(int value) { bottomLeft = value; }
    int getTopRight() const { return topRight; }
    void setTopRight(int value) { topRight = value; }
    int getBottomRight() const { return bottomRight; }
    void setBottomRight(int value) { bottomRight = value; }
    /// The mask of the set corners, 0 to 15.
    int getAllNum() const { return topLeft + bottomLeft + topRight + bottomRight; }

private:
    int topLeft = 0;
    int bottomLeft = 0;
    int topRight = 0;
    int bottomRight = 0;
};
