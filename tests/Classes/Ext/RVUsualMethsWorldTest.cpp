// The helpers that read the world state and the tables: prices, effect values, lookups, item properties, portraits
// and push settings.
#include "Ext/RVUsualMeths.h"

#include "ContentFixture.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "model/ShortageInfo.h"
#include "model/WorldData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using testing_content::ContentTest;

// Gives each test a cleared world state and a small set of tables. The rows are linked across the
// tables, so changing an id in one of them breaks the tests that follow that link.
class WorldHelpers : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        writeFile("regional/language_en.ini",
                  "220066=Wood\n220065=Silver\n200051=Wood production\n200103=Wood gathering\n103650=Construction\n"
                  "103501=Infantry\n103504=Spearmen\nitem_name=Small Speed-up\n");
        // The boost items name a row of the buff table in para1. The troop and boost test follows
        // this link backwards.
        writeTable("items", R"(<Group name="items">
            <r id="200001" type="1" type2="1" color="1" icon="item_001" name="item_name" para1="0"/>
            <r id="200020" type="4" type2="20" color="3" icon="item_068" name="boost" para1="300001"/>
            <r id="200021" type="4" type2="21" color="3" icon="item_069" name="boost2" para1="300002"/>
        </Group>)");
        writeTable("city_house",
                   R"(<Group name="city_house"><r id="423000" icon="barracks" name="b" type="1"/></Group>)");
        // Type 5 has no description of its own and serves the empty answer. Type 3 is also read
        // through the index of all rows.
        writeTable("soldier", R"(<Group name="soldier"><r id="107000" type="1"/><r id="107100" type="2"/>
            <r id="107200" type="3"/><r id="107300" type="5"/></Group>)");
        // A buff holds an effect id and a value. Effect 200 leads to buff 300001, from there to
        // item 200020 and so to its type2, 20.
        writeTable("buff",
                   R"(<Group name="buff"><r id="300002" buff="211;20"/><r id="300001" buff="200;25"/></Group>)");
        // Three rows are there to be left out of the list for kind 1: 800003 asks for level 6,
        // 800004 has isUse 0 and 800005 is of kind 2.
        writeTable("ShopItem", R"(<Group name="ShopItem">
            <r id="800001" shopItemID="200001" number="1" price="10" isUse="1" type="4" type2="1" buyLV="1"/>
            <r id="800002" shopItemID="200001" number="5" price="45" isUse="1" type="4" type2="1" buyLV="1"/>
            <r id="800009" shopItemID="200002" number="1" price="40" isUse="1" type="4" type2="1" buyLV="1"/>
            <r id="800003" shopItemID="200003" number="1" price="300" isUse="1" type="4" type2="1" buyLV="6"/>
            <r id="800004" shopItemID="200004" number="1" price="300" isUse="0" type="4" type2="1" buyLV="1"/>
            <r id="800005" shopItemID="200005" number="5" price="300" isUse="1" type="4" type2="2" buyLV="1"/>
        </Group>)");
        writeTable("union_language", R"(<Group name="union_language"/>)");
        // Loading comes last, after all the tables have been written.
        loadTables();
    }

    // Clears the world so that values set by one test do not reach tests of other fixtures. The
    // world member must not be used from here on.
    void TearDown() override
    {
        WorldData::clearData();
        ContentTest::TearDown();
    }

    // Each test starts from an empty world state: the helpers read every source, not only what a test sets.
    static WorldData& freshWorld()
    {
        // The clearing comes first, so the reference returned belongs to the state the test will
        // work on.
        WorldData::clearData();
        return *WorldData::shared();
    }

    // Bound while the test object is constructed, so the world is already empty when SetUp runs.
    WorldData& world = freshWorld();
};

