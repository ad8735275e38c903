// The watchtower with marches of every kind and the troop reward, and empty; the march detail of an attack, of a
// rally with its members and of a resource transport; the reinforcement tip; and the world's small windows that
// nothing opens: the banner ranking, the world map's introduction and the alliance base's placement.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/EnemyDataInfo.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/reinforce/YuanJunTipWindow.h"
#include "view/popup/watchtower/NewEnemyInfoMoreWindow.h"
#include "view/popup/watchtower/WatchtowerWindow.h"
#include "view/popup/world/UnionTerritoryBuildView.h"
#include "view/popup/world/WorldBannerRankWindow.h"
#include "view/popup/world/WorldPopupOnceWindow.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/SceneNewManager.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace host {
namespace {

// The level is added to this to give the building's table row: level 18 reads row 417018, level 6
// row 417006.
constexpr int kWatchtowerType = 417000;
constexpr int kSite = 9;
/// A high tower reveals everything; the veteran's own reveals the owner, the place, the arrival and the army's size.
constexpr int kHighTower = 18;
constexpr int kVeteranTower = 6;
// A tile index advances by 1 along a row and by 1501 from row to row, so this is 302 + 63042 =
// 63344.
constexpr int kCentre = 302 + 42 * 1501;
constexpr int kCrowd = 200;

// Puts a watchtower of the given level among the player's buildings and returns its key, which the
// windows take in place of a level. The key is made from the type and the site alone, so a second
// call with another level replaces the first record, and the last level asked for holds.
int watchtower(int level)
{
    WorldData* world = WorldData::shared();
    const int key = FunctionBuildingController::getBuildingKey(kWatchtowerType, kSite);
    BuildDataInfoFun record(
        RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(kWatchtowerType + level)));
    // The table row knows nothing of this one building, so its key and site are filled in by hand.
    // The key in the record has to match the one it is stored under.
    record.itemId = key;
    record.pos = kSite;
    record.state = 0;
    world->buildings[key] = record;
    // Filled in only when it is still zero, so a maximum that is already set stays.
    if (world->buildingMaxLevel == 0) {
        world->buildingMaxLevel = 25;
    }
    return key;
}

// The dictionaries below carry their numbers as text too, so amounts go through std::to_string()
// first.
engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

/// A march on the player's city, as the watchtower report's converter would make it.
EnemyDataInfo march(int id, int type, const std::string& name, const std::string& abbr, int left, int marchTime)
{
    EnemyDataInfo record;
    record.uid = std::to_string(id);
    record.type = type;
    record.name = name;
    record.abbr = abbr;
    // Spreads the levels over 14 to 20 by id: 1001 divides by 7 and gives 14, 1004 leaves 3 and
    // gives 17.
    record.level = 14 + id % 7;
    record.pic = "portrait044";
    record.defType = 1;
    record.marchTime = marchTime;
    // The arrival counts from now, while marchTime is the length of the whole march: 540 left of
    // 900 means that 360 have passed. The arrival is held twice, here and cut to a whole number
    // below, and both must name the same moment.
    record.arrivalTimeD = WorldData::shared()->getWorldTime() + left;
    record.arrivalTime = static_cast<int>(record.arrivalTimeD);
    // The march starts 14 columns and nine rows from the city: 63344 + 14 + 13509 = 76867. The
    // text below is made from this index, so it has to be set after it.
    record.attXy = kCentre + 14 + 9 * 1501;
    record.attXyText = EnemyDataInfo::positionText(record.attXy);
    record.defXy = kCentre;
    record.soldiers = {{"107000", 1200}, {"107100", 860}, {"107201", 430}};
    // The sum of the three lines above, 1200 + 860 + 430. It is written by hand and has to follow
    // any change to them.
    record.totalTroops = 2490;
    auto* raw = engine::Dictionary::create();
    // An empty list, so that the key is there for marches that carry nothing. transport() puts its
    // own list under the same key, and rally() adds a second key beside it.
    raw->setObject(engine::Array::create(), "tradeRes");
    record.sourceDict = raw;
    return record;
}

