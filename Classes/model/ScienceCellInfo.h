// The research tree: one research line at the player's level, and the tree of all lines.
#pragma once

#include "engine/base/Ref.h"

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

/// One research line: the row of its current level, the next level's cost and time, and the server's level.
struct ScienceCellInfo {
    /// The duration of the next level at the maximum level.
    static constexpr int32_t kNoNextLevel = INT32_MAX;

    ScienceCellInfo() = default;
    explicit ScienceCellInfo(const engine::Dictionary* row);

    /// (Re)fills the table part from the row of a level; the level is kept.
    void initXmlDataInfo(const engine::Dictionary* row);
    /// Applies "type", "level" and "cd" when present.
    void initedItemDataInfo(const engine::Dictionary* server);

    std::string getonName() const { return name; }
    std::string getonIcon() const { return icon; }
    std::string getonLine() const { return lineImage; }
    std::string getDescription() const { return description; }
    /// The grid column and row of the current id's "position".
    std::vector<int32_t> getPositionIndex() const;
    /// How many research prerequisites are not yet met.
    int32_t getonCondition() const;
    /// Whether the research can start now.
    bool CanSeek() const;
    std::map<int32_t, int32_t> getInvest() const { return {}; }

    int32_t id = -1;
    int32_t type = -1;
    int32_t level = -1;
    int32_t maxLevel = 0;
    /// The line's key in the tree: the id with its level digits zeroed.
    int32_t researchType = -1;
    int32_t gridX = 0;
    int32_t gridY = 0;
    /// Research types of the linked lines, separated by ";".
    std::string connections;
    /// Research type + level, separated by ";".
    std::string researchLimit;
    /// Building type + level, separated by "|".
    std::string buildingLimit;
    std::string nextCost;
    int32_t nextDuration = 0;
    std::string para1;
    std::string para2;
    std::string nextPara2;
    int32_t coolDown = 0;
    int32_t numType = 0;
    std::string name;
    std::string icon;
    std::string lineImage;
    std::string description;
};

/// Every research line by research type (the world state's `scienceInfo`).
class SciencetificDataInfo : public engine::Ref {
public:
    ~SciencetificDataInfo() override = default;
    /// Builds the tree once from "research_type".
    void initedSelf();
    /// Applies the server's levels.
    void initedScienlistState(const engine::Array* levels);
    void doSeekFinish(engine::Ref*) {}

    bool built = false;
    bool changed = false;
    std::map<int32_t, ScienceCellInfo> lines;
};
