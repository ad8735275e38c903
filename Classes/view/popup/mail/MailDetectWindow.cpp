/*
 * Fills one scrolled page from a mail record: a stack of report sections or, for a mail of the
 * scouted type, a single row. init builds the frame and the scroll view, then draws at once if the
 * mail's content has been read and otherwise asks for it, in which case the notifications
 * subscribed in onEnter lead to the draw. Drawing goes through refreshView, which empties the
 * content node and rebuilds it while the shared m_cursor runs downward from 0, so the negated
 * cursor is the page height. The window takes the touches itself and passes a tap on to the player
 * row under it.
 */
#include "view/popup/mail/MailDetectWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/DetectSectionCells.h"
#include "view/popup/mail/ReportMailActions.h"
#include "view/popup/mail/ReportPage.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include "DceChat.pb.h"
#include "MessageTable.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kKeepSheet = 520;

constexpr int kAllianceChannel = 2;
constexpr int kSharedScout = 4;
// The mail type for which refreshView draws one row in place of the report's sections.
constexpr int kScouted = 8;
constexpr int kBottomMargin = 3;

} // namespace

MailDetectWindow::MailDetectWindow() = default;

MailDetectWindow::~MailDetectWindow() = default;

// Fails only when the base window does. A layout that cannot be loaded still leaves an open
// window, sized to the whole screen.
bool MailDetectWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kSheet);
    // The pictures below lie in sheets of their own, which the report would otherwise only find when a page beneath
    // it happened to hold them, showing blanks where nothing does. The keep toggle's pictures:
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    // Troop numerals and the tower picture.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 500);
    holdSheet("Zpv_Imperial/Zpv_Imperial_%d.plist", 22);
    m_cursor = 0;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    // Has to exist before refreshView can run, because that method uses the node without a null
    // check.
    m_contentNode = engine::Node::create();
    // The title stays blank until refreshView picks one, as the text depends on the mail's type.
    if (m_mailTitle) {
        m_mailTitle->setString("");
    }
    if (m_timeText) {
        m_timeText->setString("");
    }
    // A general heading that onEnter replaces with the mail's showName.
    setWindowTitleName(langText("160010"), "");
    report_page::showDate(m_timeText, mail);
    // The fitting is handed m_listContainer, and the scroll view is then built on that same node,
    // so the fitting goes first.
    report_page::fitToScreen(m_buildBG, {m_bg, m_listContainer}, m_downNode);
    m_scrollView = report_page::addScrollView(m_listContainer, m_contentNode, {0, 0});
    claimTouches(1, false);
    if (mail && mail->contentRead) {
        refreshView();
    } else {
        getData();
    }
    return true;
}

void MailDetectWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_mailTitle", m_mailTitle);
    bind.member("m_timeText", m_timeText);
    bind.member("m_downNode", m_downNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_bg", m_bg);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_shareBtn", m_shareBtn);
    bind.handler("onDeleteClick", this, &MailDetectWindow::onDeleteClick);
    bind.handler("onAddSaveClick", this, &MailDetectWindow::onAddSaveClick);
    bind.handler("onShareClick", this, &MailDetectWindow::onShareClick);
}

void MailDetectWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Redraws without testing the read flag, unlike the observer below. Together with init's own
    // draw this means refreshView can run several times for one window.
    observeUntilExit("mailContentRead", &MailDetectWindow::refreshView);
    // The read reply ends with this one; the list fills once this mail's content is in.
    observeUntilExit("MAILNEW_DATA_BACK", &MailDetectWindow::contentArrived);
    if (m_mail) {
        setWindowTitleName(m_mail->showName, "");
    }
}

void MailDetectWindow::getData()
{
    report_page::readContent(m_mail);
}

void MailDetectWindow::contentArrived()
{
    // The notification does not say here which mail it is for, so the flag on the window's own
    // record decides whether there is anything to draw.
    if (m_mail && m_mail->contentRead) {
        refreshView();
    }
}

engine::Dictionary* MailDetectWindow::report() const
{
    // A borrowed pointer into the record that m_mail holds, and null when there is no mail.
    // shareText accepts null.
    return m_mail ? m_mail->detectInfo.getObject() : nullptr;
}

