// The blocks of animated soldiers of the staged battle and of the city's parades. Nothing on the server drives them:
// every position, speed and delay is fixed here, and the only chance lies in small scatters.
#pragma once

#include "Ext/SafeObject.h"
#include "scene/battle/CompletionCall.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <climits>
#include <string>
#include <vector>

/// What a soldier is doing; it picks the animation.
enum class ActionBehavior { Stand = 0, Move = 1, Attack = 2, Hurt = 3, Die = 4 };

/// Shows a behaviour's frames on a battle soldier's sprite: the first frame at once (a hurt soldier keeps its own
/// until the hurt frames start), the animation `loops` times and at least once, then `done`; without frames, only
/// `done`.
void playBehaviourFrames(engine::Sprite& sprite, const std::string& unit, int side, const std::string& direction,
                         ActionBehavior behaviour, int loops, engine::CallFunc* done);

/// One soldier: a sprite in a shared batch that faces one of eight ways, plays its frames, walks a route and, for
/// the shooting kinds, fires every 2 s while it attacks.
class FightSoldier2 : public engine::Creatable<FightSoldier2, engine::Node> {
public:
    static constexpr float kDefaultSpeed = 90;
    static constexpr float kShotInterval = 2.0F;
    static constexpr float kStartScale = 0.5F;
    static constexpr float kBigScale = 2.0F;
    static constexpr int kEndless = INT_MAX;
    static constexpr const char* kCheckZOrder = "msg_check_zorder";
    static constexpr const char* kSoldierStop = "msg_soldier_stop";

    ~FightSoldier2() override;

    virtual bool init(engine::Node* batchNode, engine::Node* pNode, int troopType, int side,
                      const std::string& unitName, const std::string& direction, bool big);
    void onEnter() override { Node::onEnter(); }
    void onExit() override { Node::onExit(); }
    /// Lets go of the completion, whose call holds its target.
    void cleanup() override;

    void changeDirect(const std::string& direction, bool play);
    void doPlayAni(ActionBehavior behaviour, float delay, engine::CallFunc* callback, int loops);
    void doDelayPlayAni();
    void doPlayAttack(float elapsed);
    void playDieAct();
    /// Fades the sprite out; a negative duration takes a random 1.5 to 4 s. The sprite stays in its batch.
    void removeFromBatchNode(float duration);
    void moveToPos(const std::vector<engine::Vec2>& route, float delay, float speed);
    void moveOnePoint(float elapsed);
    void moveOnePoint();
    /// The facing name of a step, one of eight.
    static std::string getDirecByPos(const engine::Vec2& from, const engine::Vec2& to);
    /// The sprite's current place.
    engine::Vec2 getSoldierPos() const;
    void setSoldierPos(const engine::Vec2& position);
    void setSprScale(float scale);

    /// A fresh call of the stored completion, or null.
    virtual engine::CallFunc* getCompleteFun() const;
    virtual void setCompleteFun(engine::CallFunc* callback);
    virtual int getLoopTimes() const { return loopTimes; }
    virtual void setLoopTimes(int times) { loopTimes = times; }
    virtual engine::Node* getBatchNode() const { return batchNode; }
    virtual void setBatchNode(engine::Node* node) { batchNode = node; }
    virtual engine::Node* getContainer() const { return container; }
    virtual void setContainer(engine::Node* node) { container = node; }
    virtual engine::Sprite* getIconSpr() const { return iconSpr; }
    virtual void setIconSpr(engine::Sprite* sprite) { iconSpr = sprite; }
    virtual engine::Node* getPNode() const { return pNode; }
    virtual void setPNode(engine::Node* node) { pNode = node; }

    ActionBehavior getBehavior() const { return behavior; }
    int getTroopType() const { return troopType; }
    const std::string& getWalkDir() const { return walkDir; }
    const std::string& getFaceDir() const { return faceDir; }
    int getPathIndex() const { return pathIndex; }
    float getSpeed() const { return speed; }

    /// The frame name of an action; the standing frame is the attack frame 0.
    static std::string frameName(const std::string& unit, int side, const std::string& direction,
                                 const std::string& action, int index);
    static std::string standFrame(const std::string& unit, int side, const std::string& direction);

private:
    bool shoots() const;
    void walkStep();

    int side = 0;
    engine::Vec2 soldierPos;
    ActionBehavior behavior = ActionBehavior::Stand;
    int troopType = 0;
    std::string unitName;
    bool big = false;
    std::string walkDir;
    std::string faceDir;
    std::vector<engine::Vec2> path;
    int pathIndex = 0;
    float speed = kDefaultSpeed;
    CompletionCall completeFun;
    int loopTimes = 0;
    engine::Node* batchNode = nullptr;
    SafeObject<engine::Node> container;
    SafeObject<engine::Sprite> iconSpr;
    SafeObject<engine::Node> pNode;
};

/// A block of soldiers of one unit kind, laid out in rows and columns, that stands, marches or attacks together and
/// loses soldiers one at a time on a timer.
class FightTroop : public engine::Creatable<FightTroop, engine::Node> {
public:
    /// A layout flag that scatters the soldiers around the grid.
    static constexpr int kScatter = 99;

    ~FightTroop() override;

    virtual bool init(engine::Node* projectileNode, engine::Node* soldierBatch, const engine::Vec2& origin,
                      int troopType, int side, int layoutFlag);

    /// Delay and loops are taken and not used.
    void playAnimation(ActionBehavior behaviour, float delay, engine::CallFunc* callback, int loops, int mode);
    int getType() const { return troopType; }
    void changeDirect(const std::string& direction, bool play);
    void dealDieSoldierHandle(float elapsed);
    /// Stops the deaths and fades every soldier out; a negative duration gives each its own 1.5 to 4 s.
    void hideSoldier(float duration);
    void destory();

    engine::Array* getSoldierList() const { return soldierList; }
    const std::string& getUnitName() const { return unitName; }
    int getRows() const { return rows; }
    int getColumns() const { return columns; }
    const std::string& getFacing() const { return facing; }

private:
    void restartDeaths();

    SafeObject<engine::Array> soldierList;
    std::string unitName;
    int rows = 1;
    int columns = 1;
    int troopType = 0;
    int side = 0;
    int layoutFlag = 0;
    SafeObject<engine::Node> projectileNode;
    SafeObject<engine::Node> soldierBatch;
    engine::Vec2 origin;
    std::string facing;
};
