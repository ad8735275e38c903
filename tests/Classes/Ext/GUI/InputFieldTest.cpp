// The multi-line input field: limits in characters and bytes, newlines, wrapping, scrolling, deleting, the keyboard
// and the notifications it posts.
#include "Ext/GUI/RVInputFieldMultiLine.h"

#include "WidgetFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/ScenePack.h"
#include "view/popup/BasePopWindow.h"

#include "model/WorldData.h"
#include "receive/LogoutReceive.h"

#include "DseLogout.pb.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"

#include <gtest/gtest.h>

namespace {

// The fixture listens to two notifications of the field for the whole test and records their
// values in the order they were posted: the text length after an edit in lengths, and changes of
// the field's height in steps. Tests clear lengths just before the edit they measure, because
// preparing a field may post as well.
class InputFieldTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        bus->addObserver(
            this,
            [this](engine::Ref* length) { lengths.push_back(dynamic_cast<engine::Integer*>(length)->getValue()); },
            inputfield::kTextEvent);
        bus->addObserver(
            this, [this](engine::Ref* step) { steps.push_back(dynamic_cast<engine::Integer*>(step)->getValue()); },
            inputfield::kAddLine);
    }
    void TearDown() override
    {
        // The observers capture the fixture, and some tests add ones that capture their local
        // variables. Dropping the whole manager also covers a test that a failed ASSERT left
        // before its own removeObserver calls.
        RVNotificationObserverManager::clearNotificationObserverManager();
        PopupWindowManager::purgeInstance();
        // The manager outlives the test, so it must not go on referring to a node of the scene
        // that is about to be torn down.
        SceneNewManager::getInstance()->setSceneContNode(nullptr);
        WidgetTest::TearDown();
    }

    // The field's bottom-left corner is at (100, 300), so with the default size it covers (100,
    // 300) to (400, 450). The taps at (150, 350) and (10, 10) in the tests rely on this to hit and
    // to miss it.
    RVInputFieldMultiLine* makeField(int lines, float width = 300, float height = 150)
    {
        RVInputFieldMultiLine* field = RVInputFieldMultiLine::create({width, height}, "frame.png", 20);
        field->setLineNumber(lines);
        field->setPosition(100, 300);
        scene->addChild(field);
        return field;
    }

    /// What the keyboard commits, as the text field hands it over.
    static void type(RVInputFieldMultiLine* field, std::string_view text)
    {
        // Calls the field's own handler directly, so the hidden text field learns of the text only
        // because the input field copies it there. The erase below starts from that copy and would
        // go wrong if the two differed.
        field->onTextFieldInsertText(field->getTextField(), text);
    }
    /// The delete key, through the text field and its copy of the text.
    static void erase(RVInputFieldMultiLine* field) { field->getTextField()->deleteBackward(); }

    /// The texts of the line labels from the top.
    static std::vector<std::string> rows(const RVInputFieldMultiLine& field)
    {
        // The field keeps its labels from the bottom up, so they are read backwards here;
        // getLineLabels().back() is the top line.
        std::vector<std::string> out;
        for (auto it = field.getLineLabels().rbegin(); it != field.getLineLabels().rend(); ++it) {
            out.push_back((*it)->getString());
        }
        return out;
    }

    std::vector<int> lengths;
    // In points: positive when the field grew by a line, negative when it shrank.
    std::vector<int> steps;
};

