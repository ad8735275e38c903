/*
 * Builds a general's record from two sources: a dictionary with its current state, and the
 * "general" table row with its configuration. Both paths hand the record to CommanderControl's
 * addCommanderAbility, and skill queries then go through skillGroups by group id and skill id.
 * getSkill is the common lookup under the learned check, the group question and the level updates.
 * Cool-downs are kept apart from the general, in a map that CommanderControl holds and
 * analysisCDTime rebuilds.
 */
#include "model/NormalDataInfo.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/CommanderControl.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include "engine/base/Array.h"

#include <algorithm>

namespace {

/// The language keys of the cost types 0 to 5.
constexpr const char* kCostNameKeys[] = {"200103", "200104", "200105", "200106", "200107", "200108"};

} // namespace

NormalDataInfo::NormalDataInfo(const engine::Dictionary* dict)
{
    using namespace dict_read;

    generalId = text(dict, "generalId");
    level = integer(dict, "level");
    att = integer(dict, "att");
    color = 0;
    defence = integer(dict, "defence");
    exp = integer(dict, "exp");
    maxExp = integer(dict, "maxExp");
    status = integer(dict, "status");
    uuid = text(dict, "uuid");
    maxForces = integer(dict, "maxForces");
    pos = integer(dict, "pos");
    hp = integer(dict, "hp");
    num = integer(dict, "num");
    rank = integer(dict, "rank");

    // The groups are requested before "ability" is read, because getSkill returns null for a group
    // missing from skillGroups and the learned levels would then be dropped.
    CommanderControl::getInstance()->addCommanderAbility(this, skill_group::kFirst);
    CommanderControl::getInstance()->addCommanderAbility(this, skill_group::kSecond);

    const auto* abilities = dict ? dict->objectAs<engine::Array>("ability") : nullptr;
    if (!abilities) {
        return;
    }
    // Each element maps skill ids to learned levels, as in {"A": 3}. It does not name a group, so
    // both are tried, and an id found in neither is passed over.
    for (engine::Ref* element : *abilities) {
        const auto* levels = dynamic_cast<const engine::Dictionary*>(element);
        if (!levels) {
            continue;
        }
        for (const auto& entry : *levels) {
            const int learned = levels->valueForKey(entry.key).intValue();
            for (const char* group : {skill_group::kFirst, skill_group::kSecond}) {
                if (NormalSkillDataInfo* skill = getSkill(group, entry.key)) {
                    skill->level = learned;
                }
            }
        }
    }
}

NormalDataInfo::~NormalDataInfo()
{
    groupsAdded.clear();
    groupsOffered.clear();
    skillGroups.clear();
}

void NormalDataInfo::setXMLNormalInfo(const std::string& kindId)
{
    using namespace dict_read;

    generalId = kindId;
    const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("general");
    const auto* row = table ? table->objectAs<engine::Dictionary>(kindId) : nullptr;
    color = integer(row, "color");
    level = 1;
    hp = integer(row, "captain");
    open = integer(row, "open");

    std::vector<std::string> cost;
    // "2;500" gives costType 2 and costValue 500. Any other number of parts leaves both fields as
    // they were.
    RVUsualMeths::splitStrByTag(text(row, "cost"), ";", cost);
    if (cost.size() == 2) {
        costType = engine::String(cost[0]).intValue();
        costValue = engine::String(cost[1]).intValue();
    }

    ability = text(row, "ability");
    CommanderControl::getInstance()->addCommanderAbility(this, ability);

    exp = 0;
    maxExp = 25;
    name = RVUsualMeths::getNameByPropId(kindId);
}

// Works as a partial update: a key that is missing or holds empty text keeps the old number, while
// "0" is a value and overwrites it. The table pairs each key with a member pointer, so another int
// field needs only another row there.
void NormalDataInfo::refreshNormalData(const engine::Dictionary* dict, bool /*flag*/)
{
    if (!dict) {
        return;
    }
    struct Update {
        const char* key;
        int NormalDataInfo::*member;
    };
    static constexpr Update kUpdates[] = {
        {"maxForces", &NormalDataInfo::maxForces},
        {"level", &NormalDataInfo::level},
        {"exp", &NormalDataInfo::exp},
        {"maxExp", &NormalDataInfo::maxExp},
        {"att", &NormalDataInfo::att},
        {"defence", &NormalDataInfo::defence},
        {"status", &NormalDataInfo::status},
        {"hp", &NormalDataInfo::hp},
        {"color", &NormalDataInfo::color},
        {"rank", &NormalDataInfo::rank},
    };
    for (const Update& update : kUpdates) {
        const auto* value = dict->objectAs<engine::String>(update.key);
        if (value && !value->empty()) {
            this->*update.member = value->intValue();
        }
    }
}

