// The game's own text entry: it keeps the text itself, wraps it into lines by measuring, draws each line with a
// system-font label and its own blinking cursor, and limits the text in characters (and bytes). An invisible text
// field only holds the platform keyboard and hands over what is typed. While the keyboard is open the field lifts
// the running scene, or the page layer under an open popup, and tells the open windows.
#pragma once

#include "engine/input/TextInputDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/text/TextFieldTTF.h"

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Action;
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace engine

/// Notifications of the field; the first two carry an `engine::Integer`.
namespace inputfield {
/// The text's length in characters after each change.
inline constexpr std::string_view kTextEvent = "msg_input_text_event";
/// The height added by a new line, negative when a line went.
inline constexpr std::string_view kAddLine = "msg_input_add_line";
/// The page layer was lifted; a dictionary with the lift as text under "adjustheight".
inline constexpr std::string_view kOpen = "InputFieldMultiLine.open";
inline constexpr std::string_view kClose = "InputFieldMultiLine.close";
inline constexpr std::string_view kAdjustHeightKey = "adjustheight";
} // namespace inputfield

/// Hears the keyboard's show and hide events for itself; its text field takes the typing.
class RVInputFieldMultiLine : public engine::Node,
                              public engine::TextFieldDelegate,
                              public engine::TouchDelegate,
                              public engine::IMEDelegate {
public:
    static constexpr int kDefaultTouchPriority = -1000;
    /// The lines start this far in from the left edge, and wrap this much before the right one (both sides).
    static constexpr float kTextInset = 10;
    static constexpr float kCursorWidth = 4;
    /// A keyboard lift of this value means half the window height less `kLiftMargin`.
    static constexpr int kAutomaticLift = -1;
    static constexpr float kLiftMargin = 30;
    static constexpr int kTextFieldTag = 1;
    static constexpr int kTextFieldZOrder = 10;

    /// Null when the node cannot be made. Call `setLineNumber` or `set_line_number_vertical_center` next, once.
    static RVInputFieldMultiLine* create(const engine::Size& size, const std::string& backgroundImage, int fontSize);
    ~RVInputFieldMultiLine() override;

    bool init(const engine::Size& size, const std::string& backgroundImage, int fontSize);

    // --- lines and look ---------------------------------------------------------------------------------------------

    /// Builds `count` top-aligned line labels and the cursor.
    virtual void setLineNumber(int count);
    virtual int getLineNumber() const { return static_cast<int>(m_lineLabels.size()); }
    /// Builds `count` vertically centred line labels and the cursor.
    void set_line_number_vertical_center(int count);
    /// The field grows up to this many lines, then scrolls.
    void set_show_line_num(int count) { m_maxVisibleLines = count; }
    void setFontSize(int fontSize, float verticalOffset);
    void setFontColor(const engine::Color3B& color);
    /// Keeps the cursor at that height, centred on it.
    void set_cursor_vertical_center_height(float y);
    void setEnabled(bool enabled);
    bool getEnabled() const { return m_enabled; }
    void change_background(const std::string& frameName);
    void set_Bg_visible(bool visible);
    void resize(const engine::Size& size);
    void reset_init_BG() {}

    // --- text -------------------------------------------------------------------------------------------------------

    /// 0 or less: no character limit.
    void set_max_chars(int count) { m_maxChars = count; }
    /// Shown on the top line until the keyboard opens.
    void set_place_holder(const std::string& text);
    /// Replaces the text through the typing path, so the limits apply.
    void set_text(const std::string& text);
    std::string getText() const { return m_text; }

    // --- keyboard ---------------------------------------------------------------------------------------------------

    /// The lift used when the keyboard opens by touch; `kAutomaticLift` for half the window height less 30.
    void set_add_H(int lift) { m_keyboardLift = lift; }
    void openIME();
    void close_IME();
    bool get_is_editing() const { return m_editing; }
    void check_IME() {}
    virtual void keyMenuClicked() {}
    virtual void keyBackClicked() {}

    // --- touch ------------------------------------------------------------------------------------------------------

    void setSwallowsTouches(bool swallows);
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return m_touchPriority; }
    void setTouchEnabled(bool enabled, bool unused = false);
    void addTargetedDelegate() { setTouchEnabled(true); }

    // --- properties
    // ---------------------------------------------------------------------------------------------------

    virtual int getTestId() const { return m_testId; }
    virtual void setTestId(int id) { m_testId = id; }
    virtual bool getMoveFlag() const { return m_moveFlag; }
    virtual void setMoveFlag(bool move) { m_moveFlag = move; }
    virtual const std::string& getDefaultText() const { return m_defaultText; }
    virtual void setDefaultText(const std::string& text) { m_defaultText = text; }
    virtual bool getcalCharLen() const { return m_countBytes; }
    virtual void setcalCharLen(bool countBytes) { m_countBytes = countBytes; }
    virtual bool getOnlySingleLine() const { return m_onlySingleLine; }
    virtual void setOnlySingleLine(bool single) { m_onlySingleLine = single; }

    // --- clipping (the draw traversal is the engine node's own and calls neither)
    // ----------------------------------------------------------------

    /// The field's rectangle in world space: its origin there, its size times the scales of it and all its ancestors.
    engine::Rect getViewRect();
    /// Clips what follows to that rectangle within any enclosing clip.
    void beforeDraw();
    /// Restores the enclosing clip.
    void afterDraw();

    // --- for windows that read the lines
    // ------------------------------------------------------------------------------

    /// Index 0 is the bottom line.
    const std::vector<engine::LabelTTF*>& getLineLabels() const { return m_lineLabels; }
    const std::vector<std::string>& getCompletedLines() const { return m_completedLines; }
    const std::string& getCurrentLine() const { return m_currentLine; }
    engine::Sprite* getCursor() const { return m_cursor; }
    engine::Scale9Sprite* getBackground() const { return m_background; }

    // --- engine hooks
    // ---------------------------------------------------------------------------------------------------

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}
    /// Attaching and detaching are always allowed.
    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override { return false; }
    /// Takes every committed text, whole characters within the limits; the text field inserts nothing itself.
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, std::string_view text) override;
    /// Removes the last character, `deleted`.
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, std::string_view deleted) override;
    void keyboardDidShow(engine::KeyboardNotificationInfo& info) override {}
    void keyboardWillShow(engine::KeyboardNotificationInfo& info) override;
    void keyboardDidHide(engine::KeyboardNotificationInfo& info) override {}
    void keyboardWillHide(engine::KeyboardNotificationInfo& info) override;

    engine::TextFieldTTF* getTextField() const { return m_textField; }

