/*
 * Parses a reply body and reads typed members from it, giving an empty optional where a member is
 * absent or has another type.
 */
#include "controller/online/ReplyFields.h"

#include <cstdint>
#include <limits>

namespace online {

nlohmann::json parseReply(std::string_view body)
{
    // The last argument turns exceptions off, so bad input yields a discarded value, which the
    // readers below treat as no object.
    return nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
}

std::optional<int> intField(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    // Must come before the signed case: is_number_integer is also true for unsigned values, and
    // one above the int64 range would turn negative there.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(kMost) ? kMost : static_cast<int>(value);
    }
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        // -3000000000 becomes -2147483648.
        return value > kMost ? kMost : value < kLeast ? kLeast : static_cast<int>(value);
    }
    return std::nullopt;
}

int intField(const nlohmann::json& object, std::string_view key, int fallback)
{
    // A saturated number is kept; the fallback stands in just for an absent or non-integer member.
    return intField(object, key).value_or(fallback);
}

std::optional<std::string> textField(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

} // namespace online
