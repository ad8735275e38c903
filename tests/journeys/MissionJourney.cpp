// The veteran's quests and the last-wishes event, by taps on the HUD. Once the sandbox's city has grown past their
// targets, the mission page offers the finished main quest first and lists the finished achievement before those
// under way; claiming it sends the quest's id under a waiting panel, and the granted claim shows the reward and the
// next main quest, whose way to a free site opens the site's build list on the quest's building. The last-wishes box
// opens the event's page, where a finished goal is claimed by its id and turns into a received goal while the box's
// count drops, and the gathering goal's way leads to the nearest farmland of the world map.
#include "journeys/CityTaps.h"

#include "controller/event/MovementController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/QuestionInfo.h"
#include "model/ThreeDaysRewardInfo.h"
#include "sandbox/Server.h"
#include "sandbox/Starts.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/building/BuildListWindow.h"
#include "view/popup/mission/AchievementNewTaskCell.h"
#include "view/popup/mission/MissionNewWindow.h"
#include "view/popup/movement/MovementFinalWishBox.h"
#include "view/popup/movement/MovementFinalWishes.h"
#include "view/popup/movement/MovementFinalWishesCell.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"

#include "DceActivityThreeDays.pb.h"
#include "DceTaskReward.pb.h"

#include "engine/base/String.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr int32_t kFinishedMainQuest = 2100103;
constexpr const char* kNextMainQuest = "2100104";
constexpr const char* kFinishedAchievement = "2200103";
/// A Keep at this level meets the targets of two main quests and an achievement.
constexpr int32_t kGrownKeep = 25;
constexpr double kPushSeconds = 10;
constexpr int kFarm = 415000;
/// The gathering goal of the last wishes, which the veteran has not yet fulfilled.
constexpr int kGatheringWish = 5;
constexpr int kWorldScene = 11;
constexpr int kArrowTag = 47;
constexpr double kSearchSeconds = 10;

class MissionJourney : public CityTapsJourney {
protected:
    MissionJourney() : CityTapsJourney("veteran", "Questor") {}

    /// Every node of that class in the running scene, in drawing order.
    template <class T>
    std::vector<T*> all(engine::Node* from = nullptr)
    {
        std::vector<T*> found;
        engine::Node* root = from ? from : static_cast<engine::Node*>(player().scene());
        for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* match = dynamic_cast<T*>(child)) {
                found.push_back(match);
            }
            for (T* deeper : all<T>(child)) {
                found.push_back(deeper);
            }
        }
        return found;
    }

    std::vector<std::string> hints()
    {
        std::vector<std::string> texts;
        for (CommonFlyingHint* hint : all<CommonFlyingHint>()) {
            texts.push_back(hint->getContentText() ? hint->getContentText()->getString() : "");
        }
        return texts;
    }

    void tapNode(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        player().tapAt(middleOf(*node));
    }

    /// Grows the Keep past the first main quests and claims the finished one from the mission page.
    MissionNewWindow* claimFinishedMainQuest()
    {
        growKeep();
        QuestNewManager* quests = QuestNewManager::getInstance();
        EXPECT_TRUE(player().runUntil(
            [&] {
                const QuestionInfo* quest = quests->getQuest(std::to_string(kFinishedMainQuest));
                return quest && quest->state == QuestNewManager::kStateComplete;
            },
            kPushSeconds))
            << "the sandbox never pushed the finished quest";
        EXPECT_TRUE(player().tap("UIMainScence/m_questBG2"));
        EXPECT_TRUE(player().waitFor("MissionNewWindow/m_btnReward", kWindowSeconds));
        auto* missions = dynamic_cast<MissionNewWindow*>(player().find("MissionNewWindow"));
        if (!missions) {
            return nullptr;
        }
        player().wait(1);
        tapNode(missions->getGuideNode("AC_reward"));
        EXPECT_TRUE(player().runUntil(
            [&] { return missions->getRecommendTask() && missions->getRecommendTask()->id == kNextMainQuest; },
            kReplySeconds))
            << "the next main quest takes the panel";
        return missions;
    }

    /// The sandbox's city grows its Keep, as an upgrade that finished while the player looked away.
    void growKeep()
    {
        server().withWorld([](sandbox::World& world) {
            for (auto& [uid, p] : world.players) {
                for (sandbox::Building& b : p.buildings) {
                    if (b.type == sandbox::BuildingType::Main) {
                        b.level = kGrownKeep;
                    }
                }
            }
        });
    }
};

