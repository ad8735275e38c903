// The building slots: the sheet arrival that fills them, the node operations, the one-second tick, the free-slot
// search, the tutorial lookups and the opening of the action rings.
#include "scene/cropscene/MainCityScene.h"

#include "controller/city/FocusBuildingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityOthBuildBtnsWindow.h"
#include "scene/cropscene/MainCityWallBuild.h"

#include "DceScienceLst.pb.h"
#include "MessageTable.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/TextBatch.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVMathMeths.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/building/BuildNewOneWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/widgets/ControlButton.h"
#include "scene/cropscene/MainCityOthBuild.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace {

// These depths share one parent, `m_touchLayer`, and a higher number is drawn later. From back to
// front: wall back 150, shared building batch 199, extra batch 250, its glow 1997, troops 1999,
// wall front 2000, night lights 2002. A new layer has to be fitted into this order.
constexpr int kBuildBatch1Z = 199;
constexpr int kExtraBatchZ = 250;
constexpr int kExtraGlowZ = 1997;
constexpr int kTroopBatchZ = 1999;
constexpr int kNightLightZ = 2002;
/// The wall's batches: behind the buildings of the back rows, and in front of the town.
constexpr int kWallBackZ = 150;
constexpr int kWallFrontZ = 2000;

/// The per-slot batches of the building sprites, in the order they are made.
struct SlotBatch {
    int slot;
    int z;
};
// Depth follows the place in the city, not the slot number: slot 12 at 200 is drawn behind slot 8
// at 900, and slot 101 at 702 just covers slot 6 at 701. A slot in neither table, such as 0, falls
// back to `m_buildBatch1`.
constexpr std::array<SlotBatch, 23> kSlotBatches{{
    {6, 701},   {7, 600},   {8, 900},   {9, 700},   {10, 1000}, {11, 800},   {12, 200},  {13, 400},
    {14, 300},  {15, 500},  {16, 310},  {17, 1000}, {18, 1000}, {19, 1000},  {20, 1000}, {21, 1000},
    {22, 1000}, {23, 1000}, {24, 1000}, {52, 1010}, {53, 1008}, {100, 1009}, {101, 702},
}};
/// Slots 1 to 5 hold buildings that move their whole batch onto the slot, so each has a batch of its own: slots 1 to
/// 3 at the depth of their former shared batch, 4 and 5 at that of `m_buildBatch1`.
constexpr int kFrontSlotsZ = 1999;
constexpr std::array<SlotBatch, 5> kInnerSlotBatches{
    {{1, kFrontSlotsZ}, {2, kFrontSlotsZ}, {3, kFrontSlotsZ}, {4, kBuildBatch1Z}, {5, kBuildBatch1Z}}};

/// The building types whose state marks the tick judges while idle or upgrading.
constexpr std::array<int, 11> kStateMarkTypes{403000, 423000, 424000, 425000, 426000, 419000,
                                              411000, 402000, 430000, 429000, 428000};
// These types are judged for state marks only while idle, and on top of that have their increase
// status judged in each tick.
constexpr std::array<int, 4> kResourceTypes{building_kind::kMint, building_kind::kLumberYard, building_kind::kIronMine,
                                            building_kind::kFarm};

/// The camera of the first entry since login.
constexpr float kFirstViewX = 800;
constexpr float kFirstViewY = 2300;
constexpr float kPortViewX = 1890;
constexpr float kPortViewY = 1682;
constexpr float kPortViewSeconds = 0.35F;
constexpr float kFirstViewZoom = 0.8F;
constexpr int kCentreMode = 2;
constexpr float kGuideStartDelay = 0.5F;

/// The weather: from tick 71 on, every 80th tick may start the sun and every 160th the rain.
constexpr int kWeatherQuiet = 70;
constexpr int kSunEvery = 80;
// Each rain tick is also a sun tick, since 160 is a multiple of 80; `updateWeather` therefore
// tries the rain first.
constexpr int kRainEvery = 160;
constexpr int kRainDrawMax = 9;

/// Free-slot search: inner slots 0 to 16 but 7 and 12.
constexpr int kLastSearchedInner = 16;
constexpr int kFirstEmptyFilled = 0;
constexpr int kLastEmptyFilled = 20;
constexpr int kSkippedEmptySlot = 4;
// Tried when the search with the pending build type itself finds no slot.
constexpr int kFreeSlotFallback = 2;
constexpr int kLastGlowSlot = 17;

/// The focus move onto a new building.
constexpr float kFocusHeightShare = 0.25F;
constexpr int kFocusMode = 2;
constexpr float kFocusSeconds = 0.0F;
constexpr float kFocusZoom = 1.5F;

constexpr std::array<std::string_view, 8> kRingGuideKeys{"up",    "detail", "soldier", "science",
                                                         "forge", "bt3",    "bt4",     "bt5"};

