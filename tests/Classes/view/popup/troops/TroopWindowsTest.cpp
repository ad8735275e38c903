// The troop windows' rules on the built layouts: the order of the overview's types and kinds, the training count
// that stays a whole number, the largest count at a barracks, the price and count of a training, the busy queue,
// the late reply, the cost effect, the wall's remembered count, a refusal that frees the train buttons, the trap
// count read whole, a kind's dismissal, and the turret's model switch.
#include "../RequestFixture.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/DialogComfirmWindow.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/TipsWindows.h"
#include "view/popup/troops/ProductTrapWindow.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"
#include "view/popup/troops/ShellInfoWindow.h"
#include "view/popup/troops/SoldierInfoWindow.h"
#include "view/popup/troops/TroopsWindow.h"

#include "Ext/GUI/RVLabel.h"

#include "engine/base/ContentGaps.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include "DceBaseModify.pb.h"
#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace testing_popup {
namespace {

constexpr int kBarracksKey = 423000004;
constexpr int kWallKey = 419000001;

class TroopWindowsTest : public RequestTest {
protected:
    /// The windows read the built tables and texts.
    void SetUp() override
    {
        RequestTest::SetUp();
        loadBuiltContent();
    }

    static BuildDataInfoFun& building(int key, int type, float para1, float para2)
    {
        BuildDataInfoFun& record = WorldData::shared()->buildings[key];
        record.itemId = key;
        record.type = type;
        record.level = 5;
        record.para1 = para1;
        record.para2 = para2;
        record.name = std::to_string(type);
        return record;
    }

    static troopsInfo& kind(const std::string& id, bool soldier, int free)
    {
        auto& kinds = soldier ? WorldData::shared()->soldierKinds : WorldData::shared()->trapKinds;
        troopsInfo& record = kinds[id];
        record.id = id;
        record.isSoldier = soldier;
        record.freeCount = free;
        record.time = 10;
        record.woodCost = 5;
        return record;
    }

    /// A barracks whose row trains one kind, in a city whose keep holds `room` soldiers.
    ProductionSoldiersWindow* openBarracks(float para1, int room, int army)
    {
        building(400000000, 400000, 0, static_cast<float>(room));
        building(kBarracksKey, 423000, para1, 0).unlock = "0;107000";
        kind("107000", true, army);
        WorldData::shared()->resources.wood = 1'000'000;
        ProductionSoldiersWindow* window = ProductionSoldiersWindow::create(kBarracksKey);
        popups().addPopupInView(window, true);
        run(0.2F);
        return window;
    }

    /// The wall in wall mode, with one defence kind; the lower half fills as the first army change draws it.
    ProductionSoldiersWindow* openWall()
    {
        building(kWallKey, 419000, 5000, 0).unlock = "0;108000";
        ProductionSoldiersWindow* window = ProductionSoldiersWindow::create(kWallKey);
        popups().addPopupInView(window, true);
        run(0.2F);
        post("msg_update_army_data");
        return window;
    }

    /// A missing unit of any resource costs a gold piece.
    static void priceResources()
    {
        WorldData* world = WorldData::shared();
        world->goldPerResourceTable = {{"k1", 1.0F}, {"k2", 1.0F}, {"k3", 1.0F}, {"k4", 1.0F}};
        world->resourceGoldGaps = {std::vector<std::string>{"1"}, std::vector<std::string>{"1"}};
    }

    static void post(const std::string& name, engine::Ref* object = nullptr)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
    }

    /// What the building nodes hear of trainings ("msg_quick_troops"), from now to the end of the test.
    const std::vector<std::string>& hearBuildings()
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            this,
            [this](engine::Ref* object) {
                const auto* text = dynamic_cast<engine::String*>(object);
                heard.push_back(text ? text->getString() : "");
            },
            "msg_quick_troops");
        return heard;
    }

    void TearDown() override
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, "msg_quick_troops");
        RequestTest::TearDown();
    }

    /// The first node of that name under `root`, searched breadth first.
    static engine::Node* named(engine::Node* root, const std::string& name)
    {
        std::vector<engine::Node*> pending{root};
        for (size_t at = 0; at < pending.size(); ++at) {
            if (pending[at]->getName() == name) {
                return pending[at];
            }
            pending.insert(pending.end(), pending[at]->getChildren().begin(), pending[at]->getChildren().end());
        }
        return nullptr;
    }

    static std::string textOf(engine::Node* root, const std::string& name)
    {
        const auto* label = dynamic_cast<RVLabel*>(named(root, name));
        return label ? label->getString() : "(no " + name + ")";
    }

    /// The panel on top of the stack, when it is a question.
    YesNoPanel* question() { return dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()); }

    static void typeCount(ProductionSoldiersWindow* window, const std::string& text, bool pressReturn)
    {
        window->getEditBox()->setText(text);
        window->editBoxTextChanged(window->getEditBox(), text);
        if (pressReturn) {
            window->editBoxReturn(window->getEditBox());
        }
    }

    std::vector<std::string> heard;
};

