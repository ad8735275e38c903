/*
 * Draws small scenes through GL and compares single pixels with colours worked out by hand,
 * covering nine-slice sprites, progress timers, render textures, both kinds of clipping node and
 * drawn shapes. Textures are built in memory from a colour function, so each sample point has a
 * known source. A test adds nodes to scene(), calls draw(), and only then asks at() or lit(),
 * which look at the pixels of the last draw. Screen points count from the bottom left, while
 * picture rows count from the top.
 */
#include "SceneFixture.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "support/ScratchFolder.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace engine;
using namespace engine::testing;

namespace {

constexpr int kBlock = 10;

/// A 30 x 30 picture of nine 10 x 10 blocks; block (col, row) counts rows from the top.
Pixel blockColor(int col, int row)
{
    // Red tells the column and green the row, as 40, 120 or 200; the steps of 80 are far wider
    // than the tolerance in expectNear().
    return {static_cast<uint8_t>(40 + col * 80), static_cast<uint8_t>(40 + row * 80), 200, 255};
}

RefPtr<Texture2D> makeTexture(int w, int h, const std::function<Pixel(int, int)>& colorAt)
{
    // Rows are appended from y = 0 on with four bytes per pixel and no padding.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Pixel p = colorAt(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    auto* texture = new Texture2D();
    // This has to be EXPECT, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_TRUE(texture->initWithData(rgba, w, h, true));
    RefPtr<Texture2D> held(texture);
    // The RefPtr has taken its own reference, so the one from new is given back and the caller
    // becomes the sole owner.
    texture->release();
    return held;
}

RefPtr<Texture2D> blocks()
{
    return makeTexture(3 * kBlock, 3 * kBlock, [](int x, int y) { return blockColor(x / kBlock, y / kBlock); });
}

RefPtr<Texture2D> white(int size)
{
    return makeTexture(size, size, [](int, int) { return Pixel{255, 255, 255, 255}; });
}

// Allows 4 steps per channel for blending and filtering, and leaves alpha out of the comparison.
void expectNear(Pixel actual, Pixel expected, const char* where)
{
    EXPECT_NEAR(actual.r, expected.r, 4) << where << " " << actual;
    EXPECT_NEAR(actual.g, expected.g, 4) << where << " " << actual;
    EXPECT_NEAR(actual.b, expected.b, 4) << where << " " << actual;
}

class NodesDraw : public SceneFixture {};

TEST_F(NodesDraw, NineSliceKeepsCornersStretchesEdgesAndShrinksCapsThatDoNotFit)
{
    RefPtr<Texture2D> texture = blocks();
    Scale9Sprite* big = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(texture.get(), Rect(0, 0, 30, 30)),
                                                            Rect(10, 10, 10, 10));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getOriginalSize(), Size(30, 30));
    big->setAnchorPoint(Vec2(0, 0));
    big->setPosition(Vec2(100, 100));
    // The sprite covers x 100 to 190 and y 100 to 160. The corners stay 10 x 10, so the centre
    // stretches to 70 x 40.
    big->setPreferredSize(Size(90, 60));
    scene()->addChild(big);

    Scale9Sprite* small = big->resizableSpriteWithCapInsets(Rect(10, 10, 10, 10));
    small->setAnchorPoint(Vec2(0, 0));
    small->setPosition(Vec2(300, 300));
    // Two caps of 10 need 20 points but only 10 are there, so they must shrink; the samples at 301
    // and 308 hit opposite corners.
    small->setContentSize(Size(10, 10));
    scene()->addChild(small);

    // The same picture packed a quarter turn clockwise: its left edge runs along the sheet's top.
    RefPtr<Texture2D> turned = makeTexture(
        3 * kBlock, 3 * kBlock, [](int x, int y) { return blockColor(y / kBlock, (3 * kBlock - 1 - x) / kBlock); });
    // Sheet texel (0, 0) holds block (0, 2), the picture's bottom-left corner. The last argument
    // marks the frame as turned, so drawing has to turn it back.
    SpriteFrame* frame = SpriteFrame::create(turned.get(), Rect(0, 0, 30, 30), true);
    Scale9Sprite* rotated = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 10, 10));
    rotated->setAnchorPoint(Vec2(0, 0));
    rotated->setPosition(Vec2(500, 100));
    rotated->setPreferredSize(Size(90, 60));
    scene()->addChild(rotated);
    draw();

    expectNear(at(105, 105), blockColor(0, 2), "bottom-left corner");
    expectNear(at(185, 155), blockColor(2, 0), "top-right corner");
    expectNear(at(145, 130), blockColor(1, 1), "stretched centre");
    expectNear(at(105, 130), blockColor(0, 1), "left edge");
    expectNear(at(145, 105), blockColor(1, 2), "bottom edge");
    EXPECT_FALSE(lit(195, 130)) << "nothing beyond the preferred size";
    expectNear(at(301, 301), blockColor(0, 2), "shrunk bottom-left");
    // These three points are those of the unturned sprite moved 400 to the right, and they expect
    // the same blocks.
    expectNear(at(505, 105), blockColor(0, 2), "rotated frame: bottom-left corner");
    expectNear(at(585, 155), blockColor(2, 0), "rotated frame: top-right corner");
    expectNear(at(545, 105), blockColor(1, 2), "rotated frame: bottom edge");
    expectNear(at(308, 308), blockColor(2, 0), "shrunk top-right");
    EXPECT_FALSE(lit(312, 305));
}

