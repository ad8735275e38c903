// The gold store's pieces without a server: the contents texts and pictures of offers, and the package
// contents window, which keeps showing and renewing its offer when a payment push rebuilds the offer map.
#include "../PopupFixture.h"

#include "view/popup/goldstore/GoldPayAdCell.h"
#include "view/popup/goldstore/GoldPayAdWindow.h"
#include "view/popup/goldstore/GoldPayHWCell.h"
#include "view/popup/goldstore/GoldPayItemWindow.h"
#include "view/popup/goldstore/GoldPayMoreListWindow.h"
#include "view/popup/goldstore/GoldPaySaleView.h"
#include "view/popup/goldstore/GoldPayWindow.h"
#include "view/popup/goldstore/GoldStoreParts.h"
#include "view/popup/vip/VipRebateCell.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/VipControl.h"
#include "controller/main/PayNpUtils.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "sdk/SDKManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <rapidxml/rapidxml.hpp>

#include <map>
#include <memory>
#include <string>

namespace testing_popup {
namespace {

// Each text is parsed and the whole result compared with the expected pairs, so a lost, added or
// reordered entry fails. The last case fixes how text that is no number behaves: "abc;def" has two
// parts, so it is not skipped, and each part reads as 0, which gives the entry 0 × 0.
TEST(GoldStoreContents, KeepsTheEntriesOfTwoParts)
{
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> entries;
    };
    const Case cases[] = {
        {"", {}},
        {"101;5|2;50000", {{101, 5}, {2, 50000}}},
        // Empty pieces drop, so "5;;100" is the entry 5 × 100; entries of one or three parts are skipped.
        {"5;;100|x|7;1;2|101;3", {{5, 100}, {101, 3}}},
        {"||200402;2||", {{200402, 2}}},
        {"abc;def", {{0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        // The entries are copied into pairs of id and count, so that one comparison covers the
        // full list, its length and its order.
        for (const goldstore::ContentsEntry& entry : goldstore::parseContents(c.text)) {
            got.emplace_back(entry.id, entry.count);
        }
        EXPECT_EQ(got, c.entries) << c.text;
    }
}

// Holds what the store windows need before one can be created: the layouts they are built from and
// an empty offer map. Tests that need another layout write it themselves before the create call,
// since the windows here are built and filled inside create.
class GoldStoreWindowTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The touch node covers the full 560 × 720 of the window, which lets a test tell a tap on
        // the window from one beside it. The list node gives the rows a place 480 wide.
        writeLayout("MoneyInfoListWindow", R"(<layout size="560 720">
  <node name="m_touchNode" at="0 0" anchor="0" size="560 720"/>
  <RVLabel name="m_nameLabel" at="280 690"/>
  <node name="m_infoList" at="40 216" anchor="0" size="480 410"/>
  <node name="m_countDownNode" at="280 132" size="0 0"><RVLabel name="m_timeLabel" at="0 0"/></node>
  <RVLabel name="m_oldPriceLabel" at="150 66"/>
  <RVLabel name="m_newPriceLabel" at="390 66"/>
  <button name="m_costBtn" size="190 60" at="390 66" on="onClickCostBtn"/>
  <button name="m_closeBtn" size="60 60" at="520 690" on="onClickCloseBtn"/>
</layout>)");
        // The height of 110 is the step between the rows of the contents list, so the row places
        // 0, 110 and 220 expected below follow from this layout.
        writeLayout("MoneyLargeItem", R"(<layout size="480 110">
  <node name="m_mainNode" at="0 0" anchor="0" size="480 110"/>
  <node name="m_iconNode" at="62 55" size="0 0"/>
  <RVLabel name="m_nameLabel" at="124 70"/>
  <RVLabel name="m_numLabel" at="124 36"/>
</layout>)");
        // The world data is shared by the whole test program, so offers left by another test would
        // otherwise show up here.
        WorldData::shared()->storeOffers.clear();
    }

    void TearDown() override
    {
        WorldData::shared()->storeOffers.clear();
        PopupTest::TearDown();
    }

    // Searches depth first and answers the first node of that name, or null if there is none. A
    // child is tested before its own children, and the owner itself is not tested. Tests use it
    // where the wanted node lies several levels below the view, such as a sprite inside a cell
    // node inside the built layout.
    static engine::Node* deepChild(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = deepChild(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    /// An offer as the server's offer dictionary gives it.
    static std::shared_ptr<GoldSwapItem> offer(const std::map<std::string, std::string>& fields)
    {
        auto* dict = engine::Dictionary::create();
        for (const auto& [key, value] : fields) {
            // Every value goes in as text, numbers and times too, which is why the tests pass
            // std::to_string for an end.
            dict->setObject(engine::String::create(value), key);
        }
        // The item is handed out as a shared pointer, so a window or row can keep it after the map
        // has dropped it.
        return std::make_shared<GoldSwapItem>(dict);
    }
};

// Follows one contents text from the offer to the rows on the screen. Of its four entries "5;;100"
// and "101;3" each make a row, while "x" with one part and "7;1;2" with three make none and leave
// no gap. With the one equipment entry that is three rows, 3 × 110 = 330 points of content.
TEST_F(GoldStoreWindowTest, ContentsRowsSkipMalformedEntriesAndStackUpwards)
{
    const int now = WorldData::shared()->getWorldTime();
    // The end lies ahead, so the window's tick has no reason to renew this offer while the rows
    // are checked.
    WorldData::shared()->storeOffers["7"] = offer({{"id", "7"},
                                                   {"type", "3"},
                                                   {"pay_dollar", "648"},
                                                   {"end", std::to_string(now + 30)},
                                                   {"item", "5;;100|x|7;1;2|101;3"},
                                                   {"equipment", "9001;1"}});
    auto* window = GoldPayMoreListWindow::create(7);
    ASSERT_NE(window, nullptr);
    engine::Node* rows = window->getListView()->getContainer();
    // The count is asserted, not just expected, because the next lines reach for rows 0 to 2 by
    // index.
    ASSERT_EQ(rows->getChildrenCount(), 3U) << "two item rows and one equipment row";
    // The first entry lies lowest; the equipment row above every item row.
    EXPECT_FLOAT_EQ(rows->getChildren().at(0)->getPositionY(), 0);
    EXPECT_FLOAT_EQ(rows->getChildren().at(1)->getPositionY(), 110);
    EXPECT_FLOAT_EQ(rows->getChildren().at(2)->getPositionY(), 220);
    EXPECT_FLOAT_EQ(window->getListView()->getContainer()->getContentSize().height, 330);
}

// Fixes two rules at once: the window goes on with the record it was opened with, even after the
// map has let go of it, and a tick moves a past end on by one day at a time. The ends differ by
// whole days from a stored value, so the expectations hold even if a second passes during the
// test.
TEST_F(GoldStoreWindowTest, TheWindowKeepsAndRenewsItsOfferThroughARebuildOfTheMap)
{
    const int now = WorldData::shared()->getWorldTime();
    constexpr int kDay = 86400;
    // The end is two days and ten seconds past, so it takes three renewals to bring it ahead: one
    // while the window is created and one in each of the first two ticks below. The offer starts
    // as bought, so that the renewal can be seen to clear that flag.
    WorldData::shared()->storeOffers["7"] =
        offer({{"id", "7"}, {"type", "3"}, {"end", std::to_string(now - 2 * kDay - 10)}, {"bought", "1"}});
    auto* window = GoldPayMoreListWindow::create(7);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);

    // A payment push drops every record of the map and makes new ones.
    WorldData::shared()->storeOffers.clear();
    // The new record has the same id but another end. A window that looked its offer up again by
    // id would show now + 86400 and fail the sums below.
    WorldData::shared()->storeOffers["7"] = offer({{"id", "7"}, {"type", "3"}, {"end", std::to_string(now + kDay)}});

    // This pointer is read after the map was cleared, so it is valid only because the window holds
    // a share of the old record.
    GoldSwapItem* held = window->getOffer();
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, WorldData::shared()->storeOffers["7"].get()) << "it shows the record it opened with";
    // Created, the tick already renewed once; each later tick renews a day until the end lies ahead.
    EXPECT_EQ(held->end, now - kDay - 10);
    window->onEnterFrame(1);
    // The end is still ten seconds past here, so the next tick renews once more, to now + 86400 -
    // 10.
    EXPECT_EQ(held->end, now - 10);
    window->onEnterFrame(1);
    EXPECT_EQ(held->end, now + kDay - 10);
    // The renewed offer can be bought again, although it was opened with "bought" set to 1.
    EXPECT_FALSE(held->bought);
    window->onEnterFrame(1);
    EXPECT_EQ(held->end, now + kDay - 10) << "an end ahead stays";
}

// An id without an offer must still give a window, only an empty one. Reading the map with the
// index operator would silently create a record under "99", so the map is checked after opening
// and again after a press on the cost button.
TEST_F(GoldStoreWindowTest, AnUnknownOfferOpensEmptyAndAddsNothingToTheMap)
{
    auto* window = GoldPayMoreListWindow::create(99);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WorldData::shared()->storeOffers.empty());
    EXPECT_EQ(window->getListView()->getContainer()->getChildrenCount(), 0U);
    // The press has no offer to buy; it must neither fail nor put one into the map.
    window->onClickCostHandle();
    EXPECT_TRUE(WorldData::shared()->storeOffers.empty());
}

// There are two ways to close the window, and they differ in what they tell the advertisement
// strip: the close button posts the resume notice, a tap beside the window does not. The count of
// notices after each way keeps them apart.
TEST_F(GoldStoreWindowTest, TheContentsWindowClosesOnATapBesideItAndItsCloseButtonResumesTheStrip)
{
    WorldData::shared()->storeOffers["7"] = offer({{"id", "7"}, {"type", "3"}});
    int resumed = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The observer is registered under this test object and the notice's name, the same pair that
    // is needed to remove it. It ignores the object sent along and only counts.
    bus->addObserver(
        this, [&resumed](engine::Ref*) { ++resumed; }, goldstore::kResumeScroll);

    auto* window = GoldPayMoreListWindow::create(7);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    // This is the middle of the 560 × 720 touch node, turned into screen coordinates because the
    // popup may stand anywhere on the screen.
    tap(window->convertToWorldSpace(engine::Vec2(280, 360)));
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "a tap on the window keeps it open";
    tap(engine::Vec2(2, 2));
    EXPECT_EQ(popups().getCurrViewCount(), 0) << "a tap beside it closes it";
    EXPECT_EQ(resumed, 0) << "closed by a tap, it posts nothing";

    // The first window was closed by the tap, so the button is tried on a fresh one. The count
    // still stands at 0, which makes the 1 below the button's own notice.
    auto* again = GoldPayMoreListWindow::create(7);
    popups().addPopupView(again, false, true, nullptr);
    again->onClickCloseHandle();
    EXPECT_EQ(popups().getCurrViewCount(), 0);
    EXPECT_EQ(resumed, 1);
    // The observer counts into a local variable of this test, so the registration must not outlive
    // it.
    bus->removeObserver(this, goldstore::kResumeScroll);
}

// A row fills itself again on each purchase return for its offer. The place of the gold figure
// therefore has to be worked out from the layout's place and not from where the figure stands at
// the moment, or it would sink a little with every purchase.
TEST_F(GoldStoreWindowTest, AGoldPackRowRefilledOnEveryPurchaseReturnDoesNotDrift)
{
    // The figure is designed at a height of 84, the value from which the expected drop is counted.
    // The buy button stands beside the two cell nodes, not inside them, which matters for the
    // lookups by name below.
    writeLayout("MoneyItemWindow", R"(<layout size="620 132">
  <node name="m_cellNode1" at="0 0" size="0 0">
    <node name="m_iconNode1" at="70 66" size="0 0"/>
    <sprite name="m_goldIconSpr1" image="Font/atlas.png" at="146 84" size="20 20"/>
    <sprite name="m_goldIconSpr2" image="Font/atlas.png" at="146 84" size="20 20"/>
    <RVLabelBMFont name="m_goldNum1" fntFile="Font/RV_B.fnt" at="170 84"/>
    <RVLabel name="m_goldAddNum3" at="170 46"/>
  </node>
  <node name="m_cellNode2" at="0 0" size="0 0"/>
  <button name="m_buyButton" size="150 56" at="530 66" on="onAllClick"/>
</layout>)");
    auto pack =
        offer({{"id", "11"}, {"type", "1"}, {"gold_doller", "199"}, {"name_doller", "0"}, {"pay_dollar", "600"}});
    auto* row = GoldPayItemWindow::create(pack);
    ASSERT_NE(row, nullptr);
    scene->addChild(row);
    // The row's first child is the built layout, and the cell node is a child of that. An empty
    // row gives null here, so the assertion reports it instead of the index failing.
    auto* cell = row->getChildren().empty() ? nullptr : row->getChildren().at(0)->getChildByName("m_cellNode1");
    ASSERT_NE(cell, nullptr);
    engine::Node* gold = cell->getChildByName("m_goldNum1");
    ASSERT_NE(gold, nullptr);
    const float lowered = gold->getPositionY();
    // This pack has "name_doller" 0, so the figure stands kNoExtraDrop below its designed 84.
    EXPECT_FLOAT_EQ(lowered, 84 - GoldPayItemWindow::kNoExtraDrop);
    // With the filling at creation this makes four fillings in all. If each lowered the figure
    // from its current place, it would end at 84 less four drops instead of one.
    for (int i = 0; i < 3; ++i) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            SDKManager::kPayReturnNotice, engine::String::create("11"));
    }
    EXPECT_FLOAT_EQ(gold->getPositionY(), lowered);
    auto* button = dynamic_cast<engine::ControlButton*>(row->getChildren().at(0)->getChildByName("m_buyButton"));
    ASSERT_NE(button, nullptr);
    // The 600 of "pay_dollar" is in hundredths, so the button reads 6.00. It is checked after the
    // refills, since they must leave the price in place as well.
    EXPECT_EQ(button->getTitleForState(engine::ControlState::Normal), "\u00a56.00") << "the pack's price stays on it";
    row->removeFromParent();
}

