/*
 * Shows a march on the world map as groups of walking, fighting and dying soldiers, together with
 * the arrows and stones they shoot. A MarchTroopAni holds one SquareArray for each soldier type
 * from 1 to 4 in the march, and that holds one SoldierAni per grid cell, whose sprites are
 * children of the troop's sprite. An attack spreads the soldiers along waypoints, and each one
 * starts to fight when its path is used up. The classes keep the march's uuid and look the record
 * up when needed, so they must cope with its absence. Positions, directions and casualties are
 * worked out in `troop_geometry`, flight paths in `shot_flight`.
 */
#include "scene/world/MarchTroopAni.h"

#include "Ext/RVMathMeths.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/WorldConstants.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MarchInfo.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
/// The rotation of a formation point uses this value of pi.
constexpr double kFormationPi = 3.14159265;
/// The half height of a tile: soldiers come into view and stand this far below a tile's centre.
constexpr float kHalfTileHeight = 72;
/// A soldier is out of sight until it is this far (the length of (35, 35)) past its begin tile.
constexpr float kHiddenMargin = 49.497F;
constexpr float kFadeInRange = 20;
constexpr float kFadeInSeconds = 0.5F;
constexpr float kSoldierFrameSeconds = 0.1F;
constexpr float kDeathFadeSeconds = 2.2F;
constexpr float kLegPointsPerSecond = 60;
constexpr float kLongestLeg = 6;
constexpr float kShortestLeg = 0.1F;
constexpr float kArcherLastPause = 0.7F;
constexpr float kReachSquared = 4900;
constexpr int kSoldierTouchPriority = 3;
constexpr int kZOrderBase = 1000;
constexpr int kPlaceholderZ = 1;
constexpr std::string_view kPlaceholderFrame = "a030_0_S_attack_0.png";
constexpr int kWagonHoldFrames = 15;
constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

constexpr BatchTagType kFireItem = 22;
constexpr BatchTagType kImpactItems[] = {18, 19, 20, 22};

/// The march that a troop, formation or soldier shows, while the controller still holds it.
const MarchInfo* liveMarch(const std::string& uuid)
{
    // The pointer leads into the controller's own container, so it should be used at once and not
    // stored: the march may be gone by the next frame.
    const auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(uuid);
    return found == marches.end() ? nullptr : &found->second;
}

// Gives 0 to n - 1. For n of 0 or less it gives 0, which avoids a division by zero, but a caller
// that uses the result as an index still needs a container that is not empty.
int lrandBelow(int n)
{
    return n > 0 ? static_cast<int>(static_cast<unsigned long>(lrand48()) % static_cast<unsigned>(n)) : 0;
}

// Coordinates are stored as rounded text and read back as integers by recordPoint, so waypoints
// lie on whole points: 12.6 comes back as 13.
engine::Dictionary* pointRecord(const engine::Vec2& point)
{
    auto* record = engine::Dictionary::create();
    record->setObject(engine::String::create(troop_geometry::wholeText(point.x)), "x");
    record->setObject(engine::String::create(troop_geometry::wholeText(point.y)), "y");
    return record;
}

engine::Vec2 recordPoint(const engine::Dictionary* record)
{
    return {static_cast<float>(dict_read::integer(record, "x")), static_cast<float>(dict_read::integer(record, "y"))};
}

