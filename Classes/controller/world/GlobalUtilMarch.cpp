// The world-map clock, distances, march times and the relic-ground path, and march progress on the client clock.
#include "controller/world/GlobalUtil.h"
#include "scene/world/DynamicTilePlat.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/ForcesController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MarchInfo.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <optional>
#include <string>

namespace {

/// Effects: march speed, and the extra march speed against monsters.
constexpr int kMarchSpeedEffect = 103;
constexpr int kMonsterMarchSpeedEffect = 107;
// Effects and configured rates count in hundredths: an effect of 25 adds 0.25 to the speed.
constexpr double kPercentFactor = 0.01;
/// The relic ground's centre and half-size in tiles.
const engine::Vec2 kRelicCentre(751, 1500);
constexpr float kRelicRadius = 26.0F;
constexpr float kTileHalfWidth = 256.0F;
constexpr float kTileHalfHeight = 144.0F;

/// Marches that come back silently: the placeholders of the march list.
bool isPlaceholderMarch(const std::string& id)
{
    return id == "1" || id == "2" || id == "3";
}

/// The kinds that turn round at once when they reach their target.
bool turnsAtArrival(const MarchInfo& march)
{
    return (march.marchType == MarchType::Plain && march.targetType == WORLD_CITY_BIG) ||
           march.marchType == MarchType::Scout || march.marchType == MarchType::Trade ||
           march.marchType == MarchType::Monster;
}

// The texts of one tip, as keys looked up in RegionalController; with withOwner the text also
// takes the march owner's name.
struct HomeTip {
    const char* title = nullptr;
    const char* text = nullptr;
    bool withOwner = false;
};

/// The tip of an own army back home, or none.
std::optional<HomeTip> homeTipOf(const MarchInfo& march)
{
    constexpr HomeTip kBattle{"200287", "200288", true};
    switch (march.targetType) {
    case WORLD_CITY_BIG:
        switch (march.marchType) {
        case MarchType::Plain:
        case MarchType::Rally:
        case MarchType::JoinRally:
        case MarchType::Gather:
        case MarchType::Encamp:
            // A lost battle brings the army home without a tip; checkMarchProcess still plays the
            // sound.
            if (march.lostBattle) {
                return std::nullopt;
            }
            return kBattle;
        case MarchType::Scout:
            return HomeTip{"200292", "200293", true};
        case MarchType::Trade:
            return HomeTip{"200300", "200297", false};
        case MarchType::Reinforce:
            return HomeTip{"200296", "200297", false};
        default:
            return std::nullopt;
        }
    case WORLD_CITY_SMALL:
    case WORLD_CITY_MONSTER:
        return kBattle;
    case WORLD_CITY_RESOURCE:
        return HomeTip{"200289", "200288", true};
    default:
        return std::nullopt;
    }
}

/// Starts the march's way home at `leaveTime`.
void turnHome(MarchInfo& march, double leaveTime)
{
    // The swap and the new state come before getParadeTimeHandle is asked, so it gets the march as
    // it stands on the way home. Leaving at 1000 with a way of 90 seconds gives an end of 1090 and
    // a marchTime of 90.
    std::swap(march.startIndex, march.targetIndex);
    march.state = march_state::kReturning;
    march.startTime = dict_read::saturatingInt(leaveTime);
    march.endTime = dict_read::saturatingInt(leaveTime + WorldNewManager::getInstance()->getParadeTimeHandle(march));
    // Taken from the two stored integers, so that the three fields agree, and widened to 64 bits
    // so that the subtraction cannot overflow.
    march.marchTime = static_cast<double>(int64_t{march.endTime} - march.startTime);
}

} // namespace

double GlobalUtil::localWholeSeconds()
{
    return std::floor(engine::Clock::get().wallSeconds());
}

double GlobalUtil::getTime()
{
    double time = localWholeSeconds() + WorldNewManager::getInstance()->clockOffset;
    // The offset can bring the sum to milliseconds: 1700000000123 is divided and then truncated to
    // 1700000000, while a sum of 1700000000 is below the limit and stays as it is.
    if (time > kMillisecondsFrom) {
        time /= 1000;
    }
    return std::trunc(time);
}