// The picture name is read as a number before the frame name is made from it. So "3" and "3.png"
// lead to the same frame, because reading stops at the dot, and "1" leads to another one.
TEST_F(GoldStoreWindowTest, AGoldPackRowsIconIsNamedByItsPictureReadAsANumber)
{
    writeLayout("MoneyItemWindow", R"(<layout size="620 132">
  <node name="m_cellNode1" at="0 0" size="0 0"><node name="m_iconNode1" at="70 66" size="0 0"/></node>
  <node name="m_cellNode2" at="0 0" size="0 0"/>
</layout>)");
    // Two frames side by side on one texture, told apart by their rectangles.
    engine::Image(8, 4, std::vector<uint8_t>(8 * 4 * 4, 255)).saveToFile((root / "gold-icons.png").string());
    // The picture is 8 × 4 points, 4 bytes each, which has room for two frames of 4 × 4. It was
    // saved into the test's root directory, where the cache finds it by its bare name.
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("gold-icons.png");
    std::map<std::string, engine::SpriteFrame*> frames;
    float left = 0;
    for (const char* name : {"chargeGoldIco_40008999.png", "chargeGoldIco_40028999.png"}) {
        // The first frame starts at 0 and the second at 4, so a sprite that shows the wrong one
        // has a different rectangle.
        frames[name] = engine::SpriteFrame::create(texture, engine::Rect(left, 0, 4, 4));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frames[name], name);
        left += 4;
    }
    const std::pair<const char*, const char*> cases[] = {
        {"3", "chargeGoldIco_40028999.png"},
        {"3.png", "chargeGoldIco_40028999.png"},
        {"1", "chargeGoldIco_40008999.png"},
    };
    for (const auto& [image, expected] : cases) {
        auto pack = offer({{"id", "11"}, {"type", "1"}, {"popup_image", image}, {"pay_dollar", "600"}});
        // The row is not put on the scene in this test: its icon must be there as soon as create
        // returns.
        auto* row = GoldPayItemWindow::create(pack);
        ASSERT_NE(row, nullptr);
        engine::Node* holder = row->getChildren().at(0)->getChildByName("m_cellNode1")->getChildByName("m_iconNode1");
        // Exactly one child is asked for, so a missing frame shows up here, before the cast of
        // child 0.
        ASSERT_EQ(holder->getChildren().size(), 1U) << image;
        auto* icon = dynamic_cast<engine::Sprite*>(holder->getChildren().at(0));
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isFrameDisplayed(frames[expected])) << image;
    }
}

