// The city's hooks for the tutorial (its end, its start, its one target and the harvest arrow tour) and the NPC
// dialogs next to the city's figures.
#include "scene/cropscene/MainCityScene.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/unit/BaseUnit.h"
#include "controller/city/FocusBuildingController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "controller/guide/NPCDialogController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "scene/cropscene/NPCDialog.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "view/popup/movement/RechargeMOVEMENTWindow.h"

#include <fmt/format.h>

namespace {

// The recentring starts at 0.5 seconds and takes another 0.5, so it is over well before the flag
// falls at 2.0. Lengthening the move or its delay means raising the settle delay too.
constexpr float kGuideRecentreDelay = 0.5F;
constexpr float kGuideSettleDelay = 2.0F;
constexpr int kGuideMoveMode = 2;
constexpr float kGuideMoveSeconds = 0.5F;
constexpr float kGuideZoom = 0.8F;
constexpr int kRechargeEventKind = 12;

// The harvest arrow tour.
constexpr float kTourX = 2250;
constexpr float kTourY = 630;
constexpr float kTourMoveSeconds = 1.0F;
constexpr float kTourZoom = 0.7F;
// Both ends are included, so the tour looks at ten slots, 17 to 26.
constexpr int kTourFirstSlot = 17;
constexpr int kTourLastSlot = 26;
// Only room reserved in advance, not a limit on the number of points.
constexpr int kTourCapacity = 20;
constexpr float kTourRise = 50;
constexpr float kTourBounce = 50;
constexpr float kTourBounceSeconds = 0.5F;
// One stop of the arrow lasts four moves of 0.5 seconds, so the tour has time for about five
// stops.
constexpr float kTourSeconds = 10.0F;
constexpr int kLumberYard = 413000;
constexpr int kFarm = 415000;

} // namespace

// --- the tutorial ----------------------------------------------------------------------------------------------------

void MainCityScene::guideFinish(engine::Ref* /*object*/)
{
    // The flag is raised at once, before the delayed move, and stays up until clearGuideStatus
    // runs.
    m_guideMoving = true;
    scheduleOnce(&MainCityScene::retGuideFinish, kGuideRecentreDelay);
    scheduleOnce(&MainCityScene::clearGuideStatus, kGuideSettleDelay);
}

