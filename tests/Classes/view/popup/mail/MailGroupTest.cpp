// The typed report lists on their built layouts: the rows and heights of the battle detail table, the reward grid
// and the figures of the monster report views, and the grouped monster list's paging, keep toggle, delete and read
// state on leaving.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"
#include "view/popup/mail/MailBattleDetailWindow.h"
#include "view/popup/mail/MailMonsterListWindow.h"
#include "view/popup/mail/MonsterMailCells.h"

#include "DceMailOpt.pb.h"
#include "ExMailData.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

class MailGroupTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
    }

    static std::string text(const char* key) { return RegionalController::shared()->getLangForKey(key); }

    static engine::Dictionary* dictOf(std::initializer_list<std::pair<const char*, std::string>> values)
    {
        auto* dict = engine::Dictionary::create();
        for (const auto& [key, value] : values) {
            dict->setObject(engine::String::create(value), key);
        }
        return dict;
    }

    static engine::Dictionary* troop(const std::string& armId, int num)
    {
        return dictOf({{"armId", armId}, {"num", std::to_string(num)}, {"dead", "1"}, {"kill", "2"}, {"hurt", "3"}});
    }

    static engine::Array* listOf(std::vector<engine::Ref*> items)
    {
        auto* list = engine::Array::create();
        for (engine::Ref* item : items) {
            list->addObject(item);
        }
        return list;
    }

    static std::vector<std::string> typesOf(engine::Array* rows)
    {
        std::vector<std::string> types;
        for (engine::Ref* row : *rows) {
            types.push_back(static_cast<engine::String*>(static_cast<engine::Dictionary*>(row)->objectForKey("type"))
                                ->getCString());
        }
        return types;
    }

    /// A grouped monster report of `held` attacks of the result `win` (1 won, 2 lost, other missed), each with
    /// `rewards` resource rewards, of `total` on the server.
    static MailFreakCellList* monsterGroup(int held, int total, int win = 1, int rewards = 1, int unread = 0)
    {
        ExMail mail;
        mail.set_id(7100);
        mail.set_type(mail_type::kMonsterGroup);
        mail.set_totalchatcnt(total);
        mail.set_unread(unread);
        for (int i = 0; i < held; ++i) {
            ExMail4MonsterContent& c = *mail.mutable_monstermail()->add_content();
            c.set_time(1000 + i);
            c.set_grid(30030);
            c.set_win(win);
            c.mutable_monrst()->set_monsterid(710001);
            for (int r = 0; r < rewards; ++r) {
                c.mutable_reward()->add_res(12000);
            }
        }
        auto* dict = engine::Dictionary::create();
        ReceiveUtil::parseMailInfo(mail, dict, true);
        MailFreakCellList* group = MailFreakCellList::create();
        group->analysis(dict);
        WorldData::shared()->mails[group->uid] = group;
        return group;
    }

    static std::vector<DceMailOpt> mailOps() { return sent<DceMailOpt>(); }
};

// --- the battle detail table -------------------------------------------------------------------------------------

TEST_F(MailGroupTest, BattleDetailRowsFollowTheReportAndHelpersStandWithoutTheirSide)
{
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    engine::RefPtr<MailBattleDetailWindow> empty = MailBattleDetailWindow::create(mail.get());
    EXPECT_EQ(typesOf(empty->getRows()), (std::vector<std::string>{"-1"}));
    EXPECT_EQ(MailBattleDetailWindow::rowHeight(static_cast<engine::Dictionary*>(empty->getRows()->objectAtIndex(0))),
              120);

    mail->atkHelpReport = listOf({dictOf({{"name", "Osric"}}), engine::String::create("not a helper")});
    mail->defReport = listOf({troop("107200", 10)});
    mail->defUser = dictOf({{"name", "Aldwin"}});
    mail->defGenKill = listOf({engine::String::create("3"), engine::String::create("4")});
    mail->defProtectActivate = true;
    WorldData::shared()->playerInfo.gmFlag = 0;
    engine::RefPtr<MailBattleDetailWindow> window = MailBattleDetailWindow::create(mail.get());
    EXPECT_EQ(typesOf(window->getRows()), (std::vector<std::string>{"-1", "1", "1", "2", "3", "4"}));
    auto* defender = static_cast<engine::Dictionary*>(window->getRows()->objectAtIndex(4));
    EXPECT_EQ(defender->objectForKey("mainGenKill"), nullptr) << "general kills show to game masters only";
    EXPECT_EQ(MailBattleDetailWindow::rowHeight(static_cast<engine::Dictionary*>(window->getRows()->objectAtIndex(2))),
              200)
        << "a helper that is no dictionary gives an empty block";

    WorldData::shared()->playerInfo.gmFlag = 1;
    mail->defFortLost = listOf({troop("107000", 1)});
    mail->defTowerKill = listOf({dictOf({{"level", "1"}, {"kill", "5"}}), dictOf({{"level", "2"}, {"kill", "6"}}),
                                 dictOf({{"level", "3"}, {"kill", "7"}})});
    mail->defReport = listOf({troop("107200", 10), troop("107201", 11)});
    window->getGenerateData();
    defender = static_cast<engine::Dictionary*>(window->getRows()->objectAtIndex(4));
    EXPECT_EQ(MailBattleDetailWindow::rowHeight(defender), 920);
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 6U);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 6).height, 0);
}

