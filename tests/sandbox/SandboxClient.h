#pragma once
// A client that plays the game's side of the wire against a sandbox, over real sockets.

#include "sandbox/Frame.h"
#include "sandbox/Server.h"
#include <fmt/format.h>

#include "DceInit.pb.h"
#include "DseAuthState.pb.h"
#include "DseInit.pb.h"
#include "MessageTable.h"
#include "WireText.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

namespace sandbox::test {

inline constexpr auto kPatience = std::chrono::seconds(10);
/// A loaded machine may take far longer than the HTTP library's five seconds to answer the first request.
inline constexpr auto kHttpPatience = std::chrono::seconds(30);
/// How long no frame must come for the pushes after a request to count as over.
inline constexpr auto kQuiet = std::chrono::milliseconds(300);
inline constexpr const char* kCredential = "4817302955168";

/// Signs an account in over HTTP, as the client does, and returns the sign-in record.
inline nlohmann::json signInOverHttp(const Server& server, const std::string& openId)
{
    httplib::Client http(server.httpUrl());
    http.set_connection_timeout(kHttpPatience);
    http.set_read_timeout(kHttpPatience);
    auto res = http.Post("/mix/login", "openid=" + openId + "&gameid=1&channel=1&plattype=1",
                         "application/x-www-form-urlencoded");
    if (!res || res->status != 200) {
        ADD_FAILURE() << "the sign-in did not answer";
        return {};
    }
    auto reply = nlohmann::json::parse(res->body);
    EXPECT_EQ(reply.value("code", -1), 0) << res->body;
    return reply["content"][0];
}

class WireClient {
public:
    explicit WireClient(uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ADD_FAILURE() << "cannot connect to the sandbox";
        }
    }
    ~WireClient() { close(); }
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    void close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

    void sendRaw(std::string_view bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            done += static_cast<size_t>(n);
        }
    }

    void auth(const std::string& loginId, const std::string& credential = kCredential)
    {
        sendRaw(encodeAuthLine("a," + loginId + "," + credential));
    }

    /// Sends a request under the next sequence number and returns that number.
    template <class M>
    uint32_t send(const M& message)
    {
        const uint32_t sequence = m_sequence++;
        sendRaw(encodeRequestFrame(kMessageId<M>, sequence, rvEncode(message)));
        return sequence;
    }

    /// The next server frame; nothing when the link closed or nothing came in time.
    std::optional<ServerFrame> next(std::chrono::milliseconds patience = kPatience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (true) {
            if (auto frame = takeServerFrame(m_stream)) {
                return frame;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_fd < 0) {
                return std::nullopt;
            }
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char buffer[16384];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                m_closedByPeer = true;
                return std::nullopt;
            }
            m_stream.append(buffer, static_cast<size_t>(n));
        }
    }

    /// The next frame, which must be a message of type M; its index goes to `index`.
    template <class M>
    M expect(uint32_t* index = nullptr)
    {
        M message;
        auto frame = next();
        if (!frame) {
            ADD_FAILURE() << "no frame came; expected " << kMessageId<M>;
            return message;
        }
        EXPECT_EQ(frame->id, kMessageId<M>);
        EXPECT_TRUE(message.ParseFromString(frame->body) || frame->id != kMessageId<M>);
        if (index != nullptr) {
            *index = frame->index;
        }
        return message;
    }

    /// Signs in as the user on this link and takes the login snapshot; an empty one when the sign-in failed.
    DseInit enter(const std::string& uid)
    {
        auth(uid);
        if (!expect<DseAuthState>().pass()) {
            ADD_FAILURE() << "the sandbox refused the sign-in of " << uid;
            return {};
        }
        send(DceInit{});
        return expect<DseInit>();
    }

    /// Reads past every frame until none comes for `quiet`.
    void drain(std::chrono::milliseconds quiet = kQuiet)
    {
        while (next(quiet)) {
        }
    }

    /// True once the sandbox has closed the link.
    bool closedByPeer(std::chrono::milliseconds patience = kPatience)
    {
        while (!m_closedByPeer && next(patience)) {
        }
        return m_closedByPeer;
    }

private:
    int m_fd = -1;
    uint32_t m_sequence = 0;
    std::string m_stream;
    bool m_closedByPeer = false;
};

} // namespace sandbox::test