std::optional<engine::Vec2> GlobalUtil::mapPixelOf(const engine::Vec2& position)
{
    return DynamicTilePlat::getWinPtByNewViewPt(position);
}

double GlobalUtil::getDistanceHandle(const engine::Vec2& a, const engine::Vec2& b, bool /*firstBig*/,
                                     bool /*secondBig*/, bool /*secondThrone*/)
{
    return static_cast<double>(a.distance(b));
}

double GlobalUtil::getDistanceHandle(const WorldCityInfo& tile)
{
    // An anchor of 0 or less counts as none here, and the tile's own index is used.
    const uint32_t index = tile.mainIndex > 0 ? static_cast<uint32_t>(tile.mainIndex) : tile.cityIndex;
    return getDistanceHandle(WorldNewManager::getInstance()->selfPoint, WorldNewManager::getCityPosByCityIndex(index),
                             true, false, false);
}

double GlobalUtil::getDistanceHandle(const WorldCityInfo& a, const WorldCityInfo& b)
{
    const auto anchorOf = [](const WorldCityInfo& tile) {
        return tile.mainIndex != -1 ? static_cast<uint32_t>(tile.mainIndex) : tile.cityIndex;
    };
    return getDistanceHandle(
        WorldNewManager::getCityPosByCityIndex(anchorOf(a)), WorldNewManager::getCityPosByCityIndex(anchorOf(b)),
        WorldNewManager::checkFourTile(a.type), WorldNewManager::checkFourTile(b.type), b.type == WORLD_CITY_THRONE);
}

// The time is the distance times the configured rate, divided by a speed of 1 plus the effects.
// With a distance of 10, a factor of 1, a rate of 3000 and an effect of 25, that is 300 seconds
// over 1.25, so 240.
double GlobalUtil::getDistanceTime(double distance, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method, float speedFactor)
{
    double effect = RVUsualMeths::getEffectValueById(kMarchSpeedEffect, true);
    if (type == WORLD_CITY_MONSTER) {
        effect += RVUsualMeths::getEffectValueById(kMonsterMarchSpeedEffect, true);
    }
    double speed = 1 + effect * kPercentFactor;
    if (speed <= 0) {
        speed = 1; // a slow-down of 100 % or more would stop the march: time it without effects
    }
    const WorldAllConfig& config = WorldData::shared()->worldConfig;
    double seconds = 0;
    if (method == MARCH_METHOD_SCOUT) {
        // A scout's time comes from two rates of its own, and speedFactor has no part in it.
        seconds = config.scoutValues[0] * config.scoutValues[1] * distance * kPercentFactor / speed;
    } else {
        seconds = distance * speedFactor * config.marchValues[0] * kPercentFactor / speed;
    }
    return std::ceil(seconds);
}

int GlobalUtil::getDistanceTimeHelper(uint32_t from, uint32_t to, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method,
                                      int speedFactor)
{
    const double distance = getDistanceHandle(WorldNewManager::getCityPosByCityIndex(from),
                                              WorldNewManager::getCityPosByCityIndex(to), false, false, false);
    return dict_read::saturatingInt(getDistanceTime(distance, type, method, static_cast<float>(speedFactor)));
}

