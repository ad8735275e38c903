// The alliance operation replies (515), the territory reply (514) and the fortress reward (575), delivered as the
// connection hands them over: the error panel's rule, what each sub-handler posts, stores or hands its callback.
#include "../view/popup/PopupFixture.h"

#include "controller/alliance/UnionManager.h"
#include "controller/main/MainManagerController.h"
#include "event/DataManager.h"
#include "model/UnionTeamDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceMap.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseReward.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Passes a reply in at the point where the connection would. The index is the sequence number of
// the request being answered: with one from expectCallback the reply runs that callback, and the
// default 0 serves tests that look at notifications or stored data.
template <class M>
void deliver(const M& message, int index = 0)
{
    std::string body = message.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<M>, index, static_cast<unsigned int>(body.size() + 6), body);
}

// A ret of 0 means success. The tests set other values to see what a refusal posts, stores or
// hands to its callback.
DseAllianceOpt reply(int type, int ret = 0)
{
    DseAllianceOpt message;
    message.set_type(type);
    message.set_ret(ret);
    return message;
}

// Setup and teardown share this list. An expectation that nothing was posted covers these names
// alone, so a notification that a test wants to rule out has to be listed here.
constexpr const char* kWatched[] = {
    "alliance_get_notify_count",
    "JOINALLIANCE_UPDATEALLIANCE",
    "JOINALLIANCE_GETMOREALLIANCE",
    "CREATE_ALLIANCE_SUCCESS",
    "CREATE_ALLIANCE_FAIL",
    "CREATE_ALLIANCE_CHECK_NAME",
    "MODIFY_ALLIANCE_ATTR_MSG",
    "MODIFY_ALLIANCE_ANNOUNCE_MSG",
    "city_resources_update",
    "ALLIANCE_APPLY_JOIN",
    "ALLIANCE_APPLY_APPLY",
    "ALLIANCE_APPLY_REVOKE",
    "msg_invites_data",
    "ALLIANCE_INVITE_SUCCESS",
    "msg_alliance_help_num_change",
    "GET_ALLIANCE_MEMBERS",
    "msg_alliance_data_change",
    "msg_alliance_Leader_change",
    "msg.teleport.invite.suc",
    "msg.get.displayhelp",
    "msg.ALLIANCEHelp.back",
    "msg.allianBanData",
    "CHECK_ALLIANCE_MSG",
    "ALLIANCE_GET_ALLIANCE_WAR",
    "REMOVE_ONE_WAR_DETAIL_CELL",
    "msgFortressReward",
};

class AllianceReplies : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeConfirmLayout();
        NetManager::getInstance();
        // World data and the alliance manager outlive a single test, so both are emptied before
        // and after it; otherwise rallies or applications of one test would be counted in the
        // next.
        WorldData::clearData();
        UnionManager::purgeData();
        for (const char* name : kWatched) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    // Kept in step with the objects, so that one index finds both the name and
                    // what came with it. A notification without an object still takes its place as
                    // a null entry.
                    posts.push_back(name);
                    objects.emplace_back(object);
                },
                name);
        }
    }
    void TearDown() override
    {
        for (const char* name : kWatched) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, name);
        }
        UnionManager::purgeData();
        WorldData::clearData();
        PopupTest::TearDown();
    }

    /// Registers a callback for the next request, as the window that sends it would, and answers its index.
    int expectCallback()
    {
        // The number has to be read before sending, which uses it up. The callback is registered
        // before the send as well, because it belongs to the next request that goes out.
        const int index = NetManager::getInstance()->getNextSequence();
        NetManager::getInstance()->setCallbackFunc(engine::CallFuncO::create(
            nullptr, [this](engine::Ref* object) { callbacks.emplace_back(object); }, nullptr));
        NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, DceAllianceOpt(), true);
        return index;
    }

    /// The last object posted under a name.
    template <class T = engine::Dictionary>
    T* lastPosted(const std::string& name) const
    {
        // Walks backwards to find the newest one. The test comes before the decrement, so the
        // unsigned index stops at 0 without wrapping and an empty list is never read. The answer
        // is null when the name was not posted or its object has another type.
        for (size_t i = posts.size(); i-- > 0;) {
            if (posts[i] == name) {
                return dynamic_cast<T*>(objects[i].get());
            }
        }
        return nullptr;
    }

    int count(const std::string& name) const { return static_cast<int>(std::count(posts.begin(), posts.end(), name)); }
    int panels() { return popups().getCurrViewCount(); }
    static PlayerDataInfo& player() { return WorldData::shared()->playerInfo; }
    static UnionManager& manager() { return *UnionManager::getInstance(); }

    std::vector<std::string> posts;
    std::vector<engine::RefPtr<engine::Ref>> objects;
    std::vector<engine::RefPtr<engine::Ref>> callbacks;
};