// Two views make a frame name from the same field but treat an empty one differently. The cell
// appends "_01.png" to the name and falls back to "1_01.png" when it is empty; the sale view
// appends "_02.png" and has no fallback, so an empty name gives "_02.png". Hyphens, dots and
// spaces must come through unchanged in both.
TEST_F(GoldStoreWindowTest, AnOffersPictureIsTheFrameItsNameGivesWhateverTheName)
{
    // Both pictures are sprites without an image in the layout, so the frame they show can only
    // come from the offer.
    writeLayout("MoneyAdItem", R"(<layout size="620 200">
  <node name="m_cellNode" at="0 0" anchor="0" size="620 200"><sprite name="m_contentBg" at="310 100"/></node>
</layout>)");
    writeLayout("MoneySaleAdWindow", R"(<layout size="600 760">
  <node name="m_listNode" at="40 166" anchor="0" size="520 338"/>
  <sprite name="m_titleBg" at="300 700"/>
</layout>)");
    // One frame for each name, told apart by their rectangles.
    engine::Image(40, 4, std::vector<uint8_t>(40 * 4 * 4, 255)).saveToFile((root / "themes.png").string());
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("themes.png");
    ASSERT_NE(texture, nullptr);
    std::map<std::string, engine::SpriteFrame*> frames;
    float left = 0;
    // Six frames of 4 points take 24 of the 40 points of the picture. The two views' frames for
    // "new-year.2" are both present, so taking the wrong suffix would show a real but different
    // frame.
    for (const char* name :
         {"1_01.png", "christmas_01.png", "new-year.2_01.png", "snow fall_01.png", "new-year.2_02.png", "_02.png"}) {
        frames[name] = engine::SpriteFrame::create(texture, engine::Rect(left, 0, 4, 4));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(frames[name], name);
        left += 4;
    }
    const int now = WorldData::shared()->getWorldTime();
    // All the offers of this test end ten minutes ahead. For the sale view this matters, as an
    // ended sale closes the open windows.
    const std::string later = std::to_string(now + 600);
    // The name with a dot guards against cutting off what looks like a file ending: "new-year.2"
    // must give "new-year.2_01.png" and not "new-year_01.png".
    const std::pair<const char*, const char*> cells[] = {
        {"christmas", "christmas_01.png"},
        {"new-year.2", "new-year.2_01.png"},
        {"snow fall", "snow fall_01.png"},
        {"", "1_01.png"},
    };
    for (const auto& [image, expected] : cells) {
        auto pack = offer({{"id", "20"}, {"type", "3"}, {"popup_image", image}, {"end", later}});
        GoldPayHWCell* cell = GoldPayHWCell::create(pack);
        ASSERT_NE(cell, nullptr);
        // The sprite lies below m_cellNode in the built layout, so a search among the cell's
        // direct children would not find it.
        auto* picture = dynamic_cast<engine::Sprite*>(deepChild(cell, "m_contentBg"));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isFrameDisplayed(frames[expected])) << "'" << image << "'";
    }
    // The sale view's title takes the name as it stands.
    for (const auto& [image, expected] :
         {std::pair<const char*, const char*>{"new-year.2", "new-year.2_02.png"}, {"", "_02.png"}}) {
        auto sale = offer({{"id", "12"}, {"type", "2"}, {"popup_image", image}, {"end", later}});
        auto* view = GoldPaySaleView::create(sale, 1);
        ASSERT_NE(view, nullptr);
        auto* title = dynamic_cast<engine::Sprite*>(deepChild(view, "m_titleBg"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isFrameDisplayed(frames[expected])) << "'" << image << "'";
    }
}