// March 1004 carries goods and no army. It starts from march() and then takes the soldiers and
// their total out together, so that the two still agree.
EnemyDataInfo transport()
{
    EnemyDataInfo record = march(1004, 4, "Ysolde", "SO", 95, 300);
    record.soldiers.clear();
    record.totalTroops = 0;
    auto* trade = engine::Array::create();
    // Each pair is a resource type and its amount. Type 2 has an amount of zero, so the list also
    // holds a resource of which nothing is sent.
    for (const auto& [type, amount] : {std::pair{0, 12000}, {1, 8000}, {2, 0}, {3, 2500}}) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(text(std::to_string(type)), "t");
        entry->setObject(text(std::to_string(amount)), "v");
        trade->addObject(entry);
    }
    record.sourceDict->setObject(trade, "tradeRes");
    return record;
}

// March 1003 has its members in the source dictionary under "team", apart from the soldiers of the
// record itself. With 160 left and a march of only 60, its start lies 100 ahead of now.
EnemyDataInfo rally()
{
    EnemyDataInfo record = march(1003, 8, "Osric", "EC", 160, 60);
    auto* team = engine::Array::create();
    for (const auto& [name, count] : {std::pair<std::string, int>{"Brannoc", 640}, {"Maelis", 380}}) {
        auto* member = engine::Dictionary::create();
        member->setObject(text(name), "name");
        member->setObject(text("12"), "level");
        member->setObject(text("EC"), "abbr");
        member->setObject(text("portrait024"), "pic");
        member->setObject(text(std::to_string(count)), "totalTroops");
        // Each member has a single line of soldiers, so the member's count serves both as that
        // line's count and as totalTroops.
        auto* soldiers = engine::Array::create();
        auto* line = engine::Dictionary::create();
        line->setObject(text("107100"), "armyId");
        line->setObject(text(std::to_string(count)), "count");
        soldiers->addObject(line);
        member->setObject(soldiers, "soldiers");
        team->addObject(member);
    }
    record.sourceDict->setObject(team, "team");
    return record;
}

// Replaces the whole list, so nothing of an earlier entry remains. The detail entries below find
// their march by the ids given here, 1001 to 1004, and pass its type along, so a change of id or
// type must be made in both places.
void incoming()
{
    EnemysDataController::getInstance()->enemies = {march(1001, 1, "Harwick", "IW", 540, 900),
                                                    march(1002, 2, "Aldric", "", 75, 300), transport(), rally()};
    auto reward = std::make_unique<TroopRewardMarchInfo>();
    reward->rewardIndex = 650002;
    // Started 300 ago and ending in 300, the reward march is halfway when the window opens.
    reward->rewardStartTime = WorldData::shared()->getWorldTime() - 300;
    reward->endTime = WorldData::shared()->getWorldTime() + 300;
    reward->troopRewardState = TroopRewardState::Marching;
    // The controller owns the reward from here on; clearMarches() frees it by resetting the
    // pointer.
    TroopRewardController::getInstance()->rewardMarch = std::move(reward);
}

// Undoes both halves of incoming(). It also serves as the preparation of the empty window, which
// needs no marches and no reward.
void clearMarches()
{
    EnemysDataController::getInstance()->enemies.clear();
    TroopRewardController::getInstance()->rewardMarch.reset();
}

// Joins the preparation and the making of a window into one callable, so that the data is in place
// before the window is created. It runs neither itself. Both are called without a check, so an
// entry with nothing to prepare must pass an empty lambda: calling an empty std::function throws.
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

// The windows go first, so that none is still open when the marches are cleared; the root scene
// goes last.
void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    clearMarches();
    leaveRootScene(driver);
}

// Shows the four marches of incoming() and the reward at tower level 6.
RV_GALLERY_ENTRY({
    .name = "watchtower/WatchtowerWindow",
    .className = "WatchtowerWindow",
    .show = opens(
        incoming, [] { return WatchtowerWindow::create(watchtower(kVeteranTower)); }, true,
        "EnemyInfoCells/m_watchBtn"),
    .close = closeAll,
});

