/*
 * Puts one clickable thing on the city map, either a land piece or a special object, and carries
 * it from loading to removal. initSpeBuild picks a layout from the id, then setBuildNamePos moves
 * the layout's sprites out of this node into batches supplied by the caller, so arrays track them
 * for tinting and removal. A touch passes the m_canClick gate, waits briefly, and doClickBuild
 * then acts on the id. Unlocking plays a timeline whose end makes the scene remove the object.
 * Initialisation must come before placing, and deleteBuildHandle takes down what placing spread
 * over the layer.
 */
#include "scene/cropscene/MainCityOthBuild.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/MovementController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/SubjectInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityPerson.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/troops/TroopsWindow.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/layout/AnimationManager.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "view/popup/land/TileOpenWindow.h"

#include <array>
#include <limits>

namespace {

const engine::Color3B kGrey{166, 166, 166};
const engine::Color3B kWhite{255, 255, 255};
constexpr float kShadowSeconds = 0.5F;
// Time between the end of a touch and doClickBuild. With kReclickDelay added after it, a new touch
// is accepted about 0.1 + 0.2 = 0.3 seconds after the first.
constexpr float kClickDelay = 0.1F;
constexpr float kReclickDelay = 0.2F;
constexpr float kTipSeconds = 7.0F;
/// How far above its anchor the tavern's ring opens.
constexpr int kTavernRingRise = 50;
/// The unlock timeline of a land piece.
constexpr int kUnlockTimeline = 1;
constexpr const char* kRewardEndNotice = "msg.new.time.rwd.end";
constexpr const char* kClickSound = "ui_button02";

struct ObjectLayout {
    int id = 0;
    const char* layout = nullptr;
};

// layoutNameFor returns these names unchanged: the map variant and the suffix for an openable
// piece are not applied to them.
constexpr std::array kObjectLayouts = {
    ObjectLayout{special_build::kFlag, "FlagArmy"},
    ObjectLayout{special_build::kEventHall, "pichd_2"},
    ObjectLayout{special_build::kMine, "piclongdong_2"},
    ObjectLayout{special_build::kMailPost, "Mail"},
    ObjectLayout{special_build::kTavern, "picjiuguan_2"},
    ObjectLayout{special_build::kChristmasTree, "ChristmasTree"},
    ObjectLayout{special_build::kOpeningSoon, "TownBuildOpen"},
    ObjectLayout{special_build::kMerchant, "picMerchante"},
    ObjectLayout{special_build::kCargoShip, "pichuochuan"},
    ObjectLayout{special_build::kLottery, "piclotteryBuild_2"},
    ObjectLayout{special_build::kPort, "picCargo"},
};

/// A particle an object always shows, or a land piece once it can open.
struct ResultParticle {
    int id = 0;
    const char* name = nullptr;
    // Offset from the position given to setBuildNamePos, in the layer's coordinates. With the
    // building at (500, 300), an offset of (62, 112) puts the particle at (562, 412).
    float dx = 0;
    float dy = 0;
};

// An id may have several rows, and each matching row adds its own particle; 9992, for example,
// gets two.
constexpr std::array kResultParticles = {
    ResultParticle{9992, "unlock", 0, 114},
    ResultParticle{9992, "unlock", 62, 112},
    ResultParticle{9993, "unlock", 112, 100},
    ResultParticle{9993, "unlock", 115, 67},
    ResultParticle{9994, "unlock", 36, 87},
    ResultParticle{9995, "unlock", 170, 180},
    ResultParticle{9996, "unlock", 220, 210},
    ResultParticle{special_build::kEventHall, "unlock", 120, 170},
    ResultParticle{special_build::kMine, "unlock", 180, 170},
    ResultParticle{special_build::kFlag, "TroopInfoFlag_1", 22, 45},
    ResultParticle{special_build::kFlag, "TroopInfoFlag_2", 22, 45},
    ResultParticle{special_build::kFlag, "TroopInfoFlag_3", 22, -47},
    ResultParticle{special_build::kCargoShip, "BaoZangGlow_1", 60, 45},
    ResultParticle{special_build::kCargoShip, "BaoZangGlow_2", 60, 45},
    ResultParticle{special_build::kPort, "DailyLogGlow_1", 60, 30},
    ResultParticle{special_build::kPort, "DailyLogGlow_2", 60, 30},
};

// Both ends belong to the range. Piece ids must stay consecutive, because layoutNameFor turns the
// distance from the first one into the number in the layout name.
bool isPiece(int id)
{
    return id >= special_build::kFirstPiece && id <= special_build::kLastPiece;
}

bool isObject(int id)
{
    return id >= special_build::kFirstObject && id <= special_build::kLastObject;
}

void flyTip(const std::string& icon, const std::string& text)
{
    RVUsualMeths::flyTip(icon, "", text, kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
}

void playClick()
{
    SoundNewManager::sharedSound()->playEffects(kClickSound);
}

} // namespace

MainCityOthBuild::~MainCityOthBuild() = default;

// Builds a piece's name from the variant and its number counted from 1: the first piece on variant
// 2 gives WorldPiece_2_1, or WorldPiece_2_1_2 once it can open. An object found in the table
// returns early with its own name. An object id without a row falls through to the bare prefix, so
// a new object needs a row in kObjectLayouts.
std::string MainCityOthBuild::layoutNameFor(int id, int mapVariant, bool canOpen)
{
    std::string name = "WorldPiece_";
    if (isPiece(id)) {
        name += std::to_string(mapVariant) + "_" + std::to_string(id - (special_build::kFirstPiece - 1));
    } else if (isObject(id)) {
        for (const ObjectLayout& entry : kObjectLayouts) {
            if (entry.id == id) {
                return entry.layout;
            }
        }
    }
    return canOpen ? name + "_2" : name;
}

bool MainCityOthBuild::init(int id)
{
    return RvAnimNode::init() && initSpeBuild(id);
}

// The main building level this piece asks for. An id that is not in bigTileMap reads as 0.
int MainCityOthBuild::pieceLevel() const
{
    const auto& tiles = FunctionBuildingController::getInstance()->bigTileMap;
    const auto found = tiles.find(m_buildId);
    return found != tiles.end() ? found->second.level : 0;
}

// The arrays are emptied and reused on a repeated call, while the root and the overlay nodes are
// created anew. The overlays get their position and parent later, in setBuildNamePos.
bool MainCityOthBuild::initSpeBuild(int id)
{
    m_buildId = id;
    if (m_batchSprites) {
        m_batchSprites->removeAllObjects();
        m_persons->removeAllObjects();
        m_extraSprites->removeAllObjects();
    } else {
        m_batchSprites = engine::Array::create();
        m_persons = engine::Array::create();
        m_extraSprites = engine::Array::create();
    }
    m_rootNode = engine::Node::create();
    addChild(m_rootNode);
    // Objects keep this false. For a piece it is worked out once, here, because it selects the
    // layout; a main building level gained later does not change it until this runs again, whereas
    // clickLandPiece compares the levels afresh on each click.
    m_canOpen = false;
    if (!isObject(id)) {
        const auto& tiles = FunctionBuildingController::getInstance()->bigTileMap;
        const auto found = tiles.find(id);
        m_canOpen = found != tiles.end() &&
                    FunctionBuildingController::getInstance()->getMainBuildingLv() >= found->second.level;
    }
    loadLayoutFile(layoutNameFor(id, WorldData::shared()->cityStyle, m_canOpen), m_rootNode, this);
    // The size comes from the touch node, so the layout must have bound it by now; without one,
    // m_width and m_height keep their earlier values.
    if (m_touchNode) {
        const engine::Size size = m_touchNode->getContentSize();
        // Twice the sum of half the scaled width and the node's x. A node 100 wide at scale 1 and
        // x 50 gives (50 + 50) * 2 = 200. The cast drops any fraction.
        m_width = static_cast<int>((size.width * m_touchNode->getScaleX() / 2 + m_touchNode->getPositionX()) * 2);
        m_height = static_cast<int>((size.height * m_touchNode->getScaleY() / 2 + m_touchNode->getPositionY()) * 2);
    }
    setContentSize({static_cast<float>(m_width), static_cast<float>(m_height)});
    setAnchorPoint({0, 0});
    m_originNode = engine::Node::create();
    m_stateNode = engine::Node::create();
    m_topNode = engine::Node::create();
    m_titleNode = engine::Node::create();
    addDecoration();
    return true;
}

void MainCityOthBuild::bindLayout(LayoutBindings& bind)
{
    // The names must match those in the layout. m_touchNode matters most: it gives the size in
    // initSpeBuild and the hit area in onTouchBegan.
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_signNode", m_signNode);
    bind.member("m_spr", m_spr);
}

void MainCityOthBuild::onEnter()
{
    RvAnimNode::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &MainCityOthBuild::removeOthBuildState, kRewardEndNotice);
}

