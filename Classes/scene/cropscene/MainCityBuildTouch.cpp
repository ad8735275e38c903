// The building node's taps, clicks, colours, camera nudge, tutorial lookups and the marks of move mode.
#include "scene/cropscene/MainCityBuild.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/challenge/ChallengeControl.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/cropscene/MainCityBuildCity.h"
#include "view/popup/building/BuildListWindow.h"
#include "view/popup/levy/LevyWindow.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <limits>

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{166, 166, 166};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kPulseGreen{107, 205, 26};
constexpr float kPulseHalf = 0.5F;
// Passed to `moveToPosDir` as the duration of the small camera move that `cameraNudge` makes.
constexpr float kCameraNudgeTime = 0.25F;
/// The main building's ring opens this far above its bottom centre.
constexpr float kMainRingLift = 100.0F;
/// Tutorial lookups without a node before the tutorial is told to move on.
constexpr int kGuidePollLimit = 30;
constexpr float kLockHintTime = 7.0F;
/// Movable positions: inner slots 6 to 18 trade among themselves, outer tiles among themselves.
constexpr int kFirstMovable = 6;
// Both ends belong to the range, so 6 and 18 pass `isInnerMovable`, while 5 and 19 do not.
constexpr int kLastMovable = 18;
constexpr int kLastFixedInner = 20;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// Wraps the text in an `engine::String`, because a notification carries its payload as an engine
// object; the handlers below unpack theirs the same way with `textNumber`.
void postGuide(std::string text)
{
    bus()->postNotification("guide_index_change", engine::String::create(std::move(text)));
}

bool isInnerMovable(int pos)
{
    return pos >= kFirstMovable && pos <= kLastMovable;
}

// Reads the number out of a notification's payload. A null object or one of another type gives the
// smallest int, which equals no position that `getCurBuildPos` returns and lies in neither movable
// area, so the handlers below then match nothing.
int textNumber(engine::Ref* object)
{
    auto* text = dynamic_cast<engine::String*>(object);
    return text != nullptr ? text->intValue() : std::numeric_limits<int>::min();
}

} // namespace

// --- hit test and tap ----------------------------------------------------------------------------------------------

bool MainCityBuild::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    // An empty slot has no building to hit, so its ground picture takes the touch, and a hidden
    // ground refuses it. A built node tests its own touch area instead.
    if (isEmptySlot()) {
        return m_groundSprite && m_groundSprite->isVisible() && isNodeContainTouch(m_groundSprite, touch);
    }
    return m_touchNode && isNodeContainTouch(m_touchNode, touch);
}

void MainCityBuild::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    // False from an accepted tap until `doCanClickHandle` runs, so a second tap during the delay
    // or the opening of a window is dropped.
    if (!m_canClick) {
        return;
    }
    // Zero marks a tap made directly on the building. `doClickBuild` reads it later to decide
    // whether to pass the click to the state overlay and whether to unlock the camera.
    m_clickedByScene = 0;
    auto* controller = FunctionBuildingController::getInstance();
    // In move mode a tap picks a position and opens nothing. The first pick must be a building;
    // the second may be a building or an empty slot. With two positions already chosen, further
    // taps change nothing here.
    if (controller->moveMode) {
        const int pos = getCurBuildPos();
        if (pos <= 0) {
            return;
        }
        const auto& chosen = controller->moveSelection;
        if (chosen.empty()) {
            if (!isEmptySlot()) {
                controller->setMoveBuildingPosition(pos);
            }
        } else if (chosen.size() == 1) {
            const int first = chosen.front();
            // Both picks must lie in the same area. With 7 chosen first, 12 is accepted, an outer
            // tile is refused, and 7 again is refused by the `first != pos` test.
            const bool outer = first >= city_build::kFirstOuterSlot && pos >= city_build::kFirstOuterSlot;
            const bool inner = isInnerMovable(first) && isInnerMovable(pos);
            if ((outer || inner) && first != pos) {
                controller->setMoveBuildingPosition(pos);
            }
        }
        // Leaves before `m_canClick` is dropped, so the next pick needs no `rearm`.
        return;
    }
    // Taps are blocked and the picture greyed at once, as feedback during the delay;
    // `doClickBuild` turns it white again.
    m_canClick = false;
    setBuildGary();
    // The elapsed time handed on becomes the `delay` of `doClickBuild`, where any value other than
    // 0 switches the click sounds on.
    scheduleOnce([this](float elapsed) { doClickBuild(elapsed); }, "delayedClick", kClickDelay);
}

