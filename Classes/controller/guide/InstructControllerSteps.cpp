// Running a tutorial step (its delay, story, tip, region kind and cover), and the triggers that advance the
// tutorial or start a step: the player's actions, building levels, upgrades and the research guidance.
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/JXSightDock.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "receive/RecordForms.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/guide/GuideWindow.h"
#include "view/guide/SimCity.h"
#include "view/popup/general/GuideChangeNameWindow.h"
#include "view/popup/levy/LevyWindow.h"
#include "view/popup/troopreward/LetterWindow.h"
#include "view/popup/vip/VipLimitTimeView.h"

#include "Ext/RVLangText.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "view/popup/research/ScienceListWindow.h"

#include <fmt/printf.h>

#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr const char* kTroopsChanged = "troops_info_change";
// Paired by index with kCartoonPosts: a step whose "cartoon" is "begin1" posts "guide_begin1".
// Both arrays must keep the same length and order.
constexpr std::array<const char*, 2> kCartoons = {"begin1", "begin2"};
constexpr std::array<const char*, 2> kCartoonPosts = {"guide_begin1", "guide_begin2"};
/// Keys of the timers that one step starts.
constexpr std::array<const char*, 5> kStepTimers = {"stepDelay", "stepNext", "unlock", "waitNext",
                                                    InstructController::kCameraMoveTimer};
constexpr const char* kPosNodeTimer = "posNode";
constexpr const char* kScienceTimer = "scienceGuide";
constexpr int kCityScene = 1;
// A level trigger packs type and level into one number: 403005 % 100 gives level 5, and 403005 - 5
// gives type 403000. Levels of 100 and more do not fit this form.
constexpr int kLevelModulus = 100;
constexpr int kTriggerLevel = 1;
constexpr int kTriggerUpgrade = 3;
constexpr int kResearchBuilding = 403000;
/// The researches that raise the march count, in the order the guidance offers them.
constexpr std::array<int, 4> kParadeResearchIds = {731000, 731600, 733200, 734800};
constexpr const char* kNoResearchBuildingKey = "200228";
constexpr const char* kResearchBusyKey = "220414";
constexpr float kHintSeconds = 7.0F;
constexpr int kBuildRegionParts = 3;

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

void post(const char* name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

void flyHint(const char* key)
{
    RVUsualMeths::flyTip("", "", langText(key), kHintSeconds, 0, false, INT_MAX);
}

} // namespace

// The key names the timer. Starting a key again first removes the pending one, so a later call
// replaces the earlier action and delay instead of adding a second run.
void InstructController::runOnce(const char* key, float delay, std::function<void()> action)
{
    scheduler().unschedule(this, key);
    // The repeat count of 0 makes the action run a single time after the delay. The action is
    // moved into the timer, so it must not depend on locals of the caller held by reference.
    scheduler().schedule([action = std::move(action)](float) { action(); }, this, key, 0, 0, delay);
}

void InstructController::cancelStepTimers()
{
    // The touches come back first. The camera-move timer that would have released them through
    // addInstructWindow is cancelled below, and without this line the city or world could stay
    // locked.
    releaseCameraMoveLocks();
    for (const char* key : kStepTimers) {
        scheduler().unschedule(this, key);
    }
    // The research guidance timer is not among those cancelled, so a request from
    // startScienceInstruct outlives a change of step.
    scheduler().unschedule(this, kPosNodeTimer);
}

void InstructController::createInstructWindow()
{
    // Safe to repeat at every step: an existing window is kept as it is.
    if (m_guideView) {
        return;
    }
    GuideWindow* guide = GuideWindow::create();
    if (!guide) {
        return;
    }
    // The window is stored even if the guide layer cannot be found now. addInstructWindow attaches
    // it to the layer again when it places the step.
    m_guideView = guide;
    if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kGuideLayerLevel)) {
        layer->addChild(guide);
    }
}

void InstructController::removeInstructWindow(float)
{
    dropGuideView();
}

void InstructController::unLockInstruct(float)
{
    if (GuideWindow* guide = guideWindow()) {
        guide->minusModelLayer();
    }
}

void InstructController::coverTransparent()
{
    if (GuideWindow* guide = guideWindow()) {
        guide->setlLayersOpacity(0);
    }
}

void InstructController::setCityTouches(bool enabled)
{
    // The flag is set even when there is no city or camera to lock. releaseCameraMoveLocks reads
    // it to know whether this class holds the touches.
    cityTouchesHeld = !enabled;
    // The city takes its touches through its camera.
    if (MainCityScene* city = MainCityScene::current(); city && city->getSightDock()) {
        city->getSightDock()->setTouchEnabled(enabled);
    }
}

void InstructController::setWorldTouches(bool enabled)
{
    worldTouchesHeld = !enabled;
    if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
        world->setTouchEnabled(enabled);
    }
}

