// Two members of one alliance on the sandbox: the veteran and an ally who speaks the wire as another device's client.
// The ally's running build job asks for help; the veteran opens the help page from the market's ring, helps that
// request, watches the reward fly, then helps every other request at once while the own ones stay. The market's
// reinforcements page lists two allied troops stationed in the city and sends the first home. The veteran's own rally
// gathers: the battle list opens on the rallies, changes tab, shows the rally's detail, and the leader disbands it; the
// HUD's war-records button shows the empty records.
#include "journeys/CityTaps.h"

#include "../sandbox/SandboxClient.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "model/WorldData.h"
#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Alliances.h"
#include "view/popup/allianceWar/UnionHelpWindow.h"
#include "view/popup/allianceWar/UnionWarDetailPopupWindow.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/allianceWar/UnionWarResultWindow.h"
#include "view/popup/allianceWar/YuanJunDetailWindow.h"

#include "BuildSettings.h"
#include "DceAllianceOpt.pb.h"
#include "DceBaseModify.pb.h"
#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseInit.pb.h"
#include "RequestOperations.h"

#include "engine/widgets/ControlButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace journey {
namespace {

/// The veteran's market, and its ring's buttons of the help and the reinforcements pages.
constexpr int kMarket = 402000008;
constexpr const char* kHelpButton = "m_btn3";
constexpr const char* kReinforcementsButton = "m_btn4";
// The queue types that tell a building job from a research job. They are used for the ally's two
// jobs and for the veteran's own request.
constexpr int kBuildQueue = 0;
constexpr int kResearchQueue = 9;

/// A second member on the same sandbox, signed in over the wire as another device's client would be.
class Peer {
public:
    // Signs in over HTTP for the uid, then opens the game connection, authenticates and asks for
    // the initial data, each step waiting for the reply before the next one. The checks are EXPECT
    // because a fatal assertion cannot be used in a constructor.
    Peer(sandbox::Server& server, const std::string& name)
    {
        const std::string uid = sandbox::test::signInOverHttp(server, name)["uid"];
        m_uid = uid;
        m_link = std::make_unique<sandbox::test::WireClient>(server.info().gamePort);
        m_link->auth(uid, std::string(build_settings::kCredential));
        EXPECT_TRUE(m_link->expect<DseAuthState>().pass());
        m_link->send(DceInit{});
        m_link->expect<DseInit>();
        // Reads away whatever else the server sends after signing in, until nothing has come for
        // 300 ms.
        while (m_link->next(std::chrono::milliseconds(300))) {
        }
    }

    const std::string& uid() const { return m_uid; }

    /// Asks the alliance for help on one of this member's running jobs, as its queue's help button does.
    void askHelp(int32_t queueId)
    {
        // The job is named by its queue id, which must be one of this member's own queues.
        DceBaseModify ask;
        ask.set_type(BaseOp::AskHelp);
        ask.set_queueid(queueId);
        m_link->send(ask);
        // Returns only after 300 ms of silence, so two requests made one after the other reach the
        // server in that order and get rising ids.
        while (m_link->next(std::chrono::milliseconds(300))) {
        }
    }

private:
    std::unique_ptr<sandbox::test::WireClient> m_link;
    std::string m_uid;
};

class AllianceWarJourney : public CityTapsJourney {
protected:
    AllianceWarJourney() : CityTapsJourney("veteran", "Steward") {}

