// The alliance's battle list on its gathering and attack tabs and outside an alliance, a rally's detail as its
// leader sees it and a defended city's; the alliance's help page with requests of the player's own and of other
// members, empty, and outside an alliance; the resource trade page; the market's reinforcements page with allies'
// troops, empty, and outside an alliance; and the war records, full and empty; the rally start dialog; the members to
// reinforce, which nothing opens; and the alliance fortress, held and not, with its rewards.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/AllianceBattles.h"
#include "host/gallery/PopupStage.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/alliance/UnionManager.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "sandbox/Server.h"
#include "view/popup/allianceWar/UnionFortWindow.h"
#include "view/popup/allianceWar/UnionHelpWindow.h"
#include "view/popup/allianceWar/UnionMassTeamWindow.h"
#include "view/popup/allianceWar/UnionResourceTradeWindow.h"
#include "view/popup/allianceWar/UnionWarDetailPopupWindow.h"
#include "view/popup/allianceWar/UnionWarPopupWindow.h"
#include "view/popup/allianceWar/UnionWarResultWindow.h"
#include "view/popup/allianceWar/YuanJunDetailWindow.h"
#include "view/popup/allianceWar/YuanJunWindow.h"

#include "DseReward.pb.h"
#include "DseWorldPoint.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace host {
namespace {

// joinAlliance gives this uid to the player, and request and kLeader use it too. The comparison in
// request and the player's own team depend on its being the same everywhere.
constexpr const char* kOwnUid = "90001";
constexpr const char* kPortraits[] = {"portrait041", "portrait045", "portrait046", "portrait038", "portrait032"};

// The uid is set in both cases; an empty alliance id is what puts the player outside an alliance.
// Name, tag and rank are not touched, so a page that needs the tag sets it itself.
void joinAlliance(bool member)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.uid = kOwnUid;
    player.setAllianceId(member ? "7001" : "");
}

// Builds one help request with its values as text. The item goes in under two keys, "bldType" and
// "itemId", whatever the request type.
engine::Dictionary* request(int id, const std::string& sender, const std::string& name, int type, int level,
                            const std::string& item, int now, int most)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    // Captures the pointer by value, so each call writes into the same dictionary that is
    // returned.
    auto put = [dict](const char* key, const std::string& value) {
        dict->setObject(engine::String::create(value), key);
    };
    put("helpId", std::to_string(id));
    put("senderId", sender);
    put("name", name);
    put("qType", std::to_string(type));
    put("level", std::to_string(level));
    put("bldType", item);
    put("itemId", item);
    put("nowcount", std::to_string(now));
    put("maxcount", std::to_string(most));
    // Decided by the sender: the player's own request gets "0", another member's gets "1".
    put("stats", sender == kOwnUid ? "0" : "1");
    // The portrait follows from the id, so it stays the same from run to run: 11 % 5 = 1 gives
    // portrait045, and 15 % 5 = 0 gives portrait041.
    put("pic", kPortraits[static_cast<size_t>(id) % std::size(kPortraits)]);
    put("picVer", "1");
    return dict;
}

