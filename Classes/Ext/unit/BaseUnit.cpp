/*
 * Shows named units as looping frame animations and moves them along paths. addAction collects the
 * frames of each direction into a UnitAction, setAction and setDirection choose the current
 * series, and playAnim puts it on a sprite made on first use. MoveableUnit walks segment by
 * segment: onPosition picks the next point and runs a move whose closing callback calls onPosition
 * again. Two flags steer it, one for moving and one for held, and a held unit does not start by
 * itself on entering the scene. Airship adds a second endless action to the same sprite, so its
 * overrides have to start and stop both.
 */
#include "Ext/unit/BaseUnit.h"

#include "Ext/RVReloadRes.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>

using namespace UnitDefine;

namespace {

template <class T>
T* makeUnit(const std::string& unitName)
{
    // The unit is handed to the autorelease pool only after init succeeds; before that it is still
    // owned here, which is why a failure deletes it directly.
    auto* unit = new T();
    if (!unit->init(unitName)) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

std::string actionName(int action)
{
    // A negative action turns into a huge index, so this one comparison rejects values on both
    // sides of the table and gives an empty name.
    const auto index = static_cast<size_t>(action);
    return index < UNIT_ACTION_NAMES.size() ? std::string(UNIT_ACTION_NAMES[index]) : std::string();
}

/// The offsets of the airship's hover, one second each, from its sprite offset.
constexpr std::array<engine::Vec2, 7> kHoverSteps = {{{2, 5}, {0, -2}, {-3, 6}, {0, 0}, {1, 3}, {2, -3}, {0, 0}}};
constexpr float kHoverStepSeconds = 1;

} // namespace

// --- UnitAction ----------------------------------------------------------------------------------------------------

UnitAction::UnitAction(std::string unitName, eUnitAction action, const std::string& customAction)
    : m_unitName(std::move(unitName)), m_actionPart(action == kActionCustom ? customAction : "_" + actionName(action))
{
}

UnitAction::~UnitAction()
{
    // The arrays are emptied here, so a caller must not go on using an array from getFrames once
    // its UnitAction is gone.
    for (auto& [direction, frames] : m_frames) {
        if (frames) {
            frames->removeAllObjects();
        }
    }
}

bool UnitAction::hasDirection(eUnitDirection direction) const
{
    return direction != kDirNone && m_frames.contains(direction);
}

void UnitAction::addDirection(eUnitDirection direction, int frameCount, bool useAngle)
{
    // The first series stored for a direction stays; a later call with another count changes
    // nothing.
    if (m_frames.contains(direction)) {
        return;
    }
    // For unit "cart", direction west and action move the first frame is "cart_W_move_0.png", or
    // "cart_0_move_0.png" when angles are used. A custom action's text is appended as it stands,
    // so it has to bring its own leading underscore.
    const std::string prefix = m_unitName + "_" + std::string(directionText(direction, useAngle)) + m_actionPart + "_";
    auto* frames = engine::Array::create();
    for (int i = 0; i < frameCount; ++i) {
        engine::SpriteFrame* frame = RVReloadRes::get_sf(prefix + std::to_string(i) + ".png");
        if (!frame) {
            return; // a series with a gap is no series
        }
        frames->addObject(frame);
    }
    // The series is stored only once complete, so hasDirection stays false for one with a gap. A
    // count of 0 stores an empty series, which playAnim does not animate.
    m_frames[direction] = frames;
}

engine::Array* UnitAction::getFrames(eUnitDirection direction) const
{
    if (direction == kDirNone) {
        return nullptr;
    }
    const auto found = m_frames.find(direction);
    return found == m_frames.end() ? nullptr : found->second.getObject();
}

// --- BaseUnit ------------------------------------------------------------------------------------------------------

BaseUnit* BaseUnit::create(const std::string& unitName)
{
    return makeUnit<BaseUnit>(unitName);
}

bool BaseUnit::init(const std::string& unitName)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_unitName = unitName;
    return true;
}

BaseUnit::~BaseUnit()
{
    // The sprite leaves with the unit's children; its actions stop first.
    if (m_sprite) {
        m_sprite->stopAllActions();
    }
}

void BaseUnit::setCustomAction(const std::string& action)
{
    m_customActionText = action;
    m_customAction = true;
}

void BaseUnit::addAction(eUnitAction action, const std::map<eUnitDirection, int>& counts)
{
    if (m_actions.contains(action)) {
        return;
    }
    // The custom text and the angle setting are read at this point, so setCustomAction and
    // setUseAngle have to be called before the actions they should affect.
    auto unitAction = std::make_unique<UnitAction>(m_unitName, action, m_customActionText);
    for (const auto& [direction, count] : counts) {
        unitAction->addDirection(direction, count, m_useAngle);
    }
    m_actions[action] = std::move(unitAction);
}

void BaseUnit::setAction(int action)
{
    if (action == -1 || action == m_currentAction) {
        return;
    }
    const auto found = m_actions.find(action);
    if (found == m_actions.end()) {
        return;
    }
    m_currentAction = action;
    // The raw pointer refers to an action owned by m_actions, whose entries are not replaced or
    // erased once added.
    m_current = found->second.get();
    playAnim();
}

