// The alliance flag pictures. A flag id is an index here plus one; only the first seven pictures differ.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 15> ALLIANCE_FLAG_NAMES = {
    "AllianceFlag_Angel", "AllianceFlag_Blood", "AllianceFlag_Death", "AllianceFlag_Fire",  "AllianceFlag_Snow",
    "AllianceFlag_Sun",   "AllianceFlag_Wolf",  "AllianceFlag_Angel", "AllianceFlag_Death", "AllianceFlag_Angel",
    "AllianceFlag_Angel", "AllianceFlag_Sun",   "AllianceFlag_Wolf",  "AllianceFlag_Angel", "AllianceFlag_Angel",
};
