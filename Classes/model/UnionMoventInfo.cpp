/*
 * Copies one siege activity's dictionary into the record and can run again on the same object to
 * refresh it. Two policies are mixed: a time keeps its old value when its key is absent, while the
 * other numbers are overwritten on each call that gets a dictionary.
 */
#include "model/UnionMoventInfo.h"

#include "engine/base/Dictionary.h"
#include "model/DictRead.h"

#include <string_view>

void unionMoventInfo::parse(const engine::Dictionary* activity)
{
    if (!activity) {
        return;
    }
    auto timeWhenPresent = [activity](std::string_view key, double& member) {
        if (dict_read::has(activity, key)) {
            member = static_cast<double>(dict_read::integer(activity, key));
        }
    };
    timeWhenPresent("activityST", activityStartTime);
    timeWhenPresent("activityET", activityEndTime);
    timeWhenPresent("siegeST", siegeStartTime);
    timeWhenPresent("siegeET", siegeEndTime);
    round = dict_read::integer(activity, "round");
    x = dict_read::integer(activity, "x");
    y = dict_read::integer(activity, "y");
    timeWhenPresent("nextRoundTime", nextRoundTime);
    monsterId = dict_read::integer(activity, "monsterId");
    count = dict_read::integer(activity, "count");
    if (!monsterInfo) {
        monsterInfo = engine::Array::create();
    }
    // The array object is kept and refilled, so whoever holds it sees the new monsters; a
    // dictionary without a "monsterInfo" array leaves it empty.
    monsterInfo->removeAllObjects();
    if (const auto* monsters = activity->objectAs<engine::Array>("monsterInfo")) {
        monsterInfo->addObjectsFromArray(monsters);
    }
    userKill = dict_read::integer(activity, "userKill");
    userRank = dict_read::integer(activity, "userRank");
    allKill = dict_read::integer(activity, "allKill");
    allRank = dict_read::integer(activity, "allRank");
    state = dict_read::integer(activity, "state");
    userState = dict_read::integer(activity, "userState");
    timeWhenPresent("rewardTime", rewardTime);
}
