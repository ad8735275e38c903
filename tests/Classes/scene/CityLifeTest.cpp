// The city's life as pieces: the notice bar's schedule, the fly cell's curve and end, the fly-out and troop-square
// numbers, the sun's angle, the NPC dialogs' talk cycle and claims, the gift window, the townsperson's figure choice
// and the speech bubble.
#include "../view/popup/PopupFixture.h"

#include "../controller/ControllerFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "controller/guide/NPCDialogController.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/cropscene/ChatNoticeCell.h"
#include "scene/cropscene/CityNoticeBar.h"
#include "scene/cropscene/MainCityPerson.h"
#include "scene/cropscene/MainCityScene.h"
#include "scene/cropscene/MainCtiyFlyCell.h"
#include "scene/cropscene/NPCDialog.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "DceNotice.pb.h"
#include "DceNpcOpt.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace testing_popup {
namespace {

// Builds one entry in the shape that updateNotice takes: the text as a String, the cycle and the
// stop time as Integers. The cycle is what a showing adds to the notice's wait, and the stop time
// is a point on the world clock, so callers pass now() plus or minus an offset.
engine::Dictionary* notice(const std::string& text, int cycle, int stopTime)
{
    auto* dict = engine::Dictionary::create();
    dict->setObject(engine::String::create(text), "text");
    dict->setObject(engine::Integer::create(cycle), "cycle");
    dict->setObject(engine::Integer::create(stopTime), "stopTime");
    return dict;
}

// Every value is stored as a String, numbers included, so a play time goes in as "4" and a list as
// "l1|l2|l3". The code under test has to parse them.
engine::Dictionary* row(std::initializer_list<std::pair<const char*, const char*>> values)
{
    auto* dict = engine::Dictionary::create();
    for (const auto& [key, value] : values) {
        dict->setObject(engine::String::create(value), key);
    }
    return dict;
}

// Both the network buffer and the dialog controller are shared objects that outlive a test. They
// are emptied around each one, so a count of queued messages covers only what the test itself
// caused.
class CityLifeTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        NPCDialogController::getInstance()->npcEventResult.Clear();
    }
    void TearDown() override
    {
        NetManager::getInstance()->getSocket().GetWriteBuffer()->Clear();
        PopupTest::TearDown();
    }

    /// A notice bar inside a strip on the running scene, as the HUD places it.
    CityNoticeBar* noticeBar(float width = 400)
    {
        // The strip has to be the bar's parent, because hiding the bar is checked on the strip. It
        // is kept in the member so that a test can look at it after this method returns.
        strip = engine::Node::create();
        strip->setContentSize({width, 30});
        scene->addChild(strip);
        CityNoticeBar* bar = CityNoticeBar::create(strip->getContentSize());
        strip->addChild(bar);
        return bar;
    }

    /// The texts of the scrolls that start within that time, in order: a scroll starts where the label jumps back
    /// to the right of the strip.
    std::vector<std::string> scrolls(CityNoticeBar* bar, float seconds)
    {
        // Steps the scene frame by frame and watches the label's x. A scroll moves the label to
        // the left, so x falls from frame to frame, and a rise while the bar is broadcasting can
        // only be the jump back to the start of a new scroll.
        std::vector<std::string> started;
        float lastX = bar->getScrollLabel()->getPositionX();
        bool wasScrolling = bar->isBroadcasting();
        for (float t = 0; t < seconds; t += 1.0F / 48) {
            run(1.0F / 48);
            const float x = bar->getScrollLabel()->getPositionX();
            // Two signs of a start are needed. After an idle spell the bar goes from silent to
            // broadcasting; when one scroll follows another with no idle frame between them, only
            // the rise of x tells them apart.
            if (bar->isBroadcasting() && (!wasScrolling || x > lastX)) {
                started.push_back(bar->getScrollLabel()->getString());
            }
            // Updated on idle frames too, so that the next comparison is always with the frame
            // just before.
            lastX = x;
            wasScrolling = bar->isBroadcasting();
        }
        return started;
    }

    int now() const { return WorldData::shared()->getWorldTime(); }

    // Null until noticeBar() is called. The scene holds the strip as its child; this is only a
    // pointer to it.
    engine::Node* strip = nullptr;
};

// --- the notice bar ------------------------------------------------------------------------------------------------

TEST_F(CityLifeTest, NoticesScrollOneAfterAnotherInListOrderAndTheFirstRequestAsksForThem)
{
    CityNoticeBar* bar = noticeBar();
    bar->hide();
    EXPECT_FALSE(strip->isVisible());
    bar->firstRequest();
    EXPECT_EQ(controller_testing::queued<DceNotice>().size(), 1U);

    const int later = now() + 100000;
    // A cycle of 600 is far longer than the 60 seconds watched below, so no notice can come due a
    // second time and the expected list holds each text once.
    bar->updateNotice(
        engine::Array::create({notice("One", 600, later), notice("Two", 600, later), notice("Three", 600, later)}));
    EXPECT_EQ(scrolls(bar, 60), (std::vector<std::string>{"One", "Two", "Three"}));
    // The strip was hidden at the start of the test; showing notices has to bring it back without
    // a separate call.
    EXPECT_TRUE(strip->isVisible());
}

