/*
 * Shows one of two channel lists that ChatController owns, and sends the player's text to the
 * chosen channel. A tab handler points m_showLines at a list and reloads the table, which then
 * asks this class for row counts, sizes and cells. New lines arrive through onChatData, which
 * compares the list with m_rowsShown and m_droppedSeen and removes or inserts rows to match; both
 * must be updated before the table is told of a change. Sending adds a pending line, calls the
 * same path, and starts the tick that counts the cool-down down on the send button.
 */
#include "view/popup/chat/ChatWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/chat/ChatPointLink.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/guiExt/OSEditBox.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/chat/ChatCell.h"
#include "view/popup/chat/ChatInputLine.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

constexpr int kTouchPriority = 1;
/// The page's HUD arrangement.
constexpr int kPageShowType = 5;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr const char* kCountryKey = "100100";
constexpr const char* kAllianceKey = "110002";
constexpr const char* kTitleKey = "100111";
constexpr const char* kWaitKey = "100104";
constexpr const char* kBlankKey = "312";
constexpr const char* kJoinPromptKey = "230620";
constexpr const char* kJoinKey = "230026";
constexpr int kTipTopZ = 2147483647;
constexpr float kBlankTipTime = 3;
constexpr float kWaitTipTime = 7;
constexpr int kBlankTipZ = 250;
/// The input line's background is this much higher than its text.
constexpr float kInputMargin = 10;
/// The ban notice stands level with the text's top.
constexpr float kBanNoticeDrop = 0;
/// A touch this far above the input line puts the keyboard away.
constexpr float kKeyboardTouchMargin = 130;
/// The alliance list that the join prompt leads to.
constexpr int kJoinListCode = 11;
constexpr float kTickSeconds = 1.0F;

const engine::Color3B kPromptColour{153, 122, 83};
const engine::Color3B kJoinTitleColour{190, 241, 254};

// An empty text counts as blank too, since all_of is true for an empty range. Tabs and other white
// space do not count as blank.
bool onlySpace(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; });
}

void setTabState(engine::ControlButton* chosen, engine::ControlButton* other)
{
    if (chosen) {
        // The chosen tab is disabled, so a second tap on it cannot reload the list.
        chosen->setSelected(true);
        chosen->setEnabled(false);
    }
    if (other) {
        other->setSelected(false);
        other->setEnabled(true);
    }
}

// A node's bounding box is in its parent's space, so the world point is converted through the
// parent. A missing node, or one without a parent, holds no point.
bool holds(const engine::Node* node, const engine::Vec2& world)
{
    return node && node->getParent() && node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

} // namespace

ChatWindow::ChatWindow() = default;

ChatWindow::~ChatWindow()
{
    // The edit box points back to this window as its target. The link is cut here, so that an edit
    // box still held elsewhere cannot call a window that is gone.
    if (m_editBox) {
        m_editBox->m_target = nullptr;
        m_editBox->removelistener();
    }
}

bool ChatWindow::init(int channel)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    // Pairs with the load above: the same sheet is let go of when the window is cleaned up.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false); });
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    // Binds the layout's nodes to the members. The code below reads those members, so it has to
    // come after this call.
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_sendBtn, langText(kSendKey));
    RVUsualMeths::setButtonLabelStr(m_countryBtn, langText(kCountryKey));
    RVUsualMeths::setButtonLabelStr(m_unionBtn, langText(kAllianceKey));

    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_listContainer) {
        m_listPos = m_listContainer->getPosition();
        m_listSize = m_listContainer->getContentSize();
        // The grown size is what m_listSize keeps, and each later fit to text and keyboard starts
        // from it.
        m_listSize.height += getWindowExtHeight();
        m_listContainer->setContentSize(m_listSize);
    }

    const chat_input::TextBox box = chat_input::textBoxOf(m_inputArea, kInputHeight);
    m_inputX = box.x;
    m_inputWidth = box.width;
    m_inputTop = box.top;
    m_inputBaseHeight = box.height;

    // Null for a banned player, which is why the edit box is tested wherever it is used.
    m_editBox = chat_input::makeInput(box, kBanNoticeDrop, m_editBGNode, m_sendBtn, this);

    // Lays text out only to measure it and is not added to the page. It has to exist before the
    // tab handlers below load the table, or rows would be kept at the bare row height.
    m_measureCell = ChatCell::create();

    if (m_listContainer) {
        m_tableView = engine::TableView::create(this, m_listSize);
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setSwallowsTouches(false);
        m_tableView->setLimitEnabled(false);
        m_listContainer->addChild(m_tableView);
    }
    // The tab handler fills the table made above, resets the keyboard height and sets up the send
    // button, so it runs once the nodes and the table are ready.
    if (channel == kAlliance) {
        onUnionClick();
    } else {
        onCountryClick();
    }
    updateTableViewOffset();
    updateOsEditTextHeight(false);
    claimTouches(kTouchPriority);
    return true;
}

void ChatWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sendBtn", m_sendBtn);
    bind.member("m_countryBtn", m_countryBtn);
    bind.member("m_unionBtn", m_unionBtn);
    bind.member("m_editBGNode", m_editBGNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_inputArea", m_inputArea);
    bind.member("m_topbg1", m_topbg1);
    bind.member("m_topbg2", m_topbg2);
    bind.member("m_topTouch", m_topTouch);
    bind.handler("onSendBtnClick", this, &ChatWindow::onSendBtnClick);
    bind.handler("onCountryClick", this, &ChatWindow::onCountryClick);
    bind.handler("onUnionClick", this, &ChatWindow::onUnionClick);
}

void ChatWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    setWindowTitleName(langText(kTitleKey), "");
    observeUntilExit("newChatPush", &ChatWindow::onChatData);
    observeUntilExit(kKeyboardNotice, &ChatWindow::onKeyboardChange);
    // Lines may have come, and old ones gone, while another page lay over this one.
    if (m_tableView && m_showLines &&
        (m_rowsShown != m_showLines->size() ||
         m_droppedSeen != ChatController::getInstance()->droppedLines(*m_showLines))) {
        // The count alone would miss a change: a list that lost one line and gained one has the
        // same size, but its dropped count has moved on.
        reloadRows();
        updateTableViewOffset();
    }
}

void ChatWindow::onExit()
{
    // The cool-down itself is not lost with the tick, because it is worked out from the send time
    // that ChatController holds.
    unschedule(&ChatWindow::onEnterFrame);
    BasePopWindow::onExit();
}

// Gives the controller's own list, not a copy, so a line added through it is there for the whole
// program. The result follows m_channel, which must be set first.
ChatLines& ChatWindow::channelLines()
{
    ChatController* chat = ChatController::getInstance();
    return m_channel == kAlliance ? chat->allianceLines : chat->countryLines;
}

// --- tabs ------------------------------------------------------------------------------------------------------------

void ChatWindow::onCountryClick()
{
    // Set before channelLines is called, which chooses the list by it.
    m_channel = kCountry;
    setTabState(m_countryBtn, m_unionBtn);
    m_showLines = &channelLines();
    if (m_tableView) {
        reloadRows();
        // A null notice counts as a hidden keyboard: the height goes to 0, the line and list are
        // fitted again, and the list scrolls to its newest line.
        onKeyboardChange(nullptr);
    }
    setJoinUnionVisable(false);
    checkSendAvailable();
}

// Shows the alliance lines to a member, and an emptied list with the join prompt to anyone else.
// The send button is looked at last, since a running cool-down must not block this channel.
void ChatWindow::onUnionClick()
{
    m_channel = kAlliance;
    setTabState(m_unionBtn, m_countryBtn);
    ChatController* chat = ChatController::getInstance();
    const bool member = WorldData::shared()->playerInfo.isInUnion();
    if (!member) {
        chat->allianceLines.clear();
        // The heights are keyed by the lines' addresses, which may be used again once the lines
        // are freed. Kingdom heights go too and are measured anew when needed.
        m_rowHeights.clear();
    }
    setJoinUnionVisable(!member);
    m_showLines = &chat->allianceLines;
    if (m_tableView) {
        reloadRows();
        onKeyboardChange(nullptr);
    }
    checkSendAvailable();
}

