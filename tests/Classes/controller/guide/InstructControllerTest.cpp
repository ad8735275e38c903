// The tutorial's step chain against a small step table: starting and ending, saving progress, the step timers,
// the triggers, the skip rules and the hole corrections.
#include "../ControllerFixture.h"

#include "controller/guide/InstructController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/popup/BasePopWindow.h"

#include "DceBaseModify.pb.h"

#include "engine/scene/Director.h"

namespace {

using controller_testing::PostRecorder;
using controller_testing::queued;

// Steps 3070001 to 3070004 form the main chain, and reaching 3079999 ends the tutorial. A step
// with mark 1 is saved on the server, and delay is in seconds. trigger_para names a building type
// and level: 415005 is type 415000 at level 5, and 403000|4 is type 403000 at level 4.
constexpr const char* kSteps = R"(<Group name="step">
<r id="3070001" mark="1" region="UI_quest" next_step="3070002"/>
<r id="3070002" region="UI_build" next_step="3070003" delay="3"/>
<r id="3070003" mark="1" region="UI_next" next_step="3070004" delay="0"/>
<r id="3070004" region="UI_last" next_step="3079999" cartoon="begin1" lang_tips="tip_key"/>
<r id="3070010" region="AC_first" next_step="3079999" skip_to="3070004" talk="3080012"/>
<r id="3070012" region="UI_quest" next_step="3079999" skip_to="3070004" talk="3080012"/>
<r id="3070011" region="AC_first" next_step="3079999"/>
<r id="3070020" region="MC_415000" next_step="3079999" trigger="1" trigger_para="415005"/>
<r id="3070021" region="MC_415000" next_step="3079999" trigger="3" trigger_para="403000|4"/>
<r id="3070030" region="MC_100_415000" next_step="3079999"/>
<r id="3070040" region="SIM_cityMove" next_step="3070041"/>
<r id="3070041" region="SIM_cityAttack" next_step="3070001"/>
<r id="3079999" region="" next_step=""/>
</Group>)";

class Instruct : public controller_testing::ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        loadTable(kSteps);
        loadTable(R"(<Group name="task"><r id="2203201" task_type="2" para2="1"/></Group>)");
    }
    void TearDown() override
    {
        // These controllers are shared between tests, so a running step, a quest or an open window
        // would carry over if it were not purged here.
        guide->purgeInstructData();
        QuestNewManager::purgeMissionData();
        PopupWindowManager::purgeInstance();
        ControllerTest::TearDown();
    }

    static void tick(float seconds) { engine::Director::getInstance().getScheduler().update(seconds); }

    std::vector<int32_t> savedSteps()
    {
        std::vector<int32_t> steps;
        for (const DceBaseModify& request : queued<DceBaseModify>()) {
            if (request.type() == InstructController::kSaveStepType) {
                steps.push_back(request.guidestep());
            }
        }
        return steps;
    }

    InstructController* guide = InstructController::share();
};

// start() returns false when it has begun a step and true when there is nothing to begin. The
// server's 3070003 is ignored for a player of level 1 with no experience. Saving 3070001 also
// updates the server step kept locally, while moving on to the unmarked 3070002 leaves it.
TEST_F(Instruct, ANewPlayerStartsAtTheFirstStepOnceAndMarkedStepsAreSaved)
{
    WorldData::shared()->playerInfo.level = 1;
    WorldData::shared()->playerInfo.exp = 0;
    guide->setSerVerGuideId("3070003");
    EXPECT_FALSE(guide->start());
    EXPECT_EQ(guide->getCurrentInstructId(), "3070001") << "level 1 without experience starts over";
    EXPECT_TRUE(guide->start()) << "once per login";
    guide->next();
    EXPECT_EQ(guide->getCurrentInstructId(), "3070002");
    EXPECT_EQ(savedSteps(), std::vector<int32_t>{3070001}) << "an unmarked step is not sent";
    EXPECT_EQ(guide->getSerVerGuideId(), "3070001");
}

