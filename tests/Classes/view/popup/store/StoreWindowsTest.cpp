// The shop's and the VIP page's windows against small tables and layouts: a VIP page whose rows or claim states are
// missing, the backpack's count-down of a selected time-limited unit, the item row's waiting panel, the hot tab's goods
// and the confirmation of any priced thing.
#include "../../../controller/ItemFixture.h"

#include "controller/city/VipControl.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/store/StoreBagWindow.h"
#include "view/popup/store/StoreBuyCfirmPanel.h"
#include "view/popup/store/StoreMallWindow.h"
#include "view/popup/store/ToolNumSelectWindow.h"
#include "view/popup/store/ToolsCell.h"
#include "view/popup/vip/VipWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVNumberText.h"

#include "DceBuy.pb.h"
#include "DceUseItem.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Lookup helpers shared by the window tests. They reach into a window by the node names that the
// test's own layout gave, so a lookup and the layout text it relies on have to change together.
class StoreWindowsTest : public testing_items::ItemTest {
protected:
    // Searches depth first and tests a child before its descendants; the owner itself is not a
    // candidate. A node with the right name but another type does not end the search: its own
    // children are still searched and then its siblings. The result is null for a null owner or
    // when nothing matches, so a caller that dereferences it relies on the layout holding that
    // name and type.
    template <class T>
    static T* deep(engine::Node* owner, const std::string& name)
    {
        if (!owner) {
            return nullptr;
        }
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                if (auto* found = dynamic_cast<T*>(child)) {
                    return found;
                }
            }
            if (T* found = deep<T>(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // A node that is not found counts as not shown, so a false result covers both a hidden node
    // and an absent one. A test that needs the node to exist has to look it up with deep as well.
    static bool shown(engine::Node* owner, const std::string& name)
    {
        const engine::Node* node = deep<engine::Node>(owner, name);
        return node && node->isVisible();
    }

    // Looks at direct children and goes no deeper, so the caller has to pass the very node that
    // the panel would be put on. The parent must not be null.
    static bool holdsWaitingPanel(const engine::Node* parent)
    {
        for (engine::Node* child : parent->getChildren()) {
            if (dynamic_cast<WaitingPanel*>(child)) {
                return true;
            }
        }
        return false;
    }
};

// --- the VIP page ----------------------------------------------------------------------------------------------------

class VipPageTest : public StoreWindowsTest {
protected:
    // The base set-up runs first, and the table, texts and layouts are in place before a test
    // creates its window.
    void SetUp() override
    {
        StoreWindowsTest::SetUp();
        // Level 1's privileges hold one entry without its keys; its pack names two items but counts only one; the
        // next level asks for no points.
        loadTable(R"(<Group name="vip">
  <r id="7001" point="100" buff="200;2;102121;102124|300;3" VipItemId="200300;200310" VipItemNumber="3"/>
  <r id="7002" point="0" buff="200;4;102121;102124"/>
</Group>)");
        // The texts are written before loadLanguageINI reads them. In the first privilege entry,
        // 102121 is the key of the name and 102124 the key of the value text, whose {0} takes the
        // entry's second field: 2 gives "+2%".
        writeFile("regional/language_en.ini", "102121=Build speed\n102124=+{0}%\n150012=Needed:\n");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("VipNewWindow", R"(<layout>
  <RVLabel name="m_expTxt" at="0 0"/><RVLabel name="m_payTxt2" at="0 0"/>
  <panel name="m_expBar" at="0 0" size="100 10"/>
  <node name="m_vipPack1" at="0 0" size="0 0"><bmlabel name="m_vipPackNum1" class="RVLabelBMFont" at="0 0"/></node>
  <node name="m_vipPack2" at="80 0" size="0 0"><bmlabel name="m_vipPackNum2" class="RVLabelBMFont" at="0 0" string="7"/></node>
  <button name="m_buyPack" at="0 0" size="100 40" on="onBuyPack"/>
  <sprite name="m_vipPackGet" at="0 0"/>
  <RVLabel name="m_cannot" at="0 0"/>
  <node name="m_scrollArea" at="0 0" anchor="0" size="540 200"/>
</layout>)");
        writeLayout("VipNewCell", R"(<layout size="540 28"><RVLabel name="t_propName" at="0 0"/>
  <RVLabel name="t_propNum" at="300 0"/></layout>)");
    }

    // Writes straight into the shared VipControl data, so a window shows the new state after its
    // next updateVipByServer call. The state list is a repeated field that grows with each add;
    // without the clear, a second call in the same test would leave the earlier state in front of
    // the new one.
    static void vipState(int level, int score, std::initializer_list<int> claimed)
    {
        DseVip& data = VipControl::getInstance()->vipData;
        data.set_level(level);
        data.set_score(score);
        data.clear_statelist();
        for (const int state : claimed) {
            data.add_statelist(state);
        }
    }
};

// Takes one window through three claim states at level 1: none, 0 and 1. The window is not created
// again, so each refresh also has to undo what the previous state showed.
TEST_F(VipPageTest, APageShowsOnlyWhatItsRowAndTheClaimStatesHold)
{
    vipState(1, 150, {});
    VipWindow* window = VipWindow::create();
    ASSERT_NE(window, nullptr);
    // A null argument is enough here, because the page takes its figures from the shared data that
    // vipState filled.
    window->updateVipByServer(nullptr);
    EXPECT_EQ(window->getShowLevel(), 1);

    // The next level asks for no points: the bar is full and nothing more is needed.
    EXPECT_EQ(deep<RVLabel>(window, "m_expTxt")->getString(), "150 / 0");
    // With 0 points asked, the share 150 / 0 has no value, so the full bar is a case of its own
    // and not the result of a division.
    EXPECT_FLOAT_EQ(deep<engine::Node>(window, "m_expBar")->getScaleX(), 1.0F);
    EXPECT_EQ(deep<RVLabel>(window, "m_payTxt2")->getString(), "Needed: 0");

    // Only the entry with its name and value keys is a row.
    ASSERT_EQ(window->getBuffList().size(), 1U);
    VipWindowCell* row = VipWindowCell::create();
    row->setData(window->getBuffList().front());
    EXPECT_EQ(row->getNameLabel()->getString(), "Build speed");
    EXPECT_EQ(row->getValueLabel()->getString(), "+2%");

    // The first item counts three; the second has no count and its label, filled in the layout, is cleared.
    EXPECT_EQ(deep<RVLabelBMFont>(window, "m_vipPackNum1")->getString(), "3");
    EXPECT_EQ(deep<RVLabelBMFont>(window, "m_vipPackNum2")->getString(), "");

    // No claim state for the level: neither the claim nor the claimed mark.
    EXPECT_FALSE(shown(window, "m_buyPack"));
    EXPECT_FALSE(shown(window, "m_vipPackGet"));

    // State 0 at a level already reached means the pack can be claimed: the button is visible and
    // enabled, and the claimed mark stays hidden.
    vipState(1, 150, {0});
    window->updateVipByServer(nullptr);
    ASSERT_TRUE(shown(window, "m_buyPack"));
    EXPECT_TRUE(deep<engine::ControlButton>(window, "m_buyPack")->isEnabled());
    EXPECT_FALSE(shown(window, "m_vipPackGet"));

    // State 1 means the pack has been claimed, which swaps the button for the mark.
    vipState(1, 150, {1});
    window->updateVipByServer(nullptr);
    EXPECT_FALSE(shown(window, "m_buyPack"));
    EXPECT_TRUE(shown(window, "m_vipPackGet"));
}

// Level 0 with 250 points against the 100 of level 1. The plain share would be 2.5 and the plain
// remainder -150; the bar is held at 1 and the remainder at 0.
TEST_F(VipPageTest, PointsBeyondTheNextLevelFillTheBarAndNeedNothing)
{
    vipState(0, 250, {});
    VipWindow* window = VipWindow::create();
    ASSERT_NE(window, nullptr);
    window->updateVipByServer(nullptr);
    EXPECT_EQ(deep<RVLabel>(window, "m_expTxt")->getString(), "250 / 100");
    EXPECT_FLOAT_EQ(deep<engine::Node>(window, "m_expBar")->getScaleX(), 1.0F);
    EXPECT_EQ(deep<RVLabel>(window, "m_payTxt2")->getString(), "Needed: 0");
    // Level 0 shows level 1's page, which it has not reached.
    EXPECT_EQ(window->getShowLevel(), 0);
    EXPECT_TRUE(shown(window, "m_cannot"));
    EXPECT_FALSE(shown(window, "m_buyPack"));
}

// A score from the server at either end of its range: what is still needed is counted wide, never overflowing.
TEST_F(VipPageTest, AScoreAtTheEndsOfItsRangeNeedsWhatIsLeftWithoutOverflow)
{
    // The next level asks for 100 points. The lowest score needs 100 + 2147483648 = 2147483748,
    // which is more than an int32_t can hold, so the subtraction has to be done in a wider type.
    // The highest score gives a negative remainder that is shown as 0, and -50 gives 150.
    const struct {
        int score;
        std::string needed;
    } cases[] = {{INT32_MIN, "Needed: 2147483748"}, {INT32_MAX, "Needed: 0"}, {-50, "Needed: 150"}};
    // One window serves all the cases, so each refresh has to replace the text that the previous
    // score left.
    VipWindow* window = VipWindow::create();
    ASSERT_NE(window, nullptr);
    for (const auto& c : cases) {
        vipState(0, c.score, {});
        window->updateVipByServer(nullptr);
        EXPECT_EQ(deep<RVLabel>(window, "m_payTxt2")->getString(), c.needed) << c.score;
    }
}

// --- the backpack's count-down ---------------------------------------------------------------------------------------

TEST_F(StoreWindowsTest, TheBackpackKeepsItsScrollBetweenFramesListsAnArrivalInItsFrameAndDropsAnExpiredUnit)
{
    writeLayout("ShopPackWindow", R"(<layout size="640 652">
  <panel name="m_bgSide9Spr" at="320 4" anchor="0.5 0" size="580 578"/>
  <node name="m_infoList" at="50 576" anchor="0 1" size="540 362"/>
  <node name="m_limiteNode" at="0 0" size="0 0"><RVLabel name="m_timeLabel" at="0 0"/></node>
  <button name="m_resBtn" at="0 0" size="80 40" on="onClickResBtn"/>
  <button name="m_hotBtn" at="100 0" size="80 40" on="onClickHotBtn"/>
</layout>)");
    writeLayout("ShopPackItem", R"(<layout size="540 140"/>)");
    StoreBagWindow* page = StoreBagWindow::create();
    ASSERT_NE(page, nullptr);
    scene->addChild(page);
    // A selection of 0 means that no entry is chosen. The later steps rely on starting from it.
    ASSERT_EQ(tools().bagSelectId, 0);
    engine::TableView* table = page->getTableView();
    ASSERT_NE(table, nullptr);
    // Moves the list 60 from where it stands and runs two frames by hand. A rebuild would put the
    // list back to its own offset, so an unchanged offset is the sign that the frames rebuilt
    // nothing. The move is not animated, so the new offset holds before the first frame runs.
    auto scrollAndWait = [&](const char* what) {
        const engine::Vec2 scrolled = table->getContentOffset() + engine::Vec2(0, 60);
        table->setContentOffset(scrolled, false);
        page->update(0);
        page->update(0);
        EXPECT_EQ(table->getContentOffset(), scrolled) << what << ": the frames leave the list where the player put it";
    };

    // Nothing is listed and nothing selected: the frames rebuild nothing while nothing changes.
    scrollAndWait("an empty category");
    // No item of the table is a resource: a change of the backpack that the category does not show rebuilds nothing.
    page->dealClickResource(nullptr, engine::ControlEvent::TouchUpInside);
    // The backpack does change here, but in a category other than the one on show. The page
    // therefore has to compare what it would list, not merely notice that something in the
    // backpack is different.
    item(200601).setItemCount(3);
    scrollAndWait("a change outside the category");
    EXPECT_TRUE(page->getShownIds().empty());
    // The same item does belong to the hot category, so the switch lists it at once, without
    // waiting for a frame.
    page->dealClickHotGoods(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(page->getShownIds(), std::vector<int>{200601});
    // Takes the item away again, so that the arrival below meets an empty list with nothing
    // selected.
    item(200601).setItemCount(0);
    page->refreshStoreView();
    ASSERT_EQ(tools().bagSelectId, 0);

    // An item that arrives without a notice, as the whole backpack's reply brings it, is listed in the next frame
    // and chosen.
    auto* held = engine::Dictionary::create();
    held->setObject(engine::String::create("200300"), "itemId");
    held->setObject(engine::String::create("2"), "count");
    auto* backpack = engine::Dictionary::create();
    backpack->setObject(engine::Array::create({held}), "items");
    tools().initToolInfo(backpack);
    // The list is still the old one right after the backpack was filled; it is the page's own
    // update that finds the difference. This check keeps the next one from passing for another
    // reason.
    EXPECT_TRUE(page->getShownIds().empty());
    page->update(0);
    EXPECT_EQ(page->getShownIds(), std::vector<int>{200300});
    EXPECT_EQ(tools().bagSelectId, 200300);
    scrollAndWait("a listed category");

    // A time-limited unit that runs out in a second comes first and is selected; it leaves in the frame it expires,
    // and the item, whose only unit it was, is not listed as a lasting one.
    const auto now = static_cast<int32_t>(WorldNewManager::getTime());
    item(200310).setItemCount(1);
    // One unit with one stamp leaves 1 - 1 = 0 lasting units. That is why the item appears as
    // -200310 alone: a negative id stands for the time-limited units of an item, the positive id
    // for its lasting ones.
    item(200310).expiryStamps = {now + 1};
    tools().bagSelectId = 0; // as the shop window leaves it when it opens
    page->refreshStoreView();
    ASSERT_EQ(tools().bagSelectId, -200310);
    // A frame before the second has passed must not drop the unit or move the selection.
    page->update(0);
    EXPECT_EQ(tools().bagSelectId, -200310);
    // The clock now equals the stamp exactly, so a unit counts as expired at its stamp and not a
    // second later.
    clock().advance(1);
    page->update(0);
    EXPECT_EQ(page->getShownIds(), std::vector<int>{200300}) << "the expired unit left the list";
    EXPECT_EQ(tools().bagSelectId, 200300) << "and the selection moved on to a lasting entry";
    EXPECT_EQ(item(200310).getCNT(), 1) << "the count waits for the server's";
    page->removeFromParent();
}

// --- the item row --------------------------------------------------------------------------------------------------

TEST_F(StoreWindowsTest, AnItemRowDropsItsWaitingPanelWhenThePurchaseIsRefusedAndARowGoneUsesNothing)
{
    writeLayout("ToolCell", R"(<layout size="600 197">
  <node name="m_priceNode" at="510 128" size="0 0"><button name="m_buyBtn" at="0 -36" size="100 40"
    on="onClickBuyBtn"/></node>
  <button name="m_useBtn" at="510 38" size="100 40" on="onClickUseBtn"/>
  <RVLabel name="m_numLabel" at="150 40"/>
</layout>)");
    // The food pack is sold one at a time as goods 800011, for 5 gold.
    ToolsCell* row = ToolsCell::create(200300, ToolsCell::kStoreMode, nullptr);
    ASSERT_NE(row, nullptr);
    scene->addChild(row);
    engine::Node* priceNode = deep<engine::Node>(row, "m_priceNode");
    ASSERT_NE(priceNode, nullptr);

    // One gold buys nothing: nothing is sent and no panel is left over the button.
    WorldData::shared()->playerInfo.gold = 1;
    row->dealBuyTools();
    EXPECT_FALSE(holdsWaitingPanel(priceNode));
    EXPECT_TRUE(sent().empty());

    // A bag row that buys and uses at once names the goods; taken off the list before the reply, it uses nothing.
    WorldData::shared()->playerInfo.gold = 1000;
    // The same row is given another mode instead of being created anew, so the new data also has
    // to replace what the store mode set.
    row->setToolCellData(200300, ToolsCell::kBuyAndUseMode);
    row->dealConfirm();
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(lastSent<DceBuy>().shopid(), 800011);
    // The row leaves the scene between the request and its reply. The test does not touch the
    // pointer after this, since the removal may have released the row.
    row->removeFromParent();
    // Plays the server's reply by hand. The count of sent messages has to stay at 1, the purchase
    // itself; a use request would make it 2.
    tools().retBuyItems(0, 800011, 200300, 1, 1, true);
    EXPECT_EQ(sent().size(), 1U) << "no use request for a row that is gone";
}

// All three buttons start with the same layout title, so a title that differs afterwards must have
// been set by the row.
TEST_F(StoreWindowsTest, OnlyTheRowsUseButtonTakesTheUseTitle)
{
    writeLayout("ToolCell", R"(<layout size="600 197">
  <button name="m_useBtn" at="510 38" size="100 40" title="Open" on="onClickUseBtn"/>
  <button name="m_storeUseBtn" at="510 38" size="100 40" title="Open" on="onClickStoreUseBtn"/>
  <button name="m_unUseBtn" at="510 38" size="100 40" title="Open"/>
</layout>)");
    ToolsCell* row = ToolsCell::create(200300, ToolsCell::kStoreMode, nullptr);
    ASSERT_NE(row, nullptr);
    const std::string use = RegionalController::shared()->getLangForKey("220132");
    // If the language text happened to be "Open" too, the checks below could not tell a replaced
    // title from one left alone.
    ASSERT_NE(use, "Open");
    // A missing button gives "(none)" instead of a null access, so the failure message names what
    // went wrong.
    const auto title = [row](const char* name) {
        auto* button = deep<engine::ControlButton>(row, name);
        return button ? button->getTitleForState(engine::ControlState::Normal) : std::string("(none)");
    };
    EXPECT_EQ(title("m_useBtn"), use);
    EXPECT_EQ(title("m_storeUseBtn"), "Open") << "the layout's title stays";
    EXPECT_EQ(title("m_unUseBtn"), "Open") << "the layout's title stays";
}

// --- the confirmation of any priced thing --------------------------------------------------------------------------

TEST_F(StoreWindowsTest, ThePricedThingCostsOneUnitAndShowsWhatAUnitHolds)
{
    writeLayout("StoreBuyConfirmDialog", R"(<layout>
  <node name="m_mainNode" at="320 426" size="0 0">
    <panel name="m_sprBG" at="0 0" anchor="0.5" size="520 420"/>
    <node name="m_itemNode" at="0 0" size="0 0"><sprite name="m_sprIconBG" at="0 80" anchor="0.5"/></node>
    <RVLabel name="m_lblTitle" at="0 0"/>
    <node name="m_costNode" at="0 -110" size="0 0"/><RVLabel name="m_costNum" at="0 -110"/>
    <button name="m_btnOk" at="0 -170" size="100 40" on="keyPressedBtnOk"/>
  </node>
</layout>)");
    // The badge is drawn with this bitmap font, so the font file has to exist before the panel is
    // created.
    writeBitmapFont(StoreBuyCfirmPanel::kBadgeFont);
    // A balance of 100 covers the price of 40, so the OK press at the end is not stopped for lack
    // of gold.
    WorldData::shared()->playerInfo.gold = 100;
    std::vector<int> bought;
    engine::Node* buyer = engine::Node::create();
    // The call-back receives the count as an Integer object. The cast is to a reference, so a null
    // or another type throws and fails the test instead of recording a wrong number.
    auto* onYes = engine::CallFuncO::create(
        buyer, [&bought](engine::Ref* count) { bought.push_back(dynamic_cast<engine::Integer&>(*count).getValue()); },
        nullptr);
    StoreBuyCfirmPanel* panel = StoreBuyCfirmPanel::showBuyConfirmView(
        "i300.png", "Food", "", 40, 2, onYes, engine::Vec2(100, 100), StoreBuyCfirmPanel::kGoldCost, 5000);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCostLabel()->getString(), "40") << "the price of one unit, not of what it holds";
    // This entry leaves the icon's width at 0: the figure starts where the icon's node stands.
    ASSERT_FALSE(deep<engine::Node>(panel, "m_costNode")->getChildren().empty()) << "the gold icon is drawn";
    EXPECT_FLOAT_EQ(panel->getCostLabel()->getPositionX(), deep<engine::Node>(panel, "m_costNode")->getPositionX());
    bool badge = false;
    for (engine::Node* child : deep<engine::Node>(panel, "m_itemNode")->getChildren()) {
        // The badge is recognised by its label type among the item node's children, and its text
        // is compared with what RV_ITOA_K makes of 5000, so the check does not fix the shortened
        // form itself.
        if (auto* amount = dynamic_cast<RVLabelBMFont*>(child)) {
            badge = amount->getString() == RV_ITOA_K(5000);
        }
    }
    EXPECT_TRUE(badge) << "the badge tells what a unit holds";
    // The frame is hidden for the fly-in from the tapped point, which nothing starts: both stay as they are.
    engine::Node* item = deep<engine::Node>(panel, "m_itemNode");
    const engine::Vec2 home = item->getPosition();
    // Gives any movement time to run. The position is taken before it and compared after it, so an
    // animation started by mistake would show as a shift or a changed scale.
    run(0.6F);
    EXPECT_FALSE(deep<engine::Node>(panel, "m_sprBG")->isVisible());
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0F);

    // OK buys one unit at once, without asking again: the call-back gets 1, not what a unit holds.
    panel->dealPressedOk(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(bought, std::vector<int>{1});
}

// The two ways to open the panel read different layout files: create uses ShopBuyConfirmWindow and
// showBuyConfirmView uses StoreBuyConfirmDialog. Both get the same text here, so one loop can
// check them.
TEST_F(StoreWindowsTest, BothConfirmationsLeaveTheOkButtonsTitleToTheirLayout)
{
    // The fixture's texts are written again along with the added one, because the new content
    // replaces the whole file. With "Buy" available, a panel that set the title from the language
    // file would no longer read "Take".
    writeFile("regional/language_en.ini", std::string(testing_items::kTexts) + "220138=Buy\n");
    RegionalController::shared()->loadLanguageINI();
    const char* layout = R"(<layout><node name="m_mainNode" at="320 426" size="0 0">
  <panel name="m_sprBG" at="0 0" anchor="0.5" size="520 420"/>
  <button name="m_btnOk" at="0 -170" size="100 40" title="Take" on="keyPressedBtnOk"/>
</node></layout>)";
    writeLayout("ShopBuyConfirmWindow", layout);
    writeLayout("StoreBuyConfirmDialog", layout);
    StoreBuyCfirmPanel* goods = StoreBuyCfirmPanel::create(800001, nullptr);
    StoreBuyCfirmPanel* priced = StoreBuyCfirmPanel::showBuyConfirmView(
        "i300.png", "Food", "", 40, 2, nullptr, engine::Vec2(100, 100), StoreBuyCfirmPanel::kGoldCost, 0);
    for (StoreBuyCfirmPanel* panel : {goods, priced}) {
        ASSERT_NE(panel, nullptr);
        auto* ok = deep<engine::ControlButton>(panel, "m_btnOk");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->getTitleForState(engine::ControlState::Normal), "Take");
    }
}

