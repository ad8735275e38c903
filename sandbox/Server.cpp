/*
 * Runs a local game server: a TCP side for the game's framed messages and an HTTP side for its web
 * services, both answered by rules from one shared world. One thread runs the links and alone
 * touches the session map; HTTP requests and callers' threads meet it under one mutex. A request
 * is logged, checked against armed refusals and handed to its rule, whose replies are posted to
 * the sandbox's thread rather than written at once. Closing a link takes the mutex itself, so code
 * that holds the mutex must post the closing too.
 */
#include "sandbox/Server.h"

#include "sandbox/Frame.h"
#include "sandbox/SaveFile.h"

#include "DseAuthState.pb.h"
#include "DseExceptionPush.pb.h"
#include "ServerOperations.h"
#include "WireText.h"

#include <asio.hpp>
#include <fmt/format.h>
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <iostream>
#include <poll.h>
#include <set>
#include <thread>

namespace sandbox {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr auto kTickInterval = std::chrono::milliseconds(200);
constexpr size_t kReadChunk = 16 * 1024;

// The value of a single int32 field called `type`, which tells apart operations that share a
// request id. A message type without such a field gives kAnyOperation; a message that left the
// field unset gives the field's default.
int operationOf(const google::protobuf::Message& message)
{
    const auto* field = message.GetDescriptor()->FindFieldByName("type");
    if (field == nullptr || field->is_repeated() ||
        field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) {
        return kAnyOperation;
    }
    return message.GetReflection()->GetInt32(message, field);
}

void setInt32(google::protobuf::Message& message, const char* name, int32_t value)
{
    const auto* field = message.GetDescriptor()->FindFieldByName(name);
    if (field != nullptr && !field->is_repeated() &&
        field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32) {
        message.GetReflection()->SetInt32(&message, field, value);
    }
}

std::string describe(uint16_t id, int operation)
{
    const char* name = messageName(id);
    std::string text = fmt::format("{} ({})", id, name != nullptr ? name : "no such request");
    if (operation != kAnyOperation) {
        text += fmt::format(" type {}", operation);
    }
    return text;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes form encoding: `+` becomes a space and `%4A` becomes 4 * 16 + 10 = 74, the letter J. A
// `%` without two hex digits after it is kept as it stands, so `100%` comes out unchanged.
std::string formDecode(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Fields of a form-encoded text; a later field of the same name replaces an earlier one.
void parseForm(std::string_view text, std::map<std::string, std::string>& fields)
{
    while (!text.empty()) {
        const size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        if (!pair.empty()) {
            // Name and value are split before they are decoded, so an encoded `%3D` or `%26` stays
            // part of the text. A pair without `=` is stored with an empty value.
            const size_t eq = pair.find('=');
            fields[formDecode(pair.substr(0, eq))] =
                eq == std::string_view::npos ? "" : formDecode(pair.substr(eq + 1));
        }
        if (amp == std::string_view::npos) {
            break;
        }
        text.remove_prefix(amp + 1);
    }
}

// A refusal armed by `refuseId`: the next `times` matching requests get a reply carrying `ret`
// instead of reaching their rule. kAnyOperation as the operation matches every operation of the
// id.
struct Refusal {
    uint16_t id = 0;
    int operation = kAnyOperation;
    int ret = 0;
    int times = 0;
};

struct SignInRefusal {
    int type = 0;
    int leftMinutes = 0;
    std::string reason;
};

} // namespace

struct Session;

// What the server's methods, the rules' contexts and the links share. `sessions` and the links in
// it belong to the sandbox's thread, while the world and the logs belong to whoever holds `mutex`.
// That mutex is not recursive, so a method that takes it must not be called with it held.
struct ServerCore {
    explicit ServerCore(Options o) : options(std::move(o))
    {
        if (options.moreRules) {
            options.moreRules(rules);
        }
    }

    Options options;
    Rules rules = Rules::all();
    Tables tables;
    Constants constants = Constants::standard();
    World world;
    SaveFile saveFile;
    ServerInfo info;

    mutable std::mutex mutex; // the world, the request log, the controls
    mutable std::condition_variable requestArrived;
    std::vector<ReceivedRequest> received;
    // Sign-in lines, requests and HTTP calls in the order they were handled, refused and ignored
    // ones included; `received` holds only requests from signed-in links.
    std::vector<WireEvent> wire;
    std::vector<std::string> unknown;
    std::vector<std::string> gaps;
    std::vector<Refusal> refusals;
    std::optional<SignInRefusal> signInRefusal;
    /// Web services that are down: they answer 503.
    std::set<std::string> httpDown;
    bool stalled = false;
    bool dirty = false;
    /// The game user id of the latest sign-in, for web services that are asked without one.
    std::string lastSignedIn;
    /// The hostile server's copy of what the rules send; its own lock, as rules send with the world locked.
    std::mutex tapMutex;
    Server::FrameTap sentTap;

    // Called from a rule's send, with the world locked. A tap that calls a Server method taking
    // the world's mutex would therefore wait for ever, as would one that replaces the tap.
    void tapSent(uint16_t id, uint32_t index, std::string_view body)
    {
        std::lock_guard lock(tapMutex);
        if (sentTap) {
            sentTap(id, index, body);
        }
    }

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor{io};
    asio::steady_timer ticker{io};
    std::map<uint64_t, std::shared_ptr<Session>> sessions; // the sandbox's thread only
    std::atomic<size_t> links = 0;
    // Ids are not reused, so a frame posted for a link that has since closed finds nobody rather
    // than a newer link.
    uint64_t nextSession = 1;
    std::thread ioThread;
    httplib::Server http;
    std::thread httpThread;
    bool running = false;
    /// Set before the HTTP side stops, so that a stalled reply lets go.
    std::atomic<bool> httpStopping = false;
    static constexpr int kStallPollMs = 20;
    /// The timers run by themselves on the real clock; when not, only `tick` runs them.
    std::atomic<bool> ownTicks = true;
    /// What was handed to the sandbox's thread and has not run yet: a frame to send, a link to end.
    std::atomic<int> queued = 0;
    /// The times the sandbox's thread found nothing at all to do, the network looked at too.
    std::atomic<uint64_t> idleRounds = 0;

    /// Runs `work` on the sandbox's thread, counted in `queued` until it has run.
    template <class F>
    void later(F work)
    {
        // Counted before it is posted, so that there is no moment in which the work waits but
        // `queued` does not show it.
        ++queued;
        asio::post(io, [this, work = std::move(work)]() mutable {
            work();
            --queued;
        });
    }
    static constexpr int kServiceUnavailable = 503;

    int64_t now() const
    {
        if (options.clock) {
            return options.clock();
        }
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    void log(std::string_view line) const
    {
        const std::string text = fmt::format("sandbox: {}", line);
        if (options.log) {
            options.log(text);
        } else {
            std::cerr << text << '\n';
        }
    }

    // Called with the lock held.
    void noteUnknown(std::string line)
    {
        log(line);
        unknown.push_back(std::move(line));
    }

    // Called with the lock held.
    void saveIfChanged()
    {
        if (!dirty) {
            return;
        }
        // Cleared before the attempt, so a failed save is logged once and tried again with the
        // next change, not by every tick.
        dirty = false;
        if (!saveFile.save(world)) {
            log(saveFile.saveProblem());
        }
    }

    void startAccept();
    void startTicks();
    void runTicks();
    void onBytes(Session& session, const char* data, size_t size);
    void handle(Session& session, ClientStreamReader::Item item);
    void handleAuth(Session& session, const AuthLine& line);
    void handleRequest(Session& session, const RequestFrame& frame);
    void sendFrame(uint64_t session, std::string frame);
    void sendToPlayer(const std::string& uid, std::string frame);
    void endSession(uint64_t session);
    void closeAll();
    void serveHttp(const httplib::Request& req, httplib::Response& res);
};

// One client link, used on the sandbox's thread. A pending read or write holds a shared pointer to
// it, so it outlives its entry in `sessions` until those handlers have run.
struct Session : std::enable_shared_from_this<Session> {
    Session(ServerCore& c, uint64_t i, asio::ip::tcp::socket s) : core(c), id(i), socket(std::move(s)) {}

    ServerCore& core;
    uint64_t id = 0;
    asio::ip::tcp::socket socket;
    ClientStreamReader reader;
    std::array<char, kReadChunk> buffer{};
    std::deque<std::string> out;
    bool writing = false;
    bool endAfterFlush = false;
    bool closed = false;
    bool signedIn = false;
    // Kept after another link takes the player over, so that the closing line still names the
    // player; `signedIn` is what tells whether the link may act.
    std::string uid;
    std::deque<ClientStreamReader::Item> held; // what came while the sandbox was stalled

    void startRead()
    {
        socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](std::error_code ec, size_t n) {
            // A read that completed as the link closed (a drop, a failed write) brings requests of a link that is
            // gone: they go with it.
            if (ec || self->closed) {
                self->close();
                return;
            }
            self->core.onBytes(*self, self->buffer.data(), n);
            if (!self->closed) {
                self->startRead();
            }
        });
    }

    void send(std::string frame)
    {
        if (closed) {
            return;
        }
        out.push_back(std::move(frame));
        if (!writing) {
            writeNext();
        }
    }

    // Writes the front frame and then the rest one by one, as two writes at once on a socket could
    // mix their bytes. The frame stays in `out` until its write ends, because asio only refers to
    // its memory; frames added behind it do not move it, as `out` is a deque.
    void writeNext()
    {
        writing = true;
        asio::async_write(socket, asio::buffer(out.front()), [self = shared_from_this()](std::error_code ec, size_t) {
            self->out.pop_front();
            if (ec) {
                self->close();
                return;
            }
            if (!self->out.empty()) {
                self->writeNext();
                return;
            }
            self->writing = false;
            if (self->endAfterFlush) {
                self->close();
            }
        });
    }

    // With a write under way, the closing is left to its completion handler, which first sends all
    // that is queued. With none, `out` is empty and the link closes at once.
    void endWhenSent()
    {
        endAfterFlush = true;
        if (!writing) {
            close();
        }
    }

    // May be called more than once, as a drop also fails the pending read and write, whose
    // handlers close again. It takes the core's mutex, so the caller must not hold it. The caller
    // must also keep a shared pointer to the session, as the erase may drop the last other one
    // while `id` and `uid` are still needed.
    void close()
    {
        if (closed) {
            return;
        }
        closed = true;
        std::error_code ec;
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        socket.close(ec);
        core.sessions.erase(id);
        core.links = core.sessions.size();
        std::lock_guard lock(core.mutex);
        core.log(fmt::format("link {} closed{}", id, uid.empty() ? "" : fmt::format(" (player {})", uid)));
        core.saveIfChanged();
    }
};

void ServerCore::startAccept()
{
    acceptor.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
        if (ec) {
            return; // the acceptor was closed
        }
        // A reply or push goes out at once, not held back behind the client's delayed acknowledgement.
        std::error_code noDelay;
        socket.set_option(asio::ip::tcp::no_delay(true), noDelay);
        auto session = std::make_shared<Session>(*this, nextSession++, std::move(socket));
        sessions[session->id] = session;
        links = sessions.size();
        {
            std::lock_guard lock(mutex);
            log(fmt::format("link {} opened", session->id));
        }
        session->startRead();
        startAccept();
    });
}

