// The kingdom's management page without a server: the officers' request on entry, the king's bar, the reply filling
// the king's area and the posts (holders, vacancies, cut names), the one reply per entry, the new name and banner,
// and the posts' holder lines and cool-downs.
#include "../RequestFixture.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/QuickPositioningController.h"
#include "controller/world/WorldNewManager.h"
#include "model/OfficeDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/kingdom/CheckCountryWindow.h"
#include "view/popup/kingdom/bossCountryWindow.h"
#include "view/popup/kingdom/countryOfficalCell.h"
#include "view/popup/kingdom/countryRemoveAppointWindow.h"

#include "DceWorldOpt.pb.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace {

using testing_popup::RequestTest;

// Builds the kingdom page, its post cells, the office detail and another kingdom's overview
// directly, then reads back their labels, positions and visibility. The page tests run in one
// order: SetUp loads the seventeen rows, open() stores the player's own office and puts a page on
// the popup stack, reply() turns Holder rows into the server's dictionary, and post() hands it
// over as a notification. A Holder with an empty uid stands for a vacant post, and secondsAgo
// counts back from the world time. World data, the popup stack and the notification manager are
// shared objects, so a test must set them before it creates the window that reads them.
struct Holder {
    int office;
    std::string uid;
    std::string name;
    std::string abbr;
    int secondsAgo;
    bool flag = false;
};

// Adds to the request fixture a kingdom with known posts and the helpers to open its page, answer
// it and pick a cell. The helpers rely on the ids and the cool-down that SetUp loads, so a change
// there moves the expected indexes and times in the tests below.
class KingdomWindowsTest : public RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        // Both ids are 4, so the kingdom on view is the player's own. The overview test later
        // changes viewServerId alone to 12 to make the two differ.
        WorldData::shared()->playerInfo.viewServerId = 4;
        WorldData::shared()->playerInfo.serverId = 4;
        // The king, eight officers and eight servants, with an hour's cool-down.
        std::string rows = "<Group name=\"appoint\">";
        // The end is inclusive: 1800 is the king, 1801 to 1808 are the officers and 1809 to 1816
        // the servants, 17 rows in all. The 3600 in office_cd is the hour that the countdown
        // checks subtract from.
        for (int id = 1800; id <= 1816; ++id) {
            rows += "<row id=\"" + std::to_string(id) + "\" office_name=\"180301\" office_cd=\"3600\"" +
                    " office_icon=\"office_king.png\" welfare_show1=\"180331\" welfare_num1=\"5\"/>";
        }
        loadTable(rows + "</Group>");
    }

    // Opens the page as the holder of the given office: "1800" is the king, "1803" an officer and
    // "0" matches no row. The result is the page on the popup stack, ready for a reply.
    bossCountryWindow* open(const std::string& office)
    {
        // Written before the page is created, because the king's bar and the cells' king view are
        // expected to follow from it without a further call.
        WorldData::shared()->playerInfo.officer = office;
        bossCountryWindow* window = bossCountryWindow::create();
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // a pointer. A failed creation is therefore recorded while the function runs on.
        EXPECT_NE(window, nullptr);
        popups().addPopupInView(window, true, false, false);
        return window;
    }

    // Builds the answer in the shape the page and the overview read, with numbers and times
    // written as text. The head always names server 4 and Duskmere; kingName fills kingdomName and
    // is empty unless a test gives one.
    static engine::Dictionary* reply(const std::vector<Holder>& holders, const std::string& kingName = "")
    {
        auto set = [](engine::Dictionary* d, const char* key, const std::string& value) {
            d->setObject(engine::String::create(value), key);
        };
        engine::Dictionary* dict = engine::Dictionary::create();
        set(dict, "serverId", "4");
        set(dict, "serverName", "Duskmere");
        set(dict, "kingdomName", kingName);
        engine::Array* officers = engine::Array::create();
        // Read once, so that the times of all entries count back from the same moment. With
        // secondsAgo 100 and the hour's cool-down, 3500 seconds are left.
        const int now = WorldData::shared()->getWorldTime();
        for (const Holder& h : holders) {
            engine::Dictionary* entry = engine::Dictionary::create();
            set(entry, "positionId", std::to_string(h.office));
            set(entry, "uid", h.uid);
            set(entry, "time", std::to_string(now - h.secondsAgo));
            // A vacant post still sends its positionId, an empty uid and a time, but the keys for
            // name, picture and alliance are missing altogether rather than empty. An empty abbr
            // on a held post, in contrast, is sent together with an empty alliance name.
            if (!h.uid.empty()) {
                set(entry, "name", h.name);
                set(entry, "pic", "portrait044");
                set(entry, "abbr", h.abbr);
                set(entry, "alliancename", h.abbr.empty() ? "" : "Ember Crows");
            }
            // The key is left out when the flag is not set. The vacant throne test depends on
            // this: an entry without flagID must leave the shown banner alone.
            if (h.flag) {
                set(entry, "flagID", "9502");
            }
            officers->addObject(entry);
        }
        dict->setObject(officers, "officers");
        return dict;
    }

    // Delivers a reply by notification, as opposed to calling the page. The tests read the labels
    // on the next line, so they count on the observers having run when this returns, and the page
    // has to be open beforehand.
    static void post(engine::Ref* object)
    {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("WORLD_OPEN_KINGMANAGE",
                                                                                             object);
    }

    // Picks a post by its place among the grid's children, which follows the ids: officer index i
    // holds 1801 + i and servant index i holds 1809 + i. The cast yields null for a child of
    // another type, and callers use the result unchecked.
    static KingdomPostCell* cell(engine::Node* grid, size_t index)
    {
        return dynamic_cast<KingdomPostCell*>(grid->getChildren().at(index));
    }
};

