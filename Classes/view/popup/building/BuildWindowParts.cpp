/*
 * Turns requirement lists into number pairs and shows the price on an instant button, for use by
 * several building windows.
 */
#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"

#include <cstdlib>

namespace build_window {

// Keeps the order of the list and any duplicates: "402000;3|403000" becomes (402000, 3) and
// (403000, 0). Parts go through atoi, so text without a leading number reads 0.
std::vector<std::pair<int, int>> pairsOf(const std::string& list)
{
    std::vector<std::pair<int, int>> pairs;
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(list, "|", entries);
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(entry, ";", parts);
        if (!parts.empty()) {
            pairs.emplace_back(std::atoi(parts[0].c_str()), parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0);
        }
    }
    return pairs;
}

void showInstantGold(engine::Node* icon, RVLabel* label, int gold)
{
    if (gold < 1) {
        setVisibleIf(icon, false);
        setLabelString(label, langText("220231"));
    } else {
        setVisibleIf(icon, true);
        setLabelString(label, RV_ITOA(gold));
    }
}

} // namespace build_window