// The timer is armed again even when `ownTicks` is off, so that switching it back on needs no
// restart. The pause counts from the end of one round, so a slow round delays the next instead of
// piling up.
void ServerCore::startTicks()
{
    ticker.expires_after(kTickInterval);
    ticker.async_wait([this](std::error_code ec) {
        if (ec) {
            return;
        }
        if (ownTicks) {
            runTicks();
        }
        startTicks();
    });
}

// Runs on the sandbox's thread from the timer, or on the caller's from `Server::tick`; the mutex
// keeps the two from overlapping.
void ServerCore::runTicks()
{
    std::lock_guard lock(mutex);
    TickContext ctx(*this);
    for (const auto& tick : rules.ticks()) {
        tick(ctx);
    }
    saveIfChanged();
}

void ServerCore::onBytes(Session& session, const char* data, size_t size)
{
    session.reader.feed(std::string_view(data, size));
    while (auto item = session.reader.next()) {
        // Behind anything still held, so that what waited keeps its order.
        bool hold = !session.held.empty();
        {
            std::lock_guard lock(mutex);
            hold = hold || stalled;
        }
        if (hold) {
            session.held.push_back(std::move(*item));
        } else {
            handle(session, std::move(*item));
        }
        if (session.closed) {
            return;
        }
    }
    if (session.reader.broken()) {
        {
            std::lock_guard lock(mutex);
            noteUnknown(fmt::format("link {} sent a frame length below the header's size; closing it", session.id));
        }
        session.close();
    }
}

