/*
 * Slides a panel in and out of the city screen and fills it with rows for building, research or
 * training queues. A tab click expands the panel and sets the shown type, which throws the old
 * rows away and builds new ones. Each row reads its queue from the world state and settles into a
 * locked, idle or running look, which decides what its two buttons do. Rows talk back through
 * notifications: one folds the panel, another rebuilds the list. Both can remove the very row that
 * posted, so such handlers hold a reference to themselves first.
 */
#include "view/popup/queue/MainUIQueueWindow.h"
#include "view/popup/vip/VipWindow.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"
#include "view/popup/research/ScienceListWindow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

constexpr int kMainBuilding = 400000;
constexpr int kAcademy = 403000;
constexpr int kWall = 419000;
// Barracks types are evenly spaced, so a training queue maps to its building by offset: two places
// after the first training type gives 423000 + 2 * 1000 = 425000.
constexpr int kBarracksFirst = 423000;
constexpr int kBarracksStep = 1000;
constexpr float kTickSeconds = 1.0F;
constexpr float kTipSeconds = 7.0F;
/// The gold kinds of a remaining time.
constexpr int kGoldKindBuild = 1;
constexpr int kGoldKindTraining = 2;
constexpr int kGoldKindResearch = 3;
constexpr int kGoldKindTraps = 5;
constexpr int kGoldKindNone = -1;
/// What the city does at a building it moves to.
constexpr int kActionPoint = 0;
constexpr int kActionBuild = 1;
constexpr int kActionTrain = 2;
constexpr int kActionResearch = 3;
constexpr int kActionTraps = 4;
constexpr int kFirstFreeSlot = 1;

void post(std::string_view name)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name);
}

/// The queue's record; a queue the world state does not hold reads as one whose times are all 0.
stackInfo recordOf(int queueId)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    return found != queues.end() ? found->second : stackInfo();
}

// The clock that end times are compared with throughout, in rows and in the idle counts alike.
int now()
{
    return WorldData::shared()->getWorldTime();
}

/// The city scene while it is the scene's main layer, else null.
MainCityScene* cityLayer()
{
    return dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0));
}

bool hasBuilding(int type)
{
    return FunctionBuildingController::getInstance()->checkExistBuildByTypeLv(type, 1);
}

void flyHint(const std::string& key)
{
    RVUsualMeths::flyTip("", "", langText(key), kTipSeconds, 0.0F, false, INT_MAX);
}

// Returns null for a type without a picture, which leaves the row's picture holder empty.
const char* iconOf(int type)
{
    switch (type) {
    case kQueueBuilding:
        return "build_icon_biaozhi_build.png";
    case 1:
        return "build_icon_biaozhi_bubing.png";
    case 2:
        return "build_icon_biaozhi_qibing.png";
    case 3:
        return "build_icon_biaozhi_huoqiangbing.png";
    case 4:
        return "build_icon_biaozhi_paobing.png";
    case kQueueTraps:
        return "build_icon_biaozhi_trap.png";
    case kQueueResearch:
        return "build_icon_biaozhi_reserch.png";
    default:
        return nullptr;
    }
}

} // namespace

// --- one row -------------------------------------------------------------------------------------------------------

MainUIQueueWindowCell::MainUIQueueWindowCell() = default;
MainUIQueueWindowCell::~MainUIQueueWindowCell() = default;

void MainUIQueueWindowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_progressBar", m_progressBar);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_picNode", m_picNode);
    bind.member("m_icon", m_icon);
    bind.member("m_btn1", m_btn1);
    bind.member("m_btn2", m_btn2);
    bind.member("m_tipNode", m_tipNode);
    bind.member("m_TipsNum", m_TipsNum);
    bind.member("m_vipBG", m_vipBG);
    bind.handler("onButton1", this, &MainUIQueueWindowCell::onButton1);
    bind.handler("onButton2", this, &MainUIQueueWindowCell::onButton2);
}

bool MainUIQueueWindowCell::init()
{
    // The row keeps no size of its own: its parts stand above its origin.
    loadLayoutFile(kLayout, this, this);
    // The tip and the VIP background start hidden because setData only ever switches them on; a
    // row is built anew rather than reused for another queue.
    setVisibleIf(m_tipNode, false);
    m_running = false;
    m_locked = true;
    m_goldPrice = 0;
    setVisibleIf(m_vipBG, false);
    onEnterFrame(0);
    return true;
}

