// The world map played by taps alone: the world button leads to the map, and a tap on a mine near the city opens
// its panel beside it, offering to gather; a tap on the minimap's own-city marker takes the map to the city's tile.
#include "support/Journey.h"

#include "../sandbox/SandboxClient.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "event/schema/RequestOperations.h"
#include "model/MailDataInfo.h"
#include "model/MarchInfo.h"
#include "model/ShortageInfo.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MinimapView.h"
#include "scene/world/MoveCityPopupNewView.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ResourceTilePanel.h"
#include "scene/world/ServerListWindow.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/allianceWar/UnionResourceTradeWindow.h"
#include "view/popup/allianceWar/UnionWarDetailPopupWindow.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/fight/FightWindow.h"
#include "view/popup/mail/MailsCell.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/reinforce/YuanJunTipWindow.h"

#include "sandbox/Player.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "sandbox/rules/Alliances.h"
#include "sandbox/rules/MailBox.h"

#include "BuildSettings.h"
#include "DceAllianceOpt.pb.h"
#include "DceInit.pb.h"
#include "DceWorldOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAuthState.pb.h"
#include "DseInit.pb.h"
#include "DseWorldOpt.pb.h"

#include "engine/input/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace journey {
namespace {

constexpr double kUntilIntakeSeconds = 60;
constexpr double kSceneSeconds = 10;
constexpr double kReplySeconds = 5;
constexpr double kMarchSeconds = 600;
constexpr double kGatherSeconds = 7200;
constexpr int32_t kWoodMine = 0;
constexpr int32_t kSilverMine = 3;
/// The buttons of a tile panel, numbered from 1.
constexpr unsigned kTileButtons = 6;
/// How far a tile to be tapped stands from the screen's sides, and from its top and bottom, where the HUD's bars are.
constexpr float kClearOfEdges = 80;
constexpr float kClearOfBars = 250;

/// A second player on the same sandbox, speaking the wire as another device's client would.
class Peer {
public:
    Peer(sandbox::Server& server, const std::string& name)
    {
        const std::string uid = sandbox::test::signInOverHttp(server, name)["uid"];
        m_uid = uid;
        m_link = std::make_unique<sandbox::test::WireClient>(server.info().gamePort);
        m_link->auth(uid, std::string(build_settings::kCredential));
        EXPECT_TRUE(m_link->expect<DseAuthState>().pass());
        m_link->send(DceInit{});
        m_link->expect<DseInit>();
        drain();
    }

    /// The map area around a tile as this peer's map asks for it; nothing when no answer came.
    std::optional<DseWorldOpt> area(uint32_t centre)
    {
        DceWorldOpt ask;
        ask.set_type(WorldOp::LoadArea);
        ask.set_gridid(static_cast<int32_t>(centre));
        ask.set_timestamp(static_cast<int32_t>(WorldNewManager::getTime()));
        m_link->send(ask);
        while (auto frame = m_link->next()) {
            DseWorldOpt reply;
            if (frame->id == kMessageId<DseWorldOpt> && reply.ParseFromString(frame->body) &&
                reply.type() == WorldOp::LoadArea) {
                return reply;
            }
        }
        return std::nullopt;
    }

    /// The alliance's war list as this peer's battle list asks for it; nothing when no answer came.
    std::optional<DseAllianceOpt> wars()
    {
        DceAllianceOpt ask;
        ask.set_type(AllianceOp::Wars);
        m_link->send(ask);
        while (auto frame = m_link->next()) {
            DseAllianceOpt reply;
            if (frame->id == kMessageId<DseAllianceOpt> && reply.ParseFromString(frame->body) &&
                reply.type() == AllianceOp::Wars) {
                return reply;
            }
        }
        return std::nullopt;
    }

    /// Joins the rally of that team with soldiers of one kind, as this peer's rally window sends it; the reply.
    std::optional<DseWorldOpt> joinRally(int32_t team, int32_t leaderCity, int32_t soldier, int32_t count)
    {
        DceWorldOpt ask;
        ask.set_type(WorldOp::SendMarch);
        ask.set_gridid(leaderCity);
        ask.mutable_marchuse()->set_marchtype(MarchType::JoinRally);
        ask.mutable_marchuse()->set_tarmarchid(team);
        ExMarchArmy* army = ask.mutable_marchuse()->add_army();
        army->set_armyid(soldier);
        army->set_count(count);
        m_link->send(ask);
        while (auto frame = m_link->next()) {
            DseWorldOpt reply;
            if (frame->id == kMessageId<DseWorldOpt> && reply.ParseFromString(frame->body) &&
                reply.type() == WorldOp::SendMarch) {
                return reply;
            }
        }
        return std::nullopt;
    }

    const std::string& uid() const { return m_uid; }

private:
    void drain()
    {
        while (m_link->next(std::chrono::milliseconds(300))) {
        }
    }

    std::unique_ptr<sandbox::test::WireClient> m_link;
    std::string m_uid;
};

class WorldPlayJourney : public Journey {
protected:
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Veteran";
        Journey::SetUp();
    }

    void signIn()
    {
        // The sign-in of this run has come through once this run's sandbox has been asked for the player's data: the
        // client's own records may still hold an earlier run's.
        ASSERT_TRUE(player().runUntil([&] { return server().count<DceInit>() > 0; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().waitFor("m_homeBG", kUntilIntakeSeconds)) << "the city's HUD is up";
        player().wait(3);
    }

    void closeGuide()
    {
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(3);
        }
        ASSERT_EQ(player().find("PopupGuideWindow"), nullptr);
    }

    void enterWorld()
    {
        signIn();
        ASSERT_TRUE(player().tap("m_homeBG"));
        ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
        ASSERT_TRUE(player().runUntil(
            [] {
                for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
                    if (tile.type == WORLD_CITY_RESOURCE) {
                        return true;
                    }
                }
                return false;
            },
            kSceneSeconds));
        closeGuide();
        player().wait(2);
    }

    /// The slot of the tile panel's button that offers `state`, once the panel shows it; 0 when none does in time.
    unsigned slotOffering(const NewBaseTileInfo* panel, int state)
    {
        unsigned slot = 0;
        player().runUntil(
            [&] {
                for (unsigned n = 1; n <= kTileButtons; ++n) {
                    if (panel->getButtonState(n) == state) {
                        slot = n;
                    }
                }
                return slot != 0;
            },
            kReplySeconds);
        return slot;
    }

    /// Taps the free mine nearest the city and waits until its panel offers to gather; the mine's index.
    uint32_t openMinePanel()
    {
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        EXPECT_NE(scene, nullptr);
        if (!scene) {
            return 0;
        }
        const uint32_t mine = mineOnScreen(scene);
        EXPECT_NE(mine, 0U) << "a mine is on the screen around the city";
        player().tapAt(screenPointOf(scene, mine));
        EXPECT_TRUE(player().waitFor("ResourceTilePanel")) << "the mine's panel opens";
        auto* panel = dynamic_cast<ResourceTilePanel*>(player().find("ResourceTilePanel"));
        EXPECT_NE(panel, nullptr);
        if (panel) {
            EXPECT_TRUE(
                player().runUntil([&] { return panel->getButtonState(1) == TILE_BTN_STATE::kOccupy; }, kReplySeconds))
                << "a free mine offers to gather";
        }
        // The panel has grown to its size and heard the mine's details.
        player().wait(1);
        return mine;
    }

    static int64_t resourceTotal()
    {
        const ShortageInfo& r = WorldData::shared()->resources;
        return int64_t{r.wood} + r.food + r.iron + r.silver;
    }