// The boards under the lower half are one mirrored pair of columns 298 wide, at 0 and at 583, repeated upwards.
TEST_F(TroopWindowsTest, TheBoardsAreOneMirroredPairOfColumns)
{
    ProductionSoldiersWindow* window = openBarracks(100, 1000, 0);
    ASSERT_NE(window, nullptr);
    std::vector<engine::Node*> pending{window};
    engine::Node* ground = nullptr;
    while (!pending.empty() && !ground) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (node->getName() == "m_blueBgNode") {
            ground = node;
        }
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
    }
    ASSERT_NE(ground, nullptr);
    ASSERT_EQ(ground->getChildrenCount(), 1U) << "one pair";
    std::vector<std::pair<float, float>> spans;
    for (engine::Node* board : ground->getChildren().front()->getChildren()) {
        const engine::Rect box = board->boundingBox();
        if (box.getMinY() <= 0 && box.getMaxY() > 0) {
            spans.emplace_back(box.getMinX(), box.getMaxX());
        }
    }
    std::sort(spans.begin(), spans.end());
    ASSERT_EQ(spans.size(), 2U);
    EXPECT_NEAR(spans[0].first, 0, 0.01);
    EXPECT_NEAR(spans[0].second, 298, 0.01);
    EXPECT_NEAR(spans[1].first, 583 - 298, 0.01) << "the right column is mirrored about its place";
    EXPECT_NEAR(spans[1].second, 583, 0.01);
}

TEST_F(TroopWindowsTest, TypesSortGreatestFirstAndKindsSmallestFirst)
{
    struct Case {
        std::string a;
        std::string b;
        bool typesFirst;
        bool kindsFirst;
    };
    const Case cases[] = {
        {"3", "1", true, false},    {"1", "2", false, true}, {"", "0", false, false},
        {" 12x", "9", true, false}, {"-1", "", false, true}, {"9002", "10000", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sortFun(c.a, c.b), c.typesFirst) << c.a << " against " << c.b;
        EXPECT_EQ(sortRange(c.a, c.b), c.kindsFirst) << c.a << " against " << c.b;
    }
}

TEST_F(TroopWindowsTest, TheTrapTabFindsItsFiguresInTheSheetsItHolds)
{
    // Opened with no other troop window up, so only the overview's own sheets are loaded.
    kind("108000", false, 3);
    kind("108100", false, 2);
    engine::ContentGaps::clear();
    TroopsWindow* window = TroopsWindow::create(1);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true);
    run(0.2F);
    for (const engine::ContentGap& gap : engine::ContentGaps::all())
        ADD_FAILURE() << gap.describe();
}

TEST_F(TroopWindowsTest, TheLargestCountFollowsTheBarracksAndTheKeepsRoom)
{
    ProductionSoldiersWindow* window = openBarracks(500, 1000, 800);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getMaxTrain(), 200) << "the keep's room left caps the barracks' batch";
    kind("107000", true, 1000);
    EXPECT_EQ(window->getMaxTrain(), 0);
    kind("107000", true, 0);
    EXPECT_EQ(window->getMaxTrain(), 500);
}

