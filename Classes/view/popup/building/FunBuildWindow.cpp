/*
 * Shows one building and follows its queue, if it has one. init loads the layout, looks the queue
 * up by building key and ends in updateInfo, which fills the detail rows first and then shows
 * either the progress part or the destroy part. While the window is entered, onEnterFrame
 * recomputes the remaining time each second from the shared queue record and switches to the idle
 * view once it reaches 0. The cancel path asks twice and compares the clock with the queue's end
 * before each step. m_queueId ties these together: kNoQueue means there is nothing to count down.
 */
#include "view/popup/building/FunBuildWindow.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"
#include "view/popup/building/ConstructionMoreInfoWindow.h"

#include "controller/city/EffectStatusControl.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/QueueType.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>

using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

constexpr float kTickSeconds = 1.0F;
constexpr float kMoveNodeX = -124;
constexpr float kSqueezeWidth = 300;
constexpr int kTipForever = 2147483647;
constexpr float kTipSeconds = 7.0F;

constexpr int kMainBuilding = 400000;
constexpr int kConstructing = 3;

/// The record of a queue id; a missing one reads as a record whose times are all 0.
stackInfo queueRecord(int queueId)
{
    // The result is a copy, so a change to it does not reach the shared queues; onEnterFrame
    // searches the map itself because it has to write a start time back.
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    return found == queues.end() ? stackInfo() : found->second;
}

} // namespace

FunBuildWindow::FunBuildWindow() = default;
FunBuildWindow::~FunBuildWindow() = default;

// The strings are the names used by the layout, so renaming one means changing both sides. Later
// code tests these members for null before dereferencing them.
void FunBuildWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_destroyBtn", m_destroyBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_destroyNode", m_destroyNode);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_lvLabel", m_lvLabel);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_nextMsgLabel", m_nextMsgLabel);
    bind.member("m_progessNode", m_progessNode);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_progress", m_progress);
    bind.member("m_msgBtn", m_msgBtn);
    bind.member("m_detailTitle", m_detailTitle);
    bind.member("m_destroyLabel", m_destroyLabel);
    bind.member("m_detailNode", m_detailNode);
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_detailBtn", m_detailBtn);
    bind.handler("onMoreClick", this, &FunBuildWindow::onMoreBtnClick);
    bind.handler("onDestroyClick", this, &FunBuildWindow::onDestroyBtnClick);
    bind.handler("oncloseClick", this, &FunBuildWindow::onCloseBtnClick);
    bind.handler("oncancelClick", this, &FunBuildWindow::onCancelBtnClick);
}

// Loading the layout has to come before the label texts and the scroll view, since both use
// members bound by it. The queue and the boost flag have to be settled before updateInfo, which
// reads them.
bool FunBuildWindow::init(int buildingKey)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_queueId = kNoQueue;
    m_buildingKey = buildingKey;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kSheet);
    // The window size serves as a fallback; a layout that loads replaces it with its own root
    // size.
    setContentSize(engine::Director::getInstance().getWinSize());
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    claimTouches(kTouchPriority);

    setLabelString(m_destroyLabel, langText("220120"));
    setLabelString(m_detailTitle, langText("220368"));
    RVUsualMeths::setButtonLabelStr(m_detailBtn, langText("220111"));
    RVUsualMeths::setButtonLabelStr(m_msgBtn, langText("E100016"));

    if (m_infoList) {
        engine::ScrollView* scroll = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        m_scrollView = scroll;
        scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_infoList->addChild(scroll);
    }

    const int32_t now = WorldData::shared()->getWorldTime();
    // A queue found through the building key takes precedence: pickQueue leaves m_queueId alone
    // once it is set.
    const int queueId = QueueNewManager::getInstance()->getQueListQidByKey(RV_ITOA(m_buildingKey));
    if (queueId > 0) {
        m_queueId = queueId;
        const stackInfo queue = queueRecord(m_queueId);
        m_totalTime = queue.updateTime - queue.startTime;
        m_leftTime = queue.updateTime - now;
    }

    m_effectActive = false;
    const BuildDataInfoFun record = currentRecord();
    // Only these four types show a boosted figure. The flag is worked out once here, and
    // updateDetailList reads it each time it rebuilds the rows.
    if (record.type == 412000 || record.type == 413000 || record.type == 414000 || record.type == 415000) {
        m_effectActive = record.effectTime >= now;
    }

    updateInfo();
    EffectStatusControl::getInstance()->request();
    return true;
}

void FunBuildWindow::onEnter()
{
    BasePopWindow::onEnter();
    schedule(&FunBuildWindow::onEnterFrame, kTickSeconds);
    observeUntilExit("msgEffectData", &FunBuildWindow::onEffectData);
}

void FunBuildWindow::onExit()
{
    BasePopWindow::onExit();
}

BuildDataInfoFun FunBuildWindow::currentRecord() const
{
    if (const BuildDataInfoFun* record =
            FunctionBuildingController::getInstance()->getFuncBuildingById(m_buildingKey)) {
        return *record;
    }
    return {};
}