// A page holds its design as a single child, set to the height kDesignY. The button's rectangle is
// handed on as the design gives it, without that shift, so a caller who compares it with a touch
// must first bring the touch into the design's coordinates.
TEST_F(GoldStoreWindowTest, AnAdvertisementPageKeepsItsDesignsButtonRectangleAsTheDesignGivesIt)
{
    writeLayout("GoldAdvertisingCommonCell", R"(<layout size="540 220">
  <button name="m_costBtn" size="190 60" at="390 40" on="onClickCostBtn"/>
</layout>)");
    const int now = WorldData::shared()->getWorldTime();
    // Nothing on the scene holds this page, so the reference pointer keeps it alive until the test
    // ends.
    engine::RefPtr<GoldPayAdCell> page(
        GoldPayAdCell::create(offer({{"id", "12"}, {"type", "3"}, {"end", std::to_string(now + 60)}})));
    ASSERT_NE(page.get(), nullptr);
    // The count is asserted first, because the next line takes child 0 and expects it to be the
    // design.
    ASSERT_EQ(page->getChildrenCount(), 1U);
    auto* design = dynamic_cast<GoldPayAdComCell*>(page->getChildren()[0]);
    ASSERT_NE(design, nullptr);
    EXPECT_FLOAT_EQ(design->getPositionY(), GoldPayAdCell::kDesignY);
    // The rectangle stays in the design's own coordinates, however low the page holds the design.
    const engine::Rect rect = page->getCostBtnRect();
    EXPECT_FLOAT_EQ(rect.origin.x, 390);
    // The origin is the button's place as written in the layout, 390 and 40. Had the page's shift
    // been added, this would be 40 + kDesignY.
    EXPECT_FLOAT_EQ(rect.origin.y, 40);
    EXPECT_FLOAT_EQ(rect.size.width, 190);
    EXPECT_FLOAT_EQ(rect.size.height, 60);
}

