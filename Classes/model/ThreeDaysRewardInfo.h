// One goal of the three-day goals event: its "threedays" row with the player's state.
#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

class ThreeDaysRewardInfo : public engine::Ref, public engine::Creatable<ThreeDaysRewardInfo> {
public:
    ~ThreeDaysRewardInfo() override = default;
    static constexpr int kLineCount = 6;

    virtual bool init() { return true; }
    void analysis(const engine::Dictionary* row);
    /// A non-dictionary reads as an empty one.
    void analysisServerDic(engine::Ref* state);
    void printLog() const {}

    std::string id;
    bool finished = false;
    bool received = false;
    std::string picture;
    int32_t showNum = 0;
    std::string description;
    std::string descriptionKey;
    std::array<std::string, kLineCount> lines;
    int32_t lineCursor = 0;
    /// The lines whose key is above 0, in order.
    std::vector<std::string> shownLines;
    std::string icon;
    int32_t progress = 0;
    int32_t aim = 0;
    int32_t gotoTarget = 0;
    int32_t gotoType = 0;
    int32_t flash = 0;
    int32_t langNum = 0;
    int32_t para3 = 0;
    int32_t para2 = 0;
};
