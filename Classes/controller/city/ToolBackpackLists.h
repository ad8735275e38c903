// The backpack's four lists of item ids, one for each tab, drawn from the item table by the item's "kind".
#pragma once

#include <vector>

namespace tool_backpack {

/// The tabs, as the backpack numbers them.
enum Tab : int { kWar = 1, kSpeedUp = 2, kResource = 3, kOther = 4 };

/// Every item id of the tab, in the table's row order, whether held or not: war items (kind 2), speed-ups (kind 3),
/// resource items (kind 1), and every other kind under "other". Items the table hides ("show" 1) are left out. Any
/// other tab has no items.
std::vector<int> backpackList(int tab);

} // namespace tool_backpack