engine::Dictionary* spreadTarget(const engine::Vec2& point, double direction)
{
    auto* record = pointRecord(point);
    record->setObject(engine::String::create(troop_geometry::wholeText(direction)), "direction");
    return record;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------------------------------

namespace troop_geometry {

// A negative index becomes 0, as the cast to unsigned would otherwise turn it into a huge one.
engine::Vec2 mapPointOfIndex(int32_t index)
{
    return GlobalPlatScene::mapPointOfIndex(static_cast<uint32_t>(std::max(index, 0)));
}

namespace {
/// B and F of a march: (0, 72) or (0, 0) below the begin and the finish tile.
std::pair<float, float> pointDrops(const MarchInfo& march)
{
    float begin = kHalfTileHeight;
    float finish = 0;
    if (march.state == march_state::kReturning) {
        begin = 0;
        finish = kHalfTileHeight;
    }
    // A target of four tiles gets the drop at its own end as well. Outbound, the pair goes from
    // (72, 0) to (72, 72); returning, from (0, 72) to (72, 72).
    if (WorldNewManager::checkFourTile(march.targetType)) {
        if (march.state == march_state::kOutbound) {
            finish = kHalfTileHeight;
        } else {
            begin = kHalfTileHeight;
        }
    }
    return {begin, finish};
}
} // namespace

engine::Vec2 beginPoint(const MarchInfo& march)
{
    return mapPointOfIndex(MarchTroopAni::getBeginIndex(march)) + engine::Vec2(0, pointDrops(march).first);
}

engine::Vec2 finishPoint(const MarchInfo& march)
{
    return mapPointOfIndex(MarchTroopAni::getFinishIndex(march)) + engine::Vec2(0, pointDrops(march).second);
}

// The first band ends below 10000 and the second includes 50000. Type 2 with 50000 soldiers thus
// gets 2 rows of 3 with a spacing of 40, and with 50001 it gets 2 rows of 5. A type outside 1 to 4
// gets the default size.
FormationSize formationSize(int soldierType, int total)
{
    constexpr int kSmall = 10000;
    constexpr int kLarge = 50000;
    const int band = total < kSmall ? 0 : (total <= kLarge ? 1 : 2);
    // rows × columns by band, and the row spacing.
    struct Row {
        int sizes[3][2];
        int spacing;
    };
    static constexpr Row kSizes[] = {
        {{{1, 4}, {2, 5}, {3, 6}}, 40},
        {{{1, 3}, {2, 3}, {2, 5}}, 40},
        {{{1, 4}, {2, 5}, {3, 6}}, 40},
        {{{1, 1}, {1, 2}, {1, 3}}, 50},
    };
    if (soldierType < 1 || soldierType > 4) {
        return {};
    }
    const Row& row = kSizes[soldierType - 1];
    return {row.sizes[band][0], row.sizes[band][1], row.spacing};
}

// Turns the point (depth, side), moved by `offset`, around the troop's origin by `angle` degrees.
// Depth 40, side 0, offset (5, 0) and angle 90 give (0, 45). The x of the moved point has to be 0
// or more, because the arcsine finds the point's own angle only on that half of the plane.
engine::Vec2 soldierPosition(int depth, int side, float angle, const engine::Vec2& offset)
{
    const int x = static_cast<int>(static_cast<float>(depth) + offset.x);
    const int y = static_cast<int>(static_cast<float>(side) + offset.y);
    const double r = std::hypot(static_cast<double>(x), static_cast<double>(y));
    // At the origin there is no direction to turn, and `y / r` below would divide by zero.
    if (r <= 0) {
        return {};
    }
    const double phi = std::asin(y / r) * 180 / kFormationPi;
    const double turn = (angle + phi) * kFormationPi / 180;
    // The turn loses a little to rounding; a point that lands a hair short of a whole number keeps that number.
    const auto whole = [](double v) {
        constexpr double kNoise = 1e-6;
        return static_cast<float>(std::trunc(v + std::copysign(kNoise, v)));
    };
    return {whole(r * std::cos(turn)), whole(r * std::sin(turn))};
}

// The columns are centred on the line of march and the rows lie `spacing` apart along it. With
// height 80 and 4 columns the step is 20, so the sides are -30, -10, 10 and 30. The step is a
// whole-number division: 80 over 3 columns gives 26.
engine::Vec2 soldierPosByColAndRow(int row, int col, float angle, int cols, const engine::Vec2& offset, int height,
                                   int spacing)
{
    const float step = cols > 0 ? static_cast<float>(height / cols) : 0.0F;
    const int depth = row * spacing;
    const int side = static_cast<int>(static_cast<float>(1 - cols) * step / 2 + static_cast<float>(col) * step);
    return soldierPosition(depth, side, angle, offset);
}

// Picks one of five drawn directions and mirrors it for the other side. The angle is first brought
// into 0 to 360: -45 becomes 315, lies above the last band and gives "NW"; 90 gives "S"; 180 gives
// "W" mirrored.
Facing facingOf(float angle)
{
    const float a = std::fmod(angle + 360, 360.0F);
    struct Band {
        float upTo;
        const char* word;
        bool mirrored;
    };
    // Upper bounds, inclusive; the first band also takes 338 and above.
    static constexpr Band kBands[] = {
        {22, "W", false}, {68, "SW", false}, {112, "S", false}, {158, "SW", true},
        {202, "W", true}, {248, "NW", true}, {292, "N", false},
    };
    // A NaN fails each comparison below and would end up as "NW"; it gets the default facing
    // instead.
    if (std::isnan(a)) {
        return {};
    }
    if (a >= 338 || a < 0) {
        return {"W", false};
    }
    for (const Band& band : kBands) {
        if (a <= band.upTo) {
            return {band.word, band.mirrored};
        }
    }
    return {"NW", false};
}

// Turns real losses into a number of sprites, rounded down: 300 dead of 1000 with 10 sprites gives
// 3, while 50 dead of 1000 gives none. The product is formed in 64 bits, since large armies could
// overflow an int.
int dyingSprites(int dead, int sprites, int soldierCount)
{
    if (dead <= 0 || soldierCount <= 0) {
        // Without soldiers to lose there is no share to show.
        return 0;
    }
    int k = static_cast<int>(static_cast<long long>(dead) * sprites / soldierCount);
    if (dead != soldierCount && k == soldierCount) {
        k = soldierCount - 1;
    }
    // More dead than soldiers would ask for more sprites than the formation has.
    return std::clamp(k, 0, sprites);
}

// Finds the bend that splits the way from a to b into one straight and one diagonal stretch. From
// (0, 0) to (100, 30), pick 0 bends at (70, 0), going straight first, and another pick bends at
// (30, 30), going diagonally first. If the way is at least as high as it is wide, there is one
// bend, vertical first, and `pick` has no effect.
engine::Vec2 legCorner(const engine::Vec2& a, const engine::Vec2& b, int pick)
{
    const int dx = static_cast<int>(b.x - a.x);
    const int dy = static_cast<int>(b.y - a.y);
    if (std::fabs(b.x - a.x) > std::fabs(b.y - a.y)) {
        const float s = a.x > b.x ? -1.0F : 1.0F;
        const engine::Vec2 c1(a.x + s * static_cast<float>(std::abs(dy)), b.y);
        const engine::Vec2 c2(b.x - s * static_cast<float>(std::abs(dy)), a.y);
        return pick == 0 ? c2 : c1;
    }
    const float s = a.y > b.y ? -1.0F : 1.0F;
    return {a.x, b.y - s * static_cast<float>(std::abs(dx))};
}

std::string wholeText(double value)
{
    return fmt::sprintf("%.f", value);
}

// The places are relative to `cross`, the point where the march meets the fought tile, so they fit
// soldiers whose parent sprite stands there. `beginPt` is the fought tile's point. Melee troops
// get two places, archers the troop's own spot, and wagons a spot behind it.
AttackPlaces attackPlaces(int32_t targetType, const engine::Vec2& beginPt, const engine::Vec2& finishPt,
                          const engine::Vec2& cross, const engine::Vec2& velocity)
{
    constexpr float kMonsterNear = 0.6F;
    constexpr float kMonsterFar = 0.5F;
    constexpr engine::Vec2 kThroneCorner{320, 180};
    engine::Vec2 nearSize{51.2F, 28.8F};
    engine::Vec2 farSize{64, 36};
    if (targetType == WORLD_CITY_MONSTER) {
        nearSize = nearSize * kMonsterNear;
        farSize = farSize * kMonsterFar;
    } else if (targetType == WORLD_CITY_THRONE) {
        nearSize = kThroneCorner;
        farSize = kThroneCorner;
    }
    const auto corners = [](const engine::Vec2& s) {
        return std::array<engine::Vec2, 4>{engine::Vec2(-s.x, -s.y), engine::Vec2(-s.x, s.y), engine::Vec2(s.x, s.y),
                                           engine::Vec2(s.x, -s.y)};
    };
    const auto near = corners(nearSize);
    const auto far = corners(farSize);
    static constexpr float kFacings[] = {235, 130, 50, 310};

    // The corners on the side the troop comes from, by the direction from the fought tile back to its begin tile.
    const float a = std::fmod(RVMathMeths::get_angle(finishPt, beginPt) + 360, 360.0F);
    const float theta = static_cast<float>(std::atan2(1.0, 2.0) * kDegrees);
    int i = 0;
    int j = 1;
    // `i` picks a near corner and `j` a far one. With theta at about 26.57 degrees the cuts lie at
    // 26.57, 153.43, 243.43 and 333.43. A direction of 90 takes corners 3 and 0, the two with
    // negative y. Directions from 333.43 through 0 up to 26.57 keep the starting values 0 and 1,
    // the two with negative x.
    if (a >= theta && a < 180 - theta) {
        i = 3;
        j = 0;
    } else if (a >= 180 - theta && a < 270 - theta) {
        i = 2;
        j = 3;
    } else if (a >= 270 - theta && a < 360 - theta) {
        i = 1;
        j = 2;
    }
    const engine::Vec2 m = beginPt - cross;
    AttackPlaces places;
    places.melee = {SpreadPlace{m + near[i], kFacings[i]}, SpreadPlace{m + far[j], kFacings[j]}};

    if (targetType == WORLD_CITY_THRONE) {
        // The midpoints of the two edges of the throne's outline nearest to where the march meets it.
        auto outline = MarchTroopAni::throneOutline();
        // Each pass replaces one of the corner places set above. The edge it takes is erased from
        // the outline, so the second pass must settle on a different one and the melee troops do
        // not crowd at a single edge.
        for (size_t pass = 0; pass < places.melee.size() && outline.size() >= 2; ++pass) {
            size_t best = 0;
            int bestDist = 0;
            engine::Vec2 bestMid;
            float bestFacing = 0;
            // Two points in a row form one edge, hence the step of 2. An edge is also erased as a
            // pair, otherwise the later pairs would be shifted.
            for (size_t k = 0; k + 1 < outline.size(); k += 2) {
                const engine::Vec2 mid = (outline[k] + outline[k + 1]) / 2 + beginPt;
                const int dist = static_cast<int>(mid.distance(cross));
                if (k == 0 || bestDist == 0 || dist < bestDist) {
                    best = k;
                    bestDist = dist;
                    bestMid = mid;
                    bestFacing = RVMathMeths::get_angle(outline[k], outline[k + 1]) + 90;
                }
            }
            places.melee[pass] = {bestMid - cross, bestFacing};
            outline.erase(outline.begin() + static_cast<long>(best), outline.begin() + static_cast<long>(best) + 2);
        }
    }

    // The wagons stay 115.2 points behind, against the velocity. For velocity (3, 4), of length 5,
    // that is (-69.12, -92.16).
    constexpr float kBackDistance = 144 * 0.8F;
    // A troop that stands still has no direction to leave its wagons behind in: they stay at the troop.
    const engine::Vec2 back = velocity.length() > 0 ? velocity * (-kBackDistance / velocity.length()) : engine::Vec2();
    const float g = RVMathMeths::get_angle(beginPt, finishPt);
    places.archers = {{}, g};
    places.wagons = {back, g};
    return places;
}

} // namespace troop_geometry

// ---------------------------------------------------------------------------------------------------------------------
// SoldierAni
// ---------------------------------------------------------------------------------------------------------------------

SoldierAni::~SoldierAni()
{
    deleteSoldier();
}

// `position` is relative to the troop's sprite. The soldier starts out hidden, and update() shows
// it when it is due. The placeholder frame only gives the sprite something to start with, as
// doWalkHandle sets the real frames at once. The timer and the touch delegate registered here are
// taken back by deleteSoldier.
bool SoldierAni::init(engine::Sprite* troopSprite, int soldierType, float angle, const engine::Vec2& position,
                      const MarchInfo& march, int row, int col)
{
    m_parentSprite = troopSprite;
    m_soldierType = soldierType;
    m_angle = angle;
    m_homePos = position;
    m_marchId = march.uuid;
    m_paradeTag = march.paradeTag;
    m_row = row;
    m_col = col;
    m_sprite = RVReloadRes::create_sprite(kPlaceholderFrame);
    if (m_sprite && troopSprite) {
        troopSprite->addChild(m_sprite, kPlaceholderZ);
        m_sprite->setVisible(false);
    }
    doWalkHandle();
    engine::Director::getInstance().getScheduler().scheduleUpdate(this, 0, false);
    if (auto* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kSoldierTouchPriority, true);
    }
    return true;
}