/// Two hundred marches at once, from every neighbour in turn.
void crowd()
{
    // A reference, so the controller's own list is emptied and refilled in place.
    std::vector<EnemyDataInfo>& list = EnemysDataController::getInstance()->enemies;
    list.clear();
    const char* names[] = {"Harwick", "Osric", "Ysolde", "Aldric"};
    const int types[] = {1, 2, 4, 8, 64, 128};
    for (int i = 0; i < kCrowd; ++i) {
        // Six types and four names run side by side and repeat after 12 marches; every third march
        // has no alliance. For i = 5 this gives id 2006, type 128, Osric of "EC", 95 left. The
        // last, i = 199, has 60 + 1393 = 1453 left.
        list.push_back(march(2001 + i, types[i % std::size(types)], names[i % std::size(names)], i % 3 ? "EC" : "",
                             60 + 7 * i, 600));
    }
}

RV_GALLERY_ENTRY({
    .name = "watchtower/WatchtowerWindowCrowded",
    .className = "WatchtowerWindow",
    .show = opens(
        crowd, [] { return WatchtowerWindow::create(watchtower(kVeteranTower)); }, true, "EnemyInfoCells/m_watchBtn"),
    .close = closeAll,
});

// The tower is still registered, because the window is created with its key even when there is
// nothing to list.
RV_GALLERY_ENTRY({
    .name = "watchtower/WatchtowerWindowEmpty",
    .className = "WatchtowerWindow",
    .show = opens(
        clearMarches, [] { return WatchtowerWindow::create(watchtower(kVeteranTower)); }, true,
        "WatchtowerWindow/m_msgLabel"),
    .close = closeAll,
});

// March 1001 is of type 1, and the last argument repeats that type.
RV_GALLERY_ENTRY({
    .name = "watchtower/NewEnemyInfoMoreWindow",
    .className = "NewEnemyInfoMoreWindow",
    .show = opens(
        incoming, [] { return NewEnemyInfoMoreWindow::create("1001", watchtower(kHighTower), 1); }, true,
        "NewEnemyInfoMoreWindow/m_goHomeBtn"),
    .close = closeAll,
});

// March 1003, the one with a "team" list; type 8 is the type rally() gives it.
RV_GALLERY_ENTRY({
    .name = "watchtower/NewEnemyInfoMoreWindowRally",
    .className = "NewEnemyInfoMoreWindow",
    .show = opens(
        incoming, [] { return NewEnemyInfoMoreWindow::create("1003", watchtower(kHighTower), 8); }, true,
        "ArmyInfoCell/m_armyNameText"),
    .close = closeAll,
});

// March 1002 belongs to no alliance, so this entry shows a blank abbreviation together with the
// lower tower.
RV_GALLERY_ENTRY({
    .name = "watchtower/NewEnemyInfoMoreWindowVeteran",
    .className = "NewEnemyInfoMoreWindow",
    .show = opens(
        incoming, [] { return NewEnemyInfoMoreWindow::create("1002", watchtower(kVeteranTower), 2); }, true,
        "NewEnemyInfoMoreWindow/m_coordText"),
    .close = closeAll,
});

// March 1004 has no soldiers but four resource entries. With 95 left of 300, its progress stands
// at 205.
RV_GALLERY_ENTRY({
    .name = "watchtower/NewEnemyInfoMoreWindowTransport",
    .className = "NewEnemyInfoMoreWindow",
    .show = opens(
        incoming, [] { return NewEnemyInfoMoreWindow::create("1004", watchtower(kHighTower), 4); }, true,
        "NewEnemyInfoMoreWindow/m_progressText"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "watchtower/YuanJunTipWindow",
    .className = "YuanJunTipWindow",
    .show = opens([] {},
                  [] {
                      YuanJunTipWindow* window = YuanJunTipWindow::create(kCentre + 3);
                      auto* answer = engine::Dictionary::create();
                      answer->setObject(text("3000"), "forces");
                      answer->setObject(text("10000"), "max");
                      // The counts reach the window by notification and not through create(), so
                      // the notice is posted only once the window exists. Here 3000 of 10000
                      // leaves 7000.
                      RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                          YuanJunTipWindow::kCountNotice, answer);
                      return window;
                  },
                  false, "YuanJunTipWindow/m_sendBtn"),
    .close = closeAll,
});

