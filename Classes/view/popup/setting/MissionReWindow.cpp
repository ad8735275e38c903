/*
 * Lets a player send a question with a title and a description, and lists the earlier dialogs with
 * their answers, on two tabs of one window. Requests go out through NetManager and their results
 * come back as notices that the window observes while it is on stage; the received records are
 * filtered, sorted into m_list and drawn from there. The list is laid out from heights that one
 * spare cell measures, and the real cells are made as their rows come into view. The measuring and
 * the building of a cell must therefore arrive at the same height for the same record.
 */
#include "view/popup/setting/MissionReWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"

#include "DceGMMail.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTitleKey = "100111";
constexpr const char* kFormTabKey = "111201";
constexpr const char* kListTabKey = "111202";
constexpr const char* kTitleCaptionKey = "111203";
// Serves both warnings; the least length is passed in as the text's parameter.
constexpr const char* kTooShortKey = "111204";
constexpr const char* kTitlePlaceholderKey = "111205";
constexpr const char* kDescriptionCaptionKey = "111206";
constexpr const char* kDescriptionPlaceholderKey = "111207";
constexpr const char* kSendKey = "111208";
constexpr const char* kSentTitleKey = "111209";
constexpr const char* kSentTextKey = "111210";
constexpr const char* kAnsweredKey = "111211";
constexpr const char* kWaitingKey = "111212";

constexpr const char* kFieldImage = "wentifankui_qiandi1.png";
constexpr int kFieldFontSize = 18;
constexpr float kTitleCursorHeight = 23;
/// The description field has a line for each 40 points of its height.
constexpr float kDescriptionLineHeight = 40;
constexpr int kFieldTouchPriority = 1;
constexpr int kSendTouchPriority = 0;
constexpr int kListTouchPriority = 1;
constexpr int kWindowTouchPriority = -2;
// Seconds between two calls of onSecond while the window is on stage.
constexpr float kBeatInterval = 1;
/// A title field of more than this many lines would take room from the page.
constexpr int kTitleLinesThatFit = 2;
constexpr float kTitleFieldRest = 60;

constexpr const char* kSentIcon = "march_icon.png";
constexpr float kSentTipValue = 3;
constexpr int kSentTipNumber = 2147483647;

/// Room the bubbles keep around their texts.
constexpr float kQuestionMargin = 25;
constexpr float kAnswerMargin = 30;

/// The cell's records: every value is a text.
constexpr const char* kIdKey = "id";
// Zero, also read for a null record, means that the dialog still waits; above zero its answer is
// shown.
constexpr const char* kStateKey = "state";
constexpr const char* kNewKey = "new";
constexpr const char* kTitleField = "title";
constexpr const char* kQuestionKey = "question";
constexpr const char* kTimeKey = "time";
constexpr const char* kAnswerField = "answer";

void showIf(engine::Node* node, bool visible)
{
    // Like the other small helpers here, skips null, so that callers need not check each layout
    // member first.
    if (node) {
        node->setVisible(visible);
    }
}

void enableIf(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setEnabled(enabled);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

bool has(const engine::Dictionary* record, const char* key)
{
    // Tells a missing key from an empty text, which valueOf alone cannot do.
    return record && record->objectForKey(key) != nullptr;
}

std::string valueOf(const engine::Dictionary* record, const char* key)
{
    return record ? record->valueForKey(key).getCString() : std::string();
}

bool isNew(const engine::Dictionary* record)
{
    // A record without the key counts as seen, and so does one with the text "0", which
    // markAllSeen writes.
    return has(record, kNewKey) && record->valueForKey(kNewKey).boolValue();
}

float heightOf(const engine::Node* node)
{
    return node ? node->getContentSize().height : 0;
}

/// Makes a nine-slice at least this tall; answers how much it grew.
float growTo(engine::Scale9Sprite* bubble, float height)
{
    // A bubble is never shrunk: one that is tall enough already stays as it is and the answer is
    // 0. One of 80 asked to be 110 grows to 110 and answers 30.
    if (!bubble || bubble->getContentSize().height >= height) {
        return 0;
    }
    const float grown = height - bubble->getContentSize().height;
    bubble->setContentSize(engine::Size(bubble->getContentSize().width, height));
    return grown;
}

void moveBy(engine::Node* node, float dy)
{
    // A positive distance moves the node up, a negative one down.
    if (node) {
        node->setPositionY(node->getPositionY() + dy);
    }
}

/// A text field of the form, as both fields are made; its lines and placeholder follow.
RVInputFieldMultiLine* makeField(const engine::Size& size, int maxChars)
{
    RVInputFieldMultiLine* field = RVInputFieldMultiLine::create(size, kFieldImage, kFieldFontSize);
    if (!field) {
        return nullptr;
    }
    field->set_max_chars(maxChars);
    // Anchored at the lower left corner, so the positions that init gives the fields are those of
    // that corner.
    field->setAnchorPoint(engine::Vec2(0, 0));
    field->setFontColor(engine::Color3B(0, 0, 0));
    field->setSwallowsTouches(true);
    field->setMoveFlag(true);
    field->setTouchPriority(kFieldTouchPriority);
    return field;
}

} // namespace

