/*
 * Feeds atlas texts and JSON skeletons from string literals to their parsers and checks either the
 * resulting data or the error that is logged. The skeleton tests parse kAtlas first, because
 * SkeletonData::parse takes the atlas and looks up the regions of its attachments there by name.
 * The failure tests run each bad input under a fresh ErrorCapture and expect a null result with
 * exactly one error line. Curves are checked on their own, without a skeleton.
 */
#include "engine/effects/SkeletonData.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The literal starts with a line break, so the parser also has to accept a blank line before the
// page name. wood is a 30 x 20 image cut from an original of 32 x 24, which keeps size and orig
// distinguishable.
constexpr const char* kAtlas = R"(
drops.png
size: 128,64
format: RGBA8888
filter: Linear,Linear
repeat: none
wood
  rotate: false
  xy: 2, 4
  size: 30, 20
  orig: 32, 24
  offset: 1, 2
  index: -1
coin
  rotate: true
  xy: 40, 4
  size: 16, 24
  orig: 16, 24
  offset: 0, 0
  index: -1
)";

// The same wood region in compact form: bounds packs x, y, width and height, and offsets packs
// both offsets followed by the original size. There is no coin here, so the rotation check can use
// kAtlas only.
constexpr const char* kNewerAtlas =
    "drops.png\n\tsize: 128, 64\nwood\n\tbounds: 2, 4, 30, 20\n\toffsets: 1, 2, 32, 24\n";

// The name wood serves as region, attachment and animation at once, so the lookups must not mix
// them up. The mesh bend is there to be skipped, and the null attachment name to be read as an
// empty one.
constexpr const char* kSkeleton = R"({
  "skeleton": {"width": 64, "height": 64},
  "bones": [
    {"name": "root"},
    {"name": "piece", "parent": "root", "x": 10, "y": 5, "rotation": 90}
  ],
  "slots": [{"name": "body", "bone": "piece", "attachment": "wood", "color": "ff000080", "blend": "additive"}],
  "skins": {"default": {"body": {
    "wood": {"x": 1, "y": 2, "width": 32, "height": 24},
    "bend": {"type": "mesh", "uvs": []}
  }}},
  "animations": {
    "wood": {
      "bones": {"piece": {
        "translate": [{"time": 0, "x": 0, "y": 600}, {"time": 0.5, "x": 0, "y": 0, "curve": "stepped"}],
        "rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": 90}]
      }},
      "slots": {"body": {"attachment": [{"time": 0.75, "name": null}]}}
    }
  }
})";

// Replaces the log sink while in scope and collects the error lines. The sink holds this, so the
// object must stay where it was built and must not be copied.
struct ErrorCapture {
    ErrorCapture()
    {
        previous = setLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                lines.emplace_back(line);
        });
    }
    // Runs before the members are destroyed, so the sink is gone before the vector it writes to.
    ~ErrorCapture() { setLogSink(previous); }
    std::vector<std::string> lines;
    LogSink previous;
};

} // namespace

TEST(SkeletonAtlas, ReadsPagesAndRegionsInBothForms)
{
    // Both forms have to give identical numbers for wood, which pins down the order of the packed
    // values in the compact one.
    for (const char* text : {kAtlas, kNewerAtlas}) {
        std::shared_ptr<SkeletonAtlas> atlas = SkeletonAtlas::parse(text, "skeletons/drops.atlas");
        ASSERT_TRUE(atlas);
        ASSERT_EQ(atlas->getPages().size(), 1u);
        // The image is looked for beside the atlas: the folder of skeletons/drops.atlas is put
        // before drops.png.
        EXPECT_EQ(atlas->getPages()[0].imagePath, "skeletons/drops.png");
        EXPECT_EQ(atlas->getPages()[0].size, Size(128, 64));
        const SkeletonAtlas::Region* wood = atlas->findRegion("wood");
        ASSERT_NE(wood, nullptr);
        EXPECT_EQ(std::tie(wood->x, wood->y, wood->width, wood->height), std::make_tuple(2, 4, 30, 20));
        EXPECT_EQ(std::tie(wood->originalWidth, wood->originalHeight, wood->offsetX, wood->offsetY),
                  std::make_tuple(32, 24, 1, 2));
        EXPECT_FALSE(wood->rotated);
    }
    EXPECT_TRUE(SkeletonAtlas::parse(kAtlas, "a.atlas")->findRegion("coin")->rotated);
}

TEST(SkeletonAtlas, MalformedAtlasesGiveNothingAndOneLine)
{
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {"", "a.atlas:0:"},
        {"drops.png\nsize: 128\n", "a.atlas:2:"},
        {"drops.png\nwood\n  xy: 2, x\n", "a.atlas:3:"},
    };
    for (const auto& c : cases) {
        ErrorCapture errors;
        EXPECT_EQ(SkeletonAtlas::parse(c.text, "a.atlas"), nullptr) << c.text;
        ASSERT_EQ(errors.lines.size(), 1u) << c.text;
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(errors.lines[0].rfind(c.place, 0), 0u) << errors.lines[0];
    }
}

