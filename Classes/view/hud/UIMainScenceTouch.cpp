// The HUD's own touches: which element a finger went down on, what lifting it there does, the highlight and click
// effects, and the button handlers of "MainUI".
#include "view/hud/UIMainScence.h"
#include "view/popup/allianceWar/UnionHelpWindow.h"
#include "view/popup/city/ItemStatusWindow.h"
#include "view/popup/general/GeneralsWindows.h"
#include "view/popup/items/UseResToolWindow.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/event/MovementController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/main/TimerNewManager.h"
#include "controller/quest/MissionController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveToView.h"
#include "view/guiExt/BoxBase.h"
#include "view/hud/ActivityCenterIcon.h"
#include "view/hud/UIMainScenceHelpers.h"
#include "view/popup/activity/ActivityWindow.h"
#include "view/popup/advise/AdviseWindow.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/briefing/BriefingWindow.h"
#include "view/popup/building/CityDefWindow.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/goldstore/GoldPayWindow.h"
#include "view/popup/guide/PopupGuideAllWindow.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/mission/GCMAwardWindow.h"
#include "view/popup/movement/MovementBox.h"
#include "view/popup/movement/MovementFinalWishBox.h"
#include "view/popup/movement/MovementFinalWishes.h"
#include "view/popup/store/StoreWindow.h"
#include "view/popup/vip/VipWindow.h"
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "view/popup/mission/LoginRewardWindow.h"
#include "view/popup/movement/RechargeMOVEMENTWindow.h"
#include "view/popup/repay/RepayWindow.h"
#include "view/popup/setting/JoinallianceWindow.h"
#include "view/popup/setting/SettingPopUpWindow.h"

#include <algorithm>
#include <cmath>

namespace {

using hud::isShown;

/// The targets of a touch, by the element it began on.
enum Target : int {
    // A touch with this target is still claimed by the HUD, unlike one with `kNotClaimed`, but
    // lifting the finger does nothing.
    kNone = 0,
    kGoldPage = 1,
    kMail = 2,
    kVip = 4,
    kGeneralGamble = 5,
    kChat = 6,
    kFace = 7,
    kDailyTarget = 8,
    kWood = 9,
    kStone = 10,
    kFood = 11,
    kIron = 12,
    kHomeOrWorld = 14,
    kStore = 16,
    kAlliance = 17,
    kConfig = 18,
    kGeneral = 19,
    kQuest = 20,
    kAllianceHelp = 22,
    kRecharge = 24,
    kLimitAct = 25,
    kCityFire = 27,
    kWatchtower = 29,
    kRepay = 34,
    kMore = 39,
    kActivityEntry = 41,
    kGoldBar = 42,
    kLastWishes = 43,
    kActivityCenter = 44,
    kPower = 45,
    kAdvise = 46,
    kGuidePic = 47,
    kSwitchWorldMap = 48,
    kBriefing = 49,
};
/// A touch that the HUD leaves to the layers below.
constexpr int kNotClaimed = -1;
/// What the recharge event window is opened with from its HUD box.
constexpr int kRechargeBox = 13;

constexpr int kWatchtowerType = 417000;
constexpr int kCityDefenceWall = 419000001;
constexpr int kHighlightX = 22;
constexpr int kHighlightY = 22;
constexpr float kClickEffectSeconds = 0.2F;
constexpr int kActivityCenterTag = 1002;
constexpr int kMovementBoxTag = 1001;
constexpr int kPageLevel = 2;
constexpr int kChatAllianceChannel = 2;
/// The platform identifier on which the gold buttons do nothing.
constexpr std::string_view kCommonPlatform = "common";

// The object is optional; most callers here post the bare name and let it carry the whole message.
void post(const char* name, engine::Ref* object = nullptr)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

// The key travels wrapped in an `engine::String`, because a notification carries an `engine::Ref`
// and not plain text.
void postGuide(const char* key)
{
    post("guide_index_change", engine::String::create(key));
}

void playSound(const char* name)
{
    SoundNewManager::sharedSound()->playEffects(name);
}

PopupWindowManager* popups()
{
    return PopupWindowManager::getInstance();
}

// Used as a condition for elements that must not react while a popup is open, such as the repay
// button, the power text and the activity icons.
bool noWindowOpen()
{
    return popups()->getCurrViewCount() == 0;
}

bool inAlliance()
{
    return WorldData::shared()->playerInfo.isInUnion();
}

/// Whether a page stands on the page level. The level holds the page layer, made with the first page and kept for
/// good, and the pages are that layer's children: the layer alone is no open page.
bool pageShown()
{
    const engine::Node* level = SceneNewManager::getInstance()->getNodeByLevel(kPageLevel);
    if (!level) {
        return false;
    }
    // A child that is not a layer counts as a page by itself, while a layer counts only if it has
    // children. A level holding just the empty page layer therefore gives false, and the same
    // layer with one page in it gives true.
    return std::ranges::any_of(level->getChildren(), [](const engine::Node* child) {
        return dynamic_cast<const engine::Layer*>(child) == nullptr || child->getChildrenCount() > 0;
    });
}

} // namespace

