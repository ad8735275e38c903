#include "net/NetManager.h"

#include "net/NetLinks.h"

#include "DceHeartbeat.pb.h"

#include "engine/actions/ActionInstant.h" // the callbacks that the manager drops when it goes
#include "engine/base/BackgroundWork.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

#include <google/protobuf/message.h>

#include <cmath>
#include <netdb.h>
#include <thread>

NetManager* NetManager::m_gNetManager = nullptr;

NetManager* NetManager::getInstance()
{
    if (!m_gNetManager) {
        m_gNetManager = new NetManager();
        // After the instance is stored, so that the dispatcher's own calls find it.
        netlinks::registerDispatcher();
    }
    return m_gNetManager;
}

NetManager::NetManager()
{
    m_socket.Init(kReceiveBufferSize, kSendBufferSize);
    m_socket.SetFrameSink(
        [this](int id, int index, unsigned int length, std::string& body) { HandMessage(id, index, length, body); });
}

NetManager::~NetManager() = default;

void NetManager::StartConnect(std::string host, std::string port)
{
    m_isConnecting = true;
    m_serverPort = std::move(port);
    m_serverIp = std::move(host);

    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_family = isSupportIpv6(m_serverIp) ? AF_INET6 : AF_INET;
    m_socket.SetIpv6(hints.ai_family == AF_INET6);
    addrinfo* resolved = nullptr;
    const int status = getaddrinfo(m_serverIp.c_str(), m_serverPort.c_str(), &hints, &resolved);
    if (status != 0) {
        // The connect thread then has no address and ends in ConnectFail, as every failed attempt does.
        engine::logWarning("connection: cannot resolve {}:{}: {}", m_serverIp, m_serverPort, gai_strerror(status));
        resolved = nullptr;
    }
    m_socket.SetAddrInfo(resolved);

    startConnectThread();
    stampClock();
    registerUpdate();
}

void ConnectThreadRun(NetManager* manager, NetManager::Attempt attempt)
{
    if (!manager) {
        return;
    }
    engine::BackgroundWork::waitAtGate([manager, number = attempt.number] {
        std::lock_guard guard(manager->m_attemptMutex);
        return manager->m_attempt != number;
    });
    netlinks::reportLoadingStep(2);
    if (manager->m_socket.Connect(attempt.number)) {
        manager->ConnectSucc(attempt);
    } else {
        manager->ConnectFail(attempt);
    }
}

bool NetManager::ConnectServer(std::string ip, std::string port)
{
    return m_socket.Connect(std::move(ip), std::move(port));
}

void NetManager::ConnectSucc(const Attempt& attempt)
{
    std::lock_guard guard(m_attemptMutex);
    if (attempt.number != m_attempt) {
        return; // a reconnect or close has overtaken this attempt; the socket is no longer its own
    }
    // The line is queued before the I/O thread starts and ahead of anything else, so the server reads it first.
    SendAuth(attempt.loginId, std::string(netlinks::credential()));
    if (!m_socket.StartThread(attempt.number)) {
        netlinks::reportLoadingStep(21);
        m_isReplaced = false;
        m_isConnecting = false;
        return;
    }
    // The end of the attempt is written last: the main thread reads the link as made once `m_isConnecting` is false,
    // and a loss that it finds then must already go through the automatic tries.
    m_autoReconnectTries = 0;
    m_isReplaced = false;
    m_autoConnect = true;
    m_stampPending = true;
    m_isConnecting = false;
}

void NetManager::ConnectFail(const Attempt& attempt)
{
    std::lock_guard guard(m_attemptMutex);
    if (attempt.number != m_attempt) {
        return;
    }
    netlinks::reportLoadingStep(21);
    m_isConnecting = false;
    m_isReplaced = false;
}

void NetManager::SendAuth(std::string loginId, std::string credential)
{
    netlinks::reportLoadingStep(3);
    m_socket.SendMessage("a," + loginId + "," + credential);
}

void NetManager::startConnectThread()
{
    Attempt attempt{.ip = m_serverIp, .port = m_serverPort, .loginId = m_loginId};
    {
        std::lock_guard guard(m_attemptMutex);
        attempt.number = m_socket.NewAttempt();
        m_attempt = attempt.number;
    }
    m_connectThreads.emplace_back(
        [this, attempt = std::move(attempt), work = engine::BackgroundWork::Token()]() mutable {
            ConnectThreadRun(this, std::move(attempt));
            work.done();
        });
}

bool NetManager::isQuiet() const
{
    return !m_isConnecting && m_socket.isQuiet();
}