TEST_F(TroopWindowsTest, ATypedCountStaysAWholeNumberAndIsWhatIsSent)
{
    ProductionSoldiersWindow* window = openBarracks(100, 100000, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getEditBox(), nullptr);
    for (const auto& [typed, count] :
         std::vector<std::pair<std::string, int>>{{"53", 53}, {"1,2a3", 100}, {"", 1}, {"0", 1}, {"29", 29}}) {
        window->getEditBox()->setText(typed);
        window->editBoxReturn(window->getEditBox());
        EXPECT_EQ(window->getTrainCount(), count) << typed;
    }
    window->getEditBox()->setText("53");
    window->editBoxReturn(window->getEditBox());
    WorldData::shared()->playerInfo.gold = 1'000'000;
    window->onImmediateBtnClickHandler();
    const auto requests = sent<DceBaseModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), BaseOp::TrainTroopsAtOnce);
    EXPECT_EQ(requests[0].count(), 53);
    EXPECT_EQ(std::to_string(requests[0].gold()), window->getGoldLabel()->getString());
    EXPECT_TRUE(window->isRequesting());
    EXPECT_NE(window->getWaitingPanel(), nullptr);

    // A refusal frees both buttons and takes the waiting panel down.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_soldier_creat_refused", engine::String::create("1101"));
    EXPECT_FALSE(window->isRequesting());
    EXPECT_EQ(window->getWaitingPanel(), nullptr);
    window->onImmediateBtnClickHandler();
    EXPECT_EQ(sent<DceBaseModify>().size(), 2U) << "a second request goes out";
}

// The instant price on the button is the price of the count that is sent, in every order of slider moves, typing
// and taps: a count typed without its return is not yet the chosen count, and the field goes back to the count sent.
TEST_F(TroopWindowsTest, TheInstantPriceShownIsThePriceOfTheCountSent)
{
    // A gold piece for every 10 s of training, which is one unit's time: the price is the count.
    WorldData::shared()->goldPerTimeTable = {{"k1", 10.0F}, {"k2", 0.0F}, {"k3", 1.0F}};
    ProductionSoldiersWindow* window = openBarracks(100, 100000, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->getSlider() && window->getEditBox());
    WorldData::shared()->playerInfo.gold = 1'000'000;
    SliderBar* slider = window->getSlider();
    struct Case {
        const char* steps;
        std::function<void()> play;
        int count;
    };
    const std::vector<Case> cases = {
        {"a slider move, then typing", [&] { slider->setValue(0.5F), typeCount(window, "7", false); }, 50},
        {"typing, then a slider move", [&] { typeCount(window, "7", false), slider->setValue(0.25F); }, 25},
        {"a returned count, then typing", [&] { typeCount(window, "7", true), typeCount(window, "9", false); }, 7},
        {"typing, then the add button",
         [&] { slider->setValue(0.3F), typeCount(window, "80", false), window->onAddClickHandler(); }, 31},
        {"a returned count", [&] { typeCount(window, "64", true); }, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        clearSent();
        c.play();
        const std::string price = window->getGoldLabel()->getString();
        EXPECT_EQ(price, std::to_string(c.count));
        window->onImmediateBtnClickHandler();
        const auto requests = sent<DceBaseModify>();
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests[0].count(), c.count);
        EXPECT_EQ(std::to_string(requests[0].gold()), price);
        EXPECT_EQ(window->getEditBox()->getText(), RV_CMD_ITOA(int64_t{c.count}));
        post("msg_soldier_creat_refused", engine::String::create("1101"));
    }
}

// With the army at the keep's room nothing can be trained: the slider stands at its right end, the count shows 1
// and both buttons are off; a drag puts the slider back there.
TEST_F(TroopWindowsTest, WithNoRoomLeftTheSliderStandsAtItsEnd)
{
    ProductionSoldiersWindow* window = openBarracks(500, 1000, 0);
    ASSERT_NE(window, nullptr);
    SliderBar* slider = window->getSlider();
    slider->setValue(0.3F);
    ASSERT_EQ(window->getTrainCount(), 150);
    kind("107000", true, 1000);
    post("msg_update_army_data");
    ASSERT_EQ(window->getMaxTrain(), 0);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0F);
    EXPECT_EQ(window->getTrainCount(), 1);
    EXPECT_EQ(window->getEditBox()->getText(), "1");
    EXPECT_FALSE(window->getTrainButton()->isEnabled());
    EXPECT_FALSE(window->getImmediateButton()->isEnabled());
    slider->setValue(0.4F);
    EXPECT_FLOAT_EQ(slider->getValue(), 1.0F);
    EXPECT_EQ(window->getTrainCount(), 1);
}

