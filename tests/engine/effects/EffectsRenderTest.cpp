// Effects drawn through the real renderer and read back.
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/support/GLFixture.h"

#include <filesystem>
#include <fstream>
#include <map>

using namespace engine;
using engine::test::colorNear;

namespace {

// Colors are packed as 0xRRGGBBAA, the order in which writeBlocks takes them apart.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlack = 0x000000FF;

/// A folder of test files, removed afterwards.
struct Folder {
    // The name of the running test is part of the path, so a Folder can be made only while a test
    // runs.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("rv_effects_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
    /// An image of solid blocks, left to right.
    std::string writeBlocks(const std::string& name, int blockWidth, int height, std::vector<uint32_t> colors) const
    {
        const int width = blockWidth * static_cast<int>(colors.size());
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // With blocks 32 wide, x from 0 to 31 takes the first color and 32 to 63 the
                // second.
                const uint32_t c = colors[static_cast<size_t>(x / blockWidth)];
                rgba.insert(rgba.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
            }
        }
        const std::string file = (path / name).string();
        EXPECT_TRUE(Image(width, height, std::move(rgba)).saveToFile(file));
        return file;
    }
};

class EffectsRender : public engine::test::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    // Advances the scene by whole frames, sixty to the second, so times in the descriptions turn
    // into counts: 30 frames are half a second.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }
    const Renderer::Stats& lastFrame() { return Director::getInstance().getRenderer()->getLastFrameStats(); }

    // A plain pointer that owns nothing; the scene is handed to the director in SetUp.
    Scene* scene = nullptr;
};

// Builds a particle description whose values are all texts. An override replaces the default of
// the same key or adds a new one, and the merge is done in the map before the dictionary is
// filled. Start and finish colors are equal, so a particle's color can be checked at any age.
RefPtr<Dictionary> redSquares(std::map<std::string, std::string> overrides = {})
{
    std::map<std::string, std::string> keys = {
        {"maxParticles", "50"},      {"particleLifespan", "50"},      {"duration", "-1"},
        {"startParticleSize", "20"}, {"finishParticleSize", "-1"},    {"startColorRed", "1"},
        {"startColorAlpha", "1"},    {"finishColorRed", "1"},         {"finishColorAlpha", "1"},
        {"blendFuncSource", "1"},    {"blendFuncDestination", "771"},
    };
    for (auto& [key, value] : overrides)
        keys[key] = value;
    RefPtr<Dictionary> d = Dictionary::create();
    for (auto& [key, value] : keys)
        d->setObject(String::create(value), key);
    return d;
}

/// A system on the white texture, as sheet-textured effects are set up.
ParticleSystem* whiteSystem(Dictionary* description, ParticleSystem::PositionType type)
{
    // Built by hand rather than in one call because texture loading has to be switched off before
    // the description is read. The description names no texture; the white one is set afterwards.
    // The system is autoreleased, so the caller must add it to a parent before the pool drains.
    auto* system = new ParticleSystem();
    system->autorelease();
    system->setTextureLoadingEnabled(false);
    EXPECT_TRUE(system->initWithDictionary(description));
    system->setPositionType(type);
    system->setTextureWithRect(Texture2D::white(), Rect(0, 0, 1, 1));
    return system;
}

} // namespace

TEST_F(EffectsRender, ParticlesStayWhereTheyWereEmittedUnlessGrouped)
{
    ParticleSystem* free = whiteSystem(redSquares(), ParticleSystem::PositionType::Free);
    ParticleSystem* grouped = whiteSystem(redSquares(), ParticleSystem::PositionType::Grouped);
    free->setPosition(100, 100);
    grouped->setPosition(100, 400);
    scene->addChild(free);
    scene->addChild(grouped);
    // One and a half seconds of emission. The description gives no speed, so the squares pile up
    // at their system: one at x 100 covers 90 to 110, and x 125 stays black.
    frames(90);
    ASSERT_GT(free->getParticleCount(), 0);
    render();
    EXPECT_TRUE(colorNear(pixel(100, 100), kRed));
    EXPECT_TRUE(colorNear(pixel(100, 400), kRed));
    EXPECT_TRUE(colorNear(pixel(125, 100), kBlack)) << "a particle of size 20 reaches 10 points";

    free->setPosition(300, 100);
    grouped->setPosition(300, 400);
    render();
    EXPECT_TRUE(colorNear(pixel(100, 100), kRed)) << "free particles stay in the world";
    EXPECT_TRUE(colorNear(pixel(300, 400), kRed)) << "grouped particles move with the system";
    EXPECT_TRUE(colorNear(pixel(100, 400), kBlack));
}

TEST_F(EffectsRender, SystemsOfOneTextureAndBlendDrawInOneCallThroughABatch)
{
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(Texture2D::white());
    scene->addChild(batch);
    for (float x : {100.0f, 200.0f, 300.0f}) {
        // Speed and a wide angle spread the particles, so the single call has to carry quads at
        // many different places.
        ParticleSystem* system = whiteSystem(redSquares({{"speed", "40"}, {"angleVariance", "180"}}),
                                             ParticleSystem::PositionType::Relative);
        system->setPosition(x, 300);
        batch->addChild(system);
    }
    frames(120);
    EXPECT_GE(lastFrame().quads, 3u);
    EXPECT_EQ(lastFrame().drawCalls, 1u);
}