// The closing belongs to the moment a sale is found ended, not to each tick after it. A view that
// closed the windows on every tick would also shut whatever the player opens next. The second half
// shows that type 4, the monthly card, is left out of the rule altogether.
TEST_F(GoldStoreWindowTest, AnEndedSaleClosesTheWindowsOnceAndNotWhatOpensAfter)
{
    writeLayout("MoneySaleAdWindow", R"(<layout size="600 760">
  <node name="m_listNode" at="40 166" anchor="0" size="520 338"/>
  <node name="m_countDownNode" at="300 134" size="0 0"><RVLabel name="m_timeLabel" at="0 0"/></node>
</layout>)");
    const int now = WorldData::shared()->getWorldTime();
    // The end is five seconds past, so the sale is already over when its view is made.
    auto sale = offer({{"id", "12"}, {"type", "2"}, {"end", std::to_string(now - 5)}});
    auto* first = TestWindow::create();
    popups().addPopupView(first, false, true, nullptr);
    auto* view = GoldPaySaleView::create(sale, 1);
    ASSERT_NE(view, nullptr);
    // The windows are counted only after the view is created and on the scene, so the test does
    // not settle which of the two steps closes them.
    scene->addChild(view);
    EXPECT_EQ(popups().getCurrViewCount(), 0) << "the ended sale closed what was open";

    auto* next = TestWindow::create();
    popups().addPopupView(next, false, true, nullptr);
    // Two ticks with the same ended sale: the view has to remember that it already closed the
    // windows.
    view->onEnterFrame(1);
    view->onEnterFrame(1);
    EXPECT_EQ(popups().getCurrentPopupView(), next) << "a window opened later stays";
    view->removeFromParent();

    // A monthly card's sale never closes anything, ended or not.
    auto card = offer({{"id", "13"}, {"type", "4"}, {"end", std::to_string(now - 5)}});
    // The window opened above is still on the screen and serves as the witness for the card's view
    // too.
    auto* cardView = GoldPaySaleView::create(card, 1);
    ASSERT_NE(cardView, nullptr);
    scene->addChild(cardView);
    cardView->onEnterFrame(1);
    EXPECT_EQ(popups().getCurrentPopupView(), next) << "the card's view leaves the windows open";
    cardView->removeFromParent();
}

// The bar that strikes out the old price is a square sprite of 12 points turned by 90 degrees.
// Because of the turn, its own height runs sideways on the screen, so the length of the stroke has
// to be set with the vertical scale and its thickness left at 1.
TEST_F(GoldStoreWindowTest, TheSaleViewsBarIsStretchedAlongItsOwnHeightToTheOldPrice)
{
    // The label and the bar share the place -150, 0 and the anchor 0.5, so the stretched bar
    // reaches equally far to both sides of the price.
    writeLayout("MoneySaleAdWindow", R"(<layout size="600 760">
  <node name="m_listNode" at="40 166" anchor="0" size="520 338"/>
  <node name="m_cutNode" at="300 64" size="0 0">
    <RVLabel name="m_oldPriceLabel" at="-150 0" anchor="0.5"/>
    <sprite name="m_cellHongGang" image="strike.png" at="-150 0" anchor="0.5" rotation="90"/>
  </node>
</layout>)");
    engine::Image(12, 12, std::vector<uint8_t>(12 * 12 * 4, 255)).saveToFile((root / "strike.png").string());
    const int now = WorldData::shared()->getWorldTime();
    // The old price, 129900, is a much longer text than the price to pay, 600, and it is the old
    // one that the bar must cover.
    auto sale = offer({{"id", "12"},
                       {"type", "2"},
                       {"end", std::to_string(now + 600)},
                       {"ori_dollar", "129900"},
                       {"pay_dollar", "600"}});
    auto* view = GoldPaySaleView::create(sale, 1);
    ASSERT_NE(view, nullptr);
    auto* bar = deepChild(view, "m_cellHongGang");
    ASSERT_NE(bar, nullptr);
    // The old price is wider than the 12-point bar: only the bar's own height is stretched, and turned across the
    // price that stretch runs along the line of the price.
    EXPECT_GT(bar->getScaleY(), 1.0F);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0F);
    // The bounding box is measured after the turn: its width comes from the stretched height and
    // its height stays 12. The comparison allows 0.01 because the turn goes through sine and
    // cosine, which do not give exact values.
    EXPECT_NEAR(bar->boundingBox().size.width, 12 * bar->getScaleY(), 0.01F);
    EXPECT_NEAR(bar->boundingBox().size.height, 12, 0.01F);
}

// The order of the two steps matters: the short list first takes the last entries of the text and
// only then skips malformed ones. Skipping first would give 2, 3, 4 and 5 for the last four, and
// so four rows where three are expected.
TEST_F(GoldStoreWindowTest, TheShortSaleListTakesTheLastEntriesOfTheTextAndSkipsTheMalformedAmongThem)
{
    writeLayout("MoneySaleAdWindow", R"(<layout size="600 760">
  <node name="m_listNode" at="40 166" anchor="0" size="520 338"/>
</layout>)");
    writeLayout("MoneyExSaleItem", R"(<layout size="480 100">
  <node name="m_cellMainNode" at="0 0" anchor="0" size="480 100"/>
</layout>)");
    const int now = WorldData::shared()->getWorldTime();
    // Builds a sale view for a theme and a list mode over the same six entries and answers how
    // many rows it shows. Mode 0 is the short list and mode 1 the full one.
    const auto rowsOf = [&](const char* theme, int mode) {
        auto sale = offer({{"id", "12"},
                           {"type", "2"},
                           {"end", std::to_string(now + 600)},
                           {"popup_image", theme},
                           {"item", "1;11|2;22|3;33|4;44|x|5;55"}});
        auto* view = GoldPaySaleView::create(sale, mode);
        std::size_t rows = 0;
        for (const auto& child : view->getListView()->getContainer()->getChildren()) {
            // Only sale cells are counted, so anything else the list's container may hold does not
            // change the result.
            rows += dynamic_cast<GoldPaySaleCell*>(child) ? 1 : 0;
        }
        return rows;
    };
    // The last four entries of the text are 3, 4, "x" and 5; the malformed one shows as nothing, not as 2.
    EXPECT_EQ(rowsOf("1", 0), 3U);
    // This theme takes five entries instead of four, so the entry 2 comes in and the malformed one
    // still costs a row: 5 - 1 = 4.
    EXPECT_EQ(rowsOf("thanksgiving", 0), 4U) << "the last five: 2, 3, 4, x and 5";
    EXPECT_EQ(rowsOf("1", 1), 5U) << "the full list skips only the malformed entry";
}

