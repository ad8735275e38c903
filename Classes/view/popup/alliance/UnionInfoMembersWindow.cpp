// The members window: creation, layout, the requests of the member and application lists and their replies, the
// member and leader changes, the buttons and the leader header's touches. The groups and rows are in
// UnionInfoMembersRows.cpp.
#include "view/popup/alliance/UnionInfoMembersWindow.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/player/RoleInfoWindow.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/mail/PostController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/MemberWindowParts.h"
#include "view/popup/alliance/UnionInfoMemberCell.h"
#include "view/popup/alliance/UnionInviteView.h"
#include "view/popup/alliance/UnionManagerFunWindow.h"

#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The cleanup function set in init releases exactly the sheets that init loads. Both run over
// these constants, so a sheet added here is loaded and released in step.
constexpr int kCommonSheets[] = {505, 520};
constexpr int kFirstGeneralSheet = 1;
constexpr int kLastGeneralSheet = 7;
// Top edge of the lowest tile, 500 units below the screen's bottom edge.
constexpr float kBackgroundStart = -500;
// Lowest rank for which the window also asks for the pending applications; ranks 4 and 5 pass the
// check in dealUpDatePlayerUnionInfo.
constexpr int kOfficerRank = 4;
constexpr int kLeaderRank = 5;

bool inAlliance()
{
    return WorldData::shared()->playerInfo.isInUnion();
}

// Returns a reference into the shared player info, not a copy: a caller that keeps it sees later
// changes of the alliance.
const std::string& ownAllianceId()
{
    return WorldData::shared()->playerInfo.alliance.allianceId;
}

int32_t ownRank()
{
    return WorldData::shared()->playerInfo.alliance.rank;
}

// The nodes come from the layout by name and may be null, so this and setText skip a missing one
// instead of failing.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// Lays tiles of the picture over the window, anchored at their top-left corners, from below the screen upwards.
void addTiledBackground(engine::Node* window, const std::string& frameName)
{
    engine::SpriteFrame* frame = RVReloadRes::load_resource(frameName);
    if (frame == nullptr || frame->getTexture() == nullptr) {
        return;
    }
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame->getTexture());
    const float screenHeight = engine::Director::getInstance().getWinSize().height;
    for (float y = kBackgroundStart; y < screenHeight;) {
        engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
        const float height = tile ? tile->getContentSize().height : 0;
        // A tile without height would leave y where it is and the loop would never end, so a
        // failed or empty sprite stops the tiling. The tiles laid so far are still added.
        if (tile == nullptr || height <= 0) {
            break;
        }
        tile->setAnchorPoint(engine::Vec2(0, 1));
        tile->setPosition(engine::Vec2(0, y));
        batch->addChild(tile);
        // y is the top edge of the tile just laid and steps up by one tile height, cut to a whole
        // number. From y = 100 with a height of 100.5 the next edge is 200, not 200.5, so on the
        // screen neighbours overlap by a fraction instead of leaving a gap.
        y = std::trunc(y + height);
    }
    window->addChild(batch);
}

} // namespace

UnionInfoMembersWindow::UnionInfoMembersWindow() = default;
UnionInfoMembersWindow::~UnionInfoMembersWindow() = default;