// The three places are filled with facing, action and frame number: type 1 walking west starts
// with "soldier10_0_W_move_0.png". Type 3 has no case of its own and uses the default.
std::string SoldierAni::framePattern(int soldierType)
{
    switch (soldierType) {
    case 1:
        return "soldier10_0_%s_%s_%d.png";
    case 2:
        return "soldier20_0_%s_%s_%d.png";
    case 4:
        return "Wagon_0_%s_%s_%d.png";
    default:
        return "soldier60_0_%s_%s_%d.png";
    }
}

// The state picks the count: 8 frames to move, 12 to attack, 6 to die. Type 2 has 7 in each state.
// Frame numbers run from 0 to one below the count.
int SoldierAni::frameCount(int soldierType, int state)
{
    constexpr int kSpearmen = 2;
    if (soldierType == kSpearmen) {
        return 7;
    }
    static constexpr int kCounts[] = {8, 12, 6};
    return kCounts[std::clamp(state, 0, 2)];
}

void SoldierAni::doWalkHandle()
{
    m_state = kWalking;
    refreshAnimate(m_angle, kWalking);
}

void SoldierAni::updateDirection(float angle)
{
    m_angle = angle;
    refreshAnimate(angle, m_state);
}

// Builds the clip for a direction and a state, and also flips the sprite if the facing is a
// mirrored one. A frame that cannot be loaded is left out, which shortens the clip but does not
// stop it.
engine::Animate* SoldierAni::getAniByDireAndState(float angle, int state) const
{
    static constexpr const char* kWords[] = {"move", "attack", "die"};
    const troop_geometry::Facing facing = troop_geometry::facingOf(angle);
    const int clamped = std::clamp(state, 0, 2);
    const int frames = frameCount(m_soldierType, clamped);
    const std::string pattern = framePattern(m_soldierType);
    auto* animation = engine::Animation::create();
    for (int i = 0; i < frames; ++i) {
        engine::SpriteFrame* frame = RVReloadRes::load_resource(fmt::sprintf(pattern, facing.word, kWords[clamped], i));
        if (!frame) {
            continue;
        }
        // The wagon's last attack frame is held 15 times. With the 11 frames before it that makes
        // 26, or 2.6 seconds a round at 0.1 seconds each, the same as the interval of its stone
        // shots in doAttackHandle.
        const bool wagonHold = i == frames - 1 && clamped == kAttacking && m_soldierType == 4;
        for (int copy = 0; copy < (wagonHold ? kWagonHoldFrames : 1); ++copy) {
            animation->addSpriteFrame(frame);
        }
    }
    if (m_sprite) {
        m_sprite->setFlipX(facing.mirrored);
    }
    animation->setDelayPerUnit(kSoldierFrameSeconds);
    // The loop count goes by `m_state` and not by the `state` argument, so callers set `m_state`
    // first. The death clip has to end after one round, or the step that follows it in
    // refreshAnimate would not be reached.
    animation->setLoops(m_state == kDead ? 1 : kForever);
    return engine::Animate::create(animation);
}

// Restarts the soldier's clip. It stops whatever the sprite is doing, including a walk to a
// waypoint, and puts the sprite at `m_homePos`. A new movement therefore has to be started after
// this call and not before it.
void SoldierAni::refreshAnimate(float angle, int state)
{
    if (!m_sprite) {
        return;
    }
    m_sprite->stopAllActions();
    // A fade-in may just have been stopped halfway, which would leave the sprite half transparent.
    if (m_sprite->isVisible()) {
        m_sprite->setOpacity(255);
    }
    engine::Animate* animate = getAniByDireAndState(angle, state);
    if (animate) {
        animate->setTag(1);
        // The callback holds a reference to the soldier, so the object lives until its death clip
        // has ended and the fade-out can begin.
        if (m_state == kDead) {
            m_sprite->runAction(
                engine::Sequence::create(animate, engine::CallFunc::create([self = engine::RefPtr<SoldierAni>(this)] {
                                             self->playDeadAniFinish(nullptr);
                                         })));
        } else {
            m_sprite->runAction(animate);
        }
    }
    m_sprite->setPosition(m_homePos);
    setKingSpPos();
}

