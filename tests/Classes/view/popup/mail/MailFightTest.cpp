// The battle detail window with its participant cards and unit rows, the battle leader cell and the small report
// cells (army bonuses, soldier, reinforcing player, traps, king), on their built layouts: columns and heights, the
// rows of a city's defender, names, coordinates and portraits, taps on coordinates and outside the panel, and the
// texts and places of each cell.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/CommanderControl.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/mail/MailFightParts.h"
#include "view/popup/mail/MailSoldierCell.h"
#include "view/popup/mail/MailTrapCell.h"
#include "view/popup/mail/MailUserArmyCell.h"
#include "view/popup/mail/MailsDetailSoldierCells.h"
#include "view/popup/mail/MailsFightDetailWindow.h"
#include "view/popup/mail/MailsFightingDetailCells.h"
#include "view/popup/mail/MailsFightingLeaderCell.h"
#include "view/popup/mail/ThroneKingCell.h"
#include "view/popup/mail/armysMailParamCell.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

using Entries = std::vector<std::pair<const char*, std::string>>;

// Each value is stored as an engine String, so numbers go in as text, the way the report fields
// below are filled. The keys are string literals at the call sites.
engine::Dictionary* dictOf(const Entries& entries)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

// Takes plain Ref pointers so that a list can mix kinds: the trap test puts a String between
// dictionaries to get an entry that is not a trap. Order is kept, and the row checks depend on it.
engine::Array* listOf(std::initializer_list<engine::Ref*> entries)
{
    auto* list = engine::Array::create();
    for (engine::Ref* entry : entries) {
        list->addObject(entry);
    }
    return list;
}

// One line of a battle report. Losses left out are written as "0" rather than omitted, so the keys
// are present in each entry built here.
engine::Dictionary* unit(const std::string& id, int num, int kill = 0, int hurt = 0, int dead = 0)
{
    return dictOf({{"armId", id},
                   {"num", std::to_string(num)},
                   {"kill", std::to_string(kill)},
                   {"hurt", std::to_string(hurt)},
                   {"dead", std::to_string(dead)}});
}

// The level is fixed at 12, which is where the expected "Lv.12" comes from. The tile number
// becomes coordinates with 1501 tiles to a line: 3003 = 2 * 1501 + 1 is shown as X:1 Y:2.
engine::Dictionary* player(const std::string& name, int pointId, const std::string& pic = "")
{
    return dictOf({{"name", name}, {"pic", pic}, {"pointId", std::to_string(pointId)}, {"userLevel", "12"}});
}

// Shared ground for the mail cells: it builds a report, opens the window on it, finds cards and
// rows by their type and plays a finger on a node. The tests read positions and texts back through
// getters instead of comparing pictures.
class MailFightTest : public RequestTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the language table is loaded. The expected texts are
        // looked up by key through the same controller, so the checks do not depend on the wording
        // of a language.
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
    }

    void TearDown() override
    {
        // The scene manager is a singleton and outlives the test. Without this reset, a test that
        // chose the world map would leave the next one with taps that act as on the map.
        SceneNewManager::getInstance()->setCurrentSceneId(SceneNewManager::kNoScene);
        RequestTest::TearDown();
    }

    /// A picture of the width given, under that name.
    static void addPicture(const std::string& name, int width, int height = 40)
    {
        // The RefPtr takes a reference of its own on top of the one that comes with new, so the
        // release on the next line leaves the RefPtr as the only owner.
        engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
        texture->release();
        // Four bytes a pixel, all 255, make an opaque white picture: 190 by 40 needs 190 * 40 * 4
        // = 30400 bytes. Only its size matters to the tests.
        texture->initWithImage(engine::Image(width, height, std::vector<uint8_t>(width * height * 4, 255)));
        // The frame covers the whole texture, so a sprite made from it has exactly the width asked
        // for and the expected portrait scales can be worked out. Callers register the name with
        // ".png", while the player's pic field goes without it.
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture.get(),
                                        engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
            name);
    }

    /// A battle report of the type with a main player on each side and the helpers given.
    static MailDataInfo* battle(int type, int attackHelpers = 0, int defenceHelpers = 0)
    {
        // Each call reuses the same uid, so a later report replaces the earlier one in the world
        // data. Tests that need two windows therefore close the first before they build the second
        // report.
        engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
        mail->uid = "6001";
        mail->type = mail_type::kBattle;
        mail->battleType = type;
        mail->atkUser = player("Kai", 3003);
        // Tile 0 is deliberate: a card shows it as X:1 Y:1, while the leader cell treats 0 as no
        // tile at all. The portrait name has a matching picture only in tests that add
        // "wide190.png".
        mail->defUser = player("Aldwin", 0, "wide190");
        // Two soldier kinds for the attacker against one for the defender give the sides different
        // row counts, so a card that read the wrong side's report would show in the row checks.
        mail->atkReport = listOf({unit("107000", 800, 400, 100, 200), unit("107100", 300)});
        mail->defReport = listOf({unit("107000", 1200)});
        // Two traps with distinct figures: the first has 60 left and 40 lost, the numbers expected
        // later in the first trap row of a city's defender.
        mail->defFortLost = listOf({unit("108000", 60, 120, 0, 40), unit("108100", 30)});
        // The turret's kills are the only figure here that reaches a check, as the 95 in the last
        // row of a city's defender.
        mail->defTowerKill = listOf({dictOf({{"kill", "95"}, {"dead", "0"}, {"num", "1"}})});
        auto* atkHelpers = engine::Array::create();
        auto* atkReports = engine::Array::create();
        // Helper names and helper reports are parallel lists, so both grow together here. Each
        // helper brings two entries of the same soldier kind, which must stay two rows and not be
        // merged into one of 70.
        for (int i = 0; i < attackHelpers; ++i) {
            atkHelpers->addObject(engine::String::create("helper"));
            engine::Dictionary* helper = player("Edda", 4523);
            helper->setObject(listOf({unit("107200", 50), unit("107200", 20)}), "armyInfo");
            atkReports->addObject(helper);
        }
        mail->atkHelper = atkHelpers;
        mail->atkHelpReport = atkReports;
        auto* defHelpers = engine::Array::create();
        // Defending helpers get a name entry but no report, since defHelpReport stays empty. This
        // is how the tests reach a card for which there is nothing to show.
        for (int i = 0; i < defenceHelpers; ++i) {
            defHelpers->addObject(engine::String::create("helper"));
        }
        mail->defHelper = defHelpers;
        mail->defHelpReport = engine::Array::create();
        WorldData::shared()->mails[mail->uid] = mail.get();
        return mail.get();
    }

    // Cards come back in the order they were added to the column holder. The tests count on the
    // main player being at index 0 and the helpers following.
    static std::vector<MailsFightingDetailCells*> cards(MailsFightDetailWindow* window, bool attacker)
    {
        std::vector<MailsFightingDetailCells*> found;
        for (engine::Node* child : window->getColumns()->getChildren()) {
            // Children that are not cards are skipped by the cast, so the holder may carry other
            // nodes without upsetting the indexes.
            if (auto* card = dynamic_cast<MailsFightingDetailCells*>(child); card && card->isAttacker() == attacker) {
                found.push_back(card);
            }
        }
        return found;
    }

    // Rows in the order they were added, which for a city's defender means soldiers, then traps,
    // then the turret.
    static std::vector<MailsDetailSoldierCells*> rows(MailsFightingDetailCells* card)
    {
        std::vector<MailsDetailSoldierCells*> found;
        for (engine::Node* child : card->getRowHolder()->getChildren()) {
            if (auto* row = dynamic_cast<MailsDetailSoldierCells*>(child)) {
                found.push_back(row);
            }
        }
        return found;
    }

    // Goes through the popup manager and not just create, so that the tap tests can ask whether
    // the window is still open. The null check does not stop the test: it records a failure and
    // carries on.
    MailsFightDetailWindow* open(MailDataInfo* mail)
    {
        MailsFightDetailWindow* window = MailsFightDetailWindow::create(mail);
        EXPECT_NE(window, nullptr);
        popups().addPopupView(window, false, true, nullptr);
        return window;
    }

    /// A finger that goes down at `from` (in the node's space) and lifts `by` further on.
    template <class Handler>
    static bool touch(Handler* handler, engine::Node* node, engine::Vec2 from, engine::Vec2 by)
    {
        // The start is given in the node's own space and turned into world space here, so a test
        // can aim at the middle of a link without knowing where the layout put it.
        engine::Touch finger(0, node->convertToWorldSpace(from));
        // False means the handler did not claim the touch, and the end is then not delivered, as
        // the touch system would do it. True says only that it was claimed, not that it counted as
        // a tap.
        if (!handler->onTouchBegan(&finger, nullptr)) {
            return false;
        }
        // The shift is added in world space, so it is not affected by the scale or place of the
        // node.
        finger.moveTo(finger.getLocation() + by);
        handler->onTouchEnded(&finger, nullptr);
        return true;
    }
};

