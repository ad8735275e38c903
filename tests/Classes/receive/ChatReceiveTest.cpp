// The chat replies and pushes: pushed lines reach both controllers in order, a history page leaves blocked senders
// out, and the block list follows the block and unblock replies.
#include "../controller/ControllerFixture.h"

#include "controller/chat/ChatController.h"
#include "controller/chat/TalkingController.h"
#include "receive/ChatBanReceive.h"
#include "receive/ChatReceive.h"
#include "receive/ChatRecordReceive.h"

#include "DseBanUserChat.pb.h"
#include "DseChat.pb.h"
#include "DseChatReord.pb.h"
#include "DsePushChat.pb.h"

namespace {

using controller_testing::ControllerTest;
using controller_testing::PostRecorder;

// Every line gets the type kCountry, which is why the tests look for it in countryLines and
// kingdomRecords. It serves pushes and history pages alike, since both carry their lines in the
// same kind of repeated field.
void addLine(google::protobuf::RepeatedPtrField<ExChatInfo>& lines, const std::string& sender, const std::string& text)
{
    ExChatInfo& line = *lines.Add();
    line.set_type(ChatController::kCountry);
    line.set_content(text);
    line.mutable_user()->set_userid(sender);
}

// Copies the texts in list order, so that one comparison with a vector checks count, content and
// order together. The overload for records does the same with msg.
std::vector<std::string> texts(const ChatLines& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines) {
        out.push_back(line->plainText);
    }
    return out;
}

std::vector<std::string> texts(const ChatRecords& records)
{
    std::vector<std::string> out;
    for (const auto& record : records) {
        out.push_back(record->msg);
    }
    return out;
}

class ChatReceiveTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        WorldData::shared()->isMainUiCreated = true;
    }
    // Both controllers are reached through static calls and outlive a single test. Lines left in
    // them would break a later test that expects empty lists, so they are emptied before the base
    // class tears down.
    void TearDown() override
    {
        ChatController::getInstance()->purgeAccountData();
        TalkingController::purgeTalkingData();
        ControllerTest::TearDown();
    }

    // Puts the sender on the list directly, with nothing but a uid, so the history test does not
    // depend on how a block reply is handled.
    static void block(const std::string& uid)
    {
        WorldData::shared()->chatBlockList.plusToList(model_testing::dict({{"uid", uid}}));
    }

    ChatController* chat = ChatController::getInstance();
    // Takes the names of the posts the tests look for and keeps them in the order they were sent.
    PostRecorder recorder{"newChatPush", "msg_talk_update", "refreshShieldPanel"};
};

TEST_F(ChatReceiveTest, PushedLinesReachBothControllersInTheirOrder)
{
    DsePushChat push;
    addLine(*push.mutable_infos(), "1", "one");
    addLine(*push.mutable_infos(), "2", "two");
    addLine(*push.mutable_infos(), "3", "three");
    ChatReceive::handleResponse(push, 0);

    const std::vector<std::string> inOrder = {"one", "two", "three"};
    EXPECT_EQ(texts(chat->countryLines), inOrder);
    EXPECT_EQ(texts(TalkingController::getInstance()->kingdomRecords), inOrder);
    // Each line posts newChatPush and then msg_talk_update before the next line is handled, so
    // three lines give six alternating posts. Feeding all lines to one controller first would
    // change this order.
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"newChatPush", "msg_talk_update", "newChatPush",
                                                          "msg_talk_update", "newChatPush", "msg_talk_update"}));
}

TEST_F(ChatReceiveTest, AHistoryPageLeavesBlockedSendersOut)
{
    block("66");
    // The page lists the newest line first. Read from its end the senders are 4, 3, 2, 66, 1, and
    // without 66 four lines remain. The blocked line stands between others, so the test also shows
    // that the lines on both sides of it survive.
    DseChatRecord reply;
    reply.set_ret(0);
    addLine(*reply.mutable_infos(), "1", "newest");
    addLine(*reply.mutable_infos(), "66", "blocked");
    addLine(*reply.mutable_infos(), "2", "older");
    addLine(*reply.mutable_infos(), "3", "old");
    addLine(*reply.mutable_infos(), "4", "oldest");
    ASSERT_TRUE(TalkingController::getInstance()->sendRequestTalking(TalkingController::kKingdom));
    ChatRecordReceive::handleResponse(reply, 0);

    const std::vector<std::string> oldestFirst = {"oldest", "old", "older", "newest"};
    EXPECT_EQ(texts(chat->countryLines), oldestFirst) << "fed from the last line to the first";
    EXPECT_EQ(texts(TalkingController::getInstance()->kingdomRecords), oldestFirst);
}

TEST_F(ChatReceiveTest, AFailedOrEmptyHistoryPageChangesNothing)
{
    // This page carries a line although ret is 1, so it shows that a non-zero ret discards the
    // content too. The second reply is the opposite case: ret is 0 but there are no lines.
    DseChatRecord refused;
    refused.set_ret(1);
    addLine(*refused.mutable_infos(), "1", "line");
    ChatRecordReceive::handleResponse(refused, 0);
    DseChatRecord empty;
    empty.set_ret(0);
    ChatRecordReceive::handleResponse(empty, 0);

    EXPECT_TRUE(chat->countryLines.empty());
    // The flag stays set after both replies, so neither of them counts as the first history page.
    EXPECT_TRUE(TalkingController::getInstance()->kingdomHistoryFirst);
    EXPECT_TRUE(recorder.posts.empty());
}

TEST_F(ChatReceiveTest, BlockAndUnblockRepliesKeepTheBlockList)
{
    DseBanUserChat blocked;
    blocked.set_type(ChatBanReceive::kBlocked);
    blocked.set_ret(0);
    blocked.mutable_user()->set_userid("77");
    blocked.mutable_user()->set_nickname("Mallory");
    blocked.mutable_user()->set_power(4200);
    blocked.mutable_user()->set_pic(3);
    ChatBanReceive::handleResponse(blocked, 0);
    ChatBanReceive::handleResponse(blocked, 0);

    // A reference, so the checks after the unblock replies see the live list and not a copy.
    const ChatThereuponInfo& list = WorldData::shared()->chatBlockList;
    ASSERT_EQ(list.entries.size(), 1U) << "a player already listed is not added again";
    EXPECT_EQ(list.entries[0]->name, "Mallory");
    EXPECT_EQ(list.entries[0]->power, 4200);
    // The entry holds the picture name looked up for index 3, not the number from the reply.
    EXPECT_EQ(list.entries[0]->pic, RVUsualMeths::getPicByIndex(3, false));
    EXPECT_TRUE(recorder.posts.empty()) << "blocking posts nothing";

    // The copy keeps user 77 and changes just type and ret. With ret 5 the entry has to stay; the
    // next copy differs only in ret 0 and removes it.
    DseBanUserChat refused = blocked;
    refused.set_type(ChatBanReceive::kUnblocked);
    refused.set_ret(5);
    ChatBanReceive::handleResponse(refused, 0);
    EXPECT_TRUE(list.isThereupon("77"));

    DseBanUserChat unblocked = refused;
    unblocked.set_ret(0);
    ChatBanReceive::handleResponse(unblocked, 0);
    EXPECT_FALSE(list.isThereupon("77"));
    // The recorder has run since the start of the test, so a single post also proves that the
    // refused unblock sent none.
    EXPECT_EQ(recorder.names(), std::vector<std::string>{"refreshShieldPanel"});
}

} // namespace
