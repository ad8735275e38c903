// Taps on the city, offered to its targets in a fixed order, and the camera moves that show the player a place.
#include "scene/cropscene/MainCityScene.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityOthBuildBtnsWindow.h"
#include "scene/cropscene/MainCityWallBuild.h"
#include "view/hud/UIMainScence.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVNotificationObserverManager.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TouchDelegate.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {

/// The window point a camera move puts its target on, by mode.
struct ModeFractions {
    float x;
    float y;
};
// Fractions of the window size: in a 1000 by 600 window, mode 1 puts the target at (310, 378) and
// mode 2 at (500, 300).
constexpr ModeFractions kLeftHigh{0.31F, 0.63F};
constexpr ModeFractions kCentre{0.5F, 0.5F};
constexpr ModeFractions kLeft{0.31F, 0.55F};
constexpr int kModeLeftHigh = 1;
constexpr int kModeCentre = 2;
constexpr int kModeKeepZoom = 4;
/// A mode-4 move clamps to the map from this height on.
constexpr float kKeepZoomBoundFromY = 1000;
// Replaces whatever zoom the caller asked for while `m_guideMoving` is set, mode 4 included.
constexpr float kGuideZoom = 0.8F;
constexpr float kZoomSeconds = 0.35F;
// Added to a timed pan before the move lock is released, so the lock outlasts the pan: a 1 second
// pan unlocks after 1.1 seconds.
constexpr float kUnlockMargin = 0.1F;
constexpr float kCameraSeconds = 1.0F;

constexpr float kSlotZoom = 1.3F;
constexpr float kWideZoom = 0.8F;
// Building types, compared with id / `kKeyFactor`, that are shown at `kWideZoom`; slots and other
// types get `kSlotZoom`.
constexpr std::array<int, 3> kWideTypes{400000, 417000, 419000};

constexpr float kArrowLift = 50;
constexpr float kArrowBounce = 50;
constexpr float kArrowBounceSeconds = 0.5F;
constexpr float kArrowBuildSeconds = 5.0F;
constexpr float kArrowSpecialSeconds = 3.0F;
// One camera second plus the unlock margin, so a delayed click falls after the pan's running time.
constexpr float kOpenAfterMove = 1.1F;
constexpr int kSceneClick = 100;
constexpr int kRingClick = -100;
/// Slots that `moveToBuildHandle` centres: inner slots below 24 and outer tiles 100 to 128.
constexpr int kLastCentredInner = 23;
constexpr int kLastCentredOuter = 128;

/// Whether a node that decides its own hits (its touch-began handler) is hit.
bool selfHit(engine::Node* node, engine::Touch* touch)
{
    // A node that is not a touch delegate counts as a miss. Handlers reached through here get a
    // null event, so they must not read it.
    auto* delegate = dynamic_cast<engine::TouchDelegate*>(node);
    return delegate != nullptr && delegate->onTouchBegan(touch, nullptr);
}

void selfEnd(engine::Node* node, engine::Touch* touch)
{
    if (auto* delegate = dynamic_cast<engine::TouchDelegate*>(node)) {
        delegate->onTouchEnded(touch, nullptr);
    }
}

} // namespace