TEST_F(Instruct, AVeteranResumesFromTheServersStepOrNotAtAll)
{
    WorldData::shared()->playerInfo.level = 5;
    guide->setSerVerGuideId("");
    EXPECT_TRUE(guide->start());
    EXPECT_FALSE(guide->isInEmpiral());
    // The purge also clears the once-per-login mark; without it the second start() would return
    // true and begin nothing.
    guide->purgeInstructData();
    guide->setSerVerGuideId("3070003");
    EXPECT_FALSE(guide->start());
    EXPECT_EQ(guide->getCurrentInstructId(), "3070003");
}

// The two posts come from the 0 and the empty step. The save count shows that setting the running
// step again is ignored, since 3070001 is a marked step and would otherwise be sent twice.
TEST_F(Instruct, EndingPostsGuideEndAndZeroEndsLikeTheEmptyStep)
{
    PostRecorder posts({"guide_end"});
    guide->setInstruct("3070001");
    guide->setInstruct("3070001");
    EXPECT_EQ(savedSteps().size(), 1u) << "the current step again changes nothing";
    guide->setInstruct("0");
    EXPECT_FALSE(guide->isInEmpiral());
    guide->setInstruct("");
    EXPECT_EQ(posts.posts.size(), 2u) << "ending while idle still posts";
    guide->setInstruct("9999999");
    EXPECT_FALSE(guide->isInEmpiral()) << "a step without a row ends the tutorial";
}