TEST_F(KingdomWindowsTest, EntryAsksForTheShownKingdomAndBuildsSeventeenPosts)
{
    bossCountryWindow* window = open("1800");
    // The request is caught rather than sent, so its type and server id can be read. Exactly one
    // is expected, and ASSERT stops the test before requests[0] is read from an empty list.
    const auto requests = sent<DceWorldOpt>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type(), WorldOp::KingdomManagement);
    EXPECT_EQ(requests[0].serverid(), 4);

    EXPECT_EQ(window->getOffices()->count(), 17u);
    // Compares the arrays by identity: the controller and the page hold the same array, so a
    // record changed through one is changed for the other.
    EXPECT_EQ(KingOfficerControl::getInstance()->getOfficers(), window->getOffices());
    ASSERT_EQ(window->getOfficerGrid()->getChildren().size(), 8u);
    ASSERT_EQ(window->getServantGrid()->getChildren().size(), 8u);
    // The king at 1800 has no cell in either grid, so the officers begin at 1801. The last servant
    // is 1809 + 7 = 1816.
    EXPECT_EQ(cell(window->getOfficerGrid(), 0)->getRecord()->id, 1801);
    EXPECT_EQ(cell(window->getServantGrid(), 7)->getRecord()->id, 1816);
    EXPECT_TRUE(cell(window->getServantGrid(), 0)->getRecord()->isServant);
    // Three to a row, 185 apart, rows 240 apart downwards.
    EXPECT_EQ(cell(window->getOfficerGrid(), 5)->getPosition(), engine::Vec2(370, -240));
    // Index 6 is column 0 of row 2, hence 0 and -2 * 240. Index 5 above is column 2 of row 1,
    // hence 2 * 185 = 370 and -240.
    EXPECT_EQ(cell(window->getOfficerGrid(), 6)->getPosition(), engine::Vec2(0, -480));
    EXPECT_TRUE(window->getKingBar()->isVisible());
    EXPECT_FALSE(window->getNameButton()->isEnabled()) << "the name button waits for the reply";
    EXPECT_TRUE(cell(window->getOfficerGrid(), 0)->isKingView());
}

