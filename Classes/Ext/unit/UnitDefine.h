// Directions, actions and move kinds of the city's animated units, with the texts that name their frames.
#pragma once

#include <array>
#include <string_view>

namespace UnitDefine {

enum eUnitDirection : int {
    kDirNone = 0,
    kDirN = 1,
    kDirE = 2,
    kDirS = 3,
    kDirW = 4,
    kDirNE = 5,
    kDirNW = 6,
    kDirSE = 7,
    kDirSW = 8,
};

enum eUnitAction : int {
    kActionCustom = 0,
    kActionStand = 1,
    kActionAttack = 2,
    kActionDie = 3,
    kActionHurt = 4,
    kActionMove = 5,
};

enum eUnitMoveType : int {
    /// Round and round: back to the first point at once after the last.
    kMoveFlyover = 0,
    /// Back and forth.
    kMoveTour = 1,
};

inline constexpr std::array<std::string_view, 9> UNIT_DIRECTION_NAMES = {"None", "N",  "E",  "S", "W",
                                                                         "NE",   "NW", "SE", "SW"};
inline constexpr std::array<std::string_view, 9> UNIT_DIRECTION_ANGLES = {"None", "-90", "180", "90", "0",
                                                                          "-135", "-45", "135", "45"};
inline constexpr std::array<std::string_view, 6> UNIT_ACTION_NAMES = {"", "stand", "attack", "die", "hurt", "move"};

/// East-facing directions are drawn mirrored from the west-facing art.
constexpr eUnitDirection mirrored(eUnitDirection direction)
{
    switch (direction) {
    case kDirE:
        return kDirW;
    case kDirNE:
        return kDirNW;
    case kDirSE:
        return kDirSW;
    default:
        return direction;
    }
}

constexpr eUnitDirection opposite(eUnitDirection direction)
{
    switch (direction) {
    case kDirN:
        return kDirS;
    case kDirS:
        return kDirN;
    case kDirE:
        return kDirW;
    case kDirW:
        return kDirE;
    case kDirNE:
        return kDirSW;
    case kDirSW:
        return kDirNE;
    case kDirNW:
        return kDirSE;
    case kDirSE:
        return kDirNW;
    default:
        return kDirNone;
    }
}

constexpr std::string_view directionText(eUnitDirection direction, bool useAngle)
{
    const auto index = static_cast<size_t>(direction);
    if (index >= UNIT_DIRECTION_NAMES.size()) {
        return "";
    }
    return useAngle ? UNIT_DIRECTION_ANGLES[index] : UNIT_DIRECTION_NAMES[index];
}

} // namespace UnitDefine
