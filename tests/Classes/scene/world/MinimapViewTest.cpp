// The minimap's two coordinate conversions: a world position keeps its fraction on the minimap, and a minimap point
// comes back truncated, so that about a quarter of all tiles come back one lower.
#include "scene/world/MinimapView.h"

#include <gtest/gtest.h>

namespace {

TEST(MinimapCoordinates, WorldPositionsLandOnTheMinimapWithTheirFraction)
{
    struct Case {
        float x, y, miniX, miniY;
    };
    for (const Case& c : {Case{1, 1, 0.85276F, 1439.5201F}, Case{751, 1500, 640.4264F, 720.2399F},
                          Case{1501, 3001, 1280, 0}, Case{1, 53, 0.85276F, 1414.5685F}}) {
        const engine::Vec2 mini = MinimapView::getMiniMapPosByWorldNewPos({c.x, c.y});
        EXPECT_NEAR(mini.x, c.miniX, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(mini.y, c.miniY, 1e-3) << c.x << "," << c.y;
    }
}

TEST(MinimapCoordinates, MinimapPointsComeBackTruncated)
{
    struct Case {
        float miniX, miniY, x, y;
    };
    for (const Case& c : {Case{640, 720, 750, 1500}, Case{1280, 0, 1501, 3001}, Case{0, 0, 0, 3001}}) {
        const engine::Vec2 world = MinimapView::getWorldMapNewViewPosByMiniMapPos({c.miniX, c.miniY});
        EXPECT_EQ(world.x, c.x) << c.miniX << "," << c.miniY;
        EXPECT_EQ(world.y, c.y) << c.miniX << "," << c.miniY;
    }
    // There and back: (1, 53) comes back one row lower.
    const engine::Vec2 back =
        MinimapView::getWorldMapNewViewPosByMiniMapPos(MinimapView::getMiniMapPosByWorldNewPos({1, 53}));
    EXPECT_EQ(back.x, 1);
    EXPECT_EQ(back.y, 52);
}

} // namespace
