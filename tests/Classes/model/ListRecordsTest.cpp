/*
 * Checks the records behind lists: alliance events, sieges, rankings, rewards, shop rows, quests,
 * goals and offices. Most tests feed a record one dictionary and then a sparser one, to show which
 * fields keep their value and which fall back to a default. Displayed texts come from a language
 * file that the first fixture writes and reloads, so expected strings show what went into each
 * template. Reward tests use a second fixture with one soldier row and one item row, and must free
 * the reward lines they receive.
 */
#include "ExBaseData.pb.h"
#include "Ext/RVUsualMeths.h"
#include "ModelFixture.h"
#include "RecordFixture.h"
#include "controller/regional/RegionalController.h"
#include "model/OfficeDataInfo.h"
#include "model/PlayerRankDataInfo.h"
#include "model/QuestionInfo.h"
#include "model/RewardInfo.h"
#include "model/ShopCellLiteData.h"
#include "model/ThreeDaysRewardInfo.h"
#include "model/UnionEventInfo.h"
#include "model/UnionMoventInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using record_testing::dict;
using record_testing::list;
using record_testing::RecordTest;

RegionalController& texts()
{
    return *RegionalController::shared();
}

// Shares its name with the function above but takes values: it wraps them as the list of strings
// that event parameters arrive in.
engine::Array* texts(std::initializer_list<const char*> values)
{
    auto* result = engine::Array::create();
    for (const char* value : values) {
        result->addObject(engine::String::create(value));
    }
    return result;
}

/// The texts that the list records fill, so that a template shows what went into it.
constexpr const char* kListTexts = "230557=Attacked {0} at {1} by {2}\n"
                                   "115402={0} gained {1}\n"
                                   "115312=Rank {0}\n"
                                   "115378=Gold chest\n"
                                   "115406=Level {0}\n"
                                   "q1=Play for {0} minutes\n"
                                   "q2=Reach {0} points\n";

// Adds the list templates to the common test texts, so a test can compare finished sentences and
// not just keys.
class ListRecordsTest : public model_testing::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Both sets of texts go into the one file, and the load must follow the write, or the
        // templates would not be found.
        writeFile("regional/language_en.ini", std::string(model_testing::kTexts) + kListTexts);
        texts().loadLanguageINI();
    }
};

TEST_F(ListRecordsTest, EventLinesFillTheirTemplates)
{
    UnionEventInfo* event = UnionEventInfo::create();
    // The time has a fraction on purpose: the number drops it, while the key keeps the text
    // exactly as received.
    auto* source = dict({{"ct", "1700000000.25"}, {"t", "3"}});
    source->setObject(texts({"a", "Ada"}), "p");
    event->parse(source);
    EXPECT_EQ(event->time, 1700000000);
    EXPECT_EQ(event->key, "1700000000.25");
    EXPECT_EQ(event->getContent(), texts().getLangForKey1("230558", "Ada"));

    event->type = 1;
    // Type 1 reads by position: name at index 1, coordinates at 2 and 3, alliance at 5. Index 4 is
    // left empty here and does not appear in the sentence.
    event->setParams(texts({"x", "Ada", "12", "34", "", "Wolves"}));
    EXPECT_EQ(event->getContent(), "Attacked Ada at 12,34 by Wolves");
    EXPECT_EQ(event->positionX, 12);
    EXPECT_EQ(event->positionY, 34);
    // Five values leave index 5 absent. The template is then filled with blanks, and the position
    // from the previous call, 12, stays instead of becoming 56.
    event->setParams(texts({"x", "Ada", "56", "78", "WLF"}));
    EXPECT_EQ(event->getContent(), "Attacked  at  by ");
    EXPECT_EQ(event->positionX, 12);

    event->type = UnionEventInfo::kAnnouncementType;
    // An announcement shows its own text, so the parameters still held from the calls above play
    // no part; an unknown type shows nothing.
    event->text = "Gather at dawn";
    EXPECT_EQ(event->getContent(), "Gather at dawn");
    event->type = 42;
    EXPECT_EQ(event->getContent(), "");
}

