// One quest: its "task" row with the player's state and progress.
#pragma once

#include "Ext/SafeObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Dictionary;
}

class QuestionInfo : public engine::Ref, public engine::Creatable<QuestionInfo> {
public:
    ~QuestionInfo() override = default;
    /// The quest that counts minutes; the next eight count hours.
    static constexpr int32_t kMinuteQuestId = 2302301;
    static constexpr int32_t kLastHourQuestId = 2302309;
    /// Shown when the row gives no target.
    static constexpr int32_t kNoTarget = 999999;

    virtual bool init();
    void analysis(const engine::Dictionary* row);
    void analysisServerDr(const engine::Dictionary* server);
    void printfLog() const {}

    std::string id;
    int32_t state = 0;
    /// Held; none until the server sends a list.
    SafeObject<engine::Array> rewards;
    std::string name;
    std::string nameKey;
    std::string title;
    std::string target;
    std::string step;
    std::string icon;
    std::string icon2;
    std::string showType;
    int32_t taskType = 0;
    int32_t chapter = 0;
    int32_t numberInChapter = 0;
    int32_t order1 = 0;
    int32_t order2 = 0;
    int32_t progress = 0;
    int32_t targetAmount = 0;
    bool flag = false;
    int32_t gotoTarget = 0;
    int32_t gotoType = 0;
    int32_t flash = 0;
    /// How many definitions share the quest's task type; set by the quest book.
    int32_t typeCount = 0;

private:
    /// Seconds to the quest's unit: 60 for the minute quest, 3600 for the hour quests, else 1.
    int32_t timeDivisor() const;
};
