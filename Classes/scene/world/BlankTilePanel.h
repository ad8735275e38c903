#pragma once
// The panel beside a tapped piece of empty land: move the city there, occupy it with troops, or, for officers of an
// alliance, invite the members to move there.

#include "scene/world/NewBaseTileInfo.h"

class BlankTilePanel : public engine::Creatable<BlankTilePanel, NewBaseTileInfo> {
public:
    ~BlankTilePanel() override = default;
    /// The alliance rank from which the invitation is offered.
    static constexpr int kInviteRank = 3;
    /// Up to this main building level a player may not move into the area kept for new players, nor leave the
    /// kingdom's rules behind by moving to another kingdom.
    static constexpr int kNewPlayerLevel = 6;

    using NewBaseTileInfo::init;
    virtual bool init(const WorldCityInfo& tile);

    bool judgeCanOccupy() const;
    void updateBtnState();
    void onClickMoveCtiy(engine::Ref* sender, engine::ControlEvent event);
    void onClickOccupyHandle(engine::Ref* sender, engine::ControlEvent event);
    void onClickInviteMoveCity(engine::Ref* sender, engine::ControlEvent event);
    void onClickPlace(engine::Ref* sender, engine::ControlEvent event);
    virtual AddFavoritePosWindow* getFavoriteView();
};
