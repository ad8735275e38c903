// The troops of a march on the world map: the troop animation that fills a march's troop sprite with one formation
// per soldier type, the formations of soldier sprites, the soldier sprites themselves, and two shot effects.
#pragma once

#include "Ext/SafeObject.h"
#include "controller/world/WorldTypes.h"
#include "model/MarchInfo.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MarchInfo;

namespace engine {
class Animate;
class Array;
class Dictionary;
class Node;
class Sprite;
} // namespace engine

/// The geometry that the troop classes share, apart so that it can be checked without sprites.
namespace troop_geometry {
/// The map point of a tile's centre (x + y × 1501).
engine::Vec2 mapPointOfIndex(int32_t index);
/// Where a march's soldiers come into view, and where they head for (begin and finish points).
engine::Vec2 beginPoint(const MarchInfo& march);
engine::Vec2 finishPoint(const MarchInfo& march);
/// Rows and columns of a formation of `total` soldiers of a type; {1, 3} for a type outside 1 to 4.
struct FormationSize {
    int rows = 1;
    int cols = 3;
    int spacing = 40;
};
FormationSize formationSize(int soldierType, int total);
/// A formation point at (depth, side) turned towards `angle`, from the formation's start `offset`.
engine::Vec2 soldierPosition(int depth, int side, float angle, const engine::Vec2& offset);
/// The place of row `row` and column `col` in a formation facing `angle`.
engine::Vec2 soldierPosByColAndRow(int row, int col, float angle, int cols, const engine::Vec2& offset, int height,
                                   int spacing);
/// The direction word of a direction angle ("W", "SW", "S", "NW", "N"), and whether the picture is mirrored.
struct Facing {
    std::string word;
    bool mirrored = false;
};
Facing facingOf(float angle);
/// How many of a formation's `sprites` die for `dead` of `soldierCount` soldiers.
int dyingSprites(int dead, int sprites, int soldierCount);
/// The corner through which a leg from a to b turns into one straight and one diagonal stretch; `pick` is 0 or 1.
engine::Vec2 legCorner(const engine::Vec2& a, const engine::Vec2& b, int pick);
/// The text of the nearest whole number, as spread targets and waypoints carry them.
std::string wholeText(double value);
/// Where a fighting troop's formations run to, in the troop sprite's coordinates, and which way each faces.
struct SpreadPlace {
    engine::Vec2 point;
    float facing = 0;
};
struct AttackPlaces {
    /// The two places of the foot and the horse: a near and a far corner of the target, or the throne's edges.
    std::array<SpreadPlace, 2> melee;
    /// The archers stay at the troop.
    SpreadPlace archers;
    /// The wagons fall back behind the troop.
    SpreadPlace wagons;
};
/// The places of an attack on a target of that kind, from the begin and finish points of the fight, the point where
/// the march line enters the target, and the march's velocity.
AttackPlaces attackPlaces(int32_t targetType, const engine::Vec2& beginPt, const engine::Vec2& finishPt,
                          const engine::Vec2& cross, const engine::Vec2& velocity);
} // namespace troop_geometry

/// One soldier of a formation: walks, runs along a path, attacks and dies, and opens its march's troop panel when
/// tapped while walking.
class SoldierAni : public engine::Ref, public engine::Creatable<SoldierAni>, public engine::TouchDelegate {
public:
    static constexpr int kWalking = 0;
    static constexpr int kAttacking = 1;
    static constexpr int kDead = 2;

    ~SoldierAni() override;
    bool init(engine::Sprite* troopSprite, int soldierType, float angle, const engine::Vec2& position,
              const MarchInfo& march, int row, int col);

    void doWalkHandle();
    void doAttackHandle();
    void updateDirection(float angle);
    void refreshAnimate(float angle, int state);
    engine::Animate* getAniByDireAndState(float angle, int state) const;
    /// Walks the waypoints of `path` (an array of {"x", "y"} records), one leg at a time, then attacks.
    void spreadSodierTo(engine::Ref* path);
    void showDeadAni(float delay);
    void doDeadHandle(float);
    void playDeadAniFinish(engine::Ref*);
    void deleteSoldier();
    void updateZorder(int z);
    engine::Vec2 getCurrentPos() const;
    void updatePos(const engine::Vec2& position);
    int getParticleTag() const;
    std::string getLandType() const;
    void addWarParticleToBatch(engine::Node* particle);
    // Hooks for shots and walking effects; nothing is drawn by them yet.
    void playAttackAni(float) {}
    void playStoneAttackAni(float) {}
    void addParitcleToBatch() {}
    void clearAllParticle() {}
    void setKingSpPos() {}

    int getState() const { return m_state; }
    float getAngle() const { return m_angle; }
    engine::Sprite* getSprite() const { return m_sprite; }

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// Frame names: the type's pattern filled with direction word, animation word and index.
    static std::string framePattern(int soldierType);
    /// Frames of "move", "attack" and "die" for a type.
    static int frameCount(int soldierType, int state);

    /// The frame update: shows the soldier once it has left its begin tile.
    virtual void update(float dt);

private:
    bool withinReach(engine::Touch* touch) const;

    SafeObject<engine::Sprite> m_sprite;
    SafeObject<engine::Sprite> m_parentSprite;
    int m_soldierType = 0;
    float m_angle = 0;
    int m_state = kWalking;
    engine::Vec2 m_homePos;
    /// The march is held by its id: the controller may drop it while the soldier still walks.
    std::string m_marchId;
    int m_paradeTag = 0;
    int m_row = 0;
    int m_col = 0;
};