TEST_F(ListRecordsTest, CategoryLabelsOfEventTypesNineAndTen)
{
    struct Case {
        const char* category;
        const char* value;
        std::string label;
    };
    // The parameters are name, category and value. Category 14 has a text for value 3 but shows a
    // bare 7, whereas category 18 gives an empty label for a value it has no text for, as does the
    // unknown category 99.
    for (const Case& c : {Case{"14", "3", "Rank 3"}, Case{"14", "7", "7"}, Case{"18", "2", "Gold chest"},
                          Case{"18", "7", ""}, Case{"20", "1", "Level 1"}, Case{"99", "1", ""}}) {
        UnionEventInfo* event = UnionEventInfo::create();
        event->type = 9;
        event->setParams(texts({"Ada", c.category, c.value}));
        EXPECT_EQ(event->getContent(), "Ada gained " + c.label) << c.category << c.value;
    }
}

TEST_F(ListRecordsTest, SiegeStateReplacesItsMonsterList)
{
    unionMoventInfo siege;
    // Set beforehand so that a parse without the start time can be told apart from one that resets
    // it.
    siege.siegeStartTime = 5;
    auto* first = dict({{"x", "10"}, {"y", "20"}, {"round", "2"}});
    first->setObject(list({dict({}), dict({})}), "monsterInfo");
    siege.parse(first);
    EXPECT_DOUBLE_EQ(siege.siegeStartTime, 5) << "read only when present";
    EXPECT_EQ(siege.monsterInfo->count(), 2u);
    EXPECT_EQ(siege.round, 2);
    // A row holding just the start time resets the round to 0 and leaves an empty list, not the
    // two monsters of the first row.
    siege.parse(dict({{"siegeST", "77"}}));
    EXPECT_EQ(siege.round, 0);
    EXPECT_DOUBLE_EQ(siege.siegeStartTime, 77);
    EXPECT_EQ(siege.monsterInfo->count(), 0u);
    siege.parse(nullptr);
    EXPECT_DOUBLE_EQ(siege.siegeStartTime, 77);
}

TEST_F(ListRecordsTest, RankingLinesReadCountsWithoutFractionOrSign)
{
    PlayerRankDataInfo* line = PlayerRankDataInfo::create();
    line->armyKill = 9; // a negative count replaces what the line held
    // Fractions are cut, not rounded, so 1234.8 gives 1234. A negative count becomes 0; in an
    // unsigned field it would otherwise turn into a huge number.
    line->update(dict({{"power", "1234.8"}, {"armyKill", "-4"}, {"pic", "3"}}), 0);
    EXPECT_EQ(line->power, 1234u);
    EXPECT_EQ(line->armyKill, 0u);
    EXPECT_EQ(line->pic, RVUsualMeths::getPicByIndex(3, false));
    UnionRankDataInfo* alliance = UnionRankDataInfo::create();
    alliance->update(dict({{"fightpower", "5000.7"}, {"armyKill", "12"}, {"icon", "2"}, {"nums", "9"}}));
    EXPECT_EQ(alliance->power, 5000u);
    EXPECT_EQ(alliance->armyKill, 12u);
    // The member count alone changes here. The other values were set by the update before and must
    // survive this one.
    alliance->update(dict({{"nums", "14"}}));
    EXPECT_EQ(alliance->power, 5000u) << "the power, the kills and the flag are read only when present";
    EXPECT_EQ(alliance->armyKill, 12u);
    EXPECT_EQ(alliance->members, 14);
    EXPECT_EQ(alliance->flag, RVUsualMeths::getPicByIndex(2, true));
    // The lowest 32-bit number is the extreme case for an index and must give an empty name
    // instead of reading outside the pictures.
    EXPECT_EQ(RVUsualMeths::getPicByIndex(INT32_MIN, true), "") << "a flag number below the first names none";
    unionDondateInfo* donation = unionDondateInfo::create();
    donation->update(dict({{"donation", "40"}, {"alliance_honor", "7"}}), 11.0);
    EXPECT_EQ(donation->donation, 40);
    // Unlike the alliance's power above, a donation left out is not kept: the 40 from the first
    // update is gone.
    donation->update(dict({{"alliance_honor", "120"}}), 55.0);
    EXPECT_EQ(donation->donation, 0) << "an absent donation reads as 0";
    EXPECT_EQ(donation->allianceHonor, 120);
    EXPECT_DOUBLE_EQ(donation->refreshTime, 55.0);
    const PlayerSeekInfo tagged(dict({{"alliancename", "Wolves"}, {"abbr", "WLF"}, {"serverId", "0"}}));
    EXPECT_EQ(tagged.abbr, "WLF");
    // Server 0 is a valid number, so a missing server is marked by -1 further down and not by 0.
    EXPECT_EQ(tagged.serverId, 0);
    const PlayerSeekInfo untagged(dict({{"name", "Ada"}, {"alliancename", "Wolves"}}));
    EXPECT_EQ(untagged.allianceName, "Wolves");
    EXPECT_EQ(untagged.serverId, -1);
    EXPECT_EQ(untagged.abbr, "") << "the tag is its own key, not the alliance's name";
}

