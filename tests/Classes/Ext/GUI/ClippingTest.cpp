// The clipping nodes drawn and read back as pixels: the scissored node (zero sizes, scale, nesting, what follows it),
// the sprite revealed from each edge, and the stencil circle and rectangle.
#include "Ext/GUI/CutNode.h"

#include "engine/support/GLFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::test::colorNear;

// Colours are packed as 0xRRGGBBAA, and flood takes them apart by shifting: kRed >> 24 gives 0xff
// for red, and its next two bytes give 0 for green and blue. kBackground has the same components
// as the layer that SetUp lays under everything, so a pixel that reads as kBackground is one that
// no clipped node has painted.
constexpr uint32_t kBackground = 0x202020ff;
constexpr uint32_t kRed = 0xff0000ff;
constexpr uint32_t kGreen = 0x00ff00ff;
constexpr uint32_t kBlue = 0x0000ffff;
constexpr uint32_t kWhite = 0xffffffff;

// Each test hangs its nodes on the scene, calls draw once and then probes single pixels with
// shows, so one frame has to hold every case of the test and the cases must not overlap. The
// probes are given in the coordinates of the scene, not of the node under test.
class ClippingTest : public engine::test::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        scene = engine::Scene::create();
        // The grey layer is the first child, so whatever a test adds later is painted over it.
        scene->addChild(engine::LayerColor::create(engine::Color4B(0x20, 0x20, 0x20, 255)));
        engine::Director::getInstance().runWithScene(scene);
    }

    /// A layer of one colour over the whole screen, wherever its parent lies.
    static engine::LayerColor* flood(uint32_t rgba, const engine::Node* parent = nullptr)
    {
        // The low byte of rgba is ignored and the layer is always opaque. At 4000 points a side,
        // starting from -1000, it reaches 3000 at scale 1 and further at a larger scale, so only a
        // clip can keep it off a probed pixel.
        engine::LayerColor* layer = engine::LayerColor::create(
            engine::Color4B(rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, 255), 4000, 4000);
        // A child at p lands at origin + scale * p, and this is solved for (-1000, -1000). With
        // the parent's origin at (300, 100) and scale 2, the position is (-1300, -1100) / 2 =
        // (-650, -550), and 300 + 2 * -650 is -1000 again. The parent must therefore be placed,
        // scaled and attached before the call, because both values are read only once. The scale
        // is the parent's own scaleX, so a scaled ancestor would not be allowed for.
        const engine::Vec2 origin = parent ? parent->convertToWorldSpace({0, 0}) : engine::Vec2();
        const float scale = parent ? parent->getScaleX() : 1;
        layer->setPosition((engine::Vec2(-1000, -1000) - origin) * (1 / scale));
        return layer;
    }

    /// A white sprite of 100 x 100 points whose box starts at (x, y).
    static CutSprite* whiteSprite(float x, float y)
    {
        engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
        // The RefPtr holds a reference beside the one that came with new; releasing the latter
        // leaves the texture's life to the RefPtr here, and to its later holders once this
        // function returns.
        texture->release();
        texture->initWithImage(engine::Image(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255)));
        CutSprite* sprite =
            CutSprite::createWithSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 100, 100)));
        // A sprite is placed by its centre, so half of the 100 points is added: the corner (20,
        // 40) needs the position (70, 90).
        sprite->setPosition(x + 50, y + 50);
        return sprite;
    }

    void draw()
    {
        step();
        render();
    }

    ::testing::AssertionResult shows(float x, float y, uint32_t rgba) const { return colorNear(pixel(x, y), rgba, 8); }

    // Set anew by SetUp for each test and run by the Director; the fixture only borrows the
    // pointer.
    engine::Scene* scene = nullptr;
};

