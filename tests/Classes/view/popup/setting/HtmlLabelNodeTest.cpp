// The rich text label: wrapping at the measured width, hard breaks, links shown without their mark-up and
// underlined, and what a tap on a span opens.
#include "../../../Ext/ContentFixture.h"
#include "../../../Ext/GUI/WidgetFixture.h"

#include "view/popup/setting/HtmlLabelNode.h"

#include "engine/platform/JavaBridge.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds rich text labels on a widget scene and judges them by the strings they lay out, the place
// and size of the touch layers over their links, and the calls that reach a recording Java bridge.
// A label from make() is searched by spans() for its touch layers, middleOf() turns a layer into a
// point to tap, and opened() reads back the addresses that went out. The recorder is installed
// anew before each test, so calls don't carry from one test to the next. Expected widths are
// measured by the label itself through widthOf(), so they hold for whatever widths the font has.
class HtmlLabelNodeTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        auto recorder = std::make_unique<testing_content::RecordingJavaBridge>();
        // The raw pointer is taken before the move, because afterwards the bridge owns the
        // recorder and the local unique_ptr is empty.
        java = recorder.get();
        engine::JavaBridge::set(std::move(recorder));
    }
    void TearDown() override
    {
        // The bridge is taken out before the base class tears down, the reverse of the order in
        // SetUp(). The member java is not reset, so nothing may use it from here on.
        engine::JavaBridge::set(nullptr);
        WidgetTest::TearDown();
    }

    HtmlLabelNode* make(const std::string& text, float width)
    {
        // The label starts empty and gets its text only once it is in the scene, so every test
        // lays out through setText(). It stands away from the origin, which makes its own
        // coordinates differ from the world's.
        HtmlLabelNode* node = HtmlLabelNode::create(std::string(), 20, width);
        node->setPosition(engine::Vec2(40, 100));
        scene->addChild(node);
        node->setText(text);
        return node;
    }
    float widthOf(HtmlLabelNode* node, const std::string& text) { return node->getLabelDimension(text.c_str()).width; }

    // The container also holds nodes that are not links, hence the cast. The order is that of the
    // children, and the tests count on the upper line's span coming first.
    static std::vector<HtmlBGTouchLayer*> spans(HtmlLabelNode* node)
    {
        std::vector<HtmlBGTouchLayer*> found;
        for (engine::Node* child : node->getContainer()->getChildren()) {
            if (auto* span = dynamic_cast<HtmlBGTouchLayer*>(child)) {
                found.push_back(span);
            }
        }
        return found;
    }
    static engine::Vec2 middleOf(HtmlBGTouchLayer* span)
    {
        return span->convertToWorldSpace(
            engine::Vec2(span->getContentSize().width / 2, span->getContentSize().height / 2));
    }
    // Calls add up until calls.clear(). Both at(0) and std::get throw if a call has no argument or
    // a first one that isn't a string, so a call of the wrong shape fails the test.
    std::vector<std::string> opened() const
    {
        std::vector<std::string> urls;
        for (const auto& call : java->callsOf("gotoMarket")) {
            urls.push_back(std::get<std::string>(call.arguments.at(0)));
        }
        return urls;
    }

    testing_content::RecordingJavaBridge* java = nullptr;
};

TEST_F(HtmlLabelNodeTest, ShortTextIsOneLineWithoutSpans)
{
    HtmlLabelNode* node = make("plain words", 600);
    EXPECT_EQ(node->getDisplayLines(), std::vector<std::string>{"plain words"});
    EXPECT_TRUE(spans(node).empty());
    // The height measured for empty text is the height of one line; later tests multiply it by the
    // number of lines.
    float line = node->getLabelDimension("").height;
    EXPECT_GT(line, 0);
    EXPECT_FLOAT_EQ(node->getContentSize().height, line);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 600);
    EXPECT_FLOAT_EQ(node->getLabelDimension("\n").width, 0);
}

