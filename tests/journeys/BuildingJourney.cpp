// The building windows by real taps in the veteran's city: an empty site offers its cards and the chosen building
// rises, and a card whose prerequisites are not all there cannot be built; an upgrade that lacks wood shows its wood
// row in red and buys the wood with gold; a missing prerequisite disables both buttons and sends nothing.
#include "journeys/CityTaps.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/building/BuildLevelUpWindow.h"
#include "view/popup/building/BuildListWindow.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "Ext/GUI/RVLabel.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include <filesystem>
#include <optional>
#include <string>

namespace journey {
namespace {

/// The veteran's lumber yard at level 12 on outer tile 103, and its keep at 15 on slot 0, which needs the wall at 12.
constexpr int kLumberYard = 413000103;
constexpr int kKeep = 400000000;
constexpr int kWall = 419000001;
/// An open outer tile with nothing on it.
constexpr int kEmptyTile = 109;
constexpr int kFarm = 415000;
constexpr int kWoodRow = 0;
constexpr int kShortBy = 500;

class BuildingJourney : public CityTapsJourney {
protected:
    BuildingJourney() : CityTapsJourney("veteran", "Mason") {}

    /// Opens the upgrade window of a building through its ring's upgrade button.
    BuildLevelUpWindow* openUpgradeOf(int key)
    {
        MainCityScene* city = MainCityScene::current();
        tapSlot(city->getBuildMap().at(key));
        MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
        EXPECT_TRUE(player().runUntil([&] { return ring->isOpened() && ring->getBuildKey() == key; }, kWindowSeconds));
        EXPECT_TRUE(player().tap("MainCityBuildBtnsWindow/m_btn1"));
        EXPECT_TRUE(player().waitFor("BuildLevelUpWindow/m_upBtn", kWindowSeconds));
        return dynamic_cast<BuildLevelUpWindow*>(player().find("BuildLevelUpWindow"));
    }
};

TEST_F(BuildingJourney, AnEmptySiteOffersItsCardsAndTheChosenBuildingRises)
{
    enterCity();
    MainCityScene* city = MainCityScene::current();
    MainCityBuild* site = city->getSlotBuild(kEmptyTile);
    ASSERT_NE(site, nullptr);
    const int farmsBefore = FunctionBuildingController::getInstance()->getBuildingCountByType(kFarm);
    tapSlot(site);
    ASSERT_TRUE(player().runUntil(
        [&] {
            auto* window = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
            return window != nullptr && window->isOpeningEnded();
        },
        kWindowSeconds));
    auto* window = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
    ASSERT_GT(window->getEntryCount(), 0);
    EXPECT_EQ(window->getSelectedType(), window->getEntryTypes().back()) << "the first card shown is selected";
    const int chosen = window->getSelectedType();
    EXPECT_TRUE(window->getUpButton()->isEnabled());
    // The captions are the labels' own; the buttons carry no title of their own.
    auto* upCaption = dynamic_cast<RVLabel*>(player().find("BuildListWindow/m_upBtnMsgLabel"));
    ASSERT_NE(upCaption, nullptr);
    EXPECT_EQ(upCaption->getString(), langText("220124"));
    EXPECT_EQ(window->getUpButton()->getTitleForState(engine::ControlState::Normal), "");
    EXPECT_NE(player().find("ArcScrollCellZpv"), nullptr) << "the cards are shown";
    shot("choice");

    ASSERT_TRUE(player().tap("BuildListWindow/m_upBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Build) == 1; }, kReplySeconds));
    const std::optional<DceBaseModify> sent = server().last<DceBaseModify>(BaseOp::Build);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->pos(), kEmptyTile);
    EXPECT_EQ(sent->bldtype(), chosen);
    EXPECT_EQ(player().find("BuildListWindow"), nullptr) << "a build closes every window";

    const int key = FunctionBuildingController::getBuildingKey(chosen, kEmptyTile);
    ASSERT_TRUE(player().runUntil(
        [&] { return FunctionBuildingController::getInstance()->getFuncBuildingById(key) != nullptr; }, kReplySeconds));
    // The construction row takes seconds; the building then stands at level 1.
    ASSERT_TRUE(player().runUntil(
        [&] {
            const BuildDataInfoFun* built = FunctionBuildingController::getInstance()->getFuncBuildingById(key);
            return built && built->level >= 1;
        },
        60));
    if (chosen == kFarm) {
        EXPECT_EQ(FunctionBuildingController::getInstance()->getBuildingCountByType(kFarm), farmsBefore + 1);
    }
    shot("risen");
}

TEST_F(BuildingJourney, ACardWithAnUnbuiltPrerequisiteCannotBeBuilt)
{
    enterCity();
    tapSlot(MainCityScene::current()->getSlotBuild(kEmptyTile));
    ASSERT_TRUE(player().runUntil(
        [&] {
            auto* window = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
            return window != nullptr && window->isOpeningEnded();
        },
        kWindowSeconds));
    auto* window = dynamic_cast<BuildListWindow*>(player().find("BuildListWindow"));
    ASSERT_GT(window->getSelectedType(), 0);
    ASSERT_TRUE(window->getUpButton()->isEnabled());
    // The selected type's construction row asks for a keep the veteran has, then for one far above it.
    engine::Dictionary* row =
        RegionalController::shared()->DBXMLManager()->getDictByKey(std::to_string(window->getSelectedType()));
    row->setObject(engine::String::create("400000;1|400000;99"), "building_limit");
    window->refeash(window->getSelectedIndex());
    EXPECT_FALSE(window->getUpButton()->isEnabled());
    EXPECT_FALSE(window->getInstantButton()->isEnabled());
    player().tap("BuildListWindow/m_upBtn");
    player().tap("BuildListWindow/m_instantBtn");
    player().wait(1);
    EXPECT_EQ(player().find("YesNoPanel"), nullptr) << "the instant build asks nothing";
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::Build), 0U);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::BuildAtOnce), 0U);
}