// The bounding box is given in the parent's coordinates, so the touch is converted to the parent's
// space and not to the node's own. A node without a parent cannot be tested and gives false.
// Visibility is not looked at: a hidden node still matches, which is why callers pair this with a
// visibility check.
bool UIMainScence::isNodeContainTouch(engine::Node* node, engine::Touch* touch)
{
    if (!node || !touch || !node->getParent()) {
        return false;
    }
    const engine::Vec2 point = node->getParent()->convertTouchToNodeSpace(touch->getLocation());
    return node->boundingBox().containsPoint(point);
}

namespace hud {

// Walks up to the root and fails at the first hidden ancestor, so a visible node inside a hidden
// panel counts as hidden. A null node passes as shown, so the caller needs a second test that
// rejects null, as `isNodeContainTouch` does.
bool isShownInTree(const engine::Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace hud

// --- touch begin ---------------------------------------------------------------------------------------------------

int UIMainScence::findTouchTarget(engine::Touch* touch)
{
    // The checks run from top to bottom and the first match wins, so their order is the priority
    // between overlapping elements. Moving a check changes which element gets a shared spot. The
    // search also has one side effect, the highlight placed on a resource bar.
    const auto contains = [touch](engine::Node* node) { return isNodeContainTouch(node, touch); };
    const bool mainShown = isShown(m_mainControlNode);
    const bool userShown = isShown(m_UserNode);

    // The same button is tested again further down for `kGoldBar`, under different nodes. When
    // both sets of nodes are shown, this earlier check decides.
    if (isShown(m_uiTitle) && isShown(m_goldNode) && contains(m_goldBuyBtn)) {
        return kGoldPage;
    }
    if (mainShown && contains(m_mailBG)) {
        return kMail;
    }
    if (userShown && contains(m_vipNode)) {
        return kVip;
    }
    if (contains(m_generalGambleBtnHint) && mainShown) {
        return kGeneralGamble;
    }
    if (isShown(m_otherPartNode) && userShown && contains(m_playerBG)) {
        return kFace;
    }
    // Where the chat background and `m_world` overlap, the touch is not taken as chat and the
    // search goes on with the elements below.
    if (mainShown && contains(m_chatBG) && !contains(m_world)) {
        return kChat;
    }
    if (contains(m_questBG2) && mainShown) {
        return kDailyTarget;
    }
    // The stone and iron bars are switched on and off by `dealShowResBar`, and the hit test
    // ignores visibility. Their own flag must be checked too, or a bar that is still locked would
    // open its window.
    const struct {
        engine::Node* bar;
        bool needsOwnFlag;
        int target;
    } bars[] = {
        {m_woodBarNode, false, kWood},
        {m_stoneBarNode, true, kStone},
        {m_foodBarNode, false, kFood},
        {m_ironBarNode, true, kIron},
    };
    for (const auto& bar : bars) {
        if (contains(bar.bar) && userShown && (!bar.needsOwnFlag || isShown(bar.bar))) {
            // The highlight appears as soon as the finger goes down. `runTouchTarget` takes it off
            // again by its tag when the lift is accepted.
            createHighlightSprite(bar.bar);
            return bar.target;
        }
    }
    // These buttons depend only on the main control node and the hit test, so one loop serves them
    // all. An entry placed earlier wins over a later one where they overlap.
    const std::pair<engine::Node*, int> mainButtons[] = {
        {m_homeBG, kHomeOrWorld}, {m_store, kStore},     {m_alliance, kAlliance},
        {m_configSet, kConfig},   {m_general, kGeneral},
    };
    for (const auto& [node, target] : mainButtons) {
        if (mainShown && contains(node)) {
            return target;
        }
    }
    if (isShown(m_UIQuestNode) && contains(m_questBG)) {
        return kQuest;
    }
    // The help node reacts only for a player in an alliance; for others the touch goes on to the
    // checks below.
    if (mainShown && contains(m_helpNode) && isShown(m_helpNode) && inAlliance()) {
        return kAllianceHelp;
    }
    if (isShown(m_limitActNode) && contains(m_limitActBg)) {
        return kLimitAct;
    }
    if (mainShown && isShown(m_fireNode) && contains(m_fireNode)) {
        return kCityFire;
    }
    if (mainShown && isShown(m_watchNode) && contains(m_watchNode)) {
        return kWatchtower;
    }
    // Repay is offered only with no popup open, so that a touch meant for a window above the HUD
    // does not open a second one.
    if (isShown(m_otherPartNode) && isShown(m_repayNode) && noWindowOpen() && contains(m_repayNode)) {
        return kRepay;
    }
    if (mainShown && contains(m_MenuMore)) {
        return kMore;
    }
    if (isShown(m_activityEntryNode) && contains(m_activityEntryNode) && m_isUIShown) {
        // With a page open the touch is given up at once, and neither the later elements nor the
        // activity icons are tried.
        return pageShown() ? kNotClaimed : kActivityEntry;
    }
    if (isShown(m_goldNewNode) && isShown(m_nodeGoldIcon) && contains(m_goldBuyBtn)) {
        return kGoldBar;
    }
    if (contains(m_powerBgLeft) || contains(m_powerBgRight) || contains(m_power)) {
        // With a window open the power area is not claimed: `findActivityIconTarget` refuses in
        // that state as well, so the touch passes to the layers below. The elements checked after
        // this one are not tried in either case.
        if (noWindowOpen()) {
            return kPower;
        }
        return findActivityIconTarget(touch);
    }
    // This element, the guide picture and the briefing are not tied to one of the panel flags used
    // above, so the whole chain of parents is checked for visibility.
    if (hud::isShownInTree(m_advise) && contains(m_advise)) {
        return kAdvise;
    }
    if (hud::isShownInTree(m_guidePicNode) && contains(m_guidePicNode)) {
        return kGuidePic;
    }
    // This switch answers only while the HUD is away, the opposite of the activity entry. It must
    // therefore stay in the `kWhileAway` list of `onTouchEnded`, or its lift would be dropped.
    if (isShown(m_switchWorldMapUI) && contains(m_switchWorldMapUI) && !m_isUIShown) {
        return kSwitchWorldMap;
    }
    if (hud::isShownInTree(m_jianbaoNode) && contains(m_jianbaoNode)) {
        return kBriefing;
    }
    // The activity icons come last, so every fixed element that matched above has priority over
    // them.
    return findActivityIconTarget(touch);
}

int UIMainScence::findActivityIconTarget(engine::Touch* touch)
{
    // The icons need a filled box, no open popup and the HUD on display. If one of these is
    // missing, the touch is left to other layers.
    if (!m_activityVBox || m_activityVBox->getChildrenCount() == 0 || !noWindowOpen() || !m_isUIShown) {
        return kNotClaimed;
    }
    MovementController* events = MovementController::getInstance();
    for (engine::Node* icon : m_activityVBox->getChildren()) {
        // Each kind of icon answers through its own touch area.
        if (auto* centre = dynamic_cast<ActivityCenterIcon*>(icon)) {
            if (isNodeContainTouch(centre->getTouchNode(), touch)) {
                // An activity centre icon with another tag still claims the touch, which then does
                // nothing on the lift. The other two kinds let the search go on when their
                // conditions fail.
                return centre->getTag() == kActivityCenterTag ? kActivityCenter : kNone;
            }
        } else if (auto* offer = dynamic_cast<MovementBox*>(icon)) {
            // Besides the hit, the box needs its tag and a pay id waiting to be shown; without an
            // id there is no offer to open.
            if (isNodeContainTouch(offer->getTouchNode(), touch) && offer->getTag() == kMovementBoxTag &&
                !events->getPayIdToPopWindow().empty()) {
                return kRecharge;
            }
        } else if (auto* wishes = dynamic_cast<MovementFinalWishBox*>(icon)) {
            if (isNodeContainTouch(wishes->getTouchNode(), touch) && events->isLastWishesOpen()) {
                return kLastWishes;
            }
        }
    }
    return kNotClaimed;
}

bool UIMainScence::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    m_touchBeginPos = touch->getLocation();
    // The target is reset before any early return, so a touch that is refused cannot leave the
    // previous touch's target behind.
    m_touchTarget = kNone;
    if (!isVisible()) {
        return false;
    }
    const int target = findTouchTarget(touch);
    // Only -1 refuses the touch. `kNone` is 0 and passes this test, so it is claimed and kept from
    // the layers below.
    if (target == kNotClaimed) {
        return false;
    }
    m_touchTarget = target;
    return true;
}

// Movement is not tracked. `onTouchEnded` compares just the start and end points, so a finger that
// wanders off and comes back still counts as a tap.
void UIMainScence::onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) {}

