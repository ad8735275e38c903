/*
 * Fills skill records from their property texts and answers whether a skill is open to its
 * general. init reads the columns by skillId, so the identity has to be set first, which the
 * four-argument overload does. The lock and link checks read "strategy_limit" on demand and
 * compare its entries with the skills of generals in WorldData. propertyData separately turns one
 * table row into typed fields and flags.
 */
#include "model/NormalSkillDataInfo.h"

#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"
#include "model/NormalDataInfo.h"
#include "model/WorldData.h"

#include <cstdlib>

namespace {

std::string property(const std::string& skillId, const char* column)
{
    return RVUsualMeths::getPropValueByPropName(skillId, column);
}

std::vector<std::string> split(const std::string& text, const char* separator)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separator, parts);
    return parts;
}

/// One prerequisite of "strategy_limit": a skill id and the level it needs.
struct Prerequisite {
    std::string skillId;
    int level = 0;
};

/// The entries of a "strategy_limit" text; an entry without its level names no prerequisite and is left out.
std::vector<Prerequisite> prerequisites(const std::string& limits)
{
    std::vector<Prerequisite> result;
    // "A;3|B;5" becomes {A, 3} and {B, 5}.
    for (const std::string& entry : split(limits, "|")) {
        const std::vector<std::string> parts = split(entry, ";");
        if (parts.size() >= 2) {
            result.push_back({parts[0], engine::String(parts[1]).intValue()});
        }
    }
    return result;
}

} // namespace

bool NormalSkillDataInfo::init(const std::string& id, int learned, const std::string& ownerUuid,
                               const std::string& group)
{
    skillId = id;
    level = learned;
    owner = ownerUuid;
    groupId = group;
    return init();
}

// Pushes onto initiation, values and buffs without clearing them, so a record is to be initialised
// once. A part that does not start with a number reads as 0, which is what strtod returns.
bool NormalSkillDataInfo::init()
{
    maxLevel = engine::String(property(skillId, "max_lv")).intValue();
    type = engine::String(property(skillId, "type")).intValue();
    numType = engine::String(property(skillId, "num_type")).intValue();

    // The value lists are stored last part first.
    const std::vector<std::string> initiationParts = split(property(skillId, "initiation"), "|");
    // "1|2|3" is stored as 3, 2, 1, so index 0 holds the last part.
    for (auto part = initiationParts.rbegin(); part != initiationParts.rend(); ++part) {
        initiation.push_back(static_cast<float>(std::strtod(part->c_str(), nullptr)));
    }
    const std::vector<std::string> valueParts = split(property(skillId, "value"), "|");
    for (auto part = valueParts.rbegin(); part != valueParts.rend(); ++part) {
        values.push_back(static_cast<float>(std::strtod(part->c_str(), nullptr)));
    }
    const std::vector<std::string> buffParts = split(property(skillId, "buff"), "|");
    for (auto part = buffParts.rbegin(); part != buffParts.rend(); ++part) {
        buffs.push_back(dict_read::saturatingInt(std::strtod(part->c_str(), nullptr)));
    }
    // Unlike the lists above, these parts keep the order of the table, so index 0 is the first
    // part.
    desValues = split(property(skillId, "des_value"), "|");
    return true;
}

// Returns true for locked. A skill without an owner, or whose owner is not among the generals, is
// locked; an owned one with level 1 or more, or without a limit text, is open. Otherwise only
// skills of the same group are compared: with "A;3|B;5", A at level 3 opens it whatever B has.
bool NormalSkillDataInfo::isUnLocked() const
{
    if (owner.empty()) {
        return true;
    }
    if (level >= 1) {
        return false;
    }
    const auto& generals = WorldData::shared()->generals;
    const auto general = generals.find(owner);
    if (general == generals.end()) {
        return true;
    }
    const std::string limits = property(skillId, "strategy_limit");
    if (limits.empty()) {
        return false;
    }
    // One met prerequisite unlocks the skill.
    for (const Prerequisite& needed : prerequisites(limits)) {
        const NormalSkillDataInfo* skill = general->second.getSkill(groupId, needed.skillId);
        if (skill && skill->level >= needed.level) {
            return false;
        }
    }
    return true;
}

// Looks at the first general in the map, not at owner, and tries both groups for each
// prerequisite. With "A;3" and A at level 2, asking for A gives false and asking for B gives true.
// A prerequisite the general does not hold does not break the link.
bool NormalSkillDataInfo::isConnected(const std::string& prerequisiteId) const
{
    const auto& generals = WorldData::shared()->generals;
    const NormalDataInfo* general = generals.empty() ? nullptr : &generals.begin()->second;
    const std::string limits = property(skillId, "strategy_limit");
    if (limits.empty()) {
        return true;
    }
    for (const Prerequisite& needed : prerequisites(limits)) {
        if (!general) {
            break;
        }
        const NormalSkillDataInfo* skill = general->getSkill(skill_group::kFirst, needed.skillId);
        if (!skill) {
            skill = general->getSkill(skill_group::kSecond, needed.skillId);
        }
        if (skill && skill->level < needed.level && needed.skillId == prerequisiteId) {
            return false;
        }
    }
    return true;
}

propertyData::propertyData(const engine::Dictionary* row)
{
    using namespace dict_read;
    // A row without an id leaves the members at their defaults, so id stays 0.
    if (!has(row, "id")) {
        return;
    }
    id = integer(row, "id");
    region = integer(row, "region");
    type = integer(row, "type");
    numType = integer(row, "num_type");
    noticeOrder = integer(row, "notice_order");
    notes = text(row, "notes");
    buff = text(row, "buff");
    name = text(row, "name");
    icon = text(row, "icon");
    langDes = text(row, "lang_des");
    page = text(row, "page");
    isMailPage = !page.empty() && page.find("mail") != std::string::npos;
    const std::string noticeBuff = text(row, "notice_buff");
    if (!noticeBuff.empty()) {
        // Substring tests, so a text with both words sets both flags.
        isAttackNotice = noticeBuff.find("attack") != std::string::npos;
        isDefendNotice = noticeBuff.find("defend") != std::string::npos;
    }
}
