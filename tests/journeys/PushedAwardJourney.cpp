// The activity awards that wait for the veteran, by taps on the HUD's award button. The button stands among the
// event icons with the number of awards waiting, clear of its neighbours on the shortest screen; its page shows
// the award's title and rewards, collecting tells the player what the award gave and the next award follows, and the
// button leaves with the last award. Collecting is the client's own affair: it asks the server nothing.
#include "journeys/CityTaps.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/event/GCMAwardController.h"
#include "view/guiExt/BoxBase.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/mission/GCMAwardWindow.h"

#include "sandbox/Server.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace journey {
namespace {

class PushedAwardJourney : public CityTapsJourney {
protected:
    PushedAwardJourney() : CityTapsJourney("veteran", "Awarded") {}

    void SetUp() override
    {
        // The shortest screen the game is laid out for, where the right side's icons stand closest.
        options.width = 640;
        options.height = 852;
        CityTapsJourney::SetUp();
    }

    static engine::Rect screenBox(const engine::Node& node)
    {
        const engine::Size size = node.getContentSize();
        const engine::Vec2 low = node.convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
    }

    /// Shown, its parents too.
    static bool onScreen(const engine::Node* node)
    {
        for (; node != nullptr; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }

    GCMAwardWindow* window() { return dynamic_cast<GCMAwardWindow*>(player().find("GCMAwardWindow")); }

    std::string panelText()
    {
        auto* panel = dynamic_cast<YesNoPanel*>(player().find("YesNoPanel"));
        return panel && panel->getMessageLabel() ? panel->getMessageLabel()->getString() : std::string();
    }

    /// The kinds of request that the sandbox has received.
    std::set<uint16_t> requestKinds()
    {
        std::set<uint16_t> kinds;
        for (const sandbox::WireEvent& event : server().wire()) {
            if (event.kind == sandbox::WireEvent::Kind::Request) {
                kinds.insert(event.id);
            }
        }
        return kinds;
    }
};

TEST_F(PushedAwardJourney, TheVeteranCollectsEachAwardAndTheButtonLeavesWithTheLast)
{
    enterCity();
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(GCMAwardController::getInstance()->pendingAwards.size(), 2U) << "the veteran's two awards";
    ASSERT_TRUE(onScreen(hud->m_GCMRewardNode)) << "the award button shows while awards wait";
    EXPECT_EQ(hud->m_GCMRewardNum->getString(), "2");

    // Clear of every event icon and side button that shows beside it.
    const engine::Rect button = screenBox(*hud->m_GCMRewardNode);
    std::vector<engine::Node*> neighbours{hud->m_timeRewardNode.getObject(),    hud->m_repayNode.getObject(),
                                          hud->m_activityEntryNode.getObject(), hud->m_advise.getObject(),
                                          hud->m_noticeNode.getObject(),        hud->m_inUiTitle.getObject()};
    if (hud->m_activityVBox) {
        for (engine::Node* box : hud->m_activityVBox->getChildren()) {
            for (engine::Node* part : box->getChildren()) {
                neighbours.push_back(part);
            }
        }
    }
    for (engine::Node* other : neighbours) {
        if (other && onScreen(other) && other->getContentSize().width > 0) {
            EXPECT_FALSE(button.intersectsRect(screenBox(*other))) << other->getName() << " under the award button";
        }
    }
    shot("award-button");

    ASSERT_TRUE(player().tap("UIMainScence/m_GCMRewardBtn"));
    ASSERT_TRUE(player().waitFor("GCMAwardWindow/m_rewardBtn", kWindowSeconds));
    GCMAwardWindow* awards = window();
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(awards->getActId(), "harvest-festival");
    EXPECT_NE(player().find("GCMAwardWindow/m_rewardTitle"), nullptr);
    EXPECT_EQ(dynamic_cast<RVLabel*>(player().find("GCMAwardWindow/m_rewardTitle"))->getString(), "Harvest Festival");
    EXPECT_EQ(awards->getRewardNode()->getChildrenCount(), 2U) << "a cell for the gold and one for the iron";
    shot("award-page");

    const std::set<uint16_t> before = requestKinds();
    ASSERT_TRUE(player().tap("GCMAwardWindow/m_rewardBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(panelText(), "  gold+ 200  iron+ 5000") << "what the award gave";
    EXPECT_EQ(GCMAwardController::getInstance()->pendingAwards.size(), 1U);
    EXPECT_EQ(hud->m_GCMRewardNum->getString(), "1");
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    ASSERT_TRUE(player().runUntil([&] { return player().find("YesNoPanel") == nullptr; }, kWindowSeconds));
    ASSERT_EQ(window(), awards) << "the window stays for the award left";
    EXPECT_EQ(awards->getActId(), "tourney-champion");

    ASSERT_TRUE(player().tap("GCMAwardWindow/m_rewardBtn"));
    ASSERT_TRUE(player().waitFor("YesNoPanel/m_btnOk", kWindowSeconds));
    EXPECT_EQ(panelText(), "  gold+ 500");
    EXPECT_TRUE(player().runUntil([&] { return window() == nullptr; }, kWindowSeconds)) << "the last award closes it";
    ASSERT_TRUE(player().tap("YesNoPanel/m_btnOk"));
    player().wait(1);
    EXPECT_TRUE(GCMAwardController::getInstance()->pendingAwards.empty());
    EXPECT_FALSE(onScreen(hud->m_GCMRewardNode)) << "no award waits, no button";
    EXPECT_EQ(requestKinds(), before) << "collecting asks the server nothing";
}

} // namespace
} // namespace journey
