// The veteran's reports read on the sandbox: the battle report opens from its row with its header, banner, picture,
// body and detail button and marks itself read; the welcome's rewards are collected once; a report is kept and
// shared to the alliance once in ten minutes; a monster's coordinates lead to the world map; every seeded report
// opens with its body; an ally's resource help names its sender, whose coordinates lead to the world map.
#include "journeys/VeteranCity.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "host/NodeQuery.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/rules/Alliances.h"
#include "view/popup/mail/ButtonsMailCell.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailScoutCell.h"
#include "view/popup/mail/MailTitleCell.h"
#include "view/popup/mail/MailsCell.h"
#include "view/popup/mail/MailsContentsCell.h"
#include "view/popup/mail/MailsIconCell.h"
#include "view/popup/mail/MailsItemIconCells.h"
#include "view/popup/mail/MailsLabelCells.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceChat.pb.h"
#include "DceMailOpt.pb.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace journey {
namespace {

// Upper bound, in seconds, on each polled wait in these tests. The short fixed waits after them
// are a separate matter: they let the screen settle, or leave time for a request that must not
// come.
constexpr double kReplySeconds = 5;

// Fixture for the tests below. They act through player() as a finger would and check two sides:
// the windows found on the screen, and the requests the sandbox has received, through server().
// The usual path is openMailbox, a row from rowOfType, read to open it, then backToMailbox before
// another row can be read. Windows and rows are looked up afresh instead of being stored here,
// since going back or reloading the list changes them.
class MailReadJourney : public VeteranCityJourney {
protected:
    MailReadJourney() : VeteranCityJourney("mailread") {}

    // Null while no such window is found. Each call searches again, so a polling lambda sees the
    // window come and go.
    MailsPopUpWindow* mailbox() { return dynamic_cast<MailsPopUpWindow*>(player().find("MailsPopUpWindow")); }
    MailContentWindow* reading() { return dynamic_cast<MailContentWindow*>(player().find("MailContentWindow")); }

    // The rows the table holds a cell for at this moment, in list order. An index without a cell,
    // or with a cell that has no mail, is skipped, so the result can be shorter than the key list;
    // a row far down may have to be scrolled to first.
    std::vector<MailsCell*> rows()
    {
        std::vector<MailsCell*> found;
        MailsPopUpWindow* window = mailbox();
        // No mailbox gives an empty list instead of a failure, which lets the waits poll rows()
        // freely.
        if (!window) {
            return found;
        }
        for (unsigned i = 0; i < window->getKeyList()->count(); ++i) {
            if (auto* row = dynamic_cast<MailsCell*>(window->getTableView()->cellAtIndex(i)); row && row->getMail()) {
                found.push_back(row);
            }
        }
        return found;
    }

    /// Opens the mailbox from the HUD on the tab and waits for its rows.
    void openMailbox(int tab = 1)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The test then
        // stops at its own null check on the row or window.
        ASSERT_TRUE(player().tap("m_mailBG"));
        ASSERT_TRUE(player().waitFor("MailsPopUpWindow", kReplySeconds));
        // Tab 2 is reached by a tap, made once the first page has loaded. For other values nothing
        // is tapped, so they must name the tab the mailbox opens on, or the last wait runs out.
        if (tab == 2) {
            ASSERT_TRUE(
                player().runUntil([&] { return !mailbox()->isContentLoading() && !rows().empty(); }, kReplySeconds));
            ASSERT_TRUE(player().tap("m_noticeButton"));
        }
        // The three conditions belong together: the tab may have changed while its content is
        // still loading, and loading may have ended with no row laid out yet.
        ASSERT_TRUE(player().runUntil(
            [&] { return mailbox()->getTab() == tab && !mailbox()->isContentLoading() && !rows().empty(); },
            kReplySeconds));
        player().wait(1);
    }

