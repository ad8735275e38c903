// The veteran's grouped monster reports on the sandbox: once the mailbox has fetched them, the group shows its
// first twelve of thirty attacks and a load-more row; a pull past the end asks for the next page, which lands after
// the reports held; a tap on a monster's position from the city opens the world map there with every window closed.
// The record-based group list asks for its first page, which the mailbox keeps: nothing hands it to the list.
#include "journeys/VeteranCity.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/mail/MailNewManager.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/mail/MailMonsterListWindow.h"
#include "view/popup/mail/MailNewPopupWindow.h"
#include "view/popup/mail/MonsterMailCells.h"

#include "DceMailOpt.pb.h"
#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"
#include "engine/widgets/TableView.h"

#include <cmath>
#include <optional>
#include <string>

namespace journey {
namespace {

constexpr double kReplySeconds = 5;

class MailGroupJourney : public VeteranCityJourney {
protected:
    MailGroupJourney() : VeteranCityJourney("mailgroup") {}

    int count(int op) { return static_cast<int>(server().count<DceMailOpt>(op)); }

    /// The monster group of the mailbox, once the mailbox has fetched the reports' contents.
    MailFreakCellList* monsterGroup()
    {
        EXPECT_TRUE(player().tap("m_mailBG"));
        EXPECT_TRUE(player().waitFor("MailsPopUpWindow", kReplySeconds));
        MailFreakCellList* found = nullptr;
        EXPECT_TRUE(player().runUntil(
            [&] {
                for (const auto& [uid, mail] : WorldData::shared()->mails) {
                    auto* group = dynamic_cast<MailFreakCellList*>(mail.getObject());
                    if (group && group->monsterList && group->monsterList->count() > 0) {
                        found = group;
                    }
                }
                return found != nullptr;
            },
            kReplySeconds));
        return found;
    }

    MailMonsterListWindow* openGroup(MailFreakCellList* group)
    {
        PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailMonsterListWindow::create(group), true);
        EXPECT_TRUE(player().waitFor("MailMonsterListWindow", kReplySeconds));
        player().wait(1);
        return dynamic_cast<MailMonsterListWindow*>(player().find("MailMonsterListWindow"));
    }

    static engine::Vec2 middleOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(MailGroupJourney, TheMonsterGroupPagesByAPullPastTheEnd)
{
    ASSERT_NE(enterCity(), nullptr);
    MailFreakCellList* group = monsterGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->monsterList->count(), 12U);
    EXPECT_EQ(group->totalCount, 30);
    MailMonsterListWindow* window = openGroup(group);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->numberOfCellsInTableView(nullptr), 13U);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 12).height, 50);

    // To the end of the list, then past it.
    engine::TableView* table = window->getTableView();
    table->setContentOffset({0, 0}, false);
    player().wait(0.2);
    // The middle of the list's frame: the table's own size is that of all its rows.
    const engine::Vec2 centre = middleOf(table->getParent());
    const int before = count(14);
    // The sandbox's answer, which takes the spinner down, is held until the spinner has been seen.
    server().stall();
    player().drag(centre, centre + engine::Vec2(0, 260));
    EXPECT_TRUE(window->isSpinnerShown()) << "the pull past the end asks for the next page";
    server().resume();
    ASSERT_TRUE(player().runUntil([&] { return count(14) == before + 1; }, kReplySeconds));
    const std::optional<DceMailOpt> asked = server().last<DceMailOpt>(14);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->mailid(), std::stoi(group->uid));
    EXPECT_EQ(asked->page(), 2);
    EXPECT_EQ(asked->mailgroup(), 2);
    ASSERT_TRUE(player().runUntil([&] { return group->monsterList->count() == 22; }, kReplySeconds));
    EXPECT_TRUE(player().runUntil([&] { return !window->isSpinnerShown(); }, kReplySeconds));
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 23U);
    const auto* newest = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
    const auto* paged = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(12));
    EXPECT_GT(newest->createTime, paged->createTime) << "the older page goes after the reports held";

    // Leaving marks the group read.
    const int reads = count(23);
    PopupWindowManager::getInstance()->removeAllPopupView();
    EXPECT_TRUE(player().runUntil([&] { return count(23) == reads + 1; }, kReplySeconds));
    EXPECT_EQ(group->groupUnread, 0);
}