// Gives the position this node takes part with in move mode, or -1 when it must stay put.
// `onTouchEnded` and the mark handlers share it, so what can be tapped and what gets marked follow
// the same rule.
int MainCityBuild::getCurBuildPos() const
{
    // For an empty slot `m_buildId` holds the slot's number, so it doubles as the position.
    if (isEmptySlot()) {
        return (isInnerMovable(m_buildId) || m_buildId >= city_build::kFirstOuterSlot) ? m_buildId : -1;
    }
    // The null test must come first, since the state is read through the same pointer. A building
    // under construction or upgrade may not move.
    if (m_buildInfo == nullptr || m_buildInfo->state == building_state::kBuilding ||
        m_buildInfo->state == building_state::kUpgrading) {
        return -1;
    }
    const int pos = m_buildInfo->pos;
    if (pos >= city_build::kFirstOuterSlot) {
        return pos;
    }
    // Inner positions below 6 are fixed, and so is the block that ends at 20: position 4 or 19
    // gives -1, position 10 gives 10.
    if (pos < kFirstMovable || (pos >= kLastMovable && pos <= kLastFixedInner)) {
        return -1;
    }
    return pos;
}

// --- the click -----------------------------------------------------------------------------------------------------

void MainCityBuild::doClickBuild(float delay)
{
    doClickBuild(delay, std::string());
}

// Accepts taps again after `kRearmDelay`. A branch of `doClickBuild` that returns early has to
// call this itself, or the node stays deaf to taps.
void MainCityBuild::rearm()
{
    scheduleOnce(&MainCityBuild::doCanClickHandle, kRearmDelay);
}

void MainCityBuild::doCanClickHandle(float elapsed)
{
    m_canClick = true;
}

