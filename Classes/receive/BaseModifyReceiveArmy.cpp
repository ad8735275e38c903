// The replies to training, harvesting and dismissing soldiers and traps, and to healing the wounded.
#include "receive/BaseModifyReceive.h"

#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/ForcesController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/BaseModifyReceiveParts.h"
#include "receive/ReceiveUtil.h"

#include "DcePower.pb.h"
#include "DseBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

using base_modify::newDictionary;
using base_modify::post;

namespace {

// The floating hints of a harvest and of the hospital.
constexpr float kHintFirstValue = 7.0f;
constexpr int kHintNumber = std::numeric_limits<int>::max();

RegionalController* texts()
{
    return RegionalController::shared();
}

// The names go out in the order of the list. Callers write the new counts before calling, because
// a listener may read the model as soon as it is told.
void postAll(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names) {
        post(name);
    }
}

engine::String* decimal(int value)
{
    return engine::String::createWithFormat("%d", value);
}

/// The troop kind of the reply, added empty when the map lacks it.
troopsInfo& kindOf(std::map<std::string, troopsInfo>& kinds, const DseBaseModify& reply)
{
    // The reference points into the map itself, so what the caller writes is stored without a
    // further step. It stays valid when other kinds are added, as std::map does not move its
    // entries.
    return kinds[RV_ITOA_S(reply.armytype())];
}

// Adds to a dictionary the caller owns and leaves its other entries alone, which lets soldier
// training reuse the one that holds the resources.
void putTraining(engine::Dictionary* dict, const DseBaseModify& reply)
{
    dict->setObject(decimal(reply.army().train()), "train");
    dict->setObject(decimal(reply.army().updatetime()), "finish");
}

/// Adds the training queue of the reply, when it has one.
void addTrainingQueue(const DseBaseModify& reply, int itemId)
{
    // A reply without a queue reads as the default message, whose id is 0, so this one test covers
    // both an absent and an empty queue.
    if (reply.queue().id() == 0) {
        return;
    }
    // The item id comes from the caller because its source differs: the army's id for soldiers,
    // the queue's item id for timed traps, and the reply's army type for traps made at once.
    engine::Dictionary* item = newDictionary();
    item->setObject(decimal(itemId), "itemId");
    item->setObject(decimal(reply.queue().bldpos()), "pos");
    QueueNewManager::getInstance()->addQueListInfo(base_modify::queueDictionary(reply.queue(), item), 0);
}

void showHospitalHint()
{
    RVUsualMeths::flyTip("hospital_icon.png", texts()->getLangForKey("220246"), texts()->getLangForKey("220247"),
                         kHintFirstValue, 0.0f, false, kHintNumber);
}

/// What differs between the harvest of soldiers and of traps.
struct Harvest {
    // The map of WorldData that holds the harvested kind, as a pointer to member so that one
    // function serves soldiers and traps.
    std::map<std::string, troopsInfo> WorldData::*kinds = nullptr;
    // The power that belongs to the kind; the total power is always changed along with it.
    double PlayerDataInfo::*power = nullptr;
    // Chooses where the count is read, which icon the hint shows, and whether the reply's
    // resources are stored.
    bool soldiers = false;
    const char* title = nullptr;
    const char* content = nullptr;
};

