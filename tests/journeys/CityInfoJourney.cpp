// The building information, troop levy and item status windows by real taps in the veteran's city: a lumber
// yard's figures and its demolition, a levy draw that pays out soldiers, and the keep's list of item statuses.
#include "journeys/CityTaps.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/LevyControl.h"
#include "controller/city/ToolNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/building/FunBuildWindow.h"
#include "view/popup/city/ItemStatusWindow.h"
#include "view/popup/levy/Levy3CrownWindow.h"
#include "view/popup/levy/LevyNormalSoldierWindow.h"
#include "view/popup/levy/LevySuperSoliderWindow.h"
#include "view/popup/levy/LevyWindow.h"

#include "DceBaseModify.pb.h"
#include "DceConscrip.pb.h"
#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVTimeText.h"

#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <filesystem>
#include <functional>
#include <string>

namespace journey {
namespace {

/// The reels turn at least three seconds, stop one after another and flash before the result opens.
constexpr double kDrawSeconds = 12;
constexpr int kLumberYard = 413000103;
constexpr int kKeep = 400000000;
constexpr int kLevyHall = 430000014;

class CityInfoJourney : public CityTapsJourney {
protected:
    CityInfoJourney() : CityTapsJourney("veteran", "Warden") {}

    void tapBuilding(int key)
    {
        MainCityScene* city = MainCityScene::current();
        ASSERT_EQ(city->getBuildMap().count(key), 1U) << "no building " << key;
        tapSlot(city->getBuildMap().at(key));
    }

    void ringButton(int key, const std::string& button) { tapRingButton(key, button); }

