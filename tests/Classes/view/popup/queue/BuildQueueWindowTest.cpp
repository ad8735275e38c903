// The HUD's march rows: the count-down and bars of each queue kind, the caption and its colour, the icon, what the
// button does for each kind, and the recall with the warnings it drops.
#include "../../../controller/ControllerFixture.h"
#include "../PopupFixture.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/queue/BuildQueueWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/city/QueueType.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/EnemyDataInfo.h"
#include "model/MarchInfo.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceWorldOpt.pb.h"

#include "engine/base/Clock.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_popup {
namespace {

// Checks the march row by pairing one queue record with one march and reading what the row shows
// or does. The record's uuid is the march's id, and that link leads the row from its queue to the
// march. The queue kind selects the times for the count-down and what the button does, while the
// march's type and state select caption, colour and icon. Both records sit in singletons that the
// cases rewrite, so a row is created only after its records are set.
constexpr int kQueue = 8101;
constexpr const char* kMarch = "501";

class BuildQueueWindowTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        writeConfirmLayout();
        // The march clock reads the device clock: a stepped one keeps it on one second.
        engine::Clock::set(std::make_unique<engine::SteppedClock>());
        // Comes after the stepped clock is installed, so that march time starts at kNow on the
        // clock the tests will run with.
        WorldNewManager::getInstance()->resetGlobalMarchTime(kNow);
        writeFile("regional/language_en.ini", "200308=Marching\n200309=Returning\n200176=Stationed\n"
                                              "200177=Reinforcing\n200178=Fighting\n230109=Gathering troops\n"
                                              "200284=Call the troops back?\n");
        RegionalController::shared()->loadLanguageINI();
        // The name, time and bar nodes come in sets at the same place. The tests read them all,
        // since the row fills both time labels and scales all three bars but shows only the bar of
        // the march's colour.
        writeLayout("QueueWindow", R"(<layout size="110 59">
  <panel name="m_bg" at="0 0" anchor="0" size="110 59"/>
  <node name="m_icon" at="20 30" size="0 0"/>
  <RVLabel name="m_nameLabel" at="40 44"/>
  <RVLabel name="m_nameLabel2" at="40 44"/>
  <RVLabel name="m_timeLabel" at="40 24"/>
  <RVLabel name="m_timeLabel2" at="40 24"/>
  <panel name="m_bar" at="0 0" anchor="0" size="100 8"/>
  <panel name="m_bar_red" at="0 0" anchor="0" size="100 8"/>
  <panel name="m_bar_green" at="0 0" anchor="0" size="100 8"/>
  <node name="m_resourceNode" size="0 0"/><node name="m_marchNode" size="0 0"/>
  <node name="m_occupyNode" size="0 0"/><node name="m_campNode" size="0 0"/><node name="m_infoNode" size="0 0"/>
  <panel name="m_focus" at="0 0" anchor="0" size="110 59" visible="false"/>
  <button name="m_cdBtn" at="90 30" anchor="0.5" size="40 40" on="onCDClick"/>
</layout>)");
    }

    void TearDown() override
    {
        WorldData::shared()->queues.clear();
        WorldNewManager::getInstance()->marches.clear();
        EnemysDataController::getInstance()->enemies.clear();
        // Recalls leave their message in the socket's write buffer; without this a later test
        // would count it among its own.
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        engine::Clock::set(nullptr);
        PopupTest::TearDown();
    }

    // Rewrites the single record kQueue. Start and end are absolute times, so callers add their
    // offsets to kNow.
    static stackInfo& queue(int type, int start, int end)
    {
        stackInfo& record = WorldData::shared()->queues[kQueue];
        record.qid = kQueue;
        record.type = type;
        record.key = "Scouts";
        record.uuid = kMarch;
        record.startTime = start;
        record.updateTime = end;
        return record;
    }

    // Sets only id, type and state. The other fields keep what an earlier case left, so a test
    // must set them again or clear the marches first.
    static MarchInfo& march(int marchType, int state)
    {
        MarchInfo& record = WorldNewManager::getInstance()->marches[kMarch];
        record.uuid = kMarch;
        record.marchType = marchType;
        record.state = state;
        return record;
    }

    /// The node of that layout name anywhere under the row.
    static engine::Node* named(engine::Node* node, std::string_view name)
    {
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = named(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    static std::string text(engine::Node* row, std::string_view name)
    {
        auto* label = dynamic_cast<RVLabel*>(named(row, name));
        // Puts the name into the result for a missing label, so a failure tells which one was
        // absent and "" can only mean an empty label.
        return label ? label->getString() : "<no " + std::string(name) + ">";
    }

    static constexpr int kNow = 1'700'000'000;
};

// The queue's own times run from -30 to 90 in most cases, while the march carries different ones.
// The expected count-down therefore reveals which pair of times the row used.
TEST_F(BuildQueueWindowTest, TheCountDownAndTheBarsFollowTheQueueKind)
{
    struct Case {
        const char* what;
        int type;
        int start;
        int end;
        bool withMarch;
        std::string countDown;
        float fraction;
    };
    // The fraction is elapsed time over total. A leg from -30 to 90 has 30 of 120 seconds behind
    // it: 0.25, with 90 left. The wait from 50 to 110 shows its full 60 seconds, not the 110 until
    // its end, and an empty bar. A leg whose march is gone shows as finished, although its queue
    // still has 90 seconds.
    const std::vector<Case> cases{
        {"a leg of no length, ended: a second's total", kQueueMarch, -5, -5, true, "00:00:00", 1},
        {"a leg under way", kQueueMarch, -30, 90, true, "00:01:30", 0.25F},
        {"a wait that has not started", kQueueMarchWaiting, 50, 110, true, "00:01:00", 0},
        {"gathering, to the gathering's end", kQueueMarchGathering, -30, 90, true, "00:05:00", 0.25F},
        {"exploring", kQueueMarchOther, -30, 90, true, "00:00:30", 0.25F},
        {"a territory stage", kQueueMarchLast, -30, 90, true, "00:01:00", 0.5F},
        // No count-down: the labels stay as the layout has them.
        {"at its target, open-ended", kQueueMarchAtTarget, -30, 90, true, "", 0},
        {"stationed, open-ended", kQueueMarchStationed, -30, 90, true, "", 0},
        {"the march is gone", kQueueMarch, -30, 90, false, "00:00:00", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the march of the previous case; otherwise the case without a march would still
        // find it.
        WorldNewManager::getInstance()->marches.clear();
        queue(c.type, kNow + c.start, kNow + c.end);
        if (c.withMarch) {
            MarchInfo& record = march(4, march_state::kAtTarget);
            // Gathering takes digStartTime to endTime: 100 of 400 seconds done gives 0.25, and 300
            // left gives 00:05:00.
            record.digStartTime = kNow - 100;
            record.endTime = kNow + 300;
            // Exploring has 10 of 40 seconds done: again 0.25, but 30 seconds left.
            record.exploreStartTime = kNow - 10;
            record.exploreEndTime = kNow + 30;
            // The territory stage has 60 of 120 seconds done: 0.5, with one minute left.
            record.territoryStartTime = kNow - 60;
            record.territoryUpdateTime = kNow + 60;
        }
        BuildQueueWindow* row = BuildQueueWindow::create("Scouts", kQueue, c.type, false);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text(row, "m_timeLabel"), c.countDown);
        EXPECT_EQ(text(row, "m_timeLabel2"), c.countDown);
        for (const char* name : {"m_bar", "m_bar_red", "m_bar_green"}) {
            ASSERT_NE(named(row, name), nullptr) << name;
            // A bar shows its progress as horizontal scale, so 1 is the full width of the layout.
            EXPECT_FLOAT_EQ(named(row, name)->getScaleX(), c.fraction) << name;
        }
    }
}

// The queue kind stays kQueueMarchAtTarget throughout, even for marches on their way out or back,
// so the differences between rows can only come from the march.
TEST_F(BuildQueueWindowTest, TheCaptionAndItsColourFollowTheMarchAndTheIconItsType)
{
    struct Case {
        int marchType;
        int state;
        int targetType;
        int startFromNow;
        std::string caption;
        bool green;
        const char* icon;
    };
    // At the target, type 1 is captioned by its target type: 8 keeps the queue's name, 11 means
    // fighting, 3 leaves it empty. Types 8 and 16 go by the start time instead: a start at or
    // after now is still gathering, and one second past it type 8 is fighting. Types 4, 64, 128,
    // 256 and 512 show the red bar, the others the green one.
    const std::vector<Case> cases{
        {1, march_state::kOutbound, 0, 0, "Marching", true, "world_duilie_icon_battle.png"},
        {1, march_state::kReturning, 0, 0, "Returning", true, "world_duilie_icon_battle.png"},
        {1, march_state::kAtTarget, 8, 0, "Scouts", true, "world_duilie_icon_battle.png"},
        {1, march_state::kAtTarget, 11, 0, "Fighting", true, "world_duilie_icon_battle.png"},
        {1, march_state::kAtTarget, 3, 0, "", true, "world_duilie_icon_battle.png"},
        {2, march_state::kAtTarget, 0, 0, "", true, "world_duilie_icon_zhencha.png"},
        {4, march_state::kAtTarget, 0, 0, "", false, "world_duilie_icon_colect.png"},
        {8, march_state::kAtTarget, 0, -1, "Fighting", true, "world_duilie_icon_jijie.png"},
        {8, march_state::kAtTarget, 0, 0, "Gathering troops", true, "world_duilie_icon_jijie.png"},
        {16, march_state::kAtTarget, 0, 5, "Gathering troops", true, "world_duilie_icon_jijie.png"},
        {32, march_state::kAtTarget, 0, 0, "", true, "world_duilie_icon_battle.png"},
        {64, march_state::kAtTarget, 0, 0, "Reinforcing", false, "world_duilie_icon_zhiyuan.png"},
        {128, march_state::kAtTarget, 0, 0, "Stationed", false, "world_duilie_icon_colect.png"},
        {256, march_state::kAtTarget, 0, 0, "Fighting", false, "world_duilie_icon_zhanling.png"},
        {512, march_state::kOutbound, 0, 0, "Marching", false, "world_duilie_icon_battle.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marchType << "/" << c.state << "/" << c.targetType);
        queue(kQueueMarchAtTarget, kNow - 30, kNow + 90);
        MarchInfo& record = march(c.marchType, c.state);
        // These two are set in each case because the march record is reused and would otherwise
        // keep the previous values.
        record.targetType = c.targetType;
        record.startTime = kNow + c.startFromNow;
        BuildQueueWindow* row = BuildQueueWindow::create("Scouts", kQueue, kQueueMarchAtTarget, false);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text(row, "m_nameLabel"), c.caption);
        // The second name label keeps the queue's name, whatever caption the first one gets.
        EXPECT_EQ(text(row, "m_nameLabel2"), "Scouts");
        ASSERT_NE(named(row, "m_bar_green"), nullptr);
        EXPECT_EQ(named(row, "m_bar_green")->isVisible(), c.green);
        EXPECT_EQ(named(row, "m_bar_red")->isVisible(), !c.green);
        // Takes the march's id, not its type, and looks the type up itself. That is why an id with
        // no march falls back to the battle icon below.
        EXPECT_EQ(BuildQueueWindow::getMarchIconByType(kMarch), c.icon);
    }
    WorldNewManager::getInstance()->marches.clear();
    EXPECT_EQ(BuildQueueWindow::getMarchIconByType(kMarch), "world_duilie_icon_battle.png");
    BuildQueueWindow* orphan = BuildQueueWindow::create("Scouts", kQueue, kQueueMarchAtTarget, false);
    EXPECT_EQ(text(orphan, "m_nameLabel"), "Scouts") << "without its march the row keeps the queue's name";
}

TEST_F(BuildQueueWindowTest, TheButtonOpensTheRallyListOrAsksBeforeCallingTheTroopsBack)
{
    // These five kinds share one answer: a question first, with the recall left to its OK button.
    for (const int type :
         {kQueueMarchGathering, kQueueMarchOther, kQueueMarchAtTarget, kQueueMarchStationed, kQueueMarchLast}) {
        SCOPED_TRACE(type);
        queue(type, kNow - 30, kNow + 90);
        march(4, march_state::kAtTarget);
        BuildQueueWindow* row = BuildQueueWindow::create("Scouts", kQueue, type, false);
        row->onCDClick(nullptr, engine::ControlEvent::TouchUpInside);
        auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getMessageLabel()->getString(), "Call the troops back?");
        // Closes the panel, so that the next kind cannot pass on the one left open by this kind.
        popups().removeAllPopupView();
    }

    queue(kQueueMarchWaiting, kNow - 30, kNow + 90);
    BuildQueueWindow* rally = BuildQueueWindow::create("Scouts", kQueue, kQueueMarchWaiting, false);
    rally->onCDClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_NE(dynamic_cast<UnionWarPopupWindow*>(popups().getCurrentPopupView()), nullptr)
        << "a rally that waits offers its list, never a recall";
    // The list must be gone before the last check, which takes any open popup as a failure.
    popups().removeAllPopupView();

    queue(kQueueEmpty, kNow - 30, kNow + 90);
    BuildQueueWindow* other = BuildQueueWindow::create("Scouts", kQueue, kQueueEmpty, false);
    other->onCDClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_FALSE(popups().hasPopView()) << "another kind does nothing";
}

