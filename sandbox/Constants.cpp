#include "sandbox/Constants.h"

#include <charconv>
#include <cstdlib>

namespace sandbox {
namespace {

struct Row {
    const char* key;
    std::array<const char*, kConstantValues> values;
};

// The sets the client takes in at login. Values are texts, as they travel; an empty text is an unset value.
const Row kStandardSets[] = {
    // k3: the alliance territory value.
    {"alliance_territory", {"", "", "5"}},
    {"func_switch", {"1"}},
    // Gold of: rename, abbreviation change, flag change, joining, creation (gold, main-building level), leader change.
    {"alliance_cost", {"500", "300", "200", "0", "200", "5", "1000"}},
    // k1: how many members may hold rank 4; k2: rank 3.
    {"alliance_set", {"8", "20"}},
    {"alliance_tips_refreshtime", {"300"}},
    // Carry load of one unit of each resource type.
    {"resources_weight", {"1", "1", "5", "20", "20", "1", "1"}},
    // Rally waiting times (k1 to k4) and their limits (k5, k6).
    {"world_rally", {"300", "900", "1800", "3600", "1", "4"}},
    // Which of the thirteen languages the settings offer (0 offers, any other value hides): those with texts,
    // English, simplified Chinese and French.
    {"language", {"0;0;1;1;0;1;1;1;1;1;1;1;1"}},
    {"invite_cost", {"100"}},
    {"worldmap_time", {"5", "10", "20", "30"}},
    {"worldmap_map", {"1", "2", "3", "4"}},
    // March speed factors.
    {"world_march", {"200", "2000", "1.0", "1.0", "1.0", "1.0"}},
    {"world_scout", {"60", "10"}},
    {"march", {"1"}},
    {"world_fire2", {"1800", "100", "10"}},
    {"world_fire1", {"600", "50", "10", "5"}},
    // k1: the area kept free of newcomers' cities.
    {"worldmap_city", {"700;1400;800;1600"}},
    // k3: seconds per stamina point recovered; k4: stamina an attack on a monster costs.
    {"monster", {"", "", "360", "10"}},
    {"worldmap_pve", {"1", "10"}},
    {"worldmap_pvenum", {"10", "10", "10", "10", "10", "10", "10", "10", "10", "10"}},
    // k2: seconds of a job that may be finished for free; k3, k4: the main building levels at which iron and silver
    // open; k6: the length of a production boost shown on the ring
    // (the boost itself runs a day less a second).
    {"building_base", {"1", "300", "5", "10", "1", "86400", "1", "1", "1"}},
    {"mail", {"300", "500", "30"}},
    // k1, k2: base and exponent of the price of time; k3 to k7: factors of training, building, research, traps,
    // healing.
    {"cd_gold", {"60", "20", "1", "1", "1", "1", "1"}},
    // k1 to k4: gold factors of wood, food, iron and silver (thousandths); k5, k6: amount tiers and their prices;
    // k7, k8: item count tiers and their prices.
    {"resource_cost",
     {"1000", "1000", "4000", "16000", "1000|10000|100000|1000000", "2|15|120|1000", "1|10|100", "20|180|1600"}},
    {"cd_cost", {"1", "1", "1", "1"}},
    // k3: the keep level at which the leaderboards open.
    {"ranking", {"", "", "6"}},
    // k3: the length of a war for the throne in seconds, shown while no end time is known (the world war rules run
    // it for seven days).
    {"king", {"", "", "604800"}},
    // Highest player level, highest building level, numbered options of the alliance check.
    {"player_max", {"60", "25", "4"}},
    {"function_on", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}},
    // k1: the most goods one purchase may take.
    {"shop", {"99"}},
    // The troop levy: k1 the cost items of its two modes, k3 the cost item, k4 the keep level of the second mode.
    {"forming", {"1;3", "", "200701", "10"}},
    {"position", {"1", "1", "1", "1"}},
};

} // namespace

Constants Constants::standard()
{
    Constants out;
    for (const Row& row : kStandardSets) {
        std::array<std::string, kConstantValues> values;
        for (int i = 0; i < kConstantValues; ++i) {
            values.at(i) = row.values.at(i) == nullptr ? "" : row.values.at(i);
        }
        out.set(row.key, values);
    }
    return out;
}

const ConstantSet* Constants::find(std::string_view key) const
{
    for (const auto& set : m_sets) {
        if (set.key == key) {
            return &set;
        }
    }
    return nullptr;
}

std::string Constants::value(std::string_view key, int n) const
{
    const ConstantSet* set = find(key);
    if (set == nullptr || n < 1 || n > kConstantValues) {
        return {};
    }
    return set->values.at(n - 1);
}

double Constants::number(std::string_view key, int n) const
{
    const std::string text = value(key, n);
    return std::strtod(text.c_str(), nullptr);
}

void Constants::set(std::string key, std::array<std::string, kConstantValues> values)
{
    for (auto& set : m_sets) {
        if (set.key == key) {
            set.values = std::move(values);
            return;
        }
    }
    m_sets.push_back({std::move(key), std::move(values)});
}

} // namespace sandbox
