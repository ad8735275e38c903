// Rewards as the screens show them: display lines of a reward, and a pending activity award.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}
class ExReward;

/// One line of a reward list.
class RewardInfo {
public:
    /// The id of the fourth line of a stage's reward text.
    static constexpr int32_t kFourthLineId = 97;

    explicit RewardInfo(int32_t id) : id(id) {}
    /// From an item or soldier row: translated name, icon and quality frame.
    RewardInfo(int32_t id, const engine::Dictionary* row, int64_t count);

    /// Appends a line per item, soldier and positive resource amount of the record; the caller owns the lines.
    static void getRewards(std::vector<RewardInfo*>& lines, const ExReward& reward);
    /// The lines of a stage's reward text ("soldier id;count;resource 3 amount;fourth value"); the caller owns them.
    static std::vector<RewardInfo*>* createRewards(std::string icon, int32_t gold, const std::string& rewardText);

    /// An item id, a soldier id, a resource type 0 to 5, 0 for a given icon, 97 for the fourth line.
    int32_t id = 0;
    std::string name;
    std::string icon;
    std::string frame;
    int64_t count = 0;
};

/// One pending award pushed by an activity.
struct RewardDataInfo {
    RewardDataInfo() = default;
    explicit RewardDataInfo(const engine::Dictionary* award);

    std::string actId;
    std::string title;
    std::string contents;
    std::string reward;
};