void MainUIQueueWindowCell::onEnter()
{
    RvAnimNode::onEnter();
    // The tick is scheduled on entering the stage and costs little for rows that are not running,
    // as it returns at once.
    schedule(&MainUIQueueWindowCell::onEnterFrame, kTickSeconds);
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, queue_panel::kTouchPriority, true);
}

void MainUIQueueWindowCell::onExit()
{
    unschedule(&MainUIQueueWindowCell::onEnterFrame);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

// Any type that is not training, traps or research falls through to the main building.
int MainUIQueueWindowCell::getCorrespondingBuilding() const
{
    if (isTrainingQueue(m_queueType)) {
        return kBarracksFirst + (m_queueType - kQueueTrainingFirst) * kBarracksStep;
    }
    if (m_queueType == kQueueTraps) {
        return kWall;
    }
    if (m_queueType == kQueueResearch) {
        return kAcademy;
    }
    return kMainBuilding;
}

void MainUIQueueWindowCell::setIcon()
{
    if (!m_picNode) {
        return;
    }
    m_picNode->removeAllChildren();
    if (const char* name = iconOf(m_queueType)) {
        if (engine::Sprite* icon = RVReloadRes::create_sprite(name)) {
            // The tag lets setStateLocked find this sprite again to grey it.
            icon->setTag(kIconTag);
            m_picNode->addChild(icon);
        }
    }
}

// Must be called once after create, before the row is shown. It picks the queue, decides the look
// and, for a job under way, starts the count-down. The icon is set first because the locked look
// greys it.
void MainUIQueueWindowCell::setData(QueueType type, int rowIndex)
{
    m_queueType = type;
    setIcon();
    if (type != kQueueBuilding) {
        // Training, trap and research rows have no fixed queue: the manager names one for the
        // type, or none when nothing is queued. A missing building outranks both answers and locks
        // the row.
        m_queueId = QueueNewManager::getInstance()->getMinTimeListQidByType(type, "");
        m_locked = !hasBuilding(getCorrespondingBuilding());
        if (m_locked) {
            setStateLocked();
        } else if (m_queueId == queue_id::kNone) {
            setStateIdle();
        } else {
            setProgressBar();
        }
        return;
    }
    m_rowIndex = rowIndex;
    m_locked = false;
    // Building rows map to fixed queues by number, the same numbers that rowsOf hands out. Only
    // the fourth can end up locked; the second and third are left out of the list while closed.
    switch (rowIndex) {
    case 1:
        m_queueId = queue_id::kAlwaysOpen;
        break;
    case 2:
        m_queueId = queue_id::kFirstBuildSlot;
        break;
    case 3:
        m_queueId = queue_id::kSecondBuildSlot;
        break;
    case 4:
        m_queueId = queue_id::kVipBuildSlot;
        m_locked = !VipControl::getInstance()->isVipBuildQueueOpen();
        // A job in the VIP queue stays shown until its end, open or not.
        if (m_locked && recordOf(m_queueId).updateTime > now()) {
            m_locked = false;
        }
        break;
    default:
        return;
    }
    if (m_locked) {
        setStateLocked();
        return;
    }
    if (m_queueId == queue_id::kVipBuildSlot) {
        setVisibleIf(m_vipBG, true);
    }
    // A job ending at this very moment still counts as running: it shows zero, and the tick after
    // its end asks for a rebuild that turns the row idle.
    if (recordOf(m_queueId).updateTime < now()) {
        setStateIdle();
    } else {
        setProgressBar();
    }
}

void MainUIQueueWindowCell::setStateLocked()
{
    // Points the member at the sprite that setIcon made, so setIcon has to run before this.
    // Without a sprite the row is locked but nothing is greyed.
    m_icon = m_picNode ? dynamic_cast<engine::Sprite*>(m_picNode->getChildByTag(kIconTag)) : nullptr;
    if (m_icon) {
        RVUsualMeths::makeSpriteGray(m_icon, true, false);
    }
    // A locked building row offers to open the queue, another row offers to build what it lacks,
    // so text and button caption differ.
    if (isBuildRow()) {
        setLabelString(m_timeTxt, langText("309"));
        RVUsualMeths::setButtonLabelStr(m_btn1, langText("102003"));
    } else {
        setLabelString(m_timeTxt, langText("220516"));
        RVUsualMeths::setButtonLabelStr(m_btn1, langText("220124"));
    }
    if (m_progressBar) {
        m_progressBar->setScaleX(0);
    }
    setVisibleIf(m_btn1, true);
    setVisibleIf(m_btn2, false);
}

// Swaps the first button for the second, the one that starts new work, and shows the badge with a
// fixed 1 since a row stands for one queue.
void MainUIQueueWindowCell::setStateIdle()
{
    setLabelString(m_timeTxt, langText("220282"));
    if (m_progressBar) {
        m_progressBar->setScaleX(0);
    }
    setVisibleIf(m_btn1, false);
    setVisibleIf(m_btn2, true);
    RVUsualMeths::setButtonLabelStr(m_btn2, langText("150002"));
    setVisibleIf(m_tipNode, true);
    setLabelString(m_TipsNum, "1");
}

// The share of the job done at the given time. Start 1000, end 1600 and time 1150 give 150 / 600 =
// 0.25. Times outside the job are clamped to 0 or 1.
float MainUIQueueWindowCell::ratioAt(int time) const
{
    const stackInfo record = recordOf(m_queueId);
    const int length = record.updateTime - record.startTime;
    // A record without a length, as for an unknown queue whose times are 0, reads as finished,
    // which also avoids dividing by zero.
    if (length <= 0) {
        return 1.0F;
    }
    return std::clamp(static_cast<float>(time - record.startTime) / static_cast<float>(length), 0.0F, 1.0F);
}

void MainUIQueueWindowCell::setProgressBar()
{
    const stackInfo record = recordOf(m_queueId);
    const int time = now();
    const int remaining = record.updateTime - time;
    // Only a job that has not ended sets the running flag, and with it the tick and the speed-up
    // path of the first button.
    if (remaining >= 0) {
        m_running = true;
        if (m_progressBar) {
            m_progressBar->setScaleX(ratioAt(time));
        }
        setLabelString(m_timeTxt, RV_SECTOA(remaining));
    }
    setVisibleIf(m_btn1, true);
    RVUsualMeths::setButtonLabelStr(m_btn1, langText("220283"));
    setVisibleIf(m_btn2, false);
    // A training or trap job that has ended waits to be collected.
    if (remaining < 0 && isCollectedQueue(m_queueType)) {
        setLabelString(m_timeTxt, RV_SECTOA(0));
        RVUsualMeths::setButtonLabelStr(m_btn1, langText("220253"));
    }
}

void MainUIQueueWindowCell::onEnterFrame(float /*elapsed*/)
{
    if (!m_running) {
        return;
    }
    // Keeps the row alive until the method returns, since the post below can drop the panel's
    // reference to it.
    const SafeObject<MainUIQueueWindowCell> self(this);
    const stackInfo record = recordOf(m_queueId);
    const int time = now();
    const int remaining = record.updateTime - time;
    if (remaining < 0) {
        // Cleared before the post, so a further tick cannot ask for the same rebuild again.
        m_running = false;
        // The panel rebuilds and drops this row while the post runs.
        post(queue_panel::kRefresh);
        return;
    }
    if (m_progressBar) {
        m_progressBar->setScaleX(ratioAt(time));
    }
    setLabelString(m_timeTxt, RV_SECTOA(remaining));
}

// The gold needed to finish at this moment. Building jobs get the free time deducted first: with
// 900 seconds left and 300 free, 600 are charged for, and with 300 or fewer left the price is 0.
// Other queues are priced on the full remainder, with a kind that depends on the type.
int MainUIQueueWindowCell::priceNow() const
{
    const int remaining = recordOf(m_queueId).updateTime - now();
    if (m_queueType == kQueueBuilding) {
        const int free = WorldData::shared()->getFreeSpeedTime();
        if (remaining <= free) {
            return 0;
        }
        return RVUsualMeths::getEnoughGoldCntByTime(std::max(0, remaining - free), kGoldKindBuild);
    }
    int kind = kGoldKindNone;
    if (isTrainingQueue(m_queueType)) {
        kind = kGoldKindTraining;
    } else if (m_queueType == kQueueTraps) {
        kind = kGoldKindTraps;
    } else if (m_queueType == kQueueResearch) {
        kind = kGoldKindResearch;
    }
    return RVUsualMeths::getEnoughGoldCntByTime(remaining, kind);
}

// Three cases, tested in this order: a locked row offers a way to open it, a running one offers to
// finish for gold, and one whose job is over leads to its building.
void MainUIQueueWindowCell::onButton1()
{
    const SafeObject<MainUIQueueWindowCell> self(this);
    if (m_locked) {
        if (isBuildRow()) {
            // Both answers of this question carry an action, VIP on yes and research on no, so a
            // separate cancel button is added for leaving without either.
            YesNoPanel* panel = YesNoPanel::showPanel(
                langText("220483"), engine::CallFunc::create(this, &MainUIQueueWindowCell::unlockBuildQueueWithVip), 0,
                false, engine::CallFunc::create(this, &MainUIQueueWindowCell::unlockBuildQueueWithTech), nullptr, "",
                "");
            if (panel) {
                panel->setPanelYesButtonTitle(langText("220484"));
                panel->setPanelNoButtonTitle(langText("220485"));
                panel->showPanelCancelButton();
            }
            return;
        }
        MainCityScene* city = cityLayer();
        if (!city) {
            return;
        }
        const int slot = city->searchCanBuildTile(kFirstFreeSlot);
        // -1 means there is no free slot to build on, and the press then has no effect.
        if (slot == -1) {
            return;
        }
        // With a slot the second argument is false and the building type travels as text; with an
        // existing building it is true and the text is empty.
        city->moveToBuildAndPlayHandle(slot, false, kActionBuild, RV_ITOA_S(getCorrespondingBuilding()));
        return;
    }
    if (m_running) {
        // Kept in the row because the finishing step may run later, from the question's callback.
        // The player therefore pays the price that was shown, even if time has passed meanwhile.
        m_goldPrice = priceNow();
        // The question is skipped when prompts are off or the price is 0, so a job within its free
        // time finishes with one press.
        if (PopupWindowManager::getInstance()->promptFlag && m_goldPrice > 0) {
            const int remaining = recordOf(m_queueId).updateTime - now();
            YesNoPanel::showPanelTime(langText("220181"),
                                      engine::CallFunc::create(this, &MainUIQueueWindowCell::finishImmediatelyWithGold),
                                      remaining, langText("220283"), true, 0, 0, m_queueId);
        } else {
            finishImmediatelyWithGold();
        }
        return;
    }
    const int building = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(getCorrespondingBuilding());
    // The panel folds only if there is a city to move in; on another scene the press changes
    // nothing.
    if (MainCityScene* city = cityLayer()) {
        city->moveToBuildAndPlayHandle(building, true, kActionPoint, "");
        post(queue_panel::kFold);
    }
}

void MainUIQueueWindowCell::onButton2()
{
    // Folding empties the list and takes this row out of it, yet the code below still reads the
    // row's members, so the reference must be taken before the post.
    const SafeObject<MainUIQueueWindowCell> self(this);
    post(queue_panel::kFold);
    if (!isBuildRow()) {
        const int building =
            FunctionBuildingController::getInstance()->getMaxLvBuildingByType(getCorrespondingBuilding());
        // Training is the default action, since the types left after research and traps are the
        // training ones.
        int action = kActionTrain;
        if (m_queueType == kQueueResearch) {
            action = kActionResearch;
        } else if (m_queueType == kQueueTraps) {
            action = kActionTraps;
        }
        if (MainCityScene* city = cityLayer()) {
            city->moveToBuildAndPlayHandle(building, true, action, "");
        }
        return;
    }
    QuestNewManager* quests = QuestNewManager::getInstance();
    QuestionInfo* quest = quests->getRecommendQuest(false);
    // An idle builder is sent to the recommended quest. If there is none, or its target cannot be
    // reached, a hint appears instead.
    if (quest && quests->goToMissionTarget(quest)) {
        return;
    }
    flyHint("220185");
}

// Runs either straight from the button or from the question's callback, and relies on m_goldPrice
// having been set by onButton1. The fold comes first and may remove the row, hence the reference.
void MainUIQueueWindowCell::finishImmediatelyWithGold()
{
    const SafeObject<MainUIQueueWindowCell> self(this);
    post(queue_panel::kFold);
    if (!isBuildRow()) {
        // Too little gold leads to the payment hint and leaves the queue as it was.
        if (WorldData::shared()->playerInfo.gold < m_goldPrice) {
            YesNoPanel::gotoPanelPayTips();
            return;
        }
        QueueNewManager::getInstance()->startCCDQueList(m_queueId, "", false, m_goldPrice, "", 1, true);
        return;
    }
    // For a building queue the record's key holds the building's id as text. The record is looked
    // up again, and a key without leading digits gives 0.
    const int building = std::atoi(recordOf(m_queueId).key.c_str());
    FunctionBuildingController::getInstance()->dealConsumCD(building, "", m_goldPrice);
}

void MainUIQueueWindowCell::unlockBuildQueueWithVip()
{
    PopupWindowManager::getInstance()->addPopupInView(VipWindow::create(), true, false, false);
}

void MainUIQueueWindowCell::unlockBuildQueueWithTech()
{
    const int academy = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kAcademy);
    // Research needs an academy; a result below 1 means there is none, and a hint says so instead
    // of opening the list.
    if (academy >= 1) {
        PopupWindowManager::getInstance()->addPopupInView(ScienceListWindow::create(academy), true, false, false);
        return;
    }
    flyHint("200228");
}

