/*
 * Turns a battle history reply into rows for a war list, leaving the wording of each event to a
 * function that the caller passes in.
 */
#include "scene/world/fortress/FightInfo.h"

#include "model/DictRead.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

constexpr int32_t kEventInfo = 2;
constexpr int32_t kEventLine = 1;

// "ABC" and "Bob" give "(ABC)Bob". With both texts missing the result is empty, which a sentence
// function can test to put in a name of its own.
std::string displayName(const engine::Dictionary* entry, const char* abbrKey, const char* nameKey)
{
    const std::string abbr = dict_read::text(entry, abbrKey);
    const std::string name = dict_read::text(entry, nameKey);
    return abbr.empty() ? name : "(" + abbr + ")" + name;
}

} // namespace

void readWarEvents(engine::Array& records, const engine::Array* result, const WarEventSentence& sentence)
{
    // Each reply is the whole history: two quick visits must not list every battle twice.
    records.removeAllObjects();
    // The list is already cleared here, so a reply without a result leaves it empty rather than
    // showing old rows.
    if (!result) {
        return;
    }
    for (unsigned i = 0; i < result->count(); ++i) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(result->objectAtIndex(i));
        // The list becomes the record's only owner.
        auto* info = new FightInfo();
        info->time = dict_read::integer(entry, "time");
        info->content = sentence(dict_read::integer(entry, "type"), displayName(entry, "atkAlnAbbr", "atkName"),
                                 displayName(entry, "defAlnAbbr", "defName"));
        info->infoType = kEventInfo;
        info->showType = kEventLine;
        records.addObject(info);
        info->release();
    }
}
