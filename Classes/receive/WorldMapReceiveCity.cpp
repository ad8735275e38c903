// The replies that change the player's city on the map or the player's map bookkeeping: rebuilding a destroyed city,
// relocating it (within the kingdom, or to another one), the favourite positions, the city's defence and the search
// for the nearest target.
#include "receive/WorldMapReceive.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ToolNewManager.h"
#include "controller/mail/PostController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/ToolDataInfo.h"
#include "receive/RecordForms.h"
#include "receive/WorldReplyParts.h"

#include "DceLogout.pb.h"
#include "DseWorldOpt.pb.h"
#include "MessageTable.h"
#include "WireAccess.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/io/UserDefault.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <array>
#include <limits>

namespace {

using record_forms::Writer;

/// Relocation items: the first is paid for relocation kind 1; otherwise the second is preferred to the third.
constexpr int kRelocationItemOfKind = 200001;
constexpr int kRelocationItemPreferred = 200005;
constexpr int kRelocationItem = 200002;

constexpr const char* kFavouriteAddedKey = "200233";
constexpr float kFavouriteTipSeconds = 7.0F;

/// The item a relocation by item pays with; 0 when the player holds none of those that may pay.
int relocationItem()
{
    ToolNewManager* tools = ToolNewManager::getInstance();
    if (tools->getCityMoveTypeHandle() == kCityMoveItem200001) {
        return kRelocationItemOfKind;
    }
    for (const int id : {kRelocationItemPreferred, kRelocationItem}) {
        const ToolDataInfo* held = tools->getToolInfoByIdHandle(id);
        if (held && held->getCNT() > 0) {
            return id;
        }
    }
    return 0;
}

/// What both relocations do once the server has moved the city.
void moveCity(const DseWorldOpt& m)
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    EnemysDataController::getInstance()->enemies.clear();
    WorldNewManager::getInstance()->selfPoint =
        WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(m.gridid()));
    // A relocation item may be used from the city, where no map exists; the troop reward on its way home is
    // re-aimed at the new place all the same.
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->moveCtiyCallback(engine::String::create(RV_ITOA(m.gridid())));
    } else {
        GlobalPlatScene::settleCityMove(m.gridid());
    }
}

/// A picture of the screen as it is, kept until the loading scene has shown the city again.
void takeScreenSnapshot()
{
    SceneNewManager* scenes = SceneNewManager::getInstance();
    scenes->setScreenSnapshot(nullptr);
    engine::Director& director = engine::Director::getInstance();
    const engine::Size size = director.getWinSize();
    engine::RenderTexture* snapshot =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!snapshot) {
        return;
    }
    snapshot->beginWithClear(0, 0, 0, 1);
    if (engine::Scene* running = director.getRunningScene()) {
        running->visit();
    }
    snapshot->end();
    scenes->setScreenSnapshot(snapshot);
}

/// The next sign-in goes to the new kingdom's server as the player's user there.
void storeNewServer(const ExCrossMoveCity& move)
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setStringForKey("account_ip", move.newaddr());
    settings.setStringForKey("account_zone", RV_ITOA(move.newregion()));
    settings.setStringForKey("account_port", RV_ITOA(move.newport()));
    settings.setStringForKey("game_uid", move.newuserid());
    settings.flush();
}

} // namespace

void WorldMapReceive::userRcrBack(DseWorldOpt& message, int /*index*/)
{
    engine::Dictionary* result = engine::Dictionary::create();
    if (message.ret() != 0) {
        Writer(result).decimal("errorCode", message.ret());
    } else if (const ExWorldPoint* point = rvAt(message.worldpt(), 0)) {
        Writer(result)
            .decimal("point", point->gridid())
            .decimal("cityDefValue", point->city().citydefvalue())
            .decimal("lastCityDefTime", point->city().lastcitydeftime());
    }
    world_reply::post("REBUILD_CITY_BACK", result);
}

void WorldMapReceive::dealWoldCityMoveBack(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() != 0) {
        return;
    }
    ToolNewManager* tools = ToolNewManager::getInstance();
    if (const int item = relocationItem(); item != 0) {
        // The relocation request itself paid; the item only leaves the bag here.
        tools->useToolHandle(item, 1, false, false);
    }
    tools->setCityMoveTypeHandle(kCityMoveNone);
    moveCity(message);
    world_reply::post("msg_refreash_tool_data");
}

