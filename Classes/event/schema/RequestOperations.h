// Named operation types of the client requests, one namespace per request family, so that a sender writes
// msg.set_type(BaseOp::Upgrade). A server reply repeats the type of the request it answers, so its reader
// uses the request's namespace too.
#pragma once

#include <cstdint>

/// DceActivityRank.type: the ranked events.
namespace ActivityRankOp {
inline constexpr int32_t List = 1;    // the current events
inline constexpr int32_t Detail = 2;  // one event's detail, with its id
inline constexpr int32_t History = 3; // one event's past runs, with its id
} // namespace ActivityRankOp

/// DceActivityThreeDays.id: the goal whose reward the event window's own buttons claim.
namespace ThreeDaysOp {
inline constexpr int32_t FinalGoal = 1;
} // namespace ThreeDaysOp

/// DceAllianceMap.type: the alliance's territory buildings.
namespace AllianceMapOp {
inline constexpr int32_t PlaceBuilding = 10;
} // namespace AllianceMapOp

/// DceAllianceOpt.type: every alliance operation.
namespace AllianceOp {
inline constexpr int32_t Overview = 1; // the own alliance's record
inline constexpr int32_t ListPage = 2; // a page of the alliance list
inline constexpr int32_t Search = 3;   // alliances by search key
inline constexpr int32_t Members = 4;  // one alliance's details and members
inline constexpr int32_t Events = 5;   // the alliance event log
inline constexpr int32_t Create = 11;
inline constexpr int32_t CheckName = 12;
inline constexpr int32_t CheckAbbreviation = 13;
inline constexpr int32_t Leave = 14;
inline constexpr int32_t Dissolve = 15;
inline constexpr int32_t ChangeSettings = 16; // one group of the alliance's settings
inline constexpr int32_t Expel = 17;
inline constexpr int32_t Join = 21; // join an open alliance, or apply to a closed one
inline constexpr int32_t WithdrawApplication = 22;
inline constexpr int32_t AcceptApplicant = 23;
inline constexpr int32_t RefuseApplicant = 24;
inline constexpr int32_t Applicants = 25;
inline constexpr int32_t Invite = 26;
inline constexpr int32_t AcceptInvitation = 28;
inline constexpr int32_t RefuseInvitation = 29;
inline constexpr int32_t ListPlayers = 31;   // players to invite, appoint or give to, without a key
inline constexpr int32_t SearchPlayers = 32; // the same, by search key
inline constexpr int32_t ChangeRank = 42;    // promote or demote a member
inline constexpr int32_t HandOverLeadership = 43;
inline constexpr int32_t TakeOverLeadership = 44; // replace an absent leader
inline constexpr int32_t InviteToMove = 45;       // invite a member to move their city
inline constexpr int32_t RefuseMoveInvitation = 48;
inline constexpr int32_t HelpList = 51;
inline constexpr int32_t HelpOne = 52;
inline constexpr int32_t HelpAll = 53;
inline constexpr int32_t CommentBanList = 61;
inline constexpr int32_t BanComment = 62;
inline constexpr int32_t LiftCommentBan = 63;
inline constexpr int32_t MayComment = 64; // whether the player may post on a comment board
inline constexpr int32_t PostComment = 65;
inline constexpr int32_t Comments = 66;
inline constexpr int32_t Wars = 71; // the alliance's fights and rallies
inline constexpr int32_t DismissRally = 73;
inline constexpr int32_t RecallFromWar = 74; // send one march of a war's detail list home
inline constexpr int32_t WarRecords = 75;
inline constexpr int32_t Reinforcements = 76;
inline constexpr int32_t SendReinforcementHome = 77;
} // namespace AllianceOp

/// DceBagItemLst.type: which backpack items are asked for.
namespace BagItemOp {
inline constexpr int32_t ExpiredItems = 1; // items whose time limits ran out
} // namespace BagItemOp

/// DceBanUserChat.type: a player's chat lines.
namespace BanChatOp {
inline constexpr int32_t Block = 1;
inline constexpr int32_t Unblock = 2;
} // namespace BanChatOp

