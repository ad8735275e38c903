#pragma once
// The talent controller: the player's talents by id.

#include "model/GeniusInfo.h"

#include <map>

class TalentNewManager {
public:
    static TalentNewManager* getInstance();

    /// The learned level of a talent; 0 for a talent it does not hold.
    int getTalentLevel(int talentId) const;

    /// Talent id to talent.
    std::map<int, geniusInfo> talents;

private:
    TalentNewManager() = default;
};
