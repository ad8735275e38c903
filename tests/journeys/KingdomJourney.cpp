// The kingdom's government in the running game on the sandbox: the veteran, crowned by the sandbox, opens the
// management page from the king's badge of the own commander profile. The page asks for the shown kingdom's
// officers and shows the kingdom's number and name, the king, the chancellor the sandbox remembers with the post's
// running cool-down, the vacant posts and the king's bar.
#include "CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/kingdom/bossCountryWindow.h"
#include "view/popup/kingdom/countryOfficalCell.h"

#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"
#include "engine/widgets/ControlButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace journey {
namespace {

constexpr double kPageSeconds = 5;

class KingdomJourney : public CityTapsJourney {
protected:
    KingdomJourney() : CityTapsJourney("veteran", "Kingsley") {}

    /// Crowns the signed-in player and makes a second player the chancellor, appointed just now; then signs in
    /// again, so that the snapshot tells the game its king.
    void crownAndReturn()
    {
        const int64_t now = WorldData::shared()->getWorldTime();
        server().withWorld([now](sandbox::World& world) {
            sandbox::Player king = world.players.begin()->second;
            sandbox::Player second = king;
            second.openId = "Chancellor";
            second.name = "Maelis";
            second.cityGrid += 8;
            world.lastUid = std::max<int64_t>(world.lastUid, 1'000'000) + 1;
            second.uid = std::to_string(world.lastUid);
            world.accounts[second.openId] = second.uid;
            world.players[second.uid] = second;
            world.features["kingdom"]["offices"]["1800"] = {{"uid", king.uid}, {"time", 0}};
            world.features["kingdom"]["offices"]["1801"] = {{"uid", second.uid}, {"time", now}};
        });
        restart();
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        enterCity();
    }

    std::string text(const std::string& name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        return label ? label->getString() : std::string("<missing " + name + ">");
    }
};

TEST_F(KingdomJourney, TheKingOpensTheGovernmentFromTheProfileBadge)
{
    enterCity();
    crownAndReturn();
    ASSERT_EQ(WorldData::shared()->playerInfo.officer, "1800") << "the snapshot tells the game its king";

    ASSERT_TRUE(player().tap("m_playerBG"));
    ASSERT_TRUE(player().waitFor("GeneralsWindows/m_kingNode", kWindowSeconds));
    player().wait(1);
    std::string why;
    ASSERT_TRUE(player().tap("GeneralsWindows/m_kingNode", &why)) << why;
    ASSERT_TRUE(player().waitFor("bossCountryWindow/m_scNode", kPageSeconds)) << "the management page opens";
    ASSERT_TRUE(player().runUntil([&] { return text("bossCountryWindow/m_regionTF") == "#1"; }, kReplySeconds))
        << "the officers' answer shows the kingdom's number";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::KingdomManagement), 1U) << "one officers' request per entry";
    const auto asked = server().last<DceWorldOpt>(WorldOp::KingdomManagement);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->serverid(), WorldData::shared()->playerInfo.viewServerId) << "for the kingdom shown";
    player().wait(1);

    EXPECT_EQ(text("bossCountryWindow/m_serverTF"), "Ravenmoor");
    EXPECT_EQ(text("bossCountryWindow/m_playerTxt"), "Kingsley");
    auto* page = dynamic_cast<bossCountryWindow*>(player().find("bossCountryWindow"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->getKingBar()->isVisible()) << "the king sees the rename, abdicate and gift buttons";
    EXPECT_TRUE(page->getNameButton()->isEnabled()) << "the kingdom has not been renamed yet";

    ASSERT_EQ(page->getOfficerGrid()->getChildren().size(), 8U);
    ASSERT_EQ(page->getServantGrid()->getChildren().size(), 8U);
    auto* chancellor = dynamic_cast<KingdomPostCell*>(page->getOfficerGrid()->getChildren().at(0));
    ASSERT_NE(chancellor, nullptr);
    EXPECT_EQ(chancellor->getNameLabel()->getString(), "Maelis");
    EXPECT_TRUE(chancellor->getCountDownNode()->isVisible()) << "the post was given just now";
    const std::string first = chancellor->getTimeLabel()->getString();
    player().wait(2);
    EXPECT_NE(chancellor->getTimeLabel()->getString(), first) << "the cool-down counts down";
    int vacant = 0;
    for (engine::Node* grid : {page->getOfficerGrid(), page->getServantGrid()}) {
        for (engine::Node* child : grid->getChildren()) {
            auto* post = dynamic_cast<KingdomPostCell*>(child);
            vacant += post && post->getNameLabel()->getString() == langText("110077") ? 1 : 0;
        }
    }
    EXPECT_EQ(vacant, 15);
    shot("government");
}

} // namespace
} // namespace journey