    /// The own march bound for that tile; empty when there is none.
    static std::string ownMarchTo(uint32_t index)
    {
        for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
            if (march.targetIndex == static_cast<int32_t>(index) && march.ownerType == MarchInfo::kOwnMarch) {
                return id;
            }
        }
        return {};
    }

    static int marchState(const std::string& id)
    {
        const auto& marches = WorldNewManager::getInstance()->marches;
        const auto found = marches.find(id);
        return found == marches.end() ? -1 : static_cast<int>(found->second.state);
    }

    /// Whether the world scene takes a touch on the middle of a node of the HUD for its own buttons.
    static bool sceneTakes(GlobalPlatScene* scene, engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        engine::Touch touch(0, node->convertToWorldSpace({size.width / 2, size.height / 2}));
        return scene->onTouchBegan(&touch, nullptr);
    }

    /// Where a tile's centre stands on the screen.
    static engine::Vec2 screenPointOf(GlobalPlatScene* scene, uint32_t index)
    {
        return scene->getTileMap()->convertToWorldSpace(GlobalPlatScene::mapPointOfIndex(index));
    }

    /// The tile anywhere in the loaded areas nearest the own city that `accepts(index, tile)`; 0 when there is none.
    template <class Accepts>
    static uint32_t nearestWhere(Accepts accepts)
    {
        const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
        uint32_t best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
            if (!accepts(index, tile)) {
                continue;
            }
            const engine::Vec2 p = WorldNewManager::getCityPosByCityIndex(index);
            const float d = std::hypot(p.x - home.x, p.y - home.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = index;
            }
        }
        return best;
    }

    /// The tile on the open middle of the screen nearest the own city that passes `wanted`; 0 when none is shown.
    template <class Wanted>
    static uint32_t tileOnScreen(GlobalPlatScene* scene, Wanted wanted)
    {
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        return nearestWhere([&](uint32_t index, const WorldCityInfo& tile) {
            if (!wanted(tile)) {
                return false;
            }
            const engine::Vec2 at = screenPointOf(scene, index);
            // Clear of the HUD's bars at the top and bottom, and of the screen's edges.
            return !(at.x < kClearOfEdges || at.x > screen.width - kClearOfEdges || at.y < kClearOfBars ||
                     at.y > screen.height - kClearOfBars);
        });
    }

    /// The tile anywhere in the loaded areas nearest the own city that passes `wanted`; 0 when there is none.
    template <class Wanted>
    static uint32_t nearestTile(Wanted wanted)
    {
        return nearestWhere([&](uint32_t, const WorldCityInfo& tile) { return wanted(tile); });
    }

    /// Takes the map to a world position through the coordinates window, as a player types them in.
    void jumpTo(const engine::Vec2& position)
    {
        ASSERT_TRUE(player().tap("m_coordBG"));
        ASSERT_TRUE(player().waitFor("MoveToView/m_GotoBtn")) << "the coordinates window opens";
        ASSERT_TRUE(player().tap("MoveToView/m_xNode"));
        player().type(std::to_string(static_cast<int>(position.x)));
        ASSERT_TRUE(player().tap("MoveToView/m_yNode"));
        player().type(std::to_string(static_cast<int>(position.y)));
        ASSERT_TRUE(player().tap("MoveToView/m_GotoBtn"));
        ASSERT_TRUE(player().runUntil([&] { return player().find("MoveToView") == nullptr; }, kReplySeconds));
        player().wait(2);
    }

    /// Puts the signed-in player and the ally in one alliance, as founding and joining would leave them, and starts
    /// again on the world map so that the client learns of it.
    void allyWith(const Peer& ally)
    {
        const std::string own = WorldData::shared()->playerInfo.uid;
        server().withWorld([&](sandbox::World& world) {
            sandbox::alliances::State state;
            sandbox::alliances::Alliance& alliance = state.alliances["1"];
            alliance.id = 1;
            alliance.name = "Ravens";
            alliance.abbr = "RVN";
            alliance.leader = own;
            alliance.members = {{own, 5}, {ally.uid(), 1}};
            state.lastId = 1;
            world.features["alliance"] = state;
        });
        restart();
        enterWorld();
    }

    /// Opens the panel of the ally's city.
    void openAllyCityPanel(const Peer& ally, NewBaseTileInfo*& panel)
    {
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        ASSERT_NE(scene, nullptr);
        uint32_t city = 0;
        server().withWorld(
            [&](sandbox::World& world) { city = static_cast<uint32_t>(world.player(ally.uid())->cityGrid); });
        ASSERT_NE(city, 0U) << "the ally has a city";
        centreOn(city);
        if (HasFatalFailure()) {
            return;
        }
        player().tapAt(screenPointOf(scene, city));
        ASSERT_TRUE(player().waitFor("CityTilePanel")) << "the ally's panel opens";
        panel = dynamic_cast<NewBaseTileInfo*>(player().find("CityTilePanel"));
        ASSERT_NE(panel, nullptr);
    }

    /// Brings the tile to the middle of the screen by its coordinates, and lets its area come in.
    void centreOn(uint32_t index)
    {
        jumpTo(WorldNewManager::getCityPosByCityIndex(index));
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        ASSERT_NE(scene, nullptr);
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        const engine::Vec2 at = screenPointOf(scene, index);
        ASSERT_LT(std::hypot(at.x - screen.width / 2, at.y - screen.height / 2), 100.0F)
            << "the tile is in the middle of the screen";
    }

    /// The wood, food, iron or silver mine nearest the own city on the screen.
    static uint32_t mineOnScreen(GlobalPlatScene* scene)
    {
        return tileOnScreen(scene, [](const WorldCityInfo& tile) {
            return tile.type == WORLD_CITY_RESOURCE && tile.resourceKind >= kWoodMine &&
                   tile.resourceKind <= kSilverMine;
        });
    }

    /// The sandbox's record of the veteran.
    template <class Change>
    void changeVeteran(Change change)
    {
        server().withWorld([&](sandbox::World& world) {
            for (auto& [uid, p] : world.players) {
                if (p.name == "Veteran") {
                    change(p);
                }
            }
        });
    }

    std::string text(std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        return label ? label->getString() : std::string();
    }

    /// Sends the troops that the dispatch window chose and waits until the window has gone.
    void dispatchFromWindow(uint32_t target)
    {
        ASSERT_TRUE(player().waitFor("FightWindow/m_marchBtn", kSceneSeconds)) << "the dispatch window opens";
        const size_t sent = server().count<DceWorldOpt>(WorldOp::SendMarch);
        ASSERT_TRUE(player().tap("FightWindow/m_marchBtn"));
        ASSERT_TRUE(
            player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) > sent; }, kReplySeconds));
        const auto request = server().last<DceWorldOpt>(WorldOp::SendMarch);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->gridid(), static_cast<int32_t>(target));
        ASSERT_TRUE(player().runUntil([&] { return player().find("FightWindow") == nullptr; }, kReplySeconds))
            << "an accepted march closes the window";
    }
};

TEST_F(WorldPlayJourney, ATapOnAMineOpensItsPanelWithGatheringOffered)
{
    enterWorld();
    openMinePanel();
    EXPECT_NE(player().find("ResourceTilePanel/m_btnNode1"), nullptr);
}

