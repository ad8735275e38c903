/*
 * Builds a troop as a grid of soldiers and drives them together, and plays the frame animations of
 * a behaviour on a sprite. The troop's init lays out the grid from a per-type row; playAnimation
 * then sends the listed soldiers to attack or march and restarts the timer that makes some troops
 * lose soldiers one by one. A soldier's walk and its frames run on the same sprite, so starting an
 * animation cancels a walk, and walkStep has to start the frames before the movement. soldierList
 * holds those still standing, while the fallen stay on as child nodes.
 */
#include "scene/battle/FightTroop.h"

#include "Ext/RVMathMeths.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/fight/FightManager.h"
#include "scene/battle/BasicsSkill.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kFullTurn = 360;
constexpr float kStandDelay = 0.2F;
constexpr float kActionDelay = 0.07F;
constexpr float kHurtDelay = 0.1F;
constexpr float kDieDelay = 0.13F;
// An upper limit, not an exact count: playBehaviourFrames stops at the first missing frame, so an
// action with 8 frames plays 8.
constexpr int kMaxFrames = 12;
constexpr int kHurtFrames = 5;

/// The frames of a behaviour: so many of its action's, then the standing frame for those that end standing; each
/// frame shows for the delay. In the order of the behaviours' values.
struct BehaviourFrames {
    /// None for a behaviour without frames of its own.
    const char* action = nullptr;
    int count = 0;
    float delay = 0;
    bool endsStanding = false;
};
constexpr BehaviourFrames kBehaviourFrames[] = {
    {nullptr, 0, kStandDelay, true},             // stand: the standing frame alone
    {"move", kMaxFrames, kActionDelay, false},   // move
    {"attack", kMaxFrames, kActionDelay, false}, // attack
    {"hurt", kHurtFrames, kHurtDelay, true},     // hurt
    {"die", kMaxFrames, kDieDelay, false},       // die
};
// Rows are looked up by the behaviour's value, so the table must end exactly at Die; a row too
// many or too few stops the build.
static_assert(std::size(kBehaviourFrames) == static_cast<size_t>(ActionBehavior::Die) + 1);
constexpr engine::Vec2 kMarchCentre{2120, 730};
constexpr engine::Vec2 kMarchLeg{-300, 150};
constexpr engine::Vec2 kStepOut{200, -100};
constexpr float kMarchSpeed = 45;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

bool isEastSide(const std::string& direction)
{
    return direction == "NE" || direction == "SE" || direction == "E";
}

/// A troop type's row: unit, rows × columns, spacing A to D, facing and sprite scale.
struct TroopKind {
    const char* unit;
    int rows;
    int columns;
    float a;
    float b;
    float c;
    float d;
    const char* facing;
    float scale;
};

// The spacings put the soldier at row i and column j at x = j * c - i * a, y = -i * b - j * d from
// the troop's origin. For type 0, row 1 and column 2 lands at (32 - 16, -8 - 16) = (16, -24). An
// unknown type becomes a single a020 soldier.
TroopKind troopKind(int type)
{
    switch (type) {
    case 0:
        return {"a010", 6, 6, 16, 8, 16, 8, "NW", 0.5F};
    case 1:
        return {"a030", 10, 1, 20, 10, 20, 10, "SE", 0.5F};
    case 2:
        return {"a020", 3, 3, 20, 10, 30, 15, "NW", 0.5F};
    case 3:
        return {"zhanche", 1, 1, 50, 40, 40, 10, "NW", 1.0F};
    case 4:
        return {"a060", 6, 6, 16, 8, 16, 8, "NW", 0.5F};
    case 5:
        return {"a020", 1, 1, 50, 40, 40, 10, "NW", 1.2F};
    case 6:
        return {"a020", 1, 1, 50, 40, 40, 10, "SE", 0.7F};
    case 7:
        return {"zhanche", 1, 1, 50, 40, 40, 10, "SE", 1.0F};
    default:
        return {"a020", 1, 1, 50, 40, 40, 10, "NW", 0.5F};
    }
}

} // namespace

