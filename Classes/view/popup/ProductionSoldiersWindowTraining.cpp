// The training panel of the soldier training window: the count controls, the largest count, the costs, the time,
// the gold prices, the checks of the two train buttons, the requests and what the window does with the replies.
#include "view/popup/ProductionSoldiersWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/guiExt/CountControls.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/TrainingFigures.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMainBuilding = 400000000;
constexpr int kCostEffect = 317;
constexpr int kWoodType = 0;
constexpr int kFoodType = 1;
constexpr int kIronType = 2;
constexpr int kSilverType = 3;
constexpr int kGoldType = 5;
constexpr int kTimeKindTraining = 2;
constexpr int kHoursPerBatch = 10;
// Four hours, the span behind the recommended count of traps.
constexpr int kRecommendSeconds = 14400;
constexpr int kSecondsPerHour = 3600;
constexpr int kWaitingOpacity = 64;
constexpr float kReplySeconds = 3.0F;
constexpr float kLabelGap = 3;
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
/// The number field answers before the page's shade, which takes the touches at the window's own priority.
const count_controls::FieldLook kFieldLook{
    .background = "tongyong_bg03.png",
    .size = {65, 30},
    .insets = count_controls::Insets{10, 10, 10, 10},
    .place = {35, 15},
    .touchPriority = 1,
    .maxLength = kMaxDigits,
    .fontSize = 18,
    .fontColour = engine::Color3B(74, 46, 20),
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// The share of the cost left after the reduction effect: an effect of 20 gives 0.8. An effect of
// 100 or more gives 0, so a cost never turns negative.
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

Costs costsOf(const troopsInfo& kind, int32_t count)
{
    // Each product is formed in 64 bits before it becomes a float. A unit cost of 3000 for
    // 1,000,000 units is 3,000,000,000, which a 32-bit integer cannot hold.
    const float x = costFactor();
    return {
        static_cast<float>(int64_t{kind.woodCost} * count) * x, static_cast<float>(int64_t{kind.stoneCost} * count) * x,
        static_cast<float>(int64_t{kind.ironCost} * count) * x, static_cast<float>(int64_t{kind.foodCost} * count) * x};
}

/// What the request carries: the truncated costs and, for each resource short of them, what is missing and its gold.
struct Shortfall {
    int32_t wood = 0;
    int32_t silver = 0;
    int32_t iron = 0;
    int32_t food = 0;
    int32_t gold = 0;
};

// Prices the gap between costs and stocks. A wood cost of 1200.7 against a stock of 1000 is cut to
// 1200, so 200 is reported as missing and the gold for 200 is added. A resource that is covered
// stays 0 and adds no gold.
Shortfall shortfallOf(const troopsInfo& kind, int32_t count)
{
    const Costs costs = costsOf(kind, count);
    Shortfall out;
    const std::array<std::pair<int, float>, 4> order{
        {{kWoodType, costs.wood}, {kSilverType, costs.silver}, {kIronType, costs.iron}, {kFoodType, costs.food}}};
    for (const auto& [type, cost] : order) {
        const auto whole = static_cast<int32_t>(cost);
        const int32_t stock = training_figures::stockOf(type);
        if (stock >= whole) {
            continue;
        }
        const int32_t missing = whole - stock;
        out.gold += RVUsualMeths::getEnoughResGlodCntByType(type, missing);
        (type == kWoodType     ? out.wood
         : type == kSilverType ? out.silver
         : type == kIronType   ? out.iron
                               : out.food) = missing;
    }
    return out;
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
        // Dragging and the window's own setValue calls both arrive at moveSliderHandler, which
        // tells them apart by m_pendingCount and m_ignoreSliderEvent.
        m_slider->addTargetWithActionForControlEvents(this, &ProductionSoldiersWindow::moveSliderHandler,
                                                      engine::ControlEvent::ValueChanged);
        if (m_sliderNode) {
            m_sliderNode->addChild(m_slider, 1);
        }
    }
    m_editBox = count_controls::makeNumberField(kFieldLook, this);
    if (m_editBox && m_useEditNode) {
        m_useEditNode->addChild(m_editBox);
    }
}