TEST_F(WorldPlayJourney, AMineIsGatheredByTapsAndTheResourcesRise)
{
    enterWorld();
    const uint32_t mine = openMinePanel();
    const int64_t before = resourceTotal();

    // Gather opens the dispatch window over the map; its march button sends the troops it has chosen.
    ASSERT_TRUE(player().tap("ResourceTilePanel/m_btnNode1"));
    dispatchFromWindow(mine);
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_EQ(server().last<DceWorldOpt>(WorldOp::SendMarch)->marchuse().marchtype(), MarchType::Gather);

    // The march is on the map, walks to the mine, gathers there and comes home.
    std::string id;
    ASSERT_TRUE(player().runUntil([&] { return !(id = ownMarchTo(mine)).empty(); }, kReplySeconds));
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(player().runUntil(
        [&] {
            const auto& marches = WorldNewManager::getInstance()->marches;
            const auto found = marches.find(id);
            return found != marches.end() && scene->getMarchInfoPoint(found->second).x != -1;
        },
        kReplySeconds))
        << "the march is drawn on its line";

    // Its panel makes the camera follow it: the whole map moves, so the march stays on its line at the centre.
    scene->onTroopInfoShow(id, true);
    ASSERT_TRUE(scene->isFollowingMarch());
    player().wait(0.5);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    const engine::Vec2 onScreen = scene->getEffectLayer()->convertToWorldSpace(
        scene->getMarchInfoPoint(WorldNewManager::getInstance()->marches[id]));
    EXPECT_NEAR(onScreen.x, centre.x, 4);
    EXPECT_NEAR(onScreen.y, centre.y, 4);
    EXPECT_EQ(scene->getEffectLayer()->getPosition(), engine::Vec2()) << "the marches stay on the map";
    scene->cancelMarchFollow(false);

    // The clock moves on to each change of the march.
    ASSERT_TRUE(skipUntil([&] { return marchState(id) == march_state::kAtTarget; }, kMarchSeconds))
        << "the march arrives and gathers";
    ASSERT_TRUE(skipUntil([&] { return marchState(id) == march_state::kReturning; }, kGatherSeconds))
        << "a full load turns it home";
    ASSERT_TRUE(skipUntil([&] { return !WorldNewManager::getInstance()->marches.contains(id); }, kMarchSeconds))
        << "the march reaches the city";

    // What it brought is in the store, and the bar at the top says so.
    ASSERT_TRUE(player().runUntil([&] { return resourceTotal() > before; }, kReplySeconds)) << "the resources rise";
    player().wait(1);
    const ShortageInfo& shown = WorldData::shared()->resources;
    for (const auto& [name, amount] : {std::pair{"m_wood", shown.wood}, std::pair{"m_food", shown.food},
                                       std::pair{"m_iron", shown.iron}, std::pair{"m_stone", shown.silver}}) {
        auto* label = dynamic_cast<RVLabel*>(player().find(std::string("UIMainScence/") + name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->getString(), RV_ITOA_K(amount)) << name;
    }
}

TEST_F(WorldPlayJourney, AMonsterIsAttackedByTapsAndPaysItsReward)
{
    enterWorld();
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    // The weakest monster nearest the city, brought to the middle of the screen by the finger.
    uint32_t monster = 0;
    for (int32_t level = 1; level <= 10 && monster == 0; ++level) {
        monster = nearestTile([level](const WorldCityInfo& tile) {
            return tile.type == WORLD_CITY_MONSTER && tile.monster.level == level && tile.monster.lifeCount > 0;
        });
    }
    ASSERT_NE(monster, 0U) << "a monster is in the area around the city";
    centreOn(monster);
    if (HasFatalFailure()) {
        return;
    }
    const int32_t level = WorldNewManager::getInstance()->tileRecords[monster].monster.level;
    const int32_t lives = WorldNewManager::getInstance()->tileRecords[monster].monster.lifeCount;
    const int32_t stamina = WorldNewManager::getInstance()->stamina;
    const int32_t food = WorldData::shared()->resources.food;

    player().tapAt(screenPointOf(scene, monster));
    ASSERT_TRUE(player().waitFor("MonsterInfoShowWindow/m_attackBtn")) << "the monster's window opens";
    ASSERT_TRUE(player().tap("MonsterInfoShowWindow/m_attackBtn"));
    dispatchFromWindow(monster);
    if (HasFatalFailure()) {
        return;
    }
    const int32_t cost = WorldData::shared()->worldConfig.monsterStaminaCost;
    ASSERT_GT(cost, 0);
    EXPECT_TRUE(
        player().runUntil([&] { return WorldNewManager::getInstance()->stamina == stamina - cost; }, kReplySeconds))
        << "the attack costs the stamina the window named";

    // The march fights the monster, which loses a life, and the reward is the player's.
    ASSERT_TRUE(player().runUntil([&] { return WorldData::shared()->resources.food > food; }, kMarchSeconds))
        << "the won fight pays its reward";
    // The soldiers eat while they march: the rise is the reward less a few units of upkeep.
    EXPECT_LE(WorldData::shared()->resources.food, food + 500 * level);
    EXPECT_GE(WorldData::shared()->resources.food, food + 500 * level - 50);
    int64_t stored = 0;
    changeVeteran([&](sandbox::Player& p) { stored = p.resource(sandbox::Resource::Food); });
    EXPECT_EQ(stored, WorldData::shared()->resources.food) << "the server keeps the reward too";
    player().wait(1);
    EXPECT_EQ(text("UIMainScence/m_food"), RV_ITOA_K(WorldData::shared()->resources.food));
    const auto& tiles = WorldNewManager::getInstance()->tileRecords;
    const auto tile = tiles.find(monster);
    if (tile != tiles.end() && tile->second.type == WORLD_CITY_MONSTER) {
        EXPECT_EQ(tile->second.monster.lifeCount, lives - 1);
    }
}

TEST_F(WorldPlayJourney, WithTooLittleStaminaTheAttackIsRefused)
{
    enterWorld();
    // The stamina was spent on another device of the same player: the server knows it, this client does not yet.
    changeVeteran([&](sandbox::Player& p) {
        p.stamina = 0;
        p.lastStaminaTime = static_cast<int32_t>(WorldNewManager::getTime());
    });
    const uint32_t monster = nearestTile([](const WorldCityInfo& tile) { return tile.type == WORLD_CITY_MONSTER; });
    ASSERT_NE(monster, 0U);
    centreOn(monster);
    if (HasFatalFailure()) {
        return;
    }
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    player().tapAt(screenPointOf(scene, monster));
    ASSERT_TRUE(player().waitFor("MonsterInfoShowWindow/m_attackBtn"));
    ASSERT_TRUE(player().tap("MonsterInfoShowWindow/m_attackBtn"));
    ASSERT_TRUE(player().waitFor("FightWindow/m_marchBtn", kSceneSeconds));
    const size_t sent = server().count<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(player().tap("FightWindow/m_marchBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) > sent; }, kReplySeconds));

    // The server refuses and the player is told why: no march sets out, and the stamina is untouched.
    const std::string refusal = "You have too little stamina to attack the monster.";
    EXPECT_TRUE(
        player().runUntil([&] { return player().tree().dump().find(refusal) != std::string::npos; }, kReplySeconds))
        << "the refusal is shown";
    player().wait(1);
    EXPECT_TRUE(ownMarchTo(monster).empty()) << "no march sets out";
    int32_t stamina = -1;
    changeVeteran([&](sandbox::Player& p) { stamina = p.stamina; });
    EXPECT_EQ(stamina, 0);
}

TEST_F(WorldPlayJourney, ACityIsScoutedByTapsForTheCostShown)
{
    enterWorld();
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    const std::string own = WorldData::shared()->playerInfo.name;
    const uint32_t city = nearestTile([&](const WorldCityInfo& tile) {
        return tile.type == WORLD_CITY_BIG && !tile.ownerName.empty() && tile.ownerName != own;
    });
    ASSERT_NE(city, 0U) << "a neighbour's city is in the area";
    centreOn(city);
    if (HasFatalFailure()) {
        return;
    }

    player().tapAt(screenPointOf(scene, city));
    ASSERT_TRUE(player().waitFor("CityTilePanel")) << "the city's panel opens";
    auto* panel = dynamic_cast<NewBaseTileInfo*>(player().find("CityTilePanel"));
    ASSERT_NE(panel, nullptr);
    const unsigned scout = slotOffering(panel, TILE_BTN_STATE::kScout);
    ASSERT_NE(scout, 0U) << "a rival's city offers scouting";
    ASSERT_TRUE(player().tap("CityTilePanel/m_btnNode" + std::to_string(scout)));
    // Scouting ends the player's own peace shield: that is asked first.
    if (player().waitFor("YesNoPanel/m_btnOk", 2)) {
        player().wait(1);
        ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    }

    ASSERT_TRUE(player().waitFor("ScoutPanel/m_cost")) << "the scout window shows its cost";
    ASSERT_TRUE(player().runUntil([&] { return !text("ScoutPanel/m_cost").empty(); }, kReplySeconds));
    player().wait(1);
    const int cost = std::stoi(text("ScoutPanel/m_cost"));
    ASSERT_GT(cost, 0);
    const int32_t silver = WorldData::shared()->resources.silver;
    const size_t sent = server().count<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(player().tap("ScoutPanel/m_btnScout"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) > sent; }, kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::SendMarch)->marchuse().marchtype(), MarchType::Scout);
    ASSERT_TRUE(
        player().runUntil([&] { return WorldData::shared()->resources.silver == silver - cost; }, kReplySeconds))
        << "the scouts cost what the window showed";
    int64_t stored = 0;
    changeVeteran([&](sandbox::Player& p) { stored = p.resource(sandbox::Resource::Silver); });
    EXPECT_EQ(stored, silver - cost);
}

TEST_F(WorldPlayJourney, TheCityIsRelocatedByTapsButNotOntoAMine)
{
    enterWorld();
    WorldNewManager* world = WorldNewManager::getInstance();
    const engine::Vec2 home = world->selfPoint;
    // A mine near the city with free land for a city beside it: city places keep x odd, y even and x + y = 3 mod 4.
    std::vector<std::pair<float, uint32_t>> mines;
    for (const auto& [index, tile] : world->tileRecords) {
        if (tile.type == WORLD_CITY_RESOURCE) {
            const engine::Vec2 p = WorldNewManager::getCityPosByCityIndex(index);
            mines.emplace_back(std::hypot(p.x - home.x, p.y - home.y), index);
        }
    }
    std::sort(mines.begin(), mines.end());
    uint32_t mine = 0;
    engine::Vec2 free{-1, -1};
    for (const auto& [distance, index] : mines) {
        const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(index);
        for (float dy = -4; dy <= 4 && free.x < 0; dy += 2) {
            for (float dx = -5; dx <= 5 && free.x < 0; ++dx) {
                const engine::Vec2 candidate{std::floor(at.x) + dx, std::floor(at.y) + dy};
                const int x = static_cast<int>(candidate.x);
                const int y = static_cast<int>(candidate.y);
                if (x % 2 == 1 && y % 2 == 0 && (x + y) % 4 == 3 && std::abs(dx) + std::abs(dy) >= 3 &&
                    candidate != home && world->checkCityCanSettle(candidate)) {
                    free = candidate;
                }
            }
        }
        if (free.x >= 0) {
            mine = index;
            break;
        }
    }
    ASSERT_NE(mine, 0U);
    ASSERT_GE(free.x, 0) << "free land lies beside a mine";
    // The tile to the right of the place: a tap there offers to move the city onto the place.
    const uint32_t tapped = WorldNewManager::getCityIndexByCityPos(free + engine::Vec2(1, 0));
    centreOn(tapped);
    if (HasFatalFailure()) {
        return;
    }
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    // A tap on the land, and the panel's move button: the relocation popup.
    const auto openPopup = [&]() -> MoveCityPopupNewView* {
        player().tapAt(screenPointOf(scene, tapped));
        EXPECT_TRUE(player().waitFor("BlankTilePanel")) << "free land opens its panel";
        auto* panel = dynamic_cast<NewBaseTileInfo*>(player().find("BlankTilePanel"));
        if (!panel) {
            return nullptr;
        }
        const unsigned slot = slotOffering(panel, TILE_BTN_STATE::kMoveCity);
        EXPECT_NE(slot, 0U) << "free land offers the move";
        player().wait(1);
        EXPECT_TRUE(player().tap("BlankTilePanel/m_btnNode" + std::to_string(slot)));
        EXPECT_TRUE(player().waitFor("MoveCityPopupNewView/moveButton")) << "the relocation popup opens";
        return dynamic_cast<MoveCityPopupNewView*>(player().find("MoveCityPopupNewView"));
    };
    auto* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // The ghost starts on the free place of the tapped tile.
    const engine::Vec2 start = popup->getTargetPos();
    EXPECT_TRUE(world->checkCityCanSettle(start)) << "the ghost starts on free land";
    auto* move = dynamic_cast<engine::ControlButton*>(player().find("MoveCityPopupNewView/moveButton"));
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->isEnabled());

    // Dragged over the mine, the ghost may not settle: its move button is dead and nothing is sent.
    const auto ghostAt = [&] {
        return screenPointOf(scene, WorldNewManager::getCityIndexByCityPos(popup->getTargetPos()));
    };
    player().drag(ghostAt(), screenPointOf(scene, mine));
    player().wait(1);
    EXPECT_FALSE(world->checkCityCanSettle(popup->getTargetPos())) << "the ghost stands on the mine";
    EXPECT_FALSE(move->isEnabled()) << "no move onto a mine";
    player().tap("MoveCityPopupNewView/moveButton");
    player().wait(1);
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::RelocateWithItem), 0U);
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::RelocateWithGold), 0U);
    EXPECT_EQ(world->selfPoint, home);

    // The popup is cancelled and opened again on the free land: the move goes through once confirmed.
    ASSERT_TRUE(player().tap("MoveCityPopupNewView/cancelButton"));
    ASSERT_TRUE(player().runUntil([&] { return player().find("MoveCityPopupNewView") == nullptr; }, kReplySeconds));
    player().wait(1);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getTargetPos(), start);
    move = dynamic_cast<engine::ControlButton*>(player().find("MoveCityPopupNewView/moveButton"));
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->isEnabled());
    ASSERT_TRUE(player().tap("MoveCityPopupNewView/moveButton"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", 2)) << "the move asks to be confirmed";
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return world->selfPoint == start; }, kReplySeconds)) << "the city has moved";
    const auto request = server().last<DceWorldOpt>(WorldOp::RelocateWithItem);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->gridid(), static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(start)));
    int32_t stored = -1;
    changeVeteran([&](sandbox::Player& p) { stored = p.cityGrid; });
    EXPECT_EQ(stored, static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(start)));
    EXPECT_EQ(player().find("MoveCityPopupNewView"), nullptr);
}

