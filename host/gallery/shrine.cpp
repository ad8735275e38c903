// The shrine's prayer with its free prayers, with a tenfold answer's stamp and with its locks, the opening of a piece
// of city land short of its resources, and a talent's upgrade popup raisable, locked and at its maximum.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/TalentNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/MakeHopeInfo.h"
#include "model/WorldData.h"
#include "view/popup/land/TileOpenWindow.h"
#include "view/popup/sacrifice/SacrificePopUpWindow.h"
#include "view/popup/talent/TalentUpdatePopUpWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>
#include <utility>

namespace host {
namespace {

// Puts up the shrine's prayer page, the land opening and a talent's upgrade popup without a
// server's answer: each entry's show step writes the state it needs straight into the shared game
// objects, then opens the real window on it. Prayer entries stand in the city, open the page and
// then play the prayer replies as notices; the dialogs get their state before the window is
// created. The building keys are the type times 1000 plus the position, so 428000 at position 12
// gives 428000012, and must agree with what standInCity passes to placeBuilding.
constexpr int kShrineKey = 428000012;
constexpr int kMainKey = 400000000;
constexpr int kShrine = 428000;
constexpr int kMain = 400000;
constexpr int kLockedLand = 9994;

// Writes a building straight into the shared building map, replacing whatever is held under the
// key.
void placeBuilding(int key, int type, int level, int pos)
{
    // Table rows are found by type plus level: the shrine at level 5 is row 428005, a keep at
    // level 15 is row 400015.
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(type + level));
    // Without a row for that level the map is left as it was, and the caller is not told.
    if (!row) {
        return;
    }
    BuildDataInfoFun record(row);
    record.itemId = key;
    record.pos = pos;
    record.state = 0;
    WorldData::shared()->buildings[key] = record;
}

/// A shrine and a keep of the level given, iron opening at 5 and silver at 10, and the stocks.
void standInCity(int mainLevel)
{
    WorldData* world = WorldData::shared();
    placeBuilding(kMainKey, kMain, mainLevel, 0);
    placeBuilding(kShrineKey, kShrine, 5, 12);
    // A limit that is already set is kept; 25 fills in for zero.
    if (world->buildingMaxLevel == 0) {
        world->buildingMaxLevel = 25;
    }
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    buildings->extraResLevel1 = 5;
    buildings->extraResLevel2 = 10;
    world->resources.wood = 150000;
    world->resources.food = 1500;
    world->resources.iron = 40000;
    world->resources.silver = 20000;
    world->playerInfo.gold = 5000;
}

/// The prayer state as a state reply leaves it: one of three free prayers left.
void standInPrayers()
{
    engine::Dictionary* state = engine::Dictionary::create();
    const std::pair<const char*, int> values[] = {
        {"prayCount", 2}, {"prayCountFree", 3}, {"prayCountMax", 20}, {"freeFromItem", 0}, {"wood", 15000},
        {"food", 15000},  {"iron", 7500},       {"silver", 3750},     {"steel", 750},      {"goldwood", 0},
        {"goldfood", 0},  {"goldiron", 0},      {"goldsilver", 0},    {"goldsteel", 0},    {"ct", 100},
    };
    // The numbers go in as strings, the form in which this state is handed to analysis.
    for (const auto& [key, value] : values) {
        state->setObject(engine::String::create(RV_ITOA_S(value)), key);
    }
    // Has to come before the notice below, which carries no data of its own: a listener can find
    // the new figures only in the shared state.
    WorldData::shared()->prayInfo.analysis(state);
    // As the state reply does, which takes down the window's waiting panel.
    MainManagerController::getInstance()->removeWaitingPanel();
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("get_Pray_List");
}

// The counterpart of asDialog, for entries that run in the page frame and close with
// leavePageFrame.
void asPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

void asDialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

// Unlike dialog, this stands in no city; the open callback has to do that itself, which lets the
// locked entry choose a lower keep.
std::function<bool(Driver&, std::string*)> page(std::function<void()> open, std::string shown)
{
    return opensInPageFrame(std::move(open), std::move(shown));
}

// Takes a maker instead of a finished window, so that nothing is created until the entry is shown
// and the city already stands when the window is made.
std::function<bool(Driver&, std::string*)> dialog(std::function<BasePopWindow*()> make, std::string shown)
{
    return opensOnRoot(
        [make = std::move(make)] {
            standInCity(15);
            asDialog(make());
        },
        std::move(shown));
}

RV_GALLERY_ENTRY({
    .name = "shrine/SacrificePopUpWindow",
    .className = "SacrificePopUpWindow",
    .show = page(
        [] {
            standInCity(15);
            asPage(SacrificePopUpWindow::create(kShrineKey));
            // After the page is opened, so that the window is there when the notice is posted.
            standInPrayers();
        },
        "SacrificeOneShowCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "shrine/SacrificePopUpWindowTenfold",
    .className = "SacrificePopUpWindow",
    .show = page(
        [] {
            standInCity(15);
            asPage(SacrificePopUpWindow::create(kShrineKey));
            standInPrayers();
            // Played last, on top of the ordinary prayer state. The amount matches the tenfold
            // hint: 10 times the 15000 that standInPrayers gives for wood and food makes 150000.
            engine::Dictionary* outcome = engine::Dictionary::create();
            outcome->setObject(engine::String::create("10"), "hint");
            outcome->setObject(engine::String::create("150000"), "num");
            outcome->setObject(engine::String::create("0"), "resource");
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("deal_Pray_Buy",
                                                                                                 outcome);
        },
        "SacrificePopUpWindow/m_getNumText"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "shrine/SacrificePopUpWindowLocked",
    .className = "SacrificePopUpWindow",
    .show = page(
        [] {
            // A keep of level 4 is below both opening levels, 5 for iron and 10 for silver; the
            // level 15 of the other entries is past both.
            standInCity(4);
            asPage(SacrificePopUpWindow::create(kShrineKey));
            standInPrayers();
        },
        "SacrificePopUpWindow/m_node3"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "shrine/TileOpenWindow",
    .className = "TileOpenWindow",
    .show = dialog([] { return TileOpenWindow::create(kLockedLand); }, "TileOpenWindow/m_upBtn"),
    .close = leaveRootScene,
});

constexpr int kResearchSheet = 502;

// Undoes the sheet loading done in talent. The popup goes first, since it draws from the sheet
// that is then released.
void leaveTalent(Driver& driver)
{
    leaveRootScene(driver);
    RVReloadRes::do_resource_by_zpv_common_index(kResearchSheet, false);
}

// The arguments are captured by value because the callback runs long after this function has
// returned.
std::function<bool(Driver&, std::string*)> talent(int id, int level, int freePoints)
{
    return opensOnRoot(
        [id, level, freePoints] {
            TalentNewManager* talents = TalentNewManager::getInstance();
            // The table is loaded before the levels are written, so that they land on its records.
            talents->loadTalentTable();
            // Order matters when id is 781001 itself: the maximum entry sets 3 here and then 5 on
            // the next line, and the later value stands.
            talents->talentMap[781001].level = 3;
            talents->talentMap[id].level = level;
            talents->freePoints = freePoints;
            // No page of the game opens this one; it is shown with the research sheet, whose marks and icons it
            // draws.
            RVReloadRes::do_resource_by_zpv_common_index(kResearchSheet, true);
            asDialog(TalentUpdatePopUpWindow::create(id));
        },
        "TalentUpdatePopUpWindow/m_updateBtn");
}

RV_GALLERY_ENTRY({
    .name = "shrine/TalentUpdatePopUpWindow",
    .className = "TalentUpdatePopUpWindow",
    .show = talent(781003, 1, 2),
    .close = leaveTalent,
});

// Has the same two free points as the raisable entry, so the difference lies in the talent and its
// level 0, not in a lack of points.
RV_GALLERY_ENTRY({
    .name = "shrine/TalentUpdatePopUpWindowLocked",
    .className = "TalentUpdatePopUpWindow",
    .show = talent(781004, 0, 2),
    .close = leaveTalent,
});

RV_GALLERY_ENTRY({
    .name = "shrine/TalentUpdatePopUpWindowMaximum",
    .className = "TalentUpdatePopUpWindow",
    .show = talent(781001, 5, 0),
    .close = leaveTalent,
});

} // namespace
} // namespace host