TEST_F(KingdomWindowsTest, MovingTheMapTakesTheLastListedTileOrTheOwnCity)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    // The scene is set to the world map before the page reacts, so that the move shows as a new
    // focusTileIndex. The -1 set below marks that nothing has been focused yet.
    SceneNewManager::getInstance()->setCurrentSceneId(scene_id::kWorld);
    world->selfPoint = engine::Vec2(10, 20);
    world->focusTileIndex = -1;
    auto points = [](const std::string& text) {
        engine::Dictionary* dict = engine::Dictionary::create();
        dict->setObject(engine::String::create(text), "points");
        return dict;
    };

    bossCountryWindow* window = open("1800");
    // The text breaks off inside its first object. Although 3003 can already be read in it, the
    // list counts as unreadable: the focus stays at -1 and the page stays open.
    window->modifyOutsResOk(points("[{\"i\": 3003"));
    EXPECT_EQ(world->focusTileIndex, -1) << "a list that does not parse moves nothing";
    EXPECT_EQ(popups().getCurrentPopupView(), window);

    // Two tiles are listed, and the later one, 4004, gets the focus. The page also closes, so the
    // map can be seen, and the stack is empty again.
    window->modifyOutsResOk(points(R"([{"i": 3003, "t": 1}, {"i": 4004, "t": 2}])"));
    EXPECT_EQ(world->focusTileIndex, 4004);
    EXPECT_EQ(popups().getCurrViewCount(), 0);

    // The page has closed itself above, so a new one is opened. The own city at (10, 20) becomes x
    // + y * 1501 = 10 + 30020 = 30030.
    open("1800")->modifyOutsResOk(nullptr);
    EXPECT_EQ(world->focusTileIndex, 10 + 20 * 1501) << "without a list, the player's own city";

    // These objects outlive the test, so scene, city and focus are put back for whichever test
    // runs next.
    SceneNewManager::getInstance()->setCurrentSceneId(SceneNewManager::kNoScene);
    world->selfPoint = engine::Vec2();
    world->focusTileIndex = -1;
}

TEST_F(KingdomWindowsTest, ASubjectSeesNoBarAndPostsWithoutTheKingsButtons)
{
    // Office 1803 is a real post of this kingdom, which shows that holding an office is not
    // enough: the bar and the king's view belong to 1800.
    bossCountryWindow* window = open("1803");
    EXPECT_FALSE(window->getKingBar()->isVisible());
    EXPECT_FALSE(cell(window->getOfficerGrid(), 0)->isKingView());
    // No reply has been posted, so the post still shows the text for a vacancy.
    EXPECT_EQ(cell(window->getOfficerGrid(), 0)->getNameLabel()->getString(), langText("110077"));
}

