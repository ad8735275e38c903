// The pictures of a city on the world map: the quarter pictures of a four-tile city by its style row (level, king,
// explicit style, VIP), the decorations of the bottom quarter, and the single picture of a small city or a mine.
#include "BareWorldFixture.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/world/WorldTypes.h"
#include "model/WorldCityInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <rapidxml/rapidxml.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// One picture entry as "pic@x,y".
using Pictures = std::vector<std::string>;

// City and mine pictures are checked as plain text: each list that the scene returns is turned
// into strings such as "50.png@0,0", so that whole lists compare in one step. A null list becomes
// an empty one, and an entry that is not a dictionary becomes "?", which matches no expected
// picture. The fixture loads a small table of style rows, and the tests then call static functions
// of the scene, so no scene is opened. The first test passes quarter, level and style directly,
// the second derives quarter and king from a tile's record, and the third covers the single
// pictures.
Pictures picturesOf(const engine::Array* list)
{
    Pictures result;
    if (!list) {
        return result;
    }
    for (engine::Ref* object : *list) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(object);
        if (!entry) {
            result.emplace_back("?");
            continue;
        }
        result.push_back(entry->valueForKey("pic").getString() + "@" + entry->valueForKey("x").getString() + "," +
                         entry->valueForKey("y").getString());
    }
    return result;
}

class CityPicturesTest : public testing_world::BareWorldTest {
protected:
    // The base class empties the tiles and marches only, so the owners are cleared here. The table
    // is loaded anew for each test, because TearDown cleans the analyzer.
    void SetUp() override
    {
        BareWorldTest::SetUp();
        // Level 3's row, the king's row and three style rows.
        loadTable(R"(<Group name="city_style">
  <row id="44102" show="2" isNewStyle="0"/>
  <row id="44999" show="5" isNewStyle="0"/>
  <row id="44301" show="-1" isNewStyle="0"/>
  <row id="44302" show="-1"/>
  <row id="44303" show="3" isNewStyle="1" addPic="201:10,-5|202:0,0"/>
  <row id="44304" show="1" isNewStyle="0" addPic="201:10,-5|202:0,0"/>
</Group>)");
        world->ownerCityInfos.clear();
    }

    void TearDown() override
    {
        world->ownerCityInfos.clear();
        RVConfigAnalyzer::clean();
        BareWorldTest::TearDown();
    }

    // rapidxml parses in place: it needs a writable buffer that ends in a zero, and its nodes
    // point into that buffer. Both `chars` and `document` must therefore live until
    // startWithElement returns. A failed assertion leaves only this helper, not the test that
    // called it.
    void loadTable(const std::string& xml)
    {
        std::vector<char> chars(xml.begin(), xml.end());
        chars.push_back('\0');
        rapidxml::xml_document<char> document;
        document.parse<0>(chars.data());
        ASSERT_TRUE(RVConfigAnalyzer::getInstance()->startWithElement(document.first_node()));
    }

    static Pictures pictures(int quarter, int level, bool king, int style, bool vip)
    {
        return picturesOf(GlobalPlatScene::getCityPicArrData(quarter, level, king, style, vip));
    }
};

// The expected numbers follow 41 + 4 * show + quarter. Level 3 has show 2, so quarter 1 gives 41 +
// 8 + 1 = 50, and the king's show 5 gives 61 for quarter 0. The VIP look adds "_1" to the name.
TEST_F(CityPicturesTest, TheStyleRowChoosesTheQuarterPictures)
{
    struct Case {
        const char* what;
        int quarter;
        int level;
        bool king;
        int style;
        bool vip;
        Pictures expected;
    };
    // Decorations are placed from the point 128,144: "201:10,-5" lands at 138,139 and "202:0,0" at
    // 128,144 itself. Rows 44301 and 44302 differ only in isNewStyle: where it is given as 0 the
    // set-0 picture stands in, and where it is absent nothing is drawn.
    const std::vector<Case> cases = {
        {"level 3 in set 2", 1, 3, false, -1, false, {"50.png@0,0"}},
        {"the same with the VIP look", 1, 3, false, -1, true, {"50_1.png@0,0"}},
        {"the king's row, whatever the level", 0, 3, true, -1, false, {"61.png@0,0"}},
        {"a style row over the king's", 0, 3, true, 44304, false, {"45.png@0,0", "201.png@138,139", "202.png@128,144"}},
        {"no main picture: the set-0 one", 2, 3, false, 44301, false, {"43.png@0,0"}},
        {"no main picture and no style", 2, 3, false, 44302, false, {}},
        {"a new style: its decorations alone", 0, 3, false, 44303, false, {"201.png@138,139", "202.png@128,144"}},
        {"decorations only on the bottom quarter", 3, 3, false, 44304, false, {"48.png@0,0"}},
        {"a new style off the bottom quarter", 1, 3, false, 44303, false, {}},
        // A level without a row reads "show" 0 and no style: the set-0 picture, unless a style was asked for.
        {"a level without a row", 3, 20, false, -1, false, {"44.png@0,0"}},
        {"a style without a row", 3, 3, false, 44400, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictures(c.quarter, c.level, c.king, c.style, c.vip), c.expected) << c.what;
    }
}

