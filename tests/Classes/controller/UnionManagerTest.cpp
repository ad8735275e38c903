// The alliance controller: rank rights from the table, limits, the read ring of battle reports and its storage, help
// requests, move-city invitations, comment bans, the announcement entry and the windows' building checks.
#include "ControllerFixture.h"

#include "controller/alliance/UnionManager.h"
#include "model/MailDataInfo.h"
#include "model/UnionInfoMember.h"

#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DseAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Integer.h"
#include "engine/io/UserDefault.h"

#include <fmt/format.h>

#include <string>

namespace {

using controller_testing::PostRecorder;
using controller_testing::queued;

// Calls UnionManager directly and checks its answers, the requests it queues for the server and
// the notifications it posts. The manager and the stored read ring outlive a test, so both are
// wiped before and after each one. Tests of stored state write the setting first and then have the
// manager load it.
class UnionManagerTest : public controller_testing::ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        UnionManager::purgeData();
        // Deleted after the purge, so that a ring written while the manager goes away would not
        // reach the test either.
        engine::UserDefault::getInstance().deleteValueForKey(UnionManager::kReadRingSetting);
    }
    void TearDown() override
    {
        UnionManager::purgeData();
        engine::UserDefault::getInstance().deleteValueForKey(UnionManager::kReadRingSetting);
        ControllerTest::TearDown();
    }

    /// A rights row whose values are all 0 but the rights named.
    static std::string rightsRow(int id, std::initializer_list<const char*> granted)
    {
        // For example, rightsRow(7101, {"union_help"}) gives <r id="7101" union_help="1"/>; a
        // right that is not named is simply absent from the row.
        std::string row = fmt::format("<r id=\"{}\"", id);
        for (const char* right : granted) {
            row += fmt::format(" {}=\"1\"", right);
        }
        return row + "/>";
    }

    static UnionManager& manager() { return *UnionManager::getInstance(); }
    static PlayerDataInfo& player() { return WorldData::shared()->playerInfo; }
};

TEST_F(UnionManagerTest, RightsComeFromTheRowOfEachRankAndNoOther)
{
    // The row id is 7100 plus the rank, so 7105 serves rank 5 and 7101 rank 1. Rows 7100 and 7106
    // grant a right on purpose: a lookup that forgot the range check would find them for ranks 0
    // and 6.
    loadTable("<Group name=\"union_rights\">" + rightsRow(7105, {"dismiss_union", "total_mail"}) +
              rightsRow(7101, {"union_help"}) + rightsRow(7106, {"change_rankname"}) +
              rightsRow(7100, {"change_rankname"}) + "</Group>");
    EXPECT_TRUE(manager().checkUnionRights(UNION_RANK_DISMISS_UNION, 5));
    EXPECT_TRUE(manager().checkUnionRights(UNION_RANK_TOTAL_MAIL, 5));
    EXPECT_FALSE(manager().checkUnionRights(UNION_RANK_KICK_OFF, 5));
    EXPECT_TRUE(manager().checkUnionRights(UNION_RANK_HELP, 1));
    EXPECT_FALSE(manager().checkUnionRights(UNION_RANK_DISMISS_UNION, 1));
    // Ranks outside 1 to 5, and a rank without a row, hold no right; rows 7100 and 7106 are no rank's.
    for (int rank : {0, 6, -1, 2}) {
        EXPECT_FALSE(manager().checkUnionRights(UNION_RANK_CHANGE_RANKNAME, rank)) << rank;
    }
}