// The rows come first because updateDetailList may choose a queue for this building type, and the
// branch below depends on that choice. The direct call of onEnterFrame fills the time text and the
// bar at once instead of leaving them blank until the first tick.
void FunBuildWindow::updateInfo()
{
    updateDetailList();
    if (m_queueId == kNoQueue) {
        updateHasnotQuest();
    } else {
        onEnterFrame(0);
        updateHasQuest();
    }
}

// Bonuses are part of the row texts, so changed effect data needs the rows built again; the queue
// view is left as it is.
void FunBuildWindow::onEffectData(engine::Ref* /*object*/)
{
    updateDetailList();
}

void FunBuildWindow::onEnterFrame(float /*dt*/)
{
    // A remaining time of 0 passes on purpose of the first call: a queue just chosen by pickQueue
    // still has m_leftTime at 0 and gets its real times below.
    if (m_queueId == kNoQueue || m_leftTime < 0) {
        return;
    }
    const int32_t now = WorldData::shared()->getWorldTime();
    stackInfo queue;
    auto& queues = WorldData::shared()->queues;
    if (const auto found = queues.find(m_queueId); found != queues.end()) {
        // The start is written into the shared record, not the copy, so later ticks measure the
        // total from the same moment. Without that, the total would shrink along with the time
        // left and the bar would stand still.
        if (found->second.startTime == 0) {
            found->second.startTime = now;
        }
        queue = found->second;
    }
    m_totalTime = queue.updateTime - queue.startTime;
    m_leftTime = queue.updateTime - now;
    if (m_leftTime < 1) {
        m_leftTime = 0;
    }
    // The total is raised to at least 1 because it is the divisor of the ratio below.
    if (m_totalTime < 2) {
        m_totalTime = 1;
    }
    // An end time of 0, as in a missing record, counts as a finished queue.
    if (queue.updateTime < 1) {
        m_leftTime = 0;
        m_totalTime = 1;
    }
    setLabelString(m_progressTxt, RV_SECTOA(m_leftTime));
    // The cast to double avoids an integer division, which would give 0 until the end. The ratio
    // is the share still to go, so the bar grows: with 25 of 100 seconds left it is 0.25 and the
    // width 287 * 0.75 = 215.25. At the start the width would be 0 and is held at 15.
    const auto ratio = std::min(1.0F, static_cast<float>(static_cast<double>(m_leftTime) / m_totalTime));
    if (m_progress) {
        const float width = std::max(kBarMinWidth, kBarWidth * (1 - ratio));
        m_progress->setPreferredSize(engine::Size(width, m_progress->getPreferredSize().height));
    }
    if (m_leftTime < 1) {
        updateDetailList();
        updateHasnotQuest();
    }
}

// For each queue kind, cancel selects the question asked before cancelling, otherwise the caption
// of the running queue. Only the building queue also looks at the building state, separating state
// 3 from the others.
const char* FunBuildWindow::queueMessageKey(int queueType, int buildState, bool cancel)
{
    switch (queueType) {
    case kQueueResearch:
        return cancel ? "220240" : "220235";
    case kQueueHealing:
        return cancel ? "220241" : "220236";
    case kQueueTraps:
        return cancel ? "220400" : "220399";
    case kQueueBuilding:
        if (buildState == kConstructing) {
            return cancel ? "220239" : "220234";
        }
        return cancel ? "220237" : "220232";
    default:
        return cancel ? "220238" : "220233";
    }
}

void FunBuildWindow::updateHasQuest()
{
    setVisibleIf(m_progessNode, true);
    setVisibleIf(m_destroyNode, false);
    updateDetailShow(true);
    const int type = queueRecord(m_queueId).type;
    const int state = currentRecord().state;
    setLabelString(m_btnMsgLabel, langText(queueMessageKey(type, state, false)));
    // The caption is squeezed to 300 only for a building queue outside state 3; a width of 400
    // gives a scale of 0.75. The text has to be set first, as the width is measured from it.
    if (m_btnMsgLabel && type == kQueueBuilding && state != kConstructing) {
        const float width = m_btnMsgLabel->getContentSize().width;
        if (width > kSqueezeWidth) {
            m_btnMsgLabel->setScaleX(kSqueezeWidth / width);
        }
    }
}

// Runs when there is no queue or the count-down has ended. It decides from the record's num, state
// and type whether the destroy part stays, disappears or turns into the move action.
void FunBuildWindow::updateHasnotQuest()
{
    setVisibleIf(m_progessNode, false);
    updateDetailShow(true);
    const BuildDataInfoFun record = currentRecord();
    const auto disableDestroy = [this] {
        if (m_destroyBtn) {
            m_destroyBtn->setEnabled(false);
        }
    };
    if (record.num <= 1) {
        // With num at 1 or less, only the main building in state 0 keeps a button, and it then
        // moves the building instead of destroying it.
        if (record.state != 0 || record.type != kMainBuilding) {
            setVisibleIf(m_destroyNode, false);
            disableDestroy();
            return;
        }
        const ToolDataInfo* moveItem = ToolNewManager::getInstance()->getToolInfoByIdHandle(kMoveItem);
        // Moving is offered only if the move item is known and has a price above 0; otherwise the
        // node is hidden and the button disabled.
        if (moveItem && moveItem->id > 0 && moveItem->price > 0) {
            if (m_destroyNode) {
                m_destroyNode->setPositionX(kMoveNodeX);
            }
            setVisibleIf(m_destroyNode, true);
            setLabelString(m_destroyLabel, langText("104082"));
        } else {
            setVisibleIf(m_destroyNode, false);
            disableDestroy();
        }
        return;
    }
    if (record.state != 0) {
        disableDestroy();
    }
}

