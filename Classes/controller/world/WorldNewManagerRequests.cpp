// The world store's requests, the intake of march lists, the reset after an absence and the march dispatch.
#include "controller/guide/InstructController.h"
#include "controller/world/WorldNewManager.h"
#include "view/hud/UIMainScence.h"

#include "Ext/RVUsualMeths.h"
#include "Ext/WorldConstants.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/GlobalUtil.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/DynamicTilePlat.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/fight/FightWindow.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageThread.h"
#include "engine/base/String.h"
#include "engine/widgets/Control.h"

#include "DceRegionLst.pb.h"
#include "DceSynUserData.pb.h"
#include "DceWorldOpt.pb.h"
#include "DceWorldPush.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <cmath>

namespace {

// The world requests built in this file leave through here, so a caller only fills in the type and
// its own fields; the message id follows from the message's class.
void sendWorldOpt(const DceWorldOpt& request)
{
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

/// A text value of the march dictionary, or `fallback` when the key is absent or not text.
std::string textOr(const engine::Dictionary* dict, std::string_view key, const std::string& fallback = {})
{
    const auto* value = dict->objectAs<engine::String>(key);
    return value ? value->getString() : fallback;
}

// Numbers in a march dictionary are text objects too, so they are looked up as strings and
// converted. An absent key gives the fallback.
int32_t integerOr(const engine::Dictionary* dict, std::string_view key, int32_t fallback)
{
    const auto* value = dict->objectAs<engine::String>(key);
    return value ? value->intValue() : fallback;
}

// Gives no value instead of a fallback, so that takeMarch can tell "not sent" from a sent 0 and
// leave the stored field alone.
std::optional<double> numberOf(const engine::Dictionary* dict, std::string_view key)
{
    const auto* value = dict->objectAs<engine::String>(key);
    if (!value) {
        return std::nullopt;
    }
    return value->doubleValue();
}

void addMarchQueue(const std::string& marchId)
{
    QueueNewManager::getInstance()->addMarchQueListInfo(marchId);
}

} // namespace

// Merges a list into the store: marches already there under the same uuid are updated, and those
// the list does not name stay. Emptying the store first is up to the caller, as dealBackToGame
// does. A null list changes nothing.
void WorldNewManager::initParadeInfo(engine::Array* marchList)
{
    if (!marchList) {
        return;
    }
    if (!engine::isMainThread()) {
        // The map parse runs on a worker: its marches join the store between two ticks.
        engine::RefPtr<engine::Array> held(marchList);
        // The lambda carries its own reference, so the list stays alive after the worker lets go
        // of it. The second entry passes the thread check and goes on to the loop.
        applyOnMainThread([this, held] { initParadeInfo(held.get()); });
        return;
    }
    for (const auto& element : *marchList) {
        if (const auto* dict = dynamic_cast<const engine::Dictionary*>(element.get())) {
            takeMarch(dict);
        }
    }
    // Runs only after the whole list is in, because a rally member may come before the march its
    // team field names.
    adoptRallyMarches();
}

// Copies one dictionary into the store. The general fields fall back to their defaults when a key
// is absent, while the gathering, exploring and territory figures further down keep their stored
// value. Only the player's own marches go on to the queue and the tile table.
void WorldNewManager::takeMarch(const engine::Dictionary* dict)
{
    const std::string uuid = textOr(dict, "uuid");
    const int32_t startTime = integerOr(dict, "st", 0);
    const int32_t endTime = integerOr(dict, "et", 0);

    // Creates the entry on first sight and otherwise reuses it, so a repeated march is updated in
    // place and fields not written below survive.
    MarchInfo& march = marches[uuid];
    march.uuid = uuid;
    march.targetAlliance = textOr(dict, "tali");
    march.startIndex = integerOr(dict, "sp", 0);
    march.targetIndex = integerOr(dict, "dp", 0);
    march.startTime = startTime;
    march.allianceShortName = textOr(dict, "asn");
    march.endTime = endTime;
    // Without "mt" the duration is the end less the start: st 1000 and et 1600 give 600. The
    // subtraction is done in 64 bits because two 32-bit times far apart could overflow.
    march.marchTime = dict->objectAs<engine::String>("mt") ? integerOr(dict, "mt", 0)
                                                           : static_cast<double>(int64_t{endTime} - startTime);
    march.teamCreateTime = integerOr(dict, "tct", -1);
    march.team = textOr(dict, "team");
    march.marchType = integerOr(dict, "mType", 1);
    march.state = integerOr(dict, "sType", 0);
    march.targetType = integerOr(dict, "tType", 0);
    march.ownerType = integerOr(dict, "oType", -1);
    // Emptied first, since an update with fewer segments, or with no "es" at all, would otherwise
    // leave old ones behind.
    march.segmentTimes.clear();
    if (const auto* segments = dict->objectAs<engine::Dictionary>("es")) {
        for (const auto& entry : *segments) {
            const auto* segment = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (segment) {
                march.segmentTimes[entry.key] = {dict_read::number(segment, "st"), dict_read::number(segment, "et")};
            }
        }
    }
    march.ownerName = textOr(dict, "o");
    march.updateParadeSoldiers(dict);
    march.color = integerOr(dict, "color", 0);
    march.parseParadeTime(dict->objectAs<engine::Array>("mt2"));
    march.ownerUid = textOr(dict, "ouid");
    march.monsterLevel = integerOr(dict, "monsterLevel", 0);
    march.monsterCount = integerOr(dict, "monsterCount", 0);
    march.targetAllianceId = textOr(dict, "targetAlnId");
    march.targetUserId = textOr(dict, "targetUserId");
    // 0 means that no tag has been given yet. A march that is updated keeps its tag, so whatever
    // refers to it by tag still finds it.
    if (march.paradeTag == 0) {
        march.paradeTag = getParadeTag();
    }
    // Marches of other owners are stored but go no further: they get no queue entry and do not
    // mark a tile as occupied here.
    if (march.ownerType != MarchInfo::kOwnMarch) {
        return;
    }
    switch (march.state) {
    case march_state::kOutbound:
    case march_state::kReturning:
        addMarchQueue(uuid);
        break;
    case march_state::kAtTarget: {
        // Maps the tile to the march standing on it; a later own march at the same target replaces
        // the earlier one.
        tileOccupants[static_cast<uint32_t>(march.targetIndex)] = uuid;
        // From here on a field is written only if its key was sent, so an update without "q" keeps
        // the last known amount.
        if (const auto q = numberOf(dict, "q")) {
            march.gatherAmount = dict_read::saturatingInt(*q);
        }
        if (const auto speed = numberOf(dict, "spd")) {
            // The speed is sent multiplied by kGatherSpeedScale and is kept here as the real
            // fraction.
            march.gatherSpeed = static_cast<float>(*speed / MarchInfo::kGatherSpeedScale);
        }
        if (const auto start = numberOf(dict, "sdt")) {
            march.digStartTime = dict_read::saturatingInt(*start);
        }
        if (const auto collected = numberOf(dict, "collected")) {
            march.collected = dict_read::saturatingInt(*collected);
        }
        if (const auto change = numberOf(dict, "changeCollectSpdTime")) {
            march.speedChangeTime = dict_read::saturatingInt(*change);
        }
        if (const auto explore = numberOf(dict, "exploreSt")) {
            march.exploreStartTime = *explore;
            // Cleared before the length is looked up, so a new start without "exploreTime" does
            // not keep the end of an earlier exploration. With both present, a start of 5000 and a
            // length of 300 end at 5300.
            march.exploreEndTime = 0;
            if (const auto length = numberOf(dict, "exploreTime")) {
                march.exploreEndTime = *explore + *length;
            }
        }
        if (const auto start = numberOf(dict, "territoryStartTime")) {
            march.territoryStartTime = *start;
        }
        if (const auto update = numberOf(dict, "territoryUpdateTime")) {
            march.territoryUpdateTime = *update;
        }
        if (const auto state = numberOf(dict, "territoryStat")) {
            march.territoryState = dict_read::saturatingInt(*state);
        }
        addMarchQueue(uuid);
        break;
    }
    default:
        break;
    }
}

// Makes the player's joined marches follow the rally they belong to. The copied type normally
// stops a march from matching again, until takeMarch writes its own type back from a newer list.
void WorldNewManager::adoptRallyMarches()
{
    const double now = getTime();
    for (auto& [id, march] : marches) {
        // Passes over marches that are not the player's, did not join a rally, have yet to start
        // or are not at their target.
        if (march.ownerType != MarchInfo::kOwnMarch || march.marchType != MarchType::JoinRally ||
            march.startTime > now || march.state != march_state::kAtTarget) {
            continue;
        }
        // The team field is the key of the rally's march in this same store. find adds nothing
        // when it is missing, whereas operator[] would insert an empty march while the loop walks
        // the map.
        const auto team = marches.find(march.team);
        if (team == marches.end()) {
            continue;
        }
        // A member waiting with an end of 900 whose team is outbound until 1500 becomes outbound
        // until 1500. Its start time and march time stay its own.
        march.endTime = team->second.endTime;
        march.state = team->second.state;
        march.marchType = team->second.marchType;
        addMarchQueue(id);
    }
}

// Rebuilds the march state after an absence, or drops it with the account's other data when
// leaving is true. The order matters: catch up on the old marches, empty the stores, take in the
// new list, then let the scene ask again.
void WorldNewManager::dealBackToGame(engine::Array* marchList, bool leaving)
{
    // This step and the refresh after it come before the clearing, while the old marches are still
    // in the store.
    update(kCatchUpStep);
    TimeUpMarchProcesser::getInstance()->refresh();
    marches.clear();
    tileOccupants.clear();
    removeAllQuelist();
    TimeUpMarchProcesser::getInstance()->clear();
    if (leaving) {
        // The next account must not see this one's favourites or jump targets.
        favourites.clear();
        pendingMoveIndex = -1;
        pendingResourceEffect = -1;
        pendingTroopView.clear();
        moveToX = moveToY = moveToKingdom = -1;
    }
    // With no list the store stays empty until marches arrive by another way, such as after the
    // Enter request below.
    if (marchList) {
        initParadeInfo(marchList);
    }
    GlobalPlatScene* scene = GlobalPlatScene::instance();
    if (!leaving && scene && SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld) {
        // Raised before the request goes out, so the flag is already set when the answer comes.
        scene->setResetPending(true);
        scene->doClearAllMarch();
        DceWorldOpt request;
        request.set_type(WorldOp::Enter);
        sendWorldOpt(request);
        if (scene->getTileMap()) {
            scene->getTileMap()->updateDynamicMap(engine::Vec2(-1, -1));
        }
    }
}

// Opens the dispatch window for a target, or the alert when the march slots are used up. With 3
// slots and 3 marches out, an ordinary type gets the alert; the challenge types 1000 and 1001 take
// no slot and still open the window.
void WorldNewManager::openParadeDeploy(uint32_t targetIndex, uint32_t dispatchFlag, int32_t dispatchId,
                                       int32_t marchType, int32_t dispatchValue, const std::string& dispatchText,
                                       int32_t dispatchKind)
{
    const unsigned count = getCurrentParadeCount();
    const unsigned max = getMaxParadeCount();
    const bool takesSlot = marchType != challenge_march::kCommit && marchType != challenge_march::kFight;
    if (takesSlot && count >= max) {
        showParadeAlert(static_cast<int32_t>(max));
        return;
    }
    // The march starts from the player's own city, whose position is turned into a tile index; the
    // dispatch values are handed on unchanged.
    FightWindow* window = FightWindow::create(getCityIndexByCityPos(selfPoint), targetIndex, dispatchFlag, dispatchId,
                                              marchType, dispatchValue, dispatchText, dispatchKind);
    if (window) {
        PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
    }
}

// Offers a way to more slots: the first research in PARADE_RESEARCH_IDS still at level 0 is named
// in a panel whose buttons lead to VIP or to the research. The order of that table therefore
// decides which one is suggested.
void WorldNewManager::showParadeAlert(int32_t maxCount)
{
    const RegionalController* texts = RegionalController::shared();
    const std::string slots = std::to_string(maxCount);
    for (const std::string_view research : PARADE_RESEARCH_IDS) {
        // A string_view need not end in a null character, which atoi relies on, so the id is
        // copied into a string first.
        const std::string id(research);
        if (ScienceNewManager::getInstance()->getScienceLevelHandle(std::atoi(id.c_str())) != 0) {
            continue;
        }
        const std::string text =
            texts->getLangForKey2("200225", slots, RVUsualMeths::getNameByPropId(id)) + "\n\n" + "\n";
        auto* yes = engine::CallFunc::create([] { startVIPLead(); });
        auto* no = engine::CallFunc::create([] { InstructController::startScienceInstruct(); });
        YesNoPanel* panel = YesNoPanel::showPanel(text, yes, 0, false, no, nullptr, "", "");
        if (panel) {
            panel->showPanelCancelButton();
            panel->setPanelNoButtonTitle(texts->getLangForKey("200227"));
            panel->setPanelYesButtonTitle(texts->getLangForKey("102025"));
        }
        return;
    }
    // Reached only when no listed research is at level 0; the player is then just told the number
    // of slots.
    YesNoPanel::showYesPanel(texts->getLangForKey1("200229", slots));
}

// Acts as if the HUD's VIP button had been tapped, with no sender. Without a HUD it does nothing.
void WorldNewManager::startVIPLead()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->dealClickVip(nullptr, engine::ControlEvent::TouchUpInside);
    }
}

