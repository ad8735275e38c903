/*
 * Converts replies about players for the windows that show them. A profile reply becomes one
 * dictionary, which goes to the request's callback first and then out with two notices. A power
 * reply is stored in the player's own record and repeats the second of those notices without a
 * payload, so its listeners have to cope with a null object.
 */
#include "receive/GetUserInfoReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseGetUserInfo.pb.h"
#include "DsePower.pb.h"

#include "engine/base/Dictionary.h"

namespace {

constexpr const char* kProfileNotice = "msg_union_open_player_info";
constexpr const char* kPowerNotice = "msg_collect_soldier_add_power";

// Builds the profile from three parts of the reply: the account fields, the lord record and the
// alliance. The server and king ids go through the 64-bit writer.
void fillProfile(const DseGetUserInfo& m, engine::Dictionary* profile)
{
    const ExUserArea& lord = m.lord();
    record_forms::Writer(profile)
        .text("uid", m.userid())
        .text("name", m.name())
        .portrait("pic", m.pic())
        .decimal("level", m.level())
        .decimal("exp", m.exp())
        .decimal64("serverId", m.region())
        .decimal("battleWin", lord.battleswin())
        .decimal("battleLose", lord.battleslose())
        .decimal("attackWin", lord.attackswin())
        .decimal("attackLose", lord.attackslose())
        .decimal("armyDead", lord.armydead())
        .decimal("armyCure", lord.armycure())
        .decimal("armyKill", lord.armykill())
        .decimal("cityDes", lord.citydestroyed())
        .decimal("totalPower", lord.totalpower())
        .decimal("playerPower", lord.playerpower())
        .decimal("armyPower", lord.armypower())
        .decimal("trapPower", lord.trappower())
        .decimal("sciencePower", lord.sciencepower())
        .decimal("buildingPower", lord.buildingpower())
        .decimal("equipPower", lord.equippower())
        .decimal("detectCnt", lord.detectcnt())
        .decimal("defenseWin", lord.defenseswin())
        .decimal("defenseLose", lord.defenseslose())
        .decimal("defenseLose2", lord.defenseslose_2())
        .decimal64("kingId", lord.kingid())
        .decimal("officeId", lord.officeid())
        .decimal("idx", lord.idx())
        .decimal("time", lord.time());
    // Attached to each profile: an unset protobuf message reads as its defaults, so a player
    // without an alliance still gets this key.
    engine::Dictionary* alliance = engine::Dictionary::create();
    ReceiveUtil::parseAllianceInfo(m.alliance().aln(), alliance);
    record_forms::Writer(profile).object("alliance", alliance);
}

} // namespace

void GetUserInfoReceive::handleResponse(DseGetUserInfo& message, int index)
{
    engine::Dictionary* profile = engine::Dictionary::create();
    // An empty or "0" id means that there is no profile to show. The dictionary then holds just
    // "errorCode", so receivers have to look for that key before they read the profile's fields.
    if (message.userid().empty() || message.userid() == "0") {
        record_forms::Writer(profile).text("errorCode", "0");
    } else {
        fillProfile(message, profile);
    }
    // The callback and both notices are given the same object, so a change made to it in the
    // callback would reach the listeners too.
    NetManager::getInstance()->executeCallbackFunc(index, profile);
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->postNotification(kProfileNotice, profile);
    bus->postNotification(kPowerNotice, profile);
}

void GetUserInfoReceive::handleUserPowerResponse(DsePower& message)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    player.totalPower = static_cast<double>(message.power());
    player.playerPower = static_cast<double>(message.playerpower());
    player.armyPower = static_cast<double>(message.armypower());
    player.buildingPower = static_cast<double>(message.buildingpower());
    player.sciencePower = static_cast<double>(message.sciencepower());
    player.trapPower = static_cast<double>(message.trappower());
    player.equipPower = static_cast<double>(message.equippower());
    // Posted once the seven values are stored, since the notice carries none of them and listeners
    // have to read the record.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kPowerNotice, nullptr);
}