// Supplies one soldier and one item, so a reward naming another id shows what happens when its row
// is missing.
class RewardRecordsTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        loadTable(R"(<Group name="soldier"><row id="100101" name="k1" icon="arm100101" color="2"/></Group>)");
        loadTable(R"(<Group name="items"><row id="2001" name="k2" icon="item_2001" color="4"/></Group>)");
    }

    using Lines = std::unique_ptr<std::vector<RewardInfo*>, void (*)(std::vector<RewardInfo*>*)>;
    // The reward builder hands over a heap-allocated vector of heap-allocated lines. The deleter
    // frees the lines first, because deleting the vector alone would free just the pointers.
    static Lines own(std::vector<RewardInfo*>* lines)
    {
        return Lines(lines, [](std::vector<RewardInfo*>* owned) {
            for (RewardInfo* line : *owned) {
                delete line;
            }
            delete owned;
        });
    }
};

TEST_F(RewardRecordsTest, StageRewardTextsGiveTheirLinesInOrder)
{
    // With nothing to show, the builder still returns a list, which is dereferenced here and must
    // be freed like any other.
    EXPECT_TRUE(own(RewardInfo::createRewards("", 0, ""))->empty());
    const Lines gold = own(RewardInfo::createRewards("", 100, ""));
    ASSERT_EQ(gold->size(), 1u);
    EXPECT_EQ(gold->at(0)->id, 5);
    EXPECT_EQ(gold->at(0)->count, 100);

    // The icon comes first with count 1, then the soldier and its number from "100101;50", then
    // the 2000 as a line with id 3.
    const Lines stage = own(RewardInfo::createRewards("medal_2.png", 0, "100101;50;2000"));
    ASSERT_EQ(stage->size(), 3u);
    EXPECT_EQ(stage->at(0)->icon, "medal_2.png");
    EXPECT_EQ(stage->at(0)->count, 1);
    EXPECT_EQ(stage->at(0)->frame, RVUsualMeths::getItemBgByColor(5));
    EXPECT_EQ(stage->at(1)->id, 100101);
    EXPECT_EQ(stage->at(1)->icon, "arm100101_small.png");
    // The soldier row has color 2 but gets frame 3, one higher. An item uses its color unchanged:
    // row 2001 has 4 and frame 4 in the wire test.
    EXPECT_EQ(stage->at(1)->frame, RVUsualMeths::getItemBgByColor(3));
    EXPECT_EQ(stage->at(1)->count, 50);
    EXPECT_EQ(stage->at(2)->id, 3);
    EXPECT_EQ(stage->at(2)->count, 2000);

    // Soldier 999 has no row. Neither it nor the fourth number gives a line, so the 2000 is all
    // that remains.
    const Lines missing = own(RewardInfo::createRewards("", 0, "999;50;2000;1"));
    ASSERT_EQ(missing->size(), 1u);
    EXPECT_EQ(missing->at(0)->id, 3);
    const Lines fourth = own(RewardInfo::createRewards("", 0, "100101;50;2000;1"));
    ASSERT_EQ(fourth->size(), 3u);
    EXPECT_EQ(fourth->at(2)->id, RewardInfo::kFourthLineId);
    EXPECT_EQ(fourth->at(2)->icon, "item_097.png");
}

