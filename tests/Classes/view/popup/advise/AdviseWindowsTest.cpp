// The advisor and the batch purchase without a server: the rows' count-up and badge, the summary's slots and the
// switch to a detail page and back, the radar chart's geometry and animation, the pages' heights, the march rows'
// buttons; the purchase list's order and texts, the gold check, the turret's line, and the way back that waits for
// the real close.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "controller/quest/AdviseController.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/advise/AdviseDetailItem.h"
#include "view/popup/advise/AdviseWindow.h"
#include "view/popup/goldstore/FreeListWindow.h"
#include "view/popup/items/BatchPayItemWindow.h"

#include "DceAdvise.pb.h"
#include "DceBuy.pb.h"
#include "DseAdvise.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture feeds two groups of windows. The advisor reads its advice table and a reply that
// setAdvice puts into AdviseController, and its rows and charts are moved on by calling update by
// hand. The purchase windows read item counts, gold and offers from shared data that the tests set
// first. Replies are not sent: a test stores the data and then calls the window's handler itself.
class AdviseWindowsTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Ids 1 to 8 are battle advice, 9 to 11 development and 12 and 13 march. The six with a
        // subtitle match the six axes of the radar chart. The second development row goes to 9,
        // which no window answers to, for the test of unknown targets.
        loadTable(R"(<Group name="advise">
  <r id="1" type="1" subtitle="c1"/><r id="2" type="1" subtitle="c2"/><r id="3" type="1" subtitle="c3"/>
  <r id="4" type="1" subtitle="c4"/><r id="5" type="1" subtitle="c5"/><r id="6" type="1" subtitle="c6"/>
  <r id="7" type="1"/><r id="8" type="1"/>
  <r id="9" type="2" goto="4"/><r id="10" type="2" goto="9"/><r id="11" type="2" goto="1"/>
  <r id="12" type="3" icon="i401" goto="7"/><r id="13" type="3" icon="i401" goto="6"/>
</Group>)");
        // The list is 300 points high, less than three rows of 130, so the summary has to scroll.
        writeLayout("AdviseWindow", R"(<layout>
  <panel name="m_viewBg" at="0 852" anchor="0 1" size="640 727"/>
  <node name="m_listContainer" at="0 400" anchor="0 1" size="640 300"/>
  <RVLabel name="m_descTxt"/><RVLabel name="m_descTxtLong"/><RVLabel name="m_progressTxt"/>
  <button name="m_btnGoto" size="100 40" on="onGotoBtnClick"/>
</layout>)");
        // The touch area is 620 by 120 points inside the row. The helper tapRow aims near its
        // middle.
        writeLayout("AdviseWindowItem", R"(<layout size="640 130"><sprite name="m_icon"/><RVLabel name="m_titleTxt"/>
  <node name="m_proNode" size="0 0"/><panel name="m_progressSp" size="380 22"/>
  <RVLabelBMFont name="m_progressText" fntFile="Font/AdviseBMFont.fnt"/><sprite name="m_baobiao" visible="false"/>
  <sprite name="m_arrow"/><node name="m_touchNode" at="10 5" anchor="0 0" size="620 120"/></layout>)");
        writeLayout("AdviseWindowBG", R"(<layout size="0 0"/>)");
        writeLayout("AdviseWindowRadarChart", R"(<layout size="0 0"><node name="m_radarParent" size="0 0"/>
  <RVLabel name="m_text0"/><RVLabel name="m_text1"/><RVLabel name="m_text2"/><RVLabel name="m_text3"/>
  <RVLabel name="m_text4"/><RVLabel name="m_text5"/></layout>)");
        writeLayout("AdviseWindowProgrsBtn", R"(<layout size="0 0"><RVLabel name="m_titleTxt"/>
  <RVLabel name="m_progressTxt"/><panel name="m_progress" size="360 18"/>
  <button name="m_btnGoto" size="100 40" on="onGotoBtnClick"/></layout>)");
        writeLayout("AdviseWindowItemButton", R"(<layout size="0 0"><RVLabel name="m_titleTxt"/>
  <node size="0 0"><sprite name="m_icon"/></node><sprite name="m_tickSprite"/>
  <button name="m_btnBuy" size="100 40" on="onBuyBtnClick"/></layout>)");
        writeLayout("BatchBuyItemWindow", R"(<layout><panel name="m_buildBG" size="640 700"/>
  <RVLabel name="m_nameLabel"/><node name="m_infoList" size="600 500"/></layout>)");
        // The buy part is hidden in the layout, so a purchase row has to show it itself.
        writeLayout("UseToolWindowItem", R"(<layout size="610 140"><RVLabel name="m_nameLabel"/>
  <button name="m_useBtn" size="10 10"/><RVLabel name="m_desLabel"/><node name="m_picNode" size="0 0"/>
  <RVLabel name="m_numLabel"/><node name="m_buyNode" size="0 0" visible="false"><button name="m_buyBtn" size="150 64"/>
  <RVLabel name="m_btnMsgLabel"/><RVLabel name="m_inBtnGoldNum"/></node></layout>)");
        // The first pattern takes the item's name, the number owned and the number needed, in that
        // order.
        writeFile("regional/language_en.ini",
                  std::string(testing_items::kTexts) + "240020={0}: {1} of {2}\n220369=Shells\n");
        RegionalController::shared()->loadLanguageINI();
    }

    // The controller keeps the last advice, so it is destroyed before the next test can read it.
    void TearDown() override
    {
        AdviseController::DestroyInstance();
        ItemTest::TearDown();
    }

    /// Percentages by advice id, against an advised value of 100.
    static void setAdvice(const std::vector<int>& percents)
    {
        // The entries carry no id. Their place decides, so the first belongs to advice 1 and a
        // list of 13 covers the whole table. With an advised value of 100 the current value is the
        // percentage itself.
        DseAdvise reply;
        for (const int percent : percents) {
            ExAdvise& advice = *reply.add_adviselst();
            advice.set_curvalue(percent);
            advice.set_advisevalue(100);
        }
        AdviseController::getInstance()->setData(reply);
    }

    // Opening the window sends the request for advice. The rows do not exist until the test calls
    // onDataBack.
    AdviseWindow* openAdvisor()
    {
        auto* window = AdviseWindow::create();
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    static void own(int id, int count) { item(id).setItemCount(count); }

    // Calls update on this one node, a sixtieth of a second at a time, without the scheduler. The
    // count-ups move by a step per call, so the number of frames gives the value reached.
    static void frames(engine::Node* node, int count)
    {
        for (int i = 0; i < count; ++i) {
            node->update(1.0F / 60);
        }
    }

    static void tapRow(AdviseWindowCell* row)
    {
        const engine::Vec2 at = row->getTouchNode()->convertToWorldSpace({300, 60});
        engine::Touch touch(0, at);
        // The end is delivered just when the row has claimed the beginning. A tap can make the
        // window rebuild its rows, so the pointer passed in must not be used afterwards; the tests
        // fetch the row again.
        if (row->onTouchBegan(&touch, nullptr)) {
            row->onTouchEnded(&touch, nullptr);
        }
    }
};

