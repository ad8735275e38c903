/*
 * Runs services that belong to no single window: a countdown clock, the waiting panel, logout and
 * quit, the level-up energy animation, and the reactions to connection, foreground and level-up
 * notifications. The constructor starts a one-second tick and subscribes to the notification bus;
 * detach undoes both, on a purge or on destruction. On each tick onTime walks the timer table in
 * WorldData and hands its live entries to the observers that addTimerOb stored under the same tag.
 * A callback may end the session and this controller with it, so several methods hold a reference
 * to it while they run.
 */
#include "controller/main/MainManagerController.h"
#include "controller/fight/FightManager.h"

#include "Ext/RVLangText.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/LogoutReceive.h"
#include "sdk/SDKManager.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/player/UserUpgradeWindow.h"

#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"

#include "DceLogout.pb.h"
#include "DseLogout.pb.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kLogoutRequest = 1046;
// Compared with a strict greater-than: an absence of exactly 60 seconds keeps the session, 61 ends
// it.
constexpr int32_t kSecondsAway = 60;
constexpr float kConnectErrorDelay = 0.2f;
constexpr float kMidnightRenewDelay = 3;
constexpr int32_t kSecondsPerDay = 86400;
// The fixed key of the midnight entry in the timer table: each renewal overwrites the previous
// entry instead of adding another.
constexpr int kMidnightEntry = 1;
constexpr float kQueryHisBuyInterval = 5;
/// The energy overlay's flight: the item fades, the glow fades in and flies to the corner, then fades.
constexpr float kEnergySwapSeconds = 0.3f;
constexpr float kEnergyFadeSeconds = 0.2f;
constexpr const char* kEnergyGlowFrame = "upgrade_adding_effect.png";

// Holds the owning reference to the singleton. getInstance fills it, exists only looks at it, and
// purgeMainData empties it, after which the next getInstance builds a new controller.
engine::RefPtr<MainManagerController>& instance()
{
    static engine::RefPtr<MainManagerController> controller;
    return controller;
}

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

} // namespace

// --- observers -----------------------------------------------------------------------------------------------------

TimeingMarkObserver::TimeingMarkObserver(engine::Ref* target, Tick tick, Finish finish, engine::Ref* tickObject,
                                         engine::Ref* finishObject)
    : m_target(target), m_timeTick(std::move(tick)), m_objectTick(tickObject), m_timeFinish(std::move(finish)),
      m_objectFinish(finishObject)
{
}

// The Ref base is built afresh instead of being copied, so the copy does not start from the other
// object's reference state. timerTagTick and timerTagComplete rely on such copies while they call
// out.
TimeingMarkObserver::TimeingMarkObserver(const TimeingMarkObserver& other)
    : engine::Ref(), m_target(other.m_target), m_timeTick(other.m_timeTick), m_objectTick(other.m_objectTick),
      m_timeFinish(other.m_timeFinish), m_objectFinish(other.m_objectFinish)
{
}

TimeingMarkObserver& TimeingMarkObserver::operator=(const TimeingMarkObserver& other)
{
    m_target = other.m_target;
    m_timeTick = other.m_timeTick;
    m_objectTick = other.m_objectTick;
    m_timeFinish = other.m_timeFinish;
    m_objectFinish = other.m_objectFinish;
    return *this;
}

// Zero is a valid tick, the last one before the finish; negative values are ignored.
void TimeingMarkObserver::doTimerTick(int secondsLeft) const
{
    if (m_target && m_timeTick && secondsLeft >= 0) {
        m_timeTick(m_objectTick, secondsLeft);
    }
}

void TimeingMarkObserver::doTimeFinish() const
{
    if (m_target && m_timeFinish) {
        m_timeFinish(m_objectFinish);
    }
}

// --- life ----------------------------------------------------------------------------------------------------------

MainManagerController* MainManagerController::getInstance()
{
    engine::RefPtr<MainManagerController>& controller = instance();
    if (!controller) {
        auto* created = new MainManagerController();
        // The RefPtr takes a reference of its own, so the one that came with new is given back on
        // the next line. Without that release the controller would outlive its purge.
        controller = created;
        created->release();
    }
    return controller.get();
}

// Asks without creating, unlike getInstance.
bool MainManagerController::exists()
{
    return bool(instance());
}

