/*
 * Turns a ranked-event reply into engine dictionaries and arrays and hands them to
 * MovementController. handleResponse picks the path by message type: the list and the detail
 * replies share activities(), which runs parseActivityMsg on each activity, while the history
 * reply builds its own shape from past runs. Numbers are stored as decimal text, so readers of
 * these dictionaries must convert them back. On each path the controller receives the data before
 * the notification goes out, so an observer that reads the controller finds it already handed
 * over.
 */
#include "receive/ActivityRankReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/event/MovementController.h"
#include "receive/ReceiveUtil.h"

#include "DseActivityRank.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <fmt/format.h>

namespace {

enum : int { kList = 1, kDetail = 2, kHistory = 3 };

void put(engine::Dictionary* dict, const char* key, const std::string& text)
{
    dict->setObject(engine::String::create(text), key);
}

// Takes the value as 64 bits, so ids, scores and times of either width share one overload; 42 is
// stored as the text "42".
void put(engine::Dictionary* dict, const char* key, int64_t number)
{
    put(dict, key, std::to_string(number));
}

engine::Dictionary* rankEntry(const ExRankData& row)
{
    engine::Dictionary* entry = engine::Dictionary::create();
    put(entry, "id", row.id());
    put(entry, "score", row.score());
    put(entry, "rank", row.rank());
    // A row without a user or without an alliance still gets its "name" and "abbr" keys, with
    // empty text, so readers need not test for the keys.
    put(entry, "name", row.has_user() ? row.user().nickname() : std::string());
    put(entry, "abbr", row.has_aln() ? row.aln().abbrname() : std::string());
    return entry;
}

/// The activity dictionaries of the message, and the id of the last one.
engine::Array* activities(const DseActivityRank& message, int32_t* lastId)
{
    engine::Array* list = engine::Array::create();
    for (const ExActivity& activity : message.activity()) {
        engine::Dictionary* dict = engine::Dictionary::create();
        ActivityRankReceive::parseActivityMsg(activity, dict, 0);
        list->addObject(dict);
        // Written on each pass, so the last activity wins; with no activities the caller's own
        // starting value stays untouched.
        if (lastId != nullptr) {
            *lastId = activity.id();
        }
    }
    return list;
}

} // namespace

void ActivityRankReceive::handleResponse(DseActivityRank& message, int)
{
    switch (message.type()) {
    case kList:
        handleActivityRankList(message);
        break;
    case kDetail:
        handleActivityRankDetail(message);
        break;
    case kHistory:
        handleActivityGeneralReward(message);
        break;
    default:
        break;
    }
}

void ActivityRankReceive::handleActivityRankList(const DseActivityRank& message)
{
    engine::Array* list = activities(message, nullptr);
    // An empty reply neither reaches the controller nor posts a notice, so it does not clear the
    // events shown before.
    if (list->empty()) {
        return;
    }
    MovementController::getInstance()->paraseMovementEventObj(list);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("activityListGetRefresh");
}

void ActivityRankReceive::handleActivityRankDetail(const DseActivityRank& message)
{
    int32_t lastId = 0;
    // The notice carries one id even when the reply holds several activities: with ids 7 and 9,
    // both go to the controller and observers are told "9".
    engine::Array* list = activities(message, &lastId);
    if (list->empty()) {
        return;
    }
    MovementController::getInstance()->addMovementEventObjToArray(list);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "activityDetailInfoRefresh", engine::String::create(std::to_string(lastId)));
}

