// The chat rules on the wire, with three players signed in: who a line reaches, history pages, the block list and
// the alliance channel; and the translation endpoint.
#include "SandboxClient.h"

#include "sandbox/Rules.h"

#include "DceBanUserChat.pb.h"
#include "DceChat.pb.h"
#include "DceChatRecord.pb.h"
#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseBanUserChat.pb.h"
#include "DseChat.pb.h"
#include "DseChatReord.pb.h"
#include "DseInit.pb.h"
#include "DsePushChat.pb.h"

#include <httplib.h>

#include <array>
#include <atomic>

namespace sandbox::test {
namespace {

// Sends chat lines from three signed-in players and checks what arrives on each link. say(), ban()
// and history() each send one request and wait in reply(), which stores the pushed lines it meets
// in the player's `pushed` list. heard() then reads until the link is quiet and hands over the
// stored lines with the new ones, so a line that overtakes a reply isn't lost. Lines stay stored
// until heard() is called, so a test that counts them must first clear what earlier steps left.
constexpr int64_t kStart = 1'800'000'000;
/// A chat type of this test alone: it puts the sender into the alliance named by `randomid`.
constexpr int kJoinAlliance = 99;
// A link silent for this long counts as having nothing more to say. Each drain() and heard() waits
// it out once, so a larger value slows every test and a smaller one may miss late lines.
constexpr auto kQuiet = std::chrono::milliseconds(300);

// One login rather than one player: signing in twice with the same uid gives two of these, each
// with its own link. The snapshot is the state at login and isn't refreshed afterwards.
struct Signed {
    std::string uid;
    std::unique_ptr<WireClient> link;
    DseInit snapshot;
    /// Pushed lines read while waiting for a reply.
    std::vector<ExChatInfo> pushed;
};

/// Takes the pushed lines of a frame; false for a frame of another message.
bool takePush(Signed& s, const ServerFrame& frame)
{
    // A frame that isn't a push is left untouched, and the caller decides what to do with it.
    if (frame.id != kMessageId<DsePushChat>) {
        return false;
    }
    DsePushChat push;
    EXPECT_TRUE(push.ParseFromString(frame.body));
    s.pushed.insert(s.pushed.end(), push.infos().begin(), push.infos().end());
    return true;
}

/// The next reply of type M, keeping the pushed lines that come before it.
template <class M>
M reply(Signed& s)
{
    M message;
    while (auto frame = s.link->next()) {
        if (!takePush(s, *frame)) {
            // While a reply is awaited only pushed lines may come before it; any other message
            // fails the test here.
            EXPECT_EQ(frame->id, kMessageId<M>);
            EXPECT_TRUE(message.ParseFromString(frame->body));
            return message;
        }
    }
    ADD_FAILURE() << "no reply " << kMessageId<M>;
    return message;
}

// Each test gets a fresh server and the players Ada, Bram and Cora at places 0, 1 and 2 of
// `players`.
class ChatRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options o;
        o.credential = kCredential;
        o.start = Start::New;
        // The clock reads the fixture through `this`, so `now` must outlive the server.
        o.clock = [this] { return now.load(); };
        o.log = [](std::string_view) {};
        // The flag is copied while SetUp runs, so a derived fixture must set it before then, in
        // its constructor.
        o.neighbours = talkingNeighbours;
        o.moreRules = [](Rules& rules) {
            // As the alliance rules keep their members.
            rules.on<DceChat>(kJoinAlliance, [](Context& ctx, const DceChat& req) {
                // Indexing creates the entries that are missing, so the first player to name an
                // alliance founds it and later ones join. The key is the number as text, such as
                // "31".
                nlohmann::json& alliance =
                    ctx.world().features["alliance"]["alliances"][std::to_string(req.randomid())];
                alliance["id"] = req.randomid();
                alliance["members"][ctx.uid()] = 1;
                ctx.reply(DseChat{});
            });
        };
        server = std::make_unique<Server>(std::move(o));
        server->start();
        for (const char* name : {"Ada", "Bram", "Cora"}) {
            players.push_back(signIn(signInOverHttp(*server, name)["uid"]));
        }
    }

    // The link must be authenticated before DceInit is sent. What follows the snapshot is drained,
    // so that the first heard() of a test returns only lines sent after the login.
    Signed signIn(const std::string& uid)
    {
        Signed s{uid, std::make_unique<WireClient>(server->info().gamePort), {}, {}};
        s.link->auth(uid);
        EXPECT_TRUE(s.link->expect<DseAuthState>().pass());
        s.link->send(DceInit{});
        s.snapshot = s.link->expect<DseInit>();
        drain(s);
        return s;
    }

    static void drain(Signed& s)
    {
        // Frames are thrown away here, pushed lines included, whereas heard() keeps those.
        while (s.link->next(kQuiet)) {
        }
    }