void MainCityOthBuild::onExit()
{
    // The timers and the observer both call back into this object, so they are dropped before the
    // base class leaves the scene. The observer pairs with the one added in onEnter.
    stopTimers();
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRewardEndNotice);
    // The manager holds the unlock's callback target; an object leaving mid-unlock lets it go.
    if (engine::AnimationManager* manager = getAnimManager()) {
        manager->clearAnimationCompletedCallback();
    }
    RvAnimNode::onExit();
}

void MainCityOthBuild::stopTimers()
{
    unschedule(&MainCityOthBuild::onShowTextAni);
    unschedule(&MainCityOthBuild::doMineCheck);
    unschedule(&MainCityOthBuild::onShowTextAni2);
    unschedule(&MainCityOthBuild::doLeftTimeCheck);
}

// Meant to run once after each initSpeBuild: it gives the overlays their parent and empties the
// layout of its sprites. The position has to be stored first, since the particles added near the
// end are placed from m_posX and m_posY.
void MainCityOthBuild::setBuildNamePos(int x, int y, engine::Node* layer, engine::Node* /*nameBatch*/,
                                       engine::SpriteBatchNode* batch, int zOrder, engine::SpriteBatchNode* extraBatch)
{
    m_posX = x;
    m_posY = y;
    m_layer = layer;
    m_spriteBatch = batch;
    m_extraBatch = extraBatch;
    // The halves use integer division: x 100 with a width of 201 gives a centre at 200, not 200.5.
    const engine::Vec2 centre(static_cast<float>(x + m_width / 2), static_cast<float>(y + m_height / 2));
    m_originNode->setPosition(static_cast<float>(x), static_cast<float>(y));
    m_stateNode->setPosition(centre);
    m_topNode->setPosition(centre);
    m_titleNode->setPosition(m_stateNode->getPosition());
    if (m_layer) {
        m_layer->addChild(m_originNode, 0);
        m_layer->addChild(m_stateNode, 0);
        m_layer->addChild(m_titleNode, kTitleZ);
        m_layer->addChild(m_topNode, kTopZ);
    }

    engine::Vec2 offset(static_cast<float>(x), static_cast<float>(y));
    // For these two the whole batch is moved to the building's position, so the sprites keep their
    // layout coordinates. Adding the offset as well would shift them twice.
    if ((m_buildId == special_build::kTavern || m_buildId == special_build::kCargoShip) && m_spriteBatch) {
        offset = {0, 0};
        m_spriteBatch->setPosition(static_cast<float>(x), static_cast<float>(y));
    }
    int moved = 0;
    // The sprites are expected two levels down, in the first child of the root's first child. If
    // either level is empty, nothing is moved, but particles, persons and state are still added.
    engine::Node* root = m_rootNode->getChildren().empty() ? nullptr : m_rootNode->getChildren().front();
    engine::Node* container = root && !root->getChildren().empty() ? root->getChildren().front() : nullptr;
    if (container) {
        size_t index = 0;
        while (index < container->getChildren().size()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(container->getChildren()[index]);
            if (!sprite) {
                // Children that are not sprites stay in the layout under this node, so the index
                // has to step past them or the loop would never end.
                ++index;
                continue;
            }
            // Held while it moves; the walk stays on the index, which now holds the next child.
            engine::RefPtr<engine::Sprite> held(sprite);
            // Passing false keeps the sprite's running actions alive through the change of parent.
            sprite->removeFromParentAndCleanup(false);
            if (sprite->getTexture()) {
                sprite->getTexture()->setAntiAliasTexParameters();
            }
            sprite->setPosition(sprite->getPosition() + offset);
            // Each building gets its own band of z values, and the sprites keep their layout order
            // within it: with zOrder 3 the first three get 3000, 3001 and 3002. The bands stay
            // apart while a building has no more than 1000 moved sprites.
            const int z = zOrder * 1000 + moved;
            // A batch draws its children with one blend function, so a sprite joins the extra
            // batch only when the two agree; the others go to the main batch.
            if (m_extraBatch && m_extraBatch->getBlendFunc() == sprite->getBlendFunc()) {
                m_extraBatch->addChild(sprite, z);
                // Sprites listed here are left out of the grey, white and pulsing tints, which
                // walk m_batchSprites alone.
                m_extraSprites->addObject(sprite);
            } else if (m_spriteBatch) {
                m_spriteBatch->addChild(sprite, z);
                m_batchSprites->addObject(sprite);
            } else {
                // With no batch to join, the sprite has no parent and is not drawn, but it stays
                // in the list that the tint and delete loops walk.
                m_batchSprites->addObject(sprite);
            }
            ++moved;
        }
    }
    drawResultSpr(zOrder, moved);
    drawPersonSpr(zOrder, moved);
    addOthBuildState();
}