void ServerCore::handle(Session& session, ClientStreamReader::Item item)
{
    if (auto* line = std::get_if<AuthLine>(&item)) {
        handleAuth(session, *line);
    } else {
        handleRequest(session, std::get<RequestFrame>(item));
    }
}

void ServerCore::handleAuth(Session& session, const AuthLine& line)
{
    std::lock_guard lock(mutex);
    DseAuthState state;
    state.set_pass(false);
    state.set_type(AuthRefusal::Refused);
    state.set_leftmin(0);
    state.set_todayfirstlogin(false);

    const auto fields = parseAuthLine(line.text);
    wire.push_back({WireEvent::Kind::AuthLine, fields ? fields->loginId : std::string(), 0, 0});
    // The first failed check decides the answer, and `state` already says refused. An armed
    // refusal comes last, so a bad line or an unknown player does not use it up.
    if (!fields) {
        log(fmt::format("link {}: an authentication line not of the form a,<login id>,<credential>; refused",
                        session.id));
    } else if (fields->credential != options.credential) {
        log(fmt::format("link {}: the wrong credential for player {}; refused", session.id, fields->loginId));
    } else if (world.player(fields->loginId) == nullptr) {
        log(fmt::format("link {}: no player {}; refused", session.id, fields->loginId));
    } else if (signInRefusal) {
        state.set_type(signInRefusal->type);
        state.set_leftmin(signInRefusal->leftMinutes);
        if (!signInRefusal->reason.empty()) {
            state.set_reason(signInRefusal->reason);
        }
        signInRefusal.reset();
        log(fmt::format("link {}: player {} refused, as asked", session.id, fields->loginId));
    } else {
        state.set_pass(true);
        state.set_type(0);
        // A player signed in elsewhere is told that this link took over, and that link ends.
        for (auto& [otherId, other] : sessions) {
            if (other.get() != &session && other->signedIn && other->uid == fields->loginId) {
                DseExceptionPush taken;
                taken.set_type(ExceptionPushOp::BackToLogin);
                sendFrame(otherId, encodeServerFrame(kMessageId<DseExceptionPush>, 0, rvEncode(taken)));
                // Posted after the push, and `endSession` lets queued frames go out first, so the
                // old link hears why it ends.
                later([this, otherId = otherId] { endSession(otherId); });
                // Done at once and not when the link ends: from here on its requests are ignored
                // and pushes to the player pass it by.
                other->signedIn = false;
            }
        }
        session.signedIn = true;
        session.uid = fields->loginId;
        lastSignedIn = session.uid;
        log(fmt::format("link {}: player {} signed in", session.id, session.uid));
    }
    sendFrame(session.id, encodeServerFrame(kMessageId<DseAuthState>, 0, rvEncode(state)));
}

