// What a player without an alliance finds: the alliances of the neighbours, founded once for the whole world, and
// the alliance boards of the leaderboard, ranking every alliance by its members' power or by its kills.

#include "sandbox/rules/Alliances.h"

#include "DseSimpleRank.pb.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace sandbox {
namespace alliances {

namespace {

// Founding data that seedNeighbourAlliances copies into a stored Alliance. The members count
// includes the leader, and power becomes the alliance's neighbourPower.
struct NeighbourAlliance {
    const char* name;
    const char* tag;
    const char* leader;
    const char* intro;
    int32_t icon;
    bool recruit;
    int32_t language;
    int32_t members;
    int32_t power;
    int32_t kills;
};

/// Led by the neighbours whose cities stand beside the players' (their tags are those of the world map).
constexpr std::array<NeighbourAlliance, 3> kNeighbourAlliances = {{
    {"Greyvale Wardens", "GV", "Harwick", "We hold the northern passes. Every lord who keeps watch is welcome.", 1,
     true, 0, 12, 1284560, 4200},
    {"Ember Crown", "EC", "Osric", "Seasoned raiders. Apply with your power and your hours.", 4, false, 0, 31, 5402311,
     18800},
    {"Silver Oath", "SO", "Ysolde", "Builders and traders first; we help every queue.", 6, true, 1, 7, 312480, 350},
}};

// Sums in 64 bits and caps the result at INT32_MAX, so a huge alliance stays at the top of the
// board instead of wrapping to a negative score.
int32_t totalPower(ServerAccess& access, const Alliance& a)
{
    int64_t power = a.neighbourPower;
    for (const auto& [uid, rank] : a.members) {
        // A member uid that the world resolves to no player adds nothing; neighbourPower supplies
        // the strength of seeded alliances.
        if (const Player* p = access.world().player(uid)) {
            power += alliances::powerOf(access, *p);
        }
    }
    return static_cast<int32_t>(std::min<int64_t>(power, INT32_MAX));
}

} // namespace

void seedNeighbourAlliances(ServerAccess& access, Alliances& all)
{
    if (all.state.neighboursSeeded) {
        return;
    }
    // Stays set even if an entry is skipped below, so a neighbour whose name or tag was taken is
    // not tried again on later calls.
    all.state.neighboursSeeded = true;
    for (const NeighbourAlliance& n : kNeighbourAlliances) {
        if (all.nameTaken(n.name, &Alliance::name) || all.nameTaken(n.tag, &Alliance::abbr)) {
            continue;
        }
        Alliance a;
        a.id = nextAllianceId(all.state);
        a.name = n.name;
        a.abbr = n.tag;
        a.intro = n.intro;
        a.icon = n.icon;
        a.recruit = n.recruit;
        a.language = n.language;
        // This id, such as "neighbour-Harwick", is both the leader's key in members and the stem
        // of the followers' ids.
        a.leader = std::string("neighbour-") + n.leader;
        a.leaderName = n.leader;
        a.neighbourPower = n.power;
        a.kills = n.kills;
        a.createTime = now32(access);
        a.members[a.leader] = kLeaderRank;
        // Counts from 1 because the leader already fills one place: with 7 members, Silver Oath
        // gets followers "-1" to "-6".
        for (int32_t i = 1; i < n.members; ++i) {
            a.members[a.leader + "-" + std::to_string(i)] = kNewMemberRank;
        }
        all.state.alliances[std::to_string(a.id)] = a;
    }
}

// Type 0 ranks by totalPower and any other value by kills. Rows are appended to the reply, which
// is not cleared first.
void fillAllianceBoard(ServerAccess& access, const std::string& uid, int32_t type, DseSimpleRank& reply)
{
    constexpr int32_t kPowerBoard = 0;
    Alliances all(access);
    // Seeding has to finish before the rows are built, since they keep pointers into the alliance
    // map.
    seedNeighbourAlliances(access, all);
    struct Row {
        const Alliance* alliance;
        int32_t score;
    };
    std::vector<Row> rows;
    for (const auto& [id, a] : all.state.alliances) {
        rows.push_back({&a, type == kPowerBoard ? totalPower(access, a) : a.kills});
    }
    // Ties keep the map's iteration order yet get separate places: scores 500, 500 and 300 rank 1,
    // 2 and 3.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.score > y.score; });
    const Alliance* own = all.of(uid);
    int32_t place = 0;
    for (const Row& row : rows) {
        ++place;
        ExRankData& data = *reply.add_rank();
        data.set_id(row.alliance->id);
        data.set_score(row.score);
        data.set_rank(place);
        ExAllianceLite& aln = *data.mutable_aln();
        aln.set_id(row.alliance->id);
        aln.set_name(row.alliance->name);
        aln.set_abbrname(row.alliance->abbr);
        aln.set_icon(row.alliance->icon);
        aln.set_language(row.alliance->language);
        const Player* leader = access.world().player(row.alliance->leader);
        aln.set_leader(leader != nullptr ? leader->name : row.alliance->leaderName);
        // Compares addresses, not ids, so own must point into the same map as the rows.
        if (row.alliance == own) {
            reply.set_selfrank(place);
        }
    }
    // Places start at 1, so 0 can only mean that the player has no alliance.
    if (own == nullptr) {
        reply.set_selfrank(0);
    }
}

} // namespace alliances
} // namespace sandbox
