// The alliance help page without a server: the order of the list and the count it keeps, helping one request and
// every request, the pushes that change the list, the bar of a request, and the page outside an alliance.
#include "../../../controller/ItemFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "controller/alliance/UnionManager.h"
#include "model/WorldData.h"
#include "view/popup/allianceWar/UnionHelpWindow.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <set>
#include <string>
#include <vector>

namespace {

// The player's uid. A request whose sender has this id is the player's own; the other senders in
// these tests, 600 and up, are fellow members.
constexpr const char* kOwn = "500";

// Fixture for the help page. The tests post dictionaries and arrays under the page's notice names
// in place of the server, then check three things that must stay in step: the page's own list, the
// help count in the shared player info, and the count notices recorded by the base fixture.
class UnionHelpTest : public testing_items::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The list area is 600 high and a row of the item layout below is 140, so four rows fit
        // whole. The tests on scrolling and on the list's top depend on this ratio.
        writeLayout("UnionHelpWindow", R"(<layout>
  <node name="m_mainNode" size="0 0"/><node name="m_infoList" at="10 100" anchor="0 0" size="620 600"/>
  <node name="m_noHelpNode" size="0 0"/>
  <node name="m_buttonNode" at="320 60" size="0 0"><RVLabel name="m_tipTxt"/>
    <button name="m_helpAll" size="200 60" on="onClickHellpAll"/><sprite name="m_sanjiaoNode"/></node>
  <node name="m_noAllianeNode" size="0 0"><RVLabel name="m_noAllianceTip"/><RVLabel name="m_noAllianceTip1"/>
    <button name="m_btnJoin" size="200 60" on="openJoinAlliance"/><RVLabel name="m_btnJoinTitle"/></node>
</layout>)");
        // The progress panel is 300 wide, which is the width of a full bar in the bar test.
        writeLayout("UnionHelpWindowItem", R"(<layout size="620 140">
  <panel name="m_bg" size="606 130"/><node name="m_picNode" size="0 0"/><node name="m_iconPlaceHolder" size="0 0"/>
  <RVLabelTTF name="m_nameLabel"/><RVLabel name="m_descTxt"/><panel name="m_progress" size="300 17"/>
  <RVLabel name="m_progressTxt"/><button name="m_helpBtn" at="530 70" size="140 56" on="onHelpClick"/>
</layout>)");
        writeFile("regional/language_en.ini", "230201=Help\n230205=Upgrade {1} to level {0}\n230204=Heal\n"
                                              "230203=Research: {0}\n");
        RegionalController::shared()->loadLanguageINI();
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.uid = kOwn;
        player.setAllianceId("70");
        // Records the count notice in notices as name and value, for example
        // "msg_alliance_help_num_change:-1".
        observe(UnionHelpWindow::kCountNotice);
    }

    // UnionManager's data is shared, so it is purged before the base fixture comes down and does
    // not carry over into the next test.
    void TearDown() override
    {
        UnionManager::purgeData();
        ItemTest::TearDown();
    }

    // Builds one help request in the form the list and new-request notices take. Numbers are
    // stored as strings too, and stats is "0" for an own request and "1" for another member's. By
    // default a request has 1 help of 5.
    static engine::Dictionary* request(const std::string& id, const std::string& sender, int now = 1, int most = 5)
    {
        engine::Dictionary* dict = engine::Dictionary::create();
        auto put = [dict](const char* key, const std::string& value) {
            dict->setObject(engine::String::create(value), key);
        };
        put("helpId", id);
        put("senderId", sender);
        put("name", "n" + id);
        put("nowcount", std::to_string(now));
        put("maxcount", std::to_string(most));
        put("qType", "6");
        put("stats", sender == kOwn ? "0" : "1");
        return dict;
    }

    static void post(const char* name, engine::Ref* object)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
    }

    /// The page open on the stack with the list of (id, sender) requests come in.
    UnionHelpWindow* open(const std::vector<std::pair<std::string, std::string>>& list)
    {
        UnionHelpWindow* window = UnionHelpWindow::create(false);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        engine::Array* requests = engine::Array::create();
        for (const auto& [id, sender] : list) {
            requests->addObject(request(id, sender));
        }
        post(UnionHelpWindow::kListNotice, requests);
        // Drops whatever opening the page and filling the list has recorded, so a test sees only
        // the notices it causes itself.
        notices.clear();
        return window;
    }

    // The ids in the page's own order, so a comparison checks both which requests are listed and
    // where they stand.
    static std::vector<std::string> ids(const UnionHelpWindow* window)
    {
        std::vector<std::string> out;
        for (const UnionHelp& help : window->getHelpList()) {
            out.push_back(help.getHelpId());
        }
        return out;
    }

    // Gives nullptr for an index the table holds no cell for, as with a row scrolled out of sight.
    // Fetch the row again after a change of the list, because a reload may put another cell at the
    // index.
    static UnionHelpWindowCell* row(UnionHelpWindow* window, unsigned index)
    {
        return dynamic_cast<UnionHelpWindowCell*>(window->getTable()->cellAtIndex(index));
    }

    static int helpCount() { return WorldData::shared()->playerInfo.alliance.helpCount; }

    // Parses the alliance requests sent so far, oldest first. The one that asks for the list on
    // opening is among them, so the first action of a test is at index 1.
    std::vector<DceAllianceOpt> allianceRequests() const
    {
        std::vector<DceAllianceOpt> out;
        for (const testing_items::Queued& q : sent()) {
            if (q.id == kMessageId<DceAllianceOpt>) {
                out.emplace_back().ParseFromString(q.body);
            }
        }
        return out;
    }
};