TEST_F(KingdomWindowsTest, TheReplyFillsTheKingAndThePostsOncePerEntry)
{
    bossCountryWindow* window = open("1800");
    // Four kinds of entry in one reply: the king with a banner, a post appointed 100 seconds ago,
    // a servant whose hour has long passed, and the id 1999, which the table does not have. The
    // last argument becomes the kingdom's name.
    post(reply({{1800, "7", "Brannoc", "EC", 86400, true},
                {1801, "8", "Knights", "ABC", 100},
                {1809, "9", "Knight", "AB", 86400},
                {1999, "10", "Nobody", "", 0}},
               "Brannoc"));
    // The label takes serverName. The kingdomName of the reply goes into the king's record
    // instead, which is checked further down.
    EXPECT_EQ(window->getKingdomLabel()->getString(), "Duskmere");
    EXPECT_EQ(window->getRegionLabel()->getString(), "#4");
    EXPECT_EQ(window->getKingLabel()->getString(), "Brannoc");
    EXPECT_EQ(window->getAllianceLabel()->getString(), "(EC)Ember Crows");
    EXPECT_EQ(window->getBannerId(), 9502);
    EXPECT_EQ(window->getKingPortrait(), "portrait044");
    EXPECT_EQ(window->getKing()->kingdomName, "Brannoc");
    EXPECT_TRUE(window->getNameButton()->isEnabled());
    EXPECT_EQ(window->getFlagNode()->getChildren().size(), 1u);
    EXPECT_EQ(window->getIconNode()->getChildren().size(), 1u);
    // The entry of an office the kingdom does not have fills no post and adds none.
    EXPECT_EQ(window->getOffices()->count(), 17u);
    // Looks through every record, since a stray entry could have been written to the wrong post
    // without changing the count of 17.
    for (engine::Ref* item : *window->getOffices()) {
        const auto* office = static_cast<OfficeDataInfo*>(item);
        EXPECT_NE(office->holderUid, "10") << office->id;
        EXPECT_NE(office->holderName, "Nobody") << office->id;
    }

    KingdomPostCell* chancellor = cell(window->getOfficerGrid(), 0);
    // The limit applies to the line with its brackets. "(ABC)Knights" has 12 bytes, so its first
    // 10 characters are kept and "..." is added; "(AB)Knight" below has exactly 10 and stays
    // whole.
    EXPECT_EQ(chancellor->getNameLabel()->getString(), "(ABC)Knigh...");
    EXPECT_TRUE(chancellor->getCountDownNode()->isVisible());
    // 3600 - 100 = 3500 seconds, which is 58 minutes and 20 seconds.
    EXPECT_EQ(chancellor->getTimeLabel()->getString(), "00:58:20");
    KingdomPostCell* servant = cell(window->getServantGrid(), 0);
    EXPECT_EQ(servant->getNameLabel()->getString(), "(AB)Knight");
    // 86400 seconds have passed since this appointment, well beyond the 3600 of the cool-down, so
    // there is nothing to count.
    EXPECT_FALSE(servant->getCountDownNode()->isVisible());
    EXPECT_EQ(cell(window->getOfficerGrid(), 1)->getNameLabel()->getString(), langText("110077"));

    // A second answer while the page stays does not reach it.
    post(reply({{1801, "", "", "", 0}}));
    // The second answer would have emptied post 1801. The name still standing shows that the page
    // listens for one reply per entry; to show a newer one it has to be opened again.
    EXPECT_EQ(chancellor->getNameLabel()->getString(), "(ABC)Knigh...");
    EXPECT_EQ(window->getKingLabel()->getString(), "Brannoc");
}

TEST_F(KingdomWindowsTest, KingNamesAndVacantThrones)
{
    {
        bossCountryWindow* window = open("1800");
        post(reply({{1800, "7", "Nineteen-bytes-name", "", 86400}}));
        // 19 bytes is the longest king's name shown whole. The next block has 20 bytes and is cut
        // to 19 characters plus "...".
        EXPECT_EQ(window->getKingLabel()->getString(), "Nineteen-bytes-name");
        EXPECT_EQ(window->getAllianceLabel()->getString(), "");
        // Clears the stack so that the next block starts with a fresh entry. A page takes one
        // reply, so the same page could not be used for the second name.
        popups().removeAllPopupView();
    }
    {
        bossCountryWindow* window = open("1800");
        post(reply({{1800, "7", "Twenty-bytes-name-xx", "", 86400}}));
        EXPECT_EQ(window->getKingLabel()->getString(), "Twenty-bytes-name-x...");
        popups().removeAllPopupView();
    }
    {
        // Seven three-byte characters are 21 bytes: cut to 19 characters, that is all of them, and "...".
        bossCountryWindow* window = open("1800");
        post(reply({{1800, "7", "\u738b\u738b\u738b\u738b\u738b\u738b\u738b", "", 86400}}));
        EXPECT_EQ(window->getKingLabel()->getString(), "\u738b\u738b\u738b\u738b\u738b\u738b\u738b...");
        popups().removeAllPopupView();
    }
    // A banner shows already; the vacant throne's entry carries none, and the banner area keeps it.
    bossCountryWindow* window = open("0");
    // The name change is used here to draw a banner before any reply has come. Its id 9503 differs
    // from the 9502 that reply() can send, so the later check can tell which one is shown.
    engine::Dictionary* renamed = engine::Dictionary::create();
    renamed->setObject(engine::String::create("Duskmere"), "newName");
    renamed->setObject(engine::String::create("9503"), "newFlagID");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("kingdom_name_change",
                                                                                         renamed);
    // An ASSERT, because front() on the next lines needs a child to be there.
    ASSERT_EQ(window->getFlagNode()->getChildren().size(), 1u);
    // Held, so that a banner drawn anew cannot take the old one's place in memory.
    const engine::RefPtr<engine::Node> banner(window->getFlagNode()->getChildren().front());
    post(reply({{1800, "", "", "", 86400}}));
    EXPECT_EQ(window->getKingLabel()->getString(), langText("110077"));
    EXPECT_EQ(window->getBannerId(), 9503) << "the banner shown before stays";
    ASSERT_EQ(window->getFlagNode()->getChildren().size(), 1u);
    // Compares the nodes themselves, not just the id: the banner must be left in place, not
    // removed and drawn again with the same picture.
    EXPECT_EQ(window->getFlagNode()->getChildren().front(), banner.get());
    EXPECT_TRUE(window->getIconNode()->getChildren().empty()) << "no portrait";
}

