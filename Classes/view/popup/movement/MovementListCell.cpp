/*
 * Shows one event as a row of a list, with its name, background, countdown and a staged progress
 * bar, and opens the event's detail window when tapped. init loads the layout, puts the bar inside
 * a clipping node and hands over to setData, which resets the row for an event and then draws it
 * through onUpdate and refreshData. While the row is on stage, a one-second timer repeats onUpdate
 * and four notifications deliver payments, refreshes and server replies. A tap does not open the
 * detail window directly: requestDetail sends a message, and dealGetDetailInfo opens the window
 * once the matching notification arrives. m_waitingPanel links these two steps by marking a
 * request as pending.
 */
#include "view/popup/movement/MovementListCell.h"

#include "Ext/GUI/CutNode.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "controller/event/MovementController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/movement/MovementFirstShowWindow.h"
#include "view/popup/movement/MovementStartWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "DceActivityRank.pb.h"
#include "MessageTable.h"

#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <string_view>

namespace {

// These four names are observed from onEnter to onExit, and each one added there has to be removed
// there too. kPurchaseShown is also posted by this row itself, from payOk.
constexpr const char* kPayReturn = "pay_return";
constexpr const char* kPurchaseShown = "GOLDEXCHANGE_SHOW_COMMAND";
constexpr const char* kCellRefresh = "activity_cell_refresh";
constexpr const char* kDetailRefresh = "activityDetailInfoRefresh";
constexpr int kDetailRequest = 2;
constexpr float kIdleIconScale = 0.8f;
/// The stage icons share the bar's width less this part of the spacer icon's.
constexpr float kSpacerShare = 0.2f;
constexpr double kDaySeconds = 86400;
constexpr int kWaitingOpacity = 64;
/// The groove under the stage bar, hidden with the bar.

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// The file of a picture named by an event: the server names pictures without their ".png", while the record's
/// defaults carry it; a name that already ends in ".png" is taken as it stands. Adding ".png" to every name would
/// look the default background up as "huodong_bg_01.png.png", which no sheet holds, and show no picture at all.
/// No name gives no file.
std::string pictureFile(const std::string& name)
{
    constexpr std::string_view kExtension = ".png";
    if (name.empty() || std::string_view(name).ends_with(kExtension)) {
        return name;
    }
    return name + std::string(kExtension);
}

// Does nothing for a missing sprite or an empty name, so callers can pass unbound layout members
// and events without a picture.
void setFrame(engine::Sprite* sprite, const std::string& frameName)
{
    if (!sprite || frameName.empty()) {
        return;
    }
    // A missing frame leaves the layout's picture in place.
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource(frameName)) {
        sprite->setSpriteFrame(frame);
    }
}

} // namespace

MovementListCell::MovementListCell() = default;

MovementListCell::~MovementListCell() = default;

