/*
 * Marches a group of soldiers along the route of a barracks and removes the whole parade once the
 * last one has arrived. `init` gathers the route, the depths and the head count, then creates the
 * soldiers, which are children of the layer and are given a shared batch node. From there on
 * notifications drive it: soldiers report depth checks and their stop over a common bus, and each
 * handler first checks that the soldier is its own. The observers exist between `onEnter` and
 * `onExit`, so the layer must be in the running scene while soldiers march.
 */
#include "scene/cropscene/MainCityTroops.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "scene/battle/FightTroop.h"

#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

struct ParadeKind {
    int soldierKind;
    int endPointKey;
};

/// The soldier kind of a barracks type and the key of its gathering point; 0 for no point.
ParadeKind paradeKind(int buildingType)
{
    switch (buildingType) {
    case 423000:
        return {0, 1};
    case 424000:
        return {2, 2};
    case 425000:
        return {4, 3};
    case 426000:
        return {3, 4};
    // Other types march with soldier kind 0, and their route gets no gathering point.
    default:
        return {0, 0};
    }
}

struct SoldierLook {
    const char* unit;
    // Distance between neighbours in the formation, which `MakeSoldierByT` multiplies by -1, 0 or
    // 1.
    float dx;
    float dy;
    float scale;
};

SoldierLook soldierLook(int kind)
{
    switch (kind) {
    case 0:
        return {"a010", 20, 10, 0.7F};
    case 1:
        return {"a030", 20, 10, 0.7F};
    case 2:
        return {"a020", 40, 20, 0.7F};
    case 3:
        return {"zhanche", 40, 20, 0.6F};
    case 4:
        return {"a060", 20, 10, 0.7F};
    default:
        return {"a020", 20, 10, 0.7F};
    }
}

} // namespace

MainCityTroops::~MainCityTroops() = default;

// Raises the count to `kCountPower`, cuts it to a whole number and limits it. A negative count is
// treated as 0, and the lower limit still gives one soldier.
int MainCityTroops::paradeSize(int count)
{
    const auto size = static_cast<int>(std::pow(static_cast<double>(std::max(count, 0)), kCountPower));
    return std::clamp(size, 1, kMostSoldiers);
}

// Fails if the building or its route is missing, before anything is attached. On success just the
// batch node has been added to `parent`; the caller has to add the layer itself.
bool MainCityTroops::init(engine::Layer* parent, engine::SpriteBatchNode* batchNode, int buildingId)
{
    if (!Layer::init()) {
        return false;
    }
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    BuildDataInfoFun* building = controller->getFuncBuildingById(buildingId);
    if (!building) {
        return false;
    }
    const auto found = controller->troopRoutes.find(building->pos);
    if (found == controller->troopRoutes.end() || found->second.empty()) {
        return false;
    }
    givenBatch = batchNode;
    route = found->second;
    // Without depths `zOrders` stays empty, and `updateZOrder` then leaves the batch where it is.
    const auto depths = controller->troopRouteZOrders.find(building->pos);
    if (depths != controller->troopRouteZOrders.end()) {
        zOrders = depths->second;
    }
    const int buildingType = buildingId / 1000;
    const ParadeKind kind = paradeKind(buildingType);
    if (kind.endPointKey != 0) {
        // The key leads to an index, and the index to a point. If either is missing or out of
        // range, the march ends at the route's own last point.
        const auto index = controller->troopSquareIndex.find(kind.endPointKey);
        if (index != controller->troopSquareIndex.end() && index->second >= 0 &&
            index->second < static_cast<int>(controller->troopSquarePoints.size())) {
            route.push_back(controller->troopSquarePoints[static_cast<size_t>(index->second)]);
        }
    }

    troopBatch = engine::SpriteBatchNode::create(
        RVReloadRes::load_resource(FightSoldier2::standFrame("a010", 0, "S"))->getTexture());
    troopBatch->setAnchorPoint(engine::Vec2(0, 0));
    if (parent) {
        parent->addChild(troopBatch, (zOrders.empty() ? 0 : zOrders.front()) + 10);
    }
    const auto found2 = controller->trainingCounts.find(buildingType);
    soldierCount = paradeSize(found2 == controller->trainingCounts.end() ? 0 : found2->second);
    arrivedCount = 0;
    for (int i = 0; i < soldierCount; ++i) {
        MakeSoldierByT(kind.soldierKind, i);
    }
    setTouchEnabled(true);
    return true;
}