// Records, parses, maybe refuses, then runs the rule, all under one hold of the mutex. A waiter in
// `waitForId` can thus return only when the rule is done and its save was tried, though the reply
// may still be queued.
void ServerCore::handleRequest(Session& session, const RequestFrame& frame)
{
    std::lock_guard lock(mutex);
    wire.push_back({WireEvent::Kind::Request, {}, frame.id, frame.sequence});
    if (!session.signedIn) {
        log(fmt::format("link {}: request {} before a signed-in authentication line; ignored", session.id,
                        describe(frame.id, kAnyOperation)));
        return;
    }
    const google::protobuf::Message* prototype = rules.requestPrototype(frame.id);
    std::unique_ptr<google::protobuf::Message> message;
    // The rules' own type for the id comes first. An id in the known range that has no rule is
    // still built, so that its operation can be logged.
    if (prototype != nullptr) {
        message.reset(prototype->New());
    } else if (frame.id >= kFirstRequestId && frame.id <= kLastRequestId) {
        message = newMessageForId(frame.id);
    }
    int operation = kAnyOperation;
    // Partial parsing lets a body through that lacks required fields; malformed bytes still fail.
    if (message && !message->ParsePartialFromString(frame.body)) {
        received.push_back({frame.id, frame.sequence, kAnyOperation, session.uid, frame.body});
        requestArrived.notify_all();
        noteUnknown(fmt::format("player {}: request {} whose body does not parse; ignored", session.uid,
                                describe(frame.id, kAnyOperation)));
        return;
    }
    if (message) {
        operation = operationOf(*message);
    }
    received.push_back({frame.id, frame.sequence, operation, session.uid, frame.body});
    requestArrived.notify_all();

    for (auto it = refusals.begin(); it != refusals.end(); ++it) {
        if (it->id != frame.id || (it->operation != kAnyOperation && it->operation != operation)) {
            continue;
        }
        const auto [replyId, replyPrototype] = rules.replyFor(frame.id);
        if (replyPrototype == nullptr) {
            log(fmt::format("cannot refuse request {}: no rule names its reply", describe(frame.id, operation)));
            // The refusal stays armed, and the request goes on to its rule.
            break;
        }
        std::unique_ptr<google::protobuf::Message> reply(replyPrototype->New());
        if (operation != kAnyOperation) {
            setInt32(*reply, "type", operation);
        }
        setInt32(*reply, "ret", it->ret);
        sendFrame(session.id, encodeServerFrame(replyId, frame.sequence, rvEncode(*reply)));
        log(fmt::format("player {}: refused request {} with {}, as asked", session.uid, describe(frame.id, operation),
                        it->ret));
        // Armed with 2, it goes from 2 to 1 and stays, then from 1 to 0 and is erased; one armed
        // with 0 still refuses once. The erase invalidates `it`, so the loop must not go on.
        if (--it->times <= 0) {
            refusals.erase(it);
        }
        return;
    }

    const Rules::Handler* handler = message ? rules.find(frame.id, operation) : nullptr;
    if (handler == nullptr) {
        noteUnknown(fmt::format("player {}: no rule for request {}", session.uid, describe(frame.id, operation)));
        return;
    }
    Context ctx(*this, session.id, frame.id, frame.sequence, operation);
    try {
        (*handler)(ctx, *message);
    } catch (const std::exception& e) {
        // A rule that throws, as one does through `Context::player` when there is no such player,
        // ends neither the link nor the thread. Whatever it had sent or changed by then stands.
        noteUnknown(fmt::format("player {}: the rule for request {} failed: {}", session.uid,
                                describe(frame.id, operation), e.what()));
    }
    saveIfChanged();
}

