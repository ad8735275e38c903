/*
 * Shows a player's profile: portrait, name, server, power, level and kills, some buttons and a
 * scrolling list of statistics. init draws the header from the record it is given and asks the
 * server for the full profile; the list is built only when onGetPlayerInfoCallback has merged the
 * reply into that record. isOwn decides what the page offers: renaming and a new portrait on the
 * own profile, neither on another player's. m_sections, filled in init, is the shared source for
 * the scrolling list and for the table methods at the end. Notifications observed from onEnter
 * keep name and portrait current.
 */
#include "view/popup/player/RoleInfoWindow.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/general/ChangePicWindow.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/RoleInfoCells.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "controller/chat/TalkingController.h"
#include "controller/city/CommanderControl.h"
#include "controller/mail/PostController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/PlayerDataInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"

#include "DceAllianceOpt.pb.h"
#include "DceGetUserInfo.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>

namespace {

constexpr int kCommonSheets[] = {501, 503};
constexpr int kTouchPriority = 1;
constexpr int kScrollPriority = 1;
/// The HUD frame of the profile pages.
constexpr int kFrameType = 11;
constexpr float kPortraitWidth = 100;
// Used by onChangePicHandler; at opening the portrait is fitted to kPortraitWidth.
constexpr float kChangedPortraitWidth = 115;
constexpr float kCustomLargest = 92;
constexpr int kTapLimit = 10;
/// The first row's line on the own profile and on another player's, in rows from the bottom of the list.
constexpr int kOwnTop = 21;
constexpr int kOtherTop = 10;
/// Officers of this alliance rank and above may invite.
constexpr int kInviteRank = 3;
constexpr int kChatAlliance = 2;
constexpr int kChatInvitation = 2;
constexpr const char* kTitleBar = "yeqian3_0.png";
const engine::Color3B kTitleColour{227, 199, 166};
constexpr int kTitleFontSize = 22;
constexpr float kTitleBarWidth = 640;
constexpr float kTitleLift = 10;

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

// The shared record of the logged-in player, by reference, so callers see its present state.
PlayerDataInfo& ownPlayer()
{
    return WorldData::shared()->playerInfo;
}

// Null for an id the table lacks; initPlayerStats then skips the id without using up a line.
const propertyData* rowOf(int id)
{
    const auto& rows = CommanderControl::getInstance()->propertyMap;
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : &found->second;
}

} // namespace

RoleInfoWindow::RoleInfoWindow() = default;
// Made for createRoleInfoByUid, which runs no init: such a window has no layout, scroll view or
// player record.
RoleInfoWindow::RoleInfoWindow(std::string userId) : m_userId(std::move(userId)) {}
RoleInfoWindow::~RoleInfoWindow() = default;

void RoleInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_viewNode", m_viewNode);
    bind.member("m_head", m_head);
    bind.member("m_otherNode", m_otherNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_powerTxt", m_powerTxt);
    bind.member("m_killTxt", m_killTxt);
    bind.member("m_serverTxt", m_serverTxt);
    bind.member("m_midNode", m_midNode);
    bind.member("m_expBar", m_expBar);
    bind.member("m_levelTxt", m_levelTxt);
    bind.member("m_btnAlliance", m_btnAlliance);
    bind.member("m_comBtn", m_comBtn);
    bind.member("m_msgBtn", m_msgBtn);
    bind.member("m_heroBtn", m_heroBtn);
    bind.member("m_picBtn", m_picBtn);
    bind.member("m_nameTouchNode", m_nameTouchNode);
    bind.member("m_nameSpr", m_nameSpr);
    bind.member("m_changPicSpr", m_changPicSpr);
    bind.member("m_achieveTTF", m_achieveTTF);
    bind.member("m_medalTTF", m_medalTTF);
    bind.member("m_medalIcon", m_medalIcon);
    bind.member("m_commonTTF", m_commonTTF);
    bind.member("m_serverTxtValue", m_serverTxtValue);
    bind.member("m_powerTxtValue", m_powerTxtValue);
    bind.member("m_levelTxtValue", m_levelTxtValue);
    bind.member("m_killTxtValue", m_killTxtValue);
    bind.member("m_picTouchNode", m_picTouchNode);
    bind.member("m_sideBG9Spr", m_sideBG9Spr);
    bind.handler("onAllianceClick", this, &RoleInfoWindow::onAllianceClickHandler);
    bind.handler("onCommentsClick", this, &RoleInfoWindow::onCommentsClickHandler);
    bind.handler("onMessageClick", this, &RoleInfoWindow::onMessageClickHandler);
    bind.handler("onClickPicBtn", this, &RoleInfoWindow::onClickPicBtnHandler);
}

