// The world map's own windows in the running game on the sandbox: a bookmark is named, listed and deleted; the quick
// search keeps a level for each target, asks for what the player chose and reports what the server found; the jump
// window keeps the typed place; the battle film closes itself; the city moves onto free land but not onto a mine.
#include "WorldWindowsJourney.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/QuickPositioningController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/world/AddFavoritePosWindow.h"
#include "scene/world/FavoriteList.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveToView.h"
#include "scene/world/QuickPositioningView.h"
#include "scene/world/WarMovieWindow.h"
#include "view/popup/YesNoPanel.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/TextInputDispatcher.h"
#include "engine/scene/Director.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <string>

namespace journey {
namespace {

// Windows are opened directly through the popup manager over a world map scene, worked by taps and
// typing, and checked against the requests the sandbox server received and the state the replies
// leave in the world and search managers. Most steps wait twice, first for the request to be
// counted and then for the client to change, so a failure shows which half broke. The managers are
// shared singletons, so what one step leaves there, such as a found index or the city's place, is
// the starting point of the next. Confirmations have to be answered before the windows under them
// are used again.
constexpr double kReplySeconds = 5;
/// A confirmation grows into place before it takes taps.
constexpr double kPanelOpenSeconds = 0.5;

class WorldNavJourney : public WorldWindowsJourney {
protected:
    void SetUp() override
    {
        // The factory supplies the map scene that the city move test later calls through the
        // fixture's scene member.
        setUpAs("Wayfarer", [] { return GlobalPlatScene::create(engine::Vec2(-1, -1)); });
    }

    std::string textOf(std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(player().find(name));
        // A missing node, or one that is no label, gives a readable mismatch in the failed
        // comparison in place of a null access.
        return label ? label->getString() : "<none>";
    }

    /// Answers every confirmation on the screen with OK, once each has opened.
    void confirmAll()
    {
        // The loop ends once a full second passes without a confirmation, so it also succeeds when
        // there was none. Where a confirmation is required, the test has to wait for it before
        // calling this.
        while (player().waitFor("YesNoPanel/m_btnOk", 1)) {
            player().wait(kPanelOpenSeconds);
            // A failed assertion leaves only this helper; the calling test goes on.
            ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
            // The panel shrinks away before the next one takes taps.
            player().wait(1);
        }
    }

    void show(BasePopWindow* window) { PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr); }
};

TEST_F(WorldNavJourney, ABookmarkIsNamedListedAndDeleted)
{
    // The bookmark is addressed by tile index, the same number the request must carry as its grid
    // id.
    const uint32_t index = WorldNewManager::getCityIndexByCityPos(engine::Vec2(702, 1500));
    show(AddFavoritePosWindow::create(index, "", FAVORITE_FRIEND, false));
    ASSERT_TRUE(player().waitFor("AddFavoritePosWindow/m_btnOk"));
    ASSERT_TRUE(player().tap("AddFavoritePosWindow/m_editTitleNode"));
    // The field starts with the default name: the player erases it and types another.
    const std::string shown = langText("200002");
    // The size counts bytes, so a default name with multi-byte characters gets more deletes than
    // it has characters, not fewer.
    for (size_t n = 0; n < shown.size(); ++n) {
        engine::Director::getInstance().getTextInputDispatcher()->dispatchDeleteBackward();
    }
    player().type("Iron Hills");
    ASSERT_TRUE(player().tap("AddFavoritePosWindow/m_btnOk"));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::AddFavorite) == 1; }, kReplySeconds));
    const auto added = server().last<DceWorldOpt>(WorldOp::AddFavorite);
    EXPECT_EQ(added->fpoint().name(), "Iron Hills");
    EXPECT_EQ(added->fpoint().gridid(), static_cast<int32_t>(index));
    EXPECT_EQ(added->fpoint().type(), FAVORITE_FRIEND);
    const int32_t kingdom = WorldData::shared()->playerInfo.serverId;
    // The key joins the tile with the kingdom. It is a floating-point number matched exactly,
    // which works when both sides get it from this same function.
    const double key = WorldNewManager::getFavoriteKeyString(static_cast<int32_t>(index), kingdom);
    ASSERT_TRUE(
        player().runUntil([&] { return WorldNewManager::getInstance()->favourites.count(key) == 1; }, kReplySeconds))
        << "the reply stores the bookmark under the player's kingdom";
    EXPECT_FALSE(player().find("AddFavoritePosWindow")) << "the panel closes once the bookmark is asked for";

    // Opened only after the reply has stored the bookmark, so the list has a row to show.
    PopupWindowManager::getInstance()->addPopupInView(FavoriteList::create(), false, false, false);
    ASSERT_TRUE(player().waitFor("FavoriteListCell/m_name"));
    ASSERT_TRUE(player().tap("FavoriteListCell/deleteButton"));
    // Checked separately because confirmAll would accept that no confirmation came up.
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk"));
    confirmAll();
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::DeleteFavorite) == 1; }, kReplySeconds));
    // The request alone is not enough: the entry has to leave the client's own map as well.
    ASSERT_TRUE(
        player().runUntil([&] { return WorldNewManager::getInstance()->favourites.count(key) == 0; }, kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::DeleteFavorite)->serverid(), kingdom);
    EXPECT_TRUE(player().runUntil([&] { return player().find("FavoriteList/m_noFavoTxt") != nullptr; }, 1))
        << "the list stays open, emptied, and says so";
}

