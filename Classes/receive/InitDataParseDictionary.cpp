// The login dictionary: the snapshot converted into the keyed groups that the intake steps read.
#include "receive/InitDataParse.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/chat/ChatController.h"
#include "controller/guide/InstructController.h"
#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"
#include "receive/TaskReceive.h"

#include "DseInit.pb.h"

#include "engine/base/Array.h"
#include "engine/base/Base64.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using record_forms::Writer;

/// The tutorial's last step: a player who reached it has no step to resume.
constexpr int32_t kGuideEndStep = 3079999;
/// The chat ban marker of the snapshot.
constexpr int32_t kChatBanned = -2;
/// The three-day event is on only when the snapshot carries all of its goals.
constexpr int kThreeDayGoals = 7;
/// The prayer record's daily limit as the login gives it.
constexpr const char* kPrayCountMax = "200";

/// The fixed commander record that carries the talents into the commander step.
struct FixedGeneralValue {
    const char* key;
    int value;
};
// The size is part of the type. A row added without raising it does not compile; a row removed
// without lowering it leaves a last entry with a null key, which the loop in fillLoginDictionary
// would then hand to the writer.
constexpr std::array<FixedGeneralValue, 13> kFixedGeneral = {{{"generalId", 12345},
                                                              {"level", 100},
                                                              {"att", 100},
                                                              {"defence", 100},
                                                              {"exp", 100},
                                                              {"maxExp", 200},
                                                              {"status", 100},
                                                              {"uuid", 100},
                                                              {"maxForces", 100},
                                                              {"pos", 0},
                                                              {"hp", 100},
                                                              {"num", 100},
                                                              {"rank", 100}}};

// The writer is passed by value and still fills the caller's dictionary, which it only points to.
// The caller attaches that dictionary under "user" afterwards.
void fillUser(const DseInit& m, Writer user)
{
    // The picture number goes in twice, through the portrait writer as "pic" and as the plain
    // number in "picType". Note also that "name" and "nickname" come from two different fields of
    // the snapshot.
    user.text("name", m.name())
        .text("nickname", m.username())
        .portrait("pic", m.pic())
        .decimal("registtm", m.registtm())
        .decimal("picType", m.pic())
        .decimal("level", m.level())
        .text("from", m.from())
        .decimal("exp", m.exp())
        .decimal("maxExp", m.expmax())
        .decimal("allianceId", m.allianceid())
        .text("inviCode", m.invicode())
        .decimal("chNameCount", m.chnamecount())
        .decimal("payTotal", record_forms::low32(m.paytotal()))
        .decimal64("serverId", m.region())
        .decimal("officer", m.lord().officeid())
        .decimal("cannonType", m.cannontype());
    engine::Array* opened = engine::Array::create();
    for (int32_t pos : m.openedpos()) {
        opened->addObject(record_forms::decimal(pos));
    }
    user.object("openedPos", opened).text("uid", m.userid()).flag("isfirstJoin", m.alliance().isfirstjoin());
}

/// Sums the first value of each finished research's row over the effect ids that the row names.
void fillResearchEffects(const DseInit& m, engine::Dictionary* effects)
{
    RVConfigAnalyzer* tables = RegionalController::shared()->DBXMLManager();
    for (const ExScience& science : m.science()) {
        if (science.updatetime() != 0) {
            continue; // a research under way adds nothing yet
        }
        // The row key is the sum of id and level: id 1000 at level 3 looks up "1003". Without a
        // table manager the row is null, and a null row leaves both texts below empty instead of
        // being read.
        const engine::Dictionary* row =
            // In 64 bits: a peer's id and level near the limits would overflow a 32-bit sum.
            tables ? tables->getDictByKey(std::to_string(int64_t{science.id()} + science.level())) : nullptr;
        std::vector<std::string> ids;
        std::vector<std::string> values;
        RVUsualMeths::splitStrByTag(row ? row->valueForKey("para1").getString() : "", "|", ids);
        RVUsualMeths::splitStrByTag(row ? row->valueForKey("para2").getString() : "", "|", values);
        // With "5|7" in para1 and "10|20" in para2, effects 5 and 7 both grow by 10, as the first
        // value counts for each id. An id that is not above 0 is skipped.
        for (const std::string& idText : ids) {
            const int effectId = engine::String(idText).intValue();
            if (values.empty()) {
                continue;
            }
            const int value = engine::String(values.front()).intValue();
            if (effectId <= 0) {
                continue;
            }
            const std::string key = std::to_string(effectId);
            // One operand is 64 bits wide, so the addition itself cannot overflow: 2147483000 plus
            // 1000 gives 2147484000, which no longer fits an int and therefore passes through
            // clamp32 before it is stored as text.
            const int64_t sum = effects->valueForKey(key).intValue() + static_cast<int64_t>(value);
            effects->setObject(record_forms::decimal(record_forms::clamp32(sum)), key);
        }
    }
}