// --- the join prompt -------------------------------------------------------------------------------------------------

void ChatWindow::setJoinUnionVisable(bool show)
{
    if (!show) {
        if (m_editBGNode) {
            m_editBGNode->setVisible(true);
        }
        // Safe to call when no prompt is up, as on every change to the kingdom tab.
        if (m_listContainer && m_listContainer->getChildByTag(kJoinPromptTag)) {
            m_listContainer->removeChildByTag(kJoinPromptTag);
        }
        return;
    }
    if (m_editBGNode) {
        m_editBGNode->setVisible(false);
    }
    if (m_editBox) {
        // Hiding the input also throws away what was typed in it.
        m_editBox->setText("");
    }
    // The tag marks a prompt that is already up, so repeated taps do not stack a second one.
    if (!m_listContainer || m_listContainer->getChildByTag(kJoinPromptTag)) {
        return;
    }
    auto* prompt = engine::Node::create();
    prompt->setTag(kJoinPromptTag);
    const engine::Size size = m_listContainer->getContentSize();
    prompt->setPosition({size.width / 2, size.height / 2});

    RVLabel* text = RVLabel::create(langText(kJoinPromptKey), 24, {400, 0}, engine::TextHAlignment::Center,
                                    engine::TextVAlignment::Center);
    text->setColor(kPromptColour);
    text->setPosition({0, 100});
    prompt->addChild(text);

    engine::Scale9Sprite* face = RVReloadRes::create_scale_9sprite("button_big_free_01.png");
    auto* button = engine::ControlButton::create(face);
    button->setPreferredSize({272, 75});
    button->setPosition({0, -50});
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Ref*, engine::ControlEvent) { onJoinClick(); }, engine::ControlEvent::TouchUpInside);
    prompt->addChild(button);

    RVLabel* title = RVLabel::create(langText(kJoinKey), 24, {100, 0}, engine::TextHAlignment::Center,
                                     engine::TextVAlignment::Center);
    title->setColor(kJoinTitleColour);
    title->setPosition({0, -45});
    prompt->addChild(title);
    m_listContainer->addChild(prompt, 1, kJoinPromptTag);
}

void ChatWindow::onJoinClick()
{
    // Removing all popups may drop the last reference to this window while its own button handler
    // is still running, so one is held until the end.
    engine::RefPtr<ChatWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(JoinUnionWindow::create(kJoinListCode), true, false, false);
}

// --- sending ---------------------------------------------------------------------------------------------------------

int32_t ChatWindow::sinceLastSend() const
{
    // The send time lives in the controller, so closing and opening the page does not cut the wait
    // short.
    return WorldData::shared()->getsTimeStamp() - ChatController::getInstance()->lastSendTime;
}

