// The world map's tile panels and windows, each on a small tile of its own.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "scene/world/BlankTilePanel.h"
#include "scene/world/MonsterInfoShowWindow.h"
#include "scene/world/ScoutPanel.h"

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace host {
namespace {

/// The node the entry put up, taken away again on close.
engine::RefPtr<engine::Node> shown;

WorldCityInfo sampleTile(int32_t type)
{
    WorldCityInfo tile;
    tile.cityIndex = 300 + 41 * 1501;
    tile.type = type;
    tile.terrainType = "space";
    tile.terrainName = "200160";
    return tile;
}

/// Puts a node made by `make` in the middle of the root scene.
std::function<bool(Driver&, std::string*)> places(std::function<engine::Node*()> make, std::string wanted)
{
    return [make = std::move(make), wanted = std::move(wanted)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        shown = make();
        engine::Scene* scene = driver.scene();
        if (!scene || !shown) {
            if (why) {
                *why = "the panel could not be made";
            }
            return false;
        }
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        shown->setPosition({screen.width / 2, screen.height / 2});
        scene->addChild(shown.get());
        return driver.waitFor(wanted, 1);
    };
}

void takeAway(Driver& driver)
{
    if (shown) {
        shown->removeFromParent();
        shown = nullptr;
    }
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "worldPanels/BlankTilePanel",
    .className = "BlankTilePanel",
    .show = places([] { return BlankTilePanel::create(sampleTile(WORLD_CITY_BLANK)); }, "BlankTilePanel"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/ScoutPanel",
    .className = "ScoutPanel",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            WorldCityInfo tile = sampleTile(WORLD_CITY_BIG);
            tile.ownerName = "Aldric";
            tile.allianceShortName = "IRN";
            shown = ScoutPanel::create(tile);
            if (!shown || !driver.scene()) {
                return false;
            }
            driver.scene()->addChild(shown.get());
            return driver.waitFor("ScoutPanel/m_btnScout", 1);
        },
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/MonsterInfoShowWindow",
    .className = "MonsterInfoShowWindow",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            WorldCityInfo tile = sampleTile(WORLD_CITY_MONSTER);
            tile.monster.kind = "710002";
            tile.monster.lifeCount = 3;
            tile.monster.maxLifeCount = 5;
            PopupWindowManager::getInstance()->addPopupView(MonsterInfoShowWindow::create(tile), false, true, nullptr);
            return driver.waitFor("MonsterInfoShowWindow/m_attackBtn", 1);
        },
    .close = takeAway,
});

} // namespace
} // namespace host
