// The input line that the chat page and the alliance comment board share: it grows with the lines of its text and
// rides on the keyboard, and the list above gives way.
#pragma once

#include "engine/base/Geometry.h"

class OSEditBox;
class OSEditBoxDelegate;

namespace engine {
class ControlButton;
class Ref;
class Node;
class Scale9Sprite;
class TableView;
} // namespace engine

namespace chat_input {

/// The input line's background without an edit box.
inline constexpr float kBareInputHeight = 50;

/// The bound nodes of an input line and the list above it; any may be missing.
struct Parts {
    OSEditBox* editBox = nullptr;
    engine::Scale9Sprite* inputArea = nullptr;
    engine::Node* editNode = nullptr;
    engine::TableView* list = nullptr;
};

/// Where the input line's text goes, in the edit node's space: the line's left edge and width, the text's top and
/// height.
struct TextBox {
    float x = 0;
    float width = 0;
    float top = 0;
    float height = 0;
};

/// The text box of an input line from its background: the background's position taken as a point of its own space
/// in world space gives the line's left edge, and the text's top lies half the background's height and 40 points
/// under it; the text is one input line high.
TextBox textBoxOf(engine::Scale9Sprite* inputArea, float lineHeight);

/// For a player under a chat ban: the send button off and the ban notice in place of the input, `noticeDrop` points
/// under the text's top. Otherwise an edit box from 5 points left of the line, 20 points narrower than it, that
/// reports to `target`. The edit box, or none.
OSEditBox* makeInput(const TextBox& box, float noticeDrop, engine::Node* editNode, engine::ControlButton* sendBtn,
                     OSEditBoxDelegate* target);

/// Sizes the background to the text's lines (1 to `maxLines`) plus `margin`, lifts the line by the keyboard's height
/// and fits the list of `listSize` from `listPos` between the line and the top.
void fitToText(const Parts& parts, engine::Size listSize, engine::Vec2 listPos, int keyboardHeight, int maxLines,
               float margin);

/// The keyboard's height in points from the platform's notice: 0 while it is hidden, and for a notice that lacks
/// "height" or "isHide", or none at all.
int keyboardHeightOf(const engine::Ref* notice);

} // namespace chat_input
