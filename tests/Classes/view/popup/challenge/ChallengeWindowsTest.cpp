// The stage challenges' windows without a server: the chapter's medals by progress and its pages, the map's one state
// request when its time has run out, the victory's close, the army summary and the reward rows, the battle report's
// records and panels, the main page without its stage line, and the first-version progress bar.
#include "../PopupFixture.h"

#include "view/popup/challenge/ChallengeAwardPreviewCell.h"
#include "view/popup/challenge/ChallengeAwardPreviewWindow.h"
#include "view/popup/challenge/ChallengeBattleReport.h"
#include "view/popup/challenge/ChallengeFirstVersion.h"
#include "view/popup/challenge/ChallengeLoseWindow.h"
#include "view/popup/challenge/ChallengeMap.h"
#include "view/popup/challenge/ChallengeMapChapter.h"
#include "view/popup/challenge/ChallengeShared.h"
#include "view/popup/challenge/ChallengeWinWindow.h"
#include "view/popup/challenge/ChallengeWindow.h"

#include "controller/challenge/ChallengeControl.h"
#include "controller/guide/InstructController.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVReloadRes.h"

#include "DceExperiment.pb.h"
#include "MessageTable.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"

#include <arpa/inet.h>
#include <rapidxml/rapidxml.hpp>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace testing_popup {
namespace {

// World time in seconds that SetUp gives WorldData before each test. End times are written
// relative to it: a count-down ends at kNow + kMargin, and a test passes that end by setting the
// clock to kNow + 2 * kMargin instead of waiting.
constexpr int64_t kNow = 1'700'000'000;
/// The world clock runs on with the device's: the count-downs end well beyond what a slow run takes.
constexpr int64_t kMargin = 60;

// The windows under test talk to shared singletons, so the fixture works on those directly: it
// writes the stage data the windows read, loads small configuration tables, registers layouts, and
// reads requests back out of the socket's write buffer. Because all of that outlives a single
// test, SetUp and TearDown both clear the stage data and the buffer.
class ChallengeWindowsTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        WorldData::shared()->setsWorldsTime(kNow, 0);
        sentBuffer().Clear();
        loadTable(R"(<Group name="stageline">
  <r id="1" startStage="100" endStage="109" name="l1" subname="s1" medal="m1" position="Chapter" backDesc="d1"
     show_reward="1|2"/>
  <r id="2" startStage="200" endStage="210" name="l2" medal="m2" position="Chapter"/>
  <r id="3" startStage="300" endStage="324" name="l3" medal="m3" position="Chapter"/>
  <r id="4" startStage="400" endStage="430" name="l4" medal="m4" position="Short"/>
</Group>)");
        // Types 1 and 2 are the kinds the medals know, and 7 stands for an unknown one. The line's
        // other stages, 103 to 109, have no row here at all and must still get their medals.
        loadTable(R"(<Group name="stage"><r id="100" showType="1"/><r id="101" showType="2"/><r id="102" showType="7"/>
</Group>)");
        std::string slots;
        for (int i = 1; i <= 31; ++i) {
            slots += "<node name=\"m_" + std::to_string(i) + "\" at=\"" + std::to_string(i * 10) + " 100\"/>";
        }
        writeLayout("Chapter",
                    "<layout><node name=\"m_mainNode\" at=\"0 0\" size=\"640 600\">" + slots + "</node></layout>");
        writeLayout("Short", R"(<layout><node name="m_mainNode" size="640 600"><node name="m_1"/></node></layout>)");
        writeLayout("ChallengeChooseItemV2", R"(<layout size="0 0">
  <node name="m_mainNode" at="-60 -60" anchor="0 0" size="120 120"/>
  <node name="m_typeNode"><sprite name="m_goldSpr"/><sprite name="m_bossSpr"/></node>
</layout>)");
        writeLayout("ChallengeChooseItemV2open", R"(<layout size="0 0"><node name="ring"/></layout>)");
        writeLayout("ChallengeChooseItemV2opening", R"(<layout size="0 0"><node name="glow"/></layout>)");
        writeLayout("ChallengeChooseV2", R"(<layout><node name="m_mainNode" size="100% 100%"/>
  <node name="m_titleNode"><RVLabel name="m_titleLabel"/><RVLabel name="m_recordLabel"/></node>
  <node name="m_timeNode"><RVLabel name="m_timeLabel"/></node><RVLabel name="m_armyNumLabel"/>
  <button name="m_leftBtn" size="50 90" on="onLeftClick"/><button name="m_rightBtn" size="50 90" on="onRightClick"/>
</layout>)");
        state().Clear();
    }

    // The map is closed and the popups are removed while the tables and the stage data still
    // exist. The shared data is emptied after that, and the base class finishes last, the reverse
    // of SetUp.
    void TearDown() override
    {
        ChallengeMap::close();
        popups().removeAllPopupView();
        state().Clear();
        sentBuffer().Clear();
        RVConfigAnalyzer::clean();
        PopupTest::TearDown();
    }

    // A reference to the controller's own message, not a copy: whatever a test sets here is what a
    // window finds at its next create or update().
    static DseExperiment& state() { return ChallengeControl::getInstance()->stageData; }

    // Loads one table group from text. A failed ASSERT_TRUE in here leaves just this helper, so
    // the calling test runs on without the table.
    void loadTable(const std::string& xml)
    {
        // rapidxml parses in place: it writes into the text and expects a closing zero, hence the
        // mutable copy with '\0' appended. The parsed nodes point into this copy, so text must
        // outlive document, which the order of the declarations ensures.
        std::vector<char> text(xml.begin(), xml.end());
        text.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(text.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    static Buffer& sentBuffer() { return *NetManager::getInstance()->getSocket().GetWriteBuffer(); }

    /// The challenge requests queued since the test began.
    static std::vector<DceExperiment> sent()
    {
        // The bytes are copied and the buffer is left as it was. Each call therefore counts from
        // the last Clear(), and a size that stays at 1 over two calls means that nothing was added
        // in between.
        Buffer& buffer = sentBuffer();
        const std::string bytes(buffer.GetBufferOffset(), static_cast<size_t>(buffer.GetSize()));
        std::vector<DceExperiment> found;
        // Walks the queued packets. Each starts with 8 bytes: a 2-byte length, a 2-byte message id
        // and 4 bytes not looked at here. The walk ends when fewer than 8 bytes remain.
        for (size_t at = 0; at + 8 <= bytes.size();) {
            uint16_t length = 0;
            uint16_t id = 0;
            // Copied out with memcpy because a packet can start at an odd offset, where reading a
            // uint16_t through a cast pointer would be undefined.
            std::memcpy(&length, bytes.data() + at, 2);
            std::memcpy(&id, bytes.data() + at + 2, 2);
            // The length is in network byte order and counts everything after its own two bytes,
            // so it is the body plus 6. A body of 4 bytes has length 10, and the next packet
            // starts 8 + 4 = 12 bytes further on.
            const size_t body = ntohs(length) - 6U;
            if (ntohs(id) == kMessageId<DceExperiment>) {
                found.emplace_back().ParseFromString(bytes.substr(at + 8, body));
            }
            // Packets with another id are stepped over by their length too; moving on only after a
            // match would loop forever on the first foreign packet.
            at += 8 + body;
        }
        return found;
    }

    static std::vector<ChallengeMedal::State> states(const ChallengeMapChapter& chapter)
    {
        std::vector<ChallengeMedal::State> out;
        for (const auto& medal : chapter.getMedals()) {
            out.push_back(medal->getState());
        }
        return out;
    }

    // One army line of a fight; the arguments are the soldier id, those left, the kills and the
    // wounded, in that order. Which side it belongs to depends on the list it is added to:
    // battlefield for the player's own, otherfield for the opponent's.
    static ExArmyData line(int32_t id, int32_t left, int32_t kills, int32_t wounded = 0)
    {
        ExArmyData army;
        army.set_armyid(id);
        army.set_leftcnt(left);
        army.set_killcnt(kills);
        army.set_woundedcnt(wounded);
        return army;
    }
};

TEST_F(ChallengeWindowsTest, TheChapterMarksItsMedalsByProgressAndCountsItsPages)
{
    using S = ChallengeMedal::State;
    ChallengeMapChapter* fresh = ChallengeMapChapter::create(1, 0);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->getMedals().size(), 10U);
    EXPECT_EQ(states(*fresh)[0], S::Open) << "no stage reached yet: the first medal opens";
    EXPECT_EQ(states(*fresh)[1], S::Close);
    EXPECT_EQ(fresh->getLastPage(), -1) << "ten stages need no paging";
    EXPECT_EQ(fresh->getMedals()[1]->getIndex(), 101) << "a medal stands for its stage id";
    EXPECT_EQ(fresh->getMedals()[0]->getType(), ChallengeMedal::Gold);
    EXPECT_EQ(fresh->getMedals()[1]->getType(), ChallengeMedal::Boss);
    EXPECT_EQ(fresh->getMedals()[2]->getType(), ChallengeMedal::Plain) << "an unknown kind keeps the medal plain";

    ChallengeMapChapter* going = ChallengeMapChapter::create(1, 103);
    ASSERT_NE(going, nullptr);
    // Progress names the stage now to be fought, not the last one won: with 103, stages 100 to 102
    // are passed, 103 is open and 104 onwards are closed.
    EXPECT_EQ(states(*going), (std::vector<S>{S::Pass, S::Pass, S::Pass, S::Open, S::Close, S::Close, S::Close,
                                              S::Close, S::Close, S::Close}));
    state().set_bigstage(1);
    state().set_smallstage(105);
    // With stage 105 the open medal is index 105 - 100 = 5 and the one before it, index 4, becomes
    // passed. Index 3 was open and stays so, since update() does not go back over the rest of the
    // line.
    going->update();
    EXPECT_EQ(states(*going)[3], S::Open) << "earlier medals keep the state they had";
    EXPECT_EQ(states(*going)[4], S::Pass);
    EXPECT_EQ(states(*going)[5], S::Open);
    // Stage 150 would be index 50 in a line of ten medals; the update has to leave the medals
    // alone rather than reach outside the list.
    state().set_smallstage(150);
    going->update();
    EXPECT_EQ(states(*going)[9], S::Close) << "a stage beyond the line changes nothing";

    ChallengeMedal* open = going->getMedals()[5];
    // This medal is open already. Setting the state again must replace its decorations, not stack
    // a second pair, so the count stays at 2; leaving the open state takes both away.
    open->setState(S::Open);
    EXPECT_EQ(open->getMainNode()->getChildrenCount(), 2U) << "opened twice, it keeps one of each decoration";
    open->setState(S::Pass);
    EXPECT_EQ(open->getMainNode()->getChildrenCount(), 0U);
    // After the steps above index 5 is passed, but index 3 is still open from the creation with
    // 103, so the search from the front stops there.
    EXPECT_EQ(going->getCurrentMedal(), going->getMedals()[3]) << "the first open medal in stage order";

    // The last page is an index from 0: 11 stages spill onto one page after the first, giving 1,
    // and 25 stages onto two, giving 2. Ten stages gave -1 above, which means no paging at all,
    // not an empty page.
    const struct {
        int line;
        int lastPage;
    } pages[] = {{2, 1}, {3, 2}};
    for (const auto& c : pages) {
        ChallengeMapChapter* chapter = ChallengeMapChapter::create(c.line, 0);
        ASSERT_NE(chapter, nullptr) << c.line;
        EXPECT_EQ(chapter->getLastPage(), c.lastPage) << c.line;
    }
    // A chapter is made whole or not at all: with m_2 to m_31 missing, create() returns null
    // instead of a chapter with a single medal.
    EXPECT_EQ(ChallengeMapChapter::create(4, 0), nullptr) << "a slot of the line missing from its layout";
    EXPECT_EQ(ChallengeMapChapter::create(9, 0), nullptr) << "no stage line";
}

