/*
 * Turns typed characters into wrapped lines and moves the page out of the keyboard's way. Typing
 * and `set_text` both run through `insertTyped`, which hands single characters to
 * `insertCharacter`; deleting runs through `deleteTyped`. Both change the text and its lines
 * together, then `layoutLines` puts the lines on the labels and `placeCursor` follows. The labels
 * are stored from the bottom up and must be built before text or keyboard can do anything. Touches
 * open and close the keyboard, and `lift` and `putBack` move the page or scene.
 */
#include "Ext/GUI/RVInputFieldMultiLine.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kBackgroundInset = 15;
// Tints of the background picture: white leaves its colours as they are, the grey darkens it.
constexpr engine::Color3B kEnabledBackground{255, 255, 255};
constexpr engine::Color3B kDisabledBackground{166, 166, 166};
constexpr float kCursorLift = 4;
constexpr char kNewline = '\n';
constexpr std::string_view kNewlineText = "\n";

// One blink each 1.2 s.
constexpr float kBlinkFadeIn = 0.1F;
constexpr float kBlinkShown = 0.6F;
constexpr float kBlinkFadeOut = 0.1F;
constexpr float kBlinkHidden = 0.4F;

std::string languageFont()
{
    return RVUsualMeths::getDefFontNameByLanguage("");
}

/// What a line label shows: a line that begins after a newline shows without it.
std::string_view shown(std::string_view line)
{
    // The result points into the argument, so it must not outlive that string.
    return !line.empty() && line.front() == kNewline ? line.substr(1) : line;
}

RVNotificationObserverManager& bus()
{
    return *RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// The field that holds the keyboard; a field that opens it takes it from this one.
RVInputFieldMultiLine* g_keyboardHolder = nullptr;

} // namespace

RVInputFieldMultiLine* RVInputFieldMultiLine::create(const engine::Size& size, const std::string& backgroundImage,
                                                     int fontSize)
{
    auto* field = new RVInputFieldMultiLine();
    if (!field->init(size, backgroundImage, fontSize)) {
        // Gives back the reference from `new`. The destructor can then run on a half-built field,
        // which is why it checks the text field for null.
        field->release();
        return nullptr;
    }
    field->autorelease();
    return field;
}

RVInputFieldMultiLine::~RVInputFieldMultiLine()
{
    // The holder is a plain pointer and would dangle once this field is gone.
    if (g_keyboardHolder == this) {
        g_keyboardHolder = nullptr;
    }
    if (m_textField) {
        // The delegate goes first, so that detaching cannot call back into a field that is being
        // destroyed.
        m_textField->setDelegate(nullptr);
        m_textField->detachWithIME();
    }
}

bool RVInputFieldMultiLine::init(const engine::Size& size, const std::string& backgroundImage, int fontSize)
{
    if (!Node::init()) {
        return false;
    }
    setContentSize(size);
    m_fontSize = fontSize;
    // The node is not running yet, so this just stores the wish; `onEnter` does the registering.
    setTouchEnabled(true);

    // The field works without a background, so later uses of it in the look and size methods check
    // for null.
    m_background = RVReloadRes::create_scale_9sprite(backgroundImage);
    if (m_background != nullptr) {
        m_background->setCapInsets(engine::Rect());
        m_background->setInsetLeft(kBackgroundInset);
        m_background->setInsetRight(kBackgroundInset);
        m_background->setInsetTop(kBackgroundInset);
        m_background->setInsetBottom(kBackgroundInset);
        m_background->setAnchorPoint(engine::Vec2());
        m_background->setPreferredSize(size);
        addChild(m_background);
    }

    m_textField = engine::TextFieldTTF::create(m_text, languageFont(), static_cast<float>(fontSize));
    if (m_textField == nullptr) {
        return false;
    }
    m_textField->setDelegate(this);
    m_textField->setAnchorPoint(engine::Vec2(0, 0.5F));
    m_textField->setColor(engine::colors::kBlack);
    m_textField->setVisible(false);
    m_textField->setVerticalAlignment(engine::TextVAlignment::Center);
    addChild(m_textField, kTextFieldZOrder, kTextFieldTag);
    sizeTextField();

    // Made here without a picture, since `buildLines` and `setFontSize` end in `buildCursor`,
    // which gives it texture and size.
    m_cursor = engine::Sprite::create();
    addChild(m_cursor);
    m_cursor->setVisible(false);

    m_keyboardLift = kAutomaticLift;
    m_defaultText.clear();
    m_cursorMode = CursorMode::FollowLines;
    return true;
}

