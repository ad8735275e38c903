/*
 * Checks rules that the chat, city and world code share: turning a written position into a link,
 * lining buildings up for a single focus, placing server map cells, the order of the march action
 * table and the sizes of member list rows. The focus controller keeps static state, so its fixture
 * resets it before and after each test. The other tests call functions or read tables directly and
 * need no set-up.
 */
#include "Ext/WorldConstants.h"
#include "controller/chat/ChatPointLink.h"
#include "controller/city/FocusBuildingController.h"
#include "scene/world/WorldSceneConstants.h"
#include "view/popup/ListRowSizes.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// The point id is x + y * 1501, with x up to 1500 and y up to 3000: "100,200" gives 100 + 300200 =
// 300300. A first pair off the map is not skipped in favour of a later one, so "5000,5000 and
// later 100,200" stays unlinked. Spaces beside the separator break a pair. Leading zeros do not:
// "0012,0034" is point 51046 and keeps its zeros in the text.
TEST(ChatPointLink, FirstPairOnTheMapBecomesALink)
{
    struct Case {
        std::string text;
        bool linked;
        // An x of 0 yields id 0: "0,17" links with id 0 and not 17 * 1501 = 25517, so an id of 0
        // does not mean that no link was made.
        int32_t pointId;
        std::string linkedPair;
    };
    const std::vector<Case> cases = {
        {"meet at 100,200 now", true, 100 + 200 * 1501, "100,200"},
        {"1500,3000", true, 1500 + 3000 * 1501, "1500,3000"},
        {"1501,5", false, 0, ""},
        {"5,3001", false, 0, ""},
        {"0,17", true, 0, "0,17"},
        {"12。34", true, 12 + 34 * 1501, "12。34"},
        {"12，34", true, 12 + 34 * 1501, "12，34"},
        {"12 , 34", false, 0, ""},
        {"12， 34", false, 0, ""},
        {"12345,678", false, 0, ""},
        {"1,2,3", true, 1 + 2 * 1501, "1,2"},
        {"5000,5000 and later 100,200", false, 0, ""},
        {"at 12:30", true, 12 + 30 * 1501, "12:30"},
        {"0012,0034", true, 12 + 34 * 1501, "0012,0034"},
        {"no digits here", false, 0, ""},
        {"only 42", false, 0, ""},
    };
    const std::string open = "[color=ff7AE4FF][link bg=00000000 bg_click=00000000][u]";
    const std::string close = "[/u][/link][/color]";
    for (const Case& c : cases) {
        const auto link = findChatPointLink(c.text);
        ASSERT_EQ(link.has_value(), c.linked) << c.text;
        if (!link) {
            continue;
        }
        EXPECT_EQ(link->pointId, c.pointId) << c.text;
        // Positions and sizes count bytes, so a pair with a multi-byte separator such as "12。34"
        // is still cut out whole.
        const size_t at = c.text.find(c.linkedPair);
        ASSERT_NE(at, std::string::npos);
        const std::string expected =
            c.text.substr(0, at) + open + c.linkedPair + close + c.text.substr(at + c.linkedPair.size());
        EXPECT_EQ(link->text, expected) << c.text;
    }
}

class FocusBuildingTest : public ::testing::Test {
protected:
    void SetUp() override { FocusBuildingController::init(); }
    void TearDown() override { FocusBuildingController::init(); }

    // Returned by value: a snapshot that does not follow later requests.
    static std::deque<int32_t> line() { return FocusBuildingController::getFocusQueue(); }
};