TEST_F(RewardRecordsTest, WireRewardsShowItemsSoldiersAndAtMostSixResources)
{
    ExReward reward;
    auto* known = reward.add_item();
    known->set_id(2001);
    known->set_count(4);
    // This id has no item row, so the reward must not produce a line for it.
    reward.add_item()->set_id(9999);
    auto* army = reward.add_army();
    army->set_id(100101);
    army->set_count(30);
    reward.add_army()->set_id(199999); // no soldier row: left out
    // An amount's place in the list is its resource id. Of 0, 5, -1, 7, 0, 9 the positive ones
    // give ids 1, 3 and 5; the 11 and 13 stand past the sixth place and are dropped.
    for (int64_t amount : {0, 5, -1, 7, 0, 9, 11, 13}) {
        reward.add_res(amount);
    }
    std::vector<RewardInfo*> lines;
    // The lines are added to the caller's vector as raw pointers, and the caller deletes them at
    // the end of the test.
    RewardInfo::getRewards(lines, reward);
    std::vector<int32_t> ids;
    for (RewardInfo* line : lines) {
        ids.push_back(line->id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{2001, 100101, 1, 3, 5}));
    EXPECT_EQ(lines[0]->frame, RVUsualMeths::getItemBgByColor(4));
    EXPECT_EQ(lines[1]->icon, "arm100101_small.png");
    EXPECT_EQ(lines[4]->count, 9);
    for (RewardInfo* line : lines) {
        delete line;
    }
    EXPECT_EQ(RewardDataInfo(dict({{"actId", "8"}})).title, "");
}

TEST_F(ListRecordsTest, ShopRowsReadNumbersAndTexts)
{
    // A price that is not a number reads as 0, and a missing group name stays empty.
    const ShopCellLiteData cell(dict({{"id", "4"}, {"price", "abc"}, {"ishot", "1"}, {"shopItemID", "2001"}}));
    EXPECT_EQ(cell.price, 0);
    EXPECT_EQ(cell.groupName, "");
    EXPECT_EQ(cell.isHot, 1);
    EXPECT_EQ(cell.shopItemId, 2001);
}

TEST_F(ListRecordsTest, QuestsScaleTheTimeQuestsAndPlaceThemInChapters)
{
    QuestionInfo* minutes = QuestionInfo::create();
    // The target is given in seconds and shown in minutes: 600 / 60 = 10, which also goes into the
    // name. The id supplies the place: 2302301 is number 1 of chapter 23.
    minutes->analysis(dict({{"id", "2302301"}, {"para2", "600"}, {"name", "q1"}, {"icon", "quest"}}));
    EXPECT_EQ(minutes->targetAmount, 10);
    EXPECT_EQ(minutes->name, "Play for 10 minutes");
    EXPECT_EQ(minutes->icon, "quest.png");
    EXPECT_EQ(minutes->icon2, "");
    EXPECT_EQ(minutes->chapter, 23);
    EXPECT_EQ(minutes->numberInChapter, 1);
    // Progress uses the same scale as the target, 120 / 60 = 2. If only one of them were
    // converted, they could not be compared.
    minutes->analysisServerDr(dict({{"num", "120"}}));
    EXPECT_EQ(minutes->progress, 2);
    minutes->analysisServerDr(dict({{"state", "2"}}));
    EXPECT_EQ(minutes->progress, 2);

    QuestionInfo* hours = QuestionInfo::create();
    // This quest counts in hours: 7200 / 3600 = 2.
    hours->analysis(dict({{"id", "2302309"}, {"para2", "7200"}}));
    EXPECT_EQ(hours->targetAmount, 2);
    EXPECT_EQ(hours->name, "");
    EXPECT_EQ(hours->numberInChapter, 9);

    QuestionInfo* open = QuestionInfo::create();
    open->analysis(dict({{"id", "1000105"}, {"name", "q2"}, {"task_type", "3"}}));
    EXPECT_EQ(open->targetAmount, 0);
    // Without a target the amount stays 0, but the text shows 999999 in its place.
    EXPECT_EQ(open->name, "Reach 999999 points");
    // A single "order" from the server fills both order fields.
    open->analysisServerDr(dict({{"order", "7"}}));
    EXPECT_EQ(open->order1, 7);
    EXPECT_EQ(open->order2, 7);
    auto* rewarded = dict({});
    rewarded->setObject(list({dict({{"type", "1"}})}), "reward");
    open->analysisServerDr(rewarded);
    ASSERT_TRUE(open->rewards);
    open->analysisServerDr(dict({{"reward", "not a list"}}));
    EXPECT_FALSE(open->rewards) << "a reward that is not a list leaves none, not the one before";
}

