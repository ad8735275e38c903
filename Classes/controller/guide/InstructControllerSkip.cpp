// Whether a tutorial step is skipped: a step that asks for something already done, or not possible yet, jumps to
// its "skip_to" step. Only steps with a "skip_to" are ever skipped.
#include "Ext/RVConfigAnalyzer.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ScienceNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/city/VipControl.h"
#include "controller/event/MovementController.h"
#include "controller/guide/InstructController.h"
#include "controller/quest/QuestNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/TroopRewardController.h"
#include "controller/world/WorldNewManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"
#include "scene/cropscene/MainCityScene.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <fmt/format.h>

#include <array>

namespace {

// Both queue lookups by type are compared with this value, and checkInstructStep reads a match as
// "there is no such queue".
constexpr int kNoQueue = 32767;
constexpr int kBuildQueueType = 0;
constexpr int kHighestSlot = 130;
constexpr int kRegionParts = 3;
constexpr int kResearchQueueType = 9;
constexpr int kFirstResearch = 700100;
constexpr int kGoodsItem = 200590;
constexpr int kVipLevelThatSkips = 4;
constexpr int kMainLevelThatSkips = 2;
constexpr const char* kLeaderSkill = "600000";
constexpr const char* kFirstAllianceQuest = "2203201";

/// The buildings whose training a step may wait for, with their queue type.
struct TrainingBuilding {
    long long type = 0;
    int queueType = 0;
};
// The order matters: the "_cd" test in checkInstructStep reads entries 0 and 1 by index, while the
// "soldier" test loops over all three. Entries 0 and 2 share queue type 1, so a queue of that type
// counts for both buildings.
constexpr std::array<TrainingBuilding, 3> kTrainingBuildings = {{{423000, 1}, {424000, 2}, {415000, 1}}};

long long numberOf(const std::string& text)
{
    return engine::String::toLong(text);
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

bool InstructController::checkInstructStep(const std::string& stepId)
{
    // An empty "skip_to" and "0" both mean there is nowhere to jump, so no other test runs and
    // none of the side effects below can happen.
    const std::string skipTo = stepValue(stepId, "skip_to");
    if (skipTo.empty() || skipTo == "0") {
        return false;
    }
    bool skip = false;
    const std::string region = stepValue(stepId, "region");
    const std::string talk = stepValue(stepId, "talk");
    // The region of the following step shows what this step leads up to. Several tests below skip
    // this step because the action prepared for the next one is already done or cannot be done.
    const std::string nextRegion = stepValue(stepValue(stepId, "next_step"), "region");
    const std::vector<std::string> parts = splitRegion(region);
    QueueNewManager* queues = QueueNewManager::getInstance();
    WorldData* world = WorldData::shared();

    if (parts.size() >= 2 && parts[0] == "MC") {
        const long long building = numberOf(parts[1]);
        if (contains(nextRegion, "_cd")) {
            const bool collectable = (building == kTrainingBuildings[0].type &&
                                      queues->getCanRecListQidByType(kTrainingBuildings[0].queueType) != kNoQueue) ||
                                     (building == kTrainingBuildings[1].type &&
                                      queues->getCanRecListQidByType(kTrainingBuildings[1].queueType) != kNoQueue);
            if (collectable) {
                // The skipped step would have moved the camera to the building. The flag passes
                // that move on to getInstructPosNode, which makes it for a later step whose region
                // does not move the camera by itself.
                cameraMovePending = true;
                skip = true;
            }
        } else if (contains(nextRegion, "_up")) {
            // The step is skipped when the queue returned for the build type already works on this
            // very building. An id that the queue map lacks leaves the step in place.
            const int first = queues->getMinTimeListQidByType(kBuildQueueType, "");
            const auto queue = world->queues.find(first);
            if (queue != world->queues.end() && queue->second.bldType == building) {
                cameraMovePending = true;
                skip = true;
            }
        } else if (MainCityScene* city = MainCityScene::current();
                   city && parts.size() == kRegionParts && building <= kHighestSlot) {
            // In a three-part region the second part is a slot and the third a building type. For
            // "MC_12_423000" with nothing on slot 12, the step is skipped if a 423000 building
            // already stands elsewhere; otherwise the region is pointed at another slot.
            if (!city->getBuildByItemId(static_cast<int>(building))) {
                if (FunctionBuildingController::getInstance()->getBuildingCountByType(
                        static_cast<int>(numberOf(parts[2]))) > 0) {
                    skip = true;
                } else {
                    // The step then points at a free slot of the same area.
                    if (engine::Dictionary* row = RVConfigAnalyzer::getInstance()->getDictByKey(currentStep)) {
                        const int slot = city->searchCanBuildTile(static_cast<int>(building));
                        // This changes the configuration row itself, not a copy. The local region
                        // and its parts were read before, so the tests further down still work
                        // with the old text.
                        row->setObject(engine::String::create(fmt::format("MC_{}_{}", slot, parts[2])), "region");
                    }
                }
            }
        }
    }
    if (parts.size() == kRegionParts && parts[0] == "BU") {
        // With no build queue there is no waiting time to shorten, so the step has no purpose.
        // checkPlayerAction relies on this test to leave a "BU_..._cd" step.
        if (parts[2] == "cd" && queues->getMinTimeListQidByType(kBuildQueueType, "") == kNoQueue) {
            skip = true;
        }
        if (parts[2] == "soldier" || contains(nextRegion, "_soldier")) {
            for (const TrainingBuilding& training : kTrainingBuildings) {
                // The count is taken per queue type, not per building: one queue of type 1 skips
                // the step for 423000 as well as for 415000.
                if (numberOf(parts[1]) == training.type && queues->getQueListNumByType(training.queueType) > 0) {
                    skip = true;
                }
            }
        }
    }
    if (nextRegion == "UI_goods") {
        const ToolDataInfo* goods = ToolNewManager::getInstance()->getToolInfoByIdHandle(kGoodsItem);
        // An item the player has no record of is treated like one with a count of zero.
        if (!goods || goods->getCNT() <= 0) {
            skip = true;
        }
    }
    if (parts.size() >= 2 && parts[0] == "GD" && parts[1] == "flash") {
        // A region without its third part names no item, so there is nothing to flash.
        const ToolDataInfo* item =
            parts.size() > 2
                ? ToolNewManager::getInstance()->getToolInfoByIdHandle(static_cast<int>(numberOf(parts[2])))
                : nullptr;
        if (!item || item->getCNT() <= 0) {
            skip = true;
        }
    }
    if (talk == "3080015") {
        const QuestionInfo* recommended = QuestNewManager::getInstance()->getRecommendQuest(true);
        if (!recommended || recommended->state != QuestNewManager::kStateComplete) {
            skip = true;
        }
    }
    // Only the first general in the map is asked. The empty check has to come first, because
    // begin() of an empty map must not be dereferenced.
    if (nextRegion == "UI_leader" && !world->generals.empty() &&
        world->generals.begin()->second.inspectHasStudy(kLeaderSkill)) {
        skip = true;
    }
    if (talk == "3080021" && (queues->getQueListNumByType(kResearchQueueType) > 0 ||
                              ScienceNewManager::getInstance()->getScienceLevelHandle(kFirstResearch) > 0)) {
        skip = true;
    }
    if (talk == "3080025" && !MovementController::getInstance()->isLastWishesOpen()) {
        skip = true;
    }
    if (talk == "3080014" && FunctionBuildingController::getInstance()->getMainBuildingLv() >= kMainLevelThatSkips) {
        skip = true;
    }
    if (talk == "3080012" && WorldNewManager::getInstance()->getCurrentParadeCount() == 0) {
        skip = true;
    }
    if (region == "AC_first") {
        const QuestionInfo* quest = QuestNewManager::getInstance()->getQuest(kFirstAllianceQuest);
        // This is an assignment, so for this region the quest alone decides and replaces the
        // result of the tests above. A missing quest skips the step, as does one in a state other
        // than in progress.
        skip = !(quest && quest->state == QuestNewManager::kStateInProgress);
        if (skip) {
            // Asking about this step is not free of effects: when it is skipped, the open windows
            // are closed as well.
            PopupWindowManager::getInstance()->removeAllPopupView();
        }
    }
    // runRegion asks the same question before it opens the window for this region, so a player at
    // level 4 or above does not get to see it.
    if (region == "OPEN_viplimit" && VipControl::getInstance()->getRealVipLevel() >= kVipLevelThatSkips) {
        skip = true;
    }
    if (region == "MAINSCENE_troopReceive") {
        const TroopRewardMarchInfo* march = TroopRewardController::getInstance()->rewardMarch.get();
        // Without a reward march the step stays. It is skipped only while a march exists that has
        // not arrived yet.
        if (march && march->getTroopRewardState() != TroopRewardState::Arrived) {
            skip = true;
        }
    }
    return skip;
}
