// Watchtower enemies, alliance marches, reinforcements and alliance wars.
#include "receive/ReceiveUtil.h"

#include "controller/world/WorldNewManager.h"
#include "event/schema/WireAccess.h"
#include "receive/RecordForms.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include "ExLiteUser.pb.h"
#include "ExUserWorld.pb.h"
#include "Ext/RVLangText.h"

using record_forms::clamp32;
using record_forms::Writer;

namespace {

/// A rally with a team.
constexpr int32_t kFightRally = 1;
/// Trade amounts beyond these slots are not read.
constexpr int kTradeSlots = 5;

/// The special cities of the war team dictionary.
constexpr int32_t kSpecialThrone = 8;
// classifyTarget maps this type to TargetKind::None, so parseAllianceTeamInfo writes no targetPic,
// targetUid or targetName for it.
constexpr int32_t kSpecialNoTarget = 10;
constexpr int32_t kSpecialFortress = 11;

// Special cities are shown with a fixed picture and a name looked up by language key, so their
// branches never touch the defender list.
constexpr const char* kThronePicture = "durodedo_chengbao";
constexpr const char* kThroneNameKey = "180001";
constexpr const char* kFortressPicture = "durodedo_yaosao_di_01";
constexpr const char* kFortressNameKey = "181000";

// The kind decides two things in parseAllianceTeamInfo: whether a fight without defenders may
// still be shown, and where the target's picture and name come from. Player is the one kind that
// needs defender 0.
enum class TargetKind { Throne, Fortress, None, Player };

/// "soldiers" and "totalTroops" of a march's army lines.
void writeArmyLines(Writer& writer, const google::protobuf::RepeatedPtrField<ExMarchArmy>& lines)
{
    // The list is attached first and filled afterwards, which relies on the dictionary holding
    // this same list object. A march without army lines still gets an empty "soldiers" list.
    auto* soldiers = engine::Array::create();
    writer.object("soldiers", soldiers);
    for (const ExMarchArmy& line : lines) {
        record_forms::appendDict(soldiers).decimal("armyId", line.armyid()).decimal("count", line.count());
    }
    writer.decimal("totalTroops", record_forms::sumOf(lines, [](const ExMarchArmy& line) { return line.count(); }));
}

// Adds the keys that come from the user record rather than the march. Callers run it after
// parseYuanJunInfo on the same dictionary, which writes none of these three keys.
void writePlayerKeys(Writer& writer, const ExLiteUser& user)
{
    writer.text("name", user.nickname()).portrait("pic", user.pic()).decimal("power", user.power());
}

// Classifies by the special type of the city at the march's target grid. The throne counts as such
// only while nobody defends it: type 8 with one defender falls through to Player and shows that
// defender. A fortress or a no-target city keeps its kind whatever the defender list holds.
TargetKind classifyTarget(const ExAlnFightInfo& fight)
{
    const int32_t special = WorldNewManager::getSpecialCityTypeByCityIndex(fight.march().targridid());
    if (fight.defuser_size() == 0 && special == kSpecialThrone) {
        return TargetKind::Throne;
    }
    if (special == kSpecialFortress) {
        return TargetKind::Fortress;
    }
    if (special == kSpecialNoTarget) {
        return TargetKind::None;
    }
    return TargetKind::Player;
}

} // namespace

