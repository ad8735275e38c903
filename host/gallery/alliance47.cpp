// The way into alliances: the alliance list as the sandbox fills it, another alliance's profile for a player without
// an alliance and for a member, the founding dialog, the own alliance's home page with its badges, the function grid
// of a leader and of a plain member, and the player and alliance rankings.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/guide/PopupGuideControl.h"
#include "controller/main/MainManagerController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerRankDataInfo.h"
#include "model/UnionInfo.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/alliance/CheckUnionInfoWindow.h"
#include "view/popup/alliance/CreatUnionWindow.h"
#include "view/popup/alliance/JoinUnionWindow.h"
#include "view/popup/alliance/PlayerRankListWindow.h"
#include "view/popup/alliance/UnionFunWindow.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/alliance/UnionRankWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>
#include <string>

namespace host {
namespace {

/// The sheets the alliance list holds while it is open.
constexpr int kAllianceListSheets[] = {505, 520};

/// The alliance the gallery's player belongs to in the member pictures.
constexpr const char* kOwnAllianceId = "77";

// Clears the id on the player and replaces the alliance record beside it, because membership is
// kept in both places and changing one would leave the two at odds. Assigning a fresh UnionInfo
// drops whatever joinAlliance wrote. It may be called when the player has no alliance, so entries
// use it both to prepare a picture and, through closePage, to clean up.
void leaveAlliance()
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.setAllianceId("");
    player.alliance = UnionInfo();
}

// Writes the membership straight into the player's data, with the same id on the player and in the
// record. The fields are set in place, so a field not named here keeps its earlier value. The
// member count is the caller's and should stay within the maximum of 50 set below.
void joinAlliance(int rank, int members)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.setAllianceId(kOwnAllianceId);
    UnionInfo& alliance = player.alliance;
    alliance.allianceId = kOwnAllianceId;
    alliance.name = "Lanternfall Keepers";
    alliance.abbr = "LFK";
    // Rank 5 is the leader. joinAlliance(5, 1) therefore puts the player's own name and uid here,
    // while joinAlliance(4, 12) names Aldric Thorne with uid 4242. Name and uid have to switch on
    // the same condition, or the record would name one lord and identify another.
    alliance.leaderName = rank == 5 ? player.name : "Aldric Thorne";
    alliance.leaderUid = rank == 5 ? player.uid : "4242";
    alliance.curMember = members;
    alliance.maxMember = 50;
    alliance.power = 2481630;
    alliance.language = "en";
    alliance.icon = "AllianceFlag_Sun";
    alliance.rank = rank;
    alliance.recruit = 1;
    alliance.intro = "We keep the lanterns lit along the river road.";
}

/// Another alliance, as a list row would hand it over.
UnionInfo* otherAlliance(int recruit)
{
    // Each call makes a new record and hands it to the autorelease pool, so a caller may change it
    // freely but must not delete it. Whoever keeps the pointer past the pool's next drain needs a
    // reference of its own.
    auto* alliance = new UnionInfo();
    alliance->autorelease();
    alliance->allianceId = "3";
    alliance->name = "Silver Oath";
    alliance->abbr = "SO";
    alliance->leaderName = "Ysolde";
    alliance->leaderUid = "neighbour-Ysolde";
    alliance->curMember = 7;
    alliance->maxMember = 50;
    alliance->power = 312480;
    alliance->language = "fr";
    alliance->icon = "AllianceFlag_Wolf";
    alliance->recruit = recruit;
    alliance->intro = "Builders and traders first; we help every queue. Lords of every level are welcome, and our "
                      "officers answer applications within the day.";
    return alliance;
}

// The page goes before the alliance record is reset, since the home page is created with the
// address of that very record and would otherwise still be up while its data is emptied. Entries
// that never joined an alliance can use this too: the reset then changes nothing that matters to
// them.
void closePage(Driver& driver)
{
    leavePageFrame(driver);
    leaveAlliance();
}

/// The guides as the server last recorded them, while an entry has marked them all seen.
DsePopup g_guidesSeen;

/// The profile page's first opening puts a guide card over it; the gallery's player has seen every guide.
void seeAllGuides()
{
    // The current record is copied to g_guidesSeen before it is changed, and closeProfilePage
    // feeds that copy back. The changed record starts as a copy as well, so its other fields
    // survive. The data becomes -1, which has every bit set. A second call before the restore
    // would save the marked record and lose the server's.
    PopupGuideControl* guides = PopupGuideControl::getInstance();
    g_guidesSeen = guides->getGuidePopupRecord();
    DsePopup all = g_guidesSeen;
    all.set_data(-1);
    guides->receive(all);
}