// --- a dialog ------------------------------------------------------------------------------------------------------

bool MissionReviewCell::init(engine::Dictionary* record)
{
    // A null record is allowed: the cell then keeps its layout size and its bubbles do not grow,
    // which is the state buildList needs for its measuring cell.
    if (!engine::Node::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());
    m_record = record;

    if (has(record, kTimeKey)) {
        // A double holds whole numbers exactly up to 2^53, so a stamp beyond the 32-bit range
        // survives the conversion.
        const auto stamp = static_cast<int64_t>(record->valueForKey(kTimeKey).doubleValue());
        setText(m_timeLabel, RVUsualMeths::timeStampToDate(stamp));
    }
    // Without the key the marker stays as the layout has it. showRowsNearView keeps to the same
    // rule through the value -1.
    if (has(record, kNewKey)) {
        showIf(m_newNode, isNew(record));
    }
    if (has(record, kTitleField)) {
        setText(m_titleLabel, valueOf(record, kTitleField));
    }
    float grownQuestion = 0;
    if (has(record, kQuestionKey)) {
        // Growth is measured against the bubble's present height, so it must be taken before
        // growTo changes that height; measured again afterwards it would come out as 0.
        grownQuestion = questionGrowth(valueOf(record, kQuestionKey), true);
        if (m_questionBG9Spr) {
            growTo(m_questionBG9Spr, m_questionBG9Spr->getContentSize().height + grownQuestion);
        }
    }
    const int state = record ? record->valueForKey(kStateKey).intValue() : 0;
    setText(m_answerTitleLabel, langText(state != 0 ? kAnsweredKey : kWaitingKey));
    // An unanswered dialog keeps the answer block where the layout puts it; an answer follows the grown question.
    float grownAnswer = 0;
    if (state > 0) {
        if (grownQuestion > 0) {
            // The answer block moves down by just what the question bubble gained, so that the two
            // do not overlap.
            moveBy(m_answerNode, -grownQuestion);
        }
        grownAnswer = answerGrowth(valueOf(record, kAnswerField), true);
        if (m_answerBG9Spr) {
            growTo(m_answerBG9Spr, m_answerBG9Spr->getContentSize().height + grownAnswer);
        }
    }
    // Both growths add up for the whole cell. If the question needs 40 more and the answer 60, the
    // cell and its background become 100 taller, the top node goes up by 100 and the two side
    // pieces go down by 100.
    const float growth = grownQuestion + grownAnswer;
    if (growth > 0) {
        if (m_BG9Spr) {
            m_BG9Spr->setContentSize(
                engine::Size(m_BG9Spr->getContentSize().width, m_BG9Spr->getContentSize().height + growth));
        }
        setContentSize(engine::Size(getContentSize().width, getContentSize().height + growth));
        moveBy(m_topNode, growth);
        moveBy(m_xianL9Spr, -growth);
        moveBy(m_xianR9Spr, -growth);
    }
    return true;
}

float MissionReviewCell::textHeight(RVLabel* label, const std::string& text, bool show)
{
    // Laid out once for each font, wrapping width and text: a reply of hundreds of dialogs repeats its answers, and
    // each reply that comes again repeats all of its texts.
    static std::unordered_map<std::string, float> measured;
    // Font, size and wrapping width are part of the key because the same text has another height
    // in another label. The map is static, so all cells share it.
    std::string key = fmt::format("{}\n{}\n{}\n", label->getFontName(), label->getFontSize(), label->getTFSize().width);
    key += text;
    // A label that is to show the text must get it even if the height is known, so only plain
    // measuring may answer from the map. On such a hit the label keeps its former text.
    if (!show) {
        if (const auto found = measured.find(key); found != measured.end()) {
            return found->second;
        }
    }
    label->setString(text);
    const float height = label->getContentSize().height;
    // The map is emptied as a whole once it is full. That bounds its memory, at the price of
    // measuring later texts anew.
    if (measured.size() >= kMeasuredTexts) {
        measured.clear();
    }
    // Assigns as well as inserts, because a shown text may have its entry already. The key is
    // moved from here, so it must not be used afterwards.
    measured.insert_or_assign(std::move(key), height);
    return height;
}