TEST_F(MailGroupTest, PlayerBlockStacksTowersFortsAndSortedTroopsAndResetsWhenReused)
{
    WorldData::shared()->playerInfo.gmFlag = 1;
    // Sort keys 5, 12, 5: placed C lowest, then A, then B.
    engine::Dictionary* block = dictOf({{"type", "3"}, {"palyerName", "Aldwin"}});
    block->setObject(listOf({troop("107205", 1), troop("107212", 2), troop("107305", 3)}), "armList");
    block->setObject(listOf({engine::String::create("3"), engine::String::create("4")}), "mainGenKill");
    engine::RefPtr<MailPlayerCell> cell = MailPlayerCell::create(block, true, false);
    ASSERT_NE(cell->getListNode(), nullptr);
    EXPECT_EQ(cell->getdh(), 360);
    EXPECT_EQ(cell->getBackground()->getContentSize().height, 560);
    EXPECT_EQ(cell->getTitleNode()->getPositionY(), 360);
    std::vector<std::pair<float, std::string>> lines;
    for (engine::Node* child : cell->getListNode()->getChildren()) {
        auto* line = static_cast<DetailBattleCell*>(child);
        lines.emplace_back(line->getPositionY(), line->getCountText()->getString());
    }
    EXPECT_EQ(lines, (std::vector<std::pair<float, std::string>>{{0, "3"}, {120, "1"}, {240, "2"}, {360, "~"}}));
    auto* kills = static_cast<DetailBattleCell*>(cell->getListNode()->getChildren().back());
    EXPECT_EQ(kills->getKillText()->getString(), "7");
    EXPECT_EQ(kills->getNameText()->getString(), text("3000004"));
    auto* troopLine = static_cast<DetailBattleCell*>(cell->getListNode()->getChildren().front());
    EXPECT_EQ(troopLine->getNameText()->getString(), "") << "the level numeral takes the name's place";
    EXPECT_TRUE(troopLine->getLevelNode()->isVisible());
    EXPECT_TRUE(cell->getDefenderMark()->isVisible());

    cell->setCellData(dictOf({{"type", "-1"}}), true, false);
    EXPECT_EQ(cell->getListNode()->getChildrenCount(), 0U);
    EXPECT_EQ(cell->getBackground()->getContentSize().height, 200);
    EXPECT_EQ(cell->getTitleNode()->getPositionY(), 0);
    EXPECT_TRUE(cell->getTipNode()->isVisible());

    cell->setCellData(dictOf({{"type", "0"}}), true, false);
    EXPECT_EQ(cell->getTitleText()->getColor(), (engine::Color3B{169, 21, 0}));
    cell->setCellData(dictOf({{"type", "2"}}), true, false);
    EXPECT_EQ(cell->getTitleText()->getColor(), (engine::Color3B{0, 26, 89}));

    cell->setCellData(dictOf({{"type", "1"}, {"palyerName", "Nobody"}}), true, false);
    EXPECT_EQ(cell->getdh(), 0) << "a block without lines is as high as one of a single line";
    EXPECT_EQ(cell->getBackground()->getContentSize().height, 200);

    engine::Dictionary* odd = dictOf({{"type", "1"}});
    odd->setObject(listOf({troop("7", 12345)}), "armList");
    cell->setCellData(odd, true, false);
    auto* shortId = static_cast<DetailBattleCell*>(cell->getListNode()->getChildren().front());
    EXPECT_FALSE(shortId->getLevelNode()->isVisible()) << "an id shorter than two characters has no numeral";
    EXPECT_EQ(shortId->getCountText()->getString(), "12,345");
}

TEST_F(MailGroupTest, BattleDetailClosesOnATapOutsideItsTable)
{
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    MailBattleDetailWindow* window = MailBattleDetailWindow::create(mail.get());
    popups().addPopupView(window, false, true, nullptr);
    ASSERT_EQ(popups().getCurrentPopupView(), window);
    engine::Node* box = window->getInfoContainer();
    ASSERT_NE(box, nullptr);
    const engine::Vec2 inside = box->convertToWorldSpace({10, 10});
    engine::Touch in(0, inside);
    window->getColorShowLayer()->onTouchBegan(&in, nullptr);
    window->getColorShowLayer()->onTouchEnded(&in, nullptr);
    EXPECT_EQ(popups().getCurrentPopupView(), window);
    engine::Touch out(0, {2, 2});
    window->getColorShowLayer()->onTouchBegan(&out, nullptr);
    window->getColorShowLayer()->onTouchEnded(&out, nullptr);
    EXPECT_NE(popups().getCurrentPopupView(), window);
}

