#include "view/popup/player/SearchWindow.h"

#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/player/SearchResultWindows.h"

#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/UnionInfo.h"
#include "net/NetManager.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kWindowPriority = 3;
constexpr int kCellPriority = 3;
constexpr int kGridPriority = 1;
constexpr float kTapDrift = 10;
constexpr const char* kBackgroundFrame = "technology_09.png";
constexpr const char* kFieldFrame = "world_title_3.png";
constexpr const char* kSpinnerFrame = "loading.png";
constexpr const char* kNoPortrait = "g044_middle.png";
constexpr const char* kFlagBackground = "Alliance_Flag_01.png";
constexpr const char* kAllianceListNotice = "JOINALLIANCE_UPDATEALLIANCE";
const engine::Size kFieldSize{420, 44};
constexpr int kFieldLength = 100;
constexpr int kFieldFontSize = 24;
constexpr int kSpinnerZ = 1000000;
constexpr float kSpinSeconds = 0.5F;
constexpr float kSpinDegrees = 720;
constexpr int kWaitingOpacity = 64;
const engine::Size kPlayerGrid{320, 220};
const engine::Size kAllianceGrid{640, 220};
const engine::Color3B kPressed{128, 128, 128};
const engine::Color3B kReleased{255, 255, 255};
constexpr float kPortraitScale = 0.8F;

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

bool holds(const engine::Node* node, engine::Touch* touch)
{
    return node && touch && node->getParent() &&
           node->boundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

/// A count the server gave, never below 0: a negative one would read as more results for ever.
uint32_t count(const engine::Dictionary* reply, std::string_view key)
{
    return static_cast<uint32_t>(std::max(0, dict_read::integer(reply, key)));
}

/// The codes whose text the alliance reply's common check flies up itself, before any page hears of the reply.
constexpr int kFirstCommonCode = 1;
constexpr int kLastCommonCode = 9999;

bool shownByCommonCheck(const std::string& code)
{
    int value = 0;
    const char* end = code.data() + code.size();
    const auto [stop, failure] = std::from_chars(code.data(), end, value);
    return failure == std::errc() && stop == end && value >= kFirstCommonCode && value <= kLastCommonCode;
}

RVNotificationObserverManager& bus()
{
    return *RVNotificationObserverManager::sharedNotificationObserverManager();
}

} // namespace

// --- a result --------------------------------------------------------------------------------------------------------

SearchInfoCell::SearchInfoCell() = default;
SearchInfoCell::~SearchInfoCell() = default;

void SearchInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_tipLabel", m_tipLabel);
    bind.member("m_playerNode", m_playerNode);
    bind.member("m_clickNode1", m_clickNode1);
    bind.member("m_clickNode2", m_clickNode2);
    bind.member("m_playerIconNode", m_playerIconNode);
    bind.member("m_flagBg", m_flagBg);
    bind.member("m_myAlliLabel", m_myAlliLabel);
    bind.member("m_myAlliNameLabel", m_myAlliNameLabel);
    bind.member("m_kingdomLabel", m_kingdomLabel);
    bind.member("m_playerNameLabel", m_playerNameLabel);
    bind.member("m_allianceNode", m_allianceNode);
    bind.member("m_alliNameLabel", m_alliNameLabel);
    bind.member("m_leaderLabel", m_leaderLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_forceLabel", m_forceLabel);
    bind.member("m_alliLanLabel", m_alliLanLabel);
    bind.member("m_allianceIconNode", m_allianceIconNode);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_bg", m_bg);
}

bool SearchInfoCell::init(PlayerSeekInfo* player, UnionInfo* alliance, engine::Node* list, int32_t state, int32_t kind)
{
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setCellData(player, alliance, list, state, kind);
    return true;
}

