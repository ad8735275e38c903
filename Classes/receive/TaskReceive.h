// The quest reward reply (553) and the quest push (552), with the converters of a reward and a quest record into
// the dictionaries that the quest and reward controllers read.
#pragma once

class DseTaskPush;
class DseTaskReward;
class ExBagItem;
class ExReward;
class ExTaskInfo;

namespace engine {
class Dictionary;
}

class TaskReceive {
public:
    static void handleTaskRewardResponse(DseTaskReward& message, int index);
    static void handleTaskPushResponse(DseTaskPush& message, int index);
    /// Puts a new "reward" array of reward entries into the dictionary: gold, the five resources, experience,
    /// then the items.
    static void makeExRewardDic(engine::Dictionary* target, const ExReward& reward);
    /// Puts "id", "state", "num", "order" and "reward" for the fields present.
    static void makeExTaskInfoDic(engine::Dictionary* target, const ExTaskInfo& task);
    /// The server sends the new totals in its resource push; the reward itself changes nothing here.
    static void refreshResourceByMsg(const ExReward& reward) {}

    static void printExTaskInfo(const ExTaskInfo& task) {}
    static void printExReward(const ExReward& reward) {}
    static void printExBagItem(const ExBagItem& item) {}
    static void printDseTaskReward(const DseTaskReward& message) {}
};