TEST_F(WorldPlayJourney, AnotherKingdomIsViewedFromTheKingdomList)
{
    enterWorld();
    const int home = WorldData::shared()->playerInfo.serverId;
    ASSERT_TRUE(player().tap("m_miniBG"));
    ASSERT_TRUE(player().waitFor("MinimapView/m_worldButton")) << "the minimap offers the kingdoms";
    ASSERT_TRUE(player().tap("MinimapView/m_worldButton"));
    ASSERT_TRUE(player().waitFor("ServerListWindow")) << "the kingdom list opens";
    auto* list = dynamic_cast<ServerListWindow*>(player().find("ServerListWindow"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return list->getDrawnCount() > 1; }, kReplySeconds));
    int other = -1;
    for (const ServerListInfo& kingdom : WorldNewManager::getInstance()->serverList) {
        if (kingdom.id != home && other == -1) {
            other = kingdom.id;
        }
    }
    ASSERT_NE(other, -1) << "another kingdom is listed";

    const size_t areas = server().count<DceWorldOpt>(WorldOp::LoadArea);
    player().tapAt(list->screenPointOfKingdom(other));
    ASSERT_TRUE(player().runUntil([&] { return player().find("ServerListWindow") == nullptr; }, kSceneSeconds))
        << "the list gives way to the chosen kingdom";
    ASSERT_TRUE(player().runUntil(
        [&] {
            const auto asked = server().last<DceWorldOpt>(WorldOp::LoadArea);
            return server().count<DceWorldOpt>(WorldOp::LoadArea) > areas && asked && asked->serverid() == other;
        },
        kSceneSeconds))
        << "the map asks for the other kingdom's land";
    EXPECT_EQ(WorldData::shared()->playerInfo.viewServerId, other);
    player().wait(2);
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->m_goHomeBtn);
    EXPECT_EQ(player().find("m_goHomeBtn"), hud->m_goHomeBtn.getObject()) << "the way back to the own kingdom shows";

    // The way back brings the own kingdom and the own city to the screen again.
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(sceneTakes(scene, hud->m_goHomeBtn)) << "in another kingdom the scene answers the way back";
    EXPECT_FALSE(scene->isMiniPlatModel()) << "the minimap has gone with the list";
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_EQ(player().find("ChangeServerPanel"), nullptr);
    const size_t before = server().count<DceWorldOpt>(WorldOp::LoadArea);
    ASSERT_TRUE(player().tap("m_goHomeBtn"));
    ASSERT_TRUE(player().runUntil(
        [&] {
            const auto asked = server().last<DceWorldOpt>(WorldOp::LoadArea);
            return server().count<DceWorldOpt>(WorldOp::LoadArea) > before && asked && asked->serverid() == home;
        },
        kSceneSeconds))
        << "the map asks for the own kingdom's land";
    EXPECT_EQ(WorldData::shared()->playerInfo.viewServerId, home);
    player().wait(2);
    EXPECT_EQ(player().find("m_goHomeBtn"), hud->m_goHomeBtn.getObject())
        << "the scene leaves the button to the layout";
    EXPECT_FALSE(sceneTakes(scene, hud->m_goHomeBtn)) << "back home the way back answers no touch";
    const engine::Vec2 centre = scene->getWinCenterTilePoint();
    const engine::Vec2 city = WorldNewManager::getInstance()->selfPoint;
    EXPECT_LT(std::hypot(centre.x - city.x, centre.y - city.y), 3.0F) << "the own city is in the middle again";
    const uint32_t cityTile = WorldNewManager::getCityIndexByCityPos(city) + 1501;
    ASSERT_TRUE(player().runUntil(
        [&] {
            const auto& tiles = WorldNewManager::getInstance()->tileRecords;
            const auto found = tiles.find(cityTile);
            return found != tiles.end() && found->second.type == WORLD_CITY_BIG;
        },
        kSceneSeconds))
        << "the own city is on the map again";
}