// --- lines and look -----------------------------------------------------------------------------------------------

engine::LabelTTF* RVInputFieldMultiLine::makeLineLabel() const
{
    engine::LabelTTF* label = engine::LabelTTF::create(std::string_view(), languageFont(), m_fontSize);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    return label;
}

void RVInputFieldMultiLine::setLineNumber(int count)
{
    buildLines(count, false);
}

void RVInputFieldMultiLine::set_line_number_vertical_center(int count)
{
    buildLines(count, true);
}

// Replaces the labels but leaves the text and its lines alone. A count below 1 becomes 1, so there
// is a label for `back()` and no division by zero. The count is also the floor below which
// `layoutLines` does not shrink the field.
void RVInputFieldMultiLine::buildLines(int count, bool centred)
{
    for (engine::LabelTTF* label : m_lineLabels) {
        label->removeFromParent();
    }
    m_lineLabels.clear();
    count = std::max(count, 1);
    m_initialLineCount = count;
    // A limit set beforehand stays. Otherwise it equals the count, and the field scrolls instead
    // of growing.
    if (m_maxVisibleLines == 0) {
        m_maxVisibleLines = count;
    }
    const float height = getContentSize().height;
    for (int i = 0; i < count; ++i) {
        engine::LabelTTF* label = makeLineLabel();
        m_lineLabels.push_back(label);
        addChild(label);
        label->setAnchorPoint(engine::Vec2(0, centred ? 0.5F : 0));
        label->setVerticalAlignment(centred ? engine::TextVAlignment::Center : engine::TextVAlignment::Top);
        // Slots count from the bottom. With a height of 90 and 3 lines, the labels sit at 0, 30
        // and 60, or centred at 15, 45 and 75.
        const float slot = centred ? static_cast<float>(i) + 0.5F : static_cast<float>(i);
        label->setPosition(kTextInset, height / static_cast<float>(count) * slot);
        if (m_fontColor) {
            label->setColor(*m_fontColor);
        }
    }
    // The last label is the top one, where the first line of text belongs.
    m_currentLabel = m_lineLabels.back();
    buildCursor();
}

// Before the lines exist this just stores the size, which `makeLineLabel` uses later. Existing
// labels are placed again from their lower left corner, also those built centred: with a height of
// 90, 3 lines and an offset of 5 they sit at 5, 35 and 65.
void RVInputFieldMultiLine::setFontSize(int fontSize, float verticalOffset)
{
    m_fontSize = fontSize;
    if (m_lineLabels.empty()) {
        return;
    }
    const float height = getContentSize().height;
    const auto count = static_cast<float>(m_lineLabels.size());
    for (size_t i = 0; i < m_lineLabels.size(); ++i) {
        engine::LabelTTF* label = m_lineLabels[i];
        label->setFontSize(static_cast<float>(fontSize));
        label->setAnchorPoint(engine::Vec2());
        label->setVerticalAlignment(engine::TextVAlignment::Top);
        label->setPosition(kTextInset, verticalOffset + height / count * static_cast<float>(i));
    }
    // The cursor is as high as the font size, so it has to be rebuilt too.
    buildCursor();
}

