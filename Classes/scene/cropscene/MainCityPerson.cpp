/*
 * Walks a figure around a closed loop in the city and lets it ask for talk bubbles. The figure is
 * two sprites, a front and a back view, that live in the given batch rather than under this node
 * and move in step, with one visible at a time. For talking, doSetTypeHandle registers with the
 * notification bus and may start a timer whose ticks post a message carrying the front sprite. As
 * sprites, timer and registrations lie outside the node, doDeletePerson has to take them away
 * before the person is dropped.
 */
#include "scene/cropscene/MainCityPerson.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

constexpr std::string_view kTalkStart = "rv_notify_private_chat";
constexpr std::string_view kTalkEnd = "rv_notify_private_chat_end";
constexpr std::string_view kTalkAct = "msg_talk_act";
constexpr std::string_view kTalkRemove = "msg_talk_remove";

} // namespace

MainCityPerson* MainCityPerson::create(float x, float y, engine::SpriteBatchNode* batch, int z,
                                       const std::vector<engine::Vec2>& route, float legSeconds, int type)
{
    auto* person = new MainCityPerson();
    // Initialisation can fail before the sprites exist, which is why the destructor tests
    // m_frontSprite.
    if (!person->initPerson(x, y, batch, z, route, legSeconds, type)) {
        delete person;
        return nullptr;
    }
    person->autorelease();
    return person;
}

MainCityPerson::~MainCityPerson()
{
    // A person dropped without doDeletePerson (its building went with the scene) must leave nothing behind that
    // calls back into it: the bus does not retain its observers, and the front sprite's walk calls showPersonState.
    stopTalkTimer();
    if (m_talkOrder >= 0) {
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        bus->removeObserver(this, kTalkStart);
        bus->removeObserver(this, kTalkEnd);
    }
    if (m_frontSprite) {
        m_frontSprite->stopAllActions();
    }
}

bool MainCityPerson::initPerson(float x, float y, engine::SpriteBatchNode* batch, int z,
                                const std::vector<engine::Vec2>& route, float legSeconds, int type)
{
    if (!Node::init()) {
        return false;
    }
    m_personBatch = batch;
    m_route = route;
    m_personType = type;
    const bool townsfolk = type == kTownsfolkType;
    m_frontSprite = engine::Sprite::create();
    m_backSprite = engine::Sprite::create();
    RVUsualMeths::makeAnimBySpr(m_frontSprite, townsfolk ? "cs_npc_0_0%d.png" : "bubing_0_%d.png", kFrames,
                                kFrameSeconds, 1);
    RVUsualMeths::makeAnimBySpr(m_backSprite, townsfolk ? "cs_npc_1_0%d.png" : "bubing_1_%d.png", kFrames,
                                kFrameSeconds, 1);
    for (engine::Sprite* sprite : {m_frontSprite.getObject(), m_backSprite.getObject()}) {
        // Both views start at the same point and z-order, so swapping them later causes no jump.
        if (m_personBatch) {
            m_personBatch->addChild(sprite, z);
        }
        sprite->setPosition(x, y);
    }

    std::vector<engine::FiniteTimeAction*> front;
    std::vector<engine::FiniteTimeAction*> back;
    // The route holds offsets, not positions. They should add up to zero, as (100, 50) and (-100,
    // -50) do; a rest of (0, 10) would carry the figure 10 points further up on every lap.
    for (size_t leg = 0; leg < m_route.size(); ++leg) {
        // The call takes no time, so the front sprite keeps pace with the back one, which has only
        // the moves. It comes before the move so that the view is right from the leg's first step.
        front.push_back(engine::CallFunc::create([this, leg] { showPersonState(static_cast<int>(leg)); }));
        front.push_back(engine::MoveBy::create(legSeconds, m_route[leg]));
        back.push_back(engine::MoveBy::create(legSeconds, m_route[leg]));
    }
    if (!front.empty()) {
        m_frontSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(front)));
        m_backSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(back)));
    }
    m_talkAllowed = true;
    return true;
}

void MainCityPerson::onEnter()
{
    Node::onEnter();
}

void MainCityPerson::onExit()
{
    Node::onExit();
}