void MainCityScene::retGuideFinish(float /*dt*/)
{
    if (!m_touchLayer) {
        return;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The point now under the window's centre, in the touch layer's own coordinates. Moving to it
    // keeps the view where the player left it while the zoom goes to 0.8.
    const engine::Vec2 centre = m_touchLayer->convertToNodeSpace({win.width / 2, win.height / 2});
    doMoveToPosHandle(centre.x, centre.y, kGuideMoveMode, kGuideMoveSeconds, kGuideZoom, true);
}

void MainCityScene::clearGuideStatus(float /*dt*/)
{
    m_guideMoving = false;
}

void MainCityScene::startDoGuide(float /*dt*/)
{
    // Comes before the check below, so it takes effect even when the tutorial does not start.
    dealUnMoveScence(false);
    // A negative x means that the player's own place in the world is not set; nothing of the guide
    // or the recharge window is started then.
    if (WorldNewManager::getInstance()->selfPoint.x < 0) {
        return;
    }
    InstructController* guide = InstructController::share();
    // The guide is started before isInEmpiral is asked below, so that the answer reflects the
    // started guide.
    guide->start();
    MovementController* events = MovementController::getInstance();
    BasePopWindow* top = PopupWindowManager::getInstance()->getCurrentPopupView();
    // The level-up window is the one window that the popup stack puts before the others.
    const bool levelUpOnTop = top && top->isPushPopPreferred();
    if (!guide->isInEmpiral() && !events->getPayIdToPopWindow().empty() && !levelUpOnTop &&
        events->ifShowPopWindowData()) {
        // Cleared before the window is added, so that a later start does not offer it again until
        // something sets the flag anew.
        events->setShowPopWindowData(false);
        PopupWindowManager::getInstance()->addPopupView(RechargeMOVEMENTWindow::create(kRechargeEventKind), false, true,
                                                        nullptr);
    }
    FocusBuildingController::init();
}

// The reward icon exists only between showTroopReward and playAndReceiveTroopReward; outside that
// time the known key gives null as well, so callers must allow for it.
engine::Node* MainCityScene::getGuideNode(const std::string& key)
{
    if (key == "troopReceive") {
        return m_troopRewardUnit;
    }
    return nullptr;
}

// Gathers one point above each lumber yard and farm in the tour's slots, then lets the arrow visit
// them in turn until the timer or a collection ends the tour. Old points are cleared first, so a
// repeated call starts afresh.
void MainCityScene::makeCanPlayArrowPoint()
{
    doMoveToPosHandle(kTourX, kTourY, kGuideMoveMode, kTourMoveSeconds, kTourZoom, true);
    m_arrowPoints.clear();
    m_arrowPoints.reserve(kTourCapacity);
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    for (int slot = kTourFirstSlot; slot <= kTourLastSlot; ++slot) {
        const int key = buildings->getBuildingIdByPosition(slot);
        if (key <= 0) {
            continue;
        }
        const BuildDataInfoFun* record = buildings->getFuncBuildingById(key);
        engine::Node* slotNode = getSlotNode(slot);
        // A record alone is not enough: the slot node must also hold a child tagged with the
        // slot's number, so the arrow does not point at an empty place.
        if (!record || (record->type != kLumberYard && record->type != kFarm) || !slotNode ||
            !slotNode->getChildByTag(slot)) {
            continue;
        }
        const engine::Size size = slotNode->getContentSize();
        // The middle of the slot's top edge, raised by 50 and cut to whole units. A slot at (100,
        // 200) of size 80 by 60 gives (140, 310).
        m_arrowPoints.emplace_back(
            static_cast<float>(static_cast<int>(slotNode->getPositionX() + size.width / 2)),
            static_cast<float>(static_cast<int>(slotNode->getPositionY() + size.height + kTourRise)));
    }
    m_arrowClickState = 0;
    playArrowClickFinish();
    // Scheduled even when no point was found, so the guide still gets its message after ten
    // seconds.
    scheduleOnce(&MainCityScene::stopArrowClickHandle, kTourSeconds);
}

// One half of a loop with playArrowClickHandle: this half places the arrow, the other bounces it
// and calls back here. An empty list or a missing sprite ends the loop.
void MainCityScene::playArrowClickFinish()
{
    if (m_arrowPoints.empty() || !m_arrowSprite) {
        return;
    }
    // Wraps after the last stop: with three points the index goes 0, 1, 2, and the 3 left by the
    // increment becomes 0.
    if (m_arrowClickState >= static_cast<int>(m_arrowPoints.size())) {
        m_arrowClickState = 0;
    }
    m_arrowSprite->setPosition(m_arrowPoints[static_cast<size_t>(m_arrowClickState)]);
    playArrowClickHandle();
}

void MainCityScene::playArrowClickHandle()
{
    // Advanced before the bounce, so the callback at its end already finds the next stop. The
    // method relies on playArrowClickFinish having found a sprite.
    ++m_arrowClickState;
    m_arrowSprite->setVisible(true);
    // Drops any bounce still running, so that two sequences never move the arrow at once.
    m_arrowSprite->stopAllActions();
    // The rises and falls cancel out, and after two seconds the arrow is back where it started.
    m_arrowSprite->runAction(engine::Sequence::create(engine::MoveBy::create(kTourBounceSeconds, {0, kTourBounce}),
                                                      engine::MoveBy::create(kTourBounceSeconds, {0, -kTourBounce}),
                                                      engine::MoveBy::create(kTourBounceSeconds, {0, kTourBounce}),
                                                      engine::MoveBy::create(kTourBounceSeconds, {0, -kTourBounce}),
                                                      engine::CallFunc::create([this] { playArrowClickFinish(); })));
}

// Reached from the tour's timer and from doFlyOutPut. Stopping the actions also breaks the loop,
// since the callback to playArrowClickFinish is part of them. The message goes out even without a
// sprite.
void MainCityScene::stopArrowClickHandle(float /*dt*/)
{
    if (m_arrowSprite) {
        m_arrowSprite->stopAllActions();
        m_arrowSprite->setVisible(false);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("fengshou1"));
}

// --- NPC dialogs -----------------------------------------------------------------------------------------------------

void MainCityScene::npcDialogEvent(engine::Ref* /*object*/)
{
    // The old dialogs go before the tutorial check, so that none stays up while the tutorial runs.
    removeAllNpcEvent();
    if (InstructController::share()->isInEmpiral() || !m_npcList) {
        return;
    }
    engine::Dictionary* rows = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("npcEvent");
    for (const int eventId : NPCDialogController::getInstance()->npcEventList.npcevents()) {
        auto* row = rows ? rows->objectAs<engine::Dictionary>(std::to_string(eventId)) : nullptr;
        if (!row) {
            continue;
        }
        // The row's name must be a key that initCitizen stored, such as "fs_r_1". Stored nodes can
        // be null when the layout lacks the anchor, hence the second check.
        const auto figure = m_npcNodes.find(row->valueForKey("name").getString());
        if (figure == m_npcNodes.end() || !figure->second) {
            continue;
        }
        engine::Node* anchor = figure->second;
        // For a unit the dialog is tied to its animation sprite; plain anchors such as the
        // "fs_st_" ones serve as they are.
        if (auto* unit = dynamic_cast<BaseUnit*>(anchor); unit && unit->getAnimSpr()) {
            anchor = unit->getAnimSpr();
        }
        if (NPCDialog* dialog = NPCDialog::create(anchor, row)) {
            m_npcList->addObject(dialog);
        }
    }
}

void MainCityScene::removeAllNpcEvent()
{
    if (!m_npcList) {
        return;
    }
    // Each dialog is a child of some other node, so emptying the list alone would leave it on the
    // screen. The list is emptied only after the loop, so that it does not change while it is
    // walked.
    for (const auto& object : *m_npcList) {
        if (auto* dialog = dynamic_cast<NPCDialog*>(object.get())) {
            dialog->removeFromParentAndCleanup(true);
        }
    }
    m_npcList->removeAllObjects();
}

void MainCityScene::removeNPCByID(int eventId)
{
    if (!m_npcList) {
        return;
    }
    for (size_t i = 0; i < m_npcList->count(); ++i) {
        auto* dialog = m_npcList->objectAt<NPCDialog>(i);
        if (dialog && dialog->getEventId() == eventId) {
            // Holds the dialog while both its parent and the list let go of it.
            const SafeObject<NPCDialog> keep(dialog);
            dialog->removeFromParentAndCleanup(true);
            m_npcList->removeObjectAtIndex(i);
            // Only the first match is removed. Leaving at once also avoids going on with an index
            // that the removal has shifted.
            return;
        }
    }
}

// The first dialog hit, in list order, takes the tap. The result is true even if the dialog stays
// open, so the caller can tell that the tap is used up.
bool MainCityScene::tapNpcDialog(engine::Touch* touch)
{
    if (!m_npcList) {
        return false;
    }
    for (size_t i = 0; i < m_npcList->count(); ++i) {
        auto* dialog = m_npcList->objectAt<NPCDialog>(i);
        if (!dialog || !dialog->isHit(touch)) {
            continue;
        }
        // dealClick may lead to the list being changed, so the dialog is held until its id has
        // been read.
        const SafeObject<NPCDialog> keep(dialog);
        if (dialog->dealClick()) {
            // Removed by id and not by index i, which may no longer fit the list after the click.
            removeNPCByID(dialog->getEventId());
        }
        return true;
    }
    return false;
}

// Null can mean an unknown name or a known one whose anchor was not found.
engine::Node* MainCityScene::getNpcNode(std::string_view name) const
{
    const auto found = m_npcNodes.find(name);
    return found == m_npcNodes.end() ? nullptr : found->second;
}
