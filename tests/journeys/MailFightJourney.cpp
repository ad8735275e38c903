// The veteran's battle report on the sandbox, read to its detail: the detail button opens a centred dialog with the
// attacker's red card on the left and the defender's blue card on the right, the defender's traps and turret under
// it; a tap outside the panel closes it, and a tap on a card's coordinates leads to the world map with every window
// closed. The report's body stacks both sides' leaders and army bonuses.
#include "journeys/VeteranCity.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "sandbox/World.h"
#include "view/popup/mail/ButtonsMailCell.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailsCell.h"
#include "view/popup/mail/MailsContentsCell.h"
#include "view/popup/mail/MailsDetailSoldierCells.h"
#include "view/popup/mail/MailsFightDetailWindow.h"
#include "view/popup/mail/MailsFightingDetailCells.h"
#include "view/popup/mail/MailsFightingLeaderCell.h"
#include "view/popup/mail/MailsPopUpWindow.h"
#include "view/popup/mail/armysMailParamCell.h"

#include "engine/scene/Director.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

namespace journey {
namespace {

// Walks from the city through the mailbox and the battle report to the fight detail, then checks
// the cards there and the two ways out of it. Each step taps the middle of a node and polls until
// the next window can be found, so the steps in openDetail depend on their order. Windows are
// looked up by name at each call and not kept in the fixture, which lets the same lookups show
// that a window has closed.
constexpr double kReplySeconds = 5;
constexpr double kSceneSeconds = 20;
// Cells per map row: a grid index is Y * 1501 + X, so adding 1501 moves one row on and keeps X.
constexpr int32_t kMapWidth = 1501;

class MailFightJourney : public VeteranCityJourney {
protected:
    MailFightJourney() : VeteranCityJourney("mailfight") {}

    // Null while the window is not in the tree, so the polling conditions can use it both for
    // opening and for closing.
    MailsPopUpWindow* mailbox() { return dynamic_cast<MailsPopUpWindow*>(player().find("MailsPopUpWindow")); }
    MailContentWindow* reading() { return dynamic_cast<MailContentWindow*>(player().find("MailContentWindow")); }
    MailsFightDetailWindow* detail()
    {
        return dynamic_cast<MailsFightDetailWindow*>(player().find("MailsFightDetailWindow"));
    }

    // Depth first, with a parent ahead of its children, so the results keep the tree's order. The
    // search goes on below a match too, and cells nested in other cells are found.
    template <class Cell>
    static void collect(engine::Node* parent, std::vector<Cell*>& found)
    {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* cell = dynamic_cast<Cell*>(child)) {
                found.push_back(cell);
            }
            collect(child, found);
        }
    }

    template <class Cell>
    static std::vector<Cell*> cellsUnder(engine::Node* parent)
    {
        std::vector<Cell*> found;
        // A null parent gives an empty list, which the size checks of the callers then report.
        if (parent) {
            collect(parent, found);
        }
        return found;
    }

    MailsCell* battleRow()
    {
        MailsPopUpWindow* window = mailbox();
        if (!window) {
            return nullptr;
        }
        // Takes the first battle report in table order. A null cell or one of another class fails
        // the cast and is skipped.
        for (unsigned i = 0; i < window->getKeyList()->count(); ++i) {
            auto* row = dynamic_cast<MailsCell*>(window->getTableView()->cellAtIndex(i));
            if (row && row->getMail() && row->getMail()->type == mail_type::kBattle) {
                return row;
            }
        }
        return nullptr;
    }

    static engine::Vec2 middleOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    /// From the city: the mailbox, the battle report and its detail button.
    MailsFightDetailWindow* openDetail()
    {
        // EXPECT is used here because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a pointer. Failures that must stop the walk return
        // null instead, and the tests assert on that.
        EXPECT_TRUE(player().tap("m_mailBG"));
        EXPECT_TRUE(player().runUntil([&] { return mailbox() && !mailbox()->isContentLoading() && battleRow(); },
                                      kReplySeconds));
        player().wait(1);
        // Looked up again after the wait, so the tap uses the row and position of this moment and
        // not those seen while polling.
        MailsCell* row = battleRow();
        if (!row) {
            ADD_FAILURE() << "no battle report in the mailbox";
            return nullptr;
        }
        player().tapAt(middleOf(row));
        EXPECT_TRUE(player().runUntil([&] { return reading() != nullptr; }, kReplySeconds));
        player().wait(1);
        const std::vector<ButtonsMailCell*> buttons = cellsUnder<ButtonsMailCell>(reading()->getContentNode());
        // The tap goes to the first button row, so exactly one must exist for it to be the right
        // one.
        if (buttons.size() != 1) {
            ADD_FAILURE() << "the report has " << buttons.size() << " button rows";
            return nullptr;
        }
        player().tapAt(middleOf(buttons[0]->getButton()));
        EXPECT_TRUE(player().runUntil([&] { return detail() != nullptr; }, kReplySeconds));
        player().wait(1);
        return detail();
    }
};

