// The help of a coming event and the ranking history without a server: the clock's digits and their roll, the
// history's pages, dates and paging, the request it sends, the rows' ranks and marks, the notice before the start,
// and the package windows that stay closed without a package view.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "controller/event/MovementController.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"
#include "view/popup/movement/ActivityRwdView.h"
#include "view/popup/movement/MovementAdListWindow.h"
#include "view/popup/movement/MovementAwardWindow.h"
#include "view/popup/movement/MovementFirstShowWindow.h"
#include "view/popup/movement/MovementHistoryWindow.h"
#include "view/popup/movement/MovementRankAward.h"

#include "DceActivityRank.pb.h"
#include "MessageTable.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

// The moment the tests take as now, in seconds. SetUp makes it the world's time and event() counts
// its start offsets from it, so expected clocks and countdowns don't depend on the real time.
constexpr int64_t kNow = 1'700'000'000;

// Fixture for the event windows. It fixes the time, writes texts and cut-down layouts that hold
// the nodes the tests read, and offers builders for records and ranking rows as well as searches
// through a node tree by name.
class EventWindowsTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        WorldData::shared()->setsWorldsTime(kNow, 0);
        // The shared texts come first and the entries for these windows are appended. The tests
        // compare finished strings, so a changed template changes the expectations: 260001 filled
        // with 00:01:40 gives "Starts in 00:01:40". 260012 and 260099 have the same wording here,
        // so a test can't tell which of the two was used.
        writeFile("regional/language_en.ini",
                  std::string(testing_items::kTexts) +
                      "260012=Rank {0}\n260115=Now\n260100=Not yet\n260116=None\n"
                      "260000=Over\n260001=Starts in {0}\n260002={0} left\n260016=Stage\n260017=Contest\n"
                      "260099=Rank {0}\n");
        // Loaded only after the file is written, since the appended texts come from it.
        RegionalController::shared()->loadLanguageINI();
        writeLayout("MovementKingHelp", R"(<layout><node name="m_touchNode" at="50% 50%" anchor="0.5" size="580 720">
  <node name="m_time_text" at="220 78" anchor="0" size="140 68"/><button name="m_closeBtn" size="60 60" on="onCloseClick"/>
  <RVLabel name="m_titleText"/></node></layout>)");
        // The handler names in the layout, onPrevHistroyClick and onNextHistroyClick, are spelled
        // like the methods the history test calls. Keep the spellings in step when renaming.
        writeLayout("MovementKingRank", R"(<layout><node name="m_touchNode" at="50% 50%" anchor="0.5" size="600 780">
  <node name="m_bgNode" size="590 635"/><RVLabel name="m_titleText"/><RVLabel name="m_actRankTime"/>
  <RVLabel name="m_MyPosition"/><node name="m_infoList" at="17 128" anchor="0" size="566 504"/>
  <button name="m_leftButton" size="80 60" on="onPrevHistroyClick"/><button name="m_actRewardBtn" size="200 64" on="onbuttonClick"/>
  <button name="m_rightButton" size="80 60" on="onNextHistroyClick"/><button name="m_closeBtn" size="60 60" on="onCloseClick"/>
</node></layout>)");
        writeLayout("MovementKingRankCell", R"(<layout size="566 57"><panel name="m_rankScroebgleft" size="283 53"/>
  <panel name="m_rankScroebgright" size="283 53"/><sprite name="m_numspr"/><RVLabel name="m_numText"/>
  <RVLabel name="m_nameTxt"/></layout>)");
    }

    // Builds one ranking row. The rank is stored as text like the other two values, and an empty
    // abbr stands for a player without an alliance tag.
    static engine::Dictionary* row(int rank, const std::string& name, const std::string& abbr)
    {
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(std::to_string(rank)), "rank");
        dict->setObject(engine::String::create(name), "name");
        dict->setObject(engine::String::create(abbr), "abbr");
        return dict;
    }

    // Builds one past cycle as an array whose first element holds only the time, with the ranking
    // rows after it. Two rows therefore make three elements, and a reader has to skip the first to
    // get the ranking.
    static engine::Array* cycle(long long time, std::vector<engine::Dictionary*> rows)
    {
        engine::Array* page = engine::Array::create();
        engine::Dictionary* head = engine::Dictionary::create();
        head->setObject(engine::String::create(std::to_string(time)), "time");
        page->addObject(head);
        for (engine::Dictionary* r : rows) {
            page->addObject(r);
        }
        return page;
    }

    // Builds a record that starts startIn seconds after kNow and lasts exactly one day. A negative
    // offset means it has already begun: -10 leaves 86390 seconds to the end, and -90000 puts the
    // end 3600 seconds in the past.
    static MovementEventObj* event(const std::string& id, int startIn)
    {
        MovementEventObj* record = MovementEventObj::create();
        record->id = id;
        record->startTime = static_cast<int32_t>(kNow + startIn);
        record->endTime = record->startTime + 86400;
        return record;
    }

    // Searches depth first below owner, not owner itself, and gives the text of the first node
    // with that name. A node of another type gives "(not a label)"; a null owner or a name not
    // found gives "(none)", so a failed comparison shows which case it was.
    static std::string textOf(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner ? owner->getChildren() : std::vector<engine::Node*>{}) {
            if (child->getName() == name) {
                auto* label = dynamic_cast<RVLabel*>(child);
                return label ? label->getString() : "(not a label)";
            }
            // "(none)" is also the signal from the deeper search to go on with the next sibling,
            // so no label under test may have that as its real text.
            const std::string found = textOf(child, name);
            if (found != "(none)") {
                return found;
            }
        }
        return "(none)";
    }

    // The same depth-first search for a button. Null means that no node of that name was found or
    // that the one found is not a button.
    static engine::ControlButton* button(engine::Node* owner, const std::string& name)
    {
        for (engine::Node* child : owner ? owner->getChildren() : std::vector<engine::Node*>{}) {
            if (child->getName() == name) {
                return dynamic_cast<engine::ControlButton*>(child);
            }
            if (engine::ControlButton* found = button(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(EventWindowsTest, TheClockSplitsTheTimeLeftAndShowsNineForTenDaysAndMore)
{
    using Digits = std::array<int, MovementFirstShowWindow::kDigits>;
    // One digit for the days, then two each for hours, minutes and seconds: a day, an hour, a
    // minute and a second read 1 01 01 01.
    EXPECT_EQ(MovementFirstShowWindow::digitsOf(86400 + 3600 + 60 + 1), (Digits{1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(MovementFirstShowWindow::digitsOf(9 * 3600 + 59 * 60 + 58), (Digits{0, 0, 9, 5, 9, 5, 8}));
    // Twelve days don't fit the single day digit, so it stops at 9, while the rest stays 0 because
    // twelve whole days leave no remainder.
    EXPECT_EQ(MovementFirstShowWindow::digitsOf(12 * 86400), (Digits{9, 0, 0, 0, 0, 0, 0}));
    MovementEventObj* coming = event("700002", 100);
    EXPECT_EQ(MovementFirstShowWindow::secondsLeft(*coming, kNow), 100) << "to the start";
    EXPECT_EQ(MovementFirstShowWindow::secondsLeft(*coming, coming->startTime), 0) << "at the start second";
    // Once started, the target changes from the start to the end: ten seconds into a day of 86400
    // leaves 86390. After the end the result stays at 0 and doesn't go negative.
    EXPECT_EQ(MovementFirstShowWindow::secondsLeft(*coming, coming->startTime + 10), 86390) << "then to the end";
    EXPECT_EQ(MovementFirstShowWindow::secondsLeft(*coming, coming->endTime + 1), 0);

    EXPECT_EQ(MovementFirstShowWindow::create(nullptr), nullptr);
    MovementFirstShowWindow* help = MovementFirstShowWindow::create(event("700002", 10));
    ASSERT_NE(help, nullptr);
    popups().addPopupView(help, false, true, nullptr);
    // Ten seconds before the start the last two digits are 1 and 0. Ten is chosen because a single
    // second changes both of them, to 0 and 9.
    EXPECT_EQ(help->getDigits()[6], 0);
    EXPECT_EQ(help->getDigits()[5], 1);
    clock().advance(1);
    // Slightly more than a second, so that an update due once a second has come round before the
    // digits are read.
    run(1.1F);
    EXPECT_EQ(help->getDigits()[6], 9) << "the units roll on the tick";
    EXPECT_EQ(help->getDigits()[5], 0);
}

TEST_F(EventWindowsTest, TheHistoryAsksForTheEventsPastCyclesAndOpensOnTheCurrentRanking)
{
    // The id ends in a letter to show that the request carries only the number before it, 12. The
    // rank of 1500 lies beyond the last one shown exactly, hence "Rank 1000+" below.
    MovementEventObj* ranked = event("12a", -3600);
    ranked->rank = 1500;
    MovementHistoryWindow* history = MovementHistoryWindow::create(MovementHistoryWindow::kAskServer, ranked);
    ASSERT_NE(history, nullptr);
    popups().addPopupView(history, false, true, nullptr);
    EXPECT_TRUE(history->isLoading());
    const DceActivityRank sent = lastSent<DceActivityRank>();
    EXPECT_EQ(sent.type(), 3);
    EXPECT_EQ(sent.id(), 12) << "the id's leading digits";
    EXPECT_EQ(textOf(history, "m_MyPosition"), "Rank 1000+");

    // 1 March 2024, 12:00 UTC, and the two cycles after it.
    constexpr long long kFirstOfMarch = 1'709'294'400;
    engine::Array* past = engine::Array::create();
    for (int i = 0; i < 3; ++i) {
        // Three cycles a week apart, oldest first. The pages keep this order, so page 0 is 1 March
        // and page 1 is 8 March.
        past->addObject(cycle(kFirstOfMarch + i * 7 * 86400, {row(1, "Osric", "EC"), row(2, "Ysolde", "")}));
    }
    engine::Array* current = engine::Array::create();
    current->addObject(row(1, "Harwick", "RV"));
    current->addObject(row(1001, "Cerys", ""));
    // Both lists must be on the record before the notice goes out, because the window builds its
    // pages from them when it arrives.
    ranked->setRankLstData(past);
    ranked->setRankLst(current);
    // Takes the place of the server's answer: it ends the loading state and fills the pages, three
    // past cycles and the current ranking making four.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        MovementHistoryWindow::kHistoryNotice);
    EXPECT_FALSE(history->isLoading());
    ASSERT_EQ(history->getPageCount(), 4U);
    EXPECT_EQ(history->getPageIndex(), 3) << "the current ranking is the last page";
    EXPECT_EQ(textOf(history, "m_actRankTime"), "Now");
    // The current ranking has no time element in front, so both of its entries count as rows.
    EXPECT_EQ(history->getRankRows()->count(), 2U);
    EXPECT_FALSE(button(history, "m_rightButton")->isEnabled());
    EXPECT_TRUE(button(history, "m_leftButton")->isEnabled());

    // Three steps lead from page 3 to page 0, where the left button has nowhere to go and is
    // disabled.
    for (int i = 0; i < 3; ++i) {
        history->onPrevHistroyClick(nullptr, engine::ControlEvent::TouchUpInside);
    }
    EXPECT_EQ(history->getPageIndex(), 0);
    EXPECT_FALSE(button(history, "m_leftButton")->isEnabled());
    EXPECT_EQ(textOf(history, "m_actRankTime"), "2024- 3- 1") << "the reward day in UTC, padded with spaces";
    EXPECT_EQ(history->getRankRows()->count(), 2U) << "the time is the page's head, not a row";
    history->onNextHistroyClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(textOf(history, "m_actRankTime"), "2024- 3- 8") << "the previous page is seven days on";
}

TEST_F(EventWindowsTest, RankRowsShowMedalsTheOwnRowAndTheAllianceTag)
{
    // The row grounds, each a frame of its own.
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    // The RefPtr holds its own reference, so the one from new is given back here and the texture
    // goes when the pointer does.
    texture->release();
    // Four by two pixels at four bytes each, 32 bytes in all. The picture is split into two frames
    // of two by two pixels.
    texture->initWithImage(engine::Image(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255)));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    const char* const grounds[] = {"huodong_img_04.png", "huodong_img_05.png"};
    for (int i = 0; i < 2; ++i) {
        // The frames start at x 0 and x 2. Being separate objects, they can be told apart by
        // pointer when the ground of a row is checked.
        frames.addSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(2.0F * i, 0, 2, 2)), grounds[i]);
    }
    const auto ground = [](ActivityHistoryCell* row) {
        return dynamic_cast<engine::Scale9Sprite*>(testing_popup::layoutNode(row, "m_rankScroebgleft"))
            ->getSpriteFrame();
    };
    const auto medal = [](ActivityHistoryCell* row) { return testing_popup::layoutNode(row, "m_numspr")->isVisible(); };
    const auto number = [](ActivityHistoryCell* row) {
        return testing_popup::layoutNode(row, "m_numText")->isVisible();
    };

    ActivityHistoryCell* cell = ActivityHistoryCell::create(row(2, "Ysolde", ""), 0);
    ASSERT_NE(cell, nullptr);
    // The own rank is set before setData, so that the data filled in next are compared with rank
    // 7.
    cell->setOwnRank(7);
    cell->setData(row(2, "Ysolde", ""));
    EXPECT_EQ(textOf(cell, "m_nameTxt"), "Ysolde") << "no tag, no parentheses";
    EXPECT_TRUE(medal(cell)) << "the second place wears its medal";
    EXPECT_FALSE(number(cell));
    // Rank 7 is past the medals, so the number shows instead, and it equals the own rank, which
    // gives the row the second ground.
    cell->setData(row(7, "Wren", ""));
    EXPECT_FALSE(medal(cell));
    EXPECT_TRUE(number(cell));
    EXPECT_EQ(ground(cell), frames.findSpriteFrame(grounds[1])) << "the player's own row";
    // The same cell is filled again, so what the row before left behind has to be undone: the
    // ground goes back to the first frame. The tag stands in parentheses before the name, and 1001
    // is shown as "1000+".
    cell->setData(row(1001, "Cerys", "EC"));
    EXPECT_EQ(textOf(cell, "m_numText"), "1000+");
    EXPECT_EQ(textOf(cell, "m_nameTxt"), "(EC)Cerys");
    EXPECT_EQ(ground(cell), frames.findSpriteFrame(grounds[0]));
    // The frame cache is shared by the whole process, so the frames are taken out again to keep
    // them from later tests.
    for (const char* name : grounds) {
        frames.removeSpriteFrameByName(name);
    }
}

TEST_F(EventWindowsTest, BeforeTheStartWithoutAnyRankingTheHistoryShowsItsNotice)
{
    // The event starts in an hour and has no ranking, and this mode reads the record instead of
    // asking the server. With no pages, both arrows are disabled.
    MovementHistoryWindow* history =
        MovementHistoryWindow::create(MovementHistoryWindow::kFromRecord, event("700002", 3600));
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->getPageCount(), 0U);
    EXPECT_FALSE(button(history, "m_leftButton")->isEnabled());
    EXPECT_FALSE(button(history, "m_rightButton")->isEnabled());
    EXPECT_EQ(textOf(history, "m_MyPosition"), "Rank 0");
    // Called directly, past the disabled button: with no pages the index has to stay at 0 instead
    // of moving on.
    history->onNextHistroyClick(nullptr, engine::ControlEvent::TouchUpInside);
    EXPECT_EQ(history->getPageIndex(), 0);
    EXPECT_TRUE(sent().empty()) << "the record's mode asks for nothing";
}

TEST_F(EventWindowsTest, ThePackageWindowsStayClosedWithoutAPackageView)
{
    // Drops the shared controller with any events earlier tests listed, so that the lookup by id
    // finds nothing.
    MovementController::destroyInstance();
    EXPECT_EQ(ActivityRwdView::createByActId("700001"), nullptr) << "no events listed";
    MovementEventObj* package = event("700001", -10);
    package->typePanel = 6;
    // Even a valid, running record gives null here, and so does a null record. Callers of these
    // create methods have to expect that.
    EXPECT_EQ(ActivityRwdView::create(package), nullptr);
    EXPECT_EQ(MovementDetailWindow::create(package), nullptr);
    EXPECT_EQ(ActivityRwdView::create(nullptr), nullptr);
}

TEST_F(EventWindowsTest, TheBannersDotsCentreOnItsOriginAndAFlickTurnsOnePage)
{
    // The page node has no size and stands at 320, the middle of the 640 wide banner, so dot
    // positions counted from its origin are centred.
    writeLayout("ActivityListAdView", R"(<layout size="640 430"><RVLabel name="m_actTxt"/>
  <node name="m_listNode" at="0 40" anchor="0" size="640 357"/><node name="m_pageNode" at="320 20" size="0 0"/></layout>)");
    writeLayout("MovementListAdItem", R"(<layout size="640 357"><node name="m_bgNode" size="640 357"/>
  <sprite name="m_activityAdImg" size="640 357"/><RVLabel name="m_nameTTF"/><RVLabel name="m_infoTTF"/>
  <RVLabel name="m_timeLabel1"/></layout>)");
    MovementController::destroyInstance();
    // Collects the x of each child in child order. The current page contributes two children at
    // the same x, which is why its position appears twice in the expected lists.
    const auto dots = [](MovementAdListWindow* banner) {
        std::vector<float> xs;
        for (engine::Node* dot : banner->getPageNode()->getChildren()) {
            xs.push_back(dot->getPositionX());
        }
        return xs;
    };
    MovementAdListWindow* empty = MovementAdListWindow::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(dots(empty), (std::vector<float>{0, 0})) << "one dot, drawn as the current page";

    engine::Array* events = engine::Array::create();
    for (int i = 0; i < 4; ++i) {
        engine::Dictionary* listedEvent = engine::Dictionary::create();
        listedEvent->setObject(engine::String::create(std::to_string(700001 + i)), "id");
        events->addObject(listedEvent);
    }
    // The events are listed before the second banner is created. Four entries with nothing but an
    // id are enough to give it four pages.
    MovementController::getInstance()->addMovementEventObjToArray(events);
    ASSERT_EQ(MovementController::getInstance()->getMovementArray()->count(), 4U);
    MovementAdListWindow* banner = MovementAdListWindow::create();
    EXPECT_EQ(dots(banner), (std::vector<float>{-45, -45, -15, 15, 45})) << "four dots, the first one current";
    // Pages are 640 wide, so -1280 is index 2. Four dots 30 apart lie at -45, -15, 15 and 45, and
    // the doubled 15 marks the third.
    banner->onInitPage(-1280);
    EXPECT_EQ(dots(banner), (std::vector<float>{-45, -15, 15, 15, 45})) << "page three";
    // Offsets of whole pages run from 0 down to the last page's.
    EXPECT_EQ(MovementAdListWindow::pageOffset(-100, -640, -1920), -640) << "a flick to the left: the next page";
    EXPECT_EQ(MovementAdListWindow::pageOffset(-700, 0, -1920), -640) << "a flick to the right: the page before";
    // -700 lies 60 from the page at -640 and 580 from the one at -1280, so the nearest is -640.
    // The last argument is the offset of the last page, three times 640 for four pages.
    EXPECT_EQ(MovementAdListWindow::pageOffset(-700, -320, -1920), -640) << "a short drag: the nearest page";
    EXPECT_EQ(MovementAdListWindow::pageOffset(-1900, -640, -1920), -1920) << "no page past the last";
    // On the first page there is no page before, so the offset stays at 0.
    EXPECT_EQ(MovementAdListWindow::pageOffset(0, 0, -1920), 0);
}

TEST_F(EventWindowsTest, AnAdvertisementsTimeLineCountsToTheStartOrTheEndAndThenEnds)
{
    writeLayout("MovementListAdItem", R"(<layout size="640 357"><node name="m_bgNode" size="640 357"/>
  <sprite name="m_activityAdImg" size="640 357"/><RVLabel name="m_nameTTF"/><RVLabel name="m_infoTTF"/>
  <RVLabel name="m_timeLabel1"/></layout>)");
    struct Case {
        int startIn;
        int panel;
        std::string line;
    };
    // 100 seconds before the start read 00:01:40, and ten seconds after it a day less ten seconds
    // reads 23:59:50. The start second itself reads "Over", as does an event that ended an hour
    // ago. Panel 3 leaves the line empty after the end, and panel 5 leaves it empty even before
    // the start.
    for (const Case& c : {Case{100, 1, "Starts in 00:01:40"}, Case{-10, 1, "23:59:50 left"}, Case{0, 1, "Over"},
                          Case{-90000, 1, "Over"}, Case{-90000, 3, ""}, Case{100, 5, ""}}) {
        MovementEventObj* record = event("700001", c.startIn);
        record->typePanel = c.panel;
        record->advertisePic = "huodong_bg_01";
        MovementListAdCell* cell = MovementListAdCell::create(record);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getTimeLabel()->getString(), c.line) << c.startIn << " panel " << c.panel;
    }
}

TEST_F(EventWindowsTest, TheRankRewardsCaptionTheirBandsAndListTheFirstAtTheTop)
{
    writeLayout("MovementKingIntegralAward",
                R"(<layout><node name="m_touchNode" at="50% 50%" anchor="0.5" size="600 760">
  <RVLabel name="m_titleText"/><button name="m_closeBtn" size="60 60" on="onCloseClick"/>
  <button name="m_helpBtn" size="44 44" on="onHelpClick"/><node name="m_infoList" at="14 36" anchor="0" size="572 648"/>
</node></layout>)");
    // Each bound is the last rank of its band. The first three captions show the bound alone; from
    // the fourth on, the band begins one past the bound before it: 3 + 1 gives "4-10" and 10 + 1
    // gives "11-50".
    const std::vector<std::string> bounds{"1", "2", "3", "10", "50"};
    const std::vector<std::string> captions{"1", "2", "3", "4-10", "11-50"};
    for (size_t i = 0; i < bounds.size(); ++i) {
        EXPECT_EQ(MovementAwardWindow::captionOf(bounds, i), captions[i]) << i;
    }
    EXPECT_EQ(MovementAwardWindow::captionOf({"1", "2", "3", "4"}, 3), "4-4") << "a single rank past the third";
    // The second band covers ranks 2 and 3, yet it is among the first three, so only its bound is
    // shown.
    EXPECT_EQ(MovementAwardWindow::captionOf({"1", "3"}, 1), "3");
    EXPECT_EQ(MovementAwardWindow::captionOf({"1", "3"}, 4), "") << "bounds shorter than the bands";

    // An empty list still gives a window, only with a scroll content of no height.
    MovementAwardWindow* none = MovementAwardWindow::create(engine::Array::create(), 0, "");
    ASSERT_NE(none, nullptr);
    EXPECT_FLOAT_EQ(none->getScrollView()->getContentSize().height, 0);
    engine::Array* bands = engine::Array::create();
    for (int i = 0; i < 3; ++i) {
        engine::Dictionary* band = engine::Dictionary::create();
        band->setObject(engine::Array::create(), "reward");
        bands->addObject(band);
    }
    // The fourth band lacks the reward key altogether, while the three before it have an empty
    // list. Both kinds must give a row, or the captions below would no longer match the bands.
    bands->addObject(engine::Dictionary::create());
    // Written before the window that has rows is created. The height of 150 sets the expected
    // positions: four rows at 450, 300, 150 and 0.
    writeLayout("MovementKingIntegralAwardData", R"(<layout size="600 150"><RVLabel name="m_rank"/></layout>)");
    // The bounds arrive as one text separated by bars. The last band runs from 5 + 1 to 9, which
    // gives "Rank 6-9".
    MovementAwardWindow* window = MovementAwardWindow::create(bands, 1, "1|3|5|9");
    const std::vector<engine::Node*>& rows = window->getScrollView()->getContainer()->getChildren();
    ASSERT_EQ(rows.size(), 4U) << "a band without rewards still has its row";
    // Read from the top of the list down, the rows are the bands in order, and the last one stands at y 0.
    std::vector<std::pair<float, std::string>> fromTop;
    for (engine::Node* row : rows) {
        auto* band = dynamic_cast<MovementRankAward*>(row);
        ASSERT_NE(band, nullptr);
        fromTop.emplace_back(band->getPositionY(), band->getRankLabel()->getString());
    }
    // Sorted by height, highest first, so the check follows what the player reads from the top and
    // not the order in which the rows were added.
    std::sort(fromTop.begin(), fromTop.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> captionsFromTop;
    for (const auto& [y, caption] : fromTop) {
        captionsFromTop.push_back(caption);
    }
    EXPECT_EQ(captionsFromTop, (std::vector<std::string>{"Rank 1", "Rank 3", "Rank 5", "Rank 6-9"}));
    EXPECT_FLOAT_EQ(fromTop.back().first, 0) << "the last band lies lowest";
    EXPECT_FLOAT_EQ(fromTop.front().first, 450);
    popups().addPopupView(window, false, true, nullptr);
    EXPECT_EQ(textOf(window, "m_titleText"), "Stage");
}

} // namespace