float MissionReviewCell::questionGrowth(const std::string& question, bool show)
{
    if (!m_questionLabel || !m_questionBG9Spr) {
        return 0;
    }
    // A text 120 high in a bubble of 100 needs 120 + 25 - 100 = 45 more. One of 60 would give -15,
    // which becomes 0, so short texts keep the layout's bubble.
    return std::max(0.0F, textHeight(m_questionLabel, question, show) + kQuestionMargin -
                              m_questionBG9Spr->getContentSize().height);
}

float MissionReviewCell::answerGrowth(const std::string& answer, bool show)
{
    if (!m_answerLabel || !m_answerBG9Spr) {
        return 0;
    }
    // The bubble also encloses the answer's title, so the drop from the title to the text counts
    // too. With a drop of 30, a text 80 high and a bubble of 100, the growth is 80 + 30 + 30 - 100
    // = 40.
    const float gap = m_answerTitleLabel ? m_answerTitleLabel->getPositionY() - m_answerLabel->getPositionY() : 0;
    return std::max(0.0F, textHeight(m_answerLabel, answer, show) + kAnswerMargin + gap -
                              m_answerBG9Spr->getContentSize().height);
}

float MissionReviewCell::heightFor(const engine::Dictionary* record)
{
    // Has to follow init step by step, with the same keys and the same test of the state, or rows
    // would overlap or leave gaps. It expects a cell made without a record, whose size and bubbles
    // are still those of the layout; since it only measures, one such cell serves for any number
    // of records.
    float height = getContentSize().height;
    if (has(record, kQuestionKey)) {
        height += questionGrowth(valueOf(record, kQuestionKey), false);
    }
    if (record && record->valueForKey(kStateKey).intValue() > 0) {
        height += answerGrowth(valueOf(record, kAnswerField), false);
    }
    return height;
}

void MissionReviewCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_cellBG", m_cellBG);
    bind.member("m_topNode", m_topNode);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_BG9Spr", m_BG9Spr);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_newNode", m_newNode);
    bind.member("m_questionBG9Spr", m_questionBG9Spr);
    bind.member("m_questionLabel", m_questionLabel);
    bind.member("m_answerNode", m_answerNode);
    bind.member("m_answerBG9Spr", m_answerBG9Spr);
    bind.member("m_answerLabel", m_answerLabel);
    bind.member("m_xianL9Spr", m_xianL9Spr);
    bind.member("m_xianR9Spr", m_xianR9Spr);
    bind.member("m_answerTitleLabel", m_answerTitleLabel);
}

// --- the window ----------------------------------------------------------------------------------------------------