TEST_F(WorldPlayJourney, ASecondClientSeesTheFirstOnesMarch)
{
    enterWorld();
    const uint32_t mine = openMinePanel();
    ASSERT_TRUE(player().tap("ResourceTilePanel/m_btnNode1"));
    dispatchFromWindow(mine);
    if (HasFatalFailure()) {
        return;
    }
    std::string id;
    ASSERT_TRUE(player().runUntil([&] { return !(id = ownMarchTo(mine)).empty(); }, kReplySeconds));

    // Another player's map of the same land shows the march, as someone else's, on its way to the mine.
    Peer peer(server(), "Marta");
    const std::optional<DseWorldOpt> area = peer.area(mine);
    ASSERT_TRUE(area.has_value()) << "the peer's map hears its area";
    const ExWorldMarch* seen = nullptr;
    for (const ExWorldMarch& march : area->march()) {
        if (march.targridid() == static_cast<int32_t>(mine)) {
            seen = &march;
        }
    }
    ASSERT_NE(seen, nullptr) << "the march is in the peer's area";
    EXPECT_EQ(std::to_string(seen->id()), id);
    EXPECT_NE(seen->matchgroup(), MarchInfo::kOwnMarch) << "to the peer it is someone else's march";
    EXPECT_EQ(seen->user().nickname(), WorldData::shared()->playerInfo.name);
    EXPECT_EQ(seen->fromgridid(),
              static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(WorldNewManager::getInstance()->selfPoint)));
    EXPECT_EQ(seen->marchtype(), MarchType::Gather);
}

TEST_F(WorldPlayJourney, TheThroneReachedByItsCoordinatesOpensItsPanelToATap)
{
    enterWorld();
    // The throne stands a few tiles from the city; its corner comes with the area around the city.
    uint32_t corner = 0;
    ASSERT_TRUE(player().runUntil(
        [&] {
            for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
                if (tile.type == WORLD_CITY_THRONE && tile.mainIndex > 0) {
                    corner = static_cast<uint32_t>(tile.mainIndex);
                    return true;
                }
            }
            return false;
        },
        kSceneSeconds))
        << "the area around the city holds the throne";
    // The jump window takes the map to the throne by its coordinates.
    jumpTo(WorldNewManager::getCityPosByCityIndex(corner));
    if (HasFatalFailure()) {
        return;
    }
    const uint32_t bottom = corner + 1501;
    ASSERT_TRUE(player().runUntil(
        [&] {
            const auto& tiles = WorldNewManager::getInstance()->tileRecords;
            const auto found = tiles.find(bottom);
            return found != tiles.end() && found->second.type == WORLD_CITY_THRONE;
        },
        kSceneSeconds))
        << "the map stands over the throne";
    player().wait(2);

    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    // A piece beside the throne's own tile: any of its sixteen opens the throne's panel.
    const uint32_t piece =
        WorldNewManager::getCityIndexByCityPos(WorldNewManager::getCityPosByCityIndex(corner) + engine::Vec2(1, 0));
    player().tapAt(screenPointOf(scene, piece));
    ASSERT_TRUE(player().waitFor("ThroneTilePanel")) << "a tap on the throne opens its panel";
    auto* panel = dynamic_cast<NewBaseTileInfo*>(player().find("ThroneTilePanel"));
    ASSERT_NE(panel, nullptr);
    player().wait(1);
    // Its information button sits where a finger meets it.
    ASSERT_TRUE(player().tap("ThroneTilePanel/m_btnNode2"));
    ASSERT_TRUE(player().waitFor("WarBuildInfoWindow/m_timeText")) << "the war's information opens to a tap";
}

TEST_F(WorldPlayJourney, TheMinimapButtonOpensTheMinimapOverTheMap)
{
    enterWorld();
    ASSERT_TRUE(player().tap("m_miniBG"));
    ASSERT_TRUE(player().waitFor("MinimapView")) << "the minimap opens as a page";
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->isMiniPlatModel());
    ASSERT_NE(scene->getSightDock(), nullptr);
    EXPECT_TRUE(scene->getSightDock()->movesLocked) << "the map under the page does not pan";
}

TEST_F(WorldPlayJourney, ATapOnTheMinimapsOwnCityMarkerTakesTheMapToTheCitysTile)
{
    enterWorld();
    engine::UserDefault::getInstance().setBoolForKey(MinimapView::kOpenedKey, true);
    ASSERT_TRUE(player().tap("m_miniBG"));
    ASSERT_TRUE(player().waitFor("MinimapView"));
    player().wait(1);
    auto* view = dynamic_cast<MinimapView*>(player().find("MinimapView"));
    ASSERT_NE(view, nullptr);
    const int own = view->getInfo()->m_selfCityIndex;
    engine::Node* marker = view->getCityMarkers()->getChildByTag(own);
    ASSERT_NE(marker, nullptr);
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(own));
    // The marker stands above the city's point: the place under its middle is another tile.
    ASSERT_NE(MinimapView::getWorldMapNewViewPosByMiniMapPos(marker->getPosition()), tile);

    // The map stands on the city already: the coordinates are cleared, so that only the jump writes them.
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    hud->m_xCoordText->setString("");
    hud->m_yCoordText->setString("");
    player().tapAt(view->getMapBoard()->convertToWorldSpace(marker->getPosition()));
    ASSERT_TRUE(player().runUntil([&] { return player().find("MinimapView") == nullptr; }, 3))
        << "the tap closes the minimap";
    EXPECT_EQ(hud->m_xCoordText->getString(), std::to_string(static_cast<int>(tile.x)));
    EXPECT_EQ(hud->m_yCoordText->getString(), std::to_string(static_cast<int>(tile.y)));
}

} // namespace
} // namespace journey