// The list is compared as a whole, so the order and the repeated entry both count. A step that
// removed duplicates would leave five goods and shift the pairs in the rows.
TEST_F(StoreWindowsTest, TheHotTabListsAHotGoodsOfTheHotGroupTwice)
{
    // Goods 800015 is hot and of group 5: it is filed there as hot and again by its group, and the page shows the
    // group as it stands.
    writeLayout("ShopMallWindow", R"(<layout size="560 600"><node name="m_infoList" at="10 10" size="540 500"/>
</layout>)");
    StoreMallWindow* mall = StoreMallWindow::create(5);
    ASSERT_NE(mall, nullptr);
    mall->generateMallGoodsData();
    EXPECT_EQ(mall->getShownGoods(), (std::vector<int>{800011, 800015, 800015, 800003, 800017, 800014}));
    // Goods go two to a row, so six entries give three rows. The repeated 800015 ends the first
    // row and starts the second.
    EXPECT_EQ(mall->getRowTexts(), (std::vector<std::string>{"800011:800015", "800015:800003", "800017:800014"}));
}

// Checks the panel at set moments after the first outside touch: at 0.05 s it is touched again, at
// 0.1 s it is still shrinking, and at 0.2 s it is gone.
TEST_F(StoreWindowsTest, ASecondTouchOutsideWhileThePanelShrinksChangesNothing)
{
    writeLayout("ShopBuyConfirmWindow", R"(<layout><node name="m_mainNode" at="320 426" size="0 0">
  <panel name="m_sprBG" at="0 0" anchor="0.5" size="400 300"/>
</node></layout>)");
    // The holder keeps the panel alive after it has closed, so getParent can still be asked at the
    // end.
    SafeObject<StoreBuyCfirmPanel> panel = StoreBuyCfirmPanel::create(800001, nullptr);
    ASSERT_NE(panel.getObject(), nullptr);
    int closed = 0;
    panel->setCloseCallback(engine::CallFunc::create([&closed] { ++closed; }));
    // Lets the opening finish first, so that the scale measured below comes from the shrink alone.
    run(0.2F);
    // The node that is scaled is the parent of the background, not the background itself.
    engine::Node* frame = deep<engine::Node>(panel.getObject(), "m_sprBG")->getParent();
    // The background is 400 by 300 around (320, 426), so it spans x 120 to 520 and y 276 to 576;
    // the point (5, 5) lies well outside.
    engine::Touch outside(1, engine::Vec2(5, 5));
    ASSERT_TRUE(panel->onTouchBegan(&outside, nullptr));
    run(0.05F);
    EXPECT_TRUE(panel->onTouchBegan(&outside, nullptr)) << "the touch is still claimed";
    EXPECT_NE(panel->getParent(), nullptr) << "the shrink goes on";
    EXPECT_EQ(closed, 0);
    run(0.05F);
    EXPECT_GT(frame->getScale(), 0.0F);
    EXPECT_LT(frame->getScale(), 1.0F) << "the first shrink keeps its pace";
    run(0.1F);
    EXPECT_EQ(panel->getParent(), nullptr) << "closed when the first shrink ends";
    EXPECT_EQ(closed, 1) << "the close call-back runs once";
}

