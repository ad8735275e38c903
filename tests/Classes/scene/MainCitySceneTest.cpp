// The city scene's layout binding, its city layout and its small rules: the layout of a style, the click sounds and
// the two text utilities.
#include "scene/cropscene/MainCityScene.h"
#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVReloadRes.h"

#include "../Ext/GUI/WidgetFixture.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Style 0 has a name of its own without a number; the other styles tested append theirs to a
// common stem, so 11 gives "ImperialCitiesNew_11".
TEST(MainCitySceneRules, TheLayoutOfAStyle)
{
    EXPECT_EQ(MainCityScene::layoutNameForStyle(0), "ImperialCities");
    EXPECT_EQ(MainCityScene::layoutNameForStyle(2), "ImperialCitiesNew_2");
    EXPECT_EQ(MainCityScene::layoutNameForStyle(11), "ImperialCitiesNew_11");
}

TEST(MainCitySceneRules, SlotsAreTheInnerAndTheOuterNumbers)
{
    // Inner slots 0 to 24 make 25 and outer slots 100 to 129 make 30, 55 in all. The list is in
    // ascending order with the outer ones straight after the inner, so index 25 holds slot 100.
    const std::vector<int> slots = city_map::allSlots();
    ASSERT_EQ(slots.size(), 55U);
    EXPECT_EQ(slots.front(), 0);
    EXPECT_EQ(slots[24], 24);
    EXPECT_EQ(slots[25], 100);
    EXPECT_EQ(slots.back(), 129);
    // These values stand just outside each range or in the gap between them; 25 is a valid index
    // in the list but not a slot number.
    for (int value : {-1, 25, 99, 130, 150}) {
        EXPECT_FALSE(city_map::isSlot(value)) << value;
    }
}

TEST(MainCitySceneRules, EachBuildingTypeClicksWithItsSound)
{
    // Types without a sound of their own get "ui_button02", and so does 0, which is no building
    // type in this table.
    const std::map<int, std::string_view> cases = {
        {400000, "b_town"},      {402000, "b_consulate"}, {415000, "b_farm"},
        {418000, "ui_button02"}, {419000, "b_walls"},     {426000, "b_artillery"},
        {429000, "b_eqp"},       {430000, "ui_button02"}, {0, "ui_button02"},
    };
    for (const auto& [type, sound] : cases) {
        EXPECT_EQ(MainCityScene::clickSoundOfType(type), sound) << type;
    }
}

TEST(MainCitySceneRules, UrlEncodingKeepsTheUnreservedAndEscapesTheRest)
{
    // A space becomes a plus sign rather than %20, as in form encoding; the ampersand becomes its
    // byte value in capital hex digits.
    EXPECT_EQ(MainCityScene::UrlEncodeHandle("a b&c"), "a+b%26c");
    EXPECT_EQ(MainCityScene::UrlEncodeHandle("A-z_0.9~"), "A-z_0.9~");
    // The text is encoded byte by byte, so a two-byte UTF-8 character gives two escapes. Both
    // bytes are above 0x7F, which checks that they are not treated as negative numbers.
    EXPECT_EQ(MainCityScene::UrlEncodeHandle("\xC3\xA9/"), "%C3%A9%2F");
    EXPECT_EQ(MainCityScene::UrlEncodeHandle(""), "");
}

TEST(MainCitySceneRules, XorRunsTheKeyOverTheText)
{
    std::string out = "untouched";
    // An empty key, an empty text and a null output are each refused by the return value. A
    // refusal must leave the output as it was.
    EXPECT_FALSE(MainCityScene::simple_xorHandle("abc", "", &out));
    EXPECT_FALSE(MainCityScene::simple_xorHandle("", "k", &out));
    EXPECT_FALSE(MainCityScene::simple_xorHandle("abc", "k", nullptr));
    EXPECT_EQ(out, "untouched");

    // The two-byte key repeats over four letters: 0x61 ^ 1 = 0x60, 0x62 ^ 2 = 0x60, 0x63 ^ 1 =
    // 0x62 and 0x64 ^ 2 = 0x66.
    ASSERT_TRUE(MainCityScene::simple_xorHandle("abcd", "\x01\x02", &out));
    EXPECT_EQ(out, std::string("\x60\x60\x62\x66"));
    std::string back;
    // Applying the same key a second time cancels the first, so one function serves both
    // directions.
    ASSERT_TRUE(MainCityScene::simple_xorHandle(out, "\x01\x02", &back));
    EXPECT_EQ(back, "abcd");
}

