/*
 * Shows a reward mail: its text with tappable links, a list of reward rows, a collect button and,
 * for a shared mail, a share button. init loads the layout and either fills the window at once or
 * requests the content and puts up a waiting panel until a notice arrives. updateContent then
 * rebuilds everything from the top down, and the methods it calls share m_cursor, which starts at
 * 0 and falls below zero as each part takes its height. Their order therefore decides the layout.
 * Claims, link taps, keeping and deleting are passed on to controllers and to the report_actions
 * helpers.
 */
#include "view/popup/mail/WorldBossRewardMailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/event/RewardNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/mail/ReportMailActions.h"
#include "view/popup/mail/ReportPage.h"

#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr int kKeepSheet = 520;

// The four kinds that need their own lookup of name and picture in updateReward. Any other number,
// 0 included, is treated there as a resource.
constexpr int kGoods = 7;
constexpr int kGeneral = 8;
constexpr int kHonour = 10;
constexpr int kAlliancePoints = 11;
constexpr float kBodyWidth = 550;
constexpr int kListTouchPriority = 1;
const engine::Color3B kCollected{90, 85, 81};
const engine::Color3B kNameColour{125, 98, 63};
const engine::Color3B kCountColour{156, 18, 0};
// The link markers are matched exactly and case counts. A link with another attribute before its
// address, or with single quotes, is not recognised and stays in the text as written.
constexpr std::string_view kOpen = "<a href=\"";
constexpr std::string_view kMiddle = "\">";
constexpr std::string_view kClose = "</a>";
constexpr std::string_view kBodyColour = "[color=ff380800]";

std::vector<std::string> split(const std::string& text, const std::string& separators)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separators, parts);
    return parts;
}

// True while a popup plays its opening animation. The collect, keep and delete handlers ignore
// taps during that time.
bool busy()
{
    return PopupWindowManager::getInstance()->getPlayingInAnim();
}

// An empty field gives false, so kindOf looks it up as a name. The cast matters because
// std::isdigit is undefined for negative char values, which bytes of non-English text can be.
bool allDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

/// The kind of a reward entry: its number, or the number of its name. The mail converter writes the summary with kind
/// numbers ("7,200001,2" for two of item 200001), so reading the field only as a kind name would turn every row into
/// silver; a kind name still maps through the reward table.
int kindOf(const std::string& field)
{
    return allDigits(field) ? std::atoi(field.c_str()) : RewardNewManager::getInstance()->getTypeByNameHandle(field);
}

// Scales evenly, so the height follows the width: a picture 49 wide asked to be 98 gets scale 2. A
// node without width is left alone, which avoids a division by zero.
void scaleToWidth(engine::Node* node, float width)
{
    if (node->getContentSize().width > 0) {
        node->setScale(width / node->getContentSize().width);
    }
}

} // namespace

// Turns each complete link into label markup and collects its address. Addresses are stored in
// order of appearance, so the position in targets is also the number of the link in the label;
// updateContent and dealLinkClicked rely on that.
WorldBossRewardMailWindow::MarkedBody WorldBossRewardMailWindow::markBody(const std::string& body)
{
    MarkedBody marked;
    std::string rest = body;
    std::string output;
    while (true) {
        const size_t open = rest.find(kOpen);
        if (open == std::string::npos) {
            break;
        }
        // Each search starts behind the marker found before it, so the three positions are in
        // rising order and the lengths below cannot become negative. If a marker is missing, the
        // loop ends and the remainder is kept as plain text.
        const size_t middle = rest.find(kMiddle, open + kOpen.size());
        if (middle == std::string::npos) {
            break;
        }
        const size_t close = rest.find(kClose, middle + kMiddle.size());
        if (close == std::string::npos) {
            break;
        }
        // The length leaves out the opening marker of 9 characters. With the marker at 4 and a
        // one-letter address at 13, the middle marker is at 14, and 14 - 4 - 9 gives 1.
        marked.targets.push_back(rest.substr(open + kOpen.size(), middle - open - kOpen.size()));
        output += rest.substr(0, open) + "[u][color=ff0000ff][link bg=00000000 bg_click=00000000]" +
                  rest.substr(middle + kMiddle.size(), close - middle - kMiddle.size()) + "[/link][/color][/u]";
        rest = rest.substr(close + kClose.size());
    }
    if (marked.targets.empty()) {
        marked.text = std::string(kBodyColour) + body + "[/color]";
    } else {
        marked.text = std::string(kBodyColour) + output + rest + "[/color]\n";
    }
    return marked;
}

