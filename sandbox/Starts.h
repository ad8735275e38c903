#pragma once
// What the sandbox gives a player it has not seen: a fresh city (`new`) or a city long played (`veteran`).

#include "sandbox/Player.h"
#include "sandbox/Tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

/// New: a fresh city at the tutorial's start. Veteran: a grown city. Battle: the veteran back from a lost battle,
/// with wounded in the hospital and the city burning.
enum class Start { New, Veteran, Battle };

/// "new" or "veteran"; nothing for another text.
std::optional<Start> parseStart(std::string_view text);
const char* startName(Start start);

/// The building types of the city that the rules name.
namespace BuildingType {
inline constexpr int32_t Main = 400000;
inline constexpr int32_t Consulate = 402000;
inline constexpr int32_t College = 403000;
inline constexpr int32_t Depot = 404000;
inline constexpr int32_t Hospital = 411000;
inline constexpr int32_t Mint = 412000;
inline constexpr int32_t LumberYard = 413000;
inline constexpr int32_t IronMine = 414000;
inline constexpr int32_t Farm = 415000;
inline constexpr int32_t Watchtower = 417000;
inline constexpr int32_t Wall = 419000;
inline constexpr int32_t InfantryCamp = 423000;
inline constexpr int32_t CavalryCamp = 424000;
inline constexpr int32_t RifleCamp = 425000;
inline constexpr int32_t ArtilleryCamp = 426000;
inline constexpr int32_t ParadeGround = 427000;
inline constexpr int32_t Shrine = 428000;
inline constexpr int32_t Forge = 429000;
/// No build list offers it: only a start gives it.
inline constexpr int32_t LevyHall = 430000;
/// The hall of the stage challenges; as the levy hall, only a start gives it.
inline constexpr int32_t ChallengeHall = 431000;
} // namespace BuildingType

/// Queue ids with a fixed meaning to the client.
namespace QueueId {
inline constexpr int32_t BaseBuild = 20000; // always there; without it nothing can be built
inline constexpr int32_t FirstExtraBuild = 21000;
inline constexpr int32_t SecondExtraBuild = 21001;
inline constexpr int32_t VipBuild = 21002;
/// The sandbox's own slots of the other queue types: this plus the queue type.
inline constexpr int32_t TypedBase = 30000;
} // namespace QueueId

/// Queue types.
namespace QueueType {
inline constexpr int32_t Building = 0;
inline constexpr int32_t Infantry = 1;
inline constexpr int32_t Cavalry = 2;
inline constexpr int32_t Rifles = 3;
inline constexpr int32_t Artillery = 4;
inline constexpr int32_t Traps = 5;
inline constexpr int32_t Healing = 6;
inline constexpr int32_t Research = 9;
} // namespace QueueType

/// The first tutorial step, and the step that marks the tutorial done.
inline constexpr int32_t kFirstGuideStep = 3070001;
inline constexpr int32_t kGuideDone = 3079999;

/// Width of the world map in tiles: a tile's index is x + y * width.
inline constexpr int32_t kWorldWidth = 1501;
inline constexpr int32_t kWorldHeight = 3001;

/// Experience needed for the next level: the "exp" of the level's "player_level" row, or the sandbox's own curve
/// when the table has none.
int32_t experienceForLevel(const Tables& tables, int32_t level);

/// The name of a new player whose account names no one.
std::string madeUpName(const std::string& uid);

/// A new player of the given start. `serial` counts players, to give each city a tile of its own.
Player makePlayer(Start start, const std::string& uid, const std::string& openId, int64_t now, int64_t serial,
                  const Tables& tables, std::vector<std::string>* gaps = nullptr);

} // namespace sandbox