bool contains(std::span<const int> values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Hands out the live map, not a copy: state and level changes made through it stay in `WorldData`,
// and an erase invalidates references to that record.
std::map<int32_t, BuildDataInfoFun>& records()
{
    return WorldData::shared()->buildings;
}

// Returns null when the frame is not found; smoothing is set on the texture itself and so affects
// everything drawn from that sheet.
engine::Texture2D* textureOfFrame(std::string_view frame, bool antiAlias)
{
    engine::SpriteFrame* sprite = RVReloadRes::load_resource(frame);
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (texture && antiAlias) {
        texture->setAntiAliasTexParameters();
    }
    return texture;
}

} // namespace

// Takes the type, not the building key; callers divide the key by `kKeyFactor` first. An unknown
// type gets the plain button sound, so the result is never empty.
std::string_view MainCityScene::clickSoundOfType(int type)
{
    static const std::map<int, std::string_view> kSounds = {
        {400000, "b_town"},     {402000, "b_consulate"}, {403000, "b_college"},   {404000, "b_depot"},
        {411000, "b_hospital"}, {412000, "b_mint"},      {413000, "b_wood"},      {414000, "b_iron"},
        {415000, "b_farm"},     {417000, "b_tower"},     {418000, "ui_button02"}, {419000, "b_walls"},
        {423000, "b_barrack"},  {424000, "b_stable"},    {425000, "b_rifleman"},  {426000, "b_artillery"},
        {427000, "b_parade"},   {428000, "b_wishing"},   {429000, "b_eqp"},
    };
    auto found = kSounds.find(type);
    return found == kSounds.end() ? std::string_view("ui_button02") : found->second;
}

// Finds a node by place: each slot node is tagged with its slot number under its anchor. Unlike
// `nodeOf`, this also finds the nodes of empty slots.
MainCityBuild* MainCityScene::getSlotBuild(int slot) const
{
    engine::Node* anchor = getSlotNode(slot);
    return anchor ? dynamic_cast<MainCityBuild*>(anchor->getChildByTag(slot)) : nullptr;
}

// Finds a node by building key. Empty-slot nodes are not entered in `m_buildMap`, so a null result
// means no building node is known under this key, not that the slot has no node.
MainCityBuild* MainCityScene::nodeOf(int key) const
{
    auto found = m_buildMap.find(key);
    return found == m_buildMap.end() ? nullptr : found->second;
}

// The two modes round differently. For a width of 101 at x 10.5, whole halves give 10.5 + 50 =
// 60.5, while the other mode cuts the sum 10.5 + 50.5 to 61. A build without a parent is measured
// from the origin.
engine::Vec2 MainCityScene::buildCentre(const MainCityBuild* build, bool wholeHalves) const
{
    const engine::Node* anchor = build->getParent();
    const engine::Vec2 at = anchor ? anchor->getPosition() : engine::Vec2();
    if (wholeHalves) {
        return {at.x + static_cast<float>(build->getWidth() / 2), at.y + static_cast<float>(build->getHeight() / 2)};
    }
    const engine::Size size = build->getContentSize();
    return {std::trunc(at.x + size.width / 2), std::trunc(at.y + size.height / 2)};
}

void MainCityScene::getWallDataBack(engine::Ref* object)
{
    MainManagerController::getInstance()->writeLoadingLog("ImperialScene", "wallCallBack");
}

