/*
 * Runs the tutorial one current step at a time, the empty step meaning idle. start(), next(),
 * doNextInstruct() and willInstruct() lead to setInstruct(), which saves progress where due,
 * clears away the old step's timers, view and target, and then skips, ends or runs the new step. A
 * tick registered in onEnter() retries a step that an open popup held back and lets queued popups
 * show once the tutorial is idle. purgeInstructData() resets the run so that start() can begin
 * again.
 */
#include "controller/guide/InstructController.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/guide/GuideWindow.h"
#include "view/popup/BasePopWindow.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace {

constexpr const char* kGuideIndexChange = "guide_index_change";
constexpr const char* kGuideEnd = "guide_end";
constexpr const char* kTickKey = "instructTick";
/// Popups queued behind the tutorial show on the second idle tick.
constexpr int kIdleTicksBeforePopups = 2;
constexpr int kNextMarkOffset = 2;

InstructController* g_instance = nullptr;

engine::Scheduler& scheduler()
{
    return engine::Director::getInstance().getScheduler();
}

long long stepNumber(const std::string& step)
{
    return engine::String::toLong(step);
}

} // namespace

InstructController* InstructController::share()
{
    if (!g_instance) {
        g_instance = InstructController::create();
        // The global is a plain pointer and the node may stay without a parent for a while, so
        // this reference keeps it alive.
        g_instance->retain();
    }
    // Asked before the root scene stands, it hangs itself under it at the first call after.
    if (!g_instance->getParent()) {
        if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(kRootLayerLevel)) {
            layer->addChild(g_instance, kZOrder);
        }
    }
    return g_instance;
}

bool InstructController::init()
{
    return Node::init();
}

void InstructController::onEnter()
{
    Node::onEnter();
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &InstructController::checkPlayerAction, kGuideIndexChange);
    scheduler().schedule([this](float dt) { onEnterFrame(dt); }, this, kTickKey, kTickSeconds);
}

void InstructController::onExit()
{
    // Undoes both registrations of onEnter(), which hold this; otherwise entering again would
    // register them on top of the old ones.
    scheduler().unschedule(this, kTickKey);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kGuideIndexChange);
    Node::onExit();
}

std::string InstructController::stepValue(const std::string& stepId, const std::string& attribute)
{
    if (stepId.empty()) {
        return {};
    }
    return RVUsualMeths::getPropValueByPropName(stepId, attribute);
}

std::vector<std::string> InstructController::splitRegion(const std::string& region)
{
    std::vector<std::string> parts;
    if (!region.empty()) {
        RVUsualMeths::splitStrByTag(region, "_", parts);
    }
    return parts;
}

bool InstructController::start()
{
    if (started) {
        return true;
    }
    started = true;
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Level 1 without experience starts at kFirstStep whatever step was saved; other players
    // resume from the saved one. The method answers false only when it has just handed over a
    // non-empty step.
    const std::string first = player.level == 1 && player.exp == 0 ? std::string(kFirstStep) : m_serverGuideId;
    setInstruct(first);
    if (first.empty()) {
        return true;
    }
    if (MainCityScene* city = MainCityScene::current()) {
        city->removeAllNpcEvent();
    }
    return false;
}

void InstructController::setInstruct(const std::string& requested)
{
    const std::string stepId = requested == "0" ? std::string() : requested;
    // The empty step is exempt from the repeat check, so ending an idle tutorial runs the closing
    // work and posts guide_end again.
    if (!stepId.empty() && stepId == currentStep) {
        return;
    }
    currentStep = stepId;
    if (stepValue(stepId, "mark") == "1" || stepId.empty()) {
        saveCurrStepToRegion();
    }
    if (stepId.empty() && deferredLevelUpPanel) {
        PopupWindowManager::getInstance()->addPopupView(deferredLevelUpPanel, false, true, nullptr);
        removeLevelUpPanel();
    }
    cancelStepTimers();
    dropGuideView();
    dropTarget();
    if (!currentStep.empty()) {
        // A step with neither region nor next_step ends the tutorial, as does a skipped step whose
        // skip_to is empty. The nested call does all the work for its own step, hence the return
        // before the closing work below.
        if (stepValue(currentStep, "region").empty() && stepValue(currentStep, "next_step").empty()) {
            setInstruct("");
        } else if (checkInstructStep(currentStep)) {
            setInstruct(stepValue(currentStep, "skip_to"));
        } else {
            doInstruct();
        }
        return;
    }
    if (MainCityScene* city = MainCityScene::current()) {
        city->dealUnMoveScence(false);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kGuideEnd);
}

