// The search page on the built layouts: the grid's rows and its status row, the pages a pull past the end asks for,
// the too short and the repeated search, refused and odd replies; the found player's panel; and the found alliance's
// page with its action bar, its answers, a refusal that never answers, and its comment board.
#include "../RequestFixture.h"

#include "event/DataManager.h"
#include "model/PlayerDataInfo.h"
#include "model/PlayerRankDataInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/chat/ChatWindow.h"
#include "view/popup/player/SearchResultWindows.h"
#include "view/popup/player/SearchWindow.h"
#include "view/popup/tips/CommonFlyingHint.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/support/GLFixture.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

#include "DceAllianceOpt.pb.h"
#include "DseAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_popup {
namespace {

template <class T>
T* named(engine::Node* root, std::string_view name)
{
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        if (auto* found = dynamic_cast<T*>(root)) {
            return found;
        }
    }
    for (engine::Node* child : root->getChildren()) {
        if (T* found = named<T>(child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Dictionary* reply(int page, const std::string& key, int total, int count, int first = 0)
{
    auto* answer = engine::Dictionary::create();
    answer->setObject(engine::String::create(std::to_string(page)), "page");
    answer->setObject(engine::String::create(key), "key");
    answer->setObject(engine::String::create(std::to_string(total)), "total");
    answer->setObject(engine::String::create("50"), "max");
    auto* list = engine::Array::create();
    for (int i = 0; i < count; ++i) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(std::to_string(3000 + first + i)), "uid");
        entry->setObject(engine::String::create("Lord " + std::to_string(first + i)), "name");
        entry->setObject(engine::String::create(std::to_string(100 + first + i)), "alliancename");
        list->addObject(entry);
    }
    answer->setObject(list, "list");
    return answer;
}

/// A server reply to the search, handed over as the connection does.
void deliver(const DseAllianceOpt& message, int index)
{
    std::string body = message.SerializePartialAsString();
    DataManager::HandleMessage(kMessageId<DseAllianceOpt>, index, static_cast<unsigned int>(body.size() + 6), body);
}

/// A player search reply of `count` players from `first` on, of `matches` in all.
DseAllianceOpt playersFound(int count, int matches, int first = 0)
{
    DseAllianceOpt message;
    message.set_type(AllianceOp::SearchPlayers);
    message.set_totalcnt(matches);
    for (int i = 0; i < count; ++i) {
        ExLiteUser& user = *message.add_liteuser();
        user.set_userid(std::to_string(4000 + first + i));
        user.set_nickname("Lorn " + std::to_string(first + i));
    }
    return message;
}

class SearchWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        RegionalController::shared()->loadLanguageINI();
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.uid = "1001";
        player.serverId = 3;
        player.viewServerId = 3;
    }

    void TearDown() override
    {
        popups().removeAllPopupView();
        RequestTest::TearDown();
        // The director has let go of the view by now.
        m_screen.reset();
    }

    void useScreen(int height)
    {
        auto screen = std::make_unique<engine::test::OffscreenView>(640, height);
        ASSERT_TRUE(screen->isReady());
        engine::Director::getInstance().setOpenGLView(screen.get());
        m_screen = std::move(screen);
    }

    std::unique_ptr<engine::test::OffscreenView> m_screen;

    SearchWindow* openSearch()
    {
        SearchWindow* window = SearchWindow::create();
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        return window;
    }

    static int32_t stateAt(SearchWindow* window, unsigned index)
    {
        auto* cell = dynamic_cast<SearchInfoCell*>(window->gridAtIndex(window->getGrid(), index));
        return cell ? cell->getState() : -1;
    }

    /// The cells that the grid shows in its row of that index, left to right.
    static std::vector<SearchInfoCell*> shownCells(SearchWindow* window, unsigned row)
    {
        std::vector<SearchInfoCell*> cells;
        if (engine::TableViewCell* shown = window->getGrid()->cellAtIndex(row)) {
            for (engine::Node* child : shown->getChildren()) {
                if (auto* cell = dynamic_cast<SearchInfoCell*>(child)) {
                    cells.push_back(cell);
                }
            }
        }
        return cells;
    }