TEST_F(AllianceReplies, TheErrorPanelShowsCodesOneToNineThousandNineHundredNinetyNineButNeverForTheHelpReward)
{
    struct Case {
        int type;
        int ret;
        int panels;
    };
    // The cases mark the edges of the rule: 0 is success, 12 and 9999 show a panel, 10000 and -3
    // lie outside the range. Type 72 shows that the panel does not depend on a handler for the
    // type, and the help reward stays silent even with a code of 5.
    for (const Case& c : {Case{AllianceOp::Expel, 0, 0}, Case{AllianceOp::Expel, 12, 1},
                          Case{AllianceOp::HelpReward, 5, 0}, Case{AllianceOp::ListPage, 10000, 0},
                          Case{AllianceOp::ListPage, -3, 0}, Case{72, 9999, 1}, Case{AllianceOp::DismissRally, 4, 1}}) {
        // Panels and notifications are cleared for each case, so the counts belong to that one
        // reply.
        popups().removeAllPopupView();
        posts.clear();
        deliver(reply(c.type, c.ret));
        EXPECT_EQ(panels(), c.panels) << c.type << " " << c.ret;
        EXPECT_TRUE(posts.empty()) << c.type << " " << c.ret;
    }
}

TEST_F(AllianceReplies, TheSummaryReplacesTheApplicationsAndRalliesAndCountsUnreadOnes)
{
    // Rally 501 is marked as read before it arrives. The summary then brings 501 and 502, so one
    // unread rally is left and "war" is expected to be "1".
    manager().refreshUnionBattleReadVec(501);
    DseAllianceOpt summary = reply(AllianceOp::Overview);
    summary.mutable_selfaln()->mutable_aln()->set_id(31);
    summary.mutable_selfaln()->mutable_aln()->mutable_base()->set_name("Ravens");
    // A zero is no alliance: of 0, 17, 0 and 25 the ids "17" and "25" are kept, as text and
    // without duplicates.
    for (int id : {0, 17, 0, 25}) {
        summary.mutable_selfaln()->add_applyallianceid(id);
    }
    summary.set_helpcount(3);
    summary.set_applycount(2);
    for (int march : {501, 502}) {
        ExAlnFightInfo& fight = *summary.add_fightinfo();
        fight.mutable_march()->set_id(march);
        fight.add_atkuser()->set_userid("7");
        fight.add_defuser()->set_userid("8");
    }
    deliver(summary);
    EXPECT_EQ(manager().appliedAlliances, (std::set<std::string>{"17", "25"}));
    ASSERT_EQ(manager().unionBattles->count(), 2U);
    EXPECT_EQ(player().alliance.name, "Ravens");
    EXPECT_TRUE(player().getAllianceId().empty()) << "the summary leaves the alliance id alone";
    const auto* counts = lastPosted("alliance_get_notify_count");
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->valueForKey("help").getString(), "3");
    EXPECT_EQ(counts->valueForKey("war").getString(), "1");
    EXPECT_EQ(counts->valueForKey("member").getString(), "2");

    // A refusal must not be taken for an empty summary: the two rallies stay and no new counts are
    // posted.
    deliver(reply(AllianceOp::Overview, 2));
    EXPECT_EQ(manager().unionBattles->count(), 2U) << "a failed summary keeps the rallies";
    EXPECT_EQ(count("alliance_get_notify_count"), 1);

    // A successful summary without content does replace what was stored, so rallies and
    // applications are emptied and the counts are posted with zero.
    deliver(reply(AllianceOp::Overview));
    EXPECT_EQ(manager().unionBattles->count(), 0U);
    EXPECT_TRUE(manager().appliedAlliances.empty());
    EXPECT_EQ(lastPosted("alliance_get_notify_count")->valueForKey("war").getString(), "0");
}