TEST_F(NodesDraw, NineSliceOpacityAndColourTintTheSlices)
{
    // White texels let the tint alone decide the colour: red 255 at opacity 128 over black gives
    // 128.
    RefPtr<Texture2D> texture = white(30);
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(texture.get(), Rect(0, 0, 30, 30)));
    s->setPosition(Vec2(320, 426));
    s->setPreferredSize(Size(200, 100));
    s->setColor(Color3B{255, 0, 0});
    s->setOpacity(128);
    scene()->addChild(s);
    draw();
    expectNear(at(320, 426), Pixel{128, 0, 0, 255}, "half-transparent red over black");
}

TEST_F(NodesDraw, ProgressBarGrowsFromItsMidpointAndRadialSweepsClockwiseFromTop)
{
    RefPtr<Texture2D> texture = white(100);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create(texture.get()));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0));
    // Growth runs along x only, from the left edge. The bar spans x 150 to 250, so half of it ends
    // at 200 while the full height stays visible.
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setPosition(Vec2(200, 400));
    scene()->addChild(bar);

    Sprite* green = Sprite::create(texture.get());
    green->setColor(Color3B{0, 255, 0});
    // No type is set, so this also covers the default, which is radial.
    ProgressTimer* radial = ProgressTimer::create(green);
    radial->setOpacity(128);
    // A quarter clockwise from the top fills the upper right quadrant, x 450 to 500 and y 400 to
    // 450; the reversed timer below fills its upper left one.
    radial->setPercentage(25);
    radial->setPosition(Vec2(450, 400));
    scene()->addChild(radial);

    ProgressTimer* reverse = ProgressTimer::create(Sprite::create(texture.get()));
    reverse->setPercentage(25);
    reverse->setReverseDirection(true);
    reverse->setPosition(Vec2(450, 650));
    scene()->addChild(reverse);
    draw();

    EXPECT_TRUE(lit(170, 400));
    EXPECT_FALSE(lit(230, 400));
    EXPECT_TRUE(lit(170, 440));
    expectNear(at(475, 425), Pixel{0, 128, 0, 255}, "the sprite's colour at the timer's opacity");
    // The other three quadrants must stay dark.
    EXPECT_FALSE(lit(425, 425));
    EXPECT_FALSE(lit(475, 375));
    EXPECT_FALSE(lit(425, 375));
    EXPECT_TRUE(lit(425, 675));
    EXPECT_FALSE(lit(475, 675));

    EXPECT_FALSE(ProgressTimer::create(nullptr));
    // Values beyond the range are clamped: 150 reads back as 100, and -3 leaves no geometry at
    // all.
    bar->setPercentage(150);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_TRUE(bar->getVertices().empty());
}