TEST_F(CityLifeTest, APastNoticeShowsOnceEvenWithNoCycleAndLeavesTheRestTheirTurn)
{
    // Counted by its wait alone, a notice with no cycle past its stop time would be due on every frame and keep
    // "Current" from its turn, against the rule that a notice past its stop time is not shown again.

    CityNoticeBar* bar = noticeBar();
    const int later = now() + 100000;
    // "Over" stands first in the list and its stop time is already 10 behind the clock on arrival.
    // It still gets its one showing, and after that the turn passes on.
    bar->updateNotice(engine::Array::create({notice("Over", 0, now() - 10), notice("Current", 600, later)}));
    EXPECT_EQ(scrolls(bar, 60), (std::vector<std::string>{"Over", "Current"}));
}

TEST_F(CityLifeTest, ANoticeDueWhenItsStopTimePassesIsShownOnceMore)
{
    // A bar without a strip: each due notice is consumed (its cycle added to its wait) without a scroll, and the
    // scroll's completion is called by hand.
    const SafeObject<CityNoticeBar> bar(CityNoticeBar::create(engine::Size(400, 30)));
    const int later = now() + 100000;
    bar->updateNotice(engine::Array::create({notice("A", 5, later), notice("B", 5, now() + 50)}));
    // A step of 0 runs no wait down, so it only hands out a turn. The first call takes A,
    // callAfterNotice frees the bar, and the second call takes B, which leaves each wait at 0 + 5
    // = 5.
    bar->noticeTimer(0);
    bar->callAfterNotice();
    bar->noticeTimer(0);
    EXPECT_EQ(bar->getNoticeWaits(), (std::vector<float>{5, 5})) << "both shown on arrival";
    bar->callAfterNotice();
    // The step takes 5 off both waits, 5 - 5 = 0. Neither is shown in this same call: a shown
    // notice would already have its cycle added back.
    bar->noticeTimer(5);
    EXPECT_EQ(bar->getNoticeWaits(), (std::vector<float>{0, 0})) << "both due";
    // A is due and first in the list, so it is shown and its wait becomes 0 + 5 = 5, with the step
    // not taken off it. B is due as well and stays at 0 instead of falling to -0.5.
    bar->noticeTimer(0.5F);
    EXPECT_EQ(bar->getNoticeWaits(), (std::vector<float>{5, 0})) << "A goes first";

    // B's stop time passes while A has its turn: B is still due and is shown once more, then never again.
    const int32_t synced = WorldData::shared()->syncServerTime;
    // B's stop time was set 50 ahead, so a shift of 100 puts it in the past while A's, 100000
    // ahead, is still to come.
    WorldData::shared()->syncServerTime += 100;
    bar->callAfterNotice();
    // One step does both things: A runs down from 5 to 4.5, and B, due since before its stop time,
    // takes its turn and goes from 0 to 5.
    bar->noticeTimer(0.5F);
    EXPECT_EQ(bar->getNoticeWaits(), (std::vector<float>{4.5F, 5}));
    bar->callAfterNotice();
    // A step of 20 would use up B's wait of 5 four times over, so an unchanged 5 shows that a
    // notice past its stop time is no longer counted.
    bar->noticeTimer(20);
    EXPECT_FLOAT_EQ(bar->getNoticeWaits()[1], 5) << "its wait no longer runs down";
    // The clock's offset is shared by the whole program, so it has to be put back or later tests
    // would run 100 ahead.
    WorldData::shared()->syncServerTime = synced;
}

TEST_F(CityLifeTest, ARunningNoticeWithNoCycleComesBackAsSoonAsItsScrollEnds)
{
    CityNoticeBar* bar = noticeBar();
    const int later = now() + 100000;
    // After each scroll the wait of "Again" is 0 + 0 = 0, so it is due at once, and it stands
    // before "Starved" in the list. The second notice therefore never gets a turn while the first
    // one is running.
    bar->updateNotice(engine::Array::create({notice("Again", 0, later), notice("Starved", 600, later)}));
    const std::vector<std::string> shown = scrolls(bar, 40);
    ASSERT_GE(shown.size(), 3U);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Starved"), 0);
}

