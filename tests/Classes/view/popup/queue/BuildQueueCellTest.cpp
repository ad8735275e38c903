// One builder of the city: when its lease locks it, when the free finish is offered, and what a touch on a locked or
// idle builder offers.
#include "../PopupFixture.h"

#include "view/popup/YesNoPanel.h"
#include "view/popup/queue/BuildQueueCell.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "model/StackInfo.h"
#include "model/WorldData.h"

#include "engine/base/Clock.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_popup {
namespace {

// Drives the cell of one builder from a queue record that the test writes by hand into the shared
// WorldData. A test sets the record, creates a cell for its id, then reads the display state, the
// labels, the open panel or the hints. World time is set to kNow, so lease and work ends are given
// as offsets from it. Tests that change a record under a living cell call onEnterFrame before they
// look again.
constexpr int kNow = 1'000'000;
constexpr int kQueue = 21001;

class BuildQueueCellTest : public PopupTest {
protected:
    // The layouts and texts must exist before a test creates its first cell: the cell is built
    // from its layout, and its captions come from the loaded language file.
    void SetUp() override
    {
        PopupTest::SetUp();
        engine::Clock::set(std::make_unique<engine::SteppedClock>());
        WorldData::shared()->setsWorldsTime(kNow, 0);
        writeConfirmLayout();
        writeLayout("HintTextWindow", R"(<layout><node size="0 0">
  <RVLabel name="m_titleText" at="0 26" anchor="0.5"/>
  <RVLabel name="m_contentText" at="0 5" anchor="0.5"/>
</node></layout>)");
        // m_freeNode starts hidden, so finding it visible proves that the cell showed it. The
        // time, blank and worker labels share one spot; an idle builder fills m_blankLabel and
        // leaves m_workerLabel empty.
        writeLayout(std::string(BuildQueueCell::kLayout), R"(<layout size="300 90">
  <sprite name="m_buildQueueBg" at="150 45" anchor="0.5" size="296 84"/>
  <sprite name="m_golden" at="150 45" anchor="0.5" size="296 84" visible="false"/>
  <node name="m_iconNode" at="46 45" size="0 0"/>
  <node name="m_hammerNode" at="46 45" size="0 0"/>
  <node name="m_proNode" at="92 18" size="0 0"/>
  <RVLabel name="m_timeLabel" at="92 54"/>
  <RVLabel name="m_blankLabel" at="92 54"/>
  <RVLabel name="m_workerLabel" at="92 54"/>
  <node name="m_freeNode" at="246 45" size="0 0" visible="false"><RVLabel name="m_freeLabel"/></node>
  <node name="m_touchNode" at="150 45" anchor="0.5" size="300 90"/>
  <node name="m_info2Node" at="150 128" size="0 0"><RVLabel name="m_hand3Label"/></node>
</layout>)");
        writeFile("regional/language_en.ini", "309=Hire\n220282=Idle\n220231=Free\n220185=Nothing to build now.\n"
                                              "220483=Hire another builder?\n220484=VIP\n220485=Research\n"
                                              "220323=Hire\n200228=Build an academy first.\n");
        RegionalController::shared()->loadLanguageINI();
    }

    void TearDown() override
    {
        // Queues and buildings live in a singleton, so records left here would still be there when
        // the next test starts.
        WorldData::shared()->queues.clear();
        WorldData::shared()->buildings.clear();
        engine::Clock::set(nullptr);
        PopupTest::TearDown();
    }

    /// A builder leased until `leaseEnd` (0: no lease) whose work ends at `workEnd`.
    static stackInfo& builder(int qid, int leaseEnd, int workEnd)
    {
        // The index operator creates the record on first use and otherwise returns the existing
        // one, so a second call for the same id overwrites it in place.
        stackInfo& record = WorldData::shared()->queues[qid];
        record.qid = qid;
        record.key = "401000001";
        // The two ends are easy to mix up: endTime closes the lease, updateTime closes the work.
        record.endTime = leaseEnd;
        record.startTime = kNow - 1000;
        record.updateTime = workEnd;
        return record;
    }

    // Makes a new cell on each call, even for an id that already has one; both then show the same
    // record.
    BuildQueueCell* cell(int qid)
    {
        BuildQueueCell* made = BuildQueueCell::create(qid);
        scene->addChild(made);
        return made;
    }