TEST_F(ListRecordsTest, ThreeDayGoalsShowTheirLinesAndPicture)
{
    ThreeDaysRewardInfo* goal = ThreeDaysRewardInfo::create();
    // A line key of "0" means no line, so keys 11, 13, 14 and 16 remain, in their original order
    // and without gaps.
    goal->analysis(dict({{"id", "5"},
                         {"show_type", "0"},
                         {"lang_1", "11"},
                         {"lang_2", "0"},
                         {"lang_3", "13"},
                         {"lang_4", "14"},
                         {"lang_5", "0"},
                         {"lang_6", "16"}}));
    EXPECT_EQ(goal->picture, "icon_0.png");
    EXPECT_EQ(goal->shownLines, (std::vector<std::string>{texts().getLangForKey("11"), texts().getLangForKey("13"),
                                                          texts().getLangForKey("14"), texts().getLangForKey("16")}));
    ThreeDaysRewardInfo* bare = ThreeDaysRewardInfo::create();
    bare->analysis(dict({{"id", "6"}}));
    EXPECT_EQ(bare->picture, "icon_.png");
    ThreeDaysRewardInfo* negative = ThreeDaysRewardInfo::create();
    // With the negative id the row's "show_num" of 4 is not taken over.
    negative->analysis(dict({{"id", "-1"}, {"show_num", "4"}}));
    EXPECT_EQ(negative->showNum, 0);

    goal->analysisServerDic(dict({{"finish", "1"}, {"receive", "0"}, {"progress", "3"}}));
    EXPECT_TRUE(goal->finished);
    EXPECT_FALSE(goal->received);
    EXPECT_EQ(goal->progress, 3);
    // Something other than a dictionary clears the state from the server; the finished flag and
    // the progress of 3 do not survive it.
    goal->analysisServerDic(engine::String::create("x"));
    EXPECT_FALSE(goal->finished);
    EXPECT_EQ(goal->progress, 0);
}

TEST_F(ListRecordsTest, OfficesHoldTheirRowsThreeWelfaresAndKnowServants)
{
    OfficeDataInfo* office = OfficeDataInfo::create();
    // Ids 1809 and 1808 are neighbours on either side of the servant check. Both rows go into one
    // record, so the flag must be recomputed and not just switched on.
    office->analysis(dict({{"id", "1809"}, {"office_cd", "3600"}, {"picVer", "4"}}));
    EXPECT_TRUE(office->isServant);
    EXPECT_EQ(office->cooldown, "3600");
    office->analysis(dict({{"id", "1808"}, {"welfare_show1", "w1"}}));
    EXPECT_FALSE(office->isServant);
    EXPECT_EQ(office->cooldown, "3600") << "a row without the key keeps the cool-down";
    EXPECT_EQ(office->picVer, 4) << "a row without the key keeps the picture version";
    // One text in the row still gives three entries, so code that shows the welfares can rely on
    // that length.
    EXPECT_EQ(office->welfareTexts, (std::vector<std::string>{"w1", "", ""})) << "a second row replaces the first";
    EXPECT_EQ(office->welfareAmounts.size(), 3u);
    office->holderPic = "portrait002";
    EXPECT_EQ(office->getsPlayIcon(), "portrait002.png");
}

} // namespace
