// The king's player search: creation and layout, the list and search requests with their replies, paging by a pull
// past the end, the grid, the pick with its confirmation and the world operation, its result, and the alliance's
// recruitment broadcast. The card is at the end of the file.
#include "view/popup/kingdom/UserSearchView.h"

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
#include "controller/world/QuickPositioningController.h"
#include "model/OfficeDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/alliance/RecruitBroadcast.h"
#include "view/popup/kingdom/bossCountryWindow.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Lets the user list or search players, shows them in a grid of two columns and turns a picked
// player into a world request that depends on the mode given at creation. sendList asks for
// players, refreshData turns the reply into records in m_members, and updateInfo reloads the grid
// from them. A tapped card posts USER_SELECTED_BY_SEARCH; the window answers by storing the uid in
// m_args and asking for confirmation, and handleSendResult then sends the request. An empty
// m_searchKey stands for the paged list and a filled one for a search, which steers both the
// request and how its reply is merged.
constexpr float kBackgroundStart = -500;
const engine::Size kSearchBoxSize(520, 44);
constexpr int kSearchMaxLength = 20;
constexpr float kSearchFontSize = 24;
constexpr float kTitleWidth = 300;
constexpr float kBgExtra = 25;
constexpr float kBgShortExtra = 15;
constexpr int kLanguageFirstRow = 9500;
constexpr int kWaitOpacity = 64;
constexpr int kTopZ = std::numeric_limits<int>::max();

void hint(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, 7, 0, false, kTopZ);
}

/// A number the dictionary holds as an engine integer or as decimal text; 0 without one.
int64_t numberOf(const engine::Dictionary* dict, const char* key)
{
    // A cast of a null pointer yields null, so a missing dictionary or key falls through to the
    // text reading below.
    engine::Ref* value = dict ? dict->objectForKey(key) : nullptr;
    if (const auto* number = dynamic_cast<const engine::Integer*>(value)) {
        return number->getValue();
    }
    return dict ? dict->valueForKey(key).longValue() : 0;
}

std::string textOf(const engine::Dictionary* dict, const char* key)
{
    // A null dictionary gives an empty text, so the constructor can read its keys from args
    // without a test of its own.
    return dict ? dict->valueForKey(key).getString() : std::string();
}

/// The power of a reply entry, kept within what the record holds.
int32_t powerOf(const engine::Dictionary* entry)
{
    const double power = entry->valueForKey("power").doubleValue();
    // Written as a negation so that a NaN, which compares false with everything, also ends as 0.
    if (!(power > 0)) {
        return 0;
    }
    // The limit is applied while the value is still a double, because casting one outside the
    // int32_t range is undefined. A power of 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::min(power, double{std::numeric_limits<int32_t>::max()}));
}

} // namespace

// The window keeps the dictionary itself and later writes the picked "userid" into it, so whoever
// else holds args sees that change.
UserSearchView::UserSearchView(engine::Dictionary* args, const std::string& mode) : m_mode(mode), m_args(args)
{
    m_searchKey = textOf(args, "searchKey");
    m_titleKey = textOf(args, "viewTitle");
    m_backTo = 0;
}

UserSearchView::~UserSearchView() = default;

