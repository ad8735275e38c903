/*
 * Runs an announcement bar from a timer that ticks once a second. init works out the seconds left,
 * measures how long the text needs to scroll and prepares one action sequence that opens the bar,
 * scrolls the text and folds the bar. Once the caller has put the bar on the scene, loop counts
 * down, replays that sequence when an announcement is due and removes the bar when the time is up.
 * A newly made bar first sends older ones away by a notice. The text of a count-down is composed
 * at the moment it scrolls, from the seconds then left.
 */
#include "view/popup/tips/FlyingSystemHint.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/tips/FlyingRollText.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// The count-down announces itself again at these seconds before its target.
constexpr std::array kCountdownMoments{900, 600, 300, 60};
constexpr std::string_view kMinutesKey = "105324";
constexpr std::string_view kSecondsKey = "105325";
constexpr std::string_view kFlashTimeline = "flash";
constexpr std::string_view kTapSound = "ui_button02";
constexpr double kMillisecondsPerSecond = 1000;
constexpr int kSecondsPerMinute = 60;
constexpr int kPasses = 1;
/// A notice without icon shows its text twice, this far apart.
constexpr std::string_view kNoticeRepeatGap = "          ";
/// The world position that a tapped notice shows, and the world map's scene id.
constexpr int kNoticeWorldX = 600;
constexpr int kNoticeWorldY = 600;
constexpr int kWorldSceneId = 11;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

FlyingSystemHint* FlyingSystemHint::create(double targetMilliseconds, bool showNow, const std::string& text,
                                           FlyHintType type, const std::string& iconName)
{
    auto* bar = new FlyingSystemHint(targetMilliseconds, showNow, text, type, iconName);
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    // The bar has no parent yet: the caller has to add it, and only onEnter then starts the timer
    // and the observers.
    bar->autorelease();
    return bar;
}

FlyingSystemHint::FlyingSystemHint(double targetMilliseconds, bool showNow, std::string text, FlyHintType type,
                                   std::string iconName)
    : m_targetTime(targetMilliseconds), m_showNow(showNow), m_iconName(std::move(iconName)), m_text(std::move(text)),
      m_type(type)
{
}

FlyingSystemHint::~FlyingSystemHint() = default;

bool FlyingSystemHint::init()
{
    if (!RvAnimNode::init()) {
        return false;
    }
    // Posted before this bar is on the screen, so only the older ones leave.
    bus()->postNotification(kRemoveNotice);
    loadLayoutFile(kLayout, this, this);

    WorldData* world = WorldData::shared();
    // Fractions of a second are cut off: a target of 1,000,900 milliseconds becomes 1000 seconds,
    // and with the world time at 700 that leaves 300.
    const auto targetSeconds = static_cast<int64_t>(m_targetTime / kMillisecondsPerSecond);
    m_targetTime = world->changeTime(targetSeconds);
    // Counted in server time on both sides: the device's zone must not lengthen the count-down.
    m_secondsLeft = static_cast<int>(targetSeconds - world->getWorldTime());
    // The text is doubled before it is measured, so the rolling time covers both copies.
    if (m_type == kFlyHintNotice && m_iconName.empty()) {
        m_text = m_text + std::string(kNoticeRepeatGap) + m_text;
    }

    // Made only to be measured; it is never shown.
    engine::RefPtr<FlyingRollText> measure(
        FlyingRollText::create(m_text, kWindowWidth, kFontSize, kTextColor, kSpeed, kPasses, m_iconName));
    // Becomes the delay between opening and folding. A strip 280 wide takes (320 + 280) / 60 = 10
    // seconds, and a whole announcement 10.6 with opening and folding.
    m_rollingTime = measure ? measure->getRollingTime() : 0;

    // The bar stays a flat, invisible line until its first announcement.
    setScaleY(0);
    // The bar keeps its announcement, so the calls must not hold the bar: it runs only on the bar itself.
    m_announcement = engine::Sequence::create(
        engine::CallFunc::create([this] { showUIQuestNode(); }), engine::ScaleTo::create(kOpenSeconds, 1, 1),
        engine::CallFunc::create([this] { rollText(); }), engine::DelayTime::create(m_rollingTime),
        engine::ScaleTo::create(kFoldSeconds, 1, 0), engine::CallFunc::create([this] { hideUIQuestNode(); }));
    return true;
}

void FlyingSystemHint::bindLayout(LayoutBindings& bind)
{
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_container", m_container);
}

