// A lord without an alliance opens the alliance list from the HUD: the neighbours' alliances are there with their
// tags, leaders, members and power, a pull past the end asks for the next page, and an open alliance's profile lets
// the lord join it, which brings the own alliance's home page and a line in the alliance chat. Another lord founds an
// alliance of their own after the name check, finds its home page and function grid, and, alone in it, disbands it.
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/CreatUnionWindow.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/alliance/UnionFunWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "RequestOperations.h"

#include "engine/io/UserDefault.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace journey {
namespace {

/// The neighbours' alliances, and eight more bands so that the list runs past its first page of nine.
constexpr int kNeighbourAlliances = 3;
// Together with the three neighbours the list holds 11 alliances, nine on the first page and two
// on the next. The paging test adds both constants for its final size, so their sum must stay
// above nine or no second page would be asked for.
constexpr int kMoreBands = 8;

class AllianceJourney : public CityTapsJourney {
protected:
    AllianceJourney() : CityTapsJourney("veteran", "Wayfarer") {}

    // Handles both label classes the windows use. A null node or a node of another kind gives an
    // empty string, so a missing label shows up as a failed comparison instead of a crash.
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

    // A failed assertion here leaves only this helper and the test goes on, which is why the tests
    // check the pointers they go on to use themselves.
    void tapNode(engine::Node* node)
    {
        ASSERT_NE(node, nullptr);
        player().tapAt(middleOf(*node));
    }

    // Looked up afresh on each call and null while the window is closed. A window or row pointer
    // kept from before a `back()` must not be used after it, because `openList` brings up a new
    // window.
    JoinUnionWindow* list() { return dynamic_cast<JoinUnionWindow*>(player().find("JoinUnionWindow")); }

    // Finds a row by the alliance's name among the rows the table has a cell for. A record
    // scrolled out of view has no cell and is skipped, so null can mean "not on show" as well as
    // "not listed". A closed window also gives null.
    JoinUnionCell* rowOf(const std::string& name)
    {
        JoinUnionWindow* window = list();
        for (unsigned i = 0; window && i < window->getRecords().size(); ++i) {
            auto* row = dynamic_cast<JoinUnionCell*>(window->getTable()->cellAtIndex(i));
            if (row && row->getRecord() && row->getRecord()->name == name) {
                return row;
            }
        }
        return nullptr;
    }

    // The sandbox keeps counting through the whole test. A check therefore either expects the
    // exact total so far or notes the number before the action and waits for it to grow.
    size_t count(int type) { return server().count<DceAllianceOpt>(type); }

    /// The home page's first visit brings the alliance's guide pages; each tap turns one.
    void dismissGuides()
    {
        // Without a guide the loop does nothing. Otherwise it turns at most six pages with two
        // seconds for each, so a guide that never closes costs twelve seconds and cannot hang the
        // test.
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(2);
        }
    }

    // Works only for a lord without an alliance: for a member the same HUD button opens the
    // alliance's home page, as the war journey shows.
    void openList()
    {
        ASSERT_TRUE(player().tap("m_alliance"));
        // Waiting for a cell and not just for the window makes sure that the reply has arrived
        // before a test reads the records.
        ASSERT_TRUE(player().waitFor("JoinUnionCell", kReplySeconds)) << "the list fills from the sandbox";
        // A lord who has never joined an alliance is first invited to join one.
        if (player().find("JoinallianceWindow")) {
            ASSERT_TRUE(player().tap("JoinallianceWindow/m_closeBtn"));
            // The invitation lies over the list, so the helper returns only once it is gone and
            // the next tap can reach the list.
            ASSERT_TRUE(player().runUntil([this] { return player().find("JoinallianceWindow") == nullptr; }, 2));
        }
    }

    // Writes straight into the sandbox's world, which the client does not notice. The list has to
    // be opened again afterwards to show the bands.
    void addBands()
    {
        server().withWorld([](sandbox::World& world) {
            nlohmann::json& alliances = world.features["alliance"]["alliances"];
            for (int i = 0; i < kMoreBands; ++i) {
                // The ids run from 500 to 507 and serve both as key and as record id, so they must
                // not meet an id already in use. The last band, for example, is 507 with the tag
                // RB8 and a power of 8000.
                const int id = 500 + i;
                alliances[std::to_string(id)] = {{"id", id},
                                                 {"name", "Roadwarden Band " + std::to_string(i + 1)},
                                                 {"abbr", "RB" + std::to_string(i + 1)},
                                                 {"leader", "neighbour-Harwick"},
                                                 {"leaderName", "Harwick"},
                                                 {"members", {{"neighbour-Harwick", 5}}},
                                                 {"neighbourPower", 1000 * (i + 1)}};
            }
        });
    }
};

