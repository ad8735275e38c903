#include "receive/RVNumberFormat.h"

#include <cstdlib>

std::string RV_CMD_ITOA(int32_t value)
{
    constexpr int kGroup = 3;
    // In 64 bits, so that the smallest value has a magnitude.
    std::string text = std::to_string(std::llabs(static_cast<int64_t>(value)));
    for (int at = static_cast<int>(text.size()) - kGroup; at > 0; at -= kGroup) {
        text.insert(static_cast<size_t>(at), ",");
    }
    return value < 0 ? "-" + text : text;
}