// Each frame, a visible soldier trails particles while walking and clears them otherwise, and a
// hidden one is checked for its time to appear. Nothing happens outside the world scene or once
// the sprite has left its parent.
void SoldierAni::update(float)
{
    if (!m_sprite || !m_sprite->getParent() ||
        SceneNewManager::getInstance()->getCurrentSceneId() != scene_id::kWorld || !GlobalPlatScene::instance()) {
        return;
    }
    if (m_sprite->isVisible()) {
        setKingSpPos();
        if (m_state == kDead) {
            // A dead soldier needs no more updates, so its timers end here.
            engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
        } else if (m_sprite->getOpacity() > 50) {
            if (m_state == kWalking) {
                addParitcleToBatch();
            } else {
                clearAllParticle();
            }
        }
        return;
    }
    const MarchInfo* march = liveMarch(m_marchId);
    if (!march) {
        return;
    }
    const engine::Vec2 p0 = troop_geometry::beginPoint(*march);
    const engine::Vec2 p1 = troop_geometry::finishPoint(*march);
    const engine::Vec2 here = m_parentSprite->getPosition() + m_sprite->getPosition();
    const float d0 = p0.distance(p1);
    const float d1 = here.distance(p1) - kHiddenMargin;
    // `d0` is the length of the whole march, `d1` the soldier's remaining way less the margin. On
    // a march of 500 points it shows once it is within about 549.5 of the finish. While more than
    // about 529.5 remain it fades in; nearer than that it was already on its way, and it appears
    // at full opacity.
    if (d1 < d0) {
        m_sprite->setVisible(true);
        if (d0 < d1 + kFadeInRange) {
            m_sprite->setOpacity(0);
            m_sprite->runAction(engine::FadeIn::create(kFadeInSeconds));
        } else {
            m_sprite->setOpacity(255);
        }
        // The sprite is visible now, so this call takes the first branch and goes no deeper.
        update(0);
    }
}

// Walks the soldier through its waypoints. Each leg takes the first record out of the array, and
// its closing callback calls this method again with the rest; an empty array starts the attack.
// The array is used up on the way, so each soldier needs its own. A soldier that has died
// meanwhile empties it, which ends the chain.
void SoldierAni::spreadSodierTo(engine::Ref* path)
{
    if (!path) {
        return;
    }
    auto* waypoints = dynamic_cast<engine::Array*>(path);
    if (m_state == kDead && waypoints) {
        waypoints->removeAllObjects();
        return;
    }
    if (!waypoints || !m_sprite) {
        return;
    }
    if (waypoints->count() > 0) {
        const engine::Vec2 target = recordPoint(RVUsualMeths::dynamciCaseDict(waypoints->objectAtIndex(0)));
        waypoints->removeObjectAtIndex(0);
        const engine::Vec2 from = m_sprite->getPosition();
        refreshAnimate(std::trunc(RVMathMeths::get_angle(target, from)), m_state);
        // Walking speed is 60 points a second: 180 points take 3 seconds, and 600 are cut from 10
        // to 6, which makes the soldier faster.
        float duration = std::min(
            static_cast<float>(std::abs(static_cast<int>(from.distance(target)))) / kLegPointsPerSecond, kLongestLeg);
        float pause = 0;
        // On the last leg type 3 waits until 0.7 seconds have passed: a leg of 0.3 seconds is
        // followed by a pause of 0.4, a leg of 0.7 or more by none.
        if (waypoints->count() == 0 && m_soldierType == 3) {
            pause = std::max(kArcherLastPause - duration, 0.0F);
        }
        // Without a minimum, the division by the duration below would be one by zero for a soldier
        // already at its waypoint.
        if (duration <= 0) {
            duration = kShortestLeg;
        }
        engine::RefPtr<engine::Array> rest(waypoints);
        m_sprite->runAction(
            engine::Sequence::create(engine::MoveTo::create(duration, target), engine::DelayTime::create(pause),
                                     engine::CallFunc::create([self = engine::RefPtr<SoldierAni>(this), rest] {
                                         self->spreadSodierTo(rest.get());
                                     })));
        // Moves the sprite ahead by a tenth of a second's share of the leg: one thirtieth of the
        // way for a leg of 3 seconds, the whole way for the shortest leg.
        m_sprite->setPosition(from + (target - from) / (duration * 10));
        // This must come after refreshAnimate, which puts the sprite at its home: set earlier, the
        // soldier would jump to the end of the leg instead of walking there.
        m_homePos = target;
        setKingSpPos();
        return;
    }
    doAttackHandle();
}

// Starts fighting on the spot. The current position becomes the home first, because refreshAnimate
// puts the sprite there. Types 3 and 4 also get timers for their shots; types 1 and 2 only play
// the clip.
void SoldierAni::doAttackHandle()
{
    if (!m_sprite) {
        return;
    }
    m_sprite->setOpacity(255);
    m_homePos = m_sprite->getPosition();
    m_state = kAttacking;
    refreshAnimate(m_angle, kAttacking);
    auto& scheduler = engine::Director::getInstance().getScheduler();
    if (m_soldierType == 3) {
        playAttackAni(0);
        playAttackAni(0);
        scheduler.schedule(this, &SoldierAni::playAttackAni, 1.3F, 5, 0);
    } else if (m_soldierType == 4) {
        scheduler.schedule(this, &SoldierAni::playStoneAttackAni, 2.6F, 3, 0.4F);
    }
}

void SoldierAni::showDeadAni(float delay)
{
    engine::Director::getInstance().getScheduler().schedule(this, &SoldierAni::doDeadHandle, delay, 1, 0);
}

// Dropping the timers stops further shots, the per-frame update and the timer that led here, so a
// soldier dies once. `m_state` is set before the refresh, which reads it to choose the single
// round and the closing callback.
void SoldierAni::doDeadHandle(float)
{
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    clearAllParticle();
    m_state = kDead;
    refreshAnimate(m_angle, kDead);
}

void SoldierAni::playDeadAniFinish(engine::Ref*)
{
    if (!m_sprite) {
        return;
    }
    m_sprite->runAction(
        engine::Sequence::create(engine::FadeTo::create(kDeathFadeSeconds, 0), engine::RemoveSelf::create()));
}

