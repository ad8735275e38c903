/*
 * Builds the game's confirmation panels and runs what their buttons, outside taps and timers do.
 * Each static builder gets a plain panel from make(), sets its callbacks, modes and visible parts,
 * and passes it to present(), which puts it on the popup stack. On stage, a one-second tick drives
 * the count-downs. Closing goes through closeLikeOk() or straight to the popup manager, and the
 * handlers hold the panel and its callbacks in local references meanwhile. The last methods show a
 * panel later, from data kept in one shared instance.
 */
#include "view/popup/YesNoPanel.h"
#include "view/hud/UIMainScence.h"

#include "controller/chat/TalkingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/SoundNewManager.h"
#include "receive/RVNumberFormat.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/goldstore/GoldPayWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float kPopSeconds = 0.12F;
// Lower numbers come first in the touch order: the buttons at -1 go before the panel at 1, and
// also before a waiting shade at 0.
constexpr int kPanelTouchPriority = 1;
constexpr int kButtonTouchPriority = -1;
constexpr float kMessageFontSize = 20;
const engine::Color3B kMessageColor(153, 122, 83);
constexpr engine::Vec2 kMessagePosition(0, -10);
/// A message taller than the message area by more than this scrolls.
constexpr float kScrollSlack = 5;
constexpr float kScrollHeight = 170;
constexpr float kShortMessageY = -50;
constexpr float kFreeTitleDrop = 14;
constexpr float kTickSeconds = 1.0F;
constexpr float kAutoCloseSeconds = 1.5F;
/// The panel's tag, unless a sibling confirmation window holds one of these already.
constexpr int kPanelTag = 5001;
constexpr int kSiblingTag = 5000;
/// The queue question keeps its four parts; the third is the count-down.
constexpr size_t kQueueLineCount = 4;

// Language keys.
constexpr const char* kOkKey = "E100015";
constexpr const char* kCancelKey = "E100016";
constexpr const char* kQuitKey = "E100017";
constexpr const char* kNoGoldKey = "E100000";
constexpr const char* kNoGoldStoreKey = "240016";
constexpr const char* kToStoreKey = "240035";
constexpr const char* kNoticeKey = "220113";
constexpr const char* kFreeKey = "220231";
constexpr const char* kHoursKey = "160018";
constexpr const char* kMarchOkKey = "200305";
constexpr std::string_view kPlainPlatform = "common";
constexpr std::string_view kGoldIcon = "icon_gold.png";
constexpr std::string_view kOkSound = "ui_delete";

// The places the builders give the parts of the layout.
constexpr engine::Vec2 kLineBottom(-5, -19);
constexpr engine::Vec2 kLineTop(-5, 102);
constexpr engine::Vec2 kLineTopForGold(-5, 48);
constexpr engine::Vec2 kSubNode(-180, 73);
constexpr engine::Vec2 kSubNodeHigh(-180, 111);
constexpr float kIconHeight = 48;
constexpr float kIconGap = 10;
constexpr float kLotteryIconOffset = 24;
constexpr float kCostIconScale = 0.7F;
constexpr float kCostIconShift = 20;
constexpr int kGoldStoreTab = 1;

/// The ban durations of the chooser, in hours and seconds, with the place of its selection mark.
struct BanChoice {
    const char* hours;
    int seconds;
    engine::Vec2 mark;
};
// The index ties the parts together: entry i belongs to box and caption i + 1, and m_muteChoice
// holds i. The seconds are the hours times 3600, so 4 hours is 14400.
constexpr BanChoice kBanChoices[] = {
    {"1", 3600, {-207, 164}},
    {"4", 14400, {60, 161}},
    {"8", 28800, {-207, 98}},
    {"24", 86400, {60, 100}},
};

/// The gold kind of a queue type, for the price of its remaining time.
int goldKindOfQueue(int type)
{
    switch (type) {
    case 0:
        return 1;
    case 6:
        return 4;
    case 9:
        return 3;
    case 1:
    case 2:
    case 3:
    case 4:
        return 2;
    case 5:
        return 5;
    // An unknown type, or the -1 that priceFor() uses for a queue it can't find, gets the same
    // kind that is passed when there is no queue.
    default:
        return -1;
    }
}

// Does nothing without a callback. Callers pass one held by their own SafeObject, so it outlives
// its execution even if it clears the panel's member.
void run(engine::CallFunc* callback)
{
    if (callback) {
        callback->execute();
    }
}

engine::Size screenSize()
{
    return engine::Director::getInstance().getWinSize();
}

} // namespace

YesNoPanel::YesNoPanel() = default;
YesNoPanel::~YesNoPanel() = default;

void YesNoPanel::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnOk", m_btnOk);
    bind.member("m_btnCancel", m_btnCancel);
    bind.member("m_closeButton", m_closeButton);
    bind.member("m_goldNum", m_goldNum);
    bind.member("m_btnText", m_btnText);
    bind.member("m_goldIcon", m_goldIcon);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_noticeNode", m_noticeNode);
    bind.member("m_noticeSpr", m_noticeSpr);
    bind.member("m_noticeLabel", m_noticeLabel);
    bind.member("m_subNode", m_subNode);
    bind.member("m_sprBG", m_sprBG);
    bind.member("m_titleText", m_titleText);
    bind.member("m_muteTimeNode", m_muteTimeNode);
    bind.member("m_txt1", m_txt1);
    bind.member("m_txt2", m_txt2);
    bind.member("m_txt3", m_txt3);
    bind.member("m_txt4", m_txt4);
    bind.member("m_box1", m_box1);
    bind.member("m_box2", m_box2);
    bind.member("m_box3", m_box3);
    bind.member("m_box4", m_box4);
    bind.member("m_selectSpr", m_selectSpr);
    bind.member("m_btnCancelText", m_btnCancelText);
    bind.member("m_lineTop", m_lineTop);
    bind.member("m_lineBottom", m_lineBottom);
    bind.member("m_itemBg", m_itemBg);
    bind.member("m_yesTilteLabel", m_yesTilteLabel);
    bind.member("m_subLayer", m_subLayer);
    bind.handler("keyPressedBtnOk", this, &YesNoPanel::dealClickOk);
    bind.handler("keyPressedBtnCancel", [this](engine::Ref* sender, engine::ControlEvent event) {
        keypressedPanelBtnCancel(sender, static_cast<int>(event));
    });
    bind.handler("onClickNoticeBtn", this, &YesNoPanel::dealPanelClickNotice);
    bind.handler("onCloseWindow", this, &YesNoPanel::dealPanelCloseWindow);
}