// Accepts only web addresses with something after the scheme. Spaces and control characters are
// refused anywhere in the text, while bytes above 0x7f pass. The scheme is compared in lower case,
// so capitals in it do not matter.
bool WorldBossRewardMailWindow::isOpenableAddress(const std::string& address)
{
    std::string lower;
    for (char c : address) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return false;
        }
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (lower.starts_with(scheme)) {
            const std::string rest = lower.substr(scheme.size());
            // The host must not be empty: a scheme followed directly by a slash, a question mark
            // or a hash sign is refused.
            return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
        }
    }
    return false;
}

WorldBossRewardMailWindow::WorldBossRewardMailWindow() = default;

WorldBossRewardMailWindow::~WorldBossRewardMailWindow()
{
    // Closing the window before its content arrives must take the waiting panel down, or it would
    // stay on screen. The flag limits this to a panel that this window put up itself.
    if (m_waiting) {
        MainManagerController::getInstance()->removeWaitingPanel();
    }
}

bool WorldBossRewardMailWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 205);
    // The keep toggle's pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setWindowTitleName(langText("160010"), "");
    report_page::fitToScreen(m_buildBG, {m_contentContainer, m_bg}, m_downNode);
    // Taken out of the layout without cleanup, while the member still refers to it. updateReward
    // puts it into the scrolled content, and only for a mail that has rewards.
    if (m_rewardNode) {
        m_rewardNode->removeFromParentAndCleanup(false);
    }
    // The heights from the layout are noted before updateReward can stretch the two backgrounds,
    // so a list with a single reward can always go back to them.
    m_listHeight = m_listBG ? m_listBG->getContentSize().height : 0;
    m_kuangHeight = m_kuangBG ? m_kuangBG->getContentSize().height : 0;
    if (m_titleText && mail) {
        m_titleText->setFntFile("Font/RV_B.fnt");
        m_titleText->setString(mail->title);
    }
    report_page::showDate(m_timeText, mail);
    m_contentNode = engine::Node::create();
    m_scrollView = report_page::addScrollView(m_contentContainer, m_contentNode, {0, 1}, kListTouchPriority);
    if (mail && mail->contentRead) {
        updateContent();
    } else if (mail) {
        report_page::readContent(mail);
        MainManagerController::getInstance()->showWaitingPanel();
        m_waiting = true;
    }
    if (m_battlePicNode) {
        m_battlePicNode->removeAllChildren();
        m_battlePicNode->addChild(RVReloadRes::create_sprite("worldBossMail.png"));
    }
    return true;
}

// The strings must match the names in the layout. The other methods test most of these members for
// null before use, so keep that habit for new ones. Collect and share have no entry here because
// their buttons are built in code.
void WorldBossRewardMailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_contentContainer", m_contentContainer);
    bind.member("m_downNode", m_downNode);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_rewardNode", m_rewardNode);
    bind.member("m_listBG", m_listBG);
    bind.member("m_kuangBG", m_kuangBG);
    bind.member("m_bg", m_bg);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_rewardTitleText", m_rewardTitleText);
    bind.member("m_line", m_line);
    bind.member("m_guideNode", m_guideNode);
    bind.member("m_rewardContainer", m_rewardContainer);
    bind.handler("onDeleteClick", this, &WorldBossRewardMailWindow::dealDeleteClick);
    bind.handler("onAddSaveClick", this, &WorldBossRewardMailWindow::dealAddSaveClick);
}

void WorldBossRewardMailWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The first two notices refill the window directly. The third goes through contentArrived,
    // which also takes the waiting panel down.
    observeUntilExit("mailContentRead", &WorldBossRewardMailWindow::updateContent);
    observeUntilExit("mailGetRewardRefresh", &WorldBossRewardMailWindow::updateContent);
    observeUntilExit("MAILNEW_DATA_BACK", &WorldBossRewardMailWindow::contentArrived);
    if (m_mail) {
        setWindowTitleName(m_mail->showName, "");
    }
}

void WorldBossRewardMailWindow::contentArrived()
{
    // Only the content this window waits for fills it; another mail's reply changes nothing here.
    if (!m_waiting || !m_mail || !m_mail->contentRead) {
        return;
    }
    MainManagerController::getInstance()->removeWaitingPanel();
    // Cleared so that the destructor does not remove the panel a second time and later notices
    // stop at the check above.
    m_waiting = false;
    updateContent();
}

