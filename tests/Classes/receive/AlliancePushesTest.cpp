// The alliance pushes (516) and the alliance push handlers: joining, leaving and dissolving, changes, help asked and
// given, a new leader, and the war count and rally speed-up that the world push hands over.
#include "../view/popup/PopupFixture.h"

#include "controller/alliance/UnionManager.h"
#include "event/DataManager.h"
#include "model/WorldData.h"
#include "receive/PushUnion.h"

#include "DseAlliancePush.pb.h"
#include "MessageTable.h"
#include "ServerOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Sends the push through the same entry point as a message from the connection. Partial
// serialization lets a test fill in just the fields it needs, even if the message has required
// ones. The length passed is six more than the body's.
void deliver(const DseAlliancePush& push)
{
    std::string body = push.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<DseAlliancePush>, 0, static_cast<unsigned int>(body.size() + 6), body);
}

DseAlliancePush push(int type)
{
    DseAlliancePush message;
    message.set_type(type);
    return message;
}

// Builds the kind of dictionary that the push handlers take directly. Numbers have to be given as
// text, and an empty list gives an empty dictionary, which is not the same to the handlers as
// null.
engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries)
{
    auto* result = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        result->setObject(engine::String::create(value), key);
    }
    return result;
}

// Setup and teardown both walk this list, so a name added here is also unregistered. A check that
// nothing was posted speaks for these names alone.
constexpr const char* kWatched[] = {"msg_alliance_help_num_change",
                                    "msg_alliance_new_help",
                                    "msg_alliance_help_one_num",
                                    "rv_notify_look_into_time",
                                    "NeedSendGetAllianceInfo",
                                    "msg_change_alliance_military_num",
                                    "msg_change_alliance_team_arrive_time"};

class AlliancePushes : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeConfirmLayout();
        WorldData::clearData();
        UnionManager::purgeData();
        // Set after the world data is cleared, which would drop it. The tests use "10" as the
        // player's own id and "11" or "12" for others.
        player().uid = "10";
        for (const char* name : kWatched) {
            RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    // Name and object are stored together, so the same index in both lists belongs
                    // to one notification. The reference keeps the object alive until the test
                    // reads it.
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

    // The membership is held twice, as the player's alliance id and in the alliance record, and
    // both have to agree before a push arrives.
    void member(const std::string& id)
    {
        player().setAllianceId(id);
        player().alliance.allianceId = id;
        player().alliance.name = "Ravens";
    }

    int count(const std::string& name) const { return static_cast<int>(std::count(posts.begin(), posts.end(), name)); }
    static PlayerDataInfo& player() { return WorldData::shared()->playerInfo; }

    std::vector<std::string> posts;
    std::vector<engine::RefPtr<engine::Ref>> objects;
};

TEST_F(AlliancePushes, AJoinTakesThePlayerInAndShowsThePanel)
{
    // The id, name and rank travel inside the nested alliance and must end up in the player's own
    // record, with the numeric id 31 stored as the text "31".
    DseAlliancePush joined = push(AlliancePushOp::Joined);
    joined.mutable_alliance()->mutable_aln()->set_id(31);
    joined.mutable_alliance()->mutable_aln()->mutable_base()->set_name("Ravens");
    joined.mutable_alliance()->set_rank(1);
    joined.mutable_alliance()->set_isfirstjoin(true);
    deliver(joined);
    EXPECT_EQ(player().getAllianceId(), "31");
    EXPECT_EQ(player().alliance.name, "Ravens");
    EXPECT_EQ(player().alliance.rank, 1);
    EXPECT_EQ(popups().getCurrViewCount(), 1);

    popups().removeAllPopupView();
    // Called directly, past the message decoding, to tell an empty alliance from none: the empty
    // dictionary still shows the panel, null shows nothing.
    PushUnionJoin::handleResponse(engine::Dictionary::create());
    EXPECT_EQ(popups().getCurrViewCount(), 1) << "also for an empty alliance";
    popups().removeAllPopupView();
    PushUnionJoin::handleResponse(nullptr);
    EXPECT_EQ(popups().getCurrViewCount(), 0);
}

