// The typed report lists on their built layouts: the rows and heights of the battle detail table, the reward grid
// and the figures of the monster report views, and the grouped monster list's paging, keep toggle, delete and read
// state on leaving.
#include "../RequestFixture.h"
#include "MailPageAnswers.h"

#include "DseMailOpt.pb.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/MailOptReceive.h"
#include "receive/ReceiveUtil.h"
#include "view/popup/mail/MailBattleDetailWindow.h"
#include "view/popup/mail/MailMonsterListWindow.h"
#include "view/popup/mail/MailNewContentWindow.h"
#include "view/popup/mail/MailNewOverviewWindow.h"
#include "view/popup/mail/MailNewPopupWindow.h"
#include "view/popup/mail/MailNewPreviewCell.h"
#include "view/popup/mail/MailResourceWindows.h"
#include "view/popup/mail/MonsterMailCells.h"

#include "DceMailOpt.pb.h"
#include "ExMailData.pb.h"

#include "engine/base/Array.h"
#include "engine/base/ContentGaps.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// Shared fixture of the mail tests. Its helpers build the dictionaries, arrays and protobuf mails
// that the report windows read, put a group into the mailbox in WorldData, and read back the
// requests a window sent. A typical test builds the data, creates a window or cell on it, drives
// the handlers directly, and then compares node positions, label texts, counters and sent
// requests.
class MailGroupTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // Label texts are compared with langText() and, in one test, with a literal English
        // sentence, so the language table has to be loaded before any window is created.
        RegionalController::shared()->loadLanguageINI();
    }

    // Every value is stored as an engine::String, numbers included. Nested dictionaries and lists
    // do not fit the initializer, so callers add those afterwards with setObject().
    static engine::Dictionary* dictOf(std::initializer_list<std::pair<const char*, std::string>> values)
    {
        auto* dict = engine::Dictionary::create();
        for (const auto& [key, value] : values) {
            dict->setObject(engine::String::create(value), key);
        }
        return dict;
    }

    // Only the id and the number vary. The dead, kill and hurt figures are fixed at 1, 2 and 3, so
    // a test that looks at those columns gets the same values for each troop.
    static engine::Dictionary* troop(const std::string& armId, int num)
    {
        return dictOf({{"armId", armId}, {"num", std::to_string(num)}, {"dead", "1"}, {"kill", "2"}, {"hurt", "3"}});
    }

    // Takes plain Ref pointers, so one list can mix types. The battle detail test uses this to
    // place a String where a helper's dictionary is expected.
    static engine::Array* listOf(std::vector<engine::Ref*> items)
    {
        auto* list = engine::Array::create();
        for (engine::Ref* item : items) {
            list->addObject(item);
        }
        return list;
    }

    // The casts are unchecked: each row must be a dictionary holding a String under "type". A row
    // without that key would end in a null dereference, not in a failed expectation.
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
        // The group is built as a server mail and sent through the parser instead of having its
        // fields set by hand, so these tests also depend on parseMailInfo() and analysis() filling
        // the list, the totals and the unread count.
        ExMail mail;
        mail.set_id(7100);
        mail.set_type(mail_type::kMonsterGroup);
        mail.set_totalchatcnt(total);
        mail.set_unread(unread);
        for (int i = 0; i < held; ++i) {
            ExMail4MonsterContent& c = *mail.mutable_monstermail()->add_content();
            // Times rise with the index: 12 held reports run from 1000 to 1011. The page answers
            // further down start at 500, which makes them older than the reports already held.
            c.set_time(1000 + i);
            // The position the jump test expects to find in pendingMoveIndex after a tap.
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
        // The key is the uid that came out of the mail id, "7100". Each group has the same id, so
        // a second call within a test replaces the first group's entry in the mailbox. Windows
        // look the group up here when deleting, so an unregistered group would not exercise that
        // path.
        WorldData::shared()->mails[group->uid] = group;
        return group;
    }

    // Gives the mail requests recorded since the last clearSent(). Tests with several steps clear
    // in between, so that each count covers one step only.
    static std::vector<DceMailOpt> mailOps() { return sent<DceMailOpt>(); }
};

// --- the battle detail table -------------------------------------------------------------------------------------

TEST_F(MailGroupTest, BattleDetailRowsFollowTheReportAndHelpersStandWithoutTheirSide)
{
    // A report with nothing filled in still yields one row, of type "-1", so the table is never
    // left without a row here.
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    engine::RefPtr<MailBattleDetailWindow> empty = MailBattleDetailWindow::create(mail.get());
    EXPECT_EQ(typesOf(empty->getRows()), (std::vector<std::string>{"-1"}));
    EXPECT_EQ(MailBattleDetailWindow::rowHeight(static_cast<engine::Dictionary*>(empty->getRows()->objectAtIndex(0))),
              120);

    // The attack has helpers and nothing else, and one of the two helpers is a String. Both still
    // get a "1" row, and no "0" row is put before them. The defence has a user and a report, so
    // its "3" row does get a "2" row in front.
    mail->atkHelpReport = listOf({dictOf({{"name", "Osric"}}), engine::String::create("not a helper")});
    mail->defReport = listOf({troop("107200", 10)});
    mail->defUser = dictOf({{"name", "Aldwin"}});
    mail->defGenKill = listOf({engine::String::create("3"), engine::String::create("4")});
    mail->defProtectActivate = true;
    // Set before the window is created, because the rows are generated then and the general kills
    // are left out at that point, not when a row is drawn.
    WorldData::shared()->playerInfo.gmFlag = 0;
    engine::RefPtr<MailBattleDetailWindow> window = MailBattleDetailWindow::create(mail.get());
    EXPECT_EQ(typesOf(window->getRows()), (std::vector<std::string>{"-1", "1", "1", "2", "3", "4"}));
    auto* defender = static_cast<engine::Dictionary*>(window->getRows()->objectAtIndex(4));
    EXPECT_EQ(defender->objectForKey("mainGenKill"), nullptr) << "general kills show to game masters only";
    EXPECT_EQ(MailBattleDetailWindow::rowHeight(static_cast<engine::Dictionary*>(window->getRows()->objectAtIndex(2))),
              200)
        << "a helper that is no dictionary gives an empty block";

    // The same mail is now filled further and read as a game master. The existing window shows
    // none of this until its rows are generated again.
    WorldData::shared()->playerInfo.gmFlag = 1;
    mail->defFortLost = listOf({troop("107000", 1)});
    mail->defTowerKill = listOf({dictOf({{"level", "1"}, {"kill", "5"}}), dictOf({{"level", "2"}, {"kill", "6"}}),
                                 dictOf({{"level", "3"}, {"kill", "7"}})});
    mail->defReport = listOf({troop("107200", 10), troop("107201", 11)});
    // Rebuilds the row list from the changed mail. The defender's dictionary is fetched anew
    // afterwards, since the earlier pointer belongs to the previous rows.
    window->getGenerateData();
    defender = static_cast<engine::Dictionary*>(window->getRows()->objectAtIndex(4));
    // Seven lines: one for the general kills, one fort, three towers and two troops. The first
    // line fits in the basic 200 and each further one adds 120, so 200 + 6 * 120 = 920.
    EXPECT_EQ(MailBattleDetailWindow::rowHeight(defender), 920);
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 6U);
    // Six rows have the indices 0 to 5, so 6 is the first one past the end. It answers with height
    // 0 instead of reading beyond the list.
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 6).height, 0);
}

