// The rules of the item-use windows against small tables: which speed-up goods a queue or a march lists, the order
// of the picker's slots, how an opened chest adds up equal rewards, what a row of its contents draws, and the tutorial
// taking the chest.
#include "../../../controller/ItemFixture.h"

#include "DceBaseModify.pb.h"
#include "DceBuy.pb.h"
#include "DceUseItem.pb.h"
#include "DceWorldOpt.pb.h"
#include "DseBuy.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "event/DataManager.h"

#include "controller/guide/InstructController.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/items/PropSpeedupWindow.h"
#include "view/popup/items/UseCDToolWindow.h"
#include "view/popup/items/UseChestWindow.h"
#include "view/popup/items/UseToolWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Speed-ups of every queue (type2 1) and of marches (type2 2), saving "para3" seconds.
constexpr const char* kSpeedUps = R"(<Group name="items">
  <r id="200401" type="2" type2="1" order="5" name="n" para3="300" price="1"/>
  <r id="200402" type="2" type2="1" order="2" name="n" para3="600" price="4"/>
  <r id="200403" type="2" type2="1" order="3" name="n" para3="5000" price="40"/>
  <r id="200404" type="2" type2="1" order="4" name="n" para3="8000" price="300"/>
  <r id="200405" type="2" type2="1" order="1" name="n" para3="9000" price="0"/>
  <r id="200450" type="2" type2="2" order="1" name="n" para3="300" price="30"/>
  <r id="200220" type="2" type2="2" order="2" name="n" para3="5000" price="100"/>
  <r id="200005" type="1" type2="0" name="n" price="100"/>
  <r id="200350" type="3" type2="11" name="n" para1="100"/>
  <r id="200351" type="3" type2="11" name="n" para1="500" price="50"/>
  <r id="200352" type="3" type2="11" name="n" para1="900"/>
</Group>)";

// Two of the speed-ups are sold also by the pack: a pack is goods of its own, and has a row of its own.
constexpr const char* kSpeedUpGoods = R"(<Group name="ShopItem">
  <r id="800001" shopItemID="200401" number="1" price="1" isUse="1" type="2"/>
  <r id="800002" shopItemID="200402" number="1" price="4" isUse="1" type="2"/>
  <r id="800042" shopItemID="200402" number="5" price="18" isUse="1" type="2"/>
  <r id="800005" shopItemID="200405" number="1" price="0" isUse="1" type="2"/>
  <r id="800003" shopItemID="200403" number="1" price="40" isUse="1" type="2"/>
  <r id="800004" shopItemID="200404" number="1" price="300" isUse="1" type="2"/>
  <r id="800061" shopItemID="200450" number="1" price="30" isUse="1" type="2"/>
  <r id="800062" shopItemID="200220" number="1" price="100" isUse="1" type="2"/>
  <r id="800064" shopItemID="200450" number="5" price="120" isUse="1" type="2"/>
  <r id="800092" shopItemID="200350" number="1" price="0" isUse="1" type="3" type2="11"/>
  <r id="800091" shopItemID="200351" number="1" price="50" isUse="1" type="3" type2="11"/>
  <r id="800093" shopItemID="200352" number="1" price="0" isUse="1" type="3" type2="11"/>
  <r id="800095" shopItemID="200005" number="1" price="100" isUse="1" type="1"/>
</Group>)";

// The queue the tests open the speed-up window on: it serves both as the index into WorldData's
// queues and as the kind handed to UseCDToolWindow, where the march and item tests pass a cd_tool
// mode instead.
constexpr int kTrainingQueue = 3;
// Seconds left on the queue and on the marches. The value lies between the 600 and the 5000 of the
// speed-up table, so 200401 and 200402 are short of it and the other three queue speed-ups
// overshoot.
constexpr int kRemaining = 1000;
// The march's key in WorldNewManager's map and the key its windows are opened with. It must read
// as a number, since the speed-up request carries it as marchid 77.
constexpr const char* kMarch = "77";

