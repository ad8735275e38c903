// A request goes out as it was filled: the connection leaves the required fields to the server, and refuses only one
// too long for its frame.
#include "../NetTestSupport.h"

#include "DceChat.pb.h"
#include "MessageTable.h"

#include "engine/actions/ActionInstant.h"

#include <google/protobuf/wrappers.pb.h>

#include <string>
#include <vector>

namespace {

TEST(RequestFieldsTest, ARequestWithoutItsRequiredFieldsStillGoesOut)
{
    nettest::FrameLoop loop;
    nettest::Peer peer;
    NetManager* net = NetManager::getInstance();
    net->SetUerLoginIdStr("4711");
    net->StartConnect("127.0.0.1", peer.port());
    ASSERT_TRUE(peer.accept());
    peer.readAuthLine();
    loop.until([&] { return net->isSocketConnected() && !net->isConnected(); });

    DceChat chat;
    chat.set_content("hail");
    ASSERT_FALSE(chat.IsInitialized()) << "the channel and the language are left out";
    net->SendMessage(kMessageId<DceChat>, chat, true);
    const nettest::Request request = peer.readRequest();
    EXPECT_EQ(request.id, kMessageId<DceChat>);
    DceChat received;
    ASSERT_TRUE(received.ParsePartialFromString(request.body));
    EXPECT_EQ(received.content(), "hail");
    EXPECT_FALSE(received.has_type());
    net->CloseConnect();
}

TEST(RequestFieldsTest, ACallbackFiledForARefusedRequestGoesWithIt)
{
    nettest::FrameLoop loop;
    NetManager* net = NetManager::getInstance();
    std::vector<std::string> answered;
    const auto file = [&](std::string name) {
        net->setCallbackFunc(engine::CallFuncO::create(
            nullptr, [&answered, name](engine::Ref*) { answered.push_back(name); }, nullptr));
    };
    const int32_t number = net->getNextSequence();
    file("refused");
    google::protobuf::StringValue tooLong;
    tooLong.set_value(std::string(Socket::kMaxRequestBody, 'x'));
    net->SendMessage(1050, tooLong);
    ASSERT_EQ(net->getNextSequence(), number) << "the refused request takes no number";
    // The next request takes that number: only its own callback answers the reply to it.
    file("next");
    net->SendHeartBeat();
    net->executeCallbackFunc(number, nullptr);
    net->executeCallbackFunc(number, nullptr);
    EXPECT_EQ(answered, std::vector<std::string>{"next"});
}

} // namespace