// The ticks add up to 0.5 + 2.4 = 2.9 s, just short of the 3 s, and then to 3.1 s. The next step
// has a delay of 0 and gets the minimum wait: 0.6 s is too early, 0.75 s is enough.
TEST_F(Instruct, ADelayedStepAdvancesAfterItsWholeSecondsAndNeverSooner)
{
    guide->setInstruct("3070002");
    tick(0.5F);
    tick(2.4F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070002");
    tick(0.2F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070003") << "a delay of 3 s";
    tick(0.5F);
    tick(0.1F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070003");
    tick(0.15F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070004") << "a delay of 0 waits 0.7 s";
}

TEST_F(Instruct, AScriptedCityStepWithoutTheOpeningAttackGoesStraightOn)
{
    ASSERT_EQ(guide->getSimCity(), nullptr);
    guide->setInstruct("3070040");
    tick(0.05F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070041") << "no pan to wait for";
    tick(0.05F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070001") << "no attack to wait for";
}

// After 0.5 s of a 3 s delay the step is replaced. If its timer went on, the 5 s tick would fire
// it and push 3070004 on to 3079999, ending the tutorial.
TEST_F(Instruct, AStepsTimersDoNotOutliveIt)
{
    guide->setInstruct("3070002");
    tick(0.5F);
    guide->setInstruct("3070004");
    tick(5.0F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070004") << "the delay of the step left behind does not skip this one";
}

// The step's cartoon value begin1 is posted with guide_ in front. Its lang_tips value counts as a
// key for going on, so tip_key leads to 3079999.
TEST_F(Instruct, ThePlayersActionAdvancesOnlyWhenItIsTheStepsKey)
{
    PostRecorder posts({"guide_begin1"});
    guide->setInstruct("3070004");
    EXPECT_EQ(posts.posts.size(), 1u) << "the battle stage starts";
    guide->checkPlayerAction(engine::String::create("UI_other"));
    EXPECT_EQ(guide->getCurrentInstructId(), "3070004");
    guide->checkPlayerAction(engine::String::create("tip_key"));
    EXPECT_FALSE(guide->isInEmpiral()) << "the tip's key advances to the end";
}

TEST_F(Instruct, AHeldStepWaitsForTheWindowsToClose)
{
    BasePopWindow* window = BasePopWindow::create();
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    guide->willInstruct("3070001");
    EXPECT_FALSE(guide->isInEmpiral());
    EXPECT_EQ(guide->getPendingStep(), "3070001");
    PopupWindowManager::purgeInstance();
    guide->onEnterFrame(0);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070001");
    EXPECT_TRUE(guide->getPendingStep().empty());
}

// The refreshed building is compared with the others of its type: the step starts when it stands
// at level 5 and the other farm at 4. The second trigger looks at the state as well, so an academy
// record of level 4 does nothing in state 0 and starts its step in state 4.
TEST_F(Instruct, OnlyTheFirstBuildingOfATypeToReachALevelStartsItsStep)
{
    WorldData* world = WorldData::shared();
    world->buildings[415000100].level = 5;
    world->buildings[415000101].level = 4;
    guide->dealBuildingRefresh(415000101);
    EXPECT_FALSE(guide->isInEmpiral()) << "another farm is as high already";
    world->buildings[415000100].level = 4;
    world->buildings[415000101].level = 5;
    guide->dealBuildingRefresh(415000101);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070020");

    guide->setInstruct("");
    world->buildings[403000102].level = 4;
    world->buildings[403000102].state = 0;
    guide->checkUpgrading(403000102);
    EXPECT_FALSE(guide->isInEmpiral()) << "only an upgrade under way";
    world->buildings[403000102].state = 4;
    guide->checkUpgrading(403000102);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070021");
}

// A result of true means that the step is to be skipped in favour of its skip_to. Both 3070010 and
// 3070012 carry the talk whose rule skips while no march is out. For the region AC_first the quest
// decides instead: once 2203201 is active the step stays, so setInstruct doesn't jump to 3070004.
TEST_F(Instruct, SkipRulesNeedASkipStepAndTheAllianceQuestRuleDecidesAlone)
{
    EXPECT_FALSE(guide->checkInstructStep("3070011")) << "no skip step, never skipped";
    // With no march out the talk's rule skips, and the alliance step carries that talk too.
    EXPECT_TRUE(guide->checkInstructStep("3070012")) << "the march rule alone";
    EXPECT_TRUE(guide->checkInstructStep("3070010")) << "without the quest";
    QuestNewManager::getInstance()->initMission(
        engine::Array::create({model_testing::dict({{"id", "2203201"}, {"state", "1"}})}));
    EXPECT_FALSE(guide->checkInstructStep("3070010")) << "the quest rule overrules the march rule";
    guide->setInstruct("3070010");
    EXPECT_EQ(guide->getCurrentInstructId(), "3070010");
}

TEST_F(Instruct, TheBuildStepNamesItsBuildingTypeAndHolesAreCorrectedByRegion)
{
    guide->setInstruct("3070030");
    EXPECT_EQ(guide->getNextBuildItemId(), 415000);
    guide->setInstruct("3070020");
    EXPECT_EQ(guide->getNextBuildItemId(), 0) << "two parts name no type";

    struct Case {
        const char* region;
        bool tablet;
        InstructController::Hole expected;
    };
    // The hole is changed in place, starting from 0, 0, 100, 100. A BU region grows by 20 on each
    // side, which gives -20 and 100 + 40 = 140. A MC region grows by 10 at both ends of its
    // height. A region without a rule of its own, here UI_quest, keeps its values.
    for (const Case& c :
         {Case{"WL_food", false, {10, 0, 10, 60}}, Case{"WL_wood", true, {10, 0, -20, 40}},
          Case{"MC_415000", false, {0, -10, 100, 120}}, Case{"UI_leader", false, {0, 70, 100, 30}},
          Case{"BU_1_collect", false, {-20, -20, 140, 140}}, Case{"UI_quest", false, {0, 0, 100, 100}}}) {
        InstructController::Hole hole{0, 0, 100, 100};
        InstructController::correctHole(c.region, c.tablet, hole);
        EXPECT_EQ(hole.x, c.expected.x) << c.region;
        EXPECT_EQ(hole.y, c.expected.y) << c.region;
        EXPECT_EQ(hole.w, c.expected.w) << c.region;
        EXPECT_EQ(hole.h, c.expected.h) << c.region;
    }
}

// With three parts the type is the second one, with four it is the third, and the button is the
// last. Five parts match neither form and give type 0 with an empty button.
TEST_F(Instruct, ABuildingKeyNamesItsTypeAndButtonByItsLength)
{
    struct Case {
        const char* key;
        int type;
        const char* button;
    };
    for (const Case& c : {Case{"BU_403000_up", 403000, "up"}, Case{"BU_1_403000_collect", 403000, "collect"},
                          Case{"BU_1_2_403000_up", 0, ""}}) {
        const auto [type, button] = InstructController::buildNameTarget(InstructController::splitRegion(c.key));
        EXPECT_EQ(type, c.type) << c.key;
        EXPECT_EQ(button, c.button) << c.key;
    }
}

} // namespace
