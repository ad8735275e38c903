// Chat rooms: reading a room message, filing it as a line of its room's conversation, and the operations that have
// no room service to talk to.
#include "ControllerFixture.h"

#include "controller/mail/PostController.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailsChatBoxInfo.h"

#include "engine/base/Integer.h"
#include "engine/base/Json.h"

namespace {

using controller_testing::ControllerTest;
using model_testing::dict;
using model_testing::with;

// {0} stands for the one who acts and {1} for the members concerned or the new name. 105340 is
// used when the player is the one removed, and 105347 replaces the player's own name.
constexpr const char* kRoomTexts = "105337={0} invited {1}\n"
                                   "105338={0} removed {1}\n"
                                   "105340={0} removed you\n"
                                   "105345={0} left\n"
                                   "105346={0} renamed the room {1}\n"
                                   "105347=You\n";

// Text that does not parse gives an empty Json instead of an error, so a typing slip in a literal
// shows up as missing fields in the checks.
engine::Json json(const std::string& text)
{
    return engine::Json::parse(text).value_or(engine::Json());
}

engine::Dictionary* member(const std::string& uid, const std::string& name)
{
    return dict({{"uid", uid}, {"name", name}});
}

/// A room message as the reader makes it, with a body of that type and those members.
engine::Dictionary* roomMessage(const std::string& room, const std::string& sender, const std::string& senderName,
                                int type, engine::Array* members)
{
    auto* body = with(engine::Dictionary::create(), "type", engine::Integer::create(type));
    // With null members the body has no "msg" at all, as for a member who leaves.
    if (members) {
        body->setObject(members, "msg");
    }
    // Sender, room and time are text here, while the body's type is an Integer; the streamed
    // messages further down replace that type with text.
    auto* message = dict(
        {{"roomId", room}, {"senderUid", sender}, {"senderName", senderName}, {"name", "Den"}, {"time", "1700000000"}});
    return with(message, "body", body);
}

// The player is uid "100", so a sender or member with that uid is the one the room texts call you.
class ChatRoomTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // The file must be written before loadLanguageINI reads it. The room texts are added to
        // the common ones, which keeps those available.
        writeFile("regional/language_en.ini", std::string(model_testing::kTexts) + kRoomTexts);
        RegionalController::shared()->loadLanguageINI();
        WorldData::shared()->playerInfo.uid = "100";
    }

    PostController* posts = PostController::getInstance();
};

// A "msg" that is text stays text, and one that is a list becomes an array of member dictionaries.
// Missing fields get defaults: an absent seqId reads as "" and an absent picVer becomes -1, which
// sets it apart from a real version such as 3.
TEST_F(ChatRoomTest, TheReaderKeepsTextBodiesAndMemberLists)
{
    engine::Dictionary* text = PostController::parseTalkingRoomJsonMsg(
        json(R"({"roomId":"r1","senderUid":"7","time":"12"})"), json(R"({"type":4,"msg":"hi all"})"));
    const auto* body = text->objectAs<engine::Dictionary>("body");
    EXPECT_EQ(body->objectAs<engine::Integer>("type")->getValue(), 4);
    EXPECT_EQ(dict_read::text(body, "msg"), "hi all");
    EXPECT_EQ(dict_read::text(text, "roomId"), "r1");
    EXPECT_EQ(dict_read::text(text, "time"), "12");
    EXPECT_EQ(dict_read::text(text, "seqId"), "");

    engine::Dictionary* list = PostController::parseTalkingRoomJsonMsg(
        json(R"({"time":5})"),
        json(R"({"type":2,"msg":[{"name":"A","uid":"1","picVer":3},{"name":"B"},{"uid":"9","pic":"p"}]})"));
    const auto* members = list->objectAs<engine::Dictionary>("body")->objectAs<engine::Array>("msg");
    ASSERT_EQ(members->count(), 3U);
    EXPECT_EQ(members->objectAt<engine::Dictionary>(0)->objectAs<engine::Integer>("picVer")->getValue(), 3);
    EXPECT_EQ(members->objectAt<engine::Dictionary>(1)->objectAs<engine::Integer>("picVer")->getValue(), -1);
    EXPECT_EQ(dict_read::text(members->objectAt<engine::Dictionary>(2), "pic"), "p");
    EXPECT_EQ(dict_read::text(list, "time"), "") << "a time that is not text is left empty";
}