// Gives each test the same two tables, the two small layouts and one running queue. Marches are
// not set up here: a test that needs one writes it into WorldNewManager's map under kMarch.
class ItemUseWindowsTest : public testing_items::ItemTest {
protected:
    // The base fixture comes first, then the tables, and only then the purge, so that tool data
    // read afterwards is built from these rows and not from what an earlier test left behind.
    void SetUp() override
    {
        ItemTest::SetUp();
        loadTable(kSpeedUps);
        loadTable(kSpeedUpGoods);
        ToolNewManager::purgeToolData();
        // The node names are those the tests look up again. The list's 610 by 600 stands at the
        // origin with its anchor at its lower corner, so a change of its height alone leaves its
        // position as it was.
        writeLayout("CoolDdownItemWindow", R"(<layout>
  <node name="m_progressBarNode" size="10 10"><panel name="m_bar" size="100 10"/></node>
  <node name="m_infoList" at="0 0" anchor="0 0" size="610 600"/>
</layout>)");
        writeLayout("UseToolWindowItemEx", R"(<layout size="610 140">
  <button name="m_useBtn" size="100 40" on="onClickUseBtn"/>
  <node name="m_buyNode" size="0 0"><button name="m_buyBtn" size="100 40" on="onClickBuyBtn"/></node>
</layout>)");
        // The queue began 500 seconds ago and ends in 1000, so it is still running when a window
        // opens on it. A test that needs an ended queue moves updateTime into the past itself.
        stackInfo& queue = WorldData::shared()->queues[kTrainingQueue];
        queue.type = 1;
        queue.startTime = WorldData::shared()->getWorldTime() - 500;
        queue.updateTime = WorldData::shared()->getWorldTime() + kRemaining;
    }

    void TearDown() override
    {
        // The map belongs to a manager that outlives the test, so a march left in it would still
        // be there for the next one.
        WorldNewManager::getInstance()->marches.clear();
        ItemTest::TearDown();
    }

    // Writes the count straight into the item record without any purchase or message. A count of 0
    // takes the item away again, which the tests use to undo an earlier case.
    static void own(int id, int count) { item(id).setItemCount(count); }
};

// With 1000 seconds left, 300 and 600 are short and their goods 800001, 800002 and 800042 are
// listed. Of those that overshoot only one shows: 200405 is first by order but has price 0, so
// unowned it is passed over, 200403 follows and 200404 stays hidden. The goods then appear in the
// order of the goods table, not by the items' order.
TEST_F(ItemUseWindowsTest, AQueueListsTheOwnedTheShortBuyableAndTheFirstBuyableThatOvershoots)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> owned;
        std::vector<int> shown;
    };
    // In the last case the owned 200405 has order 1 and so comes before 200403. It can be used
    // although it cannot be bought, and its goods 800005 take the place of 800003.
    const Case cases[] = {
        {"nothing owned: the short ones, the pack among them, and the first that overshoots",
         {},
         {800001, 800002, 800042, 800003}},
        {"an owned short one changes nothing", {{200401, 2}}, {800001, 800002, 800042, 800003}},
        {"an owned one that overshoots, before them, hides the buyable ones that do",
         {{200405, 1}},
         {800001, 800002, 800042, 800005}},
    };
    for (const Case& c : cases) {
        // Counts live in the shared item records and last from case to case, so all five are set
        // to nothing before the case's own are given.
        for (int id : {200401, 200402, 200403, 200404, 200405}) {
            own(id, 0);
        }
        for (const auto& [id, count] : c.owned) {
            own(id, count);
        }
        // A new window for each case, opened after the counts are set, so that its list is made
        // from them.
        UseCDToolWindow* window = UseCDToolWindow::create("10700001", kTrainingQueue);
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_EQ(window->getShownEntries(), c.shown) << c.what << " (in the table's order)";
        // 600 is the longest saving that still fits into the 1000 seconds left. The 5000 of the
        // listed 800003 does not count towards it here, unlike in a march's window.
        EXPECT_EQ(window->getLongestShortTime(), 600) << c.what;
    }
}