TEST_F(MailGroupTest, PlayerBlockStacksTowersFortsAndSortedTroopsAndResetsWhenReused)
{
    // The general kill line shows for game masters only. Without the flag the block would have
    // three lines and the heights below would not match.
    WorldData::shared()->playerInfo.gmFlag = 1;
    // Sort keys 5, 12, 5: placed C lowest, then A, then B.
    engine::Dictionary* block = dictOf({{"type", "3"}, {"palyerName", "Aldwin"}});
    // The last two digits of the id are the sort key, and the number of each troop (1, 2, 3)
    // serves as its name in the check of the order below.
    block->setObject(listOf({troop("107205", 1), troop("107212", 2), troop("107305", 3)}), "armList");
    block->setObject(listOf({engine::String::create("3"), engine::String::create("4")}), "mainGenKill");
    engine::RefPtr<MailPlayerCell> cell = MailPlayerCell::create(block, true, false);
    ASSERT_NE(cell->getListNode(), nullptr);
    // Three troops and the general kill line make four lines. The growth is 120 for each line
    // after the first, so 3 * 120 = 360. The background is then 200 + 360 = 560, and the title
    // moves up by the same 360 to stay on top.
    EXPECT_EQ(cell->getdh(), 360);
    EXPECT_EQ(cell->getBackground()->getContentSize().height, 560);
    EXPECT_EQ(cell->getTitleNode()->getPositionY(), 360);
    std::vector<std::pair<float, std::string>> lines;
    for (engine::Node* child : cell->getListNode()->getChildren()) {
        // The cast relies on the list node holding nothing but DetailBattleCell lines. Another
        // kind of child there would break this loop.
        auto* line = static_cast<DetailBattleCell*>(child);
        lines.emplace_back(line->getPositionY(), line->getCountText()->getString());
    }
    // Collected in child order and not sorted, so this fixes both the heights and the order in
    // which lines are added: from the bottom up, 120 apart. Of the two troops with key 5 the later
    // one lies lower. The general kill line comes last, on top, with "~" in place of a number.
    EXPECT_EQ(lines, (std::vector<std::pair<float, std::string>>{{0, "3"}, {120, "1"}, {240, "2"}, {360, "~"}}));
    // The last child is the top line. Its kills are the sum of the mainGenKill entries, 3 + 4 = 7.
    auto* kills = static_cast<DetailBattleCell*>(cell->getListNode()->getChildren().back());
    EXPECT_EQ(kills->getKillText()->getString(), "7");
    EXPECT_EQ(kills->getNameText()->getString(), langText("3000004"));
    auto* troopLine = static_cast<DetailBattleCell*>(cell->getListNode()->getChildren().front());
    EXPECT_EQ(troopLine->getNameText()->getString(), "") << "the level numeral takes the name's place";
    EXPECT_TRUE(troopLine->getLevelNode()->isVisible());
    EXPECT_TRUE(cell->getDefenderMark()->isVisible());

    // The same cell is filled again, as a table does when it reuses rows. Lines, background height
    // and title position from the four-line block must all be taken back, or the old block would
    // show through the new row.
    cell->setCellData(dictOf({{"type", "-1"}}), true, false);
    EXPECT_EQ(cell->getListNode()->getChildrenCount(), 0U);
    EXPECT_EQ(cell->getBackground()->getContentSize().height, 200);
    EXPECT_EQ(cell->getTitleNode()->getPositionY(), 0);
    EXPECT_TRUE(cell->getTipNode()->isVisible());

    // The two side titles differ in colour: "0" is red and "2" is dark blue. Setting one after the
    // other also shows that the colour is set again on reuse and does not stick.
    cell->setCellData(dictOf({{"type", "0"}}), true, false);
    EXPECT_EQ(cell->getTitleText()->getColor(), (engine::Color3B{169, 21, 0}));
    cell->setCellData(dictOf({{"type", "2"}}), true, false);
    EXPECT_EQ(cell->getTitleText()->getColor(), (engine::Color3B{0, 26, 89}));

    // With no lines at all the growth stays at 0. Counting lines minus one without a lower bound
    // would give -120 and shrink the background to 80.
    cell->setCellData(dictOf({{"type", "1"}, {"palyerName", "Nobody"}}), true, false);
    EXPECT_EQ(cell->getdh(), 0) << "a block without lines is as high as one of a single line";
    EXPECT_EQ(cell->getBackground()->getContentSize().height, 200);

    // The level numeral is read from the end of the id, so a one-character id is the shortest
    // input that could run past the start of the string. The line is still drawn, with its number
    // grouped in thousands.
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
    // The window is a real popup here, because closing is observed through the popup stack.
    popups().addPopupView(window, false, true, nullptr);
    ASSERT_EQ(popups().getCurrentPopupView(), window);
    engine::Node* box = window->getInfoContainer();
    ASSERT_NE(box, nullptr);
    // A point given in the box's own coordinates and turned into world coordinates, so the tap
    // stays inside wherever the layout places the box.
    const engine::Vec2 inside = box->convertToWorldSpace({10, 10});
    engine::Touch in(0, inside);
    // Both taps are handed to the same layer, began and ended together. The layer itself decides
    // whether the point lies inside the box, so the inside tap proves that it does not close on
    // every touch.
    window->getColorShowLayer()->onTouchBegan(&in, nullptr);
    window->getColorShowLayer()->onTouchEnded(&in, nullptr);
    EXPECT_EQ(popups().getCurrentPopupView(), window);
    // A point next to the screen's corner, outside the box. After this tap the window is compared
    // by address only and not used again, since closing may have released it.
    engine::Touch out(0, {2, 2});
    window->getColorShowLayer()->onTouchBegan(&out, nullptr);
    window->getColorShowLayer()->onTouchEnded(&out, nullptr);
    EXPECT_NE(popups().getCurrentPopupView(), window);
}

// --- the monster report views --------------------------------------------------------------------------------------

TEST_F(MailGroupTest, RewardGridCentresRowsOfFourAndGrowsTheViewByEveryRowItNeeds)
{
    // Expected figures for one reward count. Columns are 140 apart and rows 160 apart, with four
    // rewards to a row. For 9 rewards there are three rows: growth is 2 * 160 = 320 and the last
    // row lies at -9 - 320 = -329.
    struct Case {
        int rewards;
        float firstX;
        float lastX;
        float lastY;
        float growth;
    };
    // Two rewards stand at -70 and 70, four run from -210 to 210. The counts 5, 9 and 17 each
    // leave a single reward in the last row. It starts at the left column, -210, and is not
    // centred, so only a grid of one row is centred by its own count.
    for (const Case& c :
         {Case{1, 0, 0, -9, 0}, Case{2, -70, 70, -9, 0}, Case{4, -210, 210, -9, 0}, Case{5, -210, -210, -169, 160},
          Case{9, -210, -210, -329, 320}, Case{17, -210, -210, -649, 640}}) {
        // Parsed without rewards, as the reward list is set by hand below. That keeps the count
        // under the test's control.
        MailFreakCellList* group = monsterGroup(1, 1, 1, 0);
        auto* entry = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
        entry->rateReward = listOf({dictOf({{"type", "0"}, {"value", "12000"}})});
        // One row of rewards: the view as its layout draws it.
        engine::RefPtr<MonsterVictoryMailCell> flat = MonsterVictoryMailCell::create(entry, group, 0);
        // A new list, so the one the flat view was built from is not changed. The flat view has to
        // exist before this swap, because both views are made from the same entry and it serves as
        // the baseline.
        entry->rateReward = engine::Array::create();
        for (int i = 0; i < c.rewards; ++i) {
            entry->rateReward->addObject(dictOf({{"type", "0"}, {"value", "12000"}}));
        }
        engine::RefPtr<MonsterVictoryMailCell> view = MonsterVictoryMailCell::create(entry, group, 0);
        ASSERT_NE(view->getRewardNode(), nullptr);
        EXPECT_EQ(view->getRewardBG()->getContentSize().height, flat->getRewardBG()->getContentSize().height + c.growth)
            << c.rewards;
        // The extra rows push in both directions: what stands above the rewards rises by the
        // growth, and the troop figures below sink by it. Moving only one of them would make the
        // grid overlap the other.
        EXPECT_EQ(view->getTotalNode()->getPositionY(), flat->getTotalNode()->getPositionY() + c.growth) << c.rewards;
        EXPECT_EQ(view->getArmInfoNode()->getPositionY(), flat->getArmInfoNode()->getPositionY() - c.growth)
            << c.rewards;
        // Four nodes per reward, in a fixed order. The last reward's frame is therefore the fourth
        // node from the end, and its amount is the very last node.
        const auto& icons = view->getRewardNode()->getChildren();
        // Each reward draws its frame, its icon, its name and its amount.
        ASSERT_EQ(icons.size(), static_cast<size_t>(4 * c.rewards)) << c.rewards;
        EXPECT_EQ(icons.front()->getPositionX(), c.firstX) << c.rewards;
        EXPECT_EQ(icons[icons.size() - 4]->getPositionX(), c.lastX) << c.rewards;
        EXPECT_FLOAT_EQ(icons[icons.size() - 4]->getPositionY(), c.lastY) << c.rewards;
        EXPECT_EQ(static_cast<RVLabel*>(icons.back())->getString(), "+12,000");
        // The table asks for this height without having a view at hand, so it is worked out from
        // the entry alone. It must grow by the same amount as the view, or neighbouring rows would
        // overlap. With 5 rewards it is 480 + 160 = 640.
        const float height = MailMonsterListWindow::rowHeightOf(entry);
        EXPECT_EQ(height, 480 + c.growth) << c.rewards;
    }
}