std::string SearchInfoCell::stateText(int32_t state, int32_t kind)
{
    const bool players = kind == kPlayer;
    switch (state) {
    case kMore:
        return langText("230003");
    case kLimit:
        return langText(players ? "113911" : "113999");
    case kAll:
        return langText("113912");
    case kNothing:
        return langText(players ? "113910" : "113998");
    case kTooShort:
        return RegionalController::shared()->getLangForKey1(players ? "113909" : "113997",
                                                            std::to_string(SearchWindow::kShortestText));
    default:
        return "";
    }
}

void SearchInfoCell::setCellData(PlayerSeekInfo* player, UnionInfo* alliance, engine::Node* list, int32_t state,
                                 int32_t kind)
{
    m_player = player;
    m_alliance = alliance;
    m_list = list;
    m_state = state;
    m_kind = kind;
    show(m_playerNode, false);
    show(m_allianceNode, false);
    setText(m_tipLabel, "");
    if (m_playerIconNode) {
        m_playerIconNode->removeAllChildren();
    }
    if (m_allianceIconNode) {
        m_allianceIconNode->removeAllChildren();
    }
    if (state >= kMore && state <= kTooShort) {
        setText(m_tipLabel, stateText(state, kind));
    }
    if (kind == kPlayer && player) {
        show(m_playerNode, true);
        const std::string frame =
            player->pic.empty() || player->pic == "0" ? std::string(kNoPortrait) : player->pic + "_middle.png";
        if (engine::Sprite* portrait = RVReloadRes::create_sprite(frame); portrait && m_playerIconNode) {
            portrait->setScale(kPortraitScale);
            m_playerIconNode->addChild(portrait, 0, kPictureTag);
        }
        setText(m_playerNameLabel, player->name);
        setText(m_myAlliLabel, langText("110002"));
        setText(m_myAlliNameLabel, !player->abbr.empty() ? player->abbr : langText("200155"));
        if (m_flagBg) {
            if (engine::SpriteFrame* frameOfFlag = RVReloadRes::load_resource(kFlagBackground)) {
                m_flagBg->setSpriteFrame(frameOfFlag);
            }
        }
        setText(m_kingdomLabel,
                player->serverId < 0 ? langText("200196") : langText("200196") + std::to_string(player->serverId));
    } else if (kind == kAlliance && alliance) {
        show(m_allianceNode, true);
        setText(m_alliNameLabel, "(" + alliance->abbr + ") " + alliance->name);
        setText(m_leaderLabel, RegionalController::shared()->getLangForKey1("230021", alliance->leaderName));
        setText(m_numLabel, fmt::sprintf("%d/%d", alliance->curMember, alliance->getSelfUnionNum()));
        setText(m_forceLabel, RV_CMD_ITOA(static_cast<int64_t>(alliance->power)));
        if (m_allianceIconNode) {
            m_allianceIconNode->removeAllChildren();
            if (engine::Node* flag = alliance_browse::createRowFlag(*alliance)) {
                m_allianceIconNode->addChild(flag, 0, kPictureTag);
            }
        }
        setText(m_alliLanLabel, langTextOrEmpty(alliance->language));
    }
}

void SearchInfoCell::onEnter()
{
    engine::TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kCellPriority, false);
}

void SearchInfoCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    engine::TableViewCell::onExit();
}

bool SearchInfoCell::inPlayerArea(engine::Touch* touch) const
{
    return (holds(m_clickNode1, touch) || holds(m_clickNode2, touch)) && holds(m_list, touch);
}

bool SearchInfoCell::inAllianceArea(engine::Touch* touch) const
{
    return holds(m_clickNode, touch) && holds(m_list, touch);
}

void SearchInfoCell::darken(bool dark)
{
    const engine::Color3B colour = dark ? kPressed : kReleased;
    if (m_kind == kPlayer) {
        if (m_flagBg) {
            m_flagBg->setColor(colour);
        }
        if (engine::Node* portrait = m_playerIconNode ? m_playerIconNode->getChildByTag(kPictureTag) : nullptr) {
            portrait->setColor(colour);
        }
        return;
    }
    if (m_bg) {
        m_bg->setColor(colour);
    }
    engine::Node* flag = m_allianceIconNode ? m_allianceIconNode->getChildByTag(kPictureTag) : nullptr;
    if (engine::Node* picture = flag ? flag->getChildByTag(kPictureTag) : nullptr) {
        picture->setColor(colour);
    }
}