/// The store page with stand-in rows: a gold-pack card is 200 points high, an item row 132.
class GoldStoreTabsTest : public GoldStoreWindowTest {
protected:
    void SetUp() override
    {
        GoldStoreWindowTest::SetUp();
        // Each kind of tab has its own node to be filled. The names of these nodes and of the
        // button handlers are what the store page looks for, so they must match its code.
        writeLayout("MoneyWindow", R"(<layout size="640 852">
  <node name="m_container" at="0 66" anchor="0" size="640 640"/>
  <node name="m_rechargeNode" at="0 66" anchor="0" size="640 640"/>
  <node name="m_monthCardNode" at="0 66" anchor="0" size="640 420"/>
  <node name="m_mainNode" at="0 0" anchor="0" size="640 852">
    <button name="m_tab1" size="151 50" at="156 740" on="onTab1Click"/>
    <button name="m_tab2" size="151 50" at="320 740" on="onTab2Click"/>
    <button name="m_tab3" size="151 50" at="484 740" on="onTab3Click"/>
  </node>
</layout>)");
        // This height of 200 is the step between gold packs expected in the offers tab.
        writeLayout("MoneyAdItem", R"(<layout size="620 200">
  <node name="m_cellNode" at="0 0" anchor="0" size="620 200"/>
</layout>)");
        writeLayout("MoneyItemWindow", R"(<layout size="620 132">
  <node name="m_cellNode1" at="0 0" size="0 0"/>
  <node name="m_cellNode2" at="0 0" size="0 0"/>
</layout>)");
    }

    // Files the offer under its own id, as the server's map does. The field "id" is required,
    // since at throws without it. The map is sorted by text, which is what puts "10" before "9" in
    // the tabs.
    void add(const std::map<std::string, std::string>& fields)
    {
        WorldData::shared()->storeOffers[fields.at("id")] = offer(fields);
    }

    /// The offer ids of the rows under a node, in child order.
    template <class Row>
    static std::vector<std::string> rowIds(engine::Node* parent, std::vector<float>* ys = nullptr)
    {
        // Only direct children of the wanted row type count, and others are passed over. If a
        // vector for the heights is given, it gets one entry for each id, in the same order.
        std::vector<std::string> ids;
        for (const auto& child : parent->getChildren()) {
            if (auto* row = dynamic_cast<Row*>(child)) {
                ids.push_back(row->getOffer()->id);
                if (ys) {
                    ys->push_back(row->getPositionY());
                }
            }
        }
        return ids;
    }
};

// Each offer from 8 down to 5 breaks one rule of the tab, while 10 and 9 pass all of them. The two
// that remain stack from the bottom, 200 points each, so the content is 400 high.
TEST_F(GoldStoreTabsTest, TheOffersTabListsLiveGoldPacksInTextOrderFromTheBottom)
{
    const int now = WorldData::shared()->getWorldTime();
    const std::string later = std::to_string(now + 60);
    add({{"id", "10"}, {"type", "3"}, {"beforePayId", "0"}, {"end", later}});
    add({{"id", "9"}, {"type", "3"}, {"beforePayId", "0"}, {"end", later}});
    // An end equal to the present second already counts as ended in this tab.
    add({{"id", "8"}, {"type", "3"}, {"beforePayId", "0"}, {"end", std::to_string(now)}});
    // The "canbuycode" of 1 is the only difference from offer 9, so that field alone keeps this
    // one out.
    add({{"id", "7"}, {"type", "3"}, {"beforePayId", "0"}, {"end", later}, {"canbuycode", "1"}});
    add({{"id", "6"}, {"type", "1"}, {"beforePayId", "0"}, {"end", later}, {"showCondition", "1|0|99"}});
    // A pack that follows an earlier purchase waits until that one is bought.
    add({{"id", "5"}, {"type", "3"}, {"beforePayId", "10"}, {"end", later}});

    auto* store = GoldPayWindow::create(GoldPayWindow::kOffersTab);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->shownTab(), GoldPayWindow::kOffersTab);
    engine::ScrollView* list = store->getScrollView();
    std::vector<float> ys;
    const std::vector<std::string> ids = rowIds<GoldPayHWCell>(list->getContainer(), &ys);
    EXPECT_EQ(ids, (std::vector<std::string>{"10", "9"})) << "10 sorts before 9; ended, unbuyable and other kinds drop";
    EXPECT_EQ(ys, (std::vector<float>{0, 200}));
    const float visible = store->getContainer()->getContentSize().height;
    EXPECT_FLOAT_EQ(list->getContainer()->getContentSize().height, 400);
    // Offsets are measured from the bottom, so the top of a content of 400 meets the top of the
    // view when its lower edge stands at the visible height less 400.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, visible - 400) << "the list opens at its top";
}

