// The arc card scroller: where the cards start, one card a swipe, the selection callback, and the card's own
// geometry, condition line and taps.
#include "view/guiExt/ArcScrollCellZpv.h"
#include "view/guiExt/ArcScrollViewZpv.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVScrollTableViewZpv.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "model/BuildDataInfoFun.h"
#include "model/WorldData.h"

#include "../../Ext/GUI/WidgetFixture.h"

#include "engine/base/Array.h"
#include "engine/base/Integer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

/// The owner of a scroller: counts its callbacks and remembers the selection each one saw.
class Owner : public engine::Ref {
public:
    // The index is read from the scroller at the moment of the call, so each entry shows whether
    // the selection had already been updated when the callback went out. The scroller pointer must
    // be set by then, because it is dereferenced here.
    void onSelected() { seen.push_back(scroller->selectedIndex); }
    ArcScrollViewZpv* scroller = nullptr;
    std::vector<int> seen;
};

// Gives each test a small card layout, a building table, texts and a fresh callback owner. Tests
// drive the scroller with touches and then run the clock, because a card needs time to settle
// after the finger lifts.
class ArcScrollerTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        writeLayout("ArcScrollItem", R"(<layout size="320 132">
  <node name="m_buttonNode" size="320 132" at="0 0" anchor="0 0">
    <node name="m_underBase" size="280 30" at="152 20"/>
    <node name="m_txtNode" size="0 0" at="152 64" anchor="0 0">
      <node name="m_button" size="140 140" at="0 0" anchor="0.5"/>
      <RVLabel name="m_buttonTxt" at="0 -80"/>
      <RVLabel name="m_buildConditionTxt" at="0 -104"/>
      <node name="m_resNode1" size="106 40" at="-60 -140"/>
      <node name="m_resNode2" size="106 40" at="60 -140"/>
    </node>
  </node>
</layout>)");
        // Row 1001 costs wood and stone and has two requirements: type 1 at level 5 and type 2 at
        // level 3. Row 1002 has none. Rows 1 and 2 name those types through the text keys 300011
        // and 300012.
        writeTable("city_house", R"(<Group name="city_house">
  <r id="1001" name="300001" wood="500" stone="300" food="0" building_limit="1;5|2;3"/>
  <r id="1002" name="300002" building_limit=""/>
  <r id="1" name="300011"/>
  <r id="2" name="300012"/>
</Group>)");
        writeFile("regional/language_en.ini", "300011=Keep\n300012=Farm\n200098=Lv.\n200155=No requirement\n");
        loadTables();
        owner = new Owner();
    }
    void TearDown() override
    {
        owner->release();
        // The world data and the notification manager are shared across tests, so a building or an
        // observer left behind here would reach the next one.
        WorldData::shared()->buildings.clear();
        RVNotificationObserverManager::clearNotificationObserverManager();
        WidgetTest::TearDown();
    }

    ArcScrollViewZpv* makeScroller(int count, int kind, int start)
    {
        engine::Array* cards = engine::Array::create();
        for (int i = 0; i < count; ++i) {
            auto* record = new ArcInfoZpv(i, "Card", "card.png", false, 70, -1, "1002", "", false);
            cards->addObject(record);
            // The array keeps its own reference, so the one from new is given up here.
            record->release();
        }
        ArcScrollViewZpv* scroller = ArcScrollViewZpv::create(cards, kind, start, 3);
        scroller->setPosition(320, 0);
        scroller->setCallback(owner, &Owner::onSelected);
        // Set before the scroller enters the scene, since a callback without it would dereference
        // null. A second call of makeScroller redirects the owner to the newer scroller.
        owner->scroller = scroller;
        scene->addChild(scroller);
        return scroller;
    }
    /// A drag along the touch strip.
    void swipe(float from, float to)
    {
        // The height of 500 lies inside the touch strip. The drag is split into two moves, and the
        // final second lets the scroller settle before the caller checks it.
        down({from, 500});
        move({(from + to) / 2, 500});
        move({to, 500});
        up({to, 500});
        run(1);
    }
    static ArcScrollCellZpv* cardAt(ArcScrollViewZpv* scroller, size_t position)
    {
        // The position counts places in the scroller, which run opposite to the record indices:
        // with five cards, position 3 holds record 1.
        return scroller->getCells()->objectAt<ArcScrollCellZpv>(position);
    }

    Owner* owner = nullptr;
};

