/*
 * Shows the alliances a player can look through, as a table of reusable rows with a search box, a
 * create button and a footer that loads more when pulled. The window sends requests and takes the
 * answers as notices: a list answer replaces m_records, an answer for a further page adds to them,
 * and the table is then reloaded. An observer has to be in place before its request goes out. Rows
 * are filled from the window's records and open an alliance's page on a tap. The window's own
 * touch methods drive the pull, while m_pageRequest keeps further pages to one request at a time.
 */
#include "view/popup/alliance/JoinUnionWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "receive/AllianceOptReceice.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/AllianceBrowse.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/CreatUnionWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kListNotice = "JOINALLIANCE_UPDATEALLIANCE";
constexpr const char* kMoreNotice = "JOINALLIANCE_GETMOREALLIANCE";
constexpr const char* kInvitesNotice = "msg_invites_data";
constexpr const char* kViewCloseNotice = "msg_alert_alliance_view_close";
constexpr const char* kJoinNotice = "ALLIANCE_APPLY_JOIN";
constexpr const char* kApplyNotice = "ALLIANCE_APPLY_APPLY";
constexpr const char* kRevokeNotice = "ALLIANCE_APPLY_REVOKE";

// Loaded in init and released by the cleanup function. Both walk this one array, so loads and
// releases stay in balance.
constexpr int kSheets[] = {505, 520};
constexpr int kPageShowType = 5;
constexpr int kHudPopupType = 11;
// The window takes 1, the table -1 and the search button 0 in init, which gives the three separate
// places in the touch order.
constexpr int kWindowTouchPriority = 1;
constexpr int kTableTouchPriority = -1;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;

constexpr const char* kSpinnerFrame = "loading.png";
constexpr float kSpinnerSeconds = 0.5F;
constexpr float kSpinnerDegrees = 720;
constexpr int kSpinnerZ = 1000000;

const engine::Size kSearchBoxSize{525, 55};
constexpr float kSearchFontSize = 24;
constexpr int kSearchMaxLength = 512;
constexpr float kEmptyTextFontSize = 30;
const engine::Size kEmptyTextSize{400, 0};
constexpr int kEmptyTextZ = 10;
// How far the list glides on after a further page has been added, so that the player sees the
// first of the new rows.
constexpr float kMoreScroll = 200;
constexpr float kMoreScrollSeconds = 0.5F;

const engine::Vec2 kFooterPosition{305, 23};
const engine::Color3B kFooterColour{0, 203, 36};
constexpr float kFooterFontSize = 22;
constexpr float kNameFontSize = 24;
// Half strength on each channel darkens a pressed row; the white below leaves the art as drawn.
const engine::Color3B kPressedTint{128, 128, 128};
const engine::Color3B kNormalTint{255, 255, 255};

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

bool playerInAlliance()
{
    return WorldData::shared()->playerInfo.isInUnion();
}

} // namespace

// --- a row -----------------------------------------------------------------------------------------------------------

JoinUnionCell::JoinUnionCell() = default;
JoinUnionCell::~JoinUnionCell() = default;

// The names are the layout's and have to match it exactly, "bntRevoke" included.
void JoinUnionCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_leaderTxt", m_leaderTxt);
    bind.member("m_allianceNumTxt", m_allianceNumTxt);
    bind.member("m_forceTxt", m_forceTxt);
    bind.member("m_appTxt", m_appTxt);
    bind.member("m_btnJoin", m_btnJoin);
    bind.member("m_applyBtn", m_applyBtn);
    bind.member("bntRevoke", bntRevoke);
    bind.member("m_appNode", m_appNode);
    bind.member("m_allianceIcon", m_allianceIcon);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_bg", m_bg);
    bind.member("m_language", m_language);
    bind.member("m_langIcon", m_langIcon);
    bind.handler("onViewClick", this, &JoinUnionCell::onClickView);
    bind.handler("onJoinClick", this, &JoinUnionCell::onClickJoin);
    bind.handler("onApplyClick", this, &JoinUnionCell::onClickApply);
    bind.handler("onRevokeClick", this, &JoinUnionCell::onClickRevoke);
}

