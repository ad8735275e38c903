// The player picker: creation and layout, the list, search and member requests with their replies, paging by a
// pull past the end, the grid, and the invitation broadcast. The card is at the end of the file.
#include "view/popup/alliance/UnionInviteView.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVDevice.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/online/LuaManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/alliance/RecruitBroadcast.h"

#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"

#include <cmath>
#include <cstdlib>

namespace {

// The top edge of the lowest background tile. The tiles are anchored at their upper left corner,
// so the column starts below the window's origin and is built upwards from here.
constexpr float kBackgroundStart = -500;
const engine::Size kSearchBoxSize(520, 44);
constexpr int kSearchMaxLength = 20;
constexpr float kSearchFontSize = 24;
constexpr float kTitleX = 320;
constexpr float kTitleWidth = 300;
constexpr float kBgExtra = 25;
constexpr float kBgShortExtra = 15;
// The lowest alliance rank that may invite: a tap by a player of rank 3 only shows a message, rank
// 4 gets the question.
constexpr int kOfficerRank = 4;
// Key of the first row of "union_language". The rows are read by counting up from it, so a table
// of 3 rows is read at 9500, 9501 and 9502.
constexpr int kLanguageFirstRow = 9500;
/// The alliance pages' sheet, which holds the search button's icon.
constexpr int kAllianceSheet = 505;

// The observers get `object` as it is, and it may be null, as for "msg_refresh_invite_data"; an
// observer that needs a value has to check its type first.
void post(const char* name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

} // namespace

UnionInviteView::UnionInviteView() = default;
UnionInviteView::~UnionInviteView()
{
    // The package picker asks for the members as it is made; one that never entered a scene, or went before the
    // answer, must not be called with it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "GET_ALLIANCE_MEMBERS");
}

// The fields are set before `init` because `init` already chooses its first request and its title
// by `pickMode`. The window returned is autoreleased, so the caller has to add or retain it to
// keep it. A failed `init` gives null.
UnionInviteView* UnionInviteView::create(int32_t number, int32_t pickMode, const std::string& packageId,
                                         const std::string& text)
{
    auto* window = new UnionInviteView();
    window->m_number = number;
    window->pickMode = pickMode;
    window->packageId = packageId;
    window->m_text = text;
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

// Builds the window in an order that matters: the layout first, then the stretched list area, then
// the table that takes its size from that area, and last the first request, which needs the search
// state reset. Missing layout nodes are skipped and do not make it fail; only the base class can.
bool UnionInviteView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // A batch node draws its children from one texture, so the frame must have its texture before
    // the batch can be made. Without it the window simply has no tiled ground.
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource("technology_09.png"); frame && frame->getTexture()) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame->getTexture());
        const float screenHeight = engine::Director::getInstance().getWinSize().height;
        for (float y = kBackgroundStart; y < screenHeight;) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
            // A tile without height would leave `y` where it is and the loop would never end.
            if (tile == nullptr || tile->getContentSize().height <= 0) {
                break;
            }
            tile->setAnchorPoint(engine::Vec2(0, 1));
            tile->setPosition(engine::Vec2(0, y));
            batch->addChild(tile);
            // Cuts the next position to a whole number, so that the tiles do not start at
            // fractions of a point: from -500 a tile of 100.5 leads to -399.5, which becomes -399.
            y = std::trunc(y + tile->getContentSize().height);
        }
        // Added before the layout is loaded, so that the tiles lie behind the layout's nodes.
        addChild(batch);
    }
    // The gift picker opens over the store with every other page closed, so the page holds its sheet itself.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kAllianceSheet);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // What the background gains on this screen, in whole points. The list area gets the same: if
    // the background goes from 800 to 1000, `grow` is 200, the list becomes 200 taller and moves
    // down by 200, and the hint below it follows.
    float grow = 0;
    if (m_viewBg) {
        const auto before = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height));
        changeShowBgHeight(m_viewBg);
        grow = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height - before));
        // The background only serves as a measure here; the window shows the tiles instead.
        m_viewBg->setVisible(false);
    }
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height + grow});
        m_infoList->setPositionY(m_infoList->getPositionY() - grow);
    }
    if (m_moreTxt) {
        m_moreTxt->setPositionY(m_moreTxt->getPositionY() - grow);
    }

    // Has to exist before the table, whose data source methods read the list without testing it
    // for null.
    playerList = engine::Array::create();
    if (m_infoList) {
        // Takes the size of the list area after it has grown; a table made earlier would keep the
        // shorter height.
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setTouchPriority(kTableTouchPriority);
        m_table->setMultiColTableViewDelegate(this);
        m_infoList->addChild(m_table);
    }

    searchBox = engine::EditBox::create(kSearchBoxSize, RVReloadRes::create_scale_9sprite("duihua_shurukuang.png"));
    if (searchBox) {
        searchBox->setMaxLength(kSearchMaxLength);
        searchBox->setFontSize(kSearchFontSize);
        searchBox->setFontColor(engine::Color3B(0, 0, 0));
        searchBox->setReturnType(engine::KeyboardReturnType::Done);
        searchBox->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
        searchBox->setText("");
        searchBox->setPlaceHolder("");
        if (m_searchNode) {
            m_searchNode->addChild(searchBox);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_onInviteBtn, langText("230256"));
    if (m_goldTxt) {
        m_goldTxt->setString(RV_ITOA(WorldData::shared()->inviteCost));
    }
    if (m_titleTxt) {
        m_titleTxt->setString(langText("230251"));
    }

    // The language of the searches: the player's alliance's, as "union_language" names it.
    std::string name = "110805";
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (player.isInUnion()) {
        ownAllianceId = player.alliance.allianceId;
        name = player.alliance.language;
    }
    // Stays in force when the table is missing or no row fits.
    searchLangCode = "en";
    if (const engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("union_language")) {
        for (size_t i = 0; i < table->count(); ++i) {
            const engine::Dictionary* row = RVUsualMeths::dynamciCaseDict(
                table->objectForKey(std::to_string(kLanguageFirstRow + static_cast<int>(i))));
            const std::string& langName = row->valueForKey("lang_name").getString();
            // A row counts only if its "show" is not empty and its name equals the alliance's
            // language, or the default above for a player without an alliance. The first such row
            // wins.
            if (!row->valueForKey("show").getString().empty() && !langName.empty() && langName == name) {
                searchLangCode = row->valueForKey("code").getString();
                break;
            }
        }
    }
    // `callMoreBack` below reads the total and the search text: a total of 0 means not yet known,
    // and an empty text asks for suggestions and not for a search.
    totalCount = 0;
    listedUids.clear();
    searchText.clear();
    firstUpdate = true;

    // The invitation list starts with page 1 of the suggestions. A package picker starts with the
    // alliance's members; for a player without an alliance nothing is requested here, and the list
    // stays empty until a pull asks for suggested players.
    if (pickMode == kPickInvite) {
        callMoreBack();
    } else if (pickMode == kPickPackage && !ownAllianceId.empty()) {
        // Registered before the request goes out, so that the answer cannot be missed. The
        // registration ends with the first answer, on exit or in the destructor, whichever comes
        // first.
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this, [this](engine::Ref* object) { getUnionMemberData(object); }, "GET_ALLIANCE_MEMBERS");
        DceAllianceOpt request;
        request.set_type(AllianceOp::Members);
        request.set_allianceid(static_cast<int32_t>(std::strtol(ownAllianceId.c_str(), nullptr, 10)));
        member_parts::send(request);
    }
    // Hidden in every pick mode. The broadcast can still be started by the notification
    // "alliance_click_invite_top_button", which `onEnter` observes.
    if (m_inviteNode) {
        m_inviteNode->setVisible(false);
    }
    if (m_titleTxt) {
        if (pickMode == kPickPackage) {
            m_titleTxt->setPositionX(kTitleX);
            m_titleTxt->setString(langText("101000"));
        }
        // Comes after the last change of the text, since the limit has to be applied to the title
        // that is really shown.
        m_titleTxt->setMaxScaleXByWidth(kTitleWidth);
    }
    return true;
}

