#pragma once
// Rewards as the screens and the player's state see them: the reward types with their names, icons and keywords, the
// two reward texts of mails, and the application of a granted reward list to the player's state.

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Array;
class Dictionary;
class Node;
} // namespace engine

/// The reward type codes.
namespace reward_type {
inline constexpr int kWood = 0;
inline constexpr int kFood = 1;
inline constexpr int kIron = 2;
inline constexpr int kStone = 3;
inline constexpr int kSilver = 4;
inline constexpr int kGold = 5;
inline constexpr int kExp = 6;
inline constexpr int kGoods = 7;
inline constexpr int kGeneral = 8;
inline constexpr int kPower = 9;
inline constexpr int kHonor = 10;
inline constexpr int kAlliancePoint = 11;
inline constexpr int kChip = 12;
inline constexpr int kDiamond = 13;
inline constexpr int kEquip = 14;
} // namespace reward_type

class RewardNewManager : public engine::Ref {
public:
    static RewardNewManager* getInstance();
    ~RewardNewManager() override = default;

    std::string getNameByTypeHandle(int type, int value) const;
    std::string getPicByTypeHandle(int type, int value) const;
    std::string getSmallPicByTypeHandle(int type, int value) const;
    std::string getBgPicByType(int type, int value) const;
    int getTypeByNameHandle(const std::string& keyword) const;
    /// "keyword,id,value" entries joined by "|" as dictionaries of "t", "v" and "id".
    engine::Array* getBossRewardHandle(const std::string& text) const;
    /// A scout report's resources as dictionaries of "type", "value" and "notCollect".
    engine::Array* getRewardArrHandle(const engine::Dictionary* resources) const;

    /// Applies the server's totals of a reward list, empties the list and answers the reward text when asked for.
    std::string retRewardHandle(engine::Array* rewards, bool withText);
    /// The reward text of a list of (type, value, count) triples.
    std::string flyRewardHandle(const engine::Array* triples) const;
    /// The triples of a reward list, applying nothing; null for a missing or empty list.
    engine::Array* retRewardArrHandle(const engine::Array* rewards) const;
    int getRewardCountInArrayByIndexHandle(const engine::Array* rewards, int n) const;
    std::string getRewardNameInArrayByIndexHandle(const engine::Array* rewards, int n) const;
    void aniCompleteHandle(engine::Node* node);

private:
    RewardNewManager() = default;
};