// Builds both faces of a row, the alliance layout and the footer label, so that a reused row can
// serve as either. tableCellAtIndex decides which one shows. `record` is null for a footer, and
// `listNode` is the area in which touches count.
bool JoinUnionCell::init(UnionInfo* record, engine::Node* listNode)
{
    if (!TableViewCell::init()) {
        return false;
    }
    m_record = record;
    m_listNode = listNode;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        // The tag is how setTint and the window's tableCellAtIndex find the layout again.
        root->setTag(kLayoutTag);
    }
    // Takes over the look and place of the layout's m_nameTxt. The name is written to this label,
    // so without m_nameTxt the row has no visible name.
    m_nameLabel = RVLabelTTF::create("", kNameFontSize);
    if (m_nameTxt) {
        m_nameLabel->setColor(m_nameTxt->getColor());
        m_nameLabel->setFontSize(m_nameTxt->getFontSize());
        m_nameLabel->setAnchorPoint(m_nameTxt->getAnchorPoint());
        m_nameLabel->setPosition(m_nameTxt->getPosition());
        if (m_nameTxt->getParent()) {
            m_nameTxt->getParent()->addChild(m_nameLabel);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_applyBtn, langText("230028"));
    RVUsualMeths::setButtonLabelStr(m_btnJoin, langText("230026"));
    RVUsualMeths::setButtonLabelStr(bntRevoke, langText("230030"));
    if (m_appTxt) {
        m_appTxt->setString(langText("230423"));
    }
    // Every row gets this label, also those that first serve as an alliance.
    m_footerLabel = RVLabel::create(langText("230003"), kFooterFontSize);
    m_footerLabel->setPosition(kFooterPosition);
    m_footerLabel->setColor(kFooterColour);
    m_footerLabel->setTag(kFooterTag);
    addChild(m_footerLabel);
    return true;
}

// Touches are taken only while the row is on stage. They are not swallowed, so the table can
// scroll with the same finger.
void JoinUnionCell::onEnter()
{
    TableViewCell::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    fill();
}

// Drops the answers sendApplication may still be waiting for, so that a row that has left no
// longer reacts to them. The touch delegate has to go as well, to match onEnter.
void JoinUnionCell::onExit()
{
    bus()->removeObserver(this, kRevokeNotice);
    bus()->removeObserver(this, kJoinNotice);
    bus()->removeObserver(this, kApplyNotice);
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    TableViewCell::onExit();
}

// The way a reused row changes its alliance; a null record turns it into a footer.
void JoinUnionCell::updateUnionInfo(UnionInfo* record)
{
    m_record = record;
    fill();
}

// Writes everything the row shows from m_record, and has to set or reset each part because the row
// may have shown another alliance before. A footer has no record and keeps its old texts, which
// its hidden layout covers.
void JoinUnionCell::fill()
{
    if (!m_record) {
        return;
    }
    const UnionInfo& record = *m_record;
    if (m_nameLabel) {
        m_nameLabel->setString(alliance_browse::tagAndName(record));
    }
    if (m_leaderTxt) {
        m_leaderTxt->setString(RegionalController::shared()->getLangForKey1("230021", record.leaderName));
    }
    if (m_allianceNumTxt) {
        // Members held over members allowed: 12 of 50 reads "12/50".
        m_allianceNumTxt->setString(std::to_string(record.curMember) + "/" + std::to_string(record.maxMember));
    }
    if (m_forceTxt) {
        m_forceTxt->setString(RV_CMD_ITOA(static_cast<int64_t>(record.power)));
    }
    if (m_langIcon) {
        // Every fill sets the flag, so that a reused row never keeps the previous alliance's: a language the table
        // does not list (or none) names the bare ".png", which the art draws as a plain flag.
        if (engine::SpriteFrame* frame =
                RVReloadRes::load_resource(RVUsualMeths::getLanguageIconByLocalSN(record.language))) {
            m_langIcon->setSpriteFrame(frame);
        }
    }
    if (m_allianceIcon) {
        // Without this a reused row would pile its new flag on the previous one.
        m_allianceIcon->removeAllChildrenWithCleanup(true);
        if (engine::Node* flag = alliance_browse::createRowFlag(record)) {
            // Tagged so that setTint can reach it.
            m_allianceIcon->addChild(flag, 0, kFlagTag);
        }
        m_allianceIcon->setScale(kFlagScale);
    }
    if (m_language) {
        // A record without a language is shown as English.
        m_language->setString(RVUsualMeths::getLanguageByCommunicate(record.language.empty() ? "en" : record.language));
        m_language->setVisible(true);
    }
    // All three go off first and fill turns none of them on again; a tap on the row leads to the
    // alliance's page instead.
    for (engine::ControlButton* button : {bntRevoke.getObject(), m_btnJoin.getObject(), m_applyBtn.getObject()}) {
        if (button) {
            button->setVisible(false);
            button->setEnabled(false);
        }
    }
    if (m_appNode) {
        m_appNode->setVisible(false);
    }
    // The application mark and the language text exclude each other: when the manager says yes for
    // this id, the mark shows and the text is hidden.
    if (UnionManager::getInstance()->canUnionApplied(record.allianceId)) {
        if (m_appNode) {
            m_appNode->setVisible(true);
        }
        if (m_language) {
            m_language->setVisible(false);
        }
    }
}