TEST_F(WorldHelpers, ThePriceOfTime)
{
    world.goldPerTimeTable = {{"k1", 10.0F}, {"k2", 20.0F}, {"k3", 2.0F}, {"k4", 1.5F}, {"k5", 3.0F}};
    // No time costs nothing, but the shortest time costs at least 1: by the formula below, one
    // second would come to about 0.77.
    EXPECT_EQ(RVUsualMeths::getEnoughGoldCntByTime(0, 1), 0);
    EXPECT_GE(RVUsualMeths::getEnoughGoldCntByTime(1, 1), 1);
    // 3600 s of building: 1.5 x 3600 / (10 x 1^0.2) = 540.
    EXPECT_EQ(RVUsualMeths::getEnoughGoldCntByTime(3600, 1), 540);
    // Kind 1 took its factor 1.5 from k4 and kind 2 takes 2 from k3. Both multiply the same base,
    // 3600 / 10 = 360.
    EXPECT_EQ(RVUsualMeths::getEnoughGoldCntByTime(3600, 2), 720);
    EXPECT_EQ(RVUsualMeths::getEnoughGoldCntByTime(3600, 9), 360) << "another kind has the factor 1";
    // Ten times the time costs about 6.3 times as much.
    EXPECT_EQ(RVUsualMeths::getEnoughGoldCntByTime(36000, 1), 3407);
    world.goldPerTimeTable.clear();
    EXPECT_EQ(RVUsualMeths::getEnoughGoldCntByTime(3600, 1), 1) << "no base: the least price, not a division by 0";
}

TEST_F(WorldHelpers, TieredPricesOfResources)
{
    // Amounts are split from the highest tier down: 123456 is 1 x 120, then 2 x 15, then 3 x 2,
    // which makes 156. The remaining 456 cost 0.912, rounded up to 1, for a total of 157.
    world.resourceGoldGaps = {{{"1000", "10000", "100000"}, {"2", "15", "120"}}};
    const struct {
        int amount;
        int gold;
        int expected;
    } cases[] = {{123456, 0, 157}, {10000, 0, 15}, {0, 0, 1}, {1, 10, 11}, {999, 0, 2}};
    for (const auto& c : cases) {
        int gold = c.gold;
        // The price is added to what the variable already holds, so 10 gold and one unit make 11.
        // An amount of 0 still costs the least price of 1.
        RVUsualMeths::getResGlodGapByType(c.amount, gold);
        EXPECT_EQ(gold, c.expected) << c.amount;
    }
    world.goldPerResourceTable = {{"k1", 0.5F}, {"k4", 2.0F}};
    // The missing amount is first multiplied by the rate of its type, k1 for type 0 and k4 for
    // type 3: 2000 x 0.5 = 1000. The tiers above then price the result.
    EXPECT_EQ(RVUsualMeths::getEnoughResGlodCntByType(0, 2000), 2) << "1000 wood";
    EXPECT_EQ(RVUsualMeths::getEnoughResGlodCntByType(3, 5000), 15) << "10000 silver";
}

TEST_F(WorldHelpers, EmptyOrZeroTiersAreGuarded)
{
    // Tiers divide by their threshold, so a zero or a text that reads as zero has to be skipped.
    // With no usable tier the least price of 1 remains. In the last case 5000 / 1000 x 2 = 10.
    const struct {
        std::vector<std::string> thresholds;
        std::vector<std::string> prices;
        int expected;
    } cases[] = {{{}, {}, 1},
                 {{"0"}, {"5"}, 1},
                 {{"abc"}, {"2"}, 1},
                 // Only as many tiers as both lists hold: the zero threshold without a price is never read.
                 {{"1000", "0"}, {"2"}, 10}};
    for (const auto& c : cases) {
        world.hornGoldGaps = {c.thresholds, c.prices};
        int gold = 0;
        RVUsualMeths::getHaojiaoGlodGapByType(5000, gold);
        EXPECT_EQ(gold, c.expected) << testing::PrintToString(c.thresholds);
    }
}

