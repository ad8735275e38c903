// The backpack's units with a time limit: asked for the expired ones (1028 type 1), the answer lists every item that
// has limited units with all their expiry times, as they stood; then the expired units leave the backpack and the
// whole backpack follows.
#include "sandbox/Rules.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DceBagItemLst.pb.h"
#include "DseBagItemLst.pb.h"
#include "RequestOperations.h"

#include <algorithm>

namespace sandbox {

RV_SANDBOX_RULES(bag)
{
    rules.replyType<DceBagItemLst, DseBagItemLst>();
    rules.on<DceBagItemLst>(BagItemOp::ExpiredItems, [](Context& ctx, const DceBagItemLst& req) {
        Player& player = ctx.player();
        const int64_t now = ctx.now();
        DseBagItemLst reply;
        reply.set_type(req.type());
        bool expired = false;
        for (BagItem& item : player.bag) {
            if (item.timeList.empty()) {
                continue;
            }
            pushes::fillBagItem(*reply.add_bagitem(), item);
            const auto before = static_cast<int64_t>(item.timeList.size());
            std::erase_if(item.timeList, [now](int32_t end) { return end < now; });
            const int64_t lost = before - static_cast<int64_t>(item.timeList.size());
            if (lost > 0) {
                item.count = static_cast<int32_t>(std::max<int64_t>(item.count - lost, 0));
                expired = true;
            }
        }
        ctx.reply(reply);
        if (expired) {
            std::erase_if(player.bag, [](const BagItem& item) { return item.count <= 0; });
            pushes::bag(ctx);
        }
    });
}

} // namespace sandbox