TEST(SkeletonData, ReadsBonesSlotsRegionsAndTimelines)
{
    auto atlas = SkeletonAtlas::parse(kAtlas, "a.atlas");
    // The last argument is the scale. Lengths double, as with the bone's x from 10 to 20, the wood
    // width from 32 to 64 and the first translate key's y from 600 to 1200.
    std::shared_ptr<SkeletonData> data = SkeletonData::parse(kSkeleton, "drop.json", atlas, 2);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[1].x, 20) << "positions follow the scale";
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90) << "angles do not";
    ASSERT_EQ(data->slots.size(), 1u);
    EXPECT_EQ(data->slots[0].blend, SkeletonBlend::Additive);
    // The alpha is the last pair of hex digits: 80 in ff000080 is 128 of 255.
    EXPECT_NEAR(data->slots[0].color.a, 128.0f / 255, 1e-6);
    const SkeletonData::Skin* skin = data->findSkin("default");
    ASSERT_NE(skin, nullptr);
    // Attachments are found by slot index and name; 0 is body, the only slot.
    const SkeletonData::RegionAttachment* wood = skin->find(0, "wood");
    ASSERT_NE(wood, nullptr);
    // Compares addresses: the attachment points at the atlas's own region and not at a copy, so
    // the atlas must outlive any use of this pointer.
    EXPECT_EQ(wood->region, atlas->findRegion("wood"));
    EXPECT_FLOAT_EQ(wood->width, 64);
    EXPECT_EQ(skin->find(0, "bend"), nullptr) << "only region attachments are kept";

    const SkeletonData::Animation* fall = data->findAnimation("wood");
    ASSERT_NE(fall, nullptr);
    // The latest key of all timelines counts: rotate ends at 1, after translate at 0.5 and the
    // attachment key at 0.75.
    EXPECT_FLOAT_EQ(fall->duration, 1);
    ASSERT_EQ(fall->bones.size(), 1u);
    EXPECT_EQ(fall->bones[0].translate.size(), 2u);
    EXPECT_EQ(fall->bones[0].translate[1].curve.kind, SkeletonCurve::Kind::Stepped);
    EXPECT_FLOAT_EQ(fall->bones[0].translate[0].value.y, 1200);
    EXPECT_EQ(fall->bones[0].rotate[0].curve.kind, SkeletonCurve::Kind::Bezier);
    ASSERT_EQ(fall->slots.size(), 1u);
    EXPECT_EQ(fall->slots[0].attachment[0].name, "") << "a null name clears the slot";
    EXPECT_EQ(data->findAnimation("Iron"), nullptr);
}

TEST(SkeletonCurve, EasesBetweenKeys)
{
    // A default curve is linear and returns its input, while a stepped one holds the earlier key's
    // value, even at 0.9.
    EXPECT_FLOAT_EQ((SkeletonCurve{}.apply(0.3f)), 0.3f);
    EXPECT_FLOAT_EQ((SkeletonCurve{SkeletonCurve::Kind::Stepped}.apply(0.9f)), 0);
    // These control points mirror each other about the middle, so half the time gives half the
    // way; the start lags behind linear and the end runs ahead of it.
    const SkeletonCurve easeInOut{SkeletonCurve::Kind::Bezier, 0.42f, 0, 0.58f, 1};
    EXPECT_NEAR(easeInOut.apply(0.5f), 0.5f, 1e-3);
    EXPECT_LT(easeInOut.apply(0.2f), 0.2f);
    EXPECT_GT(easeInOut.apply(0.8f), 0.8f);
}

TEST(SkeletonData, BadSkeletonsGiveNothingAndOneLine)
{
    auto atlas = SkeletonAtlas::parse(kAtlas, "a.atlas");
    // The expected text may stand anywhere in the line. The last case has two faults, a textual x
    // and the unknown bone b, but only the bone is reported: a number of the wrong type does not
    // fail the parse by itself.
    const struct {
        const char* name;
        std::string json;
        const char* says;
    } cases[] = {
        {"cut off", std::string(kSkeleton).substr(0, 120), "drop.json:"},
        {"no bones", R"({"bones": []})", "no bones"},
        {"unknown parent", R"({"bones": [{"name": "a", "parent": "b"}]})", "parent \"b\""},
        {"unknown bone of a slot", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
         "bone \"z\""},
        {"unknown region",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {"s": {"gold": {}}}}})",
         "region \"gold\""},
        {"keys not a list", R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": 3}}}}})",
         "not a list"},
        {"wrong types", R"({"bones": [{"name": "a", "x": "far"}], "animations": {"x": {"bones": {"b": {}}}}})",
         "no bone \"b\""},
    };
    for (const auto& c : cases) {
        ErrorCapture errors;
        EXPECT_EQ(SkeletonData::parse(c.json, "drop.json", atlas), nullptr) << c.name;
        ASSERT_EQ(errors.lines.size(), 1u) << c.name;
        EXPECT_NE(errors.lines[0].find(c.says), std::string::npos) << c.name << ": " << errors.lines[0];
    }
}