UserSearchView* UserSearchView::create(engine::Dictionary* args, const std::string& mode)
{
    auto* window = new UserSearchView(args, mode);
    // The window is not yet in the autorelease pool here, so a failed init has to delete it by
    // hand.
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool UserSearchView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    if (engine::SpriteFrame* frame = RVReloadRes::load_resource("technology_09.png"); frame && frame->getTexture()) {
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame->getTexture());
        for (float y = kBackgroundStart; y < screen.height;) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
            // A tile without height would leave y where it is and the loop would never end.
            if (tile == nullptr || tile->getContentSize().height <= 0) {
                break;
            }
            tile->setAnchorPoint(engine::Vec2(0, 1));
            tile->setPosition(engine::Vec2(0, y));
            batch->addChild(tile);
            y = std::trunc(y + tile->getContentSize().height);
        }
        addChild(batch);
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : screen);

    float grow = 0;
    if (m_viewBg) {
        // The height is read before changeShowBgHeight alters it; the difference, cut to whole
        // units, is what the list gains. From 800 to 950.7 the growth is 150.
        const auto before = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height));
        changeShowBgHeight(m_viewBg);
        grow = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height - before));
    }
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        // The list gains the height and moves down by the same amount, and the text below follows
        // it, so the new room opens downwards.
        m_infoList->setContentSize({size.width, size.height + grow});
        m_infoList->setPositionY(m_infoList->getPositionY() - grow);
    }
    if (m_moreTxt) {
        m_moreTxt->setPositionY(m_moreTxt->getPositionY() - grow);
    }
    if (m_viewBg) {
        // The background has served for measuring the growth and is hidden afterwards.
        m_viewBg->setVisible(false);
    }

    // The array must exist before the table is created, because the data source methods count and
    // read it without a null test, as does callMoreBack at the end of init.
    m_members = engine::Array::create();
    if (m_infoList) {
        m_table = RVMultiColTableView::create(this, m_infoList->getContentSize(), nullptr);
        m_table->setDirection(engine::ScrollView::Direction::Vertical);
        m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_table->setTouchPriority(kTouchPriority);
        m_table->setMultiColTableViewDelegate(this);
        m_infoList->addChild(m_table);
    }

    m_searchEdit = engine::EditBox::create(kSearchBoxSize, RVReloadRes::create_scale_9sprite("duihua_shurukuang.png"));
    if (m_searchEdit) {
        m_searchEdit->setMaxLength(kSearchMaxLength);
        m_searchEdit->setFontSize(kSearchFontSize);
        m_searchEdit->setFontColor(engine::Color3B(0, 0, 0));
        m_searchEdit->setReturnType(engine::KeyboardReturnType::Done);
        m_searchEdit->setInputFlag(engine::EditBoxInputFlag::InitialCapsSentence);
        // A key handed in through args appears in the box, and the first request at the end of
        // init already searches for it.
        m_searchEdit->setText(m_searchKey);
        m_searchEdit->setPlaceHolder("");
        if (m_searchNode) {
            m_searchNode->addChild(m_searchEdit);
        }
    }
    RVUsualMeths::setButtonLabelStr(onInviteBtn, langText("230256"));
    if (m_goldTxt) {
        m_goldTxt->setString(RV_ITOA(WorldData::shared()->inviteCost));
    }
    if (m_titleTxt) {
        m_titleTxt->setString(langText("230251"));
        m_titleTxt->setMaxScaleXByWidth(kTitleWidth);
    }

    // The language of the searches: the player's alliance's, as "union_language" names it.
    std::string target = "110805";
    // A player outside an alliance keeps the default set above, which is compared with "lang_name"
    // in the same way as an alliance's language.
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (player.isInUnion()) {
        target = player.alliance.language;
    }
    // Stays in force when the table is missing or no shown row matches.
    m_langCode = "en";
    if (const engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("union_language")) {
        for (size_t i = 0; i < table->count(); ++i) {
            // Rows are looked up by consecutive ids, so a table of three is read as 9500, 9501 and
            // 9502. A gap in the ids would put the last rows out of reach.
            const engine::Dictionary* row = RVUsualMeths::dynamciCaseDict(
                table->objectForKey(std::to_string(kLanguageFirstRow + static_cast<int>(i))));
            const std::string& name = row->valueForKey("lang_name").getString();
            // A row counts only if its "show" field is filled and its name is not empty; the first
            // match ends the search.
            if (!row->valueForKey("show").getString().empty() && !name.empty() && name == target) {
                m_langCode = row->valueForKey("code").getString();
                break;
            }
        }
    }
    // A total of 0 means that the number of players is not known yet, which lets callMoreBack send
    // the first request instead of stopping.
    m_total = 0;
    m_shownUids.clear();
    // Tells the first updateInfo that there is no earlier scroll position to restore.
    m_firstLoad = true;
    m_waitPanel = nullptr;
    callMoreBack();
    return true;
}

