// The world's tile map: a staggered map of 751 columns x 3001 rows of 256 x 144 diamonds (the 1501 x 3001 world
// positions), with a "ground" layer and a "tile" layer of features, made from "map/world.xml" and the tile drawings
// beside it.
//
//   <world file="map.tmx" columns="751" rows="3001" seed="1501">
//     <tileset name="ground" layer="ground" image="map/ground.png" tileWidth="256" tileHeight="144">
//       <terrain name="grass" type="space" svg="tiles/grass.svg" base="#6f9a3a">
//         <tile spot="12"/> <tile spot="40"/>      (each tile: the terrain's parameters and its own)
//       </terrain>
//     </tileset>
//     <tileset name="features" layer="tile" ...> ... </tileset>
//   </world>
//
// Terrain types: "space" is open ground (the game then looks at the feature layer), "stop" cannot be settled.
#pragma once

#include "tools/content/Problems.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct MapTileSpec {
    std::filesystem::path svg;
    std::map<std::string, std::string> parameters;
    int line = 0;
};

struct MapTerrainSpec {
    std::string name;
    /// The text key the map file names the terrain by, so that the game can show it; the name when absent.
    std::string text;
    std::string type;
    std::vector<MapTileSpec> tiles;
};

struct MapTileSetSpec {
    std::string name;
    std::string layer;
    std::string image;
    int tileWidth = 0;
    int tileHeight = 0;
    std::vector<MapTerrainSpec> terrains;
};

struct WorldSpec {
    std::filesystem::path source;
    std::string file = "map.tmx";
    int columns = 0;
    int rows = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    uint32_t seed = 0;
    std::vector<MapTileSetSpec> tileSets;
};

/// Reads the world's description; nothing (with the problems) when it is missing parts.
std::optional<WorldSpec> readWorld(const std::filesystem::path& file, Problems& problems);

/// The terrain index (within its tile set) and the tile variant that the generator puts at a tile, for each layer;
/// -1 for no tile. Pure: the same description gives the same world.
struct WorldCell {
    int ground = -1;
    int groundVariant = 0;
    int feature = -1;
    int featureVariant = 0;
};
class WorldGenerator {
public:
    /// False, naming the missing terrain, when the description lacks a terrain the generator places.
    bool prepare(const WorldSpec& spec, std::string& missing);
    WorldCell cellAt(int column, int row) const;

private:
    /// A noise field sampled on a coarse grid and read between its points: the fields change over thousands of map
    /// points, so that sampling every tile would only cost time.
    struct Field {
        int columns = 0;
        int rows = 0;
        std::vector<double> values;
        double at(double column, double row) const;
    };
    Field sample(double cell, uint32_t salt) const;

    const WorldSpec* m_spec = nullptr;
    std::map<std::string, int> m_ground;
    std::map<std::string, int> m_features;
    std::vector<int> m_groundVariants;
    std::vector<int> m_featureVariants;
    /// Terrain indexes by role, in the order of the generator's names.
    std::vector<int> m_groundRole;
    std::vector<int> m_featureRole;
    Field m_wobble;
    Field m_moisture;
    Field m_height;
    Field m_woods;
};

struct WorldResult {
    bool built = false;
    bool kept = false;
};

/// Writes the map file and its tile set images when the description or its drawings changed.
WorldResult buildWorld(const WorldSpec& spec, const std::filesystem::path& outFolder,
                       const std::filesystem::path& stateFolder, Problems& problems);

} // namespace content
