/*
 * Converts blend factors between their GL numbers and names. Both directions search the same
 * table, so a factor added there can be both written and read. A number outside the table is
 * written in decimal, and factorFromName reads it back as the same number.
 */
#include "engine/base/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct FactorName {
    uint32_t factor;
    std::string_view name;
};

// Each name must begin with "GL_", since factorFromName cuts off three characters to get the short
// form.
constexpr std::array kFactorNames{
    FactorName{blend::kZero, "GL_ZERO"},
    FactorName{blend::kOne, "GL_ONE"},
    FactorName{blend::kSrcColor, "GL_SRC_COLOR"},
    FactorName{blend::kOneMinusSrcColor, "GL_ONE_MINUS_SRC_COLOR"},
    FactorName{blend::kSrcAlpha, "GL_SRC_ALPHA"},
    FactorName{blend::kOneMinusSrcAlpha, "GL_ONE_MINUS_SRC_ALPHA"},
    FactorName{blend::kDstAlpha, "GL_DST_ALPHA"},
    FactorName{blend::kOneMinusDstAlpha, "GL_ONE_MINUS_DST_ALPHA"},
    FactorName{blend::kDstColor, "GL_DST_COLOR"},
    FactorName{blend::kOneMinusDstColor, "GL_ONE_MINUS_DST_COLOR"},
    FactorName{blend::kSrcAlphaSaturate, "GL_SRC_ALPHA_SATURATE"},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal takes its length from a alone and would
    // otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string BlendFunc::factorName(uint32_t factor)
{
    for (const auto& entry : kFactorNames)
        if (entry.factor == factor)
            return std::string(entry.name);
    return std::to_string(factor);
}

std::optional<uint32_t> BlendFunc::factorFromName(std::string_view name)
{
    // Blanks at both ends are dropped, so a half of "GL_ONE, GL_ZERO" cut at the comma still
    // matches.
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
        name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
    for (const auto& entry : kFactorNames)
        if (equalsIgnoringCase(name, entry.name) || equalsIgnoringCase(name, entry.name.substr(3)))
            return entry.factor;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The number must use up the whole text: "770" gives 770, which is kSrcAlpha, while "770x",
    // "-1" and a value too large for 32 bits give nothing.
    if (error == std::errc() && end == name.data() + name.size() && !name.empty())
        return value;
    return std::nullopt;
}

std::string BlendFunc::toString() const
{
    return fmt::format("{}, {}", factorName(src), factorName(dst));
}

} // namespace engine