// Compares uids and not pointers, so a separate record of the logged-in player still counts as the
// own one. Without a record the answer is false.
bool RoleInfoWindow::isOwn() const
{
    return m_player && m_player->uid == ownPlayer().uid;
}

// A null player is refused before anything is loaded, and most later methods use m_player without
// a test. The order matters: the layout binds the members, the header is filled from the record at
// hand, and the request goes out last, when the sections for the list are known.
bool RoleInfoWindow::init(PlayerDataInfo* player, int flag)
{
    if (!BasePopWindow::init() || !player) {
        return false;
    }
    m_player = player;
    m_flag = flag;
    for (const int sheet : kCommonSheets) {
        holdSheet(RVReloadRes::kCommonPattern.data(), sheet);
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const auto extra = static_cast<int>(getWindowExtHeight());
    // The list and the side background take up the window's extra height, in whole units: 400.6
    // with 120 extra becomes 520. This has to precede `listSize` below, which reads the grown
    // size.
    for (engine::Node* grown : {m_infoList.getObject(), static_cast<engine::Node*>(m_sideBG9Spr.getObject())}) {
        if (grown) {
            const engine::Size size = grown->getContentSize();
            grown->setContentSize({std::trunc(size.width), std::trunc(size.height) + static_cast<float>(extra)});
        }
    }
    RVUsualMeths::setButtonLabelStr(m_btnAlliance, langText("110002"));
    RVUsualMeths::setButtonLabelStr(m_msgBtn, langText("100105"));
    RVUsualMeths::setButtonLabelStr(m_comBtn, langText("230220"));

    // The fallback size lets the scroll view be made even if the layout has no list node.
    const engine::Size listSize = m_infoList ? m_infoList->getContentSize() : engine::Size{640, 400};
    m_scroll = engine::ScrollView::create(listSize, nullptr);
    m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
    if (m_infoList) {
        m_infoList->addChild(m_scroll);
    }
    m_scroll->setTouchPriority(kScrollPriority);

    m_rowHeight = kRowHeight;
    // The height is fixed by a row count and not by the rows that arrive later. initPlayerStats
    // counts its lines down from kOwnTop or kOtherTop, so kOwnRows and kOtherRows have to be
    // changed along with those.
    m_listHeight = static_cast<float>(kRowHeight * kOwnRows + 8);
    int power = 0;
    setTitle();
    if (isOwn()) {
        if (m_picBtn) {
            m_picBtn->setEnabled(true);
        }
        show(m_changPicSpr, true);
        show(m_nameSpr, true);
        // The own power comes from the shared record, another player's from the `power` field of
        // the record passed in.
        power = role_view::powerOf(ownPlayer().getAllPower());
        m_page = "lord";
    } else {
        if (m_picBtn) {
            m_picBtn->setEnabled(false);
        }
        show(m_changPicSpr, false);
        show(m_nameSpr, false);
        m_listHeight = static_cast<float>(kRowHeight * kOtherRows + 8);
        power = role_view::powerOf(m_player->power);
        m_page = "other";
    }
    setText(m_serverTxt, langText("120015"));
    setText(m_serverTxtValue, std::to_string(m_player->serverId));
    role_view::placeValue(m_serverTxt, m_serverTxtValue);
    setText(m_powerTxt, langText("120017"));
    setText(m_powerTxtValue, RV_CMD_ITOA(power));
    role_view::placeValue(m_powerTxt, m_powerTxtValue);

    refreshPlayerData();
    show(m_otherNode, false);
    role_view::placeName(m_nameTxt, m_nameSpr, m_nameTouchNode);
    // The server line is filled above and taken back here when cross-server play is closed. The
    // value is hidden and not just emptied, because refreshContent later writes its text again.
    if (!RVUsualMeths::serverCrossIsOpen()) {
        setText(m_serverTxt, "");
        show(m_serverTxtValue, false);
    }

    m_scroll->setContentSize({640, m_listHeight});
    // Scrolls to the top of the list. A view 400 high and a list 1000 high give an offset of -600,
    // which puts the content's lower end 600 below the view.
    m_scroll->setContentOffset({0, listSize.height - m_listHeight}, false);

    // Has to exist before showPortrait, which leaves out a custom picture when this is null.
    m_headImage = RVUserHImgNode::create();
    showPortrait(kPortraitWidth, {0, 0}, {1, -1});

    // Must be done before the reply arrives, since initPlayerStats walks m_sections to build the
    // rows.
    CommanderControl::getInstance()->getCommanderAreaListByPos(m_page, m_sections);

    // The header already shows what the record held; the reply refreshes level, kills and name and
    // brings the list.
    DceGetUserInfo request;
    request.set_userid(m_player->uid);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(this, &RoleInfoWindow::onGetPlayerInfoCallback, nullptr));
    net->SendMessage(kMessageId<DceGetUserInfo>, request, true);
    return true;
}

