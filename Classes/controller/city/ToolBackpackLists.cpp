/*
 * Filters the item table into one tab's list, reading the shared item manager afresh on each call.
 */
#include "controller/city/ToolBackpackLists.h"

#include "controller/city/ToolNewManager.h"

namespace tool_backpack {
namespace {

constexpr int kResourceKind = 1;
constexpr int kWarKind = 2;
constexpr int kSpeedUpKind = 3;
constexpr int kHidden = 1;

// Kinds and tabs are numbered differently: kind 1 goes to tab 3, kind 2 to tab 1 and kind 3 to tab
// 2.
int tabOfKind(int kind)
{
    switch (kind) {
    case kWarKind:
        return kWar;
    case kSpeedUpKind:
        return kSpeedUp;
    case kResourceKind:
        return kResource;
    default:
        return kOther;
    }
}

} // namespace

std::vector<int> backpackList(int tab)
{
    std::vector<int> ids;
    ToolNewManager* tools = ToolNewManager::getInstance();
    for (int id : tools->allToolIds) {
        // Looking up with find avoids adding a default record for an id without one.
        auto record = tools->toolInfoMap.find(id);
        if (record == tools->toolInfoMap.end() || record->second.show == kHidden) {
            continue;
        }
        if (tabOfKind(record->second.kind) == tab) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace tool_backpack