// Joins the player's map position, city state and energy with the watchtower entries and the
// marches. The last two are converted by the shared parsers in ReceiveUtil.
engine::Dictionary* makeWorld(const DseInit& m)
{
    engine::Dictionary* world = engine::Dictionary::create();
    // A reference into the snapshot, valid only as long as the message lives; the values are
    // written out before this function returns.
    const ExWPUserCity& city = m.userworld().city();
    Writer(world)
        .decimal("point", m.userworld().gridid())
        .decimal("cityDefValue", city.citydefvalue())
        .decimal("stamina", m.energy().energy())
        .decimal("maxStamina", m.energy().maxenergy())
        .decimal("gridType", m.userworld().pttype())
        .decimal("lastStaminaTime", m.energy().lastenergytime())
        .decimal("lastCityDefTime", city.lastcitydeftime())
        .decimal("ft", city.firetime());
    engine::Array* enemies = engine::Array::create();
    for (const ExWatchtower& entry : m.tower()) {
        engine::Dictionary* enemy = engine::Dictionary::create();
        ReceiveUtil::parseEnemyInfo(entry, enemy);
        enemies->addObject(enemy);
    }
    engine::Array* marches = engine::Array::create();
    for (const ExWorldMarch& march : m.march()) {
        engine::Dictionary* entry = engine::Dictionary::create();
        ReceiveUtil::parseMarchInfo(march, entry, kWorldPushNone);
        marches->addObject(entry);
    }
    // Both arrays are attached even when they are empty, so a reader finds the keys after each
    // login.
    Writer(world).object("enemy", enemies).object("m", marches);
    return world;
}

// Returns one of two shapes: a dictionary with nothing but "open" set to "0", or the full event
// with "open" set to "1". Six or eight goals close the event just as none do, so readers have to
// check "open" before they touch the other keys.
engine::Dictionary* makeThreeDays(const DseInit& m)
{
    engine::Dictionary* threeDays = engine::Dictionary::create();
    if (m.threedays_size() != kThreeDayGoals) {
        Writer(threeDays).text("open", "0");
        return threeDays;
    }
    engine::Array* quests = engine::Array::create();
    for (const ExThreeDays& goal : m.threedays()) {
        record_forms::appendDict(quests)
            .decimal("id", goal.id())
            .flag("finish", goal.finished())
            .decimal64("progress", goal.progress())
            .decimal64("aim", goal.aim())
            .flag("receive", goal.receive());
    }
    engine::Dictionary* reward = engine::Dictionary::create();
    TaskReceive::makeExRewardDic(reward, m.threedaysrd());
    // The end time is taken from the first goal. Index 0 exists here because the count check above
    // lets only a full set of goals through.
    Writer(threeDays)
        .text("open", "1")
        .decimal("endtime", m.threedays(0).endtm())
        .object("quest", quests)
        .object("reward", reward);
    return threeDays;
}

/// The step that the tutorial resumes from: empty when it is over or its row names no next step.
void passGuideStep(const DseInit& m)
{
    std::string step = RV_ITOA_S(m.guidestep());
    // Stored before the checks below can clear the text, so the controller keeps the step as
    // received even when there is nothing to resume. Step 0, for example, is received as "0" and
    // resumed as empty.
    InstructController::share()->setReceivedStep(step);
    // The table is asked last: for step 0 and for the end step the condition is already true, so
    // no row is looked up.
    if (m.guidestep() == 0 || m.guidestep() == kGuideEndStep ||
        RVUsualMeths::getPropValueByPropName(step, "next_step").empty()) {
        step.clear();
    }
    InstructController::share()->setSerVerGuideId(step);
}

