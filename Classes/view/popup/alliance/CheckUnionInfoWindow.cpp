/*
 * Shows one alliance's profile and lets the player join, apply, withdraw an application, mail the
 * leader, see the members or open the comment board. init() builds the page from the record and
 * picks at most one of the three membership buttons; onEnter() fills in the texts. An action that
 * needs the server registers for its notice, then sends a DceAllianceOpt, and the handler removes
 * the observer and updates the page. onExit() drops whatever is still awaited. The page works on
 * m_record, which may be null.
 */
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "model/DictRead.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/chat/AllianceCommentWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cstdlib>

namespace {

constexpr const char* kJoinNotice = "ALLIANCE_APPLY_JOIN";
constexpr const char* kApplyNotice = "ALLIANCE_APPLY_APPLY";
constexpr const char* kRevokeNotice = "ALLIANCE_APPLY_REVOKE";
constexpr const char* kCommentNotice = "CHECK_ALLIANCE_MSG";
// Names the timer so that dropCommentPanel() can cancel it before it fires.
constexpr const char* kCommentWaitKey = "comment_check_wait";

constexpr int kSheets[] = {505, 520};
constexpr int kHudPopupType = 11;
constexpr const char* kBackdropFrame = "technology_09.png";
constexpr float kBackdropStart = -500;
constexpr float kTextContentHeight = 60;
constexpr int kScrollViewZ = 10000;
/// The alliance chat channel and its member-news kind.
constexpr int kAllianceChannel = 2;
constexpr int kMemberNewsKind = 2;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

const PlayerDataInfo& player()
{
    return WorldData::shared()->playerInfo;
}

} // namespace

CheckUnionInfoWindow::CheckUnionInfoWindow() = default;
CheckUnionInfoWindow::~CheckUnionInfoWindow() = default;

// The strings must equal the names used by the layout, odd spellings included, so a rename here
// needs the same rename there.
void CheckUnionInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_presidentTitleLabel", m_presidentTitleLabel);
    bind.member("m_leaderTxt", m_leaderTxt);
    bind.member("m_membersTxt", m_membersTxt);
    bind.member("m_powerTxt", m_powerTxt);
    bind.member("m_announceTxt", m_announceTxt);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_announceNode", m_announceNode);
    bind.member("m_language", m_language);
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_funList", m_funList);
    bind.member("m_allianceIcon", m_allianceIcon);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_applyBtn", m_applyBtn);
    bind.member("m_joinAlliance", m_joinAlliance);
    bind.member("m_btnMail", m_btnMail);
    bind.member("m_rovkeBtn", m_rovkeBtn);
    bind.member("m_btnComment", m_btnComment);
    bind.member("m_btnMember", m_btnMember);
    bind.member("m_smallFlagSpr", m_smallFlagSpr);
    bind.member("m_textNode", m_textNode);
    bind.member("m_memberTitleLabel", m_memberTitleLabel);
    bind.member("m_bottomTitle", m_bottomTitle);
    bind.member("m_bottomLabel", m_bottomLabel);
    bind.member("m_nameBaseStone", m_nameBaseStone);
    bind.member("m_sideBar9Spr", m_sideBar9Spr);
    bind.handler("joinAlliacne", this, &CheckUnionInfoWindow::joinUnion);
    bind.handler("applyAlliacne", this, &CheckUnionInfoWindow::applyUnion);
    bind.handler("revokeAlliacne", this, &CheckUnionInfoWindow::revokeUnion);
    bind.handler("onMailClick", this, &CheckUnionInfoWindow::onClickMail);
    bind.handler("onMemberClick", this, &CheckUnionInfoWindow::onClickMember);
    bind.handler("onCommentClick", this, &CheckUnionInfoWindow::onClickComment);
}

// Compares ids rather than pointers, so a separately loaded record of the player's own alliance
// also counts. A player without an alliance, or a page without a record, gives false.
bool CheckUnionInfoWindow::isOwnAlliance() const
{
    return player().isInUnion() && m_record && player().alliance.allianceId == m_record->allianceId;
}