// Picks the view and mirroring from the leg's direction. Upward legs use the front sprite,
// mirrored when going left; downward legs use the back sprite. On the axes the first matching test
// wins: (0, 5) gives the plain front view, (0, -5) the plain back view.
void MainCityPerson::showPersonState(int leg)
{
    if (leg < 0 || leg >= static_cast<int>(m_route.size())) {
        return;
    }
    const engine::Vec2 step = m_route[static_cast<size_t>(leg)];
    bool front = true;
    bool mirrored = false;
    if (step.x >= 0 && step.y >= 0) {
        front = true;
    } else if (step.x <= 0 && step.y >= 0) {
        mirrored = true;
    } else if (step.x <= 0 && step.y <= 0) {
        front = false;
    } else {
        // Left over is a leg to the right and down, such as (40, -20). Townsfolk keep the
        // unmirrored back view here, while other types mirror it.
        front = false;
        mirrored = m_personType != kTownsfolkType;
    }
    m_frontSprite->setVisible(front);
    m_backSprite->setVisible(!front);
    engine::Sprite* shown = front ? m_frontSprite.getObject() : m_backSprite.getObject();
    shown->setFlipX(mirrored);
}

void MainCityPerson::startTalkTimer()
{
    // Stopping first makes a restart begin a full interval and leaves one timer at most. The
    // interval depends on m_talkIndex, so callers set that before coming here.
    stopTalkTimer();
    engine::Director::getInstance().getScheduler().schedule(this, &MainCityPerson::doTestSendAct,
                                                            talkInterval(m_talkIndex));
}

void MainCityPerson::stopTalkTimer()
{
    engine::Director::getInstance().getScheduler().unschedule(this, &MainCityPerson::doTestSendAct);
}

void MainCityPerson::doSetTypeHandle(int order)
{
    m_talkOrder = order;
    // A negative order marks a person who does not talk: it gets no observers and no timer.
    if (order < 0) {
        return;
    }
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Registration comes before the conditions below, so a person who may not talk yet can still
    // be started later by the talk-start notification.
    bus->addObserver(this, &MainCityPerson::doPersonTalk, kTalkStart);
    bus->addObserver(this, &MainCityPerson::doSendTalkStop, kTalkEnd);
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Level 1 without experience counts as a player just starting out; then the timer is not
    // started here.
    const bool opening = player.level == 1 && player.exp == 0;
    if (opening || FunctionBuildingController::getInstance()->getMainBuildingLv() < kTalkMainLevel ||
        !MovementController::getInstance()->movementIsOpen()) {
        return;
    }
    m_talkIndex = order;
    startTalkTimer();
}

void MainCityPerson::doPersonTalk(engine::Ref* /*object*/)
{
    if (!MovementController::getInstance()->movementIsOpen() || m_talkOrder < 0) {
        return;
    }
    m_talkIndex = m_talkOrder;
    startTalkTimer();
}

void MainCityPerson::doSendTalkStop(engine::Ref* /*object*/)
{
    if (m_talkIndex >= 0) {
        m_talkAllowed = false;
        stopTalkTimer();
    }
}

void MainCityPerson::doTestSendAct(float /*dt*/)
{
    // A tick that may not speak is dropped, but the timer runs on and the next tick tests again.
    if (!InstructController::share()->isInEmpiral() && m_talkAllowed) {
        // The front sprite is sent even on legs where it is hidden; as it moves with the back one,
        // its position holds for both.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kTalkAct, m_frontSprite);
    }
}

void MainCityPerson::doDeletePerson()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    if (m_talkIndex >= 0) {
        stopTalkTimer();
        // Posted while the sprite is still in the batch, so receivers can let go of it before it
        // is taken out.
        bus->postNotification(kTalkRemove, m_frontSprite);
    }
    if (m_talkOrder >= 0) {
        bus->removeObserver(this, kTalkStart);
        bus->removeObserver(this, kTalkEnd);
    }
    // The sprites are not children of this node, so removing the person alone would leave them in
    // the city. The cleanup also ends their endless walk, whose callback points back to this
    // object.
    m_frontSprite->removeFromParentAndCleanup(true);
    m_backSprite->removeFromParentAndCleanup(true);
}
