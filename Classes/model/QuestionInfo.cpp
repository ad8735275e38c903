/*
 * Fills a quest from its table row and then lays the player's server data over it. analysis has to
 * run before analysisServerDr, which needs the id to choose the time unit and the task type to
 * place the order. Running analysis again clears progress and flag but leaves state and rewards as
 * they were.
 */
#include "model/QuestionInfo.h"

#include "Ext/RVLangText.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"

namespace {
constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int64_t kChapterModulus = 100;
constexpr int32_t kTaskTypeMain = 1;
constexpr int32_t kTaskTypeAchievement = 2;

std::string withPng(const std::string& name)
{
    return name.empty() ? name : name + ".png";
}
} // namespace

bool QuestionInfo::init()
{
    rewards = nullptr;
    return true;
}

// Works from the stored id: 2302301 gives 60, 2302302 to 2302309 give 3600, and any other id gives
// 1.
int32_t QuestionInfo::timeDivisor() const
{
    const int64_t questId = engine::String::toLong(id);
    if (questId == kMinuteQuestId) {
        return kSecondsPerMinute;
    }
    if (questId > kMinuteQuestId && questId <= kLastHourQuestId) {
        return kSecondsPerHour;
    }
    return 1;
}

void QuestionInfo::analysis(const engine::Dictionary* row)
{
    const int64_t questId = engine::String::toLong(dict_read::text(row, "id"));
    // A negative id leaves the whole quest unchanged.
    if (questId < 0) {
        return;
    }
    // Must be set before the target is read below, because timeDivisor looks at the member and not
    // at the row.
    id = dict_read::text(row, "id");
    taskType = dict_read::integer(row, "task_type");
    order1 = dict_read::integer(row, "order1");
    order2 = dict_read::integer(row, "order2");
    gotoTarget = dict_read::integer(row, "goto_target");
    gotoType = dict_read::integer(row, "goto_type");
    showType = dict_read::text(row, "show_type");
    icon = withPng(dict_read::text(row, "icon"));
    // Ends up empty, since withPng adds no extension to an empty name.
    icon2 = withPng(std::string());
    int32_t shownAmount = kNoTarget;
    if (!dict_read::text(row, "para2").empty()) {
        // Whole division drops the rest: on an hour quest 7200 becomes 2 and 5400 becomes 1.
        // Without a "para2" the member keeps its value and only the shown name uses kNoTarget.
        targetAmount = dict_read::integer(row, "para2") / timeDivisor();
        shownAmount = targetAmount;
    }
    title = langText(dict_read::text(row, "title"));
    target = dict_read::text(row, "target");
    nameKey = dict_read::text(row, "name");
    name = nameKey.empty() ? std::string() : langText(nameKey, std::to_string(shownAmount));
    step = dict_read::text(row, "step");
    flash = dict_read::integer(row, "flash");
    // Quest 2302301 gives 23023 after the division, so chapter 23, and number 1 within it.
    chapter = static_cast<int32_t>(questId / kChapterModulus % kChapterModulus);
    numberInChapter = static_cast<int32_t>(questId % kChapterModulus);
    progress = 0;
    flag = false;
}

void QuestionInfo::analysisServerDr(const engine::Dictionary* server)
{
    if (!server) {
        return;
    }
    if (dict_read::has(server, "state")) {
        state = dict_read::integer(server, "state");
    }
    if (dict_read::has(server, "num")) {
        // Uses the same divisor as the target, so that both amounts are in one unit.
        progress = dict_read::integer(server, "num") / timeDivisor();
    }
    if (dict_read::has(server, "reward")) {
        rewards = server->objectAs<engine::Array>("reward");
    }
    if (dict_read::has(server, "order")) {
        const int32_t order = dict_read::integer(server, "order");
        // A main quest takes the order into order1 only, an achievement into order2 only, and any
        // other type into both.
        if (taskType != kTaskTypeAchievement) {
            order1 = order;
        }
        if (taskType != kTaskTypeMain) {
            order2 = order;
        }
    }
}
