// The work queues of the player: building, training, traps, healing, research and the player's marches, held in
// the world state's queue map by queue id; their one-second expiry, the device reminders, and the requests that
// rent, speed up, cancel and collect them.
#pragma once

#include "Ext/SafeObject.h"
#include "controller/city/QueueType.h"
#include "model/StackInfo.h"

#include "engine/base/Ref.h"

#include <cstdint>
#include <map>
#include <string>

class MarchInfo;
class WaitingPanel;

namespace engine {
class Dictionary;
}

class QueueNewManager : public engine::Ref {
public:
    /// Push setting 1 switches the queue reminders.
    static constexpr int kQueuePushSetting = 1;
    /// A reminder is withdrawn this many seconds or less before its queue ends.
    static constexpr int kReminderWithdrawSeconds = 2;
    /// A reset of the reminders schedules again only queues with more than this left.
    static constexpr int kReminderResetMinimum = 60;
    /// The end of an open-ended march entry.
    static constexpr int32_t kOpenEnd = 2147483647;

    ~QueueNewManager() override;
    QueueNewManager(const QueueNewManager&) = delete;
    QueueNewManager& operator=(const QueueNewManager&) = delete;

    /// The singleton; made on first use.
    static QueueNewManager* getInstance();
    /// Deletes the singleton (logout); the next `getInstance` makes a new one.
    static void purgeData();

    // --- the registry and its timers -------------------------------------------------------------------------------

    /// The one-second tick: expiry, local finishing and reminder withdrawal.
    void onEnterFrame(float elapsed);
    /// Loads the "queue" array of a login or queue-list dictionary.
    void initQueListData(const engine::Dictionary* data);
    /// Loads the "finishedQueue" array of the login dictionary.
    void initLoginFinishQueLists(const engine::Dictionary* data);
    /// Writes one queue from a server reply; answers the building key of a building job, the override when it is
    /// not 0, else the empty text.
    std::string addQueListInfo(const engine::Dictionary* queue, int keyOverride);
    /// The building controller's update of a record's key and end time.
    void updateQueListInfo(int queueId, double endTime, int key);
    /// Marks a job finished; the flag changes nothing.
    void startFinishQueList(int queueId, bool flag = false);
    /// Schedules the device reminder of a queue, when queue reminders are on.
    void pushQueListNotify(int queueId, int secondsLeft, const std::string& text);
    /// Withdraws every queue reminder and, when switched on, schedules them again.
    void ResetNoticeListParam(int on, int audio);

    static std::string getListKey(int a, int b);
    static int getListItemId(const std::string& key);
    static int getListQID(int type) { return 0; }
    /// The lowest id whose key is that key; 0 when none.
    int getQueListQidByKey(const std::string& key) const;
    /// The lowest id whose uuid is that uuid; 0 when none.
    int getQueListQidByUuid(const std::string& uuid) const;
    /// The end of the job with that key; 0 when none.
    double getFinishListTimeByKey(const std::string& key) const;
    /// Running jobs of the type.
    int getQueListNumByType(int type) const;
    /// The job of the type that ends first, or the one with the key; `queue_id::kNone` when none.
    int getMinTimeListQidByType(int type, const std::string& key) const;
    /// The lowest free and open slot of the type; `queue_id::kNone` when none.
    int checkMakeItemByType(int type, int unused = 0) const;
    bool checkQueListOpen(int queueId, int type) const;
    /// A finished job whose results still wait to be collected; `queue_id::kNone` when none.
    int getCanRecListQidByType(int type) const;

    // --- requests and their replies --------------------------------------------------------------------------------

    /// Asks the server for the queue list.
    void requestQueues();
    /// Checks the gold and sends the rent of a slot behind a waiting panel.
    void rentQueList(int queueId, int seconds, bool flag = false);
    /// Applies a rent reply.
    void endOpenQueList(const engine::Dictionary* reply);
    /// Opens or refreshes a slot record.
    void openQueList(const engine::Dictionary* reply);
    /// Sends a speed-up; a free one finishes the job at once.
    void startCCDQueList(int queueId, const std::string& itemId, bool free, int gold, const std::string& text = {},
                         int kind = 0, bool send = true);
    /// Applies a speed-up reply.
    void endCCDQueList(const engine::Dictionary* reply);
    /// Sends the cancel of a job; nothing changes until the reply.
    void startCancelQueList(int queueId);
    /// Applies a cancel reply: the refund, the owner's state, the finish.
    void endCancelQueList(const engine::Dictionary* reply);
    /// Collects the soldiers or traps of a finished training job.
    void collectListSolider(int queueId, int buildingKey);

    // --- the player's marches --------------------------------------------------------------------------------------

    /// Writes the entry of one of the player's marches; from another thread the write moves to the main thread.
    void addMarchQueListInfo(const std::string& marchUuid);
    void updateMarchQueListInfo(const std::string& marchUuid) { addMarchQueListInfo(marchUuid); }
    int getMarchQueListQid(const std::string& marchUuid) const;
    /// Whether one of the player's marches is still under way.
    bool checkMarchListStatus() const;
    /// Ends every record of the type at the next tick.
    void removeQueListByType(int type);

    /// The building jobs already announced on the world map, as they were then.
    const std::map<int, stackInfo>& getWorldFinishedQueues() const { return worldFinishedQueues; }
    /// The same, for the city's finish show, which resets the entry of the building it shows.
    std::map<int, stackInfo>& getWorldFinishedQueues() { return worldFinishedQueues; }
    /// The jobs that finished while the player was away: queue uuid → item id.
    const std::map<std::string, std::string>& getLoginFinishedQueues() const { return loginFinishedQueues; }

private:
    QueueNewManager();

    void announceWorldFinish(const stackInfo& queue);
    /// The reminder text of a record, or empty when it has none.
    std::string reminderText(const stackInfo& queue, const std::string& name) const;
    void writeMarchEntry(const MarchInfo& march);

    std::map<int, stackInfo> worldFinishedQueues;
    std::map<std::string, std::string> loginFinishedQueues;
    SafeObject<WaitingPanel> rentWaitingPanel;
};