TEST_F(CityPicturesTest, ATilesQuarterAndKingComeFromItsRecord)
{
    // Column 640 of row 700 on a map 1501 tiles wide, which is index 1051340.
    constexpr int kMain = 700 * 1501 + 640;
    // The two officers share their first four digits, so a comparison by prefix would make Odo a
    // king as well. Only Maud's "1800" selects the king's row.
    world->ownerCityInfos["Maud"].officer = "1800";
    world->ownerCityInfos["Odo"].officer = "18000";
    struct Case {
        int index;
        const char* owner;
        bool vip;
        const char* expected;
    };
    // The quarter follows from the distance to the main tile: +1501 is quarter 0, -1 is 1, -1501
    // is 2 and +1 is 3. With show 2 these give 49, 50, 51 and 52, and Maud's king row turns
    // quarter 1 into 62. An owner without a record is drawn by level, like Odo.
    const std::vector<Case> cases = {
        {kMain - 1, "Odo", false, "50.png@0,0"},  {kMain - 1501, "Odo", false, "51.png@0,0"},
        {kMain + 1, "Odo", true, "52_1.png@0,0"}, {kMain + 1501, "Odo", false, "49.png@0,0"},
        {kMain - 1, "Maud", false, "62.png@0,0"}, {kMain + 1, "Nobody", false, "52.png@0,0"},
    };
    for (const Case& c : cases) {
        WorldCityInfo tile;
        tile.cityIndex = static_cast<uint32_t>(c.index);
        tile.mainIndex = kMain;
        tile.ownerName = c.owner;
        tile.vipShow = c.vip;
        EXPECT_EQ(picturesOf(GlobalPlatScene::getCityPicArrData(tile, 3, -1)), Pictures{c.expected})
            << c.index - kMain << " " << c.owner;
    }
}

TEST_F(CityPicturesTest, AMinesKindChoosesItsPicture)
{
    WorldCityInfo tile;
    // A tile whose type was never set has the same picture as a mine of an unknown kind, such as 6
    // or -1 below.
    EXPECT_EQ(GlobalPlatScene::getCityInfoSpriteName(tile), "0022.png");
    tile.type = WORLD_CITY_RESOURCE;
    const std::vector<std::pair<int, const char*>> kinds = {{0, "0017.png"}, {1, "0020.png"}, {2, "0019.png"},
                                                            {3, "0018.png"}, {4, "0041.png"}, {5, "0021.png"},
                                                            {6, "0022.png"}, {-1, "0022.png"}};
    for (const auto& [kind, picture] : kinds) {
        tile.resourceKind = kind;
        EXPECT_EQ(GlobalPlatScene::getCityInfoSpriteName(tile), picture) << kind;
    }
    // The fifth kind's picture is the resource of row 100101, when it names one.
    loadTable(R"(<Group name="mine_look"><row id="100101" resource="mine_gem"/></Group>)");
    // The loop left the kind at -1, so it is set again. Without the row kind 5 gave "0021.png";
    // now the row's resource name with ".png" added takes its place.
    tile.resourceKind = 5;
    EXPECT_EQ(GlobalPlatScene::getCityInfoSpriteName(tile), "mine_gem.png");
}

} // namespace
