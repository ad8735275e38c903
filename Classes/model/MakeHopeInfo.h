#pragma once
// The player's state of the prayer: counts, amounts per resource and gold prices.

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

class makeHopeInfo : public engine::Ref {
public:
    makeHopeInfo() = default;
    ~makeHopeInfo() override = default;

    virtual bool init() { return true; }

    void analysis(const engine::Dictionary* dict);
    /// A negative count is stored as 0.
    void setCountPrayFromItem(int count);
    /// A prayer is still allowed.
    bool showPray() const;
    /// A free prayer is available.
    bool showFreePray() const;
    /// Free prayers left, or -1 when none is left.
    int getFreeCountLeft() const;
    int getCountPrayFree() const { return countPrayFree; }
    void setsCountPayFree(int count) { countPrayFree = count; }

    int ct = 0;
    int wood = 0;
    int food = 0;
    int iron = 0;
    int silver = 0;
    int steel = 0;
    int goldWood = 0;
    int goldFood = 0;
    int goldIron = 0;
    int goldSilver = 0;
    int goldSteel = 0;
    /// The prayer window tests it for 1.
    int isFirstFree = 0;
    /// Cleared by the prayer cell while its request is on the way.
    bool ready = true;
    bool isSteelOpen = false;
    /// Free prayers granted by items.
    int countPrayFromItem = 0;
    /// Free prayers allowed.
    int countPrayFree = 0;
    /// Prayers allowed.
    int countPrayMax = 0;
    /// Prayers made.
    int countPray = 0;
};
