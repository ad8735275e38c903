#include "net/Socket.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

struct Socket::Link {
    int fd = -1;
    int wakeFd = -1;
    std::atomic<bool> closed = false;

    Link() : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Link()
    {
        if (fd >= 0) {
            ::close(fd);
        }
        if (wakeFd >= 0) {
            ::close(wakeFd);
        }
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    void wake() const
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
    }
    void drainWake() const
    {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeFd, &count, sizeof count);
    }
};

namespace {

bool isTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

uint32_t readBigEndian32(const char* bytes)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return ntohl(value);
}

uint16_t readBigEndian16(const char* bytes)
{
    uint16_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return ntohs(value);
}

} // namespace

void SocketThreadRun(Socket* socket, std::shared_ptr<Socket::Link> link)
{
    socket->run(link);
}

Socket::Socket() = default;

Socket::Socket(int readSize, int writeSize)
    : m_overflowBuffer(std::make_unique<Buffer>(readSize)), m_readBuffer(std::make_unique<Buffer>(readSize)),
      m_writeBuffer(std::make_unique<Buffer>(writeSize)), m_readSize(readSize)
{
}

// The socket closes its link and waits for its I/O thread before it goes: a destructor that did nothing would leave
// that thread running on a freed socket, and the address list unfreed.
Socket::~Socket()
{
    Close();
    SetAddrInfo(nullptr);
}

void Socket::Init(int readSize, int writeSize)
{
    m_overflowBuffer = std::make_unique<Buffer>(readSize);
    m_readBuffer = std::make_unique<Buffer>(readSize);
    m_writeBuffer = std::make_unique<Buffer>(writeSize);
    m_readSize = readSize;
    initThread();
}

void Socket::SetAddrInfo(addrinfo* info)
{
    std::lock_guard state(m_stateMutex);
    if (m_addrInfo) {
        freeaddrinfo(m_addrInfo);
    }
    m_addrInfo = info;
}

uint64_t Socket::NewAttempt()
{
    std::lock_guard state(m_stateMutex);
    m_attempt = ++m_lastAttempt;
    // An attempt still waiting on the network gives up now rather than hold the next one back.
    if (m_link && !m_connected) {
        m_link->closed = true;
        m_link->wake();
    }
    return m_attempt;
}

bool Socket::Connect(std::string /*ip*/, std::string /*port*/)
{
    return Connect(NewAttempt());
}

