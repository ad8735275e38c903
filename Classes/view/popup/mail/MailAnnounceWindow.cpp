/*
 * Shows one announcement mail as a popup and decides what its action button does. init builds the
 * window, then draws a mail whose text has been read or asks the server for the text.
 * refreshWindow picks the button mode and sets the text and the reward rows, lowering
 * m_contentBottom by the space they take; placeContent turns that total into the scroll height and
 * has to run after it. Collecting and keeping change the mail record at once, without waiting for
 * a reply.
 */
#include "view/popup/mail/MailAnnounceWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "view/popup/mail/ReportMailActions.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kKeepSheet = 520;
constexpr int kGoods = 7;
constexpr int kGeneral = 8;
constexpr int kEquip = 14;
// Rows up to this number add nothing to the scroll height; six rows add 2 * 98 = 196.
constexpr int kRowsBeforeScroll = 4;
constexpr int kRewardGap = 50;
const engine::Color3B kCollected{90, 85, 81};
const engine::Color3B kNameColour{125, 98, 63};
const engine::Color3B kCountColour{156, 18, 0};
constexpr const char* kBlanks = "                  ";

// Keeps empty parts: "a,,b" gives three parts, and an empty text gives one empty part, not none,
// so refreshWindow tests for an empty reward text first.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

void hint(const std::string& icon, const std::string& text)
{
    RVUsualMeths::flyTip(icon, "", text, 7, 0, false, INT_MAX);
}

// Scales by width and keeps the proportions: 196 wide asked for 98 gives scale 0.5. A node with no
// width is left alone, which avoids a division by zero.
void scaleToWidth(engine::Node* node, float width)
{
    const float own = node->getContentSize().width;
    if (own > 0) {
        node->setScale(width / own);
    }
}

bool busy()
{
    return PopupWindowManager::getInstance()->getPlayingInAnim();
}

} // namespace

MailAnnounceWindow::MailAnnounceWindow() = default;
MailAnnounceWindow::~MailAnnounceWindow() = default;

// "1.2.3" gives 1 * 10000 + 2 * 100 + 3 = 10203 and "1.10.0" gives 11000, which ranks higher, as a
// comparison of the texts would not. The order holds while the second and third parts stay below
// 100; parts after the third are ignored.
int MailAnnounceWindow::versionCode(const std::string& version)
{
    const std::vector<std::string> parts = split(version, '.');
    if (parts.size() < 3) {
        return -1;
    }
    return std::atoi(parts[0].c_str()) * 10000 + std::atoi(parts[1].c_str()) * 100 + std::atoi(parts[2].c_str());
}

std::string MailAnnounceWindow::shownText(const std::string& text)
{
    std::string shown = text + kBlanks;
    for (size_t at = shown.find('\r'); at != std::string::npos; at = shown.find('\r', at)) {
        // "a\r\nb" becomes "a\n b": two characters go and two come in. Thanks to the blanks added
        // above, a carriage return at the very end of the mail text still has a character after it
        // to replace.
        shown.replace(at, at + 1 < shown.size() ? 2 : 1, "\n ");
        at += 2;
    }
    return shown;
}

