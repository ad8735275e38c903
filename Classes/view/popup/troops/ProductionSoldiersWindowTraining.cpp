// The training panel of the soldier training window: the count controls, the largest count, the costs, the time,
// the gold prices, the checks of the two train buttons, the requests and what the window does with the replies.
#include "view/popup/troops/ProductionSoldiersWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/CountControls.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/troops/TrainingFigures.h"
#include "view/popup/troops/TrainingPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

using training_figures::kFoodType;
using training_figures::kGoldType;
using training_figures::kIronType;
using training_figures::kSilverType;
using training_figures::kWoodType;

namespace {

// The building whose para2 limits the whole army, counting the batch about to be trained.
constexpr int kMainBuilding = 400000000;
// The effect whose value is a percentage taken off all four costs.
constexpr int kCostEffect = 317;
constexpr int kTimeKindTraining = 2;
// One batch on the wall may hold no more than can be built in this many hours.
constexpr int kHoursPerBatch = 10;
// Four hours, the span behind the recommended wall count.
constexpr int kRecommendSeconds = 14400;
constexpr int kSecondsPerHour = 3600;
// How long a normal training request may go unanswered before startRefreshGame looks at it.
constexpr float kReplySeconds = 3.0F;
constexpr float kLabelGap = 3;
// Twelve digits go beyond 32 bits, so a typed number is read as int64_t and narrowed only after it
// has been limited.
constexpr int kMaxDigits = 12;
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kEnough(254, 251, 0);
const count_controls::SliderLook kSliderLook{
    .track = "jindutiao_up.png",
    .progress = "jindutiao_middle_2.png",
    .thumb = "button_tuodong.png",
    .trackSize = {250, 30},
    .trackPlace = {125, 25},
    .trackInsets = count_controls::Insets{25, 25, 8, 8},
    .progressWidth = 250,
    .progressPad = 4,
    .moveLimit = 20,
    .place = {-80, -6},
    .progressNudge = {17, 3},
};
const count_controls::FieldLook kFieldLook{
    .background = "tongyong_bg03.png",
    .size = {65, 30},
    .insets = count_controls::Insets{10, 10, 10, 10},
    .place = {35, 15},
    .touchPriority = ProductionSoldiersWindow::kTouchPriority,
    .maxLength = kMaxDigits,
    // A count of four digits with its comma fits inside the frame.
    .fontSize = 16,
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// The share of the base cost that is left after the reduction: an effect of 15 gives 0.85. An
// effect above 100, say 120, would give -0.2 and is raised to 0, so a cost never turns negative.
float costFactor()
{
    const double x = 1.0 - static_cast<double>(RVUsualMeths::getEffectValueById(kCostEffect, true)) / 100.0;
    return static_cast<float>(std::max(x, 0.0));
}

/// The four costs of a count, in the order wood, silver, iron, food, unrounded.
struct Costs {
    float wood = 0;
    float silver = 0;
    float iron = 0;
    float food = 0;
};

// Multiplies in 64 bits before the reduction: a cost of 50,000 for 100,000 pieces is
// 5,000,000,000, too much for int32_t. The values follow the member order of Costs, and stoneCost
// is the one that fills silver.
Costs costsOf(const troopsInfo& kind, int32_t count)
{
    const float x = costFactor();
    return {
        static_cast<float>(int64_t{kind.woodCost} * count) * x, static_cast<float>(int64_t{kind.stoneCost} * count) * x,
        static_cast<float>(int64_t{kind.ironCost} * count) * x, static_cast<float>(int64_t{kind.foodCost} * count) * x};
}

// Passes the same cost factor that costsOf uses, so the confirmation dialog and the request apply
// the reduction the panel shows.
training_panel::Shortfall shortfallOf(const troopsInfo& kind, int32_t count)
{
    return training_panel::shortfallOf(kind, count, costFactor());
}

int64_t wholeNumberOf(const std::string& text)
{
    return training_figures::wholeNumberOf(text, kMaxDigits);
}

} // namespace

void ProductionSoldiersWindow::buildCountControls()
{
    m_slider = count_controls::makeSlider(kSliderLook);
    if (m_slider) {
        m_slider->setName("m_slider");
        // A change of the slider's value reaches the panel only through this registration;
        // moveSliderHandler then turns it into a count.
        m_slider->addTargetWithActionForControlEvents(this, &ProductionSoldiersWindow::moveSliderHandler,
                                                      engine::ControlEvent::ValueChanged);
        if (m_sliderNode) {
            m_sliderNode->addChild(m_slider, 1);
        }
    }
    // Passing the window as delegate is what brings typing and return to editBoxTextChanged and
    // editBoxReturn.
    m_editBox = count_controls::makeNumberField(kFieldLook, this);
    if (m_editBox && m_useEditNode) {
        m_useEditNode->addChild(m_editBox);
    }
}

// --- counts and limits -----------------------------------------------------------------------------------------------

int32_t ProductionSoldiersWindow::getMaxTrain()
{
    // Soldiers: the building's para1 is the batch size, cut down so that army and batch together
    // stay within the main building's para2. With a batch of 500, an army of 9,800 and room for
    // 10,000, the result is 200; an army of 10,400 leaves 0, not -400.
    if (!m_isFort) {
        WorldData* world = WorldData::shared();
        const auto own = world->buildings.find(m_buildKey);
        // A building that is not in the world's list trains nothing.
        int32_t most = own == world->buildings.end() ? 0 : static_cast<int32_t>(own->second.para1);
        const int32_t army = ForcesController::getInstance()->getEntireArmy();
        const BuildDataInfoFun* main = FunctionBuildingController::getInstance()->getFuncBuildingById(kMainBuilding);
        const int32_t room = main ? static_cast<int32_t>(main->para2) : 0;
        if (room < most + army) {
            most = std::max(room - army, 0);
        }
        return most;
    }
    // The wall's room is shared, so the traps of every kind count against it, not just the chosen
    // kind.
    int64_t built = 0;
    for (const auto& [id, kind] : WorldData::shared()->trapKinds) {
        built += kind.freeCount;
    }
    // The smaller of ten hours of building and the free room: 120 by time, with 950 of 1,000
    // places taken, gives 50.
    const int64_t most = std::min<int64_t>(getFortCountByH(kHoursPerBatch), getMaxFort() - built);
    // Never below 1, so a full wall still reports 1. A caller can't tell from this result that the
    // wall is full; refreshTrainNumShow compares the built traps with the room itself.
    return static_cast<int32_t>(std::max<int64_t>(most, 1));
}

int32_t ProductionSoldiersWindow::getMaxFort()
{
    return training_figures::wallFortRoom();
}

int32_t ProductionSoldiersWindow::getFortCountByH(int32_t hours)
{
    // The hours are widened before the multiplication, so the seconds can't overflow 32 bits.
    return training_figures::fortsInSeconds(int64_t{hours} * kSecondsPerHour, getCurArmy());
}

int32_t ProductionSoldiersWindow::getFortRecommandCnt()
{
    return training_figures::fortsInSeconds(kRecommendSeconds, getCurArmy());
}

int32_t ProductionSoldiersWindow::getFortResTrainMax()
{
    // How many of the chosen kind the stocks can pay for, at the reduced costs.
    return training_figures::countTheStocksPay(getCurArmy(), costFactor());
}

int32_t ProductionSoldiersWindow::getTrainTime(int32_t count)
{
    return ForcesController::getInstance()->getProduceTime(count, getCurArmy(), m_buildKey);
}

int32_t ProductionSoldiersWindow::getLastGoldBuyCnt(int32_t fallback)
{
    // Soldiers are left out here and in writeLastGoldBuyCnt alike; remembered counts exist only
    // for the other kinds.
    if (getCurArmy().isSoldier) {
        return 0;
    }
    return training_figures::rememberedCount(m_curArmyId, fallback);
}

void ProductionSoldiersWindow::writeLastGoldBuyCnt(int32_t count)
{
    if (!getCurArmy().isSoldier) {
        training_figures::rememberCount(m_curArmyId, count);
    }
}

// --- the panel ---------------------------------------------------------------------------------------------------

void ProductionSoldiersWindow::refreshTrainNumShow(int32_t count)
{
    // From here on this is the count the train buttons send, so the prices below must be worked
    // out from the same value.
    m_trainCount = count;
    troopsInfo& kind = getCurArmy();
    const Costs costs = costsOf(kind, count);
    // Must be reset first: the checks below only ever set it, so a shortage at an earlier count
    // would otherwise stick.
    m_resLacking = false;
    int32_t gold = 0;
    // Tests one cost against its stock and adds the gold price of the missing part. A cost of
    // 1,250.5 against a stock of 1,000 buys 250, as the fraction is dropped. It has to run exactly
    // once per resource, or the gold is added twice.
    const auto lack = [&](float cost, int type) {
        const int32_t stock = training_figures::stockOf(type);
        if (cost <= static_cast<float>(stock)) {
            return false;
        }
        m_resLacking = true;
        gold += RVUsualMeths::getEnoughResGlodCntByType(type, static_cast<int32_t>(cost - static_cast<float>(stock)));
        return true;
    };
    // Wood is not displayed here, but its shortage still counts towards m_resLacking and the gold
    // price.
    lack(costs.wood, kWoodType);
    const auto showCost = [&](RVLabel* label, float cost, int type) {
        const bool shortOf = lack(cost, type);
        if (label) {
            label->setString(RV_ITOA_K(static_cast<int64_t>(cost)));
            label->setColor(shortOf ? kShort : kEnough);
        }
    };
    showCost(m_useStoneTxt, costs.silver, kSilverType);
    showCost(m_useIronTxt, costs.iron, kIronType);
    if (m_ironLabel && m_useIronTxt) {
        // The label sits just behind the number, whose width changes with the digits, so it is
        // placed only after the new text is set.
        m_ironLabel->setPositionX(m_useIronTxt->getPositionX() + m_useIronTxt->boundingBox().size.width + kLabelGap);
    }
    showCost(m_useFoodTxt, costs.food, kFoodType);
    if (m_foodLabel && m_useFoodTxt) {
        m_foodLabel->setPositionX(m_useFoodTxt->getPositionX() + m_useFoodTxt->boundingBox().size.width + kLabelGap);
    }
    if (m_editBox) {
        // Overwrites what was typed with the count in force: 9000 typed with a maximum of 500
        // comes back as 500.
        m_editBox->setText(RV_CMD_ITOA(int64_t{count}));
    }
    const int32_t seconds = getTrainTime(count);
    if (m_timeTxt) {
        m_timeTxt->setString(RVUsualMeths::timeLeftToCountDown(seconds, ":"));
    }
    if (m_ownNumTxt) {
        // Troops on the march count as owned, not only the free ones.
        m_ownNumTxt->setString(RV_CMD_ITOA_L(kind.freeCount + kind.marchCount));
    }
    if (m_btnUseGoldTxt) {
        // The same two parts that train() adds up for mode 1: the price of the time and the price
        // of the missing resources. A change to one sum has to be made in the other too.
        m_btnUseGoldTxt->setString(RV_ITOA(RVUsualMeths::getEnoughGoldCntByTime(seconds, kTimeKindTraining) + gold));
    }
    bool blocked = false;
    if (m_isFort) {
        int64_t built = 0;
        for (const auto& [id, trap] : WorldData::shared()->trapKinds) {
            built += trap.freeCount;
        }
        // Needed because getMaxTrain returns at least 1 for the wall and so can't signal that it
        // is full.
        blocked = built >= getMaxFort();
    }
    const bool enabled = getMaxTrain() > 0 && !isLocked(kind) && !blocked;
    // Even a kind that could be trained stays disabled while the window has a queue.
    setTrainEnabled(enabled && m_queueId == kNoQueue);
}

void ProductionSoldiersWindow::moveSliderTo(int32_t count)
{
    const int32_t most = getMaxTrain();
    // Without a slider the count goes straight to the panel, raised to at least 1; train() applies
    // the maximum when it sends.
    if (!m_slider) {
        m_sliderCount.forget();
        refreshTrainNumShow(std::max(count, 1));
        return;
    }
    if (most <= 0) {
        // Nothing can be trained: the slider stands at its end and the count shows 1.
        m_sliderCount.moveTo(*m_slider, 1, 1, [this](int32_t n) { refreshTrainNumShow(n); });
        return;
    }
    // The callback refreshes the panel with the count that results, so callers need not call
    // refreshTrainNumShow themselves.
    m_sliderCount.moveTo(*m_slider, count, most, [this](int32_t n) { refreshTrainNumShow(n); });
}

void ProductionSoldiersWindow::moveSliderHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // The maximum is asked anew on each change, because it depends on the current army or the
    // traps already built.
    m_sliderCount.onChanged(m_slider, getMaxTrain(), [this](int32_t n) { refreshTrainNumShow(n); });
}