    // The first row of the type in list order, or null. It searches rows() only, so a mail without
    // a cell is not found.
    MailsCell* rowOfType(int type)
    {
        for (MailsCell* row : rows()) {
            if (row->getMail()->type == type) {
                return row;
            }
        }
        return nullptr;
    }

    /// Taps a row of the mailbox and waits for the reading window it opens. The row is found again by its mail once
    /// the list has loaded: a reload gives the table's cells to other mails.
    MailContentWindow* read(MailsCell* row)
    {
        // ASSERT needs a function returning void, so a failure is recorded with EXPECT and null is
        // returned. A caller can therefore pass rowOfType's result straight in and check just the
        // window.
        EXPECT_NE(row, nullptr);
        if (!row) {
            return nullptr;
        }
        const std::string uid = row->getMail()->uid;
        EXPECT_TRUE(player().runUntil([&] { return mailbox() && !mailbox()->isContentLoading(); }, kReplySeconds));
        MailsCell* shown = nullptr;
        for (MailsCell* candidate : rows()) {
            if (candidate->getMail()->uid == uid) {
                shown = candidate;
            }
        }
        EXPECT_NE(shown, nullptr) << "the mail is still in the list";
        if (!shown) {
            return nullptr;
        }
        // The tap goes to a point on the screen, not to the cell object, so the row has to be in
        // view.
        player().tapAt(middleOf(shown));
        EXPECT_TRUE(player().runUntil([&] { return reading() != nullptr; }, kReplySeconds));
        player().wait(1);
        // Still null if the window did not open in time, so callers assert on it before use.
        return reading();
    }

    // Collects the direct children of the parent that are of the cell type, in child order. Deeper
    // nodes are not searched, so a nested cell needs its own parent passed in, as with the icons
    // inside a body. The parent must not be null.
    template <class Cell>
    static std::vector<Cell*> cellsIn(engine::Node* parent)
    {
        std::vector<Cell*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* cell = dynamic_cast<Cell*>(child)) {
                found.push_back(cell);
            }
        }
        return found;
    }

    // The first title cell under the window's title node, or null when there is none.
    static MailTitleCell* headerOf(MailContentWindow* window)
    {
        const std::vector<MailTitleCell*> headers = cellsIn<MailTitleCell>(window->getTitleNode());
        return headers.empty() ? nullptr : headers.front();
    }

    /// Goes back from the reading window to the mailbox and waits for its list to settle.
    void backToMailbox()
    {
        ASSERT_TRUE(player().back());
        // Reading window gone, mailbox back, loading over and rows present. The null check on the
        // mailbox comes before its use because both windows may be missing for a moment during the
        // change.
        const auto settled = [&] {
            return reading() == nullptr && mailbox() && !mailbox()->isContentLoading() && !rows().empty();
        };
        ASSERT_TRUE(player().runUntil(settled, kReplySeconds));
        player().wait(1);
        // The list that comes back may still be fetching the contents of its new page.
        ASSERT_TRUE(player().runUntil(settled, kReplySeconds));
    }

    // How many mail requests with this operation the sandbox has received so far. Tests take the
    // number before an action and wait for exactly one more, so earlier requests do not matter.
    // The cast lets it be compared with plain ints.
    int count(int op) { return static_cast<int>(server().count<DceMailOpt>(op)); }

    /// Whether a floating hint with the text comes up on the screen.
    bool hintShows(const std::string& wanted)
    {
        return player().runUntil(
            [&] {
                // The search starts at the running scene, so the hint is found wherever it hangs.
                // Several may be up at once, so each is compared, and the text must match in full.
                for (engine::Node* node :
                     host::findVisible(engine::Director::getInstance().getRunningScene(), "CommonFlyingHint")) {
                    auto* hint = dynamic_cast<CommonFlyingHint*>(node);
                    if (hint && hint->getContentText() && hint->getContentText()->getString() == wanted) {
                        return true;
                    }
                }
                return false;
            },
            kReplySeconds);
    }

    // The centre in world coordinates, ready for tapAt. A node of 200 by 60 gives the local point
    // (100, 30), which is then converted.
    static engine::Vec2 middleOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
};