/// The scene's binding, offered nodes the way the layout reader offers them.
class MainCityBindingTest : public testing_widgets::WidgetTest {
protected:
    // A new scene for every test, held only by this pointer, so that setting it to null destroys
    // the scene.
    engine::RefPtr<MainCityScene> city = made();

    static engine::RefPtr<MainCityScene> made()
    {
        // The pointer takes a reference of its own; the one that came with new is then given back.
        engine::RefPtr<MainCityScene> scene(new MainCityScene());
        scene->release();
        return scene;
    }

    void TearDown() override
    {
        // The scene goes before the base class tears down what it was built on.
        city = nullptr;
        WidgetTest::TearDown();
    }

    // Passes the scene as the target as well, since a scene takes only members that are addressed
    // to itself.
    bool offer(std::string_view name, engine::Node* node) { return city->onAssignMember(city.get(), name, node); }
};

TEST_F(MainCityBindingTest, SlotNodesAreKeptByNumberWithAReferenceOfTheirOwn)
{
    engine::RefPtr<engine::Node> seven = engine::Node::create();
    engine::RefPtr<engine::Node> outer = engine::Node::create();
    // Counts are compared with this starting value, so the test does not depend on how many
    // references create() leaves.
    const uint32_t before = seven->getReferenceCount();
    EXPECT_TRUE(offer("m_node7", seven.get()));
    EXPECT_TRUE(offer("m_node107", outer.get()));
    EXPECT_EQ(city->getSlotNode(7), seven.get());
    EXPECT_EQ(city->getSlotNode(107), outer.get());
    EXPECT_EQ(seven->getReferenceCount(), before + 1);
    EXPECT_EQ(city->getSlotNode(8), nullptr);

    // Binding the same slot again gives back the first node's extra reference.
    engine::RefPtr<engine::Node> again = engine::Node::create();
    EXPECT_TRUE(offer("m_node7", again.get()));
    EXPECT_EQ(seven->getReferenceCount(), before);
    EXPECT_EQ(city->getSlotNode(7), again.get());

    // The scene going without leaving the stage gives back every extra reference.
    const uint32_t held = outer->getReferenceCount();
    // Drops the last reference to the scene; its destructor has to release the slot nodes, as the
    // scene never entered or left the stage here.
    city = nullptr;
    EXPECT_EQ(outer->getReferenceCount(), held - 1);
}

TEST_F(MainCityBindingTest, NamesOfOtherOwnersAndUnknownNamesAreDeclined)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    engine::RefPtr<MainCityScene> other = made();
    // The name is a valid slot, but the target is another scene, so it is declined and nothing is
    // stored.
    EXPECT_FALSE(city->onAssignMember(other.get(), "m_node3", node.get()));
    EXPECT_EQ(city->getSlotNode(3), nullptr);
    EXPECT_FALSE(offer("m_decoration", node.get()));
    EXPECT_FALSE(offer("fs_r_13", node.get())) << "the routes end at 12";
    EXPECT_TRUE(offer("fs_r_12", node.get()));
    EXPECT_EQ(city->unitAnchor("fs_r_12"), node.get());
    EXPECT_TRUE(offer("m_fsNode", node.get()));
}

TEST_F(MainCityBindingTest, ALabelMemberOnAnotherKindOfNodeStaysEmptyAndIsLogged)
{
    engine::RefPtr<engine::Node> node = engine::Node::create();
    logLines.clear();
    // The name is known, so the offer counts as taken even though a plain node cannot serve as the
    // label. The mismatch shows only in the log, with one line for each of the two members.
    EXPECT_TRUE(offer("m_vipTimeLabel", node.get()));
    EXPECT_TRUE(offer("m_vipTimeBG", node.get()));
    EXPECT_EQ(logLines.size(), 2U);
    EXPECT_NE(logLines.front().find("function:"), std::string::npos);
}

