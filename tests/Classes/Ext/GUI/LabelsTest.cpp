// The label facade and its two kinds of child: font modes, forwarding, sizes and scales.
#include "Ext/GUI/RVLabel.h"

#include "WidgetFixture.h"

#include "engine/actions/ActionInterval.h"

#include "Ext/RVUsualMeths.h"

#include <gtest/gtest.h>

namespace {

// Checks that a label facade picks a bitmap, plain or rich child from static font switches and
// passes text, colour, opacity and scale on to it. The bitmap and system-font children are also
// tested directly. For the bitmap child two scales matter: the caller's, read by getScale, and the
// drawn one, read by getOriginScaleX, which is the caller's times font size over 30. The font
// switches outlive a test, so the fixture puts them back after each one.
class LabelsTest : public testing_widgets::WidgetTest {
protected:
    // The switches are static, so a mode left on here would decide the child type in whatever test
    // runs next.
    void TearDown() override
    {
        RVLabel::enableBmFont(true);
        RVLabel::enableRichFont(false);
        WidgetTest::TearDown();
    }
};

TEST_F(LabelsTest, TheLanguageChoosesTheChild)
{
    EXPECT_FALSE(RVLabel::canBeSupportedWithBmpFont("en"));
    EXPECT_TRUE(RVLabel::canUseRich("ar"));
    EXPECT_FALSE(RVLabel::canUseRich("fr"));

    RVLabel::enableBmFont(true);
    RVLabel* bitmap = RVLabel::create("12", 15);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->getBitmapChild(), nullptr);

    // The child is chosen when create runs, so the switch has to be set before each label is made.
    RVLabel::enableBmFont(false);
    RVLabel* plain = RVLabel::create("Hello", 30);
    ASSERT_NE(plain->getPlainChild(), nullptr);
    EXPECT_EQ(plain->getRichChild(), nullptr);
    EXPECT_FLOAT_EQ(plain->getFontSize(), 30);
    EXPECT_EQ(plain->getFontName(), RVUsualMeths::getDefFontNameByLanguage(""));
    EXPECT_NE(plain->getTFSize().width, 0);

    // Bitmap mode is still off here, so this shows rich mode winning over the plain child.
    RVLabel::enableRichFont(true);
    RVLabel* rich = RVLabel::create("Hello", 30);
    ASSERT_NE(rich->getRichChild(), nullptr);
    // A rich child has no size factor: the caller's 0.5 is also the drawn scale, and getTFSize
    // stays empty, unlike the plain child's.
    rich->setScaleX(0.5F);
    EXPECT_EQ(rich->getTFSize(), engine::Size());
    EXPECT_FLOAT_EQ(rich->getOriginScaleX(), 0.5F);
}

