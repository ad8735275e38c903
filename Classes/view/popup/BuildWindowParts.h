// Small steps that the building windows and their rows share.
#pragma once

#include "Ext/GUI/RVLabel.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

namespace build_window {

/// Met and unmet requirements.
inline constexpr engine::Color3B kMetColor{0, 255, 0};
inline constexpr engine::Color3B kUnmetColor{255, 0, 0};

inline void setVisibleIf(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

inline void setLabelString(RVLabel* label, std::string_view text)
{
    if (label) {
        label->setString(text);
    }
}

/// The level text of a building: "Lv. n", and the top-level mark once it stands at the highest building level (the
/// configuration's limit, or 99999 before the configuration has told it).
std::string levelText(int level);

} // namespace build_window
