#pragma once
// The sandbox: a stand-in for the game server and its web services, for running and testing the client. It speaks
// the real protocol over loopback TCP and HTTP only, keeps each player as plain state, serves several clients at once
// and saves by atomic rename. A request it has no rule for is logged and listed (a journey fails on one).
//
// In-process use, as the game's host and the tests do:
//
//   sandbox::Server server({.saveFile = profile / "sandbox.json", .credential = credential});
//   server.start();                              // binds 127.0.0.1 on free ports
//   ... point the client at server.httpUrl() ...
//   auto req = server.last<DceBaseModify>(BaseOp::Upgrade);
//   server.push(DseExceptionPush{...});          // any message, to every signed-in link
//   server.refuse<DceBaseModify>(ret);           // the next such request is refused with that code
//   server.stall(); ... server.resume();         // stop answering, then answer what waited
//   server.dropLinks();                          // the client sees its connection lost

#include "sandbox/Context.h"
#include "sandbox/Rules.h"
#include "sandbox/Starts.h"

#include "MessageTable.h"

#include <google/protobuf/message.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

struct Options {
    /// Ports on 127.0.0.1; 0 takes a free one.
    uint16_t gamePort = 0;
    uint16_t httpPort = 0;
    /// The save; empty keeps everything in memory.
    std::filesystem::path saveFile;
    /// The built content, whose tables the rules read; empty reads none.
    std::filesystem::path contentDir;
    /// What a player the sandbox has not seen starts with.
    Start start = Start::New;
    /// The account that a client signs in with when its player chose none (the desktop program's own): a new player
    /// of it is named as one whose account names no one, while a player already saved keeps its name.
    std::string unnamedAccount;
    /// The connection credential that every client of the build sends in its authentication line.
    std::string credential;
    /// The clock in Unix seconds; the system clock when empty. A stepped run hands its stepped clock here; it is
    /// called from the sandbox's own threads.
    std::function<int64_t()> clock;
    /// Where log lines go; standard error when empty.
    std::function<void(std::string_view)> log;
    /// Rules added after every rule file's, for a test or journey that needs the server to behave otherwise.
    std::function<void(Rules&)> moreRules;
    /// The neighbours act on the clock (the game's built-in sandbox and the sandbox program): their cities send
    /// marches at every watchful player's city, and they talk in the kingdom chat. Off, the world moves only by what
    /// the players do.
    bool neighbours = false;
};

/// One thing that a client sent, for reading the order of everything that crossed, over HTTP and the game links.
struct WireEvent {
    enum class Kind { Http, AuthLine, Request };
    Kind kind = Kind::Request;
    /// The HTTP path; the authentication line's login id (never its credential); empty for a request.
    std::string what;
    uint16_t id = 0;
    uint32_t sequence = 0;
};

/// A request as a client sent it.
struct ReceivedRequest {
    uint16_t id = 0;
    uint32_t sequence = 0;
    int operation = -1; // the request's `type`, or -1
    std::string uid;    // the signed-in player of the link
    std::string body;
};

