/*
 * Turns one pushed mail into a dictionary and files it. The handler creates the dictionary, puts
 * the total in it, updates the unread counters and lets ReceiveUtil convert the mail; for
 * conversations and alliance mails addNewestLine then adds the keys of the last line. Only the
 * finished dictionary goes to PushPostData, and a briefing list is requested after that for the
 * report kinds that need one.
 */
#include "receive/MailPushReceive.h"

#include "Ext/RVUsualMeths.h"
#include "controller/mail/MailNewManager.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "receive/PushPostData.h"
#include "receive/ReceiveUtil.h"
#include "receive/RecordForms.h"

#include "DseMailPush.pb.h"

#include "engine/base/Dictionary.h"

using record_forms::Writer;

namespace {

/// The wire's types of a conversation and of an alliance mail.
constexpr int32_t kWireConversation = 0;
constexpr int32_t kWireAllianceMail = 1;
/// The client's types of the newest line.
constexpr int32_t kLineToOne = 0;
constexpr int32_t kLineToAll = 1;
constexpr int32_t kLineOfAllianceMail = 10;

/// Grouped reports come with their entries.
bool comesWithEntries(int32_t type)
{
    return type == mail_type::kMonsterGroup || type == mail_type::kGatheringGroup ||
           type == mail_type::kResourceHelpGroup;
}

bool isBriefingType(int32_t type)
{
    return type == MailNewManager::kMonsterBriefing || type == MailNewManager::kGatheringBriefing ||
           type == MailNewManager::kBattleBriefing || type == MailNewManager::kScoutBriefing;
}

// The last element of the content list is taken as the newest line. Its fields are flattened into
// the same dictionary that the converter has filled.
void addNewestLine(const ExMail& mail, engine::Dictionary* dict)
{
    const ExMail4Chat& chat = mail.chatmail();
    // A conversation pushed without lines is filed with the converter's keys alone.
    if (chat.content_size() == 0) {
        return;
    }
    const ExMail4ChatData& line = chat.content(chat.content_size() - 1);
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // Alliance mail keeps this default of 10. For a conversation it is replaced by 1 when the line
    // was sent to all, otherwise by 0.
    int32_t lineType = kLineOfAllianceMail;
    if (mail.type() == kWireConversation) {
        lineType = line.chat().sendtoall() ? kLineToAll : kLineToOne;
    }
    const ExAlliance& alliance = line.aln();
    // The player's own line shows the portrait held in playerInfo; another sender's is looked up
    // from the index in the chat. The key "uid" holds the mail's id, not a player's.
    Writer(dict)
        .decimal("type", lineType)
        .text("pic", line.userid() == player.uid ? player.pic : RVUsualMeths::getPicByIndex(chat.frdpic(), false))
        .decimal("deal", line.hasdone())
        .decimal("subType", line.mail4chattype())
        .decimal("power", line.apply().power())
        .decimal("pos", line.mv().pos())
        .decimal("curMember", alliance.uesrcnt())
        .decimal("maxMember", alliance.maxusercnt())
        .decimal("fightpower", alliance.power())
        .text("learderName", alliance.leadername())
        .text("alliancename", alliance.base().name())
        .decimal("allianceId", alliance.id())
        .text("allianceLang", RVUsualMeths::getLangeuageByFlag(alliance.base().language()))
        .decimal("uid", mail.id())
        .text("toUid", line.userid())
        .text("fromUid", line.userid())
        .text("contents", line.chat().content())
        .decimal("createTime", line.time())
        .text("picVer", "1");
}

} // namespace

void MailPushReceive::handleResponse(DseMailPush& push, int /*index*/)
{
    auto* dict = engine::Dictionary::create();
    Writer(dict).decimal("totalNum", push.total());
    ReceiveUtil::parseMailUnReadCount(push.unread(), true);
    const ExMail mail = push.mail();
    ReceiveUtil::parseMailInfo(mail, dict, comesWithEntries(mail.type()));
    if (mail.type() == kWireConversation || mail.type() == kWireAllianceMail) {
        addNewestLine(mail, dict);
    }
    PushPostData::handleResponse(dict);
    // Asked for after the filing above, with the pushed mail's own type as the list to fetch.
    if (isBriefingType(mail.type())) {
        MailNewManager::getInstance()->requestBriefingList(mail.type(), 0);
    }
}