// Food is raised from 1 to 3, wood still reads 1, and going back to food reads 3 again. One level
// shared by all targets would show 3 for wood.
TEST_F(WorldNavJourney, TheQuickSearchKeepsALevelForEachTargetAndAsksForTheChosenOne)
{
    show(QuickPositioningView::create());
    ASSERT_TRUE(player().waitFor("QuickPositioningView/m_goto"));
    EXPECT_EQ(textOf("QuickPositioningView/m_numTxt"), "1/7") << "monsters first, at level 1";

    ASSERT_TRUE(player().tap("QuickPositioningView/itemFood"));
    ASSERT_TRUE(player().tap("QuickPositioningView/m_addBtn"));
    ASSERT_TRUE(player().tap("QuickPositioningView/m_addBtn"));
    EXPECT_EQ(textOf("QuickPositioningView/m_numTxt"), "3/7");
    ASSERT_TRUE(player().tap("QuickPositioningView/itemWood"));
    EXPECT_EQ(textOf("QuickPositioningView/m_numTxt"), "1/7");
    ASSERT_TRUE(player().tap("QuickPositioningView/itemFood"));
    EXPECT_EQ(textOf("QuickPositioningView/m_numTxt"), "3/7") << "food kept its level";

    // The sandbox's mines go up to level 2: level 3 finds nothing, and the player is told.
    ASSERT_TRUE(player().tap("QuickPositioningView/m_goto"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kReplySeconds));
    // The message on the screen answers the search, so the request is already recorded and can be
    // read without another wait.
    const auto asked = server().last<DceWorldOpt>(WorldOp::FindNearest);
    EXPECT_EQ(asked->searchtartype(), 2);
    EXPECT_EQ(asked->searchtarlv(), 3);
    auto* told = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->getMessageLabel()->getString(), "Nothing of that kind and level was found nearby.");
    confirmAll();
    // The failed search leaves zero here, so the wait for a positive index below can be met only
    // by the second search.
    EXPECT_EQ(QuickPositioningController::getInstance()->foundIndex, 0);

    // Lowers food from level 3 to 2, which the sandbox does have.
    ASSERT_TRUE(player().tap("QuickPositioningView/m_subBtn"));
    ASSERT_TRUE(player().tap("QuickPositioningView/m_goto"));
    ASSERT_TRUE(
        player().runUntil([] { return QuickPositioningController::getInstance()->foundIndex > 0; }, kReplySeconds))
        << "a level 2 food mine is found";
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::FindNearest)->searchtarlv(), 2);
    EXPECT_TRUE(player().find("QuickPositioningView")) << "the window stays open for the next search";

    // A touch over the map above the window closes it.
    player().tapAt(engine::Vec2(320, 900));
    EXPECT_TRUE(player().runUntil([&] { return !player().find("QuickPositioningView"); }, 1));
    // The window's static flag has to drop together with its node.
    EXPECT_FALSE(QuickPositioningView::isOpened());
}

TEST_F(WorldNavJourney, TheJumpWindowKeepsThePlaceItWasSentTo)
{
    show(MoveToView::create());
    ASSERT_TRUE(player().waitFor("MoveToView/m_GotoBtn"));
    ASSERT_TRUE(player().tap("MoveToView/m_xNode"));
    player().type("712");
    ASSERT_TRUE(player().tap("MoveToView/m_yNode"));
    player().type("1488");
    ASSERT_TRUE(player().tap("MoveToView/m_GotoBtn"));
    EXPECT_TRUE(player().runUntil([&] { return !player().find("MoveToView"); }, 1));
    EXPECT_EQ(WorldNewManager::getInstance()->moveToX, 712);
    EXPECT_EQ(WorldNewManager::getInstance()->moveToY, 1488);
    // No kingdom is typed, so the jump keeps the one being viewed.
    EXPECT_EQ(WorldNewManager::getInstance()->moveToKingdom, WorldData::shared()->playerInfo.viewServerId);
}