    static std::string tipAt(SearchWindow* window, unsigned index)
    {
        auto* cell = dynamic_cast<SearchInfoCell*>(window->gridAtIndex(window->getGrid(), index));
        return cell && cell->getTipLabel() ? cell->getTipLabel()->getString() : "<no cell>";
    }

    static std::vector<DceAllianceOpt> searches()
    {
        std::vector<DceAllianceOpt> found;
        for (const DceAllianceOpt& request : sent<DceAllianceOpt>()) {
            if (request.type() == AllianceOp::SearchPlayers || request.type() == AllianceOp::Search) {
                found.push_back(request);
            }
        }
        return found;
    }

    UnionInfo* alliance(int recruit, int serverId = 3)
    {
        auto* record = new UnionInfo();
        record->autorelease();
        record->allianceId = "78";
        record->name = "Iron Wardens";
        record->abbr = "IRW";
        record->recruit = recruit;
        record->serverId = serverId;
        return record;
    }

    SearchAllianceDataWindow* openAlliance(UnionInfo* record)
    {
        SearchAllianceDataWindow* window = SearchAllianceDataWindow::create(record);
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        run(0.1F);
        return window;
    }

    static bool shown(engine::Node* window, std::string_view name)
    {
        auto* node = named<engine::Node>(window, name);
        return node && node->isVisible();
    }
};

TEST_F(SearchWindowsTest, TheGridEndsInAStatusRowAndAPullAsksForTheNextPage)
{
    SearchWindow* window = openSearch();
    EXPECT_EQ(stateAt(window, 0), SearchInfoCell::kTooShort) << "nothing searched yet";

    window->getEditBox()->setText("Lor");
    window->onClickSearchIcon();
    const auto asked = searches();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].type(), AllianceOp::SearchPlayers);
    EXPECT_EQ(asked[0].searchkey(), "Lor");
    EXPECT_EQ(asked[0].page(), 1);
    EXPECT_TRUE(window->isLoading());

    // Five of twelve: three rows and the status row; the place beside the fifth stays empty.
    window->getSearchPlayerData(reply(1, "Lor", 12, 5));
    EXPECT_FALSE(window->isLoading());
    EXPECT_EQ(window->numberOfCellsInTableView(window->getGrid()), 4U);
    EXPECT_EQ(stateAt(window, 4), SearchInfoCell::kResult);
    EXPECT_EQ(stateAt(window, 5), -1);
    EXPECT_EQ(stateAt(window, 6), SearchInfoCell::kMore);
    EXPECT_EQ(window->getFirstPage(SearchWindow::kPlayerTab), 5U);

    // A pull past the end asks for page 5 / 5 + 1.
    clearSent();
    window->getGrid()->setContentOffset({0, 40}, false);
    window->onTouchEnded(nullptr, nullptr);
    run(0.1F);
    // Pulled again while that page is out: nothing more is asked.
    window->getGrid()->setContentOffset({0, 40}, false);
    window->onTouchEnded(nullptr, nullptr);
    run(0.1F);
    ASSERT_EQ(searches().size(), 1U);
    EXPECT_EQ(searches()[0].page(), 2);
    window->getSearchPlayerData(reply(2, "Lor", 12, 1, 5));
    EXPECT_EQ(window->resultCount(SearchWindow::kPlayerTab), 6U);
    EXPECT_EQ(stateAt(window, 6), SearchInfoCell::kMore) << "six results: the status row starts the next row";

    // The same text again only redraws.
    clearSent();
    window->onClickSearchIcon();
    EXPECT_TRUE(searches().empty());
}

TEST_F(SearchWindowsTest, APageLostWithItsLinkLetsThePullAskAgain)
{
    SearchWindow* window = openSearch();
    window->getEditBox()->setText("Lor");
    window->onClickSearchIcon();
    window->getSearchPlayerData(reply(1, "Lor", 12, 5));
    clearSent();
    auto pull = [&] {
        window->getGrid()->setContentOffset({0, 40}, false);
        window->onTouchEnded(nullptr, nullptr);
        run(0.1F);
    };
    pull();
    pull();
    ASSERT_EQ(searches().size(), 1U) << "one request while it is out";
    ASSERT_TRUE(window->isAwaitingAnswer());
    // The link drops and comes back: the request went with it, and its answer will never come.
    NetManager::getInstance()->ReConnect();
    EXPECT_FALSE(window->isAwaitingAnswer());
    pull();
    const auto asked = searches();
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[1].page(), 2) << "the same page again";
    pull();
    EXPECT_EQ(searches().size(), 2U) << "and again one at a time";
}

