// The commander's windows: the own profile, a new lord's and another player's, the talent trees with a tree partly
// learned, a talent's dialog learnable, locked and complete, the portrait list, the custom portrait dialog and the
// first naming.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVReloadRes.h"
#include "controller/city/CommanderControl.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/NormalDataInfo.h"
#include "model/NormalSkillDataInfo.h"
#include "model/PlayerDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/general/ChangePicWindow.h"
#include "view/popup/general/GeneralSkillListWindow.h"
#include "view/popup/general/GeneralsWindows.h"
#include "view/popup/general/GuideChangeNameWindow.h"

#include <functional>
#include <string>

namespace host {
namespace {

/// The common sheets of the general's pages, which the skill list holds while it is open, and its named sheet.
constexpr int kGeneralPagesSheet = 502;
// Both numbered sheets are held and released together through holdSkillListSheets. The first is
// also held alone by the GeneralCustomImgWindow entry.
constexpr int kSkillListSheets[] = {kGeneralPagesSheet, 206};
constexpr const char* kSkillListNamedSheet = "equipActive";

/// In the game a skill's page opens from the skill list, which holds these sheets.
void holdSkillListSheets(bool hold)
{
    // The same flag goes to each sheet of the list, so a sheet added to the array is both held and
    // let go without further changes.
    for (const int sheet : kSkillListSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, hold);
    }
    // This sheet is addressed by name, so it needs a call of its own beside the numbered ones.
    RVReloadRes::do_resource_by_zpv_common_name(kSkillListNamedSheet, hold);
}

// Close for the entries whose show called holdSkillListSheets(true). The scene is left first, so
// the sheets outlast whatever in it still draws from them.
void leaveSkillUpdate(Driver& driver)
{
    leaveRootScene(driver);
    holdSkillListSheets(false);
}

// Serves both as the key in the world's generals and as the commander's uuid; the dialogs find the
// commander again by it.
constexpr const char* kCommander = "100";

/// A level-12 lord with one commander who has learned the first talents of the battle tree.
NormalDataInfo& standInCommander()
{
    WorldData* world = WorldData::shared();
    world->playerInfo.name = "Aldric";
    world->playerInfo.uid = "1001";
    world->playerInfo.level = 12;
    world->playerInfo.exp = 640;
    world->playerInfo.maxExp = 1200;
    world->playerInfo.pic = "portrait026";
    world->playerInfo.gold = 5000;
    // Stamina is kept in two places: the current value in WorldNewManager, the maximum in the
    // world's config. Together these give 84 of 100.
    WorldNewManager::getInstance()->stamina = 84;
    world->worldConfig.staminaMax = 100;
    // Starts from an empty map, so talents learned for an earlier entry don't carry over. Pointers
    // to an earlier commander or its skills must not be used after this.
    world->generals.clear();
    NormalDataInfo& commander = world->generals[kCommander];
    commander.uuid = kCommander;
    CommanderControl* control = CommanderControl::getInstance();
    // The abilities have to be added before the loop below, which looks the talents up under
    // 50000. 50001 is the tree that the Economy entry opens.
    control->addCommanderAbility(&commander, "50000");
    control->addCommanderAbility(&commander, "50001");
    const std::pair<const char*, int> learned[] = {{"790001", 5}, {"790002", 2}, {"790003", 3}};
    for (const auto& [id, level] : learned) {
        // An id that the tree doesn't have is skipped, and the other talents still get their
        // levels.
        if (NormalSkillDataInfo* skill = commander.getSkill("50000", id)) {
            skill->level = level;
        }
    }
    return commander;
}

/// A lord fresh from the tutorial: level 1, in no alliance, a commander who has learned nothing.
void standInNewLord()
{
    // Overwrites the same shared player fields as standInCommander, so the entry opened last
    // decides what the windows read.
    WorldData* world = WorldData::shared();
    world->playerInfo.name = "Lord 1000001";
    world->playerInfo.uid = "1001";
    world->playerInfo.level = 1;
    world->playerInfo.exp = 60;
    world->playerInfo.maxExp = 100;
    world->playerInfo.pic = "portrait044";
    world->playerInfo.gold = 200;
    world->playerInfo.setAllianceId("");
    WorldNewManager::getInstance()->stamina = 100;
    world->worldConfig.staminaMax = 100;
    world->generals.clear();
    NormalDataInfo& commander = world->generals[kCommander];
    commander.uuid = kCommander;
    // Only the one tree is added and no level is set on its talents, unlike standInCommander.
    CommanderControl::getInstance()->addCommanderAbility(&commander, "50000");
}

NormalSkillDataInfo* talent(const char* id)
{
    return standInCommander().getSkill("50000", id);
}

// Used by the entries that open inside the page frame; the window goes into the view with
// addPopupInView.
void asPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

// Used by the entries that open on the root scene; the window goes through addPopupView as a popup
// over it.
void asDialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

RV_GALLERY_ENTRY({
    .name = "general/GeneralsWindows",
    .className = "GeneralsWindows",
    .show = opensInPageFrame(
        [] {
            standInCommander();
            // No player is passed for the own profile. The cast gives the null a type, so that the
            // create taking a PlayerDataInfo is chosen.
            asPage(GeneralsWindows::create(static_cast<PlayerDataInfo*>(nullptr)));
        },
        "GeneralsWindows/m_clickNode7"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralsWindowsNewLord",
    .className = "GeneralsWindows",
    .show = opensInPageFrame(
        [] {
            standInNewLord();
            asPage(GeneralsWindows::create(static_cast<PlayerDataInfo*>(nullptr)));
        },
        "GeneralsWindows/m_clickNode7"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralsWindowsOther",
    .className = "GeneralsWindows",
    .show = opensInPageFrame(
        [] {
            standInCommander();
            // The object starts with the reference that new gives it. The release after create
            // gives that one up, so this code must not touch the player afterwards.
            auto* other = new PlayerDataInfo();
            other->uid = "npc-Osric";
            other->name = "Osric";
            other->level = 14;
            other->pic = "portrait024";
            asPage(GeneralsWindows::create(other));
            other->release();
        },
        "GeneralsWindows/m_otherInfoNode"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralSkillListWindow",
    .className = "GeneralSkillListWindow",
    .show = opensInPageFrame([] { asPage(GeneralSkillListWindow::create(&standInCommander(), "50000", "")); },
                             "GeneralSkillListWindow/m_tab2"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralSkillListWindowEconomy",
    .className = "GeneralSkillListWindow",
    .show = opensInPageFrame([] { asPage(GeneralSkillListWindow::create(&standInCommander(), "50001", "")); },
                             "GeneralSkillListWindow/m_tab1"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralSkillUpdateWindow",
    .className = "GeneralSkillUpdateWindow",
    .show = opensOnRoot(
        [] {
            // Kept as a statement of its own: talent() clears and refills the generals, and the
            // order in which arguments are evaluated is not fixed. Inside the call, the
            // commander's address could be taken before the clear and be stale.
            NormalSkillDataInfo* skill = talent("790003");
            asDialog(GeneralSkillUpdateWindow::create(skill, &WorldData::shared()->generals[kCommander]));
        },
        "GeneralSkillUpdateWindow/m_updateBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralSkillUpdateWindowLocked",
    .className = "GeneralSkillUpdateWindow",
    .show = opensOnRoot(
        [] {
            NormalSkillDataInfo* skill = talent("790006");
            // The sheets are held before the dialog is created, and leaveSkillUpdate lets them go.
            holdSkillListSheets(true);
            asDialog(GeneralSkillUpdateWindow::create(skill, &WorldData::shared()->generals[kCommander]));
        },
        "GeneralSkillUpdateWindow/m_unlockText"),
    .close = leaveSkillUpdate,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralSkillUpdateWindowComplete",
    .className = "GeneralSkillUpdateWindow",
    .show = opensOnRoot(
        [] {
            NormalSkillDataInfo* skill = talent("790001");
            holdSkillListSheets(true);
            asDialog(GeneralSkillUpdateWindow::create(skill, &WorldData::shared()->generals[kCommander]));
        },
        "GeneralSkillUpdateWindow/m_maxlvText"),
    .close = leaveSkillUpdate,
});

RV_GALLERY_ENTRY({
    .name = "general/ChangePicWindow",
    .className = "ChangePicWindow",
    .show = opensOnRoot(
        [] {
            standInCommander();
            asDialog(ChangePicWindow::create());
        },
        "ChangePicWindow/m_scrollContainer"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "general/GeneralCustomImgWindow",
    .className = "GeneralCustomImgWindow",
    // No page of the game opens this one; it is shown with the sheet of the general's pages, whose icons it draws.
    .show = opensOnRoot(
        [] {
            // Only this one sheet is held, so the close below releases it directly and not through
            // holdSkillListSheets, which would also release two that were never taken here.
            RVReloadRes::do_resource_by_zpv_common_index(kGeneralPagesSheet, true);
            asDialog(GeneralCustomImgWindow::create());
        },
        "GeneralCustomImgWindow/m_cemaraBtn"),
    .close =
        [](Driver& driver) {
            leaveRootScene(driver);
            RVReloadRes::do_resource_by_zpv_common_index(kGeneralPagesSheet, false);
        },
});

RV_GALLERY_ENTRY({
    .name = "general/GuideChangeNameWindow",
    .className = "GuideChangeNameWindow",
    .show = opensOnRoot(
        [] {
            standInCommander();
            asDialog(GuideChangeNameWindow::create());
        },
        "GuideChangeNameWindow/m_okBtn"),
    .close = leaveRootScene,
});

} // namespace
} // namespace host