// Checks which tab a number opens, then what the items tab lists. Offers of types 1 and 2 are
// shown if their condition is switched on, the level lies within its bounds and no "canbuycode"
// bars them. Here the level is -1, so "1|-1|99" passes and "1|50|99" does not.
TEST_F(GoldStoreTabsTest, EachTabOpensByItsNumberAndTheItemsTabRunsDownInTextOrder)
{
    // With no city the highest main-building level reads -1.
    add({{"id", "10"}, {"type", "1"}, {"showCondition", "1|-1|99"}});
    add({{"id", "9"}, {"type", "2"}, {"showCondition", "1|-1|99"}});
    // This condition starts with 0 and its lower bound of 0 also lies above the level of -1, so
    // the offer stays out.
    add({{"id", "8"}, {"type", "1"}, {"showCondition", "0|0|99"}});
    add({{"id", "7"}, {"type", "2"}, {"showCondition", "1|-1|99"}, {"canbuycode", "2"}});
    add({{"id", "6"}, {"type", "1"}, {"showCondition", "1|50|99"}});

    // Neither number leads to the items or the offers tab; both end up on the VIP tab.
    for (const int other : {0, 4}) {
        auto* vip = GoldPayWindow::create(other);
        ASSERT_NE(vip, nullptr);
        EXPECT_EQ(vip->shownTab(), GoldPayWindow::kVipTab) << other;
    }
    auto* store = GoldPayWindow::create(GoldPayWindow::kItemsTab);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->shownTab(), GoldPayWindow::kItemsTab);
    engine::ScrollView* list = store->getScrollView();
    ASSERT_EQ(list->getContainer()->getChildrenCount(), 1U) << "one holder of the rows";
    engine::Node* holder = list->getContainer()->getChildren().at(0);
    std::vector<float> ys;
    EXPECT_EQ(rowIds<GoldPayItemWindow>(holder, &ys), (std::vector<std::string>{"10", "9"}));
    // Rows hang below the holder's origin, 132 points each. With the holder raised to 2 × 132 =
    // 264 they stand at 132 and 0 in the container, and the content is just as high as the two
    // rows.
    EXPECT_EQ(ys, (std::vector<float>{-132, -264})) << "the first in text order stands on top";
    EXPECT_FLOAT_EQ(holder->getPositionY(), 264);
    EXPECT_FLOAT_EQ(list->getContainer()->getContentSize().height, 264);

    // A payment push's refresh rebuilds the tab shown from the new map.
    scene->addChild(store);
    // The offer is taken from the map before the notice is posted, because the refresh reads the
    // map as it stands then.
    WorldData::shared()->storeOffers.erase("9");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(goldstore::kStoreRefresh);
    EXPECT_EQ(store->shownTab(), GoldPayWindow::kItemsTab);
    // The holder is fetched again, as the refresh builds the tab anew and the earlier pointer may
    // belong to a node that is gone.
    holder = store->getScrollView()->getContainer()->getChildren().at(0);
    EXPECT_EQ(rowIds<GoldPayItemWindow>(holder), (std::vector<std::string>{"10"}));
    store->removeFromParent();
}

// The real pages are 2, 3 and 1, with the priorities 3, 2 and 1. In front stands a copy of the
// last page and behind a copy of the first, which gives 1, 2, 3, 1, 2. The copies let the strip
// slide past either end and still show the right neighbour.
TEST_F(GoldStoreTabsTest, TheStripOrdersItsPagesByPriorityBetweenTwoWrapCopies)
{
    writeLayout("GoldAdvertisingView", R"(<layout size="560 330">
  <node name="m_bgNode" at="20 150" anchor="0" size="520 154"/>
  <node name="m_scrollContainer" at="20 150" anchor="0" size="520 154"/>
  <node name="m_pageNode" at="280 128" size="0 0"/>
  <RVLabel name="m_titleLabel" at="30 72"/>
</layout>)");
    const int now = WorldData::shared()->getWorldTime();
    const std::string later = std::to_string(now + 60);
    add({{"id", "1"}, {"type", "3"}, {"popup", "1"}, {"end", later}});
    add({{"id", "2"}, {"type", "3"}, {"popup", "3"}, {"end", later}});
    // Unlike the offers tab, the strip still shows an offer whose end is the present second; offer
    // 7, one second past, is left out.
    add({{"id", "3"}, {"type", "3"}, {"popup", "2"}, {"end", std::to_string(now)}});
    // The offers 4 to 7 have the highest priority, 9, and each breaks one rule. If one of them
    // slipped through, it would take the first page and could not go unnoticed.
    add({{"id", "4"}, {"type", "3"}, {"popup", "9"}, {"end", later}, {"bought", "1"}});
    add({{"id", "5"}, {"type", "3"}, {"popup", "9"}, {"end", later}, {"popup_image", "close"}});
    add({{"id", "6"}, {"type", "1"}, {"popup", "9"}, {"end", later}});
    add({{"id", "7"}, {"type", "3"}, {"popup", "9"}, {"end", std::to_string(now - 1)}});

    auto* strip = GoldPayAdWindow::create();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->pageIds(), (std::vector<std::string>{"1", "2", "3", "1", "2"}));
    // One page width to the left skips the leading copy, so the strip opens on the first real
    // page.
    EXPECT_FLOAT_EQ(strip->getTableView()->getContentOffset().x, -GoldPayAdWindow::kPageWidth);
    ASSERT_NE(strip->currentOffer(), nullptr);
    EXPECT_EQ(strip->currentOffer()->id, "2") << "the first fill shows the highest priority";
    // The dots stand for the three real pages and not for the two copies.
    EXPECT_FLOAT_EQ(strip->markX(), -30) << "three dots at -30, 0 and 30, the first lit";

    WorldData::shared()->storeOffers.clear();
    // Without offers there are no copies either: the strip exists, but has no page, no current
    // offer and its mark at 0.
    auto* empty = GoldPayAdWindow::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->pageIds().empty());
    EXPECT_EQ(empty->currentOffer(), nullptr);
    EXPECT_FLOAT_EQ(empty->markX(), 0);
}

/// The VIP tab's rows against a "vip" table of three levels and rebate rows 139 points high, 356 when open.
class GoldStoreVipTabTest : public GoldStoreTabsTest {
protected:
    void SetUp() override
    {
        // The world time stands still, so that a count-down reads what it was set to.
        engine::Clock::set(std::make_unique<engine::SteppedClock>());
        // The base fixtures are set up after the clock is replaced, so any time they read already
        // comes from the one that stands still.
        GoldStoreTabsTest::SetUp();
        // Three records make three VIP levels, one for each rebate offer added in the test.
        std::string xml = R"(<Group name="vip">
  <r id="7001" DayItemId="" DayItemNumber=""/>
  <r id="7002" DayItemId="" DayItemNumber=""/>
  <r id="7003" DayItemId="" DayItemNumber=""/>
</Group>)";
        rapidxml::xml_document<char> document;
        // The parser works in place: it writes into the text, and the document's nodes point into
        // it. So the text has to be a changeable string that lives as long as the document.
        document.parse<0>(xml.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
        writeLayout("VipRebateCell", R"(<layout size="600 139">
  <node name="m_bgNode" at="0 0" anchor="0" size="600 139"/>
  <button name="m_buyBtn" size="150 60" at="500 60" on="onBuy"/>
</layout>)");
    }

