// World points, mines and marches.
#include "receive/ReceiveUtil.h"

#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/MarchInfo.h"
#include "receive/RecordForms.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include "ExBaseData.pb.h"
#include "ExUserWorld.pb.h"

#include <algorithm>

using record_forms::clamp32;
using record_forms::Writer;

namespace {

/// The point types with keys of their own.
constexpr int32_t kPointEmpty = 0;
// Types without a constant in this group get just the shared keys from parseCityInfo.
constexpr int32_t kPointCity = 1;
constexpr int32_t kPointMine = 3;
constexpr int32_t kPointMonster = 5;
constexpr int32_t kPointThrone = 8;
constexpr int32_t kPointSmallFortress = 11;

/// A march in this state is read as one at its target.
constexpr int32_t kMarchStateAlsoAtTarget = 3;

/// The soldier kind index of a soldier id: its row's "type" less one, so -1 without a row.
int32_t soldierKindIndex(int32_t soldierId)
{
    const std::string type = RVUsualMeths::getPropValueByPropName(std::to_string(soldierId), "type");
    // Turns types counted from 1 into an index from 0, so type "3" gives 2. The subtraction is
    // done in 64 bits and clamped, so an extreme value cannot wrap.
    return clamp32(static_cast<int64_t>(engine::String::toLong(type)) - 1);
}

// "armId" holds the kind index and "itemId" the soldier id. mergeMemberSoldiers finds entries
// again by "armId", so the two must not be swapped.
void writeSoldierEntry(engine::Array* army, int32_t kind, int32_t soldierId, int32_t count)
{
    record_forms::appendDict(army).decimal("armId", kind).decimal("itemId", soldierId).decimal("total", count);
}

/// A rally member's soldiers join the entry of their kind, counts added; a kind the army lacks gets an entry.
void mergeMemberSoldiers(engine::Array* army, const ExWorldMarch& member)
{
    for (const ExMarchArmy& line : member.army()) {
        // Soldiers without a row share the index -1, so they are merged with one another like a
        // kind of their own.
        const int32_t kind = soldierKindIndex(line.armyid());
        engine::Dictionary* found = nullptr;
        // The first entry of the kind takes the soldiers, even if the march's own lines hold a
        // second one. With 100 in that entry and 40 in the member's line its total becomes 140,
        // while its "itemId" stays that of the soldier already there.
        for (engine::Ref* object : *army) {
            auto* entry = dynamic_cast<engine::Dictionary*>(object);
            if (entry && entry->valueForKey("armId").intValue() == kind) {
                found = entry;
                break;
            }
        }
        if (found) {
            const int64_t total = static_cast<int64_t>(found->valueForKey("total").intValue()) + line.count();
            found->setObject(record_forms::decimal(clamp32(total)), "total");
        } else {
            // The new entry is in the list at once, so later lines of this kind, from this member
            // or the next, are added to it.
            writeSoldierEntry(army, kind, line.armyid(), line.count());
        }
    }
}

} // namespace

// Writes the keys shared by all points first, then those of the point's type. The short keys are
// reused with different meanings: "t1" is the resource type of a mine but the id of a monster, so
// readers have to look at "t" first.
void ReceiveUtil::parseCityInfo(const ExWorldPoint& point, engine::Dictionary* dict)
{
    const ExAllianceLite& alliance = point.aln();
    const ExLiteUser& user = point.user();
    Writer writer(dict);
    writer.decimal("i", point.gridid())
        .decimal("t", point.pttype())
        .text("asn", alliance.abbrname())
        .text("afn", alliance.name())
        .flagImage("allianFlag", alliance.icon())
        .text("o", user.nickname())
        .decimal("ai", alliance.id())
        .flag("vipShow", !user.vip().empty());

    switch (point.pttype()) {
    case kPointEmpty:
        writer.empty("t1");
        break;
    case kPointCity: {
        const ExWPUserCity& city = point.city();
        writer.decimal("pt", city.protectendtime())
            .decimal("ft", city.firetime())
            .decimal("l", city.citylv())
            .flagImage("aic", alliance.icon());
        break;
    }
    case kPointMine: {
        const ExWPResMine& mine = point.res();
        // "v" is what is left in the mine: 1000 at the start and 300 taken give 700.
        writer.decimal("v", clamp32(static_cast<int64_t>(mine.initvalue()) - mine.costvalue()))
            .decimal("t1", mine.restype())
            .decimal("rt", mine.finishtm())
            .decimal("l", mine.level());
        break;
    }
    case kPointMonster: {
        const ExWPMonster& monster = point.monster();
        // The message brings one hit point value, which fills both "mchp" and "mmhp". The maximum
        // life count is raised to the current one where it is lower, so 5 lives with a maximum of
        // 3 are written as 5 of 5.
        writer.decimal("rt", monster.finishtm())
            .decimal("st", 0)
            .decimal("t1", monster.monsterid())
            .decimal("mchp", monster.hp())
            .decimal("mmhp", monster.hp())
            .decimal("lifecnt", monster.lifecnt())
            .decimal("maxlifecnt", std::max(monster.maxlifecnt(), monster.lifecnt()))
            .decimal("l", monster.level());
        break;
    }
    case kPointThrone: {
        const ExWPThrone& throne = point.throne();
        // "st" depends on the state: the start of the current battle during a fight, otherwise the
        // time of the next one.
        writer.text("oid", user.userid())
            .portrait("pic", user.pic())
            .flag("opt", throne.isfighting())
            .decimal("st", throne.isfighting() ? throne.curbtlstarttm() : throne.nextbtltm())
            .decimal("et", throne.curbtlfinishtm())
            .flagImage("aic", alliance.icon());
        break;
    }
    case kPointSmallFortress: {
        const ExNpcSmall& fortress = point.npcsmall();
        auto* enemyArmy = engine::Array::create();
        for (const ExOptArmy& line : fortress.army()) {
            // Each line is kept as its serialized protobuf bytes, so a reader has to parse the
            // string back into an ExOptArmy.
            enemyArmy->addObject(engine::String::create(line.SerializeAsString()));
        }
        writer.decimal("npcsmall_alnid", fortress.alnid())
            .decimal("npcsmall_state", fortress.state())
            .decimal("npcsmall_id", fortress.id())
            .decimal("npcsmall_time", fortress.time())
            .decimal("npcsmall_npcTime", fortress.npctime())
            .object("npcsmall_enemyArmy", enemyArmy);
        break;
    }
    default:
        break;
    }
}