TEST_F(ArcScrollerTest, CardsSitInReverseOrderAndTheStartCardIsShown)
{
    ArcScrollViewZpv* scroller = makeScroller(5, 2, 1);
    // Five cards in reverse order put record 1 at position 5 - 1 - 1 = 3.
    EXPECT_EQ(scroller->getStartIndex(), 3);
    ArcScrollCellZpv* start = cardAt(scroller, 3);
    EXPECT_EQ(start->getRecord()->getIndex(), 1);
    // Cards are 320 points apart and the first stands at 320, so position 3 is at 4 * 320 = 1280.
    // The content is shifted by 3 * 320 = 960 to show it.
    EXPECT_EQ(start->getPosition(), engine::Vec2(1280, 0));
    EXPECT_EQ(start->getZOrder(), 100);
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), engine::Vec2(-960, 0));
    EXPECT_TRUE(start->checkValide());
    // The neighbour is a whole card width of 320 points away, far beyond the 66 points within
    // which a card counts as centred.
    EXPECT_FALSE(cardAt(scroller, 2)->checkValide());
    // Showing the start card is not a selection, so the owner hears nothing.
    EXPECT_TRUE(owner->seen.empty());

    struct Case {
        int start;
        int position;
    };
    // A start outside the range is clamped to the nearest record before it is reversed: 7 behaves
    // like 4 and gives position 0, while -3 behaves like 0 and gives position 4.
    for (const Case& c : {Case{7, 0}, Case{-3, 4}, Case{0, 4}, Case{4, 0}}) {
        // Without any card the reversal would give 0 - 1 - 0 = -1, so an empty scroller must
        // answer 0 instead.
        EXPECT_EQ(ArcScrollViewZpv::create(engine::Array::create(), 2, 0, 0)->getStartIndex(), 0);
        engine::Array* cards = engine::Array::create();
        for (int i = 0; i < 5; ++i) {
            auto* record = new ArcInfoZpv(i, "", "", false, 70, -1, "", "", false);
            cards->addObject(record);
            record->release();
        }
        EXPECT_EQ(ArcScrollViewZpv::create(cards, 2, c.start, 0)->getStartIndex(), c.position) << c.start;
    }
}

TEST_F(ArcScrollerTest, ASwipeMovesOneCardAndCallsBackOnce)
{
    ArcScrollViewZpv* scroller = makeScroller(5, 2, 1);
    // Far to the left: the drag stops at the next card and settles there.
    swipe(600, 20);
    // The finger travels 580 points, more than one card width, yet the content moves just 320.
    // Position 4 holds record 0, hence the selected index below.
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), engine::Vec2(-1280, 0));
    EXPECT_EQ(scroller->selectedIndex, 0);
    EXPECT_EQ(owner->seen, std::vector<int>{0});

    // Back to the right, one card.
    swipe(100, 500);
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), engine::Vec2(-960, 0));
    EXPECT_EQ(owner->seen, (std::vector<int>{0, 1}));

    // A swipe that comes back within ten points settles nowhere and calls nothing.
    down({300, 500});
    move({200, 500});
    move({295, 500});
    up({295, 500});
    run(1);
    EXPECT_EQ(owner->seen.size(), 2U);
}

TEST_F(ArcScrollerTest, AShortDragMovesNothingAndOutsideTheStripNothingIsTaken)
{
    ArcScrollViewZpv* scroller = makeScroller(5, 2, 1);
    down({300, 500});
    move({290, 500});
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), engine::Vec2(-960, 0));
    // The eleventh point starts the drag, and the full distance counts, not the part beyond the
    // threshold: -960 - 11 = -971.
    move({289, 500});
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), engine::Vec2(-971, 0));
    up({289, 500});
    run(1);

    // At the last card, a drag below the strip towards the cards it could still go back to moves nothing.
    swipe(600, 20);
    const engine::Vec2 settled = scroller->getPagingView()->getContentOffset();
    // Stops the test unless the last position is reached, because the drag below proves something
    // only from a place with room to go back.
    ASSERT_EQ(settled, engine::Vec2(-1280, 0));
    down({20, 200});
    move({310, 200});
    move({600, 200});
    up({600, 200});
    run(1);
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), settled);
}

// The flag picks the direction: false steps to a higher position and true to a lower one. In
// record indices this is the other way round.
TEST_F(ArcScrollerTest, MoveOneCellStepsAndStopsAtTheEnds)
{
    ArcScrollViewZpv* scroller = makeScroller(5, 2, 1);
    swipe(600, 20);
    // The paging view counts positions, so it says 4 here while the selected record is 0.
    ASSERT_EQ(scroller->getPagingView()->getCurrentIndex(), 4);
    scroller->moveOneCell(false);
    run(1);
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), engine::Vec2(-1280, 0)) << "the last card stays";

    scroller->moveOneCell(true);
    run(0.25F);
    const float midway = scroller->getPagingView()->getContentOffset().x;
    EXPECT_GT(midway, -1280) << "the card slides over rather than jumping";
    EXPECT_LT(midway, -960);
    run(1);
    EXPECT_EQ(scroller->getPagingView()->getContentOffset(), engine::Vec2(-960, 0));
    // The refused step at the end adds no entry: the 0 comes from the swipe and the 1 from the
    // step back.
    EXPECT_EQ(owner->seen, (std::vector<int>{0, 1}));
}