TEST_F(AllianceReplies, AListSkipsAlliancesWithoutAnIdAndKeepsTheServersTotal)
{
    // The plain list and the search go through the same expectations, since both fill the same
    // window.
    for (int type : {AllianceOp::ListPage, AllianceOp::Search}) {
        posts.clear();
        DseAllianceOpt list = reply(type);
        for (int id : {0, 8, 9}) {
            list.add_alnlst()->set_id(id);
        }
        list.set_totalcnt(40);
        deliver(list);
        EXPECT_EQ(posts, (std::vector<std::string>{"JOINALLIANCE_UPDATEALLIANCE", "JOINALLIANCE_GETMOREALLIANCE"}));
        const auto* posted = lastPosted("JOINALLIANCE_UPDATEALLIANCE");
        // Ids 0, 8 and 9 give two rows, while the total stays at the server's 40 because it counts
        // all pages and not the rows of this one.
        EXPECT_EQ(posted->objectAs<engine::Array>("list")->count(), 2U);
        EXPECT_EQ(posted->valueForKey("total").getString(), "40");
    }
    // Both lists are emptied together; clearing one would shift the pairs of names and objects.
    posts.clear();
    objects.clear();
    deliver(reply(AllianceOp::ListPage, 4));
    EXPECT_TRUE(posts.empty()) << "a refused list page is only the error panel's";
    // A refused search answers the searcher, who waits for it, with the code as its language key.
    deliver(reply(AllianceOp::Search, 4));
    EXPECT_EQ(posts, (std::vector<std::string>{"JOINALLIANCE_UPDATEALLIANCE"}));
    const auto* refused = lastPosted("JOINALLIANCE_UPDATEALLIANCE");
    EXPECT_EQ(refused->valueForKey("errorCode").getString(), "4");
    // A refused search has no list at all, so the receiver has to look for the code before it
    // reads rows.
    EXPECT_FALSE(refused->objectForKey("list"));
}

TEST_F(AllianceReplies, TheEventLogAlwaysReachesItsCallback)
{
    DseAllianceOpt log = reply(AllianceOp::Events);
    // This event has an abbreviation and a name and so gives two parameters. The second event has
    // neither and gives none, and the third, of type 0 with an item and a position, gives seven.
    ExAlnEvent& joined = *log.add_alnevt();
    joined.set_etype(3);
    joined.set_time(1700);
    joined.set_abbr1("RVN");
    joined.set_name1("Brom");
    log.add_alnevt()->set_etype(2);
    ExAlnEvent& found = *log.add_alnevt();
    found.set_etype(0);
    found.set_item(2);
    found.set_posx(40);
    found.set_posy(50);
    // The callback is registered while the arguments are worked out, so it is in place before the
    // reply is delivered. The three replies land in the callback list in the order of these lines.
    deliver(log, expectCallback());
    deliver(reply(AllianceOp::Events), expectCallback());
    deliver(reply(AllianceOp::Events, 7), expectCallback());
    ASSERT_EQ(callbacks.size(), 3U);

    const auto* full = dynamic_cast<engine::Dictionary*>(callbacks[0].get());
    EXPECT_EQ(full->valueForKey("eventNum").getString(), "3");
    const auto* events = full->objectAs<engine::Array>("event");
    ASSERT_EQ(events->count(), 3U);
    const auto* first = dynamic_cast<engine::Dictionary*>(events->objectAtIndex(0));
    EXPECT_EQ(first->valueForKey("ct").getString(), "1700");
    EXPECT_EQ(first->objectAs<engine::Array>("p")->count(), 2U);
    EXPECT_EQ(dynamic_cast<engine::Dictionary*>(events->objectAtIndex(1))->objectAs<engine::Array>("p")->count(), 0U);
    const auto* params = dynamic_cast<engine::Dictionary*>(events->objectAtIndex(2))->objectAs<engine::Array>("p");
    // The parameters go by position, and the x coordinate 40 is the fourth of the seven.
    ASSERT_EQ(params->count(), 7U);
    EXPECT_EQ(dynamic_cast<engine::String*>(params->objectAtIndex(3))->getString(), "40");

    const auto* empty = dynamic_cast<engine::Dictionary*>(callbacks[1].get());
    // An empty log has the number "0" and no event list, so the list must not be read without
    // looking at the number.
    EXPECT_EQ(empty->count(), 1U);
    EXPECT_EQ(empty->valueForKey("eventNum").getString(), "0");
    // The refusal reaches the callback and raises the panel as well; the one panel counted here
    // comes from it.
    const auto* failed = dynamic_cast<engine::Dictionary*>(callbacks[2].get());
    EXPECT_TRUE(failed->objectForKey("errorCode"));
    EXPECT_EQ(panels(), 1);
}