    static int freeSoldiers()
    {
        int total = 0;
        for (const auto& [id, kind] : WorldData::shared()->soldierKinds) {
            total += kind.freeCount;
        }
        return total;
    }
};

TEST_F(CityInfoJourney, ABuildingsInformationShowsItsFiguresAndDemolishesAfterAConfirmation)
{
    enterCity();
    ringButton(kLumberYard, "m_btn2");
    ASSERT_TRUE(player().waitFor("FunBuildWindow/m_destroyBtn", kWindowSeconds));
    auto* window = dynamic_cast<FunBuildWindow*>(player().find("FunBuildWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getBuildingKey(), kLumberYard);
    EXPECT_EQ(window->getQueueId(), FunBuildWindow::kNoQueue);
    // Storage and production, the last row trimmed: 2 × 50 − 13.
    EXPECT_EQ(window->getContentHeight(), 87);
    EXPECT_FALSE(window->getProgressNode()->isVisible());
    EXPECT_TRUE(window->getDestroyNode()->isVisible());
    EXPECT_TRUE(window->getDestroyBtn()->isEnabled()) << "one of several yards, idle: it may be demolished";
    EXPECT_EQ(window->getLvLabel()->getString(), "Lv. 12");
    shot("information");

    ASSERT_TRUE(player().tap("FunBuildWindow/m_destroyBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::Remove), 0U) << "nothing before the confirmation";
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Remove) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceBaseModify>(BaseOp::Remove)->pos(), 103);
    EXPECT_EQ(player().find("FunBuildWindow"), nullptr) << "a started removal closes every window";
}

TEST_F(CityInfoJourney, TheKeepsInformationOffersTheMoveInsteadOfTheDemolition)
{
    enterCity();
    ringButton(kKeep, "m_btn2");
    ASSERT_TRUE(player().waitFor("FunBuildWindow/m_destroyBtn", kWindowSeconds));
    auto* window = dynamic_cast<FunBuildWindow*>(player().find("FunBuildWindow"));
    ASSERT_NE(window, nullptr);
    // The move item has an id and a price in the item table.
    EXPECT_TRUE(window->getDestroyNode()->isVisible());
    EXPECT_EQ(window->getDestroyLabel()->getString(), "Move");
    ASSERT_TRUE(player().tap("FunBuildWindow/m_destroyBtn"));
    ASSERT_TRUE(player().runUntil([] { return FunctionBuildingController::getInstance()->moveMode; }, kWindowSeconds));
    EXPECT_EQ(player().find("FunBuildWindow"), nullptr) << "the move closes the windows without a question";
    EXPECT_EQ(player().find("YesNoPanel"), nullptr);
}

TEST_F(CityInfoJourney, ALevyDrawPaysOutSoldiers)
{
    enterCity();
    LevyControl* levy = LevyControl::getInstance();
    ASSERT_GT(levy->levyCostItemId, 0) << "the levy settings come with the login";
    const int itemsBefore = ToolNewManager::getInstance()->getToolInfoByIdHandle(levy->levyCostItemId)->getCNT();
    const int soldiersBefore = freeSoldiers();

    tapBuilding(kLevyHall);
    ASSERT_TRUE(player().waitFor("LevyWindow/m_start", kWindowSeconds));
    auto* window = dynamic_cast<LevyWindow*>(player().find("LevyWindow"));
    ASSERT_NE(window, nullptr);
    // The veteran's keep has reached the level of the second mode, which opens first.
    EXPECT_EQ(window->getTabIndex(), 2);
    EXPECT_EQ(window->getHaveNum()->getString(), std::to_string(itemsBefore));
    EXPECT_EQ(window->getCostText()->getString(), "x" + std::to_string(levy->secondLevyCost));
    player().wait(1);
    shot("levy");

    ASSERT_TRUE(player().tap("LevyWindow/m_Tab1"));
    EXPECT_EQ(window->getTabIndex(), 1);
    EXPECT_EQ(window->getCostText()->getString(), "x" + std::to_string(levy->firstLevyCost));

    ASSERT_TRUE(player().tap("LevyWindow/m_start"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceConscrip>() == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceConscrip>()->index(), 1);
    EXPECT_TRUE(window->isRolling());
    player().wait(1);
    EXPECT_GT(window->getRollSpeed(0), 1) << "the reels turn while the server decides";
    ASSERT_TRUE(player().tap("LevyWindow/m_Tab2"));
    EXPECT_EQ(window->getTabIndex(), 1) << "the tabs do nothing during a draw";

    ASSERT_TRUE(player().runUntil(
        [&] {
            return player().find("LevyNormalSoldierWindow") != nullptr ||
                   player().find("LevySuperSoliderWindow") != nullptr || player().find("Levy3CrownWindow") != nullptr;
        },
        kDrawSeconds));
    EXPECT_FALSE(window->isRolling());
    // The reels stand on the symbols the reply named.
    const auto& reply = levy->levyReply;
    ASSERT_EQ(reply.getlist_size(), 3);
    for (int reel = 0; reel < 3; ++reel) {
        engine::Dictionary* row =
            window->getSlotArray()->objectAt<engine::Dictionary>(static_cast<size_t>(window->getStopIndex(reel)));
        EXPECT_EQ(row->valueForKey("id").intValue(), reply.getlist(reel)) << "reel " << reel + 1;
    }
    // The bag and the army came before the reply: the item is spent and the soldiers are in.
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(levy->levyCostItemId)->getCNT(),
              itemsBefore - levy->firstLevyCost);
    EXPECT_EQ(window->getHaveNum()->getString(), std::to_string(itemsBefore - levy->firstLevyCost));
    int enlisted = 0;
    for (const auto& army : reply.exreward().army()) {
        enlisted += army.count();
    }
    EXPECT_GT(enlisted, 0) << "every draw pays";
    EXPECT_EQ(freeSoldiers(), soldiersBefore + enlisted);
    player().wait(1);
    shot("levy-result");
}

TEST_F(CityInfoJourney, TheKeepListsTheItemStatusesAfterAskingForTheirTimes)
{
    enterCity();
    const size_t asked = server().count<DcePlayerModify>(PlayerOp::ActiveEffects);
    ringButton(kKeep, "m_btn4");
    ASSERT_TRUE(player().waitFor("ItemStatusWindow", kWindowSeconds));
    auto* window = dynamic_cast<ItemStatusWindow*>(player().find("ItemStatusWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>(PlayerOp::ActiveEffects) == asked + 1; },
                                  kReplySeconds));
    // The tables hold status items of every kind the window offers, the shield's first.
    ASSERT_EQ(window->getRowTypes(), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 7, 13}));
    // The shield's row, whichever row the finger would meet first.
    ItemStatusTypeCell* row = nullptr;
    const std::function<void(engine::Node*)> findShield = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* cell = dynamic_cast<ItemStatusTypeCell*>(child); cell && cell->getStatusIndex() == 0) {
                row = cell;
            }
            findShield(child);
        }
    };
    ASSERT_TRUE(player().runUntil(
        [&] {
            findShield(window);
            return row != nullptr;
        },
        kReplySeconds));
    EXPECT_EQ(row->getNameTxt()->getString(), "Peace Shield");
    // The sandbox reports the shield that every city starts under: its bar shrinks as its time runs.
    ASSERT_EQ(ToolNewManager::getInstance()->stateToolStatus.count(1), 1U);
    EXPECT_GT(row->getRemainSeconds(), 0);
    EXPECT_TRUE(row->getBarNode()->isVisible());
    // The time left, in the status text's own words.
    EXPECT_EQ(row->getTimeTxt()->getString(), std::string("Active: ") + RV_SECTOA(row->getRemainSeconds()));
    player().wait(1);
    shot("item-status");
}

} // namespace
} // namespace journey
