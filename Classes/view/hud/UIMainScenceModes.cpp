// The HUD's city and world sets, its rearrangement on every scene change, the world-map panels that slide away and
// back, the moves around a scene transition and the quick search, and the gold label's count-up.
#include "view/hud/UIMainScence.h"
#include "view/popup/queue/MainUIQueueWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/guide/InstructController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScenceHelpers.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <vector>

namespace {

// Used for the world-map panels; an unanimated call passes 0 seconds instead.
constexpr float kPanelSlideSeconds = 0.2F;
constexpr float kTransitionSeconds = 0.3F;
constexpr float kQuickMoveSeconds = 0.3F;
// The type whose highest level decides on the world guide picture and the build queue.
constexpr int kMainBuildingType = 400000;
/// The guide picture of the world map shows up to this main-building level.
constexpr int kWorldGuideMaxLevel = 8;
/// Below this main-building level the build queue stays hidden, except in the tutorial step that shows it.
constexpr int kBuildQueueLevel = 5;
// Compared with the current instruct id; a match keeps the build queue visible below the level
// limit.
constexpr const char* kBuildQueueStep = "3071513";
// The same height as in the quick search points kActivityShown and kActivityHidden. Change them
// together, or the entry will jump sideways and up or down at once.
constexpr float kActivityEntryWorldY = 260;
constexpr float kActivityEntryCityY = 190;

// The panels' slide distances.
constexpr float kUpSlide = 200;
// The distances are stored without direction. Where they are used, the upper panels add them and
// the lower ones subtract them, so that all leave by the nearer edge.
constexpr float kQueueSlide = 130;
constexpr float kMainControlSlide = 200;
constexpr float kWorldUiSlide = 130;
constexpr float kSwitchSlide = 200;
constexpr float kSwitchCurve = 100;
// The drops used by dealMoveUi, which works on fewer nodes than the world-map slide and has its
// own distances.
constexpr float kTransitionMainDrop = 150;
constexpr float kTransitionQuestDrop = 220;

// Places of the quick search (design points).
constexpr engine::Vec2 kMiniShown{50, 366};
// Shown and hidden places differ in x alone, so the buttons slide straight sideways: from 50 to
// -50 on the left, and from 575 to 705 on the right.
constexpr engine::Vec2 kFaveShown{50, 264};
constexpr engine::Vec2 kMiniHidden{-50, 366};
constexpr engine::Vec2 kFaveHidden{-50, 264};
constexpr engine::Vec2 kActivityShown{575, 260};
constexpr engine::Vec2 kActivityHidden{705, 260};
constexpr engine::Vec2 kCoordUp{0, 136};
constexpr engine::Vec2 kCoordDown{0, 46};
// Equals the step between the two coordinate places, 136 - 46 = 90, so the briefing icon and the
// coordinates rise by the same amount. Change one and the other has to follow.
constexpr float kBriefingUp = 90;
// How far the briefing icon sits below its place while the panels are away. The slide and the
// quick search both use it, which keeps them in agreement.
constexpr float kBriefingAway = 130;

constexpr float kGoldStepSeconds = 0.05F;
constexpr float kGoldPulseSeconds = 0.1F;
constexpr float kGoldPulseLow = 0.95F;
constexpr float kGoldPulseHigh = 1.15F;

using hud::setShown;

// Stops all actions of the node first, so that two moves never pull it in different directions.
// This ends a running fade or pulse on that node too.
void moveTo(engine::Node* node, const engine::Vec2& target, float seconds)
{
    if (!node) {
        return;
    }
    node->stopAllActions();
    node->runAction(engine::MoveTo::create(seconds, target));
}

// The casts give both branches one pointer type; the conditional operator could not otherwise join
// the two action classes.
engine::FiniteTimeAction* fade(float seconds, bool in)
{
    return in ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(seconds))
              : static_cast<engine::FiniteTimeAction*>(engine::FadeOut::create(seconds));
}