// Builds the plainest panel: the message, one titled button, and the optional parts hidden. It
// ends by resetting the countdown and the modes, so a builder has to set those afterwards. False
// means that the base or the layout failed, and then no message label has been made.
bool YesNoPanel::init(const std::string& message, const std::string& okTitle, int serverSeconds)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Every panel pops up from nothing by itself; the stack shows it without its own animation.
    setScale(0);
    runAction(engine::ScaleTo::create(kPopSeconds, 1.0F));
    setColorShowLayerOpacity(0);
    claimTouches(kPanelTouchPriority);

    if (!loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    m_lines.clear();
    setContentSize(screenSize());
    setVisibleIf(m_yesTilteLabel, false);

    RVLabelTTF* label = RVLabelTTF::create(message, kMessageFontSize);
    m_messageLabel = label;
    // The fixed width wraps the text and a height of 0 lets the label grow with its lines;
    // placeMessage() relies on that height.
    label->setDimensions(engine::Size(kMessageWidth, 0));
    label->setColor(kMessageColor);
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setVerticalAlignment(engine::TextVAlignment::Center);
    label->setString(message);
    label->setPosition(kMessagePosition);
    placeMessage();

    if (m_btnText) {
        m_btnText->setString(okTitle);
    }
    if (m_btnCancelText) {
        m_btnCancelText->setString(langText(kCancelKey));
    }
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{m_goldIcon, m_goldNum, m_btnCancel,
                                                                     m_btnCancelText, m_muteTimeNode, m_noticeNode}) {
        setVisibleIf(hidden, false);
    }
    setVisibleIf(m_btnText, true);
    for (engine::Control* button : {m_btnOk.getObject(), m_btnCancel.getObject()}) {
        if (button) {
            button->setTouchPriority(kButtonTouchPriority);
        }
    }
    if (m_noticeLabel) {
        m_noticeLabel->setString(langText(kNoticeKey));
    }
    m_countdown = -1;
    m_freeSpeedAllowed = true;
    m_allianceMode = false;
    m_closeAllMode = false;
    dealServerUpdatePanelInfo(message, serverSeconds);
    return true;
}

// Places the message by its height. A text more than 5 taller than m_subLayer goes into a scroll
// view there; others go into m_subNode, which some builders move later. Without m_subLayer even a
// long text goes into m_subNode.
void YesNoPanel::placeMessage()
{
    RVLabelTTF* label = m_messageLabel;
    const float height = std::trunc(label->getContentSize().height);
    const float width = label->getContentSize().width;
    if (m_subLayer && height > m_subLayer->getContentSize().height + kScrollSlack) {
        // The content takes the text's full height behind a window 170 high: a 400 high text
        // starts at offset 170 - 400 = -230.
        engine::ScrollView* scroll = engine::ScrollView::create(engine::Size(kMessageWidth, kScrollHeight));
        scroll->setContentSize(engine::Size(kMessageWidth, height));
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(engine::Vec2(0, 0));
        scroll->addChild(label);
        scroll->setAnchorPoint(engine::Vec2(0, 0));
        scroll->setPosition(engine::Vec2((kMessageWidth - width) / 2, kScrollSlack));
        scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_subLayer->addChild(scroll);
        // The top of the text shows first.
        scroll->setContentOffset(engine::Vec2(0, kScrollHeight - height), false);
        return;
    }
    if (m_subNode) {
        label->setAnchorPoint(engine::Vec2(0, 0.5F));
        label->setPosition(engine::Vec2((kMessageWidth - width) / 2, kShortMessageY));
        m_subNode->addChild(label);
    }
}