TEST_F(KingdomWindowsTest, ANewNameAndBannerShowAtOnceAndTheNameButtonStaysOff)
{
    bossCountryWindow* window = open("1800");
    post(reply({{1800, "7", "Brannoc", "EC", 86400, true}}));
    // The reply has switched the button on. Without this check, the button being off at the end
    // could also mean that it was never on.
    ASSERT_TRUE(window->getNameButton()->isEnabled());
    engine::Dictionary* change = engine::Dictionary::create();
    change->setObject(engine::String::create("Newmoor"), "newName");
    change->setObject(engine::String::create("9503"), "newFlagID");
    // The page needs no second server reply for this: the notification alone changes the label and
    // replaces banner 9502 with 9503.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("kingdom_name_change", change);
    EXPECT_EQ(window->getKingdomLabel()->getString(), "Newmoor");
    EXPECT_EQ(window->getBannerId(), 9503);
    EXPECT_FALSE(window->getNameButton()->isEnabled());
}

TEST_F(KingdomWindowsTest, BannerPicturesComeFromTheLanguageTable)
{
    // The table holds a row for 9502 and none for 1, so the two calls below take the two ways
    // through the lookup: the row's icon, and the fallback name "lan_language".
    loadTable(R"(<Group name="union_language"><row id="9502" icon="flag_de"/></Group>)");
    EXPECT_EQ(bossCountryWindow::getFlagTextureNameByID(9502), "flag_de");
    EXPECT_EQ(bossCountryWindow::getFlagTextureNameByID(1), "lan_language");
}

TEST_F(KingdomWindowsTest, HolderLinesAreCutByBytesToCharacters)
{
    // Length is measured in bytes but the cut is made in characters. Ten bytes pass, as in
    // "(AB)Knight"; eleven are cut to ten characters. The four characters of the last case take 12
    // bytes, so they count as too long, yet all four fit within ten characters and merely gain the
    // "...".
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"AB", "Knight"}, "(AB)Knight"},
        {{"ABC", "Knights"}, "(ABC)Knigh..."},
        {{"", "Abcdefghijk"}, "Abcdefghij..."},
        {{"", "\u738b\u738b\u738b\u738b"}, "\u738b\u738b\u738b\u738b..."},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(KingdomPostCell::holderText(input.first, input.second), expected) << input.second;
    }
}