// --- the panel -----------------------------------------------------------------------------------------------------

MainUIQueueWindow::MainUIQueueWindow() = default;
MainUIQueueWindow::~MainUIQueueWindow() = default;

void MainUIQueueWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_jianzaoBtn", m_jianzaoBtn);
    bind.member("m_yanjiuBtn", m_yanjiuBtn);
    bind.member("m_qiangbingBtn", m_qiangbingBtn);
    bind.member("m_buttonArea", m_buttonArea);
    bind.member("m_viewArea", m_viewArea);
    bind.member("m_listNode", m_listNode);
    // The index is the tab: 0 building, 1 research, 2 training. updateIdleCount fills its counts
    // in the same order, so the badges and numbers must stay aligned with it.
    bind.member("m_tipNode1", m_tipNodes[0]);
    bind.member("m_tipNode2", m_tipNodes[1]);
    bind.member("m_tipNode3", m_tipNodes[2]);
    bind.member("m_TipsNum1", m_tipsNums[0]);
    bind.member("m_TipsNum2", m_tipsNums[1]);
    bind.member("m_TipsNum3", m_tipsNums[2]);
    bind.handler("onQueueBuildClick", this, &MainUIQueueWindow::onQueueBuildClick);
    bind.handler("onQueueResearchClick", this, &MainUIQueueWindow::onQueueResearchClick);
    // The layout calls this handler by a march name, but it opens the training tab; the text has
    // to match the layout, not the method.
    bind.handler("onQueueMarchClick", this, &MainUIQueueWindow::onQueueTrainClick);
}

