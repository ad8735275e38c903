// The login intake's step switch, its completion and the requests that follow a login.
#include "Ext/RVUsualMeths.h"
#include "controller/event/MovementController.h"
#include "controller/main/TimerNewManager.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/quest/MissionController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "controller/mail/PostController.h"
#include "engine/base/Dictionary.h"
#include "engine/io/UserDefault.h"

#include <array>

namespace {

using Reader = void (*)(engine::Dictionary*);

/// The reader of each step; null for a step that does nothing. Step 42 takes no dictionary and is handled apart.
constexpr int kStepCount = 47;
// Has to stay equal to the position of the null slot kept for requestGameDataAfterInit in kSteps.
// If entries are shifted and this number is not, the requests go out at another step and the
// reader standing there is skipped.
constexpr int kFollowUpStep = 42;
// The end of the loop in analysisData, inclusive. Slot 46 is null, so 45 is the last step with
// work to do; a reader put at 46 would run only through a direct initOperationData call until this
// number is raised.
constexpr int kLastStepOfAll = 45;
/// The user default that the alliance member list keeps its button state in.
constexpr const char* kAllianceMemberButtons = "alliance_member_btn_status";

// The position is the step number, so taking an entry out instead of setting it to null would
// renumber all that follow. It is also the running order of analysisData: the configuration (17)
// is read before the block list (29), and steps 43 to 45 come after doWhenInitFinish has already
// set the ready flags.
constexpr std::array<Reader, kStepCount> kSteps = {
    nullptr,                               // 0
    &RVUsualMeths::updateOpenUUID,         // 1
    &RVUsualMeths::initTimeData,           // 2
    &RVUsualMeths::initEffectData,         // 3
    &RVUsualMeths::initTranslationData,    // 4
    &RVUsualMeths::initEffectStateData,    // 5
    &RVUsualMeths::initStatusData,         // 6
    &RVUsualMeths::initWorldData,          // 7
    &RVUsualMeths::initPrayData,           // 8
    &RVUsualMeths::initLordData,           // 9
    &RVUsualMeths::initPushSettingData,    // 10
    &RVUsualMeths::initBusinessManData,    // 11
    &RVUsualMeths::initMonthLyCardsData,   // 12
    &RVUsualMeths::initPlayerInfoData,     // 13
    &RVUsualMeths::initMailsData,          // 14
    nullptr,                               // 15
    &RVUsualMeths::initEnemyInfoData,      // 16
    &RVUsualMeths::initConfigData,         // 17
    &RVUsualMeths::initAffairData,         // 18
    &RVUsualMeths::initWallData,           // 19
    &RVUsualMeths::initActivityData,       // 20
    &RVUsualMeths::initQueueData,          // 21
    &RVUsualMeths::initBuildingData,       // 22
    nullptr,                               // 23
    &RVUsualMeths::initAppLibHelperData,   // 24
    &RVUsualMeths::initGeneralData,        // 25
    &RVUsualMeths::initAllianceSceiceData, // 26
    nullptr,                               // 27
    &RVUsualMeths::initFortData,           // 28
    &RVUsualMeths::initBlockUserData,      // 29
    nullptr,                               // 30
    &RVUsualMeths::initExchangeData,       // 31
    &RVUsualMeths::initEquipData,          // 32
    &RVUsualMeths::initItemsData,          // 33
    &RVUsualMeths::initScienceData,        // 34
    &RVUsualMeths::initTalentData,         // 35
    &RVUsualMeths::initGCMRewardData,      // 36
    &RVUsualMeths::initTaskData,           // 37
    &RVUsualMeths::initServerStopTimeData, // 38
    &RVUsualMeths::initMixInfoData,        // 39
    &RVUsualMeths::initFBShareData,        // 40
    &RVUsualMeths::doWhenInitFinish,       // 41
    nullptr,                               // 42: requestGameDataAfterInit
    &RVUsualMeths::initTestSwitchesData,   // 43
    &RVUsualMeths::initHeadPicListData,    // 44
    &RVUsualMeths::initThreeDaysData,      // 45
    nullptr,                               // 46
};

} // namespace