bool MailAnnounceWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    // The keep toggle's pictures: the announcement may open over a page that has not loaded them, and the toggle
    // would then show blanks.
    RVReloadRes::do_resource_by_zpv_common_index(kKeepSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kKeepSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    m_contentNode = engine::Node::create();
    setWindowTitleName(langText("102996"), "");
    if (m_mail) {
        if (m_timeText) {
            m_timeText->setString(RVUsualMeths::timeStampToDate(m_mail->createTime));
        }
        if (m_titleText) {
            m_titleText->setString(RegionalController::shared()->getLangForKey1("114107", m_mail->version));
        }
    }
    if (m_rewardTitleText) {
        m_rewardTitleText->setString(langText("114109"));
    }
    RVUsualMeths::setButtonLabelStr(m_deleteBtn, langText("200009"));
    if (m_updateTitle) {
        m_updateTitle->setString(langText("114108"));
    }

    // The change in height made by changeShowBgHeight. If the background goes from 700 to 900,
    // extra is 200: the list area and the back panel grow by 200, and m_downNode moves down by
    // 200.
    int extra = 0;
    if (m_buildBG) {
        const int before = static_cast<int>(m_buildBG->getContentSize().height);
        changeShowBgHeight(m_buildBG);
        extra = static_cast<int>(m_buildBG->getContentSize().height) - before;
    }
    for (engine::Node* node : {m_listContainer.getObject(), static_cast<engine::Node*>(m_bg.getObject())}) {
        if (!node) {
            continue;
        }
        engine::Size size = node->getContentSize();
        size.height += static_cast<float>(extra);
        if (auto* panel = dynamic_cast<engine::Scale9Sprite*>(node)) {
            panel->setPreferredSize(size);
        } else {
            node->setContentSize(size);
        }
    }
    if (m_downNode) {
        m_downNode->setPositionY(m_downNode->getPositionY() - static_cast<float>(extra));
    }

    // Made after the resize above, because the view copies the container's size at this moment.
    if (m_listContainer) {
        m_scrollView = engine::ScrollView::create(m_listContainer->getContentSize(), nullptr);
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        m_scrollView->setAnchorPoint({0, 0});
        m_listContainer->addChild(m_scrollView);
    }
    if (m_moveNode && m_totalNode) {
        // Holds a reference during the removal, since the parent's could be the last other one.
        // Cleanup is off because the node moves straight on into the content node.
        const engine::RefPtr<engine::Node> keep(m_moveNode.getObject());
        m_moveNode->removeFromParentAndCleanup(false);
    }
    if (m_scrollView) {
        m_scrollView->addChild(m_contentNode);
    }
    m_contentBottom = kContentTop;
    if (m_moveNode) {
        m_contentNode->addChild(m_moveNode);
        m_moveNode->setPosition({0, static_cast<float>(m_contentBottom)});
    }
    // A mail that has been read is drawn now. Otherwise only the request goes out, and text, rows
    // and scroll size wait for a later refresh.
    if (m_mail && m_mail->contentRead) {
        refreshWindow(false);
        placeContent();
    } else {
        getData();
    }
    return true;
}

// The strings are the names the layout is matched by, so renaming a C++ member must leave its
// string alone.
void MailAnnounceWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_contentText", m_contentText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_rewardTitleText", m_rewardTitleText);
    bind.member("m_updateTitle", m_updateTitle);
    bind.member("m_tipText", m_tipText);
    bind.member("m_updateContent", m_updateContent);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_moveNode", m_moveNode);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_downNode", m_downNode);
    bind.member("m_ListStartNode", m_ListStartNode);
    bind.member("m_moveDownListNode", m_moveDownListNode);
    bind.member("m_listBG", m_listBG);
    bind.member("m_kuangBG", m_kuangBG);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_bg", m_bg);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_updateBtn", m_updateBtn);
    bind.handler("onDeleteClick", this, &MailAnnounceWindow::onDeleteClick);
    bind.handler("onAddSaveClick", this, &MailAnnounceWindow::onAddSaveClick);
    bind.handler("onUpdateBtnClick", this, &MailAnnounceWindow::onUpdateBtnClick);
}

void MailAnnounceWindow::getData()
{
    if (m_mail) {
        PostController::getInstance()->readPostFromServer(m_mail->uid, std::to_string(m_mail->type));
    }
}

// Shows the content from its top. With m_contentBottom at -1200 the height is 1200, and the
// content node moves up by 1200 so that its y 0 meets the top edge. In a container 800 high the
// offset is 800 - 1200 = -400, which lines up both top edges.
void MailAnnounceWindow::placeContent()
{
    if (!m_scrollView || !m_listContainer) {
        return;
    }
    const float height = static_cast<float>(-m_contentBottom);
    m_contentNode->setPositionY(height);
    m_scrollView->setContentSize({m_listContainer->getContentSize().width, height});
    m_scrollView->setContentOffset({0, m_listContainer->getContentSize().height + static_cast<float>(m_contentBottom)},
                                   false);
}

// The names run against the use: m_addSaveBtn is the button seen on a kept mail and m_unSaveBtn
// the one on a mail not kept, as the header's getters also have it.
void MailAnnounceWindow::showKeepButtons()
{
    const bool kept = m_mail && m_mail->save != 0;
    if (m_addSaveBtn) {
        m_addSaveBtn->setVisible(kept);
    }
    if (m_unSaveBtn) {
        m_unSaveBtn->setVisible(!kept);
    }
}

