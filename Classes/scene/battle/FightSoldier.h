// A battle soldier that keeps its own enemies, picks the nearest, walks toward it with six facings, turns to face
// its enemies while fighting and dies with a fade; and the fire ball that such a soldier would throw.
#pragma once

#include "Ext/SafeObject.h"
#include "scene/battle/BasicsSkill.h"
#include "scene/battle/CompletionCall.h"
#include "scene/battle/FightTroop.h"

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Array;
class CallFunc;
class FiniteTimeAction;
class Sprite;
} // namespace engine

/// The same values as the troop soldier's behaviours.
using SoldierBehavior = ActionBehavior;

// The node itself draws nothing: it carries the timers and the state, while the picture is a
// container in the batch with the sprite inside. Movement and depth therefore go through the
// container, and facing and frames through the sprite.
class FightSoldier : public engine::Creatable<FightSoldier, engine::Node> {
public:
    static constexpr float kWalkSpeed = 95;
    static constexpr float kSlowWalkSpeed = 70;
    static constexpr float kCleanInterval = 0.6F;
    static constexpr float kAttackDelay = 0.4F;
    static constexpr float kReach = 45;
    static constexpr float kFarthest = 1000;
    // Enforced in addOneEnemy alone; addArrayToEnemyArr can take the list past it.
    static constexpr size_t kMostEnemies = 3;
    // Depth is this minus y, so it stays positive while y is below 2000.
    static constexpr int kDepthBase = 2000;

    ~FightSoldier() override;

    virtual bool init(engine::Node* batchNode, engine::Node* pNode, int soldierId, int side, bool big);
    void onEnter() override;
    void onExit() override;
    /// Lets go of the completion, whose call holds its target.
    void cleanup() override;

    engine::Vec2 getCurrentPos() const;
    engine::Vec2 getSoldierPos() const { return soldierPos; }
    void setSoldierPos(const engine::Vec2& position);
    void moveToPos(engine::Vec2 target, float minTime, float delay, int mode);
    void moveToAttackTarget(const engine::Vec2& target, float minTime, float delay, FightSoldier* enemy);
    void moveAndChangeDirect(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                             const engine::Vec2& p4);
    static std::string getDirect(const engine::Vec2& from, const engine::Vec2& to);
    static float getNeedTimeByP(const engine::Vec2& from, const engine::Vec2& to, bool slow);
    // The position is ignored; the gap depends on the kind alone, such as 12 for kind 1.
    float getAttackGapByP(const engine::Vec2&) const { return static_cast<float>(attackGap); }

    void doPlayAni(SoldierBehavior behaviour, float delay, engine::CallFunc* callback, int loops);
    // Takes the behaviour, facing, loop count and completion from the members, so they have to be
    // set before it is called directly.
    void doDelayPlayAni();
    void playAttackAni();
    void playMoveAni();
    void changeDirect(engine::Node* node, int step);

    FightSoldier* getAttackEnemySoldier() const;
    bool judgeCanAttack() const;
    FightSoldier* getOneEnemyHandle() const;
    bool getAttackDirect() const;
    bool checkHaveEnemyOrNot() const;
    int getEnemyCnt() const;
    void addOneEnemy(FightSoldier* enemy);
    void addArrayToEnemyArr(engine::Array* enemies);
    void cleanDieSoldierHandle();
    void resetDiret();
    void refreshSoldierOrder(float elapsed);
    void clearEnemyByT(float elapsed);
    void delayAttackHandle(float elapsed);

    bool checkSoldierIsDie() const { return behavior == SoldierBehavior::Die; }
    void playSoldierDieAct(float delay);
    void playDieFinish();
    void removeFromBatchNode();
    void stopAniHandle();
    void playSequenceHandle(engine::FiniteTimeAction* sequence);
    void destory();