// Only the two type2 2 speed-ups belong to a march. 200450 is sold as 800061 and as the pack
// 800064, and 200220 as 800062, which makes three rows, and the queue's five speed-ups bring none.
TEST_F(ItemUseWindowsTest, AMarchListsEveryMarchSpeedUpAndRebuildsWhileOneOvershootsUnowned)
{
    // The reference points into the manager's map, so changing march later in the test changes the
    // record that the second window is opened on.
    MarchInfo& march = WorldNewManager::getInstance()->marches[kMarch];
    march.uuid = kMarch;
    march.startTime = static_cast<int32_t>(WorldNewManager::getTime()) - 100;
    march.endTime = static_cast<int32_t>(WorldNewManager::getTime()) + kRemaining;
    UseCDToolWindow* window = UseCDToolWindow::create(kMarch, cd_tool::kMarchMode);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getShownEntries(), (std::vector<int>{800061, 800062, 800064}))
        << "only march speed-ups, all buyable, the pack too, in the table's order";
    // 200220 saves 5000 of the 1000 seconds left and nobody owns it. In this mode it is taken into
    // the threshold, which therefore reaches at least the remaining time and not just the 300 of
    // 200450.
    EXPECT_GE(window->getLongestShortTime(), kRemaining) << "the overshooting one raises the threshold";
    EXPECT_EQ(window->getTotalTime(), kRemaining + 100);

    // A window without a bar gives -1, a scale no expectation below accepts, so a missing bar
    // fails the comparison and is not dereferenced.
    const auto bar = [](const UseCDToolWindow* shown) {
        const engine::Node* drawn = shown->getBar();
        return drawn ? drawn->getScaleX() : -1.0F;
    };
    // 100 of 1100 seconds have passed, so the scale is about 0.09. The tolerance of 0.01 leaves
    // room for the clock to move on between setting the march and drawing the bar.
    EXPECT_NEAR(bar(window), 100.0F / (kRemaining + 100), 0.01F) << "a tenth of the way gone";

    // A march with no length draws its bar full instead of dividing by nothing.
    march.startTime = march.endTime;
    // The march now starts and ends at the same second, so its total is 0 and the share gone
    // cannot be worked out by division.
    UseCDToolWindow* flat = UseCDToolWindow::create(kMarch, cd_tool::kMarchMode);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->getTotalTime(), 0);
    EXPECT_FLOAT_EQ(bar(flat), 1.0F);
}

// Opens one window of each mode and compares the two, so the expected sizes follow from the
// counting window and not from fixed figures. No march is registered under kMarch here, as only
// the layout matters.
TEST_F(ItemUseWindowsTest, TheItemModeHidesTheCountDownAndMakesTheListTallerWhereItStands)
{
    // Asks each child of the window for the named node and takes the first one found. Null means
    // that no child has it, which the ASSERT below turns into a failure before any of the parts is
    // used.
    const auto part = [](const UseCDToolWindow* window, std::string_view name) -> engine::Node* {
        for (engine::Node* root : window->getChildren()) {
            if (engine::Node* found = root->getChildByName(name)) {
                return found;
            }
        }
        return nullptr;
    };
    UseCDToolWindow* counting = UseCDToolWindow::create(kMarch, cd_tool::kMarchMode);
    UseCDToolWindow* items = UseCDToolWindow::create("0", cd_tool::kItemMode);
    ASSERT_TRUE(counting && items);
    engine::Node* countingList = part(counting, "m_infoList");
    engine::Node* itemList = part(items, "m_infoList");
    ASSERT_TRUE(countingList && itemList && part(counting, "m_progressBarNode") && part(items, "m_progressBarNode"));
    EXPECT_TRUE(part(counting, "m_progressBarNode")->isVisible());
    EXPECT_FALSE(part(items, "m_progressBarNode")->isVisible());
    // Where the count-down is hidden the list gains 50 in height, while its width and position
    // stay equal to those of the counting window.
    EXPECT_FLOAT_EQ(itemList->getContentSize().height, countingList->getContentSize().height + 50);
    EXPECT_FLOAT_EQ(itemList->getContentSize().width, countingList->getContentSize().width);
    EXPECT_FLOAT_EQ(itemList->getPositionX(), countingList->getPositionX());
    EXPECT_FLOAT_EQ(itemList->getPositionY(), countingList->getPositionY()) << "the list grows, it does not move";
    // The table inside has to take the new height too, or the added 50 would stay empty.
    EXPECT_FLOAT_EQ(items->getTable()->getViewSize().height, itemList->getContentSize().height);
}