TEST_F(ChallengeWindowsTest, TheMapsArrowsStepThroughThePagesAndItAsksOnceWhenItsTimeIsUp)
{
    state().set_bigstage(3);
    state().set_smallstage(300);
    // The message field is 32 bits wide; kNow + 60 = 1,700,000,060 is still below the limit of
    // 2,147,483,647, so the cast loses nothing.
    state().set_lasttime(static_cast<int32_t>(kNow + kMargin));
    popups().addPopupInView(ChallengeMap::getInstance(), true, false, false);
    // existing() gives the map without making one, so a null here would mean that getInstance()
    // had not kept the instance it handed out.
    ChallengeMap* map = ChallengeMap::existing();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getLastPage(), 2);
    map->onRightClick();
    map->onRightClick();
    // With 2 as the last page, this third click in a row has nowhere left to go. No frames run
    // between the clicks, so the page number must change at once and not wait for the scroll to
    // finish.
    map->onRightClick();
    EXPECT_EQ(map->getCurrentPage(), 2) << "no page beyond the last";
    // Gives the scroll time to finish before the position is read. A page is 640 points wide, so
    // page 2 rests at -2 × 640 = -1280, and one step back leads to -640.
    run(0.5F);
    EXPECT_FLOAT_EQ(map->getChapter()->getMainNode()->getPositionX(), -1280) << "page 2 lies 1280 points right";
    map->onLeftClick();
    run(0.5F);
    EXPECT_FLOAT_EQ(map->getChapter()->getMainNode()->getPositionX(), -640) << "the same place from either side";

    EXPECT_TRUE(sent().empty());
    // The end time was kNow + 60 and the clock now says kNow + 120. Running a little over a second
    // gives the count-down the chance to notice.
    WorldData::shared()->setsWorldsTime(kNow + 2 * kMargin, 0);
    run(1.1F);
    ASSERT_EQ(sent().size(), 1U) << "the count-down ran out: one state request";
    EXPECT_EQ(sent()[0].type(), 0);
    // The server answers with the same past end; the map refreshes and asks no more.
    map->update();
    // The end time in the state still lies in the past after the update. Were the request tied to
    // that alone, it would be sent again during these two seconds and the size would grow to 2.
    run(2.1F);
    EXPECT_EQ(sent().size(), 1U);
}

