// Frame-sequence clips and march lines: what plays, for how long, what follows, and how a line is cut into cells
// and scrolls.
#include "Ext/GUI/RVLineBatchedSprite.h"
#include "view/guiExt/Movieclip.h"

#include "../../Ext/GUI/WidgetFixture.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

/// A clip that counts its completions instead of chaining.
class CountingClip : public Movieclip {
public:
    using Movieclip::Movieclip;
    // Logs the name before handing on to the base class, which may start the follower. The
    // argument must be an engine string, as the cast result is used directly.
    void playComplete(engine::Ref* name) override
    {
        finished.push_back(dynamic_cast<engine::String*>(name)->getString());
        Movieclip::playComplete(name);
    }
    std::vector<std::string> finished;
};

class ClipsAndLinesTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Four opaque white bytes per pixel. The size matters to the line tests: the height of 16
        // is the natural thickness and the width of 32 is one period of the pattern.
        engine::Image(32, 16, std::vector<uint8_t>(32 * 16 * 4, 255)).saveToFile((root / "line.png").string());
        auto* frame = engine::SpriteFrame::create(engine::TextureCache::getInstance().addImage("line.png"),
                                                  engine::Rect(0, 0, 32, 16));
        // Just the first frame name is registered, although the tests list up to seven. The
        // expected durations still count each listed name.
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, "monster_SE_stand1_1.png");
    }
    static engine::Array* frames(int count)
    {
        engine::Array* names = engine::Array::create();
        for (int i = 1; i <= count; ++i) {
            names->addObject(engine::String::create("monster_SE_stand1_" + std::to_string(i) + ".png"));
        }
        return names;
    }
};

TEST_F(ClipsAndLinesTest, ASequencePlaysItsLoopsThenItsFollowerAndMirrorsAsAsked)
{
    // The frame time of 0.1 and the single loop are defaults, used by a sequence added without its
    // own values, such as "stand" below.
    MovieclipInfo* info = MovieclipInfo::createFrameInfo("monster_SE_stand1_1.png", 0.1F, 1);
    info->addFrameInfo("attack_l", frames(7), true, 0.2F, 7, "stand");
    info->addFrameInfo("stand", frames(7), false);
    const engine::RefPtr<CountingClip> clip(new CountingClip(info));
    clip->release();
    ASSERT_NE(clip->getSprtie(), nullptr);
    // The sprite goes into the scene, not the clip, so the smart pointer above is what keeps the
    // clip alive.
    scene->addChild(clip->getSprtie());

    clip->play("attack_l");
    EXPECT_TRUE(clip->getSprtie()->isFlipX());
    // Seven frames of 0.2 seconds, looped seven times, last 9.8 seconds. The checks at 9.7 and 9.9
    // sit on either side of that end.
    run(9.7F);
    EXPECT_TRUE(clip->finished.empty());
    run(0.2F);
    EXPECT_EQ(clip->finished, std::vector<std::string>{"attack_l"});
    // The follower plays with the clip's defaults and unmirrored.
    EXPECT_EQ(clip->getPlayingName(), "stand");
    EXPECT_FALSE(clip->getSprtie()->isFlipX());

    // An unknown sequence plays nothing and leaves the running one alone.
    clip->play("fly");
    // The follower lasts 7 * 0.1 = 0.7 seconds and began about 0.1 seconds ago, so it finishes
    // within this run. Had the unknown name stopped it, no second completion would arrive.
    run(0.8F);
    EXPECT_EQ(clip->finished.size(), 2U);
    EXPECT_EQ(clip->finished.back(), "stand");
}

TEST_F(ClipsAndLinesTest, StartingASequenceReplacesTheOneRunning)
{
    MovieclipInfo* info = MovieclipInfo::createFrameInfo("monster_SE_stand1_1.png", 0.1F, 1);
    info->addFrameInfo("a", frames(2), false, 0.5F, 1, "");
    info->addFrameInfo("b", frames(2), false, 0.1F, 1, "");
    const engine::RefPtr<CountingClip> clip(new CountingClip(info));
    clip->release();
    scene->addChild(clip->getSprtie());
    clip->play("a");
    run(0.3F);
    clip->play("b");
    // Sequence "a" would have ended after 2 * 0.5 = 1 second. Running well past that shows its
    // completion was dropped, not merely delayed.
    run(1.5F);
    EXPECT_EQ(clip->finished, std::vector<std::string>{"b"});
    // Each sequence is stored under its own name with its own play parameters.
    const PlayItemInfo* first = info->getFrameInfo("a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "a");
    ASSERT_NE(first->getPlayParams(), nullptr);
    EXPECT_FLOAT_EQ(first->getPlayParams()->frameTime, 0.5F);
    const PlayItemInfo* second = info->getPlayItemInfo("b");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getName(), "b");
    EXPECT_EQ(info->getFrameInfo("zzz"), nullptr);
    EXPECT_EQ(info->getPlayItemInfo("zzz"), nullptr);
}