// The bounding box is in the parent's space, so the touch is converted there first; a null or
// detached node is a miss. Visibility is not tested here, so callers that care about it check it
// themselves.
bool MainCityScene::isPlainNodeHit(engine::Node* node, engine::Touch* touch)
{
    if (!node || !node->getParent()) {
        return false;
    }
    return node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

// Without a dock there is nowhere to keep the lock, and the scene counts as unlocked.
bool MainCityScene::isMoveLocked() const
{
    return m_sightDock && m_sightDock->movesLocked;
}

// Records what the finger went down on for `onSingleTouchEnd` to act on. Animals come first, then
// the notice cell, then slot buildings, and a hit on one stops the search, so at most one of the
// three fields is set. While touches are paused or the top layer has children, the earlier record
// is left as it was.
void MainCityScene::onSingleTouchBegin(engine::Touch* touch)
{
    if (!m_touchEnabled || (m_topLayer && !m_topLayer->getChildren().empty())) {
        return;
    }
    // The building from the previous touch gets its normal look back before its slot is forgotten.
    if (m_touchBuildId >= 0) {
        if (MainCityBuild* build = getSlotBuild(m_touchBuildId)) {
            build->setBuildWhite();
            build->playStopShadowAni();
        }
    }
    m_touchBuildId = -1;
    m_noticeTouched = 0;
    m_touchAnimalIndex = -1;
    if (m_animalLayer) {
        const auto& animals = m_animalLayer->getChildren();
        for (size_t index = 0; index < animals.size(); ++index) {
            if (selfHit(animals[index], touch)) {
                m_touchAnimalIndex = static_cast<int>(index);
                break;
            }
        }
    }
    if (m_touchAnimalIndex < 0 && m_noticeCell && m_noticeCell->isVisible() && selfHit(m_noticeCell, touch)) {
        m_noticeTouched = 1;
    }
    if (m_touchAnimalIndex < 0 && m_noticeTouched == 0) {
        constexpr int kNoBuilding = 99999;
        int best = kNoBuilding;
        for (int slot : city_map::allSlots()) {
            MainCityBuild* build = getSlotBuild(slot);
            // The lowest priority number wins, and a tie keeps the earlier slot: with hits at 5, 3
            // and 3 the second is chosen. Priority is compared first, so a building that could not
            // win gets no touch-began call.
            if (build && build->getTouchPriority() < best && build->onTouchBegan(touch, nullptr)) {
                m_touchBuildId = slot;
                best = build->getTouchPriority();
            }
        }
    }
    // Forgetting the last slot makes the next tap on that building count as a first tap again.
    if (m_touchBuildId == -1 || FunctionBuildingController::getInstance()->moveMode) {
        m_lastBuildId = -1;
    }
}

// Lets a second tap in a row on one slot cancel the first. With slot 7, the first tap stores 7 and
// is passed to the building, the next finds 7 stored, clears it to -1 and passes nothing on, and a
// third is passed on again. The result is false just when another building tap was judged within
// the pause, which tells the caller to stop.
bool MainCityScene::tapSlotBuilding(int slot, engine::Touch* touch)
{
    if (m_lastBuildId == slot) {
        m_lastBuildId = -1;
        return true;
    }
    m_lastBuildId = slot;
    MainCityBuild* build = getSlotBuild(slot);
    if (!build) {
        return true;
    }
    if (m_singleTouchJudged) {
        return false;
    }
    m_singleTouchJudged = true;
    build->onTouchEnded(touch, nullptr);
    return true;
}

// Offers the tap to targets in order and pauses input for `kTapPause`. The pause covers both touch
// handlers, so a second finger or a quick repeat is ignored until `doUnLockTouchHandle` runs.
void MainCityScene::onSingleTouchEnd(engine::Touch* touch)
{
    if (!m_touchEnabled || (m_topLayer && !m_topLayer->getChildren().empty())) {
        return;
    }
    m_touchEnabled = false;
    scheduleOnce(&MainCityScene::doUnLockTouchHandle, kTapPause);
    // The windows are told to hide before any target is tried, so these calls cannot close a
    // window that the tap itself goes on to open.
    if (m_buildBtnsWin) {
        m_buildBtnsWin->doHideHandle();
    }
    if (m_speBtnsWin) {
        m_speBtnsWin->doHideHandle();
    }
    // True while nobody has taken the tap. A target that takes it sets this to false, and the
    // later steps that test it are passed over, so the order of the blocks below is the order of
    // precedence.
    bool open = true;
    if (m_troopRewardUnit && isPlainNodeHit(m_troopRewardNode, touch)) {
        open = false;
        playAndReceiveTroopReward();
    }
    if (open && tapNpcDialog(touch)) {
        open = false;
    }
    if (open && m_touchBuildId >= 0) {
        // Returning here starts no new `judgeSingleTouch` timer, so a refused tap does not ask for
        // a longer pause.
        if (!tapSlotBuilding(m_touchBuildId, touch)) {
            return;
        }
    } else {
        FunctionBuildingController* controller = FunctionBuildingController::getInstance();
        // In move mode the targets below that test `open` do not react, nor does the click effect.
        if (controller->moveMode) {
            open = false;
        }
        // The index was stored at touch down and the layer may have lost children since, so it is
        // checked against the present size before use.
        if (m_touchAnimalIndex >= 0 && m_animalLayer &&
            static_cast<size_t>(m_touchAnimalIndex) < m_animalLayer->getChildren().size()) {
            selfEnd(m_animalLayer->getChildren()[m_touchAnimalIndex], touch);
            open = false;
        }
        // The notice needs a hit at both ends of the touch: sliding off it before lifting the
        // finger leaves the tap open for the targets below.
        if (open && m_noticeTouched == 1 && m_noticeCell && m_noticeCell->isVisible() && selfHit(m_noticeCell, touch)) {
            open = false;
            selfEnd(m_noticeCell, touch);
        }
        if (open) {
            // These buildings are not looked at on touch down, so both halves of the touch are
            // sent to them now. The first hit in map order takes the tap.
            for (auto& [id, build] : m_speBuildMap) {
                if (build && build->onTouchBegan(touch, nullptr)) {
                    build->onTouchEnded(touch, nullptr);
                    open = false;
                    break;
                }
            }
        }
        // The order of this list decides which one wins where they overlap; holders that are empty
        // are passed over.
        for (engine::Node* special :
             {m_flagBuild.getObject(), m_flagBuild1.getObject(), m_hdBuild.getObject(), m_goldMineBuild.getObject(),
              m_goldBoxBuild.getObject(), m_chrTreeBuild.getObject(), m_shipBuild.getObject(),
              m_merchanteBuild.getObject(), m_cargoBuild.getObject(), m_lotteryBuild.getObject(),
              m_willOpenBuild.getObject()}) {
            if (open && special && selfHit(special, touch)) {
                selfEnd(special, touch);
                open = false;
            }
        }
        if (open && (isPlainNodeHit(m_desNode1, touch) ||
                     (m_htpSprite && m_htpSprite->isVisible() && isPlainNodeHit(m_htpSprite, touch)))) {
            SoundNewManager::sharedSound()->playEffects("ui_button02");
            open = false;
            if (engine::AnimationManager* animation = m_desBuild ? m_desBuild->getAnimManager() : nullptr) {
                animation->runAnimationsForSequenceNamed("Default");
            }
            WorldData* world = WorldData::shared();
            MainManagerController::getInstance()->platformGetUserData(world->playerInfo.uid, world->playerInfo.name,
                                                                      std::to_string(world->playerInfo.level));
            world->isLeavingApp = true;
        }
        if (open && m_wallBuild && selfHit(m_wallBuild, touch)) {
            open = false;
            // The wall is handled as slot 1. Storing it here lets the next touch down restore that
            // slot's look, just as for a building found by the slot search.
            m_touchBuildId = 1;
            if (!tapSlotBuilding(1, touch)) {
                return;
            }
        }
        // The fountain area swallows the tap: nothing is opened, and neither the collect step nor
        // the click effect below runs.
        if (open && isPlainNodeHit(m_FountainTouchNode, touch)) {
            open = false;
        }
        if (open && m_collectAllNode && m_collectAllNode->isVisible() && isPlainNodeHit(m_collectAllNode, touch)) {
            open = false;
            controller->collectAllResources();
        }
        // Nothing took the tap, so the HUD just shows its click effect at the touched point.
        if (open) {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->dealClickEffect(touch->getLocation());
            }
        }
    }
    scheduleOnce(&MainCityScene::judgeSingleTouch, kTapPause);
}