// Checks the stacking twice: with one card a side, and with three attackers, which make the list
// taller than its view and so fix where it must open.
TEST_F(MailFightTest, ColumnsHoldTheMainPlayerAndTheHelpersFifteenPointsBelowTheTopAndTenApart)
{
    MailsFightDetailWindow* lone = open(battle(1));
    ASSERT_EQ(cards(lone, true).size(), 1u);
    ASSERT_EQ(cards(lone, false).size(), 1u);
    EXPECT_FLOAT_EQ(cards(lone, true)[0]->getPositionY(), -15);
    EXPECT_FLOAT_EQ(cards(lone, false)[0]->getPositionY(), -15);
    // An attacker's card hangs by its top right corner and a defender's by its top left. In both
    // cases the y position is the card's top edge, which is why -15 means 15 points below the top.
    EXPECT_EQ(cards(lone, true)[0]->getAnchorPoint(), engine::Vec2(1, 1));
    EXPECT_EQ(cards(lone, false)[0]->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(lone->getTitleLabel()->getString(), RegionalController::shared()->getLangForKey("160928"));
    // Closes the first window before the next report takes over its uid. Nothing found in that
    // window is used after this line.
    popups().removeAllPopupView();

    MailsFightDetailWindow* window = open(battle(1, 2, 0));
    const std::vector<MailsFightingDetailCells*> attackers = cards(window, true);
    ASSERT_EQ(attackers.size(), 3u);
    // Running depth of the next card's top. It ends one gap past the last card, so the column's
    // height includes a trailing 10: 15 + the three card heights + 3 * 10.
    float expected = 15;
    for (MailsFightingDetailCells* card : attackers) {
        EXPECT_FLOAT_EQ(card->getPositionY(), -expected);
        expected += card->getCardHeight() + 10;
    }
    EXPECT_FLOAT_EQ(window->getAttackerHeight(), expected);
    // Three attackers face one defender, so the attacking column is the taller one and decides the
    // height of the content.
    EXPECT_FLOAT_EQ(window->getContentHeight(), window->getAttackerHeight());
    // Taller than the list: the list opens at its top.
    const float list = window->getScrollView()->getViewSize().height;
    // The three checks below hold only when the content does not fit, so the test stops here if a
    // layout change makes the list taller.
    ASSERT_GT(window->getContentHeight(), list);
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentSize().height, window->getContentHeight());
    // The holder sits at the top of the content, so the cards' negative y positions run down from
    // there.
    EXPECT_FLOAT_EQ(window->getColumns()->getPositionY(), window->getContentHeight());
    // With offset 0 showing the bottom end, the top needs a negative offset: a list of 600 and a
    // content of 900 would give -300, with 300 points hidden below.
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentOffset().y, list - window->getContentHeight());
}