// The chooser and the purchase panel build their sliders separately, so both are checked for the
// same anchor of 0.6. The layouts hold just the bar's node, which is enough for either slider.
TEST_F(StoreWindowsTest, BothCountSlidersSetTheirThumbsCursorAnchor)
{
    writeLayout("ItemCountSelectWindow", R"(<layout><node name="m_barNode" at="320 400" size="400 30"/></layout>)");
    tools().addItems(200300, 4, "");
    ToolNumSelectWindow* chooser = ToolNumSelectWindow::create(200300, 0, false);
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->getSlider(), nullptr);
    EXPECT_FLOAT_EQ(chooser->getSlider()->getCursorAnchor(), 0.6F);

    writeLayout("StoreBuyConfirmDialog", R"(<layout><node name="m_barNode" at="320 400" size="400 30"/></layout>)");
    StoreBuyCfirmPanel* panel = StoreBuyCfirmPanel::showBuyConfirmView(
        "i300.png", "Food", "", 40, 2, nullptr, engine::Vec2(100, 100), StoreBuyCfirmPanel::kGoldCost, 5000);
    ASSERT_NE(panel, nullptr);
    panel->showStoreConfirmSliderBar(5);
    ASSERT_NE(panel->getSlider(), nullptr);
    EXPECT_FLOAT_EQ(panel->getSlider()->getCursorAnchor(), 0.6F);
}