void MainCityScene::doUnLockTouchHandle(float dt)
{
    m_touchEnabled = true;
}

void MainCityScene::judgeSingleTouch(float dt)
{
    m_singleTouchJudged = false;
}

// Timer callback that ends the lock taken by a timed move.
void MainCityScene::enableMoveView(float dt)
{
    dealUnMoveScence(false);
}

void MainCityScene::dealUnMoveScence(bool lock)
{
    if (m_sightDock) {
        m_sightDock->movesLocked = lock;
    }
}

// Expects a building id, which `nodeOf` looks up, and not a slot number such as `m_touchBuildId`
// holds.
void MainCityScene::doStopShadowHandle(int buildId, engine::Touch* touch, engine::TouchEvent* event)
{
    if (MainCityBuild* build = nodeOf(buildId)) {
        build->playStopShadowAni();
    }
}

float MainCityScene::getTouchLayerScaleHandle() const
{
    return m_touchLayer ? m_touchLayer->getScale() : 1.0F;
}

// Converts a point on the map layer to the window. The layer scales about its anchor, hence the (1
// - zoom) term: with width 2000, anchor 0.5, zoom 0.8 and position 0, x = 1000 gives 200 + 800 =
// 1000, so the anchor itself stays put.
engine::Vec2 MainCityScene::getWindowPt(float x, float y) const
{
    const float zoom = m_touchLayer->getScale();
    const engine::Vec2 anchor = m_touchLayer->getAnchorPoint();
    const engine::Size size = m_touchLayer->getContentSize();
    return m_touchLayer->getPosition() + engine::Vec2(anchor.x * size.width, anchor.y * size.height) * (1 - zoom) +
           engine::Vec2(x, y) * zoom;
}

