// The item-use windows in the running game on the sandbox, by real taps: the HUD's wood bar opens the wood goods
// and a bought one fills the stores; a march's speed-up page lists the march speed-ups and an owned one speeds it
// up; the ring's speed-up picker waits for the new end of a short item and closes at once for a long one.
#include "CityTaps.h"

#include "controller/city/ShopItemNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "scene/world/NewBaseTileInfo.h"
#include "scene/world/ScoutPanel.h"
#include "scene/world/TroopInfoWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/items/PropSpeedupWindow.h"
#include "view/popup/items/UseCDToolWindow.h"
#include "view/popup/items/UseResToolWindow.h"

#include "DceBaseModify.pb.h"
#include "DceBuy.pb.h"
#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace journey {
namespace {

// Two families of ids run through these tests. A goods id such as this one names a row of a list
// and travels as the purchase's shopid. An item id such as kWoodItem or kMarchSpeedUp names what
// lies in the bag and travels as itemid. One thing can have both: the march speed-up is row 800061
// in the list and item 200450 in the bag.
constexpr int kWoodGoods = 800013;
constexpr int kFoodGoods = 800011;
constexpr int kWoodItem = 200310;
constexpr int kMarchSpeedUp = 200450;
constexpr int kMarchSpeedUpGoods = 800061;
constexpr int kLumberYard = 413000103;
constexpr int kMinuteSpeedUp = 200401;
constexpr int kEightHourSpeedUp = 200404;
// Comes to 12014, added to the player's own city grid to place the rival, so the target moves with
// the player's city.
constexpr int32_t kRivalOffset = 6 + 8 * 1501;
constexpr double kUntilIntakeSeconds = 60;
// How long a panel is given to finish growing before its buttons are tapped.
constexpr double kPanelSeconds = 0.6;

class ItemUseJourney : public CityTapsJourney {
protected:
    ItemUseJourney() : CityTapsJourney("veteran", "Quartermaster") {}

    /// The row of a list whose entry is the goods, found among the rows on the screen.
    template <class Row>
    Row* rowOf(int goodsId)
    {
        // Polls the whole scene tree, because the rows appear some frames after their window. The
        // result is null when kWindowSeconds pass without a match, so callers hand it to
        // tapButtonOf, which asserts on it, or check it themselves.
        Row* found = nullptr;
        player().runUntil(
            [&] {
                // Cleared on each poll, so that a row seen in an earlier pass and since taken off
                // the scene cannot be returned.
                found = nullptr;
                // A std::function rather than a plain lambda, since the walk has to call itself by
                // name. The return below leaves one level of the recursion; the levels above go on
                // with their other children, so if two branches hold a matching row the later one
                // wins.
                std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
                    for (engine::Node* child : node->getChildren()) {
                        if (auto* row = dynamic_cast<Row*>(child); row && row->getGoodsId() == goodsId) {
                            found = row;
                            return;
                        }
                        walk(child);
                    }
                };
                walk(player().scene());
                return found != nullptr;
            },
            kWindowSeconds);
        // The pointer owns nothing. A caller that takes the row off its list and still reads it
        // has to hold a reference of its own.
        return found;
    }

