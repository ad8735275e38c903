// The veteran leads a full alliance: fifty members of every rank, some away for minutes, hours or days, and thirty
// applicants. From the consulate's ring the member list opens with the leader on top and the rank-4 group open; a
// rank-2 member's card offers the leader's actions, and a promotion goes to the server, moves the member to rank 3
// when it answers and is told in the alliance chat. Leaving keeps the groups' states. The invite button lists the
// players to invite two to a row; inviting one sends the invitation and drops the card.
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Alliances.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/alliance/UnionInfoMemberCell.h"
#include "view/popup/alliance/UnionInfoMembersWindow.h"
#include "view/popup/alliance/UnionInviteView.h"
#include "view/popup/alliance/UnionManagerFunWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "RequestOperations.h"

#include "engine/io/UserDefault.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/TableView.h"

#include <functional>
#include <string>
#include <vector>

namespace journey {
namespace {

constexpr int kConsulateType = 402000;
constexpr int kConsulateSite = 8;
// The size the client's whole member list must reach, with closed groups counted as well.
constexpr int kMembers = 50;
constexpr int kApplicants = 30;

class AllianceMembersJourney : public CityTapsJourney {
protected:
    AllianceMembersJourney() : CityTapsJourney("veteran", "Aldric") {}

    /// Makes the player the leader of a closed alliance filled with simulated members and applicants, and signs in
    /// again so that the login brings the membership.
    void leadFullAlliance()
    {
        // The uid comes from the client's data, so the player must have signed in and entered the
        // city before this is called.
        const std::string uid = WorldData::shared()->playerInfo.uid;
        const auto now = static_cast<int32_t>(WorldData::shared()->getWorldTime());
        server().withWorld([&](sandbox::World& world) {
            // The alliance is made first, because the company is given only its leader's uid and
            // not an alliance of its own.
            sandbox::alliances::seedLedAlliance(world, uid, "Ember Crown", "EMB", false);
            sandbox::alliances::seedCompany(world, uid, kMembers, kApplicants, now);
        });
        // Windows and cells from before the restart are gone afterwards, so no pointer to them may
        // be kept across this call.
        restart();
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        enterCity();
    }

    UnionInfoMembersWindow* members()
    {
        return dynamic_cast<UnionInfoMembersWindow*>(player().find("UnionInfoMembersWindow"));
    }

