/*
 * Builds the frame of the city and binds its layout. `init` loads the sheets, creates the arrays
 * and layers, loads the layout of the current city style, ranks the bound nodes, stacks batches
 * and layers on one touch layer and hands that layer to the camera. While the layout loads,
 * `onAssignMember` sorts named nodes into the slot map, the big-tile map, the unit anchors, the
 * arrays and the single members. The steps of `init` after the load read those members, so their
 * order matters. The slot map holds plain pointers with one extra reference per node, which the
 * destructor gives back unless the scene has already left.
 */
#include "scene/cropscene/MainCityScene.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/VipControl.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "controller/main/MainManagerController.h"
#include "controller/online/UpdateManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityOthBuildBtnsWindow.h"
#include "scene/cropscene/MainCityWallBuild.h"
#include "scene/world/CityCrashView.h"
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/TextBatch.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <source_location>

namespace {

/// The sheets the scene loads before it builds anything, and releases at its clean-up.
constexpr int kCitySheetIndex = 22;
constexpr const char* kCitizenSheet = "citizens";
/// The painted ground of the map, which no sheet of the frame holds.
constexpr const char* kGroundSheet = "ground";

// Z-orders among the children of the touch layer, where a higher number draws in front. The layout
// root has the lowest, so everything `init` adds beside it covers the painted layout, and the top
// layer at 3000 lies just over the cover layer at 2999. Keep the gaps when adding a layer, as the
// order of these values is the drawing order of the city.
constexpr int kLayoutRootZ = 90;
constexpr int kWaterZ = 91;
constexpr int kGroundZ = 101;
constexpr int kTileBatchZ = 102;
constexpr int kLowZ = 251;
constexpr int kTileGlowZ = 1180;
constexpr int kUnderZ = 2001;
constexpr int kBuildBatchZ = 2002;
constexpr int kTextBatchZ = 2004;
constexpr int kStateLayerZ = 2006;
constexpr int kNameLayerZ = 2008;
constexpr int kCloudZ = 2010;
constexpr int kArrowZ = 2012;
constexpr int kBtnsZ = 2015;
constexpr int kFountainZ = 2016;
constexpr int kCoverZ = 2999;
constexpr int kTopZ = 3000;
// Unlike the values above, this one ranks the torch node inside its own parent in the layout, not
// on the touch layer.
constexpr int kTorchZ = 2;

// Puts the sun point 50 points beyond the window's right edge and 50 below its top: in a window of
// 640 x 960 it stands at (690, 910).
constexpr float kSunOffset = 50;
constexpr float kArrowScale = 0.7F;
constexpr float kArrowRotation = 180;
/// Where the camera starts while the port award waits: the harbour, at the window's bottom edge.
constexpr float kPortViewX = -1547;

/// The row "70%02d" of a level in the table "vip", or null.
engine::Dictionary* vipRow(int level)
{
    // Level 3 reads row "7003" and level 12 row "7012". A missing table gives null, just as a
    // missing row does, so callers have one case to check.
    engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("vip");
    return table ? table->objectAs<engine::Dictionary>(fmt::sprintf("70%02d", level)) : nullptr;
}

// Level 0 and below never reach the table. A missing row counts as not granted, and the field must
// be exactly the text "1".
bool grantsAutoCollect(int level)
{
    engine::Dictionary* row = level > 0 ? vipRow(level) : nullptr;
    return row != nullptr && row->valueForKey("autocollect").getString() == "1";
}

/// The number after a prefix, read as the decimal of at most four characters; 0 for a non-number.
int numberAfter(std::string_view name, size_t prefix)
{
    // The callers test the prefix first, so `prefix` never exceeds the length of the name, which
    // `substr` would answer with an exception. "m_node12" with prefix 6 gives 12. Reading stops at
    // the first character that is no digit, and `value` keeps its 0 when nothing could be read.
    constexpr size_t kMaxDigits = 4;
    std::string_view digits = name.substr(prefix, kMaxDigits);
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The default argument is evaluated where the function is called, so the log names the branch that
// bound nothing and not this helper. Call it without an argument to keep that.
void logEmptyHold(std::source_location where = std::source_location::current())
{
    engine::logError("{}", fmt::sprintf("%s function:%s line:%d", where.file_name(), where.function_name(),
                                        static_cast<int>(where.line())));
}

// A batch draws from a single texture, so one known frame stands for its whole sheet: the frame is
// loaded just to reach the texture. When the frame is not found, the batch is created with a null
// texture.
engine::SpriteBatchNode* batchOnFrame(std::string_view frame)
{
    engine::SpriteFrame* sprite = RVReloadRes::load_resource(frame);
    return engine::SpriteBatchNode::create(sprite ? sprite->getTexture() : nullptr);
}

} // namespace

// Gives 55 numbers: 0 to 24, then 100 to 129. The gap between the two ranges is left out, so a
// result can be used as a slot without a further `isSlot` test.
std::vector<int> city_map::allSlots()
{
    std::vector<int> slots;
    for (int slot = kFirstInnerSlot; slot <= kLastInnerSlot; ++slot) {
        slots.push_back(slot);
    }
    for (int slot = kFirstOuterSlot; slot <= kLastOuterSlot; ++slot) {
        slots.push_back(slot);
    }
    return slots;
}

MainCityScene::MainCityScene() = default;

MainCityScene::~MainCityScene()
{
    // A scene destroyed without leaving the stage still gives back the binding's extra references.
    if (!m_leaving) {
        for (auto& [slot, node] : m_slotNodes) {
            node->release();
        }
    }
    // Clearing drops plain pointers and releases nothing, so the loop above has to come first.
    m_slotNodes.clear();
    // The list is created near the end of `init`, so a scene whose `init` stopped early has none.
    if (m_npcList) {
        m_npcList->removeAllObjects();
    }
}

// Looks at the first child of the scene level alone. The cast turns any other kind of layer into
// null, so callers can use the result as the test for being in the city.
MainCityScene* MainCityScene::current()
{
    engine::Node* level = SceneNewManager::getInstance()->getNodeByLevel(scene_level::kScene);
    if (!level || level->getChildren().empty()) {
        return nullptr;
    }
    return dynamic_cast<MainCityScene*>(level->getChildren().front());
}

std::string MainCityScene::layoutNameForStyle(int style)
{
    return style == 0 ? std::string("ImperialCities") : fmt::format("ImperialCitiesNew_{}", style);
}

// Returns false solely when the base layer fails, and that happens before any sheet is loaded, so
// there is nothing to give back on that path. Past that point missing layout nodes are tolerated
// one by one and the scene still comes up.
bool MainCityScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_imperial_index(kCitySheetIndex, true);
    RVReloadRes::do_resource_by_imperial_name(kCitizenSheet, true);
    RVReloadRes::do_resource_by_imperial_name(kGroundSheet, true);
    MainManagerController::getInstance()->writeLoadingLog("ImperialScene", "init");