// Ties the names used in the layout to fields and click handlers. The strings belong to the
// layout, so renaming a field must not change them; "onInviteBtn" already differs from its field.
void UnionInviteView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_infoList", m_infoList);
    bind.member("onInviteBtn", m_onInviteBtn);
    bind.member("m_searchBtn", m_searchBtn);
    bind.member("m_searchNode", m_searchNode);
    bind.member("m_inviteNode", m_inviteNode);
    bind.member("m_goldTxt", m_goldTxt);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_moreTxt", m_moreTxt);
    bind.member("m_tipTxt", m_tipTxt);
    bind.member("m_waitNode", m_waitNode);
    bind.member("m_mainQuestBg", m_mainQuestBg);
    bind.handler("onSearchClick", this, &UnionInviteView::onSearchClickHandle);
    bind.handler("onInviteClick", this, &UnionInviteView::onInviteClickHandle);
}

// The three notifications are observed anew on each entry. The member list's observer is not among
// them: it is added in `init` and is gone after the first exit.
void UnionInviteView::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
    BasePopWindow::onEnter();
    setWindowTitleName(langText("230251"), "");
    claimTouches(kTouchPriority, false);
    observeUntilExit("msg_remove_one_invite_data", &UnionInviteView::removeOneDataHandle);
    observeUntilExit("msg_refresh_invite_data", &UnionInviteView::updateInfo);
    observeUntilExit("alliance_click_invite_top_button", &UnionInviteView::inviteCallBackHandle);
}