    // Finds the button by node name anywhere below the row, so the caller need not know how the
    // row nests it. A failed assertion in here ends this helper and not the test that called it;
    // the test then fails at its next wait.
    void tapButtonOf(engine::Node* row, const char* name)
    {
        // Catches a rowOf that timed out, before the walk dereferences the row.
        ASSERT_NE(row, nullptr);
        engine::Node* button = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                if (child->getName() == name) {
                    button = child;
                    return;
                }
                walk(child);
            }
        };
        walk(row);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        // A tap at a point on the screen goes through the game's own touch handling, so a button
        // covered by another panel would not answer as it does for a player in the clear.
        player().tapAt(middleOf(*button));
    }

    // The server's side of the balance, to set against the game's own figure in WorldData. It is 0
    // when the sandbox has no player of that name.
    int64_t sandboxWood()
    {
        int64_t wood = 0;
        server().withWorld([&](sandbox::World& world) {
            for (auto& [uid, p] : world.players) {
                if (p.name == "Quartermaster") {
                    wood = p.resource(sandbox::Resource::Wood);
                }
            }
        });
        return wood;
    }

    /// Gives the player items on both sides, as a pushed backpack would.
    void hold(int itemId, int count)
    {
        // The sandbox's bag is changed inside withWorld, and the game's count is set separately
        // below. Both must agree: the windows read the game's count, while the sandbox answers
        // from its bag.
        server().withWorld([&](sandbox::World& world) {
            for (auto& [uid, p] : world.players) {
                if (p.name != "Quartermaster") {
                    continue;
                }
                // The old entry goes first, so the count is set and not added: holding 2 after
                // holding 3 leaves one entry of 2.
                std::erase_if(p.bag, [&](const sandbox::BagItem& held) { return held.id == itemId; });
                p.bag.push_back({itemId, count});
            }
        });
        ToolNewManager::getInstance()->getToolInfoByIdHandle(itemId)->setItemCount(count);
    }
};

// Follows one purchase from the tap to the stores: the row's button raises a question, the yes
// sends a single DceBuy, and the wood then has to grow both in the sandbox and in the game.
TEST_F(ItemUseJourney, TheWoodBarOpensTheWoodGoodsAndABoughtOneFillsTheStores)
{
    enterCity();
    ASSERT_TRUE(player().tap("UIMainScence/m_woodBarNode"));
    ASSERT_TRUE(player().waitFor("UseResToolWindow", kWindowSeconds));
    auto* window = dynamic_cast<UseResToolWindow*>(player().find("UseResToolWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getKind(), res_tool::kWood);
    // Both directions are checked, since a list that ignored its kind and showed all goods would
    // still contain the wood.
    const auto& shown = window->getShownGoods();
    EXPECT_NE(std::find(shown.begin(), shown.end(), kWoodGoods), shown.end()) << "the wood goods are listed";
    EXPECT_EQ(std::find(shown.begin(), shown.end(), kFoodGoods), shown.end()) << "and not the food";
    shot("wood-goods");

    auto* row = rowOf<UseResourceToolCells>(kWoodGoods);
    tapButtonOf(row, "m_buyBtn");
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds)) << "the purchase is confirmed first";
    // Checked while the question is open: the tap on the row must not have sent the purchase yet.
    EXPECT_EQ(server().count<DceBuy>(), 0U);
    // Both balances are taken before the yes, as the later checks compare against them.
    const int64_t wood = WorldData::shared()->resources.wood;
    const int64_t held = sandboxWood();
    // The panel grows in before its button can be met.
    player().wait(kPanelSeconds);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    // The count is polled because the request leaves some frames after the tap.
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBuy>() == 1; }, kReplySeconds));
    const auto sent = server().last<DceBuy>();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->type(), BuyOp::ResourceItemRanged) << "item " << kWoodItem << " is of the ranged kind";
    EXPECT_EQ(sent->shopid(), kWoodGoods);
    EXPECT_EQ(sent->shopcnt(), 1);
    ASSERT_TRUE(player().runUntil([&] { return WorldData::shared()->resources.wood > wood; }, kReplySeconds))
        << "the wood comes with the resources push";
    // A lower bound and not an exact sum, so wood gained from elsewhere in the meantime does not
    // fail the test.
    EXPECT_GE(sandboxWood(), held + 1000);
    EXPECT_FALSE(row->isWaiting()) << "the answer ends the row's wait";
}