// Posted even when already on the sandbox's thread, so callers may hold the mutex. The link is
// looked up when the work runs; if it has gone by then, the frame is dropped.
void ServerCore::sendFrame(uint64_t session, std::string frame)
{
    later([this, session, frame = std::move(frame)]() mutable {
        auto it = sessions.find(session);
        if (it != sessions.end()) {
            it->second->send(std::move(frame));
        }
    });
}

// An empty `uid` means every signed-in link. Each link gets its own copy of the frame.
void ServerCore::sendToPlayer(const std::string& uid, std::string frame)
{
    later([this, uid, frame = std::move(frame)] {
        for (auto& [id, session] : sessions) {
            if (session->signedIn && (uid.empty() || session->uid == uid)) {
                session->send(frame);
            }
        }
    });
}

void ServerCore::endSession(uint64_t session)
{
    auto it = sessions.find(session);
    if (it != sessions.end()) {
        std::shared_ptr<Session> keep = it->second;
        keep->endWhenSent();
    }
}

void ServerCore::closeAll()
{
    // `close` erases from `sessions`, which would break a loop over the map itself, so a copy is
    // walked.
    std::vector<std::shared_ptr<Session>> all;
    for (auto& [id, session] : sessions) {
        all.push_back(session);
    }
    for (auto& session : all) {
        session->close();
    }
}

void ServerCore::serveHttp(const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard lock(mutex);
    wire.push_back({WireEvent::Kind::Http, req.path, 0, 0});
    if (httpDown.contains(req.path)) {
        res.status = kServiceUnavailable;
        res.set_content(R"({"code":503})", "application/json");
        return;
    }
    const Rules::HttpHandler* handler = rules.findHttp(req.method, req.path);
    if (handler == nullptr) {
        noteUnknown(fmt::format("no rule for HTTP {} {}", req.method, req.path));
        res.status = 404;
        res.set_content(R"({"code":404})", "application/json");
        return;
    }
    HttpRequest request{req.method, req.path, {}, req.body};
    for (const auto& [key, value] : req.params) {
        request.fields[key] = value;
    }
    // The body is read as a form whatever its content type, and after the query, so a body field
    // replaces a query field of the same name.
    parseForm(req.body, request.fields);
    HttpContext ctx(*this);
    HttpReply reply;
    try {
        reply = (*handler)(ctx, request);
    } catch (const std::exception& e) {
        noteUnknown(fmt::format("the rule for HTTP {} {} failed: {}", req.method, req.path, e.what()));
        reply = {500, R"({"code":500})"};
    }
    res.status = reply.status;
    // With a body of 100 bytes and `cutAfter` 40, the announced length is 100 and 40 bytes go out;
    // with `cutAfter` at 100 or more the reply goes out whole.
    if (reply.cutAfter < reply.body.size()) {
        // The full length is announced, a part is sent, and then the link closes or falls silent.
        auto sent = std::make_shared<std::string>(reply.body.substr(0, reply.cutAfter));
        // The library calls this after `serveHttp` has returned, so the mutex is free during a
        // stall, and `sent` is shared because `reply` is gone by then.
        res.set_content_provider(
            reply.body.size(), reply.contentType,
            [this, sent, stall = reply.stallAfterCut](size_t offset, size_t, httplib::DataSink& sink) {
                // The part goes out first. A call with `offset` at its end has nothing more to
                // give, and returning false makes the library drop the link.
                if (offset < sent->size()) {
                    sink.write(sent->data() + offset, sent->size() - offset);
                    return true;
                }
                while (stall && !httpStopping && sink.is_writable()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(kStallPollMs));
                }
                return false;
            });
    } else {
        res.set_content(reply.body, reply.contentType);
    }
    saveIfChanged();
}

// --- the contexts ------------------------------------------------------------------------------------------------

std::string ServerInfo::httpUrl() const
{
    return fmt::format("http://{}:{}", host, httpPort);
}

World& ServerAccess::world()
{
    return m_core->world;
}

const Tables& ServerAccess::tables() const
{
    return m_core->tables;
}

const Constants& ServerAccess::constants() const
{
    return m_core->constants;
}

const Rules& ServerAccess::rules() const
{
    return m_core->rules;
}

bool ServerAccess::neighboursMarch() const
{
    return m_core->options.neighbours;
}

const ServerInfo& ServerAccess::info() const
{
    return m_core->info;
}

const Player* ServerAccess::lastSignedInPlayer()
{
    return m_core->lastSignedIn.empty() ? nullptr : m_core->world.player(m_core->lastSignedIn);
}

