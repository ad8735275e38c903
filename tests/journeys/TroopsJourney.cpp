// The troop windows by real taps in the veteran's city: a soldier kind is chosen at the barracks, a count typed and
// the training finished at once with gold, and the troops overview shows the new total; a locked kind cannot be
// trained; the wall's traps stop at its capacity.
#include "journeys/CityTaps.h"

#include "host/NodeQuery.h"

#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityBuild.h"
#include "scene/cropscene/MainCityBuildBtnsWindow.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/troops/ProductTrapWindow.h"
#include "view/popup/troops/ProductionSoldiersSelectList.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"
#include "view/popup/troops/TrapCell.h"
#include "view/popup/troops/TroopsWindow.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"

#include "engine/base/ContentGaps.h"
#include "engine/input/TextInputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

namespace journey {
namespace {

/// The veteran's infantry barracks on slot 4 and the wall on slot 1.
constexpr int kBarracks = 423000004;
constexpr int kWall = 419000001;
const std::string kMilitia = "107000";
const std::string kFootman = "107001";
const std::string kSpikePit = "108000";
const std::string kBurningOil = "108100";

class TroopsJourney : public CityTapsJourney {
protected:
    TroopsJourney() : CityTapsJourney("veteran", "Marshal") {}

    ProductionSoldiersWindow* openBarracks()
    {
        tapRingButton(kBarracks, "m_btn3");
        EXPECT_TRUE(player().waitFor("ProductionSoldiersWindow/m_trainBtn", kWindowSeconds));
        player().wait(1);
        return dynamic_cast<ProductionSoldiersWindow*>(player().find("ProductionSoldiersWindow"));
    }

    ProductTrapWindow* openWall()
    {
        tapRingButton(kWall, "m_btn4");
        EXPECT_TRUE(player().waitFor("TrapCell_" + kSpikePit, kWindowSeconds));
        player().wait(1);
        return dynamic_cast<ProductTrapWindow*>(player().find("ProductTrapWindow"));
    }

    /// Taps a field, clears what it shows, as a player would, and types.
    void typeInto(const std::string& field, const std::string& text)
    {
        ASSERT_TRUE(player().tap(field));
        auto* box = dynamic_cast<engine::EditBox*>(player().find(field));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isAttachedWithIME()) << "a tap on the field opens it for typing, over the page's shade";
        for (size_t i = box->getText().size(); i > 0; --i) {
            engine::Director::getInstance().getTextInputDispatcher()->dispatchDeleteBackward();
        }
        player().type(text);
        player().wait(0.2);
    }
};

class TroopPictures : public Journey {};

// A finished training of traps flies the trap's head icon, wherever the player is: every unit and trap of the soldier
// table has one in the pictures that every scene has.
TEST_F(TroopPictures, EveryUnitAndTrapOfTheTableHasItsHeadIcon)
{
    std::ifstream table(std::filesystem::path(RV_TEST_SOURCE_DIR) / "content" / "tables" / "soldier.xml");
    const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    const std::regex row("<row id=\"(\\d+)\"");
    int rows = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it) {
        ++rows;
        troopsInfo troop;
        troop.id = (*it)[1].str();
        EXPECT_NE(RVReloadRes::create_sprite(troop.getsHeadIcon()), nullptr) << troop.getsHeadIcon();
    }
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(engine::ContentGaps::all().empty()) << engine::ContentGaps::all().front().describe();
    forgetProblems();
}