void InstructController::swallowAllTouches(bool swallow)
{
    if (GuideWindow* guide = guideWindow()) {
        guide->m_touchLock = swallow;
    }
}

void InstructController::releaseCameraMoveLocks()
{
    // Only touches that the tutorial itself holds are given back, so a scene locked for another
    // reason is not opened here. The lock on the guide window is cleared in every case.
    if (cityTouchesHeld) {
        setCityTouches(true);
    }
    if (worldTouchesHeld) {
        setWorldTouches(true);
    }
    swallowAllTouches(false);
}

bool InstructController::checkWaitingPanel(const std::string& region) const
{
    // Only "LEVY_WAITING" depends on a panel, and it needs the levy window on top. Other waiting
    // regions pass, which makes runRegion wait for the player's action instead of a timer.
    if (region != "LEVY_WAITING") {
        return true;
    }
    return dynamic_cast<LevyWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView()) != nullptr;
}

int InstructController::getNextBuildItemId() const
{
    if (currentStep.empty()) {
        return 0;
    }
    const std::vector<std::string> parts = splitRegion(stepValue(currentStep, "region"));
    // A region such as "MC_12_423000" yields 423000. A missing step, another first part or another
    // number of parts yields 0.
    if (parts.size() != kBuildRegionParts || parts[0] != "MC") {
        return 0;
    }
    return static_cast<int>(engine::String::toLong(parts[2]));
}

void InstructController::doInstruct()
{
    if (currentStep.empty()) {
        return;
    }
    createInstructWindow();
    // The cover unlocks by itself only in a step without delay, talk and tip. Those three clear
    // this flag, because such a step is ended by its own timer or by the player.
    bool autoUnlock = true;
    float unlockDelay = kDefaultUnlockSeconds;
    const std::string delay = stepValue(currentStep, "delay");
    if (!delay.empty()) {
        autoUnlock = false;
        coverTransparent();
        // The delay is rounded to whole seconds here, so "2.6" becomes "3". delayInstructAnimation
        // later takes off the pause that has already passed, which keeps the total close to the
        // configured delay.
        const std::string whole = fmt::sprintf("%.f", engine::String::toDouble(delay));
        runOnce("stepDelay", kDelayPauseSeconds, [this, whole] { delayInstructAnimation(whole); });
    }
    const std::string region = stepValue(currentStep, "region");
    const std::string talk = stepValue(currentStep, "talk");
    if (!talk.empty()) {
        if (GuideWindow* guide = guideWindow()) {
            guide->doStory(talk, true, region);
        }
        autoUnlock = false;
    }
    const std::string tip = stepValue(currentStep, "lang_tips");
    if (!tip.empty()) {
        if (GuideWindow* guide = guideWindow()) {
            guide->doStory1(tip, true);
        }
        autoUnlock = false;
    }
    // A timer left by an earlier step would lift the cover of this one, so it is removed before
    // runRegion may start a new one.
    scheduler().unschedule(this, "unlock");
    if (!region.empty() && region.find("plot_continue") == std::string::npos) {
        runRegion(region, autoUnlock, unlockDelay);
    }
    if (stepValue(currentStep, "unlock") == "1") {
        unLockInstruct();
    }
    const std::string cartoon = stepValue(currentStep, "cartoon");
    for (size_t i = 0; i < kCartoons.size(); ++i) {
        if (cartoon == kCartoons.at(i)) {
            coverTransparent();
            // This uses the same "unlock" key as runRegion. The time for the cartoon therefore
            // replaces one that the region has just started.
            runOnce("unlock", kCartoonUnlockSeconds, [this] { unLockInstruct(); });
            post(kCartoonPosts.at(i));
        }
    }
}