// Four boxes are filled with floods that would each cover the whole screen, so a clip that is
// missing, misplaced or left switched on shows up as a wrong colour far away from its node.
TEST_F(ClippingTest, ACutNodeDrawsItsSubtreeOnlyInsideItsOwnScaledBox)
{
    CutNode* plain = CutNode::create(100, 50);
    plain->setPosition(100, 100);
    scene->addChild(plain);
    plain->addChild(flood(kRed, plain));

    CutNode* scaled = CutNode::create(engine::Size(50, 50));
    scaled->setPosition(300, 100);
    // The box is scaled with the node: 50 x 50 at scale 2 covers (300, 100) to (400, 200).
    scaled->setScale(2);
    scene->addChild(scaled);
    scaled->addChild(flood(kBlue, scaled));

    // Without width or without height nothing of the subtree shows, not even outside the box.
    for (const engine::Size& size : {engine::Size(0, 50), engine::Size(50, 0)}) {
        // Both empty nodes share one place and are flooded with white. If a zero side were taken
        // to mean "no clip", white would cover the probes at (520, 120) and (20, 800).
        CutNode* empty = CutNode::create(size);
        empty->setPosition(500, 100);
        scene->addChild(empty);
        empty->addChild(flood(kWhite, empty));
    }

    // Drawn after them, outside every box: the clip is over once their subtrees are drawn.
    engine::LayerColor* after = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 40, 40);
    after->setPosition(400, 600);
    scene->addChild(after);
    draw();

    // The box runs from (100, 100) to (200, 150). The probes lie 1 or 2 points inside two opposite
    // corners and 2 points beyond each of the four edges, so a box that is shifted or a few points
    // too large fails.
    EXPECT_TRUE(shows(101, 101, kRed));
    EXPECT_TRUE(shows(198, 148, kRed));
    for (const engine::Vec2 outside :
         {engine::Vec2(98, 125), engine::Vec2(202, 125), engine::Vec2(150, 152), engine::Vec2(150, 98)}) {
        EXPECT_TRUE(shows(outside.x, outside.y, kBackground)) << outside.x << "," << outside.y;
    }
    EXPECT_TRUE(shows(302, 102, kBlue));
    // Had the scale been ignored, the box would end at (350, 150) and this point would be grey.
    EXPECT_TRUE(shows(397, 197, kBlue)) << "twice the box at twice the scale";
    EXPECT_TRUE(shows(403, 150, kBackground));
    EXPECT_TRUE(shows(350, 203, kBackground));
    EXPECT_TRUE(shows(520, 120, kBackground)) << "a box without width or height shows nothing";
    EXPECT_TRUE(shows(20, 800, kBackground));
    EXPECT_TRUE(shows(420, 620, kGreen));
}

// The child order matters: the inner node has z-order 1 and the outer node's own flood 2, so the
// blue is drawn once the inner clip has ended and proves which box is in force by then.
TEST_F(ClippingTest, AnInnerCutNodeUsesItsOwnBoxAndTheOuterBoxReturnsAfterIt)
{
    // Outer box (100, 300)-(300, 400); the inner one (250, 350)-(350, 450) reaches out of it.
    CutNode* outer = CutNode::create(200, 100);
    outer->setPosition(100, 300);
    scene->addChild(outer);
    CutNode* inner = CutNode::create(100, 100);
    // The position is local to the outer node: (100, 300) + (150, 50) gives the inner corner (250,
    // 350) named above.
    inner->setPosition(150, 50);
    outer->addChild(inner, 1);
    inner->addChild(flood(kRed, inner));
    // Drawn after the inner subtree, inside the outer node.
    outer->addChild(flood(kBlue, outer), 2);
    engine::LayerColor* after = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 40, 40);
    after->setPosition(500, 600);
    scene->addChild(after);
    draw();

    // (330, 430) lies beyond both the right edge (300) and the top edge (400) of the outer box, so
    // red there means that the inner box replaces the outer one instead of being intersected with
    // it.
    EXPECT_TRUE(shows(330, 430, kRed)) << "the inner box is not cut to the outer one";
    EXPECT_TRUE(shows(270, 430, kRed));
    EXPECT_TRUE(shows(150, 350, kBlue));
    EXPECT_TRUE(shows(270, 370, kBlue)) << "the blue, drawn last, covers the red where both may draw";
    // This point is above the outer box and to the left of the inner one. It would be blue if the
    // end of the inner node had switched clipping off rather than restored the outer box.
    EXPECT_TRUE(shows(150, 430, kBackground)) << "after the inner subtree the outer box holds again";
    EXPECT_TRUE(shows(360, 370, kBackground));
    EXPECT_TRUE(shows(520, 620, kGreen)) << "and after the outer node nothing is cut";
}

