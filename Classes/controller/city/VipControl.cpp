/*
 * Answers questions about the player's VIP level from vipData and the "vip" table. The paid and
 * the timed level are merged in getVipLevel, and the row lookup, the build queue and the free
 * build time all build on that result, so they change by themselves when the timed level runs out.
 * requestVip only sends the question and stores nothing itself. The portrait level comes from the
 * table alone and is cached until init or purgeData resets it.
 */
#include "controller/city/VipControl.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DcePlayerModify.pb.h"
#include "DceVip.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Dictionary.h"

#include <string>

namespace {

constexpr int kSecondsPerMinute = 60;

// Level 3 is looked up under the key "7003". The sum is made in 64 bits, so a very large level
// cannot overflow it.
engine::Dictionary* vipRow(int level)
{
    return RegionalController::shared()->DBXMLManager()->getDictByKey(
        std::to_string(int64_t{level} + VipControl::kRowBase));
}

} // namespace

VipControl* VipControl::getInstance()
{
    // Lives for the whole run; logout clears what it holds.
    static VipControl* instance = new VipControl();
    return instance;
}

void VipControl::init()
{
    paintingLevelCache = 0;
    requestVip();
}

void VipControl::requestVip()
{
    DceVip request;
    request.set_type(VipOp::Data);
    NetManager::getInstance()->SendMessage(kMessageId<DceVip>, request, true);
}

void VipControl::purgeData()
{
    vipData.Clear();
    paintingLevelCache = 0;
}

int VipControl::vipRestTime() const
{
    // A timed level counts only when it is above the paid one and has an end time; otherwise the
    // answer is -1, which callers can tell from a positive rest.
    if (vipData.timelevel() > vipData.level() && vipData.timeend() != 0) {
        return saturatingSub<int>(vipData.timeend(), WorldData::shared()->getWorldTime());
    }
    return -1;
}

// A positive rest already implies that the timed level is the higher one. With paid level 3 and
// timed level 5 ending at 1000, the result is 5 at time 900 (rest 100) and 3 from time 1000 on
// (rest 0).
int VipControl::getVipLevel() const
{
    return vipRestTime() > 0 ? std::max(vipData.level(), vipData.timelevel()) : vipData.level();
}

engine::Dictionary* VipControl::getCurrtVipInfo() const
{
    engine::Dictionary* row = vipRow(getVipLevel());
    // A missing row and an empty row are treated alike: both are passed on as null.
    return RVUsualMeths::dynamciCaseDict(row && !row->empty() ? row : nullptr);
}

bool VipControl::isVipBuildQueueOpen() const
{
    const int level = getVipLevel();
    // Level 0 has no build queue whatever the table holds, so the lookup is skipped.
    if (level == 0) {
        return false;
    }
    const engine::Dictionary* row = vipRow(level);
    return row && !row->empty() && dict_read::integer(row, "build") == 1;
}

int VipControl::getVIPBuildFreeTime() const
{
    if (getVipLevel() < 1) {
        return 0;
    }
    // The table gives minutes, so a "free_time" of 5 becomes 300 seconds.
    return dict_read::integer(getCurrtVipInfo(), "free_time") * kSecondsPerMinute;
}

// Counts rows in table order up to the first whose "painting" is 1, so the order of the rows
// matters: if the third row is the first such one, the result is 3. Without the table the cache
// stays 0 and the next call tries again.
int VipControl::getMinimumLevelPaintShow()
{
    if (paintingLevelCache != 0) {
        return paintingLevelCache;
    }
    if (const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("vip")) {
        for (const auto& entry : *table) {
            ++paintingLevelCache;
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (dict_read::integer(row, "painting") == 1) {
                break;
            }
        }
    }
    return paintingLevelCache;
}

void VipControl::setVipViewEnabled(bool show)
{
    const int value = show ? 1 : 0;
    DcePlayerModify request;
    request.set_type(PlayerOp::VipDisplay);
    request.set_data(value);
    // The local copy changes at once, so isVipViewEnabled gives the new choice without waiting for
    // a reply.
    vipData.set_vipshow(value);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
}
