// Small steps that the building windows and their rows share.
#pragma once

#include "Ext/GUI/RVLabel.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

/// The pairs of a requirement list "a;b|c;d"; an entry without its second part reads 0 there.
std::vector<std::pair<int, int>> pairsOf(const std::string& list);

/// The instant button's price: the gold with its icon, or the text of "220231" without the icon below 1 gold.
void showInstantGold(engine::Node* icon, RVLabel* label, int gold);

} // namespace build_window