// Cuts the soldier's ties to the scheduler, the touch dispatcher and its running actions. Some of
// those actions hold a reference to the soldier and would keep it alive. It runs twice for a
// soldier in a formation, from the formation's destructor and from its own, so each step has to
// bear repetition.
void SoldierAni::deleteSoldier()
{
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (m_sprite) {
        m_sprite->stopAllActions();
    }
    if (auto* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    clearAllParticle();
}

// SquareArray passes the negated y, so a soldier with a smaller y is drawn in front: y of -30
// gives 1030, y of 30 gives 970.
void SoldierAni::updateZorder(int z)
{
    if (m_sprite) {
        m_sprite->setZOrder(z + kZOrderBase);
    }
}

engine::Vec2 SoldierAni::getCurrentPos() const
{
    return m_sprite ? m_sprite->getPosition() : engine::Vec2();
}

void SoldierAni::updatePos(const engine::Vec2& position)
{
    m_homePos = position;
    if (m_sprite) {
        m_sprite->setPosition(position);
    }
    refreshAnimate(m_angle, m_state);
}

// Packs the soldier's identity into decimal places: parade tag 2, type 3, row 1 and column 4 give
// 2314. This stays unique as long as row and column are below 10, and the largest formation has 3
// rows of 6.
int SoldierAni::getParticleTag() const
{
    return m_paradeTag * 1000 + m_soldierType * 100 + m_row * 10 + m_col;
}

// Chooses the particle set by the tile under the soldier. The sprite's position is relative to the
// troop, so the troop's own position is added before the tile is looked up. A tile without a
// record counts as ordinary ground.
std::string SoldierAni::getLandType() const
{
    if (m_sprite && m_sprite->getParent() && m_parentSprite) {
        const engine::Vec2 mapPoint = m_parentSprite->getPosition() + m_sprite->getPosition();
        const engine::Vec2 position = DynamicTilePlat::getNewViewPtByWinPt(mapPoint);
        const auto& tiles = WorldNewManager::getInstance()->tileRecords;
        const auto found = tiles.find(WorldNewManager::getCityIndexByCityPos(position));
        if (found != tiles.end() && found->second.terrainName == "200087") {
            return "ArmySpray";
        }
    }
    return "ArmySmoke";
}

void SoldierAni::addWarParticleToBatch(engine::Node* particle)
{
    auto* system = dynamic_cast<engine::ParticleSystem*>(particle);
    if (GlobalPlatScene* scene = GlobalPlatScene::instance(); scene && system) {
        scene->addWalkParticleToBatch(system, static_cast<uint32_t>(getParticleTag()));
    }
}

// A touch counts within 70 points, compared as squares (4900) to spare the root. It is first
// converted to the troop sprite's space, where the soldier's position is given. The sprite must
// exist; both callers check that first.
bool SoldierAni::withinReach(engine::Touch* touch) const
{
    const engine::Vec2 location =
        m_parentSprite ? m_parentSprite->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    const engine::Vec2 delta = m_sprite->getPosition() - location;
    return delta.x * delta.x + delta.y * delta.y < kReachSquared;
}

// A touch is claimed only while no window is open and the soldier is walking and clearly visible.
// onTouchEnded checks the distance again, so a finger that has slid away opens nothing.
bool SoldierAni::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    return m_sprite && PopupWindowManager::getInstance()->getCurrViewCount() < 1 && m_state == kWalking &&
           m_sprite->getOpacity() > 100 && withinReach(touch);
}

void SoldierAni::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (m_sprite && withinReach(touch)) {
        if (auto* scene = GlobalPlatScene::instance()) {
            scene->onTroopInfoShow(m_marchId, false);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// SquareArray
// ---------------------------------------------------------------------------------------------------------------------

SquareArray::~SquareArray()
{
    // Clearing the map alone might not end the soldiers, since callbacks of running actions can
    // hold references to them.
    for (auto& [key, soldier] : m_soldiers) {
        soldier->deleteSoldier();
    }
    m_soldiers.clear();
}

// The grid's size comes from the army's total for this type as the march holds it. `soldierCount`
// is kept only as the base for the share of sprites that die.
bool SquareArray::init(int soldierType, float angle, int soldierCount, engine::Sprite* troopSprite,
                       const engine::Vec2& offset, const MarchInfo& march)
{
    constexpr int kCell = 80;
    m_soldierType = soldierType;
    m_angle = angle;
    m_soldierCount = soldierCount;
    m_troopSprite = troopSprite;
    m_offset = offset;
    m_marchId = march.uuid;
    m_fourTileTarget = WorldNewManager::checkFourTile(march.targetType);
    m_deadCount = 0;
    const auto& army = MarchTroopAni::getPlat(march);
    const auto entry = army.find(soldierType);
    const auto size = troop_geometry::formationSize(soldierType, entry == army.end() ? 0 : entry->second.total);
    m_rows = size.rows;
    m_cols = size.cols;
    m_spacing = size.spacing;
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_cols; ++j) {
            const engine::Vec2 p = getSoldierPosByColAndRow(i, j, m_angle, m_rows, m_cols, m_offset, kCell, kCell);
            SoldierAni* soldier = SoldierAni::create(m_troopSprite, m_soldierType, m_angle, p, march, i, j);
            if (!soldier) {
                continue;
            }
            soldier->updateZorder(static_cast<int>(-p.y));
            // The key numbers the cells row by row: with 5 columns, row 1 and column 3 give 8.
            // spreadSquareTo gets row and column back by division and remainder, so both must use
            // the same `m_cols`.
            m_soldiers[i * m_cols + j] = soldier;
        }
    }
    return true;
}

engine::Vec2 SquareArray::getSoldierPosByColAndRow(int row, int col, float angle, int, int cols,
                                                   const engine::Vec2& offset, int, int height) const
{
    return troop_geometry::soldierPosByColAndRow(row, col, angle, cols, offset, height, m_spacing);
}

engine::Vec2 SquareArray::getSoldierPosition(int depth, int side, float angle, const engine::Vec2& offset) const
{
    return troop_geometry::soldierPosition(depth, side, angle, offset);
}

// Picks the dying soldiers at random and lets them fall one after another. With 10 sprites and 30
// dead of 100, three fall, after 0, about 1.27 and about 2.55 seconds. The step is 14 seconds
// shared by one more than the number of sprites.
void SquareArray::dokilledHandle(int dead)
{
    m_deadCount = dead;
    if (dead <= 0) {
        return;
    }
    const int sprites = m_rows * m_cols;
    const int k = troop_geometry::dyingSprites(dead, sprites, m_soldierCount);
    std::vector<int> keys;
    for (int key = 0; key < static_cast<int>(m_soldiers.size()); ++key) {
        keys.push_back(key);
    }
    while (static_cast<int>(keys.size()) > k) {
        keys.erase(keys.begin() + lrandBelow(static_cast<int>(keys.size())));
    }
    float delay = 0;
    for (int key : keys) {
        const auto found = m_soldiers.find(key);
        if (found != m_soldiers.end()) {
            found->second->showDeadAni(delay);
            delay += 14.0F / static_cast<float>(sprites + 1);
        }
    }
}