void MainCityScene::getbuildingDataBack(engine::Ref* object)
{
    MainManagerController::getInstance()->writeLoadingLog("ImperialScene", "buildingCallBack");
    WorldData* world = WorldData::shared();
    // Leaving here also leaves `m_buildingsReady` unset, so the tick goes on counting seconds but
    // touches no building.
    if (m_leaving || !world->isInitFinished) {
        return;
    }
    InstructController::share()->showSciencePanel();
    engine::Texture2D* buildings = textureOfFrame("build400000_2.png", true);
    m_buildBatch1 = engine::SpriteBatchNode::create(buildings);
    m_touchLayer->addChild(m_buildBatch1, kBuildBatch1Z);
    // With this null, `tileBatchOfSlot` reports no second batch for any slot, including those that
    // fall back to `m_buildBatch1`.
    m_buildBatch2 = nullptr;
    // Each slot gets a batch of its own on the one building sheet, so that its depth can differ
    // from its neighbours'. The map is filled here because `addBuildToSlot` looks the batch up as
    // soon as `doUpdateInfo` runs.
    const auto addSlotBatch = [&](const SlotBatch& entry) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(buildings);
        m_batchByTexture[entry.slot] = batch;
        m_touchLayer->addChild(batch, entry.z);
    };
    std::for_each(kSlotBatches.begin(), kSlotBatches.end(), addSlotBatch);
    std::for_each(kInnerSlotBatches.begin(), kInnerSlotBatches.end(), addSlotBatch);

    m_extraBatch = engine::SpriteBatchNode::create(textureOfFrame("pichuochuan_01.png", true));
    m_touchLayer->addChild(m_extraBatch, kExtraBatchZ);
    m_extraBatch1 = engine::SpriteBatchNode::create(textureOfFrame("pichuochuanGlow.png", true));
    // One plus one adds the glow's colour to what lies beneath, so it only brightens and its black
    // parts vanish.
    m_extraBatch1->setBlendFunc(engine::BlendFunc{engine::blend::kOne, engine::blend::kOne});
    m_touchLayer->addChild(m_extraBatch1, kExtraGlowZ);

    doUpdateInfo();
    checkTileGlowHandle(nullptr);
    // Set only after `doUpdateInfo` has made the slot nodes, because the tick works on them. The
    // direct call that follows brings all states up to date at once instead of a second later.
    m_buildingsReady = true;
    updateCityTick(0);

    initBigTileInfo();
    openNewBuild(nullptr);
    initBgTreeInfo();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->refreshBuildingState(true, 0);
    }
    createWall();
    openFirstView();

    m_troopBatch = engine::SpriteBatchNode::create(textureOfFrame("soldier10_0_N_attack_0.png", false));
    m_touchLayer->addChild(m_troopBatch, kTroopBatchZ);
    refreshTroops(nullptr);

    QuestNewManager* quests = QuestNewManager::getInstance();
    if (QuestionInfo* pending = quests->getPendingTargetQuest()) {
        quests->goToMissionTarget(pending);
    }
    getScienceDataInfo();
    updateDefenceFail();

    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    // The request is cleared before it is served, so a later arrival of the sheets doesn't move
    // the camera for it again.
    if (const int type = controller->pendingBuildType; type > 0) {
        controller->pendingBuildType = 0;
        // An existing building of the type wins; a free slot is looked for only when the player
        // has none.
        if (const int key = controller->getMaxLvBuildingByType(type); key > 0) {
            moveToBuildAndPlayHandle(key, false, 0, "");
        } else {
            // The search expects a slot number, so a type that is not one yields -1 and leads to
            // the fallback slot.
            int slot = searchCanBuildTile(type);
            if (slot < 0) {
                slot = searchCanBuildTile(kFreeSlotFallback);
            }
            if (slot >= 0) {
                moveToBuildAndPlayHandle(slot, false, 0, "");
            }
        }
    }
    m_nightLightNode = engine::Node::create();
    m_touchLayer->addChild(m_nightLightNode, kNightLightZ);
    MainManagerController::getInstance()->enableQueryHisBuy();
}

void MainCityScene::createWall()
{
    // The scene makes the wall once the city's sheets are in, into real batches of the wall's sheet: one behind
    // the buildings of the back rows and one in front of the town.
    if (!m_wallNode || m_wallBuild || m_leaving) {
        return;
    }
    engine::Texture2D* texture = textureOfFrame(MainCityWallBuild::kBatchFrame, true);
    // The two batches outlive the wall: a rebuilt wall draws into the same pair, and testing the
    // first is enough because both are made together.
    if (!m_extraSpriteBatch[0]) {
        m_extraSpriteBatch[0] = engine::SpriteBatchNode::create(texture);
        m_touchLayer->addChild(m_extraSpriteBatch[0], kWallBackZ);
        m_extraSpriteBatch[1] = engine::SpriteBatchNode::create(texture);
        m_touchLayer->addChild(m_extraSpriteBatch[1], kWallFrontZ);
    }
    m_wallBuild = MainCityWallBuild::create();
    if (!m_wallBuild) {
        return;
    }
    m_wallNode->addChild(m_wallBuild);
    m_wallBuild->setBuildNamePos(static_cast<int>(m_wallNode->getPositionX()),
                                 static_cast<int>(m_wallNode->getPositionY()), m_buildStateLayer, m_extraSpriteBatch[0],
                                 m_extraSpriteBatch[1], 0);
}

// Places the camera once per login. Later entries find `cityIntroShown` set, keep the camera where
// it is and go straight to the guide.
void MainCityScene::openFirstView()
{
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    if (controller->cityIntroShown) {
        startDoGuide(0);
        return;
    }
    WorldData* world = WorldData::shared();
    float x = kFirstViewX;
    float y = kFirstViewY;
    float seconds = 0;
    // Level 1 with no experience marks a player who has just begun; such a player gets the opening
    // battle and is not sent to the port, even with an award waiting there.
    const bool brandNew = world->playerInfo.level == 1 && world->playerInfo.exp == 0;
    if (!brandNew && PortMovementController::getInstance()->canGetAwd() &&
        !InstructController::share()->isInEmpiral()) {
        x = kPortViewX;
        y = kPortViewY;
        seconds = kPortViewSeconds;
    }
    doMoveToPosHandle(x, y, kCentreMode, seconds, kFirstViewZoom, true);
    if (brandNew) {
        doPlayBattleHandle();
    }
    controller->cityIntroShown = true;
    // The guide starts half a second later, which is longer than the 0.35 seconds given to the
    // move to the port.
    scheduleOnce(&MainCityScene::startDoGuide, kGuideStartDelay);
}