TEST_F(MailGroupTest, ViewsShowTheirResultsFiguresAndItemCounts)
{
    // The monster's name and nothing else: without a level.
    loadTable(R"(<Group name="rebel"><row id="710001" name="210101"/></Group>)");
    // A result of 2 is a lost attack. The same entry serves the lost, the missed and the won view
    // in turn.
    MailFreakCellList* group = monsterGroup(1, 1, 2, 0);
    auto* entry = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
    // A loss of nothing keeps its minus sign and shows as "-0".
    entry->powerLost = 0;
    entry->total = 12345;
    engine::RefPtr<MonsterFailMailCell> lost = MonsterFailMailCell::create(entry, group, 0, false);
    EXPECT_EQ(lost->getTitleText()->getString(), langText("210012"));
    EXPECT_EQ(lost->getPowerText()->getString(), "-0");
    EXPECT_EQ(lost->getWoundedText()->getString(), "12,345");
    EXPECT_TRUE(lost->getFailNode()->isVisible());
    EXPECT_FALSE(lost->getMissNode()->isVisible());
    EXPECT_EQ(MailMonsterListWindow::rowHeightOf(entry), 385);

    // The entry still carries the lost result. The last argument alone turns the view into a
    // missed one, so the caller has to choose it to suit the report.
    engine::RefPtr<MonsterFailMailCell> missed = MonsterFailMailCell::create(entry, group, 0, true);
    EXPECT_EQ(missed->getTitleText()->getString(), langText("210008"));
    EXPECT_TRUE(missed->getMissNode()->isVisible());
    EXPECT_FALSE(missed->getFailNode()->isVisible());
    EXPECT_EQ(missed->getMissText()->getString(), "The Bandit Scout was gone before your troops arrived.");

    // An item reward nests a dictionary under "value", while a resource reward has its amount
    // there directly. The added count goes before the item's own count: with 5 added and 3
    // counted, "+5" is shown.
    auto* item = dictOf({{"itemId", "200001"}, {"count", "3"}});
    item->setObject(engine::String::create("5"), "rewardAdd");
    auto* reward = dictOf({{"type", "7"}});
    reward->setObject(item, "value");
    entry->rateReward = listOf({reward});
    // The first-kill view belongs to a won attack, so the result changes along with the rewards
    // before the view is created.
    entry->result = 1;
    engine::RefPtr<MonsterFirstKillMailCell> first = MonsterFirstKillMailCell::create(entry, group, 0);
    EXPECT_EQ(first->getTitleText()->getString(), langText("210007"));
    EXPECT_EQ(static_cast<RVLabel*>(first->getRewardNode()->getChildren().back())->getString(), "+5");
    // Removed from the dictionary the entry still holds, so the next view reads the same reward
    // without its added count. The first view has already drawn its label and is not affected.
    item->removeObjectForKey("rewardAdd");
    engine::RefPtr<MonsterFirstKillMailCell> counted = MonsterFirstKillMailCell::create(entry, group, 0);
    EXPECT_EQ(static_cast<RVLabel*>(counted->getRewardNode()->getChildren().back())->getString(), "+3")
        << "without an added count the item's own count";
    // Without its configuration row the monster has no level: the tip names an empty level and 1.
    EXPECT_EQ(first->getFirstKillTip()->getString(), RegionalController::shared()->getLangForKey2("103759", "", "1"));
    EXPECT_EQ(MailMonsterListWindow::rowHeightOf(entry), 570);
}

TEST_F(MailGroupTest, RewardNamesStandAtTheirOwnSizeHoweverLong)
{
    loadTable(R"(<Group name="items"><row id="200002" color="2" icon="item_200002" name="3200002"/></Group>)");
    MailFreakCellList* group = monsterGroup(1, 1, 1, 0);
    auto* entry = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
    auto* item = dictOf({{"itemId", "200002"}, {"count", "1"}});
    auto* reward = dictOf({{"type", "7"}});
    reward->setObject(item, "value");
    // One item and one resource, so the size rule is checked on a long name from the table and on
    // a plain resource name side by side.
    entry->rateReward = listOf({reward, dictOf({{"type", "0"}, {"value", "12000"}})});
    engine::RefPtr<MonsterVictoryMailCell> view = MonsterVictoryMailCell::create(entry, group, 0);
    const auto& drawn = view->getRewardNode()->getChildren();
    std::vector<RVLabel*> names;
    for (engine::Node* node : drawn) {
        auto* label = dynamic_cast<RVLabel*>(node);
        // Amounts begin with a plus sign and names do not, which is how names are told apart among
        // the drawn nodes. front() needs a non-empty text, so each label in the grid must have
        // one.
        if (label && label->getString().front() != '+') {
            names.push_back(label);
        }
    }
    // Checked with ASSERT because names.front() below must not run on an empty list.
    ASSERT_EQ(names.size(), 2U);
    // The item's name is wider than its column: it is drawn as it is, not squeezed.
    EXPECT_GT(names.front()->getContentSize().width, 140) << names.front()->getString();
    // The width alone would not reveal a squeezed label or a smaller font, so scale and font size
    // are checked on both names.
    for (RVLabel* name : names) {
        EXPECT_EQ(name->getScaleX(), 1.0F) << name->getString();
        EXPECT_EQ(name->getScaleY(), 1.0F) << name->getString();
        EXPECT_EQ(name->getFontSize(), 21) << name->getString();
    }
}

TEST_F(MailGroupTest, APositionTapWithinTenPointsOfTravelJumpsThereAndOnlyMonsterReportsClaimIt)
{
    MailFreakCellList* group = monsterGroup(1, 1);
    auto* entry = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
    MonsterVictoryMailCell* view = MonsterVictoryMailCell::create(entry, group, 0);
    scene->addChild(view);
    // A point inside the position's background, taken after the view has joined the scene so that
    // the world coordinates are those a real touch would have.
    const engine::Vec2 at = view->getPosBG()->convertToWorldSpace({4, 4});
    engine::Touch began(0, at);
    ASSERT_TRUE(view->onTouchBegan(&began, nullptr));
    // The finger moves 300 points sideways in both cases, and only the vertical travel decides.
    // 10.5 points is a drag, and exactly 10 still counts as a tap, so the limit is inclusive.
    engine::Touch far(0, {at.x + 300, at.y - 10.5F});
    view->onTouchEnded(&far, nullptr);
    EXPECT_EQ(WorldNewManager::getInstance()->pendingMoveIndex, -1) << "10.5 points of travel is a drag";
    engine::Touch sideways(0, {at.x + 300, at.y - 10});
    view->onTouchEnded(&sideways, nullptr);
    EXPECT_EQ(WorldNewManager::getInstance()->pendingMoveIndex, 30030);
    // The world manager is shared by all tests. A value left here would make the checks for -1 in
    // other tests fail.
    WorldNewManager::getInstance()->pendingMoveIndex = -1;

    // The report's type is changed under the living view, so the check is made at each touch and
    // not once at creation. Unclaimed touches are left to whatever lies behind the position.
    entry->type = 18;
    EXPECT_FALSE(view->onTouchBegan(&began, nullptr));
    view->removeFromParent();
}

// --- the grouped monster list --------------------------------------------------------------------------------------

TEST_F(MailGroupTest, AGroupWithMoreOnTheServerEndsInALoadMoreRowAndAPullAsksForTheNextPage)
{
    // 12 of 30 reports are held, so the table has 12 report rows and one more at index 12, which
    // is only 50 high.
    MailFreakCellList* group = monsterGroup(12, 30);
    MailMonsterListWindow* window = MailMonsterListWindow::create(group);
    popups().addPopupInView(window, true, false, false);
    ASSERT_TRUE(window->hasMoreEntries());
    ASSERT_EQ(window->numberOfCellsInTableView(nullptr), 13U);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 12).height, 50);
    engine::Touch touch(0, window->getTableView()->convertToWorldSpace({10, 10}));
    EXPECT_TRUE(window->onTouchBegan(&touch, nullptr));
    // Drags the content 40 points past its rest position without animation, so that the release
    // right after it finds the offset of a pull.
    window->getTableView()->setContentOffset({0, 40}, false);
    window->onTouchEnded(&touch, nullptr);
    EXPECT_TRUE(window->isSpinnerShown());
    // Asked for once more by hand after the pull. Together the two may send a single request only,
    // which the count below confirms.
    window->sendReloadMoreMailReq(0);
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 14);
    EXPECT_EQ(ops[0].mailid(), 7100);
    // The reports that came with the group count as the first page, so the first request is for
    // page 2.
    EXPECT_EQ(ops[0].page(), 2);
    EXPECT_EQ(ops[0].mailgroup(), 2);
    // The window listens for this notification to end the wait. Posting it by hand stands in for
    // the arrival of a page.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailMonster_List_Change");
    EXPECT_FALSE(window->isSpinnerShown()) << "the page lands as changes of the group";

    // This group has the same id as the first and takes its place in the mailbox. With the
    // negative total there is no extra row, and a touch is not claimed at all, so no pull can
    // begin.
    MailFreakCellList* whole = monsterGroup(3, -5);
    MailMonsterListWindow* complete = MailMonsterListWindow::create(whole);
    EXPECT_FALSE(complete->hasMoreEntries()) << "a negative total means nothing more";
    EXPECT_EQ(complete->numberOfCellsInTableView(nullptr), 3U);
    EXPECT_FALSE(complete->onTouchBegan(&touch, nullptr));
}