TEST_F(NodesDraw, RenderTextureDrawsOffscreenShowsItsSpriteAndReadsBack)
{
    RenderTexture* rt = RenderTexture::create(64, 64);
    ASSERT_NE(rt, nullptr);
    RefPtr<LayerColor> red(LayerColor::create(Color4B(255, 0, 0, 255), 32, 32));
    // Clears to opaque blue. The red layer then covers only the lower left quarter, and its visit
    // must come before end() to land in the texture.
    rt->beginWithClear(0, 0, 1, 1);
    red->visit();
    rt->end();

    const Image image = rt->newImage();
    ASSERT_EQ(image.getWidth(), 64);
    auto pixel = [&](int x, int y) {
        const auto& d = image.getData();
        // Image rows run from the top, so y = 60 is near the bottom, where the red layer lies, and
        // y = 5 is in the blue part.
        const size_t i = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
        return Pixel{d[i], d[i + 1], d[i + 2], d[i + 3]};
    };
    EXPECT_EQ(pixel(10, 60), (Pixel{255, 0, 0, 255})) << "the layer sits at the bottom left";
    EXPECT_EQ(pixel(50, 5), (Pixel{0, 0, 255, 255}));

    rt->setPosition(Vec2(320, 426));
    scene()->addChild(rt);
    draw();
    // The 64 x 64 sprite is centred on (320, 426) and starts at (288, 394), so this point is 10 in
    // from its lower left corner, within the red quarter.
    expectNear(at(298, 404), Pixel{255, 0, 0, 255}, "the sprite shows the texture upright");
    expectNear(at(340, 446), Pixel{0, 0, 255, 255}, "the cleared part");

    const testing_support::ScratchFolder scratch("rv_render_texture");
    ASSERT_FALSE(scratch.path().empty());
    const std::string path = (scratch.path() / "saved.png").string();
    ASSERT_TRUE(rt->saveToFile(path));
    Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    EXPECT_EQ(saved.getWidth(), 64);

    // A size with a zero side yields null, not an empty texture.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

class RenderTextureBeforeAnyFrame : public engine::test::GLFixture {};

TEST_F(RenderTextureBeforeAnyFrame, DrawsAndReturnsToTheScreenWithoutComplaint)
{
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    rt->clear(1, 0, 0, 1);
    // A second clear shows that the target can be entered again after the first one has returned
    // to the screen.
    rt->clear(0, 1, 0, 1);
    setLogSink(previous);
    // The message is evaluated only if the check fails, and then there is a first line to print.
    EXPECT_TRUE(lines.empty()) << lines.front();
    // Starts at -1 so that a query that writes nothing cannot pass for framebuffer 0, the screen.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    // Byte 1 is the green of the first pixel, which the second clear set to full.
    EXPECT_EQ(rt->newImage().getData()[1], 255);
}

TEST_F(NodesDraw, RenderTextureHolesMadeWithAZeroBlendStayTransparent)
{
    RenderTexture* cover = RenderTexture::create(100, 100);
    cover->clear(0, 0, 0, 0.8f);
    RefPtr<LayerColor> hole(LayerColor::create(Color4B(255, 255, 255, 255), 20, 20));
    hole->setPosition(Vec2(40, 40));
    // The source adds nothing and the target is scaled by one minus the source alpha; with an
    // opaque layer that is 0, so colour and alpha are both wiped out.
    hole->setBlendFunc(BlendFunc{blend::kZero, blend::kOneMinusSrcAlpha});
    // Plain begin() keeps what clear() left, and the hole is cut into that cover.
    cover->begin();
    hole->visit();
    cover->end();
    const Image image = cover->newImage();
    const auto& d = image.getData();
    EXPECT_EQ(d[(50 * 100 + 50) * 4 + 3], 0);
    // Outside the hole, which spans 40 to 60 on both axes, the cover keeps its alpha of 0.8 * 255
    // = 204.
    EXPECT_NEAR(d[(10 * 100 + 10) * 4 + 3], 204, 2);
}

TEST_F(NodesDraw, StencilClipShowsChildrenInsideTheShapeOrOutsideWhenInverted)
{
    // A hundred corners at radius 50, each a hundredth of a full turn apart, come close enough to
    // a circle for the samples.
    auto circle = [] {
        DrawNode* stencil = DrawNode::create();
        std::vector<Vec2> points;
        for (int i = 0; i < 100; ++i)
            points.emplace_back(50 * std::cos(i * 0.06283186f), 50 * std::sin(i * 0.06283186f));
        stencil->drawPolygon(points, Color4F(0, 1, 0, 1), 0, Color4F(0, 1, 0, 1));
        return stencil;
    };
    ClippingNode* clip = ClippingNode::create(circle());
    clip->setPosition(Vec2(200, 200));
    LayerColor* green = LayerColor::create(Color4B(0, 255, 0, 255), 640, 852);
    // Moves the layer back by the clip's position so that it fills the whole window, and only the
    // stencil can limit what shows.
    green->setPosition(Vec2(-200, -200));
    clip->addChild(green);
    scene()->addChild(clip);

    ClippingNode* inverted = ClippingNode::create(circle());
    // Blue covers x 350 to 550 and y 100 to 300 except for the disc: the centre is dark, while
    // (497, 247) lies about 66 from it and is lit.
    inverted->setInverted(true);
    inverted->setPosition(Vec2(450, 200));
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255), 200, 200);
    blue->setPosition(Vec2(-100, -100));
    inverted->addChild(blue);
    scene()->addChild(inverted);

    // Nested: a rectangle over the right half of a circle leaves a half disc.
    ClippingNode* outer = ClippingNode::create(circle());
    outer->setPosition(Vec2(200, 600));
    DrawNode* half = DrawNode::create();
    const std::vector<Vec2> rect{Vec2(0, -100), Vec2(100, -100), Vec2(100, 100), Vec2(0, 100)};
    half->drawPolygon(rect, Color4F(1, 1, 1, 1), 0, Color4F());
    ClippingNode* inner = ClippingNode::create(half);
    LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    red->setPosition(Vec2(-100, -100));
    inner->addChild(red);
    // Nested stencils must intersect: (180, 600) is inside the circle but outside the rectangle,
    // and (245, 645) is the other way round.
    outer->addChild(inner);
    scene()->addChild(outer);

    // Added last, so it is drawn after the clips and would vanish if stencil state were left
    // behind.
    LayerColor* after = LayerColor::create(Color4B(255, 255, 255, 255), 20, 20);
    after->setPosition(Vec2(600, 820));
    scene()->addChild(after);
    draw();

    EXPECT_TRUE(lit(200, 200));
    EXPECT_TRUE(lit(245, 200));
    EXPECT_FALSE(lit(245, 245));
    EXPECT_FALSE(lit(450, 200));
    EXPECT_TRUE(lit(497, 247));
    EXPECT_TRUE(lit(220, 600));
    EXPECT_FALSE(lit(180, 600));
    EXPECT_FALSE(lit(245, 645));
    EXPECT_TRUE(lit(610, 830)) << "drawing after the clipping nodes is not clipped";
}

