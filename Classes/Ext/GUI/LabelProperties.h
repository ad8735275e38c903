// The layout properties that the game's three label loaders share.
#pragma once

#include "engine/layout/PropertyValue.h"

#include <optional>
#include <string_view>

namespace labelprops {

inline constexpr std::string_view kFontSize = "fontSize";
inline constexpr std::string_view kHorizontalAlignment = "horizontalAlignment";
inline constexpr std::string_view kDimensions = "dimensions";

/// The type of a label property ("fontSize", "horizontalAlignment", "dimensions", and the ignored "blendFunc",
/// "fontName", "string" and "verticalAlignment"), or nothing for another name. Colour and opacity are every node's.
std::optional<engine::PropertySpec> spec(std::string_view name);
bool isLabelProperty(std::string_view name);

} // namespace labelprops
