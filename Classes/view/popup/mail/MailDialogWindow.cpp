/*
 * Shows one mail conversation as a scrolling table with an input field, and sends, keeps or marks
 * it read through PostController. The shared MailDataInfo is the source. setData turns its chats
 * into m_rowList, the table callbacks size and draw cells from that list, and refreshWindow or
 * refreshAddList reload the table when a notification arrives. Dragging past the oldest row
 * requests an older page, with m_pageRequest allowing one request at a time. init must build the
 * row list and measuring label before the table, while onEnter and onExit pair the observers and
 * carry the unsent draft to and from the record.
 */
#include "view/popup/mail/MailDialogWindow.h"
#include "view/popup/ListSpinner.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace {

constexpr int kSheetA = 505;
constexpr int kSheetB = 520;
constexpr int kBubbleSheet = 503;
constexpr int kPageShowType = 8;
constexpr int kWindowTouchPriority = -2;
constexpr int kTableTouchPriority = 1;
constexpr int kInputFontSize = 30;
constexpr float kMeasureSize = 24;
constexpr float kPullResistance = 5;
const engine::Vec2 kSaveNodeAt{600, -40};
const engine::Color3B kMeasureColour{47, 22, 0};

// Pairs a language code with the langText key of that language's displayed name.
struct ModLanguage {
    const char* code;
    const char* key;
};
constexpr ModLanguage kModLanguages[] = {
    {"en", "110805"}, {"fr", "110809"},      {"de", "110811"},      {"ru", "110812"}, {"ko", "110813"},
    {"th", "110818"}, {"ja", "110815"},      {"pt", "110810"},      {"es", "110808"}, {"tr", "110819"},
    {"id", "110820"}, {"zh-Hant", "110807"}, {"zh-Hans", "110806"},
};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

// Notifications that share refreshWindow as their handler. onEnter and onExit both loop over this
// list, so a name added here is registered and removed together.
constexpr std::string_view kObserved[] = {"mailPerson_Chat_Change", "mailListDelete", inputfield::kOpen,
                                          inputfield::kClose};

void tip(const std::string& text)
{
    RVUsualMeths::flyTip("quest_icon_1.png", "", text, 7, 0, false, INT_MAX);
}

} // namespace

MailDialogWindow::MailDialogWindow() = default;

MailDialogWindow::~MailDialogWindow()
{
    // The record leaves the map only when it has no messages and its pendingText is not empty.
    // onExit has already copied the input field into pendingText, so a field left blank keeps the
    // record in place.
    MailDataInfo* mail = m_mailInfo;
    if (!mail || (mail->chats && mail->chats->count() > 0) || mail->pendingText.empty()) {
        return;
    }
    // A conversation that never got a message goes with its window, unless the map holds another record by now.
    auto& mails = WorldData::shared()->mails;
    const auto found = mails.find(mail->uid);
    if (found != mails.end() && found->second.getObject() == mail) {
        mails.erase(found);
    }
}

