/*
 * Builds one alliance research from three sources: the constructor takes the table row,
 * SetDataFromServer the alliance's state and donation tiers, and refreshPushInfo later changes to
 * that state. The stored para1 and para2 link the last two: a push becomes a bonus change by
 * comparison with the value stored before, so the full data belongs in place before a push is
 * applied.
 */
#include "model/UnionScienceInfo.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/ScienceNewManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "model/DictRead.h"

#include <array>
#include <string_view>
#include <vector>

UnionScienceInfo::UnionScienceInfo(const engine::Dictionary* row)
{
    id = dict_read::integer(row, "id");
    name = dict_read::text(row, "name");
    name2 = dict_read::text(row, "name2");
    description = dict_read::text(row, "description");
    description2 = dict_read::text(row, "lang_des2");
    icon = dict_read::text(row, "icon");
    floor = dict_read::integer(row, "floor");
    donatePrice = dict_read::integer(row, "donate");
    points = dict_read::integer(row, "points");
    hide = dict_read::integer(row, "hide");
    maxLevel = dict_read::integer(row, "max_lv");
}

namespace {

// Absent, zero and negative values leave the stored time as it was, so a message cannot set a time
// back to 0 through here.
void readTimes(const engine::Dictionary* dict, int32_t& startTime, int32_t& finishTime)
{
    if (dict_read::has(dict, "startTime") && dict_read::integer(dict, "startTime") > 0) {
        startTime = dict_read::integer(dict, "startTime");
    }
    if (dict_read::has(dict, "finishTime") && dict_read::integer(dict, "finishTime") > 0) {
        finishTime = dict_read::integer(dict, "finishTime");
    }
}

} // namespace

void UnionScienceInfo::SetDataFromServer(const engine::Dictionary* server, bool donationOnly)
{
    const std::array<std::pair<std::string_view, int32_t*>, 14> tiers = {{
        {"highRes", &highRes},
        {"highNum", &highNum},
        {"highContribute", &highContribute},
        {"highProgress", &highProgress},
        {"midRes", &midRes},
        {"midNum", &midNum},
        {"midContribute", &midContribute},
        {"midProgress", &midProgress},
        {"lowRes", &lowRes},
        {"lowNum", &lowNum},
        {"lowContribute", &lowContribute},
        {"lowProgress", &lowProgress},
        {"midAvailable", &midAvailable},
        {"highAvailable", &highAvailable},
    }};
    // Runs before the donationOnly exit and checks no key for presence, so every tier member is
    // overwritten on each call.
    for (const auto& [key, member] : tiers) {
        *member = dict_read::integer(server, key);
    }
    if (donationOnly) {
        return;
    }
    level = dict_read::integer(server, "level");
    currentProgress = dict_read::integer(server, "currentPro");
    neededProgress = dict_read::integer(server, "needPro");
    star = dict_read::integer(server, "star");
    readTimes(server, startTime, finishTime);
    // Storing the effect texts here leaves allianceEffectMap alone; only refreshPushInfo moves it.
    para1 = dict_read::text(server, "para1");
    para2 = dict_read::text(server, "para2");
    nextPara2 = dict_read::text(server, "nextPara2");
}

void UnionScienceInfo::refreshPushInfo(const engine::Dictionary* push)
{
    level = dict_read::integer(push, "level");
    currentProgress = dict_read::integer(push, "currentPro");
    neededProgress = dict_read::integer(push, "needPro");
    star = dict_read::integer(push, "star");
    readTimes(push, startTime, finishTime);
    const std::string newValue = dict_read::text(push, "para2");
    // The comparison is of text, so "5" against "5.0" enters the branch too, but then adds a delta
    // of 0.
    if (newValue != para2) {
        std::vector<std::string> effectIds;
        // Splits the old para1, so this has to come before the push's para1 replaces it. With
        // para1 "101;102" and para2 going from "5" to "7.5", entries 101 and 102 each grow by 2.5.
        RVUsualMeths::splitStrByTag(para1, ";", effectIds);
        const auto delta = static_cast<float>(engine::String::toDouble(newValue) - engine::String::toDouble(para2));
        for (const std::string& effectId : effectIds) {
            ScienceNewManager::getInstance()->allianceEffectMap[engine::String(effectId).intValue()] += delta;
        }
    }
    para1 = dict_read::text(push, "para1");
    // Stored only after the delta is taken; the same push arriving twice therefore adds nothing
    // the second time.
    para2 = newValue;
    nextPara2 = dict_read::text(push, "nextPara2");
}