TEST_F(WorldHelpers, HealingAndShopPrices)
{
    world.goldPerTimeTable = {{"k1", 10.0F}, {"k2", 20.0F}, {"k7", 2.0F}};
    int64_t food = 0, wood = 0, iron = 0, silver = 0;
    int time = 0, total = 0, resourceGold = 0;
    // With nothing to heal both sums stay at 0; the least price of 1 applies only to a real
    // shortage.
    RVUsualMeths::getCureArmyCostGoldCnt(food, wood, iron, silver, time, total, resourceGold);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(resourceGold, 0);
    // The sums go on from what they hold: 50 food short at 2 gold in tiers of 100, an hour of healing at k7, which no
    // other kind's factor shares.
    world.resources.food = 100;
    world.resources.iron = 30;
    world.goldPerResourceTable = {{"k2", 2.0F}, {"k3", 100.0F}};
    world.resourceGoldGaps = {std::vector<std::string>{"100"}, std::vector<std::string>{"1"}};
    // 150 needed less 100 in stock leaves 50, and 50 x 2 = 100 fills one tier at 1 gold. An hour
    // of healing costs 360 x 2 = 720.
    food = 150;
    iron = 30;
    time = 3600;
    total = 5;
    RVUsualMeths::getCureArmyCostGoldCnt(food, wood, iron, silver, time, total, resourceGold);
    // Iron has to be skipped altogether: a shortage of 0 put through the tiers would add their
    // least price and make this 2.
    EXPECT_EQ(resourceGold, 1) << "iron exactly in stock adds nothing";
    EXPECT_EQ(total, 5 + 1 + 720);
    EXPECT_EQ(RVUsualMeths::getBuyItemNeedGoldCnt("200001"), 10);
    // Only a row that sells a single piece gives a price; the price of a pack is not divided.
    EXPECT_EQ(RVUsualMeths::getBuyItemNeedGoldCnt("200005"), 0) << "only rows of number 5";
    world.playerInfo.gold = 50;
    // Exactly the price in hand is enough.
    EXPECT_FALSE(RVUsualMeths::isGoldIsNotEnough(50));
    EXPECT_TRUE(RVUsualMeths::isGoldIsNotEnough(51));
}

TEST_F(WorldHelpers, EffectValuesSumTheirSources)
{
    world.scienceEffects[200] = 500;
    world.vipEffects[200] = 10;
    world.officerEffects[200] = 5;
    // Research is stored in hundredths: 500 / 100 + 10 + 5 = 20. The flag makes no difference for
    // this id.
    EXPECT_FLOAT_EQ(RVUsualMeths::getEffectValueById(200, true), 20);
    EXPECT_FLOAT_EQ(RVUsualMeths::getEffectValueById(200, false), 20);
    EXPECT_FLOAT_EQ(RVUsualMeths::getVipEffectValueById(999), 0);
    // Counting does not insert, so this shows that the id was absent before the look-up. Code that
    // goes over scienceEffects must expect entries added merely by reading.
    EXPECT_EQ(world.scienceEffects.count(7), 0U);
    RVUsualMeths::getEffectValueById(7, true);
    EXPECT_EQ(world.scienceEffects.count(7), 1U) << "the research look-up enters the id";

    effectState running;
    running.value = 30;
    running.endTime = world.getWorldTime() + 100;
    effectState ended = running;
    // Same value but already over, so only the end time separates the two states.
    ended.endTime = world.getWorldTime() - 1;
    world.statusEffects[201] = running;
    world.statusEffects[202] = ended;
    EXPECT_FLOAT_EQ(RVUsualMeths::getEffectValueById(201, true), 30);
    EXPECT_FLOAT_EQ(RVUsualMeths::getEffectValueById(202, true), 0);
    // Reading an ended state also removes it from the map. Do not hold an iterator into
    // statusEffects across this call.
    EXPECT_EQ(world.statusEffects.count(202), 0U);
}