bool MailDialogWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mailInfo = mail;
    RVReloadRes::do_resource_by_zpv_common_index(kSheetA, true);
    RVReloadRes::do_resource_by_zpv_common_index(kSheetB, true);
    // The bubbles are the chat's, in the mailbox's sheet: a conversation opened from elsewhere needs it too.
    RVReloadRes::do_resource_by_zpv_common_index(kBubbleSheet, true);
    // Balances the three loads above. The lambda captures nothing, so it does not depend on this
    // window's members when it runs.
    setCleanupFunction([] {
        RVReloadRes::do_resource_by_zpv_common_index(kSheetA, false);
        RVReloadRes::do_resource_by_zpv_common_index(kSheetB, false);
        RVReloadRes::do_resource_by_zpv_common_index(kBubbleSheet, false);
    });

    // The background: rows of five tiles from below the design screen up past the screen's top.
    if (engine::SpriteFrame* tile = RVReloadRes::load_resource("tongyong_di.png")) {
        engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create(tile->getTexture(), engine::SpriteBatchNode::kDefaultCapacity);
        const engine::Size size = tile->getOriginalSize();
        const float screen = engine::Director::getInstance().getWinSize().height;
        // The row loop steps by the height cut to an int. A height below 1 would give a step of 0
        // and the loop would never end.
        if (batch && size.height >= 1) {
            for (int y = -static_cast<int>(kDesignHeight); y < static_cast<int>(screen);
                 y += static_cast<int>(size.height)) {
                for (int i = 0; i < 5; ++i) {
                    engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(tile);
                    piece->setAnchorPoint({0, 1});
                    piece->setPosition({static_cast<float>(i) * size.width - 1, static_cast<float>(y)});
                    batch->addChild(piece);
                }
            }
            addChild(batch);
        }
    }

    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    // The list node takes up the extra window height: it moves down and grows by the same amount.
    // With 200 extra, y 120 and height 600 become -80 and 800. This has to come before the table
    // is created, because the table copies its view size from this node.
    const int extra = static_cast<int>(getWindowExtHeight());
    if (m_infoList) {
        m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(extra));
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({std::floor(size.width), std::floor(size.height) + static_cast<float>(extra)});
    }
    RVUsualMeths::setButtonLabelStr(m_sendBtn, langText("100101"));

    if (m_editNode) {
        m_inputField =
            RVInputFieldMultiLine::create(m_editNode->getContentSize(), "duihua_shurukuang.png", kInputFontSize);
        if (m_inputField) {
            m_inputField->setFontColor({58, 43, 28});
            m_inputField->setFontColor({0, 0, 0});
            m_inputField->setAnchorPoint({0, 0});
            m_inputField->set_line_number_vertical_center(1);
            m_inputField->set_cursor_vertical_center_height(24);
            m_inputField->setPosition({0, 0});
            m_inputField->setSwallowsTouches(true);
            m_inputField->setMoveFlag(true);
            m_inputField->setTouchPriority(1);
            m_editNode->addChild(m_inputField);
        }
    }
    // The row list and the measuring label come before the table, since the table's callbacks read
    // the list for counts and cells and the label for row heights.
    m_rowList = engine::Array::create();
    m_measureLabel = RVLabelTTF::create("", RVUsualMeths::getDefFontNameByLanguage(""), kMeasureSize);
    m_measureLabel->setColor(kMeasureColour);
    // The width is fixed to the bubble's wrap width and height 0 leaves the label free to grow, so
    // its content height is that of the wrapped text.
    m_measureLabel->setDimensions({MailDialogCell::kBubbleWrap, 0});

    if (m_infoList) {
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(kTableTouchPriority);
        m_tableView->setSwallowsTouches(false);
        m_tableView->setLimitEnabled(false);
        m_infoList->addChild(m_tableView);
    }
    m_title = nameWithAlliance();
    if (m_titleText) {
        m_titleText->setString(m_title);
        m_titleText->setVisible(false);
    }
    // Takes the node out of the layout so that onEnter can hang it in the HUD title, which it does
    // only for a node without a parent. The local reference keeps it alive through the removal,
    // and passing false leaves its actions and callbacks in place.
    if (m_saveNode) {
        const engine::RefPtr<engine::Node> keep(m_saveNode.getObject());
        m_saveNode->removeFromParentAndCleanup(false);
        m_saveNode->setPosition(kSaveNodeAt);
    }
    refreshWindow(nullptr);
    m_keyboardLift = 0;
    return true;
}

// Connects layout names to members and button handlers. A name the layout lacks can leave its
// member null, which is why the other methods test these members before use.
void MailDialogWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sendBtn", m_sendBtn);
    bind.member("m_editNode", m_editNode);
    bind.member("m_saveNode", m_saveNode);
    bind.member("m_titleText", m_titleText);
    bind.member("m_infoList", m_infoList);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.handler("onPostBtnClick", this, &MailDialogWindow::onPostBtnClickHandler);
    bind.handler("onAddSaveClick", this, &MailDialogWindow::onAddSaveClickHandler);
}