TEST_F(MailGroupTest, OnlyOnePageRequestIsOutAtATimeAndThePageEndsTheLoad)
{
    // 10 of 29 held: one full page of 10 and a last one of 9 are needed, which takes the test
    // through a load with more to come and one that completes the list.
    MailFreakCellList* group = monsterGroup(10, 29);
    MailMonsterListWindow* window = MailMonsterListWindow::create(group);
    popups().addPopupInView(window, true, false, false);
    engine::Touch touch(0, window->getTableView()->convertToWorldSpace({10, 10}));
    // A whole pull: touch, drag past the end, release, and a tenth of a second of running time for
    // the window to act on it. ASSERT_TRUE inside the lambda leaves only the lambda, so the test
    // itself goes on after a failure there.
    auto pull = [&] {
        ASSERT_TRUE(window->onTouchBegan(&touch, nullptr));
        window->getTableView()->setContentOffset({0, 40}, false);
        window->onTouchEnded(&touch, nullptr);
        run(0.1F);
    };
    // The server's page: older reports of the group, one mail each.
    auto answer = [&](int reports) {
        DseMailOpt reply;
        reply.set_type(14);
        for (int i = 0; i < reports; ++i) {
            ExMail& mail = *reply.add_mail();
            mail.set_id(7100);
            mail.set_type(mail_type::kMonsterGroup);
            ExMail4MonsterContent& c = *mail.mutable_monstermail()->add_content();
            c.set_time(500 + i);
            c.set_win(1);
            c.mutable_monrst()->set_monsterid(710001);
        }
        MailOptReceive::handleResponse(reply, 0);
    };

    pull();
    pull();
    // The direct call is held back like the second pull, so the guard lies in the sending itself
    // and not only in the touch handling.
    window->sendReloadMoreMailReq(0);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U) << "a pull while the page is out asks nothing";
    EXPECT_EQ(ops[0].page(), 2);
    EXPECT_TRUE(window->isPageRequested());

    // The page lifts both the request flag and the spinner, and the list grows from 10 to 20. Only
    // then does the next pull ask again, now for page 3.
    answer(10);
    EXPECT_FALSE(window->isPageRequested());
    EXPECT_FALSE(window->isSpinnerShown());
    EXPECT_EQ(group->monsterList->count(), 20U);
    clearSent();
    pull();
    pull();
    ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].page(), 3);
    // These nine reports have the same times, 500 to 508, as nine from the page before. They are
    // added all the same, and 20 + 9 = 29 reaches the total.
    answer(9);
    EXPECT_EQ(group->monsterList->count(), 29U) << "each report once";
    EXPECT_FALSE(window->hasMoreEntries());
    // Equal to the number of reports: the load-more row has gone with the last page.
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 29U);
}

TEST_F(MailGroupTest, ARefilledLoadMoreRowKeepsTheTextThePullLeft)
{
    MailFreakCellList* group = monsterGroup(1, 5);
    auto* report = static_cast<MailFreakInfo*>(group->monsterList->objectAtIndex(0));
    // A load-more row is made without a report: the last argument marks it, and the index is the
    // one after the only report.
    engine::RefPtr<MonsterMailCell> cell = MonsterMailCell::create(nullptr, group, 1, true);
    // The label is looked up once and the pointer used throughout, so refilling the cell must show
    // and hide this one label and not replace it.
    auto* hint = dynamic_cast<RVLabel*>(cell->getChildByTag(MonsterMailCell::kLoadingLabelTag));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getString(), langText("230003")) << "a new row";
    // A pull past the release point has told the player to let go; the row then comes back after a reload.
    hint->setString(langText("100112"));
    // Filling the cell with a report only hides the label. The text is written when the row is
    // new, not on each refill, which is why the changed text is still there when the row returns.
    cell->setData(report, group, 0, false);
    EXPECT_FALSE(hint->isVisible());
    cell->setData(nullptr, group, 1, true);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getString(), langText("100112"));
}

TEST_F(MailGroupTest, APositionScrolledOutOfTheListTakesNoTap)
{
    // All four reports are held, so there is no load-more row and the list can only be scrolled.
    MailFreakCellList* group = monsterGroup(4, 4);
    MailMonsterListWindow* window = MailMonsterListWindow::create(group);
    popups().addPopupInView(window, true, false, false);
    engine::TableView* table = window->getTableView();
    // Compared with points in world coordinates below, so it is the visible part of the list on
    // the screen, not the scrolled content.
    const engine::Rect view = table->getViewRect();
    // The first row whose view is made but whose position lies below the list's frame.
    MonsterMailView* hidden = nullptr;
    for (unsigned i = 0; i < window->numberOfCellsInTableView(nullptr) && !hidden; ++i) {
        // A row that has not been created comes back as null, and one that exists may still have
        // an empty holder. Both are passed over until a row with a view is found whose position
        // lies outside the frame.
        auto* row = dynamic_cast<MonsterMailCell*>(table->cellAtIndex(i));
        auto* shown = row && row->getHolder()->getChildrenCount() > 0
                          ? dynamic_cast<MonsterMailView*>(row->getHolder()->getChildren().front())
                          : nullptr;
        if (shown && !view.containsPoint(shown->getPosBG()->convertToWorldSpace({4, 4}))) {
            hidden = shown;
        }
    }
    ASSERT_NE(hidden, nullptr);
    engine::Touch below(0, hidden->getPosBG()->convertToWorldSpace({4, 4}));
    EXPECT_FALSE(hidden->onTouchBegan(&below, nullptr));

    // The distance from the position to the middle of the list. If the middle is at 400 and the
    // position at -50, the rise is 450, and adding it to the content offset brings the position to
    // 400.
    const float rise = view.origin.y + view.size.height / 2 - hidden->getPosBG()->convertToWorldSpace({4, 4}).y;
    table->setContentOffset(table->getContentOffset() + engine::Vec2(0, rise), false);
    // Taken again after scrolling, since the old world point no longer meets the position. The
    // ASSERT that follows makes sure the second touch really lies inside the list.
    const engine::Vec2 at = hidden->getPosBG()->convertToWorldSpace({4, 4});
    ASSERT_TRUE(view.containsPoint(at));
    engine::Touch inside(0, at);
    EXPECT_TRUE(hidden->onTouchBegan(&inside, nullptr)) << "scrolled into the list, the same position takes it";
}

TEST_F(MailGroupTest, KeepRefusesDeleteAndLeavingMarksTheGroupReadOnce)
{
    // Three unread reports against a badge of 5, so leaving must bring the badge to 5 - 3 = 2.
    MailFreakCellList* group = monsterGroup(2, 2, 1, 1, 3);
    WorldData::shared()->mailCounts.unreadReportPage = 5;
    MailMonsterListWindow* window = MailMonsterListWindow::create(group);
    popups().addPopupInView(window, true, false, false);
    window->onAddSaveClickHandler();
    EXPECT_EQ(group->save, 1);
    EXPECT_TRUE(window->getUnkeepButton()->isVisible());
    EXPECT_FALSE(window->getKeepButton()->isVisible());
    // The single request found afterwards is the keep notice, type 21. A delete would have added
    // one of type 31 and taken the group out of the mailbox.
    window->onDeleteClickHandler();
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 21);
    EXPECT_TRUE(WorldData::shared()->mails.contains("7100")) << "a kept group is not deleted";
    // The same handler turns the keep mark off again. The request log is then cleared, so that the
    // notice sent on leaving can be counted alone.
    window->onAddSaveClickHandler();
    EXPECT_EQ(group->save, 0);
    clearSent();

    // Leaving the window is what marks the group as read: one notice of type 23 for the whole
    // group, its unread count set to 0 and the badge reduced by it.
    popups().removePopupView(window, true, true);
    ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 23);
    EXPECT_EQ(ops[0].mailid(), 7100);
    EXPECT_EQ(group->groupUnread, 0);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadReportPage, 2) << "the report tab's badge";
}