void ActivityRankReceive::handleActivityGeneralReward(const DseActivityRank& message)
{
    // Unlike the list and detail paths, this one has no early return: a reply without runs still
    // hands over an entry with an empty "rankLstData" and posts its notice.
    engine::Dictionary* history = engine::Dictionary::create();
    put(history, "id", message.back().id());
    engine::Array* runs = engine::Array::create();
    for (const ExActHistoryOne& run : message.acthistory().lst()) {
        // One run is a flat array whose first element holds just the reward time and whose further
        // elements are ranking rows. A run with three rows gives four elements, so readers must
        // start the ranking at index 1.
        engine::Array* entry = engine::Array::create();
        engine::Dictionary* time = engine::Dictionary::create();
        put(time, "time", run.rewardtime());
        entry->addObject(time);
        for (const ExRankData& row : run.ranklst()) {
            entry->addObject(rankEntry(row));
        }
        runs->addObject(entry);
    }
    history->setObject(runs, "rankLstData");
    // The history is wrapped in a one-element array because the controller method takes a list,
    // the same one the detail path uses.
    MovementController::getInstance()->addMovementEventObjToArray(engine::Array::create({history}));
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("activityHistoryDataGet");
}

// Fills the caller's dictionary in place and does nothing when it is null. Both the top-level
// activities and their nested ones come through here, so a key added here appears at every depth.
void ActivityRankReceive::parseActivityMsg(const ExActivity& activity, engine::Dictionary* dict, int)
{
    if (dict == nullptr) {
        return;
    }
    put(dict, "id", activity.id());
    put(dict, "panelType", activity.typepanel());
    put(dict, "scorePanel", activity.typescore());
    put(dict, "rank", activity.rank());
    put(dict, "score", activity.score());
    put(dict, "startTime", activity.starttime());
    put(dict, "endTime", activity.endtime());
    put(dict, "name", activity.name());
    put(dict, "actIcon", activity.icon());
    put(dict, "actPopImage", activity.image());
    put(dict, "actBgPic", activity.pic());
    put(dict, "loopNum", activity.opennum());

    engine::Array* stages = engine::Array::create();
    // The number of stages sets the length: with 3 stages and 5 scores, the last two scores are
    // not read.
    for (int i = 0; i < activity.rewardstg_size(); ++i) {
        engine::Dictionary* stage = engine::Dictionary::create();
        // A score list shorter than the stages leaves the extra stages at score 0.
        put(stage, "score", i < activity.rewardstgscore_size() ? activity.rewardstgscore(i) : 0);
        engine::Array* reward = engine::Array::create();
        ReceiveUtil::parseRewardInfo(activity.rewardstg(i), reward);
        stage->setObject(reward, "reward");
        stages->addObject(stage);
    }
    // The key "reward" is used at two levels: here it is the array of stages, and inside a stage
    // it is that stage's own reward items.
    dict->setObject(stages, "reward");

    engine::Array* rankRewards = engine::Array::create();
    for (const ExReward& tier : activity.rewardlst()) {
        engine::Dictionary* entry = engine::Dictionary::create();
        engine::Array* reward = engine::Array::create();
        ReceiveUtil::parseRewardInfo(tier, reward);
        entry->setObject(reward, "reward");
        rankRewards->addObject(entry);
    }
    dict->setObject(rankRewards, "rewardLst");

    std::string ranks;
    // Each rank is followed by a bar, the last one too: 1, 10 and 50 give "1|10|50|", and no ranks
    // give an empty text. Code that splits this must expect the trailing bar.
    for (int32_t rank : activity.rewardlstrank()) {
        ranks += std::to_string(rank) + "|";
    }
    put(dict, "rewardRank", ranks);

    engine::Array* rankList = engine::Array::create();
    for (const ExRankData& row : activity.ranklst()) {
        rankList->addObject(rankEntry(row));
    }
    dict->setObject(rankList, "rankLst");

    engine::Array* nested = engine::Array::create();
    int position = 0;
    // Children are parsed by the same function, so a child has its own "listAct" as well. The
    // recursion ends at an activity without children, which gets an empty array rather than a
    // missing key.
    for (const ExActivity& child : activity.listact()) {
        engine::Dictionary* childDict = engine::Dictionary::create();
        parseActivityMsg(child, childDict, ++position);
        nested->addObject(childDict);
    }
    dict->setObject(nested, "listAct");
}