TEST_F(HtmlLabelNodeTest, LinkIsShownWithoutMarkupAndUnderlinedUnderItsTextOnly)
{
    HtmlLabelNode* node = make("see <a href=\"https://example.org/help\">here</a> now", 600);
    ASSERT_EQ(node->getDisplayLines(), std::vector<std::string>{"see here now"});
    std::vector<HtmlBGTouchLayer*> found = spans(node);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0]->getAddress(), "https://example.org/help");
    EXPECT_NEAR(found[0]->getPositionX(), widthOf(node, "see "), 0.01);
    EXPECT_NEAR(found[0]->getContentSize().width, widthOf(node, "here"), 0.01);

    tap(middleOf(found[0]));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://example.org/help"});

    // A finger that moves further than the tolerance along either axis opens nothing.
    for (engine::Vec2 shift : {engine::Vec2(11, 0), engine::Vec2(0, -11)}) {
        down(middleOf(found[0]));
        up(middleOf(found[0]) + shift);
    }
    // The record was not cleared after the tap above, so the one entry is that tap's and the two
    // drags have added none.
    EXPECT_EQ(opened().size(), 1U);
}

TEST_F(HtmlLabelNodeTest, OnlyWebAddressesLeaveTheGame)
{
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {{"http://a.example", true},       {"HTTPS://a.example", true},    {"file:///etc/passwd", false},
                 {"market://details?id=x", false}, {"javascript:alert(1)", false}, {"", false}};
    for (const Case& c : cases) {
        java->calls.clear();
        HtmlLabelNode* node = make(std::string("<a href=\"") + c.address + "\">go</a>", 600);
        std::vector<HtmlBGTouchLayer*> found = spans(node);
        ASSERT_EQ(found.size(), 1U) << c.address;
        tap(middleOf(found[0]));
        EXPECT_EQ(opened().size(), c.opens ? 1U : 0U) << c.address;
        // Every label is placed at the same point, so one left behind would lie where the next
        // case taps.
        node->removeFromParent();
    }
}

