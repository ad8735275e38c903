// The one connection to the game server: resolves and connects on a connect thread, sends the authentication line,
// frames every request under a sequence number, keeps reply callbacks, sends the heartbeat, watches the reply
// time-out, reconnects, and hands at most one server message per frame to the handler of its id.
#pragma once

#include "net/Socket.h"

#include "engine/base/Ref.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
class CallFuncO;
}
namespace google::protobuf {
class Message;
}

/// A registered server message handler: message id, index, length field (body + 6), body.
using MessageHandler = void (*)(int id, int index, unsigned int length, std::string& body);

/// A reply callback waiting for the reply to the request of its sequence number.
struct CallBackStruct {
    int32_t sequence = 0;
    engine::RefPtr<engine::CallFuncO> callback;
};

class NetManager : public engine::Ref {
public:
    /// Sizes of the socket's buffers.
    static constexpr int kReceiveBufferSize = 1'048'576;
    static constexpr int kSendBufferSize = 32'768;
    /// A heartbeat goes out once more than this many whole wall-clock seconds have passed since the last.
    static constexpr int kHeartbeatInterval = 10;
    /// Without a stamp for longer than this many seconds, the link counts as dead.
    static constexpr double kReplyTimeout = 45.0;
    /// Automatic tries after a loss, counting the one that gives up.
    static constexpr int kAutoReconnectLimit = 3;
    /// Request id of the heartbeat.
    static constexpr int kHeartbeatRequestId = 1043;

    /// What one connect thread works with, copied on the main thread when it starts.
    struct Attempt {
        uint64_t number = 0;
        std::string ip;
        std::string port;
        std::string loginId;
    };

    static NetManager* getInstance();
    /// The connection if one was made, without making it.
    static NetManager* existingInstance() { return m_gNetManager; }

    void StartConnect(std::string host, std::string port);
    bool isSupportIpv6(const std::string& host) const { return false; }
    bool ConnectServer(std::string ip, std::string port);
    void SendAuth(std::string loginId, std::string credential);
    void ReConnect();
    void CloseConnect();

    /// Frames and queues the request under the next sequence number; id 0 sends nothing.
    void SendMessage(int id, const google::protobuf::Message& message, bool flag = true);
    /// Files the callback under the sequence number of the next request.
    void setCallbackFunc(engine::CallFuncO* callback);
    /// Runs and drops the oldest callback filed under the index, handing it the object.
    void executeCallbackFunc(int index, engine::Ref* object);

    void SendHeartBeat();
    virtual void update(float dt);
    void Tick();
    void ProcessMessage();
    void HandMessage(int id, int index, unsigned int length, std::string& body);
    void RegisterHandle(int id, MessageHandler handler);

    /// Stamps the reply time-out clock.
    void receiveHeartBeat();
    void setIgnoreTimeoutOnce() { m_ignoreTimeoutOnce = true; }
    bool checkIgnoreTimeoutOnce() { return std::exchange(m_ignoreTimeoutOnce, false); }
    void setIsReplaced(bool flag) { m_isReplaced = flag; }
    void setAutoConnect(bool flag) { m_autoConnect = flag; }
    /// True only while a connect attempt is under way, not whether the socket is connected.
    bool isConnected() const { return m_isConnecting; }
    void onReconnectBtnClick(engine::Ref* sender) { ReConnect(); }
    void onCancelBtnClick(engine::Ref* sender) {}

    std::string GetServerIp() const { return m_serverIp; }
    std::string GetServerPort() const { return m_serverPort; }
    void SetServerIp(std::string ip) { m_serverIp = std::move(ip); }
    void SetServerPort(std::string port) { m_serverPort = std::move(port); }
    void SetUerLoginIdStr(std::string loginId) { m_loginId = std::move(loginId); }

    /// The sequence number that the next request will carry.
    int32_t getNextSequence() const { return m_nextSequence; }
    int32_t getReconnectCount() const { return m_reconnectCount; }
    bool isSocketConnected() const { return m_socket.GetConnected(); }
    /// No connect is under way and the socket has nothing in flight (see `Socket::isQuiet`).
    bool isQuiet() const;
    Socket& getSocket() { return m_socket; }

private:
    friend void ConnectThreadRun(NetManager* manager, Attempt attempt);

    NetManager();
    ~NetManager() override;

    void ConnectSucc(const Attempt& attempt);
    void ConnectFail(const Attempt& attempt);
    /// Starts a connect thread; an attempt still running becomes stale and touches nothing when it ends.
    void startConnectThread();
    /// Makes every running attempt stale.
    void abandonAttempts();
    /// The socket is not connected: retries while automatic tries remain, else logs the player out once.
    void handleLoss();
    void registerUpdate();
    void unregisterUpdate();
    void stampClock();

    std::string m_serverIp;
    std::string m_serverPort;
    std::string m_loginId;
    std::atomic<bool> m_autoConnect = false;
    std::atomic<bool> m_isReplaced = false;
    std::atomic<bool> m_isConnecting = false;
    Socket m_socket;
    int32_t m_lastHeartbeatTime = 0;
    int32_t m_reconnectCount = 0;
    std::atomic<int32_t> m_autoReconnectTries = 0;
    int32_t m_nextSequence = 0;
    /// Monotonic seconds of the last time-out stamp.
    double m_lastReceiveTime = 0.0;
    std::map<int, MessageHandler> m_handlers;
    std::list<CallBackStruct> m_callbacks;
    bool m_ignoreTimeoutOnce = false;

    /// Guards the attempt number and what a connect thread changes when it ends.
    std::mutex m_attemptMutex;
    uint64_t m_attempt = 0;
    /// The connect threads since the last close; each ends by itself, and a close waits for them.
    std::vector<std::thread> m_connectThreads;
    /// A connect thread asks the main thread to stamp the clock, which only the main thread reads.
    std::atomic<bool> m_stampPending = false;

    static NetManager* m_gNetManager;
};

void ConnectThreadRun(NetManager* manager, NetManager::Attempt attempt);

/// The device's hardware address; there is none to give.
inline std::string GetLocalMac()
{
    return {};
}
