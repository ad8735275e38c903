// The alliance rules on the wire, with two players: founding, the list and search, applying and joining, ranks and
// leadership, help asked and given, the comment board and its bans, leaving and dissolving, the fortress rewards,
// territory, and the membership in the login snapshot. What happens to a member reaches that member as a push.
#include "SandboxClient.h"

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"

#include "DceAllianceMap.pb.h"
#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DceReward.pb.h"
#include "DceSimpleRank.pb.h"
#include "DseAllianceMap.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAlliancePush.pb.h"
#include "DseAuthState.pb.h"
#include "DseBaseModify.pb.h"
#include "DseInit.pb.h"
#include "DseMailPush.pb.h"
#include "DseReward.pb.h"
#include "DseSimpleRank.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sandbox::test {
namespace {

namespace fs = std::filesystem;

// Where the server's clock stands until a test moves it. As time does not run by itself, end times
// can be compared exactly, without a tolerance.
constexpr int64_t kStart = 1'800'000'000;
// The gold that both players hold at the start, as Start::Veteran applies to the whole server;
// prices are checked as what is left of it.
constexpr int64_t kVeteranGold = 10'000;
constexpr int64_t kCreationCost = 200;
/// "alliance_cost" k6.
constexpr int32_t kFreeFoundingLevel = 5;
// These exist before any test founds one, so expected list sizes are written as this number plus
// the test's own alliances.
constexpr int32_t kNeighbourAlliances = 3;
/// A request type of this test alone: it starts an hour's job in the base build slot.
constexpr int kStartJob = 99;
// The job's length in seconds. It is long enough that the 60 seconds taken off by one help leave
// it running.
constexpr int kJobSeconds = 3600;

/// A player on the wire, with the pushes that came while it waited for replies.
struct Member {
    std::string uid;
    std::unique_ptr<WireClient> link;
    // Filled by await() with the frames it passes over. Both mailPushes() and alliancePushes()
    // empty it whole, so reading one kind throws away the other.
    std::vector<ServerFrame> pushes;

    /// The next frame of type M; frames of other types are kept as pushes.
    template <class M>
    M await()
    {
        // Frames are matched by type alone, not by request. Two answers of the same type must
        // therefore be fetched one after the other, or the next request gets the older one.
        while (auto frame = link->next()) {
            if (frame->id == kMessageId<M>) {
                M message;
                EXPECT_TRUE(message.ParseFromString(frame->body));
                return message;
            }
            pushes.push_back(*frame);
        }
        ADD_FAILURE() << "no " << kMessageId<M> << " came";
        // The failure does not stop the test, so the caller gets an empty message whose fields
        // hold their defaults.
        return M{};
    }

    // The comma makes the send happen before the wait, and the value of the whole is the reply.
    DseAllianceOpt ask(DceAllianceOpt request) { return (link->send(request), await<DseAllianceOpt>()); }
    DseAllianceOpt ask(int type, int32_t alliance = 0)
    {
        DceAllianceOpt request;
        request.set_type(type);
        request.set_allianceid(alliance);
        return ask(request);
    }
    // Names a player instead of an alliance; the officer's own alliance is then the one meant. The
    // rank matters to ChangeRank and stays 0 elsewhere.
    DseAllianceOpt aimAt(int type, const std::string& target, int32_t rank = 0)
    {
        DceAllianceOpt request;
        request.set_type(type);
        request.set_taruserid(target);
        request.set_tarrank(rank);
        return ask(request);
    }

    /// The mails pushed so far, and forgets every push.
    std::vector<ExMail> mailPushes()
    {
        // Ends after 200 ms without a frame. The wait starts anew with each frame, so a burst is
        // taken in whole, and a call with nothing to read still costs those 200 ms.
        while (auto frame = link->next(std::chrono::milliseconds(200))) {
            pushes.push_back(*frame);
        }
        std::vector<ExMail> found;
        for (const ServerFrame& frame : pushes) {
            DseMailPush push;
            // The id is compared first, so that a body is parsed only as the message it was sent
            // as.
            if (frame.id == kMessageId<DseMailPush> && push.ParseFromString(frame.body)) {
                found.push_back(push.mail());
            }
        }
        pushes.clear();
        return found;
    }

