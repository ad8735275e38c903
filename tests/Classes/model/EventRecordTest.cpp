/*
 * Exercises the records behind timed events, missions, medals, incoming enemies and prayers. Most
 * tests parse a dictionary, check how its text became fields, and often parse a thinner one to see
 * which fields are kept and which fall back. World time, time zone and buildings come from the
 * shared WorldData, and table rows from loadTable, so both must be in place before the call that
 * reads them. The prayer test needs neither and runs without the fixture.
 */
#include "ModelFixture.h"

#include "model/EnemyDataInfo.h"
#include "model/MakeHopeInfo.h"
#include "model/MissionInfo.h"
#include "model/MovementEventObj.h"
#include "model/MovementInfo.h"

namespace {

using model_testing::dict;
using model_testing::list;
using model_testing::ModelTest;
using model_testing::with;

class EventRecord : public ModelTest {
protected:
    // Sets the server time together with the local moment it belongs to. Both are needed: an old
    // local moment would count as time passed since the last sync, and the world time would no
    // longer read as now.
    void setWorldTime(int32_t now)
    {
        WorldData::shared()->syncServerTime = now;
        WorldData::shared()->syncLocalTime = static_cast<int32_t>(clock().wallSeconds());
    }

    // Times go in as text, the form in which the records here receive their numbers.
    static engine::Dictionary* stage(int start, int end)
    {
        return dict({{"startTime", std::to_string(start)}, {"endTime", std::to_string(end)}});
    }
};

TEST_F(EventRecord, EventKeepsWhatALaterParseLacks)
{
    MovementEventObj* event = MovementEventObj::create();
    auto* full = dict({{"id", "7"}, {"startTime", "100"}, {"name", "3000002"}, {"actIcon", "ic"}, {"panelType", "2"}});
    // The second child is no dictionary, yet it is kept: the list counts 2.
    with(full, "listAct", list({stage(100, 200), engine::String::create("odd")}));
    with(full, "rankLst", list({}));
    event->parse(full);
    ASSERT_EQ(event->getChildEventList()->count(), 2U);
    // The name arrives as the number of a text. The record shows the text itself and keeps the
    // number as nameKey.
    EXPECT_EQ(event->name, "Herald");
    EXPECT_EQ(event->nameKey, 3000002);
    EXPECT_EQ(event->actIcon, "ic");
    EXPECT_TRUE(event->getReward()) << "an empty reward list is made";

    engine::Array* children = event->getChildEventList();
    // The second parse gives just an id and one new list. Start time, panel type, children and
    // reward list are kept, and the child list is even the same object. The icon and the picture
    // are not kept: "ic" gives way to the default.
    event->parse(with(dict({{"id", "7"}}), "rankLstData", list({list({})})));
    EXPECT_EQ(event->startTime, 100);
    EXPECT_EQ(event->typePanel, 2);
    EXPECT_EQ(event->getChildEventList(), children);
    EXPECT_EQ(children->count(), 2U);
    EXPECT_TRUE(event->getRankLst());
    EXPECT_EQ(event->getRankLstData()->count(), 1U);
    EXPECT_EQ(event->actIcon, MovementEventObj::kDefaultIcon);
    EXPECT_EQ(event->actBgPic, MovementEventObj::kDefaultPicture);

    // A key with a value of the wrong type differs from an absent key: it clears the list that the
    // parse before had kept.
    event->parse(dict({{"rankLst", "not a list"}}));
    EXPECT_FALSE(event->getRankLst());
    // Null leaves the record as it was. The id is still the 7 of the first two parses, since the
    // third had none either.
    event->parse(nullptr);
    EXPECT_EQ(event->id, "7");
}

TEST_F(EventRecord, CurrentStage)
{
    MovementEventObj* never = MovementEventObj::create();
    EXPECT_EQ(never->getCurrentLevelMovement(), 0);

    MovementEventObj* event = MovementEventObj::create();
    auto* source = dict({{"startTime", "100"}});
    with(source, "listAct", list({stage(100, 200), stage(300, 400)}));
    event->parse(source);
    // Both ends of a stage belong to it. The gap between the stages already counts as the next
    // one, so 250 gives 2, and after the last end the last stage stays current. Before the event's
    // start there is no stage, which reads as 0.
    const struct {
        int now;
        int stage;
    } cases[] = {{99, 0}, {100, 1}, {200, 1}, {250, 2}, {300, 2}, {900, 2}};
    for (const auto& c : cases) {
        setWorldTime(c.now);
        EXPECT_EQ(event->getCurrentLevelMovement(), c.stage) << c.now;
    }
    MovementEventObj* bare = MovementEventObj::create();
    bare->parse(dict({{"startTime", "0"}}));
    EXPECT_EQ(bare->getCurrentLevelMovement(), 0);
}

TEST_F(EventRecord, ScoringRulesOfTheStage)
{
    // Rows count when their type equals the stage's "scorePanel" and is_show is 1, and they are
    // sorted by order. For panel 4 this leaves 12 with order 2 before 11 with order 5, hence
    // "12|11|" with a bar after each id.
    loadTable(R"(<Group name="war_point">
        <r id="11" type="4" is_show="1" order="5"/>
        <r id="12" type="4" is_show="1" order="2"/>
        <r id="13" type="4" is_show="0" order="1"/>
        <r id="14" type="5" is_show="1" order="1"/>
    </Group>)");
    MovementEventObj* event = MovementEventObj::create();
    auto* source = dict({{"startTime", "100"}});
    with(source, "listAct", list({dict({{"startTime", "100"}, {"endTime", "200"}, {"scorePanel", "4"}})}));
    event->parse(source);
    // Before the start no stage is current, so there is no panel to look up and the text is empty.
    setWorldTime(50);
    EXPECT_EQ(event->getEventIdString(), "");
    setWorldTime(150);
    EXPECT_EQ(event->getEventIdString(), "12|11|");

    // An event that parsed nothing still writes all 14 keys, with "0" for numbers and an empty
    // text for the name.
    const engine::Dictionary* fresh = MovementEventObj::create()->toDic();
    EXPECT_EQ(fresh->valueForKey("type").getString(), "0");
    EXPECT_EQ(fresh->valueForKey("sort").getString(), "0");
    EXPECT_EQ(fresh->valueForKey("name").getString(), "");
    EXPECT_EQ(fresh->count(), 14U);
}

TEST_F(EventRecord, ScoreEventState)
{
    WorldData::shared()->clientTimeZone = 2;
    movementEventInfo state;
    // Phases are stored one higher than sent. Times arrive in milliseconds: 1500 becomes 1 second,
    // and the zone of 2 hours adds 7200. A time of 0 stays 0 and gets no zone added, so an unset
    // time can still be recognised.
    state.parse(dict({{"curPhase", "0"}, {"maxPhase", "2"}, {"readyTime", "0"}, {"beginTime", "1500"}}));
    EXPECT_EQ(state.curPhase, 1);
    EXPECT_EQ(state.maxPhase, 3);
    EXPECT_EQ(state.readyTime, 0);
    EXPECT_EQ(state.beginTime, 1 + 7200);
    ASSERT_TRUE(state.getRankReward());
    state.getRankReward()->addObject(dict({}));
    state.showName = "shown";
    engine::Array* kept = state.getRankReward();
    // The reward array is emptied in place, so a pointer taken earlier stays valid and sees the
    // change. The shown name survives the reset; the phases go back to 0.
    state.reset();
    EXPECT_EQ(state.showName, "shown");
    EXPECT_EQ(state.getRankReward(), kept);
    EXPECT_TRUE(kept->empty());
    EXPECT_EQ(state.maxPhase, 0);
}

TEST_F(EventRecord, TimedEntryLevelBands)
{
    // The level picks the band by the thresholds in "lv": below 10 is band 0, and reaching a
    // threshold moves up, so 10 is already band 1. Level 40 passes all three thresholds but stays
    // in band 2, the last that "scoreRange" has.
    const struct {
        const char* level;
        size_t band;
    } cases[] = {{"5", 0}, {"10", 1}, {"25", 2}, {"40", 2}};
    for (const auto& c : cases) {
        auto* source = dict({{"level", c.level}, {"lv", "10;20;30"}, {"scoreRange", "1|2|3"}});
        MovementInfo* entry = MovementInfo::create();
        entry->parse(source);
        ASSERT_EQ(entry->scoreRange->count(), 1U);
        EXPECT_EQ(entry->scoreRange->objectAt<engine::Integer>(0)->getValue(), static_cast<int>(c.band) + 1) << c.level;
    }

    auto* prizes = dict({});
    // Level 15 lies between 10 and 20, which gives band 1: the prizes under "lv1" and the scores
    // 300 and 600. The empty list and the plain string are dropped, so one prize is left. Its
    // value is read as a number, turning "50x" into 50, and its "need" is the band's first score,
    // 300.
    with(prizes, "lv1", list({list({dict({{"type", "2"}, {"value", "50x"}})}), list({}), engine::String::create("x")}));
    auto* source = dict({{"level", "15"}, {"lv", "10;20"}, {"scoreRange", "100;200|300;600"}, {"action", "1;5|2|3;9"}});
    with(source, "prize", prizes);
    with(source, "board", with(dict({}), "1", list({})));
    MovementInfo* entry = MovementInfo::create();
    entry->parse(source);
    ASSERT_EQ(entry->scoreRange->count(), 2U);
    EXPECT_EQ(entry->scoreRange->objectAt<engine::Integer>(1)->getValue(), 600);
    ASSERT_EQ(entry->prize->count(), 1U);
    const auto* prize = entry->prize->objectAt<engine::Dictionary>(0);
    EXPECT_EQ(prize->valueForKey("value").getString(), "50");
    EXPECT_EQ(prize->valueForKey("need").getString(), "300");
    // Actions are pairs separated by "|". The 2 comes without a partner and gets 0 instead of
    // being left out.
    EXPECT_EQ(entry->actions, (std::map<int32_t, int32_t>{{1, 5}, {2, 0}, {3, 9}}));
    EXPECT_TRUE(entry->board);
}

TEST_F(EventRecord, TimedEntryWithoutLevelTakesMainBuilding)
{
    BuildDataInfoFun main;
    main.type = 400000;
    main.level = 12;
    // The map key is the building type followed by three digits, here all zero.
    WorldData::shared()->buildings[400000000] = main;
    MovementInfo* first = MovementInfo::create();
    // With no level given, an entry with "t" 1 takes the main building's 12. One with "t" 2,
    // further down, stays at 0 although the same building is there.
    first->parse(dict({{"t", "1"}}));
    EXPECT_EQ(first->level, 12);
    MovementInfo* second = MovementInfo::create();
    second->parse(dict({{"t", "2"}}));
    EXPECT_EQ(second->level, 0);
    EXPECT_FALSE(second->board);
}

TEST_F(EventRecord, MissionsMedalsAndAffairs)
{
    loadTable(R"(<Group name="task">
        <r id="901" series="9" para1="10" show="3" level="1" medal="77" icon_main="m" icon_sub="s" type="3000002"
           dialog="220163"/>
    </Group>)");
    MissionInfo fresh;
    EXPECT_EQ(fresh.target, 1.0);
    EXPECT_EQ(fresh.progress, 0.0);

    MissionInfo mission;
    // The row's para1 becomes the target and the icon names gain ".png". Type and dialog are
    // numbers of texts, which the mission stores as finished text.
    mission.initedData(std::string("901"));
    EXPECT_EQ(mission.series, "9");
    EXPECT_EQ(mission.target, 10.0);
    EXPECT_EQ(mission.mainIcon, "m.png");
    EXPECT_EQ(mission.typeText, "Herald");
    EXPECT_EQ(mission.dialogText, "Capacity 10");

    // The state sent is 0, but 10 of 10 is done, so the record moves it to reached by itself. The
    // next call sends 2 with the same numbers, and that state is left as it is.
    mission.refreshDataInfo(dict({{"id", "901"}, {"num", "10"}, {"state", "0"}}));
    EXPECT_EQ(mission.state, MissionInfo::kStateReached);
    mission.refreshDataInfo(dict({{"id", "901"}, {"num", "10"}, {"state", "2"}}));
    EXPECT_EQ(mission.state, 2);
    EXPECT_EQ(mission.visible, false) << "a city whose main building is level 1";
    // The result tells whether the flag changed, not whether the mission is visible. That is why
    // it is false here and again at the second call after the building has been added.
    EXPECT_FALSE(mission.updateVisibledFlag());

    // The state is put back by hand, so that the check can tell whether the progress update
    // touches it.
    mission.state = 0;
    mission.refreshNumberData(dict({{"num", "4"}}));
    EXPECT_EQ(mission.progress, 4.0);
    EXPECT_EQ(mission.state, 0) << "a hidden mission changes only its progress";

    BuildDataInfoFun main;
    main.type = 400000;
    main.level = 3;
    // The row's show value is 3, so a main building of level 3 is just enough to make the mission
    // visible.
    WorldData::shared()->buildings[400000000] = main;
    EXPECT_TRUE(mission.updateVisibledFlag());
    EXPECT_FALSE(mission.updateVisibledFlag());
    // The same kind of call that left the state alone while the mission was hidden now moves it
    // too.
    mission.refreshNumberData(dict({{"num", "5"}}));
    EXPECT_EQ(mission.state, MissionInfo::kStateReached);

    AwardInfo medal;
    medal.level = 4;
    // No row has this id. The level set before the call is kept, and the icon is nothing but the
    // suffix added to an empty name.
    medal.setXMLDataInfo(std::string("missing"));
    EXPECT_EQ(medal.mainIcon, ".png");
    EXPECT_EQ(medal.level, 4);

    WorldData::shared()->clientTimeZone = 1;
    eventInfo* affair = eventInfo::create();
    affair->resolve(dict({{"rewardTime", "1500"}, {"color", "3"}, {"uid", "a1"}}));
    EXPECT_EQ(affair->rewardTime, 1) << "world time, which the zone does not move";
    EXPECT_EQ(affair->color, 3);
    // Here an absent key resets its field, unlike the event's parse, which keeps the start time. A
    // partial dictionary would therefore lose data.
    affair->resolve(dict({}));
    EXPECT_EQ(affair->rewardTime, 0);
    EXPECT_EQ(affair->uid, "");
}

TEST_F(EventRecord, IncomingEnemy)
{
    // An entry this short gives its arrival time but keeps no source dictionary, and its "level"
    // is not taken over.
    const EnemyDataInfo bare(dict({{"uuid", "p1"}, {"uid", "m1"}, {"arrivalTime", "500"}, {"level", "9"}}));
    EXPECT_EQ(bare.arrivalTimeD, 500.0);
    EXPECT_EQ(bare.level, 0);
    EXPECT_FALSE(bare.sourceDict);

    // A position is one number with 1501 tiles to a row: 3004 = 2 * 1501 + 2 gives x 2 and y 2,
    // and 4503 = 3 * 1501 gives x 0 and y 3. An attacker position of 0 counts as missing and falls
    // back to "xy". The "level" of 4 does not reach the level field, which ends at 0.
    auto* source = dict({{"name", "Zed"},
                         {"xy", "3004"},
                         {"attXy", "0"},
                         {"defXy", "4503"},
                         {"defType", "0"},
                         {"hasIgnoredEnemy", "1"},
                         {"level", "4"},
                         {"monsterLevel", "0"}});
    // The same army appears twice. The later count replaces the earlier one, so the map holds 8
    // and not 13.
    with(source, "soldiers",
         list({dict({{"armyId", "107001"}, {"count", "5"}}), dict({{"armyId", "107001"}, {"count", "8"}})}));
    // An ability that is no dictionary is not skipped but becomes an empty text, so positions in
    // the list still match the source.
    with(source, "ability", list({dict({{"id", "a"}}), engine::String::create("x")}));
    const EnemyDataInfo enemy(source);
    EXPECT_EQ(enemy.xyText, " x:2, y:2");
    EXPECT_EQ(enemy.attXy, 3004);
    EXPECT_EQ(enemy.attXyText, enemy.xyText);
    EXPECT_EQ(enemy.defXyText, " x:0, y:3");
    EXPECT_EQ(enemy.defType, 0);
    EXPECT_TRUE(enemy.hasIgnoredEnemy);
    EXPECT_EQ(enemy.level, 0);
    EXPECT_EQ(enemy.soldiers, (std::map<std::string, int>{{"107001", 8}}));
    EXPECT_EQ(enemy.abilities, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(enemy.sourceDict.getObject(), source);

    // The flag is no plain test for nonzero: -1 means no, as 0 does.
    for (const char* ignored : {"0", "-1"}) {
        EXPECT_FALSE(EnemyDataInfo(dict({{"name", "x"}, {"hasIgnoredEnemy", ignored}})).hasIgnoredEnemy);
    }

    // Any target type but 0 is taken as it stands; 0 and an absent key leave the default.
    for (const auto& [given, expected] : {std::pair{"3", 3}, {"-2", -2}, {"0", 0}}) {
        EXPECT_EQ(EnemyDataInfo(dict({{"name", "x"}, {"defType", given}})).defType, expected) << given;
    }
    EXPECT_EQ(EnemyDataInfo(dict({{"name", "x"}})).defType, 0);
}

TEST(PrayerState, FreePrayersLeft)
{
    // Unused free prayers and those from items add up: 2 free, none made and 1 from items leave 3.
    // Prayers made beyond the free ones do not eat into the items: 1 free, 3 made and 2 from items
    // leave 2. With no items the same overdraft reads as -1, not -2. In these rows the free prayer
    // is shown exactly when the number left is above 0.
    const struct {
        int free;
        int made;
        int fromItems;
        int left;
        bool showFree;
    } cases[] = {
        {2, 2, 0, 0, false}, {2, 0, 1, 3, true}, {1, 3, 0, -1, false}, {1, 3, 2, 2, true}, {2, 2, 4, 4, true},
    };
    for (const auto& c : cases) {
        makeHopeInfo prayer;
        prayer.setsCountPayFree(c.free);
        prayer.countPray = c.made;
        prayer.setCountPrayFromItem(c.fromItems);
        EXPECT_EQ(prayer.getFreeCountLeft(), c.left);
        EXPECT_EQ(prayer.showFreePray(), c.showFree);
    }
    makeHopeInfo prayer;
    prayer.setCountPrayFromItem(2);
    // A negative count ends at 0, so it can never lower the number of prayers left.
    prayer.setCountPrayFromItem(-3);
    EXPECT_EQ(prayer.countPrayFromItem, 0);
    // All 5 of 5 prayers are used, so none is offered. The steel flag reads 2 as true as well.
    prayer.analysis(dict({{"prayCount", "5"}, {"prayCountMax", "5"}, {"goldwood", "30"}, {"isSteelOpen", "2"}}));
    EXPECT_FALSE(prayer.showPray());
    EXPECT_TRUE(prayer.isSteelOpen);
    // Cleared by hand to show that analysis sets it again, even from a dictionary with a single
    // key.
    prayer.ready = false;
    // Absent keys are not treated alike: the prayer count keeps its 5, while the gold price for
    // wood drops from 30 to 0. The time loses its fraction.
    prayer.analysis(dict({{"ct", "100.7"}}));
    EXPECT_EQ(prayer.countPray, 5);
    EXPECT_EQ(prayer.goldWood, 0);
    EXPECT_EQ(prayer.ct, 100);
    EXPECT_TRUE(prayer.ready);
}

} // namespace
