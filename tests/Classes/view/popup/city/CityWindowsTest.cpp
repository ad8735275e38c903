// The city windows' rules without a server: the queue panel's row places and its rows' bars and prices, a row that
// asks for the rebuild that drops it, the soldier making window's price and its refusal of an ended job, the keep
// page's boost sum and its rows' tips, and a resource's details page with its bonus split by source.
#include "../PopupFixture.h"

#include "view/popup/city/MainCityMoreWidnow.h"
#include "view/popup/city/MainCityWindow.h"
#include "view/popup/queue/MainUIQueueWindow.h"
#include "view/popup/troops/MakingSoldierWindow.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/city/CommanderControl.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"
#include "model/StackInfo.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"

#include "net/NetManager.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <arpa/inet.h>

#include <cstring>
#include <fmt/format.h>
#include <map>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

// Most state these tests touch lives in singletons that outlast a test: WorldData's maps and
// tables, FunctionBuildingController's figures, CommanderControl's skill effects. TearDown empties
// only the queues and the buildings, so a test that changes a boost percent, an unlock level, an
// hourly output, a soldier kind or an effect map has to put it back itself. Layouts a test needs
// beyond the two queue ones are written by the test before it creates the window.
class CityWindowsTest : public PopupTest {
protected:
    // The world time at the start of a test. Job and boost ends are written as offsets from it, so
    // kNow + 1 is still running and kNow has just ended.
    static constexpr int kNow = 1'000'000;

    // The base fixture comes first and the clock before any row or window exists, so nothing built
    // in a test has read the device's real time.
    void SetUp() override
    {
        PopupTest::SetUp();
        // Job times read the device clock: a stepped one keeps them from crossing a second mid-test.
        engine::Clock::set(std::make_unique<engine::SteppedClock>());
        // Remaining times are measured against this world time. A test that wants time to pass
        // calls it again with a later value instead of waiting.
        WorldData::shared()->setsWorldsTime(kNow, 0);
        // Two sizes here carry into the first test: the 340 of m_viewArea is how far the folded
        // panel stands to the left, and the 300 height of m_listNode is the view the rows are laid
        // out in.
        writeLayout("MainUIQueueWindow", R"(<layout size="0 0">
  <panel name="m_viewArea" at="0 0" anchor="0 0.5" size="340 336"/>
  <node name="m_listNode" at="10 -150" anchor="0" size="320 300"/>
  <panel name="m_buttonArea" at="336 0" anchor="0 0.5" size="78 232"/>
  <button name="m_jianzaoBtn" at="375 74" anchor="0.5" size="64 64" on="onQueueBuildClick"/>
  <button name="m_yanjiuBtn" at="375 0" anchor="0.5" size="64 64" on="onQueueResearchClick"/>
  <button name="m_qiangbingBtn" at="375 -74" anchor="0.5" size="64 64" on="onQueueMarchClick"/>
</layout>)");
        writeLayout("MainUIQueueItem", R"(<layout size="0 0">
  <RVLabel name="m_timeTxt" at="66 42"/>
  <panel name="m_progressBar" at="66 18" anchor="0 0.5" size="150 12"/>
  <node name="m_picNode" at="34 32" size="0 0"/>
  <button name="m_btn1" at="270 32" anchor="0.5" size="88 46" on="onButton1"/>
  <button name="m_btn2" at="270 32" anchor="0.5" size="88 46" on="onButton2"/>
</layout>)");
    }

    // Undoes SetUp in reverse, the base fixture last. The records go because a queue or yard left
    // behind would show up in the next test's rows and sums.
    void TearDown() override
    {
        WorldData::shared()->queues.clear();
        WorldData::shared()->buildings.clear();
        // Takes the stepped clock out again, so that it doesn't stay installed for tests of other
        // fixtures.
        engine::Clock::set(nullptr);
        PopupTest::TearDown();
    }

    // Writes the record straight into the world's map. Called again with the same qid it
    // overwrites that entry in place, which is how tests change a job under a row or window that
    // already shows it. Fields it doesn't set, such as uuid, keep what they had. The returned
    // reference is good only while the entry stays in the map.
    static stackInfo& job(int qid, int type, int start, int end)
    {
        stackInfo& record = WorldData::shared()->queues[qid];
        record.qid = qid;
        record.type = type;
        record.startTime = start;
        record.updateTime = end;
        record.endTime = end;
        return record;
    }
};

