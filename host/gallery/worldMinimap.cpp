// The minimap: the kingdom with the own city, the alliance's cities and a territory point after the member reply,
// and the same with the settings panel open, the fortress markers in place of the fortress pictures and the
// resource-level labels shown.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/MinimapView.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"

#include <array>
#include <string>

namespace host {
namespace {

constexpr double kOpenedSeconds = 1.5;
constexpr double kToggleSeconds = 0.6;
/// The own city, a little below and left of the throne, where the page opens.
constexpr engine::Vec2 kOwnCity{650, 1701};

engine::String* decimal(int value)
{
    return engine::String::create(std::to_string(value));
}

int indexOf(int x, int y)
{
    return static_cast<int>(WorldNewManager::getCityIndexByCityPos({static_cast<float>(x), static_cast<float>(y)}));
}

/// What the member request answers for a small alliance: its leader, four members and the eight fortresses, two of
/// them its own and three held by others.
engine::Dictionary* sampleReply()
{
    engine::Dictionary* reply = engine::Dictionary::create();
    reply->setObject(decimal(indexOf(520, 2100)), "pointId");
    engine::Array* members = engine::Array::create();
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{300, 2500}, {980, 1900}, {1200, 700}, {640, 520}}}) {
        members->addObject(decimal(indexOf(x, y)));
    }
    reply->setObject(members, "memberPointId");
    engine::Array* fortresses = engine::Array::create();
    constexpr std::array<std::pair<int, int>, 8> kFortresses{
        {{750, 821}, {990, 1019}, {1088, 1501}, {990, 1982}, {750, 2180}, {510, 1982}, {410, 1501}, {510, 1019}}};
    constexpr std::array<int, 8> kOwners{0, 77, 0, 12, 77, 0, 31, 0};
    for (size_t i = 0; i < kFortresses.size(); ++i) {
        engine::Dictionary* fortress = engine::Dictionary::create();
        fortress->setObject(decimal(indexOf(kFortresses[i].first, kFortresses[i].second)), "index");
        fortress->setObject(decimal(kOwners[i]), "owner");
        fortresses->addObject(fortress);
    }
    reply->setObject(fortresses, "fortressLitPoints");
    return reply;
}

PlayerDataInfo heldPlayer;
engine::Vec2 heldCity;

MinimapView* openMinimap(Driver& driver, std::string* why)
{
    if (!showRootScene(driver, why)) {
        return nullptr;
    }
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    heldPlayer = player;
    heldCity = WorldNewManager::getInstance()->selfPoint;
    WorldNewManager::getInstance()->selfPoint = kOwnCity;
    player.alliance.allianceId = "77";
    player.setAllianceId("77");
    player.viewServerId = player.serverId;
    engine::UserDefault::getInstance().setBoolForKey(MinimapView::kOpenedKey, true);
    MinimapView* view = MinimapView::create();
    if (!view) {
        if (why) {
            *why = "the minimap did not open";
        }
        return nullptr;
    }
    view->setTag(MinimapView::kPageTag);
    PopupWindowManager::getInstance()->addPopupInView(view, true, false, false);
    view->onMemberDataBack(sampleReply());
    driver.wait(kOpenedSeconds);
    return view;
}

void closeAll(Driver& driver)
{
    leaveRootScene(driver);
    WorldData::shared()->playerInfo = heldPlayer;
    WorldNewManager::getInstance()->selfPoint = heldCity;
}

RV_GALLERY_ENTRY({
    .name = "world/MinimapView",
    .className = "MinimapView",
    .show = [](Driver& driver, std::string* why) { return openMinimap(driver, why) != nullptr; },
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "world/MinimapViewLayers",
    .className = "MinimapInfo",
    .show =
        [](Driver& driver, std::string* why) {
            MinimapView* view = openMinimap(driver, why);
            if (!view) {
                return false;
            }
            view->showSettingNode();
            view->doClickShowFortressLit();
            view->openResourceWithAnimation();
            driver.wait(kToggleSeconds * 4);
            return true;
        },
    .close = closeAll,
});

} // namespace
} // namespace host
