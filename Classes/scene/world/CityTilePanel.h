#pragma once
// The panel beside a tapped city or troop camp: scout, attack, rally, reinforce, trade or look at the owner; on the
// player's own city enter it or see the item effects, on the player's own camp see or recall its troops.

#include "scene/world/NewBaseTileInfo.h"

struct cityTileInfo;

class CityTilePanel : public engine::Creatable<CityTilePanel, NewBaseTileInfo> {
public:
    ~CityTilePanel() override = default;
    static constexpr const char* kRefreshNotice = "worldMapRefresh";
    /// The building types that the buttons depend on: scouting, rallies and reinforcements.
    static constexpr int kScoutBuilding = 417000;
    static constexpr int kRallyBuilding = 407000;
    static constexpr int kReinforceBuilding = 402000;
    static constexpr int kScoutLevel = 2;
    /// The queue types of an own march staying at its target, and of one waiting there for its start.
    static constexpr int kStayingQueue = 15;
    static constexpr int kWaitingQueue = 14;

    using NewBaseTileInfo::init;
    virtual bool init(const WorldCityInfo& tile);
    void onEnter() override;
    void onExit() override;
    AddFavoritePosWindow* getFavoritePanel() override;

    void getDetailFromServer();
    void getDetailback(engine::Ref* object);
    void updateWindow(engine::Ref* object);
    void onClickButtonHandle(engine::Ref* sender, engine::ControlEvent event);
    void updateTroopInfo();
    void openBattlePanel();
    bool isUnderProtect() const;
    bool isUnderResProtect() const;

    const std::string& ownerUserId() const { return m_ownerUid; }
    bool reinforcing() const { return m_ownReinforce; }

private:
    /// The key of the detail request, the recall and the trade: the anchor of a city, else the tile.
    uint32_t detailKey() const;
    /// The owner's relation to the player: 0 the player, 1 an alliance member, 2 anybody else.
    int relation() const;
    bool ownProtectionActive() const;
    void doScout();
    void doAttack();
    void doRecall();
    void doRally();
    void doReinforce();

    /// Looked up again on use: the world manager may drop the record while the panel is open.
    const cityTileInfo* owner() const;
    std::string m_ownerUid;
    bool m_ownReinforce = false;
};
