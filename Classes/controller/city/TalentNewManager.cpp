/*
 * Keeps the talent levels and the point budget in step. Construction reads the talent rows but
 * leaves both point totals at 0; initManager then lays the login's levels over the rows and has
 * makeEndownHandle derive the points. After that, updateTianFuLevel adjusts level and free points
 * together, without a full recount.
 */
#include "controller/city/TalentNewManager.h"

#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"

namespace {

/// The player-level rows: this base plus the level.
constexpr int kPlayerLevelRowBase = 100100;

} // namespace

TalentNewManager::TalentNewManager()
{
    loadTalentTable();
}

TalentNewManager* TalentNewManager::getInstance()
{
    static TalentNewManager instance;
    return &instance;
}

void TalentNewManager::loadTalentTable()
{
    // Clearing drops the learned levels too, and the points are not recomputed here, so
    // initManager has to follow a reload.
    talentMap.clear();
    const engine::Dictionary* table = record_services::table("strategy_point");
    if (!table) {
        return;
    }
    for (const auto& entry : *table) {
        const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
        if (row) {
            talentMap.insert_or_assign(engine::String(entry.key).intValue(), geniusInfo(row));
        }
    }
}

void TalentNewManager::initManager(const engine::Dictionary* section)
{
    if (const auto* learned = section ? section->objectAs<engine::Array>("talent") : nullptr) {
        for (engine::Ref* element : *learned) {
            const auto* talent = dynamic_cast<const engine::Dictionary*>(element);
            if (!talent) {
                continue;
            }
            // Ids without a table row are ignored, and a talent that the list leaves out keeps its
            // current level.
            if (const auto found = talentMap.find(dict_read::integer(talent, "id")); found != talentMap.end()) {
                found->second.level = dict_read::integer(talent, "level");
            }
        }
    }
    makeEndownHandle();
}

void TalentNewManager::makeEndownHandle()
{
    const int level = WorldData::shared()->playerInfo.level;
    // Player level 12 reads row 100112. The sum is made in 64 bits, so a large level cannot
    // overflow it.
    totalPoints = dict_read::integer(record_services::row(std::to_string(int64_t{kPlayerLevelRowBase} + level)),
                                     "strategy_point");
    int used = 0;
    for (const auto& [id, talent] : talentMap) {
        used += talent.level;
    }
    // More learned levels than granted points give a negative remainder.
    freePoints = totalPoints - used;
}

void TalentNewManager::updateTianFuLevel(int talentId)
{
    geniusInfo& talent = talentMap[talentId];
    if (talent.level >= talent.levelMax || freePoints < 1) {
        return;
    }
    // One level up and one point down leave totalPoints equal to used plus free points.
    talent.level += 1;
    freePoints -= 1;
    record_services::post("msg_tianfu_change", engine::Integer::create(talentId));
}

int TalentNewManager::getTalentLevel(int talentId) const
{
    const auto found = talentMap.find(talentId);
    return found == talentMap.end() ? 0 : found->second.level;
}