    /// The row of the group title of a rank.
    static int titleRow(UnionInfoMembersWindow* window, int rank)
    {
        engine::Array* rows = window->getRowList();
        for (size_t i = 0; i < rows->count(); ++i) {
            auto* first = rows->objectAt<engine::Array>(i)->objectAt<UnionInfoMember>(0);
            if (first->getIsTitle() && first->getRank() == rank) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    /// Scrolls the list until the row is in view, then taps the middle of the node.
    void tapInList(UnionInfoMembersWindow* window, int row,
                   const std::function<engine::Node*(engine::TableViewCell*)>& pick)
    {
        engine::TableView* table = window->getTableView();
        engine::TableViewCell* cell = nullptr;
        // A row out of view has no cell yet, so the list moves on in steps of 140 until it gets
        // one, with a short wait for the table to lay out its rows. The offset only rises and
        // stops at the table's maximum, so this phase does not find a row that lies behind the
        // current position. Forty steps cover at most 5600 units.
        for (int tries = 0; tries < 40 && !(cell = table->cellAtIndex(static_cast<unsigned>(row))); ++tries) {
            engine::Vec2 offset = table->getContentOffset();
            offset.y = std::min(table->maxContainerOffset().y, offset.y + 140);
            table->setContentOffset(offset, false);
            player().wait(0.1);
        }
        ASSERT_NE(cell, nullptr) << "row " << row;
        // The row itself must lie inside the list for a tap to reach it.
        for (int tries = 0; tries < 40; ++tries) {
            const engine::Vec2 low = cell->convertToWorldSpace({0, 0});
            const engine::Rect view = table->getViewRect();
            // Only the lowest 70 units of the row have to be inside, which is a title's full
            // height but about half of a member row's 145. With a view from 100 to 700, a row
            // whose lower edge is at 650 reaches 720 and is moved down by 40; at 610 it reaches
            // 680 and the loop ends.
            if (low.y >= view.getMinY() && low.y + 70 <= view.getMaxY()) {
                break;
            }
            engine::Vec2 offset = table->getContentOffset();
            offset.y += low.y < view.getMinY() ? 40 : -40;
            table->setContentOffset(offset, false);
            player().wait(0.1);
        }
        // Picked after the last scroll step, so that the node is measured where it finally stands.
        // The callback may give null when the row lacks the node, and that fails here.
        engine::Node* target = pick(cell);
        ASSERT_NE(target, nullptr);
        player().tapAt(middleOf(*target));
    }

    // Counts in the window's member list and not in its rows, so the members of a closed group are
    // included.
    static size_t countOf(UnionInfoMembersWindow* window, int rank)
    {
        size_t n = 0;
        for (const auto& m : window->getMemberList()) {
            n += m->getRank() == rank ? 1 : 0;
        }
        return n;
    }
};

TEST_F(AllianceMembersJourney, TheLeaderPromotesAMemberAndInvitesAPlayer)
{
    enterCity();
    leadFullAlliance();
    ASSERT_TRUE(WorldData::shared()->playerInfo.isInUnion());
    // Rank 5 is the leader's. The request for the applications and the five actions checked below
    // depend on it.
    ASSERT_EQ(WorldData::shared()->playerInfo.alliance.rank, 5);

    tapRingButton(FunctionBuildingController::getBuildingKey(kConsulateType, kConsulateSite), "m_btn5", 1);
    ASSERT_TRUE(player().waitFor("UnionInfoMembersWindow/m_inviteBtn", kWindowSeconds));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::Applicants) == 1; }, kReplySeconds))
        << "the leader asks for the applications too";
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::Members), 1U);
    UnionInfoMembersWindow* window = members();
    ASSERT_NE(window, nullptr);
    // Members and applicants come with separate requests, so each list is awaited on its own.
    ASSERT_TRUE(player().runUntil([&] { return window->getMemberList().size() == kMembers; }, kReplySeconds));
    ASSERT_TRUE(player().runUntil([&] { return window->getApplicantList().size() == kApplicants; }, kReplySeconds));
    EXPECT_EQ(window->getNameLabel()->getString(), "Aldric") << "the leader's header";
    // The titles run downwards from rank 4, so a rank's index is 4 minus the rank: rank 4 is at 0
    // and rank 2 at 2.
    EXPECT_TRUE(window->getTitleList()[0]->getOpen()) << "rank 4 opens by default";
    EXPECT_FALSE(window->getTitleList()[2]->getOpen());
    shot("members");

    // Open the rank-2 group and tap its first member.
    tapInList(window, titleRow(window, 2), [](engine::TableViewCell* cell) -> engine::Node* {
        return static_cast<UnionInfoMembersCell*>(cell)->getTouchArea();
    });
    ASSERT_TRUE(player().runUntil([&] { return window->getTitleList()[2]->getOpen(); }, kWindowSeconds));
    {
        // The list lays its rows out at the heights the window answers: the group's title 70, its first row 145.
        engine::TableView* table = window->getTableView();
        const auto title = static_cast<unsigned>(titleRow(window, 2));
        // Besides showing that the title was found, this keeps `title - 1` from wrapping round, as
        // the index is unsigned.
        ASSERT_GT(title, 0U);
        // Offsets fall from row to row, and the difference between two neighbours is the height of
        // the lower one. The first difference is thus the title's height and the second that of
        // the member row below it.
        EXPECT_FLOAT_EQ(table->offsetFromIndex(title - 1).y - table->offsetFromIndex(title).y, 70);
        EXPECT_FLOAT_EQ(table->offsetFromIndex(title).y - table->offsetFromIndex(title + 1).y, 145);
    }
    // Both counts are taken before the promotion, which must move exactly one member from the one
    // to the other.
    const size_t rank2 = countOf(window, 2);
    const size_t rank3 = countOf(window, 3);
    // The row after the title is the group's first, and it exists only now that the group is open.
    tapInList(window, titleRow(window, 2) + 1, [](engine::TableViewCell* cell) -> engine::Node* {
        auto* row = static_cast<UnionInfoMembersCell*>(cell);
        // A row whose info node has no card yet gives null, which `tapInList` reports as a
        // failure.
        auto* card = row->getInfoNode()->getChildren().empty()
                         ? nullptr
                         : dynamic_cast<UnionInfoMemberCell*>(row->getInfoNode()->getChildren().front());
        return card ? card->getClickNode() : nullptr;
    });
    ASSERT_TRUE(player().waitFor("UnionManagerFunWindow/m_tradeBtn", kWindowSeconds));
    auto* actions = dynamic_cast<UnionManagerFunWindow*>(player().find("UnionManagerFunWindow"));
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->getMember()->getRank(), 2);
    std::vector<UnionButtonState> shown;
    // Slots and actions run in parallel by index. Hidden slots are left out, so the result is what
    // the leader sees, in order.
    for (size_t i = 0; i < actions->getSlotNodes().size(); ++i) {
        if (actions->getSlotNodes()[i]->isVisible()) {
            shown.push_back(actions->getSlotActions()[i]);
        }
    }
    EXPECT_EQ(shown, (std::vector<UnionButtonState>{UNION_BUTTON_INVITE_MOVE, UNION_BUTTON_HAND_OVER,
                                                    UNION_BUTTON_PROMOTE, UNION_BUTTON_DEMOTE, UNION_BUTTON_EXPEL}));
    shot("actions");

    // Copied before the tap, so that the request can be compared with the member chosen here.
    const std::string promoted = actions->getMember()->getUid();
    player().tapAt(middleOf(*actions->getSlot(2)->getChildByTag(UnionManagerFunWindow::kSlotTouchTag)));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    auto* question = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->getMessageLabel()->getString().find(actions->getMember()->getName()), std::string::npos)
        << question->getMessageLabel()->getString();
    player().wait(1);
    std::string why;
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk", &why)) << why;
    player().wait(1);
    EXPECT_EQ(player().find("YesNoPanel"), nullptr) << "the confirmation goes";
    EXPECT_NE(player().find("UnionManagerFunWindow"), nullptr) << "the actions stay for the answer";
    EXPECT_EQ(actions->getRequestedNewRank(), 3);
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::ChangeRank) == 1; }, kReplySeconds));
    const auto change = server().last<DceAllianceOpt>(AllianceOp::ChangeRank);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->taruserid(), promoted);
    // The request names the new rank itself and not a step: a member of rank 2 is sent with 3.
    EXPECT_EQ(change->tarrank(), 3);
    // The list follows the server's answer and not the tap, so the counts may still be the old
    // ones when the request is counted.
    ASSERT_TRUE(player().runUntil([&] { return countOf(window, 3) == rank3 + 1; }, kReplySeconds));
    EXPECT_EQ(countOf(window, 2), rank2 - 1);
    EXPECT_EQ(actions->getMember()->getRank(), 3) << "the action window shows the new rank";
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceChat>() >= 1; }, kReplySeconds))
        << "the promotion is told in the alliance chat";
    EXPECT_EQ(server().last<DceChat>()->type(), 2);

    // Close the actions, leave the list: the groups' states stay.
    player().tapAt({20, 20});
    // The tap in the screen's corner falls beside the window and closes it. Only when it is gone
    // can the invite button below it be tapped.
    ASSERT_TRUE(player().runUntil([&] { return player().find("UnionManagerFunWindow") == nullptr; }, kWindowSeconds));

    // Invite a player.
    ASSERT_TRUE(player().tap("UnionInfoMembersWindow/m_inviteBtn"));
    ASSERT_TRUE(player().waitFor("UnionInviteView/onInviteBtn", kWindowSeconds));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::ListPlayers) == 1; }, kReplySeconds));
    // This list counts its pages from 1, while the alliance list's first request carries 0.
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::ListPlayers)->page(), 1);
    auto* picker = dynamic_cast<UnionInviteView*>(player().find("UnionInviteView"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return picker->getPlayerList()->count() == 8; }, kReplySeconds));
    player().wait(0.5);
    shot("picker");
    UnionUserCell* first = nullptr;
    engine::TableViewCell* topRow = picker->getTable()->cellAtIndex(0);
    for (engine::Node* grid : topRow ? topRow->getChildren() : std::vector<engine::Node*>{}) {
        // Children that are not player cards are skipped, and only the first card found is kept.
        if (auto* card = dynamic_cast<UnionUserCell*>(grid); card && !first) {
            first = card;
        }
    }
    ASSERT_NE(first, nullptr);
    // Copied while the card exists, since a successful invitation removes it from the picker.
    const std::string invited = first->getMember()->getUid();
    player().tapAt(middleOf(*first->getClickNode()));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::Invite) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::Invite)->taruserid(), invited);
    ASSERT_TRUE(player().runUntil([&] { return picker->getPlayerList()->count() == 7; }, kReplySeconds))
        << "the invited player's card goes";

    // Back out of the picker and the list.
    std::string back;
    // The HUD's return button leaves only the picker, and the member list must be there again
    // before `back()` closes it too.
    ASSERT_TRUE(player().tap("UIMainScence/m_popupReturnBtn", &back)) << back;
    ASSERT_TRUE(player().waitFor("UnionInfoMembersWindow/m_inviteBtn", kWindowSeconds));
    ASSERT_TRUE(player().back());
    ASSERT_TRUE(player().runUntil([&] { return player().find("UnionInfoMembersWindow") == nullptr; }, kWindowSeconds));
    // One flag for each group in the order of the titles. The first is rank 4, open by default,
    // the third is rank 2, opened by this test, and the others stayed closed. It is read after the
    // window has gone.
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey(UnionInfoMembersWindow::kGroupStatesKey),
              "1,0,1,0,0,0");
}

} // namespace
} // namespace journey
