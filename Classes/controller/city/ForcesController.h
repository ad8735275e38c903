#pragma once
// The troop controller: what training, traps and healing cost and take, how many units there are in each state, what
// the hospital and the wall hold, the soldiers' upkeep and load, the parade ground, the server's count updates, and
// the requests that close a finished training, trap or healing job. The counts themselves live in the world state.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}
class troopsInfo;
class cureInfo;

class ForcesController {
public:
    /// Kinds of `getMaxCountByType`.
    static constexpr int kTrapCapacity = 1;
    static constexpr int kHospitalCapacity = 2;
    /// Units one square of the parade ground holds.
    static constexpr int kUnitsPerSquare = 9000;
    static constexpr int kMaxSquaresPerClass = 2;
    /// Building types whose rows carry the capacities.
    static constexpr int kHospitalType = 411000;
    static constexpr int kWallType = 419000;

    static ForcesController* getInstance();

    // Training and healing costs.
    int32_t getProduceTime(int32_t count, const troopsInfo& kind, int32_t buildingId) const;
    int32_t getProduceWood(int32_t count, const troopsInfo& kind) const;
    int32_t getProduceFood(int32_t count, const troopsInfo& kind) const;
    int32_t getProduceIron(int32_t count, const troopsInfo& kind) const;
    int32_t getProduceStone(int32_t count, const troopsInfo& kind) const;
    int32_t getHandleWood(int32_t count, const cureInfo& wounded) const;
    int32_t getHandleFood(int32_t count, const cureInfo& wounded) const;
    int32_t getHandleIron(int32_t count, const cureInfo& wounded) const;
    int32_t getHandleStone(int32_t count, const cureInfo& wounded) const;
    int32_t getHandleTime(int32_t count, const cureInfo& wounded) const;

    // Counts and capacities.
    int32_t getEntireArmy() const;
    int32_t getEntireFree() const;
    int32_t getEntireFreeWithType(int soldierClass) const;
    int32_t getEntireTreat() const;
    int32_t getEntireDead() const;
    int32_t getFortAllNum() const;
    int32_t getTotalTrapCount() const { return getFortAllNum(); }
    int32_t getMaxCountByType(int kind, bool raw) const;
    /// The daily food upkeep of every soldier at home or away.
    int32_t getEntireUpKeep() const;
    /// The daily food upkeep of one kind's soldiers at home or away.
    int32_t getAllOwn(const troopsInfo& kind) const;
    float getLoader(const troopsInfo& kind, bool withCommanders, int32_t count) const;
    /// Squares of classes 2, 1, 3, 4, then their free units.
    std::vector<int32_t> getSoldierSqerCount() const;
    /// The kinds a training building offers, highest unlock level first; sets each kind's unlock level.
    std::vector<std::string> getProduceSoldierIds(const std::string& unlockList, bool traps);

    // Updates from the server.
    void updateArmyFreeCount(const engine::Dictionary* dict);
    void rupdateFortFreeNum(const engine::Dictionary* dict);
    void resetFortPow();
    void updateTreatDeadCount(const engine::Dictionary* dict);
    void updateHandle(const engine::Dictionary* dict);
    /// 0 ends the healing job: the healed units go home.
    void setHandleEndTime(double endTime);
    /// Whole seconds of world time at which the running healing ends.
    void setHandleFinishTime(int32_t seconds) { m_handleFinishTime = seconds; }
    int32_t getHandleFinishTime() const { return m_handleFinishTime; }
    /// A cancelled healing: the units go back to waiting.
    void cancelHandle();

    // Requests and queue actions.
    void startFinishSoilder(const std::string& soldierId, const std::string& queueUuid, int32_t buildingId);
    void startFinishTrap(const std::string& trapId, const std::string& queueUuid);
    void startFinishNusring(const std::string& queueUuid);
    /// Speeds the training, trap or healing job of that queue key up, with an item when one is named.
    bool consumCD(int32_t queueKey, const std::string& itemId);

private:
    ForcesController() = default;

    int32_t m_handleFinishTime = 0;
};