// Checks both cases of the row layout: a list shorter than its view, which hangs from the top, and
// a longer one, which has to start scrolled.
TEST_F(CityWindowsTest, TheBuildTabPlacesItsRowsFromTheTopAndTheTrainingTabScrolls)
{
    MainUIQueueWindow* panel = MainUIQueueWindow::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    EXPECT_EQ(panel->getFoldedX(), -340) << "folded by the list area's width";
    EXPECT_TRUE(panel->rows().empty()) << "folded, the list is empty";

    // Neither extra build queue is open: the base queue and the VIP queue.
    panel->onQueueBuildClick();
    std::vector<MainUIQueueWindowCell*> rows = panel->rows();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->getQueueId(), queue_id::kAlwaysOpen);
    EXPECT_EQ(rows[1]->getQueueId(), queue_id::kVipBuildSlot);
    // Rows are 64 high and placed by their lower edge, counted down from the top of the 300 point
    // view: 300 - 64 = 236, then 236 - 64 = 172. With only two rows there is nothing to scroll, so
    // the offset stays 0.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 236);
    EXPECT_FLOAT_EQ(rows[1]->getPositionY(), 172);
    EXPECT_FLOAT_EQ(panel->getScrollView()->getContentOffset().y, 0);

    // Five rows in 300 points: the list opens on its first rows.
    panel->onQueueTrainClick();
    // The rows are fetched again because the local list still holds the build tab's rows, which
    // the change of tab replaces.
    rows = panel->rows();
    ASSERT_EQ(rows.size(), 5U);
    // Now the content is taller than the view: 5 x 64 = 320, so the first row stands at 320 - 64 =
    // 256 and the fifth at 0. Showing the top takes an offset of 300 - 320 = -20.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 256);
    EXPECT_FLOAT_EQ(rows[4]->getPositionY(), 0);
    EXPECT_FLOAT_EQ(panel->getScrollView()->getContentOffset().y, -20);
    EXPECT_TRUE(panel->isExpanded());
    panel->fold();
    EXPECT_TRUE(panel->rows().empty());
}

// Covers the two edges of a row's arithmetic: a job of zero length, whose progress can't be a
// plain quotient, and a time left that just fits the free allowance.
TEST_F(CityWindowsTest, ARowOfAJobWithoutLengthShowsAFullBarAndAFreeBuildCostsNothing)
{
    // A build job that starts and ends at the same second, still standing.
    job(queue_id::kAlwaysOpen, kQueueBuilding, kNow + 30, kNow + 30);
    MainUIQueueWindowCell* row = MainUIQueueWindowCell::create();
    ASSERT_NE(row, nullptr);
    row->setData(kQueueBuilding, 1);
    ASSERT_TRUE(row->isRunning());
    EXPECT_FLOAT_EQ(row->getProgressBar()->getScaleX(), 1.0F) << "no division by a zero length";

    // Within the free speed-up time the job is finished for nothing.
    const int free = WorldData::shared()->getFreeSpeedTime();
    // The row isn't given its data again after this. priceNow has to work from the record as it
    // now stands, or both prices below would be those of the first job.
    job(queue_id::kAlwaysOpen, kQueueBuilding, kNow - 100, kNow + free);
    // The time left equals the allowance to the second, so the limit itself is still free. An hour
    // more on top of it must cost something.
    EXPECT_EQ(row->priceNow(), 0);
    job(queue_id::kAlwaysOpen, kQueueBuilding, kNow - 100, kNow + free + 3600);
    EXPECT_GT(row->priceNow(), 0);
}