/// The soldier sprites of one soldier type, in rows and columns behind the troop sprite.
class SquareArray : public engine::Ref, public engine::Creatable<SquareArray> {
public:
    ~SquareArray() override;
    virtual bool init(int soldierType, float angle, int soldierCount, engine::Sprite* troopSprite,
                      const engine::Vec2& offset, const MarchInfo& march);

    engine::Vec2 getSoldierPosByColAndRow(int row, int col, float angle, int rows, int cols, const engine::Vec2& offset,
                                          int width, int height) const;
    engine::Vec2 getSoldierPosition(int depth, int side, float angle, const engine::Vec2& offset) const;
    int getSquareWeight() const { return m_rows * m_spacing; }
    void dokilledHandle(int dead);
    /// Sends every soldier to a place around one of `targets` ({"x", "y", "direction"} records).
    void spreadSquareTo(const engine::Array* targets);
    void doAttackHandle();
    void doWalkHandle();
    void setSquareDirect() {}

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    /// Where the formation starts behind the troop sprite: its depth along the troop's axis, and sideways.
    const engine::Vec2& offset() const { return m_offset; }
    int deadCount() const { return m_deadCount; }
    const std::map<int, SafeObject<SoldierAni>>& soldiers() const { return m_soldiers; }

private:
    float m_angle = 0;
    int m_soldierCount = 0;
    int m_soldierType = 0;
    SafeObject<engine::Sprite> m_troopSprite;
    std::map<int, SafeObject<SoldierAni>> m_soldiers;
    engine::Vec2 m_offset;
    std::string m_marchId;
    /// Whether the march's target is a four-tile city, when the formation was made.
    bool m_fourTileTarget = false;
    int m_rows = 1;
    int m_cols = 3;
    int m_deadCount = 0;
    int m_spacing = 40;
};

/// Fills a troop march's sprite with its formations and drives them as the march walks and fights.
class MarchTroopAni : public engine::Ref, public engine::Creatable<MarchTroopAni> {
public:
    ~MarchTroopAni() override;
    virtual bool init(const MarchInfo& march, engine::Sprite* troopSprite);

    void initTroop();
    bool isTroop(int soldierType) const;
    void addTroopByType(int soldierType, float angle, int count, engine::Sprite* troopSprite, int);
    static int32_t getBeginIndex(const MarchInfo& march);
    static int32_t getFinishIndex(const MarchInfo& march);
    /// The army the formations show: the fought army while the march fights, the leaders' otherwise.
    static const std::map<int32_t, MarchArmyInfo>& getPlat(const MarchInfo& march);
    void doattckHandle();
    void troopBeAttacked();
    void dowalkHandle();
    void attackCity(float);
    void showAttackAni() {}
    void deleteTroop();

    bool isAttacking() const { return m_attacking == 1; }
    const std::map<int, SafeObject<SquareArray>>& squares() const { return m_squares; }
    int squareOffsetX() const { return m_squareOffsetX; }
    int squareOffsetY() const { return m_squareOffsetY; }
    /// The throne's outline around its centre: both ends of each of its 20 edges.
    static std::vector<engine::Vec2> throneOutline();

private:
    int m_squareOffsetX = 5;
    int m_squareOffsetY = 0;
    std::string m_marchId;
    /// The begin tile as of the last attack (else as the troop was made), kept so that the fire lit there goes with
    /// the troop even when the march record is gone.
    int32_t m_beginIndex = 0;
    /// Whether the attack fire was lit on `m_beginIndex`.
    bool m_fireLit = false;
    std::map<int, SafeObject<SquareArray>> m_squares;
    SafeObject<engine::Sprite> m_troopSprite;
    int m_attacking = 0;
};

/// An arrow that flies in an arc and removes itself.
class BowAni : public engine::Ref, public engine::Creatable<BowAni> {
public:
    ~BowAni() override;
    bool init(engine::Node* parent);
    virtual void update(float);
    void attack(const engine::Vec2& start, const engine::Vec2& end, float);

    engine::Sprite* getArrow() const { return m_arrow; }

private:
    engine::Vec2 m_startPos;
    engine::Vec2 m_endPos;
    engine::Vec2 m_lastPos;
    SafeObject<engine::Sprite> m_arrow;
};

/// A stone that flies to a tile and sets off its impact effect there.
class StoneAni : public engine::Ref, public engine::Creatable<StoneAni> {
public:
    ~StoneAni() override;
    bool init(engine::Node* parent);
    void attack(const engine::Vec2& start, const engine::Vec2& end, float duration, unsigned targetIndex, int stoneType,
                bool waitFirst);
    void attack2(const engine::Vec2& start, const engine::Vec2& end, unsigned targetIndex, int stoneType, int pathMode);
    void updateSockVisible();
    void addParitcleToBatch(engine::Ref*);
    /// The batched map item of the impact of a stone type.
    static BatchTagType impactItemType(int stoneType);

    engine::Sprite* getStone() const { return m_stone; }

private:
    engine::Vec2 m_startPos;
    engine::Vec2 m_endPos;
    SafeObject<engine::Sprite> m_stone;
    unsigned m_targetIndex = 0;
    int m_stoneType = 0;
};

/// The flight of a shot in an arc: its time and its curve.
namespace shot_flight {
struct Arc {
    float divisor = 180;
    float minTime = 0.2F;
    float maxTime = 1e9F;
    float height = 80;
    float swing = 20;
};
inline constexpr Arc kArrow{180, 0.2F, 1e9F, 80, 20};
inline constexpr Arc kStone{250, 0.2F, 1.2F, 160, 30};
float flightTime(const Arc& arc, const engine::Vec2& start, const engine::Vec2& end);
/// The two control points of the arc.
std::pair<engine::Vec2, engine::Vec2> controlPoints(const Arc& arc, const engine::Vec2& start, const engine::Vec2& end);
} // namespace shot_flight