    /// The alliance pushes received so far, and forgets them.
    std::vector<DseAlliancePush> alliancePushes()
    {
        // Let what is on its way arrive.
        while (auto frame = link->next(std::chrono::milliseconds(200))) {
            pushes.push_back(*frame);
        }
        std::vector<DseAlliancePush> found;
        for (const ServerFrame& frame : pushes) {
            if (frame.id == kMessageId<DseAlliancePush>) {
                found.emplace_back().ParseFromString(frame.body);
            }
        }
        // Forgetting them lets the next call count only what came since. Tests also call this for
        // that effect alone, before the step whose pushes they count.
        pushes.clear();
        return found;
    }
};

class AllianceRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        content = fs::temp_directory_path() / fmt::format("rv-sandbox-alliance-{}", ::getpid());
        // The stream below is a temporary: the file is flushed and closed when that statement
        // ends, before the server is built with this directory as its content.
        fs::create_directories(content / "xmlData");
        // Rank 4 recruits, expels and bans; rank 3 recruits; ranks 1 and 2 do none of these.
        std::ofstream(content / "xmlData" / "union_rights.xml")
            << "<Group name=\"union_rights\"><row id=\"7101\"/><row id=\"7102\"/>"
               "<row id=\"7103\" union_recruit=\"1\"/>"
               "<row id=\"7104\" union_recruit=\"1\" kick_off=\"1\" message_block=\"1\" up_rank=\"1\" down_rank=\"1\"/>"
               "</Group>";
        Options o;
        o.credential = kCredential;
        o.start = Start::Veteran;
        o.contentDir = content;
        // Reads the fixture's `now` at each call, so adding to it moves the server's time. The
        // lambda holds `this`, so the server must be gone before the fixture is.
        o.clock = [this] { return now.load(); };
        o.log = [](std::string_view) {};
        o.moreRules = [](Rules& rules) {
            // Fills the queue directly, without cost or conditions, so the help test has a job
            // with known times: start 1,800,000,000 and end 1,800,003,600. The empty reply gives
            // the caller something to wait for.
            rules.on<DceBaseModify>(kStartJob, [](Context& ctx, const DceBaseModify&) {
                Queue* q = ctx.player().queue(QueueId::BaseBuild);
                q->bldType = BuildingType::Farm;
                q->itemId = BuildingType::Farm;
                q->startTime = static_cast<int32_t>(ctx.now());
                q->updateTime = static_cast<int32_t>(ctx.now() + kJobSeconds);
                ctx.reply(DseBaseModify{});
            });
        };
        // The options are moved into the server, so nothing may be set on `o` from here on.
        server = std::make_unique<Server>(std::move(o));
        server->start();
        signIn(founder, "Aldric");
        signIn(joiner, "Brienne");
    }
    // Takes things down against the order of their use: the links close while the server still
    // runs, then the server goes, and its content directory is removed last.
    void TearDown() override
    {
        founder.link.reset();
        joiner.link.reset();
        server.reset();
        fs::remove_all(content);
    }

    // Signs in over HTTP for the uid, authenticates a new link with it and asks for the snapshot.
    // It replaces both `uid` and `link`, so it also serves to log a player in again under the same
    // open id.
    DseInit signIn(Member& member, const std::string& openId)
    {
        member.uid = signInOverHttp(*server, openId)["uid"];
        member.link = std::make_unique<WireClient>(server->info().gamePort);
        member.link->auth(member.uid);
        EXPECT_TRUE(member.link->expect<DseAuthState>().pass());
        member.link->send(DceInit{});
        const DseInit snapshot = member.await<DseInit>();
        // Drops what follows the snapshot until 300 ms pass in silence. Together with the cleared
        // pushes this makes a test count from zero.
        while (member.link->next(std::chrono::milliseconds(300))) {
        }
        member.pushes.clear();
        return snapshot;
    }

    // Writes the level straight into the world, without a job or a price, to put a player on
    // either side of the free founding level.
    void setKeepLevel(const std::string& uid, int32_t level)
    {
        server->withWorld([&](World& world) {
            for (Building& b : world.player(uid)->buildings) {
                if (b.type == BuildingType::Main) {
                    b.level = level;
                }
            }
        });
    }

    /// The founder's alliance, open to anyone or closed; answers its id.
    int32_t found(bool open = true)
    {
        // The name and tag are fixed, so a second call in one test works only once the first
        // alliance has been dissolved.
        DceAllianceOpt request;
        request.set_type(AllianceOp::Create);
        request.mutable_base()->set_name("Ravens");
        request.mutable_base()->set_abbrname("RVN");
        request.mutable_base()->set_recruit(open);
        const DseAllianceOpt reply = founder.ask(request);
        EXPECT_EQ(reply.ret(), 0);
        // A refused founding also fails the check above; an id of 0 stands for no alliance, which
        // is why some callers assert that it is greater.
        return reply.selfaln().aln().id();
    }

    // Atomic because the server's clock reads it while the test may be changing it.
    std::atomic<int64_t> now{kStart};
    fs::path content;
    std::unique_ptr<Server> server;
    Member founder;
    Member joiner;
};

