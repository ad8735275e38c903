#include "view/popup/player/SearchResultWindows.h"

#include "view/popup/ParticleFireAnimation.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/general/GeneralsWindows.h"

#include "controller/alliance/UnionManager.h"
#include "controller/chat/TalkingController.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/PlayerDataInfo.h"
#include "model/PlayerRankDataInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr int kPanelPriority = 1;
constexpr int kPagePriority = 3;
constexpr int kConversationKind = 10;
constexpr int kCommentBoardTab = 3;
constexpr int kWaitingOpacity = 64;
constexpr int kChatAlliance = 2;
constexpr int kChatNotice = 2;
constexpr int kIntroScrollZ = 10000;
constexpr float kIntroHeight = 60;
constexpr float kMemberBarHeight = 100;
constexpr const char* kBackgroundFrame = "technology_09.png";
constexpr const char* kFrameImage = "sel_general.png";
constexpr float kFrameMargin = 30;
constexpr float kParticleDensity = 0.3F;

// The answers this page observes, in the order of its flags.
constexpr const char* kJoined = "ALLIANCE_APPLY_JOIN";
constexpr const char* kApplied = "ALLIANCE_APPLY_APPLY";
constexpr const char* kRevoked = "ALLIANCE_APPLY_REVOKE";
constexpr const char* kCommentCheck = "CHECK_ALLIANCE_MSG";
constexpr const char* kAnswers[] = {kJoined, kApplied, kRevoked, kCommentCheck};

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setText(RVLabelTTF* label, const std::string& text)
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

void enable(engine::ControlButton* button, bool enabled)
{
    if (button) {
        button->setEnabled(enabled);
    }
}

PlayerDataInfo& ownPlayer()
{
    return WorldData::shared()->playerInfo;
}

RVNotificationObserverManager& bus()
{
    return *RVNotificationObserverManager::sharedNotificationObserverManager();
}

size_t answerIndex(std::string_view name)
{
    for (size_t i = 0; i < std::size(kAnswers); ++i) {
        if (name == kAnswers[i]) {
            return i;
        }
    }
    return 0;
}

} // namespace

// --- the found player's actions --------------------------------------------------------------------------------------

SearchPlayerDataBtnWindow::SearchPlayerDataBtnWindow() = default;
SearchPlayerDataBtnWindow::~SearchPlayerDataBtnWindow() = default;

void SearchPlayerDataBtnWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_bg", m_bg);
    bind.member("m_viewBtn", m_viewBtn);
    bind.member("m_mailBtn", m_mailBtn);
    bind.handler("onClickViewBtn", this, &SearchPlayerDataBtnWindow::onClickInfoView);
    bind.handler("onClickMailBtn", this, &SearchPlayerDataBtnWindow::onClickInfoMail);
}

bool SearchPlayerDataBtnWindow::init(const PlayerSeekInfo& player)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    m_uid = player.uid;
    m_name = player.name;
    RVUsualMeths::setButtonLabelStr(m_viewBtn, langText("120012"));
    RVUsualMeths::setButtonLabelStr(m_mailBtn, langText("100105"));
    return true;
}

void SearchPlayerDataBtnWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kPanelPriority, false);
}

void SearchPlayerDataBtnWindow::close()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void SearchPlayerDataBtnWindow::onClickInfoView()
{
    const std::string uid = m_uid;
    close();
    GeneralsWindows::create(uid);
}

void SearchPlayerDataBtnWindow::onClickInfoMail()
{
    const std::string uid = m_uid;
    const std::string name = m_name;
    close();
    PostController::getInstance()->openPostDialogWindowFirst(name, uid, "", kConversationKind);
}

bool SearchPlayerDataBtnWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return m_bg && !isNodeContainTouch(m_bg, touch);
}

void SearchPlayerDataBtnWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_bg && !isNodeContainTouch(m_bg, touch)) {
        close();
    }
}

// --- the found alliance's page ---------------------------------------------------------------------------------------

SearchAllianceDataWindow::SearchAllianceDataWindow() = default;
SearchAllianceDataWindow::~SearchAllianceDataWindow()
{
    for (size_t i = 0; i < std::size(kAnswers); ++i) {
        if (m_observing[i]) {
            bus().removeObserver(this, kAnswers[i]);
        }
    }
}

void SearchAllianceDataWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_leaderTxt", m_leaderTxt);
    bind.member("m_powerTxt", m_powerTxt);
    bind.member("m_membersTxt", m_membersTxt);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_announceTxt", m_announceTxt);
    bind.member("m_language", m_language);
    bind.member("m_textNode", m_textNode);
    bind.member("m_announceNode", m_announceNode);
    bind.member("m_allianceIcon", m_allianceIcon);
    bind.member("m_funList", m_funList);
    bind.member("m_rovkeBtn", m_rovkeBtn);
    bind.member("m_applyBtn", m_applyBtn);
    bind.member("m_joinAlliance", m_joinAlliance);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_fireNode1", m_fireNode1);
    bind.member("m_fireNode2", m_fireNode2);
    bind.member("m_btnMail", m_btnMail);
    bind.member("m_btnMember", m_btnMember);
    bind.member("m_btnComment", m_btnComment);
    bind.handler("joinAlliacne", this, &SearchAllianceDataWindow::joinSearchAlliacne);
    bind.handler("applyAlliacne", this, &SearchAllianceDataWindow::applyForAlliacne);
    bind.handler("revokeAlliacne", this, &SearchAllianceDataWindow::revokSearchAlliacne);
    bind.handler("onMailClick", this, &SearchAllianceDataWindow::onAllianceMailClick);
    bind.handler("onMemberClick", this, &SearchAllianceDataWindow::onAllianceMemberClick);
    bind.handler("onCommentClick", this, &SearchAllianceDataWindow::onAllianceComClick);
}

bool SearchAllianceDataWindow::init(UnionInfo* alliance)
{
    if (!BasePopWindow::init() || !alliance) {
        return false;
    }
    m_alliance = alliance;
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource(kBackgroundFrame)) {
        m_background = engine::SpriteBatchNode::create(frame->getTexture());
        for (int y = -500; static_cast<float>(y) < screen.height;) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
            tile->setAnchorPoint({0, 1});
            tile->setPosition(0, static_cast<float>(y));
            m_background->addChild(tile);
            const int step = static_cast<int>(tile->getContentSize().height);
            if (step <= 0) {
                break;
            }
            y += step;
        }
        addChild(m_background);
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    const PlayerDataInfo& own = ownPlayer();
    int grown = 0;
    if (m_viewBg) {
        const auto before = static_cast<int>(m_viewBg->getContentSize().height);
        changeShowBgHeight(m_viewBg);
        grown = static_cast<int>(m_viewBg->getContentSize().height) - before;
    }
    show(m_bottomNode, false);
    show(m_viewBg, false);
    if (own.isInUnion()) {
        grown += static_cast<int>(kMemberBarHeight);
    } else {
        show(m_bottomNode, true);
    }
    if (m_funList) {
        const engine::Size size = m_funList->getContentSize();
        m_funList->setContentSize({size.width, size.height + static_cast<float>(grown)});
        m_funList->setPositionY(m_funList->getPositionY() - static_cast<float>(grown));
    }
    if (m_allianceIcon) {
        m_allianceIcon->removeAllChildren();
    }
    show(m_applyBtn, false);
    show(m_joinAlliance, false);
    show(m_rovkeBtn, false);
    addAllianceBtnPar(m_joinAlliance);
    addAllianceBtnPar(m_applyBtn);
    show(m_bottomNode, false);
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - static_cast<float>(grown));
    }
    RVUsualMeths::setButtonLabelStr(m_applyBtn, langText("230028"));
    RVUsualMeths::setButtonLabelStr(m_joinAlliance, langText("230026"));
    RVUsualMeths::setButtonLabelStr(m_rovkeBtn, langText("230030"));
    if (m_allianceIcon) {
        if (engine::Node* flag = alliance_browse::createRowFlag(*m_alliance)) {
            m_allianceIcon->addChild(flag);
        }
    }
    if (m_funList) {
        const engine::Size list = m_funList->getContentSize();
        m_scroll = engine::ScrollView::create(list, nullptr);
        m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
        m_scroll->setTouchPriority(kPagePriority);
        m_funList->addChild(m_scroll, kIntroScrollZ);
        if (m_textNode) {
            engine::RefPtr<engine::Node> text(m_textNode.getObject());
            m_textNode->setPositionY(0);
            m_textNode->removeFromParent();
            m_scroll->addChild(m_textNode);
        }
        m_scroll->setContentSize({list.width, kIntroHeight});
        m_scroll->setContentOffset({0, list.height - kIntroHeight}, false);
    }
    for (engine::Node* holder : {m_fireNode1.getObject(), m_fireNode2.getObject()}) {
        if (holder) {
            holder->addChild(ParticleFireAnimation::create());
        }
    }
    if (!own.isInUnion()) {
        show(m_bottomNode, true);
        if (UnionManager::getInstance()->canUnionApplied(m_alliance->allianceId)) {
            show(m_rovkeBtn, true);
        } else if (m_alliance->recruit == 1) {
            show(m_joinAlliance, true);
        } else {
            show(m_applyBtn, true);
        }
    }
    if (!own.isMySelfServer()) {
        show(m_joinAlliance, false);
    }
    if (own.serverId != m_alliance->serverId) {
        show(m_rovkeBtn, false);
        show(m_joinAlliance, false);
        show(m_applyBtn, false);
        show(m_bottomNode, false);
        enable(m_btnMember, false);
    }
    // The language code is itself the key of the language's name, as on the search window's row.
    setText(m_language, langText(m_alliance->language.empty() ? std::string("110804") : m_alliance->language));
    return true;
}