void RVInputFieldMultiLine::setFontColor(const engine::Color3B& color)
{
    m_fontColor = color;
    for (engine::LabelTTF* label : m_lineLabels) {
        label->setColor(color);
    }
}

void RVInputFieldMultiLine::buildCursor()
{
    static constexpr std::array<uint8_t, 4> kBlackPixel{0, 0, 0, 255};
    engine::RefPtr<engine::Texture2D> texture = new engine::Texture2D();
    // The smart pointer holds a reference of its own, so the one from `new` is given back here;
    // otherwise the texture would leak.
    texture->release();
    if (texture->initWithData(kBlackPixel, 1, 1, true)) {
        m_cursor->setTexture(texture);
    }
    const engine::Size size(kCursorWidth, static_cast<float>(m_fontSize));
    // One black pixel is enough for a bar of one colour; the bar's size comes from this rectangle.
    m_cursor->setTextureRect(engine::Rect(engine::Vec2(), size), false, size);
    m_cursor->setAnchorPoint(engine::Vec2());
    placeCursor();
    // This method runs again after a change of font size, and a second blink on top of the first
    // would disturb it.
    m_cursor->stopAllActions();
    m_cursor->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(kBlinkFadeIn), engine::DelayTime::create(kBlinkShown),
                                 engine::FadeOut::create(kBlinkFadeOut), engine::DelayTime::create(kBlinkHidden))));
}

// Reads the width of the current label, so it has to run after `layoutLines` has set the text.
void RVInputFieldMultiLine::placeCursor()
{
    if (m_lineLabels.empty() || m_currentLabel == nullptr) {
        return;
    }
    const auto completed = static_cast<int>(m_completedLines.size());
    const auto count = static_cast<int>(m_lineLabels.size());
    float y = m_cursor->getPositionY();
    // The row follows from the number of completed lines. With 3 labels and 1 completed line the
    // index is 3 - 1 - 1 = 1, the middle label. From the bottom row on, the cursor stays at the
    // lift height, or at the height it was given. A field with one label does not enter the first
    // branch, so a fixed height holds there throughout.
    if (completed < count - 1) {
        y = m_lineLabels[count - 1 - completed]->getPositionY() + kCursorLift;
    } else if (m_cursorMode != CursorMode::FixedHeight) {
        y = kCursorLift;
    }
    m_cursor->setPosition(m_currentLabel->getContentSize().width + kTextInset, y);
}

void RVInputFieldMultiLine::set_cursor_vertical_center_height(float y)
{
    // `buildCursor` sets the anchor back to the corner, so call this after the lines are built and
    // the font size is set.
    m_cursor->setAnchorPoint(engine::Vec2(0, 0.5F));
    m_cursor->setPositionY(y);
    m_cursorMode = CursorMode::FixedHeight;
}

void RVInputFieldMultiLine::setEnabled(bool enabled)
{
    // Of the field's own methods, `onTouchBegan` is the one that acts on this flag.
    m_enabled = enabled;
    if (m_background) {
        m_background->setColor(enabled ? kEnabledBackground : kDisabledBackground);
    }
}

void RVInputFieldMultiLine::change_background(const std::string& frameName)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(frameName);
    if (frame == nullptr || m_background == nullptr) {
        return;
    }
    m_background->setSpriteFrame(frame);
    // Given again so that the new frame fills the field, whatever its own size.
    m_background->setPreferredSize(getContentSize());
}

void RVInputFieldMultiLine::set_Bg_visible(bool visible)
{
    if (m_background) {
        m_background->setVisible(visible);
    }
}

// The background and the hidden text field follow the new size. The line labels stay where they
// were placed, and the new width counts from the next time a line is measured.
void RVInputFieldMultiLine::resize(const engine::Size& size)
{
    setContentSize(size);
    if (m_background) {
        m_background->setPreferredSize(size);
    }
    sizeTextField();
}