// Asks only while the list is empty, so a filled list is not fetched again, but a player without
// favourites is asked for on each call. Leaving an account empties the list, which lets the next
// one load its own.
void WorldNewManager::initGlobalFavoriteData()
{
    if (!favourites.empty()) {
        return;
    }
    DceWorldOpt request;
    request.set_type(WorldOp::Favorites);
    sendWorldOpt(request);
}

void WorldNewManager::sendTileDataInfolReq(int32_t index, engine::CallFuncO* callback)
{
    DceWorldOpt request;
    request.set_serverid(WorldData::shared()->playerInfo.viewServerId);
    request.set_type(WorldOp::TileDetail);
    request.set_gridid(index);
    // Set before the request is sent, so it is in place when the reply arrives.
    if (callback) {
        NetManager::getInstance()->setCallbackFunc(callback);
    }
    sendWorldOpt(request);
}

// The old list goes at once, so readers see it empty rather than outdated while the answer is
// awaited.
void WorldNewManager::getServerListHandle()
{
    serverList.clear();
    NetManager::getInstance()->SendMessage(kMessageId<DceRegionLst>, DceRegionLst(), true);
}

void WorldNewManager::sendClientPostReqire(ClientWorldPushType type)
{
    DceWorldPush request;
    request.set_type(type);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldPush>, request, true);
}

