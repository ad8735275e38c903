// The leaderboards page on its built layouts: a touch on a row that moved 20 points still opens the ranking, one that
// moved 21 on either axis is a drag.
#include "../RequestFixture.h"

#include "controller/regional/RegionalController.h"
#include "view/popup/alliance/PlayerRankListWindow.h"
#include "view/popup/social/UnionRankListWindow.h"

#include "engine/scene/Scale9Sprite.h"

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
    }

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

    void press(AllRankListSmallCell* row, engine::Vec2 moved)
    {
        const engine::Vec2 at = middleOf(row);
        down(at);
        up(at + moved);
        run(0.1F);
    }
};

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

} // namespace
} // namespace testing_popup
