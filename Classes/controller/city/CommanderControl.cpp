/*
 * Turns commander records, talent rows and skill levels into slots, skill trees and summed effect
 * values. The commanders themselves live in the generals map of the shared WorldData, while this
 * object keeps the indexes and sums derived from them. A skill's level is raised before its save
 * is called; the save rebuilds the sums, sends the level and queues the pair, and the reply
 * handlers take pairs from the front, so replies must arrive in sending order. Adding a commander
 * or changing its trees leaves the sums as they were until resetCommanderSkillEffectValue runs.
 */
#include "controller/city/CommanderControl.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DcePlayerModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/io/UserDefault.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// The "talent" row type that fills each skill group.
struct GroupRows {
    // Compared with the ability key, which is also the key of the tree in a commander's
    // skillGroups.
    const char* groupId;
    int rowType;
};
constexpr GroupRows kGroupRows[] = {{skill_group::kFirst, 1}, {skill_group::kSecond, 2}};

/// The player-level rows: this base plus the level.
constexpr int kPlayerLevelRowBase = 100100;
// Table amounts are whole percents; dividing by this gives the fraction kept in skillEffectMap.
constexpr float kPercent = 100.0F;
/// Half portraits are four to a sheet.
constexpr int kPortraitsPerSheet = 4;
// An icon name ends in its portrait number, read from this many last characters.
constexpr size_t kPortraitNumberDigits = 3;

std::vector<std::string> split(const std::string& text, const char* separators)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separators, parts);
    return parts;
}

int toInt(const std::string& text)
{
    return engine::String(text).intValue();
}

} // namespace

// The indexes are filled once, when getInstance first runs. If "player_info" is null at that
// moment they stay empty until buildAttributeTables is called again.
CommanderControl::CommanderControl()
{
    buildAttributeTables();
}

CommanderControl* CommanderControl::getInstance()
{
    static CommanderControl instance;
    return &instance;
}

// One pass over the table fills all four indexes, which are cleared first so that a second call
// does not double the id lists. A row may name several pages: "1|2" puts its id under page "1" and
// page "2", but once under its region.
void CommanderControl::buildAttributeTables()
{
    propertyMap.clear();
    propertyIdsByPage.clear();
    propertyIdsByRegion.clear();
    regionsByPage.clear();
    if (const engine::Dictionary* table = record_services::table("player_info")) {
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (!row) {
                continue;
            }
            const int id = dict_read::integer(row, "id");
            const int region = dict_read::integer(row, "region");
            propertyMap.insert_or_assign(id, propertyData(row));
            propertyIdsByRegion[region].push_back(id);
            for (const std::string& page : split(dict_read::text(row, "page"), "|")) {
                propertyIdsByPage[page].push_back(id);
                std::vector<int>& regions = regionsByPage[page];
                // Many rows of a page share a region, so the region is added just the first time;
                // the page's list then has no duplicates.
                if (std::find(regions.begin(), regions.end(), region) == regions.end()) {
                    regions.push_back(region);
                }
            }
        }
    }
    pendingSaves.clear();
    dealSortAttri();
}

void CommanderControl::dealSortAttri()
{
    // Regions count up from 1; the first missing number ends the pass, so regions above a gap keep table order.
    for (int region = 1;; ++region) {
        const auto found = propertyIdsByRegion.find(region);
        if (found == propertyIdsByRegion.end()) {
            break;
        }
        // The sort is stable, so ids of equal type keep their table order.
        std::stable_sort(found->second.begin(), found->second.end(),
                         [this](int a, int b) { return compareAttribute(a, b); });
    }
    for (auto& [page, regions] : regionsByPage) {
        std::sort(regions.begin(), regions.end(), &CommanderControl::compareAreaList);
    }
}

// An id without a propertyMap entry counts as type 0 and so sorts before the positive types. The
// strict "less than" is what the sort requires; "less or equal" would break it.
bool CommanderControl::compareAttribute(int first, int second) const
{
    const auto a = propertyMap.find(first);
    const auto b = propertyMap.find(second);
    const int typeA = a == propertyMap.end() ? 0 : a->second.type;
    const int typeB = b == propertyMap.end() ? 0 : b->second.type;
    return typeA < typeB;
}

void CommanderControl::addCommander(const engine::Dictionary* record)
{
    addCommander(NormalDataInfo(record));
}

// A record with a known uuid replaces the stored one. The notice goes out before the slots are
// rebuilt, so a listener that runs during the post still sees the old slots.
void CommanderControl::addCommander(const NormalDataInfo& record)
{
    WorldData* world = WorldData::shared();
    // The stored copy shares the skill records and holds its own reference to each.
    world->generals.insert_or_assign(record.uuid, record);
    world->ownedGeneralIds[record.generalId] = 1;
    record_services::post(kCommanderNumNotice);
    if (record.status != kStatusInSlot) {
        return;
    }
    // Slots are numbered afresh in the map's order, not in the order of arrival. With two
    // commanders in slot status they take 1 and 2, and the loop below leaves 3 as an empty uuid.
    commanderSlots.clear();
    int slot = 1;
    for (const auto& [uuid, commander] : world->generals) {
        if (commander.status == kStatusInSlot) {
            commanderSlots[slot++] = uuid;
        }
    }
    for (; slot <= kSlotCount; ++slot) {
        commanderSlots[slot].clear();
    }
}

