#pragma once
// One mail of the mailbox: a conversation, a report, an alliance card or a system note, with its battle report part.

#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>

/// Mail types that the record treats specially (the dictionary's "type").
namespace mail_type {
inline constexpr int kPersonal = 0;
inline constexpr int kConversation = 1;
inline constexpr int kSystem = 2;
inline constexpr int kMonsterGroup = 3;
inline constexpr int kOccupation = 4;
inline constexpr int kGatheringGroup = 5;
inline constexpr int kBattle = 6;
inline constexpr int kScout = 7;
inline constexpr int kScouted = 8;
inline constexpr int kResourceHelpGroup = 9;
inline constexpr int kAllianceConversation = 10;
inline constexpr int kAllianceKick = 12;
inline constexpr int kMoveCityInvite = 13;
inline constexpr int kAllianceApply = 14;
inline constexpr int kAllianceInvite = 15;
inline constexpr int kCommanderTraining = 17;
inline constexpr int kAnnouncement = 18;
inline constexpr int kNotice = 19;
inline constexpr int kPalaceExploration = 20;
inline constexpr int kExploration = 22;
inline constexpr int kGmConversation = 26;
inline constexpr int kShared = 27;
inline constexpr int kFormatted = 28;
/// A reward mail whose title is the key "137460".
inline constexpr int kReward = 29;
inline constexpr int kChatRoom = 30;
inline constexpr int kSystemNote = 1000;
} // namespace mail_type

class MailDataInfo : public engine::Creatable<MailDataInfo, engine::Node> {
public:
    MailDataInfo() = default;
    ~MailDataInfo() override;
    MailDataInfo(const MailDataInfo&) = delete;
    MailDataInfo& operator=(const MailDataInfo&) = delete;

    /// Fills the record from a mail dictionary; runs once, right after create.
    void analysis(const engine::Dictionary* dict);
    /// Fills the battle report part from a battle report dictionary.
    void analysisFightMail(const engine::Dictionary* dict);
    /// The time by which mail lists are sorted: a gathering group's newest entry.
    int getCreateTime() const;

    /// The mailbox category of a mail type (4 reports, 3, 2 announcements, 0 conversations, 5 GM, 1 others).
    static int categoryOfType(int type);

    /// The body as shown in the reading window.
    std::string detailText;
    /// The mail id, key of the world state's mail map.
    std::string uid;
    int createTime = 0;
    /// The attached reward; empty when none.
    std::string rewardId;
    std::string pic;
    int picVer = 0;
    /// 0 unread, any other value read.
    int status = 0;
    /// The sender's name as displayed.
    std::string showName;
    std::string modLanguage;
    /// The sender's name as sent.
    std::string fromName;
    std::string fromUid;
    std::string reportUid;
    std::string version;
    /// 1 once the attached reward was taken.
    int rewardStatus = 0;
    /// The mailbox category, derived from the type.
    int listKind = 0;
    std::string title;
    bool listFlag = false;
    int type = 0;
    /// 1 when title, sender name and contents are language keys.
    int itemIdFlag = 0;
    /// 1 when the player saved the mail.
    int save = 0;
    bool pageFlag = false;
    /// A mail that came by a push and went first in its list.
    bool isPushed = false;
    std::string contents;
    int reply = 0;
    int pointType = 0;
    /// The sender's alliance name.
    std::string alliance;
    /// The player's answer to an alliance card; -1 none.
    int deal = 0;
    std::string kickerName;

    // Alliance card.
    std::string cardAllianceName;
    std::string cardLeaderName;
    std::string cardAllianceLang;
    int cardCurMember = 0;
    std::string cardAllianceId;
    std::string cardAllianceIcon;
    int cardFightPower = 0;
    int cardMaxMember = 0;

