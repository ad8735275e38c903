// The sprite sheets that the levy dialogs load on opening and release on clean-up, in this order.
#pragma once

#include "Ext/RVReloadRes.h"

#include "engine/scene/Node.h"

namespace levy_sheets {

inline constexpr const char* kNamed[] = {"levy", "equipWindow", "equipIcon", "equipActive", "challengeVS"};
inline constexpr int kNumbered[] = {205, 200, 201, 202, 203};

inline void apply(bool load)
{
    for (const char* name : kNamed) {
        RVReloadRes::do_resource_by_zpv_common_name(name, load);
    }
    for (int index : kNumbered) {
        RVReloadRes::do_resource_by_zpv_common_index(index, load);
    }
}

/// Loads the sheets and has the node release them when it is cleaned up.
inline void holdFor(engine::Node* node)
{
    apply(true);
    node->setCleanupFunction([] { apply(false); });
}

} // namespace levy_sheets