void MainCityScene::getScienceDataInfo()
{
    WorldData* world = WorldData::shared();
    // The science list is requested only while it has not been built; the movement data and the
    // post record below are handled on each call.
    if (!world->scienceInfo.built) {
        NetManager::getInstance()->SendMessage(kMessageId<DceScienceLst>, DceScienceLst(), true);
    }
    MovementController::getInstance()->loginMovementEventData();
    MainManagerController::getInstance()->recordPostData();
}

// Returns the slot's own batch with no second one, or the shared pair if the slot has none.
// `second` is written without a check, so callers must pass a valid pointer.
engine::SpriteBatchNode* MainCityScene::tileBatchOfSlot(int slot, engine::SpriteBatchNode** second) const
{
    if (auto found = m_batchByTexture.find(slot); found != m_batchByTexture.end()) {
        *second = nullptr;
        return found->second;
    }
    *second = m_buildBatch2;
    return m_buildBatch1;
}

// Makes a new node for a real building and enters it under its key. Any old node of the slot must
// be gone first, as in `upgradeNewBuild`, or two children would carry the same tag. Returns null
// when the slot has no anchor or the node can't be made.
MainCityBuild* MainCityScene::addBuildToSlot(int key, int slot)
{
    engine::Node* anchor = getSlotNode(slot);
    MainCityBuild* build = anchor ? MainCityBuild::create(key, m_textBatch) : nullptr;
    if (!build) {
        return nullptr;
    }
    build->setTag(slot);
    anchor->addChild(build);
    // The anchor takes over the building's size, so code that measures the anchor sees the
    // building's extent.
    anchor->setContentSize(engine::Size(static_cast<float>(build->getWidth()), static_cast<float>(build->getHeight())));
    engine::SpriteBatchNode* second = nullptr;
    engine::SpriteBatchNode* tileBatch = tileBatchOfSlot(slot, &second);
    const int z = anchor->getZOrder();
    build->setBuildNamePos(static_cast<int>(anchor->getPositionX()), static_cast<int>(anchor->getPositionY()),
                           m_buildStateLayer, m_buildNameLayer, m_buildBatch, tileBatch, z, second);
    m_buildMap[key] = build;
    // The touch number falls as the depth rises: an anchor at depth 30 gets the base minus 30, so
    // overlapping buildings differ in touch order as they do in drawing order.
    build->setTouchPriority(city_map::kTouchOrderBase - z);
    return build;
}

// An empty slot is a `MainCityBuild` too, but its id is the bare slot number. It stays out of
// `m_buildMap`; `searchCanBuildTile` recognises it by that id. Its ground goes into the shared
// batch even if the slot has a batch of its own.
MainCityBuild* MainCityScene::addEmptySlot(int slot, bool setAnchorOrder)
{
    engine::Node* anchor = getSlotNode(slot);
    MainCityBuild* build = anchor ? MainCityBuild::create(slot, m_textBatch) : nullptr;
    if (!build) {
        return nullptr;
    }
    build->setTag(slot);
    anchor->addChild(build);
    anchor->setContentSize(engine::Size(static_cast<float>(build->getWidth()), static_cast<float>(build->getHeight())));
    if (setAnchorOrder) {
        anchor->setZOrder(anchor->getZOrder());
    }
    const int z = anchor->getZOrder();
    build->setBuildTileBatch(static_cast<int>(anchor->getPositionX()), static_cast<int>(anchor->getPositionY()),
                             m_buildBatch1, z);
    build->setTouchPriority(city_map::kTouchOrderBase - z);
    return build;
}

void MainCityScene::doUpdateInfo()
{
    // Works on references, so a level of 0 raised to 1 is written back to the stored record as
    // well.
    for (auto& [key, record] : records()) {
        if (key <= 0 || record.state == 1 || !city_map::isSlot(record.pos)) {
            continue;
        }
        if (record.level == 0) {
            record.level = 1;
        }
        addBuildToSlot(key, record.pos);
    }
    auto fillEmpty = [this](int slot) {
        engine::Node* anchor = getSlotNode(slot);
        // Runs after the buildings are placed: an anchor that already has a child is taken, and
        // only the bare ones get an empty-slot node.
        if (anchor && anchor->getChildren().empty()) {
            addEmptySlot(slot, true);
        }
    };
    for (int slot = kFirstEmptyFilled; slot <= kLastEmptyFilled; ++slot) {
        if (slot != kSkippedEmptySlot) {
            fillEmpty(slot);
        }
    }
    for (int slot = city_map::kFirstOuterSlot; slot <= city_map::kLastOuterSlot; ++slot) {
        fillEmpty(slot);
    }
}

// Turns the node already standing in the slot into the building, without making a new one. The key
// is the type times `kKeyFactor` plus the slot, so 403000 times the factor plus 6 gives slot 6. If
// no node stands there, nothing happens.
void MainCityScene::doCreateBuild(int key)
{
    const int slot = key % city_map::kKeyFactor;
    MainCityBuild* build = getSlotBuild(slot);
    engine::Node* anchor = getSlotNode(slot);
    if (!build || !anchor) {
        return;
    }
    build->initMainCityBuild(key, m_textBatch);
    engine::SpriteBatchNode* second = nullptr;
    engine::SpriteBatchNode* tileBatch = tileBatchOfSlot(slot, &second);
    const int z = anchor->getZOrder();
    build->setBuildNamePos(static_cast<int>(anchor->getPositionX()), static_cast<int>(anchor->getPositionY()),
                           m_buildStateLayer, m_buildNameLayer, m_buildBatch, tileBatch, z, second);
    m_buildMap[key] = build;
    build->setTouchPriority(city_map::kTouchOrderBase - z);
}