// A barracks whose queue runs answers the train button with the busy panel and sends nothing; its yes closes the
// window and tells the building to show the training it runs.
TEST_F(TroopWindowsTest, ABusyQueueSendsNothingAndItsYesShowsTheQueue)
{
    constexpr int32_t kNow = 1'700'000'000;
    WorldData::shared()->setsWorldsTime(kNow, 0);
    engine::RefPtr<ProductionSoldiersWindow> window(openBarracks(100, 100000, 0));
    ASSERT_NE(window.get(), nullptr);
    const std::vector<std::string>& buildings = hearBuildings();
    stackInfo& running = WorldData::shared()->queues[31];
    std::tie(running.type, running.startTime, running.updateTime) = std::tuple(1, kNow, kNow + 600);

    window->onTrainBtnClickHandler();
    YesNoPanel* panel = question();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getMessageLabel()->getString(), langText("220112"));
    EXPECT_EQ(textOf(panel, "m_btnText"), langText("101507"));
    EXPECT_TRUE(sent<DceBaseModify>().empty());
    EXPECT_FALSE(window->isRequesting());

    panel->dealClickOk();
    EXPECT_FALSE(window->isRunning()) << "yes goes back from the window";
    EXPECT_EQ(buildings, std::vector<std::string>{std::to_string(kBarracksKey) + ";0"});
    EXPECT_TRUE(sent<DceBaseModify>().empty());
}

// A normal training still unanswered after 3 s puts up the late-reply panel; a reply while it is up is not taken,
// and once it is dismissed the next reply closes the window as usual. A refusal in time puts up no panel.
TEST_F(TroopWindowsTest, ALateReplyPanelHoldsOffTheReplyUntilItIsDismissed)
{
    engine::RefPtr<ProductionSoldiersWindow> window(openBarracks(100, 100000, 0));
    ASSERT_NE(window.get(), nullptr);
    const std::vector<std::string>& buildings = hearBuildings();
    typeCount(window.get(), "40", true);
    window->onTrainBtnClickHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 1U);
    EXPECT_EQ(sent<DceBaseModify>()[0].type(), BaseOp::TrainTroops);
    post("msg_soldier_creat_refused", engine::String::create("1101"));
    run(3.5F);
    EXPECT_EQ(question(), nullptr) << "a refusal is an answer";

    window->onTrainBtnClickHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 2U);
    run(2.5F);
    EXPECT_EQ(question(), nullptr);
    run(1.0F);
    YesNoPanel* late = question();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getMessageLabel()->getString(), langText("E100005"));
    EXPECT_EQ(textOf(late, "m_btnText"), langText("111000"));

    post("msg_soldier_normal_creat");
    EXPECT_TRUE(window->isRunning()) << "a reply under the panel is not taken";
    EXPECT_EQ(WorldData::shared()->soldierKinds["107000"].trainCount, 0);
    EXPECT_TRUE(buildings.empty());
    late->dealClickOk();
    EXPECT_TRUE(window->isRunning());
    post("msg_soldier_normal_creat");
    EXPECT_FALSE(window->isRunning());
    EXPECT_EQ(WorldData::shared()->soldierKinds["107000"].trainCount, 40);
    EXPECT_EQ(buildings, std::vector<std::string>{std::to_string(kBarracksKey) + ";0"});
}