// Ending a job makes the row call its panel, which rebuilds the list while the row's own
// onEnterFrame is still on the stack. The row must get through the rest of that call after losing
// its parent.
TEST_F(CityWindowsTest, ARowWhoseJobEndsSurvivesTheRebuildItAsksFor)
{
    MainUIQueueWindow* panel = MainUIQueueWindow::create();
    scene->addChild(panel);
    job(queue_id::kAlwaysOpen, kQueueBuilding, kNow - 100, kNow + 1);
    panel->onQueueBuildClick();
    ASSERT_FALSE(panel->rows().empty());
    // The checks after the tick read this row once the panel has let go of it, so it is held by a
    // SafeObject and not by a bare pointer.
    const SafeObject<MainUIQueueWindowCell> first = panel->rows().front();
    ASSERT_TRUE(first->isRunning());
    // The number of rows should not change: the base queue has a row with or without a job, as the
    // first test shows, so the finished row is replaced by an idle one.
    const int rebuiltBefore = static_cast<int>(panel->rows().size());
    // Two seconds on, the row's tick finds the end and the panel replaces it inside the call.
    WorldData::shared()->setsWorldsTime(kNow + 2, 0);
    first->onEnterFrame(1);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->getParent(), nullptr) << "the rebuild dropped the row";
    EXPECT_EQ(static_cast<int>(panel->rows().size()), rebuiltBefore);
}

// Goes from the price rule alone, through the refusal of an ended job, to a running window that
// has to follow a replaced record and then find its way out.
TEST_F(CityWindowsTest, TheSoldierMakingPriceFollowsTheTimeAndAnEndedJobMakesNoWindow)
{
    // The table is shared world state, so both keys are written before the first price is asked
    // for. Changing k2 halfway takes effect at the next call.
    auto& table = WorldData::shared()->goldPerTimeTable;
    table["k1"] = 60;
    table["k2"] = 100;
    EXPECT_EQ(MakingSoldierWindow::getGoldByTime(3600), 60);
    // With k2 at 100, 90 seconds cost as much as a full hour. Once k2 is 0 the price follows the
    // time: 60 seconds are 60 x 60 / 3600 = 1 gold.
    EXPECT_EQ(MakingSoldierWindow::getGoldByTime(90), 60);
    table["k2"] = 0;
    EXPECT_EQ(MakingSoldierWindow::getGoldByTime(3600), 60);
    EXPECT_EQ(MakingSoldierWindow::getGoldByTime(60), 1);
    // One second would come to 60 / 3600, about 0.02 gold, and is raised to 1. No time left is the
    // exception and costs 0, as the next line checks.
    EXPECT_EQ(MakingSoldierWindow::getGoldByTime(1), 1) << "never below 1";
    EXPECT_EQ(MakingSoldierWindow::getGoldByTime(0), 0);

    writeLayout("MakingSoldierView", R"(<layout>
  <panel name="m_timeProgress" at="0 0" anchor="0 0.5" size="0 14"/>
  <button name="m_killCDBtn" at="0 -100" anchor="0.5" size="240 72" on="killCDClick"/>
</layout>)");
    troopsInfo& kind = WorldData::shared()->soldierKinds["10001"];
    // The kind's own training end lies ahead while the job's is now, so the refusal below can only
    // come from the queue record.
    kind.trainEndTime = kNow + 50;
    // An end equal to the world time already counts as over; one second later would still be a
    // running job.
    const stackInfo& ended = job(41, 1, kNow - 100, kNow);
    EXPECT_EQ(MakingSoldierWindow::create("10001", ended, 423000001), nullptr) << "an ended job shows nothing";
    EXPECT_FALSE(popups().hasPopView()) << "and leaves the pages alone";
    const stackInfo& running = job(42, 1, kNow - 100, kNow + 100);
    MakingSoldierWindow* window = MakingSoldierWindow::create("10001", running, 423000001);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getQueueId(), 42);
    // The world state replaces its record; the window reads the new one by its id.
    WorldData::shared()->queues.erase(42);
    job(42, 1, kNow - 100, kNow + 20);
    window->updateTime(1);
    // 20 seconds are left in the new record, but they are measured against the 200 seconds of the
    // first one (100 past and 100 to come), not the new record's 120. The bar therefore stands at
    // 1 - 20 / 200 = 0.9 of its width.
    EXPECT_FLOAT_EQ(window->getProgress()->getContentSize().width, (1 - 20.0F / 200) * MakingSoldierWindow::kBarWidth);
    // Opened from the city with no page below it, leaving goes on to the training page of its barracks.
    popups().addPopupView(window, false, true, nullptr);
    window->closeHandle();
    EXPECT_NE(dynamic_cast<ProductionSoldiersWindow*>(popups().getCurrentPopupView()), nullptr);
    // TearDown doesn't empty soldierKinds, so the kind is taken out by hand.
    WorldData::shared()->soldierKinds.erase("10001");
}

