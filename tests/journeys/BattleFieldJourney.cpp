// The staged battle on the running game: troop blocks lay out and lose soldiers on their timers, soldiers turn and
// walk, the field builds its troops from the layout, plays its two beats on time and ends on the caption's signal;
// the self-targeting soldier picks and faces its enemies; the city's parade marches and leaves.
#include "support/Journey.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "scene/battle/FightFieldView.h"
#include "scene/battle/FightSoldier.h"
#include "scene/battle/FightTroop.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/cropscene/MainCityTroops.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cmath>
#include <string>
#include <vector>

namespace journey {
namespace {

// The limit SetUp gives the city to load and report its buildings ready; running past it fails the
// test before its body starts.
constexpr double kUntilCitySeconds = 90;
/// An item row of type 1.
constexpr int kFootman = 200001;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// Collects the texts posted under a name, with their time from the start.
class Texts {
public:
    Texts(std::string name, host::Driver& driver) : m_name(std::move(name))
    {
        // Registration uses m_name because the parameter was already moved from in the initializer
        // list. The destructor needs the same name to unregister.
        bus()->addObserver(
            this,
            [this](engine::Ref* object) {
                // A post whose object is not a String is recorded as an empty text, so a
                // comparison of the whole list still notices it.
                auto* text = dynamic_cast<engine::String*>(object);
                seen.push_back(text ? text->getString() : std::string());
            },
            m_name);
    }
    // The callback holds this, so it must leave the bus before the vector it writes to is
    // destroyed.
    ~Texts() { bus()->removeObserver(this, m_name); }
    std::vector<std::string> seen;

private:
    std::string m_name;
};

class BattleFieldJourney : public Journey {
protected:
    // The options are filled in before the base SetUp so that it can start with them. The stage is
    // created last, because it hangs on the scene layer of a city that is already up.
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Marshal";
        Journey::SetUp();
        ASSERT_TRUE(player().runUntil(
            [] { return MainCityScene::current() != nullptr && MainCityScene::current()->areBuildingsReady(); },
            kUntilCitySeconds));
        stage = engine::Layer::create();
        SceneNewManager::getInstance()->getCurrentLayerByLevel(scene_level::kScene)->addChild(stage, 100);
        batch = engine::Node::create();
        stage->addChild(batch);
    }

    void TearDown() override
    {
        // The stage is still null when SetUp stopped at its assertion, since the fixture is torn
        // down even then.
        if (stage) {
            stage->removeFromParent();
        }
        Journey::TearDown();
    }