void RoleInfoWindow::setTitle()
{
    // isOwn needs the record, so onEnter calls this only when there is one; without it the other
    // player's title would be chosen.
    setWindowTitleName(langText(isOwn() ? "200183" : "120014"), "");
}

// Places the stock portrait first and then, for a player with a custom picture, hands the same
// head node to m_headImage. The stock one is therefore there whatever becomes of the custom
// picture. `at` places the first, `customAt` is passed on for the second.
void RoleInfoWindow::showPortrait(float scaleWidth, const engine::Vec2& at, const engine::Vec2& customAt)
{
    engine::Sprite* portrait = RVReloadRes::create_sprite(m_player->getIcon());
    // The old picture is removed only once the new sprite exists, so a failed load leaves the
    // former portrait standing.
    if (portrait && m_head) {
        m_head->removeAllChildren();
        m_head->addChild(portrait);
        portrait->setPosition(at);
        const float width = portrait->getContentSize().width;
        // Guards the division. A picture 200 wide, fitted to 100, gets a scale of 0.5.
        if (width > 0) {
            portrait->setScale(scaleWidth / width);
        }
    }
    if (m_player->isUserCustomsIcon() && m_headImage && m_head) {
        std::string address = m_player->getCustomsIconUrl();
        m_headImage->initPciHImgUrl2(m_head, address, 1.0F, kCustomLargest, true, customAt);
    }
}

void RoleInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kFrameType);
    }
    claimTouches(kTouchPriority, false);
    observeUntilExit("msg_change_player_pic", &RoleInfoWindow::onChangePicHandler);
    observeUntilExit("msg_change_player_NAME", &RoleInfoWindow::updatePlayerName);
    // The counterpart of openPortraitChooser, which turns the list's scrolling off.
    observeUntilExit("change.pic.remove", &RoleInfoWindow::enableScroll);
    if (m_player) {
        setTitle();
    }
}

void RoleInfoWindow::onExit()
{
    BasePopWindow::onExit();
}