// --- touch end -----------------------------------------------------------------------------------------------------

void UIMainScence::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    // A lift that fails the interval check is dropped before anything else happens, which keeps
    // quick repeated taps from opening the same window twice.
    if (!TimerNewManager::getInstance()->testClickIntervalTimeOut("UIMainScence", hud::kTapIntervalMs)) {
        return;
    }
    cancelChangeBuildPos();
    const engine::Vec2 end = touch->getLocation();
    // Moving further than the slop on either axis makes the gesture a drag, and it does nothing.
    // Chat is exempt because it reads the horizontal distance itself as a swipe.
    if (m_touchTarget != kChat &&
        (std::abs(end.x - m_touchBeginPos.x) > hud::kTapSlop || std::abs(end.y - m_touchBeginPos.y) > hud::kTapSlop)) {
        return;
    }
    // While the HUD is away, only these targets react on the lift. A new element that must work in
    // that state has to be added here as well as in `findTouchTarget`.
    static constexpr int kWhileAway[] = {kSwitchWorldMap, kWatchtower, kCityFire, kBriefing};
    if (!m_isUIShown &&
        std::find(std::begin(kWhileAway), std::end(kWhileAway), m_touchTarget) == std::end(kWhileAway)) {
        return;
    }
    runTouchTarget(m_touchTarget, touch);
}

