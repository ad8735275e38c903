// The resource trade page and the market's reinforcements page without a server: the rows a trade offers, the tax,
// the load kept within the march's capacity, one send while a trade is awaited, and the reinforcements' total, bar
// and sending home.
#include "../../../controller/ItemFixture.h"
#include "../CityHud.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/allianceWar/UnionResourceTradeWindow.h"
#include "view/popup/allianceWar/YuanJunDetailWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <string>
#include <vector>

namespace {

// Key of the market's record in the buildings map. market() writes the record anew under it, and a
// reinforcement test erases it to get a page without capacity.
constexpr int kMarket = 402000001;

// Sets up the values a trade is worked out from: the stock, the weights, the market's terms, the
// keep levels and the own place. A test changes single values, mostly before it opens the page,
// and then works the rows directly.
class TradeTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The page and the tests look nodes up by these names, so a node renamed here makes text()
        // return "?" and find() return null.
        writeLayout("UnionResTradeWindow", R"(<layout>
  <panel name="m_viewBg" at="0 0" anchor="0 0" size="640 777"/><RVLabel name="m_rateTxt"/><RVLabel name="m_loadTxt"/>
  <RVLabel name="m_resTxt"/><RVLabel name="m_infoTxt"/><RVLabel name="m_timeTxt"/>
  <button name="m_btnTrade" size="200 60" on="onBtnTradeClick"/><panel name="m_container" size="600 172"/>
  <RVLabel name="m_tradeWood"/><RVLabel name="m_tradeFood"/><RVLabel name="m_tradeIron"/>
  <RVLabel name="m_tradePlayerTxt"/><node name="m_coverNode1" size="0 0"/><node name="m_funNode1" size="0 0"/>
  <node name="m_funNode2" size="0 0"/><node name="m_buttomNode" size="0 0"/><node name="m_scrollNode" size="600 157"/>
  <node name="m_ironTradeNode" size="0 0"/><RVLabel name="m_rateTitle"/><RVLabel name="m_loadTitle"/>
  <RVLabel name="m_loadCurrentTxt"/><RVLabel name="m_tradeTitle"/><sprite name="m_sanjiao"/>
</layout>)");
        writeLayout("UnionTradeItem", R"(<layout size="600 144">
  <RVLabel name="m_nameTxt"/><node name="m_resNode" size="0 0"/><node name="m_sliderNode" size="0 0"/>
  <RVLabel name="m_coverTxt"/><button name="m_subBtn" size="40 40" on="onSubClick"/>
  <button name="m_addBtn" size="40 40" on="onAddClick"/><RVLabel name="m_currentTxt"/><sprite name="m_lockPic"/>
  <sprite name="m_bgLight"/><sprite name="m_iconBg"/><node name="m_sliderContainer" size="0 0"/>
  <node name="m_useEditNode" size="0 0"/><node name="m_barNode" size="240 24"/>
</layout>)");
        WorldData* world = WorldData::shared();
        // Wood is above the market's capacity of 1000 and food and iron are below it, so capacity
        // can limit wood while stock limits food.
        world->resources.wood = 5000;
        world->resources.food = 800;
        world->resources.iron = 100;
        // One unit of wood or food adds 1 to the load, which lets the tests add amounts up
        // directly: 41 wood and 59 food fill a capacity of 100.
        world->resourceWeights = {1, 1, 5, 20, 0, 0, 0};
        world->worldConfig.marchValues.at(1) = 2000;
        world->playerInfo.setAllianceId("70");
        FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
        // Keep levels that decide about the extra resources. The tests use 5, below both, and 12,
        // between the two, where iron is the one row added.
        buildings->extraResLevel1 = 10;
        buildings->extraResLevel2 = 15;
        // A capacity of 1000 and a tax of 22 percent.
        market("1000;22");
        WorldNewManager::getInstance()->selfPoint = engine::Vec2(300, 300);
    }

    void TearDown() override
    {
        // The manager is shared by all tests and holds the trade load, so it is purged before the
        // base fixture takes down the rest.
        UnionManager::purgeData();
        ItemTest::TearDown();
    }

    // Terms are "capacity;tax percent". The other value, 20000, is the number of reinforcements
    // the market can hold, which the reinforcements page reads. The whole record is replaced, so a
    // second call leaves nothing of the first.
    static void market(const std::string& terms)
    {
        BuildDataInfoFun record;
        record.itemId = kMarket;
        record.type = 402000;
        record.level = 1;
        record.paras[4] = terms;
        record.paras[3] = "20000";
        WorldData::shared()->buildings[kMarket] = record;
    }

    // Sets the player's own keep level, which decides how many rows the page offers. The ally's
    // level is given to open() instead.
    static void mainLevel(int level)
    {
        BuildDataInfoFun keep;
        keep.itemId = 400000000;
        keep.type = 400000;
        keep.level = level;
        WorldData::shared()->buildings[400000000] = keep;
    }

    // The target is a grid index, 302 + 300 * 1501, close to the own place at (300, 300), so
    // distance does not stop a trade. The default level of 20 lies above both extra levels, so no
    // row is locked on the ally's account.
    UnionResourceTradeWindow* open(int targetLevel = 20)
    {
        auto* window =
            UnionResourceTradeWindow::createResurceTradeByUid("600", 302 + 300 * 1501, targetLevel, "Ysolde");
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Looks a row up by resource, because the rows do not stand in the order of the request: food
    // comes before wood. The result is null for a resource the page does not offer, and the row
    // still belongs to the window.
    static UnionResourceCell* row(UnionResourceTradeWindow* window, int type)
    {
        for (const auto& cell : window->getCells()) {
            if (cell->getResType() == type) {
                return cell.get();
            }
        }
        return nullptr;
    }

    // A missing node or one that is no label gives "?", which no test expects, so the comparison
    // fails without a crash.
    static std::string text(engine::Node* window, const std::string& name)
    {
        auto* label = dynamic_cast<RVLabel*>(find(window, name));
        return label ? label->getString() : "?";
    }

    // Searches depth first below the owner, each child before its own children, and the first
    // match wins. Names repeat between a page and its rows, as m_numTxt does, so the page's label
    // has to come earlier in the tree to be the one found.
    static engine::Node* find(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Enters a value as a player would: the text is set, then the row is told that editing has
    // ended. The second step is called by hand, so no keyboard is involved.
    static void type(UnionResourceCell* cell, const std::string& value)
    {
        cell->getEditBox()->setText(value);
        cell->editBoxReturn(cell->getEditBox());
    }

    // Counts the world requests sent so far, whatever their operation. Since earlier ones stay in
    // the count, a test that sends more than once compares with the number it took before.
    size_t marchRequests() const
    {
        size_t count = 0;
        for (const testing_items::Queued& q : sent()) {
            count += q.id == kMessageId<DceWorldOpt> ? 1 : 0;
        }
        return count;
    }
};

// The page keeps the plain frame until it enters, so the page layer first gives it the title bar and takes the
// city's controls away; on entering it asks for the gold counter and the bottom strip as well.
TEST_F(TradeTest, ThePageStandsInTheTitledFrameWithoutTheCitysControls)
{
    // The HUD of the built content, over the test's own trade layouts.
    engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
    testing_popup::CityHud hud(*scene);
    ASSERT_NE(hud.get(), nullptr);
    // Checked before the page opens, so that the controls being hidden later is known to be the
    // page's doing.
    ASSERT_TRUE(hud->m_mainControlNode->isVisible());
    UnionResourceTradeWindow* window = open();
    EXPECT_EQ(window->getShowUItype(), 0);
    // The title bar and the strips are set while the page enters, so some frames have to pass
    // first.
    run(0.1F);
    EXPECT_TRUE(hud->m_uiTitle->isVisible());
    EXPECT_TRUE(hud->m_popupReturnBtn->isVisible()) << "the player can go back";
    EXPECT_FALSE(hud->m_mainControlNode->isVisible()) << "the city's controls stay off the page";
    EXPECT_FALSE(hud->m_sideFloatIcons->isVisible());
    EXPECT_TRUE(hud->m_goldNode->isVisible());
    EXPECT_TRUE(hud->m_bottomNode->isVisible()) << "the frame the page asks for on entering";
    // The page goes while the HUD still stands: hud is a local and is destroyed at the end of this
    // test.
    popups().removeAllPopupView();
}

TEST_F(TradeTest, TheRowsFollowTheKeepAndTheRequestCarriesWoodFoodIron)
{
    // Level 5 is below the first extra level of 10, so just food and wood are offered.
    mainLevel(5);
    UnionResourceTradeWindow* two = open();
    ASSERT_EQ(two->getCells().size(), 2U);
    EXPECT_EQ(two->getCells()[0]->getResType(), trade_resource::kFood);
    EXPECT_EQ(two->getCells()[1]->getResType(), trade_resource::kWood);
    type(row(two, trade_resource::kWood), "100");
    type(row(two, trade_resource::kFood), "30");
    two->onClickTrade();
    const auto request = lastSent<DceWorldOpt>();
    EXPECT_EQ(request.type(), WorldOp::SendMarch);
    EXPECT_EQ(request.gridid(), 302 + 300 * 1501);
    EXPECT_EQ(request.taruserid(), "600");
    EXPECT_EQ(request.marchuse().marchtype(), MarchType::Trade);
    ASSERT_EQ(request.marchuse().res_size(), 2);
    // The request lists wood before food although the food row stands first on the page. The two
    // amounts differ so that a swap would show.
    EXPECT_EQ(request.marchuse().res(0), 100);
    EXPECT_EQ(request.marchuse().res(1), 30);
    popups().removeAllPopupView();

    mainLevel(12);
    // The own keep at 12 is past 10, which brings the iron row; the ally's at 5 is not, which
    // locks it. The own level decides whether a row exists, the ally's whether it can be used.
    UnionResourceTradeWindow* three = open(5);
    ASSERT_EQ(three->getCells().size(), 3U);
    EXPECT_TRUE(row(three, trade_resource::kIron)->isLocked()) << "the ally's keep is too low for iron";
    EXPECT_TRUE(find(three, "m_coverNode1")->isVisible());
}

TEST_F(TradeTest, TheTaxTakesItsShareAndASingleUnitArrivesAsNothing)
{
    UnionResourceTradeWindow* window = open();
    UnionResourceCell* wood = row(window, trade_resource::kWood);
    // At 22 percent, 7 wood would leave 5.46 and arrives as 5, and a single unit would leave 0.78
    // and arrives as 0. The fraction is lost to the receiver and not to the tax. "1,000" also
    // shows that separators in the typed text are accepted.
    const std::pair<std::string, std::string> cases[] = {{"100", "78"}, {"7", "5"}, {"1,000", "780"}, {"1", "0"}};
    for (const auto& [typed, arrives] : cases) {
        SCOPED_TRACE(typed);
        type(wood, typed);
        EXPECT_EQ(text(window, "m_tradeWood"), arrives);
        // The button follows what arrives and not what was typed: one unit of wood is an amount,
        // yet it cannot be sent.
        EXPECT_EQ(window->getTradeButton()->isEnabled(), arrives != "0");
    }
    EXPECT_EQ(text(window, "m_rateTxt"), "22%");
    EXPECT_EQ(wood->getEditBox()->getFontColor(), engine::colors::kWhite) << "the amount keeps the field's own colour";
}

TEST_F(TradeTest, ATypedAmountIsKeptAndTheLoadStaysWithinTheCapacity)
{
    // The terms and the stock are set before the page opens. Wood is then limited by its stock of
    // 41 and food by the capacity of 100.
    market("100;22");
    WorldData::shared()->resources.wood = 41;
    UnionResourceTradeWindow* window = open();
    UnionResourceCell* wood = row(window, trade_resource::kWood);
    UnionResourceCell* food = row(window, trade_resource::kFood);
    // A slider holds a fraction, and 1/41 turned back into an amount can fall just below 1 and be
    // cut to 0. The typed number therefore has to be kept as it is.
    type(wood, "1");
    EXPECT_EQ(wood->getAmount(), 1U) << "limit 41 must not round 1 down";
    type(food, "53");
    EXPECT_EQ(food->getAmount(), 53U) << "limit 100 must not round 53 down";

    // Food was set last; dragging wood to its end may use only what food leaves.
    wood->getSlider()->setValue(1.0F);
    // Food leaves 100 - 53 = 47, more than the 41 in stock, so wood goes up to its whole stock.
    EXPECT_EQ(wood->getAmount(), 41U);
    food->getSlider()->setValue(1.0F);
    // Now wood leaves 100 - 41 = 59, and food stops there although 800 are in stock. Together they
    // fill the capacity exactly.
    EXPECT_EQ(food->getAmount(), 59U);
    EXPECT_LE(UnionManager::getInstance()->tradeLoad, 100);
}

TEST_F(TradeTest, NothingToSendKeepsTheAmountAtZero)
{
    WorldData::shared()->resources.food = 0;
    UnionResourceTradeWindow* window = open();
    UnionResourceCell* food = row(window, trade_resource::kFood);
    // Both ways of raising an amount are tried, the button and the typed value, since each could
    // get past a limit of 0.
    food->onClickAdd();
    type(food, "12");
    EXPECT_EQ(food->getAmount(), 0U);
    // With a limit of 0 the fraction of amount to limit would divide by zero, so the slider is
    // checked to rest at a plain 0.
    EXPECT_FLOAT_EQ(food->getSlider()->getValue(), 0.0F);
    EXPECT_FALSE(window->getTradeButton()->isEnabled());
}

TEST_F(TradeTest, ALargeAmountShowsWhole)
{
    // Capacity and stock are both raised, because either one at its usual value would cut the ten
    // million down.
    market("20000000;22");
    WorldData::shared()->resources.food = 10000000;
    UnionResourceTradeWindow* window = open();
    UnionResourceCell* food = row(window, trade_resource::kFood);
    type(food, "10000000");
    EXPECT_EQ(food->getAmount(), 10000000U);
    EXPECT_EQ(food->getEditBox()->getText(), "10,000,000") << "the edit box takes text of any length";
}

TEST_F(TradeTest, EveryRowsSliderSetsItsThumbsCursorAnchor)
{
    UnionResourceTradeWindow* window = open();
    // An empty page would pass the loop below without a single check, so it has to fail here.
    ASSERT_FALSE(window->getCells().empty());
    for (const auto& cell : window->getCells()) {
        ASSERT_NE(cell->getSlider(), nullptr);
        EXPECT_FLOAT_EQ(cell->getSlider()->getCursorAnchor(), 0.6F);
    }
}

// The server names no refusal: the next summary refresh, which the end of a touch or a change of a row brings,
// gives the button back.
TEST_F(TradeTest, ASentTradeKeepsItsButtonOffUntilTheNextSummaryRefresh)
{
    // Each way of refreshing gets a new window, but the sent requests carry over from one pass to
    // the next, hence the count taken before each send.
    for (const bool byTouch : {true, false}) {
        UnionResourceTradeWindow* window = open();
        type(row(window, trade_resource::kWood), "100");
        const size_t before = marchRequests();
        window->onClickTrade();
        ASSERT_EQ(marchRequests(), before + 1);
        EXPECT_FALSE(window->getTradeButton()->isEnabled()) << "nothing more goes while the button is off";

        if (byTouch) {
            // The touch and the event are null, so the page's handler has to manage without
            // reading them.
            window->onTouchEnded(nullptr, nullptr);
        } else {
            // The amount differs from the 100 already entered, so this is a real change of the
            // row.
            type(row(window, trade_resource::kWood), "120");
        }
        EXPECT_TRUE(window->getTradeButton()->isEnabled()) << (byTouch ? "after a touch" : "after a change of a row");
        window->onClickTrade();
        // An enabled button alone would not show that the wait is over; the second request going
        // out does.
        EXPECT_EQ(marchRequests(), before + 2);
        popups().removeAllPopupView();
    }
}

TEST_F(TradeTest, TooFarSendsNothing)
{
    UnionResourceTradeWindow* window = open();
    type(row(window, trade_resource::kWood), "100");
    // Own place and march value change after the page is open, so the send has to check them at
    // the click. The target is now some 2800 points away.
    WorldNewManager::getInstance()->selfPoint = engine::Vec2(1400, 2900);
    WorldData::shared()->worldConfig.marchValues.at(1) = 10;
    window->onClickTrade();
    EXPECT_EQ(marchRequests(), 0U);
    // A trade that was not sent must not switch the button off the way a sent one does, or the
    // player would wait for nothing.
    EXPECT_TRUE(window->getTradeButton()->isEnabled());
}

// Builds on the trade fixture for its market record, which holds the capacity of 20000 the page
// measures against, and for its text() and find().
class ReinforcementTest : public TradeTest {
protected:
    void SetUp() override
    {
        TradeTest::SetUp();
        // The bar's width of 500 is what the expected widths below are worked out from: the share
        // of the capacity times 500. Its name has to stay spelt as it is, since nodes are looked
        // up by name.
        writeLayout("YuanJunDetailWindow", R"(<layout>
  <node name="m_viewBg" size="640 777"/><RVLabel name="m_currentCntTitle1"/><RVLabel name="m_numTxt"/>
  <RVLabel name="m_totalTxt"/><panel name="m_progressBgSpr9" size="508 24"/><panel name="m_progrossBar" size="500 17"/>
  <node name="m_scrollListContainer" size="0 0"><panel name="m_scrollBgSpr9" size="600 640"/></node>
  <node name="m_infoList" at="45 100" anchor="0 0" size="550 624"/><RVLabel name="m_tip"/>
  <node name="m_noAllianeNode" size="0 0"><RVLabel name="m_noAllianceTip"/><RVLabel name="m_noAllianceTip1"/>
    <button name="m_btnJoin" size="200 60" on="openJoinAlliance"/><RVLabel name="m_btnJoinTitle"/></node>
</layout>)");
        writeLayout("YuanJunDetailItem", R"(<layout size="550 180"><panel name="m_bg" size="550 170"/>
  <node name="m_rootNode" size="0 0"><node name="m_icon" size="0 0"/><RVLabel name="m_playerName"/>
  <RVLabel name="rv_numTitleTxt"/><RVLabel name="m_numTxt"/><button name="m_sendHomeBtn" size="170 56"
  on="onSendHomeClick"/><node name="m_soldierListBGNode" size="0 0"/><node name="m_soldierNode" size="0 0"/></node>
</layout>)");
        writeLayout("YuanJunSoldierItem", R"(<layout size="220 120"><node name="m_icon" size="0 0"/>
  <RVLabel name="m_lvTxt"/><RVLabel name="m_nameTxt"/><RVLabel name="m_numTxt"/></layout>)");
    }

    // One ally's entry in the server's list, with each value as text. The total is summed from the
    // counts, so {1000, 200} gives "1200", and no counts give an empty soldier list with a total
    // of "0".
    static engine::Dictionary* reinforcement(const std::string& uuid, const std::vector<int>& counts,
                                             const std::string& armyId = "107014")
    {
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(uuid), "uuid");
        dict->setObject(engine::String::create("n" + uuid), "name");
        engine::Array* soldiers = engine::Array::create();
        int total = 0;
        for (const int count : counts) {
            engine::Dictionary* line = engine::Dictionary::create();
            line->setObject(engine::String::create(armyId), "armyId");
            line->setObject(engine::String::create(std::to_string(count)), "count");
            soldiers->addObject(line);
            total += count;
        }
        dict->setObject(soldiers, "soldiers");
        dict->setObject(engine::String::create(std::to_string(total)), "totalTroops");
        return dict;
    }

    // A null list leaves the key out altogether, which is not the same answer as an empty list.
    // The forces are given apart from the entries, so the caller has to keep the two in step.
    static engine::Dictionary* reply(const std::string& forces, engine::Array* list)
    {
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(forces), "forces");
        if (list) {
            dict->setObject(list, "list");
        }
        return dict;
    }
};