TEST_F(KingdomWindowsTest, ACoolDownCountsDownAndHides)
{
    OfficeDataInfo* record = OfficeDataInfo::create();
    record->id = 1801;
    // 90000 seconds are 86400 + 3600, one day and one hour, which brings out the form with a day
    // in front.
    record->cooldown = "90000";
    // Appointed now; the test's clock stands still while a step runs, so the texts are exact.
    const auto withinOneSecond = [&](const auto& step) {
        // Set right before the step, so that the whole cool-down is still left when the cell reads
        // the record.
        record->appointTime = WorldData::shared()->getWorldTime();
        step();
    };
    countryOfficalCell* cell = nullptr;
    withinOneSecond([&] { cell = countryOfficalCell::create(record, nullptr, false); });
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTimeLabel()->getString(), "1d 01:00:00");

    record->cooldown = "1";
    withinOneSecond([&] { cell->setData(record); });
    EXPECT_EQ(cell->getTimeLabel()->getString(), "00:00:01");
    // Moves the appointment one second back instead of waiting: the single second of cool-down is
    // used up, and the next frame hides the countdown.
    record->appointTime -= 1;
    cell->onEnterFrame(1);
    EXPECT_FALSE(cell->getCountDownNode()->isVisible());
    // The appointment now lies 9 seconds ahead, so 10 seconds would be left. The frame update
    // still keeps the countdown hidden, since it does not bring back one that has ended.
    record->appointTime += 10;
    cell->onEnterFrame(1);
    EXPECT_FALSE(cell->getCountDownNode()->isVisible()) << "an ended cool-down shows again only on a new redraw";

    // Another office's removal leaves the cell as it is; its own redraws it.
    cell->refresh(engine::Integer::create(1802));
    EXPECT_FALSE(cell->getCountDownNode()->isVisible());
    cell->refresh(engine::Integer::create(1801));
    // The refresh with the cell's own id reads the record anew, finds the 10 seconds left and
    // shows the countdown again.
    EXPECT_TRUE(cell->getCountDownNode()->isVisible());
}

// Makes a vacant office record without a table, appointed secondsAgo before now. Ids above
// kLastOfficialId count as servants, which decides the colour of the benefits in the detail.
OfficeDataInfo* office(int id, const std::string& cooldown, double secondsAgo)
{
    OfficeDataInfo* record = OfficeDataInfo::create();
    record->id = id;
    record->isServant = id > OfficeDataInfo::kLastOfficialId;
    record->cooldown = cooldown;
    record->appointTime = WorldData::shared()->getWorldTime() - secondsAgo;
    // The three benefits differ on purpose: a key with a plain amount, an empty key whose line
    // must be hidden, and a key with an empty amount.
    record->welfareTexts = {"180331", "", "180333"};
    record->welfareAmounts = {"10", "-5", ""};
    return record;
}

TEST_F(KingdomWindowsTest, TheOfficeDetailShowsItsBenefitsInTheOfficesColour)
{
    // A plus is put in front unless the amount brings its own minus, and an empty amount still
    // gets the sign and the percent mark.
    const std::pair<const char*, const char*> values[] = {{"10", " +10%"}, {"-5", " -5%"}, {"", " +%"}};
    for (const auto& [value, expected] : values) {
        EXPECT_EQ(countryRemoveAppointWindow::valueText(value), expected);
    }
    auto* officer = countryRemoveAppointWindow::create(office(1801, "0", 0), true);
    ASSERT_NE(officer, nullptr);
    // The labels are counted from 1, so label 1 shows the first entry of welfareTexts and node 2
    // belongs to the empty second one.
    EXPECT_EQ(officer->getEffectLabel(1)->getColor(), engine::Color3B(165, 249, 0));
    EXPECT_EQ(officer->getEffectLabel(1)->getString(), RegionalController::shared()->getLangForKey1("180331", " +10%"));
    EXPECT_TRUE(officer->getEffectNode(1)->isVisible());
    EXPECT_FALSE(officer->getEffectNode(2)->isVisible()) << "an empty benefit key hides its line";
    EXPECT_EQ(officer->getNameLabel()->getString(), langText("110077"));
    auto* servant = countryRemoveAppointWindow::create(office(1809, "0", 0), false);
    // Office 1809 is a servant's, so its benefits come in red instead of the officers' green.
    EXPECT_EQ(servant->getEffectLabel(3)->getColor(), engine::Color3B(255, 38, 0));
}