void ReceiveUtil::parseResInfo(const ExWPResMine& mine, engine::Dictionary* dict)
{
    Writer writer(dict);
    writer.decimal("q", mine.maxget()).decimal("spd", mine.speed()).decimal("sdt", mine.startcollecttm());
    // A negative value leaves the key out, while 0 is written as a real amount. The time below
    // follows the same rule.
    if (mine.curget() >= 0) {
        writer.decimal("collected", mine.curget());
    }
    if (mine.lastcacutm() >= 0) {
        writer.decimal("changeCollectSpdTime", mine.lastcacutm());
    }
    writer.decimal("tq", clamp32(static_cast<int64_t>(mine.initvalue()) - mine.costvalue()));
    // A mine that started with nothing is marked as empty. One that was used up, with 500 at the
    // start and 500 taken, gets a "tq" of 0 but no mark.
    if (mine.initvalue() == 0 && mine.costvalue() >= 0) {
        writer.text("empty", "1");
    }
}

void ReceiveUtil::parseMarchInfo(const ExWorldMarch& march, engine::Dictionary* dict, WorldPushType pushType)
{
    Writer writer(dict);
    // Folds the second state into the first, so that readers have a single value to test for a
    // march at its target.
    const int32_t state = march.marchstate() == kMarchStateAlsoAtTarget ? march_state::kAtTarget : march.marchstate();
    writer.decimal("lastMsgType", pushType)
        .decimal("uuid", march.id())
        .decimal("sp", march.fromgridid())
        .decimal("dp", march.targridid())
        .decimal("st", march.starttm())
        .decimal("et", march.finishtm())
        .text("asn", march.aln().abbrname())
        .decimal("sType", state)
        .decimal("tct", march.teamcreatetm())
        .decimal("mType", march.marchtype())
        .decimal("tType", march.tartype())
        .text("o", march.user().nickname())
        .decimal("oType", march.matchgroup())
        .flag("returnfromtar", march.returnfromtar())
        .decimal("mt", march.marchneedtm());

    auto* army = engine::Array::create();
    // The list is attached while still empty; the soldiers added below go into the same object.
    writer.object("army", army);
    // The march's own lines stay apart even when two share a kind; only the rally members' lines merge.
    for (const ExMarchArmy& line : march.army()) {
        writeSoldierEntry(army, soldierKindIndex(line.armyid()), line.armyid(), line.count());
    }
    // Has to follow the loop over the march's own lines, since merging looks for entries that are
    // already there.
    for (const ExWorldMarch& member : march.submarch()) {
        mergeMemberSoldiers(army, member);
    }

    // A team id of 0 means no team, and the key is then left out.
    if (march.teamid() != 0) {
        writer.decimal("team", march.teamid());
    }
    const ExWorldPoint& target = march.tarpt();
    // The mine keys go straight into the march's dictionary, without a test of the target's type.
    parseResInfo(target.res(), dict);
    // The alliance and the user are tested for presence, so a target without them gets no key
    // instead of an id of 0 or an empty text.
    if (target.has_aln()) {
        writer.decimal("targetAlnId", target.aln().id());
    }
    if (target.has_user()) {
        writer.text("targetUserId", target.user().userid());
    }
    if (march.blandsecs_size() > 0) {
        auto* legs = engine::Array::create();
        for (const int32_t seconds : march.blandsecs()) {
            // One dictionary per leg, in the order of the march. "mt" here is the time of that
            // leg, whereas "mt" at the top level is the march's own needed time.
            record_forms::appendDict(legs).decimal("mt", seconds);
        }
        writer.object("mt2", legs);
    }
}

void ReceiveUtil::marchInfo2Dict(const std::string& marchId, engine::Dictionary* dict)
{
    const auto& marches = WorldNewManager::getInstance()->marches;
    const auto found = marches.find(marchId);
    // An unknown march, or one stored with an empty uuid, leaves the dictionary untouched, so
    // callers can tell failure by the missing keys.
    if (found == marches.end() || found->second.uuid.empty()) {
        return;
    }
    const MarchInfo& march = found->second;
    auto* soldiers = engine::Array::create();
    int64_t total = 0;
    // The map's key is not written out: "armyId" is the soldier id of the line, not its kind. The
    // total is summed in 64 bits and clamped when written.
    for (const auto& [kind, line] : march.army) {
        record_forms::appendDict(soldiers).decimal("armyId", line.itemId).decimal("count", line.total);
        total += line.total;
    }
    // "uid" names the owner, beside the owner's name.
    Writer(dict)
        .text("uuid", march.uuid)
        .text("uid", march.ownerUid)
        .text("name", march.ownerName)
        .decimal("targetPointIndex", march.targetIndex)
        .decimal("marchType", march.marchType)
        .decimal("targetType", march.targetType)
        .decimal("marchState", march.state)
        .decimal("startStamp", march.startTime)
        .decimal("endStamp", march.endTime)
        .object("soldiers", soldiers)
        .decimal("totalTroops", clamp32(total));
}