// A paste is taken in character by character, and the limit is checked before each one. Thus a
// paste ends at a character boundary, and in byte mode the last character let in may carry the
// text past the maximum.
TEST_F(InputFieldTest, LimitsCountCharactersAndBytesAndCutAPasteAtACharacter)
{
    struct Case {
        int maxChars;
        bool countBytes;
        std::string typed;
        std::string kept;
    };
    const std::string gold = "\xe9\x87\x91"; // three bytes, one character
    // In byte mode the length before a character decides: with 7 bytes, the three-byte characters
    // go in at 0, 3 and 6, and the next is refused at 9. In the mixed row "ab" and the long
    // character make 5, c makes 6, d makes 7, and e is refused. In character mode a maximum of 0
    // means no limit, as the last row shows.
    const std::vector<Case> cases{
        {3, false, "abcdefghij", "abc"},
        {4, false, gold + gold + gold + gold + gold, gold + gold + gold + gold},
        // Seven bytes: the third character goes in at six bytes and carries the text to nine; the fourth stays out.
        {7, true, gold + gold + gold + gold, gold + gold + gold},
        {7, true, "ab" + gold + "cdef", "ab" + gold + "cd"},
        {6, true, "abcde" + gold + "f", "abcde" + gold},
        // With the maximum at 0 the byte check still compares with it: only the first character goes in.
        {0, true, "abc", "a"},
        {0, false, std::string(40, 'x'), std::string(40, 'x')},
    };
    for (const Case& c : cases) {
        // At a width of 2000 nothing wraps, so the limit alone shapes the result.
        RVInputFieldMultiLine* field = makeField(1, 2000);
        field->set_max_chars(c.maxChars);
        field->setcalCharLen(c.countBytes);
        lengths.clear();
        type(field, c.typed);
        EXPECT_EQ(field->getText(), c.kept) << c.typed;
        // One notification for each character that went in, counted in characters even where the
        // limit counts bytes; a refused character posts nothing.
        EXPECT_EQ(lengths.size(), static_cast<size_t>(RV_UTF8Utils::getStrLen(c.kept))) << c.typed;
        field->removeFromParent();
    }
}

// 700 characters of three bytes are offered and 600 fit, which is 1800 bytes, hence the substr
// below. The last value posted is 600, so the notification carries characters, not bytes.
TEST_F(InputFieldTest, ALongPasteIsTakenWholeUpToTheLimit)
{
    std::string paste;
    for (int i = 0; i < 700; ++i) {
        paste += "\xe9\x87\x91";
    }
    RVInputFieldMultiLine* field = makeField(5);
    field->set_max_chars(600);
    type(field, paste);
    EXPECT_EQ(RV_UTF8Utils::getStrLen(field->getText()), 600);
    EXPECT_EQ(field->getText(), paste.substr(0, 1800));
    EXPECT_EQ(lengths.back(), 600);
}

TEST_F(InputFieldTest, NewlinesBreakLinesButNeverMakeAnEmptyOne)
{
    RVInputFieldMultiLine* single = makeField(1);
    // Only a newline that arrives alone is refused by a single-line field; the check does not look
    // inside longer text.
    single->setOnlySingleLine(true);
    type(single, "a");
    type(single, "\n");
    EXPECT_EQ(single->getText(), "a");
    // Inside a paste a newline goes in, even here.
    type(single, "b\nc");
    EXPECT_EQ(single->getText(), "ab\nc");

    RVInputFieldMultiLine* field = makeField(3);
    type(field, "a");
    type(field, "\n");
    // The current line is empty at this point, so the second newline is dropped: the text is
    // "a\nb", not "a\n\nb".
    type(field, "\n");
    type(field, "b");
    EXPECT_EQ(field->getText(), "a\nb");
    // There are as many labels as setLineNumber asked for, and the unused one is blank.
    EXPECT_EQ(rows(*field), (std::vector<std::string>{"a", "b", ""}));
}