TEST_F(NodesDraw, ScissorClipReplacesOrIntersectsTheOuterOneAndRestoresIt)
{
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0, 0, 100, 100));
    outer->setPosition(Vec2(100, 100));
    // On the screen this is x and y 150 to 300, so (250, 250) can be green only if the outer clip,
    // which ends at 200, is set aside.
    ClippingRectangleNode* replacing = ClippingRectangleNode::create(Rect(50, 50, 150, 150));
    replacing->setReplacesOuterClip(true);
    replacing->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 640, 852));
    outer->addChild(replacing);
    // Spans x 50 to 110 and y 150 to 190 on the screen; only x 100 to 110 also lies in the outer
    // clip.
    ClippingRectangleNode* intersecting = ClippingRectangleNode::create(Rect(-50, 50, 60, 40));
    intersecting->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 640, 852));
    outer->addChild(intersecting);
    LayerColor* later = LayerColor::create(Color4B(0, 0, 255, 255), 640, 852);
    later->setPosition(Vec2(-100, -100));
    // The z of -1 puts this backdrop beneath the two inner clips although it is added after them.
    outer->addChild(later, -1);
    scene()->addChild(outer);

    // A width of zero must still count as a clip that hides everything, not as no clip.
    ClippingRectangleNode* empty = ClippingRectangleNode::create(Rect(0, 0, 0, 100));
    empty->setPosition(Vec2(400, 400));
    empty->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 100, 100));
    scene()->addChild(empty);
    LayerColor* unclipped = LayerColor::create(Color4B(255, 255, 0, 255), 20, 20);
    unclipped->setPosition(Vec2(600, 820));
    scene()->addChild(unclipped);
    draw();

    expectNear(at(250, 250), Pixel{0, 255, 0, 255}, "the replacing clip reaches beyond the outer one");
    expectNear(at(120, 120), Pixel{0, 0, 255, 255}, "the outer clip");
    EXPECT_FALSE(lit(90, 170)) << "the intersecting clip stays inside the outer one";
    expectNear(at(105, 170), Pixel{255, 0, 0, 255}, "the overlap of both");
    EXPECT_FALSE(lit(250, 120));
    EXPECT_FALSE(lit(410, 450)) << "an empty clip draws nothing";
    EXPECT_TRUE(lit(610, 830)) << "the clip is gone once the subtree is drawn";
}

