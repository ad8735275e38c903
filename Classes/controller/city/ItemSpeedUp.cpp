#include "controller/city/ItemSpeedUp.h"

#include "Ext/RVUsualMeths.h"
#include "controller/city/QueueNewManager.h"
#include "controller/city/ToolNewManager.h"
#include "controller/regional/RegionalController.h"
#include "engine/base/String.h"

#include "engine/base/Color.h"

namespace item_speed_up {
namespace {

constexpr float kNoticeSeconds = 0.5F;

/// How many of the item the backpack holds; an item without a record counts as none.
int heldCount(const std::string& itemId)
{
    return ToolNewManager::getInstance()->getToolInfoByIdHandle(engine::String(itemId).intValue())->getCNT();
}

void spendOne(const std::string& itemId, int held)
{
    ToolNewManager::getInstance()->getToolInfoByIdHandle(engine::String(itemId).intValue())->setCNT(held - 1);
}

/// The id of the first queue that holds the key; 0 when none does.
int queueIdOfKey(int32_t queueKey)
{
    return QueueNewManager::getInstance()->getQueListQidByKey(std::to_string(queueKey));
}

} // namespace

bool speedUp(int32_t queueKey, const std::string& itemId, int kind)
{
    int held = 0;
    if (!itemId.empty()) {
        held = heldCount(itemId);
        if (held < 1) {
            RVUsualMeths::flyTips(RegionalController::shared()->getLangForKey(kNoItemKey), engine::colors::kRed,
                                  kNoticeSeconds);
            return false;
        }
    }
    // A job already gone is no refusal: the window must not buy the item again. The item is spent only with a
    // speed-up that goes out, so the count still matches the server's.
    const int queueId = queueIdOfKey(queueKey);
    if (queueId <= 0) {
        return true;
    }
    if (!itemId.empty()) {
        spendOne(itemId, held);
    }
    QueueNewManager::getInstance()->startCCDQueList(queueId, itemId, false, 0, "", kind, true);
    return true;
}

} // namespace item_speed_up