// Ends the controller at a session reset: it lets a running update go on by itself, stops the
// ticks and notifications, then gives up the singleton's reference. Does nothing when no
// controller was made.
void MainManagerController::purgeMainData()
{
    MainManagerController* controller = instance().get();
    if (!controller) {
        return;
    }
    if (controller->m_updateManager) {
        // The update goes on untold; it is deleted when it ends, not here, where its worker may still be at work.
        UpdateManager* manager = controller->m_updateManager.release();
        // Takes the controller's place as the update's delegate and owns the released manager.
        // Either outcome deletes the manager and then this object, so it must be made with new and
        // not be touched after end.
        struct Ender : UpdateManagerDelegateProtocol {
            explicit Ender(UpdateManager* m) : manager(m) {}
            void onError(int) override { end(); }
            void onSuccess() override { end(); }
            void end()
            {
                delete manager;
                delete this;
            }
            UpdateManager* manager = nullptr;
        };
        manager->setDelegate(new Ender(manager));
    }
    // A caller inside one of the controller's own calls (its logout) may still hold it: it stops hearing and ticking
    // now, and is destroyed when that call lets it go.
    controller->detach();
    instance() = nullptr;
}

// Takes ownership; a manager set earlier is deleted by the reset.
void MainManagerController::setUpdateManager(UpdateManager* manager)
{
    m_updateManager.reset(manager);
}

// Failure and success are handled alike here: the manager has done its work and is deleted.
void MainManagerController::onError(int)
{
    m_updateManager.reset();
}

void MainManagerController::onSuccess()
{
    m_updateManager.reset();
}

// Taking the time here makes the first loading log entry count from the controller's creation.
MainManagerController::MainManagerController() : m_lastLogTime(getMillisecondNowTime())
{
    scheduler().schedule(this, &MainManagerController::onTime, 1.0f);
    bus()->addObserver(this, &MainManagerController::dealPlayerLevelUp, "PlayerLevelup");
    bus()->addObserver(this, &MainManagerController::dealConnectionMiss, "msg_command_connection_lost");
    bus()->addObserver(this, &MainManagerController::platFlyString, "msg_fly_text");
    bus()->addObserver(this, &MainManagerController::dealAppGoForeground, "applicationWillEnterForeground");
    bus()->addObserver(this, &MainManagerController::dealConnectErrors, "sfs_connect_error");
}

MainManagerController::~MainManagerController()
{
    detach();
}

// Called by the purge and again by the destructor, since the object may live on for a while
// between the two.
void MainManagerController::detach()
{
    removeWaitingPanel();
    // The list holds one name the constructor does not subscribe to: scene_changed is added by
    // dealPlayerLevelUp when a level-up has to wait for the end of a battle.
    for (const char* name : {"scene_changed", "PlayerLevelup", "msg_command_connection_lost", "msg_fly_text",
                             "applicationWillEnterForeground", "sfs_connect_error"}) {
        bus()->removeObserver(this, name);
    }
    // Every schedule of the controller ends with it, the one-shot ones too (the delayed connection count, the
    // midnight renewal), so none runs on a destroyed controller.
    scheduler().unscheduleAllForTarget(this);
}

// --- waiting panel ---------------------------------------------------------------------------------------------------

void MainManagerController::showWaitingPanel()
{
    showWaitingPanelTime(kWaitingPanelSeconds);
}