void MailDetectWindow::refreshView()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    // A second run builds the page again rather than stacking it twice.
    m_contentNode->removeAllChildren();
    m_contentNode->setPosition({0, 0});
    m_cursor = 0;

    report_actions::showSaveButtons(mail, m_addSaveBtn, m_unSaveBtn);
    // Runs after showSaveButtons, so whatever that call made visible is hidden again for a mail
    // opened from chat.
    if (mail->openedFromChat) {
        for (engine::ControlButton* button :
             {m_addSaveBtn.getObject(), m_unSaveBtn.getObject(), m_deleteBtn.getObject(), m_shareBtn.getObject()}) {
            if (button) {
                button->setVisible(false);
            }
        }
    }
    if (mail->type == kScouted) {
        if (DetectedByPlayerCell* row = DetectedByPlayerCell::create(mail)) {
            // The row is placed at -460 and the cursor set to the same depth, which gives a height
            // of 460 and a scrolled area of 463 below. If the row cannot be created, the cursor
            // stays at 0.
            m_cursor = -kHeadRowDepth;
            row->setPosition({0, static_cast<float>(-kHeadRowDepth)});
            m_contentNode->addChild(row);
        }
        if (m_mailTitle) {
            m_mailTitle->setString(mail->title);
        }
        if (m_shareBtn) {
            m_shareBtn->setVisible(false);
        }
    } else {
        // The sections are stacked by the cursor, so the order of these calls is their order down
        // the page. Fort and tower are added only when the report has an entry for them.
        addPlayerInfo();
        addResourceInfo();
        addCityDefence();
        addSelfHeroInfo();
        addAllianceHelpInfo();
        if (dict_read::has(report(), "fort")) {
            addFortInfo();
        }
        if (dict_read::has(report(), "tower")) {
            addTowerInfo();
        }
        // Leaves a gap under the last section: a cursor at -1000 goes to -1020, for a height of
        // 1020.
        m_cursor -= 20;
        if (m_mailTitle) {
            m_mailTitle->setString(langText("160800"));
        }
    }
    // The scrolled area reaches a little below the last section's frame.
    const int height = -m_cursor;
    report_page::placeContent(m_scrollView, m_listContainer, m_contentNode, static_cast<float>(height),
                              static_cast<float>(height + kBottomMargin));
}

// --- actions -------------------------------------------------------------------------------------------------------

std::string MailDetectWindow::shareText(const engine::Dictionary* report)
{
    const auto* user = report ? report->objectAs<engine::Dictionary>("user") : nullptr;
    // With no report, or none with a user entry, the text is returned without a name filled in.
    if (!user) {
        return langText("230678");
    }
    std::string name = dict_read::text(user, "name");
    const std::string abbr = dict_read::text(user, "abbr");
    // A tag "ABC" and a name "Rex" give "(ABC)Rex"; with an empty tag the name stands alone,
    // without brackets.
    if (!abbr.empty()) {
        name = "(" + abbr + ")" + name;
    }
    return RegionalController::shared()->getLangForKey1("230678", name);
}

void MailDetectWindow::onShareClick()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    const int64_t now = WorldData::shared()->getWorldTime();
    const int64_t remaining = mail->nextShareTime - now;
    // The stored time itself still blocks. A share at 1000 sets 1599: straight after it 599
    // remain, and 599 / 60 + 1 truncates to 10 minutes; at 1599 the tip says 1 minute, and 1600 is
    // the first time that passes.
    if (remaining >= 0) {
        const int minutes = std::max(1, static_cast<int>(static_cast<double>(remaining) / 60.0 + 1));
        RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey1("230651", std::to_string(minutes)),
                             7.0F, 0.0F, false, INT_MAX);
        return;
    }
    DceChat request;
    request.set_type(kAllianceChannel);
    request.set_subtype(kSharedScout);
    request.set_language(RVUsualMeths::getLanguageFlag(RegionalController::shared()->getLanguageFileName()));
    request.set_content(shareText(report()));
    request.set_mailid(std::atoi(mail->uid.c_str()));
    NetManager::getInstance()->SendMessage(kMessageId<DceChat>, request, true);
    // Set as soon as the request is handed over, without waiting for a reply. It is kept on the
    // mail, so the wait does not depend on this window staying open.
    mail->nextShareTime = now + kShareCoolDown;
}

void MailDetectWindow::onDeleteClick()
{
    // The callback holds its own reference, so the window still exists when the player confirms
    // later.
    const engine::RefPtr<MailDetectWindow> self(this);
    report_actions::deleteClick(m_mail, this, [self] { self->onOkDeleteMail(); });
}

void MailDetectWindow::onOkDeleteMail()
{
    report_actions::confirmedDelete(m_mail);
}

void MailDetectWindow::onAddSaveClick()
{
    report_actions::saveToggle(m_mail, m_addSaveBtn, m_unSaveBtn);
}

// --- touches -------------------------------------------------------------------------------------------------------

bool MailDetectWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    return isNodeContainTouch(m_listContainer, touch);
}

void MailDetectWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    if (!isNodeContainTouch(m_listContainer, touch)) {
        return;
    }
    // Only vertical travel counts, and the cast drops the fraction: 20.9 becomes 20 and is still a
    // tap, while 21 is taken as scrolling.
    if (static_cast<int>(std::fabs(touch->getLocation().y - touch->getStartLocation().y)) > kTapTravel) {
        return;
    }
    // The window and the rows found are held by reference before a row is called, as cellTouch may
    // close the window and release the very nodes in use here.
    const engine::RefPtr<MailDetectWindow> self(this);
    std::vector<engine::RefPtr<DetectPlayerInfoCell>> rows;
    for (engine::Node* child : m_contentNode->getChildren()) {
        if (auto* row = dynamic_cast<DetectPlayerInfoCell*>(child); row && isNodeContainTouch(row, touch)) {
            rows.emplace_back(row);
        }
    }
    // A tap on a position closes every window: one row answers, and the window may be gone after it.
    if (!rows.empty()) {
        rows.front()->cellTouch(touch);
    }
}