TEST_F(AllianceReplies, CreationAndChangesStoreOnlyAGoldTheyReport)
{
    // A starting amount that none of the replies uses, so a gold value stored by mistake would
    // show.
    player().gold = 900;
    DseAllianceOpt created = reply(AllianceOp::Create);
    created.mutable_selfaln()->mutable_aln()->set_id(31);
    created.mutable_selfaln()->set_rank(5);
    deliver(created);
    const auto* alliance = lastPosted("CREATE_ALLIANCE_SUCCESS");
    ASSERT_TRUE(alliance);
    EXPECT_EQ(alliance->valueForKey("uid").getString(), "31");
    EXPECT_EQ(alliance->valueForKey("rank").getString(), "5");
    EXPECT_EQ(player().gold, 900) << "no gold entry";
    // The reply hands the new alliance to the listener but leaves the player's record alone;
    // storing the membership is not part of this reply.
    EXPECT_TRUE(player().getAllianceId().empty()) << "the creation reply stores no alliance";

    // One money entry is enough for the gold to be taken over, and the resource display is told
    // about it once.
    created.add_money(700);
    deliver(created);
    EXPECT_EQ(player().gold, 700);
    EXPECT_EQ(count("city_resources_update"), 1);

    // Each failed creation tells its window, also with codes such as 10001 and -2 that raise no
    // panel, so the window is not left waiting.
    for (int ret : {3, 10001, -2}) {
        deliver(reply(AllianceOp::Create, ret));
    }
    EXPECT_EQ(count("CREATE_ALLIANCE_FAIL"), 3);

    DseAllianceOpt changed = reply(AllianceOp::ChangeSettings);
    changed.mutable_selfaln()->mutable_aln()->mutable_base()->set_announce("Hold the bridge");
    // Gold is the sixth amount of the list. With 1 to 5 there is none and the gold stays at 700;
    // the 650 added below becomes the sixth and is stored.
    for (int64_t amount : {1, 2, 3, 4, 5}) {
        changed.add_res(amount);
    }
    deliver(changed);
    // One reply with changed settings sends both notifications, for the attributes and for the
    // announcement.
    EXPECT_EQ(count("MODIFY_ALLIANCE_ATTR_MSG"), 1);
    EXPECT_EQ(count("MODIFY_ALLIANCE_ANNOUNCE_MSG"), 1);
    EXPECT_EQ(player().alliance.announce, "Hold the bridge");
    EXPECT_EQ(player().gold, 700) << "five amounts hold no gold";
    changed.add_res(650);
    deliver(changed);
    EXPECT_EQ(player().gold, 650);

    // A refused change posts nothing and leaves the waiting panel to its own time-out.
    MainManagerController* main = MainManagerController::getInstance();
    main->showWaitingPanel();
    // Successful changes were already counted above, so the refusal is measured against the
    // present number and not against zero.
    const int before = count("MODIFY_ALLIANCE_ATTR_MSG");
    deliver(reply(AllianceOp::ChangeSettings, 7));
    EXPECT_EQ(count("MODIFY_ALLIANCE_ATTR_MSG"), before);
    EXPECT_TRUE(main->hasWaitingPanel());
    // Takes the panel away again so that it does not stay behind after this test.
    main->removeWaitingPanel();
}

TEST_F(AllianceReplies, TheNameCheckReportsTheCheckWhateverTheResult)
{
    // The reply's own code is 6 throughout, yet the answer follows the name check: 3 becomes "1"
    // and 0 becomes "0". A handler that stopped at the code would post nothing here.
    DseAllianceOpt check = reply(AllianceOp::CheckName, 6);
    check.set_namecheckret(3);
    deliver(check);
    EXPECT_EQ(lastPosted<engine::String>("CREATE_ALLIANCE_CHECK_NAME")->getString(), "1");
    check.set_namecheckret(0);
    deliver(check);
    EXPECT_EQ(lastPosted<engine::String>("CREATE_ALLIANCE_CHECK_NAME")->getString(), "0");
}