// Carries out a click, from a tap or from other callers. `delay` also works as a mode: 0 keeps it
// silent, and `kOpenOnlyDelay` neither triggers the state overlay nor collects a queue. The
// special buildings and locks are sorted out first, then the ring of a normal building; an empty
// slot comes last and opens the build list.
void MainCityBuild::doClickBuild(float delay, const std::string& guideKey)
{
    // Undoes the grey of `onTouchEnded` before the scene check, so leaving the city during the
    // delay does not leave the picture dimmed.
    setBuildWhite();
    if (!city_link::isCityCurrent()) {
        return;
    }
    city_link::hideFlyArrow();
    const bool sound = delay != 0;
    auto* sounds = SoundNewManager::sharedSound();
    auto* guide = InstructController::share();
    const int type = getBuildType();
    if (!isEmptySlot()) {
        // This type opens its own window in place of the ring. If the window cannot be created,
        // the tap is still rearmed and the tutorial still told.
        if (type == city_build::kLevy) {
            if (LevyWindow* levy = LevyWindow::create()) {
                PopupWindowManager::getInstance()->addPopupInView(levy, true, false, false);
            }
            rearm();
            if (sound) {
                sounds->playEffects("b_school");
            }
            postGuide(fmt::sprintf("MC_%d_%d", type, type));
            return;
        }
        // Here the click just sends the request for the challenge data; no window is opened at
        // this point.
        if (type == city_build::kChallenge) {
            ChallengeControl::getInstance()->sendMsgForInit();
            rearm();
            if (sound) {
                sounds->playEffects("b_challenge");
            }
            postGuide(fmt::sprintf("MC_%d_%d", type, type));
            return;
        }
        // Locked and not yet ready to open: the hint names the building and puts its `open` value
        // into the text, and the click ends there.
        if (m_lockSprite && m_lockSprite->isVisible() && !m_canOpenLock) {
            const auto* regional = RegionalController::shared();
            const std::string hint = regional->getLangForKey2("220324", regional->getLangForKey(m_buildInfo->name),
                                                              std::to_string(m_buildInfo->open));
            RVUsualMeths::flyTip("", "", hint, kLockHintTime, 0, false, std::numeric_limits<int>::max());
            rearm();
            return;
        }
        // Tested without regard to the lock picture: once the lock can be opened, the click goes
        // to the unlocking and not to the ring.
        if (m_canOpenLock) {
            showOpenLock();
            rearm();
            return;
        }
        // While the guide reports `isInEmpiral`, the wall swallows the click, so its ring cannot
        // open in the middle of the tutorial.
        if (type == city_build::kWall && guide != nullptr && guide->isInEmpiral()) {
            rearm();
            return;
        }
        updateStatusCancelBtnShow(true);
        // A clickable state overlay takes the click in place of the ring. If the scene caused the
        // click, or the caller passed `kOpenOnlyDelay`, the overlay is not triggered, yet the ring
        // stays closed as well.
        if (m_buildState && m_buildState->isOkClick()) {
            if (m_clickedByScene == 0 && delay != kOpenOnlyDelay) {
                city_link::resetLastBuildId();
                m_buildState->clickStateHandle();
            }
        } else {
            // Camps and the wall first collect from a queue that has something to receive, then
            // still open their ring. `kNoQueue` means there is nothing to collect.
            if (city_build::isCampType(type) || type == city_build::kWall) {
                const int queueType = RVUsualMeths::getQueueTypeByBuildingType(type);
                if (queueType > 0) {
                    auto* queues = QueueNewManager::getInstance();
                    const int queueId = queues->getCanRecListQidByType(queueType);
                    if (queueId != city_build::kNoQueue && delay != kOpenOnlyDelay) {
                        queues->collectListSolider(queueId, m_buildId);
                    }
                }
            }
            // The camera is nudged before the ring is placed. The ring hangs at the building's
            // bottom centre in city coordinates: with `m_posX` 300 and a width of 200 its x is
            // 400.
            cameraNudge(false);
            const float lift = m_buildId == city_build::kMainId ? kMainRingLift : 0.0F;
            city_link::showBtnsWin(static_cast<float>(m_posX + m_width / 2), static_cast<float>(m_posY) + lift,
                                   m_buildId, sound);
            playShadowAni();
        }
        // A direct tap releases the camera; a click started by the scene leaves it as it is. The
        // mark is then cleared, so the next click counts as direct unless it is set again.
        if (m_clickedByScene == 0) {
            city_link::unlockCamera();
        }
        m_clickedByScene = 0;
        postGuide(fmt::sprintf("MC_%d_%d", type, type));
        rearm();
        return;
    }

    const int slot = m_buildId;
    const auto& tiles = FunctionBuildingController::getInstance()->smallTileMap;
    const auto tile = tiles.find(slot);
    constexpr int kOpenTile = 2;
    // Inner slots need no tile entry. An outer tile must be in the map with state 2; a missing or
    // closed one does nothing except rearm.
    if (slot < city_build::kFirstOuterSlot || (tile != tiles.end() && tile->second.state == kOpenTile)) {
        // Posted before `cameraNudge`, which may move the view away from the position to be saved.
        bus()->postNotification("msg_main_scence_savePos");
        if (guide != nullptr && guide->isInEmpiral()) {
            const std::string region = RVUsualMeths::getPropValueByPropName(guide->getCurrentInstructId(), "region");
            std::vector<std::string> parts;
            RVUsualMeths::splitStrByTag(region, "_", parts);
            constexpr int kSlotLimit = 1000;
            // The size test protects `parts[1]`. A region "MC_12" splits into "MC" and "12"; 12 is
            // below the limit, so the step points at a slot and the camera is released for it.
            if (parts.size() > 1 && parts[0] == "MC" && std::atoi(parts[1].c_str()) < kSlotLimit) {
                city_link::unlockCamera();
            }
        }
        cameraNudge(true);
        if (sound) {
            sounds->playEffects("ui_button02");
        }
        if (BuildListWindow* window = BuildListWindow::create(slot, 0)) {
            // With a key, the new window is asked for the tutorial's node before it is shown.
            if (!guideKey.empty()) {
                window->getGuideNode(guideKey);
            }
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
        postGuide(fmt::sprintf("MC_%d_%d", slot, guide != nullptr ? guide->getNextBuildItemId() : 0));
    }
    rearm();
}

// Brings the building's bottom centre inside the window's margins, leaving room for the ring or
// the build list. A point that already lies inside causes no camera move.
void MainCityBuild::cameraNudge(bool emptySlot)
{
    const float bottomX = static_cast<float>(m_posX + m_width / 2);
    const float bottomY = static_cast<float>(m_posY);
    const engine::Vec2 window = city_link::windowPoint(bottomX, bottomY);
    const float zoom = city_link::zoom();
    const engine::Vec2 target =
        emptySlot ? IsMoveNeed1(window.x, window.y, zoom) : IsMoveNeed(window.x, window.y, zoom);
    // A 0 on one axis means that axis is fine, so its present window coordinate is kept. A target
    // of (0, 314) moves the point to y 314 and leaves x alone.
    if (target.x > 0 || target.y > 0) {
        city_link::moveToPosDir(bottomX, bottomY, target.x > 0 ? target.x : window.x,
                                target.y > 0 ? target.y : window.y, kCameraNudgeTime);
    }
}

namespace {

/// The camera target of a window point: (0, 0) when it lies inside the margins.
engine::Vec2 nudgeTarget(float x, float y, float zoom, float bottomExtra)
{
    const auto size = engine::Director::getInstance().getWinSize();
    constexpr float kSideSpan = 456.0F;
    constexpr float kBottomSpan = 164.0F;
    constexpr float kTopMargin = 150.0F;
    // The side margin grows with the zoom: 228 at zoom 1. In a window 640 wide, x 100 then becomes
    // 228, x 600 becomes 412, and x 300 needs no move.
    const float side = kSideSpan * zoom / 2;
    const float bottom = kBottomSpan * zoom + bottomExtra;
    const float top = size.height - kTopMargin;
    float rx = 0;
    float ry = 0;
    if (x < side) {
        rx = side;
    }
    if (x > size.width - side) {
        rx = size.width - side;
    }
    // In a window narrower than both side margins together the margins overlap, and a point in the
    // overlap goes to the middle. At width 400 and zoom 1 they span 172 to 228, so x 200 gives
    // 200. This must follow the two edge tests, since it overrides their result.
    if (size.width - side < x && x < side) {
        rx = size.width / 2;
    }
    if (y < bottom) {
        ry = bottom;
    }
    if (y > top) {
        ry = top;
    }
    // The same overlap for the height: with the bottom margin at 664 and a height of 800, `top` is
    // 650, and a y of 655 is sent to 400.
    if (top < y && y < bottom) {
        ry = size.height / 2;
    }
    // The casts cut the target to whole units, and a 0 on an axis tells `cameraNudge` to leave it.
    return {static_cast<float>(static_cast<int>(rx)), static_cast<float>(static_cast<int>(ry))};
}

} // namespace

engine::Vec2 MainCityBuild::IsMoveNeed(float x, float y, float zoom) const
{
    constexpr float kBottomExtra = 150.0F;
    // For a built node the bottom margin is 164 times the zoom plus 150, so 314 at zoom 1.
    return nudgeTarget(x, y, zoom, kBottomExtra);
}

engine::Vec2 MainCityBuild::IsMoveNeed1(float x, float y, float zoom) const
{
    // An empty slot's build list covers the lower part of the window.
    constexpr float kBottomExtra = 500.0F;
    // At zoom 1 the point must stand at least 664 above the window's bottom, against 314 for a
    // built node.
    return nudgeTarget(x, y, zoom, kBottomExtra);
}

void MainCityBuild::updateStatusCancelBtnShow(bool show)
{
    if (m_buildState) {
        m_buildState->updateCancelBtnShow(show);
    }
}

// --- colours -------------------------------------------------------------------------------------------------------

void MainCityBuild::tintPicture(const engine::Color3B& color)
{
    // The ground is coloured just when there is no building picture, as on an empty slot.
    if (m_spr) {
        m_spr->setColor(color);
    } else if (m_groundSprite) {
        m_groundSprite->setColor(color);
    }
}

void MainCityBuild::setBuildGary()
{
    tintPicture(kGrey);
    // The wall posts the change as well, so that observers can follow its colour. The white, pulse
    // and stop methods below do the same.
    if (isWallNode()) {
        bus()->postNotification("msg_set_gary");
    }
}

void MainCityBuild::setBuildWhite()
{
    tintPicture(kWhite);
    if (isWallNode()) {
        bus()->postNotification("msg_set_white");
    }
}

// Pulses grey and white, one second per round, with no end of its own; `playStopShadowAni` is what
// stops it.
void MainCityBuild::playShadowAni()
{
    if (m_spr) {
        m_spr->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::TintTo::create(kPulseHalf, kGrey), engine::TintTo::create(kPulseHalf, kWhite))));
    }
    if (isWallNode()) {
        bus()->postNotification("msg_play_shadow");
    }
}