void ReceiveUtil::parseEnemyInfo(const ExWatchtower& entry, engine::Dictionary* dict)
{
    // These references point into the entry. Protobuf getters return a default instance for an
    // unset message, so a march without a user or alliance yields default values instead of a null
    // access.
    const ExWorldMarch& march = entry.march();
    const ExLiteUser& user = march.user();
    Writer writer(dict);
    // "uid" is the march id and "uuid" the user's id, the reverse of what parseYuanJunInfo writes.
    // "marchTime" is a duration, subtracted in 64 bits so that extreme times cannot overflow
    // before clamp32: a start of 1000 and a finish of 1600 give 600.
    writer.text("uuid", user.userid())
        .decimal("uid", entry.marchid())
        .decimal("arrivalTime", march.finishtm())
        .decimal("createTime", march.teamcreatetm())
        .text("name", user.nickname())
        .decimal("xy", march.fromgridid())
        .decimal("attXy", march.fromgridid())
        .decimal("defXy", march.targridid())
        .decimal("defType", march.tartype())
        .decimal("type", march.marchtype())
        .decimal("level", user.level())
        .text("abbr", march.aln().abbrname())
        .portrait("pic", user.pic())
        .decimal("allianceId", march.aln().id())
        .decimal("marchTime", clamp32(static_cast<int64_t>(march.finishtm()) - march.starttm()))
        .decimal("teamId", march.teamid());
    // An entry that has arrived ends the held entry of the same march.
    if (entry.arrivaltime() <= 0) {
        // "et" is present only for a zero or negative arrival time, so its presence alone already
        // carries the signal.
        writer.decimal("et", entry.arrivaltime());
    }
    // Written only if the record carries the field, so that a state never sent stays distinct from
    // a state of 0.
    if (entry.has_state()) {
        writer.decimal("hasIgnoredEnemy", entry.state());
    }
    writeArmyLines(writer, march.army());

    // Zero amounts are skipped and "t" keeps the slot number, so positions in the list do not
    // match slots. Amounts 0, 500, 0, 20 give two entries: t 1 with v 500, and t 3 with v 20.
    // Without trade resources the list is still written, empty.
    auto* trade = engine::Array::create();
    if (march.has_traderes()) {
        const auto& amounts = march.traderes().res();
        for (int slot = 0; slot < kTradeSlots; ++slot) {
            const auto amount = rvAt(amounts, slot);
            if (amount && *amount != 0) {
                record_forms::appendDict(trade).decimal("t", slot).decimal("v", *amount);
            }
        }
    }
    writer.object("tradeRes", trade);

    // The "team" key exists for rallies only. Other fights end here with the march's own keys
    // already complete.
    if (!entry.has_fight() || entry.fight().alnfighttype() != kFightRally) {
        return;
    }
    const ExAlnFightInfo& fight = entry.fight();
    auto* team = engine::Array::create();
    // Attacker 0 leads the rally; attacker j brought attacking march j - 1.
    for (int j = 1; j < fight.atkuser_size(); ++j) {
        const ExLiteUser& member = fight.atkuser(j);
        // The entry joins the team before it is filled, so memberWriter must keep writing to that
        // same dictionary.
        Writer memberWriter = record_forms::appendDict(team);
        memberWriter.text("name", member.nickname())
            .decimal("level", member.level())
            .text("abbr", fight.atkaln().abbrname())
            .portrait("pic", member.pic());
        // With three attackers and two marches, attacker 1 takes march 0 and attacker 2 takes
        // march 1. A member whose march is not in the list keeps the name and portrait but gets no
        // "soldiers" or "totalTroops".
        if (const ExWorldMarch4Aln* joined = rvAt(fight.atkmarch(), j - 1)) {
            writeArmyLines(memberWriter, joined->army());
        }
    }
    writer.object("team", team);
}

// Here "uid" is the owner's user id, written as text, and "uuid" is the march id. The method knows
// nothing of the owner's name or portrait; callers that have the user record add them with
// writePlayerKeys.
void ReceiveUtil::parseYuanJunInfo(const ExWorldMarch4Aln& march, engine::Dictionary* dict)
{
    Writer writer(dict);
    writer.text("uid", march.userid())
        .decimal("uuid", march.id())
        .decimal("startTime", march.starttm())
        .decimal("arrivalTime", march.finishtm())
        .decimal("marchState", march.marchstate())
        .decimal("fromgrid", march.fromgridid());
    writeArmyLines(writer, march.army());
}

// Fills the march part through the other overload, then adds the owner's name, portrait and power
// to the same dictionary.
void ReceiveUtil::parseYuanJunInfo(const ExAlnReinforceInfo& reinforcement, engine::Dictionary* dict)
{
    parseYuanJunInfo(reinforcement.march(), dict);
    Writer writer(dict);
    writePlayerKeys(writer, reinforcement.user());
}

