// The throne and the fortresses: the throne's panel while its war runs, a fortress's panel, its information with
// its guard troops and its battles, the throne's information with its battles and former kings, the garrison of
// the alliance's fortress, and the details of an incoming enemy march.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"
#include "sandbox/Server.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/EnemyDataInfo.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ThroneTilePanel.h"
#include "scene/world/WarBuildInfoWindow.h"
#include "scene/world/fortress/FortressLitInfo.h"
#include "scene/world/fortress/FortressLitTile.h"
#include "scene/world/fortress/FortressLitTroop.h"
#include "view/popup/fight/EnemyMoreInfoWindow.h"

#include "DseWorldPoint.pb.h"
#include "ExBaseData.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace host {
namespace {

// Registers gallery entries that build throne, fortress and enemy-march data, then show a panel or
// window made from it. An entry's show function goes through places for a tile panel or opens for
// a popup window; both call begin first, which brings up the root scene, stalls the sandbox server
// and lends a world scene. The data is created only then, and opens can go on to feed the window
// the reply it would have asked for. This pointer holds the panel that places put up, null for
// window entries, so that closeAll can take it down along with the war, enemies and alliance names
// that entries set.
engine::RefPtr<engine::Node> shown;

// Tile indices count along rows of 1501 tiles, so an index is column + row * 1501. This one is 303
// + 39 * 1501 = 58842, and the throne's is 750 + 1500 * 1501 = 2252250. FortressLitTroop sends the
// same index as a grid id, so the two uses must stay equal.
constexpr uint32_t kFortIndex = 303 + 39 * 1501;
constexpr uint32_t kThroneIndex = 750 + 1500 * 1501;

engine::String* text(const std::string& value)
{
    return engine::String::create(value);
}

// Records the king war as an activity that began an hour ago and ends in 2 days, 2 hours, 3
// minutes and 4 seconds (7384 = 7200 + 180 + 4), which puts the present moment inside it. The
// times are taken from the current world time at each call, so the war is running whenever the
// entry is opened. Call it before creating the window that reads it; closeAll erases the activity
// again.
void openKingWar()
{
    const auto now = static_cast<int32_t>(WorldNewManager::getTime());
    WorldNewManager::getInstance()->updateGlobalMovementTime(WORLD_ACT_KING_WAR, 1, now - 3600, now + 2 * 86400 + 7384);
}

WorldCityInfo sampleThrone()
{
    WorldCityInfo tile;
    tile.cityIndex = kThroneIndex;
    // The main tile lies one row before the city tile: 2252250 - 1501 = 2250749. A fortress, by
    // contrast, has the same index for both.
    tile.mainIndex = static_cast<int32_t>(kThroneIndex - 1501);
    tile.type = WORLD_CITY_THRONE;
    tile.terrainName = "180001";
    tile.ownerName = "Aldric";
    tile.allianceShortName = "IRN";
    tile.allianceName = "Iron Wolves";
    tile.pic = "portrait044";
    tile.kingBuild.ownerId = "rival-1";
    tile.kingBuild.allianceId = "7";
    return tile;
}

// Builds a fortress in the given state, held by the alliance whose id is holder. The id "0" means
// that nobody holds it, and the alliance's name, abbreviation and flag then stay unset.
WorldCityInfo sampleFort(int32_t state, const std::string& holder)
{
    WorldCityInfo tile;
    tile.cityIndex = kFortIndex;
    tile.mainIndex = static_cast<int32_t>(kFortIndex);
    tile.type = WORLD_CITY_SMALL_NPC;
    tile.terrainName = "181040";
    tile.smallNpcState = state;
    tile.smallNpcId = 9800;
    tile.smallNpcAllianceId = holder;
    const auto now = static_cast<int32_t>(WorldNewManager::getTime());
    // Two different countdowns, 5:20:34 and 3:00:42 from now, so that the one on screen can be
    // told from the other.
    tile.smallNpcTime = now + 5 * 3600 + 1234;
    tile.smallNpcNpcTime = now + 3 * 3600 + 42;
    if (holder != "0") {
        tile.allianceShortName = "IRN";
        tile.allianceName = "Iron Wolves";
        tile.allianceFlag = "Allance_flay";
    }
    // The guard troops travel as an array of strings, each holding the serialized bytes of one
    // ExOptArmy message, not readable text. Kind 107200 has a count of 0 on purpose of the data:
    // the array carries it like the others, so the reader of the list meets an empty line too.
    auto* army = engine::Array::create();
    for (const auto& [kind, count] :
         {std::pair{107000, 1200}, std::pair{107100, 800}, std::pair{107200, 0}, std::pair{107300, 350}}) {
        ExOptArmy line;
        line.set_id(kind);
        line.set_count(count);
        army->addObject(text(line.SerializeAsString()));
    }
    tile.smallNpcEnemyArmy = army;
    return tile;
}

// Builds a battle history reply in the shape that callHistoryDataBack takes: a "result" array with
// one dictionary per battle, in the order given. Each tuple is the age in seconds, the type, the
// attacker and the defender. Numbers go in as text, and the attacker's alliance is "IRN" in each
// entry, even where the attacker's name is empty.
engine::Dictionary* historyReply(std::initializer_list<std::tuple<int, int, const char*, const char*>> battles)
{
    auto* result = engine::Array::create();
    for (const auto& [ago, type, attacker, defender] : battles) {
        auto* entry = engine::Dictionary::create();
        // The age is turned into a moment: with 600 the battle's time is ten minutes before the
        // current world time, so the ages hold whenever the entry is opened.
        entry->setObject(text(std::to_string(static_cast<int>(WorldNewManager::getTime()) - ago)), "time");
        entry->setObject(text(std::to_string(type)), "type");
        entry->setObject(text(attacker), "atkName");
        entry->setObject(text("IRN"), "atkAlnAbbr");
        entry->setObject(text(defender), "defName");
        entry->setObject(text(""), "defAlnAbbr");
        result->addObject(entry);
    }
    auto* dict = engine::Dictionary::create();
    dict->setObject(result, "result");
    return dict;
}

// Builds the one-page reply with three former kings for CallkingRecordDataBack. Unlike the
// battles, their times are fixed and do not follow the clock.
engine::Dictionary* kingsReply()
{
    auto* list = engine::Array::create();
    const char* names[] = {"Aldric", "Maelis", "Brannoc"};
    // The second king has an empty abbreviation, which covers a king without an alliance beside
    // two that have one.
    const char* abbrs[] = {"IRN", "", "OAK"};
    for (int i = 0; i < 3; ++i) {
        auto* king = engine::Dictionary::create();
        king->setObject(text(std::to_string(i * 3)), "kPic");
        king->setObject(text(names[i]), "kName");
        king->setObject(text("u" + std::to_string(i)), "kUid");
        king->setObject(text(abbrs[i]), "kAbbr");
        // The reigns are spaced one week apart, 604800 seconds, and the later entries in the list
        // have the later times.
        king->setObject(text(std::to_string(1767000000 + i * 604800)), "kTime");
        king->setObject(text(std::to_string(i + 1)), "kPeriodId");
        list->addObject(king);
    }
    auto* dict = engine::Dictionary::create();
    dict->setObject(text("1"), "totalPage");
    dict->setObject(list, "list");
    return dict;
}

// Builds one march for the garrison as a dictionary of texts, with its soldiers as a nested array
// of kind and count pairs. The level is 21 whoever the march belongs to.
engine::Dictionary* sampleMarch(const char* uid, const char* name, const char* pic,
                                std::initializer_list<std::pair<const char*, const char*>> soldiers)
{
    auto* march = engine::Dictionary::create();
    march->setObject(text(uid), "uid");
    march->setObject(text(name), "name");
    march->setObject(text(pic), "pic");
    march->setObject(text("21"), "level");
    auto* list = engine::Array::create();
    for (const auto& [army, count] : soldiers) {
        auto* soldier = engine::Dictionary::create();
        soldier->setObject(text(army), "armyId");
        soldier->setObject(text(count), "count");
        list->addObject(soldier);
    }
    march->setObject(list, "soldiers");
    return march;
}

/// The root scene with a world scene lent for what the entry shows; null, with why, when the root is not up. The
/// sandbox holds its answers until the entry closes: it would answer the windows' own requests from its world, where
/// no war has been fought and the sample alliance holds no fortress, over the answers that the entry plays.
WorldStandIn* begin(Driver& driver, std::string* why)
{
    // A failure here returns before the server is stalled, so nothing has been held back at that
    // point.
    if (!showRootScene(driver, why)) {
        return nullptr;
    }
    if (sandbox::Server* server = driver.server()) {
        server->stall();
    }
    return WorldStandIn::lend();
}

/// Puts a tile panel in the middle of the screen.
std::function<bool(Driver&, std::string*)> places(std::function<engine::Node*()> make, std::string wanted)
{
    // The lambda owns make and wanted, because it runs long after places has returned. make is
    // called only once begin has succeeded, so the data it builds finds the root scene up and the
    // world scene lent.
    return [make = std::move(make), wanted = std::move(wanted)](Driver& driver, std::string* why) {
        WorldStandIn* world = begin(driver, why);
        if (!world) {
            return false;
        }
        // Stored in the shared pointer and not in a local, since closeAll has to find the panel
        // after this call has ended.
        shown = make();
        if (!shown || !driver.scene()) {
            if (why) {
                *why = "the panel could not be made";
            }
            return false;
        }
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        shown->setPosition({screen.width / 2, screen.height / 2});
        driver.scene()->addChild(shown.get());
        world->keepWithScene();
        return driver.waitFor(wanted, 1);
    };
}

/// Shows a window on the popup stack, then plays what the server would answer.
template <class Window>
std::function<bool(Driver&, std::string*)> opens(std::function<Window*()> make, std::function<void(Window*)> answer,
                                                 std::string wanted, bool page = false)
{
    // The flow is begin, make, push on the popup stack, pause, answer, and then the wait for the
    // wanted node, whose outcome is the entry's result. The page flag picks how the manager takes
    // the window: addPopupInView for a page, addPopupView for a dialog.
    return [make = std::move(make), answer = std::move(answer), wanted = std::move(wanted), page](Driver& driver,
                                                                                                  std::string* why) {
        WorldStandIn* world = begin(driver, why);
        if (!world) {
            return false;
        }
        Window* window = make();
        if (!window) {
            if (why) {
                *why = "the window could not be made";
            }
            return false;
        }
        if (page) {
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
        } else {
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
        world->keepWith(window);
        // Gives the window some frames on the stack before the answer is played, so that it can
        // set itself up and send its own requests first. The window is a plain pointer here and
        // must still be open when the pause ends.
        driver.wait(0.3);
        // Entries that need no reply pass nullptr, which leaves this function empty; calling an
        // empty std::function would throw.
        if (answer) {
            answer(window);
        }
        return driver.waitFor(wanted, 1);
    };
}

// Undoes what any entry here may have set, whichever one was open, so new shared state set by an
// entry belongs here too. The panel and the popups go first, then the data, then the lent world
// scene and the root scene. The server resumes last: its held answers would otherwise reach a
// window that is still open.
void closeAll(Driver& driver)
{
    if (shown) {
        shown->removeFromParent();
        shown = nullptr;
    }
    PopupWindowManager::getInstance()->removeAllPopupView();
    WorldNewManager::getInstance()->worldActivities.erase(WORLD_ACT_KING_WAR);
    EnemysDataController::getInstance()->enemies.clear();
    WorldData::shared()->playerInfo.alliance.name.clear();
    WorldData::shared()->playerInfo.alliance.abbr.clear();
    WorldStandIn::release();
    leaveRootScene(driver);
    // What waited is answered with no window left to hear it.
    if (sandbox::Server* server = driver.server()) {
        server->resume();
    }
}

RV_GALLERY_ENTRY({
    .name = "throneWar/ThroneTilePanel",
    .className = "ThroneTilePanel",
    .show = places(
        [] {
            openKingWar();
            return ThroneTilePanel::create(sampleThrone());
        },
        "ThroneTilePanel"),
    .close = closeAll,
});

// State 1 with holder "0": a fortress that no alliance holds, so the panel gets no alliance name.
RV_GALLERY_ENTRY({
    .name = "throneWar/FortressLitTile",
    .className = "FortressLitTile",
    .show = places([] { return FortressLitTile::create(sampleFort(1, "0")); }, "FortressLitTile"),
    .close = closeAll,
});

// The same state, but held by alliance "7", which fills in the alliance fields. The window type is
// written out because a lambda does not let the compiler deduce it through std::function.
RV_GALLERY_ENTRY({
    .name = "throneWar/FortressLitInfo",
    .className = "FortressLitInfo",
    .show = opens<FortressLitInfo>([] { return FortressLitInfo::create(sampleFort(1, "7")); }, nullptr,
                                   "FortressLitInfo/m_titleText"),
    .close = closeAll,
});

// State 0 and no holder, the counterpart of the entry above.
RV_GALLERY_ENTRY({
    .name = "throneWar/FortressLitInfoProtected",
    .className = "FortressLitInfo",
    .show = opens<FortressLitInfo>([] { return FortressLitInfo::create(sampleFort(0, "0")); }, nullptr,
                                   "FortressLitInfo/m_titleText"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "throneWar/FortressLitInfoBattles",
    .className = "FortressLitInfo",
    .show = opens<FortressLitInfo>([] { return FortressLitInfo::create(sampleFort(1, "7")); },
                                   [](FortressLitInfo* window) {
                                       // The tab is switched before the reply is handed over, the
                                       // order in which a player's tap and the server's answer
                                       // would come.
                                       window->onTab2Click(nullptr, engine::ControlEvent::TouchUpInside);
                                       // The four battles cover types 0 to 3 and ages of ten
                                       // minutes, two hours, 25 hours and over two days. Two of
                                       // them lack names: type 0 has neither side and type 2 has
                                       // no defender.
                                       window->callHistoryDataBack(historyReply({{600, 3, "Maelis", "Aldric"},
                                                                                 {7200, 1, "Aldric", "Brannoc"},
                                                                                 {90000, 0, "", ""},
                                                                                 {200000, 2, "Isolde", ""}}));
                                   },
                                   "FortressLitInfo/m_recordNode"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "throneWar/WarBuildInfoWindow",
    .className = "WarBuildInfoWindow",
    .show = opens<WarBuildInfoWindow>(
        [] {
            openKingWar();
            return WarBuildInfoWindow::create(sampleThrone());
        },
        nullptr, "WarBuildInfoWindow/m_timeText"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "throneWar/WarBuildInfoWindowBattles",
    .className = "WarBuildInfoWindow",
    .show = opens<WarBuildInfoWindow>(
        [] {
            openKingWar();
            return WarBuildInfoWindow::create(sampleThrone());
        },
        [](WarBuildInfoWindow* window) {
            window->onClickHistory(nullptr, engine::ControlEvent::TouchUpInside);
            // Types 0 to 3 again, but here the type 0 battle names its attacker, unlike the one in
            // the fortress's list.
            window->callHistoryDataBack(historyReply({{300, 1, "Aldric", "Maelis"},
                                                      {5400, 3, "Maelis", "Brannoc"},
                                                      {86400 * 2, 0, "Brannoc", ""},
                                                      {86400 * 3, 2, "Isolde", ""}}));
        },
        "WarBuildInfoWindow/m_historyNode"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "throneWar/WarBuildInfoWindowKings",
    .className = "WarBuildInfoWindow",
    .show = opens<WarBuildInfoWindow>(
        [] {
            openKingWar();
            return WarBuildInfoWindow::create(sampleThrone());
        },
        [](WarBuildInfoWindow* window) {
            window->onClickKingRecord(nullptr, engine::ControlEvent::TouchUpInside);
            window->CallkingRecordDataBack(kingsReply());
        },
        "WarBuildInfoWindow/m_historyNode"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "throneWar/FortressLitTroop",
    .className = "FortressLitTroop",
    .show = opens<FortressLitTroop>(
        [] {
            // The player's own alliance is filled in before the window is created. The names match
            // those sampleFort gives a held fortress, and closeAll empties both fields.
            UnionInfo& alliance = WorldData::shared()->playerInfo.alliance;
            alliance.name = "Iron Wolves";
            alliance.abbr = "IRN";
            return FortressLitTroop::create(std::string("7"));
        },
        [](FortressLitTroop* /*window*/) {
            // This window is answered over the notification bus and not through a method, which is
            // why the window parameter goes unused. The point comes first and names "rival-1" as
            // the user on the fortress tile; the marches follow, and the first of them has that
            // same uid.
            DseWorldPoint point;
            ExWorldPoint& fort = *point.add_point();
            fort.set_gridid(static_cast<int32_t>(kFortIndex));
            fort.mutable_user()->set_userid("rival-1");
            auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
            bus->postNotification("dseWorldPointBack", engine::String::create(point.SerializeAsString()));
            auto* marches = engine::Array::create();
            marches->addObject(sampleMarch("rival-1", "Aldric", "portrait044",
                                           {{"107000", "1200"}, {"107100", "640"}, {"107201", "90"}}));
            marches->addObject(sampleMarch("u2", "Maelis", "portrait024", {{"107102", "500"}}));
            bus->postNotification("WORLD_GET_MARCH", marches);
        },
        "FortressLitTroop", true),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "throneWar/EnemyMoreInfoWindow",
    .className = "EnemyMoreInfoWindow",
    .show = opens<EnemyMoreInfoWindow>(
        [] {
            EnemyDataInfo enemy;
            enemy.name = "Aldric";
            enemy.type = 1;
            enemy.xyText = EnemyDataInfo::positionText(310 + 44 * 1501);
            // Nine minutes from now.
            enemy.arrivalTime = static_cast<int>(WorldNewManager::getTime()) + 540;
            enemy.arrivalTimeD = enemy.arrivalTime;
            enemy.level = 17;
            // Equals the sum of the two soldier kinds below, 900000 + 334567, so change them
            // together.
            enemy.totalTroops = 1234567;
            enemy.power = 88210;
            enemy.soldiers = {{"107000", 900000}, {"107100", 334567}};
            enemy.sciences = {{"750101", 3}, {"750201", 5}};
            // Replaces the controller's whole list with this single enemy, and must come before
            // create. closeAll clears it.
            EnemysDataController::getInstance()->enemies = {enemy};
            return EnemyMoreInfoWindow::create(0, 0);
        },
        nullptr, "EnemyMoreInfoWindow"),
    .close = closeAll,
});

} // namespace
} // namespace host