    /// The veteran leads an alliance of two in which the ally has a running build job and a research; with `asks`,
    /// one job of the veteran's own has asked the alliance for help. The next start brings the alliance to the client.
    void foundAlliance(bool asks)
    {
        // The first visit to the city is needed for the veteran's uid, and the ally must have
        // signed in too, because the world is searched for that player below.
        enterCity();
        m_own = WorldData::shared()->playerInfo.uid;
        m_ally = std::make_unique<Peer>(server(), "Quartermaster");
        // The client's clock follows the server's.
        const int32_t now = WorldData::shared()->getWorldTime();
        server().withWorld([&](sandbox::World& world) {
            sandbox::Player* ally = world.player(m_ally->uid());
            // Leaves only the lambda when the ally is missing; the rest of the set-up still runs.
            ASSERT_NE(ally, nullptr);
            // Both jobs end two hours from now, so they are still running whenever the test asks
            // for help on them. Their ids 71 and 72 are what `askHelp` is given.
            ally->queues.push_back({.id = 71, .type = kBuildQueue, .bldType = 403000, .updateTime = now + 7200});
            ally->queues.push_back({.id = 72, .type = kResearchQueue, .itemId = 750100, .updateTime = now + 7200});
            sandbox::alliances::State state;
            // The key and the id of the alliance must agree, so both are 1.
            sandbox::alliances::Alliance& alliance = state.alliances["1"];
            alliance.id = 1;
            alliance.name = "Ravens";
            alliance.abbr = "RVN";
            alliance.leader = m_own;
            // The number is the member's rank: 5 for the leader and 1 for the ally.
            alliance.members = {{m_own, 5}, {m_ally->uid(), 1}};
            if (asks) {
                // The veteran's own request; the ally asks once the page is open.
                alliance.helps = {{.id = 1,
                                   .sender = m_own,
                                   .queueId = 5,
                                   .queueType = kBuildQueue,
                                   .bldType = 400000,
                                   .level = 9,
                                   .applyTime = now}};
            }
            state.lastId = 1;
            // The last help id given out. The ally's first request therefore becomes 2 and the
            // next one 3, the ids the help test looks for.
            state.lastHelpId = 1;
            // Replaces the whole alliance state of the world, including anything the first visit
            // may have put there.
            world.features["alliance"] = state;
        });
        // The first client and the ally's first connection belong to the sandbox that ends here.
        // Anything read from them must be fetched again.
        restart();
        enterCity();
        // The restart brought a new sandbox over the same save: the ally signs in to it again.
        m_ally = std::make_unique<Peer>(server(), "Quartermaster");
    }

    /// Taps the market low on its body, clear of the help bubble over it, and then a button of its ring.
    void openMarketButton(const std::string& button)
    {
        MainCityScene* city = MainCityScene::current();
        ASSERT_NE(city, nullptr);
        ASSERT_EQ(city->getBuildMap().count(kMarket), 1U);
        MainCityBuild* build = city->getBuildMap().at(kMarket);
        // Brings the middle of the building into view first, because a tap outside the screen
        // could not reach it.
        centreOn(static_cast<float>(build->getPosX() + build->getWidth() / 2),
                 static_cast<float>(build->getPosY() + build->getHeight() / 2));
        // The touch node is preferred, and the ground sprite stands in for a building that has
        // none.
        engine::Node* target = build->getTouchNode() ? build->getTouchNode() : build->getGroundSprite();
        ASSERT_NE(target, nullptr);
        const engine::Size size = target->getContentSize();
        // Half the width and a quarter of the height: on a node of 200 by 160 the tap lands at
        // (100, 40), counted from its lower left corner.
        player().tapAt(target->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 4)));
        MainCityBuildBtnsWindow* ring = city->getBuildBtnsWin();
        // The key is compared as well, so that a ring opened for a neighbouring building does not
        // pass for the market's.
        ASSERT_TRUE(
            player().runUntil([&] { return ring->isOpened() && ring->getBuildKey() == kMarket; }, kWindowSeconds))
            << "the market's ring opens";
        player().wait(1);
        std::string why;
        ASSERT_TRUE(player().tap("MainCityBuildBtnsWindow/" + button, &why)) << why;
    }

    UnionHelpWindow* helpWindow() { return dynamic_cast<UnionHelpWindow*>(player().find("UnionHelpWindow")); }

    /// The row on show for a request, by its id.
    UnionHelpWindowCell* helpRow(const std::string& helpId)
    {
        // Looks only through the rows that have a cell. Null means that the request has left the
        // list, is out of view or that the page is closed, so the tests can wait for null to see a
        // row go.
        UnionHelpWindow* window = helpWindow();
        for (unsigned i = 0; window && i < window->getHelpList().size(); ++i) {
            auto* row = dynamic_cast<UnionHelpWindowCell*>(window->getTable()->cellAtIndex(i));
            if (row && row->getUnionHelp() && row->getUnionHelp()->getHelpId() == helpId) {
                return row;
            }
        }
        return nullptr;
    }

    // Searches one subtree depth first, testing each child before going down into it. Every help
    // row has nodes of the same names, so a row's own text has to be looked up from that row. A
    // null owner gives null.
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

    // Reads only this one label class; null or any other node gives an empty string, which a wait
    // can simply go on polling.
    static std::string textOf(engine::Node* node)
    {
        auto* label = dynamic_cast<RVLabel*>(node);
        return label ? label->getString() : std::string();
    }

    void tapButton(engine::ControlButton* button)
    {
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        player().tapAt(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // Reads the window's data and not its rows, so the order is the list's own and scrolling does
    // not matter. The help page must be open.
    std::vector<std::string> listedIds()
    {
        std::vector<std::string> ids;
        for (const UnionHelp& help : helpWindow()->getHelpList()) {
            ids.push_back(help.getHelpId());
        }
        return ids;
    }

    // The client's own tally behind the badge. It counts other members' requests only: with the
    // veteran's one and the ally's two on the list it is 2.
    static int helpCount() { return WorldData::shared()->playerInfo.alliance.helpCount; }

    // Gives up after six pages, so a guide that stays open cannot hang the test. When no guide is
    // shown it taps nothing.
    void dismissGuides()
    {
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(2);
        }
    }

    std::string m_own;
    // Replaced after the restart by a new connection for the same player, so the uid should be
    // read from here and not kept from before.
    std::unique_ptr<Peer> m_ally;
};