bool MovementListCell::init(MovementEventObj* event, engine::Node* listArea)
{
    m_waitingPanel = nullptr;
    m_hasData = false;
    // Has to come before the layout is loaded, since the setting should be in place when the
    // layout's labels are created.
    if (RVLabel::canBeSupportedWithBmpFont(RegionalController::shared()->getLanguageFileName())) {
        RVLabel::enableBmFont(true);
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Progress is shown by clipping, not by stretching: the bar keeps its full size inside
    // m_barClip, and refreshProgress changes only the clip's width. Place, size and parent are
    // read first because they are needed after the bar has left its parent.
    if (m_progrossBar) {
        const engine::Vec2 place = m_progrossBar->getPosition();
        const engine::Size size = m_progrossBar->getContentSize();
        m_barClip = CutNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
        engine::Node* parent = m_progrossBar->getParent();
        // Holds a reference across the move. Once removed from its parent the bar could otherwise
        // be destroyed before the clip takes it.
        engine::RefPtr<engine::Scale9Sprite> bar(m_progrossBar.getObject());
        bar->removeFromParentAndCleanup(false);
        parent->addChild(m_barClip);
        m_barClip->setAnchorPoint({0, 0});
        m_barClip->addChild(bar.get());
        // With its anchor and position at the clip's origin, the bar is uncovered from the left as
        // the clip widens. The clip takes over the bar's former position.
        bar->setAnchorPoint({0, 0});
        bar->setPosition({0, 0});
        m_barClip->setPosition(place);
    }
    if (m_detailTF) {
        m_detailTF->setString(langText("260118"));
    }
    m_listArea = listArea;
    // Comes last because setData measures the bar and the clip and writes to the bound members.
    setData(event);
    return true;
}

void MovementListCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_title_name", m_title_name);
    bind.member("m_time", m_time);
    bind.member("m_detailTF", m_detailTF);
    bind.member("m_state", m_state);
    bind.member("m_actBG", m_actBG);
    bind.member("m_progrossBar", m_progrossBar);
    // Layout names count from 1 and the array from 0. The sixth icon is kept apart: it is no
    // stage, and only its width is used, when the stage icons are spaced.
    bind.member("m_act_icon1", m_act_icon[0]);
    bind.member("m_act_icon2", m_act_icon[1]);
    bind.member("m_act_icon3", m_act_icon[2]);
    bind.member("m_act_icon4", m_act_icon[3]);
    bind.member("m_act_icon5", m_act_icon[4]);
    bind.member("m_act_icon6", m_act_icon6);
}

// Stages count from 1, so stage 1 is slot 0. Anything outside 1 to kStageIcons, including stage 0
// for an event not yet under way, gives null.
engine::Sprite* MovementListCell::getStageIcon(int stage) const
{
    return stage >= 1 && stage <= kStageIcons ? m_act_icon[static_cast<size_t>(stage - 1)].getObject() : nullptr;
}

void MovementListCell::onEnter()
{
    engine::Node::onEnter();
    bus()->addObserver(this, &MovementListCell::payOk, kPayReturn);
    bus()->addObserver(this, &MovementListCell::rewardSpe, kPurchaseShown);
    bus()->addObserver(this, &MovementListCell::refreshData, kCellRefresh);
    bus()->addObserver(this, &MovementListCell::dealGetDetailInfo, kDetailRefresh);
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Remembers that the delegate was really added, so that onExit removes it only in that
        // case.
        m_touchRegistered = true;
    }
    schedule(&MovementListCell::onUpdate, 1.0f);
}

// Undoes onEnter step by step, so that no notification, touch or timer tick reaches a row that is
// off the stage.
void MovementListCell::onExit()
{
    bus()->removeObserver(this, kPayReturn);
    bus()->removeObserver(this, kPurchaseShown);
    bus()->removeObserver(this, kCellRefresh);
    bus()->removeObserver(this, kDetailRefresh);
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    unschedule(&MovementListCell::onUpdate);
    engine::Node::onExit();
}

// Can be called at any time. Clearing the pointer matters as much as removing the panel, because
// requestDetail refuses to send while it is set.
void MovementListCell::removeWaitingPanel()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