void RVInputFieldMultiLine::sizeTextField()
{
    const engine::Size& size = getContentSize();
    m_textField->setDimensions(engine::Size(size.width - 2 * kTextInset, size.height));
    m_textField->setPosition(kTextInset, size.height / 2);
}

// --- text -------------------------------------------------------------------------------------------------------

void RVInputFieldMultiLine::set_place_holder(const std::string& text)
{
    // The words go on the label alone and not into the text, so they count for no limit and
    // `getText` does not return them. The next `layoutLines` overwrites them.
    if (!m_lineLabels.empty()) {
        m_lineLabels.back()->setString(text);
    }
}

// Needs the line labels: without them the old text is cleared, but `insertTyped` drops the new
// one.
void RVInputFieldMultiLine::set_text(const std::string& text)
{
    for (engine::LabelTTF* label : m_lineLabels) {
        label->setString("");
    }
    m_completedLines.clear();
    m_currentLine.clear();
    m_text.clear();
    if (!m_lineLabels.empty()) {
        m_currentLabel = m_lineLabels.back();
    }
    insertTyped(text);
}

bool RVInputFieldMultiLine::hasRoomFor() const
{
    // The same limit serves both checks. With a limit of 6 and bytes counted, two characters of
    // three bytes fill the field: 2 characters pass here, but 6 bytes are refused below.
    if (m_maxChars > 0 && RV_UTF8Utils::getStrLen(m_text) >= m_maxChars) {
        return false;
    }
    // The byte check looks at the text so far: while it is below the limit one more character goes in whole, even
    // one that carries the text a few bytes past it.
    if (m_countBytes && !m_text.empty() && static_cast<long long>(m_text.size()) >= m_maxChars) {
        return false;
    }
    return true;
}

bool RVInputFieldMultiLine::onTextFieldInsertText(engine::TextFieldTTF* sender, std::string_view text)
{
    insertTyped(text);
    return true;
}

bool RVInputFieldMultiLine::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, std::string_view deleted)
{
    // The byte count is all that is needed, as the deleted character is taken off the end. The
    // hidden field can name it because `layoutLines` keeps its text equal to this field's.
    deleteTyped(deleted.size());
    return true;
}

void RVInputFieldMultiLine::insertTyped(std::string_view text)
{
    if (m_lineLabels.empty()) {
        return;
    }
    // A newline right after another is refused: after "a" and a newline, the current line is the
    // newline alone. The whole handed text is dropped then, not just its first character.
    if (!text.empty() && text.front() == kNewline && (m_onlySingleLine || m_currentLine == kNewlineText)) {
        return;
    }
    // An empty text goes the one-character way too: the lines and the cursor are laid out again, the hidden field
    // takes the text and its length is told, as `set_text("")` needs after a line is sent.
    if (text.empty()) {
        if (hasRoomFor()) {
            insertCharacter(text);
            postLength();
        }
        return;
    }
    // Any length, one whole character at a time, up to the first that the limits refuse.
    for (size_t at = 0; at < text.size();) {
        const auto left = static_cast<int>(text.size() - at);
        const auto length = static_cast<size_t>(RV_UTF8Utils::getUTF8StringLen(text.data() + at, left));
        if (!hasRoomFor()) {
            break;
        }
        insertCharacter(text.substr(at, length));
        // The length is told once for each character taken, so "abc" in an empty field posts 1, 2
        // and 3.
        postLength();
        at += length;
    }
}