// Sends each soldier to a place around one of the targets, chosen at random. Types 3 and 4 keep
// their grid and move up in two legs; the others line up in a single row across the target's
// direction.
void SquareArray::spreadSquareTo(const engine::Array* targets)
{
    if (!targets || targets->count() == 0) {
        return;
    }
    constexpr int kCell = 80;
    constexpr int kWideCell = 150;
    constexpr int kWagonCell = 130;
    constexpr int kArcherHeight = 120;
    const int n = static_cast<int>(m_soldiers.size());
    std::vector<int> slots;
    for (int s = 0; s < n; ++s) {
        slots.push_back(s);
    }
    for (auto& [key, soldier] : m_soldiers) {
        const int i = key / m_cols;
        const int j = key % m_cols;
        const auto* target =
            RVUsualMeths::dynamciCaseDict(targets->objectAtIndex(lrandBelow(static_cast<int>(targets->count()))));
        const engine::Vec2 t = recordPoint(target);
        const float delta = dict_read::single(target, "direction");
        int slot = 0;
        // Each slot is taken out once drawn, so no two soldiers share a number in the row.
        if (!slots.empty()) {
            const int pick = lrandBelow(static_cast<int>(slots.size()));
            slot = slots[pick];
            slots.erase(slots.begin() + pick);
        }
        // The formation's offset, turned like the soldiers' places. Subtracting it lays the
        // formation around the target and not as far behind it as it marched behind the head of
        // the troop.
        const engine::Vec2 h2 = getSoldierPosition(0, 0, delta, m_offset);
        engine::Vec2 g;
        if (m_soldierType == 3 || m_soldierType == 4) {
            g = getSoldierPosByColAndRow(i, j, delta, m_rows, m_cols, m_offset, kCell, kCell);
        } else {
            // The row is wider at a target of four tiles: 10 soldiers stand 15 points apart there
            // and 8 points elsewhere.
            const int w = m_fourTileTarget ? kWideCell : kCell;
            g = getSoldierPosByColAndRow(0, slot, delta, 1, m_rows * m_cols, m_offset, w, w);
        }
        const engine::Vec2 l = t + (g - h2);
        // Stores the final direction. The legs turn the sprite by their own angles without
        // changing the stored one, so the soldier faces the target again when its attack begins.
        soldier->updateDirection(delta);
        engine::Vec2 g2 = g;
        if (m_soldierType == 4) {
            g2 = getSoldierPosByColAndRow(i, j, delta, m_rows, m_cols, m_offset, kWagonCell, kWagonCell);
        } else if (m_soldierType == 3) {
            // Type 3 closes up into two rows of half the soldiers each: with 10 of them `h` is 5,
            // and key 7 stands in row 1, column 2. The minimum of 1 keeps the division valid for a
            // single soldier.
            const int h = std::max(n / 2, 1);
            g2 = getSoldierPosByColAndRow(key / h, key % h, delta, 2, h, m_offset, kCell, kArcherHeight);
        }
        const engine::Vec2 l2 = t + (g2 - h2);
        auto* path = engine::Array::create();
        if (m_soldierType == 3 || m_soldierType == 4) {
            path->addObject(pointRecord(l));
            path->addObject(pointRecord(l2));
        } else {
            // The way is halved, and each half gets a bend of its own, so the soldiers take
            // different paths made of straight and diagonal stretches to their places.
            const engine::Vec2 c = soldier->getCurrentPos();
            const engine::Vec2 mid = (c + l) / 2;
            path->addObject(pointRecord(troop_geometry::legCorner(c, mid, lrandBelow(2))));
            path->addObject(pointRecord(mid));
            path->addObject(pointRecord(troop_geometry::legCorner(mid, l, lrandBelow(2))));
            path->addObject(pointRecord(l));
        }
        for (engine::Ref* record : *path) {
            dynamic_cast<engine::Dictionary*>(record)->setObject(engine::String::create("move"), "status");
        }
        soldier->spreadSodierTo(path);
    }
}

void SquareArray::doAttackHandle()
{
    for (auto& [key, soldier] : m_soldiers) {
        soldier->doAttackHandle();
    }
}

void SquareArray::doWalkHandle()
{
    for (auto& [key, soldier] : m_soldiers) {
        soldier->doWalkHandle();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// MarchTroopAni
// ---------------------------------------------------------------------------------------------------------------------

MarchTroopAni::~MarchTroopAni()
{
    m_squares.clear();
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        // The begin tile as the march has it now, or as it was kept when the record is gone.
        const MarchInfo* march = liveMarch(m_marchId);
        const int32_t begin = march ? getBeginIndex(*march) : m_beginIndex;
        for (BatchTagType item : kImpactItems) {
            scene->doDelBatchItem(item, static_cast<uint32_t>(begin));
        }
        // Its particles never end by themselves: a fire lit on a tile that is no longer the begin tile goes too.
        if (m_fireLit && m_beginIndex != begin) {
            scene->doDelBatchItem(kFireItem, static_cast<uint32_t>(m_beginIndex));
        }
    }
    deleteTroop();
}

// Formations are built from the record found by uuid, not from `march` itself. The march must
// therefore already be in the controller's list; otherwise the troop stays empty, though true is
// returned.
bool MarchTroopAni::init(const MarchInfo& march, engine::Sprite* troopSprite)
{
    m_marchId = march.uuid;
    m_troopSprite = troopSprite;
    m_beginIndex = getBeginIndex(march);
    m_attacking = 0;
    initTroop();
    return true;
}

// At the target the two ends change places. For a march from tile 100 to tile 200 this gives 100
// on the way out and 200 while it stands at the target, where getFinishIndex gives 100.
int32_t MarchTroopAni::getBeginIndex(const MarchInfo& march)
{
    return march.state == march_state::kAtTarget ? march.targetIndex : march.startIndex;
}

int32_t MarchTroopAni::getFinishIndex(const MarchInfo& march)
{
    return march.state == march_state::kAtTarget ? march.startIndex : march.targetIndex;
}

// The reference belongs to the given march and ends with it. `arrivalState` decides which of its
// two armies the troop shows.
const std::map<int32_t, MarchArmyInfo>& MarchTroopAni::getPlat(const MarchInfo& march)
{
    return march.arrivalState == 0 ? march.army : march.leaderArmy;
}

bool MarchTroopAni::isTroop(int soldierType) const
{
    const MarchInfo* march = liveMarch(m_marchId);
    return march && getPlat(*march).contains(soldierType);
}

// Places the types one behind the other in the order 1 to 4. The running offset starts at 5, and
// the wagons of type 4 get 15 points of extra room before them. The order matters, since each
// formation begins where the one before it ended.
void MarchTroopAni::initTroop()
{
    const MarchInfo* march = liveMarch(m_marchId);
    if (!march) {
        return;
    }
    const engine::Vec2 p0 = troop_geometry::beginPoint(*march);
    const engine::Vec2 p1 = troop_geometry::finishPoint(*march);
    const float angle = std::trunc(RVMathMeths::get_angle(p1, p0));
    m_squareOffsetX = 5;
    m_squareOffsetY = 0;
    static constexpr int kDepthKeys[] = {0, 3, 5, 8};
    constexpr int kWagonGap = 15;
    for (int type = 1; type <= 4; ++type) {
        if (!isTroop(type)) {
            continue;
        }
        if (type == 4) {
            m_squareOffsetX += kWagonGap;
        }
        addTroopByType(type, angle, getPlat(*march).at(type).total, m_troopSprite, kDepthKeys[type - 1]);
    }
}

// Replaces the formation of this type and moves the running offset on by its depth and a gap of
// 30: from 5, a formation of 80 leads to 115. The offset grows with each call and goes back only
// in initTroop.
void MarchTroopAni::addTroopByType(int soldierType, float angle, int count, engine::Sprite* troopSprite, int)
{
    const MarchInfo* march = liveMarch(m_marchId);
    if (!march) {
        return;
    }
    m_squares.erase(soldierType);
    SquareArray* square = SquareArray::create(
        soldierType, angle, count, troopSprite,
        engine::Vec2(static_cast<float>(m_squareOffsetX), static_cast<float>(m_squareOffsetY)), *march);
    if (!square) {
        return;
    }
    constexpr float kFormationGap = 30;
    m_squareOffsetX = static_cast<int>(static_cast<float>(m_squareOffsetX) +
                                       static_cast<float>(square->getSquareWeight()) + kFormationGap);
    m_squares[soldierType] = square;
}

// Starts the fight once; further calls do nothing until dowalkHandle has reset `m_attacking`. It
// works out the places, spreads the formations over them, begins the bombardment of large targets,
// lets the fallen die and lights the fire on the tile.
void MarchTroopAni::doattckHandle()
{
    if (m_attacking == 1) {
        return;
    }
    m_attacking = 1;
    const MarchInfo* march = liveMarch(m_marchId);
    if (!march) {
        return;
    }
    const bool fourTile = WorldNewManager::checkFourTile(march->targetType);
    const engine::Vec2 finishPt =
        troop_geometry::mapPointOfIndex(getFinishIndex(*march)) + engine::Vec2(0, kHalfTileHeight);
    // The fought tile's point. Only a target of four tiles is moved by half a tile here, which
    // differs from what beginPoint would give for other targets.
    const engine::Vec2 beginPt =
        troop_geometry::mapPointOfIndex(getBeginIndex(*march)) + engine::Vec2(0, fourTile ? kHalfTileHeight : 0);
    const engine::Vec2 cross = WorldNewManager::getInstance()->getCrossPointAtCityHandle(*march, -1.0F);
    const engine::Vec2 velocity(static_cast<float>(march->velocityX), static_cast<float>(march->velocityY));
    const troop_geometry::AttackPlaces places =
        troop_geometry::attackPlaces(march->targetType, beginPt, finishPt, cross, velocity);

    for (const auto& [type, square] : m_squares) {
        auto* targets = engine::Array::create();
        if (type == 1 || type == 2) {
            for (const troop_geometry::SpreadPlace& place : places.melee) {
                targets->addObject(spreadTarget(place.point, place.facing));
            }
        } else if (type == 3) {
            targets->addObject(spreadTarget(places.archers.point, places.archers.facing));
        } else {
            targets->addObject(spreadTarget(places.wagons.point, places.wagons.facing));
        }
        if (getPlat(*march).contains(type)) {
            square->spreadSquareTo(targets);
        }
    }
    // The first bombardment comes at once and the rest by timer, with the same interval as the
    // wagons' stones. The timer is stopped by deleteTroop.
    if (march->targetType == WORLD_CITY_BIG || march->targetType == WORLD_CITY_RESOURCE ||
        march->targetType == WORLD_CITY_THRONE) {
        attackCity(0);
        engine::Director::getInstance().getScheduler().schedule(this, &MarchTroopAni::attackCity, 2.6F, 3, 0.4F);
    }
    troopBeAttacked();
    // The march display has turned the march round by now, so the fought tile is its begin tile; the fire burns until
    // the troop goes, which puts it out there.
    m_beginIndex = getBeginIndex(*march);
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->doAddBatchItem(kFireItem, static_cast<uint32_t>(m_beginIndex));
        m_fireLit = true;
    }
}

