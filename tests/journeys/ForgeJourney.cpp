// The forge by real taps in the veteran's city: an empty slot is filled from its choice list and its bonus shows in
// the list's head; a worn piece is levelled up with an experience item; pieces of one quality are sold from the store;
// and a free draw opens its chest and shows what it gave.
#include "journeys/CityTaps.h"

#include "host/NodeQuery.h"

#include "controller/city/EquipController.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/equip/EquipLevelUpWindow.h"
#include "view/popup/equip/EquipStoreWindow.h"

#include "DceEquipGain.pb.h"
#include "DceEquipUp.pb.h"
#include "DceEquipWear.pb.h"
#include "DseEquipGain.pb.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"

#include <optional>
#include <string>
#include <vector>

namespace journey {
namespace {

/// The veteran's forge on slot 13.
constexpr int kForge = 429000013;
/// The veteran's first pieces: an infantry helm of quality 2 and an infantry buckler of quality 3.
constexpr int kHelm = 500001;
// The item that the level-up test spends: one of it is worth 100 experience, and its id must stand
// alone in the request's item list.
constexpr int kWhetstone = 201001;

// Starts as the veteran in the city and holds the steps that the tests share. Two kinds of check
// go together: `textOf` and `showsText` read what the screen shows, `pieceIdOf` reads what the
// client's model holds.
class ForgeJourney : public CityTapsJourney {
protected:
    ForgeJourney() : CityTapsJourney("veteran", "Smith") {}

    std::string textOf(std::string_view name)
    {
        engine::Node* node = player().find(name);
        return node ? host::textOf(*node) : "<" + std::string(name) + " not shown>";
    }

    /// Whether some label on the screen shows the text.
    bool showsText(const std::string& text)
    {
        // Goes through the visible labels one by one, for texts whose place in the tree a test
        // does not know, such as the notice after a sale. The match is exact, not a part of the
        // text.
        for (engine::Node* node : host::findVisible(engine::Director::getInstance().getRunningScene(), "RVLabel")) {
            if (host::textOf(*node) == text) {
                return true;
            }
        }
        return false;
    }

    // A fatal assertion leaves just this helper, not the test that called it. The test goes on to
    // its next wait, and the recorded failure carries the driver's reason.
    void tapOrFail(std::string_view name)
    {
        std::string why;
        ASSERT_TRUE(player().tap(name, &why)) << why;
    }

    // The one-key button stands for the whole window: once it is found, a further second lets the
    // window settle before anything is tapped or read.
    void openForge()
    {
        tapRingButton(kForge, "m_btn4");
        ASSERT_TRUE(player().waitFor("EquipBuildWindow/m_oneKeyButton", kWindowSeconds));
        player().wait(1);
    }

    // Turns a piece's type, such as 500001, into the id of the first piece of that type that the
    // player owns. The requests name pieces by this id and not by type. The result is 0 when there
    // is none, which the sale test uses to see that the piece has gone.
    int pieceIdOf(int type)
    {
        for (const auto& entry : *EquipController::getInstance()->equipMap) {
            // The map's values are held by a more general type, so an entry that is no piece, or
            // is null, is passed over here.
            const auto* piece = dynamic_cast<EquipStructure*>(entry.value.get());
            if (piece && piece->equip.type() == type) {
                return piece->equip.id();
            }
        }
        return 0;
    }

