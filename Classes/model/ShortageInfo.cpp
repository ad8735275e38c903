/*
 * Copies server dictionaries into three plain records: resource amounts, a push setting and a
 * server entry. The resource update is partial and announces itself by a notification, while the
 * other two overwrite every field they read.
 */
#include "model/ShortageInfo.h"

#include "model/DictRead.h"
#include "model/RecordServices.h"

#include <array>
#include <string_view>

namespace {
constexpr std::string_view kResourcesChanged = "city_resources_update";
}

void ShortageInfo::setShortageData(const engine::Dictionary* resources)
{
    // Pairs each key with the address of its member, so a new resource needs only one more row and
    // a larger array size.
    const std::array<std::pair<std::string_view, int32_t*>, 7> amounts = {{
        {"wood", &wood},
        {"silver", &silver},
        {"iron", &iron},
        {"food", &food},
        {"steel", &steel},
        {"chip", &chips},
        {"diamond", &diamonds},
    }};
    for (const auto& [key, amount] : amounts) {
        const engine::String& value = dict_read::value(resources, key);
        // An empty text means no news, whereas "0" is a real amount and is stored.
        if (!value.empty()) {
            *amount = value.intValue();
        }
    }
    // Posted after the loop, so listeners find all the new amounts in place.
    record_services::post(kResourcesChanged);
}

void PushSetDataInfo::analysis(const engine::Dictionary* setting)
{
    status = dict_read::integer(setting, "status");
    type = dict_read::integer(setting, "type");
    audio = dict_read::integer(setting, "audio");
}

ServerDataInfo::ServerDataInfo(const engine::Dictionary* server)
{
    using dict_read::value;
    // Keeps a missing number apart from a real zero: a port of "0" gives 0, an absent port gives
    // -1.
    auto integerOr = [server](std::string_view key, int32_t fallback) {
        const engine::String& text = value(server, key);
        return text.empty() ? fallback : text.intValue();
    };
    id = integerOr("id", -1);
    name = dict_read::text(server, "name");
    recommended = dict_read::flag(server, "bRecommend");
    isNew = dict_read::flag(server, "bNew");
    zone = dict_read::text(server, "zone");
    address = dict_read::text(server, "ip");
    port = integerOr("port", -1);
    platformId = dict_read::text(server, "platformId");
    nickName = dict_read::text(server, "nickName");
    level = integerOr("level", -1);
    gameUid = dict_read::text(server, "gameUid");
}