UnionInfoMembersWindow* UnionInfoMembersWindow::create(const std::string& allianceId, bool otherAlliance,
                                                       int32_t openMode)
{
    auto* window = new UnionInfoMembersWindow();
    window->setAllianceId(allianceId);
    window->otherAlliance = otherAlliance;
    window->openMode = openMode;
    // The three values above must be set before this call: init compares the alliance id with the
    // player's own, and picks the texts, the buttons and the "no alliance" view by the other two.
    if (!window->init()) {
        // The window is not yet in the autorelease pool here, so a plain delete is right. After
        // autorelease below, the caller must add or retain the window to keep it.
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool UnionInfoMembersWindow::compareMember(UnionInfoMember a, UnionInfoMember b)
{
    return a.getRank() > b.getRank();
}

bool UnionInfoMembersWindow::compareMember2(UnionInfoMember a, UnionInfoMember b)
{
    if (a.getOnline() != b.getOnline()) {
        return a.getOnline();
    }
    // Two records with the same online state and the same power give false in both directions,
    // which std::sort requires of its comparison. Changing this to >= would break the sort.
    return a.getPower() > b.getPower();
}

bool UnionInfoMembersWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kCommonSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    for (int sheet = kFirstGeneralSheet; sheet <= kLastGeneralSheet; ++sheet) {
        RVReloadRes::do_resource_by_zpv_general_index(sheet, true);
    }
    // Undoes the loads above in reverse order of the groups. The lambda captures nothing, so it
    // does not depend on the window's members.
    setCleanupFunction([] {
        for (int sheet = kFirstGeneralSheet; sheet <= kLastGeneralSheet; ++sheet) {
            RVReloadRes::do_resource_by_zpv_general_index(sheet, false);
        }
        for (const int sheet : kCommonSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    addTiledBackground(this, "technology_09.png");
    // Loading the layout runs bindLayout and so fills the m_ members. Everything below that
    // touches them has to stay after this line.
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    // The list takes the height the screen has beyond the design height.
    float ext = 0;
    if (m_background) {
        // Both heights are cut to whole numbers before they are subtracted, so ext is whole too.
        // If the background grows from 800 to 936.5, ext is 936 - 800 = 136. Without a background
        // ext stays 0 and the layout keeps its design size.
        const auto before = static_cast<float>(static_cast<int>(m_background->getContentSize().height));
        changeShowBgHeight(m_background);
        ext = static_cast<float>(static_cast<int>(m_background->getContentSize().height)) - before;
        // The background only serves as a measure for ext; it is hidden once its new height is
        // known.
        m_background->setVisible(false);
    }
    if (m_bottomNode) {
        m_bottomNode->setPositionY(m_bottomNode->getPositionY() - ext);
    }
    if (m_listContainer) {
        const engine::Size size = m_listContainer->getContentSize();
        // Height and position change by the same ext. For a container placed by its bottom edge
        // this keeps the top where it was: y 100 and height 500 with ext 136 become y -36 and
        // height 636, and the top is at 600 both times.
        m_listContainer->setContentSize({size.width, size.height + ext});
        m_listContainer->setPositionY(m_listContainer->getPositionY() - ext);
    }
    if (m_listBg9Spr) {
        const engine::Size size = m_listBg9Spr->getContentSize();
        m_listBg9Spr->setContentSize({size.width, size.height + ext});
    }

    setText(m_titleLabel, langText("200277"));
    RVUsualMeths::setButtonLabelStr(m_inviteBtn, langText("230251"));
    RVUsualMeths::setButtonLabelStr(m_memberMailBtn, langText("230230"));
    // Inviting and mailing all members only make sense for the player's own alliance. The id is
    // compared as well as the flag, so a window created with otherAlliance false but a foreign id
    // still has both buttons disabled.
    if (otherAlliance || !inAlliance() || AllianceId != ownAllianceId()) {
        if (m_inviteBtn) {
            m_inviteBtn->setEnabled(false);
        }
        if (m_memberMailBtn) {
            m_memberMailBtn->setEnabled(false);
        }
    }

    // The rows must exist before the table is created, because the table takes its data from this
    // window. The reply handlers also call methods of this array without a null check.
    rowList = engine::Array::create();
    leaderRecord = new UnionInfoMember();
    // The new record starts with one reference and leaderRecord takes its own. Dropping the first
    // one leaves leaderRecord as the owner; releasing before the assignment would destroy the
    // record.
    leaderRecord->release();
    if (m_listContainer) {
        if (m_introNode) {
            m_introNode->setContentSize(m_listContainer->getContentSize());
            m_introNode->setPosition(m_listContainer->getPosition());
        }
        m_tableView = engine::TableView::create(this, m_listContainer->getContentSize());
        if (m_tableView) {
            m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
            m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_tableView->setDelegate(this);
            m_tableView->setTouchPriority(kTableTouchPriority);
            m_listContainer->addChild(m_tableView);
        }
    }
    // Also builds the title records, which getUnionMembers later renames, so this has to happen
    // before the first reply.
    readGroupStates();

    // The player opened the own alliance's page without belonging to one: the hint and the join
    // button replace the leader header and the bottom bar. The hint moves down by half of ext, so
    // it stays centred in the lengthened area. In this state dealUpDatePlayerUnionInfo sends no
    // request.
    if (!otherAlliance && !inAlliance()) {
        if (m_noAllianeNode) {
            m_noAllianeNode->setVisible(true);
            m_noAllianeNode->setPositionY(m_noAllianeNode->getPositionY() - ext / 2);
        }
        setText(m_noAllianceTip, langText("220391"));
        setText(m_noAllianceTip1, langText("220392"));
        setText(m_btnJoinTitle, langText("230503"));
        setShown(m_leaderInfoBgNode, false);
        setShown(m_leaderInfoNode, false);
        setShown(m_bottomNode, false);
    }
    setShown(m_helpBtn, !otherAlliance);
    setText(m_titleTxt, langText(openMode != 0 ? "230670" : "230025"));
    firstRefresh = true;
    return true;
}

void UnionInfoMembersWindow::bindLayout(LayoutBindings& bind)
{
    // The strings are the names under which the layout knows its nodes and handlers. They must
    // keep the layout's spelling, as in "m_noAllianeNode", even if a member is renamed here.
    bind.member("m_background", m_background);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_helpBtn", m_helpBtn);
    bind.member("m_selfNode", m_selfNode);
    bind.member("m_noAllianeNode", m_noAllianeNode);
    bind.member("m_noAllianceTip", m_noAllianceTip);
    bind.member("m_noAllianceTip1", m_noAllianceTip1);
    bind.member("m_btnJoin", m_btnJoin);
    bind.member("m_btnJoinTitle", m_btnJoinTitle);
    bind.member("m_introNode", m_introNode);
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_inviteBtn", m_inviteBtn);
    bind.member("m_memberMailBtn", m_memberMailBtn);
    bind.member("m_leaderInfoBgNode", m_leaderInfoBgNode);
    bind.member("m_leaderInfoNode", m_leaderInfoNode);
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_powerLabel", m_powerLabel);
    bind.member("m_onlineLabel", m_onlineLabel);
    bind.member("m_offlineLabel", m_offlineLabel);
    bind.member("m_onLineSpr", m_onLineSpr);
    bind.member("m_leaderTouchNode", m_leaderTouchNode);
    bind.member("m_listBg9Spr", m_listBg9Spr);
    bind.handler("onHelpClick", this, &UnionInfoMembersWindow::onHelpClick);
    bind.handler("onApply", this, &UnionInfoMembersWindow::onApply);
    bind.handler("openJoinAlliance", this, &UnionInfoMembersWindow::openJoinAlliance);
    bind.handler("onmemberMailClick", this, &UnionInfoMembersWindow::onmemberMailClick);
    bind.handler("oninviteClick", this, &UnionInfoMembersWindow::oninviteClick);
}

bool UnionInfoMembersWindow::showsOwnAlliance() const
{
    // Membership is tested first, so a player without an alliance gets false whatever ids are
    // stored. The ids are compared as text and must therefore have the same decimal form.
    return inAlliance() && AllianceId == ownAllianceId();
}

void UnionInfoMembersWindow::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPopupViewType);
    }
    BasePopWindow::onEnter();
    setWindowTitleName(langText("230025"), "");
    // Runs on every entry, so a window that is shown again asks for fresh lists. The observer for
    // the member reply is added inside this call, just before its request is sent, and not in the
    // list below.
    dealUpDatePlayerUnionInfo();
    observeUntilExit("msg_alliance_member_data", &UnionInfoMembersWindow::refreshMemberList);
    observeUntilExit("alliance_rank_title_click", &UnionInfoMembersWindow::refreshShowData);
    observeUntilExit("msg_alliance_data_change", &UnionInfoMembersWindow::onMemberChange);
    observeUntilExit("msg_alliance_Leader_change", &UnionInfoMembersWindow::changeUnionLeader);
    observeUntilExit("msg_alliance_accept_one_player", &UnionInfoMembersWindow::acceptOnePlayerHandle);
    observeUntilExit("msg.teleport.invite.suc", &UnionInfoMembersWindow::onInviteSent);
    // The same method as above: this notification makes the window drop its members and ask for
    // both lists again.
    observeUntilExit("NeedSendGetAllianceInfo", &UnionInfoMembersWindow::dealUpDatePlayerUnionInfo);
    observeUntilExit("msg_union_open_player_info", &UnionInfoMembersWindow::getPlayerInfoCallBack);
    claimTouches(kTouchPriority, false);
}

void UnionInfoMembersWindow::onExit()
{
    // Only the own alliance's page writes the group states to storage. Folding groups while
    // looking at another alliance does not change what is stored.
    if (showsOwnAlliance()) {
        saveGroupStates();
    }
    // This observer was added by hand in dealUpDatePlayerUnionInfo and not through
    // observeUntilExit, so it must be removed by hand. Its lambda holds a bare pointer to the
    // window and must not outlive it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "GET_ALLIANCE_MEMBERS");
    removeLoadAni();
    BasePopWindow::onExit();
}

// --- requests and replies ------------------------------------------------------------------------------------------

void UnionInfoMembersWindow::dealUpDatePlayerUnionInfo()
{
    // The rows keep their own references: a scroll or tap before the reply still finds its records.
    memberList.clear();
    if (otherAlliance || inAlliance()) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this, [this](engine::Ref* object) { getUnionMembers(object); }, "GET_ALLIANCE_MEMBERS");
        DceAllianceOpt request;
        request.set_type(AllianceOp::Members);
        // The id is kept as text but sent as a number. Text that does not begin with a number is
        // sent as 0.
        request.set_allianceid(static_cast<int32_t>(std::strtol(AllianceId.c_str(), nullptr, 10)));
        member_parts::send(request);
        addLoadAni();
    }
    // Applications are asked for only on the own alliance's page and only by rank 4 or 5. The
    // callback is set before the request goes out, so the reply finds GetAppUnionMembers in place.
    if (!otherAlliance && showsOwnAlliance() && ownRank() >= kOfficerRank) {
        NetManager::getInstance()->setCallbackFunc(
            engine::CallFuncO::create(this, &UnionInfoMembersWindow::GetAppUnionMembers, nullptr));
        DceAllianceOpt request;
        request.set_type(AllianceOp::Applicants);
        request.set_page(1);
        member_parts::send(request);
    }
}

