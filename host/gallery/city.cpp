// The city windows: the keep's production page, the building move confirmation paid with the item or with gold, the
// HUD's queue panel with its build tab open, and the harvest animation over a building.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/MissionInfo.h"
#include "model/StackInfo.h"
#include "model/ToolDataInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/building/MoveBuildWindow.h"
#include "view/popup/city/HarvestSkillAnimiation.h"
#include "view/popup/city/MainCityMoreWidnow.h"
#include "view/popup/city/MainCityWindow.h"
#include "view/popup/city/MatterDealWindow.h"
#include "view/popup/queue/MainUIQueueWindow.h"
#include "view/popup/troops/MakingSoldierWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <functional>

namespace host {
namespace {

constexpr int kKeep = 400000000;
// standInCity() gives the keep this level, and the entry with the young keep puts it back on
// closing.
constexpr int kKeepLevel = 12;
constexpr int kYoungKeepLevel = 2;

/// A keep and a few resource buildings from their table rows, one of them boosted.
void standInCity()
{
    WorldData* world = WorldData::shared();
    // Stores one building and returns its key. The table row is found by type plus level, so a
    // keep of level 12 comes from row 400012 and the lumber yard from 413008. A building already
    // stored under the same key is overwritten.
    const auto place = [world](int type, int pos, int level) {
        const engine::Dictionary* row =
            RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(type + level));
        BuildDataInfoFun record(row);
        record.type = type;
        record.level = level;
        record.pos = pos;
        record.itemId = FunctionBuildingController::getBuildingKey(type, pos);
        record.state = 0;
        world->buildings[record.itemId] = record;
        return record.itemId;
    };
    // The key of this building must equal kKeep, because the keep's windows and the level change
    // look it up by that constant.
    place(400000, 0, kKeepLevel);
    place(413000, 101, 8);
    place(415000, 102, 9);
    const int boosted = place(415000, 103, 6);
    // The boost is written through the key into the stored building, as the record inside place()
    // is gone by now. It runs for an hour from the present world time.
    world->buildings[boosted].effectTime = world->getWorldTime() + 3600;
    // Filled in only when nothing has set it, so a real value from the player's data is kept. The
    // boost percentage below follows the same rule.
    if (world->buildingMaxLevel == 0) {
        world->buildingMaxLevel = 25;
    }
    auto* buildings = FunctionBuildingController::getInstance();
    buildings->woodPerHour = 5400;
    buildings->foodPerHour = 12800;
    // Iron and silver are set to 0 outright, so rates left by earlier data do not show up beside
    // the fixed wood and food.
    buildings->ironPerSec = 0;
    buildings->silverPerSec = 0;
    if (buildings->boostPercent == 0) {
        buildings->boostPercent = 20;
    }
}

// Only leaves the scene. Entries that changed shared data wrap this call and put their data right
// first.
void closeAll(Driver& driver)
{
    leaveRootScene(driver);
}

/// The move window with the item held (`held` 1) or bought with gold the player has, or has not.
BasePopWindow* moveWindow(int held, int gold)
{
    // The item count and the gold are both written before the window is created, so that it opens
    // on the intended way of paying.
    ToolNewManager::getInstance()->getToolInfoByIdHandle(MoveBuildWindow::kMoveItem)->count = held;
    WorldData::shared()->playerInfo.gold = gold;
    return MoveBuildWindow::create();
}

RV_GALLERY_ENTRY({
    .name = "city/MainCityWindow",
    .className = "MainCityWindow",
    .show = popsUpOnRoot(
        [] {
            standInCity();
            return MainCityWindow::create(kKeep);
        },
        "MainCityWindow/m_infoTTF", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "city/MainCityWindowLocked",
    .className = "MainCityWindow",
    .show = popsUpOnRoot(
        [] {
            // A young keep: iron and silver are not open yet, and their rows say when they will be.
            standInCity();
            // Comes after standInCity(), which would set the level back to 12. Only the level
            // field changes; the rest of the record still comes from the row for level 12.
            WorldData::shared()->buildings[kKeep].level = kYoungKeepLevel;
            auto* buildings = FunctionBuildingController::getInstance();
            // Makes sure both resources open above the young keep's level, at 3 or later. A higher
            // level that is already set, say 10, is kept.
            buildings->extraResLevel1 = std::max(buildings->extraResLevel1, kYoungKeepLevel + 1);
            buildings->extraResLevel2 = std::max(buildings->extraResLevel2, kYoungKeepLevel + 1);
            return MainCityWindow::create(kKeep);
        },
        "MainCityWindow/m_infoTTF", true),
    .close =
        [](Driver& driver) {
            // Restores the level before the scene goes, so that the keep in the world data is
            // again the one standInCity() made.
            WorldData::shared()->buildings[kKeep].level = kKeepLevel;
            closeAll(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "city/MainCityMoreWidnow",
    .className = "MainCityMoreWidnow",
    .show = popsUpOnRoot(
        [] {
            standInCity();
            // Opens on food, whose rate of 12800 an hour was set by standInCity() just before.
            return MainCityMoreWidnow::create(0, city_resource::kFood);
        },
        "MoreInfoResCell", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/MoveBuildWindowGold",
    .className = "MoveBuildWindow",
    .show = popsUpOnRoot([] { return moveWindow(0, 20); }, "MoveBuildWindow/m_inBtnGoldNum", false),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "building/MoveBuildWindowItem",
    .className = "MoveBuildWindow",
    .show = popsUpOnRoot([] { return moveWindow(1, 0); }, "MoveBuildWindow/m_toolCntLabel", false),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "troops/MakingSoldierWindow",
    .className = "MakingSoldierWindow",
    .show = popsUpOnRoot(
        [] {
            // The first soldier kind in training at the first barracks, half-way through.
            WorldData* world = WorldData::shared();
            constexpr int kBarracks = 423000001;
            constexpr int kQueue = 1001;
            stackInfo job;
            job.qid = kQueue;
            job.type = 1;
            // The job began 900 seconds ago and ends in 900, so 900 of 1800 seconds have passed.
            job.startTime = world->getWorldTime() - 900;
            job.updateTime = world->getWorldTime() + 900;
            job.endTime = job.updateTime;
            world->queues[kQueue] = job;
            const std::string kind = "107000";
            troopsInfo& record = world->soldierKinds[kind];
            record.id = kind;
            // The soldier kind and the queue must name the same end, so both take it from the job.
            record.trainEndTime = job.updateTime;
            // The troop windows bring the soldiers' full pictures; without them the page shows the small one.
            auto& frames = engine::SpriteFrameCache::getInstance();
            // The small picture is registered under the full one's name only when the full one is
            // missing, so a loaded full picture is not replaced. When neither is there, nothing is
            // registered.
            if (!frames.findSpriteFrame("arm107000.png")) {
                if (engine::SpriteFrame* small = frames.findSpriteFrame("arm107000_small.png")) {
                    frames.addSpriteFrame(small, "arm107000.png");
                }
            }
            return MakingSoldierWindow::create(kind, world->queues[kQueue], kBarracks);
        },
        "MakingSoldierWindow/m_killCDBtn", false),
    // The job was the page's own: the later pages see the veteran's queues and troops as they were.
    .close =
        [](Driver& driver) {
            // The queue number and the soldier id repeat the values used in the show function,
            // whose constants are not visible here. Changing one place means changing the other.
            WorldData::shared()->queues.erase(1001);
            WorldData::shared()->soldierKinds["107000"].trainEndTime = 0;
            closeAll(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "city/MatterDealWindow",
    .className = "MatterDealWindow",
    .show = popsUpOnRoot(
        [] {
            // The flooded mill: two choices and the special one, with three rewards.
            auto* affair = eventInfo::create();
            affair->id = "8310";
            affair->type = 1;
            affair->uid = "1";
            // Rewards are parted by upright bars, and the two numbers of a reward by a semicolon,
            // so this string holds three.
            affair->reward = "0;2000|1;3500|5;20";
            affair->cost = 50;
            affair->color = 3;
            affair->option = 1;
            return MatterDealWindow::create(affair);
        },
        "MatterDealWindow/m_rewardTitle", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "city/MatterDealWindowReward",
    .className = "MatterDealWindow",
    .show = popsUpOnRoot(
        [] {
            // The minstrel has sung: his reward can be taken.
            auto* affair = eventInfo::create();
            affair->id = "8311";
            affair->type = 2;
            affair->uid = "2";
            affair->reward = "3;800";
            // The time lies a minute back, so the reward is already due.
            affair->rewardTime = WorldData::shared()->getWorldTime() - 60;
            return MatterDealWindow::create(affair);
        },
        "MatterDealWindow/m_rewardTitle", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "city/MatterDealWindowWaiting",
    .className = "MatterDealWindow",
    .show = popsUpOnRoot(
        [] {
            // The minstrel is still singing: his reward comes later.
            auto* affair = eventInfo::create();
            affair->id = "8311";
            affair->type = 2;
            affair->uid = "3";
            affair->reward = "3;800|1;1200";
            // The same affair with the time an hour ahead. The side of the present on which this
            // time falls is what separates this entry from the one before.
            affair->rewardTime = WorldData::shared()->getWorldTime() + 3600;
            return MatterDealWindow::create(affair);
        },
        "MatterDealWindow/m_rewardTitle", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "queue/MainUIQueueWindow",
    .className = "MainUIQueueWindow",
    .show =
        [](Driver& driver, std::string* why) {
            // The scene has to stand first, as the layer fetched further down belongs to it. On
            // failure the reason is left to showRootScene().
            if (!showRootScene(driver, why)) {
                return false;
            }
            standInCity();
            // The city's sheet, with the queue icons, as the city scene holds it.
            RVReloadRes::do_load_resource("Zpv_Imperial/Zpv_Imperial_%d.plist", 23);
            WorldData* world = WorldData::shared();
            // The base build queue raises the lumber yard; the other queues stand idle.
            stackInfo job;
            job.qid = queue_id::kAlwaysOpen;
            job.type = kQueueBuilding;
            // The job started 600 seconds ago and has 1200 to go, so a third of its 1800 seconds
            // is done.
            job.startTime = world->getWorldTime() - 600;
            job.updateTime = world->getWorldTime() + 1200;
            job.endTime = job.updateTime;
            // The job names its building by key, written as text. Type and position must match the
            // lumber yard that standInCity() placed at 101.
            job.key = std::to_string(FunctionBuildingController::getBuildingKey(413000, 101));
            // Stored before the panel is created, so the job is there when the panel first reads
            // the queues.
            world->queues[job.qid] = job;
            MainUIQueueWindow* panel = MainUIQueueWindow::create();
            engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(4);
            // Either one missing ends the show with false. The caller may pass no string for the
            // reason, hence the inner check.
            if (!panel || !layer) {
                if (why) {
                    *why = "no layer for the queue panel";
                }
                return false;
            }
            const engine::Size screen = engine::Director::getInstance().getWinSize();
            // Placed from the screen's height: on a screen 960 high the panel's y is 530.
            panel->setPosition(8, screen.height - 430);
            layer->addChild(panel);
            // The build tab is opened once the panel is in the layer, and the wait gives it time
            // before the entry looks for a queue cell.
            panel->onQueueBuildClick();
            driver.wait(1);
            return driver.waitFor("MainUIQueueWindowCell", 1);
        },
    .close =
        [](Driver& driver) {
            // Takes away the job that the show function stored under this same id, also when the
            // show ended early.
            WorldData::shared()->queues.erase(queue_id::kAlwaysOpen);
            if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(4)) {
                // Goes through a copy of the child list, because removeFromParent() changes the
                // layer's own list during the loop.
                for (engine::Node* child : std::vector<engine::Node*>(layer->getChildren())) {
                    // The layer holds other nodes too, so only panels of this type are removed.
                    if (dynamic_cast<MainUIQueueWindow*>(child)) {
                        child->removeFromParent();
                    }
                }
            }
            // Left last, as the layer above can be reached only while the scene is still up.
            leaveRootScene(driver);
        },
});

} // namespace
} // namespace host