void UserSearchView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_infoList", m_infoList);
    bind.member("onInviteBtn", onInviteBtn);
    bind.member("m_searchBtn", m_searchBtn);
    bind.member("m_searchNode", m_searchNode);
    bind.member("m_inviteNode", m_inviteNode);
    bind.member("m_goldTxt", m_goldTxt);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_moreTxt", m_moreTxt);
    bind.member("m_tipTxt", m_tipTxt);
    bind.member("m_waitNode", m_waitNode);
    bind.member("m_mainQuestBg", m_mainQuestBg);
    bind.handler("onSearchClick", this, &UserSearchView::onSearchClickHandle);
    bind.handler("onInviteClick", this, &UserSearchView::onInviteClickHandle);
}

void UserSearchView::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    BasePopWindow::onEnter();
    setWindowTitleName(langText(m_titleKey), "");
    claimTouches(kTouchPriority, false);
    // Posted by a card when it is tapped. The three "BACK" notifications after it share one
    // handler, which tells them apart by m_mode and not by the name of the notification.
    observeUntilExit("USER_SELECTED_BY_SEARCH", &UserSearchView::handleSearchResult);
    observeUntilExit("KINGDOM_SEND_GIFT_BACK", &UserSearchView::handleSendResultBack);
    observeUntilExit("KINGDOM_OFFICER_APPOINT_BACK", &UserSearchView::handleSendResultBack);
    observeUntilExit("KINGDOM_KING_ABDICATE_BACK", &UserSearchView::handleSendResultBack);
    observeUntilExit("alliance_click_invite_top_button", &UserSearchView::inviteCallBackHandle);
}

void UserSearchView::onExit()
{
    // Takes the panel down first, since a reply that would remove it may not have come when the
    // window leaves.
    removeWaitPanel();
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "GET_ALLIANCE_MEMBERS");
    BasePopWindow::onExit();
    // m_backTo starts at 0, so the return to the exchange happens only if it has been set above 0
    // in the meantime.
    if (m_backTo > 0) {
        LuaManager::getInstance()->backToExchange(m_backTo);
    }
}

// --- requests and replies ------------------------------------------------------------------------------------------

void UserSearchView::removeWaitPanel()
{
    // Clearing the pointer makes a second call harmless, and calls do repeat: on a reply, before a
    // new panel and on exit.
    if (m_waitPanel) {
        m_waitPanel->remove();
        m_waitPanel = nullptr;
    }
}

void UserSearchView::replaceWaitPanel()
{
    // The old panel goes first, because m_waitPanel keeps track of just one and overwriting it
    // would leave the old one on screen.
    removeWaitPanel();
    if (m_waitNode) {
        m_waitPanel = MainManagerController::getInstance()->showWaitingPanel(m_waitNode, kWaitOpacity);
    }
}

void UserSearchView::sendList(int32_t page)
{
    DceAllianceOpt request;
    // The key alone chooses the operation: empty asks for the general list, anything else for a
    // search. The page number is sent in both cases.
    request.set_type(m_searchKey.empty() ? AllianceOp::ListPlayers : AllianceOp::SearchPlayers);
    request.set_searchlang(RVUsualMeths::getLanguageFlag(m_langCode));
    request.set_searchkey(m_searchKey);
    request.set_page(page);
    // The callback is set before the request goes out, so that the reply finds refreshData waiting
    // for it.
    NetManager::getInstance()->setCallbackFunc(engine::CallFuncO::create(this, &UserSearchView::refreshData, nullptr));
    member_parts::send(request);
}

