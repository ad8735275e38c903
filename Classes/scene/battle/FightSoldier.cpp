/*
 * Runs a battle soldier that walks, fights and dies, and the fire ball one soldier can send at
 * another. moveToPos records a destination, playMoveAni walks there, and playAttackAni then
 * attacks or stands depending on whether a living enemy is listed. Frames play on the sprite while
 * the walk runs on its parent container, so restarting one leaves the other alone. What to play is
 * kept in members that doDelayPlayAni reads, perhaps after a delay. init must come first, because
 * it creates the picture and the enemy list that the rest uses.
 */
#include "scene/battle/FightSoldier.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVMathMeths.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kFullTurn = 360;
constexpr float kBigScale = 1.19F;
constexpr float kFadeShare = 1.0F / 18;
constexpr float kStayShare = 16.0F / 18;

struct SoldierKind {
    int gap;
    float scale;
};

// A kind without a row gets the same values as kind 5, which covers the 0 that atoi gives when the
// property is not a number.
SoldierKind soldierKindRow(int kind)
{
    switch (kind) {
    case 1:
        return {12, 0.85F};
    case 2:
        return {15, 0.8F};
    case 3:
        return {12, 1.0F};
    case 4:
        return {40, 0.5F};
    case 5:
        return {10, 0.85F};
    case 100:
        return {40, 1.5F};
    default:
        return {10, 0.85F};
    }
}

bool attacksOnce(int kind)
{
    return kind == 3 || kind == 100;
}

int truncated(float value)
{
    return static_cast<int>(value);
}

} // namespace

FightSoldier::~FightSoldier() = default;

bool FightSoldier::init(engine::Node* batch, engine::Node* projectiles, int id, int sideValue, bool isBig)
{
    if (!Node::init()) {
        return false;
    }
    batchNode = batch;
    pNode = projectiles;
    soldierId = id;
    big = isBig;
    soldierKind = std::atoi(RVUsualMeths::getPropValueByPropName(RV_ITOA(id), "type").c_str());
    walkDir = sideValue == 0 ? "N" : "S";
    side = 1;
    unitName = "a030";

    container = engine::Node::create();
    container->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    container->setPosition(engine::Vec2(0, 0));
    if (batchNode) {
        batchNode->addChild(container);
    }
    // The frame name is built from the unit, side and facing, so those are set first; a soldier
    // facing north starts with a030_1_N_attack_0.png.
    engine::Sprite* sprite = RVReloadRes::create_sprite(FightSoldier2::standFrame(unitName, side, walkDir));
    sprite->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    container->addChild(sprite);
    iconSpr = sprite;

    const SoldierKind row = soldierKindRow(soldierKind);
    attackGap = row.gap;
    // Kind 100 keeps its own 1.5 even when big; a big soldier of another kind gets 1.19 in place
    // of its row's scale.
    sprite->setScale(big && soldierKind != 100 ? kBigScale : row.scale);
    enemyList = engine::Array::create();
    return true;
}

void FightSoldier::onEnter()
{
    Node::onEnter();
    schedule(&FightSoldier::clearEnemyByT, kCleanInterval);
}

void FightSoldier::cleanup()
{
    // playSoldierDieAct stores a call aimed at this very soldier, so a completion left here could
    // keep the soldier alive through itself.
    completeFun.clear();
    Node::cleanup();
}

void FightSoldier::onExit()
{
    unschedule(&FightSoldier::clearEnemyByT);
    Node::onExit();
}

// During a walk soldierPos already holds the destination, so the live position comes from the
// container. A dead soldier reports soldierPos, which is where it was heading if it fell on the
// way.
engine::Vec2 FightSoldier::getCurrentPos() const
{
    if (checkSoldierIsDie() || !container) {
        return soldierPos;
    }
    return container->getPosition();
}

// Depth falls as y rises: a y of 300 gives 1700 and a y of 730 gives 1270, so the lower soldier is
// drawn in front. The parent is checked because reorderChild applies to a node's own children.
void FightSoldier::reorder()
{
    if (container && batchNode && container->getParent() == batchNode) {
        batchNode->reorderChild(container, kDepthBase - truncated(container->getPosition().y));
    }
}

void FightSoldier::setSoldierPos(const engine::Vec2& position)
{
    if (container) {
        RVLabel* label = RVLabel::create(RV_ITOA(labelNumber), 20.0F);
        label->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        label->setPosition(engine::Vec2(5, 15));
        label->setColor(side == 1 ? engine::Color3B{255, 0, 0} : engine::Color3B{255, 255, 255});
        container->addChild(label);
    }
    soldierPos = position;
    if (container) {
        container->setPosition(position);
        if (batchNode && container->getParent() == batchNode) {
            batchNode->reorderChild(container, kDepthBase - truncated(position.y));
        }
    }
}

