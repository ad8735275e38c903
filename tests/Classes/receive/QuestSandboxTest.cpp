// A finished quest against the sandbox over real sockets: the login intake fills the quest book, the claim goes
// out, the reward reply comes back through the dispatcher, the quest leaves the active list, the server has paid
// the reward, and the next quest arrives with the push.
#include "../net/NetTestSupport.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/guide/InstructController.h"
#include "controller/quest/QuestNewManager.h"
#include "model/WorldData.h"
#include "net/NetLinks.h"
#include "sandbox/Rules.h"
#include "sandbox/Server.h"
#include "sandbox/Starts.h"

#include "DceBaseModify.pb.h"
#include "DceTaskReward.pb.h"
#include "DseBaseModify.pb.h"
#include "MessageTable.h"

#include "../../sandbox/SandboxClient.h"
#include <nlohmann/json.hpp>
#include <rapidxml/rapidxml.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using nettest::FrameLoop;

constexpr int64_t kServerNow = 1'700'000'000;
// The request type that the rule added in options() answers. goldOnTheServer() has to send the
// same number, or that rule does not run.
constexpr int kReport = 98;
constexpr const char* kFinished = "2100101";
// Rows are taken in id order: the sixth row by id comes after the five of the snapshot.
constexpr const char* kNext = "2200101";
// Has to equal reward_gold of row 2100101 in kTasks, since the test compares the paid amount with
// it.
constexpr int64_t kRewardGold = 20;
// One table serves both sides: SetUp parses it for the client and makeContent() writes it to disk
// for the server. Row 2200101 stands third in the text but sixth by id, after 2100101 to 2100105.
constexpr const char* kTasks = R"(<Group name="task">
<row id="2100101" task_type="1" order1="1" type="1" para1="400000" para2="1" reward_gold="20" reward_food="500"/>
<row id="2100102" task_type="1" order1="2" type="1" para1="400000" para2="99" reward_gold="5"/>
<row id="2200101" task_type="2" order2="1" type="2" para2="99"/>
<row id="2100103" task_type="1" order1="3" type="2" para2="99"/>
<row id="2100104" task_type="1" order1="4" type="2" para2="99"/>
<row id="2100105" task_type="1" order1="5" type="2" para2="99"/>
</Group>)";

class QuestOnTheSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string text(kTasks);
        // rapidxml parses in place and writes into its buffer, so it gets a modifiable,
        // zero-terminated copy instead of the literal. The nodes point into that copy, which
        // therefore has to live as long as the document is used.
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));

        server.start();
        net = NetManager::getInstance();
        WorldData::clearData();
        const auto record = sandbox::test::signInOverHttp(server, "Rowena");
        ASSERT_TRUE(record.is_object());
        net->SetUerLoginIdStr(record["uid"].get<std::string>());
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
        // Waits for the quest itself and not just for a connection, because the test dereferences
        // getQuest(kFinished) straight away.
        ASSERT_TRUE(loop.until([] { return QuestNewManager::getInstance()->getQuest(kFinished) != nullptr; }))
            << "the login intake filled the quest book";
    }
    void TearDown() override
    {
        // The connection closes first, so that no late message refills the managers while they are
        // emptied. They are singletons, and what stays in them would reach the next test.
        net->CloseConnect();
        QuestNewManager::purgeMissionData();
        InstructController::share()->purgeInstructData();
        WorldData::clearData();
        RVConfigAnalyzer::clean();
        fs::remove_all(content);
    }

    // The process id in the folder name keeps test processes that run at the same time apart. The
    // stream is a temporary, so the file is written and closed before the path is returned.
    static fs::path makeContent()
    {
        const fs::path folder = fs::temp_directory_path() / ("rv-quest-sandbox-" + std::to_string(::getpid()));
        fs::create_directories(folder / "xmlData");
        std::ofstream(folder / "xmlData" / "task.xml") << kTasks;
        return folder;
    }

    // Reads content and captures this, so it cannot be static, and the members it touches have to
    // be declared before server, whose initializer calls it.
    sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.start = sandbox::Start::New; // a veteran has claimed the quests its city meets
        o.contentDir = content;
        o.clock = [] { return kServerNow; };
        o.log = [](std::string_view) {};
        o.moreRules = [this](sandbox::Rules& rules) {
            rules.on<DceBaseModify>(kReport, [this](sandbox::Context& ctx, const DceBaseModify&) {
                serverGold = ctx.player().resource(sandbox::Resource::Gold);
                // Set after the amount, so whoever sees the flag is sure to find the new value in
                // serverGold.
                reported = true;
                ctx.reply(DseBaseModify{});
            });
        };
        return o;
    }

    // Asks the server over the game connection instead of trusting the client's own count. The
    // flag is reset before sending; otherwise the answer to an earlier call would end the wait at
    // once and the old amount would be returned.
    int64_t goldOnTheServer()
    {
        reported = false;
        DceBaseModify request;
        request.set_type(kReport);
        net->SendMessage(kMessageId<DceBaseModify>, request);
        EXPECT_TRUE(loop.until([&] { return reported.load(); }));
        return serverGold.load();
    }

    // The order of these members matters. content, serverGold and reported exist before server is
    // built from options(), and they are destroyed after it, so its rule does not write to dead
    // members.
    fs::path content = makeContent();
    FrameLoop loop;
    std::atomic<int64_t> serverGold{0};
    std::atomic<bool> reported{false};
    sandbox::Server server{options()};
    NetManager* net = nullptr;
};

TEST_F(QuestOnTheSandbox, AFinishedQuestIsClaimedPaysItsRewardAndLeavesTheActiveList)
{
    QuestNewManager* quests = QuestNewManager::getInstance();
    ASSERT_EQ(quests->getQuest(kFinished)->state, QuestNewManager::kStateComplete);
    EXPECT_EQ(quests->getRecommendQuest(true)->id, kFinished);
    // The next quest is sixth by id and the snapshot carries five, so it can reach the book only
    // through the later push.
    EXPECT_EQ(quests->getQuest(kNext), nullptr);
    const int64_t goldBefore = goldOnTheServer();

    quests->getMissionReward(kFinished, false);
    // Checked before the loop runs again, so the call itself has to raise this flag, not the
    // reply.
    EXPECT_TRUE(quests->isGettingMissionReward()) << "a second claim waits";
    ASSERT_TRUE(loop.until([&] { return quests->getQuest(kFinished) == nullptr; })) << "the reward reply came back";
    EXPECT_EQ(server.last<DceTaskReward>()->taskid(), 2100101);
    EXPECT_FALSE(quests->isGettingMissionReward()) << "the reply ends the claim";
    // Exactly 20 more than before: an unpaid claim would leave the difference at 0 and a double
    // payment would make it 40.
    EXPECT_EQ(goldOnTheServer(), goldBefore + kRewardGold) << "the server paid the reward";

    // A wait of its own, because the push need not have arrived by the time the reward reply has
    // been handled.
    ASSERT_TRUE(loop.until([&] { return quests->getQuest(kNext) != nullptr; })) << "the next quest was pushed";
    EXPECT_EQ(quests->getQuest(kNext)->state, QuestNewManager::kStateInProgress);
    EXPECT_NE(quests->getRecommendQuest(true)->id, kFinished);
    EXPECT_TRUE(server.unknownRequests().empty());
}

} // namespace
