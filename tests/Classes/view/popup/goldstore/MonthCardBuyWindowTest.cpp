// The monthly-card cell on its built layout: it shows the card's count and no more than its first two rewards, buys
// on a tap however far it slid sideways but not when it slid more than 50 points up or down, explains the card from
// its info button without buying, and asks the store to refresh only for a purchase of its own card.
#include "../../../Ext/ContentFixture.h"
#include "../RequestFixture.h"

#include "view/popup/goldstore/GoldStoreParts.h"
#include "view/popup/goldstore/MonthCardBuyWindow.h"
#include "view/popup/tips/TipsWindows.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/platform/JavaBridge.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

constexpr const char* kCard = "9001";
// A reward of this type carries a dictionary with an id and a number as its value; the food reward
// below carries its amount directly as text. The cell has to read the amount from a different
// place for each.
constexpr int kItemReward = 7;
constexpr int kFoodReward = 2;

// Builds the nested form: the amount lies in "num" inside "value", so reading "value" as text
// would not find it.
engine::Dictionary* itemReward(const char* id, const char* num)
{
    auto* value = engine::Dictionary::create();
    value->setObject(engine::String::create(id), "id");
    value->setObject(engine::String::create(num), "num");
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(std::to_string(kItemReward)), "type");
    entry->setObject(value, "value");
    return entry;
}

engine::Dictionary* plainReward(int type, const char* value)
{
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create(std::to_string(type)), "type");
    entry->setObject(engine::String::create(value), "value");
    return entry;
}

// Sets up a card offer, its language texts and a Java bridge that records calls, so that a
// purchase can be counted without a shop. Notices asking the store to refresh are gathered in a
// list. Each test decides through ownCard whether the card's state is known, and must do so before
// showCell builds the cell.
class MonthCardBuyWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // The texts have to be on disk before the language is loaded. The last three belong to the
        // info button, which shows 101289 before 101288.
        writeFile(
            "regional/language_en.ini",
            "101281=Monthly card\n101287=A reward every day\n101286=Buy the card once.\n101289=Ask in the events.\n"
            "101288=Its rewards come every day.\n");
        RegionalController::shared()->loadLanguageINI();
        auto bridge = std::make_unique<testing_content::RecordingJavaBridge>();
        // The bridge itself is handed over in the next step, so only this plain pointer remains
        // for reading the recorded calls. It is valid until TearDown sets the bridge to null.
        java = bridge.get();
        engine::JavaBridge::set(std::move(bridge));
        offer = std::make_shared<GoldSwapItem>();
        offer->id = kCard;
        offer->nameId = "101281";
        offer->payDollar = 499;
        bus()->addObserver(
            this,
            [this](engine::Ref* object) {
                const auto* id = dynamic_cast<engine::String*>(object);
                // A notice without a text object is recorded as "(none)", so it cannot be mistaken
                // for a refresh that names the card.
                refreshes.push_back(id ? id->getString() : std::string("(none)"));
            },
            std::string(goldstore::kShowCommand));
    }

    void TearDown() override
    {
        // The observer goes first, so that nothing posted while the rest is taken down reaches the
        // list.
        bus()->removeObserver(this, std::string(goldstore::kShowCommand));
        popups().removeAllPopupView();
        if (cell) {
            cell->removeFromParent();
            cell = nullptr;
        }
        // The card states are shared by the whole program and would otherwise be seen by the next
        // test.
        WorldData::shared()->monthCards.clear();
        engine::JavaBridge::set(nullptr);
        RequestTest::TearDown();
    }

    static RVNotificationObserverManager* bus()
    {
        return RVNotificationObserverManager::sharedNotificationObserverManager();
    }

    /// The card state of the offer, with these rewards.
    static void ownCard(int count, const std::vector<engine::Dictionary*>& rewards)
    {
        // The id and the count go in as text. The rewards keep the order given, which decides the
        // two that are shown, and an earlier state of the same card is replaced.
        auto* state = engine::Dictionary::create();
        state->setObject(engine::String::create(kCard), "itemId");
        state->setObject(engine::String::create(std::to_string(count)), "count");
        auto* list = engine::Array::create();
        for (engine::Dictionary* reward : rewards) {
            list->addObject(reward);
        }
        state->setObject(list, "reward");
        WorldData::shared()->monthCards[kCard] = std::make_unique<moonCardData>(state);
    }

    /// The cell on the screen, its bottom left corner at (20, 300), inside a clip node of the whole screen.
    MonthCardBuyWindow* showCell()
    {
        clip = engine::Node::create();
        // The clip node decides which touches the cell accepts, so it covers the whole screen
        // until a test makes it smaller.
        clip->setContentSize(engine::Director::getInstance().getWinSize());
        scene->addChild(clip);
        cell = MonthCardBuyWindow::create(offer, false, clip);
        EXPECT_NE(cell, nullptr);
        cell->setPosition({20, 300});
        scene->addChild(cell.get());
        return cell.get();
    }

    RVLabel* label(const char* name) const { return dynamic_cast<RVLabel*>(layoutNode(cell.get(), name)); }
    RVLabelBMFont* figure(const char* name) const { return dynamic_cast<RVLabelBMFont*>(layoutNode(cell.get(), name)); }
    engine::Node* holder(const char* name) const { return layoutNode(cell.get(), name); }

    // The count runs on over the whole test and is never set back, so tests compare it with a
    // running total.
    size_t purchases() const { return java->callsOf("purchase").size(); }

    /// A press at a point of the cell and a release moved by `by`.
    /// A press at `at` released `by` away; answers the cell's scale while the finger was down.
    float press(engine::Vec2 at, engine::Vec2 by)
    {
        const engine::Vec2 start = cell->convertToWorldSpace(at);
        down(start);
        // The scale has to be read between the press and the release, because the shrinking ends
        // with the touch.
        const float pressed = cell->getScale();
        up(start + by);
        return pressed;
    }

    testing_content::RecordingJavaBridge* java = nullptr;
    std::shared_ptr<GoldSwapItem> offer;
    engine::Node* clip = nullptr;
    // Held by reference, so the cell stays alive after it is taken off the scene and can still be
    // shown to be silent.
    engine::RefPtr<MonthCardBuyWindow> cell;
    std::vector<std::string> refreshes;
};

