// The kingdom's management page as the king sees it, with a government of holders, vacancies and cool-downs, and as
// a subject sees it, before the officers' answer has come.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/OfficeDataInfo.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/kingdom/CheckCountryWindow.h"
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"
#include "view/popup/kingdom/KingRewardViews.h"
#include "view/popup/kingdom/KingdomInfoWindow.h"
#include "view/popup/kingdom/UserSearchView.h"
#include "view/popup/kingdom/bossCountryWindow.h"
#include "view/popup/kingdom/countryAppointWindow.h"
#include "view/popup/kingdom/countryNameChangeWindow.h"
#include "view/popup/kingdom/countryRemoveAppointWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <string>

namespace host {
namespace {

// Shows the kingdom's windows with sample officers, members and gifts in place of server replies.
// The tables are turned into dictionaries at call time, with times counted back from the current
// world time, and reach a window either through a posted notification or by a direct call of its
// data method. Entries that act as king change the shared player record first, and their close
// functions clear the office again. Windows that need image sheets from the management page load
// them before they open and release them after they have closed.
struct SampleOffice {
    int id;
    const char* uid;
    const char* name;
    const char* pic;
    const char* abbr;
    const char* alliance;
    int secondsAgo;
};

// An empty uid marks an office as vacant, as in row 1812. The last number is how many seconds back
// the office's time lies, so 86400 is a day and 600 ten minutes. Row 1804 has a holder without an
// alliance. Id 1801 is the office that chancellor() builds.
constexpr SampleOffice kGovernment[] = {
    {1800, "1001", "Aldric", "portrait044", "IW", "Iron Wardens", 86400},
    {1801, "1002", "Maelis", "portrait032", "IW", "Iron Wardens", 600},
    {1802, "1003", "Brannoc the Younger", "portrait008", "EC", "Ember Crows", 86400},
    {1804, "1004", "Isolde", "portrait038", "", "", 86400},
    {1809, "1005", "Corvin", "portrait012", "SO", "Silver Oaks", 1800},
    {1812, "", "", "", "", "", 120},
};

void set(engine::Dictionary* dict, const char* key, const std::string& value)
{
    dict->setObject(engine::String::create(value), key);
}

// A new dictionary is built on each call, because the office times depend on the current world
// time: an office 600 seconds old is 600 seconds old whenever the entry is shown.
engine::Dictionary* sampleReply()
{
    const int now = WorldData::shared()->getWorldTime();
    engine::Dictionary* reply = engine::Dictionary::create();
    set(reply, "serverId", "1");
    set(reply, "serverName", "Ravenmoor");
    set(reply, "kingdomName", "Aldric");
    set(reply, "abbr", "IW");
    set(reply, "alliancename", "Iron Wardens");
    engine::Array* officers = engine::Array::create();
    for (const SampleOffice& office : kGovernment) {
        engine::Dictionary* entry = engine::Dictionary::create();
        set(entry, "positionId", std::to_string(office.id));
        set(entry, "uid", office.uid);
        set(entry, "time", std::to_string(now - office.secondsAgo));
        // A vacant office carries its position, an empty uid and a time, while the name, picture
        // and alliance keys are absent and not empty strings.
        if (office.uid[0] != '\0') {
            set(entry, "name", office.name);
            set(entry, "pic", office.pic);
            set(entry, "abbr", office.abbr);
            set(entry, "alliancename", office.alliance);
            set(entry, "flagID", "9502");
        }
        officers->addObject(entry);
    }
    reply->setObject(officers, "officers");
    return reply;
}

// The lambda keeps the bare office pointer and runs later, so the argument has to outlive it; both
// callers pass literals. "1800" is the king's office, and "0" is used for a subject.
std::function<bool(Driver&, std::string*)> government(const char* office, bool answered)
{
    return opensInPageFrame(
        [office, answered] {
            WorldData::shared()->playerInfo.officer = office;
            PopupWindowManager::getInstance()->addPopupInView(bossCountryWindow::create(), true, false, false);
            // The answer is posted after the page has been added, so that the page is there to
            // receive it. Without it the page stays as it looks before any officers arrive.
            if (answered) {
                RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
                    "WORLD_OPEN_KINGMANAGE", sampleReply());
            }
        },
        "bossCountryWindow/m_scNode");
}

void closePage(Driver& driver)
{
    WorldData::shared()->playerInfo.officer.clear();
    leavePageFrame(driver);
}

/// The chancellor's office as the management page builds it, held or vacant, given some time ago.
OfficeDataInfo* chancellor(bool held, int secondsAgo)
{
    // The static reference keeps the record alive after the return, since the caller gets a bare
    // pointer. The next call replaces it, so a pointer from an earlier call must not be relied on.
    static engine::RefPtr<OfficeDataInfo> record;
    record = OfficeDataInfo::create();
    record->id = 1801;
    record->name = "Chancellor";
    // The cool-down is text and is measured against appointTime: 600 seconds ago leaves 3000 of
    // the 3600, and 7200 seconds ago is past the end.
    record->cooldown = "3600";
    record->icon = "office_officer1.png";
    record->welfareTexts = {"180331", "180332", ""};
    record->welfareAmounts = {"5", "5", ""};
    record->appointTime = WorldData::shared()->getWorldTime() - secondsAgo;
    if (held) {
        record->holderUid = "1002";
        record->holderName = "Maelis";
        record->holderPic = "portrait032";
        record->abbr = "IW";
    }
    return record.get();
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "kingdom/countryRemoveAppointWindow",
    .className = "countryRemoveAppointWindow",
    .show = popsUpOnRoot([] { return countryRemoveAppointWindow::create(chancellor(true, 600), true); },
                         "countryRemoveAppointWindow/m_clickArea"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "kingdom/countryRemoveAppointWindow-ready",
    .show = popsUpOnRoot([] { return countryRemoveAppointWindow::create(chancellor(false, 7200), true); },
                         "countryRemoveAppointWindow/m_clickArea"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "kingdom/bossCountryWindow",
    .className = "bossCountryWindow",
    .show = government("1800", true),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "kingdom/bossCountryWindow-subject",
    .show = government("0", false),
    .close = closePage,
});

} // namespace host

namespace host {

RV_GALLERY_ENTRY({
    .name = "kingdom/CheckCountryWindow",
    .className = "CheckCountryWindow",
    .show = opensInPageFrame(
        [] {
            // The viewed server is set to 2 before the page is created. The close function sets
            // the field back to the player's own server, since the player record is shared and
            // would carry the 2 into later entries.
            WorldData::shared()->playerInfo.viewServerId = 2;
            auto* overview = CheckCountryWindow::create(0);
            PopupWindowManager::getInstance()->addPopupInView(overview, true, false, false);
            overview->getsOfficerData(sampleReply());
        },
        "CheckCountryWindow/m_scNode"),
    .close =
        [](Driver& driver) {
            WorldData::shared()->playerInfo.viewServerId = WorldData::shared()->playerInfo.serverId;
            leavePageFrame(driver);
        },
});

// As the throne's king button opens it: nothing applies an officers record, so the king's area shows its layout.
RV_GALLERY_ENTRY({
    .name = "kingdom/CheckCountryWindow-asOpened",
    .show = opensInPageFrame(
        [] {
            WorldData::shared()->playerInfo.viewServerId = 2;
            PopupWindowManager::getInstance()->addPopupInView(CheckCountryWindow::create(0), true, false, false);
        },
        "CheckCountryWindow/m_scNode"),
    .close =
        [](Driver& driver) {
            WorldData::shared()->playerInfo.viewServerId = WorldData::shared()->playerInfo.serverId;
            leavePageFrame(driver);
        },
});

} // namespace host

// The king's picker, gifts, their history, the rename and the search, with sample answers.

namespace host {
namespace {

struct SampleMember {
    const char* uid;
    const char* name;
    const char* pic;
    int rank;
    int power;
    bool online;
};

// The uids 1001 to 1005 are those of the officers in kGovernment, so a member here can also hold
// an office; 1006 holds none. Ranks run from 5 down to 1 with two members at 4, and two of the six
// are offline.
constexpr SampleMember kMembers[] = {
    {"1001", "Aldric", "portrait044", 5, 2450000, true},  {"1002", "Maelis", "portrait032", 4, 1320500, true},
    {"1003", "Brannoc", "portrait008", 4, 980200, false}, {"1004", "Isolde", "portrait038", 3, 640000, true},
    {"1005", "Corvin", "portrait012", 2, 210750, false},  {"1006", "Wren", "portrait041", 1, 45800, true},
};

engine::Dictionary* membersReply()
{
    engine::Dictionary* reply = engine::Dictionary::create();
    engine::Array* list = engine::Array::create();
    for (const SampleMember& m : kMembers) {
        engine::Dictionary* entry = engine::Dictionary::create();
        set(entry, "uid", m.uid);
        set(entry, "name", m.name);
        set(entry, "pic", m.pic);
        set(entry, "rank", std::to_string(m.rank));
        set(entry, "power", std::to_string(m.power));
        set(entry, "online", m.online ? "1" : "0");
        set(entry, "offLineTime", std::to_string(WorldData::shared()->getWorldTime() - 7200));
        list->addObject(entry);
    }
    reply->setObject(list, "list");
    return reply;
}

// Makes the player uid 1001, the king of the sample tables, with rank 5 in alliance 77. The
// alliance id is set both in the alliance record and through setAllianceId(), so that the two
// agree; leave() clears both.
void beKing(bool king)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.officer = king ? "1800" : "0";
    player.uid = "1001";
    player.alliance.allianceId = "77";
    player.alliance.rank = 5;
    player.setAllianceId("77");
}

void leave(Driver& driver)
{
    WorldData::shared()->playerInfo.officer.clear();
    WorldData::shared()->playerInfo.alliance.allianceId.clear();
    WorldData::shared()->playerInfo.setAllianceId("");
    leavePageFrame(driver);
}

// Gifts are an hour apart with the latest last: for a count of 2 they lie 7200 and 3600 seconds
// back. Ids and names repeat after three, so a count of 5 gives 1860, 1861, 1862, 1860, 1861. A
// count of 0 gives an empty list.
engine::Dictionary* giftHistory(int count)
{
    engine::Dictionary* reply = engine::Dictionary::create();
    engine::Array* given = engine::Array::create();
    const char* names[] = {"Maelis", "Brannoc the Younger of the Northern March", "Isolde"};
    for (int i = 0; i < count; ++i) {
        engine::Dictionary* entry = engine::Dictionary::create();
        set(entry, "giftid", std::to_string(1860 + i % 3));
        // The time is an Integer here, unlike the text times in the officers' reply.
        entry->setObject(engine::Integer::create(WorldData::shared()->getWorldTime() - 3600 * (count - i)), "gifttime");
        set(entry, "giftusername", names[i % 3]);
        given->addObject(entry);
    }
    reply->setObject(given, "arr");
    return reply;
}

void post(const char* name, engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(name, object);
}

} // namespace

/// The king's gift picker over the members of an alliance that the built-in server does not know. The picker takes
/// every member reply, so the server's refusals come first, with their notes taken away; then the members come as
/// their alliance's reply would bring them.
bool giftPicker(Driver& driver, std::string* why)
{
    // This just builds the function; the page opens when opened() is called below, which lets more
    // steps follow before the entry reports success.
    const auto opened = opensInPageFrame(
        [] {
            beKing(true);
            engine::Dictionary* args = engine::Dictionary::create();
            args->setObject(engine::Integer::create(1860), "giftid");
            args->setObject(engine::String::create("Royal Treasure"), "giftname");
            PopupWindowManager::getInstance()->addPopupInView(
                CountryOfficialSelectWindow::create("77", args, false, CountryOfficialSelectWindow::kGiftMode), true,
                false, false);
        },
        "CountryOfficialSelectWindow/m_infoList");
    if (!opened(driver, why)) {
        return false;
    }
    takeAwayRefusalNotes(driver);
    // The picker must be the top popup once the notes are gone. The cast gives null both for
    // another window and for no window at all, and either ends the show with a reason.
    if (!dynamic_cast<CountryOfficialSelectWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView())) {
        if (why) {
            *why = "the gift picker is not on top";
        }
        return false;
    }
    post("GET_ALLIANCE_MEMBERS", membersReply());
    driver.frame();
    return true;
}