/// DceBaseModify.type: every city operation.
namespace BaseOp {
inline constexpr int32_t TrainTroops = 1;       // through a training queue
inline constexpr int32_t TrainTroopsAtOnce = 2; // for gold
inline constexpr int32_t CollectTroops = 4;     // collect trained soldiers
inline constexpr int32_t DismissTroops = 5;
inline constexpr int32_t DismissWounded = 6;
inline constexpr int32_t Build = 11; // place a new building through a build queue
inline constexpr int32_t BuildAtOnce = 12;
inline constexpr int32_t FinishBuilding = 13; // a building whose timer has run out
inline constexpr int32_t Upgrade = 14;        // through a build queue
inline constexpr int32_t UpgradeAtOnce = 15;
inline constexpr int32_t Remove = 16;
inline constexpr int32_t Move = 17;           // move a building to another slot
inline constexpr int32_t UpgradeToLevel = 18; // raise a building by several levels
inline constexpr int32_t CollectProduction = 21;
inline constexpr int32_t BoostProduction = 22; // with an item or with gold
inline constexpr int32_t OpenLand = 23;        // unlock a city land tile
inline constexpr int32_t RentQueue = 24;       // open a second build queue
inline constexpr int32_t AskHelp = 31;         // ask the alliance for help on a queue
inline constexpr int32_t SpeedUpFree = 32;
inline constexpr int32_t SpeedUpWithItem = 33;
inline constexpr int32_t SpeedUpWithGold = 34;
inline constexpr int32_t CancelQueue = 35;
inline constexpr int32_t Research = 41; // through the research queue
inline constexpr int32_t ResearchAtOnce = 42;
inline constexpr int32_t FinishResearch = 43;
inline constexpr int32_t Heal = 51; // through the healing queue
inline constexpr int32_t HealAtOnce = 52;
inline constexpr int32_t FinishHealing = 53;
inline constexpr int32_t BuildTraps = 61; // through a queue
inline constexpr int32_t BuildTrapsAtOnce = 62;
inline constexpr int32_t CollectTraps = 63;
inline constexpr int32_t DismissTraps = 64;
inline constexpr int32_t PrayerState = 71;
inline constexpr int32_t Pray = 72;
inline constexpr int32_t RefreshBuildings = 81; // reload the city's building data
inline constexpr int32_t SaveGuideStep = 82;    // the tutorial step reached
} // namespace BaseOp

/// DceBuy.type: the kind of purchase.
namespace BuyOp {
inline constexpr int32_t ShopGoods = 1;          // goods into the backpack
inline constexpr int32_t ResourceItem = 2;       // a resource item, used at once
inline constexpr int32_t ResourceItemRanged = 3; // the same for the items 200300 to 200339
} // namespace BuyOp

/// DceCharge.type: the recharge-award state, always sent explicitly.
namespace ChargeOp {
inline constexpr int32_t State = 0;
} // namespace ChargeOp

/// DceChat.type and DceChatRecord.type: the chat channel.
namespace ChatOp {
inline constexpr int32_t Kingdom = 0;
inline constexpr int32_t Alliance = 2;
} // namespace ChatOp

/// DceChat.subtype: the kind of line within the channel.
namespace ChatSubtype {
inline constexpr int32_t Kingdom = 0;           // a line typed on the kingdom channel
inline constexpr int32_t Alliance = 2;          // a typed or automatic line on the alliance channel
inline constexpr int32_t KingdomNotice = 3;     // an automatic line on the kingdom channel
inline constexpr int32_t SharedReport = 4;      // a shared battle, monster or scout report
inline constexpr int32_t SharedScoutReport = 5; // a scout report shared from the mail list
} // namespace ChatSubtype

/// DceConscrip.index: the troop levy chosen, by the levy window's tab.
namespace ConscripOp {
inline constexpr int32_t FirstLevy = 1;
inline constexpr int32_t SecondLevy = 2;
} // namespace ConscripOp

/// DceEquipGain.type: the equipment draw and the piece offered for gold.
namespace EquipGainOp {
inline constexpr int32_t State = 0; // the boxes and the offered piece
inline constexpr int32_t Buy = 1;   // buy the offered piece
inline constexpr int32_t Draw = 2;  // draw from a box
} // namespace EquipGainOp

/// DceEquipUp.equipid: the value that makes the request a sale.
namespace EquipUpOp {
inline constexpr int32_t Sell = 0;
} // namespace EquipUpOp

/// DceEquipWear.type.
namespace EquipWearOp {
inline constexpr int32_t Wear = 1;
} // namespace EquipWearOp

