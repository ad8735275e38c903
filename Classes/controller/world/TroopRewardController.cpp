/*
 * Keeps one march record for the troop reward and drives it through waiting, marching and arrived.
 * A state reply creates the record if needed, fills it and enters the reported state, which may
 * put a delayed step on the scene's content node. When that step fires it either asks the server
 * for the state again or moves the record on to arrived. A new state replaces the step of the one
 * before, and destroying the record cancels it as well.
 */
#include "controller/world/TroopRewardController.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/ForcesController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "receive/RVNumberFormat.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"

#include "DceTroopsReward.pb.h"
#include "DseTroopsReward.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"
#include "scene/cropscene/MainCityScene.h"

#include <cmath>
#include <limits>

namespace {

/// The reward march shows four soldier kinds of ten.
constexpr int32_t kShownKinds = 4;
constexpr int32_t kShownSoldiers = 10;
/// `arrivalState` of a reward standing at the player's city.
constexpr int32_t kArrivedPresentation = 5;
constexpr float kTipSeconds = 7.0F;
constexpr std::string_view kRewardSource = "1";

// Reads the city's posx and posy from the "special_city" table and converts them to a tile index.
// A missing table or row gives 0.
int32_t indexOfSpecialCity(std::string_view id)
{
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("special_city");
    const auto* row = table ? table->objectAs<engine::Dictionary>(id) : nullptr;
    if (!row) {
        return 0;
    }
    const engine::Vec2 position(static_cast<float>(row->valueForKey("posx").intValue()),
                                static_cast<float>(row->valueForKey("posy").intValue()));
    return static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(position));
}

void flyText(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kTipSeconds, 0.0F, false, std::numeric_limits<int32_t>::max());
}

} // namespace

TroopRewardMarchInfo::TroopRewardMarchInfo()
{
    WorldNewManager* store = WorldNewManager::getInstance();
    startIndex = indexOfSpecialCity(kRewardSource);
    targetIndex = static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos(store->selfPoint));
    ownerType = kOwnMarch;
    targetType = WORLD_CITY_BIG;
    marchType = MarchType::Reinforce;
    state = march_state::kReturning;
    paradeTag = store->getParadeTag();
}

TroopRewardMarchInfo::~TroopRewardMarchInfo()
{
    // The delayed step captures this record by its address, so it has to be stopped before the
    // record goes.
    cancelPendingStep();
}

void TroopRewardMarchInfo::cancelPendingStep()
{
    if (!pendingStep) {
        return;
    }
    // Without a content node there is nothing to stop the action on; the reference is dropped all
    // the same.
    if (engine::Node* content = SceneNewManager::getInstance()->getSceneContNode()) {
        content->stopAction(pendingStep.get());
    }
    pendingStep = nullptr;
}

void TroopRewardMarchInfo::initWithDse(const DseTroopsReward& reply)
{
    rewardIndex = reply.index();
    endTime = reply.time();
    rewardStartTime = reply.starttime();
    const double travel = WorldNewManager::getInstance()->getParadeTimeHandle(
        startIndex, targetIndex, static_cast<WORLD_CITY_TYPE>(targetType), MARCH_METHOD_NORMAL, false, false);
    // The reply gives only the arrival time for the route, so the departure is counted back from
    // it: an end time of 1000 and a travel time of 300 give 700. The cast limits a result outside
    // the int32_t range instead of overflowing.
    startTime = saturatingCast<int32_t>(static_cast<double>(endTime) - travel);
    // The army is for show and does not come from the reply: kinds 1 to 4 get 10 soldiers each.
    for (int32_t kind = 1; kind <= kShownKinds; ++kind) {
        leaderArmy[kind] = MarchArmyInfo{.itemId = 0, .armId = kind, .total = kShownSoldiers, .dead = 0};
    }
    // Comes last because entering the state plans its step from the endTime copied above.
    setTroopRewardState(static_cast<TroopRewardState>(reply.state()));
}

void TroopRewardMarchInfo::setTroopRewardState(TroopRewardState next)
{
    troopRewardState = next;
    // Stays empty for a state that needs no later step, such as Arrived or an unlisted value; the
    // function then only cancels the old step.
    std::function<void()> step;
    switch (next) {
    case TroopRewardState::Waiting:
        if (endTime > 0) {
            step = [this] {
                // The action that is running now is forgotten first, so that a state entered from
                // here does not try to stop it.
                pendingStep = nullptr;
                TroopRewardController::getInstance()->request(TroopsRewardOp::State);
            };
        }
        break;
    case TroopRewardState::Marching:
        step = [this] {
            // Must come before the nested call: setTroopRewardState cancels whatever pendingStep
            // holds, which would be the very action that is calling it.
            pendingStep = nullptr;
            setTroopRewardState(TroopRewardState::Arrived);
        };
        break;
    case TroopRewardState::Arrived:
        arrivalState = kArrivedPresentation;
        // The city view is told only while the city is the current scene; elsewhere only the
        // record changes.
        if (MainCityScene* city = MainCityScene::current();
            city && SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kCity) {
            city->showTroopReward();
        }
        break;
    default:
        break;
    }
    // At most one step may be pending, so the old one goes even when the new state has none or no
    // content node exists.
    cancelPendingStep();
    engine::Node* content = SceneNewManager::getInstance()->getSceneContNode();
    if (!step || !content) {
        return;
    }
    const int32_t now = WorldData::shared()->getWorldTime();
    // An end time of 1000 at world time 940 delays the step by 60 seconds; at exactly 1000 the
    // delay is 0. An end time of 0 that has passed neither runs the step nor sends a request.
    if (endTime >= now) {
        auto* sequence = engine::Sequence::create(engine::DelayTime::create(static_cast<float>(endTime - now)),
                                                  engine::CallFunc::create(std::move(step)));
        pendingStep = content->runAction(sequence);
    } else if (endTime > 0) {
        // A step whose time has passed is not run late: the server tells where the reward is now.
        TroopRewardController::getInstance()->request(TroopsRewardOp::State);
    }
}

TroopRewardController* TroopRewardController::getInstance()
{
    static TroopRewardController instance;
    return &instance;
}

void TroopRewardController::request(int32_t type)
{
    DceTroopsReward message;
    message.set_type(type);
    NetManager::getInstance()->SendMessage(kMessageId<DceTroopsReward>, message, true);
}

void TroopRewardController::receive(const DseTroopsReward& reply)
{
    if (reply.type() == TroopsRewardOp::State) {
        // A state reply of all zeros carries no reward. It makes no record and leaves an existing
        // one as it is.
        if (reply.state() == 0 && reply.time() == 0 && reply.index() == 0) {
            return;
        }
        if (!rewardMarch) {
            rewardMarch = std::make_unique<TroopRewardMarchInfo>();
        }
        rewardMarch->initWithDse(reply);
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("troops_info_change");
        return;
    }
    if (reply.type() != TroopsRewardOp::Collect) {
        return;
    }
    const RegionalController* texts = RegionalController::shared();
    if (reply.ret() != 0) {
        // The error number itself is the key of the text shown, and the record stays unchanged.
        flyText(texts->getLangForKey(std::to_string(reply.ret())));
        return;
    }
    flyText(texts->getLangForKey1("220517", RV_CMD_ITOA(ForcesController::getInstance()->getEntireFree())));
    // A collect is sent only while the reward is held; a stray answer finds nothing to update.
    if (rewardMarch) {
        rewardMarch->initWithDse(reply);
    }
}

void TroopRewardController::purgeData()
{
    // Destroying the record also cancels its delayed step, through the destructor.
    rewardMarch.reset();
}