    // The river, wave and animal arrays must exist before the layout is loaded: `onAssignMember`
    // appends to them and drops the node when the array is still null.
    m_personList = engine::Array::create();
    for (SafeObject<engine::Array>* river :
         {&m_river1, &m_river2, &m_river3, &m_river4, &m_river5, &m_river6, &m_river7}) {
        *river = engine::Array::create();
    }
    for (SafeObject<engine::Array>* wave : {&m_wave1, &m_wave2, &m_wave3}) {
        *wave = engine::Array::create();
    }
    m_troopList = engine::Array::create();
    m_animalNode = engine::Array::create();

    ParticleManager::initParticle(false);
    m_singleTouchJudged = false;
    m_leaving = false;
    m_secondCount = 0;
    m_buildOpenMap.clear();

    m_touchLayer = engine::Layer::create();
    m_groundLayer = engine::Layer::create();
    m_underLayer = engine::Layer::create();
    m_textBatch = TextBatchNode::create("Font/RV_B.fnt");
    m_buildNameLayer = engine::Layer::create();
    m_buildStateLayer = engine::Layer::create();
    m_btnsLayer = engine::Layer::create();

    // Both button windows are made once, hidden, and stay on the buttons layer, which is attached
    // to the map further down. Either may be null if its creation fails.
    m_buildBtnsWin = MainCityBuildBtnsWindow::create();
    if (m_buildBtnsWin) {
        m_buildBtnsWin->setVisible(false);
        m_btnsLayer->addChild(m_buildBtnsWin);
    }
    m_speBtnsWin = MainCityOthBuildBtnsWindow::create();
    if (m_speBtnsWin) {
        m_speBtnsWin->setVisible(false);
        m_btnsLayer->addChild(m_speBtnsWin);
    }