RV_GALLERY_ENTRY({
    .name = "kingdom/CountryOfficialSelectWindow",
    .className = "CountryOfficialSelectWindow",
    .show = giftPicker,
    .close = leave,
});

RV_GALLERY_ENTRY({
    .name = "kingdom/KingRewardViews",
    .className = "KingRewardViews",
    .show = opensInPageFrame(
        [] {
            beKing(true);
            PopupWindowManager::getInstance()->addPopupInView(KingRewardViews::create(), true, false, false);
            // The page is up before the two notices. The gift data comes first and the notice to
            // open a cell second, so there is data when it opens.
            post("KINGDOM_GIFT_DATA_BACK", giftHistory(2));
            post("OPEN_GIFT_CELL", engine::String::create("180351"));
        },
        "KingRewardViews/m_listContainer"),
    .close = leave,
});

RV_GALLERY_ENTRY({
    .name = "kingdom/RewardGetHistoryWindow",
    .className = "RewardGetHistoryWindow",
    .show = popsUpOnRoot(
        [] {
            RewardGetHistoryWindow* window = RewardGetHistoryWindow::create();
            // The history is filled in before popsUpOnRoot() gets the window, so it appears with
            // its rows. Five gifts make the ids and names come round again.
            window->getDataBack(giftHistory(5));
            return window;
        },
        "RewardGetHistoryWindow/m_touchNode"),
    .close = leaveRootScene,
});