TEST_F(TroopsJourney, ATypedCountFinishedWithGoldShowsInTheOverview)
{
    enterCity();
    troopsInfo& militia = WorldData::shared()->soldierKinds[kMilitia];
    const int before = militia.freeCount;
    const int64_t goldBefore = WorldData::shared()->playerInfo.gold;
    ProductionSoldiersWindow* window = openBarracks();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getCurArmyId(), kMilitia) << "the only kind that can be trained is chosen";
    EXPECT_TRUE(window->getTrainButton()->isEnabled());
    EXPECT_EQ(window->getOwnLabel()->getString(), RV_CMD_ITOA(int64_t{before}));
    shot("training");

    // Digits only, with the thousands comma; return moves the slider to the whole number.
    typeInto("ProductionSoldiersWindow/m_editBox", "5a3\n");
    EXPECT_EQ(window->getTrainCount(), 53) << "the slider keeps the typed count, with no float rounding";
    EXPECT_EQ(window->getEditBox()->getText(), "53");
    const std::string price = window->getGoldLabel()->getString();

    ASSERT_TRUE(player().tap("ProductionSoldiersWindow/m_immediateBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::TrainTroopsAtOnce) == 1; },
                                  kReplySeconds));
    const std::optional<DceBaseModify> sent = server().last<DceBaseModify>(BaseOp::TrainTroopsAtOnce);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->count(), 53) << "the priced count is sent";
    EXPECT_EQ(sent->armytype(), 107000);
    EXPECT_EQ(sent->bldid(), kBarracks);
    EXPECT_EQ(std::to_string(sent->gold()), price);
    // The reply makes the barracks collect at once.
    ASSERT_TRUE(player().runUntil([&] { return militia.freeCount == before + 53; }, kReplySeconds));
    EXPECT_LT(WorldData::shared()->playerInfo.gold, goldBefore);
    ASSERT_TRUE(player().runUntil([&] { return window->getWaitingPanel() == nullptr; }, kReplySeconds))
        << "the collection takes the waiting panel down";
    EXPECT_EQ(window->getOwnLabel()->getString(), RV_CMD_ITOA(int64_t{before + 53}));
    shot("trained");

    // Back in the city, the flag opens the troops overview.
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().runUntil([&] { return player().find("ProductionSoldiersWindow") == nullptr; }, 2));
    MainCityScene* city = MainCityScene::current();
    auto* flag = dynamic_cast<MainCityOthBuild*>(city->getSpeBuildByItemId(city_map::kFlagItem));
    ASSERT_NE(flag, nullptr);
    const engine::Vec2 at = flag->getPosition();
    centreOn(at.x, at.y);
    ASSERT_NE(flag->getTouchNode(), nullptr);
    player().tapAt(middleOf(*flag->getTouchNode()));
    ASSERT_TRUE(player().waitFor("TroopsWindow/m_armyBtn", kWindowSeconds));
    auto* overview = dynamic_cast<TroopsWindow*>(player().find("TroopsWindow"));
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(overview->getSummary(), nullptr);
    // The whole army by the server's own counts: every soldier at home or out, with a comma every three digits.
    int64_t army = 0;
    server().withWorld([&army](sandbox::World& world) {
        const sandbox::Player* own = world.player(WorldData::shared()->playerInfo.uid);
        ASSERT_NE(own, nullptr);
        for (const sandbox::Troop& troop : own->troops) {
            if (WorldData::shared()->soldierKinds.count(std::to_string(troop.id)) > 0) {
                army += troop.free + troop.march;
            }
        }
    });
    ASSERT_GE(army, before + 53);
    EXPECT_EQ(overview->getSummary()->figure(1)->getString(), RV_CMD_ITOA(army));
    bool shown = false;
    TroopTempDataCellNew* militiaIcon = nullptr;
    ASSERT_NE(overview->getListView(), nullptr);
    for (engine::Node* child : overview->getListView()->getContainer()->getChildren()) {
        auto* row = dynamic_cast<TroopTotalTempDataCellNew*>(child);
        if (!row || !row->getListNode()) {
            continue;
        }
        for (engine::Node* node : row->getListNode()->getChildren()) {
            auto* icon = dynamic_cast<TroopTempDataCellNew*>(node);
            if (icon && icon->getTroopId() == kMilitia) {
                shown = icon->getCountLabel()->getString() == RV_CMD_ITOA(int64_t{before + 53});
                militiaIcon = icon;
            }
        }
    }
    EXPECT_TRUE(shown) << "the militia's icon shows the new total";
    shot("overview");

    // The icon opens the kind's information, where each attribute's button explains it.
    ASSERT_NE(militiaIcon, nullptr);
    player().tapAt(middleOf(*militiaIcon));
    ASSERT_TRUE(player().waitFor("SoldierInfoWindow/m_attackNode", kWindowSeconds));
    // Each button's tip is its own group of the kind's "featuredescription": a title and what it means.
    const struct {
        const char* attribute;
        const char* title;
        const char* text;
    } tips[] = {
        {"m_attackNode", "Attack", "How hard each unit strikes in battle. More attack means more enemies fall."},
        {"m_defenseNode", "Defence", "How well each unit withstands blows. More defence means fewer losses."},
        {"m_lifeNode", "Health", "How many blows each unit can take before it falls."},
        {"m_rangeNode", "Range", "How far each unit reaches. Units with a longer range strike first."},
        {"m_weightNode", "Load", "How many resources each unit carries home from a march."},
        {"m_fightPointNode", "Power", "What each unit adds to your power."},
    };
    for (const auto& [attribute, title, text] : tips) {
        engine::Node* button = player().find(std::string("SoldierInfoWindow/") + attribute + "/ControlButton");
        ASSERT_NE(button, nullptr) << attribute;
        player().tapAt(middleOf(*button));
        ASSERT_TRUE(player().waitFor("TipsNewWindow/m_titleLabel", kWindowSeconds)) << attribute;
        EXPECT_EQ(host::textOf(*player().find("TipsNewWindow/m_titleLabel")), title) << attribute;
        EXPECT_EQ(host::textOf(*player().find("TipsNewWindow/m_msgLabel")), text) << attribute;
        if (std::string_view(attribute) == "m_attackNode")
            shot("attribute-tip");
        ASSERT_TRUE(player().back());
        ASSERT_TRUE(player().runUntil([&] { return player().find("TipsNewWindow") == nullptr; }, 2)) << attribute;
    }
}