TEST_F(CityLifeTest, AShortTextTakesTwoSecondsAndANewListCutsTheScrollAndWaitsTwoSeconds)
{
    CityNoticeBar* bar = noticeBar(60);
    const int later = now() + 100000;
    // An empty text in a strip only 60 wide has next to no way to go, which brings out the
    // shortest scroll time of two seconds.
    bar->updateNotice(engine::Array::create({notice("", 600, later)}));
    run(1.0F / 48);
    ASSERT_TRUE(bar->isBroadcasting());
    // The scroll started within the first frame, so about 1.92 seconds have passed here, just
    // under two. The next 0.2 seconds take it over.
    run(1.9F);
    EXPECT_TRUE(bar->isBroadcasting());
    run(0.2F);
    EXPECT_FALSE(bar->isBroadcasting());

    // Starts a scroll directly, without a list, so that the list set next arrives while the bar is
    // busy.
    bar->broadcastOneNotice("Running");
    ASSERT_TRUE(bar->isBroadcasting());
    bar->updateNotice(engine::Array::create({notice("Fresh", 600, later)}));
    EXPECT_EQ(bar->getNoticeWaits(), std::vector<float>{2.0F});
    // 1.5 seconds is less than the wait of 2 and nothing may start; the following second reaches
    // 2.5 in total, and the new notice appears in it.
    EXPECT_TRUE(scrolls(bar, 1.5F).empty());
    EXPECT_EQ(scrolls(bar, 1.0F), std::vector<std::string>{"Fresh"});

    // "Fresh" has been scrolling for about half a second, so 1.1 seconds more would not complete
    // even the shortest scroll. It is the empty list that ends it.
    bar->updateNotice(engine::Array::create());
    run(1.1F);
    EXPECT_FALSE(bar->isBroadcasting());
    EXPECT_TRUE(scrolls(bar, 5).empty());
}

// --- the fly cell ----------------------------------------------------------------------------------------------------

TEST_F(CityLifeTest, SuccessiveFlyCellsFanOutToAlternatingSides)
{
    // Each 0.2 of delay is one step of 20, and the side changes with every step: 0.6 is the third
    // step, 3 x 20 = 60 to the positive side, and 0.8 is the fourth, 80 to the negative side.
    const std::vector<std::pair<float, float>> cases = {{0, 0}, {0.2F, 20}, {0.4F, -40}, {0.6F, 60}, {0.8F, -80}};
    for (const auto& [delay, offset] : cases) {
        EXPECT_FLOAT_EQ(MainCtiyFlyCell::fanOffset(delay), offset) << delay;
    }
}

TEST_F(CityLifeTest, AFlyCellThatGoesNowhereEndsRightAfterItsDelayAndAStillKindShowsItsPicture)
{
    // Frames of different sizes, so that the sprite tells which one it shows.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The RefPtr has taken its own reference, so the one from new is given back and the pointer is
    // left as the sole owner.
    texture->release();
    texture->initWithImage(engine::Image(20, 20, std::vector<uint8_t>(20 * 20 * 4, 255)));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The three widths differ on purpose: the content width of a sprite is then enough to say
    // which frame it shows. The two numbered names belong to the prefix "flyanim", which the
    // animated cell is given.
    const std::vector<std::pair<std::string, float>> pictures = {
        {"flystill.png", 20}, {"flyanim_1.png", 12}, {"flyanim_2.png", 8}};
    for (const auto& [name, side] : pictures) {
        frames.addSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, side, side)), name);
    }

    // Start and end are the same point, so there is no flight time and the cell's life is its
    // delay of 0.5 alone. The still kind is given the full name of a frame, where the animated one
    // below is given a prefix.
    const SafeObject<MainCtiyFlyCell> cell(
        MainCtiyFlyCell::create({10, 10}, {10, 10}, MainCtiyFlyCell::kStillKind, "flystill.png", 8, nullptr, 0.5F));
    ASSERT_TRUE(cell);
    scene->addChild(cell);
    // The sprite is already in place but fully transparent while the delay runs.
    EXPECT_EQ(cell->getSprite()->getOpacity(), 0);
    EXPECT_TRUE(cell->getSprite()->isFrameDisplayed(frames.spriteFrameByName("flystill.png")));
    // Another kind plays its numbered frames; the still kind keeps its one picture while it waits.
    const SafeObject<MainCtiyFlyCell> animated(
        MainCtiyFlyCell::create({10, 10}, {10, 10}, MainCtiyFlyCell::kStillKind - 1, "flyanim", 2, nullptr, 0.5F));
    ASSERT_TRUE(animated);
    scene->addChild(animated);
    std::set<float> stillSides;
    std::set<float> animatedSides;
    // 18 frames of 1/48 are 0.375 seconds, still inside the delay of 0.5, so both cells are
    // waiting while the widths are collected. Sets are used because only which pictures appeared
    // matters, not how often.
    for (int frame = 0; frame < 18; ++frame) {
        run(1.0F / 48);
        stillSides.insert(cell->getSprite()->getContentSize().width);
        animatedSides.insert(animated->getSprite()->getContentSize().width);
    }
    EXPECT_EQ(stillSides, std::set<float>{20});
    EXPECT_EQ(animatedSides, (std::set<float>{8, 12}));

    // Tops the time up to 0.4 seconds in all, before the delay ends; the 0.2 after it gives 0.6,
    // past the end.
    run(0.4F - 18.0F / 48);
    EXPECT_TRUE(cell->getParent());
    run(0.2F);
    // The cell takes itself and its sprite off the scene. It can still be asked here because the
    // SafeObject holds a reference to it.
    EXPECT_FALSE(cell->getParent());
    EXPECT_FALSE(cell->getSprite()->getParent());
    // The frame cache is shared, so the names are taken out again to keep them from being found by
    // later tests.
    for (const auto& [name, side] : pictures) {
        frames.removeSpriteFrameByName(name);
    }
}