    /// Fills the helm's empty slot from its choice list, as the first test does.
    void wearHelm()
    {
        // The same button serves both states of the position: empty, it opens the choice list;
        // worn, it opens the piece's description, which is how the level-up test reaches its
        // window.
        tapOrFail("EquipBuildWindow/equipPos_1btn");
        ASSERT_TRUE(player().waitFor("EquipSelectLiteCell/equipButton", kWindowSeconds));
        player().wait(0.5);
        tapOrFail("EquipSelectLiteCell/equipButton");
        // Waits for the model and not for the screen: the step is done when position 1 of soldier
        // type 1 holds a piece.
        ASSERT_TRUE(player().runUntil(
            [&] {
                // `count` is asked before `at`, because `at` throws for a missing key. The last
                // term also turns down a position that is there but still empty.
                EquipWear* slots = EquipController::getInstance()->getEquipBySoldierType(1);
                return slots && slots->slots.count(1) == 1 && slots->slots.at(1);
            },
            kReplySeconds));
        player().wait(1);
    }
};

TEST_F(ForgeJourney, AnEmptySlotIsFilledFromItsChoiceAndItsBonusShows)
{
    enterCity();
    openForge();
    EXPECT_EQ(textOf("EquipBuildCell/attrNum_1"), "+0.00%") << "nothing worn yet";
    // Read before the piece is put on, since the request checked below must name this very piece.
    const int helm = pieceIdOf(kHelm);
    ASSERT_NE(helm, 0);

    wearHelm();
    const std::optional<DceEquipWear> sent = server().last<DceEquipWear>(EquipWearOp::Wear);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->soldier(), 1);
    ASSERT_EQ(sent->equipid_size(), 6);
    // The request carries all six positions at once, not just the changed one: position 1 comes
    // first, and 0 marks a position left empty.
    EXPECT_EQ(std::vector<int>(sent->equipid().begin(), sent->equipid().end()),
              (std::vector<int>{helm, 0, 0, 0, 0, 0}));
    EXPECT_EQ(player().find("EquipSelectLite"), nullptr) << "the choice closes as it sends";
    EXPECT_EQ(textOf("EquipBuildWindow/equipPos_1/RVLabel"), "lv.1");
    // The effect's value counts hundredths of a percent, so 300 reads as 3.00%.
    EXPECT_EQ(textOf("EquipBuildCell/attrNum_1"), "+3.00%") << "500001 gives effect 14, 300";
    shot("worn");
}

TEST_F(ForgeJourney, AWornPieceRisesByAnExperienceItem)
{
    enterCity();
    openForge();
    // Each test begins with the helm off, so this one has to wear it before there is a piece to
    // level up.
    wearHelm();
    tapOrFail("EquipBuildWindow/equipPos_1btn");
    ASSERT_TRUE(player().waitFor("EquipDescWindow/levelUpButton", kWindowSeconds));
    player().wait(0.5);
    tapOrFail("EquipDescWindow/levelUpButton");
    ASSERT_TRUE(player().waitFor("EquipLevelUpWindow/levelupButton", kWindowSeconds));
    player().wait(1);
    // Kept for the end of the test, where the window itself is asked whether its selection was
    // emptied.
    auto* page = dynamic_cast<EquipLevelUpWindow*>(player().find("EquipLevelUpWindow"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textOf("EquipLevelUpWindow/m_expTxt"), "0 / 200");

    // The item units come first; the first row is one whetstone.
    const std::vector<engine::Node*> rows =
        host::findVisible(engine::Director::getInstance().getRunningScene(), "EquipLevelUpWindow/EquipSellCell/cellbg");
    ASSERT_FALSE(rows.empty());
    // The tap goes 40 units right of and above the corner of the row's box on the screen, which
    // puts it inside the row without needing a name for a button there.
    player().tapAt(host::screenBox(*rows.front()).origin + engine::Vec2(40, 40));
    player().wait(0.5);
    // Picking an item sends nothing yet: the gain stands in brackets beside the 0 that the piece
    // really has.
    EXPECT_EQ(textOf("EquipLevelUpWindow/m_expTxt"), "0(+100) / 200");
    auto* preview = dynamic_cast<engine::Scale9Sprite*>(player().find("EquipLevelUpWindow/m_expBarAdd"));
    ASSERT_NE(preview, nullptr);
    // The bar is scaled by the share of the level that the pick would fill: 100 of 200 gives 0.5.
    EXPECT_FLOAT_EQ(preview->getScaleX(), 0.5F);
    shot("picked");

    tapOrFail("EquipLevelUpWindow/levelupButton");
    // Waits until the sandbox has received the request. The reply comes later and is waited for
    // separately, through the text it changes.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceEquipUp>() == 1; }, kReplySeconds));
    const std::optional<DceEquipUp> sent = server().last<DceEquipUp>();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->equipid(), pieceIdOf(kHelm));
    // One tap on the row picks one unit, so the list holds the item's id once. The list of pieces
    // to consume stays empty, as no piece was picked.
    EXPECT_EQ(std::vector<int>(sent->itemlist().begin(), sent->itemlist().end()), std::vector<int>{kWhetstone});
    EXPECT_EQ(sent->equiplist_size(), 0);
    // The preview in brackets must turn into plain experience, 100 of 200. If it does not in time,
    // the message shows the text that stood there last.
    ASSERT_TRUE(player().runUntil([&] { return textOf("EquipLevelUpWindow/m_expTxt") == "100 / 200"; }, kReplySeconds))
        << textOf("EquipLevelUpWindow/m_expTxt");
    // A spent item must not stay picked, or the next level-up would start from a selection the
    // player no longer has.
    EXPECT_EQ(page->getSelected()->count(), 0U);
    shot("levelled");
}

TEST_F(ForgeJourney, PiecesOfOneQualityAreSoldFromTheStore)
{
    enterCity();
    openForge();
    tapOrFail("EquipBuildWindow/m_equipStoreButton");
    ASSERT_TRUE(player().waitFor("EquipStoreWindow/tab1", kWindowSeconds));
    player().wait(1);
    auto* store = dynamic_cast<EquipStoreWindow*>(player().find("EquipStoreWindow"));
    ASSERT_NE(store, nullptr);
    // The button belongs to the city's main screen, not to the store window, yet while the store
    // is open it switches the store to sale mode.
    tapOrFail("UIMainScence/topRightButton");
    player().wait(0.5);
    ASSERT_TRUE(store->isSaleMode());

    // Picks the pieces of quality 2 together, so no single piece has to be tapped. The price that
    // follows shows what was picked.
    tapOrFail("EquipStoreWindow/m_btn_quality2");
    player().wait(0.5);
    // Of the veteran's pieces only the helm is of quality 2: level 1's "worthSil2" is 300.
    EXPECT_EQ(textOf("EquipStoreWindow/m_totalPrice"), "300");
    // The silver and the helm's id are both read before the sale: afterwards the id can no longer
    // be looked up, and the silver is compared with this amount.
    const int64_t silver = WorldData::shared()->resources.silver;
    const int helm = pieceIdOf(kHelm);
    tapOrFail("EquipStoreWindow/sellButton");
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceEquipUp>() == 1; }, kReplySeconds));
    const std::optional<DceEquipUp> sent = server().last<DceEquipUp>();
    ASSERT_TRUE(sent.has_value());
    // A sale travels in the same message as a level-up. The field that names the piece to raise
    // there holds the operation's code here, and the pieces to sell are in the list.
    EXPECT_EQ(sent->equipid(), EquipUpOp::Sell);
    ASSERT_EQ(sent->equiplist_size(), 1);
    EXPECT_EQ(sent->equiplist(0), helm);
    // The notice marks the moment the reply was handled, so the checks of the price, the model and
    // the list below need no wait of their own.
    ASSERT_TRUE(player().runUntil([&] { return showsText("Equipment sold for 300 silver."); }, kReplySeconds));
    EXPECT_EQ(textOf("EquipStoreWindow/m_totalPrice"), "0");
    EXPECT_EQ(pieceIdOf(kHelm), 0) << "the sold piece is gone";
    // The window keeps a list of its own beside the controller's map, so a piece that left the map
    // could still be shown.
    for (size_t i = 0; i < store->getShownList()->count(); ++i) {
        EXPECT_NE(store->getShownList()->objectAt<EquipStructure>(i)->equip.type(), kHelm);
    }
    // The new amount of silver is waited for on its own, so the test does not depend on its
    // arriving together with the notice.
    ASSERT_TRUE(
        player().runUntil([&] { return WorldData::shared()->resources.silver == silver + 300; }, kReplySeconds));
    shot("sold");
}