// Turns an angle into one of six facings; there is no plain E or W. Adding a full turn before the
// remainder brings a negative angle into 0 to 359: -30 becomes 330, which is SE. The fraction is
// cut first, so 67.9 counts as 67 and gives NE.
std::string FightSoldier::getDirect(const engine::Vec2& from, const engine::Vec2& to)
{
    const int a = (truncated(RVMathMeths::get_angle(from, to)) + kFullTurn) % kFullTurn;
    if (a <= 67) {
        return "NE";
    }
    if (a <= 112) {
        return "N";
    }
    if (a <= 179) {
        return "NW";
    }
    if (a <= 247) {
        return "SW";
    }
    if (a <= 292) {
        return "S";
    }
    return "SE";
}

// Time follows the longer axis, not the straight line: 190 across and 50 up takes 190 / 95 = 2
// seconds, or about 2.7 when slow.
float FightSoldier::getNeedTimeByP(const engine::Vec2& from, const engine::Vec2& to, bool slow)
{
    const int n = std::max(std::abs(truncated(from.x - to.x)), std::abs(truncated(from.y - to.y)));
    return static_cast<float>(n) / (slow ? kSlowWalkSpeed : kWalkSpeed);
}

// Mode 1 makes the walk go up and mode 2 makes it go down: from y 100, a target at y 90 becomes
// 102 in mode 1, and one at 110 becomes 98 in mode 2. Other modes keep the target as given. A dead
// soldier ignores the call.
void FightSoldier::moveToPos(engine::Vec2 target, float minTime, float delay, int mode)
{
    if (checkSoldierIsDie() || !container) {
        return;
    }
    container->stopAllActions();
    if (mode == 1 && target.y <= soldierPos.y) {
        target.y = soldierPos.y + 2;
    } else if (mode == 2 && target.y >= soldierPos.y) {
        target.y = soldierPos.y - 2;
    }
    // Facing and time need the old position, so both are worked out before soldierPos takes the
    // target. From then on distance checks use the destination.
    walkDir = getDirect(soldierPos, target);
    moveTime = std::max(minTime, getNeedTimeByP(soldierPos, target, false));
    soldierPos = target;
    container->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(this, &FightSoldier::playMoveAni)}));
}

void FightSoldier::moveToAttackTarget(const engine::Vec2& target, float minTime, float delay, FightSoldier*)
{
    moveToPos(target, minTime, delay, -1);
}

void FightSoldier::playMoveAni()
{
    if (!container || !iconSpr) {
        return;
    }
    // The call that brought control here may hold the last reference to the soldier, and stopping
    // the container's actions can release it.
    engine::RefPtr<FightSoldier> hold(this);
    iconSpr->stopAllActions();
    container->stopAllActions();
    doPlayAni(SoldierBehavior::Move, 0, nullptr, 0);
    container->runAction(engine::Sequence::create(
        {engine::MoveTo::create(moveTime, soldierPos), engine::CallFunc::create(this, &FightSoldier::playAttackAni)}));
    if (batchNode && container->getParent() == batchNode) {
        batchNode->reorderChild(container, kDepthBase - truncated(soldierPos.y));
    }
}

// Walks from p1 through p2 to p3; p4 serves just for the facing kept in stepThree. The container
// is expected at p1, since the first leg's time is measured from there.
void FightSoldier::moveAndChangeDirect(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                                       const engine::Vec2& p4)
{
    if (checkSoldierIsDie() || !container) {
        return;
    }
    container->stopAllActions();
    walkDir = getDirect(soldierPos, p1);
    behavior = SoldierBehavior::Move;
    stepOne = getDirect(p1, p2);
    stepTwo = getDirect(p2, p3);
    stepThree = getDirect(p3, p4);
    const engine::Vec2 m1 = (p1 + p2) / 2;
    const engine::Vec2 m2 = (p2 + p3) / 2;
    // Each stretch is bent. With p1 (0, 0), p2 (100, 60) and p3 (200, 100), a is (0, 30) and b is
    // (150, 60): the soldier goes straight up, slants to p2, goes straight across, then slants to
    // p3. The leg from p1 to a lasts 30 / 70, about 0.43 seconds.
    const engine::Vec2 a(p1.x, m1.y);
    const engine::Vec2 b(m2.x, p2.y);
    container->runAction(engine::Sequence::create({
        engine::CallFuncN::create([this](engine::Node* node) { changeDirect(node, 1); }),
        engine::MoveTo::create(getNeedTimeByP(p1, a, true), a),
        engine::MoveTo::create(getNeedTimeByP(a, p2, true), p2),
        engine::CallFuncN::create([this](engine::Node* node) { changeDirect(node, 2); }),
        engine::MoveTo::create(getNeedTimeByP(p2, b, true), b),
        engine::MoveTo::create(getNeedTimeByP(b, p3, true), p3),
        engine::CallFunc::create(this, &FightSoldier::playAttackAni),
    }));
    walkDir = getDirect(soldierPos, p2);
    soldierPos = p3;
}