TEST_F(UnionHelpTest, TheListPutsOwnRequestsFirstAndCountsTheOthers)
{
    UnionHelpWindow* window = open({{"1", kOwn}, {"2", "600"}, {"3", kOwn}, {"4", "601"}});
    ASSERT_EQ(allianceRequests().size(), 1U);
    EXPECT_EQ(allianceRequests()[0].type(), AllianceOp::HelpList);
    // Own requests go to the front one by one and so end up reversed, 3 before 1, while the others
    // keep their order behind them. Only 2 and 4 can be helped, which makes the count 2.
    EXPECT_EQ(ids(window), (std::vector<std::string>{"3", "1", "2", "4"}));
    EXPECT_EQ(helpCount(), 2);
    EXPECT_TRUE(window->getHelpAllButton()->isEnabled());
    EXPECT_FALSE(window->getNoHelpNode()->isVisible());
    // Own rows: white name, no button; the others' rows have one.
    EXPECT_FALSE(row(window, 0)->getHelpButton()->isVisible());
    EXPECT_TRUE(row(window, 2)->getHelpButton()->isVisible());

    // A pushed request follows the same rule: the own one goes to the front, the other member's to
    // the end.
    post(UnionHelpWindow::kNewNotice, request("5", kOwn));
    post(UnionHelpWindow::kNewNotice, request("6", "602"));
    EXPECT_EQ(ids(window), (std::vector<std::string>{"5", "3", "1", "2", "4", "6"}));
    EXPECT_EQ(helpCount(), 2) << "the push handler counts new requests";

    // A list of only own requests, or none, leaves nothing to help.
    for (const auto& list : {std::vector<std::pair<std::string, std::string>>{{"7", kOwn}},
                             std::vector<std::pair<std::string, std::string>>{}}) {
        engine::Array* requests = engine::Array::create();
        for (const auto& [id, sender] : list) {
            requests->addObject(request(id, sender));
        }
        // Cleared on each pass, so the comparison below proves that a list reply sends exactly one
        // count notice.
        notices.clear();
        post(UnionHelpWindow::kListNotice, requests);
        EXPECT_EQ(helpCount(), 0);
        EXPECT_FALSE(window->getHelpAllButton()->isEnabled());
        // The two cases part here: a list with only an own request disables the button but is not
        // empty, so the node for no help stays hidden.
        EXPECT_EQ(window->getNoHelpNode()->isVisible(), list.empty());
        EXPECT_EQ(notices, (std::vector<std::string>{"msg_alliance_help_num_change:-1"}));
    }
}

