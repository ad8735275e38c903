#pragma once
// The monster report group of the mailbox with its entries, and the mailbox counters.

#include "model/MailDataInfo.h"

#include "engine/base/Ref.h"

#include <string>

/// One attack on a world monster.
class MailFreakInfo : public engine::Creatable<MailFreakInfo, engine::Node> {
public:
    static constexpr int kKindMonsterReport = 18;
    static constexpr int kKindLoadMore = 3;

    MailFreakInfo() = default;
    ~MailFreakInfo() override;

    void analysis(const engine::Dictionary* dict);

    std::string uid;
    int type = kKindMonsterReport;
    int createTime = 0;
    std::string reportUid;
    /// Reward dictionaries; held after every fill.
    SafeObject<engine::Array> rateReward;
    int monsterCurHp = 0;
    int monsterMaxHp = 0;
    std::string monsterId;
    bool firstKill = false;
    bool killMonster = false;
    bool firstBlood = false;
    int exp = 0;
    int hurt = 0;
    int survived = 0;
    int dead = 0;
    int total = 0;
    int monsterDead = 0;
    int tileX = 0;
    int tileY = 0;
    int posX = 0;
    int posY = 0;
    int powerLost = 0;
    int monsterPowerLost = 0;
    int xy = 0;
    /// 5 first blood, 1 killed, 3 won, 2 lost, 4 otherwise.
    int result = 0;
    int monsterLeft = 0;
    int monsterMax = 0;
};

/// All monster reports shown as one mail.
class MailFreakCellList : public engine::Creatable<MailFreakCellList, MailDataInfo> {
public:
    MailFreakCellList() = default;
    ~MailFreakCellList() override;

    void analysis(const engine::Dictionary* dict);

    /// The latest report of a monster report group; null for any other mail and for an empty group.
    static MailFreakInfo* firstReport(const MailDataInfo* mail);

    /// `MailFreakInfo` entries; a report added later goes first.
    SafeObject<engine::Array> monsterList;
    int totalCount = 0;
};

/// The unread and total counts of the mailbox by category and by page.
class MailsCountSub : public engine::Ref {
public:
    MailsCountSub() = default;
    ~MailsCountSub() override = default;

    /// Zeroes every counter except the three page counters.
    void removeAll();

    int unreadCategory2 = 0;
    int unreadCategory1 = 0;
    int countType24 = 0;
    int countCategory0 = 0;
    int countCategory2 = 0;
    int countCategory1 = 0;
    int unreadCategory0 = 0;
    int unreadCategory3 = 0;
    int countCategory3 = 0;
    int unreadCategory4 = 0;
    int countCategory4 = 0;
    int countCategory5 = 0;
    int unreadCategory5 = 0;
    /// All the player's mails as the server counts them.
    int totalMails = 0;
    int unreadPersonalPage = 0;
    int unreadReportPage = 0;
    int unreadSystemPage = 0;
};