// --- counts and limits -----------------------------------------------------------------------------------------------

int32_t ProductionSoldiersWindow::getMaxTrain()
{
    if (!m_isFort) {
        // For soldiers the limit is para1 of this building, cut to the room the main building's
        // para2 leaves beside the whole army. With para1 200, an army of 900 and room for 1000,
        // the sum 1100 is too much and 100 remain. An unknown building of either kind brings the
        // limit to 0.
        WorldData* world = WorldData::shared();
        const auto own = world->buildings.find(m_buildKey);
        int32_t most = own == world->buildings.end() ? 0 : static_cast<int32_t>(own->second.para1);
        const int32_t army = ForcesController::getInstance()->getEntireArmy();
        const BuildDataInfoFun* main = FunctionBuildingController::getInstance()->getFuncBuildingById(kMainBuilding);
        const int32_t room = main ? static_cast<int32_t>(main->para2) : 0;
        if (room < most + army) {
            most = std::max(room - army, 0);
        }
        return most;
    }
    int64_t built = 0;
    for (const auto& [id, kind] : WorldData::shared()->trapKinds) {
        built += kind.freeCount;
    }
    // For traps the limit is the smaller of ten hours' work and the room left on the wall: 50 in
    // ten hours, with 280 of 300 places taken, gives 20. The result is at least 1 even on a full
    // wall, so a caller that must know whether the wall is full has to compare the counts itself,
    // as refreshTrainNumShow does.
    const int64_t most = std::min<int64_t>(getFortCountByH(kHoursPerBatch), getMaxFort() - built);
    return static_cast<int32_t>(std::max<int64_t>(most, 1));
}

int32_t ProductionSoldiersWindow::getMaxFort()
{
    return training_figures::wallFortRoom();
}

int32_t ProductionSoldiersWindow::getFortCountByH(int32_t hours)
{
    // Hours become seconds in 64 bits before the shared calculation, so 10 hours are passed on as
    // 36000.
    return training_figures::fortsInSeconds(int64_t{hours} * kSecondsPerHour, getCurArmy());
}

int32_t ProductionSoldiersWindow::getFortRecommandCnt()
{
    return training_figures::fortsInSeconds(kRecommendSeconds, getCurArmy());
}

int32_t ProductionSoldiersWindow::getFortResTrainMax()
{
    // Passes the same cost factor that costsOf applies, so this count rests on the reduced prices
    // the panel shows.
    return training_figures::countTheStocksPay(getCurArmy(), costFactor());
}

int32_t ProductionSoldiersWindow::getTrainTime(int32_t count)
{
    return ForcesController::getInstance()->getProduceTime(count, getCurArmy(), m_buildKey);
}

