/*
 * Turns a reward text into a row of cells. init() first parses the entries and keeps the valid
 * ones, then looks up each reward's name and picture and places its cell. The two passes are
 * needed because firstCellX() derives the start of the row from the number of valid rewards.
 */
#include "view/popup/RewardList.h"

#include "controller/event/RewardNewManager.h"

#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "view/popup/mission/GCMAwardWindow.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr int kFieldsPerEntry = 3;

/// The whole text as a number, or nothing.
std::optional<int> numberOf(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Trailing characters, as in "12a", leave stop short of the end; empty text and numbers too
    // big for an int set the error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// An even count moves right by half a step: 3 cells start at -100, 4 at -200 + 50 = -150.
int RewardList::firstCellX(int count)
{
    return (count / 2) * -kCellStep + ((count - 1) % 2) * kCellStep / 2;
}

bool RewardList::init(const std::string& rewards)
{
    if (!Node::init()) {
        return false;
    }
    m_rewards = rewards;
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(m_rewards, "|", entries);
    struct Reward {
        int type = 0;
        int id = 0;
        int count = 0;
    };
    std::vector<Reward> valid;
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(entry, ",", fields);
        // An entry without its three numbers names no reward: it is left out, and the row centres the others.
        if (fields.size() < kFieldsPerEntry) {
            continue;
        }
        const std::optional<int> type = numberOf(fields[0]);
        const std::optional<int> id = numberOf(fields[1]);
        const std::optional<int> count = numberOf(fields[2]);
        if (type && id && count) {
            valid.push_back({*type, *id, *count});
        }
    }
    int x = firstCellX(static_cast<int>(valid.size()));
    for (const Reward& reward : valid) {
        const std::string name = RewardNewManager::getInstance()->getNameByTypeHandle(reward.type, reward.id);
        const std::string picture = RewardNewManager::getInstance()->getPicByTypeHandle(reward.type, reward.id);
        if (GCMAwardCell* cell = GCMAwardCell::create(name, picture, std::string(RV_ITOA(reward.count)))) {
            cell->setPosition({static_cast<float>(x), 0});
            addChild(cell);
        }
        // A cell that could not be created still uses up its place.
        x += kCellStep;
    }
    return true;
}
