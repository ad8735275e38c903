// The quick level-up window on the built layout and tables: the slider between the next level and the highest, the
// texts and gold that follow its whole level, and the rise sent at once when it costs nothing, else after a question.
#include "../RequestFixture.h"

#include "view/guiExt/SliderBar.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildLevelUpQuicklyWindow.h"

#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"

#include "Ext/GUI/RVLabel.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include <string>

namespace testing_popup {
namespace {

/// A lumber yard at level 3, which may rise to 7 now.
constexpr int kYardType = 413000;
constexpr int kYardKey = 413000007;
constexpr int kLevel = 3;
constexpr int kHighest = 7;

class BuildLevelUpQuicklyWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        loadBuiltContent();
        BuildDataInfoFun& record = WorldData::shared()->buildings[kYardKey];
        record.itemId = kYardKey;
        record.type = kYardType;
        record.uuid = std::to_string(kYardKey);
        record.level = kLevel;
        record.name = "413000";
        record.pos = 7;
    }

    BuildLevelUpQuicklyWindow* open()
    {
        BuildLevelUpQuicklyWindow* window = BuildLevelUpQuicklyWindow::create(kYardKey, kHighest);
        if (window) {
            popups().addPopupView(window, false, true, nullptr);
        }
        return window;
    }

    static std::string levelText(int target)
    {
        return RegionalController::shared()->getLangForKey2("220514", std::to_string(target), std::to_string(kHighest));
    }

    static int goldFor(int target)
    {
        return FunctionBuildingController::getInstance()->getBuildingLevelUpGoldNeed(kYardType, kLevel, target);
    }
};

TEST_F(BuildLevelUpQuicklyWindowTest, TheSliderStopsAtTheNextAndTheHighestLevelAndCountsWholeLevels)
{
    BuildLevelUpQuicklyWindow* window = open();
    ASSERT_NE(window, nullptr);
    // It opens on the highest level, its texts and gold already made.
    EXPECT_EQ(window->getTarget(), kHighest);
    EXPECT_EQ(window->getLevelText()->getString(), levelText(kHighest));
    ASSERT_GT(window->getRiseGold(), 0) << "the resources are missing";
    EXPECT_EQ(window->getRiseGold(), goldFor(kHighest));
    EXPECT_EQ(window->getGoldText()->getString(), std::to_string(window->getRiseGold()));

    window->onAddBtnClick();
    EXPECT_EQ(window->getTarget(), kHighest);
    for (int target = kHighest - 1; target >= kLevel + 1; --target) {
        window->onSubBtnClick();
        EXPECT_EQ(window->getTarget(), target);
    }
    window->onSubBtnClick();
    EXPECT_EQ(window->getTarget(), kLevel + 1) << "the next level is the least";
    EXPECT_EQ(window->getLevelText()->getString(), levelText(kLevel + 1));
    EXPECT_EQ(window->getRiseGold(), goldFor(kLevel + 1));
    EXPECT_LT(window->getRiseGold(), goldFor(kHighest));

    // A slider between two levels counts the lower one.
    window->getSlider()->setValue(5.7F);
    EXPECT_EQ(window->getTarget(), 5);
    EXPECT_EQ(window->getLevelText()->getString(), levelText(5));
    EXPECT_EQ(window->getRiseGold(), goldFor(5));
    EXPECT_EQ(window->getGoldText()->getString(), std::to_string(goldFor(5)));
    window->onAddBtnClick();
    EXPECT_EQ(window->getTarget(), 6);
}

TEST_F(BuildLevelUpQuicklyWindowTest, AFreeRiseGoesAtOnceAndAPaidOneAfterTheQuestion)
{
    // Everything at hand and the time free: nothing to pay.
    WorldData* world = WorldData::shared();
    world->resources.food = world->resources.wood = world->resources.iron = 1'000'000;
    world->freeSpeedTime = 1'000'000;
    BuildLevelUpQuicklyWindow* free = open();
    ASSERT_NE(free, nullptr);
    ASSERT_EQ(free->getRiseGold(), 0);
    free->getSlider()->setValue(5.5F);
    free->onLevelUpBtnClick();
    std::vector<DceBaseModify> rises = sent<DceBaseModify>();
    ASSERT_EQ(rises.size(), 1U);
    EXPECT_EQ(rises[0].type(), BaseOp::UpgradeToLevel);
    EXPECT_EQ(rises[0].num(), 5) << "the slider's whole level";
    EXPECT_EQ(rises[0].gold(), 0);
    EXPECT_FALSE(popups().hasPopView()) << "the window closes";
    clearSent();

    // With the resources missing the rise costs gold: a question first, and its yes sends the rise with the gold.
    world->resources = {};
    world->freeSpeedTime = 0;
    world->playerInfo.gold = 1'000'000;
    world->buildings[kYardKey].state = 0;
    BuildLevelUpQuicklyWindow* paid = open();
    ASSERT_NE(paid, nullptr);
    const int gold = paid->getRiseGold();
    ASSERT_GT(gold, 0);
    paid->onLevelUpBtnClick();
    EXPECT_TRUE(sent<DceBaseModify>().empty());
    auto* question = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(question, nullptr);
    question->dealClickOk();
    rises = sent<DceBaseModify>();
    ASSERT_EQ(rises.size(), 1U);
    EXPECT_EQ(rises[0].num(), kHighest);
    EXPECT_EQ(rises[0].gold(), gold);
    EXPECT_FALSE(popups().hasPopView());
}

} // namespace
} // namespace testing_popup
