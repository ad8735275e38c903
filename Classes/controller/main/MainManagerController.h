// The shell's central controller: the waiting panel, the timer observers, connection events, the return to the
// foreground, logout and quit, the store page and the loading log. Made on first use, destroyed at each logout.
#pragma once

#include "Ext/SafeObject.h"
#include "controller/online/UpdateManager.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct TimePostage;
class WaitingPanel;

namespace engine {
class Node;
}

/// The object of a notification that carries one flag.
class RVBoolean : public engine::Ref {
public:
    static RVBoolean* create(bool value)
    {
        auto* flag = new RVBoolean(value);
        flag->autorelease();
        return flag;
    }
    bool getRVBooleanValue() const { return m_value; }

private:
    explicit RVBoolean(bool value) : m_value(value) {}
    bool m_value = false;
};

/// The types of the world state's timer entries.
enum class TimeStampType : int {
    kEverySecond = 0,
    kMidnight = 1,
};

/// One registration for a timer type: member functions of a target that is not retained.
class TimeingMarkObserver : public engine::Ref {
public:
    using Tick = std::function<void(engine::Ref*, int)>;
    using Finish = std::function<void(engine::Ref*)>;

    TimeingMarkObserver(engine::Ref* target, Tick tick, Finish finish, engine::Ref* tickObject,
                        engine::Ref* finishObject);
    TimeingMarkObserver(const TimeingMarkObserver& other);
    TimeingMarkObserver& operator=(const TimeingMarkObserver& other);

    virtual engine::Ref* getTarget() const { return m_target; }
    virtual const Tick& getTimeTick() const { return m_timeTick; }
    virtual engine::Ref* getObjectTick() const { return m_objectTick; }
    virtual const Finish& getTimeFinish() const { return m_timeFinish; }
    virtual engine::Ref* getObjectFinish() const { return m_objectFinish; }
    bool hasTick() const { return bool(m_timeTick); }
    bool hasFinish() const { return bool(m_timeFinish); }
    void doTimerTick(int secondsLeft) const;
    void doTimeFinish() const;

private:
    engine::Ref* m_target = nullptr;
    Tick m_timeTick;
    engine::Ref* m_objectTick = nullptr;
    Finish m_timeFinish;
    engine::Ref* m_objectFinish = nullptr;
};

class MainManagerController : public engine::Ref, public engine::TouchDelegate, public UpdateManagerDelegateProtocol {
public:
    static constexpr float kWaitingPanelSeconds = 60;
    static constexpr int kWaitingPanelOpacity = 64;

    static MainManagerController* getInstance();
    /// Destroys the controller; the next `getInstance` makes a fresh one.
    static void purgeMainData();
    /// Whether a controller exists now (without making one).
    static bool exists();

    /// The one shared panel over the running scene, removed by `removeWaitingPanel` or after the seconds given; a
    /// call while it shows changes nothing.
    void showWaitingPanel();
    void showWaitingPanelTime(float seconds);
    /// A panel over one node only, in the node's parent (or the parent's parent when that is a sprite batch); the
    /// caller removes it. Null when the node has no parent.
    WaitingPanel* showWaitingPanel(engine::Node* node, int opacity);
    void removeWaitingPanel();
    bool hasWaitingPanel() const { return static_cast<bool>(m_waitingPanel); }
    WaitingPanel* getWaitingPanel() const { return m_waitingPanel; }

    void logout(engine::Ref* object);
    void showQuitPanel();
    void quitGame(engine::Ref* object);
    void updateGameVersion(engine::Ref* object);
    void goBackToUrl(const std::string& url);

    /// The purchase-history poll: every 5 s once the city's buildings are in.
    void enableQueryHisBuy();
    void checkBuyDataList(float dt) {}
    bool isQueryHisBuyEnabled() const { return m_queryHisBuyEnabled; }

    /// Reads what the device kept of the push notifications; nothing uses it yet.
    void recordPostData();
    void gotoFBWall() {}
    void platformExit() {}
    void sendURLReq(const std::string& url) {}
    void platformGetUserData(const std::string& first, const std::string& second, const std::string& third) {}

    /// The energy overlay of the level-up (tag kEnergyOverlayTag on the running scene), served while this controller
    /// is a targeted touch delegate: it claims every touch, and a tap flies the energy to the corner or closes it.
    static constexpr int kEnergyOverlayTag = 3245;
    static constexpr int kEnergyItemTag = 495;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void addEnerForLevelUpComplete(engine::Ref* object);

    /// Appends "name:step=ms; " with the milliseconds since the last step.
    void writeLoadingLog(const std::string& name, const std::string& step);
    virtual const std::string& getLoadingLogString() const { return m_loadingLogString; }
    virtual void setLoadingLogString(std::string log) { m_loadingLogString = std::move(log); }
    static int32_t getMillisecondNowTime();

    // Timer observers, ticked once a second against the world state's timer table.
    void addTimerOb(TimeStampType type, engine::Ref* target, TimeingMarkObserver::Tick tick,
                    TimeingMarkObserver::Finish finish, engine::Ref* tickObject = nullptr,
                    engine::Ref* finishObject = nullptr);
    bool isTimeObsExist(TimeStampType type, engine::Ref* target) const;
    void removeTimerOb(TimeStampType type, engine::Ref* target);
    void onTime(float dt);
    void timerTagTick(const TimePostage& postage, int secondsLeft);
    void timerTagComplete(const TimePostage& postage);
    void addMNightOb(float dt);
    void mNightRefresh(engine::Ref* object);
    /// The last second of the UTC day of a world time.
    static int32_t endOfUtcDay(int32_t worldTime);

    // Notification handlers.
    void dealPlayerLevelUp(engine::Ref* object);
    void delayShowLevelUp(engine::Ref* object);
    void dealConnectionMiss(engine::Ref* object);
    void dealReconnect(engine::Ref* object) {}
    void dealConnectErrors(engine::Ref* object);
    void dealDelayConnection(float dt);
    void dealAppGoForeground(engine::Ref* object);
    void platFlyString(engine::Ref* object);
    int getConnectErrorCount() const { return m_connectErrorCount; }

    // The running resource update, which this controller owns until it reports its end.
    void setUpdateManager(UpdateManager* manager);
    UpdateManager* getUpdateManager() const { return m_updateManager.get(); }
    void onError(int errorCode) override;
    void onProgress(int percent) override {}
    void onSuccess() override;

    ~MainManagerController() override;

private:
    MainManagerController();
    /// Removes the panel, the observers and the schedules; the controller then hears and ticks nothing.
    void detach();
    void dealRemoveTimer(float dt);
    /// Ends the overlay: this controller stops taking touches and the overlay leaves the running scene.
    void removeEnergyOverlay();

    bool m_queryHisBuyEnabled = false;
    SafeObject<WaitingPanel> m_waitingPanel;
    std::multimap<TimeStampType, TimeingMarkObserver> m_timerObservers;
    int32_t m_lastLogTime = 0;
    int m_connectErrorCount = 0;
    std::string m_loadingLogString;
    std::unique_ptr<UpdateManager> m_updateManager;
};
