// Construction, upgrades, speed-ups and multi-level upgrades: the checks in their order, what is taken and sent,
// and the replies.
#include "BuildingControllerFixture.h"

#include "model/BuildDataInfoFun.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

#include <filesystem>
#include <functional>

namespace building_testing {
namespace {

using Upgrade = BuildingControllerTest;

// Each round places the yard anew, so a case starts from an idle level-1 building. A refused start
// has to leave no trace: no request, the state still idle, the wood untouched.
TEST_F(Upgrade, RefusalsShowTheirMessageAndSendNothing)
{
    place(400000, 0, 2);
    struct Case {
        const char* what;
        int wood;
        int gold;
        bool instant;
        int playerGold;
        std::string shown;
    };
    // The first row is a timed upgrade without gold, so it stops at the build queue despite its
    // 10000 wood. The second is instant, which gets past the queue, and stops at its 10 wood. The
    // third offers 50 gold while 10 is held.
    const Case cases[] = {
        {"no free build queue, no gold", 10000, 0, false, 0, "No queue"},
        {"short of wood, no gold", 10, 0, true, 0, "Resources"},
        {"more gold offered than held", 10000, 50, false, 10, ""},
    };
    for (const Case& c : cases) {
        BuildDataInfoFun& yard = place(413000, 101, 1);
        setResources(c.wood, 10000, 10000, 10000);
        world().playerInfo.gold = c.playerGold;
        EXPECT_FALSE(controller().startUpgradeFuncBuilding(413000101, c.gold, c.instant)) << c.what;
        EXPECT_EQ(sentTypes(), std::vector<int>{}) << c.what;
        EXPECT_EQ(yard.state, building_state::kIdle) << c.what;
        EXPECT_EQ(world().resources.wood, c.wood) << c.what;
        const std::string shown = refusal();
        EXPECT_FALSE(shown.empty()) << c.what;
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown) << c.what;
        }
    }

    place(413000, 102, 2);
    setResources(10000, 10000, 10000, 10000);
    EXPECT_FALSE(controller().startUpgradeFuncBuilding(413000102, 0, true));
    EXPECT_EQ(refusal(), "Requirements") << "leaving level 2 needs a keep of level 3";

    // Unlike the refusals in the loop, this one does queue a request: without a uuid the upgrade
    // can't start, so the building data are fetched instead.
    BuildDataInfoFun& unnamed = place(413000, 103, 1);
    unnamed.uuid.clear();
    EXPECT_FALSE(controller().startUpgradeFuncBuilding(413000103, 0, true));
    EXPECT_EQ(sentTypes(), std::vector<int>{81}) << "a building the server has not named yet: its data are asked";
}

// The yard asks for 2 of item 200001 and 1 of item 200002. If items were taken while they are
// checked, the first would be gone by the time the second fails. Once 3 of the second are held,
// the start succeeds and leaves 2 - 2 = 0 and 3 - 1 = 2.
TEST_F(Upgrade, ItemsAreCheckedBeforeAnyIsSpent)
{
    place(400000, 0, 4);
    BuildDataInfoFun& yard = place(413000, 101, 1);
    yard.item = "200001;2|200002;1";
    setResources(10000, 10000, 10000, 10000);
    ToolNewManager* tools = ToolNewManager::getInstance();
    tools->getToolInfoByIdHandle(200001)->setItemCount(2);
    EXPECT_FALSE(controller().startUpgradeFuncBuilding(413000101, 0, true));
    EXPECT_EQ(refusal(), "Items");
    EXPECT_EQ(tools->getToolInfoByIdHandle(200001)->getCNT(), 2) << "the second item is short: nothing is taken";
    EXPECT_TRUE(sent().empty());

    tools->getToolInfoByIdHandle(200002)->setItemCount(3);
    ASSERT_TRUE(controller().startUpgradeFuncBuilding(413000101, 0, true));
    EXPECT_EQ(tools->getToolInfoByIdHandle(200001)->getCNT(), 0);
    EXPECT_EQ(tools->getToolInfoByIdHandle(200002)->getCNT(), 2);
    EXPECT_EQ(sent().front().type(), 15);

    // With gold, a short item is taken as far as it is held; one not held at all is not used.
    yard.state = building_state::kIdle;
    // Now 1 of the 2 needed is held, and the 20 gold let the start pass in spite of the gap. The
    // count goes from 1 to 0 and not to -1. The refresh notice is counted because a second one
    // would mean that the item with count 0 was used too.
    tools->getToolInfoByIdHandle(200001)->setItemCount(1);
    world().playerInfo.gold = 100;
    int used = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        this, [&used](engine::Ref*) { ++used; }, "msg_refreash_tool_data");
    tools->getToolInfoByIdHandle(200002)->setItemCount(0);
    ASSERT_TRUE(controller().startUpgradeFuncBuilding(413000101, 20, true));
    bus->removeObserver(this, "msg_refreash_tool_data");
    EXPECT_EQ(tools->getToolInfoByIdHandle(200001)->getCNT(), 0);
    EXPECT_EQ(used, 1) << "only the item held is taken out";
}

