// Entering and leaving the stage: the styled sheets, the tick, the observers, the weather and the teardown.
#include "scene/cropscene/MainCityScene.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/NPCDialogController.h"
#include "controller/main/SoundNewManager.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityWallBuild.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/TextBatch.h"
#include "Ext/RVMathMeths.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/effects/ParticleManager.h"
#include "scene/cropscene/MainCityPerson.h"
#include "view/hud/UIMainScence.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

/// The styled sheets: the buildings' at style x 10 + 2, the wall's at style x 10 + 8.
constexpr int kStyleSheetFactor = 10;
constexpr int kBuildingSheetOffset = 2;
constexpr int kWallSheetOffset = 8;
/// The rain's city style, and the style that has neither rain nor snow.
constexpr int kRainStyle = 2;
constexpr int kDryStyle = 1;
/// Rain starts on about half the entries of a rainy city.
constexpr int kRainDrawBelow = 5;
constexpr int kRandomMax = 9;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

/// The scene's observers in the order they are added and removed.
const std::vector<MainCityScene::Observer>& MainCityScene::observers()
{
    // The table is built on the first call and then shared. onEnter and onExit both walk it, so
    // each name that is added is also removed, and a new message needs one entry here and nothing
    // else. The handlers capture nothing and get the scene as an argument, which lets one static
    // table serve whichever scene object is current.
    static const std::vector<Observer> kObservers = {
        {"msg_funbuild_open", [](MainCityScene* scene, engine::Ref* object) { scene->openNewBuild(object); }},
        {"msg_main_scence_goback", [](MainCityScene* scene, engine::Ref* object) { scene->goBackToOldPos(object); }},
        {"msg_main_scence_savePos", [](MainCityScene* scene, engine::Ref* object) { scene->saveCurPosHandle(object); }},
        {"msg_main_scence_remove_tmpbuild",
         [](MainCityScene* scene, engine::Ref* object) { scene->removeTmpBuildHandle(object); }},
        {"rv_notify_tile_unlock", [](MainCityScene* scene, engine::Ref* object) { scene->doUnLockTileHandle(object); }},
        {"msg_move_to_position", [](MainCityScene* scene, engine::Ref* object) { scene->moveMapToPos(object); }},
        {"msg_troops_change", [](MainCityScene* scene, engine::Ref* object) { scene->refreshTroops(object); }},
        {"guide_end", [](MainCityScene* scene, engine::Ref* object) { scene->guideFinish(object); }},
        {"msg_science_power_add", [](MainCityScene* scene, engine::Ref* object) { scene->addPowerAct(object); }},
        {"refresh.quest.state", [](MainCityScene* scene, engine::Ref* object) { scene->checkTileGlowHandle(object); }},
        {"msg_init_activity_event", [](MainCityScene* scene, engine::Ref* object) { scene->createMovementBd(object); }},
        {"msg.talk.open", [](MainCityScene* scene, engine::Ref* object) { scene->onShowTalkWindow(object); }},
        {"msg_change_scence_and_show_harvest",
         [](MainCityScene* scene, engine::Ref* object) { scene->doShowHarvestAni(object); }},
        {"rv_notify_change_structure_pos_finish",
         [](MainCityScene* scene, engine::Ref* object) { scene->finishMoveBuild(object); }},
        {"msg.new.time.rwd.end", [](MainCityScene* scene, engine::Ref* object) { scene->doFlyCargoOutPut(object); }},
        {"rv_notify_btn_cancel_to_invisible",
         [](MainCityScene* scene, engine::Ref* object) { scene->updateCancelBtnVisiable(object); }},
        {"vipDataUpdate", [](MainCityScene* scene, engine::Ref* object) { scene->updateVipInfo(object); }},
    };
    return kObservers;
}