    // Neither pointer owns its node: the scene layer keeps the stage alive and the stage keeps the
    // batch. Both must be left alone once TearDown has detached the stage.
    engine::Layer* stage = nullptr;
    engine::Node* batch = nullptr;
};

TEST_F(BattleFieldJourney, TroopsLayOutByTypeAndLoseSoldiersOnTheirTimers)
{
    struct Case {
        int type;
        const char* unit;
        int soldiers;
        const char* facing;
        float scale;
        int side = 0;
    };
    // Side 0 faces NW and side 1 faces SE. Type -3 stands for an unknown type and expects the same
    // single a020 soldier at half scale as type 8, while type 5 is also a single soldier but at
    // 1.2.
    const std::vector<Case> cases = {{0, "a010", 36, "NW", 0.5F}, {1, "a030", 10, "SE", 0.5F, 1},
                                     {2, "a020", 9, "NW", 0.5F},  {5, "a020", 1, "NW", 1.2F},
                                     {8, "a020", 1, "NW", 0.5F},  {-3, "a020", 1, "NW", 0.5F}};
    for (const Case& row : cases) {
        FightTroop* troop = FightTroop::create(batch, batch, engine::Vec2(500, 500), row.type, row.side, 0);
        EXPECT_EQ(troop->getUnitName(), row.unit) << row.type;
        EXPECT_EQ(static_cast<int>(troop->getSoldierList()->count()), row.soldiers) << row.type;
        EXPECT_EQ(troop->getFacing(), row.facing) << row.type;
        auto* first = troop->getSoldierList()->objectAt<FightSoldier2>(0);
        EXPECT_FLOAT_EQ(first->getIconSpr()->getScale(), row.scale) << row.type;
        // Each case starts with an empty batch; the troop and soldier pointers of this pass are
        // not used after this.
        batch->removeAllChildren();
    }

    // Ten archers in one column, each 20 to the left and 10 lower; a scattered block strays a little.
    FightTroop* archers = FightTroop::create(batch, batch, engine::Vec2(500, 500), 1, 1, 0);
    // The first soldier stands on the troop's own position and the last, at i = 9, on (320, 410).
    for (int i = 0; i < 10; ++i) {
        auto* soldier = archers->getSoldierList()->objectAt<FightSoldier2>(static_cast<size_t>(i));
        EXPECT_EQ(soldier->getSoldierPos(), engine::Vec2(500.0F - 20.0F * i, 500.0F - 10.0F * i));
    }
    FightTroop* scattered = FightTroop::create(batch, batch, engine::Vec2(500, 500), 1, 1, FightTroop::kScatter);
    bool strayed = false;
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 at =
            scattered->getSoldierList()->objectAt<FightSoldier2>(static_cast<size_t>(i))->getSoldierPos();
        const engine::Vec2 grid(500.0F - 20.0F * i, 500.0F - 10.0F * i);
        // The allowed stray equals one step of the column, 20 across and 10 down, so a soldier may
        // reach a neighbour's place but not pass it.
        EXPECT_LE(std::abs(at.x - grid.x), 20.0F);
        EXPECT_LE(std::abs(at.y - grid.y), 10.0F);
        // Staying within the limits would also hold for a block that never scattered, so at least
        // one soldier has to be off its grid point.
        strayed = strayed || at != grid;
    }
    EXPECT_TRUE(strayed);

    // The archers' death timer ticks every second; a troop of one loses its last soldier; an empty one goes on.
    stage->addChild(archers);
    archers->playAnimation(ActionBehavior::Attack, 0, nullptr, 0, 0);
    // Ticks at 1, 2 and 3 seconds take three of the ten soldiers and leave 7. The extra half
    // second keeps the check away from a tick.
    player().wait(3.5);
    EXPECT_EQ(archers->getSoldierList()->count(), 7u);
    FightTroop* single = FightTroop::create(batch, batch, engine::Vec2(300, 300), 8, 0, 0);
    // Holds the soldier across its removal from the list, so that its behavior can still be read
    // afterwards.
    engine::RefPtr<FightSoldier2> last(single->getSoldierList()->objectAt<FightSoldier2>(0));
    single->dealDieSoldierHandle(0);
    EXPECT_EQ(single->getSoldierList()->count(), 0u);
    EXPECT_EQ(last->getBehavior(), ActionBehavior::Die);
    // With nobody left to take, the call has to leave the count at 0.
    single->dealDieSoldierHandle(0);
    EXPECT_EQ(single->getSoldierList()->count(), 0u);

    // Fading at once and clearing the troop.
    archers->hideSoldier(0);
    // The unchecked cast relies on the troop having nothing but soldiers as children.
    for (engine::Node* child : archers->getChildren()) {
        EXPECT_EQ(static_cast<FightSoldier2*>(child)->getIconSpr()->getOpacity(), 0);
    }
    archers->destory();
    EXPECT_TRUE(archers->getChildren().empty());
    EXPECT_EQ(archers->getSoldierList()->count(), 0u);
}