TEST_F(ItemUseWindowsTest, AnItemModeRowBuysTheGoodsThatSellItsItem)
{
    // Item-mode rows stand for items; buying one must name the store goods of that item, not the item id.
    own(200005, 0);
    // Gold well above the price of 100, so that a lack of it cannot be what decides the outcome of
    // the tap.
    WorldData::shared()->playerInfo.gold = 1000;
    UseCDToolWindow* window = UseCDToolWindow::create("0", cd_tool::kItemMode);
    ASSERT_NE(window, nullptr);
    const std::vector<int> shown = window->getShownEntries();
    // The place in the shown list is also the index the table asks for, so the row is found by its
    // item id first. The ASSERT keeps the end position from being turned into an index.
    const auto at = std::find(shown.begin(), shown.end(), 200005);
    ASSERT_NE(at, shown.end());
    auto* row =
        dynamic_cast<UseToolCells*>(window->gridAtIndex(window->getTable(), static_cast<unsigned>(at - shown.begin())));
    ASSERT_NE(row, nullptr);
    // A row is tapped in its list.
    engine::RefPtr<engine::Node> list(engine::Node::create());
    list->addChild(row);
    // The row shows item 200005, while the request must carry 800095, the goods whose shopItemID
    // is 200005. After sending it the row waits for the answer.
    row->dealClickBuy();
    const auto request = lastSent<DceBuy>();
    EXPECT_EQ(request.shopid(), 800095);
    EXPECT_EQ(request.shopcnt(), 1);
    EXPECT_TRUE(row->isWaiting());

    // Refilled with the same goods before the answer, the row still waits, and a second tap buys nothing more.
    const size_t before = sent().size();
    // The same three values the row already shows. A refill like this must not clear the waiting
    // state, or the next tap would send a second purchase.
    row->setCellData(200005, "0", cd_tool::kItemMode);
    EXPECT_TRUE(row->isWaiting());
    row->dealClickBuy();
    EXPECT_EQ(sent().size(), before);
}

// The purchase is sent from a row, the page is then removed, and only afterwards does the reply
// arrive. Using the unit must therefore not depend on the row or its window being there any more.
TEST_F(ItemUseWindowsTest, AUnitBoughtIsUsedEvenWhenThePageClosedBeforeTheReply)
{
    MarchInfo& march = WorldNewManager::getInstance()->marches[kMarch];
    march.uuid = kMarch;
    march.startTime = static_cast<int32_t>(WorldNewManager::getTime()) - 100;
    march.endTime = static_cast<int32_t>(WorldNewManager::getTime()) + kRemaining;
    // The queue gets the key its window is opened with.
    WorldData::shared()->queues[kTrainingQueue].key = "10700001";
    WorldData::shared()->playerInfo.gold = 1000;
    // The two kinds differ in the request that follows the reply: a march is sped up through
    // DceWorldOpt, a queue through DceBaseModify.
    struct Case {
        const char* key;
        int kind;
        int goods;
        int item;
    };
    for (const Case c :
         {Case{kMarch, cd_tool::kMarchMode, 800061, 200450}, Case{"10700001", kTrainingQueue, 800001, 200401}}) {
        // A march row buys from its buy button once the player confirms; one unit owned skips the question.
        own(c.item, c.kind == cd_tool::kMarchMode ? 1 : 0);
        UseCDToolWindow* window = UseCDToolWindow::create(c.key, c.kind);
        ASSERT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        const std::vector<int> shown = window->getShownEntries();
        const auto at = std::find(shown.begin(), shown.end(), c.goods);
        ASSERT_NE(at, shown.end()) << c.goods;
        auto* row = dynamic_cast<UseToolCells*>(
            window->gridAtIndex(window->getTable(), static_cast<unsigned>(at - shown.begin())));
        ASSERT_NE(row, nullptr);
        row->dealClickBuy();
        ASSERT_EQ(lastSent<DceBuy>().shopid(), c.goods);
        // The page goes away between the tap and the reply, and a tenth of a second is run so that
        // the removal is over before the message is handled.
        popups().removePopupView(window, true, true);
        run(0.1F);

        DseBuy reply;
        reply.set_type(1);
        reply.set_ret(0);
        reply.set_shopid(c.goods);
        reply.set_itemid(c.item);
        reply.set_shopcnt(1);
        // The count in the reply is the total after the purchase: the march's 1 owned plus 1
        // bought gives 2, the queue's 0 plus 1 gives 1. One unit is then spent, which leaves 1 and
        // 0.
        reply.set_itemcnt(c.kind == cd_tool::kMarchMode ? 2 : 1);
        // The partial form writes the message without insisting on fields left unset, so only
        // those the handler needs are filled in.
        std::string body = reply.SerializePartialAsString();
        DataManager::HandleMessage(kMessageId<DseBuy>, 0, static_cast<unsigned int>(body.size() + 6), body);
        EXPECT_EQ(item(c.item).getCNT(), c.kind == cd_tool::kMarchMode ? 1 : 0) << "the unit bought is spent";
        if (c.kind == cd_tool::kMarchMode) {
            // The id of the last message is checked before its fields are read, so that the values
            // compared below belong to what the reply set off.
            ASSERT_EQ(sent().back().id, kMessageId<DceWorldOpt>) << "the march is sped up";
            const auto request = lastSent<DceWorldOpt>();
            EXPECT_EQ(request.type(), 26);
            EXPECT_EQ(request.marchid(), 77);
            EXPECT_EQ(request.itemid(), c.item);
        } else {
            ASSERT_EQ(sent().back().id, kMessageId<DceBaseModify>) << "the queue is sped up";
            const auto request = lastSent<DceBaseModify>();
            EXPECT_EQ(request.type(), BaseOp::SpeedUpWithItem);
            EXPECT_EQ(request.itemid(), c.item);
        }
    }
}

