// The login intake of the player record with the account values it keeps, and of soldiers, traps, wounded and walls.
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"

#include "controller/chat/TalkingController.h"
#include "controller/city/TroopsNewManager.h"
#include "controller/event/MovementController.h"
#include "controller/main/MainManagerController.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/io/UserDefault.h"

namespace {

using dict_read::has;
using dict_read::integer;
using dict_read::text;

/// Soldier kinds are the rows of "soldier" whose type is below this; trap kinds those above 100.
constexpr int32_t kFirstTrapType = 101;

// Falls back to one shared empty dictionary when the data is null, the key is absent or the entry
// is of another kind, so callers can pass the result on without a null check.
const engine::Dictionary* dictOf(const engine::Dictionary* data, std::string_view key)
{
    static const engine::Dictionary kEmpty;
    const auto* found = data ? data->objectAs<engine::Dictionary>(key) : nullptr;
    return found ? found : &kEmpty;
}

// Unlike dictOf, this gives null when there is no such array, so each caller has to handle null
// itself.
const engine::Array* arrayOf(const engine::Dictionary* data, std::string_view key)
{
    return data ? data->objectAs<engine::Array>(key) : nullptr;
}

/// An account value of the login, stored only when it differs from what the device keeps.
void storeIfChanged(std::string_view stored, const std::string& value)
{
    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    // An empty value counts as a change too: it replaces a stored one, unlike the uuid and uid
    // further down, which are written only when they are not empty.
    if (defaults.getStringForKey(stored) != value) {
        defaults.setStringForKey(stored, value);
    }
}

// Pairs a key of the login's "user" entry with the key under which the device keeps that value.
struct AccountValue {
    const char* loginKey;
    const char* storedKey;
};
// The two names differ in every pair, for example "email" is kept as "custom_uid". Changing a
// stored name would cut the game off from values already on devices.
constexpr std::array<AccountValue, 4> kAccountValues = {{{"googleAccountName", "googlePlayName"},
                                                         {"facebookAccountName", "FaceBook_Name"},
                                                         {"deviceId", "device_uid"},
                                                         {"email", "custom_uid"}}};

// Copies the "user" entry into the player. Fields behind a has() check keep their present value
// when the login omits the key; the others are assigned on every login.
void applyUser(const engine::Dictionary* user, PlayerDataInfo& player)
{
    if (has(user, "serverId")) {
        player.serverId = integer(user, "serverId");
        // -1 marks a viewed server that has not been set. Only then does it follow the player's
        // own server; a later login leaves a view already set alone.
        if (player.viewServerId == -1) {
            player.viewServerId = player.serverId;
        }
    }
    if (has(user, "chNameCount")) {
        player.chNameCount = integer(user, "chNameCount");
    }
    player.level = integer(user, "level");
    player.origin = text(user, "from");
    player.exp = integer(user, "exp");
    player.maxExp = integer(user, "maxExp");
    player.cannonType = integer(user, "cannonType");
    player.payTotal = integer(user, "payTotal");
    player.name = text(user, "name");
    player.nickName = text(user, "nickName");
    player.uid = text(user, "uid");
    player.pic = text(user, "pic");
    player.picType = integer(user, "picType");
    player.country = integer(user, "country");
    player.openedSystem = text(user, "openedSystem");
    player.gmFlag = integer(user, "gmFlag");
    player.isFirstJoin = integer(user, "isfirstJoin");
    player.bindFlag = dict_read::flag(user, "bindFlag");
    player.inviCode = text(user, "inviCode");
    player.regCountry = text(user, "regCountry");
    player.officer = text(user, "officer");
    player.relinquishFlag = dict_read::flag(user, "relinquishFlag");
    player.relinquishEndTime = dict_read::number(user, "relinquishEndTime");
    player.registTime = integer(user, "registtm");
    // Goes through the setter rather than the field, and only when the key is sent, so a login
    // without it does not disturb the present alliance.
    if (has(user, "allianceId")) {
        player.setAllianceId(text(user, "allianceId"));
    }
    if (has(user, "lastUpdateTime")) {
        player.lastUpdateTime = integer(user, "lastUpdateTime");
    }
    if (has(user, "openedPos")) {
        const engine::Array* opened = arrayOf(user, "openedPos");
        FunctionBuildingController::getInstance()->initUncoverTile(opened);
    }
    if (has(user, "picVer")) {
        player.picVer = integer(user, "picVer");
    }
    if (has(user, "noticeBanTime")) {
        TalkingController::getInstance()->setNoticeBanTime(static_cast<double>(integer(user, "noticeBanTime")));
    }
}

/// Rebuilds the kinds of one family from their table rows, then applies the server's records over them.
void rebuildKinds(const engine::Array* list, bool soldiers, std::map<std::string, troopsInfo>& kinds)
{
    // First pass: the table gives every kind of the family a fresh base record. Without the table,
    // the map keeps what it holds and only the server's records are applied.
    if (const engine::Dictionary* table = record_services::table("soldier")) {
        for (const engine::Dictionary::Entry& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            const int32_t type = integer(row, "type");
            // The test skips rows of the other family. With the limit at 101, type 100 is kept for
            // soldiers and skipped for traps, and type 101 the other way round.
            if (soldiers ? type >= kFirstTrapType : type < kFirstTrapType) {
                continue;
            }
            troopsInfo kind(row);
            if (!soldiers) {
                kind.isSoldier = false;
            }
            // Assigning replaces any record from an earlier login, so values the server no longer
            // sends fall back to those of the table row.
            kinds[entry.key] = std::move(kind);
        }
    }
    // With no server list the kinds stay as the table describes them.
    if (!list) {
        return;
    }
    for (size_t i = 0; i < list->count(); ++i) {
        const auto* record = list->objectAt<engine::Dictionary>(i);
        // Tests the raw element, not the cast one: a missing element ends the loop, while an
        // element of another kind does not.
        if (!list->objectAtIndex(i)) {
            break;
        }
        const std::string id = text(record, "id");
        const auto found = kinds.find(id);
        // Remembers the unlock level held before the server's record is applied, because that
        // level must survive the record. An id not yet in the map gets 0.
        const int32_t kept = found != kinds.end() ? found->second.unlockLevel : 0;
        if (found != kinds.end()) {
            // A kind already in the map is updated in place, on top of its table values; an
            // unknown id is built from the server's record alone.
            found->second.setTroopsInfo(record);
        } else {
            kinds[id] = troopsInfo(record);
        }
        // Looked up again because the iterator is still the end iterator when the record has just
        // been inserted.
        troopsInfo& kind = kinds[id];
        kind.unlockLevel = kept;
        // Set again after the record is applied, so that a trap is marked as one on both the
        // update and the insert path.
        if (!soldiers) {
            kind.isSoldier = false;
        }
    }
}

} // namespace

