// Integers as decimal text, the way the game's dictionaries and language keys hold them.
#pragma once

#include "engine/base/String.h"

#include <cstdint>
#include <string>

/// The decimal text of the number ("%d"), held by an autoreleased text object: valid until the end of the frame.
inline const char* RV_ITOA(int number)
{
    return engine::String::createWithFormat("%d", number)->getCString();
}

/// The same text as a copy that the caller keeps.
inline std::string RV_ITOA_S(int number)
{
    return std::to_string(number);
}

/// The number with exactly one decimal ("%.1f": 5 gives 5.0, 0.96 gives 1.0), held by an autoreleased text object:
/// valid until the end of the frame.
inline const char* RV_ITOA_V1(double number)
{
    return engine::String::createWithFormat("%.1f", number)->getCString();
}

/// A short text of a large number: one decimal and a magnitude letter (1.5K, 2.0M).
std::string RV_ITOA_K(int64_t number);

/// The decimal text with a comma between every group of three digits: 12,000.
inline std::string RV_CMD_ITOA(int64_t number)
{
    // The magnitude as unsigned: the most negative number has no positive counterpart.
    const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return number < 0 ? "-" + text : text;
}

/// The decimal text of a 32-bit number with comma groups of three digits and a leading minus: -2,147,483,648.
inline std::string RV_CMD_ITOA_L(int32_t number)
{
    return RV_CMD_ITOA(static_cast<int64_t>(number));
}