// Types 0 and 1 are invitations, 2 a removal and 3 a departure. The sender is left out of the
// names, which are joined with "、": sender 7 with members 7, 8 and 9 gives "Ann invited Bo、Cy". An
// unknown type still yields a line, with empty contents.
TEST_F(ChatRoomTest, RoomLinesNameTheSenderAndTheOtherMembers)
{
    struct Case {
        const char* what;
        std::string sender;
        int type;
        engine::Array* members;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"an invitation lists the others, not the sender", "7", 0,
         model_testing::list({member("7", "Ann"), member("8", "Bo"), member("9", "Cy")}), "Ann invited Bo、Cy"},
        {"the player is named as you", "7", 1, model_testing::list({member("100", "Me"), member("8", "Bo")}),
         "Ann invited You、Bo"},
        {"another removes the player", "7", 2, model_testing::list({member("100", "Me")}), "Ann removed you"},
        {"the player removes others", "100", 2, model_testing::list({member("8", "Bo")}), "You removed Bo"},
        {"leaving", "7", 3, nullptr, "Ann left"},
        {"an unknown type", "7", 9, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The last flag marks a streamed message. It is false here, so only the text of the line
        // matters.
        MailsChatBoxInfo* line =
            posts->parseTalkingRoomDic(roomMessage("room-1", c.sender, "Ann", c.type, c.members), false, false, false);
        ASSERT_NE(line, nullptr) << c.what;
        EXPECT_EQ(line->contents, c.text) << c.what;
    }
}

// The room id is the key of the conversation among the mails, and its first message creates the
// record. Messages that are not streamed add no unread: after one of those and one streamed line
// the room's count is 1.
TEST_F(ChatRoomTest, AMessageOfAnUnknownRoomMakesItsConversationAndAStreamedOneCountsUnread)
{
    MailsChatBoxInfo* first =
        posts->parseTalkingRoomDic(roomMessage("room-2", "7", "Ann", 3, nullptr), false, false, false);
    MailDataInfo* room = WorldData::shared()->mails["room-2"].getObject();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->uid, "room-2");
    EXPECT_EQ(room->type, mail_type::kChatRoom);
    EXPECT_EQ(room->chats->objectAtIndex(0), first);
    EXPECT_EQ(first->createTime, 1700000000);

    // Remembered because the category count is shared by other mails, so only its growth is
    // checked.
    const int unreadBefore = WorldData::shared()->mailCounts.unreadCategory0;
    auto* text = roomMessage("room-2", "8", "Bo", 4, nullptr);
    // A streamed body carries its type as text, so the Integer from roomMessage is replaced before
    // filing.
    text->objectAs<engine::Dictionary>("body")->setObject(engine::String::create("4"), "type");
    text->objectAs<engine::Dictionary>("body")->setObject(engine::String::create("see you"), "msg");
    MailsChatBoxInfo* streamed = posts->parseTalkingRoomDic(text, false, false, true);
    EXPECT_EQ(WorldData::shared()->mails["room-2"].getObject(), room) << "a known room keeps its record";
    ASSERT_EQ(room->chats->count(), 2U);
    EXPECT_EQ(room->chats->objectAtIndex(1), streamed) << "appended";
    EXPECT_EQ(room->contents, "see you");
    EXPECT_EQ(room->unread, 1);
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadCategory0, unreadBefore + 1);

    // Unlike the text line of type 4, an invitation must not overwrite the preview in the room's
    // contents, yet it raises both unread counts.
    auto* invitation = roomMessage("room-2", "8", "Bo", 0, model_testing::list({member("9", "Cy")}));
    invitation->objectAs<engine::Dictionary>("body")->setObject(engine::String::create("0"), "type");
    posts->parseTalkingRoomDic(invitation, false, false, true);
    EXPECT_EQ(room->contents, "see you") << "an invitation leaves the record's look";
    EXPECT_EQ(room->unread, 2) << "but counts as unread";
    EXPECT_EQ(WorldData::shared()->mailCounts.unreadCategory0, unreadBefore + 2);
}

// Without an alliance id getUnionMember returns false. The room operations are then called one
// after another, and neither the stored mails nor the socket's write buffer may change, which
// shows that nothing was filed or sent.
TEST_F(ChatRoomTest, RoomsNeedAnAllianceAndTheRoomServiceOperationsDoNothing)
{
    WorldData::shared()->playerInfo.setAllianceId("");
    EXPECT_FALSE(posts->getUnionMember());
    // Taken before the calls, so that a conversation created by one of them would show as a larger
    // count.
    const size_t stored = WorldData::shared()->mails.size();
    posts->quitAllTalkingRoom();
    posts->sendTalkingRoomMsg("hello", "room-1");
    posts->getTalkingRoomMsgRecord(true, "room-1");
    posts->createTalkingRoom("nothing described");
    posts->setTalkingRoomInfo("a", "b", "1|2");
    posts->createTalkingRoom("den");
    EXPECT_EQ(WorldData::shared()->mails.size(), stored);
    EXPECT_EQ(NetManager::getInstance()->getSocket().GetWriteBuffer()->GetSize(), 0);
}

} // namespace
