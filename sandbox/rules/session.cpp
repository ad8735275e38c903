// Keeping a link alive and ending it.

#include "sandbox/Rules.h"

#include "DceHeartbeat.pb.h"
#include "DceLogout.pb.h"
#include "DseHeartbeat.pb.h"
#include "DseLogout.pb.h"

namespace sandbox {

RV_SANDBOX_RULES(session)
{
    // Only this reply puts the client's reply time-out off.
    rules.on<DceHeartbeat>([](Context& ctx, const DceHeartbeat&) {
        DseHeartbeat reply;
        reply.set_time(std::to_string(ctx.now()));
        ctx.reply(reply);
    });

    // The acknowledgement resets the client's session; the client closes the link itself.
    rules.on<DceLogout>([](Context& ctx, const DceLogout&) {
        ctx.log("player " + ctx.uid() + " logged out");
        ctx.changed();
        ctx.reply(DseLogout{});
    });
}

} // namespace sandbox