TEST_F(SearchWindowsTest, TheStatusRowTellsAllLoadedTheLimitNothingAndTooShort)
{
    SearchWindow* window = openSearch();
    window->onClickAllianceIcon();
    window->getSearchAllianceData(reply(1, "Iro", 20, 20));
    EXPECT_EQ(stateAt(window, 20), SearchInfoCell::kAll);
    EXPECT_EQ(tipAt(window, 20), langText("113912"));
    EXPECT_EQ(tipAt(window, 0), "") << "a result says nothing in the status line";

    auto* limited = reply(1, "Irw", 35, 20);
    limited->setObject(engine::String::create("20"), "max");
    window->getSearchAllianceData(limited);
    EXPECT_EQ(stateAt(window, 20), SearchInfoCell::kLimit);
    EXPECT_EQ(tipAt(window, 20), langText("113999")) << "the alliances' own limit text";

    window->getSearchAllianceData(reply(1, "Zzz", 0, 0));
    EXPECT_EQ(stateAt(window, 0), SearchInfoCell::kNothing);
    EXPECT_EQ(tipAt(window, 0), langText("113998"));

    // A text too short empties this tab alone and says why.
    window->onClickPlayerIcon();
    window->getSearchPlayerData(reply(1, "Lor", 3, 3));
    window->onClickAllianceIcon();
    clearSent();
    window->getEditBox()->setText("ab");
    window->onClickSearchIcon();
    EXPECT_TRUE(searches().empty());
    EXPECT_EQ(stateAt(window, 0), SearchInfoCell::kTooShort);
    EXPECT_EQ(tipAt(window, 0), RegionalController::shared()->getLangForKey1("113997", "3"));
    EXPECT_NE(dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()), nullptr);
    EXPECT_EQ(window->resultCount(SearchWindow::kPlayerTab), 3U);
    EXPECT_EQ(window->getLastText(SearchWindow::kPlayerTab), "Lor");
}

TEST_F(SearchWindowsTest, ANewSearchLetsGoOfTheResultsOnShow)
{
    for (const int tab : {SearchWindow::kPlayerTab, SearchWindow::kAllianceTab}) {
        popups().removeAllPopupView();
        SearchWindow* window = openSearch();
        if (tab == SearchWindow::kAllianceTab) {
            window->onClickAllianceIcon();
            window->getSearchAllianceData(reply(1, "Lor", 2, 2));
        } else {
            window->getSearchPlayerData(reply(1, "Lor", 2, 2));
        }
        const std::vector<SearchInfoCell*> first = shownCells(window, 0);
        ASSERT_FALSE(first.empty()) << tab;
        engine::Node* area =
            named<engine::Node>(first[0], tab == SearchWindow::kAllianceTab ? "m_clickNode" : "m_clickNode1");
        ASSERT_NE(area, nullptr);
        const engine::Size size = area->getContentSize();
        const engine::Vec2 at = area->convertToWorldSpace({size.width / 2, size.height / 2});
        // The first result takes a touch there; a drift lets it go without opening anything.
        engine::Touch probe(9, at);
        ASSERT_TRUE(first[0]->onTouchBegan(&probe, nullptr)) << tab;
        probe.moveTo({at.x + 20, at.y});
        first[0]->onTouchEnded(&probe, nullptr);
        EXPECT_EQ(popups().getCurrentPopupView(), window) << "a drift opens nothing: " << tab;

        window->getEditBox()->setText("Xyz");
        window->onClickSearchIcon();
        ASSERT_EQ(window->resultCount(tab), 0U);
        const std::vector<SearchInfoCell*> shown = shownCells(window, 0);
        ASSERT_FALSE(shown.empty()) << tab;
        EXPECT_EQ(shown[0]->getState(), SearchInfoCell::kNothing) << "the grid is drawn afresh: " << tab;

        // A tap where the old result stood, while the search is out, opens nothing.
        tap(at);
        run(0.1F);
        EXPECT_EQ(popups().getCurrentPopupView(), window) << tab;
    }
}