// Effect 317 takes its share off every cost: the panel's figures, whether it finds resources lacking, and what a
// training pays for them; at 100 or more training costs no resources at all.
TEST_F(TroopWindowsTest, TheCostEffectTakesItsShareOffEveryCost)
{
    WorldData* world = WorldData::shared();
    priceResources();
    ProductionSoldiersWindow* window = openBarracks(1000, 100000, 0);
    ASSERT_NE(window, nullptr);
    troopsInfo& soldiers = world->soldierKinds["107000"];
    soldiers.foodCost = 10;
    world->resources.food = 850;
    world->playerInfo.gold = 1'000'000;
    typeCount(window, "100", true);
    struct Case {
        float percent;
        int64_t food;
        bool lacking;
    };
    for (const Case& c :
         {Case{0, 1000, true}, Case{20, 800, false}, Case{10, 900, true}, Case{100, 0, false}, Case{150, 0, false}}) {
        SCOPED_TRACE(c.percent);
        world->scienceEffects[317] = c.percent * 100;
        post("city_resources_update");
        EXPECT_EQ(textOf(window, "m_useFoodTxt"), RV_ITOA_K(c.food));
        EXPECT_EQ(window->isResLacking(), c.lacking);
    }

    // 20 off: 800 food of the 850 in store, so a training needs no gold.
    world->scienceEffects[317] = 2000;
    post("city_resources_update");
    window->onTrainBtnClickHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 1U);
    EXPECT_EQ(sent<DceBaseModify>()[0].gold(), 0);
    post("msg_soldier_creat_refused", engine::String::create("1101"));

    // 10 off: 900 food, 50 missing, bought for gold once the missing-resources window is confirmed.
    world->scienceEffects[317] = 1000;
    post("city_resources_update");
    window->onTrainBtnClickHandler();
    EXPECT_NE(dynamic_cast<DialogComfirmWindow*>(popups().getCurrentPopupView()), nullptr);
    EXPECT_EQ(sent<DceBaseModify>().size(), 1U);
    window->confirmCallBackHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 2U);
    EXPECT_EQ(sent<DceBaseModify>()[1].count(), 100);
    EXPECT_EQ(sent<DceBaseModify>()[1].gold(), 50);
}

// In wall mode the count of the last training that used gold is kept under "trap_" and the kind's id, and the window
// opens at it, at most the largest count; with nothing kept it opens at what the stocks pay for. A training without
// gold and every soldier training keep nothing.
TEST_F(TroopWindowsTest, TheWallOpensAtTheCountOfItsLastGoldTraining)
{
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    for (const char* key : {"trap_108000", "trap_107000"}) {
        defaults.deleteValueForKey(key);
    }
    const auto kept = [&defaults] { return defaults.getIntegerForKey("trap_108000", -1); };
    priceResources();
    kind("108000", false, 0);
    WorldData::shared()->resources.wood = 1000;
    WorldData::shared()->playerInfo.gold = 1'000'000;

    ProductionSoldiersWindow* window = openWall();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isFort());
    EXPECT_EQ(window->getTrainCount(), 200) << "1000 wood at 5 a unit";
    typeCount(window, "37", true);
    window->onImmediateBtnClickHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 1U);
    EXPECT_EQ(sent<DceBaseModify>()[0].type(), BaseOp::BuildTrapsAtOnce);
    EXPECT_EQ(kept(), 37);
    post("msg_soldier_creat_refused", engine::String::create("1101"));

    // A training that needs no gold leaves the count kept; one that buys missing wood keeps its own.
    typeCount(window, "50", true);
    window->onTrainBtnClickHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 2U);
    EXPECT_EQ(sent<DceBaseModify>()[1].gold(), 0);
    EXPECT_EQ(kept(), 37);
    post("msg_soldier_creat_refused", engine::String::create("1101"));
    typeCount(window, "300", true);
    window->onTrainBtnClickHandler();
    window->confirmCallBackHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 3U);
    EXPECT_GT(sent<DceBaseModify>()[2].gold(), 0);
    EXPECT_EQ(kept(), 300);

    popups().removeAllPopupView();
    window = openWall();
    EXPECT_EQ(window->getTrainCount(), 300);
    popups().removeAllPopupView();
    defaults.setIntegerForKey("trap_108000", 99'999);
    window = openWall();
    EXPECT_EQ(window->getTrainCount(), window->getMaxTrain());
    EXPECT_LT(window->getMaxTrain(), 99'999);

    // Soldiers keep nothing.
    popups().removeAllPopupView();
    clearSent();
    ProductionSoldiersWindow* barracks = openBarracks(100, 100000, 0);
    typeCount(barracks, "12", true);
    barracks->onImmediateBtnClickHandler();
    ASSERT_EQ(sent<DceBaseModify>().size(), 1U);
    EXPECT_EQ(defaults.getIntegerForKey("trap_107000", -1), -1);
}

TEST_F(TroopWindowsTest, ATrapCountWithACommaIsReadWhole)
{
    BuildDataInfoFun& wall = building(kWallKey, 419000, 5000, 0);
    wall.unlock = "0;108000";
    wall.para4 = 3000;
    kind("108000", false, 0);
    WorldData::shared()->resources.wood = 1'000'000;
    WorldData::shared()->playerInfo.gold = 1'000'000;
    ProductTrapWindow* window = ProductTrapWindow::create(kWallKey);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true);
    run(0.2F);
    window->showTrapBuildFun(engine::String::create("108000"));
    ASSERT_NE(window->getEditBox(), nullptr);
    window->getEditBox()->setText("1,200");
    window->onImmediateBtnClickHandler();
    const auto requests = sent<DceBaseModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), BaseOp::BuildTrapsAtOnce);
    EXPECT_EQ(requests[0].count(), 1200);
    EXPECT_TRUE(window->isRequesting());

    // A refused build frees the buttons: the next tap sends again.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_soldier_creat_refused", engine::String::create("1101"));
    EXPECT_FALSE(window->isRequesting());
    window->onImmediateBtnClickHandler();
    EXPECT_EQ(sent<DceBaseModify>().size(), 2U);

    // A count typed past the most one batch may hold is built as that most, the count its price and time are for:
    // the larger typed count is never sent with the smaller price.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_soldier_creat_refused", engine::String::create("1101"));
    window->getEditBox()->setText("999,999");
    window->onImmediateBtnClickHandler();
    const auto capped = sent<DceBaseModify>();
    ASSERT_EQ(capped.size(), 3U);
    EXPECT_LT(window->getMaxTrain(), 999'999);
    EXPECT_EQ(capped.back().count(), window->getMaxTrain());
}

