#pragma once
// The troop setup of the march being prepared: the units chosen of each kind, those still free to choose, how many
// kinds are chosen and may be, the setup's load and march speed; and the city wall's defence entries, so that the
// march window can warn when a march would take a defender along.

#include "engine/base/Ref.h"
#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Dictionary;
}

class TroopsNewManager : public engine::Ref {
public:
    virtual ~TroopsNewManager() = default;
    static TroopsNewManager* getInstance();

    /// Makes `wanted` the chosen count of the kind, within what is free; answers the count now chosen.
    int32_t refreshTmpTroopsWarData(const std::string& warId, int32_t wanted, const std::string& restId);
    /// Counts a kind in (+1) or out (-1) of the setup; false, changing nothing, beyond the limit.
    bool selTroopsHero(int delta);
    /// Recomputes the load of the chosen units.
    void makeTroopsLoadCount(const std::string& soldierId, int32_t count, bool withCommanders);
    /// Recomputes the march speed: the slowest chosen kind's.
    void changeTroopsArrayTime();
    /// The largest number of soldiers one march may carry.
    int32_t getMaxTroopsSoiler() const;
    /// The chosen counts above 0 by soldier id, for the march request; marks the setup as handed over.
    engine::Dictionary* saveWarTroops();
    /// The player's own new march arrived: the chosen units and commanders leave home, once per setup.
    void retSaveTroopsWarHandle();
    /// Frees the commander slots of the commanders that left with the march.
    void reFreshTroopsDefInfoHandle();
    /// Empties every commander entry of the setup.
    void resetCommonderTroopsToSendHander();
    /// True when a chosen kind is also one of the wall's defenders.
    bool isHaveTroopsDefHeroInWarHandle() const;
    /// The wall's defence entries of the login data; null clears them.
    void initDefenceTroopsDataHandle(const engine::Dictionary* defence);

    /// Slowest speed among the kinds chosen; 0 when none.
    int32_t marchSpeed = 0;
    /// Kinds with a positive choice.
    int32_t heroCount = 0;
    std::map<std::string, int32_t> warTroops;
    std::map<std::string, int32_t> restTroops;
    /// Written by `saveWarTroops`.
    int32_t warTroopsTotal = 0;
    /// Most soldier kinds (and commander entries) in one march: "march" "k1" of the login data.
    int32_t heroLimit = 1;
    /// Free units of each kind when the march window opened.
    std::map<std::string, int32_t> openFreeTroops;
    /// Commander uuid per entry of the march; empty for a free entry.
    std::map<int32_t, std::string> commandersToSend;
    float troopsLoad = 0.0F;
    /// The wall's "autoType".
    int32_t autoDefenceType = 0;
    bool warnDefenceCommander = true;
    std::map<std::string, int32_t> autoDefenceCommanders;
    bool warSavePending = false;
    std::map<std::string, int32_t> defenceCommanders;

private:
    TroopsNewManager() = default;
};