// --- the item count chooser --------------------------------------------------------------------------------------

class CountChooserTest : public StoreWindowsTest {
protected:
    void SetUp() override
    {
        StoreWindowsTest::SetUp();
        // The touch node starts at (120, 300) and is 400 by 300, so it covers x 120 to 520 and y
        // 300 to 600. The touch test picks its points by this area. The two number labels start at
        // x 0, which shows later that the window moves them.
        writeLayout("ItemCountSelectWindow", R"(<layout>
  <node name="m_touchNode" at="120 300" anchor="0" size="400 300"/>
  <node name="m_barNode" at="320 400" size="400 30"/>
  <RVLabel name="m_useCountText" at="200 460" anchor="0 0.5"/>
  <RVLabel name="m_numNowText" at="0 460" anchor="0 0.5"/>
  <RVLabel name="m_numMaxText" at="0 460" anchor="0 0.5"/>
</layout>)");
        writeFile("regional/language_en.ini", std::string(testing_items::kTexts) + "220132=Use\n");
        RegionalController::shared()->loadLanguageINI();
    }

    // Opens the chooser through the popup manager, which gives it a parent; the tests that watch
    // it close depend on that. A failed creation is passed on as null for the caller to assert.
    static ToolNumSelectWindow* open(int itemId, int mode = 0, bool split = false)
    {
        ToolNumSelectWindow* chooser = ToolNumSelectWindow::create(itemId, mode, split);
        if (chooser) {
            PopupWindowManager::getInstance()->addPopupView(chooser, false, true, nullptr);
        }
        return chooser;
    }