void InstructController::runRegion(const std::string& region, bool& autoUnlock, float& unlockDelay)
{
    const std::vector<std::string> parts = splitRegion(region);
    const std::string first = parts.empty() ? std::string() : parts[0];
    const std::string second = parts.size() > 1 ? parts[1] : std::string();
    // The lambda captures by reference on purpose: a branch below may change unlockDelay first and
    // call the lambda afterwards, and the changed value is the one that counts.
    auto unlockSchedule = [&] {
        if (autoUnlock) {
            coverTransparent();
            runOnce("unlock", unlockDelay, [this] { unLockInstruct(); });
        }
    };
    if (parts.size() == 2 && second == "WAITING") {
        coverTransparent();
        // If the awaited panel is not on top, nothing could end the step, so a timer moves on.
        // Otherwise the step stays until checkPlayerAction receives its key. No target is searched
        // for in either case.
        if (!checkWaitingPanel(region)) {
            runOnce("waitNext", kWaitingAdvanceSeconds, [this] { next(); });
        }
        return;
    }
    if (first == "SIM") {
        if (second == "RED" || second == "noRED") {
            // The flag is set before the post, so observers of the notification already see the
            // new value.
            simRed = second == "RED";
            post(kTroopsChanged);
        } else if (second == "noMonster") {
            if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
                world->makeFakeEnemyPathForGuide(false);
            }
        } else if (second == "cityMove" || second == "cityAttack") {
            // Without the opening animation nothing would ever post the step's key: go straight on.
            auto* attack = dynamic_cast<SimCity*>(simCity.getObject());
            if (!attack) {
                runOnce("stepNext", 0, [this] { next(); });
                return;
            }
            if (second == "cityMove") {
                attack->move();
            } else {
                attack->playAttack();
            }
            // The animation has to finish undisturbed, so the cover must not open after the
            // default time.
            unlockDelay = kNeverUnlockSeconds;
        }
        unlockSchedule();
        return;
    }
    if (first == "OPEN") {
        coverTransparent();
        if (second == "Letter") {
            if (LetterWindow* letter = LetterWindow::create(parts.size() > 2 ? parts[2] : std::string())) {
                PopupWindowManager::getInstance()->addPopupView(letter, false, true, nullptr);
            }
            unlockDelay = kOpenedWindowUnlockSeconds;
        } else if (second == "cityAttack") {
            if (SimCityAttack* prompt = SimCityAttack::create()) {
                PopupWindowManager::getInstance()->addPopupView(prompt, false, true, nullptr);
            }
            unlockDelay = kOpenedWindowUnlockSeconds;
        } else if (second == "changeName") {
            if (GuideChangeNameWindow* naming = GuideChangeNameWindow::create()) {
                PopupWindowManager::getInstance()->addPopupView(naming, false, true, nullptr);
            }
            unlockDelay = kOpenedWindowUnlockSeconds;
        } else if (second == "viplimit" && !checkInstructStep(currentStep)) {
            if (VipLimitTimeView* view = VipLimitTimeView::create()) {
                PopupWindowManager::getInstance()->addPopupView(view, false, true, nullptr);
            }
        }
        unlockSchedule();
        return;
    }
    // The target may not exist yet, for example while a window is still opening. The search
    // therefore repeats until getInstructPosNode finds the node and stops this timer itself.
    scheduler().schedule([this](float) { getInstructPosNode(); }, this, kPosNodeTimer, kTargetPollSeconds);
    unlockSchedule();
    // These regions are first searched for at the first tick of the timer. All other regions are
    // also tried at once, so a target that is already visible gets its cover without waiting.
    if (first != "BC") {
        getInstructPosNode();
    }
}

void InstructController::delayInstructAnimation(const std::string& seconds)
{
    const double wait = engine::String::toDouble(seconds) - kDelayPauseSeconds;
    // A delay that is shorter than the pause would give a zero or negative wait. The lower limit
    // keeps the call to next() on a timer in that case too.
    runOnce("stepNext", wait < kShortestDelaySeconds ? kShortestDelaySeconds : static_cast<float>(wait),
            [this] { next(); });
}

// --- triggers ------------------------------------------------------------------------------------------------------

void InstructController::checkPlayerAction(engine::Ref* object)
{
    if (currentStep.empty()) {
        return;
    }
    // The shadow animation belongs to the building the step points at. It is stopped before the
    // step can change, while targetNode still refers to that building.
    if (auto* build = dynamic_cast<MainCityBuild*>(targetNode.getObject())) {
        build->playStopShadowAni();
    }
    pushPopupTicks = 0;
    const auto* keyObject = dynamic_cast<const engine::String*>(object);
    // An object that is not a string gives an empty key. The comparisons below demand a non-empty
    // step value, so an empty key cannot advance the tutorial by matching an empty field.
    const std::string key = keyObject ? keyObject->getString() : std::string();
    const std::string region = stepValue(currentStep, "region");
    const std::string cartoon = stepValue(currentStep, "cartoon");
    const std::string tip = stepValue(currentStep, "lang_tips");
    if (!region.empty() && region == key) {
        next();
        return;
    }
    if ((!cartoon.empty() && cartoon == key) || (!tip.empty() && tip == key)) {
        next();
        return;
    }
    // A step such as "BU_423000_cd" can lose its purpose without its own key arriving, for
    // instance when the building finishes. Any action then moves on, provided that
    // checkInstructStep finds nothing left to wait for.
    if (region.find("BU_") != std::string::npos && region.find("_cd") != std::string::npos &&
        checkInstructStep(currentStep)) {
        next();
    }
}

