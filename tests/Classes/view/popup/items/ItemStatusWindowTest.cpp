// The page of one timed item effect against small tables: with no effect running the list takes the count-down's
// place, its rows stand with the highest goods at the bottom, and a status item bought from a row is used as soon as
// the purchase is answered, also when the rows were rebuilt meanwhile.
#include "../../../controller/ItemFixture.h"

#include "controller/city/ToolNewManager.h"
#include "view/popup/items/UseItemStatusWindow.h"

#include "Ext/GUI/RVLabel.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/widgets/ScrollView.h"

#include "DceBuy.pb.h"
#include "DceUseItem.pb.h"
#include "MessageTable.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kKind = 1;

// Two status goods of kind 1: one for sale, one that is neither owned nor sold.
constexpr const char* kStatusGoods = R"(<Group name="ShopItem">
  <r id="800016" shopItemID="200501" number="1" price="200" isUse="1" type="4" type2="1"/>
  <r id="800017" shopItemID="200502" number="1" price="0" isUse="1" type="4" type2="1"/>
  <r id="800018" shopItemID="200503" number="1" price="90" isUse="1" type="4" type2="1"/>
</Group>)";
constexpr const char* kStatusItems = R"(<Group name="items">
  <r id="200501" type="4" type2="1" order="1" name="n200501" para1="300101" price="200" icon="i501"/>
  <r id="200502" type="4" type2="1" order="2" name="n" price="0"/>
  <r id="200503" type="4" type2="1" order="3" name="n" price="90"/>
</Group>)";

template <class T>
T* named(engine::Node* root, std::string_view name)
{
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        if (auto* found = dynamic_cast<T*>(root)) {
            return found;
        }
    }
    for (engine::Node* child : root->getChildren()) {
        if (T* found = named<T>(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class ItemStatusWindowTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        loadTable(kStatusGoods);
        loadTable(kStatusItems);
        ShopItemNewManager::purgeInstance();
        ToolNewManager::purgeToolData();
        writeLayout("UseItemStateWindow", R"(<layout>
  <node name="m_timeNode" at="0 700" size="640 70"/>
  <panel name="m_bar" at="52 735" size="536 24"/>
  <RVLabel name="m_timeLabel" at="320 736"/>
  <RVLabel name="m_descriptionText" at="320 226"/>
  <node name="m_infoList" at="0 70" anchor="0 0" size="640 512"/>
</layout>)");
        writeLayout("UseItemStateItem", R"(<layout size="640 135">
  <button name="m_useBtn" size="100 40" on="onClickUseBtn"/>
  <node name="m_buyNode" size="0 0"><button name="m_buyBtn" size="100 40" on="onClickBuyBtn"/></node>
</layout>)");
        WorldData::shared()->playerInfo.gold = 1000;
        // The status goods of the kind, as the opener prepares them: highest goods id first.
        auto* list = engine::Array::create();
        for (const int goods : {800018, 800017, 800016}) {
            auto* entry = engine::Dictionary::create();
            entry->setObject(engine::String::create(std::to_string(goods)), "id");
            entry->setObject(engine::String::create(std::to_string(
                                 ShopItemNewManager::getInstance()->getShopGoodsLiteInfoById(goods).shopItemId)),
                             "shopItemID");
            list->addObject(entry);
        }
        tools().statusTypeCache[kKind] = list;
    }

    void TearDown() override
    {
        tools().statusTypeCache.clear();
        tools().stateToolStatus.clear();
        ItemTest::TearDown();
    }

    UseItemStatusWindow* open()
    {
        UseItemStatusWindow* window = UseItemStatusWindow::create(kKind, "Shield", "Keeps the city safe.");
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.2F);
        return window;
    }

    static std::vector<UseItemStatuCells*> rows(UseItemStatusWindow* window)
    {
        std::vector<UseItemStatuCells*> found;
        for (engine::Node* child : window->getList()->getContainer()->getChildren()) {
            if (auto* row = dynamic_cast<UseItemStatuCells*>(child)) {
                found.push_back(row);
            }
        }
        return found;
    }

    template <class M>
    std::vector<M> sentOf() const
    {
        std::vector<M> messages;
        for (const testing_items::Queued& request : sent()) {
            if (request.id == kMessageId<M>) {
                M message;
                EXPECT_TRUE(message.ParseFromString(request.body));
                messages.push_back(message);
            }
        }
        return messages;
    }
};

TEST_F(ItemStatusWindowTest, WithoutAnEffectTheListTakesTheCountDownsPlaceHighestGoodsAtTheBottom)
{
    UseItemStatusWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Goods neither owned nor sold have no row; the first of the list (the highest id) stands at the bottom.
    const auto shown = rows(window);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0]->getGoodsId(), 800018);
    EXPECT_FLOAT_EQ(shown[0]->getPositionY(), 0);
    EXPECT_EQ(shown[1]->getGoodsId(), 800016);
    EXPECT_FLOAT_EQ(shown[1]->getPositionY(), 135) << "rows stand 135 points apart";

    // No effect of the kind has ever run: the bar's place goes to the list and the count-down rests at zero.
    EXPECT_EQ(window->getRemaining(), 0);
    const auto* list = window->getList()->getParent();
    const float idle = 512 + std::trunc(BasePopWindow::getWindowExtHeight()) + 60;
    EXPECT_FLOAT_EQ(list->getContentSize().height, idle);
    EXPECT_FLOAT_EQ(window->getList()->getViewSize().height, idle);
    const engine::Node* timeNode = named<engine::Node>(window, "m_timeNode");
    ASSERT_NE(timeNode, nullptr);
    EXPECT_FALSE(timeNode->isVisible());
    const auto* description = named<RVLabel>(window, "m_descriptionText");
    ASSERT_NE(description, nullptr);
    EXPECT_FLOAT_EQ(description->getPositionY(), 251);
}

TEST_F(ItemStatusWindowTest, AUnitBoughtFromARowIsUsedWhenTheRowsWereRebuiltMeanwhile)
{
    UseItemStatusWindow* window = open();
    ASSERT_NE(window, nullptr);
    UseItemStatuCells* row = nullptr;
    for (UseItemStatuCells* shown : rows(window)) {
        if (shown->getGoodsId() == 800016) {
            row = shown;
        }
    }
    ASSERT_NE(row, nullptr);
    engine::RefPtr<UseItemStatuCells> held(row);
    row->dealConfirm();
    const auto bought = sentOf<DceBuy>();
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0].shopid(), 800016);

    // Another use is answered first: the effect's end moves and the page lays its rows out anew.
    window->updateItemData();
    EXPECT_EQ(row->getParent(), nullptr);
    tools().retBuyItems(0, 800016, 200501, 1, 1, true);
    const auto used = sentOf<DceUseItem>();
    ASSERT_EQ(used.size(), 1U) << "the unit the player bought to use is used";
    EXPECT_EQ(used[0].itemid(), 200501);
    EXPECT_EQ(used[0].itemcnt(), 1);
}

} // namespace
