// The shop by real taps in the veteran's city: the HUD's store button opens the backpack on its first entry, which
// is used after its question and plays its effect; the store's goods show their description while held and are
// bought in a chosen count through the confirmation; expired units are reported as the backpack opens; the VIP page
// counts the points to the next level and claims the level's pack.
#include "journeys/CityTaps.h"

#include "host/NodeQuery.h"

#include "controller/city/ToolNewManager.h"
#include "controller/city/VipControl.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/store/StoreBagCell.h"
#include "view/popup/store/StoreBagTimeOutWindow.h"
#include "view/popup/store/StoreBagWindow.h"
#include "view/popup/store/StoreBuyCfirmPanel.h"
#include "view/popup/store/StoreMallWindow.h"
#include "view/popup/store/StoreMallsCell.h"
#include "view/popup/store/StoreWindow.h"
#include "view/popup/vip/VipWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"

#include "DceBagItemLst.pb.h"
#include "DceBuy.pb.h"
#include "DceUseItem.pb.h"
#include "DceVip.pb.h"
#include "RequestOperations.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace journey {
namespace {

/// The veteran's harvest boosts: two lasting units and two with a time limit.
constexpr int kHarvestBoost = 200511;
/// The hour's speed-up, sold for 40 gold a unit, the right goods of the hot tab's first row.
constexpr int kSpeedUpGoods = 800003;

// Drives the client by taps as the signed-in veteran, while serverPlayer and serverGold reach the
// sandbox's own record of the same lord. The tests compare the two sides, and set them apart on
// purpose where a disagreement is what they check.
class StoreJourney : public CityTapsJourney {
protected:
    StoreJourney() : CityTapsJourney("veteran", "Merchant") {}

    // Uses EXPECT rather than ASSERT because a fatal assertion can only return from a void
    // function. A failed step therefore doesn't stop the helper; the result may be null, and each
    // caller asserts on it before use.
    StoreWindow* openShop()
    {
        enterCity();
        EXPECT_TRUE(player().tap("m_store"));
        EXPECT_TRUE(player().waitFor("StoreBagCell", kWindowSeconds));
        player().wait(1);
        return dynamic_cast<StoreWindow*>(player().find("StoreWindow"));
    }

    // The client's uid is the key, so the lord must have signed in first. Callers look the record
    // up again inside each withWorld callback instead of keeping the pointer, and test it for
    // null.
    sandbox::Player* serverPlayer(sandbox::World& world) { return world.player(WorldData::shared()->playerInfo.uid); }

    // Copies the amount out of the callback. A missing lord also gives 0, so compare against a
    // nonzero amount when that difference matters.
    int64_t serverGold()
    {
        int64_t gold = 0;
        server().withWorld([&](sandbox::World& world) {
            if (sandbox::Player* p = serverPlayer(world)) {
                gold = p->resource(sandbox::Resource::Gold);
            }
        });
        return gold;
    }

    // Sends only one half of a tap, so that a test can let time pass with the finger down. Both
    // halves use touch id 0, which is how the end finds its begin; every press needs a matching
    // release.
    static void touch(bool down, engine::Vec2 point)
    {
        const engine::TouchPoint finger{0, point};
        engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher();
        if (down) {
            touches->handleTouchesBegin(std::span<const engine::TouchPoint>(&finger, 1));
        } else {
            touches->handleTouchesEnd(std::span<const engine::TouchPoint>(&finger, 1));
        }
    }

