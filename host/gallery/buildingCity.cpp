// The hospital with wounded and without, its soldier row, the healing in progress, the wall whole and burning, the
// level table of a building, the notice of a new building, a march row of the HUD and a builder in its states, on
// the veteran's city.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/MarchSamples.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueType.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/MarchInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/popup/building/BuildNewOneWindow.h"
#include "view/popup/building/CityDefWindow.h"
#include "view/popup/building/ConstructionHospitalWindow.h"
#include "view/popup/building/ConstructionMoreInfoWindow.h"
#include "view/popup/queue/BuildQueueCell.h"
#include "view/popup/queue/BuildQueueWindow.h"

#include <functional>
#include <map>

namespace host {
namespace {

constexpr int kHospitalKey = 411000003;
constexpr int kWallKey = 419000001;
constexpr int kHealQueue = 20006;
constexpr int kHealSeconds = 5400;
/// Where the defence one repair adds lies among the fire constants.
constexpr size_t kAddAmountPlace = 5;

/// The hospital as the veteran has it, made from its table row when the login has not brought it.
BuildDataInfoFun& hospital()
{
    auto& buildings = WorldData::shared()->buildings;
    if (buildings.count(kHospitalKey) == 0) {
        // Its level's row brings the level table and the description, as the login's record does.
        constexpr int kHospitalType = 411000;
        constexpr int kLevel = 8;
        BuildDataInfoFun record(
            RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(kHospitalType + kLevel)));
        record.itemId = kHospitalKey;
        record.pos = 3;
        record.level = kLevel;
        record.name = RV_ITOA(kHospitalType);
        buildings[kHospitalKey] = record;
    }
    return buildings[kHospitalKey];
}

/// The soldier kinds of the table, when no login has brought any.
void soldierKindsLoaded()
{
    auto& kinds = WorldData::shared()->soldierKinds;
    if (!kinds.empty()) {
        return;
    }
    for (const int id : {107000, 107001, 107100, 107200}) {
        if (const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(id))) {
            troopsInfo kind(row);
            kind.isSoldier = true;
            kinds[kind.id] = kind;
        }
    }
}

/// Wounded of the first soldier kinds, or none, and the stocks of a city that can pay for some of the healing.
void setWounded(bool any)
{
    soldierKindsLoaded();
    WorldData* world = WorldData::shared();
    world->resources.food = 90000;
    world->resources.wood = 12000;
    world->resources.iron = 40000;
    world->resources.silver = 20000;
    auto& wounded = WorldData::shared()->woundedSoldiers;
    int i = 0;
    for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
        cureInfo& record = wounded[id];
        record.id = id;
        record.dead = any && i < 3 ? 120 + i * 45 : 0;
        record.treatNum = 0;
        ++i;
    }
}

/// A heal that has run a third of its time.
void runHeal()
{
    WorldData* world = WorldData::shared();
    stackInfo& queue = world->queues[kHealQueue];
    queue.qid = kHealQueue;
    queue.type = kQueueHealing;
    queue.startTime = world->getWorldTime() - kHealSeconds / 3;
    queue.updateTime = queue.startTime + kHealSeconds;
}

void setFire(bool burning)
{
    // The wall as the veteran has it, from its level's row, when the login has not brought it.
    auto& buildings = WorldData::shared()->buildings;
    if (buildings.count(kWallKey) == 0) {
        constexpr int kWallType = 419000;
        constexpr int kWallLevel = 13;
        BuildDataInfoFun wall(
            RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(kWallType + kWallLevel)));
        wall.itemId = kWallKey;
        wall.level = kWallLevel;
        wall.name = RV_ITOA(kWallType);
        buildings[kWallKey] = wall;
    }
    WorldAllConfig& city = WorldData::shared()->worldConfig;
    const double now = WorldNewManager::getTime();
    // Its own value: the burnt-out wall of the city pictures leaves the record below zero.
    constexpr int32_t kDefence = 9000;
    city.cityDefenceValue = kDefence;
    city.defenceValueTime = now - 600;
    city.fireEndTime = burning ? now + 5000 : 0;
    // The fire constants as the sandbox gives them: "world_fire2" k1 to k3, then "world_fire1" k1 to k4.
    if (city.cityFireValues.at(kAddAmountPlace) == 0) {
        city.cityFireValues = {1800, 100, 10, 600, 50, 10, 5};
    }
}

std::function<bool(Driver&, std::string*)> opens(std::function<void()> prepare, std::function<BasePopWindow*()> make,
                                                 bool page, std::string shown)
{
    return popsUpOnRoot(
        [prepare = std::move(prepare), make = std::move(make)] {
            prepare();
            return make();
        },
        std::move(shown), page);
}