// The badge comes with 101, not with 100, which is why the two steps around the mark are checked
// apart. The last 60 frames would lead to 161, but the count stops at its target of 150.
TEST_F(AdviseWindowsTest, ARowCountsUpOnePercentAFrameAndShowsTheBadgePastTheMark)
{
    AdviseWindowCell* row = AdviseWindowCell::create();
    row->setData(kAdviseBattle, 150);
    frames(row, 100);
    EXPECT_EQ(row->getShown(), 100);
    EXPECT_FALSE(row->getOverMark()->isVisible());
    frames(row, 1);
    EXPECT_TRUE(row->getOverMark()->isVisible());
    frames(row, 60);
    EXPECT_EQ(row->getShown(), 150);
    EXPECT_EQ(row->getProgressText()->getString(), "150%");
}

// The bar takes the place of its hidden mark but keeps its own anchor, the middle of the bar.
TEST_F(AdviseWindowsTest, ARowsBarStandsOnItsMarkWithItsOwnAnchor)
{
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The bar needs a picture under this name, so another frame is registered as a stand-by for
    // it. Without the frame the row might have no bar to measure.
    frames.addSpriteFrame(frames.findSpriteFrame("tongyong_di.png"), "help_load_01.png");
    // The mark's anchor is the middle of its left edge. The bar takes over the position (140, 46)
    // but not that anchor, and its own stays at (0.5, 0.5).
    writeLayout("AdviseWindowItem", R"(<layout size="640 130"><node name="m_proNode" size="0 0"/>
  <panel name="m_progressSp" at="140 46" anchor="0 0.5" size="380 22"/></layout>)");
    AdviseWindowCell* row = AdviseWindowCell::create();
    ASSERT_NE(row->getBar(), nullptr);
    EXPECT_EQ(row->getBar()->getPosition(), engine::Vec2(140, 46));
    EXPECT_EQ(row->getBar()->getAnchorPoint(), engine::Vec2(0.5F, 0.5F));
}

