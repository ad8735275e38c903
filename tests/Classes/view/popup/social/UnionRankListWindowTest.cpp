// The leaderboards page on its built layouts: a touch on a row that moved 20 points still opens the ranking, one that
// moved 21 on either axis is a drag; the alliance rows at the list's end open their rankings, and the rows answer again
// once the player comes back from one.
#include "../RequestFixture.h"

#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "view/popup/alliance/PlayerRankListWindow.h"
#include "view/popup/alliance/UnionRankWindow.h"
#include "view/popup/social/UnionRankListWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/support/GLFixture.h"
#include "engine/widgets/ScrollView.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

AllRankListSmallCell* rowOfKind(engine::Node* root, int kind)
{
    for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* row = dynamic_cast<AllRankListSmallCell*>(child); row && row->kind() == kind) {
            return row;
        }
        if (AllRankListSmallCell* found = rowOfKind(child, kind)) {
            return found;
        }
    }
    return nullptr;
}

engine::Node* named(engine::Node* root, const std::string& name)
{
    for (engine::Node* child : root ? root->getChildren() : std::vector<engine::Node*>{}) {
        if (child->getName() == name) {
            return child;
        }
        if (engine::Node* found = named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class UnionRankListWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
    }

    void TearDown() override
    {
        popups().removeAllPopupView();
        RequestTest::TearDown();
        // The director has let go of the view by now.
        m_screen.reset();
    }

    void useScreen(int height)
    {
        auto screen = std::make_unique<engine::test::OffscreenView>(640, height);
        ASSERT_TRUE(screen->isReady());
        engine::Director::getInstance().setOpenGLView(screen.get());
        m_screen = std::move(screen);
    }

    /// The kinds of the rows whose whole touch area the list shows now.
    static std::set<int> wholeRows(UnionRankListWindow* window)
    {
        const engine::Rect view = window->scrollView()->getViewRect();
        std::set<int> kinds;
        for (const int kind : {1, 2, 3, 4, 5, 20, 21}) {
            engine::Node* area = named(rowOfKind(window, kind), "m_cellBG");
            const engine::Size size = area->getContentSize();
            const engine::Vec2 low = area->convertToWorldSpace({0, 0});
            const engine::Vec2 high = area->convertToWorldSpace({size.width, size.height});
            if (low.y >= view.getMinY() - 0.5F && high.y <= view.getMaxY() + 0.5F) {
                kinds.insert(kind);
            }
        }
        return kinds;
    }

    std::unique_ptr<engine::test::OffscreenView> m_screen;

    UnionRankListWindow* open()
    {
        UnionRankListWindow* window = UnionRankListWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        return window;
    }

    /// Where on the screen the middle of a row's touch area lies.
    static engine::Vec2 middleOf(AllRankListSmallCell* row)
    {
        engine::Node* area = named(row, "m_cellBG");
        const engine::Size size = area->getContentSize();
        return area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    /// A ranking waits for the server under the shared waiting panel, which swallows every touch; no server answers
    /// here, so the answer's end of the wait is played, or the page that comes back would never get a tap.
    static void answered()
    {
        ASSERT_TRUE(MainManagerController::getInstance()->hasWaitingPanel());
        MainManagerController::getInstance()->removeWaitingPanel();
    }

    /// Drags the list up by a finger's way, a few steps at a time, and lets it come to rest.
    void scrollUp(float by)
    {
        const engine::Vec2 from = centre();
        down(from);
        for (int step = 1; step <= 8; ++step) {
            move(from + engine::Vec2(0, by * static_cast<float>(step) / 8));
        }
        up(from + engine::Vec2(0, by));
        run(1.0F);
    }

    void press(AllRankListSmallCell* row, engine::Vec2 moved)
    {
        const engine::Vec2 at = middleOf(row);
        down(at);
        up(at + moved);
        run(0.1F);
    }
};

TEST_F(UnionRankListWindowTest, EveryRowCanBeScrolledWhollyIntoViewOnShortAndTallScreens)
{
    for (const int height : {852, 1136, 1386}) {
        SCOPED_TRACE(height);
        useScreen(height);
        UnionRankListWindow* window = open();
        std::set<int> seen = wholeRows(window);
        EXPECT_TRUE(seen.contains(1)) << "the page opens on its first row";
        scrollUp(900);
        const std::set<int> end = wholeRows(window);
        seen.insert(end.begin(), end.end());
        scrollUp(-900);
        const std::set<int> back = wholeRows(window);
        EXPECT_TRUE(back.contains(1)) << "a drag back brings the first row again";
        seen.insert(back.begin(), back.end());
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 20, 21}));
        popups().removeAllPopupView();
        run(0.1F);
    }
}

TEST_F(UnionRankListWindowTest, ATapOpensTheRankingAndADragOfMoreThanTwentyPointsNothing)
{
    UnionRankListWindow* window = open();
    const engine::Vec2 drags[] = {{21, 0}, {0, -21}};
    for (const engine::Vec2 moved : drags) {
        press(rowOfKind(window, 1), moved);
        EXPECT_EQ(popups().getCurrentPopupView(), window) << moved.x << "," << moved.y;
    }

    press(rowOfKind(window, 1), {20, -20});
    auto* players = dynamic_cast<PlayerRankListWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->getKind(), 1);
}

TEST_F(UnionRankListWindowTest, TheAllianceRowsOpenTheirRankingsAtTheListsEndAndRowsAnswerAgainAfterGoingBack)
{
    UnionRankListWindow* window = open();
    scrollUp(900);
    const struct {
        int row;
        int ranking;
    } alliances[] = {{20, 1}, {21, 2}};
    for (const auto& alliance : alliances) {
        const engine::Vec2 at = middleOf(rowOfKind(window, alliance.row));
        EXPECT_GT(at.y, 0) << "row " << alliance.row << " is on the screen";
        EXPECT_LT(at.y, engine::Director::getInstance().getWinSize().height) << "row " << alliance.row;
        press(rowOfKind(window, alliance.row), {});
        auto* ranking = dynamic_cast<UnionRankWindow*>(popups().getCurrentPopupView());
        ASSERT_NE(ranking, nullptr) << "row " << alliance.row;
        EXPECT_EQ(ranking->getKind(), alliance.ranking);
        answered();
        popups().goBackPopupView(ranking);
        run(0.1F);
        ASSERT_EQ(popups().getCurrentPopupView(), window) << "row " << alliance.row;
    }

    // Back on the page, a player row opens its ranking again, and so does the same row a second time.
    for (int round = 0; round < 2; ++round) {
        press(rowOfKind(window, 5), {});
        auto* players = dynamic_cast<PlayerRankListWindow*>(popups().getCurrentPopupView());
        ASSERT_NE(players, nullptr) << "round " << round;
        EXPECT_EQ(players->getKind(), 5);
        answered();
        popups().goBackPopupView(players);
        run(0.1F);
        ASSERT_EQ(popups().getCurrentPopupView(), window) << "round " << round;
    }
}

} // namespace
} // namespace testing_popup