    static engine::Vec2 centreOf(const engine::Node* node)
    {
        // The middle is taken in the node's own space and then converted, so the positions and
        // scales of its parents are accounted for. A node of 100 by 40 gives the local point (50,
        // 20) before conversion.
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};

TEST_F(StoreJourney, TheStoreButtonOpensTheBackpackWhoseFirstEntryIsUsedAfterItsQuestion)
{
    StoreWindow* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPage(), kStorePageBag);
    StoreBagWindow* bag = shop->getBagPage();
    ASSERT_NE(bag, nullptr);
    ToolNewManager* tools = ToolNewManager::getInstance();
    // The time-limited units come first and are selected and described.
    ASSERT_FALSE(bag->getShownIds().empty());
    // The time-limited units have an entry of their own, listed under the negated item id: -200511
    // here. The tool info is looked up by the positive id.
    EXPECT_EQ(bag->getShownIds().front(), -kHarvestBoost);
    EXPECT_EQ(tools->bagSelectId, -kHarvestBoost);
    auto* name = dynamic_cast<RVLabel*>(player().find("StoreBagWindow/m_nameLabel"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), tools->getToolInfoByIdHandle(kHarvestBoost)->getName());
    EXPECT_TRUE(player().find("StoreBagWindow/m_limiteNode")->isVisible());
    shot("store-bag");

    // Read before the use, so that the later check holds for whatever number the backpack started
    // with.
    const int held = tools->getToolInfoByIdHandle(kHarvestBoost)->getCNT();
    ASSERT_TRUE(player().tap("StoreBagWindow/m_useBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    // The pause also gives a request sent too early time to reach the server, which makes the next
    // check meaningful.
    player().wait(1);
    EXPECT_FALSE(server().last<DceUseItem>().has_value()) << "nothing is used before the answer";
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().last<DceUseItem>().has_value(); }, kReplySeconds));
    const DceUseItem use = *server().last<DceUseItem>();
    EXPECT_EQ(use.type(), UseItemOp::Use);
    // The request names the item by its positive id, although the selected entry is the negated
    // one.
    EXPECT_EQ(use.itemid(), kHarvestBoost);
    EXPECT_EQ(use.itemcnt(), 1);
    ASSERT_TRUE(player().runUntil([&] { return tools->getToolInfoByIdHandle(kHarvestBoost)->getCNT() == held - 1; },
                                  kReplySeconds));
    // The effect plays over the used entry's row.
    EXPECT_TRUE(player().runUntil(
        [&] {
            // The list is looked up afresh on each pass and tested for null before its child is
            // asked for, since this runs repeatedly while the window may be changing.
            return player().find("StoreBagWindow/m_infoList") &&
                   player().find("StoreBagWindow/m_infoList")->getChildByTag(StoreBagWindow::kEffectTag) != nullptr;
        },
        2));
    shot("store-bag-used");
    // Counted at the very end, so a second request sent during the reply or the effect would fail
    // the test.
    EXPECT_EQ(server().count<DceUseItem>(), 1U);
}