// Guards against a confirmation that reads the goods from the row when the yes comes. By then the
// row may show something else or have left the list, so the purchase must carry what was tapped.
TEST_F(ItemUseJourney, AConfirmedPurchaseBuysTheTappedGoodsAfterTheListWasLaidOutAnew)
{
    enterCity();
    ASSERT_TRUE(player().tap("UIMainScence/m_woodBarNode"));
    ASSERT_TRUE(player().waitFor("UseResToolWindow", kWindowSeconds));
    // The reference keeps the row alive after removeFromParent takes it from its list; the last
    // check still reads it.
    engine::RefPtr<UseResourceToolCells> row(rowOf<UseResourceToolCells>(kWoodGoods));
    tapButtonOf(row.get(), "m_buyBtn");
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    // Under the confirmation the list is laid out anew: the row now shows other goods, and then none at all.
    row->setCellData(res_tool::kFood, kFoodGoods);
    // Now the row differs from the tapped state in both ways: it holds the food goods and has no
    // parent.
    row->removeFromParent();
    player().wait(kPanelSeconds);
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBuy>() == 1; }, kReplySeconds))
        << "the player confirmed a purchase: it goes out";
    const auto sent = server().last<DceBuy>();
    ASSERT_TRUE(sent.has_value());
    // Had the goods been read at the yes, this would be 800011, the food set on the row above.
    EXPECT_EQ(sent->shopid(), kWoodGoods) << "the goods the player tapped, at the price confirmed";
    EXPECT_EQ(sent->type(), BuyOp::ResourceItemRanged);
    EXPECT_FALSE(row->isWaiting()) << "a row out of the list lays no waiting panel";
}

// Rows receive touches that begin outside them, so each must judge a tap by where it ends. The
// test hands one touch to two neighbouring rows and expects a single question.
TEST_F(ItemUseJourney, ATapThatEndsOnTheNextRowsBuyButtonBuysThatRow)
{
    enterCity();
    ASSERT_TRUE(player().tap("UIMainScence/m_woodBarNode"));
    ASSERT_TRUE(player().waitFor("UseResToolWindow", kWindowSeconds));
    // The rows on screen, from the top down.
    std::vector<UseResourceToolCells*> rows;
    // Only running rows are kept, which leaves out cells that are in the tree but not active on
    // the stage.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* row = dynamic_cast<UseResourceToolCells*>(child); row && row->isRunning()) {
                rows.push_back(row);
            }
            walk(child);
        }
    };
    walk(player().find("UseResToolWindow"));
    // The order of children need not be the order on the screen, so the rows are sorted by world
    // height. World y grows upwards, hence the larger y comes first.
    std::sort(rows.begin(), rows.end(), [](engine::Node* a, engine::Node* b) {
        return a->convertToWorldSpace({}).y > b->convertToWorldSpace({}).y;
    });
    // Returns the first match in depth-first order, or null when the subtree has no such button.
    std::function<engine::Node*(engine::Node*)> buyButtonOf = [&](engine::Node* node) -> engine::Node* {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == "m_buyBtn") {
                return child;
            }
            if (engine::Node* inner = buyButtonOf(child)) {
                return inner;
            }
        }
        return nullptr;
    };
    UseResourceToolCells* upper = nullptr;
    UseResourceToolCells* lower = nullptr;
    engine::Node* buy = nullptr;
    // Written as i + 1 < size so that an empty list is skipped; size() - 1 would wrap round, the
    // type being unsigned. The loop stops at the first pair that fits.
    for (size_t i = 0; i + 1 < rows.size() && !upper; ++i) {
        engine::Node* button = buyButtonOf(rows[i]);
        // The parent is checked as well, because a button that is itself visible still does not
        // show when the node around it is hidden.
        if (button && button->isVisible() && button->getParent()->isVisible()) {
            upper = rows[i];
            lower = rows[i + 1];
            buy = button;
        }
    }
    ASSERT_NE(upper, nullptr) << "a row with its buy button above another row";
    // Down in the row below, then up onto the upper row's buy button: 40 points, no more than a tap.
    const engine::Vec2 end = buy->convertToWorldSpace({buy->getContentSize().width / 2, 2});
    // The end lies 2 points above the button's lower edge, so the start falls 38 below that edge.
    // With the edge at y 300 and no scaling, the finger goes down at 262 and up at 302.
    const engine::Vec2 start = end - engine::Vec2(0, 40);
    // The premise of the test: if the upper row reached down to the start, the touch would both
    // begin and end inside it and prove nothing.
    ASSERT_LT(start.y, upper->convertToWorldSpace({}).y) << "the tap begins outside the row it ends on";
    engine::Touch touch(7, start);
    // The handlers are called directly, so that both rows certainly see the same touch whatever
    // the dispatcher would do with it.
    EXPECT_TRUE(upper->onTouchBegan(&touch, nullptr)) << "a touch in the list begins for every row";
    EXPECT_TRUE(lower->onTouchBegan(&touch, nullptr));
    touch.moveTo(end);
    // Both rows get the end of the touch, and the lower one gets it after the upper has acted, so
    // a second question would show up in the count below.
    upper->onTouchEnded(&touch, nullptr);
    lower->onTouchEnded(&touch, nullptr);
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds)) << "the upper row's buy asks first";
    // The wait above is content with one panel or several, so the panels are counted over the
    // whole scene.
    size_t panels = 0;
    std::function<void(engine::Node*)> count = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            panels += dynamic_cast<YesNoPanel*>(child) ? 1 : 0;
            count(child);
        }
    };
    count(player().scene());
    EXPECT_EQ(panels, 1U) << "the row below, where the tap began, does nothing";
    EXPECT_EQ(server().count<DceBuy>(), 0U);
}

