#pragma once
// Frames in stepped time and a scripted peer over loopback TCP, for the connection's tests.

#include "net/NetLinks.h"
#include "net/NetManager.h"

#include "engine/base/Clock.h"
#include "engine/base/MessageThread.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace nettest {

/// How long a test waits on the other threads before it gives up; never a measure of anything.
inline constexpr auto kPatience = std::chrono::seconds(10);

/// The frame loop of the game in stepped time: each frame moves the clock by one frame step.
class FrameLoop {
public:
    static constexpr double kFrameStep = 1.0 / 48;

    FrameLoop()
    {
        auto clock = std::make_unique<engine::SteppedClock>();
        clock->setFrameStep(kFrameStep);
        m_clock = clock.get();
        engine::Clock::set(std::move(clock));
    }
    ~FrameLoop() { engine::Clock::set(nullptr); }
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    engine::SteppedClock& clock() { return *m_clock; }

    /// One frame that moves the clock by its step.
    void frame()
    {
        m_clock->onFrame();
        serve();
    }

    /// One frame in which no time passes: the tests wait on other threads so, and only they move the clock.
    void serve()
    {
        netlinks::scheduler().update(static_cast<float>(kFrameStep));
        engine::mainThreadQueue().drain();
        engine::AutoreleasePool::current().clear();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    /// Moves the clock, then runs one frame at the new time.
    void advance(double seconds)
    {
        m_clock->advance(seconds);
        serve();
    }

    /// Runs frames, in which no time passes, until the condition holds; false when the other threads kept it from
    /// holding.
    bool until(const std::function<bool()>& condition)
    {
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            serve();
            std::this_thread::yield();
        }
        return true;
    }

private:
    engine::SteppedClock* m_clock = nullptr;
};

/// One request frame as the peer reads it.
struct Request {
    uint16_t id = 0;
    uint32_t sequence = 0;
    std::string body;
};

/// A game server played by the test: it listens on loopback, and reads and writes raw bytes.
class Peer {
public:
    Peer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, kBacklog) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "the peer cannot listen";
        }
        m_port = ntohs(address.sin_port);
    }
    ~Peer()
    {
        drop();
        ::close(m_listener);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    std::string port() const { return std::to_string(m_port); }

    /// Takes the next connection; false when none came in time.
    bool accept()
    {
        drop();
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, patienceMs()) <= 0) {
            return false;
        }
        m_link = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        const int one = 1;
        ::setsockopt(m_link, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return m_link >= 0;
    }

    /// The receive buffer of the links taken from now on, in bytes: a small one keeps the client's bytes waiting
    /// on its side until the peer reads.
    void setReceiveBuffer(int bytes) { ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }

    /// The bytes that came on the link and wait to be read.
    size_t unread() const
    {
        int count = 0;
        return m_link >= 0 && ::ioctl(m_link, FIONREAD, &count) == 0 ? static_cast<size_t>(count) : 0;
    }

    /// True when a connection waits to be taken.
    bool hasPendingConnection() const
    {
        pollfd waiting{m_listener, POLLIN, 0};
        return ::poll(&waiting, 1, 0) > 0;
    }

    void drop()
    {
        if (m_link >= 0) {
            ::close(m_link);
            m_link = -1;
        }
    }

    /// Ends the link with a reset instead of an orderly close.
    void reset()
    {
        if (m_link >= 0) {
            const linger abort{1, 0};
            ::setsockopt(m_link, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        drop();
    }

    /// Reads exactly n bytes; empty when the link ended or nothing came in time.
    std::string read(size_t n)
    {
        std::string bytes;
        while (bytes.size() < n) {
            pollfd waiting{m_link, POLLIN, 0};
            if (::poll(&waiting, 1, patienceMs()) <= 0) {
                return {};
            }
            char chunk[4096];
            const ssize_t got = ::recv(m_link, chunk, std::min(sizeof chunk, n - bytes.size()), 0);
            if (got <= 0) {
                return {};
            }
            bytes.append(chunk, static_cast<size_t>(got));
        }
        return bytes;
    }

    /// True when the client has closed the link (the next read finds its end).
    bool clientClosed()
    {
        pollfd waiting{m_link, POLLIN, 0};
        if (::poll(&waiting, 1, patienceMs()) <= 0) {
            return false;
        }
        char byte = 0;
        return ::recv(m_link, &byte, 1, 0) == 0;
    }

    std::string readAuthLine()
    {
        const std::string length = read(2);
        if (length.size() != 2) {
            return {};
        }
        return read(static_cast<uint8_t>(length[0]) * 256u + static_cast<uint8_t>(length[1]));
    }

    Request readRequest()
    {
        const std::string header = read(8);
        if (header.size() != 8) {
            return {};
        }
        Request request;
        const auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(header[i])); };
        const uint32_t length = byte(0) << 8 | byte(1);
        request.id = static_cast<uint16_t>(byte(2) << 8 | byte(3));
        request.sequence = byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7);
        request.body = read(length - 6);
        return request;
    }

    void send(std::string_view bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t sent = ::send(m_link, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0) {
                return;
            }
            done += static_cast<size_t>(sent);
        }
    }

    /// A server frame: u32 length (body + 6), u16 id, u32 index, body.
    static std::string frame(uint16_t id, uint32_t index, std::string_view body)
    {
        std::string bytes;
        const uint32_t length = static_cast<uint32_t>(body.size()) + 6;
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>(length >> shift));
        }
        bytes.push_back(static_cast<char>(id >> 8));
        bytes.push_back(static_cast<char>(id));
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>(index >> shift));
        }
        bytes.append(body);
        return bytes;
    }

private:
    static int patienceMs() { return static_cast<int>(std::chrono::milliseconds(kPatience).count()); }

    static constexpr int kBacklog = 128;

    int m_listener = -1;
    int m_link = -1;
    uint16_t m_port = 0;
};

} // namespace nettest