TEST_F(WorldHelpers, ResourceMultipliers)
{
    world.vipEffects = {{200, 10}, {206, 50}, {201, 100}, {211, 20}, {217, 30}};
    // Percentages of 200 and 206 are added first, then 201 multiplies the sum: 1.6 x 2 = 3.2, and
    // less 1 the bonus is 2.2.
    EXPECT_FLOAT_EQ(RVUsualMeths::getResourceEffectByType(0), (1 + 0.1 + 0.5) * 2 - 1);
    EXPECT_FLOAT_EQ(RVUsualMeths::getResourceEffectByType(3), (1 + 0.1) * 2 - 1) << "silver ignores 206";
    // Gathering adds 211 and 217, 20% + 30%. Silver takes only 211.
    EXPECT_FLOAT_EQ(RVUsualMeths::getDigResourceEffectByType(1), 0.5F);
    EXPECT_FLOAT_EQ(RVUsualMeths::getDigResourceEffectByType(3), 0.2F) << "silver ignores 217";
    EXPECT_FLOAT_EQ(RVUsualMeths::getResourceEffectByType(7), 0);
    world.vipEffects = {{200, -300}};
    // 1 - 3 = -2 would turn the bonus negative, so it is cut off at 0.
    EXPECT_FLOAT_EQ(RVUsualMeths::getResourceEffectByType(1), 0) << "a malus beyond 100% gives 0";
}

TEST_F(WorldHelpers, TroopPropertiesAndBoostItems)
{
    // Kind 2, property 1: the ids 11 and 14 + 4 + 1.
    world.vipEffects = {{11, 3}, {19, 7}, {18, 100}};
    EXPECT_FLOAT_EQ(RVUsualMeths::getArmyPropEffectNum(2, 1), 10);
    // A kind outside the known ones gets only the effect common to all, id 11.
    EXPECT_FLOAT_EQ(RVUsualMeths::getArmyPropEffectNum(9, 1), 3);
    EXPECT_FLOAT_EQ(RVUsualMeths::getArmyPropEffectNum(2, 4), 0);
    EXPECT_EQ(RVUsualMeths::getItemType2ByEffectId(200), 20);
    EXPECT_EQ(RVUsualMeths::getItemType2ByEffectId(211), 21);
    EXPECT_EQ(RVUsualMeths::getItemType2ByEffectId(999), -1);
}

TEST_F(WorldHelpers, ResourceLookups)
{
    EXPECT_EQ(RVUsualMeths::getResIconByType(0), "button_wood.png");
    // The icon helpers do not cover the same types: type 4 has no picture here but has one in
    // getResourceShowIconByType. They cannot be swapped for one another.
    EXPECT_EQ(RVUsualMeths::getResIconByType(4), "");
    EXPECT_EQ(RVUsualMeths::getResIconByType(11), "Contribution_icon1.png");
    EXPECT_EQ(RVUsualMeths::getResIconByType(13), "");
    EXPECT_EQ(RVUsualMeths::getResourceShowIconByType(4), "item_034.png");
    EXPECT_EQ(RVUsualMeths::getResIconByType1(3), "icon_silver.png");
    EXPECT_EQ(RVUsualMeths::getImgPathByCostType(5), "icon_gold.png");
    EXPECT_EQ(RVUsualMeths::getResourceNameByType(3), "Silver");
    EXPECT_EQ(RVUsualMeths::getResProductByType(0), "Wood production");
    EXPECT_EQ(RVUsualMeths::getWorldResProductByType(0), "Wood gathering");
    EXPECT_EQ(RVUsualMeths::getWorldResProductByType(4), "");
    EXPECT_EQ(RVUsualMeths::getResourceNameByType(9), "");

    world.resources.steel = 7;
    world.playerInfo.gold = 100;
    EXPECT_EQ(RVUsualMeths::getCurResCntByType(4), 7);
    // Type 5 has no count among the resources, but the check for enough compares it with the
    // player's gold.
    EXPECT_EQ(RVUsualMeths::getCurResCntByType(5), 0);
    EXPECT_TRUE(RVUsualMeths::getResIsEnoughByType(5, 100));
    EXPECT_FALSE(RVUsualMeths::getResIsEnoughByType(4, 8));
    // An unknown type is never enough, not even for an amount of 0.
    EXPECT_FALSE(RVUsualMeths::getResIsEnoughByType(6, 0));
    world.resourceWeights = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(RVUsualMeths::getResLoadByType(3), 4);
    // Type 3 reads entry 3 of the weights, which is 4. Type 6 answers 1 and not the 7 stored at
    // that index.
    EXPECT_EQ(RVUsualMeths::getResLoadByType(6), 1);
}

