// The commander's windows by real taps in the veteran's city: the HUD portrait opens the own profile, its talent
// entry the battle tree; a talent raised there is saved with the server, costs a free point and is still learned
// after signing in again; the reset asks first and names the player's own commander; the page goes back to the
// profile and the profile to the city.
#include "journeys/CityTaps.h"

#include "host/NodeQuery.h"

#include "controller/city/CommanderControl.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/general/GeneralsWindows.h"

#include "DcePlayerModify.pb.h"
#include "RequestOperations.h"

#include "engine/widgets/ControlButton.h"

#include <optional>
#include <string>

namespace journey {
namespace {

// Text, as the tree and the skill records look talents up by string; the request carries the same
// id as a number.
const std::string kFirstTalent = "790001";

// The helpers build on each other: openTree starts from the city and goes through openProfile, and
// tapCell needs the open tree and leaves the talent's dialog open for the test.
class CommanderJourney : public CityTapsJourney {
protected:
    CommanderJourney() : CityTapsJourney("veteran", "Marshal") {}

    // The portrait is part of the HUD, so the city must be showing. The result is null if the
    // profile did not open, and the callers check for that.
    GeneralsWindows* openProfile()
    {
        EXPECT_TRUE(player().tap("m_playerBG"));
        EXPECT_TRUE(player().waitFor("GeneralsWindows/m_clickNode7", kWindowSeconds));
        player().wait(1);
        return dynamic_cast<GeneralsWindows*>(player().find("GeneralsWindows"));
    }

    GeneralSkillListWindow* openTree()
    {
        EXPECT_NE(openProfile(), nullptr);
        EXPECT_TRUE(player().tap("GeneralsWindows/m_clickNode7"));
        EXPECT_TRUE(player().waitFor("GeneralSkillListWindow/m_tab2", kWindowSeconds));
        player().wait(1);
        return dynamic_cast<GeneralSkillListWindow*>(player().find("GeneralSkillListWindow"));
    }

    // Gives -1 when the player has no commander, so that the check for more than 0 fails cleanly
    // and begin() is not dereferenced on an empty map.
    static int freePoints()
    {
        const auto& generals = WorldData::shared()->generals;
        return generals.empty() ? -1 : CommanderControl::getInstance()->getAllFreeSkillPoint(generals.begin()->second);
    }

    void tapCell(GeneralSkillListWindow& tree, const std::string& talent)
    {
        GeneralSkillWindowCell* cell = tree.cellOf(talent);
        ASSERT_NE(cell, nullptr) << talent;
        // The cell has a guide node only for a talent that can be learned, and its middle is where
        // the tap goes.
        ASSERT_NE(cell->getGuideNode(), nullptr) << "the talent can be learned";
        player().tapAt(middleOf(*cell->getGuideNode()));
        ASSERT_TRUE(player().waitFor("GeneralSkillUpdateWindow/m_updateBtn", kWindowSeconds));
        player().wait(1);
    }
};

TEST_F(CommanderJourney, ATalentRaisedFromTheProfileIsSavedAndStaysAfterSigningInAgain)
{
    enterCity();
    GeneralSkillListWindow* tree = openTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getTreeKey(), "50000");
    const int before = freePoints();
    ASSERT_GT(before, 0) << "the veteran has talent points to spend";
    EXPECT_EQ(tree->getFreePointsText(), "Free points: " + std::to_string(before));
    // The later expectations of 1/5 and of one point less rest on this start from zero.
    ASSERT_EQ(tree->cellOf(kFirstTalent)->getLevelText(), "0/5");

    tapCell(*tree, kFirstTalent);
    // Counted after the dialog is open and without naming an operation, so any other player
    // request sent by the tap would also break the sum: from 3 requests to exactly 4.
    const size_t saves = server().count<DcePlayerModify>();
    ASSERT_TRUE(player().tap("GeneralSkillUpdateWindow/m_updateBtn"));
    // A fixed wait instead of runUntil, which would stop at the first request and miss a second
    // one.
    player().wait(2);
    ASSERT_EQ(server().count<DcePlayerModify>(), saves + 1) << "one level, one request";
    const std::optional<DcePlayerModify> sent = server().last<DcePlayerModify>(PlayerOp::SaveTalentLevel);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->talentid(), 790001);
    EXPECT_EQ(sent->talentlv(), 1);
    // The target is the commander's own key in the generals map, not the player's uid.
    EXPECT_EQ(sent->taruid(), WorldData::shared()->generals.begin()->first);
    EXPECT_EQ(freePoints(), before - 1);