TEST_F(MailReadJourney, TheBattleReportOpensWithItsHeaderBannerBodyAndDetailButton)
{
    ASSERT_NE(enterCity(), nullptr);
    openMailbox();
    MailsCell* row = rowOfType(mail_type::kBattle);
    ASSERT_NE(row, nullptr);
    // Copied now, because the cell may stand for another mail after the list reloads.
    const std::string id = row->getMail()->uid;
    ASSERT_EQ(row->getMail()->status, 0);
    // Taken before the report is opened, so the wait below counts only the request that opening it
    // causes.
    const int reads = count(mail_op::kMarkRead);
    MailContentWindow* window = read(row);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kMarkRead) == reads + 1; }, kReplySeconds));
    // The request carries the id as a number and the mail holds it as a string, hence the
    // conversion.
    EXPECT_EQ(std::to_string(server().last<DceMailOpt>(mail_op::kMarkRead)->mailid()), id);

    MailTitleCell* header = headerOf(window);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getTitleText()->getString(), "Brannoc against you");
    const std::vector<MailsLabelCells*> banners = cellsIn<MailsLabelCells>(window->getLabelNode());
    ASSERT_EQ(banners.size(), 1U);
    EXPECT_TRUE(banners[0]->getVictoryLabel()->isVisible());
    EXPECT_EQ(banners[0]->getVictoryLabel()->getString(), langText("160921"));
    engine::Node* column = window->getContentNode();
    EXPECT_EQ(cellsIn<MailsIconCell>(column).size(), 1U);
    EXPECT_EQ(cellsIn<MailsContentsCell>(column).size(), 1U);
    const std::vector<ButtonsMailCell*> buttons = cellsIn<ButtonsMailCell>(column);
    ASSERT_EQ(buttons.size(), 1U);
    EXPECT_EQ(buttons[0]->getButton()->getTitleForState(engine::ControlState::Normal), langText("160928"));
    shot("battle.png");

    backToMailbox();
    // The row is looked up again instead of reusing the earlier pointer, whose cell may by now
    // show another mail.
    MailsCell* again = rowOfType(mail_type::kBattle);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getMail()->status, 0) << "the row shows the report read";
}

