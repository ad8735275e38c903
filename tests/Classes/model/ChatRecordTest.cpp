/*
 * Covers how chat and mail data become display records. Dictionaries with text values stand for
 * server input. They are read into MailsChatBoxInfo, ChatDataInfo or MailDataInfo, and
 * ChatMailInfo is then created from a chat line or from a mail together with one of its messages.
 * Results depend on the player held in WorldData, which the fixture fills before each test: it
 * decides which lines count as the player's own and which kingdom a card belongs to.
 */
#include "ModelFixture.h"

#include "model/ChatDataInfo.h"
#include "model/MailDataInfo.h"
#include "model/MailsChatBoxInfo.h"

namespace {

using model_testing::dict;
using model_testing::ModelTest;
using model_testing::with;

// The local player is "me" on server 3 in alliance 300001. Other senders in the tests use ids such
// as "u9", so a result that mixes up the two sides shows at once.
class ChatRecord : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        PlayerDataInfo& player = WorldData::shared()->playerInfo;
        player.uid = "me";
        player.name = "Mira";
        player.pic = "portrait007";
        player.picVer = 2;
        player.gmFlag = 5;
        player.serverId = 3;
        player.alliance.allianceId = "300001";
    }

    // Runs one dictionary through a fresh record, so nothing carries over between cases.
    static MailsChatBoxInfo* message(engine::Dictionary* source)
    {
        MailsChatBoxInfo* record = MailsChatBoxInfo::create();
        record->ananlysis(source);
        return record;
    }
};

TEST_F(ChatRecord, MessageKindsAndOptionalKeys)
{
    const MailsChatBoxInfo* plain = message(dict({{"uid", "m1"}, {"fromUid", "u9"}, {"contents", "hello"}}));
    EXPECT_EQ(plain->type, 0);
    EXPECT_EQ(plain->uid, "m1");
    EXPECT_EQ(plain->tipFlag, -1);
    EXPECT_EQ(plain->subType, 0);
    EXPECT_TRUE(plain->showTime);

    // Type 30 leaves uid empty although the dictionary supplies one.
    const MailsChatBoxInfo* room = message(dict({{"type", "30"}, {"uid", "m1"}}));
    EXPECT_EQ(room->uid, "");
    EXPECT_EQ(room->fromUid, "");

    const MailsChatBoxInfo* toAll = message(dict({{"type", "1"}, {"contents", "go"}, {"subType", "0"}}));
    EXPECT_EQ(toAll->contents, "[All] go");

    auto* flagged = dict({{"seqId", "4"}});
    // tipFlag has three outcomes: -1 when the key is absent, the number when it is an integer
    // object, and 0 when it is text. seqId, by contrast, is read from text.
    with(flagged, "tipFlag", engine::Integer::create(1));
    EXPECT_EQ(message(flagged)->tipFlag, 1);
    EXPECT_EQ(message(flagged)->seqId, 4);
    EXPECT_EQ(message(dict({{"tipFlag", "1"}}))->tipFlag, 0) << "a text is not an integer object";
}

// Subtypes 1 to 4 replace the contents with a caption, which can depend on whether the player sent
// the card. Subtype 5 is no card and keeps its text.
TEST_F(ChatRecord, CardCaptionsAndKingdomRule)
{
    const struct {
        const char* subType;
        const char* from;
        const char* caption;
    } cases[] = {
        {"1", "me", "Mira invites you"},           {"1", "u9", "Zed invites you"},
        {"2", "me", "{0} applies to join"},        {"2", "u9", "Zed applies to join"},
        {"3", "u9", "Zed calls you to move"},      {"4", "me", "Your card from Mira"},
        {"4", "u9", "Zed sends an alliance card"}, {"5", "u9", "line"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.from) == "me" ? "Mira" : "Zed";
        const MailsChatBoxInfo* card = message(dict({{"type", "1"},
                                                     {"subType", c.subType},
                                                     {"fromUid", c.from},
                                                     {"fromName", name},
                                                     {"contents", "line"},
                                                     {"allianceId", "300001"}}));
        // "line" in the table marks the case whose text survives; as a type 1 message it still
        // gets the "[All] " prefix.
        const std::string expected = std::string(c.caption) == "line" ? "[All] line" : c.caption;
        EXPECT_EQ(card->contents, expected) << c.subType << c.from;
        EXPECT_EQ(card->deal, -1) << "a card of the player's own kingdom keeps its deal";
    }
    // Another kingdom's alliance turns deal from 0 into 1. On server 3, ids 300001 and 399999 both
    // count as the player's own kingdom, while 400001 does not.
    EXPECT_EQ(message(dict({{"allianceId", "400001"}, {"deal", "0"}}))->deal, 1);
    EXPECT_EQ(message(dict({{"deal", "0"}}))->deal, 1) << "no alliance id on a player of server 3";
    EXPECT_EQ(message(dict({{"allianceId", "399999"}, {"deal", "0"}}))->deal, 0);
}