// The tutorial controller decides by what is on screen, so the map has to be the top popup with
// its opening animation finished before a step is set. Three steps are then tried in turn: one
// that opens the challenge, one of the fight set-up and one that closes the challenge.
TEST_F(ChallengeWindowsTest, OverTheOpenMapTheTutorialSkipsItsOpeningStepAndLeavesItsFightSteps)
{
    // Steps 3070450 and 3070453 both carry a skip_to with the same target and differ in their
    // region. That shows that the skip depends on the step being the opening one and not on
    // skip_to being filled in.
    loadTable(R"(<Group name="step">
<r id="3070450" region="challenge_start" next_step="3079999" skip_to="3070451"/>
<r id="3070451" region="UI_wait" next_step="3079999"/>
<r id="3070452" region="ED_attack" next_step="3079999"/>
<r id="3070453" region="challenge_close" next_step="3079999" skip_to="3070451"/>
<r id="3070458" region="UI_back" next_step="3079999"/>
<r id="3079999" region="" next_step=""/>
</Group>)");
    state().set_bigstage(3);
    state().set_smallstage(300);
    state().set_lasttime(static_cast<int32_t>(kNow + kMargin));
    popups().addPopupInView(ChallengeMap::getInstance(), true, false, false);
    // The one second lets the opening animation end; the assertion below checks this precondition,
    // as the expectations after it mean nothing over a map that is still opening.
    run(1.0F);
    const BasePopWindow* top = PopupWindowManager::getInstance()->getCurrentPopupView();
    ASSERT_TRUE(top && top == ChallengeMap::existing() && top->isAnimEnded()) << "the map is on top and opened";
    InstructController* guide = InstructController::share();
    guide->setInstruct("3070450");
    // The step is read after some frames, so the controller may move on either at once or a little
    // later.
    run(0.5F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070451") << "the map is open already: the step goes to its skip";
    guide->setInstruct("3070452");
    run(0.5F);
    EXPECT_EQ(guide->getCurrentInstructId(), InstructController::kFightWindowJumpStep)
        << "the fight set-up was left for the map";
    guide->setInstruct("3070453");
    run(0.5F);
    EXPECT_EQ(guide->getCurrentInstructId(), "3070453") << "only the opening step is skipped";
    // The controller is shared by the whole process; without the purge, step 3070453 would still
    // be current when the next test starts.
    guide->purgeInstructData();
}

// Two closes of the same window, told apart by the state. With bigstage and thisbig both 1 the
// line goes on and nothing is sent; with bigstage moved to 2 while thisbig is still 1 the fought
// line is finished, and the new state is requested.
TEST_F(ChallengeWindowsTest, ClosingAVictoryRefreshesOnlyAShownMapAndEndsAFinishedLine)
{
    writeLayout("ChallengeReward01V2", R"(<layout><node name="m_infoNode"/><node name="m_reportNode"/>
  <node name="m_scrollArea" size="508 300"/><node name="m_infoList" size="520 420"/>
  <RVLabel name="m_armyNumLabel"/><RVLabel name="m_loseNumLabel"/><RVLabel name="m_killNumLabel"/>
  <button name="m_closeButton" size="100 50" on="onClose"/></layout>)");
    state().set_bigstage(1);
    state().set_thisbig(1);
    *state().add_battlefield() = line(107000, 100, 30);
    *state().add_battlefield() = line(107100, 50, 20);
    *state().add_otherfield() = line(107200, 0, 40);
    *state().add_otherfield() = line(107300, 0, 10);
    // The player's lines have 100 + 50 = 150 left and 30 + 20 = 50 kills. The opponent's kills, 40
    // + 10 = 50, are shown as the losses, and the army of 200 equals the 150 left and the 50 lost
    // together.
    ChallengeWinWindow* win = ChallengeWinWindow::create();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getArmyNumLabel()->getString(), "200");
    EXPECT_EQ(win->getLoseNumLabel()->getString(), "50");
    EXPECT_EQ(win->getKillNumLabel()->getString(), "50");
    popups().addPopupView(win, false, true, nullptr);
    win->onClose();
    // Asked through existing() on purpose: getInstance() would make the very map whose absence is
    // being checked.
    EXPECT_EQ(ChallengeMap::existing(), nullptr) << "no map shows, and none is made to be refreshed";
    EXPECT_TRUE(sent().empty());

    state().set_bigstage(2);
    ChallengeWinWindow* last = ChallengeWinWindow::create();
    popups().addPopupView(last, false, true, nullptr);
    last->onClose();
    ASSERT_EQ(sent().size(), 1U) << "a finished line asks for the new state";
    EXPECT_EQ(sent()[0].type(), 0);
}