void ReceiveUtil::parseAllianceTeamInfo(const ExAlnFightInfo& fight, engine::Dictionary* dict)
{
    const TargetKind target = classifyTarget(fight);
    // This guard makes the later atkuser(0) and defuser(0) valid, since indexing an empty repeated
    // field is not allowed. It runs before the first write, so a fight that cannot be shown leaves
    // the dictionary untouched. Special targets pass without a defender.
    if (fight.atkuser_size() == 0 || (fight.defuser_size() == 0 && target == TargetKind::Player)) {
        return;
    }
    const ExWorldMarch4Aln& leading = fight.march();
    const ExAlnFightTeamInfo& teamInfo = fight.teaminfo();
    const ExLiteUser& attacker = fight.atkuser(0);
    Writer writer(dict);
    // Waiting time and soldier limits are written for rallies only; other fight types lack these
    // keys altogether.
    if (fight.alnfighttype() == kFightRally) {
        writer.decimal("teamId", leading.id())
            .decimal("waitTime", teamInfo.waittime())
            .decimal("currSoldiers", teamInfo.currsoldiers())
            .decimal("maxSoldiers", teamInfo.maxsoldiers())
            .decimal("createTime", teamInfo.createtime());
    }
    writer.text("attackUid", attacker.userid()).text("attackName", attacker.nickname());
    switch (target) {
    case TargetKind::Throne:
        writer.text("targetPic", kThronePicture).empty("targetUid").text("targetName", langText(kThroneNameKey));
        break;
    case TargetKind::Fortress:
        writer.text("targetPic", kFortressPicture).empty("targetUid").text("targetName", langText(kFortressNameKey));
        break;
    case TargetKind::None:
        break;
    case TargetKind::Player: {
        // Index 0 exists here, because a Player target without defenders has already returned
        // above.
        const ExLiteUser& defender = fight.defuser(0);
        writer.portrait("targetPic", defender.pic())
            .text("targetUid", defender.userid())
            .text("targetName", defender.nickname());
        break;
    }
    }

    // The leader comes first and is built from the fight's own march and attacker 0, because
    // atkmarch holds only the marches that joined. The result has atkmarch_size() + 1 entries.
    auto* members = engine::Array::create();
    {
        Writer leader(engine::Dictionary::create());
        parseYuanJunInfo(leading, leader.dict());
        writePlayerKeys(leader, attacker);
        members->addObject(leader.dict());
    }
    for (int i = 0; i < fight.atkmarch_size(); ++i) {
        Writer member(engine::Dictionary::create());
        parseYuanJunInfo(fight.atkmarch(i), member.dict());
        // Attacker i + 1 brought march i; with too few attackers the march is paired with attacker i, if any.
        const int owner = fight.atkuser_size() > i + 1 ? i + 1 : i;
        // With two attackers and two marches, march 0 gets attacker 1, and march 1 also falls back
        // to attacker 1. If that index is missing too, the entry keeps its march keys without
        // name, portrait or power.
        if (const ExLiteUser* user = rvAt(fight.atkuser(), owner)) {
            writePlayerKeys(member, *user);
        }
        members->addObject(member.dict());
    }

    auto* reinforcements = engine::Array::create();
    for (int i = 0; i < fight.defmarch_size(); ++i) {
        Writer reinforcement(engine::Dictionary::create());
        parseYuanJunInfo(fight.defmarch(i), reinforcement.dict());
        // Defender 0 is the target; defender i + 1 sent march i.
        if (const ExLiteUser* user = rvAt(fight.defuser(), i + 1)) {
            writePlayerKeys(reinforcement, *user);
        }
        // A march is appended even when its sender is unknown, so the list length always equals
        // the "reinfoceCount" written below.
        reinforcements->addObject(reinforcement.dict());
    }

    // "marchTime" holds the finish time here, while parseEnemyInfo stores a duration under the
    // same key. Readers of the two dictionaries cannot share code for it.
    writer.portrait("attackPic", attacker.pic())
        .decimal("targetId", leading.targridid())
        .decimal("targetType", leading.marchtype())
        .decimal("attackId", leading.fromgridid())
        .text("targetAName", fight.defaln().name())
        .text("targetAAbbr", fight.defaln().abbrname())
        .text("attackAName", fight.atkaln().name())
        .text("attackAAbbr", fight.atkaln().abbrname())
        .flag("mySide", fight.isatkside())
        .object("member", members)
        .object("reinforce", reinforcements)
        .decimal("reinfoceCount", fight.defmarch_size())
        .decimal("reinforceMax", teamInfo.reinforcemax())
        .decimal("marchTime", leading.finishtm())
        .decimal("targetCityLevel", fight.targetcitylevel())
        .decimal("uuid", leading.id());
}