TEST_F(UnionManagerTest, LimitsAndTheRefreshGap)
{
    // These three are the values of a fresh manager, before any setter has run.
    EXPECT_EQ(manager().getLimitForR4(), 4);
    EXPECT_EQ(manager().getLimitForR3(), 30);
    EXPECT_EQ(manager().getUnionRefreshGap(), 60);
    // A gap below the present 60 is ignored, while the 90 further down is taken.
    manager().setUnionRefresh(30);
    EXPECT_EQ(manager().getUnionRefreshGap(), 60);
    manager().setUnionRefresh(90);
    EXPECT_EQ(manager().getUnionRefreshGap(), 90);

    manager().setUnionRankNum(3, 30);
    // Reaching the limit already counts as over it: 30 members against a limit of 30 give true, 29
    // give false.
    EXPECT_TRUE(manager().getIfR3wasOverLimit());
    manager().setUnionRankNum(3, 29);
    EXPECT_FALSE(manager().getIfR3wasOverLimit());
    manager().setLimitForR4(2);
    manager().setUnionRankNum(4, 2);
    EXPECT_TRUE(manager().getIfR4wasOverLimit());
    // The count of rank 5 must not spill into rank 3, which still stands at 29 of 30.
    manager().setUnionRankNum(5, 100);
    EXPECT_FALSE(manager().getIfR3wasOverLimit());
}

TEST_F(UnionManagerTest, TheReadRingWrapsAfterAHundredMarks)
{
    EXPECT_TRUE(manager().hasReadByBattleReader(0)) << "a free slot holds 0";
    // Ids 1 to 100 fill the hundred slots in order; 101 wraps round to the first slot and pushes
    // out id 1.
    for (int id = 1; id <= 101; ++id) {
        manager().refreshUnionBattleReadVec(id);
    }
    EXPECT_FALSE(manager().hasReadByBattleReader(1)) << "the 101st mark took the first one's slot";
    EXPECT_TRUE(manager().hasReadByBattleReader(2));
    EXPECT_TRUE(manager().hasReadByBattleReader(101));
    EXPECT_FALSE(manager().hasReadByBattleReader(0)) << "no slot is free";
}

TEST_F(UnionManagerTest, TheReadRingIsStoredAndReadBack)
{
    auto& defaults = engine::UserDefault::getInstance();
    // Each number is followed by a bar, so this text puts 12 into slot 0 and 34 into slot 1.
    defaults.setStringForKey(UnionManager::kReadRingSetting, "12|34|");
    manager().initUnionBattleReadVec();
    EXPECT_TRUE(manager().hasReadByBattleReader(12));
    EXPECT_TRUE(manager().hasReadByBattleReader(34));
    manager().refreshUnionBattleReadVec(77);
    EXPECT_FALSE(manager().hasReadByBattleReader(12)) << "after a load the next mark goes to slot 0";
    manager().restoreUnionBattleReadVec();
    // 77 has replaced 12 in slot 0, 34 has kept slot 1, and the unused slots add nothing to the
    // text.
    EXPECT_EQ(defaults.getStringForKey(UnionManager::kReadRingSetting), "77|34|");

    // A part that is no number counts as 0; more than a hundred parts fill the hundred slots.
    std::string many = "x";
    // Makes 121 parts with the leading x. The x lands in slot 0 as 0 and each number n in slot n,
    // so 99 takes the last slot and 100 to 120 are dropped.
    for (int id = 1; id <= 120; ++id) {
        many += "|" + std::to_string(id);
    }
    defaults.setStringForKey(UnionManager::kReadRingSetting, many);
    manager().initUnionBattleReadVec();
    EXPECT_TRUE(manager().hasReadByBattleReader(99));
    EXPECT_FALSE(manager().hasReadByBattleReader(100));
    EXPECT_TRUE(manager().hasReadByBattleReader(0));
    manager().restoreUnionBattleReadVec();
    const std::string stored = defaults.getStringForKey(UnionManager::kReadRingSetting);
    EXPECT_EQ(stored.substr(stored.size() - 3), "|99") << "the last slot has no bar after it";
}