// Puts the alliance in brackets directly before the name: alliance ABC and name Tom give
// "(ABC)Tom", and no alliance gives "Tom". Without a record the result is empty.
std::string MailDialogWindow::nameWithAlliance() const
{
    const MailDataInfo* mail = m_mailInfo;
    if (!mail) {
        return {};
    }
    return (mail->alliance.empty() ? std::string() : "(" + mail->alliance + ")") + mail->showName;
}

// Looks for an exact match, so "EN" or plain "zh" finds no row. Such codes, and an empty one, fall
// back to the same key as "en".
std::string MailDialogWindow::getModLangeage(const std::string& code)
{
    for (const ModLanguage& row : kModLanguages) {
        if (code == row.code) {
            return langText(row.key);
        }
    }
    return langText("110805");
}

void MailDialogWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Rebuilt from the record on each entry, so the "[Mod]" prefix and language suffix added below
    // do not pile up when the window is entered again.
    m_title = nameWithAlliance();
    // Restores the draft that readDialogContent stored in the record when a window on this
    // conversation last exited.
    if (m_inputField && m_mailInfo) {
        m_inputField->set_text(m_mailInfo->pendingText);
    }
    if (m_mailInfo && m_mailInfo->type == mail_type::kGmConversation && !WorldData::shared()->playerInfo.isMime()) {
        m_title = "[Mod] " + m_title + " [" + getModLangeage(m_mailInfo->modLanguage) + "]";
    }
    setWindowTitleName(m_title, "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        // The parent test prevents adding a node that already hangs somewhere. onExit detaches it
        // again, so a later entry passes this test.
        if (m_saveNode && hud->m_inUiTitle && !m_saveNode->getParent()) {
            hud->m_inUiTitle->addChild(m_saveNode);
        }
        hud->showPopupViewWithType(kPageShowType);
    }
    for (std::string_view name : kObserved) {
        bus()->addObserver(
            this, [this](engine::Ref* object) { refreshWindow(object); }, name);
    }
    bus()->addObserver(
        this, [this](engine::Ref* object) { refreshAddList(object); }, "mailListAdd");
    bus()->addObserver(
        this, [this](engine::Ref* object) { refreshByFirstTalkHandler(object); }, "mailpersonrefresh");
    bus()->addObserver(
        this, [this](engine::Ref* object) { pageAnswered(object); }, notice_mail::kPageAnswered);
    bus()->addObserver(
        this, [this](engine::Ref*) { popupCloseEventDeal(); }, "msg_popup_close_event");
    claimTouches(kWindowTouchPriority, false);
}

// Undoes onEnter. An observer added there needs its removal here, because the callbacks capture
// this window.
void MailDialogWindow::onExit()
{
    for (std::string_view name : kObserved) {
        bus()->removeObserver(this, name);
    }
    bus()->removeObserver(this, "mailListAdd");
    bus()->removeObserver(this, "mailpersonrefresh");
    bus()->removeObserver(this, notice_mail::kPageAnswered);
    bus()->removeObserver(this, "msg_popup_close_event");
    if (m_saveNode && m_saveNode->getParent()) {
        // Holds the node while it is detached from the HUD title, so that it survives and can be
        // attached on the next entry.
        const engine::RefPtr<engine::Node> keep(m_saveNode.getObject());
        m_saveNode->removeFromParentAndCleanup(false);
    }
    // Runs while the input field still exists, as the draft is read from it.
    readDialogContent();
    BasePopWindow::onExit();
}

// --- rows --------------------------------------------------------------------------------------------------------

