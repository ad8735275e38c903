/*
 * Expands the same two row lists three times, each time under a different meaning of the row
 * macros: once into an array checked at compile time, once into a switch from id to type name,
 * once into a switch from id to new message. A row added to a list therefore reaches all three
 * without further edits here. The generated headers must be included for every listed type,
 * because creating a message needs the complete class and not just a forward declaration. No state
 * is kept, so the lookups can be called in any order.
 */
#include "MessageTable.h"

#include <algorithm>
#include <array>

// Requests.
#include "DceActivityRank.pb.h"
#include "DceActivityThreeDays.pb.h"
#include "DceAdvise.pb.h"
#include "DceAllianceMap.pb.h"
#include "DceAllianceOpt.pb.h"
#include "DceBagItemLst.pb.h"
#include "DceBanUserChat.pb.h"
#include "DceBaseModify.pb.h"
#include "DceBuy.pb.h"
#include "DceCharge.pb.h"
#include "DceChat.pb.h"
#include "DceChatRecord.pb.h"
#include "DceConscrip.pb.h"
#include "DceEffect.pb.h"
#include "DceEquipGain.pb.h"
#include "DceEquipUp.pb.h"
#include "DceEquipWear.pb.h"
#include "DceExperiment.pb.h"
#include "DceGMMail.pb.h"
#include "DceGetUserInfo.pb.h"
#include "DceHeartbeat.pb.h"
#include "DceInit.pb.h"
#include "DceLogout.pb.h"
#include "DceMailOpt.pb.h"
#include "DceNotice.pb.h"
#include "DceNpcOpt.pb.h"
#include "DceOLReward.pb.h"
#include "DceOperation.pb.h"
#include "DcePlayerModify.pb.h"
#include "DcePopup.pb.h"
#include "DcePower.pb.h"
#include "DceQueue.pb.h"
#include "DceRegionLst.pb.h"
#include "DceReward.pb.h"
#include "DceScienceLst.pb.h"
#include "DceSimpleRank.pb.h"
#include "DceSynUserData.pb.h"
#include "DceTaskReward.pb.h"
#include "DceTroopsReward.pb.h"
#include "DceUseItem.pb.h"
#include "DceVersion.pb.h"
#include "DceVip.pb.h"
#include "DceWeekSign.pb.h"
#include "DceWorldOpt.pb.h"
#include "DceWorldPoint.pb.h"
#include "DceWorldPush.pb.h"

// Server messages.
#include "DseActivityRank.pb.h"
#include "DseActivityThreeDays.pb.h"
#include "DseAdvise.pb.h"
#include "DseAdvisePrompt.pb.h"
#include "DseAllianceMap.pb.h"
#include "DseAllianceOpt.pb.h"
#include "DseAlliancePush.pb.h"
#include "DseArmyList.pb.h"
#include "DseAuthState.pb.h"
#include "DseBagItemLst.pb.h"
#include "DseBanUserChat.pb.h"
#include "DseBaseModify.pb.h"
#include "DseBuilding.pb.h"
#include "DseBuy.pb.h"
#include "DseCharge.pb.h"
#include "DseChat.pb.h"
#include "DseChatReord.pb.h"
#include "DseConscrip.pb.h"
#include "DseEffect.pb.h"
#include "DseEquip.pb.h"
#include "DseEquipGain.pb.h"
#include "DseEquipUp.pb.h"
#include "DseEquipWear.pb.h"
#include "DseExceptionPush.pb.h"
#include "DseExperiment.pb.h"
#include "DseGMMail.pb.h"
#include "DseGetUserInfo.pb.h"
#include "DseHeartbeat.pb.h"
#include "DseInit.pb.h"
#include "DseLoad.pb.h"
#include "DseLogout.pb.h"
#include "DseMailOpt.pb.h"
#include "DseMailPush.pb.h"
#include "DseNotice.pb.h"
#include "DseNpcOpt.pb.h"
#include "DseOLReward.pb.h"
#include "DseOperation.pb.h"
#include "DsePayPush.pb.h"
#include "DsePlayerModify.pb.h"
#include "DsePlayerPush.pb.h"
#include "DsePopup.pb.h"
#include "DsePower.pb.h"
#include "DsePushChat.pb.h"
#include "DseQueue.pb.h"
#include "DseRegionLst.pb.h"
#include "DseReward.pb.h"
#include "DseScienceLst.pb.h"
#include "DseSimpleRank.pb.h"
#include "DseSynUserData.pb.h"
#include "DseTaskPush.pb.h"
#include "DseTaskReward.pb.h"
#include "DseTroopsReward.pb.h"
#include "DseUseItem.pb.h"
#include "DseUserData.pb.h"
#include "DseVersion.pb.h"
#include "DseVip.pb.h"
#include "DseWeekSign.pb.h"
#include "DseWorldOpt.pb.h"
#include "DseWorldPoint.pb.h"
#include "DseWorldPush.pb.h"

namespace {

// Exists only for the range check; the lookups below never read it.
struct Row {
    // Filled inside braces, so an id constant above 65535 is a narrowing error instead of wrapping
    // to a small id.
    uint16_t id = 0;
    bool request = false;
};

// The type name is dropped here; which macro a row uses decides the range it is held to.
#define RV_REQUEST(id, Type) Row{id, true},
#define RV_SERVER(id, Type) Row{id, false},
constexpr Row kRows[] = {
#include "RequestTable.inc"
#include "ServerTable.inc"
};
#undef RV_REQUEST
#undef RV_SERVER

// Being consteval, it runs only in the compiler and costs nothing at start-up.
consteval bool rowsInRange()
{
    return std::ranges::all_of(kRows, [](const Row& row) {
        // A request row with id 1075 passes and 1076 fails; 600 fails as a request too, although
        // it is a valid server id.
        return row.request ? row.id >= kFirstRequestId && row.id <= kLastRequestId
                           : row.id >= kFirstServerId && row.id <= kLastServerId;
    });
}
static_assert(rowsInRange(), "a table row lies outside its id range");

} // namespace

// An id listed twice is a duplicate case below and does not compile.
const char* messageName(uint16_t id)
{
    // The name is a string literal, so the pointer stays valid for the whole run and must not be
    // freed.
    switch (id) {
#define RV_REQUEST(id, Type)                                                                                           \
    case id:                                                                                                           \
        return #Type;
// Both lists become cases of one switch, so an id shared by a request and a server message also
// clashes.
#define RV_SERVER(id, Type) RV_REQUEST(id, Type)
#include "RequestTable.inc"
#include "ServerTable.inc"
#undef RV_REQUEST
#undef RV_SERVER
    default:
        return nullptr;
    }
}

// Each call allocates a separate object that the caller owns; it is destroyed through the virtual
// destructor of the base class.
std::unique_ptr<google::protobuf::Message> newMessageForId(uint16_t id)
{
    switch (id) {
#define RV_REQUEST(id, Type)                                                                                           \
    case id:                                                                                                           \
        return std::make_unique<Type>();
#define RV_SERVER(id, Type) RV_REQUEST(id, Type)
#include "RequestTable.inc"
#include "ServerTable.inc"
#undef RV_REQUEST
#undef RV_SERVER
    // Also reached by 511 and 576, which the connection registers but the range check keeps out of
    // the table, so callers must test for null.
    default:
        return nullptr;
    }
}
