// A request goes out as it was filled: the connection leaves the required fields to the server.
#include "../NetTestSupport.h"

#include "DceChat.pb.h"
#include "MessageTable.h"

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

} // namespace