// Only wraps make: the window is created when the returned function is run, not when the entry is
// declared. What make does to the player's alliance before its return statement is therefore in
// place when the window is built and added.
std::function<bool(Driver&, std::string*)> page(std::function<BasePopWindow*()> make, std::string shown)
{
    return opensInPageFrame(
        [make = std::move(make)] { PopupWindowManager::getInstance()->addPopupInView(make(), true, false, false); },
        std::move(shown));
}

// Stores the value as an engine string, so callers turn numbers into text first, as with
// "curMember" and "fightpower" in postList.
void put(engine::Dictionary* dict, const char* key, const std::string& value)
{
    dict->setObject(engine::String::create(value), key);
}

/// The first page of the list as the list reply posts it: ten alliances of the kingdom.
void postList()
{
    struct Row {
        const char* name;
        const char* tag;
        const char* leader;
        int members;
        int power;
        const char* language;
        const char* flag;
    };
    // Five rows are sent, while "total" below says 14, so the list is told of more alliances than
    // it receives. The last row has an empty language, which gives the list a case without one.
    const Row rows[] = {
        {"Ember Crown", "EC", "Osric", 31, 5402311, "en", "AllianceFlag_Fire"},
        {"Greyvale Wardens", "GV", "Harwick", 12, 1284560, "en", "AllianceFlag_Blood"},
        {"Silver Oath", "SO", "Ysolde", 7, 312480, "fr", "AllianceFlag_Wolf"},
        {"Northmarch Lancers", "NML", "Berengar", 44, 3820410, "de", "AllianceFlag_Snow"},
        {"Hollow Oak", "HOK", "Maelis", 19, 902300, "", "AllianceFlag_Death"},
    };
    engine::Dictionary* reply = engine::Dictionary::create();
    engine::Array* list = engine::Array::create();
    // The ids follow the order of the rows, from "1" to "5". Silver Oath is third and gets "3",
    // the id that otherAlliance also gives it, so moving a row breaks that match.
    int id = 1;
    for (const Row& row : rows) {
        engine::Dictionary* alliance = engine::Dictionary::create();
        put(alliance, "uid", std::to_string(id++));
        put(alliance, "alliancename", row.name);
        put(alliance, "abbr", row.tag);
        put(alliance, "learderName", row.leader);
        put(alliance, "curMember", std::to_string(row.members));
        put(alliance, "maxMember", "50");
        put(alliance, "fightpower", std::to_string(row.power));
        put(alliance, "language", row.language);
        put(alliance, "icon", row.flag);
        list->addObject(alliance);
    }
    reply->setObject(list, "list");
    put(reply, "total", "14");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("JOINALLIANCE_UPDATEALLIANCE",
                                                                                         reply);
}

/// A ranking as the leaderboard reply stores it: the player fourth among the neighbours.
void fillRankings()
{
    RankDataList& lists = WorldData::shared()->rankLists;
    // Both lists are emptied first because the loops below append. Without this a second ranking
    // picture would show ten rows instead of five.
    lists.playerEntries.clear();
    lists.allianceEntries.clear();
    struct Lord {
        const char* uid;
        const char* name;
        const char* alliance;
        const char* tag;
        uint32_t power;
        int stage;
        int passed;
    };
    // A local copy keeps the uid's text alive, since the player's row below holds only a pointer
    // into it until the loop has copied it out.
    const std::string self = WorldData::shared()->playerInfo.uid;
    // The order of the rows is the ranking, as nothing here sorts them. Power falls from 982400 to
    // 120440, and the player's 250600 is the fourth, which has to agree with selfRanking below.
    // The stage pairs fall in the same order (3 and 4, 2 and 9, 2 and 3, 1 and 7, 1 and 2), so the
    // fourth place also holds when ranked by stages.
    const Lord lords[] = {{"11", "Brannoc", "Ember Crown", "EC", 982400, 3, 4},
                          {"12", "Wrenna", "Greyvale Wardens", "GV", 731250, 2, 9},
                          {"13", "Tolliver", "", "", 402800, 2, 3},
                          {self.c_str(), "Wayfarer", "", "", 250600, 1, 7},
                          {"14", "Odo the Red", "Silver Oath", "SO", 120440, 1, 2}};
    for (const Lord& lord : lords) {
        auto* entry = PlayerRankDataInfo::create();
        entry->uid = lord.uid;
        entry->name = lord.name;
        entry->allianceName = lord.alliance;
        entry->abbr = lord.tag;
        entry->power = lord.power;
        entry->bigStage = lord.stage;
        entry->maxSmallStage = lord.passed;
        lists.playerEntries.emplace_back(entry);
    }
    lists.selfRanking = 4;
    struct Band {
        const char* uid;
        const char* name;
        const char* tag;
        const char* leader;
        uint32_t power;
        const char* flag;
    };
    // The third row has uid "0", empty texts and no power, so the page must cope with a blank
    // entry between named ones. The named rows run by falling power, from 5402311 to 312480, and
    // the last of them has no flag.
    const Band bands[] = {{"2", "Ember Crown", "EC", "Osric", 5402311, "AllianceFlag_Fire"},
                          {"4", "Northmarch Lancers", "NML", "Berengar", 3820410, "AllianceFlag_Snow"},
                          {"0", "", "", "", 0, ""},
                          {"1", "Greyvale Wardens", "GV", "Harwick", 1284560, "AllianceFlag_Blood"},
                          {"3", "Silver Oath", "SO", "Ysolde", 312480, ""}};
    for (const Band& band : bands) {
        auto* entry = UnionRankDataInfo::create();
        entry->uid = band.uid;
        entry->allianceName = band.name;
        entry->abbr = band.tag;
        entry->leader = band.leader;
        entry->power = band.power;
        entry->flag = band.flag;
        lists.allianceEntries.emplace_back(entry);
    }
    // None of the rows above carries the own alliance's id 77, so the player's alliance is given
    // no place in this ranking.
    lists.selfAllianceRanking = 0;
}

