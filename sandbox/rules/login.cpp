// The login chain after the authentication line: the version check, then the login snapshot and the lists that the
// snapshot does not hold (resources, queues, buildings, troops, backpack, equipment), pushed right after it.

#include "sandbox/Rules.h"
#include "sandbox/Starts.h"
#include "sandbox/rules/Buildings.h"
#include "sandbox/rules/PlayerPushes.h"

#include "DceInit.pb.h"
#include "DceVersion.pb.h"
#include "DseBuilding.pb.h"
#include "DseInit.pb.h"
#include "DseVersion.pb.h"
#include "RequestOperations.h"
#include "ServerOperations.h"

namespace sandbox {
namespace {

constexpr int64_t kDay = 86400;
constexpr int32_t kServerTimezone = 0;
constexpr const char* kServerVersion = "1.0.0";
constexpr int kMailGroups = 3;

void fillConstantSet(ExGameConstantSet& out, const ConstantSet& set, int32_t id)
{
    using Setter = void (ExGameConstantSet::*)(const std::string&);
    static constexpr std::array<Setter, kConstantValues> kSetters = {
        &ExGameConstantSet::set_k1,  &ExGameConstantSet::set_k2,  &ExGameConstantSet::set_k3,
        &ExGameConstantSet::set_k4,  &ExGameConstantSet::set_k5,  &ExGameConstantSet::set_k6,
        &ExGameConstantSet::set_k7,  &ExGameConstantSet::set_k8,  &ExGameConstantSet::set_k9,
        &ExGameConstantSet::set_k10, &ExGameConstantSet::set_k11, &ExGameConstantSet::set_k12};
    out.set_id(id);
    out.set_key(set.key);
    for (int i = 0; i < kConstantValues; ++i) {
        (out.*kSetters.at(i))(set.values.at(i));
    }
}

DseInit snapshot(Context& ctx, const Player& p)
{
    const int64_t now = ctx.now();
    DseInit s;
    s.set_srvtime(static_cast<int32_t>(now));
    s.set_userid(p.uid);
    s.set_openid(p.openId);
    s.set_username(p.openId);
    s.set_name(p.name);
    s.set_pic(p.pic);
    s.set_level(p.level);
    s.set_allianceid(0);
    s.set_region(p.region);
    s.set_registtm(p.registTime);
    s.set_logontm(static_cast<int32_t>(now));
    s.set_tomorrowtime(static_cast<int32_t>((now / kDay + 1) * kDay - kServerTimezone * 3600));
    s.set_timezone(kServerTimezone);
    s.set_paytotal(0);
    s.set_guidestep(p.guideStep);
    for (int i = 0; i < kMailGroups; ++i) {
        s.add_unreadmail(0);
    }
    s.set_totalmail(0);
    for (int32_t pos : p.openedPos) {
        s.add_openedpos(pos);
    }
    s.set_levelup(p.levelUp);
    s.set_exp(p.exp);
    s.set_expmax(experienceForLevel(ctx.tables(), p.level));
    s.mutable_vip()->set_score(p.vipScore);
    s.mutable_lord()->set_pvelevel(1);
    s.mutable_userworld()->set_gridid(p.cityGrid);
    s.mutable_energy()->set_energy(p.stamina);
    s.mutable_energy()->set_maxenergy(p.maxStamina);
    s.mutable_energy()->set_lastenergytime(p.lastStaminaTime);
    s.mutable_energy()->set_speed(1);
    int32_t id = 1;
    for (const ConstantSet& set : ctx.constants().sets()) {
        fillConstantSet(*s.add_datacfg(), set, id++);
    }
    for (const auto& part : ctx.rules().snapshotParts()) {
        part(p, ctx.info(), s);
    }
    for (const auto& fill : ctx.rules().snapshotFills()) {
        fill(ctx, p, s);
    }
    return s;
}

void pushBuildings(Context& ctx)
{
    DseBuilding list;
    for (const Building& b : ctx.player().buildings) {
        ExBuilding& e = *list.add_building();
        e.set_id(b.id());
        e.set_type(b.type);
        e.set_level(b.level);
        e.set_pos(b.pos);
        e.set_optype(buildings::opTypeOf(ctx.player(), b));
        e.set_store(b.store);
        e.set_updatetime(b.updateTime);
        e.set_producerestime(b.produceTime);
    }
    ctx.push(list);
}

} // namespace

RV_SANDBOX_RULES(login)
{
    // The version check answers the login check only. The report after a resource update goes unanswered: every
    // version reply makes the client ask for the snapshot again.
    // A test or an operator may demand a new app: World::features["version"] = {"updateType": 1 or 2,
    // "downloadUrl": ...}, and a resource update with "resourceVersion" (served under /packages); none offers
    // nothing.
    rules.on<DceVersion>(VersionOp::LoginCheck, [](Context& ctx, const DceVersion&) {
        const auto found = ctx.world().features.find("version");
        const nlohmann::json version =
            found != ctx.world().features.end() && found->second.is_object() ? found->second : nlohmann::json::object();
        DseVersion reply;
        reply.set_downloadurl(version.value("downloadUrl", std::string()));
        reply.set_zipurl(ctx.info().httpUrl() + "/packages");
        reply.set_xmlversioncode(version.value("resourceVersion", std::string()));
        reply.set_updatetype(version.value("updateType", 0));
        reply.set_srvversion(kServerVersion);
        ctx.reply(reply);
    });
    rules.on<DceVersion>(VersionOp::AfterUpdate, [](Context& ctx, const DceVersion& req) {
        ctx.log("player " + ctx.uid() + " runs resource version " + req.cltversion());
    });

    rules.on<DceInit>([](Context& ctx, const DceInit&) {
        ctx.reply(snapshot(ctx, ctx.player()));
        for (const auto& step : ctx.rules().afterSnapshotSteps()) {
            step(ctx);
        }
    });

    // Pushed in this order right after the snapshot, which holds none of them.
    rules.afterSnapshot(pushes::resources);
    rules.afterSnapshot(pushes::queues);
    rules.afterSnapshot(pushBuildings);
    rules.afterSnapshot(pushes::troops);
    rules.afterSnapshot(pushes::bag);
    rules.afterSnapshot(pushes::equipment);
}

} // namespace sandbox