// Can be run again on a row already in use, so everything left by the former event is reset first.
// A panel kept from that event would block requests for the new one. With a null event the row
// keeps its old pictures and texts, but the timer and touch handlers ignore it.
void MovementListCell::setData(MovementEventObj* event)
{
    removeWaitingPanel();
    m_event = event;
    m_hasData = true;
    if (!event) {
        return;
    }
    if (m_title_name) {
        m_title_name->setString(event->name);
    }
    // Stage 0 is the state drawn below: idle icons, hidden glows and an empty bar. refreshProgress
    // can therefore return at once for stage 0 and redraws for any other stage.
    m_shownLevel = 0;
    const engine::Array* children = event->getChildEventList();
    // Kept as a float so that the division that places the icons is not cut to whole numbers.
    const float stages = children ? static_cast<float>(children->count()) : 0.0f;
    const float clipX = m_barClip ? m_barClip->getPositionX() : 0.0f;
    const float barWidth = m_progrossBar ? m_progrossBar->getContentSize().width : 0.0f;
    const float spacer = m_act_icon6 ? m_act_icon6->getContentSize().width : 0.0f;
    for (int k = 1; k <= kStageIcons; ++k) {
        engine::Sprite* icon = getStageIcon(k);
        if (!icon) {
            continue;
        }
        // Hides the icons beyond the event's stages. It also guards the list: with no children
        // stages is 0, so the code below, which divides by it and reads children, is not reached.
        if (static_cast<float>(k) > stages) {
            icon->setVisible(false);
            continue;
        }
        icon->setVisible(true);
        const auto i = static_cast<float>(k - 1);
        // Spreads the icons evenly from the clip's left edge. With the clip at 10, a bar of 400, a
        // spacer icon of 50 and 5 stages, the usable width is 400 - 0.2 * 50 = 390, so the icons
        // stand at 10, 88, 166, 244 and 322.
        icon->setPositionX(clipX + (i / stages) * (barWidth - kSpacerShare * spacer));
        const auto* child = children->objectAt<MovementEventObj>(static_cast<size_t>(k - 1));
        if (child) {
            setFrame(icon, pictureFile(child->actIcon));
        }
        icon->setScale(kIdleIconScale);
        // The icon sprites are reused from one setData to the next, so without this each refill
        // would add another glow on top of the last.
        icon->removeChildByTag(kGlowTag, true);
        if (engine::Sprite* glow = RVReloadRes::create_sprite(kGlowFrame)) {
            glow->setAnchorPoint({0.5f, 0.5f});
            const engine::Size size = icon->getContentSize();
            glow->setPosition({size.width / 2, size.height / 2});
            glow->setVisible(false);
            icon->addChild(glow, kGlowTag, kGlowTag);
        }
    }
    if (m_barClip && m_progrossBar) {
        m_barClip->setContentSize({0, m_progrossBar->getContentSize().height});
    }
    setFrame(m_actBG, pictureFile(event->actBgPic));
    // Called directly so that the texts and the bar are right at once instead of after the first
    // one-second tick.
    onUpdate(0);
    refreshData();
}

// Gives an empty string when there is no event, no stage has begun or the stage number exceeds the
// list, so the caller can put the result straight into its text.
std::string MovementListCell::currentStageName() const
{
    const engine::Array* children = m_event ? m_event->getChildEventList() : nullptr;
    const int stage = m_event ? m_event->getCurrentLevelMovement() : 0;
    if (!children || stage < 1 || static_cast<size_t>(stage) > children->count()) {
        return {};
    }
    const auto* child = children->objectAt<MovementEventObj>(static_cast<size_t>(stage - 1));
    return child ? child->name : std::string();
}

// Works by panel type: one type has no countdown and only clears the time label, month cards count
// down to their daily reset, and the others show the event's own start or end and then bring the
// stage bar up to date.
void MovementListCell::onUpdate(float /*elapsed*/)
{
    if (!m_event) {
        return;
    }
    if (m_event->typePanel == kNoCountDownPanel) {
        if (m_time) {
            m_time->setString("");
        }
        return;
    }
    WorldData* world = WorldData::shared();
    if (m_event->typePanel == kMonthCardPanel) {
        if (!m_hasData) {
            return;
        }
        // Cards are looked up by activityId, and only one whose reward has been collected gets a
        // countdown.
        const auto card = world->monthCards.find(m_event->activityId);
        if (card != world->monthCards.end() && card->second && card->second->getsReward()) {
            const double now = world->getsTimeStamp();
            // The reset time is shared by all cards in WorldData. If it is 1000 and now is 1000,
            // the card is reset and the time moves to 87400, so the text shows a full 86400
            // seconds left.
            if (world->monthCardResetTime <= now) {
                world->monthCardResetTime += kDaySeconds;
                card->second->resetMoonCard();
            }
            m_monthCardText = langText("101285") + "  " + RV_SECTOA(static_cast<int>(world->monthCardResetTime - now));
        }
        return;
    }
    const int32_t now = world->getWorldTime();
    const int32_t start = m_event->startTime;
    const int32_t end = m_event->endTime;
    RegionalController* texts = RegionalController::shared();
    // World time decides the state. With a start of 100 and an end of 500, time 200 shows the
    // current stage and 300 seconds left, while time 40 shows 60 seconds until the start.
    if (start < now && now < end) {
        if (m_state) {
            m_state->setString(texts->getLangForKey1("260002", currentStageName()));
        }
        if (m_time) {
            m_time->setString(texts->getLangForKey1("260005", RV_SECTOA(end - now)));
        }
    } else if (now < start) {
        if (m_state) {
            m_state->setString(langText("260003"));
        }
        if (m_time) {
            m_time->setString(texts->getLangForKey1("260004", RV_SECTOA(start - now)));
        }
    } else if (now > end) {
        if (m_state) {
            m_state->setString(langText("260101"));
        }
        if (m_time) {
            m_time->setString("");
        }
    }
    refreshProgress(m_event->getCurrentLevelMovement());
}