// Returns the corners in pairs, two for each edge, as attackPlaces reads them. The outline is
// written with y pointing down from a corner, so y is flipped and the origin taken off: "16,327"
// becomes (16 - 552, 529 - 327 - 288) = (-536, -86).
std::vector<engine::Vec2> MarchTroopAni::throneOutline()
{
    constexpr std::string_view kOutline =
        "16,327|50,261;50,261|111,208;111,208|198,169;198,169|278,152;278,152|360,147;360,147|451,157;451,157|527,179;"
        "527,179|587,218;587,218|640,261;640,261|670,327;670,327|640,408;640,408|587,453;587,453|527,487;527,487|451,"
        "516;451,516|360,530;360,530|278,516;278,516|198,487;198,487|112,453;112,453|50,398;50,398|16,327";
    constexpr engine::Vec2 kOrigin{552, 288};
    constexpr float kFlip = 529;
    std::vector<engine::Vec2> points;
    const auto split = [](const std::string& text, const char* tag) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(text, tag, parts);
        return parts;
    };
    for (const std::string& edge : split(std::string(kOutline), ";")) {
        for (const std::string& end : split(edge, "|")) {
            const auto xy = split(end, ",");
            if (xy.size() == 2) {
                points.push_back(engine::Vec2(static_cast<float>(std::atoi(xy[0].c_str())),
                                              kFlip - static_cast<float>(std::atoi(xy[1].c_str()))) -
                                 kOrigin);
            }
        }
    }
    return points;
}

// Losses count as 0 if the march is gone or has no entry for the type, and a formation told 0 lets
// nobody die.
void MarchTroopAni::troopBeAttacked()
{
    const MarchInfo* march = liveMarch(m_marchId);
    for (const auto& [type, square] : m_squares) {
        int dead = 0;
        if (march) {
            const auto entry = march->army.find(type);
            dead = entry == march->army.end() ? 0 : entry->second.dead;
        }
        square->dokilledHandle(dead);
    }
}

// Resetting `m_attacking` is what allows the next doattckHandle to take effect.
void MarchTroopAni::dowalkHandle()
{
    m_attacking = 0;
    for (const auto& [type, square] : m_squares) {
        square->doWalkHandle();
    }
}

void MarchTroopAni::attackCity(float)
{
    constexpr int kVolleys = 20;
    for (int i = 0; i < kVolleys; ++i) {
        showAttackAni();
    }
}