/// Records every member the reader hands over, by name.
class Collector : public engine::Node, public LayoutBinder {
public:
    // Claiming every name makes the reader hand over the whole layout, whatever the real scene
    // would accept.
    bool onAssignMember(engine::Ref*, std::string_view name, engine::Node* node) override
    {
        members.emplace(std::string(name), node);
        return true;
    }
    // A multimap keeps repeated names, so a count of 2 can reveal a member that the layout names
    // twice. The nodes are not owned here.
    std::multimap<std::string, engine::Node*> members;
};

class CityLayoutTest : public testing_widgets::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        engine::FileUtils::getInstance().addSearchPath(std::string(RV_TEST_BUILD_DIR) + "/content");
        // The ground pictures are loaded as a set of their own, which the sprites of the layout
        // need for their frames. TearDown makes the matching call with false.
        RVReloadRes::do_resource_by_imperial_name("ground", true);
    }
    void TearDown() override
    {
        RVReloadRes::do_resource_by_imperial_name("ground", false);
        WidgetTest::TearDown();
    }
};

TEST_F(CityLayoutTest, TheCityLayoutNamesEverySlotAndPlaceOnTheMap)
{
    const engine::RefPtr<Collector> owner(new Collector());
    owner->release();
    ASSERT_NE(loadLayoutFile(MainCityScene::layoutNameForStyle(2), owner, owner), nullptr);
    const auto& members = owner->members;
    std::set<std::pair<float, float>> places;
    for (int slot : city_map::allSlots()) {
        const std::string name = "m_node" + std::to_string(slot);
        // Stops the test when the name is missing, because the next line follows the iterator that
        // find returns.
        ASSERT_EQ(members.count(name), 1U) << name;
        engine::Node* node = members.find(name)->second;
        const engine::Vec2 at = node->getPosition();
        EXPECT_TRUE(at.x >= 0 && at.x <= city_map::kWidth && at.y >= 0 && at.y <= city_map::kHeight) << name;
        // The set refuses a position it already holds, so a second slot at exactly the same point
        // is reported under its name.
        EXPECT_TRUE(places.insert({at.x, at.y}).second) << name << " shares its place";
    }
    std::vector<std::string> named = {
        "m_fsNode",       "m_wallNode",       "m_FountainTouchNode",  "m_torchNode",     "m_flagNode",
        "m_flagNode1",    "m_hdNode",         "m_goldMineNode",       "m_goldBoxNode",   "m_chrTreeNode",
        "m_willOpenNode", "m_shipNode",       "m_failEffectNode",     "m_merchanteNode", "m_cargoNode",
        "m_lotteryNode",  "m_collectAllNode", "t_collectAllNodeName", "m_vipTimeNode",   "m_vipTimeLabel",
        "m_vipTimeBG",    "m_vipTimeBG01",    "m_troopRewardNode"};
    // Each family is a prefix with numbers from 1 up to the count: {"fs_l_", 2} stands for fs_l_1
    // and fs_l_2.
    const std::vector<std::pair<std::string, int>> families = {
        {"m_bg", 6},   {"m_mcNode", 5}, {"m_desNode", 3}, {"m_torchNode", 8}, {"m_river", 7}, {"m_wave", 3},
        {"fs_r_", 12}, {"fs_l_", 2},    {"fs_s_", 16},    {"fs_st_", 18},     {"fs_box_", 5}, {"m_bigTileNode", 8},
    };
    for (const auto& [prefix, count] : families) {
        for (int number = 1; number <= count; ++number) {
            named.push_back(prefix + std::to_string(number));
        }
    }
    for (const std::string& name : named) {
        EXPECT_EQ(members.count(name), 1U) << name;
    }
    // Unlike the names above, this one may occur more than once in the layout.
    EXPECT_GE(members.count("m_animalNode"), 1U);
    for (int piece = 1; piece <= 6; ++piece) {
        // The cast gives null for a node that is not a sprite. The frame is checked as well, since
        // a sprite can exist without its picture having been found.
        auto* ground = dynamic_cast<engine::Sprite*>(members.find("m_bg" + std::to_string(piece))->second);
        ASSERT_NE(ground, nullptr);
        EXPECT_NE(ground->displayFrame(), nullptr);
    }
}

} // namespace
