#pragma once
// The panel beside a small fortress: its information while it is protected; once open, rally and occupy when nobody
// holds it, reinforce, rally and the garrison when the player's alliance holds it, and occupy, rally and scout when
// another alliance does.

#include "scene/world/ThroneTilePanel.h"

class FortressLitTile : public engine::Creatable<FortressLitTile, ThroneTilePanel> {
public:
    ~FortressLitTile() override = default;
    /// The fortress states: protected, then open to attack (2 also shows its cover).
    static constexpr int32_t kProtected = 0;
    static constexpr int32_t kOpen = 1;
    static constexpr int32_t kOpenCovered = 2;

    using ThroneTilePanel::init;
    bool initPanel() override;
    int getOwnerFlag() const override;
    bool isInProtect() const override;

    void onInfoClick(engine::Ref* sender, engine::ControlEvent event) override;
    void onClickOccupy(engine::Ref* sender, engine::ControlEvent event) override;
    void onClickScout(engine::Ref* sender, engine::ControlEvent event) override;
    void onTroopClick(engine::Ref* sender, engine::ControlEvent event) override;

private:
    void setFortressButtons();
};
