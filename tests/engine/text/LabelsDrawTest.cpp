/*
 * Draws labels into an offscreen frame and judges them by the pixels read back, by the size of
 * their boxes and by counters of how often text was rasterised. Setting a property only marks the
 * text as changed; its pixels are made at the next draw, so the counters are read around `draw`.
 * The tests cover textures shared between labels of one look, colour tags, wrapping, and links
 * that take touches. Bitmap labels use a small font written to a temporary directory by a fixture
 * of their own.
 */
#include "../scene/SceneFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/LabelTextures.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <fmt/format.h>

using namespace engine;
using namespace engine::testing;

namespace {

// Scans areas of the last frame that was drawn, so a test has to call `draw` before it asks. Both
// scans stop at the first hit and give false for an empty rectangle.
class LabelsDraw : public SceneFixture {
protected:
    /// Whether any pixel of the rectangle (design points) is lit, and the reddest and bluest pixels seen.
    bool anyLit(const Rect& r) const
    {
        // Edges are cut to whole pixels and the upper one is left out: 10.7 to 50.2 covers 10 to
        // 49.
        for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
            for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x)
                if (lit(x, y))
                    return true;
        return false;
    }
    // The same scan with the caller's own condition, for tests that look for a certain colour.
    bool anyPixel(const Rect& r, const std::function<bool(Pixel)>& test) const
    {
        for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
            for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x)
                if (test(at(x, y)))
                    return true;
        return false;
    }
};

TEST_F(LabelsDraw, SystemFontLabelDrawsItsTextAndIsNotRenderedAgainUnchanged)
{
    LabelTTF* label = LabelTTF::create("Ravenmoor", "", 30);
    ASSERT_NE(label, nullptr);
    label->setPosition(Vec2(320, 426));
    scene()->addChild(label);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 100);
    EXPECT_GT(size.height, 30);
    draw();
    // The position is the middle of the label, so the box reaches half the size to each side.
    const Rect box(320 - size.width / 2, 426 - size.height / 2, size.width, size.height);
    EXPECT_TRUE(anyLit(box));
    EXPECT_FALSE(lit(int(box.getMaxX()) + 5, 426));

    // One counter belongs to this label, the other counts the rasterising of text by all labels.
    const uint64_t renders = label->getRenderCount();
    const uint64_t rasters = textRasterCount();
    // Text and size are set to the values they already have, and the colour of plain text is
    // applied when drawing. So two more frames must not raise either counter.
    label->setString("Ravenmoor");
    label->setFontSize(30);
    label->setColor(Color3B{255, 0, 0});
    draw();
    draw();
    EXPECT_EQ(label->getRenderCount(), renders);
    EXPECT_EQ(textRasterCount(), rasters);
    EXPECT_TRUE(anyPixel(box, [](Pixel p) { return p.r > 150 && p.g < 40; })) << "the colour tints plain text";

    // The new text is only noted here; the count goes up by one at the next draw, and not with the
    // call itself.
    label->setString("Moor");
    EXPECT_EQ(label->getRenderCount(), renders) << "the pixels wait for a draw";
    draw();
    EXPECT_EQ(label->getRenderCount(), renders + 1);
    EXPECT_LT(label->getContentSize().width, size.width);
}