    m_topLayer = engine::Layer::create();
    m_coverLayer = engine::Layer::create();
    m_cloudList = engine::Array::create();
    m_lowLayer = engine::Layer::create();

    const engine::Size mapSize{city_map::kWidth, city_map::kHeight};
    // These layers get the full map size, so they share the map's coordinates from corner to
    // corner. The text batch can be null when its font is not available, hence the test.
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_groundLayer), static_cast<engine::Node*>(m_touchLayer),
          static_cast<engine::Node*>(m_underLayer), static_cast<engine::Node*>(m_textBatch),
          static_cast<engine::Node*>(m_buildNameLayer), static_cast<engine::Node*>(m_buildStateLayer),
          static_cast<engine::Node*>(m_btnsLayer), static_cast<engine::Node*>(m_lowLayer)}) {
        if (node) {
            node->setContentSize(mapSize);
        }
    }
    // Everything that pans and zooms hangs under the touch layer. The sun node below is added to
    // the scene itself, so it keeps its place in the window while the map moves.
    addChild(m_touchLayer);

    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_sunNode = engine::Node::create();
    m_sunNode->setPosition(win.width + kSunOffset, win.height - kSunOffset);
    addChild(m_sunNode);

    m_waterLayer = engine::Layer::create();
    m_touchLayer->addChild(m_waterLayer, kWaterZ);

    WorldData* world = WorldData::shared();
    // Passing the scene as the owner is what fills the bound members through `onAssignMember`.
    // Code that reads a slot node, the torch node or the fountain's touch node has to stay below
    // this call.
    if (engine::Node* root = loadLayoutFile(layoutNameForStyle(world->cityStyle), m_touchLayer, this)) {
        root->setZOrder(kLayoutRootZ);
    }
    // Must follow the load, since it ranks the nodes just bound; earlier it would find the maps
    // and members empty.
    normaliseDrawOrder();

    m_touchLayer->addChild(m_groundLayer, kGroundZ);
    m_buildBatch = batchOnFrame("build_lock.png");
    m_touchLayer->addChild(m_buildBatch, kBuildBatchZ);
    m_torchBatch = batchOnFrame("Brasier.png");
    // A layout style may come without the torch node. The batch then has no parent and is not
    // drawn, but the member still holds it.
    if (m_torchNode) {
        m_torchNode->addChild(m_torchBatch);
    }
    m_tileBatch = batchOnFrame("army_flag.png");
    m_touchLayer->addChild(m_tileBatch, kTileBatchZ);

    m_touchLayer->addChild(m_underLayer, kUnderZ);
    if (m_textBatch) {
        m_touchLayer->addChild(m_textBatch, kTextBatchZ);
    }
    m_touchLayer->addChild(m_buildStateLayer, kStateLayerZ);
    m_touchLayer->addChild(m_buildNameLayer, kNameLayerZ);
    m_touchLayer->addChild(m_btnsLayer, kBtnsZ);
    m_touchLayer->addChild(m_lowLayer, kLowZ);

    m_cloudLayer = engine::Layer::create();
    m_touchLayer->addChild(m_cloudLayer, kCloudZ);

    m_fountainNode = engine::Node::create();
    // The fountain's own node copies the place of the layout's touch node, and stays at the map's
    // origin when the layout has none.
    if (m_FountainTouchNode) {
        m_fountainNode->setPosition(m_FountainTouchNode->getPosition());
    }
    m_touchLayer->addChild(m_fountainNode, kFountainZ);

    m_arrowSprite = RVReloadRes::create_sprite("xinshou_arrow_01.png");
    // The anchor at the middle of the bottom edge is also the pivot, so the half turn below swings
    // the picture to the other side of its point while that edge stays on it. The arrow starts
    // hidden.
    m_arrowSprite->setAnchorPoint({0.5F, 0});
    m_arrowSprite->setScale(kArrowScale);
    m_arrowSprite->setFlipY(false);
    m_arrowSprite->setVisible(false);
    m_arrowSprite->setRotation(kArrowRotation);
    m_touchLayer->addChild(m_arrowSprite, kArrowZ);

    m_tileGlowNode = engine::Node::create();
    m_touchLayer->addChild(m_tileGlowNode, kTileGlowZ);
    m_touchLayer->addChild(m_topLayer, kTopZ);
    m_touchLayer->addChild(m_coverLayer, kCoverZ);

    // The dock moves and scales the touch layer within the map's bounds and reports taps to this
    // scene as its delegate. Target, sizes, bounds and zoom limits are all set before the first
    // `updatePosition` below.
    m_sightDock = JXSightDock::create();
    m_sightDock->setWindowPortTarget(m_touchLayer);
    m_sightDock->setWindowsSize(static_cast<int32_t>(city_map::kWidth), static_cast<int32_t>(city_map::kHeight));
    m_sightDock->setTouchDelegate(this);
    m_sightDock->setWorldBound(engine::Rect(0, 0, city_map::kWidth, city_map::kHeight));
    m_sightDock->setZoomLimitationMax(city_map::kMaxZoom);
    // Two separate checks make a tablet: the platform name for the iPad, and a helper for Android
    // pads. A tablet may zoom out to 0.3, other devices to the minimum the dock itself gives.
    const bool tablet = RVDevice::getTargetPlatform() == RVDevice::getTargetPlatformName(RVDevice::kIPad) ||
                        RVUsualMeths::isAdriodPad();
    m_sightDock->setZoomLimitationMin(tablet ? city_map::kTabletMinZoom : m_sightDock->getMinZoomSize());
    addChild(m_sightDock);
    m_touchLayer->setScale(city_map::kFirstZoom);

    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // The port view needs an award to collect, no running guide in the city, and a player past the
    // very start. Level 1 with 0 experience keeps the normal start, while level 1 with 5
    // experience already qualifies.
    const bool portView = PortMovementController::getInstance()->canGetAwd() &&
                          !InstructController::share()->isInEmpiral() &&
                          (world->playerInfo.level != 1 || world->playerInfo.exp != 0);
    // Without the port view the camera starts at the position kept in the building controller.
    // With it, y depends on the window: a height of 852 gives 852 - 2972 = -2120.
    const engine::Vec2 start =
        portView ? engine::Vec2(kPortViewX, win.height - city_map::kHeight)
                 : engine::Vec2(static_cast<float>(buildings->cityViewX), static_cast<float>(buildings->cityViewY));
    m_sightDock->updatePosition(start, false, 1.0F, true);

    if (m_torchNode) {
        m_torchNode->setZOrder(kTorchZ);
    }
    // Releases the same three sheets that were loaded at the top; a sheet added there needs its
    // line here too. The function captures nothing, so it does not depend on the scene still being
    // alive.
    setCleanupFunction([] {
        RVReloadRes::do_resource_by_zpv_imperial_index(kCitySheetIndex, false);
        RVReloadRes::do_resource_by_imperial_name(kCitizenSheet, false);
        RVReloadRes::do_resource_by_imperial_name(kGroundSheet, false);
    });

    // The flag lives in the shared world data and not in the scene, so entering the city again
    // after the check has begun does not start a second one.
    if (!world->isUpdateStarted) {
        scheduleOnce(&MainCityScene::downloadXMLFile, kUpdateCheckDelay);
    }
    // A negative x in the player's own world point brings up the crash view. It goes on the
    // running scene and not on this layer, so it does not move with the map; without a running
    // scene none is made.
    if (WorldNewManager::getInstance()->selfPoint.x < 0) {
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        if (CityCrashView* view = running ? CityCrashView::create() : nullptr) {
            running->addChild(view);
        }
    }
    if (t_collectAllNodeName) {
        t_collectAllNodeName->setString(RegionalController::shared()->getLangForKey("102036"));
    }
    // Called directly here to set the first state of the collect-all node, which the layout load
    // has bound by now. The argument is not read, so null will do.
    updateVipInfo(nullptr);
    m_npcList = engine::Array::create();
    initCitizen();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->hideSwitchButton();
    }
    return true;
}