// Lowers m_contentBottom but does not reset it, so the caller first sets it to kContentTop, as
// init and refreshRewardStatus do. isRefresh must be true once the panels have been sized: they
// are sized from their present height, and a second pass would shift them again.
void MailAnnounceWindow::refreshWindow(bool isRefresh)
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    showKeepButtons();
    m_buttonMode = kNoAction;
    if (m_updateContent) {
        m_updateContent->setString(shownText(mail->contents));
    }
    if (m_tipText) {
        m_tipText->setString(langText("114106"));
        m_tipText->setVisible(false);
    }
    const int running = versionCode(RVDevice::getAppVersion());
    const int offered = versionCode(mail->version);
    if (running < 0 || offered < 0) {
        // No button and no rewards without a version to compare; the text still scrolls to its end.
        if (m_updateContent) {
            m_contentBottom -= static_cast<int>(m_updateContent->getContentSize().height);
        }
        return;
    }
    // The update goes before the rewards, which can be collected only when the running version is
    // equal or higher. With 10203 running, an offer of 10300 gives the update button; an offer of
    // 10203 gives collect while rewards are open, or else hides the button.
    if (offered > running) {
        RVUsualMeths::setButtonLabelStr(m_updateBtn, langText("102999"));
        if (m_tipText) {
            m_tipText->setVisible(false);
        }
        m_buttonMode = kUpdate;
    } else if (mail->rewardStatus == 0 && !mail->rewardId.empty()) {
        RVUsualMeths::setButtonLabelStr(m_updateBtn, langText("160301"));
        m_buttonMode = kCollect;
    } else if (m_updateBtn) {
        m_updateBtn->setVisible(false);
    }

    if (!mail->rewardId.empty()) {
        const std::vector<std::string> entries = split(mail->rewardId, '|');
        if (m_ListStartNode) {
            m_ListStartNode->removeAllChildren();
        }
        const RewardNewManager* rewards = RewardNewManager::getInstance();
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::vector<std::string> parts = split(entries[i], ',');
            int kind = 0;
            int id = 0;
            int64_t count = 0;
            // An entry with fewer than three fields still gets a row, with kind, id and count 0,
            // so the number of rows stays equal to n, which the sizes below rely on.
            if (parts.size() >= 3) {
                kind = rewards->getTypeByNameHandle(parts[0]);
                id = std::atoi(parts[1].c_str());
                count = std::atoll(parts[2].c_str());
            }
            if (m_ListStartNode) {
                engine::Node* row = rewardRow(kind, id, count);
                row->setPositionY(-static_cast<float>(kRowHeight) * static_cast<float>(i));
                m_ListStartNode->addChild(row);
            }
        }
        const int n = static_cast<int>(entries.size());
        if (!isRefresh && m_kuangBG && m_listBG && m_moveDownListNode) {
            // For a frame of height h the sums below come to h + 98 * (n - 3): three rows leave it
            // as it is, five add 196, and m_moveDownListNode drops by the same amount. The list
            // background ends 100 taller than the frame.
            const int base = static_cast<int>(m_kuangBG->getContentSize().height) - 2 * kRowHeight;
            m_listBG->setPreferredSize(
                {m_listBG->getContentSize().width, static_cast<float>(base + kRowHeight * n + 2)});
            m_kuangBG->setPreferredSize(
                {m_kuangBG->getContentSize().width, static_cast<float>(base + kRowHeight * n - kRowHeight)});
            m_moveDownListNode->setPositionY(static_cast<float>(
                static_cast<int>(m_moveDownListNode->getPositionY() + 2 * kRowHeight) - (kRowHeight * n - kRowHeight)));
        }
        if (n > kRowsBeforeScroll) {
            m_contentBottom -= (n - kRowsBeforeScroll) * kRowHeight;
        }
        m_contentBottom -= kRewardGap;
    }
    // Measured after the text was set, since the height follows from it. With six rows and a text
    // 300 high, m_contentBottom goes from -666 to -666 - 196 - 50 - 300 = -1212.
    if (m_updateContent) {
        m_contentBottom -= static_cast<int>(m_updateContent->getContentSize().height);
    }
}

