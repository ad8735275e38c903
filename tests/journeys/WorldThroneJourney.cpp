// The throne and the fortress in the running game on the sandbox: a tap on the fortress beside the city opens its
// panel, whose information opens the fortress window with its guard troops and, on the battle tab, the battle the
// sandbox remembers; once the player's alliance holds it, the panel's garrison button opens the garrison, which asks
// for the alliance's fortress and its troops; the throne's information lists no battles and no kings yet.
#include "support/Journey.h"

#include <gmock/gmock.h>

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "sandbox/Server.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ThroneTilePanel.h"
#include "scene/world/WarBuildInfoWindow.h"
#include "scene/world/fortress/FortressLitInfo.h"
#include "scene/world/fortress/FortressLitTile.h"
#include "scene/world/fortress/FortressLitTroop.h"

#include "DceAllianceOpt.pb.h"
#include "DcePlayerModify.pb.h"
#include "DceWorldOpt.pb.h"
#include "DceWorldPoint.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/audio/AudioEngine.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace journey {
namespace {

// Runs the real client against a sandbox server and checks both ends: which nodes and texts the
// player sees, and which requests the server has counted. Tests sign in, enter the world map, find
// a building among the tile records of WorldNewManager, and then open its panel by tapping the
// tile or creating the panel directly. State is prepared by writing into the sandbox's world or
// into the client's live records, so the order matters: an alliance must exist before it can hold
// the fortress, and the holder is set before the map is entered. Waits follow a request from its
// arrival at the server to its effect on the client.
constexpr double kUntilIntakeSeconds = 60;
constexpr double kSceneSeconds = 10;
constexpr double kReplySeconds = 5;
// Given to the sandbox's players just before the founding request goes out, so that gold cannot be
// what refuses it.
constexpr int64_t kGold = 100000;

// The helpers that return void use ASSERT, which leaves only the helper itself; a test that must
// stop with them wraps the call in ASSERT_NO_FATAL_FAILURE.
class WorldThroneJourney : public Journey {
protected:
    // The options are filled in before the base SetUp runs, so that it already finds the chosen
    // start and player name.
    void SetUp() override
    {
        options.start = "veteran";
        options.player = "Warden";
        Journey::SetUp();
    }

    // Waits in three stages: the client's world data is initialised, the server has received a
    // DcePlayerModify, and the loading scene has gone. The last pause lets the city settle before
    // the first tap.
    void signIn()
    {
        ASSERT_TRUE(player().runUntil([] { return WorldData::shared()->isInitFinished; }, kUntilIntakeSeconds));
        ASSERT_TRUE(player().runUntil([&] { return server().count<DcePlayerModify>() > 0; }, kReplySeconds));
        ASSERT_TRUE(player().runUntil([&] { return player().find("RVLoadScene") == nullptr; }, kUntilIntakeSeconds));
        player().wait(3);
    }

    // Does nothing when no guide is open. Otherwise it taps through at most six pages, three
    // seconds each, so a guide that never closes fails the assertion instead of looping for ever.
    void closeGuide()
    {
        for (int page = 0; page < 6 && player().find("PopupGuideWindow"); ++page) {
            player().tapAt({320, 300});
            player().wait(3);
        }
        ASSERT_EQ(player().find("PopupGuideWindow"), nullptr);
    }

