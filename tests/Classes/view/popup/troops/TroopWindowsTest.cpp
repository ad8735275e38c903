// The troop windows' rules on the built layouts: the order of the overview's types and kinds, the training count
// that stays a whole number, the largest count at a barracks, a refusal that frees the train buttons, the trap
// count read whole, a kind's dismissal, and the turret's model switch.
#include "../RequestFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "model/BuildDataInfoFun.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/guiExt/SliderBar.h"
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
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include "DceBaseModify.pb.h"
#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <string>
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