void WorldMapReceive::dealWoldCityGoldMoveBack(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() != 0) {
        return;
    }
    moveCity(message);
}

void WorldMapReceive::crossMoveBack(DseWorldOpt& message)
{
    if (message.ret() != 0) {
        if (world_reply::worldSceneExists()) {
            // The scene locked its taps and its camera when it sent the move.
            if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
                scene->setTapLocked(false);
                if (JXSightDock* camera = scene->getSightDock()) {
                    camera->movesLocked = false;
                }
            }
        }
        return;
    }
    PostController::getInstance()->quitAllTalkingRoom();
    world_reply::post("removeAllHint");
    if (world_reply::worldSceneExists()) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->doRemoveCover();
        }
    }
    takeScreenSnapshot();
    storeNewServer(message.crossmovecity());
    NetManager::getInstance()->SendMessage(kMessageId<DceLogout>, DceLogout(), true);
    PopupWindowManager::getInstance()->removeAllPopupView();
}

void WorldMapReceive::dealWorldFavoGet(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Array* favourites = engine::Array::create();
    for (const ExFavoritePoint& point : message.fpoint()) {
        record_forms::appendDict(favourites)
            .decimal("point", point.gridid())
            .text("name", point.name())
            .decimal("type", point.type())
            .decimal("server", point.region())
            .decimal("createTime", point.time());
    }
    WorldNewManager::getInstance()->dealFavoriteInfoCallback(favourites);
}

void WorldMapReceive::dealWorldFavoAdd(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() != 0) {
        return;
    }
    for (const ExFavoritePoint& point : message.fpoint()) {
        engine::Dictionary* favourite = engine::Dictionary::create();
        favourite->setObject(engine::Integer::create(point.gridid()), "point");
        favourite->setObject(engine::Integer::create(point.type()), "type");
        Writer(favourite)
            .text("name", point.name())
            .decimal("server", point.region())
            .decimal("createTime", point.time());
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->addFavoriteInfoCallback(favourite);
        }
    }
    RVUsualMeths::flyTip("", "", RegionalController::shared()->getLangForKey(kFavouriteAddedKey), kFavouriteTipSeconds,
                         0.0F, false, std::numeric_limits<int>::max());
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->setFavorIconVisible(true);
    }
}

void WorldMapReceive::dealWorldFavoDel(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() != 0) {
        return;
    }
    WorldNewManager* store = WorldNewManager::getInstance();
    for (const ExFavoritePoint& point : message.fpoint()) {
        // Keyed by the reply's kingdom, not the entry's.
        store->favourites.erase(WorldNewManager::getFavoriteKeyString(point.gridid(), message.serverid()));
    }
    world_reply::post("WorldFavoDelSuccess", engine::String::create(RV_ITOA(message.ret())));
}

void WorldMapReceive::dealBuyCityDef(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() == 0) {
        engine::Dictionary* defence = engine::Dictionary::create();
        Writer(defence)
            .decimal("cityDef", message.citydefvalue())
            .decimal("lastCityDefTime", message.lastcitydeftime());
        world_reply::post("buyCityDefSuccess", defence);
    }
    MainManagerController::getInstance()->removeWaitingPanel();
}

void WorldMapReceive::dealUsrRcd(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() != 0) {
        // The defence window waits for its notice; without one it must not keep the waiting panel up.
        MainManagerController::getInstance()->removeWaitingPanel();
        return;
    }
    engine::Dictionary* defence = engine::Dictionary::create();
    Writer(defence)
        .decimal("cityDefValue", message.citydefvalue())
        .decimal("lastCityDefTime", message.lastcitydeftime());
    world_reply::post("dealUsrRcdSuccess", defence);
}

void WorldMapReceive::dealSearchTar(DseWorldOpt& message)
{
    engine::Dictionary* found = engine::Dictionary::create();
    found->setObject(engine::Integer::create(message.ret()), "ret");
    found->setObject(engine::Integer::create(message.gridid()), "gridId");
    world_reply::post("quick_positioning_event_search_result", found);
}
