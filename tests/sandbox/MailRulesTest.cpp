// The mailbox rules on the wire: the veteran's invitation comes from a neighbours' alliance that really invited the
// player, carries its lines, opens as a conversation by its id and can be accepted.
#include "SandboxClient.h"

#include "DceAllianceOpt.pb.h"
#include "DceInit.pb.h"
#include "DceMailOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAuthState.pb.h"
#include "DseMailOpt.pb.h"
#include "RequestOperations.h"

#include <atomic>

namespace sandbox::test {
namespace {

constexpr int64_t kStart = 1'700'000'000;
// Both this and the group below are 0 but belong to different fields: this one is compared with a
// mail's type, the group is sent in a request.
constexpr int32_t kConversation = 0;
constexpr int32_t kPersonalGroup = 0;
constexpr int32_t kInvitationCard = 1;

// Signs in a veteran and empties the link before each test, so that a test body starts with the
// mailbox filled and nothing left to read.
class MailRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options o;
        o.credential = kCredential;
        o.contentDir = std::string(RV_TEST_BUILD_DIR) + "/content";
        o.start = Start::Veteran;
        // Reads the fixture's atomic, so the clock may be asked from another thread than the
        // test's.
        o.clock = [this] { return now.load(); };
        o.log = [](std::string_view) {};
        server = std::make_unique<Server>(std::move(o));
        server->start();
        player = std::make_unique<WireClient>(server->info().gamePort);
        uid = signInOverHttp(*server, "Rolf")["uid"].get<std::string>();
        player->auth(uid);
        EXPECT_TRUE(player->expect<DseAuthState>().pass());
        // The mailbox of a start is filled with the login snapshot.
        player->send(DceInit{});
        // Reads away the snapshot and its pushes until 200 ms pass in silence.
        while (player->next(std::chrono::milliseconds(200))) {
        }
    }

    // Returns the first message of type M and drops the others before it, so a push between
    // request and reply does no harm. If the link falls silent first, it records a failure and
    // returns an empty message; the test then goes on, which is why callers assert sizes before
    // they index.
    template <class M>
    M await()
    {
        while (auto frame = player->next()) {
            if (frame->id == kMessageId<M>) {
                M message;
                EXPECT_TRUE(message.ParseFromString(frame->body));
                return message;
            }
        }
        ADD_FAILURE() << "no message " << kMessageId<M>;
        return M{};
    }

    // Operation 11 with a group returns the page that the tests search; operation 14 with a mail
    // id returns that one mail. Fields an operation has no use for stay 0.
    DseMailOpt mailOp(int type, int32_t group = 0, int32_t mailId = 0)
    {
        DceMailOpt request;
        request.set_type(type);
        request.set_mailgroup(group);
        request.set_mailid(mailId);
        player->send(request);
        return await<DseMailOpt>();
    }

    // Declared before the server, whose clock callback reads it, so it is destroyed after the
    // server.
    std::atomic<int64_t> now{kStart};
    std::unique_ptr<Server> server;
    // Declared after the server, so the client's link goes away first.
    std::unique_ptr<WireClient> player;
    std::string uid;
};

TEST_F(MailRules, TheInvitationComesFromARealAllianceWithItsLinesAndCanBeAccepted)
{
    // A conversation from the inviting leader, already read, whose last line is the card.
    const DseMailOpt page = mailOp(11, kPersonalGroup);
    // Points into the page, which has to stay alive and unchanged for as long as the pointer is
    // used.
    const ExMail* invitation = nullptr;
    for (const ExMail& m : page.mail()) {
        // The size check has to come first: for a conversation without lines the index below would
        // be -1.
        if (m.type() == kConversation && m.chatmail().content_size() > 0 &&
            m.chatmail().content(m.chatmail().content_size() - 1).mail4chattype() == kInvitationCard) {
            invitation = &m;
        }
    }
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(invitation->unread(), 0);
    const ExMail4Chat& chat = invitation->chatmail();
    // One written line and the card make two, the least that an invitation with a message can
    // have.
    ASSERT_GE(chat.content_size(), 2);
    EXPECT_FALSE(chat.content(0).chat().content().empty()) << "a line before the card";
    const ExMail4ChatData& card = chat.content(chat.content_size() - 1);
    EXPECT_EQ(card.mail4chattype(), kInvitationCard);
    // The card's leader is also the other side of the conversation, so the letter really comes
    // from the alliance it invites to.
    EXPECT_EQ(card.aln().leadername(), chat.frdname());
    EXPECT_FALSE(card.aln().base().name().empty());

    // By its id it opens as a conversation.
    const DseMailOpt opened = mailOp(14, 2, invitation->id());
    ASSERT_EQ(opened.mail_size(), 1);
    EXPECT_EQ(opened.mail(0).id(), invitation->id());

    DceAllianceOpt accept;
    accept.set_type(AllianceOp::AcceptInvitation);
    accept.set_allianceid(card.aln().id());
    // The request names both the alliance and the mail that holds its card.
    accept.set_mailid(invitation->id());
    player->send(accept);
    const DseAllianceOpt joined = await<DseAllianceOpt>();
    EXPECT_EQ(joined.ret(), 0) << "the alliance invited the player";
    // Compares the alliance joined with the one on the card, as a return code of 0 alone would not
    // show which it was.
    EXPECT_EQ(joined.selfaln().aln().base().name(), card.aln().base().name());
    EXPECT_TRUE(server->unknownRequests().empty());
}