int64_t ServerAccess::now() const
{
    return m_core->now();
}

void ServerAccess::log(std::string_view line) const
{
    m_core->log(line);
}

void ServerAccess::changed()
{
    m_core->dirty = true;
}

// A push: it carries index 0 and goes to every link signed in as `uid`. The tap sees the body
// before it is framed, and sees it even if nobody is there to receive it.
void ServerAccess::sendTo(const std::string& uid, uint16_t id, const google::protobuf::Message& message)
{
    const std::string body = rvEncode(message);
    m_core->tapSent(id, 0, body);
    m_core->sendToPlayer(uid, encodeServerFrame(id, 0, body));
}

Player& ServerAccess::newPlayer(const std::string& openId)
{
    World& w = m_core->world;
    constexpr int64_t kFirstUid = 1'000'000;
    // Ids count on from the highest given so far and start above the constant: with `lastUid` 0
    // the player gets 1000001 and `makePlayer` is passed 0, the next one gets 1000002 and 1.
    w.lastUid = std::max(w.lastUid, kFirstUid) + 1;
    const std::string uid = std::to_string(w.lastUid);
    std::vector<std::string> gaps;
    Player player =
        makePlayer(m_core->options.start, uid, openId, now(), w.lastUid - kFirstUid - 1, m_core->tables, &gaps);
    if (!m_core->options.unnamedAccount.empty() && openId == m_core->options.unnamedAccount) {
        player.name = madeUpName(uid);
    }
    for (auto& gap : gaps) {
        log(gap);
        m_core->gaps.push_back(std::move(gap));
    }
    w.accounts[openId] = uid;
    auto [it, inserted] = w.players.insert_or_assign(uid, std::move(player));
    changed();
    log(fmt::format("new player {} ({}) for account {} with the {} start", uid, it->second.name, openId,
                    startName(m_core->options.start)));
    return it->second;
}

// Marks the world changed on each call, as the caller gets a player it may alter; a rule that just
// reads through it also brings a save.
Player& Context::player()
{
    Player* p = m_core->world.player(uid());
    if (p == nullptr) {
        throw std::runtime_error(fmt::format("no player {}", uid()));
    }
    changed();
    return *p;
}

// Looks the link up in `sessions`, so it belongs on the sandbox's thread. A link that is gone
// gives an empty id, not an error.
const std::string& Context::uid() const
{
    static const std::string kNone;
    auto it = m_core->sessions.find(m_session);
    return it == m_core->sessions.end() ? kNone : it->second->uid;
}

void Context::send(uint16_t id, uint32_t index, const google::protobuf::Message& message)
{
    const std::string body = rvEncode(message);
    m_core->tapSent(id, index, body);
    m_core->sendFrame(m_session, encodeServerFrame(id, index, body));
}

// Posted behind the frames the rule has already sent, so that these are queued on the link first
// and still go out.
void Context::endSession()
{
    m_core->later([core = m_core, session = m_session] { core->endSession(session); });
}

// --- the server --------------------------------------------------------------------------------------------------

Server::Server(Options options) : m_core(std::make_unique<ServerCore>(std::move(options))) {}

Server::~Server()
{
    stop();
}

// Loads the save and tables, binds both ports and only then starts the threads, so a port that is
// taken throws before either thread runs. A call while running does nothing.
void Server::start()
{
    ServerCore& c = *m_core;
    if (c.running) {
        return;
    }
    {
        std::lock_guard lock(c.mutex);
        c.saveFile = SaveFile(c.options.saveFile);
        c.saveFile.load(c.world);
        if (!c.saveFile.loadProblem().empty()) {
            c.log(c.saveFile.loadProblem());
        }
        if (!c.options.contentDir.empty()) {
            c.tables.loadFolder(tableFolder(c.options.contentDir));
            for (const auto& problem : c.tables.problems()) {
                c.log(problem);
                c.gaps.push_back(problem);
            }
        }
    }

    const auto address = asio::ip::make_address(kLoopback);
    std::error_code ec;
    c.acceptor.open(asio::ip::tcp::v4(), ec);
    if (!ec) {
        c.acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
        c.acceptor.bind({address, c.options.gamePort}, ec);
    }
    if (!ec) {
        c.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        throw std::runtime_error(
            fmt::format("the sandbox cannot listen on {}:{}: {}", kLoopback, c.options.gamePort, ec.message()));
    }
    int httpPort = c.options.httpPort;
    if (httpPort == 0) {
        httpPort = c.http.bind_to_any_port(kLoopback);
    } else if (!c.http.bind_to_port(kLoopback, httpPort)) {
        httpPort = -1;
    }
    if (httpPort < 0) {
        c.acceptor.close();
        throw std::runtime_error(fmt::format("the sandbox cannot serve HTTP on {}:{}", kLoopback, c.options.httpPort));
    }
    // The ports are read back, since an option of 0 lets the system choose one.
    c.info = {kLoopback, c.acceptor.local_endpoint().port(), static_cast<uint16_t>(httpPort)};

    const auto serve = [&c](const httplib::Request& req, httplib::Response& res) { c.serveHttp(req, res); };
    c.http.Get(".*", serve);
    c.http.Post(".*", serve);
    c.http.Put(".*", serve);
    c.http.Delete(".*", serve);

    c.running = true;
    c.startAccept();
    c.startTicks();
    c.ioThread = std::thread([&c] {
        // One handler at a time, counting each time that nothing at all was ready, for `isQuiet`.
        while (!c.io.stopped()) {
            if (c.io.poll_one() == 0) {
                ++c.idleRounds;
                // Waits for the next handler and runs it, so an idle server does not spin.
                c.io.run_one();
            }
        }
    });
    c.httpThread = std::thread([&c] { c.http.listen_after_bind(); });
    // A stop that comes before the HTTP side listens would be lost, and its join would wait for ever.
    while (!c.http.is_running()) {
        std::this_thread::yield();
    }
    c.log(fmt::format("serving the game on {}:{} and the web services on {}", kLoopback, c.info.gamePort,
                      c.info.httpUrl()));
}