void RVInputFieldMultiLine::insertCharacter(std::string_view character)
{
    // The completed lines and the current one, joined in order, give exactly this text. Spaces and
    // newlines therefore stay in the lines, and `deleteTyped` relies on it when it counts bytes
    // back.
    m_text += character;
    if (!character.empty() && character.front() == kNewline) {
        // The newline opens the new line instead of ending the old one. That marks a line the user
        // broke, which `deleteTyped` must not join like a wrapped one.
        m_completedLines.push_back(m_currentLine);
        m_currentLine = character;
    } else {
        m_currentLine += character;
        const float room = getContentSize().width - 2 * kTextInset;
        // Wraps at the last space, which stays on the upper line: when "hello worl" gets too wide,
        // "hello " is completed and "worl" goes on. A typed space that overflows completes the
        // whole line and leaves the current one empty. Without a space, just the new character
        // moves down, so "abcdefg" splits into "abcdef" and "g".
        if (room < measure(m_currentLine)) {
            const size_t space = m_currentLine.rfind(' ');
            if (space != std::string::npos) {
                m_completedLines.push_back(m_currentLine.substr(0, space + 1));
                m_currentLine.erase(0, space + 1);
            } else {
                m_completedLines.push_back(m_currentLine.substr(0, m_currentLine.size() - character.size()));
                m_currentLine = character;
            }
        }
    }
    layoutLines();
    placeCursor();
}

void RVInputFieldMultiLine::deleteTyped(size_t bytes)
{
    if (m_text.empty() || m_lineLabels.empty()) {
        return;
    }
    // Keeps the subtraction below from wrapping around when more is deleted than there is.
    bytes = std::min(bytes, m_text.size());
    m_text.resize(m_text.size() - bytes);
    postLength();

    // The current line may hold fewer bytes than are deleted, as when a typed space has just
    // completed the line. With "hello " completed and nothing after it, the line comes back first
    // and then loses its space.
    while (m_currentLine.size() < bytes && !m_completedLines.empty()) {
        m_currentLine = m_completedLines.back() + m_currentLine;
        m_completedLines.pop_back();
    }
    m_currentLine.resize(m_currentLine.size() - std::min(bytes, m_currentLine.size()));

    const float room = getContentSize().width - 2 * kTextInset;
    // Undoes a wrap once there is room: with "hello " above, "worl" becoming "wor" joins to "hello
    // wor" if that fits. A line that starts with a newline stays where it is.
    if (!m_currentLine.empty() && !m_completedLines.empty() && m_currentLine.front() != kNewline &&
        measure(m_completedLines.back() + m_currentLine) <= room) {
        // What is left of the line flows back up.
        m_currentLine = m_completedLines.back() + m_currentLine;
        m_completedLines.pop_back();
        m_currentLabel->setString("");
    }
    // Deleting a newline leaves its line empty, so the line above becomes the current one again
    // and typing goes on at its end.
    if (m_currentLine.empty() && !m_completedLines.empty()) {
        m_currentLine = m_completedLines.back();
        m_completedLines.pop_back();
        m_currentLabel->setString("");
    }
    layoutLines();
    placeCursor();
}

// Chooses among three layouts by the number of completed lines: all text on the top label, rows
// filled from the top in a field that can grow, or a scrolled view. Each way ends by copying the
// text to the hidden field.
void RVInputFieldMultiLine::layoutLines()
{
    const auto completed = static_cast<int>(m_completedLines.size());
    if (completed == 0) {
        // A loop, because `set_text` can drop several lines at once and the field must return to
        // its first height.
        while (getLineNumber() > m_initialLineCount) {
            removeLine();
        }
        for (engine::LabelTTF* label : m_lineLabels) {
            label->setString("");
        }
        m_currentLabel = m_lineLabels.back();
        m_currentLabel->setString(shown(m_text));
        m_textField->setString(m_text);
        return;
    }
    if (completed < m_maxVisibleLines) {
        // One character completes at most one line, so one new label is enough. With 1 label, a
        // limit of 3 and 1 completed line, 1 >= 1 and 1 < 3 add the second label; the completed
        // line then goes on label 1 and the current one on label 0.
        if (completed >= getLineNumber() && getLineNumber() < m_maxVisibleLines) {
            addLine();
        } else if (completed < getLineNumber() - 1 && getLineNumber() > m_initialLineCount) {
            removeLine();
        }
        const int count = getLineNumber();
        for (int row = 0; row < count; ++row) {
            // Rows from the top: the completed lines, then the current one, then nothing.
            engine::LabelTTF* label = m_lineLabels[count - 1 - row];
            if (row < completed) {
                label->setString(shown(m_completedLines[row]));
            } else if (row == completed) {
                label->setString(shown(m_currentLine));
                m_currentLabel = label;
            } else {
                label->setString("");
            }
        }
        m_textField->setString(m_text);
        return;
    }
    // Scrolling: the line being typed at the bottom, the newest completed lines above it.
    m_currentLabel = m_lineLabels.front();
    m_currentLabel->setString(shown(m_currentLine));
    for (int index = 1; index < getLineNumber(); ++index) {
        const int line = completed - index;
        m_lineLabels[index]->setString(line >= 0 ? std::string(shown(m_completedLines[line])) : std::string());
    }
    m_textField->setString(m_text);
}