void FunBuildWindow::updateDetailShow(bool /*flag*/)
{
    if (!m_scrollView || !m_infoList) {
        return;
    }
    const engine::Size list = m_infoList->getContentSize();
    m_scrollView->setViewSize(list);
    // The offset lines the top of the content up with the top of the area. A list 400 high with
    // 600 of content gets -200; with 137 of content it gets 263, so short content also starts at
    // the top.
    m_scrollView->setContentOffset(engine::Vec2(0, list.height - static_cast<float>(m_contentHeight)), false);
    if (static_cast<float>(m_contentHeight) <= list.height) {
        m_scrollView->setTouchEnabled(false);
    }
}

void FunBuildWindow::onDestroyBtnClick()
{
    const BuildDataInfoFun record = currentRecord();
    // This is the same test as in updateHasnotQuest, so the action matches the caption: the main
    // building in state 0 starts a move without a question, anything else asks before removal.
    if (record.state != 0 || record.type != kMainBuilding) {
        YesNoPanel::showPanel(langText("220160"), engine::CallFunc::create(this, &FunBuildWindow::onYesDestroy), 0);
        return;
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
    FunctionBuildingController::getInstance()->startMoveBuilding();
}

void FunBuildWindow::onYesDestroy()
{
    // The popups close only when the removal was started; otherwise the window stays open.
    if (FunctionBuildingController::getInstance()->startRemoveBuilding(m_buildingKey)) {
        PopupWindowManager::getInstance()->removeAllPopupView();
    }
}

void FunBuildWindow::onMoreBtnClick()
{
    // The index -1 makes the level table read the building by its id, which is what m_buildingKey
    // holds.
    PopupWindowManager::getInstance()->addPopupView(ConstructionMoreInfoWindow::create(m_buildingKey, false, -1), false,
                                                    true, nullptr);
}

void FunBuildWindow::onCloseBtnClick()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Starts the cancel chain: this question, a second one, then the cancel itself. The queue can run
// out while a question is open, so all three steps compare the clock with its end and go to
// onResetDesBtnClick if it has passed. A missing record has an end of 0 and takes the same way.
void FunBuildWindow::onCancelBtnClick()
{
    const stackInfo queue = queueRecord(m_queueId);
    if (WorldData::shared()->getWorldTime() >= queue.updateTime) {
        onResetDesBtnClick();
        return;
    }
    const char* key = queueMessageKey(queue.type, currentRecord().state, true);
    YesNoPanel::showPanel(langText(key), engine::CallFunc::create(this, &FunBuildWindow::onFirstCancelQueueHandle), 0);
}

void FunBuildWindow::onFirstCancelQueueHandle()
{
    if (WorldData::shared()->getWorldTime() >= queueRecord(m_queueId).updateTime) {
        onResetDesBtnClick();
        return;
    }
    YesNoPanel::showPanel(langText("220170"), engine::CallFunc::create(this, &FunBuildWindow::onLastCancelQueueHandle),
                          0);
}

void FunBuildWindow::onLastCancelQueueHandle()
{
    if (WorldData::shared()->getWorldTime() >= queueRecord(m_queueId).updateTime) {
        onResetDesBtnClick();
        return;
    }
    QueueNewManager::getInstance()->startCancelQueList(m_queueId);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Handles a cancel that came too late: a tip tells the player, and the window drops the queue.
void FunBuildWindow::onResetDesBtnClick()
{
    // The type has to be read before m_queueId is cleared, because the record is found through
    // that id.
    const char* key = cancelledQueueTextKey(queueRecord(m_queueId).type);
    RVUsualMeths::flyTip("", "", langText(key), kTipSeconds, 0.0F, false, kTipForever);
    m_queueId = kNoQueue;
    const BuildDataInfoFun record = currentRecord();
    if (record.num <= 1 || record.state != 0) {
        setVisibleIf(m_progessNode, false);
        updateDetailShow(true);
    }
    setLabelString(m_btnMsgLabel, langText("220120"));
}

// A touch is claimed only outside the background, and onTouchEnded tests the position again. The
// window therefore closes only if the touch both starts and ends outside; dragging onto the
// background before letting go keeps it open.
bool FunBuildWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return m_sprBG && !isNodeContainTouch(m_sprBG, touch);
}

void FunBuildWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_sprBG && !isNodeContainTouch(m_sprBG, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