TEST_F(TroopsJourney, ALockedKindCannotBeTrained)
{
    enterCity();
    ProductionSoldiersWindow* window = openBarracks();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().tap("ProductionSoldiersSelectList/m_rightBtn"));
    player().wait(1);
    EXPECT_EQ(window->getSelectList()->getCurPage(), 1);
    EXPECT_EQ(window->getCurArmyId(), kFootman);
    EXPECT_FALSE(window->getTrainButton()->isEnabled());
    EXPECT_FALSE(window->getImmediateButton()->isEnabled());
    EXPECT_TRUE(window->getLockLabel()->isVisible());
    // The barracks' row unlocks the footman at tier 1.
    EXPECT_EQ(window->getLockLabel()->getString(),
              "The Barracks trains these once your military research reaches tier 1.");
    shot("locked");
    player().tap("ProductionSoldiersWindow/m_trainBtn");
    player().tap("ProductionSoldiersWindow/m_immediateBtn");
    player().wait(1);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::TrainTroops), 0U);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::TrainTroopsAtOnce), 0U);
}

TEST_F(TroopsJourney, TrapsStopAtTheWallsCapacity)
{
    enterCity();
    const int capacity = ForcesController::getInstance()->getMaxCountByType(ForcesController::kTrapCapacity, false);
    ASSERT_GT(capacity, 5);
    // Five places left on the wall.
    troopsInfo& pits = WorldData::shared()->trapKinds[kSpikePit];
    const int others = ForcesController::getInstance()->getFortAllNum() - pits.freeCount;
    ASSERT_LT(others, capacity - 5);
    pits.freeCount = capacity - 5 - others;
    ProductTrapWindow* window = openWall();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTrapCountLabel()->getString(), RV_CMD_ITOA(int64_t{capacity - 5}));
    ASSERT_TRUE(player().tap("TrapCell_" + kBurningOil + "/m_trapBuildBtn"));
    player().wait(0.5);
    EXPECT_EQ(window->getSelectedTrapId(), 108100);
    EXPECT_EQ(window->getTrainCount(), 5) << "the count starts at what the wall still holds";
    typeInto("ProductTrapWindow/m_editBox", "3\n");
    EXPECT_EQ(window->getTrainCount(), 3) << "the typed count is taken";
    // A number with a thousands comma is read whole, then cut to what the wall holds.
    typeInto("ProductTrapWindow/m_editBox", "1,200\n");
    EXPECT_EQ(window->getTrainCount(), 5);
    shot("traps-chosen");
    ASSERT_TRUE(player().tap("ProductTrapWindow/m_immediateBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::BuildTrapsAtOnce) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceBaseModify>(BaseOp::BuildTrapsAtOnce)->count(), 5);
    ASSERT_TRUE(player().runUntil([&] { return !window->isRequesting(); }, kReplySeconds));
    // A job bought at once ends at once: the city collects it, and the collect's reply brings the server's counts,
    // which must be in before the pits are filled up here.
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::CollectTraps) == 1; }, kReplySeconds));
    ASSERT_TRUE(player().runUntil(
        [&] {
            int32_t oil = -1;
            server().withWorld([&oil](sandbox::World& world) {
                for (const auto& [uid, p] : world.players) {
                    for (const sandbox::Troop& troop : p.troops) {
                        if (std::to_string(troop.id) == kBurningOil && troop.train == 0) {
                            oil = troop.free;
                        }
                    }
                }
            });
            return oil >= 0 && WorldData::shared()->trapKinds[kBurningOil].freeCount == oil;
        },
        kReplySeconds))
        << "the collected traps are counted on both sides";

    // A full wall: both build buttons are off, and taps send nothing.
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().runUntil([&] { return player().find("ProductTrapWindow") == nullptr; }, 2));
    // What the city holds now, after the server's counts, and the pits fill the rest.
    pits.freeCount += capacity - ForcesController::getInstance()->getFortAllNum();
    window = openWall();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ForcesController::getInstance()->getFortAllNum(), capacity);
    ASSERT_TRUE(player().tap("TrapCell_" + kBurningOil + "/m_trapBuildBtn"));
    player().wait(0.5);
    EXPECT_FALSE(window->getTrainButton()->isEnabled()) << "a full wall disables both build buttons";
    EXPECT_FALSE(window->getImmediateButton()->isEnabled());
    shot("traps-full");
    player().tap("ProductTrapWindow/m_immediateBtn");
    player().tap("ProductTrapWindow/m_trainBtn");
    player().wait(1);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::BuildTrapsAtOnce), 1U);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::BuildTraps), 0U);
}

} // namespace
} // namespace journey