TEST_F(MailFightJourney, TheDetailShowsBothSidesAndATapOutsideThePanelClosesIt)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsFightDetailWindow* window = openDetail();
    ASSERT_NE(window, nullptr);
    // The body stacks both leaders and both sides' bonuses.
    const std::vector<MailsFightingLeaderCell*> leaders = cellsUnder<MailsFightingLeaderCell>(reading());
    // Fatal, because the next line indexes both entries.
    ASSERT_EQ(leaders.size(), 2U);
    EXPECT_LT(leaders[0]->getPositionX(), leaders[1]->getPositionX()) << "the attacker stands on the left";
    EXPECT_EQ(cellsUnder<armysMailParamCell>(reading()).size(), 2U);

    // A centred dialog.
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    // The panel is measured and not the window. One unit of tolerance allows for rounding when the
    // size is halved.
    const engine::Vec2 centre = middleOf(window->getPanel());
    EXPECT_NEAR(centre.x, screen.width / 2, 1);
    EXPECT_NEAR(centre.y, screen.height / 2, 1);
    const std::vector<MailsFightingDetailCells*> cards = cellsUnder<MailsFightingDetailCells>(window);
    ASSERT_EQ(cards.size(), 2U);
    // The cards may come in either order, so the side is read from the card itself. If both were
    // attackers or both defenders, one of the two picks would be wrong and the assertion below
    // would stop the test.
    MailsFightingDetailCells* red = cards[0]->isAttacker() ? cards[0] : cards[1];
    MailsFightingDetailCells* blue = cards[0]->isAttacker() ? cards[1] : cards[0];
    ASSERT_TRUE(red->isAttacker() && !blue->isAttacker());
    EXPECT_TRUE(red->getRedBackground()->isVisible());
    EXPECT_FALSE(red->getBlueBackground()->isVisible());
    EXPECT_TRUE(blue->getBlueBackground()->isVisible());
    EXPECT_FALSE(blue->getRedBackground()->isVisible());
    EXPECT_LT(middleOf(red).x, screen.width / 2) << "the attacker's card is on the left";
    EXPECT_GT(middleOf(blue).x, screen.width / 2);
    EXPECT_EQ(red->getNameLabel()->getString(), "Brannoc");
    // The city's defender: one soldier row, the two seeded traps and the turret.
    EXPECT_EQ(cellsUnder<MailsDetailSoldierCells>(blue).size(), 4U);
    EXPECT_EQ(cellsUnder<MailsDetailSoldierCells>(red).size(), 1U);
    shot("detail.png");

    // A tap inside the panel, away from the coordinates, leaves it open; one outside closes only the dialog.
    const engine::Vec2 bottom = window->getPanel()->convertToWorldSpace({20, 20});
    player().tapAt(bottom);
    // Nothing is expected to change, so there is no condition to poll for; a fixed second gives a
    // wrong close time to show.
    player().wait(1);
    EXPECT_NE(detail(), nullptr);
    player().tapAt({screen.width / 2, 10});
    ASSERT_TRUE(player().runUntil([&] { return detail() == nullptr; }, kReplySeconds));
    EXPECT_NE(reading(), nullptr) << "the reading window stays";
}

TEST_F(MailFightJourney, ATapOnACardsCoordinatesGoesToTheWorldMapWithEveryWindowClosed)
{
    ASSERT_NE(enterCity(), nullptr);
    MailsFightDetailWindow* window = openDetail();
    ASSERT_NE(window, nullptr);
    const std::vector<MailsFightingDetailCells*> cards = cellsUnder<MailsFightingDetailCells>(window);
    ASSERT_FALSE(cards.empty());
    MailsFightingDetailCells* red = cards[0]->isAttacker() ? cards[0] : cards[1];
    // Brannoc's city stands two rows below the veteran's.
    int32_t attackerCity = 0;
    // The expected place is worked out from the sandbox's own record of the veteran's city, not
    // from what the client displays. If the player is not found, the index stays 0 and the
    // assertion after this block fails.
    server().withWorld([&](sandbox::World& world) {
        if (const sandbox::Player* own = world.player(WorldData::shared()->playerInfo.uid)) {
            attackerCity = own->cityGrid + 2 * kMapWidth;
        }
    });
    ASSERT_GT(attackerCity, 0);
    // For example, a veteran at X 100, Y 200 has index 200 * 1501 + 100 = 300300. Two rows on is
    // 303302, which splits back into X 100 (remainder) and Y 202 (quotient).
    EXPECT_EQ(red->getPointLabel()->getString(),
              "X:" + std::to_string(attackerCity % kMapWidth) + " Y:" + std::to_string(attackerCity / kMapWidth))
        << "the attacker's own city";
    // The tap goes to the card's touch area, not to the label whose text was just checked.
    player().tapAt(middleOf(red->getTouchArea()));
    ASSERT_TRUE(player().runUntil(
        [&] { return SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld; }, kSceneSeconds))
        << "the world map opens";
    // Checked as soon as the scene id changes, with no further wait, so the windows must be gone
    // by then.
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(reading(), nullptr);
    EXPECT_EQ(mailbox(), nullptr) << "every window closed";
}

} // namespace
} // namespace journey