void MainCityBuild::playStopShadowAni()
{
    if (m_spr) {
        m_spr->stopAllActions();
        // Stopping an action halfway leaves the colour it had reached, so white is put back by
        // hand.
        m_spr->setColor(kWhite);
    }
    if (isWallNode()) {
        bus()->postNotification("msg_stop_shadow");
    }
}

// The payload names one building id, and nodes with another id ignore it. The pulse is green here,
// unlike that of a click, and the wall posts nothing.
void MainCityBuild::playBuildShadowEvent(engine::Ref* object)
{
    if (textNumber(object) != m_buildId || !m_spr) {
        return;
    }
    m_spr->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(kPulseHalf, kPulseGreen), engine::TintTo::create(kPulseHalf, kWhite))));
}

void MainCityBuild::stopBuildShadowEvent(engine::Ref* object)
{
    if (textNumber(object) == m_buildId) {
        playStopShadowAni();
    }
}

// --- move marks ----------------------------------------------------------------------------------------------------

void MainCityBuild::showBaseMark(const engine::Color3B& color)
{
    // Serves for red as well as green, whatever the member's name says.
    if (m_greenBase) {
        m_greenBase->setVisible(true);
        m_greenBase->setColor(color);
    }
}

// Repaints this node's mark after a pick in move mode. The payload is the picked position, and the
// size of the controller's selection tells the stage: none chosen, one chosen, or more.
void MainCityBuild::moveBuildHandle(engine::Ref* object)
{
    // An empty slot whose ground is hidden takes no part in move mode, so it gets no mark.
    if (isEmptySlot() && m_groundSprite && !m_groundSprite->isVisible()) {
        return;
    }
    const int pos = getCurBuildPos();
    if (pos < 0) {
        return;
    }
    const int value = textNumber(object);
    const size_t chosen = FunctionBuildingController::getInstance()->moveSelection.size();
    if (chosen == 0) {
        // Nothing chosen yet: buildings turn green as possible first picks, and empty slots stay
        // unmarked because they cannot be picked first.
        if (!isEmptySlot()) {
            showBaseMark(kGreen);
        }
    } else if (chosen == 1) {
        // True when the pick lies in one area and this node in the other, as with a pick at 8 and
        // this node on an outer tile. Such a node cannot be the second pick, so its mark is
        // hidden.
        const bool otherArea = (value >= city_build::kFirstOuterSlot && isInnerMovable(pos)) ||
                               (pos >= city_build::kFirstOuterSlot && isInnerMovable(value));
        if (pos == value) {
            showBaseMark(kRed);
        } else if (otherArea) {
            cancelMoveBuildHandle(nullptr);
        } else if (isEmptySlot()) {
            showBaseMark(kGreen);
        }
    } else if (pos == value) {
        showBaseMark(kRed);
    }
}