// Settles a harvest whose power was added before the reply came. On a refusal with 300 raised in
// advance, an army power of 1300 becomes 1000 and the total drops by 300 too. On success the power
// stays as raised and only the count, the hint and the notices follow.
void harvest(DseBaseModify& reply, const Harvest& kind)
{
    WorldData* world = WorldData::shared();
    PlayerDataInfo& player = world->playerInfo;
    if (reply.ret() != 0) {
        // The harvest button raised both powers in advance: a refusal takes both back.
        player.*kind.power -= player.powerBeforeHarvest;
        player.totalPower -= player.powerBeforeHarvest;
        // Cleared so that the same advance cannot be taken back twice. The field is shared by
        // soldier and trap harvests.
        player.powerBeforeHarvest = 0;
        return;
    }
    troopsInfo& troops = kindOf(world->*kind.kinds, reply);
    // The reply carries the resulting count, not the number harvested, so it replaces the stored
    // one instead of being added to it.
    troops.freeCount = kind.soldiers ? reply.army().free() : reply.wall().count();
    troops.trainEndTime = 0;
    if (kind.soldiers) {
        postAll({"ARMY_NUM_CHANGE", "msg_update_army_data", "msg_troops_change"});
    }
    const std::string icon = kind.soldiers ? troops.getsBodyIcon() : troops.getsHeadIcon();
    RVUsualMeths::flyTip(icon, texts()->getLangForKey(kind.title),
                         texts()->getLangForKey1(kind.content, troops.getsName()), kHintFirstValue, 0.0f, false,
                         kHintNumber);
    if (!kind.soldiers) {
        // Only the trap harvest stores resources from the reply, and it does so before its notices
        // go out. Soldiers had theirs posted above, ahead of the hint.
        BaseModifyReceive::dealResultDict(reply);
        postAll({"ARMY_NUM_CHANGE", "msg_troops_change"});
    }
    post("msg_quick_troops_harvest");
    // Clearing the amount without subtracting it is what makes the early raise permanent.
    player.powerBeforeHarvest = 0;
}

/// Lowers the powers by what the dismissed units were worth and sets the new count.
void dismiss(troopsInfo& troops, int32_t newCount, double PlayerDataInfo::*power)
{
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Going from 100 units to 93 at a power of 1.5 each gives 10.5, cut to 10. The subtraction is
    // done in 64 bits so that it cannot overflow. A new count above the old one gives a negative
    // result, which the next line turns into 0, so a dismissal never raises the power.
    const float lost = std::trunc(static_cast<float>(int64_t{troops.freeCount} - newCount) * troops.power);
    const double taken = lost > 0.0f ? static_cast<double>(lost) : 0.0;
    player.*power -= taken;
    player.totalPower -= taken;
    // Set last, since the loss above is worked out from the old count.
    troops.freeCount = newCount;
}

/// A refused training or trap request posts none of the replies the training windows await, which would stay locked
/// behind their waiting state for good: this notice frees them.
void postTrainingRefused(const DseBaseModify& reply)
{
    post("msg_soldier_creat_refused", decimal(reply.ret()));
}

} // namespace

// --- soldiers --------------------------------------------------------------------------------------------------------

void BaseModifyReceive::buildCreateSolderNormal(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        postTrainingRefused(reply);
        return;
    }
    // Uses updatePlayerGold instead of dealResultDict, so the HUD shows the new gold at once. A
    // gold of 0 is again taken as not told.
    if (const auto gold = base_modify::goldOf(reply); gold && *gold != 0) {
        base_modify::updatePlayerGold(static_cast<int32_t>(*gold));
    }
    engine::Dictionary* dict = newDictionary();
    ReceiveUtil::parseResourceInfo(reply.res(), dict);
    // Handed over while the dictionary holds only the resource amounts. The training entries are
    // added afterwards to the same dictionary, which then goes to the soldier kind.
    WorldData::shared()->resources.setShortageData(dict);
    putTraining(dict, reply);
    kindOf(WorldData::shared()->soldierKinds, reply).setsOverTime(dict);
    // The queue must be in the manager before the refresh notice below goes out, or listeners
    // would redraw without it.
    addTrainingQueue(reply, reply.army().id());
    postAll({"msg_soldier_normal_creat", "REFRESH_QUEUE_DATA"});
}

// No training time is set on the soldier kind here, unlike in the timed variant. A queue is added
// only if the reply brings one.
void BaseModifyReceive::buildCreateSolderGold(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        postTrainingRefused(reply);
        return;
    }
    dealResultDict(reply);
    addTrainingQueue(reply, reply.army().id());
    postAll({"msg_soldier_goldcreat", "ARMY_NUM_CHANGE", "msg_troops_change", "msg_update_army_data"});
}

