/*
 * Parses a text once into a tree and hands out light readers over it. Each reader pairs a shared
 * pointer to the whole tree with a plain pointer to one value inside, so `item` and `at` copy no
 * JSON and a reader for a small part keeps the whole tree alive. A lookup that finds nothing gives
 * a reader without a value pointer, which reads as null; lookups can therefore be chained
 * unchecked and end in the caller's fallback.
 */
#include "engine/base/Json.h"

#include "engine/base/Log.h"
#include "engine/base/String.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace engine {

struct Json::Node {
    nlohmann::json value;
};

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // Sizes are compared first because this form of std::equal reads as many characters from `b`
    // as `a` has. The casts are needed because tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// The shared null that absent items point at.
const nlohmann::json& nullValue()
{
    static const nlohmann::json value;
    return value;
}

} // namespace

Json::Json() = default;
Json::~Json() = default;
Json::Json(const Json&) = default;
Json& Json::operator=(const Json&) = default;
// A move takes the tree but leaves the plain value pointer behind, so a moved-from reader may only
// be assigned to or destroyed.
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(Json&&) noexcept = default;

Json::Json(std::shared_ptr<const Node> root, const void* value) : m_root(std::move(root)), m_value(value) {}

namespace {
const nlohmann::json& valueOf(const void* value)
{
    return value ? *static_cast<const nlohmann::json*>(value) : nullValue();
}
// The address is kept in a reader, so the argument has to be an element of the tree, not a
// temporary.
const void* nodeOf(const nlohmann::json& value)
{
    return &value;
}
} // namespace

std::optional<Json> Json::parse(std::string_view text, std::string_view source)
{
    try {
        auto root = std::make_shared<Node>(Node{nlohmann::json::parse(text.begin(), text.end())});
        // Taken before the move below, which empties `root`. The node stays where it is, so the
        // address remains good.
        const void* top = &root->value;
        return Json(std::move(root), top);
    } catch (const nlohmann::json::parse_error& error) {
        logError("{}: malformed JSON at byte {}: {}", source, error.byte, error.what());
        return std::nullopt;
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double ("1e400") is refused by a different exception.
        logError("{}: malformed JSON: {}", source, error.what());
        return std::nullopt;
    }
}

Json::Type Json::type() const
{
    const auto& v = valueOf(m_value);
    if (v.is_boolean())
        return Type::Bool;
    if (v.is_number())
        return Type::Number;
    if (v.is_string())
        return Type::String;
    if (v.is_array())
        return Type::Array;
    if (v.is_object())
        return Type::Object;
    return Type::Null;
}

size_t Json::size() const
{
    const auto& v = valueOf(m_value);
    // nlohmann gives a number or a string the size 1, so only containers are asked.
    return v.is_array() || v.is_object() ? v.size() : 0;
}

Json Json::item(std::string_view key) const
{
    const auto& v = valueOf(m_value);
    if (!v.is_object())
        return {};
    const auto exact = v.find(key);
    if (exact != v.end())
        return Json(m_root, nodeOf(*exact));
    // The library keeps keys sorted, so among several that differ only in case the lowest wins:
    // with "Name" and "NAME" present, "name" finds "NAME".
    for (auto it = v.begin(); it != v.end(); ++it)
        if (equalsIgnoringCase(it.key(), key))
            return Json(m_root, nodeOf(it.value()));
    return {};
}

Json Json::at(size_t index) const
{
    const auto& v = valueOf(m_value);
    if (!v.is_array() || index >= v.size())
        return {};
    return Json(m_root, nodeOf(v[index]));
}

bool Json::has(std::string_view key) const
{
    // `item` gives null both for an absent key and for a member that holds null; `contains` tells
    // them apart, so {"a": null} has "a".
    return !item(key).isNull() || (isObject() && valueOf(m_value).contains(key));
}

// The keys come in sorted order, not in the order of the text.
std::vector<std::string> Json::keys() const
{
    std::vector<std::string> out;
    const auto& v = valueOf(m_value);
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it)
            out.push_back(it.key());
    return out;
}

std::string Json::asString(std::string_view fallback) const
{
    const auto& v = valueOf(m_value);
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number_integer())
        return std::to_string(v.get<long long>());
    if (v.is_number_unsigned())
        return std::to_string(v.get<unsigned long long>());
    if (v.is_number_float())
        return v.dump();
    if (v.is_boolean())
        return v.get<bool>() ? "true" : "false";
    return std::string(fallback);
}

long long Json::asInt(long long fallback) const
{
    const auto& v = valueOf(m_value);
    if (v.is_number_integer())
        return v.get<long long>();
    if (v.is_number_unsigned())
        return static_cast<long long>(v.get<unsigned long long>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A NaN would fail both range tests below and reach the cast, which is undefined for it.
        if (!std::isfinite(d))
            return fallback;
        // Saturates, as a numeric string does: a number past the range has no whole value to convert to.
        constexpr double kBound = 9223372036854775808.0; // 2^63
        // 2^63 is exact as a double and one past LLONG_MAX, hence >= here; the lower test is
        // strict because -2^63 is itself a long long. What remains is cut towards zero: -2.9 gives
        // -2.
        if (d >= kBound)
            return LLONG_MAX;
        if (d < -kBound)
            return LLONG_MIN;
        return static_cast<long long>(d);
    }
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    // A string does not use the fallback, whatever it holds: the conversion's own answer is
    // returned.
    if (v.is_string())
        return String::toLong(v.get_ref<const std::string&>());
    return fallback;
}

double Json::asDouble(double fallback) const
{
    const auto& v = valueOf(m_value);
    if (v.is_number())
        return v.get<double>();
    if (v.is_string())
        return String::toDouble(v.get_ref<const std::string&>());
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    return fallback;
}

bool Json::asBool(bool fallback) const
{
    const auto& v = valueOf(m_value);
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_number())
        return v.get<double>() != 0;
    if (v.is_string())
        return String::toBool(v.get_ref<const std::string&>());
    return fallback;
}

std::string Json::dump() const
{
    // A text that is not valid UTF-8, as a peer's may be, is written with its bad bytes replaced rather than
    // stopping the program.
    return valueOf(m_value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
