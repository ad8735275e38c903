// The action panel on a ranking member, built on its layout as its opener would build it: it is never made by its
// own factory; the expel button only for an officer above the member; the stack's place; the block button's title
// and answer; and what expelling sends.
#include "../RequestFixture.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "model/ChatThereuponInfo.h"
#include "model/PlayerRankDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/player/PlayerInfoBtnWindow.h"

#include "DceAllianceOpt.pb.h"
#include "DceChat.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

std::string title(engine::ControlButton* button)
{
    return button ? button->getTitleForState(engine::ControlState::Normal) : "<none>";
}

class PlayerInfoBtnWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // The expected titles come from getLangForKey, so the texts have to be loaded before a
        // panel is filled.
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.uid = "100";
        entry = unionDondateInfo::create();
        entry->name = "Harwick";
        entry->uid = "200";
        entry->rank = 2;
    }

    void TearDown() override
    {
        // The block list outlives a test because WorldData is shared: an entry left for "200"
        // would turn the next test's block button into unblock. Both steps run before the base
        // fixture is torn down.
        popups().removeAllPopupView();
        WorldData::shared()->chatBlockList.entries.clear();
        RequestTest::TearDown();
    }

    /// The panel as an opener builds it: the base's initialiser, then the layout.
    PlayerInfoBtnWindow* shownPanel()
    {
        // The qualified call runs the base initialiser itself, even where the panel overrides
        // init. The panel is made with new because create answers null, and autorelease then gives
        // up the reference that new holds.
        auto* panel = new PlayerInfoBtnWindow();
        EXPECT_TRUE(panel->BasePopWindow::init());
        panel->autorelease();
        loadLayoutFile("PlayerInfoBtnView", panel, panel);
        popups().addPopupView(panel, false, true, nullptr);
        return panel;
    }

    // Fires the button's own touch action, so the wiring from button to handler is tested too. A
    // null button fails the test, but the assertion returns from this helper only and the caller
    // carries on.
    static void press(engine::ControlButton* button)
    {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    }

    // True only for the window on top: a panel covered by a question counts as not open here.
    bool isOpen(BasePopWindow* window) { return popups().getCurrentPopupView() == window; }

    // The RefPtr keeps the record alive from SetUp through the test body, where the rank cases
    // change it in place.
    engine::RefPtr<unionDondateInfo> entry;
};

TEST_F(PlayerInfoBtnWindowTest, ItsOwnFactoryNeverMakesAPanel)
{
    EXPECT_EQ(PlayerInfoBtnWindow::create(""), nullptr);
    EXPECT_EQ(PlayerInfoBtnWindow::create("200"), nullptr);
}

TEST_F(PlayerInfoBtnWindowTest, OnlyAnOfficerAboveTheMemberMayExpelAndTheStackSitsByItsHeight)
{
    struct Case {
        int ownRank;
        int entryRank;
        bool expels;
        float stackY;
    };
    // Expelling takes a rank of at least 4 that is also above the member's. 4 over 4 fails for
    // being equal, and 3 over 1 fails although it is higher, because 3 is no officer.
    for (const Case c :
         {Case{5, 4, true, 335}, Case{4, 4, false, 300}, Case{3, 1, false, 300}, Case{4, 3, true, 335}}) {
        WorldData::shared()->playerInfo.setAllianceRank(c.ownRank);
        entry->rank = c.entryRank;
        PlayerInfoBtnWindow* panel = shownPanel();
        panel->InitWindowBtns(entry);
        EXPECT_EQ(panel->kickOutButton() != nullptr, c.expels) << c.ownRank << " over " << c.entryRank;
        // The buttons are 70 apart and each one more lifts the stack by half of that: three
        // buttons give 300, and the fourth, expel, gives 335.
        EXPECT_FLOAT_EQ(panel->totalNode()->getPositionY(), c.stackY) << c.ownRank << " over " << c.entryRank;
        EXPECT_FLOAT_EQ(panel->mailButton()->getPositionY(), -30);
        EXPECT_FLOAT_EQ(panel->viewButton()->getPositionY(), -100);
        EXPECT_FLOAT_EQ(panel->blockButton()->getPositionY(), -170);
        if (c.expels) {
            EXPECT_FLOAT_EQ(panel->kickOutButton()->getPositionY(), -240);
            EXPECT_EQ(title(panel->kickOutButton()), RegionalController::shared()->getLangForKey("230317"));
        }
        // Each case needs a fresh panel, since the rank is set before the buttons are made.
        popups().removeAllPopupView();
    }
}

