/*
 * Holds the table that tells a layout loader which label properties are known and how to read the
 * value of each. The apply template asks isLabelProperty first, so a name found here counts as
 * handled even when it has no effect on the label.
 */
#include "Ext/GUI/LabelProperties.h"

#include "engine/text/FontDefinition.h"

#include <array>

namespace labelprops {

namespace {

// Maps the words of a layout file to the engine's alignment numbers; apply casts the number
// straight back to the enum, so the values must stay the enum's own.
constexpr std::array kHorizontal{
    engine::PropertyChoice{"left", static_cast<int>(engine::TextHAlignment::Left)},
    engine::PropertyChoice{"center", static_cast<int>(engine::TextHAlignment::Center)},
    engine::PropertyChoice{"right", static_cast<int>(engine::TextHAlignment::Right)},
};
constexpr std::array kVertical{
    engine::PropertyChoice{"top", static_cast<int>(engine::TextVAlignment::Top)},
    engine::PropertyChoice{"center", static_cast<int>(engine::TextVAlignment::Center)},
    engine::PropertyChoice{"bottom", static_cast<int>(engine::TextVAlignment::Bottom)},
};

struct Entry {
    std::string_view name;
    engine::PropertySpec spec;
};

// Texts come from language keys and the font from the language, so the file's text, font and blending are taken
// and dropped.
const std::array kEntries{
    Entry{kFontSize, {engine::PropertyType::Float}},
    Entry{kHorizontalAlignment, {engine::PropertyType::IntegerLabeled, kHorizontal}},
    Entry{kDimensions, {engine::PropertyType::Size}},
    Entry{"verticalAlignment", {engine::PropertyType::IntegerLabeled, kVertical}},
    Entry{"string", {engine::PropertyType::Text}},
    Entry{"fontName", {engine::PropertyType::FontName}},
    Entry{"blendFunc", {engine::PropertyType::Blend}},
};

} // namespace

// Searches the table in order for an exact, case-sensitive match. "fontSize" gives a float type,
// "string" a text type that apply then leaves unused.
std::optional<engine::PropertySpec> spec(std::string_view name)
{
    for (const Entry& entry : kEntries) {
        if (entry.name == name) {
            return entry.spec;
        }
    }
    return std::nullopt;
}

// Asks the same table, so a property with a type is also one that apply accepts.
bool isLabelProperty(std::string_view name)
{
    return spec(name).has_value();
}

} // namespace labelprops