/// DceExperiment.type: the challenge mode.
namespace ExperimentOp {
inline constexpr int32_t State = 0;
inline constexpr int32_t EnterStage = 2; // commit a line-up to the current big stage
inline constexpr int32_t Fight = 3;      // commit a line-up to a small-stage fight
inline constexpr int32_t Withdraw = 4;
inline constexpr int32_t SpeedUpWithdrawal = 5;
inline constexpr int32_t BattleReport = 6; // of one small stage
} // namespace ExperimentOp

/// DceGMMail.type: the support mail window.
namespace GMMailOp {
inline constexpr int32_t ListDialogs = 1;
inline constexpr int32_t Send = 2;     // a new support message
inline constexpr int32_t MarkRead = 3; // the client never sends it, but its reply is handled
} // namespace GMMailOp

/// DceMailOpt.type: every mailbox operation.
namespace MailOp {
inline constexpr int32_t SendToPlayer = 1;
inline constexpr int32_t SendToAlliance = 2;
inline constexpr int32_t ListPage = 11; // one page of a mailbox group
inline constexpr int32_t Read = 12;     // open mails in full
inline constexpr int32_t OpenAllianceConversation = 13;
inline constexpr int32_t OpenConversation = 14; // with a player, or a further page of a conversation
inline constexpr int32_t ReadSharedReport = 15; // a report shared in chat
inline constexpr int32_t ListBriefings = 16;    // the reports of one mail type
inline constexpr int32_t Keep = 21;
inline constexpr int32_t Release = 22; // stop keeping a mail
inline constexpr int32_t MarkRead = 23;
inline constexpr int32_t MarkGroupRead = 24;
inline constexpr int32_t CollectReward = 25;
inline constexpr int32_t MarkBriefingsRead = 26;
inline constexpr int32_t Delete = 31;
inline constexpr int32_t DeleteGroup = 32;
} // namespace MailOp

/// DceNpcOpt.type: the city NPC events.
namespace NpcOp {
inline constexpr int32_t ClaimReward = 2;
} // namespace NpcOp

/// DceOLReward.id: the value that asks for the online reward's state instead of claiming it.
namespace OLRewardOp {
inline constexpr int32_t StateQuery = -1;
} // namespace OLRewardOp

/// DcePlayerModify.type: the player operations.
namespace PlayerOp {
inline constexpr int32_t Rename = 1;
inline constexpr int32_t ChangePortrait = 2;
inline constexpr int32_t FirstNaming = 3; // during the tutorial, with a portrait
inline constexpr int32_t CheckName = 4;
inline constexpr int32_t VipDisplay = 5; // turn the VIP display on or off
inline constexpr int32_t CollectLevelUpReward = 21;
inline constexpr int32_t SaveTalentLevel = 31;
inline constexpr int32_t ResetTalentTree = 32;
inline constexpr int32_t ActiveEffects = 41; // the list of active item effects
inline constexpr int32_t PushSwitch = 62;    // one push-notification switch
inline constexpr int32_t CannonModel = 63;
} // namespace PlayerOp

/// DcePopup.type.
namespace PopupOp {
inline constexpr int32_t Shown = 1; // a guide popup has been shown
} // namespace PopupOp

/// DceReward.type: the alliance fortress rewards.
namespace RewardOp {
inline constexpr int32_t State = 0;
inline constexpr int32_t Claim = 1;
} // namespace RewardOp

/// DceSimpleRank.type: the leaderboard.
namespace RankOp {
inline constexpr int32_t AlliancePower = 0;
inline constexpr int32_t AllianceKills = 1;
inline constexpr int32_t PlayerPower = 2;
inline constexpr int32_t PlayerKills = 3;
inline constexpr int32_t PlayerBuildings = 4;
inline constexpr int32_t PlayerLevel = 5;
inline constexpr int32_t PlayerStage = 6;  // challenge-mode progress
inline constexpr int32_t OwnPowerRank = 7; // never asked for, but its reply is handled
} // namespace RankOp

/// DceTroopsReward.type: the troop reward.
namespace TroopsRewardOp {
inline constexpr int32_t State = 0;
inline constexpr int32_t Collect = 1; // the troops that have arrived at the city
} // namespace TroopsRewardOp

/// DceUseItem.type.
namespace UseItemOp {
inline constexpr int32_t Use = 1;
} // namespace UseItemOp

/// DceVersion.type.
namespace VersionOp {
inline constexpr int32_t LoginCheck = 1;  // continues the login chain
inline constexpr int32_t AfterUpdate = 2; // once a resource update has ended
} // namespace VersionOp