// Sends a real scouting march through the scout panel and then speeds it up with an item, since
// the speed-up page needs a march under way in both the game and the sandbox.
TEST_F(ItemUseJourney, AnOwnedMarchSpeedUpSpeedsTheMarchUp)
{
    ASSERT_TRUE(untilSignedIn(kUntilIntakeSeconds));
    int32_t grid = 0;
    server().withWorld([&](sandbox::World& world) {
        for (auto& [uid, p] : world.players) {
            // Silver to pay the scouting cost. The rival is added after this loop, so he is not
            // touched by it.
            p.resource(sandbox::Resource::Silver) = 50000;
            grid = p.cityGrid + kRivalOffset;
        }
        // Indexing the map creates the rival when he is not there yet. He is placed on the grid
        // worked out in the loop, so the scouts have a city to reach.
        sandbox::Player& rival = world.players["rival-1"];
        rival.uid = "rival-1";
        rival.name = "Aldric";
        rival.level = 9;
        rival.cityGrid = grid;
    });
    // The panel is built from a hand-made city record in place of a tap on the map. Its grid and
    // owner match the rival put into the sandbox, which has to find the same target.
    WorldCityInfo city;
    city.cityIndex = static_cast<uint32_t>(grid);
    city.mainIndex = grid;
    city.type = WORLD_CITY_BIG;
    city.ownerName = "Aldric";
    PopupWindowManager::getInstance()->addPopupView(ScoutPanel::create(city), false, true, nullptr);
    ASSERT_TRUE(player().waitFor("ScoutPanel/m_cost", 5)) << "the cost shows once the sandbox named it";
    ASSERT_TRUE(player().tap("ScoutPanel/m_btnScout"));
    std::string scouts;
    // The march's id is given by the server, so it is found by what is known beforehand: the march
    // type and the target grid. The id is copied, as the map may change in later frames.
    ASSERT_TRUE(player().runUntil(
        [&] {
            for (const auto& [id, march] : WorldNewManager::getInstance()->marches) {
                if (march.marchType == MarchType::Scout && march.targetIndex == grid) {
                    scouts = id;
                }
            }
            return !scouts.empty();
        },
        kReplySeconds));
    // Two are held so that one use leaves a count of 1, which tells one spent item from a stack
    // that vanished.
    hold(kMarchSpeedUp, 2);

    TroopInfoWindow* panel = TroopInfoWindow::create(scouts);
    ASSERT_NE(panel, nullptr);
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    panel->setPosition({screen.width / 2, screen.height / 2});
    player().scene()->addChild(panel);
    player().wait(0.5);
    ASSERT_NE(panel->getButton(4), nullptr);
    player().tapAt(middleOf(*panel->getButton(4)));
    ASSERT_TRUE(player().waitFor("UseCDToolWindow", kWindowSeconds)) << "the speed-up page opens";
    auto* page = dynamic_cast<UseCDToolWindow*>(player().find("UseCDToolWindow"));
    ASSERT_NE(page, nullptr);
    // Follows each row from its goods to the shop's record and on to the item, whose type2 tells
    // the kind of speed-up. An empty list would pass this loop, but then the search for the row
    // below finds nothing.
    for (int goods : page->getShownEntries()) {
        EXPECT_EQ(
            ToolNewManager::getInstance()
                ->getToolInfoByIdHandle(ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goods).shopItemId)
                ->type2,
            2)
            << "only march speed-ups: goods " << goods;
    }
    shot("march-speed-ups");
    player().wait(kPanelSeconds);

    // Copied before the item is used, as the end to be beaten.
    const int32_t end = WorldNewManager::getInstance()->marches.at(scouts).endTime;
    // The row is sought by its goods id, while the request below has to name the item id 200450.
    tapButtonOf(rowOf<UseToolCells>(kMarchSpeedUpGoods), "m_useBtn");
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::SpeedUpWithItem) == 1; }, kReplySeconds));
    const auto sent = server().last<DceWorldOpt>(WorldOp::SpeedUpWithItem);
    ASSERT_TRUE(sent.has_value());
    // The game keys its marches by text and the message carries a number, so the number is turned
    // into text for the comparison.
    EXPECT_EQ(std::to_string(sent->marchid()), scouts);
    EXPECT_EQ(sent->itemid(), kMarchSpeedUp);
    EXPECT_EQ(ToolNewManager::getInstance()->getToolInfoByIdHandle(kMarchSpeedUp)->getCNT(), 1) << "one used";
    EXPECT_TRUE(player().runUntil(
        [&] {
            // Looked up anew on each poll, for the push may replace the record. A march that has
            // left the map does not count as sped up.
            const auto& marches = WorldNewManager::getInstance()->marches;
            const auto found = marches.find(scouts);
            return found != marches.end() && found->second.endTime < end;
        },
        kReplySeconds))
        << "the march arrives sooner";
}