TEST_F(MailGroupTest, DeletingAnUnkeptGroupErasesItButTheWindowStillHoldsIt)
{
    // A reference of the test's own, because the group is read after the mailbox has let go of it.
    engine::RefPtr<MailFreakCellList> group = monsterGroup(2, 40, 1, 1, 2);
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    // Three different numbers, so a change to the wrong counter would show. Deleting takes one
    // mail from the category count, 4 to 3, although the group stands for 40 reports, and takes
    // its two unread reports from the badge, 5 to 3.
    counts.countCategory1 = 4;
    counts.unreadReportPage = 5;
    counts.unreadCategory1 = 6;
    MailMonsterListWindow* window = MailMonsterListWindow::create(group.get());
    popups().addPopupInView(window, true, false, false);
    window->onDeleteClickHandler();
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U) << "no read notice follows the delete";
    EXPECT_EQ(ops[0].type(), 31);
    EXPECT_FALSE(WorldData::shared()->mails.contains("7100"));
    EXPECT_EQ(counts.countCategory1, 3);
    EXPECT_EQ(counts.unreadReportPage, 3) << "the report tab's badge loses the group's unread reports";
    EXPECT_EQ(counts.unreadCategory1, 6);
    // Setting the unread count to 0 belongs to the delete: with nothing unread left, closing the
    // window has no read notice to send.
    EXPECT_EQ(group->groupUnread, 0);
    EXPECT_EQ(group->uid, "7100");
}

// --- the record-based mailbox ----------------------------------------------------------------------------------------

class RecordMailTest : public MailGroupTest {
protected:
    void TearDown() override
    {
        // The manager outlives a test, so it is destroyed here. Otherwise the records and unread
        // counts of one test would still be cached in the next.
        MailNewManager::DestroyInstance();
        MailGroupTest::TearDown();
    }

    // Sets id, type and time only. The other fields keep their protobuf defaults, such as false
    // for the attacking side and 0 for the reward status, and several tests rely on that.
    static ExMail record(int32_t id, int32_t type, int32_t time)
    {
        ExMail m;
        m.set_id(id);
        m.set_type(type);
        m.set_time(time);
        return m;
    }

    // Stores one page of a mailbox reply. An empty list is a valid page too and leaves the window
    // with no mails, which the list test uses.
    static void cache(std::vector<ExMail> mails, int32_t page = 0)
    {
        DseMailOpt reply;
        reply.set_type(11);
        reply.set_page(page);
        // Unread counts by mail group: 4 for group 0, 7 for group 1 and 9 for group 2. The
        // overview test expects these three in the order of its rows.
        for (int32_t unread : {4, 7, 9}) {
            reply.add_unread(unread);
        }
        for (const ExMail& m : mails) {
            *reply.add_mail() = m;
        }
        // No reply handler hands a mailbox page to the record-based mailbox: the page goes to it directly.
        MailNewManager::getInstance()->saveServerMailsByGroup(reply);
    }

    // One participant of a battle. A name with a tag is shown as "(ABC)Kim".
    static ExFightUser side(const char* name, const char* tag)
    {
        ExFightUser f;
        f.mutable_user()->set_nickname(name);
        f.mutable_user()->set_allianceabbr(tag);
        return f;
    }
};

TEST_F(RecordMailTest, TheFactoryGivesEachKindItsClassOnTheCommonLayout)
{
    // The second argument is kept by the window as its UI type. Kinds 1000 and 2 both give the
    // system window.
    auto* system = MailContentWindowCreator::createMailContentWindow(1000, 5);
    EXPECT_NE(dynamic_cast<MailContentWindowSystem*>(system), nullptr);
    EXPECT_EQ(system->getShowUItype(), 5);
    EXPECT_NE(dynamic_cast<MailContentWindowSystem*>(MailContentWindowCreator::createMailContentWindow(2, 0)), nullptr);
    EXPECT_NE(dynamic_cast<MailContentWindowMonster*>(MailContentWindowCreator::createMailContentWindow(3, 0)),
              nullptr);
    EXPECT_NE(dynamic_cast<MailNewContentWindowFarm*>(MailContentWindowCreator::createMailContentWindow(5, 0)),
              nullptr);
    EXPECT_NE(dynamic_cast<MailContentWindowTrade*>(MailContentWindowCreator::createMailContentWindow(9, 0)), nullptr);
    // Neighbours of the known kinds and values out of range. Each gives null, so whoever opens a
    // page must check the result before using it.
    for (int kind : {0, 1, 10, 999, -1}) {
        EXPECT_EQ(MailContentWindowCreator::createMailContentWindow(kind, 1), nullptr) << kind;
    }
}

TEST_F(RecordMailTest, PreviewLinesFollowTheKindAndTheBattleSide)
{
    // An attack that was won, with only the defender filled in. The attacker's place in the line
    // then takes a general text instead of a name.
    ExMail won = record(1, 6, 0);
    won.mutable_battlemail()->set_attackside(true);
    won.mutable_battlemail()->set_win(true);
    won.mutable_battlemail()->set_fighttype(2);
    *won.mutable_battlemail()->add_defplayer() = side("Kim", "ABC");
    MailNewPreviewCell::Shown shown = MailNewPreviewCell::shownOf(won);
    EXPECT_EQ(shown.icon, "mail_icon4_1");
    EXPECT_EQ(shown.title, langText("160920"));
    EXPECT_EQ(shown.content, RegionalController::shared()->getLangForKey2("160914", langText("220164"), "(ABC)Kim"));

    // The attacking side is not set and so defaults to false, which makes this a defence. It was
    // also lost, and it names no player on either side.
    ExMail held = record(2, 6, 0);
    held.mutable_battlemail()->set_fighttype(2);
    held.mutable_battlemail()->set_win(false);
    shown = MailNewPreviewCell::shownOf(held);
    EXPECT_EQ(shown.icon, "mail_icon4");
    EXPECT_EQ(shown.title, langText("160922")) << "a defence never takes the big-loss title";
    EXPECT_EQ(shown.content, RegionalController::shared()->getLangForKey2("160914", "", langText("200119")))
        << "a battle without attackers names nobody";

    // The grid index is turned into two coordinates: 30030 becomes 10 and 20. Coordinates start at
    // 1, so grid 0 gives 1 and 1, not 0.
    ExMail camp = record(3, 4, 0);
    camp.mutable_encampmail()->set_succ(true);
    camp.mutable_encampmail()->set_grid(30030);
    EXPECT_EQ(MailNewPreviewCell::shownOf(camp).content,
              RegionalController::shared()->getLangForKey3("160702", "", "10", "20"));
    camp.mutable_encampmail()->set_grid(0);
    EXPECT_EQ(MailNewPreviewCell::shownOf(camp).content,
              RegionalController::shared()->getLangForKey3("160702", "", "1", "1"));

    ExMail chat = record(4, 1, 0);
    shown = MailNewPreviewCell::shownOf(chat);
    EXPECT_EQ(shown.icon, "");
    EXPECT_EQ(shown.title, "title");

    ExMail note = record(5, 1000, 0);
    // Titles of this kind arrive as base64. The asterisk is not part of that alphabet, so decoding
    // fails and the title is left empty instead of showing the raw text.
    note.set_title("not*base64");
    EXPECT_EQ(MailNewPreviewCell::shownOf(note).title, "");
    note.set_title("SGVsbG8=");
    EXPECT_EQ(MailNewPreviewCell::shownOf(note).title, "Hello");

    // A reward counts as pending while the mail has one and its status is still the default 0.
    // Status 1 ends that even though the reward stays in the record.
    ExMail system = record(6, 2, 0);
    system.mutable_reward()->add_res(5);
    EXPECT_TRUE(MailNewPreviewCell::shownOf(system).rewardPending);
    system.set_rewardstatus(1);
    EXPECT_FALSE(MailNewPreviewCell::shownOf(system).rewardPending);
}

TEST_F(RecordMailTest, TimeAgoCountsWholeUnitsAndShowsTheDateFromTwoDays)
{
    const std::string ago = " " + langText("160020");
    const std::string minutes = langText("160017") + ago;
    struct Case {
        int64_t elapsed;
        std::string shown;
    };
    // The values stand on both sides of each change of unit. Units are rounded down, so 3599
    // seconds are 59 minutes and 86399 are 23 hours. Anything under a minute shows as 1, including
    // the negative value a clock running behind the server would give.
    for (const Case& c :
         {Case{-40, "1" + minutes}, Case{59, "1" + minutes}, Case{60, "1" + minutes}, Case{3599, "59" + minutes},
          Case{3600, "1" + langText("160018") + ago}, Case{86399, "23" + langText("160018") + ago},
          Case{86400, "1" + langText("160019") + ago}, Case{172799, "1" + langText("160019") + ago}}) {
        EXPECT_EQ(MailNewPreviewCell::timeAgo(c.elapsed, 1000), c.shown) << c.elapsed;
    }
    // At exactly 2 * 86400 seconds the text changes to a date, made from the second argument. The
    // elapsed time no longer matters then.
    EXPECT_EQ(MailNewPreviewCell::timeAgo(172800, 1000), RVUsualMeths::timeStampToMD(1000));
}

