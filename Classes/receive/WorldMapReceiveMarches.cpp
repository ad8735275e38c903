// The replies about marches: a march sent, the troops on a tile or point, a recall, the cost of scouting, the
// player's own march list and the reinforcements at the player's city.
#include "receive/WorldMapReceive.h"

#include "Ext/RVUsualMeths.h"
#include "controller/world/TimeUpMarchProcesser.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"
#include "receive/WorldReplyParts.h"

#include "DseWorldOpt.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace {

using record_forms::Writer;

/// The portrait picture of a portrait index, taken as it comes.
std::string portraitOf(int32_t pic)
{
    return RVUsualMeths::getPicByIndex(pic, false);
}

void writeTroops(const ExWorldMarch& march, engine::Dictionary* dict)
{
    const ExLiteUser& owner = march.user();
    engine::Array* soldiers = engine::Array::create();
    for (const ExMarchArmy& army : march.army()) {
        if (army.count() != 0) {
            record_forms::appendDict(soldiers).decimal("armyId", army.armyid()).decimal("count", army.count());
        }
    }
    Writer writer(dict);
    writer.decimal("uuid", march.id())
        .text("uid", owner.userid())
        .text("name", owner.nickname())
        .text("pic", portraitOf(owner.pic()))
        .decimal("level", owner.level())
        .decimal("targetPointIndex", march.targridid())
        .decimal("marchType", march.marchtype())
        .decimal("targetType", march.tartype())
        .decimal("marchState", march.marchstate())
        .decimal("startStamp", march.starttm())
        .decimal("endStamp", march.finishtm())
        .object("soldiers", soldiers)
        .decimal("totalTroops", record_forms::sumOf(march.army(), [](const ExMarchArmy& a) { return a.count(); }));
    if (march.has_maxassembgroup()) {
        writer.decimal("maxGroup", march.maxassembgroup());
    }
    if (march.has_maxsoldiers()) {
        writer.decimal("maxSoldiers", march.maxsoldiers());
    }
}

} // namespace

void WorldMapReceive::worldMarchBack(DseWorldOpt& message, int index)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Dictionary* team = engine::Dictionary::create();
    ReceiveUtil::parseAllianceTeamInfo(message.fightinfo(), team);
    engine::Dictionary* result = engine::Dictionary::create();
    Writer(result).object("allianceBattleTeam", team);
    world_reply::answer(index, result);
    world_reply::post("BATTLE_VIEW_MARCH_BACK", result);
}

void WorldMapReceive::getWorldMarchBack(DseWorldOpt& message, int /*index*/)
{
    engine::Array* troops = engine::Array::create();
    if (message.ret() == 0) {
        for (const ExWorldMarch& march : message.march()) {
            engine::Dictionary* dict = engine::Dictionary::create();
            writeTroops(march, dict);
            troops->addObject(dict);
        }
    }
    // Posted on failure too, so that an open troop window clears itself.
    world_reply::post("WORLD_GET_MARCH", troops);
}

void WorldMapReceive::retreatMarchBack(DseWorldOpt& message, int index)
{
    if (message.ret() == 0) {
        world_reply::answer(index, nullptr);
    }
}

void WorldMapReceive::getSoutDetailBack(DseWorldOpt& message, int index)
{
    engine::Dictionary* cost = engine::Dictionary::create();
    if (message.ret() != 0) {
        Writer(cost).decimal("errorCode", message.ret());
    } else {
        const ExScoutNeed& need = message.scoutneed();
        Writer(cost)
            .decimal("scoutTime", need.scouttime())
            .decimal("scoutCost", need.scoutcost())
            .text("pic", portraitOf(need.user().pic()));
    }
    world_reply::answer(index, cost);
}

void WorldMapReceive::getUserMarchDataBack(DseWorldOpt& message)
{
    TimeUpMarchProcesser* processer = TimeUpMarchProcesser::getInstance();
    if (message.ret() != 0) {
        // The processor still forgets the requests it is waiting for.
        processer->sendRequestDataBack(nullptr);
        return;
    }
    engine::Array* army = engine::Array::create();
    for (const ExArmy& kind : message.army()) {
        engine::Dictionary* dict = engine::Dictionary::create();
        ReceiveUtil::parseArmyInfo(kind, dict);
        army->addObject(dict);
    }
    engine::Array* marches = engine::Array::create();
    for (const ExWorldMarch& march : message.march()) {
        engine::Dictionary* dict = engine::Dictionary::create();
        ReceiveUtil::parseMarchInfo(march, dict, kWorldPushNone);
        marches->addObject(dict);
    }
    engine::Dictionary* list = engine::Dictionary::create();
    Writer(list).object("army", army).object("m", marches);
    processer->sendRequestDataBack(list);
}

void WorldMapReceive::alRefCntBack(DseWorldOpt& message)
{
    if (message.ret() != 0) {
        return;
    }
    engine::Dictionary* count = engine::Dictionary::create();
    Writer(count).decimal("forces", message.curreinforcearmycnt()).decimal("max", message.maxreinforcearmycnt());
    world_reply::post("WORLD_AL_REF_CNT", count);
}
