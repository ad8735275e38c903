// The HUD's login-reward button in the veteran's city, on the shortest screen the game is laid out for: it stands
// under the advisor, clear of the side icons and of the build queue's tabs, and a tap on it opens the lottery over
// the city.
#include "journeys/CityTaps.h"

#include "view/hud/UIMainScence.h"
#include "view/popup/mission/LoginRewardWindow.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace journey {
namespace {

// Enters the veteran's city on a fixed small screen, compares the button's box with those of its
// HUD neighbours, then taps the button and looks for the lottery on the running scene. Boxes are
// compared in world coordinates because the nodes have different parents. The layout has to be
// measured before the tap, while the city's HUD is still what the player sees.
class LoginRewardJourney : public CityTapsJourney {
protected:
    LoginRewardJourney() : CityTapsJourney("veteran", "Lottery") {}

    void SetUp() override
    {
        // Set before the base SetUp, so the start-up there already finds this size.
        options.width = 640;
        options.height = 852;
        CityTapsJourney::SetUp();
    }

    static engine::Rect screenBox(const engine::Node& node)
    {
        // Both corners are converted, so scaling by a parent is included: a node 100 wide under a
        // parent scaled to 0.5 gives a box 50 wide.
        const engine::Size size = node.getContentSize();
        const engine::Vec2 low = node.convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 high = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
    }

    /// Shown, its parents too.
    static bool onScreen(const engine::Node* node)
    {
        // A null node skips the loop and counts as shown, so callers check for null first.
        for (; node != nullptr; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(LoginRewardJourney, TheButtonStandsClearOfItsNeighboursAndOpensTheLottery)
{
    enterCity();
    UIMainScence* hud = UIMainScence::getInstance();
    ASSERT_NE(hud, nullptr);
    engine::Node* button = player().find("UIMainScence/m_loginRewardBtn");
    ASSERT_NE(button, nullptr) << "the HUD has a login-reward button";
    ASSERT_TRUE(onScreen(button));

    const engine::Rect box = screenBox(*button);
    std::vector<engine::Node*> neighbours{hud->m_advise.getObject(),     hud->m_timeRewardNode.getObject(),
                                          hud->m_noticeNode.getObject(), hud->m_inUiTitle.getObject(),
                                          hud->m_fireNode.getObject(),   hud->m_watchNode.getObject()};
    if (engine::Node* queue = player().find("MainUIQueueWindow")) {
        // The parts go in one by one, so empty space between them does not count as occupied.
        for (engine::Node* part : queue->getChildren()) {
            neighbours.push_back(part);
        }
    }
    for (engine::Node* other : neighbours) {
        // Absent, hidden and zero-width nodes cover nothing and are passed over.
        if (other && onScreen(other) && other->getContentSize().width > 0) {
            EXPECT_FALSE(box.intersectsRect(screenBox(*other))) << other->getName() << " under the lottery button";
        }
    }
    shot("lottery-button");

    ASSERT_TRUE(player().tap("UIMainScence/m_loginRewardBtn"));
    ASSERT_TRUE(player().waitFor("LoginRewardWindow/m_btnLottery", kWindowSeconds));
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<LoginRewardWindow*>(scene->getChildByTag(LoginRewardWindow::kTag)), nullptr)
        << "the lottery stands on the running scene";
    shot("lottery");
}

} // namespace
} // namespace journey
