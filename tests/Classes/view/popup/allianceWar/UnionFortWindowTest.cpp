// The alliance fortress page and its rewards without a server: which fortress is the alliance's, the enemy army's
// slots and total, the replies that describe no point, and the reward dialog's answers to a claim.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "model/WorldData.h"
#include "view/popup/allianceWar/UnionFortWindow.h"

#include "DceReward.pb.h"
#include "DseReward.pb.h"
#include "DseWorldPoint.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kOwn = 77;

// Fixture for the fortress page and its reward dialog. SetUp supplies the layouts, the texts and
// the alliance id; the tests then act as the server, posting serialized replies under the notice
// names of the two windows and reading the results back from the node tree, the queue of sent
// requests and the popup stack.
class FortTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The four army slots differ only in their number, so they are generated: k = 1 gives
        // m_army1 holding m_armyIcon1 and m_numTxt1. The text is spliced into the page layout
        // below, inside m_downNode.
        std::string slots;
        for (int k = 1; k <= 4; ++k) {
            const std::string n = std::to_string(k);
            slots += "<node name=\"m_army" + n + "\" size=\"0 0\"><node name=\"m_armyIcon" + n +
                     "\" size=\"0 0\"/><RVLabel name=\"m_numTxt" + n + "\"/></node>";
        }
        writeLayout("UnionFortWindow", R"(<layout><node name="m_mainNode" size="0 0">
  <button name="m_tab1" size="100 40" on="onTabClick1"/><button name="m_tab2" size="100 40" on="onTabClick2"/>
  <node name="m_nofortress" size="0 0"><RVLabel name="m_noFortText"/><RVLabel name="m_noFortTip"/></node>
  <node name="m_fortressNode" size="0 0"><RVLabel name="m_collectionText"/><RVLabel name="m_collectionNum"/>
  <button name="m_marchButton" size="100 40" on="onMarchClick"/><button name="m_watchButton" size="100 40"
  on="onWatchClick"/></node><node name="m_downNode" size="0 0"><RVLabel name="m_enemytipsText1"/>
  <RVLabel name="m_soldierText"/><RVLabel name="m_enemytipsText2"/>)" +
                                           slots + R"(</node>
  <node name="m_rewardNode" size="0 0"><RVLabel name="m_rewardTipsTxt"/><RVLabel name="m_getdrewardText"/></node>