// Covers the screen for at most the given seconds. If the panel is already up the call is ignored,
// so it neither stacks a second panel nor extends the first one's time.
void MainManagerController::showWaitingPanelTime(float seconds)
{
    if (m_waitingPanel) {
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    const engine::Size screen = director.getWinSize();
    WaitingPanel* panel =
        WaitingPanel::show(director.getRunningScene(), engine::Vec2(screen.width / 2, screen.height / 2), screen,
                           kWaitingPanelOpacity, WaitingPanel::kDefaultDelay);
    // With no panel there is nothing to take down, so no removal timer is started either.
    if (!panel) {
        return;
    }
    m_waitingPanel = panel;
    scheduler().schedule(this, &MainManagerController::dealRemoveTimer, seconds);
}

// Places a panel over one node and hands it to the caller. It is not kept in m_waitingPanel and
// gets no removal timer from here, so removeWaitingPanel does not take it down.
WaitingPanel* MainManagerController::showWaitingPanel(engine::Node* node, int opacity)
{
    if (!node) {
        return nullptr;
    }
    engine::Node* parent = node->getParent();
    // A sprite batch takes only sprites: the panel goes beside the batch instead.
    if (dynamic_cast<engine::SpriteBatchNode*>(parent)) {
        parent = parent->getParent();
    }
    return WaitingPanel::show(parent, node->getPosition(), node->getContentSize(), opacity,
                              WaitingPanel::kDefaultDelay);
}

void MainManagerController::removeWaitingPanel()
{
    if (!m_waitingPanel) {
        return;
    }
    m_waitingPanel->remove();
    m_waitingPanel = nullptr;
    // The timer must go with its panel. Left running, one started for 10 seconds and followed by
    // an early removal at 4 would take down a panel shown at 5 after only 5 seconds.
    scheduler().unschedule(this, &MainManagerController::dealRemoveTimer);
}

void MainManagerController::dealRemoveTimer(float dt)
{
    removeWaitingPanel();
}

// --- session -------------------------------------------------------------------------------------------------------

void MainManagerController::logout(engine::Ref* object)
{
    // The reset destroys this controller; it stays alive until this call is over.
    const engine::RefPtr<MainManagerController> self(this);
    DseLogout empty;
    LogoutReceive::handleResponse(empty, 0);
}

void MainManagerController::showQuitPanel()
{
    // A distribution platform with an exit dialog of its own asks the question itself.
    if (SDKManager::getInstance()->hasSDKExit()) {
        SDKManager::getInstance()->exit();
        return;
    }
    // The panel's action holds this reference, so the controller is still there when the player
    // confirms, even if a reset came in between.
    engine::RefPtr<MainManagerController> self(this);
    YesNoPanel::showQuitPanel(engine::CallFunc::create([self] { self->quitGame(nullptr); }), true, nullptr);
}

void MainManagerController::quitGame(engine::Ref* object)
{
    RVDevice::quitGame();
    engine::Director::getInstance().end();
}

void MainManagerController::updateGameVersion(engine::Ref* object)
{
    RVDevice::updateAppVersion(WorldData::shared()->appDownloadUrl);
}

void MainManagerController::goBackToUrl(const std::string& url)
{
    RVDevice::updateAppVersion(url);
}

// Starts a repeating check every 5 seconds. The flag makes later calls harmless, so the schedule
// is set up once for this controller.
void MainManagerController::enableQueryHisBuy()
{
    if (m_queryHisBuyEnabled) {
        return;
    }
    m_queryHisBuyEnabled = true;
    scheduler().schedule(this, &MainManagerController::checkBuyDataList, kQueryHisBuyInterval);
}

void MainManagerController::recordPostData()
{
    [[maybe_unused]] const std::string record = RVDevice::getPushRecordData();
    [[maybe_unused]] const std::string click = RVDevice::getPushClickData();
}

// --- energy overlay -------------------------------------------------------------------------------------------------

void MainManagerController::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    engine::Node* overlay = scene ? scene->getChildByTag(kEnergyOverlayTag) : nullptr;
    engine::Node* item = overlay ? overlay->getChildByTag(kEnergyItemTag) : nullptr;
    if (!item) {
        removeEnergyOverlay();
        return;
    }
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(kEnergyGlowFrame);
    if (glow) {
        glow->setPosition(item->getPosition());
        // Starts invisible because the sequence fades it in only after the item has faded out.
        glow->setOpacity(0);
        overlay->addChild(glow);
    }
    // No other tap while the energy flies; the last step switches touches back on.
    director.getTouchDispatcher()->setDispatchEvents(false);
    engine::RefPtr<MainManagerController> self(this);
    // The steps run one after another on the overlay, each aimed at its own node. With the glow
    // they take 0.3 + 0.3 + 0.3 + 0.2 = 1.1 seconds; without it only the item's fade of 0.3
    // seconds remains.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::TargetedAction::create(item, engine::FadeOut::create(kEnergySwapSeconds))};
    if (glow) {
        steps.push_back(engine::TargetedAction::create(glow, engine::FadeIn::create(kEnergySwapSeconds)));
        // The glow is a child of the overlay, so (0, 0) is the overlay's own origin, not a point
        // of the item.
        steps.push_back(
            engine::TargetedAction::create(glow, engine::MoveTo::create(kEnergySwapSeconds, engine::Vec2(0, 0))));
        steps.push_back(engine::TargetedAction::create(glow, engine::FadeOut::create(kEnergyFadeSeconds)));
    }
    // Added whether or not the glow could be made, because this step is what switches touches back
    // on.
    steps.push_back(engine::CallFunc::create([self] { self->addEnerForLevelUpComplete(nullptr); }));
    overlay->runAction(engine::Sequence::create(steps));
}