// The counterpart to the tall list: the content is stretched to the view's height, so the cards
// hang from the top of the list and do not sink to its bottom, and there is nothing to scroll.
TEST_F(MailFightTest, AShortListKeepsTheListHeightAndOpensAtTheTop)
{
    MailsFightDetailWindow* window = open(battle(1));
    const float list = window->getScrollView()->getViewSize().height;
    // Guards the case itself: with one card a side the content has to be shorter than the view, or
    // the expectations below would describe the wrong branch.
    ASSERT_LT(window->getContentHeight(), list);
    EXPECT_FLOAT_EQ(window->getScrollView()->getContentSize().height, list);
    EXPECT_FLOAT_EQ(window->getColumns()->getPositionY(), list);
    EXPECT_EQ(window->getScrollView()->getContentOffset(), engine::Vec2(0, 0));
}

// One helper on each side is added so that three kinds of card can be compared with the main
// defender's: the attackers', a helper's with a report and a helper's without one.
TEST_F(MailFightTest, OnlyTheMainDefenderOfACityDefenceHasTrapAndTurretRows)
{
    MailsFightDetailWindow* window = open(battle(2, 1, 1));
    MailsFightingDetailCells* defender = cards(window, false)[0];
    const std::vector<MailsDetailSoldierCells*> lines = rows(defender);
    // One soldier, two traps, the turret, stacked from 180 points down without gaps.
    ASSERT_EQ(lines.size(), 4u);
    // The card's head takes 180 points. Each row's height is added in turn, so the sum at the end
    // is also the height expected for the whole card.
    float top = 180;
    for (MailsDetailSoldierCells* row : lines) {
        EXPECT_FLOAT_EQ(row->getPositionY(), -top);
        top += row->getContentSize().height;
    }
    EXPECT_FLOAT_EQ(defender->getCardHeight(), top);
    EXPECT_FLOAT_EQ(defender->getContentSize().height, top);
    // The row holder is raised to the card's full height, which makes the rows' negative positions
    // count from the card's top edge.
    EXPECT_FLOAT_EQ(defender->getRowHolder()->getPositionY(), top);
    // The last soldier row keeps its line, as does every trap row; the turret's has none.
    EXPECT_TRUE(lines[0]->getUnderLine()->isVisible());
    EXPECT_TRUE(lines[1]->getUnderLine()->isVisible());
    EXPECT_TRUE(lines[2]->getUnderLine()->isVisible());
    EXPECT_FALSE(lines[3]->getUnderLine()->isVisible());
    // Trap rows use other text keys than soldier rows, 161213 for what is left and 161214 for
    // losses, and hide the hurt label. This shows that the trap style was applied to the right
    // row.
    EXPECT_EQ(lines[1]->getLeftLabel()->getString(), langText("161213", 60));
    EXPECT_EQ(lines[1]->getDeadLabel()->getString(), langText("161214", 40));
    EXPECT_FALSE(lines[1]->getHurtLabel()->isVisible());
    // The turret's row follows both traps and takes its kills from defTowerKill.
    EXPECT_EQ(lines[3]->getKillLabel()->getString(), langText("160936", 95));
    ASSERT_EQ(lines[3]->getPictureHolder()->getChildrenCount(), 1u);

    // The helpers' cards and the attackers' have soldier rows only; the last one without its line.
    MailsFightingDetailCells* helper = cards(window, true)[1];
    // Index 1 is the first helper. Its two rows come from the armyInfo list in its report entry,
    // not from the main player's report.
    ASSERT_EQ(rows(helper).size(), 2u);
    EXPECT_TRUE(rows(helper)[0]->getUnderLine()->isVisible());
    EXPECT_FALSE(rows(helper)[1]->getUnderLine()->isVisible());
    // A helper without a report entry: no name, the default portrait, no rows.
    MailsFightingDetailCells* emptyHelper = cards(window, false)[1];
    EXPECT_TRUE(rows(emptyHelper).empty());
    // Exactly the height of the head, as no row adds to it.
    EXPECT_FLOAT_EQ(emptyHelper->getCardHeight(), 180);
    EXPECT_EQ(emptyHelper->getNameLabel()->getString(), "");
    popups().removeAllPopupView();

    // Another battle type: the main defender has its soldier row alone, without its line.
    MailsFightDetailWindow* field = open(battle(1));
    const std::vector<MailsDetailSoldierCells*> fieldRows = rows(cards(field, false)[0]);
    ASSERT_EQ(fieldRows.size(), 1u);
    EXPECT_FALSE(fieldRows[0]->getUnderLine()->isVisible());
}

// The line under the last soldier depends on the battle type, not on whether a trap or turret row
// really follows. Compare the field battle in the test above, where the same single row has no
// line.
TEST_F(MailFightTest, ACityDefenderWithoutTrapsStillKeepsTheLastSoldierLine)
{
    MailDataInfo* mail = battle(2);
    // One list is null and the other is empty on purpose: both have to be taken as having no rows.
    mail->defFortLost = nullptr;
    mail->defTowerKill = engine::Array::create();
    // The card is built without a window, as only its rows matter here. The last argument picks
    // the player, and 0 is the main one.
    MailsFightingDetailCells* card = MailsFightingDetailCells::create(mail, false, 0);
    ASSERT_EQ(rows(card).size(), 1u);
    EXPECT_TRUE(rows(card)[0]->getUnderLine()->isVisible());
}