// --- numbers of the fly-outs, squares and sun --------------------------------------------------------------------

TEST_F(CityLifeTest, HarvestIconsAreATenthOfAPercentFromTwoToTenWithoutOverflow)
{
    // The count is the amount divided by 100, rounded down and held between 2 and 10: 299 gives 2,
    // 300 gives 3, 999 gives 9, and 5000 gives 50, cut to 10. Negative amounts take the lower
    // bound, and the values near the ends of int check that no step of the sum wraps round.
    const std::vector<std::pair<int, int>> cases = {{0, 2},   {250, 2},      {299, 2},          {300, 3},
                                                    {550, 5}, {999, 9},      {1000, 10},        {5000, 10},
                                                    {-50, 2}, {INT_MAX, 10}, {INT_MAX / 5, 10}, {INT_MIN, 2}};
    for (const auto& [amount, icons] : cases) {
        EXPECT_EQ(MainCityScene::flyOutIconCount(amount), icons) << amount;
    }
}

TEST_F(CityLifeTest, TheFlyOutKindFollowsTheBuildingOrTheNamedResourceInTestOrder)
{
    struct Case {
        int type;
        int kind;
        int flies;
    };
    // A kind of -1 leaves the choice to the building type. Where type and kind disagree, 1 wins
    // from either side: type 413000 alone gives 0 but with kind 1 gives 1, and type 415000 with
    // kind 0 also gives 1. So the test for 1 comes before the test for 0. If neither matches, the
    // result is -1.
    const std::vector<Case> cases = {{415000, -1, 1},  {413000, -1, 0}, {414000, -1, 2}, {412000, -1, 3},
                                     {402000, 0, 0},   {402000, 1, 1},  {413000, 1, 1},  {415000, 0, 1},
                                     {402000, -1, -1}, {402000, 7, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MainCityScene::flyOutKindOf(c.type, c.kind), c.flies) << c.type << " " << c.kind;
    }
    EXPECT_EQ(MainCityScene::flyOutLookOf(1).sound, "h_farm");
    EXPECT_EQ(MainCityScene::flyOutLookOf(1).target, engine::Vec2(220, -60));
    // 9 is not one of the kinds tested above; it checks that an unlisted kind still gets a usable
    // prefix and a zero target.
    EXPECT_EQ(MainCityScene::flyOutLookOf(9).prefix, "HarvestFood");
    EXPECT_EQ(MainCityScene::flyOutLookOf(9).target, engine::Vec2(0, 0));
}

TEST_F(CityLifeTest, ASquareDrawsTheRoundedUpCubeRootOfHalfItsSoldiersUpToNine)
{
    // The half is not cut to a whole number before the root. 1024 gives 512, whose cube root is
    // exactly 8; 1025 gives 512.5, just above 8, and rounds up to 9. 9000 would give 17 and is
    // held at 9.
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {1, 1},   {2, 1},    {3, 2},    {10, 2},
                                                    {40, 3}, {100, 4}, {1024, 8}, {1025, 9}, {9000, 9}};
    for (const auto& [count, figures] : cases) {
        EXPECT_EQ(MainCityScene::troopFigureCount(count), figures) << count;
    }
}

TEST_F(CityLifeTest, TheSunFlaresStandAtThirtyDegreesAtOneEndOfTheirRangeAndSeventyAtTheOther)
{
    const engine::Size window{640, 1136};
    // Both angles are measured from the vertical through the middle of the window's bottom edge.
    // With this window c is atan(320 / 2040), about 8.9 degrees, and b is atan(3250 / 1136), about
    // 70.7 degrees.
    const double c = std::atan2(window.width / 2, 2040.0);
    const double b = std::atan2(3570 - window.width / 2, window.height);
    // The window point whose angle from the bottom centre is c, and one whose angle is b.
    const engine::Vec2 atC{static_cast<float>(window.width / 2 + 1000 * std::tan(c)), 1000};
    // A point at height 1000 lies at the wanted angle when it is 1000 x tan(angle) to the side of
    // the centre. For b that is far outside the window, at an x of about 3181.
    const engine::Vec2 atB{static_cast<float>(window.width / 2 + 1000 * std::tan(b)), 1000};
    EXPECT_NEAR(MainCityScene::sunAngleFor(atC, window), 30, 1e-3);
    EXPECT_NEAR(MainCityScene::sunAngleFor(atB, window), 70, 1e-3);
}

