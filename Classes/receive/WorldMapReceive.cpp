/*
 * Routes each world operation reply to its sub-handler through a table keyed by the reply's type,
 * and implements the handlers for opening the map, loading an area and showing a tile's detail.
 * The dispatcher filters by kingdom and shows error text, but still calls the handler for a failed
 * reply, so each handler here tests the result first. The handlers turn protobuf records into
 * engine dictionaries and arrays, which go to the world manager, the map scene or the requester
 * identified by the index.
 */
#include "receive/WorldMapReceive.h"

#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"
#include "receive/WorldReplyParts.h"
#include "scene/world/GlobalPlatScene.h"

#include "DseWorldOpt.pb.h"
#include "RequestOperations.h"
#include "WireAccess.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include <array>

namespace {

using record_forms::Writer;

/// Codes from 1 to 9999 are language keys; others show nothing.
constexpr int kLastErrorCode = 9999;
/// The world point kind of a resource mine.
constexpr int kResourcePoint = 3;

using SubHandler = void (*)(DseWorldOpt&, int);
// Handlers that take no index are wrapped in captureless lambdas, which convert to this plain
// function pointer and drop the argument.
struct OperationRow {
    int type;
    SubHandler handler;
};

/// Every operation with a sub-handler; leaving the map (2), speeding a march up (26) and the two operations without
/// a sender (31, 71) have none, like every type not listed.
constexpr std::array<OperationRow, 32> kOperations = {{
    {WorldOp::Enter, &WorldMapReceive::openWorldBack},
    {WorldOp::LoadArea, &WorldMapReceive::getWorldMsgBack},
    {WorldOp::TileDetail, &WorldMapReceive::getDetailBack},
    {WorldOp::RebuildCity, &WorldMapReceive::userRcrBack},
    {WorldOp::SendMarch, &WorldMapReceive::worldMarchBack},
    {WorldOp::MarchTroops, &WorldMapReceive::getWorldMarchBack},
    {WorldOp::Recall, &WorldMapReceive::retreatMarchBack},
    {WorldOp::RecallBuyingItem, &WorldMapReceive::retreatMarchBack},
    {WorldOp::RecallWithItem, &WorldMapReceive::retreatMarchBack},
    {WorldOp::ScoutInfo, &WorldMapReceive::getSoutDetailBack},
    {WorldOp::RefreshMarches, [](DseWorldOpt& m, int) { WorldMapReceive::getUserMarchDataBack(m); }},
    {WorldOp::ReinforcementCount, [](DseWorldOpt& m, int) { WorldMapReceive::alRefCntBack(m); }},
    {WorldOp::RelocateWithItem, &WorldMapReceive::dealWoldCityMoveBack},
    {WorldOp::RelocateWithGold, &WorldMapReceive::dealWoldCityGoldMoveBack},
    {WorldOp::CrossRelocateWithItem, [](DseWorldOpt& m, int) { WorldMapReceive::crossMoveBack(m); }},
    {WorldOp::CrossRelocateWithGold, [](DseWorldOpt& m, int) { WorldMapReceive::crossMoveBack(m); }},
    {WorldOp::Favorites, &WorldMapReceive::dealWorldFavoGet},
    {WorldOp::AddFavorite, &WorldMapReceive::dealWorldFavoAdd},
    {WorldOp::DeleteFavorite, &WorldMapReceive::dealWorldFavoDel},
    {WorldOp::EditFavorite, &WorldMapReceive::dealWorldFavoAdd},
    {WorldOp::BuyWallDefence, &WorldMapReceive::dealBuyCityDef},
    {WorldOp::AddWallDefence, &WorldMapReceive::dealUsrRcd},
    {WorldOp::FindNearest, [](DseWorldOpt& m, int) { WorldMapReceive::dealSearchTar(m); }},
    {WorldOp::WarHistory, &WorldMapReceive::getFightRecordBack},
    {WorldOp::KingRecords, &WorldMapReceive::getKingRecordBack},
    {WorldOp::StationedTroops, &WorldMapReceive::getWorldMarchBack},
    {WorldOp::HandOverThrone, [](DseWorldOpt& m, int) { WorldMapReceive::dealKingAbdicate(m); }},
    {WorldOp::KingdomManagement, [](DseWorldOpt& m, int) { WorldMapReceive::getOpenKingManagerBack(m); }},
    {WorldOp::AppointOfficer, [](DseWorldOpt& m, int) { WorldMapReceive::dealOfficerApoint(m); }},
    {WorldOp::KingGifts, [](DseWorldOpt& m, int) { WorldMapReceive::getKindomGiftDataBack(m); }},
    {WorldOp::GiveKingGift, [](DseWorldOpt& m, int) { WorldMapReceive::dealSendKindomGift(m); }},
    {WorldOp::RenameKingdom, [](DseWorldOpt& m, int) { WorldMapReceive::dealChangeKingdomName(m); }},
}};

// Linear search in which the first matching row wins, so a second row for the same type would
// never run. The result is null for an unlisted type, and the caller has to test it.
SubHandler handlerOf(int type)
{
    for (const OperationRow& row : kOperations) {
        if (row.type == type) {
            return row.handler;
        }
    }
    return nullptr;
}

// Yields an empty array, not null, when the reply has no marches, so both callers can pass the
// result on unchecked.
engine::Array* marchList(const DseWorldOpt& m)
{
    engine::Array* marches = engine::Array::create();
    for (const ExWorldMarch& march : m.march()) {
        engine::Dictionary* dict = engine::Dictionary::create();
        ReceiveUtil::parseMarchInfo(march, dict, kWorldPushNone);
        marches->addObject(dict);
    }
    return marches;
}

} // namespace