void InstructController::dealBuildingRefresh(int buildingKey)
{
    if (buildingKey == 0) {
        return;
    }
    // A step must not start underneath an open window, so the key is kept for later. There is room
    // for one key only: a second building replaces the first.
    if (PopupWindowManager::getInstance()->getCurrentPopupView()) {
        pendingBuildingKey = buildingKey;
        return;
    }
    pendingBuildingKey = 0;
    const auto& buildings = WorldData::shared()->buildings;
    const auto building = buildings.find(buildingKey);
    if (building == buildings.end()) {
        return;
    }
    const int type = buildingKey / FunctionBuildingController::kKeyFactor;
    // Only the building that leads its type may start a step. If another one of the type has the
    // same or a higher level, the level was reached before: levels 5 and 5 stop here, 5 and 4 go
    // on.
    for (const auto& [key, other] : buildings) {
        if (key != buildingKey && key / FunctionBuildingController::kKeyFactor == type &&
            other.level >= building->second.level) {
            return;
        }
    }
    engine::Dictionary* steps = RVConfigAnalyzer::getInstance()->getGroupDictByKey("step");
    if (!steps) {
        return;
    }
    for (const auto& entry : *steps) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (!row || dict_read::integer(row, "trigger") != kTriggerLevel) {
            continue;
        }
        const int parameter = dict_read::integer(row, "trigger_para");
        const int level = parameter % kLevelModulus;
        // With "trigger_para" 403005 the level is 5, and the step starts for a building of type
        // 403000 that has just that level.
        if (type == parameter - level && building->second.level == level) {
            setInstruct(dict_read::text(row, "id"));
        }
    }
}

void InstructController::checkUpgrading(int buildingKey)
{
    const BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(buildingKey);
    if (!record) {
        return;
    }
    // The record is copied, so the values compared below do not depend on the pointer staying
    // valid.
    const BuildDataInfoFun building = *record;
    const int type = buildingKey / FunctionBuildingController::kKeyFactor;
    engine::Dictionary* steps = RVConfigAnalyzer::getInstance()->getGroupDictByKey("step");
    if (!steps || building.state != building_state::kUpgrading) {
        return;
    }
    for (const auto& entry : *steps) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (!row || dict_read::integer(row, "trigger") != kTriggerUpgrade) {
            continue;
        }
        std::vector<std::string> parameter;
        RVUsualMeths::splitStrByTag(dict_read::text(row, "trigger_para"), "|", parameter);
        // The parameter has the form "type|level": "403000|5" matches a 403000 building being
        // upgraded while its level is 5. Parameters with fewer than two parts are passed over, and
        // the first match ends the search.
        if (parameter.size() >= 2 && engine::String::toLong(parameter[0]) == type &&
            engine::String::toLong(parameter[1]) == building.level) {
            setInstruct(dict_read::text(row, "id"));
            return;
        }
    }
}

void InstructController::startScienceInstruct()
{
    InstructController* controller = share();
    // The flag marks the request as open until showSciencePanel takes it. It has to be set before
    // the timer runs, since showSciencePanel does nothing without it.
    controller->scienceGuidePending = true;
    controller->runOnce(kScienceTimer, kScienceGuidePauseSeconds,
                        [controller] { controller->goToMainWindow(nullptr); });
}

void InstructController::goToMainWindow(engine::Node*)
{
    // In the city the windows are closed first and the panel follows. Elsewhere the panel opens in
    // place if the research building is already known; if not, the player is sent to the city and
    // the request stays open.
    if (SceneNewManager::getInstance()->getCurrentSceneId() == kCityScene) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        showSciencePanel();
        return;
    }
    if (FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kResearchBuilding) != 0) {
        showSciencePanel();
        return;
    }
    // The city's building data call `showSciencePanel` once they have arrived.
    SceneNewManager::getInstance()->gotoSceneById(kCityScene, false, true, -1);
}

void InstructController::showSciencePanel()
{
    if (!scienceGuidePending) {
        return;
    }
    // The request is used up before the checks, so one that ends in a hint is not repeated when
    // the city data call this method again.
    scienceGuidePending = false;
    const int key = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kResearchBuilding);
    if (key == 0) {
        flyHint(kNoResearchBuildingKey);
        return;
    }
    const auto& buildings = WorldData::shared()->buildings;
    const auto building = buildings.find(key);
    // A building that is upgrading or otherwise not idle cannot be used for research, so the
    // player gets a hint instead of the list.
    if (building != buildings.end() && building->second.state != building_state::kIdle) {
        flyHint(kResearchBusyKey);
        return;
    }
    int attention = 0;
    for (int research : kParadeResearchIds) {
        // The first research at level 0 is pointed out. If all four have been learned, attention
        // stays 0 and the list opens without a marked cell.
        if (ScienceNewManager::getInstance()->getScienceLevelHandle(research) == 0) {
            attention = research;
            break;
        }
    }
    ScienceListWindow* window = ScienceListWindow::create(key);
    if (window && attention != 0) {
        window->setAttentionToCell(attention);
    }
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}