TEST_F(AllianceWarJourney, AnAllysRequestsAreHelpedOneAndThenAll)
{
    foundAlliance(true);
    openMarketButton(kHelpButton);
    ASSERT_TRUE(player().waitFor("UnionHelpWindow/m_helpAll", kWindowSeconds));
    ASSERT_TRUE(
        player().runUntil([&] { return helpWindow() && helpWindow()->getHelpList().size() == 1; }, kReplySeconds))
        << "the list came";
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::HelpList), 1U);
    EXPECT_FALSE(helpWindow()->getHelpAllButton()->isEnabled()) << "nothing of another member to help yet";

    // The ally's build job and then its research ask for help while the page is open.
    m_ally->askHelp(71);
    // Sent after the first request has settled, which makes the build job's request number 2 and
    // the research's number 3.
    m_ally->askHelp(72);
    // The page is neither closed nor opened again, so the two new rows come from what the server
    // sends by itself.
    ASSERT_TRUE(player().runUntil([&] { return helpWindow()->getHelpList().size() == 3; }, kReplySeconds))
        << "the ally's requests arrive";
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"1", "2", "3"})) << "the own request stands first";
    EXPECT_EQ(helpCount(), 2);
    ASSERT_NE(helpRow("2"), nullptr);
    EXPECT_EQ(textOf(below(helpRow("2"), "m_progressTxt")), "Help 0/5");
    EXPECT_FALSE(helpRow("1")->getHelpButton()->isVisible()) << "the own request has no help button";
    shot("help");

    tapButton(helpRow("2")->getHelpButton());
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::HelpOne) == 1; }, kReplySeconds));
    const std::optional<DceAllianceOpt> helped = server().last<DceAllianceOpt>(AllianceOp::HelpOne);
    ASSERT_TRUE(helped.has_value());
    // The wire carries the id as a number, while the rows keep it as text.
    EXPECT_EQ(helped->helpid(), 2);
    EXPECT_EQ(helped->taruserid(), m_ally->uid());
    // The row is awaited separately, because the sandbox counts the request before the client has
    // its answer.
    ASSERT_TRUE(player().runUntil([&] { return helpRow("2") == nullptr; }, kReplySeconds)) << "the row goes";
    EXPECT_EQ(helpCount(), 1) << "the badge drops by one";
    engine::Node* flyLayer = below(helpWindow(), "m_mainNode");
    ASSERT_NE(flyLayer, nullptr);
    // The flying reward hangs under the window's main node, so a child there shows that the flight
    // has begun. It is looked for at once, because it does not last.
    EXPECT_TRUE(player().runUntil([&] { return !flyLayer->getChildren().empty(); }, kWindowSeconds))
        << "the reward flies towards the stores";
    shot("helped");

    // Lets the flight end before the next tap, so that the two ways of helping do not overlap.
    player().wait(3);
    ASSERT_TRUE(player().tap("UnionHelpWindow/m_helpAll"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::HelpAll) == 1; }, kReplySeconds));
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"1"})) << "the own request stays";
    EXPECT_EQ(helpCount(), 0);
    EXPECT_FALSE(helpWindow()->getHelpAllButton()->isEnabled());
    // Two more seconds in which a repeated request would arrive and raise the count above one.
    player().wait(2);
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::HelpAll), 1U) << "help all went once";
    shot("helped-all");
}

