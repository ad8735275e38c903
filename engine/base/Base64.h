// Base64 (standard alphabet, padded).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::base64 {

std::string encode(std::string_view bytes);
/// Skips white space; nothing for any other character outside the alphabet or a bad length.
std::optional<std::string> decode(std::string_view text);

} // namespace engine::base64
