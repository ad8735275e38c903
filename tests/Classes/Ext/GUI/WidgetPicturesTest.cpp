// The widgets drawn with the built content, read back as pixels; the picture is kept in the build folder.
#include "Ext/GUI/FloatLabelText.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/TextBatch.h"

#include "engine/support/GLFixture.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The ground colour packed as red, green, blue, alpha. It repeats the 0x3a, 0x2a, 0x1a, 255 of the
// colour layer that SetUp adds, so the two must change together or drawsIn would take bare ground
// for a drawing.
constexpr uint32_t kBackground = 0x3a2a1aff;

// SetUp runs a scene with one plain layer over the built content; the test adds its widgets on
// top, draws a frame and asks drawsIn where pixels differ from that layer.
class WidgetPicturesTest : public engine::test::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        // Set before the sprite sheet is loaded, because the sheet and the font are named relative
        // to this folder.
        engine::FileUtils::getInstance().setSearchPaths({std::string(RV_TEST_BUILD_DIR) + "/content"});
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Zpv_Common/Zpv_Common_1.plist");
        // A switch of the class and not of one label, so it would outlast the test; TearDown turns
        // it on again.
        RVLabel::enableBmFont(false);
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(0x3a, 0x2a, 0x1a, 255)));
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override
    {
        RVLabel::enableBmFont(true);
        GLFixture::TearDown();
    }

    /// Whether anything but the background shows inside the box.
    bool drawsIn(const engine::Rect& box)
    {
        // Samples one point per unit, leaving out the far edges, and stops at the first pixel off
        // the ground colour by more than the tolerance of 8. A box of 80 by 30 costs at most 2400
        // reads.
        for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
            for (float y = box.getMinY(); y < box.getMaxY(); y += 1) {
                if (!engine::test::colorNear(pixel(x, y), kBackground, 8)) {
                    return true;
                }
            }
        }
        return false;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(WidgetPicturesTest, LabelsBatchesAndTheInputFieldDraw)
{
    RVLabel* title = RVLabel::create("Ravenmoor", 40);
    title->setColor({255, 236, 180});
    title->setPosition(320, 800);
    scene->addChild(title);

    RVLabel* body = RVLabel::create("", 22);
    body->setDimensions({400, 0});
    body->setAlignment(engine::TextHAlignment::Left);
    // Anchored at its top left corner, the text hangs down from (120, 760); the box checked below
    // therefore spans y 700 to 760.
    body->setAnchorPoint({0, 1});
    body->setString("The granary holds %d sacks of grain. Traders from the coast pay well in autumn.", true, 1200);
    body->setPosition(120, 760);
    scene->addChild(body);

    RVLabel* squeezed = RVLabel::create("A very long translated caption that must fit", 24);
    squeezed->setMaxScaleXByWidth(260);
    squeezed->setPosition(320, 640);
    scene->addChild(squeezed);

    TextBatchNode* batchNode = TextBatchNode::create("Font/RV_B.fnt");
    // Stops the test here, since the node is about to be added to the scene and given to both
    // batches as their parent.
    ASSERT_NE(batchNode, nullptr);
    scene->addChild(batchNode);
    TextBatch* level = TextBatch::create("Lv.12", batchNode);
    level->setPosition(60, 560);
    level->setColor({255, 220, 120});
    TextBatch* wrapped = TextBatch::create("Farm Barracks Academy", 220, engine::TextHAlignment::Center, batchNode);
    wrapped->setPosition(320, 520);

    RVInputFieldMultiLine* field = RVInputFieldMultiLine::create({400, 150}, "tongyong_toumingdi_07.png", 22);
    field->setLineNumber(3);
    field->setFontColor({246, 220, 195});
    field->setPosition(120, 280);
    field->set_text("A field of three lines that wraps its words as they are typed, and scrolls.");
    scene->addChild(field);

    FloatLabelText* floating = FloatLabelText::create("+250", 32);
    floating->setColor({120, 255, 120});
    floating->setPosition(500, 200);
    scene->addChild(floating);

    // The frame must be drawn before drawsIn can read it. The picture is saved ahead of the
    // checks, so a failing one still leaves it to look at.
    step();
    render();
    const std::filesystem::path out = std::filesystem::path(RV_TEST_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(out);
    m_frame.saveToFile((out / "widgets.png").string());

    EXPECT_TRUE(drawsIn({280, 785, 80, 30}));
    EXPECT_TRUE(drawsIn({120, 700, 300, 60}));
    // Half a point of slack over the 260 asked for absorbs rounding in the scale.
    EXPECT_LE(squeezed->getContentSize().width * squeezed->getScaleX(), 260.5F);
    EXPECT_TRUE(drawsIn({60, 550, 60, 20}));
    EXPECT_GE(field->getCompletedLines().size(), 1u);
    // The box starts 10 points in from the field's position and is 20 smaller each way than its
    // 400 by 150.
    EXPECT_TRUE(drawsIn({130, 290, 380, 130}));
    EXPECT_TRUE(drawsIn({480, 190, 40, 20}));
    // The counter-check: no widget is placed near this corner, so a wrong ground colour or an
    // over-strict comparison shows up here instead of making the checks above pass for nothing.
    EXPECT_FALSE(drawsIn({560, 40, 40, 40}));
}

} // namespace
