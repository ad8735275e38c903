// The typed parts of battle reports and monster reports.
#include "receive/ReceiveUtil.h"

#include "event/schema/WireAccess.h"
#include "receive/RecordForms.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

#include "ExMailData.pb.h"
#include "Ext/RVLangText.h"

#include <array>

using record_forms::Writer;

namespace {

/// A small fortress held by no player: its defender is shown as the NPC garrison.
constexpr int32_t kPointSmallFortress = 11;
// User ids are compared as text, so the unowned id is the string "0" and not an empty one.
constexpr const char* kUnownedUserId = "0";
constexpr const char* kGarrisonPicture = "tongyong_sanchaji";
constexpr const char* kGarrisonNameKey = "181005";

/// Loot is read from the first three resource amounts and listed iron first.
constexpr int kLootKinds = 3;

/// The keys that always hold "1".
constexpr std::array<const char*, 7> kConstantOneKeys = {"userKill",  "allKill",   "failTimes",   "winPercent",
                                                         "killRound", "userScore", "monsterLevel"};

// Monster entries all carry this fixed value in "reportUid"; the mail's real id is in their "uid".
constexpr const char* kMonsterReportUid = "100";

// Builds a fresh dictionary per call, so the caller may add keys to one side's totals without
// touching the other. The surviving count is written twice, as "num" and "leftcnt".
engine::Dictionary* sideTotals(const ExFightResult4User& result)
{
    return Writer(engine::Dictionary::create())
        .decimal("kill", result.killcnt())
        .decimal("dead", result.deadcnt())
        .decimal("hurt", result.woundedcnt())
        .decimal("num", result.leftcnt())
        .decimal("trapcost", result.trapcost())
        .decimal("powerlost", result.powerlost())
        .decimal("leftcnt", result.leftcnt())
        .dict();
}

// Used for the main fighter and for helpers alike. "num" is the count left after the fight, not
// the number sent into it.
void appendTroop(engine::Array* list, const ExFightArmy& line)
{
    record_forms::appendDict(list)
        .decimal("armId", line.armyid())
        .decimal("kill", line.killcnt())
        .decimal("dead", line.deadcnt())
        .decimal("hurt", line.woundedcnt())
        .decimal("num", line.leftcnt());
}

// Writes the same five keys as appendTroop, from the same record type; a change to one set usually
// concerns the other.
void appendTrap(engine::Array* list, const ExFightArmy& line)
{
    record_forms::appendDict(list)
        .decimal("armId", line.armyid())
        .decimal("dead", line.deadcnt())
        .decimal("kill", line.killcnt())
        .decimal("num", line.leftcnt())
        .decimal("hurt", line.woundedcnt());
}

void fillMainPlayer(Writer& player, const ExFightUser& fighter, const ExAllianceLite& alliance, int32_t pointType)
{
    const ExLiteUser& user = fighter.user();
    // Both conditions are needed: a small fortress held by a real player shows that player, and
    // user id "0" at another point type gets no garrison look. Only picture and name are replaced;
    // level, uid and alliance keys still come from the record.
    if (pointType == kPointSmallFortress && user.userid() == kUnownedUserId) {
        player.text("pic", kGarrisonPicture).text("name", langText(kGarrisonNameKey));
    } else {
        player.portrait("pic", user.pic()).text("name", user.nickname());
    }
    player.decimal("userLevel", user.level())
        .text("uid", user.userid())
        .text("alliance", alliance.name())
        .text("allianceAbbrName", alliance.abbrname())
        .decimal("pointId", fighter.pos());
}

void fillAlliance(Writer& writer, const ExAllianceLite& alliance)
{
    writer.text("allianceName", alliance.name())
        .text("allianceAbbrName", alliance.abbrname())
        .flagImage("allianceIcon", alliance.icon());
}

/// The player, alliance, troops and helpers of one side, and for the defender its traps and turret.
struct SideReport {
    // The members start as empty dictionaries and lists, so a side without fighters still gives
    // the report valid objects to attach.
    Writer player{engine::Dictionary::create()};
    Writer alliance{engine::Dictionary::create()};
    engine::Array* helperIds = engine::Array::create();
    engine::Array* troops = engine::Array::create();
    engine::Array* helpers = engine::Array::create();
    engine::Array* traps = engine::Array::create();
    engine::Array* turret = engine::Array::create();