void MarchTroopAni::deleteTroop()
{
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

// ---------------------------------------------------------------------------------------------------------------------
// Shots
// ---------------------------------------------------------------------------------------------------------------------

namespace shot_flight {

// Uses the longer of the two axis distances, not the straight line. With a divisor of 300, a shot
// 600 across and 200 down takes 2 seconds, before the arc's limits are applied.
float flightTime(const Arc& arc, const engine::Vec2& start, const engine::Vec2& end)
{
    const int m = std::max(std::abs(static_cast<int>(start.x - end.x)), std::abs(static_cast<int>(start.y - end.y)));
    return std::clamp(static_cast<float>(m) / arc.divisor, arc.minTime, arc.maxTime);
}

// A level shot gets the full lift and no swing, a vertical one the full swing and no lift. The
// lift is made positive so that shots to the left and to the right both rise. The swing has
// opposite signs at the two ends, which bends a steep shot to one side and then to the other.
std::pair<engine::Vec2, engine::Vec2> controlPoints(const Arc& arc, const engine::Vec2& start, const engine::Vec2& end)
{
    const double theta = RVMathMeths::get_angle(start, end) / kDegrees;
    const auto swing = static_cast<float>(arc.swing * std::sin(theta));
    const auto lift = static_cast<float>(std::fabs(arc.height * std::cos(theta)));
    return {start + engine::Vec2(-swing, lift), end + engine::Vec2(swing, lift)};
}

} // namespace shot_flight

namespace {

/// The flight of a shot: along the arc, growing and flattening, fading in and out.
engine::FiniteTimeAction* arcFlight(const shot_flight::Arc& arc, engine::Sprite* picture, const engine::Vec2& start,
                                    const engine::Vec2& end, float size, float time)
{
    const auto [c1, c2] = shot_flight::controlPoints(arc, start, end);
    picture->setScale(0.8F * size);
    picture->setOpacity(0);
    // The fades and the wait add up to 18 parts, so the shot vanishes just as it arrives: a flight
    // of 1.8 seconds fades in for 0.1, stays for 1.5 and fades out for 0.2.
    constexpr float kSteps = 18;
    return engine::Spawn::create(engine::BezierTo::create(time, engine::BezierConfig{end, c1, c2}),
                                 engine::Sequence::create(engine::ScaleTo::create(0.25F * time, size),
                                                          engine::ScaleTo::create(0.75F * time, size, size / 2)),
                                 engine::Sequence::create(engine::FadeIn::create(time / kSteps),
                                                          engine::DelayTime::create(15 * time / kSteps),
                                                          engine::FadeOut::create(2 * time / kSteps)));
}

} // namespace

BowAni::~BowAni()
{
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

bool BowAni::init(engine::Node* parent)
{
    m_arrow = RVReloadRes::create_sprite("world_jian.png");
    if (m_arrow && parent) {
        parent->addChild(m_arrow);
    }
    engine::Director::getInstance().getScheduler().scheduleUpdate(this, 0, false);
    return true;
}

// Turns the arrow along the step it made since the last frame. attack() sets `m_lastPos` to the
// start, so the first step is not measured from an old place.
void BowAni::update(float)
{
    if (!m_arrow) {
        return;
    }
    const engine::Vec2 here = m_arrow->getPosition();
    m_arrow->setRotation(90 - RVMathMeths::get_angle(m_lastPos, here));
    m_lastPos = here;
}

void BowAni::attack(const engine::Vec2& start, const engine::Vec2& end, float)
{
    m_startPos = start;
    m_endPos = end;
    m_lastPos = start;
    if (!m_arrow) {
        return;
    }
    m_arrow->setPosition(start);
    constexpr float kSize = 0.5F;
    constexpr int kWaitSteps = 20;
    const float time = shot_flight::flightTime(shot_flight::kArrow, start, end);
    // A random wait of 0 to 0.19 seconds spreads the arrows of a volley. The arrow is not seen
    // during it, because arcFlight has already set its opacity to 0.
    m_arrow->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(lrandBelow(kWaitSteps)) / 100),
        arcFlight(shot_flight::kArrow, m_arrow, start, end, kSize, time), engine::RemoveSelf::create()));
}

StoneAni::~StoneAni() = default;

bool StoneAni::init(engine::Node* parent)
{
    constexpr float kStoneScale = 0.6F;
    m_stone = RVReloadRes::create_sprite("world_stone_che.png");
    if (m_stone) {
        m_stone->setScale(kStoneScale);
        if (parent) {
            parent->addChild(m_stone);
        }
    }
    return true;
}

BatchTagType StoneAni::impactItemType(int stoneType)
{
    switch (stoneType) {
    case 2:
        return 19;
    case 3:
        return 20;
    case 4:
        return 21;
    default:
        return 18;
    }
}

// `duration` is the time until the hit if `waitFirst` is set: with 2 seconds and a flight of 0.8,
// the stone waits for 1.2 and then flies. Otherwise it leaves at once. A flight longer than
// `duration` is not shortened, it just has no wait. The callback's reference keeps this object
// alive until the impact is shown.
void StoneAni::attack(const engine::Vec2& start, const engine::Vec2& end, float duration, unsigned targetIndex,
                      int stoneType, bool waitFirst)
{
    m_startPos = start;
    m_endPos = end;
    m_targetIndex = targetIndex;
    m_stoneType = stoneType;
    if (!m_stone) {
        return;
    }
    m_stone->setPosition(start);
    constexpr float kHeavy = 1.2F;
    const float size = stoneType == 4 ? kHeavy : 0.5F;
    const float time = shot_flight::flightTime(shot_flight::kStone, start, end);
    const float rest = std::max(duration - time, 0.0F);
    m_stone->runAction(engine::Sequence::create(
        engine::DelayTime::create(waitFirst ? rest : 0),
        arcFlight(shot_flight::kStone, m_stone, start, end, size, time),
        engine::CallFunc::create([self = engine::RefPtr<StoneAni>(this)] { self->addParitcleToBatch(nullptr); }),
        engine::RemoveSelf::create()));
}

// A second kind of shot, timed by distance alone: it waits 1.5 seconds, appears, flies, and shows
// its impact. Path modes 2 and 4 curve upwards, others go straight.
void StoneAni::attack2(const engine::Vec2& start, const engine::Vec2& end, unsigned targetIndex, int stoneType,
                       int pathMode)
{
    m_startPos = start;
    m_endPos = end;
    m_targetIndex = targetIndex;
    m_stoneType = stoneType;
    if (!m_stone) {
        return;
    }
    if (stoneType == 4) {
        // The parent is read before the old picture is removed, since the new one has to be added
        // to the same node.
        engine::Node* parent = m_stone->getParent();
        m_stone->removeFromParent();
        m_stone = RVReloadRes::create_sprite("WarStone.png");
        if (!m_stone) {
            return;
        }
        if (parent) {
            parent->addChild(m_stone);
        }
    }
    m_stone->setPosition(start);
    const int d = static_cast<int>(start.distance(end));
    constexpr float kPointsPerSecond = 350;
    // The straight distance at 350 points a second: 175 points take 0.5 seconds, while 700 would
    // take 2 and are held to 0.8.
    const float time = std::clamp(static_cast<float>(d) / kPointsPerSecond, 0.2F, 0.8F);
    // The stone already lies at the start and must not be seen during the pause; updateSockVisible
    // shows it when the flight begins.
    m_stone->setVisible(false);
    engine::FiniteTimeAction* path = nullptr;
    if (pathMode == 2 || pathMode == 4) {
        const auto quarter = static_cast<float>(d / 4);
        path = engine::BezierTo::create(time, engine::BezierConfig{end, start + engine::Vec2(quarter, quarter),
                                                                   end + engine::Vec2(-quarter, quarter)});
    } else {
        path = engine::MoveTo::create(time, end);
    }
    constexpr float kPause = 1.5F;
    engine::RefPtr<StoneAni> self(this);
    m_stone->runAction(engine::Sequence::create(
        engine::DelayTime::create(kPause), engine::CallFunc::create([self] { self->updateSockVisible(); }), path,
        engine::CallFunc::create([self] { self->addParitcleToBatch(nullptr); }), engine::RemoveSelf::create()));
}

void StoneAni::updateSockVisible()
{
    if (m_stone) {
        m_stone->setVisible(true);
    }
}

void StoneAni::addParitcleToBatch(engine::Ref*)
{
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        const BatchTagType type = impactItemType(m_stoneType);
        // An impact of the same type still on the tile is taken away first, so repeated hits start
        // the effect again and do not pile up.
        scene->doDelBatchItem(type, static_cast<uint32_t>(m_targetIndex));
        scene->doAddBatchItem(type, static_cast<uint32_t>(m_targetIndex));
    }
}
