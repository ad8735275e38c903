// Chat rooms: group conversations shown as conversation mails of type 30 under their room key. The game has no
// room service, so the operations that would talk to one do nothing; the reader of room messages and the filing of
// a message as a conversation line stand ready for one.
#include "controller/mail/PostController.h"

#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"
#include "model/WorldData.h"

#include "engine/base/Integer.h"
#include "engine/base/Json.h"
#include "engine/base/String.h"

#include <cmath>
#include <string_view>

using namespace post_parts;

namespace {

/// Room message types whose "msg" is a text rather than a member list.
constexpr int kRoomText = 4;
constexpr int kRoomRenamed = 5;
constexpr int kRoomInvited = 0;
constexpr int kRoomJoined = 1;
constexpr int kRoomRemoved = 2;
constexpr int kRoomLeft = 3;
// Stands for a missing type. It matches no case when the line is worded, so such a message gets an
// empty text. It also serves as the picVer of a member that has none.
constexpr int kNoType = -1;
constexpr int kConversationCategory = 0;
/// The player's own name in room lines.
constexpr const char* kYouKey = "105347";

void setText(engine::Dictionary* dict, std::string_view key, const std::string& value)
{
    dict->setObject(engine::String::create(value), key);
}

bool hasText(const engine::Dictionary* dict, std::string_view key)
{
    // The cast makes this false for a missing key and also for a value that is not a text object,
    // such as a number.
    return dict && dynamic_cast<engine::String*>(dict->objectForKey(key)) != nullptr;
}

bool isTextType(int type)
{
    return type == kRoomText || type == kRoomRenamed;
}

/// The body's type: a number object, or a number written as text (always text when `asText`).
int bodyType(const engine::Dictionary* body, bool asText)
{
    // A number object 4 gives 4, but kNoType when asText is set; the text "4" gives 4 either way.
    // A null body gives kNoType too.
    engine::Ref* value = body ? body->objectForKey("type") : nullptr;
    if (const auto* number = dynamic_cast<engine::Integer*>(value); number && !asText) {
        return number->getValue();
    }
    if (const auto* text = dynamic_cast<engine::String*>(value)) {
        return static_cast<int>(engine::String::toLong(text->getString()));
    }
    return kNoType;
}

engine::Array* linesOf(MailDataInfo* mail)
{
    // The list is made on first use, so callers can add a line without a check of their own. The
    // mail itself must not be null.
    if (!mail->chats) {
        mail->chats = engine::Array::create();
    }
    return mail->chats.getObject();
}

} // namespace

engine::Dictionary* PostController::parseTalkingRoomJsonMsg(const engine::Json& envelope, const engine::Json& body)
{
    // Builds the dictionary shape that parseTalkingRoomDic reads. The type is stored as a number
    // object, which bodyType accepts only when fromStream is false.
    auto* bodyDict = engine::Dictionary::create();
    const int type = body.has("type") ? static_cast<int>(body.getInt("type", kNoType)) : kNoType;
    bodyDict->setObject(engine::Integer::create(type), "type");
    if (isTextType(type)) {
        setText(bodyDict, "msg", body.getString("msg"));
    } else if (const engine::Json members = body.item("msg"); members.isArray()) {
        // For the other types "msg" becomes a list of members. If it is not an array, the key is
        // left out of the body.
        auto* list = engine::Array::create();
        for (size_t i = 0; i < members.size(); ++i) {
            const engine::Json member = members.at(i);
            auto* entry = engine::Dictionary::create();
            setText(entry, "name", member.getString("name"));
            setText(entry, "uid", member.getString("uid"));
            setText(entry, "pic", member.getString("pic"));
            entry->setObject(
                engine::Integer::create(member.has("picVer") ? static_cast<int>(member.getInt("picVer")) : kNoType),
                "picVer");
            list->addObject(entry);
        }
        bodyDict->setObject(list, "msg");
    }

    auto* result = engine::Dictionary::create();
    result->setObject(bodyDict, "body");
    // A time that is not a JSON text is stored as an empty text, not converted.
    setText(result, "time", envelope.item("time").isString() ? envelope.getString("time") : std::string());
    for (const char* key : {"senderName", "senderUid", "seqId", "lastUpdateTime", "name", "roomId"}) {
        setText(result, key, envelope.getString(key));
    }
    return result;
}