// Takes the waiting panel away in case a request is still open, since the window will no longer do
// it. The way back to the exchange comes last, when the base class has finished leaving; a
// `BackTo` of 0 means there is nowhere to return to.
void UnionInviteView::onExit()
{
    MainManagerController::getInstance()->removeWaitingPanel();
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "GET_ALLIANCE_MEMBERS");
    BasePopWindow::onExit();
    if (BackTo > 0) {
        LuaManager::getInstance()->backToExchange(BackTo);
    }
}

// --- requests and replies ------------------------------------------------------------------------------------------

void UnionInviteView::showWaiting()
{
    // An earlier panel is removed first, so that two requests in a row do not pile up panels that
    // one reply would have to take away.
    MainManagerController* main = MainManagerController::getInstance();
    main->removeWaitingPanel();
    main->showWaitingPanel();
}

// Pages count from 1. Whether the search text is empty decides the kind of request, and
// `refreshData` looks at the same text again when the reply comes, to know whether to append or
// replace.
void UnionInviteView::requestPage(int32_t page)
{
    DceAllianceOpt request;
    request.set_type(searchText.empty() ? AllianceOp::ListPlayers : AllianceOp::SearchPlayers);
    request.set_searchlang(RVUsualMeths::getLanguageFlag(searchLangCode));
    request.set_searchkey(searchText);
    request.set_page(page);
    // Set before sending, so that the reply finds its receiver.
    NetManager::getInstance()->setCallbackFunc(engine::CallFuncO::create(this, &UnionInviteView::refreshData, nullptr));
    member_parts::send(request);
}

