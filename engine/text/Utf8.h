// Whole characters of UTF-8 text: what typing, deleting and length limits count in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

/// The length in bytes of the well-formed character at the start of `text`, or 0 when it does not start with one.
size_t charSize(std::string_view text);
/// The text with every byte that does not belong to a well-formed character, and every NUL, dropped.
std::string sanitize(std::string_view text);
/// Characters in well-formed text.
size_t length(std::string_view text);
/// The first `count` characters of well-formed text (all of it when it is shorter).
std::string_view prefix(std::string_view text, size_t count);
/// The byte length of the last character of well-formed text; 0 for the empty text.
size_t lastCharSize(std::string_view text);

} // namespace engine::utf8
