// The country banner choice on the built layouts: the banners offered, the grid's rows, the mark that follows the
// last pick, the change button, and the confirmation that only waits.
#include "../RequestFixture.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/chat/ChangeFlagWindow.h"

#include "engine/base/String.h"

#include <algorithm>
#include <string>

namespace testing_popup {
namespace {

// Opens the real window as a popup and plays the part of the player through the notification a
// banner cell sends, so window and cells are tested together without touch events.
class ChangeFlagWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
    }

    // Returns the window after it is on show. The null check is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    ChangeFlagWindow* open()
    {
        ChangeFlagWindow* window = ChangeFlagWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        return window;
    }

    static bool offers(const ChangeFlagWindow* window, const std::string& code)
    {
        const auto& list = window->getFlagList();
        return std::find(list.begin(), list.end(), code) != list.end();
    }

    // Sends the pick with the country code as its object, so one call reaches the window, which
    // stores the choice, and the cells, which set or drop their mark.
    static void pick(const std::string& code)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            CountryFlagCell::kPickNotice, engine::String::create(code));
    }
};

// The banner in question is "TW". It is missing only when the country is "CN" and the switch is
// off, which gives 83 banners; either condition alone leaves all 84.
TEST_F(ChangeFlagWindowTest, OneBannerIsHeldBackOnlyWhereTheConfigurationSaysSo)
{
    struct Case {
        const char* country;
        bool switchOn;
        size_t count;
    };
    for (const Case c : {Case{"CN", false, 83}, Case{"CN", true, 84}, Case{"FR", false, 84}}) {
        // Country and switch are set before open(), and every case gets a window of its own, so
        // each list is built under the settings it is checked against.
        WorldData::shared()->playerInfo.regCountry = c.country;
        WorldData::shared()->isFlagChoiceOn = c.switchOn;
        ChangeFlagWindow* window = open();
        EXPECT_EQ(window->getFlagList().size(), c.count) << c.country << c.switchOn;
        EXPECT_EQ(offers(window, "TW"), c.count == 84) << c.country << c.switchOn;
        popups().removeAllPopupView();
    }
    WorldData::shared()->playerInfo.regCountry = "FR";
    ChangeFlagWindow* window = open();
    // 84 banners in 21 rows, which is four to a row.
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 21U);
}

TEST_F(ChangeFlagWindowTest, TheMarkFollowsTheLastPickAndTheButtonWaitsForOne)
{
    ChangeFlagWindow* window = open();
    EXPECT_FALSE(window->getChangeButton()->isEnabled());
    // Two cells made by hand instead of taken from the table, so both are at hand whatever the
    // table shows. Picking "JP" second proves that a cell also drops its mark when another code is
    // sent.
    CountryFlagCell* first = CountryFlagCell::create("US", nullptr);
    CountryFlagCell* second = CountryFlagCell::create("JP", nullptr);
    window->addChild(first);
    window->addChild(second);
    pick("US");
    EXPECT_TRUE(first->isMarked());
    EXPECT_FALSE(second->isMarked());
    EXPECT_EQ(window->getSelectedFlag(), "US");
    EXPECT_TRUE(window->getChangeButton()->isEnabled());
    pick("JP");
    EXPECT_FALSE(first->isMarked());
    EXPECT_TRUE(second->isMarked());
    EXPECT_EQ(window->getSelectedFlag(), "JP");
}

TEST_F(ChangeFlagWindowTest, ConfirmingOnlyShowsTheWaitingPanel)
{
    ChangeFlagWindow* window = open();
    pick("US");
    window->confirmFun();
    EXPECT_TRUE(MainManagerController::getInstance()->hasWaitingPanel());
    EXPECT_EQ(window->getSelectedFlag(), "US");
    // The controller is shared, and confirming leaves its panel up, so the test takes it down
    // itself.
    MainManagerController::getInstance()->removeWaitingPanel();
}

} // namespace
} // namespace testing_popup
