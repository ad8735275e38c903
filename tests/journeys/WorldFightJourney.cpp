// The march dispatch and soldier dismissal windows in the veteran's running game: a march sent from the window
// reaches the server with the troops chosen, a refused march leaves the window with its button off, and a typed count
// of wounded soldiers is the count dismissed.
#include "support/Journey.h"

#include "controller/city/TroopsNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/popup/fight/FightWindow.h"
#include "view/popup/fight/FireSoldierWindow.h"

#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"

#include "DceBaseModify.pb.h"
#include "DcePlayerModify.pb.h"
#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/widgets/ControlButton.h"

#include <map>
#include <string>

namespace journey {
namespace {

// The tests work real windows with taps and typed text, then compare three things: what the window
// shows, the last request the sandbox server received and the client's own model after the reply.
// The fixture first brings the veteran past the loading scene, because windows are opened straight
// over the running game. Requests are counted by operation, so each test waits for the count to
// rise before it reads the message itself. The second test also writes to the server's and the
// client's state, which have to agree before its window opens.
constexpr double kUntilIntakeSeconds = 60;
constexpr double kReplySeconds = 5;
/// A tile next to nothing of the sandbox's world: a march there is refused.
constexpr uint32_t kEmptyTile = 1501 * 20 + 20;
// Handed to the window as it opens and expected back unchanged as the march type of the request.
constexpr int32_t kGatherMarch = 128;

class WorldFightJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
        // Two waits in order: the world data has to be complete, then the loading scene has to be
        // gone. A failed assertion here keeps the test body from running on a half-started game.
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        player().wait(1);
    }

    // Null when no such node is up and also when the node is of another type. It looks afresh at
    // each call, so it can tell whether the window is still open after the refusal.
    FightWindow* shownFightWindow() { return dynamic_cast<FightWindow*>(player().find("FightWindow")); }
};

TEST_F(WorldFightJourney, AMarchCarriesTheChosenTroopsAndARefusalKeepsTheButtonOff)
{
    WorldNewManager::getInstance()->openParadeDeploy(kEmptyTile, 0, 0, kGatherMarch, -1, "", -1);
    player().frame();
    FightWindow* window = shownFightWindow();
    ASSERT_NE(window, nullptr) << "the window opens as a page";
    ASSERT_FALSE(window->getSoldierList().empty()) << "the veteran has soldiers at home";

    // The window opens with the quick selection made: the highest tier first, up to the march size.
    const std::map<std::string, int32_t> chosen = [] {
        std::map<std::string, int32_t> counts;
        // Kinds with a zero count are left out, so that this map can be compared whole with the
        // armies the request carries.
        for (const auto& [id, count] : TroopsNewManager::getInstance()->warTroops) {
            if (count > 0) {
                counts[id] = count;
            }
        }
        return counts;
    }();
    ASSERT_FALSE(chosen.empty());
    int64_t total = 0;
    for (const auto& [id, count] : chosen) {
        total += count;
    }
    EXPECT_LE(total, window->getCapacity());

    // Taken before the tap, so a march sent earlier cannot satisfy the wait below.
    const size_t before = server().count<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(player().tap("FightWindow/m_marchBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) > before; }, kReplySeconds));
    const auto sent = server().last<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->gridid(), static_cast<int32_t>(kEmptyTile));
    EXPECT_EQ(sent->marchuse().marchtype(), kGatherMarch);
    std::map<std::string, int32_t> arrived;
    // The message holds numeric ids while the chosen troops are keyed by text, so the ids are
    // turned into text before the maps are compared.
    for (const ExMarchArmy& army : sent->marchuse().army()) {
        arrived[std::to_string(army.armyid())] = army.count();
    }
    EXPECT_EQ(arrived, chosen);

    // Nothing grows on that tile, so the server refuses: the window stays open and its march button stays off.
    auto* button = dynamic_cast<engine::ControlButton*>(player().find("FightWindow/m_marchBtn"));
    ASSERT_NE(button, nullptr);
    // Time for the refusal to arrive; checked at once, the button could still be off merely
    // because the request was under way.
    player().wait(2);
    EXPECT_NE(shownFightWindow(), nullptr) << "a refused march leaves the window open";
    EXPECT_FALSE(button->isEnabled());
    // The tap's result is left unchecked, since the proof is the server's count, which must stay
    // one above the starting value.
    player().tap("FightWindow/m_marchBtn");
    player().wait(1);
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::SendMarch), before + 1) << "nothing more is sent";
}

TEST_F(WorldFightJourney, ATypedCountOfWoundedIsTheCountDismissed)
{
    WorldData* world = WorldData::shared();
    ASSERT_FALSE(world->soldierKinds.empty());
    const std::string kind = world->soldierKinds.begin()->first;
    const std::string uid = world->playerInfo.uid;
    // The sandbox's troop and the client's record below both get 100 wounded: the window works
    // from the record, while the final count comes from the server.
    server().withWorld([&](sandbox::World& state) {
        if (sandbox::Player* owner = state.player(uid)) {
            for (sandbox::Troop& troop : owner->troops) {
                if (std::to_string(troop.id) == kind) {
                    troop.hurt = 100;
                }
            }
        }
    });
    // The window receives the address of this entry in the model, not of a copy.
    cureInfo& record = world->woundedSoldiers[kind];
    record.id = kind;
    record.dead = 100;

    FireSoldierWindow* window = FireSoldierWindow::create(&record);
    ASSERT_NE(window, nullptr);
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    player().frame();
    auto* fire = dynamic_cast<engine::ControlButton*>(player().find("FireSoldierWindow/m_fireBtn"));
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->isEnabled()) << "nothing chosen yet";

    ASSERT_TRUE(player().tap("FireSoldierWindow/m_editBox"));
    player().type("53");
    player().type("\n");
    player().frame();
    EXPECT_EQ(window->getCount(), 53);
    EXPECT_TRUE(fire->isEnabled());

    // One more and one fewer keep the whole number.
    ASSERT_TRUE(player().tap("FireSoldierWindow/m_addBtn"));
    EXPECT_EQ(window->getCount(), 54);
    ASSERT_TRUE(player().tap("FireSoldierWindow/m_subBtn"));
    EXPECT_EQ(window->getCount(), 53);

    ASSERT_TRUE(player().tap("FireSoldierWindow/m_fireBtn"));
    // Dismissal is confirmed in a second panel, which gets a second to open before it is tapped.
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk"));
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::DismissWounded) > 0; }, kReplySeconds));
    const auto sent = server().last<DceBaseModify>(BaseOp::DismissWounded);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->count(), 53);
    EXPECT_EQ(std::to_string(sent->armytype()), kind);
    // 100 wounded less the 53 dismissed leaves 47.
    EXPECT_TRUE(player().runUntil([&] { return world->woundedSoldiers[kind].dead == 47; }, kReplySeconds))
        << "the server's new count reaches the hospital";
}

} // namespace
} // namespace journey
