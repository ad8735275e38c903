/*
 * Runs the page on which players read and write comments on an alliance's board. The list it draws
 * belongs to ChatController and is borrowed through a raw pointer from fetch until onExit;
 * m_rowsShown records how many of its lines the table has been told of, and the data-source
 * methods answer from these two. Notices arrive at onChatData, which redraws one row or inserts
 * the new ones, while keyboard and text changes refit the input line and the list. Sending stamps
 * the controller's lastSendTime, from which both the send check and the button's countdown work
 * out the wait left.
 */
#include "view/popup/chat/AllianceCommentWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/alliance/UnionManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "view/guiExt/OSEditBox.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/chat/ChatCell.h"
#include "view/popup/chat/ChatInputLine.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <fmt/printf.h>

#include <algorithm>

namespace {

constexpr int kTouchPriority = 1;
constexpr int kTablePriority = 1;
/// The page's HUD arrangement.
constexpr int kPageShowType = 5;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr const char* kSendKey = "100101";
constexpr const char* kTitleKey = "230220";
constexpr const char* kWaitKey = "100104";
constexpr const char* kBlankKey = "312";
constexpr const char* kBannedKey = "230376";
constexpr const char* kAllianceBannedKey = "230377";
constexpr const char* kKeyboardNotice = "keyboardStateChange";
constexpr int kTipTopZ = 2147483647;
constexpr float kTipTime = 7;
/// The input line's background is this much higher than its text.
constexpr float kInputMargin = 20;
/// The ban notice stands this far under the text's top.
constexpr float kBanNoticeDrop = 8;
// Added to the world height of m_editBGNode's origin in onTouchBegan; a touch must land above that
// sum to put the keyboard away.
constexpr float kKeyboardTouchMargin = 130;
constexpr float kTickSeconds = 1.0F;
/// The board ban states of `UnionManager::isInAllianBan`.
constexpr int32_t kPlayerBanned = 1;
constexpr int32_t kAllianceBanned = 2;

// An empty string counts as blank too, because all_of is true on an empty range.
bool onlySpace(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; });
}

void tip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kTipTime, 0, false, kTipTopZ);
}

} // namespace

AllianceCommentWindow::AllianceCommentWindow() = default;

// Cuts the edit box's way back to this window, which was given to it as its target, in case a
// reference held elsewhere keeps the box alive longer than the window.
AllianceCommentWindow::~AllianceCommentWindow()
{
    if (m_editBox) {
        m_editBox->m_target = nullptr;
        m_editBox->removelistener();
    }
}

// The order matters: the layout must be bound before its nodes are measured, and both the comment
// list and the measuring cell must be in place before the table's first reloadData asks for row
// counts and heights.
bool AllianceCommentWindow::init(int channel, const std::string& allianceId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_allianceId = allianceId;
    m_channel = channel;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_sendBtn, langText(kSendKey));
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_listContainer) {
        m_listPos = m_listContainer->getPosition();
        m_listSize = m_listContainer->getContentSize();
        // The list takes up the extra window height here, before the table is created with
        // m_listSize as its view.
        m_listSize.height += getWindowExtHeight();
        m_listContainer->setContentSize(m_listSize);
    }
    const chat_input::TextBox box = chat_input::textBoxOf(m_inputArea, kInputHeight);
    m_inputX = box.x;
    m_inputWidth = box.width;
    m_inputTop = box.top;
    m_inputBaseHeight = box.height;

    m_editBox = chat_input::makeInput(box, kBanNoticeDrop, m_editBGNode, m_sendBtn, this);
    // Never handed to the table: it is filled with a comment's text only to learn how much taller
    // than kRowHeight that row has to be.
    m_measureCell = ChatCell::create();
    fetch();
    if (m_listContainer) {
        m_tableView = engine::TableView::create(this, m_listSize);
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(kTablePriority);
        m_listContainer->addChild(m_tableView);
        m_tableView->reloadData();
    }
    updateTableViewOffset();
    updateOsEditTextHeight();
    claimTouches(kTouchPriority);
    return true;
}

void AllianceCommentWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sendBtn", m_sendBtn);
    bind.member("m_editBGNode", m_editBGNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_inputArea", m_inputArea);
    bind.handler("onSendBtnClick", this, &AllianceCommentWindow::onSendBtnClick);
}

// On any channel but the board's this leaves m_commentList null, and the table then reports no
// rows. Otherwise the lines already cached count as shown at once, so that onChatData inserts only
// those that come later.
void AllianceCommentWindow::fetch()
{
    if (m_channel != kBoardChannel) {
        return;
    }
    UnionManager* alliances = UnionManager::getInstance();
    // Ban data is requested only when none is held for this alliance; onSendBtnClick checks
    // against it.
    if (!alliances->banListOf(m_allianceId)) {
        alliances->getAllianBanData(m_allianceId);
    }
    ChatController* chat = ChatController::getInstance();
    // The controller keeps ownership of the list, so this pointer must be cleared before the
    // controller is told to drop it, as onExit does.
    m_commentList = &chat->getAllianCommentByID(m_allianceId);
    m_rowsShown = static_cast<unsigned>(m_commentList->size());
    chat->sendGetCommentlist(m_allianceId);
}