TEST_F(StoreJourney, AHeldGoodsShowsItsDescriptionAndAChosenCountIsBought)
{
    StoreWindow* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(player().tap("StoreWindow/m_storeBtn"));
    ASSERT_TRUE(player().waitFor("StoreMallsCell", kWindowSeconds));
    StoreMallWindow* mall = shop->getMallPage();
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->getCategory(), kStoreHot);
    ASSERT_FALSE(mall->getRowTexts().empty());
    // A row's text joins the ids of its left and right goods with a colon, which puts
    // kSpeedUpGoods on the right. The members ending in 2 used below belong to that side.
    EXPECT_EQ(mall->getRowTexts().front(), "800021:800003");
    // This one cell is used until the end of the test: for the lookups by name, the held
    // description and the pending state of both purchases.
    auto* cell = dynamic_cast<StoreMallsCell*>(mall->getTableView()->cellAtIndex(0));
    ASSERT_NE(cell, nullptr);

    // 480 gold buys twelve of the 40-gold goods.
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* p = serverPlayer(world)) {
            p->resource(sandbox::Resource::Gold) = 480;
        }
    });
    // The client works from its own copy of the gold, so both sides must be set for the offered
    // count and the server's charge to agree.
    WorldData::shared()->playerInfo.gold = 480;

    // A hold of the right picture shows the goods' description until the finger lifts.
    // The members of the first row's cell, which shows the hour's speed-up on its right.
    const auto inCell = [&](std::string_view name) {
        // Searching below the cell keeps same-named members of other rows out. Only visible nodes
        // match, and the result is null when there is none, so check it before asking for its
        // centre.
        const std::vector<engine::Node*> found = host::findVisible(cell, name);
        return found.empty() ? nullptr : found.front();
    };
    engine::Node* picture = inCell("m_picBG2");
    ASSERT_NE(picture, nullptr);
    engine::Node* description = cell->getDescriptionNode();
    ASSERT_NE(description, nullptr);
    touch(true, centreOf(picture));
    player().wait(0.1);
    EXPECT_FALSE(description->isVisible()) << "not before 0.2 s";
    // Brings the hold from about 0.1 s to about 0.4 s, well past the 0.2 s at which the
    // description appears.
    player().wait(0.3);
    EXPECT_TRUE(description->isVisible());
    shot("store-mall-held");
    touch(false, centreOf(picture));
    // One frame is all the release gets, so the description has to vanish at once.
    player().frame();
    EXPECT_FALSE(description->isVisible());

    ASSERT_NE(inCell("m_buyBtnSpr2"), nullptr);
    player().tapAt(centreOf(inCell("m_buyBtnSpr2")));
    ASSERT_TRUE(player().waitFor("StoreBuyCfirmPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    auto* panel = dynamic_cast<StoreBuyCfirmPanel*>(player().find("StoreBuyCfirmPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMaxCount(), 12);
    auto* ok = dynamic_cast<engine::ControlButton*>(player().find("StoreBuyCfirmPanel/m_btnOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleForState(engine::ControlState::Normal), "Buy") << "the button says what it does";
    ASSERT_TRUE(player().tap("StoreBuyCfirmPanel/addButton"));
    ASSERT_TRUE(player().tap("StoreBuyCfirmPanel/addButton"));
    // The count starts at 1, so two taps make 3, and 3 × 40 gold gives the cost of 120.
    EXPECT_EQ(panel->getCount(), 3);
    EXPECT_EQ(panel->getCostLabel()->getString(), "120");
    shot("store-confirm");
    ASSERT_TRUE(player().tap("StoreBuyCfirmPanel/m_btnOk"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    EXPECT_FALSE(server().last<DceBuy>().has_value()) << "three units are asked about first";
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().last<DceBuy>().has_value(); }, kReplySeconds));
    const DceBuy buy = *server().last<DceBuy>();
    EXPECT_EQ(buy.type(), BuyOp::ShopGoods);
    EXPECT_EQ(buy.shopid(), kSpeedUpGoods);
    EXPECT_EQ(buy.shopcnt(), 3);
    // 480 - 120 = 360, read from the sandbox, so this shows the charge itself and not the client's
    // idea of it.
    EXPECT_TRUE(player().runUntil([&] { return serverGold() == 360; }, kReplySeconds));
    // The row stays pending until the reply is handled; the second purchase below needs it free
    // again.
    EXPECT_TRUE(player().runUntil([&] { return !cell->isBuyPending(); }, kReplySeconds));
    EXPECT_EQ(player().find("StoreBuyCfirmPanel"), nullptr);

    // The server refuses what the client still thinks it can pay: the refusal frees the row for the next purchase.
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* p = serverPlayer(world)) {
            p->resource(sandbox::Resource::Gold) = 10;
        }
    });
    // The client now believes it can pay for nine units while the server holds 10 gold, less than
    // the price of one. That lets the purchase pass the client's side and fail on the server's.
    WorldData::shared()->playerInfo.gold = 360;
    // The first purchase has already left a DceBuy behind, so last() would be satisfied at once;
    // only a growing count shows that a new request arrived.
    const size_t purchases = server().count<DceBuy>();
    player().tapAt(centreOf(inCell("m_buyBtnSpr2")));
    ASSERT_TRUE(player().waitFor("StoreBuyCfirmPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    // The count is left at 1 this time, and a single unit is sent straight from this panel,
    // without the further question that three units raised.
    ASSERT_TRUE(player().tap("StoreBuyCfirmPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceBuy>() == purchases + 1; }, kReplySeconds));
    EXPECT_TRUE(player().runUntil([&] { return !cell->isBuyPending(); }, kReplySeconds)) << "refused, not pending";
    // An unchanged 10 shows that the refusal charged nothing.
    EXPECT_EQ(serverGold(), 10);
    // The refusal is told in a panel; once it is closed the row buys again.
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    player().wait(1);
    shot("store-refused");
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    player().wait(1);
    player().tapAt(centreOf(inCell("m_buyBtnSpr2")));
    EXPECT_TRUE(player().waitFor("StoreBuyCfirmPanel/m_btnOk", kWindowSeconds)) << "the row buys again";
}

TEST_F(StoreJourney, UnitsThatRanOutAreReportedAsTheBackpackOpens)
{
    // The shop is not opened through openShop here, because the expired units must be in the
    // sandbox's backpack before the store button is tapped.
    enterCity();
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* p = serverPlayer(world)) {
            for (sandbox::BagItem& item : p->bag) {
                if (item.id == kHarvestBoost) {
                    item.timeList.push_back(1000);
                    item.timeList.push_back(1001);
                    // The count rises along with the time list, as each timed unit appears in
                    // both. The client's copy is not touched, so the two lost units can only
                    // become known through the server.
                    item.count += 2;
                }
            }
        }
    });
    ASSERT_TRUE(player().tap("m_store"));
    ASSERT_TRUE(player().runUntil([&] { return server().last<DceBagItemLst>().has_value(); }, kReplySeconds));
    EXPECT_EQ(server().last<DceBagItemLst>()->type(), BagItemOp::ExpiredItems);
    ASSERT_TRUE(player().waitFor("StoreBagTimeOutCell", kReplySeconds));
    auto* row = dynamic_cast<StoreBagTimeOutCell*>(player().find("StoreBagTimeOutCell"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getItemId(), kHarvestBoost);
    EXPECT_EQ(row->getLoseCount(), 2);
    shot("store-expired");
    // The expired units left the backpack on the server's side too.
    int left = 0;
    server().withWorld([&](sandbox::World& world) {
        if (sandbox::Player* p = serverPlayer(world)) {
            for (const sandbox::BagItem& item : p->bag) {
                if (item.id == kHarvestBoost) {
                    left = static_cast<int>(item.timeList.size());
                }
            }
        }
    });
    EXPECT_EQ(left, 2);
}

// Reads the level and points from VipControl instead of fixing them, then follows one claim from
// the tap to the request and on to the changed page.
TEST_F(StoreJourney, TheVipPageCountsToTheNextLevelAndClaimsThePack)
{
    enterCity();
    ASSERT_TRUE(player().tap("m_vipNode"));
    ASSERT_TRUE(player().waitFor("VipWindowCell", kReplySeconds));
    auto* window = dynamic_cast<VipWindow*>(player().find("VipWindow"));
    ASSERT_NE(window, nullptr);
    VipControl* vip = VipControl::getInstance();
    const int level = vip->getVipLevel();
    ASSERT_GE(level, 1);
    EXPECT_EQ(window->getShowLevel(), level);
    auto* points = dynamic_cast<RVLabel*>(player().find("VipWindow/m_expTxt"));
    ASSERT_NE(points, nullptr);
    // The score is taken live, but the 10000 is fixed: it holds only for the level at which the
    // veteran starts, and must change with it.
    EXPECT_EQ(points->getString(), std::to_string(vip->vipData.score()) + " / 10000");
    shot("vip-page");

    ASSERT_TRUE(player().tap("VipWindow/m_buyPack"));
    // Asking by operation keeps any other DceVip request from ending the wait.
    ASSERT_TRUE(player().runUntil([&] { return server().last<DceVip>(VipOp::BuyPack).has_value(); }, kReplySeconds));
    EXPECT_EQ(server().last<DceVip>(VipOp::BuyPack)->index(), level);
    ASSERT_TRUE(player().runUntil(
        [&] { return player().find("VipWindow/m_vipPackGet") && player().find("VipWindow/m_vipPackGet")->isVisible(); },
        kReplySeconds));
    // Checked only after the claimed mark shows, since the button goes as a result of the reply.
    EXPECT_EQ(player().find("VipWindow/m_buyPack"), nullptr) << "a claimed pack offers no claim";
    shot("vip-claimed");
}

} // namespace
} // namespace journey
