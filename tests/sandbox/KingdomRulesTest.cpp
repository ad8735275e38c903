// The kingdom's government on the wire: the officers' list with its holders, the king's appointments, gifts,
// abdication and rename, and the refusals of a sender who is not king, a target who is no player, an office in its
// cool-down and a gift given up, against small tables.
#include "SandboxRulesFixture.h"

#include "DceWorldOpt.pb.h"
#include "DseWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

namespace sandbox::test {
namespace {

constexpr int64_t kStart = 1'700'000'000;
constexpr int32_t kKing = 1800;
constexpr int32_t kChancellor = 1801;
constexpr int32_t kGift = 1860;

// Fixture with two players: the king is connected and sends all requests through ask(), while the
// subject merely has an account and serves as target. Nobody holds the throne until a test calls
// crown().
class KingdomRules : public SandboxRulesTest {
protected:
    void SetUp() override
    {
        makeContent("kingdom");
        now = kStart;
        // office_cd is the cool-down in seconds. The throne has none, and the two other offices
        // have an hour each.
        write("appoint", R"(<row id="1800" office_cd="0"/><row id="1801" office_cd="3600"/>
<row id="1809" office_cd="3600"/>)");
        // gift_num is the number of copies: the first gift can be given once, the second twice.
        write("king_gift", R"(<row id="1860" gift_num="1"/><row id="1861" gift_num="2"/>)");
        startServer(Start::Veteran);
        subject = signInOverHttp(*server, "Subject")["uid"];
        king = enterAs("King");
    }

    // Puts the player on the throne by writing to the world directly, without a request, so tests
    // can start with a king. The key "1800" is the office kKing.
    void crown(const std::string& uid)
    {
        server->withWorld([&](World& w) { w.features["kingdom"]["offices"]["1800"] = {{"uid", uid}, {"time", 0}}; });
    }

    // Sends one world request and returns its reply. fill adds the fields that a type needs on top
    // of the type and the server id.
    DseWorldOpt ask(int32_t type, const std::function<void(DceWorldOpt&)>& fill = {})
    {
        DceWorldOpt request;
        request.set_type(type);
        request.set_serverid(1);
        if (fill) {
            fill(request);
        }
        client->send(request);
        // Frames of other kinds may arrive in between and are skipped.
        while (auto frame = client->next()) {
            if (frame->id == kMessageId<DseWorldOpt>) {
                DseWorldOpt message;
                EXPECT_TRUE(message.ParseFromString(frame->body));
                return message;
            }
        }
        // The failure has to be recorded here, as the empty reply returned below could pass for a
        // granted request with ret 0.
        ADD_FAILURE() << "no world reply came";
        return {};
    }

    DseWorldOpt appoint(int32_t office, const std::string& target)
    {
        return ask(WorldOp::AppointOfficer, [&](DceWorldOpt& r) {
            r.set_officeid(office);
            r.set_taruserid(target);
        });
    }

    // An empty string means that the office is listed but vacant, "none" that the list does not
    // contain it.
    static std::string holder(const DseWorldOpt& reply, int32_t office)
    {
        for (const ExOfficeData& entry : reply.office()) {
            if (entry.officeid() == office) {
                return entry.user().userid();
            }
        }
        return "none";
    }