TEST_F(AllianceJourney, ALordBrowsesTheAlliancesAndJoinsAnOpenOne)
{
    enterCity();
    // The neighbours found their alliances on the first list request; the bands come on top of them.
    openList();
    EXPECT_EQ(count(AllianceOp::Overview), 1U) << "the own record first";
    const std::optional<DceAllianceOpt> first = server().last<DceAllianceOpt>(AllianceOp::ListPage);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->page(), 0);
    EXPECT_EQ(first->searchlang(), 0) << "the English interface";

    JoinUnionCell* wardens = rowOf("Greyvale Wardens");
    ASSERT_NE(wardens, nullptr);
    EXPECT_EQ(wardens->getNameLabel()->getString(), "(GV) Greyvale Wardens");
    JoinUnionWindow* window = list();
    EXPECT_EQ(textOf(window->getCostLabel()), langText("230428")) << "the veteran's Keep founds for free";
    shot("list");

    // Eleven alliances: a pull past the end of the first nine asks for page 2.
    player().back();
    // Added while the list is closed, so that the next opening asks for a first page that already
    // counts the bands.
    addBands();
    openList();
    ASSERT_EQ(list()->getRecords().size(), 9U);
    // Noted after the list was opened again, so that only a request caused by the pull can raise
    // it.
    const size_t pages = count(AllianceOp::ListPage);
    const engine::Size screen = player().screenSize();
    // Each drag covers the screen's height less 380 units. The second one pulls on from where the
    // first left the list, in case that only brought its end into view.
    player().drag({screen.width / 2, 260}, {screen.width / 2, screen.height - 120});
    player().drag({screen.width / 2, 260}, {screen.width / 2, screen.height - 120});
    ASSERT_TRUE(player().runUntil([&] { return count(AllianceOp::ListPage) > pages; }, kReplySeconds));
    // The page after the first is number 2 although the opening request carried 0, so the number
    // sent is not simply the last one plus one.
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::ListPage)->page(), 2);
    // The sandbox counts the request before the client has the answer, so the eleven records need
    // a wait of their own.
    ASSERT_TRUE(player().runUntil([&] { return list()->getRecords().size() == kNeighbourAlliances + kMoreBands; },
                                  kReplySeconds));
    player().back();
    // The drags left the list at its far end, where the first rows may have no cell. Opening it
    // again puts the top back in view for `rowOf`.
    openList();

    // The open alliance's profile, and joining it.
    wardens = rowOf("Greyvale Wardens");
    ASSERT_NE(wardens, nullptr);
    tapNode(wardens->getChildByTag(JoinUnionCell::kLayoutTag));
    ASSERT_TRUE(player().waitFor("CheckUnionInfoWindow/m_joinAlliance", kWindowSeconds));
    shot("profile");
    // Taken before the tap, because the chat line may come as soon as the join is answered.
    const size_t lines = server().count<DceChat>();
    ASSERT_TRUE(player().tap("CheckUnionInfoWindow/m_joinAlliance"));
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_configButton", kReplySeconds)) << "the home page opens";
    const std::optional<DceAllianceOpt> join = server().last<DceAllianceOpt>(AllianceOp::Join);
    ASSERT_TRUE(join.has_value());
    EXPECT_EQ(count(AllianceOp::Join), 1U);
    EXPECT_EQ(player().find("CheckUnionInfoWindow"), nullptr) << "every window closed first";
    EXPECT_EQ(player().find("JoinUnionWindow"), nullptr);
    EXPECT_TRUE(WorldData::shared()->playerInfo.isInUnion());
    // The request carries the id as a number and the client keeps it as text, hence the
    // conversion.
    EXPECT_EQ(std::to_string(join->allianceid()), WorldData::shared()->playerInfo.getAllianceId());
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceChat>() > lines; }, kReplySeconds));
    const std::optional<DceChat> line = server().last<DceChat>();
    EXPECT_EQ(line->type(), 2);
    EXPECT_EQ(line->subtype(), 2);
    EXPECT_EQ(textOf(player().find("UnionInfoPopupWindow/m_AllianceNameLabel")), "(GV) Greyvale Wardens");
    ASSERT_TRUE(player().runUntil([&] { return count(AllianceOp::Overview) >= 2; }, kReplySeconds))
        << "the home page asks for its badges";
    shot("home");
    dismissGuides();
}