TEST_F(ClippingTest, ACutSpriteShowsTheShareOfItselfThatItsDirectionReveals)
{
    // One sprite of the grid: how it is clipped, and which points of its 100 x 100 box must then
    // be white or still grey. The progress is set on both axes, whichever of them the direction
    // uses.
    struct Case {
        ClipProgressDirection direction;
        float progress;
        std::vector<engine::Vec2> shown;  // points of the sprite's box, from its bottom-left corner
        std::vector<engine::Vec2> hidden; // the same
    };
    // A progress of 0.25 leaves a strip of 25 points at the named edge. From the left, x = 22
    // shows and x = 28 does not; from the right the strip starts at 75, so 78 shows and 72 does
    // not. Bottom and top do the same in y. Progress 0 hides everything, 1 shows everything, and
    // kClipNone shows the whole sprite even at 0. The checks after the loops use indices 6 and 7,
    // so a row inserted before those two shifts them.
    const Case cases[] = {
        {kClipFromLeft, 0.25F, {{5, 50}, {22, 95}}, {{28, 50}, {95, 50}}},
        {kClipFromRight, 0.25F, {{95, 50}, {78, 5}}, {{72, 50}, {5, 50}}},
        {kClipFromBottom, 0.25F, {{50, 5}, {95, 22}}, {{50, 28}, {50, 95}}},
        {kClipFromTop, 0.25F, {{50, 95}, {5, 78}}, {{50, 72}, {50, 5}}},
        {kClipFromLeft, 0, {}, {{2, 50}, {50, 50}}},
        {kClipFromLeft, 1, {{2, 50}, {98, 50}}, {}},
        {kClipNone, 0, {{2, 2}, {98, 98}}, {}},
        {static_cast<ClipProgressDirection>(3), 1, {}, {{50, 50}, {120, 50}}},
        {static_cast<ClipProgressDirection>(-3), 1, {}, {{50, 50}, {120, 50}}},
    };
    std::vector<engine::Vec2> corners;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Three sprites to a row, 200 points apart: i = 7 gives (220, 440). A sprite and its tag
        // take up 130 points in width, so neighbours never touch.
        const engine::Vec2 corner(20 + 200 * static_cast<float>(i % 3), 40 + 200 * static_cast<float>(i / 3));
        CutSprite* sprite = whiteSprite(corner.x, corner.y);
        sprite->setProgressDirection(cases[i].direction);
        sprite->setProgressX(cases[i].progress);
        sprite->setProgressY(cases[i].progress);
        // A child beside the sprite: drawn only when the sprite is.
        engine::LayerColor* tag = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 20, 20);
        // Counted from the sprite's bottom-left corner, the tag covers (110, 40) to (130, 60),
        // clear of the white box; the point (120, 50) is its middle.
        tag->setPosition(110, 40);
        sprite->addChild(tag);
        scene->addChild(sprite);
        corners.push_back(corner);
    }
    draw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (const engine::Vec2 at : c.shown) {
            EXPECT_TRUE(shows(corners[i].x + at.x, corners[i].y + at.y, kWhite))
                << "direction " << c.direction << " at " << c.progress << ": " << at.x << "," << at.y;
        }
        for (const engine::Vec2 at : c.hidden) {
            EXPECT_TRUE(shows(corners[i].x + at.x, corners[i].y + at.y, kBackground))
                << "direction " << c.direction << " at " << c.progress << ": " << at.x << "," << at.y;
        }
    }
    // The children of a sprite outside -2 to 2 are not drawn either; without clipping they are.
    EXPECT_TRUE(shows(corners[7].x + 120, corners[7].y + 50, kBackground));
    EXPECT_TRUE(shows(corners[6].x + 120, corners[6].y + 50, kGreen));
}