// Handlers are called directly, as if a button had fired `TouchUpInside`. The ones called here
// read neither the sender nor the event, so a null sender is fine.
void UIMainScence::runTouchTarget(int target, engine::Touch* touch)
{
    switch (target) {
    case kGoldPage:
        dealGoldBuyClick(m_goldBuyBtn, engine::ControlEvent::TouchUpInside);
        break;
    case kMail:
        dealMailClick(nullptr, engine::ControlEvent::TouchUpInside);
        break;
    case kVip:
        dealClickVip(nullptr, engine::ControlEvent::TouchUpInside);
        break;
    case kGeneralGamble:
        if (isNodeContainTouch(m_generalGambleBtnHint, touch)) {
            dealGeneralGambleClick(nullptr, engine::ControlEvent::TouchUpInside);
        }
        break;
    case kChat: {
        // As chat skips the slop test, the lift has to be checked against the chat background
        // here; letting go outside it cancels.
        if (!isNodeContainTouch(m_chatBG, touch)) {
            break;
        }
        // The sign gives the direction: a swipe to the right switches to channel 0, one to the
        // left to the alliance channel. Anything within `kChatSwipe` either way is a tap and opens
        // the chat window.
        const float dx = touch->getLocation().x - m_touchBeginPos.x;
        if (dx > hud::kChatSwipe) {
            updatePlayerChatData(0);
        } else if (dx < -hud::kChatSwipe) {
            if (inAlliance()) {
                updatePlayerChatData(kChatAllianceChannel);
            } else {
                // Without an alliance the bar does not switch its channel; the left swipe opens
                // the chat window on the alliance channel instead.
                PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(kChatAllianceChannel), false,
                                                                  false, false);
            }
        } else {
            dealChatClick();
        }
        break;
    }
    case kFace:
        dealFaceClick(nullptr, engine::ControlEvent::TouchUpInside);
        break;
    case kDailyTarget:
        dealShowDailyTarget();
        // On the channel with a platform achievement service the achievements button opens its list as well.
        MissionController::getInstance()->doOpenGooglePlayAchievement();
        break;
    case kWood:
    case kFood:
    case kIron:
    case kStone: {
        playSound("ui_button02");
        // The first number is the resource type handed to the window, and it equals the row's
        // position. For `kFood` the index is 1, which gives type 1 and the food bar; the stone bar
        // is type 3. Keep the rows and the index expression below in step.
        const std::pair<int, engine::Node*> kinds[] = {
            {0, m_woodBarNode}, {1, m_foodBarNode}, {2, m_ironBarNode}, {3, m_stoneBarNode}};
        const int index = target == kWood ? 0 : target == kFood ? 1 : target == kIron ? 2 : 3;
        PopupWindowManager::getInstance()->addPopupInView(UseResToolWindow::create(kinds[index].first, "", ""), true,
                                                          false, false);
        if (kinds[index].second) {
            kinds[index].second->removeChildByTag(hud::kHighlightTag);
        }
        break;
    }
    case kHomeOrWorld:
        // One button serves both directions: if `m_homeBack` is visible it leads back home,
        // otherwise out to the world.
        if (isShown(m_homeBack)) {
            dealHomeBackClick();
        } else {
            dealWorldClick();
        }
        break;
    case kStore:
        dealStoreClick();
        break;
    case kAlliance:
        dealAllianceClick();
        postGuide("UI_alliance");
        break;
    case kConfig:
        dealConfigSetClick();
        break;
    case kQuest:
        dealClickTarget();
        break;
    case kAllianceHelp:
        showAllianceHelpInfo();
        break;
    case kRecharge:
        dealRechargeClick();
        break;
    case kCityFire:
        PopupWindowManager::getInstance()->addPopupInView(CityDefWindow::create(kCityDefenceWall), true, false, false);
        break;
    case kWatchtower: {
        // A result below 1 means that there is no watchtower to show, so neither the window nor
        // the guide step follows.
        const int building = FunctionBuildingController::getInstance()->getMaxLvBuildingByType(kWatchtowerType);
        if (building >= 1) {
            PopupWindowManager::getInstance()->addPopupInView(WatchtowerWindow::create(building), true, false, false);
            postGuide("UI_watchTower");
        }
        break;
    }
    case kRepay:
        PopupWindowManager::getInstance()->addPopupInView(RepayWindow::create(), true, false, false);
        break;
    case kMore:
        playSound("ui_open");
        PopupWindowManager::getInstance()->addPopupInView(SettingPopUpWindow::create(), true, false, false);
        break;
    case kActivityEntry:
        MovementController::getInstance()->openMovementView();
        break;
    case kGoldBar:
        dealGoldBuyClick(m_nodeGoldIcon, engine::ControlEvent::TouchUpInside);
        break;
    case kLastWishes:
        postGuide("UI_3day");
        popups()->addPopupInView(MovementFinalWishes::create(), true, false, false);
        break;
    case kActivityCenter:
        PopupWindowManager::getInstance()->addPopupInView(ActivityWindow::create(), true, false, false);
        break;
    case kPower:
        popups()->addPopupInView(RoleKingdomInfoWindow::create(&WorldData::shared()->playerInfo, 0), true, false,
                                 false);
        break;
    case kAdvise:
        PopupWindowManager::getInstance()->addPopupInView(AdviseWindow::create(), true, false, false);
        break;
    case kGuidePic:
        if (PopupGuideAllWindow* window = PopupGuideAllWindow::create()) {
            popups()->addPopupView(window, false, true, nullptr);
        }
        break;
    case kSwitchWorldMap:
        showWorldMapUI(true);
        break;
    case kBriefing:
        if (BriefingWindow* window = BriefingWindow::create()) {
            popups()->addPopupView(window, false, true, nullptr);
        }
        break;
    // `kNone` ends here: the touch was kept from other layers but has no action.
    default:
        break;
    }
}

