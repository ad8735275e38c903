/*
 * Draws small scenes through the renderer and compares pixels read back, beside tests of frame
 * statistics, clipping, image files, the texture cache and sprite sheets. Each fixture test starts
 * with a new scene running in the Director and a temporary folder of its own. Many pictures come
 * from one 2 x 2 image whose four texels differ, so a flip, a turn or a wrong texel shows in the
 * colours. Asynchronous loads need frames to finish: a worker decodes, and stepping hands the
 * result over on the main thread.
 */
#include "engine/base/ContentGaps.h"
#include "engine/base/MessageThread.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/support/GLFixture.h"
#include "engine/support/LogCapture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace engine {
namespace {

using test::colorNear;
using test::LogCapture;

// Colours are packed as red, green, blue, alpha from the highest byte down. Opaque black is also
// what the tests expect where nothing was drawn.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0x000000FF;

/// A 2 x 2 image: red, green on the top row; blue, white below.
Image quadrants()
{
    return Image(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

class RenderTest : public test::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // The folder carries the test's name, so files such as sheet.png, which several tests
        // write, do not meet.
        dir = std::filesystem::path(::testing::TempDir()) /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // keep the base fixture from tearing down.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        GLFixture::TearDown();
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    /// Steps frames until `done` holds: the decode runs on a worker, which a loaded machine may hold back for a
    /// while, so the wait is on the clock rather than on a count of frames.
    bool stepUntil(const std::function<bool()>& done)
    {
        // This is only the limit for giving up; the loop ends as soon as the condition holds.
        constexpr auto kPatience = std::chrono::seconds(20);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // The condition is tested before the first step, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // The frame is what hands finished loads over, so waiting without stepping would run
            // into the deadline. The short sleep leaves processor time to the worker.
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The image goes through a file because the cache loads by path. Alias parameters select the
    // nearest texel; smooth sampling would blend the four colours across the enlarged sprite and
    // spoil exact pixel checks.
    Texture2D* quadrantTexture()
    {
        const std::string path = file("quadrants.png");
        EXPECT_TRUE(quadrants().saveToFile(path));
        Texture2D* texture = TextureCache::getInstance().addImage(path);
        texture->setAliasTexParameters();
        return texture;
    }
    // Describes the last finished frame, so read it after render or step.
    const Renderer::Stats& stats() const { return Director::getInstance().getRenderer()->getLastFrameStats(); }

    Scene* scene = nullptr;
    std::filesystem::path dir;
};

TEST_F(RenderTest, LaterSiblingsAndHigherZDrawOverAndOpacityBlends)
{
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    // Covers 50 to 150 on both axes, over the red layer that fills the screen.
    LayerColor* half = LayerColor::create(Color4B(0, 0, 255, 128), 100, 100);
    half->setPosition(50, 50);
    scene->addChild(half);
    LayerColor* below = LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
    // Added last but drawn first, because the z order counts before the order of adding.
    scene->addChild(below, -1);
    render();
    EXPECT_TRUE(colorNear(pixel(10, 10), kRed)) << "the layer at z -1 is covered";
    // Alpha 128 of 255 leaves 127 of the red (7F) and adds 128 of blue (80). The tolerance of 2
    // allows for rounding.
    EXPECT_TRUE(colorNear(pixel(60, 60), 0x7F0080FF, 2));
    EXPECT_TRUE(colorNear(pixel(200, 200), kRed));
}

TEST_F(RenderTest, SpritesAreTransformedAndFlipped)
{
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    // Two texels scaled by 50 make a square of 100, so each texel covers 50 x 50 pixels and each
    // sample lies well inside one.
    sprite->setScale(50);
    sprite->setPosition(320, 400); // centred: covers 270..370, 350..450
    scene->addChild(sprite);
    render();
    EXPECT_TRUE(colorNear(pixel(280, 440), kRed)) << "the image's top row is at the top";
    EXPECT_TRUE(colorNear(pixel(360, 440), kGreen));
    EXPECT_TRUE(colorNear(pixel(280, 360), kBlue));
    EXPECT_TRUE(colorNear(pixel(360, 360), kWhite));
    // Five pixels left of the sprite's edge at 270, so the background shows.
    EXPECT_TRUE(colorNear(pixel(265, 400), kBlack));

    // The flip acts on the image before the turn. The rows become green, red over white, blue; a
    // clockwise quarter turn then makes them white, green over blue, red.
    sprite->setFlipX(true);
    sprite->setRotation(90); // a quarter turn clockwise
    render();
    // Flipped: green top left, red top right; turned: the left column comes to the top.
    EXPECT_TRUE(colorNear(pixel(280, 440), kWhite));
    EXPECT_TRUE(colorNear(pixel(360, 440), kGreen));
    EXPECT_TRUE(colorNear(pixel(360, 360), kRed));
}

TEST_F(RenderTest, OpacityAndColourTintASprite)
{
    // A white texel lets the tint through unchanged, so the pixel shows colour times opacity over
    // black.
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture(), Rect(1, 1, 1, 1)); // the white texel
    sprite->setScale(40);
    sprite->setPosition(100, 100);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    render();
    // Red is 255 x 128 / 255 = 128 (80) and green is 128 x 128 / 255 = 64 (40).
    EXPECT_TRUE(colorNear(pixel(100, 100), 0x804000FF, 2));
}

TEST_F(RenderTest, QuadsOfOneTextureAreOneDrawCallAcrossNodesAndATextureChangeSplitsIt)
{
    Texture2D* texture = quadrantTexture();
    SpriteBatchNode* batch = SpriteBatchNode::create(texture);
    scene->addChild(batch);
    // The sprites alternate between the scene and the batch node, so a single draw call shows that
    // merging depends on the texture and not on the parent. The positions run from 10 to 500,
    // which keeps all of them on screen and out of culling.
    for (int i = 0; i < 50; ++i) {
        Node* parent = i % 2 ? static_cast<Node*>(batch) : static_cast<Node*>(scene);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(float(10 + i * 10), 300);
        parent->addChild(sprite, 1);
    }
    render();
    EXPECT_EQ(stats().drawCalls, 1u);
    EXPECT_EQ(stats().quads, 50u);

    // A differently textured quad in the middle of the order.
    batch->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 5, 5), 1);
    // The order is now the batch's sprites, the black layer, then the scene's own sprites with
    // this one at z 2. The texture therefore changes twice, which makes three draw calls.
    Sprite* last = Sprite::createWithTexture(texture);
    last->setPosition(600, 600);
    scene->addChild(last, 2);
    render();
    EXPECT_EQ(stats().drawCalls, 3u);
}