    /// The world button, then the map around the city with the fortress in it; the fortress's index.
    uint32_t enterWorld()
    {
        // EXPECT stands here instead of ASSERT because gtest's fatal assertions need a function
        // returning void. After a failure the method still runs on and returns 0, which callers
        // must check for.
        EXPECT_TRUE(player().tap("m_homeBG"));
        EXPECT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kSceneSeconds));
        // Stays 0 when no record matches, so 0 means "not found" to the caller.
        uint32_t fort = 0;
        EXPECT_TRUE(player().runUntil(
            [&] {
                for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
                    // Several records may share one mainIndex; the one whose mainIndex equals its
                    // own key is the building's main tile, and that is the index returned.
                    if (tile.type == WORLD_CITY_SMALL_NPC && tile.mainIndex == static_cast<int32_t>(index)) {
                        fort = index;
                        return true;
                    }
                }
                return false;
            },
            kSceneSeconds))
            << "the area around the city holds the fortress";
        // The guide is closed only after the tiles have arrived; left open, it would lie over the
        // map that the next step taps.
        closeGuide();
        player().wait(2);
        return fort;
    }

    void tapTile(uint32_t index)
    {
        // The point is converted through the tile map node, so the camera's present scroll and
        // zoom are taken into account. The tile has to be on the screen for the tap to reach it.
        GlobalPlatScene* scene = GlobalPlatScene::instance();
        ASSERT_NE(scene, nullptr);
        player().tapAt(scene->getTileMap()->convertToWorldSpace(GlobalPlatScene::mapPointOfIndex(index)));
    }

    /// Presses a slot of a tile panel: its button's own action, as its touch-up inside sends it.
    void pressSlot(NewBaseTileInfo* panel, unsigned slot)
    {
        // The action is sent straight to the button, past the touch handling that would turn away
        // a hidden or disabled one; visibility and enabling are therefore asserted first.
        engine::ControlButton* button = panel->getButton(slot);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        button->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
        player().wait(0.5);
    }

    // A missing label and an empty one both read as an empty string. Where the difference matters,
    // wait for the window or the label first.
    std::string text(std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        return label ? label->getString() : std::string();
    }

    /// Founds an alliance of the player's own, then starts the game again: the next sign-in makes the founder a
    /// member. (The founding's own reply leaves the membership to the creation window.)
    void foundAlliance()
    {
        // The gold is written on the server's side, before the request is sent, so the founding is
        // judged against the new balance.
        server().withWorld([](sandbox::World& world) {
            for (auto& [uid, p] : world.players) {
                p.resource(sandbox::Resource::Gold) = kGold;
            }
        });
        DceAllianceOpt request;
        request.set_type(AllianceOp::Create);
        request.mutable_base()->set_name("Wardens of the Moor");
        request.mutable_base()->set_abbrname("WOM");
        request.mutable_base()->set_recruit(true);
        NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
        // This proves only that the request arrived. The pause after it leaves time for the reply
        // before the game is restarted.
        ASSERT_TRUE(player().runUntil([&] { return server().count<DceAllianceOpt>(AllianceOp::Create) == 1; }, 2));
        player().wait(1);
        restart();
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        // The wrapper is needed because a failed signIn would otherwise return here and let the
        // membership checks run on data that was never loaded.
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_TRUE(WorldData::shared()->playerInfo.isInUnion());
        EXPECT_EQ(WorldData::shared()->playerInfo.getAllianceId(), WorldData::shared()->playerInfo.alliance.allianceId);
    }

    /// Hands the fortress to the player's alliance, taken by the player's own march.
    void holdFortress()
    {
        // std::stoi throws on an empty id, so foundAlliance has to have succeeded before this is
        // called.
        const int alliance = std::stoi(WorldData::shared()->playerInfo.getAllianceId());
        server().withWorld([alliance](sandbox::World& world) {
            nlohmann::json& war = world.features["worldWar"];
            war["holder"] = alliance;
            // Each pass overwrites holderUid, so the last player in the map stays as holder; with
            // the journey's one player that is the player's own uid.
            for (const auto& [uid, p] : world.players) {
                war["holderUid"] = uid;
            }
        });
    }
};

// Follows the fortress while nobody holds it: from the tile to the panel, from slot 1 to the
// information window, and from its second tab to the battle history.
TEST_F(WorldThroneJourney, TheFortressPanelOpensItsInformationAndItsBattles)
{
    signIn();
    const uint32_t fort = enterWorld();
    ASSERT_NE(fort, 0U);

    tapTile(fort);
    ASSERT_TRUE(player().waitFor("FortressLitTile")) << "the fortress's panel opens beside it";
    auto* panel = dynamic_cast<FortressLitTile*>(player().find("FortressLitTile"));
    ASSERT_NE(panel, nullptr);
    // The slots are checked before the press below, which relies on slot 1 being the details
    // button.
    EXPECT_EQ(panel->getButtonState(1), TILE_BTN_STATE::kDetails);
    EXPECT_EQ(panel->getButtonState(2), TILE_BTN_STATE::kRally);
    EXPECT_EQ(panel->getButtonState(3), TILE_BTN_STATE::kAttack) << "an open fortress without holder may be taken";
    player().wait(1);

    pressSlot(panel, 1);
    ASSERT_TRUE(player().waitFor("FortressLitInfo/m_titleText")) << "its information opens";
    EXPECT_NE(text("FortressLitInfo/m_titleText").find("Frontier Fortress"), std::string::npos);
    EXPECT_EQ(text("FortressLitInfo/m_collectionNum"), "10%");
    EXPECT_EQ(text("FortressLitInfo/m_numTxt1"), "1,200") << "the garrison of the wilds guards it";
    EXPECT_NE(player().find("FortressLitTile"), nullptr) << "the panel stays open under the window";

    ASSERT_TRUE(player().tap("FortressLitInfo/m_Tab2"));
    // The request is awaited first and the records after it, so a failure tells whether the client
    // never asked or never took in the answer.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::WarHistory) == 1; }, 2));
    auto* info = dynamic_cast<FortressLitInfo*>(player().find("FortressLitInfo"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return info->records() && info->records()->count() == 1; }, kReplySeconds))
        << "the sandbox remembers how the wilds took the fortress";
    EXPECT_EQ(text("FortressLitInfo/m_noRecordText"), "");
}