// --- NPC dialogs -----------------------------------------------------------------------------------------------------

class NpcDialogTest : public CityLifeTest {
protected:
    void SetUp() override
    {
        CityLifeTest::SetUp();
        // The event rows of these tests name their lines by key, "l1|l2|l3", so the keys have to
        // be in the language store before a dialog is made. t1 is the text of the talk row loaded
        // further down.
        writeFile("regional/language_en.ini", "l1=First\nl2=Second\nl3=Third\n160025=Reward collected.\n120031=Claim\n"
                                              "t1=Take these.\n");
        RegionalController::shared()->loadLanguageINI();
        // The store reads its tables from the files first; the rows of the test come after.
        loadTables();
        writeLayout("HintTextWindow", R"(<layout><node size="0 0">
  <RVLabel name="m_titleText" at="0 26" anchor="0.5"/>
  <RVLabel name="m_contentText" at="0 5" anchor="0.5"/>
</node></layout>)");
        writeLayout("MainUINpcGift", R"(<layout size="80 80"><node name="m_mainNode" size="80 80"/></layout>)");
        // The first two slots hold their contents crosswise: m_rewardNode1 contains iconNode2 and
        // m_rewardNode2 contains iconNode1. A single reward, drawn in the first icon node,
        // therefore shows in the second reward node.
        writeLayout("NpcTalk", R"(<layout size="100% 100%"><node name="m_mainNode" size="600 400" at="50% 50%">
  <node name="m_npcNode" size="10 10"/><RVLabel name="m_contentText"/>
  <node name="m_rewardNode1" size="10 10"><node name="iconNode2" size="90 90"/><RVLabel name="m_goodNum2"/></node>
  <node name="m_rewardNode2" size="10 10"><node name="iconNode1" size="90 90"/><RVLabel name="m_goodNum1"/></node>
  <node name="m_rewardNode3" size="10 10"><node name="iconNode3" size="90 90"/><RVLabel name="m_goodNum3"/></node>
  <panel name="m_dialogBg"/>
  <button name="m_getBtn" size="200 60" at="50% 30" on="onRewardClick"/>
</node></layout>)");
        loadTable(R"(<Group name="items"><row id="200401" icon="a" name="n" color="1"/>
<row id="200402" icon="b" name="n" color="1"/><row id="200403" icon="c" name="n" color="1"/></Group>)");
        // flip="1" is what later turns the figure in the gift window round, seen there as a
        // horizontal scale of -1.
        loadTable(R"(<Group name="talk"><row id="720001" lang_talk="t1" figure="npc" flip="1" x="5" y="6"/></Group>)");
        figure = engine::Sprite::create();
        figure->setContentSize({40, 60});
        figure->setPosition(100, 100);
        scene->addChild(figure);
    }

    void TearDown() override
    {
        // The table store is shared, so the rows added by this fixture are dropped before the base
        // class cleans up.
        RVConfigAnalyzer::clean();
        CityLifeTest::TearDown();
    }

    static void loadTable(const std::string& xml)
    {
        // rapidxml parses in place: it needs a writable text ending in zero, and its nodes point
        // into that text. The buffer must therefore outlive the document and the call that reads
        // the element.
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    std::vector<DceNpcOpt> claims() const { return controller_testing::queued<DceNpcOpt>(); }

    // The notification carries no data. The result is written to the controller first and then
    // announced, so that a listener finds the answer to this event there. A ret of 0 stands for
    // success.
    void answer(int eventId, int ret)
    {
        DseNpcOpt& result = NPCDialogController::getInstance()->npcEventResult;
        result.set_type(NPCDialogController::kClaimType);
        result.set_rewardednpcevtid(eventId);
        result.set_ret(ret);
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("npcDialogReceiveEvent");
    }

    // Hints are found by type among the children of the hint level, since that level may hold
    // other nodes as well.
    std::vector<CommonFlyingHint*> hints()
    {
        std::vector<CommonFlyingHint*> found;
        for (engine::Node* child : level(scene_level::kHint)->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                found.push_back(hint);
            }
        }
        return found;
    }

    engine::Sprite* figure = nullptr;
};