    std::string king;
    std::string subject;
};

TEST_F(KingdomRules, OnlyTheKingActsAndTheTargetMustBeAPlayer)
{
    // Nobody is king yet: every act of the government is refused and changes nothing.
    EXPECT_EQ(appoint(kChancellor, subject).ret(), 1631);
    EXPECT_EQ(ask(WorldOp::GiveKingGift,
                  [&](DceWorldOpt& r) {
                      r.set_giftid(kGift);
                      r.set_taruserid(subject);
                  })
                  .ret(),
              1631);
    EXPECT_EQ(ask(WorldOp::HandOverThrone, [&](DceWorldOpt& r) { r.set_taruserid(subject); }).ret(), 1631);
    EXPECT_EQ(ask(WorldOp::RenameKingdom, [](DceWorldOpt& r) { r.set_countryname("Newmoor"); }).ret(), 1631);
    // Reading the list is open to a player who is not king. It has one entry per row of the
    // appoint table, held or not.
    const DseWorldOpt list = ask(WorldOp::KingdomManagement);
    EXPECT_EQ(list.ret(), 0);
    EXPECT_EQ(list.serverid(), 1) << "the kingdom asked about is echoed";
    EXPECT_EQ(list.office_size(), 3);
    EXPECT_EQ(holder(list, kChancellor), "");

    crown(king);
    EXPECT_EQ(appoint(kChancellor, "no-such-player").ret(), 1632);
    // The throne and an office missing from the table share the code 1633, even for a king with a
    // valid target.
    EXPECT_EQ(appoint(kKing, subject).ret(), 1633) << "the throne is handed over, not appointed";
    EXPECT_EQ(appoint(1999, subject).ret(), 1633);
    EXPECT_EQ(appoint(kChancellor, subject).ret(), 0);
    const DseWorldOpt after = ask(WorldOp::KingdomManagement);
    // The refused appointment to the throne has left the king in place.
    EXPECT_EQ(holder(after, kKing), king);
    EXPECT_EQ(holder(after, kChancellor), subject);
}

TEST_F(KingdomRules, AnOfficeInItsCoolDownIsNotGivenAgain)
{
    crown(king);
    ASSERT_EQ(appoint(kChancellor, subject).ret(), 0);
    // The last second of the cool-down of 3600 still refuses, even though the office would go to
    // the same player.
    now = kStart + 3599;
    EXPECT_EQ(appoint(kChancellor, subject).ret(), 1634);
    now = kStart + 3600;
    // This office was never given, so no cool-down of its own stands in the way. Taking it removes
    // the subject from the chancellor's office, as the list below shows.
    EXPECT_EQ(appoint(1809, subject).ret(), 0) << "another office may be given";
    const DseWorldOpt list = ask(WorldOp::KingdomManagement);
    EXPECT_EQ(holder(list, 1809), subject);
    EXPECT_EQ(holder(list, kChancellor), "") << "a player holds one office";
}

TEST_F(KingdomRules, GiftsAreCountedAgainstTheirCopiesAndListedInTheOrderGiven)
{
    crown(king);
    auto give = [&](int32_t gift) {
        return ask(WorldOp::GiveKingGift,
                   [&](DceWorldOpt& r) {
                       r.set_giftid(gift);
                       r.set_taruserid(subject);
                   })
            .ret();
    };
    EXPECT_EQ(give(1999), 1633);
    EXPECT_EQ(give(kGift), 0);
    // The single copy went with the gift before, so the same request is now refused.
    EXPECT_EQ(give(kGift), 1635);
    // A minute's distance gives the two gifts different times, so the entry's own time can be
    // checked.
    now = kStart + 60;
    EXPECT_EQ(give(1861), 0);
    const DseWorldOpt list = ask(WorldOp::KingGifts);
    ASSERT_EQ(list.gift_size(), 2);
    // The client shows the last entry at the top of the history, so the newest comes last.
    EXPECT_EQ(list.gift(0).giftid(), kGift);
    EXPECT_EQ(list.gift(1).giftid(), 1861);
    EXPECT_EQ(list.gift(1).time(), kStart + 60);
    EXPECT_EQ(list.gift(0).user().userid(), subject);
    EXPECT_EQ(list.gift(0).kingid(), king);
}

TEST_F(KingdomRules, TheKingRenamesOnceAndHandsTheThroneOver)
{
    crown(king);
    // A name of four letters is refused, and the refusal does not use up the one rename: the next
    // request succeeds.
    EXPECT_EQ(ask(WorldOp::RenameKingdom, [](DceWorldOpt& r) { r.set_countryname("Moor"); }).ret(), 1637);
    const DseWorldOpt renamed = ask(WorldOp::RenameKingdom, [](DceWorldOpt& r) {
        r.set_countryname("Newmoor");
        r.set_flagid(9502);
    });
    EXPECT_EQ(renamed.ret(), 0);
    EXPECT_EQ(renamed.regionname(), "Newmoor");
    EXPECT_EQ(renamed.flagid(), 9502);
    // This name is longer than the accepted one, so the refusal comes from the earlier rename and
    // not from its length.
    EXPECT_EQ(ask(WorldOp::RenameKingdom, [](DceWorldOpt& r) { r.set_countryname("Othermoor"); }).ret(), 1636);
    EXPECT_EQ(ask(WorldOp::KingdomManagement).regionname(), "Newmoor");

    EXPECT_EQ(ask(WorldOp::HandOverThrone, [&](DceWorldOpt& r) { r.set_taruserid(subject); }).ret(), 0);
    EXPECT_EQ(holder(ask(WorldOp::KingdomManagement), kKing), subject);
    // The request goes out on the former king's connection, which is still open, so the right is
    // checked against the current holder of the throne.
    EXPECT_EQ(appoint(kChancellor, subject).ret(), 1631) << "the former king has no rights left";

    // The snapshot tells a player the office held.
    WireClient again(server->info().gamePort);
    // The subject had no connection until now; the login snapshot carries the new office.
    EXPECT_EQ(again.enter(subject).lord().officeid(), kKing);
}

} // namespace
} // namespace sandbox::test