TEST_F(AdviseWindowsTest, TheReplyBuildsThreeRowsAndARowTapSwitchesToItsPageAndBack)
{
    AdviseWindow* window = openAdvisor();
    EXPECT_EQ(sent().back().id, kMessageId<DceAdvise>);
    EXPECT_EQ(window->getRow(kAdviseBattle), nullptr) << "no rows before the reply";
    // The first eight add up to 360, which gives a battle mean of 45. The march pair 0 and 1 has a
    // mean of one half, which is cut down to 0.
    setAdvice({50, 70, 90, 10, 20, 30, 40, 50, 120, 80, 40, 0, 1});
    window->onDataBack(nullptr);
    // Rows of 130 points are placed from the bottom up, so the battle row at the top stands at
    // 260.
    const float slots[] = {260, 130, 0};
    for (int kind = kAdviseBattle; kind <= kAdviseMarch; ++kind) {
        AdviseWindowCell* row = window->getRow(static_cast<AdviseType>(kind));
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->getPositionY(), slots[kind - 1]);
    }
    EXPECT_EQ(window->getRow(kAdviseBattle)->getTarget(), 45) << "the mean of eight battle percentages";
    EXPECT_EQ(window->getRow(kAdviseMarch)->getTarget(), 0);
    // Three rows make 390 points in a view of 300. An offset of -90 shows the upper end, so the
    // list opens at its first row.
    EXPECT_FLOAT_EQ(window->getList()->getContentOffset().y, -90);

    tapRow(window->getRow(kAdviseDevelop));
    EXPECT_EQ(window->getShowType(), kAdviseDevelop);
    ASSERT_NE(window->getDetail(), nullptr);
    EXPECT_EQ(window->getRow(kAdviseBattle), nullptr);
    // The row is fetched again after the tap. It now hangs on the window itself instead of on the
    // list, which is why it does not scroll with its page.
    AdviseWindowCell* pinned = window->getRow(kAdviseDevelop);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->getParent(), window) << "the row stays put over its scrolling page";
    EXPECT_TRUE(pinned->isExpanded());

    // A tap on the pinned row is the way back. The detail page goes, and the development row
    // returns to the list, closed.
    tapRow(pinned);
    EXPECT_EQ(window->getShowType(), kAdviseSummary);
    EXPECT_EQ(window->getDetail(), nullptr);
    ASSERT_NE(window->getRow(kAdviseBattle), nullptr);
    EXPECT_NE(window->getRow(kAdviseDevelop)->getParent(), window);
    EXPECT_FALSE(window->getRow(kAdviseDevelop)->isExpanded());
}

TEST_F(AdviseWindowsTest, RadarAxesStartAtAFifthAndGrowToTheirTargets)
{
    setAdvice({30, 80, 0, 0, 0, 0});
    RadarChart* chart = RadarChart::create();
    const auto length = [&](int axis, float fraction) {
        const engine::Vec2 p = chart->getValuePoint(axis, fraction);
        return std::sqrt(p.x * p.x + p.y * p.y);
    };
    EXPECT_NEAR(length(0, 0), 33.4, 0.01);
    EXPECT_NEAR(length(2, 0.5F), 100.2, 0.01);
    EXPECT_NEAR(length(4, 1.5F), 167, 0.01);
    EXPECT_NEAR(length(1, -1), 33.4, 0.01);

    chart->setData({1, 2, 3}, 'G');
    EXPECT_FALSE(chart->isUpdating()) << "a list that is not six long is ignored";
    chart->setData({1, 2, 3, 4, 5, 6}, 'G');
    ASSERT_TRUE(chart->isUpdating());
    // The largest target is 80 and an axis grows by one a frame. The values are complete after 80
    // frames, but it takes one frame more to find nothing left to do and stop.
    frames(chart, 80);
    EXPECT_TRUE(chart->isUpdating());
    // Axis 3 shows the first id, axis 2 the second.
    EXPECT_EQ(chart->getCurrents()[3], 30);
    EXPECT_EQ(chart->getCurrents()[2], 80);
    frames(chart, 1);
    EXPECT_FALSE(chart->isUpdating());
}