MailsChatBoxInfo* PostController::parseTalkingRoomDic(engine::Dictionary* message, bool refill, bool keepEmpty,
                                                      bool fromStream)
{
    // Null comes back only for a null message. Otherwise the message becomes a line, the line goes
    // into the room's record, and the record is stored under the room key.
    if (!message) {
        return nullptr;
    }
    const std::string roomKey = dict_read::text(message, "roomId");
    // An empty room key is not looked up and counts as an unknown room.
    MailDataInfo* known = roomKey.empty() ? nullptr : storedMail(roomKey);
    const std::string senderUid = dict_read::text(message, "senderUid");
    const std::string senderName = dict_read::text(message, "senderName");
    const auto* body = message->objectAs<engine::Dictionary>("body");
    const int type = bodyType(body, fromStream);
    RegionalController* texts = RegionalController::shared();
    const std::string& ownUid = WorldData::shared()->playerInfo.uid;
    const std::string you = texts->getLangForKey(kYouKey);
    const std::string sender = senderUid == ownUid ? you : senderName;

    // The member names, leaving the sender out; the player's own name is "you".
    std::string members;
    bool listsPlayer = false;
    if (!isTextType(type)) {
        if (const auto* list = body ? body->objectAs<engine::Array>("msg") : nullptr) {
            for (size_t i = 0; i < list->count(); ++i) {
                const auto* member = list->objectAt<engine::Dictionary>(i);
                const std::string name = dict_read::text(member, "name");
                const bool isPlayer = dict_read::text(member, "uid") == ownUid;
                // This is noted before the sender is skipped, so the player is found in the list
                // even when he is the sender.
                listsPlayer = listsPlayer || isPlayer;
                // The sender is recognised by name here, while the player is recognised by uid.
                if (name == senderName) {
                    continue;
                }
                // With sender Ann and the members Ann, Bob and the player, the result is "Bob、"
                // followed by the word for "you".
                members += (members.empty() ? "" : "、") + (isPlayer ? you : name);
            }
        }
    }
    const std::string text = dict_read::text(body, "msg");
    std::string lineText;
    switch (type) {
    case kRoomInvited:
    case kRoomJoined:
        lineText = texts->getLangForKey2("105337", sender, members);
        break;
    case kRoomRemoved:
        // The wording with the sender alone is for a player removed by someone else. If the player
        // is the sender, or is not listed, the line names both the sender and the members.
        lineText = listsPlayer && senderUid != ownUid ? texts->getLangForKey1("105340", sender)
                                                      : texts->getLangForKey2("105338", sender, members);
        break;
    case kRoomLeft:
        lineText = texts->getLangForKey1("105345", sender);
        break;
    case kRoomText:
        lineText = text;
        break;
    case kRoomRenamed:
        lineText = texts->getLangForKey2("105346", sender, text);
        break;
    default:
        break;
    }

    // The message as a conversation mail of type 30.
    engine::RefPtr<engine::Dictionary> mail(engine::Dictionary::create());
    setText(mail, "type", std::to_string(mail_type::kChatRoom));
    // Seconds, as every conversation line keeps its time: milliseconds would overflow the line's 32-bit time.
    double created = std::trunc(engine::String::toDouble(dict_read::text(message, "time")));
    // Written as a negation so that a NaN is caught along with zero and negative times; the world
    // time then takes their place.
    if (!(created > 0)) {
        created = WorldData::shared()->resnewTime(WorldData::shared()->getWorldTime());
    }
    // The cast gives plain digits: to_string on the double itself would add a decimal part, as in
    // "1700000000.000000".
    setText(mail, "createTime", std::to_string(static_cast<long long>(created)));
    setText(mail, "oldName", dict_read::text(message, "name"));
    setText(mail, "fromName", senderName);
    setText(mail, "save", "0");
    setText(mail, "contents", lineText);
    setText(mail, "fromUid", senderUid);
    for (const char* key : {"seqId", "lastUpdateTime"}) {
        // Keys the message lacks stay out of the mail instead of being added as empty texts.
        if (hasText(message, key)) {
            setText(mail, key, dict_read::text(message, key));
        }
    }
    // 0 marks a line written by a member; the notices about the room, and messages of unknown
    // type, get 1.
    mail->setObject(engine::Integer::create(type == kRoomText ? 0 : 1), "tipFlag");

    // Whichever branch is taken, record is set afterwards: to the known record, or to a new one
    // for an unknown room. The code below uses it without a check.
    MailDataInfo* record = known;
    if (keepEmpty) {
        if (known && refill) {
            // With keepEmpty a known record is read anew from this message only if refill is set;
            // otherwise it stays as it is.
            known->analysis(mail);
        } else if (!known) {
            // This new record stays blank, since the mail's fields are not read into it.
            record = MailDataInfo::create();
        }
    } else if (known) {
        if (type == kRoomJoined) {
            known->uid = roomKey;
        }
    } else {
        record = makeRecord(mail);
        // The mail dictionary has no uid entry, so the room key is set on the record by hand.
        record->uid = roomKey;
    }

    auto* line = MailsChatBoxInfo::create();
    line->ananlysis(mail);
    if (fromStream) {
        if (type != kRoomInvited) {
            // The record takes over the look of its newest line, with the line's text as both
            // contents and title.
            record->createTime = line->createTime;
            record->contents = line->contents;
            record->title = line->contents;
            record->type = line->type;
            // An empty picture or a picVer of 0 does not overwrite what the record already has.
            if (!line->pic.empty()) {
                record->pic = line->pic;
            }
            if (line->picVer != 0) {
                record->picVer = line->picVer;
            }
            if (type == kRoomRenamed) {
                // In a rename "msg" holds the new room name, so the plain text is taken here and
                // not the worded line.
                record->showName = text;
            }
        }
        // Every streamed line counts as unread, an invitation too; only its look leaves the record as it was.
        raise(counters(), kConversationCategory, 1, true, true);
        // The record's own count must rise together with the counters: removeTalkingRoomDialog
        // later takes mail->unread off unreadCategory0, and a mismatch would leave that counter
        // wrong.
        ++record->unread;
        record->contentRead = false;
        linesOf(record)->addObject(line);
    } else {
        // Lines that do not come from the stream go in front of those already held, while streamed
        // ones are added at the end.
        linesOf(record)->insertObject(line, 0);
    }
    store(roomKey, record);
    return line;
}