// Entry only requests the two styled sheets; work that needs their sprites belongs in
// getbuildingDataBack and getWallDataBack, not further down here. What is started below, the tick
// and the observers, has its counterpart in onExit, so an addition on this side usually needs one
// there too.
void MainCityScene::onEnter()
{
    Layer::onEnter();
    WorldData* world = WorldData::shared();
    // The style decides both the sheets and the weather. Style 2 asks for sheets 22 and 28 and may
    // rain, style 1 asks for 12 and 18 and stays dry, and any other style gets snow.
    const int style = world->cityStyle;
    // The callbacks hold the scene, so that one arriving after the exit finds it whole and sees `m_leaving`.
    RVReloadRes::do_load_resource_async(RVReloadRes::kImperialPattern.data(),
                                        engine::CallFuncO::create(this, &MainCityScene::getbuildingDataBack, nullptr),
                                        style * kStyleSheetFactor + kBuildingSheetOffset);
    RVReloadRes::do_load_resource_async(RVReloadRes::kImperialPattern.data(),
                                        engine::CallFuncO::create(this, &MainCityScene::getWallDataBack, nullptr),
                                        style * kStyleSheetFactor + kWallSheetOffset);
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->createCropViewUI();
    }
    schedule(&MainCityScene::updateCityTick, kTickInterval);
    for (const Observer& observer : observers()) {
        // The lambda copies the handler but holds the scene as a bare pointer, so the observer
        // must be removed before the scene is destroyed. onExit does this with the same target and
        // name.
        bus()->addObserver(
            this, [this, handler = observer.handler](engine::Ref* object) { handler(this, object); }, observer.name);
    }
    SoundNewManager::sharedSound()->playBGMusic("bgm_home", true);
    m_sunShown = false;

    // onExit sets m_snowParticle back to null, so a snowy city creates its particle anew on the
    // next entry, while a particle that still exists is not doubled.
    if (!m_snowParticle && style != kDryStyle) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        if (style == kRainStyle) {
            m_rainStyle = 1;
            m_rainNode = engine::Node::create();
            // The rain hangs from the middle of the upper edge: in a window of 640 by 960 the node
            // stands at (320, 960).
            m_rainNode->setPosition(win.width / 2, win.height);
            addChild(m_rainNode);
            // Draws from 0 to 4 start the rain and higher ones do not. The node above is added
            // either way; only the animation depends on the draw.
            if (RVMathMeths::get_random_int(0, kRandomMax) < kRainDrawBelow) {
                showRainAni();
            }
        } else {
            constexpr float kSnowSeconds = 60;
            constexpr float kSnowOffsetX = 50;
            constexpr float kSnowOffsetY = 10;
            // The offsets put the source a little left of the middle and just above the window:
            // for 640 by 960 that is (270, 970). The result can be null, hence the check before it
            // is added.
            m_snowParticle = ParticleManager::createBattleParticle(
                "CitySnow", kSnowSeconds, {win.width / 2 - kSnowOffsetX, win.height + kSnowOffsetY}, true);
            if (m_snowParticle) {
                addChild(m_snowParticle);
            }
        }
    }
    // One message is posted however many levels are outstanding: with rewards taken up to level 5
    // and a player at level 8 it goes out once, and with equal levels not at all.
    if (world->lordInfo.levelUpRewardLevel < world->playerInfo.level) {
        bus()->postNotification("PlayerLevelup");
    }
    scheduleOnce(&MainCityScene::scheduleHarvestAni, kHarvestAniDelay);
    if (NPCDialogController::getInstance()->hasNpcEvent()) {
        npcDialogEvent(nullptr);
    }
    showTroopReward();
}