// The inverse of `getWindowPt`: the layer position that brings map point (x, y) to window point
// (wx, wy) at the given zoom. With width 2000, anchor 0.5 and zoom 0.8, bringing x = 500 to wx =
// 480 gives 480 - 400 - 200 = -120. Change both methods together.
engine::Vec2 MainCityScene::layerPositionFor(float x, float y, float wx, float wy, float zoom) const
{
    const engine::Vec2 anchor = m_touchLayer->getAnchorPoint();
    const engine::Size size = m_touchLayer->getContentSize();
    return {wx - x * zoom - anchor.x * size.width * (1 - zoom), wy - y * zoom - anchor.y * size.height * (1 - zoom)};
}

void MainCityScene::addToMovingLayerHandle(engine::Node* node)
{
    m_touchLayer->addChild(node);
}

// Pans and zooms so that (x, y) lands on the window point of the mode; a mode other than 1, 2 or 4
// uses `kLeft`. With a duration of 0 or less it jumps, and neither tests nor takes the move lock.
// A timed pan takes the lock and frees it by timer.
void MainCityScene::doMoveToPosHandle(float x, float y, int mode, float duration, float zoom, bool bound)
{
    const float startZoom = m_touchLayer->getScale();
    const ModeFractions fractions = mode == kModeLeftHigh                            ? kLeftHigh
                                    : (mode == kModeCentre || mode == kModeKeepZoom) ? kCentre
                                                                                     : kLeft;
    float target = zoom;
    // Mode 4 ignores the `zoom` argument and stays at the present scale. Below the height limit
    // the caller's `bound` stands.
    if (mode == kModeKeepZoom) {
        target = startZoom;
        if (y >= kKeepZoomBoundFromY) {
            bound = true;
        }
    } else {
        m_touchLayer->setScale(target);
    }
    if (m_guideMoving) {
        target = kGuideZoom;
        m_touchLayer->setScale(kGuideZoom);
    }
    // Target and layer position are cut to whole numbers before use, so 512.7 is treated as 512;
    // the stored values are the ones the pan really uses.
    m_moveTargetX = static_cast<int>(x);
    m_moveTargetY = static_cast<int>(y);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 position = layerPositionFor(static_cast<float>(m_moveTargetX), static_cast<float>(m_moveTargetY),
                                                   win.width * fractions.x, win.height * fractions.y, target);
    m_moveLayerPos = {static_cast<int>(position.x), static_cast<int>(position.y)};
    const engine::Vec2 layerPos(static_cast<float>(m_moveLayerPos[0]), static_cast<float>(m_moveLayerPos[1]));
    if (duration <= 0) {
        m_sightDock->updatePosition(layerPos, false, duration, bound);
    } else {
        if (isMoveLocked()) {
            return;
        }
        dealUnMoveScence(true);
        m_sightDock->updatePosition(layerPos, true, duration, bound);
        // The layer wears the final zoom while the dock is given its new position, then goes back
        // to the old one so that the scale action below has a visible change to animate.
        m_touchLayer->setScale(startZoom);
        scheduleOnce(&MainCityScene::enableMoveView, duration + kUnlockMargin);
    }
    // The zoom has its own fixed length, so in a one second pan it is finished well before the
    // pan.
    m_touchLayer->runAction(engine::ScaleTo::create(kZoomSeconds, target));
}