UnionInfoMember* UnionInfoMembersWindow::memberFromReply(const engine::Dictionary* entry) const
{
    auto* record = new UnionInfoMember();
    record->autorelease();
    record->setRank(entry->valueForKey("rank").intValue());
    record->setName(entry->valueForKey("name").getString());
    record->setUid(entry->valueForKey("uid").getString());
    record->setKills(entry->valueForKey("kills").intValue());
    record->setPointId(entry->valueForKey("pointId").intValue());
    record->setMainCityLv(entry->valueForKey("mainCityLv").intValue());
    record->setOffLineTime(entry->valueForKey("offLineTime").intValue());
    const auto power = static_cast<int32_t>(entry->valueForKey("power").longValue());
    record->setPower(power);
    // Points and power of a member hold the same number, while an applicant's points are set to 0.
    record->setPoints(power);
    // Members of another alliance all count as online, whatever the reply says. For them
    // compareMember2 therefore sorts by power alone.
    record->setOnline(otherAlliance || entry->valueForKey("online").boolValue());
    const std::string head = entry->valueForKey("pic").getString();
    record->setHead(head);
    record->setPicIndex(RVUsualMeths::getPortraitIndexByPic(head, false));
    record->setPic(member_parts::portraitPicture(head));
    record->setAllianceId(AllianceId);
    // This flag tells the two kinds of records apart: false for a member, true for an applicant in
    // GetAppUnionMembers.
    record->setIsManager(false);
    record->setIsTitle(false);
    return record;
}