// Can run many times for one window, on each content or reward notice, so it starts from an empty
// node and a cursor at 0 and does not add to what is there.
void WorldBossRewardMailWindow::updateContent()
{
    MailDataInfo* mail = m_mail;
    if (!mail || !m_contentNode) {
        return;
    }
    m_cursor = 0;
    m_rows.clear();
    m_bodyLabel = RVLabelTTF::create();
    m_bodyLabel->setFontName(RVUsualMeths::getDefFontNameByLanguage(""));
    m_bodyLabel->setFontSize(22);
    // Fixes the width at which lines wrap; the height of 0 sets no limit, so the label grows with
    // its text and its real height can be taken off the cursor below.
    m_bodyLabel->setDimensions({kBodyWidth, 0});
    m_bodyLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_bodyLabel->setVerticalAlignment(engine::TextVAlignment::Top);
    // Also detaches the reward node of the previous fill, which must have no parent when
    // updateReward adds it again.
    m_contentNode->removeAllChildren();
    m_contentNode->addChild(m_bodyLabel);
    m_bodyLabel->setAnchorPoint({0, 1});

    // The targets of this body only: an index always names a link of the text shown.
    const MarkedBody marked = markBody(mail->contents);
    m_linkTargets = marked.targets;
    m_bodyLabel->setString(marked.text);
    // The label is the window's child: its callbacks must not hold the window.
    WorldBossRewardMailWindow* self = this;
    // Counts down on an unsigned index: the test compares before it decrements, so two links visit
    // 1 and then 0, and an empty list runs no pass.
    for (size_t link = m_linkTargets.size(); link-- > 0;) {
        m_bodyLabel->setLinkCallback(link, [self](engine::Ref* index) { self->dealLinkClicked(index); });
    }
    m_bodyLabel->setPosition({0, 0});
    m_cursor -= static_cast<int>(m_bodyLabel->getContentSize().height);

    updateReward();
    dealSetAllPosition();
    sealShowShare();

    // The cursor is negative by now, so its opposite is the full height of the content.
    report_page::placeContent(m_scrollView, m_contentContainer, m_contentNode, static_cast<float>(-m_cursor));
}