// On the first entry init has already fetched the list, so the reload at the end runs only on a
// return after onExit.
void AllianceCommentWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    setWindowTitleName(langText(kTitleKey), "");
    observeUntilExit("newChatPush", &AllianceCommentWindow::onChatData);
    observeUntilExit(kKeyboardNotice, &AllianceCommentWindow::onKeyboardChange);
    // Fault mended: leaving the screen drops the cached board, so a board brought back from under another page
    // takes the list afresh, shows it again and asks for it once more.
    if (!m_commentList) {
        fetch();
        if (m_tableView) {
            m_tableView->reloadData();
            updateTableViewOffset();
        }
    }
}

void AllianceCommentWindow::onExit()
{
    // Pointer and count are cleared before the controller drops the list, so that a table call
    // made from here on finds no rows instead of reading freed lines.
    m_commentList = nullptr;
    m_rowsShown = 0;
    ChatController::getInstance()->cleanAllianCommentByID(m_allianceId);
    unschedule(&AllianceCommentWindow::onEnterFrame);
    BasePopWindow::onExit();
}

// Checks run in turn: ban, blank text, length, cool-down. The input is emptied only after the last
// one passes, so a refused comment stays there for another try.
void AllianceCommentWindow::onSendBtnClick()
{
    if (!m_editBox) {
        return;
    }
    if (m_channel == kBoardChannel) {
        const int32_t ban =
            UnionManager::getInstance()->isInAllianBan(m_allianceId, WorldData::shared()->playerInfo.uid);
        if (ban == kPlayerBanned || ban == kAllianceBanned) {
            tip(langText(ban == kPlayerBanned ? kBannedKey : kAllianceBannedKey));
            return;
        }
    }
    // Blankness is judged after the emoji filter, so text that the filter leaves empty is refused
    // too.
    std::string text = RegionalController::shared()->getStringWithoutEmoji(m_editBox->getText());
    if (onlySpace(text)) {
        tip(langText(kBlankKey));
        return;
    }
    // Text that is too long is cut, not refused. The count and the cut both go through
    // RV_UTF8Utils, since size() counts bytes and a cut between bytes could split a character.
    if (RV_UTF8Utils::getStrLen(text) > kMaxLength) {
        text = RV_UTF8Utils::UTF8SubStr(text, 0, kMaxLength);
    }
    ChatController* chat = ChatController::getInstance();
    const int32_t now = WorldData::shared()->getsTimeStamp();
    // With a last send at 1000 and the clock at 1006, 6 seconds have passed and the tip ends in
    // "9s"; from 1015 on the comment goes out.
    const int32_t since = now - chat->lastSendTime;
    if (since < kSendCooldown) {
        m_editBox->hideKeyboard();
        tip(fmt::sprintf("%s %ds", langText(kWaitKey), kSendCooldown - since));
        return;
    }
    // Stamped before onEnterFrame is called below, which reads it back to work out the countdown.
    chat->lastSendTime = now;
    m_editBox->setText("");
    updateOsEditTextHeight();
    if (m_channel == kBoardChannel) {
        chat->sendCommentChat(text, 0, m_allianceId);
    }
    // The direct call disables the button and writes "15s" on it straight away, without waiting
    // for the first scheduled tick.
    onEnterFrame(0);
    schedule(&AllianceCommentWindow::onEnterFrame, kTickSeconds);
}

// The wait is worked out afresh from the time stamp on each tick, not summed from the elapsed
// time, so late or skipped ticks do not stretch it.
void AllianceCommentWindow::onEnterFrame(float /*elapsed*/)
{
    const int32_t since = WorldData::shared()->getsTimeStamp() - ChatController::getInstance()->lastSendTime;
    if (!m_sendBtn) {
        return;
    }
    // The same limit as in onSendBtnClick, so the button comes back in the very second from which
    // a send is accepted.
    if (since >= kSendCooldown) {
        m_sendBtn->setEnabled(true);
        RVUsualMeths::setButtonLabelStr(m_sendBtn, langText(kSendKey));
        unschedule(&AllianceCommentWindow::onEnterFrame);
        return;
    }
    m_sendBtn->setEnabled(false);
    RVUsualMeths::setButtonLabelStr(m_sendBtn, fmt::sprintf("%ds", kSendCooldown - since));
}

void AllianceCommentWindow::onTextEvent(int code)
{
    if (code == OSEditBox::kEventChanged) {
        updateOsEditTextHeight();
    }
}

// Called after each change that can alter the fit: the text, the keyboard height, or the clearing
// of the input after a send. It passes on the list size and position that init took from the
// layout.
void AllianceCommentWindow::updateOsEditTextHeight()
{
    chat_input::fitToText({m_editBox, m_inputArea, m_editBGNode, m_tableView}, m_listSize, m_listPos, m_keyboardHeight,
                          kMaxInputLines, kInputMargin);
}