void MailDialogWindow::setData()
{
    // Rebuilds the list from nothing, so calling this repeatedly adds no duplicates. Callers must
    // reload the table afterwards for cells to match the new rows.
    m_rowList->removeAllObjects();
    MailDataInfo* mail = m_mailInfo;
    engine::Array* lines = mail ? mail->chats.getObject() : nullptr;
    // With 12 messages loaded of a total of 30, a placeholder takes row 0 and the messages follow
    // from row 1. Once the loaded count reaches the total, the placeholder is gone and messages
    // start at row 0.
    m_hasMore = lines && static_cast<int>(lines->count()) < mail->totalNum;
    if (m_hasMore) {
        engine::RefPtr<MailsChatBoxInfo> placeholder = MailsChatBoxInfo::create();
        placeholder->type = MailsChatBoxInfo::kKindLoadMore;
        m_rowList->addObject(placeholder.get());
    }
    if (!lines) {
        return;
    }
    const MailsChatBoxInfo* reference = nullptr;
    for (unsigned i = 0; i < lines->count(); ++i) {
        auto* line = dynamic_cast<MailsChatBoxInfo*>(lines->objectAtIndex(i));
        if (!line) {
            continue;
        }
        // The gap is measured from the last line that showed its time, not from the previous line.
        // For lines spaced 0.6 of kTimeGap apart, the first shows its time, the second does not,
        // and the third, at 1.2, does and becomes the new reference.
        if (!reference || line->createTime - reference->createTime > kTimeGap) {
            line->showTime = true;
            reference = line;
        } else {
            line->showTime = false;
        }
        m_rowList->addObject(line);
    }
}

float MailDialogWindow::textHeight(const std::string& text)
{
    // Measured once by the one measuring label: a refresh of a long conversation, or a conversation opened again,
    // lays out only the texts it has not met.
    static std::unordered_map<std::string, float> measured;
    // The font name is part of the key because the same text can wrap differently in another font.
    const std::string key = m_measureLabel->getFontName() + '\n' + text;
    if (const auto found = measured.find(key); found != measured.end()) {
        return found->second;
    }
    // The cache outlives the window, so it is capped. When full it is emptied completely, and
    // texts are then measured again as they are met.
    if (measured.size() >= kMeasuredTexts) {
        measured.clear();
    }
    m_measureLabel->setString(text);
    const float height = std::floor(m_measureLabel->getContentSize().height * m_measureLabel->getOriginScaleY());
    measured.emplace(key, height);
    return height;
}

// Computes the height the table reserves for a line. It reads showTime, so setData must have run
// first, and it must stay in step with what MailDialogCell draws, or rows overlap or leave gaps.
float MailDialogWindow::rowHeight(const MailsChatBoxInfo* line)
{
    const float extra = line->showTime ? 35 : 0;
    float h = textHeight(line->contents) + MailDialogCell::kBubbleExtra;
    // The side is the one the cell draws the line on. By the sender's id alone, an own invitation or answer card of
    // type 1 would be sized as an own line while the cell draws it on the other side, 190 or 50 points too short.
    if (MailDialogCell::isOwnLine(line)) {
        if (line->subType == 2) {
            h += MailDialogCell::kCardHeight;
        }
    } else if (line->subType == 2 || line->subType == 3) {
        h += MailDialogCell::kButtonsHeight;
    } else if (line->subType == 1) {
        h += MailDialogCell::kInviteHeight;
    } else if (line->subType == 4) {
        h += MailDialogCell::kCardHeight;
    }
    // The minimum applies to the bubble part only, and the time strip and the 50 points of spacing
    // come on top. If h is 300 and kBaseHeight is smaller, a line showing its time gets 35 + 300 +
    // 50 = 385.
    return extra + std::max(h, MailDialogCell::kBaseHeight) + 50;
}

engine::Size MailDialogWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    // The placeholder has no message text to measure, so it gets a fixed height. The test relies
    // on setData putting it at row 0.
    if (idx == 0 && m_hasMore) {
        return {kRowWidth, kLoadMoreHeight};
    }
    const auto* line =
        idx < m_rowList->count() ? dynamic_cast<MailsChatBoxInfo*>(m_rowList->objectAtIndex(idx)) : nullptr;
    return {kRowWidth, line ? rowHeight(line) : 0};
}

unsigned MailDialogWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_rowList->count();
}

