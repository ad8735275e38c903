#include "receive/AllianceTerritoryBuildReceive.h"

#include "receive/ReceiveUtil.h"

#include "DseAllianceMap.pb.h"

namespace {

/// Codes from here on are no error the player is told of.
constexpr int kFirstSilentCode = 10000;

} // namespace

void AllianceTerritoryBuildReceive::handleResponse(DseAllianceMap& reply, int)
{
    // Success is no error: only a failure's code is shown, a negative one as well. Showing code 0 too would greet
    // every placement the server accepted with an error tip of a code that has no text.
    if (reply.ret() != 0 && reply.ret() < kFirstSilentCode) {
        ReceiveUtil::showErrorMsg("AllianceOptReceice", 0, reply.ret());
    }
}
