// Colours and blend functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr Color4B(Color3B c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr explicit Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr Color4F(Color3B c, float aa) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(aa) {}
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};
inline constexpr Color3B kRed{255, 0, 0};
inline constexpr Color3B kGreen{0, 255, 0};
inline constexpr Color3B kBlue{0, 0, 255};
inline constexpr Color3B kYellow{255, 255, 0};
inline constexpr Color3B kGray{166, 166, 166};
} // namespace colors

/// The blend factors, by their GL values, so that no header needs GL.
namespace blend {
inline constexpr uint32_t kZero = 0;
inline constexpr uint32_t kOne = 1;
inline constexpr uint32_t kSrcColor = 0x0300;
inline constexpr uint32_t kOneMinusSrcColor = 0x0301;
inline constexpr uint32_t kSrcAlpha = 0x0302;
inline constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t kDstAlpha = 0x0304;
inline constexpr uint32_t kOneMinusDstAlpha = 0x0305;
inline constexpr uint32_t kDstColor = 0x0306;
inline constexpr uint32_t kOneMinusDstColor = 0x0307;
inline constexpr uint32_t kSrcAlphaSaturate = 0x0308;
} // namespace blend

/// A source and destination factor pair; readable by name for property lists and tests.
struct BlendFunc {
    uint32_t src = blend::kOne;
    uint32_t dst = blend::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    /// "GL_ONE, GL_ONE_MINUS_SRC_ALPHA"
    std::string toString() const;
    /// The factor's GL name ("GL_SRC_ALPHA"), or its number for an unknown value.
    static std::string factorName(uint32_t factor);
    /// Parses "GL_SRC_ALPHA" or "SRC_ALPHA" (any case) or a decimal number; nothing for an unknown name.
    static std::optional<uint32_t> factorFromName(std::string_view name);
};

inline constexpr BlendFunc kBlendAlphaPremultiplied{blend::kOne, blend::kOneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAlphaNonPremultiplied{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{blend::kSrcAlpha, blend::kOne};
inline constexpr BlendFunc kBlendDisable{blend::kOne, blend::kZero};

} // namespace engine