namespace journey {
namespace {

TEST_F(WorldPlayJourney, AnAllysCityIsReinforcedWithTheRoomItHasLeft)
{
    signIn();
    Peer ally(server(), "Ally");
    allyWith(ally);
    NewBaseTileInfo* panel = nullptr;
    openAllyCityPanel(ally, panel);
    if (HasFatalFailure()) {
        return;
    }
    const unsigned reinforce = slotOffering(panel, TILE_BTN_STATE::kReinforce);
    ASSERT_NE(reinforce, 0U) << "an ally's city offers reinforcement";
    ASSERT_TRUE(player().tap("CityTilePanel/m_btnNode" + std::to_string(reinforce)));

    ASSERT_TRUE(player().waitFor("YuanJunTipWindow/m_sendBtn", kReplySeconds)) << "the tip opens";
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::ReinforcementCount) == 1; },
                                  kReplySeconds));
    const auto asked = server().last<DceWorldOpt>(WorldOp::ReinforcementCount);
    ASSERT_TRUE(asked.has_value());
    auto* tip = dynamic_cast<YuanJunTipWindow*>(player().find("YuanJunTipWindow"));
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return tip->getMaximum() > 0; }, kReplySeconds)) << "the answer came";
    EXPECT_EQ(tip->getHeld(), 0);
    EXPECT_EQ(text("YuanJunTipWindow/m_numTxt0"), "0/");
    EXPECT_EQ(text("YuanJunTipWindow/m_numTxt"), RV_CMD_ITOA(tip->getMaximum()));
    auto* send = dynamic_cast<engine::ControlButton*>(player().find("YuanJunTipWindow/m_sendBtn"));
    ASSERT_NE(send, nullptr);
    EXPECT_TRUE(send->isEnabled());
    const int room = tip->getMaximum() - tip->getHeld();
    player().wait(1);

    ASSERT_TRUE(player().tap("YuanJunTipWindow/m_sendBtn"));
    ASSERT_TRUE(player().waitFor("FightWindow/m_marchBtn", kSceneSeconds)) << "the march window opens";
    auto* march = dynamic_cast<FightWindow*>(player().find("FightWindow"));
    ASSERT_NE(march, nullptr);
    EXPECT_EQ(march->getMarchType(), MarchType::Reinforce);
    EXPECT_LE(march->getCapacity(), room) << "no more than the room the city has left";
    EXPECT_EQ(player().find("YuanJunTipWindow"), nullptr);
}

TEST_F(WorldPlayJourney, WoodGoesToAnAllysCityByATradeMarchOnce)
{
    signIn();
    Peer ally(server(), "Trader");
    allyWith(ally);
    int64_t allyWood = 0;
    server().withWorld(
        [&](sandbox::World& world) { allyWood = world.player(ally.uid())->resource(sandbox::Resource::Wood); });
    NewBaseTileInfo* panel = nullptr;
    openAllyCityPanel(ally, panel);
    if (HasFatalFailure()) {
        return;
    }
    const unsigned trade = slotOffering(panel, TILE_BTN_STATE::kTrade);
    ASSERT_NE(trade, 0U) << "an ally's city offers a trade";
    ASSERT_TRUE(player().tap("CityTilePanel/m_btnNode" + std::to_string(trade)));

    ASSERT_TRUE(player().waitFor("UnionResourceTradeWindow/m_btnTrade", kSceneSeconds)) << "the trade page opens";
    auto* window = dynamic_cast<UnionResourceTradeWindow*>(player().find("UnionResourceTradeWindow"));
    ASSERT_NE(window, nullptr);
    ASSERT_GE(window->getCells().size(), 2U);
    EXPECT_EQ(window->getCells()[0]->getResType(), trade_resource::kFood);
    EXPECT_EQ(window->getCells()[1]->getResType(), trade_resource::kWood);
    EXPECT_EQ(window->getTaxRate(), 22);
    engine::EditBox* woodBox = window->getCells()[1]->getEditBox();
    ASSERT_NE(woodBox, nullptr);
    const engine::Size box = woodBox->getContentSize();
    player().tapAt(woodBox->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
    player().type("100\n");
    player().wait(1);
    EXPECT_EQ(window->getCells()[1]->getAmount(), 100U);
    EXPECT_EQ(text("UnionResourceTradeWindow/m_tradeWood"), "78");

    const auto rows = static_cast<int>(window->getCells().size());
    // The server holds its answer while the player taps twice.
    server().stall();
    ASSERT_TRUE(player().tap("UnionResourceTradeWindow/m_btnTrade"));
    player().wait(1);
    player().tap("UnionResourceTradeWindow/m_btnTrade");
    player().wait(1);
    server().resume();
    ASSERT_TRUE(player().runUntil([&] { return player().find("UnionResourceTradeWindow") == nullptr; }, kReplySeconds))
        << "a trade sent closes every window";
    EXPECT_EQ(server().count<DceWorldOpt>(WorldOp::SendMarch), 1U) << "the second tap sent nothing";
    const auto sent = server().last<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->marchuse().marchtype(), MarchType::Trade);
    ASSERT_EQ(sent->marchuse().res_size(), rows) << "wood, food and, once unlocked, iron";
    EXPECT_EQ(sent->marchuse().res(0), 100);
    EXPECT_EQ(sent->marchuse().res(1), 0);
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrViewCount(), 0);
    EXPECT_EQ(SceneNewManager::getInstance()->getCurrentSceneId(), scene_id::kWorld);

    // The carts arrive, and the ally's stores take the wood less the tax: the clock moves on to their arrival.
    ASSERT_TRUE(skipUntil(
        [&] {
            int64_t now = 0;
            server().withWorld(
                [&](sandbox::World& world) { now = world.player(ally.uid())->resource(sandbox::Resource::Wood); });
            return now == allyWood + 78;
        },
        kMarchSeconds))
        << "the trade arrived";
}

} // namespace
} // namespace journey

namespace journey {
namespace {

/// The rally hall a rally's leader needs, built on a free slot of the veteran's city.
constexpr int32_t kRallyHall = 407000;
constexpr int32_t kFreeSlot = 16;
constexpr const char* kNeighbours[] = {"Harwick", "Osric", "Ysolde"};

class RallyJourney : public WorldPlayJourney {
protected:
    void shot(const std::string& name)
    {
        const std::filesystem::path folder = scratch() / "shots";
        std::filesystem::create_directories(folder);
        std::string why;
        EXPECT_TRUE(player().saveScreenshot((folder / (name + ".png")).string(), &why)) << why;
    }

    /// The veteran, with a rally hall, in one alliance with the lieutenant, on the world map centred on a
    /// neighbour's city, whose tile goes into `city`; the lieutenant's link is returned.
    std::unique_ptr<Peer> allianceBeforeANeighbour(uint32_t& city)
    {
        signIn();
        auto lieutenant = std::make_unique<Peer>(server(), "Lieutenant");
        changeVeteran(
            [](sandbox::Player& p) { p.buildings.push_back({.type = kRallyHall, .level = 1, .pos = kFreeSlot}); });
        allyWith(*lieutenant);
        // The restart brought a new sandbox over the same save: the other member signs in to it again.
        lieutenant = std::make_unique<Peer>(server(), "Lieutenant");
        city = nearestTile([](const WorldCityInfo& tile) {
            return tile.type == WORLD_CITY_BIG &&
                   std::find(std::begin(kNeighbours), std::end(kNeighbours), tile.ownerName) != std::end(kNeighbours);
        });
        if (city == 0) {
            ADD_FAILURE() << "a neighbour's city is in the area";
            return lieutenant;
        }
        centreOn(city);
        return lieutenant;
    }