engine::TableViewCell* MailDialogWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_rowList->count()) {
        return nullptr;
    }
    auto* line = dynamic_cast<MailsChatBoxInfo*>(m_rowList->objectAtIndex(idx));
    const int index = static_cast<int>(idx);
    // A recycled cell still holds another row's content, so it gets the line, the record and the
    // index afresh. A new cell is made only when none can be reused.
    if (auto* reused = dynamic_cast<MailDialogCell*>(table->dequeueCell())) {
        reused->setData(line, m_mailInfo, index);
        return reused;
    }
    return MailDialogCell::create(line, m_mailInfo.getObject(), index);
}

// --- refresh -----------------------------------------------------------------------------------------------------

void MailDialogWindow::resizeTableView()
{
    if (!m_tableView || !m_infoList) {
        return;
    }
    // Starts from the list node's full size instead of the current view size, so repeated calls do
    // not shrink the table further. With an area 700 high and a lift of 300, editing gives 400 and
    // closing the input gives 700 again.
    const engine::Size area = m_infoList->getContentSize();
    const bool editing = m_inputField && m_inputField->get_is_editing();
    m_tableView->setViewSize({m_tableView->getViewSize().width, editing ? area.height - m_keyboardLift : area.height});
}

void MailDialogWindow::refreshWindow(engine::Ref* object)
{
    // Zero means the keyboard height is not known yet. The first notification carrying a
    // dictionary supplies it, and a non-zero value is kept from then on. The cast yields null for
    // a null or different object, which leaves the lift alone.
    if (m_keyboardLift == 0) {
        if (auto* info = dynamic_cast<engine::Dictionary*>(object)) {
            m_keyboardLift = info->valueForKey(inputfield::kAdjustHeightKey).floatValue();
        }
    }
    resizeTableView();
    const bool kept = m_mailInfo && m_mailInfo->save != 0;
    if (m_unSaveBtn) {
        m_unSaveBtn->setVisible(kept);
    }
    if (m_addSaveBtn) {
        m_addSaveBtn->setVisible(!kept);
    }
    setData();
    if (!m_tableView) {
        return;
    }
    engine::Node* container = m_tableView->getContainer();
    // The offset is read before the reload, which may move the content. A table without cells has
    // no position worth keeping and starts from 0.
    const bool hadCells = container && container->getChildrenCount() > 0;
    engine::Vec2 offset = hadCells ? m_tableView->getContentOffset() : engine::Vec2(0, 0);
    m_tableView->reloadData();
    const float low = m_tableView->minContainerOffset().y;
    const float high = m_tableView->maxContainerOffset().y;
    // When the content is shorter than the view, low can exceed high, and std::clamp needs ordered
    // bounds. With low 500 and high 0 both bounds become 0; with low -400 and high 0, an offset of
    // -900 becomes -400.
    offset.y = std::clamp(offset.y, std::min(low, high), high);
    // While the player types, the table stays at its maximum offset, whatever position it had
    // before.
    if (m_inputField && m_inputField->get_is_editing()) {
        offset.y = high;
    }
    m_tableView->setContentOffset(offset, false);
}

void MailDialogWindow::refreshAddList(engine::Ref* object)
{
    // Comes before the count is looked at, so a notification with no new messages also frees the
    // way for the next request.
    m_pageRequest.clear();
    setData();
    removeLoadingAnimation();
    if (!m_tableView) {
        return;
    }
    float y = std::floor(m_tableView->getContentOffset().y);
    const auto* count = dynamic_cast<engine::Integer*>(object);
    if (!count || count->getValue() == 0) {
        return;
    }
    m_tableView->reloadData();
    const float low = std::floor(m_tableView->minContainerOffset().y);
    const float high = std::floor(m_tableView->maxContainerOffset().y);
    // Keeps the old position if the new range allows it. If the minimum was -400, the pull reached
    // -450 and the older rows lower the minimum to -1400, the offset stays at -450 and does not
    // jump to the new top.
    y = std::clamp(y, std::min(low, high), high);
    m_tableView->setContentOffset({0, y}, false);
}