void FightSoldier::changeDirect(engine::Node*, int step)
{
    walkDir = step == 1 ? stepOne : step == 2 ? stepTwo : stepThree;
    doPlayAni(SoldierBehavior::Move, 0, nullptr, 0);
    if (container && batchNode && container->getParent() == batchNode) {
        batchNode->reorderChild(container, kDepthBase - truncated(container->getPosition().y));
    }
}

engine::CallFunc* FightSoldier::getCompleteFun() const
{
    return completeFun.copy();
}

void FightSoldier::setCompleteFun(engine::CallFunc* callback)
{
    completeFun.set(callback, this);
}

// The new behaviour counts from this moment, even while a delayed start is pending. Passing no
// callback replaces the earlier completion too, and a loop count of 0 leaves the choice to the
// soldier's kind.
void FightSoldier::doPlayAni(SoldierBehavior behaviour, float delay, engine::CallFunc* callback, int loops)
{
    if (!iconSpr || !container) {
        return;
    }
    setCompleteFun(callback);
    behavior = behaviour;
    // Standing ends a walk in progress; the other behaviours leave the container moving.
    if (behaviour == SoldierBehavior::Stand) {
        container->stopAllActions();
    }
    if (loops != 0) {
        loopTimes = loops;
    } else {
        loopTimes = attacksOnce(soldierKind) ? 1 : FightSoldier2::kEndless;
    }
    if (delay > 0) {
        iconSpr->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::CallFunc::create(this, &FightSoldier::doDelayPlayAni)}));
    } else {
        doDelayPlayAni();
    }
}

// Plays whatever the members hold when it runs, so a facing changed during the delay is the one
// shown. The hold guards against stopAllActions releasing the call that is running this method.
void FightSoldier::doDelayPlayAni()
{
    if (!iconSpr || !container) {
        return;
    }
    engine::RefPtr<FightSoldier> hold(this);
    iconSpr->stopAllActions();
    playBehaviourFrames(*iconSpr, unitName, side, walkDir, behavior, loopTimes, getCompleteFun());
    if (behavior == SoldierBehavior::Attack && attacksOnce(soldierKind)) {
        restartAttackTimer();
    }
}

void FightSoldier::restartAttackTimer()
{
    unschedule(&FightSoldier::delayAttackHandle);
    scheduleOnce(&FightSoldier::delayAttackHandle, kAttackDelay);
}

float FightSoldier::distanceTo(const FightSoldier* other) const
{
    const engine::Vec2 there = other->getSoldierPos();
    return std::max(std::abs(soldierPos.x - there.x), std::abs(soldierPos.y - there.y));
}

// Gives the nearest listed enemy up to 1000 away, or null. At equal distance the later one wins:
// with 40, 30 and 30 the third is chosen. The dead still count until cleanDieSoldierHandle drops
// them.
FightSoldier* FightSoldier::getAttackEnemySoldier() const
{
    FightSoldier* choice = nullptr;
    float best = kFarthest;
    for (size_t index = 0; index < enemyList->count(); ++index) {
        auto* enemy = enemyList->objectAt<FightSoldier>(index);
        if (!enemy) {
            continue;
        }
        const float d = distanceTo(enemy);
        if (d <= best) {
            choice = enemy;
            best = d;
        }
    }
    return choice;
}

// Kinds 3, 4 and 100 can attack at any distance, even with an empty list. Kinds 1, 2 and 5 need
// the nearest enemy within 45 on both axes: an offset of (40, 45) is in reach, (46, 0) is not.
bool FightSoldier::judgeCanAttack() const
{
    if (soldierKind == 3 || soldierKind == 4 || soldierKind == 100) {
        return true;
    }
    if (soldierKind == 1 || soldierKind == 2 || soldierKind == 5) {
        const FightSoldier* nearest = getAttackEnemySoldier();
        return nearest && distanceTo(nearest) <= kReach;
    }
    return false;
}