    // Undoes the shared state that this fixture filled, the VIP data and the configuration, before
    // the base fixtures go. The clock is given back last, the reverse of the order in SetUp.
    void TearDown() override
    {
        VipControl::getInstance()->purgeData();
        RVConfigAnalyzer::clean();
        GoldStoreTabsTest::TearDown();
        engine::Clock::set(nullptr);
    }

    // Answers the rebate rows among the list's direct children. The heights are added to the
    // vector without emptying it, so a caller who uses it again has to clear it first.
    static std::vector<VipRebateCell*> rebateRows(GoldPayWindow* store, std::vector<float>* ys)
    {
        std::vector<VipRebateCell*> rows;
        for (const auto& child : store->getScrollView()->getContainer()->getChildren()) {
            if (auto* row = dynamic_cast<VipRebateCell*>(child)) {
                rows.push_back(row);
                ys->push_back(row->getPositionY());
            }
        }
        return rows;
    }
};

// Checks the layout sums of the VIP tab through four states: first opened, second row unfolded,
// folded again, and shown for a player of level 2. A closed row takes 139 points, an open one 356,
// and 5 points follow each row, so the steps are 144 and 361.
TEST_F(GoldStoreVipTabTest, TheRebateRowsStackUpFromLevelOneAndARowOpensInPlace)
{
    // "21" < "215" < "22" < "3" as text; the gold pack between them takes no level.
    add({{"id", "21"}, {"type", "5"}, {"product_id", "p21"}, {"pay_dollar", "600"}});
    add({{"id", "215"}, {"type", "3"}});
    add({{"id", "22"}, {"type", "5"}, {"product_id", "p22"}, {"pay_dollar", "1200"}});
    add({{"id", "3"}, {"type", "5"}, {"product_id", "p3"}, {"pay_dollar", "1800"}});

    // Without VIP the first row stands open and no row is the player's, so none buys.
    auto* store = GoldPayWindow::create(GoldPayWindow::kVipTab);
    ASSERT_NE(store, nullptr);
    std::vector<float> ys;
    std::vector<VipRebateCell*> rows = rebateRows(store, &ys);
    ASSERT_EQ(rows.size(), 3U);
    // The first row starts at 30 and is open: 30 + 361 = 391 for the second, and 391 + 144 = 535
    // for the third. The third row's own 144 brings the content to 679.
    EXPECT_EQ(ys, (std::vector<float>{30, 391, 535}));
    EXPECT_FLOAT_EQ(store->getScrollView()->getContainer()->getContentSize().height, 679);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Levels count the rebate offers only, from 1, so offer 22 is level 2 even though 215
        // stands before it in the map.
        EXPECT_EQ(rows[i]->getVipLevel(), static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i]->isUnfold(), i == 0) << i;
        EXPECT_FALSE(rows[i]->getBuyButton()->isEnabled()) << i;
        EXPECT_FLOAT_EQ(rows[i]->getPositionX(), 0) << "a rebate row sets only its height, " << i;
    }

    // Opening the second row lifts the third by 217; closing it puts every row back.
    store->onVipItemSelect(engine::Integer::create(1));
    EXPECT_TRUE(rows[1]->isUnfold());
    // The number sent is the row's index from 0, so 1 means the row of level 2. It grows by 356 -
    // 139 = 217, which takes the third row from 535 to 752 and the content from 679 to 896. The
    // first row stays open.
    EXPECT_FLOAT_EQ(rows[2]->getPositionY(), 752);
    EXPECT_FLOAT_EQ(store->getScrollView()->getContainer()->getContentSize().height, 896);
    // The same index sent again closes the row, so selecting works as a switch.
    store->onVipItemSelect(engine::Integer::create(1));
    ys.clear();
    rebateRows(store, &ys);
    EXPECT_EQ(ys, (std::vector<float>{30, 391, 535}));
    EXPECT_FLOAT_EQ(store->getScrollView()->getContainer()->getContentSize().height, 679);

    // At level 2 with the pack bought until a minute from now, the player's row opens and counts down.
    DseVip& vip = VipControl::getInstance()->vipData;
    vip.set_level(2);
    // The clock stands still, so the 59 seconds are still whole when the button's text is read,
    // and the count-down can be compared exactly.
    vip.set_buytime(WorldData::shared()->getWorldTime() + 59);
    store->updateShowData();
    ys.clear();
    // The rows are fetched again after the update, which may have replaced the ones held from
    // before.
    rows = rebateRows(store, &ys);
    ASSERT_EQ(rows.size(), 3U);
    // Now the second row is the open one: 30 + 144 = 174, then 174 + 361 = 535. The content height
    // stays at 679, as there is again one open row among three.
    EXPECT_EQ(ys, (std::vector<float>{30, 174, 535}));
    EXPECT_FALSE(rows[0]->isUnfold());
    EXPECT_TRUE(rows[1]->isUnfold());
    EXPECT_FALSE(rows[1]->getBuyButton()->isEnabled());
    EXPECT_EQ(rows[1]->getBuyButton()->getTitleForState(engine::ControlState::Normal), "00:00:59");
    // A row that is not the player's shows its price instead of a count-down. The expected text is
    // asked from the same helper, so the test does not fix how a price is written.
    EXPECT_EQ(rows[2]->getBuyButton()->getTitleForState(engine::ControlState::Normal),
              PayNpUtils::getDollarTextMulti(*WorldData::shared()->storeOffers.at("3"), false));
    const float container = store->getContainer()->getContentSize().height;
    // The first part, the container less 679, would show the top of the list. The list is moved up
    // from there by two closed rows of 144, which is 288 points.
    EXPECT_FLOAT_EQ(store->getScrollView()->getContentOffset().y, container - 679 + 2 * 144);
}

} // namespace
} // namespace testing_popup
