// The march dispatch window's soldier list for a small stage of the challenge: a row for every line of the stage's
// troops that holds soldiers, with that line's count as the kind's free soldiers.
#include "../RequestFixture.h"

#include "controller/challenge/ChallengeControl.h"
#include "controller/city/TroopsNewManager.h"
#include "view/popup/fight/FightWindow.h"

#include "DseExperiment.pb.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

class FightWindowTest : public RequestTest {
protected:
    void TearDown() override
    {
        popups().removeAllPopupView();
        ChallengeControl::getInstance()->stageData.Clear();
        TroopsNewManager* troops = TroopsNewManager::getInstance();
        troops->warTroops.clear();
        troops->restTroops.clear();
        troops->openFreeTroops.clear();
        RequestTest::TearDown();
    }
};

TEST_F(FightWindowTest, ASmallStageListsEveryLineOfTheStagesTroopsThatHoldsSoldiers)
{
    DseExperiment& stage = ChallengeControl::getInstance()->stageData;
    for (const auto& [id, count] : {std::pair{107200, 40}, std::pair{107201, 0}, std::pair{107200, 15}}) {
        ExOptArmy& line = *stage.add_bigarmy();
        line.set_id(id);
        line.set_count(count);
    }
    FightWindow* window = FightWindow::create(0, UINT32_MAX, 0, 100, fight_march::kChallengeStage, -1, "", -1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getSoldierList(), (std::vector<std::string>{"107200", "107200"}))
        << "a kind named on two lines has a row for each; an empty line has none";
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    EXPECT_EQ(troops->openFreeTroops["107200"], 15) << "the kind's last line";
    EXPECT_EQ(troops->openFreeTroops.count("107201"), 0U);
}

} // namespace
} // namespace testing_popup