TEST_F(SearchWindowsTest, AFoundAlliancesLanguageLineIsTheTextOfItsLanguageKey)
{
    SearchWindow* window = openSearch();
    window->onClickAllianceIcon();
    auto* found = reply(1, "Iro", 2, 0);
    auto* list = engine::Array::create();
    for (const char* code : {"de", "zh_CN"}) {
        auto* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create("78"), "uid");
        entry->setObject(engine::String::create("Iron Wardens"), "alliancename");
        entry->setObject(engine::String::create(code), "language");
        list->addObject(entry);
    }
    found->setObject(list, "list");
    window->getSearchAllianceData(found);
    const char* codes[] = {"de", "zh_CN"};
    for (unsigned row = 0; row < 2; ++row) {
        const std::vector<SearchInfoCell*> cells = shownCells(window, row);
        ASSERT_EQ(cells.size(), 1U) << row;
        auto* language = named<RVLabel>(cells[0], "m_alliLanLabel");
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->getString(), langText(codes[row]));
        EXPECT_NE(language->getString(), codes[row]) << "the language tables name the code";
    }
}

TEST_F(SearchWindowsTest, ServerRepliesPageThePlayersAndKeepEachTabsOwnRequest)
{
    SearchWindow* window = openSearch();
    NetManager* net = NetManager::getInstance();
    window->getEditBox()->setText("Lor");
    const int firstPage = net->getNextSequence();
    window->onClickSearchIcon();

    // An alliance search sent meanwhile must not take over the player reply's text or page.
    window->onClickAllianceIcon();
    window->getEditBox()->setText("Iro");
    window->onClickSearchIcon();
    window->onClickPlayerIcon();

    deliver(playersFound(8, 12), firstPage);
    EXPECT_FALSE(window->isLoading());
    EXPECT_EQ(window->getLastText(SearchWindow::kPlayerTab), "Lor");
    EXPECT_EQ(window->getTotal(SearchWindow::kPlayerTab), 12U) << "all matches, not the size of the page";
    EXPECT_EQ(window->getMax(SearchWindow::kPlayerTab), 12U);
    EXPECT_EQ(window->getFirstPage(SearchWindow::kPlayerTab), 8U);
    EXPECT_EQ(stateAt(window, 8), SearchInfoCell::kMore);

    clearSent();
    const int secondPage = net->getNextSequence();
    window->getGrid()->setContentOffset({0, 40}, false);
    window->onTouchEnded(nullptr, nullptr);
    run(0.1F);
    ASSERT_EQ(searches().size(), 1U);
    EXPECT_EQ(searches()[0].page(), 2);
    EXPECT_EQ(searches()[0].searchkey(), "Lor");
    deliver(playersFound(4, 12, 8), secondPage);
    EXPECT_EQ(window->resultCount(SearchWindow::kPlayerTab), 12U);
    EXPECT_EQ(stateAt(window, 12), SearchInfoCell::kAll);
    EXPECT_EQ(window->getPlayers()[11].uid, "4011");
}

