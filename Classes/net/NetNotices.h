// Names that the connection posts on the notification bus.
#pragma once

#include <string_view>

namespace notice {
/// Posted once the game has gone back to the loading scene after the connection was lost for good; the object is
/// an engine string with the text of the one-button panel to show there (unless a confirmation panel is already
/// the current popup).
inline constexpr std::string_view kConnectionLost = "msgConnectionLost";
/// The language key of that panel's text.
inline constexpr std::string_view kConnectionLostTextKey = "E100005";
} // namespace notice
