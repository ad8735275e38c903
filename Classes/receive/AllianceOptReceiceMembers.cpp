// Joining and leaving (applications, invitations, leaving and dissolving) and the member operations (member list,
// player search, ranks, leadership, move-city invitations).
#include "receive/AllianceOptReceice.h"

#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "model/WorldData.h"
#include "receive/AllianceOptReceiceParts.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"
#include "WireAccess.h"

#include "Ext/RVLangText.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <string>

namespace {

using record_forms::Writer;

/// The rank titles a member list carries: its first alliance's first five.
constexpr int kRankTitles = 5;

// The presentation values of the reply's floating hint.
constexpr float kHintFirstValue = 7.0F;
constexpr int kHintNumber = 2147483647;

void removeWaitingPanel()
{
    MainManagerController::getInstance()->removeWaitingPanel();
}

/// The player enters the alliance of the reply's membership.
void takeIntoAlliance(const DseAllianceOpt& reply)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.alliance.updateUnionInfo(alliance_opt::joinedAlliance(reply));
    player.setAllianceId(player.alliance.allianceId);
}

engine::Array* memberList(const DseAllianceOpt& reply)
{
    engine::Array* members = engine::Array::create();
    for (const ExLiteUser& user : reply.liteuser()) {
        ReceiveUtil::parseAllianceMemberInfo(user, record_forms::appendDict(members).dict());
    }
    return members;
}

} // namespace

void AllianceOptReceice::applyJoinBack(DseAllianceOpt& reply)
{
    if (reply.ret() == 0) {
        if (reply.selfaln().aln().id() != 0) {
            takeIntoAlliance(reply);
            alliance_opt::post("ALLIANCE_APPLY_JOIN", nullptr);
        } else {
            // A closed alliance: the application waits for its officers.
            alliance_opt::rebuildAppliedAlliances(reply);
            alliance_opt::post("ALLIANCE_APPLY_APPLY", nullptr);
        }
    }
    removeWaitingPanel();
}

void AllianceOptReceice::revokeApplyBack(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    alliance_opt::rebuildAppliedAlliances(reply);
    alliance_opt::post("ALLIANCE_APPLY_REVOKE", nullptr);
}

void AllianceOptReceice::refuseApplyBack(DseAllianceOpt& reply, int)
{
    if (reply.ret() == 0) {
        alliance_opt::post("msg_invites_data", nullptr);
    }
}

void AllianceOptReceice::getApplyListBack(DseAllianceOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    auto& applicants = UnionManager::getInstance()->applicants;
    applicants.clear();
    for (const ExLiteUser& user : reply.liteuser()) {
        engine::Dictionary* scratch = engine::Dictionary::create();
        ReceiveUtil::parsePlayerInfo(user, scratch);
        auto* applicant = new PlayerDataInfo();
        applicant->autorelease();
        applicant->updateDataInfo(scratch);
        applicants[applicant->uid] = applicant;
    }
    alliance_opt::runCallback(index, nullptr);
}

void AllianceOptReceice::inviteAddBack(DseAllianceOpt& reply, int index)
{
    removeWaitingPanel();
    if (reply.ret() != 0) {
        return;
    }
    alliance_opt::runCallback(index, nullptr);
}

void AllianceOptReceice::agreeInviteBack(DseAllianceOpt& reply, int)
{
    if (reply.ret() == 0) {
        takeIntoAlliance(reply);
        alliance_opt::post("ALLIANCE_INVITE_SUCCESS", nullptr);
    }
    removeWaitingPanel();
}

void AllianceOptReceice::quitOrJieSanAllianceBack(DseAllianceOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.alliance.reset();
    player.setAllianceId("");
    UnionManager::getInstance()->clearUnionEvents();
    if (reply.type() == AllianceOp::Leave) {
        PostController::getInstance()->quitAllTalkingRoom();
    }
    alliance_opt::post("msg_alliance_help_num_change", nullptr);
    alliance_opt::runCallback(index, nullptr);
}

void AllianceOptReceice::getMemberListBack(DseAllianceOpt& reply)
{
    engine::Dictionary* members = engine::Dictionary::create();
    if (reply.ret() != 0) {
        Writer(members).text("errorcode", "0");
    } else {
        Writer(members).object("list", memberList(reply));
        if (const ExAlliance* first = rvAt(reply.alnlst(), 0)) {
            engine::Dictionary* titles = engine::Dictionary::create();
            for (int rank = 0; rank < kRankTitles; ++rank) {
                const std::string* title = rvAt(first->base().rankname(), rank);
                if (title && !title->empty()) {
                    Writer(titles).text(std::to_string(rank + 1), *title);
                }
            }
            Writer(members).object("rankName", titles);
        }
    }
    alliance_opt::post("GET_ALLIANCE_MEMBERS", members);
}

void AllianceOptReceice::searchPlayerBack(DseAllianceOpt& reply, int index)
{
    engine::Dictionary* found = engine::Dictionary::create();
    if (reply.ret() != 0) {
        // The search window shows a refusal from its "errorCode" and takes down its spinner and panel: without
        // this answer it would wait for ever. The code's text is the language key of the same number.
        Writer(found).text("errorCode", std::to_string(reply.ret()));
        alliance_opt::runCallback(index, found);
        return;
    }
    Writer(found).object("list", memberList(reply)).decimal("total", reply.liteuser_size());
    // The number of all matches, when the server counts them: "total" counts this page only, and the search window
    // pages by the count of all matches.
    if (reply.has_totalcnt()) {
        Writer(found).decimal("matches", reply.totalcnt());
    }
    alliance_opt::runCallback(index, found);
}

void AllianceOptReceice::modifyAllianceMemberRank(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* change = engine::Dictionary::create();
    Writer(change).decimal("rank", reply.tarrank()).text("playerId", reply.taruserid());
    alliance_opt::post("msg_alliance_data_change", change);
}

void AllianceOptReceice::transferAllianceLeader(DseAllianceOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.alliance.updateUnionInfo(alliance_opt::joinedAlliance(reply));
    // The player's own new rank and id: the one who handed the leadership on.
    engine::Dictionary* change = engine::Dictionary::create();
    Writer(change).decimal("rank", reply.selfaln().rank()).text("playerId", player.uid);
    alliance_opt::post("msg_alliance_Leader_change", change);
    alliance_opt::runCallback(index, nullptr);
}

void AllianceOptReceice::replaceAllianceLeader(DseAllianceOpt& reply, int index)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* alliance = engine::Dictionary::create();
    ReceiveUtil::parseAllianceInfo(reply.selfaln().aln(), alliance);
    engine::Dictionary* replacement = engine::Dictionary::create();
    Writer(replacement).object("alliance", alliance);
    // The gold is told only when the reply names it; 0 is a value like any other.
    if (const auto gold = rvAt(reply.money(), 0)) {
        Writer(replacement).decimal("gold", record_forms::low32(*gold));
    }
    alliance_opt::runCallback(index, replacement);
}

void AllianceOptReceice::inviteMoveCityBack(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    RVUsualMeths::flyTip("", "", langText("230673"), kHintFirstValue, 0.0F, false, kHintNumber);
    alliance_opt::post("msg.teleport.invite.suc", nullptr);
}