// The order matters: mark the scene as leaving, keep the camera, cut off touches, timers and
// messages, and only then take the content apart. That way no handler runs on slots or buildings
// that are half gone.
void MainCityScene::onExit()
{
    // Set before anything else, because initBigTileInfo checks this flag and places nothing once
    // the scene is on its way out.
    m_leaving = true;
    WorldData* world = WorldData::shared();
    if (world->isMainUiCreated) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->refreshBuildingState(false, 0);
        }
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // The camera goes to the controller, which is not part of this scene. The scale is kept as it
    // is, but the casts cut the position to whole points towards zero, so -120.7 becomes -120.
    buildings->cityViewScale = m_touchLayer->getScale();
    buildings->cityViewX = static_cast<int>(m_touchLayer->getPositionX());
    buildings->cityViewY = static_cast<int>(m_touchLayer->getPositionY());
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    unschedule(&MainCityScene::updateCityTick);
    for (std::string_view key : {"doShowFeedbackAnim", "doShowFeedbackAgainAnim", "doShowFeedbackAgainLaterAnim"}) {
        unschedule(key);
    }
    // This has to come before the slots are freed, since handlers such as finishMoveBuild and
    // openNewBuild reach into the slot nodes and the building map.
    for (const Observer& observer : observers()) {
        bus()->removeObserver(this, observer.name);
    }
    if (m_snowParticle) {
        m_snowParticle->stopAllActions();
        m_snowParticle->removeFromParent();
    }
    m_snowParticle = nullptr;
    m_feedbackSprite = nullptr;
    m_feedbackNode = nullptr;
    if (m_personList) {
        // Each person is told to delete itself while the list still holds it; the list is emptied
        // only afterwards. Entries of another type are passed over by the cast.
        for (size_t i = 0; i < m_personList->count(); ++i) {
            if (auto* person = dynamic_cast<MainCityPerson*>(m_personList->objectAtIndex(i))) {
                person->doDeletePerson();
            }
        }
    }
    if (m_personList) {
        m_personList->removeAllObjects();
    }
    if (m_npcList) {
        m_npcList->removeAllObjects();
    }
    m_npcList = nullptr;

    // This is a copy, so reversing it in place does not disturb the order other callers get from
    // allSlots.
    std::vector<int> slots = city_map::allSlots();
    // Inner slots from 24 down to 0, then outer tiles from 129 down to 100.
    std::reverse(slots.begin(), slots.begin() + (city_map::kLastInnerSlot + 1));
    // The split relies on allSlots listing the inner slots first and in ascending order: slots 0
    // to 24 fill the first 25 places, so index 25 is where the outer tiles begin.
    std::reverse(slots.begin() + (city_map::kLastInnerSlot + 1), slots.end());
    for (int slot : slots) {
        engine::Node* anchor = getSlotNode(slot);
        if (!anchor) {
            continue;
        }
        // The building is a child of its anchor, so it must do its own clean-up before
        // removeAllChildren detaches it.
        if (MainCityBuild* build = getSlotBuild(slot)) {
            build->deleteBuildHandle();
        }
        anchor->removeAllChildren();
        // This gives up one reference to the anchor, so the pointer must not be used after this
        // line. The map of slot nodes is cleared right after the loop for the same reason.
        anchor->release();
    }
    m_slotNodes.clear();
    m_buildMap.clear();

    // Holders that were never filled are skipped. initBigTileInfo, for one, sets the gold box,
    // merchant, ship and cargo holders to null.
    for (SafeObject<MainCityOthBuild>* holder :
         {&m_flagBuild, &m_flagBuild1, &m_hdBuild, &m_goldMineBuild, &m_goldBoxBuild, &m_chrTreeBuild,
          &m_merchanteBuild, &m_cargoBuild, &m_lotteryBuild, &m_shipBuild, &m_willOpenBuild, &m_desBuild}) {
        if (*holder) {
            (*holder)->deleteBuildHandle();
            (*holder)->removeFromParent();
        }
    }
    // The casts give the list one common element type, without which the braces would not compile.
    // The nodes lose their children but are not themselves detached here.
    for (engine::Node* node : {static_cast<engine::Node*>(m_textBatch), static_cast<engine::Node*>(m_buildNameLayer),
                               static_cast<engine::Node*>(m_buildStateLayer), static_cast<engine::Node*>(m_lowLayer)}) {
        if (node) {
            node->removeAllChildren();
        }
    }
    // The batches are emptied after the buildings have cleaned up, because buildings are handed
    // these batches when placed and may still have sprites in them.
    for (SafeObject<engine::SpriteBatchNode>* batch :
         {&m_buildBatch1, &m_extraBatch, &m_buildBatch, &m_buildBatch2, &m_extraBatch1}) {
        if (*batch) {
            (*batch)->removeAllChildren();
        }
    }
    for (auto& [slot, batch] : m_batchByTexture) {
        if (batch) {
            batch->removeAllChildren();
        }
    }
    m_batchByTexture.clear();
    // From here on createMovementBd turns back at once, so no event building can be added to the
    // emptied stage.
    m_buildingsReady = false;
    m_touchLayer->removeAllChildren();
    if (m_failEffectNode) {
        m_failEffectNode->removeAllChildrenWithCleanup(true);
    }
    // The base class enters first and exits last, which keeps all of the scene's own work between
    // the two calls.
    Layer::onExit();
}
