// Relocation and the kingdoms: the dragged relocation popup over land with one taken tile, the move to another
// kingdom and its question, the kingdom list with six kingdoms, the kingdom change and the throne war's notice.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/ChangeServerPanel.h"
#include "scene/world/CrossServerMoveCityPopUpView.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/MoveCityGhost.h"
#include "scene/world/MoveCityPopUpView.h"
#include "scene/world/MoveCityPopupNewView.h"
#include "scene/world/ServerListWindow.h"
#include "scene/world/WarNoticeInfoWindow.h"

#include "engine/base/Ref.h"

#include <functional>
#include <vector>

namespace host {
namespace {

std::vector<ServerListInfo> heldKingdoms;

/// A city slot on open land, one of whose four tiles (the top one) holds a mine; the tap is on its bottom tile.
constexpr float kSlotX = 301;
constexpr float kSlotY = 42;

// Lays the four tiles around the slot's centre (301, 42): (301, 43), (300, 42), (301, 41) and
// (302, 42). The tiles are changed in place in the manager, so laying them again gives the same
// land.
void putSampleLand()
{
    WorldNewManager* manager = WorldNewManager::getInstance();
    for (const engine::Vec2& offset :
         {engine::Vec2{0, 1}, engine::Vec2{-1, 0}, engine::Vec2{0, -1}, engine::Vec2{1, 0}}) {
        WorldCityInfo& tile =
            manager->tileAt(WorldNewManager::getCityIndexByCityPos(engine::Vec2{kSlotX, kSlotY} + offset));
        // Only the offset {0, -1} has a negative y, so the mine is at (301, 41) and the other
        // three tiles are blank. Smaller y is higher on the map.
        tile.type = offset.y < 0 ? WORLD_CITY_RESOURCE : WORLD_CITY_BLANK;
        tile.terrainType = "space";
    }
    // Centred on the middle of the slot, not on the tapped tile one step below it.
    move_city::centreMapOn({kSlotX, kSlotY});
}

void putSampleKingdoms()
{
    auto& kingdoms = WorldNewManager::getInstance()->serverList;
    heldKingdoms = kingdoms;
    kingdoms.clear();
    const char* names[] = {"Ravenmoor", "Greywater", "Thornvale", "Duskmere", "Highfen", "Ashgrove"};
    const char* kings[] = {"Aldric", "Maelis", "", "Brannoc", "Isolde", ""};
    // The three arrays run in parallel and the loop counts to 6, so a new kingdom needs a row in
    // each and a higher bound. Index 1, for example, gives id 2, "Greywater" under "Maelis" at (5,
    // 4). The places are (4, 4), its four direct neighbours and one diagonal.
    const int places[][2] = {{4, 4}, {5, 4}, {4, 5}, {3, 4}, {5, 5}, {4, 3}};
    for (int i = 0; i < 6; ++i) {
        ServerListInfo kingdom;
        kingdom.id = i + 1;
        kingdom.name = names[i];
        kingdom.kingName = kings[i];
        kingdom.x = places[i][0];
        kingdom.y = places[i][1];
        kingdom.tileVariant = i + 1;
        kingdoms.push_back(kingdom);
    }
    // Puts the player in the first sample kingdom, "Ravenmoor".
    WorldData::shared()->playerInfo.serverId = 1;
}

std::function<bool(Driver&, std::string*)> opens(std::function<void()> open, std::string shown)
{
    return opensOnRoot(
        [open = std::move(open)] {
            // The world scene the popups ask for, kept while the window is up; the map itself is drawn elsewhere.
            WorldStandIn* world = WorldStandIn::lend();
            open();
            world->keepWith(PopupWindowManager::getInstance()->getCurrentPopupView());
        },
        std::move(shown));
}

// The popups go first, so no window is still up over the list when it is swapped. An entry that
// put in no kingdoms leaves the hold empty, and the list stays as it is.
void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    if (!heldKingdoms.empty()) {
        WorldNewManager::getInstance()->serverList = std::move(heldKingdoms);
        // The move leaves the vector's contents unspecified; the clear keeps the next close from
        // writing them back.
        heldKingdoms.clear();
    }
    leaveRootScene(driver);
}

// The bottom tile of the slot, (301, 43), which putSampleLand() leaves blank. It is worked out at
// namespace scope, before an entry opens, so the call must not depend on the sample land.
const int kSlotIndex = static_cast<int>(WorldNewManager::getCityIndexByCityPos({kSlotX, kSlotY + 1}));

RV_GALLERY_ENTRY({
    .name = "worldWar/MoveCityPopupNewView",
    .className = "MoveCityPopupNewView",
    .show = opens(
        [] {
            putSampleLand();
            PopupWindowManager::getInstance()->addPopupView(MoveCityPopupNewView::create(kSlotIndex, false), false,
                                                            true, nullptr);
        },
        "MoveCityPopupNewView"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "worldWar/MoveCityPopUpViewNearby",
    .className = "MoveCityPopUpView",
    .show = opens(
        [] {
            // The land has to be laid before the popup is created on it; the slot is the same as
            // in the entry above.
            putSampleLand();
            PopupWindowManager::getInstance()->addPopupView(MoveCityPopUpView::create(kSlotIndex, true), false, true,
                                                            nullptr);
        },
        "MoveCityPopUpView"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "worldWar/CrossServerMoveCityPopUpView",
    .className = "CrossServerMoveCityPopUpView",
    .show = opens(
        [] {
            putSampleLand();
            PopupWindowManager::getInstance()->addPopupView(CrossServerMoveCityPopUpView::create(kSlotIndex), false,
                                                            true, nullptr);
        },
        "CrossServerMoveCityPopUpView"),
    .close = closeAll,
});

// The question needs neither land nor kingdoms, so nothing is put in first.
RV_GALLERY_ENTRY({
    .name = "worldWar/CrossServerAlertPopUpView",
    .className = "CrossServerAlertPopUpView",
    .show = opens(
        [] {
            PopupWindowManager::getInstance()->addPopupView(CrossServerAlertPopUpView::create(), false, true, nullptr);
        },
        "CrossServerAlertPopUpView/m_confirmBtn"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "worldWar/ServerListWindow",
    .className = "ServerListWindow",
    .show = opens(
        [] {
            putSampleKingdoms();
            ServerListWindow* list = ServerListWindow::create();
            list->setTag(ServerListWindow::kTag);
            PopupWindowManager::getInstance()->addPopupInView(list, true, false, false);
            // No server answers here: the list the entry put in stands for the reply.
            putSampleKingdoms();
            // Posted once the window is up, so that it can be listening. The notification carries
            // no object; the kingdoms have to be read from the manager's list.
            RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("serverListBack",
                                                                                                 nullptr);
        },
        "ServerListWindow"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "worldWar/ChangeServerPanel",
    .className = "ChangeServerPanel",
    .show = opens(
        [] {
            putSampleKingdoms();
            // The 2 matches the id of "Greywater" in the samples, while the player has just been
            // put in kingdom 1.
            PopupWindowManager::getInstance()->addPopupView(ChangeServerPanel::create(2), false, true, nullptr);
        },
        "ChangeServerPanel"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "worldWar/WarNoticeInfoWindow",
    .className = "WarNoticeInfoWindow",
    .show = opens(
        [] { PopupWindowManager::getInstance()->addPopupView(WarNoticeInfoWindow::create(), false, true, nullptr); },
        "WarNoticeInfoWindow/m_titleLabel"),
    .close = closeAll,
});

} // namespace
} // namespace host