void UnionInfoMembersWindow::getUnionMembers(engine::Ref* object)
{
    // The observer stays until the window leaves: a member reply that another page asked for refills this one too.
    removeLoadAni();
    rowList->removeAllObjects();
    memberList.clear();
    applicantList.clear();
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    if (reply->objectForKey("errorcode") != nullptr) {
        // The rows went with the lists: the table must not go on showing them.
        if (m_tableView) {
            m_tableView->reloadData();
        }
        return;
    }
    // A reply without rank names, or with an empty set, leaves the names and titles of the
    // previous reply in place.
    if (auto* names = reply->objectAs<engine::Dictionary>("rankName"); names && !names->empty()) {
        rankNameList.clear();
        for (const char* key : {"5", "4", "3", "2", "1"}) {
            const std::string& name = names->valueForKey(key).getString();
            if (!name.empty()) {
                rankNameList[key] = name;
            }
        }
        for (const SafeObject<UnionInfoMember>& title : titleList) {
            const int32_t rank = title->getRank();
            const auto found = rankNameList.find(std::to_string(rank));
            // Only titles of rank 1 to 4 take a name from the reply, and only if it sent a
            // non-empty one. If it names rank 4 but not rank 3, the title of rank 4 changes and
            // that of rank 3 keeps its text.
            if (rank >= 1 && rank <= 4 && found != rankNameList.end()) {
                title->setAllianceTitle(found->second);
            }
        }
    }
    int32_t rank3 = 0;
    int32_t rank4 = 0;
    if (auto* list = reply->objectAs<engine::Array>("list")) {
        memberList.reserve(list->count());
        for (size_t i = 0; i < list->count(); ++i) {
            auto* entry = list->objectAt<engine::Dictionary>(i);
            if (entry == nullptr) {
                continue;
            }
            UnionInfoMember* record = memberFromReply(entry);
            memberList.emplace_back(record);
            rank3 += record->getRank() == 3 ? 1 : 0;
            rank4 += record->getRank() == 4 ? 1 : 0;
        }
    }
    // UnionManager holds these counts for the player's own alliance. Without this check, looking
    // at another alliance would overwrite them with foreign numbers.
    if (showsOwnAlliance()) {
        UnionManager::getInstance()->setUnionRankNum(3, rank3);
        UnionManager::getInstance()->setUnionRankNum(4, rank4);
        rank3Count = rank3;
        rank4Count = rank4;
    }
    // Online members come first, and within each half the more powerful ones. Members that tie
    // have no fixed order, since std::sort does not keep the order of the reply.
    std::sort(memberList.begin(), memberList.end(),
              [](const SafeObject<UnionInfoMember>& a, const SafeObject<UnionInfoMember>& b) {
                  return compareMember2(*a, *b);
              });
    // The handlers that change the lists end with this pair in this order: first the groups and
    // rows are handled from the new data, then the view.
    generalDataHandle();
    refreshPosition();
}