// Takes its move from a dictionary with `x`, `y`, `time` and `scale`; an object of another type is
// ignored. The place is centred and the map edges are respected.
void MainCityScene::moveMapToPos(engine::Ref* object)
{
    auto* place = dynamic_cast<engine::Dictionary*>(object);
    if (!place) {
        return;
    }
    doMoveToPosHandle(place->valueForKey("x").floatValue(), place->valueForKey("y").floatValue(), kModeCentre,
                      place->valueForKey("time").floatValue(), place->valueForKey("scale").floatValue(), true);
}

// Pans to a window point chosen by the caller and leaves the zoom alone. The lock is tested first,
// so here it holds back immediate moves too, unlike in `doMoveToPosHandle`.
void MainCityScene::moveToPosDirHandle(float x, float y, float wx, float wy, float duration, bool bound)
{
    if (isMoveLocked()) {
        return;
    }
    const float zoom = m_touchLayer->getScale();
    m_moveTargetX = static_cast<int>(x);
    m_moveTargetY = static_cast<int>(y);
    const engine::Vec2 position =
        layerPositionFor(static_cast<float>(m_moveTargetX), static_cast<float>(m_moveTargetY), wx, wy, zoom);
    m_moveLayerPos = {static_cast<int>(position.x), static_cast<int>(position.y)};
    const engine::Vec2 layerPos(static_cast<float>(m_moveLayerPos[0]), static_cast<float>(m_moveLayerPos[1]));
    if (duration <= 0) {
        m_sightDock->updatePosition(layerPos, false, duration, bound);
        return;
    }
    dealUnMoveScence(true);
    m_sightDock->updatePosition(layerPos, true, duration, bound);
    scheduleOnce(&MainCityScene::enableMoveView, duration + kUnlockMargin);
}

// Moves the camera and opens nothing; the click is the work of `moveToBuildAndPlayHandle`. An id
// up to `kKeyFactor` is a slot, a larger one a building id whose type is id / `kKeyFactor`. If no
// building is found, the camera stays where it is. The zoom chosen here has no effect in mode 4.
void MainCityScene::moveToBuildAndOpenHandle(int id, int mode, float duration, bool bound)
{
    const bool slot = id <= city_map::kKeyFactor;
    const int type = id / city_map::kKeyFactor;
    const float zoom =
        !slot && std::find(kWideTypes.begin(), kWideTypes.end(), type) != kWideTypes.end() ? kWideZoom : kSlotZoom;
    MainCityBuild* build = nullptr;
    if (slot) {
        // A slot's building is expected as the first child of its anchor node; an empty slot or
        // another kind of node there gives null.
        engine::Node* anchor = getSlotNode(id);
        build = anchor && !anchor->getChildren().empty() ? dynamic_cast<MainCityBuild*>(anchor->getChildren().front())
                                                         : nullptr;
    } else {
        build = nodeOf(id);
    }
    if (!build) {
        return;
    }
    const engine::Vec2 centre = buildCentre(build, true);
    m_moveTargetX = static_cast<int>(centre.x);
    m_moveTargetY = static_cast<int>(centre.y);
    doMoveToPosHandle(centre.x, centre.y, mode, duration, zoom, bound);
}