void playBehaviourFrames(engine::Sprite& sprite, const std::string& unit, int side, const std::string& direction,
                         ActionBehavior behaviour, int loops, engine::CallFunc* done)
{
    // A value that names no behaviour shows nothing.
    constexpr BehaviourFrames kNone{nullptr, 0, kStandDelay, false};
    // A negative value turns into a very large index here, so the one comparison below rejects
    // values off both ends of the table.
    const auto at = static_cast<size_t>(behaviour);
    const BehaviourFrames& row = at < std::size(kBehaviourFrames) ? kBehaviourFrames[at] : kNone;
    std::vector<engine::SpriteFrame*> frames;
    for (int index = 0; row.action && index < row.count; ++index) {
        engine::SpriteFrame* frame =
            RVReloadRes::get_sf(FightSoldier2::frameName(unit, side, direction, row.action, index));
        if (!frame) {
            break;
        }
        frames.push_back(frame);
    }
    if (row.endsStanding) {
        if (engine::SpriteFrame* frame = RVReloadRes::get_sf(FightSoldier2::standFrame(unit, side, direction))) {
            frames.push_back(frame);
        }
    }
    // Shows the first frame at once instead of waiting for the animation's first step; hurt leaves
    // the present picture up until then.
    if (!frames.empty() && behaviour != ActionBehavior::Hurt) {
        sprite.setDisplayFrame(frames.front());
    }
    sprite.setColor(engine::Color3B{255, 255, 255});
    sprite.stopAllActions();
    if (!frames.empty()) {
        auto* animation = engine::Animation::create(frames, row.delay, static_cast<unsigned>(std::max(loops, 1)));
        // Leaves the last frame showing when the animation ends, so a fallen soldier stays down
        // until it is faded or removed.
        animation->setRestoreOriginalFrame(false);
        std::vector<engine::FiniteTimeAction*> steps{engine::Animate::create(animation)};
        if (done) {
            steps.push_back(done);
        }
        sprite.runAction(engine::Sequence::create(steps));
    } else if (done) {
        sprite.runAction(done);
    }
}

// --- the soldier ----------------------------------------------------------------------------------------------------

FightSoldier2::~FightSoldier2() = default;

void FightSoldier2::cleanup()
{
    completeFun.clear();
    Node::cleanup();
}

std::string FightSoldier2::frameName(const std::string& unit, int sideValue, const std::string& direction,
                                     const std::string& action, int index)
{
    return fmt::sprintf("%s_%d_%s_%s_%d.png", unit, sideValue, direction, action, index);
}

std::string FightSoldier2::standFrame(const std::string& unit, int sideValue, const std::string& direction)
{
    return fmt::sprintf("%s_%d_%s_attack_0.png", unit, sideValue, direction);
}

bool FightSoldier2::init(engine::Node* batch, engine::Node* projectiles, int type, int sideValue,
                         const std::string& unit, const std::string& direction, bool isBig)
{
    if (!Node::init()) {
        return false;
    }
    batchNode = batch;
    pNode = projectiles;
    troopType = type;
    side = sideValue;
    unitName = unit;
    big = isBig;
    walkDir = direction;
    faceDir = direction;
    speed = kDefaultSpeed;
    behavior = ActionBehavior::Stand;

    engine::Sprite* sprite = RVReloadRes::create_sprite(standFrame(unitName, side, "N"));
    sprite->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    if (batchNode) {
        batchNode->addChild(sprite);
    }
    iconSpr = sprite;
    changeDirect(direction, false);
    sprite->setScale(big ? kBigScale : kStartScale);
    return true;
}

// walkDir names the frames and takes the name mapped by FightManager, while the mirroring goes by
// the direction as given. Callers therefore pass the unmapped name, as walkStep does with faceDir.
// With play set, the restart also stops a walk in progress.
void FightSoldier2::changeDirect(const std::string& direction, bool play)
{
    walkDir = FightManager::getWalkDirection(direction);
    if (!iconSpr) {
        return;
    }
    if (isEastSide(direction)) {
        if (engine::SpriteFrame* frame = RVReloadRes::get_sf(standFrame(unitName, side, walkDir))) {
            iconSpr->setDisplayFrame(frame);
        }
        iconSpr->setFlipX(true);
    } else {
        iconSpr->setFlipX(false);
    }
    if (play) {
        doDelayPlayAni();
    }
}

engine::CallFunc* FightSoldier2::getCompleteFun() const
{
    return completeFun.copy();
}

void FightSoldier2::setCompleteFun(engine::CallFunc* callback)
{
    completeFun.set(callback, this);
}

