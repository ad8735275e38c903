#pragma once
// One talent of the player's talent tree: its "strategy_point" row and the level learned.

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

class geniusInfo : public engine::Ref {
public:
    geniusInfo() = default;
    explicit geniusInfo(const engine::Dictionary* row);
    geniusInfo(const geniusInfo&) = default;
    geniusInfo& operator=(const geniusInfo&) = default;
    ~geniusInfo() override = default;

    /// True when every prerequisite is met, so that the talent may be learned.
    bool boolLock() const;

    int id = 0;
    /// Set by the talent controller.
    int level = 0;
    int levelMax = 0;
    int effect = 0;
    /// Entries of a talent id and a required level joined by ";", separated by "|".
    std::string open;
    std::string relation;
    int siteX = 0;
    int siteY = 0;
    std::vector<int> values;
};