// Sends the list as a notice, so the help page has to be up before this is called; helpPage keeps
// that order. Without requests an empty list still goes out, which is the answer that the empty
// page needs.
void postList(bool withRequests)
{
    engine::Array* list = engine::Array::create();
    if (withRequests) {
        // The single request with the player's own uid. The others cover the edges of the count: 0
        // of 5 for Osric and a full 10 of 10 for Aldric.
        list->addObject(request(11, kOwnUid, "Wendeline", 0, 12, "403000", 2, 10));
        list->addObject(request(12, "90002", "Harwick the Bold", 0, 9, "402000", 3, 10));
        list->addObject(request(13, "90003", "Ysolde", 9, 0, "750100", 7, 10));
        list->addObject(request(14, "90004", "Osric of the Long Marches", 6, 0, "", 0, 5));
        list->addObject(request(15, "90005", "Aldric", 0, 20, "403000", 10, 10));
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(UnionHelpWindow::kListNotice,
                                                                                         list);
}

/// The help page, with the list played for a member. The sandbox holds its answers until the entry closes: it knows
/// no alliance of the player's and would refuse the page's own request for the list, at a time of its own.
std::function<bool(Driver&, std::string*)> helpPage(bool member, bool withRequests, std::string shown)
{
    return [member, withRequests, shown = std::move(shown)](Driver& driver, std::string* why) {
        if (!showPageFrame(driver, why)) {
            return false;
        }
        // Runs one frame while the server still answers, so that the frame's own start is past
        // before the answers are held back.
        driver.frame();
        // A driver may have no server, in which case there is nothing to hold.
        if (sandbox::Server* server = driver.server()) {
            server->stall();
        }
        // Membership is set before the window is created, so that the page finds it already
        // decided.
        joinAlliance(member);
        PopupWindowManager::getInstance()->addPopupInView(UnionHelpWindow::create(true), true, false, false);
        // Outside an alliance no list is played, and withRequests has no effect.
        if (member) {
            postList(withRequests);
        }
        // On failure the server is still held; closeStalledPage is what lets it go on.
        if (driver.waitFor(shown, 1)) {
            return true;
        }
        if (why) {
            *why = shown + " is not shown";
        }
        return false;
    };
}

// For the entries shown on the root scene. They set no alliance and no reinforcers, so there is
// nothing of that kind to undo.
void closeAll(Driver& driver)
{
    PopupWindowManager::getInstance()->removeAllPopupView();
    leaveRootScene(driver);
}

// Empties what the page entries share through the controller and the player. The uid stays, and
// joinAlliance writes it again for the next page.
void closePage(Driver& driver)
{
    UnionManager::getInstance()->reinforcers.clear();
    WorldData::shared()->playerInfo.setAllianceId("");
    leavePageFrame(driver);
}

/// What waited is answered while the page is still up, and goes with it.
void closeStalledPage(Driver& driver)
{
    // Pairs with the stall in helpPage and warRecordsPage. Without the resume the server would go
    // on holding its answers in later entries; the frame lets the held ones arrive before
    // closePage clears the alliance.
    if (sandbox::Server* server = driver.server()) {
        server->resume();
        driver.frame();
    }
    closePage(driver);
}

/// A city with a market and the resources to trade.
void stockCity()
{
    // Writes into the shared model and the building controller, and closePage does not put the old
    // values back. An entry that depends on other amounts must set its own.
    WorldData* world = WorldData::shared();
    world->resources.wood = 52000;
    world->resources.food = 38500;
    world->resources.iron = 9300;
    world->resources.silver = 1200;
    world->resourceWeights = {1, 1, 5, 20, 20, 1, 1};
    // The march pace of the sandbox's "world_march", so that the trade shows its march time.
    world->worldConfig.marchValues[0] = 200;
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    buildings->extraResLevel1 = 10;
    buildings->extraResLevel2 = 15;
}

std::function<bool(Driver&, std::string*)> tradePage(int targetLevel)
{
    return opensInPageFrame(
        [targetLevel] {
            joinAlliance(true);
            stockCity();
            // The place is packed into one number, 320 + 48 * 1501 = 72,368. Nothing is added to
            // the popup manager here, unlike on the other pages: this call is relied on to open
            // the window itself.
            UnionResourceTradeWindow::createResurceTradeByUid("90002", 320 + 48 * 1501, targetLevel,
                                                              "Harwick the Bold");
        },
        "UnionResourceCell/m_addBtn");
}

// Makes one ally's troops from pairs of army id and count. The total is summed from the pairs, so
// it cannot drift from the lines above it.
engine::Dictionary* reinforcement(int id, const std::string& name, int pic,
                                  const std::vector<std::pair<int, int>>& soldiers)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    auto put = [dict](const char* key, const std::string& value) {
        dict->setObject(engine::String::create(value), key);
    };
    // This joins text and does not add: id 3001 gives "91003001".
    put("uid", "9100" + std::to_string(id));
    put("uuid", std::to_string(id));
    put("name", name);
    // The number needs two digits to complete a portrait name: 45 gives "portrait045".
    put("pic", "portrait0" + std::to_string(pic));
    engine::Array* lines = engine::Array::create();
    int total = 0;
    for (const auto& [army, count] : soldiers) {
        engine::Dictionary* line = engine::Dictionary::create();
        line->setObject(engine::String::create(std::to_string(army)), "armyId");
        line->setObject(engine::String::create(std::to_string(count)), "count");
        lines->addObject(line);
        total += count;
    }
    dict->setObject(lines, "soldiers");
    put("totalTroops", std::to_string(total));
    return dict;
}