TEST_F(AllianceRules, FoundingChargesItsGoldAndWantsAFreeNameAndTag)
{
    DceAllianceOpt request;
    request.set_type(AllianceOp::Create);
    request.mutable_base()->set_name("Ravens");
    request.mutable_base()->set_abbrname("RV");
    EXPECT_EQ(founder.ask(request).ret(), 1404) << "a tag has three letters";

    // Also shows that the refused attempt took nothing: the name Ravens is still free.
    const int32_t id = found();
    ASSERT_GT(id, 0);
    DseAllianceOpt overview = founder.ask(AllianceOp::Overview);
    EXPECT_EQ(overview.selfaln().rank(), 5);
    EXPECT_EQ(overview.selfaln().aln().base().name(), "Ravens");
    EXPECT_EQ(overview.selfaln().aln().leaderid(), founder.uid);

    // Changes one thing at a time: this tag is free, so the name alone can be the reason for the
    // refusal. Below it is the other way round, with a new name and the founder's tag.
    request.mutable_base()->set_abbrname("RVX");
    EXPECT_EQ(joiner.ask(request).ret(), 1403) << "the name is taken";
    request.mutable_base()->set_name("Crows");
    request.mutable_base()->set_abbrname("RVN");
    EXPECT_EQ(joiner.ask(request).ret(), 1417) << "the tag is taken";
    // The request has neither name nor tag, yet the answer speaks of the membership: that is
    // looked at before the name and tag are.
    EXPECT_EQ(founder.ask(AllianceOp::Create).ret(), 1401) << "one alliance at a time";

    DceAllianceOpt check;
    check.set_type(AllianceOp::CheckName);
    check.mutable_base()->set_name("Ravens");
    // 1 answers that the name is taken, 0 that it is free. The check founds nothing, so Crows can
    // still be used below.
    EXPECT_EQ(joiner.ask(check).namecheckret(), 1);
    check.mutable_base()->set_name("Crows");
    EXPECT_EQ(joiner.ask(check).namecheckret(), 0);

    // Below the free Keep level founding costs its gold; the veteran's Keep is above it.
    setKeepLevel(joiner.uid, kFreeFoundingLevel - 1);
    // The request still carries the name Crows from above. With a Keep of level 4 the joiner pays
    // 200 and keeps 9,800 gold.
    request.mutable_base()->set_abbrname("CRW");
    const DseAllianceOpt created = joiner.ask(request);
    ASSERT_EQ(created.ret(), 0);
    ASSERT_EQ(created.money_size(), 1);
    EXPECT_EQ(created.money(0), kVeteranGold - kCreationCost);
}

TEST_F(AllianceRules, SettingsChangesChargeTheNameTheFlagAndEveryTagAfterTheFirst)
{
    ASSERT_GT(found(), 0);
    // The request carries just the fields that `set` fills in, so a call makes one change and its
    // price can be read from the gold alone.
    auto change = [&](const std::function<void(ExAllianceBase&)>& set) {
        DceAllianceOpt request;
        request.set_type(AllianceOp::ChangeSettings);
        set(*request.mutable_base());
        return founder.ask(request);
    };
    // The gold is the sixth amount in the reply. A reply with fewer amounts gives -1, which
    // matches no expected value, so a missing list cannot pass for the right price.
    auto gold = [](const DseAllianceOpt& reply) { return reply.res_size() > 5 ? reply.res(5) : -1; };
    // Runs along with the expected gold: 10,000, then 9,700 after the second tag, 9,200 after the
    // name and 9,000 after the flag. The checks below lower it inside EXPECT_EQ, which evaluates
    // its arguments once.
    int64_t left = kVeteranGold;

    // Tags take 3 or 4 letters or digits.
    EXPECT_EQ(change([](ExAllianceBase& b) { b.set_abbrname("AB C"); }).ret(), 1404);
    EXPECT_EQ(change([](ExAllianceBase& b) { b.set_abbrname("RAVEN"); }).ret(), 1404);
    DseAllianceOpt reply = change([](ExAllianceBase& b) { b.set_abbrname("RVNS"); });
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(reply.selfaln().aln().base().abbrname(), "RVNS");
    // The two refused tags before it are not counted; otherwise the first valid one would not be
    // free.
    EXPECT_EQ(reply.selfaln().aln().abbrrenamecnt(), 1);
    EXPECT_EQ(gold(reply), left) << "the first new tag is free";
    reply = change([](ExAllianceBase& b) { b.set_abbrname("RVN2"); });
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(gold(reply), left -= 300) << "k2";

    reply = change([](ExAllianceBase& b) { b.set_name("Black Ravens"); });
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(gold(reply), left -= 500) << "k1";
    reply = change([](ExAllianceBase& b) { b.set_icon(2); });
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(gold(reply), left -= 200) << "k3";
    reply = change([](ExAllianceBase& b) { b.set_recruit(false); });
    ASSERT_EQ(reply.ret(), 0);
    EXPECT_EQ(gold(reply), left) << "recruitment costs nothing";
    EXPECT_FALSE(reply.selfaln().aln().base().recruit());

    // Rank titles come as five texts; an empty one keeps that rank's title.
    auto titles = [](const DseAllianceOpt& r) {
        const auto& names = r.selfaln().aln().base().rankname();
        return std::vector<std::string>(names.begin(), names.end());
    };
    reply = change([](ExAllianceBase& b) {
        // The place in the list decides the rank, counted from 1: index 3 titles rank 4, and index
        // 2 in the next request titles rank 3.
        for (const char* title : {"", "", "", "Wardens", ""}) {
            b.add_rankname(title);
        }
    });
    ASSERT_EQ(reply.ret(), 0);
    reply = change([](ExAllianceBase& b) {
        for (const char* title : {"", "", "Knights", "", ""}) {
            b.add_rankname(title);
        }
    });
    ASSERT_EQ(reply.ret(), 0);
    const std::vector<std::string> kept = titles(reply);
    // Makes sure that index 3 exists before it is read.
    ASSERT_GE(kept.size(), 4U);
    EXPECT_EQ(kept[2], "Knights");
    EXPECT_EQ(kept[3], "Wardens") << "an empty title changes nothing";
    EXPECT_EQ(gold(reply), left) << "titles cost nothing";

    // 100 gold is below the 500 that a new name costs. The refusal must leave the old name in
    // place, which the overview then confirms.
    server->withWorld([&](World& world) { world.player(founder.uid)->resource(Resource::Gold) = 100; });
    EXPECT_EQ(change([](ExAllianceBase& b) { b.set_name("Grey Ravens"); }).ret(), 1405) << "too little gold";
    EXPECT_EQ(founder.ask(AllianceOp::Overview).selfaln().aln().base().name(), "Black Ravens");
}