void UserSearchView::onSearchClickHandle()
{
    // The key is stored before sendList runs, because sendList picks the operation by it and
    // refreshData reads it again to decide whether the reply replaces or extends the list. An
    // emptied box leads back to the general list.
    m_searchKey = m_searchEdit ? m_searchEdit->getText() : "";
    sendList(1);
    replaceWaitPanel();
}

void UserSearchView::onChangeClickHandle()
{
    // Asks for the first page of the general list with an empty key, whatever m_searchKey holds,
    // which is why it does not go through sendList.
    DceAllianceOpt request;
    request.set_type(AllianceOp::ListPlayers);
    request.set_searchlang(RVUsualMeths::getLanguageFlag(m_langCode));
    request.set_searchkey("");
    request.set_page(1);
    NetManager::getInstance()->setCallbackFunc(engine::CallFuncO::create(this, &UserSearchView::refreshData, nullptr));
    member_parts::send(request);
    MainManagerController::getInstance()->showWaitingPanel();
}

void UserSearchView::callMoreBack()
{
    if (m_table) {
        // Undoes the switching off of the bounce that onTouchMoved and onTouchEnded do during a
        // pull.
        m_table->setBounceable(true);
    }
    const auto held = static_cast<int32_t>(m_members->count());
    // With a known total and all its players held there is nothing to ask for. Touches are turned
    // on again here because onTouchEnded turned them off and no reply will follow to let
    // updateInfo do it.
    if (m_total != 0 && held >= m_total) {
        if (m_table) {
            m_table->setTouchEnabled(true);
        }
        return;
    }
    // The held records are rounded up to whole pages and the next one is asked for. With a page
    // size of 20, for instance, 0 held gives page 1, 40 give page 3 and 45 give page 4.
    sendList((held + kPageSize - 1) / kPageSize + 1);
    replaceWaitPanel();
}

UnionInfoMember* UserSearchView::recordFrom(const engine::Dictionary* entry) const
{
    // The record is autoreleased, so callers do not delete it; it lives on by being added to
    // m_members.
    auto* record = new UnionInfoMember();
    record->autorelease();
    record->setRank(entry->valueForKey("rank").intValue());
    record->setName(entry->valueForKey("name").getString());
    // Points and power receive the same limited value, so the two fields of a record made here
    // agree.
    const int32_t power = powerOf(entry);
    record->setPoints(power);
    record->setKills(entry->valueForKey("kills").intValue());
    record->setUid(entry->valueForKey("uid").getString());
    record->setOffLineTime(entry->valueForKey("offLineTime").intValue());
    record->setPointId(entry->valueForKey("pointId").intValue());
    const std::string& head = entry->valueForKey("pic").getString();
    record->setHead(head);
    record->setPic(member_parts::portraitPicture(head));
    record->setOnline(entry->valueForKey("online").boolValue());
    record->setMainCityLv(entry->valueForKey("mainCityLv").intValue());
    record->setPower(power);
    record->setIsManager(false);
    record->setIsTitle(false);
    record->setLang(entry->valueForKey("lang").getString());
    record->setAbbr(entry->valueForKey("abbr").getString());
    return record;
}