// Draws one row for each entry of rewardId, which are separated by bars and hold kind, id and
// count separated by commas. Without rewards it returns early and the cursor stays where it was.
void WorldBossRewardMailWindow::updateReward()
{
    MailDataInfo* mail = m_mail;
    if (!mail || mail->rewardId.empty() || !m_rewardNode) {
        return;
    }
    m_cursor -= 10;
    m_contentNode->addChild(m_rewardNode);
    m_rewardNode->setPosition({285, static_cast<float>(m_cursor)});
    const std::vector<std::string> entries = split(mail->rewardId, "|");
    const int n = static_cast<int>(entries.size());
    const bool collected = mail->rewardStatus == 1;
    if (m_listBG) {
        // Every entry after the first adds one row height. One entry uses the layout's own height,
        // which undoes any earlier stretching.
        m_listBG->setPreferredSize(
            {m_listBG->getContentSize().width, n > 1 ? static_cast<float>((n - 1) * kRowHeight + 220) : m_listHeight});
    }
    if (m_kuangBG) {
        m_kuangBG->setPreferredSize({m_kuangBG->getContentSize().width,
                                     n > 1 ? static_cast<float>((n - 1) * kRowHeight + 160) : m_kuangHeight});
    }
    if (m_listBG) {
        m_cursor -= static_cast<int>(m_listBG->getContentSize().height);
    }
    // The rows are children of the content node and not of the reward node, so their start is
    // worked out from its position. After a body 300 high the node is at -310 and the first row at
    // -485.
    const int firstY = static_cast<int>(m_rewardNode->getPositionY() - 175);
    ToolNewManager* tools = ToolNewManager::getInstance();
    const RewardNewManager* rewards = RewardNewManager::getInstance();
    for (int i = 0; i < n; ++i) {
        const std::vector<std::string> fields = split(entries[static_cast<size_t>(i)], ",");
        int kind = 0;
        int value = 0;
        int64_t count = 0;
        // An entry with fewer than three fields keeps kind, id and count at 0 and still gets a
        // row, so the number of rows matches the height computed above.
        if (fields.size() > 2) {
            kind = kindOf(fields[0]);
            value = std::atoi(fields[1].c_str());
            count = std::atoll(fields[2].c_str());
        }
        engine::Node* row = engine::Node::create();
        row->setPosition({0, static_cast<float>(firstY - kRowHeight * i)});
        m_contentNode->addChild(row);
        m_rows.push_back(row);

        engine::Sprite* frame = RVReloadRes::create_sprite("icon_kuang.png");
        frame->setPosition({89, 49});
        scaleToWidth(frame, 98);
        row->addChild(frame);

        std::string name;
        engine::Sprite* icon = nullptr;
        const std::string valueText = std::to_string(value);
        if (kind == kGoods || kind == kGeneral) {
            name = RVUsualMeths::getNameByPropId(valueText);
            std::string file = RVUsualMeths::getIconPath(valueText);
            // A path of only the extension means that no picture name was found, so a placeholder
            // is shown. The resource branch below does the same.
            if (file == ".png") {
                file = "no_iconFlag.png";
            }
            icon = kind == kGoods ? RVReloadRes::create_sprite(file, true, kLoadSpriteGoods)
                                  : RVReloadRes::create_sprite(file);
            // The coloured ground is drawn only for an item in the tool table, checked before its
            // colour is read. It is added at depth 0 and the icon at 1, so the icon lies on top.
            if (tools->toolInfoMap.contains(value)) {
                engine::Sprite* ground = RVReloadRes::create_sprite(
                    RVUsualMeths::getItemBgByColor(tools->getToolInfoByIdHandle(value)->color));
                RVUsualMeths::setSpriteMaxSize(ground, 85, false);
                ground->setPosition({89, 49});
                row->addChild(ground, 0);
            }
        } else if (kind == kHonour || kind == kAlliancePoints) {
            name = rewards->getNameByTypeHandle(kind, 0);
            icon = RVReloadRes::create_sprite(rewards->getPicByTypeHandle(kind, 0));
        } else {
            name = RVUsualMeths::getResourceNameByType(kind);
            std::string file = RVUsualMeths::getResIconByType(kind);
            icon = RVReloadRes::create_sprite(file == ".png" ? std::string("no_iconFlag.png") : file);
        }
        // Slightly narrower than the frame of 98, so the frame stays visible around the icon.
        scaleToWidth(icon, 94);
        icon->setPosition({89, 49});
        if (collected) {
            icon->setColor(kCollected);
        }
        row->addChild(icon, 1);

        RVLabel* nameLabel = RVLabel::create(name, 22);
        nameLabel->setColor(collected ? kCollected : kNameColour);
        nameLabel->setAnchorPoint({0, 0.5F});
        nameLabel->setPosition({154, 78});
        row->addChild(nameLabel);
        RVLabel* countLabel = RVLabel::create(RV_CMD_ITOA(count), 20);
        countLabel->setColor(collected ? kCollected : kCountColour);
        // Anchored at its right edge, so longer counts grow to the left and the last digits of all
        // rows line up.
        countLabel->setAnchorPoint({1, 0.5F});
        countLabel->setPosition({500, 14});
        row->addChild(countLabel);
    }
}

// Makes a new collect button on every fill, but attaches it and lowers the cursor only when the
// mail has rewards. The keep and delete side is refreshed in either case.
void WorldBossRewardMailWindow::dealSetAllPosition()
{
    MailDataInfo* mail = m_mail;
    auto* button = engine::ControlButton::create(RVReloadRes::create_scale_9sprite("Mail_btn03.png"));
    button->setPreferredSize({170, 64});
    button->setBackgroundSpriteForState(RVReloadRes::create_scale_9sprite("Mail_btn06.png"),
                                        engine::ControlState::Disabled);
    button->setTitleForState(langText("160301"), engine::ControlState::Normal);
    button->setTitleTTFSizeForState(26, engine::ControlState::Normal);
    WorldBossRewardMailWindow* self = this;
    button->addTargetWithActionForControlEvents(
        this,
        [self](engine::Ref*, engine::ControlEvent) {
            SoundNewManager::sharedSound()->playEffects("ui_button02");
            self->dealRewardClick();
        },
        engine::ControlEvent::TouchUpInside);
    button->setVisible(false);
    m_rewardBtn = button;
    m_cursor -= 10;
    if (mail && !mail->rewardId.empty()) {
        m_contentNode->addChild(button);
        // Enabled only for an uncollected reward not yet asked for. m_rewardAsked outlives the
        // rebuild, so a notice that refills the window does not bring back a button that can be
        // tapped again.
        button->setEnabled(mail->rewardStatus == 0 && !m_rewardAsked);
        button->setVisible(true);
        const int width = m_contentContainer ? static_cast<int>(m_contentContainer->getContentSize().width) : 0;
        // Positions count from the centre, so 32 is half the height of 64. With the cursor at -600
        // the button is centred at -632 and the cursor moves on to -664.
        button->setPosition({static_cast<float>(width / 2), static_cast<float>(m_cursor - 32)});
        m_cursor -= 64;
    }
    report_actions::showSaveButtons(mail, m_addSaveBtn, m_unSaveBtn);
}