// --- effects -------------------------------------------------------------------------------------------------------

void UIMainScence::createHighlightSprite(engine::Node* node)
{
    // The batch is added and tagged even when no particle could be created. Removal by tag then
    // still finds a child, and nothing else has to know whether the effect exists.
    if (!node) {
        return;
    }
    auto* batch = engine::ParticleBatchNode::create(static_cast<engine::Texture2D*>(nullptr));
    if (engine::ParticleSystem* particle = ParticleManager::createParticle("click", {0, 0}, 0, nullptr)) {
        particle->setPosition(kHighlightX, kHighlightY);
        batch->addChild(particle);
    }
    batch->setTag(hud::kHighlightTag);
    node->addChild(batch);
}

void UIMainScence::dealClickEffect(const engine::Vec2& point)
{
    if (!m_clickEffNode) {
        return;
    }
    // The tag is the number of effects present before this one: 0 for the first, 1 for a second
    // that starts while the first is still there. It must be read before the batch is added.
    const int tag = static_cast<int>(m_clickEffNode->getChildrenCount());
    auto* batch = engine::ParticleBatchNode::create(static_cast<engine::Texture2D*>(nullptr));
    if (engine::ParticleSystem* particle = ParticleManager::createParticle("click", {0, 0}, 0, nullptr)) {
        particle->setPosition(point);
        batch->addChild(particle);
    }
    batch->setTag(tag);
    m_clickEffNode->addChild(batch);
    // The batch is removed after 0.2 seconds, whether or not its particles have finished. The tag
    // is captured by value, so each callback keeps the one of its own effect.
    batch->runAction(engine::Sequence::create(engine::DelayTime::create(kClickEffectSeconds),
                                              engine::CallFunc::create([this, tag] { removeClickEff(tag); })));
}

