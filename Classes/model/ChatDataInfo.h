#pragma once
// A line of kingdom or alliance chat, and the chat-style entry that shows a chat line or a mail message.

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Dictionary;
}
class MailDataInfo;
class MailsChatBoxInfo;

/// The sender uid of the system's own lines, whose name is a language key.
inline constexpr const char* kSystemSenderUid = "3000002";
/// The portrait of a sender who has none.
inline constexpr const char* kDefaultPortrait = "portrait044";

class ChatDataInfo {
public:
    /// The channel types of a line.
    static constexpr int kChannelKingdom = 0;
    static constexpr int kChannelAlliance = 2;
    /// The post values of a line.
    static constexpr int kPostSharedReport = 5;
    static constexpr int kPostNotice = 6;

    ChatDataInfo() = default;
    explicit ChatDataInfo(const engine::Dictionary* dict);

    std::string name;
    std::string senderUid;
    int type = 0;
    std::string msg;
    int time = 0;
    std::string senderPic;
    std::string asn;
    std::string vip;
    std::string translationMsg;
    std::string originalLang;
    int post = 0;
    int gmFlag = 0;
    std::string allianceId;
    int itemId = 0;
    std::string sendLocalTime;
    int seqId = 0;
    int lastUpdateTime = 0;
    std::string reportUid;
    std::string shareReportUid;
};

class ChatMailInfo : public engine::Node {
public:
    /// The post value of a mail message whose tip flag is 1.
    static constexpr int kPostTip = 100;

    ChatMailInfo() = default;
    ~ChatMailInfo() override = default;

    /// The chat-line form.
    static ChatMailInfo* create(ChatDataInfo line, bool flag);
    /// The mail form: one message of a mail conversation.
    static ChatMailInfo* create(const MailDataInfo* mail, const MailsChatBoxInfo* message, bool flag, int channel);

    bool flag = true;
    int channel = -1;
    std::string msg;
    std::string translationMsg;
    std::string timeText;
    int time = 0;
    std::string name;
    std::string pic;
    int picVer = 0;
    std::string uploadedPicUrl;
    std::string uploadedPicPath;
    bool isUploadedPicCached = false;
    bool isMine = false;
    std::string senderUid;
    std::string asn;
    int post = -1;
    int gmFlag = 0;
    std::string allianceId;
    std::string reportUid;
    std::string shareReportUid;
    std::string originalLang;
    int itemId = -1;
    std::string sendLocalTime;
    int seqId = 0;
    int lastUpdateTime = 0;

private:
    void fillFromLine(const ChatDataInfo& line, bool withFlag);
    void fillFromMail(const MailDataInfo* mail, const MailsChatBoxInfo* message, bool withFlag, int withChannel);
    void applyUploadedPortrait();
    static ChatMailInfo* finish(ChatMailInfo* entry);
};
