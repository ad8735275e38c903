/*
 * Carries the steps of a training from picking a count to finishing the queue. SliderCount turns
 * slider moves into a count and passes it to a callback; shortfallOf prices that count,
 * trainingRequest builds the message, and sendTraining adds type and gold and sends it. Once a
 * reply is in, recordTraining and tellBuilding pass the result on. For a running queue, clipBar
 * has to wrap the bar once, then each tick supplies the share that cutBar draws. Apart from
 * SliderCount the functions keep no state of their own and work on WorldData or on what the caller
 * passes.
 */
#include "view/popup/troops/TrainingPanel.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/troops/TrainingFigures.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/String.h"
#include "engine/widgets/EditBox.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace training_panel {

namespace figures = training_figures;

namespace {

/// Building types that train at queues of their own: from the first to the last type, one queue type each.
struct QueueOwners {
    int firstType = 0;
    int lastType = 0;
    int firstQueue = 0;
};
/// The wall, and the four camps.
constexpr QueueOwners kQueueOwners[] = {{419000, 419000, 5}, {423000, 426000, 1}};

/// The queue type that trains at a building: its own, or the barracks' for every other building.
int queueTypeAt(int buildKey)
{
    // A building key is its type times the step, and its place.
    constexpr int kBuildTypeStep = 1000;
    constexpr int kBarracksQueueType = 1;
    const int type = buildKey / kBuildTypeStep;
    for (const QueueOwners& owners : kQueueOwners) {
        // Type 424000 lies in the camp range and gives (424000 - 423000) / 1000 + 1 = 2, so the
        // camps use queues 1 to 4 and the wall uses 5. A type inside a range but off the step
        // falls through to the barracks' queue.
        if (type >= owners.firstType && type <= owners.lastType && type % kBuildTypeStep == 0) {
            return (type - owners.firstType) / kBuildTypeStep + owners.firstQueue;
        }
    }
    return kBarracksQueueType;
}

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

void SliderCount::moveTo(SliderBar& slider, int32_t count, int32_t most, const Show& show)
{
    // Has to be set before setValue, because the event that setValue raises lands in onChanged,
    // which takes the count from here. A count of 250 with a most of 200 becomes 200. std::clamp
    // needs most to be at least 1.
    m_pendingCount = std::clamp(count, 1, most);
    slider.setValue(static_cast<float>(m_pendingCount) / static_cast<float>(most));
    if (m_pendingCount != kNone) {
        // The slider stood there already and raised no event.
        show(std::exchange(m_pendingCount, kNone));
    }
}

void SliderCount::onChanged(SliderBar* slider, int32_t most, const Show& show)
{
    // Reached from within the setValue call further down: the outer call shows the count itself,
    // so the nested event must not show it a second time.
    if (m_ignoreSliderEvent) {
        m_ignoreSliderEvent = false;
        return;
    }
    if (m_pendingCount != kNone) {
        // Set by the window: the whole number it meant, not the float's product, which may fall just short.
        show(std::exchange(m_pendingCount, kNone));
        return;
    }
    // Truncates: half of 201 is 100.5 and gives 100. A missing slider counts as 0 and so ends up
    // as 1 below.
    auto count = static_cast<int32_t>((slider ? slider->getValue() : 0) * static_cast<float>(most));
    // Pulls the knob back to the place of one unit: with a most of 200, a value of 0.003 gives 0,
    // the slider is set to 0.005 and 1 is shown. With a most below 1 the knob goes to the full
    // end, which also avoids dividing by zero.
    if (count < 1) {
        m_ignoreSliderEvent = true;
        if (slider) {
            slider->setValue(most < 1 ? 1.0F : 1.0F / static_cast<float>(most));
        }
        // A slider already there raises no event to swallow.
        m_ignoreSliderEvent = false;
        count = 1;
    }
    show(count);
}

void keepWholeNumber(engine::EditBox* box, const std::string& text, size_t mostDigits)
{
    if (!box) {
        return;
    }
    const std::string shown = RV_CMD_ITOA(figures::wholeNumberOf(text, mostDigits));
    // Text already in its final form is left alone, so a change event raised by setText finds
    // nothing more to do and the exchange ends.
    if (shown != text) {
        box->setText(shown);
    }
}

int32_t countAfterAdd(int32_t count, int32_t most)
{
    // The inner min first brings a count that is too large back into range: 250 with a most of 200
    // stays at 200 instead of passing it. With a most of 0 the result is 0.
    return std::min(std::min(count, most) + 1, most);
}

int32_t countAfterReduce(int32_t count)
{
    // The inner max lifts a count below 1 to 1 first, so 0 and 1 both give 1, while 5 gives 4.
    return std::max(std::max(count, 1) - 1, 1);
}

bool queueIsFree(int buildKey)
{
    const int queueType = queueTypeAt(buildKey);
    for (const auto& [id, queue] : WorldData::shared()->queues) {
        // A queue blocks only while its current time is before its end. One that has run out
        // counts as free even if it is still in the map, and a single running queue of the type is
        // enough to refuse.
        if (queue.type == queueType && queue.getTime() < queue.updateTime) {
            return false;
        }
    }
    return true;
}

void showBusyQueue(const std::string& textKey, std::function<void()> onYes)
{
    YesNoPanel* panel = YesNoPanel::showPanel(langText(textKey), engine::CallFunc::create(std::move(onYes)), 0, false,
                                              nullptr, nullptr, "", "");
    // The title is changed after the panel is made, so a null panel has to be ruled out first.
    if (panel) {
        panel->setPanelYesButtonTitle(langText("101507"));
    }
}

void showLateReply(const std::string& textKey, std::function<void()> onYes)
{
    YesNoPanel::showPanelVariableTitle(langText(textKey), engine::CallFunc::create(std::move(onYes)),
                                       langText("111000"), true, 0);
}

Shortfall shortfallOf(const troopsInfo& kind, int32_t count, float costFactor)
{
    Shortfall out;
    const std::array<std::pair<int, int32_t>, 4> order{{{figures::kWoodType, kind.woodCost},
                                                        {figures::kSilverType, kind.stoneCost},
                                                        {figures::kIronType, kind.ironCost},
                                                        {figures::kFoodType, kind.foodCost}}};
    for (const auto& [type, unit] : order) {
        // Multiplied in 64 bits, because 3,000 at 1,000,000 each exceeds a 32-bit integer even
        // when a factor of 0.5 brings the cost back into range. The factor applies to the whole
        // sum before truncating: 15 * 10 * 0.5 is 75, and a stock of 60 leaves 15 missing.
        const auto cost = static_cast<int32_t>(static_cast<float>(int64_t{unit} * count) * costFactor);
        const int32_t stock = figures::stockOf(type);
        if (stock >= cost) {
            continue;
        }
        const int32_t missing = cost - stock;
        // Gold is priced per resource and added up. The conditional below yields a reference to
        // the matching field, so the assignment writes straight into the result, with food as the
        // last branch.
        out.gold += RVUsualMeths::getEnoughResGlodCntByType(type, missing);
        (type == figures::kWoodType     ? out.wood
         : type == figures::kSilverType ? out.silver
         : type == figures::kIronType   ? out.iron
                                        : out.food) = missing;
    }
    return out;
}

DceBaseModify trainingRequest(int buildKey, int buildType, int pos, const std::string& kindId, int32_t count)
{
    DceBaseModify request;
    request.set_bldid(buildKey);
    request.set_bldtype(buildType);
    // The id is kept as text but sent as a number; text that does not start with a number becomes
    // 0.
    request.set_armytype(std::atoi(kindId.c_str()));
    request.set_count(count);
    request.set_pos(pos);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    request.set_queueid(0);
    return request;
}

void sendTraining(DceBaseModify& request, int32_t type, int32_t gold)
{
    request.set_type(type);
    request.set_gold(gold);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    SoundNewManager::sharedSound()->playEffects("ui_feedback");
}

void showWaiting(SafeObject<WaitingPanel>& panel, engine::Node* node)
{
    /// How dark the waiting panel shades the window.
    constexpr int kWaitingOpacity = 64;
    // The old panel has to go first: once the holder is overwritten, nothing here could remove it
    // any more.
    removeWaiting(panel);
    panel = MainManagerController::getInstance()->showWaitingPanel(node, kWaitingOpacity);
}

void removeWaiting(SafeObject<WaitingPanel>& panel)
{
    if (panel) {
        panel->remove();
        // Emptying the holder makes a second call do nothing.
        panel = nullptr;
    }
}

void recordTraining(std::map<std::string, troopsInfo>& kinds, const std::string& kindId, int32_t count)
{
    // Uses find rather than the index operator, so an unknown id is ignored and adds no empty
    // record.
    if (const auto found = kinds.find(kindId); found != kinds.end()) {
        found->second.trainCount = count;
    }
}

void tellBuilding(int buildKey, bool atOnce)
{
    // The payload is text, the building key and the flag split by a semicolon: key 423000001
    // trained at once gives "423000001;1".
    bus()->postNotification("msg_quick_troops", engine::String::createWithFormat("%d;%d", buildKey, atOnce ? 1 : 0));
}

CutNode* clipBar(engine::Node& bar, const engine::Size& clip)
{
    CutNode* cut = CutNode::create(clip);
    // Anchored at its lower left corner, so a change of width in cutBar moves only the right edge.
    // The position is copied before the bar itself is moved to the origin.
    cut->setAnchorPoint(engine::Vec2(0, 0));
    cut->setPosition(bar.getPosition());
    if (engine::Node* parent = bar.getParent()) {
        SafeObject<engine::Node> keep = &bar;
        bar.removeFromParentAndCleanup(false);
        parent->addChild(cut);
    }
    bar.setPosition(engine::Vec2(0, 0));
    cut->addChild(&bar);
    return cut;
}

std::optional<Countdown> tick(int queueId, int timeKind)
{
    auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    if (found == queues.end()) {
        return std::nullopt;
    }
    stackInfo& queue = found->second;
    const int now = WorldData::shared()->getWorldTime();
    if (queue.startTime == 0) {
        // Written into the shared queue, not a copy, so later ticks measure from this moment and
        // the share can shrink.
        queue.startTime = now;
    }
    // At least 1, because the share divides by it.
    int total = std::max(queue.updateTime - queue.startTime, 1);
    Countdown out;
    out.left = std::max(queue.updateTime - now, 0);
    if (queue.updateTime <= 0) {
        out.left = 0;
        total = 1;
    }
    out.gold = RVUsualMeths::getEnoughGoldCntByTime(out.left, timeKind);
    // A queue from 1000 to 1600 seen at 1450 has 150 of 600 left, a share of 0.25. The cap matters
    // when the start lies after now, where more than the total would be left.
    out.share = std::min(static_cast<float>(static_cast<double>(out.left) / total), 1.0F);
    return out;
}

void cutBar(CutNode* cut, engine::Node* bar, float share, float barWidth)
{
    if (cut && bar) {
        // The width is the part already run: a share of 0.25 on a 400 wide bar gives 300.
        cut->setContentSize(engine::Size(barWidth - share * barWidth, bar->getContentSize().height));
    }
}

void finishQueue(int queueId, int32_t gold)
{
    /// The speed-up kind of a queue finished with gold.
    constexpr int kClearSpeedUpType = 2;
    // A cost of 0 skips the check, so a queue that costs nothing to finish goes straight through.
    if (gold > 0 && !RVUsualMeths::getResIsEnoughByType(figures::kGoldType, gold)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    QueueNewManager::getInstance()->startCCDQueList(queueId, "", false, gold, "", kClearSpeedUpType, true);
    // Closes all popups, so a calling window must not count on staying open. The pay branch above
    // returns earlier and leaves them as they are.
    PopupWindowManager::getInstance()->removeAllPopupView();
}

} // namespace training_panel
