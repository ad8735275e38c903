/*
 * Fills one conversation message from a dictionary and gives alliance cards a localized caption in
 * place of their text. Required fields are read first, then optional ones, which keep their
 * present value when the key is missing. The last steps compare the message with the player: the
 * alliance's kingdom may mark a card as answered, and the sender's uid selects the caption. They
 * depend on the fields read before them, so they have to stay at the end.
 */
#include "model/MailsChatBoxInfo.h"

#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Integer.h"

namespace {

/// An alliance id carries its kingdom: kingdom × kKingdomFactor + number.
constexpr int kKingdomFactor = 100000;
/// The prefix of a line sent to all members.
constexpr const char* kToAllPrefixKey = "160501";

/// The caption key of a card, for the player's own card and for another player's, and whether it names the sender.
struct CardCaption {
    int subType;
    const char* ownKey;
    // There is no such mark for another player's card, because that caption is always given the
    // sender's name.
    bool ownWithName;
    const char* otherKey;
};
constexpr CardCaption kCardCaptions[] = {
    {mail_card::kInvitation, "161106", true, "161106"},
    {mail_card::kApplication, "161110", false, "161110"},
    {mail_card::kMoveCity, "161109", true, "161109"},
    {mail_card::kNotice, "230635", true, "161111"},
};

} // namespace

void MailsChatBoxInfo::ananlysis(const engine::Dictionary* dict)
{
    using namespace dict_read;
    RegionalController* texts = RegionalController::shared();

    type = integer(dict, "type");
    // The type has to be known first, since a chat room message takes its sender's uid as its own
    // uid.
    uid = text(dict, type == kKindChatRoom ? "fromUid" : "uid");
    fromUid = text(dict, "fromUid");
    toUid = text(dict, "toUid");
    fromName = text(dict, "fromName");
    contents = text(dict, "contents");
    // Contents were just read afresh, so filling the same record again does not double the prefix.
    if (type == kKindToAll) {
        contents = texts->getLangForKey(kToAllPrefixKey) + contents;
    }
    createTime = integer(dict, "createTime");
    pic = text(dict, "pic");
    picVer = integer(dict, "picVer");

    if (has(dict, "translationMsg")) {
        translationMsg = text(dict, "translationMsg");
    }
    if (has(dict, "originalLang")) {
        originalLang = text(dict, "originalLang");
    }
    sendLocalTime = text(dict, "sendLocalTime");
    if (has(dict, "title")) {
        title = text(dict, "title");
    }
    if (has(dict, "seqId")) {
        seqId = integer(dict, "seqId");
    }
    if (has(dict, "lastUpdateTime")) {
        lastUpdateTime = integer(dict, "lastUpdateTime");
    }
    // Three cases stay apart: a missing key keeps the present value, initially -1, an integer
    // object gives its number, and any other object gives 0.
    if (has(dict, "tipFlag")) {
        // The mail controller writes an integer object; anything else reads as 0.
        const auto* flagObject = dict->objectAs<engine::Integer>("tipFlag");
        tipFlag = flagObject ? flagObject->getValue() : 0;
    }

    subType = integer(dict, "subType");

    struct Optional {
        const char* key;
        int MailsChatBoxInfo::*member;
    };
    // Each row ties a key to the member it fills, so a new optional number needs only a row here.
    // Keys are matched as written, including the lower case in "fightpower".
    static constexpr Optional kNumbers[] = {{"deal", &MailsChatBoxInfo::deal},
                                            {"power", &MailsChatBoxInfo::power},
                                            {"pos", &MailsChatBoxInfo::pos},
                                            {"curMember", &MailsChatBoxInfo::curMember},
                                            {"maxMember", &MailsChatBoxInfo::maxMember},
                                            {"fightpower", &MailsChatBoxInfo::fightPower},
                                            {"allianceId", &MailsChatBoxInfo::allianceId}};
    for (const Optional& optional : kNumbers) {
        if (has(dict, optional.key)) {
            this->*optional.member = integer(dict, optional.key);
        }
    }
    struct OptionalText {
        const char* key;
        std::string MailsChatBoxInfo::*member;
    };
    // These spellings are the lookup keys, so changing one, such as "learderName", would stop it
    // from matching the dictionary.
    static constexpr OptionalText kTexts[] = {{"learderName", &MailsChatBoxInfo::leaderName},
                                              {"alliancename", &MailsChatBoxInfo::allianceName},
                                              {"iconAlliance", &MailsChatBoxInfo::iconAlliance},
                                              {"allianceLang", &MailsChatBoxInfo::allianceLang}};
    for (const OptionalText& optional : kTexts) {
        if (has(dict, optional.key)) {
            this->*optional.member = text(dict, optional.key);
        }
    }

    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // A card from another kingdom counts as answered.
    if (allianceId / kKingdomFactor != player.serverId) {
        deal = 1;
    }

    // A subType outside the table matches no row, so a plain line keeps its contents.
    for (const CardCaption& caption : kCardCaptions) {
        if (caption.subType != subType) {
            continue;
        }
        const bool mine = fromUid == player.uid;
        const char* key = mine ? caption.ownKey : caption.otherKey;
        const bool withName = mine ? caption.ownWithName : true;
        // Replaces the contents read earlier. The player's own application uses "161110" without a
        // name, while the same card from someone else passes fromName to that key.
        contents = withName ? texts->getLangForKey1(key, fromName) : texts->getLangForKey(key);
    }
}

void MailsChatBoxInfo::plusOneChatBox(const engine::Dictionary* /*dict*/) {}
