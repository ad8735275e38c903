// The world against the sandbox over real sockets: a gatherer sent out by the test (the dispatch window is not built)
// fills its load, turns home and gives its troops back; another player's attack raises the alarm.
#include "../../sandbox/SandboxClient.h"
#include "../net/NetTestSupport.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetLinks.h"
#include "sandbox/Server.h"
#include "sandbox/Starts.h"

#include "DceSynUserData.pb.h"
#include "DceWorldOpt.pb.h"
#include "DseAuthState.pb.h"
#include "DseWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include <nlohmann/json.hpp>
#include <rapidxml/rapidxml.hpp>

#include <atomic>
#include <fstream>
#include <iterator>

namespace {

using nettest::FrameLoop;

// A fixed start for the sandbox's clock, so that a run does not depend on the time of the machine.
constexpr int64_t kServerStart = 1'700'000'000;
// Has to stay within the free soldiers of the first kind that a veteran start provides; the
// gathering test asserts this before it sends them.
constexpr int kSoldiersSent = 50;
/// The mine kinds of the nearest-target search, and the level asked for.
constexpr int kWoodMineSearch = 3;
constexpr int kMineLevel = 1;

// Runs the server and the client's singletons in one process, joined by a real connection. A test
// waits with the frame loop for messages to arrive and moves game time only through pass.
class WorldOnTheSandbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadClientTable("soldier");
        // The server has to be up before the sign-in, whose answer names the address and port to
        // connect to.
        server.start();
        net = NetManager::getInstance();
        // Emptied before connecting, so that leftovers of an earlier test cannot satisfy the two
        // waits below.
        WorldData::clearData();
        const nlohmann::json record = signIn("Rowena");
        net->SetUerLoginIdStr(record["uid"].get<std::string>());
        net->StartConnect(record["server"].get<std::string>(), std::to_string(record["port"].get<int>()));
        // Gold above zero is taken as the sign that the player's data has come. The army list is
        // waited for separately, and a failure of either skips the test body.
        ASSERT_TRUE(loop.until([&] { return WorldData::shared()->playerInfo.gold > 0; })) << "signed in";
        ASSERT_TRUE(loop.until([&] { return !WorldData::shared()->soldierKinds.empty(); })) << "the army list";
    }

    void TearDown() override
    {
        // The connection goes first, so that no late message refills the stores being emptied.
        // They belong to singletons and would otherwise reach the next test.
        net->CloseConnect();
        WorldNewManager::getInstance()->marches.clear();
        WorldNewManager::getInstance()->tileOccupants.clear();
        TimeUpMarchProcesser::getInstance()->clear();
        EnemysDataController::purgeData();
        QueueNewManager::purgeData();
        WorldData::clearData();
        RVConfigAnalyzer::clean();
    }

    /// The client reads the same rows as the sandbox: the table's source, as the builder takes it in.
    static void loadClientTable(const std::string& name)
    {
        std::ifstream file(std::string(RV_TEST_SOURCE_DIR) + "/content/tables/" + name + ".xml");
        std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The parser works inside this buffer and needs the closing zero. The document points into
        // the text, so both must live until the table has been read.
        xml.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(xml.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node("Group")));
    }

    nlohmann::json signIn(const std::string& openId) { return sandbox::test::signInOverHttp(server, openId); }

    sandbox::Options options()
    {
        sandbox::Options o;
        o.credential = std::string(netlinks::credential());
        o.start = sandbox::Start::Veteran;
        // Read through an atomic, because the server may ask for the time from another thread than
        // the one that advances it.
        o.clock = [this] { return serverNow.load(); };
        o.log = [](std::string_view) {};
        o.contentDir = std::string(RV_TEST_BUILD_DIR) + "/content";
        return o;
    }

    /// Moves both clocks on, a second at a time, so that every timer on either side runs in its order.
    void pass(int seconds)
    {
        // Calling this with 3 makes three rounds of one second on the server, one on the client
        // and two frames, never a single leap of three seconds.
        for (int i = 0; i < seconds; ++i) {
            serverNow += 1;
            loop.advance(1);
            loop.frames(2);
        }
    }

    /// The free soldiers of a kind, as the client holds them and as the sandbox does.
    int clientFree(const std::string& id) const { return WorldData::shared()->soldierKinds[id].freeCount; }

    // Gives the first own march that has an id, or null. The pointer leads into the map and dies
    // with its entry, so callers ask again each time instead of keeping it.
    const MarchInfo* ownMarch() const
    {
        for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
            if (march.ownerType == MarchInfo::kOwnMarch && !march.uuid.empty()) {
                return &march;
            }
        }
        return nullptr;
    }

    FrameLoop loop;
    // Must be declared before the server: members are built in this order and destroyed in
    // reverse, so the clock the server reads exists for as long as the server does.
    std::atomic<int64_t> serverNow{kServerStart};
    sandbox::Server server{options()};
    NetManager* net = nullptr;
};