void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    WorldData::shared()->queues.erase(kHealQueue);
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "building/ConstructionHospitalWindow",
    .className = "ConstructionHospitalWindow",
    .show = opens([] { setWounded(true); }, [] { return ConstructionHospitalWindow::create(hospital()); }, true,
                  "ConstructionHospitalWindow/m_healthBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/ConstructionHospitalWindowEmpty",
    .className = "ConstructionHospitalWindow",
    .show = opens([] { setWounded(false); }, [] { return ConstructionHospitalWindow::create(hospital()); }, true,
                  "ConstructionHospitalWindow/m_noJnjureTxt"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/ConstructionHospitalCell",
    .className = "ConstructionHospitalCell",
    .show = opens([] { setWounded(true); }, [] { return ConstructionHospitalWindow::create(hospital()); }, true,
                  "ConstructionHospitalCell/m_nameText"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/HealthingView",
    .className = "HealthingView",
    .show = opens([] { runHeal(); }, [] { return HealthingView::create(kHospitalKey); }, true,
                  "HealthingView/m_instantBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/CityDefWindowBurning",
    .className = "CityDefWindow",
    .show = opens([] { setFire(true); }, [] { return CityDefWindow::create(kWallKey); }, true,
                  "CityDefWindow/m_fufeiBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/CityDefWindow",
    .className = "CityDefWindow",
    .show = opens([] { setFire(false); }, [] { return CityDefWindow::create(kWallKey); }, true,
                  "CityDefWindow/m_defBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/ConstructionMoreInfoWindow",
    .className = "ConstructionMoreInfoWindow",
    .show = opens([] { hospital(); }, [] { return ConstructionMoreInfoWindow::create(kHospitalKey, false, -1); }, false,
                  "ConstructionMoreInfoWindow/m_closeBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/BuildNewOneWindow",
    .className = "BuildNewOneWindow",
    .show = opens([] {}, [] { return BuildNewOneWindow::create(411000); }, false, "BuildNewOneWindow/m_name"),
    .close = closeAll,
});

constexpr int kMarchQueue = 30001;
constexpr int kGatherQueue = 30002;
constexpr int kBuildQueue = 21000;

/// Two marches of the player: one on its way to a mine, one gathering at another.
void marchesUnderWay()
{
    march_samples::putUnderWay({{kMarchQueue, kQueueMarch, "9001", 1, march_state::kOutbound, "Iron mine"},
                                {kGatherQueue, kQueueMarchGathering, "9002", 4, march_state::kAtTarget, "Farm"}});
}

/// A builder at work on the keep, two thirds done.
void builderAtWork()
{
    WorldData* world = WorldData::shared();
    const int now = world->getWorldTime();
    stackInfo& queue = world->queues[kBuildQueue];
    queue.qid = kBuildQueue;
    queue.type = kQueueBuilding;
    queue.key = "400000000";
    queue.startTime = now - 1200;
    queue.updateTime = now + 600;
    queue.endTime = 0;
}

/// Rows and cells are no windows: they stand on a bare page of their own.
std::function<bool(Driver&, std::string*)> stands(std::function<void()> prepare, std::function<engine::Node*()> make,
                                                  std::string shown)
{
    return [prepare = std::move(prepare), make = std::move(make), shown = std::move(shown)](Driver& driver,
                                                                                            std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        prepare();
        engine::Node* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(2);
        if (engine::Node* node = make(); node && layer) {
            node->setName("galleryStand");
            node->setPosition(170, 700);
            layer->addChild(node);
        }
        if (driver.waitFor(shown, 1)) {
            return true;
        }
        if (why) {
            *why = shown + " is not shown";
        }
        return false;
    };
}

void takeAway(Driver& driver)
{
    if (engine::Node* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(2)) {
        while (engine::Node* stand = layer->getChildByName("galleryStand")) {
            stand->removeFromParent();
        }
    }
    WorldData::shared()->queues.erase(kMarchQueue);
    WorldData::shared()->queues.erase(kGatherQueue);
    closeAll(driver);
}

RV_GALLERY_ENTRY({
    .name = "queue/BuildQueueWindow",
    .className = "BuildQueueWindow",
    .show = stands(
        marchesUnderWay,
        [] {
            engine::Node* list = engine::Node::create();
            float y = 0;
            for (const int qid : {kMarchQueue, kGatherQueue}) {
                if (BuildQueueWindow* row = BuildQueueWindow::create("", qid, 0, false)) {
                    row->setPosition(0, y);
                    list->addChild(row);
                }
                y -= 59;
            }
            return list;
        },
        "BuildQueueWindow/m_cdBtn"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "queue/BuildQueueCell",
    .className = "BuildQueueCell",
    .show = stands(
        builderAtWork, [] { return BuildQueueCell::create(kBuildQueue); }, "BuildQueueCell/m_timeLabel"),
    .close = takeAway,
});

} // namespace
} // namespace host
