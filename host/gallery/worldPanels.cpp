// The world map's tile panels and windows, each on a small tile of its own.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "scene/world/BlankTilePanel.h"
#include "scene/world/CityTilePanel.h"
#include "scene/world/FieldMonsterWindow.h"
#include "scene/world/MonsterInfoShowWindow.h"
#include "scene/world/MonsterIntroduce.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ResourceTileInfoWindow.h"
#include "scene/world/ResourceTilePanel.h"
#include "scene/world/ScoutPanel.h"
#include "scene/world/TileBasePanel.h"
#include "scene/world/TroopInfoWindow.h"
#include "scene/world/TroopInformationWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <initializer_list>

namespace host {
namespace {

// Shows the tile panels and windows of the world map on made-up tiles, most of them built up from
// sampleTile(). Bare panels go through places(), which hangs them in the root scene and keeps them
// in `shown`; windows are handed to the popup manager instead. What a window looks up by name or
// id, such as an owner, a march or a soldier kind, is written into the shared managers first,
// because the window is given only the key. Every entry closes through takeAway(), which copes
// with both kinds.
constexpr int kMonsterStaminaCost = 10;
// At a cost of 10 an attack, 64 is enough for six attacks with 4 left over.
constexpr int kLordStamina = 64;

/// The node the entry put up, taken away again on close.
engine::RefPtr<engine::Node> shown;

// The common base of the sample tiles, with index 300 + 41 * 1501 = 61841. Fields not set here
// keep the defaults of WorldCityInfo, and as the tile is returned by value each caller changes its
// own copy.
WorldCityInfo sampleTile(int32_t type)
{
    WorldCityInfo tile;
    tile.cityIndex = 300 + 41 * 1501;
    tile.type = type;
    tile.terrainType = "space";
    tile.terrainName = "200085";
    return tile;
}

/// A monster of the kind on its tile, with three of its five lives left.
WorldCityInfo woundedMonster(const char* kind)
{
    WorldCityInfo tile = sampleTile(WORLD_CITY_MONSTER);
    tile.monster.kind = kind;
    tile.monster.lifeCount = 3;
    tile.monster.maxLifeCount = 5;
    return tile;
}

/// A city or camp of a lord with the given relation to the player (0 self, 1 ally, 2 other).
WorldCityInfo sampleCity(int32_t type, int relation)
{
    WorldCityInfo tile = sampleTile(type);
    tile.ownerName = relation == 0 ? "Edwyn" : "Aldric";
    tile.allianceShortName = relation == 2 ? "IRN" : "";
    // The tile is made its own main tile, so both indexes are 61841.
    tile.mainIndex = static_cast<int32_t>(tile.cityIndex);
    // The relation is not kept on the tile but in the manager's record under the owner's name.
    // Ally and stranger are both "Aldric" and share one record, so the relation is written anew on
    // each call: a call with 2 followed by one with 1 leaves the record at 1. The panel should
    // therefore be made right after its tile.
    cityTileInfo& owner = WorldNewManager::getInstance()->ownerCityInfos[tile.ownerName];
    owner.relation = relation;
    owner.level = 12;
    return tile;
}

// Builds one march as the nested dictionaries that the windows' data callbacks are given here.
// Numbers are stored as strings too, and each march gets level 17. The total is added up from the
// soldier rows, so it cannot drift from them: 1200, 640, 300, 80 and 25 give "2245".
engine::Dictionary* sampleMarch(const char* uuid, const char* name, const char* pic,
                                std::initializer_list<std::pair<const char*, const char*>> soldiers)
{
    auto* march = engine::Dictionary::create();
    march->setObject(engine::String::create(uuid), "uuid");
    march->setObject(engine::String::create(name), "name");
    march->setObject(engine::String::create(pic), "pic");
    march->setObject(engine::String::create("17"), "level");
    auto* list = engine::Array::create();
    int total = 0;
    for (const auto& [army, count] : soldiers) {
        auto* soldier = engine::Dictionary::create();
        soldier->setObject(engine::String::create(army), "armyId");
        soldier->setObject(engine::String::create(count), "count");
        list->addObject(soldier);
        // The count is text, so it is parsed for the sum; atoi gives 0 for text that is not a
        // number, and such a row would add nothing.
        total += std::atoi(count);
    }
    march->setObject(list, "soldiers");
    march->setObject(engine::String::create(std::to_string(total)), "totalTroops");
    return march;
}

/// The panel of a mine on the tile, of the resource kind and level, holding `amount`.
ResourceTilePanel* minePanel(WorldCityInfo tile, int kind, int level, int amount)
{
    // Kind and level are set before the panel is made, on this function's own copy of the tile;
    // the caller's tile does not change.
    tile.resourceKind = kind;
    tile.level = level;
    ResourceTilePanel* panel = ResourceTilePanel::create(tile);
    // The amount is written into the panel's own tile after it was created, so updateWindow() has
    // to follow for the panel to take it up.
    panel->tile().resourceAmount = amount;
    panel->updateWindow();
    return panel;
}

/// Puts a node made by `make` in the middle of the root scene.
std::function<bool(Driver&, std::string*)> places(std::function<engine::Node*()> make, std::string wanted)
{
    // The closure owns both the maker and the node name, so it can outlive the call to places()
    // and be run again for each opening. The maker runs only once the root scene is up.
    return [make = std::move(make), wanted = std::move(wanted)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        // The reference is kept here as well as in the scene, so takeAway() can still reach the
        // node at close. A maker that returns null is caught by the test below.
        shown = make();
        engine::Scene* scene = driver.scene();
        if (!scene || !shown) {
            if (why) {
                *why = "the panel could not be made";
            }
            return false;
        }
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        // Half the window size on each axis: a window of 640 by 960 puts the node at (320, 480).
        shown->setPosition({screen.width / 2, screen.height / 2});
        scene->addChild(shown.get());
        return driver.waitFor(wanted, 1);
    };
}

// For entries that open a popup `shown` is null, so only the root scene is left. For the others
// the node is taken out of its parent while the reference still holds it, and then let go.
void takeAway(Driver& driver)
{
    if (shown) {
        shown->removeFromParent();
        // Emptied so that a later close does not try to remove the same node again.
        shown = nullptr;
    }
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "worldPanels/NewBaseTileInfo",
    .className = "NewBaseTileInfo",
    .show = places(
        [] {
            NewBaseTileInfo* panel = NewBaseTileInfo::create();
            panel->setButtonCount(0, false);
            panel->setButtonName(4, "Attack");
            panel->setButtonState(4, TILE_BTN_STATE::kAttack);
            panel->setButtonName(5, "Profile");
            panel->setButtonState(5, TILE_BTN_STATE::kProfile);
            return panel;
        },
        "NewBaseTileInfo"),
    .close = takeAway,
});

// The button count is set before the names, and the buttons are numbered from 1. The panel goes to
// the popup manager, so `shown` plays no part here.
RV_GALLERY_ENTRY({
    .name = "worldPanels/TileBasePanel",
    .className = "TileBasePanel",
    .show = opensOnRoot(
        [] {
            TileBasePanel* panel = TileBasePanel::create(true);
            panel->updateButtonCnt(3, true);
            panel->updateButtonName(1, "Scout");
            panel->updateButtonName(2, "Attack");
            panel->updateButtonName(3, "Details");
            PopupWindowManager::getInstance()->addPopupView(panel, false, true, nullptr);
        },
        "TileBasePanel"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/BlankTilePanel",
    .className = "BlankTilePanel",
    .show = places([] { return BlankTilePanel::create(sampleTile(WORLD_CITY_BLANK)); }, "BlankTilePanel"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/ScoutPanel",
    .className = "ScoutPanel",
    // The built-in server finds nothing on the sample tile and refuses the panel's question about it.
    .show = thenRefusalsTakenAway([](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        // The owner is set by hand rather than through sampleCity(), so no relation is recorded
        // for him.
        WorldCityInfo tile = sampleTile(WORLD_CITY_BIG);
        tile.ownerName = "Aldric";
        tile.allianceShortName = "IRN";
        shown = ScoutPanel::create(tile);
        if (!shown || !driver.scene()) {
            return false;
        }
        // Unlike in places(), the panel is added where it stands and is not moved to the middle.
        driver.scene()->addChild(shown.get());
        return driver.waitFor("ScoutPanel/m_btnScout", 1);
    }),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/MonsterInfoShowWindow",
    .className = "MonsterInfoShowWindow",
    .show = opensOnRoot(
        [] {
            // The stamina a signed-in lord has and an attack's cost, which the gallery's own start does not send.
            WorldData::shared()->worldConfig.monsterStaminaCost = kMonsterStaminaCost;
            // Stamina and cost are both in place before the window is created on the next line.
            WorldNewManager::getInstance()->stamina = kLordStamina;
            PopupWindowManager::getInstance()->addPopupView(MonsterInfoShowWindow::create(woundedMonster("710002")),
                                                            false, true, nullptr);
        },
        "MonsterInfoShowWindow/m_attackBtn"),
    .close = takeAway,
});

// Relation 2 makes the owner "Aldric" with the alliance tag "IRN", the stranger's case.
RV_GALLERY_ENTRY({
    .name = "worldPanels/CityTilePanel",
    .className = "CityTilePanel",
    .show = places([] { return CityTilePanel::create(sampleCity(WORLD_CITY_BIG, 2)); }, "CityTilePanel"),
    .close = takeAway,
});

// The same city and owner name as in the entry above, but sampleCity() rewrites the owner's
// relation to 1 and gives no alliance tag.
RV_GALLERY_ENTRY({
    .name = "worldPanels/CityTilePanel-ally",
    .className = "CityTilePanel",
    .show = places([] { return CityTilePanel::create(sampleCity(WORLD_CITY_BIG, 1)); }, "CityTilePanel"),
    .close = takeAway,
});

// Relation 0 makes the owner "Edwyn", and the smaller tile type sets the camp apart from the
// cities above.
RV_GALLERY_ENTRY({
    .name = "worldPanels/CityTilePanel-camp",
    .className = "CityTilePanel",
    .show = places([] { return CityTilePanel::create(sampleCity(WORLD_CITY_SMALL, 0)); }, "CityTilePanel"),
    .close = takeAway,
});

// The tile comes straight from sampleTile(), so the mine has no owner set.
RV_GALLERY_ENTRY({
    .name = "worldPanels/ResourceTilePanel",
    .className = "ResourceTilePanel",
    .show = places([] { return minePanel(sampleTile(WORLD_CITY_RESOURCE), 1, 3, 84000); }, "ResourceTilePanel"),
    .close = takeAway,
});

// Built on sampleCity(), so this mine is held by "Aldric" of "IRN", and it differs from the one
// above in kind, level and amount.
RV_GALLERY_ENTRY({
    .name = "worldPanels/ResourceTilePanel-other",
    .className = "ResourceTilePanel",
    .show = places([] { return minePanel(sampleCity(WORLD_CITY_RESOURCE, 2), 2, 5, 120000); }, "ResourceTilePanel"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/TroopInformationWindow",
    .className = "TroopInformationWindow",
    .show = opensOnRoot(
        [] {
            // The index is the same 61841 that sampleTile() uses.
            TroopInformationWindow* window = TroopInformationWindow::create("", true, 300 + 41 * 1501);
            auto* marches = engine::Array::create();
            engine::Dictionary* leader = sampleMarch(
                "901", "Aldric", "portrait026",
                {{"107000", "1200"}, {"107101", "640"}, {"107202", "300"}, {"107300", "80"}, {"107001", "25"}});
            // Only the first march carries the limits of the group. The sample puts 2 marches with
            // 2245 + 450 = 2695 soldiers against limits of 10 and 50000.
            leader->setObject(engine::String::create("10"), "maxGroup");
            leader->setObject(engine::String::create("50000"), "maxSoldiers");
            marches->addObject(leader);
            marches->addObject(sampleMarch("902", "Merewyn", "portrait026", {{"107100", "450"}}));
            // The marches are handed over directly, before the window goes up, so it does not have
            // to wait for an answer.
            window->getDataback(marches);
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        },
        "TroopInformationWindow/m_titleTTF"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/TroopInformationWindow-empty",
    .className = "TroopInformationWindow",
    .show = opensOnRoot(
        [] {
            TroopInformationWindow* window = TroopInformationWindow::create("", true, 300 + 41 * 1501);
            // An empty array, not null, stands for a tile with no marches.
            window->getDataback(engine::Array::create());
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        },
        "TroopInformationWindow/m_titleTTF"),
    .close = takeAway,
});

/// A mine of the player's with a gatherer at work.
WorldCityInfo ownMine()
{
    // sampleCity() records the relation under "Edwyn"; the next line then puts the player's real
    // name on the tile, so that the tile names the player as its owner.
    WorldCityInfo tile = sampleCity(WORLD_CITY_RESOURCE, 0);
    tile.ownerName = WorldData::shared()->playerInfo.name;
    tile.resourceKind = 1;
    tile.level = 4;
    tile.resourceAmount = 96000;
    tile.gatherLoad = 12000;
    tile.gatherSpeed = 2.5;
    // The start is counted back from the present, so the progress is the same whenever the entry
    // opens. With the speed taken per unit of getTime(), 1200 * 2.5 = 3000 of the load of 12000 is
    // gathered, a quarter.
    tile.gatherStartTime = static_cast<int32_t>(WorldNewManager::getTime()) - 1200;
    return tile;
}

/// The soldier kinds a signed-in lord's state holds, by which the troop rows find their pictures.
void soldierKindsKnown(std::initializer_list<int> ids)
{
    for (const int id : ids) {
        // Ids without a row in the configuration are passed over, so an unknown id adds no kind.
        if (const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(id))) {
            troopsInfo kind(row);
            kind.isSoldier = true;
            // Filed under the id read from the row, replacing a kind already held under it.
            WorldData::shared()->soldierKinds[kind.id] = kind;
        }
    }
}

RV_GALLERY_ENTRY({
    .name = "worldPanels/ResourceTileInfoWindow",
    .className = "ResourceTileInfoWindow",
    .show = opensOnRoot(
        [] {
            // These are the three army ids of the march below. A new army in that march needs its
            // id added here, before the window is made.
            soldierKindsKnown({107000, 107100, 107201});
            ResourceTileInfoWindow* window = ResourceTileInfoWindow::create(ownMine());
            auto* marches = engine::Array::create();
            marches->addObject(
                sampleMarch("903", "Edwyn", "portrait044", {{"107000", "800"}, {"107100", "300"}, {"107201", "150"}}));
            window->callTroopDataBack(marches);
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        },
        "ResourceTileInfoWindow/m_nameTTF"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/ResourceTileInfoWindow-other",
    .className = "ResourceTileInfoWindow",
    .show = opensOnRoot(
        [] {
            // Starts from the player's mine and changes only owner and kind, so the gathering
            // figures stay. No march is handed to this window.
            WorldCityInfo tile = ownMine();
            tile.ownerName = "Aldric";
            tile.resourceKind = 5;
            PopupWindowManager::getInstance()->addPopupView(ResourceTileInfoWindow::create(tile), false, true, nullptr);
        },
        "ResourceTileInfoWindow/m_nameTTF"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/FieldMonsterWindow",
    .className = "FieldMonsterWindow",
    .show = opensOnRoot(
        [] {
            PopupWindowManager::getInstance()->addPopupView(FieldMonsterWindow::create(woundedMonster("710002")), false,
                                                            true, nullptr);
        },
        "FieldMonsterWindow/m_attackBtn"),
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/MonsterIntroduce",
    .className = "MonsterIntroduce",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            WorldCityInfo tile = sampleTile(WORLD_CITY_MONSTER);
            tile.monster.kind = "710001";
            PopupWindowManager::getInstance()->addPopupView(MonsterIntroduce::create(tile), false, true, nullptr);
            // The wait always runs its full length, even if the text node is already there, which
            // gives the window time before its first page is looked for.
            driver.wait(1);
            return driver.waitFor("MonsterIntroduce/m_plottxt", 1);
        },
    .close = takeAway,
});

// Same monster as in the entry above, but the page is turned first, so the node looked for is
// m_contentText and not m_plottxt.
RV_GALLERY_ENTRY({
    .name = "worldPanels/MonsterIntroduce-second",
    .className = "MonsterIntroduce",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            WorldCityInfo tile = sampleTile(WORLD_CITY_MONSTER);
            tile.monster.kind = "710001";
            PopupWindowManager::getInstance()->addPopupView(MonsterIntroduce::create(tile), false, true, nullptr);
            driver.wait(0.6);
            // The panel takes any tap to turn its page: tap it in its middle, where over the running game no part
            // of the HUD lies under it.
            if (!driver.tap("MonsterIntroduce/m_mainNode", why)) {
                return false;
            }
            // The second page gets its own time after the tap before its text is looked for. A tap
            // that fails ends the entry earlier, with the reason left to tap().
            driver.wait(1.2);
            return driver.waitFor("MonsterIntroduce/m_contentText", 1);
        },
    .close = takeAway,
});

RV_GALLERY_ENTRY({
    .name = "worldPanels/TroopInfoWindow",
    .className = "TroopInfoWindow",
    .show = places(
        [] {
            // The window is given only the id "901", so the march has to be registered under that
            // id first. Opening the entry again fills the same record anew.
            MarchInfo& march = WorldNewManager::getInstance()->marches["901"];
            march.uuid = "901";
            march.ownerType = MarchInfo::kOwnMarch;
            march.ownerName = "Edwyn";
            march.allianceShortName = "IRN";
            march.marchType = MarchType::Plain;
            march.state = march_state::kOutbound;
            march.targetIndex = 310 + 52 * 1501;
            // Set 3600 past the present at each opening, so the march is still under way when the
            // window shows it.
            march.endTime = static_cast<int32_t>(WorldNewManager::getTime()) + 3600;
            return TroopInfoWindow::create("901");
        },
        "TroopInfoWindow"),
    .close = takeAway,
});

} // namespace
} // namespace host
