#pragma once
// The world map's land as the client's map file has it: which tiles are impassable ("stop": mountains and lakes),
// so that no city is placed or moved onto one.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sandbox {

class Terrain {
public:
    /// The terrain of the map file in the content folder that holds `tableFolder` (or in that folder itself); all
    /// land is open when there is no readable map file. Read once for each folder.
    static const Terrain& forTables(const std::filesystem::path& tableFolder);

    /// Reads a map file; false (and all land open) when it cannot be read.
    bool load(const std::filesystem::path& mapFile);

    /// Whether the tile whose centre is the world position (x + y even) is impassable.
    bool blockedAt(int32_t x, int32_t y) const;
    /// Whether any of the four tiles around a city's point (x + y odd) is impassable.
    bool cityBlockedAt(int32_t x, int32_t y) const;

private:
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    /// One flag a tile, row by row.
    std::vector<uint8_t> m_blocked;
};

} // namespace sandbox
