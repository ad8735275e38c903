// The world map's own windows: the favourites page (empty and with places of three kingdoms), the panel that names a
// bookmark, the jump to coordinates, the quick search and the battle film at its clash.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/AddFavoritePosWindow.h"
#include "scene/world/FavoriteList.h"
#include "scene/world/MoveToView.h"
#include "scene/world/QuickPositioningView.h"
#include "scene/world/WarMovieWindow.h"

#include <functional>
#include <map>

namespace host {
namespace {

/// The favourites the game held before an entry put its own in.
std::map<double, FavoriteInfo> heldFavourites;

// The entries that change the favourites fill the hold before they open their window. For the
// others it stays empty, so the test leaves the game's own map untouched and they can share this
// close.
void closeAll(Driver& driver)
{
    leaveRootScene(driver);
    if (!heldFavourites.empty()) {
        WorldNewManager::getInstance()->favourites = std::move(heldFavourites);
        // A moved-from map is valid but its contents are unspecified. Clearing it makes sure the
        // next close does not take leftovers for held favourites.
        heldFavourites.clear();
    }
}

// Copies the live map into the hold before clearing it, then files each sample under a number made
// from its tile index and its kingdom. It must run before the list window is created.
void putSampleFavourites()
{
    auto& favourites = WorldNewManager::getInstance()->favourites;
    heldFavourites = favourites;
    favourites.clear();
    struct Sample {
        int x;
        int y;
        const char* name;
        int kind;
        int server;
        int time;
        bool unseen;
    };
    // The rows cover kingdoms 1, 2 and 4 and the kinds 1 to 3. The times fall from 100 to 70 over
    // the first four, while the last row has the newest time, 200, and is the only unseen one, so
    // row order and time order differ.
    constexpr Sample kSamples[] = {
        {712, 1488, "Iron Hills", 1, 1, 100, false}, {640, 1502, "Ally Brannoc", 2, 1, 90, false},
        {802, 1420, "Rival Keep", 3, 2, 80, false},  {100, 220, "Far Farms", 1, 4, 70, false},
        {735, 1511, "Gold Vein", 1, 1, 200, true},
    };
    for (const Sample& s : kSamples) {
        const engine::Vec2 point(static_cast<float>(s.x), static_cast<float>(s.y));
        const uint32_t index = WorldNewManager::getCityIndexByCityPos(point);
        // FavoriteInfo takes its values by position, and its order is not that of Sample: unseen
        // comes before server and time. Server and time are both int here, so the compiler would
        // not notice them swapped.
        favourites[WorldNewManager::getFavoriteKeyString(static_cast<int32_t>(index), s.server)] =
            FavoriteInfo{point, s.name, s.kind, s.unseen, s.server, s.time};
    }
}

void showList()
{
    PopupWindowManager::getInstance()->addPopupInView(FavoriteList::create(), false, false, false);
}

RV_GALLERY_ENTRY({
    .name = "world/FavoriteListEmpty",
    .className = "FavoriteList",
    .show = opensOnRoot(
        [] {
            // The copy has to come before the clear below, or there would be nothing for closeAll
            // to put back.
            heldFavourites = WorldNewManager::getInstance()->favourites;
            WorldNewManager::getInstance()->favourites.clear();
            showList();
        },
        "FavoriteList/m_noFavoTxt"),
    .close = closeAll,
});

// The class on show is the row, not the window around it, so the node asked for is a
// FavoriteListCell; it needs at least one favourite in the map.
RV_GALLERY_ENTRY({
    .name = "world/FavoriteList",
    .className = "FavoriteListCell",
    .show = opensOnRoot(
        [] {
            putSampleFavourites();
            showList();
        },
        "FavoriteListCell"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "world/AddFavoritePosWindow",
    .className = "AddFavoritePosWindow",
    .show = opensOnRoot(
        [] {
            // Works out to 2234200, from the same 712 and 1488 as the sample "Iron Hills".
            constexpr uint32_t kIndex = 712 + 1488 * 1501;
            PopupWindowManager::getInstance()->addPopupView(
                AddFavoritePosWindow::create(kIndex, "", FAVORITE_FRIEND, false), false, true, nullptr);
        },
        "AddFavoritePosWindow/m_btnOk"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "world/MoveToView",
    .className = "MoveToView",
    .show =
        opensOnRoot([] { PopupWindowManager::getInstance()->addPopupView(MoveToView::create(), false, true, nullptr); },
                    "MoveToView/m_GotoBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "world/QuickPositioningView",
    .className = "QuickPositioningView",
    .show = opensOnRoot(
        [] { PopupWindowManager::getInstance()->addPopupView(QuickPositioningView::create(), false, true, nullptr); },
        "QuickPositioningView/m_goto"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "world/WarMovieWindow",
    .className = "WarMovieWindow",
    .show =
        [](Driver& driver, std::string* why) {
            // This entry does not go through opensOnRoot, so it has to put up the root scene
            // itself before it adds the popup.
            if (!showRootScene(driver, why)) {
                return false;
            }
            PopupWindowManager::getInstance()->addPopupView(WarMovieWindow::create("worldAni02"), false, true, nullptr);
            // The picture is taken as the troops meet.
            constexpr double kClashSeconds = 0.7;
            // The film is looked at once, after a fixed wait, rather than waited for: a clash node
            // that is not there at 0.7 seconds fails the entry.
            driver.wait(kClashSeconds);
            if (driver.find("WarMovieWindow/m_clash")) {
                return true;
            }
            if (why) {
                *why = "the battle film is not shown";
            }
            return false;
        },
    .close = closeAll,
});

} // namespace
} // namespace host
