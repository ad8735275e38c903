// The backpack without a server: the four tabs' lists by item kind, the grid's capacity and its empty frames, a
// tab that is already shown, and what a touch on a frame opens (a scroll opens nothing, the relocation needs the
// world map).
#include "../../../controller/ItemFixture.h"

#include "controller/city/ToolBackpackLists.h"
#include "view/popup/items/BackpackWindow.h"
#include "view/popup/items/UseBackpackItemWindow.h"

#include "event/DataManager.h"

#include "DceBuy.pb.h"
#include "DceUseItem.pb.h"
#include "DseBuy.pb.h"
#include "MessageTable.h"

#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace {

// Checks the backpack window and the panel that uses an item against a small item table with rows
// for every tab and a list view of known height. Tests set the held counts with hold() and then
// open the window or call refreashData(), because the entries do not follow a changed count by
// themselves. The frame test takes cells out of the grid and touches them in the scene. The
// purchase test goes round the grid: it sends the buy request, feeds a reply through DataManager
// and looks at the request that follows.
constexpr int kFirstWarItem = 210000;
// More than the 27 frames the view holds, so holding every war item gives the full grid without
// empty frames.
constexpr int kWarItems = 40;

class BackpackWindowTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Forty war items, a speed-up, a resource pack, a hidden resource pack and the items with roles of their own.
        std::string rows;
        for (int i = 0; i < kWarItems; ++i) {
            rows += "<r id=\"" + std::to_string(kFirstWarItem + i) + "\" type=\"4\" order=\"" + std::to_string(i) +
                    "\" kind=\"2\" icon=\"w\"/>";
        }
        // The tabs go by kind, not type: 1 resource, 2 war, 3 speed-up, 4 other. 200701 has no
        // kind and is expected among the others, and show="1" keeps 200301 out of its list.
        loadTable("<Group name=\"items\">" + rows + R"(
  <r id="200401" type="2" order="1" kind="3" icon="s"/>
  <r id="200300" type="3" order="1" kind="1" icon="r"/>
  <r id="200301" type="3" order="2" kind="1" show="1" icon="r"/>
  <r id="200001" type="1" order="1" kind="4" icon="o"/>
  <r id="200021" type="1" order="2" kind="4" icon="o"/>
  <r id="200026" type="1" order="3" kind="4" icon="o"/>
  <r id="200701" type="1" order="4" icon="o"/>
</Group>)");
        // Drops items built from an earlier table, so it belongs after loadTable() and before a
        // test looks at an item.
        ToolNewManager::purgeToolData();
        // A viewport of 500 points holds 500 / 110 rows of 6: 27 frames.
        writeLayout("BackpackView", R"(<layout>
  <panel name="m_buildBG" at="320 top-75" anchor="0.5 1" size="640 777"/>
  <button name="m_warBtn" at="100 top-110" anchor="0.5" size="140 50" on="onClickWarBtn"/>
  <button name="m_spdBtn" at="250 top-110" anchor="0.5" size="140 50" on="onClickSpdBtn"/>
  <button name="m_resBtn" at="400 top-110" anchor="0.5" size="140 50" on="onClickResBtn"/>
  <button name="m_othBtn" at="550 top-110" anchor="0.5" size="140 50" on="onClickOthBtn"/>
  <node name="m_infoList" at="11 top-640" anchor="0 0" size="618 500"/>
</layout>)");
    }

    BackpackWindow* open(STORE_RES_TYPE tab)
    {
        BackpackWindow* window = BackpackWindow::create(kStorePageMall, tab);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    static void hold(int id, int count) { tools().addItems(id, count, ""); }

    // Counts the entries that carry an item; the grid pads its list with kEmpty, so the size of
    // getEntries() does not tell how much is held.
    static int owned(const BackpackWindow& window)
    {
        int count = 0;
        for (int id : window.getEntries()) {
            count += id != BackpackCell::kEmpty ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BackpackWindowTest, EachTabListsItsKindAndHiddenItemsStayOut)
{
    // Nothing is held here, yet all 40 war items are listed: backpackList() goes by the table, and
    // leaving out items with a count of 0 is up to the window.
    EXPECT_EQ(tool_backpack::backpackList(tool_backpack::kWar).size(), static_cast<size_t>(kWarItems));
    EXPECT_EQ(tool_backpack::backpackList(tool_backpack::kSpeedUp), std::vector<int>{200401});
    EXPECT_EQ(tool_backpack::backpackList(tool_backpack::kResource), std::vector<int>{200300});
    EXPECT_EQ(tool_backpack::backpackList(tool_backpack::kOther), (std::vector<int>{200001, 200021, 200026, 200701}));
    EXPECT_TRUE(tool_backpack::backpackList(0).empty());
}

TEST_F(BackpackWindowTest, TheGridFillsItsViewWithEmptyFramesAndScrollsOnlyWhenFull)
{
    BackpackWindow* window = open(kStoreBattle);
    EXPECT_EQ(window->getPage(), kStorePageBag) << "the page argument has no effect";
    EXPECT_EQ(window->getCapacity(), 27);
    EXPECT_EQ(window->getEntries().size(), 28U) << "nothing held: capacity + 1 empty frames";
    EXPECT_FALSE(window->getTable()->isTouchEnabled());
    EXPECT_FALSE(window->getTabButton(kStoreBattle)->isEnabled()) << "the current tab looks selected";
    EXPECT_TRUE(window->getTabButton(kStoreOther)->isEnabled());

    for (int i = 0; i < 8; ++i) {
        hold(kFirstWarItem + i, i + 1);
    }
    hold(kFirstWarItem + 8, 0);
    window->refreashData(nullptr);
    EXPECT_EQ(owned(*window), 8) << "a count of 0 is not listed";
    EXPECT_EQ(window->getEntries().size(), 28U) << "8 items, then 20 empty frames";
    EXPECT_EQ(window->getEntries().front(), kFirstWarItem);
    // 28 entries in rows of 6 make 4 full rows and one of 4, hence 5 cells.
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 5U);

    for (int i = 0; i < kWarItems; ++i) {
        hold(kFirstWarItem + i, 1);
    }
    window->refreashData(nullptr);
    EXPECT_EQ(window->getEntries().size(), static_cast<size_t>(kWarItems)) << "a full grid has no empty frames";
    // 40 entries make 6 full rows and one of 4, hence 7 cells; they exceed the capacity of 27, so
    // scrolling comes on.
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 7U);
    EXPECT_TRUE(window->getTable()->isTouchEnabled());
}