    static std::string text(ToolNumSelectWindow* chooser, const char* name)
    {
        const auto* label = deep<RVLabel>(chooser, name);
        return label ? label->getString() : "(none)";
    }

    // Calls the handler itself, past the touch handling and the button's enabled state. A limit
    // therefore has to hold inside the handler, not just through a disabled button.
    static void press(ToolNumSelectWindow* chooser,
                      void (ToolNumSelectWindow::*button)(engine::Ref*, engine::ControlEvent), int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            (chooser->*button)(nullptr, engine::ControlEvent::TouchUpInside);
        }
    }
};

// Checks the limit first by the kind of unit and then by the mode.
TEST_F(CountChooserTest, TheLargestCountFollowsTheSplitAndTheMailGiftsLimit)
{
    const auto now = static_cast<int32_t>(WorldNewManager::getTime());
    item(200300).setItemCount(5);
    // Two of the five units carry a stamp. With the split on, the lasting id gets 5 - 2 = 3 and
    // the negative id gets 2; with it off, the sign makes no difference and both get 5.
    item(200300).expiryStamps = {now + 100, now + 50};
    const struct {
        int id;
        bool split;
        int largest;
    } cases[] = {{200300, true, 3}, {-200300, true, 2}, {200300, false, 5}, {-200300, false, 5}};
    for (const auto& c : cases) {
        SafeObject<ToolNumSelectWindow> chooser = ToolNumSelectWindow::create(c.id, 0, c.split);
        ASSERT_NE(chooser.getObject(), nullptr);
        EXPECT_EQ(chooser->getMaxCount(), c.largest) << c.id << (c.split ? " split" : "");
        EXPECT_EQ(chooser->getCount(), 1);
    }

    // Forty lasting units are far more than a mail gift allows, so the 15 below comes from the
    // mode and not from the stock. The stamps are cleared so that they play no part in it.
    item(200300).setItemCount(40);
    item(200300).expiryStamps.clear();
    ToolNumSelectWindow* gift = open(200300, ToolNumSelectWindow::kMailGiftMode);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getMaxCount(), 15);
    EXPECT_EQ(text(gift, "m_numMaxText"), "/15");
    press(gift, &ToolNumSelectWindow::dealMaxClick);
    EXPECT_EQ(gift->getCount(), 15);
    EXPECT_EQ(text(gift, "m_numNowText"), "15");
    // The three texts read as one line.
    RVLabel* caption = deep<RVLabel>(gift, "m_useCountText");
    RVLabel* now15 = deep<RVLabel>(gift, "m_numNowText");
    RVLabel* most = deep<RVLabel>(gift, "m_numMaxText");
    ASSERT_TRUE(caption && now15 && most);
    // Each label starts where the one before it ends: the number at 200 plus the caption's width,
    // the largest count at the number's position plus its width. The number is now two digits
    // wide, so the line has to be laid out again when the count changes.
    EXPECT_FLOAT_EQ(now15->getPositionX(), caption->getPositionX() + caption->getContentSize().width);
    EXPECT_FLOAT_EQ(most->getPositionX(), now15->getPositionX() + now15->getContentSize().width);
}

