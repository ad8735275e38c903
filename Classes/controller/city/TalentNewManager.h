#pragma once
// The player's talents: one record per "strategy_point" row with the level learned, and the talent points that the
// player's level grants and that remain free.

#include "engine/base/Ref.h"
#include "model/GeniusInfo.h"

#include <map>

namespace engine {
class Dictionary;
}

class TalentNewManager : public engine::Ref {
public:
    virtual ~TalentNewManager() = default;
    static TalentNewManager* getInstance();

    /// (Re)reads the talent rows; learned levels start at 0.
    void loadTalentTable();
    /// Takes the learned levels of the login data's "talent" list, then recomputes the points.
    void initManager(const engine::Dictionary* section);
    /// Recomputes the points from the player's level and the learned levels.
    void makeEndownHandle();
    /// Learns one more level of the talent when it is below its maximum and a point is free.
    void updateTianFuLevel(int talentId);

    /// The learned level of a talent; 0 for a talent it does not hold.
    int getTalentLevel(int talentId) const;

    /// Talent id to talent.
    std::map<int, geniusInfo> talentMap;
    int freePoints = 0;
    int totalPoints = 0;

private:
    TalentNewManager();
};