bool SearchInfoCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeVisible(this)) {
        return false;
    }
    const bool claimed = (m_kind == kPlayer && m_player && inPlayerArea(touch)) ||
                         (m_kind == kAlliance && m_alliance && inAllianceArea(touch));
    if (claimed && m_state == kResult) {
        darken(true);
    }
    return claimed;
}

void SearchInfoCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    darken(false);
    const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
    if (std::abs(moved.x) > kTapDrift || std::abs(moved.y) > kTapDrift) {
        return;
    }
    if (m_kind == kPlayer && m_player && inPlayerArea(touch)) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        PopupWindowManager::getInstance()->addPopupView(SearchPlayerDataBtnWindow::create(*m_player), false, true,
                                                        nullptr);
    } else if (m_kind == kAlliance && m_alliance && inAllianceArea(touch)) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        PopupWindowManager::getInstance()->addPopupInView(SearchAllianceDataWindow::create(m_alliance), true, false,
                                                          false);
    }
}

// --- the window ------------------------------------------------------------------------------------------------------

SearchWindow::SearchWindow() = default;
SearchWindow::~SearchWindow()
{
    if (m_awaitingAlliances) {
        bus().removeObserver(this, kAllianceListNotice);
    }
}

void SearchWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_playerBtn", m_playerBtn);
    bind.member("m_allianceBtn", m_allianceBtn);
    bind.member("m_searchBtn", m_searchBtn);
    bind.member("m_editNode", m_editNode);
    bind.member("m_listNode", m_listNode);
    bind.member("m_bgNode", m_bgNode);
    bind.handler("onClickPlayerBtn", this, &SearchWindow::onClickPlayerIcon);
    bind.handler("onClickAllianceBtn", this, &SearchWindow::onClickAllianceIcon);
    bind.handler("onClickSearchBtn", this, &SearchWindow::onClickSearchIcon);
}

bool SearchWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource(kBackgroundFrame)) {
        m_background = engine::SpriteBatchNode::create(frame->getTexture());
        int y = 0;
        while (static_cast<float>(y) < screen.height) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
            tile->setAnchorPoint({0, 0});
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
    const auto extra = static_cast<int>(screen.height - kDesignHeight);
    if (m_listNode) {
        m_listNode->setPositionY(m_listNode->getPositionY() - static_cast<float>(extra));
        const engine::Size size = m_listNode->getContentSize();
        m_listNode->setContentSize({size.width, size.height + static_cast<float>(extra)});
    }
    if (m_bgNode) {
        m_bgNode->setPositionY(m_bgNode->getPositionY() - static_cast<float>(extra));
    }
    if (m_background) {
        m_background->setPositionY(m_background->getPositionY() - static_cast<float>(extra));
    }

    engine::Scale9Sprite* field = RVReloadRes::create_scale_9sprite(kFieldFrame);
    field->setPreferredSize(kFieldSize);
    m_editBox = engine::EditBox::create(kFieldSize, field);
    m_editBox->setMaxLength(kFieldLength);
    m_editBox->setFontSize(kFieldFontSize);
    m_editBox->setFontColor({0, 0, 0});
    m_editBox->setReturnType(engine::KeyboardReturnType::Done);
    m_editBox->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
    m_editBox->setText("");
    m_editBox->setPlaceHolder("");
    if (m_editNode) {
        m_editBox->setAnchorPoint({0, 0});
        m_editBox->setPosition(0, 0);
        m_editNode->addChild(m_editBox);
    }

    const engine::Size listSize = m_listNode ? m_listNode->getContentSize() : engine::Size{640, 500};
    m_grid = RVMultiColTableView::create(this, listSize, nullptr);
    m_grid->setDirection(engine::ScrollView::Direction::Vertical);
    m_grid->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_grid->setTouchPriority(kGridPriority);
    m_grid->setMultiColTableViewDelegate(this);
    if (m_listNode) {
        m_listNode->addChild(m_grid);
    }

    m_spinner = nullptr;
    for (engine::ControlButton* tab : {m_playerBtn.getObject(), m_allianceBtn.getObject()}) {
        if (tab) {
            tab->setEnabled(true);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_playerBtn, langText("110001"));
    RVUsualMeths::setButtonLabelStr(m_allianceBtn, langText("110002"));
    RVUsualMeths::setButtonLabelStr(m_searchBtn, langText("230002"));
    m_alliances = engine::Array::create();
    m_players.clear();
    m_waitingPanel = nullptr;
    m_tab = kPlayerTab;
    m_tabs = {};
    return true;
}

void SearchWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kWindowPriority, false);
    setWindowTitleName(langText("113907"), "");
    if (m_playerBtn) {
        m_playerBtn->setEnabled(m_tab != kPlayerTab);
    }
    if (m_allianceBtn) {
        m_allianceBtn->setEnabled(m_tab == kPlayerTab);
    }
    if (m_tab == kPlayerTab && m_players.empty()) {
        generateSearchTabView();
    } else {
        generateSearchTabViewMore();
    }
}

