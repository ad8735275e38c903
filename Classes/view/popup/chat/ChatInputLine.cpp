#include "view/popup/chat/ChatInputLine.h"

#include "view/guiExt/OSEditBox.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/TableView.h"

#include <algorithm>

namespace chat_input {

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

} // namespace chat_input