    /// Starts a rally on the city by taps, with the second gathering time, and sends its march; with `pictures`, the
    /// gathering times and the march window are kept as pictures.
    void startRally(uint32_t city, bool pictures)
    {
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        ASSERT_NE(scene, nullptr);
        player().tapAt(screenPointOf(scene, city));
        ASSERT_TRUE(player().waitFor("CityTilePanel")) << "the city's panel opens";
        auto* panel = dynamic_cast<NewBaseTileInfo*>(player().find("CityTilePanel"));
        ASSERT_NE(panel, nullptr);
        const unsigned slot = slotOffering(panel, TILE_BTN_STATE::kRally);
        ASSERT_NE(slot, 0U) << "a member with a rally hall may rally on a neighbour";
        ASSERT_TRUE(player().tap("CityTilePanel/m_btnNode" + std::to_string(slot)));
        if (player().waitFor("YesNoPanel/m_btnOk", 2)) {
            player().wait(1);
            ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
        }
        ASSERT_TRUE(player().waitFor("UnionMassTeamWindow/m_btnConfirm", kSceneSeconds)) << "the rally window opens";
        player().wait(1);
        EXPECT_EQ(text("UnionMassTeamWindow/m_txt2"), "15" + langText("230114")) << "fifteen minutes";
        ASSERT_TRUE(player().tap("UnionMassTeamWindow/m_box2"));
        player().wait(1);
        if (pictures) {
            shot("rally-times");
        }
        ASSERT_TRUE(player().tap("UnionMassTeamWindow/m_btnConfirm"));
        ASSERT_TRUE(player().waitFor("FightWindow/m_marchBtn", kSceneSeconds)) << "the dispatch window opens";
        player().wait(1);
        if (pictures) {
            shot("rally-march");
        }
        ASSERT_TRUE(player().tap("FightWindow/m_marchBtn"));
        ASSERT_TRUE(
            player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SendMarch) == 1; }, kReplySeconds));
    }
};

TEST_F(RallyJourney, ARallyStartedOnANeighbourGathersIsListedForTheAllianceAndDisbanded)
{
    uint32_t city = 0;
    const std::unique_ptr<Peer> lieutenant = allianceBeforeANeighbour(city);
    if (HasFatalFailure()) {
        return;
    }
    Peer& ally = *lieutenant;

    // The neighbour's panel offers a rally; the rally window offers four gathering times, and the second is chosen.
    startRally(city, true);
    if (HasFatalFailure()) {
        return;
    }
    const auto sent = server().last<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(sent.has_value());
    // The city's own tile or the one below it, which the panel names for a city.
    EXPECT_TRUE(sent->gridid() == static_cast<int32_t>(city) || sent->gridid() == static_cast<int32_t>(city) + 1501)
        << sent->gridid();
    EXPECT_EQ(sent->marchuse().marchtype(), MarchType::Rally);
    EXPECT_EQ(sent->marchuse().waittimeidx(), 2) << "the second gathering time";
    int32_t soldiers = 0;
    for (const ExMarchArmy& line : sent->marchuse().army()) {
        soldiers += line.count();
    }

    // The reply's rally fills the detail window: the own team, the gathering count-down and a row to join by.
    ASSERT_TRUE(player().waitFor("UnionWarDetailPopupWindow/m_dismissBtn", kReplySeconds)) << "the rally's detail";
    auto* detail = dynamic_cast<UnionWarDetailPopupWindow*>(player().find("UnionWarDetailPopupWindow"));
    ASSERT_NE(detail, nullptr);
    player().wait(1);
    EXPECT_EQ(detail->getTeamCountLabel()->getString(), "1 / 4") << "the leader's own team";
    EXPECT_EQ(detail->getGatheredLabel()->getString(), RV_CMD_ITOA(soldiers) + " / 20,000");
    const std::string status = detail->getStatusLabel()->getString();
    const std::string prefix = langText("230103").substr(0, langText("230103").find("{0}"));
    EXPECT_EQ(status.rfind(prefix, 0), 0U) << status;
    EXPECT_TRUE(std::regex_search(status, std::regex("00:1[45]:[0-5][0-9]$"))) << status;
    const std::string neighbour = WorldNewManager::getInstance()->tileRecords.at(city).ownerName;
    EXPECT_NE(detail->getTitleLabel()->getString().find(neighbour), std::string::npos)
        << detail->getTitleLabel()->getString();
    ASSERT_EQ(detail->numberOfCellsInTableView(detail->getTable()), 2U) << "the own team and the row to join by";
    EXPECT_TRUE(detail->getDismissButton()->isVisible()) << "its leader may disband it";
    shot("rally-detail");

    // The other member's battle list has it too.
    const std::optional<DseAllianceOpt> theirs = ally.wars();
    ASSERT_TRUE(theirs.has_value());
    ASSERT_EQ(theirs->fightinfo_size(), 1);
    EXPECT_EQ(theirs->fightinfo(0).atkuser(0).nickname(), WorldData::shared()->playerInfo.name);
    const auto target = static_cast<uint32_t>(theirs->fightinfo(0).march().targridid());
    EXPECT_TRUE(target == city || target == city + 1501) << "the neighbour's city: " << target;
    const auto ownRally = [] {
        for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
            if (march.ownerType == MarchInfo::kOwnMarch && march.marchType == MarchType::Rally &&
                march.state != march_state::kReturning) {
                return id;
            }
        }
        return std::string();
    };
    EXPECT_EQ(ownRally(), std::to_string(theirs->fightinfo(0).march().id())) << "the own rally's march waits";
    const int32_t team = theirs->fightinfo(0).march().id();

    // Back on the map, the alliance's page leads to the battle list, which opens on the rally.
    ASSERT_TRUE(player().tap("m_popupReturnBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return player().find("UnionWarDetailPopupWindow") == nullptr; }, kReplySeconds));
    player().wait(1);
    ASSERT_TRUE(player().tap("m_alliance"));
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_warSpr", kReplySeconds));
    player().wait(2);
    closeGuide();
    ASSERT_TRUE(player().tap("UnionInfoPopupWindow/m_warSpr"));
    ASSERT_TRUE(player().waitFor("UnionWarPopupWindow/m_gatherBtn", kSceneSeconds));
    auto* list = dynamic_cast<UnionWarPopupWindow*>(player().find("UnionWarPopupWindow"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return list->getTable()->cellAtIndex(0) != nullptr; }, kReplySeconds));
    EXPECT_EQ(list->getPageType(), union_war::kGatherTab) << "the list opens on the rallies";
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 1U);
    auto* row = dynamic_cast<UnionWarWindowGatherCell*>(list->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    player().wait(1);
    shot("rally-list");

    // The row opens the rally again, and its leader disbands it.
    const engine::Size area = row->getClickArea()->getContentSize();
    player().tapAt(row->getClickArea()->convertToWorldSpace(engine::Vec2(area.width / 2, area.height / 2)));
    ASSERT_TRUE(player().waitFor("UnionWarDetailPopupWindow/m_dismissBtn", kSceneSeconds));
    detail = dynamic_cast<UnionWarDetailPopupWindow*>(player().find("UnionWarDetailPopupWindow"));
    ASSERT_NE(detail, nullptr);
    player().wait(1);
    ASSERT_TRUE(player().tap("UnionWarDetailPopupWindow/m_dismissBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kSceneSeconds)) << "disbanding asks first";
    player().wait(1);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::DismissRally) == 1; },
                                  kReplySeconds));
    EXPECT_EQ(server().last<DceAllianceOpt>(AllianceOp::DismissRally)->marchid(), team);
    ASSERT_TRUE(
        player().runUntil([&] { return player().find("UnionWarDetailPopupWindow") == nullptr; }, kSceneSeconds));
    EXPECT_EQ(player().find("UnionWarPopupWindow"), nullptr) << "every window closes";
    const std::optional<DseAllianceOpt> after = ally.wars();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->fightinfo_size(), 0) << "the rally is over for the whole alliance";
    EXPECT_TRUE(player().runUntil([&] { return ownRally().empty(); }, kSceneSeconds))
        << "the rally's troops are home again";
    shot("rally-disbanded");
}