void ProductionSoldiersWindow::onAddClickHandler()
{
    // Starts from the shown count, not from the text in the field, so digits typed but not
    // returned are dropped.
    moveSliderTo(training_panel::countAfterAdd(m_trainCount, getMaxTrain()));
}

void ProductionSoldiersWindow::onReduceClickHandler()
{
    moveSliderTo(training_panel::countAfterReduce(m_trainCount));
}

void ProductionSoldiersWindow::cmdStringToNorm(std::string& text)
{
    if (!text.empty()) {
        // remove() moves the kept characters to the front and returns the new end; erase() cuts
        // off the rest. "1,250" becomes "1250".
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    }
}

void ProductionSoldiersWindow::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    training_panel::keepWholeNumber(box, text, kMaxDigits);
}

int32_t ProductionSoldiersWindow::fieldCount()
{
    const std::string text = m_editBox ? m_editBox->getText() : std::string();
    // An empty field counts as 1. With a maximum of 500, "0" also gives 1 and "9000" gives 500.
    int64_t count = text.empty() ? 1 : wholeNumberOf(text);
    count = std::max<int64_t>(count, 1);
    // The upper bound is itself at least 1: with a maximum of 0 the result is 1, not 0. The limit
    // is applied before narrowing, so a twelve-digit number can't wrap.
    return static_cast<int32_t>(std::min<int64_t>(count, std::max(getMaxTrain(), 1)));
}