// The behaviour changes at once even when the frames wait for the delay. Standing stops the
// sprite's actions right away too, which ends a walk. A loop count of 0 means one pass for types
// 100 and 101 and kEndless for the rest.
void FightSoldier2::doPlayAni(ActionBehavior behaviour, float delay, engine::CallFunc* callback, int loops)
{
    if (!iconSpr) {
        return;
    }
    setCompleteFun(callback);
    behavior = behaviour;
    if (behaviour == ActionBehavior::Stand) {
        iconSpr->stopAllActions();
    }
    if (loops != 0) {
        loopTimes = loops;
    } else if (troopType == 100 || troopType == 101) {
        loopTimes = 1;
    } else {
        loopTimes = kEndless;
    }
    if (delay > 0) {
        iconSpr->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::CallFunc::create(this, &FightSoldier2::doDelayPlayAni)}));
    } else {
        doDelayPlayAni();
    }
}

void FightSoldier2::doDelayPlayAni()
{
    if (!iconSpr) {
        return;
    }
    // The delayed start runs from one of the sprite's own actions: keep this soldier through the stop.
    engine::RefPtr<FightSoldier2> hold(this);
    iconSpr->stopAllActions();

    playBehaviourFrames(*iconSpr, unitName, side, walkDir, behavior, loopTimes, getCompleteFun());
    // Removing the timer first gives each start a fresh interval. The direct call makes the first
    // shot come at once instead of an interval late, and doPlayAttack lets it through only while
    // attacking.
    unschedule(&FightSoldier2::doPlayAttack);
    if (shoots()) {
        schedule(&FightSoldier2::doPlayAttack, kShotInterval);
        doPlayAttack(0);
    }
}

bool FightSoldier2::shoots() const
{
    return troopType == 1 || troopType == 3 || troopType == 4 || troopType == 7;
}

void FightSoldier2::doPlayAttack(float)
{
    if (!shoots() || behavior != ActionBehavior::Attack || !iconSpr || !pNode || !iconSpr->getParent()) {
        return;
    }
    // The sprite hangs in the batch and the shot flies in pNode, so the position goes through
    // world coordinates to mean the same spot in both.
    const engine::Vec2 world = iconSpr->getParent()->convertToWorldSpace(iconSpr->getPosition());
    const engine::Vec2 start = pNode->convertToNodeSpaceAR(world);
    engine::Vec2 target = start;
    const char* frame = "jian_0.png";
    // Types 1 and 7 shoot right and down, matching their SE facing in troopKind; types 3 and 4
    // shoot left and up to match NW. From (0, 0) type 1 may aim at (500, -350).
    switch (troopType) {
    case 1:
        target = start + engine::Vec2(static_cast<float>(RVMathMeths::get_random_int(450, 600)),
                                      -static_cast<float>(RVMathMeths::get_random_int(300, 400)));
        break;
    case 7:
        target = start + engine::Vec2(static_cast<float>(RVMathMeths::get_random_int(600, 700)),
                                      -static_cast<float>(RVMathMeths::get_random_int(400, 500)));
        frame = "stone_che.png";
        break;
    case 3:
        target = start + engine::Vec2(-static_cast<float>(RVMathMeths::get_random_int(600, 700)),
                                      static_cast<float>(RVMathMeths::get_random_int(400, 500)));
        frame = "stone_che.png";
        break;
    default:
        target = start + engine::Vec2(-static_cast<float>(RVMathMeths::get_random_int(450, 600)),
                                      static_cast<float>(RVMathMeths::get_random_int(300, 400)));
        break;
    }
    bowArrow::create(pNode, start, target, 1, frame);
}

void FightSoldier2::playDieAct()
{
    if (iconSpr && iconSpr->getParent()) {
        doPlayAni(ActionBehavior::Die, 0, nullptr, 1);
    }
}

// A negative duration asks for a random fade of 1.5 to 4 seconds, 0 hides the sprite at once, and
// a positive one is used as given. The sprite becomes invisible but stays in its parent.
void FightSoldier2::removeFromBatchNode(float duration)
{
    if (!iconSpr) {
        return;
    }
    const float seconds = duration < 0 ? RVMathMeths::get_random(1.5F, 4.0F) : duration;
    if (seconds <= 0) {
        iconSpr->setOpacity(0);
        return;
    }
    iconSpr->runAction(engine::FadeOut::create(seconds));
}

// The route leaves out the starting point, since the first leg is measured from soldierPos. A
// speed of 0 selects kDefaultSpeed, and an empty route goes straight to the stop in walkStep.
void FightSoldier2::moveToPos(const std::vector<engine::Vec2>& route, float delay, float walkSpeed)
{
    path = route;
    pathIndex = 0;
    speed = walkSpeed == 0 ? kDefaultSpeed : walkSpeed;
    if (delay > 0) {
        // The cast picks the overload that takes the elapsed time; the one without it serves the
        // call at the end of each leg.
        scheduleOnce(static_cast<void (FightSoldier2::*)(float)>(&FightSoldier2::moveOnePoint), delay);
    } else {
        walkStep();
    }
}