void MainCityBuild::cancelLastMoveBuildHandle(engine::Ref* object)
{
    if (isEmptySlot() && m_groundSprite && !m_groundSprite->isVisible()) {
        return;
    }
    const int pos = getCurBuildPos();
    // Turns the red mark of the position that was given up back to green; other nodes keep theirs.
    if (pos >= 0 && pos == textNumber(object)) {
        showBaseMark(kGreen);
    }
}

// Hides the mark. The payload is not read, which is why `moveBuildHandle` may pass null.
void MainCityBuild::cancelMoveBuildHandle(engine::Ref* object)
{
    if (isEmptySlot() && m_groundSprite && !m_groundSprite->isVisible()) {
        return;
    }
    if (getCurBuildPos() < 0) {
        return;
    }
    if (m_greenBase) {
        m_greenBase->stopAllActions();
        m_greenBase->setVisible(false);
    }
}

// --- tutorial lookup -----------------------------------------------------------------------------------------------

engine::ControlButton* MainCityBuild::getGuideNode(const std::string& key)
{
    // With a state overlay the lookup is handed on and not counted.
    if (m_buildState) {
        return m_buildState->getGuideNode(key);
    }
    ++m_guidePollCount;
    // Tests for equality, so the tutorial is told at the 30th failed lookup and not again at the
    // 31st.
    if (m_guidePollCount == kGuidePollLimit) {
        postGuide(fmt::sprintf("BU_%d_%s", getBuildType(), key));
    }
    return nullptr;
}
