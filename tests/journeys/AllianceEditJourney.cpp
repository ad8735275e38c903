// The veteran leads an alliance of his own. From the home page's function grid the edit page opens with every
// panel closed; the name panel checks each new text the lord types once, and the change costs its gold and renames
// the alliance; a tap on the recruitment track turns recruitment off. The flag chooser, one swipe to the left, sets
// the second flag, and the grid and the home page draw it.
#include "journeys/CityTaps.h"

#include "host/NodeQuery.h"

#include "Ext/AllianceFlagNames.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Alliances.h"
#include "view/popup/alliance/UnionCheckWindow.h"
#include "view/popup/alliance/UnionFlagPar.h"
#include "view/popup/alliance/UnionFunWindow.h"
#include "view/popup/alliance/UpdateUnionInfoWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceAllianceOpt.pb.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace journey {
namespace {

// The price the test expects twice: as the gold named in the rename request and as the drop in the
// player's gold, for example from 2000 to 1500.
constexpr int32_t kNamePrice = 500;

// Holds the seeding of the alliance and the lookups for grid buttons, flags and hints.
// leadAlliance must run before any window is opened, because it restarts the client.
class AllianceEditJourney : public CityTapsJourney {
protected:
    AllianceEditJourney() : CityTapsJourney("veteran", "Aldric") {}

    /// Makes the player the leader of an open alliance with a few members, and signs in again for the membership.
    void leadAlliance()
    {
        // The id and the time come from the signed-in session, so the player must have signed in
        // once before this. They are copied, as the seeding and the restart follow.
        const std::string uid = WorldData::shared()->playerInfo.uid;
        const auto now = static_cast<int32_t>(WorldData::shared()->getWorldTime());
        server().withWorld([&](sandbox::World& world) {
            // The alliance is seeded before its company, which is given only the leader's id.
            sandbox::alliances::seedLedAlliance(world, uid, "Ember Crown", "EMB", true);
            sandbox::alliances::seedCompany(world, uid, 6, 0, now);
        });
        restart();
        std::string why;
        // A failed ASSERT in a helper leaves only the helper, not the test. The rank check that
        // follows the call in the test stops it if the membership did not arrive.
        ASSERT_TRUE(tapLogin(&why)) << why;
        enterCity();
    }

    void tapNode(engine::Node* node)
    {
        // For a null node this records the failure and returns, but the calling test runs on to
        // its next check.
        ASSERT_NE(node, nullptr);
        player().tapAt(middleOf(*node));
    }

    // The total runs over the whole test, so the three changes are recognised by the counts 1, 2
    // and 3.
    size_t count(int type) { return server().count<DceAllianceOpt>(type); }

    /// Whether a floating hint on the screen shows the text.
    static bool hintShows(const std::string& text)
    {
        const auto hints = host::findVisible(engine::Director::getInstance().getRunningScene(), "CommonFlyingHint");
        return std::any_of(hints.begin(), hints.end(), [&](engine::Node* node) {
            auto* hint = dynamic_cast<CommonFlyingHint*>(node);
            return hint && hint->getContentText() && hint->getContentText()->getString() == text;
        });
    }

    /// The home page's first visit brings the alliance's guide pages; each tap turns one.
    void dismissGuides()
    {
        // Returns at once when no guide is open, and the limit of six taps keeps a guide that does
        // not close from looping forever.
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(2);
        }
    }

    // Looks through the first three rows only, and just at the direct children of each cell. A
    // button placed further down or nested deeper would give null, which tapNode reports as a
    // failure.
    UnionFunBtnCell* gridButton(UnionFunWindow* grid, int function)
    {
        for (unsigned row = 0; row < 3; ++row) {
            engine::TableViewCell* cell = grid->getGrid()->cellAtIndex(row);
            // A row without a cell is replaced by an empty list, so it is passed over.
            for (engine::Node* child : cell ? cell->getChildren() : std::vector<engine::Node*>{}) {
                if (auto* button = dynamic_cast<UnionFunBtnCell*>(child); button && button->getFunction() == function) {
                    return button;
                }
            }
        }
        return nullptr;
    }

    /// The picture name of the first animated flag under the node.
    static std::string flagOf(engine::Node* node)
    {
        // Null is accepted so that the result of a find can be passed straight in; it reads as no
        // flag.
        if (node == nullptr) {
            return "";
        }
        // The node itself is tested before its children, and the children in order, so the first
        // flag in depth-first order wins. A flag without a picture name does not end the search in
        // its parent's loop.
        if (auto* flag = dynamic_cast<UnionFlagPar*>(node)) {
            return flag->getImageName();
        }
        for (engine::Node* child : node->getChildren()) {
            if (std::string name = flagOf(child); !name.empty()) {
                return name;
            }
        }
        return "";
    }
};