// The request has no fields: it asks for the user data as a whole, and the reply comes back
// through dealGlobalTroopsBack.
void WorldNewManager::updateGlobalTroopRes(const std::string& /*marchId*/)
{
    NetManager::getInstance()->setCallbackFunc(
        engine::CallFuncO::create(this, &WorldNewManager::dealGlobalTroopsBack, nullptr));
    NetManager::getInstance()->SendMessage(kMessageId<DceSynUserData>, DceSynUserData(), true);
}

void WorldNewManager::dealGlobalTroopsBack(engine::Ref* reply)
{
    GlobalUtil::dealGlobalTroopsBack(reply);
}

double WorldNewManager::getParadeTimeHandle(double distance, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method,
                                            float factor) const
{
    return GlobalUtil::getDistanceTime(distance, type, method, factor);
}

// Works from two tile indices instead of a ready distance, and passes no factor on.
double WorldNewManager::getParadeTimeHandle(int32_t from, int32_t to, WORLD_CITY_TYPE type, MARCH_METHOD_TYPE method,
                                            bool, bool) const
{
    return GlobalUtil::getDistanceTime(from, to, type, method);
}

// Computes the time from the march's two end tiles by the normal method; its stored start, end and
// duration are not consulted.
double WorldNewManager::getParadeTimeHandle(const MarchInfo& march) const
{
    return getParadeTimeHandle(march.startIndex, march.targetIndex, static_cast<WORLD_CITY_TYPE>(march.targetType),
                               MARCH_METHOD_NORMAL, false, false);
}