// The question stands between tap and purchase, and the row may be refilled or taken out of its
// list in that time. The confirmed purchase has to keep the goods that were tapped, while waiting
// is a matter of the row as it is when the player answers.
TEST_F(ItemUseWindowsTest, AConfirmedPurchaseBuysTheTappedGoodsWhateverTheRowShowsByThen)
{
    MarchInfo& march = WorldNewManager::getInstance()->marches[kMarch];
    march.uuid = kMarch;
    march.startTime = static_cast<int32_t>(WorldNewManager::getTime()) - 100;
    march.endTime = static_cast<int32_t>(WorldNewManager::getTime()) + kRemaining;
    WorldData::shared()->playerInfo.gold = 1000;
    // With a unit owned the march row would skip the question this test is about, so the counts
    // are set to nothing.
    own(200450, 0);
    own(200351, 0);

    // A row of either page, in a list of its own, that can be tapped, refilled and asked whether it waits.
    struct Row {
        engine::RefPtr<engine::Node> node;
        std::function<void()> tapBuy;
        std::function<void(int goods)> refill;
        std::function<bool()> waiting;
    };
    const auto vipRow = [](engine::Node* list) {
        engine::RefPtr<OneToolCells> row(OneToolCells::create(800091, "use.vip", engine::Dictionary::create(), list));
        // Each function holds the row by a counted pointer, so the row outlives its removal from
        // the list and can still be asked whether it waits.
        return Row{row, [row] { row->dealClickBuy(); },
                   [row](int goods) { row->setCellData(goods, "use.vip", engine::Dictionary::create()); },
                   [row] { return row->isWaiting(); }};
    };
    const auto marchRow = [](engine::Node* /*list*/) {
        engine::RefPtr<UseCDToolWindow> window(UseCDToolWindow::create(kMarch, cd_tool::kMarchMode));
        engine::RefPtr<UseToolCells> row(UseToolCells::create(800061, kMarch, cd_tool::kMarchMode, window.get()));
        // The tap's function holds the window as well. The row was made with a plain pointer to
        // it, and the window must live for as long as the row may be tapped.
        return Row{row, [row, window] { row->dealClickBuy(); },
                   [row](int goods) { row->setCellData(goods, kMarch, cd_tool::kMarchMode); },
                   [row] { return row->isWaiting(); }};
    };
    struct Case {
        const char* what;
        std::function<Row(engine::Node*)> make;
        int tapped;
        int refill; // 0: not refilled
        bool dropped;
        bool waits;
        int bought = 0; // the item whose unit the purchase's answer uses, when the test answers it
    };
    // Only the first case ends in waiting. The speed-up row refilled with the pack 800064 does not
    // wait for the purchase of 800061, and a row that has left its list waits on neither page.
    const Case cases[] = {
        {"tool page, refilled in the list", vipRow, 800091, 800093, false, true, 200351},
        {"tool page, refilled and dropped", vipRow, 800091, 800093, true, false},
        {"speed-up page, refilled in the list", marchRow, 800061, 800064, false, false},
        {"speed-up page, refilled and dropped", marchRow, 800061, 800064, true, false},
        {"speed-up page, dropped", marchRow, 800061, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list, in the page that holds it: a waiting panel over the list goes into the page.
        engine::RefPtr<engine::Node> page(engine::Node::create());
        engine::RefPtr<engine::Node> list(engine::Node::create());
        list->setContentSize(engine::Size(610, 600));
        page->addChild(list.get());
        Row row = c.make(list.get());
        ASSERT_NE(row.node, nullptr);
        list->addChild(row.node.get());
        const size_t before = sent().size();
        row.tapBuy();
        // The tap must have opened the question and sent nothing yet. The count taken before the
        // tap is compared here and again after the answer.
        auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
        ASSERT_NE(panel, nullptr) << "the player is asked first";
        EXPECT_EQ(sent().size(), before);
        // Under the question the list is laid out anew: the row shows other goods, or none at all.
        if (c.refill != 0) {
            row.refill(c.refill);
        }
        if (c.dropped) {
            row.node->removeFromParent();
        }
        panel->dealClickOk();
        EXPECT_EQ(row.waiting(), c.waits) << "only a row still in the list, over goods being bought, waits";
        popups().removeAllPopupView();
        const auto requests = sent();
        EXPECT_EQ(requests.size(), before + 1) << "the purchase the player confirmed goes out";
        // The purchase is read only if a new message went out and it is a DceBuy. Otherwise a
        // failure is recorded and the case goes on.
        if (requests.size() > before && requests.back().id == kMessageId<DceBuy>) {
            EXPECT_EQ(lastSent<DceBuy>().shopid(), c.tapped) << "the goods tapped, at the price the player saw";
        } else {
            ADD_FAILURE() << "no purchase was sent last";
        }
        if (c.bought != 0) {
            DseBuy reply;
            reply.set_type(1);
            reply.set_ret(0);
            reply.set_shopid(c.tapped);
            reply.set_itemid(c.bought);
            reply.set_shopcnt(1);
            reply.set_itemcnt(1);
            std::string body = reply.SerializePartialAsString();
            const size_t answered = sent().size();
            DataManager::HandleMessage(kMessageId<DseBuy>, 0, static_cast<unsigned int>(body.size() + 6), body);
            const auto after = sent();
            // The search starts at the messages sent after the reply was handled, so an earlier
            // use request cannot pass for this one. The list is kept in one copy, to which both
            // ends of the search belong.
            const auto use = std::find_if(after.begin() + static_cast<long>(answered), after.end(),
                                          [](const auto& r) { return r.id == kMessageId<DceUseItem>; });
            ASSERT_NE(use, after.end()) << "the unit bought is used at once";
            DceUseItem used;
            ASSERT_TRUE(used.ParseFromString(use->body));
            // 800091 sells 200351, while the row now shows 800093, which sells 200352. The use
            // request must name 200351.
            EXPECT_EQ(used.itemid(), c.bought) << "the unit bought, not the one the row shows now";
        }
    }
}

// A negative id marks a time-limited slot. Such a slot goes before any plain one, so -200401 beats
// 200402 despite order 5 against 2; between two limited slots the order decides again, so -200402
// comes before -200401.
TEST_F(ItemUseWindowsTest, TimeLimitedSlotsComeFirstThenByOrder)
{
    struct Case {
        int a;
        int b;
        bool aFirst;
    };
    // 200402 has order 2, 200401 order 5.
    for (const Case& c : {Case{200402, 200401, true}, Case{200401, 200402, false}, Case{-200401, 200402, true},
                          Case{200402, -200401, false}, Case{-200402, -200401, true}}) {
        EXPECT_EQ(PropSpeedupWindow::sortByOrder(c.a, c.b), c.aFirst) << c.a << " before " << c.b;
    }
}

TEST_F(ItemUseWindowsTest, ASpeedUpWindowOpenedOnAQueueThatHasEndedIsNeverShown)
{
    writeLayout("PropSpeedupWindow", R"(<layout>
  <node name="m_sprBG" at="50% 50%" anchor="0.5" size="500 300"/><node name="m_nodeProp" at="70 300" size="500 144"/>
</layout>)");
    // One unit owned gives the picker something to offer, so it is the ended queue that closes it
    // and not an empty list.
    own(200401, 1);
    PopupWindowManager& stack = popups();
    // A plain window below the picker shows what each close takes with it: the picker leaves this
    // page standing, the count-down removes it too.
    auto* page = testing_popup::TestWindow::create();
    stack.addPopupInView(page, true);
    // One second in the past is enough for the queue to count as ended.
    WorldData::shared()->queues[kTrainingQueue].updateTime = WorldData::shared()->getWorldTime() - 1;

    // The picker has already closed itself when show returns. The counted pointer keeps it alive
    // so that its parent can be looked at.
    engine::RefPtr<PropSpeedupWindow> picker(PropSpeedupWindow::show(7, 5, kTrainingQueue));
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->getParent()) << "the picker closed itself as it was made";
    EXPECT_EQ(stack.getCurrentPopupView(), page);
    EXPECT_EQ(stack.getCurrViewCount(), 1);

    // The count-down of the item page closes every window once its queue has ended, and was never one of them.
    engine::RefPtr<UseCDToolWindow> countdown(UseCDToolWindow::create("10700001", kTrainingQueue));
    ASSERT_NE(countdown, nullptr);
    // Adding the ended count-down gives kNoView, and the page that stood on the stack is gone as
    // well, so the stack ends up empty.
    EXPECT_EQ(stack.addPopupInView(countdown.get(), true), PopupWindowManager::kNoView);
    EXPECT_FALSE(countdown->getParent());
    EXPECT_FALSE(stack.hasPopView());
}