// Run by init with the record at hand and again after the reply. It leaves the server and power
// lines alone; refreshContent is the one that rewrites those.
void RoleInfoWindow::refreshPlayerData()
{
    setText(m_levelTxt, langText("120016"));
    setText(m_levelTxtValue, std::to_string(m_player->level));
    role_view::placeValue(m_levelTxt, m_levelTxtValue);
    setText(m_killTxt, langText("120018"));
    setText(m_killTxtValue, RV_CMD_ITOA(m_player->armyKill));
    role_view::placeValue(m_killTxt, m_killTxtValue);
    updatePlayerName();
}

void RoleInfoWindow::updatePlayerName()
{
    setText(m_nameTxt, role_view::nameLine(*m_player));
    // A new name can change the length of the line, so the name sprite and its touch node are
    // placed again with it.
    role_view::placeName(m_nameTxt, m_nameSpr, m_nameTouchNode);
}

// Only adds rows: the container must be empty beforehand, or new rows lie over old ones. Title
// bars and statistics share one running line count across the sections.
void RoleInfoWindow::initPlayerStats()
{
    if (!m_scroll) {
        return;
    }
    const float listWidth = m_infoList ? m_infoList->getContentSize().width : 640;
    const float screenWidth = engine::Director::getInstance().getWinSize().width;
    // Zero when the list is as wide as the screen; a list of 600 on a screen of 640 gives -20.
    const float x = listWidth / 2 - screenWidth / 2;
    const int top = isOwn() ? kOwnTop : kOtherTop;
    int row = 0;
    for (const int section : m_sections) {
        // Starts again in each section and counts statistics only, so the striping does not depend
        // on the section before.
        int parity = 0;
        for (const int id : role_stats::sectionIds(section)) {
            const propertyData* attribute = rowOf(id);
            // Skipping before `row` is raised leaves no gap in the list.
            if (!attribute) {
                continue;
            }
            // Lines run downwards from the top one: with rows 40 high, the own profile starts at
            // 21 * 40 = 840 and its second line is at 800.
            const auto y = static_cast<float>((top - row) * m_rowHeight);
            // Type 0 marks a title; other types are statistics and become a RoleCell.
            if (attribute->type != 0) {
                RoleCell* cell = RoleCell::create(id, m_player);
                if (!cell) {
                    continue;
                }
                cell->setAnchorPoint({0.5F, 0.5F});
                cell->setPosition(x, y);
                m_scroll->addChild(cell);
                ++row;
                ++parity;
                // Called after the count is raised: the first statistic has parity 1 and full
                // opacity, the second has 2 and half.
                cell->setBGOpacity(parity % 2 == 1);
                continue;
            }
            // A section's title bar stands where a statistic row would; its name is set off from the bar.
            if (engine::Scale9Sprite* bar = RVReloadRes::create_scale_9sprite(kTitleBar)) {
                bar->setPreferredSize({kTitleBarWidth, static_cast<float>(m_rowHeight)});
                bar->setAnchorPoint({0.5F, 0.5F});
                bar->setPosition(x, y);
                m_scroll->addChild(bar);
            }
            RVLabel* title = RVLabel::create(langText(attribute->name), kTitleFontSize);
            title->setAnchorPoint({0.5F, 0.5F});
            title->setColor(kTitleColour);
            title->setPosition(listWidth / 2 - title->getContentSize().width * title->getScaleX() / 2, y + kTitleLift);
            m_scroll->addChild(title);
            ++row;
        }
    }
}

void RoleInfoWindow::onGetPlayerInfoCallback(engine::Ref* reply)
{
    if (!m_player) {
        // A window made from a user id alone has no record to fill; it goes with the reply.
        release();
        return;
    }
    const auto* profile = dynamic_cast<const engine::Dictionary*>(reply);
    // A reply that is no dictionary or carries an error code leaves the header as init drew it and
    // the list empty.
    if (!profile || dict_read::has(profile, "errorCode")) {
        return;
    }
    // The record goes first because the two calls after it read their values from it; swapped,
    // they would show the old ones.
    m_player->updateDataInfo(profile);
    refreshPlayerData();
    initPlayerStats();
}