// Colours the background and the flag's picture. A row whose layout is hidden is a footer and is
// left alone.
void JoinUnionCell::setTint(const engine::Color3B& colour)
{
    engine::Node* layout = getChildByTag(kLayoutTag);
    if (!layout || !layout->isVisible()) {
        return;
    }
    if (m_bg) {
        m_bg->setColor(colour);
    }
    if (m_allianceIcon) {
        if (engine::Node* flag = m_allianceIcon->getChildByTag(kFlagTag)) {
            // The flag and the picture inside it carry the same tag, hence the second lookup one
            // level down.
            if (engine::Node* picture = flag->getChildByTag(kFlagTag)) {
                picture->setColor(colour);
            }
        }
    }
}

void JoinUnionCell::setHlight()
{
    setTint(kPressedTint);
}

void JoinUnionCell::unHlight()
{
    setTint(kNormalTint);
}

// Takes the touch only inside the list's area, since a row can reach beyond the list's edge while
// it scrolls. The start is kept to tell a tap from a scroll.
bool JoinUnionCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    return m_listNode != nullptr && isNodeContainTouch(m_listNode, touch);
}

// Every row on stage may see the same touch, so the row's own m_clickNode settles which one is
// meant. The finger must also lift inside the list and have moved less than kTapSlop up or down,
// or the gesture was a scroll. Footers have no record and drop out here.
void JoinUnionCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_record || !m_listNode || !isNodeContainTouch(m_listNode, touch) || !m_clickNode ||
        !isNodeContainTouch(m_clickNode, touch) || std::abs(touch->getLocation().y - m_touchStart.y) >= kTapSlop) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    alliance_browse::showPage(CheckUnionInfoWindow::create(m_record));
}

void JoinUnionCell::onClickView()
{
    if (m_record) {
        alliance_browse::showPage(UnionInfoPopupWindow::create(m_record));
    }
}

// Common to join, apply and withdraw. The observer is added just for this request and before it is
// sent; the handler removes it when the answer comes, so rows that asked for nothing do not react.
void JoinUnionCell::sendApplication(int type, std::string_view notice, void (JoinUnionCell::*handler)(engine::Ref*))
{
    if (!m_record) {
        return;
    }
    bus()->addObserver(this, handler, notice);
    DceAllianceOpt request;
    // The record holds the id as text and the request wants a number: "1042" goes out as 1042, and
    // a text that does not start with a number gives 0.
    request.set_allianceid(std::atoi(m_record->allianceId.c_str()));
    request.set_type(type);
    alliance_browse::send(request);
}

void JoinUnionCell::onClickJoin()
{
    sendApplication(AllianceOp::Join, kJoinNotice, &JoinUnionCell::joinSuccessHandle);
}

// Sends the same operation as onClickJoin. The two differ in the notice they wait for, and so in
// what follows the answer.
void JoinUnionCell::onClickApply()
{
    sendApplication(AllianceOp::Join, kApplyNotice, &JoinUnionCell::successHandle);
}