TEST_F(AllianceReplies, JoiningTakesThePlayerInOrFilesTheApplication)
{
    // A reply without an alliance id means that the application is waiting. Its ids are stored,
    // with the zero left out, and the player stays without an alliance.
    DseAllianceOpt pending = reply(AllianceOp::Join);
    pending.mutable_selfaln()->add_applyallianceid(12);
    pending.mutable_selfaln()->add_applyallianceid(0);
    deliver(pending);
    EXPECT_EQ(manager().appliedAlliances, (std::set<std::string>{"12"}));
    EXPECT_EQ(count("ALLIANCE_APPLY_APPLY"), 1);
    EXPECT_TRUE(player().getAllianceId().empty());

    deliver(reply(AllianceOp::Join, 6));
    EXPECT_EQ(manager().appliedAlliances.size(), 1U) << "a refusal changes nothing";

    // An alliance with an id means that the player was taken in at once, so the id and the rank
    // are stored and the join notification is sent instead of the application's.
    DseAllianceOpt joined = reply(AllianceOp::Join);
    joined.mutable_selfaln()->mutable_aln()->set_id(31);
    joined.mutable_selfaln()->set_rank(1);
    deliver(joined);
    EXPECT_EQ(player().getAllianceId(), "31");
    EXPECT_EQ(player().alliance.rank, 1);
    EXPECT_EQ(count("ALLIANCE_APPLY_JOIN"), 1);

    deliver(reply(AllianceOp::WithdrawApplication));
    EXPECT_TRUE(manager().appliedAlliances.empty());
    EXPECT_EQ(count("ALLIANCE_APPLY_REVOKE"), 1);
}

TEST_F(AllianceReplies, LeavingAndDissolvingClearTheMembershipAndRunTheirCallback)
{
    for (int type : {AllianceOp::Leave, AllianceOp::Dissolve}) {
        // Set up anew for each of the two types, because a successful pass clears the membership
        // and the events.
        player().setAllianceId("31");
        player().alliance.allianceId = "31";
        player().alliance.name = "Ravens";
        manager().addUnionAnounEvent();
        deliver(reply(type, 8), expectCallback());
        EXPECT_EQ(player().getAllianceId(), "31") << "a refusal leaves the membership";
        // Drops whatever the refusal handed over, so that the single callback counted below
        // belongs to the success.
        callbacks.clear();
        deliver(reply(type), expectCallback());
        EXPECT_TRUE(player().getAllianceId().empty());
        EXPECT_TRUE(player().alliance.name.empty());
        // Dissolving by the player's own request drops the events too, unlike the push that
        // reports a dissolved alliance, which keeps them.
        EXPECT_TRUE(manager().unionEvents.empty());
        EXPECT_EQ(callbacks.size(), 1U);
    }
    // One for each successful reply, so the two refusals sent none.
    EXPECT_EQ(count("msg_alliance_help_num_change"), 2);
}

TEST_F(AllianceReplies, ApplicantsAreKeptOncePerPlayer)
{
    DseAllianceOpt list = reply(AllianceOp::Applicants);
    // Player 7 comes twice and the applicants are stored by id, so three entries give two
    // applicants.
    for (const char* uid : {"7", "8", "7"}) {
        ExLiteUser& user = *list.add_liteuser();
        user.set_userid(uid);
        user.set_nickname(std::string("player ") + uid);
    }
    deliver(list, expectCallback());
    EXPECT_EQ(manager().applicants.size(), 2U);
    EXPECT_EQ(manager().applicants.at("8")->name, "player 8");
    EXPECT_EQ(callbacks.size(), 1U);

    deliver(reply(AllianceOp::RefuseApplicant));
    deliver(reply(AllianceOp::AcceptApplicant));
    // The notification comes once across the list and both decisions, so the three replies do not
    // each send it.
    EXPECT_EQ(count("msg_invites_data"), 1);
}

TEST_F(AllianceReplies, TheMemberListCarriesTheRankTitlesThatAreSet)
{
    DseAllianceOpt list = reply(AllianceOp::Members);
    list.add_liteuser()->set_nickname("Brom");
    // The titles come with the first alliance of the reply and not with the members.
    ExAllianceBase& base = *list.add_alnlst()->mutable_base();
    for (const char* title : {"Squire", "", "Knight"}) {
        base.add_rankname(title);
    }
    deliver(list);
    const auto* members = lastPosted("GET_ALLIANCE_MEMBERS");
    EXPECT_EQ(members->objectAs<engine::Array>("list")->count(), 1U);
    const auto* titles = members->objectAs<engine::Dictionary>("rankName");
    ASSERT_TRUE(titles);
    // A title's key is its place counted from 1. The empty second title is left out without moving
    // the third, so the keys are "1" and "3".
    EXPECT_EQ(titles->count(), 2U);
    EXPECT_EQ(titles->valueForKey("1").getString(), "Squire");
    EXPECT_EQ(titles->valueForKey("3").getString(), "Knight");

    deliver(reply(AllianceOp::Members));
    // Without titles the entry is missing altogether rather than empty, so a reader has to test
    // for it.
    EXPECT_FALSE(lastPosted("GET_ALLIANCE_MEMBERS")->objectForKey("rankName"));
    deliver(reply(AllianceOp::Members, 9));
    const auto* failed = lastPosted("GET_ALLIANCE_MEMBERS");
    EXPECT_EQ(failed->count(), 1U);
    // The refusal's code 9 is not passed on: the dictionary holds nothing but "errorcode" with
    // "0". The key is in lower case here, unlike "errorCode" in the search replies.
    EXPECT_EQ(failed->valueForKey("errorcode").getString(), "0");
}