// Nine soldiers form a 3 by 3 block, and each further block starts `kBlockStagger` later. Index 10
// takes slot 1, (-1, 0), in block 1; with a spacing of 40 by 20 its whole route shifts by (-40,
// 0), which keeps the formation along the way. The route must not be empty.
bool MainCityTroops::MakeSoldierByT(int kind, int index)
{
    const SoldierLook look = soldierLook(kind);
    static constexpr std::array<std::array<int, 2>, 9> kSlots = {
        {{-1, 1}, {-1, 0}, {0, 1}, {-1, -1}, {0, 0}, {1, 1}, {0, -1}, {1, 0}, {1, -1}}};
    const auto& slot = kSlots[static_cast<size_t>(index % 9)];
    const engine::Vec2 offset(static_cast<float>(slot[0]) * look.dx, static_cast<float>(slot[1]) * look.dy);
    std::vector<engine::Vec2> shifted = route;
    for (engine::Vec2& point : shifted) {
        point = point + offset;
    }
    FightSoldier2* soldier = FightSoldier2::create(troopBatch, nullptr, 0, 0, look.unit, "NE", false);
    soldier->setSoldierPos(shifted.front());
    soldier->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    // Being a child of this layer is what `ownsSoldier` tests.
    addChild(soldier);
    soldier->setSprScale(look.scale);
    soldier->doPlayAni(ActionBehavior::Move, 0, nullptr, 0);
    soldier->moveToPos(shifted, static_cast<float>(index / 9) * kBlockStagger, kMarchSpeed);
    return true;
}

void MainCityTroops::onEnter()
{
    Layer::onEnter();
    bus()->addObserver(this, &MainCityTroops::updateZOrder, FightSoldier2::kCheckZOrder);
    bus()->addObserver(this, &MainCityTroops::soldierStopHandle, FightSoldier2::kSoldierStop);
}

void MainCityTroops::onExit()
{
    bus()->removeObserver(this, FightSoldier2::kCheckZOrder);
    bus()->removeObserver(this, FightSoldier2::kSoldierStop);
    Layer::onExit();
}

bool MainCityTroops::ownsSoldier(const FightSoldier2* soldier) const
{
    return soldier && soldier->getParent() == this;
}

void MainCityTroops::updateZOrder(engine::Ref* object)
{
    auto* soldier = dynamic_cast<FightSoldier2*>(object);
    if (!ownsSoldier(soldier) || !troopBatch) {
        return;
    }
    // A leg without a listed depth keeps the present one.
    const int leg = soldier->getPathIndex();
    if (leg < 0 || leg >= static_cast<int>(zOrders.size())) {
        return;
    }
    const int z = troopBatch->getZOrder();
    if (z / 100 != zOrders[static_cast<size_t>(leg)] && troopBatch->getParent()) {
        troopBatch->getParent()->reorderChild(troopBatch, zOrders[static_cast<size_t>(leg)] + z % 100);
    }
}

void MainCityTroops::soldierStopHandle(engine::Ref* object)
{
    auto* soldier = dynamic_cast<FightSoldier2*>(object);
    if (!ownsSoldier(soldier)) {
        return;
    }
    ++arrivedCount;
    soldier->removeFromBatchNode(kFadeSeconds);
    // Relies on each soldier reporting its stop once, since arrivals are counted and not
    // remembered by soldier.
    if (arrivedCount == soldierCount) {
        doBatchNodeChange();
    }
}

void MainCityTroops::doBatchNodeChange()
{
    // Removal may drop the last reference to this layer, so it is held until the method ends.
    // Observers are told first, while the batch and the layer are still attached.
    engine::RefPtr<MainCityTroops> hold(this);
    bus()->postNotification(kTroopsChange);
    if (troopBatch) {
        troopBatch->removeFromParent();
    }
    removeFromParent();
}