// Ends the HTTP side first, then the links on their own thread, then that thread itself. The mutex
// is not held while waiting, because closing a link and serving a request both need it.
void Server::stop()
{
    ServerCore& c = *m_core;
    if (!c.running) {
        return;
    }
    c.running = false;
    c.httpStopping = true;
    c.http.stop();
    c.httpThread.join();
    std::promise<void> closed;
    // The acceptor, timer and sessions are used on the sandbox's thread, so the closing is posted
    // there. The wait below keeps `closed` alive until it is done.
    asio::post(c.io, [&c, &closed] {
        std::error_code ec;
        c.acceptor.close(ec);
        c.ticker.cancel();
        c.closeAll();
        closed.set_value();
    });
    closed.get_future().wait();
    c.work.reset();
    c.io.stop();
    c.ioThread.join();
    std::lock_guard lock(c.mutex);
    // Forces a last save even when no rule marked a change; both threads have ended by now.
    c.dirty = true;
    c.saveIfChanged();
}

ServerInfo Server::info() const
{
    return m_core->info;
}

std::vector<ReceivedRequest> Server::requests() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->received;
}

std::vector<WireEvent> Server::wire() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->wire;
}

size_t Server::requestCount() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->received.size();
}

// Searches from the newest back. A request whose body did not parse was recorded with
// kAnyOperation, so asking for a given operation passes over it.
std::optional<std::string> Server::lastBody(uint16_t id, int operation) const
{
    std::lock_guard lock(m_core->mutex);
    for (auto it = m_core->received.rbegin(); it != m_core->received.rend(); ++it) {
        if (it->id == id && (operation == kAnyOperation || it->operation == operation)) {
            return it->body;
        }
    }
    return std::nullopt;
}

size_t Server::countOf(uint16_t id, int operation) const
{
    std::lock_guard lock(m_core->mutex);
    return static_cast<size_t>(std::count_if(m_core->received.begin(), m_core->received.end(), [&](const auto& r) {
        return r.id == id && (operation == kAnyOperation || r.operation == operation);
    }));
}

// `total` counts every request recorded so far, not those after this call: with 3 already in,
// waiting for 3 returns true at once. False means the time ran out.
bool Server::waitForRequests(size_t total, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_core->mutex);
    return m_core->requestArrived.wait_for(lock, timeout, [&] { return m_core->received.size() >= total; });
}

bool Server::waitForId(uint16_t id, int operation, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_core->mutex);
    return m_core->requestArrived.wait_for(lock, timeout, [&] {
        return std::any_of(m_core->received.begin(), m_core->received.end(), [&](const auto& r) {
            return r.id == id && (operation == kAnyOperation || r.operation == operation);
        });
    });
}

std::vector<std::string> Server::contentGaps() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->gaps;
}

std::vector<std::string> Server::unknownRequests() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->unknown;
}

// Goes round the tap, which sees just what rules send. An empty `uid` reaches every signed-in
// link.
void Server::pushRaw(uint16_t id, uint32_t index, const google::protobuf::Message& message, const std::string& uid)
{
    m_core->sendToPlayer(uid, encodeServerFrame(id, index, rvEncode(message)));
}

void Server::pushFrame(uint16_t id, uint32_t index, std::string_view body)
{
    m_core->sendToPlayer({}, encodeServerFrame(id, index, body));
}

