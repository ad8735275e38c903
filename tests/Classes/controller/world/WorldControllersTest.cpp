// The smaller world controllers: incoming enemies, battle looks, the kingdom list, tile filling, the troop reward,
// the quick search and the stage challenges.
#include "WorldFixture.h"

#include "model/DictRead.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/challenge/ChallengeControl.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/QuickPositioningController.h"
#include "controller/world/WarMovieControl.h"
#include "view/popup/WaitingPanel.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Integer.h"
#include "engine/base/Json.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include "DceExperiment.pb.h"
#include "DceTroopsReward.pb.h"
#include "DceWorldOpt.pb.h"
#include "DseTroopsReward.pb.h"
#include "RequestOperations.h"

namespace {

using world_testing::dict;
using world_testing::list;
using world_testing::with;
using world_testing::WorldTest;

// The index runs row by row over 1501 columns as y * 1501 + x, so (700, 1000) becomes 1501700. It
// is unsigned, which is why some checks cast it before comparing.
uint32_t indexAt(int x, int y)
{
    return WorldNewManager::getCityIndexByCityPos(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

constexpr double kNow = 1'700'000'000;

class WorldControllers : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // This has to follow the base SetUp, which resets the store and with it clockSet and
        // clockOffset; set any earlier, the time would be lost.
        setWorldTime(kNow);
    }

    // Builds one incoming-march report with every value as text. The march id goes under "uid" and
    // the attacker under "uuid"; the ignore request later takes its march number from "uid".
    static engine::Dictionary* report(const std::string& march, const std::string& attacker, int type, int arrival,
                                      const std::string& alliance = "")
    {
        return dict({{"name", "Raider"},
                     {"uid", march},
                     {"uuid", attacker},
                     {"type", std::to_string(type)},
                     {"arrivalTime", std::to_string(arrival)},
                     {"allianceId", alliance}});
    }
};

TEST_F(WorldControllers, IncomingReportsAreAddedReplacedAndDropOnArrival)
{
    EnemysDataController* enemies = EnemysDataController::getInstance();
    const auto now = static_cast<int>(kNow);
    enemies->pushEnemyInfo(report("5", "a", MarchType::Plain, now + 30));
    enemies->pushEnemyInfo(report("5", "a", MarchType::Scout, now + 30));
    EXPECT_EQ(enemies->enemies.size(), 2u) << "a new kind of the same march stands beside the old";
    // With "arrivalTime" 0 and a new end in "et", the report moves the arrival of a held record
    // from now + 30 to now + 2 instead of adding one. The size of 1 after a single removal below
    // confirms that no third record appeared.
    enemies->pushEnemyInfo(dict({{"uid", "5"}, {"arrivalTime", "0"}, {"et", std::to_string(now + 2)}}));
    EXPECT_EQ(enemies->enemies.front().arrivalTime, now + 2) << "an arrival update of the first report";

    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    // The scheduler drives the controller's tick, while the clock decides what has arrived. No
    // time has passed yet, so this tick removes nothing and works out lastKind, where the plain
    // march outranks the scout.
    scheduler.update(1.0F);
    EXPECT_EQ(enemies->lastKind, MarchType::Plain) << "an attack decides the kind";
    // At now + 3 the first record, due at now + 2, is over and the second, due at now + 30, is
    // not. The next tick spends itself on the removal and leaves lastKind as it was; the one after
    // it finds only the scout.
    clock().advance(3);
    scheduler.update(1.0F);
    EXPECT_EQ(enemies->enemies.size(), 1u) << "one removal a tick";
    EXPECT_EQ(enemies->lastKind, MarchType::Plain) << "untouched by a removing tick";
    scheduler.update(1.0F);
    EXPECT_EQ(enemies->lastKind, MarchType::Scout);

    EnemysDataController::purgeData();
    EXPECT_EQ(EnemysDataController::getInstance()->lastKind, -1);
    EXPECT_TRUE(EnemysDataController::getInstance()->enemies.empty());
}

TEST_F(WorldControllers, AnAttackWithoutACommonAllianceSoundsTheAlarm)
{
    EnemysDataController* enemies = EnemysDataController::getInstance();
    const auto now = static_cast<int>(kNow);
    enemies->pushEnemyInfo(report("6", "b", MarchType::Plain, now + 60, ""));
    // The case depends on the player having no alliance. The report's alliance is empty too, and
    // two empty values must not pass for a shared alliance that would silence the alarm.
    ASSERT_FALSE(WorldData::shared()->playerInfo.isInUnion());
    EXPECT_TRUE(enemies->needAlerm()) << "two players without an alliance are no allies";
    EXPECT_TRUE(enemies->isAttacked());

    enemies->enemies.clear();
    enemies->pushEnemyInfo(report("7", "c", MarchType::Trade, now + 60));
    EXPECT_FALSE(enemies->needAlerm());
    enemies->ignoreAllMachs();
    EXPECT_TRUE(sentOf<DceWorldOpt>().empty()) << "nothing hostile to ignore";
    // A trade march and a scout are held now, yet one request goes out, because the trade march is
    // passed over. The number 8 is the scout's "uid", and the flag on its record notes that it was
    // ignored.
    enemies->pushEnemyInfo(report("8", "d", MarchType::Scout, now + 60));
    enemies->ignoreAllMachs();
    ASSERT_EQ(sentOf<DceWorldOpt>().size(), 1u);
    EXPECT_EQ(sentOf<DceWorldOpt>()[0].marchid(), 8);
    EXPECT_TRUE(enemies->enemies.back().hasIgnoredEnemy);
}

TEST_F(WorldControllers, TheBattleLookIsThatOfTheStrongestKind)
{
    loadTable(R"(<Group name="soldier"><r id="101" effect="sword"/><r id="102" effect="spear"/>
        <r id="103" effect="bow"/></Group>)");
    WarMovieControl* movies = WarMovieControl::getInstance();
    engine::Array* army =
        list({dict({{"itemId", "101"}, {"total", "50"}}), dict({{"itemId", "102"}, {"total", "80"}})});
    EXPECT_STREQ(movies->getActionEffect(army), "spear");
    // Items 103 and 102 tie at 80. The answer is the effect of 102, the later of the two in the
    // list, so the order of equal entries matters to the result.
    army = list({dict({{"itemId", "103"}, {"total", "80"}}), dict({{"itemId", "102"}, {"total", "80"}}),
                 dict({{"itemId", "101"}, {"total", "10"}})});
    EXPECT_STREQ(movies->getActionEffect(army), "spear");
    // The sort works on the caller's own array: item 101 stood last and is now first. A caller
    // that needs its order kept must pass a copy.
    EXPECT_EQ(dict_read::integer(dynamic_cast<engine::Dictionary*>(army->objectAtIndex(0)), "total"), 10)
        << "ordered by ascending total";
    // An empty army and an item without a table row both give an empty string, not a null pointer;
    // EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(movies->getActionEffect(list({})), "");
    EXPECT_STREQ(movies->getActionEffect(list({dict({{"itemId", "999"}, {"total", "1"}})})), "");
}

TEST_F(WorldControllers, KingdomsTakeTheirPlacesOnASpiral)
{
    WorldData::shared()->playerInfo.serverId = 2;
    engine::Array* kingdoms = list({});
    for (int id = 1; id <= 10; ++id) {
        kingdoms->addObject(dict({{"id", std::to_string(id)}, {"name", "K" + std::to_string(id)}}));
    }
    GlobalUtil::parseServerListHandle(with(dict({}), "list", kingdoms));
    const std::vector<ServerListInfo>& placed = store.serverList;
    ASSERT_EQ(placed.size(), 10u);
    // Ten kingdoms: the centre is (6, 6); the places follow up 1, left 1, down 2, right 2, up 3.
    const std::vector<std::pair<int, int>> expected = {{-1, 0}, {-1, -1}, {-2, -1}, {-2, 0}, {-2, 1},
                                                       {-1, 1}, {0, 1},   {0, 0},   {0, -1}, {0, -2}};
    for (size_t i = 0; i < placed.size(); ++i) {
        // Subtracting the centre turns places into offsets, where up means a smaller y. The first
        // place is (-1, 0), and the runs of 1, 1, 2, 2 and 3 steps add nine more, so the tenth
        // kingdom ends a run.
        EXPECT_EQ(std::pair(placed[i].x - 6, placed[i].y - 6), expected[i]) << i;
    }
    EXPECT_EQ(placed[0].banner, "UN");
    EXPECT_FALSE(placed[0].hot);
    EXPECT_EQ(WorldData::shared()->playerInfo.serverName, "K2");

    store.serverList.clear();
    GlobalUtil::parseServerListHandle(with(dict({}), "list", list({dict({{"id", "9"}, {"banner", "B"}})})));
    ASSERT_EQ(store.serverList.size(), 1u);
    // The centre depends on the number of kingdoms. A single one lands on (3, 4), which with the
    // same first offset of (-1, 0) means a centre of (4, 4) instead of (6, 6).
    EXPECT_EQ(std::pair(store.serverList[0].x, store.serverList[0].y), std::pair(3, 4));
    EXPECT_EQ(store.serverList[0].tileVariant, 5);
    EXPECT_EQ(store.serverList[0].banner, "B");
}

TEST_F(WorldControllers, TileDataFillTheTileAndItsOwner)
{
    WorldData::shared()->playerInfo.name = "Ada";
    const auto tileFrom = [](const std::string& json) {
        WorldCityInfo tile;
        tile.setInfo(*engine::Json::parse(json), false);
        return tile;
    };
    const auto now = std::to_string(static_cast<int>(kNow));
    const auto past = std::to_string(static_cast<int>(kNow) - 10);
    // The map ends at index 1501 * 3001 = 4504501. One more and the type in the data is not taken
    // over, while the last index itself is filled normally.
    EXPECT_EQ(tileFrom(R"({"i":"4504502","t":"2"})").type, 0) << "beyond the map";
    EXPECT_EQ(tileFrom(R"({"i":"4504501","t":"2"})").subType, 7);
    EXPECT_EQ(tileFrom(R"({"i":"9","t":"0","t1":"3"})").subType, 30);

    WorldCityInfo dry = tileFrom(R"({"i":"9","t":"3","t1":"1","v":"0","rt":")" + now + R"("})");
    EXPECT_EQ(dry.type, 0);
    EXPECT_EQ(dry.subType, -1);
    // The time lies ten seconds back, yet the tile keeps its type and amount. Filling a tile that
    // has an owner also writes that owner into the store's ownerCityInfos, a side effect that the
    // relation checks read.
    WorldCityInfo expired = tileFrom(R"({"i":"9","t":"3","t1":"1","v":"50","rt":")" + past + R"(","o":"Bo"})");
    EXPECT_EQ(expired.type, 3) << "an expired mine with an owner stays";
    EXPECT_EQ(expired.resourceAmount, 50);
    EXPECT_EQ(store.ownerCityInfos.at("Bo").relation, 2);

    // The type ends up as 0 although the data say 5, so code must look at the type before it uses
    // the monster part. maxLifeCount is 5 without any such field in the data.
    WorldCityInfo monster = tileFrom(R"({"i":"9","t":"5","t1":"m7","lifeCnt":"0","rt":")" + now + R"("})");
    EXPECT_EQ(monster.type, 0);
    EXPECT_EQ(monster.monster.kind, "m7") << "the monster part is filled all the same";
    EXPECT_EQ(monster.monster.maxLifeCount, 5);

    WorldCityInfo city = tileFrom(R"({"i":"9","t":"1","o":"Ada","pt":"77","l":"12"})");
    EXPECT_EQ(city.subType, 6);
    EXPECT_EQ(store.ownerCityInfos.at("Ada").relation, 0);
    EXPECT_EQ(store.ownerCityInfos.at("Ada").protectTime, 77);
    city.setInfo(*engine::Json::parse(R"({"i":"9","t":"1"})"), false);
    EXPECT_EQ(city.ownerName, "Ada") << "an empty owner keeps the one it had";

    WorldCityInfo camp;
    camp.setServerDict(with(dict({{"t", "11"}}), "npcsmall_enemyArmy", list({dict({})})));
    ASSERT_TRUE(camp.smallNpcEnemyArmy);
    EXPECT_EQ(camp.smallNpcEnemyArmy->count(), 1u);
}

// Sets the stage for one reward march from the special city at (700, 1000) to the player's point
// at (700, 1030), 30 tiles away. With the march values set here the trip takes 30 seconds, a
// figure the tests rely on.
class TroopReward : public WorldControllers {
protected:
    void SetUp() override
    {
        WorldControllers::SetUp();
        loadTable(R"(<Group name="special_city"><r id="1" posx="700" posy="1000" type="1"/></Group>)");
        WorldData::shared()->worldConfig.marchValues = {100, 0, 1, 0, 0, 0};
        store.selfPoint = engine::Vec2(700, 1030);
        content = engine::Node::create();
        // The controller's waiting steps run as actions on the scene's content node, so the node
        // must be in place before the first reply arrives.
        SceneNewManager::getInstance()->setSceneContNode(content);
    }
    // The purge comes first, while the content node still stands. The shared scene manager then
    // lets go of the node before the fixture drops its own reference, so no later test finds it
    // there.
    void TearDown() override
    {
        TroopRewardController::getInstance()->purgeData();
        SceneNewManager::getInstance()->setSceneContNode(nullptr);
        content = nullptr;
        WorldControllers::TearDown();
    }