TEST_F(RecordMailTest, AGroupListAsksForItsFirstPageAndShowsTheCacheNewestFirstWhenItComes)
{
    // Creating the window sends the request by itself. The list stays as it is until a reply
    // reaches the cache.
    MailNewPopupWindow* window = MailNewPopupWindow::create(1);
    popups().addPopupInView(window, true, false, false);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 11);
    EXPECT_EQ(ops[0].page(), 0);
    EXPECT_EQ(ops[0].mailgroup(), 1);
    EXPECT_TRUE(window->getTwoButtons()->isVisible());
    EXPECT_FALSE(window->getThreeButtons()->isVisible());

    // The ids are not in order of time on purpose: times 100, 300 and 200 must give 12, 13, 11.
    // The window is not told to refresh here; storing the page is enough.
    cache({record(11, 6, 100), record(12, 7, 300), record(13, 2, 200)});
    EXPECT_EQ(window->getMailIds(), (std::vector<int>{12, 13, 11}));
    EXPECT_EQ(window->numberOfCellsInTableView(nullptr), 3U);
    EXPECT_FALSE(window->getEmptyNote()->isVisible());
    cache({});
    EXPECT_TRUE(window->getMailIds().empty());
    EXPECT_TRUE(window->getEmptyNote()->isVisible());

    // The button row depends on the group: two buttons for group 1, three for group 2 and none for
    // group 5. In the last case the table also sits in a different container.
    engine::RefPtr<MailNewPopupWindow> system = MailNewPopupWindow::create(2);
    EXPECT_FALSE(system->getTwoButtons()->isVisible());
    EXPECT_TRUE(system->getThreeButtons()->isVisible());
    engine::RefPtr<MailNewPopupWindow> other = MailNewPopupWindow::create(5);
    EXPECT_FALSE(other->getTwoButtons()->isVisible());
    EXPECT_FALSE(other->getThreeButtons()->isVisible());
    EXPECT_EQ(other->getTableView()->getParent(), other->getListContainer(2));
}

TEST_F(RecordMailTest, ARowOpensItsKindsPageOnATapThatHardlyMoved)
{
    // Cached first, because the cell is given only an id and looks the record up. Record 22 is of
    // type 0, a conversation.
    cache({record(21, 6, 100), record(22, 0, 50)});
    MailNewPreviewCell* cell = MailNewPreviewCell::create();
    scene->addChild(cell);
    cell->setData(21);
    // The record sets nothing about being read, and the cell shows it in the read frame.
    EXPECT_TRUE(cell->getUnreadFrame()->isVisible() == false && cell->getReadFrame()->isVisible());
    engine::Touch far(0, {100, 100});
    // The distance counts in both directions here, unlike for the position taps. Six points along
    // one axis are 36 square points, too far; 3 and 4 points are 9 + 16 = 25 and still a tap.
    far.moveTo({106, 100});
    cell->onTouchEnded(&far, nullptr);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "36 square points is a drag";
    engine::Touch near(0, {100, 100});
    near.moveTo({103, 104});
    cell->onTouchEnded(&near, nullptr);
    EXPECT_NE(dynamic_cast<MailContentWindowBattle*>(popups().getCurrentPopupView()), nullptr);
    popups().removeAllPopupView();
    cell->setData(22);
    cell->onTouchEnded(&near, nullptr);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "a conversation has no page of its own";
    cell->removeFromParent();
}

TEST_F(RecordMailTest, TheOverviewCountsEachRowsGroupAndOpensItsList)
{
    // The overview asks once, for group 0, and takes the counts for all its rows from the reply.
    MailNewOverviewWindow* window = MailNewOverviewWindow::create();
    popups().addPopupInView(window, true, false, false);
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].mailgroup(), 0);
    // Row 3 is a gap between two blocks: 20 high instead of 136, and its cell is not an overview
    // cell. The count loop below leaves it out for that reason.
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 3).height, 20);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 4).height, 136);
    EXPECT_EQ(dynamic_cast<MailNewOverviewCell*>(window->tableCellAtIndex(nullptr, 3)), nullptr);
    cache({});
    std::vector<int> counts;
    for (int row : {0, 1, 2, 4, 5, 6}) {
        counts.push_back(MailNewOverviewCell::unreadCountOf(row));
    }
    // Rows and groups are numbered differently: row 0 shows the count of group 1 and row 1 that of
    // group 0, so the reply's 4, 7, 9 appears as 7, 4, 9.
    EXPECT_EQ(counts, (std::vector<int>{7, 4, 9, 0, 666, 666}));

    MailNewOverviewCell* battles = MailNewOverviewCell::create();
    battles->setData(0);
    EXPECT_EQ(battles->getNameText()->getString(), "多语言 战斗邮件") << "the caption as it stands, not looked up";
    battles->openMailWindowForGroup();
    auto* list = dynamic_cast<MailNewPopupWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getMailGroup(), 1) << "the battle row opens the report group";
    engine::RefPtr<MailNewOverviewCell> separator = MailNewOverviewCell::create();
    // A cell can still be given the separator's row. It leads to no group, so opening it must do
    // nothing.
    separator->setData(3);
    popups().removeAllPopupView();
    separator->openMailWindowForGroup();
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr);

    engine::RefPtr<MailNewOverviewCell> messages = MailNewOverviewCell::create();
    messages->setData(1);
    engine::Touch far(0, {100, 100});
    far.moveTo({106, 100});
    messages->onTouchEnded(&far, nullptr);
    EXPECT_EQ(popups().getCurrentPopupView(), nullptr) << "six points of travel is a drag";
    engine::Touch near(0, {100, 100});
    near.moveTo({103, 104});
    // Row 1 opens group 0, the counterpart of the battle row opening group 1. A cell that passed
    // on its row number would open the wrong list here.
    messages->onTouchEnded(&near, nullptr);
    auto* opened = dynamic_cast<MailNewPopupWindow*>(popups().getCurrentPopupView());
    ASSERT_NE(opened, nullptr) << "25 square points is a tap";
    EXPECT_EQ(opened->getMailGroup(), 0);
}

} // namespace
} // namespace testing_popup

// --- the resource help and gathering mails ---------------------------------------------------------------------------

namespace testing_popup {
namespace {

// Adds builders for the two resource mails: help from traders, with uid 7300 and type 9, and
// gathering, with uid 7400 and type 5.
class ResourceMailTest : public MailGroupTest {
protected:
    // The keys are parameters because entries come in two spellings, "type" with "value" and "t"
    // with "v". The help row has to read both.
    static engine::Dictionary* resource(const char* typeKey, int type, const char* valueKey, int value)
    {
        auto* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(std::to_string(type)), typeKey);
        dict->setObject(engine::String::create(std::to_string(value)), valueKey);
        return dict;
    }

    // Builds a help mail of `held` records with `total` on the server. Only the first record has
    // an alliance tag. The mail is put into the mailbox under its uid, so a second call replaces
    // the first one there.
    static MailShortageHelpCellInfo* helpMail(int held, int total, int resources = 1)
    {
        MailShortageHelpCellInfo* mail = MailShortageHelpCellInfo::create();
        mail->uid = "7300";
        mail->type = 9;
        mail->totalCount = total;
        mail->collectList = engine::Array::create();
        for (int i = 0; i < held; ++i) {
            MailShortageHelpInfo* record = MailShortageHelpInfo::create();
            record->uid = "7300";
            record->fromName = "Kim";
            record->traderAlliance = i == 0 ? "ABC" : "";
            record->pointId = 30030;
            record->resources = engine::Array::create();
            for (int r = 0; r < resources; ++r) {
                record->resources->addObject(resource("type", r, "value", 5000));
            }
            mail->collectList->addObject(record);
        }
        WorldData::shared()->mails[mail->uid] = mail;
        return mail;
    }