TEST_F(AllianceRules, TheFoundingWindowSendsNoTagAndFoundsForFreeFromTheKeepLevel)
{
    DceAllianceOpt request;
    request.set_type(AllianceOp::Create);
    request.mutable_base()->set_name("Oak Riders");
    request.mutable_base()->set_abbrname("");
    const DseAllianceOpt created = founder.ask(request);
    ASSERT_EQ(created.ret(), 0);
    // The tag is made from the first three letters of Oak Riders, in capitals.
    EXPECT_EQ(created.selfaln().aln().base().abbrname(), "OAK") << "the name's first letters";
    ASSERT_EQ(created.money_size(), 1);
    EXPECT_EQ(created.money(0), kVeteranGold) << "free from the Keep level on";

    // Puts the joiner at level 4, so the same kind of request is no longer free: the price depends
    // on the Keep and not on the missing tag.
    setKeepLevel(joiner.uid, kFreeFoundingLevel - 1);
    request.mutable_base()->set_name("Oak Rangers");
    const DseAllianceOpt second = joiner.ask(request);
    ASSERT_EQ(second.ret(), 0);
    // Oak Rangers would give OAK as well, which the founder's alliance holds, so the third letter
    // gives way to a digit.
    EXPECT_EQ(second.selfaln().aln().base().abbrname(), "OA2") << "a tag nobody holds";
    EXPECT_EQ(second.money(0), kVeteranGold - kCreationCost);
}

TEST_F(AllianceRules, TheListPagesAndTheSearchMatchesNamesAndTags)
{
    const int32_t id = found();
    const DseAllianceOpt list = joiner.ask(AllianceOp::ListPage);
    EXPECT_EQ(list.totalcnt(), 1 + kNeighbourAlliances) << "the neighbours' alliances are there from the start";
    ASSERT_EQ(list.alnlst_size(), 1 + kNeighbourAlliances);
    // The neighbours' alliances were founded first: one of them invited the veteran at the start.
    EXPECT_EQ(list.alnlst(0).leadername(), "Harwick") << "a neighbour without an account leads it";
    EXPECT_GT(list.alnlst(0).power(), 0);
    const auto own =
        std::find_if(list.alnlst().begin(), list.alnlst().end(), [&](const ExAlliance& a) { return a.id() == id; });
    ASSERT_NE(own, list.alnlst().end());
    EXPECT_EQ(own->uesrcnt(), 1);

    DceAllianceOpt search;
    search.set_type(AllianceOp::Search);
    // RV occurs in the tag RVN but not in the name Ravens, so this match comes from the tag, and
    // from a part of it.
    search.set_searchkey("RV");
    EXPECT_EQ(joiner.ask(search).alnlst_size(), 1);
    search.set_searchkey("Owls");
    EXPECT_EQ(joiner.ask(search).totalcnt(), 0);

    const DseAllianceOpt members = joiner.ask(AllianceOp::Members, id);
    ASSERT_EQ(members.liteuser_size(), 1);
    EXPECT_EQ(members.liteuser(0).userid(), founder.uid);
    EXPECT_EQ(members.liteuser(0).alliancerank(), 5);
    // An id that no alliance has is refused, rather than answered with an empty list.
    EXPECT_EQ(joiner.ask(AllianceOp::Members, id + 40).ret(), 1402);

    // A neighbour alliance's members are named and ranked, its leader at the head, though none has an account.
    const DseAllianceOpt theirs = joiner.ask(AllianceOp::Members, list.alnlst(0).id());
    // The roster must agree with the member count that the list shows for the same alliance.
    ASSERT_EQ(theirs.liteuser_size(), list.alnlst(0).uesrcnt());
    int leaders = 0;
    for (const ExLiteUser& user : theirs.liteuser()) {
        EXPECT_FALSE(user.nickname().empty()) << user.userid();
        EXPECT_GT(user.power(), 0) << user.userid();
        EXPECT_EQ(user.allianceid(), list.alnlst(0).id());
        if (user.alliancerank() == 5) {
            ++leaders;
            EXPECT_EQ(user.nickname(), "Harwick");
        } else {
            EXPECT_EQ(user.alliancerank(), 1) << user.userid();
        }
    }
    EXPECT_EQ(leaders, 1);
}

