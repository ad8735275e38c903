// Framing without a network: what the socket queues and what it cuts out of received bytes.
#include "net/Socket.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string queued(Socket& socket)
{
    return {socket.GetWriteBuffer()->GetBufferOffset(), static_cast<size_t>(socket.GetWriteBuffer()->GetSize())};
}

TEST(SocketFrameTest, RequestsAreFramedBigEndianAndTheLineGoesAheadOfThem)
{
    Socket socket(1024, 64);
    ASSERT_TRUE(socket.SendMessage(1043, 5, ""));
    EXPECT_EQ(queued(socket), std::string("\x00\x06\x04\x13\x00\x00\x00\x05", 8));

    const std::string line = "a,12345,0000000000000";
    ASSERT_TRUE(socket.SendMessage(line.substr(0, 20)));
    EXPECT_EQ(queued(socket),
              std::string("\x00\x14", 2) + line.substr(0, 20) + std::string("\x00\x06\x04\x13\x00\x00\x00\x05", 8));
}

TEST(SocketFrameTest, ARequestTooLongForItsLengthIsNotQueued)
{
    Socket socket(1024, 64);
    EXPECT_TRUE(socket.SendMessage(1050, 1, std::string(Socket::kMaxRequestBody, 'x')));
    socket.GetWriteBuffer()->Clear();
    EXPECT_FALSE(socket.SendMessage(1050, 2, std::string(Socket::kMaxRequestBody + 1, 'x')));
    EXPECT_EQ(socket.GetWriteBuffer()->GetSize(), 0);
}

struct Frame {
    int id = 0;
    int index = 0;
    unsigned int length = 0;
    std::string body;
};

class ReceivedFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        socket.SetFrameSink([this](int id, int index, unsigned int length, std::string& body) {
            frames.push_back({id, index, length, body});
        });
    }
    void receive(std::string_view bytes)
    {
        socket.GetReadBuffer()->Write(bytes.data(), static_cast<int>(bytes.size()));
    }

    Socket socket{64, 64};
    std::vector<Frame> frames;
};

TEST_F(ReceivedFrames, AFrameIsHandedOnOnlyWhenWholeAndOneACall)
{
    const std::string first("\x00\x00\x00\x08\x02\x06\x00\x00\x00\x03hi", 12);
    const std::string empty("\x00\x00\x00\x06\x02\x17\x00\x00\x00\x00", 10);
    receive(first.substr(0, 11));
    EXPECT_FALSE(socket.dispatchMessage());
    receive(first.substr(11) + empty);
    EXPECT_TRUE(socket.dispatchMessage());
    EXPECT_TRUE(socket.dispatchMessage());
    EXPECT_FALSE(socket.dispatchMessage());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].id, 518);
    EXPECT_EQ(frames[0].index, 3);
    EXPECT_EQ(frames[0].length, 8u);
    EXPECT_EQ(frames[0].body, "hi");
    EXPECT_EQ(frames[1].id, 535);
    EXPECT_EQ(frames[1].length, 6u);
    EXPECT_TRUE(frames[1].body.empty());
}

TEST_F(ReceivedFrames, AnUnreadableLengthDropsTheStream)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"below the header", std::string("\x00\x00\x00\x05\x02\x06\x00\x00\x00\x00zzzz", 14)},
        {"beyond the receive buffer", std::string("\x00\x00\x00\x3d\x02\x06\x00\x00\x00\x00zzzz", 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        receive(c.bytes);
        EXPECT_FALSE(socket.dispatchMessage());
        EXPECT_EQ(socket.GetReadBuffer()->GetSize(), 0);
    }
    EXPECT_TRUE(frames.empty());
}

} // namespace