TEST_F(RenderTest, NodesOffScreenAreNotDrawn)
{
    Texture2D* texture = quadrantTexture();
    // The sprites are 20 pixels wide on a screen of 640 x 852. The first three lie beyond the
    // left, right and top edges, and the fourth is visible.
    for (const Vec2 at : {Vec2(-50, 100), Vec2(700, 100), Vec2(100, 2000), Vec2(100, 100)}) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(10);
        sprite->setPosition(at);
        scene->addChild(sprite);
    }
    render();
    EXPECT_EQ(stats().quads, 1u);
    EXPECT_EQ(stats().culled, 3u);
}

TEST_F(RenderTest, TheGLAndFrameTimersCountOnlyWhenAskedAndGLTimeLiesWithinTheDraw)
{
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setScale(10);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    Director& director = Director::getInstance();
    Renderer* renderer = director.getRenderer();
    // Neither timer has been switched on yet, so both must read exactly zero rather than a small
    // measured time.
    step();
    EXPECT_EQ(stats().glSeconds, 0.0);
    EXPECT_EQ(director.getLastFrameTimes().loopSeconds, 0.0);

    // The two timers have separate switches, and the comparison below needs both.
    renderer->setTimingGL(true);
    director.setFrameTiming(true);
    step();
    const Director::FrameTimes times = director.getLastFrameTimes();
    // Shows that there was GL work in this frame for the timer to measure.
    EXPECT_EQ(stats().drawCalls, 1u);
    EXPECT_GT(stats().glSeconds, 0.0);
    // The spans are nested: GL time lies within the draw, and the draw within the whole loop.
    EXPECT_LE(stats().glSeconds, times.drawSeconds);
    EXPECT_LE(times.drawSeconds, times.loopSeconds);

    renderer->setTimingGL(false);
    step();
    EXPECT_EQ(stats().glSeconds, 0.0) << "each frame starts from nothing";
}