void UserSearchView::refreshData(engine::Ref* object)
{
    // Comes before the error test, so that a refused request ends the waiting too.
    removeWaitPanel();
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    // A refused search keeps the list shown; the error panel has told why.
    if (reply->objectForKey("errorCode") != nullptr) {
        // Still needed after an error: it turns the table's touches on again, which a pull for
        // more had turned off.
        updateInfo();
        return;
    }
    if (!m_searchKey.empty()) {
        // A search reply replaces the list, while pages of the general list are added to what is
        // already held.
        m_members->removeAllObjects();
    }
    // The players come either under "list" in a dictionary or as a bare array. The second form is
    // tried only when the object is no dictionary; if neither fits, the loop below does nothing.
    engine::Array* players = reply->objectForKey("list") ? reply->objectAs<engine::Array>("list") : nullptr;
    if (players == nullptr && dynamic_cast<engine::Dictionary*>(object) == nullptr) {
        players = dynamic_cast<engine::Array*>(object);
    }
    if (m_searchKey.empty()) {
        // A count below nothing is taken as no count, as 0 is; kept, it would stop every further page.
        m_total = std::max(0, reply->valueForKey("total").intValue());
    } else {
        // The remembered uids serve the general list alone, and the records they stood for have
        // just been removed.
        m_shownUids.clear();
    }
    for (size_t i = 0; players && i < players->count(); ++i) {
        const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(players->objectAtIndex(i));
        const std::string& uid = entry->valueForKey("uid").getString();
        if (m_searchKey.empty()) {
            // Commas on both sides make whole uids match: with ",5,123" remembered, 123 is found
            // but 12 is not. A player who turns up again on a later page is thus skipped and not
            // shown twice.
            if ((m_shownUids + ",").find("," + uid + ",") != std::string::npos) {
                continue;
            }
            m_shownUids += "," + uid;
        }
        m_members->addObject(recordFrom(entry));
    }
    updateInfo();
}

void UserSearchView::getUnionMemberData(engine::Ref* object)
{
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    if (reply->objectForKey("errorcode") != nullptr) {
        return;
    }
    // The member list replaces whatever was shown. The remembered uids go as well, or a later
    // general list would skip players who are no longer held.
    m_members->removeAllObjects();
    m_shownUids.clear();
    if (auto* list = reply->objectAs<engine::Array>("list")) {
        for (size_t i = 0; i < list->count(); ++i) {
            const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(list->objectAtIndex(i));
            UnionInfoMember* record = recordFrom(entry);
            const std::string& head = record->getHead();
            // Overrides the picture that recordFrom chose: a head of "g010" gives
            // "g010_middle.png", while an empty one or "0" gives the default portrait.
            record->setPic(head.empty() || head == "0" ? "g044_middle.png" : head + "_middle.png");
            // These are members of the player's own alliance, so its abbreviation is used in place
            // of the one in the entry.
            record->setAbbr(WorldData::shared()->playerInfo.alliance.abbr);
            m_members->addObject(record);
        }
    }
    updateInfo();
}

void UserSearchView::updateInfo()
{
    if (m_table) {
        m_table->setTouchEnabled(true);
        m_table->reloadData();
        // On the first load no pull has taken place, so there is no position to bring back.
        if (!m_firstLoad) {
            m_table->reloadData();
            m_minOffsetY = m_table->minContainerOffset().y;
            // Both lowest offsets must be below zero, that is, the content was and still is taller
            // than the view; otherwise there is no place to return to.
            if (m_pullMinOffsetY < 0 && m_minOffsetY < 0) {
                // Keeps the same distance from the top after rows were added at the end. If the
                // lowest offset went from -800 to -1100 and the pull was at 0, the new offset is
                // -300, again 800 from the top. The cap at 0 stops a list that did not grow from
                // resting beyond its end.
                const float y = m_minOffsetY - m_pullMinOffsetY + m_pullOffsetY;
                m_table->setContentOffset(engine::Vec2(0, std::min(y, 0.0F)), false);
            }
        }
    }
    if (m_tipTxt) {
        if (!m_members->empty()) {
            m_tipTxt->setString("");
        } else {
            // The empty grid gets a different text for the general list and for a search without a
            // result.
            m_tipTxt->setString(langText(m_searchKey.empty() ? "230262" : "230253"));
        }
    }
    m_firstLoad = false;
}

// --- picking -------------------------------------------------------------------------------------------------------