// The slider and the buttons change the same count, so each has to keep the other and the label in
// step.
TEST_F(CountChooserTest, TheSliderAndTheButtonsKeepTheCountBetweenOneAndTheLargest)
{
    item(200300).setItemCount(3);
    ToolNumSelectWindow* chooser = open(200300);
    ASSERT_NE(chooser, nullptr);
    SliderBar* slider = chooser->getSlider();
    ASSERT_NE(slider, nullptr);
    // The slider works in shares of the largest count: with three units, 1/3 stands for one and 1
    // for three.
    EXPECT_FLOAT_EQ(slider->getMinimumValue(), 1.0F / 3);
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 1.0F);
    // The count is the share times 3, with halves rounded up: 0.49 gives 1.47 and so 1, 0.5 gives
    // 1.5 and so 2, 0.833 gives 2.499 and so 2, 0.834 gives 2.502 and so 3. The last value, 0,
    // lies below the slider's minimum and leaves the count at 1, where the minus press below
    // starts.
    for (const auto& [value, count] : std::initializer_list<std::pair<float, int>>{
             {0.34F, 1}, {0.49F, 1}, {0.5F, 2}, {0.833F, 2}, {0.834F, 3}, {1.0F, 3}, {0.0F, 1}}) {
        slider->setValue(value);
        EXPECT_EQ(chooser->getCount(), count) << value;
        EXPECT_EQ(text(chooser, "m_numNowText"), std::to_string(count)) << value;
    }
    press(chooser, &ToolNumSelectWindow::dealSub);
    EXPECT_EQ(chooser->getCount(), 1) << "minus at 1";
    press(chooser, &ToolNumSelectWindow::dealAdd);
    EXPECT_EQ(chooser->getCount(), 2);
    EXPECT_FLOAT_EQ(slider->getValue(), 2.0F / 3) << "the slider follows the buttons";
    // The first of the two presses takes the count from 2 to 3, and the second has to change
    // nothing.
    press(chooser, &ToolNumSelectWindow::dealAdd, 2);
    EXPECT_EQ(chooser->getCount(), 3) << "plus at the largest";
    EXPECT_EQ(text(chooser, "m_numMaxText"), "/3");

    item(200310).setItemCount(1);
    // With a single unit, one and the largest count are the same, so no slider value and no button
    // may move the count.
    ToolNumSelectWindow* single = open(200310);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(single->getSlider(), nullptr);
    for (const float value : {0.0F, 0.5F, 1.0F}) {
        single->getSlider()->setValue(value);
        EXPECT_EQ(single->getCount(), 1) << value;
    }
    for (auto button :
         {&ToolNumSelectWindow::dealAdd, &ToolNumSelectWindow::dealSub, &ToolNumSelectWindow::dealMaxClick}) {
        press(single, button);
        EXPECT_EQ(single->getCount(), 1);
    }
}

