// The share dialog on its built layout: the fixed reward, the cells of a longer list centred on their holder, the
// reward button that does nothing, and the feed's answers (only a posted share closes it, and only while it shows).
#include "../RequestFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "view/popup/social/ShareWindow.h"

#include "engine/base/Integer.h"
#include "engine/widgets/ControlButton.h"

#include <vector>

namespace testing_popup {
namespace {

class ShareWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
    }

    ShareWindow* open()
    {
        ShareWindow* window = ShareWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        return window;
    }

    static void feedAnswers(int result)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "MFBFeedDialogResult", engine::Integer::create(result));
    }

    bool isOpen(BasePopWindow* window) { return popups().getCurrentPopupView() == window; }
};

TEST_F(ShareWindowTest, TheFixedRewardIsOneCellAtTheHoldersOrigin)
{
    ShareWindow* window = open();
    ASSERT_EQ(window->rewardNode()->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(window->rewardNode()->getChildren()[0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(window->rewardNode()->getPositionX(), 0);
}

TEST_F(ShareWindowTest, ListedKindsMakeCellsAPitchApartCentredAndOthersNone)
{
    ShareWindow* window = open();
    window->showRewards("gold,0,50|stone,0,9|wood,0,300|iron,0,20");
    std::vector<float> places;
    for (engine::Node* cell : window->rewardNode()->getChildren()) {
        places.push_back(cell->getPositionX());
    }
    EXPECT_EQ(places, (std::vector<float>{0, 120, 240}));
    EXPECT_FLOAT_EQ(window->rewardNode()->getPositionX(), -120);
}

TEST_F(ShareWindowTest, OnlyAPostedShareClosesItAndOnlyWhileItShows)
{
    ShareWindow* window = open();
    window->onShareRewardClick(nullptr, engine::ControlEvent::TouchUpInside);
    window->onShareRewardClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_TRUE(isOpen(window));
    for (const int result : {0, 2, 3}) {
        feedAnswers(result);
        EXPECT_TRUE(isOpen(window)) << result;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("MFBFeedDialogResult");
    EXPECT_TRUE(isOpen(window));
    feedAnswers(1);
    EXPECT_FALSE(isOpen(window));

    // A share window that is not on the screen leaves the window that is alone.
    auto* other = TestWindow::create();
    popups().addPopupView(other, false, true, nullptr);
    engine::RefPtr<ShareWindow> unshown(ShareWindow::create());
    posted.clear();
    feedAnswers(1);
    EXPECT_EQ(popups().getCurrentPopupView(), other);
    EXPECT_EQ(popups().getCurrViewCount(), 1);
    EXPECT_EQ(posted, std::vector<std::string>{}) << "no window went";
}

} // namespace
} // namespace testing_popup
