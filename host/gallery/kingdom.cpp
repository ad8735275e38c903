// The kingdom's management page as the king sees it, with a government of holders, vacancies and cool-downs, and as
// a subject sees it, before the officers' answer has come.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/OfficeDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/kingdom/CheckCountryWindow.h"
#include "view/popup/kingdom/bossCountryWindow.h"
#include "view/popup/kingdom/countryRemoveAppointWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <string>

namespace host {
namespace {

struct SampleOffice {
    int id;
    const char* uid;
    const char* name;
    const char* pic;
    const char* abbr;
    const char* alliance;
    int secondsAgo;
};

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

std::function<bool(Driver&, std::string*)> government(const char* office, bool answered)
{
    return opensInPageFrame(
        [office, answered] {
            WorldData::shared()->playerInfo.officer = office;
            PopupWindowManager::getInstance()->addPopupInView(bossCountryWindow::create(), true, false, false);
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
    static engine::RefPtr<OfficeDataInfo> record;
    record = OfficeDataInfo::create();
    record->id = 1801;
    record->name = "Chancellor";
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

} // namespace host