TEST_F(AllianceRules, TheListComesInPagesOfNineCountedFromOne)
{
    joiner.ask(AllianceOp::ListPage);
    server->withWorld([](World& world) {
        // Puts ten alliances straight into the stored state, with nothing but id, name and tag.
        // Their tags run from B0 to B9, which founding would refuse as too short.
        nlohmann::json& alliances = world.features["alliance"]["alliances"];
        for (int32_t id = 100; id < 110; ++id) {
            alliances[std::to_string(id)] = {
                {"id", id}, {"name", "Band " + std::to_string(id)}, {"abbr", "B" + std::to_string(id % 100)}};
        }
    });
    const auto page = [&](int32_t number) {
        DceAllianceOpt request;
        request.set_type(AllianceOp::ListPage);
        request.set_page(number);
        return joiner.ask(request);
    };
    const DseAllianceOpt first = page(0);
    // Ten added and three neighbours make 13: nine on the first page, four on the second and none
    // on the third. The total counts all pages, not the rows sent.
    EXPECT_EQ(first.totalcnt(), 10 + kNeighbourAlliances);
    EXPECT_EQ(first.alnlst_size(), 9);
    EXPECT_EQ(page(1).alnlst(0).id(), first.alnlst(0).id()) << "page 0 reads as the first";
    const DseAllianceOpt second = page(2);
    ASSERT_EQ(second.alnlst_size(), 10 + kNeighbourAlliances - 9);
    // Compares the two rows at the seam, the last of one page and the first of the next, to catch
    // an overlap.
    EXPECT_NE(second.alnlst(0).id(), first.alnlst(8).id());
    EXPECT_EQ(page(3).alnlst_size(), 0);
}

TEST_F(AllianceRules, TheAllianceBoardsRankTheRealAlliancesAndNameTheOwnPlace)
{
    const int32_t id = found();
    DceSimpleRank request;
    // Type 0 is the board by power; type 1, asked for further down, is the one by kills.
    request.set_type(0);
    founder.link->send(request);
    const DseSimpleRank power = founder.await<DseSimpleRank>();
    ASSERT_EQ(power.rank_size(), 1 + kNeighbourAlliances);
    for (int i = 1; i < power.rank_size(); ++i) {
        EXPECT_GE(power.rank(i - 1).score(), power.rank(i).score()) << "best first";
    }
    // Stays 0 unless the alliance is found on the board, so the check after the loop also tells
    // that it is listed at all.
    int32_t own = 0;
    for (const ExRankData& row : power.rank()) {
        if (row.aln().id() == id) {
            own = row.rank();
            EXPECT_EQ(row.aln().leader(), "Aldric");
            EXPECT_GT(row.aln().icon(), 0);
        }
    }
    EXPECT_GT(own, 0);
    EXPECT_EQ(power.selfrank(), own);

    request.set_type(1);
    joiner.link->send(request);
    const DseSimpleRank kills = joiner.await<DseSimpleRank>();
    EXPECT_EQ(kills.rank(0).aln().name(), "Ember Crown") << "the neighbours' kills lead";
    EXPECT_EQ(kills.selfrank(), 0) << "in no alliance";
}

TEST_F(AllianceRules, AClosedAllianceTakesAnApplicantWhenAnOfficerAccepts)
{
    const int32_t id = found(false);
    const DseAllianceOpt applied = joiner.ask(AllianceOp::Join, id);
    ASSERT_EQ(applied.ret(), 0);
    // An alliance id of 0 stands for being in none; the application shows up in its own list
    // instead.
    EXPECT_EQ(applied.selfaln().aln().id(), 0) << "only applied";
    ASSERT_EQ(applied.selfaln().applyallianceid_size(), 1);
    EXPECT_EQ(applied.selfaln().applyallianceid(0), id);

    const DseAllianceOpt applicants = founder.ask(AllianceOp::Applicants);
    ASSERT_EQ(applicants.liteuser_size(), 1);
    EXPECT_EQ(applicants.liteuser(0).userid(), joiner.uid);
    EXPECT_EQ(founder.ask(AllianceOp::Overview).applycount(), 1);
    // The leader finds the application in the mailbox, with the answer card.
    const std::vector<ExMail> mails = founder.mailPushes();
    ASSERT_EQ(mails.size(), 1U);
    EXPECT_EQ(mails[0].type(), 0) << "a conversation from the applicant";
    ASSERT_EQ(mails[0].chatmail().content_size(), 1);
    EXPECT_EQ(mails[0].chatmail().content(0).mail4chattype(), 2);
    EXPECT_EQ(mails[0].chatmail().frdid(), joiner.uid);

    // Nobody with this id has applied. The refusal must leave the real application open, for the
    // next line accepts it.
    EXPECT_EQ(founder.aimAt(AllianceOp::AcceptApplicant, "404").ret(), 1410);
    ASSERT_EQ(founder.aimAt(AllianceOp::AcceptApplicant, joiner.uid).ret(), 0);
    const auto pushes = joiner.alliancePushes();
    ASSERT_EQ(pushes.size(), 1U);
    EXPECT_EQ(pushes[0].type(), AlliancePushOp::Joined);
    EXPECT_EQ(pushes[0].alliance().aln().id(), id);
    EXPECT_EQ(pushes[0].alliance().rank(), 1);
    EXPECT_EQ(joiner.ask(AllianceOp::Overview).selfaln().aln().id(), id);
    // Accepting uses the application up, so it cannot be answered twice.
    EXPECT_EQ(founder.ask(AllianceOp::Applicants).liteuser_size(), 0);
}