int32_t ProductionSoldiersWindow::getLastGoldBuyCnt(int32_t fallback)
{
    // Counts are remembered for traps only. For a soldier kind the result is 0 and the fallback is
    // ignored.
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
    // Everything on the panel that depends on the count is redrawn from this one number. The
    // method also leaves state for the buttons: m_trainCount is what a normal training starts
    // from, and m_resLacking decides whether the train button asks for confirmation first.
    m_trainCount = count;
    troopsInfo& kind = getCurArmy();
    const Costs costs = costsOf(kind, count);
    // Must be cleared before the costs are tested, because the test below only ever sets it.
    m_resLacking = false;
    int32_t gold = 0;
    // Does more than answer: a lacking resource also sets m_resLacking and adds its price to the
    // gold. Call it exactly once for each resource, or the gold on the button is counted twice.
    const auto lack = [&](float cost, int type) {
        const int32_t stock = training_figures::stockOf(type);
        if (cost <= static_cast<float>(stock)) {
            return false;
        }
        m_resLacking = true;
        gold += RVUsualMeths::getEnoughResGlodCntByType(type, static_cast<int32_t>(cost - static_cast<float>(stock)));
        return true;
    };
    // Wood has no label here, but a lack of it must still count towards the gold and the
    // confirmation.
    lack(costs.wood, kWoodType);
    const auto showCost = [&](RVLabel* label, float cost, int type) {
        // Tested before the label is looked at, so a layout without the label still gets the right
        // price.
        const bool shortOf = lack(cost, type);
        if (label) {
            label->setString(RV_ITOA_K(static_cast<int64_t>(cost)));
            label->setColor(shortOf ? kShort : kEnough);
        }
    };
    showCost(m_useStoneTxt, costs.silver, kSilverType);
    showCost(m_useIronTxt, costs.iron, kIronType);
    if (m_ironLabel && m_useIronTxt) {
        // The next label is placed by the width of the cost text, so this has to follow showCost,
        // which sets that text.
        m_ironLabel->setPositionX(m_useIronTxt->getPositionX() + m_useIronTxt->boundingBox().size.width + kLabelGap);
    }
    showCost(m_useFoodTxt, costs.food, kFoodType);
    if (m_foodLabel && m_useFoodTxt) {
        m_foodLabel->setPositionX(m_useFoodTxt->getPositionX() + m_useFoodTxt->boundingBox().size.width + kLabelGap);
    }
    if (m_editBox) {
        m_editBox->setText(RV_CMD_ITOA(int64_t{count}));
    }
    // One time figure feeds both the countdown text and the gold price, so the two cannot
    // disagree.
    const int32_t seconds = getTrainTime(count);
    if (m_timeTxt) {
        m_timeTxt->setString(RVUsualMeths::timeLeftToCountDown(seconds, ":"));
    }
    if (m_ownNumTxt) {
        m_ownNumTxt->setString(RV_CMD_ITOA_L(kind.freeCount + kind.marchCount));
    }
    if (m_btnUseGoldTxt) {
        // The price of finishing at once is the gold for the time plus the gold for lacking
        // resources: 40 and 15 show as 55. train(1) forms the same sum for its request.
        m_btnUseGoldTxt->setString(RV_ITOA(RVUsualMeths::getEnoughGoldCntByTime(seconds, kTimeKindTraining) + gold));
    }
    bool blocked = false;
    // getMaxTrain never falls below 1 for traps, so a full wall has to be found here by its own
    // count.
    if (m_isFort) {
        int64_t built = 0;
        for (const auto& [id, trap] : WorldData::shared()->trapKinds) {
            built += trap.freeCount;
        }
        blocked = built >= getMaxFort();
    }
    const bool enabled = getMaxTrain() > 0 && !isLocked(kind) && !blocked;
    // A queue already attached to the window keeps training off even when the count, the lock and
    // the wall would allow it.
    setTrainEnabled(enabled && m_queueId == kNoQueue);
}

void ProductionSoldiersWindow::moveSliderTo(int32_t count)
{
    const int32_t most = getMaxTrain();
    // Without a slider or a positive limit no position can be worked out, so the panel is drawn
    // directly with a count of at least 1.
    if (!m_slider || most <= 0) {
        m_pendingCount = -1;
        refreshTrainNumShow(std::max(count, 1));
        return;
    }
    // Stored before setValue, since the handler may run inside that call and takes the count from
    // here. A count of 30 with a limit of 120 puts the slider at 0.25, and the handler then shows
    // exactly 30. The handler resets the field to -1, which is how the check below knows that the
    // redraw has already happened.
    m_pendingCount = std::clamp(count, 1, most);
    m_slider->setValue(static_cast<float>(m_pendingCount) / static_cast<float>(most));
    if (m_pendingCount >= 0) {
        // The slider stood there already and raised no event.
        const int32_t kept = m_pendingCount;
        m_pendingCount = -1;
        refreshTrainNumShow(kept);
    }
}