void FlyingSystemHint::onEnter()
{
    RvAnimNode::onEnter();
    bus()->addObserver(this, &FlyingSystemHint::removeSelf, kRemoveNotice);
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    // The timer lowers m_secondsLeft by one per tick and does not read the server time again, so
    // the count moves only while the bar is on the scene.
    schedule(&FlyingSystemHint::loop, 1.0F);
}

void FlyingSystemHint::onExit()
{
    unschedule(&FlyingSystemHint::loop);
    bus()->removeObserver(this, kRemoveNotice);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RvAnimNode::onExit();
}

void FlyingSystemHint::announce()
{
    // A new announcement replaces one still running; the same kept sequence must not be started
    // while it is already in progress.
    stopAllActions();
    if (m_announcement) {
        runAction(m_announcement);
    }
}

void FlyingSystemHint::loop(float /*elapsed*/)
{
    // Tested before anything is announced: a bar whose target has already passed leaves on its
    // first tick, even when it was asked to show at once. With 2 seconds left, two ticks count
    // down and the third removes it.
    if (m_secondsLeft <= 0) {
        removeSelf(nullptr);
        return;
    }
    const bool moment =
        std::find(kCountdownMoments.begin(), kCountdownMoments.end(), m_secondsLeft) != kCountdownMoments.end();
    // Only count-downs repeat at the fixed moments; the other types announce only through
    // m_showNow, which is used up by its first use.
    if (m_type == kFlyHintCountdown && moment) {
        announce();
    } else if (m_showNow) {
        m_showNow = false;
        announce();
        if (m_type == kFlyHintCountdown && getAnimManager()) {
            getAnimManager()->runAnimationsForSequenceNamed(kFlashTimeline);
        }
    }
    // Lowered after announce, whose scrolling starts later, when the opening is done; rollText
    // makes up for this with its + 1.
    --m_secondsLeft;
}

void FlyingSystemHint::rollText()
{
    if (!m_container) {
        return;
    }
    // Clears the roll of an earlier announcement, which may still be there if it was cut short.
    m_container->removeAllChildrenWithCleanup(true);
    std::string text = m_text;
    std::string icon = m_iconName;
    if (m_type == kFlyHintCountdown) {
        // Restores the second at which the announcement was triggered. At 300 the loop has already
        // counted to 299, and 299 / 60 would give 4 minutes; 299 + 1 gives the right 5. A trigger
        // at 45 gives 45 and the text for seconds.
        const int left = m_secondsLeft + 1;
        RegionalController* texts = RegionalController::shared();
        text = left >= kSecondsPerMinute
                   ? texts->getLangForKey1(std::string(kMinutesKey), std::to_string(left / kSecondsPerMinute))
                   : texts->getLangForKey1(std::string(kSecondsKey), std::to_string(left));
        // A count-down scrolls without an icon, even if one was passed to create.
        icon.clear();
    }
    if (FlyingRollText* roll =
            FlyingRollText::create(text, kWindowWidth, kFontSize, kTextColor, kSpeed, kPasses, icon)) {
        m_container->addChild(roll);
    }
}

void FlyingSystemHint::removeSelf(engine::Ref* /*object*/)
{
    removeFromParentAndCleanup(true);
}

void FlyingSystemHint::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Never reached while touch-began takes no touch; kept for a bar that someday does.
    if (!isNodeContainTouch(m_clickArea, touch)) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects(std::string(kTapSound));
    if (m_type == kFlyHintNotice) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        const uint32_t index = WorldNewManager::getCityIndexByCityPos(engine::Vec2(kNoticeWorldX, kNoticeWorldY));
        // Both forms of the place are needed: the map is moved by tile position, while the panel
        // is opened by index.
        const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(index);
        SceneNewManager* scenes = SceneNewManager::getInstance();
        if (scenes->getCurrentSceneId() == kWorldSceneId) {
            if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
                world->gotoTilePtInPlat(tile, false, 1.0F, false);
                world->doTilePanelOpen(index, false);
            }
        } else {
            // From another scene the map cannot be moved yet, so the index is stored before the
            // scene change starts and is also handed to it.
            WorldNewManager::getInstance()->pendingMoveIndex = static_cast<int32_t>(index);
            scenes->gotoSceneById(kWorldSceneId, false, true, static_cast<int>(index));
        }
    } else if (m_type == kFlyHintChatNotice) {
        constexpr int kFirstTab = 0;
        PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(kFirstTab), false, false, false);
    }
}