// The number is tried both as a building type and as a slot. If both find something, the slot's
// building is centred last and is the one that gets the shadow. The pan goes straight to the dock
// at the present zoom, without using the move lock.
void MainCityScene::moveToBuildHandle(int typeOrSlot, bool zoomIn, bool shadow, bool animate)
{
    if (typeOrSlot == 1) {
        typeOrSlot = 0;
    }
    if (m_buildMap.empty()) {
        return;
    }
    const float zoom = m_touchLayer->getScale();
    const engine::Size window = engine::Director::getInstance().getWinSize();
    auto centreOn = [&](const engine::Vec2& point) {
        m_sightDock->updatePosition(layerPositionFor(point.x, point.y, window.width / 2, window.height / 2, zoom),
                                    animate, kCameraSeconds, true);
    };
    MainCityBuild* remembered = nullptr;
    if (MainCityBuild* build = nodeOf(FunctionBuildingController::getInstance()->getMaxLvBuildingByType(typeOrSlot))) {
        centreOn(buildCentre(build, false));
        remembered = build;
    }
    if (typeOrSlot < kLastCentredInner + 1 ||
        (typeOrSlot >= city_map::kFirstOuterSlot && typeOrSlot <= kLastCentredOuter)) {
        engine::Node* anchor = getSlotNode(typeOrSlot);
        auto* build = anchor && !anchor->getChildren().empty()
                          ? dynamic_cast<MainCityBuild*>(anchor->getChildren().front())
                          : nullptr;
        if (build) {
            centreOn(buildCentre(build, true));
            remembered = build;
        }
    }
    if (remembered && shadow) {
        remembered->playShadowAni();
    }
}

// Brings a building into view and, if `click` is not 0, clicks it and points the arrow at it.
// Slots are clicked at once, building ids after the pan. A building id that is not in `m_buildMap`
// leaves the camera untouched.
void MainCityScene::moveToBuildAndPlayHandle(int id, bool flag, int click, const std::string& key)
{
    if (id > city_map::kKeyFactor && !m_buildMap.contains(id)) {
        return;
    }
    // Must come before the move: mode 4 keeps the scale it finds, so this sets the zoom of the
    // pan. The position is then applied again with bounds, as one that fitted the old scale may
    // lie outside the map at the new one.
    m_touchLayer->setScale(m_savedZoom);
    m_sightDock->updatePosition(m_touchLayer->getPosition(), false, 0, true);
    moveToBuildAndOpenHandle(id, kModeKeepZoom, kCameraSeconds, true);
    MainCityBuild* build = nullptr;
    if (id <= city_map::kKeyFactor) {
        engine::Node* anchor = getSlotNode(id);
        build = anchor && !anchor->getChildren().empty() ? dynamic_cast<MainCityBuild*>(anchor->getChildren().front())
                                                         : nullptr;
        if (click != 0 && build) {
            build->doClickBuild(static_cast<float>(kSceneClick), key);
        }
    } else {
        build = nodeOf(id);
        if (click != 0) {
            // Kept for `doBuildOpenHandle`, which reads the id and the button number once the pan
            // has had time to end.
            m_buildOpenMap[id] = click;
            scheduleOnce(&MainCityScene::doBuildOpenHandle, kOpenAfterMove);
        }
    }
    if (click == 0 || !build) {
        return;
    }
    const engine::Node* anchor = build->getParent();
    const float x = anchor->getPositionX() + static_cast<float>(build->getWidth() / 2);
    float y = anchor->getPositionY() + static_cast<float>(build->getHeight());
    // The arrow goes over the top edge, or over the middle for the main building. With the anchor
    // at y = 300 and a height of 200 that is 500 or 400, and the lift makes it 550 or 450.
    if (id == building_kind::kMainId) {
        y -= static_cast<float>(build->getHeight() / 2);
    }
    showArrowAt(x, y + kArrowLift, kArrowBuildSeconds);
}