// Builds the row without placing it; the caller does that. The collected colour is chosen here, so
// a change of status shows only once the rows are rebuilt.
engine::Node* MailAnnounceWindow::rewardRow(int kind, int id, int64_t count) const
{
    engine::Node* row = engine::Node::create();
    const bool collected = m_mail && m_mail->rewardStatus == 1;
    if (engine::Sprite* frame = RVReloadRes::create_sprite("icon_kuang.png")) {
        frame->setPosition({59, 49});
        scaleToWidth(frame, 98);
        row->addChild(frame);
    }
    std::string name;
    std::string icon;
    const std::string idText = std::to_string(id);
    if (kind == kGoods || kind == kGeneral || kind == kEquip) {
        name = RVUsualMeths::getNameByPropId(idText);
        icon = RVUsualMeths::getIconPath(idText);
    } else {
        name = RVUsualMeths::getResourceNameByType(kind);
        icon = RVUsualMeths::getResIconByType(kind);
    }
    // A path of nothing but the extension means there is no picture name, so a general picture is
    // used.
    if (icon == ".png") {
        icon = "no_iconFlag.png";
    }
    engine::Sprite* picture = RVReloadRes::create_sprite(icon);
    if (picture) {
        picture->setPosition({59, 49});
        scaleToWidth(picture, 94);
        if (collected) {
            picture->setColor(kCollected);
        }
        // Order 1 keeps the picture above the coloured background, which is added later at order
        // 0. The frame, also at 0 but added first, stays beneath both.
        row->addChild(picture, 1);
    }
    if (kind == kGoods) {
        ToolNewManager* tools = ToolNewManager::getInstance();
        const auto found = tools->toolInfoMap.find(id);
        if (found != tools->toolInfoMap.end()) {
            const std::string background = RVUsualMeths::getItemBgByColor(found->second.color);
            if (!background.empty()) {
                if (engine::Sprite* bg = RVReloadRes::create_sprite(background)) {
                    RVUsualMeths::setSpriteMaxSize(bg, 85, false);
                    bg->setPosition({59, 49});
                    row->addChild(bg, 0);
                }
            }
        }
    }
    RVLabel* nameLabel = RVLabel::create(name, 22);
    nameLabel->setColor(collected ? kCollected : kNameColour);
    nameLabel->setAnchorPoint({0, 0.5F});
    nameLabel->setPosition({114, 78});
    row->addChild(nameLabel);
    RVLabel* countLabel = RVLabel::create(RV_CMD_ITOA(count), 20);
    countLabel->setColor(collected ? kCollected : kCountColour);
    countLabel->setAnchorPoint({0, 0});
    countLabel->setPosition({510, 14});
    row->addChild(countLabel);
    return row;
}

// Draws everything again after a status change: m_contentBottom goes back to its start, m_moveNode
// alone returns to the emptied content node, and the panels keep the size from the first pass.
void MailAnnounceWindow::refreshRewardStatus()
{
    m_contentBottom = kContentTop;
    if (m_moveNode) {
        const engine::RefPtr<engine::Node> keep(m_moveNode.getObject());
        m_contentNode->removeAllChildren();
        m_contentNode->addChild(m_moveNode);
        m_moveNode->setPosition({0, static_cast<float>(kContentTop)});
    }
    refreshWindow(true);
    placeContent();
}

// --- buttons -----------------------------------------------------------------------------------------------------

void MailAnnounceWindow::onUpdateBtnClick()
{
    if (busy() || !m_mail) {
        return;
    }
    if (m_buttonMode == kCollect) {
        if (m_updateBtn) {
            m_updateBtn->setVisible(false);
        }
        SoundNewManager::sharedSound()->playEffects("ui_reward");
        PostController::getInstance()->getPostReward(std::atoi(m_mail->uid.c_str()));
        // Set before the redraw, which reads it: the rows turn grey and the mode falls back to
        // kNoAction, so a second press collects nothing.
        m_mail->rewardStatus = 1;
        refreshRewardStatus();
    } else if (m_buttonMode == kUpdate) {
        MainManagerController::getInstance()->updateGameVersion(nullptr);
    }
}

// Serves both directions: the record decides, not the button pressed. It changes along with the
// request, so the buttons can swap at once.
void MailAnnounceWindow::onAddSaveClick()
{
    if (busy() || !m_mail) {
        return;
    }
    PostController* posts = PostController::getInstance();
    if (m_mail->save == 1) {
        posts->sendSavePostRequest(false, m_mail->uid);
        m_mail->save = 0;
        hint("quest_icon_1.png", langText("160016"));
    } else {
        posts->sendSavePostRequest(true, m_mail->uid);
        m_mail->save = 1;
        hint("quest_icon_1.png", langText("160015"));
    }
    showKeepButtons();
}

void MailAnnounceWindow::onDeleteClick()
{
    if (busy() || !m_mail) {
        return;
    }
    // Open rewards hold the delete back only while the button would collect them; while it offers
    // the update, the mail goes on to deleteClick.
    if (m_buttonMode == kCollect && m_mail->rewardStatus == 0 && !m_mail->rewardId.empty()) {
        hint("", langText("160009"));
    } else {
        // A kept mail is refused; otherwise the question, whose yes deletes once the question has left the stack, so
        // that going back closes this page and not the question.
        report_actions::deleteClick(m_mail, this, [this] { onOKDeleteMailDel(); });
    }
}

void MailAnnounceWindow::onOKDeleteMailDel()
{
    if (!m_mail) {
        return;
    }
    // The record stays held by the window while the page goes back.
    PostController::getInstance()->removeMails(m_mail->uid, std::to_string(m_mail->type), -1);
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}
