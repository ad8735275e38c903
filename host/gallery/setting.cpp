// The settings pages on the veteran's game: the settings grid as every player and as a game master sees it, the
// game settings of a VIP player, the push settings with every kind the game names, the language flags, the two
// server pages on the sandbox's server list, the join-alliance invitation and the update announcement.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/city/VipControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/ShortageInfo.h"
#include "model/WorldData.h"
#include "view/popup/setting/InnerSettingWindow.h"
#include "view/popup/setting/JoinallianceWindow.h"
#include "view/popup/setting/LanguageSettingWindow.h"
#include "view/popup/setting/LoginServiceWindow.h"
#include "view/popup/setting/PushSettingWindow.h"
#include "view/popup/setting/ServerChangeWindow.h"
#include "view/popup/setting/SettingPopUpWindow.h"
#include "view/popup/setting/UpdateAnnouncePopUpWindow.h"

#include "DseVip.pb.h"

#include <functional>
#include <vector>

namespace host {
namespace {

void openPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

/// The game-master flag, the push records and the versions before an entry changed them.
int32_t g_savedFlag = 0;
std::vector<SafeObject<PushSetDataInfo>> g_savedPush;
std::string g_savedServerVersion;

void asGameMaster()
{
    g_savedFlag = WorldData::shared()->playerInfo.gmFlag;
    WorldData::shared()->playerInfo.gmFlag = 1;
    openPage(SettingPopUpWindow::create());
}

/// A page that a game master reaches from the settings grid, over it as in play: the grid holds the sheet of its
/// buttons.
std::function<void()> overSettings(std::function<void()> open)
{
    return [open = std::move(open)] {
        openPage(SettingPopUpWindow::create());
        open();
    };
}

void closeGameMaster(Driver& driver)
{
    WorldData::shared()->playerInfo.gmFlag = g_savedFlag;
    leavePageFrame(driver);
}

/// Every kind the game names, one of them switched off, and an unknown kind.
void everyPushKind()
{
    std::vector<SafeObject<PushSetDataInfo>>& records = WorldData::shared()->pushSettings;
    g_savedPush = records;
    records.clear();
    for (const auto& [kind, on] : std::vector<std::pair<int, int>>{
             {1, 1}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 1}, {9, 1}, {10, 1}}) {
        PushSetDataInfo* record = PushSetDataInfo::create();
        record->type = kind;
        record->status = on;
        records.emplace_back(record);
    }
    openPage(PushSettingWindow::create());
}

void closePush(Driver& driver)
{
    WorldData::shared()->pushSettings = g_savedPush;
    g_savedPush.clear();
    leavePageFrame(driver);
}

/// A VIP player's page, whose third row is the VIP badge.
int32_t g_savedVipLevel = 0;

void asVipPlayer()
{
    DseVip& vip = VipControl::getInstance()->vipData;
    g_savedVipLevel = vip.level();
    vip.set_level(3);
    openPage(InnerSettingWindow::create());
}

void closeVipPlayer(Driver& driver)
{
    VipControl::getInstance()->vipData.set_level(g_savedVipLevel);
    leavePageFrame(driver);
}

void newerVersion()
{
    WorldData* world = WorldData::shared();
    g_savedServerVersion = world->serverVersion;
    world->serverVersion = "1.2.0";
    if (world->clientVersion.empty()) {
        world->clientVersion = "1.0.0";
    }
    openPage(UpdateAnnouncePopUpWindow::create());
}

void closeAnnouncement(Driver& driver)
{
    WorldData::shared()->serverVersion = g_savedServerVersion;
    leavePageFrame(driver);
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "setting/SettingPopUpWindow",
    .className = "SettingPopUpWindow",
    .show = opensInPageFrame([] { openPage(SettingPopUpWindow::create()); }, "SettingsCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/SettingPopUpWindowGameMaster",
    .className = "SettingPopUpWindow",
    .show = opensInPageFrame(asGameMaster, "SettingsCell"),
    .close = closeGameMaster,
});

RV_GALLERY_ENTRY({
    .name = "setting/InnerSettingWindow",
    .className = "InnerSettingWindow",
    // In the game the page opens from the settings grid, which holds the sheet of its switches.
    .show = opensInPageFrame(overSettings([] { openPage(InnerSettingWindow::create()); }), "InnerSettingCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/InnerSettingWindowVip",
    .className = "InnerSettingWindow",
    .show = opensInPageFrame(overSettings(asVipPlayer), "InnerSettingCell"),
    .close = closeVipPlayer,
});

RV_GALLERY_ENTRY({
    .name = "setting/PushSettingWindow",
    .className = "PushSettingWindow",
    // In the game the push page opens from the settings page, which holds the sheet of its switches.
    .show = opensInPageFrame(
        [] {
            RVReloadRes::do_resource_by_zpv_common_index(SettingPopUpWindow::kSheet, true);
            everyPushKind();
        },
        "PushCell"),
    .close =
        [](Driver& driver) {
            closePush(driver);
            RVReloadRes::do_resource_by_zpv_common_index(SettingPopUpWindow::kSheet, false);
        },
});

RV_GALLERY_ENTRY({
    .name = "setting/LanguageSettingWindow",
    .className = "LanguageSettingWindow",
    .show = opensInPageFrame([] { openPage(LanguageSettingWindow::create()); }, "LanguageSettingCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/ServerChangeWindow",
    .className = "ServerChangeWindow",
    .show = opensInPageFrame(overSettings([] { openPage(ServerChangeWindow::create()); }), "ServerChangeWindow"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/LoginServiceWindow",
    .className = "LoginServiceWindow",
    .show = opensInPageFrame(overSettings([] { openPage(LoginServiceWindow::create(3)); }), "ServerIdListsCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/JoinallianceWindow",
    .className = "JoinallianceWindow",
    .show = popsUpOnRoot([] { return JoinallianceWindow::create(); }, "JoinallianceWindow/m_besttBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "setting/UpdateAnnouncePopUpWindow",
    .className = "UpdateAnnouncePopUpWindow",
    .show = opensInPageFrame(newerVersion, "UpdateAnnouncePopUpWindow/m_updateBtn"),
    .close = closeAnnouncement,
});

} // namespace host