// --- the monster report views --------------------------------------------------------------------------------------

TEST_F(MailGroupTest, RewardGridCentresRowsOfFourAndGrowsTheViewByRows)
{
    struct Case {
        int rewards;
        float firstX;
        float lastX;
        float lastY;
        float growth;
    };
    for (const Case& c : {Case{1, 0, 0, -9, 0}, Case{2, -70, 70, -9, 0}, Case{4, -210, 210, -9, 0},
                          Case{5, -210, -210, -169, 160}, Case{9, -210, -210, -329, 320}}) {
        MailFreakCellList* group = monsterGroup(1, 1, 1, 0);
        auto* entry = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
        entry->rateReward = engine::Array::create();
        for (int i = 0; i < c.rewards; ++i) {
            entry->rateReward->addObject(dictOf({{"type", "0"}, {"value", "12000"}}));
        }
        engine::RefPtr<MonsterVictoryMailCell> view = MonsterVictoryMailCell::create(entry, group, 0);
        engine::RefPtr<MonsterVictoryMailCell> flat = MonsterVictoryMailCell::create(entry, group, 0);
        ASSERT_NE(view->getRewardNode(), nullptr);
        const auto& icons = view->getRewardNode()->getChildren();
        // Each reward draws its frame, its icon, its name and its amount.
        ASSERT_EQ(icons.size(), static_cast<size_t>(4 * c.rewards)) << c.rewards;
        EXPECT_EQ(icons.front()->getPositionX(), c.firstX) << c.rewards;
        EXPECT_EQ(icons[icons.size() - 4]->getPositionX(), c.lastX) << c.rewards;
        EXPECT_FLOAT_EQ(icons[icons.size() - 4]->getPositionY(), c.lastY) << c.rewards;
        EXPECT_EQ(static_cast<RVLabel*>(icons.back())->getString(), "+12,000");
        const float height = MailMonsterListWindow::rowHeightOf(entry);
        EXPECT_EQ(height, 480 + c.growth) << c.rewards;
    }
}

TEST_F(MailGroupTest, ViewsShowTheirResultsFiguresAndItemCounts)
{
    MailFreakCellList* group = monsterGroup(1, 1, 2, 0);
    auto* entry = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
    entry->powerLost = 0;
    entry->total = 12345;
    engine::RefPtr<MonsterFailMailCell> lost = MonsterFailMailCell::create(entry, group, 0, false);
    EXPECT_EQ(lost->getTitleText()->getString(), text("210012"));
    EXPECT_EQ(lost->getPowerText()->getString(), "-0");
    EXPECT_EQ(lost->getWoundedText()->getString(), "12,345");
    EXPECT_TRUE(lost->getFailNode()->isVisible());
    EXPECT_FALSE(lost->getMissNode()->isVisible());
    EXPECT_EQ(MailMonsterListWindow::rowHeightOf(entry), 385);

    engine::RefPtr<MonsterFailMailCell> missed = MonsterFailMailCell::create(entry, group, 0, true);
    EXPECT_EQ(missed->getTitleText()->getString(), text("210008"));
    EXPECT_TRUE(missed->getMissNode()->isVisible());
    EXPECT_FALSE(missed->getFailNode()->isVisible());
    EXPECT_NE(missed->getMissText()->getString(), "");

    auto* item = dictOf({{"itemId", "200001"}, {"count", "3"}});
    item->setObject(engine::String::create("5"), "rewardAdd");
    auto* reward = dictOf({{"type", "7"}});
    reward->setObject(item, "value");
    entry->rateReward = listOf({reward});
    entry->result = 1;
    engine::RefPtr<MonsterFirstKillMailCell> first = MonsterFirstKillMailCell::create(entry, group, 0);
    EXPECT_EQ(first->getTitleText()->getString(), text("210007"));
    EXPECT_EQ(static_cast<RVLabel*>(first->getRewardNode()->getChildren().back())->getString(), "+5");
    // Without its configuration row the monster has no level: the tip names an empty level and 1.
    EXPECT_EQ(first->getFirstKillTip()->getString(), RegionalController::shared()->getLangForKey2("103759", "", "1"));
    EXPECT_EQ(MailMonsterListWindow::rowHeightOf(entry), 570);
}