TEST_F(LabelsTest, TheFacadeForwardsAndIsItsOwnParent)
{
    RVLabel::enableBmFont(false);
    RVLabel* label = RVLabel::create("Gold", 24);
    auto* holder = engine::Node::create();
    holder->addChild(label);
    // getParent answers with the label itself, so code that needs the node holding the label must
    // call getEngineParent.
    EXPECT_EQ(label->getParent(), label);
    EXPECT_EQ(label->getEngineParent(), holder);

    label->setColor({10, 20, 30});
    label->setOpacity(100);
    EXPECT_EQ(label->getPlainChild()->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(label->getPlainChild()->getOpacity(), 100);
    label->setScale(2);
    EXPECT_FLOAT_EQ(label->getPlainChild()->getScaleX(), 2);
    // The qualified call reads the facade node's own scale. If it also became 2, the child would
    // be drawn at 4.
    EXPECT_FLOAT_EQ(label->Node::getScaleX(), 1) << "the facade's own scale";
    // The engine sees a facade of no size; the label's own answer is the text's.
    EXPECT_EQ(static_cast<engine::Node*>(label)->getContentSize(), engine::Size());
    EXPECT_EQ(label->getContentSize(), label->getPlainChild()->getContentSize());
    EXPECT_EQ(label->boundingBox(), label->getPlainChild()->boundingBox());

    // With a plain child in use, naming a bitmap font file leaves the reported font name as it
    // was.
    label->setFntFile("Font/RV_B_Border.fnt");
    EXPECT_EQ(label->getFontName(), RVUsualMeths::getDefFontNameByLanguage(""));
}

TEST_F(LabelsTest, FormattingIsOptionalAndTheTextIsSqueezedToAWidth)
{
    RVLabel::enableBmFont(false);
    RVLabel* label = RVLabel::create("", 24);
    // The flag turns on printf-style formatting; with false the text is taken literally, so the
    // lone percent sign in "100%" survives.
    label->setString("%d/%d", true, 3, 5);
    EXPECT_EQ(label->getString(), "3/5");
    label->setString("100%", false);
    EXPECT_EQ(label->getString(), "100%");

    // The width is measured while the scale is still 1, so the limits below are plain multiples of
    // the unsqueezed text.
    const float width = label->getContentSize().width;
    ASSERT_GT(width, 0);
    label->setMaxScaleXByWidth(width * 2);
    EXPECT_FLOAT_EQ(label->getScaleX(), 1);
    // The limit is 0.8 of the text's width, so the label shrinks horizontally to 0.8; the doubled
    // limit before it did not stretch the text past 1.
    label->setMaxScaleXByWidth(width * 0.8F);
    EXPECT_NEAR(label->getScaleX(), 0.8F, 1e-4);
    // A wider limit later keeps the squeeze.
    label->setMaxScaleXByWidth(width * 2);
    EXPECT_NEAR(label->getScaleX(), 0.8F, 1e-4);
}

TEST_F(LabelsTest, ABitmapLabelReachesItsSizeByScalingApartFromTheCallersScale)
{
    RVLabelBMFont* label = RVLabelBMFont::create("12", 15);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    // The size factor is 15 / 30 = 0.5, while the caller's scale still reads 1.
    EXPECT_FLOAT_EQ(label->getOriginScaleX(), 0.5F);

    RVLabelBMFont* wide = RVLabelBMFont::create("12", 24);
    wide->setScaleX(2);
    // Size 24 gives 24 / 30 = 0.8, times the caller's 2 makes 1.6. At size 30 the factor becomes
    // 1, so the drawn scale is 2 and the caller's is untouched.
    EXPECT_FLOAT_EQ(wide->getOriginScaleX(), 1.6F);
    wide->setFontSize(30);
    EXPECT_FLOAT_EQ(wide->getOriginScaleX(), 2);
    EXPECT_FLOAT_EQ(wide->getScaleX(), 2);

    RVLabelBMFont* both = RVLabelBMFont::create("12", 24);
    both->setScale(0.5F);
    both->setFontSize(60);
    // Size 60 doubles the font and the caller's 0.5 halves it again, on both axes.
    EXPECT_FLOAT_EQ(both->getOriginScaleX(), 1);
    EXPECT_FLOAT_EQ(both->getOriginScaleY(), 1);

    both->setDimensions({200, 50});
    EXPECT_FLOAT_EQ(both->getWidth(), 200);
    EXPECT_EQ(both->getFontName(), "Arial");
    // A font file that cannot be loaded makes create return null, so callers naming their own file
    // must check the result.
    EXPECT_EQ(RVLabelBMFont::create("x", std::string("Font/missing.fnt")), nullptr);
}

TEST_F(LabelsTest, ScaleActionsOnABitmapLabelKeepItsSizeFactor)
{
    // Size 24 draws the font at 0.8; the actions work in the caller's scale, and the factor stays on top.
    RVLabelBMFont* label = RVLabelBMFont::create("12", 24);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    label->runAction(engine::ScaleTo::create(0.2F, 2));
    // Half of the 0.2 seconds puts the scale near 1.5; the bounds are loose because the exact
    // value depends on the frame steps.
    run(0.1F);
    EXPECT_GT(label->getScaleX(), 1.2F);
    EXPECT_LT(label->getScaleX(), 1.8F);
    EXPECT_NEAR(label->getOriginScaleX(), label->getScaleX() * 0.8F, 1e-4) << "midway, the factor on the caller's";
    run(0.2F);
    EXPECT_FLOAT_EQ(label->getScale(), 2);
    EXPECT_FLOAT_EQ(label->getOriginScaleX(), 1.6F);
    EXPECT_FLOAT_EQ(label->getOriginScaleY(), 1.6F);

    // The axes are scaled separately: x ends at 1.0 * 0.8 = 0.8 and y at 1.4 * 0.8 = 1.12.
    label->runAction(engine::ScaleTo::create(0.1F, 1.0F, 1.4F));
    run(0.2F);
    EXPECT_FLOAT_EQ(label->getOriginScaleX(), 0.8F);
    EXPECT_FLOAT_EQ(label->getOriginScaleY(), 1.12F);

    // ScaleBy multiplies the current scale, so it is put back to 1 first; the end is then 0.5 for
    // the caller and 0.5 * 0.8 = 0.4 drawn.
    label->setScale(1);
    label->runAction(engine::ScaleBy::create(0.1F, 0.5F));
    run(0.2F);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5F);
    EXPECT_FLOAT_EQ(label->getOriginScaleX(), 0.4F);

    // Through the facade the action reaches the bitmap child, factor and all.
    RVLabel* facade = RVLabel::create("12", 15);
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(facade->getBitmapChild(), nullptr);
    scene->addChild(facade);
    facade->runAction(engine::ScaleTo::create(0.1F, 2));
    run(0.2F);
    EXPECT_FLOAT_EQ(facade->getScale(), 2);
    // Size 15 gives 0.5 and the action ends at 2, so the child is drawn at 1 while the facade node
    // itself stays unscaled.
    EXPECT_FLOAT_EQ(facade->getOriginScaleX(), 1);
    EXPECT_FLOAT_EQ(facade->Node::getScaleX(), 1);
}

TEST_F(LabelsTest, ASystemFontLabelIgnoresTheFontAndBoxItIsGiven)
{
    // Of these arguments the size is kept, while the font name, box and both alignments give way
    // to the label's own defaults.
    RVLabelTTF* label = RVLabelTTF::create("Hi", "Courier", 20, {300, 100}, engine::TextHAlignment::Left,
                                           engine::TextVAlignment::Bottom);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTextDefinition().fontName, RVUsualMeths::getDefFontNameByLanguage(""));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(label->getDimensions(), engine::Size());
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    // The setter is ignored as well, so the vertical alignment stays at the top after creation
    // too.
    label->setVerticalAlignment(engine::TextVAlignment::Bottom);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_FLOAT_EQ(RVLabelTTF::create()->getFontSize(), RVLabelTTF::kDefaultFontSize);
}

} // namespace
