/*
 * Explains an event in fixed texts and runs a seven-digit countdown in which changed digits roll
 * upwards. init computes the first digits from the event's times and builds one node per digit,
 * each holding the labels 0 to 9. From onEnter to onExit a one-second tick computes the digits
 * anew and passes each to onShowEffectOfTime, which compares it with m_values and rolls only those
 * that differ. m_values therefore has to match what is on screen, and the digit nodes have to
 * exist before the first tick.
 */
#include "view/popup/movement/MovementFirstShowWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"

#include "engine/actions/ActionInterval.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kSheet = 510;
constexpr int kClockTouchPriority = 4;
constexpr const char* kDigitFont = "Font/huodongNumbers.fnt";
constexpr float kDigitWidth = 16;
constexpr float kDigitX = 8;
constexpr float kClockDrop = 5;
constexpr const char* kTickKey = "first_show_tick";
/// Where each digit stands, and how long it rolls.
constexpr std::array<float, MovementFirstShowWindow::kDigits> kDigitXs = {16, 43, 55, 77, 89, 111, 123};
// In the order of digitsOf: day, then tens and units of hours, minutes and seconds. The last digit
// changes each second, so its 0.4 seconds must stay below the one-second tick or the roll would be
// cut short.
constexpr std::array<float, MovementFirstShowWindow::kDigits> kRollSeconds = {0.4F, 3.0F, 2.5F, 2.0F, 1.5F, 1.0F, 0.4F};
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

} // namespace

MovementFirstShowWindow::MovementFirstShowWindow() = default;
MovementFirstShowWindow::~MovementFirstShowWindow() = default;

// With a start of 1000 and an end of 5000, a time of 900 gives 100 (to the start), 1200 gives 3800
// (to the end) and 5000 gives 0. The result is not negative.
int MovementFirstShowWindow::secondsLeft(const MovementEventObj& event, int now)
{
    if (event.startTime < now && now < event.endTime) {
        return event.endTime - now;
    }
    if (now < event.startTime) {
        return event.startTime - now;
    }
    return 0;
}

// 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds and give {1, 0, 2, 0, 3, 0, 4}.
// Negative input counts as 0. The order of the result must match kDigitXs and kRollSeconds, which
// are read with the same index.
std::array<int, MovementFirstShowWindow::kDigits> MovementFirstShowWindow::digitsOf(int seconds)
{
    const int d = std::max(seconds, 0);
    const int hours = d / kSecondsPerHour % 24;
    const int minutes = d / kSecondsPerMinute % kSecondsPerMinute;
    const int secs = d % kSecondsPerMinute;
    // The clock has one day digit: ten days and more show as nine.
    return {std::min(d / kSecondsPerDay, kLargestDay),
            hours / 10,
            hours % 10,
            minutes / 10,
            minutes % 10,
            secs / 10,
            secs % 10};
}

// Refuses a null event, which lets onUpdate read m_event without a check.
bool MovementFirstShowWindow::init(MovementEventObj* event)
{
    if (!BasePopWindow::init() || !event) {
        return false;
    }
    m_event = event;
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // Registered right after the load, so the sheet's load and release stay paired even if the
    // layout cannot be loaded.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const std::pair<RVLabel*, const char*> texts[] = {
        {m_titleLvText, "260105"},      {m_explainTitleText, "260106"},   {m_explainText, "260107"},
        {m_rewardTitleText, "260108"},  {m_mubiaoText, "260109"},         {m_mubiaoExplainText, "260112"},
        {m_paimingText, "260110"},      {m_paimingExplainText, "260113"}, {m_gerenText, "260111"},
        {m_gerenExplainText, "260114"}, {m_titleText, "260104"}};
    for (const auto& [label, key] : texts) {
        if (label) {
            label->setString(langText(key));
        }
    }
    // Needs the layout loaded, since the clock takes its size from m_time_text and becomes its
    // child. Without that node the size is zero and the clock has no parent, but the digits are
    // still computed.
    const engine::Size area = m_time_text ? m_time_text->getContentSize() : engine::Size{};
    m_clock = engine::ScrollView::create(area, nullptr);
    m_clock->setDirection(engine::ScrollView::Direction::Vertical);
    m_clock->setTouchPriority(kClockTouchPriority);
    m_clock->setTouchEnabled(false);
    if (m_time_text) {
        m_time_text->addChild(m_clock);
    }
    // The array holds plain pointers. addTimePic hangs each node under m_clock, which the window
    // holds, so they should not be removed from the clock while the tick runs.
    for (engine::Node*& node : m_digitNodes) {
        node = engine::Node::create();
    }
    m_values = digitsOf(secondsLeft(*m_event, WorldData::shared()->getWorldTime()));
    for (size_t i = 0; i < kDigits; ++i) {
        addTimePic(m_digitNodes[i], kDigitXs[i], m_values[i]);
    }
    if (m_closeBtn) {
        m_closeBtn->setTouchPriority(0);
    }
    return true;
}

void MovementFirstShowWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLvText", m_titleLvText);
    bind.member("m_explainTitleText", m_explainTitleText);
    bind.member("m_explainText", m_explainText);
    bind.member("m_rewardTitleText", m_rewardTitleText);
    bind.member("m_mubiaoText", m_mubiaoText);
    bind.member("m_mubiaoExplainText", m_mubiaoExplainText);
    bind.member("m_paimingText", m_paimingText);
    bind.member("m_paimingExplainText", m_paimingExplainText);
    bind.member("m_gerenText", m_gerenText);
    bind.member("m_gerenExplainText", m_gerenExplainText);
    bind.member("m_time_text", m_time_text);
    bind.member("m_titleText", m_titleText);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_closeBtn", m_closeBtn);
    bind.handler("onCloseClick", this, &MovementFirstShowWindow::buttonClose);
}

void MovementFirstShowWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, true);
    // The callback captures the bare window pointer; onExit cancels it by the same key.
    schedule([this](float elapsed) { onUpdate(elapsed); }, kTickKey, 1.0F);
}

void MovementFirstShowWindow::onExit()
{
    unschedule(kTickKey);
    BasePopWindow::onExit();
}

// Each label is tagged with its own digit, which is how onShowEffectOfTime finds it later. The
// current value stands at height 0 and the other nine wait one clock height below.
void MovementFirstShowWindow::addTimePic(engine::Node* node, float x, int value)
{
    const float height = m_time_text ? m_time_text->getContentSize().height : 0;
    node->setContentSize({kDigitWidth, height});
    for (int i = 0; i <= 9; ++i) {
        RVLabelBMFont* digit = RVLabelBMFont::create(RV_ITOA(i), kDigitFont);
        // Without its font the digit is left out; the clock keeps its values.
        if (!digit) {
            continue;
        }
        node->addChild(digit, 0, i);
        digit->setPosition({kDigitX, i == value ? 0 : -height});
    }
    node->setPosition({x, height / 2 - kClockDrop});
    m_clock->addChild(node);
}

// Going from 5 to 4, the label 5 moves up from 0 to the clock height while 4 rises from below to
// 0. Running actions are stopped and both start positions set first, because an earlier roll may
// be unfinished and a digit that has left is still parked above. An equal value returns early, so
// an unchanged digit does not roll again.
void MovementFirstShowWindow::onShowEffectOfTime(engine::Node* node, int& current, int value, float seconds)
{
    if (value == current) {
        return;
    }
    const float height = m_time_text ? m_time_text->getContentSize().height : 0;
    if (engine::Node* leaving = node->getChildByTag(current)) {
        leaving->stopAllActions();
        leaving->setPositionY(0);
        leaving->runAction(engine::MoveTo::create(seconds, {kDigitX, height}));
    }
    if (engine::Node* coming = node->getChildByTag(value)) {
        coming->stopAllActions();
        coming->setPositionY(-height);
        coming->runAction(engine::MoveTo::create(seconds, {kDigitX, 0}));
    }
    // A reference into m_values: it is updated even if a label is missing, so the stored value
    // keeps following the time.
    current = value;
}

void MovementFirstShowWindow::onUpdate(float)
{
    const std::array<int, kDigits> next = digitsOf(secondsLeft(*m_event, WorldData::shared()->getWorldTime()));
    for (size_t i = 0; i < kDigits; ++i) {
        onShowEffectOfTime(m_digitNodes[i], m_values[i], next[i], kRollSeconds[i]);
    }
}

void MovementFirstShowWindow::buttonClose(engine::Ref*, engine::ControlEvent)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

bool MovementFirstShowWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Without m_touchNode there is no inside, so any tap closes the window. The touch is accepted
    // in either case.
    if (!m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
    return true;
}