// An unknown page leaves the caller's list untouched, so a caller that reuses a list must clear it
// first.
void CommanderControl::getCommanderAreaListByPos(const std::string& page, std::vector<int>& regions) const
{
    if (const auto found = regionsByPage.find(page); found != regionsByPage.end()) {
        regions = found->second;
    }
}

// An unknown key or a null commander changes nothing and posts no notice. Otherwise the tree is
// filled with skills at level 0, the key is recorded in groupsAdded and the notice is posted, even
// when the "talent" table is missing.
void CommanderControl::addCommanderAbility(NormalDataInfo* commander, const std::string& abilityKey)
{
    const GroupRows* group = nullptr;
    for (const GroupRows& candidate : kGroupRows) {
        if (abilityKey == candidate.groupId) {
            group = &candidate;
        }
    }
    if (!group || !commander) {
        return;
    }
    if (const engine::Dictionary* table = record_services::table("talent")) {
        // Creates the group when the commander lacks it. In an existing group, a skill with the
        // same id is replaced below by a new one at level 0.
        NormalDataInfo::SkillGroup& skills = commander->skillGroups[abilityKey];
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (!row || dict_read::integer(row, "type") != group->rowType) {
                continue;
            }
            const std::string skillId = dict_read::text(row, "id");
            NormalSkillDataInfo* skill = NormalSkillDataInfo::create(skillId, 0, commander->uuid, abilityKey);
            if (!skill) {
                continue;
            }
            // A "position" of fewer than two numbers takes 0 for each missing one.
            const std::vector<std::string> position = split(dict_read::text(row, "position"), ";");
            skill->gridRow = position.empty() ? 0 : toInt(position[0]);
            // The column is stored one higher than in the table: "2;3" gives row 2 and column 4,
            // and an empty position gives row 0 and column 1.
            skill->gridColumn = (position.size() > 1 ? toInt(position[1]) : 0) + 1;
            for (const std::string& link : split(dict_read::text(row, "connect"), ";")) {
                skill->connections.push_back(link);
            }
            skills[skillId] = skill;
        }
    }
    commander->groupsAdded.push_back(abilityKey);
    record_services::post(kAbilityChosenNotice);
}

// Drops the tree together with the levels in it and takes the key out of groupsAdded, however
// often it occurs there. Points spent in the tree count as free again, because the used points are
// summed from the trees present.
void CommanderControl::removeCommanderAbility(NormalDataInfo* commander, const std::string& abilityKey)
{
    if (!commander) {
        return;
    }
    commander->skillGroups.erase(abilityKey);
    auto& keys = commander->groupsAdded;
    keys.erase(std::remove(keys.begin(), keys.end(), abilityKey), keys.end());
}

void CommanderControl::resetCommanderAbility(NormalDataInfo* commander, const std::string& groups)
{
    commander->groupsOffered.clear();
    RVUsualMeths::splitStrByTag(groups, "|", commander->groupsOffered);
}

// The commander is ignored; the points come from the row of the player's level, so level 12 reads
// row 100112. The sum is made in 64 bits so that a huge level cannot overflow int.
int CommanderControl::getAllSkillPoint(const NormalDataInfo& /*commander*/) const
{
    const int level = WorldData::shared()->playerInfo.level;
    return dict_read::integer(record_services::row(std::to_string(int64_t{kPlayerLevelRowBase} + level)),
                              "strategy_point");
}

int CommanderControl::getAllUsedSkillPoint(const NormalDataInfo& commander) const
{
    int used = 0;
    for (const auto& [key, skills] : commander.skillGroups) {
        for (const auto& [id, skill] : skills) {
            if (skill) {
                used += skill->getAllSkillPoint();
            }
        }
    }
    return used;
}

// Computed on demand from the two sums, so it follows level changes at once. It is not clamped and
// turns negative when more points are used than the player's level grants.
int CommanderControl::getAllFreeSkillPoint(const NormalDataInfo& commander) const
{
    return getAllSkillPoint(commander) - getAllUsedSkillPoint(commander);
}

bool CommanderControl::canSkillClick(const std::string& commanderUuid, const std::string& skillId) const
{
    return engine::UserDefault::getInstance().getIntegerForKey(commanderUuid + "_" + skillId, 0) == 1;
}

// An effect that no learned skill grants gives 0, so callers can add the result without a check.
float CommanderControl::getDataByEffect(int effectId) const
{
    const auto found = skillEffectMap.find(effectId);
    return found == skillEffectMap.end() ? 0.0F : found->second;
}

