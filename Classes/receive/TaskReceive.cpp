/*
 * Handles the two quest messages: the answer to claiming a reward, and a push of changed quests.
 * Both build dictionaries from the wire records with the two make functions, the task form nesting
 * the reward form. A claim goes through a fixed sequence: refusal check, reward text, sound and
 * tip, quest update, resources, and finally the reset of the claim tag. A push only converts its
 * tasks and passes them on together.
 */
#include "receive/TaskReceive.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/RewardNewManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseTaskPush.pb.h"
#include "DseTaskReward.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <array>
#include <climits>

namespace {

constexpr int kLastErrorCode = 9999;
constexpr int kGoldPosition = 5;
constexpr int kResourcePositions = 5;
constexpr const char* kRewardGold = "5";
// The type code of a resource equals its position in the reply's list, so the order matters.
constexpr std::array<const char*, kResourcePositions> kRewardResources = {"0", "1", "2", "3", "4"};
constexpr const char* kRewardExp = "6";
constexpr const char* kRewardItem = "7";
constexpr int kMainLineQuest = 1;
constexpr const char* kMainLineSound = "ui_reward02";
constexpr const char* kRewardIcon = "quest_icon_1.png";
constexpr const char* kRewardTitleKey = "150006";
constexpr float kTipSeconds = 3.0F;

/// The "task_type" of the quest's row in the global id index; 0 without a row.
int taskTypeOf(int taskId)
{
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(taskId));
    return dict_read::integer(row, "task_type");
}

} // namespace

void TaskReceive::makeExRewardDic(engine::Dictionary* target, const ExReward& reward)
{
    engine::Array* entries = engine::Array::create();
    // Attached before anything is added, so a reward that pays nothing still leaves an empty
    // "reward" array.
    target->setObject(entries, "reward");
    // Gold is the sixth value but is listed first. A resource list of 0, 100, 0, 0, 0, 20 gives
    // type "5" with 20, then type "1" with 100.
    if (reward.res_size() > kGoldPosition && reward.res(kGoldPosition) > 0) {
        record_forms::appendDict(entries).text("type", kRewardGold).decimal64("value", reward.res(kGoldPosition));
    }
    // Needs all five positions: a shorter list pays none of them. The loop stops before the gold
    // position, so gold isn't listed twice.
    if (reward.res_size() >= kResourcePositions) {
        for (int position = 0; position < kResourcePositions; ++position) {
            if (reward.res(position) > 0) {
                record_forms::appendDict(entries)
                    .text("type", kRewardResources.at(static_cast<size_t>(position)))
                    .decimal64("value", reward.res(position));
            }
        }
    }
    if (reward.has_exp() && reward.exp() > 0) {
        record_forms::appendDict(entries).text("type", kRewardExp).decimal("value", reward.exp());
    }
    // An item's "value" is a nested dictionary with id and count, where the other types hold plain
    // text; readers must look at "type" first.
    for (const ExBagItem& item : reward.item()) {
        engine::Dictionary* value = engine::Dictionary::create();
        record_forms::Writer(value).decimal("itemId", item.id()).decimal("count", item.count());
        record_forms::appendDict(entries).text("type", kRewardItem).object("value", value);
    }
}

void TaskReceive::makeExTaskInfoDic(engine::Dictionary* target, const ExTaskInfo& task)
{
    record_forms::Writer writer(target);
    // Each field is written only if the message has it, so a missing key means "not sent" and
    // differs from a sent 0.
    if (task.has_taskid()) {
        writer.decimal("id", task.taskid());
    }
    if (task.has_taskstate()) {
        writer.decimal("state", task.taskstate());
    }
    if (task.has_tasknum()) {
        writer.decimal("num", task.tasknum());
    }
    if (task.has_order()) {
        writer.decimal("order", task.order());
    }
    if (task.has_reward()) {
        makeExRewardDic(target, task.reward());
    }
}

void TaskReceive::handleTaskRewardResponse(DseTaskReward& message, int)
{
    // Only 1 to 9999 are refusals; 0, a negative code or 10000 and above pay the reward.
    if (message.ret() > 0 && message.ret() <= kLastErrorCode) {
        ReceiveUtil::showErrorMsg("TaskReceive", 0, message.ret());
        return;
    }
    engine::Dictionary* paid = engine::Dictionary::create();
    record_forms::Writer(paid).decimal("id", message.taskid());
    if (message.has_reward()) {
        makeExRewardDic(paid, message.reward());
    }
    // The key exists only if the reply had a reward, as makeExRewardDic is what creates it.
    engine::Array* rewards = paid->objectAs<engine::Array>("reward");
    // The reward controller's text of what was paid.
    const std::string rewardText = RewardNewManager::getInstance()->retRewardHandle(rewards, true);
    const int taskType = taskTypeOf(message.taskid());
    // A task without a table row has type 0, so it gets neither this sound nor the main-line form
    // of the tip.
    if (taskType == kMainLineQuest) {
        SoundNewManager::sharedSound()->playEffects(kMainLineSound);
    }
    RVUsualMeths::flyTip(kRewardIcon, langText(kRewardTitleKey), rewardText, kTipSeconds, 0, taskType == kMainLineQuest,
                         INT_MAX);
    QuestNewManager* quests = QuestNewManager::getInstance();
    quests->getMissionRewardSucceHandle(std::to_string(message.taskid()));
    quests->getMissionTaskAward(message.taskid());
    // The resources are refreshed from the message itself, not from the dictionary built above.
    if (message.has_reward()) {
        refreshResourceByMsg(message.reward());
    }
    // Done last, after the quest and resource updates of this claim.
    quests->resetGettingMissionRewardTag(0);
}

void TaskReceive::handleTaskPushResponse(DseTaskPush& message, int)
{
    engine::Array* quests = engine::Array::create();
    for (const ExTaskInfo& task : message.task()) {
        engine::Dictionary* entry = engine::Dictionary::create();
        makeExTaskInfoDic(entry, task);
        quests->addObject(entry);
    }
    // Called once for the whole push, with an empty array if it held no tasks.
    QuestNewManager::getInstance()->refreshMissionTask(quests);
}