// Replaces the node instead of updating it, so pointers to the old one must not be kept across
// this call; look the node up again with `nodeOf`.
void MainCityScene::upgradeNewBuild(int key)
{
    m_buildMap.erase(key);
    const int slot = key % city_map::kKeyFactor;
    // The old node has to go before the new one is added, because both carry the slot number as
    // their tag.
    removeSlotNode(slot);
    addBuildToSlot(key, slot);
    if (key == building_kind::kWallId && m_wallBuild) {
        m_wallBuild->removeFromParent();
        m_wallBuild->deleteBuildHandle();
        // Cleared before the call below, since `createWall` returns at once while a wall is still
        // set.
        m_wallBuild = nullptr;
        createWall();
    }
}

void MainCityScene::removeSlotNode(int slot)
{
    engine::Node* anchor = getSlotNode(slot);
    engine::Node* child = anchor ? anchor->getChildByTag(slot) : nullptr;
    if (!child) {
        return;
    }
    // The cast lets a child of another class be removed as well, just without the building's own
    // cleanup. That cleanup and the map purge come before the removal, while the node still
    // exists.
    if (auto* build = dynamic_cast<MainCityBuild*>(child)) {
        build->deleteBuildHandle();
        // The server may have named the slot under more than one key: no key keeps the node that goes.
        std::erase_if(m_buildMap, [build](const auto& entry) { return entry.second == build; });
    }
    child->removeFromParent();
}

// Ends the building's countdown and plays its finish. A focus building of level 1 or below is
// presented with camera move and notice instead, and if the focus is not free, its key waits in
// `m_focusWaitingBuilds` until `handOnFocus` calls here again.
void MainCityScene::doResetBuild(int key)
{
    MainCityBuild* build = nodeOf(key);
    if (!build) {
        return;
    }
    const int type = key / city_map::kKeyFactor;
    BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(key);
    if (FocusBuildingController::isFocusBuilding(type) && record && record->level <= 1) {
        if (!FocusBuildingController::canFocusOn(type)) {
            // The key may come back while it is still waiting, so it is lined up only once.
            if (std::find(m_focusWaitingBuilds.begin(), m_focusWaitingBuilds.end(), key) ==
                m_focusWaitingBuilds.end()) {
                m_focusWaitingBuilds.push_back(key);
            }
            return;
        }
        std::erase(m_focusWaitingBuilds, key);
        if (engine::Node* anchor = build->getParent()) {
            // Aims at half the width and a quarter of the height: a 200 by 100 building at (1000,
            // 500) is centred on (1100, 525).
            doMoveToPosHandle(anchor->getPositionX() + static_cast<float>(build->getWidth() / 2),
                              anchor->getPositionY() + static_cast<float>(build->getHeight()) * kFocusHeightShare,
                              kFocusMode, kFocusSeconds, kFocusZoom, false);
        }
        PopupWindowManager::getInstance()->addPopupView(BuildNewOneWindow::create(type), false, true, nullptr);
        build->setBuildTime(0, true);
        build->doPlayUpFinish(false, true);
        build->doPlayBuildUp();
        return;
    }
    build->setBuildTime(0, true);
    build->doPlayUpFinish(false, false);
}

void MainCityScene::scheduleFocusHandOn()
{
    // The closing notice moves the camera back onto its own building first; the next one is presented after it.
    scheduleOnce([this](float) { handOnFocus(); }, "handOnFocus", 0);
}

void MainCityScene::handOnFocus()
{
    // The line keeps the entries of buildings presented meanwhile; the oldest type with a building still waiting
    // goes first. Presenting asks for the focus again, which lines the type up once more: walk a copy.
    const std::deque<int32_t> line = FocusBuildingController::getFocusQueue();
    for (const int32_t type : line) {
        // Presenting one building takes the focus, which ends the walk; the others keep waiting
        // for the next call.
        if (FocusBuildingController::isFocusHeld()) {
            return;
        }
        const auto waiting = std::find_if(m_focusWaitingBuilds.begin(), m_focusWaitingBuilds.end(),
                                          [type](int key) { return key / city_map::kKeyFactor == type; });
        if (waiting == m_focusWaitingBuilds.end()) {
            continue;
        }
        // The key is copied out first, because erasing the entry invalidates the iterator, and
        // `doResetBuild` may change the list too.
        const int key = *waiting;
        m_focusWaitingBuilds.erase(waiting);
        doResetBuild(key);
    }
}

