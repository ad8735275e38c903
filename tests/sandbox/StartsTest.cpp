// The two starts, as a client sees them after signing in, and their agreement with the content tables.

#include "SandboxClient.h"

#include "DceInit.pb.h"
#include "DseArmyList.pb.h"
#include "DseAuthState.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBuilding.pb.h"
#include "DseEquip.pb.h"
#include "DseInit.pb.h"
#include "DseQueue.pb.h"
#include "DseUserData.pb.h"

#include <filesystem>
#include <fstream>

namespace sandbox::test {
namespace {
namespace fs = std::filesystem;

// Holds the answers to one DceInit, a field for each message, so that a test can compare them
// after the connection is gone.
struct Seen {
    DseInit snapshot;
    DseUserData resources;
    DseQueue queues;
    DseBuilding buildings;
    DseArmyList troops;
    DseBagItemLst bag;
    DseEquip equipment;
};

// Runs a whole sign-in against a server of its own: HTTP for the uid, the game port for auth, then
// DceInit and its answers. Server and client are locals and end with the call, so the tests work
// on the copies in Seen. A failed auth is recorded but does not stop the function, since it
// returns a value and gtest's ASSERT macros need a void one.
Seen signInAs(Start start, const fs::path& content)
{
    Options o;
    o.credential = kCredential;
    o.start = start;
    o.contentDir = content;
    o.log = [](std::string_view) {};
    Server server(std::move(o));
    server.start();
    const std::string uid = signInOverHttp(server, "Magnus")["uid"];
    WireClient client(server.info().gamePort);
    client.auth(uid);
    EXPECT_TRUE(client.expect<DseAuthState>().pass());
    client.send(DceInit{});
    Seen seen;
    // These reads name the messages in the order the client takes them off the connection; keep
    // them in step with what the server sends after DceInit.
    seen.snapshot = client.expect<DseInit>();
    seen.resources = client.expect<DseUserData>();
    seen.queues = client.expect<DseQueue>();
    seen.buildings = client.expect<DseBuilding>();
    seen.troops = client.expect<DseArmyList>();
    seen.bag = client.expect<DseBagItemLst>();
    seen.equipment = client.expect<DseEquip>();
    return seen;
}

bool hasQueue(const DseQueue& queues, int32_t id)
{
    return std::any_of(queues.queue().begin(), queues.queue().end(), [id](const ExQueue& q) { return q.id() == id; });
}

class Starts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's tables.
        // Tests within one process reuse the path, which works because TearDown removes it.
        content = fs::temp_directory_path() / fmt::format("rv-sandbox-content-{}", ::getpid());
        fs::create_directories(content / "xmlData");
        write("soldier", "<row id=\"1001001\"/><row id=\"1002001\"/><row id=\"1003001\"/>");
        write("items", "<row id=\"200001\"/><row id=\"200002\"/>");
        write("equipment", "<row id=\"310001\"/>");
        // The two starts are at levels 1 and 22, so those are the rows given here; their exp
        // values come back as expmax 120 and 90000.
        write("player_level", "<row id=\"1\" exp=\"120\"/><row id=\"22\" exp=\"90000\"/>");
    }
    void TearDown() override { fs::remove_all(content); }

    // The stream closes when the method returns, so the file is complete before a server is
    // started on the directory.
    void write(const std::string& table, const std::string& rows)
    {
        std::ofstream out(content / "xmlData" / (table + ".xml"));
        out << "<Group name=\"" << table << "\">" << rows << "</Group>";
    }

    fs::path content;
};

TEST_F(Starts, NewPlayersBeginSmallWithTheBaseBuildSlot)
{
    const Seen seen = signInAs(Start::New, content);
    EXPECT_EQ(seen.snapshot.level(), 1);
    EXPECT_EQ(seen.snapshot.expmax(), 120) << "from the level's table row";
    EXPECT_EQ(seen.snapshot.guidestep(), 3070001) << "the tutorial begins";
    EXPECT_TRUE(hasQueue(seen.queues, QueueId::BaseBuild));
    EXPECT_FALSE(hasQueue(seen.queues, QueueId::FirstExtraBuild));
    EXPECT_LE(seen.buildings.building_size(), 4);
    EXPECT_EQ(seen.troops.army_size(), 0);
    EXPECT_EQ(seen.bag.bagitem_size(), 0);
}

TEST_F(Starts, VeteransHaveALongPlayedCityFromTheTables)
{
    const Seen seen = signInAs(Start::Veteran, content);
    EXPECT_EQ(seen.snapshot.level(), 22);
    EXPECT_EQ(seen.snapshot.expmax(), 90000);
    EXPECT_EQ(seen.snapshot.guidestep(), 3079999) << "the tutorial is done";
    EXPECT_GT(seen.snapshot.vip().score(), 0);
    // The research queue has no constant of its own here: its id is the typed base plus the queue
    // type.
    for (int32_t id : {QueueId::BaseBuild, QueueId::FirstExtraBuild, QueueId::TypedBase + QueueType::Research}) {
        EXPECT_TRUE(hasQueue(seen.queues, id)) << id;
    }
    EXPECT_GT(seen.buildings.building_size(), 15);
    ASSERT_EQ(seen.troops.army_size(), 3) << "every row of the soldier table, up to eight";
    EXPECT_EQ(seen.troops.army(0).id(), 1001001);
    ASSERT_EQ(seen.bag.bagitem_size(), 2);
    // Index 1 is the second row of the items table, so this also checks that the bag keeps the
    // table's order.
    EXPECT_EQ(seen.bag.bagitem(1).id(), 200002);
    ASSERT_EQ(seen.equipment.equiplist_size(), 1);
    EXPECT_EQ(seen.equipment.equiplist(0).type(), 310001);
    EXPECT_GT(seen.resources.res(static_cast<int>(Resource::Gold)), 1000);
}

// No content directory is given. The gaps are empty after the start and filled once a veteran has
// signed in, so it is the making of the player that looks for the tables, in the order soldier,
// items, equipment.
TEST(StartGaps, AVeteranWithoutTablesNamesWhatItMissed)
{
    Options o;
    o.credential = kCredential;
    o.start = Start::Veteran;
    o.log = [](std::string_view) {};
    Server server(std::move(o));
    server.start();
    EXPECT_TRUE(server.contentGaps().empty());
    signInOverHttp(server, "Olaf");
    const auto gaps = server.contentGaps();
    // The size must be asserted before the entries are indexed below.
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_NE(gaps[0].find("\"soldier\""), std::string::npos) << gaps[0];
    EXPECT_NE(gaps[1].find("\"items\""), std::string::npos) << gaps[1];
    EXPECT_NE(gaps[2].find("\"equipment\""), std::string::npos) << gaps[2];
}

TEST(StartNames, AreNewAndVeteran)
{
    EXPECT_EQ(parseStart("new"), Start::New);
    EXPECT_EQ(parseStart("veteran"), Start::Veteran);
    // Names are matched with their case, and an unknown name gives an empty result rather than a
    // default start.
    EXPECT_FALSE(parseStart("Veteran"));
    EXPECT_FALSE(parseStart(""));
}

} // namespace
} // namespace sandbox::test