void ProductionSoldiersWindow::editBoxReturn(engine::EditBox* /*box*/)
{
    moveSliderTo(fieldCount());
}

void ProductionSoldiersWindow::showChosenCount()
{
    if (m_editBox) {
        m_editBox->setText(RV_CMD_ITOA(int64_t{m_trainCount}));
    }
}

// --- training ----------------------------------------------------------------------------------------------------

void ProductionSoldiersWindow::showBusyQueuePanel(const std::string& key)
{
    // The callback holds its own reference to the window, so the window is still there when the
    // panel calls back.
    training_panel::showBusyQueue(key,
                                  [self = SafeObject<ProductionSoldiersWindow>(this)] { self->gotoCDPanel(nullptr); });
}

void ProductionSoldiersWindow::onTrainBtnClickHandler()
{
    if (m_isRequesting) {
        return;
    }
    // Puts the field back to the chosen count before anything is sent, so the player sees the
    // number that is really trained.
    showChosenCount();
    if (!checkEmptyQuene()) {
        showBusyQueuePanel("220112");
        return;
    }
    // Enough of everything: train without asking. Otherwise the dialog lists what is missing and
    // its gold price, and training goes on only through confirmCallBackHandler.
    if (!m_resLacking) {
        train(0);
        return;
    }
    // Limited just as train() limits it, so that the dialog prices the count that will be sent.
    const int32_t count = std::min(m_trainCount, getMaxTrain());
    const training_panel::Shortfall missing = shortfallOf(getCurArmy(), count);
    const std::string prompt = m_isFort ? langText("220159") : "";
    const std::string button = m_isFort ? langText("220124") : "";
    if (DialogComfirmWindow* dialog =
            DialogComfirmWindow::create(missing.food, missing.wood, missing.iron, missing.silver, 0, missing.gold, 0,
                                        this, &ProductionSoldiersWindow::confirmCallBackHandler, prompt, button)) {
        PopupWindowManager::getInstance()->addPopupView(dialog, false, true, nullptr);
    }
}

