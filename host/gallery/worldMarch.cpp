// Marches on a patch of the world map: troop formations of every soldier type, a scout and a trader on their lines,
// a gathering party at a mine, the two monster clips idling and attacking, two trebuchets beside a wall, and the glows
// of a raging city monster and of an alliance territory.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MCMonster.h"
#include "scene/world/MarchTroopAni.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace host {
namespace {

constexpr const char* kStage = "WorldMarchStage";
/// The tile the picture centres on, and the tiles the marches run between.
constexpr int kColumns = 1501;
// 300 + 600 * 1501 = 900900; every tile below is an offset from it.
constexpr int kCentre = 300 + 600 * kColumns;

// Steps dx columns and dy rows from the centre: tileAt(-3, -9) is 900900 - 3 - 13509 = 887388.
// Nothing is clamped, so an offset that crosses a row's end lands in the neighbouring row.
int tileAt(int dx, int dy)
{
    return kCentre + dx + dy * kColumns;
}
// The same sum as tileAt(), written out because that function is not constexpr. This is 906903,
// and the swinging one lies mirrored across the centre at 894897.
constexpr int kTrebuchetIdle = kCentre - 1 + 4 * kColumns;
constexpr int kTrebuchetSwinging = kCentre + 1 - 4 * kColumns;
/// A city monster in its rage and an alliance territory, each with its glow.
constexpr int kCityBoss = kCentre - 2 + 2 * kColumns;
constexpr int kAllianceTerritory = kCentre + 2 - 2 * kColumns;
constexpr int kCityBossItem = 41;
constexpr int kAllianceTerritoryItem = 44;
constexpr int kRaging = 1;

// What show() builds and close() must undo. Both are plain functions, so it lives between them in
// the one object below.
struct Stage {
    engine::RefPtr<GlobalPlatScene> scene;
    engine::RefPtr<engine::Layer> ground;
    // Only a clip's sprite hangs in the map, so the clips themselves are held here.
    std::vector<engine::RefPtr<MCMonster>> monsters;
    // The marches added by show(): refresh() moves just these, and close() erases just these from
    // the shared map.
    std::vector<std::string> marchIds;
    int previousSceneId = 0;
};

Stage stage;

engine::String* text(int value)
{
    return engine::String::create(std::to_string(value));
}

engine::Dictionary* soldier(int armId, int total)
{
    auto* entry = engine::Dictionary::create();
    entry->setObject(text(armId), "armId");
    entry->setObject(text(total), "total");
    entry->setObject(text(0), "dead");
    return entry;
}

// Builds a march in the form initParadeInfo() takes, with short keys and every number as text. An
// empty army still gives an "army" list, with nothing in it.
engine::Dictionary* march(const std::string& id, int owner, int type, int targetType, int from, int to,
                          std::vector<engine::Dictionary*> army)
{
    const auto now = static_cast<int>(WorldNewManager::getTime());
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(id), "uuid");
    entry->setObject(text(owner), "oType");
    entry->setObject(text(type), "mType");
    entry->setObject(text(targetType), "tType");
    entry->setObject(text(0), "sType");
    entry->setObject(text(from), "sp");
    entry->setObject(text(to), "dp");
    // Started 40 ago and ending in 80, so each march is a third of the way along. The 120 below is
    // the sum of the two and must change with them.
    entry->setObject(text(now - 40), "st");
    entry->setObject(text(now + 80), "et");
    entry->setObject(text(120), "mt");
    auto* soldiers = engine::Array::create();
    for (engine::Dictionary* s : army) {
        soldiers->addObject(s);
    }
    entry->setObject(soldiers, "army");
    return entry;
}

void addMonster(engine::Node* map, const std::string& kind, int tile, const std::string& sequence)
{
    MCMonster* clip = MCMonster::createMovieClipByInfo(kind);
    // A kind without a clip or sprite is skipped, and the rest of the picture still shows.
    if (!clip || !clip->getSprtie()) {
        return;
    }
    // The sprite's tag carries the tile. It is set before updateSiteToWorld(), which is handed no
    // position.
    clip->getSprtie()->setTag(tile);
    map->addChild(clip->getSprtie());
    clip->updateSiteToWorld();
    clip->play(sequence);
    stage.monsters.emplace_back(clip);
}

// Runs on the scene's schedule. Each id is looked up afresh, so a march that has left the shared
// map in the meantime is passed over.
void refresh(float dt)
{
    auto* world = WorldNewManager::getInstance();
    for (const std::string& id : stage.marchIds) {
        auto found = world->marches.find(id);
        if (found != world->marches.end() && stage.scene) {
            stage.scene->refreshMarchTarget(found->second, WorldNewManager::getTime(), dt);
        }
    }
}