TEST_F(AllianceJourney, ALordFoundsAnAllianceAndDisbandsItAlone)
{
    enterCity();
    openList();
    ASSERT_TRUE(player().tap("JoinUnionWindow/m_btnAlliance"));
    ASSERT_TRUE(player().waitFor("CreatUnionWindow/m_btnCreate", kWindowSeconds));
    auto* dialog = dynamic_cast<CreatUnionWindow*>(player().find("CreatUnionWindow"));
    ASSERT_NE(dialog, nullptr);
    engine::EditBox* box = dialog->getNameBox();
    tapNode(box);
    player().type(" ab");
    // Half a second gives a wrongly sent name check time to arrive, so that the count of zero
    // below means something.
    player().wait(0.5);
    EXPECT_EQ(textOf(dialog->getStatusLabel()), langText("230804"));
    EXPECT_EQ(dialog->getStatusLabel()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FALSE(dialog->getCreateButton()->isEnabled());
    EXPECT_EQ(count(AllianceOp::CheckName), 0U) << "a name the check refuses is not sent";

    // Emptied directly, not by typing. The box still has the focus from the earlier tap, so the
    // next letters go into it.
    box->setText("");
    player().type("abcde");
    ASSERT_TRUE(player().runUntil([&] { return count(AllianceOp::CheckName) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::CheckName)->base().name(), "abcde");
    // The button stays off until the answer to the name check is in, which comes later than the
    // request counted above.
    ASSERT_TRUE(player().runUntil([&] { return dialog->getCreateButton()->isEnabled(); }, kReplySeconds));
    shot("founding");

    ASSERT_TRUE(player().tap("CreatUnionWindow/m_btnCreate"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kReplySeconds));
    // Read while the panel is still open: the create button has already sent the request, and OK
    // leads on to the home page.
    const std::optional<DceAllianceOpt> create = server().last<DceAllianceOpt>(AllianceOp::Create);
    ASSERT_TRUE(create.has_value());
    EXPECT_EQ(create->base().name(), "abcde");
    EXPECT_EQ(create->base().abbrname(), "");
    EXPECT_EQ(create->base().icon(), 0);
    EXPECT_EQ(create->gold(), 0) << "free from Keep level 5";
    // Counted before OK is tapped, since the founding's chat line is expected only after it. That
    // line has type 0 and subtype 1, unlike the join's type 2 and subtype 2.
    const size_t lines = server().count<DceChat>();
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_configButton", kWindowSeconds));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceChat>() > lines; }, kReplySeconds));
    EXPECT_EQ(server().last<DceChat>()->type(), 0);
    EXPECT_EQ(server().last<DceChat>()->subtype(), 1);

    // The founder alone: six functions, the last disbands.
    player().wait(1);
    dismissGuides();
    ASSERT_TRUE(player().tap("UnionInfoPopupWindow/m_configButton"));
    ASSERT_TRUE(player().waitFor("UnionFunBtnCell", kWindowSeconds));
    auto* grid = dynamic_cast<UnionFunWindow*>(player().find("UnionFunWindow"));
    ASSERT_NE(grid, nullptr);
    // Functions 4 and 5 are absent for a founder without members. The order counts too, as the
    // vectors are compared element by element.
    EXPECT_EQ(grid->getFunctions(), (std::vector<int>{0, 1, 2, 3, 6, 7}));
    shot("functions");
    UnionFunBtnCell* last = nullptr;
    for (unsigned row = 0; row < 2; ++row) {
        // A row without a cell yields an empty vector. The conditional makes a copy of the
        // children, which lives as long as the loop.
        for (engine::Node* child : grid->getGrid()->cellAtIndex(row) ? grid->getGrid()->cellAtIndex(row)->getChildren()
                                                                     : std::vector<engine::Node*>{}) {
            if (auto* cell = dynamic_cast<UnionFunBtnCell*>(child); cell && cell->getFunction() == 7) {
                last = cell;
            }
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getNameText()->getString(), langText("230406"));
    // Kept before disbanding, because the client loses its membership then and the request is
    // compared with this id. Checking that it is not empty keeps that comparison meaningful.
    const std::string founded = WorldData::shared()->playerInfo.getAllianceId();
    ASSERT_FALSE(founded.empty());
    tapNode(last);
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    // Planted so that the clearing can be seen. At the end an untouched key would still read
    // "1|0|1" and a missing one would give the default "x"; only a key stored as empty passes.
    engine::UserDefault::getInstance().setStringForKey("alliance_member_btn_status", "1|0|1");
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return count(AllianceOp::Dissolve) == 1; }, kReplySeconds));
    const std::optional<DceAllianceOpt> dissolve = server().last<DceAllianceOpt>(AllianceOp::Dissolve);
    EXPECT_EQ(std::to_string(dissolve->allianceid()), founded);
    EXPECT_EQ(dissolve->taruserid(), WorldData::shared()->playerInfo.uid);
    ASSERT_TRUE(player().runUntil([] { return !WorldData::shared()->playerInfo.isInUnion(); }, kReplySeconds));
    ASSERT_TRUE(player().runUntil([&] { return player().find("UnionFunWindow") == nullptr; }, kReplySeconds))
        << "every window closes";
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("alliance_member_btn_status", "x"), "");
}

} // namespace
} // namespace journey