// Splits the way where it enters and leaves the black earth and adds up the stretches, each
// rounded up on its own. For a march other than a scout that starts and ends outside, stretches of
// 40, 20 and 10 seconds with a slow factor of 3 give 40 + 60 + 10 = 110.
double GlobalUtil::getDistanceTime(int32_t from, int32_t to, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method)
{
    WorldNewManager* store = WorldNewManager::getInstance();
    auto start = static_cast<uint32_t>(from);
    auto end = static_cast<uint32_t>(to);
    const auto target = store->tileRecords.find(end);
    // The end moves to the target's marchIndex before the black earth is checked, so the check and
    // the stretches use the same end. A target without a record keeps its own index.
    if (target != store->tileRecords.end() && target->second.marchIndex > 0) {
        end = static_cast<uint32_t>(target->second.marchIndex);
    }
    uint32_t enter = 0;
    uint32_t leave = 0;
    const auto stretch = [type, method](uint32_t a, uint32_t b, int factor) {
        // Widened so that the sum of three stretches cannot overflow an int.
        return int64_t{getDistanceTimeHelper(a, b, type, method, factor)};
    };
    if (!store->checkInBlackEarth(start, end, enter, leave)) {
        return static_cast<double>(stretch(start, end, 1));
    }
    const double factor = WorldData::shared()->worldConfig.marchValues[2];
    const int slowFactor = static_cast<int>(factor);
    int64_t seconds = 0;
    if (enter == start && leave == end) {
        seconds = static_cast<int64_t>(static_cast<double>(stretch(start, end, 1)) * factor);
    } else if (enter != start && leave == end) {
        seconds = stretch(start, enter, 1) + stretch(enter, end, slowFactor);
    } else if (enter == start) {
        seconds = stretch(start, leave, slowFactor) + stretch(leave, end, 1);
    } else {
        seconds = stretch(start, enter, 1) + stretch(enter, leave, slowFactor) + stretch(leave, end, 1);
    }
    return static_cast<double>(seconds);
}

std::vector<engine::Vec2> GlobalUtil::getCrossPointAtRelicGroundHandle(const engine::Vec2& start,
                                                                       const engine::Vec2& end)
{
    std::vector<engine::Vec2> path = {start, end};
    const std::optional<engine::Vec2> centre = mapPixelOf(kRelicCentre);
    if (!centre) {
        return path;
    }
    const engine::Vec2 c = *centre;
    // With a radius of 26 tiles the half axes of the diamond are 6656 and 3744 pixels.
    const float w = kTileHalfWidth * kRelicRadius;
    const float h = kTileHalfHeight * kRelicRadius;
    // Two points for each of the diamond's four sides. Each end reaches one pixel past its corner,
    // so neighbouring sides overlap and a line through a corner does not slip between them.
    const std::vector<engine::Vec2> sides = {
        c + engine::Vec2(-1, h + 1),  c + engine::Vec2(w + 1, -1), c + engine::Vec2(w + 1, 1),
        c + engine::Vec2(-1, -h - 1), c + engine::Vec2(1, -h - 1), c + engine::Vec2(-w - 1, 1),
        c + engine::Vec2(-w - 1, -1), c + engine::Vec2(1, h + 1),
    };
    std::vector<engine::Vec2> crossings = RVUsualMeths::getCrossPointList(sides, start, end);
    for (auto crossing = crossings.rbegin(); crossing != crossings.rend(); ++crossing) {
        const float distance = crossing->distance(start);
        // Each crossing goes before the first point farther from the start, which keeps the path
        // in travel order. With the end at 100 and crossings at 30 and 60, inserting 60 gives 0,
        // 60, 100, and then 30 gives 0, 30, 60, 100. The search is repeated for each crossing
        // because the insert invalidates iterators into the path.
        const auto after = std::find_if(path.begin(), path.end(),
                                        [&](const engine::Vec2& point) { return point.distance(start) > distance; });
        path.insert(after, *crossing);
    }
    return path;
}

double GlobalUtil::getFavoriteKeyString(int32_t index, int32_t server)
{
    constexpr int64_t kServerStride = 10000000;
    // Index 1234 on server 7 gives 70001234. Keys of different servers stay apart as long as the
    // indexes are from 0 to below the stride, and a double holds the sum exactly up to 2^53.
    return static_cast<double>(int64_t{index} + int64_t{server} * kServerStride);
}