/// Fills the screen in a colour between clip pushes.
class ClipProbe : public Node {
public:
    // Must be set before the first frame, as calling an empty std::function throws.
    std::function<void(Renderer&, const Mat4&)> body;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t) override { body(renderer, transform); }
};

// The quad covers the whole 640 x 852 area, so a pixel left black after a fill was cut off by a
// clip.
void fill(Renderer& renderer, const Mat4& transform, Color4B color)
{
    const Quad quad{{{0, 0}, color, {}}, {{640, 0}, color, {}}, {{0, 852}, color, {}}, {{640, 852}, color, {}}};
    renderer.submitQuads(DrawState{}, std::span(&quad, 1), transform);
}

TEST_F(RenderTest, AnInnerClipRestoresTheOuterAndAReplacingClipIgnoresIt)
{
    auto* probe = new ClipProbe();
    probe->body = [](Renderer& r, const Mat4& m) {
        // Scissors are x, y, width and height. The second alone would reach from 100 to 400; cut
        // by the first it leaves 100 to 200.
        r.pushScissor({0, 0, 200, 200});
        r.pushScissor({100, 100, 300, 300});
        fill(r, m, {255, 0, 0, 255}); // only 100..200
        r.popScissor();
        // The true flag replaces the current clip instead of intersecting with it. The two areas
        // do not overlap, so an intersection would draw nothing here.
        r.pushScissor({400, 400, 50, 50}, true);
        fill(r, m, {0, 0, 255, 255}); // 400..450, outside the outer clip
        r.popScissor();
        fill(r, m, {0, 255, 0, 255}); // the outer clip again: 0..200 where not red
        r.popScissor();
    };
    scene->addChild(probe);
    // The scene holds its own reference after addChild, so the one from new is given up here.
    probe->release();
    render();
    EXPECT_TRUE(colorNear(pixel(150, 150), kGreen)) << "drawn over by the last fill inside the outer clip";
    EXPECT_TRUE(colorNear(pixel(50, 50), kGreen));
    // Inside the second rectangle but outside the first, so red here would mean that the clips
    // were not intersected.
    EXPECT_TRUE(colorNear(pixel(250, 250), kBlack)) << "the inner clip ended with the outer one";
    EXPECT_TRUE(colorNear(pixel(420, 420), kBlue));
    EXPECT_TRUE(colorNear(pixel(300, 50), kBlack));
    // Each push in the body has its pop, so no clip may remain after the frame; null stands for
    // none.
    EXPECT_EQ(Director::getInstance().getRenderer()->currentScissor(), nullptr);
}

TEST_F(RenderTest, TheColourMatrixProgramTurnsASpriteGrey)
{
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture(), Rect(0, 0, 1, 1)); // the red texel
    sprite->setScale(40);
    sprite->setPosition(100, 100);
    GLProgram* grey = ShaderCache::getInstance().getProgram(ShaderCache::kColorMatrix);
    ASSERT_NE(grey, nullptr);
    sprite->setShaderProgram(grey);
    // Each of the first three groups of four is what one input channel adds to the output, with
    // the same weight for red, green and blue, which makes the result grey. For the red texel that
    // is 255 x 0.299 = 76, or 4C in each channel.
    sprite->setCustomUniform(
        {0.299f, 0.299f, 0.299f, 0, 0.587f, 0.587f, 0.587f, 0, 0.114f, 0.114f, 0.114f, 0, 0, 0, 0, 1, 0});
    scene->addChild(sprite);
    render();
    EXPECT_TRUE(colorNear(pixel(100, 100), 0x4C4C4CFF, 2));
    // The uniform values stay set on the sprite, yet the default program must bring the plain
    // texel colour back.
    sprite->setShaderProgram(ShaderCache::getInstance().getProgram(ShaderCache::kPositionTextureColor));
    render();
    EXPECT_TRUE(colorNear(pixel(100, 100), kRed));
}

