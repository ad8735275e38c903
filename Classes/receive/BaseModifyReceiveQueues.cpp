// The replies to speed-ups, help and cancels of queues, to research, and to prayers.
#include "receive/BaseModifyReceive.h"

#include "Ext/RVNumberText.h"
#include "controller/city/EffectStatusControl.h"
#include "controller/city/ForcesController.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "receive/BaseModifyReceiveParts.h"
#include "receive/ReceiveUtil.h"

#include "DseBaseModify.pb.h"
#include "RequestOperations.h"
#include "WireAccess.h"

#include "engine/base/String.h"

#include <array>
#include <string_view>

using base_modify::newDictionary;
using base_modify::post;

namespace {

/// A prayer's "ct".
constexpr int kPrayerCt = 100;

// Position links these three arrays: the same index means the same resource in each, so a change
// of order in one must be made in all. Iron and steel share one sound.
constexpr std::array<std::string_view, 5> kAmountKeys = {"wood", "food", "iron", "silver", "steel"};
constexpr std::array<std::string_view, 5> kGoldCostKeys = {"goldwood", "goldfood", "goldiron", "goldsilver",
                                                           "goldsteel"};
/// The sound of a prayer by the resource prayed for.
constexpr std::array<std::string_view, 5> kPrayerSounds = {"h_wood", "h_farm", "h_iron", "b_mint", "h_iron"};

engine::String* decimal(int value)
{
    return engine::String::create(RV_ITOA_S(value));
}

/// The counts of a prayer record and, when its lists are not empty, the amounts a prayer yields.
void putPrayerCounts(engine::Dictionary* dict, const ExPray& pray)
{
    dict->setObject(decimal(kPrayerCt), "ct");
    dict->setObject(decimal(pray.praycount()), "prayCount");
    dict->setObject(decimal(pray.freefromitem()), "freeFromItem");
    dict->setObject(decimal(pray.praycountfree()), "prayCountFree");
    dict->setObject(decimal(pray.praycountmax()), "prayCountMax");
    for (size_t position = 0; position < kAmountKeys.size(); ++position) {
        // A short or empty list leaves out the keys it has no amount for, so they are absent
        // instead of 0.
        if (const auto amount = rvAt(pray.res(), static_cast<int>(position))) {
            base_modify::putNumber(dict, kAmountKeys.at(position), *amount);
        }
    }
}

void putPrayerCosts(engine::Dictionary* dict, const ExPray& pray)
{
    for (size_t position = 0; position < kGoldCostKeys.size(); ++position) {
        if (const auto cost = rvAt(pray.goldres(), static_cast<int>(position))) {
            dict->setObject(decimal(*cost), kGoldCostKeys.at(position));
        }
    }
    // No prayer yet gives 1, and so does a free count exactly one above the prayers made: 3
    // prayers with a free count of 4 give 1, while 3 with 3 give 0. The sum is done in 64 bits so
    // that adding 1 to the largest 32-bit count cannot overflow.
    const bool firstFree = pray.praycount() == 0 || int64_t{pray.praycountfree()} == int64_t{pray.praycount()} + 1;
    dict->setObject(decimal(firstFree ? 1 : 0), "isFirstFree");
    dict->setObject(decimal(pray.issteelopen()), "isSteelOpen");
}

} // namespace

// --- queues ----------------------------------------------------------------------------------------------------------

void BaseModifyReceive::buildSpeedUpHelp(DseBaseModify& /*reply*/, int /*index*/) {}

// One handler for the free, item and gold speed-ups. It gathers what the reply tells about the
// queue, applies healed soldiers when the queue is a healing one, and then lets the queue manager
// close or shorten the entry. A refusal changes nothing.
void BaseModifyReceive::buildSpeedUp(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    const ExQueue& queue = reply.queue();
    engine::Dictionary* dict = newDictionary();
    // With id 0 the dictionary gets no queue fields, yet it still reaches the queue manager below
    // with the gold and the finished mark.
    if (queue.id() != 0) {
        ReceiveUtil::parseQueue(queue, dict);
        // Research is the one kind that needs its item attached, as the science id and level come
        // from another part of the reply than the queue.
        if (queue.type() == kQueueResearch) {
            engine::Dictionary* item = newDictionary();
            item->setObject(decimal(reply.science().id()), "itemId");
            item->setObject(decimal(reply.science().level()), "level");
            dict->setObject(item, "itemObj");
        }
    }
    // Only gold marks the job as finished. After a free or item speed-up the key is absent and the
    // queue's own times have to tell.
    if (reply.type() == BaseOp::SpeedUpWithGold) {
        dict->setObject(engine::String::create("1"), "finished");
    }
    if (queue.id() != 0 && queue.type() == kQueueHealing) {
        // The healing ends with the reply's counts, which the queue manager must not end a second time.
        ForcesController::getInstance()->setHandleFinishTime(0);
        engine::Dictionary* result = newDictionary();
        treatCreateArmyAndHospitalData(reply, result);
        // The soldier counts are applied before the queue manager handles the entry further down.
        TreatResultParser(result);
    }
    if (const auto gold = base_modify::goldOf(reply)) {
        // The gold is only passed along to the queue manager; this handler does not store it in
        // WorldData, and a 0 is passed on too.
        base_modify::putNumber(dict, "remainGold", *gold);
    }
    QueueNewManager::getInstance()->endCCDQueList(dict);
    // Done after the queue manager has taken the new queue state, since the building controller is
    // then told about that same queue.
    if (queue.id() != 0 && queue.type() == kQueueBuilding) {
        engine::Dictionary* building = newDictionary();
        ReceiveUtil::parseBuildingInfo(reply.building(), building);
        FunctionBuildingController::getInstance()->postBuildingQueue(building);
    }
    // Asked for after every accepted speed-up, whatever the kind of queue.
    EffectStatusControl::getInstance()->request();
}

