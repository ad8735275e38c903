// The academy's research page with a research under way and without, and its three popups.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/ScienceCellInfo.h"
#include "model/WorldData.h"
#include "view/popup/research/ScienceListWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>

namespace host {
namespace {

// A key names one building in the city, while a type such as kAcademy is the base for its
// configuration rows. Both keys here equal type * 1000 + position: 403000 * 1000 + 2 = 403000002.
// Nothing computes this, so keep key and position in step by hand.
constexpr int kAcademyKey = 403000002;
constexpr int kMainKey = 400000000;
constexpr int kAcademy = 403000;
constexpr int kMain = 400000;
// Research keys are also row bases: the level is added to them, so level 5 of 750100 is row
// 750105.
constexpr int kSwiftGathering = 750100;
constexpr int kCropRotation = 750200;
constexpr int kScholarship = 750700;
constexpr int kDrillMasters = 750300;

// The row is type plus level, so the academy at level 10 reads row 403010. Without such a row
// nothing is placed and no error is reported. A building already stored under the key is replaced.
void placeBuilding(int key, int type, int level, int pos)
{
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(type + level));
    if (!row) {
        return;
    }
    BuildDataInfoFun record(row);
    record.itemId = key;
    record.pos = pos;
    record.state = 0;
    WorldData::shared()->buildings[key] = record;
}

// Changes a line that the research tree already holds and never adds one. An unknown key, or a
// level without a row, returns before anything is written, so the line keeps its former state.
void setResearch(int key, int level, int endsIn)
{
    auto& lines = WorldData::shared()->scienceInfo.lines;
    const auto found = lines.find(key);
    if (found == lines.end()) {
        return;
    }
    const engine::Dictionary* row = RegionalController::shared()->DBXMLManager()->getDictByKey(RV_ITOA(key + level));
    if (!row) {
        return;
    }
    // Level and end time are written after the row's data, so they hold whatever the row set.
    found->second.initXmlDataInfo(row);
    found->second.level = level;
    // The end is stored as a point in world time, not a duration: 1500 seconds asked for at time
    // 10000 gives 11500. Zero means that no research is running.
    found->second.coolDown = endsIn > 0 ? WorldData::shared()->getWorldTime() + endsIn : 0;
}

/// An academy and a keep, the research tree with one research under way when asked, and the stocks.
void standInCity(bool researching, int mainLevel)
{
    WorldData* world = WorldData::shared();
    placeBuilding(kMainKey, kMain, mainLevel, 0);
    placeBuilding(kAcademyKey, kAcademy, 10, 2);
    // A maximum that is already set is kept; 25 is only used in place of zero.
    if (world->buildingMaxLevel == 0) {
        world->buildingMaxLevel = 25;
    }
    // The tree must be set up before the calls below, because setResearch skips lines that are not
    // there.
    world->scienceInfo.initedSelf();
    setResearch(kSwiftGathering, 5, 0);
    // Only this research can be running, for 1500 seconds or 25 minutes. The popup that shows a
    // running research therefore has to open on this key.
    setResearch(kCropRotation, 2, researching ? 1500 : 0);
    setResearch(kScholarship, 0, 0);
    setResearch(kDrillMasters, 1, 0);
    world->resources.wood = 150000;
    world->resources.food = 1500;
    world->resources.iron = 40000;
    world->resources.silver = 20000;
    world->playerInfo.gold = 5000;
}

void asPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

void asDialog(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}

std::function<bool(Driver&, std::string*)> page(std::function<void()> open, std::string shown)
{
    return opensInPageFrame(std::move(open), std::move(shown));
}

// The city is put in place first and the popup made after it, so make can rely on the city and may
// still alter it before creating its window.
std::function<bool(Driver&, std::string*)> dialog(bool researching, std::function<BasePopWindow*()> make,
                                                  std::string shown)
{
    return opensOnRoot(
        [researching, make = std::move(make)] {
            standInCity(researching, 15);
            asDialog(make());
        },
        std::move(shown));
}

RV_GALLERY_ENTRY({
    .name = "research/ScienceListWindow",
    .className = "ScienceListWindow",
    .show = page(
        [] {
            standInCity(true, 15);
            asPage(ScienceListWindow::create(kAcademyKey));
        },
        "ScienceListWindow/m_scienceSpeedUpBtn"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "research/ScienceListWindowIdle",
    .className = "ScienceListWindow",
    .show = page(
        [] {
            standInCity(false, 15);
            ScienceListWindow* window = ScienceListWindow::create(kAcademyKey);
            asPage(window);
            // The switch to another tab follows once the page is in view, and is skipped when no
            // window was created.
            if (window) {
                window->playViewClose(2, false);
            }
        },
        "ScienceListWindow/m_scienceTab2"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "research/SciencePopupNewWindow",
    .className = "SciencePopupNewWindow",
    .show = dialog(
        false, [] { return SciencePopupNewWindow::create(kCropRotation, 229990); }, "SciencePopupNewWindow/m_upBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "research/SciencePopupNewWindowLocked",
    // The three popups' shared frame, seen here through the locked research popup.
    .className = "SciencePopupBase",
    .show = dialog(
        false,
        [] {
            // The research it needs is not learned yet.
            setResearch(kSwiftGathering, 0, 0);
            // The reset above has to happen inside this lambda: standInCity has just put that
            // research at level 5 and would overwrite any earlier change.
            return SciencePopupNewWindow::create(kScholarship, 229990);
        },
        "SciencePopupNewWindow/m_upBtn"),
    .close = leaveRootScene,
});

// Passes true so that crop rotation, the key opened here, has an end time.
RV_GALLERY_ENTRY({
    .name = "research/SciencePopupTimeNewWindow",
    .className = "SciencePopupTimeNewWindow",
    .show = dialog(
        true, [] { return SciencePopupTimeNewWindow::create(kCropRotation, 229990); },
        "SciencePopupTimeNewWindow/m_instantBtn"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "research/SciencePopupMaxNewWindow",
    .className = "SciencePopupMaxNewWindow",
    .show = dialog(
        false, [] { return SciencePopupMaxNewWindow::create(kSwiftGathering, 229990); },
        "SciencePopupMaxNewWindow/m_maxMsgLabel"),
    .close = leaveRootScene,
});

} // namespace
} // namespace host