// Every request joins the end of the line, whether it is granted or not. A release by a type that
// does not hold the focus, as 403000 tries first, changes nothing.
TEST_F(FocusBuildingTest, OneBuildingHoldsTheFocusAndTheOthersWait)
{
    EXPECT_TRUE(FocusBuildingController::canFocusOn(402000));
    EXPECT_EQ(line(), (std::deque<int32_t>{402000}));
    EXPECT_FALSE(FocusBuildingController::canFocusOn(403000));
    EXPECT_EQ(line(), (std::deque<int32_t>{402000, 403000}));

    FocusBuildingController::focusOff(403000);
    EXPECT_EQ(line(), (std::deque<int32_t>{402000, 403000}));
    EXPECT_FALSE(FocusBuildingController::canFocusOn(407000));
    EXPECT_EQ(line().size(), 3u);

    // A release takes the front entry out of the line, whichever type held the focus.
    FocusBuildingController::focusOff(402000);
    EXPECT_EQ(line(), (std::deque<int32_t>{403000, 407000}));
    // Asking again adds a second 403000 although one already waits: the line is then 403000,
    // 407000, 403000, and the release below takes the first of them.
    EXPECT_TRUE(FocusBuildingController::canFocusOn(403000));
    FocusBuildingController::focusOff(403000);
    EXPECT_EQ(line(), (std::deque<int32_t>{407000, 403000}));
    // A free focus goes to whoever asks, even with 407000 and 403000 ahead in the line. The
    // release then drops 407000 from the front, so the entry of 412000 itself stays behind.
    EXPECT_TRUE(FocusBuildingController::canFocusOn(412000));
    FocusBuildingController::focusOff(412000);
    EXPECT_EQ(line(), (std::deque<int32_t>{403000, 412000})) << "not the holder's own entry";
    FocusBuildingController::init();
    EXPECT_TRUE(line().empty());
    EXPECT_TRUE(FocusBuildingController::canFocusOn(412000));
}

TEST_F(FocusBuildingTest, AReleaseWhileNobodyHoldsTheFocusKeepsTheLine)
{
    EXPECT_TRUE(FocusBuildingController::canFocusOn(402000));
    EXPECT_FALSE(FocusBuildingController::canFocusOn(403000));
    FocusBuildingController::focusOff(402000);
    ASSERT_FALSE(FocusBuildingController::isFocusHeld());
    ASSERT_EQ(line(), (std::deque<int32_t>{403000})) << "the academy still waits to be handed the focus";
    // With no holder a release must not pop the front, or the waiting 403000 would lose its place.
    FocusBuildingController::focusOff(0);
    EXPECT_EQ(line(), (std::deque<int32_t>{403000}));
    EXPECT_TRUE(FocusBuildingController::canFocusOn(407000)) << "the focus is still free for the next asker";
    EXPECT_EQ(line(), (std::deque<int32_t>{403000, 407000}));
}

// Releasing on an empty line, with type 0 or with a type already released, must leave the
// controller able to grant the next request.
TEST_F(FocusBuildingTest, FreeingTheLastLeavesNothing)
{
    FocusBuildingController::focusOff(0);
    EXPECT_TRUE(line().empty());
    EXPECT_TRUE(FocusBuildingController::canFocusOn(402000));
    FocusBuildingController::focusOff(402000);
    EXPECT_TRUE(line().empty());
    FocusBuildingController::focusOff(402000);
    EXPECT_TRUE(line().empty());
    EXPECT_TRUE(FocusBuildingController::canFocusOn(407000));
}

TEST(FocusBuilding, TypesThatTakeTheFocus)
{
    for (const int32_t type : {402000, 403000, 407000, 412000, 423000, 424000, 425000, 426000, 427000}) {
        EXPECT_TRUE(FocusBuildingController::isFocusBuilding(type)) << type;
    }
    // The match is exact, so a neighbouring number (402001) and a negated type are refused.
    for (const int32_t type : {0, 400000, 404000, 402001, -402000}) {
        EXPECT_FALSE(FocusBuildingController::isFocusBuilding(type)) << type;
    }
}