void UserSearchView::handleSearchResult(engine::Ref* object)
{
    // The pick carries the two keys that the card's onTouchEnded sets, "userid" and "username".
    const engine::Dictionary* pick = RVUsualMeths::dynamciCaseDict(object);
    const std::string uid = textOf(pick, "userid");
    const std::string name = textOf(pick, "username");
    RegionalController* texts = RegionalController::shared();
    if (m_mode == kGiftMode) {
        // Stored before the panel opens, because handleSendResult receives no argument and reads
        // the uid back from m_args once the user confirms.
        m_args->setObject(engine::String::create(uid), "userid");
        YesNoPanel::showPanel(texts->getLangForKey2("180111", textOf(m_args, "giftname"), name),
                              engine::CallFunc::create(this, &UserSearchView::handleSendResult), 0, false, nullptr,
                              nullptr, "", "");
    } else if (m_mode == kAppointMode) {
        // Picking oneself ends here with a hint, before m_args is written and without a
        // confirmation, so no request follows.
        if (uid == WorldData::shared()->playerInfo.uid) {
            hint(langText("180123"));
            return;
        }
        m_args->setObject(engine::String::create(uid), "userid");
        std::string held;
        bool holds = false;
        for (engine::Ref* item : *KingOfficerControl::getInstance()->getOfficers()) {
            auto* office = dynamic_cast<OfficeDataInfo*>(item);
            // The test for an empty uid keeps a pick without one from matching an office whose
            // holder is empty too. If several offices match, the last one is named.
            if (office && !uid.empty() && office->holderUid == uid) {
                held = office->name;
                holds = true;
            }
        }
        const std::string office = textOf(m_args, "officename");
        YesNoPanel::showPanel(
            holds ? texts->getLangForKey3("180124", name, held, office) : texts->getLangForKey2("180118", name, office),
            engine::CallFunc::create(this, &UserSearchView::handleSendResult), 0, false, nullptr, nullptr, "", "");
    } else if (m_mode == kAbdicateMode) {
        // In this mode a pick shows a hint and goes no further: neither a confirmation nor a
        // request follows.
        hint(langText("180074"));
    }
}

void UserSearchView::handleSendResult()
{
    DceWorldOpt request;
    if (m_mode == kGiftMode) {
        request.set_type(WorldOp::GiveKingGift);
        // numberOf accepts the id as an engine integer or as text, so the opener may store it in
        // either form.
        request.set_giftid(static_cast<int32_t>(numberOf(m_args, "giftid")));
    } else if (m_mode == kAppointMode) {
        request.set_type(WorldOp::AppointOfficer);
        request.set_officeid(static_cast<int32_t>(numberOf(m_args, "officeid")));
    } else {
        // Any other mode leaves without sending, so a request never goes out without its type.
        return;
    }
    request.set_taruserid(textOf(m_args, "userid"));
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void UserSearchView::handleSendResultBack(engine::Ref* object)
{
    const auto* code = dynamic_cast<engine::Integer*>(object);
    // Only an integer of 0 counts as success; a missing object, another type or another number
    // leaves the window as it is.
    if (code == nullptr || code->getValue() != 0) {
        return;
    }
    if (m_mode == kGiftMode) {
        hint(langText("180112"));
    } else if (m_mode == kAppointMode) {
        hint(langText("180119"));
        // Going back can drop the last reference to this window while its own method is still
        // running, so hold keeps it alive until both steps are done.
        SafeObject<UserSearchView> hold(this);
        PopupWindowManager::getInstance()->goBackPopupView(nullptr);
        PopupWindowManager::getInstance()->goBackPopupView(nullptr);
    }
}

// --- the broadcast -------------------------------------------------------------------------------------------------

void UserSearchView::onInviteClickHandle()
{
    inviteCallBackHandle();
}

void UserSearchView::inviteCallBackHandle()
{
    // Nothing is sent yet: offer is handed the callback, and the broadcast goes out when
    // inviteFunHandle is called. The button and the notification both arrive here.
    recruit_broadcast::offer(engine::CallFunc::create(this, &UserSearchView::inviteFunHandle));
}

void UserSearchView::inviteFunHandle()
{
    recruit_broadcast::send();
}

// --- the grid ------------------------------------------------------------------------------------------------------

engine::Size UserSearchView::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*idx*/)
{
    return {kGridWidth, kGridHeight};
}