bool MissionReWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // Undoes the call above when the window is cleaned up; the two must stay a pair with the same
    // sheet.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });

    engine::Node* root = loadLayoutFile(kLayout, this, this);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Taken before the background is stretched to the screen, because the difference of the two
    // heights is the extra room. A layout of 852 on a screen of 1000 gives 148; without a
    // background both values are the same and the extra is 0.
    const auto designHeight = static_cast<int>(m_buildBG ? heightOf(m_buildBG) : win.height);
    if (root) {
        root->setContentSize(win);
    }
    if (m_buildBG) {
        m_buildBG->setContentSize(engine::Size(win.width + 2, win.height));
    }
    setContentSize(win);
    // What the screen has beyond the layout's height: the list and the description take it, the button moves down.
    const auto extra =
        static_cast<float>((m_buildBG ? static_cast<int>(heightOf(m_buildBG)) : designHeight) - designHeight);

    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(engine::Size(size.width, size.height + extra));
        m_infoList->setPosition(engine::Vec2(0, 0));
    }
    if (m_sendBtn) {
        RVUsualMeths::setButtonLabelStr(m_sendBtn, langText(kSendKey));
        m_sendBtn->setTouchPriority(kSendTouchPriority);
    }
    if (m_titleEnterNode) {
        // The field takes its size from its holder in the layout, so without the holder there is
        // no title field, and the later uses check for that.
        m_titleField = makeField(m_titleEnterNode->getContentSize(), kTitleMaxChars);
        if (m_titleField) {
            m_titleField->setPosition(engine::Vec2(0, 0));
            m_titleField->set_line_number_vertical_center(1);
            m_titleField->set_cursor_vertical_center_height(kTitleCursorHeight);
            m_titleField->set_place_holder(langText(kTitlePlaceholderKey));
            m_titleEnterNode->addChild(m_titleField);
        }
    }
    if (m_countryBtn) {
        RVUsualMeths::setButtonLabelStr(m_countryBtn, langText(kFormTabKey));
    }
    if (m_unionBtn) {
        RVUsualMeths::setButtonLabelStr(m_unionBtn, langText(kListTabKey));
    }
    setText(m_titleLabel, langText(kTitleCaptionKey));
    // The least title length is told in bytes, the unit in which onEditTextEvent checks it.
    setText(m_titleWarnLabel,
            RegionalController::shared()->getLangForKey1(kTooShortKey, RV_ITOA(static_cast<int>(kTitleMinBytes))));
    setText(m_desLabel, langText(kDescriptionCaptionKey));
    setText(m_desWarnLabel, RegionalController::shared()->getLangForKey1(
                                kTooShortKey, RV_ITOA(static_cast<int>(kDescriptionMinChars))));
    moveBy(m_sendBtn, -extra);

    if (m_desEnterNode) {
        const engine::Size frame = m_desEnterNode->getContentSize();
        // The field gains the extra height and its lower edge moves down by as much, so its upper
        // edge stays in place. A frame of 240 with 160 extra becomes 400 high and holds 400 / 40 =
        // 10 lines; a part of a line is dropped.
        m_descriptionField = makeField(engine::Size(frame.width, frame.height + extra), kDescriptionMaxChars);
        if (m_descriptionField) {
            m_descriptionField->setPosition(engine::Vec2(0, -extra));
            m_descriptionField->setLineNumber(static_cast<int>((frame.height + extra) / kDescriptionLineHeight));
            m_descriptionField->set_place_holder(langText(kDescriptionPlaceholderKey));
            m_desEnterNode->addChild(m_descriptionField);
        }
    }

    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_listLayer = engine::Layer::create();
        m_listLayer->setContentSize(size);
        m_scrollView = engine::ScrollView::create(size, m_listLayer);
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        // Makes scrolling call scrollViewDidScroll. A call that came before m_content exists would
        // do nothing, since showRowsNearView checks its parts first.
        m_scrollView->setDelegate(this);
        m_scrollView->setTouchPriority(kListTouchPriority);
        m_infoList->addChild(m_scrollView);
        m_content = engine::Node::create();
        // The rows hang from this node at the middle of the upper edge, so a row's place is simply
        // minus the height of the rows above it.
        m_content->setPosition(engine::Vec2(size.width / 2, size.height));
        m_listLayer->addChild(m_content);
    }
    m_listHeight = 0;

    if (m_titleField && m_titleField->getLineNumber() > kTitleLinesThatFit) {
        onInputAddLine(
            engine::Integer::create(static_cast<int>(m_titleField->getContentSize().height - kTitleFieldRest)));
    }

    m_currentTab = kFormTab;
    // The array must exist before refreshPage, which walks through it without a check.
    m_list = engine::Array::create();
    refreshPage();
    // The form starts empty, so sending stays off until onEditTextEvent finds both fields filled.
    enableIf(m_sendBtn, false);
    claimTouches(kWindowTouchPriority, false);
    return true;
}

void MissionReWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_tabNode", m_tabNode);
    bind.member("m_countryBtn", m_countryBtn);
    bind.member("m_unionBtn", m_unionBtn);
    bind.member("m_questionNode", m_questionNode);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_titleWarnLabel", m_titleWarnLabel);
    bind.member("m_desEnterNode", m_desEnterNode);
    bind.member("m_titleEnterNode", m_titleEnterNode);
    bind.member("m_desLabel", m_desLabel);
    bind.member("m_desWarnLabel", m_desWarnLabel);
    bind.member("m_sendBtn", m_sendBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_newNode", m_newNode);
    bind.member("m_newQuesNum", m_newQuesNum);
    // The country button opens the form tab and the union button the list tab.
    bind.handler("onCountryClick", this, &MissionReWindow::onCountryClickHandler);
    bind.handler("onUnionClick", this, &MissionReWindow::onUnionClickHandler);
    bind.handler("onPostBtnClick", this, &MissionReWindow::onPostBtnClickHandler);
}

void MissionReWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
    setWindowTitleName(langText(kTitleKey), "");
    // All observers are in place before requestList asks for the dialogs, so the reply finds its
    // listener. They end with the exit, and entering again subscribes and asks anew.
    observeUntilExit(inputfield::kAddLine, &MissionReWindow::onInputAddLine);
    observeUntilExit(inputfield::kTextEvent, &MissionReWindow::onEditTextEvent);
    observeUntilExit(inputfield::kClose, &MissionReWindow::onInputFieldCloseEvent);
    observeUntilExit(inputfield::kOpen, &MissionReWindow::onInputFieldCloseEvent);
    observeUntilExit(kPopupCloseNotice, &MissionReWindow::popupCloseEvent);
    observeUntilExit(kListNotice, &MissionReWindow::getServerData);
    observeUntilExit(kReadNotice, &MissionReWindow::getReadCallBack);
    observeUntilExit(kSentNotice, &MissionReWindow::getSendCallBack);
    schedule(&MissionReWindow::onSecond, kBeatInterval);
    requestList();
}

void MissionReWindow::onExit()
{
    MainManagerController::getInstance()->removeWaitingPanel();
    unschedule(&MissionReWindow::onSecond);
    // The scene outlives this window, so a vertical shift left on it would carry over to whatever
    // is shown next.
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running && running->getPositionY() != 0) {
        running->setPositionY(0);
    }
    BasePopWindow::onExit();
}

void MissionReWindow::onInputAddLine(engine::Ref* /*step*/)
{
    // The description field keeps its lines and scrolls, and the title field has one; neither grows into the page.
}

void MissionReWindow::popupCloseEvent()
{
    [[maybe_unused]] const int open = PopupWindowManager::getInstance()->getCurrViewCount();
}

bool MissionReWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Claims each touch that reaches the window, wherever it falls.
    return true;
}

void MissionReWindow::requestList()
{
    // Only asks: m_list and the page change when the list notice reaches getServerData.
    DceGMMail request;
    request.set_type(GMMailOp::ListDialogs);
    NetManager::getInstance()->SendMessage(kMessageId<DceGMMail>, request, true);
}

void MissionReWindow::refreshPage()
{
    const bool form = m_currentTab == kFormTab;
    showIf(m_questionNode, form);
    showIf(m_infoList, !form);
    // The button of the open tab is disabled and the other enabled, so a tap can only switch tabs.
    enableIf(m_countryBtn, !form);
    enableIf(m_unionBtn, form);
    if (!form) {
        // The order matters: buildList notes which rows are new, and markAllSeen then wipes that
        // mark from the records. The other way round no row would show as new.
        buildList();
        markAllSeen();
    }
    // Counted after the marking, so the badge vanishes once the list is open, while the form tab
    // still shows how many dialogs are unseen.
    int unseen = 0;
    for (engine::Ref* object : *m_list) {
        unseen += isNew(dynamic_cast<engine::Dictionary*>(object)) ? 1 : 0;
    }
    showIf(m_newNode, unseen > 0);
    if (unseen > 0) {
        setText(m_newQuesNum, RV_ITOA(unseen));
    }
}