void SearchWindow::onExit()
{
    removeWaiting();
    removeLoadAnimition();
    BasePopWindow::onExit();
}

size_t SearchWindow::resultCount(int tab) const
{
    return tab == kPlayerTab ? m_players.size() : (m_alliances ? m_alliances->count() : 0);
}

void SearchWindow::showTab(int tab)
{
    m_tab = tab;
    if (m_playerBtn) {
        m_playerBtn->setEnabled(tab != kPlayerTab);
    }
    if (m_allianceBtn) {
        m_allianceBtn->setEnabled(tab == kPlayerTab);
    }
    generateSearchTabView();
}

void SearchWindow::onClickPlayerIcon()
{
    showTab(kPlayerTab);
}

void SearchWindow::onClickAllianceIcon()
{
    showTab(kAllianceTab);
}

void SearchWindow::clearResults(int tab)
{
    if (tab == kPlayerTab) {
        m_players.clear();
    } else if (m_alliances) {
        m_alliances->removeAllObjects();
    }
}

void SearchWindow::onClickSearchIcon()
{
    const std::string text = m_editBox ? std::string(m_editBox->getText()) : std::string();
    TabState& state = m_tabs[index(m_tab)];
    if (text.size() < kShortestText) {
        clearResults(m_tab);
        state.total = 0;
        state.lastText = text;
        generateSearchTabView();
        YesNoPanel::showYesPanel(RegionalController::shared()->getLangForKey1(m_tab == kPlayerTab ? "113909" : "113997",
                                                                              std::to_string(kShortestText)));
        return;
    }
    if (text == state.lastText) {
        generateSearchTabView();
        return;
    }
    clearResults(m_tab);
    state.total = 0;
    // Fault mended: the cells hold the results they show, so the grid lets go of them before they go.
    generateSearchTabView();
    addLoadAnimition();
    showWaiting();
    request(m_tab, text, 1);
}

void SearchWindow::showWaiting()
{
    removeWaiting();
    if (m_searchBtn) {
        m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(m_searchBtn, kWaitingOpacity);
    }
}

void SearchWindow::removeWaiting()
{
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        m_waitingPanel = nullptr;
    }
}