// Draws the icons and the bar for a stage counted from 1. It runs every second, so an unchanged
// stage returns at once; m_shownLevel has to be reset, as setData does, whenever the icons are
// rebuilt.
void MovementListCell::refreshProgress(int stage)
{
    if (static_cast<float>(stage) == m_shownLevel || !m_event) {
        return;
    }
    m_shownLevel = static_cast<float>(stage);
    const engine::Array* children = m_event->getChildEventList();
    const auto stages = static_cast<int>(children ? children->count() : 0);
    for (int k = 1; k <= kStageIcons; ++k) {
        engine::Sprite* icon = getStageIcon(k);
        if (!icon) {
            continue;
        }
        // Only the current stage's icon is full size, whereas the glow marks every stage reached
        // so far, the current one included.
        icon->setScale(k == stage ? 1.0f : kIdleIconScale);
        if (engine::Node* glow = icon->getChildByTag(kGlowTag)) {
            glow->setVisible(k <= stage);
        }
    }
    if (!m_barClip || !m_progrossBar) {
        return;
    }
    const engine::Size bar = m_progrossBar->getContentSize();
    float width = 0;
    // The fill ends about where the current stage's icon stands, and the last stage fills the bar.
    // For a bar of 400 and 5 stages, stage 1 gives 0, stage 3 gives 400 * 2 / 5 = 160 and stage 5
    // gives 400. Testing stages also prevents a division by zero.
    if (stage >= 1 && stages > 0) {
        width = stage >= stages ? bar.width : bar.width * static_cast<float>(stage - 1) / static_cast<float>(stages);
    }
    m_barClip->setContentSize({width, bar.height});
}

// The notification has to carry the id of the paid offer as a string. Every row on stage hears it,
// and only the one whose event maps to that offer goes on to announce the purchase, which brings
// rewardSpe into play.
void MovementListCell::payOk(engine::Ref* object)
{
    const auto* text = dynamic_cast<engine::String*>(object);
    if (!text || text->getCString()[0] == '\0' || !m_event) {
        return;
    }
    const auto& offers = WorldData::shared()->storeOffers;
    const auto offer = offers.find(m_event->activityId);
    if (offer == offers.end() || !offer->second || offer->second->id != text->getCString()) {
        return;
    }
    bus()->postNotification(kPurchaseShown, engine::String::create(offer->second->id));
}

// Does not look at which offer was bought: each row that has an event drops its waiting panel, but
// only rows of a month card are refilled.
void MovementListCell::rewardSpe(engine::Ref* /*object*/)
{
    if (!m_event) {
        return;
    }
    removeWaitingPanel();
    const auto& cards = WorldData::shared()->monthCards;
    if (cards.find(m_event->activityId) != cards.end()) {
        // setData assigns m_event from its argument, which here is m_event itself; the extra
        // reference keeps the event alive during that assignment.
        engine::RefPtr<MovementEventObj> event(m_event.getObject());
        setData(event.get());
    }
}