void CheckUnionInfoWindow::showButton(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setVisible(true);
        button->setEnabled(enabled);
    }
}

bool CheckUnionInfoWindow::init(UnionInfo* record)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_record = record;
    // The player's own record is part of the shared world data and lives with it, so only other
    // records are also put in m_heldRecord.
    if (record != &WorldData::shared()->playerInfo.alliance) {
        m_heldRecord = record;
    }
    for (const int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    setCleanupFunction([] {
        for (const int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });

    // The parchment behind the page, tiled upwards from below the screen's foot.
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource(kBackdropFrame)) {
        engine::SpriteBatchNode* backdrop = engine::SpriteBatchNode::create(frame->getTexture());
        const int screenHeight = static_cast<int>(engine::Director::getInstance().getWinSize().height);
        float y = kBackdropStart;
        while (static_cast<int>(y) < screenHeight) {
            engine::Sprite* tile = RVReloadRes::create_sprite(kBackdropFrame);
            tile->setAnchorPoint({0, 1});
            tile->setPosition({0, y});
            backdrop->addChild(tile);
            const float height = tile->getContentSize().height;
            // Without this stop a frame of zero height would leave y unchanged and the loop would
            // not end.
            if (height <= 0) {
                break;
            }
            y += height;
        }
        addChild(backdrop);
    }

    // The bound members are filled in while the layout loads, so the steps that use them must
    // follow it.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }

    // Measures how much changeShowBgHeight() stretched the background, so the other nodes can
    // follow. If it goes from 800 to 960, grown is 160, before any kMemberExtra.
    int grown = 0;
    if (m_viewBg) {
        const int before = static_cast<int>(m_viewBg->getContentSize().height);
        changeShowBgHeight(m_viewBg);
        grown = static_cast<int>(m_viewBg->getContentSize().height) - before;
    }
    if (m_bottomNode) {
        m_bottomNode->setVisible(true);
    }
    // A player already in an alliance gets none of the three membership buttons below, and the
    // list takes kMemberExtra more height.
    if (player().isInUnion()) {
        grown += static_cast<int>(kMemberExtra);
    }
    const auto d = static_cast<float>(grown);
    for (engine::Node* node : {m_funList.getObject(), static_cast<engine::Node*>(m_sideBar9Spr.getObject())}) {
        if (node) {
            const engine::Size size = node->getContentSize();
            node->setContentSize({size.width, size.height + d});
        }
    }
    // The list is in both loops: it grows by d and moves down by d. For a node anchored at its
    // bottom this keeps the top edge in place and puts the whole gain below.
    for (engine::Node* node :
         {m_funList.getObject(), m_bottomNode.getObject(), static_cast<engine::Node*>(m_nameBaseStone.getObject())}) {
        if (node) {
            node->setPositionY(node->getPositionY() - d);
        }
    }

    if (m_bottomTitle) {
        m_bottomTitle->setString(langText("230422"));
    }
    if (m_bottomLabel) {
        m_bottomLabel->setString(m_record && !m_record->intro.empty() ? m_record->intro : langText("230803"));
    }
    if (m_allianceIcon) {
        m_allianceIcon->removeAllChildrenWithCleanup(true);
    }
    for (engine::ControlButton* button : {m_applyBtn.getObject(), m_joinAlliance.getObject(), m_rovkeBtn.getObject()}) {
        if (button) {
            button->setVisible(false);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_applyBtn, langText("230028"));
    RVUsualMeths::setButtonLabelStr(m_joinAlliance, langText("230026"));
    RVUsualMeths::setButtonLabelStr(m_rovkeBtn, langText("230030"));
    // A page without a record still counts as created, but it ends here with no flag, scroll view
    // or membership button, and without claiming touches.
    if (!m_record) {
        return true;
    }
    const UnionInfo& alliance = *m_record;
    if (m_memberTitleLabel) {
        m_memberTitleLabel->setString(std::to_string(alliance.curMember) + "/" +
                                      std::to_string(alliance.getSelfUnionNum()));
    }
    if (m_allianceIcon) {
        if (engine::Node* flag = alliance_browse::createPageFlag(alliance)) {
            m_allianceIcon->addChild(flag);
        }
    }
    if (m_smallFlagSpr) {
        // A language the table does not list (or none) names the bare ".png", which the art draws as a plain flag.
        if (engine::SpriteFrame* frame =
                RVReloadRes::load_resource(RVUsualMeths::getLanguageIconByLocalSN(alliance.language))) {
            m_smallFlagSpr->setSpriteFrame(frame);
        }
    }
    if (m_funList) {
        const engine::Size area = m_funList->getContentSize();
        m_scrollView = engine::ScrollView::create(area, nullptr);
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        m_scrollView->setTouchPriority(kTouchPriority);
        m_funList->addChild(m_scrollView, kScrollViewZ);
        if (m_textNode) {
            // Removing the node from its parent gives up the parent's reference; this one keeps
            // the node alive until the scroll view has taken it.
            engine::RefPtr<engine::Node> text(m_textNode.getObject());
            m_textNode->setPositionY(0);
            m_textNode->removeFromParentAndCleanup(false);
            m_scrollView->addChild(m_textNode);
        }
        m_scrollView->setContentSize({area.width, kTextContentHeight});
        // Puts the 60-high content at the top of the view: an area 400 high gives an offset of
        // 340. An offset of 0 would leave the text at the foot.
        m_scrollView->setContentOffset({0, area.height - kTextContentHeight}, false);
    }

    if (!player().isInUnion()) {
        if (m_bottomNode) {
            m_bottomNode->setVisible(true);
        }
        // One button is chosen: revoke when canUnionApplied() returns true, otherwise join when
        // recruit is 1, otherwise apply. The revoke test comes first, so an alliance with recruit
        // 1 and a true result still shows revoke.
        if (UnionManager::getInstance()->canUnionApplied(alliance.allianceId)) {
            showButton(m_rovkeBtn, true);
        } else if (alliance.recruit == 1) {
            showButton(m_joinAlliance, true);
        } else {
            showButton(m_applyBtn, true);
        }
    }
    // Comes after the choice above because it overrides it, and it touches only the join button.
    if (!player().isMySelfServer() && m_joinAlliance) {
        m_joinAlliance->setVisible(false);
    }
    // A serverId of -1 counts as the player's own server. For a player on server 12, records with
    // 12 or -1 keep their buttons, while one with 15 loses all three and has the member button
    // disabled.
    if (alliance.serverId != -1 && alliance.serverId != player().serverId) {
        for (engine::ControlButton* button :
             {m_rovkeBtn.getObject(), m_joinAlliance.getObject(), m_applyBtn.getObject()}) {
            if (button) {
                button->setVisible(false);
            }
        }
        if (m_bottomNode) {
            m_bottomNode->setVisible(true);
        }
        if (m_btnMember) {
            m_btnMember->setEnabled(false);
        }
    }
    if (player().uid == alliance.leaderUid && m_btnMail) {
        m_btnMail->setEnabled(false);
    }
    if (m_language) {
        m_language->setString(
            RVUsualMeths::getLanguageByCommunicate(alliance.language.empty() ? "en" : alliance.language));
    }
    claimTouches(kTouchPriority, false);
    return true;
}

void CheckUnionInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
    setWindowTitleName(langText("230020"), "");
    initFunHandle();
}