TEST_F(RenderTest, ImagesRoundTripAndBrokenFilesGiveNullWithOneLine)
{
    const std::string path = file("round.png");
    ASSERT_TRUE(quadrants().saveToFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.initWithFile(path));
    // The arguments are column, then row, with row 0 at the top: (1, 0) is green and (0, 1) is
    // blue.
    EXPECT_EQ(loaded.pixelAt(1, 0), kGreen);
    EXPECT_EQ(loaded.pixelAt(0, 1), kBlue);

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = file("cut.png");
    // Half of the file keeps a valid PNG beginning, so this failure arises in the decoding and not
    // in recognising the format.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string text = file("text.png");
    std::ofstream(text) << "not an image";
    for (const std::string& broken : {cut, text, file("missing.png")}) {
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithFile(broken)) << broken;
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(TextureCache::getInstance().addImage(broken), nullptr);
        // One line comes from the image and one from the texture cache, as each tries the file
        // itself. The sprite below is created after the count, so its own report does not matter
        // here.
        ASSERT_EQ(log.lines().size(), 2u) << broken;
        EXPECT_NE(log.lines()[0].find(broken), std::string::npos);
        EXPECT_EQ(Sprite::create(broken), nullptr);
    }
}

TEST_F(RenderTest, AsynchronousLoadsHandOverOnTheMainThread)
{
    const std::string path = file("async.png");
    ASSERT_TRUE(quadrants().saveToFile(path));
    std::vector<Texture2D*> got;
    TextureCache& cache = TextureCache::getInstance();
    // Both requests for one path are made before any frame runs. Each callback must still be
    // called, and both must receive the same texture.
    cache.addImageAsync(path, [&](Texture2D* t) { got.push_back(t); });
    cache.addImageAsync(path, [&](Texture2D* t) { got.push_back(t); });
    // Holds even if the worker is already done, since callbacks wait for a frame.
    EXPECT_TRUE(got.empty());
    // The decode runs on a worker; a frame hands it over once it is done.
    ASSERT_TRUE(stepUntil([&] { return cache.pendingAsyncLoads() == 0; }));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    // The ordinary load finds the texture that the asynchronous one left in the cache.
    EXPECT_EQ(cache.addImage(path), got[0]);

    LogCapture log;
    // Starts as an arbitrary address that is never dereferenced. Only the callback can turn it
    // into null, so the check below also proves that the callback ran.
    Texture2D* missing = reinterpret_cast<Texture2D*>(&got);
    cache.addImageAsync(file("none.png"), [&](Texture2D* t) { missing = t; });
    ASSERT_TRUE(stepUntil([&] { return cache.pendingAsyncLoads() == 0; }));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Linux lists one directory per thread of the process here, and the braces stand for the end
// iterator.
size_t threadCount()
{
    return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

TEST_F(RenderTest, NoDecodingWorkerOutlivesTheDirector)
{
    const std::string path = file("late.png");
    ASSERT_TRUE(quadrants().saveToFile(path));
    TextureCache& cache = TextureCache::getInstance();
    // Taken before the load, because the process may already have other threads; only the
    // difference counts.
    const size_t threads = threadCount();
    bool called = false;
    cache.addImageAsync(path, [&](Texture2D*) { called = true; });
    EXPECT_TRUE(cache.isDecoding());
    EXPECT_EQ(threadCount(), threads + 1);

    // Must stop and join the worker and drop the pending load. The later part of the test
    // therefore has to give the next director the fixture's view before it can step frames.
    Director::destroyInstance();
    EXPECT_FALSE(cache.isDecoding());
    EXPECT_EQ(threadCount(), threads) << "the worker is joined, not left to the exit";
    EXPECT_EQ(cache.pendingAsyncLoads(), 0u);
    // Runs whatever is still queued for the main thread, so a callback left waiting there would be
    // noticed.
    mainThreadQueue().drain();
    EXPECT_FALSE(called) << "a load the director did not live to hand over is dropped";

    // A later load starts a worker of its own.
    Director::getInstance().setOpenGLView(m_view.get());
    Texture2D* got = nullptr;
    cache.addImageAsync(path, [&](Texture2D* t) { got = t; });
    ASSERT_TRUE(stepUntil([&] { return cache.pendingAsyncLoads() == 0; }));
    EXPECT_NE(got, nullptr);
}

// Describes two frames within the 2 x 2 image. For a rotated frame the size is the upright one:
// {2,1} at (1,0) takes up one column and two rows of the sheet, which are green and white.
constexpr std::string_view kSheet = R"(<plist><dict>
<key>frames</key><dict>
  <key>red.png</key><dict>
    <key>frame</key><string>{{0,0},{1,1}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{1,1}</string>
  </dict>
  <key>column.png</key><dict>
    <key>frame</key><string>{{1,0},{2,1}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/>
    <key>sourceSize</key><string>{2,1}</string>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

TEST_F(RenderTest, SheetsGiveFramesByNameIncludingRotatedOnes)
{
    // The plist names its texture without a folder, so the image is written beside it.
    ASSERT_TRUE(quadrants().saveToFile(file("sheet.png")));
    std::ofstream(file("sheet.plist")) << kSheet;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(file("sheet.plist")));
    // Both frames share the sheet's texture, so setting the nearest sampling through one of them
    // covers the other.
    frames.spriteFrameByName("red.png")->getTexture()->setAliasTexParameters();

    Sprite* red = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_NE(red, nullptr);
    red->setScale(40);
    red->setPosition(100, 100);
    scene->addChild(red);
    // The right column of the image (green over white), packed turned: shown as a row, green on the left.
    Sprite* column = Sprite::createWithSpriteFrameName("column.png");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->getContentSize(), Size(2, 1));
    column->setScale(40);
    // Scaled by 40, the row is 80 wide and covers 260 to 340, so 280 lies in the left texel and
    // 320 in the right one.
    column->setPosition(300, 100);
    scene->addChild(column);
    render();
    EXPECT_TRUE(colorNear(pixel(100, 100), kRed));
    EXPECT_TRUE(colorNear(pixel(280, 100), kGreen));
    EXPECT_TRUE(colorNear(pixel(320, 100), kWhite));

    LogCapture log;
    // The gaps are shared by the whole process. Clearing them first limits the comparison to this
    // lookup, and clearing them again afterwards keeps the intended gap away from later tests.
    ContentGaps::clear();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(ContentGaps::all(), (std::vector<ContentGap>{{"picture", "absent.png", "SpriteFrameCache"}}))
        << "a missing picture is a gap that a scripted run fails on";
    ContentGaps::clear();
}

TEST_F(RenderTest, SheetsLoadAsynchronouslyToo)
{
    ASSERT_TRUE(quadrants().saveToFile(file("sheet.png")));
    std::ofstream(file("sheet.plist")) << kSheet;
    std::vector<bool> outcomes;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFileAsync(file("sheet.plist"), [&](bool ok) { outcomes.push_back(ok); });
    frames.addSpriteFramesWithFileAsync(file("absent.plist"), [&](bool ok) { outcomes.push_back(ok); });
    // The request has only been made; frames appear once the load has been handed over.
    EXPECT_EQ(frames.findSpriteFrame("red.png"), nullptr);
    ASSERT_TRUE(stepUntil([&] { return outcomes.size() >= 2; }));
    // The two loads may finish in either order. Sorting puts false before true, so the comparison
    // expects one failure and one success without depending on timing.
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_NE(frames.findSpriteFrame("column.png"), nullptr);
}

TEST_F(RenderTest, AMalformedSheetAddsNothingAndLogsOneLine)
{
    // The image is valid and present, which leaves the damaged plist as the cause of the failure.
    ASSERT_TRUE(quadrants().saveToFile(file("sheet.png")));
    std::string broken(kSheet);
    // Replaces the 13 characters of the rectangle with one whose size has a single number. The
    // red.png entry stays well formed.
    broken.replace(broken.find("{{1,0},{2,1}}"), 13, "{{1,0},{2}}");
    std::ofstream(file("bad.plist")) << broken;
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(file("bad.plist")));
    ASSERT_EQ(log.lines().size(), 1u) << log.lines().back();
    EXPECT_NE(log.lines()[0].find("column.png"), std::string::npos) << log.lines()[0];
    // One bad frame refuses the whole sheet, so even the intact frame must not be found.
    EXPECT_EQ(SpriteFrameCache::getInstance().findSpriteFrame("red.png"), nullptr);
}

} // namespace
} // namespace engine