// Makes three changes in one session: name, recruitment, flag. For each one it waits for the
// request, checks that no other setting was sent along, and then waits for the result in the
// client.
TEST_F(AllianceEditJourney, TheLeaderRenamesTheAllianceClosesRecruitmentAndChangesTheFlag)
{
    enterCity();
    leadAlliance();
    ASSERT_EQ(WorldData::shared()->playerInfo.alliance.rank, 5);
    ASSERT_TRUE(player().tap("m_alliance"));
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_configButton", kWindowSeconds));
    player().wait(1);
    dismissGuides();
    ASSERT_TRUE(player().tap("UnionInfoPopupWindow/m_configButton"));
    ASSERT_TRUE(player().waitFor("UnionFunBtnCell", kWindowSeconds));
    auto* grid = dynamic_cast<UnionFunWindow*>(player().find("UnionFunWindow"));
    ASSERT_NE(grid, nullptr);
    tapNode(gridButton(grid, union_functions::kEdit));
    ASSERT_TRUE(player().waitFor("UpdateUnionInfoWindow/m_funNode", kWindowSeconds));
    auto* page = dynamic_cast<UpdateUnionInfoWindow*>(player().find("UpdateUnionInfoWindow"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getPanels()->count(), 6U) << "the leader may change all six";
    for (size_t i = 0; i < page->getPanels()->count(); ++i) {
        EXPECT_FALSE(page->getPanels()->objectAt<UnionChangeFunCell>(i)->getIsOpen());
    }
    player().wait(0.5);
    shot("edit-page");

    // The name: each new valid text is checked once.
    UnionChangeFunCell* name = page->getAllianceCellByIndex(UnionChangeFunCell::kName);
    tapNode(name->getHeader());
    // The input box is waited for along with the open state, because the tap below needs it.
    ASSERT_TRUE(player().runUntil([&] { return name->getIsOpen() && name->getInputBox(); }, kWindowSeconds));
    player().wait(0.5);
    tapNode(name->getInputBox());
    player().type("Ember Lords");
    player().wait(0.5);
    EXPECT_EQ(name->getInputBox()->getText(), "Ember Lords");
    ASSERT_TRUE(player().runUntil([&] { return name->getButton("m_modifyBtn")->isEnabled(); }, kReplySeconds))
        << "the sandbox finds the name free";
    // Typed a letter at a time, the valid texts are "Ember", "Ember L" ... "Ember Lords": six at most.
    const size_t checks = count(AllianceOp::CheckName);
    // How many texts are checked depends on how the typing and the replies fall together, so only
    // a range is fixed; the last check must carry the full name.
    EXPECT_GE(checks, 1U);
    EXPECT_LE(checks, 6U);
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::CheckName)->base().name(), "Ember Lords");
    // The handler is called directly, since typing cannot deliver a text that is unchanged.
    name->editBoxTextChanged(name->getInputBox(), "Ember Lords");
    player().wait(0.5);
    EXPECT_EQ(count(AllianceOp::CheckName), checks) << "the same text is not checked again";
    shot("name-panel");

    const int32_t gold = WorldData::shared()->playerInfo.gold;
    ASSERT_GE(gold, kNamePrice);
    tapNode(name->getButton("m_modifyBtn"));
    ASSERT_TRUE(player().runUntil([&] { return count(AllianceOp::ChangeSettings) == 1; }, kReplySeconds));
    const DceAllianceOpt rename = *server().last<DceAllianceOpt>(AllianceOp::ChangeSettings);
    EXPECT_EQ(rename.base().name(), "Ember Lords");
    EXPECT_EQ(rename.gold(), kNamePrice);
    // The has_ calls test whether a field was sent at all, so a recruit field sent as false would
    // be caught as well.
    EXPECT_FALSE(rename.base().has_recruit() || rename.base().has_icon() || rename.base().has_abbrname());
    // The new name and the lower gold are awaited one after the other, so the test does not depend
    // on which reaches the client first.
    ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->playerInfo.alliance.name == "Ember Lords"; },
                                  kReplySeconds));
    ASSERT_TRUE(
        player().runUntil([&] { return WorldData::shared()->playerInfo.gold == gold - kNamePrice; }, kReplySeconds))
        << "the HUD's gold drops by the price";
    EXPECT_TRUE(player().runUntil([] { return hintShows(langText("230418")); }, kWindowSeconds)) << "the rename's tip";
    EXPECT_EQ(name->getInputBox()->getText(), "");

    // Recruitment: a tap on the track turns it off.
    UnionChangeFunCell* recruit = page->getAllianceCellByIndex(UnionChangeFunCell::kRecruit);
    ASSERT_EQ(WorldData::shared()->playerInfo.alliance.recruit, 1);
    tapNode(recruit->getHeader());
    ASSERT_TRUE(player().runUntil([&] { return recruit->getIsOpen(); }, kWindowSeconds));
    EXPECT_FALSE(name->getIsOpen()) << "one panel open at a time";
    player().wait(1);
    // The switch must stand at on before the tap, or the tap would prove nothing about turning it
    // off.
    EXPECT_TRUE(recruit->checkTouchBtnIsOpen());
    engine::Sprite* track = recruit->getSwitchTrack();
    const engine::Size trackSize = track->getContentSize();
    // The point lies near the left end of the track at half its height: on a track 200 wide it is
    // 24 from the left edge. It is converted because tapAt takes screen positions, not positions
    // within the node.
    player().tapAt(track->convertToWorldSpace({trackSize.width * 0.12F, trackSize.height / 2}));
    ASSERT_TRUE(player().runUntil([&] { return count(AllianceOp::ChangeSettings) == 2; }, kReplySeconds));
    const DceAllianceOpt closing = *server().last<DceAllianceOpt>(AllianceOp::ChangeSettings);
    // Presence is checked together with the value, because a field that was not sent would also
    // read as false.
    EXPECT_TRUE(closing.base().has_recruit());
    EXPECT_FALSE(closing.base().recruit());
    // The missing gold field shows that this change, unlike the rename, names no price.
    EXPECT_FALSE(closing.base().has_name() || closing.base().has_icon() || closing.has_gold());
    ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->playerInfo.alliance.recruit == 0; }, kReplySeconds));
    EXPECT_TRUE(player().runUntil([] { return hintShows(langText("230447")); }, kWindowSeconds));
    shot("recruitment");

    // Back on the grid, the flag chooser: one swipe to the left, and change.
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().runUntil([&] { return player().find("UpdateUnionInfoWindow") == nullptr; }, kWindowSeconds));
    // Read before the chooser opens, so that the later comparison has the old flag's picture.
    const std::string before = flagOf(grid);
    tapNode(gridButton(grid, union_functions::kFlag));
    ASSERT_TRUE(player().waitFor("UnionCheckWindow/m_btnChange", kWindowSeconds));
    auto* chooser = dynamic_cast<UnionCheckWindow*>(player().find("UnionCheckWindow"));
    ASSERT_NE(chooser, nullptr);
    player().wait(1);
    const engine::Vec2 middle = middleOf(*chooser->getFlagList()->getListNode());
    // The drag covers 130 units to the left across the list's middle: with the middle at 320 it
    // runs from 385 to 255. That must move the selection by exactly one, from index 0 to 1.
    player().drag(middle + engine::Vec2(65, 0), middle - engine::Vec2(65, 0));
    player().wait(1);
    ASSERT_EQ(chooser->getSelectedIndex(), 1);
    ASSERT_TRUE(chooser->getChangeButton()->isEnabled());
    shot("flag-chooser");
    tapNode(chooser->getChangeButton());
    ASSERT_TRUE(player().runUntil([&] { return count(AllianceOp::ChangeSettings) == 3; }, kReplySeconds));
    const DceAllianceOpt reflag = *server().last<DceAllianceOpt>(AllianceOp::ChangeSettings);
    // The request counts flags from 1 while the chooser and the name table count from 0, so index
    // 1 is sent as icon 2 and its name is entry 1 of the table.
    EXPECT_EQ(reflag.base().icon(), 2);
    EXPECT_FALSE(reflag.base().has_name() || reflag.base().has_recruit() || reflag.base().has_abbrname());
    ASSERT_TRUE(player().runUntil([&] { return player().find("UnionCheckWindow") == nullptr; }, kReplySeconds));
    const std::string second = std::string(ALLIANCE_FLAG_NAMES[1]);
    EXPECT_NE(flagOf(grid), before);
    // The table's name is looked for within the picture name, which may hold more than the name
    // alone.
    EXPECT_NE(flagOf(grid).find(second), std::string::npos) << "the grid draws the new flag";
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_configButton", kWindowSeconds));
    player().wait(1);
    // The home page is looked up afresh. If it were missing, flagOf would return an empty string
    // and the check would fail without touching a null node.
    EXPECT_NE(flagOf(player().find("UnionInfoPopupWindow")).find(second), std::string::npos)
        << "and so does the home page";
    shot("home-page");
}

} // namespace
} // namespace journey