// Sets up membership and soldier kinds, then puts the window up and hands it a reply directly,
// without a notice.
std::function<bool(Driver&, std::string*)> reinforcementsPage(bool member, bool withTroops, std::string shown)
{
    return opensInPageFrame(
        [member, withTroops] {
            joinAlliance(member);
            // The kinds the player knows give the rows their heads.
            for (const char* kind : {"107000", "107100", "107202"}) {
                // Indexing brings the kind into being if the player lacks it; only its id is
                // filled in.
                WorldData::shared()->soldierKinds[kind].id = kind;
            }
            YuanJunDetailWindow* window = YuanJunDetailWindow::create();
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
            // The window is already up at this point, so a player without an alliance sees it with
            // no reply at all.
            if (!member) {
                return;
            }
            engine::Array* list = engine::Array::create();
            if (withTroops) {
                list->addObject(reinforcement(3001, "Ysolde", 45, {{107000, 800}, {107100, 400}, {107202, 250}}));
                list->addObject(reinforcement(3002, "Aldric", 46, {{107000, 300}}));
            }
            engine::Dictionary* reply = engine::Dictionary::create();
            reply->setObject(list, "list");
            // A fixed text that has to match the lines above: 800 + 400 + 250 for Ysolde and 300
            // for Aldric make 1,750. Change both together.
            reply->setObject(engine::String::create(withTroops ? "1750" : "0"), "forces");
            window->getServerDataBack(reply);
        },
        std::move(shown));
}

// Makes one battle record. The age in seconds is turned into a moment by taking it from the
// current world time, so a larger value means an older battle.
engine::Dictionary* warRecord(int type, const std::string& attacker, const std::string& attackerTag,
                              const std::string& defender, const std::string& defenderTag, int ago, bool won)
{
    engine::Dictionary* dict = engine::Dictionary::create();
    auto put = [dict](const char* key, const std::string& value) {
        dict->setObject(engine::String::create(value), key);
    };
    put("type", std::to_string(type));
    put("attackUserName", attacker);
    put("attackAlliance", attackerTag);
    put("defenceUserName", defender);
    put("defenceAlliance", defenderTag);
    put("time", std::to_string(WorldData::shared()->getWorldTime() - ago));
    put("result", won ? "1" : "0");
    return dict;
}

/// The war records with `rounds` times the four sample battles; `pulled`, the list then pulled past its end. The
/// sandbox holds its answers until the entry closes: it knows no alliance of the player's and would refuse the
/// page's own request for the records, at a time of its own.
std::function<bool(Driver&, std::string*)> warRecordsPage(int rounds, std::string shown, bool pulled = false)
{
    return [rounds, pulled, shown = std::move(shown)](Driver& driver, std::string* why) {
        if (!showPageFrame(driver, why)) {
            return false;
        }
        driver.frame();
        if (sandbox::Server* server = driver.server()) {
            server->stall();
        }
        joinAlliance(true);
        // Each sample battle has "EC" on one side, as attacker or as defender. With this tag the
        // player's alliance takes part in all of them.
        WorldData::shared()->playerInfo.alliance.abbr = "EC";
        UnionWarResultWindow* window = UnionWarResultWindow::create();
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
        engine::Array* records = engine::Array::create();
        for (int round = 0; round < rounds; ++round) {
            // Each round lies four days, 345,600 seconds, further back. The oldest battle within a
            // round is three days old, so rounds do not overlap and the list runs from newest to
            // oldest throughout.
            const int before = 86400 * 4 * round;
            records->addObject(warRecord(1, "Wendeline", "EC", "Harwick the Bold", "IRN", before + 40, true));
            records->addObject(warRecord(1, "Osric of the Long Marches", "WLF", "Ysolde", "EC", before + 5400, false));
            // The defender's empty tag gives a row with a player in no alliance.
            records->addObject(warRecord(1, "Aldric", "EC", "Bertrand", "", before + 200000, false));
            records->addObject(warRecord(1, "Gisela", "SKY", "Wendeline", "EC", before + 86400 * 3, true));
        }
        // With zero rounds the window still gets its answer, an empty array.
        window->getServerDataBack(records);
        // The pull comes after the records have been handed over, since it asks for more than the
        // list already holds.
        if (pulled) {
            window->callMoreBack();
        }
        if (driver.waitFor(shown, 1)) {
            return true;
        }
        if (why) {
            *why = shown + " is not shown";
        }
        return false;
    };
}