// Builds the stage from the ground up: sheets, scene, map layers, tile items, marches, monsters.
// It then runs some frames and succeeds only if the army was really drawn.
bool show(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    RVReloadRes::load_resource_by_sceneId(scene_id::kWorld, nullptr);
    RVReloadRes::do_resource_by_Monster_name("kexue1", true);
    RVReloadRes::do_resource_by_Monster_name("langren", true);
    auto* sceneManager = SceneNewManager::getInstance();
    // Read before the next line overwrites it, so that close() can put it back.
    stage.previousSceneId = sceneManager->getCurrentSceneId();
    sceneManager->setCurrentSceneId(scene_id::kWorld);

    const engine::Size screen = engine::Director::getInstance().getWinSize();
    stage.ground = engine::LayerColor::create(engine::Color4B{104, 138, 70, 255}, screen.width, screen.height);
    stage.ground->setName(kStage);
    stage.scene = bareScene();
    // Makes this scene the shared instance, so code that asks GlobalPlatScene for it gets the one
    // on the stage.
    GlobalPlatScene::setInstance(stage.scene.get());
    auto* map = engine::Node::create();
    // Shifts the map so that the centre tile's map point falls on the middle of the screen: a
    // point p lands at middle - centre + p, which is the middle when p is the centre.
    map->setPosition(engine::Vec2(screen.width / 2, screen.height / 2) - troop_geometry::mapPointOfIndex(kCentre));
    stage.scene->addChild(map);
    stage.ground->addChild(stage.scene.get());
    // The effect layers hold the march layers, and the particle batches of the tiles' glows.
    stage.scene->makeEffectLayers(map);
    auto* items = engine::Node::create();
    // At -1 the tile items lie beneath the map's other children, which are added at the default
    // order.
    map->addChild(items, -1);
    stage.scene->makeMapItemLayers(items);
    // A trebuchet idling beside a wall, and one swinging at the wall on its left.
    WorldNewManager::getInstance()->tileRecords[kTrebuchetSwinging].trebuchet.trebuchetDirection = 4;
    stage.scene->doAddBatchItem(31, kTrebuchetIdle);
    stage.scene->doAddBatchItem(32, kTrebuchetSwinging);
    // Set before the item is added, as with the trebuchet's direction above, so the record is
    // ready when the item is made.
    WorldNewManager::getInstance()->tileRecords[kCityBoss].cityState = kRaging;
    stage.scene->doAddBatchItem(kCityBossItem, kCityBoss);
    stage.scene->doAddBatchItem(kAllianceTerritoryItem, kAllianceTerritory);
    driver.scene()->addChild(stage.ground.get());

    auto* marches = engine::Array::create();
    // Adds the march to the list and notes its id in the same step, so refresh() and close() cover
    // whatever is added here.
    const auto add = [&](engine::Dictionary* entry) {
        marches->addObject(entry);
        if (const auto* id = entry->objectAs<engine::String>("uuid")) {
            stage.marchIds.emplace_back(id->getCString());
        }
    };
    // One march with all four soldier types, 0 to 3, 52000 in total.
    add(march("gallery-army", 0, 1, 1, tileAt(-3, -9), tileAt(2, 8),
              {soldier(0, 30000), soldier(1, 8000), soldier(2, 12000), soldier(3, 2000)}));
    add(march("gallery-raid", 2, 1, 1, tileAt(3, -8), tileAt(-1, 7), {soldier(0, 60000), soldier(2, 20000)}));
    add(march("gallery-scout", 1, 2, 1, tileAt(-2, 9), tileAt(2, -9), {}));
    add(march("gallery-trade", 0, 4, 1, tileAt(-1, -7), tileAt(1, 9), {}));
    // Hands over all the marches at once. The check at the end looks for them in the manager's
    // marches.
    WorldNewManager::getInstance()->initParadeInfo(marches);

    addMonster(map, "710001", tileAt(-1, 3), "stand1_r");
    addMonster(map, "710002", tileAt(1, -3), "stand2_l");

    driver.scene()->schedule([](float dt) { refresh(dt); }, "worldMarchRefresh");
    // Thirty frames give the scheduled refresh time to place the marches before the check below.
    for (int i = 0; i < 30; ++i) {
        driver.frame();
    }
    const auto& held = WorldNewManager::getInstance()->marches;
    const auto army = held.find("gallery-army");
    // An x of -1 counts as not drawn. The lookup is tested first, because the end iterator must
    // not be read.
    if (army == held.end() || stage.scene->getMarchInfoPoint(army->second).x == -1) {
        if (why) {
            *why = "the army was not drawn";
        }
        return false;
    }
    return true;
}

// Takes the stage down, starting with the schedule, so that refresh() cannot run on a half-cleared
// stage.
void close(Driver& driver)
{
    if (driver.scene()) {
        driver.scene()->unschedule("worldMarchRefresh");
    }
    auto* world = WorldNewManager::getInstance();
    for (const std::string& id : stage.marchIds) {
        world->marches.erase(id);
    }
    stage.marchIds.clear();
    // The records of all four item tiles go, so the direction and the rage set by show() do not
    // stay in the shared manager.
    world->tileRecords.erase(kTrebuchetIdle);
    world->tileRecords.erase(kTrebuchetSwinging);
    world->tileRecords.erase(kCityBoss);
    world->tileRecords.erase(kAllianceTerritory);
    // Done while the scene is still held; the references are dropped further down.
    if (stage.scene) {
        stage.scene->doClearAllMarch();
    }
    stage.monsters.clear();
    if (stage.ground) {
        stage.ground->removeFromParent();
    }
    // Cleared before the scene is released, so the shared instance never points to a scene that is
    // gone.
    GlobalPlatScene::setInstance(nullptr);
    stage.scene = nullptr;
    stage.ground = nullptr;
    SceneNewManager::getInstance()->setCurrentSceneId(stage.previousSceneId);
    // This and the two calls below pair with the three loads at the start of show().
    RVReloadRes::release_resource_by_scene_id(scene_id::kWorld, nullptr);
    RVReloadRes::do_resource_by_Monster_name("kexue1", false);
    RVReloadRes::do_resource_by_Monster_name("langren", false);
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "world/MarchingTroops",
    .className = "MarchTroopAni",
    .kind = GalleryEntry::Kind::Scene,
    .show = show,
    .close = close,
});

} // namespace
} // namespace host