void AllianceCommentWindow::onKeyboardChange(engine::Ref* object)
{
    // Read as the chat page reads it, so that both lines ride on the same keyboard.
    m_keyboardHeight = chat_input::keyboardHeightOf(object);
    // The new height must be stored before this call, which reads it; the scroll position is set
    // last, once the list has been fitted.
    updateOsEditTextHeight();
    updateTableViewOffset();
}

// Returns false in every case, so the window never claims the touch; it only uses it to notice a
// tap away from the input line.
bool AllianceCommentWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (touch && m_editBox && m_editBGNode) {
        // With the node's origin at a world height of 40 the edge lies at 170: a touch at 200
        // hides the keyboard, one at 150 leaves it up.
        const float edge = m_editBGNode->convertToWorldSpace({0, 0}).y + kKeyboardTouchMargin;
        if (touch->getLocation().y > edge) {
            m_editBox->hideKeyboard();
        }
    }
    return false;
}

// One notice carries two meanings. An Integer of zero or more names a row whose content changed;
// anything else, null included, says that lines may have been added.
void AllianceCommentWindow::onChatData(engine::Ref* object)
{
    if (!m_tableView || !m_commentList) {
        return;
    }
    const auto* index = dynamic_cast<const engine::Integer*>(object);
    if (index && index->getValue() >= 0) {
        const auto row = static_cast<unsigned>(index->getValue());
        if (row < m_rowsShown) {
            m_tableView->updateCellAtIndex(row);
        }
        return;
    }
    // Fault mended: the notice names no list, so a kingdom or alliance line inserted a row here that the board did
    // not have. A row is inserted only for a comment this board gained.
    m_commentList = &ChatController::getInstance()->getAllianCommentByID(m_allianceId);
    // With 3 rows shown and 5 comments in the list, the loop below inserts rows 3 and 4.
    const auto count = static_cast<unsigned>(m_commentList->size());
    if (count <= m_rowsShown) {
        return;
    }
    while (m_rowsShown < count) {
        // The count goes up before the insertion because tableCellSizeForIndex gives a zero size
        // to any index not yet below m_rowsShown.
        ++m_rowsShown;
        m_tableView->insertCellAtIndex(m_rowsShown - 1);
    }
    updateTableViewOffset();
}

void AllianceCommentWindow::updateTableViewOffset()
{
    if (!m_tableView) {
        return;
    }
    const float view = m_tableView->getViewSize().height;
    const float content = m_tableView->getContainer()->getContentSize().height;
    const unsigned rows = numberOfCellsInTableView(m_tableView);
    // The last row's far edge, measured from the top of the list as the rows are laid out.
    const float end = rows > 0 ? content - m_tableView->offsetFromIndex(rows - 1).y : 0;
    // A list longer than its view rests at the maximum offset, a shorter or empty one at the
    // minimum. With a container 900 high and the last row at y 0, the rows end at 900; a view of
    // 500 is smaller, so the maximum is taken.
    if (rows > 0 && view < end) {
        m_tableView->setContentOffset(m_tableView->maxContainerOffset(), false);
    } else {
        m_tableView->setContentOffset(m_tableView->minContainerOffset(), false);
    }
}

// Height is kRowHeight plus what the measuring cell reports for the same text, so 30 extra gives
// 150. The send time is passed only for a line that shows it, with -1 in its place otherwise, so
// that the measured content matches the line's settings.
engine::Size AllianceCommentWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (!m_commentList || idx >= m_commentList->size() || idx >= m_rowsShown) {
        return {0, 0};
    }
    const ChatStructure* line = (*m_commentList)[idx].get();
    float height = kRowHeight;
    if (m_measureCell) {
        m_measureCell->setContent(line->chatInfo.content(), line->showTime ? line->chatInfo.sendtime() : -1);
        height += m_measureCell->getExtraHeight();
    }
    return {kRowWidth, height};
}

engine::TableViewCell* AllianceCommentWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (!m_commentList || idx >= m_commentList->size()) {
        return nullptr;
    }
    auto* row = table ? dynamic_cast<ChatCell*>(table->dequeueCell()) : nullptr;
    if (!row) {
        row = ChatCell::create();
    }
    // A dequeued cell still carries the row it showed before, so its data, channel and alliance
    // are all set again, whether the cell is new or reused.
    row->setData((*m_commentList)[idx].get());
    row->m_channel = m_channel;
    row->m_boardAllianceId = m_allianceId;
    return row;
}

unsigned AllianceCommentWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    // The smaller of the two counts: lines the controller added without a notice stay hidden until
    // onChatData inserts them, and a list that shrank is never read past its end.
    return m_commentList ? std::min(m_rowsShown, static_cast<unsigned>(m_commentList->size())) : 0;
}
