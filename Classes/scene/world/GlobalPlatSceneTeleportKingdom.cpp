// Going back to the home kingdom's map while the player fights in another kingdom.
#include "scene/world/GlobalPlatScene.h"

#include "controller/guide/InstructController.h"
#include "controller/quest/QuestNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/Clock.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
/// The tutorial steps during which an area request carries the guide's step.
constexpr std::array<std::string_view, 4> kGuideSteps = {"3070311", "3070312", "3070460", "3070470"};
constexpr int32_t kGuideStep = 3070470;
} // namespace

// Returns true whenever the player's own kingdom (`source`) differs from the one being viewed,
// even if no request goes out because the scene, the uid or `moveWorldCamera` is missing. False
// means there is nothing to go back to: a negative source, no viewed server, or both the same.
bool GlobalPlatScene::requestSourceKingdom()
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    const int32_t source = player.crossFightSrcServerId;
    if (source < 0 || player.viewServerId == 0 || player.viewServerId == source) {
        return false;
    }
    InstructController* guide = InstructController::share();
    if (!instance() || player.uid.empty() || !guide->moveWorldCamera) {
        return true;
    }
    // The stamp is stored before the request is filled, so the member and the message carry the
    // same value.
    lastRequestStamp = static_cast<int32_t>(engine::Clock::get().wallSeconds());
    QuestNewManager::getInstance()->resetMissionTileIndex();
    DceWorldOpt request;
    request.set_type(WorldOp::LoadArea);
    request.set_gridid(player.homeGridId);
    request.set_timestamp(lastRequestStamp);
    const std::string step = guide->getCurrentInstructId();
    // Whichever of the four steps matches, the number sent is the same: at "3070311" the request
    // still carries 3070470. At other steps the guide field stays unset.
    if (std::find(kGuideSteps.begin(), kGuideSteps.end(), step) != kGuideSteps.end()) {
        request.set_guide(kGuideStep);
    }
    request.set_serverid(source);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    return true;
}
