#include "receive/LogoutReceive.h"

#include "Ext/NotYetBuilt.h"
#include "Ext/UDPLogger.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/city/EquipController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/VipControl.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/InitDataParse.h"

#include "DseLogout.pb.h"

#include "engine/base/MessageThread.h"

#include <string>

namespace {
/// The root scene's layer levels and the scene id whose HUD layer the reset removes.
constexpr int kHudLevel = 3;
constexpr int kPageLevel = 2;
constexpr int kHudSceneId = 6;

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

    notYetBuilt("SceneNewManager::gotoLoading", "queued on the main thread");
    NetManager::getInstance()->CloseConnect();
    UDPLogger::shared()->resetUdpSocket();
    notYetBuilt("PopupWindowManager::removeAllPopupView");
    notYetBuilt("SceneNewManager::clearLayerByLevelAndSceneId", kHudLevel, kHudSceneId);

    // A login snapshot still being taken in would write into the state that is cleared below.
    InitDataParse::cancelRunning();

    notYetBuilt("FunctionBuildingController::purgeBuildingData");
    ToolNewManager::purgeToolData();
    // The VIP and effect controllers live for the whole run: what they hold must not pass to the next player.
    VipControl::getInstance()->purgeData();
    EffectStatusControl::getInstance()->purgeData();
    notYetBuilt("TalkingController::purgeTalkingData");
    notYetBuilt("ChristmasMovementController::purgeChristMovementData");
    ScienceNewManager::purgeData();
    // The process-long controllers keep nothing of the account that leaves.
    CommanderControl::getInstance()->purgeAccountData();
    EquipController::getInstance()->purgeAccountData();
    QueueNewManager::purgeData();
    notYetBuilt("QuestNewManager::purgeMissionData");
    notYetBuilt("TimerNewManager::purgeData");

    const WorldData* before = WorldData::shared();
    const KeptValues kept{before->fromCountry, before->cityStyle, before->channelId, before->clientVersion,
                          before->sdkUserId};

    notYetBuilt("JXSightDock::unscheduleAllMoves");
    notYetBuilt("UnionInfo::reset");
    notYetBuilt("movementEventInfo::reset");

    WorldData::clearData();
    WorldData* after = WorldData::shared();
    after->cityStyle = kept.cityStyle;
    after->fromCountry = kept.country;
    after->channelId = kept.channel;
    after->clientVersion = kept.appVersion;
    after->sdkUserId = kept.signInId;

    notYetBuilt("InstructController::purgeInstructData");
    // The main controller is often the caller (its logout runs this reset): it is dropped once its call is over.
    engine::runOnMainThread([] { notYetBuilt("MainManagerController::purgeMainData"); });
    notYetBuilt("UIMainScence::purgeData");
    notYetBuilt("MissionController::purgeData");
    notYetBuilt("PortMovementController::purgeMovementData");
    notYetBuilt("WorldNewManager::dealBackToGame", nullptr, true);
    notYetBuilt("EnemysDataController::purgeData");
    notYetBuilt("SceneNewManager::setLayerPositionY", kPageLevel, 0);

    g_resetting = false;
}