class Server {
public:
    explicit Server(Options options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Reads the save and the tables and starts serving. Throws std::runtime_error when a port cannot be bound.
    void start();
    /// Closes every link, stops serving and saves. Also done by the destructor.
    void stop();

    ServerInfo info() const;
    /// The base URL of the web services: the configuration endpoint and the account service.
    std::string httpUrl() const { return info().httpUrl(); }

    // --- what clients sent -----------------------------------------------------------------------------------

    std::vector<ReceivedRequest> requests() const;
    size_t requestCount() const;

    /// The last request of type M (with that operation type), parsed; nothing when none came.
    template <class M>
    std::optional<M> last(int operation = kAnyOperation) const
    {
        auto body = lastBody(kMessageId<M>, operation);
        if (!body) {
            return std::nullopt;
        }
        M message;
        message.ParsePartialFromString(*body);
        return message;
    }

    /// How many requests of type M (with that operation type) came.
    template <class M>
    size_t count(int operation = kAnyOperation) const
    {
        return countOf(kMessageId<M>, operation);
    }

    /// Every HTTP call, authentication line and request, in the order of arrival (requests before a sign-in too).
    std::vector<WireEvent> wire() const;

    /// Waits until at least `total` requests have come in all; false when the time ran out first.
    bool waitForRequests(size_t total, std::chrono::milliseconds timeout) const;

    /// Waits until a request of type M (with that operation type) has come; false when the time ran out first.
    template <class M>
    bool waitFor(std::chrono::milliseconds timeout, int operation = kAnyOperation) const
    {
        return waitForId(kMessageId<M>, operation, timeout);
    }

    /// The log lines of every request and HTTP call that no rule knew, in order.
    std::vector<std::string> unknownRequests() const;

    /// What the rules wanted of the content tables and did not find (a table that does not read, rows a start
    /// needs), in order. A journey or gallery run fails on one, as on a gap of the game's own.
    std::vector<std::string> contentGaps() const;

    // --- acting on the links ---------------------------------------------------------------------------------

    /// Pushes a message to every signed-in link (index 0).
    template <class M>
    void push(const M& message)
    {
        pushRaw(kMessageId<M>, 0, message, {});
    }

    /// Pushes a message to every signed-in link of one player.
    template <class M>
    void pushTo(const std::string& uid, const M& message)
    {
        pushRaw(kMessageId<M>, 0, message, uid);
    }

    void pushRaw(uint16_t id, uint32_t index, const google::protobuf::Message& message, const std::string& uid);

    /// Refuses the next `times` requests of type Req (with that operation type) with the result code `ret`: the
    /// answer is the request's reply type with the request's `type` and `ret` set.
    template <class Req>
    void refuse(int ret, int operation = kAnyOperation, int times = 1)
    {
        refuseId(kMessageId<Req>, ret, operation, times);
    }
    void refuseId(uint16_t requestId, int ret, int operation, int times);

    /// Refuses the next authentication line with this refusal type (1 refused, 2 barred), minutes and reason.
    void refuseNextSignIn(int type, int leftMinutes = 0, std::string reason = {});

    /// Takes the web service of `path` down (it answers 503, as a service behind a failed gateway) or up again.
    void setHttpDown(const std::string& path, bool down);

    /// Stops answering: requests wait, unanswered, until `resume`. Heartbeats wait too, so the client times out.
    void stall();
    void resume();

    /// Closes every link at once, as a lost network would.
    void dropLinks();
    size_t linkCount() const;

    /// Runs the timers now, against the clock (after a stepped clock has moved).
    void tick();
    /// Whether the timers also run by themselves, every 200 ms of real time (the default). A host that steps the
    /// clock and wants each run the same turns this off and calls `tick` on its own steps.
    void setOwnTicks(bool own);
    /// The game side is quiet: every link's bytes are read and handled, every frame for it is written, and no
    /// connection waits to be accepted. False also when the sandbox's thread did not answer within `timeout`.
    bool isQuiet(std::chrono::milliseconds timeout) const;

    /// Saves now; false when it could not (see saveProblem).
    bool save();
    /// What went wrong reading the save at start (a damaged save, moved aside), or empty.
    std::string loadProblem() const;
    std::string saveProblem() const;

    /// Runs `fn` on the world with it locked: to read or prepare players.
    void withWorld(const std::function<void(World&)>& fn);

    // --- the hostile server (sandbox/hostile/) -----------------------------------------------------------------

    /// Sends these bytes as one frame to every signed-in link: any id and index, a body that need not parse.
    void pushFrame(uint16_t id, uint32_t index, std::string_view body);
    using FrameTap = std::function<void(uint16_t id, uint32_t index, std::string_view body)>;
    /// Hands every frame that a rule sends to `tap`, on the sandbox's thread, until the tap is set empty again.
    void tapSentFrames(FrameTap tap);

private:
    std::optional<std::string> lastBody(uint16_t id, int operation) const;
    size_t countOf(uint16_t id, int operation) const;
    bool waitForId(uint16_t id, int operation, std::chrono::milliseconds timeout) const;

    std::unique_ptr<ServerCore> m_core;
};

} // namespace sandbox
