/*
 * Drives edit boxes and a text field through the real touch and keyboard dispatchers, then checks
 * the text, events and pixels that result. A tap gives a box the keyboard, and only then does
 * dispatched text reach it; the box filters and cuts that text and reports to its delegate, which
 * logs the events in order. Text set from code takes another path: held to the length limit, but
 * sending no event and not filtered by the input mode. The text field's delegate can instead
 * refuse the keyboard, store text itself or leave a delete to the field.
 */
#include "WidgetFixture.h"

#include "engine/text/LabelTTF.h"
#include "engine/text/TextFieldTTF.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/EditBox.h"

#include <string>
#include <vector>

namespace engine {
namespace {

using test::colorNear;

/// Records what an edit box tells its delegate.
struct Recorder : EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override
    {
        // Logged before the hook runs, so a change event set off inside the hook would add a
        // further entry and show up in the counts.
        calls.push_back("changed:" + text);
        if (onChanged)
            onChanged(box, text);
    }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
    std::function<void(EditBox*, const std::string&)> onChanged;
};

class TextInputTest : public test::WidgetFixture {
protected:
    /// A 300 x 50 box at (320, 400), with the recorder as its delegate.
    EditBox* makeBox(Vec2 at = Vec2(320, 400))
    {
        // The light rim is 2 points wide round a dark centre; the pixel scan for the placeholder
        // relies on both.
        EditBox* box = EditBox::create(Size(300, 50), panel(0xE0E0E0FF, 0x202020FF, 2));
        box->setPosition(at);
        box->setDelegate(&recorder);
        scene()->addChild(box);
        return box;
    }
    // Goes to the dispatcher and not to a box, so the text lands with whichever field holds the
    // keyboard, or nowhere.
    void type(std::string_view text) { keyboard().dispatchInsertText(text); }
    Recorder recorder;
};

TEST_F(TextInputTest, ATapTakesTheKeyboardTypingChangesTheTextAndReturnEndsIt)
{
    EditBox* box = makeBox();
    type("lost");
    EXPECT_TRUE(recorder.calls.empty()) << "nothing is typed before the box is tapped";

    tap(Vec2(320, 400));
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(m_view->isKeyboardOpen());
    type("Ra");
    type("ven");
    keyboard().dispatchDeleteBackward();
    // Sent alone, a newline acts as the return key here: it ends editing, adds nothing to the
    // text, and "end" comes before "return".
    type("\n");
    EXPECT_EQ(box->getText(), "Rave");
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"begin", "changed:Ra", "changed:Raven", "changed:Rave", "end", "return"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(m_view->isKeyboardOpen());

    // Code sets the text without events; a delete on an empty box changes nothing.
    recorder.calls.clear();
    box->setText("");
    tap(Vec2(320, 400));
    keyboard().dispatchDeleteBackward();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin"}));
}

TEST_F(TextInputTest, MultiByteTextIsTypedAndDeletedWholeWithinTheLimit)
{
    EditBox* box = makeBox();
    // The limit counts characters, not bytes: the five kept below take six bytes, as the accented
    // letter needs two.
    box->setMaxLength(5);
    tap(Vec2(320, 400));
    type("h\xC3\xA9llo w\xC3\xB6rld"); // a paste longer than the room left
    EXPECT_EQ(box->getText(), "h\xC3\xA9llo");
    recorder.calls.clear();
    type("!");
    EXPECT_TRUE(recorder.calls.empty()) << "a full box takes nothing and says nothing";

    // Four deletes take o, l, l and the two-byte letter, leaving "h"; deleting by bytes would
    // leave half a character.
    keyboard().dispatchDeleteBackward();
    keyboard().dispatchDeleteBackward();
    keyboard().dispatchDeleteBackward();
    keyboard().dispatchDeleteBackward();
    EXPECT_EQ(box->getText(), "h");
    type("\xF0\x9F\x90\xBA"); // a four-byte wolf
    // The box holds two of its five characters here, so these bytes are dropped for being
    // malformed and not for want of room.
    type("\xFF\xC3");         // bytes that are no characters
    EXPECT_EQ(box->getText(), "h\xF0\x9F\x90\xBA");
    keyboard().dispatchDeleteBackward();
    EXPECT_EQ(box->getText(), "h");

    // A paste of any length is cut at the limit on a character boundary.
    box->setMaxLength(600);
    std::string paste;
    for (int i = 0; i < 2000; ++i)
        paste += "\xC3\xA9";
    type(paste);
    EXPECT_EQ(utf8::length(box->getText()), 600u);
    // The "h" already there takes one place, so 599 two-byte letters fit: 1 + 1198 = 1199 bytes.
    EXPECT_EQ(box->getText().size(), 1 + 599 * 2u);
    box->setText(paste);
    EXPECT_EQ(utf8::length(box->getText()), 600u) << "code is held to the limit too";
}

TEST_F(TextInputTest, TheInputModeFiltersWhatIsTyped)
{
    // Each row is typed in one dispatch, so a newline inside it is filtered as text. Keep the Any
    // row last: the check after the loop needs its mode and its text.
    const struct {
        EditBoxInputMode mode;
        std::string typed;
        std::string kept;
    } cases[] = {
        {EditBoxInputMode::Numeric, "12ab3.4\xC3\xA9", "1234"},
        {EditBoxInputMode::Decimal, "12ab3.4", "123.4"},
        {EditBoxInputMode::PhoneNumber, "+44 (0) 12-x", "+44 (0) 12-"},
        {EditBoxInputMode::SingleLine, "one\ntwo\tthree", "onetwothree"},
        {EditBoxInputMode::EmailAddress, "me@moor.example", "me@moor.example"},
        {EditBoxInputMode::Any, "one\ntwo", "one\ntwo"},
    };
    EditBox* box = makeBox();
    for (const auto& c : cases) {
        // The box is shared by the rows, so the text of the row before must go first.
        box->setText("");
        box->setInputMode(c.mode);
        tap(Vec2(320, 400));
        type(c.typed);
        EXPECT_EQ(box->getText(), c.kept) << c.typed;
    }
    // In any mode a lone newline is a line break, not the return key.
    recorder.calls.clear();
    type("\n");
    EXPECT_EQ(box->getText(), "one\ntwo\n");
    EXPECT_TRUE(box->isEditing());
}

TEST_F(TextInputTest, SettingTheTextInsideItsChangedEventDoesNotRecurse)
{
    EditBox* box = makeBox();
    box->setInputMode(EditBoxInputMode::Numeric);
    // The way count fields keep their text: digits only, a comma every three.
    recorder.onChanged = [](EditBox* b, const std::string& text) {
        // The text still has the commas of the last grouping: typing 5 after "1,234" gives
        // "1,2345", which is stripped to 12345 and grouped afresh.
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9')
                digits += c;
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            // A comma goes in where the digits left are a multiple of three: for 12345 that is i =
            // 2, with 3 left. Without the i > 0 test, 123 would become ",123".
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        // The commas survive in a Numeric box because the mode filters typing, not text set from
        // code.
        b->setText(grouped);
    };
    tap(Vec2(320, 400));
    for (const char* digit : {"1", "2", "3", "4", "5"})
        type(digit);
    EXPECT_EQ(box->getText(), "12,345");
    // One event for each digit typed; if setting the text sent events too, there would be more.
    EXPECT_EQ(std::count_if(recorder.calls.begin(), recorder.calls.end(),
                            [](const std::string& call) { return call.starts_with("changed:"); }),
              5);
}

TEST_F(TextInputTest, APasswordShowsDotsAndAnEmptyBoxItsPlaceholder)
{
    EditBox* box = makeBox();
    box->setPlaceHolder("Account name");
    box->setPlaceholderFontColor(Color3B{255, 0, 0});
    box->setFontColor(Color3B{0, 255, 0});
    render();
    keepPicture("editbox-placeholder");
    bool red = false;
    // The box spans x = 170 to 470. The scan starts past the rim, whose own red of 0xE0 would pass
    // the test; the centre's 0x20 does not, so only the placeholder can.
    for (int x = 172; x < 300; ++x)
        red = red || (pixel(float(x), 400) >> 24) > 150;
    EXPECT_TRUE(red) << "the placeholder is drawn in its colour";
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());