TEST_F(SearchWindowsTest, ARefusedServerReplyEndsTheWaitOnEitherTabAndSaysWhyOnce)
{
    // The alliance reply's common check flies up the text of a code from 1 to 9999 as its error tip, and the window
    // then adds no hint of its own. For any other code the window's own fly-up hint gives the code's text.
    engine::Node* hintLevel = level(scene_level::kHint);
    const auto hints = [hintLevel] {
        std::vector<CommonFlyingHint*> shown;
        for (engine::Node* child : hintLevel->getChildren()) {
            if (auto* hint = dynamic_cast<CommonFlyingHint*>(child)) {
                shown.push_back(hint);
            }
        }
        return shown;
    };
    const auto errorTips = [this] { return dynamic_cast<YesNoPanel*>(popups().getCurrentPopupView()) ? 1 : 0; };
    const auto check = [&](int code, bool common, const char* tab) {
        const auto shown = hints();
        EXPECT_EQ(errorTips(), common ? 1 : 0) << tab << code;
        ASSERT_EQ(shown.size(), common ? 0U : 1U) << tab << code;
        if (!common) {
            ASSERT_TRUE(shown[0]->getTitleText() && shown[0]->getContentText()) << tab << code;
            EXPECT_EQ(shown[0]->getTitleText()->getString(), "") << tab << code;
            EXPECT_EQ(shown[0]->getContentText()->getString(), langText(std::to_string(code))) << tab << code;
        }
    };
    for (const auto& [code, common] :
         {std::pair{4, true}, std::pair{9999, true}, std::pair{10000, false}, std::pair{-1, false}}) {
        popups().removeAllPopupView();
        hintLevel->removeAllChildren();
        SearchWindow* window = openSearch();
        NetManager* net = NetManager::getInstance();
        window->getSearchPlayerData(reply(1, "Lor", 12, 5));
        window->getEditBox()->setText("Lorn");
        const int asked = net->getNextSequence();
        window->onClickSearchIcon();
        ASSERT_TRUE(window->isLoading());
        DseAllianceOpt refused;
        refused.set_type(AllianceOp::SearchPlayers);
        refused.set_ret(code);
        deliver(refused, asked);
        EXPECT_FALSE(window->isLoading()) << code << ": the player search answers its refusal";
        EXPECT_EQ(window->getLastText(SearchWindow::kPlayerTab), "Lor") << code;
        check(code, common, "players ");

        popups().removeAllPopupView();
        hintLevel->removeAllChildren();
        window = openSearch();
        window->onClickAllianceIcon();
        window->getEditBox()->setText("Iro");
        window->onClickSearchIcon();
        ASSERT_TRUE(window->isLoading());
        refused.set_type(AllianceOp::Search);
        deliver(refused, 0);
        EXPECT_FALSE(window->isLoading()) << code << ": the alliance search answers its refusal";
        EXPECT_EQ(window->resultCount(SearchWindow::kAllianceTab), 0U) << code;
        check(code, common, "alliances ");
    }

    // A result code of 0 is no refusal on the wire; a reply that still names code 0 is told by the window.
    auto* zero = engine::Dictionary::create();
    zero->setObject(engine::String::create("0"), "errorCode");
    popups().removeAllPopupView();
    hintLevel->removeAllChildren();
    SearchWindow* window = openSearch();
    window->getEditBox()->setText("Lorn");
    const int asked = NetManager::getInstance()->getNextSequence();
    window->onClickSearchIcon();
    NetManager::getInstance()->executeCallbackFunc(asked, zero);
    EXPECT_FALSE(window->isLoading());
    check(0, false, "players ");
    hintLevel->removeAllChildren();
    window->onClickAllianceIcon();
    window->getEditBox()->setText("Iro");
    window->onClickSearchIcon();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("JOINALLIANCE_UPDATEALLIANCE",
                                                                                         zero);
    EXPECT_FALSE(window->isLoading());
    check(0, false, "alliances ");
}

TEST_F(SearchWindowsTest, ARefusedOrOddReplyChangesNoResults)
{
    SearchWindow* window = openSearch();
    window->getSearchPlayerData(reply(1, "Lor", 12, 5));
    auto* refused = engine::Dictionary::create();
    refused->setObject(engine::String::create("E100011"), "errorCode");
    window->getSearchPlayerData(refused);
    EXPECT_EQ(window->resultCount(SearchWindow::kPlayerTab), 5U);

    // A negative total or limit counts as none, not as endless more.
    auto* negative = reply(1, "Neg", -4, 0);
    negative->setObject(engine::String::create("-1"), "max");
    window->getSearchPlayerData(negative);
    EXPECT_EQ(window->getTotal(SearchWindow::kPlayerTab), 0U);
    EXPECT_EQ(stateAt(window, 0), SearchInfoCell::kNothing);

    // A first page without a list holds no results.
    auto* bare = engine::Dictionary::create();
    bare->setObject(engine::String::create("1"), "page");
    bare->setObject(engine::String::create("Bare"), "key");
    bare->setObject(engine::String::create("3"), "total");
    window->getSearchPlayerData(bare);
    EXPECT_EQ(window->resultCount(SearchWindow::kPlayerTab), 0U);
}