    // The defaults describe an accepted reply with a nonzero index. An all-zero report therefore
    // needs index 0 passed in, and a nonzero ret turns the reply into a refusal.
    static DseTroopsReward reply(int type, int state, int time, int index = 650001, int ret = 0)
    {
        DseTroopsReward message;
        message.set_type(type);
        message.set_state(state);
        message.set_time(time);
        message.set_index(index);
        message.set_ret(ret);
        return message;
    }

    /// Runs the content node's actions for a while.
    void run(float seconds)
    {
        content->onEnter();
        constexpr float kStep = 0.5F;
        for (float elapsed = 0; elapsed < seconds; elapsed += kStep) {
            // Clock and actions advance by the same half second, clock first, so an action that
            // fires reads a time that has already moved. run(31) makes 62 such steps.
            clock().advance(kStep);
            engine::Director::getInstance().getActionManager().update(kStep);
        }
    }

    engine::RefPtr<engine::Node> content;
};

TEST_F(TroopReward, AMarchingRewardArrivesByItselfOnTime)
{
    TroopRewardController* controller = TroopRewardController::getInstance();
    controller->receive(reply(0, 0, 0, 0));
    EXPECT_FALSE(controller->rewardMarch) << "an all-zero report makes no record";

    controller->receive(reply(0, 1, static_cast<int>(kNow) + 30));
    ASSERT_TRUE(controller->rewardMarch);
    const TroopRewardMarchInfo& march = *controller->rewardMarch;
    EXPECT_EQ(march.startIndex, static_cast<int32_t>(indexAt(700, 1000)));
    EXPECT_EQ(march.targetIndex, static_cast<int32_t>(indexAt(700, 1030)));
    // The reply's time is the end of the march, and the start is worked out backwards from it: now
    // + 30 minus a trip of 30 seconds gives now.
    EXPECT_EQ(march.startTime, static_cast<int32_t>(kNow) + 30 - 30);
    EXPECT_EQ(march.leaderArmy.size(), 4u);
    EXPECT_EQ(march.getTroopRewardState(), TroopRewardState::Marching);
    run(31);
    EXPECT_EQ(march.getTroopRewardState(), TroopRewardState::Arrived);
    EXPECT_EQ(march.arrivalState, 5);
    EXPECT_TRUE(sentOf<DceTroopsReward>().empty());
}

TEST_F(TroopReward, AStepWhoseTimeHasPassedAsksTheServer)
{
    TroopRewardController* controller = TroopRewardController::getInstance();
    controller->receive(reply(0, 1, static_cast<int>(kNow) - 5));
    ASSERT_EQ(sentOf<DceTroopsReward>().size(), 1u);
    // An unset protobuf field answers its default value, so type() alone could not prove that the
    // operation was written.
    ASSERT_TRUE(sentOf<DceTroopsReward>()[0].has_type()) << "the request names its operation";
    EXPECT_EQ(sentOf<DceTroopsReward>()[0].type(), TroopsRewardOp::State);

    // This reply leaves a step waiting for ten seconds, and the next one, with state 2, must
    // cancel it. run(20) goes well past that moment, so a step still queued would have had time to
    // fire.
    controller->receive(reply(0, 0, static_cast<int>(kNow) + 10));
    controller->receive(reply(0, 2, 0));
    run(20);
    EXPECT_EQ(sentOf<DceTroopsReward>().size(), 1u) << "the new state cancelled the waiting step";
    controller->receive(reply(1, 0, 0, 650001, 7));
    EXPECT_EQ(controller->rewardMarch->getTroopRewardState(), TroopRewardState::Arrived) << "a refusal keeps it";

    controller->purgeData();
    EXPECT_FALSE(controller->rewardMarch) << "the next account starts without it";
}

TEST_F(WorldControllers, TheQuickSearchMapsKindsAndOpensTheFoundTileOnce)
{
    QuickPositioningController* search = QuickPositioningController::getInstance();
    // Kind 0 sends nothing. Resource kind 3 goes out as search type 1 and a monster search as type
    // 4, so the caller's kinds are not the numbers in the request.
    search->findRes(0, 5);
    EXPECT_TRUE(sentOf<DceWorldOpt>().empty());
    search->findRes(3, 5);
    search->findMonster(2);
    const auto sentSearches = sentOf<DceWorldOpt>();
    ASSERT_EQ(sentSearches.size(), 2u);
    EXPECT_EQ(sentSearches[0].searchtartype(), 1);
    EXPECT_EQ(sentSearches[0].searchtarlv(), 5);
    EXPECT_EQ(sentSearches[1].searchtartype(), 4);

    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    auto* found = engine::Dictionary::create();
    found->setObject(engine::Integer::create(0), "ret");
    found->setObject(engine::Integer::create(4321), "gridId");
    bus->postNotification(QuickPositioningController::kSearchResultNotice, found);
    // The found index only waits here. The map refresh notice below uses it up and sets it to 0,
    // so a second refresh has nothing left to open.
    EXPECT_EQ(search->foundIndex, 4321);
    auto* failed = engine::Dictionary::create();
    failed->setObject(engine::Integer::create(3), "ret");
    bus->postNotification(QuickPositioningController::kSearchResultNotice, failed);
    EXPECT_EQ(search->foundIndex, 4321) << "a failure leaves the pending panel";
    bus->postNotification(QuickPositioningController::kMapRefreshNotice);
    EXPECT_EQ(search->foundIndex, 0);
    SceneNewManager::getInstance()->setCurrentSceneId(SceneNewManager::kNoScene);
}

TEST_F(WorldControllers, ChallengeRepliesWaitForTheirAnimation)
{
    loadTable(R"(<Group name="stageline"><r id="1" startStage="840001" name="n" subname="s" medal="m"/></Group>)");
    engine::Director::getInstance().runWithScene(engine::Scene::create());
    ChallengeControl* challenge = ChallengeControl::getInstance();
    challenge->sendMsgForMoreArmy({{107000, 30}, {107100, 20}});
    const auto requests = sentOf<DceExperiment>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type(), 2);
    ASSERT_EQ(requests[0].army_size(), 2);
    EXPECT_EQ(requests[0].army(1).count(), 20);

