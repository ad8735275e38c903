// The connection against a peer that the test plays byte by byte.
#include "NetTestSupport.h"

#include "DceHeartbeat.pb.h"

#include <google/protobuf/wrappers.pb.h>

#include <linux/sockios.h>
#include <netdb.h>
#include <sys/ioctl.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using nettest::FrameLoop;
using nettest::Peer;

/// Message ids that no part of the game registers.
constexpr int kFirstTestId = 600;

struct Delivered {
    int id = 0;
    int index = 0;
    unsigned int length = 0;
    std::string body;
};
std::vector<Delivered> g_delivered;

void record(int id, int index, unsigned int length, std::string& body)
{
    g_delivered.push_back({id, index, length, body});
}

class PeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_delivered.clear();
        net = NetManager::getInstance();
        for (int id = kFirstTestId; id < kFirstTestId + 3; ++id) {
            net->RegisterHandle(id, &record);
        }
    }
    void TearDown() override { net->CloseConnect(); }

    /// Connects and reads the authentication line; empty when the connect did not happen.
    std::string connect(const std::string& loginId = "4711")
    {
        net->SetUerLoginIdStr(loginId);
        net->StartConnect("127.0.0.1", peer.port());
        if (!peer.accept()) {
            return {};
        }
        const std::string line = peer.readAuthLine();
        loop.until([&] { return net->isSocketConnected() && !net->isConnected(); });
        return line;
    }

    FrameLoop loop;
    Peer peer;
    NetManager* net = nullptr;
};

TEST_F(PeerTest, TheAuthenticationLineGoesFirstThenNumberedRequests)
{
    const int32_t first = net->getNextSequence();
    EXPECT_EQ(connect("4711"), "a,4711," + std::string(netlinks::credential()));
    net->SendHeartBeat();
    net->SendHeartBeat();
    for (int i = 0; i < 2; ++i) {
        const nettest::Request request = peer.readRequest();
        EXPECT_EQ(request.id, NetManager::kHeartbeatRequestId);
        EXPECT_EQ(request.sequence, static_cast<uint32_t>(first + i));
        EXPECT_TRUE(request.body.empty());
    }
}

TEST_F(PeerTest, FramesThatArriveAByteAtATimeAreDeliveredOnceEachInOrder)
{
    ASSERT_FALSE(connect().empty());
    const std::string bytes = Peer::frame(kFirstTestId, 7, "alpha") + Peer::frame(kFirstTestId + 1, 8, "") +
                              Peer::frame(kFirstTestId + 2, 9, "gamma");
    for (char byte : bytes) {
        peer.send(std::string_view(&byte, 1));
        loop.frame();
    }
    ASSERT_TRUE(loop.until([] { return g_delivered.size() >= 3; }));
    loop.frames(5);
    ASSERT_EQ(g_delivered.size(), 3u);
    EXPECT_EQ(g_delivered[0].id, kFirstTestId);
    EXPECT_EQ(g_delivered[0].index, 7);
    EXPECT_EQ(g_delivered[0].body, "alpha");
    EXPECT_EQ(g_delivered[1].length, 6u);
    EXPECT_TRUE(g_delivered[1].body.empty());
    EXPECT_EQ(g_delivered[2].body, "gamma");
}

TEST_F(PeerTest, ManyFramesInOnePacketAreDeliveredOneAFrame)
{
    ASSERT_FALSE(connect().empty());
    constexpr int kCount = 40;
    std::string bytes;
    for (int i = 0; i < kCount; ++i) {
        bytes += Peer::frame(kFirstTestId, static_cast<uint32_t>(i), std::to_string(i));
    }
    peer.send(bytes);
    ASSERT_TRUE(loop.until([] { return !g_delivered.empty(); }));
    // From the first delivery on, every frame delivers exactly one more until all are in.
    while (g_delivered.size() < kCount) {
        const size_t before = g_delivered.size();
        ASSERT_TRUE(loop.until([&] { return g_delivered.size() > before; }));
        EXPECT_EQ(g_delivered.size(), before + 1);
    }
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(g_delivered[i].index, i);
        EXPECT_EQ(g_delivered[i].body, std::to_string(i));
    }
}

