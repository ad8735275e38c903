#include "model/ChatDataInfo.h"

#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/JXUrlImageCache.h"

#include "engine/io/FileUtils.h"

ChatDataInfo::ChatDataInfo(const engine::Dictionary* dict)
{
    using namespace dict_read;

    sendLocalTime = text(dict, "sendLocalTime");
    senderUid = text(dict, "senderUid");
    type = integer(dict, "type");
    msg = text(dict, "msg");
    time = integer(dict, "time");
    senderPic = text(dict, "senderPic");
    asn = text(dict, "asn");
    vip = text(dict, "vip");
    translationMsg = text(dict, "translationMsg");
    originalLang = text(dict, "originalLang");
    post = integer(dict, "post");
    gmFlag = integer(dict, "gmFlag");
    allianceId = text(dict, "allianceId");

    struct Replacement {
        const char* key;
        std::string ChatDataInfo::*member;
    };
    static constexpr Replacement kReplacements[] = {{"message", &ChatDataInfo::msg},
                                                    {"abbr", &ChatDataInfo::asn},
                                                    {"translate", &ChatDataInfo::translationMsg},
                                                    {"name", &ChatDataInfo::name},
                                                    {"lang", &ChatDataInfo::originalLang}};
    for (const Replacement& replacement : kReplacements) {
        if (has(dict, replacement.key)) {
            this->*replacement.member = text(dict, replacement.key);
        }
    }
    if (has(dict, "seqId")) {
        seqId = integer(dict, "seqId");
    }
    if (has(dict, "lastUpdateTime")) {
        lastUpdateTime = integer(dict, "lastUpdateTime");
    }
    reportUid = text(dict, "reportUid");
    if (post == kPostSharedReport && has(dict, "reportUid")) {
        shareReportUid = reportUid;
    }
    if (senderUid == kSystemSenderUid) {
        name = RegionalController::shared()->getLangForKey(kSystemSenderUid);
    }
    itemId = integer(dict, "itemId");
}

ChatMailInfo* ChatMailInfo::finish(ChatMailInfo* entry)
{
    if (!entry->init()) {
        delete entry;
        return nullptr;
    }
    entry->autorelease();
    return entry;
}

ChatMailInfo* ChatMailInfo::create(ChatDataInfo line, bool flag)
{
    auto* entry = new ChatMailInfo();
    entry->fillFromLine(line, flag);
    return finish(entry);
}

ChatMailInfo* ChatMailInfo::create(const MailDataInfo* mail, const MailsChatBoxInfo* message, bool flag, int channel)
{
    auto* entry = new ChatMailInfo();
    entry->fillFromMail(mail, message, flag, channel);
    return finish(entry);
}

void ChatMailInfo::fillFromLine(const ChatDataInfo& line, bool withFlag)
{
    pic = line.senderPic.empty() || line.senderPic == "0" ? kDefaultPortrait : line.senderPic;
    timeText = RVUsualMeths::timeStampToDHM(line.time);
    time = line.time;
    isMine = line.senderUid == WorldData::shared()->playerInfo.uid;
    flag = withFlag;
    if (line.type == ChatDataInfo::kChannelKingdom) {
        channel = 0;
    } else if (line.type == ChatDataInfo::kChannelAlliance) {
        channel = 1;
    }
    msg = line.msg;
    translationMsg = line.translationMsg;
    name = line.name;
    senderUid = line.senderUid;
    asn = line.asn;
    post = line.post;
    gmFlag = line.gmFlag;
    allianceId = line.allianceId;
    reportUid = line.reportUid;
    shareReportUid = line.shareReportUid;
    originalLang = line.originalLang;
    itemId = line.itemId;
    sendLocalTime = line.sendLocalTime;
    seqId = line.seqId;
    lastUpdateTime = line.lastUpdateTime;
    applyUploadedPortrait();
}

void ChatMailInfo::fillFromMail(const MailDataInfo* mail, const MailsChatBoxInfo* message, bool withFlag,
                                int withChannel)
{
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;

    timeText = RVUsualMeths::timeStampToDHM(message->createTime);
    time = message->createTime;
    isMine = false;
    const bool players = !message->uid.empty() && message->uid == player.uid;

    if (message->type == MailsChatBoxInfo::kKindPersonal || players) {
        isMine = true;
        pic = player.pic;
        picVer = player.picVer;
        name = player.name;
        senderUid = player.uid;
        gmFlag = player.gmFlag;
        allianceId = player.alliance.allianceId;
    } else {
        if (message->type == MailsChatBoxInfo::kKindChatRoom) {
            pic = message->pic;
            picVer = message->picVer;
            senderUid = message->fromUid;
        } else {
            pic = mail->pic;
            picVer = mail->picVer;
            name = mail->fromName;
            senderUid = mail->fromUid;
        }
        gmFlag = 0;
        allianceId = mail->cardAllianceId;
    }
    applyUploadedPortrait();

    const auto* sharedId = mail->detectInfo ? mail->detectInfo->objectAs<engine::String>("id") : nullptr;
    shareReportUid = sharedId ? sharedId->getString() : std::string();
    flag = withFlag;
    msg = message->contents;
    channel = withChannel;
    translationMsg = message->translationMsg;
    post = message->tipFlag == 1 ? kPostTip : 0;
    reportUid = mail->reportUid;
    originalLang = message->originalLang;
    sendLocalTime = message->sendLocalTime;
    seqId = message->seqId;
    lastUpdateTime = message->lastUpdateTime;
}

void ChatMailInfo::applyUploadedPortrait()
{
    if (senderUid.empty() || !RVUsualMeths::isUseSystemPic(picVer)) {
        return;
    }
    uploadedPicUrl = RVUsualMeths::getSystemPicURL(senderUid, picVer);
    if (uploadedPicUrl.empty()) {
        return;
    }
    uploadedPicPath = JXUrlImageCache::shared()->getCachePath(uploadedPicUrl);
    isUploadedPicCached = engine::FileUtils::getInstance().isFileExist(uploadedPicPath);
}