// Asks for the next page, or finishes the pull at once when the whole list is held. It also ends
// the state in which `onTouchMoved` or `onTouchEnded` switched the bounce off.
void UnionInviteView::callMoreBack()
{
    if (m_table) {
        m_table->setBounceable(true);
    }
    const auto held = static_cast<int32_t>(playerList->count());
    if (totalCount != 0 && held >= totalCount) {
        // Nothing is left to fetch, but the pull has locked the table. The ordinary reply path is
        // run without a reply, because it ends in `updateInfo`, which gives the touch back.
        refreshData(nullptr);
        return;
    }
    // The pages held, rounded up, plus one. An empty list gives 7 / 8 + 1 = page 1, 8 players give
    // 15 / 8 + 1 = page 2. Rounding up matters because skipped duplicates leave pages short: 15
    // players from two pages give 22 / 8 + 1 = page 3, not page 2 again.
    requestPage((held + kPageSize - 1) / kPageSize + 1);
    showWaiting();
}

// Takes over the text of the box. In the invitation mode it starts again at page 1, with an empty
// text for the suggestions; in other modes the text is only kept, and the next request for a page
// uses it.
void UnionInviteView::onSearchClickHandle()
{
    searchText = searchBox ? searchBox->getText() : "";
    if (pickMode == kPickInvite) {
        requestPage(1);
        showWaiting();
    }
}

// Turns one entry of a reply into a record. The record is autoreleased, so the caller must put it
// into a list that keeps it. `memberList` chooses between the two kinds of reply, which differ in
// the picture's name and in where the alliance's tag comes from.
UnionInfoMember* UnionInviteView::recordFrom(const engine::Dictionary* entry, bool memberList) const
{
    auto* record = new UnionInfoMember();
    record->autorelease();
    record->setRank(entry->valueForKey("rank").intValue());
    record->setName(entry->valueForKey("name").getString());
    record->setUid(entry->valueForKey("uid").getString());
    const std::string& head = entry->valueForKey("pic").getString();
    record->setHead(head);
    // An empty name and "0" both stand for no portrait and get a default picture. Otherwise a head
    // of "g012" becomes "g012_middle.png" for a member and "g012.png" for a suggested or found
    // player.
    if (head.empty() || head == "0") {
        record->setPic(memberList ? "g044_middle.png" : "portrait044.png");
    } else {
        record->setPic(head + (memberList ? "_middle.png" : ".png"));
    }
    record->setPicIndex(RVUsualMeths::getPortraitIndexByPic(head, false));
    const int32_t power = entry->valueForKey("power").intValue();
    // The one value "power" fills both fields, so a reader of either sees the same number.
    record->setPoints(power);
    record->setPower(power);
    record->setKills(entry->valueForKey("kills").intValue());
    record->setOnline(entry->valueForKey("online").boolValue());
    record->setPointId(entry->valueForKey("pointId").intValue());
    record->setMainCityLv(entry->valueForKey("mainCityLv").intValue());
    record->setOffLineTime(entry->valueForKey("offLineTime").intValue());
    record->setLang(entry->valueForKey("lang").getString());
    // Members share the player's own alliance, so its tag is taken from there and not from the
    // entry.
    record->setAbbr(memberList ? WorldData::shared()->playerInfo.alliance.abbr
                               : entry->valueForKey("abbr").getString());
    record->setIsManager(false);
    record->setIsTitle(false);
    return record;
}