    SideReport(const google::protobuf::RepeatedPtrField<ExFightUser>& fighters, const ExAllianceLite& side,
               int32_t pointType)
    {
        for (int i = 0; i < fighters.size(); ++i) {
            const ExFightUser& fighter = fighters.Get(i);
            // The first fighter is the side's main player and fills the player, alliance, troop,
            // trap and turret parts. The continue keeps that fighter out of the helper lists.
            if (i == 0) {
                fillMainPlayer(player, fighter, side, pointType);
                fillAlliance(alliance, side);
                for (const ExFightArmy& line : fighter.army()) {
                    appendTroop(troops, line);
                }
                for (const ExFightArmy& line : fighter.trap()) {
                    appendTrap(traps, line);
                }
                const ExFightArmy& tower = fighter.turret();
                // The tower line is added even when the fighter has no turret, in which case it
                // holds protobuf defaults. The list is therefore empty only if the side has no
                // fighters.
                record_forms::appendDict(turret)
                    .decimal("kill", tower.killcnt())
                    .decimal("dead", tower.deadcnt())
                    .decimal("num", tower.leftcnt());
                continue;
            }
            // The ids and the helper entries are appended in the same pass, so position k in both
            // lists stands for fighter k + 1. Skipping a fighter in just one of them would break
            // that pairing.
            helperIds->addObject(record_forms::text(fighter.user().userid()));
            auto* helperTroops = engine::Array::create();
            for (const ExFightArmy& line : fighter.army()) {
                appendTroop(helperTroops, line);
            }
            record_forms::appendDict(helpers)
                .text("name", fighter.user().nickname())
                .decimal("userLevel", fighter.user().level())
                .portrait("pic", fighter.user().pic())
                .decimal("pointId", fighter.pos())
                .object("armyInfo", helperTroops);
        }
    }
};

// Makes one small dictionary per effect, whose key is the effect id as text. An effect with id 101
// thus becomes an entry with the single key "101", and readers must look the id up as a key.
engine::Array* warEffects(const ExFightUser& fighter)
{
    auto* effects = engine::Array::create();
    for (const ExFightEff& effect : fighter.addprop()) {
        record_forms::appendDict(effects).decimal(std::to_string(effect.effid()),
                                                  record_forms::truncate32(effect.value()));
    }
    return effects;
}

/// A list holding one empty dictionary.
engine::Array* oneEmptyEntry()
{
    auto* list = engine::Array::create();
    list->addObject(engine::Dictionary::create());
    return list;
}

} // namespace

// Assembles the full battle report from both sides' totals, the loot and two SideReport objects,
// on top of the common keys parseMailInfo has already written.
void ReceiveUtil::parseBattleMail(const ExMail& mail, engine::Dictionary* dict)
{
    const ExMail4Battle& battle = mail.battlemail();
    Writer writer(dict);
    writer.decimal("warPoint", battle.grid())
        .decimal("pointId", battle.grid())
        .decimal("battleType", battle.fighttype())
        .decimal("situation", battle.situations())
        .flag("ifwin", battle.win())
        .flag("ifattack", battle.attackside());

    auto* loot = engine::Array::create();
    writer.object("reward", loot);
    const auto& carried = battle.atkrst().res();
    // All three amounts must be present before one is read; with fewer, "reward" stays an empty
    // list. Amounts 10, 20, 30 are listed as type 2 with 30, type 1 with 20 and type 0 with 10.
    if (carried.size() >= kLootKinds) {
        for (int kind = kLootKinds - 1; kind >= 0; --kind) {
            record_forms::appendDict(loot).decimal64("value", carried.Get(kind)).decimal("type", kind);
        }
    }

    // The defender's totals are held in a writer because they take one key more than the
    // attacker's, the "defmaxarmy" limit.
    Writer defenderTotals(sideTotals(battle.defrst()));
    defenderTotals.decimal("defmaxarmy", battle.defmaxarmy());
    writer.decimal("atkPowerLost", battle.atkrst().powerlost())
        .object("atkArmyTotal", sideTotals(battle.atkrst()))
        .decimal("defPowerLost", battle.defrst().powerlost())
        .object("defArmyTotal", defenderTotals.dict());

    // The winner follows the attacker's own result, not the mail's flag.
    const auto& winners = battle.atkrst().win() ? battle.atkplayer() : battle.defplayer();
    // If the winning side has no fighters, the "winner" key is left out.
    if (const ExFightUser* first = rvAt(winners, 0)) {
        writer.text("winner", first->user().userid());
    }
    writer.text("msReport", "0").text("defProtectActivate", "0");

    // The attacker's traps and turret are collected as well but not written; those two keys exist
    // for the defender alone.
    const SideReport attack(battle.atkplayer(), battle.atkaln(), battle.pttype());
    writer.object("atkHelpReport", attack.helpers)
        .object("atkHelper", attack.helperIds)
        .object("atkReport", attack.troops)
        .object("atkUser", attack.player.dict())
        .object("atkAlliance", attack.alliance.dict());

    // Both sides get the same point type, since fillMainPlayer needs it to recognise a garrison.
    const SideReport defence(battle.defplayer(), battle.defaln(), battle.pttype());
    writer.object("defHelpReport", defence.helpers)
        .object("defHelper", defence.helperIds)
        .object("defReport", defence.troops)
        .object("defUser", defence.player.dict())
        .object("defFortLost", defence.traps)
        .object("defAlliance", defence.alliance.dict())
        .object("defTowerKill", defence.turret);

    writer.text("level", "1").decimal("reportUid", mail.id()).decimal("pointType", battle.pttype());
    for (const char* key : kConstantOneKeys) {
        writer.text(key, "1");
    }
    // The two calls make separate lists, so that adding to one general's entry cannot change the
    // other's.
    writer.object("atkGen", oneEmptyEntry()).object("defGen", oneEmptyEntry());
    // Effects are taken from the main fighter of each side; helpers' effects are not reported. The
    // size checks protect the access to index 0, and a side without fighters gets no effect key.
    if (battle.atkplayer_size() > 0) {
        writer.object("atkWarEffect", warEffects(battle.atkplayer(0)));
    }
    if (battle.defplayer_size() > 0) {
        writer.object("dfWarEffect", warEffects(battle.defplayer(0)));
    }
}