TEST_F(Upgrade, AnUpgradeWithGoldTakesTheCostsDownToZeroAndSendsItsRequest)
{
    place(400000, 0, 4);
    BuildDataInfoFun& yard = place(413000, 101, 1);
    setResources(60, 500, 5, 7);
    world().playerInfo.gold = 100;
    ASSERT_TRUE(controller().startUpgradeFuncBuilding(413000101, 50, false));
    EXPECT_EQ(yard.state, building_state::kUpgrading);
    EXPECT_EQ(yard.updateTime, kNow + 120);
    EXPECT_EQ(world().resources.wood, 0) << "the resource test is skipped with gold; nothing goes below 0";
    EXPECT_EQ(world().resources.food, 400);
    EXPECT_TRUE(controller().playBuildFadeIn);
    // The id is kept for the reply: a refused upgrade answers with an error code and no building
    // id, so the handler finds its building through this field and then sets it back to 0.
    EXPECT_EQ(controller().pendingBuildingId, 413000101);
    const std::vector<DceBaseModify> requests = sent();
    ASSERT_EQ(requests.size(), 2u);
    const DceBaseModify& upgrade = requests[0];
    EXPECT_EQ(upgrade.type(), 14);
    EXPECT_EQ(upgrade.bldid(), 413000101);
    EXPECT_EQ(upgrade.pos(), 101);
    EXPECT_EQ(upgrade.gold(), 50);
    EXPECT_EQ(upgrade.queueid(), 32767) << "no free build queue, paid with gold";
    // Which fields are present matters as well as their values. num has to stay unset here because
    // it carries the target level of the multi-level request, type 18.
    EXPECT_TRUE(upgrade.has_scienceid() && !upgrade.has_num() && !upgrade.has_posid());
    EXPECT_EQ(requests[1].type(), 81) << "the building data follow every building request";
}

// A building's id is its type times 1000 plus its position, so a 413000 at position 104 becomes
// 413000104. The start creates the record at once with a local end time, which the reply then
// corrects.
TEST_F(Upgrade, ANewBuildingIsPlacedAndItsReplyNamesIt)
{
    place(400000, 0, 1);
    setResources(1000, 1000, 1000, 1000);
    world().playerInfo.gold = 100;
    EXPECT_FALSE(controller().startUncoverFuncBuilding(415000, 100, 0, true, true));
    EXPECT_EQ(refusal(), "Requirements") << "a farm needs a keep of level 9";

    ASSERT_TRUE(controller().startUncoverFuncBuilding(413000, 104, 20, true, false));
    const BuildDataInfoFun& placed = world().buildings.at(413000104);
    EXPECT_EQ(placed.state, building_state::kPlaced);
    EXPECT_EQ(placed.pos, 104);
    EXPECT_EQ(placed.updateTime, kNow + 10);
    EXPECT_EQ(world().resources.wood, 950);
    std::vector<DceBaseModify> requests = sent();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].type(), 11) << "keep normal: the gold pays for what is missing";
    EXPECT_EQ(requests[0].bldtype(), 413000);
    EXPECT_EQ(requests[0].gold(), 20);

    // The server's values win: its end time of 9 s replaces the local 10 s, and its remaining gold
    // of 80 becomes the player's balance. The uuid matters for later calls, since an upgrade of a
    // building without one is refused.
    controller().endUncoverFuncBuilding(dict({{"itemId", "413000"},
                                              {"pos", "104"},
                                              {"uuid", "413000104"},
                                              {"updateTime", std::to_string(kNow + 9)},
                                              {"remainGold", "80"}}),
                                        0);
    EXPECT_EQ(placed.uuid, "413000104");
    EXPECT_EQ(placed.updateTime, kNow + 9);
    EXPECT_EQ(world().playerInfo.gold, 80);
    EXPECT_EQ(controller().pendingBuildingId, 0);
    EXPECT_EQ(notices, (std::vector<Notice>{{"city_resources_update", ""},
                                            {"rv_notify_look_into_time", "413000104"},
                                            {"guide_index_change", "BC_413000_build"}}));

    // Apart from the position, just the fourth argument differs from the call before: true gave
    // type 11, false gives type 12. Index 0 is the new request because the earlier read has
    // already taken the first building's requests.
    ASSERT_TRUE(controller().startUncoverFuncBuilding(413000, 105, 20, false, false));
    EXPECT_EQ(sent()[0].type(), 12) << "not keep normal with gold: instant";
}