TEST_F(UnionHelpTest, HelpingOneRequestSendsItAndTheRewardRemovesIt)
{
    UnionHelpWindow* window = open({{"1", kOwn}, {"12", "600"}, {"13", "601"}});
    // The own request 1 takes row 0, so row 1 holds request 12 from member 600.
    UnionHelpWindowCell* first = row(window, 1);
    first->getHelpButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    DceAllianceOpt sentHelp = lastSent<DceAllianceOpt>();
    EXPECT_EQ(sentHelp.type(), AllianceOp::HelpOne);
    // The request id goes out as a number, although the dictionary had it as a string; the
    // member's id stays a string.
    EXPECT_EQ(sentHelp.helpid(), 12);
    EXPECT_EQ(sentHelp.taruserid(), "600");
    EXPECT_FALSE(first->getHelpButton()->isEnabled());
    EXPECT_EQ(window->getHelpIndex(), 1);

    // A second help before the first reward; a new request arrives in front meanwhile, moving every row.
    row(window, 2)->getHelpButton()->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    // The rows are now 20, 1, 12, 13. Both waiting requests have moved down by one, so the index 1
    // remembered above now points at the own request 1. Removing by index would take out the wrong
    // one.
    post(UnionHelpWindow::kNewNotice, request("20", kOwn));
    // One request for the list and one for each of the two helps.
    EXPECT_EQ(allianceRequests().size(), 3U);
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_FALSE(row(window, i)->isWaiting()) << "a waiting row is not filled with another request, at " << i;
    }

    engine::Dictionary* reward = engine::Dictionary::create();
    // The reward holds only a value under the integer key 0 and does not name a request, so the
    // page itself has to know which ones are waiting.
    reward->setObject(engine::Integer::create(100), 0);
    post(UnionHelpWindow::kRewardNotice, reward);
    EXPECT_EQ(ids(window), (std::vector<std::string>{"20", "1"})) << "both waiting rows end on one reward";
    EXPECT_EQ(helpCount(), 0);
}

TEST_F(UnionHelpTest, HelpAllKeepsOwnRequestsAndSendsOnce)
{
    UnionHelpWindow* window = open({{"1", kOwn}, {"2", "600"}, {"3", "601"}});
    window->clickHellpAllHandle();
    const std::vector<DceAllianceOpt> requests = allianceRequests();
    // The list request from opening and a single help-all, although two members were waiting for
    // help.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].type(), AllianceOp::HelpAll);
    // The list is cut down to the own request at once, with no reply posted, and the index goes to
    // -1 because no single row is being helped.
    EXPECT_EQ(ids(window), (std::vector<std::string>{"1"}));
    EXPECT_EQ(helpCount(), 0);
    EXPECT_EQ(window->getHelpIndex(), -1);
    EXPECT_FALSE(window->getHelpAllButton()->isEnabled());
    EXPECT_EQ(notices.back(), "msg_alliance_help_num_change:-1");
}

TEST_F(UnionHelpTest, EveryRowIsOneHelpCellHighAndTheListHoldsThemAll)
{
    UnionHelpWindow* window = open({{"1", kOwn}, {"2", "600"}, {"3", "601"}});
    engine::TableView* table = window->getTable();
    EXPECT_EQ(window->cellSizeForTable(table), engine::Size(620, 140));
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(window->tableCellSizeForIndex(table, i), engine::Size(620, 140)) << "row " << i;
    }
    // Three rows of 140.
    EXPECT_FLOAT_EQ(table->getContentSize().height, 420);
}

