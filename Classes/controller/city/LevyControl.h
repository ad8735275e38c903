#pragma once
// The troop levy: its settings from the login's configuration, the last levy reply, and whether the cost item is
// in the backpack.

#include "DseConscrip.pb.h"

class LevyControl {
public:
    /// The goods that the levy window offers when the cost item runs short.
    static constexpr int kDefaultLevyGoods = 1113;

    static LevyControl* getInstance();

    /// True when the backpack holds the levy cost item.
    bool haveCostItem() const;
    /// The levy reply handler's hook after it stored the reply; nothing to do.
    void updateSoldierByDse() {}

    DseConscrip levyReply;
    int levyGoodsId = kDefaultLevyGoods;
    /// The main-building level from which the second mode is offered.
    int secondLevyLevel = 0;
    int levyCostItemId = 0;
    int firstLevyCost = 0;
    int secondLevyCost = 0;

    static inline LevyControl* instance = nullptr;

private:
    LevyControl() = default;
};