void RVInputFieldMultiLine::setHeight(float height)
{
    setContentSize(engine::Size(getContentSize().width, height));
    if (m_background) {
        m_background->setPreferredSize(getContentSize());
    }
    sizeTextField();
}

void RVInputFieldMultiLine::addLine()
{
    const float height = getContentSize().height;
    // Divided by the old count, before the new label is added. The step is cut to a whole number
    // so that the integer in the notification is exactly the height added.
    const float step = std::trunc(height / static_cast<float>(getLineNumber()));
    setHeight(height + step);
    engine::LabelTTF* label = makeLineLabel();
    m_lineLabels.push_back(label);
    addChild(label);
    label->setAnchorPoint(engine::Vec2());
    label->setVerticalAlignment(engine::TextVAlignment::Top);
    const auto count = static_cast<float>(getLineNumber());
    // Uses the new height and the new count. A field of height 40 with 1 line grows to 80, and the
    // new label sits at 80 / 2 * 1 = 40, above the old one.
    label->setPosition(kTextInset, getContentSize().height / count * (count - 1));
    label->setColor(m_lineLabels.front()->getColor());
    bus().postNotification(inputfield::kAddLine, engine::Integer::create(static_cast<int>(step)));
}

void RVInputFieldMultiLine::removeLine()
{
    const float height = getContentSize().height;
    // Takes off what `addLine` put on: 50 with 3 lines grew by 16 to 66, and 66 over 4 lines gives
    // 16 again.
    const float step = std::trunc(height / static_cast<float>(getLineNumber()));
    setHeight(height - step);
    engine::LabelTTF* top = m_lineLabels.back();
    // `layoutLines` calls this only above the initial count, which is at least 1, so a label
    // remains. The list and the current label let go of the top one before it leaves its parent,
    // which may destroy it.
    m_lineLabels.pop_back();
    if (m_currentLabel == top) {
        m_currentLabel = m_lineLabels.back();
    }
    top->removeFromParent();
    bus().postNotification(inputfield::kAddLine, engine::Integer::create(-static_cast<int>(step)));
}

float RVInputFieldMultiLine::measure(const std::string& text)
{
    const std::string_view line = shown(text);
    if (line.empty()) {
        return 0;
    }
    // A spare label that is not added to the tree, kept for the next measuring. Its font size is
    // set anew below because `setFontSize` may have changed it since.
    if (!m_measure) {
        m_measure = makeLineLabel();
    }
    m_measure->setFontSize(static_cast<float>(m_fontSize));
    m_measure->setString(line);
    return m_measure->getContentSize().width;
}

void RVInputFieldMultiLine::postLength() const
{
    // Counts characters even when the limit is in bytes.
    bus().postNotification(inputfield::kTextEvent, engine::Integer::create(RV_UTF8Utils::getStrLen(m_text)));
}

// --- keyboard ---------------------------------------------------------------------------------------------------

