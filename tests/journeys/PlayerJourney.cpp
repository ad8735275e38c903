// The veteran taps the HUD's power, which opens the kingdom information, taps the name and types a new one: each
// change the name rules accept is asked of the server, and only the whole name passes them here. Confirming spends
// a rename scroll from the bag; the dialog closes and the page shows the new name.
#include "journeys/CityTaps.h"

#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/player/ChangeNameWindow.h"
#include "view/popup/player/RoleKingdomInfoWindow.h"

#include "controller/regional/RegionalController.h"

#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <string>
#include <vector>

namespace journey {
namespace {

constexpr const char* kNewName = "Zo\xC3\xAB";

class PlayerJourney : public CityTapsJourney {
protected:
    PlayerJourney() : CityTapsJourney("veteran", "Renamer") {}

    std::vector<DcePlayerModify> modifies(int type)
    {
        std::vector<DcePlayerModify> found;
        for (const sandbox::ReceivedRequest& request : server().requests()) {
            DcePlayerModify message;
            if (request.id == kMessageId<DcePlayerModify> && message.ParsePartialFromString(request.body) &&
                message.type() == type) {
                found.push_back(message);
            }
        }
        return found;
    }

    std::string labelOf(const std::string& path)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(path));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(PlayerJourney, TheCommanderIsRenamedFromTheKingdomInformation)
{
    enterCity();
    ASSERT_TRUE(player().tap("m_power"));
    ASSERT_TRUE(player().waitFor("RoleKingdomInfoWindow/m_nameTouchNode", kWindowSeconds));
    ASSERT_TRUE(player().waitFor("RoleCell", kReplySeconds)) << "the statistics show";
    shot("kingdom-info");

    ASSERT_TRUE(player().tap("RoleKingdomInfoWindow/m_nameTouchNode"));
    ASSERT_TRUE(player().waitFor("ChangeNameWindow/m_okBtn", kWindowSeconds));
    auto* window = dynamic_cast<ChangeNameWindow*>(player().find("ChangeNameWindow"));
    ASSERT_NE(window, nullptr);
    player().tapAt(middleOf(*window->getInput()));
    player().type(kNewName);
    player().wait(0.5);
    const std::vector<DcePlayerModify> checks = modifies(PlayerOp::CheckName);
    ASSERT_EQ(checks.size(), 1U) << "only the whole name passes the rules";
    EXPECT_EQ(checks[0].nickname(), kNewName);
    EXPECT_EQ(labelOf("ChangeNameWindow/m_msgLabel"), RegionalController::shared()->getLangForKey1("120004", "12"));
    shot("typed");

    ASSERT_TRUE(player().runUntil([&] { return window->getOkButton()->isEnabled(); }, kReplySeconds));
    // The first tap beside the field puts the keyboard away; the next one confirms.
    ASSERT_TRUE(player().tap("ChangeNameWindow/m_nameLabel"));
    ASSERT_TRUE(player().tap("ChangeNameWindow/m_okBtn"));
    ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->playerInfo.name == kNewName; }, kReplySeconds));
    const std::vector<DcePlayerModify> renames = modifies(PlayerOp::Rename);
    ASSERT_EQ(renames.size(), 1U);
    EXPECT_EQ(renames[0].nickname(), kNewName);
    EXPECT_EQ(renames[0].itemid(), ChangeNameWindow::kRenameItem);
    EXPECT_EQ(renames[0].gold(), 0) << "the scroll in the bag pays";
    ASSERT_TRUE(player().runUntil([&] { return player().find("ChangeNameWindow") == nullptr; }, kWindowSeconds));
    auto* page = dynamic_cast<RoleKingdomInfoWindow*>(player().find("RoleKingdomInfoWindow"));
    ASSERT_NE(page, nullptr);
    const std::string line = page->getNameLabel()->getString();
    ASSERT_GE(line.size(), std::string(kNewName).size());
    EXPECT_EQ(line.substr(line.size() - std::string(kNewName).size()), kNewName) << line;
    shot("renamed");
}

} // namespace
} // namespace journey