// Differs from the entry above only in the answer: both counts are zero, so nothing is left
// between them.
RV_GALLERY_ENTRY({
    .name = "watchtower/YuanJunTipWindowFull",
    .className = "YuanJunTipWindow",
    .show = opens([] {},
                  [] {
                      YuanJunTipWindow* window = YuanJunTipWindow::create(kCentre + 3);
                      auto* answer = engine::Dictionary::create();
                      answer->setObject(text("0"), "forces");
                      answer->setObject(text("0"), "max");
                      RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                          YuanJunTipWindow::kCountNotice, answer);
                      return window;
                  },
                  false, "YuanJunTipWindow/m_tipTxt1"),
    .close = closeAll,
});

// Nine kingdoms with ids 1 to 9 in list order. By banner they count UN 3, GB 2, FR 2, DE 1 and CN
// 1, so the ranking has a clear first and two ties. The last kingdom has no king's name.
void kingdoms()
{
    std::vector<ServerListInfo>& list = WorldNewManager::getInstance()->serverList;
    list.clear();
    const std::pair<const char*, const char*> kings[] = {{"UN", "Aldric"}, {"GB", "Maelis"}, {"UN", "Brannoc"},
                                                         {"FR", "Ysolde"}, {"GB", "Osric"},  {"UN", "Harwick"},
                                                         {"DE", "Tamsin"}, {"CN", "Wenli"},  {"FR", ""}};
    int id = 1;
    for (const auto& [banner, king] : kings) {
        ServerListInfo kingdom;
        kingdom.id = id++;
        kingdom.banner = banner;
        kingdom.kingName = king;
        list.push_back(kingdom);
    }
}

RV_GALLERY_ENTRY({
    .name = "watchtower/WorldBannerRankWindow",
    .className = "WorldBannerRankWindow",
    .show = opens(
        kingdoms, [] { return WorldBannerRankWindow::create(0); }, true, "WorldBannerRankCells/m_text2"),
    .close =
        [](Driver& driver) {
            // closeAll() clears only the marches, so the kingdoms are emptied here.
            WorldNewManager::getInstance()->serverList.clear();
            closeAll(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "watchtower/WorldPopupOnceWindow",
    .className = "WorldPopupOnceWindow",
    .show = opens([] {}, [] { return WorldPopupOnceWindow::create(); }, false, "WorldPopupOnceWindow/m_closeBtn"),
    .close = closeAll,
});

// Held outside the entry because show makes the scene and close has to take it down again.
engine::RefPtr<GlobalPlatScene> worldScene;

// Does not use opens(), since this view needs a world scene beneath it before it is added.
RV_GALLERY_ENTRY({
    .name = "watchtower/UnionTerritoryBuildView",
    .className = "UnionTerritoryBuildView",
    .show =
        [](Driver& driver, std::string* why) {
            if (!showRootScene(driver, why)) {
                return false;
            }
            // The world's sheets, as the world scene's own entry loads them.
            RVReloadRes::load_resource_by_sceneId(scene_id::kWorld, nullptr);
            const engine::Vec2 centre = WorldNewManager::getCityPosByCityIndex(kCentre);
            worldScene = GlobalPlatScene::create(centre);
            // Checked before the scene is attached; the reason is written only if the caller gave
            // a place for it.
            if (!worldScene || !driver.scene()) {
                if (why) {
                    *why = "the world scene could not be made";
                }
                return false;
            }
            driver.scene()->addChild(worldScene.get());
            driver.wait(1);
            PopupWindowManager::getInstance()->addPopupView(UnionTerritoryBuildView::create(kCentre + 40), false, true,
                                                            nullptr);
            return driver.waitFor("UnionTerritoryBuildView", 1);
        },
    .close =
        [](Driver& driver) {
            PopupWindowManager::getInstance()->removeAllPopupView();
            // Empty when show stopped before the scene was made. Otherwise the scene leaves its
            // parent first, and then the last hold here is dropped.
            if (worldScene) {
                worldScene->removeFromParent();
                worldScene.reset();
            }
            // The counterpart of the load in show.
            RVReloadRes::release_resource_by_scene_id(scene_id::kWorld, nullptr);
            leaveRootScene(driver);
        },
});

} // namespace
} // namespace host
