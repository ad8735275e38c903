// How a system-font label sets its text: font, size, box, alignment, fill, stroke and shadow.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

struct FontShadow {
    bool enabled = false;
    Size offset{0, -2};
    float blur = 0;
    float opacity = 0;
    bool operator==(const FontShadow&) const = default;
};

struct FontStroke {
    bool enabled = false;
    Color3B color = colors::kBlack;
    float size = 0.5f;
    bool operator==(const FontStroke&) const = default;
};

struct FontDefinition {
    /// A family name; a family that is not installed falls back to the engine's default family.
    std::string fontName;
    float fontSize = 12;
    TextHAlignment alignment = TextHAlignment::Center;
    TextVAlignment vertAlignment = TextVAlignment::Top;
    /// (0, 0) fits the box to the text; a width wraps the lines inside it; a height fixes the box.
    Size dimensions;
    Color3B fontFillColor = colors::kWhite;
    FontShadow shadow;
    FontStroke stroke;

    bool operator==(const FontDefinition&) const = default;
};

} // namespace engine