// Collects one fade per descendant, parents before their children. The given node itself is not
// included, and it must not be null.
void addDescendantFades(engine::Node* node, float seconds, bool in, std::vector<engine::FiniteTimeAction*>& fades)
{
    for (engine::Node* child : node->getChildren()) {
        fades.push_back(engine::TargetedAction::create(child, fade(seconds, in)));
        addDescendantFades(child, seconds, in, fades);
    }
}

/// Fades the node and every descendant in or out, as one action of the node: opacity does not cascade through plain
/// nodes. The descendants' own actions run on (the briefing icon's moves); stopping the node's actions ends the fade.
void fadeTree(engine::Node* node, float seconds, bool in)
{
    if (!node) {
        return;
    }
    // The list starts with the node's own fade, so it is not empty even for a node without
    // children. Descendants are gathered now; a child added during the fade is not part of it.
    std::vector<engine::FiniteTimeAction*> fades{fade(seconds, in)};
    addDescendantFades(node, seconds, in, fades);
    node->runAction(engine::Spawn::create(fades));
}

// Sets the opacity at once for the node and all below it, to undo what fadeTree left. Running
// actions are not stopped here, so a caller has to do that first.
void setTreeOpacity(engine::Node* node, uint8_t opacity)
{
    if (!node) {
        return;
    }
    node->setOpacity(opacity);
    for (engine::Node* child : node->getChildren()) {
        setTreeOpacity(child, opacity);
    }
}

int currentScene()
{
    return SceneNewManager::getInstance()->getCurrentSceneId();
}

/// The favourites button shows while a world scene exists and is not in its mini-map mode.
bool worldSceneShowsFavourites()
{
    // Without a world scene the answer is false, so the button stays hidden while the scene is
    // still missing.
    GlobalPlatScene* world = GlobalPlatScene::instance();
    if (!world) {
        return false;
    }
    return !world->isMiniPlatModel();
}

} // namespace

// --- the two sets --------------------------------------------------------------------------------------------------

void UIMainScence::showMainCastleScene()
{
    // Puts up the city set by visibility alone; nothing is moved. The quest node, the time reward
    // and the queue window are not touched, so a caller that wants them in a certain state sets
    // them itself afterwards, as frame type 12 does.
    for (engine::Node* node : {m_UserNode.getObject(), m_UserResBg.getObject(), m_otherPartNode.getObject(),
                               m_goldNewNode.getObject(), m_powerAndBgNode.getObject()}) {
        setShown(node, true);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_uiTitle), static_cast<engine::Node*>(m_homeBack),
                               static_cast<engine::Node*>(m_homeBackBtnTitle)}) {
        setShown(node, false);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_world), static_cast<engine::Node*>(m_worldBtnTitle),
                               static_cast<engine::Node*>(m_goldNode)}) {
        setShown(node, true);
    }
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_popupReturnBtn), static_cast<engine::Node*>(m_popupTitleName),
          static_cast<engine::Node*>(m_popupTitleLevel), static_cast<engine::Node*>(m_queueNode),
          static_cast<engine::Node*>(m_worldUINode)}) {
        setShown(node, false);
    }
    for (engine::Node* node :
         {m_mainControlNode.getObject(), m_sideFloatIcons.getObject(), m_worldFloatContainerBottom.getObject(),
          m_worldFloatContainerTop.getObject(), m_inUiTitle.getObject()}) {
        setShown(node, true);
    }
    for (engine::Node* node : {m_faveNode.getObject(), m_miniNode.getObject(), m_guidePicNode.getObject()}) {
        setShown(node, false);
    }
    setShown(m_buildNode, true);
}

