// A neighbour marches at the veteran's city on the sandbox's own clock. The watchtower, opened from its ring, lists
// the march counting down; the march's detail shows the owner, the coordinates and the arrival that a level-6
// watchtower reveals; ignoring it tells the server, the watchtower comes back, and the ignored march's detail keeps
// its button disabled. When the march arrives its row goes.
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "controller/world/EnemysDataController.h"
#include "model/EnemyDataInfo.h"
#include "sandbox/Server.h"
#include "view/popup/watchtower/NewEnemyInfoMoreWindow.h"
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr int kWatchtower = 417000009;
/// The first neighbour sets out two minutes after the sandbox first sees the player; its march takes six. The journey
/// moves the clock on to both.
constexpr double kUntilMarchSeconds = 300;
constexpr double kUntilArrivalSeconds = 420;
constexpr int kAttack = 1;

class WatchtowerJourney : public CityTapsJourney {
protected:
    WatchtowerJourney() : CityTapsJourney("veteran", "Lookout") {}

    static std::string textOf(engine::Node* node)
    {
        if (auto* label = dynamic_cast<RVLabel*>(node)) {
            return label->getString();
        }
        if (auto* label = dynamic_cast<RVLabelTTF*>(node)) {
            return label->getString();
        }
        return {};
    }

    WatchtowerWindow* watchtower() { return dynamic_cast<WatchtowerWindow*>(player().find("WatchtowerWindow")); }

    /// The named node anywhere below the owner.
    static engine::Node* below(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner ? owner->getChildren() : std::vector<engine::Node*>{}) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = below(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The row on show for the march of that id; the veteran's troop reward has a row of its own.
    EnemyInfoCells* rowOf(const std::string& uid)
    {
        WatchtowerWindow* window = watchtower();
        RVMultiColTableView* table = window ? window->getTable() : nullptr;
        for (unsigned i = 0; table && i < window->getTowerCount(); ++i) {
            engine::TableViewCell* row = table->cellAtIndex(i);
            for (engine::Node* grid : row ? row->getChildren() : std::vector<engine::Node*>{}) {
                auto* cell = dynamic_cast<EnemyInfoCells*>(grid);
                if (cell && cell->march() && cell->march()->uid == uid) {
                    return cell;
                }
            }
        }
        return nullptr;
    }

    std::string barOf(const std::string& uid) { return textOf(below(rowOf(uid), "m_barLabel")); }

    /// Taps the row's button that opens the march's detail.
    void tapDetailOf(const std::string& uid)
    {
        EnemyInfoCells* row = rowOf(uid);
        ASSERT_NE(row, nullptr) << "the march has its row";
        engine::ControlButton* button = row->getWatchButton();
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        player().tapAt(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    /// The rows besides the marches: the troop reward's, while it is on its way or has arrived.
    size_t marchRows() { return watchtower()->getTowerCount() - (watchtower()->endsWithTroopReward() ? 1 : 0); }
};

TEST_F(WatchtowerJourney, ANeighboursAttackIsWatchedIgnoredAndGone)
{
    enterCity();
    EnemysDataController* enemies = EnemysDataController::getInstance();
    ASSERT_TRUE(skipUntil([&] { return !enemies->enemies.empty(); }, kUntilMarchSeconds))
        << "no neighbour marched at the city";
    const EnemyDataInfo march = enemies->enemies.front();
    EXPECT_EQ(march.type, kAttack) << "the neighbours open with an attack";

    tapRingButton(kWatchtower, "m_btn3", 1);
    ASSERT_TRUE(player().waitFor("WatchtowerWindow/m_hushiAllBtn", kWindowSeconds));
    ASSERT_NE(watchtower(), nullptr);
    EXPECT_EQ(marchRows(), 1U);
    const std::string before = barOf(march.uid);
    EXPECT_NE(before.find(":"), std::string::npos) << "a level-6 tower reveals the arrival: " << before;
    player().wait(3);
    EXPECT_NE(barOf(march.uid), before) << "the row counts down";
    shot("watchtower");

    tapDetailOf(march.uid);
    ASSERT_TRUE(player().waitFor("NewEnemyInfoMoreWindow/m_goHomeBtn", kWindowSeconds));
    EXPECT_NE(textOf(player().find("NewEnemyInfoMoreWindow/m_nameText")).find(march.name), std::string::npos);
    EXPECT_EQ(textOf(player().find("NewEnemyInfoMoreWindow/m_coordText")), march.attXyText);
    EXPECT_EQ(player().find("NewEnemyInfoMoreWindow/m_msgLimitLabel"), nullptr) << "the arrival is revealed";
    shot("detail");

    ASSERT_TRUE(player().tap("NewEnemyInfoMoreWindow/m_goHomeBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::IgnoreMarch) == 1; }, kReplySeconds));
    const std::optional<DceWorldOpt> ignore = server().last<DceWorldOpt>(WorldOp::IgnoreMarch);
    ASSERT_TRUE(ignore.has_value());
    EXPECT_EQ(ignore->marchid(), std::atoi(march.uid.c_str()));
    ASSERT_TRUE(player().waitFor("WatchtowerWindow/m_hushiAllBtn", kWindowSeconds)) << "the watchtower comes back";
    EXPECT_EQ(player().find("NewEnemyInfoMoreWindow"), nullptr);

    tapDetailOf(march.uid);
    ASSERT_TRUE(player().waitFor("NewEnemyInfoMoreWindow/m_goHomeBtn", kWindowSeconds));
    auto* button = dynamic_cast<engine::ControlButton*>(player().find("NewEnemyInfoMoreWindow/m_goHomeBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled()) << "an ignored march cannot be ignored again";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::IgnoreMarch), 1);
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().waitFor("WatchtowerWindow/m_hushiAllBtn", kWindowSeconds));

    ASSERT_TRUE(skipUntil([&] { return watchtower() && marchRows() == 0; }, kUntilArrivalSeconds))
        << "the arrived march leaves the list";
    EXPECT_TRUE(std::none_of(enemies->enemies.begin(), enemies->enemies.end(), [&](const EnemyDataInfo& known) {
        return known.uid == march.uid;
    })) << "the watch forgets the arrived march";
    shot("arrived");
}

} // namespace
} // namespace journey