// A request may still be unanswered when the window leaves, so the observers are removed here even
// if no handler ran. Dropping the panel also cancels the timer whose callback uses this window.
void CheckUnionInfoWindow::onExit()
{
    for (const char* notice : {kApplyNotice, kRevokeNotice, kCommentNotice}) {
        bus()->removeObserver(this, notice);
    }
    dropCommentPanel();
    bus()->removeObserver(this, kJoinNotice);
    BasePopWindow::onExit();
}

void CheckUnionInfoWindow::initFunHandle()
{
    if (!m_record) {
        return;
    }
    const UnionInfo& alliance = *m_record;
    if (m_nameTxt) {
        m_nameTxt->setString(alliance_browse::tagAndName(alliance));
    }
    if (m_membersTxt) {
        // For the player's own alliance the limit comes from the world data rather than m_record;
        // other alliances show the maxMember of their record.
        const int limit = isOwnAlliance() ? player().alliance.getSelfUnionNum() : alliance.maxMember;
        m_membersTxt->setString(std::to_string(alliance.curMember) + "/" + std::to_string(limit));
    }
    if (m_presidentTitleLabel) {
        m_presidentTitleLabel->setString(langText("200277"));
    }
    if (m_leaderTxt) {
        m_leaderTxt->setString(alliance.leaderName);
    }
    if (m_powerTxt) {
        m_powerTxt->setString(RV_CMD_ITOA_L(static_cast<int32_t>(alliance.power)));
    }
    if (m_announceTxt) {
        m_announceTxt->setString(alliance.intro);
    }
    RVUsualMeths::setButtonLabelStr(m_btnMail, langText("230024"));
    RVUsualMeths::setButtonLabelStr(m_btnMember, langText("230025"));
    RVUsualMeths::setButtonLabelStr(m_btnComment, langText("230220"));
}