/// The fortress that the sample table describes; the alliance holds the second of three.
constexpr int32_t kFortress = 330 + 620 * 1501;
// The same alliance as the "7001" in joinAlliance, here as a number because the fortress messages
// take it so.
constexpr int32_t kOwnAlliance = 7001;

// Plays two answers, first the map points and then the rewards. Both are notices, so the window
// must be up before this runs, as it is in fortressPage.
void postFortress(bool held)
{
    DseWorldPoint reply;
    reply.set_type(1);
    reply.set_alnid(kOwnAlliance);
    // Read in step with the holders below: the grids are 930,910, 930,950 and 930,990. Both arrays
    // must keep the same length, because the loop takes its bound from this one alone.
    const int32_t grids[] = {kFortress - 40, kFortress, kFortress + 40};
    // The first belongs to another alliance and the third to none. The second is the player's
    // alliance when held, otherwise 0, so in that case the player's alliance holds nothing.
    const int32_t holders[] = {7020, held ? kOwnAlliance : 0, 0};
    for (size_t i = 0; i < std::size(grids); ++i) {
        reply.add_smallgrids(grids[i]);
        reply.add_smallaln(holders[i]);
    }
    // Details of a point are sent just for a held fortress; otherwise the reply carries the grids
    // and holders alone.
    if (held) {
        // The reply owns both the point and the part within it, and asking for the mutable part is
        // what creates it. The reference is good as long as the reply lives.
        ExNpcSmall& fortress = *reply.add_point()->mutable_npcsmall();
        fortress.set_alnid(kOwnAlliance);
        fortress.set_state(1);
        fortress.set_npctime(WorldData::shared()->getWorldTime() + 5400);
        // The third army repeats the first one's id with a count of 0, so the window also meets an
        // empty army and a repeated kind.
        const std::pair<int, int> armies[] = {{107000, 4200}, {107001, 2600}, {107000, 0}, {107002, 1250}};
        for (const auto& [id, count] : armies) {
            ExOptArmy& army = *fortress.add_army();
            army.set_id(id);
            army.set_count(count);
        }
    }
    // The message travels as its serialized bytes inside a string object, not as a message object.
    // The rewards below go the same way.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        UnionFortWindow::kPointNotice, engine::String::create(reply.SerializeAsString()));
    DseReward rewards;
    rewards.set_type(0);
    rewards.set_effectivetime(WorldData::shared()->getWorldTime());
    if (held) {
        // Three rewards, at 0, 3,600 and 7,200. When the fortress is not held, the reward notice
        // is still posted, with no states in it.
        for (const int32_t after : {0, 3600, 7200}) {
            rewards.add_rewardstate(after);
        }
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        UnionRewardWindow::kRewardNotice, engine::String::create(rewards.SerializeAsString()));
}

std::function<bool(Driver&, std::string*)> fortressPage(bool held, std::string shown)
{
    return opensInPageFrame(
        [held] {
            joinAlliance(true);
            // Sets the id again from kOwnAlliance, the number that postFortress uses as holder, so
            // that the player's alliance and the holder agree even if one of the two constants is
            // changed.
            WorldData::shared()->playerInfo.setAllianceId(std::to_string(kOwnAlliance));
            PopupWindowManager::getInstance()->addPopupInView(UnionFortWindow::create(), true, false, false);
            postFortress(held);
        },
        std::move(shown));
}

using alliance_battles::battle;
using alliance_battles::Team;

// Carries the player's own uid. It leads the attack in battle 7101 and stands first among the
// defenders in 7102, which makes both battles the player's.
const Team kLeader{kOwnUid, "Wendeline", 41, -30, 1, {{107000, 2400}, {107100, 800}, {107202, 300}}};
const Team kYsolde{"90003", "Ysolde", 45, -10, 1, {{107000, 1200}}};
const Team kAldric{"90005", "Aldric Longmarch", 46, 95, 0, {{107100, 600}, {107202, 100}}};
const Team kHarwick{"90002", "Harwick the Bold", 38, 0, 1, {{107000, 4200}}};
const Team kOsric{"90009", "Osric", 32, 40, 0, {{107000, 900}}};

// Prepares what the battle pages share, the kinds of soldiers used by the teams above and the
// rally settings. Both callers run it before any battle is built or window created.
void soldierKinds()
{
    for (const char* kind : {"107000", "107100", "107202"}) {
        WorldData::shared()->soldierKinds[kind].id = kind;
    }
    WorldData::shared()->rallyConfig = {300, 900, 1800, 3600, 0, 4};
}