// Runs the same seven units through both modes: the plain one sends a request and a wait notice,
// the gift one hands the pair to the mail and sends nothing.
TEST_F(CountChooserTest, AUseAsksOnceForTheChosenCountOrHandsItToTheMailAndEitherWayCloses)
{
    observe("addWaitInterface");
    std::vector<std::pair<int, int>> chosen;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The mail's choice arrives as an array of two Integers, the item id and then the count. The
    // observer writes into a local vector, so it is removed at the end of the test before that
    // vector goes away.
    bus->addObserver(
        this,
        [&chosen](engine::Ref* object) {
            auto* pair = dynamic_cast<engine::Array*>(object);
            ASSERT_TRUE(pair && pair->count() == 2);
            chosen.emplace_back(pair->objectAt<engine::Integer>(0)->getValue(),
                                pair->objectAt<engine::Integer>(1)->getValue());
        },
        "msg.mail.gift.choose");
    item(200300).setItemCount(9);

    // Held so that the window can still be pressed and asked for its parent once it has begun to
    // close.
    SafeObject<ToolNumSelectWindow> chooser = open(200300);
    ASSERT_NE(chooser.getObject(), nullptr);
    // The count starts at 1, so six presses give 7.
    press(chooser, &ToolNumSelectWindow::dealAdd, 6);
    ASSERT_EQ(chooser->getCount(), 7);
    press(chooser, &ToolNumSelectWindow::dealUseGoods);
    press(chooser, &ToolNumSelectWindow::dealUseGoods); // a second press while it closes
    // Long enough for the window to finish closing and for a second request, if there were one, to
    // be sent.
    run(0.5F);
    ASSERT_EQ(sent().size(), 1u) << "one request";
    const auto use = lastSent<DceUseItem>();
    EXPECT_EQ(use.itemid(), 200300);
    EXPECT_EQ(use.itemcnt(), 7);
    EXPECT_EQ(notices, std::vector<std::string>{"addWaitInterface:-1"});
    EXPECT_EQ(chooser->getParent(), nullptr) << "closed";
    EXPECT_TRUE(chosen.empty());

    // The notices are cleared so that the gift half is judged by its own. The sent messages are
    // not, so their count has to stay at the 1 from the first half.
    notices.clear();
    SafeObject<ToolNumSelectWindow> gift = open(200300, ToolNumSelectWindow::kMailGiftMode);
    ASSERT_NE(gift.getObject(), nullptr);
    press(gift, &ToolNumSelectWindow::dealAdd, 6);
    press(gift, &ToolNumSelectWindow::dealUseGoods);
    run(0.5F);
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{200300, 7}}));
    EXPECT_EQ(sent().size(), 1u) << "nothing is used";
    EXPECT_TRUE(notices.empty()) << "nothing was sent, so no row waits for a reply";
    EXPECT_EQ(gift->getParent(), nullptr);
    bus->removeObserver(this, "msg.mail.gift.choose");
}