TEST_F(LabelsDraw, LabelsOfTheSameLookShareOneTextureAndNeverDrawIntoAnother)
{
    LabelTTF* first = LabelTTF::create("Ravenmoor", "", 30);
    first->setPosition(Vec2(320, 600));
    scene()->addChild(first);
    draw();
    const Size size = first->getContentSize();
    const Rect firstBox(320 - size.width / 2, 600 - size.height / 2, size.width, size.height);
    // Counts the lit pixels instead of stopping at one, so that two drawings of a text can be
    // compared as a whole.
    const auto litIn = [this](const Rect& r) {
        int count = 0;
        for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
            for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x)
                count += lit(x, y) ? 1 : 0;
        return count;
    };
    const int firstLit = litIn(firstBox);
    ASSERT_GT(firstLit, 0);

    // The same text and font: neither shaped nor drawn again, and it shows.
    const uint64_t rasters = textRasterCount();
    LabelTTF* second = LabelTTF::create("Ravenmoor", "", 30);
    second->setPosition(Vec2(320, 300));
    scene()->addChild(second);
    draw();
    EXPECT_EQ(textRasterCount(), rasters);
    EXPECT_EQ(second->getContentSize(), size);
    // The two labels are 300 whole points apart, so both boxes are cut to pixels in the same way
    // and the counts can be compared exactly.
    EXPECT_EQ(litIn(Rect(320 - size.width / 2, 300 - size.height / 2, size.width, size.height)), firstLit);

    // Twins made before either is drawn, as the rows of a list are: the first one drawn lends the other its pixels.
    LabelTTF* twins[] = {LabelTTF::create("Ravenmoor twins", "", 30), LabelTTF::create("Ravenmoor twins", "", 30)};
    for (size_t i = 0; i < std::size(twins); ++i) {
        twins[i]->setPosition(Vec2(320, 150 + 60 * float(i)));
        scene()->addChild(twins[i]);
    }
    const uint64_t beforeTwins = textRasterCount();
    draw();
    // One for the pair: neither had pixels when it was created, and the second finds those of the
    // first within the same frame.
    EXPECT_EQ(textRasterCount(), beforeTwins + 1);
    EXPECT_EQ(twins[0]->getTexture(), twins[1]->getTexture());
    for (LabelTTF* twin : twins)
        twin->removeFromParent();

    // What changes the pixels makes a texture of its own.
    struct Case {
        const char* what;
        std::function<void(LabelTTF*)> change;
    };
    const Case cases[] = {
        {"a larger size", [](LabelTTF* l) { l->setFontSize(31); }},
        {"a stroke",
         [](LabelTTF* l) {
             l->enableStroke(Color3B{0, 0, 0}, 2);
         }},
        {"a fill colour",
         [](LabelTTF* l) {
             l->setFontFillColor(Color3B{0, 255, 0});
         }},
        {"a box", [](LabelTTF* l) { l->setDimensions(Size(300, 60)); }},
    };
    for (const Case& c : cases) {
        LabelTTF* other = LabelTTF::create("Ravenmoor", "", 30);
        // Changed before the first draw, so the original look is never rendered for this label and
        // the count rises by exactly one.
        c.change(other);
        other->setPosition(Vec2(320, 150));
        scene()->addChild(other);
        const uint64_t before = textRasterCount();
        draw();
        EXPECT_EQ(textRasterCount(), before + 1) << c.what;
        other->removeFromParent();
    }

    // A new text of the same size is drawn into a texture of its own, never into the shared one.
    second->setString("Ravenmooo");
    draw();
    // `first` still shows the shared texture, so writing the new text into it would change this
    // count.
    EXPECT_EQ(litIn(firstBox), firstLit);
}

TEST_F(LabelsDraw, ALabelThatTicksKeepsNoneOfItsPastTextsWhileTextsStillShownOrLeftStay)
{
    LabelTTF* clock = LabelTTF::create("00:00:00", "", 24);
    clock->setPosition(Vec2(320, 600));
    scene()->addChild(clock);
    LabelTTF* still = LabelTTF::create("00:00:01", "", 24);
    still->setPosition(Vec2(320, 300));
    scene()->addChild(still);
    draw();
    // The baseline while the two labels show different texts.
    const size_t shared = sharedLabelTextureCount();

    // A countdown's every second: each text it moves on from goes, so the held textures stay as many.
    for (int second = 1; second <= 120; ++second) {
        // For second 75 this gives "00:01:15". At second 1 the text is the one `still` shows, so
        // the clock also passes through a shared texture on its way.
        clock->setString(fmt::format("00:{:02d}:{:02d}", second / 60, second % 60));
        draw();
    }
    // At the end there is again one text for each of the two labels; the texts in between left
    // nothing behind.
    EXPECT_EQ(sharedLabelTextureCount(), shared);

    // A text that another label still shows stays shared when one label moves on from it.
    clock->setString("00:00:01");
    draw();
    EXPECT_EQ(clock->getTexture(), still->getTexture());
    // The clock leaves the shared text, but `still` keeps it in use, so a third label can take it
    // without rasterising.
    clock->setString("later");
    draw();
    const uint64_t rasters = textRasterCount();
    LabelTTF* again = LabelTTF::create("00:00:01", "", 24);
    scene()->addChild(again);
    draw();
    EXPECT_EQ(textRasterCount(), rasters);

    // A label that goes leaves its text for the next window that shows it.
    clock->removeFromParent();
    LabelTTF* reopened = LabelTTF::create("later", "", 24);
    scene()->addChild(reopened);
    draw();
    EXPECT_EQ(textRasterCount(), rasters);
}

