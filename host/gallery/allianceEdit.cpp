// The alliance's edit page: the leader's column of panels closed, each panel open (the name and the rank titles
// with typed texts and their verdicts), and an officer's shorter column.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/AllianceMembersStage.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/alliance/UpdateUnionInfoWindow.h"

#include "engine/base/String.h"

#include <functional>
#include <string>

namespace host {
namespace {

/// The leader's (or an officer's) alliance, with an introduction, one own rank title and open recruitment.
void stage(int rank)
{
    // Must come first, since the lines below adjust the alliance record that this call sets up.
    // The list of titles has five places, of which the fourth alone is filled.
    joinAllianceAs(rank);
    WorldData* world = WorldData::shared();
    UnionInfo& alliance = world->playerInfo.alliance;
    alliance.intro = "We hold the northern passes. Active every evening; help each other build, and rally at the "
                     "horn.";
    alliance.recruit = 1;
    alliance.language = "en";
    alliance.abbrRename = 0;
    alliance.rankTitles = {"", "", "", "Wardens", ""};
    world->allianceCosts[0] = 500;
    world->allianceCosts[1] = 300;
}

// The alliance is staged before the window is created, so the window is built from finished data.
// The panel is a UnionChangeFunCell constant, or -1 to leave the column closed. The window is
// returned already added to the page frame, ready for typing.
UpdateUnionInfoWindow* open(int rank, int panel)
{
    stage(rank);
    auto* window = UpdateUnionInfoWindow::create(panel);
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    return window;
}

// The optional step runs after the window has been added, and is skipped when it is empty or no
// window was made. Each picture names the same node, m_funNode, so this name does not tell whether
// the requested panel has opened.
std::function<bool(Driver&, std::string*)> page(int rank, int panel,
                                                std::function<void(UpdateUnionInfoWindow*)> then = {})
{
    return opensInPageFrame(
        [rank, panel, then] {
            UpdateUnionInfoWindow* window = open(rank, panel);
            if (then && window) {
                then(window);
            }
        },
        "UpdateUnionInfoWindow/m_funNode");
}

// Ends the staged rank through the same helper that stage uses, here with rank 0, and does so
// while the page frame is still up.
void closePage(Driver& driver)
{
    joinAllianceAs(0);
    leavePageFrame(driver);
}

void typeName(UpdateUnionInfoWindow* window)
{
    UnionChangeFunCell* panel = window->getAllianceCellByIndex(UnionChangeFunCell::kName);
    if (panel && panel->getInputBox()) {
        // The text is set from code, so the panel's change handler is called by hand with the same
        // text. The verdict "0" is then passed in directly and comes last, so that it applies to
        // the name just entered.
        panel->getInputBox()->setText("Ember Lords");
        panel->editBoxTextChanged(panel->getInputBox(), "Ember Lords");
        panel->updateModifyBtnStatus(engine::String::create("0"));
    }
}

void typeTitles(UpdateUnionInfoWindow* window)
{
    UnionChangeFunCell* panel = window->getAllianceCellByIndex(UnionChangeFunCell::kRankTitles);
    if (!panel) {
        return;
    }
    // Entry 0 belongs to rank 1: ranks 1, 3 and 4 get "Squires", "Knights" and "W", while ranks 2
    // and 5 stay empty. The array needs at least kRanks entries, as the loop runs up to that rank.
    // A rank without a box is passed over.
    const char* titles[] = {"Squires", "", "Knights", "W", ""};
    for (int rank = 1; rank <= UnionChangeFunCell::kRanks; ++rank) {
        if (engine::EditBox* box = panel->getRankBox(rank)) {
            box->setText(titles[rank - 1]);
        }
    }
    // Checked once, after the loop, so the verdict covers the complete set of titles and not a
    // half-filled one.
    panel->checkRankTitle(0);
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindow",
    .className = "UpdateUnionInfoWindow",
    .show = page(5, -1),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindowIntro",
    .className = "UpdateUnionInfoWindow",
    .show = page(5, UnionChangeFunCell::kIntro),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindowRecruit",
    .className = "UpdateUnionInfoWindow",
    .show = page(5, UnionChangeFunCell::kRecruit),
    .close = closePage,
});

// The name panel must be the one opened here, as typeName looks it up by the same constant and
// does nothing when it is missing.
RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindowName",
    .className = "UpdateUnionInfoWindow",
    .show = page(5, UnionChangeFunCell::kName, typeName),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindowTag",
    .className = "UpdateUnionInfoWindow",
    .show = page(5, UnionChangeFunCell::kTag),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindowLanguage",
    .className = "UpdateUnionInfoWindow",
    .show = page(5, UnionChangeFunCell::kLanguage),
    .close = closePage,
});

// Pairs the rank title panel with typeTitles, which likewise returns early without its panel.
RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindowRankTitles",
    .className = "UpdateUnionInfoWindow",
    .show = page(5, UnionChangeFunCell::kRankTitles, typeTitles),
    .close = closePage,
});

// Rank 4 with no panel open; the column's length follows from the rank alone, as the call is
// otherwise that of the leader's closed column.
RV_GALLERY_ENTRY({
    .name = "allianceEdit/UpdateUnionInfoWindowOfficer",
    .className = "UpdateUnionInfoWindow",
    .show = page(4, -1),
    .close = closePage,
});

} // namespace host