void MissionReWindow::buildList()
{
    if (!m_content || !m_listLayer || !m_scrollView || !m_infoList) {
        return;
    }
    m_listHeight = 0;
    m_content->removeAllChildren();
    m_cells.clear();
    m_rowTops.clear();
    m_rowHeights.clear();
    m_rowNew.clear();
    // Every row is measured now; a cell is made only once its row comes into view, so that a list of hundreds
    // of dialogs shows at once.
    if (!m_measure) {
        // Made once, without a record, and kept for later lists; it is never added to the page.
        m_measure = MissionReviewCell::create(nullptr);
    }
    for (engine::Ref* object : *m_list) {
        const auto* record = dynamic_cast<engine::Dictionary*>(object);
        const float height = m_measure ? m_measure->heightFor(record) : 0;
        // A row's top is the sum of the heights before it: heights 200, 300 and 250 give tops 0,
        // 200 and 500, and a list height of 750.
        m_rowTops.push_back(m_listHeight);
        m_rowHeights.push_back(height);
        // 1 is new, 0 is seen, and -1 stands for a record without the mark. It is kept apart
        // because the record itself is changed before most rows get their cell.
        m_rowNew.push_back(has(record, kNewKey) ? (isNew(record) ? 1 : 0) : -1);
        m_listHeight += height;
    }
    // An empty slot means that the row has no cell yet. The slots are needed before the offset is
    // set, since setting it may report a scroll and so run showRowsNearView.
    m_cells.resize(m_rowTops.size());
    const engine::Size view = m_infoList->getContentSize();
    if (m_listHeight <= view.height) {
        // A shorter list than the one before starts again at the top of the view.
        m_listLayer->setContentSize(view);
        m_content->setPositionY(view.height);
        m_scrollView->setContentOffset(engine::Vec2(0, 0), false);
        // Everything fits, so there is nothing to scroll.
        m_scrollView->setTouchEnabled(false);
        showRowsNearView();
        return;
    }
    m_listLayer->setContentSize(engine::Size(m_listLayer->getContentSize().width, m_listHeight));
    m_content->setPositionY(m_listLayer->getContentSize().height);
    // The offset is that of the layer's lower edge, so the list's start shows only with a negative
    // value: a list of 750 in a view of 600 gets 600 - 750 = -150. The layer must have its new
    // height by then.
    m_scrollView->setContentOffset(engine::Vec2(0, view.height - m_listLayer->getContentSize().height), false);
    m_scrollView->setTouchEnabled(true);
    // Makes the first cells without waiting for a scroll. A repeated call does no harm, because
    // rows that have a cell are passed over.
    showRowsNearView();
}

void MissionReWindow::scrollViewDidScroll(engine::ScrollView* /*view*/)
{
    showRowsNearView();
}

void MissionReWindow::showRowsNearView()
{
    if (!m_content || !m_listLayer || !m_scrollView || !m_infoList) {
        return;
    }
    const float view = m_infoList->getContentSize().height;
    // Where the list's top stands in the view.
    const float top = m_scrollView->getContentOffset().y + m_listLayer->getContentSize().height;
    for (size_t row = 0; row < m_cells.size(); ++row) {
        // Heights count up from the view's lower edge. With a view of 600, rows of 300 and the
        // list at its start, the tops lie at 600, 300, 0 and -300: three cells are made, the third
        // just touching the edge, and the loop ends at the fourth.
        const float rowTop = top - m_rowTops[row];
        // The row lies wholly above the view, but later ones may still be in it.
        if (rowTop - m_rowHeights[row] > view) {
            continue;
        }
        // Tops only sink from row to row, so all that follow are below the view too.
        if (rowTop < 0) {
            break;
        }
        // A cell once made stays until the next buildList, even when its row scrolls away.
        if (m_cells[row]) {
            continue;
        }
        auto* record = dynamic_cast<engine::Dictionary*>(m_list->objectAtIndex(row));
        MissionReviewCell* cell = MissionReviewCell::create(record);
        if (!cell) {
            continue;
        }
        // The mark as the list was built, before it was marked seen.
        if (m_rowNew[row] >= 0 && cell->getNewNode()) {
            cell->getNewNode()->setVisible(m_rowNew[row] == 1);
        }
        cell->setAnchorPoint(engine::Vec2(0.5F, 1));
        cell->setPosition(engine::Vec2(0, -m_rowTops[row]));
        m_content->addChild(cell);
        m_cells[row] = cell;
    }
}

void MissionReWindow::markAllSeen()
{
    for (engine::Ref* object : *m_list) {
        if (auto* record = dynamic_cast<engine::Dictionary*>(object)) {
            // Changes only the records held here and sends nothing. The key is also set on records
            // that came without it, so a later buildList takes them as seen instead of unmarked.
            record->setObject(engine::String::create("0"), kNewKey);
        }
    }
}