// The wall opens with its total and capacity grouped by commas; a later change of the troops shows the new total in
// plain digits and moves the capacity along after it.
TEST_F(TroopWindowsTest, TheTrapTotalOpensGroupedAndFollowsTheTroopsInPlainDigits)
{
    BuildDataInfoFun& wall = building(kWallKey, 419000, 5000, 0);
    wall.unlock = "0;108000";
    wall.para4 = 3000;
    troopsInfo& pits = kind("108000", false, 1200);
    ProductTrapWindow* window = ProductTrapWindow::create(kWallKey);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true);
    run(0.2F);
    RVLabel* count = window->getTrapCountLabel();
    RVLabel* capacity = window->getTrapMaxLabel();
    ASSERT_TRUE(count && capacity);
    EXPECT_EQ(count->getString(), "1,200");
    EXPECT_EQ(capacity->getString(), "/5,000");

    pits.freeCount = 2500;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_troops_change");
    EXPECT_EQ(count->getString(), "2500");
    EXPECT_EQ(capacity->getString(), "/5,000") << "the capacity keeps its text";
    EXPECT_FLOAT_EQ(capacity->getPositionX(), count->getPositionX() + count->getContentSize().width + 4);
}

// Both count fields take their touches at the page's own priority, 3, and write in the field's own colour.
TEST_F(TroopWindowsTest, TheCountFieldsTakeTouchesWithThePageAndKeepTheirOwnColour)
{
    ProductionSoldiersWindow* training = openBarracks(100, 100000, 0);
    ASSERT_NE(training, nullptr);
    BuildDataInfoFun& wall = building(kWallKey, 419000, 5000, 0);
    wall.unlock = "0;108000";
    wall.para4 = 3000;
    kind("108000", false, 0);
    ProductTrapWindow* traps = ProductTrapWindow::create(kWallKey);
    ASSERT_NE(traps, nullptr);
    popups().addPopupInView(traps, true);
    run(0.2F);
    traps->showTrapBuildFun(engine::String::create("108000"));
    for (const auto& [name, field] : std::vector<std::pair<const char*, engine::EditBox*>>{
             {"training", training->getEditBox()}, {"traps", traps->getEditBox()}}) {
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->getTouchPriority(), 3) << name;
        EXPECT_EQ(field->getFontColor(), engine::colors::kWhite) << name;
    }
}