TEST_F(MailGroupTest, APositionTapWithinTenPointsOfTravelJumpsThereAndOnlyMonsterReportsClaimIt)
{
    MailFreakCellList* group = monsterGroup(1, 1);
    auto* entry = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
    MonsterVictoryMailCell* view = MonsterVictoryMailCell::create(entry, group, 0);
    scene->addChild(view);
    const engine::Vec2 at = view->getPosBG()->convertToWorldSpace({4, 4});
    engine::Touch began(0, at);
    ASSERT_TRUE(view->onTouchBegan(&began, nullptr));
    engine::Touch far(0, {at.x + 300, at.y - 10.5F});
    view->onTouchEnded(&far, nullptr);
    EXPECT_EQ(WorldNewManager::getInstance()->pendingMoveIndex, -1) << "10.5 points of travel is a drag";
    engine::Touch sideways(0, {at.x + 300, at.y - 10});
    view->onTouchEnded(&sideways, nullptr);
    EXPECT_EQ(WorldNewManager::getInstance()->pendingMoveIndex, 30030);
    WorldNewManager::getInstance()->pendingMoveIndex = -1;

    entry->type = 18;
    EXPECT_FALSE(view->onTouchBegan(&began, nullptr));
    view->removeFromParent();
}

// --- the grouped monster list --------------------------------------------------------------------------------------

TEST_F(MailGroupTest, AGroupWithMoreOnTheServerEndsInALoadMoreRowAndAPullAsksForTheNextPage)
{
    MailFreakCellList* group = monsterGroup(12, 30);
    MailMonsterListWindow* window = MailMonsterListWindow::create(group);
    popups().addPopupInView(window, true, false, false);
    ASSERT_TRUE(window->hasMoreEntries());
    ASSERT_EQ(window->numberOfCellsInTableView(nullptr), 13U);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 12).height, 50);
    engine::Touch touch(0, window->getTableView()->convertToWorldSpace({10, 10}));
    EXPECT_TRUE(window->onTouchBegan(&touch, nullptr));
    window->getTableView()->setContentOffset({0, 40}, false);
    window->onTouchEnded(&touch, nullptr);
    EXPECT_TRUE(window->isSpinnerShown());
    window->sendReloadMoreMailReq(0);
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 14);
    EXPECT_EQ(ops[0].mailid(), 7100);
    EXPECT_EQ(ops[0].page(), 2);
    EXPECT_EQ(ops[0].mailgroup(), 2);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailMonster_List_Change");
    EXPECT_FALSE(window->isSpinnerShown()) << "the page lands as changes of the group";

    MailFreakCellList* whole = monsterGroup(3, -5);
    MailMonsterListWindow* complete = MailMonsterListWindow::create(whole);
    EXPECT_FALSE(complete->hasMoreEntries()) << "a negative total means nothing more";
    EXPECT_EQ(complete->numberOfCellsInTableView(nullptr), 3U);
    EXPECT_FALSE(complete->onTouchBegan(&touch, nullptr));
}

TEST_F(MailGroupTest, KeepRefusesDeleteAndLeavingMarksTheGroupReadOnce)
{
    MailFreakCellList* group = monsterGroup(2, 2, 1, 1, 3);
    WorldData::shared()->mailCounts.unreadCategory1 = 5;
    MailMonsterListWindow* window = MailMonsterListWindow::create(group);
    popups().addPopupInView(window, true, false, false);
    window->onAddSaveClickHandler();
    EXPECT_EQ(group->save, 1);
    EXPECT_TRUE(window->getUnkeepButton()->isVisible());
    EXPECT_FALSE(window->getKeepButton()->isVisible());
    window->onDeleteClickHandler();
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 21);
    EXPECT_TRUE(WorldData::shared()->mails.contains("7100")) << "a kept group is not deleted";
    window->onAddSaveClickHandler();
    EXPECT_EQ(group->save, 0);
    clearSent();

    popups().removePopupView(window, true, true);
    ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 23);
    EXPECT_EQ(ops[0].mailid(), 7100);
    EXPECT_EQ(group->groupUnread, 0);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadCategory1, 2);
}

TEST_F(MailGroupTest, DeletingAnUnkeptGroupErasesItButTheWindowStillHoldsIt)
{
    engine::RefPtr<MailFreakCellList> group = monsterGroup(2, 40, 1, 1, 2);
    WorldData::shared()->mailCounts.countCategory1 = 4;
    MailMonsterListWindow* window = MailMonsterListWindow::create(group.get());
    popups().addPopupInView(window, true, false, false);
    window->onDeleteClickHandler();
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U) << "no read notice follows the delete";
    EXPECT_EQ(ops[0].type(), 31);
    EXPECT_FALSE(WorldData::shared()->mails.contains("7100"));
    EXPECT_EQ(WorldData::shared()->mailCounts.countCategory1, 3);
    EXPECT_EQ(group->uid, "7100");
}

} // namespace
} // namespace testing_popup