// Replaces the controller's whole list, so no battles of an earlier entry remain. The two attacks
// go in every time and the two rallies on request.
void fillBattles(bool withRallies)
{
    engine::Array* battles = engine::Array::create();
    if (withRallies) {
        battles->addObject(battle(7101, true, false, {kLeader, kYsolde, kAldric}, {kHarwick}, 754, 1054));
        // The reverse of the battle above: here the player's team is on the defending side, and
        // the first time value is negative, so it lies in the past.
        battles->addObject(battle(7102, true, true, {kOsric, kAldric}, {kLeader, kYsolde, kHarwick}, -20, 185));
    }
    battles->addObject(battle(7103, false, false, {kYsolde}, {kOsric}, 0, 312));
    battles->addObject(battle(7104, false, false, {kAldric}, {kHarwick}, 0, 2450));
    UnionManager::getInstance()->unionBattles = battles;
}

// The battles are in the controller before the window is created. They are filled in for a player
// outside an alliance as well.
std::function<bool(Driver&, std::string*)> warListPage(bool member, bool withRallies, std::string shown)
{
    return opensInPageFrame(
        [member, withRallies] {
            joinAlliance(member);
            soldierKinds();
            fillBattles(withRallies);
            PopupWindowManager::getInstance()->addPopupInView(UnionWarPopupWindow::create(), true, false, false);
        },
        std::move(shown));
}

std::function<bool(Driver&, std::string*)> warDetailPage(bool defending, std::string shown)
{
    return opensInPageFrame(
        [defending] {
            joinAlliance(true);
            soldierKinds();
            // Builds the same two battles that fillBattles puts in the list, with equal arguments.
            // A change to one belongs in the other too, so that list and detail show the same
            // battle.
            UnionTeamDataInfo* record =
                defending ? battle(7102, true, true, {kOsric, kAldric}, {kLeader, kYsolde, kHarwick}, -20, 185)
                          : battle(7101, true, false, {kLeader, kYsolde, kAldric}, {kHarwick}, 754, 1054);
            // The leader's own team shows its soldiers.
            if (auto* first = record->getMember()->objectAt<reinforcementInfo>(0); first && !defending) {
                // Set on the record before the window receives it. A defended city skips this, and
                // so does a record whose first member is missing.
                first->setOpen(true);
            }
            // The record goes straight into the window; the controller's battle list is not filled
            // for this page.
            PopupWindowManager::getInstance()->addPopupInView(UnionWarDetailPopupWindow::create(record, false), true,
                                                              false, false);
        },
        std::move(shown));
}

// Puts an empty list in place of the sample battles, not a null one, so that later readers still
// find a list. The rest is left to closePage.
void closeWarPage(Driver& driver)
{
    UnionManager::getInstance()->unionBattles = engine::Array::create();
    closePage(driver);
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarPopupWindow",
    .className = "UnionWarPopupWindow",
    .show = warListPage(true, true, "UnionWarWindowGatherCell/m_helpBtn"),
    .close = closeWarPage,
});

// Without rallies the list holds just battles 7103 and 7104, so the entry waits for a different
// cell than the one above.
RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarPopupWindowAttacks",
    .show = warListPage(true, false, "UnionWarWindowCell/m_selfNameLabel"),
    .close = closeWarPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarPopupWindowNoAlliance",
    .show = warListPage(false, false, "UnionWarPopupWindow/m_btnJoin"),
    .close = closeWarPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarDetailPopupWindow",
    .className = "UnionWarDetailPopupWindow",
    .show = warDetailPage(false, "UnionWarDetailPopupWindow/m_dismissBtn"),
    .close = closeWarPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarDetailPopupWindowDefence",
    .show = warDetailPage(true, "UnionWarDetailWindowCell/m_leaderNameLabel"),
    .close = closeWarPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionFortWindow",
    .className = "UnionFortWindow",
    .show = fortressPage(true, "UnionFortWindow/m_watchButton"),
    .close = closePage,
});