TEST_F(AllianceReplies, SearchesRanksAndLeadership)
{
    deliver(reply(AllianceOp::SearchPlayers), expectCallback());
    ASSERT_EQ(callbacks.size(), 1U);
    const auto* found = dynamic_cast<engine::Dictionary*>(callbacks[0].get());
    EXPECT_EQ(found->objectAs<engine::Array>("list")->count(), 0U);
    EXPECT_EQ(found->valueForKey("total").getString(), "0");
    EXPECT_FALSE(found->objectForKey("matches")) << "no count of all matches when the server gives none";
    DseAllianceOpt page = reply(AllianceOp::SearchPlayers);
    page.add_liteuser()->set_userid("41");
    // The server found 12 players but this page holds one, so "total" and "matches" differ.
    page.set_totalcnt(12);
    deliver(page, expectCallback());
    ASSERT_EQ(callbacks.size(), 2U);
    const auto* counted = dynamic_cast<engine::Dictionary*>(callbacks[1].get());
    EXPECT_EQ(counted->valueForKey("total").getString(), "1") << "the page's own players";
    EXPECT_EQ(counted->valueForKey("matches").getString(), "12");
    // A refusal still answers, with the code as its language key, so that no searcher waits for ever.
    deliver(reply(AllianceOp::ListPlayers, 3), expectCallback());
    ASSERT_EQ(callbacks.size(), 3U);
    const auto* refused = dynamic_cast<engine::Dictionary*>(callbacks[2].get());
    EXPECT_EQ(refused->valueForKey("errorCode").getString(), "3");
    EXPECT_FALSE(refused->objectForKey("list"));
    // Keeps just the first callback, so that the counts below go on from one: two after the
    // hand-over and three after the take-over.
    callbacks.resize(1);

    DseAllianceOpt rank = reply(AllianceOp::ChangeRank);
    rank.set_taruserid("77");
    rank.set_tarrank(3);
    deliver(rank);
    EXPECT_EQ(lastPosted("msg_alliance_data_change")->valueForKey("playerId").getString(), "77");

    // Needed because the notification names the player whose rank changed, which after a hand-over
    // is the player here and not the new leader "77".
    player().uid = "10";
    DseAllianceOpt handed = reply(AllianceOp::HandOverLeadership);
    handed.mutable_selfaln()->set_rank(4);
    handed.set_taruserid("77");
    deliver(handed, expectCallback());
    const auto* change = lastPosted("msg_alliance_Leader_change");
    EXPECT_EQ(change->valueForKey("playerId").getString(), "10") << "the player's own id";
    EXPECT_EQ(change->valueForKey("rank").getString(), "4");
    // The rank in the reply is the player's own new one, and it is stored as well as posted.
    EXPECT_EQ(player().alliance.rank, 4);
    EXPECT_EQ(callbacks.size(), 2U);

    DseAllianceOpt replaced = reply(AllianceOp::TakeOverLeadership);
    // The amount is 2^32 + 5, and the gold handed to the callback is its lower 32 bits, 5.
    replaced.add_money(int64_t{0x1'0000'0005});
    deliver(replaced, expectCallback());
    ASSERT_EQ(callbacks.size(), 3U);
    EXPECT_EQ(dynamic_cast<engine::Dictionary*>(callbacks[2].get())->valueForKey("gold").getString(), "5");

    deliver(reply(AllianceOp::InviteToMove));
    deliver(reply(AllianceOp::InviteToMove, 2));
    // The two replies differ in their code alone, and the count of one shows that the refused
    // invitation posted nothing.
    EXPECT_EQ(count("msg.teleport.invite.suc"), 1);
}