engine::Size UserSearchView::gridSizeForTable(RVMultiColTableView* /*table*/)
{
    return {kGridWidth, kGridHeight};
}

unsigned UserSearchView::numberOfGridsInCell(RVMultiColTableView* /*table*/)
{
    return 2;
}

unsigned UserSearchView::numberOfCellsInTableView(RVMultiColTableView* /*table*/)
{
    // Two players share a row, an odd one gets a row to himself, and one spare row follows: 5
    // players give 4 rows and none gives 1.
    const auto players = static_cast<unsigned>(m_members->count());
    const unsigned rows = (players + 1) / 2 + 1;
    // Counting the rows also resizes this background, so the call has a visible effect. A list too
    // long for its area gets the area's height plus 25; a shorter one gets a height worked out
    // from its rows. A single row that fits leaves the size unchanged.
    if (m_mainQuestBg && m_infoList) {
        const engine::Size area = m_infoList->getContentSize();
        if (area.height < static_cast<float>(rows) * kGridHeight) {
            m_mainQuestBg->setContentSize({area.width, area.height + kBgExtra});
        } else if (rows >= 2) {
            const int height =
                static_cast<int>(rows) * static_cast<int>(kGridHeight) / 2 + static_cast<int>(kBgShortExtra);
            m_mainQuestBg->setContentSize({area.width, static_cast<float>(height)});
        }
    }
    return rows;
}

engine::TableViewCell* UserSearchView::gridAtIndex(RVMultiColTableView* table, unsigned index)
{
    // The rows offer more places than there are players: 5 players give 4 rows with 8 places, and
    // 5 to 7 stay empty.
    if (index >= m_members->count()) {
        return nullptr;
    }
    // A card that has scrolled away is used again when there is one; the cast gives null
    // otherwise, and a new card is made.
    auto* card = dynamic_cast<UserSearchViewCell*>(table->dequeueGrid());
    if (card == nullptr) {
        card = UserSearchViewCell::create();
    }
    if (card == nullptr) {
        return nullptr;
    }
    // The list node goes along because the card accepts a tap only if the finger is lifted inside
    // it.
    card->setData(m_members->objectAt<UnionInfoMember>(index), m_infoList, 0, "", "");
    card->setLOrRMember(index % 2 == 0);
    return card;
}

// --- pulling for more ----------------------------------------------------------------------------------------------

bool UserSearchView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_moreTxt) {
        m_moreTxt->setString("");
    }
    // Kept for onTouchEnded, which measures the pull from here. A touch that starts outside the
    // list is not claimed.
    m_touchStart = touch->getLocation();
    return member_parts::contains(m_infoList, m_touchStart);
}

void UserSearchView::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Offsets above 0 lie beyond the end of the list. Past kPullTravel the bounce is switched off;
    // callMoreBack switches it on again.
    if (m_table && m_table->getContentOffset().y > kPullTravel) {
        m_table->setBounceable(false);
    }
}

void UserSearchView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // An offset of 0 or more means that the end of the list is reached. The finger must also have
    // travelled more than kPullTravel up or down, so a mere tap at the end asks for nothing.
    if (m_table && m_table->getContentOffset().y >= 0 && std::abs(end.y - m_touchStart.y) > kPullTravel) {
        m_table->setBounceable(false);
        m_table->setTouchEnabled(false);
        // Whatever still moves the table or its container is stopped before the offsets are read,
        // so that the position remembered is the one the list rests at.
        m_table->stopAllActions();
        m_table->unscheduleAllSelectors();
        if (engine::Node* container = m_table->getContainer()) {
            container->stopAllActions();
            container->unscheduleAllSelectors();
        }
        // Both values must be taken before the request, since updateInfo uses them after the
        // reload to put the list back where it was.
        m_pullMinOffsetY = m_table->minContainerOffset().y;
        m_pullOffsetY = m_table->getContentOffset().y;
        // Touches stay off from here until the reply reaches updateInfo, or are turned on at once
        // by callMoreBack when all players are already held.
        callMoreBack();
    }
    if (m_moreTxt) {
        m_moreTxt->setString("");
    }
}

