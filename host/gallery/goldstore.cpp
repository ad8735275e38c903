// The gold store: its three tabs over a sample set of offers, the contents of a pack, and the store's cells and
// views that nothing in the game opens yet, each on a plain stage.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"
#include "view/popup/goldstore/GoldFirstPayWindow.h"
#include "view/popup/goldstore/GoldPayAdCell.h"
#include "view/popup/goldstore/GoldPayAdWindow.h"
#include "view/popup/goldstore/GoldPayMoreListWindow.h"
#include "view/popup/goldstore/GoldPayMoveWindow.h"
#include "view/popup/goldstore/GoldPaySaleView.h"
#include "view/popup/goldstore/GoldPayWindow.h"
#include "view/popup/goldstore/MonthCardBuyWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ScrollView.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace host {
namespace {

// Fills the world's offer map with sample rows and opens the store's views over them.
// fillSampleOffers turns each row of this struct into the dictionary of strings that a
// GoldSwapItem is built from. The tabs open in the page frame, while single cells and views go
// through onStage, which centres them on a shade. They all share WorldData, so the data must be
// filled before a view is created, and each close empties the offers again.
struct SampleOffer {
    // Also the key in storeOffers, so it must be unique among the rows: a second row with the same
    // id would replace the first.
    const char* id;
    const char* type;
    // Sent twice, as text made by RV_CMD_ITOA and as plain digits.
    int gold;
    int extra;
    // In hundredths: 4990 becomes the price text 49.90.
    int payDollar;
    // In the same unit as payDollar; the rows without such a price have 0, which is sent as it
    // stands.
    int oriDollar;
    int percent;
    int limit;
    const char* image;
    const char* name;
    // Entries are parted by a bar, and the two numbers of an entry by a semicolon. Offer 4 has the
    // longest list, with three entries.
    const char* item;
};

// Gold packs, two special offers, the monthly card and the first VIP packs, as the server sends them.
constexpr SampleOffer kOffers[] = {
    {"1", "3", 499, 0, 4990, 5990, 5, 1, "1", "Pouch of Gold", ""},
    {"2", "3", 999, 100, 9990, 11990, 10, 2, "2", "Purse of Gold", "200402;2"},
    {"3", "3", 1999, 300, 19990, 24990, 15, 0, "3", "Chest of Gold", "200402;3|0;20000"},
    {"4", "3", 4999, 1000, 49990, 69990, 20, 0, "2", "Coffer of Gold", "200403;2|1;50000|200310;5"},
    {"11", "1", 199, 50, 1990, 0, 30, 1, "1", "Builder's Bundle", "200401;5|0;10000"},
    {"12", "2", 299, 150, 2990, 4990, 50, 1, "2", "Warlord's Hoard", "200402;5|1;30000"},
    {"20", "4", 300, 0, 2500, 0, 400, 0, "1", "Monthly Card", ""},
    {"50", "5", 300, 0, 2500, 0, 400, 0, "1", "Monthly Card", ""},
};

/// The monthly card of offer 50 as the login sends it: thirty days of gold and a speed-up, three taken.
void fillSampleCard()
{
    // The value under a reward's "value" key depends on its kind: here it is a plain string, while
    // the speed-up below holds a dictionary with an id and a number.
    auto* gold = engine::Dictionary::create();
    gold->setObject(engine::String::create("5"), "type");
    gold->setObject(engine::String::create("300"), "value");
    auto* item = engine::Dictionary::create();
    item->setObject(engine::String::create("200402"), "id");
    item->setObject(engine::String::create("1"), "num");
    auto* speedUp = engine::Dictionary::create();
    speedUp->setObject(engine::String::create("7"), "type");
    speedUp->setObject(item, "value");
    auto* rewards = engine::Array::create();
    rewards->addObject(gold);
    rewards->addObject(speedUp);
    // Numbers go in as strings here too. The itemId must equal the key the card is stored under,
    // which is also the id of the offer it belongs to.
    auto* card = engine::Dictionary::create();
    card->setObject(engine::String::create("50"), "itemId");
    card->setObject(engine::String::create("3"), "times");
    card->setObject(engine::String::create("30"), "count");
    card->setObject(engine::String::create("0"), "available");
    card->setObject(rewards, "reward");
    // Assigning through the key replaces a card that is already there, so filling twice leaves one
    // card.
    WorldData::shared()->monthCards["50"] = std::make_unique<moonCardData>(card);
}

void fillSampleOffers()
{
    WorldData* world = WorldData::shared();
    // Read once before the loop, so that all the offers end at the same moment.
    const int now = world->getWorldTime();
    // Drops whatever offers stood before, so that the store shows the sample rows alone.
    world->storeOffers.clear();
    for (const SampleOffer& sample : kOffers) {
        auto* dict = engine::Dictionary::create();
        // Captures the dictionary of this turn of the loop and wraps each value in an engine
        // string, as the dictionary holds objects and not plain text.
        const auto put = [dict](const char* key, const std::string& value) {
            dict->setObject(engine::String::create(value), key);
        };
        put("id", sample.id);
        put("type", sample.type);
        put("gold_doller", RV_CMD_ITOA(sample.gold));
        put("gold_doller_num", std::to_string(sample.gold));
        put("name_doller", std::to_string(sample.extra));
        put("pay_dollar", std::to_string(sample.payDollar));
        put("ori_dollar", std::to_string(sample.oriDollar));
        put("percent", std::to_string(sample.percent));
        put("limitType", std::to_string(sample.limit));
        put("popup_image", sample.image);
        put("name", sample.name);
        put("item", sample.item);
        put("beforePayId", "0");
        // The gallery's city has no main building, whose level reads as -1.
        put("showCondition", "1|-1|99");
        // Splits the hundredths into whole and rest. The two-digit rest keeps its zeros: 2500
        // gives 25.00, where a plain number would give 25.0.
        put("dollar", fmt::format("{}.{:02}", sample.payDollar / 100, sample.payDollar % 100));
        // Five days, three hours and 25 minutes from now, which is 444300 seconds, so the offers
        // are still running while the gallery shows them.
        put("end", std::to_string(now + 5 * 86400 + 3 * 3600 + 25 * 60));
        world->storeOffers[sample.id] = std::make_shared<GoldSwapItem>(dict);
    }
}

// Close for the three tabs of the store. It empties the shared map, so that no sample offer is
// left for the next entry.
void clearSampleOffers(Driver& driver)
{
    WorldData::shared()->storeOffers.clear();
    leavePageFrame(driver);
}

// Held by onStage and let go by leaveStage, so the two must be used as a pair.
constexpr int kStoreSheet = 514;
// leaveStage finds the shade by this name, as no pointer to it is kept between show and close.
constexpr const char* kStageName = "GoldStoreStage";

/// A plain node of the store on the dialog level, centred, over the root scene, with the store's sheet held.
std::function<bool(Driver&, std::string*)> onStage(std::function<engine::Node*()> make, std::string shown)
{
    // The returned function owns both arguments, since it runs long after onStage has returned. It
    // passes copies on, so the entry can be shown more than once.
    return [make = std::move(make), shown = std::move(shown)](Driver& driver, std::string* why) {
        // Held before the root scene is opened, so that the sheet is there by the time the node is
        // made.
        RVReloadRes::do_resource_by_zpv_common_index(kStoreSheet, true);
        return opensOnRoot(
            [make] {
                // The first entry of a run signs in, and the login's offers and cards replace what stood before.
                fillSampleOffers();
                fillSampleCard();
                // The node is made only after both fills, because the makers look their offer up
                // in WorldData by id.
                engine::Node* node = make();
                // Without a node no stage is added.
                if (!node) {
                    return;
                }
                const engine::Size screen = engine::Director::getInstance().getWinSize();
                const engine::Size size = node->getContentSize();
                // Splits the space left over evenly on both sides: a node 600 wide on a screen 640
                // wide gets x 20. A node larger than the screen gets a negative position and
                // sticks out equally at both ends.
                node->setPosition((screen.width - size.width) / 2, (screen.height - size.height) / 2);
                // A shade as a dialog's, behind the node.
                auto* stage = engine::LayerColor::create(engine::Color4B(0, 0, 0, 175));
                stage->setName(kStageName);
                stage->addChild(node);
                // The level must match the one that leaveStage searches.
                SceneNewManager::getInstance()->getCurrentLayerByLevel(4)->addChild(stage);
            },
            shown)(driver, why);
    };
}

// Undoes onStage: the stage goes first, then the sheet it draws from, then the sample data, and
// last the root scene.
void leaveStage(Driver& driver)
{
    if (engine::Layer* layer = SceneNewManager::getInstance()->getCurrentLayerByLevel(4)) {
        // If the layer or the stage isn't there, only the removal is skipped; the sheet and the
        // data are still let go.
        if (engine::Node* stage = layer->getChildByName(kStageName)) {
            stage->removeFromParent();
        }
    }
    RVReloadRes::do_resource_by_zpv_common_index(kStoreSheet, false);
    WorldData::shared()->storeOffers.clear();
    // onStage fills the cards for each entry, even for those that show none, so they are cleared
    // for each one too.
    WorldData::shared()->monthCards.clear();
    leaveRootScene(driver);
}

// Builds the show function for one tab. The offers are filled inside the callback, just before the
// window is created on that tab.
std::function<bool(Driver&, std::string*)> storeOnTab(int tab)
{
    return [tab](Driver& driver, std::string* why) {
        return opensInPageFrame(
            [tab] {
                fillSampleOffers();
                PopupWindowManager::getInstance()->addPopupInView(GoldPayWindow::create(tab), false, true, false);
            },
            "GoldPayWindow")(driver, why);
    };
}

RV_GALLERY_ENTRY({
    .name = "goldstore/GoldPayWindowOffers",
    .className = "GoldPayWindow",
    .show = storeOnTab(GoldPayWindow::kOffersTab),
    .close = clearSampleOffers,
});

RV_GALLERY_ENTRY({
    .name = "goldstore/GoldPayWindowItems",
    .className = "GoldPayWindow",
    .show = storeOnTab(GoldPayWindow::kItemsTab),
    .close = clearSampleOffers,
});

/// The store's offers with the first VIP levels' daily packs, as the server sends them.
void fillSampleRebates()
{
    // Has to come first, as it clears the map; called after the loop it would wipe out the packs.
    fillSampleOffers();
    constexpr std::pair<const char*, int> kRebates[] = {{"301", 600}, {"302", 600}, {"303", 1200}, {"304", 1200}};
    for (const auto& [id, payDollar] : kRebates) {
        auto* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(id), "id");
        // The same type as offer 50 of the sample rows, so the packs are told apart from it by
        // their product_id, such as vip_rebate_301.
        dict->setObject(engine::String::create("5"), "type");
        dict->setObject(engine::String::create(std::string("vip_rebate_") + id), "product_id");
        dict->setObject(engine::String::create(std::to_string(payDollar)), "pay_dollar");
        // The packs carry just these four keys, with no end time, name or show condition.
        WorldData::shared()->storeOffers[id] = std::make_shared<GoldSwapItem>(dict);
    }
}