TEST_F(MonthCardBuyWindowTest, TheCellShowsTheCountAndOnlyTheFirstTwoRewards)
{
    ownCard(30, {itemReward("200001", "3"), plainReward(kFoodReward, "5000"), plainReward(kFoodReward, "9")});
    showCell();
    EXPECT_EQ(label("m_desText1")->getString(), "Monthly card");
    EXPECT_EQ(label("m_moreLabel")->getString(), "A reward every day");
    EXPECT_EQ(figure("m_percentLabel")->getString(), "30");
    EXPECT_EQ(figure("m_desLabel")->getString(), "D");
    EXPECT_EQ(label("m_lblItem1")->getString(), "x 3") << "an item shows its \"num\"";
    EXPECT_EQ(label("m_lblItem2")->getString(), "x 5000") << "another kind shows its \"value\"";
    EXPECT_EQ(holder("m_nodeItem2")->getChildren().size(), 1U) << "one picture, refilled in place";
    // Fills the cell a second time from the same state; a picture added without removing the old
    // one would make the count below 2.
    cell->updateData();
    EXPECT_EQ(holder("m_nodeItem2")->getChildren().size(), 1U) << "a refill takes the old picture away";
}

TEST_F(MonthCardBuyWindowTest, OneRewardFillsOnlyTheFirstPlaceAndAnUnknownCardLeavesTheLayoutAlone)
{
    ownCard(7, {plainReward(kFoodReward, "800")});
    showCell();
    EXPECT_EQ(label("m_lblItem1")->getString(), "x 800");
    EXPECT_EQ(label("m_lblItem2")->getString(), "");
    EXPECT_TRUE(holder("m_nodeItem2")->getChildren().empty());
    // The first cell leaves the scene before showCell puts a new one into the same variable.
    cell->removeFromParent();

    WorldData::shared()->monthCards.clear();
    showCell();
    EXPECT_EQ(figure("m_percentLabel")->getString(), "");
    EXPECT_EQ(figure("m_desLabel")->getString(), "");
    EXPECT_TRUE(holder("m_nodeItem1")->getChildren().empty());
    EXPECT_EQ(label("m_lblItem1")->getString(), "");
}