TEST_F(AllianceReplies, HelpRequestsAndTheRewardForHelping)
{
    // Decides how a request is marked: the sender "10" is the player and gets the state "0", the
    // sender "11" is another member and gets "1".
    player().uid = "10";
    DseAllianceOpt list = reply(AllianceOp::HelpList);
    list.mutable_selfaln()->mutable_aln()->set_id(31);
    for (const char* sender : {"10", "11"}) {
        ExAlnHelp& help = *list.add_help();
        help.set_senderid(sender);
        help.set_helpcnt(1);
        help.set_maxhelpcnt(5);
    }
    deliver(list);
    const auto* requests = lastPosted<engine::Array>("msg.get.displayhelp");
    ASSERT_EQ(requests->count(), 2U);
    const auto* own = dynamic_cast<engine::Dictionary*>(requests->objectAtIndex(0));
    const auto* other = dynamic_cast<engine::Dictionary*>(requests->objectAtIndex(1));
    EXPECT_EQ(own->valueForKey("stats").getString(), "0");
    EXPECT_EQ(other->valueForKey("stats").getString(), "1");
    // The entries carry no alliance of their own; the id 31 is taken from the reply's alliance.
    EXPECT_EQ(other->valueForKey("allianceId").getString(), "31");
    EXPECT_EQ(other->valueForKey("maxcount").getString(), "5");
    EXPECT_TRUE(other->objectAs<engine::Bool>("isValid")->getValue());
    deliver(reply(AllianceOp::HelpList));
    // An empty list is posted too, so a window that still shows old requests can clear them.
    EXPECT_EQ(lastPosted<engine::Array>("msg.get.displayhelp")->count(), 0U);

    DseAllianceOpt reward = reply(AllianceOp::HelpReward);
    // The amounts go by position and keep it as their key: 500 at position 1 and 20 at position 3
    // are handed on, zeros are left out, and the 9 at position 5 is not passed on.
    for (int64_t amount : {0, 500, 0, 20, 0, 9}) {
        reward.mutable_exreward()->add_res(amount);
    }
    deliver(reward);
    const auto* paid = lastPosted("msg.ALLIANCEHelp.back");
    ASSERT_EQ(paid->count(), 2U);
    EXPECT_EQ(paid->objectAs<engine::Integer>(1)->getValue(), 500);
    EXPECT_EQ(paid->objectAs<engine::Integer>(3)->getValue(), 20);

    DseAllianceOpt short_ = reply(AllianceOp::HelpReward);
    // Four amounts are too few for the list to be read, so the reward is posted empty even though
    // none of them is zero.
    for (int64_t amount : {5, 5, 5, 5}) {
        short_.mutable_exreward()->add_res(amount);
    }
    deliver(short_);
    EXPECT_EQ(lastPosted("msg.ALLIANCEHelp.back")->count(), 0U);
    deliver(reply(AllianceOp::HelpReward, 8));
    // Two from the successful replies above. The refusal adds neither a notification nor a panel.
    EXPECT_EQ(count("msg.ALLIANCEHelp.back"), 2);
    EXPECT_EQ(panels(), 0);
}

TEST_F(AllianceReplies, BanListsAreKeptPerAllianceAndARefusedBanChangesNothing)
{
    player().uid = "10";
    DseAllianceOpt first = reply(AllianceOp::CommentBanList);
    first.set_taralnid(5);
    first.add_liteuser()->set_userid("10");
    deliver(first);
    // The copy keeps the type and alliance 5 and changes just the listed player, so the two
    // replies differ in nothing else.
    DseAllianceOpt second = first;
    second.clear_liteuser();
    second.add_liteuser()->set_userid("12");
    deliver(second);
    EXPECT_EQ(lastPosted<engine::String>("msg.allianBanData")->getString(), "5");
    // An empty player id asks about the player, here "10", who was on the first list and is
    // missing from the second.
    EXPECT_EQ(manager().isInAllianBan("5", ""), 0) << "the second list took the first's place";
    EXPECT_EQ(manager().isInAllianBan("5", "12"), 1);

    DseAllianceOpt refused = reply(AllianceOp::BanComment, 3);
    refused.set_taralnid(5);
    deliver(refused);
    // The refused reply carries no players. Taken as a list it would have emptied the stored one,
    // so "12" still being banned shows that it was ignored.
    EXPECT_EQ(manager().isInAllianBan("5", "12"), 1) << "the refused ban left the stored list";
    EXPECT_EQ(count("msg.allianBanData"), 2);
    EXPECT_EQ(panels(), 1);

    // The accepted ban brings the player "10" in its reply, and the stored list is changed from
    // that.
    DseAllianceOpt banned = reply(AllianceOp::BanComment);
    banned.set_taralnid(5);
    banned.add_liteuser()->set_userid("10");
    deliver(banned);
    EXPECT_EQ(manager().isInAllianBan("5", ""), 1);
    EXPECT_EQ(count("msg.allianBanData"), 3);

    DseAllianceOpt permission = reply(AllianceOp::MayComment);
    permission.set_enable(0);
    deliver(permission);
    EXPECT_EQ(lastPosted("CHECK_ALLIANCE_MSG")->valueForKey("enable").getString(), "0");
}