// Everything goes to the queue manager in one dictionary, with the queue and the resource amounts
// each nested under a key. dealResultDict is not called, so this handler writes nothing to
// WorldData itself.
void BaseModifyReceive::buildCancelQueue(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* dict = newDictionary();
    if (reply.queue().id() != 0) {
        dict->setObject(base_modify::queueDictionary(reply.queue(), nullptr), "queue");
    }
    engine::Dictionary* resources = newDictionary();
    ReceiveUtil::parseResourceInfo(reply.res(), resources);
    dict->setObject(resources, "resource");
    QueueNewManager::getInstance()->endCancelQueList(dict);
}

// --- research --------------------------------------------------------------------------------------------------------

void BaseModifyReceive::buildScienceUpgrade(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* dict = newDictionary();
    // Without a queue the dictionary stays empty, but the science manager is still called with it.
    if (reply.queue().id() != 0) {
        engine::Dictionary* item = newDictionary();
        item->setObject(decimal(reply.science().id()), "itemId");
        item->setObject(decimal(reply.science().updatetime()), "updateTime");
        item->setObject(decimal(reply.science().needtime()), "timesNeed");
        dict->setObject(base_modify::queueDictionary(reply.queue(), item), "queue");
    }
    // Resources and gold are stored first, so the science manager works with what is left after
    // the research was paid.
    dealResultDict(reply);
    ScienceNewManager::getInstance()->dealRetResearchScience(dict);
}

// Research done at once has no queue to describe, so the reply's science id and level go in at the
// top level, in the same shape as for a finished research.
void BaseModifyReceive::buildScienceUpgradeGold(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* dict = newDictionary();
    dict->setObject(decimal(reply.science().id()), "itemId");
    dict->setObject(decimal(reply.science().level()), "level");
    dealResultDict(reply);
    ScienceNewManager::getInstance()->dealRetDirResearchScience(dict);
}

void BaseModifyReceive::buildScienceFinish(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        return;
    }
    // The finish touches no resource.
    engine::Dictionary* dict = newDictionary();
    dict->setObject(decimal(reply.science().id()), "itemId");
    dict->setObject(decimal(reply.science().level()), "level");
    ScienceNewManager::getInstance()->dealRetFinishScience(dict);
}

// --- prayer ----------------------------------------------------------------------------------------------------------

void BaseModifyReceive::buildingGetPrayList(DseBaseModify& reply, int /*index*/)
{
    // Taken down before the result code is tested, so that a refusal does not leave the panel
    // covering the screen.
    MainManagerController::getInstance()->removeWaitingPanel();
    if (reply.ret() != 0) {
        return;
    }
    engine::Dictionary* dict = newDictionary();
    putPrayerCounts(dict, reply.pray());
    putPrayerCosts(dict, reply.pray());
    // The record must be complete and analysed before the notice below, because that notice
    // carries no data and listeners have to read the stored record.
    WorldData::shared()->prayInfo.analysis(dict);
    post("get_Pray_List");
}

// A prayer updates two things: the stored record, with the new counts and costs, and a separate
// outcome dictionary that travels with the notice.
void BaseModifyReceive::buildingDoPray(DseBaseModify& reply, int /*index*/)
{
    if (reply.ret() != 0) {
        // The prayer window took its cells' touches while the prayer was out, and nothing else gives them back: a
        // refusal does, and the window's rebuild drops the cell's panel.
        WorldData::shared()->prayInfo.ready = true;
        post("get_Pray_List");
        return;
    }
    const ExPray& pray = reply.pray();
    engine::Dictionary* dict = newDictionary();
    putPrayerCounts(dict, pray);
    const int resource = pray.restype();
    // The resource number comes from the reply and is checked before it is used as an index. One
    // outside 0 to 4 plays no sound, and the rest of the reply is handled as usual.
    if (resource >= 0 && resource < static_cast<int>(kPrayerSounds.size())) {
        SoundNewManager::sharedSound()->playEffects(std::string(kPrayerSounds.at(static_cast<size_t>(resource))));
    }
    putPrayerCosts(dict, pray);
    // Analysed before the outcome entries are added, so the record is built from the same keys as
    // in buildingGetPrayList.
    WorldData::shared()->prayInfo.analysis(dict);
    dict->setObject(decimal(pray.restype()), "resource");
    dict->setObject(decimal(pray.num()), "num");
    dict->setObject(decimal(pray.hit()), "hit");

    engine::Dictionary* outcome = newDictionary();
    // The reply's "hit" reaches listeners under the key "hint". The three values are read back
    // from the decimal text stored above.
    outcome->setObject(decimal(dict_read::integer(dict, "hit")), "hint");
    outcome->setObject(decimal(dict_read::integer(dict, "resource")), "resource");
    outcome->setObject(decimal(dict_read::integer(dict, "num")), "num");
    // Stored before the notice, so a listener that shows the resources already sees the amounts
    // after the prayer.
    dealResultDict(reply);
    post("deal_Pray_Buy", outcome);
}
