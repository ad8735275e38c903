/*
 * Blocks the screen after the player's city has been destroyed, asks the server to rebuild it and
 * moves the player to the new place. A click registers an observer, sends the request and greys
 * the button; the reply comes back to onRebuildCallback as a notification. A failed reply makes
 * the button usable again. A good one updates the shared city data first, then closes popups,
 * moves the view or changes the scene, and finally removes the notice.
 */
#include "scene/world/CityCrashView.h"

#include "scene/world/GlobalPlatScene.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kInfoWidth = 400;
const engine::Color3B kWaitingTint{166, 166, 166};
const engine::Color3B kReadyTint{255, 255, 255};
const engine::Color3B kErrorColour{255, 0, 0};
constexpr float kErrorSeconds = 0.5F;
constexpr float kPlaceTipSeconds = 7.0F;
/// The defence state of a city standing outside the relic area, as a rebuilt one does.
constexpr int32_t kRebuiltWallState = 2;

/// Set once the player has been taken to the world map after a rebuild.
std::string firstVisitKey()
{
    // The uid is part of the key, so several accounts on one device keep separate marks. Uid "42"
    // gives "42isFirstPop".
    return WorldData::shared()->playerInfo.uid + "isFirstPop";
}

} // namespace

void CityCrashView::removeShown()
{
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (!running) {
        return;
    }
    // The views are collected first and removed afterwards, because removing a child while walking
    // the scene's child list would change that list under the loop. Direct children of the running
    // scene are searched, not deeper nodes.
    std::vector<engine::Node*> shown;
    for (engine::Node* child : running->getChildren()) {
        if (dynamic_cast<CityCrashView*>(child)) {
            shown.push_back(child);
        }
    }
    for (engine::Node* view : shown) {
        view->removeFromParentAndCleanup(true);
    }
}

bool CityCrashView::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    loadLayoutFile("TownCrashWindow", this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_info) {
        m_info->setDimensions({kInfoWidth, 0});
        m_info->setString(langText("200120"));
    }
    if (m_buttonLabel) {
        m_buttonLabel->setString(langText("200121"));
    }
    if (m_buttonRebuild) {
        // The view claims every touch offered to it at priority -1. The button has to be asked
        // earlier, at -2, or it would never see a tap.
        m_buttonRebuild->setTouchPriority(kButtonTouchPriority);
    }
    return true;
}

void CityCrashView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buttonRebuild", m_buttonRebuild);
    bind.member("m_info", m_info);
    bind.member("m_buttonLabel", m_buttonLabel);
    bind.handler("onClickButtonRebuild", this, &CityCrashView::onClickButtonRebuild);
}

void CityCrashView::onEnter()
{
    RvAnimNode::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // The last argument makes the view swallow the touches it claims, so they do not reach
        // what lies beneath. onExit must take the delegate away again.
        touches->addTargetedDelegate(this, kTouchPriority, true);
    }
}

void CityCrashView::onExit()
{
    // The view may leave while a request is still unanswered; without this a late reply would call
    // into a view that is gone.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRebuildNotice);
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    RvAnimNode::onExit();
}

// Claiming every touch is what blocks the screen; the matching end of the touch has nothing to do.
bool CityCrashView::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    return true;
}

void CityCrashView::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

// The button stays disabled until a reply arrives, so one request is under way at a time. The
// observer is added before the message is sent, so that the reply cannot come before anyone
// listens.
void CityCrashView::onClickButtonRebuild()
{
    if (m_buttonRebuild) {
        m_buttonRebuild->setEnabled(false);
        m_buttonRebuild->setColor(kWaitingTint);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &CityCrashView::onRebuildCallback, kRebuildNotice);
    DceWorldOpt request;
    request.set_type(WorldOp::RebuildCity);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void CityCrashView::onRebuildCallback(engine::Ref* object)
{
    // Removed on success and failure alike, since the next click registers the observer again;
    // otherwise a retry would leave two registrations.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRebuildNotice);
    const auto* reply = dynamic_cast<const engine::Dictionary*>(object);
    // A success that names no place would put the city at the map's corner: it is refused like an error.
    if (!reply || dict_read::has(reply, "errorCode") || !dict_read::has(reply, "point")) {
        // The notice stays up after a failure, and the button returns to its normal colour for
        // another try.
        if (m_buttonRebuild) {
            m_buttonRebuild->setEnabled(true);
            m_buttonRebuild->setColor(kReadyTint);
        }
        RVUsualMeths::flyTips("Network error , please try again!", kErrorColour, kErrorSeconds);
        return;
    }
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    const std::string visitKey = firstVisitKey();
    // Gives 0 until a rebuild made from outside the world map has written 1 for this player.
    const int firstVisit = settings.getIntegerForKey(visitKey, 0);

    const int32_t index = dict_read::integer(reply, "point");
    const engine::Vec2 place = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    WorldNewManager* store = WorldNewManager::getInstance();
    // The new position and defence values are stored before any scene is moved or opened, so that
    // the map finds the rebuilt city and not the old one.
    store->selfPoint = place;
    WorldAllConfig& city = WorldData::shared()->worldConfig;
    city.cityDefenceValue = dict_read::integer(reply, "cityDefValue");
    city.lastDefenceTime = dict_read::number(reply, "lastCityDefTime");
    city.wallState = kRebuiltWallState;

    PopupWindowManager::getInstance()->removeAllPopupView();
    SceneNewManager* scenes = SceneNewManager::getInstance();
    store->pendingMoveIndex = index;
    // When the map is already open it is enough to move it to the new place. From another scene
    // the map is opened with the tile index, and the first such rebuild also sets resetFirstVisit;
    // later ones find the stored 1 and skip that.
    if (scenes->getCurrentSceneId() == scene_id::kWorld) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->gotoTilePtInPlat(place, true, 1.0F, false);
        }
    } else {
        if (firstVisit == 0) {
            store->resetFirstVisit = true;
            settings.setIntegerForKey(visitKey, 1);
            settings.flush();
        }
        scenes->gotoSceneById(scene_id::kWorld, false, true, index);
    }

    // The view goes; what follows must not touch its members.
    retain();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    // The coordinates are floats, so they are rounded to the nearest whole number for the text
    // rather than cut off.
    const std::string where = fmt::format("X:{} Y:{}", std::lround(place.x), std::lround(place.y));
    RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey1("200239", where), kPlaceTipSeconds, 0.0F,
                         false, std::numeric_limits<int>::max());
    // Pairs with the retain above and may destroy the view, so it must stay the last statement.
    release();
}