void SearchWindow::addLoadAnimition()
{
    removeLoadAnimition();
    if (m_grid) {
        m_grid->setTouchEnabled(false);
    }
    m_spinner = RVReloadRes::create_sprite(kSpinnerFrame);
    if (!m_spinner || !m_listNode) {
        return;
    }
    m_spinner->setAnchorPoint({0.5F, 0.5F});
    const engine::Size size = m_listNode->getContentSize();
    m_spinner->setPosition(size.width / 2, size.height / 2);
    m_spinner->runAction(engine::RepeatForever::create(engine::RotateTo::create(kSpinSeconds, kSpinDegrees)));
    m_listNode->addChild(m_spinner, kSpinnerZ);
}

void SearchWindow::removeLoadAnimition()
{
    if (m_spinner) {
        m_spinner->removeFromParent();
        m_spinner = nullptr;
    }
    if (m_grid) {
        m_grid->setTouchEnabled(true);
    }
}

void SearchWindow::generateSearchTabView()
{
    if (m_grid) {
        m_grid->reloadData();
    }
}

void SearchWindow::generateSearchTabViewMore()
{
    if (!m_grid) {
        return;
    }
    const float offset = m_grid->getContentOffset().y;
    const float before = m_grid->minContainerOffset().y;
    m_grid->reloadData();
    const float after = m_grid->minContainerOffset().y;
    m_grid->setContentOffset({0, after - before + offset}, false);
}

void SearchWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // One request at a time: while a search or a page is out, a pull would ask for the same page again. One that a
    // dropped link took with it will never be answered: the pull asks again.
    if (!m_grid || (isLoading() && isAwaitingAnswer())) {
        return;
    }
    const size_t n = resultCount(m_tab);
    const TabState& state = m_tabs[index(m_tab)];
    if (m_grid->getContentOffset().y <= kPullToLoad || n == 0 || n >= state.total || state.firstPage == 0 ||
        n >= state.max) {
        return;
    }
    addLoadAnimition();
    showWaiting();
    // The wait is the page's now; a request lost earlier must not end it before the page goes out.
    unschedule(&SearchWindow::watchLink);
    m_grid->setBounceable(false);
    scheduleOnce(&SearchWindow::callMoreInfo, 0);
}

void SearchWindow::callMoreInfo(float /*unused*/)
{
    if (m_grid) {
        m_grid->setBounceable(true);
    }
    const TabState& state = m_tabs[index(m_tab)];
    const auto n = static_cast<uint32_t>(resultCount(m_tab));
    request(m_tab, state.lastText, static_cast<int>(n / state.firstPage + 1));
}

void SearchWindow::request(int tab, const std::string& text, int page)
{
    Pending& pending = m_pending[index(tab)];
    pending.text = text;
    pending.page = page;
    DceAllianceOpt request;
    request.set_searchkey(text);
    request.set_page(page);
    if (tab == kPlayerTab) {
        request.set_type(AllianceOp::SearchPlayers);
        NetManager* net = NetManager::getInstance();
        net->setCallbackFunc(engine::CallFuncO::create(this, &SearchWindow::onPlayersFound, nullptr));
        pending.awaited.markNext();
        net->SendMessage(kMessageId<DceAllianceOpt>, request, true);
        schedule(&SearchWindow::watchLink);
        return;
    }
    request.set_type(AllianceOp::Search);
    if (!m_awaitingAlliances) {
        bus().addObserver(
            this, [this](engine::Ref* object) { onAlliancesFound(object); }, kAllianceListNotice);
        m_awaitingAlliances = true;
    }
    pending.awaited.markNext();
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    schedule(&SearchWindow::watchLink);
}

void SearchWindow::watchLink(float /*unused*/)
{
    // Fault mended: a search that a dropped link took with it kept its spinner and its waiting mark until the player
    // pulled again. The reconnect forgets the request, and the wait ends with it, as an answer would end it.
    if (isAwaitingAnswer()) {
        return;
    }
    unschedule(&SearchWindow::watchLink);
    removeWaiting();
    removeLoadAnimition();
}

