// The head-up layer in its looks: over the city, as the frame of a full-page window, and over the world map with its
// panels in place or slid away.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/MarchSamples.h"
#include "host/gallery/PopupStage.h"

#include "controller/chat/ChatController.h"
#include "controller/city/QueueType.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"

#include <functional>

namespace host {
namespace {

/// A player with a little of everything, so that the counters show numbers.
void fillPlayer()
{
    WorldData* world = WorldData::shared();
    world->playerInfo.level = 17;
    world->playerInfo.gold = 12480;
    world->playerInfo.exp = 340;
    world->playerInfo.maxExp = 1000;
    world->resources.wood = 182400;
    world->resources.food = 96500;
    world->resources.iron = 41200;
    world->resources.silver = 8800;
}

/// Puts the HUD up on the root scene's HUD level and arranges it.
std::function<bool(Driver&, std::string*)> shows(std::function<void(UIMainScence&)> arrange)
{
    return [arrange = std::move(arrange)](Driver& driver, std::string* why) {
        if (!showRootScene(driver, why)) {
            return false;
        }
        fillPlayer();
        UIMainScence::creatInstance();
        SceneNewManager::getInstance()->addGUI();
        UIMainScence* hud = UIMainScence::getInstance();
        if (!hud || !hud->getParent()) {
            if (why) {
                *why = "the HUD is not on the HUD level";
            }
            return false;
        }
        arrange(*hud);
        // Let the gold count settle.
        driver.wait(3);
        return true;
    };
}

constexpr int kMarchQueue = 30001;

/// A march of the player on its way to a mine, so that the world map's march list shows a row under its count.
void marchesUnderWay()
{
    march_samples::putUnderWay({{kMarchQueue, kQueueMarch, "9001", 1, march_state::kOutbound, "Iron mine"}});
}

void closeHud(Driver& driver)
{
    WorldData* world = WorldData::shared();
    world->queues.erase(kMarchQueue);
    WorldNewManager::getInstance()->marches.erase("9001");
    UIMainScence::purgeData();
    leaveRootScene(driver);
}

RV_GALLERY_ENTRY({
    .name = "hud/City",
    .className = "UIMainScence",
    .show = shows([](UIMainScence& hud) { hud.showMainCastleScene(); }),
    .close = closeHud,
});

/// The chat lines set aside while the ticker shows its empty-channel text.
ChatLines quietKingdom;
ChatLines quietAlliance;

RV_GALLERY_ENTRY({
    .name = "hud/City-noChat",
    .className = "UIMainScence",
    .show =
        [](Driver& driver, std::string* why) {
            if (!shows([](UIMainScence& hud) { hud.showMainCastleScene(); })(driver, why)) {
                return false;
            }
            // Nobody has spoken yet: the ticker invites the player to the kingdom's chat.
            ChatController* chat = ChatController::getInstance();
            quietKingdom.swap(chat->countryLines);
            quietAlliance.swap(chat->allianceLines);
            UIMainScence::getInstance()->updatePlayerChatData(0);
            return true;
        },
    .close =
        [](Driver& driver) {
            ChatController* chat = ChatController::getInstance();
            chat->countryLines.swap(quietKingdom);
            chat->allianceLines.swap(quietAlliance);
            quietKingdom.clear();
            quietAlliance.clear();
            closeHud(driver);
        },
});

RV_GALLERY_ENTRY({
    .name = "hud/PageFrame",
    .className = "UIMainScence",
    .show = shows([](UIMainScence& hud) {
        // The frame of most pages: title bar, return button, gold strip.
        constexpr int kTitleAndGold = 5;
        hud.showPopupViewWithType(kTitleAndGold);
        hud.setPopupViewTitle("Barracks", "Lv.12");
    }),
    .close = closeHud,
});

RV_GALLERY_ENTRY({
    .name = "hud/PageFrameTopRight",
    .className = "UIMainScence",
    .show = shows([](UIMainScence& hud) {
        constexpr int kTopRightButton = 18;
        hud.showPopupViewWithType(kTopRightButton);
        hud.setPopupViewTitle("Armory", "");
        hud.setPopupViewTopRightButtomLabel("Sell");
    }),
    .close = closeHud,
});

RV_GALLERY_ENTRY({
    .name = "hud/World",
    .className = "UIMainScence",
    .show = shows([](UIMainScence& hud) {
        hud.showGlobleScene();
        // What entering the world map adds: the events chest at its place over the map, and the march list.
        hud.showRightBottomBtns();
        marchesUnderWay();
        hud.createCropViewUI();
    }),
    .close = closeHud,
});

RV_GALLERY_ENTRY({
    .name = "hud/WorldPanelsAway",
    .className = "UIMainScence",
    .show = shows([](UIMainScence& hud) {
        // The player scrolled the map: the panels slid away and the switch button that brings them back slid in.
        hud.showGlobleScene();
        hud.showRightBottomBtns();
        hud.hideWorldMapUI(true);
    }),
    .close = closeHud,
});

} // namespace
} // namespace host
