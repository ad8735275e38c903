// The city's building rings, its wall at every stage and its special objects, each on a patch of grass.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/GUI/TextBatch.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityOthBuildBtnsWindow.h"
#include "scene/cropscene/MainCityWallBuild.h"

#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <array>

namespace host {
namespace {

const engine::Color4B kGrass{92, 128, 58, 255};

/// The stage the entry put up, taken away again on close.
engine::RefPtr<engine::Node> shownStage;

void loadCitySheets()
{
    for (int sheet : {0, 31}) {
        RVReloadRes::do_load_resource("Zpv_Imperial/Zpv_Imperial_%d.plist", sheet);
    }
    RVReloadRes::do_load_resource("Zpv_Imperial/Zpv_Imperial_%s.plist", std::string("ground"));
    RVReloadRes::do_load_resource("Zpv_Common/Zpv_Common_%d.plist", 9);
    // The buildings and their plots.
    for (int sheet : {22, 23}) {
        RVReloadRes::do_load_resource("Zpv_Imperial/Zpv_Imperial_%d.plist", sheet);
    }
}

/// A grass layer over the screen, on the root scene.
engine::Node* grassStage(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return nullptr;
    }
    loadCitySheets();
    engine::Scene* scene = driver.scene();
    if (!scene) {
        return nullptr;
    }
    shownStage = engine::LayerColor::create(kGrass);
    scene->addChild(shownStage.get());
    return shownStage.get();
}

void closeStage(Driver& driver)
{
    if (shownStage) {
        shownStage->removeFromParent();
        shownStage = nullptr;
    }
    leaveRootScene(driver);
}

engine::Texture2D* textureOf(const char* frameName)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    return frame ? frame->getTexture() : nullptr;
}

/// The ring opened on a building of the player's city of that type, or of a made-up one.
std::function<bool(Driver&, std::string*)> ringOn(int type, int state)
{
    return [type, state](Driver& driver, std::string* why) {
        engine::Node* stage = grassStage(driver, why);
        if (!stage) {
            return false;
        }
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        int key = buildings->getMaxLvBuildingByType(type);
        if (key == 0) {
            key = type * FunctionBuildingController::kKeyFactor + 1;
            BuildDataInfoFun& made = WorldData::shared()->buildings[key];
            made.itemId = key;
            made.name = std::to_string(type);
            made.level = 3;
        }
        WorldData::shared()->buildings[key].state = state;
        // The settings the login would bring: the sandbox's building level limit and boost length.
        if (WorldData::shared()->buildingMaxLevel == 0) {
            WorldData::shared()->buildingMaxLevel = 25;
        }
        if (buildings->buildingBaseK6 == 0) {
            buildings->buildingBaseK6 = 86400;
        }
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        auto* ring = MainCityBuildBtnsWindow::create();
        ring->setPosition(screen.width / 2, screen.height / 2);
        stage->addChild(ring);
        ring->doShowHandle(key);
        driver.wait(0.5);
        return driver.waitFor("MainCityBuildBtnsWindow/m_btn2", 1);
    };
}

RV_GALLERY_ENTRY({
    .name = "city/BuildRingMain",
    .className = "MainCityBuildBtnsWindow",
    .show = ringOn(400000, 0),
    .close = closeStage,
});

RV_GALLERY_ENTRY({
    .name = "city/BuildRingLumberYard",
    .className = "MainCityBuildBtnsWindow",
    .show = ringOn(413000, 0),
    .close = closeStage,
});

RV_GALLERY_ENTRY({
    .name = "city/BuildRingUpgrading",
    .className = "MainCityBuildBtnsWindow",
    .show = ringOn(419000, 4),
    .close = closeStage,
});

/// A heal of the hospital's, made up for the picture, that the ring follows.
constexpr int kGalleryHealQueue = 40099;
constexpr int kHealQueueType = 6;