TEST_F(BuildingJourney, AnUpgradeThatLacksWoodShowsARedRowAndBuysTheWoodWithGold)
{
    enterCity();
    // The wood is a little short of what the next level takes.
    const BuildDataInfoFun* yard = FunctionBuildingController::getInstance()->getFuncBuildingById(kLumberYard);
    ASSERT_NE(yard, nullptr);
    ASSERT_GT(yard->wood, kShortBy);
    WorldData::shared()->resources.wood = yard->wood - kShortBy;
    BuildLevelUpWindow* window = openUpgradeOf(kLumberYard);
    ASSERT_NE(window, nullptr);
    const UpgradeCell* wood = nullptr;
    for (const auto& row : window->getRows()) {
        if (row->getKind() == UpgradeCell::kResource && row->getId() == kWoodRow) {
            wood = row;
        }
    }
    ASSERT_NE(wood, nullptr) << "no wood row";
    EXPECT_FALSE(wood->isMet());
    // The yards produce a little while the window opens.
    EXPECT_GT(window->getMissing(kWoodRow), 0);
    EXPECT_LE(window->getMissing(kWoodRow), kShortBy);
    ASSERT_NE(wood->getValueLabel(), nullptr);
    const engine::Color3B red{255, 0, 0};
    EXPECT_EQ(wood->getValueLabel()->getColor(), red);
    EXPECT_TRUE(wood->getButtonImage()->isVisible()) << "the row offers the resource items";
    EXPECT_GT(window->getExtraGold(), 0);
    EXPECT_TRUE(window->getUpButton()->isEnabled()) << "a resource row never disables a button";
    shot("wood-short");

    const int gold = window->getExtraGold();
    ASSERT_TRUE(player().tap("BuildLevelUpWindow/m_upBtn"));
    ASSERT_TRUE(player().waitFor("DialogComfirmWindow/m_btnOk", kWindowSeconds)) << "no gold top-up offered";
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::Upgrade), 0U) << "nothing before the top-up is confirmed";
    shot("top-up");
    ASSERT_TRUE(player().tap("DialogComfirmWindow/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Upgrade) == 1; }, kReplySeconds));
    const std::optional<DceBaseModify> sent = server().last<DceBaseModify>(BaseOp::Upgrade);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->bldid(), kLumberYard);
    EXPECT_EQ(sent->gold(), gold);
}

TEST_F(BuildingJourney, AMissingPrerequisiteDisablesBothButtons)
{
    enterCity();
    // The keep's next level needs the wall at 12: the wall stands one level lower here.
    BuildDataInfoFun* wall = FunctionBuildingController::getInstance()->getFuncBuildingById(kWall);
    ASSERT_NE(wall, nullptr);
    wall->level -= 1;
    BuildLevelUpWindow* window = openUpgradeOf(kKeep);
    ASSERT_NE(window, nullptr);
    bool unmetBuilding = false;
    for (const auto& row : window->getRows()) {
        unmetBuilding = unmetBuilding || (row->getKind() == UpgradeCell::kBuilding && !row->isMet());
    }
    EXPECT_TRUE(unmetBuilding);
    EXPECT_FALSE(window->getUpButton()->isEnabled());
    EXPECT_FALSE(window->getInstantButton()->isEnabled());
    shot("prerequisite");
    player().tap("BuildLevelUpWindow/m_upBtn");
    player().tap("BuildLevelUpWindow/m_instantBtn");
    player().wait(1);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::Upgrade), 0U);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::UpgradeAtOnce), 0U);
}

} // namespace
} // namespace journey