void Server::tapSentFrames(FrameTap tap)
{
    std::lock_guard lock(m_core->tapMutex);
    m_core->sentTap = std::move(tap);
}

void Server::refuseId(uint16_t requestId, int ret, int operation, int times)
{
    std::lock_guard lock(m_core->mutex);
    m_core->refusals.push_back({requestId, operation, ret, times});
}

void Server::refuseNextSignIn(int type, int leftMinutes, std::string reason)
{
    std::lock_guard lock(m_core->mutex);
    m_core->signInRefusal = SignInRefusal{type, leftMinutes, std::move(reason)};
}

void Server::setHttpDown(const std::string& path, bool down)
{
    std::lock_guard lock(m_core->mutex);
    if (down)
        m_core->httpDown.insert(path);
    else
        m_core->httpDown.erase(path);
}

// Reading goes on during a stall; what arrives is held on its link until `resume`. The web
// services and the ticks are not held back.
void Server::stall()
{
    std::lock_guard lock(m_core->mutex);
    m_core->stalled = true;
}

void Server::resume()
{
    {
        std::lock_guard lock(m_core->mutex);
        m_core->stalled = false;
    }
    // Posted, as held items belong to the sandbox's thread. A link with A and B held that receives
    // C before this runs holds C too, and they are handled as A, B, C.
    asio::post(m_core->io, [c = m_core.get()] {
        std::vector<std::shared_ptr<Session>> all;
        for (auto& [id, session] : c->sessions) {
            all.push_back(session);
        }
        for (auto& session : all) {
            while (!session->held.empty() && !session->closed) {
                auto item = std::move(session->held.front());
                session->held.pop_front();
                c->handle(*session, std::move(item));
            }
        }
    });
}

// Returns before the links are closed; `linkCount` falls as the posted work runs. Frames still
// queued on a link are not sent first, unlike with `endSession`.
void Server::dropLinks()
{
    m_core->later([c = m_core.get()] { c->closeAll(); });
}

size_t Server::linkCount() const
{
    return m_core->links;
}

void Server::tick()
{
    m_core->runTicks();
}

void Server::setOwnTicks(bool own)
{
    m_core->ownTicks = own;
}

// True when nothing is queued, unread or half written, judged in two steps that share one
// deadline: a look on the sandbox's thread, then a wait for that thread to run out of work. False
// means busy or out of time, so a caller may ask again.
bool Server::isQuiet(std::chrono::milliseconds timeout) const
{
    ServerCore& c = *m_core;
    if (!c.running) {
        return true;
    }
    // Asked on the sandbox's thread, behind everything already posted to it: a reply that a rule queued, a link to
    // close.
    struct Look {
        bool idle = false;
        uint64_t rounds = 0;
    };
    // Shared, since a caller whose time ran out leaves while the posted look may still run and set
    // the answer.
    auto answer = std::make_shared<std::promise<Look>>();
    std::future<Look> looked = answer->get_future();
    asio::post(c.io, [core = &c, answer] {
        const auto readable = [](int fd) {
            pollfd one{fd, POLLIN, 0};
            return ::poll(&one, 1, 0) > 0;
        };
        // This look itself is not counted in `queued`.
        bool idle = core->queued == 0 && (!core->acceptor.is_open() || !readable(core->acceptor.native_handle()));
        for (const auto& [id, session] : core->sessions) {
            if (!idle) {
                break;
            }
            // Bytes or an end that came and are not read yet, or a frame that is still being written.
            idle = session->closed ||
                   (!session->writing && session->out.empty() && !readable(session->socket.native_handle()));
        }
        answer->set_value({idle, core->idleRounds.load()});
    });
    const auto until = std::chrono::steady_clock::now() + timeout;
    if (looked.wait_until(until) != std::future_status::ready) {
        return false;
    }
    const Look look = looked.get();
    if (!look.idle) {
        return false;
    }
    // Bytes that the network layer took in for a read whose handler has yet to run show in no socket: the thread
    // must also have found nothing to do since the look.
    while (c.idleRounds.load() == look.rounds) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Writes even when nothing has changed. Without a save path it returns true, as nothing is written
// and no problem is set.
bool Server::save()
{
    std::lock_guard lock(m_core->mutex);
    m_core->dirty = true;
    m_core->saveIfChanged();
    return m_core->saveFile.saveProblem().empty();
}

std::string Server::loadProblem() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->saveFile.loadProblem();
}

std::string Server::saveProblem() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->saveFile.saveProblem();
}

// `fn` runs with the mutex held, so it must not call Server methods that take it, nor keep the
// reference for later. The world counts as changed whatever `fn` did.
void Server::withWorld(const std::function<void(World&)>& fn)
{
    std::lock_guard lock(m_core->mutex);
    fn(m_core->world);
    m_core->dirty = true;
    m_core->saveIfChanged();
}

} // namespace sandbox