// The page is read through its nodes: the three development bars are collected from the tree in
// the order of their ids, and 332.5 points is the height that three such rows need.
TEST_F(AdviseWindowsTest, PagesAreAsHighAsTheirRowsAndMarchRowsShowTheBuyButtonOnlyAtZero)
{
    setAdvice({0, 0, 0, 0, 0, 0, 0, 0, 130, 0, 0, 0, 1});
    AdviseDetailDevelop* develop = AdviseDetailDevelop::create();
    EXPECT_FLOAT_EQ(develop->getHeight(), 332.5F);
    std::vector<ProgressBarAndButton*> bars;
    // The search goes down through all levels because the bars need not be direct children. It is
    // a std::function so that the lambda can call itself.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* bar = dynamic_cast<ProgressBarAndButton*>(child)) {
                bars.push_back(bar);
            }
            collect(child);
        }
    };
    collect(develop);
    ASSERT_EQ(bars.size(), 3U);
    EXPECT_FLOAT_EQ(bars[0]->getPositionY(), 261.25F);
    EXPECT_EQ(bars[0]->getProgressText()->getString(), "130%");
    // The text may say 130% while the bar's scale stays at 1.
    EXPECT_FLOAT_EQ(bars[0]->getBar()->getScaleX(), 1.0F) << "a bar never grows past its width";
    EXPECT_EQ(bars[1]->getGotoType(), 9);
    // A window is opened first so that there is something an unwanted close would take away.
    popups().addPopupView(testing_popup::TestWindow::create(), false, true, nullptr);
    bars[1]->onGotoBtnClick();
    EXPECT_NE(popups().getCurrentPopupView(), nullptr) << "an unknown go-to closes nothing";

    // Advice 12 stands at 0 percent and offers the buy button, while 13 stands at 1 percent and
    // already shows the tick. The two are never shown together here.
    IconAndButton* zero = IconAndButton::create();
    zero->setData(12);
    EXPECT_TRUE(zero->getBuyButton()->isVisible());
    EXPECT_FALSE(zero->getTick()->isVisible());
    IconAndButton* some = IconAndButton::create();
    some->setData(13);
    EXPECT_FALSE(some->getBuyButton()->isVisible());
    EXPECT_TRUE(some->getTick()->isVisible());
}

// The window is opened for an item of which 3 are owned and 1200 are needed. Its list holds shop
// ids, not item ids, and the row index follows that list: index 1 is pack 800003, and index 2 is
// past the end and gives null.
TEST_F(AdviseWindowsTest, BatchPurchaseListsThePacksOnSaleByIdAndChecksTheGoldFirst)
{
    own(200401, 3);
    auto* window = BatchPayItemWindow::create(200401, 1200, "", "");
    popups().addPopupInView(window, true, false, false);
    EXPECT_EQ(window->getShopIds(), (std::vector<int>{800001, 800003})) << "the pack not on sale is left out";
    EXPECT_EQ(window->getLine()->getString(), "Speed-up: 3 of 1,200");
    auto* five = dynamic_cast<BatchItemCell*>(window->gridAtIndex(window->getTable(), 1));
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->getNameLabel()->getString(), "Speed-up *5");
    EXPECT_EQ(five->getPriceLabel()->getString(), "4");
    EXPECT_EQ(window->gridAtIndex(window->getTable(), 2), nullptr);
    // The tiles are recognised by their class, a batch node among the children of the ground.
    engine::Node* tiles = nullptr;
    for (engine::Node* child : window->getBackground()->getChildren()) {
        if (dynamic_cast<engine::SpriteBatchNode*>(child)) {
            tiles = child;
        }
    }
    ASSERT_NE(tiles, nullptr);
    EXPECT_GE(tiles->getZOrder(), 0) << "the tiles lie over the ground's own picture, not under it";

    // The pack costs 4, so 3 gold is one too little. The count of sent messages is compared
    // because a refused purchase has no other trace here.
    WorldData::shared()->playerInfo.gold = 3;
    const size_t before = sent().size();
    five->onClickBuyBtn();
    EXPECT_EQ(sent().size(), before) << "too little gold sends nothing";
    WorldData::shared()->playerInfo.gold = 100;
    five->onClickBuyBtn();
    // The request names the pack by its shop id and asks for one, although the pack itself holds
    // five of the item.
    const auto buy = lastSent<DceBuy>();
    EXPECT_EQ(buy.type(), 1);
    EXPECT_EQ(buy.shopid(), 800003);
    EXPECT_EQ(buy.shopcnt(), 1);
}

