/*
 * Applies a sync of the player's data to the world state, by one of two routes chosen by the
 * message type. A requested sync collects everything into one result and ends in the callback of
 * its request. A pushed sync fills one dictionary step by step and hands it to a push handler
 * after each stage, so later handlers also see the keys of earlier stages. Both share the army
 * conversion and the power comparison that decides on the power notice.
 */
#include "receive/SysUserDataReceive.h"

#include "Ext/RVNotificationObserverManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/PushPlayerState.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseSynUserData.pb.h"
#include "WireAccess.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

constexpr const char* kPowerNotice = "msg_collect_soldier_add_power";
/// The resource list holds wood, food, iron, silver, steel and gold.
constexpr int kResourceCount = 6;
// Gold is the last of the six, so a full list is sure to contain this index.
constexpr int kGoldIndex = 5;

/// The troop dictionaries of the army, and the hospital entries of the kinds with wounded or healing soldiers.
void convertArmy(const DseSynUserData& m, engine::Array* soldiers, engine::Array* hospital)
{
    for (const ExArmy& army : m.army()) {
        engine::Dictionary* troop = engine::Dictionary::create();
        ReceiveUtil::parseArmyInfo(army, troop);
        soldiers->addObject(troop);
        // Such a kind is listed in both arrays: as a troop above and as a hospital entry here.
        if (army.hurt() > 0 || army.cure() > 0) {
            record_forms::appendDict(hospital)
                .decimal("id", army.id())
                .decimal("dead", army.hurt())
                .decimal("heal", army.cure());
        }
    }
}

// Compares with the stored total at the moment of the call, so the answer can change once the
// stored power has been updated.
bool powerDiffers(const DseSynUserData& m)
{
    return static_cast<double>(m.power()) != WorldData::shared()->playerInfo.getAllPower();
}

} // namespace

void SysUserDataReceive::handleResponse(DseSynUserData& message, int index)
{
    // Any other type is ignored, and then no callback runs.
    if (message.type() == kRequested) {
        handleNomalResponse(message, index);
    } else if (message.type() == kPushed) {
        handlePushResponse(message, index);
    }
}

void SysUserDataReceive::handleNomalResponse(DseSynUserData& message, int index)
{
    WorldData* world = WorldData::shared();
    engine::Dictionary* result = engine::Dictionary::create();
    engine::Dictionary* resources = engine::Dictionary::create();
    const bool fullList = message.res_size() >= kResourceCount;
    if (fullList) {
        ReceiveUtil::parseResourceInfo(message.res(), resources);
    }
    // Gold is taken only from a full list, and 0 leaves the stored gold alone. Only the low 32
    // bits are kept: 4294967301 is stored as 5.
    if (const int64_t gold = rvAt(message.res(), kGoldIndex).value_or(0); fullList && gold != 0) {
        world->playerInfo.gold = record_forms::low32(gold);
        record_forms::Writer(result).decimal("gold", record_forms::low32(gold));
    }
    // Runs for a short list too, and then passes an empty dictionary.
    world->resources.setShortageData(resources);

    engine::Array* soldiers = engine::Array::create();
    engine::Array* hospital = engine::Array::create();
    convertArmy(message, soldiers, hospital);
    // The comparison must come before the assignment, which may change the total it reads.
    if (powerDiffers(message)) {
        world->playerInfo.armyPower = static_cast<double>(message.armypower());
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kPowerNotice, nullptr);
    }
    record_forms::Writer(result).object("soldiers", soldiers);
    // The hospital handler gets the result itself, with "soldiers" already in it, and is skipped
    // when nobody is wounded or healing.
    if (!hospital->empty()) {
        record_forms::Writer(result).object("hospital", hospital);
        PushHospitalReceive::handleResponse(result);
    }
    // Comes last, so the callback finds the world state updated and the result complete.
    NetManager::getInstance()->executeCallbackFunc(index, result);
}

void SysUserDataReceive::handlePushResponse(DseSynUserData& message, int /*index*/)
{
    WorldData* world = WorldData::shared();
    // A push for another user changes nothing.
    if (message.userid() != world->playerInfo.uid) {
        return;
    }
    engine::Dictionary* sync = engine::Dictionary::create();
    if (message.res_size() >= kResourceCount) {
        ReceiveUtil::parseResourceInfo(message.res(), sync);
        PushResourcesData::handleResponse(sync);
    }
    if (!message.army().empty()) {
        engine::Array* soldiers = engine::Array::create();
        engine::Array* hospital = engine::Array::create();
        convertArmy(message, soldiers, hospital);
        record_forms::Writer(sync).object("soldiers", soldiers);
        if (!hospital->empty()) {
            record_forms::Writer(sync).object("hospital", hospital);
            PushHospitalReceive::handleResponse(sync);
        }
        // Army power is taken over only along with troops; the notice waits until the end of the
        // push.
        if (powerDiffers(message)) {
            world->playerInfo.armyPower = static_cast<double>(message.armypower());
        }
    }
    if (!message.wall().empty()) {
        engine::Array* forts = engine::Array::create();
        for (const ExWall& wall : message.wall()) {
            engine::Dictionary* fort = engine::Dictionary::create();
            ReceiveUtil::parseFortInfo(wall, fort);
            forts->addObject(fort);
        }
        record_forms::Writer(sync).object("fort", forts);
    }
    // Runs for each push to this user, even when neither troops nor walls came with it.
    PushTroopInfo::handleResponse(sync);
    // A message without a city yields a default one instead of null, so the level test also keeps
    // absent cities out.
    if (const ExWPUserCity& city = message.userworld().city(); city.citylv() > 0) {
        record_forms::Writer(sync).decimal("cityDefValue", city.citydefvalue()).decimal("ft", city.firetime());
        PushBeenAttacked::handleResponse(sync);
    }
    // Asked afresh after the handlers have run, so the notice depends on the power stored by then.
    if (powerDiffers(message)) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kPowerNotice, nullptr);
    }
}