void RVInputFieldMultiLine::openIME()
{
    if (m_lineLabels.empty()) {
        return;
    }
    // The keyboard passes to this field: the one that had it stops editing, or its next tap outside the fields
    // would only close a keyboard it no longer has.
    if (g_keyboardHolder != nullptr && g_keyboardHolder != this) {
        g_keyboardHolder->m_editing = false;
        g_keyboardHolder->m_cursor->setVisible(false);
    }
    g_keyboardHolder = this;
    // Set before the keyboard is asked for, since `keyboardWillShow` ignores a field that is not
    // editing.
    m_editing = true;
    m_cursor->setVisible(true);
    const bool attached = m_textField->attachWithIME();
    // Clears the placeholder from the top line.
    if (m_text.empty()) {
        m_lineLabels.back()->setString("");
    }
    if (attached && m_moveFlag) {
        // A window height of 640 gives 640 / 2 - 30 = 290. The lift is skipped when the page is
        // already raised, so it does not come on top of one from `keyboardWillShow`.
        const float automatic = std::trunc(engine::Director::getInstance().getWinSize().height / 2 - kLiftMargin);
        lift(m_keyboardLift != kAutomaticLift ? static_cast<float>(m_keyboardLift) : automatic, true);
    }
}

void RVInputFieldMultiLine::close_IME()
{
    m_editing = false;
    m_cursor->setVisible(false);
    if (g_keyboardHolder == this) {
        g_keyboardHolder = nullptr;
    }
    // With the move flag off, the page goes back through `keyboardWillHide` alone.
    if (m_textField->detachWithIME() && m_moveFlag) {
        putBack();
    }
}

bool RVInputFieldMultiLine::onTextFieldAttachWithIME(engine::TextFieldTTF* sender)
{
    // Attaching calls this before `openIME` has cleared the placeholder. Without the check the
    // cursor would jump to the placeholder's end.
    if (!m_text.empty()) {
        placeCursor();
    }
    return false;
}

void RVInputFieldMultiLine::keyboardWillShow(engine::KeyboardNotificationInfo& info)
{
    if (!m_editing) {
        return;
    }
    // The field's own origin in the world. Its position is in its parent's space: taken through the field's own
    // transform as well, the offset would count twice and the page would rise by the wrong amount, or not at all.
    const float fieldY = convertToWorldSpace(engine::Vec2()).y;
    const float keyboardTop = info.end.origin.y + info.end.size.height;
    // With the keyboard's top at 300 and the field at 120, the page rises by 180; a field above
    // 300 stays. The world position already contains an earlier lift, so just the remaining part
    // is added.
    if (fieldY <= keyboardTop) {
        m_keyboardShift = keyboardTop - fieldY;
        lift(m_keyboardShift, false);
    }
}

void RVInputFieldMultiLine::keyboardWillHide(engine::KeyboardNotificationInfo& info)
{
    m_keyboardShift = 0;
    putBack();
}

// --- touch --------------------------------------------------------------------------------------------------------

bool RVInputFieldMultiLine::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    // Comes first so that a tap on a disabled field cannot open the keyboard. The touch is not
    // claimed.
    if (!m_enabled && isNodeContainTouch(m_background, touch)) {
        if (m_editing) {
            close_IME();
        }
        return false;
    }
    if (isNodeContainTouch(this, touch) && isNodeVisible(this)) {
        // A default text replaces what was typed at each tap on the field, not just at the first.
        if (!m_defaultText.empty()) {
            set_text(m_defaultText);
        }
        openIME();
        return true;
    }
    // A tap outside the field closes the keyboard and is claimed by this field.
    if (m_editing) {
        close_IME();
        return true;
    }
    return false;
}

void RVInputFieldMultiLine::registerTouch()
{
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
    if (dispatcher != nullptr) {
        dispatcher->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
        m_touchRegistered = true;
    }
}

void RVInputFieldMultiLine::unregisterTouch()
{
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
    if (dispatcher != nullptr && m_touchRegistered) {
        dispatcher->removeDelegate(this);
    }
    m_touchRegistered = false;
}

