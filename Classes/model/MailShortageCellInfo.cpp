/*
 * Builds the gathering and resource help groups of the mailbox from dictionaries. Both groups let
 * the base class read first, make sure their list exists, read the counts and pass "collect" to
 * one shared template that creates, fills and appends the entries. The gathering group then uses
 * the first new entry to choose what reward it shows. The lists grow with each call and are
 * emptied by the destructors.
 */
#include "model/MailShortageCellInfo.h"

#include "model/DictRead.h"

namespace {

void emptyList(SafeObject<engine::Array>& list)
{
    if (list) {
        list->removeAllObjects();
    }
}

const engine::Array* arrayAt(const engine::Dictionary* dict, std::string_view key)
{
    return dict ? dict->objectAs<engine::Array>(key) : nullptr;
}

/// Appends one entry per dictionary of the group's "collect" list; answers the first entry appended.
template <class Entry>
Entry* appendEntries(SafeObject<engine::Array>& entries, const engine::Dictionary* dict)
{
    Entry* first = nullptr;
    const engine::Array* collect = arrayAt(dict, "collect");
    // The list is used without a test further down, so the caller must have created it before this
    // call.
    if (!collect) {
        return nullptr;
    }
    for (engine::Ref* element : *collect) {
        Entry* entry = Entry::create();
        // An element that is no dictionary arrives as null and still gets an entry, which is why
        // the entry methods test the pointer before calling its members.
        entry->analysis(dynamic_cast<const engine::Dictionary*>(element));
        entries->addObject(entry);
        if (!first) {
            first = entry;
        }
    }
    return first;
}

} // namespace

void MailShortageInfo::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;

    uid = text(dict, "uid");
    level = integer(dict, "level");
    pointId = integer(dict, "pointId");
    createTime = saturatingInt(number(dict, "createTime"));
    // A missing list, or a value that is not an array, leaves the earlier one held.
    if (auto* list = dict ? dict->objectAs<engine::Array>("reward") : nullptr) {
        reward = list;
    }
    if (auto* list = dict ? dict->objectAs<engine::Array>("drop") : nullptr) {
        drop = list;
    }
}

void MailShortageHelpInfo::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;

    uid = text(dict, "uid");
    fromName = text(dict, "fromName");
    pic = text(dict, "pic");
    alliance = text(dict, "alliance");
    traderAlliance = text(dict, "traderAlliance");
    level = integer(dict, "level");
    pointId = integer(dict, "pointId");
    createTime = saturatingInt(number(dict, "createTime"));
    // Without "reward" the resources holder stays as it was, which is null in a new entry. A
    // "reward" that is not an array gives an empty list instead.
    if (!has(dict, "reward")) {
        return;
    }
    resources = engine::Array::create();
    if (const engine::Array* list = arrayAt(dict, "reward")) {
        for (engine::Ref* element : *list) {
            auto* resource = dynamic_cast<engine::Dictionary*>(element);
            // Values of 500 and 0 are kept and -1 is dropped. The list holds the source
            // dictionaries themselves, not copies.
            if (resource && integer(resource, "value") >= 0) {
                resources->addObject(resource);
            }
        }
    }
}

MailShortageCellInfo::~MailShortageCellInfo()
{
    emptyList(collectList);
}

bool MailShortageCellInfo::init()
{
    if (!MailDataInfo::init()) {
        return false;
    }
    collectList = engine::Array::create();
    return true;
}

void MailShortageCellInfo::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;

    MailDataInfo::analysis(dict);
    if (!collectList) {
        collectList = engine::Array::create();
    }
    groupUnread = integer(dict, "unread");
    totalCount = integer(dict, "totalNum");

    const MailShortageInfo* first = appendEntries<MailShortageInfo>(collectList, dict);
    // With no new entry the first reward fields keep their earlier values.
    if (!first) {
        return;
    }
    showFirstReward = true;
    const engine::Array* rewards = first->reward;
    // A single reward with "v" 0 is shown by name: showFirstReward turns false, and type and value
    // are left alone. With two rewards this test is skipped, so the first one supplies type and
    // value even if its "v" is 0.
    if (rewards && rewards->count() == 1) {
        const auto* only = rewards->objectAt<engine::Dictionary>(0);
        if (integer(only, "v") == 0) {
            showFirstReward = false;
            firstRewardName = text(only, "name");
        }
    }
    if (showFirstReward && rewards && rewards->count() >= 1) {
        const auto* shown = rewards->objectAt<engine::Dictionary>(0);
        firstRewardType = integer(shown, "t");
        firstRewardValue = integer(shown, "v");
    }
}

MailShortageHelpCellInfo::~MailShortageHelpCellInfo()
{
    emptyList(collectList);
}

void MailShortageHelpCellInfo::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;

    MailDataInfo::analysis(dict);
    if (!collectList) {
        collectList = engine::Array::create();
    }
    groupUnread = integer(dict, "unread");
    totalCount = integer(dict, "totalNum");
    // The returned first entry is not needed, as this group has no first reward fields.
    appendEntries<MailShortageHelpInfo>(collectList, dict);
}