// Receives suggestions and search results alike. Suggestions are added to the list and filtered
// against those already shown; a search replaces the list. Both ways end in `updateInfo`, which
// the pull depends on to unlock the table.
void UnionInviteView::refreshData(engine::Ref* object)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    // A refused search keeps the list shown; the error panel has told why.
    if (reply->objectForKey("errorCode") != nullptr) {
        updateInfo(nullptr);
        return;
    }
    if (!searchText.empty()) {
        playerList->removeAllObjects();
    }
    engine::Array* players = reply->objectAs<engine::Array>("list");
    // The players may come under "list" or be the reply object itself. If neither is an array, the
    // loop adds nothing.
    if (players == nullptr) {
        players = dynamic_cast<engine::Array*>(object);
    }
    // Only suggestions are paged against a total, so a search leaves the number alone. It does
    // clear the uids seen, so that suggestions fetched later are not skipped because of pages
    // shown before the search.
    if (searchText.empty()) {
        totalCount = reply->valueForKey("total").intValue();
    } else {
        listedUids.clear();
    }
    const std::string& ownUid = WorldData::shared()->playerInfo.uid;
    for (size_t i = 0; players && i < players->count(); ++i) {
        auto* entry = players->objectAt<engine::Dictionary>(i);
        if (entry == nullptr) {
            continue;
        }
        const std::string& uid = entry->valueForKey("uid").getString();
        // The commas on both sides make only whole uids match: with ",12,345" held, "345" is found
        // as ",345," while "34" is not, though it is part of 345.
        if (searchText.empty() && (listedUids + ",").find("," + uid + ",") != std::string::npos) {
            continue;
        }
        // Players cannot pick themselves to receive their package.
        if (pickMode == kPickPackage && uid == ownUid) {
            continue;
        }
        if (searchText.empty()) {
            // Noted at once and not after the loop, so that a uid repeated within the same reply
            // is skipped too.
            listedUids += "," + uid;
        }
        playerList->addObject(recordFrom(entry, false));
    }
    updateInfo(nullptr);
}

// Takes one answer only: the observer is removed before the reply is read, so a member list that
// some other page asks for later does not overwrite the picker. The members replace what the list
// held, without the player; an error leaves the list as it was.
void UnionInviteView::getUnionMemberData(engine::Ref* object)
{
    MainManagerController::getInstance()->removeWaitingPanel();
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "GET_ALLIANCE_MEMBERS");
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    if (reply->objectForKey("errorcode") != nullptr) {
        return;
    }
    playerList->removeAllObjects();
    listedUids.clear();
    const std::string& ownUid = WorldData::shared()->playerInfo.uid;
    if (auto* list = reply->objectAs<engine::Array>("list")) {
        for (size_t i = 0; i < list->count(); ++i) {
            auto* entry = list->objectAt<engine::Dictionary>(i);
            if (entry == nullptr || entry->valueForKey("uid").getString() == ownUid) {
                continue;
            }
            playerList->addObject(recordFrom(entry, true));
        }
    }
    updateInfo(nullptr);
}

// Every change of `playerList` ends here. It unlocks the table, rebuilds the grid, restores the
// place of the last pull and sets the text for an empty list. The argument is ignored, so it can
// serve as an observer as well.
void UnionInviteView::updateInfo(engine::Ref* /*unused*/)
{
    if (m_table) {
        // Undoes the lock that `onTouchEnded` puts on during a pull.
        m_table->setTouchEnabled(true);
        m_table->reloadData();
        if (!firstUpdate) {
            m_table->reloadData();
            const float minimum = m_table->minContainerOffset().y;
            // Both values must be below 0, meaning that the cards were higher than the view at the
            // pull and still are. Before the first pull `pullMinOffsetY` is 0, and the table keeps
            // the place the reload gave it.
            if (pullMinOffsetY < 0 && minimum < 0) {
                // Keeps the distance from the top of the list, so the same cards stay in view as
                // rows are added below. Pulled at 50 with a minimum of -200, the distance is 250;
                // four more rows of 140 make the minimum -760, and -760 + 200 + 50 = -510 is again
                // 250 above it. A result above 0 is cut to 0, the end of the list.
                const float y = minimum - pullMinOffsetY + pullOffsetY;
                m_table->setContentOffset(engine::Vec2(0, y > 0 ? 0 : y), false);
            }
        }
    }
    if (m_tipTxt) {
        if (!playerList->empty()) {
            m_tipTxt->setString("");
        } else {
            // An empty list of suggestions and a search that found nobody have different texts.
            m_tipTxt->setString(langText(searchText.empty() ? "230262" : "230253"));
        }
    }
    firstUpdate = false;
}

