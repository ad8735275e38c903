// A quest's way to its target, played by the veteran: a food-point target from the city opens the world map and,
// once the nearest free farm is found, marks it with the bouncing arrow; a point kind the map does not know marks
// nothing, however recent the last mark, and gives up after ten seconds; a building target from the map leads back to
// the city and opens the Keep once the city's buildings stand.
#include "journeys/CityTaps.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteBatchNode.h"

namespace journey {
namespace {

constexpr int kWorldScene = 11;
constexpr int kFoodPoint = 2;
/// A point kind the map has no name for.
constexpr int kNoPointKind = 0;
constexpr int kArrowTag = 47;
constexpr double kSearchSeconds = 10;

class QuestTargetJourney : public CityTapsJourney {
protected:
    QuestTargetJourney() : CityTapsJourney("veteran", "Pathfinder") {}

    static QuestNewManager* quests() { return QuestNewManager::getInstance(); }
    static int sceneId() { return SceneNewManager::getInstance()->getCurrentSceneId(); }

    /// The arrow that marks a found point on the map, or none.
    static engine::Node* arrowAt(int tile)
    {
        GlobalPlatScene* world = GlobalPlatScene::instance();
        if (!world || tile < 0 || !world->getNameBatch()) {
            return nullptr;
        }
        return world->getNameBatch()->getChildByTag(
            static_cast<int>(GlobalPlatScene::getBatchTagByTypeAndIndex(kArrowTag, static_cast<uint32_t>(tile))));
    }

    /// Whether the manager still looks for a world target every step.
    static bool searching()
    {
        return engine::Director::getInstance().getScheduler().isScheduled(quests(),
                                                                          &QuestNewManager::getMissionPosNode);
    }

    void enterWorld()
    {
        ASSERT_TRUE(player().runUntil([] { return sceneId() == kWorldScene && GlobalPlatScene::instance(); },
                                      kUntilCitySeconds))
            << "the world map never opened";
    }
};

TEST_F(QuestTargetJourney, AFoodTargetMarksTheNearestFarmAndAnUnknownKindMarksNothing)
{
    enterCity();
    EXPECT_FALSE(quests()->goToMissionTargetWithParam(QuestNewManager::kGotoWorldPoint, kFoodPoint, 0))
        << "no city move";
    enterWorld();
    ASSERT_TRUE(player().runUntil([] { return arrowAt(quests()->getTargetTileIndex()) != nullptr; }, kSearchSeconds))
        << "no arrow over the nearest farm";
    const int farm = quests()->getTargetTileIndex();
    EXPECT_EQ(farm, quests()->getNearestFoodTile());
    EXPECT_EQ(quests()->getWorldTargetKind(), QuestNewManager::kNoKind) << "found: the search is over";
    ASSERT_TRUE(player().runUntil([farm] { return arrowAt(farm) == nullptr; }, kSearchSeconds)) << "the arrow stays";

    // On the map, a kind it has no name for: nothing is found, the old farm is not marked again.
    quests()->goToMissionTargetWithParam(QuestNewManager::kGotoWorldPoint, kNoPointKind, 0);
    player().wait(3);
    EXPECT_EQ(arrowAt(farm), nullptr) << "an unknown kind marks the last found point";
    EXPECT_TRUE(searching()) << "the search goes on for its ten seconds";
    player().wait(kSearchSeconds);
    EXPECT_FALSE(searching()) << "the search gave up";
    EXPECT_EQ(quests()->getWorldTargetKind(), kNoPointKind) << "without finding";
    EXPECT_EQ(arrowAt(farm), nullptr);
}

TEST_F(QuestTargetJourney, ABuildingTargetOnTheMapOpensTheKeepOnceTheCityStands)
{
    enterCity();
    quests()->goToMissionTargetWithParam(QuestNewManager::kGotoWorldPoint, kFoodPoint, 0);
    enterWorld();
    player().wait(2);

    EXPECT_FALSE(quests()->goToMissionTargetWithParam(QuestNewManager::kGotoBuilding, building_kind::kMain, 1));
    EXPECT_TRUE(quests()->isCityTargetPending());
    ASSERT_NE(quests()->getPendingTargetQuest(), nullptr) << "the target waits for the city";
    enterCity();
    EXPECT_FALSE(quests()->isCityTargetPending());
    EXPECT_EQ(quests()->getPendingTargetQuest(), nullptr);
    MainCityBuildBtnsWindow* ring = MainCityScene::current()->getBuildBtnsWin();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(player().runUntil([ring] { return ring->isOpened() && ring->getBuildKey() == building_kind::kMainId; },
                                  kWindowSeconds))
        << "the Keep's ring opens";
}

} // namespace
} // namespace journey