TEST_F(AllianceReplies, RalliesWarResultsAndReinforcements)
{
    deliver(reply(AllianceOp::Wars));
    // Without any war the window still gets its list, which is empty and not missing.
    EXPECT_EQ(lastPosted("ALLIANCE_GET_ALLIANCE_WAR")->objectAs<engine::Array>("list")->count(), 0U);

    DseAllianceOpt recall = reply(AllianceOp::RecallFromWar);
    // The march to remove is named by the first reinforcement of the reply, and its id reaches the
    // listener as an Integer.
    recall.add_reinforceinfo()->mutable_march()->set_id(88);
    deliver(recall);
    EXPECT_EQ(lastPosted("REMOVE_ONE_WAR_DETAIL_CELL")->objectAs<engine::Integer>("marchid")->getValue(), 88);
    deliver(reply(AllianceOp::RecallFromWar));
    EXPECT_EQ(count("REMOVE_ONE_WAR_DETAIL_CELL"), 1) << "no march, no cell to remove";

    DseAllianceOpt results = reply(AllianceOp::WarRecords);
    // The results stay in the order sent and become text: true is "1" and false is "0".
    results.add_record()->set_result(true);
    results.add_record()->set_result(false);
    deliver(results, expectCallback());
    ASSERT_EQ(callbacks.size(), 1U);
    const auto* records = dynamic_cast<engine::Array*>(callbacks[0].get());
    ASSERT_EQ(records->count(), 2U);
    EXPECT_EQ(dynamic_cast<engine::Dictionary*>(records->objectAtIndex(0))->valueForKey("result").getString(), "1");
    EXPECT_EQ(dynamic_cast<engine::Dictionary*>(records->objectAtIndex(1))->valueForKey("result").getString(), "0");

    DseAllianceOpt reinforcements = reply(AllianceOp::Reinforcements);
    // The forces are the sum over all marches, 1200 + 800 = 2000, while the list keeps one entry
    // for each march.
    for (int troops : {1200, 800}) {
        ExMarchArmy& army = *reinforcements.add_reinforceinfo()->mutable_march()->add_army();
        army.set_armyid(1);
        army.set_count(troops);
    }
    deliver(reinforcements, expectCallback());
    ASSERT_EQ(callbacks.size(), 2U);
    const auto* stationed = dynamic_cast<engine::Dictionary*>(callbacks[1].get());
    EXPECT_EQ(stationed->objectAs<engine::Array>("list")->count(), 2U);
    EXPECT_EQ(stationed->valueForKey("forces").getString(), "2000");
    deliver(reply(AllianceOp::Reinforcements), expectCallback());
    // Without marches the sum is still given, as "0".
    EXPECT_EQ(dynamic_cast<engine::Dictionary*>(callbacks[2].get())->valueForKey("forces").getString(), "0");
}

TEST_F(AllianceReplies, TheFortressRewardReachesItsWindowWhole)
{
    DseReward state;
    state.set_type(0);
    state.set_effectivetime(1700);
    state.set_ret(0);
    deliver(state);
    // The message is posted as its serialized bytes in a String and the window parses it itself.
    // Such bytes may contain zeros, so the text must be taken at its full length.
    const auto* bytes = lastPosted<engine::String>("msgFortressReward");
    ASSERT_TRUE(bytes);
    DseReward parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes->getString()));
    // Compares the serialized forms, which covers all fields that were set without naming them one
    // by one.
    EXPECT_EQ(parsed.SerializeAsString(), state.SerializeAsString());
}

TEST_F(AllianceReplies, OnlyAFailedTerritoryReplyShowsItsCode)
{
    // Here -1 and 7 show a panel while 0 and 10001 do not. Negative codes thus count as failures,
    // unlike in the operation replies, where -3 shows nothing.
    for (const auto& [ret, shown] : {std::pair{0, 0}, std::pair{10001, 0}, std::pair{-1, 1}, std::pair{7, 1}}) {
        popups().removeAllPopupView();
        DseAllianceMap territory;
        territory.set_ret(ret);
        deliver(territory);
        EXPECT_EQ(panels(), shown) << ret;
    }
}

} // namespace
} // namespace testing_popup