// Takes an invited player off the list; the object must be a string with the uid, and anything
// else is ignored. The uid stays in `listedUids`, so a later page of suggestions does not bring
// the player back.
void UnionInviteView::removeOneDataHandle(engine::Ref* userId)
{
    auto* uid = dynamic_cast<engine::String*>(userId);
    if (uid == nullptr) {
        return;
    }
    for (size_t i = 0; i < playerList->count(); ++i) {
        auto* record = playerList->objectAt<UnionInfoMember>(i);
        if (record && record->getUid() == uid->getString()) {
            playerList->removeObjectAtIndex(i);
            updateInfo(nullptr);
            // Stops at the first match, as the removal has shifted the indexes behind it.
            return;
        }
    }
}

// --- the broadcast -------------------------------------------------------------------------------------------------

void UnionInviteView::onInviteClickHandle()
{
    inviteCallBackHandle();
}

// Shared by the button and the notification observed in `onEnter`. Nothing is sent here:
// `inviteFunHandle` is handed on as the callback and does the sending when it is called.
void UnionInviteView::inviteCallBackHandle()
{
    recruit_broadcast::offer(engine::CallFunc::create(this, &UnionInviteView::inviteFunHandle));
}

void UnionInviteView::inviteFunHandle()
{
    recruit_broadcast::send();
}

// --- the grid ------------------------------------------------------------------------------------------------------

engine::Size UnionInviteView::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/)
{
    return {kGridWidth, kGridHeight};
}

engine::Size UnionInviteView::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kGridWidth, kGridHeight};
}

unsigned UnionInviteView::numberOfGridsInCell(RVMultiColTableView* /*table*/)
{
    return 2;
}

// One row for two players, rounded up, and one empty row at the end: 5 players give 3 + 1 = 4
// rows, none give 1. As a side effect it fits the ground behind the cards to the number of rows,
// so the ground follows each time the table asks.
unsigned UnionInviteView::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    const auto players = static_cast<unsigned>(playerList->count());
    const unsigned rows = (players + 1) / 2 + 1;
    if (m_mainQuestBg && m_infoList) {
        const engine::Size area = m_infoList->getContentSize();
        // Rows higher than the list area get a ground of the full area. Fewer get half their
        // height: 3 rows give 3 * 140 / 2 = 210, plus 15 is 225. A single row means no players,
        // and the ground keeps its size.
        if (static_cast<float>(rows) * kGridHeight > area.height) {
            m_mainQuestBg->setContentSize({area.width, area.height + kBgExtra});
        } else if (rows >= 2) {
            // Half a card row for each row of the table, the empty last one included: the ground lies under the
            // first row of cards, and the art lets it fade into the list below.
            const unsigned half = rows * static_cast<unsigned>(kGridHeight) / 2;
            m_mainQuestBg->setContentSize({area.width, static_cast<float>(half) + kBgShortExtra});
        }
    }
    return rows;
}

engine::TableViewCell* UnionInviteView::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The table also asks for places without a player: with 5 players in 4 rows the indexes run to
    // 7, and 5, 6 and 7 stay empty.
    if (index >= playerList->count()) {
        return nullptr;
    }
    // A card that scrolled out is used again if there is one. It still carries its former player,
    // so `setData` has to follow before it is shown.
    auto* card = dynamic_cast<UnionUserCell*>(table->dequeueGrid());
    if (card == nullptr) {
        card = UnionUserCell::create();
    }
    if (card == nullptr) {
        return nullptr;
    }
    card->setData(playerList->objectAt<UnionInfoMember>(index), m_infoList, m_number, pickMode, packageId, m_text);
    // Even indexes are the left column, odd ones the right.
    card->setLOrRMember(index % 2 == 0);
    return card;
}

// --- pulling for more ----------------------------------------------------------------------------------------------