// Composes the stage text for ranked events only, and keeps the previous text while the controller
// has no named current event.
void MovementListCell::refreshData(engine::Ref* /*object*/)
{
    if (!m_event || m_event->typePanel != kRankedPanel) {
        return;
    }
    const movementEventInfo& current = MovementController::getInstance()->getCurrentMovementEvent();
    if (current.showName.empty()) {
        return;
    }
    const int32_t last = current.maxPhase;
    // Caps the phase at the last one, so a current phase of 6 out of 5 is written as 5 of 5.
    const int32_t phase = std::min(current.curPhase, last);
    m_stageText = RegionalController::shared()->getLangForKey2("260018", RV_ITOA_S(phase), RV_ITOA_S(last)) + " " +
                  current.showName;
}

void MovementListCell::clickTip()
{
    std::string text = langText("101286");
    // An optional middle paragraph: when its text is empty the line is left out altogether, so no
    // blank line appears.
    const std::string extra = langText("101289");
    if (!extra.empty()) {
        text += "\n" + extra;
    }
    text += "\n" + langText("101288");
    PopupWindowManager::getInstance()->addPopupView(TipsWindow::create(text, engine::TextHAlignment::Center), false,
                                                    true, nullptr);
}

void MovementListCell::PayError(engine::Ref* /*object*/)
{
    if (!m_event || m_event->typePanel != kMonthCardPanel) {
        return;
    }
    // Cancelling first makes a repeated error restart the 0.3 second wait instead of leaving the
    // earlier one running.
    unschedule(&MovementListCell::showErrorMsg);
    scheduleOnce(&MovementListCell::showErrorMsg, 0.3f);
}

void MovementListCell::showErrorMsg(float /*elapsed*/)
{
    unschedule(&MovementListCell::showErrorMsg);
}

// The touch must lie inside the list area as well as the row, because a row scrolled partly out of
// the list still has its full touch node beyond the visible edge.
bool MovementListCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_touchNode || !m_listArea) {
        return false;
    }
    return isNodeContainTouch(m_listArea, touch) && isNodeContainTouch(m_touchNode, touch);
}

// Acts only on a tap on a ranked event; a finger that moved further than kTapSlop was scrolling
// the list. An event still to start opens its preview, while one that starts this very second
// already counts as started and asks for the detail.
void MovementListCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    setScale(1.0f);
    if (!m_event || touch->getLocation().distance(touch->getStartLocation()) > kTapSlop ||
        m_event->typePanel != kRankedPanel) {
        return;
    }
    if (m_event->startTime > WorldData::shared()->getWorldTime()) {
        PopupWindowManager::getInstance()->addPopupView(MovementFirstShowWindow::create(m_event), false, true, nullptr);
        return;
    }
    requestDetail();
}

// At most one request is open per row: a set m_waitingPanel means one is pending, and further taps
// are ignored. The panel is therefore shown before the message is sent.
void MovementListCell::requestDetail()
{
    if (m_waitingPanel || !m_event) {
        return;
    }
    // An unanswered request keeps the panel until the row is refilled or a purchase is announced.
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_totalNode, kWaitingOpacity);
    DceActivityRank request;
    request.set_type(kDetailRequest);
    // The id travels as a number and comes back as one, and dealGetDetailInfo compares it as text.
    // It must be plain decimal: "7" matches its reply, but "007" would return as "7" and be
    // ignored.
    request.set_id(std::atoi(m_event->id.c_str()));
    NetManager::getInstance()->SendMessage(kMessageId<DceActivityRank>, request, true);
}

// All rows on stage receive the reply, so each compares the id with its own event. The panel is
// removed before the window opens, which also frees the row for the next request.
void MovementListCell::dealGetDetailInfo(engine::Ref* object)
{
    const auto* text = dynamic_cast<engine::String*>(object);
    if (!text || !m_event || RV_ITOA_S(text->intValue()) != m_event->id) {
        return;
    }
    removeWaitingPanel();
    onCommonClick();
}

void MovementListCell::onCommonClick()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // The window may fail to be created, in which case nothing opens and the row stays usable.
    if (MovementStartWindow* window = MovementStartWindow::create(m_event)) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
}

// Goes straight to the request, without the tests for dragging, panel type and start time that
// onTouchEnded makes.
void MovementListCell::clickQuickButton(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    requestDetail();
}