TEST_F(AllianceRules, ApplicationsAreWithdrawnAndInvitationsAnswered)
{
    const int32_t id = found(false);
    joiner.ask(AllianceOp::Join, id);
    const DseAllianceOpt withdrawn = joiner.ask(AllianceOp::WithdrawApplication, id);
    ASSERT_EQ(withdrawn.ret(), 0);
    EXPECT_EQ(withdrawn.selfaln().applyallianceid_size(), 0);
    EXPECT_EQ(joiner.ask(AllianceOp::WithdrawApplication, id).ret(), 1410);

    EXPECT_EQ(joiner.ask(AllianceOp::AcceptInvitation, id).ret(), 1411) << "not invited";
    // Throws away the joiner's mails and pushes so far, so that the one mail counted below is the
    // invitation.
    joiner.mailPushes();
    ASSERT_EQ(founder.aimAt(AllianceOp::Invite, joiner.uid).ret(), 0);
    // The invitation reaches the player as a conversation from the officer whose card names the alliance.
    const std::vector<ExMail> mails = joiner.mailPushes();
    ASSERT_EQ(mails.size(), 1U);
    EXPECT_EQ(mails[0].type(), 0);
    EXPECT_EQ(mails[0].chatmail().frdid(), founder.uid);
    ASSERT_EQ(mails[0].chatmail().content_size(), 1);
    EXPECT_EQ(mails[0].chatmail().content(0).mail4chattype(), 1);
    EXPECT_EQ(mails[0].chatmail().content(0).aln().id(), id);
    const DseAllianceOpt accepted = joiner.ask(AllianceOp::AcceptInvitation, id);
    ASSERT_EQ(accepted.ret(), 0);
    EXPECT_EQ(accepted.selfaln().aln().id(), id);
    EXPECT_EQ(accepted.selfaln().aln().uesrcnt(), 2);
    // Nothing has read the founder's pushes since the founding, so these two are all of them, in
    // order of arrival: the application and the new member. The withdrawal and the founder's own
    // invitation add none.
    const auto told = founder.alliancePushes();
    ASSERT_EQ(told.size(), 2U);
    EXPECT_EQ(told[0].type(), AlliancePushOp::RefetchMembers) << "the officers hear of the application";
    EXPECT_EQ(told[1].type(), AlliancePushOp::AllianceChanged);
}

TEST_F(AllianceRules, RanksFollowTheRightsAndTheLeadershipCanBeHandedOn)
{
    const int32_t id = found();
    joiner.ask(AllianceOp::Join, id);
    EXPECT_EQ(founder.alliancePushes().size(), 1U) << "the member count changed";
    EXPECT_EQ(joiner.aimAt(AllianceOp::Expel, founder.uid).ret(), 1406) << "a rank 1 member";
    // ChangeRank refuses 5 even to the leader. A new leader comes from handing over or taking
    // over, which keeps an alliance at one leader.
    EXPECT_EQ(founder.aimAt(AllianceOp::ChangeRank, joiner.uid, 5).ret(), 1406) << "nobody is made leader so";
    const DseAllianceOpt promoted = founder.aimAt(AllianceOp::ChangeRank, joiner.uid, 3);
    ASSERT_EQ(promoted.ret(), 0);
    EXPECT_EQ(promoted.tarrank(), 3);
    // Clears the push about the new rank, so that the hand-over below is counted alone.
    joiner.alliancePushes();

    ASSERT_EQ(founder.aimAt(AllianceOp::HandOverLeadership, joiner.uid).ret(), 0);
    const auto pushes = joiner.alliancePushes();
    ASSERT_EQ(pushes.size(), 1U);
    EXPECT_EQ(pushes[0].type(), AlliancePushOp::LeaderChanged);
    EXPECT_EQ(pushes[0].alliance().aln().leaderid(), joiner.uid);
    // Handing over leaves the old leader at rank 4, which is also the rank from which the
    // take-over is then tried.
    EXPECT_EQ(founder.ask(AllianceOp::Overview).selfaln().rank(), 4);
    EXPECT_EQ(founder.aimAt(AllianceOp::TakeOverLeadership, joiner.uid).ret(), 1414) << "the new leader is here";

    // The new leader expels the old one, who is told.
    ASSERT_EQ(joiner.aimAt(AllianceOp::Expel, founder.uid).ret(), 0);
    // The founder's pushes were last read after the joiner came in. A single one here also means
    // that the founder's own rank change and hand-over were not pushed back to the founder.
    const auto expelled = founder.alliancePushes();
    ASSERT_EQ(expelled.size(), 1U);
    EXPECT_EQ(expelled[0].type(), AlliancePushOp::MembershipEnded);
    EXPECT_EQ(founder.ask(AllianceOp::Overview).selfaln().aln().id(), 0);
}