void NetManager::abandonAttempts()
{
    std::lock_guard guard(m_attemptMutex);
    m_attempt = 0;
    m_isConnecting = false;
}

void NetManager::ReConnect()
{
    CloseConnect();
    m_isConnecting = true;
    m_reconnectCount += 1;
    if (m_serverIp.empty() || m_serverPort.empty()) {
        return;
    }
    m_socket.Close();
    startConnectThread();
    stampClock();
    registerUpdate();
}

void NetManager::CloseConnect()
{
    abandonAttempts();
    m_socket.Close();
    // Close has woken every attempt that was waiting on the network, so these end at once.
    for (std::thread& thread : m_connectThreads) {
        thread.join();
    }
    m_connectThreads.clear();
    unregisterUpdate();
}

void NetManager::SendMessage(int id, const google::protobuf::Message& message, bool flag)
{
    if (id == 0) {
        return;
    }
    std::string bytes;
    // Required fields are the server's to check: a request that leaves one out still goes out as it is.
    message.SerializePartialToString(&bytes);
    if (bytes.size() > Socket::kMaxRequestBody) {
        engine::logError("connection: request {} ({} bytes) is too long for its frame; not sent", id, bytes.size());
        // Callbacks filed for it would otherwise answer the reply to the next request, which takes its number.
        m_callbacks.remove_if([this](const CallBackStruct& entry) { return entry.sequence == m_nextSequence; });
        return;
    }
    const int32_t sequence = m_nextSequence++;
    m_socket.SendMessage(id, sequence, std::move(bytes));
}

void NetManager::SendHeartBeat()
{
    const DceHeartbeat heartbeat;
    SendMessage(kHeartbeatRequestId, heartbeat, false);
}

void NetManager::update(float /*dt*/)
{
    if (m_stampPending.exchange(false)) {
        stampClock();
    }
    if (m_socket.GetConnected()) {
        const auto now = static_cast<int32_t>(engine::Clock::get().wallSeconds());
        if (m_lastHeartbeatTime == 0) {
            m_lastHeartbeatTime = now;
        } else if (now > m_lastHeartbeatTime + kHeartbeatInterval) {
            SendHeartBeat();
            m_lastHeartbeatTime = now;
        }
        Tick();
        ProcessMessage();
        return;
    }
    // Frames that arrived before the link ended go first, one a frame: a ban or a kick must not be lost.
    if (m_socket.dispatchMessage()) {
        return;
    }
    handleLoss();
}

void NetManager::handleLoss()
{
    // The caller found the socket closed, but an attempt that was under way may have connected it since. The attempt's
    // end is read before the socket, so that a link made meanwhile is seen and kept, not torn down and tried again.
    if (m_isConnecting || m_socket.GetConnected()) {
        return;
    }
    if (m_autoConnect) {
        const int32_t tries = ++m_autoReconnectTries;
        if (tries < kAutoReconnectLimit) {
            onReconnectBtnClick(nullptr);
        } else {
            m_autoConnect = false;
            handleLoss();
        }
        return;
    }
    if (m_isReplaced) {
        return;
    }
    CloseConnect();
    netlinks::connectionLost();
}

void NetManager::Tick()
{
    // Elapsed time, not the process's processor time: the time-out measures how long the server has been silent.
    const double now = engine::Clock::get().monotonicSeconds();
    if (now - m_lastReceiveTime <= kReplyTimeout) {
        return;
    }
    if (checkIgnoreTimeoutOnce()) {
        receiveHeartBeat();
        ReConnect();
    } else if (m_reconnectCount >= 1) {
        CloseConnect();
        m_autoConnect = true;
        handleLoss();
    } else {
        ReConnect();
    }
}

void NetManager::ProcessMessage()
{
    m_socket.dispatchMessage();
}

void NetManager::HandMessage(int id, int index, unsigned int length, std::string& body)
{
    const auto handler = m_handlers.find(id);
    if (handler != m_handlers.end() && handler->second) {
        handler->second(id, index, length, body);
    }
}

void NetManager::RegisterHandle(int id, MessageHandler handler)
{
    m_handlers[id] = handler;
}

void NetManager::receiveHeartBeat()
{
    stampClock();
}

void NetManager::stampClock()
{
    m_lastReceiveTime = engine::Clock::get().monotonicSeconds();
}

void NetManager::registerUpdate()
{
    engine::Scheduler& scheduler = netlinks::scheduler();
    scheduler.unscheduleUpdate(this);
    scheduler.scheduleUpdate(this, 0, false);
}

void NetManager::unregisterUpdate()
{
    netlinks::scheduler().unscheduleUpdate(this);
}