// A warning names its march by uid, and that march's targetIndex is compared with the place the
// recalled troops stand on.
TEST_F(BuildQueueWindowTest, ARecallDropsTheWarningsOfMarchesOnThePlaceTheTroopsLeave)
{
    queue(kQueueMarchAtTarget, kNow - 30, kNow + 90);
    // March 501 stands on 777. March 601 heads for the same place and 602 for 888, so only the
    // warnings of 601 should go.
    march(4, march_state::kAtTarget).targetIndex = 777;
    auto& marches = WorldNewManager::getInstance()->marches;
    marches["601"].uuid = "601";
    marches["601"].targetIndex = 777;
    marches["602"].uuid = "602";
    marches["602"].targetIndex = 888;
    auto& enemies = EnemysDataController::getInstance()->enemies;
    // 601 appears twice in a row to check that the removal skips no neighbour. 999 has no march at
    // all, so its target is unknown and its warning has to stay.
    for (const char* id : {"601", "601", "602", "999"}) {
        EnemyDataInfo enemy;
        enemy.uid = id;
        enemies.push_back(enemy);
    }
    BuildQueueWindow* row = BuildQueueWindow::create("Scouts", kQueue, kQueueMarchAtTarget, false);
    row->onCDClick(nullptr, engine::ControlEvent::TouchUpInside);
    auto* panel = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(controller_testing::queued<DceWorldOpt>().empty()) << "nothing goes before the answer";
    // Answers the question with OK, which runs the recall: the warnings are dropped and the
    // message is queued.
    panel->dealClickOk();

    std::vector<std::string> left;
    for (const EnemyDataInfo& enemy : enemies) {
        left.push_back(enemy.uid);
    }
    // Both warnings of 601 are gone, and the rest keep their order.
    EXPECT_EQ(left, (std::vector<std::string>{"602", "999"}));
    const std::vector<DceWorldOpt> sent = controller_testing::queued<DceWorldOpt>();
    ASSERT_EQ(sent.size(), 1U);
    // The march's id is the text "501" in the game's records but goes out as a number.
    EXPECT_EQ(sent[0].marchid(), 501);

    // Without its march the recall does nothing.
    NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
    marches.erase(kMarch);
    // Called on the row directly, without the panel: the row outlives its march and must look it
    // up again at this moment.
    row->confirmReturn();
    EXPECT_TRUE(controller_testing::queued<DceWorldOpt>().empty());
}

} // namespace
} // namespace testing_popup