TEST_F(AllianceRules, LeavingAndDissolving)
{
    const int32_t id = found();
    EXPECT_EQ(joiner.ask(AllianceOp::Leave).ret(), 1205) << "in no alliance";
    joiner.ask(AllianceOp::Join, id);
    founder.alliancePushes();
    // The same request from the joiner succeeds further down; the leader can go only by handing
    // over first or by dissolving.
    EXPECT_EQ(founder.ask(AllianceOp::Leave).ret(), 1407) << "the leader stays while others do";
    EXPECT_EQ(joiner.ask(AllianceOp::Dissolve).ret(), 1406);
    ASSERT_EQ(joiner.ask(AllianceOp::Leave).ret(), 0);
    EXPECT_EQ(founder.alliancePushes().size(), 1U) << "the member count changed";

    // The joiner comes back so that there is a member to be told when the alliance ends.
    joiner.ask(AllianceOp::Join, id);
    ASSERT_EQ(founder.ask(AllianceOp::Dissolve).ret(), 0);
    const auto pushes = joiner.alliancePushes();
    ASSERT_EQ(pushes.size(), 1U);
    EXPECT_EQ(pushes[0].type(), AlliancePushOp::Dissolved);
    // The dissolved alliance has left the list, and its name and tag are free again: the next
    // found() uses the same ones.
    EXPECT_EQ(joiner.ask(AllianceOp::ListPage).totalcnt(), kNeighbourAlliances);

    // The events name who came and went.
    const int32_t second = found();
    joiner.ask(AllianceOp::Join, second);
    joiner.ask(AllianceOp::Leave);
    const DseAllianceOpt events = founder.ask(AllianceOp::Events);
    // Newest first: 4 is the leaving, 3 the joining before it. The founding adds no event, and
    // those of the dissolved alliance do not carry over.
    ASSERT_EQ(events.alnevt_size(), 2);
    EXPECT_EQ(events.alnevt(0).etype(), 4);
    EXPECT_EQ(events.alnevt(1).etype(), 3);
}

TEST_F(AllianceRules, AHelpRequestReachesTheOthersAndHelpingShortensTheJobAndPays)
{
    const int32_t id = found();
    joiner.ask(AllianceOp::Join, id);
    founder.alliancePushes();
    DceBaseModify start;
    start.set_type(kStartJob);
    joiner.link->send(start);
    // Waits for the reply so that the job is in the queue before help is asked for it.
    joiner.await<DseBaseModify>();

    DceBaseModify ask;
    ask.set_type(BaseOp::AskHelp);
    ask.set_queueid(QueueId::BaseBuild);
    joiner.link->send(ask);
    ASSERT_EQ(joiner.await<DseBaseModify>().ret(), 0);
    const auto asked = founder.alliancePushes();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].type(), AlliancePushOp::HelpAsked);
    EXPECT_EQ(asked[0].help().senderid(), joiner.uid);
    EXPECT_EQ(asked[0].help().queueid(), QueueId::BaseBuild);

    const DseAllianceOpt open = founder.ask(AllianceOp::HelpList);
    ASSERT_EQ(open.help_size(), 1);
    EXPECT_EQ(founder.ask(AllianceOp::Overview).helpcount(), 1);
    EXPECT_EQ(joiner.ask(AllianceOp::Overview).helpcount(), 0) << "not one's own";

    ASSERT_EQ(founder.ask(AllianceOp::HelpAll).ret(), 0);
    // HelpAll sends two frames of the same type, the answer and then the reward. ask() took the
    // first, so the second must be fetched here, or the next request would get it as its reply.
    const DseAllianceOpt reward = founder.await<DseAllianceOpt>();
    EXPECT_EQ(reward.type(), AllianceOp::HelpReward);
    ASSERT_EQ(reward.exreward().res_size(), kResourceCount);
    EXPECT_GT(reward.exreward().res(0), 0);
    const auto given = joiner.alliancePushes();
    ASSERT_EQ(given.size(), 1U);
    EXPECT_EQ(given[0].type(), AlliancePushOp::HelpReceived);
    EXPECT_EQ(given[0].help().helpcnt(), 1);
    // One help takes 60 seconds off: 3600 - 60 leaves the end at 3540 seconds after the start.
    EXPECT_EQ(given[0].help().updatetime(), kStart + kJobSeconds - 60) << "a minute off the hour";
    EXPECT_EQ(founder.ask(AllianceOp::HelpList).help_size(), 0) << "helped once already";
    DceAllianceOpt again;
    again.set_type(AllianceOp::HelpOne);
    // Uses the id from the list fetched before the help was given, since the list is empty by now.
    // Helping the same job a second time is refused.
    again.set_helpid(open.help(0).helpid());
    EXPECT_EQ(founder.ask(again).ret(), 1413);
}