void UIMainScence::removeClickEff(int tag)
{
    if (m_clickEffNode) {
        m_clickEffNode->removeChildByTag(tag);
    }
}

// --- button handlers -----------------------------------------------------------------------------------------------

void UIMainScence::showBuyGoldView()
{
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // If the gold window is already the current popup, nothing is added, so repeated taps do not
    // stack copies of it. With no popup open the cast gives null and the window is opened.
    if (dynamic_cast<GoldPayWindow*>(popups->getCurrentPopupView())) {
        return;
    }
    popups->addPopupInView(GoldPayWindow::create(GoldPayWindow::kOffersTab), false, true, false);
}

void UIMainScence::dealGoldBuyClick(engine::Ref* sender, engine::ControlEvent event)
{
    // This comes before every other step, so on that platform the tap neither plays a sound nor
    // cancels the moving of a building.
    if (WorldData::shared()->platformName == kCommonPlatform) {
        return;
    }
    cancelChangeBuildPos();
    playSound("ui_button02");
    // What the button does depends on `m_topRightMode`. With the reset label visible it never
    // leads to the gold window: mode 13 posts the skill reset, provided the button is enabled,
    // mode 16 posts the alliance invitation, and other modes do nothing.
    if (isShown(m_resetPointLabel)) {
        if (m_topRightMode == 13 && m_goldBuyBtn && m_goldBuyBtn->isEnabled()) {
            post("commanderskillreset");
        } else if (m_topRightMode == 16) {
            post("alliance_click_invite_top_button");
        }
        return;
    }
    // Mode 15 uses the same button for the war record; in the remaining modes it opens the gold
    // window.
    if (m_topRightMode == 15) {
        post("alliance_open_war_record");
    } else {
        showBuyGoldView();
    }
}

void UIMainScence::dealMailClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    playSound("ui_open");
    popups()->addPopupInView(MailsPopUpWindow::create(1), true, false, false);
    // The guide step is reported after the window was added, so whoever reacts to it finds the
    // mail popup already requested.
    postGuide("UI_mail");
}

void UIMainScence::dealClickVip(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    playSound("ui_button02");
    popups()->addPopupInView(VipWindow::create(), true, false, false);
}