void MainCityScene::showArrowAt(float x, float y, float hideDelay)
{
    m_arrowSprite->setPosition(x, y);
    m_arrowSprite->setVisible(true);
    // The old bounce has to stop first, or two would move the sprite at once. One bounce up and
    // down takes a second, so a delay of 5 shows five.
    m_arrowSprite->stopAllActions();
    m_arrowSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kArrowBounceSeconds, {0, kArrowBounce}),
                                 engine::MoveBy::create(kArrowBounceSeconds, {0, -kArrowBounce}))));
    m_arrowShown = true;
    scheduleOnce(&MainCityScene::hideFlyArrowByTime, hideDelay);
}

void MainCityScene::doBuildOpenHandle(float dt)
{
    if (m_buildOpenMap.empty()) {
        return;
    }
    // Acts on the first entry and then drops the whole map, so further waiting entries are not
    // opened. The pair is copied, so it stays valid even if the map changes during the calls
    // below.
    const auto [id, button] = *m_buildOpenMap.begin();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_btnwindow_show_flash", engine::String::create(fmt::format("{}", button)));
    if (MainCityBuild* build = nodeOf(id)) {
        build->doClickBuild(static_cast<float>(kRingClick));
    }
    m_buildOpenMap.clear();
}

void MainCityScene::moveToSpeBuildAndPlayHandle(int itemId, bool flag, bool showArrow)
{
    // Holds pointers to members, not to nodes, so the shared table stays right when a building is
    // replaced or the scene is created anew. An item that is not listed causes no move.
    static const std::map<int, SafeObject<MainCityOthBuild> MainCityScene::*> kHolders = {
        {city_map::kFlagItem, &MainCityScene::m_flagBuild1},
        {city_map::kEventItem, &MainCityScene::m_hdBuild},
        {city_map::kGoldMineItem, &MainCityScene::m_goldMineBuild},
        {city_map::kGoldBoxItem, &MainCityScene::m_goldBoxBuild},
        {city_map::kChristmasTreeItem, &MainCityScene::m_chrTreeBuild},
        {city_map::kWillOpenItem, &MainCityScene::m_willOpenBuild},
    };
    auto holder = kHolders.find(itemId);
    MainCityOthBuild* build = holder == kHolders.end() ? nullptr : (this->*(holder->second)).getObject();
    if (!build || !build->getParent()) {
        return;
    }
    const float x = build->getParent()->getPositionX() + static_cast<float>(build->getWidth() / 2);
    const float y = build->getParent()->getPositionY() + static_cast<float>(build->getHeight());
    doMoveToPosHandle(x, y, kModeKeepZoom, kCameraSeconds, kSlotZoom, true);
    m_arrowSprite->stopAllActions();
    if (showArrow) {
        showArrowAt(x, y, kArrowSpecialSeconds);
    }
}

void MainCityScene::hideFlyArrowByTime(float dt)
{
    m_arrowSprite->stopAllActions();
    m_arrowSprite->setVisible(false);
    m_arrowShown = false;
}

// Encodes byte by byte, with a space as a plus sign: "a b&" becomes "a+b%26". A UTF-8 letter of
// two bytes gives two escapes. The loop variable is unsigned so that bytes from 128 up format as
// two hex digits and not as negative numbers.
std::string MainCityScene::UrlEncodeHandle(std::string_view text)
{
    std::string out;
    for (unsigned char byte : text) {
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += static_cast<char>(byte);
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += fmt::format("%{:02X}", byte);
        }
    }
    return out;
}

// Repeats the key over the text: five bytes with a key of three use key bytes 0, 1, 2, 0, 1.
// Running it again with the same key restores the text. Equal bytes give zero, so the result must
// be handled by length, not as a C string. On false, `out` is unchanged.
bool MainCityScene::simple_xorHandle(std::string_view text, std::string_view key, std::string* out)
{
    if (!out || text.empty() || key.empty()) {
        return false;
    }
    out->resize(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        (*out)[index] = static_cast<char>(text[index] ^ key[index % key.size()]);
    }
    return true;
}