void UIMainScence::showGlobleScene()
{
    // Changes just the parts in which the world differs and relies on the rest being set before,
    // as frame type 17 does with showMainCastleScene. Unlike enterWorldSet, it shows the guide
    // picture at any level and plays no sound.
    setShown(m_UserNode, true);
    setShown(m_goldNewNode, true);
    resetCrossServiceVisible(true);
    setShown(m_queueNode, true);
    setShown(m_faveNode, worldSceneShowsFavourites());
    setShown(m_miniNode, true);
    setShown(m_worldUINode, true);
    setShown(m_world, false);
    setShown(m_worldBtnTitle, false);
    setShown(m_homeBack, true);
    setShown(m_homeBackBtnTitle, true);
    setShown(m_UIQuestNode, false);
    setShown(m_timeRewardNode, false);
    if (m_queueWindow) {
        m_queueWindow->hide();
    }
    setShown(m_guidePicNode, true);
}

// Rearranges the HUD for the scene that is current now. A neutral set is laid down first, then the
// switch adds or removes what the scene needs, and the parts that belong to the city alone come
// last. The early steps must therefore not depend on the scene before.
void UIMainScence::dealSceneChanged(engine::Ref* object)
{
    const int scene = currentScene();
    // The HUD as a whole may have been hidden; a scene change brings it back.
    if (!isVisible()) {
        setVisible(true);
    }
    for (engine::Node* node : {m_UserNode.getObject(), m_UserResBg.getObject(), m_otherPartNode.getObject(),
                               m_goldNewNode.getObject(), m_powerAndBgNode.getObject()}) {
        setShown(node, true);
    }
    setShown(m_uiTitle, false);
    // Has to run before the switch, because it may show the quest node, which the battle and world
    // cases hide again.
    checkShowUiGuide();
    setShown(m_homeBack, false);
    setShown(m_homeBackBtnTitle, false);
    setShown(m_world, true);
    setShown(m_worldBtnTitle, true);
    setShown(m_goldNode, true);
    setShown(m_popupReturnBtn, false);
    setShown(m_popupTitleName, false);
    setShown(m_popupTitleLevel, false);
    setShown(m_queueNode, false);

    // The activity entry sits higher on the world map. In any other scene the queue cell is
    // emptied and the expansion hidden, so nothing from the world stays behind.
    if (scene == scene_id::kWorld) {
        if (m_activityEntryNode) {
            m_activityEntryNode->setPositionY(kActivityEntryWorldY);
        }
    } else {
        if (m_queueCell) {
            m_queueCell->removeAllChildrenWithCleanup(true);
        }
        setShown(m_expansionNode, false);
        if (m_activityEntryNode) {
            m_activityEntryNode->setPositionY(kActivityEntryCityY);
        }
    }

    // World parts start out hidden in all scenes; enterWorldSet turns on those it needs.
    setShown(m_worldUINode, false);
    for (engine::Node* node :
         {m_mainControlNode.getObject(), m_sideFloatIcons.getObject(), m_worldFloatContainerBottom.getObject(),
          m_worldFloatContainerTop.getObject(), m_inUiTitle.getObject()}) {
        setShown(node, true);
    }
    setShown(m_faveNode, false);
    setShown(m_miniNode, false);
    setShown(m_guidePicNode, false);
    resetCrossServiceVisible(false);

    switch (scene) {
    // These scenes keep the neutral set and add the way home.
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
        setShown(m_homeBack, true);
        break;
    // Battle gives up the player's bars, the main controls, the floating icons and the quest, and
    // keeps the way home.
    case scene_id::kBattle:
        for (engine::Node* node : {m_UserNode.getObject(), m_goldNewNode.getObject(), m_mainControlNode.getObject(),
                                   m_sideFloatIcons.getObject(), m_worldFloatContainerBottom.getObject(),
                                   m_worldFloatContainerTop.getObject(), m_UIQuestNode.getObject()}) {
            setShown(node, false);
        }
        setShown(m_homeBack, true);
        setShown(m_queueNode, false);
        break;
    case scene_id::kWorld:
        enterWorldSet();
        break;
    default:
        break;
    }

    dealCityFireShow(nullptr);
    // Placed after the switch so that the scene has the last word: both the reward and the queue
    // window are for the city.
    setShown(m_timeRewardNode, scene == scene_id::kCity);
    if (m_queueWindow) {
        if (scene == scene_id::kCity) {
            m_queueWindow->setVisible(true);
        } else {
            m_queueWindow->hide();
        }
    }
}

