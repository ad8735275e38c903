// The academy, the shrine and a locked piece of land by real taps in the veteran's city: a research started from
// its popup runs in the page's bar and is sped up with gold; free prayers count down and the first paid one asks
// first; and land short of wood opens for the gold the confirmation names.
#include "journeys/CityTaps.h"

#include "host/NodeQuery.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/SubjectInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/cropscene/MainCityOthBuild.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/land/TileOpenWindow.h"
#include "view/popup/research/ScienceListWindow.h"
#include "view/popup/sacrifice/SacrificePopUpWindow.h"

#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"

#include "DceBaseModify.pb.h"
#include "RequestOperations.h"

#include <algorithm>
#include <string>

namespace journey {
namespace {

/// The veteran's academy on slot 2, the shrine on slot 12.
constexpr int kAcademy = 403000002;
constexpr int kShrine = 428000012;
constexpr int kSwiftGathering = 750100;
// The queue id that the gold speed-up request must carry for the research.
constexpr int kResearchQueue = 30009;
// One id serves three places: the key in the client's bigTileMap, the build id of the land's
// object in the city, and the posid of the request that opens it.
constexpr int kLand = 9992;
// First and last slot of the range, both ends included, that the land test clears from the save so
// that the land counts as closed.
constexpr int kLandFirstSlot = 7;
constexpr int kLandLastSlot = 11;

class ResearchJourney : public CityTapsJourney {
protected:
    ResearchJourney() : CityTapsJourney("veteran", "Scholar") {}

    // The string of the label found under this name. A missing node or one that is not an RVLabel
    // gives an empty string, so a runUntil that compares texts simply keeps polling until the
    // label is there.
    std::string text(std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        return label ? label->getString() : std::string();
    }

    /// Changes the player the sandbox keeps, then starts the game again on it.
    template <class Change>
    void changePlayerAndRestart(Change change, int closedLand = 0)
    {
        // The uid comes from the client's own data, so a session must already be signed in when
        // this helper is called.
        const std::string uid = WorldData::shared()->playerInfo.uid;
        // The save is changed before the restart, so that the next sign-in loads the changed
        // player.
        server().withWorld([&](sandbox::World& world) {
            if (sandbox::Player* p = world.player(uid)) {
                change(*p);
            }
        });
        restart();
        // Zero means that no land has to be closed. Otherwise the client's entry is reset between
        // the restart and the sign-in, before the city is built from it.
        if (closedLand != 0) {
            // The process outlives the restart, and with it the land the first session saw opened.
            BigSubjectInfo& land = FunctionBuildingController::getInstance()->bigTileMap[closedLand];
            land.opened = 0;
            land.state = 1;
        }
        std::string why;
        ASSERT_TRUE(tapLogin(&why)) << why;
        enterCity();
    }

    /// The texts of the requirement rows of a popup's list, in the order they stand.
    std::vector<std::string> rowTexts(engine::Node* list)
    {
        // One string per direct child of the list, so the size is the number of rows and an index
        // is the place of a row. A null list gives no rows, which the size checks of the callers
        // then report.
        std::vector<std::string> texts;
        if (!list) {
            return texts;
        }
        for (engine::Node* row : list->getChildren()) {
            texts.push_back(labelsOf(row));
        }
        return texts;
    }