TEST_F(AlliancePushes, LeavingDropsTheEventsAndDissolvingKeepsThem)
{
    UnionManager& manager = *UnionManager::getInstance();
    member("31");
    // Puts one event in the list, so that the two ways out can be told apart: after the dissolved
    // push it is still there, after the ended membership the list is empty.
    manager.addUnionAnounEvent();
    deliver(push(AlliancePushOp::Dissolved));
    EXPECT_TRUE(player().getAllianceId().empty());
    EXPECT_TRUE(player().alliance.name.empty());
    EXPECT_EQ(manager.unionEvents.size(), 1U);
    EXPECT_EQ(popups().getCurrViewCount(), 1);

    popups().removeAllPopupView();
    // The first push cleared the membership, so the second needs a new one to end.
    member("32");
    deliver(push(AlliancePushOp::MembershipEnded));
    EXPECT_TRUE(player().getAllianceId().empty());
    EXPECT_TRUE(manager.unionEvents.empty());
    EXPECT_EQ(popups().getCurrViewCount(), 1);
}

TEST_F(AlliancePushes, AChangeUpdatesTheRecordQuietlyAndUnknownTypesDoNothing)
{
    member("31");
    DseAlliancePush changed = push(AlliancePushOp::AllianceChanged);
    changed.mutable_alliance()->mutable_aln()->set_id(31);
    changed.mutable_alliance()->mutable_aln()->set_uesrcnt(12);
    deliver(changed);
    EXPECT_EQ(player().alliance.curMember, 12);
    // The member count is stored without a notification, so a window that shows it learns nothing
    // from this push.
    EXPECT_TRUE(posts.empty());

    // These pushes carry a member count of 40, which would show in the record if one of the types
    // were handled as a change.
    for (int type : {6, 13, 0}) {
        DseAlliancePush other = push(type);
        other.mutable_alliance()->mutable_aln()->set_uesrcnt(40);
        deliver(other);
    }
    EXPECT_EQ(player().alliance.curMember, 12);
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(popups().getCurrViewCount(), 0);

    // Asks for the member list again by notification and needs no alliance data in the push.
    deliver(push(AlliancePushOp::RefetchMembers));
    EXPECT_EQ(posts, std::vector<std::string>{"NeedSendGetAllianceInfo"});
}

TEST_F(AlliancePushes, AnotherMembersRequestRaisesTheBadgeButNotOneOfOurOwn)
{
    DseAlliancePush asked = push(AlliancePushOp::HelpAsked);
    asked.mutable_help()->set_senderid("11");
    deliver(asked);
    EXPECT_EQ(posts, std::vector<std::string>{"msg_alliance_new_help"}) << "outside an alliance only the list hears";
    EXPECT_EQ(player().alliance.helpCount, 0);

    // Inside an alliance the same push also raises the badge from 0 to 1, and the badge's
    // notification comes before the list's.
    member("31");
    posts.clear();
    deliver(asked);
    EXPECT_EQ(player().alliance.helpCount, 1);
    EXPECT_EQ(posts, (std::vector<std::string>{"msg_alliance_help_num_change", "msg_alliance_new_help"}));
    // The list's notification was posted last, so the last object is the new request. Its alliance
    // id is the player's, since the push gave none.
    const auto* help = dynamic_cast<engine::Dictionary*>(objects.back().get());
    EXPECT_EQ(help->valueForKey("allianceId").getString(), "31");
    EXPECT_EQ(help->valueForKey("picVer").getString(), "1");
    EXPECT_TRUE(help->objectAs<engine::Bool>("isValid")->getValue());

    // The sender is now the player, so the badge stays at 1 instead of rising to 2.
    asked.mutable_help()->set_senderid("10");
    deliver(asked);
    EXPECT_EQ(player().alliance.helpCount, 1) << "the player's own request";
}