void ProductionSoldiersWindow::moveSliderHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Swallows the one event caused by the correction further down, which draws the panel itself.
    if (m_ignoreSliderEvent) {
        m_ignoreSliderEvent = false;
        return;
    }
    if (m_pendingCount >= 0) {
        // Set by the window: the whole number it meant, not the float's product, which may fall just short.
        const int32_t kept = m_pendingCount;
        m_pendingCount = -1;
        refreshTrainNumShow(kept);
        return;
    }
    const int32_t most = getMaxTrain();
    // For a drag the position is scaled to the limit and cut to a whole number: 0.5 of 99 is 49.5
    // and gives 49.
    auto count = static_cast<int32_t>((m_slider ? m_slider->getValue() : 0) * static_cast<float>(most));
    if (count < 1) {
        // Raised before setValue because the event may come back into this method during the call.
        // The float product of 1/most and most may fall just short of 1, which would lead the
        // nested call into this branch again.
        m_ignoreSliderEvent = true;
        if (m_slider) {
            // Puts the thumb where a count of 1 belongs, at 0.02 for a limit of 50. Without a
            // positive limit it goes to the far end, which also avoids a division by zero.
            m_slider->setValue(most < 1 ? 1.0F : 1.0F / static_cast<float>(most));
        }
        // A slider already there raises no event to swallow.
        m_ignoreSliderEvent = false;
        count = 1;
    }
    refreshTrainNumShow(count);
}

void ProductionSoldiersWindow::onAddClickHandler()
{
    const int32_t most = getMaxTrain();
    // The old count is cut to the limit first, since the limit may have dropped meanwhile. A count
    // of 80 with a limit of 50 becomes 51 and then 50. With a limit of 0, moveSliderTo still shows
    // 1.
    moveSliderTo(std::min(std::min(m_trainCount, most) + 1, most));
}

void ProductionSoldiersWindow::onReduceClickHandler()
{
    // Counts below 2 are taken as 1, so the next step gives 0 and is raised to 1 again.
    const int32_t count = m_trainCount < 2 ? 1 : m_trainCount;
    moveSliderTo(std::max(count - 1, 1));
}

void ProductionSoldiersWindow::cmdStringToNorm(std::string& text)
{
    // Strips the grouping commas in place, so "1,250" becomes "1250".
    if (!text.empty()) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    }
}

void ProductionSoldiersWindow::editBoxTextChanged(engine::EditBox* box, const std::string& text)
{
    if (!box) {
        return;
    }
    std::string digits;
    // Only the digits survive: "1a2b" is read as 12 and a minus sign is dropped. The limit is not
    // applied while typing but in fieldCount.
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    const int64_t value = digits.empty() ? 0 : wholeNumberOf(digits);
    const std::string shown = RV_CMD_ITOA(value);
    // The box is written only when its text differs from the formatted number, so text already in
    // that form is left alone.
    if (shown != text) {
        box->setText(shown);
    }
}

int32_t ProductionSoldiersWindow::fieldCount()
{
    const std::string text = m_editBox ? m_editBox->getText() : std::string();
    // An empty field, like a missing one, counts as 1.
    int64_t count = text.empty() ? 1 : wholeNumberOf(text);
    count = std::max<int64_t>(count, 1);
    // Limited while still in 64 bits, because a long entry would not fit the 32-bit result. With a
    // limit of 200 an entry of 500 gives 200, and with a limit of 0 the result is still 1.
    return static_cast<int32_t>(std::min<int64_t>(count, std::max(getMaxTrain(), 1)));
}

void ProductionSoldiersWindow::editBoxReturn(engine::EditBox* /*box*/)
{
    // Goes through moveSliderTo so that the slider, the field text, the costs and the time all
    // take the corrected count.
    moveSliderTo(fieldCount());
}

// --- training ----------------------------------------------------------------------------------------------------

void ProductionSoldiersWindow::showBusyQueuePanel(const std::string& key)
{
    // The callback holds the window through this object, because the panel's button may be pressed
    // after the popup has otherwise been let go.
    SafeObject<ProductionSoldiersWindow> self = this;
    YesNoPanel* panel =
        YesNoPanel::showPanel(langText(key), engine::CallFunc::create([self] { self->gotoCDPanel(nullptr); }), 0, false,
                              nullptr, nullptr, "", "");
    if (panel) {
        panel->setPanelYesButtonTitle(langText("101507"));
    }
}

