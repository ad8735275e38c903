// What the report reading window reads from a mail record, also used by the mailbox rows: the side and result of a
// battle report, the player's army in it, and the name of a scouted player.
#pragma once

#include <string>

class MailDataInfo;

namespace engine {
class Dictionary;
}

class MailContentWindow {
public:
    /// Whether the player attacked in the battle report.
    static bool getsIfAttackFromFightingMail(const MailDataInfo* mail);
    /// Whether the player won the battle report.
    static bool getsIfWinFromFightingMail(const MailDataInfo* mail);
    /// "leftcnt" + "hurt" + "dead" of the player's army totals; missing values count 0.
    static int64_t getsArmyCountFromFightingMail(const MailDataInfo* mail);
    /// "(tag)name" of a scout dictionary, or "the lord" text with its count when it names nobody.
    static std::string getsPlayerNameFromDetectedDict(engine::Dictionary* dict);
};
