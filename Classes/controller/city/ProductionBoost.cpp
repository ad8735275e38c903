/*
 * Keeps the sent boosts in one first-in, first-out queue, so a reply is matched to its request by
 * order alone. noteSent adds at the back, while accepted and refused take from the front, so each
 * reply must reach exactly one of them or later replies would settle the wrong boost.
 */
#include "controller/city/ProductionBoost.h"

#include "Ext/RVNotificationObserverManager.h"
#include "controller/city/ToolNewManager.h"
#include "model/ToolDataInfo.h"
#include "model/WorldData.h"

#include "engine/base/Integer.h"

#include <deque>

namespace production_boost {
namespace {

std::deque<Sent>& pending()
{
    static std::deque<Sent> sent;
    return sent;
}

} // namespace

void noteSent(const Sent& sent)
{
    pending().push_back(sent);
}

void accepted()
{
    if (!pending().empty()) {
        pending().pop_front();
    }
}

bool refused()
{
    if (pending().empty()) {
        return false;
    }
    // Copied before the pop, because pop_front destroys the element that a reference would point
    // to.
    const Sent sent = pending().front();
    pending().pop_front();
    auto& buildings = WorldData::shared()->buildings;
    if (const auto found = buildings.find(sent.buildKey); found != buildings.end()) {
        found->second.effectTime = sent.previousEndTime;
    }
    if (sent.itemId > 0) {
        ToolNewManager::getInstance()->getToolInfoByIdHandle(sent.itemId)->setItemCount(sent.previousCount);
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "msg_build_function_effect", engine::Integer::create(sent.buildKey));
    return true;
}

int waiting()
{
    return static_cast<int>(pending().size());
}

void clear()
{
    pending().clear();
}

} // namespace production_boost