void BaseModifyReceive::buildCollectSoldier(DseBaseModify& reply, int /*index*/)
{
    harvest(reply, {&WorldData::soldierKinds, &PlayerDataInfo::armyPower, true, "220242", "220243"});
}

void BaseModifyReceive::buildFireSolder(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    // The reply gives the soldiers that remain, not those dismissed; dismiss works out the
    // difference from the stored count.
    dismiss(kindOf(WorldData::shared()->soldierKinds, reply), reply.army().free(), &PlayerDataInfo::armyPower);
    postAll({"ARMY_NUM_CHANGE", "msg_troops_change", "msg_update_army_data"});
}

void BaseModifyReceive::buildFireHospitalSoldier(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        base_modify::showErrorPanel(reply);
        return;
    }
    auto& wounded = WorldData::shared()->woundedSoldiers;
    // The map is keyed by the decimal text of the id. A lookup with find leaves an unknown kind
    // out, where operator[] would add an empty entry to the hospital.
    if (const auto found = wounded.find(std::to_string(reply.army().id())); found != wounded.end()) {
        // The wounded count of the reply, its "hurt", is kept under the name "dead" in this model,
        // and replaces the old value.
        found->second.dead = reply.army().hurt();
    }
    postAll({"ARMY_NUM_CHANGE", "msg_troops_change"});
}

// --- traps -----------------------------------------------------------------------------------------------------------

void BaseModifyReceive::buildCreateTrapNormal(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        postTrainingRefused(reply);
        return;
    }
    dealResultDict(reply);
    // A dictionary of its own, because dealResultDict has built and used a separate one for the
    // resources.
    engine::Dictionary* training = newDictionary();
    putTraining(training, reply);
    kindOf(WorldData::shared()->trapKinds, reply).setsOverTime(training);
    addTrainingQueue(reply, reply.queue().itemid());
    postAll({"ARMY_NUM_CHANGE", "msg_troops_change", "msg_soldier_normal_creat", "REFRESH_QUEUE_DATA"});
}

void BaseModifyReceive::buildCreateTrapGold(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        postTrainingRefused(reply);
        return;
    }
    dealResultDict(reply);
    addTrainingQueue(reply, reply.armytype());
    post("msg_soldier_goldcreat");
}

void BaseModifyReceive::buildCollectTrap(DseBaseModify& reply, int /*index*/)
{
    harvest(reply, {&WorldData::trapKinds, &PlayerDataInfo::trapPower, false, "220244", "220245"});
}

void BaseModifyReceive::buildFireTrap(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    // For traps the remaining count sits in the wall part of the reply, not in the army part that
    // soldiers use.
    dismiss(kindOf(WorldData::shared()->trapKinds, reply), reply.wall().count(), &PlayerDataInfo::trapPower);
    postAll({"ARMY_NUM_CHANGE", "msg_troops_change"});
}

// --- healing ---------------------------------------------------------------------------------------------------------

void BaseModifyReceive::treatCreateArmyAndHospitalData(DseBaseModify& reply, engine::Dictionary* result)
{
    // Splits each healed kind into two records with the same id, one per list. An entry with 40
    // free, 12 hurt and 5 in cure gives an army record with "free" 40 and a hospital record with
    // "dead" 12 and "heal" 5. Both lists are stored even when the reply names no kind, so the two
    // keys are present in either case.
    engine::Array* army = engine::Array::create();
    engine::Array* hospital = engine::Array::create();
    for (const ExArmy& entry : reply.curearmy()) {
        engine::Dictionary* free = newDictionary();
        free->setObject(decimal(entry.id()), "id");
        free->setObject(decimal(entry.level()), "level");
        free->setObject(decimal(entry.free()), "free");
        free->setObject(decimal(entry.march()), "march");
        free->setObject(decimal(entry.train()), "train");
        army->addObject(free);
        engine::Dictionary* wounded = newDictionary();
        wounded->setObject(decimal(entry.id()), "id");
        wounded->setObject(decimal(entry.hurt()), "dead");
        wounded->setObject(decimal(entry.cure()), "heal");
        hospital->addObject(wounded);
    }
    result->setObject(army, "army");
    result->setObject(hospital, "hospital");
}

