// The input line that the chat page and the alliance comment board share: it grows with the lines of its text and
// rides on the keyboard, and the list above gives way.
#pragma once

#include "engine/base/Geometry.h"

class OSEditBox;

namespace engine {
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

/// Sizes the background to the text's lines (1 to `maxLines`) plus `margin`, lifts the line by the keyboard's height
/// and fits the list of `listSize` between the line and the top.
void fitToText(const Parts& parts, engine::Size listSize, int keyboardHeight, int maxLines, float margin);

} // namespace chat_input