// Ends the animation: it undoes the touch lock of onTouchEnded, takes the overlay down and then
// announces the new energy, so listeners run with the overlay already gone.
void MainManagerController::addEnerForLevelUpComplete(engine::Ref* object)
{
    engine::Director::getInstance().getTouchDispatcher()->setDispatchEvents(true);
    removeEnergyOverlay();
    bus()->postNotification("city_energy_update", RVBoolean::create(true));
}

void MainManagerController::removeEnergyOverlay()
{
    // The dispatcher retains its delegates: this controller may go with the call below, so it waits for its end.
    const engine::RefPtr<MainManagerController> self(this);
    engine::Director& director = engine::Director::getInstance();
    director.getTouchDispatcher()->removeDelegate(this);
    if (engine::Scene* scene = director.getRunningScene()) {
        scene->removeChildByTag(kEnergyOverlayTag, true);
    }
}

// --- loading log ---------------------------------------------------------------------------------------------------

int32_t MainManagerController::getMillisecondNowTime()
{
    // Only differences are used, so the wrap of 32 bits does no harm.
    return int32_t(int64_t(engine::Clock::get().wallSeconds() * 1000));
}

// Appends one step with the milliseconds since the previous entry: name "ui", step "load" and 120
// ms give "ui:load=120; ".
void MainManagerController::writeLoadingLog(const std::string& name, const std::string& step)
{
    const int32_t elapsed = getMillisecondNowTime() - m_lastLogTime;
    m_loadingLogString += fmt::format("{}:{}={}; ", name, step, elapsed);
    // The clock is read again after the text is built, so the cost of the formatting is not
    // charged to the next step.
    m_lastLogTime = getMillisecondNowTime();
}

// --- timers --------------------------------------------------------------------------------------------------------

void MainManagerController::addTimerOb(TimeStampType type, engine::Ref* target, TimeingMarkObserver::Tick tick,
                                       TimeingMarkObserver::Finish finish, engine::Ref* tickObject,
                                       engine::Ref* finishObject)
{
    // One observer for each pair of type and target: a second registration is ignored along with
    // its callbacks, and the first stays in force. To change the callbacks, call removeTimerOb
    // first.
    if (isTimeObsExist(type, target)) {
        return;
    }
    m_timerObservers.emplace(type,
                             TimeingMarkObserver(target, std::move(tick), std::move(finish), tickObject, finishObject));
}

bool MainManagerController::isTimeObsExist(TimeStampType type, engine::Ref* target) const
{
    const auto [first, last] = m_timerObservers.equal_range(type);
    for (auto it = first; it != last; ++it) {
        if (it->second.getTarget() == target) {
            return true;
        }
    }
    return false;
}

// Stopping at the first match is enough, since addTimerOb refuses a second observer for the same
// type and target. An unknown pair is ignored.
void MainManagerController::removeTimerOb(TimeStampType type, engine::Ref* target)
{
    const auto [first, last] = m_timerObservers.equal_range(type);
    for (auto it = first; it != last; ++it) {
        if (it->second.getTarget() == target) {
            m_timerObservers.erase(it);
            return;
        }
    }
}