TEST_F(TroopWindowsTest, ADismissalSendsTheChosenCountAndTheCountFollowsTheFreeUnits)
{
    troopsInfo& soldiers = kind("107001", true, 12345);
    SoldierInfoWindow* window = SoldierInfoWindow::create(&soldiers);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    run(0.2F);
    EXPECT_EQ(window->getCountLine()->getString(), "0/12,345");
    EXPECT_FALSE(window->getOkButton()->isEnabled());
    window->getSlider()->setValue(1.0F);
    EXPECT_EQ(window->getDismissCount(), 12345);
    soldiers.freeCount = 100;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("ARMY_NUM_CHANGE");
    EXPECT_EQ(window->getDismissCount(), 100) << "the count never passes the free units";
    window->dealDismissSoldier();
    const auto requests = sent<DceBaseModify>();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].type(), BaseOp::DismissTroops);
    EXPECT_EQ(requests[0].armytype(), 107001);
    EXPECT_EQ(requests[0].count(), 100);
    EXPECT_TRUE(requests[0].has_gold()) << "the zeros travel as fields";
    EXPECT_EQ(window->getDismissCount(), 0);
    EXPECT_FALSE(window->getOkButton()->isEnabled());

    // With no free unit the slider takes no touches, and its thumb stands as usual, not dimmed.
    soldiers.freeCount = 0;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("ARMY_NUM_CHANGE");
    EXPECT_FALSE(window->getSlider()->isTouchEnabled());
    EXPECT_TRUE(window->getSlider()->isEnabled());
    soldiers.freeCount = 5;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("ARMY_NUM_CHANGE");
    EXPECT_TRUE(window->getSlider()->isTouchEnabled());
}

// The detail buttons carry the attribute's index as their tag; an index past the kind's tips still opens the box.
TEST_F(TroopWindowsTest, EveryAttributeDetailOpensTheTipsBox)
{
    troopsInfo& soldiers = kind("107001", true, 10);
    SoldierInfoWindow* window = SoldierInfoWindow::create(&soldiers);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    run(0.2F);
    for (int index : {0, 6}) {
        engine::RefPtr<engine::Node> button(engine::Node::create());
        button->setTag(index);
        const int before = popups().getCurrViewCount();
        window->dealGetDetailClick(button.get(), {});
        EXPECT_EQ(popups().getCurrViewCount(), before + 1) << "attribute " << index;
        EXPECT_NE(dynamic_cast<TipsNewWindow*>(popups().getCurrentPopupView()), nullptr) << "attribute " << index;
        popups().removePopupView(popups().getCurrentPopupView(), false, false);
    }
}

// The turret's button opens its page straight from the city: the sheet of its models and stars is its own.
TEST_F(TroopWindowsTest, TheTurretPageHoldsTheSheetOfItsModels)
{
    const std::string sheet = "Zpv_Common/Zpv_Common_500.plist";
    const int before = RVReloadRes::getLoadCount(sheet);
    engine::RefPtr<ShellInfoWindow> window(ShellInfoWindow::create());
    ASSERT_NE(window.get(), nullptr);
    EXPECT_EQ(RVReloadRes::getLoadCount(sheet), before + 1);
}

TEST_F(TroopWindowsTest, TheTurretSendsOneModelChangeAndARefusalFreesIt)
{
    WorldData::shared()->playerInfo.cannonType = 1;
    ShellInfoWindow* window = ShellInfoWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    run(0.2F);
    EXPECT_EQ(window->getStarNode(1)->getChildrenCount(), 3U);
    EXPECT_EQ(window->getStarNode(2)->getChildrenCount(), 2U);
    window->dealModelChange();
    window->dealModelChange();
    const auto requests = sent<DcePlayerModify>();
    ASSERT_EQ(requests.size(), 1U) << "a second tap waits for the answer";
    EXPECT_EQ(requests[0].type(), PlayerOp::CannonModel);
    EXPECT_EQ(requests[0].cannontype(), 2);
    ASSERT_NE(window->getWaitingPanel(), nullptr);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_change_player_cannotype_refused", engine::String::create("5301"));
    EXPECT_EQ(window->getWaitingPanel(), nullptr) << "a refusal takes the full-screen panel down";
    EXPECT_EQ(window->getModel(), 1) << "the window shows the model the world holds";
    WorldData::shared()->playerInfo.cannonType = 2;
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_change_player_cannotype",
                                                                                         engine::String::create("2"));
    EXPECT_EQ(window->getStarNode(1)->getChildrenCount(), 5U);
    EXPECT_EQ(window->getPictureNode()->getChildrenCount(), 1U);
}

} // namespace
} // namespace testing_popup