TEST_F(UnionHelpTest, EveryChangeOfTheListShowsItFromItsTop)
{
    UnionHelpWindow* window = open({{"1", kOwn}, {"2", "600"}});
    engine::TableView* table = window->getTable();
    const float view = table->getViewSize().height;
    // Makes sure that three rows do not fill the area. A short list is the case where staying at
    // the top needs a positive offset.
    ASSERT_GT(view, 3 * 140);
    // The offset that puts the first row at the upper edge: in a view 600 high, three rows give
    // 600 - 420 = 180 and ten rows give 600 - 1400 = -800. The table is captured by reference, so
    // the lambda follows the second window opened further down.
    auto top = [&table, view] { return view - table->getContentSize().height; };
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top());
    post(UnionHelpWindow::kNewNotice, request("3", "601"));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top()) << "after a new request";
    window->clickHellpAllHandle();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top()) << "after help all";

    // A list longer than its area, scrolled to its end: the reload after one more request starts it at its top.
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 10; ++i) {
        many.emplace_back(std::to_string(10 + i), "600");
    }
    window = open(many);
    table = window->getTable();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top());
    // Offset zero shows the end of a long list, far from the top at -800, so the check after the
    // push cannot pass merely because nothing moved.
    table->setContentOffset(engine::Vec2(), false);
    post(UnionHelpWindow::kNewNotice, request("30", "601"));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, top());
}

TEST_F(UnionHelpTest, AFilledAgainRowDropsTheSqueezeOfAnEarlierDescription)
{
    // Replaces the texts with a very long one for the description that request() asks for by
    // default. It has to be loaded before the row is filled.
    writeFile("regional/language_en.ini", "230201=Help\n230204=Heal the wounded of the long siege at the eastern "
                                          "gate before the night falls\n");
    RegionalController::shared()->loadLanguageINI();
    UnionHelpWindow* window = open({{"1", "600"}});
    UnionHelpWindowCell* wide = row(window, 0);
    ASSERT_NE(wide, nullptr);
    // Fatal on purpose: without a squeeze in the first row, the scale of 1 at the end would prove
    // nothing.
    ASSERT_LT(wide->getDescText()->getScaleX(), 1.0F) << "the long description is squeezed to 380 points";

    // The list comes again with a short description in the same place.
    engine::Array* requests = engine::Array::create();
    engine::Dictionary* shortOne = request("2", "601");
    // Overwrites the default type, and the row then shows the short text "type3".
    shortOne->setObject(engine::String::create("3"), "qType");
    requests->addObject(shortOne);
    post(UnionHelpWindow::kListNotice, requests);
    UnionHelpWindowCell* narrow = row(window, 0);
    ASSERT_NE(narrow, nullptr);
    // The same cell object must come back, because only a reused cell can still carry the scale of
    // its earlier text.
    EXPECT_EQ(narrow, wide) << "an idle row given back is filled again";
    EXPECT_EQ(narrow->getDescText()->getString(), "type3");
    EXPECT_FLOAT_EQ(narrow->getDescText()->getScaleX(), 1.0F);
}

TEST_F(UnionHelpTest, ScrollingALongListKeepsOnlyTheRowsInSight)
{
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 60; ++i) {
        many.emplace_back(std::to_string(100 + i), "600");
    }
    UnionHelpWindow* window = open(many);
    engine::TableView* table = window->getTable();
    // The offset that shows the top of the list: 600 - 60 * 140 = -7800 for a view 600 high.
    // Offset 0 shows its end.
    const float lowest = table->getViewSize().height - table->getContentSize().height;
    // 600 / 140 cuts down to 4 whole rows, and two more allow for rows partly visible at the
    // edges, which gives 6.
    const auto inSight = static_cast<size_t>(table->getViewSize().height / HELP_CELL_SIZE.height) + 2;
    std::set<const UnionHelpWindowCell*> rows;
    for (int pass = 0; pass < 6; ++pass) {
        for (int step = 0; step <= 40; ++step) {
            // Even passes run from the top to the end and odd ones back again, so the position
            // does not jump between passes.
            const float t = static_cast<float>(pass % 2 == 0 ? step : 40 - step) / 40;
            table->setContentOffset(engine::Vec2(0, lowest * (1 - t)), false);
            for (unsigned i = 0; i < many.size(); ++i) {
                // Rows out of sight give nullptr and are skipped. The set keeps distinct cell
                // objects, so its size tells how many were used over the whole scroll.
                if (const UnionHelpWindowCell* shown = row(window, i)) {
                    rows.insert(shown);
                }
            }
        }
    }
    EXPECT_LE(rows.size(), inSight + 1) << "six scrolls through sixty requests";
}