// Where old and new keys both occur, "message" wins over "msg" and "abbr" over "asn".
TEST_F(ChatRecord, ChatLineReadsReplacementKeys)
{
    const ChatDataInfo line(dict({{"msg", "a"},
                                  {"message", "b"},
                                  {"asn", "X"},
                                  {"abbr", "Y"},
                                  {"name", "Zed"},
                                  {"senderUid", "u9"},
                                  {"post", "5"},
                                  {"reportUid", "r1"},
                                  {"type", "2"}}));
    EXPECT_EQ(line.msg, "b");
    EXPECT_EQ(line.asn, "Y");
    EXPECT_EQ(line.shareReportUid, "r1");
    // The same report id is ignored here because post is 4; with post 5 above it is kept.
    EXPECT_EQ(ChatDataInfo(dict({{"msg", "a"}, {"post", "4"}, {"reportUid", "r1"}})).shareReportUid, "");
    // This sender id gets a fixed display name whatever name was sent.
    EXPECT_EQ(ChatDataInfo(dict({{"senderUid", "3000002"}, {"name", "Zed"}})).name, "Herald");

    // The line has no senderPic, so the entry falls back to portrait044. A senderPic of "0" does
    // the same further down, even for the player's own line.
    const ChatMailInfo* entry = ChatMailInfo::create(line, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->channel, 1);
    EXPECT_EQ(entry->msg, "b");
    EXPECT_EQ(entry->pic, "portrait044");
    EXPECT_FALSE(entry->isMine);
    EXPECT_FALSE(entry->flag);
    EXPECT_EQ(ChatMailInfo::create(ChatDataInfo(dict({{"type", "1"}, {"senderPic", "p3"}})), true)->channel, -1);
    EXPECT_EQ(ChatMailInfo::create(ChatDataInfo(dict({{"senderPic", "0"}, {"senderUid", "me"}})), true)->pic,
              "portrait044");
    EXPECT_TRUE(ChatMailInfo::create(ChatDataInfo(dict({{"senderUid", "me"}})), true)->isMine);
}

// One mail is paired with three messages, and the message type decides where the sender's details
// come from: the player, the mail or the message itself.
TEST_F(ChatRecord, MailFormPicksTheSender)
{
    MailDataInfo* mail = MailDataInfo::create();
    mail->analysis(dict({{"type", "10"}, {"fromName", "Zed"}, {"fromUid", "u9"}, {"pic", "p9"}, {"picVer", "1"}}));
    // Unlike the player's 300001, so the allianceId of each entry shows which source was used.
    mail->cardAllianceId = "400002";

    // Type 0 takes name, portrait, gmFlag and alliance from the player, although both the mail and
    // the message name u9 as sender.
    const ChatMailInfo* personal =
        ChatMailInfo::create(mail, message(dict({{"type", "0"}, {"fromUid", "u9"}})), true, 2);
    EXPECT_TRUE(personal->isMine);
    EXPECT_EQ(personal->name, "Mira");
    EXPECT_EQ(personal->pic, "portrait007");
    EXPECT_EQ(personal->gmFlag, 5);
    EXPECT_EQ(personal->allianceId, "300001");
    EXPECT_EQ(personal->channel, 2);

    // The message carries no sender of its own, so Zed and p9 must come from the mail. isMine is
    // false here although the call passes the same flag as before.
    const ChatMailInfo* other = ChatMailInfo::create(mail, message(dict({{"type", "10"}, {"uid", "x"}})), true, 2);
    EXPECT_FALSE(other->isMine);
    EXPECT_EQ(other->name, "Zed");
    EXPECT_EQ(other->pic, "p9");
    EXPECT_EQ(other->gmFlag, 0);
    EXPECT_EQ(other->allianceId, "400002");
    EXPECT_EQ(other->post, 0);

    // Type 30 takes sender and portrait from the message and leaves the name empty, even though
    // fromName is given. The tip flag must be an integer object to count, and it sets post to
    // kPostTip.
    auto* roomLine = dict({{"type", "30"}, {"fromUid", "u7"}, {"pic", "p7"}, {"fromName", "Ola"}});
    with(roomLine, "tipFlag", engine::Integer::create(1));
    const ChatMailInfo* room = ChatMailInfo::create(mail, message(roomLine), true, 2);
    EXPECT_EQ(room->name, "");
    EXPECT_EQ(room->senderUid, "u7");
    EXPECT_EQ(room->pic, "p7");
    EXPECT_EQ(room->post, ChatMailInfo::kPostTip);
}

} // namespace
