#pragma once
// One message of a mail conversation, possibly carrying an alliance card.

#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Dictionary;
}

/// The card kinds of a message (its "subType").
namespace mail_card {
inline constexpr int kInvitation = 1;
inline constexpr int kApplication = 2;
inline constexpr int kMoveCity = 3;
inline constexpr int kNotice = 4;
} // namespace mail_card

class MailsChatBoxInfo : public engine::Creatable<MailsChatBoxInfo, engine::Node> {
public:
    /// Message kinds as the producers write them.
    static constexpr int kKindPersonal = 0;
    static constexpr int kKindToAll = 1;
    static constexpr int kKindLoadMore = 3;
    static constexpr int kKindMailOfOtherKind = 10;
    static constexpr int kKindChatRoom = 30;

    MailsChatBoxInfo() = default;
    ~MailsChatBoxInfo() override = default;

    /// Fills the message from one message dictionary.
    void ananlysis(const engine::Dictionary* dict);
    /// Has no effect.
    void plusOneChatBox(const engine::Dictionary* dict);

    std::string uid;
    int createTime = 0;
    int type = 0;
    std::string fromUid;
    std::string toUid;
    std::string fromName;
    std::string contents;
    std::string pic;
    int picVer = 0;
    /// Set by the conversation window.
    bool showTime = true;
    std::string translationMsg;
    std::string originalLang;
    std::string sendLocalTime;
    std::string title;
    int seqId = 0;
    int lastUpdateTime = 0;
    int tipFlag = -1;
    /// True shows the text, false the translated text.
    bool showOriginal = true;
    /// 0 while the card waits for an answer.
    int deal = -1;
    /// 1 to 4 are cards (mail_card), any other value a plain line.
    int subType = -1;
    int power = 0;
    int pos = 0;
    int curMember = 0;
    int maxMember = 0;
    int fightPower = 0;
    std::string leaderName;
    std::string allianceName;
    std::string iconAlliance;
    /// Kingdom × 100000 + number.
    int allianceId = 0;
    std::string allianceLang;
};
