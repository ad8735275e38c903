/*
 * Follows one running training job, with its picture, remaining time, progress bar and the gold
 * price of finishing it now. `init` stores the queue's id and refuses jobs that are over or
 * unknown; from then on `updateTime` reads the queue afresh every second. The end of the job and a
 * click on the speed-up button both lead to `closeHandle`, which acts once.
 */
#include "view/popup/troops/MakingSoldierWindow.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"

#include "view/popup/building/BuildWindowParts.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"

#include "controller/city/QueueNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <fmt/printf.h>

using build_window::setLabelString;
using build_window::setVisibleIf;

namespace {

// Dividing a building id by this gives its type: 419000001 / 1000 is 419000, the wall.
constexpr int kKeyFactor = 1000;
constexpr int kWall = 419000;
constexpr int kArtillery = 426000;
constexpr float kTickSeconds = 1.0F;
constexpr engine::Vec2 kBodyAt{0, 168};
constexpr engine::Vec2 kWallBodyAt{0, 93};
constexpr engine::Vec2 kArtilleryBodyAt{-60, 130};
constexpr engine::Vec2 kFireAt{0, 65};
constexpr int kFirstFire = 2;
constexpr int kLastFire = 6;
constexpr double kSecondsPerHour = 3600;
constexpr double kPercent = 100;
/// The speed-up kind of a training job.
constexpr int kSpeedUpKind = 2;

// A missing key counts as 0, which `getGoldByTime` turns into a price of 1 when it is "k1" and
// into an exponent of 0 when it is "k2".
float tableValue(const char* key)
{
    const auto& table = WorldData::shared()->goldPerTimeTable;
    const auto found = table.find(key);
    return found != table.end() ? found->second : 0;
}

// Null means that the queue is gone, which `remaining` treats as a finished job.
const stackInfo* queueOf(int queueId)
{
    const auto& queues = WorldData::shared()->queues;
    const auto found = queues.find(queueId);
    return found != queues.end() ? &found->second : nullptr;
}

} // namespace

MakingSoldierWindow::MakingSoldierWindow() = default;
MakingSoldierWindow::~MakingSoldierWindow() = default;

void MakingSoldierWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_killCDBtn", m_killCDBtn);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_btnLabel", m_btnLabel);
    bind.member("m_inBtnGoldNum", m_inBtnGoldNum);
    bind.member("m_soldierNode", m_soldierNode);
    bind.member("m_timeProgress", m_timeProgress);
    bind.member("m_soldierBg", m_soldierBg);
    bind.handler("killCDClick", this, &MakingSoldierWindow::killCDClickHandler);
}

// Returns false if the base fails, the job has ended, the troop is not in its table or its
// `trainEndTime` is 0.
bool MakingSoldierWindow::init(const std::string& troopId, const stackInfo& queue, int buildingId)
{
    if (!ArcBaseWindow::init(kSpotlight)) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    // Must be set before `remaining` is called, as that finds the queue by this id.
    m_queueId = queue.qid;
    m_troopId = troopId;
    m_buildingId = buildingId;
    // The job's full length, taken once; the bar compares the time left with it.
    m_total = queue.updateTime - queue.startTime;
    // A job that has ended has nothing to show: the window is not made, rather than leaving while it is built.
    if (remaining() <= 0) {
        return false;
    }

    const bool wall = buildingId / kKeyFactor == kWall;
    // The wall makes traps, which have a table of their own; other buildings look in the soldiers'
    // table.
    const auto& kinds = wall ? WorldData::shared()->trapKinds : WorldData::shared()->soldierKinds;
    const auto found = kinds.find(troopId);
    if (found == kinds.end() || found->second.trainEndTime == 0) {
        return false;
    }
    const troopsInfo& kind = found->second;
    // Scheduled before the direct call, so that if the job ends in between, the unscheduling
    // inside `updateTime` has something to remove. The direct call fills in the time, price and
    // bar without waiting a second.
    schedule(&MakingSoldierWindow::updateTime, kTickSeconds);
    updateTime(0);
    setLabelString(m_btnLabel, RegionalController::shared()->getLangForKey("220283"));
    setLabelString(m_desLabel, kind.getsDesc());
    const int buildingType = buildingId / kKeyFactor;
    if (engine::Sprite* body = RVReloadRes::create_sprite(kind.getsBodyIcon()); body && m_soldierNode) {
        body->setPosition(wall ? kWallBodyAt : kBodyAt);
        // Replaces the position set just before; the wall has another type, so its position is not
        // affected.
        if (buildingType == kArtillery) {
            body->setPosition(kArtilleryBodyAt);
        }
        m_soldierNode->addChild(body);
    }
    setVisibleIf(m_soldierBg, buildingType != kArtillery);
    if (wall && m_soldierNode) {
        // Loads "WeaponsFire_Wood_2" to "WeaponsFire_Wood_6" and lays them on one point; an effect
        // that cannot be made is skipped.
        for (int n = kFirstFire; n <= kLastFire; ++n) {
            if (SelfParticle* fire = ParticleManager::createParticle(fmt::sprintf("%s_%d", "WeaponsFire_Wood", n),
                                                                     engine::Vec2(0, 0), 0, nullptr)) {
                fire->setPosition(kFireAt);
                m_soldierNode->addChild(fire, 0);
            }
        }
    }
    return true;
}

