// The city's animated figures: a unit shows the frame series of its action and direction as a looping animation;
// a moveable unit walks a path; an airship hovers and casts a shadow.
#pragma once

#include "Ext/SafeObject.h"
#include "Ext/unit/UnitDefine.h"

#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/// One point of a path and the direction of travel on the segment that ends there.
struct UnitMovePath {
    float x = 0;
    float y = 0;
    UnitDefine::eUnitDirection direction = UnitDefine::kDirNone;
};

/// The frame series of one action, one per direction.
class UnitAction {
public:
    UnitAction(std::string unitName, UnitDefine::eUnitAction action, const std::string& customAction);
    virtual ~UnitAction();
    UnitAction(const UnitAction&) = delete;
    UnitAction& operator=(const UnitAction&) = delete;

    virtual bool hasDirection(UnitDefine::eUnitDirection direction) const;
    /// Frames "unit_direction_action_0.png" and on; a missing one leaves the direction without a series.
    virtual void addDirection(UnitDefine::eUnitDirection direction, int frameCount, bool useAngle);
    virtual engine::Array* getFrames(UnitDefine::eUnitDirection direction) const;

    const std::string& getActionPart() const { return m_actionPart; }

private:
    std::string m_unitName;
    std::string m_actionPart;
    std::map<UnitDefine::eUnitDirection, SafeObject<engine::Array>> m_frames;
};

class BaseUnit : public engine::Creatable<BaseUnit, engine::Node> {
public:
    static constexpr float kScale = 0.9F;
    static constexpr float kFrameSeconds = 0.1F;

    static BaseUnit* create(const std::string& unitName);
    ~BaseUnit() override;
    bool init(const std::string& unitName);

    virtual void setCustomAction(const std::string& action);
    /// Adds the action with a frame count for each direction; an action already there stays as it is.
    virtual void addAction(UnitDefine::eUnitAction action, const std::map<UnitDefine::eUnitDirection, int>& counts);
    virtual void setAction(int action);
    virtual void setAction(int action, UnitDefine::eUnitDirection direction);
    virtual void setDirection(UnitDefine::eUnitDirection direction);
    virtual void setSprOffset(const engine::Vec2& offset);
    virtual void setUseAngle(bool useAngle) { m_useAngle = useAngle; }
    virtual void playAnim();
    virtual void stopAnim();

    engine::Sprite* getAnimSpr() const { return m_sprite; }
    const engine::Vec2& getSprOffset() const { return m_offset; }
    int getCurrentAction() const { return m_currentAction; }
    UnitDefine::eUnitDirection getCurrentDirection() const { return m_currentDirection; }
    const std::string& getUnitName() const { return m_unitName; }

protected:
    UnitAction* currentUnitAction() const { return m_current; }
    void setCurrentState(int action, UnitDefine::eUnitDirection direction)
    {
        m_currentAction = action;
        m_currentDirection = direction;
    }

private:
    std::string m_unitName;
    int m_currentAction = -1;
    UnitDefine::eUnitDirection m_currentDirection = UnitDefine::kDirNone;
    UnitAction* m_current = nullptr;
    bool m_customAction = false;
    std::string m_customActionText;
    std::map<int, std::unique_ptr<UnitAction>> m_actions;
    SafeObject<engine::Sprite> m_sprite;
    SafeObject<engine::Action> m_frameAnimation;
    float m_scale = kScale;
    engine::Vec2 m_offset{0, 22};
    bool m_useAngle = false;
};

class MoveableUnit : public BaseUnit {
public:
    static constexpr float kSpeed = 20.0F;

    static MoveableUnit* create(const std::string& unitName);

    virtual void setPath(const std::vector<UnitMovePath>& path);
    virtual void doFlayover(bool fromStart, int laps);
    virtual void doTour(bool fromStart, int laps);
    virtual void start();
    /// With `keepFree` the unit may start again by itself; without it, it is held.
    virtual void stop(bool keepFree);
    /// Heads for the next point; also run at the end of every segment.
    virtual void onPosition();
    virtual void getNextPointAndDirection();

    /// Holds the unit on one frame of an action.
    void standAtActionFrame(int frameIndex, UnitDefine::eUnitAction action);
    void stand();
    void go();
    void go(UnitDefine::eUnitDirection direction);

    void onEnter() override;
    void onExit() override;

    bool isMoving() const { return m_moving; }
    bool isHeld() const { return m_held; }
    int getIndex() const { return m_index; }
    int getLapsDone() const { return m_lapsDone; }
    int getStep() const { return m_step; }
    const std::vector<UnitMovePath>& getPath() const { return m_path; }

protected:
    void doMove(UnitDefine::eUnitMoveType moveType, bool fromStart, int laps);

private:
    std::vector<UnitMovePath> m_path;
    int m_index = 0;
    int m_lapsDone = 0;
    int m_lapsWanted = 0;
    int m_step = 1;
    float m_speed = kSpeed;
    UnitDefine::eUnitMoveType m_moveType = UnitDefine::kMoveTour;
    SafeObject<engine::Action> m_moveAction;
    bool m_moving = false;
    bool m_held = false;
};

class Airship : public MoveableUnit {
public:
    static Airship* create(const std::string& unitName);

    void playAnim() override;
    void stopAnim() override;
    virtual void setShadow(const std::string& frameName, const engine::Vec2& position);
    void onExit() override;

private:
    SafeObject<engine::Action> m_hover;
    SafeObject<engine::Sprite> m_shadow;
};