void ProductionSoldiersWindow::onTrainBtnClickHandler()
{
    // Blocks further presses while a request is out. gotoCDPanel, immediatelyFinishHandler and
    // trainingRefused release it.
    if (m_isRequesting) {
        return;
    }
    if (!checkEmptyQuene()) {
        showBusyQueuePanel("220112");
        return;
    }
    // Relies on the last refreshTrainNumShow, which set the flag for the count now on the panel.
    if (!m_resLacking) {
        train(0);
        return;
    }
    // The same count that train(0) works out, so the dialog lists the shortfall of what will be
    // requested.
    const int32_t count = std::min(m_trainCount, getMaxTrain());
    const Shortfall missing = shortfallOf(getCurArmy(), count);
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
    if (!m_isRequesting) {
        // No queue test on this path: train looks at the queues for mode 0 only.
        train(1);
    }
}

void ProductionSoldiersWindow::confirmCallBackHandler()
{
    // The shortfall is worked out again in train from the stocks at this moment, not taken from
    // the dialog.
    train(0);
}

bool ProductionSoldiersWindow::checkEmptyQuene() const
{
    const int type = m_buildKey / 1000;
    // The key without its last three digits is the building type, and the type picks the queue:
    // 423000 to 426000 map to 1 to 4. Key 424000003 gives type 424000 and queue type 2. The wall
    // uses 5, and other types fall back to 1.
    int queueType = 1;
    if (type == kWallType) {
        queueType = 5;
    } else if (type >= 423000 && type <= 426000 && type % 1000 == 0) {
        queueType = (type - 423000) / 1000 + 1;
    }
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        // A queue is busy while getTime() lies below updateTime; when the two are equal it is
        // free. One busy queue of the type is enough to refuse.
        if (queue.type == queueType && queue.getTime() < queue.updateTime) {
            return false;
        }
    }
    return true;
}

// Mode 0 starts a normal training, mode 1 finishes it at once for gold, and mode 2 sends nothing
// and only closes the window.
void ProductionSoldiersWindow::train(int mode)
{
    // Asked again here because the confirmation dialog may have stood open for a while, and a
    // queue may have filled since the button was pressed.
    if (mode == 0 && !checkEmptyQuene()) {
        showBusyQueuePanel("220112");
        return;
    }
    if (m_curArmyId.empty()) {
        return;
    }
    // The count the panel priced is what is sent: the number field's whole number, as the slider would take it.
    const int32_t count = mode == 1 ? fieldCount() : std::min(m_trainCount, getMaxTrain());
    troopsInfo& kind = getCurArmy();
    const Shortfall missing = shortfallOf(kind, count);
    if (mode == 2) {
        maxInstantCallBack();
        return;
    }
    const int32_t seconds = getTrainTime(count);
    // Only a normal training can arrive here with 0, when the limit is 0. fieldCount never returns
    // less than 1.
    if (count <= 0) {
        return;
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    const BuildDataInfoFun* building =
        buildings->getFuncBuildingById(buildings->getMaxLvBuildingByType(m_buildKey / 1000));
    DceBaseModify request;
    request.set_bldid(m_buildKey);
    // Without a building record, the type is taken from the key and the position below becomes 0.
    request.set_bldtype(building ? building->type : m_buildKey / 1000);
    request.set_armytype(std::atoi(m_curArmyId.c_str()));
    request.set_count(count);
    request.set_pos(building ? building->pos : 0);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    request.set_queueid(0);
    if (mode == 1) {
        const int32_t gold = RVUsualMeths::getEnoughGoldCntByTime(seconds, kTimeKindTraining) + missing.gold;
        // Too little gold ends the attempt before any request state is set, so the buttons stay
        // usable.
        if (!RVUsualMeths::getResIsEnoughByType(kGoldType, gold)) {
            YesNoPanel::gotoPanelPayTips();
            return;
        }
        removeWaitingPanel();
        m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_immediateBtn, kWaitingOpacity);
        writeLastGoldBuyCnt(count);
        // Kept for the reply: immediatelyFinishHandler writes it into the kind's trainCount, as
        // the slider may have moved by then.
        m_lastTrainCount = count;
        request.set_type(kind.isSoldier ? BaseOp::TrainTroopsAtOnce : BaseOp::BuildTrapsAtOnce);
        request.set_gold(gold);
        NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
        SoundNewManager::sharedSound()->playEffects("ui_feedback");
        m_isRequesting = true;
        return;
    }
    m_lastTrainCount = count;
    // In a normal training the count is remembered only when gold has to cover a shortfall.
    if (missing.gold > 0) {
        writeLastGoldBuyCnt(count);
    }
    m_waitNormalReply = true;
    if (!RVUsualMeths::getResIsEnoughByType(kGoldType, missing.gold)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    m_isRequesting = true;
    removeWaitingPanel();
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_immediateBtn, kWaitingOpacity);
    request.set_type(kind.isSoldier ? BaseOp::TrainTroops : BaseOp::BuildTraps);
    request.set_gold(missing.gold);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    // If m_waitNormalReply is still set after three seconds, startRefreshGame offers the timeout
    // panel. Training at once starts no such timer.
    scheduleOnce(&ProductionSoldiersWindow::startRefreshGame, kReplySeconds);
    SoundNewManager::sharedSound()->playEffects("ui_feedback");
}

