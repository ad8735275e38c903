// The layout properties that the game's three label loaders share.
#pragma once

#include "engine/layout/PropertyValue.h"
#include "engine/text/FontDefinition.h"

#include <optional>
#include <string_view>

namespace labelprops {

inline constexpr std::string_view kFontSize = "fontSize";
inline constexpr std::string_view kHorizontalAlignment = "horizontalAlignment";
inline constexpr std::string_view kDimensions = "dimensions";
inline constexpr std::string_view kFntFile = "fntFile";

/// The type of a label property, or nothing for another name: "fontSize", "horizontalAlignment" and "dimensions"
/// apply; "blendFunc", "fontName", "string", "verticalAlignment", the bitmap font "fntFile" and the theme's stroke
/// ("strokeColor", "strokeSize") are taken and ignored, since the game's labels draw every text from language keys
/// in the language's font, without stroke, and a bitmap label keeps its default font until its window names another.
/// Colour and opacity are every node's.
std::optional<engine::PropertySpec> spec(std::string_view name);
bool isLabelProperty(std::string_view name);

/// Applies a label property to any of the game's labels; false for a name that `spec` does not know.
template <class Label>
bool apply(Label& label, std::string_view name, const engine::PropertyValue& value)
{
    if (!isLabelProperty(name)) {
        return false;
    }
    if (name == kFontSize) {
        label.setFontSize(value.asFloat());
    } else if (name == kHorizontalAlignment) {
        label.setAlignment(static_cast<engine::TextHAlignment>(value.asInt()));
    } else if (name == kDimensions) {
        label.setDimensions(value.asSize());
    }
    return true;
}

} // namespace labelprops
