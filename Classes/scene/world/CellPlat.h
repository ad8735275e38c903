// The claim on one spot of the conflict area: which large city holds it and how strongly.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

struct CellPlat {
    /// The claiming owner's level.
    int level = 0;
    /// The claiming owner's alliance id, or the owner's own id when he has no alliance.
    std::string ownerKey;
    /// The spot lies under the claiming city itself.
    bool core = false;
    double claimTime = 0;
    /// The index of the claiming city.
    int cityIndex = 0;

    /// Whether a claim by `other` takes the spot from this one.
    bool losesTo(const CellPlat& other) const;
    /// Takes the other claim's owner, level, time and city; a core claim also takes the core flag.
    void takeFrom(const CellPlat& other);
};

namespace conflict_area {
/// Row width of the grid the conflict area is reckoned on (the map's tiles along its diamond axes).
inline constexpr int64_t kRow = 2252;
/// Sub-cells per tile along each axis.
inline constexpr int64_t kSub = 4;
/// The corner masks (`flatForthCell`) of the up-sampled cells around one owner's spots (keys u + v * kRow); cells
/// wholly inside (mask 15) are among them.
std::map<int64_t, int> cellMasks(const std::set<int64_t>& spots);
} // namespace conflict_area