TEST_F(ReinforcementTest, TheListShowsTheTotalAndSendingHomeLowersIt)
{
    YuanJunDetailWindow* window = YuanJunDetailWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    // The page asks for its list on being opened, before any answer is handed to it.
    EXPECT_EQ(lastSent<DceAllianceOpt>().type(), AllianceOp::Reinforcements);
    EXPECT_EQ(window->getMaxForces(), 20000);

    engine::Array* list = engine::Array::create();
    list->addObject(reinforcement("41", {1000, 200}));
    list->addObject(reinforcement("42", {12345}));
    // The forces match the entries: 1200 + 12345 = 13545.
    window->getServerDataBack(reply("13545", list));
    EXPECT_EQ(text(window, "m_numTxt"), "13,545");
    // This entry has two kinds of soldiers; one without any is 200 high, as a later test checks.
    EXPECT_EQ(window->tableCellSizeForIndex(window->getTable(), 0).height, 330);
    // 13545 of 20000 is 0.67725, times the full width of 500.
    EXPECT_FLOAT_EQ(window->getBar()->getContentSize().width, 338.625F);

    auto* first = dynamic_cast<YuanJunDetailCell*>(window->getTable()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    first->getSendHomeButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    const auto sentHome = lastSent<DceAllianceOpt>();
    EXPECT_EQ(sentHome.type(), AllianceOp::SendReinforcementHome);
    // The march to send home is the entry's uuid, turned from text into a number.
    EXPECT_EQ(sentHome.marchid(), 41);
    // The row is gone at once, with no answer from the server handed in between.
    EXPECT_EQ(window->getReinforcementCount(), 1U);
    EXPECT_EQ(text(window, "m_numTxt"), "12345") << "a send-home writes the total without separators";
    // Sending 1200 home leaves 12345, and 12345 / 20000 * 500 = 308.625.
    EXPECT_FLOAT_EQ(window->getBar()->getContentSize().width, 308.625F);
    // The row now shows the other ally, whose button must still work.
    auto* refilled = dynamic_cast<YuanJunDetailCell*>(window->getTable()->cellAtIndex(0));
    ASSERT_NE(refilled, nullptr);
    EXPECT_TRUE(refilled->getSendHomeButton()->isEnabled());

    // A small total still draws the shortest bar.
    engine::Array* few = engine::Array::create();
    // 300 of 20000 would be 7.5 wide, less than the least width, so the bar is held at that least.
    few->addObject(reinforcement("43", {300}));
    window->getServerDataBack(reply("300", few));
    EXPECT_FLOAT_EQ(window->getBar()->getContentSize().width, YuanJunDetailWindow::kBarLeast);
}

// The backdrop: rows of five tiles of 130, each a point left of its column, and a last row squeezed to what is left.
TEST_F(ReinforcementTest, TheBackdropSqueezesItsLastRow)
{
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The new texture starts with one reference and the RefPtr adds another. Releasing the first
    // leaves the RefPtr as the owner here, so the texture is neither leaked nor lost before the
    // frame uses it.
    texture->release();
    texture->initWithImage(engine::Image(130, 130, std::vector<uint8_t>(130 * 130 * 4, 255)));
    // The frame has to be in the cache before the page is created, because the tiles are laid
    // during creation: they are counted below without the page ever being shown.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 130, 130)), "tongyong_di.png");
    YuanJunDetailWindow* window = YuanJunDetailWindow::create();
    ASSERT_NE(window, nullptr);
    engine::Node* ground = find(window, "m_viewBg");
    ASSERT_EQ(static_cast<int>(ground->getContentSize().height), 777)
        << "precondition: the layout's ground is 777 high, five rows of 130 and 127 left over";
    ASSERT_EQ(ground->getChildrenCount(), 1U);
    const auto& tiles = ground->getChildren()[0]->getChildren();
    ASSERT_EQ(tiles.size(), 30U) << "six rows of five";
    // The tiles run row by row, so tile 7 is column 2 of row 1, at x = 259 and y = 130. The
    // division by 5 is done on whole numbers before the cast, which gives the row.
    for (size_t i = 0; i < tiles.size(); ++i) {
        const engine::Node* tile = tiles[i];
        EXPECT_FLOAT_EQ(tile->getPositionX(), 130.0F * static_cast<float>(i % 5) - 1);
        EXPECT_FLOAT_EQ(tile->getPositionY(), 130.0F * static_cast<float>(i / 5));
        // The last row starts at 650 and is scaled to 127 high, so it ends at 777 exactly.
        EXPECT_FLOAT_EQ(tile->getScaleY(), i < 25 ? 1.0F : 127.0F / 130) << "tile " << i;
    }
}

TEST_F(ReinforcementTest, WithoutCapacityOrSoldiersThePageStillStands)
{
    // Without the market's record the capacity is 0, and the bar's share would be a division by
    // zero; the page has to fall back to the shortest bar.
    WorldData::shared()->buildings.erase(kMarket);
    YuanJunDetailWindow* window = YuanJunDetailWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    EXPECT_EQ(text(window, "m_totalTxt"), "/0");
    engine::Array* list = engine::Array::create();
    // An ally without soldiers is still an entry. With forces of "0" this sets the total against
    // the list, and the list has to win.
    list->addObject(reinforcement("50", {}));
    window->getServerDataBack(reply("0", list));
    EXPECT_FLOAT_EQ(window->getBar()->getContentSize().width, YuanJunDetailWindow::kBarLeast);
    EXPECT_TRUE(find(window, "m_scrollListContainer")->isVisible()) << "the list decides last";
    EXPECT_EQ(window->tableCellSizeForIndex(window->getTable(), 0).height, 200);
    auto* row = dynamic_cast<YuanJunDetailCell*>(window->getTable()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    // There is nobody to send home from this row, so its button is hidden.
    EXPECT_FALSE(row->getSendHomeButton()->isVisible());

    // This answer carries no list at all, and the page then shows its tip.
    window->getServerDataBack(reply("0", nullptr));
    EXPECT_TRUE(find(window, "m_tip")->isVisible());
}

TEST_F(ReinforcementTest, ASoldierKindShowsItsTier)
{
    // The tier is the last two digits plus one: 14 gives Lv15 and 00 gives Lv1. The id "7" is too
    // short to have such digits and reads as the first tier, not as Lv8.
    const std::pair<std::string, std::string> cases[] = {{"107014", "Lv15"}, {"107000", "Lv1"}, {"7", "Lv1"}};
    for (const auto& [army, tier] : cases) {
        engine::Dictionary* line = engine::Dictionary::create();
        line->setObject(engine::String::create(army), "armyId");
        // The negative count is there to show that a cell is still made from it; what the cell
        // writes for the number is not checked.
        line->setObject(engine::String::create("-5"), "count");
        YuanJunSoldierCell* cell = YuanJunSoldierCell::create(line);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(text(cell, "m_lvTxt"), tier);
    }
}

} // namespace
