// How the records read a dictionary of the converters or a table row: by value, an absent key reading as the empty
// text, so as 0, 0.0 or false.
#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace dict_read {

/// True when the dictionary holds the key (whatever its value).
inline bool has(const engine::Dictionary* dict, std::string_view key)
{
    return dict && dict->objectForKey(key) != nullptr;
}

inline const engine::String& value(const engine::Dictionary* dict, std::string_view key)
{
    static const engine::String kEmpty;
    return dict ? dict->valueForKey(key) : kEmpty;
}

inline std::string text(const engine::Dictionary* dict, std::string_view key)
{
    return value(dict, key).getString();
}

/// The sign and leading decimal digits; 0 when there are none.
inline int32_t integer(const engine::Dictionary* dict, std::string_view key)
{
    return value(dict, key).intValue();
}

inline double number(const engine::Dictionary* dict, std::string_view key)
{
    return value(dict, key).doubleValue();
}

inline float single(const engine::Dictionary* dict, std::string_view key)
{
    return value(dict, key).floatValue();
}

/// False for "", "0" and "false".
inline bool flag(const engine::Dictionary* dict, std::string_view key)
{
    return value(dict, key).boolValue();
}

/// Truncates toward zero and clamps to the 32-bit range; NaN gives 0.
inline int32_t saturatingInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

/// Truncates toward zero into 0 .. 2^32 - 1; negative and NaN give 0.
inline uint32_t saturatingCount(double value)
{
    if (std::isnan(value) || value <= 0) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max())) {
        return std::numeric_limits<uint32_t>::max();
    }
    return static_cast<uint32_t>(value);
}

} // namespace dict_read