    /// The city's object of a piece of land, wherever the scene keeps it.
    static MainCityOthBuild* landObject(engine::Node* node, int id)
    {
        // The node itself is tested before its children, depth first, and both the type and the id
        // must match. The start node must not be null; a search without a match ends in null.
        if (auto* object = dynamic_cast<MainCityOthBuild*>(node); object && object->getBuildId() == id) {
            return object;
        }
        for (engine::Node* child : node->getChildren()) {
            if (MainCityOthBuild* found = landObject(child, id)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The visible texts under a node, in tree order.
    static std::string labelsOf(engine::Node* node)
    {
        std::string line;
        for (engine::Node* part : node->getChildren()) {
            // A hidden node is left out together with all that hangs below it; the visibility of
            // the start node itself is not tested.
            if (!part->isVisible()) {
                continue;
            }
            // A space follows each label so that neighbouring texts do not run together: "2,000"
            // and "5" become "2,000 5 ". The search does not go below a label.
            if (auto* label = dynamic_cast<RVLabel*>(part)) {
                line += label->getString() + " ";
            } else {
                line += labelsOf(part);
            }
        }
        return line;
    }
};

TEST_F(ResearchJourney, AResearchStartsFromItsPopupRunsInTheBarAndIsSpedUp)
{
    // The first visit to the city signs the player in, which changePlayerAndRestart needs to find
    // its record in the sandbox.
    enterCity();
    // With no research levels in the save, the popup below has to show level 0 of 5.
    changePlayerAndRestart([](sandbox::Player& p) { p.features["research"]["levels"] = nlohmann::json::object(); });
    tapRingButton(kAcademy, "m_btn3");
    ASSERT_TRUE(player().waitFor("ScienceListWindow/m_scienceTab1", kWindowSeconds));
    player().wait(1);
    auto* page = dynamic_cast<ScienceListWindow*>(player().find("ScienceListWindow"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isBarShown()) << "nothing runs yet";
    shot("academy");

    std::string why;
    // The cell's name ends in the science's number, the same one that the request is checked for
    // as kSwiftGathering.
    ASSERT_TRUE(player().tap("ScienceNewCells_750100", &why)) << why;
    ASSERT_TRUE(player().waitFor("SciencePopupNewWindow/m_upBtn", kWindowSeconds));
    player().wait(0.5);
    EXPECT_EQ(text("SciencePopupNewWindow/m_barLabel"), "0/5");
    EXPECT_EQ(text("SciencePopupNewWindow/m_timeStartLabel"), "00:05:00");
    auto* popup = dynamic_cast<SciencePopupNewWindow*>(player().find("SciencePopupNewWindow"));
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> rows = rowTexts(popup->getScrollView()->getContainer());
    // The size is asserted, not just expected, because the lines below index into the rows.
    ASSERT_EQ(rows.size(), 4U) << "wood, food, iron and the academy's level";
    EXPECT_NE(rows[0].find("2,000"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("2,000"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("500"), std::string::npos) << rows[2];
    shot("research-popup");

    ASSERT_TRUE(player().tap("SciencePopupNewWindow/m_upBtn", &why)) << why;
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Research) == 1; }, kReplySeconds));
    const auto start = server().last<DceBaseModify>(BaseOp::Research);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->scienceid(), kSwiftGathering);
    // No gold in the request: this start is paid with the resources listed in the rows, and gold
    // comes in only with the speed-up.
    EXPECT_EQ(start->gold(), 0);
    ASSERT_TRUE(player().runUntil([&] { return page->isBarShown(); }, kReplySeconds)) << "the bar slides in";
    // The bar's time is kept as text and compared two seconds later; any change shows that it
    // runs.
    const std::string shownFirst = text("ScienceListWindow/m_timeText");
    player().wait(2);
    EXPECT_NE(text("ScienceListWindow/m_timeText"), shownFirst) << "the bar counts down";
    shot("research-running");

    ASSERT_TRUE(player().tap("ScienceListWindow/m_scienceSpeedUpBtn", &why)) << why;
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(0.5);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk", &why)) << why;
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::SpeedUpWithGold) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceBaseModify>(BaseOp::SpeedUpWithGold)->queueid(), kResearchQueue);
    ASSERT_TRUE(player().runUntil([&] { return !page->isBarShown(); }, kReplySeconds)) << "the research is done";
}

TEST_F(ResearchJourney, FreePrayersCountDownAndTheFirstPaidOneAsksFirst)
{
    enterCity();
    tapRingButton(kShrine, "m_btn3");
    // The cells get the time of a window plus that of a server reply, as the page also asks the
    // server for the state of the prayers.
    ASSERT_TRUE(player().waitFor("SacrificeOneShowCell_0", kWindowSeconds + kReplySeconds));
    player().wait(1);
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::PrayerState), 1U);
    // The fixed part of the counter's text, built from the language table, so the checks compare
    // the whole label and only the number behind it changes: 3, 2, then 0.
    const std::string line = langText("220231") + " : ";
    EXPECT_EQ(text("SacrificePopUpWindow/m_desText"), line + "3");
    shot("shrine");

    std::string why;
    ASSERT_TRUE(player().tap("SacrificeOneShowCell_0/m_cellBgSprite", &why)) << why;
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Pray) == 1; }, kReplySeconds));
    const auto first = server().last<DceBaseModify>(BaseOp::Pray);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gold(), 0);
    EXPECT_EQ(first->restype(), 0);
    ASSERT_TRUE(player().runUntil([&] { return text("SacrificePopUpWindow/m_desText") == line + "2"; }, kReplySeconds));
    auto* amount = dynamic_cast<engine::Node*>(player().find("SacrificePopUpWindow/m_getNumText"));
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->isVisible()) << "the amount gained grows out of the pool";
    shot("prayed");

    // The two free prayers that are left go to another cell. The server's count includes the first
    // prayer, so round 2 waits for a count of 2 and round 3 for a count of 3, after which the
    // counter stands at 0.
    for (int prayer = 2; prayer <= 3; ++prayer) {
        player().wait(1.5);
        ASSERT_TRUE(player().tap("SacrificeOneShowCell_1/m_cellBgSprite", &why)) << why;
        ASSERT_TRUE(player().runUntil(
            [&] { return server().count<DceBaseModify>(BaseOp::Pray) == static_cast<size_t>(prayer); }, kReplySeconds));
    }
    ASSERT_TRUE(player().runUntil([&] { return text("SacrificePopUpWindow/m_desText") == line + "0"; }, kReplySeconds));
    player().wait(1.5);
    ASSERT_TRUE(player().tap("SacrificeOneShowCell_0/m_cellBgSprite", &why)) << why;
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds)) << "the fourth prayer asks";
    player().wait(0.5);
    // The count must still be 3 while the panel is open; the fourth request may leave only after
    // the OK button is tapped.
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::Pray), 3U) << "nothing goes before the player agrees";
    auto* ask = dynamic_cast<YesNoPanel*>(PopupWindowManager::getInstance()->getCurrentPopupView());
    ASSERT_NE(ask, nullptr);
    ASSERT_NE(ask->getMessageLabel(), nullptr);
    EXPECT_EQ(ask->getMessageLabel()->getString(), langText("220201"));
    shot("paid-prayer");
    // The newest panel's button: the city may have a panel of its own open below.
    engine::Node* ok = host::findTopmost(ask, "m_btnOk");
    ASSERT_NE(ok, nullptr);
    player().tapAt(middleOf(*ok));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Pray) == 4; }, kReplySeconds));
    EXPECT_GT(server().last<DceBaseModify>(BaseOp::Pray)->gold(), 0);
}