TEST_F(InputFieldTest, WordsWrapWholeAndAWordWithoutSpacesBreaksAtTheEdge)
{
    RVInputFieldMultiLine* field = makeField(3, 200);
    std::string typed;
    // Adds a word at a time until the first line is closed, so the test does not depend on the
    // width of the glyphs. Only the part that the field does not hold yet is typed.
    while (field->getCompletedLines().empty()) {
        typed += typed.empty() ? "word" : " word";
        type(field, typed.substr(field->getText().size()));
    }
    const std::string& first = field->getCompletedLines().front();
    // The space before the wrapped word stays at the end of the finished line. That is what lets
    // the finished line and the current one join to the exact text, with nothing added or lost at
    // the wrap.
    EXPECT_EQ(first.back(), ' ');
    EXPECT_EQ(first + field->getCurrentLine(), field->getText());
    EXPECT_TRUE(std::string("word").starts_with(field->getCurrentLine()));

    RVInputFieldMultiLine* solid = makeField(3, 200);
    while (solid->getCompletedLines().empty()) {
        type(solid, "m");
    }
    // The loop stops at the first letter that did not fit, so that one letter must be all there is
    // on the new line.
    EXPECT_EQ(solid->getCurrentLine(), "m");
    EXPECT_EQ(solid->getCompletedLines().front() + "m", solid->getText());
}

TEST_F(InputFieldTest, AColourAskedBeforeTheLinesExistColoursThemAndTheLinesAddedLater)
{
    RVInputFieldMultiLine* field = RVInputFieldMultiLine::create({300, 150}, "frame.png", 20);
    constexpr engine::Color3B kInk{0, 0, 0};
    // The colour comes before setLineNumber, when no line label exists yet, so the field has to
    // remember it for labels made later.
    field->setFontColor(kInk);
    field->setLineNumber(2);
    // Two lines at first and up to four by growing: the third line of the typed text needs a label
    // created while typing, and that one must get the colour too.
    field->set_show_line_num(4);
    scene->addChild(field);
    type(field, "one\ntwo\nthree");
    ASSERT_EQ(field->getLineLabels().size(), 3U);
    for (const engine::LabelTTF* label : field->getLineLabels()) {
        EXPECT_EQ(label->getColor(), kInk) << "typed text must read on a light field";
    }
}

