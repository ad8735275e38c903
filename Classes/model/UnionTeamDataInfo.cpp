/*
 * Turns a battle dictionary into one battle list entry. analysisInfo first copies the plain
 * fields, then derives the rally flag and battle type from the team id, side and monster count,
 * and last builds the two march lists. The order matters, because the later steps read members
 * filled by the earlier ones. An entry can be filled again: many fields keep their value when
 * their key is absent, while others are reset or overwritten on each call.
 */
#include "model/UnionTeamDataInfo.h"

#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/ReinforcementInfo.h"
#include "model/UnionInfo.h"

#include <functional>
#include <string_view>

namespace {
/// The territory name of a territory without one, with its number.
constexpr const char* kUnnamedTerritoryKey = "115312";
// Any other value of m_mySide is handled as the alliance being attacked.
constexpr int32_t kMySideAttacking = 1;

// An icon "a3" gives "a3.png"; the default picture for an empty icon is used as it stands, with
// nothing appended.
std::string flagPicture(const std::string& icon)
{
    return icon.empty() ? std::string(UnionInfo::kDefaultFlagPicture) : icon + ".png";
}

/// A new list of the list's dictionaries, each made into a march entry; other elements are skipped.
engine::Array* marchEntries(const engine::Dictionary* battle, std::string_view key,
                            const std::function<void(reinforcementInfo&)>& adjust)
{
    auto* entries = engine::Array::create();
    const auto* list = battle->objectAs<engine::Array>(key);
    // A missing list gives an empty array, not null, so the list members are set either way.
    if (!list) {
        return entries;
    }
    for (const auto& element : *list) {
        const auto* march = dynamic_cast<const engine::Dictionary*>(element.get());
        if (!march) {
            continue;
        }
        auto* entry = new reinforcementInfo();
        entry->analysisInfo(march);
        // Runs after analysisInfo because the adjustment for members reads the uid parsed there;
        // the reinforcements pass no function and skip it.
        if (adjust) {
            adjust(*entry);
        }
        entries->addObject(entry);
        // The array holds its own reference, so the one from new is given up here; without this
        // the entry would never be freed.
        entry->release();
    }
    return entries;
}
} // namespace

void UnionTeamDataInfo::analysisInfo(const engine::Dictionary* battle)
{
    auto text = [battle](std::string_view key, std::string& member) {
        if (dict_read::has(battle, key)) {
            member = dict_read::text(battle, key);
        }
    };
    auto integer = [battle](std::string_view key, int32_t& member) {
        if (dict_read::has(battle, key)) {
            member = dict_read::integer(battle, key);
        }
    };
    // These two are read below only when their keys are present, so they are reset first;
    // otherwise a refilled entry would keep the level and monster count of its earlier battle.
    m_targetCityLevel = 1;
    m_monsterCount = 0;
    text("attackUid", m_attackUid);
    text("attackName", m_attackName);
    text("targetPic", m_targetPic);
    m_targetPicVer = dict_read::integer(battle, "targetPicVer");
    text("targetAIcon", m_targetAIcon);
    integer("waitTime", m_waitTime);
    integer("currSoldiers", m_currSoldiers);
    integer("maxSoldiers", m_maxSoldiers);
    text("targetUid", m_targetUid);
    integer("targetId", m_targetId);
    integer("targetType", m_targetType);
    integer("attackId", m_attackId);
    integer("type", m_type);
    text("targetName", m_targetName);
    text("targetAName", m_targetAName);
    text("attackAName", m_attackAName);
    // Overwritten on every call, unlike its neighbours, because whether it is empty decides below
    // between a single attack and a rally.
    m_teamId = dict_read::text(battle, "teamId");
    text("attackAIcon", m_attackAIcon);
    integer("mySide", m_mySide);
    text("attackAAbbr", m_attackAAbb);
    text("attackPic", m_attackPic);
    m_attackPicVer = dict_read::integer(battle, "attackPicVer");
    text("targetAAbbr", m_targetAAbbr);
    integer("targetCityLevel", m_targetCityLevel);

    // The presence of the key decides, not its text. Without it the territory fields return to
    // neutral values, so nothing lingers from an earlier fill.
    if (dict_read::has(battle, "territoryFight")) {
        m_territoryFlag = dict_read::text(battle, "territoryFight");
        if (dict_read::has(battle, "territory")) {
            const engine::Dictionary* territory = RVUsualMeths::dynamciCaseDict(battle->objectForKey("territory"));
            if (dict_read::has(territory, "name")) {
                m_territoryName = dict_read::text(territory, "name");
            } else {
                // An unnamed territory without a "count" is shown as number 1.
                const int32_t number = dict_read::has(territory, "count") ? dict_read::integer(territory, "count") : 1;
                m_territoryName = langText(kUnnamedTerritoryKey, std::to_string(number));
            }
            m_territoryPic = dict_read::text(territory, "pic");
            m_territoryStat = dict_read::has(territory, "stat") ? dict_read::integer(territory, "stat") : -1;
            m_territoryAlAbbr = dict_read::text(territory, "allianceAbbr");
            m_territoryCrashTime = dict_read::integer(territory, "updateTime");
            m_territoryLevel = dict_read::has(territory, "level") ? dict_read::integer(territory, "level") : 1;
        }
    } else {
        m_territoryFlag.clear();
        m_territoryName.clear();
        m_territoryPic.clear();
        m_territoryAlAbbr.clear();
        m_territoryStat = -1;
        m_territoryCrashTime = 0;
        m_territoryLevel = 1;
    }

    text("uuid", m_marchId);
    integer("mType", m_marchType);
    m_reinfoceCount = dict_read::integer(battle, "reinfoceCount");
    m_reinforceMax = dict_read::integer(battle, "reinforceMax");
    integer("marchTime", m_marchTime);
    integer("createTime", m_createTime);

    // Needs m_teamId and m_mySide from above. A team id with side 1 gives kOwnRally; no team id
    // with side 0 gives kSingleAgainst.
    m_teamBattle = !m_teamId.empty();
    if (m_teamBattle) {
        m_battleType = m_mySide == kMySideAttacking ? battle_type::kOwnRally : battle_type::kRallyAgainst;
    } else {
        m_battleType = m_mySide == kMySideAttacking ? battle_type::kOwnSingle : battle_type::kSingleAgainst;
    }
    // A monster count overrides the type chosen above, whatever the side: 1 gives kSingleAgainst
    // and 5 gives kRallyAgainst. m_teamBattle is not touched and still reflects the team id alone.
    if (dict_read::has(battle, "monsterCount")) {
        m_monsterCount = dict_read::integer(battle, "monsterCount");
        m_battleType = m_monsterCount > 1 ? battle_type::kRallyAgainst : battle_type::kSingleAgainst;
    }

    const std::string leaderUid = m_attackUid;
    // With 500 places and 320 soldiers this is 180, and each member entry receives that same
    // rally-wide number.
    const int32_t freePlaces = m_maxSoldiers - m_currSoldiers;
    m_member = marchEntries(battle, "member", [&leaderUid, freePlaces](reinforcementInfo& entry) {
        // The leader is recognised by uid, as the member whose uid equals the attacker's, not by
        // position in the list.
        entry.setIsLeader(entry.getUid() == leaderUid);
        entry.setTeamSoldier(freePlaces);
    });
    m_reinforce = marchEntries(battle, "reinforce", nullptr);
}

std::string UnionTeamDataInfo::getAttUnionIcon() const
{
    return flagPicture(m_attackAIcon);
}

std::string UnionTeamDataInfo::getTargetUnionIcon() const
{
    return flagPicture(m_targetAIcon);
}