void BaseUnit::setAction(int action, eUnitDirection direction)
{
    if (direction == m_currentDirection || direction == kDirNone) {
        return;
    }
    // The direction is stored before the action is set, because the playAnim started by setAction
    // reads it to pick the series.
    m_currentDirection = direction;
    setAction(action);
}

void BaseUnit::setDirection(eUnitDirection direction)
{
    // The test asks for the mirrored direction, since only that art exists: east is accepted when
    // the action has a west series.
    if (!m_current || direction == kDirNone || direction == m_currentDirection ||
        !m_current->hasDirection(mirrored(direction))) {
        return;
    }
    m_currentDirection = direction;
    playAnim();
}

void BaseUnit::setSprOffset(const engine::Vec2& offset)
{
    m_offset = offset;
    if (m_sprite) {
        m_sprite->setPosition(offset);
    }
}

void BaseUnit::playAnim()
{
    if (!m_current) {
        return;
    }
    const eUnitDirection shown = mirrored(m_currentDirection);
    engine::Array* series = m_current->getFrames(shown);
    if (!m_sprite) {
        m_sprite = engine::Sprite::create();
        addChild(m_sprite);
    }
    // The call is virtual, so for an airship it ends the hover as well as the frame loop.
    stopAnim();
    if (!series || series->empty()) {
        return; // callers add every direction they use
    }
    const std::string name = m_unitName + "_" + std::string(directionText(shown, m_useAngle)) +
                             (m_customAction ? m_customActionText : "_" + actionName(m_currentAction));
    // Animations are cached by name, so units with the same name, direction and action share one
    // and the frame list is built only for the first of them.
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    engine::Animation* animation = cache.animationByName(name);
    if (!animation) {
        std::vector<engine::SpriteFrame*> frames;
        for (const auto& frame : *series) {
            frames.push_back(dynamic_cast<engine::SpriteFrame*>(frame.get()));
        }
        animation = engine::Animation::create(frames, kFrameSeconds, 1U);
        cache.addAnimation(animation, name);
    }
    // The first frame is shown at once, so the old series does not remain visible until the
    // animation's first update.
    m_sprite->setDisplayFrame(series->objectAt<engine::SpriteFrame>(0));
    m_frameAnimation = m_sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    // Mirrored art is flipped by a negative horizontal scale. Facing east shows the west series
    // with a scale of -0.9 across and 0.9 up; facing west uses 0.9 for both.
    m_sprite->setScaleX(shown == m_currentDirection ? m_scale : -m_scale);
    m_sprite->setScaleY(m_scale);
    m_sprite->setPosition(m_offset);
}

void BaseUnit::stopAnim()
{
    if (m_frameAnimation && m_sprite) {
        m_sprite->stopAction(m_frameAnimation);
    }
    m_frameAnimation = nullptr;
}

// --- MoveableUnit --------------------------------------------------------------------------------------------------

MoveableUnit* MoveableUnit::create(const std::string& unitName)
{
    return makeUnit<MoveableUnit>(unitName);
}

void MoveableUnit::doMove(eUnitMoveType moveType, bool fromStart, int laps)
{
    // The running segment is stopped first; otherwise its callback would go on leading the unit
    // along the old route.
    stop(true);
    if (fromStart) {
        m_index = 0;
    }
    m_lapsDone = 0;
    m_lapsWanted = laps;
    m_moveType = moveType;
    if (m_path.empty()) {
        return;
    }
    const UnitMovePath& first = m_path.front();
    setAction(kActionMove, first.direction);
    setPosition(first.x, first.y);
    // With a lap count of 0 the unit is only placed on the first point and not started here.
    if (m_lapsWanted > 0) {
        start();
    }
}

void MoveableUnit::setPath(const std::vector<UnitMovePath>& path)
{
    stop(true);
    m_path = path;
    // A held unit takes the new path but stays where it is, and its index is left as it was.
    if (!m_held) {
        doMove(m_moveType, true, m_lapsWanted);
    }
}

void MoveableUnit::doFlayover(bool fromStart, int laps)
{
    doMove(kMoveFlyover, fromStart, laps);
}

void MoveableUnit::doTour(bool fromStart, int laps)
{
    doMove(kMoveTour, fromStart, laps);
}

void MoveableUnit::start()
{
    if (m_moving) {
        return;
    }
    onPosition();
    m_moving = true;
    m_held = false;
}

void MoveableUnit::stop(bool keepFree)
{
    if (!m_moving) {
        return;
    }
    if (m_moveAction) {
        stopAction(m_moveAction);
        m_moveAction = nullptr;
    }
    m_moving = false;
    // This is reached only by a moving unit; for one at rest the held flag keeps its value.
    m_held = !keepFree;
}