TEST_F(AlliancePushes, HelpOnTheOwnQueueMovesItsTime)
{
    WorldData* world = WorldData::shared();
    // The queue entry, its key and the research line are three records of one piece of work. Help
    // has to move the time in the queue and in the line, or the two would show different times.
    stackInfo& research = world->queues[30009];
    research.type = 9;
    research.uuid = "30009";
    research.key = "305";
    ScienceCellInfo line;
    line.coolDown = 10;
    world->scienceInfo.lines[3] = line;

    DseAlliancePush given = push(AlliancePushOp::HelpReceived);
    ExAlnHelp& help = *given.mutable_help();
    help.set_senderid("10");
    help.set_queueid(30009);
    help.set_updatetime(1500);
    help.set_queuetype(9);
    deliver(given);
    EXPECT_EQ(research.updateTime, 1500) << "no helper's name: no tip, but the time moves";
    EXPECT_EQ(world->scienceInfo.lines[3].coolDown, 1500) << "key 305 is research 3";
    EXPECT_EQ(count("rv_notify_look_into_time"), 1);
    EXPECT_EQ(count("msg_alliance_help_one_num"), 1);
    EXPECT_EQ(count("msg_alliance_help_num_change"), 1);
    // Counted from the end because the help dictionary came with the last but one notification of
    // this push. It has the queue's id but no isValid entry, unlike a new request.
    const auto* given_ = dynamic_cast<engine::Dictionary*>(objects[posts.size() - 2].get());
    EXPECT_EQ(given_->valueForKey("queueId").getString(), "30009");
    EXPECT_FALSE(given_->objectForKey("isValid"));

    // A queue of type 0 has a building's id as its key, here 415000100, which leads to the
    // building whose timer must fall from 9000 to 1500 along with the queue's.
    stackInfo& building = world->queues[20000];
    building.type = 0;
    building.uuid = "20000";
    building.key = "415000100";
    world->buildings[415000100].updateTime = 9000;
    help.set_queueid(20000);
    help.set_queuetype(0);
    help.set_name("Osric");
    deliver(given);
    EXPECT_EQ(building.updateTime, 1500);
    EXPECT_DOUBLE_EQ(world->buildings[415000100].updateTime, 1500.0) << "the building's timer moves too";
    EXPECT_EQ(count("rv_notify_look_into_time"), 2);

    // With an unknown queue there is no time to move, so the timer notification stays at two,
    // while the help notification has now come for all three pushes.
    help.set_queueid(404);
    deliver(given);
    EXPECT_EQ(count("rv_notify_look_into_time"), 2) << "no such queue: no timer";
    EXPECT_EQ(count("msg_alliance_help_one_num"), 3);
}

TEST_F(AlliancePushes, AnotherMembersRequestUsedUpLowersTheBadgeButNeverBelowZero)
{
    struct Case {
        int badge;
        int now;
        int max;
        int after;
    };
    // A request is used up when its count reaches the maximum. At 5 of 5 a badge of 1 falls to 0
    // and a badge of 0 stays there; at 2 of 5 a badge of 3 is left alone.
    for (const Case& c : {Case{1, 5, 5, 0}, Case{0, 5, 5, 0}, Case{3, 2, 5, 3}}) {
        player().alliance.helpCount = c.badge;
        PushUnionHelpUpdate::handleResponse(
            dict({{"senderId", "11"}, {"nowCount", std::to_string(c.now)}, {"maxCount", std::to_string(c.max)}}));
        EXPECT_EQ(player().alliance.helpCount, c.after) << c.badge << " " << c.now << "/" << c.max;
    }
}

TEST_F(AlliancePushes, ANewLeaderRaisesThePlayerOnlyWhenItIsThePlayer)
{
    member("31");
    player().alliance.rank = 4;
    // The keys are spelled as the handler reads them; another spelling would leave the leader's
    // name unset. The id "12" is not the player's, so the rank stays at 4.
    PushUnionLeaderTrans::handleResponse(dict({{"learderUid", "12"}, {"learderName", "Ysolde"}}));
    EXPECT_EQ(player().alliance.rank, 4);
    EXPECT_EQ(player().alliance.leaderName, "Ysolde");
    DseAlliancePush transfer = push(AlliancePushOp::LeaderChanged);
    transfer.mutable_alliance()->mutable_aln()->set_leaderid("10");
    transfer.mutable_alliance()->mutable_aln()->set_uesrcnt(9);
    deliver(transfer);
    // The new leader's id equals the player's "10", which lifts the rank from 4 to 5. The member
    // count in the same push is taken over as well.
    EXPECT_EQ(player().alliance.rank, 5);
    EXPECT_EQ(player().alliance.leaderUid, "10");
    EXPECT_EQ(player().alliance.curMember, 9);
}

TEST_F(AlliancePushes, TheWarCountAndARallySpeedUp)
{
    // Without the entry "n" there is no count to store, so an empty dictionary is treated like
    // null and nobody is notified.
    PushUnionCnt::handleResponse(dict({}));
    PushUnionCnt::handleResponse(nullptr);
    EXPECT_TRUE(posts.empty());
    PushUnionCnt::handleResponse(dict({{"n", "3"}}));
    EXPECT_EQ(player().alliance.militaryNum, 3);
    engine::Dictionary* march = dict({{"uuid", "88"}});
    PushUnionMarchSpd::handleResponse(march);
    PushUnionMarchSpd::handleResponse(nullptr);
    // Two entries in all: the calls with null added none.
    EXPECT_EQ(posts,
              (std::vector<std::string>{"msg_change_alliance_military_num", "msg_change_alliance_team_arrive_time"}));
    // The listener gets the very dictionary that was handed in, compared by address and not by
    // content.
    EXPECT_EQ(objects.back().get(), march);
}

} // namespace
} // namespace testing_popup