bool MainUIQueueWindow::init()
{
    loadLayoutFile(kLayout, this, this);
    m_expanded = false;
    m_expandedX = 0;
    // Folded, the panel stands to the left by the width of its view area: a width of 300 gives
    // -300, against 0 when expanded. The position is set directly, so the first showing has no
    // slide.
    m_foldedX = m_viewArea ? -m_viewArea->getContentSize().width : 0;
    setPositionX(m_foldedX);
    for (const SafeObject<engine::Node>& badge : m_tipNodes) {
        setVisibleIf(badge, false);
    }
    if (m_listNode) {
        engine::ScrollView* scroll = engine::ScrollView::create(m_listNode->getContentSize(), nullptr);
        scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_listNode->addChild(scroll);
        m_scrollView = scroll;
    }
    // Comes after the scroll view is made. The list stays empty for this type, but the call also
    // fills in the idle badges.
    setShowType(kShowNone);
    return true;
}

void MainUIQueueWindow::onEnter()
{
    RvAnimNode::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, queue_panel::kTouchPriority, true);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The casts choose the overloads that take the notification's object, as the names also have
    // versions without arguments.
    bus->addObserver(this, static_cast<void (MainUIQueueWindow::*)(engine::Ref*)>(&MainUIQueueWindow::fold),
                     queue_panel::kFold);
    bus->addObserver(this, static_cast<void (MainUIQueueWindow::*)(engine::Ref*)>(&MainUIQueueWindow::refreshQueueData),
                     queue_panel::kRefresh);
    // A change of effect data is handled like a refresh, since it can open or close queues.
    bus->addObserver(this, static_cast<void (MainUIQueueWindow::*)(engine::Ref*)>(&MainUIQueueWindow::refreshQueueData),
                     queue_panel::kEffectData);
}