TEST_F(NodesDraw, DrawNodeFillsConcavePolygonsAndBordersOnly)
{
    DrawNode* shape = DrawNode::create();
    // An L with arms 40 wide. The point (80, 80) lies in its notch, which a fill that treats the
    // outline as convex could cover.
    const std::vector<Vec2> ell{Vec2(0, 0), Vec2(100, 0), Vec2(100, 40), Vec2(40, 40), Vec2(40, 100), Vec2(0, 100)};
    shape->drawPolygon(ell, Color4F(1, 1, 1, 1), 0, Color4F());
    shape->setPosition(Vec2(300, 300));
    scene()->addChild(shape);

    DrawNode* outline = DrawNode::create();
    const std::vector<Vec2> tri{Vec2(0, 0), Vec2(100, 0), Vec2(50, 80)};
    // The fill has alpha 0 and the border is red and 2 wide, so the lower edge at y 500 is lit but
    // the inside is not.
    outline->drawPolygon(tri, Color4F(0, 0, 0, 0), 2, Color4F(1, 0, 0, 1));
    outline->setPosition(Vec2(300, 500));
    scene()->addChild(outline);
    draw();

    EXPECT_TRUE(lit(310, 310));
    EXPECT_TRUE(lit(390, 310));
    EXPECT_TRUE(lit(310, 390));
    EXPECT_FALSE(lit(380, 380)) << "the notch of the L stays empty";
    EXPECT_TRUE(lit(350, 500));
    EXPECT_FALSE(lit(350, 520)) << "a transparent fill is not drawn";

    shape->clear();
    EXPECT_EQ(shape->getVertexCount(), 0u);
    // lit() reads stored pixels, so the cleared shape shows only after another draw.
    draw();
    EXPECT_FALSE(lit(310, 310));
}

} // namespace
