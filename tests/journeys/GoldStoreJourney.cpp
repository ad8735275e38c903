// The gold store by real taps: the HUD's gold button opens the offers the sandbox has on sale this week under the
// monthly card; a pack's contents open from its card, and buying there goes through the platform to the sandbox,
// whose payment push credits the gold and rebuilds the offers while the contents window stays open on its record.
// The special offers of the city's level fill the second tab.
#include "journeys/CityTaps.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sdk/SDKManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/goldstore/GoldPayHWCell.h"
#include "view/popup/goldstore/GoldPayItemWindow.h"
#include "view/popup/goldstore/GoldPayMonthCardCell.h"
#include "view/popup/goldstore/GoldPayMoreListWindow.h"
#include "view/popup/goldstore/GoldPayWindow.h"

#include "engine/base/String.h"
#include "engine/widgets/ScrollView.h"

#include <string>
#include <vector>

namespace journey {
namespace {

class GoldStoreJourney : public CityTapsJourney {
protected:
    GoldStoreJourney() : CityTapsJourney("veteran", "Midas") {}

    /// Taps the gold counter at the top of the city's HUD, where the HUD takes the gold button's touches.
    GoldPayWindow* openStore()
    {
        UIMainScence* hud = UIMainScence::getInstance();
        EXPECT_NE(hud, nullptr);
        engine::Node* button = hud ? hud->m_goldBuyBtn.getObject() : nullptr;
        EXPECT_NE(button, nullptr);
        if (!button) {
            return nullptr;
        }
        player().tapAt(button->getParent()->convertToWorldSpace(button->getPosition()));
        EXPECT_TRUE(player().waitFor("GoldPayWindow", kWindowSeconds));
        return dynamic_cast<GoldPayWindow*>(player().find("GoldPayWindow"));
    }

    /// The first node of this name at or under the node, in the order of the children.
    static engine::Node* named(engine::Node* node, const std::string& name)
    {
        if (!node || node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            if (engine::Node* found = named(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class Row>
    static std::vector<Row*> rowsOf(engine::Node* parent)
    {
        std::vector<Row*> rows;
        if (parent) {
            for (engine::Node* child : parent->getChildren()) {
                if (auto* row = dynamic_cast<Row*>(child)) {
                    rows.push_back(row);
                }
            }
        }
        return rows;
    }
};

TEST_F(GoldStoreJourney, APackBoughtFromItsContentsIsCreditedAndTheContentsSurviveThePush)
{
    enterCity();
    std::vector<std::string> returned;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        this,
        [&returned](engine::Ref* object) {
            if (auto* id = dynamic_cast<engine::String*>(object)) {
                returned.push_back(id->getString());
            }
        },
        SDKManager::kPayReturnNotice);

    GoldPayWindow* store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->shownTab(), GoldPayWindow::kOffersTab);
    EXPECT_EQ(rowsOf<GoldPayMonthCardCell>(store->getContainer()).size(), 1U) << "the monthly card heads the tab";
    const std::vector<GoldPayHWCell*> packs = rowsOf<GoldPayHWCell>(store->getScrollView()->getContainer());
    ASSERT_EQ(packs.size(), 5U) << "the week's gold packs";
    shot("offers");

    // The sandbox's pack 3 costs 199.90 and gives its tenth, 1999 gold, with 300 more: not the pack that the list
    // shows first.
    const std::string offerId = "3";
    constexpr int kCredit = 1999 + 300;
    GoldPayHWCell* tapped = nullptr;
    for (GoldPayHWCell* pack : packs) {
        if (pack->getOffer()->id == offerId) {
            tapped = pack;
        }
    }
    ASSERT_NE(tapped, nullptr) << "the sandbox sells pack " << offerId;
    ASSERT_NE(tapped, packs.front());
    engine::Node* detail = named(tapped, "m_detailBtn");
    ASSERT_NE(detail, nullptr);
    player().tapAt(middleOf(*detail));
    ASSERT_TRUE(player().waitFor("GoldPayMoreListWindow", kWindowSeconds));
    auto* contents = dynamic_cast<GoldPayMoreListWindow*>(player().find("GoldPayMoreListWindow"));
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->getOffer()->id, offerId) << "the contents of the tapped pack";
    const int goldBefore = WorldData::shared()->playerInfo.gold;
    const SafeObject<engine::ScrollView> listBefore(store->getScrollView());
    shot("contents");

    ASSERT_TRUE(player().tap("GoldPayMoreListWindow/m_costBtn"));
    ASSERT_TRUE(
        player().runUntil([&] { return WorldData::shared()->playerInfo.gold == goldBefore + kCredit; }, kReplySeconds))
        << "the pack's gold and its extra";
    // The platform's return follows the payment service's answer, which may come after the server's push.
    EXPECT_TRUE(player().runUntil([&] { return !returned.empty(); }, kReplySeconds));
    EXPECT_EQ(returned, std::vector<std::string>{offerId}) << "the platform's return names the offer";
    int bought = 0;
    server().withWorld([&](sandbox::World& world) {
        for (auto& [uid, p] : world.players) {
            if (p.features.contains("payment") && p.features["payment"].contains(offerId)) {
                bought = p.features["payment"][offerId].value("count", 0);
            }
        }
    });
    EXPECT_EQ(bought, 1);

    // The push rebuilt the offers and the tab; the contents window still shows its own record and ticks on.
    player().wait(2);
    EXPECT_EQ(player().find("GoldPayMoreListWindow"), contents);
    EXPECT_NE(WorldData::shared()->storeOffers.at(offerId).get(), contents->getOffer());
    EXPECT_EQ(contents->getOffer()->id, offerId);
    EXPECT_NE(store->getScrollView(), listBefore.getObject()) << "the tab was rebuilt";
    EXPECT_EQ(rowsOf<GoldPayHWCell>(store->getScrollView()->getContainer()).size(), 5U);

    ASSERT_TRUE(player().tap("GoldPayMoreListWindow/m_closeBtn"));
    EXPECT_TRUE(player().runUntil([&] { return player().find("GoldPayMoreListWindow") == nullptr; }, kWindowSeconds));
    bus->removeObserver(this, SDKManager::kPayReturnNotice);
}

TEST_F(GoldStoreJourney, TheSecondTabListsTheSpecialOffersOfTheCitysLevel)
{
    enterCity();
    GoldPayWindow* store = openStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(player().tap("GoldPayWindow/m_tab2"));
    EXPECT_EQ(store->shownTab(), GoldPayWindow::kItemsTab);
    ASSERT_FALSE(store->getScrollView()->getContainer()->getChildren().empty());
    const auto rows = rowsOf<GoldPayItemWindow>(store->getScrollView()->getContainer()->getChildren().at(0));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->getOffer()->type, "1");
    EXPECT_EQ(rows[1]->getOffer()->type, "2");
    EXPECT_GT(rows[0]->getPositionY(), rows[1]->getPositionY()) << "in id order from the top";
    shot("items");
}

} // namespace
} // namespace journey