// Prefers the first living enemy. When all are dead it gives the last one listed, so null means
// the list holds no soldier.
FightSoldier* FightSoldier::getOneEnemyHandle() const
{
    FightSoldier* last = nullptr;
    for (size_t index = 0; index < enemyList->count(); ++index) {
        auto* enemy = enemyList->objectAt<FightSoldier>(index);
        if (!enemy) {
            continue;
        }
        if (!enemy->checkSoldierIsDie()) {
            return enemy;
        }
        last = enemy;
    }
    return last;
}

bool FightSoldier::getAttackDirect() const
{
    if (enemyList->empty()) {
        return false;
    }
    for (size_t index = 0; index < enemyList->count(); ++index) {
        auto* enemy = enemyList->objectAt<FightSoldier>(index);
        if (enemy && enemy->getSoldierPos().y < soldierPos.y) {
            return false;
        }
    }
    return true;
}

bool FightSoldier::checkHaveEnemyOrNot() const
{
    return getEnemyCnt() > 0;
}

int FightSoldier::getEnemyCnt() const
{
    int count = 0;
    for (size_t index = 0; index < enemyList->count(); ++index) {
        auto* enemy = enemyList->objectAt<FightSoldier>(index);
        if (enemy && !enemy->checkSoldierIsDie()) {
            ++count;
        }
    }
    return count;
}

void FightSoldier::addOneEnemy(FightSoldier* enemy)
{
    if (enemy && !enemyList->containsObject(enemy) && enemyList->count() < kMostEnemies) {
        enemyList->addObject(enemy);
    }
}

void FightSoldier::addArrayToEnemyArr(engine::Array* enemies)
{
    if (!enemies) {
        return;
    }
    for (size_t index = 0; index < enemies->count(); ++index) {
        auto* enemy = enemies->objectAt<FightSoldier>(index);
        if (enemy && !enemyList->containsObject(enemy)) {
            enemyList->addObject(enemy);
        }
    }
}

void FightSoldier::cleanDieSoldierHandle()
{
    // Goes from the back so that a removal does not shift entries still to be checked. The index
    // runs one ahead because an unsigned counter cannot go below 0.
    for (size_t index = enemyList->count(); index > 0; --index) {
        auto* enemy = enemyList->objectAt<FightSoldier>(index - 1);
        if (!enemy || enemy->checkSoldierIsDie()) {
            enemyList->removeObjectAtIndex(index - 1);
        }
    }
}

void FightSoldier::resetDiret()
{
    if (behavior != SoldierBehavior::Attack) {
        return;
    }
    for (size_t index = 0; index < enemyList->count(); ++index) {
        auto* enemy = enemyList->objectAt<FightSoldier>(index);
        if (enemy && !enemy->checkSoldierIsDie()) {
            walkDir = getDirect(soldierPos, enemy->getSoldierPos());
            return;
        }
    }
}

void FightSoldier::refreshSoldierOrder(float)
{
    if (checkSoldierIsDie()) {
        return;
    }
    resetDiret();
    reorder();
}

void FightSoldier::playAttackAni()
{
    doPlayAni(checkHaveEnemyOrNot() ? SoldierBehavior::Attack : SoldierBehavior::Stand, 0, nullptr, 0);
}

// The attack restarts only when dead enemies were dropped and others remain; restarting on an
// unchanged list would throw the animation back to its first frame at each tick.
void FightSoldier::clearEnemyByT(float)
{
    if (behavior != SoldierBehavior::Attack || enemyList->empty()) {
        return;
    }
    const size_t before = enemyList->count();
    cleanDieSoldierHandle();
    if (enemyList->count() < before && !enemyList->empty()) {
        playAttackAni();
    }
}

void FightSoldier::delayAttackHandle(float)
{
    if (enemyList->empty() || checkSoldierIsDie() || behavior != SoldierBehavior::Attack) {
        return;
    }
    auto* enemy = enemyList->objectAt<FightSoldier>(0);
    if (!enemy) {
        return;
    }
    const std::string facing = getDirect(soldierPos, enemy->getCurrentPos());
    if (facing != walkDir) {
        walkDir = facing;
        if (!attacksOnce(soldierKind)) {
            doPlayAni(SoldierBehavior::Attack, 0, nullptr, 0);
        }
    }
    if (soldierKind == 4 && pNode) {
        pNode->addChild(FireSphereSkill::create(pNode, this, enemy, side));
    }
}