TEST_F(UnionHelpTest, AHelpCountUpdateMovesTheBarOrEndsAnothersRequest)
{
    UnionHelpWindow* window = open({{"1", kOwn}, {"2", "600"}});
    // This notice spells its key "nowCount", unlike the "nowcount" of a full request.
    auto update = [](const std::string& id, int now) {
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(id), "helpId");
        dict->setObject(engine::String::create(std::to_string(now)), "nowCount");
        post(UnionHelpWindow::kCountOfOneNotice, dict);
    };
    update("2", 3);
    EXPECT_EQ(window->getHelpList()[1].getCurrentHelp(), 3);
    // Both requests reach their maximum of 5. The other member's leaves the list; the own one
    // stays, and its count also remains at 1.
    update("1", 5);
    update("2", 5);
    EXPECT_EQ(ids(window), (std::vector<std::string>{"1"})) << "an own request at its maximum stays";
    EXPECT_EQ(window->getHelpList()[0].getCurrentHelp(), 1);
    // An update without an id or a count must leave the list as it is.
    post(UnionHelpWindow::kCountOfOneNotice, engine::Dictionary::create());
    EXPECT_EQ(ids(window), (std::vector<std::string>{"1"}));
}

TEST_F(UnionHelpTest, TheBarFollowsTheHelpsAndToleratesNoMaximum)
{
    struct Case {
        int now;
        int most;
        float width;
        bool shown;
    };
    // The width is 300 * now / most, kept between 0 and 300: 3 of 10 gives 90, and 12 of 10 stops
    // at 300. With no maximum, a positive count fills the bar and zero leaves it empty. A bar
    // without width is hidden.
    const Case cases[] = {{0, 10, 0, false}, {3, 10, 90, true}, {12, 10, 300, true},
                          {2, 0, 300, true}, {0, 0, 0, false},  {-1, 5, 0, false}};
    // One cell serves all the cases, so a bar hidden by 0 of 10 has to show again for 3 of 10.
    UnionHelpWindowCell* cell = UnionHelpWindowCell::create();
    ASSERT_NE(cell, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << "/" << c.most);
        UnionHelp help;
        help.setCurrentHelp(c.now);
        help.setAmount(c.most);
        cell->bind(&help);
        EXPECT_FLOAT_EQ(cell->getProgressBar()->getContentSize().width, c.width);
        EXPECT_EQ(cell->getProgressBar()->isVisible(), c.shown);
    }
}

TEST_F(UnionHelpTest, OutsideAnAllianceThePageInvitesAndAsksNothing)
{
    // Overrides the alliance id that SetUp gave; this has to happen before the page is created.
    WorldData::shared()->playerInfo.setAllianceId("");
    UnionHelpWindow* window = UnionHelpWindow::create(true);
    ASSERT_NE(window, nullptr);
    popups().addPopupInView(window, true, false, false);
    EXPECT_TRUE(allianceRequests().empty());
    // A list arriving regardless must not be taken in, even though it holds a request that could
    // be helped.
    engine::Array* requests = engine::Array::create();
    requests->addObject(request("2", "600"));
    post(UnionHelpWindow::kListNotice, requests);
    EXPECT_TRUE(window->getHelpList().empty());
    EXPECT_FALSE(window->getHelpAllButton()->isEnabled());
}

} // namespace