TEST_F(BattleFieldJourney, SoldiersTurnByEightSectorsWalkTheirRouteAndCallBackOncePerSoldier)
{
    // Each sector is 45 degrees wide and centred on its direction, so E reaches 22.5 degrees to
    // both sides. The offsets (100, 30) and (100, -30) lie at about 16.7 degrees and still count
    // as E.
    const std::vector<std::pair<engine::Vec2, std::string>> steps = {
        {{100, 0}, "E"},  {{100, 30}, "E"},     {{100, 100}, "NE"}, {{0, 100}, "N"},     {{-100, 100}, "NW"},
        {{-100, 0}, "W"}, {{-100, -100}, "SW"}, {{0, -100}, "S"},   {{100, -100}, "SE"}, {{100, -30}, "E"}};
    for (const auto& [to, name] : steps) {
        EXPECT_EQ(FightSoldier2::getDirecByPos({0, 0}, to), name) << to.x << "," << to.y;
    }

    FightSoldier2* soldier = FightSoldier2::create(batch, batch, 0, 0, "a010", "W", false);
    stage->addChild(soldier);
    soldier->changeDirect("E", false);
    // The walk direction names the frames in use, not the heading: it stays W while the soldier
    // faces east, and the flip alone tells the two apart.
    EXPECT_EQ(soldier->getWalkDir(), "W");
    EXPECT_TRUE(soldier->getIconSpr()->isFlipX()) << "east shows the west frames mirrored";
    // Turning back must clear the flip, or the west frames would stay mirrored.
    soldier->changeDirect("W", false);
    EXPECT_FALSE(soldier->getIconSpr()->isFlipX());

    int stops = 0;
    // Only stops of this soldier count. The callback refers to locals, so it is removed below
    // before they go out of scope.
    bus()->addObserver(
        this, [&](engine::Ref* object) { stops += object == soldier ? 1 : 0; }, FightSoldier2::kSoldierStop);
    soldier->setSoldierPos({100, 100});
    soldier->moveToPos({{190, 100}}, 0, 0);
    // Passing 0 for both numbers of the move leaves the soldier at the default speed.
    EXPECT_FLOAT_EQ(soldier->getSpeed(), FightSoldier2::kDefaultSpeed);
    EXPECT_EQ(soldier->getBehavior(), ActionBehavior::Move);
    player().wait(1.2);
    EXPECT_NEAR(soldier->getSoldierPos().x, 190, 0.5F) << "90 points at 90 a second";
    EXPECT_EQ(soldier->getBehavior(), ActionBehavior::Stand);
    EXPECT_EQ(stops, 1);
    // The stop is posted inside the call itself, so the count is checked without running a frame.
    soldier->moveToPos({}, 0, 30);
    EXPECT_EQ(stops, 2) << "an empty route stops at once";
    bus()->removeObserver(this, FightSoldier2::kSoldierStop);

    // One attack, then the callback, once for each soldier of the block.
    FightTroop* block = FightTroop::create(batch, batch, engine::Vec2(400, 400), 2, 0, 0);
    stage->addChild(block);
    struct Counter : engine::Ref {
        int calls = 0;
        void hit() { ++calls; }
    };
    SafeObject<Counter> counter(new Counter());
    // Drops the reference that came with new, leaving the SafeObject's own to keep the counter
    // alive until the final check.
    counter->release();
    block->playAnimation(ActionBehavior::Attack, 0, engine::CallFunc::create(counter.getObject(), &Counter::hit), 0, 1);
    player().wait(2);
    // Type 2 has nine soldiers, so one attack gives nine calls. The exact count also rules out a
    // second round within the two seconds.
    EXPECT_EQ(counter->calls, 9);
}