void FightSoldier::playSoldierDieAct(float delay)
{
    if (checkSoldierIsDie() || !iconSpr || !container) {
        return;
    }
    // Death is nothing more than this value, and doPlayAni would overwrite it. A walk ends in
    // playAttackAni, so the container's actions have to be stopped below for the soldier to stay
    // dead.
    behavior = SoldierBehavior::Die;
    enemyList->removeAllObjects();
    container->stopAllActions();
    iconSpr->stopAllActions();
    loopTimes = 1;
    setCompleteFun(engine::CallFunc::create(this, &FightSoldier::playDieFinish));
    if (delay > 0) {
        iconSpr->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::CallFunc::create(this, &FightSoldier::doDelayPlayAni)}));
    } else {
        doDelayPlayAni();
    }
}

void FightSoldier::playDieFinish()
{
    if (!iconSpr) {
        return;
    }
    iconSpr->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.2F),
                                  engine::FadeOut::create(static_cast<float>(RVMathMeths::get_random_int(2, 7))),
                                  engine::CallFunc::create(this, &FightSoldier::removeFromBatchNode)}));
}

void FightSoldier::removeFromBatchNode()
{
    if (container) {
        container->setVisible(false);
    }
}

void FightSoldier::stopAniHandle()
{
    if (container) {
        container->stopAllActions();
    }
}

void FightSoldier::playSequenceHandle(engine::FiniteTimeAction* sequence)
{
    if (!container) {
        return;
    }
    container->stopAllActions();
    if (sequence) {
        container->runAction(sequence);
    }
}

void FightSoldier::destory()
{
    engine::RefPtr<FightSoldier> hold(this);
    enemyList->removeAllObjects();
    removeFromParentAndCleanup(true);
}

// --- the fire ball --------------------------------------------------------------------------------------------------

float FireSphereSkill::flightTimeFor(const engine::Vec2& start, const engine::Vec2& end)
{
    // The longer axis counts: 300 across and 150 up takes 300 / 300 = 1 second. Soldiers 15 apart
    // would give 0.05 and get 0.1 instead.
    const engine::Vec2 d = start - end;
    const int n = std::max(std::abs(static_cast<int>(d.x)), std::abs(static_cast<int>(d.y)));
    return std::max(static_cast<float>(n) / kSpeed, kShortestFlight);
}

bool FireSphereSkill::init(engine::Node* parent, FightSoldier* from, FightSoldier* to, int sideValue)
{
    if (!Node::init() || !from || !to) {
        return false;
    }
    groundNode = parent;
    attacker = from;
    target = to;
    side = sideValue;
    startPos = from->getCurrentPos();
    const engine::Vec2 end = to->getCurrentPos();
    flightTime = flightTimeFor(startPos, end);
    const float t = flightTime;

    engine::Sprite* sprite = RVReloadRes::create_sprite("fireBall.png");
    sprite->setOpacity(0);
    sprite->setPosition(startPos);
    sprite->setScale(0.1F);
    addChild(sprite);
    jian = sprite;

    // Toward a target higher on the field the ball shrinks from 0.1 to 0.08 by 0.04; otherwise it
    // starts at that size and grows to 0.1.
    if ((startPos - end).y < 0) {
        sprite->runAction(engine::ScaleTo::create(t, 0.08F, 0.04F));
    } else {
        sprite->setScaleX(0.08F);
        sprite->setScaleY(0.04F);
        sprite->runAction(engine::ScaleTo::create(t, 0.1F));
    }
    sprite->runAction(engine::RotateTo::create(t, static_cast<float>(RVMathMeths::get_random_int(300, 800))));
    sprite->runAction(
        engine::Sequence::create({engine::EaseSineInOut::create(engine::MoveTo::create(t, end)),
                                  engine::CallFunc::create(static_cast<BasicsSkill*>(this), &BasicsSkill::remove)}));
    sprite->runAction(engine::Sequence::create({engine::FadeTo::create(t * kFadeShare, 255),
                                                engine::DelayTime::create(t * kStayShare),
                                                engine::FadeTo::create(t * kFadeShare, 0)}));
    return true;
}

// Cuts the flight short: the ball goes from where it is to the target's present position in 2/18
// of the flight time, 0.2 seconds for a flight of 1.8. Stopping the actions drops the pending
// removal, so the new sequence ends with its own.
void FireSphereSkill::finishRefreshPos()
{
    if (!jian || !target) {
        return;
    }
    jian->stopAllActions();
    jian->runAction(
        engine::Sequence::create({engine::MoveTo::create(flightTime * 2 / 18, target->getCurrentPos()),
                                  engine::CallFunc::create(static_cast<BasicsSkill*>(this), &BasicsSkill::remove)}));
}
