// The parade of a barracks' soldiers along the city's road: blocks of nine march one after another and fade where
// the road ends; when the last has arrived the layer tells the city and leaves.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/scene/Layer.h"
#include "engine/scene/SpriteBatchNode.h"

#include <vector>

class FightSoldier2;

class MainCityTroops : public engine::Creatable<MainCityTroops, engine::Layer> {
public:
    static constexpr int kMostSoldiers = 52;
    static constexpr float kCountPower = 0.35F;
    static constexpr float kBlockStagger = 1.3F;
    static constexpr float kMarchSpeed = 130;
    static constexpr float kFadeSeconds = 0.5F;
    static constexpr const char* kTroopsChange = "msg_troops_change";

    ~MainCityTroops() override;

    /// Fails when the building's position has no route.
    bool init(engine::Layer* parent, engine::SpriteBatchNode* batchNode, int buildingId);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override { return true; }
    void onTouchMoved(engine::Touch*, engine::TouchEvent*) override {}
    void onTouchEnded(engine::Touch*, engine::TouchEvent*) override {}

    bool MakeSoldierByT(int kind, int index);
    void updateZOrder(engine::Ref* object);
    void soldierStopHandle(engine::Ref* object);
    void doBatchNodeChange();
    void restart() {}

    /// How many soldiers parade for that many of the kind: the count to the power 0.35, from 1 to 52.
    static int paradeSize(int count);

    engine::SpriteBatchNode* getTroopBatch() const { return troopBatch; }
    const std::vector<engine::Vec2>& getRoute() const { return route; }
    int getSoldierCount() const { return soldierCount; }
    int getArrivedCount() const { return arrivedCount; }

private:
    bool ownsSoldier(const FightSoldier2* soldier) const;

    SafeObject<engine::SpriteBatchNode> troopBatch;
    SafeObject<engine::SpriteBatchNode> givenBatch;
    std::vector<engine::Vec2> route;
    std::vector<int> zOrders;
    int soldierCount = 0;
    int arrivedCount = 0;
};