void ChatWindow::onSendBtnClick()
{
    if (!m_editBox) {
        return;
    }
    // A copy is needed, because the box is emptied below before the text is sent.
    std::string text = m_editBox->getText();
    if (onlySpace(text)) {
        RVUsualMeths::flyTip("", "", langText(kBlankKey), kBlankTipTime, 0, false, m_keyboardHeight + kBlankTipZ);
        return;
    }
    // Text over 100 characters, as RV_UTF8Utils counts them, is cut and sent, not refused.
    if (RV_UTF8Utils::getStrLen(text) > kMaxLength) {
        text = RV_UTF8Utils::UTF8SubStr(text, 0, kMaxLength);
    }
    ChatController* chat = ChatController::getInstance();
    const int32_t now = WorldData::shared()->getsTimeStamp();
    if (m_channel == kCountry) {
        // Only the kingdom channel waits. With the last line sent at 1000 and the time now 1006, 6
        // seconds have passed and the tip shows 9s. The return comes before the box is emptied, so
        // the typed text stays.
        const int32_t since = sinceLastSend();
        if (since < kSendCooldown) {
            m_editBox->hideKeyboard();
            RVUsualMeths::flyTip("", "", fmt::sprintf("%s %ds", langText(kWaitKey), kSendCooldown - since),
                                 kWaitTipTime, 0, false, kTipTopZ);
            return;
        }
        chat->lastSendTime = now;
    }
    m_editBox->setText("");
    // Brings the line back to one line's height and gives the list its room back.
    updateOsEditTextHeight(false);

    // The same number goes into the pending copy and the send call, which ties the server's copy
    // to the one on show. lrand48 stays below 2^31, so the cast loses nothing.
    const int randomId = static_cast<int>(lrand48());
    engine::RefPtr<ChatStructure> pending = ChatStructure::create();
    pending->release(); // the holder keeps the one reference
    pending->chatInfo.set_content(text);
    pending->chatInfo.set_sendtime(now);
    pending->chatInfo.set_randomid(randomId);
    // Fault mended: the own copy went to the label as typed, so a typed tag was taken as markup.
    pending->chatInfo.set_content(escapeChatMarkup(text));
    // Keeps the text as typed, beside the escaped content that the label shows.
    pending->plainText = text;
    ChatLines& lines = channelLines();
    // The time shows only after more than 600 seconds: a line at 1600 after one at 1000 shows
    // none, one at 1601 does. The first line of an empty list shows none here.
    if (!lines.empty() && int64_t{now} - lines.back()->chatInfo.sendtime() > kTimeGap) {
        pending->showTime = true;
    }
    lines.push_back(pending);
    // May drop the oldest line to make room; onChatData below then takes its row away.
    chat->keepNewestLines(lines);
    if (m_channel == kCountry) {
        chat->sendCountryChat(text, randomId);
    } else {
        chat->sendUnionChat(text, randomId);
    }
    // Without an index the call means a possible new line, so the pending copy gets its row at
    // once instead of waiting for the server.
    onChatData(nullptr);
    onEnterFrame(0);
    schedule(&ChatWindow::onEnterFrame, kTickSeconds);
}

// --- the cool-down ---------------------------------------------------------------------------------------------------

void ChatWindow::onEnterFrame(float /*elapsed*/)
{
    // Runs once a second during a cool-down, and directly when the button must be right at once.
    const int32_t since = sinceLastSend();
    if (!m_sendBtn) {
        return;
    }
    if (since >= kSendCooldown) {
        m_sendBtn->setEnabled(true);
        RVUsualMeths::setButtonLabelStr(m_sendBtn, langText(kSendKey));
        // The tick ends itself here, so it costs nothing between cool-downs.
        unschedule(&ChatWindow::onEnterFrame);
        return;
    }
    // The alliance channel has no wait, so its button stays on while the tick runs on for the
    // kingdom tab.
    if (m_channel == kAlliance) {
        m_sendBtn->setEnabled(true);
        RVUsualMeths::setButtonLabelStr(m_sendBtn, langText(kSendKey));
    } else {
        m_sendBtn->setEnabled(false);
        RVUsualMeths::setButtonLabelStr(m_sendBtn, fmt::sprintf("%ds", kSendCooldown - since));
    }
}

bool ChatWindow::checkSendAvailable()
{
    // A false result also means that the countdown has been started; the tab handlers call this
    // for that effect and ignore the result.
    if (sinceLastSend() >= kSendCooldown) {
        return true;
    }
    startTick();
    return false;
}

void ChatWindow::startTick()
{
    // The direct call sets the label now, where the schedule alone would leave it stale for the
    // first second.
    onEnterFrame(0);
    schedule(&ChatWindow::onEnterFrame, kTickSeconds);
}