// Creates the particle at the origin and then moves it by the building's position, so that must be
// set already. The result may be null, which addParticleToBatch accepts.
engine::ParticleSystem* MainCityOthBuild::particleAt(const std::string& name, float dx, float dy) const
{
    engine::ParticleSystem* particle = ParticleManager::createParticle(name, {0, 0}, 0, nullptr);
    if (particle) {
        particle->setPosition(static_cast<float>(m_posX) + dx, static_cast<float>(m_posY) + dy);
    }
    return particle;
}

void MainCityOthBuild::drawResultSpr(int /*zOrder*/, int /*movedCount*/)
{
    for (const ResultParticle& entry : kResultParticles) {
        // m_canOpen is false for objects too, so the check applies to pieces alone; otherwise
        // objects would lose their particles.
        if (entry.id != m_buildId || (isPiece(m_buildId) && !m_canOpen)) {
            continue;
        }
        addParticleToBatch(particleAt(entry.name, entry.dx, entry.dy));
    }
}

void MainCityOthBuild::addParticleToBatch(engine::ParticleSystem* particle)
{
    if (!particle) {
        return;
    }
    // Looks for a batch with the same blend function, newest first, and opens a new one on the
    // layer if none matches. Without a layer the particle is dropped.
    for (auto batch = m_particleBatches.rbegin(); batch != m_particleBatches.rend(); ++batch) {
        if (*batch && (*batch)->getBlendFunc() == particle->getBlendFunc()) {
            (*batch)->addChild(particle);
            return;
        }
    }
    engine::ParticleBatchNode* batch = ParticleManager::createParticleBatch(nullptr);
    if (!batch || !m_layer) {
        return;
    }
    m_layer->addChild(batch);
    batch->addChild(particle);
    m_particleBatches.emplace_back(batch);
}