TEST_F(BackpackWindowTest, ATabShowsItsOwnItemsAndTheCurrentTabChangesNothing)
{
    hold(200401, 3);
    hold(kFirstWarItem, 2);
    BackpackWindow* window = open(kStoreBattle);
    window->onClickSpdBtn();
    EXPECT_EQ(window->getTab(), kStoreSpeedUp);
    EXPECT_EQ(window->getEntries().front(), 200401);
    EXPECT_FALSE(window->getTabButton(kStoreSpeedUp)->isEnabled());
    EXPECT_TRUE(window->getTabButton(kStoreBattle)->isEnabled());

    const std::vector<int> before = window->getEntries();
    // With a count of 0 a refresh would drop this item, so unchanged entries prove that the button
    // did nothing.
    item(200401).setItemCount(0);
    window->onClickSpdBtn();
    EXPECT_EQ(window->getEntries(), before) << "the shown tab's button does not refresh it";

    // Hiding empties the list as well. Showing it again starts on kStoreBattle, not on the
    // speed-up tab shown last.
    window->showList(false);
    EXPECT_TRUE(window->getEntries().empty());
    EXPECT_FALSE(window->isVisible());
    window->showList(true);
    EXPECT_EQ(window->getTab(), kStoreBattle);
    EXPECT_EQ(window->getEntries().front(), kFirstWarItem);
}

TEST_F(BackpackWindowTest, AFrameOpensItsUseAndAScrollOrARelocationWithoutTheMapOpensNothing)
{
    hold(200701, 2);
    hold(200001, 1);
    BackpackWindow* window = open(kStoreOther);
    run(0.1F);
    BackpackCell* relocation = nullptr;
    BackpackCell* other = nullptr;
    for (unsigned i = 0; i < window->getEntries().size(); ++i) {
        // Every entry is asked for, empty frames included; the cast skips what is no BackpackCell,
        // and the ids pick out the two held items.
        auto* cell = dynamic_cast<BackpackCell*>(window->gridAtIndex(window->getTable(), i));
        if (cell && cell->getItemId() == 200001) {
            relocation = cell;
        } else if (cell && cell->getItemId() == 200701) {
            other = cell;
        }
    }
    ASSERT_NE(relocation, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->getOverlay()->isVisible());
    EXPECT_EQ(other->getCountLabel()->getString(), "2");
    // Two frames of the grid, apart from it, below the list.
    relocation->setPosition(0, 0);
    other->setPosition(300, 0);
    // The frame's picture is an asset of the game; here it is sized as the game draws it.
    relocation->getBackground()->setContentSize({100, 100});
    other->getBackground()->setContentSize({100, 100});
    scene->addChild(relocation);
    scene->addChild(other);
    // Touches are in world coordinates, so the centre of the 100 by 100 picture, (50, 50) in its
    // own space, is converted. Call it only after positions and sizes are set.
    const auto middle = [](BackpackCell* cell) { return cell->getBackground()->convertToWorldSpace({50, 50}); };

    tap(middle(relocation));
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "no world map: the relocation does nothing";

    // The release is 30 points above the press, which counts as a scroll. This comes before the
    // plain tap, since that one puts another popup on top.
    down(middle(other));
    up(middle(other) + engine::Vec2(0, 30));
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "a scroll opens nothing";

    tap(middle(other));
    EXPECT_NE(dynamic_cast<UseBackpackItemWindow*>(popups().getCurrentPopupView()), nullptr);
}

TEST_F(BackpackWindowTest, ABoughtUnitIsUsedEvenWhenThePanelClosedBeforeTheReply)
{
    WorldData::shared()->playerInfo.gold = 100;
    UseBackpackItemWindow* window = UseBackpackItemWindow::create(200300);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    window->dealUsewithBuyClick();
    EXPECT_EQ(lastSent<DceBuy>().shopid(), 800011);
    // Closes the panel while the reply is outstanding, so the use that follows cannot depend on
    // it. The window pointer must not be used past this point.
    popups().removePopupView(window, true, true);
    run(0.1F);

    DseBuy reply;
    reply.set_type(1);
    reply.set_ret(0);
    reply.set_shopid(800011);
    reply.set_itemid(200300);
    reply.set_shopcnt(1);
    reply.set_itemcnt(1);
    std::string body = reply.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<DseBuy>, 0, static_cast<unsigned int>(body.size() + 6), body);
    // Stops the test if the last request is still the purchase, before lastSent() reads it as a
    // use.
    ASSERT_EQ(sent().back().id, kMessageId<DceUseItem>) << "the unit paid for is used";
    EXPECT_EQ(lastSent<DceUseItem>().itemid(), 200300);
}

} // namespace
