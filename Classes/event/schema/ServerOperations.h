#pragma once

#include <cstdint>

// Selector values that only the server's messages carry: pushes, and reply kinds that no request asks for.
// A reply that repeats its request's type uses the request's constants (RequestOperations.h); a reply kind that
// no request asks for joins the request's namespace here.

/// `DseAuthState.type`: why the authentication line was refused.
namespace AuthRefusal {
inline constexpr int32_t Refused = 1;
inline constexpr int32_t TimedBar = 2; ///< barred for `leftMin` more minutes, or for `reason`
} // namespace AuthRefusal

/// `DseAlliancePush.type`: what changed about the player's alliance.
namespace AlliancePushOp {
inline constexpr int32_t Joined = 1;
inline constexpr int32_t MembershipEnded = 2;
inline constexpr int32_t Dissolved = 3;
inline constexpr int32_t AllianceChanged = 4;
inline constexpr int32_t RefetchMembers = 5; ///< the member and applicant lists are to be asked for again
inline constexpr int32_t HelpAsked = 11;     ///< a member asks for help
inline constexpr int32_t HelpReceived = 12;  ///< the player's own request received help
inline constexpr int32_t LeaderChanged = 21;
} // namespace AlliancePushOp

/// `DseAllianceOpt.type` values that answer no alliance request; the others are the request's.
namespace AllianceOp {
inline constexpr int32_t HelpReward = 1001; ///< the reward for helping alliance members
} // namespace AllianceOp

/// `DseBagItemLst.type` values that answer no backpack request; the others are the request's.
namespace BagItemOp {
inline constexpr int32_t WholeBag = 0;
} // namespace BagItemOp

/// `DseEquip.type`: the message answers no request.
namespace EquipListOp {
inline constexpr int32_t WholeList = 0;
} // namespace EquipListOp

/// `DseExceptionPush.type`: how the session ends for the player; other values end it without a panel.
namespace ExceptionPushOp {
inline constexpr int32_t BackToLogin = 1;
inline constexpr int32_t QuitGame = 2;
} // namespace ExceptionPushOp

/// `DseNpcOpt.type` of the unasked list; every other value is the answer to an NPC event request.
namespace NpcOp {
inline constexpr int32_t OpenEvents = 1;
} // namespace NpcOp

/// `ExOperItem.type`: the kinds of operations event that open a window; every other kind is only shown.
namespace OperationEventType {
inline constexpr int32_t SignIn = 1;
inline constexpr int32_t Recharge = 2;
inline constexpr int32_t FirstSignInRange = 500; ///< 500 to 10000, both included, are sign-in events too
inline constexpr int32_t LastSignInRange = 10000;
} // namespace OperationEventType

/// `DsePayPush.type`: every value but PurchaseCredited is an update of the offers alone.
namespace PayPushOp {
inline constexpr int32_t OffersUpdated = 1;
inline constexpr int32_t PurchaseCredited = 2;
} // namespace PayPushOp

/// `DseSynUserData.type`: the two forms of the resync; other values are ignored.
namespace SynUserDataOp {
inline constexpr int32_t Reply = 1;
inline constexpr int32_t Push = 2;
} // namespace SynUserDataOp

/// `DseWorldPush.type`: events on the world map. The watchtower report (31) is asked for, so its constant is the
/// request's.
namespace WorldPushOp {
inline constexpr int32_t NewMarch = 1; ///< marches that started or changed
inline constexpr int32_t MarchSpedUp = 2;
inline constexpr int32_t MarchRecalled = 3;
inline constexpr int32_t MarchWon = 5;
inline constexpr int32_t MarchLost = 6;
inline constexpr int32_t AllianceMarchSpedUp = 22;
inline constexpr int32_t AllianceFightCount = 23;
inline constexpr int32_t CityMoved = 41;
inline constexpr int32_t CityProtectionChanged = 42;
inline constexpr int32_t CityDestroyed = 43;
inline constexpr int32_t MineSpeedChanged = 55; ///< a new gathering speed at a resource mine
inline constexpr int32_t StaminaChanged = 61;
} // namespace WorldPushOp
