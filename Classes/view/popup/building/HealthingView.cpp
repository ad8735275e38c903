/*
 * Runs the page that counts down a healing queue and offers to end the wait for gold. init builds
 * the layout, then updateInfo picks the queue and reads its times once; from there onEnterFrame
 * lowers m_remaining by itself, once a second while the page is on stage. Each tick also prices
 * the remaining wait again, so onInstantClick works with the m_goldCost that the last tick put on
 * the button. updateInfo has to come before the first tick, which draws from its numbers.
 */
#include "view/popup/building/ConstructionHospitalWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/QueueType.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

namespace {

constexpr float kTickSeconds = 1.0F;
/// The price kind of a heal's time.
constexpr int kHealingTime = 4;
/// The speed-up kind of a heal.
constexpr int kHealSpeedUp = 3;
/// The city windows' sheet, which holds the healing picture.
constexpr int kCityWindowsSheet = 506;

} // namespace

HealthingView::HealthingView() = default;
HealthingView::~HealthingView() = default;

bool HealthingView::init(int buildingId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_buildingId = buildingId;
    // The hospital's button opens the page straight from the city, which holds none of its pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kCityWindowsSheet);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // The spare window height raises the main part by half and lowers the buttons by the whole.
    // extra / 2 is an integer division, so 101 lifts by 50.
    const int extra = static_cast<int>(getWindowExtHeight());
    changeShowBgMaxH(m_buildBG);
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + static_cast<float>(extra / 2));
    }
    if (m_btnNode) {
        m_btnNode->setPositionY(m_btnNode->getPositionY() - static_cast<float>(extra));
    }
    build_window::setLabelString(m_msgLabel, langText("220174"));
    build_window::setLabelString(m_btnMsgLabel, langText("220283"));

    std::string title;
    if (const BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(buildingId)) {
        title = langText(record->name) + " " + build_window::levelText(record->level);
    }
    setWindowTitleName(title, "");

    updateInfo();
    // Drawn once here so that the labels are filled before the first timed tick; this call also
    // takes one second off m_remaining.
    onEnterFrame(0);
    return true;
}

void HealthingView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_msgLabel", m_msgLabel);
    bind.member("m_timeBar", m_timeBar);
    bind.member("m_instantBtn", m_instantBtn);
    bind.member("m_btnMsgLabel", m_btnMsgLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_mainNode", m_mainNode);
    bind.handler("onInstantClick", this, &HealthingView::onInstantClick);
}

void HealthingView::onEnter()
{
    BasePopWindow::onEnter();
    schedule(&HealthingView::onEnterFrame, kTickSeconds);
}

// Pairs with the schedule in onEnter, so that a page off stage gets no ticks.
void HealthingView::onExit()
{
    unschedule(&HealthingView::onEnterFrame);
    BasePopWindow::onExit();
}

void HealthingView::updateInfo()
{
    m_healQueueId = QueueNewManager::getInstance()->getMinTimeListQidByType(kQueueHealing, "");
    if (m_healQueueId == queue_id::kNone) {
        return;
    }
    WorldData* world = WorldData::shared();
    const auto found = world->queues.find(m_healQueueId);
    const stackInfo queue = found == world->queues.end() ? stackInfo() : found->second;
    // With a start at 1000, an end at 1120 and the world clock at 1090, 30 seconds remain of 120.
    m_remaining = static_cast<int>(queue.updateTime) - world->getWorldTime();
    m_total = static_cast<int>(queue.updateTime - queue.startTime);
}

void HealthingView::onEnterFrame(float /*elapsed*/)
{
    // The bar fills as the wait runs out: 30 left of 120 is a share of 0.25 and a scale of 0.75. A
    // total of 0 skips the division and gives a full bar, and the clamps keep the scale from 0 to
    // 1.
    const double share = m_total > 0 ? std::min(1.0, static_cast<double>(m_remaining) / m_total) : 0.0;
    if (m_timeBar) {
        m_timeBar->setScaleX(static_cast<float>(1.0 - std::max(0.0, share)));
    }
    build_window::setLabelString(m_timeLabel, RV_SECTOA(std::max(0, m_remaining)));
    m_goldCost = RVUsualMeths::getEnoughGoldCntByTime(std::max(0, m_remaining), kHealingTime);
    build_window::setLabelString(m_inBtnGoldNum, RV_ITOA(m_goldCost));
    // Drawn first, lowered after: the tick that finds 1 shows 1 and leaves 0, and the next one
    // shows 0, reaches -1 and closes the page.
    --m_remaining;
    if (m_remaining < 0) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

void HealthingView::onInstantClick()
{
    // Gold equal to the cost is enough; with less, the pay tips open and the queue is not touched.
    if (WorldData::shared()->playerInfo.gold < m_goldCost) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    QueueNewManager::getInstance()->startCCDQueList(m_healQueueId, "", false, m_goldCost, "", kHealSpeedUp, true);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