void MainCityOthBuild::hideParticleHandle()
{
    for (SafeObject<engine::ParticleBatchNode>& batch : m_particleBatches) {
        if (batch && m_layer) {
            m_layer->removeChild(batch);
        }
    }
    // Forgetting the batches makes the next particle open a fresh one instead of joining one
    // already taken off the layer.
    m_particleBatches.clear();
}

// The overlays, particles and moved sprites hang under the layer or its batches, not under this
// node, so removing this node alone would leave them on the map.
void MainCityOthBuild::deleteBuildHandle()
{
    if (m_layer) {
        for (engine::Node* overlay :
             {m_originNode.getObject(), m_stateNode.getObject(), m_topNode.getObject(), m_titleNode.getObject()}) {
            if (overlay) {
                m_layer->removeChild(overlay);
            }
        }
        hideParticleHandle();
    }
    for (size_t i = 0; i < m_batchSprites->count(); ++i) {
        // Detaching a sprite from its parent leaves the array as it is, so the index stays valid;
        // the array is emptied after the loop.
        m_batchSprites->objectAt<engine::Node>(i)->removeFromParentAndCleanup(true);
    }
    m_batchSprites->removeAllObjects();
    if (m_extraBatch) {
        for (size_t i = 0; i < m_extraSprites->count(); ++i) {
            m_extraSprites->objectAt<engine::Node>(i)->removeFromParentAndCleanup(true);
        }
        m_extraSprites->removeAllObjects();
    }
    for (size_t i = 0; i < m_persons->count(); ++i) {
        if (auto* person = dynamic_cast<MainCityPerson*>(m_persons->objectAtIndex(i))) {
            person->doDeletePerson();
        }
    }
    m_persons->removeAllObjects();
}

