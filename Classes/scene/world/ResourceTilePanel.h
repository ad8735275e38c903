#pragma once
// The panel beside a resource mine: gather at a free mine, scout or attack another lord's gatherers, recall the
// player's own, or open the mine's details. It counts down the amount left while gatherers work there, and asks the
// server again whenever who gathers changes or a gatherer reaches what it can carry.

#include "scene/world/NewBaseTileInfo.h"

/// Who gathers at a mine, as the panel's buttons follow it.
enum RES_TILE_STATE : int {
    RES_TILE_FREE = 0,
    RES_TILE_OWN = 1,
    RES_TILE_ALLY = 2,
    RES_TILE_OTHER = 3,
};

class ResourceTilePanel : public engine::Creatable<ResourceTilePanel, NewBaseTileInfo> {
public:
    ~ResourceTilePanel() override = default;
    static constexpr float kIconSize = 30;

    using NewBaseTileInfo::init;
    virtual bool init(const WorldCityInfo& tile);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    AddFavoritePosWindow* getFavoritePanel() override;

    void getDetailFromServer();
    void getDetailback(engine::Ref* object);
    void updateWindow();
    RES_TILE_STATE getResState() const;
    void onClickButtonHandle(engine::Ref* sender, engine::ControlEvent event);
    /// The gather button, for the tutorial; the key is not looked at.
    engine::Node* getNodeByType(const std::string& key);

    bool waitingDetail() const { return m_waitingDetail; }
    RES_TILE_STATE resState() const { return m_resState; }
    const std::string& gathererUid() const { return m_gathererUid; }
    /// The amount the label shows.
    std::string amountText(bool halfSecond) const;

private:
    unsigned gathered(bool halfSecond) const;
    void doAttack();
    void doScout();
    bool doRecall();

    std::string m_gathererUid;
    RES_TILE_STATE m_resState = RES_TILE_FREE;
    bool m_waitingDetail = false;
};