    // stageData is filled by hand in place of a decoded reply, and the notice carries no more than
    // the type. The data must be there first, because the handler works out the power of 50 from
    // the army count.
    challenge->stageData.set_type(2);
    challenge->stageData.set_bigstage(1);
    challenge->stageData.set_smallstage(840001);
    challenge->stageData.add_bigarmy()->set_count(50);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(ChallengeControl::kReplyNotice,
                                                                                         engine::Integer::create(2));
    EXPECT_EQ(challenge->getCurPower(), 50);
    // 50 + 2147483647 does not fit an int32_t, so the sum stops at the maximum instead of wrapping
    // to a negative power.
    challenge->stageData.add_bigarmy()->set_count(INT32_MAX);
    challenge->updateCurPower();
    EXPECT_EQ(challenge->getCurPower(), INT32_MAX) << "a peer's huge counts add up to the largest power";
    EXPECT_TRUE(challenge->battleDataArrived) << "the first stage waits for the search animation";
    // The result needs both the data and the finished animation. Opening it clears both flags, so
    // the next battle has to wait for its own pair.
    challenge->setBattleAnimFinished();
    challenge->openBattleResultAfterCheckAnimAndData(true);
    EXPECT_FALSE(challenge->battleDataArrived);
    EXPECT_FALSE(challenge->battleAnimFinished);

    challenge->sendMsgForReport(840001);
    const WaitingPanel* first = challenge->waitingPanel.getObject();
    ASSERT_NE(first, nullptr);
    challenge->sendMsgForInit();
    EXPECT_EQ(sentOf<DceExperiment>().back().type(), 0);
    EXPECT_EQ(sentOf<DceExperiment>()[1].smallstage(), 840001);
    EXPECT_EQ(challenge->waitingPanel.getObject(), first) << "one panel for both";
    size_t shown = 0;
    // The stored pointer cannot reveal a stray second panel, so the children of the scene are
    // counted as well.
    for (engine::Node* child : engine::Director::getInstance().getRunningScene()->getChildren()) {
        shown += dynamic_cast<WaitingPanel*>(child) ? 1 : 0;
    }
    EXPECT_EQ(shown, 1U);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(ChallengeControl::kReplyNotice,
                                                                                         engine::Integer::create(0));
    EXPECT_FALSE(challenge->waitingPanel);
}

} // namespace