// The map repeats in blocks of 3 by 3 cells, 900 wide and 840 high, with a fixed offset for each
// cell inside a block. Cell {4, 4} is cell {1, 1} one block on both ways: 900 + 340 = 1240 and 840
// + 370 = 1210. Fractions are cut off, so {1.9, 2.9} counts as {1, 2}. Negative cells belong to
// the block before: {-1, 0} is cell {2, 0} of block -1.
TEST(ServerMapPosition, BlocksAndOffsets)
{
    struct Case {
        engine::Vec2 grid;
        engine::Vec2 position;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {110, 100}},       {{1, 1}, {340, 370}},        {{2, 1}, {620, 480}},         {{3, 1}, {980, 400}},
        {{1, 3}, {400, 1020}},      {{3, 2}, {810, 610}},        {{4, 4}, {1240, 1210}},       {{6, 5}, {1710, 1450}},
        {{1.9F, 2.9F}, {250, 630}}, {{-1, 0}, {-900 + 580, 40}}, {{0, -1}, {-90, -840 + 610}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 position = serverMapPosition(c.grid);
        EXPECT_FLOAT_EQ(position.x, c.position.x) << c.grid.x << "," << c.grid.y;
        EXPECT_FLOAT_EQ(position.y, c.position.y) << c.grid.x << "," << c.grid.y;
    }
    EXPECT_FLOAT_EQ(serverMapPosition({4, 1}).x - serverMapPosition({1, 1}).x, 900);
    EXPECT_FLOAT_EQ(serverMapPosition({1, 4}).y - serverMapPosition({1, 1}).y, 840);
}

TEST(WorldConstants, MarchActionsIterateInKeyOrder)
{
    std::vector<std::string_view> keys;
    // The second element is the text id; only the action names are collected, to compare their
    // order.
    for (const auto& [action, key] : MARCH_ACTION_TEXT_IDS) {
        keys.push_back(action);
    }
    EXPECT_EQ(keys, (std::vector<std::string_view>{"camp", "collect", "depart", "return"}));
    EXPECT_EQ(MARCH_ACTION_TEXT_IDS.at("depart"), "200041");
}

/// A member list entry: a title opens a rank group.
class FakeMember : public engine::Ref {
public:
    FakeMember(bool title, int32_t rank) : m_title(title), m_rank(rank) {}
    // The reference from new is handed to autorelease, so the arrays built below keep the members
    // alive.
    static FakeMember* create(bool title, int32_t rank = 1)
    {
        auto* member = new FakeMember(title, rank);
        member->autorelease();
        return member;
    }
    bool getIsTitle() const { return m_title; }
    int32_t getRank() const { return m_rank; }

private:
    bool m_title = false;
    int32_t m_rank = 0;
};

// A row is an array of one title or of one or two members. Members right below a title get 145
// instead of 140, and a member with the notice rank gets 390. Three members, an empty array, an
// entry that is not an array and an index past the end give a zero size.
TEST(MemberListRows, SizesByTheRowAbove)
{
    auto title = [] { return FakeMember::create(true); };
    auto member = [] { return FakeMember::create(false); };
    auto* rows = engine::Array::create({
        engine::Array::create({title()}),
        engine::Array::create({member(), member()}),
        engine::Array::create({member()}),
        engine::Array::create({title()}),
        engine::Array::create({title()}),
        engine::Array::create({member()}),
        engine::Array::create({member(), member(), member()}),
        engine::Array::create({FakeMember::create(false, kNoticeRowRank)}),
        engine::Array::create(),
        FakeMember::create(false),
    });
    // One entry more than there are rows: the last asks for index 10 of a list of 10.
    const std::vector<engine::Size> expected = {
        {640, 70}, {640, 145}, {640, 140}, {640, 70}, {640, 70}, {640, 145}, {0, 0}, {640, 390}, {0, 0}, {0, 0}, {0, 0},
    };
    for (const MemberRowSizes& sizes : {MEMBER_LIST_SIZES, OFFICIAL_LIST_SIZES}) {
        for (size_t i = 0; i < expected.size(); ++i) {
            const engine::Size size = memberListRowSize<FakeMember>(rows, i, sizes);
            EXPECT_EQ(size.width, expected[i].width) << "row " << i;
            EXPECT_EQ(size.height, expected[i].height) << "row " << i;
        }
    }
    EXPECT_EQ(memberListRowSize<FakeMember>(nullptr, 0, MEMBER_LIST_SIZES).width, 0);
}

} // namespace
