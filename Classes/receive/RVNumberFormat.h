#pragma once
// The grouped decimal text of every count shown to the player.

#include <cstdint>
#include <string>

/// The decimal text with "," before every group of three digits from the right, and "-" for a negative value.
std::string RV_CMD_ITOA(int32_t value);