// The world part of dealSceneChanged. It reverses pieces of the neutral set, so it must run after
// that set is laid down.
void UIMainScence::enterWorldSet()
{
    setShown(m_UserNode, true);
    setShown(m_goldNewNode, true);
    resetCrossServiceVisible(true);
    setShown(m_queueNode, true);
    setShown(m_faveNode, worldSceneShowsFavourites());
    setShown(m_miniNode, true);
    setShown(m_worldUINode, true);
    setShown(m_world, false);
    setShown(m_worldBtnTitle, false);
    setShown(m_homeBack, true);
    setShown(m_homeBackBtnTitle, true);
    setShown(m_UIQuestNode, false);

    // The first visit of the world map plays its sound once.
    const std::string firstVisitKey = WorldData::shared()->playerInfo.uid + "isFirstPop";
    // The mark is kept in the device's settings under a key that begins with the player's uid, so
    // two players on one device have separate marks. An absent mark reads as 0, which means not
    // visited.
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    // While isInEmpiral holds, nothing is played or marked, so the first visit after it still
    // counts as the first.
    if (!InstructController::share()->isInEmpiral()) {
        if (settings.getIntegerForKey(firstVisitKey, 0) == 0) {
            SoundNewManager::sharedSound()->playEffects("ui_button02");
            settings.setIntegerForKey(firstVisitKey, 1);
            settings.flush();
        }
        WorldNewManager* world = WorldNewManager::getInstance();
        // Comes after the test above, so the sound returns on the next entry and not on this one.
        // The request is cleared so that it works once.
        if (world->resetFirstVisit) {
            settings.setIntegerForKey(firstVisitKey, 0);
            settings.flush();
            world->resetFirstVisit = false;
        }
    }
    // At level 8 the picture still shows; from level 9 it stays hidden, as dealSceneChanged left
    // it.
    if (FunctionBuildingController::getInstance()->getMaxLvByBuildingType(kMainBuildingType) <= kWorldGuideMaxLevel) {
        setShown(m_guidePicNode, true);
    }
}

// --- the world-map panels ------------------------------------------------------------------------------------------

void UIMainScence::showWorldMapUI(bool animated)
{
    // Slides the panels back to their stored places. If they are already out, the call does
    // nothing, so callers such as showPopupViewWithType can make it without checking.
    if (m_isUIShown) {
        return;
    }
    m_isUIShown = true;
    const float seconds = animated ? kPanelSlideSeconds : 0;
    moveTo(m_upNode, m_upNodePos, seconds);
    moveTo(m_queueNode, m_queueNodePos, seconds);
    // The world map has its own place for the main controls, apart from the one dealMoveUi uses.
    moveTo(m_mainControlNode, m_mainControlNodeWorldPos, seconds);
    moveTo(m_worldUINode, m_worldUINodePos, seconds);
    moveTo(m_jianbaoNode, m_jianbaoNodePos, seconds);
    for (engine::Node* node : {m_worldFloatContainerTop.getObject(), m_worldFloatContainerBottom.getObject()}) {
        // The nodes must be made visible before fading in, because hideWorldMapUI ends by hiding
        // them. Stopping their actions first ends a fade-out that is still running.
        if (node) {
            node->setVisible(true);
            node->stopAllActions();
            fadeTree(node, seconds, true);
        }
    }
    setShown(movement_spot, true);
    setShown(movement_starlight, true);
    // The button is faded, not hidden: its visible flag stays as it is and its opacity ends at
    // zero. hideWorldMapUI therefore has to restore the opacity.
    fadeTree(m_switchWorldMapUI, seconds, false);
}

