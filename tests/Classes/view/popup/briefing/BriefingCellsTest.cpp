// The briefing rows on the built layouts: the unread look follows the report's unread-entry count rather than the
// mail's own unread mark, and a defended battle names the first attacker at the city of its summary.
#include "../RequestFixture.h"

#include "controller/mail/MailNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "view/popup/briefing/BriefingCell.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVUsualMeths.h"

#include "DseMailOpt.pb.h"

#include <string>
#include <tuple>
#include <vector>

namespace testing_popup {
namespace {

constexpr int kBriefingListOp = 16;
constexpr int kBriefingCounts = 10;
// Two different indices, 901240 and 15030, so the coordinates in a title tell which of the
// attacker's two positions was read.
constexpr int32_t kSummaryCity = 1501 * 600 + 640;
constexpr int32_t kRecordCity = 1501 * 10 + 20;

// Fixture that fills the mail cache through the same entry a list reply uses, then builds single
// cells that look their report up in it.
class BriefingCellsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        loadBuiltContent();
    }

    /// Puts the reports in the briefing cache as a list reply does.
    static void cache(const std::vector<ExMail>& mails)
    {
        DseMailOpt page;
        page.set_type(kBriefingListOp);
        for (int i = 0; i < kBriefingCounts; ++i) {
            // All counts of the page are zero, so an unread look in a test can only come from the
            // report itself.
            page.add_unread(0);
        }
        for (const ExMail& mail : mails) {
            *page.add_mail() = mail;
        }
        MailNewManager::getInstance()->saveServerMailsByMailType(page);
    }

    /// A report whose own unread mark and unread-entry count disagree.
    static ExMail report(int32_t id, int32_t type, int32_t unreadMark, int32_t unreadEntries)
    {
        ExMail mail;
        mail.set_id(id);
        mail.set_type(type);
        // The id is also the age in seconds, so reports get distinct times and a lower id is a
        // newer report.
        mail.set_time(WorldData::shared()->getWorldTime() - id);
        mail.set_unread(unreadMark);
        mail.set_unreadreport(unreadEntries);
        return mail;
    }

    // Builds the expected place text with the game's own conversion and wording, so the tests do
    // not depend on how an index maps to a point or on the language's format.
    static std::string coordinates(int32_t index)
    {
        const engine::Vec2 point = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
        return RegionalController::shared()->getLangForKey2("210000", std::to_string(static_cast<int>(point.x)),
                                                            std::to_string(static_cast<int>(point.y)));
    }
};

TEST_F(BriefingCellsTest, TheUnreadLookFollowsTheUnreadEntryCount)
{
    std::vector<ExMail> mails;
    // Each kind of report comes twice, with the mark and the count contradicting each other both
    // ways. A cell that read the mark would be wrong in all six.
    for (auto [type, mark, entries] : {std::tuple{MailNewManager::kBattleBriefing, 1, 0},
                                       {MailNewManager::kBattleBriefing, 0, 1},
                                       {MailNewManager::kScoutBriefing, 1, 0},
                                       {MailNewManager::kScoutBriefing, 0, 1},
                                       {MailNewManager::kMonsterBriefing, 1, 0},
                                       {MailNewManager::kMonsterBriefing, 0, 1}}) {
        // The ids run from 1 to 6 in the order of the list. They must differ, because a cell finds
        // its report by id.
        ExMail mail = report(static_cast<int32_t>(mails.size()) + 1, type, mark, entries);
        // The scout and monster parts are filled for every report, whatever its type, which spares
        // the loop a branch.
        mail.mutable_detectmail()->set_pttype(1);
        mail.mutable_monstermail()->add_content()->set_win(1);
        mails.push_back(mail);
    }
    cache(mails);
    for (const ExMail& mail : mails) {
        engine::RefPtr<BriefingCell> cell;
        if (mail.type() == MailNewManager::kBattleBriefing) {
            cell = BriefingCellBattle::create();
        } else if (mail.type() == MailNewManager::kScoutBriefing) {
            cell = BriefingCellDetecting::create();
        } else {
            cell = BriefingCellMonster::create();
        }
        ASSERT_NE(cell.get(), nullptr);
        cell->setData(mail.id());
        EXPECT_EQ(cell->showsUnread(), mail.unreadreport() != 0) << "type " << mail.type() << ", mail " << mail.id();
    }
}

TEST_F(BriefingCellsTest, AGatheringShowsAsManyNewestEntriesUnreadAsItsUnreadEntryCount)
{
    // The mark is 3 and the count 1. With three entries, a cell that went by the mark would show
    // all of them unread, while the count leaves just the newest.
    ExMail gathering = report(1, MailNewManager::kGatheringBriefing, 3, 1);
    for (int i = 0; i < 3; ++i) {
        // No city is set on the entries, so the title is expected to end with the coordinates of
        // index 0.
        ExMail4ResourceContent* entry = gathering.mutable_resourcemail()->add_content();
        entry->set_minetype(1);
        entry->set_minelv(1);
        entry->set_count(100);
    }
    cache({gathering});
    for (int index = 0; index < 3; ++index) {
        engine::RefPtr<BriefingCell> cell(BriefingCellFarming::create());
        ASSERT_NE(cell.get(), nullptr);
        // A gathering cell takes the position of an entry, not a mail id as the other cells do.
        // Index 0 is the newest entry.
        cell->setData(index);
        EXPECT_EQ(cell->showsUnread(), index == 0) << "entry " << index << " from the newest";
        // The level runs straight into the resource's label.
        EXPECT_EQ(cell->getTitleTxt()->getString(),
                  "lv.1" + RVUsualMeths::getWorldResProductByType(1) + coordinates(0));
    }
}