void MissionReWindow::sortByTime(engine::Array* records)
{
    if (!records) {
        return;
    }
    // The times are read once; the exchanges are those of the plain sort over the records.
    std::vector<int> times;
    times.reserve(records->count());
    for (engine::Ref* object : *records) {
        const auto* record = dynamic_cast<engine::Dictionary*>(object);
        // Anything that is not a dictionary sorts as time 0.
        times.push_back(record ? record->valueForKey(kTimeKey).intValue() : 0);
    }
    for (size_t i = 0; i < times.size(); ++i) {
        for (size_t j = i + 1; j < times.size(); ++j) {
            // Puts the newest first, and must swap the times along with the records or the two
            // would no longer match. Times 10, 30, 20 become 30, 10, 20 in the first round and 30,
            // 20, 10 in the second.
            if (times[i] < times[j]) {
                records->exchangeObjectAtIndex(i, j);
                std::swap(times[i], times[j]);
            }
        }
    }
}

void MissionReWindow::onCountryClickHandler()
{
    // The form needs nothing from the server, so it shows at once.
    m_currentTab = kFormTab;
    refreshPage();
}

void MissionReWindow::onUnionClickHandler()
{
    // The tab is only noted here. The former page stays up until the reply arrives and
    // getServerData calls refreshPage, which then reads this value.
    m_currentTab = kListTab;
    requestList();
}

void MissionReWindow::getServerData(engine::Ref* dialogs)
{
    // The old list goes first, so a notice that carries no array leaves an empty list. The posted
    // array must not be m_list itself, which would be empty by the time it is read.
    m_list->removeAllObjects();
    if (auto* posted = dynamic_cast<engine::Array*>(dialogs)) {
        for (engine::Ref* object : *posted) {
            // Keeps only dictionaries, the type that every later walk through the list casts to.
            if (dynamic_cast<engine::Dictionary*>(object)) {
                m_list->addObject(object);
            }
        }
    }
    // Sorted before the page is drawn, because buildList takes the rows in the list's order.
    sortByTime(m_list);
    refreshPage();
}

void MissionReWindow::getReadCallBack(engine::Ref* read)
{
    const auto* answer = dynamic_cast<engine::Dictionary*>(read);
    if (!answer) {
        return;
    }
    const std::string id = valueOf(answer, kIdKey);
    for (engine::Ref* object : *m_list) {
        auto* record = dynamic_cast<engine::Dictionary*>(object);
        // Ids are compared as texts, and the loop goes on after a match, so each record with that
        // id is marked as seen.
        if (record && valueOf(record, kIdKey) == id) {
            record->setObject(engine::String::create("0"), kNewKey);
        }
    }
}

void MissionReWindow::onPostBtnClickHandler()
{
    DceGMMail request;
    request.set_type(GMMailOp::Send);
    // The texts are copied into the request before the fields are emptied below. Their lengths are
    // not checked again here: the button is enabled only while both pass.
    request.set_title(m_titleField ? m_titleField->getText() : std::string());
    request.set_content(m_descriptionField ? m_descriptionField->getText() : std::string());
    NetManager::getInstance()->SendMessage(kMessageId<DceGMMail>, request, true);
    // Emptying a field tells its length, so both warnings show again and the button greys with them.
    if (m_titleField) {
        m_titleField->set_text("");
    }
    if (m_descriptionField) {
        m_descriptionField->set_text("");
    }
}

void MissionReWindow::getSendCallBack()
{
    RVUsualMeths::flyTip(kSentIcon, langText(kSentTitleKey), langText(kSentTextKey), kSentTipValue, 0, true,
                         kSentTipNumber);
}

void MissionReWindow::onEditTextEvent()
{
    // size() counts bytes, not letters: in UTF-8 a Chinese character counts as three. A missing
    // field counts as length 0.
    const bool titleShort = (m_titleField ? m_titleField->getText().size() : 0) < kTitleMinBytes;
    showIf(m_titleWarnLabel, titleShort);
    if (titleShort) {
        setText(m_titleWarnLabel,
                RegionalController::shared()->getLangForKey1(kTooShortKey, RV_ITOA(static_cast<int>(kTitleMinBytes))));
    }
    // The description only has to hold something. Without its field it counts as empty, which
    // keeps the button off.
    const bool descriptionEmpty = !m_descriptionField || m_descriptionField->getText().empty();
    showIf(m_desWarnLabel, descriptionEmpty);
    if (descriptionEmpty) {
        setText(m_desWarnLabel, RegionalController::shared()->getLangForKey1(
                                    kTooShortKey, RV_ITOA(static_cast<int>(kDescriptionMinChars))));
    }
    // Only a question that passes both checks can be sent, also after the fields were emptied.
    enableIf(m_sendBtn, !titleShort && !descriptionEmpty);
}