void ProductionSoldiersWindow::onImmediateBtnClickHandler()
{
    // There is no queue check here, and train() makes one only for mode 0: instant training does
    // not wait for a free queue.
    if (!m_isRequesting) {
        showChosenCount();
        train(1);
    }
}

void ProductionSoldiersWindow::confirmCallBackHandler()
{
    // Goes through all of train() again, so the queue, the count and the shortage are worked out
    // afresh, should they have changed while the dialog was open.
    train(0);
}

bool ProductionSoldiersWindow::checkEmptyQuene() const
{
    // Asks about the building's queue at this moment instead of relying on m_queueId.
    return training_panel::queueIsFree(m_buildKey);
}

void ProductionSoldiersWindow::train(int mode)
{
    // Checked here as well as in the button handler, since the confirmation dialog calls train()
    // directly.
    if (mode == 0 && !checkEmptyQuene()) {
        showBusyQueuePanel("220112");
        return;
    }
    if (m_curArmyId.empty()) {
        return;
    }
    // The count the panel shows and prices is what is sent and charged; a typed count becomes it on its return.
    const int32_t count = std::min(m_trainCount, getMaxTrain());
    troopsInfo& kind = getCurArmy();
    const training_panel::Shortfall missing = shortfallOf(kind, count);
    if (mode == 2) {
        maxInstantCallBack();
        return;
    }
    const int32_t seconds = getTrainTime(count);
    // A maximum of 0 makes the count 0, and then no request is sent.
    if (count <= 0) {
        return;
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // The request names the highest-level building of this type, not necessarily the one the
    // window was opened for. If none is found, the type comes from the key and the position is 0.
    const BuildDataInfoFun* building =
        buildings->getFuncBuildingById(buildings->getMaxLvBuildingByType(m_buildKey / 1000));
    DceBaseModify request = training_panel::trainingRequest(m_buildKey, building ? building->type : m_buildKey / 1000,
                                                            building ? building->pos : 0, m_curArmyId, count);
    if (mode == 1) {
        // Instant training pays for the time and for the missing resources in one sum; if the
        // player has less gold, only the pay hint appears and nothing is sent.
        const int32_t gold = RVUsualMeths::getEnoughGoldCntByTime(seconds, kTimeKindTraining) + missing.gold;
        if (!RVUsualMeths::getResIsEnoughByType(kGoldType, gold)) {
            YesNoPanel::gotoPanelPayTips();
            return;
        }
        training_panel::showWaiting(m_waitingPanel, m_immediateBtn);
        writeLastGoldBuyCnt(count);
        // Set before sending, because immediatelyFinishHandler records this count when the reply
        // arrives.
        m_lastTrainCount = count;
        // isSoldier picks the operation, troops or traps. This path starts no late-reply timer.
        training_panel::sendTraining(request, kind.isSoldier ? BaseOp::TrainTroopsAtOnce : BaseOp::BuildTrapsAtOnce,
                                     gold);
        m_isRequesting = true;
        return;
    }
    m_lastTrainCount = count;
    // In normal training a count is remembered only if gold had to fill a shortage.
    if (missing.gold > 0) {
        writeLastGoldBuyCnt(count);
    }
    m_waitNormalReply = true;
    if (!RVUsualMeths::getResIsEnoughByType(kGoldType, missing.gold)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    m_isRequesting = true;
    training_panel::showWaiting(m_waitingPanel, m_immediateBtn);
    // The gold sent here covers the missing resources alone; the time is waited out in the queue.
    training_panel::sendTraining(request, kind.isSoldier ? BaseOp::TrainTroops : BaseOp::BuildTraps, missing.gold);
    // Starts the check for a late reply. It runs even after a quick answer, but then finds
    // m_waitNormalReply cleared and does nothing.
    scheduleOnce(&ProductionSoldiersWindow::startRefreshGame, kReplySeconds);
}

void ProductionSoldiersWindow::maxInstantCallBack()
{
    PopupWindowManager::getInstance()->goBackPopupView(this);
}

void ProductionSoldiersWindow::gotoCDPanel(engine::Ref* /*object*/)
{
    if (m_timeoutPanelShown) {
        return;
    }
    // Also disarms the pending startRefreshGame, so no late-reply panel follows an answered
    // request.
    m_waitNormalReply = false;
    m_isRequesting = false;
    // Adds to the traps or the soldiers, depending on the mode, and uses the count that was sent,
    // not the one now on the slider.
    training_panel::recordTraining(m_isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds,
                                   m_curArmyId, m_lastTrainCount);
    // Going back may free the window: keep it and what it posts.
    SafeObject<ProductionSoldiersWindow> keep = this;
    const int buildKey = m_buildKey;
    PopupWindowManager::getInstance()->goBackPopupView();
    // False marks a training that went into the queue; immediatelyFinishHandler passes true for
    // one that is already done.
    training_panel::tellBuilding(buildKey, false);
    bus()->postNotification("guide_index_change", engine::String::create("SO_train"));
}

void ProductionSoldiersWindow::immediatelyFinishHandler(engine::Ref* /*object*/)
{
    bus()->postNotification("guide_index_change", engine::String::create("SO_train"));
    // m_waitNormalReply is left alone, as only normal training sets it.
    m_isRequesting = false;
    training_panel::recordTraining(m_isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds,
                                   m_curArmyId, m_lastTrainCount);
    training_panel::tellBuilding(m_buildKey, true);
}

void ProductionSoldiersWindow::trainingRefused(engine::Ref* /*object*/)
{
    // A refused request posts none of the replies: free the buttons again.
    m_isRequesting = false;
    // Without this the timer of the refused request would still announce a late reply.
    m_waitNormalReply = false;
    removeWaitingPanel();
}

void ProductionSoldiersWindow::startRefreshGame(float /*seconds*/)
{
    // Nothing to report if the reply has arrived or was a refusal, or if a late-reply panel is
    // already open.
    if (!m_waitNormalReply || m_timeoutPanelShown) {
        return;
    }
    training_panel::showLateReply("E100005",
                                  [self = SafeObject<ProductionSoldiersWindow>(this)] { self->refreshGame(nullptr); });
    m_timeoutPanelShown = true;
}

void ProductionSoldiersWindow::refreshGame(engine::Ref* /*object*/)
{
    // Called back from the late-reply panel. Clearing the flag lets gotoCDPanel act again and
    // allows a panel for a later request; nothing is sent or reloaded here.
    m_timeoutPanelShown = false;
}

void ProductionSoldiersWindow::refreshTest(engine::Ref* /*object*/)
{
    m_timeoutPanelShown = false;
}
