// The members of a web service's JSON reply, read as every reply handler reads them: a member of the wrong type
// counts as absent, and nothing throws.
#pragma once

#include "controller/online/ReplyVerdict.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace online {

/// The body as JSON; a discarded value when it is not JSON.
nlohmann::json parseReply(std::string_view body);

/// A whole-number member of an object. One beyond the range of an int saturates, so that a non-zero code never
/// reads as 0; a fraction, a text or any other type is no number.
std::optional<int> intField(const nlohmann::json& object, std::string_view key);
int intField(const nlohmann::json& object, std::string_view key, int fallback);

/// A text member of an object.
std::optional<std::string> textField(const nlohmann::json& object, std::string_view key);

} // namespace online