// A monster mail can hold several attacks, each turned into an entry with a "def" and an "att"
// dictionary. An entry repeats the mail's id and type but takes "createTime" from the attack
// itself.
void ReceiveUtil::parseMonsterMail(const ExMail& mail, engine::Dictionary* dict)
{
    auto* attacks = engine::Array::create();
    for (const ExMail4MonsterContent& attack : mail.monstermail().content()) {
        const ExFightResult4Monster& monster = attack.monrst();
        const ExFightResult4User& troops = attack.atkrst();
        Writer monsterSide(engine::Dictionary::create());
        monsterSide.decimal("mmhp", monster.maxhp())
            .decimal("mchp", monster.lefthp())
            .decimal("id", monster.monsterid())
            .decimal("powerLost", monster.powerlost())
            .decimal("leftcnt", monster.lifecnt())
            .decimal("maxcnt", monster.maxlifecnt());
        // The total is rebuilt from the outcome: 120 wounded, 850 left and 30 dead give 1000. The
        // cast on the first operand makes the whole sum 64-bit, so it cannot overflow before
        // clamp32 narrows it.
        const int64_t total = static_cast<int64_t>(troops.woundedcnt()) + troops.leftcnt() + troops.deadcnt();
        Writer attackerSide(engine::Dictionary::create());
        attackerSide.decimal("exp", attack.reward().exp())
            .decimal("hurt", troops.woundedcnt())
            .decimal("survived", troops.leftcnt())
            .decimal("dead", troops.deadcnt())
            .decimal("total", record_forms::clamp32(total))
            .decimal("powerLost", troops.powerlost());

        Writer entry = record_forms::appendDict(attacks);
        entry.decimal("uid", mail.id())
            .decimal("type", mail.type())
            .decimal("createTime", attack.time())
            .object("def", monsterSide.dict())
            .object("att", attackerSide.dict())
            .decimal("xy", attack.grid());
        // Written only when the record carries the field, so a missing key means "not reported"
        // and differs from a false value. "firstblood" below has no such check and is always
        // present.
        if (attack.has_killmonster()) {
            entry.flag("killmonster", attack.killmonster());
        }
        // The list is filled by parseRewardInfoEx before it is attached. The experience from the
        // same reward is also shown on the attacker's side as "exp".
        auto* rewards = engine::Array::create();
        parseRewardInfoEx(attack.reward(), rewards);
        entry.flag("firstblood", monster.firstkill())
            .text("reportUid", kMonsterReportUid)
            .object("rateReward", rewards)
            .decimal("win", attack.win());
    }
    // The list is attached even if the mail has no attacks, so "monster" can be read without
    // testing for the key.
    Writer(dict).object("monster", attacks);
}