TEST_F(UnionManagerTest, AHelpRequestNamesTheQueueAndOnlyAQueueThePlayerHas)
{
    stackInfo& queue = WorldData::shared()->queues[20000];
    queue.uuid = "20000";
    queue.type = 0;
    queue.itemId = 415000;
    queue.canAskHelp = true;
    // No queue has the id 777, so nothing may be sent. Queue 20000 is there and could ask for
    // help, which shows that the id is what decides.
    manager().callForHelp(777);
    EXPECT_TRUE(queued<DceBaseModify>().empty());

    manager().callForHelp(20000);
    const auto sent = queued<DceBaseModify>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].type(), BaseOp::AskHelp);
    EXPECT_EQ(sent[0].queueid(), 20000);
    EXPECT_EQ(sent[0].bldid(), 20000);
    EXPECT_EQ(sent[0].bldtype(), 0);
    EXPECT_EQ(sent[0].itemid(), 415000);
    // Only the presence of the field is checked, not its value: it has to be set even for this
    // queue of type 0.
    EXPECT_TRUE(sent[0].has_scienceid());
    // Asking takes the flag down in the world data itself; queue is a reference to that record,
    // not a copy.
    EXPECT_FALSE(queue.canAskHelp);
}

TEST_F(UnionManagerTest, HelpingEveryoneClearsTheBadgeAndWaitsForTheRewardOnlyWithoutAWindow)
{
    PostRecorder posts({"msg_alliance_help_num_change"});
    player().alliance.helpCount = 4;
    manager().sendHelpALL();
    ASSERT_EQ(queued<DceAllianceOpt>().size(), 1U);
    // Reading the queue does not empty it, so the second call still finds the same request.
    EXPECT_EQ(queued<DceAllianceOpt>()[0].type(), AllianceOp::HelpAll);
    EXPECT_EQ(player().alliance.helpCount, 0);
    EXPECT_EQ(posts.names().size(), 1U);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // sendHelpALL() has put the manager on the bus as an observer of the reward message. The post
    // below delivers one reward, with an empty dictionary, and the manager must then take itself
    // off again.
    EXPECT_TRUE(bus->observerIsExisted(&manager(), "msg.ALLIANCEHelp.back"));
    bus->postNotification("msg.ALLIANCEHelp.back", engine::Dictionary::create());
    EXPECT_FALSE(bus->observerIsExisted(&manager(), "msg.ALLIANCEHelp.back")) << "one reward is awaited";
}

TEST_F(UnionManagerTest, AMoveInvitationNeedsTheOwnAllianceAndAnOfficer)
{
    PostRecorder posts({"msg.teleport.invite.suc"});
    player().setAllianceId("31");
    player().alliance.rank = 2;
    manager().startInviteMoveCity("77", "31", 4500);
    manager().startInviteMoveCity("", "31", 4500);
    manager().startInviteMoveCity("77", "32", 4500);
    EXPECT_TRUE(queued<DceAllianceOpt>().empty()) << "a rank 2 member, an empty id and another alliance";

    // The call below has the same arguments as the first refused one, so the rank alone makes the
    // difference: 2 is refused, 3 is let through.
    player().alliance.rank = 3;
    manager().startInviteMoveCity("77", "31", 4500);
    const auto sent = queued<DceAllianceOpt>();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].type(), AllianceOp::InviteToMove);
    EXPECT_EQ(sent[0].taruserid(), "77");
    // Alliance ids are text in the player's record and in the call, but a number in the request.
    EXPECT_EQ(sent[0].allianceid(), 31);
    EXPECT_EQ(sent[0].movepos(), 4500);

    manager().endInviteMoveCity();
    EXPECT_EQ(posts.names().size(), 1U);
}