// The alliance is founded and given the fortress before the map is entered, so that the first area
// loaded already shows it as held. Slot 3, which offers an attack on an unheld fortress, must now
// offer reinforcement.
TEST_F(WorldThroneJourney, TheAlliancesFortressOpensItsGarrison)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(foundAlliance());
    holdFortress();
    const uint32_t fort = enterWorld();
    ASSERT_NE(fort, 0U);

    tapTile(fort);
    ASSERT_TRUE(player().waitFor("FortressLitTile"));
    auto* panel = dynamic_cast<FortressLitTile*>(player().find("FortressLitTile"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getButtonState(3), TILE_BTN_STATE::kReinforce);
    EXPECT_EQ(panel->getButtonState(5), TILE_BTN_STATE::kTroops) << "the holders see their garrison";
    player().wait(1);

    pressSlot(panel, 5);
    ASSERT_TRUE(player().waitFor("FortressLitTroop")) << "the garrison opens as a page";
    // Two requests are expected: the alliance's points, which tell where its fortress is, and then
    // the troops stationed there.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWorldPoint>(WorldPointOp::AlliancePoints) == 1; }, 2));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::StationedTroops) >= 1; }, kReplySeconds))
        << "the alliance's fortress is known, and its troops are asked for";
    auto* garrison = dynamic_cast<FortressLitTroop*>(player().find("FortressLitTroop"));
    ASSERT_NE(garrison, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return garrison->marches() != nullptr; }, kReplySeconds));
    // holdFortress wrote only the holder and the holder's uid and sent no march, so the leader is
    // the player while the soldier count is still 0.
    EXPECT_EQ(garrison->garrisonLeader(), WorldData::shared()->playerInfo.uid);
    EXPECT_EQ(text("FortressLitTroop/m_teamNum"), "Soldiers: 0") << "nobody stands there yet";
}

