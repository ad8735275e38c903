// A player ranking on its built layouts: each kind asks the server for its own ranking once, under the waiting
// panel; the answer fills the own place and one row per player, the first three with their medals and the own row
// with its background; only a tap on the own row opens the own profile, and a slide of 21 points is no tap.
#include "../RequestFixture.h"

#include "view/popup/alliance/PlayerRankListWindow.h"
#include "view/popup/player/RoleInfoWindow.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/main/MainManagerController.h"
#include "model/PlayerRankDataInfo.h"
#include "model/WorldData.h"

#include "DceSimpleRank.pb.h"

#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

namespace testing_popup {
namespace {

// SetUp makes this the player's own uid, so a ranking entry built with it becomes the own row. The
// other entries use "5", "6" and "8", which must stay different from it.
constexpr const char* kOwnUid = "77";

// A missing node fails the test here as well as returning false. Without that, an EXPECT_FALSE on
// a misspelt name would pass though nothing had been looked at.
bool shown(engine::Node* row, const char* name)
{
    engine::Node* node = layoutNode(row, name);
    EXPECT_NE(node, nullptr) << name;
    return node && node->isVisible();
}

class PlayerRankListWindowTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // The row texts are compared word for word, as in "Alliance: Iron Wolves", so the language
        // table has to be loaded before a row is filled.
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.uid = kOwnUid;
    }

    PlayerRankListWindow* open(int kind)
    {
        PlayerRankListWindow* window = PlayerRankListWindow::create(kind);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        // Callers count on the request being out and the waiting panel being up when this returns.
        run(0.1F);
        return window;
    }

    /// The server's answer as its handler leaves it: the list and the own place in the world state, then the notice.
    static void answer(const std::vector<PlayerRankDataInfo*>& entries, int ownPlace)
    {
        RankDataList& lists = WorldData::shared()->rankLists;
        // Clearing first lets a test answer several times on one window: each answer replaces the
        // rows of the one before.
        lists.playerEntries.clear();
        for (PlayerRankDataInfo* entry : entries) {
            lists.playerEntries.emplace_back(entry);
        }
        lists.selfRanking = ownPlace;
        MainManagerController::getInstance()->removeWaitingPanel();
        // The notice goes last, because the window is expected to show what the world state holds
        // at that moment.
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("PLAYER_RANK");
    }

    // Alliance and tag are empty by default, which gives the row with the bare name. The power is
    // the same for each entry and has seven digits, so that the grouping "1,234,567" can be
    // checked.
    static PlayerRankDataInfo* entry(const std::string& uid, const std::string& name, const std::string& alliance = "",
                                     const std::string& tag = "")
    {
        PlayerRankDataInfo* line = PlayerRankDataInfo::create();
        line->uid = uid;
        line->name = name;
        line->allianceName = alliance;
        line->abbr = tag;
        line->power = 1234567;
        return line;
    }

    // The index counts from 0, so the player in fourth place is at index 3. The result is null
    // when the table gives no cell or one of another type.
    static PlayerRankListCell* rowAt(PlayerRankListWindow* window, unsigned index)
    {
        return dynamic_cast<PlayerRankListCell*>(window->getTable()->cellAtIndex(index));
    }

    // Touches the middle of the row's touch area and lets go at an offset given in world points,
    // with no move reported between the two. The frames run afterwards give a popup time to open
    // before the caller looks for it.
    void press(PlayerRankListCell* row, engine::Vec2 moved)
    {
        engine::Node* area = layoutNode(row, "m_hintBGNode");
        ASSERT_NE(area, nullptr);
        const engine::Size size = area->getContentSize();
        const engine::Vec2 at = area->convertToWorldSpace({size.width / 2, size.height / 2});
        down(at);
        up(at + moved);
        run(0.1F);
    }
};

TEST_F(PlayerRankListWindowTest, EachKindAsksForItsOwnRankingOnceUnderTheWaitingPanel)
{
    for (const int kind : {1, 2, 3, 4, 5}) {
        // Requests of the pass before are dropped, so a size of 1 below means one request for this
        // kind.
        clearSent();
        PlayerRankListWindow* window = open(kind);
        EXPECT_TRUE(MainManagerController::getInstance()->hasWaitingPanel()) << kind;
        const std::vector<DceSimpleRank> asked = sent<DceSimpleRank>();
        ASSERT_EQ(asked.size(), 1U) << kind;
        // The type sent is one above the kind: kind 1 asks with 2, kind 5 with 6.
        EXPECT_EQ(asked[0].type(), kind + 1) << kind;
        EXPECT_FALSE(asked[0].has_queryid()) << kind;
        EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 0U) << "no rows before the answer";
        // Taken away by hand, since no answer comes here; otherwise the next pass could find this
        // panel and not its own.
        MainManagerController::getInstance()->removeWaitingPanel();
        popups().removeAllPopupView();
        run(0.1F);
    }
}