void YesNoPanel::setVisibleIf(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

void YesNoPanel::onEnter()
{
    BasePopWindow::onEnter();
    engine::Node* parent = getParent();
    if (!parent || (!parent->getChildByTag(kSiblingTag) && !parent->getChildByTag(kPanelTag))) {
        setTag(kPanelTag);
    }
    // Started on entry and stopped in onExit(), so the count-downs run while the panel is on
    // stage; a builder that wants the first value at once calls onEnterFrame(0) itself.
    schedule(&YesNoPanel::onEnterFrame, kTickSeconds);
}

void YesNoPanel::onExit()
{
    unschedule(&YesNoPanel::onEnterFrame);
    BasePopWindow::onExit();
}

// --- closing ---------------------------------------------------------------------------------------------------------

void YesNoPanel::closeLikeOk()
{
    // Alliance mode comes first: it clears the whole stack and opens the player's own alliance
    // window. Close-all mode just clears the stack; otherwise this panel alone goes. A caller that
    // uses the panel afterwards has to hold a reference.
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    if (m_allianceMode) {
        popups->removeAllPopupView();
        popups->addPopupInView(UnionInfoPopupWindow::create(&WorldData::shared()->playerInfo.alliance), true, false,
                               false);
        return;
    }
    if (m_closeAllMode) {
        popups->removeAllPopupView();
        return;
    }
    popups->removePopupView(this, true, true);
}

// The two kinds of OK action run at different times: m_yesFunction while the panel is still on the
// stack, m_yesCallback after it has left. A window opened by the callback is therefore not swept
// away by the modes that clear the stack.
void YesNoPanel::dealClickOk()
{
    // Leaving the stack may take the last reference; the callbacks below still need the panel.
    const SafeObject<YesNoPanel> self(this);
    SoundNewManager::sharedSound()->playEffects(std::string(kOkSound));
    if (m_yesFunction) {
        // Calling a copy keeps the running function whole even if it assigns m_yesFunction anew.
        const std::function<void()> function = m_yesFunction;
        function();
    }
    closeLikeOk();
    if (m_yesCallback) {
        const SafeObject<engine::CallFunc> callback = m_yesCallback;
        // The answer is given. The close callback may be the same one, as with closeRunsOk, and a
        // late close must not run it again.
        m_closeCallback = nullptr;
        run(callback);
    }
}

// Runs the no callback before closing, the reverse of OK. With m_closeOnNoButton off the panel
// stays open, and m_disableWhenTouched then disables the button, so it can't be pressed twice.
void YesNoPanel::keypressedPanelBtnCancel(engine::Ref* sender, int event)
{
    const SafeObject<YesNoPanel> self(this);
    if (m_noCallback) {
        const SafeObject<engine::CallFunc> callback = m_noCallback;
        m_closeCallback = nullptr;
        run(callback);
    }
    if (m_closeOnNoButton) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    } else if (m_disableWhenTouched && m_btnCancel) {
        m_btnCancel->setEnabled(false);
    }
}

// The close button gives no answer: neither the yes, the no nor the close callback runs here.
void YesNoPanel::dealPanelCloseWindow()
{
    const SafeObject<YesNoPanel> self(this);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
    if (m_returnPopView) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->setReturnPopViewEnable(true);
        }
    }
}

// Closes on a tap outside. The close callback runs first, then the yes callback if m_yesOnClose is
// set, and the panel leaves after both. The same callback must not be set up both ways, or it
// would run twice.
void YesNoPanel::keyPressedPanelClose()
{
    const SafeObject<YesNoPanel> self(this);
    // Set before anything runs: the end of this same touch reaches onTouchEnded(), which must not
    // run the yes callback again.
    m_outsideTapHandled = true;
    const SafeObject<engine::CallFunc> close = m_closeCallback;
    const SafeObject<engine::CallFunc> yes = m_yesOnClose ? m_yesCallback : SafeObject<engine::CallFunc>();
    run(close);
    run(yes);
    closeLikeOk();
    if (!m_allianceMode && !m_closeAllMode && m_returnPopView) {
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->setReturnPopViewEnable(true);
        }
    }
}

// Without a callback the mark doesn't change. With one, the mark flips first, so the callback can
// see the new state.
void YesNoPanel::dealPanelClickNotice()
{
    if (!m_selCallback) {
        return;
    }
    if (m_noticeSpr) {
        m_noticeSpr->setVisible(!m_noticeSpr->isVisible());
    }
    const SafeObject<engine::CallFunc> callback = m_selCallback;
    run(callback);
}

// --- touches ---------------------------------------------------------------------------------------------------------

bool YesNoPanel::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    // The boxes are tested before the background, because true claims the touch and lets
    // onTouchEnded() make the choice. Elsewhere on the background, false gives the touch up.
    if (m_muteTimeNode && m_muteTimeNode->isVisible()) {
        for (engine::Node* box : {m_box1.getObject(), m_box2.getObject(), m_box3.getObject(), m_box4.getObject()}) {
            if (isNodeContainTouch(box, touch)) {
                return true;
            }
        }
    }
    if (isNodeContainTouch(m_sprBG, touch)) {
        return false;
    }
    keyPressedPanelClose();
    return true;
}

void YesNoPanel::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    const SafeObject<YesNoPanel> self(this);
    // A touch begun on a duration box can end outside with the panel still open; the yes callback
    // has not run then and runs here.
    if (!isNodeContainTouch(m_sprBG, touch)) {
        // A tap that began outside has run its callbacks already: they run once.
        if (!m_outsideTapHandled && m_yesOnClose) {
            run(SafeObject<engine::CallFunc>(m_yesCallback));
        }
        m_outsideTapHandled = true;
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
        if (m_returnPopView) {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->setReturnPopViewEnable(true);
            }
        }
        return;
    }
    if (!m_muteTimeNode || !m_muteTimeNode->isVisible()) {
        return;
    }
    const engine::Node* boxes[] = {m_box1, m_box2, m_box3, m_box4};
    for (int choice = 0; choice < static_cast<int>(std::size(boxes)); ++choice) {
        if (isNodeContainTouch(boxes[choice], touch)) {
            if (m_selectSpr) {
                m_selectSpr->setPosition(kBanChoices[choice].mark);
            }
            m_muteChoice = choice;
            break;
        }
    }
    // A release on the panel but off the boxes leaves m_muteChoice alone, so the earlier choice is
    // sent again.
    TalkingController::getInstance()->setBanTime(getPanelBandTime(m_muteChoice));
}

// --- the one-second tick -------------------------------------------------------------------------------------------

void YesNoPanel::onEnterFrame(float dt)
{
    // m_lines tells the two count-downs apart: showPanelQueueConfirm() fills it, and the message
    // is then rewritten each second. Otherwise a countdown below 1, such as the -1 from init(),
    // means that there is nothing to count and the panel stays open.
    if (!m_lines.empty()) {
        tickQueueQuestion();
        return;
    }
    if (m_countdown < 1) {
        return;
    }
    tickTimedPrice();
}

