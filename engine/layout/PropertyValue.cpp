/*
 * Turns an attribute's text into a typed value, choosing the parser by the type in the property's
 * spec. parse hands the text to parseStorage, which answers the variant alternative that belongs
 * to the type, or nothing, and then tags the result with that type. Ranges and choices are checked
 * here, so a loader need not check them again.
 */
#include "engine/layout/PropertyValue.h"

namespace engine {

namespace {

constexpr int kByteMax = 255;

std::optional<PropertyValue::Storage> parseStorage(std::string_view text, const PropertySpec& spec)
{
    switch (spec.type) {
    case PropertyType::Check:
        if (auto value = layout::parseBool(text))
            return *value;
        return std::nullopt;
    case PropertyType::Integer:
        if (auto value = layout::parseInt(text))
            return *value;
        return std::nullopt;
    case PropertyType::Float:
        if (auto value = layout::parseFloat(text))
            return *value;
        return std::nullopt;
    case PropertyType::Byte:
        // The value stays an int, so asInt reads it; "255" passes, "256" and "-1" give nothing.
        if (auto value = layout::parseInt(text); value && *value >= 0 && *value <= kByteMax)
            return *value;
        return std::nullopt;
    case PropertyType::Point:
        // Only a Point must have two words: "5" stops here as a Point, but as a ScaleLock it
        // enters below and goes straight to parsePair.
        if (layout::splitWords(text).size() != 2)
            return std::nullopt;
        [[fallthrough]];
    case PropertyType::ScaleLock:
        if (auto value = layout::parsePair(text))
            return *value;
        return std::nullopt;
    case PropertyType::Size:
        // Zero is a valid side, a negative one is not: "0 20" passes and "-1 20" gives nothing.
        if (auto value = layout::parsePair(text); value && value->x >= 0 && value->y >= 0)
            return Size(value->x, value->y);
        return std::nullopt;
    case PropertyType::Color3:
        if (auto value = layout::parseColor(text))
            return Color3B{value->r, value->g, value->b};
        return std::nullopt;
    case PropertyType::Color4:
        if (auto value = layout::parseColor(text))
            return *value;
        return std::nullopt;
    case PropertyType::Blend:
        if (auto value = layout::parseBlendFunc(text))
            return *value;
        return std::nullopt;
    case PropertyType::Insets:
        if (auto value = layout::parsePadding(text))
            return *value;
        return std::nullopt;
    case PropertyType::IntegerLabeled:
        // Names are tried before numbers, and a number must be the value of some choice. With
        // "left" = 0 as the only choice, "left" and "0" both give 0, while "7" gives nothing.
        for (const PropertyChoice& choice : spec.choices)
            if (choice.name == text)
                return choice.value;
        if (auto value = layout::parseInt(text))
            for (const PropertyChoice& choice : spec.choices)
                if (choice.value == *value)
                    return *value;
        return std::nullopt;
    case PropertyType::Handler:
        // A handler needs a name, whereas the text types below accept an empty string.
        if (text.empty())
            return std::nullopt;
        return std::string(text);
    case PropertyType::Text:
    case PropertyType::SpriteFrame:
    case PropertyType::FntFile:
    case PropertyType::FontName:
        return std::string(text);
    }
    return std::nullopt;
}

} // namespace

std::optional<PropertyValue> PropertyValue::parse(std::string_view text, const PropertySpec& spec)
{
    std::optional<Storage> storage = parseStorage(text, spec);
    if (!storage)
        return std::nullopt;
    return PropertyValue(spec.type, std::move(*storage));
}

} // namespace engine