// Asks for a profile without showing a window. The object exists only to receive the callback: it
// holds the one reference from `new`, and onGetPlayerInfoCallback gives that back on finding no
// record, so nothing else may release it.
void RoleInfoWindow::createRoleInfoByUid(const std::string& userId)
{
    // Held by this reference until the reply comes.
    auto* window = new RoleInfoWindow(userId);
    DceGetUserInfo request;
    request.set_userid(userId);
    NetManager* net = NetManager::getInstance();
    net->setCallbackFunc(engine::CallFuncO::create(window, &RoleInfoWindow::onGetPlayerInfoCallback, nullptr));
    net->SendMessage(kMessageId<DceGetUserInfo>, request, true);
}

// Redraws even if the object is no dictionary, then from the record as it stands. m_player must be
// set.
void RoleInfoWindow::updatePlayerInfo(engine::Ref* object)
{
    if (const auto* profile = dynamic_cast<const engine::Dictionary*>(object)) {
        m_player->updateDataInfo(profile);
    }
    refreshContent();
    if (m_scroll && m_scroll->getContainer()) {
        // initPlayerStats only adds, so without this the fresh rows would be drawn over the
        // previous ones.
        m_scroll->getContainer()->removeAllChildren();
    }
    initPlayerStats();
}

// Rewrites the values and the name; the captions beside them stay as init set them.
void RoleInfoWindow::refreshContent()
{
    int power = role_view::powerOf(m_player->power);
    if (isOwn()) {
        const PlayerDataInfo& own = ownPlayer();
        // For the own profile the power is the sum of seven parts of the shared record, replacing
        // the figure from m_player.
        power = role_view::powerOf(own.buildingPower + own.sciencePower + own.armyPower + own.trapPower +
                                   own.questPower + own.playerPower + own.heroPower);
    }
    setText(m_serverTxtValue, std::to_string(m_player->serverId));
    setText(m_powerTxtValue, RV_CMD_ITOA(power));
    setText(m_levelTxtValue, std::to_string(m_player->level));
    setText(m_killTxtValue, RV_CMD_ITOA(m_player->armyKill));
    updatePlayerName();
}

void RoleInfoWindow::hideButtons()
{
    show(m_btnAlliance, false);
    show(m_comBtn, false);
    show(m_msgBtn, false);
}

void RoleInfoWindow::onCloseClickHandler()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Shares the notice that the comments button shows.
void RoleInfoWindow::onGiftClickHandler()
{
    onCommentsClickHandler();
}

// m_player must already hold the new picture when the notification comes, as both steps read it
// from there. The portrait is drawn at width 115 and shifted by (2, -2), where init used 100 and
// no shift.
void RoleInfoWindow::onChangePicHandler()
{
    showPortrait(kChangedPortraitWidth, {2, -2}, {2, -2});
    CommanderControl::getInstance()->dealAddHeadPicId(RVUsualMeths::getPortraitIndexByPic(m_player->pic, false));
}

void RoleInfoWindow::enableScroll()
{
    if (m_scroll) {
        m_scroll->setTouchEnabled(true);
    }
}

// The list stops taking touches while the chooser is open, so dragging there does not scroll the
// profile beneath. It stays that way until "change.pic.remove" calls enableScroll; a new way of
// closing the chooser has to post that notification too.
void RoleInfoWindow::openPortraitChooser()
{
    if (m_scroll) {
        m_scroll->setTouchEnabled(false);
    }
    PopupWindowManager::getInstance()->addPopupView(ChangePicWindow::create(), false, true, nullptr);
}