    virtual engine::CallFunc* getCompleteFun() const;
    virtual void setCompleteFun(engine::CallFunc* callback);
    virtual int getLoopTimes() const { return loopTimes; }
    // Counts for the next doDelayPlayAni; a doPlayAni in between overwrites it with its own
    // choice.
    virtual void setLoopTimes(int times) { loopTimes = times; }
    virtual engine::Node* getBatchNode() const { return batchNode; }
    virtual void setBatchNode(engine::Node* node) { batchNode = node; }
    virtual engine::Node* getContainer() const { return container; }
    virtual void setContainer(engine::Node* node) { container = node; }
    virtual engine::Sprite* getIconSpr() const { return iconSpr; }
    virtual void setIconSpr(engine::Sprite* sprite) { iconSpr = sprite; }
    virtual engine::Array* getEnemyList() const { return enemyList; }
    // The list must not be null, since the enemy methods use it unchecked.
    virtual void setEnemyList(engine::Array* list) { enemyList = list; }
    virtual engine::Node* getPNode() const { return pNode; }
    virtual void setPNode(engine::Node* node) { pNode = node; }

    SoldierBehavior getBehavior() const { return behavior; }
    int getSoldierKind() const { return soldierKind; }
    const std::string& getWalkDir() const { return walkDir; }
    float getMoveTime() const { return moveTime; }
    int getSide() const { return side; }

private:
    void reorder();
    void restartAttackTimer();
    /// The distance used for picking: the larger axis difference.
    float distanceTo(const FightSoldier* other) const;

    int side = 0;
    std::string walkDir;
    // The place the soldier is bound for: a walk sets it to the destination at the start, so it
    // runs ahead of the container until arrival. getCurrentPos gives the live place.
    engine::Vec2 soldierPos;
    // Worked out in moveToPos and read by playMoveAni once the delay is over.
    float moveTime = 0;
    SoldierBehavior behavior = SoldierBehavior::Stand;
    int soldierId = 0;
    int attackGap = 10;
    // The starting -1 matches no kind, so judgeCanAttack gives false before init.
    int soldierKind = -1;
    int labelNumber = 0;
    std::string unitName;
    bool big = false;
    // Facings for the stretches of a bent walk, saved when it is planned because changeDirect is
    // given just a step number.
    std::string stepOne;
    std::string stepTwo;
    std::string stepThree;
    // Replaced by each doPlayAni that reaches the sprite, with nothing when no callback is given.
    CompletionCall completeFun;
    int loopTimes = 0;
    // A plain pointer that does not keep the batch alive, so the batch must outlast its use here.
    engine::Node* batchNode = nullptr;
    SafeObject<engine::Node> container;
    SafeObject<engine::Sprite> iconSpr;
    SafeObject<engine::Array> enemyList;
    SafeObject<engine::Node> pNode;
};

/// A fire ball from one battle soldier to another; the caller adds it to the parent.
class FireSphereSkill : public engine::Creatable<FireSphereSkill, BasicsSkill> {
public:
    static constexpr float kSpeed = 300;
    // Keeps the flight from having no length when both soldiers stand on one spot.
    static constexpr float kShortestFlight = 0.1F;

    virtual bool init(engine::Node* parent, FightSoldier* attacker, FightSoldier* target, int side);
    void finishRefreshPos();

    virtual engine::Node* getGroundNode() const { return groundNode; }
    virtual void setGroundNode(engine::Node* node) { groundNode = node; }
    virtual engine::Sprite* getJian() const { return jian; }
    virtual void setJian(engine::Sprite* sprite) { jian = sprite; }

    float getFlightTime() const { return flightTime; }
    static float flightTimeFor(const engine::Vec2& start, const engine::Vec2& target);

private:
    int side = 0;
    FightSoldier* attacker = nullptr;
    // Does not keep the soldier alive, so the target must still exist when finishRefreshPos reads
    // its position.
    FightSoldier* target = nullptr;
    engine::Vec2 startPos;
    // Set in init; finishRefreshPos takes 2/18 of it for the closing move.
    float flightTime = 0;
    engine::Node* groundNode = nullptr;
    SafeObject<engine::Sprite> jian;
};

/// A skill kind that cannot be made: its creation always fails.
class bowArrowSkill : public engine::Creatable<bowArrowSkill, BasicsSkill> {
public:
    bool init(engine::Node*, FightSoldier*, FightSoldier*, int) { return false; }
};