TEST_F(InputFieldTest, TheSixthLineOfAFiveLineFieldScrolls)
{
    RVInputFieldMultiLine* field = makeField(5);
    // Nothing allows this field to grow, so the sixth line pushes the first out of view while the
    // text still holds all six.
    type(field, "1\n2\n3\n4\n5\n6");
    EXPECT_EQ(rows(*field), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
    // Scrolling is not growing: no step is posted and the height stays at 150.
    EXPECT_TRUE(steps.empty());
    EXPECT_FLOAT_EQ(field->getContentSize().height, 150);

    // The first delete takes the 6, the second the newline before it. With five lines left the
    // view scrolls back and the 1 returns at the top.
    erase(field);
    erase(field);
    EXPECT_EQ(field->getText(), "1\n2\n3\n4\n5");
    EXPECT_EQ(rows(*field), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(InputFieldTest, AFieldThatMayGrowAddsAndRemovesLines)
{
    RVInputFieldMultiLine* field = makeField(1, 300, 40);
    // Growth is allowed up to three lines. The field starts with one line of 40 points, so the
    // second line adds 40, makes it 80 high and posts 40 as the step.
    field->set_show_line_num(3);
    type(field, "a\nb");
    EXPECT_EQ(field->getLineNumber(), 2);
    EXPECT_EQ(steps, std::vector{40});
    EXPECT_FLOAT_EQ(field->getContentSize().height, 80);
    EXPECT_FLOAT_EQ(field->getBackground()->getPreferredSize().height, 80);
    // Taking the b leaves an empty second line; taking the newline removes that line, and the same
    // 40 points are posted as -40.
    erase(field);
    erase(field);
    EXPECT_EQ(field->getLineNumber(), 1);
    EXPECT_EQ(steps, (std::vector{40, -40}));
    EXPECT_EQ(rows(*field), (std::vector<std::string>{"a"}));
}

TEST_F(InputFieldTest, DeletingTakesWholeCharactersAndJoinsWhatFitsBack)
{
    RVInputFieldMultiLine* field = makeField(3, 200);
    // Ends with a full first line and a single m on the second, whatever the font's widths are.
    while (field->getCompletedLines().empty()) {
        type(field, "m");
    }
    type(field, "\xe9\x87\x91");
    lengths.clear();
    erase(field);
    // The character is three bytes long, but it goes with one delete and one notification, never
    // byte by byte.
    EXPECT_EQ(lengths.size(), 1u);
    // The cut character goes whole, and the line that fits again flows back up.
    erase(field);
    EXPECT_TRUE(field->getCompletedLines().empty());
    EXPECT_EQ(field->getCurrentLine(), field->getText());
    EXPECT_EQ(rows(*field).front(), field->getText());
    // The hidden text field that holds the keyboard mirrors the text, and is never seen.
    EXPECT_EQ(field->getTextField()->getString(), field->getText());
    EXPECT_FALSE(field->getTextField()->isVisible());
    EXPECT_EQ(field->getChildByTag(RVInputFieldMultiLine::kTextFieldTag), field->getTextField());

    // Deleting in an empty field takes nothing and tells nothing.
    field->set_text("");
    lengths.clear();
    erase(field);
    EXPECT_EQ(field->getText(), "");
    EXPECT_TRUE(lengths.empty());
    EXPECT_EQ(rows(*field), (std::vector<std::string>{"", "", ""}));
}

TEST_F(InputFieldTest, AnEmptyTextIsInsertedLikeAnyOther)
{
    // As after a line is sent: the cursor goes back to the start, the hidden field empties, and 0 is told.
    RVInputFieldMultiLine* field = makeField(3, 200);
    type(field, "Hello there");
    // What remains of the cursor's x without the width of the top line is the fixed left margin,
    // the place to which the cursor must return once the text is empty.
    const float inset = field->getCursor()->getPositionX() - field->getLineLabels().back()->getContentSize().width;
    ASSERT_GT(field->getCursor()->getPositionX(), inset);
    lengths.clear();
    field->set_text("");
    // Exactly one notification with 0, so a listener that shows the length is set back too.
    EXPECT_EQ(lengths, std::vector<int>{0});
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(field->getTextField()->getString(), "");
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(), inset);

    // A field at its limit refuses even the empty text.
    RVInputFieldMultiLine* full = makeField(1);
    full->set_max_chars(2);
    // Two characters reach the maximum of 2. The limit is checked even for an empty insertion, so
    // the call below changes nothing and posts nothing.
    type(full, "ab");
    lengths.clear();
    type(full, "");
    EXPECT_TRUE(lengths.empty());
}

TEST_F(InputFieldTest, TheKeyboardOpensByTouchAndTypesIntoTheField)
{
    RVInputFieldMultiLine* field = makeField(1);
    field->set_place_holder("Name");
    // The move flag and the extra height work together: while this field is being edited, the
    // scene is lifted by the 120 set below.
    field->setMoveFlag(true);
    field->set_add_H(120);
    // The placeholder is shown in the first line label while the field is empty and unopened; it
    // is gone as soon as editing starts.
    EXPECT_EQ(rows(*field).front(), "Name");

    tap({150, 350});
    ASSERT_TRUE(field->get_is_editing());
    EXPECT_TRUE(field->getCursor()->isVisible());
    EXPECT_EQ(rows(*field).front(), "");
    EXPECT_FLOAT_EQ(scene->getPositionY(), 120);
    // Opening a field that is already open must not lift again, or the scene would stand at 240.
    field->openIME();
    EXPECT_FLOAT_EQ(scene->getPositionY(), 120);

    engine::TextInputDispatcher* keyboard = engine::Director::getInstance().getTextInputDispatcher();
    keyboard->dispatchInsertText("Al");
    // An e with an acute accent, two bytes in UTF-8. The delete that follows takes both, so the x
    // comes directly after "Al".
    keyboard->dispatchInsertText("\xc3\xa9");
    keyboard->dispatchDeleteBackward();
    keyboard->dispatchInsertText("x");
    EXPECT_EQ(field->getText(), "Alx");

    // A tap outside ends the editing and sets the scene down. The field has then let go of the
    // keyboard, so the y typed afterwards does not reach it.
    tap({10, 10});
    EXPECT_FALSE(field->get_is_editing());
    EXPECT_FLOAT_EQ(scene->getPositionY(), 0);
    keyboard->dispatchInsertText("y");
    EXPECT_EQ(field->getText(), "Alx");
}

TEST_F(InputFieldTest, AFieldThatOpensTheKeyboardEndsTheEditingOfTheOneThatHadIt)
{
    // What lies under the fields: it hears every tap that no field claims.
    struct Ground : engine::TouchDelegate {
        int taps = 0;
        bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override
        {
            ++taps;
            return true;
        }
    } ground;
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
    // Lower priority numbers are asked first, so at 100 the ground comes after the fields at 1 and
    // 2 and counts just those touches that neither of them swallowed.
    dispatcher->addTargetedDelegate(&ground, 100, true);

    // Two swallowing fields, the lower one first in line, as a form's title and description are.
    RVInputFieldMultiLine* upper = makeField(1, 300, 50);
    RVInputFieldMultiLine* lower = makeField(3, 300, 100);
    upper->setPosition(100, 500);
    lower->setSwallowsTouches(true);
    upper->setSwallowsTouches(true);
    lower->setTouchPriority(1);
    upper->setTouchPriority(2);
    lower->setMoveFlag(true);
    upper->setMoveFlag(true);
    lower->set_add_H(120);
    upper->set_add_H(120);

    tap({150, 520});
    ASSERT_TRUE(upper->get_is_editing());
    // The scene is lifted by 120 now.
    tap({150, 470});
    EXPECT_TRUE(lower->get_is_editing());
    EXPECT_FALSE(upper->get_is_editing());
    EXPECT_FALSE(upper->getCursor()->isVisible());
    // Neither 0 nor 240: in the handover the lift of the first field and that of the second must
    // not cancel out or add up.
    EXPECT_FLOAT_EQ(scene->getPositionY(), 120);
    engine::TextInputDispatcher* keyboard = engine::Director::getInstance().getTextInputDispatcher();
    keyboard->dispatchInsertText("a");
    EXPECT_EQ(lower->getText(), "a");
    EXPECT_EQ(upper->getText(), "");

    // The first tap outside closes the keyboard; the next one reaches what lies under the fields.
    tap({10, 10});
    EXPECT_FALSE(lower->get_is_editing());
    EXPECT_FLOAT_EQ(scene->getPositionY(), 0);
    // The tap that closes the keyboard is used up by the field, so a button beneath it would not
    // be pressed by accident.
    EXPECT_EQ(ground.taps, 0);
    tap({10, 10});
    EXPECT_EQ(ground.taps, 1);

    // Opened by the window rather than by a tap, the keyboard passes the same way.
    upper->openIME();
    lower->openIME();
    EXPECT_FALSE(upper->get_is_editing());
    lower->close_IME();
    tap({10, 10});
    // close_IME has already ended the editing, so this tap has no keyboard to close and goes
    // straight through to the ground.
    EXPECT_EQ(ground.taps, 2);
    // The delegate is a local variable, so the dispatcher must forget it before the test returns.
    dispatcher->removeDelegate(&ground);
}

TEST_F(InputFieldTest, ADisabledFieldStaysClosedAndGreys)
{
    RVInputFieldMultiLine* field = makeField(1);
    field->setDefaultText("Hello");
    field->openIME();
    // Disabling also ends the editing begun just before; otherwise the field would still report it
    // after the tap below.
    field->setEnabled(false);
    EXPECT_EQ(field->getBackground()->getColor(), engine::Color3B(166, 166, 166));
    tap({150, 350});
    EXPECT_FALSE(field->get_is_editing());
    field->setEnabled(true);
    tap({150, 350});
    EXPECT_TRUE(field->get_is_editing());
    // The text given as default counts as real text, unlike a placeholder, and survives opening,
    // disabling and enabling.
    EXPECT_EQ(field->getText(), "Hello");
}

TEST_F(InputFieldTest, TheCursorFollowsTheLineOrKeepsItsHeight)
{
    RVInputFieldMultiLine* field = makeField(1);
    // Fixes the cursor's height at 24 whatever the line. Its x still follows the text: the width
    // of the line plus the inset.
    field->set_cursor_vertical_center_height(24);
    type(field, "abc");
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionY(), 24);
    EXPECT_FLOAT_EQ(field->getCursor()->getPositionX(),
                    field->getLineLabels().front()->getContentSize().width + RVInputFieldMultiLine::kTextInset);
}

/// A bare dialog to open the field in.
class FieldWindow : public engine::Creatable<FieldWindow, BasePopWindow> {
public:
    bool init() { return BasePopWindow::init(); }
};

// With a popup open the field moves the page layer instead of the running scene, and tells the
// windows by kOpen with the height and kClose at the end. The test goes through a set height, an
// overlap with the keyboard and the state after the popup has gone.
TEST_F(InputFieldTest, UnderAnOpenPopupThePageLayerLiftsAndTheWindowsAreTold)
{
    scene->addChild(ScenePack::create());
    std::vector<std::string> lifts;
    int closes = 0;
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        this,
        [&lifts](engine::Ref* info) {
            auto* height =
                dynamic_cast<engine::Dictionary*>(info)->objectAs<engine::String>(inputfield::kAdjustHeightKey);
            // The height travels as a string in a dictionary; "none" would mark a notification
            // without that entry.
            lifts.push_back(height ? height->getString() : "none");
        },
        inputfield::kOpen);
    bus->addObserver(
        this, [&closes](engine::Ref*) { ++closes; }, inputfield::kClose);

    auto* window = FieldWindow::create();
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    engine::Node* pages = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage);
    RVInputFieldMultiLine* field = makeField(1);
    field->setMoveFlag(true);
    field->set_add_H(120);

    // Two calls, one lift: the layer stands at 120, and a single announcement is recorded.
    field->openIME();
    field->openIME();
    EXPECT_FLOAT_EQ(pages->getPositionY(), 120) << "lifted once";
    EXPECT_FLOAT_EQ(scene->getPositionY(), 0) << "the scene stays under a popup";
    EXPECT_EQ(lifts, (std::vector<std::string>{"120.000000"}));

    field->close_IME();
    EXPECT_FLOAT_EQ(pages->getPositionY(), 0);
    EXPECT_EQ(closes, 1);

    // The keyboard covers the field: the layer rises by the overlap, and its hiding puts the layer back.
    field->set_add_H(0);
    field->openIME();
    EXPECT_EQ(lifts.back(), "0.000000") << "a lift of nothing is still announced";
    engine::KeyboardNotificationInfo keyboard;
    // The top of the keyboard is at 340 and the bottom of the field at 300, so 40 points are
    // covered and the layer rises by exactly those 40.
    keyboard.end = engine::Rect(0, 0, 640, 340);
    engine::Director::getInstance().getTextInputDispatcher()->dispatchKeyboardWillShow(keyboard);
    EXPECT_FLOAT_EQ(pages->getPositionY(), 40);
    EXPECT_EQ(lifts.back(), "40.000000");
    engine::Director::getInstance().getTextInputDispatcher()->dispatchKeyboardWillHide(keyboard);
    EXPECT_FLOAT_EQ(pages->getPositionY(), 0);
    EXPECT_EQ(closes, 2);

    // With the popup gone the running scene lifts again, and nothing is announced.
    PopupWindowManager::getInstance()->removePopupView(window, true, true);
    field->close_IME();
    const size_t announced = lifts.size();
    field->set_add_H(120);
    field->openIME();
    EXPECT_FLOAT_EQ(scene->getPositionY(), 120);
    EXPECT_EQ(lifts.size(), announced);
    // Both lambdas refer to local variables of this test and must be gone before these are.
    bus->removeObserver(this, inputfield::kOpen);
    bus->removeObserver(this, inputfield::kClose);
}