// Figures come from messages and may be as large as their type allows, so the sums and the shown
// counts are tried at the int32 limit. The reward row is then checked for its number format and
// for being filled twice under one id.
TEST_F(ChallengeWindowsTest, SummariesAndCountsHoldHostileFigures)
{
    DseExperiment data;
    *data.add_battlefield() = line(107000, INT32_MAX, INT32_MAX);
    *data.add_battlefield() = line(107000, 5, 3);
    *data.add_otherfield() = line(107100, 0, 95);
    // The kills would be INT32_MAX + 3, which in plain int arithmetic overflows. The losses come
    // from the other side's kills, 95, and stay exact, so the limit works per sum and does not
    // spoil its neighbours.
    const challenge::FightSums sums = challenge::fightSums(data);
    EXPECT_EQ(sums.kills, INT32_MAX);
    EXPECT_EQ(sums.army, INT32_MAX) << "sums hold at the int32 limit";
    EXPECT_EQ(sums.losses, 95);
    // Keeping just the low 32 bits of 3,000,000,000 would show -1,294,967,296; the count must stop
    // at the largest int instead.
    EXPECT_EQ(challenge::shownCount(int64_t{3'000'000'000}), INT32_MAX) << "not cut to a negative low half";

    writeLayout("ChallengeRewardI01GoodV2", R"(<layout><node name="iconNode"/><RVLabel name="m_nameTxt"/>
  <RVLabel name="m_numTxt"/></layout>)");
    ChallengeWinCell* row = ChallengeWinCell::create();
    // An amount gets an "X" and a comma every three digits; zero leaves the label empty instead of
    // showing "X0".
    const struct {
        int count;
        const char* text;
    } counts[] = {{1500, "X1,500"}, {0, ""}, {1234567, "X1,234,567"}};
    for (const auto& c : counts) {
        row->setData(200001, "Teleport", "a.png", "b.png", c.count);
        EXPECT_EQ(row->getNumTxt()->getString(), c.text) << c.count;
    }
    row->setData(3, "Silver", "item_033.png", "item_bg_white.png", 10);
    // The id and the amount are the same as in the call before, only the name and the pictures
    // differ. A row that compared ids alone would take this for the same reward and go on showing
    // "Silver".
    row->setData(3, "Horn", "item_003.png", "item_bg_blue.png", 10);
    EXPECT_EQ(row->getNameTxt()->getString(), "Horn") << "an item sharing a resource slot's id is not left stale";
}

TEST_F(ChallengeWindowsTest, TheReportMakesARecordPerLineAndPlacesBothSides)
{
    loadTable(R"(<Group name="soldier"><r id="107000" name="n107000"/></Group>)");
    DseExperiment data;
    *data.add_battlefield() = line(107000, 9, 1, 2);
    *data.add_battlefield() = line(107000, 4, 0, 0);
    *data.add_battlefield() = line(107500, 1, 1, 1);
    *data.add_otherfield() = line(107000, 6, 2, 0);
    *data.add_otherfield() = line(107000, 2, 1, 0);
    std::vector<ChallengeBattleReportDetail::DetailData*> own;
    std::vector<ChallengeBattleReportDetail::DetailData*> other;
    // Both lists are needed: with one of them null the call does nothing, even for the list that
    // was passed.
    ChallengeBattleReportDetail::createDetails(data, nullptr, &other);
    EXPECT_TRUE(other.empty()) << "a missing list makes nothing";
    ChallengeBattleReportDetail::createDetails(data, &own, &other);
    // The first two lines share soldier 107000 and still give two records, so a record matches one
    // line of the message and not one kind of soldier.
    ASSERT_EQ(own.size(), 3U) << "lines of one kind are not merged";
    ASSERT_EQ(other.size(), 2U) << "the other side's lines go to the other list";
    EXPECT_EQ(other[0]->name, "n107000");
    EXPECT_EQ(own[0]->name, "n107000");
    EXPECT_EQ(own[0]->level, 1);
    EXPECT_EQ(own[2]->name, "") << "a soldier the table lacks has no name";
    EXPECT_EQ(own[2]->icon, "") << "an id above the known kinds has no icon";
    // createDetails() hands over plain pointers, and the caller owns the records, so they are
    // deleted here for both sides.
    for (auto* record : own) {
        delete record;
    }
    for (auto* record : other) {
        delete record;
    }

    // The background hangs from its top edge at y 300 and starts only 10 high, so the heights
    // expected below must come from the list and not from this layout.
    writeLayout("ChallengeDetaIte01", R"(<layout size="0 0"><node name="m_bg" at="0 300" anchor="0 1" size="248 10"/>
  <node name="m_scrollArea" at="0 65" anchor="0 0" size="248 200"/></layout>)");
    auto* list = engine::Node::create();
    list->setContentSize(engine::Size(520, 420));
    // The two panels share a list of 520 × 420: the right one starts at half the width, 260. At
    // panel y 100 the background's top edge lies at 100 + 300 = 400, and being 400 high it reaches
    // down to exactly 0. The table inside is 20 lower than the background.
    ChallengeBattleReportDetail::placePanels(data, list);
    ASSERT_EQ(list->getChildrenCount(), 2U);
    const auto* left = dynamic_cast<ChallengeBattleReportDetailPanel*>(list->getChildren()[0]);
    const auto* right = dynamic_cast<ChallengeBattleReportDetailPanel*>(list->getChildren()[1]);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FLOAT_EQ(left->getPositionY(), 100);
    EXPECT_FLOAT_EQ(right->getPositionX(), 260);
    EXPECT_FLOAT_EQ(left->getBg()->getContentSize().height, 400);
    EXPECT_FLOAT_EQ(left->getTable()->getViewSize().height, 380);
    EXPECT_EQ(left->getCount(), 3U);
    EXPECT_EQ(right->getCount(), 2U);
}

TEST_F(ChallengeWindowsTest, TheMainPageWithoutItsLineShowsNothingAndCountsTheReturnDown)
{
    writeLayout("ChallengeWindowV2", R"(<layout><node name="m_mainNode" size="640 852">
  <RVLabel name="m_currentName"/><node name="m_medalNode"/><node name="m_ruleNode"><RVLabel name="m_describe"/></node>
  <node name="m_startNode"><button name="m_startButton" size="100 50" on="onStart"/></node>
  <node name="m_withdrawNode"><button name="m_withdrawBtn" size="100 50" on="onWithdraw"/></node>
</node></layout>)");
    state().set_bigstage(1);
    ChallengeWindow* window = ChallengeWindow::getInstance();
    ASSERT_NE(window, nullptr);
    // Makes sure that the rewards were there to begin with; the empty text expected later would
    // prove nothing otherwise.
    ASSERT_EQ(window->getRewardText(), "1|2");
    state().set_bigstage(9);
    state().set_state(2);
    state().set_recoverytime(static_cast<int32_t>(kNow + kMargin));
    window->update();
    popups().addPopupInView(window, true, false, false);
    EXPECT_TRUE(window->getRewardText().empty()) << "the rewards of the line before are not kept";
    window->onStart();
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "the start opens no march while the troops come back";
    // Passes the recovery time without waiting for it. The first run has to bring one request, and
    // the second shows that the end of the count-down is handled once, although the state still
    // holds the past time.
    WorldData::shared()->setsWorldsTime(kNow + 2 * kMargin, 0);
    run(1.1F);
    ASSERT_EQ(sent().size(), 1U) << "home: one state request";
    run(2.1F);
    EXPECT_EQ(sent().size(), 1U) << "the count-down stopped";
    // The buffer was not cleared, so this request is the second in the list, behind the state
    // request, and is told from it by its type.
    window->onWithdraw();
    EXPECT_EQ(sent().size(), 2U) << "the speed-up while its controls show";
    EXPECT_EQ(sent()[1].type(), 5);
}

// Both helpers work on a stage count taken from a line's start and end, which can be zero or
// negative when the line is empty or its bounds are swapped.
TEST_F(ChallengeWindowsTest, TheFirstVersionBarHasAMarkPerStageAndSurvivesAnEmptyLine)
{
    auto* marks = engine::Node::create();
    // Marks stand between stages, not at the ends: 5 stages have 4 borders, at 100, 200, 300 and
    // 400.
    challenge::placeStageMarkers(marks, 5);
    ASSERT_EQ(marks->getChildrenCount(), 4U);
    EXPECT_FLOAT_EQ(marks->getChildren()[0]->getPositionX(), 100);
    EXPECT_FLOAT_EQ(marks->getChildren()[3]->getPositionX(), 400);
    // The arguments are the current stage, the first stage and the count: (13 - 11) / 5 = 0.4.
    // Stage 0 means no progress and lies before the start; the share stays at 0 instead of
    // becoming (0 - 11) / 5 = -2.2.
    EXPECT_FLOAT_EQ(challenge::progressShare(13, 11, 5), 0.4F);
    EXPECT_FLOAT_EQ(challenge::progressShare(0, 11, 5), 0);
    auto* none = engine::Node::create();
    challenge::placeStageMarkers(none, -3);
    // A single stage has no border inside the bar, so it adds no mark either.
    challenge::placeStageMarkers(none, 1);
    EXPECT_EQ(none->getChildrenCount(), 0U) << "a line ending before its start divides by nothing";
    EXPECT_FLOAT_EQ(challenge::progressShare(13, 20, -7), 0);
}

// Places follow the position in the reward text and not the number of cells made. Item 4 is left
// out of the table to show this: it has no cell, yet its place is kept and item 5 starts the
// second row.
TEST_F(ChallengeWindowsTest, ThePreviewLaysItsRewardsFourToARow)
{
    loadTable(R"(<Group name="items"><r id="1" icon="a" name="x" color="1"/><r id="2" icon="b" name="y" color="2"/>
  <r id="3" icon="c" name="z" color="3"/><r id="5" icon="e" name="v" color="5"/></Group>)");
    writeLayout("ChallengeTips", R"(<layout><node name="m_scrollArea" size="500 400"/></layout>)");
    writeLayout("ChallengeTipsItem", R"(<layout><node name="iconNode"/><RVLabel name="m_numTxt"/></layout>)");
    ChallengeAwardPreviewWindow* window = ChallengeAwardPreviewWindow::create("1|2|3|4|5");
    ASSERT_NE(window, nullptr);
    engine::ScrollView* view = window->getScrollView();
    ASSERT_NE(view, nullptr);
    // The division is in whole numbers: 5 / 4 = 1, plus 1 makes 2 rows, and 2 × 110 + 10 = 230.
    // The count is that of the listed ids, the missing item 4 included.
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, 230) << "(5 / 4 + 1) × 110 + 10";
    std::vector<engine::Vec2> places;
    for (engine::Node* cell : view->getContainer()->getChildren()) {
        places.push_back(cell->getPosition());
    }
    // Columns are 120 apart from x 20, and rows 110 apart with the first on top, at y 120. Item 4
    // would stand at {380, 120}; item 5, at index 4, wraps to {20, 10}.
    EXPECT_EQ(places, (std::vector<engine::Vec2>{{20, 120}, {140, 120}, {260, 120}, {20, 10}}))
        << "item 4 has no row and leaves its place empty";
}

// A reward cell draws its pictures once per reward: the same reward again changes only its amount, another one
// replaces the pictures, and each picture is brought down to 100 points but never enlarged.
TEST_F(ChallengeWindowsTest, ARewardCellRedrawsItsPicturesOnlyForAnotherReward)
{
    // All three frames borrow one texture, whatever is returned for a name that does not exist;
    // only the sizes of their rectangles matter to the scaling.
    engine::Texture2D* texture = RVReloadRes::load_resource("nothing by this name")->getTexture();
    const auto frame = [texture](const char* name, float w, float h) {
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, w, h)), name);
    };
    frame("wide_icon.png", 150, 120);
    frame("small_icon.png", 80, 60);
    frame("cell_bg.png", 100, 100);
    writeLayout("ChallengeTipsItem", R"(<layout><node name="iconNode"/><RVLabel name="m_numTxt"/></layout>)");
    // The cell is never added to a parent, so this reference is what keeps it alive to the end of
    // the test.
    engine::RefPtr<ChallengeAwardPreviewCell> cell(ChallengeAwardPreviewCell::create(true));
    ASSERT_NE(cell.get(), nullptr);
    engine::Node* icons = cell->getIconNode();
    // Takes a copy of the child pointers, so that two moments can be compared by identity: equal
    // lists mean that the very same nodes are still there, not merely similar ones.
    const auto pictures = [icons] {
        std::vector<engine::Node*> shown;
        for (engine::Node* child : icons->getChildren()) {
            shown.push_back(child);
        }
        return shown;
    };

    cell->setData(7, "Food", "wide_icon.png", "cell_bg.png", 12500);
    EXPECT_EQ(cell->getNumTxt()->getString(), "12,500");
    const std::vector<engine::Node*> first = pictures();
    ASSERT_EQ(first.size(), 2U) << "the background, then the icon";
    // The icon is 150 × 120, so the factor comes from the 150 and the other side shrinks with it
    // to 80.
    EXPECT_FLOAT_EQ(first[1]->getScale(), 100.0F / 150) << "the wider side brought down to 100";

    cell->setData(7, "Food", "wide_icon.png", "cell_bg.png", 0);
    EXPECT_EQ(cell->getNumTxt()->getString(), "") << "no amount below 1";
    EXPECT_EQ(pictures(), first) << "the same reward keeps its pictures";

    cell->setData(8, "Wood", "small_icon.png", "cell_bg.png", 3);
    const std::vector<engine::Node*> second = pictures();
    ASSERT_EQ(second.size(), 2U) << "the old pictures are gone";
    EXPECT_NE(second[1], first[1]);
    EXPECT_FLOAT_EQ(second[1]->getScale(), 1) << "a small icon is not enlarged";
    EXPECT_EQ(cell->getNumTxt()->getString(), "3");
    // The sprite frame cache is shared, and frames left under these names could be picked up by a
    // later test.
    for (const char* name : {"wide_icon.png", "small_icon.png", "cell_bg.png"}) {
        engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
    }
}

} // namespace
} // namespace testing_popup