// Swaps in the given record without rebuilding rows; the table shows its messages after the next
// refresh. Objects of another type are ignored.
void MailDialogWindow::refreshByFirstTalkHandler(engine::Ref* object)
{
    if (auto* mail = dynamic_cast<MailDataInfo*>(object)) {
        m_mailInfo = mail;
    }
}

// --- pulling for older messages ----------------------------------------------------------------------------------

bool MailDialogWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Turns bouncing back on after onTouchEnded switched it off for a page request.
    if (m_tableView) {
        m_tableView->setBounceable(true);
    }
    m_touchStart = touch->getLocation();
    // The touch is claimed only while older messages remain, since dragging for another page is
    // its sole use here.
    return m_hasMore;
}

void MailDialogWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_hasMore || !m_tableView) {
        return;
    }
    const float off = m_tableView->getContentOffset().y;
    m_pullLimitY = m_tableView->minContainerOffset().y;
    if (off > m_pullLimitY) {
        return;
    }
    // Past the edge the list follows at a fifth of the finger's movement: dragging 200 points down
    // puts the offset 40 below the limit. Reaching kPullDistance therefore takes a drag of about
    // five times that length.
    m_tableView->setContentOffset({0, m_pullLimitY + (touch->getLocation().y - m_touchStart.y) / kPullResistance},
                                  false);
    if (off < std::floor(m_pullLimitY) - kPullDistance) {
        // Only the rows in sight exist: the placeholder may have none.
        if (engine::TableViewCell* first = m_tableView->cellAtIndex(0)) {
            if (auto* hint = dynamic_cast<RVLabel*>(first->getChildByTag(MailDialogCell::kHintTag))) {
                hint->setVisible(true);
                hint->setString(langText("160005"));
            }
        }
    }
}

void MailDialogWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (!m_hasMore || !m_tableView) {
        return;
    }
    m_pullLimitY = m_tableView->minContainerOffset().y;
    m_pullOffsetY = m_tableView->getContentOffset().y;
    // One page at a time: a second request for the same page would bring its messages twice.
    if (m_pageRequest.isOut()) {
        return;
    }
    if (m_pullOffsetY < std::floor(m_pullLimitY) - kPullDistance) {
        addLoadingAnimation();
        // Bouncing stays off until the next touch begins.
        m_tableView->setBounceable(false);
        // A delay of 0 leaves the request to the scheduler instead of sending it inside the touch
        // callback. The target method checks m_pageRequest again, as another request may have gone
        // out in between.
        scheduleOnce(&MailDialogWindow::sendReloadMoreMailReq, 0);
    }
}

void MailDialogWindow::sendReloadMoreMailReq(float /*unused*/)
{
    if (m_pageRequest.isOut()) {
        return;
    }
    addLoadingAnimation();
    MailDataInfo* mail = m_mailInfo;
    if (!mail) {
        return;
    }
    const int loaded = mail->chats ? static_cast<int>(mail->chats->count()) : 0;
    // Marked before the call, so an answer handled during the call already finds the request
    // registered.
    m_pageRequest.markNext();
    // The second argument is the loaded count divided by ten, rounded down: 20 or 25 loaded
    // messages give 2, and none give 0.
    PostController::getInstance()->reloadPostDialogMore(PostController::mailIdValue(mail->uid), loaded / 10);
}

void MailDialogWindow::pageAnswered(engine::Ref* object)
{
    // A refused or empty page brings no message, so the answer itself is what ends the wait.
    if (const auto* index = dynamic_cast<engine::Integer*>(object)) {
        m_pageRequest.answered(index->getValue());
    }
}

void MailDialogWindow::addLoadingAnimation()
{
    // Removing the old spinner first keeps at most one on the list, although a single pull calls
    // this twice: on release and again when the request is sent.
    removeLoadingAnimation();
    if (!m_infoList) {
        return;
    }
    m_loadingSprite = addListSpinner(m_infoList);
}

void MailDialogWindow::removeLoadingAnimation()
{
    if (m_loadingSprite) {
        m_loadingSprite->removeFromParentAndCleanup(true);
        m_loadingSprite = nullptr;
    }
}