void UIMainScence::dealFaceClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    playSound("ui_open");
    // If no window can be created, the tap ends here without a popup, though the sound has already
    // been played.
    if (GeneralsWindows* profile = GeneralsWindows::create(static_cast<PlayerDataInfo*>(nullptr))) {
        PopupWindowManager::getInstance()->addPopupInView(profile, true, false, false);
    }
}

void UIMainScence::dealStatusClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    if (ItemStatusWindow* window = ItemStatusWindow::create()) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
}

// Opens the same settings window as the `kMore` target, but without a sound.
void UIMainScence::dealMovemontClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    PopupWindowManager::getInstance()->addPopupInView(SettingPopUpWindow::create(), true, false, false);
}

void UIMainScence::dealLoginRewardClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    playSound("ui_button02");
    // The window puts itself on the running scene.
    LoginRewardWindow::create();
}

void UIMainScence::dealShowCountryView(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    playSound("ui_button02");
}

void UIMainScence::dealGeneralGambleClick(engine::Ref* sender, engine::ControlEvent event) {}

void UIMainScence::dealGCMRewardClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    playSound("ui_button02");
    popups()->addPopupView(GCMAwardWindow::create(), false, true, nullptr);
}

void UIMainScence::dealWorldFindClick(engine::Ref* sender, engine::ControlEvent event)
{
    cancelChangeBuildPos();
    // The search needs the world scene, so without an instance of it the tap does no more than
    // cancel the moving of a building.
    if (!GlobalPlatScene::instance()) {
        return;
    }
    if (MoveToView* search = MoveToView::create()) {
        popups()->addPopupView(search, false, true, nullptr);
    }
}

void UIMainScence::dealChatClick()
{
    playSound("ui_button02");
    // Opens on the channel in `m_chatChannel`, unlike the left swipe without an alliance, which
    // asks for a fixed channel.
    PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(m_chatChannel), false, false, false);
}

void UIMainScence::dealHomeBackClick()
{
    // Popups are closed before the world is told to leave, so none of them stays open over the
    // change. The guide step is posted even when there is no world scene.
    popups()->removeAllPopupView();
    if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
        world->onGlobalLeave();
    }
    postGuide("UI_world_back");
}

void UIMainScence::dealWorldClick()
{
    // As on the way back, the popups are closed before the scene changes.
    popups()->removeAllPopupView();
    SceneNewManager::getInstance()->gotoSceneById(scene_id::kWorld, false, true, -1);
    postGuide("UI_world_go");
}

void UIMainScence::dealStoreClick()
{
    playSound("ui_open");
    // The open popups are cleared first, so the store does not end up on top of the window that
    // was there before.
    popups()->removeAllPopupView();
    popups()->addPopupInView(StoreWindow::create(kStorePageBag, kStoreBattle), true, false, false);
    postGuide("UI_goods");
}

void UIMainScence::dealAllianceClick()
{
    playSound("ui_open");
    popups()->removeAllPopupView();
    // A member gets the alliance's own window and the method ends there. Anyone else gets the join
    // window, and while `isFirstJoin` is 0 a second popup is added after it. The order matters,
    // since the second one is meant to follow the join window.
    if (inAlliance()) {
        popups()->addPopupInView(UnionInfoPopupWindow::create(&WorldData::shared()->playerInfo.alliance), true, false,
                                 false);
        return;
    }
    popups()->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true, false, false);
    if (WorldData::shared()->playerInfo.isFirstJoin == 0) {
        popups()->addPopupView(JoinallianceWindow::create(), false, true, nullptr);
    }
}

void UIMainScence::dealConfigSetClick()
{
    playSound("ui_button02");
    // This handler closes the open popups and opens none itself; the settings window is reached
    // through `kMore`.
    popups()->removeAllPopupView();
}

void UIMainScence::showAllianceHelpInfo()
{
    popups()->addPopupInView(UnionHelpWindow::create(true), true, false, false);
}

void UIMainScence::dealRechargeClick()
{
    playSound("ui_button02");
    PopupWindowManager::getInstance()->addPopupView(RechargeMOVEMENTWindow::create(kRechargeBox), false, true, nullptr);
}