TEST_F(ItemUseWindowsTest, EachToolModeListsItsGoods)
{
    // 200350 has price 0, so its goods 800092 are listed only because two are owned. 200352 has
    // price 0 as well and none is owned, so 800093 is missing from the use.vip list.
    own(200350, 2);
    struct Case {
        const char* mode;
        std::vector<int> goods;
    };
    for (const Case& c :
         {Case{"march.cancel", {1003}}, Case{"march.cancel.rally", {200006}}, Case{"city.move", {200002}},
          Case{"change.nickName", {200021}}, Case{"use.vip", {800091, 800092}}, Case{"no.such.mode", {}}}) {
        EXPECT_EQ(UseToolWindow::goodsOfMode(c.mode), c.goods) << c.mode;
    }
    // Before this the mode listed 200002 alone. Owning one puts 200005 in front of it.
    own(ToolNewManager::kRelocateItem3, 1);
    EXPECT_EQ(UseToolWindow::goodsOfMode("city.move"), (std::vector<int>{200005, 200002}))
        << "the free relocation first";
}

// One entry of a chest's reply: the kind as text and its value, which is a plain amount for
// resources or the dictionary made by counted for things that have an id.
engine::Dictionary* reward(const char* type, engine::Ref* value)
{
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(type), "type");
    entry->setObject(value, "value");
    return entry;
}