TEST_F(LabelsDraw, ASharedTextureOfColourTagsIsDrawnAnewUnderAnotherNodeColour)
{
    // The tag's value is read as alpha, red, green, blue: ff, 00, 00, ff is opaque blue.
    const char* text = "plain [color=ff0000ff]BLUE[/color]";
    LabelTTF* white = LabelTTF::create(text, "", 30);
    white->setPosition(Vec2(320, 600));
    scene()->addChild(white);
    draw();
    // Text and font match the first label and only the node colour differs. With a tag in the text
    // the plain part has to be drawn in that colour, so taking the white label's texture would
    // show white letters here.
    LabelTTF* black = LabelTTF::create(text, "", 30);
    black->setColor(Color3B{0, 0, 0});
    black->setPosition(Vec2(320, 300));
    scene()->addChild(black);
    draw();
    // One size serves both boxes, since the colour does not affect the layout.
    const Size s = black->getContentSize();
    const Rect whiteBox(320 - s.width / 2, 600 - s.height / 2, s.width, s.height);
    const Rect blackBox(320 - s.width / 2, 300 - s.height / 2, s.width, s.height);
    // Asks for red and green, so the blue of the tagged word does not count.
    const auto whitish = [](Pixel p) { return p.r > 100 && p.g > 100; };
    EXPECT_TRUE(anyPixel(whiteBox, whitish));
    EXPECT_FALSE(anyPixel(blackBox, whitish)) << "plain text is black";
    EXPECT_TRUE(anyPixel(blackBox, [](Pixel p) { return p.b > 150 && p.r < 40; }));
}

TEST_F(LabelsDraw, ColourTagsKeepTheirColourUnderANodeColour)
{
    LabelTTF* label = LabelTTF::create("plain [color=ff0000ff]BLUE[/color]", "", 30);
    label->setColor(Color3B{0, 0, 0});
    label->setPosition(Vec2(320, 426));
    scene()->addChild(label);
    draw();
    const Size s = label->getContentSize();
    const Rect box(320 - s.width / 2, 426 - s.height / 2, s.width, s.height);
    EXPECT_TRUE(anyPixel(box, [](Pixel p) { return p.b > 150 && p.r < 40; }));
    EXPECT_FALSE(anyPixel(box, [](Pixel p) { return p.r > 100 && p.g > 100; })) << "plain text is black";
    // The tags remain part of the string that the label gives back.
    EXPECT_EQ(label->getString(), "plain [color=ff0000ff]BLUE[/color]");
}

TEST_F(LabelsDraw, LightTextOnAColouredGroundHasNoDarkRim)
{
    // The pixels of a text are premultiplied: blended as straight colour, its edges would come out darker than
    // the ground under them.
    const Color4B ground(160, 24, 16, 255);
    // Added before the label, so that it lies under the text.
    scene()->addChild(LayerColor::create(ground, 640, 852));
    LabelTTF* label = LabelTTF::create("400% Ravenmoor", "", 18);
    label->setPosition(Vec2(320, 426));
    scene()->addChild(label);
    draw();
    const Size s = label->getContentSize();
    const Rect box(320 - s.width / 2, 426 - s.height / 2, s.width, s.height);
    // The ground has only 24 of green, so a value above 200 must come from the text.
    EXPECT_TRUE(anyPixel(box, [](Pixel p) { return p.g > 200; })) << "the text is drawn";
    // No pixel may fall more than 2 below the ground's red or green, which leaves room for
    // rounding. A half-covered white edge should give 128 + 80 = 208 of red over 160; multiplied
    // by its coverage a second time it would give 64 + 80 = 144 and fail.
    EXPECT_FALSE(anyPixel(box, [&](Pixel p) { return p.r + 2 < ground.r || p.g + 2 < ground.g; }));
}