void SearchAllianceDataWindow::addAllianceBtnPar(engine::ControlButton* button)
{
    if (!button) {
        return;
    }
    const engine::Size size = button->getPreferredSize();
    const float w = size.width;
    const float h = size.height;
    if (engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite(kFrameImage)) {
        frame->setPreferredSize({w + kFrameMargin, h + kFrameMargin});
        frame->setPosition(w / 2, h / 2);
        button->addChild(frame);
    }
    struct Edge {
        const char* name;
        bool vertical;
        engine::Vec2 at;
        engine::Vec2 spread;
    };
    const Edge edges[] = {
        {"line_vertick_", true, {w / 2, -3}, {w / 2, 0}},
        {"line_vertick_", true, {w / 2, h - 3}, {w / 2, 0}},
        {"line_horizontal_", false, {0, h / 2}, {0, h / 2}},
        {"line_horizontal_", false, {w, h / 2}, {0, h / 2}},
    };
    for (int i = 1; i <= 2; ++i) {
        for (const Edge& edge : edges) {
            const auto particles = static_cast<int>((edge.vertical ? w : h) * kParticleDensity);
            const std::string name = fmt::sprintf("%s%d", edge.name, i);
            if (engine::ParticleSystem* line = ParticleManager::createParticle(name, {0, 0}, particles, nullptr)) {
                line->setPosition(edge.at);
                line->setPosVar(edge.spread);
                button->addChild(line);
            }
        }
    }
}

void SearchAllianceDataWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kPagePriority, false);
    setWindowTitleName(langText("230020"), "");
    initAllianceFun();
    ownPlayer().allianceViewMark = true;
}

void SearchAllianceDataWindow::onExit()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
    for (const char* name : kAnswers) {
        stopObserving(name);
    }
    BasePopWindow::onExit();
}

void SearchAllianceDataWindow::initAllianceFun()
{
    const UnionInfo& alliance = *m_alliance;
    setText(m_nameTxt, "(" + alliance.abbr + ") " + alliance.name);
    setText(m_membersTxt, std::to_string(alliance.curMember) + "/" + std::to_string(alliance.getSelfUnionNum()));
    setText(m_leaderTxt, RegionalController::shared()->getLangForKey1("230021", alliance.leaderName));
    setText(m_powerTxt, RV_CMD_ITOA(static_cast<int64_t>(alliance.power)));
    setText(m_announceTxt, alliance.intro);
    RVUsualMeths::setButtonLabelStr(m_btnMail, langText("115026"));
    RVUsualMeths::setButtonLabelStr(m_btnMember, langText("230025"));
    RVUsualMeths::setButtonLabelStr(m_btnComment, langText("230220"));
}

void SearchAllianceDataWindow::stopObserving(const char* name)
{
    const size_t at = answerIndex(name);
    if (m_observing[at]) {
        bus().removeObserver(this, name);
        m_observing[at] = false;
    }
}