// Plays the picker's two branches on one upgrade of the lumber yard. An item shorter than the time
// left sends SpeedUpWithItem and waits for the new end; one that covers the rest sends SpeedUpFree
// with the item and closes the picker. The sandbox is stalled around each confirm, so what is seen
// comes from the game alone.
TEST_F(ItemUseJourney, TheRingsSpeedUpPickerWaitsForAShortItemAndClosesForALongOne)
{
    enterCity();
    tapRingButton(kLumberYard, "m_btn1");
    ASSERT_TRUE(player().waitFor("BuildLevelUpWindow/m_upBtn", kWindowSeconds));
    ASSERT_TRUE(player().tap("BuildLevelUpWindow/m_upBtn"));
    // The question does not come up in every state, so it gets one second and is answered only if
    // it appears.
    if (player().waitFor("DialogComfirmWindow/m_btnOk", 1)) {
        ASSERT_TRUE(player().tap("DialogComfirmWindow/m_btnOk"));
    }
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::Upgrade) == 1; }, kReplySeconds));
    player().wait(1);

    // Three short items, so that one use does not empty the slot, and one long item for the second
    // half.
    hold(kMinuteSpeedUp, 3);
    hold(kEightHourSpeedUp, 1);
    tapRingButton(kLumberYard, "m_btn5", 1);
    ASSERT_TRUE(player().waitFor("PropSpeedupWindow", kWindowSeconds)) << "the ring offers the owned speed-ups";
    auto* picker = dynamic_cast<PropSpeedupWindow*>(player().find("PropSpeedupWindow"));
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->getEntries().empty());
    EXPECT_EQ(picker->getSelected(), 0);
    shot("picker");

    // Points into the game's queues and is read again after the speed-up, so the later comparison
    // sees the updated record. The old end is copied separately.
    const stackInfo* queue = nullptr;
    for (const auto& [key, record] : WorldData::shared()->queues) {
        if (record.key == std::to_string(kLumberYard)) {
            queue = &record;
        }
    }
    ASSERT_NE(queue, nullptr);
    const int end = queue->updateTime;
    // An entry can be negative; its magnitude is the item id, hence the abs wherever an entry is
    // looked up.
    const int first = std::abs(picker->getEntries().front());
    // The third parameter is the time the item takes off, set against the seconds left. With an
    // end of 5000 and a clock at 4700, an item of 60 passes and one of 300 would not, as it would
    // finish the job.
    ASSERT_LT(ToolNewManager::getInstance()->getToolInfoByIdHandle(first)->paraValues[2],
              end - WorldData::shared()->getWorldTime())
        << "the first slot is a short item";
    // The sandbox's answer would come within the frames of the tap itself: it is held until the wait has been seen.
    server().stall();
    ASSERT_TRUE(player().tap("PropSpeedupWindow/m_confirmBtn"));
    player().wait(kPanelSeconds);
    EXPECT_TRUE(picker->isWaiting()) << "a short item waits for the new end";
    // The held answer goes out now, and it is what ends the picker's wait.
    server().resume();
    ASSERT_TRUE(player().runUntil([&] { return !picker->isWaiting(); }, kReplySeconds)) << "the new end came";
    EXPECT_EQ(server().count<DceBaseModify>(BaseOp::SpeedUpWithItem), 1U);
    EXPECT_LT(queue->updateTime, end) << "the bar's end moved";
    ASSERT_TRUE(player().find("PropSpeedupWindow")) << "the picker stays for the next item";

    // The longest item, at the end of the strip, finishes the job: the picker closes as the speed-up is sent.
    const auto& entries = picker->getEntries();
    // A linear scan for the largest time; the strict comparison keeps the first of equals. The
    // index is also the slot's place in the strip.
    int longest = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (ToolNewManager::getInstance()->getToolInfoByIdHandle(std::abs(entries[i]))->paraValues[2] >
            ToolNewManager::getInstance()->getToolInfoByIdHandle(std::abs(entries[longest]))->paraValues[2]) {
            longest = static_cast<int>(i);
        }
    }
    // Scrolled by the right arrow until the longest item's slot shows whole in the strip.
    const float slotCentre = (static_cast<float>(longest) + 0.5F) * PropSpeedupWindow::kSlotWidth;
    const float shownWidth = picker->getStrip()->getViewSize().width;
    // Bounded by the number of entries, so a strip that does not scroll cannot hang the test; the
    // selection check below then fails.
    for (size_t i = 0; i < entries.size(); ++i) {
        // Tests the slot's right edge against the width shown. With slots of 100, a view of 400
        // and the longest at index 4, the centre is 450 and the edge 500: too far at offset 0,
        // just whole at offset -100.
        if (slotCentre + picker->getStrip()->getContentOffset().x + PropSpeedupWindow::kSlotWidth / 2 <= shownWidth) {
            break;
        }
        ASSERT_TRUE(player().tap("PropSpeedupWindow/m_arrowRight"));
        // The scroll has to come to rest, or the next pass would read an offset in mid-movement.
        player().wait(0.5);
    }
    // The slot's centre is measured in the scrolled container, so converting from there brings the
    // current scroll into the tapped point.
    engine::Node* container = picker->getStrip()->getContainer();
    player().tapAt(container->convertToWorldSpace({slotCentre, PropSpeedupWindow::kSlotCentreY}));
    ASSERT_EQ(picker->getSelected(), longest);
    // The sandbox's answer, which also closes the picker once the job has ended, is held until the picker is seen
    // gone.
    server().stall();
    ASSERT_TRUE(player().tap("PropSpeedupWindow/m_confirmBtn"));
    EXPECT_TRUE(player().runUntil([&] { return player().find("PropSpeedupWindow") == nullptr; }, kWindowSeconds))
        << "an item that finishes the job closes the picker at once";
    // Released after the picker is gone; the request it had sent is then looked for in the
    // server's count.
    server().resume();
    // An item that finishes the job goes as the free speed-up carrying the item.
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceBaseModify>(BaseOp::SpeedUpFree) == 1; }, kReplySeconds));
    EXPECT_EQ(server().last<DceBaseModify>(BaseOp::SpeedUpFree)->itemid(), kEightHourSpeedUp);
}

} // namespace
} // namespace journey
