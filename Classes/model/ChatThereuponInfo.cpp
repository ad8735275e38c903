#include "model/ChatThereuponInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"

#include <algorithm>

void ChatThereuponInfo::analysis(const engine::Array* list)
{
    entries.clear();
    if (!list) {
        return;
    }
    for (const auto& element : *list) {
        if (const auto* entry = dynamic_cast<const engine::Dictionary*>(element.get())) {
            plusToList(entry);
        }
    }
}

void ChatThereuponInfo::plusToList(const engine::Dictionary* dict)
{
    const std::string uid = dict_read::text(dict, "uid");
    if (isThereupon(uid)) {
        return;
    }
    auto* entry = new thereuponInfo();
    entry->uid = uid;
    auto takeWhenSet = [dict](std::string_view key, std::string& member) {
        const engine::String& value = dict_read::value(dict, key);
        if (!value.empty()) {
            member = value.getString();
        }
    };
    takeWhenSet("name", entry->name);
    if (const engine::String& level = dict_read::value(dict, "repLevel"); !level.empty()) {
        entry->level = level.intValue();
    }
    takeWhenSet("pic", entry->pic);
    takeWhenSet("abbr", entry->abbr);
    entry->picVer = dict_read::integer(dict, "picVer");
    entry->power = dict_read::integer(dict, "power");
    entries.emplace_back(entry);
    entry->release();
}

void ChatThereuponInfo::removeFromList(std::string_view uid)
{
    const auto found =
        std::find_if(entries.begin(), entries.end(), [uid](const auto& entry) { return entry->uid == uid; });
    if (found != entries.end()) {
        entries.erase(found);
    }
}

bool ChatThereuponInfo::isThereupon(std::string_view uid) const
{
    return std::any_of(entries.begin(), entries.end(), [uid](const auto& entry) { return entry->uid == uid; });
}

bool ChatThereuponInfo::isArriveLimit() const
{
    return static_cast<int64_t>(entries.size()) >= limit;
}