TEST_F(WorldHelpers, TroopMissionAndQueueLookups)
{
    std::string icon = "kept";
    int level = -1;
    // The hundreds choose the kind and the rest gives the level, counted from 1: 107205 is the
    // third kind at level 5 + 1 = 6.
    RVUsualMeths::getArmyIcon(107205, icon, level);
    EXPECT_EQ(icon, "icon_qiangbing.png");
    EXPECT_EQ(level, 6);
    // After 107400, which is past the listed kinds, the icon variable still holds the text of the
    // call before.
    RVUsualMeths::getArmyIcon(107400, icon, level);
    EXPECT_EQ(icon, "icon_qiangbing.png");
    // An id far below the first kind, as a hostile server sends it: the first kind at the lowest level.
    RVUsualMeths::getArmyIcon(INT32_MIN, icon, level);
    EXPECT_EQ(icon, "icon_bubing.png");
    // Subtracting 107000 from the smallest number would overflow, so the level stops at the end of
    // the range.
    EXPECT_EQ(level, INT32_MIN);
    RVUsualMeths::getArmyIcon(106990, icon, level);
    // 106990 - 107000 + 1 = -9: levels below the first kind are passed on, so callers must expect
    // negative ones.
    EXPECT_EQ(level, -9);
    EXPECT_EQ(RVUsualMeths::getTroopIconByType(3), "arm3_icon.png");
    EXPECT_NE(RVUsualMeths::getSoldierInfo("107000"), nullptr);
    EXPECT_EQ(RVUsualMeths::getSoldierInfo("1"), nullptr);
    EXPECT_EQ(RVUsualMeths::getMissionNameByType(0), "Construction");
    EXPECT_EQ(RVUsualMeths::getMissionIconByType(14), "jijie.png");
    EXPECT_EQ(RVUsualMeths::getMissionIconByType(6), "hospital_icon.png");
    EXPECT_EQ(RVUsualMeths::getMissionIconByType(17), "");
    EXPECT_EQ(RVUsualMeths::getQueuePriorityByType(4), 12);
    EXPECT_EQ(RVUsualMeths::getQueuePriorityByType(11), 0);
    EXPECT_EQ(RVUsualMeths::getQueueTypeByBuildingType(403000), 9);
    // A building without a queue answers -1, whereas an unknown queue above has priority 0.
    EXPECT_EQ(RVUsualMeths::getQueueTypeByBuildingType(400000), -1);
    EXPECT_EQ(RVUsualMeths::getTroopTypeDescById("107000"), "Infantry");
    // This text is not in the language file written by the fixture, so it does not depend on the
    // chosen language as type 1 does.
    EXPECT_EQ(RVUsualMeths::getTroopTypeDescById("107100"), "骑兵");
    EXPECT_EQ(RVUsualMeths::getTroopTypeDescById("107300"), "");
}

TEST_F(WorldHelpers, ShopListsAreSortedByIdDownwards)
{
    engine::RefPtr<engine::Array> list = RVUsualMeths::getTypeList(1);
    // The list arrives with a reference that belongs to the caller. The RefPtr takes its own, and
    // this gives up the first so that the array is freed with the pointer.
    list->release();
    std::vector<std::string> ids;
    for (const auto& row : *list) {
        ids.push_back(dynamic_cast<engine::Dictionary*>(row.get())->valueForKey("id").getString());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"800009", "800002", "800001"}));
    engine::RefPtr<engine::Array> none = RVUsualMeths::getTypeList(7);
    // A kind without rows gives an empty array, not null, and it has to be released in the same
    // way.
    none->release();
    EXPECT_TRUE(none->empty());
}