void MainCityScene::doOpenBuildEnd(int key)
{
    // A building already in the map keeps its node; only an unknown key turns the slot's empty
    // node into a building.
    if (!m_buildMap.contains(key)) {
        doCreateBuild(key);
    }
    if (MainCityBuild* build = nodeOf(key)) {
        build->changeBuildBg();
    }
}

void MainCityScene::doShowBuildBtns(int key)
{
    if (MainCityBuild* build = nodeOf(key)) {
        m_lastBuildId = -1;
        build->setClickType();
        build->doClickBuild(0);
    }
}

// The slot comes from the key alone, so this works even if the record is about to be erased. The
// old node goes before the empty one arrives, as both use the same tag.
void MainCityScene::replaceWithEmptySlot(int key)
{
    const int slot = key % city_map::kKeyFactor;
    m_buildMap.erase(key);
    removeSlotNode(slot);
    addEmptySlot(slot, false);
}

// Runs each second and once directly when the sheets arrive. Loading of the building data is tried
// again in each tick until it succeeds, whether or not the slots are ready yet.
void MainCityScene::updateCityTick(float dt)
{
    WorldData* world = WorldData::shared();
    if (!world->isInitFinished) {
        return;
    }
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    if (!m_buildingDataLoaded) {
        m_buildingDataLoaded = controller->loadAndRefreshBuildingData();
    }
    // Counts from the first tick after the data is in, while the weather and advice counters below
    // start only once the buildings stand.
    ++m_secondCount;
    if (!m_buildingsReady) {
        return;
    }
    const int now = world->getWorldTime();
    // The keys are copied because handling a record can erase it from the map, which would break a
    // walk over the map itself.
    std::vector<int> keys;
    for (const auto& [key, record] : records()) {
        keys.push_back(key);
    }
    for (int key : keys) {
        // False means a record was erased. The rest of the round is dropped: if the third of five
        // records goes, the fourth and fifth wait until the next tick.
        if (!tickRecord(key, now)) {
            break;
        }
    }
    ++m_weatherCount;
    ++m_adviceCount;
    updateTimedVipDisplay();
    updateWeather();
    updateDefenceFail();
}

// Takes one record through its states: an elapsed job moves to its finished state, that state is
// settled with the controller, and the node follows. Several steps can happen in one tick, since
// each test reads the state left by the one before. Returns false only when the record has been
// erased.
bool MainCityScene::tickRecord(int key, int now)
{
    auto found = records().find(key);
    if (found == records().end()) {
        return true;
    }
    BuildDataInfoFun& record = found->second;
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    const int id = record.itemId;
    const int type = record.type;
    bool expiredNow = false;
    using namespace building_state;

    if (id > 0 && (record.state == kBuilding || record.state == kUpgrading || record.state == kPlaced ||
                   record.state == kRemoving)) {
        // The second of `updateTime` itself already counts as finished. With an end at 1000 and
        // the clock at 990, the node is shown 10 remaining seconds.
        if (record.updateTime <= now) {
            // A placed building whose time is already up skips the branch for `kPlaced` further
            // down, so its node has to be made here.
            if (record.state == kPlaced) {
                doCreateBuild(id);
            }
            // Removing becomes removed, upgrading becomes upgraded, and both building and placed
            // become built.
            record.state = record.state == kRemoving ? kRemoved : record.state == kUpgrading ? kUpgraded : kBuilt;
            expiredNow = true;
        } else if (MainCityBuild* build = nodeOf(key)) {
            build->setBuildTime(static_cast<int>(record.updateTime - now), false);
        }
    }
    if (MainCityBuild* build = nodeOf(key); build && record.state == kIdle) {
        build->updateUpIcon(0);
    }
    // Reached only while the job still runs. The state changes at once, so the node is made and
    // its buttons are opened a single time.
    if (record.state == kPlaced) {
        record.state = kBuilding;
        doCreateBuild(id);
        doShowBuildBtns(id);
        if (record.pos <= kLastGlowSlot) {
            checkTileGlowHandle(nullptr);
        }
    }
    // If the clock ended the job in this very tick, the controller is told to start the
    // completion. If the record came in already finished, the job's queue is closed and the
    // upgrade data cleared instead.
    auto finish = [&] {
        if (expiredNow) {
            controller->startComplete(id);
        } else {
            QueueNewManager* queues = QueueNewManager::getInstance();
            queues->startFinishQueList(queues->getQueListQidByKey(std::to_string(id)), false);
            controller->clearUpgradeBuildingData(id);
        }
    };
    // The node is opened, then replaced, then reset, so the finish plays on the new node. If the
    // controller declines, none of this happens.
    if (record.state == kBuilt && controller->finishUpgradeOrCreate(id, true)) {
        doOpenBuildEnd(id);
        upgradeNewBuild(id);
        doResetBuild(id);
        finish();
    }
    if (record.state == kUpgraded && controller->finishUpgradeOrCreate(id, false)) {
        upgradeNewBuild(id);
        doResetBuild(id);
        finish();
    }
    const bool resource = contains(kResourceTypes, type);
    // Looked up again, because an upgrade above may have replaced the node.
    if (MainCityBuild* build = nodeOf(key)) {
        if ((key == building_kind::kMainId || contains(kStateMarkTypes, type)) &&
            (record.state == kUpgrading || record.state == kIdle)) {
            build->judgeShowState();
        } else if (resource && record.state == kIdle) {
            build->judgeShowState();
        }
        if (resource) {
            build->judgeIncreasedStatus();
        }
    }
    // Refused and cancelled buildings are cleared right away; a removed one only after
    // `finishDestroy` agrees, and otherwise its record stays.
    if (record.state == kRefused || record.state == kRemoved || record.state == kBuildCancelled) {
        bool done = true;
        if (record.state == kRemoved) {
            done = controller->finishDestroy(key);
            if (done) {
                controller->startComplete(id);
            } else {
                controller->clearUpgradeBuildingData(id);
            }
        }
        if (done) {
            replaceWithEmptySlot(key);
            // After this erase `record` refers to nothing, so the method must leave at once
            // without reading it.
            records().erase(key);
            return false;
        }
    } else if (record.state == kUpgradeSettled) {
        // Settled states are passing ones: the record returns to idle and the node's countdown is
        // set to zero. The second argument of `setBuildTime` differs from the branch below, so the
        // two can't simply be merged.
        record.state = kIdle;
        if (MainCityBuild* build = nodeOf(key)) {
            build->setBuildTime(0, false);
        }
    } else if (record.state == kIdleSettled || record.state == kJobCancelled) {
        record.state = kIdle;
        if (MainCityBuild* build = nodeOf(key)) {
            build->setBuildTime(0, true);
        }
    }
    return true;
}

