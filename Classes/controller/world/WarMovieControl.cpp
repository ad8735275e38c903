/*
 * Sorts a march's army by strength in numbers and looks up the "effect" text of the leading
 * soldier kind in the "soldier" table. The comparison is shared with callers as a public function;
 * the lookup uses it with its arguments swapped and writes the new order back into the caller's
 * array.
 */
#include "controller/world/WarMovieControl.h"

#include "Ext/RVConfigAnalyzer.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <algorithm>
#include <string>
#include <vector>

WarMovieControl* WarMovieControl::getInstance()
{
    static WarMovieControl* instance = new WarMovieControl();
    return instance;
}

bool WarMovieControl::sortFunction(const engine::Dictionary* a, const engine::Dictionary* b)
{
    // Larger totals go first, and among equals the smaller itemId, so entries with different ids
    // have a fixed order.
    const int32_t totalA = dict_read::integer(a, "total");
    const int32_t totalB = dict_read::integer(b, "total");
    if (totalA == totalB) {
        return dict_read::integer(a, "itemId") < dict_read::integer(b, "itemId");
    }
    return totalB < totalA;
}

const char* WarMovieControl::getActionEffect(engine::Array* army)
{
    if (!army) {
        return "";
    }
    // These references keep the dictionaries alive while the array is emptied and refilled.
    // Elements that are not dictionaries are left out and so vanish from the array, unless it
    // holds no dictionary at all: then it is not touched.
    std::vector<engine::RefPtr<engine::Dictionary>> entries;
    for (const auto& element : *army) {
        if (auto* entry = dynamic_cast<engine::Dictionary*>(element.get())) {
            entries.emplace_back(entry);
        }
    }
    if (entries.empty()) {
        return "";
    }
    // Ascending "total", equal totals by descending "itemId": the last entry is the strongest kind.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return sortFunction(b.get(), a.get()); });
    army->removeAllObjects();
    for (const auto& entry : entries) {
        army->addObject(entry.get());
    }
    // For totals 80 (id 7), 50 (id 3) and 80 (id 2) the order becomes 3, 7, 2, and id 2 is looked
    // up.
    const std::string soldier = std::to_string(dict_read::integer(entries.back().get(), "itemId"));
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("soldier");
    const auto* row = table ? table->objectAs<engine::Dictionary>(soldier) : nullptr;
    if (!row) {
        return "";
    }
    return row->valueForKey("effect").getString().c_str();
}