void WorldBossRewardMailWindow::sealShowShare()
{
    if (!m_mail || !m_mail->share) {
        m_shareBtn = nullptr;
        return;
    }
    engine::Node* holder = engine::Node::create();
    auto* button = engine::ControlButton::create(RVReloadRes::create_scale_9sprite("btn_green3.png"));
    WorldBossRewardMailWindow* self = this;
    button->addTargetWithActionForControlEvents(
        this, [self](engine::Ref*, engine::ControlEvent) { self->dealShareClick(); },
        engine::ControlEvent::TouchUpInside);
    holder->addChild(button);
    engine::Sprite* icon = RVReloadRes::create_sprite("facebook_icon.png");
    icon->setScale(0.7F);
    holder->addChild(icon);
    RVLabel* label = RVLabel::create(langText("110145"), 24);
    label->setAnchorPoint({0, 0.5F});
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    holder->addChild(label);
    const float w = icon->getContentSize().width;
    // Room for label, gap of 10, scaled icon and 25 at each side. A label of 100 and an icon of 40
    // give 110 + 28 + 50 = 188; the icon is then centred at -55 and the label starts at -31. The
    // 0.35 below is half of the 0.7 scale and must change with it.
    const float width = (label->getContentSize().width * label->getOriginScaleX() + 10) + w * icon->getScale() + 50;
    button->setPreferredSize({width, 88});
    icon->setPosition({-width * 0.5F + w * 0.35F + 25, 0});
    label->setPosition({icon->getPositionX() + w * 0.35F + 10, 0});
    m_cursor -= 60;
    const float containerWidth = m_contentContainer ? m_contentContainer->getContentSize().width : 0;
    holder->setPosition({containerWidth * 0.5F, static_cast<float>(m_cursor)});
    m_contentNode->addChild(holder);
    m_cursor -= 50;
    m_shareBtn = button;
}

void WorldBossRewardMailWindow::dealRewardClick()
{
    if (busy() || !m_mail) {
        return;
    }
    // Set before the request goes out, together with disabling the button, so a second tap cannot
    // send another claim.
    m_rewardAsked = true;
    if (m_rewardBtn) {
        m_rewardBtn->setEnabled(false);
    }
    PostController::getInstance()->getPostReward(std::atoi(m_mail->uid.c_str()));
}

void WorldBossRewardMailWindow::dealLinkClicked(engine::Ref* index)
{
    // Anything but an Integer, null included, becomes null here and is dropped. Negative values
    // must be refused before the cast to size_t, and the bounds check then covers the targets of
    // the current text.
    const auto* number = dynamic_cast<engine::Integer*>(index);
    if (!number || number->getValue() < 0) {
        return;
    }
    const auto at = static_cast<size_t>(number->getValue());
    if (at >= m_linkTargets.size() || m_linkTargets[at].empty()) {
        return;
    }
    // Addresses come from the server's mail body: only web pages leave the game.
    if (isOpenableAddress(m_linkTargets[at])) {
        MainManagerController::getInstance()->goBackToUrl(m_linkTargets[at]);
    }
}

void WorldBossRewardMailWindow::dealShareClick()
{
    WorldData::shared()->isLeavingApp = true;
}

void WorldBossRewardMailWindow::dealAddSaveClick()
{
    if (busy()) {
        return;
    }
    report_actions::saveToggle(m_mail, m_addSaveBtn, m_unSaveBtn);
}

void WorldBossRewardMailWindow::dealDeleteClick()
{
    if (busy() || !m_mail) {
        return;
    }
    // A mail whose reward is still waiting cannot be deleted; the player gets a tip instead. A
    // status of 0 with no reward listed does not block the deletion.
    if (m_mail->rewardStatus == 0 && !m_mail->rewardId.empty()) {
        report_actions::tip("160009", false);
        return;
    }
    // Unlike the button callbacks, this one holds a counted reference, so the window still exists
    // when the confirmation calls back, even if it was closed in between.
    const engine::RefPtr<WorldBossRewardMailWindow> self(this);
    report_actions::deleteClick(
        m_mail, this, [self] { self->dealConfirmDeleteMail(); }, false);
}

// Reached only from the callback set up in dealDeleteClick, after the check for uncollected
// rewards has passed.
void WorldBossRewardMailWindow::dealConfirmDeleteMail()
{
    report_actions::confirmedDelete(m_mail);
}