TEST_F(AllianceWarJourney, AlliedTroopsInTheCityAreListedAndSentHome)
{
    foundAlliance(false);
    // Puts a march from the ally's city to the veteran's straight into the world, lasting an hour
    // so that it outlives the test. The client is not told, so the troops must be stationed before
    // the page opens and asks for them.
    const auto station = [&](int id, int count) {
        const int32_t now = WorldData::shared()->getWorldTime();
        server().withWorld([&](sandbox::World& world) {
            const sandbox::Player* ally = world.player(m_ally->uid());
            const sandbox::Player* own = world.player(m_own);
            // The army is written with `json::array` because nested braces alone can be taken for
            // an object; here it is a list with a single troop.
            world.features["world"]["marches"].push_back({
                {"id", id},
                {"uid", m_ally->uid()},
                {"from", ally->cityGrid},
                {"to", own->cityGrid},
                {"type", MarchType::Reinforce},
                {"targetType", 1},
                {"state", 1},
                {"start", now},
                {"end", now + 3600},
                {"army", nlohmann::json::array({{{"id", 107000}, {"count", count}}})},
                {"targetUid", m_own},
            });
        });
    };
    station(9001, 1200);
    station(9002, 300);

    openMarketButton(kReinforcementsButton);
    ASSERT_TRUE(player().waitFor("YuanJunDetailWindow/m_currentCntTitle1", kWindowSeconds));
    auto* window = dynamic_cast<YuanJunDetailWindow*>(player().find("YuanJunDetailWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return window->getReinforcementCount() == 2; }, kReplySeconds));
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::Reinforcements), 1U);
    // The sum of both marches, 1200 and 300, shown with a thousands separator.
    EXPECT_EQ(window->getTotalLabel()->getString(), "1,500");
    shot("reinforcements");

    // The marches are listed in the order they were stationed, so the first row is 9001 with its
    // 1200 troops.
    auto* first = dynamic_cast<YuanJunDetailCell*>(window->getTable()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    tapButton(first->getSendHomeButton());
    ASSERT_TRUE(player().runUntil(
        [&] { return server().count<DceAllianceOpt>(AllianceOp::SendReinforcementHome) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::SendReinforcementHome)->marchid(), 9001);
    EXPECT_EQ(window->getReinforcementCount(), 1U);
    // Sending home the first march takes its 1200 off the 1500.
    EXPECT_EQ(window->getTotalLabel()->getString(), "300");
    shot("sent-home");
}

TEST_F(AllianceWarJourney, TheOwnRallyIsListedDetailedAndDisbandedAndTheRecordsAreEmpty)
{
    foundAlliance(false);
    int32_t rally = 0;
    const int32_t now = WorldData::shared()->getWorldTime();
    // Gathering for 900 seconds, a quarter of an hour, keeps the countdown below one hour, which
    // the check of the status text relies on with its leading "00".
    server().withWorld([&](sandbox::World& world) { rally = sandbox::alliances::seedRally(world, m_own, now, 900); });
    // The id is needed later to recognise the disband request, so a rally that was not made ends
    // the test here.
    ASSERT_GT(rally, 0);

    // The alliance's home page asks for the overview, which brings the rally; its war button opens the list.
    ASSERT_TRUE(player().tap("m_alliance"));
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_configButton", kReplySeconds));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::Overview) >= 1; }, kReplySeconds));
    player().wait(1);
    // An open guide would take the tap meant for the war button.
    dismissGuides();
    ASSERT_TRUE(player().tap("UnionInfoPopupWindow/m_warSpr"));
    ASSERT_TRUE(player().waitFor("UnionWarPopupWindow/m_gatherBtn", kWindowSeconds));
    auto* list = dynamic_cast<UnionWarPopupWindow*>(player().find("UnionWarPopupWindow"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getPageType(), union_war::kGatherTab) << "the list opens on the rallies";
    // The rallies on show came with the overview; only changing the tab sends a request for the
    // wars.
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::Wars), 0U) << "opening asks for nothing";
    ASSERT_NE(dynamic_cast<UnionWarWindowGatherCell*>(list->getTable()->cellAtIndex(0)), nullptr);
    shot("war-list");

    ASSERT_TRUE(player().tap("UnionWarPopupWindow/m_defenceBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::Wars) == 1; }, kReplySeconds));
    // The request is counted before its answer is in, and the number of rows says nothing until
    // loading has ended.
    ASSERT_TRUE(player().runUntil([&] { return !list->isLoading(); }, kReplySeconds));
    EXPECT_EQ(list->getPageType(), union_war::kDefenceTab);
    // The button of the tab on show is switched off, so a second tap on it cannot ask again.
    EXPECT_FALSE(list->getTabButton(union_war::kDefenceTab)->isEnabled());
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0U) << "nobody attacks the alliance";
    // Gives a second request time to show up before the count is checked once more.
    player().wait(1);
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::Wars), 1U) << "one request for one tap";

    ASSERT_TRUE(player().tap("UnionWarPopupWindow/m_gatherBtn"));
    ASSERT_TRUE(player().runUntil(
        [&] {
            // All three must hold together: the answer is in, the tab has changed and the first
            // row has its cell. Otherwise the row taken below could be missing or belong to the
            // other tab.
            return !list->isLoading() && list->getPageType() == union_war::kGatherTab &&
                   list->getTable()->cellAtIndex(0);
        },
        kReplySeconds));
    auto* row = dynamic_cast<UnionWarWindowGatherCell*>(list->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    const engine::Size area = row->getClickArea()->getContentSize();
    player().tapAt(row->getClickArea()->convertToWorldSpace(engine::Vec2(area.width / 2, area.height / 2)));
    ASSERT_TRUE(player().waitFor("UnionWarDetailPopupWindow/m_dismissBtn", kWindowSeconds));
    auto* detail = dynamic_cast<UnionWarDetailPopupWindow*>(player().find("UnionWarDetailPopupWindow"));
    ASSERT_NE(detail, nullptr);
    const std::string status = detail->getStatusLabel()->getString();
    // The part of the text before its placeholder: "Starts in {0}" would give "Starts in ". A text
    // without a placeholder would be kept whole, because `substr` then gets the largest length.
    const std::string prefix = langText("230103").substr(0, langText("230103").find("{0}"));
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the status begins with the prefix.
    EXPECT_EQ(status.rfind(prefix, 0), 0U) << status;
    EXPECT_TRUE(std::regex_search(status, std::regex("00:[0-5][0-9]:[0-5][0-9]$"))) << status;
    EXPECT_EQ(detail->getTeamCountLabel()->getString(), "2 / 4") << "the leader and the member who has arrived";
    shot("rally-detail");

    player().wait(1);
    tapButton(detail->getDismissButton());
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::DismissRally), 0U) << "it asks first";
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::DismissRally) == 1; },
                                  kReplySeconds));
    // A rally is disbanded by the id of its march, the one the seeding returned.
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::DismissRally)->marchid(), rally);
    ASSERT_TRUE(
        player().runUntil([&] { return player().find("UnionWarDetailPopupWindow") == nullptr; }, kWindowSeconds));
    // Checked without a further wait, as the list and the home page are expected to go together
    // with the detail window.
    EXPECT_EQ(player().find("UnionWarPopupWindow"), nullptr) << "every window closes";
    EXPECT_EQ(player().find("UnionInfoPopupWindow"), nullptr);
    shot("disbanded");

    // The list again, and the HUD's war-records button over it.
    ASSERT_TRUE(player().tap("m_alliance"));
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_configButton", kReplySeconds));
    player().wait(1);
    dismissGuides();
    ASSERT_TRUE(player().tap("UnionInfoPopupWindow/m_warSpr"));
    ASSERT_TRUE(player().waitFor("UnionWarPopupWindow/m_gatherBtn", kWindowSeconds));
    player().wait(1);
    // Whatever its name says, this HUD button asks for the war records while the war list is open,
    // so the list has to be up before the tap.
    ASSERT_TRUE(player().tap("m_goldBuyBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::WarRecords) == 1; }, kReplySeconds));
    // The request carries the alliance's id as a number, compared here with the text the client
    // keeps.
    EXPECT_EQ(std::to_string(server().last<DceAllianceOpt>(AllianceOp::WarRecords)->allianceid()),
              WorldData::shared()->playerInfo.getAllianceId());
    ASSERT_TRUE(player().waitFor("UnionWarResultWindow/m_tip", kReplySeconds));
    // The label exists as soon as the window opens, but the message for an empty list may come
    // later, so the text itself is awaited.
    ASSERT_TRUE(player().runUntil(
        [&] { return textOf(player().find("UnionWarResultWindow/m_tip")) == langText("230551"); }, kReplySeconds));
    player().wait(1);
    EXPECT_EQ(server().count<DceAllianceOpt>(AllianceOp::WarRecords), 1U);
    shot("war-records");
}

} // namespace
} // namespace journey