void FightSoldier2::moveOnePoint(float)
{
    walkStep();
}

void FightSoldier2::moveOnePoint()
{
    walkStep();
}

// Takes one leg per call, and the sequence at its end calls back in for the next. The hold is
// needed because the running call may carry the last reference, and stopping the sprite's actions
// or an observer of the notifications can let it go.
void FightSoldier2::walkStep()
{
    engine::RefPtr<FightSoldier2> hold(this);
    if (pathIndex >= static_cast<int>(path.size())) {
        // Set before changeDirect, whose replay reads behavior to choose the standing frame.
        behavior = ActionBehavior::Stand;
        changeDirect(faceDir, true);
        bus()->postNotification(kSoldierStop, this);
        return;
    }
    const engine::Vec2 target = path[static_cast<size_t>(pathIndex)];
    const engine::Vec2 from = pathIndex == 0 ? soldierPos : path[static_cast<size_t>(pathIndex - 1)];
    bus()->postNotification(kCheckZOrder, this);
    faceDir = getDirecByPos(from, target);
    changeDirect(faceDir, false);
    behavior = ActionBehavior::Move;
    loopTimes = kEndless;
    // Must come before the movement: it stops the sprite's actions and would cancel a MoveTo
    // started earlier.
    doDelayPlayAni();
    ++pathIndex;
    if (!iconSpr) {
        return;
    }
    // Time follows the straight line here: kMarchLeg is about 335.4 long and takes about 7.5
    // seconds at a speed of 45.
    const float seconds = (target - from).length() / speed;
    iconSpr->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, target),
         engine::CallFunc::create(this, static_cast<void (FightSoldier2::*)()>(&FightSoldier2::moveOnePoint))}));
}

// The remainder by 8 folds the last half sector back to E: 350 gives 372.5 / 45, about 8.3, so 8
// and then 0. An angle of 100 gives 122.5 / 45, about 2.7, so 2, which is N.
std::string FightSoldier2::getDirecByPos(const engine::Vec2& from, const engine::Vec2& to)
{
    const int angle = (static_cast<int>(RVMathMeths::get_angle(from, to)) + kFullTurn) % kFullTurn;
    static constexpr std::array<const char*, 8> kNames = {"E", "NE", "N", "NW", "W", "SW", "S", "SE"};
    // Sectors of 45 degrees centred on each name's own direction; an integer angle never lies on a boundary.
    const int sector = static_cast<int>(std::floor((static_cast<float>(angle) + 22.5F) / 45.0F)) % 8;
    return kNames[static_cast<size_t>(sector)];
}

engine::Vec2 FightSoldier2::getSoldierPos() const
{
    return iconSpr ? iconSpr->getPosition() : soldierPos;
}

void FightSoldier2::setSoldierPos(const engine::Vec2& position)
{
    soldierPos = position;
    if (iconSpr) {
        iconSpr->setPosition(position);
    }
}

void FightSoldier2::setSprScale(float scale)
{
    if (iconSpr) {
        iconSpr->setScale(scale);
    }
}

// --- the troop ------------------------------------------------------------------------------------------------------

FightTroop::~FightTroop() = default;

// The projectile and batch nodes come in the opposite order to FightSoldier2::create below. The
// kScatter layout shifts each soldier by up to 20 across and 10 up or down.
bool FightTroop::init(engine::Node* projectiles, engine::Node* batch, const engine::Vec2& start, int type,
                      int sideValue, int flag)
{
    if (!Node::init()) {
        return false;
    }
    projectileNode = projectiles;
    soldierBatch = batch;
    origin = start;
    troopType = type;
    side = sideValue;
    layoutFlag = flag;
    soldierList = engine::Array::create();

    const TroopKind kind = troopKind(type);
    unitName = kind.unit;
    rows = kind.rows;
    columns = kind.columns;
    facing = kind.facing;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            int jx = 0;
            int jy = 0;
            if (layoutFlag == kScatter) {
                jx = RVMathMeths::get_random_int(-20, 20);
                jy = RVMathMeths::get_random_int(-10, 10);
            }
            FightSoldier2* soldier =
                FightSoldier2::create(soldierBatch, projectileNode, troopType, side, unitName, facing, troopType == 5);
            // Replaces the scale that the soldier's own init chose, so type 5 ends at 1.2 whatever
            // its big flag gave it.
            soldier->setSprScale(kind.scale);
            const auto fi = static_cast<float>(i);
            const auto fj = static_cast<float>(j);
            soldier->setSoldierPos(origin + engine::Vec2(fj * kind.c - fi * kind.a, -fi * kind.b - fj * kind.d) +
                                   engine::Vec2(static_cast<float>(jx), static_cast<float>(jy)));
            soldier->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            addChild(soldier);
            soldier->doPlayAni(ActionBehavior::Stand, 0, nullptr, 0);
            soldierList->addObject(soldier);
        }
    }
    return true;
}