TEST_F(WorldHelpers, ItemProperties)
{
    // The id is looked up in items first, then in city_house and then in the index of all rows. An
    // unknown id and an unknown property both answer empty text.
    EXPECT_EQ(RVUsualMeths::getPropValueByPropName("200001", "icon"), "item_001");
    EXPECT_EQ(RVUsualMeths::getPropValueByPropName("423000", "icon"), "barracks") << "from city_house";
    EXPECT_EQ(RVUsualMeths::getPropValueByPropName("107200", "type"), "3") << "from the index of all rows";
    EXPECT_EQ(RVUsualMeths::getPropValueByPropName("999", "type"), "");
    EXPECT_EQ(RVUsualMeths::getPropValueByPropName("200001", "missing"), "");
    // The name property holds a key, item_name, which is translated through the language file.
    // getPropValueByPropName returns properties as they are stored.
    EXPECT_EQ(RVUsualMeths::getNameByPropId("200001"), "Small Speed-up");
    EXPECT_EQ(RVUsualMeths::getIconPath("200001"), "item_001.png");
    EXPECT_EQ(RVUsualMeths::getGeneralBustImgById("423000"), "barracks_bust.png");
}

TEST(RVUsualMethsItems, QualityColours)
{
    // Quality 6 has a text colour but no background of its own, so it gets the white one.
    EXPECT_EQ(RVUsualMeths::getItemBgByColor(6), "item_bg_white.png");
    EXPECT_EQ(RVUsualMeths::getItemColor(6), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(RVUsualMeths::getItemBgByColor(4), "item_bg_orange.png");
    EXPECT_EQ(RVUsualMeths::getEffNameByColor(5), "jin");
    EXPECT_EQ(RVUsualMeths::getItemColor(-1), (engine::Color3B{255, 255, 255}));
    const struct {
        int hue;
        float s;
        float v;
        engine::Color3B rgb;
    } cases[] = {{0, 1, 1, {255, 0, 0}},    {120, 1, 1, {0, 255, 0}}, {240, 0, 1, {255, 255, 255}},
                 {60, 1, 1, {255, 255, 0}}, {360, 1, 1, {255, 0, 0}}, {-60, 1, 1, {255, 0, 255}}};
    for (const auto& c : cases) {
        EXPECT_EQ(RVUsualMeths::transHSBToRGB(c.hue, c.s, c.v), c.rgb) << c.hue;
    }
}

TEST(RVUsualMethsPortraits, NamesAndIndexes)
{
    // Indexes count from 1, and anything below answers empty text.
    EXPECT_EQ(RVUsualMeths::getPicByIndex(0, true), "");
    EXPECT_EQ(RVUsualMeths::getPicByIndex(-1, false), "");
    EXPECT_EQ(RVUsualMeths::getPicByIndex(1, true), "AllianceFlag_Angel");
    EXPECT_EQ(RVUsualMeths::getPicByIndex(9, true), "AllianceFlag_Death");
    // One past the last name comes back to the first: 16 for flags and 13 for portraits.
    EXPECT_EQ(RVUsualMeths::getPicByIndex(16, true), "AllianceFlag_Angel");
    EXPECT_EQ(RVUsualMeths::getPicByIndex(2, false), "portrait024");
    EXPECT_EQ(RVUsualMeths::getPicByIndex(13, false), "portrait044");
    EXPECT_EQ(RVUsualMeths::getPortraitIndexByPic("portrait044", false), 1);
    EXPECT_EQ(RVUsualMeths::getPortraitIndexByPic("portrait046", false), 12);
    // An unknown name also answers 1, so this result does not prove that the name exists.
    EXPECT_EQ(RVUsualMeths::getPortraitIndexByPic("nobody", false), 1);
    // The first flag name occurs twice, at 1 and 15. Going from index 1 to the name and back
    // therefore gives 15, not 1.
    EXPECT_EQ(RVUsualMeths::getPortraitIndexByPic("AllianceFlag_Angel", true), 15) << "the last occurrence";
    EXPECT_EQ(RVUsualMeths::getPortraitIndexByPic("AllianceFlag_Fire", true), 4);
    EXPECT_EQ(RVUsualMeths::getPortraitIndexByPic("AllianceFlag_Death", true), 9);
    EXPECT_EQ(RVUsualMeths::getPortraitIndexByPic("AllianceFlag_Unknown", true), 1);
    EXPECT_EQ(RVUsualMeths::getSystemPicURL("", 2), "");
    // The digests are the MD5 of "1234567_2" and "12_0", in lower-case hexadecimal.
    EXPECT_EQ(RVUsualMeths::getSystemPicURL("1234567", 2), "234567/cfbcc31b9bc52613af2909f1739bf4e3.jpg");
    EXPECT_EQ(RVUsualMeths::getSystemPicURL("12", 0), "12/5c84dd08829b5949bfcdd0f461c9dee9.jpg");
}

TEST_F(WorldHelpers, PushSettings)
{
    EXPECT_TRUE(RVUsualMeths::isPushNotice(9)) << "no setting of the kind";
    // Two settings of the same type, first on and then off, show how the two helpers differ.
    // isPushNotice answers off, so it does not stop at the first entry, while getPushSetDataInfo
    // returns the first one.
    for (int status : {1, 0}) {
        PushSetDataInfo* setting = PushSetDataInfo::create();
        setting->type = 9;
        setting->status = status;
        world.pushSettings.emplace_back(setting);
    }
    EXPECT_FALSE(RVUsualMeths::isPushNotice(9));
    EXPECT_EQ(RVUsualMeths::getPushSetDataInfo(9)->status, 1);
    // Unlike the check above, which allows pushes by default, this returns null for an unknown
    // type, and callers have to test for it.
    EXPECT_EQ(RVUsualMeths::getPushSetDataInfo(3), nullptr);
}

TEST_F(WorldHelpers, ServerZoneStamps)
{
    // The second argument is the server's zone in hours from UTC. Midnight of July 1 less 5 hours
    // is 19:00 on June 30, so day and month both change.
    world.setsWorldsTime(1467331200, -5);
    const int64_t july = 1467331200; // 2016-07-01 00:00 UTC
    EXPECT_EQ(RVUsualMeths::timeStampToServerLocalYMD(july), "2016-06-30");
    EXPECT_EQ(RVUsualMeths::timeStampToServerLocalDate(july), "2016-06-30  19:00:00");
    // The weekday belongs to the shifted date, June 30. In UTC the stamp falls on a Friday.
    EXPECT_EQ(RVUsualMeths::timeStampToServerLocalDayOfWeek(july), 4) << "a Thursday";
    EXPECT_EQ(RVUsualMeths::timeStampToWorldYMD(july), "2016-07-01");
}

} // namespace