// The handler's second argument picks the outcome: with 0 the job runs on to the reply's end time,
// with 1 the building is upgraded at once. The level stored for the yard of level 1 is the reply's
// 3, where adding one would have given 2.
TEST_F(Upgrade, RepliesStartTheJobFinishItAtOnceOrMarkTheBuildingForTheRefresh)
{
    place(400000, 0, 4);
    BuildDataInfoFun& yard = place(413000, 101, 1, building_state::kUpgrading);
    controller().endUpgradeFuncBuilding(
        dict({{"itemId", "413000"}, {"pos", "101"}, {"updateTime", std::to_string(kNow + 100)}}), 0);
    EXPECT_EQ(yard.updateTime, kNow + 100);
    EXPECT_EQ(notices,
              (std::vector<Notice>{{"rv_notify_look_into_time", "413000101"}, {"guide_index_change", "BC_413000_up"}}));

    controller().endUpgradeFuncBuilding(
        dict({{"itemId", "413000"}, {"pos", "101"}, {"level", "3"}, {"remainGold", "12"}}), 1);
    EXPECT_EQ(yard.state, building_state::kUpgraded);
    EXPECT_EQ(world().nextLevelBuildings.at(413000101).level, 3) << "the reply's level is the target";
    EXPECT_EQ(world().playerInfo.gold, 12);

    struct Case {
        int type;
        int pos;
        int expected;
    };
    // The error reply names no building, so pendingBuildingId is set by hand for the handler to
    // find the record. The yard's level goes from 1 to 2 while the keep stays at 4; both become
    // idle and are marked with needSync, and request 81 fetches the server's data.
    for (const Case& c : {Case{413000, 102, 2}, Case{400000, 0, 4}}) {
        BuildDataInfoFun& record = place(c.type, c.pos, c.type == 400000 ? 4 : 1, building_state::kUpgrading);
        controller().pendingBuildingId = record.itemId;
        controller().endUpgradeFuncBuilding(dict({{"errorCode", "2103"}}), 0);
        EXPECT_EQ(record.level, c.expected);
        EXPECT_EQ(record.needSync, 1);
        EXPECT_EQ(record.state, building_state::kIdle);
        EXPECT_EQ(controller().pendingBuildingId, 0);
        EXPECT_EQ(sentTypes(), std::vector<int>{81});
        EXPECT_TRUE(refusal().empty()) << "a refused upgrade shows nothing";
    }
}

TEST_F(Upgrade, AGoldSpeedUpFinishesTheJobAndAStoppedJobSpendsNothing)
{
    BuildDataInfoFun& yard = place(413000, 101, 1, building_state::kUpgrading);
    yard.updateTime = kNow + 500;
    world().playerInfo.gold = 40;
    EXPECT_FALSE(controller().dealConsumCD(413000101, "", 50));
    EXPECT_EQ(yard.state, building_state::kUpgrading) << "too little gold";
    EXPECT_FALSE(refusal().empty()) << "the not-enough-gold panel";
    ASSERT_TRUE(controller().dealConsumCD(413000101, "", 30));
    EXPECT_EQ(yard.state, building_state::kUpgraded);
    EXPECT_EQ(sentTypes(), std::vector<int>{81});

    BuildDataInfoFun& idle = place(413000, 102, 1);
    EXPECT_FALSE(controller().dealConsumCD(413000102, "", 30)) << "no job runs";
    EXPECT_EQ(idle.updateTime, 0);
    EXPECT_TRUE(sent().empty());

    yard.state = building_state::kUpgrading;
    EXPECT_FALSE(controller().dealConsumCD(413000101, "200601", 0));
    EXPECT_EQ(refusal(), "Items") << "a speed-up item the player lacks";

    // An item that would finish a job that is not running is kept, and the end time stays.
    ToolNewManager::getInstance()->getToolInfoByIdHandle(200601)->setCNT(1);
    // One item is held, so a lack of items can't be the reason for this refusal. The test for a
    // running job has to come before the item is taken, or the count would drop to 0 for nothing.
    EXPECT_FALSE(controller().dealConsumCD(413000102, "200601", 0));
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(200601)->getCNT(), 1);
    EXPECT_EQ(idle.updateTime, 0);
    EXPECT_EQ(idle.state, building_state::kIdle);
    EXPECT_TRUE(sent().empty());
}