</node></layout>)");
        writeLayout("UnionFortReward", R"(<layout><node name="m_mainNode" size="0 0"><RVLabel name="m_titleLabel"/>
  <button name="m_closeButton" size="40 40" on="onCloseClick"/><node name="m_scrollArea" size="530 444"/>
  <button name="m_receiveButton" size="200 60" on="onReceiveClick"/></node></layout>)");
        writeLayout("UnionFortRewardCell", R"(<layout size="530 137"><node name="m_iconNode" size="0 0"/>
  <RVLabel name="m_titleLabel"/><RVLabel name="m_timeLabel"/></layout>)");
        // The first text takes its arguments in reverse order, {1} before {0}. The second yields
        // the total line, such as "Strength 3620", and the last is the hint shown once a claim
        // leaves nothing.
        writeFile("regional/language_en.ini", "181027={1} of {0}\n181011=Strength {0}\n"
                                              "160025=Collected\n");
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.setAllianceId(std::to_string(kOwn));
    }

    // Searches depth first and returns the first match, testing a child's own name before going
    // into its subtree. The owner itself is not compared. A missing name gives nullptr, which
    // tests that call a method directly on the result do not check for.
    static engine::Node* find(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner->getChildren()) {
            if (child->getName() == name) {
                return child;
            }
            if (engine::Node* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Gives "?" both when the node is missing and when it is not an RVLabel, so a broken layout
    // shows up as a failed comparison instead of a crash.
    static std::string text(engine::Node* owner, const std::string& name)
    {
        auto* label = dynamic_cast<RVLabel*>(find(owner, name));
        return label ? label->getString() : "?";
    }

    // Posts a world point reply. The holders fill two parallel lists: entry i gets grid 1000 + i
    // and the alliance id holders[i]. The armies are used only when withPoint is true, since they
    // belong to the point.
    static void postPoints(const std::vector<int32_t>& holders, const std::vector<std::pair<int, int>>& armies,
                           bool withPoint = true, int32_t type = WorldPointOp::MemberPositions)
    {
        DseWorldPoint reply;
        reply.set_type(type);
        for (size_t i = 0; i < holders.size(); ++i) {
            reply.add_smallgrids(1000 + static_cast<int32_t>(i));
            reply.add_smallaln(holders[i]);
        }
        if (withPoint) {
            ExNpcSmall& fortress = *reply.add_point()->mutable_npcsmall();
            fortress.set_alnid(kOwn);
            // The fortress time lies ahead of the world time, so a reply with a point also carries
            // a time still to come.
            fortress.set_npctime(WorldData::shared()->getWorldTime() + 600);
            for (const auto& [id, count] : armies) {
                ExOptArmy& army = *fortress.add_army();
                army.set_id(id);
                army.set_count(count);
            }
        }
        // The message travels as serialized bytes inside a string object, so the window has to
        // parse it. This is what lets a test post broken bytes the same way.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            UnionFortWindow::kPointNotice, engine::String::create(reply.SerializeAsString()));
    }

    // The box values are offsets from the effective time, which is the world time at the moment of
    // posting. The same value posted after the clock has moved therefore means a later end.
    static void postReward(int32_t type, const std::vector<int32_t>& boxes, int32_t ret = 0)
    {
        DseReward reply;
        reply.set_type(type);
        reply.set_ret(ret);
        reply.set_effectivetime(WorldData::shared()->getWorldTime());
        for (const int32_t after : boxes) {
            reply.add_rewardstate(after);
        }
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            UnionRewardWindow::kRewardNotice, engine::String::create(reply.SerializeAsString()));
    }

    UnionFortWindow* open()
    {
        UnionFortWindow* window = UnionFortWindow::create();
        // A fatal ASSERT needs a function returning void, so this helper can only use EXPECT and
        // goes on after a failure.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Counts over the whole queue of sent requests, including the one made on opening, so a test
    // compares with a number it took earlier or expects 1 right after open().
    size_t pointRequests() const
    {
        size_t count = 0;
        for (const testing_items::Queued& q : sent()) {
            count += q.id == kMessageId<DceWorldPoint> ? 1 : 0;
        }
        return count;
    }
};

TEST_F(FortTest, TheAlliancesFortressIsFoundAmongTheHolders)
{
    UnionFortWindow* window = open();
    EXPECT_EQ(pointRequests(), 1U);
    // The waiting sign is recognised by its z-order among the window's direct children; nothing
    // deeper in the tree is searched.
    const auto spinning = [window] {
        const auto& children = window->getChildren();
        return std::any_of(children.begin(), children.end(),
                           [](const engine::Node* child) { return child->getZOrder() == 1000000; });
    };
    // An answer that does not read still ends the wait, and changes nothing else.
    EXPECT_TRUE(spinning());
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        UnionFortWindow::kPointNotice, engine::String::create(std::string{'\x0a', '\x05', 'a', 'b'}));
    EXPECT_FALSE(spinning());
    EXPECT_EQ(window->getOwnFortress(), -1);
    postPoints({}, {}, false);
    EXPECT_EQ(window->getOwnFortress(), -1);
    EXPECT_EQ(text(window, "m_noFortTip"), "0 of 0");
    EXPECT_TRUE(find(window, "m_nofortress")->isVisible());

    // The own alliance 77 stands at index 2, and three of the five entries are not zero (5, 77 and
    // 9), which gives the held count of 3.
    postPoints({5, 0, kOwn, 9, 0}, {{107000, 10}});
    EXPECT_EQ(window->getOwnFortress(), 2);
    EXPECT_EQ(window->getHeldCount(), 3);
    EXPECT_TRUE(find(window, "m_fortressNode")->isVisible());

    // The garrison window's answer, of the other type, changes nothing here.
    postPoints({}, {}, false, WorldPointOp::AlliancePoints);
    // This reply has no holders, so taking it in would have set the own fortress back to -1, as
    // the empty reply above left it.
    EXPECT_EQ(window->getOwnFortress(), 2);
}

TEST_F(FortTest, FourSlotsShowTheArmyAndTheTotalCountsEveryRecord)
{
    UnionFortWindow* window = open();
    // Six records for four slots: 1000 + 0 + 2500 + 30 + 40 + 50 = 3620. The last two have no slot
    // but still count in the total.
    postPoints({kOwn}, {{107000, 1000}, {107001, 0}, {107002, 2500}, {107003, 30}, {107004, 40}, {107005, 50}});
    EXPECT_EQ(window->getEnemyTotal(), 3620);
    EXPECT_EQ(text(window, "m_soldierText"), "Strength 3620");
    // A record with count 0 hides its own slot and the later ones do not move up: 2500 stays in
    // slot 3. The slot text groups thousands with a comma, while the total line does not.
    const bool shown[] = {true, false, true, true};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(find(window, "m_army" + std::to_string(k + 1))->isVisible(), shown[k]) << k;
    }
    EXPECT_EQ(text(window, "m_numTxt3"), "2,500");
    // A later reply fills the slots afresh: no sprites pile up and a hidden slot can show again.
    postPoints({kOwn}, {{107000, 5}, {107001, 6}});
    EXPECT_TRUE(find(window, "m_army2")->isVisible());
    EXPECT_FALSE(find(window, "m_army3")->isVisible());
    EXPECT_EQ(find(window, "m_armyIcon1")->getChildren().size(), 1U);
}