TEST_F(UnionManagerTest, CommentBansOfAUserAndOfTheWholeAlliance)
{
    player().uid = "10";
    // The answer is 0 for no ban, 1 when the user is on the list and 2 when the player's alliance
    // is.
    EXPECT_EQ(manager().isInAllianBan("5", "10"), 0) << "no list of alliance 5";
    DseAllianceOpt bans;
    // The list of alliance 5 bans user 10 and the whole of alliance 31; the checks below reach
    // each of the two entries separately.
    bans.add_liteuser()->set_userid("10");
    bans.add_alnlst()->set_id(31);
    manager().storeBanList("5", bans);
    EXPECT_EQ(manager().isInAllianBan("5", ""), 1) << "the empty id is the player's";
    EXPECT_EQ(manager().isInAllianBan("5", "11"), 0) << "the player has no alliance";
    player().setAllianceId("31");
    // User 11 is not on the list. The alliance looked at is the player's own, whichever user id is
    // asked about, so joining 31 turns the answer from 0 to 2 and moving to 32 turns it back.
    EXPECT_EQ(manager().isInAllianBan("5", "11"), 2);
    player().setAllianceId("32");
    EXPECT_EQ(manager().isInAllianBan("5", "11"), 0);

    manager().getAllianBanData("5");
    ASSERT_EQ(queued<DceAllianceOpt>().size(), 1U);
    EXPECT_EQ(queued<DceAllianceOpt>()[0].type(), AllianceOp::CommentBanList);
    EXPECT_EQ(queued<DceAllianceOpt>()[0].allianceid(), 5);
}

TEST_F(UnionManagerTest, TheAnnouncementEntryIsMadeOnceAndRefreshed)
{
    // Creates the manager before the announcement and the world time are set, so what the entry
    // shows cannot stem from the moment of creation.
    manager();
    player().alliance.announce = "Gather at dawn";
    clock().advance(500);
    WorldData::shared()->setsWorldsTime(1000, 0);
    manager().addUnionAnounEvent();
    ASSERT_EQ(manager().unionEvents.size(), 1U);
    // Points at the entry held by the map, so it is not used any more once clearUnionEvents() has
    // run.
    UnionEventInfo* entry = manager().unionEvents.at(UnionManager::kNoticeKey).getObject();
    EXPECT_EQ(entry->type, UnionEventInfo::kAnnouncementType);
    EXPECT_EQ(entry->text, "Gather at dawn");
    EXPECT_EQ(entry->time, WorldData::shared()->getsTimeStamp());
    manager().clearUnionEvents();
    EXPECT_TRUE(manager().unionEvents.empty());
}

TEST_F(UnionManagerTest, AnAnsweredMoveInvitationIsMarkedDealtWith)
{
    // Files a mail of the given type under the id in the world data and returns it, so that the
    // test can read its flags after the manager has looked it up by id.
    auto add = [](const std::string& id, int type) {
        MailDataInfo* mail = MailDataInfo::create();
        mail->type = type;
        WorldData::shared()->mails[id] = mail;
        return mail;
    };
    MailDataInfo* invitation = add("8", 13);
    MailDataInfo* other = add("9", 6);
    manager().endMoveCity("8");
    manager().endMoveCity("9");
    // There is no mail with this id; the call has to pass without effect.
    manager().endMoveCity("404");
    EXPECT_EQ(invitation->moveCityDeal, 1) << "the invitation's own answer";
    EXPECT_EQ(invitation->deal, 0) << "not the card's kingdom flag";
    // Mail 9 is of type 6. endMoveCity() was called for it too, but marks only the invitation of
    // type 13.
    EXPECT_EQ(other->moveCityDeal, 0);
}

TEST_F(UnionManagerTest, ApplicationsAreAskedAndErased)
{
    manager().appliedAlliances.insert("17");
    EXPECT_TRUE(manager().canUnionApplied("17"));
    manager().eraseUnionApplyId("17");
    // 18 was never applied for: erasing an id that is not in the set is allowed.
    manager().eraseUnionApplyId("18");
    EXPECT_FALSE(manager().canUnionApplied("17"));
}

TEST_F(UnionManagerTest, ADefaultMemberRecordIsEmpty)
{
    // Nothing is set on the record, so the values come from its own defaults. A number or flag
    // without one would be undetermined here.
    const UnionInfoMember member;
    EXPECT_EQ(member.getRank(), 0);
    EXPECT_TRUE(member.getName().empty());
    EXPECT_TRUE(member.getUid().empty());
    EXPECT_FALSE(member.getOnline());
    EXPECT_FALSE(member.getIsTitle());
}

} // namespace