bool UnionInviteView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Any touch takes the hint below the grid away, also one that the window does not claim.
    if (m_moreTxt) {
        m_moreTxt->setString("");
    }
    // The touch is claimed only if it starts inside the list area while this window passes
    // `ownerOnTop`; otherwise `touchStart` keeps its old value.
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    const engine::Vec2 at = touch->getLocation();
    if (!member_parts::contains(m_infoList, at)) {
        return false;
    }
    // A pull whose request the server refused leaves the grid without touch: the next touch gives it back.
    if (m_table && !m_table->isTouchEnabled() && !MainManagerController::getInstance()->hasWaitingPanel()) {
        m_table->setTouchEnabled(true);
    }
    touchStart = at;
    return true;
}

// An offset above 0 means the list is pulled past its last row. Beyond 40 the bounce is switched
// off, and it stays off until `callMoreBack` switches it on again.
void UnionInviteView::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    if (m_table && m_table->getContentOffset().y > kPullTravel) {
        m_table->setBounceable(false);
    }
}

// A pull counts when the list stands at or past its end and the finger has moved more than 40 up
// or down: from 300 to 350 asks for a page, from 300 to 340 does not.
void UnionInviteView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    if (m_table && m_table->getContentOffset().y >= 0 && std::abs(end.y - touchStart.y) > kPullTravel) {
        m_table->setBounceable(false);
        // Locked until `updateInfo` runs, so that the player cannot scroll or pull again while the
        // page is on its way.
        m_table->setTouchEnabled(false);
        // A bounce or glide still running on the table or its container would move the offset
        // after it has been noted below.
        m_table->stopAllActions();
        m_table->unscheduleAllSelectors();
        if (engine::Node* container = m_table->getContainer()) {
            container->stopAllActions();
            container->unscheduleAllSelectors();
        }
        // Noted before `callMoreBack`, which may run `updateInfo` at once when no page is left,
        // and that reads both values.
        pullMinOffsetY = m_table->minContainerOffset().y;
        pullOffsetY = m_table->getContentOffset().y;
        callMoreBack();
    }
    if (m_moreTxt) {
        m_moreTxt->setString("");
    }
}

// --- the card ------------------------------------------------------------------------------------------------------

UnionUserCell::UnionUserCell() = default;
UnionUserCell::~UnionUserCell() = default;

UnionUserCell* UnionUserCell::create()
{
    auto* cell = new UnionUserCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// A layout that cannot be loaded does not make it fail: the card then keeps its own size and shows
// nothing.
bool UnionUserCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    fitPowerFont();
    invitedUid.clear();
    return true;
}

// The nodes are fields of the base `MemberCardNodes`, which binds them itself.
void UnionUserCell::bindLayout(LayoutBindings& bind)
{
    bindCard(bind);
}

// Joined on entry and left on exit, as a pair, so that a card outside the scene, such as one kept
// for reuse, does not answer touches.
void UnionUserCell::onEnter()
{
    engine::TableViewCell::onEnter();
    joinTouches(this, kTouchPriority);
}

void UnionUserCell::onExit()
{
    leaveTouches(this);
    engine::TableViewCell::onExit();
}

// Overwrites everything a reused card kept from its former player, apart from `invitedUid`, which
// an open invitation still needs. The number and the text are not used. With a null record the
// nodes keep their old look and a tap does nothing beyond its sound.
void UnionUserCell::setData(UnionInfoMember* record, engine::Node* list, int32_t /*number*/, int32_t mode,
                            const std::string& package, const std::string& /*text*/)
{
    member = record;
    listNode = list;
    pickMode = mode;
    packageId = package;
    if (record == nullptr) {
        return;
    }
    // Picking a gift receiver marks no member here: the card's own behaviour is to show the record only, and a
    // member who cannot receive the offer is caught when tapped, where the gift check shows its own refusal.
    showPickedPlayer(*record);
}

void UnionUserCell::setLOrRMember(bool /*left*/)
{
    hideSides();
}