void YesNoPanel::tickQueueQuestion()
{
    // Writes first, counts after: with 10 left the text says 10 and m_countdown becomes 9.
    if (m_lines.size() >= kQueueLineCount && m_countdown > 0 && m_messageLabel) {
        m_lines[2] = RV_SECTOA(m_countdown);
        m_messageLabel->setString(m_lines[0] + "\n" + m_lines[1] + " " + m_lines[2] + "\n" + m_lines[3]);
    }
    --m_countdown;
    // The tick that shows 1 second also brings the count to 0 and closes the panel, without
    // running a callback.
    if (m_countdown <= 0) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

// Updates the price for the seconds left. With free speeding allowed and 300 free seconds, 301
// left still has a price while 300 turns the button free. When the count runs out the panel goes
// without running a callback.
void YesNoPanel::tickTimedPrice()
{
    const int freeTime = WorldData::shared()->getFreeSpeedTime();
    if (m_freeSpeedAllowed && freeTime >= m_countdown) {
        // The icon's visibility marks the change as still to be done: hiding it keeps later ticks
        // from lowering the title by another 14 each.
        if (m_goldIcon && m_goldIcon->isVisible()) {
            if (m_goldNum) {
                m_goldNum->setString("");
            }
            m_goldIcon->setVisible(false);
            if (m_btnText) {
                m_btnText->setString(langText(kFreeKey));
                m_btnText->setPositionY(m_btnText->getPositionY() - kFreeTitleDrop);
            }
        }
    } else if (m_goldNum) {
        m_goldNum->setString(RV_ITOA(priceFor(m_countdown)));
    }
    --m_countdown;
    if (m_countdown <= 0) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

// With both totals known, the price is the remaining time's share of the total gold, rounded: 100
// gold over 3600 seconds gives 100 * 1800 / 3600 = 50 for 1800 seconds. Otherwise RVUsualMeths
// works it out from the seconds and the queue's gold kind.
int YesNoPanel::priceFor(int seconds) const
{
    if (m_totalTime > 0 && m_totalGold > 0) {
        // Wide: gold times seconds overflows 32 bits for long queues.
        const int64_t scaled = static_cast<int64_t>(m_totalGold) * seconds;
        const auto price = static_cast<int64_t>(static_cast<double>(scaled) / m_totalTime + 0.5);
        // 10 of those 3600 seconds come to 0.28, which rounds to 0 and is lifted to 1. The upper
        // bound keeps the cast to int in range.
        return static_cast<int>(std::clamp<int64_t>(price, 1, INT32_MAX));
    }
    if (m_queueId == kNoQueue) {
        return RVUsualMeths::getEnoughGoldCntByTime(seconds, -1);
    }
    const auto& queues = WorldData::shared()->queues;
    const auto queue = queues.find(m_queueId);
    const int type = queue == queues.end() ? -1 : queue->second.type;
    // For type 0 the free seconds come off first: 1000 left with 300 free is priced as 700, and a
    // rest shorter than the free time as 0.
    if (type == 0) {
        return RVUsualMeths::getEnoughGoldCntByTime(std::max(0, seconds - WorldData::shared()->getFreeSpeedTime()),
                                                    goldKindOfQueue(type));
    }
    return RVUsualMeths::getEnoughGoldCntByTime(seconds, goldKindOfQueue(type));
}

// Starts a counter of its own beside m_countdown. Its ticks touch neither the text nor the price,
// and at 0 they stop while the panel stays open. Less than 1 second starts nothing.
void YesNoPanel::dealServerUpdatePanelInfo(const std::string& message, int seconds)
{
    if (seconds < 1) {
        return;
    }
    m_serverCountdown = seconds;
    schedule(&YesNoPanel::dealrefreshLabel, kTickSeconds);
}

void YesNoPanel::dealrefreshLabel(float dt)
{
    --m_serverCountdown;
    if (m_serverCountdown < 1) {
        m_serverCountdown = 0;
        unschedule(&YesNoPanel::dealrefreshLabel);
    }
}

// --- texts and button layouts ----------------------------------------------------------------------------------------

void YesNoPanel::setPanelYesButtonTitle(const std::string& text)
{
    if (m_btnText) {
        m_btnText->setString(text);
    }
}

void YesNoPanel::setPanelYesText(const std::string& text)
{
    setPanelYesButtonTitle(text);
}

void YesNoPanel::setPanelNoButtonTitle(const std::string& text)
{
    if (m_btnCancelText) {
        m_btnCancelText->setString(text);
    }
}

void YesNoPanel::hidePanelNoButton()
{
    setVisibleIf(m_btnCancel, false);
    setVisibleIf(m_btnCancelText, false);
}

// Turns the panel into a two-button one. OK takes the mirror image of the cancel button's x, so
// with cancel at -120 it moves to 120; the titles are separate nodes and are mirrored the same
// way.
void YesNoPanel::showPanelCancelButton()
{
    setVisibleIf(m_closeButton, false);
    setVisibleIf(m_btnCancel, true);
    setVisibleIf(m_btnCancelText, true);
    if (m_btnOk && m_btnCancel) {
        m_btnOk->setPositionX(-m_btnCancel->getPositionX());
    }
    if (m_btnText && m_btnCancelText) {
        m_btnText->setPositionX(-m_btnCancelText->getPositionX());
    }
}

// Choices run from 0 to 3, so 2 gives 28800 seconds; a number outside gives 0 instead of a read
// past the table.
int YesNoPanel::getPanelBandTime(int choice)
{
    if (choice < 0 || choice >= static_cast<int>(std::size(kBanChoices))) {
        return 0;
    }
    return kBanChoices[choice].seconds;
}

// Opens the ban chooser with the first duration marked. The touch methods test this node's
// visibility, so the boxes react from here on, and m_muteChoice has to start in step with the
// mark.
void YesNoPanel::showPanelMuteTimeNode()
{
    setVisibleIf(m_muteTimeNode, true);
    const std::string hours = langText(kHoursKey);
    RVLabel* captions[] = {m_txt1, m_txt2, m_txt3, m_txt4};
    for (size_t i = 0; i < std::size(captions); ++i) {
        if (captions[i]) {
            captions[i]->setString(std::string(kBanChoices[i].hours) + hours);
        }
    }
    if (m_selectSpr) {
        m_selectSpr->setPosition(kBanChoices[0].mark);
    }
    m_muteChoice = 0;
}

// Makes a passing notice: no buttons, and after 1.5 seconds the panel acts as if OK had been
// clicked, with sound, callbacks and closing.
void YesNoPanel::setPanelUpAutoClose()
{
    for (engine::Node* node : std::initializer_list<engine::Node*>{m_btnOk, m_btnText, m_btnCancel, m_btnCancelText}) {
        setVisibleIf(node, false);
    }
    scheduleOnce(&YesNoPanel::doPanelAutoClose, kAutoCloseSeconds);
}

void YesNoPanel::doPanelAutoClose(float dt)
{
    dealClickOk();
}

// A long message goes too, since placeMessage() hangs its scroll view in m_subLayer.
void YesNoPanel::clearPanelSubLayer()
{
    if (m_subLayer) {
        m_subLayer->removeAllChildrenWithCleanup(true);
    }
}

void YesNoPanel::addToPanelSubLayer(engine::Node* node)
{
    if (m_subLayer && node) {
        m_subLayer->addChild(node);
    }
}

// Moving m_subNode also moves a short message, which placeMessage() has put into it, so this
// belongs after make().
void YesNoPanel::applyStandardLines()
{
    setVisibleIf(m_itemBg, false);
    if (m_lineBottom) {
        m_lineBottom->setVisible(true);
        m_lineBottom->setPosition(kLineBottom);
    }
    if (m_lineTop) {
        m_lineTop->setVisible(true);
        m_lineTop->setPosition(kLineTop);
    }
    if (m_subNode) {
        m_subNode->setPosition(kSubNode);
    }
}

// --- builders
// ----------------------------------------------------------------------------------------------------------

YesNoPanel* YesNoPanel::make(const std::string& message, const std::string& okTitle, int serverSeconds)
{
    // The reference from new stays with the panel until present() gives it up, so each builder has
    // to pass its panel on to present().
    auto* panel = new YesNoPanel();
    // A panel without its layout still shows, with what exists.
    panel->init(message, okTitle, serverSeconds);
    return panel;
}

// The pointer returned is borrowed: a caller must not release it, and has to retain the panel to
// use it after it has closed.
YesNoPanel* YesNoPanel::present(YesNoPanel* panel)
{
    PopupWindowManager::getInstance()->addPopupView(panel, false, true, nullptr);
    // The stack and the layer hold it now.
    panel->autorelease();
    return panel;
}

// A notice with a single OK button. A tap outside counts as OK: m_yesOnClose makes
// keyPressedPanelClose() run the same callback, though before the panel leaves instead of after.
YesNoPanel* YesNoPanel::showYesPanel(const std::string& text, bool flag, engine::CallFunc* okCallback, bool flag2)
{
    YesNoPanel* panel = make(text, langText(kOkKey));
    panel->setVisibleIf(panel->m_btnCancel, false);
    panel->setVisibleIf(panel->m_btnCancelText, false);
    panel->setVisibleIf(panel->m_closeButton, false);
    if (okCallback) {
        panel->setYesCallback(okCallback);
    }
    panel->m_yesOnClose = true;
    panel->applyStandardLines();
    return present(panel);
}

// The button's face follows from gold. From 1 up it shows the gold icon and the amount, and
// numberText and iconName are not looked at. Below 1 it shows numberText if there is one, else the
// plain OK title, and iconName decides on the icon separately.
YesNoPanel* YesNoPanel::showPanel(const std::string& text, engine::CallFunc* okCallback, int gold, bool flag,
                                  engine::CallFunc* noCallback, engine::CallFunc* checkCallback,
                                  const std::string& numberText, const std::string& iconName)
{
    YesNoPanel* panel = nullptr;
    if (gold < 1) {
        if (!numberText.empty()) {
            panel = make(text, "");
            panel->setVisibleIf(panel->m_goldNum, true);
            if (panel->m_goldNum) {
                panel->m_goldNum->setString(numberText);
            }
        } else {
            panel = make(text, langText(kOkKey));
            panel->setVisibleIf(panel->m_goldNum, false);
        }
        if (!iconName.empty()) {
            if (engine::Sprite* icon = panel->m_goldIcon) {
                icon->setVisible(true);
                icon->setSpriteFrame(RVReloadRes::load_resource(iconName));
                // Scaled to a height of 48 whatever the picture: one 96 high gets 0.5. A height of
                // 0 would divide by zero, so it gets scale 1.
                const float height = icon->getContentSize().height;
                icon->setScale(height > 0 ? kIconHeight / height : 1.0F);
            }
        } else {
            if (panel->m_goldIcon) {
                panel->m_goldIcon->setVisible(false);
                panel->m_goldIcon->setSpriteFrame(RVReloadRes::load_resource(kGoldIcon));
            }
            panel->applyStandardLines();
        }
        panel->setYesCallback(okCallback);
    } else {
        panel = make(text, "");
        panel->setYesCallback(okCallback);
        panel->setVisibleIf(panel->m_goldIcon, true);
        panel->setVisibleIf(panel->m_goldNum, true);
        panel->setVisibleIf(panel->m_btnText, true);
        if (panel->m_goldNum) {
            panel->m_goldNum->setString(RV_ITOA(gold));
        }
    }
    if (noCallback) {
        panel->setNoCallback(noCallback);
    }
    if (checkCallback) {
        panel->setVisibleIf(panel->m_noticeNode, true);
        // The callback has to be set and the mark hidden before the click below, which flips the
        // mark and does nothing without a callback.
        panel->setSelCallback(checkCallback);
        panel->setVisibleIf(panel->m_noticeSpr, false);
        // The box starts checked, and the caller hears of it.
        panel->dealPanelClickNotice();
    }
    return present(panel);
}

// The function goes into m_yesFunction, so it runs while the panel is still on the stack, and a
// tap outside doesn't run it.
YesNoPanel* YesNoPanel::showPanel(const std::string& text, std::function<void()> function, int gold)
{
    YesNoPanel* panel = make(text, gold < 1 ? langText(kOkKey) : std::string());
    panel->m_yesFunction = std::move(function);
    if (gold >= 1) {
        panel->setVisibleIf(panel->m_goldIcon, true);
        panel->setVisibleIf(panel->m_goldNum, true);
        panel->setVisibleIf(panel->m_btnText, true);
        if (panel->m_goldNum) {
            panel->m_goldNum->setString(RV_ITOA(gold));
        }
    }
    return present(panel);
}

void YesNoPanel::gotoPanelPayTips()
{
    const bool plain = WorldData::shared()->platformName == kPlainPlatform;
    YesNoPanel* panel = make(langText(plain ? kNoGoldKey : kNoGoldStoreKey), langText(plain ? kOkKey : kToStoreKey));
    // On the plain platform OK just closes the panel. Elsewhere it opens the store window, after
    // this panel has left the stack.
    if (!plain) {
        panel->setYesCallback(engine::CallFunc::create([] {
            if (UIMainScence* hud = UIMainScence::getInstance()) {
                hud->setReturnPopViewEnable(true);
            }
            PopupWindowManager::getInstance()->addPopupInView(GoldPayWindow::create(kGoldStoreTab), false, true, false);
        }));
    }
    panel->applyStandardLines();
    present(panel);
}

YesNoPanel* YesNoPanel::showPanelVariableTitle(const std::string& text, engine::CallFunc* okCallback,
                                               const std::string& okTitle, bool closeRunsOk, int serverSeconds)
{
    YesNoPanel* panel = make(text, okTitle, serverSeconds);
    panel->setYesCallback(okCallback);
    // As the close callback, okCallback also runs on a tap outside. m_yesOnClose is not set as
    // well, or that tap would run it twice.
    if (closeRunsOk) {
        panel->setCloseCallback(okCallback);
    }
    panel->setVisibleIf(panel->m_closeButton, false);
    panel->applyStandardLines();
    return present(panel);
}

YesNoPanel* YesNoPanel::showButtonAndGold(const std::string& text, engine::CallFunc* okCallback,
                                          const std::string& okTitle, int gold, const std::string& unused)
{
    YesNoPanel* panel = make(text, "");
    panel->setYesCallback(okCallback);
    panel->setVisibleIf(panel->m_goldIcon, true);
    panel->setVisibleIf(panel->m_goldNum, true);
    panel->setVisibleIf(panel->m_btnText, true);
    if (panel->m_goldNum) {
        panel->m_goldNum->setString(RV_ITOA(gold));
    }
    if (panel->m_btnText) {
        panel->m_btnText->setString(okTitle);
    }
    // Makes room for title and price together: the upper line drops from the usual 102 to 48, and
    // the message node rises from 73 to 111.
    if (panel->m_lineTop) {
        panel->m_lineTop->setVisible(true);
        panel->m_lineTop->setPosition(kLineTopForGold);
    }
    if (panel->m_lineBottom) {
        panel->m_lineBottom->setVisible(true);
        panel->m_lineBottom->setPosition(kLineBottom);
    }
    if (panel->m_subNode) {
        panel->m_subNode->setPosition(kSubNodeHigh);
    }
    return present(panel);
}

YesNoPanel* YesNoPanel::showPanelWithTitle(const std::string& title, const std::string& text,
                                           engine::CallFunc* okCallback, const std::string& okTitle, bool withCancel)
{
    YesNoPanel* panel = make(text, "");
    panel->setYesCallback(okCallback);
    if (panel->m_yesTilteLabel) {
        panel->m_yesTilteLabel->setVisible(true);
        panel->m_yesTilteLabel->setString(title);
    }
    if (panel->m_btnText) {
        panel->m_btnText->setVisible(true);
        panel->m_btnText->setString(okTitle);
    }
    if (panel->m_goldNum) {
        panel->m_goldNum->setString("0");
    }
    panel->setVisibleIf(panel->m_itemBg, false);
    panel->setVisibleIf(panel->m_lineTop, false);
    panel->setVisibleIf(panel->m_lineBottom, false);
    if (withCancel) {
        panel->showPanelCancelButton();
    }
    if (panel->m_subNode) {
        panel->m_subNode->setPosition(kSubNodeHigh);
    }
    return present(panel);
}

// A panel whose price follows the time left. Positive totalTime and totalGold give a proportional
// price; otherwise queueId selects the gold kind, and kNoQueue prices the bare seconds.
YesNoPanel* YesNoPanel::showPanelTime(const std::string& text, engine::CallFunc* okCallback, int seconds,
                                      const std::string& okTitle, bool freeAllowed, int totalTime, int totalGold,
                                      int queueId)
{
    YesNoPanel* panel = make(text, okTitle);
    panel->setYesCallback(okCallback);
    panel->setVisibleIf(panel->m_goldIcon, true);
    panel->setVisibleIf(panel->m_goldNum, true);
    panel->setVisibleIf(panel->m_btnText, true);
    // Set after make(), whose init() resets the countdown and the free flag, and before the first
    // tick, which needs them. That tick also counts: 60 seconds show the price for 60 and leave
    // 59.
    panel->m_queueId = queueId;
    panel->m_countdown = seconds;
    panel->m_freeSpeedAllowed = freeAllowed;
    panel->m_totalTime = totalTime;
    panel->m_totalGold = totalGold;
    // The price shows at once.
    panel->onEnterFrame(0);
    return present(panel);
}

YesNoPanel* YesNoPanel::showPanelConfirmCloseAllView(const std::string& text, const std::string& okTitle)
{
    YesNoPanel* panel = make(text, okTitle);
    // This flag is the whole action: closeLikeOk() empties the popup stack on OK and on a tap
    // outside, while the close button removes this panel alone.
    panel->m_closeAllMode = true;
    return present(panel);
}

YesNoPanel* YesNoPanel::showQuitPanel(engine::CallFunc* okCallback, bool flag, const char* text)
{
    YesNoPanel* panel = make(text ? std::string(text) : langText(kQuitKey), langText(kOkKey));
    panel->setYesCallback(okCallback);
    panel->applyStandardLines();
    return present(panel);
}

YesNoPanel* YesNoPanel::showPanelAllianceConfirm(const std::string& text, const std::string& okTitle)
{
    YesNoPanel* panel = make(text, okTitle);
    // The alliance is read when the panel closes, not now: closeLikeOk() then clears the stack and
    // opens its window.
    panel->m_allianceMode = true;
    return present(panel);
}

// Asks with two times in the text, of which the first counts down. It is also the panel's life:
// when it runs out, the panel closes unanswered.
YesNoPanel* YesNoPanel::showPanelQueueConfirm(const std::string& head, engine::CallFunc* okCallback,
                                              const std::string& firstLabel, const std::string& secondLabel,
                                              int firstSeconds, int secondSeconds, const std::string& okTitle, int gold)
{
    const std::string first = RV_SECTOA(firstSeconds);
    const std::string second = RV_SECTOA(secondSeconds);
    YesNoPanel* panel =
        make(head + "\n" + firstLabel + " " + first + "\n" + secondLabel + " " + second, langText(kOkKey));
    panel->setYesCallback(okCallback);
    panel->setVisibleIf(panel->m_goldIcon, true);
    panel->setVisibleIf(panel->m_goldNum, true);
    panel->setVisibleIf(panel->m_btnText, true);
    panel->m_countdown = firstSeconds;
    if (panel->m_goldNum) {
        panel->m_goldNum->setString(RV_ITOA(gold));
    }
    // Filled before the tick below, or onEnterFrame() would go to tickTimedPrice() and write over
    // the gold amount. The second time is joined to its label as fixed text, so it stands still.
    panel->m_lines = {head, firstLabel, first, secondLabel + " " + second};
    panel->onEnterFrame(0);
    if (panel->m_btnText) {
        panel->m_btnText->setString("");
    }
    return present(panel);
}

YesNoPanel* YesNoPanel::marchAlertPanelShow(const std::string& text, engine::CallFunc* okCallback,
                                            engine::CallFunc* noCallback)
{
    YesNoPanel* panel = make(text, langText(kOkKey));
    panel->setVisibleIf(panel->m_goldNum, false);
    if (panel->m_goldIcon) {
        panel->m_goldIcon->setVisible(false);
        panel->m_goldIcon->setSpriteFrame(RVReloadRes::load_resource(kGoldIcon));
    }
    if (panel->m_btnText) {
        panel->m_btnText->setString(langText(kMarchOkKey));
    }
    // Mirrors OK against cancel as showPanelCancelButton() does, but leaves the close button as it
    // is.
    panel->setVisibleIf(panel->m_btnCancel, true);
    panel->setVisibleIf(panel->m_btnCancelText, true);
    if (panel->m_btnOk && panel->m_btnCancel) {
        panel->m_btnOk->setPositionX(-panel->m_btnCancel->getPositionX());
    }
    if (panel->m_btnText && panel->m_btnCancelText) {
        panel->m_btnText->setPositionX(-panel->m_btnCancelText->getPositionX());
    }
    if (okCallback) {
        panel->setYesCallback(okCallback);
    }
    if (noCallback) {
        panel->setNoCallback(noCallback);
    }
    panel->applyStandardLines();
    return present(panel);
}

void YesNoPanel::gotoMailPanel(const std::string& title, const std::string& text, const std::string& okTitle,
                               engine::CallFunc* okCallback)
{
    YesNoPanel* panel = make(text, okTitle);
    // Makes the close button and a tap outside switch the hud's return view back on.
    panel->m_returnPopView = true;
    panel->setYesCallback(okCallback);
    if (panel->m_titleLabel) {
        panel->m_titleLabel->setVisible(true);
        panel->m_titleLabel->setString(title);
    }
    panel->applyStandardLines();
    present(panel);
}

YesNoPanel* YesNoPanel::showPanelTimeWithDes(const std::string& text, const std::string& secondText, int seconds)
{
    YesNoPanel* panel = make(text, langText(kOkKey));
    panel->setVisibleIf(panel->m_btnText, true);
    // With no queue lines the ticks go through tickTimedPrice(), whose amount stays hidden here. 5
    // seconds give a count of 4, so the fourth tick closes the panel.
    panel->m_countdown = seconds - 1;
    if (panel->m_btnText) {
        panel->m_btnText->setString("");
    }
    present(panel);
    // With seconds at 1 or less the count is already used up, and onEnterFrame() skips such a
    // count: without this the panel would stay.
    if (panel->m_countdown <= 0) {
        PopupWindowManager::getInstance()->removePopupView(panel, true, true);
    }
    return panel;
}

// Shows an amount with an icon. Centred, the amount sits at x 0 and the icon is placed from its
// width; otherwise both keep the layout's x, with the icon moved 10 to the left.
YesNoPanel* YesNoPanel::lotteryPanelShow(const std::string& text, engine::CallFunc* okCallback, int number, bool centre,
                                         engine::CallFunc* noCallback, engine::CallFunc* checkCallback,
                                         const std::string& numberText, const std::string& iconName)
{
    YesNoPanel* panel = make(text, "");
    if (RVLabel* amount = panel->m_goldNum) {
        amount->setVisible(true);
        amount->setString(numberText);
        amount->setPositionY(0);
        if (centre) {
            amount->setPositionX(0);
            amount->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            amount->setHorizontalAlignment(engine::TextHAlignment::Center);
        }
    }
    if (engine::Sprite* icon = panel->m_goldIcon) {
        icon->setVisible(true);
        icon->setSpriteFrame(RVReloadRes::load_resource(iconName));
        const float height = icon->getContentSize().height;
        icon->setScale(height > 0 ? kIconHeight / height : 1.0F);
        icon->setPositionY(0);
        if (centre && panel->m_goldNum) {
            // Read after setString(), since the width depends on the text, and multiplied by the
            // scale because the content size leaves it out: 60 wide at scale 1 puts the icon at
            // -30 - 24 = -54.
            const float width = panel->m_goldNum->getContentSize().width * panel->m_goldNum->getOriginScaleX();
            icon->setPositionX(-width / 2 - kLotteryIconOffset);
        } else {
            icon->setPositionX(icon->getPositionX() - kIconGap);
        }
    }
    panel->setYesCallback(okCallback);
    if (noCallback) {
        panel->setNoCallback(noCallback);
    }
    if (checkCallback) {
        panel->setVisibleIf(panel->m_noticeNode, true);
        panel->setSelCallback(checkCallback);
        panel->setVisibleIf(panel->m_noticeSpr, false);
        panel->dealPanelClickNotice();
    }
    return present(panel);
}

YesNoPanel* YesNoPanel::showPanelButtonAndPriceType(const std::string& text, engine::CallFunc* okCallback,
                                                    const std::string& okTitle, int costType, int price)
{
    constexpr int kShiftedCostTypes[] = {6, 7};
    YesNoPanel* panel = make(text, "");
    panel->setYesCallback(okCallback);
    // The layout's gold icon serves as a place marker: the cost type's own sprite goes to its
    // parent and position, and the gold icon is hidden.
    if (engine::Sprite* gold = panel->m_goldIcon) {
        engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getImgPathByCostType(costType));
        icon->setScale(kCostIconScale);
        engine::Vec2 place = gold->getPosition();
        if (std::find(std::begin(kShiftedCostTypes), std::end(kShiftedCostTypes), costType) !=
            std::end(kShiftedCostTypes)) {
            place.x -= kCostIconShift;
        }
        icon->setPosition(place);
        if (gold->getParent()) {
            gold->getParent()->addChild(icon);
        }
        gold->setVisible(false);
    }
    if (panel->m_goldNum) {
        panel->m_goldNum->setVisible(true);
        panel->m_goldNum->setString(RV_CMD_ITOA(price));
    }
    if (panel->m_btnText) {
        panel->m_btnText->setString(okTitle);
    }
    return present(panel);
}

// --- deferred panels
// ---------------------------------------------------------------------------------------------------

YesNoPanel* YesNoPanel::getInstance()
{
    // Made on first use and without init(), so this instance has no layout: it keeps the data for
    // a delayed panel and carries the timer.
    if (!_yesNoDialogInstance) {
        _yesNoDialogInstance = new YesNoPanel();
    }
    return _yesNoDialogInstance;
}

// Unscheduling first makes this a one-time call. The panel shown is a new one from the builder,
// and an empty text means that nothing waits.
void YesNoPanel::showYesPanelResume(float seconds)
{
    unschedule(&YesNoPanel::showYesPanelResume);
    if (!m_dialogStr.empty()) {
        showYesPanel(m_dialogStr, false, m_callBackFunc, false);
    }
    // The delayed variants share these fields, so they are emptied after use; otherwise a later
    // one could show this text or run this callback.
    m_dialogStr.clear();
    m_callBackFunc = nullptr;
}

void YesNoPanel::showVariablePanelTitleResume(float seconds)
{
    unschedule(&YesNoPanel::showVariablePanelTitleResume);
    if (!m_dialogStr.empty()) {
        showPanelVariableTitle(m_dialogStr, m_callBackFunc, m_buttonName, m_isCloseCallback, 0);
    }
    m_dialogStr.clear();
    m_buttonName.clear();
    m_callBackFunc = nullptr;
    // Back to false, so that the next delayed panel doesn't run its callback on a tap outside
    // unless asked to.
    m_isCloseCallback = false;
}

void YesNoPanel::showConfirmCloseAllPanelWindowResume(float seconds)
{
    unschedule(&YesNoPanel::showConfirmCloseAllPanelWindowResume);
    if (!m_dialogStr.empty()) {
        // No callback is passed on: the new panel's close-all mode is its action.
        showPanelConfirmCloseAllView(m_dialogStr, m_buttonName);
    }
    m_dialogStr.clear();
    m_buttonName.clear();
}
