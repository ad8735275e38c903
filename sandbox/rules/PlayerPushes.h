#pragma once
// The whole lists of a player's state as the pushes carry them: the resources, the bag, the troops, the equipment and
// the queues. Pushed after the login snapshot, which holds none of them, and again by every rule whose change the
// client takes from such a push.

#include "sandbox/Context.h"
#include "sandbox/Player.h"
#include "sandbox/rules/CityReplies.h"

#include "DseArmyList.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseEquip.pb.h"
#include "DseQueue.pb.h"
#include "DseUserData.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sandbox::pushes {

/// A worn piece of equipment, as the equipment list marks it.
inline constexpr int32_t kWorn = 1;

/// The six resource amounts.
inline DseUserData resourcesOf(const Player& player)
{
    DseUserData data;
    for (int64_t amount : player.resources) {
        data.add_res(amount);
    }
    return data;
}

/// Pushes `list` with an entry for each of `items`, made by `add` and filled by `fill`.
template <class List, class Item, class Entry>
void pushEach(Context& ctx, List list, const std::vector<Item>& items, Entry* (List::*add)(),
              void (*fill)(Entry&, const Item&))
{
    for (const Item& item : items) {
        fill(*(list.*add)(), item);
    }
    ctx.push(list);
}

inline void fillBagItem(ExBagItem& out, const BagItem& item)
{
    out.set_id(item.id);
    out.set_count(item.count);
    // Never more limited units than units.
    const size_t limited = std::min(item.timeList.size(), static_cast<size_t>(std::max(item.count, 0)));
    for (size_t i = 0; i < limited; ++i) {
        out.add_timelist(item.timeList[i]);
    }
}

inline void fillEquipment(ExEquip& out, const Equipment& piece)
{
    out.set_id(piece.id);
    out.set_type(piece.type);
    out.set_iswear(piece.worn ? kWorn : 0);
    out.set_exp(piece.exp);
    out.set_level(piece.level);
}

inline void resources(Context& ctx)
{
    ctx.push(resourcesOf(ctx.player()));
}

inline void bag(Context& ctx)
{
    DseBagItemLst list;
    list.set_type(BagItemOp::WholeBag);
    pushEach(ctx, list, ctx.player().bag, &DseBagItemLst::add_bagitem, fillBagItem);
}

inline void troops(Context& ctx)
{
    pushEach(ctx, DseArmyList(), ctx.player().troops, &DseArmyList::add_army, city::fillArmy);
}

inline void equipment(Context& ctx)
{
    DseEquip list;
    list.set_type(EquipListOp::WholeList);
    list.set_ret(0);
    pushEach(ctx, list, ctx.player().equipment, &DseEquip::add_equiplist, fillEquipment);
}

inline void queues(Context& ctx)
{
    pushEach(ctx, DseQueue(), ctx.player().queues, &DseQueue::add_queue, city::fillQueue);
}

} // namespace sandbox::pushes