// The reachable level is found row by row until a prerequisite fails. From level 1 that is 5 at
// first; a 419000 of level 3 then opens the way to 6. The world's maximum limits the result as
// well, so a maximum of 1 gives 1.
TEST_F(Upgrade, SeveralLevelsAtOnceAreCappedByTheirPrerequisitesAndPricedPerLevel)
{
    world().buildingMaxLevel = 99999;
    place(400000, 0, 1);
    EXPECT_EQ(controller().getBuildingMaxLevelUpTo(400000000), 5) << "level 5's own prerequisite is unmet";
    place(419000, 1, 3);
    EXPECT_EQ(controller().getBuildingMaxLevelUpTo(400000000), 6) << "up to the last row";
    world().buildingMaxLevel = 1;
    EXPECT_EQ(controller().getBuildingMaxLevelUpTo(400000000), 1) << "at the cap";

    setResources(100000, 100000, 100000, 100000);
    world().setFreeSpeedTime(300);
    int time = 0;
    int timeGold = 0;
    int food = 0;
    int wood = 0;
    int iron = 0;
    int items = 0;
    // The results come back through the last six arguments. The free time is taken off each level
    // by itself, so 100, 200 and 300 s all fall to 0. Taking 300 s once from their sum of 600 s
    // would leave 300 s.
    controller().getBuildingLevelUpResNeed(400000, 1, 4, time, timeGold, food, wood, iron, items);
    EXPECT_EQ(time, 0) << "levels of 100, 200 and 300 s, each after 300 free seconds";
    EXPECT_EQ(timeGold, 0);
    EXPECT_EQ(wood, 600);
    EXPECT_EQ(food, 600);
    EXPECT_EQ(controller().getBuildingLevelUpGoldNeed(400000, 1, 4), 0) << "enough of everything";

    // What is short is priced in gold: the resources by their kind, the level-up items by their whole count.
    engine::Dictionary* second = RVConfigAnalyzer::getInstance()->getDictByKey("400002");
    second->setObject(engine::String::create("100"), "iron");
    second->setObject(engine::String::create("200020;3"), "item");
    // A shortage is multiplied by the weight of its kind, and each 100 of the product costs 1
    // gold, rounded up. Food: 500 x 2 = 1000, so 10 gold. Wood: 50 x 1 = 50, so 1 gold. Iron: 100
    // x 3 = 300, so 3 gold. An item costs 50.
    world().goldPerResourceTable = {{"k1", 1.0F}, {"k2", 2.0F}, {"k3", 3.0F}};
    world().resourceGoldGaps = {std::vector<std::string>{"100"}, std::vector<std::string>{"1"}};
    world().hornGoldGaps = {std::vector<std::string>{"1"}, std::vector<std::string>{"50"}};
    struct Shortfall {
        const char* what;
        int wood;
        int food;
        int iron;
        int items;
        int gold;
    };
    const Shortfall shortfalls[] = {
        {"nothing short", 600, 600, 100, 3, 0},
        {"food 500 at 2, wood 50 at 1, iron 100 at 3; 3 items at 50", 550, 100, 0, 1, 10 + 1 + 3 + 150},
        {"one item short prices all three", 600, 600, 100, 2, 150},
    };
    for (const Shortfall& c : shortfalls) {
        setResources(c.wood, c.food, 0, c.iron);
        ToolNewManager::getInstance()->getToolInfoByIdHandle(200020)->setCNT(c.items);
        EXPECT_EQ(controller().getBuildingLevelUpGoldNeed(400000, 1, 4), c.gold) << c.what;
    }
    setResources(100000, 100000, 100000, 100000);

    world().playerInfo.gold = 100;
    ASSERT_TRUE(controller().doLevelUpTo(400000000, 4, 60, 0));
    // Exactly one request is expected: unlike the single upgrade with gold, this one has no 81
    // behind it.
    const std::vector<DceBaseModify> requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type(), 18);
    EXPECT_EQ(requests[0].num(), 4);
    EXPECT_EQ(requests[0].gold(), 60);
    EXPECT_EQ(world().buildings.at(400000000).state, building_state::kUpgrading);
    EXPECT_EQ(controller().pendingBuildingId, 400000000);
}