void CheckUnionInfoWindow::sendRequest(int type)
{
    DceAllianceOpt request;
    // The id is text in the record and a number in the request; no record, or text that does not
    // start with a number, sends 0.
    request.set_allianceid(m_record ? std::atoi(m_record->allianceId.c_str()) : 0);
    request.set_type(type);
    alliance_browse::send(request);
}

void CheckUnionInfoWindow::joinUnion()
{
    // Tested before anything is registered or disabled, so leaving here needs no undoing.
    if (EnemysDataController::getInstance()->isAttacked()) {
        RVUsualMeths::flyTip("", "", langText("230605"), 7.0F, 0.0F, false, 2147483647);
        return;
    }
    // Registered before the request is sent, so the answer finds an observer. The button stays
    // disabled until joinSuccessHandle(), which prevents a second request meanwhile.
    bus()->addObserver(this, &CheckUnionInfoWindow::joinSuccessHandle, kJoinNotice);
    if (m_joinAlliance) {
        m_joinAlliance->setEnabled(false);
    }
    sendRequest(AllianceOp::Join);
}

void CheckUnionInfoWindow::joinSuccessHandle(engine::Ref* /*object*/)
{
    bus()->removeObserver(this, kJoinNotice);
    if (m_joinAlliance) {
        m_joinAlliance->setEnabled(true);
    }
    // The notice alone is not taken as proof of membership: the page is replaced only if the world
    // data already lists the player in an alliance.
    if (player().isInUnion()) {
        // Closing every window takes this one too.
        engine::RefPtr<CheckUnionInfoWindow> hold(this);
        PopupWindowManager::getInstance()->removeAllPopupView();
        alliance_browse::showPage(UnionInfoPopupWindow::create(&WorldData::shared()->playerInfo.alliance));
        PostController* post = PostController::getInstance();
        const engine::Array* rooms = post->getChatRoomIdArray();
        // A missing room list counts as an empty one. The member request goes out only when chat
        // rooms are enabled and none is known.
        if (post->getChatRoomEnable() && (rooms == nullptr || rooms->count() == 0)) {
            DceAllianceOpt request;
            request.set_allianceid(std::atoi(player().getAllianceId().c_str()));
            request.set_type(AllianceOp::Members);
            alliance_browse::send(request);
        }
    }
    TalkingController::getInstance()->sendCountryTalking(langText("230636") + "  (" + langText("230630") + ")",
                                                         kAllianceChannel, kMemberNewsKind, "");
}

// Sends the same Join operation as joinUnion(); what differs is the notice it waits for, and so
// the handler that runs.
void CheckUnionInfoWindow::applyUnion()
{
    bus()->addObserver(this, &CheckUnionInfoWindow::successHandle, kApplyNotice);
    sendRequest(AllianceOp::Join);
    if (m_applyBtn) {
        m_applyBtn->setEnabled(false);
    }
}

