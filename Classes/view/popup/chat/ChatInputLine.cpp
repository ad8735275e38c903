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
/// The edit box keeps this far inside the line on either side.
constexpr float kInputPad = 10;

} // namespace

OSEditBox* makeInput(const TextBox& box, engine::Node* editNode, engine::ControlButton* sendBtn,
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
            notice->setPosition({box.x + kBanIndent, box.top - box.height / 2});
            editNode->addChild(notice);
        }
        return nullptr;
    }
    OSEditBox* editBox =
        OSEditBox::create(engine::Rect(box.x + kInputPad, box.top, box.width - 2 * kInputPad, box.height), 0,
                          langText(kPlaceholderKey), editNode);
    if (editBox) {
        editBox->m_target = target;
    }
    return editBox;
}

void fitToText(const Parts& parts, engine::Size listSize, int keyboardHeight, int maxLines, float margin)
{
    if (!parts.editBox) {
        if (parts.inputArea) {
            parts.inputArea->setPreferredSize({parts.inputArea->getPreferredSize().width, kBareInputHeight});
        }
        return;
    }
    const float line = parts.editBox->getlineHeight() * 2;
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
        parts.list->setViewSize({listSize.width, listSize.height - keyboard - height + line});
        parts.list->setPosition({0, keyboard - line + height});
    }
}

int keyboardHeightOf(const engine::Ref* notice)
{
    const auto* dict = dynamic_cast<const engine::Dictionary*>(notice);
    if (!dict || !dict_read::has(dict, "isHide") || !dict_read::has(dict, "height")) {
        return 0;
    }
    const engine::Ref* hidden = dict->objectForKey("isHide");
    const auto* flag = dynamic_cast<const engine::Bool*>(hidden);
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
    return std::max(0, dict_read::saturatingInt(value));
}

} // namespace chat_input