// The notice carries no data, so the lists in WorldData have to be filled before it is posted.
// Both rankings are filled whichever notice is given. The waiting panel is taken down first, so
// that it does not cover the picture.
void postRanking(const char* notice)
{
    fillRankings();
    MainManagerController::getInstance()->removeWaitingPanel();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(notice);
}

// Differs from page in running fill once the window has been made and added. The order matters:
// fill posts a notice, and one posted earlier would find no window to receive it.
std::function<bool(Driver&, std::string*)> filledPage(std::function<BasePopWindow*()> make, std::function<void()> fill,
                                                      std::string shown)
{
    return opensInPageFrame(
        [make = std::move(make), fill = std::move(fill)] {
            PopupWindowManager::getInstance()->addPopupInView(make(), true, false, false);
            fill();
        },
        std::move(shown));
}

// The counts travel as text under the three keys, so postCounts(3, 2, 5) sends "3", "2" and "5".
// Post them after the page has been added, as profilePage does.
void postCounts(int help, int war, int member)
{
    engine::Dictionary* counts = engine::Dictionary::create();
    counts->setObject(engine::String::create(std::to_string(help)), "help");
    counts->setObject(engine::String::create(std::to_string(war)), "war");
    counts->setObject(engine::String::create(std::to_string(member)), "member");
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("alliance_get_notify_count",
                                                                                         counts);
}

/// The own alliance's home page with its played counts. The sandbox holds its answers until the entry closes: it
/// knows no alliance of the player's, and its answers to the page's own requests would empty the counts and the
/// power at a time of their own.
bool profilePage(Driver& driver, std::string* why)
{
    // Without the frame there is nothing to put the page in. Returning here leaves the server, the
    // alliance and the guides untouched.
    if (!showPageFrame(driver, why)) {
        return false;
    }
    // One frame passes while the server still answers, and only then is it stalled. The stall has
    // to precede the page's creation, because the page's own requests must find it already in
    // force. A driver without a server has nothing to hold back.
    driver.frame();
    if (sandbox::Server* server = driver.server()) {
        server->stall();
    }
    // The alliance must be joined before the window is created, which takes the address of the
    // player's record, and the guides must be marked before the page opens and looks for one to
    // show.
    joinAlliance(4, 12);
    seeAllGuides();
    PopupWindowManager::getInstance()->addPopupInView(
        UnionInfoPopupWindow::create(&WorldData::shared()->playerInfo.alliance), true, false, false);
    postCounts(3, 2, 5);
    if (driver.waitFor("UnionInfoPopupWindow/m_configButton", 1)) {
        return true;
    }
    // The reason is optional: a caller may pass null and rely on the return value alone.
    if (why) {
        *why = "the alliance's home page is not shown";
    }
    return false;
}

/// What waited is answered while the page is still up, and goes with it.
void closeProfilePage(Driver& driver)
{
    // The answers are released and given one frame before the page is closed. Resuming after
    // closePage would let them arrive when the page and the alliance are already gone.
    if (sandbox::Server* server = driver.server()) {
        server->resume();
        driver.frame();
    }
    closePage(driver);
    // Undoes seeAllGuides with the copy it saved. This comes last, so the guides are not unmarked
    // while the page could still show one.
    PopupGuideControl::getInstance()->receive(g_guidesSeen);
}

} // namespace