// --- input and keyboard ----------------------------------------------------------------------------------------------

void ChatWindow::onTextEvent(int code)
{
    if (code == OSEditBox::kEventChanged) {
        updateOsEditTextHeight(false);
    }
}

void ChatWindow::updateOsEditTextHeight(bool /*force*/)
{
    chat_input::fitToText({m_editBox, m_inputArea, m_editBGNode, m_tableView}, m_listSize, m_listPos, m_keyboardHeight,
                          kMaxInputLines, kInputMargin);
}

void ChatWindow::onKeyboardChange(engine::Ref* object)
{
    // The order matters: the height decides the list's view size, and the scroll offset is worked
    // out from that size.
    m_keyboardHeight = chat_input::keyboardHeightOf(object);
    updateOsEditTextHeight(true);
    updateTableViewOffset();
}

bool ChatWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!touch) {
        return false;
    }
    const engine::Vec2 at = touch->getLocation();
    if (m_editBox && m_editBGNode) {
        // The edit node rises with the keyboard, so the limit is taken from its present place.
        // With the node at y 300, a touch at 431 hides the keyboard and one at 430 does not.
        const float edge = m_editBGNode->convertToWorldSpace({0, 0}).y + kKeyboardTouchMargin;
        if (at.y > edge) {
            m_editBox->hideKeyboard();
        }
    }
    // Claims touches on the top strip but leaves out the two tab buttons, so that they can still
    // be tapped.
    return holds(m_topTouch, at) && !holds(m_countryBtn, at) && !holds(m_unionBtn, at);
}

// --- the list --------------------------------------------------------------------------------------------------------

void ChatWindow::onChatData(engine::Ref* object)
{
    if (!m_tableView || !m_showLines) {
        return;
    }
    const auto* index = dynamic_cast<const engine::Integer*>(object);
    if (index && index->getValue() >= 0) {
        const auto row = static_cast<unsigned>(index->getValue());
        // An index beyond the rows on show, or beyond the list, is ignored.
        if (row < m_rowsShown && row < m_showLines->size()) {
            m_tableView->updateCellAtIndex(row);
        }
        return;
    }
    // Has to run before the counts are compared. With 50 rows on show, one line dropped and one
    // added, the list still counts 50; taking the dropped row away leaves 49, and so the new line
    // is noticed.
    if (followDroppedLines()) {
        return;
    }
    // Fault mended: the notice names no channel, so a line of the other channel inserted a row here that this list
    // did not have. A row is inserted only for a line this list gained.
    const auto count = static_cast<unsigned>(m_showLines->size());
    if (count <= m_rowsShown) {
        return;
    }
    while (m_rowsShown < count) {
        // Raised before the insertion, because the row count and sizes given to the table stop at
        // m_rowsShown.
        ++m_rowsShown;
        m_tableView->insertCellAtIndex(m_rowsShown - 1);
    }
    // Any new row scrolls the list to its foot, even if the player had scrolled up.
    updateTableViewOffset();
}

// Needs both the table and m_showLines. The counters are set before reloadData, since the table's
// questions are answered from them.
void ChatWindow::reloadRows()
{
    forgetGoneRows();
    m_rowsShown = static_cast<unsigned>(m_showLines->size());
    m_droppedSeen = ChatController::getInstance()->droppedLines(*m_showLines);
    m_tableView->reloadData();
}

void ChatWindow::forgetGoneRows()
{
    const ChatController* chat = ChatController::getInstance();
    std::unordered_set<const ChatStructure*> held;
    // Both channels are looked through, so heights measured for the other tab survive a change of
    // tabs. The stored addresses are only compared, never followed.
    for (const ChatLines* lines : {&chat->countryLines, &chat->allianceLines}) {
        for (const auto& line : *lines) {
            held.insert(line.get());
        }
    }
    std::erase_if(m_rowHeights, [&held](const auto& entry) { return !held.contains(entry.first); });
}