TEST_F(PeerTest, FramesSentJustBeforeThePeerClosesAreDeliveredBeforeTheReconnect)
{
    ASSERT_FALSE(connect().empty());
    peer.send(Peer::frame(kFirstTestId, 1, "kick") + Peer::frame(kFirstTestId, 2, "reason"));
    peer.drop();
    ASSERT_TRUE(loop.until([&] { return net->getReconnectCount() > 0; }));
    ASSERT_EQ(g_delivered.size(), 2u);
    EXPECT_EQ(g_delivered[1].body, "reason");
    // The reconnect is silent: a new link with its own authentication line.
    ASSERT_TRUE(peer.accept());
    EXPECT_FALSE(peer.readAuthLine().empty());
}

} // namespace

/// Holds a socket's receive buffer, as the main thread does while it takes a frame.
struct SocketTestAccess {
    static std::mutex& receiveBuffer(Socket& socket) { return socket.m_readMutex; }
};

namespace {

/// A socket on its own, linked to the peer, whose frames the test takes.
class SocketEndTest : public ::testing::Test {
protected:
    /// Connects; the I/O thread is started by the test.
    uint64_t connect()
    {
        socket.SetFrameSink([this](int, int, unsigned int, std::string& body) { bodies.push_back(body); });
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* address = nullptr;
        EXPECT_EQ(getaddrinfo("127.0.0.1", peer.port().c_str(), &hints, &address), 0);
        socket.SetAddrInfo(address);
        const uint64_t attempt = socket.NewAttempt();
        EXPECT_TRUE(socket.Connect(attempt));
        EXPECT_TRUE(peer.accept());
        return attempt;
    }

