// The kingdom list: the player's own kingdom and a few neighbours whose maps the player may look at.

#include "sandbox/Rules.h"

#include "DceRegionLst.pb.h"
#include "DseRegionLst.pb.h"

namespace sandbox {
namespace {

struct Kingdom {
    int32_t id;
    const char* name;
    bool hot;
    int32_t banner;
    const char* king;
    const char* kingAlliance;
    const char* kingAllianceTag;
};

// Kingdom 1 is where every sandbox player lives; the others are there to be looked at.
constexpr Kingdom kKingdoms[] = {
    {1, "Ravenmoor", true, 3, "Aldric", "Iron Wardens", "IW"},
    {2, "Greywater", false, 7, "Maelis", "Silver Oaks", "SO"},
    {3, "Thornvale", false, 12, "", "", ""},
    {4, "Duskmere", true, 5, "Brannoc", "Ember Crows", "EC"},
};

/// When a kingdom opened: a day apart, the first a month before the sandbox's clock.
constexpr int64_t kMonth = 30 * 24 * 3600;
constexpr int64_t kDay = 24 * 3600;

} // namespace

RV_SANDBOX_RULES(kingdoms)
{
    rules.on<DceRegionLst>([](Context& ctx, const DceRegionLst&) {
        DseRegionLst reply;
        int64_t opened = ctx.now() - kMonth;
        for (const Kingdom& kingdom : kKingdoms) {
            ExRegion& region = *reply.add_region();
            region.set_regionid(kingdom.id);
            region.set_regionname(kingdom.name);
            region.set_hot(kingdom.hot);
            region.set_opentm(static_cast<int32_t>(opened));
            region.set_flagid(kingdom.banner);
            region.set_kingname(kingdom.king);
            region.set_kingalnname(kingdom.kingAlliance);
            region.set_kingalnabbrname(kingdom.kingAllianceTag);
            region.set_kingalnicon(kingdom.banner);
            opened += kDay;
        }
        ctx.reply(reply);
    });
}

} // namespace sandbox