void UIMainScence::hideWorldMapUI(bool animated)
{
    // The counterpart of showWorldMapUI; both turn on m_isUIShown, which dealMoveUi shares. A
    // second call while the panels are away would otherwise restart the slides from home.
    if (!m_isUIShown) {
        return;
    }
    m_isUIShown = false;
    const float seconds = animated ? kPanelSlideSeconds : 0;
    // Each row holds a panel, its home place and the vertical distance it travels. Positive goes
    // up, negative goes down.
    const struct {
        engine::Node* node;
        engine::Vec2 from;
        float dy;
    } slides[] = {
        {m_upNode, m_upNodePos, kUpSlide},
        {m_queueNode, m_queueNodePos, kQueueSlide},
        {m_mainControlNode, m_mainControlNodeWorldPos, -kMainControlSlide},
        {m_worldUINode, m_worldUINodePos, -kWorldUiSlide},
        {m_jianbaoNode, m_jianbaoNodePos, -kBriefingAway},
    };
    for (const auto& slide : slides) {
        if (slide.node) {
            // Starts from the stored home, not from where the panel happens to be, so an
            // interrupted slide can't add up. The upper panel ends 200 above home, the main
            // controls 200 below.
            slide.node->setPosition(slide.from);
            moveTo(slide.node, slide.from + engine::Vec2(0, slide.dy), seconds);
        }
    }
    for (engine::Node* node : {m_worldFloatContainerTop.getObject(), m_worldFloatContainerBottom.getObject()}) {
        if (node) {
            node->stopAllActions();
            fadeTree(node, seconds, false);
        }
    }
    // A faded node still counts as visible, so the containers are hidden once the fade has had its
    // time.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
                                           setShown(m_worldFloatContainerTop, false);
                                           setShown(m_worldFloatContainerBottom, false);
                                       })));
    setShown(movement_spot, false);
    setShown(movement_starlight, false);
    if (m_switchWorldMapUI) {
        m_switchWorldMapUI->stopAllActions();
        // The button may still be transparent from the last fade, and that fade may still be
        // running. Its actions are stopped first, then visibility and full opacity are restored.
        m_switchWorldMapUI->setVisible(true);
        setTreeOpacity(m_switchWorldMapUI, 255);
        const engine::Vec2 home = m_switchWorldMapUIPos;
        // Starts 200 left of its place and comes in along a level path. The control points lie 100
        // to either side of the place, so it swings a little past it before it settles.
        m_switchWorldMapUI->setPosition(home.x - kSwitchSlide, home.y);
        m_switchWorldMapUI->runAction(engine::BezierTo::create(
            seconds, {home, {home.x - kSwitchCurve, home.y}, {home.x + kSwitchCurve, home.y}}));
    }
}

void UIMainScence::hideSwitchButton()
{
    // Acts only while the panels are away. With the panels out, the button has already been faded
    // by showWorldMapUI.
    if (!m_isUIShown) {
        setShown(m_switchWorldMapUI, false);
    }
}