void SearchAllianceDataWindow::send(int type)
{
    DceAllianceOpt request;
    request.set_type(type);
    request.set_allianceid(std::atoi(m_alliance->allianceId.c_str()));
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

void SearchAllianceDataWindow::joinSearchAlliacne()
{
    if (!m_observing[answerIndex(kJoined)]) {
        bus().addObserver(
            this, [this](engine::Ref*) { joinAllianceSuccess(); }, kJoined);
        m_observing[answerIndex(kJoined)] = true;
    }
    send(AllianceOp::Join);
    // A refusal posts nothing: the button stays disabled until the window leaves the scene.
    enable(m_joinAlliance, false);
}

void SearchAllianceDataWindow::applyForAlliacne()
{
    if (!m_observing[answerIndex(kApplied)]) {
        bus().addObserver(
            this, [this](engine::Ref*) { dealSuccess(); }, kApplied);
        m_observing[answerIndex(kApplied)] = true;
    }
    send(AllianceOp::Join);
    enable(m_applyBtn, false);
}

void SearchAllianceDataWindow::revokSearchAlliacne()
{
    if (!m_observing[answerIndex(kRevoked)]) {
        bus().addObserver(
            this, [this](engine::Ref*) { cancelAllianceApply(); }, kRevoked);
        m_observing[answerIndex(kRevoked)] = true;
    }
    send(AllianceOp::WithdrawApplication);
    enable(m_rovkeBtn, false);
}

void SearchAllianceDataWindow::dealSuccess()
{
    stopObserving(kApplied);
    show(m_applyBtn, false);
    show(m_rovkeBtn, true);
    enable(m_rovkeBtn, true);
    m_alliance->applied = true;
    UnionManager::getInstance()->joinFlag = true;
}

void SearchAllianceDataWindow::cancelAllianceApply()
{
    stopObserving(kRevoked);
    m_alliance->applied = false;
    show(m_rovkeBtn, false);
    UnionManager::getInstance()->eraseUnionApplyId(m_alliance->allianceId);
    enable(m_rovkeBtn, false);
    engine::ControlButton* next = m_alliance->recruit == 1 ? m_joinAlliance : m_applyBtn;
    show(next, true);
    enable(next, true);
    UnionManager::getInstance()->joinFlag = true;
}

void SearchAllianceDataWindow::joinAllianceSuccess()
{
    stopObserving(kJoined);
    enable(m_joinAlliance, true);
    const engine::RefPtr<SearchAllianceDataWindow> hold(this);
    PlayerDataInfo& own = ownPlayer();
    if (own.isInUnion()) {
        PopupWindowManager::getInstance()->addPopupInView(UnionInfoPopupWindow::create(&own.alliance), true, false,
                                                          false);
    }
    const std::string line = langText("230636") + "  (" + langText("230630") + ")";
    TalkingController::getInstance()->sendCountryTalking(line, kChatAlliance, kChatNotice, "");
}

void SearchAllianceDataWindow::onAllianceMailClick()
{
    PostController::getInstance()->openPostDialogWindowFirst(m_alliance->leaderName, m_alliance->leaderUid, "",
                                                             kConversationKind);
}

void SearchAllianceDataWindow::onAllianceMemberClick()
{
    const PlayerDataInfo& own = ownPlayer();
    if (own.serverId != m_alliance->serverId) {
        return;
    }
    const bool otherAlliance = own.alliance.allianceId != m_alliance->allianceId;
    PopupWindowManager::getInstance()->addPopupInView(
        UnionInfoMembersWindow::create(m_alliance->allianceId, otherAlliance, 0), true, false, false);
}

void SearchAllianceDataWindow::openCommentBoard()
{
    // The chat window opens tabs it does not know on the kingdom's.
    PopupWindowManager::getInstance()->addPopupInView(ChatWindow::create(kCommentBoardTab), false, false, false);
}

void SearchAllianceDataWindow::onAllianceComClick()
{
    const PlayerDataInfo& own = ownPlayer();
    if (own.isInUnion() && own.alliance.allianceId == m_alliance->allianceId) {
        openCommentBoard();
        return;
    }
    send(AllianceOp::MayComment);
    if (!m_observing[answerIndex(kCommentCheck)]) {
        bus().addObserver(
            this, [this](engine::Ref* object) { checkAllianceComment(object); }, kCommentCheck);
        m_observing[answerIndex(kCommentCheck)] = true;
    }
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
    if (m_btnComment) {
        m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_btnComment, kWaitingOpacity);
    }
}

void SearchAllianceDataWindow::checkAllianceComment(engine::Ref* object)
{
    stopObserving(kCommentCheck);
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
    const auto* answer = dynamic_cast<const engine::Dictionary*>(object);
    if (!answer || dict_read::integer(answer, "enable") != 0) {
        openCommentBoard();
        return;
    }
    RVUsualMeths::flyTips(langText("E100011"), {255, 0, 0}, 0.5F);
}
