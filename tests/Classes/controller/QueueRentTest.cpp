// Renting a further build queue: the request, its waiting panel and the two kinds of answer.
#include "ItemFixture.h"

#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "event/DataManager.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"

#include "DceBaseModify.pb.h"
#include "DseBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

namespace {

using testing_items::ItemTest;

/// The rented slot, known to the client before it is open.
constexpr int kRentedSlot = 2;

// Sends a reply in through DataManager::HandleMessage, as bytes under its message id, so the tests
// cover the dispatch by id as well as what the handler does with the result.
void deliver(const DseBaseModify& message)
{
    // The partial form does not insist on required fields, so a reply that fills only what these
    // tests need can still be sent.
    std::string body = message.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<DseBaseModify>, 0, static_cast<unsigned int>(body.size() + 6), body);
}

// Both answers carry the same amounts and queue and differ only in ret. A refusal therefore holds
// data that would show up in the world if the handler applied it.
DseBaseModify rentReply(int ret)
{
    DseBaseModify message;
    message.set_type(BaseOp::RentQueue);
    message.set_ret(ret);
    // The amounts go by position: the first, 10, ends up as wood and the last, 60, as gold. As no
    // two are equal, a shifted position would be noticed.
    for (int64_t amount : {10, 20, 30, 40, 50, 60}) {
        message.add_res(amount);
    }
    message.mutable_queue()->set_id(kRentedSlot);
    message.mutable_queue()->set_type(kQueueBuilding);
    message.mutable_queue()->set_endtm(static_cast<int32_t>(WorldData::shared()->getWorldTime() + 3600));
    return message;
}

class QueueRent : public ItemTest {
protected:
    // The managers outlive a single test, and one test writes a unit and a price into them, so
    // both are purged before the base fixture is taken down.
    void TearDown() override
    {
        FunctionBuildingController::purgeBuildingData();
        QueueNewManager::purgeData();
        ItemTest::TearDown();
    }

    // Looks only at the direct children of the HUD's parent, so a panel nested any deeper is not
    // counted.
    int waitingPanels()
    {
        // The panel is laid beside the HUD, over it.
        int panels = 0;
        for (engine::Node* child : level(scene_level::kHud)->getParent()->getChildren()) {
            panels += dynamic_cast<WaitingPanel*>(child) ? 1 : 0;
        }
        return panels;
    }

    // Leaves a rent under way: request sent, one panel up, no answer yet. A failed ASSERT here
    // ends only this helper, not the test that called it.
    void rent()
    {
        WorldData::shared()->queues[kRentedSlot].qid = kRentedSlot;
        QueueNewManager::getInstance()->rentQueList(kRentedSlot, 3600, false);
        ASSERT_EQ(lastSent<DceBaseModify>().type(), BaseOp::RentQueue);
        ASSERT_EQ(waitingPanels(), 1);
    }
};

TEST_F(QueueRent, ARefusalTakesTheWaitingPanelDownAndChangesNothing)
{
    rent();
    // Differs from the 10 wood in the reply, so amounts taken by mistake would change it.
    WorldData::shared()->resources.wood = 5;
    deliver(rentReply(6));
    EXPECT_EQ(waitingPanels(), 0) << "nothing else would answer the wait";
    EXPECT_EQ(WorldData::shared()->resources.wood, 5);
    EXPECT_EQ(WorldData::shared()->queues[kRentedSlot].endTime, 0) << "the slot stays closed";
}

TEST_F(QueueRent, AGrantedRentTakesTheAmountsAndOpensTheSlot)
{
    rent();
    deliver(rentReply(0));
    EXPECT_EQ(WorldData::shared()->resources.wood, 10);
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, 60);
    EXPECT_GT(WorldData::shared()->queues[kRentedSlot].endTime, 0) << "the rented slot is open until its end";
}

TEST_F(QueueRent, TheRentCostsWholeUnitsAndTooLittleGoldSendsNothing)
{
    FunctionBuildingController::getInstance()->rentTimeUnit = 1800;
    FunctionBuildingController::getInstance()->rentUnitPrice = 10;
    WorldData::shared()->queues[kRentedSlot].qid = kRentedSlot;
    struct Case {
        int seconds;
        int gold;
        bool sent;
    };
    // 3600 s are two units of 1800 s at 10 gold; one second more is a third unit.
    for (const Case& c : {Case{3600, 20, true}, Case{3600, 19, false}, Case{3601, 29, false}, Case{3601, 30, true}}) {
        WorldData::shared()->playerInfo.gold = c.gold;
        // Requests pile up over the passes, so each pass is measured against the count just before
        // it.
        const size_t before = sent().size();
        QueueNewManager::getInstance()->rentQueList(kRentedSlot, c.seconds, false);
        auto* panel = dynamic_cast<YesNoPanel*>(PopupWindowManager::getInstance()->getCurrentPopupView());
        EXPECT_EQ(sent().size(), before + (c.sent ? 1 : 0)) << c.seconds << " s with " << c.gold;
        EXPECT_EQ(panel != nullptr, !c.sent) << "the not-enough-gold panel";
        EXPECT_EQ(waitingPanels(), c.sent ? 1 : 0);
        PopupWindowManager::getInstance()->removeAllPopupView();
        // Answers the wait of a sent request, so the next pass starts without a panel. A refusal
        // is used because a grant would overwrite the gold.
        deliver(rentReply(6));
    }
    EXPECT_EQ(WorldData::shared()->playerInfo.gold, 30) << "the rent takes no gold before the server answers";
}

} // namespace