TEST_F(ArcScrollerTest, OneCardOrAFixedDisplayTakesNoSwipe)
{
    // The pairs cover both reasons to refuse touches: a single card in the swiping kind 2, and
    // five cards in the fixed kind 1.
    for (const auto& [count, kind] : {std::pair{1, 2}, std::pair{5, 1}}) {
        ArcScrollViewZpv* scroller = makeScroller(count, kind, 0);
        EXPECT_FALSE(scroller->getPagingView()->isTouchEnabled()) << count << " " << kind;
        scroller->removeFromParent();
    }
}

TEST_F(ArcScrollerTest, ATapOnAFixedCardSelectsItAndTheArcNeedsATapArea)
{
    ArcScrollViewZpv* fixed = makeScroller(3, 1, 2);
    // With three cards and start 2, the start card is at position 3 - 1 - 2 = 0.
    ArcScrollCellZpv* card = cardAt(fixed, 0);
    // The parent of the cost nodes is the text node, and the layout centres the 140 by 140 button
    // on its origin, so this point is the middle of the button.
    const engine::Vec2 onPicture = card->getCostNode(0)->getParent()->convertToWorldSpace({0, 0});
    tap(onPicture);
    EXPECT_EQ(fixed->selectedIndex, 2);
    EXPECT_EQ(owner->seen, std::vector<int>{2});
    // The first scroller must leave before the second is made. The owner would otherwise log the
    // new scroller's index for a callback sent by the old one.
    fixed->removeFromParent();

    owner->seen.clear();
    ArcScrollViewZpv* arc = makeScroller(3, 2, 0);
    ArcScrollCellZpv* arcCard = cardAt(arc, 2);
    tap(arcCard->getCostNode(0)->getParent()->convertToWorldSpace({0, 0}));
    EXPECT_TRUE(owner->seen.empty());

    // The selection notice calls back even for the card already selected.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        ArcScrollViewZpv::kCellClickNotice, engine::Integer::create(0));
    // Record 0 was the start card and is posted again, so this entry shows that the notice is not
    // filtered by a change of selection.
    EXPECT_EQ(owner->seen, std::vector<int>{0});
}

TEST_F(ArcScrollerTest, ATapOnAnArcCardPlaysTheClickOnItsPicture)
{
    // The game's own "click" effect.
    engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
    ParticleManager::initParticle(false);
    // The smart pointer takes its own reference, so releasing the one from new leaves the record
    // alive until the test ends.
    engine::RefPtr<ArcInfoZpv> record(new ArcInfoZpv(4, "Card", "card.png", false, 70, -1, "1002", "", false));
    record->release();
    auto* tapArea = engine::Node::create();
    // The area has to contain the tapped point, because this kind of card answers taps through the
    // area it is given.
    tapArea->setContentSize({640, 852});
    scene->addChild(tapArea);
    ArcScrollCellZpv* card = ArcScrollCellZpv::create(record.get(), tapArea, {0, 0}, 2, 0);
    ASSERT_NE(card, nullptr);
    card->setPosition(200, 300);
    scene->addChild(card);
    engine::Node* picture = card->getPicture()->getParent();
    const size_t before = picture->getChildrenCount();

    int clicks = 0;
    // The lambda refers to a local counter, so it must not outlive this test. TearDown clears the
    // observers.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, [&clicks](engine::Ref*) { ++clicks; }, ArcScrollViewZpv::kCellClickNotice);
    tap(picture->convertToWorldSpace({70, 70}));
    ASSERT_EQ(clicks, 1);
    ASSERT_EQ(picture->getChildrenCount(), before + 1);
    engine::Node* effect = picture->getChildren().back();
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(effect), nullptr);
    EXPECT_EQ(effect->getPosition(), engine::Vec2(66, 66));
    // The effect shares its parent with the picture at 1000 and the lock at 1001, so 10000 draws
    // it above both.
    EXPECT_EQ(effect->getZOrder(), 10000);
}

