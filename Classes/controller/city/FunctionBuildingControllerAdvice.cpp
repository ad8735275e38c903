// The advisor's tips: the "talkTips" rows that fit the city now, one of them at random.
#include "controller/city/BuildingControllerSupport.h"
#include "controller/city/FunctionBuildingController.h"

#include "Ext/RVMathMeths.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/ForcesController.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"

using namespace building_support;

namespace {

/// "talkTips" types.
constexpr size_t kGeneralTips = 0;
constexpr size_t kResearchTips = 1;
constexpr size_t kPowerTips = 2;
constexpr size_t kProductionTips = 3;
constexpr size_t kBuildingTips = 4;
constexpr size_t kHospitalTips = 5;

constexpr int kBuildQueue = 0;
constexpr int kHealingQueue = 6;
constexpr int kResearchQueue = 9;

// freeQueueOf() names a queue it can offer for the type; anything but kNoQueue counts as free.
bool isQueueFree(int queueType)
{
    return freeQueueOf(queueType, 1) != FunctionBuildingController::kNoQueue;
}

int column(const std::string& rowId, const std::string& name)
{
    return integerOf(RVUsualMeths::getPropValueByPropName(rowId, name));
}

// The rows must not be empty: with none, the upper bound of the random index would be -1. Callers
// test for that first. The "content" column holds a language key, so the text still has to be
// looked up.
std::string contentOf(const std::vector<std::string>& rows)
{
    const std::string& row =
        rows.at(static_cast<size_t>(RVMathMeths::get_random_int(0, static_cast<int>(rows.size()) - 1)));
    return RegionalController::shared()->getLangForKey(RVUsualMeths::getPropValueByPropName(row, "content"));
}

} // namespace

// Gathers the row ids from several independent checks into one list and draws from it once. The
// general tips serve only when no check yields a row, and the result is an empty string when that
// list is empty too.
std::string FunctionBuildingController::getAdviceTips() const
{
    std::vector<std::string> candidates;
    if (isQueueFree(kBuildQueue)) {
        for (const std::string& row : talkTipLists.at(kBuildingTips)) {
            // For these rows accept1 is a building type: the tip fits only a city that has at
            // least one such building.
            if (getBuildingCountByType(column(row, "accept1")) > 0) {
                candidates.push_back(row);
            }
        }
    }
    if (isQueueFree(kResearchQueue)) {
        const auto& research = talkTipLists.at(kResearchTips);
        candidates.insert(candidates.begin(), research.begin(), research.end());
    }
    for (const std::string& row : talkTipLists.at(kProductionTips)) {
        const int queueType = RVUsualMeths::getQueueTypeByBuildingType(column(row, "accept1"));
        // -1 means that the building type has no queue, so it is ruled out before isQueueFree() is
        // asked.
        if (queueType != -1 && isQueueFree(queueType)) {
            candidates.push_back(row);
        }
    }
    const WorldNewManager* world = WorldNewManager::getInstance();
    const unsigned marchesOut = world->getCurrentParadeCount();
    const unsigned marchSlots = world->getMaxParadeCount();
    if (marchesOut >= marchSlots) {
        const double power = WorldData::shared()->playerInfo.armyPower;
        for (const std::string& row : talkTipLists.at(kPowerTips)) {
            const int low = column(row, "accept1");
            const int high = column(row, "accept2");
            // The range includes its lower bound and excludes its upper one: with accept1 1000 and
            // accept2 5000, a power of 1000 fits and 5000 does not. An accept2 of 0 means no upper
            // limit, and an accept1 of 0 or less fits at once.
            if (low <= 0 || (low <= power && (high > power || high == 0))) {
                candidates.push_back(row);
            }
        }
    }
    const int wounded = ForcesController::getInstance()->getEntireDead();
    // A healing tip needs both someone to heal and a free queue to do it in.
    if (wounded > 0 && isQueueFree(kHealingQueue)) {
        const auto& hospital = talkTipLists.at(kHospitalTips);
        candidates.insert(candidates.begin(), hospital.begin(), hospital.end());
    }
    if (!candidates.empty()) {
        return contentOf(candidates);
    }
    if (!talkTipLists.at(kGeneralTips).empty()) {
        return contentOf(talkTipLists.at(kGeneralTips));
    }
    return {};
}