// --- the card ------------------------------------------------------------------------------------------------------

UserSearchViewCell::UserSearchViewCell() = default;
UserSearchViewCell::~UserSearchViewCell() = default;

UserSearchViewCell* UserSearchViewCell::create()
{
    auto* cell = new UserSearchViewCell();
    // A failed init is cleaned up by hand, as the card has not been given to the autorelease pool
    // yet.
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool UserSearchViewCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    fitPowerFont();
    return true;
}

void UserSearchViewCell::bindLayout(LayoutBindings& bind)
{
    bindCard(bind);
}

void UserSearchViewCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Joined on entering and left in onExit, so a card takes part in touches only while it is in
    // the scene.
    joinTouches(this, kTouchPriority);
}

void UserSearchViewCell::onExit()
{
    leaveTouches(this);
    engine::TableViewCell::onExit();
}

void UserSearchViewCell::setData(UnionInfoMember* member, engine::Node* listNode, int32_t flag,
                                 const std::string& text1, const std::string& text2)
{
    // The fields are stored even for a null member. A reused card thus forgets its former player,
    // and onTouchEnded ignores taps on it.
    m_member = member;
    m_listNode = listNode;
    m_flag = flag;
    m_text1 = text1;
    m_text2 = text2;
    if (member == nullptr) {
        return;
    }
    showPickedPlayer(*member);
}

void UserSearchViewCell::setLOrRMember(bool /*left*/)
{
    hideSides();
}

void UserSearchViewCell::inviteCallBackHandle()
{
    if (m_member) {
        MainManagerController::getInstance()->showWaitingPanel();
    }
}

void UserSearchViewCell::appointedSuccessHandle(engine::Ref* object)
{
    auto* dict = dynamic_cast<engine::Dictionary*>(object);
    if (dict == nullptr) {
        return;
    }
    if (dict->objectForKey("success") == nullptr) {
        PopupWindowManager::getInstance()->removeAllPopupView();
        PopupWindowManager::getInstance()->addPopupInView(bossCountryWindow::create(), true, false, false);
        return;
    }
    hint(RegionalController::shared()->getLangForKey1("110094", ""));
}

bool UserSearchViewCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A card takes a tap only on its page while no dialog covers it, and only where the list shows it: by its two
    // areas alone, a card scrolled out of the list or under a window would still pick its player.
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    // Set before the area tests, because onTouchEnded compares the vertical travel with this point
    // once the touch is claimed.
    m_touchStart = touch->getLocation();
    return (member_parts::contains(m_clickNode1, m_touchStart) || member_parts::contains(m_clickNode2, m_touchStart)) &&
           member_parts::shownAt(this, m_touchStart);
}

void UserSearchViewCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // A card without its record has no player to name.
    if (std::abs(end.y - m_touchStart.y) >= kTapTravel || !member_parts::contains(m_listNode, end) || !m_member) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // The card passes on the uid and name and does not call the window itself. The keys and the
    // notification name must stay in step with handleSearchResult and the observer set in the
    // window's onEnter.
    engine::Dictionary* pick = engine::Dictionary::create();
    pick->setObject(engine::String::create(m_member->getUid()), "userid");
    pick->setObject(engine::String::create(m_member->getName()), "username");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("USER_SELECTED_BY_SEARCH",
                                                                                         pick);
}
