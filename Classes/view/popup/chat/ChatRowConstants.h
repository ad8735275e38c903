// The chat window's rows: the colour of a message and the label dimensions and bubble size its layout starts from.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

inline constexpr engine::Color3B CHAT_TEXT_COLOR{0, 0, 0};
/// Label dimensions that lay a message out on one line: a zero width never wraps, a zero height never limits.
inline constexpr engine::Size CHAT_NO_WRAP_SIZE{0.0F, 0.0F};
/// Label dimensions that wrap a message at 350 points.
inline constexpr engine::Size CHAT_WRAP_SIZE{350.0F, 0.0F};
/// The starting size of a chat bubble.
inline constexpr engine::Size CHAT_BUBBLE_SIZE{370.0F, 55.0F};