void UnionInfoMembersWindow::GetAppUnionMembers(engine::Ref* /*object*/)
{
    removeLoadAni();
    applicantList.clear();
    // The applicants come from UnionManager and not from the callback's argument, so they must
    // have been stored there before this runs. Empty entries are skipped.
    for (const auto& [uid, player] : UnionManager::getInstance()->applicants) {
        if (!player) {
            continue;
        }
        auto* record = new UnionInfoMember();
        record->autorelease();
        // Rank 0 keeps applicants apart from members, whose ranks run from 1 to 5.
        record->setRank(0);
        record->setName(player->name);
        record->setUid(player->uid);
        record->setPointId(player->pointId);
        record->setMainCityLv(player->mainCityLv);
        record->setPoints(0);
        record->setKills(0);
        record->setPicIndex(RVUsualMeths::getPortraitIndexByPic(player->pic, false));
        record->setPic(member_parts::portraitPicture(player->pic));
        record->setHead(player->pic);
        record->setPower(static_cast<int32_t>(player->power));
        record->setIsManager(true);
        record->setIsTitle(false);
        applicantList.emplace_back(record);
    }
    generalDataHandle();
    refreshPosition();
}

void UnionInfoMembersWindow::onMemberChange(engine::Ref* object)
{
    rowList->removeAllObjects();
    // The notification comes in two forms. A string is the uid of one person, whose record is
    // reset in both lists; a dictionary carries a player and that player's new rank. Any other
    // object changes no record, but the rows are still rebuilt.
    if (auto* userId = dynamic_cast<engine::String*>(object)) {
        for (auto* list : {&memberList, &applicantList}) {
            const auto found = std::find_if(list->begin(), list->end(), [&](const SafeObject<UnionInfoMember>& m) {
                return m->getUid() == userId->getString();
            });
            // The record is reset in place and not erased, so the list keeps its length and other
            // holders of the same record see the change too.
            if (found != list->end()) {
                (*found)->reset();
            }
        }
    } else if (auto* change = dynamic_cast<engine::Dictionary*>(object)) {
        const std::string& playerId = change->valueForKey("playerId").getString();
        const int32_t rank = change->valueForKey("rank").intValue();
        const auto found = std::find_if(memberList.begin(), memberList.end(),
                                        [&](const SafeObject<UnionInfoMember>& m) { return m->getUid() == playerId; });
        if (found != memberList.end()) {
            // The old rank has to be read before setRank replaces it. Going from 3 to 4 with
            // counts 5 and 2 gives 4 and 3; an unchanged rank is taken off and added again, so the
            // counts stay the same.
            const int32_t old = (*found)->getRank();
            if (old == 3) {
                --rank3Count;
            } else if (old == 4) {
                --rank4Count;
            }
            if (rank == 3) {
                ++rank3Count;
            } else if (rank == 4) {
                ++rank4Count;
            }
            (*found)->setRank(rank);
            UnionManager::getInstance()->setUnionRankNum(3, rank3Count);
            UnionManager::getInstance()->setUnionRankNum(4, rank4Count);
        }
    }
    generalDataHandle();
    refreshPosition();
}