TEST_F(SearchWindowsTest, TheFoundPlayersPanelKeepsItsOwnCopyOfTheResult)
{
    auto* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create("2002"), "uid");
    entry->setObject(engine::String::create("Brannoc"), "name");
    auto* result = new PlayerSeekInfo(entry);
    SearchPlayerDataBtnWindow* panel = SearchPlayerDataBtnWindow::create(*result);
    result->release();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getUid(), "2002");
    popups().addPopupView(panel, false, true, nullptr);
    run(0.1F);
    EXPECT_EQ(named<engine::ControlButton>(panel, "m_viewBtn")->getTitleForState(engine::ControlState::Normal),
              RegionalController::shared()->getLangForKey("120012"));
}

TEST_F(SearchWindowsTest, TheActionBarFollowsTheApplicationAndTheServer)
{
    const struct {
        int recruit;
        int serverId;
        int homeServer;
        const char* shownButton;
    } cases[] = {
        {1, 3, 3, "m_joinAlliance"},
        {0, 3, 3, "m_applyBtn"},
        {1, 3, 4, nullptr},
        {0, 5, 3, nullptr},
    };
    for (const auto& c : cases) {
        popups().removeAllPopupView();
        WorldData::shared()->playerInfo.viewServerId = c.homeServer;
        SearchAllianceDataWindow* window = openAlliance(alliance(c.recruit, c.serverId));
        for (const char* button : {"m_joinAlliance", "m_applyBtn", "m_rovkeBtn"}) {
            EXPECT_EQ(shown(window, button), c.shownButton && std::string_view(button) == c.shownButton)
                << button << " recruit " << c.recruit << " server " << c.serverId;
        }
        EXPECT_EQ(named<engine::ControlButton>(window, "m_btnMember")->isEnabled(), c.serverId == 3);
    }
}

TEST_F(SearchWindowsTest, AnApplicationBecomesARevokeAndARefusalKeepsTheButtonDisabled)
{
    SearchAllianceDataWindow* window = openAlliance(alliance(0));
    window->applyForAlliacne();
    const auto applied = sent<DceAllianceOpt>();
    ASSERT_EQ(applied.size(), 1U);
    EXPECT_EQ(applied[0].type(), AllianceOp::Join);
    EXPECT_EQ(applied[0].allianceid(), 78);
    auto* apply = named<engine::ControlButton>(window, "m_applyBtn");
    EXPECT_FALSE(apply->isEnabled());

    // The server refused and posted nothing: the button stays disabled while the page shows, and its answer is
    // still awaited.
    run(120);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(shown(window, "m_applyBtn"));

    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("ALLIANCE_APPLY_APPLY");
    EXPECT_FALSE(shown(window, "m_applyBtn"));
    EXPECT_TRUE(shown(window, "m_rovkeBtn"));
    EXPECT_TRUE(window->getAlliance()->applied);

    window->revokSearchAlliacne();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("ALLIANCE_APPLY_REVOKE");
    EXPECT_FALSE(shown(window, "m_rovkeBtn"));
    EXPECT_TRUE(shown(window, "m_applyBtn"));
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_FALSE(window->getAlliance()->applied);
}

TEST_F(SearchWindowsTest, TheAlliancePageNamesItsLanguageByTheCodesOwnText)
{
    const std::pair<std::string, std::string> cases[] = {{"fr", "fr"}, {"", "110804"}};
    for (const auto& [code, key] : cases) {
        UnionInfo* record = alliance(0);
        record->language = code;
        SearchAllianceDataWindow* window = openAlliance(record);
        auto* line = named<RVLabel>(window, "m_language");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), langText(key)) << "code \"" << code << "\"";
        popups().removeAllPopupView();
    }
}

TEST_F(SearchWindowsTest, TheCommentBoardIsAskedForUnlessItIsTheOwnAlliance)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    SearchAllianceDataWindow* window = openAlliance(alliance(1));
    window->onAllianceComClick();
    const auto asked = sent<DceAllianceOpt>();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].type(), AllianceOp::MayComment);
    EXPECT_TRUE(window->isWaitingForComment());
    auto* closed = engine::Dictionary::create();
    closed->setObject(engine::String::create("0"), "enable");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("CHECK_ALLIANCE_MSG", closed);
    EXPECT_FALSE(window->isWaitingForComment());
    EXPECT_EQ(dynamic_cast<ChatWindow*>(popups().getCurrentPopupView()), nullptr);

    // A check that never answers keeps its panel while the page shows; leaving the page takes it away (below).
    window->onAllianceComClick();
    run(120);
    EXPECT_TRUE(window->isWaitingForComment());

    // The own alliance's board opens at once.
    own.setAllianceId("78");
    own.alliance.allianceId = "78";
    clearSent();
    window->onAllianceComClick();
    EXPECT_TRUE(sent<DceAllianceOpt>().empty());
    EXPECT_NE(dynamic_cast<ChatWindow*>(popups().getCurrentPopupView()), nullptr);

    const engine::RefPtr<SearchAllianceDataWindow> held(window);
    popups().removeAllPopupView();
    EXPECT_FALSE(held->isWaitingForComment());
}