bool MainCityOthBuild::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return m_touchNode && isNodeContainTouch(m_touchNode, touch);
}

// The gate closes at once, so further touches are ignored until judgeCanClick reopens it. The
// picture goes white now and grey when doClickBuild runs, which makes the press visible.
void MainCityOthBuild::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_canClick) {
        return;
    }
    m_canClick = false;
    setBuildWhite();
    scheduleOnce(&MainCityOthBuild::doClickBuild, kClickDelay);
}

void MainCityOthBuild::judgeCanClick(float /*elapsed*/)
{
    m_canClick = true;
}

void MainCityOthBuild::setBuildWhite()
{
    for (size_t i = 0; i < m_batchSprites->count(); ++i) {
        m_batchSprites->objectAt<engine::Node>(i)->setColor(kWhite);
    }
}

void MainCityOthBuild::setBuildGary()
{
    for (size_t i = 0; i < m_batchSprites->count(); ++i) {
        m_batchSprites->objectAt<engine::Node>(i)->setColor(kGrey);
    }
    if (m_buildId == special_build::kFlag) {
        // A negative id means the layout has no such sequence, and the flag is then only tinted.
        if (engine::AnimationManager* manager = getAnimManager(); manager && manager->getSequenceId("Click") >= 0) {
            manager->runAnimationsForSequenceNamed("Click");
        }
    }
}

void MainCityOthBuild::playShadowAni()
{
    for (size_t i = 0; i < m_batchSprites->count(); ++i) {
        auto* picture = m_batchSprites->objectAt<engine::Node>(i);
        if (picture->isVisible()) {
            // One pulse takes 0.5 seconds to grey and 0.5 back to white. It repeats without end,
            // so playStopShadowAni has to stop it.
            picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::TintTo::create(kShadowSeconds, kGrey), engine::TintTo::create(kShadowSeconds, kWhite))));
        }
    }
}

void MainCityOthBuild::playStopShadowAni()
{
    for (size_t i = 0; i < m_batchSprites->count(); ++i) {
        auto* picture = m_batchSprites->objectAt<engine::Node>(i);
        // Stops every action on the sprite, not just the pulse. The colour is then set by hand,
        // because the tint may have been halfway to grey.
        picture->stopAllActions();
        picture->setColor(kWhite);
    }
}

