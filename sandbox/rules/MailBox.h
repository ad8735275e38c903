#pragma once
// The sandbox's mailbox of a player: the mails as the wire carries them, kept in the player's "mail" feature. Rules
// of other features deliver their reports through `deliverMail`.

#include "sandbox/Context.h"

#include "ExMailData.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox::mail {

/// Wire mail types.
inline constexpr int32_t kConversation = 0;
inline constexpr int32_t kAllianceMail = 1;
inline constexpr int32_t kNotice = 2;
inline constexpr int32_t kMonster = 3;
inline constexpr int32_t kEncamp = 4;
inline constexpr int32_t kGathering = 5;
inline constexpr int32_t kBattle = 6;
inline constexpr int32_t kScout = 7;
inline constexpr int32_t kScouted = 8;
inline constexpr int32_t kTrade = 9;
/// Mails saved before invitations went as conversations still carry this kind.
inline constexpr int32_t kAllianceInvite = 15;
inline constexpr int32_t kSystem = 1000;

/// The operations of the mail request.
namespace op {
inline constexpr int kSendNew = 1;
inline constexpr int kSendReply = 2;
inline constexpr int kListPage = 11;
inline constexpr int kOpen = 12;
inline constexpr int kOpenAlliance = 13;
inline constexpr int kOpenDialog = 14;
inline constexpr int kSharedReport = 15;
inline constexpr int kBriefingList = 16;
inline constexpr int kSave = 21;
inline constexpr int kUnsave = 22;
inline constexpr int kMarkRead = 23;
inline constexpr int kMarkGroupRead = 24;
inline constexpr int kReward = 25;
inline constexpr int kMarkBriefingRead = 26;
inline constexpr int kDelete = 31;
inline constexpr int kDeleteGroup = 32;
} // namespace op

/// The mailbox groups (tabs): conversations, reports, system mails.
inline constexpr int32_t kGroupPersonal = 0;
inline constexpr int32_t kGroupReports = 1;
inline constexpr int32_t kGroupSystem = 2;
inline constexpr int kGroups = 3;

int32_t groupOf(int32_t type);

/// The mails of a player, newest last; read and written through the player's feature state.
std::vector<ExMail> load(const Player& player);
void save(Player& player, const std::vector<ExMail>& mails);

/// A mail id no player holds yet.
int32_t nextId(World& world);

/// The unread counts of the three groups.
std::vector<int32_t> unreadByGroup(const std::vector<ExMail>& mails);

/// Files the mail for the player (a fresh id when it has none) and pushes it to the player's links.
void deliverMail(ServerAccess& server, Player& player, ExMail mail);

/// One combatant of a battle as its report names them: a player (by uid) or a neighbour without an account, with
/// their soldier lines and, for the defender of a city, the trap lines and the turret.
struct ReportFighter {
    std::string uid;
    std::string name;
    int32_t pic = 0;
    int32_t level = 1;
    int32_t pos = 0;
    std::vector<ExFightArmy> army;
    std::vector<ExFightArmy> traps;
    std::optional<ExFightArmy> turret;
};

/// A battle fought: where, of what kind (2 at a player's city), who won, and each side's leader first, then the
/// players who helped, with the two sides' alliances.
struct BattleReport {
    int32_t grid = 0;
    int32_t fromGrid = 0;
    int32_t fightType = 0;
    bool attackersWon = false;
    std::vector<ReportFighter> attackers;
    std::vector<ReportFighter> defenders;
    ExAllianceLite attackAlliance;
    ExAllianceLite defenceAlliance;
};

/// The battle's report as the wire carries it, seen from one side.
ExMail battleMail(const BattleReport& battle, bool attackerSide);
/// Files the battle's report for every player of either side who has an account, each from their side.
void deliverBattleReport(ServerAccess& server, const BattleReport& battle);

} // namespace sandbox::mail