    // Searches depth first and tests the root itself before its children, so the first match in
    // tree order wins. Gives null when no node has the name.
    static engine::Node* findNamed(engine::Node* root, std::string_view name)
    {
        if (root->getName() == name) {
            return root;
        }
        for (engine::Node* child : root->getChildren()) {
            if (engine::Node* found = findNamed(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    static std::string text(engine::Node* owner, const char* name)
    {
        auto* label = dynamic_cast<RVLabel*>(findNamed(owner, name));
        return label ? label->getString() : "<none>";
    }

    // Collects the texts in child order, so back() is the hint added last. A hint without a
    // content label still counts, as an empty string.
    std::vector<std::string> hints()
    {
        std::vector<std::string> texts;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                texts.push_back(hint->getContentText() ? hint->getContentText()->getString() : "");
            }
        }
        return texts;
    }

    // Null when no popup is open and also when the current one is of another class, so tests
    // assert on it before use.
    YesNoPanel* panel() { return dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()); }
};

TEST_F(BuildQueueCellTest, TheLeaseLocksInItsLastSecondAndNoLeaseNeverLocks)
{
    struct Case {
        int leaseEnd;
        int workEnd;
        int state;
    };
    // Each row is lease end, work end, state. A lease ending exactly at kNow locks although 500
    // seconds of work remain, while one second more keeps the builder working. A lease end of 0
    // means no lease, not one long past. Work ending at kNow already counts as done.
    const Case cases[] = {
        {kNow, kNow + 500, BuildQueueCell::kLocked},    {kNow + 1, kNow + 500, BuildQueueCell::kWorking},
        {0, kNow + 500, BuildQueueCell::kWorking},      {0, kNow, BuildQueueCell::kIdle},
        {kNow + 3600, kNow - 5, BuildQueueCell::kIdle},
    };
    int qid = kQueue;
    for (const Case& c : cases) {
        builder(qid, c.leaseEnd, c.workEnd);
        BuildQueueCell* shown = cell(qid);
        EXPECT_EQ(shown->getDisplayState(), c.state) << c.leaseEnd << " " << c.workEnd;
        // Each case gets its own id, so the records stay apart and can be looked up again below.
        ++qid;
    }
    BuildQueueCell* locked = cell(kQueue);
    EXPECT_EQ(text(locked, "m_workerLabel"), "Hire");
    // kQueue + 3 is the fourth case: no lease, and work that ends at kNow.
    BuildQueueCell* idle = cell(kQueue + 3);
    EXPECT_EQ(text(idle, "m_blankLabel"), "Idle");
    EXPECT_EQ(text(idle, "m_workerLabel"), "");

    // A renewed lease takes the locked builder straight back to work.
    WorldData::shared()->queues[kQueue].endTime = kNow + 86400;
    locked->onEnterFrame(0);
    EXPECT_EQ(locked->getDisplayState(), BuildQueueCell::kWorking);
}

TEST_F(BuildQueueCellTest, TheFreeFinishIsOfferedFromTheFreeTimeOn)
{
    // The limit is inclusive: with 300 free seconds, 301 seconds of work left are too many and 300
    // are enough.
    WorldData::shared()->freeSpeedTime = 300;
    builder(kQueue, 0, kNow + 301);
    BuildQueueCell* shown = cell(kQueue);
    EXPECT_FALSE(shown->isFreeFinishOffered()) << "one second more than the free time";
    WorldData::shared()->queues[kQueue].updateTime = kNow + 300;
    shown->onEnterFrame(0);
    EXPECT_TRUE(shown->isFreeFinishOffered());
    EXPECT_EQ(text(shown, "m_freeLabel"), "Free");
    EXPECT_TRUE(findNamed(shown, "m_freeNode")->isVisible());
    // Once offered, the offer stays with the same work until the builder is idle.
    WorldData::shared()->freeSpeedTime = 0;
    shown->onEnterFrame(0);
    EXPECT_TRUE(shown->isFreeFinishOffered());
    // Work ending now makes the builder idle, which withdraws the offer.
    WorldData::shared()->queues[kQueue].updateTime = kNow;
    shown->onEnterFrame(0);
    EXPECT_FALSE(shown->isFreeFinishOffered());
}

TEST_F(BuildQueueCellTest, ALockedBuilderOffersTheRentOrForTheVipBuilderTheWaysToIt)
{
    FunctionBuildingController::getInstance()->rentUnitPrice = 250;
    // The lease end must be in the past but not 0, since 0 would mean no lease and the builder
    // would not lock.
    builder(kQueue, kNow - 1, 0);
    cell(kQueue)->onTouchEnded(nullptr, nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getMessageLabel()->getString(), "Hire another builder?");
    EXPECT_NE(panel()->getYesCallback(), nullptr);
    EXPECT_EQ(panel()->getNoCallback(), nullptr) << "the rent panel has one way on";
    // Clears the rent panel, so that the next panel() can only find what the VIP builder opened.
    popups().removeAllPopupView();

    builder(BuildQueueCell::kVipQueue, kNow - 1, 0);
    BuildQueueCell* vip = cell(BuildQueueCell::kVipQueue);
    vip->onTouchEnded(nullptr, nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(panel()->getNoCallback(), nullptr) << "its second button leads to research";
    popups().removeAllPopupView();

    // Without an academy the research way only says so.
    vip->onGetTech();
    EXPECT_FALSE(popups().hasPopView());
    ASSERT_FALSE(hints().empty());
    EXPECT_EQ(hints().back(), "Build an academy first.");
    FunctionBuildingController::purgeBuildingData();
}

TEST_F(BuildQueueCellTest, AnIdleBuilderWithNoQuestHintsOnceInAWhile)
{
    builder(kQueue, 0, kNow - 1);
    BuildQueueCell* idle = cell(kQueue);
    ASSERT_EQ(idle->getDisplayState(), BuildQueueCell::kIdle);
    idle->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(hints(), (std::vector<std::string>{"Nothing to build now."}));
    // Removes the first hint, so an empty list after the next touch shows that this touch added
    // none.
    level(scene_level::kHint)->removeAllChildren();
    idle->onTouchEnded(nullptr, nullptr);
    EXPECT_TRUE(hints().empty()) << "a second touch at once shows no second hint";
    run(1.7F);
    idle->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(hints(), (std::vector<std::string>{"Nothing to build now."})) << "the hint comes back after its pause";

    // No queue at all goes the same way, whatever its time.
    BuildQueueCell* none = cell(BuildQueueCell::kNoQueue);
    EXPECT_EQ(none->getDisplayState(), BuildQueueCell::kIdle);
}

} // namespace
} // namespace testing_popup