TEST_F(SearchWindowsTest, TheIntroductionListGrowsByTheScreensGainAndTheBarsRoomAndItsFrameHoldsIt)
{
    PlayerDataInfo& own = WorldData::shared()->playerInfo;
    // The page's background reaches from the foot of the screen to the title frame, 75 points below the top: from
    // its laid-out 713 points it gains 64 on the smallest screen and 348 on one of 1136.
    for (const auto& [height, gained] : {std::pair{852, 64}, std::pair{1136, 348}}) {
        for (const bool member : {false, true}) {
            SCOPED_TRACE(testing::Message() << height << (member ? " member" : " without alliance"));
            popups().removeAllPopupView();
            useScreen(height);
            own.setAllianceId(member ? "90" : "");
            SearchAllianceDataWindow* window = openAlliance(alliance(1));
            auto* list = named<engine::Node>(window, "m_funList");
            ASSERT_NE(list, nullptr);
            // A member has no action bar: its room goes to the list as well.
            const float grown = static_cast<float>(gained) + (member ? 100.0F : 0.0F);
            EXPECT_FLOAT_EQ(list->getContentSize().height, 288 + grown);
            EXPECT_FLOAT_EQ(list->getPositionY(), 176 - grown);
            // The list alone changes: what it holds keeps its own size.
            for (engine::Node* child : list->getChildren()) {
                if (auto* scroll = dynamic_cast<engine::ScrollView*>(child)) {
                    EXPECT_FLOAT_EQ(scroll->getViewSize().height, 288 + grown);
                } else {
                    EXPECT_EQ(dynamic_cast<engine::Scale9Sprite*>(child), nullptr) << "no frame inside the list";
                }
            }
            auto* frame = named<engine::Scale9Sprite>(window, "introFrame");
            ASSERT_NE(frame, nullptr);
            const engine::Vec2 low = list->convertToWorldSpace({0, 0});
            const engine::Vec2 high =
                list->convertToWorldSpace({list->getContentSize().width, list->getContentSize().height});
            const engine::Vec2 frameLow = frame->convertToWorldSpace({0, 0});
            const engine::Size framed = frame->getContentSize();
            EXPECT_LE(frameLow.x, low.x);
            EXPECT_LE(frameLow.y, low.y);
            EXPECT_GE(frameLow.x + framed.width, high.x);
            EXPECT_GE(frameLow.y + framed.height, high.y);
            EXPECT_LE(frameLow.y + framed.height - high.y, 10) << "the frame ends just above the list";
        }
    }
    own.setAllianceId("");
}

TEST_F(SearchWindowsTest, ASearchLostWithItsLinkTakesItsSpinnerAndItsWaitingMarkAway)
{
    SearchWindow* window = openSearch();
    window->getEditBox()->setText("Lor");
    window->onClickSearchIcon();
    ASSERT_TRUE(window->isLoading());
    ASSERT_TRUE(window->isWaitingShown());
    // The link drops and comes back: the search went with it, and its answer will never come.
    NetManager::getInstance()->ReConnect();
    run(0.1F);
    EXPECT_FALSE(window->isLoading());
    EXPECT_FALSE(window->isWaitingShown());
    // The search button asks again, and waits again.
    clearSent();
    window->onClickSearchIcon();
    EXPECT_EQ(searches().size(), 1U);
    EXPECT_TRUE(window->isLoading());
    run(0.1F);
    EXPECT_TRUE(window->isLoading()) << "a search out on the new link keeps its spinner";
}

} // namespace
} // namespace testing_popup