// Each case makes the same call twice. It is refused while the building's own work runs and must
// succeed once that work has been replaced by another kind. The second half catches a check that
// is too broad, such as one that lets a queue of another type block the building.
TEST_F(Upgrade, ABusyHospitalAcademyOrTrainingGroundRefusesInOurWordsAndSendsNothing)
{
    // Our own tables and texts, as the game reads them: the building names, the research line and the soldier kind
    // that the refusals name.
    engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
    std::filesystem::remove(root / "regional" / "language_en.ini");
    engine::FileUtils::getInstance().purgeCachedEntries();
    RegionalController::shared()->init();
    // The tables load during scheduler updates, which the test has to drive itself. The loop makes
    // at most one update more than there are tables, so a load that hangs ends in the assertion
    // below and not in an endless loop.
    for (size_t frame = 0;
         frame <= RVConfigAnalyzer::kTableNames.size() && RVConfigAnalyzer::getInstance()->isLoading(); ++frame) {
        engine::Director::getInstance().getScheduler().update(0);
    }
    ASSERT_FALSE(RVConfigAnalyzer::getInstance()->isLoading());

    place(400000, 0, 2);
    // Set once, this covers three accepted upgrades at 50 gold because starting an upgrade doesn't
    // lower the balance and no reply is handled here. With gold offered, the resources of 0 don't
    // stop the start either.
    world().playerInfo.gold = 100;
    setResources(0, 0, 0, 0);
    const auto job = [this](int qid, int queueType, int item) {
        stackInfo& queue = world().queues[qid];
        queue.qid = qid;
        queue.type = queueType;
        // The key is the item's id with 01 behind it: 750101 gives 75010101.
        queue.key = std::to_string(item * 100 + 1);
        queue.updateTime = kNow + 600;
    };
    struct Case {
        const char* what;
        int type;
        std::function<void()> busy;
        /// What is left once the building's own work is over: another kind of the same state that must not block.
        std::function<void()> idle;
        std::string shown;
    };
    const Case cases[] = {
        {"a hospital while soldiers are healed", 411000, [this] { world().woundedSoldiers["107000"].heal = 30; },
         [this] {
             world().woundedSoldiers["107000"].heal = 0;
             world().woundedSoldiers["107000"].dead = 30;
         },
         "Soldiers are being healed. Upgrade the Hospital when the healing is done."},
        {"an academy while a research runs", 403000, [&job] { job(30001, 9, 750101); },
         [this, &job] {
             world().queues.erase(30001);
             job(30002, 2, 107100);
         },
         "The Academy is researching Swift Gathering. Upgrade it when the research is done."},
        {"the stables while its queue trains", 424000, [&job] { job(30003, 2, 107100); },
         [this, &job] {
             world().queues.erase(30003);
             job(30004, 1, 107000);
         },
         "The Stables is training Scout Rider. Upgrade it when the training is done."},
    };
    for (const Case& c : cases) {
        world().queues.clear();
        world().woundedSoldiers.clear();
        const int id = c.type * 1000 + 7;
        BuildDataInfoFun& building = place(c.type, 7, 1);
        c.busy();
        // The accepted upgrade of the round before may have left its id here, so the refusal is
        // checked against the value found and not against 0.
        const int pending = controller().pendingBuildingId;
        // Instant and with the gold held: nothing but the building's own work stands in the way.
        EXPECT_FALSE(controller().startUpgradeFuncBuilding(id, 50, true)) << c.what;
        EXPECT_EQ(refusal(), c.shown) << c.what;
        EXPECT_TRUE(sent().empty()) << c.what;
        EXPECT_EQ(building.state, building_state::kIdle) << c.what;
        EXPECT_EQ(controller().pendingBuildingId, pending) << c.what;

        c.idle();
        EXPECT_TRUE(controller().startUpgradeFuncBuilding(id, 50, true)) << c.what << ", its work over";
        EXPECT_EQ(refusal(), "") << c.what << ", its work over";
        const std::vector<DceBaseModify> requests = sent();
        ASSERT_FALSE(requests.empty()) << c.what << ", its work over";
        EXPECT_EQ(requests.front().type(), 15) << c.what << ", its work over";
        EXPECT_EQ(requests.front().bldid(), id) << c.what << ", its work over";
    }
}

} // namespace
} // namespace building_testing