// Rebuilds the map from nothing, which lets it follow levels that drop as well as rise. The three
// properties of a skill are parallel "|" lists; a skill with an empty list or lists of unequal
// length adds nothing.
void CommanderControl::resetCommanderSkillEffectValue()
{
    skillEffectMap.clear();
    for (const auto& [uuid, commander] : WorldData::shared()->generals) {
        for (const auto& [key, skills] : commander.skillGroups) {
            for (const auto& [id, skill] : skills) {
                if (!skill || skill->level <= 0) {
                    continue;
                }
                const std::string buff = RVUsualMeths::getPropValueByPropName(id, "buff");
                const std::string initiation = RVUsualMeths::getPropValueByPropName(id, "initiation");
                const std::string value = RVUsualMeths::getPropValueByPropName(id, "value");
                if (buff.empty() || initiation.empty() || value.empty()) {
                    continue;
                }
                const std::vector<std::string> buffs = split(buff, "|");
                const std::vector<std::string> starts = split(initiation, "|");
                const std::vector<std::string> steps = split(value, "|");
                if (buffs.size() != starts.size() || buffs.size() != steps.size()) {
                    continue;
                }
                for (size_t i = 0; i < buffs.size(); ++i) {
                    // The start value holds at level 1 and each further level adds one step: start
                    // 5, step 2 and level 3 give 5 + 2 * 2 = 9, stored as 0.09. Skills with the
                    // same effect add up.
                    const auto amount = static_cast<float>(toInt(starts[i]) + (skill->level - 1) * toInt(steps[i]));
                    skillEffectMap[toInt(buffs[i])] += amount / kPercent;
                }
            }
        }
    }
}

// Works on the first commander of the map. Without a commander or the tree nothing is sent or
// queued; a skill missing from an existing tree is sent with level 0.
void CommanderControl::saveCommanderSkill(const std::string& abilityKey, const std::string& skillId)
{
    auto& commanders = WorldData::shared()->generals;
    if (commanders.empty()) {
        return;
    }
    const NormalDataInfo& commander = commanders.begin()->second;
    const auto tree = commander.skillGroups.find(abilityKey);
    if (tree == commander.skillGroups.end()) {
        return;
    }
    const auto skill = tree->second.find(skillId);
    const int level = skill == tree->second.end() || !skill->second ? 0 : skill->second->level;
    resetCommanderSkillEffectValue();
    DcePlayerModify request;
    request.set_type(PlayerOp::SaveTalentLevel);
    request.set_taruid(commander.uuid);
    request.set_talentid(toInt(skillId));
    request.set_talentlv(level);
    NetManager::getInstance()->SendMessage(kMessageId<DcePlayerModify>, request, true);
    // Queued once per message sent, so that each reply has its own entry to take.
    pendingSaves.emplace_back(abilityKey, skillId);
}

void CommanderControl::dealSaveCommanderSkillFail()
{
    if (pendingSaves.empty()) {
        return;
    }
    // The pair is copied, not referenced, because pop_front destroys the queue's own strings while
    // the names are still needed below.
    const auto [abilityKey, skillId] = pendingSaves.front();
    pendingSaves.pop_front();
    auto& commanders = WorldData::shared()->generals;
    // The entry is already gone by now, so the queue stays in step with the replies even when the
    // commander or skill no longer exists.
    if (!commanders.empty()) {
        if (NormalSkillDataInfo* skill = commanders.begin()->second.getSkill(abilityKey, skillId)) {
            skill->level = std::max(0, skill->level - 1);
            resetCommanderSkillEffectValue();
        }
    }
}

void CommanderControl::dealSaveCommanderSkillSuccess()
{
    if (!pendingSaves.empty()) {
        pendingSaves.pop_front();
    }
}

void CommanderControl::dealAddHeadPicId(int portraitId)
{
    if (!checkHeadPicById(portraitId)) {
        headPicIds.push_back(portraitId);
    }
}

bool CommanderControl::checkHeadPicById(int portraitId) const
{
    return std::find(headPicIds.begin(), headPicIds.end(), portraitId) != headPicIds.end();
}

// A missing type or one below 1 falls back to "arm1_1.png".
std::string CommanderControl::getCommanderArmyIcon(const std::string& generalId) const
{
    const int armsType = toInt(RVUsualMeths::getPropValueByPropName(generalId, "type"));
    return fmt::format("arm{}_1.png", std::max(armsType, 1));
}

int CommanderControl::getCommanderHalfPlistIndex(const std::string& generalId) const
{
    const std::string icon = RVUsualMeths::getPropValueByPropName(generalId, "icon");
    const std::string digits =
        icon.size() > kPortraitNumberDigits ? icon.substr(icon.size() - kPortraitNumberDigits) : icon;
    // Portraits count from 1: an icon ending in "007" gives (7 - 1) / 4 + 1 = 2, and "004" still
    // gives 1. An empty icon reads as 0 and also gives 1, since integer division truncates -1 / 4
    // to 0.
    return (toInt(digits) - 1) / kPortraitsPerSheet + 1;
}

// The attribute indexes stay, as they come from a table and not from the account, and the
// constructor will not fill them again.
void CommanderControl::purgeAccountData()
{
    headPicIds.clear();
    pendingSaves.clear();
    commanderSlots.clear();
    skillEffectMap.clear();
    skillCdMap.clear();
}