TEST_F(RallyJourney, AnAllyJoinsTheRallyWhichSetsOutFightsAndFilesTheBattleReport)
{
    uint32_t city = 0;
    const std::unique_ptr<Peer> lieutenant = allianceBeforeANeighbour(city);
    if (HasFatalFailure()) {
        return;
    }
    Peer& ally = *lieutenant;

    // The leader starts the rally by taps, with the second gathering time.
    startRally(city, false);
    if (HasFatalFailure()) {
        return;
    }
    const auto sent = server().last<DceWorldOpt>(WorldOp::SendMarch);
    ASSERT_TRUE(sent.has_value());
    int32_t soldiers = 0;
    for (const ExMarchArmy& line : sent->marchuse().army()) {
        soldiers += line.count();
    }
    ASSERT_TRUE(player().waitFor("UnionWarDetailPopupWindow/m_dismissBtn", kReplySeconds)) << "the rally's detail";
    player().wait(1);

    // The other member joins with soldiers of its own, and reaches the leader's city before the gathering ends.
    const std::optional<DseAllianceOpt> listed = ally.wars();
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->fightinfo_size(), 1);
    const int32_t team = listed->fightinfo(0).march().id();
    int32_t leaderCity = 0;
    int32_t soldier = 0;
    server().withWorld([&](sandbox::World& world) {
        leaderCity = world.player(WorldData::shared()->playerInfo.uid)->cityGrid;
        soldier = world.player(ally.uid())->troops.at(0).id;
    });
    constexpr int32_t kJoined = 300;
    const std::optional<DseWorldOpt> joined = ally.joinRally(team, leaderCity, soldier, kJoined);
    ASSERT_TRUE(joined.has_value());
    ASSERT_EQ(joined->ret(), 0);
    ASSERT_EQ(joined->fightinfo().atkmarch_size(), 1);
    const int32_t arrival = joined->fightinfo().atkmarch(0).finishtm();
    const int32_t gathered = joined->fightinfo().teaminfo().waittime();
    const int32_t strikes = joined->fightinfo().teaminfo().marchtime();
    ASSERT_LT(arrival, gathered) << "the ally arrives in time";
    ASSERT_TRUE(player().tap("m_popupReturnBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return player().find("UnionWarDetailPopupWindow") == nullptr; }, kReplySeconds));
    ASSERT_TRUE(player().jump(arrival - WorldData::shared()->getWorldTime() + 1));
    player().wait(2);

    // The war list's row and the detail show both teams.
    ASSERT_TRUE(player().tap("m_alliance"));
    ASSERT_TRUE(player().waitFor("UnionInfoPopupWindow/m_warSpr", kReplySeconds));
    player().wait(2);
    closeGuide();
    ASSERT_TRUE(player().tap("UnionInfoPopupWindow/m_warSpr"));
    ASSERT_TRUE(player().waitFor("UnionWarPopupWindow/m_gatherBtn", kSceneSeconds));
    auto* list = dynamic_cast<UnionWarPopupWindow*>(player().find("UnionWarPopupWindow"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return list->getTable()->cellAtIndex(0) != nullptr; }, kReplySeconds));
    auto* row = dynamic_cast<UnionWarWindowGatherCell*>(list->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    player().wait(1);
    shot("rally-joined-list");
    const engine::Size area = row->getClickArea()->getContentSize();
    player().tapAt(row->getClickArea()->convertToWorldSpace(engine::Vec2(area.width / 2, area.height / 2)));
    ASSERT_TRUE(player().waitFor("UnionWarDetailPopupWindow/m_dismissBtn", kSceneSeconds));
    auto* detail = dynamic_cast<UnionWarDetailPopupWindow*>(player().find("UnionWarDetailPopupWindow"));
    ASSERT_NE(detail, nullptr);
    player().wait(1);
    EXPECT_EQ(detail->getTeamCountLabel()->getString(), "2 / 4") << "the leader's team and the ally's";
    EXPECT_EQ(detail->getGatheredLabel()->getString(), RV_CMD_ITOA(soldiers + kJoined) + " / 20,000");
    EXPECT_EQ(detail->numberOfCellsInTableView(detail->getTable()), 3U) << "two teams and the row to join by";
    shot("rally-joined-detail");

    // The gathering ends: the rally marches, the detail counts its march down.
    ASSERT_TRUE(player().jump(gathered - WorldData::shared()->getWorldTime() + 1));
    player().wait(2);
    ASSERT_NE(player().find("UnionWarDetailPopupWindow"), nullptr);
    const std::string marching = langText("230104").substr(0, langText("230104").find("{0}"));
    EXPECT_EQ(detail->getStatusLabel()->getString().rfind(marching, 0), 0U) << detail->getStatusLabel()->getString();
    shot("rally-marching");

    // It arrives and fights; the detail closes itself and the leader's mailbox holds the battle's report, besides
    // the reports the veteran came with.
    std::set<std::string> earlier;
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* own = world.player(WorldData::shared()->playerInfo.uid)) {
            for (const ExMail& mail : sandbox::mail::load(*own)) {
                earlier.insert(std::to_string(mail.id()));
            }
        }
    });
    ASSERT_FALSE(earlier.empty()) << "the veteran's seeded reports";
    ASSERT_TRUE(player().jump(strikes - WorldData::shared()->getWorldTime() + 1));
    ASSERT_TRUE(
        player().runUntil([&] { return player().find("UnionWarDetailPopupWindow") == nullptr; }, kSceneSeconds));
    const std::optional<DseAllianceOpt> over = ally.wars();
    ASSERT_TRUE(over.has_value());
    EXPECT_EQ(over->fightinfo_size(), 0) << "the rally is over";
    while (player().find("m_popupReturnBtn") != nullptr && PopupWindowManager::getInstance()->getCurrViewCount() > 0) {
        ASSERT_TRUE(player().tap("m_popupReturnBtn"));
        player().wait(1);
    }
    ASSERT_TRUE(player().tap("m_mailBG"));
    const auto battleRow = [&]() -> MailsCell* {
        auto* box = dynamic_cast<MailsPopUpWindow*>(player().find("MailsPopUpWindow"));
        if (!box || box->isContentLoading()) {
            return nullptr;
        }
        for (unsigned i = 0; i < box->getKeyList()->count(); ++i) {
            auto* cell = dynamic_cast<MailsCell*>(box->getTableView()->cellAtIndex(i));
            if (cell && cell->getMail() && cell->getMail()->type == mail_type::kBattle &&
                !earlier.contains(cell->getMail()->uid)) {
                return cell;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(player().runUntil([&] { return battleRow() != nullptr; }, kSceneSeconds)) << "the rally's report";
    player().wait(1);
    shot("rally-mailbox");
    MailsCell* report = battleRow();
    ASSERT_NE(report, nullptr);
    const engine::Size size = report->getContentSize();
    player().tapAt(report->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    ASSERT_TRUE(player().waitFor("MailContentWindow", kSceneSeconds)) << "the report opens";
    player().wait(2);
    shot("rally-report");
}

} // namespace
} // namespace journey