bool SearchWindow::isAwaitingAnswer() const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [](const Pending& pending) { return pending.awaited.isOut(); });
}

void SearchWindow::onPlayersFound(engine::Ref* reply)
{
    takeReply(kPlayerTab, reply);
}

void SearchWindow::onAlliancesFound(engine::Ref* reply)
{
    bus().removeObserver(this, kAllianceListNotice);
    m_awaitingAlliances = false;
    takeReply(kAllianceTab, reply);
}

void SearchWindow::takeReply(int tab, engine::Ref* reply)
{
    m_pending[index(tab)].awaited.clear();
    if (!isAwaitingAnswer()) {
        unschedule(&SearchWindow::watchLink);
    }
    const auto* found = dynamic_cast<const engine::Dictionary*>(reply);
    if (dict_read::has(found, "errorCode")) {
        // A refused search carries only its code, and the handler flies up that code's text. The alliance reply's
        // common check has already flown up the very same text for a code from 1 to 9999; for those the window only
        // stops waiting and redraws, so that the player does not read it twice. Any other code goes to the handler.
        if (shownByCommonCheck(dict_read::text(found, "errorCode"))) {
            removeWaiting();
            removeLoadAnimition();
            generateSearchTabView();
            return;
        }
        if (tab == kPlayerTab) {
            getSearchPlayerData(reply);
        } else {
            getSearchAllianceData(reply);
        }
        return;
    }
    // The reply carries the list and the total; the page and the text are those of this tab's request.
    auto* answer = found ? engine::Dictionary::createWithDictionary(found) : engine::Dictionary::create();
    const Pending& pending = m_pending[index(tab)];
    // Numbers go in as decimal text, as every reply dictionary holds them.
    answer->setObject(engine::String::create(std::to_string(pending.page)), "page");
    answer->setObject(engine::String::create(pending.text), "key");
    // A player reply's "total" counts only its own page; the number of matches comes apart, when the server tells
    // it. Without it every match is taken to be in the page.
    if (tab == kPlayerTab) {
        const auto* list = found ? found->objectAs<engine::Array>("list") : nullptr;
        const size_t inPage = list ? list->count() : 0;
        const bool told = dict_read::has(found, "matches");
        answer->setObject(engine::String::create(
                              std::to_string(told ? dict_read::integer(found, "matches") : static_cast<int>(inPage))),
                          "total");
    }
    // The server serves every match it counts.
    if (!dict_read::has(found, "max")) {
        answer->setObject(engine::String::create(std::to_string(dict_read::integer(answer, "total"))), "max");
    }
    if (tab == kPlayerTab) {
        getSearchPlayerData(answer);
    } else {
        getSearchAllianceData(answer);
    }
}

void SearchWindow::appendResults(int tab, const engine::Array* list)
{
    if (!list) {
        return;
    }
    for (const auto& object : *list) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(object.get());
        if (!entry) {
            continue;
        }
        if (tab == kPlayerTab) {
            m_players.emplace_back(entry);
        } else if (m_alliances) {
            auto* alliance = new UnionInfo();
            alliance->updateUnionInfo(entry);
            m_alliances->addObject(alliance);
            alliance->release();
        }
    }
}

void SearchWindow::getSearchPlayerData(engine::Ref* reply)
{
    const engine::Dictionary* answer = RVUsualMeths::dynamciCaseDict(reply);
    removeWaiting();
    removeLoadAnimition();
    if (dict_read::has(answer, "errorCode")) {
        RVUsualMeths::flyTip("", "", langText(dict_read::text(answer, "errorCode")), 7, 0, false, 2147483647);
        generateSearchTabView();
        return;
    }
    TabState& state = m_tabs[index(kPlayerTab)];
    const auto* list = answer ? answer->objectAs<engine::Array>("list") : nullptr;
    if (dict_read::integer(answer, "page") != 1) {
        appendResults(kPlayerTab, list);
        generateSearchTabViewMore();
        return;
    }
    clearResults(kPlayerTab);
    state.lastText = dict_read::text(answer, "key");
    state.total = count(answer, "total");
    if (state.total == 0) {
        generateSearchTabView();
        return;
    }
    appendResults(kPlayerTab, list);
    if (m_players.size() < state.total) {
        state.firstPage = static_cast<uint32_t>(m_players.size());
    }
    if (dict_read::has(answer, "max")) {
        state.max = count(answer, "max");
    }
    generateSearchTabView();
}