void MoveableUnit::onPosition()
{
    // A path needs two points to walk.
    if (m_path.size() < 2) {
        return;
    }
    getNextPointAndDirection();
    if (m_index < 0 || m_index >= static_cast<int>(m_path.size())) {
        return;
    }
    const UnitMovePath& target = m_path[static_cast<size_t>(m_index)];
    const engine::Vec2 to(target.x, target.y);
    // Time follows distance, so the speed is the same on long and short segments: 100 units at a
    // speed of 20 take 5 seconds.
    const float duration = getPosition().distance(to) / m_speed;
    m_moveAction = runAction(engine::Sequence::create(engine::MoveTo::create(duration, to),
                                                      engine::CallFunc::create([this] { onPosition(); })));
}

void MoveableUnit::getNextPointAndDirection()
{
    const int length = static_cast<int>(m_path.size());
    // The index can lie outside the path when a held unit was given a shorter one, so it is
    // brought back to the first point before use.
    if (m_index < 0 || m_index >= length) {
        m_index = 0;
    }
    const UnitMovePath current = m_path[static_cast<size_t>(m_index)];
    m_index += m_step;
    if (m_moveType == kMoveTour) {
        if (m_index >= 0 && m_index < length) {
            // A point stores the direction of the segment ending there. Going forwards that is the
            // target's direction; going back the unit walks the segment ending at the point it
            // leaves, in reverse.
            setDirection(m_step > 0 ? m_path[static_cast<size_t>(m_index)].direction : opposite(current.direction));
        } else {
            m_step = -m_step;
            // The index has already overstepped by one, so two steps back reach the neighbour of
            // the end point. With 3 points, leaving index 2 gives 3, the step becomes -1 and the
            // index 1; at the other end -1 becomes 1.
            m_index += 2 * m_step;
            ++m_lapsDone;
            setDirection(opposite(getCurrentDirection()));
        }
    } else if (m_moveType == kMoveFlyover) {
        if (m_index >= length) {
            // The unit jumps to the first point, so the next target is already the second, index
            // 1.
            setPosition(m_path[0].x, m_path[0].y);
            m_index = 1;
            ++m_lapsDone;
        }
        setDirection(m_path[static_cast<size_t>(m_index)].direction);
    }
}

void MoveableUnit::standAtActionFrame(int frameIndex, eUnitAction action)
{
    setAction(action);
    m_held = true;
    m_moving = false;
    // setAction may just have started the loop, which would overwrite the single frame set below.
    stopAnim();
    UnitAction* current = currentUnitAction();
    engine::Array* series = current ? current->getFrames(mirrored(getCurrentDirection())) : nullptr;
    if (series && frameIndex >= 0 && static_cast<size_t>(frameIndex) < series->count() && getAnimSpr()) {
        getAnimSpr()->setDisplayFrame(series->objectAt<engine::SpriteFrame>(static_cast<size_t>(frameIndex)));
    }
}

void MoveableUnit::stand()
{
    stop(false);
    setAction(kActionStand);
}

void MoveableUnit::go()
{
    // The direction is passed by value, so it survives the reset of the current state in the other
    // overload.
    go(getCurrentDirection());
}

void MoveableUnit::go(eUnitDirection direction)
{
    // Forget the current state so that the next call always acts.
    setCurrentState(-1, kDirNone);
    setAction(kActionMove, direction);
    start();
}

void MoveableUnit::onEnter()
{
    BaseUnit::onEnter();
    // A unit that onExit stopped is still free and sets off again here, while a held one waits for
    // a call.
    if (!m_held && !m_moving) {
        start();
    }
}

void MoveableUnit::onExit()
{
    stop(true);
    BaseUnit::onExit();
}

// --- Airship -------------------------------------------------------------------------------------------------------

Airship* Airship::create(const std::string& unitName)
{
    return makeUnit<Airship>(unitName);
}

void Airship::playAnim()
{
    BaseUnit::playAnim();
    engine::Sprite* sprite = getAnimSpr();
    if (!sprite) {
        return;
    }
    const engine::Vec2 offset = getSprOffset();
    // BaseUnit::playAnim returns before placing the sprite when the series is empty, so the
    // position is set again for the hover.
    sprite->setPosition(offset);
    if (m_hover) {
        sprite->stopAction(m_hover);
    }
    std::vector<engine::FiniteTimeAction*> steps;
    for (const engine::Vec2& step : kHoverSteps) {
        // The targets are absolute: with the default offset of (0, 22) the first is (2, 27). The
        // last step returns to the offset itself, so the loop closes without a jump after 7
        // seconds.
        steps.push_back(engine::MoveTo::create(kHoverStepSeconds, offset + step));
    }
    m_hover = sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void Airship::stopAnim()
{
    BaseUnit::stopAnim();
    if (m_hover && getAnimSpr()) {
        getAnimSpr()->stopAction(m_hover);
    }
}

void Airship::setShadow(const std::string& frameName, const engine::Vec2& position)
{
    m_shadow = RVReloadRes::create_sprite(frameName);
    m_shadow->setPosition(position);
    // The shadow is a child of the unit, not of the sprite, so it follows the path but stays still
    // under the hover.
    addChild(m_shadow);
}

void Airship::onExit()
{
    if (m_hover && getAnimSpr()) {
        getAnimSpr()->stopAction(m_hover);
    }
    MoveableUnit::onExit();
}