TEST_F(InputFieldTest, BackInTheForegroundALiftedPageLayerIsPutBack)
{
    scene->addChild(ScenePack::create());
    int closes = 0;
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        this, [&closes](engine::Ref*) { ++closes; }, inputfield::kClose);
    // The popup is what makes the field lift the page layer; without one the scene itself would
    // move and there would be nothing here to put back.
    PopupWindowManager::getInstance()->addPopupView(FieldWindow::create(), false, true, nullptr);
    engine::Node* pages = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage);
    RVInputFieldMultiLine* field = makeField(1);
    field->setMoveFlag(true);
    field->set_add_H(120);
    field->openIME();
    ASSERT_FLOAT_EQ(pages->getPositionY(), 120);

    // Back from a short absence: no session check, only the layer that the keyboard lifted comes down.
    WorldData::shared()->isLeavingApp = true;
    MainManagerController::getInstance()->dealAppGoForeground(nullptr);
    EXPECT_FLOAT_EQ(pages->getPositionY(), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(WorldData::shared()->isLeavingApp);
    MainManagerController::purgeMainData();
    bus->removeObserver(this, inputfield::kClose);
}

TEST_F(InputFieldTest, ASessionResetPutsBackThePageLayerThatAFieldLifted)
{
    scene->addChild(ScenePack::create());
    PopupWindowManager::getInstance()->addPopupView(FieldWindow::create(), false, true, nullptr);
    // Holds the layer across the reset, so its position can be read afterwards and the pointer can
    // be compared with the manager's current layer.
    engine::RefPtr<engine::Node> pages(SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage));
    RVInputFieldMultiLine* field = makeField(1);
    field->setMoveFlag(true);
    field->set_add_H(120);
    field->openIME();
    ASSERT_FLOAT_EQ(pages->getPositionY(), 120);

    DseLogout logout;
    // The reset arrives while the field is still open. The layer itself is kept, as the last check
    // shows, so a lift left on it would carry over into the next session.
    LogoutReceive::handleResponse(logout, 0);
    EXPECT_FLOAT_EQ(pages->getPositionY(), 0) << "the next session's windows open where they belong";
    EXPECT_EQ(SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage), pages.get());
}

