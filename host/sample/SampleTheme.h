// The sample scene's look: wood, parchment and gilt, painted at start-up into sprite frames of their own, so that
// the sample needs nothing of the built content.
#pragma once

#include <string_view>

namespace host::sample_theme {

inline constexpr std::string_view kWood = "sample_wood.png";
inline constexpr std::string_view kParchment = "sample_parchment.png";
inline constexpr std::string_view kFrame = "sample_frame.png";
inline constexpr std::string_view kButton = "sample_button.png";
inline constexpr std::string_view kButtonPressed = "sample_button_pressed.png";
inline constexpr std::string_view kButtonDisabled = "sample_button_disabled.png";
inline constexpr std::string_view kField = "sample_field.png";
inline constexpr std::string_view kBarGroove = "sample_bar_groove.png";
inline constexpr std::string_view kBarFill = "sample_bar_fill.png";
inline constexpr std::string_view kCrest = "sample_crest.png";

/// Paints every frame above into the sprite-frame cache (once; later calls do nothing while they are cached).
void paint();

} // namespace host::sample_theme