void MainCityOthBuild::clickLandPiece()
{
    playClick();
    const int level = pieceLevel();
    if (FunctionBuildingController::getInstance()->getMainBuildingLv() < level) {
        flyTip("lock-trees_1.png", RegionalController::shared()->getLangForKey1("220118", std::to_string(level)));
        // doClickBuild has already greyed the piece; a refused click opens no window, so the
        // colour is put back right away.
        setBuildWhite();
        return;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_main_scence_savePos");
    PopupWindowManager::getInstance()->addPopupView(TileOpenWindow::create(m_buildId), false, true, nullptr);
}

// Runs kClickDelay after the touch. Every branch must reach the end of the method, where the gate
// is set to reopen and the guide is notified; an early return would leave the object unclickable.
void MainCityOthBuild::doClickBuild(float /*elapsed*/)
{
    setBuildGary();
    if (isPiece(m_buildId)) {
        clickLandPiece();
    } else {
        switch (m_buildId) {
        case special_build::kFlag:
            playClick();
            PopupWindowManager::getInstance()->addPopupInView(TroopsWindow::create(0), true);
            break;
        case special_build::kCargoShip:
            playClick();
            break;
        case special_build::kPort:
            playClick();
            // Calls the button's handler directly, with no sender and a default event, so the
            // handler must not depend on either.
            onClickRecBtnHandle(nullptr, engine::ControlEvent{});
            break;
        case special_build::kEventHall:
            playClick();
            MovementController::getInstance()->openMovementView();
            break;
        case special_build::kTavern:
            playClick();
            if (MainCityScene* city = MainCityScene::current()) {
                city->doShowSpeBtnsWin(static_cast<float>(m_posX + m_width / 2),
                                       static_cast<float>(m_posY + kTavernRingRise), m_buildId);
            }
            break;
        case special_build::kChristmasTree: {
            ChristmasMovementController* christmas = ChristmasMovementController::getInstance();
            // With no stage times yet, the click only requests them and shows no tip; a later
            // click can then report the phase. Phases other than 1 and 7 stay silent.
            if (christmas->stageTimes.empty()) {
                christmas->startGetMovementTime();
            } else if (const int phase = christmas->checkMovementState(); phase == 1) {
                flyTip("", RegionalController::shared()->getLangForKey("101327"));
            } else if (phase == 7) {
                flyTip("", RegionalController::shared()->getLangForKey("101336"));
            }
            break;
        }
        case special_build::kOpeningSoon:
            playClick();
            flyTip("", RegionalController::shared()->getLangForKey("119000"));
            break;
        case special_build::kMerchant:
            // A hidden merchant does nothing on a click, not even the sound.
            if (isVisible()) {
                playClick();
                if (ToolNewManager::getInstance()->getMerchante_state() == 2) {
                    flyTip("", RegionalController::shared()->getLangForKey("104940"));
                }
            }
            break;
        case special_build::kMine:
            playClick();
            PopupWindowManager::getInstance()->removeAllPopupView();
            break;
        default:
            break;
        }
    }
    // Clicks stay blocked for another 0.2 seconds after the action, counted from here and not from
    // the touch.
    scheduleOnce(&MainCityOthBuild::judgeCanClick, kReclickDelay);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::createWithFormat("MCO_%d", m_buildId));
}

void MainCityOthBuild::doPlayUnlockHandle()
{
    // Blocks touches while the unlock plays, since the object is removed at its end.
    m_canClick = false;
    engine::AnimationManager* manager = getAnimManager();
    if (!manager) {
        // Without a manager no timeline can report its end, so the final step is called directly.
        // It must come last, because it may release this object.
        showParticleHandle();
        showFadeOutAni();
        return;
    }
    // Set before the timeline starts, so that its end cannot be missed. The tween duration of 0
    // starts the timeline without blending from the current pose.
    manager->setAnimationCompletedCallback(this, &MainCityOthBuild::showFadeOutAni);
    manager->runAnimationsForSequenceIdTweenDuration(kUnlockTimeline, 0);
    showParticleHandle();
}

// The first piece has its own leaf position, 100 further left than the other pieces. Objects get
// no leaves.
void MainCityOthBuild::showParticleHandle()
{
    if (m_buildId == special_build::kFirstPiece) {
        addParticleToBatch(particleAt("Leaf", 170, 210));
    } else if (isPiece(m_buildId)) {
        addParticleToBatch(particleAt("Leaf", 270, 210));
    }
}

// Ends the unlock. The particle batches belong to the layer, so they are removed first, while
// m_layer and the list can still be used.
void MainCityOthBuild::showFadeOutAni()
{
    hideParticleHandle();
    // The scene deletes and releases this object inside the call: nothing of it is used afterwards.
    if (MainCityScene* city = MainCityScene::current()) {
        city->removeSpeBuildHandle();
    }
}
