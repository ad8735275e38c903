// The record converters: every shared record that a server message carries is copied into a record dictionary with
// fixed string keys, which handlers, records, controllers and windows read long after the message is gone.
//
// Every converter follows the same rules. Scalars are stored as text objects ("%d", "%lld", "1"/"0" for flags),
// never as numbers, except the item expiry stamps of the reward lists. A field the message does not carry reads as
// its default, so a key is written whether or not its field was present, unless its table gives a condition. A key
// already in the dictionary is replaced; keys the converter does not write stay. The caller makes the dictionary and
// keeps it; a converter keeps nothing after it returns, reports nothing and always completes.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

class ExAlliance;
class ExAlnFightInfo;
class ExAlnReinforceInfo;
class ExArmy;
class ExBuilding;
class ExChatInfo;
class ExLiteUser;
class ExMail;
class ExPay;
class ExQueue;
class ExReward;
class ExWPResMine;
class ExWall;
class ExWatchtower;
class ExWorldMarch;
class ExWorldMarch4Aln;
class ExWorldPoint;

/// The kind of world push that delivered a march: the `type` of the world push message.
enum WorldPushType : int32_t {
    /// Not a push: the login snapshot and the world map replies.
    kWorldPushNone = 0,
    kWorldPushMarch = 1,
    kWorldPushMarchSpeedUp = 2,
    kWorldPushMarchRecall = 3,
    kWorldPushMarchWin = 5,
    kWorldPushMarchLose = 6,
    kWorldPushAllianceMarchSpeedUp = 22,
};

class ReceiveUtil {
public:
    // --- the city and the alliance ---------------------------------------------------------------------------------

    static void parseQueue(const ExQueue& queue, engine::Dictionary* dict);
    static void parseBuildingInfo(const ExBuilding& building, engine::Dictionary* dict);
    static void parseAllianceInfo(const ExAlliance& alliance, engine::Dictionary* dict);
    /// A player who applied to join the alliance.
    static void parsePlayerInfo(const ExLiteUser& user, engine::Dictionary* dict);
    /// A member of the alliance; when the member is the player (by name), also the player's own alliance rank.
    static void parseAllianceMemberInfo(const ExLiteUser& user, engine::Dictionary* dict);
    static void parseArmyInfo(const ExArmy& army, engine::Dictionary* dict);
    /// A trap kind, in the keys of a troop kind.
    static void parseFortInfo(const ExWall& wall, engine::Dictionary* dict);

    // --- the world map ---------------------------------------------------------------------------------------------

    /// The tile dictionary of a world point, with its short keys.
    static void parseCityInfo(const ExWorldPoint& point, engine::Dictionary* dict);
    /// The gathering keys of a resource mine, into whatever dictionary it is given.
    static void parseResInfo(const ExWPResMine& mine, engine::Dictionary* dict);
    static void parseMarchInfo(const ExWorldMarch& march, engine::Dictionary* dict, WorldPushType pushType);
    /// The dictionary form of a march the world store holds; nothing when it holds none of that id.
    static void marchInfo2Dict(const std::string& marchId, engine::Dictionary* dict);
    /// An enemy march on its way to the player's city, as the watchtower reports it.
    static void parseEnemyInfo(const ExWatchtower& entry, engine::Dictionary* dict);
    /// One march of a rally, a war or a reinforcement.
    static void parseYuanJunInfo(const ExWorldMarch4Aln& march, engine::Dictionary* dict);
    /// A reinforcing march with the reinforcing player's name, portrait and power.
    static void parseYuanJunInfo(const ExAlnReinforceInfo& reinforcement, engine::Dictionary* dict);
    /// A war or rally; a fight without an attacker, or without a defender of a player target, leaves the dictionary
    /// as it was.
    static void parseAllianceTeamInfo(const ExAlnFightInfo& fight, engine::Dictionary* dict);

    // --- resources and server errors -------------------------------------------------------------------------------

    /// Wood, food, iron, silver and steel of a resource list of at least six amounts; the gold goes to the HUD.
    static void parseResourceInfo(const google::protobuf::RepeatedField<int64_t>& amounts, engine::Dictionary* dict);
    /// Shows the text of the language key made of the code's digits; the tag and the type change nothing.
    static void showErrorMsg(const std::string& tag, int type, int code);

    // --- mails -----------------------------------------------------------------------------------------------------

    /// The common keys of every mail, and with `fullContents` the typed part of the mail's type; without it, a
    /// recent notice may change the player's kingdom office.
    static void parseMailInfo(const ExMail& mail, engine::Dictionary* dict, bool fullContents);
    /// The unread conversations, reports and system mails of a list of at least three counts.
    static void parseMailUnReadCount(const google::protobuf::RepeatedField<int32_t>& counts, bool notify);
    /// These three lay out an empty "collect" list.
    static void parseResourceCellInfo(const ExMail& mail, engine::Dictionary* dict);
    static void parseHelpCellInfo(const ExMail& mail, engine::Dictionary* dict);
    static void parseMonsterCellInfo(const ExMail& mail, engine::Dictionary* dict);

    // --- rewards, chat and the store -------------------------------------------------------------------------------

    /// Appends the entries of a reward: items, gold, experience, then the resources; item counts with what the
    /// player holds.
    static void parseRewardInfo(const ExReward& reward, engine::Array* list);
    /// The same with experience before gold, and the reward's own item counts.
    static void parseRewardInfoEx(const ExReward& reward, engine::Array* list);
    static void parseChatInfo(const ExChatInfo& line, engine::Dictionary* dict);
    static void parsePayData(const ExPay& offer, engine::Dictionary* dict);

private:
    static void parseChatMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseScoutMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseScoutedMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseEncampMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseResourceMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseTradeMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseSystemMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseBattleMail(const ExMail& mail, engine::Dictionary* dict);
    static void parseMonsterMail(const ExMail& mail, engine::Dictionary* dict);
};