    // A record without rewards has a null list, not an empty one, which stands for a field that
    // was already empty. The items found are a separate list that always exists, if only without
    // entries.
    static MailShortageInfo* gathering(bool rewards, std::vector<const char*> itemIds)
    {
        MailShortageInfo* record = MailShortageInfo::create();
        record->uid = "7400";
        record->level = 3;
        record->pointId = 30030;
        if (rewards) {
            record->reward = listOf({resource("t", 1, "v", 36000)});
        } else {
            record->reward = nullptr;
        }
        record->drop = engine::Array::create();
        for (const char* id : itemIds) {
            auto* drop = dictOf({{"type", "7"}});
            drop->setObject(dictOf({{"itemId", id}, {"rewardAdd", "2"}}), "value");
            record->drop->addObject(drop);
        }
        return record;
    }
};

TEST_F(ResourceMailTest, AHelpMailWithMoreOnTheServerPagesAndAFullOneTakesNoPull)
{
    MailShortageHelpCellInfo* mail = helpMail(12, 30);
    MailResourceHelpWindow* window = MailResourceHelpWindow::create(mail);
    popups().addPopupInView(window, true, false, false);
    ASSERT_EQ(window->numberOfCellsInTableView(nullptr), 13U);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 12).height, 50);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 0).height, 142);
    // The first request goes out here. The pull and the second direct call that follow come while
    // it is out, and neither may add another.
    window->sendReloadMoreMailReq(0);
    // A pull while that page is out asks nothing more.
    engine::Touch pull(0, window->getTableView()->convertToWorldSpace({10, 10}));
    // The touch is still claimed while a page is out; it is the request that is held back.
    EXPECT_TRUE(window->onTouchBegan(&pull, nullptr));
    window->getTableView()->setContentOffset({0, 40}, false);
    window->onTouchEnded(&pull, nullptr);
    run(0.1F);
    window->sendReloadMoreMailReq(0);
    std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 14);
    EXPECT_EQ(ops[0].page(), 2);
    EXPECT_EQ(ops[0].mailid(), 7300);
    EXPECT_TRUE(window->isSpinnerShown());
    // Ends the wait as an arriving page would. The log is not cleared, so the next request makes
    // two in all.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("mailResource_List_Change");
    EXPECT_FALSE(window->isSpinnerShown());
    window->sendReloadMoreMailReq(0);
    ops = mailOps();
    EXPECT_EQ(ops.size(), 2U) << "the page's records end the load";

    // All three records are held: there is no extra row, and the window does not claim the touch.
    engine::RefPtr<MailResourceHelpWindow> full = MailResourceHelpWindow::create(helpMail(3, 3));
    engine::Touch touch(0, {300, 400});
    EXPECT_FALSE(full->onTouchBegan(&touch, nullptr));
    EXPECT_EQ(full->numberOfCellsInTableView(nullptr), 3U);
}

TEST_F(ResourceMailTest, AGroupsPageAnsweredWithoutReportsLetsTheNextPullAskAgain)
{
    // The grouped lists of both kinds ask for their pages alike.
    struct Window {
        const char* name;
        std::function<BasePopWindow*()> open;
    };
    const Window windows[] = {
        {"monster reports", [] { return MailMonsterListWindow::create(monsterGroup(10, 29)); }},
        {"resource help", [] { return MailResourceHelpWindow::create(helpMail(10, 29)); }},
    };
    using mailtest::PageAnswer;
    using Case = mailtest::PageAnswerCase;
    // The lost link goes last: the connection stays on its new link for the rest of the test.
    const Case cases[] = {
        {"a refusal", PageAnswer::Refused, true},
        {"a page without reports", PageAnswer::Empty, true},
        {"the answer to another request", PageAnswer::OtherRequest, false},
        {"a link lost with the request", PageAnswer::LinkLost, true},
    };
    for (const Case& c : cases) {
        for (const Window& w : windows) {
            const std::string trace = std::string(w.name) + ", " + c.what;
            clearSent();
            BasePopWindow* window = w.open();
            popups().addPopupInView(window, true, false, false);
            // One of these two is null, depending on the kind of window. The lambdas below pick
            // the other one, so the same steps run for both.
            auto* monsters = dynamic_cast<MailMonsterListWindow*>(window);
            auto* resources = dynamic_cast<ResourceReportWindow*>(window);
            auto ask = [&] { monsters ? monsters->sendReloadMoreMailReq(0) : resources->sendReloadMoreMailReq(0); };
            auto waiting = [&] { return monsters ? monsters->isPageRequested() : resources->isPageRequested(); };
            ask();
            ask();
            ASSERT_EQ(mailOps().size(), 1U) << trace << ": one request while it is out";
            ASSERT_TRUE(waiting()) << trace;
            DseMailOpt reply;
            reply.set_type(14);
            // The sequence number of the request just sent lets the answer be addressed to it, or
            // deliberately to another one. It therefore has to be read after ask().
            mailtest::answerPage(c.answer, reply, lastSequence());
            EXPECT_EQ(waiting(), !c.asksAgain) << trace;
            ask();
            // The first request is still in the log, so a second one makes 2, and a window still
            // waiting leaves it at 1.
            EXPECT_EQ(mailOps().size(), c.asksAgain ? 2U : 1U) << trace;
            popups().removeAllPopupView();
        }
    }
}

TEST_F(ResourceMailTest, AHelpRowShowsTheTradersTagAndUpToFourResourcesInTwoRows)
{
    // Five resources for four slots: the fifth is not drawn. A second row of slots adds 80, so the
    // background goes from 135 to 215 and the table row from 142 to 222.
    MailShortageHelpCellInfo* mail = helpMail(1, 1, 5);
    auto* record = static_cast<MailShortageHelpInfo*>(mail->collectList->objectAtIndex(0));
    engine::RefPtr<ResourceHelpMaillCell> cell = ResourceHelpMaillCell::create(record, mail, 0);
    EXPECT_EQ(cell->getNameText()->getString(), "(ABC)Kim");
    EXPECT_EQ(cell->getRewardBG()->getContentSize().height, 215);
    EXPECT_EQ(cell->getTotalNode()->getPositionY(), 80);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(cell->getSlot(i)->getChildrenCount(), 2U) << i;
        EXPECT_EQ(static_cast<RVLabel*>(cell->getSlot(i)->getChildren().back())->getString(), "+ 5,000")
            << "trade entries carry type and value";
    }
    engine::RefPtr<MailResourceHelpWindow> window = MailResourceHelpWindow::create(mail);
    EXPECT_EQ(window->tableCellSizeForIndex(nullptr, 0).height, 222);

    record->traderAlliance.clear();
    // The reused row now gets a single resource, with the short keys. The extra 80 must be taken
    // back and the slots filled before must be emptied.
    record->resources = listOf({resource("t", 0, "v", 12000)});
    cell->setCellData(record, mail, 0);
    EXPECT_EQ(cell->getNameText()->getString(), "Kim");
    EXPECT_EQ(cell->getRewardBG()->getContentSize().height, 135);
    EXPECT_EQ(cell->getTotalNode()->getPositionY(), 0);
    EXPECT_EQ(cell->getSlot(1)->getChildrenCount(), 0U);
}

TEST_F(ResourceMailTest, AReusedLoadingRowKeepsTheHintItLastShowed)
{
    MailShortageHelpCellInfo* mail = helpMail(1, 5);
    engine::RefPtr<MailShortageHelpInfo> loading = MailShortageHelpInfo::create();
    // The resource rows mark the load-more row by the record's type, so a placeholder record is
    // passed, not a null one.
    loading->type = ResourceReportCell::kLoadingKind;
    engine::RefPtr<ResourceHelpMaillCell> cell = ResourceHelpMaillCell::create(loading.get(), mail, 1);
    auto* hint = dynamic_cast<RVLabel*>(cell->getChildByTag(ResourceReportCell::kLoadingLabelTag));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getString(), langText("230003")) << "a new row";
    // A pull past the release point has told the player to let go; the row then comes back after a reload.
    hint->setString(langText("100112"));
    // Turned into an ordinary row and back again. The label stays the same node and keeps its text
    // while hidden, so the pointer remains good.
    cell->setCellData(static_cast<MailShortageHelpInfo*>(mail->collectList->objectAtIndex(0)), mail, 0);
    EXPECT_FALSE(hint->isVisible());
    cell->setCellData(loading.get(), mail, 1);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getString(), langText("100112"));
}

TEST_F(ResourceMailTest, DeletingAnUnkeptMailErasesItAndLeavingSendsNoReadNoticeForIt)
{
    MailShortageHelpCellInfo* mail = helpMail(2, 2);
    mail->groupUnread = 2;
    int changes = 0;
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // The callback refers to a local counter, so the observer has to be removed before the test
    // ends. It is, right after the delete that should notify once.
    bus->addObserver(
        this, [&changes](engine::Ref*) { ++changes; }, "mailListChange");
    MailResourceHelpWindow* window = MailResourceHelpWindow::create(mail);
    popups().addPopupInView(window, true, false, false);
    WorldData::shared()->mailCounts.countCategory1 = 4;
    WorldData::shared()->mailCounts.unreadCategory1 = 3;
    // The server keeps a kept mail: deleting it here would leave the mailbox's counts short of what it holds.
    mail->save = 1;
    window->onDeleteClickHandler();
    EXPECT_TRUE(mailOps().empty()) << "a kept mail is not deleted";
    EXPECT_TRUE(WorldData::shared()->mails.contains("7300"));
    EXPECT_EQ(WorldData::shared()->mailCounts.countCategory1, 4);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadCategory1, 3);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(popups().getCurrentPopupView(), window);
    // With the keep mark gone the same call goes through: one mail less, 4 to 3, and its two
    // unread records off the category's unread count, 3 to 1. The monster group takes its unread
    // reports from the report badge instead.
    mail->save = 0;
    window->onDeleteClickHandler();
    bus->removeObserver(this, "mailListChange");
    EXPECT_EQ(changes, 1);
    const std::vector<DceMailOpt> ops = mailOps();
    ASSERT_EQ(ops.size(), 1U);
    EXPECT_EQ(ops[0].type(), 31);
    EXPECT_FALSE(WorldData::shared()->mails.contains("7300"));
    EXPECT_EQ(WorldData::shared()->mailCounts.countCategory1, 3);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadCategory1, 1);
    clearSent();
    window->onDeleteClickHandler();
    EXPECT_TRUE(mailOps().empty()) << "a mail no longer in the mailbox is not deleted again";
}