TEST_F(BriefingCellsTest, ASightedCityKeepsItsResourceLineEvenWithoutAmounts)
{
    // What a watchtower lets through is a substring test: "12" lets resources through as well as reinforcements.
    loadTable(R"(<Group name="briefing_watch">
  <row id="417050" para2="12"/>
  <row id="417051" para2="5"/>
</Group>)");
    // The tower level selects the table row by its last digits: level 50 reads row 417050, whose
    // "12" lets resources through, and level 51 reads 417051, whose "5" does not.
    struct Case {
        int32_t watchLevel;
        int amounts;
        float height;
        bool resourceLine;
        size_t items;
    };
    // Without amounts the line stays, empty, and the height is still 235. Four amounts give three
    // items, the most the line shows here. Hiding the resources takes off their 60 points, 235 -
    // 60 = 175, however many amounts were sent.
    const Case cases[] = {
        {50, 0, 235, true, 0}, // 55 + caption 30 + separator 30 + title 30 + result 30 + resources 60
        {50, 2, 235, true, 2},
        {50, 4, 235, true, 3},
        {51, 3, 175, false, 0}, // the tower hides the resources
    };
    int32_t id = 0;
    for (const Case& c : cases) {
        // A new id for each case, so the cell cannot pick up the report of an earlier one from the
        // cache.
        ExMail mail = report(++id, MailNewManager::kScoutBriefing, 0, 1);
        ExMail4Detect* scout = mail.mutable_detectmail();
        scout->set_pttype(1);
        scout->set_result(1);
        scout->set_watchlv(c.watchLevel);
        scout->add_user()->mutable_user()->set_nickname("Edric");
        for (int i = 0; i < c.amounts; ++i) {
            scout->add_hasres(1000 * (i + 1));
        }
        cache({mail});
        engine::RefPtr<BriefingCell> cell(BriefingCellDetecting::create());
        ASSERT_NE(cell.get(), nullptr);
        cell->setData(mail.id());
        EXPECT_FLOAT_EQ(cell->getCellHeight(), c.height) << "tower " << c.watchLevel << ", " << c.amounts << " amounts";
        // The resource line is added last, so the last child alone tells whether the cell has one.
        const engine::Node* last = cell->getRoot()->getChildren().back();
        // The resource line is a bare node of items; without it the result's label closes the cell.
        const bool resourceLine = dynamic_cast<const RVLabel*>(last) == nullptr;
        EXPECT_EQ(resourceLine, c.resourceLine) << "tower " << c.watchLevel;
        EXPECT_EQ(resourceLine ? last->getChildrenCount() : 0U, c.items) << c.amounts << " amounts";
    }
}

TEST_F(BriefingCellsTest, LongTitlesAndCaptionsKeepTheirSize)
{
    ExMail mail = report(1, MailNewManager::kBattleBriefing, 0, 1);
    ExMail4Battle* fight = mail.mutable_battlemail();
    fight->set_pttype(2);
    fight->set_attackside(true);
    // On the attacking side the title names the defender, so the long name goes there to make the
    // title wide.
    fight->add_defplayer()->mutable_user()->set_nickname(std::string(60, 'W'));
    cache({mail});
    engine::RefPtr<BriefingCell> cell(BriefingCellBattle::create());
    ASSERT_NE(cell.get(), nullptr);
    cell->setData(mail.id());
    // The width is asserted first, here and for the captions below: unless the text really is
    // wider than its space, a scale of 1 would not prove that long texts are left unshrunk.
    ASSERT_GT(cell->getTitleTxt()->getContentSize().width, 400);
    EXPECT_FLOAT_EQ(cell->getTitleTxt()->getScale(), 1);

    const std::string wide(60, 'W');
    RVLabel* caption = cell->addCaptionLabel(wide, false);
    ASSERT_GT(caption->getContentSize().width, 370);
    EXPECT_FLOAT_EQ(caption->getScale(), 1);
    engine::Node* withIcon = cell->addCaptionLabelWithIcon(wide, "mail_icon4.png", true);
    // The group holds more than its label, so the parts that are not labels are passed over.
    for (engine::Node* part : withIcon->getChildren()) {
        if (auto* label = dynamic_cast<RVLabel*>(part)) {
            ASSERT_GT(label->getContentSize().width, 325);
            EXPECT_FLOAT_EQ(label->getScale(), 1);
        }
    }
}

TEST_F(BriefingCellsTest, ADefendedBattleNamesTheAttackerAtTheCityOfItsSummary)
{
    ExMail mail = report(1, MailNewManager::kBattleBriefing, 0, 1);
    ExMail4Battle* fight = mail.mutable_battlemail();
    fight->set_pttype(1);
    fight->set_situations(1);
    fight->set_attackside(false);
    ExFightUser* attacker = fight->add_atkplayer();
    // The attacker has two positions, one on the fight record and one in the user summary. They
    // differ on purpose: only the summary's may appear in the title.
    attacker->set_pos(kRecordCity);
    attacker->mutable_user()->set_nickname("Raider");
    attacker->mutable_user()->set_pos(kSummaryCity);
    fight->mutable_atkaln()->set_abbrname("RAV");
    cache({mail});
    engine::RefPtr<BriefingCell> cell(BriefingCellBattle::create());
    ASSERT_NE(cell.get(), nullptr);
    cell->setData(mail.id());
    // The alliance tag comes from the attacking alliance and not from the user, and the place
    // follows the name without a space.
    EXPECT_EQ(cell->getTitleTxt()->getString(), "(RAV)Raider" + coordinates(kSummaryCity));
}

} // namespace
} // namespace testing_popup