void BaseModifyReceive::TreatResultParser(engine::Dictionary* result)
{
    // A null result or a missing army list skips the free counts without an error.
    if (const auto* army = result ? result->objectAs<engine::Array>("army") : nullptr) {
        for (engine::Ref* entry : *army) {
            ForcesController::getInstance()->updateArmyFreeCount(RVUsualMeths::dynamciCaseDict(entry));
            ForcesController::getInstance()->setHandleEndTime(0);
            showHospitalHint();
        }
    }
    if (!dict_read::has(result, "hospital")) {
        return;
    }
    if (const auto* hospital = result->objectAs<engine::Array>("hospital")) {
        for (engine::Ref* entry : *hospital) {
            ForcesController::getInstance()->updateHandle(RVUsualMeths::dynamciCaseDict(entry));
        }
    }
    // Sent once after the whole hospital list, not once per kind. The powers are not computed here
    // from the healed counts; an empty DcePower message goes to the server instead.
    NetManager::getInstance()->SendMessage(kMessageId<DcePower>, DcePower());
    post("msg_collect_soldier_add_power");
}

void BaseModifyReceive::buildingCureNormal(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        base_modify::showErrorPanel(reply);
        return;
    }
    if (reply.queue().id() != 0) {
        // Only a reply with a running queue has an end time to take; with id 0 the stored finish
        // time is left alone.
        ForcesController::getInstance()->setHandleFinishTime(reply.queue().endtm());
    }
    engine::Dictionary* result = newDictionary();
    treatCreateArmyAndHospitalData(reply, result);
    TreatResultParser(result);
    dealResultDict(reply);
    auto& wounded = WorldData::shared()->woundedSoldiers;
    for (const ExArmy& entry : reply.curearmy()) {
        // A kind the hospital does not hold has nobody to heal.
        if (const auto found = wounded.find(std::to_string(entry.id())); found != wounded.end()) {
            found->second.heal = entry.cure();
            // Those now in treatment leave the waiting wounded: 12 with 5 in cure becomes 7. The
            // saturating subtraction stops at the limit of the type instead of overflowing.
            found->second.dead = saturatingSub(found->second.dead, entry.cure());
        }
    }
    if (reply.queue().id() != 0) {
        // The healing job is described by its item id and type, where a training job carries its
        // building position.
        engine::Dictionary* item = newDictionary();
        item->setObject(decimal(reply.queue().itemid()), "itemId");
        item->setObject(decimal(reply.queue().type()), "type");
        QueueNewManager::getInstance()->addQueListInfo(base_modify::queueDictionary(reply.queue(), item), 0);
    }
    postAll({"ARMY_NUM_CHANGE", "msg_troops_change", "GO_TO_HEALTHING"});
}

// Healing at once starts no queue, so neither a finish time nor a queue entry is set. The only
// notice is the one posted by TreatResultParser.
void BaseModifyReceive::buildingCureGold(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        base_modify::showErrorPanel(reply);
        return;
    }
    engine::Dictionary* result = newDictionary();
    treatCreateArmyAndHospitalData(reply, result);
    TreatResultParser(result);
    dealResultDict(reply);
}

void BaseModifyReceive::buildingCureComplete(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        base_modify::showErrorPanel(reply);
        return;
    }
    // Cleared here as well because TreatResultParser does so only inside its loop over the army
    // list, which an empty list never enters.
    ForcesController::getInstance()->setHandleEndTime(0);
    engine::Dictionary* result = newDictionary();
    treatCreateArmyAndHospitalData(reply, result);
    TreatResultParser(result);
    dealResultDict(reply);
}
