/*
 * Fills a march record from a server dictionary and derives its team picture name. Identity,
 * power, troops, state and grid keep their earlier values when a key is absent, while picture
 * version, times, march state and the flags start afresh on each call. A caller that marks a
 * leader or opens an entry therefore has to do so after analysisInfo.
 */
#include "model/ReinforcementInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"

#include <functional>
#include <string_view>

namespace {
// Same text as PlayerDataInfo::kDefaultPortrait; getTeamIcon compares against it, so the two
// belong together.
constexpr const char* kDefaultPortrait = "portrait044";

bool isNoPortrait(const std::string& pic)
{
    return pic.empty() || pic == "0";
}

/// Holds the key's list when present (none when its value is not a list), and an empty list when none is held.
void takeList(const engine::Dictionary* march, std::string_view key, engine::Array* held,
              const std::function<void(engine::Array*)>& hold)
{
    if (dict_read::has(march, key)) {
        // The local pointer follows the new value, so the test below also catches a present key
        // that holds no list.
        held = march->objectAs<engine::Array>(key);
        hold(held);
    }
    if (!held) {
        hold(engine::Array::create());
    }
}
} // namespace

void reinforcementInfo::analysisInfo(const engine::Dictionary* march)
{
    auto text = [march](std::string_view key, std::string& member) {
        if (dict_read::has(march, key)) {
            member = dict_read::text(march, key);
        }
    };
    auto integer = [march](std::string_view key, int32_t& member) {
        if (dict_read::has(march, key)) {
            member = dict_read::integer(march, key);
        }
    };
    auto integerOr = [march](std::string_view key, int32_t fallback) {
        return dict_read::has(march, key) ? dict_read::integer(march, key) : fallback;
    };
    m_isLeader = false;
    m_canUse = true;
    text("uid", m_uid);
    text("uuid", m_uuid);
    text("name", m_name);
    text("pic", m_pic);
    // Reset first, because the helper would otherwise keep the earlier version when the key is
    // absent.
    m_picVer = 0;
    integer("picVer", m_picVer);
    integer("power", m_power);
    integer("totalTroops", m_num);
    m_arrivalTime = integerOr("arrivalTime", 0);
    // An absent march state becomes -1 and so differs from a sent 0.
    m_marchState = integerOr("marchState", -1);
    m_startTime = integerOr("startTime", 0);
    integer("state", m_state);
    takeList(march, "soldiers", m_soldiers.getObject(), [this](engine::Array* list) { m_soldiers = list; });
    takeList(march, "generals", m_generals.getObject(), [this](engine::Array* list) { m_generals = list; });
    // Runs after the read, so a sent "0" and a portrait that was never set both end as the
    // default.
    if (isNoPortrait(m_pic)) {
        m_pic = kDefaultPortrait;
    }
    integer("fromgrid", m_gridId);
    m_open = false;
    m_index = 0;
}

// A portrait "abc" gives "abc_team.png".
std::string reinforcementInfo::getTeamIcon() const
{
    // The default portrait has no team picture of its own name: it shares the one of no portrait.
    return isNoPortrait(m_pic) || m_pic == kDefaultPortrait ? std::string("g044_team.png") : m_pic + "_team.png";
}