    /// Sends a line and answers its result code.
    int32_t say(Signed& s, int type, const std::string& text, int32_t randomId = 0)
    {
        // Type and subtype are both set to the channel. The random id comes back with the pushed
        // line, except for kJoinAlliance, where it names the alliance to join.
        DceChat line;
        line.set_type(type);
        line.set_subtype(type);
        line.set_language(1);
        line.set_content(text);
        line.set_randomid(randomId);
        s.link->send(line);
        return reply<DseChat>(s).ret();
    }

    /// The pushed lines that reach a player until the link goes quiet.
    static std::vector<ExChatInfo> heard(Signed& s)
    {
        while (auto frame = s.link->next(kQuiet)) {
            // The result is ignored on purpose: frames other than pushes are dropped.
            takePush(s, *frame);
        }
        // The exchange empties the store, so the next call returns only lines that came later.
        return std::exchange(s.pushed, {});
    }

    DseBanUserChat ban(Signed& s, int type, const std::string& target)
    {
        // Type 1 puts the target on the block list and type 2 takes him off it.
        DceBanUserChat request;
        request.set_type(type);
        request.set_taruid(target);
        s.link->send(request);
        return reply<DseBanUserChat>(s);
    }

    DseChatRecord history(Signed& s, int type, int start, int end)
    {
        // Both ends of the range are included and 0 is the newest line, so 0 to 19 asks for twenty
        // lines.
        DceChatRecord request;
        request.set_type(type);
        request.set_startindex(start);
        request.set_endindex(end);
        s.link->send(request);
        return reply<DseChatRecord>(s);
    }

    // Atomic, because the test moves the time while the server may be reading it. Members are
    // destroyed in reverse order, so the links go first, then the server, and the clock it reads
    // goes last.
    std::atomic<int64_t> now{kStart};
    bool talkingNeighbours = false;
    std::unique_ptr<Server> server;
    std::vector<Signed> players;
};

TEST_F(ChatRules, AKingdomLineReachesEveryPlayerOnceWithItsSenderAndRandomId)
{
    Signed& ada = players[0];
    ASSERT_EQ(say(ada, 0, "hello, kingdom", 4242), 0);
    // The sender is among these players, so his own line must come back to him exactly once too.
    for (Signed& p : players) {
        const auto lines = heard(p);
        ASSERT_EQ(lines.size(), 1U) << p.uid;
        EXPECT_EQ(lines[0].content(), "hello, kingdom");
        EXPECT_EQ(lines[0].user().userid(), ada.uid);
        EXPECT_EQ(lines[0].user().nickname(), ada.snapshot.name());
        EXPECT_EQ(lines[0].randomid(), 4242);
        EXPECT_EQ(lines[0].sendtime(), kStart) << "the server's clock";
        EXPECT_EQ(lines[0].language(), 1);
    }
    EXPECT_EQ(say(ada, 0, "   "), -2);
    EXPECT_TRUE(heard(players[1]).empty()) << "a blank line goes nowhere";
}

TEST_F(ChatRules, ABlockedSenderReachesNobodyWhoBlockedHimAndTheListOutlivesTheLogin)
{
    Signed& ada = players[0];
    Signed& bram = players[1];
    EXPECT_EQ(ban(ada, 1, "no such player").ret(), 1703);
    EXPECT_EQ(ban(ada, 1, ada.uid).ret(), 1705);
    const auto blocked = ban(ada, 1, bram.uid);
    ASSERT_EQ(blocked.ret(), 0);
    EXPECT_EQ(blocked.type(), 1);
    EXPECT_EQ(blocked.user().nickname(), bram.snapshot.name());

    now += 60;
    ASSERT_EQ(say(bram, 0, "can you hear me"), 0);
    EXPECT_TRUE(heard(ada).empty());
    EXPECT_EQ(heard(players[2]).size(), 1U);
    EXPECT_EQ(heard(bram).size(), 1U) << "the sender hears his own line";
    // The block also filters the history Ada is shown. The line itself is kept, as Cora's page
    // proves.
    EXPECT_EQ(history(ada, 0, 0, 19).infos_size(), 0);
    EXPECT_EQ(history(players[2], 0, 0, 19).infos_size(), 1);

    // A new login is needed because the block list is read from the snapshot. From here on the
    // test listens on this link, not on the old one.
    Signed again = signIn(ada.uid);
    ASSERT_EQ(again.snapshot.banuserlist_size(), 1);
    EXPECT_EQ(again.snapshot.banuserlist(0).userid(), bram.uid);

    EXPECT_EQ(ban(again, 2, players[2].uid).ret(), 1704) << "not on the list";
    EXPECT_EQ(ban(again, 2, bram.uid).ret(), 0);
    ASSERT_EQ(say(bram, 0, "now?"), 0);
    // Exactly one line: what was said during the block isn't delivered afterwards.
    EXPECT_EQ(heard(again).size(), 1U);
}