// --- sending and keeping -----------------------------------------------------------------------------------------

std::string MailDialogWindow::summaryOf(const std::string& text)
{
    if (RV_UTF8Utils::getStrLen(text) > kSummaryLength) {
        return RVUsualMeths::subStrByUTF8(text, 0, kSummaryLength) + "...";
    }
    return text;
}

void MailDialogWindow::onPostBtnClickHandler()
{
    if (!m_inputField) {
        return;
    }
    // The text is sent before the field is cleared, since it is read from there. Reopening the
    // input at the end leaves it ready for the next message.
    sendMessage(m_inputField->getText());
    m_inputField->set_text("");
    m_inputField->close_IME();
    m_inputField->openIME();
}

void MailDialogWindow::sendMessage(const std::string& text)
{
    MailDataInfo* mail = m_mailInfo;
    if (!mail) {
        return;
    }
    const std::string summary = summaryOf(text);
    if (mail->type == mail_type::kChatRoom) {
        // A talking room's record is filed under its room key, which it keeps as its id: that id names the room.
        if (!mail->uid.empty()) {
            PostController::getInstance()->sendTalkingRoomMsg(text, mail->uid);
        }
        return;
    }
    const PlayerDataInfo& me = WorldData::shared()->playerInfo;
    std::string name;
    std::string alliance;
    std::string target;
    // If the record's sender is the player, the post carries the alliance id and an empty target.
    // Otherwise it carries the other side's name and id, and the alliance stays empty.
    if (mail->fromUid == me.uid) {
        name = langText("160500");
        alliance = me.getAllianceId();
    } else {
        name = mail->showName;
        target = mail->fromUid;
    }
    // A missing list counts the same as an empty one, so either marks this as the conversation's
    // first message.
    const bool first = !mail->chats || mail->chats->count() == 0;
    PostController::getInstance()->sendPost(name, summary, text, alliance, mail->uid, first, mail->type, target, 0, "",
                                            true);
    // Drops the stored draft once its text is sent. onExit later overwrites it with whatever the
    // field holds by then.
    mail->pendingText.clear();
}

void MailDialogWindow::onAddSaveClickHandler()
{
    MailDataInfo* mail = m_mailInfo;
    if (!mail || !mail->chats || mail->chats->count() == 0) {
        return;
    }
    PostController* posts = PostController::getInstance();
    const bool kept = mail->save == 1;
    posts->sendSavePostRequest(!kept, mail->uid);
    // The flag, tip and buttons change at once, without waiting for the server's answer. With save
    // at 1, the request carries false, save becomes 0 and the add button appears.
    mail->save = kept ? 0 : 1;
    tip(langText(kept ? "160016" : "160015"));
    if (m_addSaveBtn) {
        m_addSaveBtn->setVisible(kept);
    }
    if (m_unSaveBtn) {
        m_unSaveBtn->setVisible(!kept);
    }
}

void MailDialogWindow::readDialogContent()
{
    MailDataInfo* mail = m_mailInfo;
    if (!mail) {
        return;
    }
    // Stores the draft before the unread test, so it is kept even when there is nothing to mark as
    // read.
    if (m_inputField) {
        mail->pendingText = m_inputField->getText();
    }
    if (mail->unread <= 0) {
        return;
    }
    PostController::getInstance()->notyfyReadPost(mail->uid, 0);
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    if (mail->type == mail_type::kPersonal || mail->type == mail_type::kGmConversation) {
        // The counter stops at zero: with 3 counted and 5 unread in this record, it becomes 0, not
        // -2.
        counts.unreadCategory5 = std::max(0, counts.unreadCategory5 - mail->unread);
    } else {
        counts.unreadCategory0 -= mail->unread;
    }
    // Reset only after the counters have used it. A second exit then returns early and subtracts
    // nothing twice. The notification follows last, so its listeners read the updated numbers.
    mail->unread = 0;
    bus()->postNotification("mailListChange", nullptr);
}