TEST_F(ResearchJourney, LandShortOfWoodOpensForTheGoldTheConfirmationNames)
{
    enterCity();
    changePlayerAndRestart(
        [](sandbox::Player& p) {
            // Both the opened positions and the buildings on slots 7 to 11 go, so no building is
            // left standing on land that is closed.
            std::erase_if(p.openedPos, [](int32_t pos) { return pos >= kLandFirstSlot && pos <= kLandLastSlot; });
            std::erase_if(p.buildings,
                          [](const sandbox::Building& b) { return b.pos >= kLandFirstSlot && b.pos <= kLandLastSlot; });
            // The wood row below names 20,000, so 5,000 in store leaves 15,000 missing, which is
            // what the gold has to cover.
            p.resource(sandbox::Resource::Wood) = 5000;
        },
        kLand);
    // Looked up after the restart, since the scene and its objects belong to the new session.
    MainCityOthBuild* land = landObject(MainCityScene::current(), kLand);
    ASSERT_NE(land, nullptr) << "the land is locked again";
    // The city is moved first so that the land's touch node lies on the screen when it is tapped.
    centreOn(land->getPosition().x, land->getPosition().y);
    ASSERT_NE(land->getTouchNode(), nullptr);
    player().tapAt(middleOf(*land->getTouchNode()));
    ASSERT_TRUE(player().waitFor("TileOpenWindow/m_upBtn", kWindowSeconds));
    player().wait(0.5);
    auto* window = dynamic_cast<TileOpenWindow*>(player().find("TileOpenWindow"));
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> rows = rowTexts(window->getScrollView()->getContainer());
    ASSERT_EQ(rows.size(), 2U) << "food and wood";
    EXPECT_NE(rows[0].find("20,000"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("20,000"), std::string::npos) << rows[1];
    // Read while the window is open and kept, to be compared with the gold in the request after
    // the confirmation.
    const int gold = window->getMissingGold();
    EXPECT_GT(gold, 0);
    shot("land");

    std::string why;
    ASSERT_TRUE(player().tap("TileOpenWindow/m_upBtn", &why)) << why;
    ASSERT_TRUE(player().waitFor("DialogComfirmWindow/m_btnOk", kWindowSeconds));
    player().wait(0.5);
    shot("land-confirmation");
    ASSERT_TRUE(player().tap("DialogComfirmWindow/m_btnOk", &why)) << why;
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::OpenLand) == 1; }, kReplySeconds));
    const auto open = server().last<DceBaseModify>(BaseOp::OpenLand);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->posid(), kLand);
    // The price sent must be exactly the one the window worked out, not merely some amount above
    // zero.
    EXPECT_EQ(open->gold(), gold);
    ASSERT_TRUE(player().runUntil(
        [&] {
            const auto& tiles = FunctionBuildingController::getInstance()->bigTileMap;
            // find is used here because operator[] would add an entry for the land while polling.
            const auto found = tiles.find(kLand);
            return found != tiles.end() && found->second.opened == 1;
        },
        kReplySeconds))
        << "the land opens";
}

} // namespace
} // namespace journey
