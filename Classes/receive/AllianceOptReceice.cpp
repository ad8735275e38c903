/*
 * Sends an alliance reply through a table to the sub-handler for its type, and holds the handlers
 * for the own alliance's summary, browsing, search, the event log, founding and settings. Handlers
 * answer in two ways: post broadcasts a notice under a name, while runCallback answers through the
 * index that came with the reply. Where a handler changes the player's data or the union manager,
 * it does so before posting the notice about that change. The helpers in alliance_opt keep these
 * steps the same for the handlers that use them.
 */
#include "receive/AllianceOptReceice.h"
#include "view/hud/UIMainScence.h"

#include "controller/alliance/UnionManager.h"
#include "model/UnionTeamDataInfo.h"
#include "model/WorldData.h"
#include "receive/AllianceOptReceiceParts.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"
#include "WireAccess.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <array>
#include <string>
#include <string_view>

namespace {

using record_forms::Writer;
using SubHandler = void (*)(DseAllianceOpt&, int);

// One row of the dispatch table, pairing an operation type with a function of the common
// two-argument form.
struct Route {
    int type = 0;
    SubHandler handler = nullptr;
};

// Fits a handler that takes only the reply to the table's form by dropping the index. The handler
// is a template argument, so each one gets its own plain function whose address can stand in a
// constexpr table.
template <void (*Handler)(DseAllianceOpt&)>
void replyOnly(DseAllianceOpt& reply, int)
{
    Handler(reply);
}

// For handlers that do take an index but must not get the real one from the table: they are given
// 0 in its place.
template <void (*Handler)(DseAllianceOpt&, int)>
void withoutIndex(DseAllianceOpt& reply, int)
{
    Handler(reply, 0);
}

// getAllianceLogBack takes the reply by value, so its address does not fit SubHandler; this
// wrapper has the right form and makes the copy in the call.
void logBack(DseAllianceOpt& reply, int index)
{
    AllianceOptReceice::getAllianceLogBack(reply, index);
}

using A = AllianceOptReceice;

/// Every operation type that has a sub-handler. Expelling (17), refusing an invitation (29) or a move (48), type 72
/// and disbanding a rally (73) have none: the entry point's error panel is all they get.
constexpr std::array kRoutes = {
    Route{AllianceOp::Overview, &replyOnly<&A::openAllianceBack>},
    Route{AllianceOp::ListPage, &replyOnly<&A::getAllianceList>},
    Route{AllianceOp::Search, &replyOnly<&A::searchAllianceBack>},
    Route{AllianceOp::Members, &replyOnly<&A::getMemberListBack>},
    Route{AllianceOp::Events, &logBack},
    Route{AllianceOp::Create, &replyOnly<&A::createAllianceBack>},
    Route{AllianceOp::CheckName, &replyOnly<&A::checkAllianceNameBack>},
    Route{AllianceOp::CheckAbbreviation, &replyOnly<&A::checkAllianceTagBack>},
    Route{AllianceOp::Leave, &A::quitOrJieSanAllianceBack},
    Route{AllianceOp::Dissolve, &A::quitOrJieSanAllianceBack},
    Route{AllianceOp::ChangeSettings, &replyOnly<&A::allianceModifyBack>},
    Route{AllianceOp::Join, &replyOnly<&A::applyJoinBack>},
    Route{AllianceOp::WithdrawApplication, &replyOnly<&A::revokeApplyBack>},
    Route{AllianceOp::AcceptApplicant, &A::agreeApplyBack},
    Route{AllianceOp::RefuseApplicant, &A::refuseApplyBack},
    Route{AllianceOp::Applicants, &A::getApplyListBack},
    Route{AllianceOp::Invite, &A::inviteAddBack},
    Route{AllianceOp::AcceptInvitation, &A::agreeInviteBack},
    Route{AllianceOp::ListPlayers, &A::searchPlayerBack},
    Route{AllianceOp::SearchPlayers, &A::searchPlayerBack},
    Route{AllianceOp::ChangeRank, &replyOnly<&A::modifyAllianceMemberRank>},
    Route{AllianceOp::HandOverLeadership, &A::transferAllianceLeader},
    Route{AllianceOp::TakeOverLeadership, &A::replaceAllianceLeader},
    Route{AllianceOp::InviteToMove, &replyOnly<&A::inviteMoveCityBack>},
    Route{AllianceOp::HelpList, &replyOnly<&A::dealDisplayHelp>},
    Route{AllianceOp::HelpOne, &replyOnly<&A::dealHelpMember>},
    Route{AllianceOp::HelpAll, &replyOnly<&A::dealHelpMemberAll>},
    Route{AllianceOp::CommentBanList, &A::getShieldAllianceBack},
    Route{AllianceOp::BanComment, &withoutIndex<&A::addAllianBan>},
    Route{AllianceOp::LiftCommentBan, &withoutIndex<&A::removeAllianBan>},
    Route{AllianceOp::MayComment, &A::checkCommentEnable},
    Route{AllianceOp::PostComment, &A::addAllianceCommentBack},
    Route{AllianceOp::Comments, &A::getAllianceCommentBack},
    Route{AllianceOp::Wars, &A::getAllianceWarBack},
    Route{AllianceOp::RecallFromWar, &withoutIndex<&A::getKickUnionBack>},
    Route{AllianceOp::WarRecords, &A::getAllianceWarResult},
    Route{AllianceOp::Reinforcements, &A::getYuanjunListBack},
    Route{AllianceOp::SendReinforcementHome, &A::returnYuanjun},
    Route{AllianceOp::HelpReward, &replyOnly<&A::dealHelpMemberReward>},
};

/// The eight keys an attribute change posts, in their order, whatever attribute changed.
constexpr std::array<std::string_view, 8> kAttributeNotices = {
    "MODIFY_ALLIANCE_ATTR_MSG",  "MODIFY_ALLIANCE_NAME_MSG",     "MODIFY_ALLIANCE_SHORTNAME_MSG",
    "MODIFY_ALLIANCE_INTRO_MSG", "MODIFY_ALLIANCE_LANG_MSG",     "MODIFY_ALLIANCE_RANKNAME_MSG",
    "MODIFY_ALLIANCE_ICON_MSG",  "MODIFY_ALLIANCE_ANNOUNCE_MSG",
};

/// The result codes the error panel shows; others are failures all the same.
constexpr int kLastShownCode = 9999;

/// Where the gold stands in a resource list.
constexpr int kGoldEntry = 5;

/// The parameters of an event, by its type.
void eventParameters(const ExAlnEvent& event, engine::Array* params)
{
    auto add = [params](const std::string& value) { params->addObject(record_forms::text(value)); };
    auto addNumber = [params](int32_t value) { params->addObject(record_forms::decimal(value)); };
    // The parameters have no keys, so their order is the contract with the reader: type 0 gives
    // seven values, with the item third, type 1 gives six without the item, and types 3 and 4 give
    // two. Other types, 2 among them, leave the array empty, yet the event itself still enters the
    // log.
    switch (event.etype()) {
    case 0:
        add(event.abbr1());
        add(event.name1());
        addNumber(event.item());
        addNumber(event.posx());
        addNumber(event.posy());
        add(event.abbr2());
        add(event.name2());
        break;
    case 1:
        add(event.abbr1());
        add(event.name1());
        addNumber(event.posx());
        addNumber(event.posy());
        add(event.abbr2());
        add(event.name2());
        break;
    case 3:
    case 4:
        add(event.abbr1());
        add(event.name1());
        break;
    default:
        break;
    }
}

/// The alliance list of types 2 and 3: alliances with an id, and the server's total.
void postAllianceList(const DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Array* alliances = engine::Array::create();
    for (const ExAlliance& alliance : reply.alnlst()) {
        // An entry with id 0 is skipped before a dictionary is appended for it, so no blank row
        // appears. "total" still comes from the server and can differ from the length of "list".
        if (alliance.id() == 0) {
            continue;
        }
        ReceiveUtil::parseAllianceInfo(alliance, record_forms::appendDict(alliances).dict());
    }
    engine::Dictionary* list = engine::Dictionary::create();
    Writer(list).object("list", alliances).decimal("total", reply.totalcnt());
    // Both notices carry the same dictionary, so a change made to it by an observer of the first
    // would be seen by those of the second. An accepted reply without alliances is posted as well,
    // with an empty list.
    alliance_opt::post("JOINALLIANCE_UPDATEALLIANCE", list);
    alliance_opt::post("JOINALLIANCE_GETMOREALLIANCE", list);
}

void postNameCheck(const DseAllianceOpt& reply, std::string_view notice)
{
    // The answer comes from the check's own field, not from the reply's result code: any non-zero
    // value becomes "1", zero becomes "0".
    alliance_opt::post(notice, record_forms::text(reply.namecheckret() != 0 ? "1" : "0"));
}

} // namespace