    // Battle report part.
    SafeObject<engine::Dictionary> atkUser;
    SafeObject<engine::Dictionary> defUser;
    SafeObject<engine::Dictionary> defArmyTotal;
    SafeObject<engine::Dictionary> atkArmyTotal;
    SafeObject<engine::Array> atkHelpReport;
    SafeObject<engine::Array> defHelpReport;
    SafeObject<engine::Dictionary> atkAlliance;
    SafeObject<engine::Dictionary> defAlliance;
    SafeObject<engine::Array> atkHelper;
    SafeObject<engine::Array> defHelper;
    /// `NormalDataInfo` records.
    SafeObject<engine::Array> atkGenerals;
    bool isResourceShieldState = false;
    /// "situation" is 2.
    bool situationFlag = false;
    /// `NormalDataInfo` records.
    SafeObject<engine::Array> defGenerals;
    bool defProtectActivate = false;
    SafeObject<engine::Array> atkWarEffect;
    SafeObject<engine::Array> dfWarEffect;
    SafeObject<engine::Array> reward;
    std::string winner;
    /// The battle's world tile (x, y).
    engine::Vec2 warPointPos;
    SafeObject<engine::Array> atkReport;
    SafeObject<engine::Array> defReport;
    int level = 0;
    SafeObject<engine::Array> defFortLost;
    int atkPowerLost = 0;
    int defPowerLost = 0;
    int battleType = 0;

    // Commander training, scout and occupation reports.
    SafeObject<engine::Array> trainGenerals;
    SafeObject<engine::Array> trainExpAdds;
    SafeObject<engine::Dictionary> detectInfo;
    SafeObject<engine::Dictionary> detectedInfo;
    SafeObject<engine::Array> occupyArms;
    int occupyPointId = 0;

    /// The battle's world point index.
    int pointId = 0;
    SafeObject<engine::Array> defTowerKill;
    SafeObject<engine::Array> atkGenKill;
    SafeObject<engine::Array> defGenKill;

    // Exploration reports.
    SafeObject<engine::Array> exploreResults;
    SafeObject<engine::Array> exploreReward;
    SafeObject<engine::Dictionary> exploreTrap;
    SafeObject<engine::Dictionary> occupyUser;
    int exploredTime = 0;
    int explorePoint = 0;

    /// The experience of a monster group's first entry.
    int firstEntryExp = 0;
    /// The conversation's `MailsChatBoxInfo` messages, oldest first.
    SafeObject<engine::Array> chats;
    int totalNum = 0;
    int unread = 0;
    std::string extraText;

    // Alliance application.
    std::string applicantName;
    std::string applicantPic;
    int applicantPower = 0;
    std::string applicantId;

    /// The mail's full content has arrived.
    bool contentRead = false;
    int extraNumber = 0;
    /// The player who shared the report in chat.
    std::string shareUid;

    // Move-city invitation.
    int moveCityDeal = 0;
    std::string inviteeUid;
    std::string inviterUid;
    std::string inviterName;
    std::string inviteeName;
    std::string moveCityMessage;
    int targetPoint = 0;

    // World-boss report.
    int userKill = 0;
    int allKill = 0;
    int msReport = 0;
    int failTimes = 0;
    int winPercent = 0;
    int killRound = 0;
    int userScore = 0;
    int monsterLevel = 0;
    int like = 0;

    bool openedFromChat = false;
    bool share = false;
    /// The dialogue partner's uid.
    std::string partnerUid;
    SafeObject<engine::Dictionary> worldBossInfo;
    SafeObject<engine::Dictionary> sysDict;
    bool ifwin = false;
    bool ifattack = false;
    /// Unread entries of a grouped mail.
    int groupUnread = 0;
    /// Chosen by the mailbox's select-all.
    bool selected = false;
    /// What the player typed in the conversation window and has not sent yet.
    std::string pendingText;
    /// World time until which sharing the mail is refused; 0 on a new record.
    int64_t nextShareTime = 0;

private:
    void applyTypeTexts(const engine::Dictionary* dict);
    void resetReportMembers();
};
