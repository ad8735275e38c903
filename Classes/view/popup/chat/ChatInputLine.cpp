/*
 * Turns a background into a text box, chooses between an edit box and a ban notice, and fits the
 * line and the list to the text and the keyboard. Nothing is kept between calls: the caller passes
 * the result of textBoxOf to makeInput, then calls fitToText whenever the text or the keyboard
 * changes, with a height from keyboardHeightOf. Missing nodes are skipped.
 */
#include "view/popup/chat/ChatInputLine.h"

#include "Ext/RVLangText.h"
#include "controller/chat/ChatController.h"
#include "model/DictRead.h"
#include "view/guiExt/OSEditBox.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <algorithm>

namespace chat_input {
namespace {

constexpr const char* kPlaceholderKey = "100107";
/// The ban notice in place of the input line.
constexpr float kBanFontSize = 26;
const engine::Color3B kBanColour{200, 200, 200};
constexpr float kBanIndent = 5;
/// The text's top lies this far under the background's middle.
constexpr float kTextDrop = 40;
/// The edit box starts this far left of the line and is this much narrower than it.
constexpr float kBoxShift = 5;
constexpr float kBoxNarrowing = 20;
/// The list's foot lies this far under its place in the layout while the line shows one line of text.
constexpr float kListDrop = 110;

} // namespace

TextBox textBoxOf(engine::Scale9Sprite* inputArea, float lineHeight)
{
    TextBox box;
    box.height = lineHeight;
    if (!inputArea) {
        return box;
    }
    const engine::Vec2 corner = inputArea->convertToWorldSpace(inputArea->getPosition());
    const engine::Size size = inputArea->getContentSize();
    box.x = corner.x;
    box.width = size.width;
    // With the corner at y 100 and a background 50 high, the text's top is 100 - 25 - 40 = 35.
    box.top = corner.y - size.height * 0.5F - kTextDrop;
    return box;
}

OSEditBox* makeInput(const TextBox& box, float noticeDrop, engine::Node* editNode, engine::ControlButton* sendBtn,
                     OSEditBoxDelegate* target)
{
    ChatController* chat = ChatController::getInstance();
    if (!chat->banNotice.empty()) {
        if (sendBtn) {
            sendBtn->setEnabled(false);
        }
        if (editNode) {
            engine::LabelTTF* notice = engine::LabelTTF::create(chat->banNotice, std::string(), kBanFontSize);
            notice->setColor(kBanColour);
            notice->setAnchorPoint({0, 0.5F});
            notice->setPosition({box.x + kBanIndent, box.top - noticeDrop});
            editNode->addChild(notice);
        }
        // A banned player has no edit box, so callers must test for null before each use.
        return nullptr;
    }
    OSEditBox* editBox =
        OSEditBox::create(engine::Rect(box.x - kBoxShift, box.top, box.width - kBoxNarrowing, box.height), 0,
                          langText(kPlaceholderKey), editNode);
    if (editBox) {
        editBox->m_target = target;
    }
    return editBox;
}

void fitToText(const Parts& parts, engine::Size listSize, engine::Vec2 listPos, int keyboardHeight, int maxLines,
               float margin)
{
    if (!parts.editBox) {
        // Without an edit box there is no text to measure: the line gets its fixed height, and the
        // list stays where it is whatever the keyboard does.
        if (parts.inputArea) {
            parts.inputArea->setPreferredSize({parts.inputArea->getPreferredSize().width, kBareInputHeight});
        }
        return;
    }
    const float line = parts.editBox->getlineHeight() * 2;
    // An empty text still takes one line, and past maxLines the line stops growing.
    const int lines = std::clamp(parts.editBox->getTextlineNum(), 1, maxLines);
    const float height = static_cast<float>(lines) * line;
    if (parts.inputArea) {
        parts.inputArea->setPreferredSize({parts.inputArea->getPreferredSize().width, height + margin});
    }
    const auto keyboard = static_cast<float>(keyboardHeight);
    if (parts.editNode) {
        parts.editNode->setPositionY(height + keyboard - line);
    }
    if (parts.list) {
        // The list is fitted from the size and place passed in, not from its present ones, so
        // repeated calls do not add up. With a line of 40, three lines of text and a keyboard of
        // 300, the list loses 300 + 120 - 40 = 380 in height and its foot rises by 380 - 110 =
        // 270.
        parts.list->setViewSize({listSize.width, listSize.height - keyboard - height + line});
        parts.list->setPosition({listPos.x, listPos.y + keyboard - kListDrop + height - line});
    }
}

int keyboardHeightOf(const engine::Ref* notice)
{
    const auto* dict = dynamic_cast<const engine::Dictionary*>(notice);
    if (!dict) {
        return 0;
    }
    const engine::Ref* hidden = dict->objectForKey("isHide");
    const auto* flag = dynamic_cast<const engine::Bool*>(hidden);
    // The hidden flag is read first, so a height sent along with a hide notice does not count.
    if (flag ? flag->getValue() : dict_read::flag(dict, "isHide")) {
        return 0;
    }
    const engine::Ref* height = dict->objectForKey("height");
    double value = 0;
    if (const auto* f = dynamic_cast<const engine::Float*>(height)) {
        value = f->getValue();
    } else if (const auto* d = dynamic_cast<const engine::Double*>(height)) {
        value = d->getValue();
    } else if (const auto* i = dynamic_cast<const engine::Integer*>(height)) {
        value = i->getValue();
    } else {
        value = dict_read::number(dict, "height");
    }
    // A negative height becomes 0; otherwise it would lower the line and stretch the list.
    return std::max(0, dict_read::saturatingInt(value));
}

} // namespace chat_input