TEST_F(NpcDialogTest, ATalkerSpeaksItsLinesInTurnClaimsAtTheEndAndStartsAgainAfterItsSilence)
{
    // Three lines of 4 seconds and a silence of 10: the claim is due about 12 seconds after the
    // start and the next round at about 22. The runs below stop shortly before and after these
    // points.
    NPCDialog* dialog = NPCDialog::create(figure, row({{"id", "640001"},
                                                       {"eventType", "1"},
                                                       {"eventContent", "l1|l2|l3"},
                                                       {"playtime", "4"},
                                                       {"interval", "10"}}));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getTag(), NPCDialog::kTagBase + 640001);
    EXPECT_EQ(dialog->getPosition(), figure->getPosition());
    EXPECT_EQ(dialog->getLabel()->getString(), "First");
    EXPECT_EQ(dialog->getLabel()->getColor(), (engine::Color3B{255, 255, 255})) << "the label keeps its own colour";
    // A line fades out before the next comes in.
    run(4.3F);
    EXPECT_EQ(dialog->getLabel()->getString(), "Second");
    run(4.0F);
    EXPECT_EQ(dialog->getLabel()->getString(), "Third");
    EXPECT_TRUE(claims().empty());
    // 12.3 seconds in all. The third line has had its time, so the claim goes out once and the
    // bubble disappears.
    run(4.0F);
    ASSERT_EQ(claims().size(), 1U);
    EXPECT_EQ(claims()[0].type(), NPCDialogController::kClaimType);
    EXPECT_EQ(claims()[0].npcevtid(), 640001);
    EXPECT_FALSE(dialog->getBubble()->isVisible());
    // 21.8 seconds in all, just before the silence ends at 22; the next 0.6 seconds pass that
    // point and the first line is back.
    run(9.5F);
    EXPECT_FALSE(dialog->getBubble()->isVisible());
    run(0.6F);
    EXPECT_TRUE(dialog->getBubble()->isVisible());
    EXPECT_EQ(dialog->getLabel()->getString(), "First");
}

TEST_F(NpcDialogTest, ATapShowsTheNextLineAtOnceAndOnTheLastLineClaimsAndIsDone)
{
    NPCDialog* dialog = NPCDialog::create(
        figure,
        row({{"id", "7"}, {"eventType", "1"}, {"eventContent", "l1|l2"}, {"playtime", "4"}, {"interval", "5"}}));
    run(3.0F);
    // False means that the dialog goes on. The return value turns true only for the tap on the
    // last line, which sends the claim.
    EXPECT_FALSE(dialog->dealClick());
    run(0.5F);
    EXPECT_EQ(dialog->getLabel()->getString(), "Second");
    // 3.5 seconds after the tap, which is less than the line's 4.
    run(3.0F);
    // The tap restarted the line's wait: nothing is claimed yet.
    EXPECT_TRUE(claims().empty());
    EXPECT_TRUE(dialog->dealClick());
    EXPECT_EQ(claims().size(), 1U);
}

TEST_F(NpcDialogTest, AGiftClaimsOnATapAndOpensItsWindowOnlyForItsOwnSuccessfulAnswer)
{
    // Items and counts are parallel lists split at the bar: two of item 200401 and one of 200402.
    // talkID leads to the talk row, which supplies the text and the figure of the window.
    engine::Dictionary* gift =
        row({{"id", "640002"}, {"eventType", "2"}, {"item", "200401|200402"}, {"num", "2|1"}, {"talkID", "720001"}});
    NPCDialog* dialog = NPCDialog::create(figure, gift);
    ASSERT_TRUE(dialog->getMainNode());
    // The tap sends the claim but does not open the window; that waits for the server's answer.
    EXPECT_FALSE(dialog->dealClick());
    EXPECT_EQ(claims().size(), 1U);

    // A successful answer for another event. Every dialog hears the same notification, so each has
    // to compare the event id with its own.
    answer(999, 0);
    EXPECT_FALSE(popups().hasPopView());
    answer(640002, 0);
    EXPECT_TRUE(popups().hasPopView());
    auto* window = dynamic_cast<NpcRewardWindow*>(popups().getCurrentPopupView());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getContentText()->getString(), "Take these.");
    ASSERT_EQ(window->getNpcNode()->getChildrenCount(), 1U);
    EXPECT_FLOAT_EQ(window->getNpcNode()->getChildren().front()->getScaleX(), -1);
}

TEST_F(NpcDialogTest, ARefusedClaimOpensNoWindow)
{
    NPCDialog::create(figure, row({{"id", "5"}, {"eventType", "3"}, {"item", "200401"}, {"num", "1"}}));
    // The id is the dialog's own this time, so the refusal can only come from the non-zero ret.
    answer(5, 7);
    EXPECT_FALSE(popups().hasPopView());
}