TEST_F(KingdomWindowsTest, TheKingSeesTheCoolDownUntilTheAppointButtonShows)
{
    {
        // 3600 seconds of cool-down, appointed 3600 seconds ago, leave exactly 0. Zero counts as
        // over, so the button shows without waiting for a frame.
        auto* ready = countryRemoveAppointWindow::create(office(1801, "3600", 3600), true);
        EXPECT_TRUE(ready->getGoButton()->isVisible()) << "no time left: ready at once";
        EXPECT_FALSE(ready->getCountDownNode()->isVisible());
    }
    {
        auto* day = countryRemoveAppointWindow::create(office(1801, "86400", 0), true);
        const std::string left = day->getTimeLabel()->getString();
        // A full day is written as 24 hours and not as "1d". The second text allows for the clock
        // moving on by one second.
        EXPECT_TRUE(left == "24:00:00" || left == "23:59:59") << left;
    }
    // The clock is the real one: a second may pass between making the record and reading the window.
    OfficeDataInfo* record = office(1801, "100", 0);
    record->holderUid = "8";
    record->holderName = "A very long holder name indeed";
    auto* window = countryRemoveAppointWindow::create(record, true);
    // The detail shows the holder's 30 bytes whole; the ten-byte limit belongs to the lines of the
    // post cells.
    EXPECT_EQ(window->getNameLabel()->getString(), "A very long holder name indeed");
    EXPECT_TRUE(window->getCountDownNode()->isVisible());
    const std::string left = window->getTimeLabel()->getString();
    EXPECT_TRUE(left == "00:01:40" || left == "00:01:39") << left;
    EXPECT_FALSE(window->getGoButton()->isVisible());
    // Uses up the 100 seconds by editing the record after the window was made. The window has to
    // work from this same record for the next frame to swap the countdown for the buttons.
    record->appointTime -= 100;
    window->onEnterFrame(1);
    EXPECT_FALSE(window->getCountDownNode()->isVisible());
    EXPECT_TRUE(window->getGoButton()->isVisible());
    EXPECT_TRUE(window->getTipButton()->isVisible());

    // The hour has just begun, so a king would see it count down. The false passed here is what
    // hides both the countdown and the button.
    auto* subject = countryRemoveAppointWindow::create(office(1801, "3600", 0), false);
    EXPECT_FALSE(subject->getCountDownNode()->isVisible()) << "no cool-down and no buttons for a subject";
    EXPECT_FALSE(subject->getGoButton()->isVisible());
}

TEST_F(KingdomWindowsTest, ARemovedHolderRedrawsItsPostAndClosesTheDetail)
{
    bossCountryWindow* page = open("1800");
    post(reply({{1801, "8", "Maelis", "", 86400}}));
    KingdomPostCell* chancellor = cell(page->getOfficerGrid(), 0);
    ASSERT_EQ(chancellor->getNameLabel()->getString(), "Maelis");
    // The detail is given the cell's own record, so both deal with office 1801 and the removal can
    // reach the page behind.
    auto* detail = countryRemoveAppointWindow::create(chancellor->getRecord(), true);
    // The detail must be on the stack first. It then has a parent, so the null parent at the end
    // shows that it was closed.
    popups().addPopupView(detail, false, true, nullptr);
    // Calls the handler for a granted removal directly. The page gets no new reply, yet its post
    // must return to the vacancy text.
    detail->minusOk(nullptr);
    EXPECT_EQ(chancellor->getNameLabel()->getString(), langText("110077"));
    EXPECT_EQ(detail->getParent(), nullptr) << "the detail closes";
}