// Runs once a second over the timer table. An entry whose end lies ahead or is now ticks its
// observers; one whose end has passed finishes them and is erased. The reference held in self
// keeps the controller alive if a callback purges it.
void MainManagerController::onTime(float dt)
{
    engine::RefPtr<MainManagerController> self(this);
    const int32_t now = WorldData::shared()->getWorldTime();
    std::map<int32_t, TimePostage>& table = WorldData::shared()->timerTags;
    for (auto it = table.begin(); it != table.end();) {
        // A copy, because the callbacks below may change or erase the table's entry while its
        // values are still needed.
        const TimePostage postage = it->second;
        // An end time of zero or less marks a cancelled or unset entry: it is dropped without
        // telling the observers.
        if (postage.endTime <= 0) {
            it = table.erase(it);
            continue;
        }
        // In 64 bits: a peer's end time and world time at opposite limits would overflow a 32-bit difference.
        const int64_t left = int64_t{postage.endTime} - now;
        // Strictly less: an entry ending at 100 still ticks with 0 at 100 and finishes at 101.
        if (left < 0) {
            const int32_t key = it->first;
            timerTagComplete(postage);
            // A finish callback may have written the table; erase the entry of this key if it is still the one.
            it = table.find(key);
            if (it != table.end() && it->second.endTime == postage.endTime && it->second.tag == postage.tag) {
                it = table.erase(it);
            } else {
                // The callback has erased or rewritten the entry. A rewritten one is kept and gets
                // its first look on the next tick, while the walk goes on with the next larger
                // key, which works even if this key is gone.
                it = table.upper_bound(key);
            }
        } else {
            // Observers take an int, so a difference beyond its range is cut to INT32_MAX instead
            // of wrapping to a negative number, which doTimerTick would ignore.
            timerTagTick(postage, static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
            ++it;
        }
    }
}

void MainManagerController::timerTagTick(const TimePostage& postage, int secondsLeft)
{
    const auto type = TimeStampType(postage.tag);
    // The callbacks run on copies, so one that adds or removes an observer cannot disturb the
    // iteration.
    std::vector<TimeingMarkObserver> observers;
    for (auto [it, last] = m_timerObservers.equal_range(type); it != last; ++it) {
        observers.push_back(it->second);
    }
    for (const TimeingMarkObserver& observer : observers) {
        if (observer.getTarget() && observer.hasTick()) {
            observer.doTimerTick(secondsLeft);
        }
    }
}

// Finishes the observers of the entry's tag. Those with a target and a finish callback are first
// moved out of the map and only then called, so a callback can register itself again for the same
// type without being refused as a duplicate or erased afterwards. The others stay registered for
// the next entry with this tag.
void MainManagerController::timerTagComplete(const TimePostage& postage)
{
    const auto type = TimeStampType(postage.tag);
    auto [it, last] = m_timerObservers.equal_range(type);
    std::vector<TimeingMarkObserver> finished;
    while (it != last) {
        if (!it->second.getTarget() || !it->second.hasFinish()) {
            ++it;
            continue;
        }
        finished.push_back(it->second);
        it = m_timerObservers.erase(it);
    }
    for (const TimeingMarkObserver& observer : finished) {
        observer.doTimeFinish();
    }
}

// Gives the last second of the UTC day that holds worldTime. For 100000 the remainder is 13600,
// the day starts at 86400, and the result is 172799.
int32_t MainManagerController::endOfUtcDay(int32_t worldTime)
{
    return worldTime - worldTime % kSecondsPerDay + (kSecondsPerDay - 1);
}

// Sets the countdown to the end of the current day and registers for its finish. The registration
// has to be repeated each day because timerTagComplete takes the observer off before calling it; a
// call made while it is still registered only refreshes the entry.
void MainManagerController::addMNightOb(float dt)
{
    const int32_t now = WorldData::shared()->getWorldTime();
    WorldData::shared()->timerTags[kMidnightEntry] = TimePostage{int32_t(TimeStampType::kMidnight), endOfUtcDay(now)};
    addTimerOb(TimeStampType::kMidnight, this, {}, [this](engine::Ref* object) { mNightRefresh(object); });
}

// Renews the countdown once, 3 seconds later, rather than inside the finish callback. By then the
// world time is well into the new day: at 172803 the next end becomes 259199.
void MainManagerController::mNightRefresh(engine::Ref* object)
{
    scheduler().schedule(this, &MainManagerController::addMNightOb, kMidnightRenewDelay, 0, kMidnightRenewDelay);
}

// --- notifications -------------------------------------------------------------------------------------------------

namespace {
/// A battle is on: the level-up waits for the scene that follows it.
bool levelUpMustWait()
{
    return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kBattle || FightManager::shared()->inBattle;
}
} // namespace

// Shows the level-up window at once or, during a battle, subscribes to scene changes and leaves
// the rest to delayShowLevelUp.
void MainManagerController::dealPlayerLevelUp(engine::Ref* object)
{
    if (levelUpMustWait()) {
        bus()->addObserver(this, &MainManagerController::delayShowLevelUp, "scene_changed");
        return;
    }
    delayShowLevelUp(object);
}

void MainManagerController::delayShowLevelUp(engine::Ref* object)
{
    // Asked again because a scene change does not have to mean the battle is over. Returning here
    // keeps the subscription, so the next change tries once more.
    if (levelUpMustWait()) {
        return;
    }
    // Dropped before the window is made, so later scene changes do not show it again. On the
    // direct path from dealPlayerLevelUp there may be no such subscription to remove.
    bus()->removeObserver(this, "scene_changed");
    BasePopWindow* window = UserUpgradeWindow::create();
    if (!window) {
        return;
    }
    // The guide takes the window over while it is in charge; otherwise it goes to pushPop when
    // other popups are open, and is shown directly when there are none.
    if (InstructController::share()->isInEmpiral()) {
        InstructController::share()->addLevelUpPanel(window);
    } else if (PopupWindowManager::getInstance()->getCurrViewCount() != 0) {
        PopupWindowManager::getInstance()->pushPop(window, false);
    } else {
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

void MainManagerController::dealConnectionMiss(engine::Ref* object)
{
    engine::RefPtr<MainManagerController> self(this);
    // The panel may be answered much later, so its action holds a reference to the controller
    // until then.
    YesNoPanel::showPanelVariableTitle(langText("E100005"),
                                       engine::CallFunc::create([self] { self->dealReconnect(nullptr); }),
                                       langText("111000"), false, 0);
}

// The count is raised only after a delay of 0.2 seconds, so this test sees the errors counted
// earlier. The first error finds 0 and posts nothing, one that comes when the count stands at 1
// posts the notification, and later ones with a higher count do not.
void MainManagerController::dealConnectErrors(engine::Ref* object)
{
    if (m_connectErrorCount == 1) {
        bus()->postNotification("msg_show_loadings_fqa");
    }
    scheduler().schedule(this, &MainManagerController::dealDelayConnection, 0, 0, kConnectErrorDelay);
}

void MainManagerController::dealDelayConnection(float dt)
{
    ++m_connectErrorCount;
}

// Ends the session when the player returns after more than a minute away, except on the loading
// scene or when isLeavingApp is set. In every case it then clears that flag and puts the page
// layer back in place.
void MainManagerController::dealAppGoForeground(engine::Ref* object)
{
    WorldData* world = WorldData::shared();
    SceneNewManager* scenes = SceneNewManager::getInstance();
    if (!world->isLeavingApp && scenes->getCurrentSceneId() != scene_id::kLoading &&
        world->getWorldTime() - world->backgroundWorldTime > kSecondsAway) {
        if (NetManager::getInstance()->isConnected()) {
            // With a connection the server is asked to log the player out; without one no reply
            // can come, so the branch below runs the reply handler itself with an empty message.
            NetManager::getInstance()->SendMessage(kLogoutRequest, DceLogout());
        } else {
            // Keep this controller alive through the reset, which destroys it.
            engine::RefPtr<MainManagerController> self(this);
            DseLogout empty;
            LogoutReceive::handleResponse(empty, 0);
            scheduler().unscheduleUpdate(NetManager::getInstance());
        }
    }
    // The logout above may have replaced the world state.
    WorldData::shared()->isLeavingApp = false;
    // The keyboard lifts the page level's current layer, not the level node that holds it.
    if (engine::Node* pages = scenes->getCurrentLayerByLevel(scene_level::kPage); pages && pages->getPositionY() != 0) {
        // A vertical offset here means the layer is still lifted, so it is set back to zero and
        // the input field is told to close.
        pages->setPositionY(0);
        bus()->postNotification("InputFieldMultiLine.close");
    }
}

// Shows a notification's text as a red tip in the middle of the window. The payload has to be an
// engine::String; anything else, null included, fails the cast and is ignored, as is a call while
// the dialog level has no node.
void MainManagerController::platFlyString(engine::Ref* object)
{
    auto* message = dynamic_cast<engine::String*>(object);
    engine::Node* popups = SceneNewManager::getInstance()->getNodeByLevel(scene_level::kDialog);
    if (!message || !popups) {
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    RVUsualMeths::flyTipsOnParent(message->getString(), popups, {win.width / 2, win.height / 2}, {255, 0, 0});
}
