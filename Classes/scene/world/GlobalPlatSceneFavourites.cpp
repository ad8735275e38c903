// The bookmark requests that start on the map, and the intake of their replies.
#include "scene/world/GlobalPlatScene.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/world/WorldNewManager.h"
#include "net/NetManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <cstdlib>

namespace {

// Reads a number that may be stored either as an Integer object or as text; the object is tried
// first and the text is parsed otherwise.
int32_t integerOf(const engine::Dictionary* dict, std::string_view key)
{
    if (const auto* number = dict->objectAs<engine::Integer>(key)) {
        return number->getValue();
    }
    return dict->valueForKey(key).intValue();
}

} // namespace

// Only sends the request; adding and editing differ in nothing but the operation type. The local
// list of favourites is not changed here but in addFavoriteInfoCallback.
void GlobalPlatScene::doFavoriteAdd(const std::string& name, uint32_t gridIndex, int32_t kind, bool edit)
{
    DceWorldOpt request;
    request.set_type(edit ? WorldOp::EditFavorite : WorldOp::AddFavorite);
    ExFavoritePoint& point = *request.mutable_fpoint();
    point.set_name(name);
    point.set_type(kind);
    point.set_gridid(static_cast<int32_t>(gridIndex));
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

// Builds a bookmark from the reply's dictionary and stores it under a key made of tile index and
// kingdom, so the same tile in two kingdoms gives two entries. A null reply is ignored.
void GlobalPlatScene::addFavoriteInfoCallback(engine::Dictionary* favourite)
{
    if (!favourite) {
        return;
    }
    const int32_t point = integerOf(favourite, "point");
    // Read as text, so a value that does not begin with a number becomes 0.
    const int32_t server = std::atoi(favourite->valueForKey("server").getCString());
    FavoriteInfo info;
    info.position = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(point));
    info.name = favourite->valueForKey("name").getCString();
    info.type = integerOf(favourite, "type");
    info.unseen = true;
    info.server = server;
    info.createTime = static_cast<int32_t>(std::atol(favourite->valueForKey("createTime").getCString()));
    // An edited bookmark keeps its key, so the entry is replaced.
    WorldNewManager::getInstance()->favourites[WorldNewManager::getFavoriteKeyString(point, server)] = info;
    // Posted after the entry is stored, so that observers reading the list already find it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("world_favo_add");
}