TEST_F(MailGroupJourney, AMonstersPositionOpensTheWorldMapThereWithEveryWindowClosed)
{
    ASSERT_NE(enterCity(), nullptr);
    MailFreakCellList* group = monsterGroup();
    ASSERT_NE(group, nullptr);
    MailMonsterListWindow* window = openGroup(group);
    ASSERT_NE(window, nullptr);
    auto* row = dynamic_cast<MonsterMailCell*>(window->getTableView()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    auto* view = row->getHolder()->getChildrenCount() > 0
                     ? dynamic_cast<MonsterMailView*>(row->getHolder()->getChildren().front())
                     : nullptr;
    ASSERT_NE(view, nullptr);
    const int32_t target = view->getEntry()->xy;
    const size_t areasBefore = server().count<DceWorldOpt>(WorldOp::LoadArea);
    player().tapAt(middleOf(view->getPosBG()));
    ASSERT_TRUE(player().runUntil(
        [] { return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld; }, kReplySeconds));
    EXPECT_EQ(player().find("MailMonsterListWindow"), nullptr) << "every window closed";
    EXPECT_EQ(player().find("MailsPopUpWindow"), nullptr);
    ASSERT_TRUE(player().runUntil([] { return GlobalPlatScene::instance() != nullptr; }, kReplySeconds));
    ASSERT_TRUE(
        player().runUntil([&] { return server().count<DceWorldOpt>(WorldOp::LoadArea) > areasBefore; }, kReplySeconds));
    player().wait(1);
    // The map is centred on the monster, not on the own city.
    const engine::Vec2 wanted = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(target));
    const engine::Vec2 shown = GlobalPlatScene::instance()->getWinCenterTilePoint();
    const engine::Vec2 home = WorldNewManager::getInstance()->selfPoint;
    EXPECT_LE(std::hypot(shown.x - wanted.x, shown.y - wanted.y), 1.5F) << shown.x << "," << shown.y;
    EXPECT_GT(std::hypot(shown.x - home.x, shown.y - home.y), 1.5F) << "not the own city";
}

TEST_F(MailGroupJourney, TheRecordBasedGroupListAsksForItsPageWhichTheMailboxKeeps)
{
    ASSERT_NE(enterCity(), nullptr);
    const int before = count(11);
    PopupWindowManager::getInstance()->addPopupInViewWithAnim(MailNewPopupWindow::create(1), true);
    ASSERT_TRUE(player().waitFor("MailNewPopupWindow", kReplySeconds));
    ASSERT_TRUE(player().runUntil([&] { return count(11) == before + 1; }, kReplySeconds));
    const std::optional<DceMailOpt> asked = server().last<DceMailOpt>(11);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->page(), 0);
    EXPECT_EQ(asked->mailgroup(), 1);
    auto* window = dynamic_cast<MailNewPopupWindow*>(player().find("MailNewPopupWindow"));
    ASSERT_NE(window, nullptr);
    // The reply lands: the mailbox takes the group's page and says so; nothing hands it to this list.
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    int pages = 0;
    bus->addObserver(
        this,
        [&](engine::Ref* object) {
            auto* page = dynamic_cast<engine::Dictionary*>(object);
            pages += page && page->valueForKey("group").getString() == "1" ? 1 : 0;
        },
        std::string(notice_mail::kListChange));
    const bool landed = player().runUntil([&] { return pages > 0; }, kReplySeconds);
    bus->removeObserver(this, std::string(notice_mail::kListChange));
    ASSERT_TRUE(landed) << "the group's page came back";
    EXPECT_FALSE(WorldData::shared()->mails.empty()) << "the mailbox holds the veteran's reports";
    player().wait(0.5);
    EXPECT_TRUE(window->getMailIds().empty());
}

} // namespace
} // namespace journey