TEST_F(ArcScrollerTest, ACardShrinksAndDarkensWithItsDistanceFromTheCentre)
{
    auto* record = new ArcInfoZpv(0, "Card", "card.png", false, 70, -1, "1002", "", false);
    auto* holder = engine::Node::create();
    scene->addChild(holder);
    // Origin 7 points left of the reference point: the card is at its centre.
    ArcScrollCellZpv* card = ArcScrollCellZpv::create(record, nullptr, {152 - 7, 0}, 2, 0);
    holder->addChild(card);
    struct Case {
        float shift;
        float scale;
        uint8_t grey;
    };
    // Scale falls by 0.2 for each 320 points in either direction: 640 gives 0.6, and 2000 would
    // give -0.25 but stops at 0. Grey falls faster: 255 * 0.3 = 76.5 is cut to 76 at 320 points,
    // and it is already 0 at 640.
    for (const Case& c :
         {Case{0, 1, 255}, Case{320, 0.8F, 76}, Case{-320, 0.8F, 76}, Case{640, 0.6F, 0}, Case{2000, 0.0F, 0}}) {
        card->setPosition(c.shift, 0);
        card->updateGeometry();
        EXPECT_NEAR(card->getPicture()->getScaleX(), c.scale, 1e-4) << c.shift;
        EXPECT_EQ(card->getPicture()->getColor().r, c.grey) << c.shift;
        // The arc has a radius of 600. Beyond it the arc cosine has no real result, so the ratio
        // must be limited or the height would become NaN.
        EXPECT_TRUE(std::isfinite(card->getArcPoint().y)) << c.shift;
    }
    card->setPosition(0, 0);
    card->updateGeometry();
    EXPECT_FLOAT_EQ(card->getArcPoint().y, 600 * std::sin(std::acos(7.0F / 600)));

    // The limit of 66 is inclusive on both sides. The 66.5 case shows that the gap is compared
    // before its fraction is dropped, since 66 would pass.
    for (const auto& [gap, centred] : {std::pair{66.0F, true}, std::pair{-66.0F, true}, std::pair{66.5F, false}}) {
        card->setPosition(-7 - gap, 0);
        EXPECT_EQ(card->checkValide(), centred) << gap;
    }
    card->setPosition(-7 - 100.7F, 0);
    // The reported gap is cut to whole points, not rounded: 100.7 becomes 100.
    EXPECT_EQ(card->getWorldGapX(), 100);
    record->release();
}

TEST_F(ArcScrollerTest, ThePictureTheLockAndTheCostRowsStandAtTheOriginOfTheirNodes)
{
    engine::RefPtr<ArcInfoZpv> record(new ArcInfoZpv(0, "Card", "card.png", true, 70, -1, "1001", "", false));
    record->release();
    ArcScrollCellZpv* card = ArcScrollCellZpv::create(record.get(), nullptr, {}, 2, 0);
    ASSERT_NE(card, nullptr);
    engine::Sprite* picture = card->getPicture();
    EXPECT_EQ(picture->getPosition(), engine::Vec2());
    // With this anchor the point 30 percent up the picture, not its centre, stands on the origin
    // of the node.
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5F, 0.3F));
    EXPECT_EQ(picture->getZOrder(), 1000);
    engine::Sprite* lock = card->getLockIcon();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getParent(), picture->getParent());
    EXPECT_EQ(lock->getPosition(), engine::Vec2());
    EXPECT_EQ(lock->getZOrder(), 1001);
    // Row 1001 costs wood and stone: the wood row in the first node, the stone row in the second.
    for (int which : {0, 1}) {
        // The count is asserted first because the next line reads the first child, which an empty
        // node would not have.
        ASSERT_EQ(card->getCostNode(which)->getChildrenCount(), 1U) << which;
        EXPECT_EQ(card->getCostNode(which)->getChildren().front()->getPosition(), engine::Vec2()) << which;
    }
}

TEST_F(ArcScrollerTest, TheConditionLineIsColouredByTheRequirementItShows)
{
    // Only the first requirement (type 1 at level 5) is met. Every requirement must be met to build, so the second,
    // which the line shows, is red although the first is met.
    BuildDataInfoFun keep;
    keep.type = 1;
    keep.level = 5;
    keep.state = building_state::kIdle;
    WorldData::shared()->buildings.emplace(1001, keep);
    struct Case {
        std::string row;
        std::string text;
        engine::Color3B colour;
    };
    // For row 1001 the line shows the last requirement, type 2 at level 3: the name from row 2,
    // the level prefix and the number. An empty requirement and an unknown row share the grey
    // text.
    for (const Case& c : {Case{"1001", "Farm Lv.3", {255, 0, 0}}, Case{"1002", "No requirement", {166, 166, 166}},
                          Case{"9999", "No requirement", {166, 166, 166}}}) {
        auto* record = new ArcInfoZpv(0, "Card", "card.png", true, 70, -1, c.row, "", false);
        ArcScrollCellZpv* card = ArcScrollCellZpv::create(record, nullptr, {}, 2, 0);
        EXPECT_EQ(card->getConditionLabel()->getString(), c.text) << c.row;
        EXPECT_EQ(card->getConditionLabel()->getColor(), c.colour) << c.row;
        record->release();
    }
}

} // namespace