bool GlobalUtil::checkMarchProcess(MarchInfo& march, float dt)
{
    const double now = getTime();
    // Marches of other owners are not turned round here; they are only tested for being back.
    if (march.ownerType != MarchInfo::kOwnMarch) {
        return march.state == march_state::kReturning && now + dt - 1 > march.endTime;
    }
    bool arrived = false;
    bool changed = false;
    if (march.state == march_state::kReturning) {
        // With a dt of 1 the test is now > endTime: a march that ends at 1000 has not arrived at
        // 1000, but has at 1001.
        arrived = now + dt - 1 > march.endTime;
    } else if (march.state == march_state::kAtTarget && march.targetType == WORLD_CITY_RESOURCE) {
        const double digEnd = march.getDigEndTime();
        if (digEnd < now - 1) {
            // The way home starts when the digging ended, not when this is noticed, so a late
            // check does not lengthen the trip. An end at 500 is noticed at 502 at the earliest,
            // and the march still leaves at 500.
            turnHome(march, digEnd);
            changed = true;
        }
    } else if (march.state == march_state::kOutbound && turnsAtArrival(march) && march.endTime < now - 1) {
        // The end time is passed by value, so turnHome can overwrite the field and still use the
        // old arrival as the departure.
        turnHome(march, march.endTime);
        changed = true;
    }

    int64_t soldiers = 0;
    for (const auto& [kind, army] : march.army) {
        soldiers += army.total;
    }
    // A placeholder or an army without soldiers comes home with no refresh, tip or sound, yet the
    // result still tells the caller to remove it.
    if (arrived && !isPlaceholderMarch(march.uuid) && soldiers > 0) {
        WorldNewManager::getInstance()->updateGlobalTroopRes(march.uuid);
        if (const std::optional<HomeTip> tip = homeTipOf(march)) {
            const RegionalController* texts = RegionalController::shared();
            const std::string text =
                tip->withOwner ? texts->getLangForKey1(tip->text, march.ownerName) : texts->getLangForKey(tip->text);
            RVUsualMeths::flyTip("march_icon.png", texts->getLangForKey(tip->title), text, 3.0F, 0.0F, true,
                                 std::numeric_limits<int32_t>::max());
        }
        SoundNewManager::sharedSound()->playEffects("w_march");
    }
    if (changed) {
        QueueNewManager::getInstance()->addMarchQueListInfo(march.uuid);
    }
    return arrived;
}

// The three parts are independent: a reply may hold soldiers, generals, gold or any mix of them,
// and a missing part leaves its data as it was.
void GlobalUtil::dealGlobalTroopsBack(engine::Ref* reply)
{
    const auto* dict = dynamic_cast<engine::Dictionary*>(reply);
    if (!dict) {
        return;
    }
    if (const auto* soldiers = dict->objectAs<engine::Array>("soldiers")) {
        for (const auto& element : *soldiers) {
            if (auto* army = dynamic_cast<engine::Dictionary*>(element.get())) {
                ForcesController::getInstance()->updateArmyFreeCount(army);
            }
        }
        // Posted once, after the whole list, so that observers find all the counts updated.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_troops_back");
    }
    WorldData* world = WorldData::shared();
    if (const auto* generals = dict->objectAs<engine::Array>("generals")) {
        std::list<std::string> returning;
        const auto powerOf = [world](const std::string& id) {
            const auto found = world->generals.find(id);
            return found == world->generals.end() ? 0 : found->second.getPower();
        };
        for (const auto& element : *generals) {
            const auto* idText = dynamic_cast<const engine::String*>(element.get());
            if (!idText || idText->getString().empty()) {
                continue;
            }
            const std::string& id = idText->getString();
            const auto general = world->generals.find(id);
            if (general == world->generals.end()) {
                continue; // a general this client does not hold gets no blank record and no slot
            }
            // The status is reset even when no commander slot is left for the general below.
            general->second.status = 0;
            const int power = powerOf(id);
            // Keeps the list from weakest to strongest, with equals in reply order: powers of 50,
            // 20, 50 and 30 become 20, 30, 50, 50.
            const auto stronger = std::find_if(returning.begin(), returning.end(),
                                               [&](const std::string& held) { return powerOf(held) > power; });
            returning.insert(stronger, id);
        }
        // Each free commander slot, in slot order, takes the next returning general.
        auto next = returning.begin();
        for (auto& [slot, general] : CommanderControl::getInstance()->commanderSlots) {
            // If the second and fourth of four slots are free and three generals return, the two
            // weakest fill them and the strongest gets none.
            if (next == returning.end()) {
                break;
            }
            if (general.empty()) {
                general = *next++;
            }
        }
    }
    if (dict_read::has(dict, "gold")) {
        world->playerInfo.gold = dict_read::integer(dict, "gold");
        if (world->isMainUiCreated) {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->updatePlayerGold(world->playerInfo.gold);
            }
        }
    }
}