void JoinUnionCell::onClickRevoke()
{
    sendApplication(AllianceOp::WithdrawApplication, kRevokeNotice, &JoinUnionCell::cancelApplyHandle);
}

// Tells the player of the join and leaves the change of page to joinLaterHandle, once the panel is
// confirmed.
void JoinUnionCell::joinSuccessHandle(engine::Ref* /*object*/)
{
    bus()->removeObserver(this, kJoinNotice);
    YesNoPanel::showPanelVariableTitle(
        RegionalController::shared()->getLangForKey1("230027", WorldData::shared()->playerInfo.alliance.name),
        engine::CallFunc::create([this] { joinLaterHandle(); }), langText("E100015"), false, 0);
}

// The popups are closed first, or the new page would go with them. That may take this row away
// too, so the rest uses shared state and no member of the row.
void JoinUnionCell::joinLaterHandle()
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    alliance_browse::showPage(UnionInfoPopupWindow::create(&WorldData::shared()->playerInfo.alliance));
}

void JoinUnionCell::successHandle(engine::Ref* /*object*/)
{
    bus()->removeObserver(this, kApplyNotice);
    // Redrawn before the panel opens, so that the row behind it already shows the new state.
    fill();
    YesNoPanel::showPanelVariableTitle(
        RegionalController::shared()->getLangForKey1("230029", WorldData::shared()->playerInfo.alliance.name), nullptr,
        langText("115022"), false, 0);
}

// fill asks the manager whether the alliance has an application, so the id must be erased there
// before the row is redrawn. The record's own flag is cleared along with it.
void JoinUnionCell::cancelApplyHandle(engine::Ref* /*object*/)
{
    bus()->removeObserver(this, kRevokeNotice);
    if (m_record) {
        m_record->applied = false;
        UnionManager::getInstance()->eraseUnionApplyId(m_record->allianceId);
    }
    fill();
}

// --- the window ------------------------------------------------------------------------------------------------------

JoinUnionWindow::JoinUnionWindow() = default;
JoinUnionWindow::~JoinUnionWindow() = default;

// "createAlliacne" is spelled as the layout has it; both sides must agree.
void JoinUnionWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_btnSearch", m_btnSearch);
    bind.member("m_btnAlliance", m_btnAlliance);
    bind.member("m_allianceBtnTitle", m_allianceBtnTitle);
    bind.member("m_createBtnCost", m_createBtnCost);
    bind.member("m_allianceList", m_allianceList);
    bind.member("m_searchNode", m_searchNode);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_iconGold", m_iconGold);
    bind.handler("onSearchClick", this, &JoinUnionWindow::onClickSearch);
    bind.handler("createAlliacne", this, &JoinUnionWindow::createUnion);
}

