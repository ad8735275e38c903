// The watchtower's windows without a server: the intelligence items of a tower's level, the list with its
// troop-reward row and its empty state, a row's count-down and bars, the march detail's sections and its button,
// the reinforcement tip's answer, the banner ranking and the alliance base's block.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/EnemyDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/reinforce/YuanJunTipWindow.h"
#include "view/popup/watchtower/MarchTexts.h"
#include "view/popup/watchtower/NewEnemyInfoMoreWindow.h"
#include "view/popup/watchtower/WatchtowerWindow.h"
#include "view/popup/world/UnionTerritoryBuildView.h"
#include "view/popup/world/WorldBannerRankWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The key under which the fixture stores its one tower in the city's buildings. The tests also use
// kTower + 1, which towerAt does not fill, as a building without intelligence items.
constexpr int kTower = 417000009;

// The windows are built from small layouts and read their data from shared controllers, so a test
// first puts the tower, the marches and the reward in place, then creates a window and looks its
// nodes up by their layout names. A node renamed in a layout here must be renamed in the tests
// that look for it.
class WatchtowerTest : public testing_items::ItemTest {
protected:
    // The base fixture goes first, because the files, the pictures and the world data written
    // below stand on what it sets up. The tower starts with items 1, 2 and 3, and a test that
    // needs others calls towerAt again.
    void SetUp() override
    {
        testing_items::ItemTest::SetUp();
        // The tests compare whole texts, so these lines are part of what they expect. "{0}" takes
        // the value, as in "city in 00:01:30", the hidden camp line has no place for a time, and
        // the blank after "Troops" is what parts it from the number in "Troops 1000".
        writeFile("regional/language_en.ini", "220339=city in {0}\n220345=camp, hidden\n220139=Troops \n"
                                              "220177=Level {0}\n220520=Soldiers: {0}\n230129=no room\n");
        RegionalController::shared()->loadLanguageINI();
        writeLayout("WatchTowerWindow", R"(<layout>
  <node name="m_infoList" at="0 100" anchor="0" size="596 600"/>
  <node name="m_msgParNode" at="0 0" size="0 0"><RVLabel name="m_msgLabel" at="0 0"/></node>
  <node name="m_bottomIgnorNode" at="0 0" size="0 0">
    <button name="m_hushiAllBtn" at="0 0" size="100 40" on="onIgnoreAllBtnClick"/>
  </node>
</layout>)");
        // A row carries two sets of bars: m_node1 with a single bar for a plain march, and m_node2
        // with two bars and their labels, which the rally's row fills.
        writeLayout("RivalInfoItem",
                    R"(<layout size="596 160"><node name="m_mainNode" at="0 0" anchor="0" size="596 160">
  <sprite name="m_picNodeBg" at="70 75"/><node name="m_picNode" at="70 75" size="0 0"/>
  <RVLabelTTF name="m_nameLabel" at="140 110"/><RVLabel name="m_timeLabel" at="140 72"/>
  <button name="m_watchBtn" at="512 102" size="100 40" on="onClickWatchBtn"/>
  <node name="m_node1" at="0 0" size="0 0"><node name="m_barNode1" size="0 0"/>
    <panel name="m_bar" at="143 32" anchor="0 0.5" size="430 20"/><RVLabel name="m_barLabel" at="358 32"/></node>
  <node name="m_node2" at="0 0" size="0 0"><RVLabel name="m_titleLabel0"/><RVLabel name="m_titleLabel1"/>
    <node name="m_barNode2" size="0 0"/><panel name="m_bar0" size="320 18"/><RVLabel name="m_barLabel0"/>
    <RVLabel name="m_titleNamedLabel"/><panel name="m_bar1" size="320 18"/><RVLabel name="m_barLabel1"/></node>
</node></layout>)");
        // The list's height of 400 is the base from which the test of the list's growth reckons,
        // so changing it here means changing the sum there.
        writeLayout("RivalDetailWindow", R"(<layout>
  <node name="m_infoList" at="0 100" anchor="0 1" size="580 400"/>
  <node name="m_picContainer" size="0 0"/><RVLabelTTF name="m_nameText"/><RVLabel name="m_labEnemyLv"/>
  <RVLabel name="m_stateText"/><panel name="m_statusFlgBar" size="10 10"/>
  <node name="m_coordTextNode" size="100 40"><RVLabel name="m_coordText"/></node>
  <node name="m_coordTextNode2" size="40 40"/><RVLabel name="m_progressText"/>
  <panel name="m_progress" size="500 20"/><RVLabel name="m_msgLimitLabel"/><panel name="m_tongyongHei" size="10 10"/>
  <button name="m_goHomeBtn" size="200 60" on="onGoHomeClick"/><node name="m_picContainer2" size="0 0"/>
  <RVLabelTTF name="m_nameText2"/><RVLabel name="m_coordText2"/><node name="m_nodeEnemy" size="0 0"/>
</layout>)");
        writeLayout("RivalDetailItem", R"(<layout size="0 0">
  <panel name="m_bg" at="0 0" anchor="0 1" size="580 33"/><panel name="m_titleBg" at="0 0" anchor="0 1" size="580 36"/>
  <RVLabel name="m_title1"/><RVLabel name="m_title2"/>
</layout>)");
        writeLayout("OppositeInfoArmyItem", R"(<layout size="0 0">
  <panel name="m_contentbg" at="290 -38" anchor="0.5 1" size="572 100"/>
  <panel name="m_titleHeiTiao" at="10 -40" anchor="0 1" size="560 32"/>
  <RVLabel name="m_armyNameText" at="24 -56"/><RVLabel name="m_armyLevelText"/><RVLabel name="m_armyNum"/>
  <panel name="m_decoration" at="280 -76" anchor="0.5 1" size="540 20"/>
</layout>)");
        writeLayout("OppositeInfoDetectItem", R"(<layout size="0 0">
  <node name="m_headPicNode" size="0 0"/><node name="m_levelNode" size="0 0"/>
  <RVLabel name="m_nameText"/><RVLabel name="m_lvText"/><RVLabel name="m_nunText"/>
</layout>)");
        writeLayout("YuanJunTipWindow", R"(<layout><node at="50% 50%" size="0 0">
  <panel name="m_touchNode" at="0 0" anchor="0.5" size="540 340"/><RVLabel name="m_titleText"/>
  <RVLabel name="m_tipTxt1"/><node name="m_numNode" size="0 0"><RVLabel name="m_numTxt0"/><RVLabel name="m_numTxt"/>
  <panel name="m_progress" at="0 0" anchor="0 0.5" size="400 20"/></node>
  <button name="m_cancelBtn" size="100 40" on="onCancelClick"/><button name="m_sendBtn" size="100 40" on="onSendClick"/>
</node></layout>)");
        // The pages' ground, as one picture: without it the ground would tile the screen with stand-ins.
        constexpr int kGround = 128;
        // The picture is 128 by 128 with four bytes to a pixel, so the buffer must hold 128 * 128
        // * 4 = 65536 bytes, all of the same value.
        engine::Image(kGround, kGround, std::vector<uint8_t>(kGround * kGround * 4, 200))
            .saveToFile((root / "tongyong_di.png").string());
        towerAt("1;2;3");
    }