    // The dialog closes; the tree shows the new level and the point spent.
    ASSERT_TRUE(player().tap("GeneralSkillUpdateWindow/m_closeBtn"));
    player().wait(1);
    EXPECT_EQ(player().find("GeneralSkillUpdateWindow"), nullptr);
    // The tree stayed open under the dialog, so the same window must have refreshed its cell and
    // its points.
    EXPECT_EQ(tree->cellOf(kFirstTalent)->getLevelText(), "1/5");
    EXPECT_EQ(tree->getFreePointsText(), "Free points: " + std::to_string(before - 1));

    // Back to the profile, then to the city.
    ASSERT_TRUE(player().tap("UIMainScence/m_popupReturnBtn"));
    ASSERT_TRUE(player().waitFor("GeneralsWindows/m_clickNode7", kWindowSeconds));
    player().wait(1);
    // Going back must remove the tree and not merely cover it with the profile.
    EXPECT_EQ(player().find("GeneralSkillListWindow"), nullptr);
    ASSERT_TRUE(player().tap("UIMainScence/m_popupReturnBtn"));
    player().wait(1);
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrentPopupView(), nullptr) << "the profile closed, and only it";

    // The tree pointer belongs to the run that ends here and is fetched again below before it is
    // used. The number in before is a plain copy and stays valid.
    restart();
    std::string why;
    ASSERT_TRUE(tapLogin(&why)) << why;
    enterCity();
    tree = openTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->cellOf(kFirstTalent)->getLevelText(), "1/5") << "the level came back with the login";
    // This time the points come from the login's data, so they show that the server kept the spent
    // point too.
    EXPECT_EQ(freePoints(), before - 1);
}

TEST_F(CommanderJourney, TheResetAsksFirstAndPaysForTheOwnCommander)
{
    enterCity();
    GeneralSkillListWindow* tree = openTree();
    ASSERT_NE(tree, nullptr);
    tapCell(*tree, kFirstTalent);
    // This button raises the talent to its highest level in one go, from 0 to 5, which gives the
    // reset something to take back.
    ASSERT_TRUE(player().tap("GeneralSkillUpdateWindow/m_onekeyupdateBtn"));
    // The dialog closes on the server's answer, which a loaded machine may take a while to give.
    ASSERT_TRUE(player().runUntil([&] { return player().find("GeneralSkillUpdateWindow") == nullptr; }, kReplySeconds))
        << "the talent completed and its dialog closed";
    EXPECT_EQ(WorldData::shared()->generals.begin()->second.getSkill("50000", kFirstTalent)->level, 5);

    // Read before the reset, which may use the item up. A missing record and a count of zero both
    // mean that gold pays, and the checks at the end follow this choice.
    const ToolDataInfo* item = ToolNewManager::getInstance()->getToolInfoByIdHandle(200040);
    const bool withItem = item && item->getCNT() > 0;
    std::string why;
    const size_t before = server().count<DcePlayerModify>(PlayerOp::ResetTalentTree);
    // With the tree open, this HUD button starts the reset.
    ASSERT_TRUE(player().tap("UIMainScence/m_goldBuyBtn", &why)) << why;
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    // The second before this check gives a request sent too early the time to show up in the
    // count.
    EXPECT_EQ(server().count<DcePlayerModify>(PlayerOp::ResetTalentTree), before)
        << "no reset is sent before the player confirms";
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil(
        [&] {
            // Both are needed: the request reaches the server first, and the client's level falls
            // to 0 only once the answer is applied.
            return server().last<DcePlayerModify>(PlayerOp::ResetTalentTree).has_value() &&
                   WorldData::shared()->generals.begin()->second.getSkill("50000", kFirstTalent)->level == 0;
        },
        kReplySeconds));
    player().wait(1);
    const std::optional<DcePlayerModify> reset = server().last<DcePlayerModify>(PlayerOp::ResetTalentTree);
    ASSERT_TRUE(reset.has_value());
    EXPECT_EQ(reset->taruid(), WorldData::shared()->generals.begin()->first);
    // For a reset this field carries the key of the whole tree, 50000, and not a single talent
    // such as 790001.
    EXPECT_EQ(reset->talentid(), 50000);
    if (withItem) {
        // Item and gold exclude each other: a held item goes out with a gold amount of 0,
        // otherwise the full price does.
        EXPECT_EQ(reset->itemid(), 200040);
        EXPECT_EQ(reset->gold(), 0);
    } else {
        EXPECT_EQ(reset->gold(), 500) << "the store's price of the reset item";
    }
    EXPECT_EQ(WorldData::shared()->generals.begin()->second.getSkill("50000", kFirstTalent)->level, 0);
    // The tree was never closed, so its cell must follow the model from 5 back to 0 by itself.
    EXPECT_EQ(tree->cellOf(kFirstTalent)->getLevelText(), "0/5");
}

} // namespace
} // namespace journey