void ProductionSoldiersWindow::maxInstantCallBack()
{
    PopupWindowManager::getInstance()->goBackPopupView(this);
}

void ProductionSoldiersWindow::gotoCDPanel(engine::Ref* /*object*/)
{
    // While the timeout panel is up, a call changes nothing here: the flags stay and the window
    // remains open.
    if (m_timeoutPanelShown) {
        return;
    }
    m_waitNormalReply = false;
    m_isRequesting = false;
    auto& kinds = m_isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
    // Looked up with find, so an id missing from the table does not create an empty entry.
    if (const auto found = kinds.find(m_curArmyId); found != kinds.end()) {
        found->second.trainCount = m_lastTrainCount;
    }
    // Going back may free the window: keep it and what it posts.
    SafeObject<ProductionSoldiersWindow> keep = this;
    const int buildKey = m_buildKey;
    PopupWindowManager::getInstance()->goBackPopupView();
    // The text holds the building key and a 0, such as "423000001;0". immediatelyFinishHandler
    // sends a 1 in the second place.
    bus()->postNotification("msg_quick_troops", engine::String::createWithFormat("%d;%d", buildKey, 0));
    bus()->postNotification("guide_index_change", engine::String::create("SO_train"));
}

void ProductionSoldiersWindow::immediatelyFinishHandler(engine::Ref* /*object*/)
{
    bus()->postNotification("guide_index_change", engine::String::create("SO_train"));
    // Unlike gotoCDPanel, this leaves the window open, so another request can follow from the same
    // panel.
    m_isRequesting = false;
    auto& kinds = m_isFort ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
    if (const auto found = kinds.find(m_curArmyId); found != kinds.end()) {
        found->second.trainCount = m_lastTrainCount;
    }
    bus()->postNotification("msg_quick_troops", engine::String::createWithFormat("%d;%d", m_buildKey, 1));
}

void ProductionSoldiersWindow::trainingRefused(engine::Ref* /*object*/)
{
    // A refused request posts none of the replies: free the buttons again.
    m_isRequesting = false;
    m_waitNormalReply = false;
    removeWaitingPanel();
}

void ProductionSoldiersWindow::startRefreshGame(float /*seconds*/)
{
    // Nothing is shown if the wait has already been ended by gotoCDPanel or trainingRefused, or if
    // a timeout panel is already up.
    if (!m_waitNormalReply || m_timeoutPanelShown) {
        return;
    }
    YesNoPanel::showPanelVariableTitle(
        langText("E100005"),
        engine::CallFunc::create([self = SafeObject<ProductionSoldiersWindow>(this)] { self->refreshGame(nullptr); }),
        langText("111000"), true, 0);
    m_timeoutPanelShown = true;
}

void ProductionSoldiersWindow::refreshGame(engine::Ref* /*object*/)
{
    // Only lowers the flag, so that gotoCDPanel acts again and a later timeout can show its panel.
    m_timeoutPanelShown = false;
}

void ProductionSoldiersWindow::refreshTest(engine::Ref* /*object*/)
{
    m_timeoutPanelShown = false;
}