TEST_F(ForgeJourney, AFreeDrawOpensItsChestAndShowsThePiece)
{
    enterCity();
    tapRingButton(kForge, "m_btn3");
    ASSERT_TRUE(player().waitFor("EquipActWindow/m_getEquipButton1", kWindowSeconds));
    // The window's state is asked from the server. The count of free draws is read after this
    // request and a second's wait.
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceEquipGain>(EquipGainOp::State) >= 1; }, kReplySeconds));
    player().wait(1);
    EXPECT_EQ(textOf("EquipActWindow/m_freeLabel1"), "Free today: 5/5");
    shot("draw");

    tapOrFail("EquipActWindow/m_getEquipButton1");
    // Counted by operation, because the state requests use the same message and would otherwise be
    // counted as draws.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceEquipGain>(EquipGainOp::Draw) == 1; }, kReplySeconds));
    const std::optional<DceEquipGain> sent = server().last<DceEquipGain>(EquipGainOp::Draw);
    ASSERT_TRUE(sent.has_value());
    // The first button asks for kind 1 and a single draw.
    EXPECT_EQ(sent->index(), 1);
    EXPECT_EQ(sent->count(), 1);
    ASSERT_TRUE(player().waitFor("EquipActSingleGet/m_sureButton", kReplySeconds));
    player().wait(1);
    // The controller keeps the server's reply here. The draw's outcome is not known beforehand, so
    // the test takes the piece from the reply and checks that the window shows that one.
    const DseEquipGain& reply = EquipController::getInstance()->gainInfo;
    ASSERT_EQ(reply.rewardlist_size(), 1);
    const int drawn = reply.rewardlist(0).item(0).id();
    // The piece's id, written as text, is the key of its name in the language table.
    EXPECT_EQ(textOf("EquipActSingleGet/m_equipName"),
              RegionalController::shared()->getLangForKey(std::to_string(drawn)));
    shot("drawn");

    tapOrFail("EquipActSingleGet/m_sureButton");
    // The sure button must also close the result window, or it would stay over the forge.
    ASSERT_TRUE(player().runUntil([&] { return player().find("EquipActSingleGet") == nullptr; }, kWindowSeconds));
}

} // namespace
} // namespace journey