TEST_F(NpcDialogTest, TheGiftWindowFillsItsSlotsByTheNumberOfRewards)
{
    struct Case {
        const char* items;
        const char* counts;
        bool first;
        bool third;
    };
    // One reward shows the middle slot alone, two show the first and the middle, three fill all.
    // The last case has four items for three slots and must still open a window.
    for (const Case& c : {Case{"200401", "3", false, false}, Case{"200401|200402", "0|4", true, false},
                          Case{"200401|200402|200403|200401", "1|2|3|4", true, true}}) {
        const SafeObject<NpcRewardWindow> window(NpcRewardWindow::create(row({{"item", c.items}, {"num", c.counts}})));
        ASSERT_TRUE(window) << c.items;
        EXPECT_EQ(window->getRewardNode(0)->isVisible(), c.first) << c.items;
        EXPECT_TRUE(window->getRewardNode(1)->isVisible());
        EXPECT_EQ(window->getRewardNode(2)->isVisible(), c.third) << c.items;
        EXPECT_GT(window->getIconNode(0)->getChildrenCount(), 0U);
    }
    // A count of 0 leaves the number empty instead of printing "0", while the icon is drawn all
    // the same.
    const SafeObject<NpcRewardWindow> zero(NpcRewardWindow::create(row({{"item", "200401|200402"}, {"num", "0|4"}})));
    EXPECT_EQ(zero->getGoodNum(0)->getString(), "");
    EXPECT_EQ(zero->getGoodNum(1)->getString(), "4");
    EXPECT_GT(zero->getIconNode(0)->getChildrenCount(), 0U);

    // An empty piece keeps its place: the third item and its count stay in the third slot.
    const SafeObject<NpcRewardWindow> gap(NpcRewardWindow::create(row({{"item", "200401||200403"}, {"num", "1||3"}})));
    ASSERT_TRUE(gap);
    EXPECT_TRUE(gap->getRewardNode(0)->isVisible());
    EXPECT_TRUE(gap->getRewardNode(2)->isVisible());
    const std::vector<std::pair<std::string, bool>> slots{{"1", true}, {"", false}, {"3", true}};
    // The middle slot has neither number nor icon, and the later ones have not moved up: the count
    // "3" is still in the third place.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(gap->getGoodNum(k)->getString(), slots[static_cast<size_t>(k)].first) << k;
        EXPECT_EQ(gap->getIconNode(k)->getChildrenCount() > 0, slots[static_cast<size_t>(k)].second) << k;
    }
    // Two empty pieces are two places with no item in them: the window opens for them, drawing no icon.
    const SafeObject<NpcRewardWindow> empty(NpcRewardWindow::create(row({{"item", "|"}, {"num", "|"}})));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getRewardNode(0)->isVisible());
    EXPECT_FALSE(empty->getRewardNode(2)->isVisible());
    EXPECT_EQ(empty->getIconNode(0)->getChildrenCount(), 0U);
}

TEST_F(NpcDialogTest, AGiftWithoutItemsOpensNoWindowButStillSaysTheGiftIsCollected)
{
    // With no items, create returns null, yet the hint is shown already during that call, as there
    // will be no window whose closing could show it.
    EXPECT_EQ(NpcRewardWindow::create(row({{"item", ""}, {"num", ""}})), nullptr);
    EXPECT_FALSE(popups().hasPopView());
    ASSERT_EQ(hints().size(), 1U);
}

TEST_F(NpcDialogTest, TheGiftWindowTakesOnlyItsButtonAndSaysTheGiftIsCollectedWhenItCloses)
{
    NpcRewardWindow* window = NpcRewardWindow::create(row({{"item", "200401"}, {"num", "1"}}));
    popups().addPopupView(window, false, true, nullptr);
    run(0.2F);
    // A tap in the corner, away from the button, must neither close the window nor bring up the
    // hint.
    tap({5, 5});
    EXPECT_TRUE(popups().hasPopView());
    EXPECT_TRUE(hints().empty());
    // The button's centre is worked out in the button's own space and turned into world
    // coordinates, because that is what the tap is aimed by.
    const engine::Vec2 button = window->getGetBtn()->convertToWorldSpace(
        {window->getGetBtn()->getContentSize().width / 2, window->getGetBtn()->getContentSize().height / 2});
    tap(button);
    run(0.5F);
    EXPECT_FALSE(popups().hasPopView());
    EXPECT_EQ(hints().size(), 1U);
}

// --- townspeople and the bubble ------------------------------------------------------------------------------------

TEST_F(CityLifeTest, ATownspersonShowsTheFigureOfItsLegsDirection)
{
    struct Case {
        engine::Vec2 leg;
        int type;
        bool front;
        bool mirrored;
    };
    // The sign of y picks the sprite and the sign of x its mirroring. A leg with y of 0 or more
    // shows the front, mirrored when x is negative; a negative y shows the back, mirrored when x
    // is positive. Type 1 with leg (10, -10) stays unmirrored, unlike type -1, and an x of 0 never
    // mirrors.
    const std::vector<Case> cases = {{{10, 10}, -1, true, false},    {{-10, 10}, -1, true, true},
                                     {{-10, -10}, -1, false, false}, {{10, -10}, -1, false, true},
                                     {{10, -10}, 1, false, false},   {{0, 0}, -1, true, false},
                                     {{0, -10}, -1, false, false}};
    for (const Case& c : cases) {
        auto* batch = engine::SpriteBatchNode::create();
        const SafeObject<MainCityPerson> person(MainCityPerson::create(0, 0, batch, 0, {c.leg}, 3, c.type));
        person->showPersonState(0);
        EXPECT_EQ(person->getFrontSprite()->isVisible(), c.front) << c.leg.x << "," << c.leg.y;
        engine::Sprite* shown = c.front ? person->getFrontSprite() : person->getBackSprite();
        EXPECT_EQ(shown->isFlipX(), c.mirrored) << c.leg.x << "," << c.leg.y << " type " << c.type;
    }
    EXPECT_FLOAT_EQ(MainCityPerson::talkInterval(0), 3);
    EXPECT_FLOAT_EQ(MainCityPerson::talkInterval(2), 4);
}