// Const because it changes no field of this general, only the map shared through CommanderControl.
// The map is cleared before "skill" is looked up, so a dictionary without that array leaves no
// cool-downs. When two elements carry the same skillId, the later one stays.
void NormalDataInfo::analysisCDTime(const engine::Dictionary* dict) const
{
    auto& skillCdMap = CommanderControl::getInstance()->skillCdMap;
    skillCdMap.clear();
    const auto* skills = dict ? dict->objectAs<engine::Array>("skill") : nullptr;
    if (!skills) {
        return;
    }
    for (engine::Ref* element : *skills) {
        const engine::Dictionary* entryDict = RVUsualMeths::dynamciCaseDict(element);
        const std::string skillId = dict_read::text(entryDict, "skillId");
        technologicalCDdata* entry = technologicalCDdata::create();
        if (!entry) {
            continue;
        }
        entry->analysis(entryDict);
        skillCdMap[skillId] = entry;
    }
}

NormalSkillDataInfo* NormalDataInfo::getSkill(const std::string& groupId, const std::string& skillId) const
{
    const auto group = skillGroups.find(groupId);
    if (group == skillGroups.end()) {
        return nullptr;
    }
    const auto skill = group->second.find(skillId);
    return skill == group->second.end() ? nullptr : skill->second.getObject();
}

bool NormalDataInfo::inspectHasStudy(const std::string& skillId) const
{
    const NormalSkillDataInfo* skill = getSkill(skill_group::kFirst, skillId);
    if (!skill) {
        skill = getSkill(skill_group::kSecond, skillId);
    }
    return skill && skill->level > 0;
}

std::string NormalDataInfo::getCapacityBySkillId(const std::string& skillId) const
{
    return getSkill(skill_group::kSecond, skillId) ? skill_group::kSecond : skill_group::kFirst;
}

// A level stands for one spent point, matching getLevelUpSkillSpotNeed: skills at levels 3, 0 and
// 2 give 5. An unknown group gives 0.
int NormalDataInfo::getUserSpot(const std::string& groupId) const
{
    const auto group = skillGroups.find(groupId);
    if (group == skillGroups.end()) {
        return 0;
    }
    int points = 0;
    for (const auto& [skillId, skill] : group->second) {
        points += skill->level;
    }
    return points;
}

std::string NormalDataInfo::getName() const
{
    return RVUsualMeths::getNameByPropId(generalId);
}

std::string NormalDataInfo::getDesc() const
{
    return RegionalController::shared()->getLangForKey(RVUsualMeths::getPropValueByPropName(generalId, "lang_des"));
}

std::string NormalDataInfo::getCostName(int type)
{
    // Guards the array index: type 2 looks up "200105", while -1 and 6 give empty text.
    if (type < 0 || type >= static_cast<int>(std::size(kCostNameKeys))) {
        return {};
    }
    return RegionalController::shared()->getLangForKey(kCostNameKeys[type]);
}

int NormalDataInfo::getCapacityList(const std::string& groupId) const
{
    if (groupId.empty()) {
        return static_cast<int>(groupsAdded.size());
    }
    // With groupsAdded holding "50000" and "50001", the id "50001" gives 1 and an empty id gives
    // 2. A result of 0 stands for the first group as well as for one that is absent.
    const auto found = std::ranges::find(groupsAdded, groupId);
    return found == groupsAdded.end() ? 0 : static_cast<int>(found - groupsAdded.begin());
}

// Text fields and stat keep their old value when the key is absent, so a record can be filled in
// steps. The two times have no such test and are rewritten from each non-null dictionary.
void technologicalCDdata::analysis(const engine::Dictionary* dict)
{
    using namespace dict_read;
    if (!dict) {
        return;
    }
    if (has(dict, "uuid")) {
        uuid = text(dict, "uuid");
    }
    if (has(dict, "ownerId")) {
        ownerId = text(dict, "ownerId");
    }
    if (has(dict, "skillId")) {
        skillId = text(dict, "skillId");
    }
    startTime = integer(dict, "startTime");
    endTime = integer(dict, "endTime");
    if (has(dict, "stat")) {
        stat = integer(dict, "stat");
    }
}