TEST_F(AllianceRules, TheCommentBoardAndItsBans)
{
    const int32_t id = found();
    DceAllianceOpt comment;
    comment.set_type(AllianceOp::PostComment);
    comment.set_allianceid(id);
    comment.set_strcontents("Well met");
    // The joiner is in no alliance here: commenting on a board does not need membership.
    ASSERT_EQ(joiner.ask(comment).ret(), 0);
    comment.set_strcontents("And again");
    const DseAllianceOpt posted = joiner.ask(comment);
    ASSERT_EQ(posted.comment_size(), 1) << "a new comment is answered with itself alone";
    EXPECT_EQ(posted.comment(0).content(), "And again");
    EXPECT_EQ(posted.comment(0).alnid(), id);
    const DseAllianceOpt board = joiner.ask(AllianceOp::Comments, id);
    ASSERT_EQ(board.comment_size(), 2);
    EXPECT_EQ(board.comment(0).content(), "And again") << "newest first";

    ASSERT_EQ(founder.aimAt(AllianceOp::BanComment, joiner.uid).ret(), 0);
    const DseAllianceOpt bans = founder.ask(AllianceOp::CommentBanList, id);
    EXPECT_EQ(bans.taralnid(), id);
    ASSERT_EQ(bans.liteuser_size(), 1);
    EXPECT_EQ(bans.liteuser(0).userid(), joiner.uid);
    EXPECT_EQ(joiner.ask(AllianceOp::MayComment, id).enable(), 0);
    EXPECT_EQ(joiner.ask(comment).ret(), 1412);
    // The joiner is refused for being in no alliance, before rank or rights come into it.
    EXPECT_EQ(joiner.aimAt(AllianceOp::BanComment, founder.uid).ret(), 1205) << "only members ban";

    ASSERT_EQ(founder.aimAt(AllianceOp::LiftCommentBan, joiner.uid).ret(), 0);
    EXPECT_EQ(joiner.ask(AllianceOp::MayComment, id).enable(), 1);
    // Still two: the ban did not remove the earlier comments, and the one refused meanwhile was
    // not stored.
    EXPECT_EQ(joiner.ask(AllianceOp::Comments, id).comment_size(), 2);
}

TEST_F(AllianceRules, WarListsFortressRewardsAndTerritory)
{
    // Asked before the founding, the same request that succeeds two lines on is refused for want
    // of an alliance.
    EXPECT_EQ(founder.ask(AllianceOp::Wars).ret(), 1205);
    found();
    EXPECT_EQ(founder.ask(AllianceOp::Wars).ret(), 0);
    EXPECT_EQ(founder.ask(AllianceOp::Reinforcements).reinforceinfo_size(), 0);
    EXPECT_EQ(founder.ask(AllianceOp::DismissRally).ret(), 1415);

    DceReward reward;
    reward.set_type(RewardOp::State);
    founder.link->send(reward);
    const DseReward state = founder.await<DseReward>();
    ASSERT_EQ(state.rewardstate_size(), 3);
    // Times are seconds counted from effectivetime, so the first reward opens at kStart + 3600.
    EXPECT_EQ(state.rewardstate(0), 3600);
    EXPECT_EQ(state.effectivetime(), kStart);
    reward.set_type(RewardOp::Claim);
    founder.link->send(reward);
    EXPECT_EQ(founder.await<DseReward>().ret(), 1416) << "nothing open yet";
    // Moves the clock exactly to the opening time, so the claim shows that the limit itself
    // already counts as open.
    now += 3600;
    founder.link->send(reward);
    const DseReward claimed = founder.await<DseReward>();
    ASSERT_EQ(claimed.ret(), 0);
    // The next opening is a day after the last one, still counted from effectivetime: 3600 +
    // 86,400 = 90,000.
    EXPECT_EQ(claimed.rewardstate(0), 3600 + 86400);

    DceAllianceMap place;
    place.set_type(AllianceMapOp::PlaceBuilding);
    place.set_gridid(4503);
    place.set_bldtype(1);
    founder.link->send(place);
    const DseAllianceMap placed = founder.await<DseAllianceMap>();
    ASSERT_EQ(placed.ret(), 0);
    EXPECT_EQ(placed.bld_size(), 1);
    EXPECT_EQ(placed.back().gridid(), 4503);
    // The same request again: the place and the building are taken by the first one, so it is
    // refused.
    founder.link->send(place);
    EXPECT_EQ(founder.await<DseAllianceMap>().ret(), 1418);
    // Comes last so that it covers the requests of the whole test.
    EXPECT_TRUE(server->unknownRequests().empty());
}

TEST_F(AllianceRules, TheLoginSnapshotCarriesTheMembership)
{
    const int32_t id = found();
    joiner.ask(AllianceOp::Join, id);
    // Closes the old link first. signIn() builds the new one before it lets go of the old, so the
    // player would otherwise be connected twice for a moment.
    joiner.link.reset();
    const DseInit snapshot = signIn(joiner, "Brienne");
    EXPECT_EQ(snapshot.allianceid(), id);
    EXPECT_EQ(snapshot.alliance().aln().id(), id);
    EXPECT_EQ(snapshot.alliance().rank(), 1);
}

} // namespace
} // namespace sandbox::test