// The delay and loop arguments are ignored. A pair of behaviour and mode without a branch leaves
// the soldiers as they are but still restarts the timer for the deaths.
void FightTroop::playAnimation(ActionBehavior behaviour, float, engine::CallFunc* callback, int, int mode)
{
    const size_t count = soldierList->count();
    for (size_t index = 0; index < count; ++index) {
        auto* soldier = soldierList->objectAt<FightSoldier2>(index);
        if (!soldier) {
            continue;
        }
        if (behaviour == ActionBehavior::Attack && mode == 0) {
            soldier->doPlayAni(ActionBehavior::Attack, RVMathMeths::get_random(0.1F, 1.2F), nullptr, 0);
        } else if (behaviour == ActionBehavior::Move && mode == 0) {
            const engine::Vec2 first =
                kMarchCentre + engine::Vec2(static_cast<float>(RVMathMeths::get_random_int(-50, 50)),
                                            static_cast<float>(RVMathMeths::get_random_int(-40, 40)));
            // The speed comes out between 35 and 50, so it cannot hit the 0 that moveToPos reads
            // as the default.
            soldier->moveToPos({first, first + kMarchLeg}, 0,
                               kMarchSpeed + static_cast<float>(RVMathMeths::get_random_int(-10, 5)));
        } else if (behaviour == ActionBehavior::Move && mode == 1) {
            soldier->moveToPos({soldier->getSoldierPos() + kStepOut}, 0, 0);
        } else if (behaviour == ActionBehavior::Attack && mode == 1) {
            soldier->doPlayAni(ActionBehavior::Attack, 0, callback, 1);
        }
    }
    restartDeaths();
}

// Types 0, 1 and 4 lose soldiers; the others keep theirs. A full type 0 troop of 36, losing one
// each 0.5 seconds, is gone in 18 seconds, and the ten of type 1 last 10.
void FightTroop::restartDeaths()
{
    unschedule(&FightTroop::dealDieSoldierHandle);
    if (troopType == 1) {
        schedule(&FightTroop::dealDieSoldierHandle, 1.0F);
    } else if (troopType == 0 || troopType == 4) {
        schedule(&FightTroop::dealDieSoldierHandle, 0.5F);
    }
}

void FightTroop::changeDirect(const std::string& direction, bool play)
{
    facing = direction;
    for (size_t index = 0; index < soldierList->count(); ++index) {
        if (auto* soldier = soldierList->objectAt<FightSoldier2>(index)) {
            soldier->changeDirect(direction, play);
        }
    }
}

void FightTroop::dealDieSoldierHandle(float)
{
    const size_t count = soldierList->count();
    if (count == 0) {
        return;
    }
    // The upper bound is exclusive: the last-listed soldier falls only when it is the last one left.
    const auto pick = static_cast<size_t>(RVMathMeths::get_random(0, static_cast<float>(count - 1)));
    const size_t index = std::min(pick, count - 1);
    engine::RefPtr<FightSoldier2> soldier(soldierList->objectAt<FightSoldier2>(index));
    if (soldier) {
        soldier->playDieAct();
    }
    // From here on playAnimation and changeDirect pass over the fallen soldier. It remains a child
    // of the troop, which is why hideSoldier and destory go through the children instead of this
    // list.
    soldierList->removeObjectAtIndex(index);
}

void FightTroop::hideSoldier(float duration)
{
    unschedule(&FightTroop::dealDieSoldierHandle);
    for (engine::Node* child : getChildren()) {
        if (auto* soldier = dynamic_cast<FightSoldier2*>(child)) {
            soldier->removeFromBatchNode(duration);
        }
    }
}

void FightTroop::destory()
{
    unschedule(&FightTroop::dealDieSoldierHandle);
    // A copy, because removing a child changes the list being walked.
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        if (auto* soldier = dynamic_cast<FightSoldier2*>(child)) {
            soldier->removeFromParentAndCleanup(true);
        }
    }
    soldierList->removeAllObjects();
}
