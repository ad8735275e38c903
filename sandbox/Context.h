#pragma once
// What a rule may do while it answers a request, serves an HTTP call or runs on a tick. Every rule runs on the
// sandbox's own thread with the world locked, so a rule reads and changes the world freely.

#include "sandbox/Constants.h"
#include "sandbox/Player.h"
#include "sandbox/Tables.h"
#include "sandbox/World.h"

#include "MessageTable.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace sandbox {

class Rules;
struct ServerCore;

/// Where the sandbox can be reached.
struct ServerInfo {
    std::string host;
    uint16_t gamePort = 0;
    uint16_t httpPort = 0;

    std::string httpUrl() const;
};

/// The part of the server that every kind of rule may use.
class ServerAccess {
public:
    explicit ServerAccess(ServerCore& core) : m_core(&core) {}

    World& world();
    const Tables& tables() const;
    const Constants& constants() const;
    const Rules& rules() const;
    const ServerInfo& info() const;
    /// Whether the neighbours' cities send marches of their own.
    bool neighboursMarch() const;
    /// The player of the latest sign-in on any link, or none; for web services whose requests name no player.
    const Player* lastSignedInPlayer();
    /// The sandbox's clock in Unix seconds (stepped in a stepped run).
    int64_t now() const;
    /// A line in the sandbox's log.
    void log(std::string_view line) const;
    /// The world changed and is to be saved.
    void changed();

    /// Pushes a message to every signed-in link of a player (index 0).
    template <class M>
    void pushTo(const std::string& uid, const M& message)
    {
        sendTo(uid, kMessageId<M>, message);
    }

    /// Makes the player of an unseen account: the server's start, named after the account.
    Player& newPlayer(const std::string& openId);

protected:
    void sendTo(const std::string& uid, uint16_t id, const google::protobuf::Message& message);

    ServerCore* m_core = nullptr;
};

/// A request being answered.
class Context : public ServerAccess {
public:
    Context(ServerCore& core, uint64_t session, uint16_t id, uint32_t sequence, int operation)
        : ServerAccess(core), m_session(session), m_id(id), m_sequence(sequence), m_operation(operation)
    {
    }

    /// The signed-in player of the link the request came on.
    Player& player();
    const std::string& uid() const;

    uint16_t requestId() const { return m_id; }
    uint32_t sequence() const { return m_sequence; }
    /// The request's `type`, or -1 for a request without one.
    int operation() const { return m_operation; }

    /// Answers the request: the message's index is the request's sequence number.
    template <class M>
    void reply(const M& message)
    {
        send(kMessageId<M>, m_sequence, message);
    }

    /// Sends a message to this link that answers nothing (index 0).
    template <class M>
    void push(const M& message)
    {
        send(kMessageId<M>, 0, message);
    }

    void send(uint16_t id, uint32_t index, const google::protobuf::Message& message);

    /// Ends this link once what is queued for it has gone out.
    void endSession();

private:
    uint64_t m_session = 0;
    uint16_t m_id = 0;
    uint32_t m_sequence = 0;
    int m_operation = -1;
};

using HttpContext = ServerAccess;
using TickContext = ServerAccess;

} // namespace sandbox