// Takes in the account part of the login. applyUser has to run first, since the stored uid and the
// platform call at the end read the fields it fills.
void RVUsualMeths::initPlayerInfoData(engine::Dictionary* data)
{
    WorldData* world = WorldData::shared();
    PlayerDataInfo& player = world->playerInfo;
    const engine::Dictionary* user = dictOf(data, "user");

    applyUser(user, player);
    // Called on every login; without an "alliance" entry it receives the empty dictionary.
    player.alliance.updateUnionInfo(dictOf(data, "alliance"));
    if (has(user, "crossFightSrcServerId")) {
        player.crossFightSrcServerId = integer(user, "crossFightSrcServerId");
        // Zero counts as a valid source server: 0 or more means the player is on another server, a
        // negative id such as -1 means he is not.
        world->isCrossServer = player.crossFightSrcServerId >= 0;
    }
    if (has(user, "signIn")) {
        PortMovementController::getInstance()->signIn = integer(user, "signIn");
    }
    player.updateDataInfo(dictOf(data, "playerInfo"));

    engine::UserDefault& defaults = engine::UserDefault::getInstance();
    // "googlePlay" and "facebook" are only compared with the stored ids; nothing follows from it.
    for (const AccountValue& value : kAccountValues) {
        storeIfChanged(value.storedKey, text(user, value.loginKey));
    }
    const int32_t emailConfirm = integer(user, "emailConfirm");
    // An unset key reads as 0, so an unconfirmed email on a new device writes nothing.
    if (defaults.getIntegerForKey("email_Confirm", 0) != emailConfirm) {
        defaults.setIntegerForKey("email_Confirm", emailConfirm);
    }
    // Cleared before the check, so a login without a room name does not leave the previous one in
    // place.
    player.roomName.clear();
    if (has(data, "roomName")) {
        player.roomName = text(data, "roomName");
    }
    // An empty uuid is not written, which keeps the one the device already has. The uid below
    // follows the same rule.
    if (const std::string uuid = text(user, "uuid"); !uuid.empty()) {
        defaults.setStringForKey("account_uuid", uuid);
    }
    if (!player.uid.empty()) {
        defaults.setStringForKey("game_uid", player.uid);
    }
    // One flush after the last of the writes covers all the values set above.
    defaults.flush();

    world->cityStyle = WorldData::kDefaultCityStyle;
    MainManagerController::getInstance()->addMNightOb(0);
    // Without a "vip" entry the score and end time stay as they are. The effect is refreshed only
    // after both have been assigned.
    if (const auto* vip = data ? data->objectAs<engine::Dictionary>("vip") : nullptr) {
        player.vipScore = integer(vip, "score");
        player.vipEndTime = integer(vip, "vipEndTime");
        player.refreshVipEffect(true);
    }
    MainManagerController::getInstance()->platformGetUserData(player.uid, player.name, std::to_string(player.level));
}

