// The typed value of one layout property, as a loader receives it.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/layout/LayoutValues.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// How an attribute's text is read before a loader sees it.
enum class PropertyType {
    Check,          ///< "true" / "false"
    Integer,        ///< a whole number
    Float,          ///< a number
    Byte,           ///< 0 to 255
    Point,          ///< "x y"
    ScaleLock,      ///< "s" or "sx sy"
    Size,           ///< "w h"
    Color3,         ///< "#rrggbb" or "r g b"
    Color4,         ///< "#rrggbbaa" or "r g b a"
    Blend,          ///< "additive", "normal", or two factor names
    Text,           ///< any text, as it stands
    SpriteFrame,    ///< a sprite frame name or an image file
    FntFile,        ///< a bitmap font file
    FontName,       ///< a system font name
    IntegerLabeled, ///< one of a loader's named choices, or its number
    Insets,         ///< "all", "v h" or "top right bottom left"
    Handler,        ///< the name of an owner's handler
};

/// A named choice of an `IntegerLabeled` property ("left" = 0).
struct PropertyChoice {
    std::string_view name;
    int value;
};

/// What a loader knows about one property name.
struct PropertySpec {
    PropertyType type = PropertyType::Text;
    std::span<const PropertyChoice> choices = {};
};

/// A parsed attribute. The alternative held follows the property's type: Check → bool; Integer, Byte and
/// IntegerLabeled → int; Float → float; Point and ScaleLock → Vec2; Size → Size; Color3 → Color3B; Color4 → Color4B;
/// Blend → BlendFunc; Insets → Padding; the text types and Handler → std::string.
class PropertyValue {
public:
    using Storage =
        std::variant<bool, int, float, Vec2, Size, Color3B, Color4B, BlendFunc, layout::Padding, std::string>;

    PropertyValue(PropertyType type, Storage value) : m_type(type), m_value(std::move(value)) {}

    PropertyType type() const { return m_type; }
    bool asBool() const { return std::get<bool>(m_value); }
    int asInt() const { return std::get<int>(m_value); }
    float asFloat() const { return std::get<float>(m_value); }
    Vec2 asPoint() const { return std::get<Vec2>(m_value); }
    Size asSize() const { return std::get<Size>(m_value); }
    Color3B asColor3() const { return std::get<Color3B>(m_value); }
    Color4B asColor4() const { return std::get<Color4B>(m_value); }
    BlendFunc asBlendFunc() const { return std::get<BlendFunc>(m_value); }
    layout::Padding asInsets() const { return std::get<layout::Padding>(m_value); }
    const std::string& asString() const { return std::get<std::string>(m_value); }

    /// Reads `text` as `spec` says; nothing when it does not fit.
    static std::optional<PropertyValue> parse(std::string_view text, const PropertySpec& spec);

private:
    PropertyType m_type;
    Storage m_value;
};

} // namespace engine