// The decision falls when the touch ends: the begin is claimed both inside and outside, and
// onTouchEnded then keeps or closes the window.
TEST_F(CountChooserTest, ATouchThatEndsOutsideTheWindowClosesItAndUsesNothing)
{
    observe("addWaitInterface");
    item(200300).setItemCount(4);
    SafeObject<ToolNumSelectWindow> chooser = open(200300);
    ASSERT_NE(chooser.getObject(), nullptr);
    // Lets the opening finish, so that the window stands at its final place and size when the
    // touch is tested.
    run(0.2F);
    engine::Touch inside(1, engine::Vec2(320, 450));
    EXPECT_TRUE(chooser->onTouchBegan(&inside, nullptr));
    chooser->onTouchEnded(&inside, nullptr);
    // Waits as long as the closing check below does, so a window that was wrongly closing would be
    // gone by now.
    run(0.5F);
    EXPECT_NE(chooser->getParent(), nullptr) << "a touch on the window keeps it";
    engine::Touch outside(2, engine::Vec2(20, 20));
    EXPECT_TRUE(chooser->onTouchBegan(&outside, nullptr)) << "every touch is claimed";
    chooser->onTouchEnded(&outside, nullptr);
    run(0.5F);
    EXPECT_EQ(chooser->getParent(), nullptr);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(notices.empty());
}

} // namespace