void MainUIQueueWindow::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Must name the same three notifications that onEnter subscribes to, or the bus would keep
    // calling a panel that has left the stage.
    for (std::string_view name : {queue_panel::kFold, queue_panel::kRefresh, queue_panel::kEffectData}) {
        bus->removeObserver(this, name);
    }
    RvAnimNode::onExit();
}

bool MainUIQueueWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (isNodeContainTouch(m_viewArea, touch) || isNodeContainTouch(m_buttonArea, touch)) {
        return true;
    }
    // A touch outside both areas folds the panel and is then declined, so whatever lies under the
    // finger can still react to it.
    fold();
    return false;
}

void MainUIQueueWindow::setShowType(ShowQueueType type)
{
    m_showType = type;
    refreshQueueData();
}

// Lists the rows of a tab from top to bottom as a queue type and a row number. The number matters
// for building rows alone, where setData turns 1 to 4 into a queue; the others carry 0.
std::vector<std::pair<QueueType, int>> MainUIQueueWindow::rowsOf(ShowQueueType type)
{
    std::vector<std::pair<QueueType, int>> rows;
    auto* queues = QueueNewManager::getInstance();
    switch (type) {
    case kShowBuild:
        rows.emplace_back(kQueueBuilding, 1);
        if (queues->checkQueListOpen(queue_id::kFirstBuildSlot, kQueueBuilding)) {
            rows.emplace_back(kQueueBuilding, 2);
        }
        if (queues->checkQueListOpen(queue_id::kSecondBuildSlot, kQueueBuilding)) {
            rows.emplace_back(kQueueBuilding, 3);
        }
        // The VIP row is listed even when closed, because its locked look is where the player is
        // offered to open it.
        rows.emplace_back(kQueueBuilding, 4);
        break;
    case kShowResearch:
        rows.emplace_back(kQueueResearch, 0);
        break;
    case kShowTrain:
        // Relies on the training types and the trap type being consecutive, with traps last, so
        // they become the final row.
        for (int t = kQueueTrainingFirst; t <= kQueueTraps; ++t) {
            rows.emplace_back(static_cast<QueueType>(t), 0);
        }
        break;
    default:
        break;
    }
    return rows;
}

