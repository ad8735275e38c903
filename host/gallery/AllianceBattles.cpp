/*
 * Builds a battle as the protobuf message a server would send, then has the client's own parsing
 * turn it into a record, so the gallery record takes the same route as a live one. The message is
 * filled from the given teams, with times counted from the world time; ReceiveUtil flattens it
 * into a dictionary, and the record reads that dictionary.
 */
#include "host/gallery/AllianceBattles.h"

#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"

#include "ExUserWorld.pb.h"

#include "engine/base/Dictionary.h"

namespace host::alliance_battles {
namespace {

uint32_t tile(int x, int y)
{
    return WorldNewManager::getCityIndexByCityPos(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void fillMarch(ExWorldMarch4Aln& march, int id, const Team& team, uint32_t from, uint32_t to, int now)
{
    march.set_id(id);
    march.set_userid(team.uid);
    march.set_fromgridid(static_cast<int32_t>(from));
    march.set_targridid(static_cast<int32_t>(to));
    march.set_marchstate(team.state);
    march.set_starttm(now - 60);
    march.set_finishtm(now + team.arrivesIn);
    for (const auto& [army, count] : team.army) {
        ExMarchArmy& line = *march.add_army();
        line.set_armyid(army);
        line.set_count(count);
    }
}

void fillUser(ExLiteUser& user, const Team& team)
{
    user.set_userid(team.uid);
    user.set_nickname(team.name);
    user.set_pic(team.pic);
}

} // namespace

UnionTeamDataInfo* battle(int id, bool rally, bool defending, const std::vector<Team>& attackers,
                          const std::vector<Team>& defenders, int waitIn, int marchIn)
{
    const int now = WorldData::shared()->getWorldTime();
    ExAlnFightInfo fight;
    fight.set_alnfighttype(rally ? 1 : 0);
    fight.set_isatkside(!defending);
    fight.set_targetcitylevel(0);
    fight.mutable_atkaln()->set_abbrname(defending ? "WLF" : "EC");
    // When the alliance attacks, an even id leaves the target without an alliance tag and an odd
    // one gives it a tag, so both cases can be pictured.
    fight.mutable_defaln()->set_abbrname(defending ? "EC" : (id % 2 == 0 ? "" : "IRN"));
    // The tiles depend only on the id, so a battle keeps its place between runs: id 3 starts from
    // (333, 447) and targets (352, 427).
    const uint32_t from = tile(300 + id % 7 * 11, 420 + id % 5 * 9);
    const uint32_t to = tile(352 + id % 3 * 17, 388 + id % 4 * 13);
    for (size_t i = 0; i < attackers.size(); ++i) {
        fillUser(*fight.add_atkuser(), attackers[i]);
        // The leader's march goes into the message's single march field under the battle's own id;
        // the others are listed apart, so attacker 2 of battle 3 gets march id 32.
        ExWorldMarch4Aln& march = i == 0 ? *fight.mutable_march() : *fight.add_atkmarch();
        fillMarch(march, i == 0 ? id : id * 10 + static_cast<int>(i), attackers[i], from + static_cast<uint32_t>(i), to,
                  now);
    }
    // Replaces the leader's arrival time, which fillMarch took from arrivesIn, so that it agrees
    // with the marchtime set below.
    fight.mutable_march()->set_finishtm(now + marchIn);
    for (size_t k = 0; k < defenders.size(); ++k) {
        fillUser(*fight.add_defuser(), defenders[k]);
        // The first defender is the target itself and has no march, only a user entry.
        if (k > 0) {
            fillMarch(*fight.add_defmarch(), id * 100 + static_cast<int>(k), defenders[k], to + 40, to, now);
        }
    }
    ExAlnFightTeamInfo& info = *fight.mutable_teaminfo();
    info.set_createtime(now - 300);
    info.set_waittime(now + waitIn);
    info.set_marchtime(now + marchIn);
    info.set_currsoldiers(5400);
    info.set_maxsoldiers(20000);
    info.set_reinforcemax(defending ? 5 : 0);
    engine::Dictionary* dict = engine::Dictionary::create();
    ReceiveUtil::parseAllianceTeamInfo(fight, dict);
    UnionTeamDataInfo* record = UnionTeamDataInfo::create();
    record->analysisInfo(dict);
    return record;
}

} // namespace host::alliance_battles