// Moves the HUD for a scene transition, sharing m_isUIShown with the world-map slide. Both
// directions first put the three nodes at their outer places. Hiding ends there without animation;
// showing goes on to bring them in.
void UIMainScence::dealMoveUi(bool show)
{
    if (show == m_isUIShown) {
        return;
    }
    setMovementStatus();
    // An absolute place from the stored home, so that repeated transitions don't drift.
    if (m_upNode) {
        m_upNode->setPosition(m_upNodePos + engine::Vec2(0, kUpSlide));
    }
    if (m_mainControlNode) {
        m_mainControlNode->setPosition(m_mainControlNodePos - engine::Vec2(0, kTransitionMainDrop));
    }
    if (m_UIQuestNode) {
        m_UIQuestNode->setPosition(m_questNodePos - engine::Vec2(0, kTransitionQuestDrop));
    }
    if (!show) {
        m_isUIShown = false;
        return;
    }
    // In this mode the nodes go straight to their places without a slide, and the quest icon
    // animation starts at once.
    if (InstructController::share()->isInEmpiral()) {
        for (const auto& [node, place] : {std::pair{m_upNode.getObject(), m_upNodePos},
                                          std::pair{m_mainControlNode.getObject(), m_mainControlNodePos},
                                          std::pair{m_UIQuestNode.getObject(), m_questNodePos}}) {
            if (node) {
                node->setPosition(place);
            }
        }
        startQuestIconAnimation();
    } else {
        moveTo(m_mainControlNode, m_mainControlNodePos, kTransitionSeconds);
        // Not done with moveTo, because the icon animation has to wait until the node has arrived;
        // the sequence calls it after the move.
        if (m_UIQuestNode) {
            m_UIQuestNode->runAction(
                engine::Sequence::create(engine::MoveTo::create(kTransitionSeconds, m_questNodePos),
                                         engine::CallFunc::create([this] { startQuestIconAnimation(); })));
        }
        moveTo(m_upNode, m_upNodePos, kTransitionSeconds);
    }
    // Set as soon as the slides start, so a further call to show during them is ignored.
    m_isUIShown = true;
}

// --- the quick search ----------------------------------------------------------------------------------------------

void UIMainScence::showLeftBottomBtns()
{
    moveTo(m_miniNode, kMiniShown, kQuickMoveSeconds);
    moveTo(m_faveNode, kFaveShown, kQuickMoveSeconds);
}

void UIMainScence::hideLeftBottomBtns()
{
    // The buttons leave the screen by moving; their visible flags don't change, so
    // worldSceneShowsFavourites and setFavorIconVisible keep their effect.
    moveTo(m_miniNode, kMiniHidden, kQuickMoveSeconds);
    moveTo(m_faveNode, kFaveHidden, kQuickMoveSeconds);
}

void UIMainScence::showRightBottomBtns()
{
    moveTo(m_activityEntryNode, kActivityShown, kQuickMoveSeconds);
}

void UIMainScence::hideRightBottomBtns()
{
    // Slides the entry 130 points to the right, at the world map's height.
    moveTo(m_activityEntryNode, kActivityHidden, kQuickMoveSeconds);
}

void UIMainScence::letTileCoordUp()
{
    // The briefing icon has two offsets at once: raised by the search and lowered while the panels
    // are away. With the panels out it goes to 90 above home; with them away, to 90 - 130 = -40.
    const float away = m_isUIShown ? 0 : kBriefingAway;
    moveTo(m_tileCoordinateNode, kCoordUp, kQuickMoveSeconds);
    moveTo(m_jianbaoNode, m_jianbaoNodePos + engine::Vec2(0, kBriefingUp - away), kQuickMoveSeconds);
}

void UIMainScence::letTileCoordDown()
{
    // The same without the raise: home with the panels out, 130 below it with them away.
    const float away = m_isUIShown ? 0 : kBriefingAway;
    moveTo(m_tileCoordinateNode, kCoordDown, kQuickMoveSeconds);
    moveTo(m_jianbaoNode, m_jianbaoNodePos + engine::Vec2(0, -away), kQuickMoveSeconds);
}

// --- small visibility operations -----------------------------------------------------------------------------------

void UIMainScence::refreshServerId(int serverId)
{
    // The number itself serves as the name until the server list has an entry with this id; the
    // first match wins.
    std::string name = std::to_string(serverId);
    for (const ServerListInfo& server : WorldNewManager::getInstance()->serverList) {
        if (server.id == serverId) {
            name = server.name;
            break;
        }
    }
    hud::setLabel(m_serverIdText, RegionalController::shared()->getLangForKey1("200203", name));
}

void UIMainScence::setFavorIconVisible(bool visible)
{
    setShown(m_faveNode, visible);
}