// Shows the timer only if the timed VIP gives automatic collecting that the player's own level
// lacks. A timed level 6 with it over an own level 2 without it is shown; once the own level has
// it as well, the timer disappears.
void MainCityScene::updateTimedVipDisplay()
{
    VipControl* vip = VipControl::getInstance();
    const int rest = vip->vipRestTime();
    const int level = vip->getVipLevel();
    const int realLevel = vip->getRealVipLevel();
    engine::Dictionary* vipTable = RVConfigAnalyzer::getInstance()->getGroupDictByKey("vip");
    // The row key has two digits for the level, so level 3 reads "7003". Level 0, a missing table
    // or a missing row counts as not granted.
    auto grants = [vipTable](int vipLevel) {
        engine::Dictionary* row = vipLevel > 0 && vipTable
                                      ? vipTable->objectAs<engine::Dictionary>(fmt::sprintf("70%02d", vipLevel))
                                      : nullptr;
        return row != nullptr && row->valueForKey("autocollect").getString() == "1";
    };
    const bool timedGrants = grants(level);
    const bool realLacks = realLevel == 0 || !grants(realLevel);
    const bool show = rest > 0 && timedGrants && realLacks;
    if (m_vipTimeNode) {
        m_vipTimeNode->setVisible(show);
    }
    if (show && m_vipTimeLabel) {
        m_vipTimeLabel->setString(RegionalController::shared()->getLangForKey2(
            "250124", std::to_string(level), RVUsualMeths::timeLeftToCountDown(rest, ":")));
    }
    if (m_vipTimeBG) {
        m_vipTimeBG->setVisible(show);
    }
    // The second background is the counterpart of the first: exactly one of the two is visible
    // when both exist.
    if (m_vipTimeBG01) {
        m_vipTimeBG01->setVisible(!show);
    }
}

void MainCityScene::updateWeather()
{
    // Tick 80 is the first to pass, because the count must be above 70 and a multiple of 80.
    if (m_weatherCount <= kWeatherQuiet || m_weatherCount % kSunEvery != 0) {
        return;
    }
    // At 160, 320 and so on a draw decides, and only the top value means no rain; the sun then
    // gets its chance below. Rain from tick 160 lasts 65 seconds and so is over before the next
    // sun tick at 240.
    if (m_weatherCount % kRainEvery == 0 && RVMathMeths::get_random_int(0, kRainDrawMax) < kRainDrawMax) {
        showRainAni();
        return;
    }
    if (m_sunShown && !m_raining) {
        showSunHandle();
    }
}

void MainCityScene::updateDefenceFail()
{
    if (!m_failEffectNode) {
        return;
    }
    if (WorldNewManager::getTime() < WorldData::shared()->worldConfig.fireEndTime) {
        // The children serve as the mark that the fire is burning; without this test the effect
        // would start afresh in each tick.
        if (m_failEffectNode->getChildren().empty()) {
            playDefenseFailAni();
        }
    } else {
        m_failEffectNode->removeAllChildrenWithCleanup(true);
    }
}