/// The common sheets the kingdom's management page holds while it is open.
constexpr int kManagementSheets[] = {522, 505, 19};

RV_GALLERY_ENTRY({
    .name = "kingdom/countryNameChangeWindow",
    .className = "countryNameChangeWindow",
    .show = popsUpOnRoot(
        [] {
            // create() gets a bare pointer, so the static reference holds the office record while
            // the window is open; a local one would let go at the end of the lambda.
            static engine::RefPtr<OfficeDataInfo> king;
            king = OfficeDataInfo::create();
            king->id = 1800;
            king->flagId = 9502;
            // In the game the renaming opens from the kingdom's management page, which holds these sheets.
            for (const int sheet : kManagementSheets) {
                RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
            }
            return countryNameChangeWindow::create(king.get());
        },
        "countryNameChangeWindow/m_viewBg"),
    .close =
        [](Driver& driver) {
            // The window goes before its sheets, so it no longer draws from them when they are
            // released. Each load in show has its release here, and both loops use the same list
            // to stay balanced.
            leaveRootScene(driver);
            for (const int sheet : kManagementSheets) {
                RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
            }
        },
});

constexpr int kSearchIconSheet = 505;

RV_GALLERY_ENTRY({
    .name = "kingdom/UserSearchView",
    .className = "UserSearchView",
    .show = opensInPageFrame(
        [] {
            beKing(true);
            engine::Dictionary* args = engine::Dictionary::create();
            args->setObject(engine::String::create("Mae"), "searchKey");
            args->setObject(engine::String::create("180117"), "viewTitle");
            args->setObject(engine::Integer::create(1801), "officeid");
            args->setObject(engine::String::create("Chancellor"), "officename");
            // In the game the search lies over the management page, which holds the sheet of its search icon.
            RVReloadRes::do_resource_by_zpv_common_index(kSearchIconSheet, true);
            UserSearchView* view = UserSearchView::create(args, UserSearchView::kAppointMode);
            PopupWindowManager::getInstance()->addPopupInView(view, true, false, false);
            engine::Dictionary* reply = membersReply();
            // The sample members are passed in directly, so the list does not depend on a search
            // being answered.
            view->refreshData(reply);
        },
        "UserSearchView/m_infoList"),
    .close =
        [](Driver& driver) {
            // As with the renaming, the window closes before the sheet is released.
            leave(driver);
            RVReloadRes::do_resource_by_zpv_common_index(kSearchIconSheet, false);
        },
});

} // namespace host

// The appointment grid, with a few holders, and the kingdom statistics of the player.

namespace host {

RV_GALLERY_ENTRY({
    .name = "kingdom/countryAppointWindow",
    .className = "countryAppointWindow",
    .show = opensInPageFrame(
        [] {
            // The candidate, uid 1002, is also the holder of office 1801 in the reply, so the grid
            // covers the case where the chosen player already has an office.
            auto* grid = countryAppointWindow::create("1002", "Maelis");
            PopupWindowManager::getInstance()->addPopupInView(grid, true, false, false);
            grid->getsOfficerData(sampleReply());
        },
        "countryAppointWindow/m_infoList"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "kingdom/KingdomInfoWindow",
    .className = "KingdomInfoWindow",
    .show = opensInPageFrame(
        [] {
            // The page gets a newly made player with its default values. autorelease() passes the
            // reference from new to the pool, so the lambda must not release it as well.
            auto* player = new PlayerDataInfo();
            player->autorelease();
            PopupWindowManager::getInstance()->addPopupInView(KingdomInfoWindow::create(player), true, false, false);
        },
        "KingdomInfoWindow/m_infoList"),
    .close = leavePageFrame,
});

} // namespace host
