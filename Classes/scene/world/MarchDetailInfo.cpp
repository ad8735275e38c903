/*
 * Turns one troop-list dictionary into a march record. Plain fields change only when their key is
 * present, so a later, shorter dictionary can update part of a record, while the soldier groups
 * are built anew on each call. Members are read first and may set the troop total. The record's
 * own soldier list is used only when no member turned out to be the owner or a monster. The uid
 * has to be read before the members, because the owner is recognised by it.
 */
#include "scene/world/MarchDetailInfo.h"

#include "Ext/RVUsualMeths.h"
#include "model/DictRead.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

using dict_read::has;

/// The elements of an array value, or none when the key holds something else.
const engine::Array* arrayOf(const engine::Dictionary* dict, std::string_view key)
{
    return dict->objectAs<engine::Array>(key);
}

// `read` runs only when the key is there, so a missing key leaves the old value instead of
// overwriting it with a reader's default.
template <typename Field, typename Read>
void takeIfPresent(const engine::Dictionary* dict, std::string_view key, Field& field, Read read)
{
    if (has(dict, key)) {
        field = read(dict, key);
    }
}

} // namespace

void MarchDetailInfo::setInfo(const engine::Dictionary* info)
{
    if (!info) {
        return;
    }
    takeIfPresent(info, "uid", uid, dict_read::text);
    takeIfPresent(info, "uuid", uuid, dict_read::text);
    takeIfPresent(info, "name", name, dict_read::text);
    takeIfPresent(info, "targetPointIndex", targetPointIndex, dict_read::integer);
    takeIfPresent(info, "marchState", marchState, dict_read::integer);
    takeIfPresent(info, "targetType", targetType, dict_read::integer);
    takeIfPresent(info, "marchType", marchType, dict_read::integer);
    takeIfPresent(info, "startStamp", startStamp, dict_read::number);
    takeIfPresent(info, "endStamp", endStamp, dict_read::number);
    takeIfPresent(info, "actionMax", actionMax, dict_read::integer);
    takeIfPresent(info, "pic", pic, dict_read::text);
    takeIfPresent(info, "level", level, dict_read::text);

    // The groups are emptied even if the dictionary brings neither members nor soldiers, and then
    // stay empty. `totalTroops` keeps its former value in that case.
    soldierGroups.clear();
    int group = kFirstMemberGroup;
    bool ownerFound = false;
    if (has(info, "members")) {
        // From here the total is the sum of the members' soldiers, so it starts at zero and not at
        // the value of an earlier call.
        totalTroops = 0;
        if (const auto* members = arrayOf(info, "members")) {
            for (engine::Ref* element : *members) {
                const engine::Dictionary* member = RVUsualMeths::dynamciCaseDict(element);
                const std::string memberName = dict_read::text(member, "name");
                const std::string memberUid = dict_read::text(member, "uid");
                const std::string memberMonster = dict_read::text(member, "monsterId");
                // A member with the record's own uid, or one that is a monster, already brings the
                // soldiers that the fallback below would add, so this keeps them from being listed
                // twice.
                if (memberUid == uid || has(member, "monsterId")) {
                    ownerFound = true;
                }
                if (const auto* soldiers = arrayOf(member, "soldiers")) {
                    for (engine::Ref* entry : *soldiers) {
                        const auto* soldier = dynamic_cast<const engine::Dictionary*>(entry);
                        if (!soldier) {
                            continue;
                        }
                        MarchSoldierDetail detail;
                        detail.armyId = dict_read::text(soldier, "armyId");
                        detail.count = dict_read::integer(soldier, "count");
                        detail.isLeader = dict_read::flag(soldier, "leader");
                        detail.ownerName = memberName;
                        detail.monsterId = memberMonster;
                        totalTroops += detail.count;
                        // Leaders of all members share group 1, and the rest go to their member's
                        // own group. If the first member brings a leader entry of 100 and a plain
                        // one of 50, group 1 gets the 100, group 2 the 50, and the total is 150.
                        soldierGroups[detail.isLeader ? kLeaderGroup : group].push_back(std::move(detail));
                    }
                }
                // The number moves on even for a member without soldiers, so group numbers follow
                // the members' order and may have gaps.
                ++group;
            }
        }
    }
    // The stated total, if present, replaces the sum made from the members; the soldiers read here
    // are not added to it. They go to the next free group: 2 without members, 4 after two of them.
    if (!ownerFound) {
        takeIfPresent(info, "totalTroops", totalTroops, dict_read::integer);
        if (const auto* soldiers = arrayOf(info, "soldiers")) {
            for (engine::Ref* entry : *soldiers) {
                const auto* soldier = dynamic_cast<const engine::Dictionary*>(entry);
                if (!soldier) {
                    continue;
                }
                MarchSoldierDetail detail;
                detail.armyId = dict_read::text(soldier, "armyId");
                detail.count = dict_read::integer(soldier, "count");
                detail.ownerName = name;
                soldierGroups[group].push_back(std::move(detail));
            }
        }
    }
    // Unlike the soldier groups, the generals survive a dictionary without their key. A key that
    // holds something other than an array empties the list.
    if (has(info, "generals")) {
        generals.clear();
        if (const auto* list = arrayOf(info, "generals")) {
            for (engine::Ref* entry : *list) {
                if (const auto* general = dynamic_cast<const engine::Dictionary*>(entry)) {
                    generals.push_back({dict_read::text(general, "genId"), dict_read::integer(general, "level")});
                }
            }
        }
    }
    reservedFlag = false;
}