void WorldMapReceive::handleResponse(DseWorldOpt& message, int index)
{
    const int32_t shown = WorldData::shared()->playerInfo.viewServerId;
    // A server id of 0 names no kingdom and passes. With kingdom 15 on view, a reply for 12 is
    // dropped before any error text or handler, while one for 15 or 0 goes on.
    if (message.serverid() != 0 && message.serverid() != shown) {
        return;
    }
    // Negative codes and codes from 10000 up stay silent here, yet they are not 0, so the handlers
    // in this file still treat them as failures.
    if (message.ret() > 0 && message.ret() <= kLastErrorCode) {
        ReceiveUtil::showErrorMsg("WorldMapReceive", message.type(), message.ret());
    }
    if (const SubHandler handler = handlerOf(message.type())) {
        handler(message, index);
    }
    if (message.ret() == 0) {
        dealResultDict(message);
    }
}

void WorldMapReceive::dealResultDict(DseWorldOpt& /*message*/) {}

void WorldMapReceive::openWorldBack(DseWorldOpt& message, int /*index*/)
{
    if (message.ret() != 0) {
        return;
    }
    // The list is passed on even when it is empty.
    WorldNewManager::getInstance()->initParadeInfo(marchList(message));
}

void WorldMapReceive::getWorldMsgBack(DseWorldOpt& message, int /*index*/)
{
    // An area reply without a timestamp is ignored like a failed one, so no "timeStamp" of zero
    // reaches the scene.
    if (message.ret() != 0 || message.timestamp() == 0) {
        return;
    }
    // The reply names the area by a single grid index, while the scene's dictionary carries it as
    // separate x and y, truncated to whole numbers.
    const engine::Vec2 centre = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(message.gridid()));
    engine::Dictionary* data = engine::Dictionary::create();
    engine::Array* points = engine::Array::create();
    for (const ExWorldPoint& point : message.worldpt()) {
        engine::Dictionary* dict = engine::Dictionary::create();
        ReceiveUtil::parseCityInfo(point, dict);
        points->addObject(dict);
    }
    Writer(data)
        .decimal("x", static_cast<int32_t>(centre.x))
        .decimal("y", static_cast<int32_t>(centre.y))
        .decimal("timeStamp", message.timestamp())
        .decimal("serverId", message.serverid())
        .object("m", marchList(message))
        .object("points", points);
    // Without a world scene the collected tiles are simply dropped. The instance is tested as well
    // before it is used.
    if (world_reply::worldSceneExists()) {
        // The scene parses the tiles on its worker and applies them on the main thread.
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->getPlatDataBack(data);
        }
    }
}

void WorldMapReceive::getDetailBack(DseWorldOpt& message, int index)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Dictionary* detail = engine::Dictionary::create();
    // Only the first point of the reply is read. If there is none, the detail stays empty but is
    // still sent below, so the requester gets an answer.
    if (const ExWorldPoint* point = rvAt(message.worldpt(), 0)) {
        Writer writer(detail);
        writer.text("uid", point->user().userid()).flag("targetTooStrong", point->city().targettoostrong());
        // A mine is described by its resource record. For other kinds "q" holds the troop count
        // instead.
        if (point->pttype() == kResourcePoint) {
            ReceiveUtil::parseResInfo(point->res(), detail);
        } else {
            const ExWorldMarch* march = rvAt(message.march(), 0);
            // Sums the army of the first march only: groups of 300 and 200 troops give "500", and
            // a reply without a march gives "0".
            const int32_t troops =
                march ? record_forms::sumOf(march->army(), [](const ExMarchArmy& a) { return a.count(); }) : 0;
            writer.decimal("q", troops);
        }
    }
    // The index ties the detail to the request that asked for it. A failed reply has returned
    // above and sends no answer from here.
    world_reply::answer(index, detail);
}