TEST_F(MissionJourney, AFinishedMainQuestIsClaimedUnderAPanelAndTheNextOneFollows)
{
    enterCity();
    growKeep();
    QuestNewManager* quests = QuestNewManager::getInstance();
    ASSERT_TRUE(player().runUntil(
        [&] {
            const QuestionInfo* quest = quests->getQuest(std::to_string(kFinishedMainQuest));
            return quest && quest->state == QuestNewManager::kStateComplete;
        },
        kPushSeconds))
        << "the sandbox never pushed the finished quest";

    ASSERT_TRUE(player().tap("UIMainScence/m_questBG2"));
    ASSERT_TRUE(player().waitFor("MissionNewWindow/m_btnReward", kWindowSeconds));
    auto* missions = dynamic_cast<MissionNewWindow*>(player().find("MissionNewWindow"));
    ASSERT_NE(missions, nullptr);
    player().wait(1);
    ASSERT_NE(missions->getRecommendTask(), nullptr);
    EXPECT_EQ(missions->getRecommendTask()->id, std::to_string(kFinishedMainQuest));
    ASSERT_GE(missions->getTaskList()->count(), 2U);
    EXPECT_EQ(missions->getTaskList()->objectAt<QuestionInfo>(0)->id, kFinishedAchievement)
        << "the finished achievement lists first";
    EXPECT_EQ(missions->getTaskList()->objectAt<QuestionInfo>(1)->state, QuestNewManager::kStateInProgress);
    shot("missions");

    const size_t before = server().count<DceTaskReward>();
    // The sandbox's answer, which takes the panel down, is held until the panel has been seen.
    server().stall();
    // The panel's button; the rows carry buttons of the same name.
    tapNode(missions->getGuideNode("AC_reward"));
    EXPECT_TRUE(missions->isWaitingForClaim()) << "a waiting panel lies over the button";
    server().resume();
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceTaskReward>() > before; }, kReplySeconds));
    EXPECT_EQ(server().count<DceTaskReward>(), before + 1) << "one claim for one tap";
    EXPECT_EQ(server().last<DceTaskReward>()->taskid(), kFinishedMainQuest);

    ASSERT_TRUE(player().runUntil(
        [&] { return missions->getRecommendTask() && missions->getRecommendTask()->id == kNextMainQuest; },
        kReplySeconds))
        << "the next main quest takes the panel";
    EXPECT_FALSE(missions->isWaitingForClaim());
    // The quest's row pays 50 gold and 20,000 food; the tip names the gold first.
    const std::vector<std::string> tips = hints();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "Gold + 50  Food + 20,000  "), tips.end())
        << "the reward shows as a tip: " << testing::PrintToString(tips);
    EXPECT_EQ(quests->getQuest(std::to_string(kFinishedMainQuest)), nullptr);
    shot("next-quest");

    ASSERT_TRUE(player().tap("UIMainScence/m_popupReturnBtn"));
    player().wait(1);
    EXPECT_EQ(player().find("MissionNewWindow"), nullptr);
}

TEST_F(MissionJourney, AFreeSiteQuestsWayOpensTheSitesBuildListOnTheQuestsBuilding)
{
    enterCity();
    MissionNewWindow* missions = claimFinishedMainQuest();
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(missions->getRecommendTask()->gotoType, QuestNewManager::kGotoFreeSlot);
    ASSERT_TRUE(player().tap("UIMainScence/m_popupReturnBtn"));
    player().wait(2);
    // The list turns to a building by naming it as the guide's next step; the farm stands where the list opens
    // anyway, so that step is what shows the quest's choice.
    struct GuideSteps {
        GuideSteps()
        {
            bus()->addObserver(
                this,
                [this](engine::Ref* object) {
                    if (const auto* step = dynamic_cast<const engine::String*>(object)) {
                        names.push_back(step->getString());
                    }
                },
                "guide_index_change");
        }
        ~GuideSteps() { bus()->removeObserver(this, "guide_index_change"); }
        GuideSteps(const GuideSteps&) = delete;
        GuideSteps& operator=(const GuideSteps&) = delete;
        static RVNotificationObserverManager* bus()
        {
            return RVNotificationObserverManager::sharedNotificationObserverManager();
        }
        std::vector<std::string> names;
    } steps;
    // The quest strip of the HUD leads to the quest's target.
    ASSERT_TRUE(player().tap("UIMainScence/m_questBG"));
    ASSERT_TRUE(player().runUntil(
        [&] {
            auto* window = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
            return window != nullptr && window->isOpeningEnded();
        },
        kWindowSeconds))
        << "the way to a free site opens its build list";
    auto* choice = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
    player().wait(1);
    EXPECT_EQ(choice->getSelectedType(), kFarm) << "the list turns to the farm that the quest asks for";
    EXPECT_NE(std::find(steps.names.begin(), steps.names.end(), "LI_" + std::to_string(kFarm)), steps.names.end())
        << "the quest names its building to the list";
    shot("quest-build-list");
}