    // The marches, the reward and the kingdoms live in shared instances that outlast a test. They
    // are emptied here, before the base fixture comes down, so that the next test does not find
    // rows it never added.
    void TearDown() override
    {
        EnemysDataController::getInstance()->enemies.clear();
        TroopRewardController::getInstance()->rewardMarch.reset();
        WorldNewManager::getInstance()->serverList.clear();
        testing_items::ItemTest::TearDown();
    }

    // Replaces the tower's whole entry, with the items as one text parted by semicolons. Windows
    // and rows that already exist see the change too: the count-down test swaps the items under a
    // living row and expects the next tick to follow.
    static void towerAt(const std::string& items)
    {
        BuildDataInfoFun tower;
        tower.itemId = kTower;
        tower.level = 6;
        tower.paras[1] = items;
        WorldData::shared()->buildings[kTower] = tower;
    }

    // Adds a march that arrives `left` seconds from now. Time left and march time are given apart,
    // so that a test can pick the bar's share: 90 left of 300 is a bar at 0.7. The returned
    // reference points into the shared list and must not be used after the list changes.
    static EnemyDataInfo& incoming(int id, int type, double left, int marchTime, int defType = 1)
    {
        EnemyDataInfo record;
        record.uid = std::to_string(id);
        record.type = type;
        record.name = "Harwick";
        record.defType = defType;
        record.marchTime = marchTime;
        // The arrival is a point in world time, not a span, so it is reckoned from the clock at
        // the moment of the call.
        record.arrivalTimeD = WorldData::shared()->getWorldTime() + left;
        record.totalTroops = 1000;
        record.soldiers = {{"107000", 1000}};
        record.sourceDict = engine::Dictionary::create();
        return EnemysDataController::getInstance()->enemies.emplace_back(std::move(record));
    }