TEST_F(WorldNavJourney, TheBattleFilmPlaysOnceAndClosesItselfNotTheWindowAboveIt)
{
    // The film is set over the player's own city: the tile index and the map point passed below
    // both come from it.
    const uint32_t target = WorldNewManager::getCityIndexByCityPos(WorldNewManager::getInstance()->selfPoint);
    const engine::Vec2 centre = GlobalPlatScene::mapPointOfIndex(target);
    WarMovieWindow::testCreate("worldAni01", static_cast<int32_t>(target), centre);
    ASSERT_TRUE(player().waitFor("WarMovieWindow"));
    EXPECT_TRUE(WarMovieWindow::isBusy());

    // A window opened over the film stays when the film ends.
    show(MoveToView::create());
    // The second window has to be up before the film ends, or the test would not show which of the
    // two gets closed.
    ASSERT_TRUE(player().waitFor("MoveToView/m_GotoBtn"));
    constexpr double kFilmSeconds = 2;
    player().wait(kFilmSeconds);
    // The film now lies under another window, so closing whichever window is on top would remove
    // the wrong one.
    EXPECT_FALSE(player().find("WarMovieWindow"));
    EXPECT_TRUE(player().find("MoveToView"));
    EXPECT_FALSE(WarMovieWindow::isBusy()) << "the next fight may play its film";
}

TEST_F(WorldNavJourney, TheCityMovesOntoFreeLandButNotOntoAMine)
{
    QuickPositioningController* search = QuickPositioningController::getInstance();
    // The search is asked of the controller directly, without its window, to learn a tile that is
    // certainly occupied.
    search->findRes(1, 2);
    ASSERT_TRUE(player().runUntil([&] { return search->foundIndex > 0; }, kReplySeconds));
    const auto mine = static_cast<uint32_t>(search->foundIndex);
    // A copy, so it still holds the old place if the city moves.
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;

    // Builds the request as the scene takes it, with the tile and the item both as text under
    // their keys.
    const auto relocate = [&](uint32_t index) {
        engine::Dictionary* request = engine::Dictionary::create();
        request->setObject(engine::String::create(std::to_string(index)), "point");
        request->setObject(engine::String::create("200002"), "goodsId");
        scene->doAfterCityMove(request);
    };
    relocate(mine);
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::RelocateWithItem) == 1; }, kReplySeconds));
    // The expected result is that nothing changes, which is already true at the start, so only a
    // fixed wait gives a wrong move time to show.
    player().wait(1);
    EXPECT_EQ(WorldNewManager::getInstance()->selfPoint, home) << "a mine is no place for a city";
    // Clears a message the refusal may have raised, so that it does not cover the next move.
    confirmAll();

    // Three columns on, the land between the sandbox's mines is free.
    const engine::Vec2 free = WorldNewManager::getCityPosByCityIndex(mine) + engine::Vec2(3, 0);
    relocate(WorldNewManager::getCityIndexByCityPos(free));
    ASSERT_TRUE(player().runUntil([&] { return WorldNewManager::getInstance()->selfPoint == free; }, kReplySeconds));
    // This is the second relocation, so the last request is the one for the free tile.
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::RelocateWithItem)->itemid(), 200002);

    // Another kingdom is asked for with its number and refused here; the map stays usable.
    engine::Dictionary* cross = engine::Dictionary::create();
    // The mine's tile is sent again, this time through the cross-kingdom operation, which is
    // counted apart from the two moves above.
    cross->setObject(engine::String::create(std::to_string(mine)), "point");
    cross->setObject(engine::String::create("200002"), "goodsId");
    scene->doAfterCrossCityMove(cross);
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::CrossRelocateWithItem) == 1; },
                                  kReplySeconds));
    EXPECT_EQ(server().last<DceWorldOpt>(WorldOp::CrossRelocateWithItem)->serverid(),
              WorldData::shared()->playerInfo.viewServerId);
    // Besides closing messages, this lets at least a second pass, so the last check sees the
    // city's place after the reply has had time to come.
    confirmAll();
    EXPECT_EQ(WorldNewManager::getInstance()->selfPoint, free);
}

} // namespace
} // namespace journey