// Builds the page, fits the list to the screen and sends the first list request. The order matters
// in places: the list is resized before the table is made from its size, and observers are added
// before requests are sent.
bool JoinUnionWindow::init(float type)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_windowType = type;
    UnionManager* manager = UnionManager::getInstance();
    manager->searchedAlliances.clear();
    for (const int sheet : kSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Captures nothing, so it does not depend on the window's state when it runs.
    setCleanupFunction([] {
        for (const int sheet : kSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    setShowUItype(kPageShowType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    addLoadAni();

    // Cut to whole points, so 88.7 counts as 88.
    const auto screenExtra = static_cast<float>(static_cast<int>(getWindowExtHeight()));
    float extra = screenExtra;
    const bool inAlliance = playerInAlliance();
    if (inAlliance) {
        if (m_bottomNode) {
            m_bottomNode->setVisible(false);
        }
        extra += kOwnAllianceExtra;
    }
    // The list moves down by `extra` and grows by the same amount, so the new room opens below.
    // With 88 from the screen, a height of 600 becomes 688 and y falls by 88; a member's further
    // 100 points make both changes 188.
    if (m_allianceList) {
        const engine::Size size = m_allianceList->getContentSize();
        m_allianceList->setPositionY(m_allianceList->getPositionY() - extra);
        m_allianceList->setContentSize({std::trunc(size.width), std::trunc(size.height) + extra});
        // Takes the enlarged size, so it has to come after the lines above.
        m_table = engine::TableView::create(this, m_allianceList->getContentSize());
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setDelegate(this);
        m_table->setTouchPriority(kTableTouchPriority);
        m_allianceList->addChild(m_table);
    }

    m_searchBox = engine::EditBox::create(kSearchBoxSize, RVReloadRes::create_scale_9sprite("duihua_shurukuang.png"));
    m_searchBox->setAnchorPoint({0, 0.5F});
    m_searchBox->setFontSize(kSearchFontSize);
    m_searchBox->setPlaceHolder("");
    m_searchBox->setMaxLength(kSearchMaxLength);
    m_searchBox->setFontColor(engine::Color3B(0, 0, 0));
    m_searchBox->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
    m_searchBox->setReturnType(engine::KeyboardReturnType::Done);
    m_searchBox->setPosition({0, 5});
    if (m_searchNode) {
        m_searchNode->addChild(m_searchBox);
    }

    // The page rises by what the list moved down. Shown as a fitted page it is then hung from the screen's top, so
    // that the list keeps its top under the search row and a member's extra 100 points take the bar's place below.
    setPositionY(getPositionY() + extra);
    if (m_btnSearch) {
        m_btnSearch->setTouchPriority(0);
    }

    const int level = FunctionBuildingController::getInstance()->getMainBuildingLv();
    const WorldData* world = WorldData::shared();
    const int cost = world->allianceCosts[4];
    const int freeLevel = world->allianceCosts[5];
    std::string costText;
    // Below the free level the button shows the gold and the level that lifts it; from that level
    // on it shows the free text instead.
    if (level < freeLevel) {
        costText = std::to_string(cost) + "/" +
                   RegionalController::shared()->getLangForKey1("230011", std::to_string(freeLevel));
    } else {
        costText = langText("230428");
        if (m_iconGold) {
            m_iconGold->setVisible(false);
        }
        if (m_createBtnCost) {
            // Moves the text to suit the missing gold icon.
            m_createBtnCost->setPositionX(m_createBtnCost->getPositionX() + kFreeCostShift);
        }
    }
    if (m_createBtnCost) {
        m_createBtnCost->setString(costText);
    }
    if (m_allianceBtnTitle) {
        m_allianceBtnTitle->setString(langText("230010"));
    }
    if (inAlliance && m_btnAlliance) {
        m_btnAlliance->setVisible(false);
    }
    // Takes back the page's rise for the bottom bar, which would otherwise go up with it.
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - extra);
    }
    // Cleared here, so the first onEnter does not ask for the list a second time next to the
    // request below.
    manager->joinFlag = false;
    // A member has no need of this request, as the create bar and its button are hidden for them.
    if (!inAlliance) {
        DceAllianceOpt overview;
        overview.set_type(AllianceOp::Overview);
        alliance_browse::send(overview);
    }
    observeList();
    sendListRequest(AllianceOp::ListPage, 0);
    m_currentPage = 0;
    claimTouches(kWindowTouchPriority, false);
    return true;
}

// Runs again whenever the window comes back on stage, unlike init.
void JoinUnionWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
    // While the flag is set, a return to this window loads the list afresh, since what it shows
    // may have changed in between.
    if (UnionManager::getInstance()->joinFlag) {
        addLoadAni();
        observeList();
        sendListRequest(AllianceOp::ListPage, 1);
    }
    setWindowTitleName(langText("230001"), "");
    // Both run `updateUnion`; the invitation notice carries no list and leaves a pending list request waiting.
    bus()->addObserver(this, &JoinUnionWindow::updateUnion, kInvitesNotice);
    bus()->addObserver(this, &JoinUnionWindow::showUnion, kViewCloseNotice);
    // Hears of each answered page, also a refused one, which brings no list.
    bus()->addObserver(this, &JoinUnionWindow::pageAnswered, AllianceOptReceice::kListPageAnswered);
}

// Also covers the list and page observers, which normally remove themselves when their answer
// comes but are still there if the window leaves earlier.
void JoinUnionWindow::onExit()
{
    for (const char* notice : {kListNotice, kMoreNotice, kInvitesNotice, kViewCloseNotice}) {
        bus()->removeObserver(this, notice);
    }
    bus()->removeObserver(this, AllianceOptReceice::kListPageAnswered);
    BasePopWindow::onExit();
}

// Works for one answer: updateUnion removes the observer again, so each list request has to be
// preceded by this call.
void JoinUnionWindow::observeList()
{
    bus()->addObserver(this, &JoinUnionWindow::updateUnion, kListNotice);
}

// Common to the plain list, the search and the further pages. The search text goes along only with
// a search; the player's language number goes with all of them.
void JoinUnionWindow::sendListRequest(int type, int page, const std::string& searchKey)
{
    DceAllianceOpt request;
    request.set_page(page);
    if (type == AllianceOp::Search) {
        request.set_searchkey(searchKey);
    }
    request.set_searchlang(alliance_browse::languageNumber());
    request.set_type(type);
    alliance_browse::send(request);
}

void JoinUnionWindow::pageChangeHandle()
{
    addLoadAni();
    observeList();
    sendListRequest(AllianceOp::ListPage, 1);
}

void JoinUnionWindow::createUnion()
{
    alliance_browse::showDialog(CreatUnionWindow::create(CreatUnionWindow::kDefaultValue));
}

// Drops the text for an empty list before asking, so it does not stand behind the spinner.
void JoinUnionWindow::onClickSearch()
{
    if (m_allianceList && m_allianceList->getChildByTag(kEmptyTextTag)) {
        m_allianceList->removeChildByTag(kEmptyTextTag, true);
    }
    addLoadAni();
    observeList();
    // Search results are not paged. With the flag off the table has no footer and a pull asks for
    // nothing; a further page would come from the plain list and mix with the results.
    m_pagingEnabled = false;
    sendListRequest(AllianceOp::Search, 0, m_searchBox ? m_searchBox->getText() : std::string());
}

// Adds to what is held and does not look for duplicates, so a caller that wants a fresh list
// clears m_records first. Entries that are not dictionaries are skipped.
void JoinUnionWindow::appendRecords(const engine::Dictionary* reply)
{
    const auto* list = reply->objectAs<engine::Array>("list");
    if (!list) {
        return;
    }
    for (size_t i = 0; i < list->count(); ++i) {
        if (const auto* entry = list->objectAt<engine::Dictionary>(i)) {
            engine::RefPtr<UnionInfo> record(new UnionInfo());
            // Gives up the reference that `new` created, which leaves the RefPtr as the owner;
            // without it the record would never be freed.
            record->release();
            record->updateUnionInfo(entry);
            m_records.push_back(record);
        }
    }
}

// Takes a full list, from a plain request or a search, and replaces the one shown. It also hears
// the invitation notice, so the kind of object decides what is done.
void JoinUnionWindow::updateUnion(engine::Ref* object)
{
    const auto* reply = dynamic_cast<engine::Dictionary*>(object);
    if (!reply) {
        // The invitation notice: a list request that is still out keeps its observer.
        return;
    }
    bus()->removeObserver(this, kListNotice);
    // A refused search keeps the list shown; the error panel has told why.
    if (dict_read::has(reply, "errorCode")) {
        removeLoadAni();
        return;
    }
    m_total = dict_read::integer(reply, "total");
    // A fresh list: whatever page was asked of the old one, the next pull asks anew.
    m_pageRequest.clear();
    // The rows on stage were filled from these records, so reloadData has to follow before this
    // method ends.
    m_records.clear();
    UnionManager::getInstance()->joinValue = pagesOfTwenty(m_total);
    appendRecords(reply);
    if (m_allianceList) {
        if (m_total != 0) {
            if (m_allianceList->getChildByTag(kEmptyTextTag)) {
                m_allianceList->removeChildByTag(kEmptyTextTag, true);
            }
        } else if (!m_allianceList->getChildByTag(kEmptyTextTag)) {
            // Added only when none is there yet; the tag keeps repeated empty answers from
            // stacking texts.
            RVLabelTTF* empty = RVLabelTTF::create(langText("230253"), kEmptyTextFontSize);
            empty->setDimensions(kEmptyTextSize);
            empty->setHorizontalAlignment(engine::TextHAlignment::Center);
            const engine::Size size = m_allianceList->getContentSize();
            empty->setPosition({size.width / 2, size.height / 2});
            m_allianceList->addChild(empty, kEmptyTextZ, kEmptyTextTag);
        }
    }
    if (m_table) {
        m_table->reloadData();
    }
    removeLoadAni();
}

// Sends the request for the next page, one step after the pull that scheduled it.
void JoinUnionWindow::callMoreInfo(float /*elapsed*/)
{
    if (m_table) {
        // Undoes what onTouchEnded switched off. It stands before the early return, so the list
        // gets its bounce back even when nothing is sent.
        m_table->setBounceable(true);
    }
    // One page at a time: a second request for the same page would list its alliances twice.
    if (m_pageRequest.isOut()) {
        return;
    }
    bus()->addObserver(this, &JoinUnionWindow::getMoreInfo, kMoreNotice);
    // Marked before sending, so that the answer finds the request it belongs to. The page asked
    // for follows from the number of records held.
    m_pageRequest.markNext();
    sendListRequest(AllianceOp::ListPage, nextPageFor(m_records.size()));
}

void JoinUnionWindow::pageAnswered(engine::Ref* object)
{
    // A refused page posts no list, so the answer itself is what ends the wait; the spinner and the page's observer
    // stay until a list comes.
    if (const auto* index = dynamic_cast<engine::Integer*>(object)) {
        m_pageRequest.answered(index->getValue());
    }
}

// Adds a further page at the end and keeps the player's place in the list.
void JoinUnionWindow::getMoreInfo(engine::Ref* object)
{
    bus()->removeObserver(this, kMoreNotice);
    m_pageRequest.clear();
    const engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    m_total = dict_read::integer(reply, "total");
    if (!m_table) {
        removeLoadAni();
        return;
    }
    // A total of 0 brings nothing to add. The rows stay where they were, but m_total is now 0, so
    // tableCellAtIndex hides the footer and onTouchEnded asks for no more pages.
    if (m_total == 0) {
        const engine::Vec2 offset = m_table->getContentOffset();
        m_table->reloadData();
        m_table->setContentOffset(offset, false);
        removeLoadAni();
        return;
    }
    appendRecords(reply);
    // The lowest offset falls by the height that was added. If it goes from -1300 to -3300, the
    // list is set to -2000, which keeps the old rows in place with the new ones below, and then
    // glides to -1800.
    const float before = m_table->minContainerOffset().y;
    m_table->reloadData();
    const float after = m_table->minContainerOffset().y;
    removeLoadAni();
    m_table->setContentOffset({0, after - before}, false);
    m_table->setContentOffsetInDuration({0, after - before + kMoreScroll}, kMoreScrollSeconds);
}

void JoinUnionWindow::showUnion(engine::Ref* /*object*/)
{
    if (m_allianceList) {
        m_allianceList->setVisible(true);
    }
}

void JoinUnionWindow::addLoadAni()
{
    if (!m_allianceList) {
        return;
    }
    // Every call makes a new spinner, so an earlier one has to go first; there is never more than
    // one.
    removeLoadAni();
    engine::Sprite* spinner = RVReloadRes::create_sprite(kSpinnerFrame);
    spinner->setAnchorPoint({0.5F, 0.5F});
    const engine::Size size = m_allianceList->getContentSize();
    spinner->setPosition({size.width / 2, size.height / 2});
    spinner->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(kSpinnerSeconds, kSpinnerDegrees))));
    m_allianceList->addChild(spinner, kSpinnerZ);
    m_spinner = spinner;
}