// Hands the ban reason to the chat controller when the snapshot carries the ban marker. With
// another marker the controller is not called, so this function does not clear a reason set
// earlier.
void passChatBan(const DseInit& m)
{
    if (m.banchat() != kChatBanned) {
        return;
    }
    // The reason ends at its first NUL, as the decoded buffer is read as C text.
    std::string reason = engine::base64::decode(m.banchatreason()).value_or(std::string());
    // Four decoded bytes "a", "b", NUL, "c" shrink to the two before the NUL, and a text without a
    // NUL keeps its length. A reason that cannot be decoded has become an empty string by now and
    // is still passed on.
    reason.resize(std::strlen(reason.c_str()));
    ChatController::getInstance()->setBanChatReason(reason);
}

} // namespace

// Fills the dictionary group by group, through one writer for the top level and further writers
// for the nested groups. It also has effects outside the dictionary: the tutorial step, the chat
// ban reason and the mail counts go directly to controllers and shared data. Calling it a second
// time therefore does more than build another dictionary.
void InitDataParse::fillLoginDictionary(const DseInit& m, engine::Dictionary& d)
{
    Writer top(&d);
    // Keys and sources do not match by name here: "db_timezone_offset" is filled from srvtime,
    // while the time zone goes under "serverTimezone". The quoted values are fixed and do not
    // depend on the snapshot.
    top.decimal("db_timezone_offset", m.srvtime())
        .text("db_utc_timestamp", "0")
        .text("mail_translation", "0")
        .text("translation", "0")
        .text("gaid", "")
        .decimal("tomorrow", m.tomorrowtime())
        .text("serverStoptime", "0")
        .decimal("serverTimezone", m.timezone());

    passGuideStep(m);

    engine::Dictionary* user = engine::Dictionary::create();
    fillUser(m, Writer(user));
    top.object("user", user);

    passChatBan(m);

    // Attached without fields: the key exists, but none of the player's values are found under it.
    top.object("playerInfo", engine::Dictionary::create());
    engine::Dictionary* vip = engine::Dictionary::create();
    Writer(vip).decimal("score", m.vip().score()).decimal("vipEndTime", m.vip().vipendtime());
    top.object("vip", vip);
    // Id 0 means that the player is in no alliance. The key is then left out altogether, so
    // readers have to test for it instead of expecting an empty group.
    if (m.alliance().aln().id() != 0) {
        engine::Dictionary* alliance = engine::Dictionary::create();
        ReceiveUtil::parseAllianceInfo(m.alliance().aln(), alliance);
        // The rank belongs to the player's membership and not to the alliance record given to the
        // parser, so it is added separately.
        Writer(alliance).decimal("rank", m.alliance().rank());
        top.object("alliance", alliance);
    }
    engine::Dictionary* lord = engine::Dictionary::create();
    Writer(lord).decimal("levelUp", m.levelup()).decimal("pveLevel", m.lord().pvelevel());
    top.object("lord", lord);

    engine::Dictionary* effects = engine::Dictionary::create();
    top.object("effect", effects);
    fillResearchEffects(m, effects);

    // Lists each research of the snapshot, including those under way that the effect sum leaves
    // out. A finished one shows a "cd" of 0.
    engine::Array* scienceStatus = engine::Array::create();
    for (const ExScience& science : m.science()) {
        record_forms::appendDict(scienceStatus)
            .decimal("type", science.id())
            .decimal("cd", science.updatetime())
            .decimal("level", science.level());
    }
    top.object("scienceStatus", scienceStatus);

    top.object("world", makeWorld(m));

    engine::Array* status = engine::Array::create();
    for (const ExState& state : m.state()) {
        // The names cross here: "effNum" takes the state's id, and "stateId" takes its type.
        record_forms::appendDict(status)
            .decimal("effNum", state.id())
            .decimal("effVal", state.val())
            .decimal("stateId", state.type())
            .decimal("startTime", state.starttime())
            .decimal("endTime", state.endtime());
    }
    top.object("status", status);
    engine::Dictionary* pray = engine::Dictionary::create();
    // Only the free count comes from the snapshot; the other three values are fixed.
    Writer(pray)
        .text("prayCount", "0")
        .decimal("prayCountFree", m.freepraycnt())
        .text("freeFromItem", "0")
        .text("prayCountMax", kPrayCountMax);
    top.object("pray", pray);

    ReceiveUtil::parseMailUnReadCount(m.unreadmail(), true);
    // Written to the shared world data directly; no key of the login dictionary carries this
    // total.
    WorldData::shared()->mailCounts.totalMails = m.totalmail();

    engine::Dictionary* config = engine::Dictionary::create();
    for (const ExGameConstantSet& set : m.datacfg()) {
        engine::Dictionary* group = engine::Dictionary::create();
        Writer(group)
            .text("k1", set.k1())
            .text("k2", set.k2())
            .text("k3", set.k3())
            .text("k4", set.k4())
            .text("k5", set.k5())
            .text("k6", set.k6())
            .text("k7", set.k7())
            .text("k8", set.k8())
            .text("k9", set.k9())
            .text("k10", set.k10())
            .text("k11", set.k11())
            .text("k12", set.k12());
        config->setObject(group, set.key());
    }
    // Set after the groups, so it takes the place of a group that has the same key. It is also the
    // one entry that is text and not a dictionary: a speed of 5 gives "1;5".
    config->setObject(engine::String::createWithFormat("%d;%d", 1, m.energy().speed()), "monster_interval");
    top.object("dataConfig", config);

    engine::Dictionary* mine = engine::Dictionary::create();
    // Each of these fields starts at "0" whatever the snapshot holds.
    for (const char* key : {"mineTime", "call", "miner", "level", "exp", "xml_exp", "xml_miner"}) {
        Writer(mine).text(key, "0");
    }
    top.object("mine", mine).object("finishedQueue", engine::Array::create());

    engine::Dictionary* talents = engine::Dictionary::create();
    for (const ExTalent& talent : m.talent()) {
        talents->setObject(record_forms::decimal(talent.level()), std::to_string(talent.id()));
    }
    engine::Dictionary* general = engine::Dictionary::create();
    for (const FixedGeneralValue& value : kFixedGeneral) {
        Writer(general).text(value.key, RV_ITOA(value.value));
    }
    // Two arrays of one element wrap the talents. Talent 12 at level 3 ends up as "3" under key
    // "12" in the first "ability" entry of the first commander, and a reader has to follow that
    // same path.
    Writer(general).object("ability", engine::Array::create({talents}));
    top.object("userGenerals", engine::Array::create({general}));

    // The rows use the same four keys as the entries that ChatBanReceive adds to the block list
    // during play, so a change to the keys has to be made in both places.
    engine::Array* banned = engine::Array::create();
    for (const ExLiteUser& other : m.banuserlist()) {
        record_forms::appendDict(banned)
            .text("uid", other.userid())
            .text("name", other.nickname())
            .decimal("power", other.power())
            .portrait("pic", other.pic());
    }
    top.object("userBanList", banned);

    engine::Array* fort = engine::Array::create();
    for (const ExWall& wall : m.wall()) {
        // An entry with id 0 is left out, so the array can be shorter than the snapshot's list.
        if (wall.id() == 0) {
            continue;
        }
        // "free" is filled from the entry's count and "train" from its build value.
        record_forms::appendDict(fort)
            .decimal("id", wall.id())
            .decimal("level", wall.level())
            .decimal("free", wall.count())
            .decimal("train", wall.build());
    }
    top.object("fort", fort);

    engine::Array* tasks = engine::Array::create();
    for (const ExTaskInfo& task : m.tasks()) {
        engine::Dictionary* entry = engine::Dictionary::create();
        tasks->addObject(entry);
        TaskReceive::makeExTaskInfoDic(entry, task);
    }
    top.object("task", tasks);

    engine::Array* settings = engine::Array::create();
    for (const ExSetting& setting : m.pushsetting()) {
        record_forms::appendDict(settings)
            .decimal("type", setting.id())
            .decimal("status", setting.val())
            .text("audio", "0");
    }
    top.object("pushSetting", settings);

    // Without pictures the key is missing, not an empty array; the offers below follow the same
    // rule.
    if (m.headpiclst_size() > 0) {
        engine::Array* pictures = engine::Array::create();
        for (int32_t picture : m.headpiclst()) {
            pictures->addObject(record_forms::decimal(picture));
        }
        top.object("headpic", pictures);
    }
    if (m.pay_size() > 0) {
        engine::Array* offers = engine::Array::create();
        for (const ExPay& offer : m.pay()) {
            engine::Dictionary* entry = engine::Dictionary::create();
            ReceiveUtil::parsePayData(offer, entry);
            offers->addObject(entry);
        }
        top.object("exchange", offers);
    }
    engine::Dictionary* popup = engine::Dictionary::create();
    // Written even when the snapshot has no popup: unset protobuf numbers read as 0, so both
    // values are then "0".
    Writer(popup).decimal("type", m.popup().type()).decimal("id", m.popup().id());
    top.object("popupinfo", popup).object("threeday", makeThreeDays(m));
}