// Returns the wanted slot if it is empty, otherwise the first free one of the same area, or -1.
// Inner slots never lead to outer ones, nor the other way round.
int MainCityScene::searchCanBuildTile(int slot)
{
    if (!city_map::isSlot(slot)) {
        return -1;
    }
    // An empty-slot node carries its slot number as its id.
    auto isEmptySlot = [this](int candidate) {
        const MainCityBuild* build = getSlotBuild(candidate);
        return build != nullptr && build->getBuildId() == candidate;
    };
    if (isEmptySlot(slot)) {
        return slot;
    }
    if (slot < city_map::kFirstOuterSlot) {
        for (int candidate = 0; candidate <= kLastSearchedInner; ++candidate) {
            // These two are passed over as substitutes, yet they are still returned when asked for
            // directly and empty.
            if (candidate != 7 && candidate != 12 && isEmptySlot(candidate)) {
                return candidate;
            }
        }
        return -1;
    }
    const auto& tiles = FunctionBuildingController::getInstance()->smallTileMap;
    for (int candidate = city_map::kFirstOuterSlot; candidate <= city_map::kLastOuterSlot; ++candidate) {
        auto tile = tiles.find(candidate);
        // An outer slot without a tile entry counts as closed, as does one whose state or hide
        // value is 1.
        const bool open = tile != tiles.end() && tile->second.state != 1 && tile->second.hide != 1;
        if (open && isEmptySlot(candidate)) {
            return candidate;
        }
    }
    return -1;
}

// The value may be a building type or a slot number. It is first tried as a type, and only if no
// building is found is it read as a slot.
engine::Node* MainCityScene::getBuildByItemId(int value)
{
    if (m_buildMap.empty()) {
        return nullptr;
    }
    const int key = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(value);
    if (MainCityBuild* build = nodeOf(key)) {
        dealUnMoveScence(true);
        // The cast gives both branches the common type `engine::Node*`; for farms the sprite is
        // returned instead of the whole building node.
        return value == building_kind::kFarm ? static_cast<engine::Node*>(build->getSpr()) : build;
    }
    if (!city_map::isSlot(value)) {
        return nullptr;
    }
    for (const auto& [recordKey, record] : records()) {
        // A slot named by any record is occupied, so its ground is not offered, even if its node
        // has not been made yet.
        if (record.pos == value) {
            return nullptr;
        }
    }
    dealUnMoveScence(true);
    MainCityBuild* build = getSlotBuild(value);
    return build ? build->getGroundSprite() : nullptr;
}

engine::Node* MainCityScene::getBuildNameByItemId(int typeId, const std::string& key)
{
    if (isMoveLocked()) {
        return nullptr;
    }
    // These keys name parts of the button ring, so the building type plays no role for them.
    if (std::find(kRingGuideKeys.begin(), kRingGuideKeys.end(), key) != kRingGuideKeys.end()) {
        return m_buildBtnsWin ? m_buildBtnsWin->getGuideNode(key) : nullptr;
    }
    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    if (key == "cd") {
        int buildKey = controller->getMaxLvBuildingByType(typeId);
        // The highest farm need not be the one being built, so the first farm under construction,
        // in key order, takes its place if there is one.
        if (typeId == building_kind::kFarm) {
            for (const auto& [recordKey, record] : records()) {
                if (record.type == building_kind::kFarm && record.state == building_state::kBuilding) {
                    buildKey = recordKey;
                    break;
                }
            }
        }
        engine::Node* found = nullptr;
        if (MainCityBuild* build = nodeOf(buildKey)) {
            found = build->getGuideNode(key);
        }
        // The ring is asked only if the building itself has no such node, and never for the main
        // building.
        if (!found && typeId != building_kind::kMain && m_buildBtnsWin) {
            found = m_buildBtnsWin->getGuideNode(key);
        }
        return found;
    }
    if (key == "troop" || key == "collect") {
        MainCityBuild* build = nodeOf(controller->getMaxLvBuildingByType(typeId));
        return build ? build->getGuideNode(key) : nullptr;
    }
    return nullptr;
}

engine::Node* MainCityScene::getSpeBuildByItemId(int itemId)
{
    return itemId == city_map::kFlagItem ? m_flagBuild1.getObject() : nullptr;
}

// The sound follows the building's type, so the key is divided first. The ring is moved before it
// is shown, so it doesn't open at its previous place.
void MainCityScene::doShowBtnsWin(float x, float y, int key, bool sound)
{
    if (sound) {
        SoundNewManager::sharedSound()->playEffects(std::string(clickSoundOfType(key / city_map::kKeyFactor)));
    }
    if (m_buildBtnsWin) {
        m_buildBtnsWin->setPosition(x, y);
        m_buildBtnsWin->doShowHandle(key);
    }
}

void MainCityScene::doShowSpeBtnsWin(float x, float y, int itemId)
{
    if (!m_speBtnsWin) {
        return;
    }
    // A second call for the item already shown closes the ring, while another item moves it and
    // opens it anew.
    if (m_speBtnsWin->isVisible() && m_speBtnsWin->getShowBuildId() == itemId) {
        m_speBtnsWin->doHideHandle();
        return;
    }
    m_speBtnsWin->setPosition(x, y);
    m_speBtnsWin->doShowHandle(itemId);
}
