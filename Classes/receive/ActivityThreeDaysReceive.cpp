/*
 * Keeps the three-day goals of MovementController in step with the server and finishes a granted
 * claim. handleResponse first turns the message into a state dictionary, which either refreshes an
 * open event or opens a new one, and announces the update. For a granted claim it goes on to show
 * a tip, tell the quest manager, store the new resource totals and post a second notice.
 */
#include "receive/ActivityThreeDaysReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/event/MovementController.h"
#include "controller/event/RewardNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "receive/TaskReceive.h"

#include "DseActivityThreeDays.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <array>
#include <climits>

namespace {

void put(engine::Dictionary* dict, const char* key, const std::string& text)
{
    dict->setObject(engine::String::create(text), key);
}

const char* flagText(bool value)
{
    return value ? "1" : "0";
}

/// The granted totals of the first five resources: what the reward adds to what the player holds.
engine::Dictionary* resourceTotals(const ExReward& reward)
{
    engine::Dictionary* totals = engine::Dictionary::create();
    constexpr int kKinds = 5;
    // A list with fewer than five amounts is not read in part: the result is an empty dictionary.
    if (reward.res_size() < kKinds) {
        return totals;
    }
    const ShortageInfo& held = WorldData::shared()->resources;
    // The order must match the order of the amounts in the reward: res(0) is wood and res(4) is
    // steel.
    const std::array<std::pair<const char*, int32_t>, kKinds> kinds = {{{"wood", held.wood},
                                                                        {"food", held.food},
                                                                        {"iron", held.iron},
                                                                        {"silver", held.silver},
                                                                        {"steel", held.steel}}};
    for (int i = 0; i < kKinds; ++i) {
        const int64_t amount = reward.res(i);
        // An amount of zero or less leaves its key out instead of repeating the held value. With
        // 500 wood held, a reward of 200 wood and no food gives "wood" as "700" and no "food" key.
        if (amount > 0) {
            put(totals, kinds[static_cast<size_t>(i)].first,
                std::to_string(saturatingAdd(amount, int64_t{kinds[static_cast<size_t>(i)].second})));
        }
    }
    return totals;
}

} // namespace

engine::Dictionary* ActivityThreeDaysReceive::makeStateDictionary(const DseActivityThreeDays& message)
{
    engine::Dictionary* state = engine::Dictionary::create();
    // The event counts as open when the message lists at least one goal; there is no separate flag
    // for it.
    const bool open = message.threedays_size() > 0;
    put(state, "open", flagText(open));
    // A closed state holds nothing but "open", so the other keys may be read only after testing
    // it.
    if (!open) {
        return state;
    }
    // The end time of the first goal stands for the whole event.
    put(state, "endtime", std::to_string(message.threedays(0).endtm()));
    engine::Array* goals = engine::Array::create();
    for (const ExThreeDays& goal : message.threedays()) {
        engine::Dictionary* entry = engine::Dictionary::create();
        put(entry, "id", std::to_string(goal.id()));
        put(entry, "finish", flagText(goal.finished()));
        put(entry, "progress", std::to_string(goal.progress()));
        put(entry, "aim", std::to_string(goal.aim()));
        put(entry, "receive", flagText(goal.receive()));
        goals->addObject(entry);
    }
    state->setObject(goals, "quest");
    // The key is present whenever the event is open; without a reward in the message it holds an
    // empty dictionary.
    engine::Dictionary* reward = engine::Dictionary::create();
    if (message.has_threedaysrd()) {
        TaskReceive::makeExRewardDic(reward, message.threedaysrd());
    }
    state->setObject(reward, "reward");
    return state;
}

void ActivityThreeDaysReceive::handleResponse(DseActivityThreeDays& message, int)
{
    MovementController* events = MovementController::getInstance();
    engine::Dictionary* state = makeStateDictionary(message);
    const bool open = message.threedays_size() > 0;
    // A reply that carries no reward leaves the one set earlier in the controller alone.
    if (open && message.has_threedaysrd()) {
        events->setLastWishesReward(state->objectAs<engine::Dictionary>("reward"));
    }
    // An event already open gets the whole state, including a closed one with "open" at "0", so
    // the controller learns of the end this way. When it is not open and the message has no goals,
    // neither branch runs.
    if (events->isLastWishesOpen()) {
        events->refreshLastWillsData(state);
    } else if (open) {
        events->setLastWishesOpen(true);
        events->setLastWishesEndTime(message.threedays(0).endtm());
        events->InitLastWillsArray(state->objectAs<engine::Array>("quest"));
    }
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->postNotification("msg_activity_lastwishes_update");
    // Replies that grant no claim end here, after the goals have been updated and announced.
    if (message.ret() != kClaimGranted) {
        return;
    }
    engine::Dictionary* claim = engine::Dictionary::create();
    put(claim, "id", std::to_string(message.id()));
    TaskReceive::makeExRewardDic(claim, message.reward());
    // The reward items are read back from the "reward" key of the dictionary just filled, so this
    // must follow makeExRewardDic.
    auto* rewards = claim->objectAs<engine::Array>("reward");
    const std::string text = RewardNewManager::getInstance()->retRewardHandle(rewards, true);
    constexpr float kShown = 3.0F;
    constexpr int kFinalGoal = 1;
    const std::string title = RegionalController::shared()->getLangForKey("150006");
    // For goal 1 the title moves into the text position and the reward text is not shown; other
    // goals show both.
    if (message.id() == kFinalGoal) {
        RVUsualMeths::flyTip("quest_icon_1.png", "", title, kShown, 0.0F, false, INT_MAX);
    } else {
        RVUsualMeths::flyTip("quest_icon_1.png", title, text, kShown, 0.0F, false, INT_MAX);
    }
    QuestNewManager::getInstance()->getMissionRewardSucceHandle(std::to_string(message.id()));
    // The totals are worked out before setShortageData is entered, so they start from the holdings
    // as they were before this claim. They are new totals, not increments.
    WorldData::shared()->resources.setShortageData(resourceTotals(message.reward()));
    bus->postNotification("msg_activity_lastwishes_get_reward");
}