TEST_F(MailRules, AnAnswerToTheNeighboursLetterJoinsItsConversation)
{
    // The operation serves for answers too: with the id of an existing mail the text is added to
    // that conversation.
    constexpr int kSendNew = 1;
    const DseMailOpt page = mailOp(11, kPersonalGroup);
    const ExMail* letter = nullptr;
    for (const ExMail& m : page.mail()) {
        // The last conversation on the page wins; the test needs any one that can be answered.
        if (m.type() == kConversation) {
            letter = &m;
        }
    }
    ASSERT_NE(letter, nullptr);
    // Taken before the answer. With 2 lines now, the conversation must have 3 afterwards and the
    // answer must stand at index 2.
    const int lines = letter->chatmail().content_size();

    DceMailOpt answer;
    answer.set_type(kSendNew);
    answer.set_mailid(letter->id());
    answer.set_taruserid(letter->chatmail().frdid());
    answer.set_tarusername(letter->chatmail().frdname());
    answer.set_contents("We will ride with you.");
    player->send(answer);
    const DseMailOpt sent = await<DseMailOpt>();
    EXPECT_EQ(sent.ret(), 0) << "a neighbour's letter can be answered";
    ASSERT_EQ(sent.mail_size(), 1);
    // The same id shows that the answer joined the conversation and opened no new one.
    EXPECT_EQ(sent.mail(0).id(), letter->id());

    const DseMailOpt opened = mailOp(14, 2, letter->id());
    ASSERT_EQ(opened.mail_size(), 1);
    const ExMail4Chat& chat = opened.mail(0).chatmail();
    ASSERT_EQ(chat.content_size(), lines + 1);
    EXPECT_EQ(chat.content(lines).chat().content(), "We will ride with you.");
    EXPECT_EQ(chat.content(lines).userid(), uid);

    // A stranger who never wrote is still no one to write to.
    answer.set_mailid(0);
    // The request is used again with its text still set, so only the mail id of 0 and the
    // addressee differ from the one accepted above.
    answer.set_taruserid("neighbour-Nobody");
    answer.set_tarusername("Nobody");
    player->send(answer);
    EXPECT_EQ(await<DseMailOpt>().ret(), 1903);
}

// The briefing rows read the unread-entry count, which the list sends beside the mail's own unread mark.
TEST_F(MailRules, TheBriefingListCountsTheUnreadEntriesOfEachReport)
{
    constexpr int kBriefingList = 16;
    constexpr int kMarkBriefingRead = 26;
    constexpr int32_t kBattle = 6;
    constexpr int32_t kGathering = 5;
    // Lists or marks the reports of one mail type and waits for the reply, so a change is done
    // before the next call is sent.
    const auto briefings = [&](int op, int32_t mailType) {
        DceMailOpt request;
        request.set_type(op);
        request.set_mailtype(mailType);
        player->send(request);
        return await<DseMailOpt>();
    };
    const DseMailOpt battles = briefings(kBriefingList, kBattle);
    // Guards the reads of the first mail below.
    ASSERT_GE(battles.mail_size(), 1);
    EXPECT_EQ(battles.mail(0).unread(), 1);
    EXPECT_EQ(battles.mail(0).unreadreport(), 1);
    // The rows place a combatant by the city of its summary.
    ASSERT_GE(battles.mail(0).battlemail().atkplayer_size(), 1);
    const ExFightUser& attacker = battles.mail(0).battlemail().atkplayer(0);
    EXPECT_NE(attacker.user().pos(), 0);
    // The position is sent twice, in the combatant and in its user summary, and the two must
    // agree.
    EXPECT_EQ(attacker.user().pos(), attacker.pos());
    const DseMailOpt gatherings = briefings(kBriefingList, kGathering);
    ASSERT_GE(gatherings.mail_size(), 1);
    // The count follows the entries and not the mails: one unread gathering with 3 entries must
    // report 3.
    EXPECT_EQ(gatherings.mail(0).unreadreport(), gatherings.mail(0).resourcemail().content_size())
        << "every entry of an unread gathering is new";

    // The reply is of no interest, but waiting for it puts the marking before the second list.
    briefings(kMarkBriefingRead, kBattle);
    const DseMailOpt read = briefings(kBriefingList, kBattle);
    ASSERT_GE(read.mail_size(), 1);
    EXPECT_EQ(read.mail(0).unreadreport(), 0);
}

} // namespace
} // namespace sandbox::test