// Follows the gold finish down to the bytes: the handler is called directly, and the request is
// then read back out of the socket's write buffer.
TEST_F(CityWindowsTest, TheGoldFinishSendsThePriceOfTheTimeLeftAndLeaves)
{
    auto& table = WorldData::shared()->goldPerTimeTable;
    table["k1"] = 60;
    // With k2 at 0 the price follows the time, so 7200 seconds come to 60 x 2 = 120 gold.
    table["k2"] = 0;
    writeLayout("MakingSoldierView", R"(<layout>
  <panel name="m_timeProgress" at="0 0" anchor="0 0.5" size="0 14"/>
  <button name="m_killCDBtn" at="0 -100" anchor="0.5" size="240 72" on="killCDClick"/>
</layout>)");
    troopsInfo& kind = WorldData::shared()->soldierKinds["10001"];
    kind.trainEndTime = kNow + 7200;
    stackInfo& running = job(43, 1, kNow - 100, kNow + 7200);
    running.uuid = "43";
    MakingSoldierWindow* window = MakingSoldierWindow::create("10001", running, 423000001);
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    Buffer* buffer = NetManager::getInstance()->getSocket().GetWriteBuffer();
    // The buffer may already hold earlier messages. Its size before the click marks where the new
    // one begins, and the offsets below count from there.
    const auto sentBefore = static_cast<size_t>(buffer->GetSize());

    window->killCDClickHandler();
    const std::string bytes(buffer->GetBufferOffset(), static_cast<size_t>(buffer->GetSize()));
    // More than 8 bytes must have been added, a header and some body. Asserting it first keeps the
    // copy and the substr below inside the string.
    ASSERT_GT(bytes.size(), sentBefore + 8) << "the speed-up goes out without asking";
    uint16_t id = 0;
    // The message id is the two bytes after the first two of the header, in network order. It is
    // copied out because that offset need not be aligned for a 16 bit read.
    std::memcpy(&id, bytes.data() + sentBefore + 2, 2);
    EXPECT_EQ(ntohs(id), kMessageId<DceBaseModify>);
    DceBaseModify request;
    // The body is taken as everything after the 8 byte header, which holds only while the speed-up
    // is the last message written.
    ASSERT_TRUE(request.ParseFromString(bytes.substr(sentBefore + 8)));
    EXPECT_EQ(request.type(), BaseOp::SpeedUpWithGold);
    EXPECT_EQ(request.gold(), 120) << "two hours at 60 gold an hour";
    EXPECT_EQ(request.gold(), MakingSoldierWindow::getGoldByTime(7200));
    EXPECT_NE(dynamic_cast<ProductionSoldiersWindow*>(popups().getCurrentPopupView()), nullptr)
        << "with no page below, the training page of the barracks follows";
    WorldData::shared()->soldierKinds.erase("10001");
}

// Two rules of the keep page's boost sum are pinned here: a boost must end strictly after the
// world time to count, and the running total is an integer that loses its fraction at each yard.
TEST_F(CityWindowsTest, ABoostCountsOnlyWhileItRunsAndTheSumDropsEachBuildingsFraction)
{
    auto* buildings = FunctionBuildingController::getInstance();
    // The controller is a singleton that TearDown leaves alone, so the old percent is kept and put
    // back at the end.
    const int percentBefore = buildings->boostPercent;
    buildings->boostPercent = 25;
    // Yards are keyed by their position, so a second call for position 1 changes the same yard's
    // boost end instead of adding another yard.
    const auto yard = [](int pos, int output, double boostEnd) {
        BuildDataInfoFun& record = WorldData::shared()->buildings[413000000 + pos];
        record.type = 413000;
        record.para1 = output;
        record.effectTime = boostEnd;
    };
    yard(1, 102, kNow);
    MainCityWindow* window = MainCityWindow::create(400000000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getGoodsAdd(413000), 0) << "a boost that ends now adds nothing";
    // The window isn't created anew after this or after the second yard. getGoodsAdd has to read
    // the buildings at each call for the sums to change.
    yard(1, 102, kNow + 1);
    EXPECT_EQ(window->getGoodsAdd(413000), 25) << "a second later it adds its share, 25.5 truncated";
    yard(2, 102, kNow + 1);
    // Each yard adds 25.5 an hour: truncated after each yard the sum is 50, where the whole sum would give 51.
    EXPECT_EQ(window->getGoodsAdd(413000), 50);
    buildings->boostPercent = percentBefore;
}

