// The world map's tile windows in the running game on the sandbox: a rival's city is scouted for the cost that the
// scout window shows, the scouts' march reaches the march table, and its panel names where it goes and offers what
// an own scout march may do.
#include "support/Journey.h"

#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ScoutPanel.h"
#include "scene/world/TroopInfoWindow.h"

#include "Ext/GUI/RVLabel.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <string>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
// An index step of 1501 leads to the tile below, so the rival stands 8 rows and 6 tiles on: 12014
// is added to the player's grid.
constexpr int32_t kRivalOffset = 6 + 8 * 1501;
constexpr int64_t kSilver = 50000;

// The rival exists only in the sandbox, and both windows are created directly instead of by taps
// on the map. The silver is therefore checked twice, in the sandbox's record and in the client's
// own store.
class WorldPanelJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Edwyn";
        Journey::SetUp();
    }

    /// A rival's city a few tiles from the player's, in the sandbox's world.
    int32_t placeRival()
    {
        int32_t grid = 0;
        // The loop runs before the rival is added, so the rival gets no silver and its own grid
        // cannot become the base. With several players, the last one visited would set the base.
        server().withWorld([&](sandbox::World& world) {
            for (auto& [uid, player] : world.players) {
                player.resource(sandbox::Resource::Silver) = kSilver;
                grid = player.cityGrid + kRivalOffset;
            }
            sandbox::Player& rival = world.players["rival-1"];
            rival.uid = "rival-1";
            rival.name = "Aldric";
            rival.level = 9;
            rival.cityGrid = grid;
        });
        return grid;
    }

    // The rival is skipped by its uid, which must match the one in placeRival(); with no other
    // player the result is 0.
    int64_t sandboxSilver()
    {
        int64_t silver = 0;
        server().withWorld([&](sandbox::World& world) {
            for (auto& [uid, player] : world.players) {
                if (uid != "rival-1") {
                    silver = player.resource(sandbox::Resource::Silver);
                }
            }
        });
        return silver;
    }

    // A missing node and a node that is no RVLabel both give an empty string, because the cast
    // yields null for either.
    std::string text(std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        return label ? label->getString() : std::string();
    }
};

TEST_F(WorldPanelJourney, ARivalsCityIsScoutedForTheCostShown)
{
    ASSERT_TRUE(untilSignedIn(kUntilIntakeSeconds));
    // This has to follow the sign-in: with no player in the sandbox, grid would stay 0 and the
    // rival's city would land there.
    const int32_t grid = placeRival();

    WorldCityInfo city;
    city.cityIndex = static_cast<uint32_t>(grid);
    city.mainIndex = grid;
    city.type = WORLD_CITY_BIG;
    city.ownerName = "Aldric";
    PopupWindowManager::getInstance()->addPopupView(ScoutPanel::create(city), false, true, nullptr);
    ASSERT_TRUE(player().waitFor("ScoutPanel/m_cost", 5)) << "the cost shows once the sandbox named it";
    const std::string shown = text("ScoutPanel/m_cost");
    ASSERT_FALSE(shown.empty());
    // std::stoi throws on text without a number, hence the check for empty text above; it stops at
    // the first character that is no digit.
    const int cost = std::stoi(shown);
    EXPECT_GT(cost, 0);
    EXPECT_EQ(text("ScoutPanel/m_name"), "Aldric");

    // Read before the tap, since placeRival() set silver in the sandbox alone and the client's
    // figure need not equal kSilver.
    const int before = WorldData::shared()->resources.silver;
    ASSERT_TRUE(player().tap("ScoutPanel/m_btnScout"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) == 1; }, 5));
    // If the window showed 300, the sandbox would have to hold 50000 - 300 = 49700.
    EXPECT_EQ(sandboxSilver(), kSilver - cost) << "the sandbox charged what the window showed";
    EXPECT_EQ(WorldData::shared()->resources.silver, before - cost) << "and so did the client";
    ASSERT_TRUE(player().runUntil([] { return !WorldNewManager::getInstance()->marches.empty(); }, 5))
        << "the march push brings the scouts";

    std::string scouts;
    for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
        // The march's id is not known beforehand, so type and target pick it out.
        if (march.marchType == MarchType::Scout && march.targetIndex == grid) {
            scouts = id;
        }
    }
    ASSERT_FALSE(scouts.empty());
    TroopInfoWindow* panel = TroopInfoWindow::create(scouts);
    ASSERT_NE(panel, nullptr);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    panel->setPosition({screen.width / 2, screen.height / 2});
    // The panel joins the scene before its label is looked up by name.
    player().scene()->addChild(panel);
    player().wait(0.5);
    EXPECT_NE(text("TroopInfoWindow/m_tilePoint").find("To X:"), std::string::npos);
    EXPECT_EQ(panel->getButtonState(4), TILE_BTN_STATE::kSpeedUp);
    EXPECT_EQ(panel->getButtonState(5), TILE_BTN_STATE::kRecallMarch) << "scouts are recalled, not looked into";
    EXPECT_EQ(panel->getButtonState(1), TILE_BTN_STATE::kNone);
}

} // namespace
} // namespace journey