void InstructController::next(float)
{
    const std::string following = stepValue(currentStep, "next_step");
    // The mark is the current number plus 2, so 3070001 gives "3070003", whatever next_step says.
    saveInstructStep(std::to_string(stepNumber(currentStep) + kNextMarkOffset));
    setInstruct(following);
}

void InstructController::doNextInstruct(int limit, int step)
{
    // The limit is exclusive: with 3070100, a running step 3070099 jumps and 3070100 stays. An
    // idle tutorial is not started by this.
    if (isInEmpiral() && stepNumber(currentStep) < limit) {
        setInstruct(std::to_string(step));
    }
}

void InstructController::saveCurrStepToRegion()
{
    m_serverGuideId = currentStep;
    // Ending the tutorial only clears the held id; no request is sent for the empty step.
    if (currentStep.empty()) {
        return;
    }
    DceBaseModify request;
    request.set_type(kSaveStepType);
    request.set_guidestep(static_cast<int32_t>(stepNumber(currentStep)));
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
}

void InstructController::saveInstructStep(const std::string& mark)
{
    RVUsualMeths::saveStep(mark);
}

bool InstructController::hasInstruct() const
{
    const GuideWindow* guide = guideWindow();
    return guide && guide->getModelLayer();
}

bool InstructController::isFinishForce() const
{
    const GuideWindow* guide = guideWindow();
    if (currentStep.empty() || !guide) {
        return true;
    }
    return !guide->m_forceGuide;
}

GuideWindow* InstructController::guideWindow() const
{
    // setGView() accepts any node, so a view of another class also answers null here.
    return dynamic_cast<GuideWindow*>(m_guideView.getObject());
}

void InstructController::addLevelUpPanel(BasePopWindow* window)
{
    deferredLevelUpPanel = window;
}

void InstructController::removeLevelUpPanel()
{
    deferredLevelUpPanel = nullptr;
}

void InstructController::willInstruct(std::string stepId)
{
    // Taken by value: the tick hands in the held step itself, which is cleared below.
    if (stepId.empty()) {
        return;
    }
    if (PopupWindowManager::getInstance()->getCurrentPopupView()) {
        // Only one step is held: a later request replaces it, and the tick tries again every 0.1
        // seconds until no popup is open.
        pendingStep = stepId;
        return;
    }
    pendingStep.clear();
    setInstruct(stepId);
}

void InstructController::onEnterFrame(float)
{
    // Comes before the idle check, so a step that starts in this tick still keeps the queued
    // popups back.
    willInstruct(pendingStep);
    dealBuildingRefresh(pendingBuildingKey);
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    if (currentStep.empty() && !popups->getPushPopEnabled()) {
        if (++pushPopupTicks >= kIdleTicksBeforePopups) {
            pushPopupTicks = 0;
            popups->setPushPopEnabled(true);
            popups->showPushPop();
        }
    }
}

void InstructController::purgeInstructData()
{
    // Clearing this lets start() run again. The saved server step and the login step are kept, and
    // neither a save nor guide_end is triggered.
    started = false;
    cancelStepTimers();
    dropGuideView();
    if (targetNode) {
        targetNode = nullptr;
        PopupWindowManager::getInstance()->setPushPopEnabled(true);
        PopupWindowManager::getInstance()->showPushPop();
    }
    currentStep.clear();
    pendingStep.clear();
    scienceGuidePending = false;
    foodTileIndex = -1;
    monsterTileIndex = -1;
    pendingBuildingKey = 0;
    deferredLevelUpPanel = nullptr;
    moveWorldCamera = true;
    cameraMovePending = false;
}

void InstructController::dropGuideView()
{
    if (m_guideView) {
        m_guideView->removeFromParent();
        m_guideView = nullptr;
    }
}

void InstructController::dropTarget()
{
    targetNode = nullptr;
}
