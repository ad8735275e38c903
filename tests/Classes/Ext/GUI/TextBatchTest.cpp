// Text batches over the fixture font: placement, reuse of letters, wrapping and alignment.
#include "Ext/GUI/TextBatch.h"

#include "WidgetFixture.h"

#include <gtest/gtest.h>

namespace {

class TextBatchTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        node = TextBatchNode::create(std::string(kFontFile));
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
    }

    size_t visibleLetters(const TextBatch& batch) const
    {
        size_t count = 0;
        for (const engine::Node* child : batch.getChildren()) {
            count += child->isVisible() ? 1 : 0;
        }
        return count;
    }

    TextBatchNode* node = nullptr;
};

TEST_F(TextBatchTest, AMissingFontGivesNoNode)
{
    EXPECT_EQ(TextBatchNode::create("Font/none.fnt"), nullptr);
}

TEST_F(TextBatchTest, LettersArePlacedWithKerningAndKeptForReuse)
{
    TextBatch* batch = TextBatch::create("AVA", node);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getEngineParent(), node);
    ASSERT_EQ(batch->getChildrenCount(), 3u);
    // Pen 0: x = 0 + 0 + 5; pen 12 - 2 kerning: x = 10 + 5 - 2 ... as the font file says.
    EXPECT_FLOAT_EQ(batch->letterAt(0)->getPositionX(), 5);
    EXPECT_FLOAT_EQ(batch->letterAt(1)->getPositionX(), 12 + 5 - 2);
    EXPECT_FLOAT_EQ(batch->letterAt(2)->getPositionX(), 22 + 5);
    EXPECT_FLOAT_EQ(batch->letterAt(0)->getPositionY(), 20 - 2 - 8);
    EXPECT_FLOAT_EQ(batch->getContentSize().width, 34);
    EXPECT_FLOAT_EQ(batch->getContentSize().height, kLineHeight);

    batch->setString("7");
    EXPECT_EQ(batch->getString(), "7");
    EXPECT_EQ(batch->getChildrenCount(), 3u);
    EXPECT_EQ(visibleLetters(*batch), 1u);
    batch->setString("1234");
    EXPECT_EQ(batch->getChildrenCount(), 4u);
    EXPECT_EQ(visibleLetters(*batch), 4u);
}

TEST_F(TextBatchTest, ALineFeedStacksLinesAndAMissingCharacterTakesNoRoom)
{
    TextBatch* batch = TextBatch::create("A\nB", node);
    EXPECT_FLOAT_EQ(batch->getContentSize().height, 2 * kLineHeight);
    EXPECT_GT(batch->letterAt(0)->getPositionY(), batch->letterAt(2)->getPositionY());
    EXPECT_EQ(batch->letterAt(1), nullptr);

    TextBatch* gap = TextBatch::create("A~B", node);
    EXPECT_EQ(gap->letterAt(1), nullptr);
    EXPECT_FLOAT_EQ(gap->letterAt(2)->getPositionX(), 12 + 5);
}

TEST_F(TextBatchTest, WrapsAtSpacesOrInsideWords)
{
    // Two words of 58 points each (five letters): the second goes to a second line.
    TextBatch* batch = TextBatch::create("AAAAA BBBBB", 100, engine::TextHAlignment::Left, node);
    EXPECT_EQ(batch->getLaidOutText(), U"AAAAA\nBBBBB");
    EXPECT_FLOAT_EQ(batch->getContentSize().height, 2 * kLineHeight);

    TextBatch* word = TextBatch::create("CCCCCCCCCCCC", 100, engine::TextHAlignment::Left, node);
    EXPECT_EQ(word->getLaidOutText(), U"CCCCCCCCCCCC");
    word->setLineBreakWithoutSpace(true);
    EXPECT_EQ(word->getLaidOutText(), U"CCCCCCCC\nCCCC");

    // Scaling re-wraps: at half the size everything fits on one line, and back at full size it breaks again.
    batch->setScale(0.5F);
    EXPECT_EQ(batch->getLaidOutText(), U"AAAAA BBBBB");
    EXPECT_FLOAT_EQ(batch->getContentSize().height, kLineHeight);
    batch->setScale(1);
    EXPECT_EQ(batch->getLaidOutText(), U"AAAAA\nBBBBB");
    EXPECT_FLOAT_EQ(batch->getContentSize().height, 2 * kLineHeight);
}

TEST_F(TextBatchTest, AWordTooLongForAnyLineBreaksOnceAndLeavesNoBlankLines)
{
    // Twelve letters (142 points) after a short word: one break before the long word, none inside it.
    TextBatch* batch = TextBatch::create("AAAAA CCCCCCCCCCCC DD", 100, engine::TextHAlignment::Left, node);
    EXPECT_EQ(batch->getLaidOutText(), U"AAAAA\nCCCCCCCCCCCC\nDD");
    EXPECT_FLOAT_EQ(batch->getContentSize().height, 3 * kLineHeight);
    // The same on the third line of a text that breaks by itself.
    batch->setString("AA\nBB CCCCCCCCCCCC");
    EXPECT_EQ(batch->getLaidOutText(), U"AA\nBB\nCCCCCCCCCCCC");
}

TEST_F(TextBatchTest, ALetterWiderThanTheWidthTakesALineOfItsOwn)
{
    // Each glyph is 10 points wide: at a width of 5 none fits, and each letter still stands once, on its own line.
    TextBatch* batch = TextBatch::create("ABC", 5, engine::TextHAlignment::Left, node);
    batch->setLineBreakWithoutSpace(true);
    EXPECT_EQ(batch->getLaidOutText(), U"A\nB\nC");
    EXPECT_EQ(visibleLetters(*batch), 3u);
    batch->setLineBreakWithoutSpace(false);
    EXPECT_EQ(batch->getLaidOutText(), U"ABC") << "without breaks inside words, the word keeps its line";
}

TEST_F(TextBatchTest, AlignsEachLineInTheWidestOne)
{
    TextBatch* batch = TextBatch::create("AAAAAA\nBBB", -1, engine::TextHAlignment::Right, node);
    const float width = batch->getContentSize().width;
    const engine::Sprite* lastOfFirst = batch->letterAt(5);
    const engine::Sprite* lastOfSecond = batch->letterAt(9);
    EXPECT_FLOAT_EQ(lastOfFirst->getPositionX() + kGlyphWidth / 2.0F, width);
    EXPECT_FLOAT_EQ(lastOfSecond->getPositionX() + kGlyphWidth / 2.0F, width);

    batch->setAlignment(engine::TextHAlignment::Center);
    EXPECT_FLOAT_EQ(batch->letterAt(6 + 1)->getPositionX(), 5 + (width - 34) / 2);
    batch->setAlignment(engine::TextHAlignment::Left);
    EXPECT_FLOAT_EQ(batch->letterAt(7)->getPositionX(), 5);
}

TEST_F(TextBatchTest, ColourAndOpacityReachTheLetters)
{
    TextBatch* batch = TextBatch::create("AB", node);
    batch->setColor({0, 128, 255});
    batch->setOpacity(100);
    EXPECT_EQ(batch->letterAt(1)->getDisplayedColor(), engine::Color3B(0, 128, 255));
    EXPECT_EQ(batch->letterAt(1)->getDisplayedOpacity(), 100);
    batch->setString("ABC");
    EXPECT_EQ(batch->letterAt(2)->getDisplayedOpacity(), 100);
}

} // namespace