namespace {

/// A screen of a given pixel size and density, with nothing to draw on.
class DensityView : public engine::GLView {
public:
    DensityView(float width, float height, float dpi) : m_size(width, height), m_dpi(dpi) {}
    engine::Size getFrameSize() const override { return m_size; }
    float getDPI() const override { return m_dpi; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
    void setClipboardText(const std::string&) override {}
    std::string getClipboardText() const override { return {}; }

private:
    engine::Size m_size;
    float m_dpi = 0;
};

} // namespace

TEST(RVUsualMethsScreens, ATabletIsSevenInchesAcrossOrMoreAtTheScreensOwnDensity)
{
    struct Case {
        float dpi;
        bool tablet;
    };
    // 1280 x 800 pixels: about 7.09 inches at 213 DPI, 6.29 at 240; a screen that cannot tell is no tablet.
    for (const Case& c : {Case{213, true}, Case{240, false}, Case{0, false}}) {
        DensityView view(1280, 800, c.dpi);
        engine::Director::getInstance().setOpenGLView(&view);
        EXPECT_EQ(RVUsualMeths::isAdriodPad(), c.tablet) << c.dpi;
        // The view lives only for one pass of the loop, so the director has to let go of it before
        // it is destroyed.
        engine::Director::getInstance().setOpenGLView(nullptr);
    }
    EXPECT_FALSE(RVUsualMeths::isAdriodPad()) << "no screen at all";
}