// `updateTime` is the moment the job ends, so the result may be negative once that has passed;
// callers test for 0 or less.
int MakingSoldierWindow::remaining() const
{
    const stackInfo* queue = queueOf(m_queueId);
    return queue ? static_cast<int>(queue->updateTime - queue->getTime()) : 0;
}

void MakingSoldierWindow::updateTime(float /*elapsed*/)
{
    const int left = remaining();
    if (left <= 0) {
        unschedule(&MakingSoldierWindow::updateTime);
        if (m_killCDBtn) {
            m_killCDBtn->setEnabled(false);
        }
        closeHandle();
        return;
    }
    // The share still to go, so the bar grows as it shrinks: 150 seconds left of 600 give 0.25 and
    // a bar three quarters full. The cap at 1 keeps the width from going negative, and a job
    // without a length shows an empty bar.
    const float ratio = m_total > 0 ? std::min(1.0F, static_cast<float>(static_cast<double>(left) / m_total)) : 1.0F;
    if (m_timeProgress) {
        m_timeProgress->setContentSize({(1 - ratio) * kBarWidth, kBarHeight});
    }
    setLabelString(m_inBtnGoldNum, RV_ITOA(getGoldByTime(left)));
    setLabelString(m_timeTxt, RV_SECTOA(left));
}

// The price is the seconds divided by k1 * hours ^ (k2 / 100), cut to a whole number. With k1 =
// 100 and k2 = 50, four hours give 14400 / (100 * 2) = 72. Time left always costs at least 1; no
// time left costs 0.
int MakingSoldierWindow::getGoldByTime(int seconds)
{
    if (seconds <= 0) {
        return 0;
    }
    const int k1 = static_cast<int>(tableValue("k1"));
    const int k2 = static_cast<int>(tableValue("k2"));
    const auto base = static_cast<float>(seconds / kSecondsPerHour);
    const auto exponent = static_cast<float>(k2 / kPercent);
    const float divisor = static_cast<float>(k1) * powf(base, exponent);
    // Guards the division: a k1 of 0, or one cut to 0 by the conversion to int, ends here.
    if (divisor == 0 || std::isnan(divisor)) {
        return 1;
    }
    return std::max(1, static_cast<int>(seconds / static_cast<double>(divisor)));
}

void MakingSoldierWindow::killCDClickHandler()
{
    // Worked out anew at the click, so it may differ from the label, which is refreshed once a
    // second.
    const int price = getGoldByTime(remaining());
    QueueNewManager::getInstance()->startCCDQueList(m_queueId, "", false, price, "", kSpeedUpKind, true);
    closeHandle();
}

void MakingSoldierWindow::closeHandle()
{
    if (m_closing) {
        return;
    }
    // Set before anything closes, so a second call, from the timer or the button, returns above.
    m_closing = true;
    // Not shown yet, it has no page of its own to leave: going back would close the one under it.
    if (closeBeforeShown()) {
        return;
    }
    // Keeps the window alive through `goBackPopupView`, because `m_buildingId` is still read
    // afterwards.
    const SafeObject<MakingSoldierWindow> self(this);
    // On -1 the training window of the same building is opened instead, so the player returns to
    // it.
    if (PopupWindowManager::getInstance()->goBackPopupView(this) == -1) {
        PopupWindowManager::getInstance()->addPopupInView(ProductionSoldiersWindow::create(m_buildingId), true, false,
                                                          false);
    }
}