    // Gathers the requests of one message class and one operation, in the order sent. The list
    // covers the whole test so far, not just the last click, so a test that expects nothing new
    // compares with the earlier count.
    template <class M>
    std::vector<M> requests(int type) const
    {
        std::vector<M> found;
        for (const testing_items::Queued& request : sent()) {
            M message;
            // The id is checked before the body is parsed, because protobuf may well accept the
            // bytes of another message. The operation type comes last, since several operations
            // share one message class.
            if (request.id == kMessageId<M> && message.ParseFromString(request.body) && message.type() == type) {
                found.push_back(message);
            }
        }
        return found;
    }

    // Asks the window for a row directly, with no table behind the call. The result is null when
    // the cell is of another class, and asking twice for the same index is how a test gets a row
    // filled from the present data.
    static EnemyInfoCells* row(WatchtowerWindow* window, unsigned index)
    {
        return dynamic_cast<EnemyInfoCells*>(window->gridAtIndex(nullptr, index));
    }

    template <class T>
    static T* member(engine::Node* owner, const std::string& name)
    {
        return owner ? dynamic_cast<T*>(owner->getChildByName(name)) : nullptr;
    }

    /// A named node anywhere below the owner.
    template <class T>
    static T* deep(engine::Node* owner, const std::string& name)
    {
        if (!owner) {
            return nullptr;
        }
        // The search goes depth first and looks at a child before what lies below it, so with
        // equal names the earliest in that order wins. A node with the right name but another
        // class does not end the search, which goes on below it and then through its siblings.
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                if (auto* found = dynamic_cast<T*>(child)) {
                    return found;
                }
            }
            if (T* found = deep<T>(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

// An item counts only when it stands in the tower's list as a whole piece. A higher item does not
// include a lower one, nor the other way round: with "1;2;3" the tower has 2 but not 4.
TEST_F(WatchtowerTest, AnIntelligenceItemIsListedExactlyByTheTowersLevel)
{
    EXPECT_TRUE(NewEnemyInfoMoreWindow::isContain("2", kTower));
    EXPECT_FALSE(NewEnemyInfoMoreWindow::isContain("4", kTower));
    // "12" begins with the character 1, so a plain text search would find item 1 here, while a
    // split at the semicolons does not.
    towerAt("12;3");
    EXPECT_FALSE(NewEnemyInfoMoreWindow::isContain("1", kTower)) << "pieces count whole";
    towerAt("");
    EXPECT_FALSE(NewEnemyInfoMoreWindow::isContain("3", kTower));
    EXPECT_FALSE(NewEnemyInfoMoreWindow::isContain("3", kTower + 1)) << "a key the city lacks reveals nothing";
}

// The reward adds a row when it is marching or has arrived, and none while it waits: two marches
// with an arrived reward make 3 rows, with a waiting one 2. The empty message goes by the rows,
// but the bottom bar and its button go by the marches, so a reward alone hides both.
TEST_F(WatchtowerTest, TheListEndsWithTheTroopRewardAndEmptyShowsItsMessage)
{
    const auto withReward = [](TroopRewardState state) {
        auto reward = std::make_unique<TroopRewardMarchInfo>();
        reward->troopRewardState = state;
        TroopRewardController::getInstance()->rewardMarch = std::move(reward);
    };
    struct Case {
        int marches;
        // No value means that the controller holds no reward at all, which is a different case
        // from a reward that is still waiting.
        std::optional<TroopRewardState> reward;
        size_t rows;
        bool message;
        bool bottom;
        bool ignoreAll;
    };
    const Case cases[] = {
        {0, std::nullopt, 0, true, false, false},
        {0, TroopRewardState::Marching, 1, false, false, false},
        {2, TroopRewardState::Arrived, 3, false, true, true},
        {2, TroopRewardState::Waiting, 2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marches << " marches, " << c.rows << " rows");
        // The cases share the controllers, so each one starts by dropping the marches and the
        // reward of the case before it.
        EnemysDataController::getInstance()->enemies.clear();
        TroopRewardController::getInstance()->rewardMarch.reset();
        for (int i = 0; i < c.marches; ++i) {
            incoming(1001 + i, 1, 100, 300);
        }
        if (c.reward) {
            withReward(*c.reward);
        }
        WatchtowerWindow* window = WatchtowerWindow::create(kTower);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getTowerCount(), c.rows);
        // The last row is the reward's only if there is one more row than marches. In the waiting
        // case a reward exists, but 2 rows are not 2 + 1, so the expected answer is no.
        EXPECT_EQ(window->endsWithTroopReward(), c.reward && c.rows == static_cast<size_t>(c.marches) + 1);
        EXPECT_EQ(deep<engine::Node>(window, "m_msgParNode")->isVisible(), c.message);
        EXPECT_EQ(deep<engine::Node>(window, "m_bottomIgnorNode")->isVisible(), c.bottom);
        EXPECT_EQ(deep<engine::ControlButton>(window, "m_hushiAllBtn")->isEnabled(), c.ignoreAll);
    }
}

// Covers a row's life: the filled texts and bars, the arrival told by the tick alone, the loss and
// return of the tower's item, and a record that vanishes. A row keeps its position in the list and
// reads the record afresh at each tick, which is why the test can change the data beneath it.
TEST_F(WatchtowerTest, ARowCountsDownWithItsBarAndTellsTheArrivalOnlyFromItsTick)
{
    // 90 seconds left of a march of 300: the text reads 00:01:30 and the bar stands at (300 - 90)
    // / 300 = 0.7.
    incoming(1001, 1, 90, 300);
    // A rally's time left covers the gathering and the march after it. Of 160 seconds the march
    // takes 60, so the gathering has 100 left, shown as 00:01:40. The march's own line shows its
    // full minute, with its bar still at 0.
    incoming(1002, 8, 160, 60);
    // Half a second left counts as arrived at the next tick. The march time of 0 also tests the
    // bar's share, which cannot be had by dividing by it.
    incoming(1003, 1, 0.5, 0);
    // Recording starts before the window is created, so a notice sent while the rows are being
    // filled would be caught by the check for none.
    observe(WatchtowerWindow::kRefreshNotice);
    WatchtowerWindow* window = WatchtowerWindow::create(kTower);
    ASSERT_NE(window, nullptr);

    EnemyInfoCells* attack = row(window, 0);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(deep<RVLabel>(attack, "m_barLabel")->getString(), "city in 00:01:30");
    EXPECT_FLOAT_EQ(deep<engine::Node>(attack, "m_bar")->getScaleX(), 0.7F);

    EnemyInfoCells* rally = row(window, 1);
    EXPECT_EQ(deep<RVLabel>(rally, "m_barLabel0")->getString(), "00:01:40");
    EXPECT_EQ(deep<RVLabel>(rally, "m_barLabel1")->getString(), "00:01:00");
    // The expected share is 60 / 160 = 0.375, which is the same as 1 - 100 / 160 with the 100
    // seconds of gathering still to go.
    EXPECT_FLOAT_EQ(deep<engine::Node>(rally, "m_bar0")->getScaleX(), 0.375F);
    EXPECT_FLOAT_EQ(deep<engine::Node>(rally, "m_bar1")->getScaleX(), 0.0F);

    EnemyInfoCells* arrived = row(window, 2);
    EXPECT_FLOAT_EQ(deep<engine::Node>(arrived, "m_bar")->getScaleX(), 1.0F) << "no march time: the bar stands full";
    EXPECT_TRUE(notices.empty()) << "filling rows during a rebuild tells nothing";
    arrived->onEnterFrame(1);
    EXPECT_EQ(notices.size(), 1U) << "the tick tells the window of the arrival";

    // Without item 3 the row may not tell the time, so it falls back to the hidden text and a
    // black bar.
    towerAt("1;2");
    EnemyInfoCells* hidden = row(window, 0);
    // The record's target changes after the row was made. The tick must pick the text for the new
    // target, the camp, and not the one that fitted when the row was filled.
    EnemysDataController::getInstance()->enemies[0].defType = 2;
    hidden->onEnterFrame(1);
    EXPECT_EQ(deep<RVLabel>(hidden, "m_barLabel")->getString(), "camp, hidden");
    auto* bar = deep<engine::Node>(hidden, "m_bar");
    const engine::Color3B black(0, 0, 0);
    EXPECT_EQ(bar->getColor(), black);
    towerAt("1;2;3");
    hidden->onEnterFrame(1);
    EXPECT_NE(bar->getColor(), black) << "a timed march again shows the bar in its own colour";

    // The row now points past the end of an empty list. Its tick has to notice that before it
    // reads a record, and hides the main node instead.
    EnemysDataController::getInstance()->enemies.clear();
    hidden->onEnterFrame(1);
    EXPECT_FALSE(deep<engine::Node>(hidden, "m_mainNode")->isVisible()) << "a stale position shows nothing";
}

// The reward's row follows rules of its own: its soldiers come from the table, its arrival is told
// once however many ticks follow, and a click on it neither asks the server nor opens a window.
TEST_F(WatchtowerTest, TheTroopRewardRowCountsItsSoldiersAndTellsItsArrivalOnce)
{
    // Kinds are parted by "|" and each holds an id and a count parted by ";", so the first row
    // adds up to 3 + 4 + 10 = 17 soldiers. The table must be loaded before the window fills its
    // row.
    loadTable(
        R"(<Group name="troopsReward"><row id="650009" soldier="x;3|y;4|z;10"/><row id="650010" soldier="x"/></Group>)");
    auto reward = std::make_unique<TroopRewardMarchInfo>();
    reward->rewardIndex = 650009;
    reward->troopRewardState = TroopRewardState::Arrived;
    reward->rewardStartTime = WorldData::shared()->getWorldTime() - 10;
    // Start and end are the same moment, 10 seconds ago, so the span is 0 and the bar's share
    // cannot be a plain quotient. The row is expected to show a full bar.
    reward->endTime = reward->rewardStartTime;
    TroopRewardController::getInstance()->rewardMarch = std::move(reward);
    observe(WatchtowerWindow::kRefreshNotice);
    WatchtowerWindow* window = WatchtowerWindow::create(kTower);
    EnemyInfoCells* cell = row(window, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(deep<RVLabel>(cell, "m_timeLabel")->getString(), "Soldiers: 17");
    EXPECT_FLOAT_EQ(deep<engine::Node>(cell, "m_bar")->getScaleX(), 1.0F) << "a reward that starts where it ends";
    cell->onEnterFrame(1);
    cell->onEnterFrame(1);
    EXPECT_EQ(notices.size(), 1U);
    // The number of open windows is taken before the click, since the check is that the click
    // leaves it as it was.
    const int shown = PopupWindowManager::getInstance()->getCurrViewCount();
    cell->dealClickWatch();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(PopupWindowManager::getInstance()->getCurrViewCount(), shown) << "a troop reward has no detail to open";
    EXPECT_EQ(dynamic_cast<NewEnemyInfoMoreWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView()), nullptr);
}

// The same button does two things by kind. For scouts it asks the server to ignore the march and
// marks the record, which stays in the list. For a reinforcement it sends the troops home and
// takes the record out.
TEST_F(WatchtowerTest, IgnoringAMarchTellsTheServerAndSendingHomeTakesTheReinforcementOff)
{
    // Both records carry the uid 1001 on purpose, so only the uid together with the type names a
    // march. A search by uid alone would find the scouts, which come first, when the reinforcement
    // is meant.
    incoming(1001, 2, 100, 300);
    incoming(1001, 64, 100, 300);
    NewEnemyInfoMoreWindow* scouts = NewEnemyInfoMoreWindow::create("1001", kTower, 2);
    ASSERT_NE(scouts, nullptr);
    scouts->onGoHomeClickHandler(nullptr, engine::ControlEvent::TouchUpInside);
    const auto ignored = requests<DceWorldOpt>(WorldOp::IgnoreMarch);
    ASSERT_EQ(ignored.size(), 1U);
    EXPECT_EQ(ignored[0].marchid(), 1001);
    EXPECT_TRUE(EnemysDataController::getInstance()->enemies[0].hasIgnoredEnemy);
    ASSERT_EQ(EnemysDataController::getInstance()->enemies.size(), 2U);

    NewEnemyInfoMoreWindow* helpers = NewEnemyInfoMoreWindow::create("1001", kTower, 64);
    helpers->onGoHomeClickHandler(nullptr, engine::ControlEvent::TouchUpInside);
    ASSERT_EQ(requests<DceAllianceOpt>(AllianceOp::SendReinforcementHome).size(), 1U);
    ASSERT_EQ(EnemysDataController::getInstance()->enemies.size(), 1U) << "the reinforcement, not the scouts, goes";
    EXPECT_EQ(EnemysDataController::getInstance()->enemies[0].type, 2);

    // The window can still be created when its march is no longer there. The click then finds no
    // record and sends nothing, so the count of requests stays at the 1 from before.
    NewEnemyInfoMoreWindow* gone = NewEnemyInfoMoreWindow::create("1001", kTower, 64);
    gone->onGoHomeClickHandler(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(requests<DceAllianceOpt>(AllianceOp::SendReinforcementHome).size(), 1U) << "nothing for a march gone";
}

// The layout's list is 400 high; the send-home button takes 30 of the screen's extra height, any other kind gains 60.
TEST_F(WatchtowerTest, TheListGrowsBySixtyUnlessTheSendHomeButtonStandsBelowIt)
{
    const float extra = BasePopWindow::getWindowExtHeight();
    // Only type 64 loses height, 400 + extra - 30, while the other kinds get 400 + extra + 60. The
    // first pair names its type because the list's element type is deduced from it, and the bare
    // braces after it could not be.
    for (const auto& [type, growth] :
         {std::pair{64, -30.0F}, {1, 60.0F}, {2, 60.0F}, {8, 60.0F}, {128, 60.0F}, {256, 60.0F}, {4, 60.0F}}) {
        // The marches pile up over the loop, so the uid is made from the type to keep each window
        // on its own record.
        incoming(2000 + type, type, 100, 300);
        NewEnemyInfoMoreWindow* window = NewEnemyInfoMoreWindow::create(std::to_string(2000 + type), kTower, type);
        ASSERT_NE(window, nullptr) << "type " << type;
        EXPECT_FLOAT_EQ(deep<engine::Node>(window, "m_infoList")->getContentSize().height, 400 + extra + growth)
            << "type " << type;
    }
}

// With item 4 the total is shown blurred by a share drawn for the window, with item 8 as it is.
// The share stays strictly between -0.1 and 0.1, so 1000 troops read as something from 900 to
// 1099.
TEST_F(WatchtowerTest, TheArmySectionBlursItsTotalUnlessTheTowerGivesItExactly)
{
    towerAt("4");
    incoming(1001, 1, 100, 300);
    NewEnemyInfoMoreWindow* window = NewEnemyInfoMoreWindow::create("1001", kTower, 1);
    // The share is not known beforehand, so the expected number is worked out from the window's
    // own value. The cast cuts the fraction off: a share of 0.0625 gives 1062.5 and is shown as
    // 1062.
    const auto expected = static_cast<int>(1000.0F + 1000.0F * window->getBlur());
    EXPECT_NE(deep<RVLabel>(window, "m_title1"), nullptr);
    EXPECT_EQ(deep<RVLabel>(window, "m_title1")->getString(), "Troops " + std::to_string(expected));
    EXPECT_GT(window->getBlur(), -0.1F);
    EXPECT_LT(window->getBlur(), 0.1F);
    towerAt("8");
    NewEnemyInfoMoreWindow* exact = NewEnemyInfoMoreWindow::create("1001", kTower, 1);
    EXPECT_EQ(deep<RVLabel>(exact, "m_title1")->getString(), "Troops 1000");
}

TEST_F(WatchtowerTest, CellsStretchAndCountAsTheirSoldiersAsk)
{
    TitleCell* title = TitleCell::create("a", "b");
    // A height of 0 leaves the 33 of the layout's background. Any other height tried here comes
    // out 80 higher: 1 gives 81 and 100 gives 180.
    for (const auto& [height, shown] : {std::pair{0, 33}, {1, 81}, {100, 180}}) {
        title->setBackgroundHeight(height);
        EXPECT_EQ(title->getBackgroundHeight(), shown);
    }
    towerAt("7");
    auto* army = engine::Dictionary::create();
    army->setObject(engine::String::create("1000"), "total_num");
    auto* soldiers = engine::Array::create();
    // The three counts show what the blur does at different sizes: 1000 becomes 1062.5, while 3
    // becomes 3.1875 and 10 becomes 10.625, which both lose only a fraction.
    for (const char* count : {"1000", "3", "10"}) {
        auto* line = engine::Dictionary::create();
        line->setObject(engine::String::create("107004"), "id");
        line->setObject(engine::String::create(count), "count");
        soldiers->addObject(line);
    }
    army->setObject(soldiers, "soldier");
    // The blur is one sixteenth, which a float holds exactly, so the expected numbers do not hang
    // on rounding in the product.
    ArmyInfoCell* cell = ArmyInfoCell::create(army, kTower, true, false, true, 0.0625F);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getHeight(), 32 + 10 + 240);
    std::vector<std::string> counts;
    // The soldier cells are direct children of the army cell, among its other nodes. The cast
    // picks them out, and their order must be that of the soldiers in the data.
    for (engine::Node* child : cell->getChildren()) {
        if (dynamic_cast<EnemyDetectArmyCell*>(child)) {
            counts.push_back(deep<RVLabel>(child, "m_nunText")->getString());
            EXPECT_EQ(deep<RVLabel>(child, "m_lvText")->getString(), "lv5");
        }
    }
    // Fractions are cut off, not rounded: 10.625 stays 10. These counts are grouped by commas,
    // while the total checked below is not.
    EXPECT_EQ(counts, (std::vector<std::string>{"1,062", "3", "10"}));
    // The caption, a colon and the total: the caption reads on its own, and elsewhere runs straight into a count.
    EXPECT_EQ(deep<RVLabel>(cell, "m_armyNum")->getString(), "Troops : 1062");

    ArmyInfoCell* hidden = ArmyInfoCell::create(army, kTower + 1, false, false, false, 0.0F);
    EXPECT_EQ(hidden->getHeight(), 0) << "no items, no header: nothing to show";
    // A count of -1 stands for no count and leaves the number empty instead of showing a minus.
    // The key is too short to yield a level, so that text stays empty as well.
    EnemyDetectArmyCell* shortKey = EnemyDetectArmyCell::create("7", -1, false);
    EXPECT_EQ(deep<RVLabel>(shortKey, "m_lvText")->getString(), "");
    EXPECT_EQ(deep<RVLabel>(shortKey, "m_nunText")->getString(), "");

    // A kind the player has never had takes its picture from the soldier table; a key of no kind shows none.
    loadTable(R"(<Group name="soldier"><r id="107100" type="2" level="1" icon="arm2_1" name="n107100"/></Group>)");
    // The player's own entry is removed so that the cell has to turn to the table loaded above.
    // With the entry in place the fallback might not be reached.
    WorldData::shared()->soldierKinds.erase("107100");
    EnemyDetectArmyCell* stranger = EnemyDetectArmyCell::create("107100", 5, false);
    EXPECT_EQ(deep<engine::Node>(stranger, "m_headPicNode")->getChildrenCount(), 1U);
    EXPECT_EQ(deep<engine::Node>(shortKey, "m_headPicNode")->getChildrenCount(), 0U);
}

// Sending is open only while fewer troops are held than the most allowed, so it closes at 10000 of
// 10000 and beyond. The answer is handed to the window directly in place of the server's.
TEST_F(WatchtowerTest, TheReinforcementTipShowsWhatIsHeldAndLeavesTheRestToSend)
{
    struct Case {
        const char* forces;
        const char* max;
        bool send;
        bool bar;
        const char* held;
    };
    // Of a track 400 wide, 500 of 10000 would be 20, and that bar is hidden, while 3000 would be
    // 120 and is shown. 20000 is over the limit and must not run past the track, and a limit of 0
    // must not be divided by.
    const Case cases[] = {
        {"3000", "10000", true, true, "3,000/"}, {"10000", "10000", false, true, "10,000/"},
        {"500", "10000", true, false, "500/"},   {"20000", "10000", false, true, "20,000/"},
        {"0", "0", false, false, "0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forces);
        YuanJunTipWindow* window = YuanJunTipWindow::create(1000 + 3 * 1501);
        ASSERT_NE(window, nullptr);
        auto* answer = engine::Dictionary::create();
        answer->setObject(engine::String::create(c.forces), "forces");
        answer->setObject(engine::String::create(c.max), "max");
        window->getInfoData(answer);
        EXPECT_EQ(deep<engine::ControlButton>(window, "m_sendBtn")->isEnabled(), c.send);
        EXPECT_EQ(deep<engine::Node>(window, "m_progress")->isVisible(), c.bar);
        EXPECT_LE(deep<engine::Node>(window, "m_progress")->getContentSize().width, 400.0F) << "never past its track";
        EXPECT_EQ(deep<RVLabel>(window, "m_numTxt0")->getString(), c.held);
    }
    // One request goes out for each window of the loop, five in all, and it carries the tile index
    // the window was created with.
    EXPECT_EQ(requests<DceWorldOpt>(WorldOp::ReinforcementCount).size(), std::size(cases));
    EXPECT_EQ(requests<DceWorldOpt>(WorldOp::ReinforcementCount)[0].gridid(), 1000 + 3 * 1501);
}

// A banner's rank is the number of kingdoms with a king under it, the highest first. Kingdoms are
// counted, not different kings.
TEST_F(WatchtowerTest, BannersRankByTheKingdomsTheirKingsHold)
{
    writeLayout("WorldBannerRankView", R"(<layout><panel name="m_buildBG" size="600 700"/>
  <node name="m_infoList" size="600 600"/><node name="m_totalNode" size="0 0"/>
  <RVLabel name="m_textLabel1"/><RVLabel name="m_textLabel2"/><RVLabel name="m_textLabel3"/></layout>)");
    writeLayout("WorldBannerRankCell", R"(<layout size="620 100"><RVLabel name="m_numText"/><RVLabelTTF name="m_text1"/>
  <RVLabel name="m_text2"/><sprite name="m_numspr1"/><sprite name="m_numspr2"/><sprite name="m_numspr3"/>
  <node name="m_bannerNode" size="0 0"/><node name="m_hintBGNode" size="600 90"/><panel name="m_sprBG1" size="10 10"/>
  <panel name="m_sprBG2" size="10 10"/><panel name="m_sprBG3" size="10 10"/><panel name="m_sprBG4" size="10 10"/>
  <sprite name="m_bannerSpr"/></layout>)");
    std::vector<ServerListInfo>& list = WorldNewManager::getInstance()->serverList;
    // UN has two kings and CN one. GB has a kingdom without a king, so it is missing from the
    // ranking and does not stand there with 0.
    for (const auto& [banner, king] : {std::pair{"UN", "a"}, {"CN", "b"}, {"UN", "c"}, {"GB", ""}}) {
        ServerListInfo kingdom;
        kingdom.banner = banner;
        kingdom.kingName = king;
        list.push_back(kingdom);
    }
    WorldBannerRankWindow* window = WorldBannerRankWindow::create(0);
    ASSERT_NE(window, nullptr);
    using Ranked = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(window->getBannerList(), (Ranked{{"UN", 2}, {"CN", 1}}));
}

// A tile's index is x + y * 1501. The four tiles tried are the neighbours left, right, above and
// below of tile (3, 4), whose index is 3 + 4 * 1501 = 6007, and each must give that tile as the
// centre of its block.
TEST_F(WatchtowerTest, TheAllianceBaseTakesTheBlockOfTheTileItIsAskedFor)
{
    for (const auto& [x, y] : {std::pair{3, 3}, {3, 5}, {2, 4}, {4, 4}}) {
        const engine::Vec2 centre = UnionTerritoryBuildView::blockCentreOf(x + y * 1501);
        EXPECT_EQ(WorldNewManager::getCityIndexByCityPos(centre), 6007U) << x << "," << y;
    }
    EXPECT_EQ(UnionTerritoryBuildView::create(6007), nullptr) << "no world map, no placement";
}

// The choice of a text needs no window and no shared state, so this test does without the fixture.
// A null key means that there is no line to show, and a caller has to check for it before looking
// up the text.
TEST(MarchTexts, TheRowsAndTheDetailChooseByKindAndTarget)
{
    using march_texts::keyFor;
    EXPECT_STREQ(keyFor(march_texts::kRowCountDown, 256, 3), "220340");
    EXPECT_EQ(keyFor(march_texts::kRowCountDown, 8, 1), nullptr) << "a rally's row has two bars instead";
    // The same rally that has no count-down text in its row does have one in the detail, so the
    // two tables cannot be merged.
    EXPECT_STREQ(keyFor(march_texts::kDetailCountDown, 8, 1), "220339");
    EXPECT_EQ(keyFor(march_texts::kDetailHidden, 128, 1), nullptr);
    EXPECT_STREQ(keyFor(march_texts::kRowHidden, 128, 2), "220345");
    EXPECT_EQ(keyFor(march_texts::kRowCountDown, 1, 4), nullptr) << "an unknown target has no line";
    EXPECT_EQ(keyFor(march_texts::kRowHidden, 0, 1), nullptr);
}

} // namespace
