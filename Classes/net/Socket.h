// The game server's TCP socket: it frames requests and the authentication line into its send buffer, runs an I/O
// thread that moves bytes between the network and its buffers, and hands one complete server frame at a time to the
// connection manager.
//
// Frames, every integer big-endian:
//   request:  u16 length (body + 6), u16 request id, u32 sequence number, body
//   auth:     u16 length of the text, then "a,<login id>,<credential>" with no terminator; the first frame of a link
//   server:   u32 length L (body + 6), u16 message id, u32 index, L - 6 bytes of body
//
// Overflow and short reads: a server frame is handed on only once all of its L + 4 bytes have arrived; a length below
// 6, or one that the receive buffer could never hold, makes the stream unreadable and closes the connection. A request
// too long for its 16-bit length is refused and logged, never framed. Frames that arrived before the peer closed stay
// deliverable until the next connect.
#pragma once

#include "net/Buffer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct addrinfo;

class Socket {
public:
    /// Receives each complete server frame: message id, index, length field (body + 6), body.
    using FrameSink = std::function<void(int id, int index, unsigned int length, std::string& body)>;

    /// Bytes of a server frame's header: length, id and index.
    static constexpr int kServerHeaderSize = 10;
    /// Bytes that the length field of either frame counts besides the body: id, then sequence number or index.
    static constexpr int kHeaderAfterLength = 6;
    /// The longest request body that its 16-bit length can count.
    static constexpr int kMaxRequestBody = UINT16_MAX - kHeaderAfterLength;
    /// The longest authentication line.
    static constexpr int kMaxAuthText = UINT16_MAX;

    Socket();
    Socket(int readSize, int writeSize);
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    /// Makes the buffers, then `initThread`.
    void Init(int readSize, int writeSize);
    /// Readies the locks; they need nothing more here, and the call stays for its callers.
    void initThread() {}

    /// The address that every `Connect` uses until it is replaced; null forgets it. Takes ownership.
    void SetAddrInfo(addrinfo* info);
    void SetIpv6(bool ipv6) { m_isIpv6 = ipv6; }
    void SetFrameSink(FrameSink sink) { m_sink = std::move(sink); }

    /// Opens a connect attempt, which makes every earlier one stale: a stale attempt touches nothing.
    uint64_t NewAttempt();
    /// Closes what was open, empties the buffers and connects to the stored address, blocking this thread until the
    /// connection is made, fails, or is given up by `Close`. The host and port are not used.
    bool Connect(std::string ip, std::string port);
    /// The same for an attempt opened by `NewAttempt`; false at once when the attempt is stale.
    bool Connect(uint64_t attempt);
    /// Ends the connection and makes every attempt stale; a thread blocked on it gives up and the I/O thread ends.
    /// From any thread.
    void Close();
    void Disconnect() { Close(); }
    void OnError() { Close(); }

    /// Starts the I/O thread of the connection that the attempt made; false when it has been closed meanwhile.
    bool StartThread(uint64_t attempt);

    /// Queues the authentication line ahead of every request of this connection.
    bool SendMessage(std::string text);
    /// Queues a request frame; false, and nothing queued, when the body is too long for the frame.
    bool SendMessage(int id, int sequence, std::string body);
    /// Appends raw bytes to the send buffer.
    void Write(const char* bytes, int length);

    /// Hands the oldest complete server frame to the sink; false when none was complete or the receive buffer was
    /// busy. Called by the main thread once per frame.
    bool dispatchMessage();

    /// Nothing is in flight on the current connection: no byte waits to be sent, in the send buffer or in the system,
    /// none waits in the socket to be read or behind the receive buffer, and the I/O thread is idle. What has arrived
    /// waits in the receive buffer for `dispatchMessage`. True when not connected.
    bool isQuiet() const;

    int GetFd() const;
    bool GetConnected() const { return m_connected.load(); }
    Buffer* GetReadBuffer() { return m_readBuffer.get(); }
    Buffer* GetWriteBuffer() { return m_writeBuffer.get(); }

    /// One connection's descriptor and wake-up; the threads that serve it share it, so that a thread of an old
    /// connection never acts on the descriptor of a new one.
    struct Link;

    /// The I/O thread's loop over one connection: waits in `poll` until the network or a wake-up needs it, and ends
    /// when that connection is closed.
    void run(const std::shared_ptr<Link>& link);

private:
    struct Frame {
        int id = 0;
        int index = 0;
        unsigned int length = 0;
        std::string body;
    };
    /// Cuts the oldest complete frame out of the receive buffer, under its lock.
    std::optional<Frame> takeFrame();
    void OnRead(Link& link);
    void OnWrite(Link& link);
    /// Moves bytes that arrived while the main thread held the receive buffer behind the others.
    void mergeOverflow();
    /// The I/O thread ends the link. Bytes that wait in the overflow buffer join the receive buffer first, waiting
    /// for the main thread to let go of it if need be: once the link reads as closed, only the receive buffer is
    /// delivered. `read` is the receive buffer's lock, held or not.
    void endLink(std::unique_lock<std::mutex>& read);
    /// Ends the current link and joins its I/O thread, leaving the attempts as they are.
    void closeLink(bool staleAttempts);
    void wake();
    bool isCurrent(const Link& link) const;

    addrinfo* m_addrInfo = nullptr;
    std::atomic<bool> m_isIpv6 = false;
    std::mutex m_writeMutex;
    std::mutex m_readMutex;
    mutable std::mutex m_stateMutex;
    std::unique_ptr<Buffer> m_overflowBuffer;
    std::unique_ptr<Buffer> m_readBuffer;
    std::unique_ptr<Buffer> m_writeBuffer;
    /// The largest server frame that the receive buffer can hold.
    int m_readSize = 0;

    /// Under m_stateMutex: the connection of the last `Connect`, and the thread that serves it.
    std::shared_ptr<Link> m_link;
    std::thread m_ioThread;
    /// The attempt that may connect; 0 when none may.
    uint64_t m_attempt = 0;
    uint64_t m_lastAttempt = 0;
    /// One connect at a time: an attempt that a newer one overtook cannot act between the newer one's steps.
    std::mutex m_connectMutex;
    std::atomic<bool> m_connected = false;
    /// The send buffer holds bytes; read by the I/O thread without the send lock.
    std::atomic<bool> m_hasOutput = false;
    /// The overflow buffer holds bytes that wait for the receive buffer.
    std::atomic<bool> m_hasOverflow = false;
    /// The I/O thread is handling what woke it.
    std::atomic<bool> m_ioBusy = false;
    FrameSink m_sink;

    /// The tests hold the receive buffer through it, as the main thread does while it takes a frame.
    friend struct SocketTestAccess;
};

/// The I/O thread's entry.
void SocketThreadRun(Socket* socket, std::shared_ptr<Socket::Link> link);