void MainUIQueueWindow::refreshQueueData()
{
    if (m_scrollView) {
        if (engine::Node* container = m_scrollView->getContainer()) {
            // Cleanup also stops the old rows' ticks and actions, not just their drawing.
            container->removeAllChildrenWithCleanup(true);
        }
        const auto list = rowsOf(m_showType);
        const float height = kRowHeight * static_cast<float>(list.size());
        m_scrollView->setContentSize({m_scrollView->getContentSize().width, height});
        const float visible = m_listNode ? m_listNode->getContentSize().height : 0;
        // Heights are measured from the bottom, so rows hang from the taller of list and window.
        // With rows of 60 and a window of 180, four rows give 240 and positions 180, 120, 60 and
        // 0, while a single row sits at 120, at the top of the window.
        const float top = visible > height ? visible : height;
        for (size_t i = 0; i < list.size(); ++i) {
            MainUIQueueWindowCell* row = MainUIQueueWindowCell::create();
            if (!row) {
                continue;
            }
            // The data is set before the row joins the list, so its tick starts with the state
            // already known.
            row->setData(list[i].first, m_showType == kShowBuild ? list[i].second : 0);
            row->setAnchorPoint({0, 0.5F});
            row->setPositionY(top - kRowHeight * static_cast<float>(i + 1));
            m_scrollView->addChild(row);
        }
        // A list taller than the window is shifted down to show its top: 180 - 240 = -60. A
        // shorter one needs no shift.
        m_scrollView->setContentOffset({0, visible < height ? visible - height : 0}, false);
    }
    // Outside the test above, so the badges are renewed even when there is no list.
    updateIdleCount();
}

// Gathers the rows now in the list, in child order. The pointers own nothing and go stale with the
// next refresh.
std::vector<MainUIQueueWindowCell*> MainUIQueueWindow::rows() const
{
    std::vector<MainUIQueueWindowCell*> found;
    if (m_scrollView && m_scrollView->getContainer()) {
        for (engine::Node* child : m_scrollView->getContainer()->getChildren()) {
            if (auto* row = dynamic_cast<MainUIQueueWindowCell*>(child)) {
                found.push_back(row);
            }
        }
    }
    return found;
}