    /// Waits until the socket has seen its link end, then takes every frame it still holds.
    void takeAfterTheEnd()
    {
        const auto giveUp = std::chrono::steady_clock::now() + nettest::kPatience;
        while (socket.GetConnected() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(socket.GetConnected());
        while (socket.dispatchMessage()) {
        }
    }

    static std::string kickAndReason()
    {
        return Peer::frame(kFirstTestId, 1, "kick") + Peer::frame(kFirstTestId, 2, "reason");
    }

    Peer peer;
    Socket socket{4096, 1024};
    std::vector<std::string> bodies;
};

TEST_F(SocketEndTest, FramesThatArriveWhileTheReceiveBufferIsHeldAreDeliveredAfterThePeerCloses)
{
    const uint64_t attempt = connect();
    ASSERT_TRUE(socket.StartThread(attempt));
    {
        // The bytes and the end both come while the buffer is held, so the I/O thread puts the bytes aside.
        std::lock_guard held(SocketTestAccess::receiveBuffer(socket));
        peer.send(kickAndReason());
        peer.drop();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (socket.GetConnected() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    takeAfterTheEnd();
    EXPECT_EQ(bodies, (std::vector<std::string>{"kick", "reason"}));
}

TEST_F(SocketEndTest, FramesThatCameBeforeAResetAreDelivered)
{
    const uint64_t attempt = connect();
    // The I/O thread starts once the bytes and the reset are both in, so that its first wake-up finds the error.
    peer.send(kickAndReason());
    peer.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(socket.StartThread(attempt));
    takeAfterTheEnd();
    EXPECT_EQ(bodies, (std::vector<std::string>{"kick", "reason"}));
}

TEST_F(SocketEndTest, BytesThatTheSystemStillHoldsKeepTheSocketFromBeingQuiet)
{
    // The peer takes little at a time and the client's system much: what the I/O thread sent waits on the client's
    // side, out of the send buffer, until the peer reads.
    peer.setReceiveBuffer(4096);
    const uint64_t attempt = connect();
    const int systemBuffer = 1 << 20;
    ::setsockopt(socket.GetFd(), SOL_SOCKET, SO_SNDBUF, &systemBuffer, sizeof systemBuffer);
    ASSERT_TRUE(socket.StartThread(attempt));
    constexpr int kFrames = 4;
    constexpr size_t kBody = 16000;
    constexpr size_t kFrameHeader = 8;
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(socket.SendMessage(kFirstTestId, i, std::string(kBody, 'x')));
    }
    const size_t total = kFrames * (kBody + kFrameHeader);
    const auto unsent = [this] {
        int count = 0;
        return ::ioctl(socket.GetFd(), SIOCOUTQNSD, &count) == 0 ? static_cast<size_t>(count) : 0;
    };
    // Every byte is either still unsent in the client's system or waiting at the peer: none is left to the I/O thread.
    const auto giveUp = std::chrono::steady_clock::now() + nettest::kPatience;
    while (unsent() + peer.unread() != total && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    ASSERT_EQ(unsent() + peer.unread(), total);
    ASSERT_GT(unsent(), 0u) << "the peer's window took every byte";
    EXPECT_FALSE(socket.isQuiet());

    EXPECT_EQ(peer.read(total).size(), total);
    const auto later = std::chrono::steady_clock::now() + nettest::kPatience;
    while (!socket.isQuiet() && std::chrono::steady_clock::now() < later) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(socket.isQuiet());
}

TEST_F(PeerTest, AnUnreadableFrameLengthClosesTheConnection)
{
    struct Case {
        const char* what;
        std::string header;
    };
    const Case cases[] = {
        {"a length below the header", std::string("\0\0\0\x05\x02\x58\0\0\0\0", 10)},
        {"a length beyond the receive buffer", std::string("\x7f\0\0\0\x02\x58\0\0\0\0", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_delivered.clear();
        ASSERT_FALSE(connect().empty());
        peer.send(c.header);
        ASSERT_TRUE(loop.until([&] { return !net->isSocketConnected(); }));
        EXPECT_TRUE(peer.clientClosed());
        EXPECT_TRUE(g_delivered.empty());
        net->CloseConnect();
    }
}

TEST_F(PeerTest, ARequestTooLongForItsFrameIsRefusedAndTakesNoNumber)
{
    ASSERT_FALSE(connect().empty());
    const int32_t before = net->getNextSequence();
    google::protobuf::StringValue tooLong;
    tooLong.set_value(std::string(Socket::kMaxRequestBody, 'x'));
    net->SendMessage(1050, tooLong);
    EXPECT_EQ(net->getNextSequence(), before);
    net->SendHeartBeat();
    const nettest::Request next = peer.readRequest();
    EXPECT_EQ(next.id, NetManager::kHeartbeatRequestId);
    EXPECT_EQ(next.sequence, static_cast<uint32_t>(before));
}

TEST_F(PeerTest, WritingToAPeerThatHasGoneEndsTheLinkWithoutASignal)
{
    ASSERT_FALSE(connect().empty());
    peer.drop();
    google::protobuf::StringValue bulk;
    bulk.set_value(std::string(60'000, 'y'));
    for (int i = 0; i < 20; ++i) {
        net->SendMessage(1050, bulk);
        loop.frame();
    }
    EXPECT_TRUE(loop.until([&] { return net->getReconnectCount() > 0; }));
}

TEST_F(PeerTest, ConnectsAbandonedByACloseOrReconnectTouchNothing)
{
    // Every link the peer sees opens with exactly one authentication line, however the attempts overlap.
    net->SetUerLoginIdStr("99");
    for (int round = 0; round < 20; ++round) {
        net->StartConnect("127.0.0.1", peer.port());
        if (round % 2 == 0) {
            net->ReConnect();
        }
        net->CloseConnect();
    }
    net->StartConnect("127.0.0.1", peer.port());
    ASSERT_TRUE(loop.until([&] { return net->isSocketConnected() && !net->isConnected(); }));
    net->SendHeartBeat();
    // Earlier links were closed by the client: each one read here holds a line or nothing, never a stray request.
    bool sawLive = false;
    while (peer.hasPendingConnection()) {
        ASSERT_TRUE(peer.accept());
        const std::string line = peer.readAuthLine();
        if (line.empty()) {
            continue;
        }
        EXPECT_EQ(line, "a,99," + std::string(netlinks::credential()));
        const nettest::Request request = peer.readRequest();
        if (request.id != 0) {
            EXPECT_EQ(request.id, NetManager::kHeartbeatRequestId);
            sawLive = true;
        }
    }
    EXPECT_TRUE(sawLive);
}

} // namespace