TEST_F(KingdomWindowsTest, OnlyAPostWithAnOfficeOpensItsDetailWhenTapped)
{
    // Runs the same tap with and without a record; the trace names the case that failed.
    for (const bool withOffice : {false, true}) {
        SCOPED_TRACE(withOffice ? "a post with its office" : "a post left without one");
        countryServantCell* post =
            countryServantCell::create(withOffice ? office(1809, "0", 0) : nullptr, nullptr, false);
        ASSERT_NE(post, nullptr);
        const engine::Node* area = post->getClickArea();
        ASSERT_NE(area, nullptr);
        const engine::Size size = area->getContentSize();
        // The touch takes world coordinates, so the middle of the click area is converted from the
        // area's own space.
        engine::Touch touch(0, area->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        // The touch is accepted in both cases. Whether a detail opens is decided when it ends, and
        // without an office nothing may open.
        ASSERT_TRUE(post->onTouchBegan(&touch, nullptr));
        post->onTouchEnded(&touch, nullptr);
        EXPECT_EQ(dynamic_cast<countryRemoveAppointWindow*>(popups().getCurrentPopupView()) != nullptr, withOffice);
        // Empties the stack, so a detail opened in one round is not taken for the result of
        // another.
        popups().removeAllPopupView();
    }
}

TEST_F(KingdomWindowsTest, AnotherKingdomsOverviewIsReadOnly)
{
    // The player's own server stays 4, so kingdom 12 is a foreign one and the overview hides its
    // gifts.
    WorldData::shared()->playerInfo.viewServerId = 12;
    auto* overview = CheckCountryWindow::create(0);
    ASSERT_NE(overview, nullptr);
    EXPECT_FALSE(overview->getGiftNode()->isVisible()) << "the gifts are the home kingdom's";
    ASSERT_EQ(overview->getOffices()->count(), 17u);
    auto* first = cell(overview->getOfficerGrid(), 0);
    auto* lastServant = cell(overview->getServantGrid(), 7);
    EXPECT_EQ(first->getRecord()->id, 1801);
    EXPECT_EQ(lastServant->getRecord()->id, 1816);
    EXPECT_FALSE(first->isKingView());
    // The overview sets its posts four to a row, 154 apart. Index 5 is column 1 of the second row,
    // so x is 154; index 3 is the last column of the first row, so x is 3 * 154 = 462.
    EXPECT_EQ(cell(overview->getOfficerGrid(), 5)->getPosition(), engine::Vec2(154, -390));
    EXPECT_EQ(cell(overview->getServantGrid(), 3)->getPosition(), engine::Vec2(462, -95));

    // The reply writes the kingdom line itself: with no kingdom name it names the kingdom shown.
    overview->getKingdomLabel()->setString("");
    // With kingdomName empty, the line falls back to "#12". The number comes from the kingdom on
    // view, not from the serverId "4" that the reply carries.
    overview->getsOfficerData(reply({{1800, "7", "Twenty-bytes-name-xx", "", 0}, {1802, "9", "Isolde", "", 0}}));
    EXPECT_EQ(overview->getKingdomLabel()->getString(), RegionalController::shared()->getLangForKey1("110023", "#12"));
    EXPECT_EQ(overview->getKingLabel()->getString(), "Twenty-bytes-name-x...");
    EXPECT_EQ(overview->getKingPortrait(), "portrait044");
    EXPECT_EQ(cell(overview->getOfficerGrid(), 1)->getNameLabel()->getString(), "Isolde");
    // The overview is handed its replies directly and takes a second one, unlike the management
    // page. A kingdom name that is not empty replaces the number.
    overview->getsOfficerData(reply({{1800, "7", "Twenty-bytes-name-xx", "", 0}}, "Northmarch"));
    EXPECT_EQ(overview->getKingdomLabel()->getString(),
              RegionalController::shared()->getLangForKey1("110023", "Northmarch"));
}

TEST_F(KingdomWindowsTest, AnOverviewOfAnOddTableLeavesItsServantsEmpty)
{
    std::string rows = "<Group name=\"appoint\">";
    // One id more than in SetUp: 1800 to 1817 are 18 rows.
    for (int id = 1800; id <= 1817; ++id) {
        rows += "<row id=\"" + std::to_string(id) + "\" office_name=\"180301\"/>";
    }
    loadTable(rows + "</Group>");
    auto* overview = CheckCountryWindow::create(0);
    EXPECT_EQ(overview->getOffices()->count(), 18u);
    EXPECT_NE(cell(overview->getOfficerGrid(), 0)->getRecord(), nullptr);
    // The servant cells are still created, so the grid can be read, but they hold no record. The
    // officers are filled as usual.
    EXPECT_EQ(cell(overview->getServantGrid(), 0)->getRecord(), nullptr) << "18 rows: the servants are not placed";
}

} // namespace