TEST_F(InputFieldTest, TheClipRectangleIsTheFieldInWorldSpaceScaledByAllItsAncestors)
{
    engine::Node* holder = engine::Node::create();
    holder->setPosition(10, 20);
    holder->setScale(2);
    scene->addChild(holder);
    // Not made by makeField, which would hang the field on the scene, whereas here it must lie
    // below a scaled parent.
    RVInputFieldMultiLine* field = RVInputFieldMultiLine::create({300, 150}, "frame.png", 20);
    field->setAnchorPoint({0, 0});
    field->setPosition(5, 5);
    field->setScaleX(0.5F);
    holder->addChild(field);

    // The corner is 10 + 5 * 2 = 20 and 20 + 5 * 2 = 30: the field's own scale does not move it,
    // as its anchor is the corner. The size takes both scales, so the x scale of 0.5 cancels the
    // parent's 2 in width only.
    const engine::Rect clip = field->getViewRect();
    EXPECT_FLOAT_EQ(clip.origin.x, 20);
    EXPECT_FLOAT_EQ(clip.origin.y, 30);
    EXPECT_FLOAT_EQ(clip.size.width, 300) << "300 x 0.5 x 2";
    EXPECT_FLOAT_EQ(clip.size.height, 300) << "150 x 2";
}

} // namespace
