// The troop setup of a march: choices within the free units, the kind limit, load and speed, the hand-over and the
// defence warning.
#include "ControllerFixture.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/TroopsNewManager.h"

#include "engine/base/Integer.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;
using model_testing::dict;

// Drives the march set-up of the one shared TroopsNewManager. SetUp() fills two unit kinds with 30
// free units each and resets the manager's fields by hand, since the instance outlives a test. The
// tests then choose units, take the choice with saveWarTroops() and let retSaveTroopsWarHandle()
// move units and commander out of the city.
class TroopSetup : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        auto& kinds = WorldData::shared()->soldierKinds;
        for (auto [id, speed, load] : {std::tuple{"107000", 35, 12}, {"107100", 40, 10}}) {
            troopsInfo& kind = kinds[id];
            kind.id = id;
            kind.speed = speed;
            kind.load = load;
            kind.freeCount = 30;
        }
        TroopsNewManager* setup = TroopsNewManager::getInstance();
        setup->warTroops.clear();
        // Has to agree with the freeCount of 30 above: choices are taken from this map, while the
        // kinds change only at the hand-over.
        setup->restTroops = {{"107000", 30}, {"107100", 30}};
        setup->heroCount = 0;
        setup->heroLimit = 1;
        setup->commandersToSend.clear();
        setup->warSavePending = false;
    }
};

TEST_F(TroopSetup, ChoicesStayWithinTheFreeUnitsAndTheKindLimit)
{
    TroopsNewManager* s = TroopsNewManager::getInstance();
    PostRecorder posts({"msg_troops_battle", "msg_troops_soldier_update", "msg_troops_battle_load"});
    EXPECT_EQ(s->refreshTmpTroopsWarData("107000", 50, "107000"), 30) << "more than free gives all that is free";
    EXPECT_EQ(s->restTroops["107000"], 0);
    EXPECT_EQ(s->heroCount, 1);
    // 30 units with a load of 12 each: 30 * 12 = 360.
    EXPECT_FLOAT_EQ(s->troopsLoad, 360);

    EXPECT_EQ(s->refreshTmpTroopsWarData("107100", 10, "107100"), 10) << "beyond the limit the kind is still chosen";
    EXPECT_EQ(s->heroCount, 1);
    const std::vector<std::string> names = posts.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "msg_troops_battle"), 1);

    s->changeTroopsArrayTime();
    // The slowest chosen kind sets the pace: the smaller of 35 and 40.
    EXPECT_EQ(s->marchSpeed, 35);

    EXPECT_EQ(s->refreshTmpTroopsWarData("107000", 0, "107000"), 0);
    EXPECT_EQ(s->restTroops["107000"], 30);
    // Back to 0 although 107100 still has 10 units chosen, because a kind beyond the limit was
    // never counted.
    EXPECT_EQ(s->heroCount, 0);
    s->warTroops.clear();
    s->changeTroopsArrayTime();
    EXPECT_EQ(s->marchSpeed, 0);
}

TEST_F(TroopSetup, TheSetupLeavesHomeOnceWhenTheMarchArrives)
{
    TroopsNewManager* s = TroopsNewManager::getInstance();
    s->heroLimit = 2;
    s->refreshTmpTroopsWarData("107000", 20, "107000");
    s->refreshTmpTroopsWarData("107100", 0, "107100");
    NormalDataInfo& commander = WorldData::shared()->generals["c1"];
    commander.uuid = "c1";
    commander.status = 1;
    CommanderControl::getInstance()->commanderSlots = {{1, "c1"}, {2, ""}, {3, ""}};
    s->resetCommonderTroopsToSendHander();
    EXPECT_EQ(s->commandersToSend.size(), 2U);
    s->commandersToSend[0] = "c1";

    engine::Dictionary* chosen = s->saveWarTroops();
    // Two kinds were set, but the one with 0 units is left out of the hand-over.
    EXPECT_EQ(chosen->count(), 1U);
    EXPECT_EQ(chosen->objectAs<engine::Integer>("107000")->getValue(), 20);
    EXPECT_EQ(s->warTroopsTotal, 20);

    s->retSaveTroopsWarHandle();
    // The repeat must change nothing: one hand-over leaves 30 - 20 = 10 free and 20 marching, a
    // second would take another 20.
    s->retSaveTroopsWarHandle();
    const troopsInfo& kind = WorldData::shared()->soldierKinds.at("107000");
    EXPECT_EQ(kind.freeCount, 10);
    EXPECT_EQ(kind.marchCount, 20);
    EXPECT_EQ(WorldData::shared()->generals.at("c1").status, 2);
    EXPECT_EQ(CommanderControl::getInstance()->commanderSlots.at(1), "");
    // SetUp() does not reset these slots, so they are emptied here for the next test.
    CommanderControl::getInstance()->commanderSlots.clear();

    s->warTroops.clear();
    EXPECT_EQ(s->saveWarTroops()->count(), 0U);
    EXPECT_EQ(s->warTroopsTotal, 0);
}

TEST_F(TroopSetup, DefendersOfTheWallAreWarnedAbout)
{
    TroopsNewManager* s = TroopsNewManager::getInstance();
    s->autoDefenceType = 1;
    s->initDefenceTroopsDataHandle(dict({{"107000", "5"}}));
    EXPECT_EQ(s->autoDefenceCommanders.at("107000"), 1);
    EXPECT_FALSE(s->isHaveTroopsDefHeroInWarHandle());
    s->warTroops["107000"] = 1;
    EXPECT_TRUE(s->isHaveTroopsDefHeroInWarHandle());
    // No dictionary means no defenders. 107000 is still among the chosen troops, so the answer
    // turns on the defence side alone.
    s->initDefenceTroopsDataHandle(nullptr);
    EXPECT_FALSE(s->isHaveTroopsDefHeroInWarHandle());
    s->autoDefenceType = 0;
}

} // namespace