TEST_F(MailReadJourney, TheWelcomeRewardsAreCollectedOnce)
{
    ASSERT_NE(enterCity(), nullptr);
    openMailbox(2);
    // The system page may first show what the mailbox held before the server's page for it lands.
    MailsCell* welcome = nullptr;
    // The result of the wait is not used here: if it runs out, welcome stays null and the
    // assertion after it fails.
    player().runUntil(
        [&] {
            for (MailsCell* row : rows()) {
                if (row->getMail()->title == langText("105800") ||
                    row->getSummaryLabel()->getString() == langText("105800")) {
                    welcome = row;
                    return true;
                }
            }
            return false;
        },
        kReplySeconds);
    ASSERT_NE(welcome, nullptr);
    MailContentWindow* window = read(welcome);
    ASSERT_NE(window, nullptr);
    const std::vector<MailsContentsCell*> bodies = cellsIn<MailsContentsCell>(window->getContentNode());
    ASSERT_EQ(bodies.size(), 1U);
    std::vector<float> xs;
    for (MailsItemIconCells* icon : cellsIn<MailsItemIconCells>(bodies[0]->getBaseNode())) {
        xs.push_back(icon->getPositionX());
    }
    // Compared in child order, so the count, the places and the order of the two icons are all
    // checked at once: the first at -135, the second at 0.
    EXPECT_EQ(xs, (std::vector<float>{-135, 0}));
    const std::vector<ButtonsMailCell*> buttons = cellsIn<ButtonsMailCell>(window->getContentNode());
    ASSERT_EQ(buttons.size(), 1U);
    engine::ControlButton* collect = buttons[0]->getButton();
    EXPECT_EQ(collect->getTitleForState(engine::ControlState::Normal), langText("160301"));
    // The button must be live first, or finding it grey after the tap would prove nothing.
    ASSERT_TRUE(collect->isEnabled());
    shot("welcome.png");

    // Stocks before the collection; the checks below measure the gain from these and not from
    // fixed totals.
    const int64_t wood = WorldData::shared()->resources.wood;
    const int64_t food = WorldData::shared()->resources.food;
    const int rewards = count(mail_op::kReward);
    // The sandbox's answer would come within the frames of the tap: it is held until the button has been seen.
    server().stall();
    player().tapAt(middleOf(collect));
    EXPECT_FALSE(collect->isEnabled()) << "the button greys at once";
    // Has to come before the waits below, which depend on the sandbox answering the held request.
    server().resume();
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kReward) == rewards + 1; }, kReplySeconds));
    ASSERT_TRUE(player().runUntil([&] { return WorldData::shared()->resources.wood == wood + 5000; }, kReplySeconds));
    // The soldiers' upkeep may take its tick of food meanwhile.
    EXPECT_NEAR(static_cast<double>(WorldData::shared()->resources.food), static_cast<double>(food + 5000), 5);
    // The second tap lands on the greyed button. The pause gives a wrongly sent request time to
    // arrive, so the unchanged count means something.
    player().tapAt(middleOf(collect));
    player().wait(1);
    EXPECT_EQ(count(mail_op::kReward), rewards + 1);

    backToMailbox();
    for (MailsCell* row : rows()) {
        if (row->getMail()->uid == welcome->getMail()->uid) {
            window = read(row);
        }
    }
    ASSERT_NE(window, nullptr);
    // These buttons belong to the reopened window, so the check shows that the mail's state
    // decides the look, not the earlier button left grey.
    const std::vector<ButtonsMailCell*> reopened = cellsIn<ButtonsMailCell>(window->getContentNode());
    ASSERT_EQ(reopened.size(), 1U);
    EXPECT_FALSE(reopened[0]->getButton()->isEnabled()) << "a taken reward stays taken";
}

TEST_F(MailReadJourney, AReportIsKeptAndSharedToTheAllianceOnceInTenMinutes)
{
    ASSERT_NE(enterCity(), nullptr);
    const std::string uid = WorldData::shared()->playerInfo.uid;
    // The alliance is put straight into the sandbox's world, with the player's uid taken from the
    // running client. The restart below makes the client enter the city anew, and isInUnion
    // confirms that it now knows of the alliance.
    server().withWorld(
        [&](sandbox::World& world) { sandbox::alliances::seedLedAlliance(world, uid, "Ember Crown", "EMB", true); });
    restart();
    ASSERT_NE(enterCity(), nullptr);
    ASSERT_TRUE(WorldData::shared()->playerInfo.isInUnion());
    openMailbox();
    MailContentWindow* window = read(rowOfType(mail_type::kBattle));
    ASSERT_NE(window, nullptr);
    MailTitleCell* header = headerOf(window);
    ASSERT_NE(header, nullptr);

    const int keeps = count(mail_op::kSave);
    // The button shown on a mail that is not kept: tapping it sends kSave, after which
    // getAddSaveButton is the visible one.
    player().tapAt(middleOf(header->getUnSaveButton()));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kSave) == keeps + 1; }, kReplySeconds));
    const std::optional<DceMailOpt> keep = server().last<DceMailOpt>(mail_op::kSave);
    EXPECT_EQ(keep->page(), 0);
    EXPECT_EQ(std::to_string(keep->mailid()), window->getMail()->uid);
    EXPECT_TRUE(header->getAddSaveButton()->isVisible());

    ASSERT_TRUE(header->getShareButton()->isVisible());
    // Chat lines are counted without an operation, so the number covers all of them and the
    // comparison is with this starting value.
    const size_t shares = server().count<DceChat>();
    player().tapAt(middleOf(header->getShareButton()));
    ASSERT_TRUE(player().runUntil([&] { return server().count<DceChat>() == shares + 1; }, kReplySeconds));
    const std::optional<DceChat> line = server().last<DceChat>();
    EXPECT_EQ(line->type(), 2);
    EXPECT_EQ(line->subtype(), 4);
    EXPECT_EQ(std::to_string(line->mailid()), window->getMail()->uid);
    EXPECT_TRUE(hintShows(langText("230650")));
    shot("shared.png");
    // Tapped again at once, so the whole span is still left and the hint is the text 230651 filled
    // in with "10".
    player().tapAt(middleOf(header->getShareButton()));
    EXPECT_TRUE(hintShows(RegionalController::shared()->getLangForKey1("230651", "10")));
    player().wait(1);
    EXPECT_EQ(server().count<DceChat>(), shares + 1) << "a second share within ten minutes sends nothing";
}