// A press on an icon must find it by its place even when the block around it is hidden. The tip
// belongs to the press: it comes with the finger and goes when it lifts.
TEST_F(CityWindowsTest, ASourceIconOfALockedRowShowsItsTipWhileTheFingerIsDown)
{
    // The text has to be on disk before the language is loaded, and the row is created after both.
    // Only the research key is needed for the tip: 220383 + 2 = 220385.
    writeFile("regional/language_en.ini", "220385=Research\n220187=Unlocks at Keep level {0}\n");
    RegionalController::shared()->loadLanguageINI();
    // The figures block holds the source icons, as a layout may have it: a locked row hides them with it.
    writeLayout("ResInfoItem", R"(<layout size="620 196">
  <node name="m_mianNode" at="0 0" anchor="0" size="620 196"/>
  <node name="m_info2Node" at="0 0" size="0 0">
    <sprite name="m_icon0" tag="0" at="176 74" anchor="0.5" size="34 34"/>
    <sprite name="m_icon2" tag="2" at="464 74" anchor="0.5" size="34 34"/>
  </node>
  <node name="m_lockNode" at="0 0" size="0 0" visible="false"><RVLabel name="m_lockInfoLabel" at="224 98"/></node>
  <node name="m_tipNode" at="0 0" size="0 0" visible="false">
    <panel name="m_tipScaleP" at="0 0" anchor="0.5" size="160 40"/><RVLabel name="m_tipTTF" at="0 0"/>
  </node>
</layout>)");
    auto* buildings = FunctionBuildingController::getInstance();
    const int unlockBefore = buildings->extraResLevel1;
    // The keep stands at level 2, below the 5 set here, and that is what locks the iron row. The
    // old level is put back at the end, as the controller outlives the test.
    buildings->extraResLevel1 = 5;
    WorldData::shared()->buildings[400000000].level = 2;
    // The row takes touches only within a node it is given, so an area is made that is big enough
    // to hold the points pressed below.
    auto* area = engine::Node::create();
    area->setContentSize({640, 852});
    scene->addChild(area);
    ResInfoCell* row = ResInfoCell::create(city_resource::kIron, 400000000, nullptr);
    ASSERT_NE(row, nullptr);
    row->setTouchNode(area);
    scene->addChild(row);
    ASSERT_TRUE(row->isLocked());

    engine::Sprite* science = row->getIcon(2);
    ASSERT_NE(science, nullptr);
    ASSERT_FALSE(science->getParent()->isVisible()) << "the figures block is hidden";
    // The icon's position is relative to the figures block, so it goes through that parent to
    // become the world point a touch carries.
    down(science->getParent()->convertToWorldSpace(science->getPosition()));
    EXPECT_TRUE(row->getTipNode()->isVisible());
    EXPECT_EQ(row->getTipLabel()->getString(), "Research") << "the key 220383 + the icon's tag";
    // The tip stands 50 above the icon's centre, here at (464, 124).
    EXPECT_EQ(row->getTipNode()->getPosition(), science->getPosition() + engine::Vec2(0, 50));
    up(science->getParent()->convertToWorldSpace(science->getPosition()));
    EXPECT_FALSE(row->getTipNode()->isVisible());

    // Off the icons the touch is the row's, and shows nothing.
    down(row->convertToWorldSpace({320, 150}));
    EXPECT_FALSE(row->getTipNode()->isVisible());
    up(row->convertToWorldSpace({320, 150}));
    buildings->extraResLevel1 = unlockBefore;
}