// The value of a reward with an id. Both figures are stored as text, so the code under test has to
// convert them.
engine::Dictionary* counted(const char* id, const char* amount)
{
    auto* value = engine::Dictionary::create();
    value->setObject(engine::String::create(id), "itemId");
    value->setObject(engine::String::create(amount), "rewardNum");
    return value;
}

// Rewards are joined when kind and id both agree, and the joined rows keep the place of the first
// of their kind. Item 200401 of kind 7 gives 2 + 3 = 5, while the same id under kind 15 stays a
// row of its own.
TEST_F(ItemUseWindowsTest, EqualRewardsAddUpByKindAndIdAndStopAtTheLargestInt)
{
    auto* rewards = engine::Array::create();
    rewards->addObject(reward("7", counted("200401", "2")));
    rewards->addObject(reward("0", engine::String::create("100")));
    rewards->addObject(reward("15", counted("200401", "4")));
    rewards->addObject(reward("7", counted("200402", "1")));
    rewards->addObject(reward("7", counted("200401", "3")));
    rewards->addObject(reward("0", engine::String::create("250")));
    rewards->addObject(reward("1", engine::String::create("2000000000")));
    rewards->addObject(reward("1", engine::String::create("2000000000")));
    // Not a dictionary: read as an empty one, kind 0 and amount 0, so it joins the wood.
    rewards->addObject(engine::String::create("not a reward"));
    engine::Array* merged = UseChestWindow::mergeRewards(rewards);
    ASSERT_NE(merged, nullptr);
    struct Row {
        int kind;
        long long amount;
    };
    // Nine entries become five rows. Wood is 100 + 250 + 0 = 350, and the two amounts of
    // 2000000000 would make 4000000000, which is held at the largest int, 2147483647.
    const std::vector<Row> expected = {
        {7, 5}, {0, 350}, {15, 4}, {7, 1}, {1, std::numeric_limits<int>::max()},
    };
    ASSERT_EQ(merged->count(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        auto* row = merged->objectAt<engine::Dictionary>(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->valueForKey("type").intValue(), expected[i].kind) << i;
        EXPECT_EQ(UseChestWindow::amountOf(row), expected[i].amount) << i;
    }
    // The first entry still reads 2 and not 5, so the sum is written into a new row and the list
    // passed in stays as it was.
    EXPECT_EQ(UseChestWindow::amountOf(rewards->objectAt<engine::Dictionary>(0)), 2) << "the reply keeps its own rows";
}

// Searches depth first, beginning with the node itself, and returns the first match or null.
// Unlike a look at the direct children, it reaches nodes at any depth of a layout.
engine::Node* findNamed(engine::Node* node, std::string_view name)
{
    if (node->getName() == name) {
        return node;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(ItemUseWindowsTest, AChestRowDrawsEachKindAndARefillReplacesTheIcon)
{
    // Only soldier 1001 is in the table, so that 1002 can stand for a soldier without a row.
    loadTable(R"(<Group name="soldier"><r id="1001" icon="archer"/></Group>)");
    writeLayout("BoxUseItem", R"(<layout size="500 70">
  <panel name="m_spr9Bg" size="500 70"/>
  <node name="m_nodeChest" at="40 35" size="0 0"/>
  <RVLabel name="m_labDes" at="90 35"/>
  <RVLabel name="m_labCount" at="420 35"/>
</layout>)");
    ChestUseCell* row = ChestUseCell::create();
    ASSERT_NE(row, nullptr);
    engine::Node* icons = findNamed(row, "m_nodeChest");
    auto* name = dynamic_cast<RVLabel*>(findNamed(row, "m_labDes"));
    auto* count = dynamic_cast<RVLabel*>(findNamed(row, "m_labCount"));
    ASSERT_TRUE(icons && name && count);

    struct Case {
        int id;
        int amount;
        int kind;
        size_t icons;
        std::string name;
        std::string count;
    };
    const Case cases[] = {
        // An item: its quality background, then its icon.
        {200401, 1500, 7, 2, "given", " +1,500"},
        // A resource after the item: only the resource's icon is left.
        {0, 0, 1, 1, "given", " +0"},
        {1001, 3, 15, 1, "given", " +3"},
        // A soldier the table lacks draws nothing, but its name and amount show.
        {1002, 3, 15, 0, "given", " +3"},
        // Found by id: the object's own name replaces the text given.
        {200021, 1, 14, 2, "Rename Scroll", " +1"},
    };
    // One row takes all the cases in turn, so the icon count also shows that the last icons were
    // removed: after the item's two, the resource leaves 1 and not 3.
    for (const Case& c : cases) {
        row->setData(c.id, "given", c.amount, c.kind);
        EXPECT_EQ(icons->getChildrenCount(), c.icons) << c.id << " kind " << c.kind;
        EXPECT_EQ(name->getString(), c.name) << c.id;
        EXPECT_EQ(count->getString(), c.count) << c.id;
    }
    // The loop ended on an item with two icons, so the soldier is set once more to have its
    // portrait as the only child.
    row->setData(1001, "given", 3, 15);
    ASSERT_EQ(icons->getChildrenCount(), 1U);
    EXPECT_FLOAT_EQ(icons->getChildren().front()->getScale(), 0.35F) << "a soldier's portrait, scaled, not fitted";
}

// The test writes neither layout. Both create calls must still give an object, because the list
// would otherwise be handed a null row.
TEST_F(ItemUseWindowsTest, AnOpenedChestWithoutItsLayoutsStillOpensAndHandsTheListARow)
{
    // No "Getgift" and no "BoxUseItem" in this resource root.
    UseChestWindow* chest = UseChestWindow::create(engine::Dictionary::create());
    ASSERT_NE(chest, nullptr) << "a missing layout is no failure of the window";
    EXPECT_NE(ChestUseCell::create(), nullptr) << "nor of its row, which the list would otherwise get as null";
}

TEST_F(ItemUseWindowsTest, TheTutorialTakesAnOpenedChestWhileItIsStillComingIn)
{
    // The first step points at the chest's region and names the second, which has no region and no
    // successor, so the guide has nowhere further to go.
    loadTable(R"(<Group name="step">
<r id="3070600" region="GD_reward" next_step="3079999"/>
<r id="3079999" region="" next_step=""/>
</Group>)");
    writeLayout(std::string(UseChestWindow::kLayout), R"(<layout><node name="m_listNode" size="500 300"/></layout>)");
    UseChestWindow* chest = UseChestWindow::create(engine::Dictionary::create());
    ASSERT_NE(chest, nullptr);
    popups().addPopupView(chest, true, true, nullptr);
    ASSERT_FALSE(chest->isAnimEnded()) << "the chest is still scaling in";
    int guidePosts = 0;
    // The observer is registered under the address of the local counter, so it has to be removed
    // before the test returns.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        &guidePosts, [&guidePosts](engine::Ref*) { ++guidePosts; }, "guide_index_change");

    InstructController::share()->setInstruct("3070600");
    // 0.9 seconds fall short of the one second the step waits, and the further 0.2 make 1.1 and
    // pass it, so the post comes between the two checks.
    run(0.9F);
    EXPECT_EQ(guidePosts, 0);
    run(0.2F);
    EXPECT_EQ(guidePosts, 1) << "a second after the step began, not after the opening";
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(&guidePosts,
                                                                                       "guide_index_change");
    // The controller is shared, so the step is cleared and does not carry on into the next test.
    InstructController::share()->purgeInstructData();
}

} // namespace