namespace alliance_opt {

// The object may be null; notices that carry no data, such as the resource update, are posted that
// way.
void post(std::string_view name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

void runCallback(int index, engine::Ref* object)
{
    NetManager::getInstance()->executeCallbackFunc(index, object);
}

// The rank stands beside the alliance in the message, not inside it, so it is added after the
// alliance has been parsed. This builds a dictionary and stores nothing in the player's data.
engine::Dictionary* joinedAlliance(const DseAllianceOpt& reply)
{
    engine::Dictionary* alliance = engine::Dictionary::create();
    ReceiveUtil::parseAllianceInfo(reply.selfaln().aln(), alliance);
    Writer(alliance).decimal("rank", reply.selfaln().rank());
    return alliance;
}

void rebuildAppliedAlliances(const DseAllianceOpt& reply)
{
    std::set<std::string>& applied = UnionManager::getInstance()->appliedAlliances;
    // The reply holds the full set of applications, so the old one is dropped first; an empty list
    // leaves the player with none.
    applied.clear();
    for (int32_t id : reply.selfaln().applyallianceid()) {
        // Zero ids are left out. The others are kept as text, 12 as "12", so a lookup must use the
        // decimal form of the id.
        if (id != 0) {
            applied.insert(std::to_string(id));
        }
    }
}

void storeGold(int64_t amount)
{
    // The amount is the new balance and replaces the old one; it is not added to it. The notice
    // follows the write so that observers read the new value.
    WorldData::shared()->playerInfo.gold = record_forms::low32(amount);
    post("city_resources_update", nullptr);
}

} // namespace alliance_opt

void AllianceOptReceice::handleResponse(DseAllianceOpt& reply, int index)
{
    // Codes from 1 to 9999 bring up the error panel; a negative code or 10000 does not. A help
    // reward is left out whatever its code. The panel does not end the handling: the sub-handler
    // below still runs.
    if (reply.ret() > 0 && reply.ret() <= kLastShownCode && reply.type() != AllianceOp::HelpReward) {
        ReceiveUtil::showErrorMsg("AllianceOptReceice", reply.type(), reply.ret());
    }
    // Each sub-handler tests the result code itself.
    for (const Route& route : kRoutes) {
        // The first row with the type is used and the search stops, so a second row for the same
        // type would never be reached. A type without a row passes through with no handler called.
        if (route.type == reply.type()) {
            route.handler(reply, index);
            break;
        }
    }
    // A refused page posts nothing else: the list that asked for it learns here that it may ask again.
    if (reply.type() == AllianceOp::ListPage) {
        alliance_opt::post(kListPageAnswered, engine::Integer::create(index));
    }
}

void AllianceOptReceice::openAllianceBack(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    UnionManager* manager = UnionManager::getInstance();
    engine::Dictionary* alliance = engine::Dictionary::create();
    ReceiveUtil::parseAllianceInfo(reply.selfaln().aln(), alliance);
    WorldData::shared()->playerInfo.alliance.updateUnionInfo(alliance);
    // The reply's own section also lists the pending applications, so the summary replaces that
    // set along with the alliance data.
    alliance_opt::rebuildAppliedAlliances(reply);

    int32_t unreadWars = 0;
    for (const ExAlnFightInfo& fight : reply.fightinfo()) {
        // Counts the fights whose march the player has not yet read: with three fights and one of
        // them read, "war" is posted as 2.
        if (!manager->hasReadByBattleReader(fight.march().id())) {
            ++unreadWars;
        }
    }
    engine::Dictionary* counts = engine::Dictionary::create();
    // Note that "member" is filled from the number of applications, not from the size of the
    // alliance.
    Writer(counts).decimal("help", reply.helpcount()).decimal("war", unreadWars).decimal("member", reply.applycount());

    engine::Array* battles = engine::Array::create();
    // This pass takes all fights, read ones too, so the battle list can be longer than the "war"
    // count. Each goes through a dictionary because UnionTeamDataInfo is filled from one.
    for (const ExAlnFightInfo& fight : reply.fightinfo()) {
        engine::Dictionary* fightDict = engine::Dictionary::create();
        ReceiveUtil::parseAllianceTeamInfo(fight, fightDict);
        UnionTeamDataInfo* battle = UnionTeamDataInfo::create();
        battle->analysisInfo(fightDict);
        battles->addObject(battle);
    }
    // Stored before the counts are posted, so an observer that reacts to them already finds the
    // matching battles.
    manager->unionBattles = battles;
    alliance_opt::post("alliance_get_notify_count", counts);
}

void AllianceOptReceice::getAllianceList(DseAllianceOpt& reply)
{
    postAllianceList(reply);
}

void AllianceOptReceice::searchAllianceBack(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        // A refused search still answers the one who waits for it, with the code as its language key. Posting
        // nothing, as the bare rule for a failed reply would, leaves the join and search pages waiting for ever.
        engine::Dictionary* refused = engine::Dictionary::create();
        Writer(refused).text("errorCode", std::to_string(reply.ret()));
        // The same notice serves success and refusal, so its observers must look for "errorCode"
        // before they read "list" or "total", which are absent here. The notice for further pages
        // is not posted on a refusal.
        alliance_opt::post("JOINALLIANCE_UPDATEALLIANCE", refused);
        return;
    }
    postAllianceList(reply);
}