// Doesn't go through storeOnTab, which would fill the plain offers without the daily packs.
RV_GALLERY_ENTRY({
    .name = "goldstore/GoldPayWindowVip",
    .className = "GoldPayWindow",
    .show =
        [](Driver& driver, std::string* why) {
            return opensInPageFrame(
                [] {
                    fillSampleRebates();
                    PopupWindowManager::getInstance()->addPopupInView(GoldPayWindow::create(GoldPayWindow::kVipTab),
                                                                      false, true, false);
                },
                "GoldPayWindow")(driver, why);
        },
    .close = clearSampleOffers,
});

RV_GALLERY_ENTRY({
    .name = "goldstore/GoldPayMoreListWindow",
    .className = "GoldPayMoreListWindow",
    .show =
        [](Driver& driver, std::string* why) {
            RVReloadRes::do_resource_by_zpv_common_index(514, true);
            // Here the callback returns the window and doesn't add it to the view itself, unlike
            // the callbacks given to opensInPageFrame.
            return popsUpOnRoot(
                [] {
                    fillSampleOffers();
                    return GoldPayMoreListWindow::create(4);
                },
                "GoldPayMoreListWindow")(driver, why);
        },
    .close =
        [](Driver& driver) {
            RVReloadRes::do_resource_by_zpv_common_index(514, false);
            // Only the offers are cleared, since this entry fills no monthly card.
            WorldData::shared()->storeOffers.clear();
            leaveRootScene(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "goldstore/GoldPayAdWindow",
    .className = "GoldPayAdWindow",
    .show = onStage([] { return GoldPayAdWindow::create(); }, "GoldPayAdWindow"),
    .close = leaveStage,
});

// The offer is looked up inside the callback and not when the entry is registered, as the offers
// don't exist before onStage has filled them.
RV_GALLERY_ENTRY({
    .name = "goldstore/MonthCardAdCell",
    .className = "MonthCardAdCell",
    .show = onStage([] { return MonthCardAdCell::create(WorldData::shared()->findStoreOffer("50"), false); },
                    "MonthCardAdCell"),
    .close = leaveStage,
});

RV_GALLERY_ENTRY({
    .name = "goldstore/MonthCardBuyWindow",
    .className = "MonthCardBuyWindow",
    .show = onStage(
        [] {
            auto* clip = engine::Node::create();
            // The cell is created with this node as an argument, so the node already has a size by
            // then: the whole screen's.
            clip->setContentSize(engine::Director::getInstance().getWinSize());
            auto* cell = MonthCardBuyWindow::create(WorldData::shared()->findStoreOffer("50"), false, clip);
            // Shrunk to the cell afterwards, because onStage centres by the size of the node it
            // gets. At full screen size the position would be 0, 0 and the cell would sit in the
            // corner.
            clip->setContentSize(cell->getContentSize());
            clip->addChild(cell);
            return clip;
        },
        "MonthCardBuyWindow"),
    .close = leaveStage,
});

RV_GALLERY_ENTRY({
    .name = "goldstore/GoldFirstPayWindow",
    .className = "GoldFirstPayWindow",
    .show = onStage(
        [] {
            auto* view = GoldFirstPayWindow::create(0);
            // Nothing fills the list in the game; here two rewards show the rows it is made for.
            const struct {
                int id;
                int count;
            } rewards[] = {{200402, 5}, {1, 50000}};
            constexpr float kRowHeight = 76;
            float y = 0;
            // Each row is placed one row height further up, so the first reward is the lowest.
            // After two rows y is 152, the height of the whole content.
            for (const auto& reward : rewards) {
                auto* row = GoldFirstPayAwardCell::create(reward.id, reward.count, 0);
                row->setPosition(0, y);
                y += kRowHeight;
                view->getListView()->addChild(row);
            }
            engine::ScrollView* list = view->getListView();
            list->setContentSize(engine::Size(list->getViewSize().width, y));
            // Brings the top of the content to the top of the view: with a view 300 high and
            // content of 152 the offset is 148. Content taller than the view gives a negative
            // offset, and its first rows lie below the edge.
            list->setContentOffset(engine::Vec2(0, list->getViewSize().height - y));
            return view;
        },
        "GoldFirstPayWindow"),
    .close = leaveStage,
});

// Offer 12 has both a price and a higher former one, 2990 against 4990.
RV_GALLERY_ENTRY({
    .name = "goldstore/GoldPaySaleView",
    .className = "GoldPaySaleView",
    .show = onStage([] { return GoldPaySaleView::create(WorldData::shared()->findStoreOffer("12"), 1); },
                    "GoldPaySaleView"),
    .close = leaveStage,
});

// Offer 4 is the sample row with the most item entries.
RV_GALLERY_ENTRY({
    .name = "goldstore/GoldPayMoveWindow",
    .className = "GoldPayMoveWindow",
    .show = onStage([] { return GoldPayMoveWindow::create(WorldData::shared()->findStoreOffer("4"), 0); },
                    "GoldPayMoveWindow"),
    .close = leaveStage,
});

} // namespace
} // namespace host
