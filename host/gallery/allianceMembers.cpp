// The alliance's member windows: the leader's list with open groups and applications, a member's list, the list of
// a player in no alliance and the move-invitation list; the actions on a member, on an applicant and on oneself; the
// player picker with suggested players and empty.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/AllianceMembersStage.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/alliance/UnionManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerDataInfo.h"
#include "model/UnionInfoMember.h"
#include "model/WorldData.h"
#include "view/popup/alliance/UnionCheckWindow.h"
#include "view/popup/alliance/UnionFlagPar.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"
#include "view/popup/alliance/UnionInviteView.h"
#include "view/popup/alliance/UnionManagerFunWindow.h"
#include "view/popup/alliance/UnionUnlockWindow.h"

#include "DseAllianceOpt.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"

#include <functional>
#include <string>

namespace host {
namespace {

// The player's alliance, the action records, the members page and the ban list share this id, so
// they refer to one alliance. It is text because every use here takes it as a string.
constexpr const char* kAllianceId = "7";

// One sample row, made of literals so that the table can be constexpr. allianceMemberReply,
// record, pickerFill and bans read it, each taking just the fields it needs.
struct Member {
    const char* uid;
    const char* name;
    int rank;
    int power;
    bool online;
    // A span before the present, not a point in time: 7'200 means gone for two hours. The online
    // rows have 0.
    int awaySeconds;
    // Stored without a file ending. The replies pass it on bare, while record appends ".png".
    const char* pic;
};

// The order matters. Row 0 has uid 9001, which joinAllianceAs gives to the leader, and row 5 has
// 9006, the player at other ranks. Entries below also pick rows 0, 5 and 9 by index, so add new
// rows at the end.
constexpr Member kMembers[] = {
    {"9001", "Aldric the Bold", 5, 1'284'500, true, 0, "portrait026"},
    {"9002", "Maelis", 4, 904'220, true, 0, "portrait024"},
    {"9003", "Brannoc", 4, 611'040, false, 7'200, "portrait015"},
    {"9004", "Ysolde", 3, 455'300, false, 3 * 86'400, "portrait032"},
    {"9005", "Harwick", 3, 402'118, true, 0, "portrait041"},
    {"9006", "Osric", 2, 233'900, false, 1'500, "portrait008"},
    {"9007", "Corwen", 2, 187'040, true, 0, "portrait038"},
    {"9008", "Tamsin", 2, 96'400, false, 40, "portrait007"},
    {"9009", "Gideon", 1, 54'010, false, 12 * 3'600, "portrait012"},
    {"9010", "Wren", 1, 12'300, true, 0, "portrait045"},
};

engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

} // namespace

/// The reply of a member list: the ten members above, then more of ranks 1 to 3 up to `count`.
engine::Dictionary* allianceMemberReply(int count)
{
    auto* list = engine::Array::create();
    // Read once, so that the away times of the rows are counted back from the same moment.
    const int32_t now = WorldData::shared()->getWorldTime();
    for (int i = 0; i < count; ++i) {
        // A copy, because the generated rows overwrite rank and power. The index wraps round the
        // table, so row 10 starts again from Aldric's data.
        Member m = kMembers[static_cast<size_t>(i) % std::size(kMembers)];
        std::string uid = m.uid;
        std::string name = m.name;
        // Past the table a row needs an identity of its own. With i = 10 it gets uid "9110", the
        // name "Aldric the Bold 10", rank 1 + 10 % 3 = 2 and power 14,770; portrait, online flag
        // and away time stay those of the table row.
        if (i >= static_cast<int>(std::size(kMembers))) {
            uid = std::to_string(9100 + i);
            name = std::string(m.name) + " " + std::to_string(i);
            m.rank = 1 + i % 3;
            m.power = 5'000 + 977 * i;
        }
        auto* entry = engine::Dictionary::create();
        entry->setObject(text(std::to_string(m.rank)), "rank");
        entry->setObject(text(name), "name");
        entry->setObject(text(uid), "uid");
        entry->setObject(text(m.pic), "pic");
        entry->setObject(text(std::to_string(m.power)), "power");
        entry->setObject(text(m.online ? "1" : "0"), "online");
        entry->setObject(text("20"), "mainCityLv");
        // The reply carries a moment, not a span: Brannoc gets the current time less 7,200
        // seconds, and an online member gets the current time itself.
        entry->setObject(text(std::to_string(now - m.awaySeconds)), "offLineTime");
        entry->setObject(text(std::to_string(1000 + m.rank)), "pointId");
        list->addObject(entry);
    }
    auto* reply = engine::Dictionary::create();
    reply->setObject(list, "list");
    // Keyed by the rank as text. Rank 4 alone is given a name here.
    auto* names = engine::Dictionary::create();
    names->setObject(text("Wardens"), "4");
    reply->setObject(names, "rankName");
    return reply;
}

/// Fills the alliance controller's applicants as the application reply does.
void allianceApplicants(int count)
{
    // A reference to the controller's own map. Clearing it first keeps applicants of an earlier,
    // larger fill from staying behind.
    auto& map = UnionManager::getInstance()->applicants;
    map.clear();
    const char* names[] = {"Fenna", "Rook", "Ilse"};
    for (int i = 0; i < count; ++i) {
        auto* player = new PlayerDataInfo();
        // Gives up the reference that came with new, so this function has no release to make.
        // Whatever keeps the player longer has to hold it itself.
        player->autorelease();
        // Starts at 9500, above the generated member uids, which would reach that number at row
        // 400. No applicant therefore shares a uid with a member of the lists used here.
        player->uid = std::to_string(9500 + i);
        // The first three keep their plain names; from the fourth on the index is added, as in
        // "Fenna 3".
        player->name = std::string(names[i % 3]) + (i < 3 ? "" : " " + std::to_string(i));
        player->pic = "portrait046";
        player->power = 8'000 + 13 * i;
        map[player->uid] = player;
    }
}

/// The player leads (or, with a lower rank, belongs to) alliance 7; rank 0 leaves the player in no alliance.
void joinAllianceAs(int rank)
{
    // This is the live player model, so what is written here outlasts the entry. That is why the
    // close functions join again with rank 0.
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The id is held in the alliance and also set on the player, so both are emptied. The uid
    // stays as the last join left it.
    if (rank == 0) {
        player.alliance.reset();
        player.setAllianceId("");
        return;
    }
    // Rank 5 makes the player Aldric, who is also named as leaderUid below; other ranks make the
    // player Osric. The player's rank comes from the argument, not from the table.
    player.uid = rank == 5 ? "9001" : "9006";
    player.alliance.allianceId = kAllianceId;
    player.alliance.name = "Ember Crown";
    player.alliance.abbr = "EC";
    player.alliance.rank = rank;
    player.alliance.leaderUid = "9001";
    player.alliance.curMember = static_cast<int32_t>(std::size(kMembers));
    player.setAllianceId(kAllianceId);
}

namespace {

void join(int rank)
{
    joinAllianceAs(rank);
}

/// The members page of an alliance that the built-in server does not know. The page takes every member reply, so
/// the server's refusals come first, with their notes taken away; then the page is filled as its alliance's replies
/// would fill it.
std::function<bool(Driver&, std::string*)> membersPage(std::function<void()> prepare, int rank, int openMode,
                                                       std::string shown, int count = 10, int applicants = 3)
{
    // Captures by value, because the returned function is kept in the gallery entry and runs after
    // the arguments of membersPage are gone.
    return [=](Driver& driver, std::string* why) {
        auto opened = opensInPageFrame(
            [prepare, rank, openMode] {
                // Optional, since most entries pass nullptr. It runs before the window is created,
                // so stored settings are in place by then.
                if (prepare) {
                    prepare();
                }
                join(rank);
                PopupWindowManager::getInstance()->addPopupInView(
                    UnionInfoMembersWindow::create(kAllianceId, false, openMode), true, false, false);
            },
            shown);
        // Without the page there is nothing to fill, so neither the member reply nor the
        // applicants are touched.
        if (!opened(driver, why)) {
            return false;
        }
        takeAwayRefusalNotes(driver);
        PopupWindowManager* popups = PopupWindowManager::getInstance();
        // The cast gives null both when no popup is up and when another kind is on top. The
        // applicant step below needs this exact class.
        auto* window = dynamic_cast<UnionInfoMembersWindow*>(popups->getCurrentPopupView());
        if (!window) {
            if (why) {
                *why = "the members page is not on top";
            }
            return false;
        }
        // A player in no alliance gets no member reply; posting one would fill a page that should
        // show the way into an alliance.
        if (rank != 0) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                "GET_ALLIANCE_MEMBERS", allianceMemberReply(count));
        }
        // Applicants need rank 4 or 5 and mode 0. The move list, opened with rank 4 and mode 1,
        // skips this step. The controller's map is filled before the window is told to take it up.
        if (rank >= 4 && openMode == 0) {
            allianceApplicants(applicants);
            window->GetAppUnionMembers(nullptr);
        }
        // Gives the page one frame with the filled data before the entry reports success.
        driver.frame();
        return true;
    };
}

// Turns a table row into the object that the action window takes; the away time is not carried
// over. The result is autoreleased, so the caller must pass it on at once or retain it.
UnionInfoMember* record(const Member& m)
{
    auto* r = new UnionInfoMember();
    r->autorelease();
    r->setRank(m.rank);
    r->setName(m.name);
    r->setUid(m.uid);
    r->setPower(m.power);
    r->setOnline(m.online);
    r->setAllianceId(kAllianceId);
    r->setPic(std::string(m.pic) + ".png");
    r->setPicIndex(2);
    return r;
}

std::function<bool(Driver&, std::string*)> page(std::function<void()> open, std::string shown)
{
    return opensInPageFrame(std::move(open), std::move(shown));
}

// The member comes as a plain function pointer, so the entries can pass captureless lambdas only.
// It is called when the entry is shown, after the join, not when the entry is registered.
std::function<bool(Driver&, std::string*)> actions(int ownRank, UnionInfoMember* (*member)(), std::string shown)
{
    return popsUpOnRoot(
        [ownRank, member] {
            join(ownRank);
            return UnionManagerFunWindow::create(member(), engine::Vec2(0, 0), false);
        },
        std::move(shown));
}

// Builds a reply of the given size and hands it straight to the picker. Zero players still gives a
// list, an empty one, with a total of "0".
void pickerFill(UnionInviteView* picker, int players)
{
    auto* list = engine::Array::create();
    for (int i = 0; i < players; ++i) {
        const Member& m = kMembers[static_cast<size_t>(i) % std::size(kMembers)];
        auto* entry = engine::Dictionary::create();
        // Made from the index, not taken from the table, so the uids stay distinct even if more
        // than ten players are asked for and the rows repeat.
        entry->setObject(text(std::to_string(8000 + i)), "uid");
        entry->setObject(text(std::string(m.name) + " " + std::to_string(i + 1)), "name");
        entry->setObject(text(m.pic), "pic");
        // Whole-number division drops the remainder: 1,284,500 becomes 428,166.
        entry->setObject(text(std::to_string(m.power / 3)), "power");
        entry->setObject(text(m.online ? "1" : "0"), "online");
        list->addObject(entry);
    }
    auto* reply = engine::Dictionary::create();
    reply->setObject(list, "list");
    reply->setObject(text(std::to_string(players)), "total");
    picker->refreshData(reply);
}

// Entries share the controller and the player model, so applicants and membership are undone here
// before the page frame is left.
void closePage(Driver& driver)
{
    UnionManager::getInstance()->applicants.clear();
    join(0);
    leavePageFrame(driver);
}

// The counterpart for entries opened on the root scene: the popups are taken down before the scene
// itself is left.
void closeDialog(Driver& driver)
{
    join(0);
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInfoMembersWindow",
    .className = "UnionInfoMembersWindow",
    .show = membersPage(nullptr, 5, 0, "UnionInfoMembersWindow/m_inviteBtn"),
    .close = closePage,
});

// With 50 members, 40 rows come from the generated branch of allianceMemberReply; 27 of the 30
// applicants carry a number.
RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInfoMembersWindowFull",
    .className = "UnionInfoMembersWindow",
    .show = membersPage(
        [] {
            engine::UserDefault::getInstance().setStringForKey(UnionInfoMembersWindow::kGroupStatesKey, "1,1,1,1,1,1");
        },
        5, 0, "UnionInfoMembersWindow/m_inviteBtn", 50, 30),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInfoMembersWindowMember",
    .className = "UnionInfoMembersWindow",
    .show = membersPage(nullptr, 2, 0, "UnionInfoMembersWindow/m_nameLabel"),
    .close = closePage,
});

// Rank 0 leaves the player without an alliance, yet the window is still created for alliance 7.
RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInfoMembersWindowNoAlliance",
    .className = "UnionInfoMembersWindow",
    .show = membersPage(nullptr, 0, 0, "UnionInfoMembersWindow/m_btnJoin"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInfoMembersWindowMove",
    .className = "UnionInfoMembersWindow",
    .show = membersPage(nullptr, 4, 1, "UnionInfoMembersWindow/m_titleTxt"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionManagerFunWindow",
    .className = "UnionManagerFunWindow",
    .show = actions(
        5, [] { return record(kMembers[5]); }, "UnionManagerFunWindow/m_tradeBtn"),
    .close = closeDialog,
});

// The player has rank 4 and uid 9006 and acts on Aldric, the leader.
RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionManagerFunWindowReplace",
    .className = "UnionManagerFunWindow",
    .show = actions(
        4, [] { return record(kMembers[0]); }, "UnionManagerFunWindow/m_node5"),
    .close = closeDialog,
});