// Compares the throne's panel and war window with two sources of time, the tile's record and the
// world's activity, and then opens both empty histories.
TEST_F(WorldThroneJourney, TheThronesInformationListsNoBattlesAndNoKingsYet)
{
    signIn();
    ASSERT_NE(enterWorld(), 0U);
    // The throne stands a few tiles above the city: its pieces arrive with the area around the city, and the piece
    // that carries the throne's record tells that its war is open.
    uint32_t piece = 0;
    ASSERT_TRUE(player().runUntil(
        [&] {
            for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
                // Among the throne's many tiles, a non-zero opt marks one that carries the war's
                // record; the others are passed over.
                if (tile.type == WORLD_CITY_THRONE && tile.kingBuild.opt != 0) {
                    piece = index;
                    return true;
                }
            }
            return false;
        },
        kSceneSeconds))
        << "the area around the city holds the throne, whose war is open";
    player().wait(2);

    // The panel the world scene opens for a tap on the throne, for the record the area reply brought.
    const WorldCityInfo& record = WorldNewManager::getInstance()->tileRecords[piece];
    // The unary plus hands EXPECT_EQ a plain value instead of a reference to the constant itself.
    EXPECT_EQ(WorldNewManager::getKingMovementState(record.kingBuild.opt, record.kingBuild.startTime,
                                                    record.kingBuild.endTime),
              +WORLD_ACT_STATE::kRunning)
        << "the war's times, as the record carries them, frame the world clock";
    // The panel is created from the record directly, so this test does not depend on the throne
    // being on the screen to be tapped.
    ASSERT_NE(ThroneTilePanel::create(record), nullptr);
    ASSERT_TRUE(player().waitFor("ThroneTilePanel")) << "the throne's panel opens while its war runs";
    auto* panel = dynamic_cast<ThroneTilePanel*>(player().find("ThroneTilePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getButtonState(3), TILE_BTN_STATE::kAttack) << "a throne nobody of ours holds is attacked";
    player().wait(1);

    // The war's times come from the world's king war activity, not from the tile: an hour more there than on the
    // tile tells the two apart.
    WorldActInfo& war = WorldNewManager::getInstance()->worldActivities[WORLD_ACT_KING_WAR];
    // Without equal ends at the start, the added hour would not be the only difference between the
    // two sources, and the countdown could not tell them apart.
    ASSERT_EQ(war.et, record.kingBuild.endTime) << "the activity and the tile carry the same end";
    constexpr int kHour = 3600;
    // war is a reference into the manager, so the change reaches the window that slot 2 opens
    // next.
    war.et += kHour;
    pressSlot(panel, 2);
    ASSERT_TRUE(player().waitFor("WarBuildInfoWindow/m_timeText")) << "the war's information opens";
    player().wait(1);
    // The war's end is counted down, each field of at least two digits.
    const std::string shown = text("WarBuildInfoWindow/m_timeText");
    // The match results point into shown, which must therefore outlive them.
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(shown, parts, std::regex(R"((\d{2,}):(\d{2}):(\d{2}))"))) << shown;
    // A text of 01:30:05 gives 3600 + 1800 + 5 = 5405 seconds. The tolerance of 2 covers the
    // clock's ticking, while a window reading the tile's end would be 3600 short.
    const int shownLeft = std::stoi(parts[1]) * 3600 + std::stoi(parts[2]) * 60 + std::stoi(parts[3]);
    EXPECT_NEAR(shownLeft, war.et - WorldNewManager::getTime(), 2) << shown;
    ASSERT_TRUE(player().tap("WarBuildInfoWindow/m_historyBtn"));
    ASSERT_TRUE(player().runUntil([&] { return text("WarBuildInfoWindow/m_noRecordText") != ""; }, kReplySeconds));
    EXPECT_EQ(text("WarBuildInfoWindow/m_noRecordText"), "No battles have been fought here yet.");
    ASSERT_TRUE(player().tap("WarBuildInfoWindow/m_kingRecordBtn"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::KingRecords) == 1; }, 2));
    // The label already holds the message about battles, so waiting for any text would pass at
    // once; only the exact text about kings shows that the list has changed.
    ASSERT_TRUE(player().runUntil(
        [&] { return text("WarBuildInfoWindow/m_noRecordText") == "No king has been crowned yet."; }, kReplySeconds));
}