bool ChatWindow::followDroppedLines()
{
    const uint64_t dropped = ChatController::getInstance()->droppedLines(*m_showLines);
    if (dropped == m_droppedSeen) {
        return false;
    }
    // One line gone from the top, as a new one comes: the rows on show move up one.
    if (dropped == m_droppedSeen + 1 && m_rowsShown > 0) {
        forgetGoneRows();
        m_droppedSeen = dropped;
        // Lowered before the removal, so that the count the table gets already fits the shortened
        // list.
        --m_rowsShown;
        m_tableView->removeCellAtIndex(0);
        // False lets onChatData go on and insert the line that came with the drop.
        return false;
    }
    // Any other difference, such as two lines gone at once, is not followed row by row; everything
    // is laid out again.
    reloadRows();
    updateTableViewOffset();
    return true;
}

void ChatWindow::updateTableViewOffset()
{
    if (!m_tableView) {
        return;
    }
    const float view = m_tableView->getViewSize().height;
    const float content = m_tableView->getContainer()->getContentSize().height;
    // Content no taller than the view has nothing to scroll and takes the table's upper limit.
    if (content <= view) {
        m_tableView->setContentOffset(m_tableView->maxContainerOffset(), false);
        return;
    }
    // The last row's far edge, measured from the top of the list as the rows are laid out.
    const unsigned rows = numberOfCellsInTableView(m_tableView);
    float bottom = 0;
    if (rows > 0) {
        bottom = content - m_tableView->offsetFromIndex(rows - 1).y;
    }
    if (bottom > view) {
        // Puts the last row's foot at the foot of the view. With content 1200 high, a view of 700
        // and the last row at y 100, bottom is 1100 and the offset is -(1200 - 1100) = -100.
        m_tableView->setContentOffset({0, -(content - bottom)}, false);
    } else {
        m_tableView->setContentOffset(m_tableView->minContainerOffset(), false);
    }
}

float ChatWindow::rowHeight(const ChatStructure* line)
{
    // The value -1 stands for a row without a time, so a change of showTime alone makes the stored
    // height out of date.
    const int64_t time = line->showTime ? line->chatInfo.sendtime() : -1;
    auto found = m_rowHeights.find(line);
    // The address is not enough: a line's content may change in place, so content and time must
    // match as well.
    if (found != m_rowHeights.end() && found->second.time == time &&
        found->second.content == line->chatInfo.content()) {
        return found->second.height;
    }
    float height = kRowHeight;
    if (m_measureCell) {
        m_measureCell->setContent(line->chatInfo.content(), time);
        // The cell reports only what it needs beyond the basic row: an extra 30 makes a row of
        // 150.
        height += m_measureCell->getExtraHeight();
    }
    m_rowHeights[line] = {line->chatInfo.content(), time, height};
    return height;
}

engine::Size ChatWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // A line already in the list but not yet inserted as a row has no size, which keeps the table
    // in step with m_rowsShown.
    if (!m_showLines || idx >= m_showLines->size() || idx >= m_rowsShown) {
        return {0, 0};
    }
    return {kRowWidth, rowHeight((*m_showLines)[idx].get())};
}

engine::TableViewCell* ChatWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (!m_showLines || idx >= m_showLines->size()) {
        return nullptr;
    }
    // An empty queue or a cell of another kind gives null here, and a new cell is made.
    auto* row = table ? dynamic_cast<ChatCell*>(table->dequeueCell()) : nullptr;
    if (!row) {
        row = ChatCell::create();
    }
    row->setData((*m_showLines)[idx].get());
    // A recycled cell may still carry values from its last use, so the channel and board are set
    // each time.
    row->m_channel = m_channel;
    row->m_boardAllianceId.clear();
    return row;
}

unsigned ChatWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    // The smaller count wins: the list may have gained lines not yet inserted, or been emptied
    // since the last reload.
    return m_showLines ? std::min(m_rowsShown, static_cast<unsigned>(m_showLines->size())) : 0;
}