/// DceVip.type.
namespace VipOp {
inline constexpr int32_t Data = 0;
inline constexpr int32_t BuyPack = 1; // the pack of one VIP level
} // namespace VipOp

/// DceWeekSign.type: the sign-in event.
namespace WeekSignOp {
inline constexpr int32_t State = 0;
inline constexpr int32_t Claim = 1;
} // namespace WeekSignOp

/// DceWorldOpt.type: every world map operation.
namespace WorldOp {
inline constexpr int32_t Enter = 1;
inline constexpr int32_t Leave = 2;
inline constexpr int32_t LoadArea = 3; // the map area around a tile
inline constexpr int32_t TileDetail = 4;
inline constexpr int32_t RebuildCity = 5; // the player's destroyed city
inline constexpr int32_t SendMarch = 21;
inline constexpr int32_t MarchTroops = 22;      // the troops of one march
inline constexpr int32_t Recall = 23;           // free of charge
inline constexpr int32_t RecallBuyingItem = 24; // with the recall item bought for gold
inline constexpr int32_t RecallWithItem = 25;   // with an owned recall item
inline constexpr int32_t SpeedUpWithItem = 26;  // with an owned item
inline constexpr int32_t ScoutInfo = 27;        // the cost and time of scouting a tile
inline constexpr int32_t RefreshMarches = 28;
inline constexpr int32_t ReinforcementCount = 29; // of a city
inline constexpr int32_t IgnoreMarch = 30;        // an incoming march
inline constexpr int32_t SpeedUpBuyingItem = 31;  // with an item bought for gold
inline constexpr int32_t RelocateWithItem = 41;
inline constexpr int32_t RelocateWithGold = 42;
inline constexpr int32_t CrossRelocateWithItem = 43; // to another kingdom
inline constexpr int32_t CrossRelocateWithGold = 44;
inline constexpr int32_t Favorites = 51;
inline constexpr int32_t AddFavorite = 52;
inline constexpr int32_t DeleteFavorite = 53;
inline constexpr int32_t EditFavorite = 54;
inline constexpr int32_t BuyWallDefence = 61;
inline constexpr int32_t AddWallDefence = 62;
inline constexpr int32_t FindNearest = 72;     // the nearest target of a kind and level
inline constexpr int32_t WarHistory = 82;      // of a fortress or the throne
inline constexpr int32_t KingRecords = 83;     // one page of past kings
inline constexpr int32_t StationedTroops = 84; // the troops at a point
inline constexpr int32_t HandOverThrone = 85;
inline constexpr int32_t KingdomManagement = 86;
inline constexpr int32_t AppointOfficer = 87;
inline constexpr int32_t KingGifts = 88; // the gifts and their records
inline constexpr int32_t GiveKingGift = 89;
inline constexpr int32_t RenameKingdom = 90; // and set its flag
} // namespace WorldOp

/// ExMarchUse.marchType and the march types of the march records: one bit value each.
namespace MarchType {
inline constexpr int32_t Plain = 1; // attack, or help a fortress or the throne
inline constexpr int32_t Scout = 2;
inline constexpr int32_t Trade = 4; // resources to an alliance member
inline constexpr int32_t Rally = 8; // start a rally
inline constexpr int32_t JoinRally = 16;
inline constexpr int32_t Monster = 32;   // attack a monster
inline constexpr int32_t Reinforce = 64; // an alliance member's city
inline constexpr int32_t Gather = 128;   // at a resource tile
inline constexpr int32_t Encamp = 256;   // occupy blank land
} // namespace MarchType

/// ExFavoritePoint.type: the kind of a saved map position.
namespace FavoriteType {
inline constexpr int32_t Place = 1; // what a new favourite starts as
inline constexpr int32_t Friend = 2;
inline constexpr int32_t Target = 3; // an attack target
} // namespace FavoriteType

/// DceWorldPoint.type.
namespace WorldPointOp {
inline constexpr int32_t AlliancePoints = 0;  // the world points of one alliance
inline constexpr int32_t MemberPositions = 1; // the positions of an alliance's members and fortresses
} // namespace WorldPointOp

/// DceWorldPush.type: the world push asked for.
namespace WorldPushOp {
inline constexpr int32_t Watchtower = 31; // the marches heading for the player
} // namespace WorldPushOp