TEST_F(ChatRules, HistoryPagesCountFromTheNewestLineAndListItFirst)
{
    Signed& ada = players[0];
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(say(ada, 0, "line " + std::to_string(i)), 0);
        now += 1;
    }
    const auto first = history(ada, 0, 0, 19);
    ASSERT_EQ(first.ret(), 0);
    ASSERT_EQ(first.infos_size(), 20);
    EXPECT_EQ(first.infos(0).content(), "line 24");
    EXPECT_EQ(first.infos(19).content(), "line 5");
    const auto second = history(ada, 0, 20, 39);
    ASSERT_EQ(second.infos_size(), 5) << "a short page: nothing older";
    EXPECT_EQ(second.infos(4).content(), "line 0");
}

TEST_F(ChatRules, TheAllianceChannelIsForTheSendersAllianceAlone)
{
    Signed& ada = players[0];
    // Without an alliance both sending and reading answer 1702, while an unknown channel answers
    // 1701.
    EXPECT_EQ(say(ada, 2, "anyone?"), 1702);
    EXPECT_EQ(history(ada, 2, 0, 19).ret(), 1702);
    EXPECT_EQ(say(ada, 7, "no such channel"), 1701);

    // Ada and Bram share alliance 31 and Cora is alone in 32. The joining requests only get a
    // reply and leave no line, so the history below holds just "to arms".
    ASSERT_EQ(say(ada, kJoinAlliance, "", 31), 0);
    ASSERT_EQ(say(players[1], kJoinAlliance, "", 31), 0);
    ASSERT_EQ(say(players[2], kJoinAlliance, "", 32), 0);
    ASSERT_EQ(say(ada, 2, "to arms"), 0);
    const auto bram = heard(players[1]);
    ASSERT_EQ(bram.size(), 1U);
    EXPECT_EQ(bram[0].alliancedata().id(), 31);
    EXPECT_TRUE(heard(players[2]).empty()) << "another alliance";
    EXPECT_EQ(history(players[1], 2, 0, 19).infos_size(), 1);
    EXPECT_EQ(history(players[2], 2, 0, 19).infos_size(), 0);
}

TEST_F(ChatRules, TheTranslationEndpointAnswersInTheShapeTheClientReads)
{
    httplib::Client http(server->httpUrl());
    // The form's q decodes to Good "day" with its quotes, which tests that the answer escapes
    // them.
    const auto reply =
        http.Post("/translate_a/single", "client=t&sl=auto&tl=fr&dt=t&ie=UTF-8&oe=UTF-8&source=btn&q=Good%20%22day%22",
                  "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // Compared as text, because the empty places between the commas aren't valid JSON and a strict
    // parser would reject them.
    EXPECT_EQ(reply->body, R"([[["[fr] Good \"day\"","Good \"day\"","",""]],,"en",,,,[["en"]]])");
    EXPECT_EQ(http.Post("/translate_a/single", "client=t", "application/x-www-form-urlencoded")->status, 400);
}

/// With the neighbours acting on the clock, they talk in the kingdom channel.
class ChatNeighbours : public ChatRules {
protected:
    // Set in the constructor because googletest runs it before SetUp, where the base class reads
    // the flag.
    ChatNeighbours() { talkingNeighbours = true; }
};

TEST_F(ChatNeighbours, ANeighbourTalksOnceAGapAndABlockSilencesHim)
{
    server->setOwnTicks(true);
    Signed& ada = players[0];
    // Clears whatever the neighbours said before the test began to move the clock.
    heard(ada);
    now += 45;
    server->tick();
    const auto first = heard(ada);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].type(), 0);
    const std::string neighbour = first[0].user().userid();
    EXPECT_FALSE(neighbour.empty());
    EXPECT_FALSE(first[0].user().nickname().empty());
    // A second tick at the same time must add nothing: it is the clock that lets a neighbour
    // speak, not the number of ticks.
    server->tick();
    EXPECT_TRUE(heard(ada).empty()) << "one line a gap";
    EXPECT_GE(history(players[1], 0, 0, 19).infos_size(), 1) << "the line stays in the history";
    // Empties Bram's store, so that the final count of 4 covers only the loop below.
    heard(players[1]);

    const DseBanUserChat blocked = ban(ada, 1, neighbour);
    EXPECT_EQ(blocked.ret(), 0) << "a talking neighbour can be blocked";
    EXPECT_EQ(blocked.user().nickname(), first[0].user().nickname());
    // Four steps of 45 seconds give four lines, whoever speaks them.
    for (int i = 0; i < 4; ++i) {
        now += 45;
        server->tick();
    }
    // This loop would also pass on an empty list. Bram's four lines are the proof that the
    // neighbours did go on talking.
    for (const ExChatInfo& line : heard(ada)) {
        EXPECT_NE(line.user().userid(), neighbour) << "a blocked neighbour is not heard";
    }
    EXPECT_EQ(heard(players[1]).size(), 4U);
}

} // namespace
} // namespace sandbox::test