// Starts from Wren's row and replaces rank, name and uid; power, portrait and online flag remain
// Wren's. No table row has rank 0.
RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionManagerFunWindowApplicant",
    .className = "UnionManagerFunWindow",
    .show = actions(
        4,
        [] {
            UnionInfoMember* r = record(kMembers[9]);
            r->setRank(0);
            r->setName("Fenna");
            r->setUid("9101");
            return r;
        },
        "UnionManagerFunWindow/m_node1"),
    .close = closeDialog,
});

// Rank 5 gives the player uid 9001, the same as row 0, and this match makes the record the
// player's own.
RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionManagerFunWindowSelf",
    .className = "UnionManagerFunWindow",
    .show = actions(
        5, [] { return record(kMembers[0]); }, "UnionManagerFunWindow/m_checkBtn"),
    .close = closeDialog,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInviteView",
    .className = "UnionInviteView",
    .show = page(
        [] {
            join(5);
            auto* picker = UnionInviteView::create(0, 0, "", "");
            PopupWindowManager::getInstance()->addPopupInView(picker, true, false, false);
            // The picker is filled after it has been added as a popup. The two entries below keep
            // the same order and differ in the number of players.
            pickerFill(picker, 7);
        },
        "UnionInviteView/onInviteBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInviteViewFew",
    .className = "UnionInviteView",
    .show = page(
        [] {
            join(5);
            auto* picker = UnionInviteView::create(0, 0, "", "");
            PopupWindowManager::getInstance()->addPopupInView(picker, true, false, false);
            pickerFill(picker, 3);
        },
        "UnionInviteView/onInviteBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionInviteViewEmpty",
    .className = "UnionInviteView",
    .show = page(
        [] {
            join(5);
            auto* picker = UnionInviteView::create(0, 0, "", "");
            PopupWindowManager::getInstance()->addPopupInView(picker, true, false, false);
            pickerFill(picker, 0);
        },
        "UnionInviteView/m_tipTxt"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionCheckWindow",
    .className = "UnionCheckWindow",
    .show = popsUpOnRoot(
        [] {
            join(5);
            // Flag, flag count and cost go into the shared model before the window is created from
            // it.
            WorldData::shared()->playerInfo.alliance.icon = "AllianceFlag_Blood";
            WorldData::shared()->allianceFlagCount = 7;
            WorldData::shared()->allianceCosts[2] = 200;
            return UnionCheckWindow::create();
        },
        "UnionCheckWindow/m_btnChange"),
    .close = closeDialog,
});

/// The ban list of an alliance that the built-in server does not know: its refusal of the list comes and its note
/// goes before the picture.
std::function<bool(Driver&, std::string*)> bans(int banned)
{
    return thenRefusalsTakenAway(page(
        [banned] {
            join(5);
            DseAllianceOpt reply;
            // The tags repeat after three: with four banned players the second has no alliance tag
            // and the fourth is "EC" again.
            const char* tags[] = {"EC", "", "IW"};
            for (int i = 0; i < banned; ++i) {
                const Member& m = kMembers[static_cast<size_t>(i) % std::size(kMembers)];
                // The reply owns the added user, so there is nothing to release here.
                ExLiteUser* user = reply.add_liteuser();
                user->set_userid(m.uid);
                user->set_nickname(m.name);
                user->set_pic(2 + i);
                user->set_allianceabbr(tags[i % 3]);
            }
            // The list is stored under the alliance's id before the window is created. With none
            // banned, a reply without users is stored all the same.
            UnionManager::getInstance()->storeBanList(kAllianceId, reply);
            PopupWindowManager::getInstance()->addPopupInView(UnionUnlockWindow::create(), true, false, false);
        },
        "UnionUnlockWindow/m_tip"));
}

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionUnlockWindow",
    .className = "UnionUnlockWindow",
    .show = bans(4),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceMembers/UnionUnlockWindowEmpty",
    .className = "UnionUnlockWindow",
    .show = bans(0),
    .close = closePage,
});

} // namespace
} // namespace host