TEST_F(LabelsDraw, WrappingDimensionsAndAlignmentShapeTheBox)
{
    // A height of 0 lets the box grow with the wrapped lines.
    LabelTTF* label = LabelTTF::create("one two three four five six seven", "", 24, Size(120, 0), TextHAlignment::Left);
    EXPECT_LE(label->getContentSize().width, 120);
    const float wrapped = label->getContentSize().height;
    // Without a width the text is no longer wrapped, so the box gets lower.
    label->setDimensions(Size(0, 0));
    EXPECT_LT(label->getContentSize().height, wrapped);
    // With both given, the box has this size whatever the text needs.
    label->setDimensions(Size(300, 200));
    EXPECT_EQ(label->getContentSize(), Size(300, 200));
    // A null string counts as empty text.
    label->setString(static_cast<const char*>(nullptr));
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelsDraw, TappingALinkRunsItsCallbackWithTheIndexAndThenTheLinkTarget)
{
    LabelTTF* label = LabelTTF::create("go [link]there[/link] or [link]here[/link]", "", 30);
    // With the anchor at the corner, a point in the label is its position plus the local point,
    // which is how the link's centre becomes a touch point below.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(100, 100));
    scene()->addChild(label);
    ASSERT_EQ(label->getLinkCount(), 2u);
    std::vector<int> tapped;
    // Links are numbered from 0, so this is "here". The index is passed as an `Integer` object.
    label->setLinkCallback(1, [&](Ref* index) { tapped.push_back(dynamic_cast<Integer*>(index)->getValue()); });
    int targets = 0;
    label->setLinkTarget(CallFunc::create([&] { ++targets; }));

    Rect second;
    for (const LinkArea& area : label->getLinkAreas())
        if (area.link == 1)
            second = area.rect;
    const Vec2 point = Vec2(100, 100) + second.getCenter();
    RefPtr<Touch> touch(new Touch(1, point));
    touch->release();
    // The label is called directly, without the dispatcher, so it need not be registered for this.
    // Accepting the touch here is what lets the end of it count as a tap.
    ASSERT_TRUE(label->onTouchBegan(touch.get(), nullptr));
    label->onTouchEnded(touch.get(), nullptr);
    EXPECT_EQ(tapped, std::vector<int>{1});
    EXPECT_EQ(targets, 1);

    RefPtr<Touch> drag(new Touch(2, point));
    drag->release();
    ASSERT_TRUE(label->onTouchBegan(drag.get(), nullptr));
    // Moves 11 points away after the touch began on the link, enough to make it a drag.
    drag->moveTo(point + Vec2(11, 0));
    label->onTouchMoved(drag.get(), nullptr);
    label->onTouchEnded(drag.get(), nullptr);
    // Still the one from the tap before.
    EXPECT_EQ(targets, 1) << "a drag is not a tap";

    // Two points from the corner is inside the label's box but under "go", which is no link.
    RefPtr<Touch> off(new Touch(3, Vec2(100, 100) + Vec2(2, 2)));
    off->release();
    EXPECT_FALSE(label->onTouchBegan(off.get(), nullptr)) << "text outside a link is not claimed";

    label->setVisible(false);
    // The same touch was accepted while the label was visible.
    EXPECT_FALSE(label->onTouchBegan(touch.get(), nullptr));
}