// Collects the slot, special and big-tile nodes that the layout bound, sorts them by arrival and
// numbers them from 1. Arrivals 5021, 5007 and 5090 become z-orders 2, 1 and 3, so the drawing
// order of the layout is kept with small numbers. Touch order is derived from the same z-order, so
// a change here also changes which building wins a tap.
void MainCityScene::normaliseDrawOrder()
{
    // The scene ranks these nodes by their order of arrival from the layout. It uses the rank, not the engine's
    // process-wide counter, as the z-order: the building nodes multiply it by 1000, which the counter would overflow.
    std::vector<engine::Node*> nodes;
    for (int slot : city_map::allSlots()) {
        if (engine::Node* node = getSlotNode(slot)) {
            nodes.push_back(node);
        }
    }
    // Nodes this layout does not have are skipped and leave no gap in the ranks.
    for (engine::Node* node :
         {m_mcNode1.getObject(), m_mcNode2.getObject(), m_mcNode3.getObject(), m_mcNode4.getObject(),
          m_mcNode5.getObject(), m_desNode1.getObject(), m_desNode2.getObject(), m_desNode3.getObject(),
          m_flagNode.getObject(), m_flagNode1.getObject(), m_hdNode.getObject(), m_goldMineNode.getObject(),
          m_goldBoxNode.getObject(), m_chrTreeNode.getObject(), m_willOpenNode.getObject(), m_shipNode.getObject(),
          m_merchanteNode.getObject(), m_cargoNode.getObject(), m_lotteryNode.getObject()}) {
        if (node) {
            nodes.push_back(node);
        }
    }
    for (auto& [number, node] : m_bigTileNodes) {
        nodes.push_back(node);
    }
    std::vector<engine::Node*> byArrival = nodes;
    std::sort(byArrival.begin(), byArrival.end(),
              [](engine::Node* a, engine::Node* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
    // A node bound under two names appears twice, side by side after the sort. Removing the repeat
    // gives it a single rank; otherwise the later one would overwrite the first and leave a hole.
    byArrival.erase(std::unique(byArrival.begin(), byArrival.end()), byArrival.end());
    for (size_t rank = 0; rank < byArrival.size(); ++rank) {
        byArrival[rank]->setZOrder(static_cast<int>(rank) + 1);
    }
}

// Level 0 hides the node without a table lookup. From level 1 on, the "autocollect" field of the
// level's row decides, and a level without a row hides it as well.
void MainCityScene::updateVipInfo(engine::Ref* object)
{
    const int level = VipControl::getInstance()->getVipLevel();
    if (level < 1) {
        setCollectAllNodeVisible(false);
        return;
    }
    setCollectAllNodeVisible(grantsAutoCollect(level));
}

void MainCityScene::downloadXMLFile(float dt)
{
    // Set before the work starts, so that a city scene created from now on no longer schedules the
    // check.
    WorldData::shared()->isUpdateStarted = true;
    auto* update = new UpdateManager();
    MainManagerController* main = MainManagerController::getInstance();
    main->setUpdateManager(update); // the controller owns it from here
    // The delegate is in place before `update` runs, so whatever the manager reports from the
    // start reaches the controller.
    update->setDelegate(main);
    update->update();
}

// Does nothing when the layout did not bind the node, so callers need no test of their own.
void MainCityScene::setCollectAllNodeVisible(bool visible)
{
    if (m_collectAllNode) {
        m_collectAllNode->setVisible(visible);
    }
}

engine::Node* MainCityScene::getSlotNode(int slot) const
{
    // Uses `find` because indexing the map would insert a null entry for an unknown slot, which
    // `normaliseDrawOrder` and the destructor would then meet. The returned node still belongs to
    // the scene; callers who keep it must retain it.
    auto found = m_slotNodes.find(slot);
    return found == m_slotNodes.end() ? nullptr : found->second;
}

engine::Node* MainCityScene::unitAnchor(std::string_view name) const
{
    // The map's transparent comparison lets the view be looked up without building a string. An
    // anchor that was bound as null gives the same null as an unknown name.
    auto found = m_unitAnchors.find(name);
    return found == m_unitAnchors.end() ? nullptr : found->second.getObject();
}

// Returns true when the name was recognised, even if the node turned out to be empty or of the
// wrong type, and false for another target or an unknown name. The name is tried against numbered
// slots, array prefixes, big tiles, single nodes, labels, sprites and unit anchors, and the first
// match ends the search.
bool MainCityScene::onAssignMember(engine::Ref* target, std::string_view name, engine::Node* node)
{
    if (target != this) {
        return false;
    }
    if (constexpr std::string_view kSlot = "m_node"; name.starts_with(kSlot)) {
        const int slot = numberAfter(name, kSlot.size());
        // A slot bound a second time gives back the reference of the node it replaces. Each entry
        // thus carries exactly one extra reference, which is what the destructor releases.
        if (auto old = m_slotNodes.find(slot); old != m_slotNodes.end()) {
            old->second->release();
        }
        node->retain();
        m_slotNodes[slot] = node;
        return true;
    }
    using ArrayMember = SafeObject<engine::Array> MainCityScene::*;
    // Matched by prefix, so several layout nodes can feed one array: "m_wave2_3" joins `m_wave2`.
    // No entry is the prefix of another, so their order does not matter. The table holds pointers
    // to members and is built once for all scenes.
    static const auto kAppends = std::to_array<std::pair<std::string_view, ArrayMember>>({
        {"m_river1", &MainCityScene::m_river1},
        {"m_river2", &MainCityScene::m_river2},
        {"m_river3", &MainCityScene::m_river3},
        {"m_river4", &MainCityScene::m_river4},
        {"m_river5", &MainCityScene::m_river5},
        {"m_river6", &MainCityScene::m_river6},
        {"m_river7", &MainCityScene::m_river7},
        {"m_wave1", &MainCityScene::m_wave1},
        {"m_wave2", &MainCityScene::m_wave2},
        {"m_wave3", &MainCityScene::m_wave3},
        {"m_animalNode", &MainCityScene::m_animalNode},
    });
    for (const auto& [text, member] : kAppends) {
        if (name.starts_with(text)) {
            if (SafeObject<engine::Array>& array = this->*member; array && node) {
                array->addObject(node);
            }
            return true;
        }
    }
    if (constexpr std::string_view kTile = "m_bigTileNode"; name.starts_with(kTile)) {
        // Stored as a plain pointer without an extra reference, unlike the slot nodes, so clearing
        // this map needs no release.
        m_bigTileNodes[numberAfter(name, kTile.size())] = node;
        return true;
    }
    using NodeMember = SafeObject<engine::Node> MainCityScene::*;
    static const auto kHolds = std::to_array<std::pair<std::string_view, NodeMember>>({
        {"m_bg1", &MainCityScene::m_bg1},
        {"m_bg2", &MainCityScene::m_bg2},
        {"m_bg3", &MainCityScene::m_bg3},
        {"m_bg4", &MainCityScene::m_bg4},
        {"m_bg5", &MainCityScene::m_bg5},
        {"m_bg6", &MainCityScene::m_bg6},
        {"m_mcNode1", &MainCityScene::m_mcNode1},
        {"m_mcNode2", &MainCityScene::m_mcNode2},
        {"m_mcNode3", &MainCityScene::m_mcNode3},
        {"m_mcNode4", &MainCityScene::m_mcNode4},
        {"m_mcNode5", &MainCityScene::m_mcNode5},
        {"m_desNode1", &MainCityScene::m_desNode1},
        {"m_desNode2", &MainCityScene::m_desNode2},
        {"m_desNode3", &MainCityScene::m_desNode3},
        {"m_torchNode", &MainCityScene::m_torchNode},
        {"m_torchNode1", &MainCityScene::m_torchNode1},
        {"m_torchNode2", &MainCityScene::m_torchNode2},
        {"m_torchNode3", &MainCityScene::m_torchNode3},
        {"m_torchNode4", &MainCityScene::m_torchNode4},
        {"m_torchNode5", &MainCityScene::m_torchNode5},
        {"m_torchNode6", &MainCityScene::m_torchNode6},
        {"m_torchNode7", &MainCityScene::m_torchNode7},
        {"m_torchNode8", &MainCityScene::m_torchNode8},
        {"m_flagNode", &MainCityScene::m_flagNode},
        {"m_flagNode1", &MainCityScene::m_flagNode1},
        {"m_hdNode", &MainCityScene::m_hdNode},
        {"m_wallNode", &MainCityScene::m_wallNode},
        {"m_FountainTouchNode", &MainCityScene::m_FountainTouchNode},
        {"m_goldMineNode", &MainCityScene::m_goldMineNode},
        {"m_goldBoxNode", &MainCityScene::m_goldBoxNode},
        {"m_chrTreeNode", &MainCityScene::m_chrTreeNode},
        {"m_willOpenNode", &MainCityScene::m_willOpenNode},
        {"m_shipNode", &MainCityScene::m_shipNode},
        {"m_failEffectNode", &MainCityScene::m_failEffectNode},
        {"m_merchanteNode", &MainCityScene::m_merchanteNode},
        {"m_cargoNode", &MainCityScene::m_cargoNode},
        {"m_lotteryNode", &MainCityScene::m_lotteryNode},
        {"m_collectAllNode", &MainCityScene::m_collectAllNode},
        {"m_vipTimeNode", &MainCityScene::m_vipTimeNode},
        {"m_troopRewardNode", &MainCityScene::m_troopRewardNode},
    });
    for (const auto& [text, member] : kHolds) {
        // These names must match in full. By prefix, "m_torchNode" would also swallow
        // "m_torchNode1" to "m_torchNode8", and "m_flagNode" would take "m_flagNode1".
        if (name == text) {
            (this->*member) = node;
            if (!(this->*member)) {
                logEmptyHold();
            }
            return true;
        }
    }
    if (name == "t_collectAllNodeName" || name == "m_vipTimeLabel") {
        SafeObject<RVLabel>& label = name == "m_vipTimeLabel" ? m_vipTimeLabel : t_collectAllNodeName;
        // The cast gives null for a node of another class, so a wrong type in the layout is logged
        // just like a missing node. The member is then null, which is why its users test it first.
        label = dynamic_cast<RVLabel*>(node);
        if (!label) {
            logEmptyHold();
        }
        return true;
    }
    if (name == "m_vipTimeBG" || name == "m_vipTimeBG01") {
        SafeObject<engine::Sprite>& sprite = name == "m_vipTimeBG" ? m_vipTimeBG : m_vipTimeBG01;
        sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite) {
            logEmptyHold();
        }
        return true;
    }
    if (isUnitAnchorName(name)) {
        // The name is copied into a string of the map's own, since the view passed in need not
        // outlive the call.
        m_unitAnchors[std::string(name)] = node;
        if (!node) {
            logEmptyHold();
        }
        return true;
    }
    return false;
}

// Accepts 54 names: "m_fsNode" and 12 + 2 + 16 + 18 + 5 numbered ones. A family that gains units
// in the layout needs its count raised here, or the new names go unbound.
bool MainCityScene::isUnitAnchorName(std::string_view name)
{
    struct Family {
        std::string_view prefix;
        int count;
    };
    static constexpr std::array<Family, 5> kFamilies{{
        {"fs_r_", 12},
        {"fs_l_", 2},
        {"fs_s_", 16},
        {"fs_st_", 18},
        {"fs_box_", 5},
    }};
    if (name == "m_fsNode") {
        return true;
    }
    for (const Family& family : kFamilies) {
        // No prefix begins another, as "fs_s_" and "fs_st_" already differ at the fifth character.
        // A name therefore fits one family at most, and a bad number can end the search at once.
        if (!name.starts_with(family.prefix)) {
            continue;
        }
        // The exact names only: "fs_r_1" to "fs_r_12", never "fs_r_01".
        std::string_view digits = name.substr(family.prefix.size());
        // The empty test comes first because `front` is undefined on an empty view. Refusing a
        // leading zero also rules out "fs_r_0".
        if (digits.empty() || digits.front() == '0') {
            return false;
        }
        int number = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole rest must be the number: "fs_r_3b" reads 3 but stops before the "b" and is
        // refused. A number too large for an int sets the error, "fs_r_-1" fails the lower bound
        // and "fs_l_3" the family's count of 2.
        return error == std::errc() && end == digits.data() + digits.size() && number >= 1 && number <= family.count;
    }
    return false;
}