void AllianceOptReceice::getAllianceLogBack(DseAllianceOpt reply, int index)
{
    engine::Dictionary* log = engine::Dictionary::create();
    // A failed reply sets "errorCode" and no "eventNum". Both branches lead to the callback at the
    // end, so the requester gets an answer either way.
    if (reply.ret() != 0) {
        Writer(log).empty("errorCode");
    } else {
        Writer(log).decimal("eventNum", reply.alnevt_size());
        // With no events, "eventNum" is 0 and the "event" key is missing, so readers should test
        // the number first.
        if (reply.alnevt_size() > 0) {
            engine::Array* events = engine::Array::create();
            for (const ExAlnEvent& event : reply.alnevt()) {
                engine::Array* params = engine::Array::create();
                eventParameters(event, params);
                record_forms::appendDict(events)
                    .decimal("ct", event.time())
                    .decimal("t", event.etype())
                    .object("p", params);
            }
            Writer(log).object("event", events);
        }
    }
    alliance_opt::runCallback(index, log);
}

void AllianceOptReceice::createAllianceBack(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        alliance_opt::post("CREATE_ALLIANCE_FAIL", nullptr);
        return;
    }
    // The observers and the next summary reply store the new alliance; this reply only announces it.
    alliance_opt::post("CREATE_ALLIANCE_SUCCESS", alliance_opt::joinedAlliance(reply));
    // An empty money list or a first entry of 0 means no new balance, and the stored gold stays as
    // it is.
    if (const auto gold = rvAt(reply.money(), 0); gold && *gold != 0) {
        alliance_opt::storeGold(*gold);
        // The gold is already stored by now; without a main screen just the animation is skipped.
        if (UIMainScence* hud = UIMainScence::getInstance()) {
            hud->dealAddGoldFly();
        }
    }
}

// This check and the one for the tag below differ only in the notice they post, which is how
// observers tell the two answers apart.
void AllianceOptReceice::checkAllianceNameBack(DseAllianceOpt& reply)
{
    postNameCheck(reply, "CREATE_ALLIANCE_CHECK_NAME");
}

void AllianceOptReceice::checkAllianceTagBack(DseAllianceOpt& reply)
{
    postNameCheck(reply, "CREATE_ALLIANCE_CHECK_TAG");
}

void AllianceOptReceice::allianceModifyBack(DseAllianceOpt& reply)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* alliance = engine::Dictionary::create();
    ReceiveUtil::parseAllianceInfo(reply.selfaln().aln(), alliance);
    // The player's alliance is updated before the notices, so observers may use either it or the
    // dictionary they are given.
    WorldData::shared()->playerInfo.alliance.updateUnionInfo(alliance);
    for (std::string_view notice : kAttributeNotices) {
        alliance_opt::post(notice, alliance);
    }
    // The gold is the sixth entry, at index 5, so a list of five amounts or fewer leaves the
    // stored gold unchanged, as does a 0 there.
    if (const auto gold = rvAt(reply.res(), kGoldEntry); gold && *gold != 0) {
        alliance_opt::storeGold(*gold);
    }
}