// None of the three grids has the player's alliance as holder, so the entry waits for the tip.
RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionFortWindowNone",
    .show = fortressPage(false, "UnionFortWindow/m_noFortTip"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionRewardWindow",
    .className = "UnionRewardWindow",
    .show = popsUpOnRoot(
        [] {
            UnionRewardWindow* window = UnionRewardWindow::create();
            DseReward rewards;
            rewards.set_type(0);
            rewards.set_effectivetime(WorldData::shared()->getWorldTime());
            // The first reward lies 600 seconds ahead, whereas postFortress starts at 0.
            for (const int32_t after : {600, 3600, 7200}) {
                rewards.add_rewardstate(after);
            }
            // Filled by a direct call before the window is returned to be put up, so no notice is
            // needed here.
            window->onDataChanged(engine::String::create(rewards.SerializeAsString()));
            return window;
        },
        "UnionRewardWindow/m_receiveButton"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/YuanJunWindow",
    .className = "YuanJunWindow",
    .show = opensInPageFrame(
        [] {
            joinAlliance(true);
            auto& members = UnionManager::getInstance()->reinforcers;
            // Leaves exactly the four members below, whatever was there before.
            members.clear();
            const char* names[] = {"Harwick the Bold", "Ysolde", "Aldric", "Osric of the Long Marches"};
            for (int i = 0; i < 4; ++i) {
                auto* member = new PlayerDataInfo();
                member->autorelease();
                member->uid = std::to_string(90010 + i);
                member->name = names[i];
                // Spreads the ranks without following the order of the names: the four get 1, 3, 5
                // and 2.
                member->rank = 1 + (i * 2) % 5;
                member->power = 125000.0 * (i + 1);
                // Keyed by uid, 90010 to 90013, so the four do not overwrite one another and none
                // is the player.
                members[member->uid] = member;
            }
            YuanJunWindow* window = YuanJunWindow::create();
            PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
            // Asked for by hand once the members are in the controller and the window is up.
            window->updateInfo();
        },
        "YuanJunCell/m_btnHelp"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionMassTeamWindow",
    .className = "UnionMassTeamWindow",
    .show = popsUpOnRoot(
        [] {
            // Set before the window is created. It repeats the values of soldierKinds, because
            // this entry does not run that function.
            WorldData::shared()->rallyConfig = {300, 900, 1800, 3600, 0, 4};
            // The target is packed like the other places: 302 + 300 * 1501 = 450,602.
            return UnionMassTeamWindow::create(302 + 300 * 1501);
        },
        "UnionMassTeamWindow/m_btnConfirm"),
    .close = closeAll,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarResultWindow",
    .className = "UnionWarResultWindow",
    .show = warRecordsPage(1, "UnionWarResultCell/m_attTxt"),
    .close = closeStalledPage,
});

// Three rounds give twelve records, so there is a longer list to pull past its end.
RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarResultWindowPulled",
    .show = warRecordsPage(3, "UnionWarResultCell/m_attTxt", true),
    .close = closeStalledPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionWarResultWindowEmpty",
    .show = warRecordsPage(0, "UnionWarResultWindow/m_tip"),
    .close = closeStalledPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionResourceTradeWindow",
    .className = "UnionResourceTradeWindow",
    .show = tradePage(20),
    .close = closePage,
});

// Differs from the entry above in the ally's level alone, 5 in place of 20; the city and its
// resources are the same.
RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionResourceTradeWindowLowAlly",
    .show = tradePage(5),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/YuanJunDetailWindow",
    .className = "YuanJunDetailWindow",
    .show = reinforcementsPage(true, true, "YuanJunDetailCell/m_sendHomeBtn"),
    .close = closePage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/YuanJunDetailWindowEmpty",
    .show = reinforcementsPage(true, false, "YuanJunDetailWindow/m_tip"),
    .close = closePage,
});

// The troop flag has no effect here, because the page returns before building a reply for a player
// outside an alliance.
RV_GALLERY_ENTRY({
    .name = "allianceWar/YuanJunDetailWindowNoAlliance",
    .show = reinforcementsPage(false, false, "YuanJunDetailWindow/m_btnJoin"),
    .close = closePage,
});

// The help entries must close with closeStalledPage, since helpPage leaves the server held;
// closePage alone would not release it.
RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionHelpWindow",
    .className = "UnionHelpWindow",
    .show = helpPage(true, true, "UnionHelpWindowCell/m_helpBtn"),
    .close = closeStalledPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionHelpWindowEmpty",
    .show = helpPage(true, false, "UnionHelpWindow/m_helpAll"),
    .close = closeStalledPage,
});

RV_GALLERY_ENTRY({
    .name = "allianceWar/UnionHelpWindowNoAlliance",
    .show = helpPage(false, false, "UnionHelpWindow/m_btnJoin"),
    .close = closeStalledPage,
});

} // namespace host