void SearchWindow::getSearchAllianceData(engine::Ref* reply)
{
    const engine::Dictionary* answer = RVUsualMeths::dynamciCaseDict(reply);
    removeWaiting();
    removeLoadAnimition();
    if (dict_read::has(answer, "errorCode")) {
        RVUsualMeths::flyTip("", "", langText(dict_read::text(answer, "errorCode")), 7, 0, false, 2147483647);
        generateSearchTabView();
        return;
    }
    TabState& state = m_tabs[index(kAllianceTab)];
    const auto* list = answer ? answer->objectAs<engine::Array>("list") : nullptr;
    if (dict_read::integer(answer, "page") != 1) {
        appendResults(kAllianceTab, list);
        generateSearchTabViewMore();
        return;
    }
    clearResults(kAllianceTab);
    state.lastText = dict_read::text(answer, "key");
    state.total = count(answer, "total");
    if (state.total == 0) {
        generateSearchTabView();
        return;
    }
    appendResults(kAllianceTab, list);
    if (resultCount(kAllianceTab) < state.total) {
        state.firstPage = static_cast<uint32_t>(resultCount(kAllianceTab));
    }
    if (dict_read::has(answer, "max")) {
        state.max = count(answer, "max");
    }
    generateSearchTabView();
}

engine::Size SearchWindow::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return m_tab == kPlayerTab ? kPlayerGrid : kAllianceGrid;
}

unsigned SearchWindow::numberOfGridsInCell(RVMultiColTableView* /*table*/)
{
    return m_tab == kPlayerTab ? 2 : 1;
}

unsigned SearchWindow::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    const auto n = static_cast<unsigned>(resultCount(m_tab));
    return m_tab == kPlayerTab ? (n + 1) / 2 + 1 : n + 1;
}

engine::TableViewCell* SearchWindow::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    const size_t n = resultCount(m_tab);
    const TabState& state = m_tabs[SearchWindow::index(m_tab)];
    const int32_t kind = m_tab == kPlayerTab ? SearchInfoCell::kPlayer : SearchInfoCell::kAlliance;
    int32_t cellState = SearchInfoCell::kResult;
    PlayerSeekInfo* player = nullptr;
    UnionInfo* alliance = nullptr;
    if (n == 0) {
        if (index != 0) {
            return nullptr;
        }
        cellState = state.lastText.size() < kShortestText ? SearchInfoCell::kTooShort : SearchInfoCell::kNothing;
    } else if (index < n) {
        if (m_tab == kPlayerTab) {
            player = &m_players[index];
        } else {
            alliance = dynamic_cast<UnionInfo*>(m_alliances->objectAtIndex(index));
        }
    } else {
        const size_t statusAt = m_tab == kPlayerTab && n % 2 == 1 ? n + 1 : n;
        if (index != statusAt) {
            return nullptr;
        }
        if (n < state.total && n < state.max) {
            cellState = SearchInfoCell::kMore;
        } else if (n == state.total) {
            cellState = SearchInfoCell::kAll;
        } else if (n == state.max) {
            cellState = SearchInfoCell::kLimit;
        }
    }
    if (auto* reused = table ? dynamic_cast<SearchInfoCell*>(table->dequeueGrid()) : nullptr) {
        reused->setCellData(player, alliance, m_listNode, cellState, kind);
        return reused;
    }
    return SearchInfoCell::create(player, alliance, m_listNode, cellState, kind);
}