TEST_F(LabelsDraw, LinksTakeRealTapsOnlyWhileTheLabelRuns)
{
    TouchDispatcher* dispatcher = Director::getInstance().getTouchDispatcher();
    ASSERT_NE(dispatcher, nullptr);
    // Held by the test, so the label outlives its removal from the scene and can still be asked
    // about.
    RefPtr<LabelTTF> label(LabelTTF::create("[link]Open the map[/link]", "", 30));
    label->setPosition(Vec2(320, 426));
    int taps = 0;
    label->setLinkCallback(0, [&](Ref*) { ++taps; });
    const TouchPoint finger{1, Vec2(320, 426)};
    // Begins and ends a touch at one spot through the dispatcher, so it reaches the label only if
    // the label has registered itself.
    auto tap = [&] {
        dispatcher->handleTouchesBegin(std::span(&finger, 1));
        dispatcher->handleTouchesEnd(std::span(&finger, 1));
    };

    tap();
    EXPECT_EQ(taps, 0) << "a label that is not in the scene takes no touches";
    scene()->addChild(label.get());
    // Entering the scene registers the label because its text has a link.
    EXPECT_TRUE(dispatcher->isRegistered(label.get()));
    tap();
    EXPECT_EQ(taps, 1);
    // Losing the last link takes the label off the dispatcher while it is still in the scene.
    label->setString("no links now");
    EXPECT_FALSE(dispatcher->isRegistered(label.get()));
    // The text has a link again, so it is leaving the scene that must unregister the label, and
    // the last tap must not be counted.
    label->setString("[link]again[/link]");
    label->removeFromParent();
    EXPECT_FALSE(dispatcher->isRegistered(label.get()));
    tap();
    EXPECT_EQ(taps, 1);
}

// Writes a font of two digits and its atlas for the bitmap label tests, and removes them
// afterwards.
class BitmapFontFiles : public LabelsDraw {
protected:
    void SetUp() override
    {
        LabelsDraw::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("rv_bmfont_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The whole atlas is opaque white, so a dark pixel in a test means that no glyph was
        // placed there.
        std::vector<uint8_t> rgba(64 * 32 * 4, 255);
        ASSERT_TRUE(Image(64, 32, rgba).saveToFile((dir / "digits.png").string()));
        std::ofstream fnt(dir / "digits.fnt");
        // Characters 49 and 50 are "1" and "2". Each is 20 wide and advances 22, which leaves a
        // gap of 2.
        fnt << "common lineHeight=30 base=24 scaleW=64 scaleH=32 pages=1\n"
               "page id=0 file=\"digits.png\"\nchars count=2\n"
               "char id=49 x=0 y=0 width=20 height=24 xoffset=0 yoffset=3 xadvance=22 page=0\n"
               "char id=50 x=20 y=0 width=20 height=24 xoffset=0 yoffset=3 xadvance=22 page=0\n";
    }
    void TearDown() override
    {
        // The cached fonts are dropped before their files are deleted and before the base class
        // takes the director down.
        BMFontConfiguration::purgeCachedData();
        std::filesystem::remove_all(dir);
        LabelsDraw::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(BitmapFontFiles, BitmapLabelDrawsItsGlyphsAndRefusesAMissingFont)
{
    LabelBMFont* label = LabelBMFont::create("121", (dir / "digits.fnt").string());
    ASSERT_NE(label, nullptr);
    // Three advances of 22 make 66, and one line is 30 high.
    EXPECT_EQ(label->getContentSize(), Size(66, 30));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(100, 100));
    scene()->addChild(label);
    draw();
    // Glyphs start at x = 100, 122 and 144 and are 20 wide, so 110 and 155 hit the first and third
    // while 121 falls in the gap from 120 to 122. With 3 free above a height of 24 they fill y
    // from 103 to 127, so 129 is dark though still inside the label.
    EXPECT_TRUE(lit(110, 115));
    EXPECT_FALSE(lit(121, 115)) << "the gap between two glyphs";
    EXPECT_TRUE(lit(155, 115));
    EXPECT_FALSE(lit(110, 129)) << "above the glyph's top";

    label->setString("1");
    EXPECT_EQ(label->getContentSize(), Size(22, 30));
    label->setFntFile((dir / "missing.fnt").string());
    EXPECT_EQ(label->getFntFile(), (dir / "digits.fnt").string()) << "a font that cannot load changes nothing";
    // Creating a label has no earlier font to fall back on, so it gives null.
    EXPECT_EQ(LabelBMFont::create("1", (dir / "missing.fnt").string()), nullptr);
}

} // namespace