private:
    enum class CursorMode { FixedHeight = 1, FollowLines = 2 };

    void buildLines(int count, bool centred);
    void buildCursor();
    void placeCursor();
    engine::LabelTTF* makeLineLabel() const;
    /// Whether the text so far leaves room for one more character.
    bool hasRoomFor() const;
    void insertTyped(std::string_view text);
    void insertCharacter(std::string_view character);
    void deleteTyped(size_t bytes);
    void sizeTextField();
    void layoutLines();
    void addLine();
    void removeLine();
    void setHeight(float height);
    float measure(const std::string& text);
    void postLength() const;
    void registerTouch();
    void unregisterTouch();
    /// Raises the node that the keyboard would cover (the page layer under a popup, else the running scene) by
    /// `height`; with `fromRestOnly`, only when it is not raised already.
    void lift(float height, bool fromRestOnly);
    void putBack();

    int m_testId = 0;
    bool m_moveFlag = false;
    std::string m_defaultText;
    bool m_countBytes = false;
    bool m_onlySingleLine = false;
    bool m_swallowsTouches = false;
    bool m_enabled = true;
    int m_touchPriority = kDefaultTouchPriority;
    bool m_editing = false;
    int m_initialLineCount = 0;
    int m_maxChars = INT_MAX;
    int m_maxVisibleLines = 0;
    float m_keyboardShift = 0;
    engine::Sprite* m_cursor = nullptr;
    engine::TextFieldTTF* m_textField = nullptr;
    engine::Scale9Sprite* m_background = nullptr;
    std::string m_text;
    int m_fontSize = 0;
    /// The colour asked for the text; the windows ask for it before the lines exist, so new lines take it too.
    std::optional<engine::Color3B> m_fontColor;
    std::string m_currentLine;
    std::vector<std::string> m_completedLines;
    std::vector<engine::LabelTTF*> m_lineLabels;
    engine::LabelTTF* m_currentLabel = nullptr;
    engine::RefPtr<engine::LabelTTF> m_measure;
    int m_keyboardLift = kAutomaticLift;
    CursorMode m_cursorMode = CursorMode::FollowLines;
    bool m_touchEnabled = false;
    bool m_touchRegistered = false;
};