namespace {

// Two regions of 32 by 32 lie side by side on the page. Their order matches the blocks written by
// the tests, so "wood" is red and "coin" is green, and the first line must name the image file
// written next to the atlas.
constexpr const char* kAtlas =
    "drops.png\nsize: 64,32\nwood\n  xy: 0, 0\n  size: 32, 32\ncoin\n  xy: 32, 0\n  size: 32, 32\n";

// The piece rests at (200, 300) under a root at the origin. "wood" starts it 400 higher, brings it
// down within one second and changes the attachment to "coin" at 0.75 seconds; "turn" only rotates
// the root. The attachment names must equal the region names in the atlas.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "piece", "parent": "root", "x": 200, "y": 300}],
  "slots": [{"name": "body", "bone": "piece", "attachment": "wood"}],
  "skins": {"default": {"body": {"wood": {"width": 32, "height": 32}, "coin": {"width": 32, "height": 32}}}},
  "animations": {
    "wood": {
      "bones": {"piece": {"translate": [{"time": 0, "x": 0, "y": 400}, {"time": 1, "x": 0, "y": 0}]}},
      "slots": {"body": {"attachment": [{"time": 0.75, "name": "coin"}]}}
    },
    "turn": {"bones": {"root": {"rotate": [{"time": 0, "angle": 90}]}}}
  }
})";

} // namespace

TEST_F(EffectsRender, SkeletonsPoseTheirRegionsAndPlayTheirTimelines)
{
    Folder folder;
    folder.writeBlocks("drops.png", 32, 32, {kRed, kGreen});
    const std::string atlas = folder.write("drops.atlas", kAtlas);
    const std::string json = folder.write("drop.json", kSkeleton);
    SkeletonAnimation* drop = SkeletonAnimation::createWithJsonFile(json, atlas);
    ASSERT_NE(drop, nullptr);
    scene->addChild(drop);
    render();
    EXPECT_TRUE(colorNear(pixel(200, 300), kRed)) << "the setup pose";
    // The region is 32 wide and centered on the bone, so it ends at x 216.
    EXPECT_TRUE(colorNear(pixel(220, 300), kBlack));

    ASSERT_TRUE(drop->setAnimation(0, "wood", false));
    // The first key is applied at once, before any frame has run: 300 + 400 = 700.
    EXPECT_EQ(drop->getBoneWorldPosition("piece"), Vec2(200, 700));
    frames(30); // half a second
    // Halfway through, the offset has fallen from 400 to 200, which puts y at 500. A frame moves
    // the piece by nearly 7, so the tolerance allows for about one frame.
    EXPECT_NEAR(drop->getBoneWorldPosition("piece").y, 500, 8);
    // Makes 70 frames in all, past both the change to "coin" at 0.75 seconds and the end of the
    // movement.
    frames(40);
    render();
    EXPECT_EQ(drop->getSlotAttachment("body"), "coin");
    EXPECT_TRUE(colorNear(pixel(200, drop->getBoneWorldPosition("piece").y), kGreen));
    frames(60);
    EXPECT_TRUE(drop->isTrackComplete(0));
    EXPECT_EQ(drop->getBoneWorldPosition("piece"), Vec2(200, 300)) << "a finished track holds its last pose";

    // Track 1 plays on top of the finished track 0, which still holds the piece at (200, 300). A
    // turn of 90 degrees about the origin takes (x, y) to (-y, x), hence (-300, 200).
    ASSERT_TRUE(drop->setAnimation(1, "turn", true));
    const Vec2 turned = drop->getBoneWorldPosition("piece");
    EXPECT_NEAR(turned.x, -300, 1e-3) << "the root's quarter turn carries the piece";
    EXPECT_NEAR(turned.y, 200, 1e-3);

    EXPECT_FALSE(drop->setAnimation(2, "", false)) << "an unknown animation plays nothing";
    EXPECT_EQ(drop->getCurrentAnimationName(2), "");
}

TEST_F(EffectsRender, QueuedAnimationsFollowTheCurrentOne)
{
    Folder folder;
    folder.writeBlocks("drops.png", 32, 32, {kRed, kGreen});
    // Both files are written while the arguments are evaluated, so they exist before create()
    // opens them, whichever is written first.
    SkeletonAnimation* drop =
        SkeletonAnimation::create(folder.write("drop.json", kSkeleton), folder.write("drops.atlas", kAtlas), 1.0f);
    ASSERT_NE(drop, nullptr);
    scene->addChild(drop);
    drop->setAnimation(0, "wood", false);
    // The delay counts from the end of "wood": 1 second plus 0.5 makes the change due at about 1.5
    // seconds. The checks lie on either side, at 80 frames (1.33 seconds) and 120 frames (2
    // seconds).
    drop->addAnimation(0, "turn", true, 0.5f);
    frames(80);
    EXPECT_EQ(drop->getCurrentAnimationName(0), "wood");
    frames(40);
    EXPECT_EQ(drop->getCurrentAnimationName(0), "turn");
}

TEST_F(EffectsRender, MissingSkeletonFilesGiveNoNode)
{
    Folder folder;
    folder.writeBlocks("drops.png", 32, 32, {kRed, kGreen});
    // Each call gets one real file and one missing one, so the null can be traced to the missing
    // file alone. The image is written too, so that it cannot be the cause.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile(folder.write("drop.json", kSkeleton), "skeletons/none.atlas"),
              nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("skeletons/none.json", folder.write("drops.atlas", kAtlas)),
              nullptr);
}