void JoinUnionWindow::removeLoadAni()
{
    if (m_spinner) {
        m_spinner->removeFromParentAndCleanup(true);
        // Cleared so that a second call, which several paths can cause, does nothing.
        m_spinner = nullptr;
    }
}

// Counts one cell more than there are records while paging is on: 20 alliances give 21 cells, and
// index 20 is the footer. An empty list has no footer either.
unsigned JoinUnionWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    if (m_records.empty()) {
        return 0;
    }
    return static_cast<unsigned>(m_records.size() + (m_pagingEnabled ? 1 : 0));
}

engine::Size JoinUnionWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    if (m_records.empty()) {
        return {};
    }
    return isFooter(idx) ? kFooterSize : kRowSize;
}

// Reuses a row when the table has one to spare and makes one otherwise. An index equal to the
// number of records is the footer; beyond that there is no row.
engine::TableViewCell* JoinUnionWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (m_records.empty() || idx > m_records.size()) {
        return nullptr;
    }
    auto* row = dynamic_cast<JoinUnionCell*>(table ? table->dequeueCell("") : nullptr);
    // The footer is ruled out first, because its index lies one past the last record.
    UnionInfo* record = isFooter(idx) ? nullptr : m_records[idx].get();
    if (row) {
        row->updateUnionInfo(record);
    } else {
        row = JoinUnionCell::create(record, m_allianceList);
    }
    if (!row) {
        return nullptr;
    }
    engine::Node* layout = row->getChildByTag(JoinUnionCell::kLayoutTag);
    engine::Node* footer = row->getChildByTag(JoinUnionCell::kFooterTag);
    const bool footerRow = isFooter(idx);
    // Both faces are set each time, since a reused row may have served as the other kind.
    if (layout) {
        layout->setVisible(!footerRow);
    }
    if (footer) {
        footer->setVisible(footerRow && m_total != 0);
    }
    return row;
}