TEST_F(MonthCardBuyWindowTest, ATapBuysUnlessItSlidMoreThanFiftyPointsUpOrDown)
{
    ownCard(30, {plainReward(kFoodReward, "800")});
    showCell();
    const engine::Vec2 onCell{100, 85};
    // The limit itself still buys: 50 points down is a tap, 51 up or down is a slide. The 200
    // points sideways show that only the vertical way counts.
    const struct {
        engine::Vec2 by;
        size_t bought;
    } cases[] = {{{0, -51}, 0}, {{0, 51}, 0}, {{0, -50}, 1}, {{200, 0}, 1}};
    size_t expected = 0;
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(press(onCell, c.by), 0.96F) << "a press shrinks the cell";
        expected += c.bought;
        EXPECT_EQ(purchases(), expected) << c.by.x << "," << c.by.y;
        EXPECT_FLOAT_EQ(cell->getScale(), 1.0F) << "the press's shrink ends with the touch";
    }
    const auto bought = java->callsOf("purchase");
    ASSERT_FALSE(bought.empty());
    const auto& arguments = bought.back().arguments;
    // The id and the price are looked for anywhere among the arguments, so the test does not fix
    // their order. Both are passed as text, 499 too.
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), engine::JavaBridge::Value(std::string(kCard))),
              arguments.end())
        << "the offer's id is bought";
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), engine::JavaBridge::Value(std::string("499"))),
              arguments.end())
        << "at the offer's price";

    // A touch that begins outside the clip node is not the cell's.
    clip->setContentSize({10, 10});
    // The cell's corner is at (20, 300), so this press lands at (120, 385), on the cell but far
    // outside the clip node of 10 × 10.
    press(onCell, {});
    EXPECT_EQ(purchases(), expected);
}

TEST_F(MonthCardBuyWindowTest, TheInfoButtonExplainsTheCardAndNeverBuys)
{
    ownCard(30, {plainReward(kFoodReward, "800")});
    showCell();
    engine::Node* info = layoutNode(cell.get(), "m_btnInfo");
    ASSERT_NE(info, nullptr);
    const engine::Size size = info->getContentSize();
    const engine::Vec2 middle = info->convertToWorldSpace({size.width / 2, size.height / 2});
    // Press and release are sent apart, so that the scale can be read while the finger is on the
    // button.
    down(middle);
    EXPECT_FLOAT_EQ(cell->getScale(), 1.0F) << "a press on the info button does not shrink the cell";
    up(middle);
    EXPECT_EQ(purchases(), 0U);
    auto* tips = dynamic_cast<TipsWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(tips, nullptr);
    auto* text = dynamic_cast<RVLabel*>(layoutNode(tips, "m_msgLabel"));
    ASSERT_NE(text, nullptr);
    // The three texts are joined by line breaks in the order 101286, 101289, 101288, not in the
    // order of their numbers.
    EXPECT_EQ(text->getString(), "Buy the card once.\nAsk in the events.\nIts rewards come every day.");
}

// No card state is set here, so the cell listens for purchases even when it has no rewards to
// show.
TEST_F(MonthCardBuyWindowTest, OnlyAPurchaseOfItsOwnCardAsksTheStoreToRefresh)
{
    showCell();
    bus()->postNotification(std::string(goldstore::kPayReturn), engine::String::create("9002"));
    // A notice that names no card must not count as a purchase of this one.
    bus()->postNotification(std::string(goldstore::kPayReturn));
    EXPECT_TRUE(refreshes.empty());
    bus()->postNotification(std::string(goldstore::kPayReturn), engine::String::create(kCard));
    EXPECT_EQ(refreshes, std::vector<std::string>{kCard});

    // The fixture still holds the cell, so the silence after this comes from leaving the scene and
    // not from the cell being destroyed.
    cell->removeFromParent();
    bus()->postNotification(std::string(goldstore::kPayReturn), engine::String::create(kCard));
    EXPECT_EQ(refreshes.size(), 1U) << "off the screen the cell listens no more";
}

} // namespace
} // namespace testing_popup