TEST_F(WorldOnTheSandbox, AGathererTurnsHomeWhenFullAndItsTroopsComeBack)
{
    // The nearest wood mine, as the quick search finds it.
    int mine = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The address of the local variable serves as the observer's key. The callback writes to that
    // variable, so it has to be removed before the test returns.
    bus->addObserver(
        &mine,
        [&mine](engine::Ref* object) {
            if (const auto* found = dynamic_cast<engine::Dictionary*>(object)) {
                mine = found->objectAs<engine::Integer>("gridId")->getValue();
            }
        },
        "quick_positioning_event_search_result");
    DceWorldOpt search;
    search.set_type(WorldOp::FindNearest);
    search.set_searchtartype(kWoodMineSearch);
    search.set_searchtarlv(kMineLevel);
    net->SendMessage(kMessageId<DceWorldOpt>, search);
    // Zero means that nothing has been found yet; an answer that is no dictionary leaves it so,
    // and the wait fails.
    ASSERT_TRUE(loop.until([&] { return mine != 0; }));
    bus->removeObserver(&mine, "quick_positioning_event_search_result");

    const std::string soldier = WorldData::shared()->soldierKinds.begin()->first;
    // The baseline for the whole trip: 50 fewer once the march is out, and exactly this number
    // again at the end, with no losses.
    const int before = clientFree(soldier);
    ASSERT_GE(before, kSoldiersSent);

    // What the march window does: the chosen troops wait to leave home until the march push comes.
    TroopsNewManager* setup = TroopsNewManager::getInstance();
    setup->warTroops.clear();
    setup->restTroops = {{soldier, before}};
    ASSERT_EQ(setup->refreshTmpTroopsWarData(soldier, kSoldiersSent, soldier), kSoldiersSent);
    // Saved before the request is sent, since the march push may come in any frame after it.
    setup->saveWarTroops();

    DceWorldOpt dispatch;
    dispatch.set_type(WorldOp::SendMarch);
    dispatch.set_gridid(mine);
    dispatch.mutable_marchuse()->set_marchtype(MarchType::Gather);
    ExMarchArmy* army = dispatch.mutable_marchuse()->add_army();
    army->set_armyid(std::stoi(soldier));
    army->set_count(kSoldiersSent);
    net->SendMessage(kMessageId<DceWorldOpt>, dispatch);
    ASSERT_TRUE(loop.until([&] { return ownMarch() != nullptr; })) << "the march push follows the dispatch";
    EXPECT_EQ(ownMarch()->state, march_state::kOutbound);
    EXPECT_EQ(ownMarch()->targetIndex, mine);
    EXPECT_EQ(clientFree(soldier), before - kSoldiersSent) << "the troops left home";

    // The time left comes from the server's clock. Two seconds are added to get past the arrival,
    // and the wait that follows leaves time for the message to cross the connection.
    const int travel = ownMarch()->endTime - static_cast<int>(serverNow.load());
    pass(travel + 2);
    ASSERT_TRUE(loop.until([&] { return ownMarch() && ownMarch()->state == march_state::kAtTarget; }))
        << "the win at the mine";
    EXPECT_GT(ownMarch()->gatherAmount, 0);
    EXPECT_GT(ownMarch()->gatherSpeed, 0);
    EXPECT_EQ(WorldNewManager::getInstance()->tileOccupants.count(static_cast<uint32_t>(mine)), 1u);

    // The end of the gathering is read only now, because it rests on the state at the mine and not
    // on that of the way there.
    const int gathering = static_cast<int>(ownMarch()->getDigEndTime() - serverNow.load());
    pass(gathering + 3);
    ASSERT_TRUE(loop.until([&] { return ownMarch() && ownMarch()->state == march_state::kReturning; }))
        << "full, the gatherer turns home";
    // On the way back the target is the grid index of the player's own city.
    EXPECT_EQ(ownMarch()->targetIndex,
              WorldNewManager::getCityIndexByCityPos(WorldNewManager::getInstance()->selfPoint));

    // Read again after the turn, when the end time is that of the way home.
    const int back = ownMarch()->endTime - static_cast<int>(serverNow.load());
    pass(back + 3);
    ASSERT_TRUE(loop.until([&] { return clientFree(soldier) == before; }))
        << "the troops are back: " << clientFree(soldier) << " of " << before << ", resyncs "
        << server.count<DceSynUserData>() << ", march " << (ownMarch() ? ownMarch()->state : -1);
    // Waited for on its own, as the return of the troops and the removal of the march need not
    // show in the same frame.
    ASSERT_TRUE(loop.until([&] { return ownMarch() == nullptr; })) << "the march has ended";
}

// The attacker speaks to the server over a bare connection, because the client's singletons
// already belong to the player who is attacked.
TEST_F(WorldOnTheSandbox, AnotherPlayersAttackOnTheCityRaisesTheAlarm)
{
    EnemysDataController* enemies = EnemysDataController::getInstance();
    EXPECT_FALSE(enemies->needAlerm());

    const nlohmann::json attacker = signIn("Gorm");
    sandbox::test::WireClient raider(server.info().gamePort);
    raider.auth(attacker["uid"].get<std::string>(), std::string(netlinks::credential()));
    ASSERT_TRUE(raider.expect<DseAuthState>().pass());
    // Reads away what follows the sign-in until 200 milliseconds pass without a message, so the
    // reply to the attack is not mixed up with it.
    while (raider.next(std::chrono::milliseconds(200))) {
    }
    const auto target =
        static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(WorldNewManager::getInstance()->selfPoint));
    ASSERT_NE(target, 0);

    DceWorldOpt attack;
    attack.set_type(WorldOp::SendMarch);
    attack.set_gridid(target);
    attack.mutable_marchuse()->set_marchtype(MarchType::Plain);
    ExMarchArmy* army = attack.mutable_marchuse()->add_army();
    // Both players start as veterans, with the same first soldier kind.
    army->set_armyid(std::stoi(WorldData::shared()->soldierKinds.begin()->first));
    army->set_count(10);
    raider.send(attack);
    // Makes sure that the server accepted the march, so a missing alarm below points to the report
    // and not to a refused attack.
    EXPECT_EQ(raider.expect<DseWorldOpt>().ret(), 0);

    // The server's clock stands still in this test, so the alarm has to come while the march is on
    // its way, not on its arrival.
    ASSERT_TRUE(loop.until([&] { return !enemies->enemies.empty(); })) << "the watchtower reports the march";
    EXPECT_TRUE(enemies->isAttacked());
    EXPECT_TRUE(enemies->needAlerm());
}

} // namespace