// Remembers the index and not the row, because the table may give the row to another alliance
// before the finger lifts.
void JoinUnionWindow::tableCellHighlight(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<JoinUnionCell*>(cell)) {
        row->setHlight();
        m_highlightedRow = static_cast<int>(row->getIdx());
    }
}

// Always takes the touch, so that the moves and the end of a pull reach the window. The start is
// what the pull is measured from.
bool JoinUnionWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    return true;
}

// An offset above 0 means the list stands past its end, and from there it follows the finger in
// the proportion kPullFollow.
void JoinUnionWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_records.empty() || !m_table) {
        return;
    }
    float offset = m_table->getContentOffset().y;
    if (offset > 0) {
        const float parentHeight = m_allianceList ? m_allianceList->getContentSize().height : 0;
        const float contentHeight = m_table->getContainer()->getContentSize().height;
        // Starts from where the list rests: a view of 700 over a content of 500 rests at 200, and
        // over a content of 2000 at 0. The finger's way since the touch began is added to that.
        offset = std::max(0.0F, parentHeight - contentHeight) + (touch->getLocation().y - m_touchStart.y) * kPullFollow;
        m_table->setContentOffset({0, offset}, false);
    }
    if (offset > 0 && m_pagingEnabled) {
        // Null while the footer is not on stage. Its text changes once the pull passes
        // kPullToLoad, to tell the player that letting go will load more.
        if (engine::TableViewCell* footer = m_table->cellAtIndex(static_cast<unsigned>(m_records.size()))) {
            if (auto* label = dynamic_cast<RVLabel*>(footer->getChildByTag(JoinUnionCell::kFooterTag))) {
                label->setString(langText(offset > kPullToLoad ? "100112" : "230003"));
            }
        }
    }
}

void JoinUnionWindow::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // A list shorter than the view always stands above its end, so a plain tap on it would pull for more; once
    // every alliance is held there is no further page to ask for, and asking again would list the first again.
    const bool allHeld = m_total > 0 && m_records.size() >= static_cast<size_t>(m_total);
    // With a total of 45 and 40 records held a pull loads more; with all 45 held it does not. The
    // list must also stand above kPullToLoad, and no page may be out.
    if (m_table && m_pagingEnabled && !m_pageRequest.isOut() && m_table->getContentOffset().y > kPullToLoad &&
        m_total != 0 && !allHeld) {
        addLoadAni();
        m_table->setBounceable(false);
        // The request itself is left to callMoreInfo, which tests again whether a page is out.
        scheduleOnce(&JoinUnionWindow::callMoreInfo, 0);
    }
    if (m_highlightedRow >= 0 && m_table) {
        // Finds no row if it has been scrolled away since, and then there is nothing to reset.
        if (auto* row = dynamic_cast<JoinUnionCell*>(m_table->cellAtIndex(static_cast<unsigned>(m_highlightedRow)))) {
            row->unHlight();
        }
    }
    // Below 0 means that no row is highlighted.
    m_highlightedRow = -1;
}