// For the shells the line has no needed number: it is the text of 220369, a colon and the count.
// The count has no thousands separator, unlike the 1,200 in the line of the other items.
TEST_F(AdviseWindowsTest, TheTurretsShellsShowTheirPlainCount)
{
    own(BatchPayItemWindow::kShellItem, 1250);
    auto* window = BatchPayItemWindow::create(BatchPayItemWindow::kShellItem, 0, "", "");
    EXPECT_EQ(window->getLine()->getString(), "Shells:1250");
}

TEST_F(AdviseWindowsTest, AnOffersContentsListOneRowPerEntryAndAnUnknownOfferNone)
{
    writeLayout("FreeListView", R"(<layout size="560 700"><button name="m_okBtn" size="100 40" on="onClickCollectBtn"/>
  <node name="m_infoList" size="480 440"/><RVLabelBMFont name="m_goldNumText" fntFile="Font/AdviseBMFont.fnt"/>
  <RVLabelBMFont name="m_goldTitleText" fntFile="Font/AdviseBMFont.fnt"/></layout>)");
    // Taller than the pitch: the rows stay 80 points apart whatever their layout.
    writeLayout("MoneyLargeItem", R"(<layout size="480 110"><node name="m_iconNode" size="0 0"/>
  <RVLabel name="m_nameLabel"/><RVLabel name="m_numLabel"/></layout>)");
    // An unknown offer still gives a window, only without rows.
    FreeListWindow* none = FreeListWindow::create(77);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getRowCount(), 0);

    std::string items;
    // Entries are separated by | and the item id from its count by a semicolon. Nine good ones are
    // followed by "bad" and "200310", which have no semicolon and give no row.
    for (int i = 0; i < 9; ++i) {
        items += "200300;" + std::to_string(i + 1) + "|";
    }
    items += "bad|200310";
    auto* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create("9"), "id");
    dict->setObject(engine::String::create(items), "item");
    // The equipment's id is also an item's that the backpack holds: drawn as an item, the row would show its name
    // and icon.
    own(200310, 1);
    // Equipment comes in a field of its own and adds one row to the nine items, which makes ten.
    dict->setObject(engine::String::create("200310;3"), "equipment");
    WorldData::shared()->storeOffers["9"] = std::make_shared<GoldSwapItem>(dict);
    FreeListWindow* window = FreeListWindow::create(9);
    EXPECT_EQ(window->getRowCount(), 10) << "entries without two parts are skipped";
    // Ten rows at 80 points make 800, although the row layout is 110 points high.
    EXPECT_FLOAT_EQ(window->getList()->getContentSize().height, 800);
    RechargeLargeCell* equipment = nullptr;
    for (engine::Node* child : window->getList()->getContainer()->getChildren()) {
        // The top row of a list 800 points high stands at 720, and that is where the equipment
        // goes, ahead of the items.
        if (auto* row = dynamic_cast<RechargeLargeCell*>(child); row && row->getPositionY() == 720) {
            equipment = row;
        }
    }
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->getNumLabel()->getString(), "3");
    EXPECT_EQ(equipment->getNameLabel()->getString(), "") << "equipment shows its count only";
    // Counts what hangs under the icon node, wherever in the row it is. The search stops at that
    // node and adds up the other branches, so a result of 0 means that no icon was put in.
    const std::function<size_t(engine::Node*)> iconsUnder = [&](engine::Node* node) -> size_t {
        if (node->getName() == "m_iconNode") {
            return node->getChildrenCount();
        }
        size_t icons = 0;
        for (engine::Node* child : node->getChildren()) {
            icons += iconsUnder(child);
        }
        return icons;
    };
    EXPECT_EQ(iconsUnder(equipment), 0U) << "equipment has no icon";
    // The offers belong to the shared WorldData and are not part of this fixture's TearDown, so
    // the test empties them itself.
    WorldData::shared()->storeOffers.clear();
}

} // namespace