// Unlike the other tests it uses the built content's layouts and texts, so the expected lines are
// the real words. It checks the same figures three ways: as lines, as bar lengths and as building
// rows with their boost.
TEST_F(CityWindowsTest, TheResourceDetailsSplitTheBonusBySourceInOurWordsAndFigures)
{
    // Our layouts and texts.
    engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
    RegionalController::shared()->loadLanguageINI();
    WorldData* world = WorldData::shared();
    auto* buildings = FunctionBuildingController::getInstance();
    const double woodBefore = buildings->woodPerHour;
    // The fraction is there to be dropped: the page must show 12,000 as base output, and the
    // production below must come out as 12000 + 6903 = 18903.
    buildings->woodPerHour = 12000.75;
    // Wood's bonus (effect 202) from four sources: 10 from VIP, 6 from talents, 15 from research (kept in
    // hundredths) and 4 from offices: 35 in all, of which 19 are neither VIP nor talents. Food's bonus is not wood's.
    world->vipEffects[202] = 10;
    CommanderControl::getInstance()->skillEffectMap[202] = 6;
    world->scienceEffects[202] = 1500;
    world->officerEffects[202] = 4;
    world->vipEffects[203] = 50;
    // The type is the key without its last three digits, 413000001 / 1000 = 413000. This is what
    // separates the yards from the farm.
    const auto building = [world](int key, int level, const char* output, double boostEnd) {
        BuildDataInfoFun& record = world->buildings[key];
        record.itemId = key;
        record.type = key / 1000;
        record.state = 0;
        record.level = level;
        record.paras[1] = output;
        record.effectTime = boostEnd;
    };
    // Two yards boosted, 1001 and 1002 an hour at +35 %: 1351.35, then 1351 + 1352.7, each sum cut to 2703; a third
    // whose boost ends within this second; and a boosted farm that the wood page leaves out.
    building(413000001, 3, "1001", kNow + 100);
    building(413000002, 1, "1002", kNow + 3600);
    building(413000003, 2, "1003", kNow + 0.5);
    building(415000001, 5, "5000", kNow + 100);

    MainCityMoreWidnow* window = MainCityMoreWidnow::create(0, city_resource::kWood);
    ASSERT_NE(window, nullptr);
    engine::ScrollView* list = window->getScrollView();
    ASSERT_NE(list, nullptr);
    // A label that isn't found gives a text naming it, so a changed layout shows up as a readable
    // difference in the comparison and not as a crash.
    const auto text = [](engine::Node* cell, const char* name) {
        auto* label = dynamic_cast<RVLabel*>(layoutNode(cell, name));
        return label ? label->getString() : std::string("<no ") + name + ">";
    };
    // Looks only at the node's own flag. A hidden parent would not be noticed, which is enough to
    // tell a row's two alternative blocks apart.
    const auto shows = [](engine::Node* cell, const char* name) {
        engine::Node* node = layoutNode(cell, name);
        return node && node->isVisible();
    };
    std::vector<std::string> lines;
    std::vector<float> bars;
    std::vector<std::pair<float, int>> rows;
    engine::Scale9Sprite* frame = nullptr;
    // One pass sorts the list's children by cell type. Lines are kept in child order, which runs
    // from the bottom of the page upwards, and with their positions, so order, place and text are
    // compared together.
    for (engine::Node* child : list->getContainer()->getChildren()) {
        const std::string at = fmt::format("({}, {}) ", child->getPositionX(), child->getPositionY());
        if (auto* info = dynamic_cast<TempInfoCell*>(child)) {
            lines.push_back(at + text(info, "m_msg1Label") + " " + text(info, "m_msg2Label"));
            bars.push_back(info->getBar()->getScaleX());
        } else if (dynamic_cast<TempMsgCell*>(child)) {
            lines.push_back(at + text(child, "m_msg1Label") + " " + text(child, "m_msg2Label"));
        } else if (dynamic_cast<MoreInfoResCell*>(child)) {
            lines.push_back(at + text(child, "m_nameLabel") + " " + text(child, "m_valueLabel") + "[" +
                            text(child, "m_effLabel") + "]" + text(child, "m_hLabel"));
        } else if (auto* row = dynamic_cast<TempBuildCell*>(child)) {
            EXPECT_EQ(row->getPositionX(), 0);
            rows.emplace_back(row->getPositionY(), row->getBuildingKey());
        } else if (auto* sprite = dynamic_cast<engine::Scale9Sprite*>(child)) {
            frame = sprite;
        }
    }
    // Three rows of 160 and 20 more; then the bonus lines 50 apart, the plain lines 40 apart, 10, the summary.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "(120, 500) Production boosts 2,703/h",
                         "(120, 550) Lord's talents 720/h",
                         "(120, 600) Other bonuses 2,280/h",
                         "(120, 650) VIP 1,200/h",
                         "(70, 700) Total bonus 6,903/h",
                         "(70, 740) Base output 12,000/h",
                         "(50, 790) Wood production 18903[]/h",
                     }));
    // Each bar is its bonus's share of the whole bonus, 2703 + 12000 x 35 %.
    ASSERT_EQ(bars.size(), 4U);
    EXPECT_FLOAT_EQ(bars[0], 2703.0F / 6903);
    EXPECT_FLOAT_EQ(bars[1], 720.0F / 6903);
    EXPECT_FLOAT_EQ(bars[2], 2280.0F / 6903);
    EXPECT_FLOAT_EQ(bars[3], 1200.0F / 6903);
    ASSERT_NE(frame, nullptr);
    // The frame starts where the three building rows end, 3 x 160 = 480. Its height is 200 + 80 +
    // 190 = 470, which takes it to 950, 10 short of the list's 960.
    EXPECT_EQ(frame->getPosition(), engine::Vec2(0, 480));
    EXPECT_EQ(frame->getContentSize(), engine::Size(640, 4 * 50 + 2 * 40 + 150 + 40));
    EXPECT_EQ(list->getContentSize().height, 960);

    // The highest level at the top; only the yards whose boost lasts past this second show it.
    EXPECT_EQ(rows, (std::vector<std::pair<float, int>>{{0, 413000002}, {160, 413000003}, {320, 413000001}}));
    std::map<int, engine::Node*> rowOf;
    for (engine::Node* child : list->getContainer()->getChildren()) {
        if (auto* row = dynamic_cast<TempBuildCell*>(child)) {
            rowOf[row->getBuildingKey()] = row;
        }
    }
    engine::Node* boosted = rowOf[413000001];
    EXPECT_TRUE(shows(boosted, "m_effNode"));
    EXPECT_FALSE(shows(boosted, "m_normalNode"));
    EXPECT_EQ(text(boosted, "m_efflvLabel"), "Lv. 3");
    // The yard's own bonus is 35 % of 1001 = 350.35, shown as 350. The labels are joined before
    // comparing, so it doesn't matter which of them carries the brackets.
    EXPECT_EQ(text(boosted, "m_effValueLabel") + text(boosted, "m_effValue2Label") + text(boosted, "m_tmp1Label") +
                  text(boosted, "m_hLabel"),
              "(1001+350)/h");
    // Its boost ends at kNow + 0.5, later than the world time but within the same second, and
    // still counts as over. 35 % of 1003 is 351.05, shown as 351.
    engine::Node* ending = rowOf[413000003];
    EXPECT_TRUE(shows(ending, "m_normalNode"));
    EXPECT_FALSE(shows(ending, "m_effNode"));
    EXPECT_EQ(text(ending, "m_lvLabel"), "Lv. 2");
    EXPECT_EQ(text(ending, "m_valueLabel") + text(ending, "m_valueAddLabel") + text(ending, "m_addHLabel"),
              "1003+351/h");

    // The hourly output and the effect maps aren't touched by TearDown. Left in place, they would
    // raise the bonus in whatever test runs next.
    buildings->woodPerHour = woodBefore;
    CommanderControl::getInstance()->skillEffectMap.erase(202);
    world->vipEffects.clear();
    world->scienceEffects.clear();
    world->officerEffects.clear();
}

} // namespace
} // namespace testing_popup