// Leaving the alliance inside make, before the window is created, keeps this picture independent
// of the data the entry happens to find.
RV_GALLERY_ENTRY({
    .name = "alliance/JoinUnionWindow",
    .className = "JoinUnionWindow",
    .show = filledPage(
        [] {
            leaveAlliance();
            return JoinUnionWindow::create(JoinUnionWindow::kDefaultType);
        },
        postList, "JoinUnionCell"),
    .close = closePage,
});

// The same list and rows, seen by a member of rank 3.
RV_GALLERY_ENTRY({
    .name = "alliance/JoinUnionWindow-member",
    .show = filledPage(
        [] {
            joinAlliance(3, 12);
            return JoinUnionWindow::create(JoinUnionWindow::kDefaultType);
        },
        postList, "JoinUnionCell"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "alliance/CheckUnionInfoWindow",
    .className = "CheckUnionInfoWindow",
    .show = page(
        [] {
            leaveAlliance();
            return CheckUnionInfoWindow::create(otherAlliance(1));
        },
        "CheckUnionInfoWindow/m_joinAlliance"),
    .close = closePage,
});

// The node named here is the member button, where the entry for a player without an alliance names
// the join button. The record is also made with recruit 0 instead of 1.
RV_GALLERY_ENTRY({
    .name = "alliance/CheckUnionInfoWindow-member",
    .show = page(
        [] {
            joinAlliance(3, 12);
            // An alliance that has named no language: the plain flag and the English name.
            UnionInfo* alliance = otherAlliance(0);
            // Changes just this entry's record. otherAlliance builds a new one on each call, so
            // the entry above still gets "fr".
            alliance->language.clear();
            return CheckUnionInfoWindow::create(alliance);
        },
        "CheckUnionInfoWindow/m_btnMember"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "alliance/CreatUnionWindow",
    .className = "CreatUnionWindow",
    // In the game the founding page opens from the alliance list, which holds the sheets of its name marks.
    .show = popsUpOnRoot(
        [] {
            leaveAlliance();
            // The sheets are requested before the window is created, so that its name marks can be
            // found while it is being built.
            for (const int sheet : kAllianceListSheets) {
                RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
            }
            return CreatUnionWindow::create(CreatUnionWindow::kDefaultValue);
        },
        "CreatUnionWindow/m_btnCreate"),
    .close =
        [](Driver& driver) {
            // The scene is left first, so the window is gone before the sheets it draws from are
            // given up. The loop mirrors the one in show: each sheet requested with true is
            // released with false.
            leaveRootScene(driver);
            for (const int sheet : kAllianceListSheets) {
                RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
            }
        },
});

RV_GALLERY_ENTRY({
    .name = "alliance/UnionInfoPopupWindow",
    .className = "UnionInfoPopupWindow",
    .show = profilePage,
    .close = closeProfilePage,
});

RV_GALLERY_ENTRY({
    .name = "alliance/UnionFunWindow",
    .className = "UnionFunWindow",
    .show = page(
        [] {
            // Rank 5 with one member: the player leads an alliance of which they are the sole
            // member.
            joinAlliance(5, 1);
            return UnionFunWindow::create();
        },
        "UnionFunBtnCell"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "alliance/UnionFunWindow-member",
    .show = page(
        [] {
            joinAlliance(2, 12);
            return UnionFunWindow::create();
        },
        "UnionFunBtnCell"),
    .close = closePage,
});

// The make function leaves the alliance as it is, because fillRankings gives the player's row
// empty alliance texts of its own.
RV_GALLERY_ENTRY({
    .name = "alliance/PlayerRankListWindow",
    .className = "PlayerRankListWindow",
    .show = filledPage([] { return PlayerRankListWindow::create(PlayerRankListWindow::kPower); },
                       [] { postRanking("PLAYER_RANK"); }, "PlayerRankListCell"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "alliance/PlayerRankListWindow-stages",
    .show = filledPage([] { return PlayerRankListWindow::create(PlayerRankListWindow::kStages); },
                       [] { postRanking("PLAYER_RANK"); }, "PlayerRankListCell"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "alliance/UnionRankWindow",
    .className = "UnionRankWindow",
    .show = filledPage(
        [] {
            leaveAlliance();
            return UnionRankWindow::create(UnionRankWindow::kPower);
        },
        [] { postRanking("ALLIANCE_RANK"); }, "UnionRankListCell"),
    .close = closePage,
});

} // namespace host