void MainUIQueueWindow::slideTo(float x)
{
    // Ends a slide still under way, so that folding right after expanding does not leave two moves
    // pulling at the panel.
    stopAllActions();
    runAction(engine::MoveTo::create(kSlideSeconds, {x, getPositionY()}));
}

void MainUIQueueWindow::expand()
{
    // Changing tabs while the panel is open comes through here too and must not start the slide
    // again.
    if (m_expanded) {
        return;
    }
    slideTo(m_expandedX);
    m_expanded = true;
}

// Does nothing when already folded, so posts and outside touches can call it freely. Otherwise it
// frees the tabs and empties the list, which removes the rows, including one whose button caused
// the fold.
void MainUIQueueWindow::fold()
{
    if (!m_expanded) {
        return;
    }
    slideTo(m_foldedX);
    m_expanded = false;
    for (engine::ControlButton* tab : {m_jianzaoBtn.getObject(), m_yanjiuBtn.getObject(), m_qiangbingBtn.getObject()}) {
        if (tab) {
            tab->setEnabled(true);
        }
    }
    setShowType(kShowNone);
}

void MainUIQueueWindow::hide()
{
    // Folding first means that the panel comes back closed, with its tabs enabled, when it is made
    // visible again.
    fold();
    setVisible(false);
}

// The open tab is the disabled one, so it cannot be pressed again until another tab is chosen or
// the panel folds.
void MainUIQueueWindow::selectTab(engine::ControlButton* selected)
{
    for (engine::ControlButton* tab : {m_jianzaoBtn.getObject(), m_yanjiuBtn.getObject(), m_qiangbingBtn.getObject()}) {
        if (tab) {
            tab->setEnabled(tab != selected);
        }
    }
}

void MainUIQueueWindow::onQueueBuildClick()
{
    expand();
    selectTab(m_jianzaoBtn);
    setShowType(kShowBuild);
}

void MainUIQueueWindow::onQueueResearchClick()
{
    expand();
    selectTab(m_yanjiuBtn);
    setShowType(kShowResearch);
}

void MainUIQueueWindow::onQueueTrainClick()
{
    expand();
    selectTab(m_qiangbingBtn);
    setShowType(kShowTrain);
}

// Counts the queues free for work per tab. If the standing queue and the open VIP queue are idle,
// the first slot is busy and the second closed, the building badge shows 2.
void MainUIQueueWindow::updateIdleCount()
{
    m_idleCounts = {0, 0, 0};
    const int time = now();
    auto* queues = QueueNewManager::getInstance();
    // An unknown queue has an end time of 0 and so reads as idle, which is why the optional slots
    // are first tested for being open.
    const auto idle = [&](int queueId) { return recordOf(queueId).updateTime <= time; };
    if (idle(queue_id::kAlwaysOpen)) {
        ++m_idleCounts[0];
    }
    for (int queueId : {queue_id::kFirstBuildSlot, queue_id::kSecondBuildSlot}) {
        if (queues->checkQueListOpen(queueId, kQueueBuilding) && idle(queueId)) {
            ++m_idleCounts[0];
        }
    }
    if (VipControl::getInstance()->isVipBuildQueueOpen() && idle(queue_id::kVipBuildSlot)) {
        ++m_idleCounts[0];
    }
    // No queue named for the type means nothing is in progress or waiting, so this count is 0 or
    // 1.
    if (hasBuilding(kAcademy) && queues->getMinTimeListQidByType(kQueueResearch, "") == queue_id::kNone) {
        ++m_idleCounts[1];
    }
    for (int t = kQueueTrainingFirst; t <= kQueueTraps; ++t) {
        // The trap queue counts without a building test.
        const bool present =
            t == kQueueTraps || hasBuilding(kBarracksFirst + (t - kQueueTrainingFirst) * kBarracksStep);
        // A finished training job still waiting for collection keeps its queue named, so it does
        // not count as idle.
        if (present && queues->getMinTimeListQidByType(t, "") == queue_id::kNone) {
            ++m_idleCounts[2];
        }
    }
    for (size_t i = 0; i < m_idleCounts.size(); ++i) {
        // A count of 0 hides the badge altogether.
        setVisibleIf(m_tipNodes.at(i), m_idleCounts.at(i) > 0);
        setLabelString(m_tipsNums.at(i), RV_ITOA(m_idleCounts.at(i)));
    }
}