TEST_F(MailReadJourney, AMonstersCoordinatesLeadToTheWorldMap)
{
    ASSERT_NE(enterCity(), nullptr);
    openMailbox();
    MailContentWindow* window = read(rowOfType(mail_type::kMonsterGroup));
    ASSERT_NE(window, nullptr);
    MailTitleCell* header = headerOf(window);
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(header->getContentText()->isVisible());
    shot("monster.png");
    engine::Node* point = header->getPointNode();
    // A point 4 units in from the left edge at half height: a node 30 high gives the local point
    // (4, 15). This hits the start of the coordinates however wide the node is.
    const engine::Vec2 at = point->convertToWorldSpace({4, point->getContentSize().height / 2});
    player().tapAt(at);
    ASSERT_TRUE(player().runUntil(
        [&] { return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld; }, kReplySeconds));
    // Time for the change of scene to finish before the windows are looked for.
    player().wait(2);
    EXPECT_EQ(player().find("MailContentWindow"), nullptr);
    EXPECT_EQ(player().find("MailsPopUpWindow"), nullptr);
}

TEST_F(MailReadJourney, AScoutReportIsDeletedFromItsFoot)
{
    ASSERT_NE(enterCity(), nullptr);
    openMailbox();
    MailContentWindow* window = read(rowOfType(mail_type::kScout));
    ASSERT_NE(window, nullptr);
    // Copied before the deletion, since the window and its mail may be gone when the request is
    // checked.
    const std::string id = window->getMail()->uid;
    auto* button = dynamic_cast<engine::ControlButton*>(window->getDownNode()->getChildByName("deleteButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    const int deletes = count(mail_op::kDelete);
    player().tapAt(middleOf(button));
    ASSERT_TRUE(player().runUntil([&] { return count(mail_op::kDelete) == deletes + 1; }, kReplySeconds));
    const std::optional<DceMailOpt> removal = server().last<DceMailOpt>(mail_op::kDelete);
    // A deletion names its mails in a list, unlike reading and keeping, which fill the single
    // mailid. Here the list must hold this one report.
    ASSERT_EQ(removal->mailids_size(), 1);
    EXPECT_EQ(std::to_string(removal->mailids(0)), id);
    // No back tap is made: the reading window has to close by itself and leave the mailbox
    // showing.
    ASSERT_TRUE(player().runUntil([&] { return reading() == nullptr && mailbox() != nullptr; }, kReplySeconds));
    player().wait(1);
    EXPECT_EQ(rowOfType(mail_type::kScout), nullptr) << "the mailbox no longer lists it";
}

TEST_F(MailReadJourney, EverySeededReportOpensWithItsBody)
{
    ASSERT_NE(enterCity(), nullptr);
    openMailbox();
    // Resource help is left to its own test below, which has to scroll to reach its row.
    const std::vector<int> kinds = {mail_type::kMonsterGroup, mail_type::kGatheringGroup, mail_type::kScout,
                                    mail_type::kBattle};
    // Each pass starts from the mailbox and must return to it, as the next read needs its rows. A
    // window that fails to open ends the test, and the message gives the kind.
    for (int kind : kinds) {
        MailContentWindow* window = read(rowOfType(kind));
        ASSERT_NE(window, nullptr) << kind;
        EXPECT_TRUE(window->getMail()->contentRead) << kind;
        EXPECT_GT(window->getTotalHeight(), 200) << "kind " << kind << " shows more than its picture";
        if (kind == mail_type::kScout) {
            const std::vector<MailsLabelCells*> banners = cellsIn<MailsLabelCells>(window->getLabelNode());
            ASSERT_EQ(banners.size(), 1U);
            EXPECT_TRUE(banners[0]->getVictoryLabel()->isVisible()) << "the scouts came back";
            // The expected title is text 160811 with two parts filled in, the second of which is
            // itself a looked-up text.
            EXPECT_EQ(headerOf(window)->getTitleText()->getString(),
                      RegionalController::shared()->getLangForKey2("160811", "Brannoc", langText("160813")));
        }
        shot("kind" + std::to_string(kind) + ".png");
        backToMailbox();
    }
}

TEST_F(MailReadJourney, AResourceHelpNamesItsSenderWhoseCoordinatesLeadToTheWorldMap)
{
    ASSERT_NE(enterCity(), nullptr);
    openMailbox();
    // The help is the oldest report, at the foot of the list.
    engine::TableView* table = mailbox()->getTableView();
    // Jumps without animation. The short wait after it lets the table lay out the cells at the new
    // place; before that rowOfType would not find the row.
    table->setContentOffset(table->maxContainerOffset(), false);
    player().wait(0.5);
    MailsCell* row = rowOfType(mail_type::kResourceHelpGroup);
    ASSERT_NE(row, nullptr);
    MailContentWindow* window = read(row);
    ASSERT_NE(window, nullptr);
    const std::vector<MailsContentsCell*> bodies = cellsIn<MailsContentsCell>(window->getContentNode());
    ASSERT_EQ(bodies.size(), 1U);
    // The sender's cell sits inside the body's base node, not directly in the window's column, so
    // the body is found first.
    const std::vector<MailScoutCell*> summaries = cellsIn<MailScoutCell>(bodies[0]->getBaseNode());
    ASSERT_EQ(summaries.size(), 1U);
    MailScoutCell* sender = summaries[0];
    EXPECT_EQ(sender->getNameLabel()->getString(), "Sefa");
    int index = 0;
    // positionIndex reports through its result whether there is a position and writes it to index,
    // so the value is used only after this check.
    ASSERT_TRUE(sender->positionIndex(index));
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    // The expected text is built from the same index the cell reports, which ties the shown
    // numbers to the tile. The casts to int matter: std::to_string of a float 512 would give
    // "512.000000".
    EXPECT_EQ(sender->getPosText()->getString(),
              RegionalController::shared()->getLangForKey2("160902", std::to_string(static_cast<int>(tile.x)),
                                                           std::to_string(static_cast<int>(tile.y))));
    EXPECT_EQ(cellsIn<MailsItemIconCells>(bodies[0]->getBaseNode()).size(), 3U) << "wood, food and iron";
    shot("help.png");

    engine::Node* point = sender->getPointNode();
    player().tapAt(point->convertToWorldSpace({4, point->getContentSize().height / 2}));
    ASSERT_TRUE(player().runUntil(
        [&] { return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld; }, kReplySeconds));
    player().wait(2);
    EXPECT_EQ(player().find("MailContentWindow"), nullptr) << "every window closed";
    EXPECT_EQ(player().find("MailsPopUpWindow"), nullptr);
}

} // namespace
} // namespace journey