// Runs a single step, so the intake can be spread over several calls or done in one go by
// analysisData. It does not reset anything; a caller that goes step by step has to call resetData
// beforehand.
void RVUsualMeths::initOperationData(int step, engine::Dictionary* data)
{
    // Valid steps are 0 to 46. Step -1 or 47 ends here without effect; otherwise the cast below
    // would turn -1 into a huge index and at() would throw.
    if (step < 0 || step >= kStepCount) {
        return;
    }
    // Must be tested before the table lookup, because the slot of this step is null and the lookup
    // would quietly do nothing.
    if (step == kFollowUpStep) {
        requestGameDataAfterInit();
        return;
    }
    // A null slot, such as step 15, is a valid step that ends here. The dictionary is passed on
    // unchecked, so a reader has to cope with whatever the caller gave.
    if (const Reader reader = kSteps.at(static_cast<size_t>(step))) {
        reader(data);
    }
}

// Does the whole intake in one call, with the same dictionary for steps 0 to 45 in rising order.
// The follow-up requests of step 42 therefore go out while testSwitches still holds what it had
// before step 43.
void RVUsualMeths::analysisData(engine::Dictionary* data)
{
    // Has to precede the loop: it raises isLoginResetting, which step 41 lowers again. After the
    // loop it would leave the flag raised and wipe values that belong to the new login.
    resetData(data);
    for (int step = 0; step <= kLastStepOfAll; ++step) {
        initOperationData(step, data);
    }
}

// Clears what an earlier login left in the world state and the controllers; the dictionary is not
// used. The generals and storeOffers maps are not emptied here, and their readers take a new list
// only while those maps are empty. Once this has run, isLoginResetting stays raised until
// doWhenInitFinish.
void RVUsualMeths::resetData(engine::Dictionary* /*data*/)
{
    WorldData* world = WorldData::shared();
    world->isLoginResetting = true;
    world->harvestAnimText.clear();
    world->fortSkillText.clear();
    world->playerInfo.setAllianceId("");
    TalkingController::getInstance()->resetLoginState();
    PostController::getInstance()->clearMailDictionaries();
    PortMovementController::getInstance()->clearDailyRewards();
    TimerNewManager::getInstance();
    engine::UserDefault::getInstance().setStringForKey(kAllianceMemberButtons, "");
}

// Step 41 closes the intake: it posts the event, settles the flags that resetData and the scenes
// depend on, then makes sure the main UI exists and shows the player's data.
void RVUsualMeths::doWhenInitFinish(engine::Dictionary* /*data*/)
{
    // The loading scene hears "InitFinish" before the ready flag is set; it polls for the flag.
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Exactly one of the two events is posted, chosen by the current scene: a login repeated
    // outside the loading scene only announces changed resources.
    bus->postNotification(SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kLoading
                              ? "InitFinish"
                              : "city_resources_update",
                          nullptr);
    WorldData* world = WorldData::shared();
    // The three flags are settled before the main UI is created, so code that runs during its
    // creation already sees a finished login.
    world->isInitFinished = true;
    world->isMainUiReady = true;
    world->isLoginResetting = false;
    // Keeps a repeated login from creating the main UI a second time.
    if (!world->isMainUiCreated) {
        UIMainScence::creatInstance();
    }
    // Fetched anew so that one path serves both a UI made just above and one that stood before;
    // without one the refresh is skipped.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->upLoadPlayerRoleInfo();
    }
}

// Sends the requests for data that is fetched apart from the login dictionary. They go out one
// after the other, and no result is looked at here.
void RVUsualMeths::requestGameDataAfterInit()
{
    if (serverCrossIsOpen()) {
        WorldNewManager::getInstance()->getServerListHandle();
    }
    DcePlayerModify activeEffects;
    activeEffects.set_type(PlayerOp::ActiveEffects);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, activeEffects, true);
    MissionController* achievements = MissionController::getInstance();
    // The old achievement data is purged before the two requests are made; purging afterwards
    // could throw away what they had set up.
    achievements->purgeData();
    achievements->getDataFromServer();
    achievements->getMedalDataFormServer();
    TalkingController::getInstance()->sendRequestTalking(TalkingController::kAlliance);
    TalkingController::getInstance()->sendRequestTalking(TalkingController::kKingdom);
    TroopRewardController::getInstance()->request(TroopsRewardOp::State);
}

// Looks in the table that initTestSwitchesData fills. Only a stat of exactly 1 counts as on: 0, 2
// and an unknown name all give false. The lookup uses find, so asking for a name does not add it
// to the table.
bool RVUsualMeths::isTestVersion(const std::string& name)
{
    const auto& switches = WorldData::shared()->testSwitches;
    const auto it = switches.find(name);
    return it != switches.end() && it->second == 1;
}