// The start is noted even if the card then refuses the touch. Either click node will do, but the
// point must also pass `shownAt`.
bool UnionUserCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    touchBeganAt = touch->getLocation();
    return (member_parts::contains(m_clickNode1, touchBeganAt) || member_parts::contains(m_clickNode2, touchBeganAt)) &&
           member_parts::shownAt(this, touchBeganAt);
}

void UnionUserCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // Only the vertical travel counts, as the list scrolls that way. Less than 40 is a tap, while
    // the window takes more than 40 as a pull, so one touch cannot be both. Letting go outside the
    // list cancels the tap.
    if (std::abs(touchBeganAt.y - end.y) >= kTapTravel || !member_parts::contains(listNode, end)) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    if (!member) {
        return;
    }
    if (pickMode == UnionInviteView::kPickPackage) {
        const auto& offers = WorldData::shared()->storeOffers;
        const auto found = offers.find(packageId);
        // The offer is looked up at the tap, as it may have left the store since the picker was
        // opened; then nothing happens.
        if (found == offers.end() || !found->second) {
            return;
        }
        const GoldSwapItem& offer = *found->second;
        if (!LuaManager::getInstance()->canSendExchange(packageId, member->getUid(), member->getName(),
                                                        std::atoi(offer.type.c_str()), true)) {
            return;
        }
        const std::string question =
            RegionalController::shared()->getLangForKey2("101002", langText(offer.name), member->getName()) + "\n" +
            langText("101003");
        YesNoPanel::showPanelVariableTitle(question, engine::CallFunc::create(this, &UnionUserCell::DoDonateHandle),
                                           langText("E100015"), false, 0);
        return;
    }
    // Tested before the question is asked, so that a player without the right gets the reason at
    // once and no request is sent.
    if (WorldData::shared()->playerInfo.alliance.rank < kOfficerRank) {
        member_parts::message(langText("230261"));
        return;
    }
    YesNoPanel::showPanelVariableTitle(langText("230259"),
                                       engine::CallFunc::create(this, &UnionUserCell::inviteCallBackHandle),
                                       langText("E100015"), false, 0);
}

void UnionUserCell::inviteCallBackHandle()
{
    if (!member) {
        return;
    }
    // Kept apart from `member`, because the table may give this card another player before the
    // reply comes.
    invitedUid = member->getUid();
    NetManager::getInstance()->setCallbackFunc(
        engine::CallFuncO::create(this, &UnionUserCell::inviteSuccessHandle, nullptr));
    member_parts::send(member_parts::aimedAt(AllianceOp::Invite, invitedUid));
    MainManagerController::getInstance()->showWaitingPanel();
}

// Works with the uid kept at the request. The card's own refresh is posted first, then the
// removal, which goes to the window because the window holds the list.
void UnionUserCell::inviteSuccessHandle(engine::Ref* /*unused*/)
{
    if (!member) {
        return;
    }
    // The notifications below can make the window reload its table and let go of this card; the
    // extra hold keeps it alive until the method ends.
    SafeObject<UnionUserCell> hold(this);
    member_parts::hint("230254");
    playInviteAniHandle(engine::String::create(invitedUid));
    post("msg_remove_one_invite_data", engine::String::create(invitedUid));
}

void UnionUserCell::playInviteAniHandle(engine::Ref* userId)
{
    auto* uid = dynamic_cast<engine::String*>(userId);
    // A card that has been given another player in the meantime posts no refresh. The removal in
    // `inviteSuccessHandle` is posted all the same.
    if (uid && member && uid->getString() == member->getUid()) {
        postionMSGHandle();
    }
}

void UnionUserCell::postionMSGHandle()
{
    post("msg_refresh_invite_data", nullptr);
}

// Runs after the player has agreed to the question, so the record is tested again. Closing every
// popup takes the picker along as well.
void UnionUserCell::DoDonateHandle()
{
    if (member && pickMode == UnionInviteView::kPickPackage) {
        PopupWindowManager::getInstance()->removeAllPopupView();
    }
}