// Ends the war in the client's own record, redraws the throne, checks the dome and the labels by
// their places, and then taps the throne without and with an owner.
TEST_F(WorldThroneJourney, TheThroneOutsideItsWarStandsUnderItsDomeWithItsCountDownAfterItsCaption)
{
    signIn();
    ASSERT_NE(enterWorld(), 0U);
    uint32_t status = 0;
    ASSERT_TRUE(player().runUntil(
        [&] {
            for (const auto& [index, tile] : WorldNewManager::getInstance()->tileRecords) {
                // The piece sought lies 1501 above the main index: a main tile 500000 would give
                // 501501. The test for a positive mainIndex keeps a negative one from wrapping
                // round in the cast.
                if (tile.type == WORLD_CITY_THRONE && tile.mainIndex > 0 &&
                    index == static_cast<uint32_t>(tile.mainIndex) + 1501) {
                    status = index;
                    return true;
                }
            }
            return false;
        },
        kSceneSeconds))
        << "the area around the city holds the throne's piece that carries its status";
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    ASSERT_NE(scene, nullptr);
    // The war is over: the throne is drawn again under its protection.
    WorldCityInfo& record = WorldNewManager::getInstance()->tileRecords[status];
    // record refers to the live tile, so onCreateCity and the later taps work with this value.
    record.kingBuild.opt = 0;
    scene->onCreateCity(record);
    player().wait(1);

    engine::Node* palace = nullptr;
    engine::Node* forts = nullptr;
    engine::Node* labels = nullptr;
    for (engine::Node* child : scene->getMapItemLayer()->getChildren()) {
        // The map's layers are told apart by z-order alone: 2, 4 and 9. If several children share
        // one, the last is kept.
        palace = child->getZOrder() == 2 ? child : palace;
        forts = child->getZOrder() == 4 ? child : forts;
        labels = child->getZOrder() == 9 ? child : labels;
    }
    ASSERT_NE(palace, nullptr);
    ASSERT_NE(forts, nullptr);
    ASSERT_NE(labels, nullptr);
    const engine::Vec2 p = GlobalPlatScene::mapPointOfIndex(status);
    const engine::Node* upper = nullptr;
    const engine::Node* crown = nullptr;
    for (engine::Node* child : palace->getChildren()) {
        // The dome's upper half is known by its place, 188 points above the throne's point, and
        // the glow by its z-order and its having children.
        upper = child->getZOrder() == 0 && child->getPosition() == p + engine::Vec2(0, 188) ? child : upper;
        crown = child->getZOrder() == 1 && child->getChildrenCount() > 0 ? child : crown;
    }
    ASSERT_NE(upper, nullptr) << "the far half of the dome above the throne";
    EXPECT_GT(upper->getChildrenCount(), 0U);
    ASSERT_NE(crown, nullptr) << "the glow over the throne's top";
    // Offsets from the throne's point, in tenths of a point.
    std::vector<std::pair<long, long>> glows;
    // Rounding to tenths makes the float positions comparable as whole numbers: an offset of 307.2
    // becomes 3072. The six glows stand in pairs, to the right, to the left and above, in no fixed
    // order.
    for (engine::Node* glow : crown->getChildren()) {
        ASSERT_NE(dynamic_cast<engine::ParticleSystem*>(glow), nullptr);
        const engine::Vec2 offset = glow->getPosition() - p;
        glows.emplace_back(std::lround(offset.x * 10), std::lround(offset.y * 10));
    }
    EXPECT_THAT(glows,
                ::testing::UnorderedElementsAre(std::pair(3072L, 720L), std::pair(3072L, 720L), std::pair(-3072L, 720L),
                                                std::pair(-3072L, 720L), std::pair(0L, 2160L), std::pair(0L, 2160L)));
    bool lower = false;
    for (engine::Node* child : forts->getChildren()) {
        lower = lower || (child->getPosition() == p - engine::Vec2(0, 50) && child->getChildrenCount() > 0);
    }
    EXPECT_TRUE(lower) << "the near half of the dome over the throne";

    // The count-down begins where the status caption ends.
    const auto* timer = dynamic_cast<RVLabelTTF*>(labels->getChildByTag(static_cast<int>(status)));
    ASSERT_NE(timer, nullptr);
    const RVLabelTTF* caption = nullptr;
    for (engine::Node* child : labels->getChildren()) {
        if (child->getPosition() == p - engine::Vec2(103, 57)) {
            caption = dynamic_cast<RVLabelTTF*>(child);
        }
    }
    ASSERT_NE(caption, nullptr);
    // The caption's width is scaled before it is added: at x 100, with width 80 and scale 0.5, the
    // timer starts at 140.
    EXPECT_FLOAT_EQ(timer->getPositionX(),
                    caption->getPositionX() + caption->getContentSize().width * caption->getOriginScaleX());
    EXPECT_FLOAT_EQ(timer->getPositionY(), caption->getPositionY());
    // The camera goes to the main tile, 1501 below the status piece, which brings the throne into
    // view for the screenshot and for the taps that follow.
    scene->gotoTilePtInPlat(WorldNewManager::getCityPosByCityIndex(status - 1501), false, 0, false);
    player().wait(2);
    const std::filesystem::path folder = buildDir() / "shots";
    std::filesystem::create_directories(folder);
    std::string why;
    EXPECT_TRUE(player().saveScreenshot((folder / "world-throne-protected.png").string(), &why)) << why;

    // Outside its war the throne answers a tap only once somebody holds it: its owner, whom "o" names.
    record.ownerName.clear();
    record.kingBuild.ownerId = "u-rival";
    // The tap's sound is kept once played: unloading it again tells whether the tap played it.
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const std::string town = SoundNewManager::getEffectFileName("b_town");
    audio.unloadEffect(town);
    tapTile(status);
    player().wait(1);
    EXPECT_EQ(player().find("ThroneTilePanel"), nullptr) << "nobody holds it: nothing opens";
    // The count is taken after the tap and before the unloading. Had the tap played nothing, there
    // would be nothing to unload and the count would not fall by one.
    const size_t loaded = audio.loadedEffectCount();
    audio.unloadEffect(town);
    EXPECT_EQ(audio.loadedEffectCount(), loaded - 1) << "the tap is heard all the same";
    record.ownerName = "Aldric";
    record.kingBuild.ownerId.clear();
    tapTile(status);
    EXPECT_TRUE(player().waitFor("ThroneTilePanel")) << "held: its panel opens";
}

} // namespace
} // namespace journey