TEST_F(FortTest, AHeldFortressWithoutAPointShowsNoArmyAndWatchingNothingDoesNothing)
{
    UnionFortWindow* window = open();
    window->onWatchClick();
    // The one view on the stack is the fortress page itself.
    EXPECT_EQ(popups().getCurrViewCount(), 1) << "no fortress to describe";
    postPoints({kOwn}, {}, false);
    EXPECT_EQ(window->getOwnFortress(), 0);
    EXPECT_EQ(window->getEnemyTotal(), 0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(find(window, "m_army" + std::to_string(k))->isVisible());
    }
    const size_t asked = pointRequests();
    // The clock moves on while the tick passes no elapsed time; a count-down running towards a
    // missing time would find it already over and ask again.
    clock().advance(5);
    window->tick(0);
    EXPECT_EQ(pointRequests(), asked) << "no count-down without a time";
}

TEST_F(FortTest, TheRewardListFollowsEveryReplyWhateverItsResultCode)
{
    UnionFortWindow* fort = open();
    postReward(RewardOp::State, {0, 3600});
    EXPECT_TRUE(find(fort, "m_rewardNode")->isVisible());
    // The dialog is created only after the page has had a reward reply, and from then on one
    // posted notice reaches both windows.
    UnionRewardWindow* window = UnionRewardWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    postReward(RewardOp::State, {0, 3600, 7200});
    EXPECT_EQ(window->getRewardCount(), 3U);
    window->onReceiveClick();
    // The reply carries a result code other than zero along with the one box left. The list still
    // shrinks from three to one and no hint appears.
    postReward(RewardOp::Claim, {3600}, 1416);
    EXPECT_EQ(window->getRewardCount(), 1U);
    EXPECT_TRUE(hints().empty());

    window->onReceiveClick();
    postReward(RewardOp::Claim, {}, 1416);
    EXPECT_EQ(popups().getCurrentPopupView(), fort) << "a claim that leaves nothing closes the dialog";
    EXPECT_EQ(hints(), (std::vector<std::string>{"Collected"}));
    EXPECT_FALSE(find(fort, "m_rewardNode")->isVisible());
}

// The reward area stands as the layout has it until a reply decides; before one, a tap on it opens nothing.
TEST_F(FortTest, TheRewardAreaOpensTheRewardsOnlyAfterAReply)
{
    UnionFortWindow* fort = open();
    ASSERT_TRUE(find(fort, "m_rewardNode")->isVisible()) << "the layout shows it";
    auto* label = dynamic_cast<RVLabel*>(find(fort, "m_getdrewardText"));
    ASSERT_NE(label, nullptr);
    // The layout gives this label no text. Setting one gives it an extent, so that the middle of
    // its box is a point a tap can hit.
    label->setString("Rewards");
    const engine::Rect box = label->boundingBox();
    // boundingBox() is in the parent's coordinates, so the parent does the conversion to world
    // space.
    engine::Touch tap(1, label->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    // Sends the end of the touch only if its beginning was accepted, as touch dispatch does, and
    // returns the number of open popups afterwards.
    auto tapped = [&] {
        if (fort->onTouchBegan(&tap, nullptr)) {
            fort->onTouchEnded(&tap, nullptr);
        }
        return popups().getCurrViewCount();
    };
    const int before = popups().getCurrViewCount();
    EXPECT_EQ(tapped(), before) << "no reply yet: nothing to show";
    postReward(RewardOp::State, {0, 3600});
    EXPECT_EQ(tapped(), before + 1);
}

TEST_F(FortTest, ABoxWhoseEndHasPassedAsksOnceOnItsFirstFrame)
{
    UnionRewardWindow* window = UnionRewardWindow::create();
    ASSERT_NE(window, nullptr);
    popups().addPopupView(window, false, true, nullptr);
    auto rewardRequests = [&] {
        size_t count = 0;
        for (const testing_items::Queued& q : sent()) {
            count += q.id == kMessageId<DceReward> ? 1 : 0;
        }
        return count;
    };
    // Runs one scheduler pass with no elapsed time. What the rows see as time passing comes from
    // the fixture's clock alone.
    auto frame = [] { engine::Director::getInstance().getScheduler().update(0); };
    // Calling the present moment T, the boxes end at T - 10 and T + 2: one is over already, the
    // other is still running.
    postReward(RewardOp::State, {-10, 2});
    EXPECT_EQ(rewardRequests(), 0U) << "nothing before the rows' first frame";
    frame();
    EXPECT_EQ(rewardRequests(), 1U) << "an end already past asks on its first frame";
    frame();
    EXPECT_EQ(rewardRequests(), 1U) << "and then stops counting";
    clock().advance(3);
    frame();
    frame();
    EXPECT_EQ(rewardRequests(), 2U) << "the other row asks once at its end";
    // The answer shows the same ended boxes again: they do not ask a second time.
    postReward(RewardOp::State, {-13, -1});
    frame();
    EXPECT_EQ(rewardRequests(), 2U);

    // Two rows ending at the same time each ask once.
    postReward(RewardOp::State, {-20, -20});
    frame();
    EXPECT_EQ(rewardRequests(), 4U) << "one request for each row";
    postReward(RewardOp::State, {-20, -20});
    frame();
    EXPECT_EQ(rewardRequests(), 4U);
}

} // namespace