RV_GALLERY_ENTRY({
    .name = "city/BuildRingHealing",
    .className = "MainCityBuildBtnsWindow",
    .show =
        [](Driver& driver, std::string* why) {
            stackInfo& heal = WorldData::shared()->queues[kGalleryHealQueue];
            heal.qid = kGalleryHealQueue;
            heal.type = kHealQueueType;
            heal.updateTime = WorldData::shared()->getWorldTime() + 3600;
            return ringOn(411000, 0)(driver, why);
        },
    .close =
        [](Driver& driver) {
            WorldData::shared()->queues.erase(kGalleryHealQueue);
            closeStage(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "city/SpecialRingTavern",
    .className = "MainCityOthBuildBtnsWindow",
    .show =
        [](Driver& driver, std::string* why) {
            engine::Node* stage = grassStage(driver, why);
            if (!stage) {
                return false;
            }
            const engine::Size screen = engine::Director::getInstance().getWinSize();
            auto* ring = MainCityOthBuildBtnsWindow::create();
            ring->setPosition(screen.width / 2, screen.height / 2);
            stage->addChild(ring);
            ring->doShowHandle(special_build::kTavern);
            driver.wait(0.5);
            return driver.waitFor("MainCityOthBuildBtnsWindow/m_btn1", 1);
        },
    .close = closeStage,
});

/// The veteran's wall, shrunk to fit the screen, burning when asked.
std::function<bool(Driver&, std::string*)> wallShown(bool burning)
{
    return [burning](Driver& driver, std::string* why) {
        engine::Node* stage = grassStage(driver, why);
        if (!stage) {
            return false;
        }
        constexpr float kScale = 0.27F;
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        auto* city = engine::Node::create();
        city->setScale(kScale);
        city->setPosition(screen.width / 2, screen.height / 2);
        stage->addChild(city);
        engine::Texture2D* texture = textureOf(MainCityWallBuild::kBatchFrame);
        auto* back = engine::SpriteBatchNode::create(texture);
        auto* front = engine::SpriteBatchNode::create(texture);
        auto* overlays = engine::Node::create();
        city->addChild(back, 0);
        city->addChild(front, 2);
        city->addChild(overlays, 3);
        if (burning) {
            WorldData::shared()->worldConfig.cityDefenceValue = -1;
        }
        auto* wall = MainCityWallBuild::create();
        city->addChild(wall, 1);
        wall->setBuildNamePos(0, 0, overlays, back, front, 0);
        driver.wait(burning ? 1.6 : 0.2);
        return driver.waitFor("MainCityWallBuild", 1);
    };
}

RV_GALLERY_ENTRY({
    .name = "city/CityWall",
    .className = "MainCityWallBuild",
    .show = wallShown(false),
    .close = closeStage,
});

RV_GALLERY_ENTRY({
    .name = "city/CityWallBurning",
    .className = "MainCityWallBuild",
    .show = wallShown(true),
    .close = closeStage,
});

RV_GALLERY_ENTRY({
    .name = "city/SpecialObjects",
    .className = "MainCityOthBuild",
    .show =
        [](Driver& driver, std::string* why) {
            engine::Node* stage = grassStage(driver, why);
            if (!stage) {
                return false;
            }
            struct Placed {
                int id;
                int x;
                int y;
            };
            constexpr std::array kPlaced = {
                Placed{special_build::kFlag, 20, 40},
                Placed{special_build::kMailPost, 110, 40},
                Placed{special_build::kEventHall, 220, 30},
                Placed{special_build::kCargoShip, 460, 40},
                Placed{special_build::kTavern, 20, 260},
                Placed{special_build::kMerchant, 240, 270},
                Placed{special_build::kLottery, 440, 270},
                Placed{special_build::kChristmasTree, 30, 500},
                Placed{special_build::kOpeningSoon, 200, 500},
                Placed{special_build::kPort, 410, 500},
                Placed{9992, 20, 700},
                Placed{9993, 330, 700},
            };
            engine::Texture2D* texture = textureOf(MainCityOthBuild::kBatchFrame);
            auto* overlays = engine::Node::create();
            stage->addChild(overlays, 2);
            for (const Placed& entry : kPlaced) {
                // A batch each: the tavern moves its batch to its place.
                auto* batch = engine::SpriteBatchNode::create(texture);
                stage->addChild(batch, 1);
                MainCityOthBuild* object = MainCityOthBuild::create(entry.id);
                stage->addChild(object);
                object->setBuildNamePos(entry.x, entry.y, overlays, nullptr, batch, 1, nullptr);
            }
            driver.wait(0.3);
            return driver.waitFor("MainCityOthBuild", 1);
        },
    .close = closeStage,
});

/// A slot of the sample city and its slot node's place on the city map.
struct CitySlot {
    int slot;
    int x;
    int y;
};

/// A corner of the town (the movable slots 6 to 17 and slot 18 beside them) and of the farmland, at their places
/// on the city map, farther rows first so that nearer plots and buildings stand over them.
constexpr std::array kTownSlots = {CitySlot{12, 860, 2018},  CitySlot{7, 1160, 2018}, CitySlot{16, 710, 1943},
                                   CitySlot{9, 1010, 1943},  CitySlot{6, 860, 1868},  CitySlot{8, 1160, 1868},
                                   CitySlot{18, 1010, 1793}, CitySlot{20, 860, 1718}, CitySlot{17, 1160, 1718}};
constexpr std::array kFarmSlots = {CitySlot{100, 1062, 1141}, CitySlot{101, 912, 1066}, CitySlot{102, 1212, 1066},
                                   CitySlot{103, 762, 991},   CitySlot{104, 1062, 991}, CitySlot{105, 1362, 991}};

/// The building key on a slot of the player's city, 0 when the slot is empty.
int buildingOn(int slot)
{
    for (const auto& [key, record] : WorldData::shared()->buildings) {
        if (key > 0 && record.pos == slot && record.state != 1) {
            return key;
        }
    }
    return 0;
}

/// Move mode over a corner of the town and of the farmland: the player has chosen the building on `chosen` (or the
/// first built slot of its area), which shows its base red, the other slots of its area green and hides the rest.
std::function<bool(Driver&, std::string*)> moveMode(bool town)
{
    return [town](Driver& driver, std::string* why) {
        engine::Node* stage = grassStage(driver, why);
        if (!stage) {
            return false;
        }
        constexpr float kScale = 0.62F;
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        auto* city = engine::Node::create();
        city->setScale(kScale);
        stage->addChild(city);
        engine::Texture2D* texture = textureOf("build_di_green.png");
        auto* locks = engine::SpriteBatchNode::create(texture);
        auto* effects = engine::Layer::create();
        auto* overlays = engine::Layer::create();
        TextBatchNode* levels = TextBatchNode::create("Font/RV_B.fnt");
        constexpr int kAboveSlots = 1000;
        city->addChild(locks, kAboveSlots);
        city->addChild(levels, kAboveSlots + 1);
        city->addChild(effects, kAboveSlots + 2);
        city->addChild(overlays, kAboveSlots + 3);
        int chosen = -1;
        int z = 1;
        const auto place = [&](const CitySlot& at, int originX, int originY) {
            const int x = at.x - originX;
            const int y = at.y - originY;
            const int key = buildingOn(at.slot);
            MainCityBuild* build = MainCityBuild::create(key > 0 ? key : at.slot, levels);
            if (!build) {
                return;
            }
            // A batch for each slot, as the city gives them: some buildings move their whole batch onto the slot.
            auto* batch = engine::SpriteBatchNode::create(texture);
            city->addChild(batch, z);
            // As in the city: the node stands on a slot node at its place, which keeps the pictures that stay inside
            // the building node, over the slot's batch.
            auto* anchor = engine::Node::create();
            anchor->setPosition(static_cast<float>(x), static_cast<float>(y));
            city->addChild(anchor, z);
            anchor->addChild(build);
            if (key > 0) {
                build->setBuildNamePos(x, y, effects, overlays, locks, batch, z, nullptr);
                if (chosen < 0) {
                    chosen = at.slot;
                }
            } else {
                build->setBuildTileBatch(x, y, batch, z);
            }
            ++z;
        };
        constexpr int kTownLeft = 680;
        constexpr int kTownBottom = 1678;
        constexpr int kFarmLeft = 742;
        constexpr int kFarmBottom = 956;
        for (const CitySlot& at : kTownSlots) {
            place(at, kTownLeft, kTownBottom - static_cast<int>(screen.height / kScale / 2));
        }
        const int townChosen = chosen;
        chosen = -1;
        for (const CitySlot& at : kFarmSlots) {
            place(at, kFarmLeft, kFarmBottom - 40);
        }
        const int farmChosen = chosen;
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        buildings->moveSelection.clear();
        auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
        bus->postNotification("msg_move_build", engine::String::create("0"));
        chosen = town ? townChosen : farmChosen;
        if (chosen >= 0) {
            buildings->moveSelection.push_back(chosen);
            bus->postNotification("msg_move_build", engine::String::create(std::to_string(chosen)));
        }
        driver.wait(0.3);
        return driver.waitFor("MainCityBuild", 1);
    };
}

void closeMoveMode(Driver& driver)
{
    FunctionBuildingController::getInstance()->moveSelection.clear();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_cancel_build");
    closeStage(driver);
}

RV_GALLERY_ENTRY({
    .name = "city/MoveModeTown",
    .className = "MainCityBuild",
    .show = moveMode(true),
    .close = closeMoveMode,
});

RV_GALLERY_ENTRY({
    .name = "city/MoveModeFarmland",
    .className = "MainCityBuild",
    .show = moveMode(false),
    .close = closeMoveMode,
});

} // namespace

} // namespace host