bool PostController::getUnionMember() const
{
    return m_chatRoomEnable && WorldData::shared()->playerInfo.isInUnion();
}

void PostController::setTalkingRoomInfo(const std::string& first, const std::string& second, const std::string& members)
{
    // The three texts wait here until createTalkingRoom(name) uses them. The members are one text
    // joined with '|'.
    m_roomText1 = first;
    m_roomText2 = second;
    m_roomText = members;
}

void PostController::createTalkingRoom(const std::string& name)
{
    // The first text may be empty, but without the second or the members nothing is created and
    // the kept texts stay.
    if (m_roomText2.empty() || m_roomText.empty()) {
        return;
    }
    std::vector<std::string> members;
    for (size_t start = 0; start <= m_roomText.size();) {
        // When no bar is left, the end of the text takes its place. For "a|b" the bars are 1 and 3
        // and start runs 0, 2, 4, which ends the loop. A trailing '|' adds an empty member.
        const size_t bar = std::min(m_roomText.find('|', start), m_roomText.size());
        members.push_back(m_roomText.substr(start, bar - start));
        start = bar + 1;
    }
    createTalkingRoom(m_roomText2, members, m_roomText1, name);
    // Cleared after the call, which still needs the texts. A repeated call then stops at the check
    // above until setTalkingRoomInfo fills them again.
    m_roomText1.clear();
    m_roomText2.clear();
    m_roomText.clear();
}