TEST_F(ClipsAndLinesTest, ALineIsOneCellOfItsLengthUnlessItIsVeryLong)
{
    struct Case {
        float length;
        std::vector<float> widths;
    };
    // A cell is at most 61,440 wide, so 70,000 leaves 8,560 for a second one. A line of no length
    // still gets one cell of width 0.
    for (const Case& c : {Case{0, {0}}, Case{300, {300}}, Case{70'000, {61'440, 8'560}}}) {
        RVLineBatchedSprite* line =
            RVLineBatchedSprite::create({10, 20}, {10 + c.length, 20}, kLineUnset, 60, "line.png");
        ASSERT_NE(line, nullptr);
        // With the thickness unset, the line takes the height of its picture.
        EXPECT_FLOAT_EQ(line->getThickness(), 16);
        ASSERT_EQ(line->getChildrenCount(), c.widths.size()) << c.length;
        float x = 0;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            const auto* cell = dynamic_cast<RVLineBatchedSpriteCell*>(line->getChildren()[i]);
            EXPECT_FLOAT_EQ(cell->getCellRect().size.width, c.widths[i]) << c.length;
            // Cells lie end to end, each starting at the sum of the widths before it.
            EXPECT_FLOAT_EQ(cell->getPositionX(), x) << c.length;
            x += c.widths[i];
        }
    }
    // A missing picture gives no line at all, so callers have to check for null.
    EXPECT_EQ(RVLineBatchedSprite::create({0, 0}, {1, 1}, 35, 60, "absent.png"), nullptr);
}

TEST_F(ClipsAndLinesTest, ALineTurnsTowardsItsEndAndScalesToItsThickness)
{
    struct Case {
        engine::Vec2 end;
        float rotation;
    };
    // Rotation runs clockwise, so a line pointing straight up is at 270 degrees, not 90. Equal
    // ends have no direction, and the expected result for them is 180.
    for (const Case& c : {Case{{100, 0}, 0}, Case{{0, 100}, 270}, Case{{-100, 0}, 180}, Case{{0, 0}, 180}}) {
        RVLineBatchedSprite* line = RVLineBatchedSprite::create({0, 0}, c.end, 32, 60, "line.png");
        EXPECT_NEAR(line->getRotation(), c.rotation, 1e-3) << c.end.x << "," << c.end.y;
        // A thickness of 32 over a picture 16 high gives a scale of 2, applied along the line as
        // well.
        EXPECT_FLOAT_EQ(line->getScaleX(), 2);
        EXPECT_EQ(line->getPosition(), engine::Vec2(0, 0));
    }
}

TEST_F(ClipsAndLinesTest, ThePatternScrollsAtTwiceTheSpeedAndTheSpeedChangesOnlyBeyondATolerance)
{
    auto* layer = RVLineBatchedLayer::create("line.png");
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    RVLineBatchedSprite* line = RVLineBatchedSprite::create({0, 0}, {400, 0}, 35, 60, "line.png");
    line->setTag(7);
    layer->addChild(line);
    EXPECT_EQ(layer->getChildByTag(7), line);
    auto* cell = dynamic_cast<RVLineBatchedSpriteCell*>(line->getChildren()[0]);

    // 60 points a second over a half period of 16: the pattern moves 120 texture pixels a second.
    cell->update(0.1F);
    EXPECT_FLOAT_EQ(cell->getCellRect().origin.x, -12);
    cell->update(0.2F);
    // In total 36 pixels have passed. Over the picture width of 32 that is 1.125 periods, and the
    // phase keeps the fraction.
    EXPECT_NEAR(cell->getPhase(), 0.125F, 1e-5);

    line->change_updating_speed(60.0005F);
    EXPECT_FLOAT_EQ(cell->getSpeed(), 60);
    // The unset value halts the scrolling. At the old speed the next second would cover 120 / 32 =
    // 3.75 periods and change the phase.
    line->change_updating_speed(kLineUnset);
    const float phase = cell->getPhase();
    cell->update(1);
    EXPECT_FLOAT_EQ(cell->getPhase(), phase);

    layer->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(layer->getChildByTag(7), nullptr);
    // Clearing removes the lines but leaves one child of the layer's own in place.
    EXPECT_EQ(layer->getChildrenCount(), 1U);
}

} // namespace