TEST_F(ResourceMailTest, APositionTapWithinTenPointsJumpsThereAndOnlyARecordOfItsOwnMailKindClaimsIt)
{
    MailShortageHelpCellInfo* help = helpMail(1, 1);
    auto* helpRecord = static_cast<MailShortageHelpInfo*>(help->collectList->objectAtIndex(0));
    // Not put into the mailbox, so this reference is what keeps the mail alive through the loop.
    engine::RefPtr<MailShortageCellInfo> gatheringMail = MailShortageCellInfo::create();
    gatheringMail->uid = "7400";
    gatheringMail->type = 5;
    MailShortageInfo* gatheringRecord = gathering(true, {});
    // One row of each kind. The pointer to the record's own type lets the loop turn that record
    // into a loading row in place, and the last field is the type of the other kind of mail.
    struct Case {
        ResourceReportCell* cell;
        MailDataInfo* mail;
        int* recordKind;
        int otherMailType;
    };
    const Case cases[] = {
        {ResourceHelpMaillCell::create(helpRecord, help, 0), help, &helpRecord->type, 5},
        {ResourceMailCell::create(gatheringRecord, gatheringMail.get(), 0), gatheringMail.get(), &gatheringRecord->type,
         9},
    };
    WorldNewManager* world = WorldNewManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mail->type);
        world->pendingMoveIndex = -1;
        scene->addChild(c.cell);
        const engine::Vec2 at = c.cell->getPosBG()->convertToWorldSpace({4, 4});
        engine::Touch began(0, at);
        ASSERT_TRUE(c.cell->onTouchBegan(&began, nullptr));
        // As with the monster reports, the 300 points sideways are ignored and only the vertical
        // travel counts: 11 is a drag and 10 is a tap.
        engine::Touch dragged(0, {at.x + 300, at.y - 11});
        c.cell->onTouchEnded(&dragged, nullptr);
        EXPECT_EQ(world->pendingMoveIndex, -1) << "11 points of travel is a drag";
        engine::Touch sideways(0, {at.x + 300, at.y - 10});
        c.cell->onTouchEnded(&sideways, nullptr);
        EXPECT_EQ(world->pendingMoveIndex, 30030);
        world->pendingMoveIndex = -1;

        const int ownType = c.mail->type;
        c.mail->type = c.otherMailType;
        EXPECT_FALSE(c.cell->onTouchBegan(&began, nullptr)) << "a record of another kind of mail";
        // Put back before the record is turned into a loading row, so that the second refusal can
        // come only from the record and not from the mail's type.
        c.mail->type = ownType;
        *c.recordKind = ResourceReportCell::kLoadingKind;
        EXPECT_FALSE(c.cell->onTouchBegan(&began, nullptr)) << "the loading row";
        c.cell->removeFromParent();
    }
}

TEST_F(ResourceMailTest, AGatheringWindowOverTheMailboxDrawsTheEmptyFieldsPicture)
{
    engine::RefPtr<MailShortageCellInfo> mail = MailShortageCellInfo::create();
    mail->uid = "7400";
    mail->type = 5;
    mail->totalCount = 1;
    mail->collectList = listOf({gathering(false, {})});
    // Gaps noted earlier are dropped, so any entry found at the end was caused by this window.
    engine::ContentGaps::clear();
    // The window holds no sheet of its own: the mailbox under it holds the one with the field's picture.
    RVReloadRes::do_resource_by_zpv_common_index(503, true);
    engine::RefPtr<MailResourceWindow> window(MailResourceWindow::create(mail.get()));
    auto* row = dynamic_cast<ResourceMailCell*>(window->getTableView()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->getNameText()->isVisible());
    // The frame is fetched on its own to prove that the sheet is loaded. Without it, a missing
    // picture could not be told from a row that draws the wrong one.
    const engine::SpriteFrame* fields = RVReloadRes::get_sf("mail_icon5.png");
    ASSERT_NE(fields, nullptr) << "the mailbox's sheet holds the picture";
    bool drawn = false;
    // The picture may be any of the node's children, so each sprite is compared with the expected
    // frame.
    for (engine::Node* child : row->getPicNode()->getChildren()) {
        const auto* picture = dynamic_cast<const engine::Sprite*>(child);
        drawn = drawn || (picture && picture->isFrameDisplayed(fields));
    }
    EXPECT_TRUE(drawn) << "the empty fields' picture";
    for (const engine::ContentGap& gap : engine::ContentGaps::all()) {
        EXPECT_NE(gap.name, "mail_icon5.png") << gap.describe();
    }
    // Matches the load above, so the sheet does not stay behind for other tests.
    RVReloadRes::do_resource_by_zpv_common_index(503, false);
}

TEST_F(ResourceMailTest, AGatheringRowGrowsByItsItemsAndSkipsItemsTheTableDoesNotKnow)
{
    loadTable(R"(<Group name="items"><row id="200001" color="3" icon="item_200001" name="3200001"/></Group>)");
    engine::RefPtr<MailShortageCellInfo> mail = MailShortageCellInfo::create();
    mail->uid = "7400";
    mail->type = 5;
    MailShortageInfo* record = gathering(true, {"200001", "200001"});
    // The cell is 135 high without items and each known item adds 55: 135 + 2 * 55 = 245, with the
    // upper part raised by 110. The table row has another 10 as a gap between rows.
    EXPECT_EQ(MailResourceWindow::rowHeightOf(record), 255);
    engine::RefPtr<ResourceMailCell> cell = ResourceMailCell::create(record, mail.get(), 0);
    EXPECT_EQ(cell->getContentSize().height, 245);
    EXPECT_EQ(cell->getNode1()->getPositionY(), 110);
    EXPECT_EQ(cell->getNameText()->getString(), "Lv.3 " + RVUsualMeths::getResProductByType(1));

    // The loaded table has one item only, 200001. An id missing from it must not leave an empty
    // strip, so the cell returns to 135.
    MailShortageInfo* unknown = gathering(true, {"999999"});
    cell->setCellData(unknown, mail.get(), 0);
    EXPECT_EQ(cell->getContentSize().height, 135) << "an unknown item adds nothing";
    EXPECT_EQ(cell->getNode1()->getPositionY(), 0);

    // A negative level has no "Lv." text; a general caption takes the place of the name.
    unknown->level = -1;
    cell->setCellData(unknown, mail.get(), 0);
    EXPECT_EQ(cell->getNameText()->getString(), langText("115376"));

    MailShortageInfo* empty = gathering(false, {});
    // Without rewards the row has a fixed height of 200, the same for table and cell. The upper
    // part rises by the difference, 200 - 135 = 65.
    EXPECT_EQ(MailResourceWindow::rowHeightOf(empty), 200);
    cell->setCellData(empty, mail.get(), 0);
    EXPECT_EQ(cell->getContentSize().height, 200);
    EXPECT_EQ(cell->getNode1()->getPositionY(), 65);
    EXPECT_FALSE(cell->getNameText()->isVisible());
    cell->setCellData(record, mail.get(), 0);
    EXPECT_TRUE(cell->getNameText()->isVisible()) << "a reused row shows its name line again";
}

TEST_F(RecordMailTest, AConfirmedLineOfAConversationLooksUpNoTitle)
{
    // Cleared first, so a lookup that fails below can be traced to this one reply.
    engine::ContentGaps::clear();
    DseMailOpt reply;
    reply.set_type(1);
    // Type 0 is a conversation, and the line carries the player's own id. This is the server
    // confirming something the player wrote.
    ExMail& mail = *reply.add_mail() = record(5, 0, 1000);
    mail.mutable_chatmail()->set_frdid("42");
    ExMail4ChatData& line = *mail.mutable_chatmail()->add_content();
    line.set_userid(WorldData::shared()->playerInfo.uid);
    line.mutable_chat()->set_content("Well met.");
    MailOptReceive::handleResponse(reply, 0);
    for (const engine::ContentGap& gap : engine::ContentGaps::all()) {
        EXPECT_NE(gap.name, "0") << "a conversation has no title key: " << gap.describe();
    }
}

} // namespace
} // namespace testing_popup
