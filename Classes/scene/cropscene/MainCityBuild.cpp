/*
 * Builds the node of one city slot, hands its pieces to the batches and layers of the scene,
 * follows its upgrade timer and takes the pieces out again. A node starts from an id that selects
 * empty slot or building; then `setBuildTileBatch` places a slot's ground, or `setBuildNamePos`
 * places a building. Both add the slot's origin to positions that were relative until then, so
 * each belongs to one placement. As the sprites leave this node's own tree, `m_batchSprites` and
 * `m_lightSprites` remember them for `deleteBuildHandle`. A preview building is a second node of
 * the same class, kept as a tagged child.
 */
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityPerson.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/TextBatch.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FocusBuildingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuildLayout.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <array>

namespace {

constexpr engine::Color3B kLevelColour{253, 236, 145};
constexpr float kLevelScale = 0.64F;
constexpr float kLevelSkewY = 22.5F;
/// Layout nodes the building's own sprites hang from, and how far the arrow and level move after loading.
constexpr float kArrowDrop = 25.0F;
constexpr engine::Vec2 kLevelNudge{2, -4};
constexpr engine::Vec2 kGreenBasePos{88, 54};
constexpr engine::Vec2 kGreenBaseWidePos{140, 72};
// Slots 6 to 17, both ends included, take the wide position of the green base.
constexpr int kFirstWideSlot = 6;
constexpr int kLastWideSlot = 17;
constexpr float kLockJump = 10.0F;
constexpr float kLockJumpTime = 0.5F;
constexpr float kFortSkillDelay = 0.45F;

/// One notification the node observes while it is on the stage.
struct NodeObserver {
    std::string_view name;
    void (MainCityBuild::*handler)(engine::Ref*);
};

// `onEnter` and `onExit` both walk this table, so one new row both registers and unregisters a
// handler.
constexpr std::array kObservers{
    NodeObserver{"msg_remove_state", &MainCityBuild::removeBuildStateEvent},
    NodeObserver{"rv_notify_show_clock", &MainCityBuild::showBuildStateEvent},
    NodeObserver{"rv_notify_tile_unlock", &MainCityBuild::doUnLockTileHandle},
    NodeObserver{"msg_quick_troops", &MainCityBuild::produceArmsQuick},
    NodeObserver{"msg_build_function_effect", &MainCityBuild::buildFuncEffectHandle},
    NodeObserver{"msg_show_skill_harvest", &MainCityBuild::doShowHarvestAniHandle},
    NodeObserver{"msg_show_fort_skill_effect", &MainCityBuild::playFortSkillHandle},
    NodeObserver{"msg_move_build", &MainCityBuild::moveBuildHandle},
    NodeObserver{"msg_cancel_last_move_build", &MainCityBuild::cancelLastMoveBuildHandle},
    NodeObserver{"msg_cancel_build", &MainCityBuild::cancelMoveBuildHandle},
    NodeObserver{"msg_play_build_shadow", &MainCityBuild::playBuildShadowEvent},
    NodeObserver{"msg_stop_build_shadow", &MainCityBuild::stopBuildShadowEvent},
    NodeObserver{"rv_notify_changePaoTa_state", &MainCityBuild::changePaoTaState},
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

bool isBuildingId(int id)
{
    return id > city_build::kKeyFactor;
}

} // namespace

namespace city_build {

// For the list 5, 10, 20 a level of 7 passes over 5 and stops at 10, index 1, which gives stage 2.
// Level 25 finds no entry and keeps stage 5, although the list has three entries. The list must
// ascend, because the first match ends the search.
int appearanceStage(const std::vector<std::string>& appearance, int level)
{
    if (appearance.empty()) {
        return 1;
    }
    int stage = kMaxStage;
    for (size_t i = 0; i < appearance.size(); ++i) {
        if (std::atoi(appearance[i].c_str()) >= level) {
            stage = static_cast<int>(i) + 1;
            break;
        }
    }
    return std::min(stage, kMaxStage);
}

// The ranges are inclusive. Outer slots that no range names, such as 100 to 109 and 115 to 119,
// fall through to the plain grid picture at the end.
std::string_view groundPictureOfSlot(int slot)
{
    if (slot < kFirstOuterSlot) {
        return "build_buildingbg.png";
    }
    if (slot >= 130 && slot <= 134) {
        return "resourceBuildGrid1.png";
    }
    if (slot >= 125 && slot <= 129) {
        return "resourceBuildGrid2.png";
    }
    if ((slot >= 120 && slot <= 124) || (slot >= 110 && slot <= 114)) {
        return "resourceBuildGrid4.png";
    }
    return "resourceBuildGrid.png";
}

} // namespace city_build

MainCityBuild::MainCityBuild() = default;
MainCityBuild::~MainCityBuild() = default;

// Until `autorelease` the node belongs to this function alone, which is why a failed init deletes
// it directly. The caller receives an autoreleased node and has to add it to a parent or retain it
// to keep it.
MainCityBuild* MainCityBuild::create(int id, TextBatchNode* textBatch)
{
    auto* node = new MainCityBuild();
    if (!node->Node::init() || !node->initMainCityBuild(id, textBatch)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Ownership is as in `create`, but the node goes through `doInitTestBuild`: its `m_buildId` stays
// 0 and `m_buildInfo` stays null, so code that also runs on a preview must not count on a record.
MainCityBuild* MainCityBuild::createTmpBuild(int type, int x, int y, engine::SpriteBatchNode* batch, int zBase,
                                             engine::SpriteBatchNode* secondBatch)
{
    auto* node = new MainCityBuild();
    if (!node->Node::init() || !node->doInitTestBuild(type, x, y, batch, zBase, secondBatch)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool MainCityBuild::initMainCityBuild(int id, TextBatchNode* textBatch)
{
    m_boostShown = false;
    m_buildId = id;
    m_textBatchNode = textBatch;
    m_nameNode = engine::Node::create();
    m_effectNode = engine::Node::create();
    m_batchSprites.clear();
    m_lightSprites.clear();
    return isBuildingId(id) ? initBuilding(id) : initEmptySlot(id);
}

// The ground picture sets the size of the node. The sprite is made even where it is hidden, so
// placement can treat all empty slots alike.
bool MainCityBuild::initEmptySlot(int slot)
{
    m_groundSprite = RVReloadRes::create_sprite(city_build::groundPictureOfSlot(slot));
    if (auto* texture = m_groundSprite->getTexture()) {
        texture->setAntiAliasTexParameters();
    }
    setContentSize(m_groundSprite->getContentSize());
    m_groundSprite->setAnchorPoint({0, 0});
    m_width = static_cast<int>(m_groundSprite->getContentSize().width);
    m_height = static_cast<int>(m_groundSprite->getContentSize().height);
    m_groundSprite->setVisible(true);
    if (slot >= city_build::kFirstOuterSlot) {
        const auto& tiles = FunctionBuildingController::getInstance()->smallTileMap;
        // Looking up with `find` adds no entry to the shared map. A tile missing from it, or in
        // another state than 1, keeps its ground visible.
        if (auto found = tiles.find(slot); found != tiles.end() && found->second.state == 1) {
            m_groundSprite->setVisible(false);
        }
    }
    makeGreenBase(slot);
    return true;
}

// The position is relative to the slot; the placement methods add the origin later. Slot 8 gets
// (140, 72) and slot 3 gets (88, 54). The mark starts hidden.
void MainCityBuild::makeGreenBase(int slot)
{
    m_greenBase = RVReloadRes::create_sprite("build_di_green.png");
    const bool wide = slot >= kFirstWideSlot && slot <= kLastWideSlot;
    const engine::Vec2 at = wide ? kGreenBaseWidePos : kGreenBasePos;
    m_greenBase->setPosition(at);
    m_greenBase->setVisible(false);
}

// Picture "pic" in city style 2 at stage 3 gives "pic_2_3". `doInitTestBuild` builds the same
// pattern with the stage fixed at 1.
std::string MainCityBuild::layoutName() const
{
    const int stage = city_build::appearanceStage(m_buildInfo->appearance, m_buildInfo->level);
    return fmt::format("{}_{}_{}", m_buildInfo->picture, WorldData::shared()->cityStyle, stage);
}

bool MainCityBuild::initBuilding(int id)
{
    // An unknown id reads the node's own blank record, so that the lookup inserts nothing into the registry.
    m_buildInfo = FunctionBuildingController::getInstance()->getFuncBuildingById(id);
    if (m_buildInfo == nullptr) {
        // The blank record is reset first, so nothing from an earlier use shows through.
        // `m_buildInfo` then points into this node and is valid as long as the node is.
        m_blankInfo = BuildDataInfoFun();
        m_buildInfo = &m_blankInfo;
    }
    if (m_layoutNode) {
        m_layoutNode->removeFromParent();
    }
    m_layoutNode = engine::Node::create();
    addChild(m_layoutNode);
    // The layout fills the members named in `bindLayout`, so everything below that reads them has
    // to come after this call. Each is tested first, since it stays null when the layout has no
    // such node.
    loadLayoutFile(layoutName(), m_layoutNode, this);

    const int type = getBuildType();
    // A focus building below level 1 keeps its picture hidden; `setBuildTime` makes it visible
    // when the upgrade show ends.
    if (m_spr && FocusBuildingController::isFocusBuilding(type) && m_buildInfo->level < 1) {
        m_spr->setVisible(false);
    }
    if (type == city_build::kTurret) {
        // The notification handler is called directly with the current cannon type wrapped as its
        // argument, so the turret starts in the right state without waiting for a message.
        changePaoTaState(engine::String::create(std::to_string(WorldData::shared()->playerInfo.cannonType)));
    }
    if (m_lvBG) {
        m_lvBG->setScale(1.0F);
    }
    if (m_arrSpr) {
        m_arrSpr->setScale(1.0F);
        m_arrSpr->setPositionY(m_arrSpr->getPositionY() - kArrowDrop);
    }
    if (m_arrNode) {
        m_arrNode->setPositionY(m_arrNode->getPositionY() - kArrowDrop);
    }
    if (m_lvNode) {
        m_lvNode->setPosition(m_lvNode->getPosition() + kLevelNudge);
    }
    if (m_touchNode) {
        const auto& size = m_touchNode->getContentSize();
        // Takes the touch node's position as its centre, finds its far edge and doubles it. Width
        // 101, scale 1 and position 30 give 50.5 + 30 = 80.5, cut to 80, then 160. Cutting before
        // doubling keeps the size even, so the later halving for the centre loses nothing. Without
        // a touch node the earlier size stays.
        m_width = static_cast<int>(size.width * m_touchNode->getScaleX() / 2 + m_touchNode->getPositionX()) * 2;
        m_height = static_cast<int>(size.height * m_touchNode->getScaleY() / 2 + m_touchNode->getPositionY()) * 2;
    }
    if (m_spriteBatch != nullptr && m_groundSprite) {
        // An empty slot that receives a building: its ground leaves the slot's batch.
        m_groundSprite->removeFromParent();
        std::erase_if(m_batchSprites, [this](const auto& sprite) { return sprite == m_groundSprite; });
        m_groundSprite = nullptr;
    }
    if (m_lvLabel) {
        m_lvLabel->removeFromParent();
    }
    // The label lives in the shared text batch and not under this node, hence the explicit removal
    // of an old one above. Without a text batch there is no label, and later code tests for that.
    m_lvLabel = m_textBatchNode != nullptr ? TextBatch::create(std::to_string(m_buildInfo->level), 0,
                                                               engine::TextHAlignment::Left, m_textBatchNode)
                                           : nullptr;
    if (m_lvLabel) {
        m_lvLabel->setScale(kLevelScale);
        m_lvLabel->setAnchorPoint({0.5F, 0.5F});
        m_lvLabel->setColor(kLevelColour);
        m_lvLabel->setSkewY(kLevelSkewY);
    }
    auto* controller = FunctionBuildingController::getInstance();
    // With `open` at 5, a main building of level 4 locks this one and level 5 does not. Zero means
    // no requirement, and the main building is exempt because the level compared is its own. The
    // lock sits at the building's centre until `setBuildNamePos` adds the slot's origin;
    // `showOpenLock` brings back the pieces hidden here.
    if (m_buildInfo->open > 0 && type != city_build::kMain && controller->getMainBuildingLv() < m_buildInfo->open) {
        m_lockSprite = RVReloadRes::create_sprite("build_lock.png");
        m_lockSprite->setAnchorPoint({0.5F, 0.5F});
        m_lockSprite->setPosition(static_cast<float>(m_width / 2), static_cast<float>(m_height / 2));
        for (engine::Node* hidden :
             {static_cast<engine::Node*>(m_lvLabel.getObject()), static_cast<engine::Node*>(m_arrSpr.getObject()),
              static_cast<engine::Node*>(m_lvBG.getObject())}) {
            if (hidden != nullptr) {
                hidden->setVisible(false);
            }
        }
    }
    m_buildState = nullptr;
    makeGreenBase(m_buildInfo->pos);
    setContentSize(engine::Size(static_cast<float>(m_width), static_cast<float>(m_height)));
    setAnchorPoint({0, 0});
    runSequence("Default Timeline");
    // An empty sprite that no parent takes; the special effect fades it with the others.
    m_specialSprite = engine::Sprite::create();
    checkOutPutAct();
    return true;
}

void MainCityBuild::runSequence(std::string_view name)
{
    // A negative id means that the layout has no timeline of this name, so asking for a missing
    // one does nothing.
    if (auto* manager = getAnimManager(); manager != nullptr && manager->getSequenceId(name) >= 0) {
        manager->runAnimationsForSequenceNamed(name);
    }
}

// The strings must match the names stored in the layout files. A mismatch leaves the member null,
// and the null tests elsewhere then skip its work without a message.
void MainCityBuild::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_lvNode", m_lvNode);
    bind.member("m_arrNode", m_arrNode);
    bind.member("m_spr", m_spr);
    bind.member("m_arrSpr", m_arrSpr);
    bind.member("m_lvBG", m_lvBG);
}

// --- placement ---------------------------------------------------------------------------------------------------

void MainCityBuild::setBuildTileBatch(int x, int y, engine::SpriteBatchNode* batch, int zBase)
{
    m_posX = x;
    m_posY = y;
    m_spriteBatch = batch;
    m_zBase = zBase;
    // Without a batch the position and z base are recorded and nothing is drawn.
    if (batch == nullptr) {
        return;
    }
    if (m_groundSprite) {
        m_groundSprite->setPosition(static_cast<float>(x), static_cast<float>(y));
        batch->addChild(m_groundSprite, zBase * city_build::kKeyFactor);
        m_batchSprites.emplace_back(m_groundSprite);
    }
    if (m_greenBase) {
        m_greenBase->setPosition(m_greenBase->getPosition() +
                                 engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
        // One above the ground: z base 3 puts the ground at 3000 and the green mark at 3001.
        batch->addChild(m_greenBase, zBase * city_build::kKeyFactor + 1);
        m_batchSprites.emplace_back(m_greenBase);
    }
}

// Walks to the first child of the layout's first child and moves the sprites directly under it;
// other nodes stay. The batches must be stored in the members before the call. An empty level on
// the way returns the number unchanged.
int MainCityBuild::liftLayoutSprites(int offsetX, int offsetY, int zBase, int number, bool excludeByType)
{
    const int type = getBuildType();
    // On request these three types keep their sprites in the layout under this node. The preview
    // does not ask for it.
    if (excludeByType &&
        (type == city_build::kChallenge || type == city_build::kWorkshop || type == city_build::kWatchtower)) {
        return number;
    }
    if (!m_layoutNode || m_layoutNode->getChildrenCount() == 0) {
        return number;
    }
    engine::Node* root = m_layoutNode->getChildren().front();
    if (root->getChildrenCount() == 0) {
        return number;
    }
    engine::Node* holder = root->getChildren().front();
    size_t index = 0;
    while (index < holder->getChildrenCount()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(holder->getChildren()[index]);
        if (sprite == nullptr) {
            // The index moves on only past nodes that stay. Taking a sprite out shifts the next
            // child into the same index, so advancing there too would skip every second sprite.
            ++index;
            continue;
        }
        // Holds a reference across the move, as removal from the parent may drop the last one.
        // Passing false to the removal keeps the sprite's running actions.
        SafeObject<engine::Sprite> kept(sprite);
        sprite->removeFromParentAndCleanup(false);
        if (auto* texture = sprite->getTexture()) {
            texture->setAntiAliasTexParameters();
        }
        sprite->setPosition(sprite->getPosition() +
                            engine::Vec2(static_cast<float>(offsetX), static_cast<float>(offsetY)));
        // Each z base has a band of 1000 values: base 4 with number 1 gives 4001, so numbers must
        // stay below 1000 to remain under the next base.
        const int z = zBase * city_build::kKeyFactor + number;
        const auto& blend = sprite->getBlendFunc();
        // A batch draws its children with one blend function, so a sprite goes to the light batch
        // only when both factors match. Otherwise it goes to the normal batch. With no batch to
        // take it the sprite leaves the stage, though the number still advances.
        if (m_lightBatch != nullptr && blend.src == m_lightBatch->getBlendFunc().src &&
            blend.dst == m_lightBatch->getBlendFunc().dst) {
            m_lightBatch->addChild(sprite, z);
            m_lightSprites.push_back(kept);
        } else if (m_spriteBatch != nullptr) {
            m_spriteBatch->addChild(sprite, z);
            m_batchSprites.push_back(kept);
        }
        ++number;
    }
    return number;
}

// Places a building. The layers and batches are stored first because the lift, the overlay and
// tear-down read them from the members. The name node goes to the slot's origin and the effect
// node to the building's centre. A null layer or batch skips its pieces.
void MainCityBuild::setBuildNamePos(int x, int y, engine::Layer* effectLayer, engine::Layer* overlayLayer,
                                    engine::SpriteBatchNode* lockBatch, engine::SpriteBatchNode* batch, int zBase,
                                    engine::SpriteBatchNode* secondBatch)
{
    m_posX = x;
    m_posY = y;
    m_effectLayer = effectLayer;
    m_overlayLayer = overlayLayer;
    m_lockBatch = lockBatch;
    m_spriteBatch = batch;
    m_lightBatch = secondBatch;
    const engine::Vec2 at(static_cast<float>(x), static_cast<float>(y));
    if (m_lvLabel && m_lvNode) {
        m_lvLabel->setPosition(m_lvNode->getPosition() + at);
    }
    if (m_lockSprite) {
        m_lockSprite->setPosition(m_lockSprite->getPosition() + at);
        if (lockBatch != nullptr) {
            lockBatch->addChild(m_lockSprite);
        }
    }
    m_nameNode->setPosition(at);
    m_effectNode->setPosition(static_cast<float>(x + m_width / 2), static_cast<float>(y + m_height / 2));
    if (effectLayer != nullptr) {
        effectLayer->addChild(m_nameNode);
        effectLayer->addChild(m_effectNode);
    }
    int offsetX = x;
    int offsetY = y;
    // For these types the batch itself moves to the slot, so adding the origin to the sprites
    // would count it twice. With a slot at (500, 300), a sprite at (20, 10) keeps its place here,
    // while for other types it becomes (520, 310).
    if (city_build::hasOwnSlotBatch(getBuildType())) {
        offsetX = 0;
        offsetY = 0;
        if (batch != nullptr) {
            batch->setPosition(at);
        }
    }
    m_zBase = zBase;
    // The green mark takes number 0 and the layout's sprites follow from 1, so the mark lies
    // beneath the building.
    int number = 0;
    if (m_greenBase && batch != nullptr) {
        m_greenBase->setPosition(m_greenBase->getPosition() +
                                 engine::Vec2(static_cast<float>(offsetX), static_cast<float>(offsetY)));
        batch->addChild(m_greenBase, zBase * city_build::kKeyFactor + number);
        m_batchSprites.emplace_back(m_greenBase);
        ++number;
    }
    liftLayoutSprites(offsetX, offsetY, zBase, number, true);
    if (m_arrSpr) {
        // Read after the lift, so that the height includes the offset given to a lifted arrow.
        m_arrowBaseY = static_cast<int>(m_arrSpr->getPositionY());
    }
    if (judgeCanRecState()) {
        addMainCityBuildState();
        // The overlay can still be null here, since its `create` answers null for a building with
        // nothing to show.
        if (m_buildState) {
            m_buildState->doShowRecStateHandle();
        }
        if (getBuildType() != city_build::kWall) {
            runSequence("TrainingLoop");
        }
        showParticleByType(1);
    }
    // This state gets its show at placement; `setBuildTime` starts one only for upgrading and
    // removing.
    if (m_buildInfo != nullptr && m_buildInfo->state == building_state::kBuilding) {
        showBuildUping();
    }
}

// --- the preview building -----------------------------------------------------------------------------------------

void MainCityBuild::doShowTestBuild(int type)
{
    // The preview is found by its tag, so the previous one has to go before another takes the same
    // tag.
    doHideTestBuild();
    MainCityBuild* preview = createTmpBuild(type, m_posX, m_posY, m_spriteBatch, m_zBase, m_lightBatch);
    if (preview == nullptr) {
        return;
    }
    preview->setTag(kPreviewTag);
    preview->playShadowAni();
    addChild(preview);
}

// Follows `initBuilding` without a record: the picture comes from the type's properties, and there
// is no label, lock or green mark. The sprites go into this node's own lists, so the preview can
// be taken out without touching the building beneath it.
bool MainCityBuild::doInitTestBuild(int type, int x, int y, engine::SpriteBatchNode* batch, int zBase,
                                    engine::SpriteBatchNode* secondBatch)
{
    m_batchSprites.clear();
    m_lightSprites.clear();
    const std::string picture = RVUsualMeths::getPropValueByPropName(std::to_string(type), "picture");
    m_layoutNode = engine::Node::create();
    addChild(m_layoutNode);
    loadLayoutFile(fmt::format("{}_{}_1", picture, WorldData::shared()->cityStyle), m_layoutNode, this);
    if (m_lvBG) {
        m_lvBG->setScale(1.0F);
    }
    if (m_arrSpr) {
        m_arrSpr->setScale(1.0F);
        m_arrSpr->setPositionY(m_arrSpr->getPositionY() - kArrowDrop);
    }
    if (m_arrNode) {
        m_arrNode->setPositionY(m_arrNode->getPositionY() - kArrowDrop);
    }
    if (m_lvNode) {
        m_lvNode->setPosition(m_lvNode->getPosition() + kLevelNudge);
    }
    m_posX = x;
    m_posY = y;
    m_spriteBatch = batch;
    m_lightBatch = secondBatch;
    // With z base 2 the preview starts at 2010, above a slot's ground at 2000 and its green mark
    // at 2001.
    constexpr int kPreviewFirstNumber = 10;
    liftLayoutSprites(x, y, zBase, kPreviewFirstNumber, false);
    if (m_arrSpr) {
        m_arrSpr->setVisible(false);
    }
    if (m_lvBG) {
        m_lvBG->setVisible(false);
    }
    return true;
}

void MainCityBuild::doHideTestBuild()
{
    // Called before every placement and tear-down: most of the time there is no preview to take away.
    engine::Node* shown = getChildByTag(kPreviewTag);
    if (shown == nullptr) {
        return;
    }
    if (auto* preview = dynamic_cast<MainCityBuild*>(shown)) {
        preview->playStopShadowAni();
        // The preview's sprites hang in the shared batches, so removing the node alone would leave
        // them drawn. `deleteBuildHandle` calls this method again on the preview, which ends at
        // once as it has no preview of its own.
        preview->deleteBuildHandle();
    }
    removeChild(shown, true);
}

// --- the lock -----------------------------------------------------------------------------------------------------

void MainCityBuild::doOpenLockHandle()
{
    if (!m_lockSprite || m_buildInfo == nullptr ||
        FunctionBuildingController::getInstance()->getMainBuildingLv() < m_buildInfo->open) {
        return;
    }
    auto* up = engine::EaseElasticIn::create(engine::MoveBy::create(kLockJumpTime, {0, kLockJump}));
    auto* down = engine::EaseElasticIn::create(engine::MoveBy::create(kLockJumpTime, {0, -kLockJump}));
    // The moves of +10 and -10 cancel out, so the lock is back in place after each second. It
    // stays on the building until `showOpenLock`; here it is only marked as ready to open.
    m_lockSprite->runAction(engine::RepeatForever::create(engine::Sequence::create({up, down})));
    m_canOpenLock = true;
}

// The lock hangs in the lock batch, so it is detached explicitly. Clearing the member makes later
// calls of `doOpenLockHandle` return early.
void MainCityBuild::showOpenLock()
{
    m_canOpenLock = false;
    if (m_lockSprite) {
        m_lockSprite->stopAllActions();
        m_lockSprite->setVisible(false);
        m_lockSprite->removeFromParent();
        m_lockSprite = nullptr;
    }
    for (engine::Node* shown :
         {static_cast<engine::Node*>(m_lvLabel.getObject()), static_cast<engine::Node*>(m_arrSpr.getObject()),
          static_cast<engine::Node*>(m_lvBG.getObject())}) {
        if (shown != nullptr) {
            shown->setVisible(true);
        }
    }
}

void MainCityBuild::changeBuildBg()
{
    if (m_scaffold) {
        m_scaffold->doBuildDelete();
        m_scaffold->removeFromParent();
        m_scaffold = nullptr;
    }
    if (m_nameNode) {
        // Empties the name node but keeps it in the effect layer, so new children can still be
        // added.
        m_nameNode->removeAllChildren();
    }
}

// --- the timer hook -----------------------------------------------------------------------------------------------

void MainCityBuild::setBuildTime(int remainingSeconds, bool force)
{
    if (m_buildInfo == nullptr) {
        return;
    }
    const int state = m_buildInfo->state;
    // `m_upgradeShown` lets the show start once and end once over repeated timer calls. If the
    // first call already has no time left, it still only starts the show, and the next call ends
    // it.
    if ((state == building_state::kUpgrading || state == building_state::kRemoving) && !m_upgradeShown) {
        m_upgradeShown = true;
        showBuildUping();
    } else if (m_upgradeShown && remainingSeconds < 1) {
        m_upgradeShown = false;
        if (m_spr) {
            m_spr->setVisible(true);
        }
        hideBuildUping();
        removeMainCityBuildState();
        // A farm, type 415000, posts "BU_415000_cd".
        bus()->postNotification("guide_index_change", engine::String::createWithFormat("BU_%d_cd", getBuildType()));
    }
    // While time remains the label keeps its old text unless the caller forces it, so a level that
    // changes early does not appear before the timer ends.
    if ((remainingSeconds < 1 || force) && m_lvLabel) {
        m_lvLabel->setString(std::to_string(m_buildInfo->level));
    }
    checkOutPutAct();
}

// --- tear-down ----------------------------------------------------------------------------------------------------

void MainCityBuild::deleteBuildHandle()
{
    // Before the city has finished its set-up nothing is taken out, and the lists stay as they
    // are.
    if (!WorldData::shared()->isInitFinished) {
        return;
    }
    if (m_lockSprite && m_lockBatch != nullptr && m_lockSprite->getParent() == m_lockBatch) {
        m_lockBatch->removeChild(m_lockSprite, true);
    }
    // The effect layer is set by `setBuildNamePos` alone, so empty slots and previews skip this
    // block.
    if (m_effectLayer != nullptr) {
        hideBuildUping();
        if (m_nameNode) {
            m_effectLayer->removeChild(m_nameNode, true);
        }
        if (m_effectNode) {
            m_effectLayer->removeChild(m_effectNode, true);
        }
        hideParticle();
        doHideSpeParticle();
    }
    if (m_textBatchNode != nullptr && m_lvLabel) {
        m_lvLabel->removeFromParent();
    }
    removeMainCityBuildState();
    removeBuildTips();
    // Detaching comes before clearing: the list is the record of which sprites in the shared batch
    // belong to this node.
    for (auto& sprite : m_batchSprites) {
        sprite->removeFromParent();
    }
    m_batchSprites.clear();
    if (m_lightBatch != nullptr) {
        for (auto& sprite : m_lightSprites) {
            m_lightBatch->removeChild(sprite, true);
        }
        m_lightSprites.clear();
    }
    doHideForgeFirePar();
    for (auto& person : m_citizenList) {
        // Citizens take themselves down through `doDeletePerson`; any other node is simply
        // detached, and an empty entry is skipped.
        if (auto* citizen = dynamic_cast<MainCityPerson*>(person.getObject())) {
            citizen->doDeletePerson();
        } else if (person) {
            person->removeFromParent();
        }
    }
    m_citizenList.clear();
    doHideTestBuild();
}

// --- the stage ----------------------------------------------------------------------------------------------------

void MainCityBuild::onEnter()
{
    RvAnimNode::onEnter();
    for (const auto& observer : kObservers) {
        bus()->addObserver(this, observer.handler, observer.name);
    }
    // The wall plays its fort skill effect once, 0.45 seconds after entering the stage, without
    // needing a notification.
    if (isBuildingId(m_buildId) && getBuildType() == city_build::kWall) {
        scheduleOnce(&MainCityBuild::playFortSkillOnce, kFortSkillDelay);
    }
}

void MainCityBuild::onExit()
{
    // Unregistering here keeps the bus from calling handlers on a node that has left the stage.
    for (const auto& observer : kObservers) {
        bus()->removeObserver(this, observer.name);
    }
    RvAnimNode::onExit();
}