TEST_F(MissionJourney, AFinishedWishIsClaimedByItsIdAndTheBoxCountsOneLess)
{
    enterCity();
    MovementController* events = MovementController::getInstance();
    ASSERT_TRUE(events->isLastWishesOpen()) << "a new lord's last-wishes event runs";
    const int waiting = events->getClaimableLastWishes();
    ASSERT_GE(waiting, 1) << "the first day's wishes are fulfilled";
    std::vector<MovementFinalWishBox*> boxes = all<MovementFinalWishBox>();
    ASSERT_EQ(boxes.size(), 1U);
    tapNode(boxes.front()->getTouchNode());
    ASSERT_TRUE(player().waitFor("MovementFinalWishes/m_collectBtn", kWindowSeconds));
    auto* page = dynamic_cast<MovementFinalWishes*>(player().find("MovementFinalWishes"));
    ASSERT_NE(page, nullptr);
    player().wait(1);
    shot("last-wishes");

    auto* goal = dynamic_cast<MovementFinalWishesCell*>(page->getCellNode()->getChildByTag(2));
    ASSERT_NE(goal, nullptr);
    ASSERT_TRUE(goal->getGoal()->finished);
    const size_t before = server().count<DceActivityThreeDays>();
    tapNode(goal->getRewardButton());
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceActivityThreeDays>() > before; }, kReplySeconds));
    EXPECT_EQ(server().last<DceActivityThreeDays>()->id(), 2);
    ASSERT_TRUE(player().runUntil([&] { return goal->getFinishMark()->isVisible(); }, kReplySeconds))
        << "the goal shows its received mark";
    EXPECT_FALSE(goal->getRewardButton()->isVisible());
    // The goal's row pays 2,000 wood and an item.
    const std::vector<std::string> tips = hints();
    EXPECT_TRUE(std::any_of(tips.begin(), tips.end(),
                            [](const std::string& tip) { return tip.starts_with("Wood + 2,000  Teleport + "); }))
        << "the reward shows as a tip: " << testing::PrintToString(tips);
    EXPECT_EQ(events->getClaimableLastWishes(), waiting - 1);
    player().wait(1);
    boxes = all<MovementFinalWishBox>();
    ASSERT_EQ(boxes.size(), 1U);
    RVLabel* badge = nullptr;
    for (RVLabel* label : all<RVLabel>(boxes.front())) {
        badge = label->getName() == "m_newQuesNum" ? label : badge;
    }
    ASSERT_NE(badge, nullptr);
    if (waiting > 1) {
        EXPECT_EQ(badge->getString(), std::to_string(waiting - 1)) << "the box's badge counts one less";
    } else {
        EXPECT_FALSE(boxes.front()->getNewNode()->isVisible());
    }
    shot("wish-claimed");
}

TEST_F(MissionJourney, TheGatheringWishsWayMarksTheNearestFarmland)
{
    enterCity();
    std::vector<MovementFinalWishBox*> boxes = all<MovementFinalWishBox>();
    ASSERT_EQ(boxes.size(), 1U);
    tapNode(boxes.front()->getTouchNode());
    ASSERT_TRUE(player().waitFor("MovementFinalWishes/m_collectBtn", kWindowSeconds));
    auto* page = dynamic_cast<MovementFinalWishes*>(player().find("MovementFinalWishes"));
    ASSERT_NE(page, nullptr);
    player().wait(1);
    auto* goal = dynamic_cast<MovementFinalWishesCell*>(page->getCellNode()->getChildByTag(kGatheringWish));
    ASSERT_NE(goal, nullptr);
    ASSERT_FALSE(goal->getGoal()->finished);
    tapNode(goal->getRewardButton());

    QuestNewManager* quests = QuestNewManager::getInstance();
    ASSERT_TRUE(player().runUntil(
        [] {
            return SceneNewManager::getInstance()->getCurrentSceneId() == kWorldScene && GlobalPlatScene::instance();
        },
        kUntilCitySeconds))
        << "the wish's way opens the world map";
    const auto arrow = [quests]() -> engine::Node* {
        GlobalPlatScene* world = GlobalPlatScene::instance();
        const int tile = quests->getTargetTileIndex();
        if (!world || tile < 0 || !world->getNameBatch()) {
            return nullptr;
        }
        return world->getNameBatch()->getChildByTag(
            static_cast<int>(GlobalPlatScene::getBatchTagByTypeAndIndex(kArrowTag, static_cast<uint32_t>(tile))));
    };
    ASSERT_TRUE(player().runUntil([&] { return arrow() != nullptr; }, kSearchSeconds)) << "no arrow over a farmland";
    EXPECT_EQ(quests->getTargetTileIndex(), quests->getNearestFoodTile());
    shot("wish-farmland");
}

} // namespace
} // namespace journey