bool Socket::Connect(uint64_t attempt)
{
    std::lock_guard connecting(m_connectMutex);
    {
        std::lock_guard state(m_stateMutex);
        if (attempt != m_attempt) {
            return false;
        }
    }
    closeLink(false);
    if (m_writeBuffer) {
        std::lock_guard write(m_writeMutex);
        m_writeBuffer->Clear();
        m_hasOutput = false;
    }
    if (m_readBuffer) {
        // Close has joined the I/O thread, the overflow buffer's only other user.
        std::lock_guard read(m_readMutex);
        m_readBuffer->Clear();
        m_overflowBuffer->Clear();
        m_hasOverflow = false;
    }

    auto link = std::make_shared<Link>();
    sockaddr_storage address{};
    socklen_t addressLength = 0;
    {
        std::lock_guard state(m_stateMutex);
        if (attempt != m_attempt) {
            return false; // closed while the buffers were emptied
        }
        m_link = link;
        if (!m_addrInfo || !m_addrInfo->ai_addr || m_addrInfo->ai_addrlen > sizeof address || link->wakeFd < 0) {
            return false;
        }
        std::memcpy(&address, m_addrInfo->ai_addr, m_addrInfo->ai_addrlen);
        addressLength = m_addrInfo->ai_addrlen;
        link->fd = ::socket(m_isIpv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (link->fd < 0) {
            return false;
        }
    }

    if (::connect(link->fd, reinterpret_cast<const sockaddr*>(&address), addressLength) != 0) {
        if (errno != EINPROGRESS) {
            return false;
        }
        // Waits as long as the system tries, or until Close gives the attempt up.
        while (true) {
            pollfd fds[2] = {{link->fd, POLLOUT, 0}, {link->wakeFd, POLLIN, 0}};
            const int ready = ::poll(fds, 2, -1);
            if (ready < 0 && errno != EINTR) {
                return false;
            }
            if (link->closed) {
                return false;
            }
            if (ready > 0 && fds[0].revents != 0) {
                break;
            }
            if (ready > 0 && (fds[1].revents & POLLIN)) {
                link->drainWake();
            }
        }
        int error = 0;
        socklen_t errorLength = sizeof error;
        if (getsockopt(link->fd, SOL_SOCKET, SO_ERROR, &error, &errorLength) != 0 || error != 0) {
            return false;
        }
    }

    std::lock_guard state(m_stateMutex);
    if (attempt != m_attempt || m_link != link || link->closed) {
        return false;
    }
    m_connected = true;
    return true;
}

// Closing shuts the descriptor down and waits for the I/O thread; the descriptor itself closes when no thread serves
// it any more. Closing it at once, while the I/O thread may still wait on it, could hand its number to another file
// that thread would then read.
void Socket::Close()
{
    closeLink(true);
}

void Socket::closeLink(bool staleAttempts)
{
    std::thread finished;
    {
        std::lock_guard state(m_stateMutex);
        if (staleAttempts) {
            m_attempt = 0;
        }
        m_connected = false;
        if (m_link) {
            m_link->closed = true;
            if (m_link->fd >= 0) {
                ::shutdown(m_link->fd, SHUT_RDWR);
            }
            m_link->wake();
            // The descriptor closes when the last thread that serves it lets go.
            m_link.reset();
        }
        if (m_ioThread.joinable() && m_ioThread.get_id() != std::this_thread::get_id()) {
            finished = std::move(m_ioThread);
        }
    }
    if (finished.joinable()) {
        finished.join();
    }
}

bool Socket::StartThread(uint64_t attempt)
{
    std::lock_guard state(m_stateMutex);
    if (attempt != m_attempt || !m_link || m_link->closed || !m_connected || m_ioThread.joinable()) {
        return false;
    }
    m_ioThread = std::thread(SocketThreadRun, this, m_link);
    return true;
}

bool Socket::isQuiet() const
{
    std::shared_ptr<Link> link;
    {
        std::lock_guard state(m_stateMutex);
        if (!m_connected || !m_link || m_link->closed) {
            return true;
        }
        link = m_link;
    }
    // The socket first, then the I/O thread's mark: bytes that the thread took from the socket before this look are
    // in a buffer once the mark is down.
    pollfd fds[2] = {{link->fd, POLLIN, 0}, {link->wakeFd, POLLIN, 0}};
    if (::poll(fds, 2, 0) != 0) {
        return false;
    }
    // The I/O thread's marks before the system's queue, as bytes move from the send buffer into the system.
    if (m_ioBusy || m_hasOutput || m_hasOverflow) {
        return false;
    }
    // A request that the I/O thread handed to the system may still wait there: small frames sent one after another
    // are held back until the server acknowledges the first, which it may delay. Until they leave, the server has
    // nothing to read and looks idle, though it has yet to answer them.
    int unsent = 0;
    return ::ioctl(link->fd, SIOCOUTQNSD, &unsent) != 0 || unsent <= 0;
}

int Socket::GetFd() const
{
    std::lock_guard state(m_stateMutex);
    return m_link ? m_link->fd : -1;
}

bool Socket::isCurrent(const Link& link) const
{
    std::lock_guard state(m_stateMutex);
    return m_link.get() == &link && !link.closed;
}

void Socket::wake()
{
    std::lock_guard state(m_stateMutex);
    if (m_link) {
        m_link->wake();
    }
}

bool Socket::SendMessage(std::string text)
{
    if (!m_writeBuffer) {
        return false;
    }
    if (text.size() > kMaxAuthText) {
        engine::logError("connection: an authentication line of {} bytes does not fit its frame; not sent",
                         text.size());
        return false;
    }
    {
        std::lock_guard write(m_writeMutex);
        // Whatever a caller queued since the connect began waits behind the line: the server reads it first.
        std::string queued(m_writeBuffer->GetBufferOffset(), m_writeBuffer->GetSize());
        m_writeBuffer->Clear();
        m_writeBuffer->Write(htons(static_cast<uint16_t>(text.size())));
        m_writeBuffer->Write(text.data(), static_cast<int>(text.size()));
        m_writeBuffer->Write(queued.data(), static_cast<int>(queued.size()));
        m_hasOutput = true;
    }
    wake();
    return true;
}

bool Socket::SendMessage(int id, int sequence, std::string body)
{
    if (!m_writeBuffer) {
        return false;
    }
    if (body.size() > kMaxRequestBody) {
        engine::logError("connection: request {} of {} bytes does not fit its frame (at most {}); not sent", id,
                         body.size(), kMaxRequestBody);
        return false;
    }
    bool wasEmpty = false;
    {
        std::lock_guard write(m_writeMutex);
        wasEmpty = m_writeBuffer->GetSize() == 0;
        m_writeBuffer->Write(htons(static_cast<uint16_t>(body.size() + kHeaderAfterLength)));
        m_writeBuffer->Write(htons(static_cast<uint16_t>(id)));
        m_writeBuffer->Write(static_cast<int32_t>(htonl(static_cast<uint32_t>(sequence))));
        m_writeBuffer->Write(body.data(), static_cast<int>(body.size()));
        m_hasOutput = true;
    }
    if (wasEmpty) {
        wake();
    }
    return true;
}

void Socket::Write(const char* bytes, int length)
{
    if (!m_writeBuffer) {
        return;
    }
    {
        std::lock_guard write(m_writeMutex);
        m_writeBuffer->Write(bytes, length);
        m_hasOutput = m_writeBuffer->GetSize() > 0;
    }
    wake();
}

// The I/O thread waits in `poll` until the descriptor or the wake-up is ready, rather than trying the state lock and
// polling with no time-out in a loop without pause, which keeps a core busy for as long as the link is open.
void Socket::run(const std::shared_ptr<Link>& link)
{
    while (!link->closed) {
        const short wanted = POLLIN | (m_hasOutput ? POLLOUT : 0);
        pollfd fds[2] = {{link->fd, wanted, 0}, {link->wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        engine::BackgroundWork::waitAtGate([&link] { return link->closed.load(); });
        // Marked from the wake-up until the bytes it brought are in a buffer, for `isQuiet`.
        m_ioBusy = true;
        const struct Idle {
            std::atomic<bool>& busy;
            ~Idle() { busy = false; }
        } idle{m_ioBusy};
        if (link->closed) {
            break;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::unique_lock read(m_readMutex, std::defer_lock);
            endLink(read);
            break;
        }
        if (fds[1].revents & POLLIN) {
            link->drainWake();
        }
        if (m_hasOverflow) {
            mergeOverflow();
        }
        const short events = fds[0].revents;
        // One event a pass, in the order read, error, write. A reset still lets the bytes that came before it be
        // read, so an error with bytes waiting reads them first; the read that finds the error ends the link.
        if (events & POLLNVAL) {
            std::unique_lock read(m_readMutex, std::defer_lock);
            endLink(read);
            break;
        }
        if (events & (POLLIN | POLLHUP)) {
            OnRead(*link);
        } else if (events & POLLERR) {
            std::unique_lock read(m_readMutex, std::defer_lock);
            endLink(read);
            break;
        } else if (events & POLLOUT) {
            OnWrite(*link);
        }
    }
}

void Socket::mergeOverflow()
{
    std::unique_lock read(m_readMutex, std::try_to_lock);
    if (!read) {
        return; // the main thread wakes this thread when it lets go
    }
    if (m_overflowBuffer->GetSize() > 0) {
        m_readBuffer->Write(m_overflowBuffer->GetBufferOffset(), m_overflowBuffer->GetSize());
        m_overflowBuffer->Clear();
    }
    m_hasOverflow = false;
}

void Socket::endLink(std::unique_lock<std::mutex>& read)
{
    if (m_hasOverflow || m_overflowBuffer->GetSize() > 0) {
        if (!read.owns_lock()) {
            read.lock(); // the main thread holds it only while it takes one frame
        }
        m_readBuffer->Write(m_overflowBuffer->GetBufferOffset(), m_overflowBuffer->GetSize());
        m_overflowBuffer->Clear();
        m_hasOverflow = false;
    }
    Disconnect();
}

void Socket::OnRead(Link& link)
{
    std::unique_lock read(m_readMutex, std::try_to_lock);
    Buffer& target = read ? *m_readBuffer : *m_overflowBuffer;
    if (read && m_overflowBuffer->GetSize() > 0) {
        m_readBuffer->Write(m_overflowBuffer->GetBufferOffset(), m_overflowBuffer->GetSize());
        m_overflowBuffer->Clear();
        m_hasOverflow = false;
    }
    if (target.GetSpace() <= 0) {
        engine::logError("connection: the receive buffer is full; closing");
        endLink(read);
        return;
    }
    const ssize_t received = ::recv(link.fd, target.GetBuffer(), target.GetSpace(), 0);
    if (received > 0) {
        target.IncrementWritten(static_cast<int>(received));
        if (!read) {
            m_hasOverflow = true;
        }
    } else if (received == 0 || !isTransient(errno)) {
        endLink(read);
        return;
    }
    if (!read) {
        // Marked before trying: either the merge succeeds now, or the main thread holds the receive buffer and
        // finds the mark when it lets go.
        mergeOverflow();
    }
}

void Socket::OnWrite(Link& link)
{
    std::unique_lock write(m_writeMutex, std::try_to_lock);
    if (!write) {
        return;
    }
    if (m_writeBuffer->GetSize() > 0) {
        // MSG_NOSIGNAL: a peer that has gone is a failed send, not a signal that ends the process.
        const ssize_t sent = ::send(link.fd, m_writeBuffer->GetBufferOffset(), m_writeBuffer->GetSize(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (!isTransient(errno)) {
                std::unique_lock read(m_readMutex, std::defer_lock);
                endLink(read);
            }
            return;
        }
        m_writeBuffer->Remove(static_cast<int>(sent));
    }
    m_hasOutput = m_writeBuffer->GetSize() > 0;
}

bool Socket::dispatchMessage()
{
    if (!m_readBuffer) {
        return false;
    }
    std::optional<Frame> frame = takeFrame();
    // Bytes that came while the receive buffer was held here wait in the overflow buffer: the I/O thread merges
    // them now, not at the next read, which may never come.
    if (m_hasOverflow) {
        wake();
    }
    if (!frame) {
        return false;
    }
    if (m_sink) {
        m_sink(frame->id, frame->index, frame->length, frame->body);
    }
    return true;
}

std::optional<Socket::Frame> Socket::takeFrame()
{
    std::unique_lock read(m_readMutex, std::defer_lock);
    if (m_connected) {
        if (!read.try_lock()) {
            return std::nullopt; // the I/O thread is filling it; the frame waits for the next call
        }
    } else {
        read.lock(); // no thread fills it any more: what arrived before the end is still delivered
    }
    if (m_readBuffer->GetSize() < kServerHeaderSize) {
        return std::nullopt;
    }
    const char* bytes = m_readBuffer->GetBufferOffset();
    const uint32_t length = readBigEndian32(bytes);
    if (length < kHeaderAfterLength || length > static_cast<uint32_t>(m_readSize) - sizeof(uint32_t)) {
        engine::logError("connection: a server frame of length {} cannot be read; closing", length);
        m_readBuffer->Clear();
        read.unlock();
        Close();
        return std::nullopt;
    }
    if (static_cast<uint32_t>(m_readBuffer->GetSize()) < length + sizeof(uint32_t)) {
        return std::nullopt;
    }
    Frame frame{readBigEndian16(bytes + 4), static_cast<int>(readBigEndian32(bytes + 6)), length,
                std::string(bytes + kServerHeaderSize, length - kHeaderAfterLength)};
    m_readBuffer->Remove(static_cast<int>(length + sizeof(uint32_t)));
    return frame;
}
