// The city's building nodes: every building type at its five appearance stages, and a building with its scaffold,
// upgrade arrow and overlays.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "scene/ScenePack.h"
#include "scene/cropscene/MainCityBuild.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <array>
#include <span>
#include <vector>

namespace host {
namespace {

constexpr std::array<std::pair<int, const char*>, 19> kTypes{{
    {400000, "gridFunBuildIcon0"},  {402000, "gridFunBuildIcon2"},  {403000, "gridFunBuildIcon3"},
    {404000, "gridFunBuildIcon4"},  {407000, "gridFunBuildIcon7"},  {411000, "gridFunBuildIcon11"},
    {417000, "gridFunBuildIcon17"}, {419000, "gridFunBuildIcon19"}, {423000, "gridFunBuildIcon23"},
    {424000, "gridFunBuildIcon24"}, {425000, "gridFunBuildIcon25"}, {426000, "gridFunBuildIcon26"},
    {427000, "gridFunBuildIcon27"}, {428000, "gridFunBuildIcon28"}, {429000, "gridFunBuildIcon29"},
    {412000, "gridFunBuildIcon12"}, {413000, "gridFunBuildIcon13"}, {414000, "gridFunBuildIcon14"},
    {415000, "gridFunBuildIcon15"},
}};
/// A level inside each appearance stage of the table's bands.
constexpr std::array<int, 5> kStageLevels{1, 7, 12, 17, 22};
/// The slot that the gallery's records stand on; no city building uses it.
constexpr int kGallerySlot = 99;
constexpr float kScale = 0.42F;
constexpr float kColumn = 124.0F;
constexpr float kRow = 118.0F;
constexpr engine::Color4B kGrass{96, 136, 58, 255};

/// The building layer of the gallery's city page, under the root scene's scene level.
engine::Layer* cityPage()
{
    engine::Layer* scene = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene);
    if (!scene) {
        return nullptr;
    }
    RVReloadRes::do_load_resource(std::string(RVReloadRes::kImperialNamePattern).c_str(), "22");
    RVReloadRes::do_load_resource(std::string(RVReloadRes::kImperialNamePattern).c_str(), "23");
    // The sheet of the action ring's pictures, which the overlay's buttons show too.
    RVReloadRes::do_load_resource(std::string(RVReloadRes::kImperialNamePattern).c_str(), "0");
    auto* page = engine::LayerColor::create(kGrass);
    page->setName("CityBuildingPage");
    scene->addChild(page, 1);
    return page;
}

/// The records and queues that the pages put into the world state, taken out again when a page closes, so that the
/// entries after them see only the player's own city.
std::vector<int>& galleryRecords()
{
    static std::vector<int> ids;
    return ids;
}
std::vector<int>& galleryQueues()
{
    static std::vector<int> ids;
    return ids;
}

/// A record for a building of that type and level, kept in the world state under a key of the gallery's slot.
int galleryRecord(int type, const char* picture, int level, int column)
{
    const int id = type * city_build::kKeyFactor + kGallerySlot - column;
    galleryRecords().push_back(id);
    BuildDataInfoFun& record = WorldData::shared()->buildings[id];
    record.itemId = id;
    record.type = type;
    record.level = level;
    record.picture = picture;
    record.pos = kGallerySlot - column;
    record.state = 0;
    record.appearance = {"4", "9", "14", "19"};
    return id;
}

std::function<bool(Driver&, std::string*)> stages(size_t first, size_t count)
{
    return [first, count](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        engine::Layer* page = cityPage();
        if (!page) {
            return false;
        }
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        auto* batch = engine::SpriteBatchNode::create();
        page->addChild(batch);
        const std::span types(kTypes.begin() + static_cast<long>(first), count);
        int row = 0;
        for (const auto& [type, picture] : types) {
            for (size_t column = 0; column < kStageLevels.size(); ++column) {
                const int id = galleryRecord(type, picture, kStageLevels[column], static_cast<int>(column));
                MainCityBuild* node = MainCityBuild::create(id, nullptr);
                if (!node) {
                    continue;
                }
                // Each picture shrinks around its own bottom-left corner to the cell's.
                auto* cell = engine::Node::create();
                cell->setScale(kScale);
                cell->setPosition(8 + kColumn * static_cast<float>(column),
                                  screen.height - kRow * static_cast<float>(row + 1) - 10);
                page->addChild(cell);
                auto* cellBatch = engine::SpriteBatchNode::create();
                cell->addChild(cellBatch);
                cell->addChild(node);
                node->setBuildNamePos(0, 0, nullptr, nullptr, nullptr, cellBatch, 1, nullptr);
            }
            ++row;
        }
        driver.frame();
        return true;
    };
}

/// A queue of the world state that ends that many seconds from now.
void galleryQueue(int queueId, int type, const std::string& key, int total, int left)
{
    const int now = WorldData::shared()->getWorldTime();
    galleryQueues().push_back(queueId);
    stackInfo& queue = WorldData::shared()->queues[queueId];
    queue.qid = queueId;
    queue.type = type;
    queue.key = key;
    queue.startTime = now + left - total;
    queue.updateTime = now + left;
    queue.endTime = now + left;
    queue.canAskHelp = false;
}

/// Buildings as the city shows them while work runs or waits: an upgrade with its scaffold and count-down, one
/// that may be finished for free, finished soldiers, a full farm, and a building still locked.
bool states(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return false;
    }
    engine::Layer* page = cityPage();
    if (!page) {
        return false;
    }
    auto* effects = engine::Layer::create();
    auto* overlays = engine::Layer::create();
    page->addChild(effects, 1);
    page->addChild(overlays, 2);
    // The city's slot batches are made on the building sheet's texture; the scaffold's pictures join only those.
    engine::Texture2D* buildings = RVReloadRes::create_sprite("build400000_2.png")->getTexture();
    constexpr int kHour = 3600;
    constexpr int kFreeLeft = 120;
    struct Plot {
        int type;
        const char* picture;
        int level;
        int state;
        int x;
        int y;
    };
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    const int top = static_cast<int>(screen.height) - 330;
    const std::array<Plot, 6> plots{{{423000, "gridFunBuildIcon23", 9, 4, 40, top},
                                     {411000, "gridFunBuildIcon11", 6, 3, 360, top},
                                     {424000, "gridFunBuildIcon24", 12, 0, 40, top - 300},
                                     {415000, "gridFunBuildIcon15", 11, 0, 380, top - 280},
                                     {403000, "gridFunBuildIcon3", 16, 0, 40, top - 580},
                                     {428000, "gridFunBuildIcon28", 3, 0, 360, top - 580}}};
    int column = 0;
    for (const Plot& plot : plots) {
        // The result and collect buttons show the ring's action pictures; without them those plots stay empty.
        const bool needsRingArt = plot.type == 424000 || plot.type == 415000;
        if (needsRingArt && (!RVReloadRes::get_sf("button_training.png") || !RVReloadRes::get_sf("button_food.png"))) {
            ++column;
            continue;
        }
        const int id = galleryRecord(plot.type, plot.picture, plot.level, column++);
        BuildDataInfoFun& record = WorldData::shared()->buildings[id];
        record.state = plot.state;
        const int now = WorldData::shared()->getWorldTime();
        if (plot.state == 4) {
            record.time = kHour;
            record.updateTime = now + kHour / 3;
            galleryQueue(9101, 0, std::to_string(id), kHour, kHour / 3);
        } else if (plot.state == 3) {
            record.time = kHour;
            record.updateTime = now + kFreeLeft;
            galleryQueue(9102, 0, std::to_string(id), kHour, kFreeLeft);
        } else if (plot.type == 424000) {
            galleryQueue(9103, 2, "10700002", kHour, -5);
        } else if (plot.type == 428000) {
            record.open = 30;
        }
        MainCityBuild* node = MainCityBuild::create(id, nullptr);
        if (!node) {
            continue;
        }
        page->addChild(node);
        // Each plot has a batch of its own, as the city gives the slots whose batch stands at the slot.
        auto* batch = engine::SpriteBatchNode::create(buildings);
        page->addChild(batch);
        node->setBuildNamePos(plot.x, plot.y, effects, overlays, nullptr, batch, column, nullptr);
        node->setBuildTime(plot.state == 0 ? 0 : 100, true);
        if (plot.type == 403000) {
            node->updateUpIcon(0);
            node->getArrSpr()->setVisible(true);
            node->playUpIcon();
        } else {
            node->addMainCityBuildState();
        }
    }
    // The overlays' first tick paints the full store's background.
    constexpr double kFirstTick = 1.5;
    driver.wait(kFirstTick);
    return true;
}

void closePage(Driver& driver)
{
    if (engine::Layer* scene = SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene)) {
        if (engine::Node* page = scene->getChildByName("CityBuildingPage")) {
            page->removeFromParent();
        }
    }
    for (int id : galleryRecords()) {
        WorldData::shared()->buildings.erase(id);
    }
    galleryRecords().clear();
    for (int id : galleryQueues()) {
        WorldData::shared()->queues.erase(id);
    }
    galleryQueues().clear();
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "city-building/StagesA",
    .className = "MainCityBuild",
    .kind = GalleryEntry::Kind::Scene,
    .show = stages(0, 7),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "city-building/StagesB",
    .className = "MainCityBuild",
    .kind = GalleryEntry::Kind::Scene,
    .show = stages(7, 7),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "city-building/StagesC",
    .className = "MainCityBuild",
    .kind = GalleryEntry::Kind::Scene,
    .show = stages(14, 5),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "city-building/States",
    .className = "MainCityBuildState",
    .kind = GalleryEntry::Kind::Scene,
    .show = states,
    .close = closePage,
});

} // namespace
} // namespace host