TEST_F(BattleFieldJourney, TheFieldBuildsItsTroopsPlaysBothBeatsAndEndsOnTheCaption)
{
    FightFieldView* field = FightFieldView::create();
    ASSERT_NE(field, nullptr);
    const size_t attackers = field->placeholders("m_atk_bu").size() + field->placeholders("m_atk_qi").size() +
                             field->placeholders("m_atk_gong").size() + field->placeholders("m_atk_che").size();
    // Without this, a layout with no placeholders would pass the next check as 0 == 0.
    ASSERT_GT(attackers, 0u);
    EXPECT_EQ(field->getAttackTroops()->count(), attackers);
    EXPECT_EQ(field->getDefendTroops()->count(),
              field->placeholders("m_def_che").size() + field->placeholders("m_def_gong").size());
    ASSERT_NE(field->getAttackGeneral(), nullptr);
    ASSERT_NE(field->getDefendGeneral(), nullptr);
    EXPECT_GT(field->warBatchCount(), 0u) << "the standing fires burn from the start";
    stage->addChild(field);

    // Subscribed before the first beat is posted, so that its text cannot be missed.
    Texts beats("guide_index_change", player());
    // Copied before the beats run, as the starting point for measuring the general's step in the
    // second one.
    const engine::Vec2 general =
        field->getDefendGeneral()->getSoldierList()->objectAt<FightSoldier2>(0)->getSoldierPos();
    bus()->postNotification(FightFieldView::kBeginOne);
    // The two waits bracket the end of the first beat: its text must come later than 2.4 seconds
    // and no later than about 2.8.
    player().wait(2.4);
    EXPECT_TRUE(beats.seen.empty());
    player().wait(0.4);
    ASSERT_EQ(beats.seen, std::vector<std::string>{"begin1"});

    engine::Node* gate = field->getWallNode();
    ASSERT_NE(gate, nullptr);
    // No city scene is there to take the camera requests: the field itself shows the armies on the screen.
    const engine::Vec2 onScreen = field->convertToWorldSpace(field->getAttackGeneral()->getPosition());
    const engine::Size view = engine::Director::getInstance().getVisibleSize();
    EXPECT_TRUE(onScreen.x > 0 && onScreen.x < view.width && onScreen.y > 0 && onScreen.y < view.height)
        << onScreen.x << "," << onScreen.y;
    bus()->postNotification(FightFieldView::kBeginTwo);
    player().wait(7.5);
    // The index ends equal to the number of m_war_bm placeholders, so by now the explosions have
    // gone through all of them.
    EXPECT_EQ(field->getBoomIndex(), static_cast<int>(field->placeholders("m_war_bm").size()));
    ASSERT_EQ(gate->getChildrenCount(), 1u) << "the gate breaks";
    const engine::Vec2 stepped =
        field->getDefendGeneral()->getSoldierList()->objectAt<FightSoldier2>(0)->getSoldierPos();
    EXPECT_NEAR(stepped.x - general.x, 200, 1) << "the defending general stepped out";
    EXPECT_NEAR(stepped.y - general.y, -100, 1);
    player().wait(4);
    EXPECT_EQ(beats.seen, (std::vector<std::string>{"begin1", "begin2"}));

    // Ending the battle detaches the field from the stage, which may drop its last other
    // reference; this one keeps getParent valid.
    engine::RefPtr<FightFieldView> hold(field);
    bus()->postNotification(FightFieldView::kBattleEnd);
    EXPECT_EQ(field->getParent(), nullptr);
}

