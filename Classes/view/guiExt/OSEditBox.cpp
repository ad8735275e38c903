/*
 * Couples a platform edit box, which takes the typing, with a label that draws the text. Edit box
 * events pass through `OSEditboxAndroidDelegate` as codes to `onDelegateBack`, which on a change
 * copies the text to the label, shortens it until it fits and writes the result back. The owner's
 * `m_target` hears of the event last. The owner must call `removelistener` before letting the box
 * go, as the destructor does not end the notification.
 */
#include "view/guiExt/OSEditBox.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"

#include <climits>
#include <cmath>

namespace {

constexpr std::string_view kBackgroundImage = "shijie_toumingdi.png";
/// The edit box spans this many area widths to the left of the area, and the area itself.
constexpr float kBoxWidths = 20;
// In heights of the area: an area 40 high gets an edit box 100 high.
constexpr float kBoxHeights = 2.5F;
constexpr float kBoxRaise = 10;
constexpr float kBoxFontSize = 24;
constexpr float kLabelInset = 3;
constexpr float kLineSpacing = 2;
constexpr float kLineHeightShare = 0.75F;
constexpr size_t kMaxKeptCharacters = 100;
constexpr float kHintTime = 7.0F;

RVNotificationObserverManager& bus()
{
    return *RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

// --- OSEditboxAndroidDelegate --------------------------------------------------------------------------------------

void OSEditboxAndroidDelegate::editBoxEditingDidBegin(engine::EditBox* box)
{
    if (m_target) {
        m_target->onDelegateBack(OSEditBox::kEventBegan);
    }
}

void OSEditboxAndroidDelegate::editBoxEditingDidEnd(engine::EditBox* box)
{
    if (m_target) {
        m_target->onDelegateBack(OSEditBox::kEventEnded);
    }
}

// The new text is not passed on; `onDelegateBack` reads it from the edit box itself.
void OSEditboxAndroidDelegate::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    if (m_target) {
        m_target->onDelegateBack(OSEditBox::kEventChanged);
    }
}

// --- OSEditBox ----------------------------------------------------------------------------------------------------

OSEditBox* OSEditBox::create(const engine::Rect& area, int unused, const std::string& placeholder, engine::Node* parent)
{
    auto* box = new OSEditBox();
    // On failure the box has not been autoreleased yet, so it is deleted directly; the destructor
    // copes with parts that were never made.
    if (!box->init(area, placeholder, parent)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool OSEditBox::init(const engine::Rect& area, const std::string& placeholder, engine::Node* parent)
{
    m_delegate = std::make_unique<OSEditboxAndroidDelegate>();
    m_delegate->setCallBackTarget(this);

    engine::Scale9Sprite* background = RVReloadRes::create_scale_9sprite(kBackgroundImage);
    if (background == nullptr) {
        background = engine::Scale9Sprite::create();
    }
    // The edit box is given a background, but one that must not be seen, since the label does the
    // drawing.
    background->setOpacity(0);
    const float width = area.size.width;
    const float height = area.size.height;
    m_editBox = engine::EditBox::create(engine::Size(width * kBoxWidths, height * kBoxHeights), background);
    if (m_editBox == nullptr) {
        return false;
    }
    m_editBox->setDelegate(m_delegate.get());
    // Puts the right end of the edit box on the right edge of the area. For an area at x 100 and
    // 200 wide, the box starts at 100 - 19 * 200 = -3700, is 4000 wide and ends at 300.
    m_editBox->setPosition(area.origin.x - (kBoxWidths - 1) * width, area.origin.y + kBoxRaise);
    m_editBox->setAnchorPoint(engine::Vec2(0, 1));
    m_editBox->setFontSize(kBoxFontSize);
    m_editBox->setReturnType(engine::KeyboardReturnType::Done);
    m_editBox->setInputMode(engine::EditBoxInputMode::SingleLine);
    m_editBox->setInputFlag(engine::EditBoxInputFlag::Sensitive);
    if (parent) {
        parent->addChild(m_editBox);
    }

    // Only the platform side posts this; the box keeps listening until its owner calls `removelistener`.
    bus().addObserver(
        this, [](engine::Ref*) {}, kKeyboardStateNotice);

    m_label = engine::LabelTTF::create(placeholder, std::string(), kLabelFontSize);
    m_label->setVerticalAlignment(engine::TextVAlignment::Top);
    m_label->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_label->setAnchorPoint(engine::Vec2(0, 1));
    // The width is fixed and the height left open, so that the text wraps and the label grows with
    // its lines; `getTextlineNum` counts lines from that height.
    m_label->setDimensions(engine::Size(width, 0));
    m_label->setPosition(area.origin.x + kLabelInset, area.origin.y);
    m_label->setColor(engine::colors::kBlack);
    if (parent) {
        parent->addChild(m_label);
    }
    // Both parts live in the parent and leave it with this box.
    m_editBox->retain();
    m_label->retain();
    return true;
}

OSEditBox::~OSEditBox()
{
    if (m_editBox) {
        // The delegate is destroyed with this object, right after this body, so the edit box must
        // let go of it first in case something else still holds the edit box.
        m_editBox->setDelegate(nullptr);
        m_editBox->removeFromParent();
        m_editBox->release();
        m_editBox = nullptr;
    }
    if (m_label) {
        m_label->removeFromParent();
        m_label->release();
        m_label = nullptr;
    }
}

std::string OSEditBox::getText() const
{
    return m_editBox ? m_editBox->getText() : std::string();
}

void OSEditBox::setText(const std::string& text)
{
    // Both parts are written, because the label follows the edit box only on a change event.
    m_label->setString(text);
    m_editBox->setText(text);
}

engine::Rect OSEditBox::getTextRect() const
{
    // Only the vertical position and the height carry a value; x and width are zero.
    return engine::Rect(0, m_editBox->getPositionY(), 0, m_editBox->getContentSize().height);
}

float OSEditBox::getTextHeight() const
{
    return m_label->getContentSize().height;
}

int OSEditBox::getTextlineNum() const
{
    // At font size 30 a line counts as 32 high: a label 100 high gives 3 lines, one 130 high gives
    // 4 and is over the limit.
    return static_cast<int>(std::trunc(m_label->getContentSize().height / (m_label->getFontSize() + kLineSpacing)));
}

float OSEditBox::getlineHeight() const
{
    return m_label->getFontSize() * kLineHeightShare;
}

void OSEditBox::showKeyboard()
{
    m_editBox->attachWithIME();
}

void OSEditBox::hideKeyboard()
{
    m_editBox->detachWithIME();
}

void OSEditBox::removelistener()
{
    bus().removeObserver(this, kKeyboardStateNotice);
}

bool OSEditBox::fitToLines(std::string& text)
{
    bool cut = false;
    // Each pass measures the label again after the last cut, so the label must already show `text`
    // when this is called. An empty text ends the loop.
    while (getTextlineNum() > kMaxLines && !text.empty()) {
        std::wstring wide = RVUsualMeths::S2WS(text);
        // A long paste is cut down in one step instead of one layout per character: 250 characters
        // become 100 here and 99 after the removal below.
        if (wide.size() > kMaxKeptCharacters) {
            wide.resize(kMaxKeptCharacters);
        }
        if (!wide.empty()) {
            // Works on the wide string, so that one step drops a wide character and not a single
            // byte.
            wide.pop_back();
        }
        text = RVUsualMeths::WS2S(wide);
        m_label->setString(text);
        cut = true;
    }
    return cut;
}

void OSEditBox::onDelegateBack(int code)
{
    if (code == kEventChanged) {
        std::string text = m_editBox->getText();
        m_label->setString(text.empty() ? m_placeholder : text);
        const bool cut = fitToLines(text);
        // Gives the shortened text back to the edit box, so that both parts agree and `getText`
        // returns what is shown.
        m_editBox->setText(text);
        if (cut) {
            RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey(std::string(kTooLongKey)),
                                 kHintTime, 0, false, INT_MAX);
        }
    }
    // Told last, so that a target which reads the text during a change event gets it already cut.
    if (m_target) {
        m_target->onTextEvent(code);
    }
}