void UIMainScence::showPlayerResBar(bool show)
{
    // Switches between the resource bar alone and the rest of the player's HUD; the two groups
    // swap places.
    if (show) {
        setShown(m_UserNode, true);
        setShown(m_goldNewNode, true);
        setShown(m_otherPartNode, false);
        setShown(m_buildNode, false);
        setShown(m_powerAndBgNode, false);
        return;
    }
    setShown(m_UserNode, false);
    setShown(m_goldNewNode, false);
    setShown(m_otherPartNode, true);
    setShown(m_buildNode, true);
    // Follows the line that shows the build node, since it may hide that node again by level.
    checkShowUiGuide();
    setShown(m_powerAndBgNode, true);
}

void UIMainScence::checkShowUiGuide()
{
    // The setting counts as on when it was never saved. The quest node needs both the setting and
    // a current quest.
    const bool tipsOn = engine::UserDefault::getInstance().getBoolForKey("TASK_TIPS_ON", true);
    setShown(m_UIQuestNode, tipsOn && m_curQuest != nullptr);
    // Shown first, because checkHideBuildQueueWindow can hide the node but not show it. In the
    // other order a queue hidden once would be shown regardless of level.
    setShown(m_buildNode, true);
    checkHideBuildQueueWindow();
}

void UIMainScence::checkHideBuildQueueWindow()
{
    // At level 4 the queue is hidden outside the one tutorial step; at level 5 this method leaves
    // it alone. It does not turn the node on, so the caller has to.
    const int level = FunctionBuildingController::getInstance()->getMaxLvByBuildingType(kMainBuildingType);
    if (level < kBuildQueueLevel && InstructController::share()->getCurrentInstructId() != kBuildQueueStep) {
        setShown(m_buildNode, false);
    }
}

// --- the gold label ------------------------------------------------------------------------------------------------

void UIMainScence::updatePlayerGold(int64_t gold)
{
    // The model is written before the refresh, so whatever the refresh reads is already the new
    // amount.
    WorldData::shared()->playerInfo.gold = gold;
    dealRefreshResStatus();
}

void UIMainScence::refreshUiGold(int64_t gold)
{
    // A gold of 0 counts down too, so that spending the last gold shows 0.
    m_goldTarget = std::max<int64_t>(gold, 0);
    // While a count is running, a new amount changes the target and nothing else: the next step of
    // startmainAnimation picks it up. Going on would stack a second pulse on the nodes.
    if (m_goldTarget == m_goldShown || m_goldAnimating) {
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_goldIconSprite), static_cast<engine::Node*>(m_gold)}) {
        if (node) {
            // The pulse repeats without end and is stopped by startmainAnimation when the count is
            // done.
            node->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(kGoldPulseSeconds, kGoldPulseLow),
                                         engine::ScaleTo::create(kGoldPulseSeconds, kGoldPulseHigh))));
        }
    }
    m_goldAnimating = true;
    schedule(&UIMainScence::startmainAnimation, kGoldStepSeconds);
}

// One step of the count, run by the schedule from refreshUiGold. The target is read afresh on each
// call, so it may move during the count. A step of 0 ends the count, stops the pulse and removes
// the schedule.
void UIMainScence::startmainAnimation(float dt)
{
    const int64_t step = goldCountStep(m_goldShown, m_goldTarget);
    if (step != 0) {
        m_goldShown += step;
        hud::setLabel(m_gold, RV_CMD_ITOA(m_goldShown));
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(m_goldIconSprite), static_cast<engine::Node*>(m_gold)}) {
        if (node) {
            node->stopAllActions();
            // The pulse can be cut off at any scale between its two limits, so the normal size is
            // set explicitly.
            node->setScale(1.0F);
        }
    }
    // Lets the next refreshUiGold start a new count; left set, the label would stay at this
    // amount.
    m_goldAnimating = false;
    unschedule(&UIMainScence::startmainAnimation);
}