void UnionInfoMembersWindow::changeUnionLeader(engine::Ref* object)
{
    rowList->removeAllObjects();
    if (auto* change = dynamic_cast<engine::Dictionary*>(object)) {
        const std::string& playerId = change->valueForKey("playerId").getString();
        const int32_t rank = change->valueForKey("rank").intValue();
        // The message names one player and that player's new rank; the leader is read from the
        // player info, which must already hold the new uid. If A hands over to B and the message
        // says A and 4, A gets 4 and B gets 5. When both uids are the same, the rank of the
        // message wins.
        const std::string& leader = WorldData::shared()->playerInfo.alliance.leaderUid;
        for (const SafeObject<UnionInfoMember>& member : memberList) {
            if (member->getUid() == playerId) {
                member->setRank(rank);
            } else if (member->getUid() == leader) {
                member->setRank(kLeaderRank);
            }
        }
    }
    generalDataHandle();
    refreshPosition();
}

void UnionInfoMembersWindow::acceptOnePlayerHandle()
{
    // The new member's full record is not at hand here, so both lists are requested again instead
    // of being patched.
    dealUpDatePlayerUnionInfo();
}

void UnionInfoMembersWindow::onInviteSent()
{
    // In open mode 1 the window exists only to choose whom to invite, so it closes once the
    // invitation is sent. The plain list stays open.
    if (openMode == 1) {
        PopupWindowManager::getInstance()->goBackPopupView(nullptr);
    }
}