TEST_F(PlayerInfoBtnWindowTest, WithoutTheMailButtonTheTwoButtonsStandHigher)
{
    PlayerInfoBtnWindow* panel = shownPanel();
    // The last argument leaves out the mail button. The other two move up one place of 70, and the
    // stack drops by 35, from 300 to 265.
    panel->InitWindowCommonBtns("Harwick", "200", false);
    EXPECT_EQ(panel->mailButton(), nullptr);
    EXPECT_FLOAT_EQ(panel->viewButton()->getPositionY(), -30);
    EXPECT_FLOAT_EQ(panel->blockButton()->getPositionY(), -100);
    EXPECT_FLOAT_EQ(panel->totalNode()->getPositionY(), 265);
    EXPECT_EQ(title(panel->viewButton()), "View");
}

TEST_F(PlayerInfoBtnWindowTest, ABlockedPlayersButtonReadsUnblockAndOnlyCloses)
{
    engine::Dictionary* blocked = engine::Dictionary::create();
    // The entry carries a uid alone, which is enough for the list to recognise the player.
    blocked->setObject(engine::String::create("200"), "uid");
    WorldData::shared()->chatBlockList.plusToList(blocked);
    PlayerInfoBtnWindow* panel = shownPanel();
    panel->InitWindowBtns(entry);
    EXPECT_EQ(title(panel->blockButton()), RegionalController::shared()->getLangForKey("110701"));
    press(panel->blockButton());
    EXPECT_EQ(popups().getCurrViewCount(), 0);
    EXPECT_TRUE(WorldData::shared()->chatBlockList.isThereupon("200")) << "the player stays blocked";
}

TEST_F(PlayerInfoBtnWindowTest, BlockingAsksFirstAndTheYesOnlyClosesThePanel)
{
    PlayerInfoBtnWindow* panel = shownPanel();
    panel->InitWindowBtns(entry);
    EXPECT_EQ(title(panel->blockButton()), RegionalController::shared()->getLangForKey("100108"));
    press(panel->blockButton());
    auto* question = dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView());
    ASSERT_NE(question, nullptr);
    // The handler is called directly, so the question itself is not answered. isOpenView is used
    // below because isOpen would be false already, with the question on top.
    panel->onYesBlockHandler();
    EXPECT_FALSE(popups().isOpenView(panel)) << "the yes closes the panel";
    EXPECT_FALSE(WorldData::shared()->chatBlockList.isThereupon("200"));
    EXPECT_TRUE(sent<DceChat>().empty());
    EXPECT_TRUE(sent<DceAllianceOpt>().empty());
}

TEST_F(PlayerInfoBtnWindowTest, ExpellingSendsOneNoticeOneRequestAndOneChangeThenCloses)
{
    WorldData::shared()->playerInfo.setAllianceRank(5);
    PlayerInfoBtnWindow* panel = shownPanel();
    panel->InitWindowBtns(entry);
    std::vector<std::string> changed;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(
        this,
        [&changed](engine::Ref* object) {
            auto* uid = dynamic_cast<engine::String*>(object);
            changed.push_back(uid ? uid->getString() : "<none>");
        },
        "msg_alliance_data_change");
    panel->kickOutFunction();
    // Removed before the first ASSERT, which could otherwise leave early with the observer still
    // registered.
    bus->removeObserver(this, "msg_alliance_data_change");
    const std::vector<DceChat> lines = sent<DceChat>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type(), 2);
    EXPECT_EQ(lines[0].subtype(), 2);
    const std::vector<DceAllianceOpt> expels = sent<DceAllianceOpt>();
    ASSERT_EQ(expels.size(), 1u);
    EXPECT_EQ(expels[0].type(), AllianceOp::Expel);
    EXPECT_EQ(expels[0].taruserid(), "200");
    // The whole vector is compared, so a second notice or another uid would fail as well.
    EXPECT_EQ(changed, std::vector<std::string>{"200"});
    EXPECT_FALSE(isOpen(panel));
}

} // namespace
} // namespace testing_popup