TEST_F(HtmlLabelNodeTest, LongLinesBreakBeforeTheOverflowingCharacterWhichStartsTheNext)
{
    HtmlLabelNode* probe = make("", 600);
    // One unit of slack lets "abcd" fit while a fifth character goes over.
    float width = widthOf(probe, "abcd") + 1;
    HtmlLabelNode* node = make("abcdefghij", width);
    EXPECT_EQ(node->getDisplayLines(), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // A source line keeps the character that overflowed, and the next line starts with it again.
    // With room for four, "abcde" is shown as "abcd", then "efghi" as "efgh", then "ij", so e and
    // i each stand in two source lines but are shown once.
    EXPECT_EQ(node->getSourceLines(), (std::vector<std::string>{"abcde", "efghi", "ij"}));
    float line = node->getLabelDimension("").height;
    EXPECT_NEAR(node->getContentSize().height, 3 * line, 0.01);

    // Inside a link the break falls the same way, and every character is shown once.
    float wide = widthOf(probe, "abcdefgh") + 1;
    HtmlLabelNode* linked = make("<a href=\"http://x\">abcdefghijklmnopq</a>", wide);
    std::string joined;
    for (const std::string& shown : linked->getDisplayLines()) {
        EXPECT_LE(widthOf(linked, shown), wide) << shown;
        joined += shown;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopq");
    EXPECT_EQ(linked->getDisplayLines().front(), "abcdefgh");
}

TEST_F(HtmlLabelNodeTest, CharacterWiderThanTheNodeTakesALineOfItsOwn)
{
    // Each character alone overflows; the layout must still end, one character a line.
    for (float width : {0.0f, -5.0f, 3.0f}) {
        HtmlLabelNode* node = make("xyz\nw", width);
        // The empty entry is what remains of the first typed line once z has been broken off, up
        // to the line break. The text ends after w, and no empty line follows it.
        EXPECT_EQ(node->getDisplayLines(), (std::vector<std::string>{"x", "y", "z", "", "w"})) << width;
        node->removeFromParent();
    }
}

TEST_F(HtmlLabelNodeTest, LinkAcrossLinesIsUnderlinedToTheEdgeAndUpToTheClosingTag)
{
    HtmlLabelNode* node = make("a <a href=\"http://x\">li\nnk</a> b", 600);
    // After a hard break inside the link, the second line shows its closing tag as typed, yet the
    // underline checked below covers only "nk" in front of it.
    ASSERT_EQ(node->getDisplayLines(), (std::vector<std::string>{"a li", "nk</a> b"}));
    std::vector<HtmlBGTouchLayer*> found = spans(node);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_NEAR(found[0]->getPositionX(), widthOf(node, "a "), 0.01);
    EXPECT_NEAR(found[0]->getContentSize().width, 600 - widthOf(node, "a "), 0.01);
    EXPECT_FLOAT_EQ(found[1]->getPositionX(), 0);
    EXPECT_NEAR(found[1]->getContentSize().width, widthOf(node, "nk"), 0.01);
    // The first line sits above the second.
    EXPECT_GT(found[0]->getPositionY(), found[1]->getPositionY());

    // A link that wraps at the width: the closing tag leaves the closing line at the end of the text.
    float width = widthOf(node, "abcdefgh") + 1;
    HtmlLabelNode* wrapped = make("<a href=\"http://x\">abcdefghijk</a>", width);
    EXPECT_EQ(wrapped->getDisplayLines(), (std::vector<std::string>{"abcdefgh", "ijk"}));
    std::vector<HtmlBGTouchLayer*> wrappedSpans = spans(wrapped);
    ASSERT_EQ(wrappedSpans.size(), 2U);
    // The wrapped link begins at the left edge, so its first span takes the whole width, not just
    // the width of "abcdefgh".
    EXPECT_NEAR(wrappedSpans[0]->getContentSize().width, width, 0.01);
    EXPECT_NEAR(wrappedSpans[1]->getContentSize().width, widthOf(node, "ijk"), 0.01);
}

TEST_F(HtmlLabelNodeTest, MarkupThatIsNotACompleteLinkIsShownAsTyped)
{
    struct Case {
        const char* text;
        const char* shown;
        size_t spans;
    } cases[] = {
        {"<a href=\"http://x\">one</a> <a href=\"http://y\">two</a>", "one <a href=\"http://y\">two</a>", 1},
        {"broken <a href=\"http://x\">no end", "broken <a href=\"http://x\">no end", 1},
        {"</a>\"><a href=\"", "</a>\"><a href=\"", 0},
        {"<b>bold</b> &amp;", "<b>bold</b> &amp;", 0},
    };
    // Only the first link on a line is turned into one. An opening tag without its end stays
    // visible but still gets a span, the same pieces in the wrong order get none, and other tags
    // and entities are left alone.
    for (const Case& c : cases) {
        HtmlLabelNode* node = make(c.text, 2000);
        EXPECT_EQ(node->getDisplayLines(), std::vector<std::string>{c.shown}) << c.text;
        EXPECT_EQ(spans(node).size(), c.spans) << c.text;
        node->removeFromParent();
    }
}

TEST_F(HtmlLabelNodeTest, SettingTextAgainReplacesTheLayout)
{
    HtmlLabelNode* node = make("<a href=\"http://x\">one</a>\ntwo\nthree", 600);
    EXPECT_EQ(node->getDisplayLines().size(), 3U);
    node->setText("four");
    EXPECT_EQ(node->getDisplayLines(), std::vector<std::string>{"four"});
    EXPECT_EQ(node->getSourceLines(), std::vector<std::string>{"four"});
    EXPECT_TRUE(spans(node).empty());
    // A single line without links needs just one child, so a label or span left over from the
    // first text would raise this count.
    EXPECT_EQ(node->getContainer()->getChildrenCount(), 1U);
    EXPECT_NEAR(node->getContentSize().height, node->getLabelDimension("").height, 0.01);
}

} // namespace