void UnionInfoMembersWindow::getPlayerInfoCallBack(engine::Ref* object)
{
    auto* details = dynamic_cast<engine::Dictionary*>(object);
    if (details == nullptr || details->objectForKey("errorCode") != nullptr) {
        return;
    }
    auto* player = new PlayerDataInfo();
    // The player data is handed to the pool at once, so the early creation of either window below
    // needs no cleanup here.
    player->autorelease();
    player->updateDataInfo(details);
    // The player's own entry opens a different window from that of any other member.
    if (player->uid == WorldData::shared()->playerInfo.uid) {
        PopupWindowManager::getInstance()->addPopupInView(RoleKingdomInfoWindow::create(player, 0), true, false, false);
    } else {
        PopupWindowManager::getInstance()->addPopupInView(RoleInfoWindow::create(player, 0), true, false, false);
    }
}

void UnionInfoMembersWindow::refreshMemberList()
{
    if (m_tableView) {
        // Redraws the table from the present rows; neither the lists nor the rows are rebuilt.
        m_tableView->reloadData();
    }
}

// --- buttons and touches -------------------------------------------------------------------------------------------

void UnionInfoMembersWindow::openJoinAlliance()
{
    // This also removes the members window itself, so nothing after it may use the window's
    // members. The next call works only with the shared manager and a new window.
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true,
                                                      false, false);
}

void UnionInfoMembersWindow::onmemberMailClick()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    PostController::getInstance()->openPostDialogWindowFirst(langText("160500"), WorldData::shared()->playerInfo.uid,
                                                             "", 1);
}

void UnionInfoMembersWindow::oninviteClick()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    PopupWindowManager::getInstance()->addPopupInView(UnionInviteView::create(0, 0, "", ""), true, false, false);
}

bool UnionInfoMembersWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Refusing the touch here means that onTouchEnded does not follow for it. Whenever that method
    // runs, m_touchStart belongs to the same touch.
    if (!member_parts::ownerOnTop(this)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return true;
}

void UnionInfoMembersWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const engine::Vec2 end = touch->getLocation();
    // Each axis is checked on its own. From (100, 200) to (104, 206) the 6 units on y exceed the
    // limit of 5 and the touch is dropped; exactly 5 still counts as a tap.
    if (std::abs(end.x - m_touchStart.x) > kHeaderTapTravel || std::abs(end.y - m_touchStart.y) > kHeaderTapTravel) {
        return;
    }
    if (!member_parts::contains(m_leaderTouchNode, end)) {
        return;
    }
    // A header that never saw a leader has no one to act on.
    if (!leaderRecord || leaderRecord->getUid().empty()) {
        return;
    }
    // In the plain list a tap on the leader opens the member functions. Open mode 1 goes on below,
    // where the tap means an invitation to move.
    if (openMode == 0 && (otherAlliance || inAlliance())) {
        PopupWindowManager::getInstance()->addPopupView(
            UnionManagerFunWindow::create(leaderRecord, engine::Vec2(0, 0), false), false, false, nullptr);
        return;
    }
    // The player can't invite themselves, so a leader who taps the own header gets a hint instead
    // of the question.
    if (leaderRecord->getUid() == WorldData::shared()->playerInfo.uid) {
        member_parts::hint("230676");
        return;
    }
    // The lambda takes its own reference to the record and does not capture the window. The record
    // therefore stays alive until the question is answered, even if the window has closed by then.
    SafeObject<UnionInfoMember> leader = leaderRecord;
    YesNoPanel::showPanel(langText("230672"), engine::CallFunc::create([leader] {
                              UnionManager* alliances = UnionManager::getInstance();
                              alliances->startInviteMoveCity(leader->getUid(), leader->getAllianceId(),
                                                             alliances->moveCityValues[1]);
                          }),
                          0);
}

void UnionInfoMembersWindow::addLoadAni()
{
    showListSpinner(loadingSprite, m_listContainer);
}

void UnionInfoMembersWindow::removeLoadAni()
{
    // Also called when no spinner is up: the member reply, the applicant reply and onExit each
    // call it, and the first one takes the spinner away.
    hideListSpinner(loadingSprite);
}