void RVInputFieldMultiLine::setTouchEnabled(bool enabled, bool unused)
{
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    // Off the stage the flag is enough, as `onEnter` registers by it.
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void RVInputFieldMultiLine::setSwallowsTouches(bool swallows)
{
    m_swallowsTouches = swallows;
    // The dispatcher gets this setting at registration, so a registered field has to leave and
    // enter again for a change to count. The same holds for the priority below.
    if (m_touchRegistered) {
        unregisterTouch();
        registerTouch();
    }
}

void RVInputFieldMultiLine::setTouchPriority(int priority)
{
    m_touchPriority = priority;
    if (m_touchRegistered) {
        unregisterTouch();
        registerTouch();
    }
}

void RVInputFieldMultiLine::onEnter()
{
    if (m_touchEnabled) {
        registerTouch();
    }
    Node::onEnter();
}

void RVInputFieldMultiLine::onExit()
{
    // A field that leaves the stage must not go on receiving typed text.
    m_textField->detachWithIME();
    if (m_touchEnabled) {
        unregisterTouch();
    }
    Node::onExit();
}

// --- lifting ------------------------------------------------------------------------------------------------------

void RVInputFieldMultiLine::lift(float height, bool fromRestOnly)
{
    const bool underPopup = PopupWindowManager::getInstance()->getCurrViewCount() > 0;
    engine::Node* target = engine::Director::getInstance().getRunningScene();
    if (underPopup) {
        target = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage);
    }
    if (target == nullptr || (fromRestOnly && target->getPositionY() != 0)) {
        return;
    }
    // Lifts add up: 290 from `openIME` and 40 more from `keyboardWillShow` leave the node at 330.
    target->setPositionY(target->getPositionY() + height);
    if (underPopup) {
        // The open windows relayout around the lift; the scene itself has no listener.
        auto* info = engine::Dictionary::create();
        // Carries this one step and not the total, as text: 290 is sent as "290.000000".
        info->setObject(engine::String::createWithFormat("%f", height), inputfield::kAdjustHeightKey);
        bus().postNotification(inputfield::kOpen, info);
    }
}

// Sets the position to 0 instead of subtracting the lift, so it may run twice for one closing,
// from `close_IME` and from `keyboardWillHide`. This relies on the page layer and the scene
// resting at 0, as does the check in `lift`.
void RVInputFieldMultiLine::putBack()
{
    if (PopupWindowManager::getInstance()->getCurrViewCount() > 0) {
        if (engine::Node* pages = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kPage)) {
            pages->setPositionY(0);
        }
        bus().postNotification(inputfield::kClose);
        return;
    }
    if (engine::Node* scene = engine::Director::getInstance().getRunningScene()) {
        scene->setPositionY(0);
    }
}

engine::Rect RVInputFieldMultiLine::getViewRect()
{
    float scaleX = 1.0F;
    float scaleY = 1.0F;
    // Starts with the field's own scale. A field 200 wide at scale 0.5 in a parent at 0.8 comes
    // out 80 wide. Rotation does not enter into the size.
    for (engine::Node* node = this; node; node = node->getParent()) {
        scaleX *= node->getScaleX();
        scaleY *= node->getScaleY();
    }
    const engine::Vec2 origin = convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size& size = getContentSize();
    return {origin.x, origin.y, size.width * scaleX, size.height * scaleY};
}

void RVInputFieldMultiLine::beforeDraw()
{
    if (engine::Renderer* renderer = engine::Director::getInstance().getRenderer()) {
        // Needs the matching pop in `afterDraw`, or the clip would stay on for whatever is drawn
        // later.
        renderer->pushScissor(getViewRect());
    }
}

void RVInputFieldMultiLine::afterDraw()
{
    if (engine::Renderer* renderer = engine::Director::getInstance().getRenderer()) {
        renderer->popScissor();
    }
}
