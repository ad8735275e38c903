#pragma once
// The player's VIP state as the server last reported it: the effective level, the timed VIP's rest, the level's
// "vip" row and what it opens, and the player's choice whether the VIP status is shown.

#include "DseVip.pb.h"

namespace engine {
class Dictionary;
}

class VipControl {
public:
    /// The "vip" row of a level is this plus the level.
    static constexpr int kRowBase = 7000;

    static VipControl* getInstance();

    /// Forgets the cached portrait level and asks for the VIP data.
    void init();
    /// Asks for the VIP data.
    void requestVip();
    /// Forgets the last player's VIP state at logout.
    void purgeData();
    int getRealVipLevel() const { return vipData.level(); }
    /// Seconds left of a timed VIP above the paid level; 0 or less once it ran out; -1 without one.
    int vipRestTime() const;
    /// The timed level while it lasts, else the paid level.
    int getVipLevel() const;
    /// The current level's "vip" row; an empty dictionary without one.
    engine::Dictionary* getCurrtVipInfo() const;
    bool isVipBuildQueueOpen() const;
    /// Free speed-up seconds of the current level.
    int getVIPBuildFreeTime() const;
    /// The VIP level from which portraits unlock.
    int getMinimumLevelPaintShow();
    void setVipViewEnabled(bool show);
    bool isVipViewEnabled() const { return vipData.vipshow() > 0; }

    /// The last VIP reply.
    DseVip vipData;
    /// 0 while not yet computed.
    int paintingLevelCache = 0;

private:
    VipControl() = default;
};