TEST_F(CityLifeTest, ATalkerDroppedWithItsBuildingStopsListeningAndWalking)
{
    auto* batch = engine::SpriteBatchNode::create();
    scene->addChild(batch);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    const void* gone = nullptr;
    SafeObject<engine::Sprite> front;
    {
        // The inner block ends the test's own hold on the person. The autorelease pool still has
        // one, which is why the pool is emptied before the checks.
        const SafeObject<MainCityPerson> person(
            MainCityPerson::create(0, 0, batch, 0, {{100, 50}, {-100, -50}}, 1, -1));
        person->doSetTypeHandle(2);
        ASSERT_TRUE(bus->observerIsExisted(person.getObject(), "rv_notify_private_chat"));
        // Kept only as an address to look up in the observer list. It must not be followed once
        // the person is gone.
        gone = person.getObject();
        // The sprite gets a holder of its own, so that its running actions can be counted after
        // the person has been destroyed.
        front = person->getFrontSprite();
    }
    engine::AutoreleasePool::current().clear(); // the frame's end lets the person go
    EXPECT_FALSE(bus->observerIsExisted(gone, "rv_notify_private_chat"));
    EXPECT_FALSE(bus->observerIsExisted(gone, "rv_notify_private_chat_end"));
    // Its figures stay in the batch until it is cleared, but no longer call back into the person.
    EXPECT_EQ(front->numberOfRunningActions(), 0U);
    // Posting the signal and letting three seconds pass would reach the destroyed person if an
    // observer or an action had been left behind.
    bus->postNotification("rv_notify_private_chat");
    run(3);
}

TEST_F(CityLifeTest, TheSpeechBubbleShowsOneLinePerSignalAndEndsTheConversationAfterTheFifth)
{
    EXPECT_EQ(ChatNoticeCell::create(1), nullptr);
    // The five lines do not have consecutive keys: the first is 105829 and the others run from
    // 260100 to 260103.
    writeFile("regional/language_en.ini", "105829=Zero\n260100=One\n260101=Two\n260102=Three\n260103=Four\n");
    RegionalController::shared()->setLang("en");
    RegionalController::shared()->loadLanguageINI();
    const std::vector<std::string> lines = {"Zero", "One", "Two", "Three", "Four"};
    writeLayout("TalkNoticeCell", R"(<layout size="220 60"><panel name="m_bg9Spr" size="220 60"/>
  <RVLabel name="m_msgLabel"/><node name="m_touchNode" size="220 60"/></layout>)");
    ChatNoticeCell* cell = ChatNoticeCell::create(0);
    ASSERT_TRUE(cell);
    scene->addChild(cell);
    // Records the posts of this one notification, so the test can tell when the conversation is
    // declared over.
    controller_testing::PostRecorder ends({"rv_notify_private_chat_end"});
    auto* speaker = engine::Node::create();
    speaker->setPosition(50, 50);
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    for (int line = 0; line < 5; ++line) {
        bus->postNotification("msg_talk_act", speaker);
        EXPECT_TRUE(cell->isVisible());
        // The counter already points to the next line while the current one shows: after "Zero" it
        // is 1, after "Four" it is 5.
        EXPECT_EQ(cell->getTalkNext(), line + 1);
        EXPECT_EQ(cell->getMsgLabel()->getString(), lines[static_cast<size_t>(line)]);
        // A signal while the bubble shows is lost.
        bus->postNotification("msg_talk_act", speaker);
        EXPECT_EQ(cell->getTalkNext(), line + 1);
        // Runs just past the showing time, so that the bubble is hidden and ready for the next
        // signal.
        run(ChatNoticeCell::kShowSeconds + 0.1F);
        EXPECT_FALSE(cell->isVisible());
    }
    EXPECT_TRUE(ends.posts.empty());
    // The sixth signal finds no line left. It posts the end instead of showing anything; the fifth
    // line closing by itself had not done so.
    bus->postNotification("msg_talk_act", speaker);
    EXPECT_EQ(ends.names(), std::vector<std::string>{"rv_notify_private_chat_end"});
    EXPECT_FALSE(cell->isVisible());
}

} // namespace
} // namespace testing_popup