// Nothing is drawn here: the test pins what the factory does without a frame and what the
// accessors return.
TEST_F(ClippingTest, ACutSpriteNeedsAFrameAndKeepsItsProgressAsGiven)
{
    EXPECT_EQ(CutSprite::createWithSpriteFrame(nullptr), nullptr);
    CutSprite* sprite = whiteSprite(0, 0);
    EXPECT_EQ(sprite->getProgressDirection(), kClipNone);
    EXPECT_FLOAT_EQ(sprite->getProgressX(), 0);
    EXPECT_FLOAT_EQ(sprite->getProgressY(), 0);
    // Values outside 0 to 1 come back unchanged, so code that reads the progress cannot count on
    // that range.
    sprite->setProgressX(1.5F);
    sprite->setProgressY(-0.5F);
    EXPECT_FLOAT_EQ(sprite->getProgressX(), 1.5F);
    EXPECT_FLOAT_EQ(sprite->getProgressY(), -0.5F);
}

// The two stencils sit differently in boxes of equal size: the circle is centred on the
// bottom-left corner of its node, while the rectangle fills its node.
TEST_F(ClippingTest, TheStencilCircleIsCentredOnTheNodesOriginAndTheRectangleIsItsBox)
{
    // 100 x 40, centred on (320, 600): the local origin lies at (270, 580), the circle's radius is 50.
    engine::ClippingNode* circle = RVClippingNodeExt::create_circle({100, 40}, {320, 600});
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getAnchorPoint(), engine::Vec2(0.5F, 0.5F));
    ASSERT_NE(circle->getStencil(), nullptr);
    scene->addChild(circle);
    circle->addChild(flood(kWhite, circle));

    engine::ClippingNode* box = RVClippingNodeExt::create_rect({100, 40}, {320, 300});
    ASSERT_NE(box, nullptr);
    scene->addChild(box);
    box->addChild(flood(kWhite, box));
    draw();

    // The probes keep about 4 points away from the rim on the straight lines. On the diagonal, 30
    // and 30 is a distance of 42.4, inside the radius of 50, and 38 and 38 is 53.7, outside it.
    for (const engine::Vec2 inside : {engine::Vec2(270 + 46, 580), engine::Vec2(270, 580 + 46),
                                      engine::Vec2(270 - 46, 580 - 2), engine::Vec2(270 + 30, 580 + 30)}) {
        EXPECT_TRUE(shows(inside.x, inside.y, kWhite)) << inside.x << "," << inside.y;
    }
    // The last point tells the two possible centres apart: (320, 640) is only 40 points from the
    // middle of the box but about 78 from its corner, so it is grey only while the circle is
    // centred on the corner.
    for (const engine::Vec2 outside : {engine::Vec2(270 + 54, 580), engine::Vec2(270, 580 + 54),
                                       engine::Vec2(270 + 38, 580 + 38), engine::Vec2(320, 600 + 40)}) {
        EXPECT_TRUE(shows(outside.x, outside.y, kBackground)) << outside.x << "," << outside.y;
    }

    // The rectangle is centred on (320, 300) and so covers (270, 280) to (370, 320). These probes
    // lie 2 points inside it, the outer ones 3 points beyond each edge.
    EXPECT_TRUE(shows(272, 282, kWhite));
    EXPECT_TRUE(shows(368, 318, kWhite));
    for (const engine::Vec2 outside :
         {engine::Vec2(267, 300), engine::Vec2(373, 300), engine::Vec2(320, 323), engine::Vec2(320, 277)}) {
        EXPECT_TRUE(shows(outside.x, outside.y, kBackground)) << outside.x << "," << outside.y;
    }
}

} // namespace