// Reads only the player's grid point from the "world" entry; when the key is absent, the present
// homeGridId stays.
void RVUsualMeths::initEnemyInfoData(engine::Dictionary* data)
{
    const engine::Dictionary* world = dictOf(data, "world");
    if (has(world, "srcServerPointId")) {
        WorldData::shared()->playerInfo.homeGridId = integer(world, "srcServerPointId");
    }
}

// Runs even when the login has no "army" list; the soldier kinds are then rebuilt from the table
// alone.
void RVUsualMeths::initArmyData(engine::Dictionary* data)
{
    rebuildKinds(arrayOf(data, "army"), true, WorldData::shared()->soldierKinds);
}

// The same rebuild for traps, with the "fort" list and its own map; the false argument selects the
// trap rows and marks the results as no soldiers.
void RVUsualMeths::initFortData(engine::Dictionary* data)
{
    rebuildKinds(arrayOf(data, "fort"), false, WorldData::shared()->trapKinds);
}

// Lays the hospital records over the map by id. Ids the list does not name keep their record, and
// for a repeated id the last one counts.
void RVUsualMeths::initTreatData(engine::Dictionary* data)
{
    const engine::Array* list = arrayOf(data, "hospital");
    if (!list || list->empty()) {
        return;
    }
    auto& wounded = WorldData::shared()->woundedSoldiers;
    for (size_t i = 0; i < list->count(); ++i) {
        if (!list->objectAtIndex(i)) {
            break;
        }
        const auto* record = list->objectAt<engine::Dictionary>(i);
        wounded[text(record, "id")] = cureInfo(record);
    }
}

// The two keys are independent, and each leaves the troops manager untouched when absent. A
// "defense" entry that is no dictionary is handed over as an empty one.
void RVUsualMeths::initWallData(engine::Dictionary* data)
{
    const engine::Dictionary* wall = dictOf(data, "wall");
    if (has(wall, "autoType")) {
        TroopsNewManager::getInstance()->autoDefenceType = integer(wall, "autoType");
    }
    if (has(wall, "defense")) {
        TroopsNewManager::getInstance()->initDefenceTroopsDataHandle(dictOf(wall, "defense"));
    }
}
