#include "receive/LogoutReceive.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"

#include "controller/city/FunctionBuildingController.h"

#include "Ext/UDPLogger.h"
#include "controller/alliance/UnionManager.h"
#include "controller/challenge/ChallengeControl.h"
#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/city/EquipController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "controller/main/LineWindow.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/TimerNewManager.h"
#include "controller/quest/MissionController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/InitDataParse.h"

#include "DseLogout.pb.h"

#include "engine/scene/Layer.h"

#include <string>

namespace {
/// What survives the reset of the game state.
struct KeptValues {
    std::string country;
    int32_t cityStyle = WorldData::kDefaultCityStyle;
    std::string channel;
    std::string appVersion;
    std::string signInId;
};

/// A reset run from inside a reset (a purge that logs out again) does nothing more.
bool g_resetting = false;
} // namespace

void LogoutReceive::handleResponse(DseLogout& /*message*/, int /*index*/)
{
    if (g_resetting) {
        return;
    }
    g_resetting = true;

    SceneNewManager* scenes = SceneNewManager::getInstance();
    // The switch runs after this reset, once the main thread next serves its queue.
    LineWindow::getCasee()->runInMainThread(scenes, &SceneNewManager::gotoLoading, nullptr);
    NetManager::getInstance()->CloseConnect();
    UDPLogger::shared()->resetUdpSocket();
    PopupWindowManager::getInstance()->removeAllPopupView();
    // The one scene outlives the session: a wait for a reply that the closed link will never bring must not stay
    // over the sign-in and take its presses.
    ChallengeControl::getInstance()->removeWatingPanel();
    scenes->clearLayerByLevelAndSceneId(scene_level::kHud, scene_id::kHud);

    // A login snapshot still being taken in would write into the state that is cleared below.
    InitDataParse::cancelRunning();

    FunctionBuildingController::purgeBuildingData();
    ToolNewManager::purgeToolData();
    // The VIP and effect controllers live for the whole run: what they hold must not pass to the next player.
    VipControl::getInstance()->purgeData();
    EffectStatusControl::getInstance()->purgeData();
    TalkingController::purgeTalkingData();
    ChatController::getInstance()->purgeAccountData();
    ChristmasMovementController::purgeChristMovementData();
    WorldData::shared()->loginTreasure.reset();
    ScienceNewManager::purgeData();
    // The process-long controllers keep nothing of the account that leaves.
    CommanderControl::getInstance()->purgeAccountData();
    EquipController::getInstance()->purgeAccountData();
    UnionManager::purgeData();
    QueueNewManager::purgeData();
    QuestNewManager::purgeMissionData();
    TimerNewManager::purgeData();

    const WorldData* before = WorldData::shared();
    const KeptValues kept{before->fromCountry, before->cityStyle, before->channelId, before->clientVersion,
                          before->sdkUserId};

    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        if (JXSightDock* camera = scene->getSightDock()) {
            camera->unscheduleAllMoves();
        }
    }
    WorldData::shared()->playerInfo.alliance.reset();
    MovementController::getInstance()->getCurrentMovementEvent().reset();

    // The world state starts anew but for the values kept above. The server list is part of it and goes too: the
    // server page asks for a list only when it holds none, so the next account's page asks for its own.
    WorldData::clearData();
    WorldData* after = WorldData::shared();
    after->cityStyle = kept.cityStyle;
    after->fromCountry = kept.country;
    after->channelId = kept.channel;
    after->clientVersion = kept.appVersion;
    after->sdkUserId = kept.signInId;

    InstructController::share()->purgeInstructData();
    // The main controller is often the caller (its logout runs this reset): it holds itself until its call is over.
    MainManagerController::purgeMainData();
    UIMainScence::purgeData();
    MissionController::getInstance()->purgeData();
    PortMovementController::purgeMovementData();
    WorldNewManager::getInstance()->dealBackToGame(nullptr, true);
    EnemysDataController::purgeData();
    TroopRewardController::getInstance()->purgeData();
    // The keyboard lifts the page level's current layer, not the level node that holds it.
    if (engine::Node* pages = scenes->getCurrentLayerByLevel(scene_level::kPage)) {
        pages->setPositionY(0);
    }

    g_resetting = false;
}