    box->setInputFlag(EditBoxInputFlag::Password);
    tap(Vec2(320, 400));
    // The literal is split because c is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    type("s\xC3\xA9"
         "cret");
    EXPECT_EQ(box->getText(), "s\xC3\xA9"
                              "cret");
    std::string dots;
    // One dot for each of the six characters, though the text has seven bytes.
    for (int i = 0; i < 6; ++i)
        dots += EditBox::kPasswordDot;
    EXPECT_EQ(box->getTextLabel()->getString(), dots);
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    render();
    keepPicture("editbox-password");

    // Text too long for the box shows its end while typing, inside the box.
    box->setInputFlag(EditBoxInputFlag::Sensitive);
    // The box is still being edited, so this is added to the text already there.
    type(" and a great deal more than fits");
    render();
    keepPicture("editbox-long");
    // Ten points left of the box's edge, where text shifted to show its end would spill if it were
    // not clipped.
    EXPECT_TRUE(colorNear(pixel(160, 400), 0x000000FF)) << "nothing is drawn left of the box";
}

TEST_F(TextInputTest, OnlyAnEnabledShownBoxKeepsTheKeyboardAndAnotherBoxTakesIt)
{
    EditBox* first = makeBox();
    EditBox* second = makeBox(Vec2(320, 200));
    first->setEnabled(false);
    tap(Vec2(320, 400));
    EXPECT_FALSE(first->isEditing());
    first->setEnabled(true);

    tap(Vec2(320, 400));
    EXPECT_TRUE(first->isEditing());
    tap(Vec2(320, 200));
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    type("x");
    EXPECT_EQ(second->getText(), "x");
    EXPECT_EQ(first->getText(), "");

    second->setVisible(false);
    EXPECT_FALSE(second->isEditing());
    // Gives the first box the keyboard again, so that its removal is what has to close it.
    tap(Vec2(320, 400));
    first->removeFromParent();
    EXPECT_FALSE(m_view->isKeyboardOpen()) << "a box that leaves the screen lets the keyboard go";
}