TEST_F(BattleFieldJourney, TheSelfTargetingSoldierPicksTheNearestAndKeepsAtMostThree)
{
    auto make = [&](engine::Vec2 at) {
        FightSoldier* soldier = FightSoldier::create(batch, batch, kFootman, 0, false);
        soldier->setSoldierPos(at);
        stage->addChild(soldier);
        return soldier;
    };
    FightSoldier* hero = make({0, 0});
    EXPECT_EQ(hero->getSoldierKind(), 1) << "the kind is the row's type";
    EXPECT_FLOAT_EQ(hero->getAttackGapByP({0, 0}), 12);
    EXPECT_EQ(hero->getAttackEnemySoldier(), nullptr);
    FightSoldier* near1 = make({30, 10});
    FightSoldier* near2 = make({-30, 20});
    FightSoldier* far = make({900, 0});
    // At (5, 5) this would be the nearest enemy, so choosing near2 below shows that it was really
    // turned away.
    FightSoldier* fourth = make({5, 5});
    hero->addOneEnemy(near1);
    hero->addOneEnemy(near2);
    hero->addOneEnemy(far);
    hero->addOneEnemy(fourth);
    EXPECT_EQ(hero->getEnemyList()->count(), 3u) << "a fourth is ignored";
    // The tie is along x, where near1 and near2 are both 30 away. In a straight line near1 would
    // win, at about 31.6 against 36.1.
    EXPECT_EQ(hero->getAttackEnemySoldier(), near2) << "equal distances go to the later";
    EXPECT_TRUE(hero->judgeCanAttack()) << "kind 1 attacks an enemy within 45";

    hero->moveToPos({100, 0}, 3, 0, 1);
    // Read straight after the call with no frame in between, so the position already reports the
    // destination rather than the progress of the walk.
    EXPECT_EQ(hero->getSoldierPos(), engine::Vec2(100, 2)) << "mode 1 keeps the target above";
    EXPECT_FLOAT_EQ(hero->getMoveTime(), 3) << "the minimum time wins";
    EXPECT_EQ(FightSoldier::getDirect({0, 0}, {100, 100}), "NE");
    // This offset is under 6 degrees below west, which the eight sectors of FightSoldier2 would
    // call W; here it gives a diagonal.
    EXPECT_EQ(FightSoldier::getDirect({0, 0}, {-100, -10}), "SW");
    EXPECT_FLOAT_EQ(FireSphereSkill::flightTimeFor({0, 0}, {10, 0}), 0.1F) << "the least flight time";
    EXPECT_EQ(bowArrowSkill::create(batch, hero, near1, 0), nullptr);

    near2->playSoldierDieAct(0);
    EXPECT_TRUE(near2->checkSoldierIsDie());
    // The count leaves out the dead soldier at once, before cleanDieSoldierHandle has run.
    EXPECT_EQ(hero->getEnemyCnt(), 2);
    EXPECT_EQ(hero->getOneEnemyHandle(), near1);
    hero->cleanDieSoldierHandle();
    EXPECT_EQ(hero->getEnemyList()->count(), 2u);
}

TEST_F(BattleFieldJourney, TheParadeMarchesInBlocksOfNineAndLeavesWhenAllArrived)
{
    EXPECT_EQ(MainCityTroops::paradeSize(0), 1);
    EXPECT_EQ(MainCityTroops::paradeSize(1), 1);
    // The power used below would give about 56 here, so large counts stop following it; at the
    // other end, an empty barracks still sends one soldier.
    EXPECT_EQ(MainCityTroops::paradeSize(100000), 52);

    FunctionBuildingController* controller = FunctionBuildingController::getInstance();
    const int barracks = controller->getMaxLvBuildingByType(423000);
    ASSERT_NE(barracks, 0);
    BuildDataInfoFun* record = controller->getFuncBuildingById(barracks);
    ASSERT_NE(record, nullptr);
    // Has to come before the routes are filled in below, since it relies on this position having
    // none.
    EXPECT_EQ(MainCityTroops::create(stage, nullptr, barracks), nullptr) << "no route, no parade";

    // Routes and their z-orders are keyed by the building's position, with one z-order for each
    // point, while training counts are keyed by building type.
    controller->troopRoutes[record->pos] = {{100, 100}, {160, 130}};
    controller->troopRouteZOrders[record->pos] = {1, 2};
    controller->trainingCounts[423000] = 30; // 30 to the power 0.35 is 3.29
    int changes = 0;
    bus()->addObserver(
        this, [&](engine::Ref*) { ++changes; }, MainCityTroops::kTroopsChange);
    // The parade takes itself off the stage when it is done; this reference keeps it alive for the
    // parent check.
    SafeObject<MainCityTroops> parade(MainCityTroops::create(stage, nullptr, barracks));
    ASSERT_NE(parade.getObject(), nullptr);
    stage->addChild(parade);
    EXPECT_EQ(parade->getSoldierCount(), 3);
    player().wait(2);
    // Three soldiers arrive but the change is announced once, for the parade as a whole.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(parade->getParent(), nullptr);
    bus()->removeObserver(this, MainCityTroops::kTroopsChange);
    // The controller is shared, so the entries added for this test are taken out again.
    controller->troopRoutes.erase(record->pos);
    controller->troopRouteZOrders.erase(record->pos);
    controller->trainingCounts.erase(423000);
}

} // namespace
} // namespace journey
