// The chat block list on its built layouts: a row's name with and without a tag, its portrait and power, the unblock
// request (sent every time, changing nothing until the answer), the reload on the server's notice, and a list that
// the login has not filled yet.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "view/popup/social/ShieldUnlockPopUpWindow.h"

#include "DceBanUserChat.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Fills the shared block list, opens the window over it and checks the rows by looking up named
// nodes inside them. The order matters: entries and the loaded flag are set before open, and later
// changes to the list show only after the "refreshShieldPanel" notice. This search goes depth
// first, testing a child before its own descendants, and returns the first match. It does not test
// the root itself, and a null root gives null, so a lookup in a missing row ends in a failed
// comparison when passed on to textOf.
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

std::string textOf(engine::Node* node)
{
    auto* label = dynamic_cast<RVLabel*>(node);
    return label ? label->getString() : "<none>";
}

class ShieldUnlockTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
    }

    // Adds one entry with every value as a string, the power included. It leaves the loaded flag
    // alone, so each test decides whether the list counts as filled.
    static void block(const std::string& uid, const std::string& name, const std::string& abbr, const std::string& pic,
                      int power)
    {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(uid), "uid");
        entry->setObject(engine::String::create(name), "name");
        entry->setObject(engine::String::create(abbr), "abbr");
        entry->setObject(engine::String::create(pic), "pic");
        entry->setObject(engine::String::create(std::to_string(power)), "power");
        WorldData::shared()->chatBlockList.plusToList(entry);
    }

    ShieldUnlockPopUpWindow* open()
    {
        ShieldUnlockPopUpWindow* window = ShieldUnlockPopUpWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Finds the row whether it is a child of the table's cell or the cell itself. With no cell at
    // the index the loop is empty and the cast of null gives null, which the tests use as proof
    // that a row is absent.
    static ShieldUnlockCellsWindow* row(ShieldUnlockPopUpWindow* window, unsigned index)
    {
        engine::TableViewCell* cell = window->table()->cellAtIndex(index);
        for (engine::Node* child : cell ? cell->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* found = dynamic_cast<ShieldUnlockCellsWindow*>(child)) {
                return found;
            }
        }
        return dynamic_cast<ShieldUnlockCellsWindow*>(cell);
    }
};

TEST_F(ShieldUnlockTest, ARowShowsTheTagInParenthesesThePortraitAndThePowerWithCommas)
{
    block("201", "Bertrand", "IRN", "portrait015", 1284730);
    block("202", "Maude", "", "", 912);
    // Without the flag the window would open with no rows, as the last test shows.
    WorldData::shared()->chatBlockList.loaded = true;
    // The portraits' sheet, which the game loads at start.
    RVReloadRes::do_resource_by_zpv_common_index(1, true);
    // Opened after the sheet is loaded, so that the portrait frames exist when the rows are built.
    ShieldUnlockPopUpWindow* window = open();
    ASSERT_EQ(window->numberOfCellsInTableView(window->table()), 2u);
    ShieldUnlockCellsWindow* tagged = row(window, 0);
    ShieldUnlockCellsWindow* bare = row(window, 1);
    ASSERT_NE(tagged, nullptr);
    ASSERT_NE(bare, nullptr);
    // The parentheses belong to the tag: an empty abbr gives the bare name "Maude", with no empty
    // pair in front. Likewise 1284730 gains two commas, while 912 has too few digits for one.
    EXPECT_EQ(textOf(named(tagged, "m_nameText")), "(IRN) Bertrand");
    EXPECT_EQ(textOf(named(tagged, "m_powerText")), "1,284,730");
    EXPECT_EQ(textOf(named(bare, "m_nameText")), "Maude");
    EXPECT_EQ(textOf(named(bare, "m_powerText")), "912");
    // Each row shows its own portrait; one without a picture shows the common one.
    for (const auto& [cell, frame] : {std::pair{tagged, "portrait015.png"}, std::pair{bare, "portrait044.png"}}) {
        engine::Node* portraits = named(cell, "m_picContainer");
        ASSERT_EQ(portraits->getChildrenCount(), 1u) << frame;
        auto* portrait = dynamic_cast<engine::Sprite*>(portraits->getChildren()[0]);
        ASSERT_NE(portrait, nullptr);
        // Checked first, so a sheet that failed to load is reported as a missing frame and null is
        // not passed to the comparison below.
        ASSERT_NE(RVReloadRes::get_sf(frame), nullptr) << frame;
        EXPECT_TRUE(portrait->isFrameDisplayed(RVReloadRes::get_sf(frame))) << frame;
        EXPECT_FLOAT_EQ(portrait->getScale(), 0.8F);
    }
    // Unloaded only after the frames have been compared, since the loop still looks them up by
    // name.
    RVReloadRes::do_resource_by_zpv_common_index(1, false);
    auto* unblock = dynamic_cast<engine::ControlButton*>(named(bare, "m_unBlockBtn"));
    EXPECT_EQ(unblock->getTitleForState(engine::ControlState::Normal),
              RegionalController::shared()->getLangForKey("110701"));
    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end and
    // yields no cell.
    EXPECT_EQ(window->gridAtIndex(window->table(), 2), nullptr);
}

TEST_F(ShieldUnlockTest, UnblockingAsksEachTimeAndTheRowGoesOnlyWithTheServersNotice)
{
    block("201", "Bertrand", "IRN", "portrait015", 10);
    block("202", "Maude", "", "", 20);
    WorldData::shared()->chatBlockList.loaded = true;
    ShieldUnlockPopUpWindow* window = open();
    // The second row is used so that "202" in the requests proves the button reads its own row's
    // record and not the first entry.
    ShieldUnlockCellsWindow* second = row(window, 1);
    ASSERT_NE(second, nullptr);
    auto* unblock = dynamic_cast<engine::ControlButton*>(named(second, "m_unBlockBtn"));
    unblock->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    unblock->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    const std::vector<DceBanUserChat> requests = sent<DceBanUserChat>();
    ASSERT_EQ(requests.size(), 2u);
    for (const DceBanUserChat& request : requests) {
        EXPECT_EQ(request.type(), BanChatOp::Unblock);
        EXPECT_EQ(request.taruid(), "202");
    }
    // Two requests have gone out, yet both rows remain: sending does not touch the local list.
    EXPECT_EQ(window->numberOfCellsInTableView(window->table()), 2u);

    // Stands in for the server's answer: the entry leaves the list first, and the notice then
    // makes the window read the list again.
    WorldData::shared()->chatBlockList.removeFromList("202");
    // The row keeps its record alive until the reload gives it another.
    EXPECT_EQ(second->record()->uid, "202");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("refreshShieldPanel");
    EXPECT_EQ(row(window, 1), nullptr);
    EXPECT_EQ(textOf(named(row(window, 0), "m_nameText")), "(IRN) Bertrand");
}

TEST_F(ShieldUnlockTest, ANotYetLoadedListStaysEmptyUntilTheNotice)
{
    block("201", "Bertrand", "", "", 10);
    WorldData::shared()->chatBlockList.loaded = false;
    ShieldUnlockPopUpWindow* window = open();
    // The list already holds an entry, so it is the flag that keeps the row away.
    EXPECT_EQ(row(window, 0), nullptr);
    // The flag is not set to true here, so the notice alone is enough to bring the row in.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("refreshShieldPanel");
    EXPECT_NE(row(window, 0), nullptr);
}

} // namespace
} // namespace testing_popup