// Only the own profile reacts. A drag that ends on the name leaves at once; a tap there opens the
// rename window and still goes on to the portrait test.
void RoleInfoWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isOwn()) {
        return;
    }
    if (role_view::holds(m_nameTouchNode, touch) || role_view::holds(m_nameSpr, touch)) {
        if (!role_view::isTap(touch, kTapLimit)) {
            return;
        }
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        PopupWindowManager::getInstance()->addPopupView(ChangeNameWindow::create(ChangeNameWindow::kRenameItemText),
                                                        false, true, nullptr);
    }
    if (role_view::holds(m_picTouchNode, touch)) {
        openPortraitChooser();
    }
}

// Picks the first of three outcomes that fits: the full alliance page for a fellow member, an
// invitation for a player without an alliance, and otherwise the page for looking at another
// alliance.
void RoleInfoWindow::onAllianceClickHandler()
{
    const PlayerDataInfo& own = ownPlayer();
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    // An alliance page keeps its own copy of the record: the player record holds its alliance as a plain member,
    // which goes with the record, and this profile may be closed before the page (closing every window does so).
    if (own.isInUnion() && m_player->alliance.allianceId == own.alliance.allianceId) {
        auto* alliance = new UnionInfo(m_player->alliance);
        // Gives up the reference from `new`, so that the copy does not outlive its last holder.
        alliance->autorelease();
        popups->addPopupInView(UnionInfoPopupWindow::create(alliance), true, false, false);
        return;
    }
    // All the conditions must hold. An officer of rank 3 invites; at rank 2, or if the other
    // player already has an alliance, control falls through to the page below.
    if (own.isMySelfServer() && !m_player->isInUnion() && own.isInUnion() && own.getAllianceRank() >= kInviteRank) {
        DceAllianceOpt request;
        request.set_type(AllianceOp::Invite);
        request.set_taruserid(m_player->uid);
        NetManager* net = NetManager::getInstance();
        net->setCallbackFunc(engine::CallFuncO::create(this, &RoleInfoWindow::inviteFunction, nullptr));
        net->SendMessage(kMessageId<DceAllianceOpt>, request, true);
        return;
    }
    auto* alliance = new UnionInfo(m_player->alliance);
    alliance->autorelease();
    popups->addPopupInView(CheckUnionInfoWindow::create(alliance), true, false, false);
}

// The chat line goes out when the server has replied, not at the click. m_player is read again
// here, so the window's record must still be there by then.
void RoleInfoWindow::inviteFunction(engine::Ref* /*reply*/)
{
    const std::string line =
        RegionalController::shared()->getLangForKey1("230631", m_player->name) + "  (" + langText("230630") + ")";
    TalkingController::getInstance()->sendCountryTalking(line, kChatAlliance, kChatInvitation, "");
    RVUsualMeths::flyTip("", "", langText("230254"), 7, 0, false, 2147483647);
}

void RoleInfoWindow::onMessageClickHandler()
{
    PostController::getInstance()->openPostDialogWindowFirst(m_player->name, m_player->uid, "", 10);
}

// The action passed along is empty, so confirming the notice does nothing more.
void RoleInfoWindow::onCommentsClickHandler()
{
    YesNoPanel::showPanel(
        langText("E100001"), [] {}, 0);
}

void RoleInfoWindow::onClickPicBtnHandler()
{
    // init disables the button on another player's profile; this test keeps the chooser shut there
    // even if the handler is called some other way.
    if (isOwn()) {
        openPortraitChooser();
    }
}

// One cell for each section. Count, size and cell all read m_sections, so the three agree on what
// an index means.
unsigned RoleInfoWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_sections.size());
}

// An index past the end gives a size of 0 by 0, and tableCellAtIndex answers it with null.
engine::Size RoleInfoWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return role_stats::sectionCellSize(m_sections, idx);
}

// The card is filled from m_player at this moment; one already on screen keeps its old values
// until it is filled again.
engine::TableViewCell* RoleInfoWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    return role_stats::sectionCell(table, m_sections, idx, m_player);
}