/// A delegate of a text field that keeps the text itself, as the game's multi-line field does.
struct OwnText : TextFieldDelegate {
    // Returning true turns the keyboard away, so the default of false lets the field attach.
    bool onTextFieldAttachWithIME(TextFieldTTF*) override { return refuse; }
    bool onTextFieldInsertText(TextFieldTTF* field, std::string_view text) override
    {
        inserted.emplace_back(text);
        field->setString(field->getString() + std::string(text));
        // True tells the field that the text is dealt with; otherwise it would append the text a
        // second time.
        return true;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, std::string_view deleted) override
    {
        deletedBytes.push_back(deleted.size());
        // False lets the field carry out the delete itself; the delegate only notes how many bytes
        // were to go.
        return false;
    }
    bool refuse = false;
    std::vector<std::string> inserted;
    std::vector<size_t> deletedBytes;
};

TEST_F(TextInputTest, ATextFieldHandsTheWholeInsertedTextToItsDelegate)
{
    TextFieldTTF* field = TextFieldTTF::create("Your name", "", 24);
    field->setPosition(320, 600);
    scene()->addChild(field);
    EXPECT_EQ(field->getString(), "");
    // The qualified call reads the string the label draws, while the field's own getString gives
    // the entered text, which is empty.
    EXPECT_EQ(field->LabelTTF::getString(), "Your name") << "the label shows the placeholder";
    EXPECT_EQ(field->getColor(), TextFieldTTF::kDefaultPlaceholderColor);

    // Lives on the stack while the field stays in the scene, so the delegate is set back to null
    // before the test ends.
    OwnText own;
    field->setDelegate(&own);
    own.refuse = true;
    EXPECT_FALSE(field->attachWithIME());
    own.refuse = false;
    EXPECT_TRUE(field->attachWithIME());

    std::string paste(3000, 'a');
    paste += "\nline two";
    type(paste);
    // Stops the test on a mismatch, since the next line reads the first element.
    ASSERT_EQ(own.inserted.size(), 1u);
    EXPECT_EQ(own.inserted[0], paste) << "nothing is cut, newline included";
    EXPECT_EQ(field->getString(), paste);

    field->setString("w\xF0\x9F\x90\xBA");
    keyboard().dispatchDeleteBackward();
    // The wolf is reported as one delete of four bytes, not as four deletes.
    EXPECT_EQ(own.deletedBytes, (std::vector<size_t>{4}));
    EXPECT_EQ(field->getString(), "w") << "the delegate left the delete to the field";
    EXPECT_EQ(field->getCharCount(), 1u);
    // With text in place, the field has left the placeholder's colour.
    EXPECT_EQ(field->getColor(), colors::kWhite);

    // Without a delegate, text is appended and the return key closes the keyboard.
    field->setDelegate(nullptr);
    type("olf");
    EXPECT_EQ(field->getString(), "wolf");
    type("\n");
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(field->getString(), "wolf");
}

} // namespace
} // namespace engine