// Both sides carry the same name and tag, so colour, background and coordinates are what tells the
// two cards apart.
TEST_F(MailFightTest, CardsShowTheSideTheTaggedNameTheLevelTheTileAndAFittedPortrait)
{
    // A picture of 190 points is shown at half size, which gives 95 points. It must be registered
    // before the card is made, because the card looks the portrait up while it is built.
    addPicture("wide190.png", 190);
    MailDataInfo* mail = battle(1);
    mail->atkAlliance = dictOf({{"allianceAbbrName", "ABC"}});
    mail->defAlliance = dictOf({{"allianceAbbrName", "ABC"}});
    mail->defUser = player("Kai", 0, "wide190");

    MailsFightingDetailCells* attacker = MailsFightingDetailCells::create(mail, true, 0);
    EXPECT_EQ(attacker->getNameLabel()->getString(), "(ABC)Kai");
    EXPECT_EQ(attacker->getNameLabel()->getColor(), engine::Color3B(220, 42, 42));
    EXPECT_EQ(attacker->getLevelLabel()->getString(), "Lv.12");
    EXPECT_EQ(attacker->getPointLabel()->getString(), "X:1 Y:2");
    EXPECT_TRUE(attacker->getRedBackground()->isVisible());
    EXPECT_FALSE(attacker->getBlueBackground()->isVisible());
    // On a card the underline is as wide as the coordinates' text; the leader cell's is checked at
    // half that width.
    EXPECT_FLOAT_EQ(attacker->getUnderline()->getContentSize().width,
                    attacker->getPointLabel()->getContentSize().width);

    MailsFightingDetailCells* defender = MailsFightingDetailCells::create(mail, false, 0);
    EXPECT_EQ(defender->getNameLabel()->getString(), "(ABC)Kai");
    EXPECT_EQ(defender->getNameLabel()->getColor(), engine::Color3B(76, 213, 237));
    EXPECT_EQ(defender->getPointLabel()->getString(), "X:1 Y:1");
    EXPECT_FALSE(defender->getRedBackground()->isVisible());
    EXPECT_TRUE(defender->getBlueBackground()->isVisible());
    ASSERT_EQ(defender->getPortraitHolder()->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(defender->getPortraitHolder()->getChildren()[0]->getScale(), 0.5F);

    // A picture smaller than the space stays at its own size. Portraits are scaled down to fit but
    // not blown up.
    addPicture("narrow60.png", 60);
    mail->atkUser = player("Kai", 3003, "narrow60");
    // An alliance entry with an empty tag must give the bare name, without a pair of empty
    // brackets in front.
    mail->atkAlliance = dictOf({{"allianceAbbrName", ""}});
    MailsFightingDetailCells* bare = MailsFightingDetailCells::create(mail, true, 0);
    EXPECT_EQ(bare->getNameLabel()->getString(), "Kai");
    EXPECT_FLOAT_EQ(bare->getPortraitHolder()->getChildren()[0]->getScale(), 1.0F);
}

// A single window goes through the harmless touches first and the closing tap last, since nothing
// may be asked of its nodes once it has closed.
TEST_F(MailFightTest, ATapOnCoordinatesClosesEveryWindowAndADragOrATapInThePanelDoesNot)
{
    // On the world map the map moves there and the tile's panel opens; every window closes.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    MailsFightDetailWindow* window = open(battle(1));
    MailsFightingDetailCells* card = cards(window, true)[0];
    engine::Node* link = card->getTouchArea();
    const engine::Vec2 centre{link->getContentSize().width / 2, link->getContentSize().height / 2};
    // The card claims the touch, so the result is true, but 11 points of upward movement make it a
    // drag and the window stays open.
    EXPECT_TRUE(touch(card, link, centre, {40, 11}));
    EXPECT_TRUE(popups().isOpenView(window));
    // Outside the link the card does not claim the touch.
    EXPECT_FALSE(touch(card, link, {-200, -200}, {0, 0}));
    // Inside the panel the window stays; outside it, it closes.
    touch(window, window->getPanel(), {20, 20}, {0, 0});
    EXPECT_TRUE(popups().isOpenView(window));
    // Ten points is still a tap, which together with the 11 above fixes the limit as inclusive.
    EXPECT_TRUE(touch(card, link, centre, {0, -10}));
    EXPECT_FALSE(popups().isOpenView(window));

    MailsFightDetailWindow* again = open(battle(1));
    // Five points left of and below the panel's corner is already outside. This needs a fresh
    // window, as the tap on the link closed the first.
    touch(again, again->getPanel(), {-5, -5}, {0, 0});
    EXPECT_FALSE(popups().isOpenView(again));
}

// Nodes scrolled out of the list still have a place in the world and could be hit there. The card
// therefore has to check the list's visible area before it claims a touch.
TEST_F(MailFightTest, ACardScrolledOutOfTheListTakesNoTap)
{
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    MailsFightDetailWindow* window = open(battle(1, 3));
    ASSERT_GT(window->getContentHeight(), window->getScrollView()->getViewSize().height);
    // The view's rectangle is in world space and stays put while the content scrolls, so the same
    // value serves both before and after the offset is changed.
    const engine::Rect view = window->getScrollView()->getViewRect();
    const std::vector<MailsFightingDetailCells*> attackers = cards(window, true);
    ASSERT_EQ(attackers.size(), 4U);
    // Three helpers make four cards, and the last one lies deepest in the column.
    MailsFightingDetailCells* hidden = attackers.back();
    engine::Node* link = hidden->getTouchArea();
    const engine::Vec2 centre{link->getContentSize().width / 2, link->getContentSize().height / 2};
    ASSERT_FALSE(view.containsPoint(link->convertToWorldSpace(centre))) << "the last card lies below the list";
    EXPECT_FALSE(touch(hidden, link, centre, {0, 0}));
    EXPECT_TRUE(popups().isOpenView(window));

    // Scrolled into the list, the same card takes it.
    window->getScrollView()->setContentOffset(window->getScrollView()->maxContainerOffset(), false);
    ASSERT_TRUE(view.containsPoint(link->convertToWorldSpace(centre)));
    EXPECT_TRUE(touch(hidden, link, centre, {0, 0}));
    EXPECT_FALSE(popups().isOpenView(window));
}

// Follows one row through its three looks. The trap style and the turret picture are separate
// calls, and the turret row needs both.
TEST_F(MailFightTest, ARowTakesTheTrapStyleAndTheTurretPicture)
{
    // The soldier's picture depends on its kind being known to the world data. Indexing creates
    // the entry, and the id has to be filled in as well.
    WorldData::shared()->soldierKinds["107000"].id = "107000";
    MailsDetailSoldierCells* soldier = MailsDetailSoldierCells::create("107000", 800, 400, 100, 200);
    EXPECT_EQ(soldier->getLeftLabel()->getString(), langText("160939", 800));
    EXPECT_EQ(soldier->getKillLabel()->getString(), langText("160936", 400));
    EXPECT_EQ(soldier->getHurtLabel()->getString(), langText("160938", 100));
    EXPECT_EQ(soldier->getDeadLabel()->getString(), langText("160937", 200));
    EXPECT_EQ(soldier->getPictureHolder()->getChildrenCount(), 1u);

    // Kind 999 was never registered, so the row starts without a picture and a later one can only
    // come from the turret call.
    MailsDetailSoldierCells* trap = MailsDetailSoldierCells::create("999", 5, 6, 7, 8);
    EXPECT_EQ(trap->getPictureHolder()->getChildrenCount(), 0u);
    // Places are noted before the style is applied, because the call moves the labels relative to
    // where they stand.
    const float left = trap->getLeftLabel()->getPositionY();
    const float kill = trap->getKillLabel()->getPositionY();
    const float dead = trap->getDeadLabel()->getPositionY();
    trap->getsDetailTrapCells();
    // Without the hurt label three lines remain: what is left and the kills move down 15 points
    // and the losses move up 15, which draws them together.
    EXPECT_FLOAT_EQ(trap->getLeftLabel()->getPositionY(), left - 15);
    EXPECT_FLOAT_EQ(trap->getKillLabel()->getPositionY(), kill - 15);
    EXPECT_FLOAT_EQ(trap->getDeadLabel()->getPositionY(), dead + 15);
    EXPECT_EQ(trap->getLeftLabel()->getString(), langText("161213", 5));
    EXPECT_FALSE(trap->getHurtLabel()->isVisible());
    EXPECT_EQ(trap->getPictureHolder()->getChildrenCount(), 0u);
    // Adds the turret's picture without regard to the row's kind, which is why it appears even for
    // 999.
    trap->setsBombCells();
    EXPECT_EQ(trap->getPictureHolder()->getChildrenCount(), 1u);
}

// --- the battle leader cell

TEST_F(MailFightTest, TheLeaderCellShowsItsFiguresTheSideAndTheTileOrNone)
{
    addPicture("wide240.png", 240);
    MailsFightingLeaderCell* cell = MailsFightingLeaderCell::create();
    // The six figures are all different, so two that changed places would be noticed. Their order
    // is power, killed, hurt, left, traps and dead; the power is a loss and keeps its minus sign.
    cell->setsParam(-1500, 900, 210, 1510, 60, 460);
    EXPECT_EQ(cell->getPowerLabel()->getString(), langText("160935", -1500));
    EXPECT_EQ(cell->getKillLabel()->getString(), langText("160936", 900));
    EXPECT_EQ(cell->getHurtLabel()->getString(), langText("160938", 210));
    EXPECT_EQ(cell->getLeftLabel()->getString(), langText("160939", 1510));
    EXPECT_EQ(cell->getTrapLabel()->getString(), langText("160940", 60));
    EXPECT_EQ(cell->getDeadLabel()->getString(), langText("160937", 460));
    cell->setName("(ABC)Kai", 1501 * 3 + 20, true, "wide240", "Lv.7");
    EXPECT_EQ(cell->getPointLabel()->getString(), "X:20 Y:3");
    EXPECT_TRUE(cell->getUnderline()->isVisible());
    EXPECT_FLOAT_EQ(cell->getUnderline()->getContentSize().width, cell->getPointLabel()->getContentSize().width / 2);
    EXPECT_EQ(cell->getLevelLabel()->getString(), "Lv.7");
    EXPECT_TRUE(cell->getRedBackground()->isVisible() && cell->getAttackIcon()->isVisible());
    EXPECT_FALSE(cell->getBlueBackground()->isVisible() || cell->getDefenceIcon()->isVisible());
    // 240 points at half size give 120, a larger portrait space than the 95 of a card.
    EXPECT_FLOAT_EQ(cell->getPortraitHolder()->getChildren()[0]->getScale(), 0.5F);

    MailsFightingLeaderCell* nowhere = MailsFightingLeaderCell::create();
    nowhere->setsParam(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(nowhere->getPowerLabel()->getString(), langText("160935", 0));
    // A tile of 0 leaves the coordinates empty and hides the underline, but the side's background
    // and icon still have to be set.
    nowhere->setName("Kai", 0, false, "", "");
    EXPECT_EQ(nowhere->getPointLabel()->getString(), "");
    EXPECT_FALSE(nowhere->getUnderline()->isVisible());
    EXPECT_TRUE(nowhere->getBlueBackground()->isVisible() && nowhere->getDefenceIcon()->isVisible());
    EXPECT_FALSE(nowhere->getRedBackground()->isVisible() || nowhere->getAttackIcon()->isVisible());
}

// The head is shortened only when the name's drawn height is exactly kOneLineName. The first loop
// shows names that miss it, the second sets the height by hand to hit it and to come close.
TEST_F(MailFightTest, OnlyANameThatDrawsTwentyFourPointsHighShortensTheLeaderHead)
{
    // The test fonts draw a line 20 points high: no name here is one 24-point line, so the head stays as loaded.
    for (const char* name : {"Kai", "(ABC)Kai Longstride of the Marches"}) {
        MailsFightingLeaderCell* cell = MailsFightingLeaderCell::create();
        const float figures = cell->getFigures()->getPositionY();
        const float head = cell->getRedBackground()->getContentSize().height;
        cell->setName(name, 3003, true, "", "Lv.1");
        // Confirms the assumption about the font. Should a change of font make a name 24 points
        // high, the test stops here and does not report a wrong head.
        ASSERT_NE(std::floor(cell->getNameLabel()->getContentSize().height), MailsFightingLeaderCell::kOneLineName);
        EXPECT_FLOAT_EQ(cell->getRedBackground()->getContentSize().height, head) << name;
        EXPECT_FLOAT_EQ(cell->getFigures()->getPositionY(), figures) << name;
    }
    // A system-font label in a box of a set height draws exactly that high: only 24 itself counts, not a height
    // that rounds down to it.
    struct SystemFont {
        // The member is initialised before the constructor's body runs, so it keeps the setting as
        // it was. The destructor puts it back even when an ASSERT leaves the test early, so later
        // tests get their usual labels.
        const bool bitmap = RVLabel::rv_useBMFont;
        SystemFont() { RVLabel::enableBmFont(false); }
        ~SystemFont() { RVLabel::enableBmFont(bitmap); }
    } systemFont;
    // 24.5 would become 24 if cut off and 23.5 if rounded to the nearest, so the two catch either
    // kind of rounding in the comparison.
    for (const float height : {24.0F, 24.5F, 23.5F}) {
        MailsFightingLeaderCell* cell = MailsFightingLeaderCell::create();
        const float figures = cell->getFigures()->getPositionY();
        const float head = cell->getBlueBackground()->getContentSize().height;
        // Must come before setName, which measures the label to decide about the shortening.
        cell->getNameLabel()->setDimensions({0, height});
        cell->setName("Kai", 3003, false, "", "Lv.1");
        ASSERT_FLOAT_EQ(cell->getNameLabel()->getContentSize().height, height);
        // Comparing floats for equality is sound here, as 24, 24.5 and 23.5 are all held exactly.
        const bool shortened = height == MailsFightingLeaderCell::kOneLineName;
        EXPECT_FLOAT_EQ(cell->getRedBackground()->getContentSize().height,
                        shortened ? MailsFightingLeaderCell::kShortBackground : head)
            << height;
        EXPECT_FLOAT_EQ(cell->getBlueBackground()->getContentSize().height,
                        shortened ? MailsFightingLeaderCell::kShortBackground : head)
            << height;
        // The figures move up along with the shortened head; otherwise they keep the place noted
        // before the name was set.
        EXPECT_FLOAT_EQ(cell->getFigures()->getPositionY(),
                        figures + (shortened ? MailsFightingLeaderCell::kFiguresLift : 0))
            << height;
    }
}

TEST_F(MailFightTest, ALeaderTapCountsWithinTenPointsUpOrDownAndANameWithoutATileTakesNone)
{
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    // An ordinary window is opened to carry the cell, so that its closing shows whether a tap was
    // acted on.
    BasePopWindow* under = TestWindow::create();
    popups().addPopupView(under, false, true, nullptr);
    MailsFightingLeaderCell* cell = MailsFightingLeaderCell::create();
    cell->setName("Kai", 3003, true, "", "Lv.1");
    under->addChild(cell);
    engine::Node* link = cell->getTouchArea();
    const engine::Vec2 centre{link->getContentSize().width / 2, link->getContentSize().height / 2};
    // Claimed but then dropped: 11 points upward is past the limit of ten.
    EXPECT_TRUE(touch(cell, link, centre, {0, 11}));
    EXPECT_TRUE(popups().isOpenView(under));
    // Only the vertical movement is measured. Fifty points sideways with five down still counts as
    // a tap and closes the window.
    EXPECT_TRUE(touch(cell, link, centre, {50, -5}));
    EXPECT_FALSE(popups().isOpenView(under));

    MailsFightingLeaderCell* nowhere = MailsFightingLeaderCell::create();
    nowhere->setName("Kai", 0, true, "", "");
    // Both cells share one layout, so the middle measured on the first link serves for this one
    // too. Without a tile the touch is already refused when it begins.
    EXPECT_FALSE(touch(nowhere, nowhere->getTouchArea(), centre, {0, 0}));
}

// --- the army bonus, soldier, reinforcing player, trap and king cells

TEST_F(MailFightTest, BonusRowsQualifyBySideTakeTheLastEffectAndStackThirtyPointsApart)
{
    // Row 1 is the title. Rows 2 to 5 name "attack" and rows 2 and 6 "defend", which makes four
    // rows and two. Row 7 also names "attack" but belongs to another page and must be left out. A
    // num_type of 0 is shown as a percentage and 1 as a plain number.
    loadTable(R"(<Group name="player_info">
  <row id="1" region="6" type="0" name="160932" buff="" num_type="1" page="mail" notice_buff=""/>
  <row id="2" region="6" type="1" name="160981" buff="10" num_type="0" page="mail" notice_buff="attack|defend"/>
  <row id="3" region="6" type="2" name="160982" buff="11" num_type="1" page="mail" notice_buff="attack"/>
  <row id="4" region="6" type="3" name="160983" buff="12" num_type="0" page="mail" notice_buff="attack"/>
  <row id="5" region="6" type="4" name="160984" buff="13" num_type="1" page="mail|lord" notice_buff="attack"/>
  <row id="6" region="6" type="5" name="160985" buff="14" num_type="0" page="mail" notice_buff="defend"/>
  <row id="7" region="1" type="1" name="122002" buff="10" num_type="0" page="lord" notice_buff="attack"/>
</Group>)");
    // The attribute tables are derived from the loaded rows, so this has to follow loadTable and
    // come before the first cell is made.
    CommanderControl::getInstance()->buildAttributeTables();
    MailDataInfo* mail = battle(1);
    // Effect 10 appears twice, and the later 15 replaces the 7; a sum would show 22. Effects 12
    // and 13 are missing, so rows 3 and 4 fall back to zero.
    mail->atkWarEffect = listOf({dictOf({{"10", "7"}}), dictOf({{"11", "300"}}), dictOf({{"10", "15"}})});
    mail->dfWarEffect = nullptr;

    armysMailParamCell* attacker = armysMailParamCell::create(mail, true);
    EXPECT_EQ(attacker->getTitleLabel()->getString(), RegionalController::shared()->getLangForKey("160932"));
    ASSERT_EQ(attacker->getRowCount(), 4);
    EXPECT_EQ(attacker->getNameLabel(1)->getString(), RegionalController::shared()->getLangForKey("160981"));
    EXPECT_EQ(attacker->getValueLabel(1)->getString(), "+15%");
    EXPECT_EQ(attacker->getValueLabel(2)->getString(), "+300");
    // Two rows fit in 110 points and each further one adds 30: 110 + 2 * 30 = 170.
    EXPECT_FLOAT_EQ(attacker->getCellHeight(), 170);
    EXPECT_FLOAT_EQ(attacker->getContentSize().height, 170);
    EXPECT_FLOAT_EQ(attacker->getBackground()->getContentSize().height, 170);
    EXPECT_FLOAT_EQ(attacker->getRowHolder()->getPositionY(), 170);
    EXPECT_TRUE(attacker->getRedBackground()->isVisible());
    EXPECT_FALSE(attacker->getBlueBackground()->isVisible());
    // Rows 3 and 4 are new labels 30 and 60 points below row 2, in the holder.
    std::vector<RVLabel*> added;
    // The layout brings labels for the title and the first two rows. Leaving those out keeps just
    // the labels made for rows 3 and 4.
    for (engine::Node* child : attacker->getRowHolder()->getChildren()) {
        auto* label = dynamic_cast<RVLabel*>(child);
        if (label && label != attacker->getNameLabel(2) && label != attacker->getValueLabel(2) &&
            label != attacker->getNameLabel(1) && label != attacker->getValueLabel(1) &&
            label != attacker->getTitleLabel()) {
            added.push_back(label);
        }
    }
    // A name and a value for each of the two rows, in that order, so the even indexes are names
    // and the odd ones values.
    ASSERT_EQ(added.size(), 4u);
    const float second = attacker->getNameLabel(2)->getPositionY();
    EXPECT_FLOAT_EQ(added[0]->getPositionY(), second - 30);
    EXPECT_EQ(added[1]->getString(), "+0%");
    EXPECT_FLOAT_EQ(added[2]->getPositionY(), second - 60);
    EXPECT_EQ(added[3]->getString(), "+0");
    EXPECT_EQ(added[3]->getColor(), engine::Color3B(194, 169, 138));

    // The defender: two rows, no effects at all.
    armysMailParamCell* defender = armysMailParamCell::create(mail, false);
    // The defender's effect list is null, yet its rows are still there with zero values: the rows
    // come from the table, not from the effects.
    ASSERT_EQ(defender->getRowCount(), 2);
    EXPECT_EQ(defender->getValueLabel(1)->getString(), "+0%");
    EXPECT_EQ(defender->getNameLabel(2)->getString(), RegionalController::shared()->getLangForKey("160985"));
    EXPECT_FLOAT_EQ(defender->getCellHeight(), 110);
    EXPECT_TRUE(defender->getBlueBackground()->isVisible());
}

TEST_F(MailFightTest, SoldierCountsAreGroupedMarkedAsEstimatesOrLeftOut)
{
    struct Case {
        int count;
        bool approximate;
        const char* shown;
    } cases[] = {{1234567, true, "~1,234,567"}, {1234567, false, "1,234,567"}, {0, false, "0"}, {-1, true, ""}};
    WorldData::shared()->soldierKinds["107000"].id = "107000";
    // The estimate mark goes in front of the grouped digits. A count of -1 shows nothing, not even
    // the mark, while 0 is a real count and is written out.
    for (const Case& c : cases) {
        MailSoldierCell* cell = MailSoldierCell::create("107000", c.count, c.approximate);
        EXPECT_EQ(cell->getCountLabel()->getString(), c.shown) << c.count;
        EXPECT_EQ(cell->getPictureHolder()->getChildrenCount(), 1u);
    }
    MailSoldierCell* cell = MailSoldierCell::create("107000", 5, false);
    EXPECT_TRUE(cell->getBackground()->isVisible());
    cell->setBgVisible(false);
    EXPECT_FALSE(cell->getBackground()->isVisible());
}

TEST_F(MailFightTest, AReinforcingPlayerLaysSoldiersTwoToARowOrShowsTheEmptyGround)
{
    engine::Dictionary* wynn = dictOf({{"pic", "portrait041"}, {"name", "Wynn"}, {"abbr", "ABC"}, {"lv", "12"}});
    // Makes n equal entries. With n = 0 it gives an empty list, which is a different case from the
    // null list at the end of this test.
    const auto soldiers = [](int n) {
        auto* list = engine::Array::create();
        for (int i = 0; i < n; ++i) {
            list->addObject(dictOf({{"armyId", "107000"}, {"count", "10"}}));
        }
        return list;
    };
    MailUserArmyCell* three = MailUserArmyCell::create(wynn, soldiers(3), true);
    EXPECT_EQ(three->getNameLabel()->getString(), "(ABC)Wynn");
    EXPECT_EQ(three->getLevelLabel()->getString(), "Lv.12");
    // The head takes 180 points and each started pair of soldiers adds 130: three soldiers need
    // two lines, so 180 + 2 * 130 = 440.
    EXPECT_FLOAT_EQ(three->getCellHeight(), 440);
    EXPECT_FLOAT_EQ(three->getGrid()->getPositionY(), 440);
    std::vector<engine::Vec2> places;
    for (engine::Node* child : three->getGrid()->getChildren()) {
        if (auto* soldier = dynamic_cast<MailSoldierCell*>(child)) {
            places.push_back(soldier->getPosition());
            EXPECT_FALSE(soldier->getBackground()->isVisible());
            // The estimate flag given to the player's cell is handed on to each soldier's cell.
            EXPECT_EQ(soldier->getCountLabel()->getString(), "~10");
        }
    }
    EXPECT_EQ(places, (std::vector<engine::Vec2>{{-267.5F, -130}, {5, -130}, {-267.5F, -260}}));
    EXPECT_FLOAT_EQ(MailUserArmyCell::create(wynn, soldiers(2), false)->getCellHeight(), 310);
    // An empty list keeps the soldiers' layout and just its head of 180 points; it does not bring
    // up the empty ground.
    EXPECT_FLOAT_EQ(MailUserArmyCell::create(wynn, soldiers(0), false)->getCellHeight(), 180);

    // A null list is what switches to the empty ground, and the cell's height then follows that
    // background plus 5 points. This player has no tag either, so the name stands alone.
    MailUserArmyCell* none = MailUserArmyCell::create(dictOf({{"name", "Osric"}, {"lv", "9"}}), nullptr, false);
    EXPECT_EQ(none->getNameLabel()->getString(), "Osric");
    EXPECT_FALSE(none->getSoldierBackground()->isVisible());
    EXPECT_TRUE(none->getNoSoldierBackground()->isVisible());
    EXPECT_FLOAT_EQ(none->getBackground()->getContentSize().height,
                    none->getNoSoldierBackground()->getContentSize().height + 5);
    EXPECT_FLOAT_EQ(none->getCellHeight(), none->getBackground()->getContentSize().height);
}

TEST_F(MailFightTest, TrapRowsGrowFortyPointsEachAndTheSecondShowsOnlyWithASecondTrap)
{
    // Four entries, of which the third is a String and not a dictionary, to see that a bad entry
    // neither stops the loop nor moves the rows after it.
    engine::Array* three =
        listOf({dictOf({{"id", "108000"}, {"num", "1200"}}), dictOf({{"id", "108100"}, {"num", "6"}}),
                engine::String::create("not a trap"), dictOf({{"id", "108200"}, {"num", "75"}})});
    MailTrapCell* cell = MailTrapCell::create(three, true);
    // The height counts entries, valid or not: 40 for each of the four plus 7 makes 167.
    EXPECT_FLOAT_EQ(cell->getCellHeight(), 40 * 4 + 7);
    EXPECT_EQ(cell->getNumberLabel(1)->getString(), "~1,200");
    EXPECT_TRUE(cell->getNameLabel(2)->isVisible());
    EXPECT_EQ(cell->getNumberLabel(2)->getString(), "~6");
    std::vector<RVLabel*> added;
    for (engine::Node* child : cell->getRowHolder()->getChildren()) {
        auto* label = dynamic_cast<RVLabel*>(child);
        if (label && label != cell->getNameLabel(1) && label != cell->getNameLabel(2) &&
            label != cell->getNumberLabel(1) && label != cell->getNumberLabel(2)) {
            // What is left are the labels made for rows beyond the second, as the first two rows
            // come with the layout.
            added.push_back(label);
        }
    }
    // The entry that is not a trap leaves its row empty; the fourth sits 80 points below the second.
    ASSERT_EQ(added.size(), 2u);
    // Row 4 is two steps of 40 points below row 2, so the place of the bad third entry is kept
    // free.
    EXPECT_FLOAT_EQ(added[0]->getPositionY(), cell->getNameLabel(2)->getPositionY() - 80);
    EXPECT_EQ(added[1]->getString(), "~75");

    MailTrapCell* one = MailTrapCell::create(listOf({dictOf({{"id", "108000"}, {"num", "3"}})}), false);
    EXPECT_FLOAT_EQ(one->getCellHeight(), 47);
    EXPECT_FLOAT_EQ(one->getBackground()->getContentSize().height, 47);
    EXPECT_EQ(one->getNumberLabel(1)->getString(), "3");
    // The second row's labels are part of the layout, so with one trap they have to be hidden.
    EXPECT_FALSE(one->getNameLabel(2)->isVisible());

    // A negative count is written as it is; only a soldier's stays empty.
    MailTrapCell* negative = MailTrapCell::create(listOf({dictOf({{"id", "108000"}, {"num", "-5"}})}), true);
    EXPECT_EQ(negative->getNumberLabel(1)->getString(), "~-5");
}

TEST_F(MailFightTest, TheKingCellScalesTheFlagAndGivesBackItsSheets)
{
    // Reads how many holders each of the cell's sheets has at the moment. Other users may hold the
    // same sheets, so the test compares counts before and after and expects no fixed number.
    const auto loads = [] {
        std::vector<int> counts;
        for (const int sheet : ThroneKingCell::kSheets) {
            counts.push_back(RVReloadRes::getLoadCount(fmt::format("Zpv_Common/Zpv_Common_{}.plist", sheet)));
        }
        return counts;
    };
    const std::vector<int> before = loads();
    ThroneKingCell* cell = ThroneKingCell::create(dictOf(
        {{"kingIcon", "portrait041"}, {"allianceIcon", "flag"}, {"kingName", "Aldwin"}, {"allianceName", "Oakhold"}}));
    scene->addChild(cell);
    EXPECT_EQ(cell->getKingName()->getString(), "Aldwin");
    EXPECT_EQ(cell->getAllianceName()->getString(), "Oakhold");
    ASSERT_EQ(cell->getFlagHolder()->getChildrenCount(), 1u);
    // The flag is drawn at a fifth of its size, while the king's portrait keeps its own.
    EXPECT_FLOAT_EQ(cell->getFlagHolder()->getChildren()[0]->getScale(), 0.2F);
    EXPECT_FLOAT_EQ(cell->getPortraitHolder()->getChildren()[0]->getScale(), 1.0F);
    EXPECT_EQ(loads(), (std::vector<int>{before[0] + 1, before[1] + 1})) << "each sheet is held while the cell shows";
    // The cell is not used after this line, as its parent may have held the last reference to it.
    // The counts must be back where they started, or the sheets would stay loaded after the cell
    // is gone.
    cell->removeFromParent();
    EXPECT_EQ(loads(), before) << "and given back when it goes";
}

} // namespace
} // namespace testing_popup