void CheckUnionInfoWindow::successHandle(engine::Ref* /*object*/)
{
    bus()->removeObserver(this, kApplyNotice);
    if (m_applyBtn) {
        // Hidden while still disabled from applyUnion(); if a withdrawal brings it back,
        // showButton() sets it both visible and enabled.
        m_applyBtn->setVisible(false);
    }
    showButton(m_rovkeBtn, true);
    UnionManager::getInstance()->joinFlag = true;
}

void CheckUnionInfoWindow::revokeUnion()
{
    bus()->addObserver(this, &CheckUnionInfoWindow::cancelApplyHandle, kRevokeNotice);
    sendRequest(AllianceOp::WithdrawApplication);
}

void CheckUnionInfoWindow::cancelApplyHandle(engine::Ref* /*object*/)
{
    bus()->removeObserver(this, kRevokeNotice);
    if (m_record) {
        m_record->applied = false;
    }
    if (m_rovkeBtn) {
        m_rovkeBtn->setVisible(false);
    }
    // Same recruit test as in init(): 1 brings back join, any other value apply.
    showButton(m_record && m_record->recruit == 1 ? m_joinAlliance.getObject() : m_applyBtn.getObject(), true);
    UnionManager::getInstance()->joinFlag = true;
}

void CheckUnionInfoWindow::onClickMail()
{
    if (m_record) {
        PostController::getInstance()->openPostDialogWindowFirst(m_record->leaderName, m_record->leaderUid, "", 10);
    }
}

void CheckUnionInfoWindow::onClickMember()
{
    // Same server rule as in init(), where -1 passes.
    if (!m_record || (m_record->serverId != player().serverId && m_record->serverId != -1)) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(
        UnionInfoMembersWindow::create(m_record->allianceId, m_record->allianceId != player().alliance.allianceId, 0),
        true, false, false);
}

void CheckUnionInfoWindow::openCommentBoard()
{
    if (m_record) {
        PopupWindowManager::getInstance()->addPopupInView(
            AllianceCommentWindow::create(AllianceCommentWindow::kBoardChannel, m_record->allianceId), false, false,
            false);
    }
}

// Can be called with no panel or timer present, which lets onExit(), the answer, the timeout and a
// new tap share it. The pointer is cleared so that a panel is not removed twice.
void CheckUnionInfoWindow::dropCommentPanel()
{
    unschedule(kCommentWaitKey);
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

void CheckUnionInfoWindow::onClickComment()
{
    // The player's own alliance needs no check, so the board opens at once and no request is sent.
    if (isOwnAlliance()) {
        openCommentBoard();
        return;
    }
    bus()->addObserver(this, &CheckUnionInfoWindow::checkCommentHandle, kCommentNotice);
    sendRequest(AllianceOp::MayComment);
    // Clears a panel and timer left by an earlier tap before m_waitingPanel is overwritten.
    dropCommentPanel();
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_btnComment, kCommentPanelOpacity);
    // A refused check posts nothing; the button must not stay covered for the rest of the visit.
    scheduleOnce([this](float) { dropCommentPanel(); }, kCommentWaitKey, kCommentWaitSeconds);
}

void CheckUnionInfoWindow::checkCommentHandle(engine::Ref* object)
{
    bus()->removeObserver(this, kCommentNotice);
    dropCommentPanel();
    // The cast yields null for a null object or another type, and the board then opens without a
    // flag to read. Only a dictionary whose "enable" reads as false gives the red tip.
    if (const auto* answer = dynamic_cast<engine::Dictionary*>(object)) {
        if (dict_read::flag(answer, "enable")) {
            openCommentBoard();
        } else {
            RVUsualMeths::flyTips(langText("E100011"), engine::Color3B(255, 0, 0), 0.5F);
        }
        return;
    }
    openCommentBoard();
}