TEST_F(PlayerRankListWindowTest, TheOwnPlaceReadsAsANumberFromOneToAThousand)
{
    PlayerRankListWindow* window = open(PlayerRankListWindow::kPower);
    // Each place follows one that reads otherwise.
    const std::pair<int, const char*> places[] = {{1, "1"},      {0, "1000+"}, {1000, "1000"},
                                                  {-3, "1000+"}, {1, "1"},     {1001, "1000+"}};
    // Both edges are tried from each side: 1 and 1000 are still written as numbers, while 0, -3
    // and 1001 read "1000+".
    for (const auto& [place, text] : places) {
        answer({}, place);
        EXPECT_EQ(window->getOwnPlace()->getString(), text) << place;
        EXPECT_EQ(window->numberOfCellsInTableView(window->getTable()), 0U) << "an empty ranking has no rows";
    }
}

TEST_F(PlayerRankListWindowTest, TheRowsShowTheirPlacesNamesAndTheOwnRow)
{
    PlayerRankListWindow* window = open(PlayerRankListWindow::kPower);
    // The own entry stands second so that its medal and its own background meet in one row, and
    // the list is four long to reach the first place without a medal.
    answer({entry("5", "Aldric", "Iron Wolves", "IW"), entry(kOwnUid, "Me"), entry("6", "Bryn"), entry("8", "Cato")},
           2);
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable()), 4U);
    EXPECT_EQ(window->getOwnPlace()->getString(), "2");

    PlayerRankListCell* first = rowAt(window, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNameText()->getString(), "(IW)Aldric");
    EXPECT_EQ(first->getAllianceText()->getString(), "Alliance: Iron Wolves") << "the alliance line of \"200070\"";
    EXPECT_EQ(first->getValueText()->getString(), "1,234,567");
    EXPECT_TRUE(shown(first, "m_numspr1") && shown(first, "m_sprBGNode1"));
    EXPECT_FALSE(shown(first, "m_numText") || shown(first, "m_sprBGNode4"));

    PlayerRankListCell* own = rowAt(window, 1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getNameText()->getString(), "Me") << "no alliance: the bare name";
    EXPECT_EQ(own->getAllianceText()->getString(), "");
    EXPECT_TRUE(shown(own, "m_numspr2")) << "the own row keeps its medal";
    EXPECT_TRUE(shown(own, "m_sprBGNode4"));
    EXPECT_FALSE(shown(own, "m_sprBGNode2")) << "and takes the own background instead of its place's";

    PlayerRankListCell* fourth = rowAt(window, 3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(shown(fourth, "m_numText"));
    EXPECT_EQ(fourth->getPlaceText()->getString(), "4");
    for (const char* medal : {"m_numspr1", "m_numspr2", "m_numspr3", "m_sprBGNode4"}) {
        EXPECT_FALSE(shown(fourth, medal)) << medal;
    }
}

TEST_F(PlayerRankListWindowTest, OnlyATapOnTheOwnRowOpensTheOwnProfile)
{
    PlayerRankListWindow* window = open(PlayerRankListWindow::kLevel);
    answer({entry("5", "Aldric"), entry(kOwnUid, "Me")}, 2);
    // No offset makes this a proper tap, so the window staying on top is due to the row and not to
    // the movement.
    press(rowAt(window, 0), {});
    EXPECT_EQ(popups().getCurrentPopupView(), window) << "another player's row does nothing";
    // One slide goes along each axis, one of them in the negative direction, to show that the sign
    // does not matter.
    for (const engine::Vec2 moved : {engine::Vec2{21, 0}, engine::Vec2{0, -21}}) {
        press(rowAt(window, 1), moved);
        EXPECT_EQ(popups().getCurrentPopupView(), window) << moved.x << "," << moved.y;
    }
    // Twenty on both axes is about 28 points in a straight line and still counts as a tap, so the
    // limit holds for each axis and not for the distance. This tap comes last because the profile
    // it opens covers the ranking.
    press(rowAt(window, 1), {20, -20});
    EXPECT_NE(dynamic_cast<RoleInfoWindow*>(popups().getCurrentPopupView()), nullptr);
}

} // namespace
} // namespace testing_popup
